#pragma once
// Names of the stored settings. They derive from the product name the application reports, with
// every space removed, so "My Game" keeps its level number under "MyGamelevelnumkey".

#include <string>
#include <string_view>

namespace engine {
struct Services;
}

struct KeyName {
  std::string gameName;      // product name without spaces
  std::string levelnumkey;   // level number, 1 when absent
  std::string levelhintkey;  // hint level, 0 when absent
  std::string goldnumkey;    // coin count, 0 when absent

  /// The keys of a product name.
  static KeyName Of(std::string_view productName);
  /// The keys of the product a scene runs in (its services' product name), cached per name.
  static const KeyName& Of(const engine::Services& services);
};
