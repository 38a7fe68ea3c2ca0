#pragma once
// The publisher analytics reports the game sends: a level started, a level finished.
// The level is sent as decimal text ("12"). No personal data travels with a report.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsReport {
  enum class Kind { LevelStarted, LevelFinished } kind;
  std::string level;
  bool won = false;
  float score = 0.f;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  void levelStarted(const std::string& level) { send({AnalyticsReport::Kind::LevelStarted, level, false, 0.f}); }
  void levelFinished(bool won, float score, const std::string& level) {
    send({AnalyticsReport::Kind::LevelFinished, level, won, score});
  }
  /// Called after every report (the headless runner prints these).
  std::function<void(const AnalyticsReport&)> onReport;

 protected:
  virtual void record(const AnalyticsReport& report) = 0;

 private:
  void send(const AnalyticsReport& r) {
    record(r);
    if (onReport) onReport(r);
  }
};

/// Keeps reports in memory: tests read `reports`.
class MemoryAnalytics : public Analytics {
 public:
  std::vector<AnalyticsReport> reports;

 protected:
  void record(const AnalyticsReport& r) override { reports.push_back(r); }
};

}  // namespace engine
