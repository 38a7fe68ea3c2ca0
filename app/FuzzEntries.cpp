#include "app/FuzzEntries.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/InputScript.h"
#include "engine/FileStore.h"

namespace app::fuzz {

int settingsFile(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto values = engine::FileStore::parse(text);
  if (!values) return 0;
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
    if (!std::isfinite(e.t) || e.t < last || !std::isfinite(e.event.position.x) || !std::isfinite(e.event.position.y))
      std::abort();
    last = e.t;
  }
  return 0;
}

}  // namespace app::fuzz
