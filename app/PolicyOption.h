#pragma once
// The policy the command line names (`--policy FILE`), read before anything runs.

#include <memory>
#include <string>
#include <variant>

#include "app/Options.h"

namespace engine {
class Policy;
}

namespace app {

/// The policy of `options.policyFile` (null when none is named), or the message naming the file and
/// its fault ("policy FILE: ...") when it cannot be loaded; the runners then exit with code 2.
std::variant<std::shared_ptr<const engine::Policy>, std::string> loadPolicyOption(const Options& options);

}  // namespace app
