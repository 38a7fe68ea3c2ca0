/*
 * Keeps analytics reports in a queue that is mirrored to a file and sent in batches. record() adds
 * a report and rewrites the file; pump() first settles the batch in flight, then may start the
 * next one from the front of the queue. Reports stay queued while they are being sent and are
 * matched by id once the transport answers. The opt-out setting is read again on each record and
 * pump, so a change takes effect without a restart.
 */
#include "engine/AnalyticsQueue.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/FileStore.h"
#include "engine/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Whole scores are written as integers, so 37.0 becomes 37 while 12.5 stays as it is. Infinity and
// NaN become 0, because the JSON library would write them as null and fromJsonLine would then
// reject the line.
json scoreJson(float score) {
  if (std::isfinite(score) && std::floor(score) == score && std::fabs(score) < 1e15f)
    return static_cast<int64_t>(score);
  return std::isfinite(score) ? json(score) : json(0);
}

}  // namespace

const char* kindName(AnalyticsReport::Kind kind) {
  return kind == AnalyticsReport::Kind::LevelStarted ? "level_started" : "level_finished";
}

std::string toJsonLine(const QueuedReport& r) {
  json j = {{"id", r.id}, {"time", r.timeMs}, {"kind", kindName(r.report.kind)}};
  if (r.report.kind == AnalyticsReport::Kind::LevelFinished) {
    j["won"] = r.report.won;
    j["score"] = scoreJson(r.report.score);
  }
  j["level"] = r.report.level;
  return j.dump();
}

std::optional<QueuedReport> fromJsonLine(std::string_view line) {
  // With exceptions off, bad text gives a discarded value, which is not an object and so fails the
  // next check.
  const json j = json::parse(line.begin(), line.end(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto str = [&](const char* k) -> const std::string* {
    auto it = j.find(k);
    return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  };
  const std::string* id = str("id");
  const std::string* kind = str("kind");
  const std::string* level = str("level");
  auto time = j.find("time");
  if (!id || id->empty() || !kind || !level || time == j.end() || !time->is_number_integer()) return std::nullopt;
  QueuedReport r;
  r.id = *id;
  r.timeMs = time->get<int64_t>();
  r.report.level = *level;
  if (*kind == "level_started") {
    r.report.kind = AnalyticsReport::Kind::LevelStarted;
  } else if (*kind == "level_finished") {
    r.report.kind = AnalyticsReport::Kind::LevelFinished;
    auto won = j.find("won");
    auto score = j.find("score");
    // Only a finished level carries these two fields, so they are required here and not for a
    // started one.
    if (won == j.end() || !won->is_boolean() || score == j.end() || !score->is_number()) return std::nullopt;
    r.report.won = won->get<bool>();
    r.report.score = score->get<float>();
  } else {
    return std::nullopt;
  }
  return r;
}

QueuedAnalytics::QueuedAnalytics(std::filesystem::path file, Store* store, size_t capacity)
    : file_(std::move(file)), store_(store), capacity_(capacity == 0 ? 1 : capacity) {
  clockMs = [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
  std::random_device rd;
  std::seed_seq seq{rd(), rd(), rd(), rd(),
                    static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
  ids_.seed(seq);
  load();
  // Must follow load(), so that reports left by an earlier run are dropped from the file too.
  if (optedOut()) dropAll();
}

bool QueuedAnalytics::optedOut() const { return store_ && store_->getInt(kOptOutKey, 0) != 0; }

std::string QueuedAnalytics::newId() {
  // Two 64-bit draws of 16 hex digits each, plus the terminator, fill the 33 bytes.
  char buf[33];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(ids_()),
                static_cast<unsigned long long>(ids_()));
  return buf;
}

void QueuedAnalytics::record(const AnalyticsReport& report) {
  if (optedOut()) {
    if (!queue_.empty()) dropAll();
    return;
  }
  queue_.push_back({newId(), clockMs ? clockMs() : 0, report});
  while (queue_.size() > capacity_) queue_.pop_front();
  save();
}

void QueuedAnalytics::pump(double now) {
  if (optedOut()) {
    if (!queue_.empty()) dropAll();
    return;  // a batch already handed over is not collected: its answer no longer matters
  }
  if (!transport_) return;
  // An answer is handled before anything new starts, so there is one batch at a time. After a
  // success the same call can go on to start the next batch.
  if (inFlight_ > 0) {
    const auto status = transport_->poll();
    if (status == AnalyticsTransport::Status::Pending) return;
    if (status == AnalyticsTransport::Status::Sent) {
      // Remove by id: reports dropped by the cap meanwhile are simply gone already.
      std::erase_if(queue_, [&](const QueuedReport& r) {
        for (const auto& id : inFlightIds_)
          if (id == r.id) return true;
        return false;
      });
      backoff_ = 0.0;
      nextAttempt_ = now;
      save();
    } else {
      // Repeated failures wait 1, 2, 4 and so on up to 256 seconds, then stay at 300. A success
      // resets this to 0.
      backoff_ = backoff_ == 0.0 ? kFirstBackoffSeconds : std::min(backoff_ * 2.0, kMaxBackoffSeconds);
      nextAttempt_ = now + backoff_;
    }
    inFlight_ = 0;
    inFlightIds_.clear();
  }
  if (queue_.empty() || now < nextAttempt_) return;
  // The batch is a copy of the oldest reports: 120 waiting reports go out as 50, 50 and 20 if no
  // more arrive.
  std::vector<QueuedReport> batch(queue_.begin(), queue_.begin() + static_cast<long>(std::min(kBatchSize, queue_.size())));
  for (const auto& r : batch) inFlightIds_.push_back(r.id);
  inFlight_ = batch.size();
  transport_->start(batch);
}

void QueuedAnalytics::dropAll() {
  queue_.clear();
  inFlight_ = 0;
  inFlightIds_.clear();
  save();
}

void QueuedAnalytics::load() {
  if (file_.empty()) return;
  auto text = readFile(file_);
  if (!text) return;
  size_t damaged = 0, start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string_view line(text->data() + start, end - start);
    if (!line.empty()) {
      if (auto r = fromJsonLine(line))
        queue_.push_back(std::move(*r));
      else
        ++damaged;
    }
    // Without a final newline, end is the text's size, so this steps past it and the loop stops.
    start = end + 1;
  }
  while (queue_.size() > capacity_) queue_.pop_front();
  if (damaged > 0)
    log::error("analytics queue " + file_.string() + ": skipped " + std::to_string(damaged) + " damaged lines");
}

void QueuedAnalytics::save() {
  // After one failed save no more are tried in this run. Otherwise each save rewrites the whole
  // queue.
  if (file_.empty() || saveFailed_) return;
  std::string text;
  for (const auto& r : queue_) {
    text += toJsonLine(r);
    text += '\n';
  }
  std::string error;
  // Reports are cheap to lose in a crash; skip the fsyncs, keep the atomic replace.
  if (!writeFileAtomic(file_, text, error, nullptr, /*durable=*/false)) {
    saveFailed_ = true;
    log::error("analytics queue cannot be saved (" + error + "); keeping it in memory for this run");
  }
}

}  // namespace engine
