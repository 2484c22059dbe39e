// The stock manager as the hub of notifications: registration, the passes
// (windows that come and go meanwhile), what each notification does before
// it is passed on, and the slow-pass log line.
#include <gtest/gtest.h>

#include <KorrProxy.h>
#include <NewsVelt.h>
#include <OrloProxy.h>
#include <QuillProxy2.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HandlerWindow.h"
#include "LogCapture.h"
#include "NewsCage.h"
#include "StockMgr.h"

namespace {

constexpr UINT kData = WM_USER + 100, kService = WM_USER + 110, kMsg = WM_USER + 120, kOrlo = WM_USER + 130,
               kTradeMsg = WM_USER + 140;

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CStockMgr::SetHooks(StockMgrHooks());
    ASSERT_TRUE(stock.CreateWnd(nullptr, 1001));
  }
  void TearDown() override { CStockMgr::SetHooks(StockMgrHooks()); }

  // A registered window that notes what it hears in the shared log.
  zephtest::HandlerWindow& Listener(const std::string& name, std::function<void()> onHear = nullptr) {
    windows.push_back(std::make_unique<zephtest::HandlerWindow>([this, name, onHear](UINT m, WPARAM k, LPARAM) {
      if (m < kData || m > kTradeMsg) return false;
      calls.push_back(name + ":" + std::to_string(m) + ":" + std::to_string(k));
      if (onHear) onHear();
      return true;
    }));
    EXPECT_EQ(stock.AddNotifyWnd(windows.back()->hwnd()), 1);
    return *windows.back();
  }
  LRESULT Send(UINT m, WPARAM kind, const void* rec = nullptr) {
    return ::SendMessageA(stock.GetSafeHwnd(), m, kind, reinterpret_cast<LPARAM>(rec));
  }
  // A hook that notes its call in the same log.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { calls.push_back(what); };
  }

  CStockMgr stock;
  std::vector<std::unique_ptr<zephtest::HandlerWindow>> windows;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(HubTest, TheWindowIsANeverVisibleChildOfItsParentWithItsId) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "frame manager", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL));
  CStockMgr child;
  ASSERT_TRUE(child.CreateWnd(&parent, 1001));
  EXPECT_EQ(::GetParent(child.GetSafeHwnd()), parent.GetSafeHwnd());
  EXPECT_EQ(::GetDlgCtrlID(child.GetSafeHwnd()), 1001);
  EXPECT_EQ(::GetWindowLongA(child.GetSafeHwnd(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD);
  const HWND made = child.GetSafeHwnd();
  EXPECT_TRUE(child.CreateWnd(&parent, 1001));  // the frame manager's start finds it made
  EXPECT_EQ(child.GetSafeHwnd(), made);
  child.Fini();
  EXPECT_FALSE(::IsWindow(made));
  parent.DestroyWindow();
}

TEST_F(HubTest, RegistrationKeepsOneEntryAndAnswersWhetherItChanged) {
  zephtest::HandlerWindow w([](UINT, WPARAM, LPARAM) { return false; });
  EXPECT_EQ(stock.AddNotifyWnd(w.hwnd()), 1);
  EXPECT_EQ(stock.AddNotifyWnd(w.hwnd()), 0);
  EXPECT_EQ(stock.GetNotifyWndCount(), 1);
  EXPECT_EQ(stock.RemoveNotifyWnd(w.hwnd()), 1);
  EXPECT_EQ(stock.RemoveNotifyWnd(w.hwnd()), 0);
  EXPECT_EQ(stock.RemoveNotifyWnd(reinterpret_cast<HWND>(0x1234)), 0);
  // Through the service interface the windows are given.
  IStockMgr& service = stock;
  EXPECT_EQ(service.AddNotifyWnd(w.hwnd()), 1);
  EXPECT_EQ(service.RemoveNotifyWnd(w.hwnd()), 1);
}

TEST_F(HubTest, EveryMessageReachesTheLiveWindowsInRegistrationOrder) {
  Listener("a");
  auto& gone = Listener("b");
  Listener("c");
  stock.AddNotifyWnd(NULL);  // a null entry is skipped
  ::DestroyWindow(gone.hwnd());
  for (UINT m : {kData, kService, kMsg, kOrlo, kTradeMsg}) EXPECT_EQ(Send(m, 77), 1);
  EXPECT_EQ(calls, (Calls{"a:1124:77", "c:1124:77", "a:1134:77", "c:1134:77", "a:1144:77", "c:1144:77",
                          "a:1154:77", "c:1154:77", "a:1164:77", "c:1164:77"}));
  EXPECT_EQ(stock.GetNotifyWndCount(), 4);  // skipped, not removed
}

// Windows that leave (themselves or another) or join during a pass: one
// removed is not sent to after its removal, one added hears the next pass.
TEST_F(HubTest, WindowsThatComeAndGoDuringAPass) {
  zephtest::HandlerWindow* b = nullptr;
  std::unique_ptr<zephtest::HandlerWindow> late;
  bool once = true;
  auto& a = Listener("a", [&] {
    if (!once) return;
    once = false;
    stock.RemoveNotifyWnd(b->hwnd());
    late = std::make_unique<zephtest::HandlerWindow>([this](UINT m, WPARAM k, LPARAM) {
      if (m != kData) return false;
      calls.push_back("late:" + std::to_string(k));
      return true;
    });
    stock.AddNotifyWnd(late->hwnd());
  });
  b = &Listener("b");
  zephtest::HandlerWindow* self = nullptr;
  self = &Listener("self", [&] { stock.RemoveNotifyWnd(self->hwnd()); });
  Listener("d");
  Send(kData, 1000);
  Send(kData, 1001);
  EXPECT_EQ(calls, (Calls{"a:1124:1000", "self:1124:1000", "d:1124:1000", "a:1124:1001", "d:1124:1001",
                          "late:1001"}));
  (void)a;
}

TEST_F(HubTest, SymbolChangesOfAnExchangeByChangeType) {
  StockMgrHooks h;
  h.exchSymbolListChange = [this](int n, const char* ids, int exch, int type) {
    calls.push_back("lists " + std::to_string(n) + " " + std::string(ids, strnlen(ids, 19)) + " " +
                    std::to_string(exch) + " " + std::to_string(type));
  };
  h.symbolTableChange = [this](int op, int exch, const char*, int n) {
    calls.push_back("tables " + std::to_string(op) + " " + std::to_string(exch) + " " + std::to_string(n));
  };
  CStockMgr::SetHooks(h);
  Listener("w");
  struct Case {
    int count, type;
    Calls expect;
  };
  const Case cases[] = {
      {0, 1, {"lists 0 2330.TW 5 1", "w:1124:2"}},  // no symbols: the lists only
      {2, 0, {"lists 2 2330.TW 5 0", "tables 0 5 2", "w:1124:2"}},
      {2, 3, {"lists 2 2330.TW 5 3", "tables 0 5 2", "w:1124:2"}},  // 3 updates like 0
      {1, 1, {"lists 1 2330.TW 5 1", "tables 1 5 1", "w:1124:2"}},
      {1, 7, {"lists 1 2330.TW 5 7", "tables 2 5 1", "w:1124:2"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    BYTE rec[472] = {};
    std::memcpy(rec, &c.count, 4);
    std::memcpy(rec + 4, "2330.TW", 7);
    const int16_t exch = 5;
    std::memcpy(rec + 196, &exch, 2);
    std::memcpy(rec + 200, &c.type, 4);
    Send(kData, 2, rec);
    EXPECT_EQ(calls, c.expect) << c.count << "/" << c.type;
  }
  calls.clear();
  Send(kData, 2);  // without a record only passed on
  EXPECT_EQ(calls, (Calls{"w:1124:2"}));
}

TEST_F(HubTest, NewsReachesWindowsOnlyWhenTheStoreTakesIt) {
  Listener("w");
  NewsNotifyRec rec{};
  std::memcpy(rec.code, "CNA", 3);
  for (int kind : {12, 16, 17, 18, 19, 23}) EXPECT_EQ(Send(kData, kind, &rec), 0) << "no store " << kind;
  stock.SetNewsCage(new CNewsCage);
  EXPECT_EQ(Send(kData, 18), 0);  // a headline kind without a record stops at the store
  EXPECT_EQ(Send(kData, 17), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Send(kData, 18, &rec), 1);  // the store takes a headline and the windows hear it
  EXPECT_EQ(calls, (Calls{"w:1124:18"}));
  calls.clear();
  // Kinds that are not news pass with or without a store.
  EXPECT_EQ(Send(kData, 20, &rec), 1);
  EXPECT_EQ(calls, (Calls{"w:1124:20"}));
}

// A trading login reaches each window once, between the trading library's steps.
TEST_F(HubTest, TradingLoginCallsTheTradingLibraryAroundThePass) {
  StockMgrHooks h;
  h.loadGroupAccount = [this](int g, LPCSTR user) { calls.push_back("group " + std::to_string(g) + " " + user); };
  h.updateAccount = [this](LPCSTR acc, int f) { calls.push_back(std::string("account ") + acc + " " + std::to_string(f)); };
  h.loadTradeSetting = [this](LPCSTR folder) { calls.push_back(std::string("settings ") + folder); };
  h.takeActiveTradeService = Note("report receiver");
  h.loginUserId = [] { return CString("u1"); };
  CStockMgr::SetHooks(h);
  stock.SetUserFolderName("u1folder");
  Listener("a");
  Listener("b");
  BYTE rec[64] = {};
  std::memcpy(rec, "9801234", 7);
  EXPECT_EQ(Send(kService, 8, rec), 1);
  EXPECT_EQ(calls, (Calls{"group 0 ", "a:1134:8", "b:1134:8", "account 9801234 1"}));
  calls.clear();
  const int flag = 1;
  std::memcpy(rec + 32, &flag, 4);
  EXPECT_EQ(Send(kService, 8, rec), 1);
  EXPECT_EQ(calls, (Calls{"account 9801234 0", "group 1 u1", "settings u1folder", "a:1134:8", "b:1134:8",
                          "report receiver"}));
  calls.clear();
  Send(kService, 8);  // without a record only passed on
  EXPECT_EQ(calls, (Calls{"a:1134:8", "b:1134:8"}));
}

TEST_F(HubTest, TypedServiceRecordsReloadWhatTheyName) {
  StockMgrHooks h;
  h.reloadSysParam = Note("sysparam");
  h.reloadPageNo = Note("pageno");
  h.reloadDefXml = Note("def");
  h.reloadExchangeAuth = Note("exchauth");
  h.rebuildRecentItems = Note("recent");
  h.reloadConfigMaps = Note("config");
  h.reloadAppInitState = Note("initstate");
  h.appId = [] { return CString("PELOTEST"); };
  CStockMgr::SetHooks(h);
  Listener("w");
  struct Case {
    int type;
    const char* value;
    Calls expect;
  };
  const Case cases[] = {
      {12, "", {"sysparam"}},
      {13, "", {"pageno"}},
      {14, "", {"def"}},
      {18, "2", {"exchauth", "recent"}},
      {18, "1", {}},
      {19, "PELOTEST,menus", {"config"}},
      {19, "OTHER,menus", {}},
      {19, "", {}},
      {20, "", {"initstate"}},
      {99, "2", {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    KORR_NOTIFY rec{};
    rec.nCode = c.type;
    std::strcpy(rec.szText, c.value);
    EXPECT_EQ(Send(kService, 3, &rec), 1);
    Calls expect = c.expect;
    expect.push_back("w:1134:3");  // then passed on
    EXPECT_EQ(calls, expect) << c.type << " " << c.value;
  }
}

TEST_F(HubTest, TheEndOfALoginHandsTheUserFolderOnBeforeThePass) {
  StockMgrHooks h;
  h.loginEnded = [this](LPCSTR folder) { calls.push_back(std::string("ended ") + folder); };
  CStockMgr::SetHooks(h);
  stock.SetUserFolderName("u1");
  Listener("w");
  const int ended = 999, other = 5;
  Send(kService, 0, &ended);
  Send(kService, 0, &other);
  EXPECT_EQ(calls, (Calls{"ended u1", "w:1134:0", "w:1134:0"}));
}

TEST_F(HubTest, ServerTimeGoesToTheTradingLibraryOnlyWithAClock) {
  int date = 0, time = 0;
  Listener("w");
  const BOOL before = QuillGetServerTimeSet(&date, &time);
  Send(kData, 38);  // no frame manager, no clock: nothing told
  int date2 = 0, time2 = 0;
  EXPECT_EQ(QuillGetServerTimeSet(&date2, &time2), before);
  EXPECT_EQ(date2, date);
  StockMgrHooks h;
  h.serverTime = [](SYSTEMTIME& st) {
    st = SYSTEMTIME{};
    st.wYear = 2026, st.wMonth = 12, st.wDay = 9, st.wHour = 8, st.wMinute = 5, st.wSecond = 7;
    return TRUE;
  };
  CStockMgr::SetHooks(h);
  Send(kData, 38);
  ASSERT_TRUE(QuillGetServerTimeSet(&date, &time));
  EXPECT_EQ(date, 20261209);
  EXPECT_EQ(time, 80507);
  EXPECT_EQ(calls, (Calls{"w:1124:38", "w:1124:38"}));
}

// Items of a message-service record that no routing query waits for go on to the windows.
TEST_F(HubTest, MessageItemsTheRoutingLibraryRefusesArePassedOn) {
  Listener("w");
  CString items[3] = {"", "1200000000000000009", "34abc"};
  BYTE rec[128] = {};
  const CString* p = items;
  std::memcpy(rec + 76, &p, sizeof p);
  const int first = 0, count = 3;
  std::memcpy(rec + 112, &first, 4);
  std::memcpy(rec + 116, &count, 4);
  EXPECT_EQ(Send(kMsg, 2, rec), 1);
  EXPECT_EQ(calls, (Calls{"w:1144:2"}));
}

// The quote cache reads quote records only: another service's record of a
// quote kind is not read as one (a short text would be read past its end).
TEST_F(HubTest, OtherServicesRecordsNeverReachTheQuoteCache) {
  Listener("w");
  std::unique_ptr<char[]> sensor(new char[8]);
  std::strcpy(sensor.get(), "sensor");
  const std::pair<UINT, WPARAM> sent[] = {{kService, 1}, {kService, 4}, {kMsg, 1},      {kMsg, 3},
                                          {kMsg, 4},     {kOrlo, 3},    {kTradeMsg, 4}};
  for (const auto& [m, kind] : sent) Send(m, kind, sensor.get());
  EXPECT_EQ(calls.size(), std::size(sent));
}

TEST_F(HubTest, TradeInfoChangesAndSlowPassesAreLogged) {
  zephtest::LogCapture log;
  Listener("w");
  const int16_t exch = 12;
  Send(kOrlo, 31, &exch);  // whatever message carries kind 31
  EXPECT_EQ(log.Count("$VeltS_TradeInfoChange: ExchID = 12"), 1);
  EXPECT_EQ(log.Count("over elapse error"), 0);
  // A window that takes longer than the limit: the pass is logged once.
  zephtest::HandlerWindow slow([](UINT m, WPARAM, LPARAM) {
    if (m != kData) return false;
    ::usleep((CStockMgr::kSlowPassMs + 50) * 1000);
    return true;
  });
  stock.AddNotifyWnd(slow.hwnd());
  Send(kData, 77);
  EXPECT_EQ(log.Count("CStockMgr::SendNotifyWndMsg over elapse error ! elapse = ["), 1);
  EXPECT_EQ(log.Count("]millisecs message=[1124:77]"), 1);
}

}  // namespace
