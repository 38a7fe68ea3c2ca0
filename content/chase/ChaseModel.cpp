/*
 * Parses the policy text compiled into the program and shares the one result with all callers. The
 * work happens in a static's initializer on the first call, so a failure is kept as well: later
 * calls return null without parsing or logging again.
 */
#include "content/chase/ChaseModel.h"

#include <string>
#include <string_view>
#include <variant>

#include "engine/Log.h"
#include "engine/agents/Policy.h"
#include "modes/learned/TorchAiAgent.h"

namespace content {

namespace {

// Generated from content/models/chaser.policy.json (empty when the build has no model).
constexpr std::string_view kModelText =
#include "ChaserModelText.inc"
    ;

}  // namespace

std::shared_ptr<const engine::Policy> shippedChaserPolicy() {
  static const std::shared_ptr<const engine::Policy> policy = []() -> std::shared_ptr<const engine::Policy> {
    if (kModelText.empty()) {
      engine::log::error("policy chaser.policy.json: the game was built without it");
      return nullptr;
    }
    const engine::PolicyShape shape = TorchAiAgent::Shape();
    auto read = engine::parsePolicy(kModelText, &shape);
    // The parser returns either a fault text or a policy, so once the string is ruled out std::get
    // cannot throw.
    if (auto* fault = std::get_if<std::string>(&read)) {
      engine::log::error("policy chaser.policy.json: " + *fault);
      return nullptr;
    }
    return std::make_shared<const engine::Policy>(std::move(std::get<engine::Policy>(read)));
  }();
  return policy;
}

}  // namespace content
