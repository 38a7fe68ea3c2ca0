/*
 * Drives the queued analytics against a scripted transport and checks that reports are capped,
 * kept in a file across restarts, retried with backoff and dropped on opt-out. Reports enter
 * through levelStarted and levelFinished; a pump then either starts a batch or polls the one that
 * is out, so a delivery takes at least two pumps. Tests hand the fake transport over to the queue
 * and keep a plain reference to it, which is good only while the queue lives.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/AnalyticsQueue.h"
#include "engine/Log.h"
#include "tests/app/TestDirs.h"

using engine::AnalyticsTransport;
using engine::QueuedAnalytics;
using engine::QueuedReport;
using testing_dirs::TempDir;

namespace {

/// Answers each batch with the next scripted status (Sent once the script runs out) after one pump.
struct FakeTransport : AnalyticsTransport {
  std::vector<Status> answers;
  std::vector<std::vector<std::string>> attempts;  // ids of each batch started
  std::vector<std::string> delivered;              // ids confirmed sent, in order
  bool pending = false;
  std::vector<QueuedReport> batch;
  // Copies the batch, because poll needs its ids after this call has returned. The id list is
  // recorded even if the batch later fails, so attempts counts tries, not successes.
  void start(const std::vector<QueuedReport>& b) override {
    EXPECT_FALSE(pending) << "a batch was started while one was pending";
    batch = b;
    pending = true;
    attempts.emplace_back();
    for (const auto& r : b) attempts.back().push_back(r.id);
  }
  // Clears pending before answering, so a batch is settled by its first poll. Only a Sent answer
  // adds ids to delivered; a failed batch shows up in attempts alone.
  Status poll() override {
    pending = false;
    const Status s = answers.empty() ? Status::Sent : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    if (s == Status::Sent)
      for (const auto& r : batch) delivered.push_back(r.id);
    return s;
  }
};

std::vector<std::string> levelsOf(const QueuedAnalytics& a) {
  std::vector<std::string> out;
  for (const auto& r : a.queued()) out.push_back(r.report.level);
  return out;
}

}  // namespace

TEST(AnalyticsQueue, HoldsAtMostTheCapacityDroppingTheOldestAndSurvivesARestart) {
  TempDir dir;
  const auto file = dir / "analytics.jsonl";
  std::vector<std::string> ids;
  {
    // Nine reports go into room for five, so 1 to 4 fall out and 5 to 9 stay. The inner scope
    // closes this queue before the next one opens the same file.
    QueuedAnalytics a(file, nullptr, 5);
    for (int i = 1; i <= 8; ++i) a.levelStarted(std::to_string(i));
    a.levelFinished(false, 37.f, "9");
    EXPECT_EQ(levelsOf(a), (std::vector<std::string>{"5", "6", "7", "8", "9"}));
    for (const auto& r : a.queued()) ids.push_back(r.id);
  }
  QueuedAnalytics again(file, nullptr, 5);
  EXPECT_EQ(levelsOf(again), (std::vector<std::string>{"5", "6", "7", "8", "9"}));
  const QueuedReport& last = again.queued().back();
  EXPECT_EQ(last.report.kind, engine::AnalyticsReport::Kind::LevelFinished);
  EXPECT_FALSE(last.report.won);
  EXPECT_EQ(last.report.score, 37.f);
  // The ids must come back from the file rather than be made anew, or a report would change
  // identity over a restart.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(again.queued()[i].id, ids[i]);
}

TEST(AnalyticsQueue, ReportsHaveUniqueIdsAndATime) {
  QueuedAnalytics a("");
  a.clockMs = [] { return int64_t{1700000000000}; };
  // The default capacity must hold 200 reports, or the count of distinct ids below would fall
  // short.
  for (int i = 0; i < 200; ++i) a.levelStarted("1");
  std::set<std::string> ids;
  for (const auto& r : a.queued()) {
    ids.insert(r.id);
    EXPECT_EQ(r.timeMs, 1700000000000);
    EXPECT_EQ(r.id.size(), 32u);
  }
  EXPECT_EQ(ids.size(), 200u);
}

TEST(AnalyticsQueue, LinesCarryOnlyTheReport) {
  QueuedReport r{"00ff", 12, {engine::AnalyticsReport::Kind::LevelFinished, "3", false, 37.f}};
  // The whole line is compared, so an extra field or a changed key order fails here too.
  EXPECT_EQ(engine::toJsonLine(r),
            R"({"id":"00ff","kind":"level_finished","level":"3","score":37,"time":12,"won":false})");
  auto back = engine::fromJsonLine(engine::toJsonLine(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->report.level, "3");
  // Beyond broken shapes, this covers an unknown kind, a finished level without its score and
  // result, and an empty id.
  for (const char* bad : {"", "{}", "[1]", R"({"id":"1","time":1,"kind":"other","level":"1"})",
                          R"({"id":"1","time":1,"kind":"level_finished","level":"1"})",
                          R"({"id":"","time":1,"kind":"level_started","level":"1"})"})
    EXPECT_FALSE(engine::fromJsonLine(bad)) << bad;
}

TEST(AnalyticsQueue, DamagedLinesAreSkippedOnLoad) {
  engine::log::setQuietErrors(true);
  TempDir dir;
  const auto file = dir / "analytics.jsonl";
  // The middle line breaks off inside a key, and the last has no newline after it; only the middle
  // one may be lost.
  testing_dirs::writeText(file, R"({"id":"a","time":1,"kind":"level_started","level":"1"})"
                                "\n{\"id\":\"b\",\"ti\n"
                                R"({"id":"c","time":2,"kind":"level_started","level":"2"})");
  QueuedAnalytics a(file);
  EXPECT_EQ(levelsOf(a), (std::vector<std::string>{"1", "2"}));
  engine::log::setQuietErrors(false);
}

TEST(AnalyticsQueue, WithoutATransportReportsJustWait) {
  QueuedAnalytics a("");
  a.levelStarted("1");
  for (int i = 0; i < 10; ++i) a.pump(i);
  EXPECT_EQ(a.queued().size(), 1u);
}

TEST(AnalyticsQueue, FailedBatchesAreRetriedWithBackoffInOrderAndNeverTwice) {
  TempDir dir;
  QueuedAnalytics a(dir / "analytics.jsonl");
  auto owned = std::make_unique<FakeTransport>();
  FakeTransport& t = *owned;
  // Two scripted failures, after which the empty script answers Sent.
  t.answers = {AnalyticsTransport::Status::Failed, AnalyticsTransport::Status::Failed};
  a.setTransport(std::move(owned));
  for (int i = 1; i <= 3; ++i) a.levelStarted(std::to_string(i));
  std::vector<std::string> ids;
  for (const auto& r : a.queued()) ids.push_back(r.id);

  double now = 0;
  a.pump(now);  // starts batch 1
  a.pump(now);  // fails: backoff 1 s
  EXPECT_EQ(a.backoffSeconds(), 1.0);
  // The failure came at 0, so at 0.5 the 1 s wait still runs; at 1.1 it is over and the retry
  // starts.
  a.pump(now += 0.5);
  EXPECT_EQ(t.attempts.size(), 1u);  // still backing off
  a.pump(now += 0.6);                // starts batch 2
  a.levelStarted("4");               // arrives while a batch is out
  a.pump(now);                       // fails: backoff 2 s
  EXPECT_EQ(a.backoffSeconds(), 2.0);
  // The second failure came at 1.1 with a 2 s wait, so nothing may start before 3.1 and this pump
  // at 2.1 must stay idle.
  a.pump(now += 1.0);
  EXPECT_EQ(t.attempts.size(), 2u);
  for (int i = 0; i < 20; ++i) a.pump(now += 1.0);

  ids.push_back(t.attempts.back().back());
  EXPECT_EQ(t.attempts[0], std::vector<std::string>(ids.begin(), ids.begin() + 3));
  EXPECT_EQ(t.attempts[1], t.attempts[0]);
  // Everything was delivered once, in the order reported.
  ASSERT_EQ(t.delivered.size(), 4u);
  // A set drops duplicates, so four distinct ids among four deliveries mean none went out twice.
  std::set<std::string> unique(t.delivered.begin(), t.delivered.end());
  EXPECT_EQ(unique.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(t.delivered.begin(), t.delivered.begin() + 3),
            std::vector<std::string>(ids.begin(), ids.begin() + 3));
  EXPECT_TRUE(a.queued().empty());
  EXPECT_EQ(a.backoffSeconds(), 0.0);
  // Sent reports are gone from the file too: a restart sends nothing again.
  QueuedAnalytics restarted(dir / "analytics.jsonl");
  EXPECT_TRUE(restarted.queued().empty());
}

TEST(AnalyticsQueue, OptOutStopsQueueingAndSendingAndDropsWhatWaits) {
  engine::MemoryStore store;
  QueuedAnalytics a("", &store);
  auto owned = std::make_unique<FakeTransport>();
  FakeTransport& t = *owned;
  a.setTransport(std::move(owned));
  a.levelStarted("1");
  // Report 1 is already waiting when the opt-out is set, and report 2 comes after it; neither may
  // reach the transport.
  store.setInt(QueuedAnalytics::kOptOutKey, 1);
  a.levelStarted("2");
  for (int i = 0; i < 5; ++i) a.pump(i);
  EXPECT_TRUE(a.queued().empty());
  EXPECT_TRUE(t.attempts.empty());
  store.setInt(QueuedAnalytics::kOptOutKey, 0);
  a.levelStarted("3");
  // The first pump starts the batch and the second polls it. One delivery shows that only report 3
  // went out after opting in again.
  a.pump(10);
  a.pump(10);
  EXPECT_EQ(t.delivered.size(), 1u);
}
