#pragma once
// The publisher analytics as the SDK takes them: reports wait in a bounded queue of JSON lines
// beside the stored settings and go out in batches through a transport, when one is configured.
//
// - Each report gets a random unique id and the wall-clock time (milliseconds since 1970); nothing
//   else about the player or the device is recorded.
// - The queue holds at most `capacity` reports (1,000 by default); the oldest are dropped first.
// - `pump(now)` is called once per frame (or from any tick): it never blocks. It starts a batch when
//   the transport is idle and the backoff has passed, and collects the transport's answer on later
//   pumps. A batch confirmed sent leaves the queue (and the file) before anything else is sent, so
//   no report goes twice; a failed batch stays in order and is retried after a doubling backoff.
// - Opting out (the stored setting kOptOutKey set to 1) drops the waiting reports and stops both
//   queueing and sending until it is cleared.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Store.h"

namespace engine {

/// A report as queued: the report, its id and its time.
struct QueuedReport {
  std::string id;
  int64_t timeMs = 0;
  AnalyticsReport report;
};

/// One JSON line of the queue file: {"id":..,"time":..,"kind":"level_started","level":"1"} or
/// {"id":..,"time":..,"kind":"level_finished","won":false,"score":37,"level":"1"}.
std::string toJsonLine(const QueuedReport& r);
/// The report of a queue file line, or none when the line is damaged.
std::optional<QueuedReport> fromJsonLine(std::string_view line);
/// "level_started" / "level_finished".
const char* kindName(AnalyticsReport::Kind kind);

/// Sends batches of reports somewhere (the publisher's endpoint). Non-blocking: `start` hands a
/// batch over and returns at once; `poll` answers later.
class AnalyticsTransport {
 public:
  enum class Status { Pending, Sent, Failed };
  virtual ~AnalyticsTransport() = default;
  /// Begins sending; called only when no batch is pending.
  virtual void start(const std::vector<QueuedReport>& batch) = 0;
  /// The state of the batch last started.
  virtual Status poll() = 0;
};

class QueuedAnalytics : public Analytics {
 public:
  static constexpr size_t kDefaultCapacity = 1000;
  static constexpr size_t kBatchSize = 50;
  static constexpr double kFirstBackoffSeconds = 1.0;
  static constexpr double kMaxBackoffSeconds = 300.0;
  /// The stored setting that opts out of analytics (1 = out).
  static constexpr const char* kOptOutKey = "AnalyticsOptOut";

  /// `file` empty keeps the queue in memory only. `store` (may be null) holds the opt-out setting.
  explicit QueuedAnalytics(std::filesystem::path file, Store* store = nullptr, size_t capacity = kDefaultCapacity);

  void setTransport(std::unique_ptr<AnalyticsTransport> transport) { transport_ = std::move(transport); }
  AnalyticsTransport* transport() const { return transport_.get(); }
  /// The wall clock in milliseconds (tests replace it).
  std::function<int64_t()> clockMs;

  /// Moves sending along; `nowSeconds` is any monotonic time (the game's unscaled time).
  void pump(double nowSeconds);

  bool optedOut() const;
  const std::deque<QueuedReport>& queued() const { return queue_; }
  /// True while a batch is with the transport.
  bool sending() const { return inFlight_ > 0; }
  /// Seconds from the last failure to the next attempt (0 when none failed).
  double backoffSeconds() const { return backoff_; }

 protected:
  void record(const AnalyticsReport& report) override;

 private:
  void load();
  void save();
  void dropAll();
  std::string newId();

  std::filesystem::path file_;
  Store* store_;
  size_t capacity_;
  std::deque<QueuedReport> queue_;
  std::unique_ptr<AnalyticsTransport> transport_;
  std::vector<std::string> inFlightIds_;
  size_t inFlight_ = 0;
  double backoff_ = 0.0;
  double nextAttempt_ = 0.0;
  std::mt19937_64 ids_;
  bool saveFailed_ = false;
};

}  // namespace engine
