#include "app/FileServices.h"

#include "app/DataDir.h"

namespace app {

FileServices::FileServices(const std::filesystem::path& dataDir)
    : store(dataDir),
      // A directory the settings cannot be written to would not take the queue either.
      analytics(store.persistent() ? dataDir / kAnalyticsQueueFile : std::filesystem::path(), &store),
      services{&store, &analytics, "Tamblo", dataDir.string()} {}

}  // namespace app
