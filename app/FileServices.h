#pragma once
// The services of a real run: stored settings and the analytics queue in one data directory.
// Both runners make one, hand `services` to their scene and call `pump` once per frame.

#include <filesystem>

#include "engine/AnalyticsQueue.h"
#include "engine/FileStore.h"
#include "engine/Services.h"

namespace app {

struct FileServices {
  /// Opens (creating it when missing) the directory; see FileStore for damaged or read-only ones.
  explicit FileServices(const std::filesystem::path& dataDir);
  FileServices(const FileServices&) = delete;
  FileServices& operator=(const FileServices&) = delete;

  /// Moves analytics sending along (never blocks); `nowSeconds` is the unscaled run time.
  void pump(double nowSeconds) { analytics.pump(nowSeconds); }

  engine::FileStore store;
  engine::QueuedAnalytics analytics;
  engine::Services services;
};

}  // namespace app
