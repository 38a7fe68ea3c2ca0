/*
 * Runs the fuzz entry points over their stored seed files as ordinary tests. replay feeds each
 * file of one corpus folder to an entry as raw bytes and expects 0 back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FuzzEntries.h"
#include "tests/app/TestDirs.h"

namespace {

void replay(const char* corpus, int (*entry)(const uint8_t*, size_t)) {
  const std::filesystem::path dir = std::filesystem::path(TAMBLO_SOURCE_DIR) / "fuzz" / "corpus" / corpus;
  size_t files = 0;
  // A missing folder makes the iterator throw, which fails the test.
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    const std::string bytes = testing_dirs::readText(f.path());
    SCOPED_TRACE(f.path().string());
    EXPECT_EQ(entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ++files;
  }
  // Without this check an empty folder would pass with nothing tested.
  EXPECT_GT(files, 0u) << "no seed files in " << dir;
}

}  // namespace

TEST(FuzzCorpus, SettingsLoaderSurvivesEverySeed) { replay("settings", app::fuzz::settingsFile); }
TEST(FuzzCorpus, InputParserSurvivesEverySeed) { replay("input", app::fuzz::inputScript); }
TEST(FuzzCorpus, PolicyReaderSurvivesEverySeed) { replay("policy", app::fuzz::policyFile); }
