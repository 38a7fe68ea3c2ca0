#pragma once
// What a scene needs from outside: the stored settings, the analytics SDK, the product name.
// The application (or a test) owns them and outlives every scene built on them.

#include <string>

#include "engine/Analytics.h"
#include "engine/Store.h"

namespace engine {

struct Services {
  Store* store = nullptr;
  Analytics* analytics = nullptr;
  /// The product name the stored keys derive from.
  std::string productName = "Tamblo";
  /// Where developer tools may write files (screenshots); empty = the working directory.
  std::string dataDir;
};

/// In-memory services for tests and tools.
struct MemoryServices {
  MemoryStore store;
  MemoryAnalytics analytics;
  Services services{&store, &analytics, "Tamblo", {}};
};

}  // namespace engine
