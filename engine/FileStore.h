#pragma once
// The stored settings on disk: one JSON file in a data directory.
//
// A change is set and readable at once; saving it happens off the frame, on the store's own writer
// thread (the one thread the engine runs besides the main one; game code never sees it). The writer
// saves the latest values, coalescing a burst of changes (a shower of coins) into one save within
// kCoalesceSeconds. flush() waits until every change so far is on disk: the runners call it when the
// window loses focus and at exit (the destructor flushes too), the headless runner also on each
// game-state change before it prints the state; the window's game asks for saveNow() on a state
// change, which saves at once without holding the frame.
//
// File: {"format":1,"checksum":"<16 hex digits>","values":{"key":int,...}}. The checksum is FNV-1a
// (64 bit) of the compact text of "values", so a flipped bit anywhere shows.
// Each write is atomic and durable: the new text goes to "<file>.tmp", is fsynced, the previous good
// file becomes "<file>.bak" (by a hard link, so the file never goes missing), the temporary file is
// renamed over the file, and the directory is fsynced.
// Loading tries the file, then the backup, then starts from defaults; a damaged file is reported on
// the error log and never moved over the good backup. When the directory cannot be written (read-only,
// not a directory, disk full) the values stay in memory for the run and the error log says so once.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Store.h"

namespace engine {

class FileStore : public MemoryStore {
 public:
  using Values = std::map<std::string, int, std::less<>>;
  static constexpr int kFormat = 1;
  static constexpr const char* kDefaultFileName = "settings.json";

  /// Longest wait of a change for more changes to join its save, seconds.
  static constexpr double kCoalesceSeconds = 0.05;

  /// Opens (and creates, when missing) the directory and loads the settings found there.
  explicit FileStore(std::filesystem::path directory, std::string fileName = kDefaultFileName);
  /// Flushes, then stops the writer.
  ~FileStore() override;
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  /// Sets the value at once and hands the new values to the writer; never waits for the disk.
  void setInt(std::string_view key, int value) override;
  /// Waits until every change made so far is saved (or saving has failed for good).
  void flush() override;
  /// Starts saving the changes made so far now, without the coalescing wait; does not wait.
  void saveNow();
  /// Saves done so far (each may carry many changes).
  uint64_t saves() const;

  enum class Source { File, Backup, Defaults };
  /// Where the values at start came from.
  Source loadedFrom() const { return source_; }
  /// False once a save failed: the values live in memory only for the rest of the run. A save in
  /// flight may still fail; flush() first to know.
  bool persistent() const { return persistent_.load(); }
  const std::filesystem::path& path() const { return file_; }
  std::filesystem::path backupPath() const;

  /// The values of a settings file's text, or none when it is damaged in any way.
  static std::optional<Values> parse(std::string_view text);
  /// The text of a settings file holding these values.
  static std::string serialize(const Values& values);
  /// The checksum of the compact text of "values".
  static std::string checksum(std::string_view valuesText);

 private:
  void writerLoop();
  bool write(const Values& values, std::string& error);  // on the writer thread
  void fail(const std::string& why);
  void reportFailure();  // logs a failure of the writer, on the main thread

  std::filesystem::path dir_;
  std::filesystem::path file_;
  Source source_ = Source::Defaults;
  bool fileIsGood_ = false;  // the file on disk holds a valid copy (it may become the backup)
  std::atomic<bool> persistent_{true};

  // Shared with the writer, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_, saved_;
  Values snapshot_;            // the latest values handed over
  uint64_t wanted_ = 0;        // changes handed over
  uint64_t done_ = 0;          // changes on disk (or given up)
  uint64_t saves_ = 0;
  bool hurry_ = false;         // a flush waits: save without coalescing
  bool stop_ = false;
  std::string failure_;        // the writer's error, not yet logged
  std::thread writer_;         // started by the first change
};

/// Reads a whole file; none when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& path);
/// Replaces `path` atomically and durably with `text` (temporary file, fsync, rename, directory
/// fsync). When `backup` is given the current file first becomes it. False with `error` set on
/// failure, leaving the old file in place.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text, std::string& error,
                     const std::filesystem::path* backup = nullptr, bool durable = true);

}  // namespace engine
