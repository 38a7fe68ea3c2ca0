#pragma once
// The stored settings on disk: one JSON file in a data directory, written at once on every change.
//
// File: {"format":1,"checksum":"<16 hex digits>","values":{"key":int,...}}. The checksum is FNV-1a
// (64 bit) of the compact text of "values", so a flipped bit anywhere shows.
// Each write is atomic and durable: the new text goes to "<file>.tmp", is fsynced, the previous good
// file becomes "<file>.bak" (by a hard link, so the file never goes missing), the temporary file is
// renamed over the file, and the directory is fsynced.
// Loading tries the file, then the backup, then starts from defaults; a damaged file is reported on
// the error log and never moved over the good backup. When the directory cannot be written (read-only,
// not a directory, disk full) the values stay in memory for the run and the error log says so once.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Store.h"

namespace engine {

class FileStore : public MemoryStore {
 public:
  using Values = std::map<std::string, int, std::less<>>;
  static constexpr int kFormat = 1;
  static constexpr const char* kDefaultFileName = "settings.json";

  /// Opens (and creates, when missing) the directory and loads the settings found there.
  explicit FileStore(std::filesystem::path directory, std::string fileName = kDefaultFileName);

  void setInt(std::string_view key, int value) override;

  enum class Source { File, Backup, Defaults };
  /// Where the values at start came from.
  Source loadedFrom() const { return source_; }
  /// False once a write failed: the values live in memory only for the rest of the run.
  bool persistent() const { return persistent_; }
  const std::filesystem::path& path() const { return file_; }
  std::filesystem::path backupPath() const;

  /// The values of a settings file's text, or none when it is damaged in any way.
  static std::optional<Values> parse(std::string_view text);
  /// The text of a settings file holding these values.
  static std::string serialize(const Values& values);
  /// The checksum of the compact text of "values".
  static std::string checksum(std::string_view valuesText);

 private:
  bool write();
  void fail(const std::string& why);

  std::filesystem::path dir_;
  std::filesystem::path file_;
  Source source_ = Source::Defaults;
  bool fileIsGood_ = false;  // the file on disk holds a valid copy (it may become the backup)
  bool persistent_ = true;
};

/// Reads a whole file; none when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& path);
/// Replaces `path` atomically and durably with `text` (temporary file, fsync, rename, directory
/// fsync). When `backup` is given the current file first becomes it. False with `error` set on
/// failure, leaving the old file in place.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text, std::string& error,
                     const std::filesystem::path* backup = nullptr, bool durable = true);

}  // namespace engine
