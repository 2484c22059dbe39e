// The connection object over the simulated broker: the login's accounts go
// to the data service with a holdings handler per account, the holdings and
// trade dates read on a stepped clock, the date switch, refused dates, and a
// stop while the worker waits on a request.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <thread>

#include "../zephTrade/TradeTestSupport.h"
#include "KorrProxy.h"
#include "TradeSvcSorrel2.h"

namespace {

class TradeSvcSorrel2Test : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    for (const char* id : {"SIMS", "SIMF"}) {
      KORR_TSINFO info{};
      std::strcpy(info.szTSID, id);
      ASSERT_TRUE(KorrAddTS(&info));
    }
    LogIn("SIMS");
  }
  // A service object on the logged-in service, its clock stepped by the test.
  std::unique_ptr<CTradeSvcSorrel2> Make(const char* service) {
    auto svc = std::make_unique<CTradeSvcSorrel2>(service, service);
    svc->now = [this] { return m_now.load(); };
    svc->spread = [] { return 17; };
    EXPECT_TRUE(svc->InitTSObject(nullptr, 1));
    return svc;
  }
  CString Holding(const char* service, const char* account, int kind) {
    char buf[512] = {0};
    KorrGetAccountHolding(service, account, kind, buf, sizeof buf);
    return buf;
  }

  std::atomic<long long> m_now{1767225600};  // 2026-01-01 00:00 UTC
};

// Holds a request unanswered until it is cancelled; tells when it is called.
class HeldRequest : public ITSRequest {
 public:
  explicit HeldRequest(ITSRequest* inner) : m_inner(inner) {}
  long AddRef() override { return ++m_refs; }
  long Release() override {
    const long n = --m_refs;
    if (n == 0) {
      m_inner->Release();
      delete this;
    }
    return n;
  }
  void GetIDs(int* a, int* b) override { m_inner->GetIDs(a, b); }
  void SetNotify(const QUILLP_NOTIFY_INFO* n) override { m_inner->SetNotify(n); }
  int Call(int, int, HANDLE) override {
    called.count_down();
    return 0;
  }
  int CallNoWait() override { return 0; }
  BOOL IsRunning() override { return TRUE; }
  void Cancel() override { cancelled = true; }
  int GetResult(ITSResult**) override { return 0; }

  static inline std::latch called{1};
  static inline std::atomic<bool> cancelled{false};

 private:
  ITSRequest* m_inner;
  std::atomic<long> m_refs{1};
};

TEST_F(TradeSvcSorrel2Test, AccountsGoToTheDataServiceAndEachHandlerWritesItsAccountsHoldings) {
  auto svc = Make("SIMS");
  svc->startWorker = FALSE;
  ASSERT_TRUE(svc->StartProcTradeData(nullptr));
  int status = 0;
  ASSERT_TRUE(KorrGetTSStatus("SIMS", &status));
  EXPECT_EQ(status, 1);
  KORR_TSACCOUNT* accounts = nullptr;
  int count = 0;
  ASSERT_TRUE(KorrGetTSAccounts("SIMS", &accounts, &count));
  EXPECT_EQ(count, static_cast<int>(svc->GetHandlers().size()));
  KorrFreeBuffer(accounts);
  ASSERT_FALSE(svc->GetHandlers().empty());
  EXPECT_EQ(svc->GetDateKinds(), std::vector<int>{1}) << "one entry per kind";
  EXPECT_EQ(svc->DefaultTDateKind(), 1);

  BOOL keep = TRUE;
  svc->RunHandlers(FALSE, &keep);
  EXPECT_TRUE(keep);
  // Two holding kinds of 2317 give it once; the test account holds nothing.
  EXPECT_EQ(Holding("SIMS", "0012345", 1), CString("2330.TW,2317.TW,2303.TW,9102.EM"));
  EXPECT_EQ(Holding("SIMS", "0099999", 1), CString(""));

  // A fill on a kind the service has no account of marks nothing.
  svc->MarkAccountDirty(2);
  EXPECT_FALSE(svc->IsAccountKindDirty(2));
  EXPECT_FALSE(svc->IsAccountKindDirty(1));
  svc->MarkAccountDirty(1);
  EXPECT_TRUE(svc->IsAccountKindDirty(1));
  svc->RunHandlers(TRUE, &keep);
  EXPECT_FALSE(svc->IsAccountKindDirty(1)) << "cleared by its run";

  ASSERT_TRUE(svc->StopProcTradeData(nullptr));
  ASSERT_TRUE(KorrGetTSStatus("SIMS", &status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(svc->GetHandlers().empty());
}

TEST_F(TradeSvcSorrel2Test, TheFuturesHandlerReadsThePositionsOfItsAccount) {
  LogIn("SIMF");
  auto svc = Make("SIMF");
  svc->startWorker = FALSE;
  ASSERT_TRUE(svc->StartProcTradeData(nullptr));
  ASSERT_EQ(svc->GetHandlers().size(), 2u) << "one per futures account";
  for (const auto& h : svc->GetHandlers()) EXPECT_EQ(h->GetKind(), 2);
  EXPECT_EQ(svc->DefaultTDateKind(), 2);
  BOOL keep = TRUE;
  ASSERT_TRUE(svc->GetHandlers()[0]->Update(nullptr, &keep));
  EXPECT_EQ(Holding("SIMF", "7654321", 2), CString("TXF202702.TF,MXF202702.TF,MXF202703.TF"))
      << "the contract held and both legs of the spread";
}

TEST_F(TradeSvcSorrel2Test, TradeDatesAreReadSwitchedAtTheirTimeAndReadAgainWithinTheHour) {
  auto svc = Make("SIMS");
  svc->startWorker = FALSE;
  ASSERT_TRUE(svc->StartProcTradeData(nullptr));
  BOOL keep = TRUE;
  ASSERT_TRUE(svc->UpdateTradeDates(-1, &keep));
  TSTDateNode node{};
  ASSERT_TRUE(svc->GetTDateNode(1, &node));
  EXPECT_EQ(node.rec.nDate, tradetest::kDay);
  EXPECT_EQ(node.tNextUpdate, m_now + 3600);
  KORR_TDATE korr{};
  ASSERT_TRUE(KorrGetTDate("SIMS", 1, &korr));
  EXPECT_EQ(korr.nDate, tradetest::kDay);
  QUILLP_SETTDATE_INFO quill{};
  ASSERT_TRUE(QuillGetTDate("SIMS", 1, &quill));
  EXPECT_EQ(quill.tDate, korr.tDate);
  EXPECT_EQ(svc->GetAccTDate(1), tradetest::kDay);

  EXPECT_FALSE(svc->CheckNextTDate(m_now)) << "nothing due yet";
  // The switch is on the local clock: the service's time moved by the clock difference.
  const long long at = node.tLocalSwitch;
  ASSERT_GT(at, m_now.load());
  EXPECT_TRUE(svc->CheckNextTDate(at));
  ASSERT_TRUE(KorrGetTDate("SIMS", 1, &korr));
  EXPECT_EQ(korr.nDate, node.rec.nNextDate) << "the next date took over";
  ASSERT_TRUE(svc->GetTDateNode(1, &node));
  EXPECT_EQ(node.tLocalSwitch, at + 17) << "tried again within the minute";
  // An hour on, the dates are read again.
  EXPECT_TRUE(svc->CheckNextTDate(m_now + 3600));
}

TEST_F(TradeSvcSorrel2Test, RefusedAndMendedTradeDates) {
  auto svc = Make("SIMS");
  struct Case {
    const char* name;
    QUILLP_TDATE_RECORD rec;
    BOOL taken;
  } cases[] = {
      {"no date", {0, 0, 100, 20260105, 0, 20251231, 1}, FALSE},
      {"30 February", {20260230, 0, 100, 20260302, 0, 20260227, 1}, FALSE},
      {"bad next date", {20260105, 0, 100, 20261301, 0, 20251231, 1}, FALSE},
      {"29 February of a leap year", {20280229, 0, 100, 20280301, 0, 20280228, 1}, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(svc->SetTDate(7, c.rec, 0), c.taken) << c.name;
    EXPECT_EQ(svc->GetTDateNode(7, nullptr), c.taken) << c.name;
  }
  // A switch time of 0 becomes one within the next minute.
  ASSERT_TRUE(svc->SetTDate(8, {20260105, 0, 0, 20260106, 0, 20251231, 1}, 0));
  TSTDateNode node{};
  ASSERT_TRUE(svc->GetTDateNode(8, &node));
  EXPECT_EQ(node.tLocalSwitch, m_now + 17);
  ASSERT_TRUE(svc->SetAccTDate(2, {20260105, 0, 0}, 0));
  TSAccTDateNode acc{};
  ASSERT_TRUE(svc->GetAccTDateNode(2, &acc));
  EXPECT_EQ(acc.tLocalSwitch, m_now + 17);
  EXPECT_FALSE(svc->SetAccTDate(3, {20260230, 0, 0}, 0));
  EXPECT_EQ(svc->GetAccTDate(3), 0);
}

TEST_F(TradeSvcSorrel2Test, AStopWhileTheWorkerWaitsOnARequestCancelsItAndEndsTheWorker) {
  auto svc = Make("SIMS");
  HeldRequest::cancelled = false;
  svc->wrapRequest = [](ITSRequest* r) { return static_cast<ITSRequest*>(new HeldRequest(r)); };
  ASSERT_TRUE(svc->StartProcTradeData(nullptr));
  ASSERT_TRUE(svc->IsWorkerRunning());
  // The worker's first request (the trade dates) is waiting.
  HeldRequest::called.wait();
  ASSERT_TRUE(svc->StopThread());
  EXPECT_FALSE(svc->IsWorkerRunning());
  EXPECT_TRUE(HeldRequest::cancelled);
  EXPECT_TRUE(svc->GetHandlers().empty());
}

}  // namespace
