/*
 * Feeds arbitrary bytes to three text parsers and calls abort when a result breaks a property,
 * which a fuzzer records as a crash. Each entry views the bytes as text without copying them,
 * returns 0 for input rejected in the expected way, and keeps no state between calls.
 */
#include "app/FuzzEntries.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/InputScript.h"
#include "engine/FileStore.h"
#include "engine/agents/Policy.h"

namespace app::fuzz {

int settingsFile(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto values = engine::FileStore::parse(text);
  if (!values) return 0;
  // The comparison is between parsed values, so the serialized text need not match the input
  // bytes.
  auto again = engine::FileStore::parse(engine::FileStore::serialize(*values));
  if (!again || *again != *values) std::abort();
  return 0;
}

int inputScript(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = parseInputScript(text);
  auto* events = std::get_if<std::vector<ScriptEvent>>(&parsed);
  if (!events) {
    if (std::get<std::string>(parsed).empty()) std::abort();  // a rejection always says why
    return 0;
  }
  double last = 0.0;
  for (const ScriptEvent& e : *events) {
    // Equal times pass, since a key entry yields a press and a release at one time.
    if (!std::isfinite(e.t) || e.t < last || !std::isfinite(e.event.position.x) || !std::isfinite(e.event.position.y))
      std::abort();
    last = e.t;
  }
  return 0;
}

int policyFile(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::parsePolicy(text);
  auto* policy = std::get_if<engine::Policy>(&parsed);
  if (!policy) {
    if (std::get<std::string>(parsed).empty()) std::abort();
    return 0;
  }
  auto again = engine::parsePolicy(policy->toJson());
  auto* second = std::get_if<engine::Policy>(&again);
  if (!second) std::abort();
  // Buffer sizes come from the first policy; one all-ones observation must give the same branch
  // choices from both copies.
  std::vector<float> obs(static_cast<size_t>(policy->observations), 1.f);
  std::vector<int> a(policy->branches.size()), b(policy->branches.size());
  policy->decide(obs, a);
  second->decide(obs, b);
  if (a != b) std::abort();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] < 0 || a[i] >= policy->branches[i]) std::abort();
  return 0;
}

}  // namespace app::fuzz
