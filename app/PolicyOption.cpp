#include "app/PolicyOption.h"

#include "engine/agents/Policy.h"
#include "modes/learned/TorchAiAgent.h"

namespace app {

std::variant<std::shared_ptr<const engine::Policy>, std::string> loadPolicyOption(const Options& options) {
  if (options.policyFile.empty()) return std::shared_ptr<const engine::Policy>();
  // The learned runners are the game's only agents: a policy must fit them.
  const engine::PolicyShape shape = TorchAiAgent::Shape();
  auto read = engine::readPolicy(options.policyFile, &shape);
  if (auto* fault = std::get_if<std::string>(&read)) return "policy " + options.policyFile + ": " + *fault;
  return std::make_shared<const engine::Policy>(std::move(std::get<engine::Policy>(read)));
}

}  // namespace app
