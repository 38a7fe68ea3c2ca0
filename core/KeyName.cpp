#include "core/KeyName.h"

#include "engine/Services.h"

KeyName KeyName::Of(std::string_view productName) {
  KeyName k;
  for (char c : productName)
    if (c != ' ') k.gameName.push_back(c);
  k.levelnumkey = k.gameName + "levelnumkey";
  k.levelhintkey = k.gameName + "levelhintkey";
  k.goldnumkey = k.gameName + "Zingdartgoldnumkey";
  return k;
}

const KeyName& KeyName::Of(const engine::Services& services) {
  // Built on first use and rebuilt only when another product name shows up (tests switch names).
  static std::string cachedFor;
  static KeyName cached = Of(cachedFor);
  const std::string& name = services.productName;
  if (name != cachedFor || cached.levelnumkey.empty()) {
    cachedFor = name;
    cached = Of(name);
  }
  return cached;
}
