// Background processing of all items: which calls start a job, the records
// a job posts chunk by chunk, and abort.
#include <cstring>
#include <string>
#include <vector>

#include "VeltTestSupport.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

// Keeps background jobs on hold so that a test advances them one chunk at a time with
// VeltSimStepBackProc, which makes the number of records predictable. Records are posted to the
// window and reach records_ only when Pump runs.
class VeltBackProcTest : public MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    VeltSimHoldBackProc(true);
  }
  void TearDown() override {
    // The hold is the proxy's state and not the fixture's, so it must be lifted or it would stay
    // on for later tests.
    VeltSimHoldBackProc(false);
    MarketFixture::TearDown();
  }
  // The first n ids of the universe as "a,b,c,".
  std::string FirstIds(size_t n) const {
    // Every id is followed by a comma, the last one too. If the universe has fewer than n symbols,
    // the text is simply shorter.
    std::string text;
    const auto& symbols = market_->GetUniverse().Symbols();
    for (size_t i = 0; i < n && i < symbols.size(); ++i) text += symbols[i].id + ",";
    return text;
  }
  // A window that keeps the kind-26 records it hears.
  std::vector<VeltBackProcRecord> records_;
  // Declared after records_, so the vector exists before the handler can write to it and is
  // destroyed after the window.
  NotifyWindow window_{[this](int kind, const unsigned char* rec) {
    if (kind != VELTS_BACKPROC) return;
    VeltBackProcRecord r;
    std::memcpy(&r, rec, sizeof r);
    records_.push_back(r);
  }};
};

// Fetches one symbol's quote so that the proxy counts it as held and a later job leaves it out.
// The buffer holds the id, the attributes, then eight bytes for each field; fieldCount tells the
// call how many fields fit.
void Snapshot(const char* id) {
  std::vector<unsigned char> buf(kVeltQuoteIdLen + sizeof(VeltQuoteAttr) + kVeltQuoteFieldCount * 8, 0);
  std::strcpy(reinterpret_cast<char*>(buf.data()), id);
  int32_t room = kVeltQuoteFieldCount;
  std::memcpy(&buf[kVeltQuoteIdLen + offsetof(VeltQuoteAttr, fieldCount)], &room, 4);
  ASSERT_TRUE(VeltGetQuote(buf.data(), int(buf.size()), 1, "app"));
}

TEST_F(VeltBackProcTest, NoJobWhenNothingIsMissingOrNoJobCanRun) {
  // Set to -1 so that the 0 expected below proves the call wrote it.
  int job = -1;
  EXPECT_EQ(VeltBackProcAllItems("2330.TW,", &job), 0) << "no notify window: nobody would hear the job";
  EXPECT_EQ(job, 0);

  ASSERT_TRUE(VeltSInit(window_.hwnd(), 1, "app", "", 3));
  Snapshot("2330.TW");
  Snapshot("2317.TW");
  struct Case {
    const char* ids;
    const char* why;
  } cases[] = {
      {"2330.TW,2317.TW,", "both handed out as snapshots"},
      {"2330.TW,2330.TW", "repeated"},
      {"NOSUCH.TW,", "unknown ids are left out"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    job = -1;
    EXPECT_EQ(VeltBackProcAllItems(c.ids, &job), 0) << c.why;
    EXPECT_EQ(job, 0) << c.why;
  }
  // One missing symbol is a job of one.
  int h = VeltBackProcAllItems("2330.TW,2454.TW,", &job);
  // 2330.TW is already held, so only 2454.TW counts: total is 1, and a single step both fetches it
  // and finishes the job.
  ASSERT_GT(h, 0);
  EXPECT_EQ(job, h);
  ASSERT_TRUE(VeltSimStepBackProc(h));
  Pump();
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].total, 1);
  EXPECT_EQ(records_[0].done, 1);
  EXPECT_EQ(records_[0].job, h);
  EXPECT_EQ(records_[0].finished, 1);

  VeltAttachMarket(nullptr);
  EXPECT_EQ(VeltBackProcAllItems("2330.TW,", &job), 0) << "no market data";
}

TEST_F(VeltBackProcTest, AJobPostsEachChunkAndTheFetchedValuesAreHeldAfterwards) {
  ASSERT_TRUE(VeltSInit(window_.hwnd(), 1, "app", "", 3));
  const std::string ids = FirstIds(120);
  int job = 0;
  int h = VeltBackProcAllItems(ids.c_str(), &job);
  ASSERT_GT(h, 0);
  ASSERT_EQ(job, h);
  // The step call returns false once the job has ended, which stops the loop.
  while (VeltSimStepBackProc(h)) {
  }
  Pump();
  ASSERT_EQ(records_.size(), 3u);
  // The 120 symbols go in chunks of 50, 50 and 20, and done is the running sum. Only the third
  // record is marked finished.
  const int done[] = {50, 100, 120};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(records_[i].total, 120);
    EXPECT_EQ(records_[i].done, done[i]);
    EXPECT_EQ(records_[i].job, h);
    EXPECT_EQ(records_[i].finished, i == 2 ? 1 : 0);
  }
  EXPECT_EQ(VeltBackProcAllItems(ids.c_str(), &job), 0) << "the job fetched every one";
  EXPECT_FALSE(VeltBackProcAbort(h)) << "a finished job is not running";

  // With the held values forgotten the same ids are missing again, so the call starts a job
  // instead of returning 0.
  VeltSimForgetHeld();
  int again = VeltBackProcAllItems(ids.c_str(), &job);
  EXPECT_GT(again, h) << "a new job gets a new handle";
  // Aborted so that no job is left waiting when TearDown lifts the hold.
  EXPECT_TRUE(VeltBackProcAbort(again));
}

TEST_F(VeltBackProcTest, AnAbortedJobPostsNothingMore) {
  ASSERT_TRUE(VeltSInit(window_.hwnd(), 1, "app", "", 3));
  int job = 0;
  int h = VeltBackProcAllItems(FirstIds(120).c_str(), &job);
  ASSERT_GT(h, 0);
  ASSERT_TRUE(VeltSimStepBackProc(h));
  ASSERT_TRUE(VeltBackProcAbort(h));
  EXPECT_FALSE(VeltBackProcAbort(h));
  EXPECT_FALSE(VeltSimStepBackProc(h));
  Pump();
  // Only the record of the step before the abort exists; the abort itself posts no closing record.
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].finished, 0);
  // What was fetched before the abort stays held; the rest is still missing.
  EXPECT_EQ(VeltBackProcAllItems(FirstIds(50).c_str(), &job), 0);
  int rest = VeltBackProcAllItems(FirstIds(120).c_str(), &job);
  ASSERT_GT(rest, 0);
  ASSERT_TRUE(VeltSimStepBackProc(rest));
  Pump();
  // The first step fetched 50 of the 120, so the new job covers the remaining 70.
  EXPECT_EQ(records_.back().total, 70);
  EXPECT_TRUE(VeltBackProcAbort(rest));
}

TEST_F(VeltBackProcTest, TheProxysThreadRunsTwoJobsToTheirEnds) {
  ASSERT_TRUE(VeltSInit(window_.hwnd(), 1, "app", "", 3));
  int a = 0, b = 0;
  ASSERT_GT(VeltBackProcAllItems(FirstIds(60).c_str(), &a), 0);
  // Symbols 60 to 199, none of them in the first job, so the second job's total is a full 140. The
  // universe must have at least 200 symbols for this.
  const std::string later = [&] {
    std::string text;
    const auto& symbols = market_->GetUniverse().Symbols();
    for (size_t i = 60; i < 200 && i < symbols.size(); ++i) text += symbols[i].id + ",";
    return text;
  }();
  ASSERT_GT(VeltBackProcAllItems(later.c_str(), &b), 0);
  // Both jobs were created under the hold, so both are waiting when the proxy's own thread starts
  // on them.
  VeltSimHoldBackProc(false);
  ASSERT_TRUE(VeltSimFlush(5000));
  Pump();
  // Indexed by job handle. The size b + 1 is enough because later jobs get larger handles, and the
  // assertion in the loop keeps other handles from being used as an index.
  std::vector<int> lastDone(b + 1, 0);
  int finished = 0;
  for (const VeltBackProcRecord& r : records_) {
    ASSERT_TRUE(r.job == a || r.job == b);
    EXPECT_EQ(r.total, r.job == a ? 60 : 140);
    // Progress is tracked per job, so the test does not depend on whether the two jobs' records
    // interleave.
    EXPECT_GT(r.done, lastDone[r.job]) << "each job's progress only grows";
    lastDone[r.job] = r.done;
    finished += r.finished;
  }
  EXPECT_EQ(lastDone[a], 60);
  EXPECT_EQ(lastDone[b], 140);
  EXPECT_EQ(finished, 2);
}

}  // namespace
