/*
 * Stores integer settings in a checksummed JSON file with a backup. The constructor loads the
 * file, or else the backup, and setInt changes the values in memory and hands a snapshot to a
 * writer thread. Two counters under the mutex tie the sides together: wanted_ rises with each
 * change to be saved, and done_ shows how far the writer has got. flush() waits for done_ to catch
 * up, while saveNow() only hurries the writer. After a failed save the store carries on in memory.
 */
#include "engine/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Changing either constant would make files saved earlier fail the check in parse().
std::string checksumOf(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

std::string errnoText(const char* what, const fs::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text or be interrupted by a signal, so the loop goes on
    // from what was taken.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(s).str();
}

// Writes a temporary file beside the target and renames it over the target, so a reader sees the
// old text or the new, not a mixture. The backup is made only after the new text is completely
// written.
bool writeFileAtomic(const fs::path& path, std::string_view text, std::string& error, const fs::path* backup,
                     bool durable) {
  fs::path tmp = path;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errnoText("cannot create", tmp);
    return false;
  }
  bool ok = writeAll(fd, text);
  if (!ok) error = errnoText("cannot write", tmp);
  // Syncing before the rename keeps a power cut from leaving the new name on contents that never
  // reached the disk.
  if (ok && durable && ::fsync(fd) != 0) {
    error = errnoText("cannot sync", tmp);
    ok = false;
  }
  // The descriptor is closed in either case, but a close error is reported only if no earlier one
  // was.
  if (::close(fd) != 0 && ok) {
    error = errnoText("cannot close", tmp);
    ok = false;
  }
  if (ok && backup) {
    // The current file becomes the backup through a second link, so the file itself never goes
    // missing; where hard links are not supported it is moved instead.
    fs::path link = *backup;
    link += ".new";
    ::unlink(link.c_str());
    bool kept = ::link(path.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), backup->c_str()) == 0;
    if (!kept) {
      ::unlink(link.c_str());
      // On a first save there is no current file to keep, so ENOENT counts as success.
      kept = ::rename(path.c_str(), backup->c_str()) == 0 || errno == ENOENT;
    }
    if (!kept) {
      error = errnoText("cannot keep the backup", *backup);
      ok = false;
    }
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    error = errnoText("cannot replace", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is a change to the directory, so the directory needs its own sync.
  if (durable) {
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);  // best effort: some file systems refuse to sync directories
      ::close(dfd);
    }
  }
  return true;
}

// Accepts the document whole or not at all: one value that is not an integer in int range rejects
// it.
std::optional<FileStore::Values> FileStore::parse(std::string_view text) {
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const auto format = doc.find("format");
  const auto checksum = doc.find("checksum");
  const auto values = doc.find("values");
  if (format == doc.end() || checksum == doc.end() || values == doc.end()) return std::nullopt;
  if (!format->is_number_integer() || format->get<int64_t>() != kFormat) return std::nullopt;
  if (!checksum->is_string() || !values->is_object()) return std::nullopt;
  // The checksum covers the compact dump of the values, so the indentation serialize() adds does
  // not affect it.
  if (checksum->get_ref<const std::string&>() != checksumOf(values->dump())) return std::nullopt;
  Values out;
  for (const auto& [key, v] : values->items()) {
    if (!v.is_number_integer()) return std::nullopt;
    const int64_t n = v.get<int64_t>();
    // An unsigned value too large for int64_t would wrap: 18446744073709551615 reads as -1 and
    // would pass the range check below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return std::nullopt;
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    out.emplace(key, static_cast<int>(n));
  }
  return out;
}

std::string FileStore::checksum(std::string_view valuesText) { return checksumOf(valuesText); }

std::string FileStore::serialize(const Values& values) {
  json v = json::object();
  for (const auto& [key, n] : values) v[key] = n;
  json doc = {{"format", kFormat}, {"checksum", checksumOf(v.dump())}, {"values", v}};
  return doc.dump(1) + "\n";
}

FileStore::FileStore(fs::path directory, std::string fileName)
    : dir_(std::move(directory)), file_(dir_ / fileName) {
  if (auto text = readFile(file_)) {
    if (auto v = parse(*text)) {
      values_ = std::move(*v);
      source_ = Source::File;
      fileIsGood_ = true;
    } else {
      log::error("stored settings " + file_.string() + " are damaged; trying the backup");
    }
  }
  if (source_ == Source::Defaults) {
    if (auto text = readFile(backupPath())) {
      if (auto v = parse(*text)) {
        values_ = std::move(*v);
        // fileIsGood_ is not set here, so the next save does not put the damaged file in place of
        // this backup.
        source_ = Source::Backup;
      } else {
        log::error("stored settings backup " + backupPath().string() + " is damaged; starting from defaults");
      }
    }
  }
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec || !fs::is_directory(dir_, ec)) fail("cannot use the data directory " + dir_.string());
}

fs::path FileStore::backupPath() const {
  fs::path b = file_;
  b += ".bak";
  return b;
}

FileStore::~FileStore() {
  flush();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so the writer cannot miss it between testing its condition and going to
    // sleep. The join must come before the members the thread uses are destroyed.
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  reportFailure();
}

void FileStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // Storing an equal value causes no save, though onWrite is still called.
  const bool changed = it == values_.end() || it->second != value;
  values_[std::string(key)] = value;
  if (changed && persistent_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The writer works from this copy and does not touch values_, so reading settings needs no
      // lock.
      snapshot_ = values_;
      ++wanted_;
    }
#ifdef __EMSCRIPTEN__
    // The browser build runs no threads; its files live in memory until the page syncs them to
    // IndexedDB, so the save is quick enough to make at once.
    std::string error;
    if (write(values_, error)) {
      ++saves_;
    } else {
      failure_ = error;
      persistent_ = false;
    }
    done_ = wanted_;
#else
    // The thread starts with the first change to save, so a store that is only read has none.
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
    wake_.notify_one();
#endif
  }
  reportFailure();
  if (onWrite) onWrite(std::string(key), value);
}

void FileStore::flush() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits only for changes made up to now. A failed save also ends the wait, because the writer
    // then sets done_ to wanted_.
    const uint64_t target = wanted_;
    if (done_ < target) {
      hurry_ = true;
      wake_.notify_one();
      saved_.wait(lock, [&] { return done_ >= target; });
    }
  }
  reportFailure();
}

void FileStore::saveNow() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_ >= wanted_) return;
    hurry_ = true;
  }
  wake_.notify_one();
}

uint64_t FileStore::saves() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return saves_;
}

void FileStore::writerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || wanted_ > done_; });
    // A stop request with changes still waiting does not return here; they are saved first.
    if (wanted_ == done_) return;  // stopping with nothing left to save
    // Let a burst of changes gather into one save, unless someone waits for it.
    wake_.wait_for(lock, std::chrono::duration<double>(kCoalesceSeconds), [&] { return hurry_ || stop_; });
    const Values values = snapshot_;
    // Taken under the same lock as the snapshot. If wanted_ goes from 3 to 4 during the write,
    // done_ becomes 3 and the loop runs again for the fourth change.
    const uint64_t upTo = wanted_;
    // Unlocked during the disk work, so setInt() does not wait for it.
    lock.unlock();
    std::string error;
    const bool ok = persistent_ && write(values, error);
    lock.lock();
    if (ok) {
      ++saves_;
      done_ = upTo;
    } else {  // given up: the values stay in memory, nobody waits for a save any more
      if (persistent_) failure_ = error;
      persistent_ = false;
      done_ = wanted_;
    }
    // Kept on while changes remain, so the next pass skips the gathering delay as well.
    if (done_ >= wanted_) hurry_ = false;
    saved_.notify_all();
  }
}

bool FileStore::write(const Values& values, std::string& error) {
  // Only a file known to be good may replace the backup; a damaged one is simply written over.
  const fs::path backup = backupPath();
  if (!writeFileAtomic(file_, serialize(values), error, fileIsGood_ ? &backup : nullptr)) return false;
  fileIsGood_ = true;
  return true;
}

void FileStore::reportFailure() {
  std::string why;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping empties failure_, so each failure is logged once, on the calling thread and after
    // the mutex is released.
    why.swap(failure_);
  }
  if (!why.empty()) log::error("stored settings cannot be saved (" + why + "); keeping them in memory for this run");
}

void FileStore::fail(const std::string& why) {  // before the writer starts
  if (!persistent_) return;
  persistent_ = false;
  log::error("stored settings cannot be saved (" + why + "); keeping them in memory for this run");
}

}  // namespace engine
