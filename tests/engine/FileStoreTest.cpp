/*
 * Tests a store of named integers kept in settings.json with a backup beside it: reopening,
 * coalesced saves, damaged files and directories that cannot be written. A change is readable at
 * once and is on disk at the latest after flush or the store's destruction, so tests do one of
 * these before looking at the files. Loading tries the file, then the backup, then falls back to
 * defaults, and loadedFrom tells which it was. The error log is shared, so tests that provoke
 * errors hold a QuietErrors.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "tests/app/TestDirs.h"

using engine::FileStore;
using testing_dirs::readText;
using testing_dirs::TempDir;
using testing_dirs::writeText;

namespace {

// Also empties the error list, so counts start from zero. The destructor switches the quiet mode
// off even when a failed ASSERT leaves the test early.
struct QuietErrors {
  QuietErrors() {
    engine::log::setQuietErrors(true);
    engine::log::clearErrors();
  }
  ~QuietErrors() { engine::log::setQuietErrors(false); }
};

// Counts entries, not occurrences: the comparison adds 0 or 1, so an entry with the word in it
// twice counts once.
size_t errorsMentioning(const std::string& word) {
  size_t n = 0;
  for (const auto& e : engine::log::errors()) n += e.find(word) != std::string::npos;
  return n;
}

}  // namespace

TEST(FileStore, ValuesSurviveAReopen) {
  TempDir dir;
  {
    FileStore store(dir.path());
    EXPECT_EQ(store.loadedFrom(), FileStore::Source::Defaults);
    EXPECT_EQ(store.getInt("TambloLevel", 1), 1);
    store.setInt("TambloLevel", 7);
    store.setInt("TambloCoins", -3);
  }
  FileStore again(dir.path());
  EXPECT_EQ(again.loadedFrom(), FileStore::Source::File);
  EXPECT_EQ(again.getInt("TambloLevel", 1), 7);
  EXPECT_EQ(again.getInt("TambloCoins", 0), -3);
  // The temporary file used for saving must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}

TEST(FileStore, ValuesSurviveAcrossTwoProcesses) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStore store(dir.path());
    store.setInt("TambloLevel", 12);
    store.setInt("TambloHint", 2);
    store.flush();  // _exit runs no destructor
    // Leaves without returning into the test runner, which would otherwise go on in the child as
    // well. The exit code carries the result, since a failed expectation here would not reach the
    // parent.
    _exit(store.persistent() ? 0 : 1);
  }
  int status = 0;
  // The store is opened only after the child has ended, so its save is complete by then.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  FileStore store(dir.path());
  EXPECT_EQ(store.getInt("TambloLevel", 1), 12);
  EXPECT_EQ(store.getInt("TambloHint", 0), 2);
}

// A shower of coins: every change readable at once, saved off the caller's thread in a few
// coalesced saves, and on disk once flushed.
TEST(FileStore, ABurstOfChangesIsSavedInAFewSavesOffTheCaller) {
  TempDir dir;
  FileStore store(dir.path());
  for (int i = 1; i <= 200; ++i) {
    store.setInt("TambloCoins", i);
    EXPECT_EQ(store.getInt("TambloCoins", 0), i);
  }
  store.flush();
  // The exact number depends on thread timing, so only the bounds are checked: at most 5 saves for
  // 200 changes.
  EXPECT_LE(store.saves(), 5u);
  EXPECT_GE(store.saves(), 1u);
  auto onDisk = FileStore::parse(readText(store.path()));
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->at("TambloCoins"), 200);
  store.flush();  // nothing new: returns at once, saves nothing
  const uint64_t saves = store.saves();
  store.setInt("TambloCoins", 200);  // unchanged: no save
  store.flush();
  EXPECT_EQ(store.saves(), saves);
}

TEST(FileStore, PreviousGoodCopyIsKeptAsBackup) {
  TempDir dir;
  FileStore store(dir.path());
  store.setInt("a", 1);
  // Without this flush the two changes could merge into one save, and no copy with a=1 would be
  // left as the backup.
  store.flush();
  store.setInt("a", 2);
  store.flush();
  auto backup = FileStore::parse(readText(store.backupPath()));
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->at("a"), 1);
}

// Each case damages the file and/or the backup of a store holding a=2 (backup a=1).
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string&)> file;    // new file text from the good one; null = remove
  std::function<std::string(const std::string&)> backup;  // same for the backup; null = leave
  int expected;                                           // value of "a" after loading
  FileStore::Source from;
};

std::string truncated(const std::string& s) { return s.substr(0, s.size() / 2); }
std::string zeroBytes(const std::string&) { return ""; }
std::string flipped(const std::string& s) {
  std::string out = s;
  // The search text is four characters long, so adding 5 also skips the space after the colon and
  // lands on the digit. Flipping the lowest bit turns 2 into 3: still valid JSON, so only the
  // checksum can tell.
  const size_t at = out.find("\"a\":") + 5;  // inside the value digits
  out[at] = static_cast<char>(out[at] ^ 0x01);
  return out;
}
std::string flippedKey(const std::string& s) {
  std::string out = s;
  // Turns the key a into c, which again leaves valid JSON with a checksum that no longer fits.
  out[out.find("\"a\"") + 1] ^= 0x02;
  return out;
}
std::string otherFormat(const std::string& s) {
  std::string out = s;
  // Only the format number changes. The checksum is taken over the values, so it still fits and
  // the format check alone has to reject the file.
  out.replace(out.find("\"format\": 1"), 11, "\"format\": 9");
  return out;
}
// The length is given because the text begins with a zero byte; without it the string would end
// there and be empty.
std::string garbage(const std::string&) { return std::string("\0\xff\x01{[\"", 6); }

class FileStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FileStoreDamage, LoadFallsBackAndNeverWritesOverTheGoodBackup) {
  QuietErrors quiet;
  const DamageCase& c = GetParam();
  TempDir dir;
  {
    // The flush between the two changes leaves a=1 in the backup, and closing the store saves a=2
    // to the file.
    FileStore store(dir.path());
    store.setInt("a", 1);
    store.flush();
    store.setInt("a", 2);
  }
  const auto file = dir / "settings.json";
  const auto backup = dir / "settings.json.bak";
  const std::string good = readText(file), goodBackup = readText(backup);
  if (c.file)
    writeText(file, c.file(good));
  else
    std::filesystem::remove(file);
  if (c.backup) writeText(backup, c.backup(goodBackup));
  // Read after the damage is done, so the comparison below is with what the store really found.
  const std::string backupBefore = readText(backup);

  FileStore store(dir.path());
  EXPECT_EQ(store.getInt("a", 0), c.expected);
  EXPECT_EQ(store.loadedFrom(), c.from);
  store.setInt("b", 5);  // a write after a damaged load
  store.flush();
  EXPECT_TRUE(store.persistent());
  // The save of b must not push the damaged file over the backup, which was the only good copy at
  // that moment.
  if (c.from == FileStore::Source::Backup) {
    EXPECT_EQ(readText(backup), backupBefore);
  }

  FileStore reread(dir.path());
  // That save also repaired the main file: it loads again, with the recovered value and the new
  // one.
  EXPECT_EQ(reread.loadedFrom(), FileStore::Source::File);
  EXPECT_EQ(reread.getInt("a", 0), c.expected);
  EXPECT_EQ(reread.getInt("b", 0), 5);
}

// Where one good copy is left, a is 1 from the backup. In the two cases that spoil both, 0 is
// simply the fallback handed to getInt.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileStoreDamage,
    ::testing::Values(DamageCase{"Truncated", truncated, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"ZeroBytes", zeroBytes, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"BitFlippedValue", flipped, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"BitFlippedKey", flippedKey, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"UnknownFormat", otherFormat, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"Garbage", garbage, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"Missing", nullptr, nullptr, 1, FileStore::Source::Backup},
                      DamageCase{"BothDamaged", truncated, flipped, 0, FileStore::Source::Defaults},
                      DamageCase{"MissingAndBackupEmpty", nullptr, zeroBytes, 0, FileStore::Source::Defaults}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileStore, ParseRejectsEveryMalformedShape) {
  const std::string good = FileStore::serialize({{"k", 3}});
  ASSERT_TRUE(FileStore::parse(good));
  for (const char* text : {"", "{}", "[]", "null", "{\"format\":1,\"checksum\":\"0\",\"values\":{}}",
                           "{\"format\":\"1\",\"checksum\":\"x\",\"values\":{}}",
                           "{\"format\":1,\"checksum\":5,\"values\":{}}",
                           "{\"format\":1,\"checksum\":\"af63bd4c8601b7df\",\"values\":[]}"})
    EXPECT_FALSE(FileStore::parse(text)) << text;
  // Values out of the integer range or of another type are damage too, even with a right checksum.
  for (const char* values : {"{\"k\":3}", "{\"k\":1.5}", "{\"k\":\"3\"}", "{\"k\":4294967296}", "{\"k\":-2147483649}"}) {
    // Dumping gives the compact text that the checksum is taken over. With a right checksum, the
    // value itself is the only reason left to reject: 4294967296 is 2 to the 32nd, and -2147483649
    // is one below the smallest 32-bit integer.
    const std::string v = nlohmann::json::parse(values).dump();
    const std::string text =
        "{\"format\":1,\"checksum\":\"" + FileStore::checksum(v) + "\",\"values\":" + v + "}";
    EXPECT_EQ(FileStore::parse(text).has_value(), v == "{\"k\":3}") << values;
  }
}

// A directory the store cannot write: values stay in memory, the error log says so once.
void expectMemoryOnly(const std::filesystem::path& dir) {
  engine::log::clearErrors();
  FileStore store(dir);
  store.setInt("a", 1);
  store.setInt("a", 2);
  store.setInt("b", 3);
  store.flush();
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.getInt("a", 0), 2);
  EXPECT_EQ(store.getInt("b", 0), 3);
  // Three changes and a flush, but one message: the failure is not reported again for each change.
  EXPECT_EQ(errorsMentioning("keeping them in memory"), 1u);
}

TEST(FileStore, UnwritableDirectoryKeepsValuesInMemory) {
  QuietErrors quiet;
  TempDir dir;
  {
    // Closed before the obstacle is put in place, so a=9 is already on disk.
    FileStore store(dir.path());
    store.setInt("a", 9);
  }
  // The temporary file's name is taken by a directory: no write can succeed, even for root.
  std::filesystem::create_directory(dir / "settings.json.tmp");
  expectMemoryOnly(dir.path());
  FileStore reread(dir.path());
  EXPECT_EQ(reread.getInt("a", 0), 9);  // the old file is untouched
}

TEST(FileStore, ReadOnlyDirectoryKeepsValuesInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through file modes; the unwritable-directory test covers this";
  QuietErrors quiet;
  TempDir dir;
  // Read and execute let the owner list and open what is there, but no file can be created without
  // the write bit.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  expectMemoryOnly(dir.path());
}

TEST(FileStore, DirectoryThatIsAFileKeepsValuesInMemory) {
  QuietErrors quiet;
  TempDir dir;
  // A regular file stands where a parent directory is needed, so the store's directory cannot be
  // created.
  writeText(dir / "plain", "x");
  expectMemoryOnly(dir / "plain" / "Tamblo");
}
