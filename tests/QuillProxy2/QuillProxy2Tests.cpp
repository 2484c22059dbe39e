// The trading proxy over the simulated broker: services and objects, the
// login, orders through the request pattern with the tracker, 1174 records to
// the manager window, and queries that agree with the broker.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "InstallImage.h"
#include "LogCapture.h"
#include "QuillProxy2.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Broker.h"

namespace {

using simtest::Tw;
constexpr int kDay = 20260105;
constexpr UINT kAction = WM_APP + 7;  // runs the window's action inside a wait

constexpr const char* kAccounts = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" fullId="demo@sim" folder="demo" password="" exchanges="TW,TF"/>
  <User id="eve" name="E" fullId="eve@sim" folder="eve" password="" disabled="1" exchanges="TW"/>
</Accounts>
)";

std::string RandomPassword() {
  std::random_device rd;
  std::string r;
  for (int i = 0; i < 16; ++i) r += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
  return r;
}

// The manager window: keeps the 1174 records it takes (a kind that differs
// from wParam is dropped, as the program's trade manager drops it), the
// request notices, and runs an action when asked.
struct Manager {
  struct Got {
    int kind;
    QUILL_NOTIFY_RECORD rec;
  };
  std::vector<Got> got;
  int dropped = 0;
  std::vector<std::pair<WPARAM, LPARAM>> done;  // 1337
  std::function<void()> action;
  bool repostFirstWrong = false;
  HWND hwnd = nullptr;

  Manager() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "QuillTestManager";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "QuillTestManager", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Manager() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Manager*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (!self) return DefWindowProcA(h, msg, wp, lp);
    if (msg == WM_TRADE_NOTIFY) {
      if (self->repostFirstWrong) {
        self->repostFirstWrong = false;
        PostMessageA(h, WM_TRADE_NOTIFY, wp + 1, lp);
        return 0;
      }
      Got g{};
      const int kind = QuillGetNotify(lp, &g.rec, &g.kind);
      if (kind != static_cast<int>(wp) || g.kind != kind) {
        ++self->dropped;
        return 0;
      }
      self->got.push_back(g);
      return 0;
    }
    if (msg == WM_TS_REQUEST_DONE) {
      self->done.emplace_back(wp, lp);
      return 0;
    }
    if (msg == kAction && self->action) {
      self->action();
      return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
};

template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::strncpy(dst, s.c_str(), N - 1);
  dst[N - 1] = 0;
}

// Runs a request through the tracker and hands back its result (counted).
ITSResult* RunRequest(ITSRequest* rq, CRequestTracker& tracker, int* code = nullptr) {
  int c = -99;
  EXPECT_EQ(rq->Call(0, 0, tracker.GetEvent()), 0);
  EXPECT_EQ(tracker.Wait(rq, 30, &c), 1);
  EXPECT_EQ(c, REQUEST_TRACK_ANSWERED);
  if (code) *code = c;
  ITSResult* r = nullptr;
  EXPECT_EQ(rq->GetResult(&r), 1);
  rq->Release();
  return r;
}

class QuillProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_accounts = m_dir.file("Accounts.xml");
    std::ofstream(m_accounts) << kAccounts;
    m_password = RandomPassword();
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo", m_password, error)) << error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "eve", m_password, error)) << error;
    m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    m_market->GetClock().SetStepped(Tw(kDay, 100000));
    VeltAttachMarket(m_market);
    QuillSimSetFiles(m_accounts.c_str(), zephtest::InstallPath("Sim/Broker.xml").c_str());
    ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
    ASSERT_TRUE(QuillPInit(m_mgr.hwnd, "QuillKey", 1));
    ASSERT_TRUE(m_tracker.Init(m_mgr.hwnd, 1));
    ASSERT_TRUE(QuillPGetTSObject("SIMS", &m_obj, nullptr));
  }
  void TearDown() override {
    if (m_obj) m_obj->Release();
    m_tracker.Fini();
    QuillFini();
    QuillSimSetFiles(nullptr, nullptr);
    VeltAttachMarket(nullptr);
  }

  ITSResultLogin* Login(int kind, const std::string& id, const std::string& password) {
    QUILLP_LOGIN_INFO li{};
    li.nLoginKind = kind;
    Put(li.loginId, id);
    Put(li.password, password);
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_Login(m_obj, &rq, &li));
    ITSResult* r = RunRequest(rq, m_tracker);
    ITSResultLogin* login = nullptr;
    EXPECT_TRUE(QuillPResult_Login(r, &login));
    EXPECT_EQ(r->GetResultCode(), login->GetLoginCode());
    r->Release();
    return login;
  }
  void LogIn() {
    ITSResultLogin* l = Login(9, "demo", m_password);
    ASSERT_EQ(l->GetLoginCode(), QUILL_LOGIN_OK) << l->GetDescription();
    l->Release();
  }
  // An order (or change, cancel) answer's one record; code is the result code.
  QUILLP_QUERYORDER_RECORD Order(ITSRequest* rq, int& code) {
    ITSResult* r = RunRequest(rq, m_tracker);
    code = r->GetResultCode();
    ITSResultOrder* o = nullptr;
    EXPECT_TRUE(QuillPResult_Order(r, &o));
    QUILLP_QUERYORDER_RECORD rec{};
    EXPECT_EQ(o->GetCount(), 1);
    EXPECT_EQ(o->GetRecord(0, &rec), 1);
    o->Release();
    r->Release();
    return rec;
  }
  QUILLP_QUERYORDER_RECORD Buy(const char* symbol, double price, int qty, int& code) {
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, "0012345");
    Put(oi.symbol, symbol);
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = price;
    oi.nQuantity = qty;
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
    return Order(rq, code);
  }
  // The price of a book level as a double.
  double Level(const char* symbol, bool ask, int level) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    const sim::Quote q = m_market->QuoteAt(s->index, Tw(kDay, 100000));
    return (ask ? q.ask[level].price : q.bid[level].price) / std::pow(10.0, s->decimals);
  }

  zephtest::TempDir m_dir;
  std::string m_accounts, m_password;
  std::shared_ptr<sim::Market> m_market;
  Manager m_mgr;
  CRequestTracker m_tracker;
  ITSObject* m_obj = nullptr;
};

TEST_F(QuillProxyTest, ServicesObjectAndConfiguration) {
  ASSERT_EQ(QuillPGetTSCount(), 2);
  QUILLP_TSINFO info{};
  ASSERT_TRUE(QuillPGetTSInfo(0, &info));
  EXPECT_STREQ(info.id, "SIMS");
  ASSERT_TRUE(QuillPGetTSInfo(1, &info));
  EXPECT_STREQ(info.id, "SIMF");
  EXPECT_FALSE(QuillPGetTSInfo(2, &info));

  ITSObject* again = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &again, nullptr));
  EXPECT_EQ(again, m_obj) << "one object per service";
  again->Release();
  ITSObject* none = nullptr;
  EXPECT_FALSE(QuillPGetTSObject("NOPE", &none, nullptr));
  EXPECT_EQ(none, nullptr);

  EXPECT_EQ(m_obj->GetConnState(), QUILL_CONN_ON);
  EXPECT_EQ(m_obj->GetAccountCount(), 0) << "no accounts before a login";
  ITSConfig* cfg = nullptr;
  ASSERT_EQ(m_obj->GetConfig(&cfg), 1);
  QUILLP_SERVICE_INFO si{};
  ASSERT_EQ(cfg->GetServiceInfo(&si), 1);
  const char* raw = reinterpret_cast<const char*>(&si);
  EXPECT_EQ(raw[0], 1);
  EXPECT_STRNE(raw + 64, "");
  ASSERT_EQ(cfg->GetBranchCount(), 2);
  QUILLP_BRANCH_INFO b{};
  ASSERT_EQ(cfg->GetBranch(1, &b), 1);
  const char* br = reinterpret_cast<const char*>(&b);
  EXPECT_STREQ(br, "9A96");
  EXPECT_STREQ(br + 32, "9A96");
  EXPECT_EQ(br[320], 'S');
  EXPECT_EQ(cfg->GetBranch(2, &b), 0);
  cfg->Release();
}

TEST_F(QuillProxyTest, LoginAnswersAndNeverLogsThePassword) {
  zephtest::LogCapture log;
  struct Case {
    const char* name;
    int kind;
    const char* id;
    bool right;
    int code;
  } cases[] = {
      {"unknown user", 9, "mallory", true, QUILL_LOGIN_BADUSER},
      {"wrong password", 9, "demo", false, QUILL_LOGIN_BADPWD},
      {"disabled user", 0, "eve", true, QUILL_LOGIN_DISABLED},
      {"kind not served", 3, "demo", true, QUILL_LOGIN_BADKIND},
      {"account of another kind", 2, "0012345", true, QUILL_LOGIN_BADUSER},
      {"by securities account", 1, "0012345", true, QUILL_LOGIN_OK},
      {"by user id", 9, "demo", true, QUILL_LOGIN_OK},
  };
  for (const Case& c : cases) {
    ITSResultLogin* l = Login(c.kind, c.id, c.right ? m_password : m_password + "x");
    EXPECT_EQ(l->GetLoginCode(), c.code) << c.name;
    if (c.code == QUILL_LOGIN_OK) {
      EXPECT_STREQ(l->GetTradeUserID(), "demo") << c.name;
      EXPECT_FALSE(l->IsTestAccount()) << c.name;
    } else {
      EXPECT_STRNE(l->GetDescription(), "") << c.name;
    }
    l->Release();
  }
  // The last login's accounts, read by offset as the callers read them.
  ASSERT_EQ(m_obj->GetAccountCount(), 2);
  QUILLP_ACCINFO a{};
  ASSERT_EQ(m_obj->GetAccount(0, &a), 1);
  const char* raw = reinterpret_cast<const char*>(&a);
  int kind = 0;
  std::memcpy(&kind, raw, sizeof kind);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(raw + 4, "0012345");
  EXPECT_STREQ(raw + 36, "9A95");
  EXPECT_STRNE(raw + 548, "");
  EXPECT_STREQ(raw + 836, "demo");
  EXPECT_EQ(m_obj->GetAccount(2, &a), 0);

  ZephLogFini();  // flushes
  const std::string text = log.Text();
  EXPECT_NE(text.find("demo logged in"), std::string::npos);
  EXPECT_EQ(text.find(m_password), std::string::npos) << "a password reached the log";
}

TEST_F(QuillProxyTest, OrdersFillTellTheManagerAndQueriesAgreeWithTheBroker) {
  LogIn();
  int code = -1;
  // Through the request's notify record too: 1337 with the parameter.
  QUILLP_ORDER_INFO oi{};
  Put(oi.account, "0012345");
  Put(oi.symbol, "2330.TW");
  oi.cSide = 'B';
  oi.dPrice = Level("2330.TW", true, 0);
  oi.nQuantity = 1000;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int id1 = 0, id2 = 0;
  rq->GetIDs(&id1, &id2);
  const QUILLP_NOTIFY_INFO n{m_mgr.hwnd, WM_TS_REQUEST_DONE, 77};
  rq->SetNotify(&n);
  const QUILLP_QUERYORDER_RECORD filled = Order(rq, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(filled.nState, static_cast<int>(sim::OrderState::Filled));
  EXPECT_EQ(filled.nMatched, 1000);
  EXPECT_EQ(filled.nFlags & 1, 0) << "a filled order cannot be cancelled";

  // A resting order, changed, then cancelled.
  const QUILLP_QUERYORDER_RECORD rest = Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(rest.nFlags & 1, 1);
  QUILLP_CHANGE_INFO ch{};
  Put(ch.number, rest.number);
  ch.dPrice = Level("2330.TW", false, 3);
  ASSERT_TRUE(QuillPRequest_ChangeOrder(m_obj, &rq, &ch));
  const QUILLP_QUERYORDER_RECORD changed = Order(rq, code);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(changed.dPrice, ch.dPrice);
  QUILLP_CANCEL_INFO cc{};
  Put(cc.number, rest.number);
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &cc));
  EXPECT_EQ(Order(rq, code).nState, static_cast<int>(sim::OrderState::Cancelled));
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &cc));
  Order(rq, code);
  EXPECT_EQ(code, static_cast<int>(sim::Refusal::OrderFinal)) << "a second cancel is refused";

  Manager::Pump();
  ASSERT_EQ(m_mgr.done.size(), 1u);
  EXPECT_EQ(m_mgr.done[0].first, static_cast<WPARAM>(id1));
  EXPECT_EQ(m_mgr.done[0].second, 77);
  EXPECT_EQ(m_mgr.dropped, 0);
  EXPECT_EQ(QuillSimPendingNotifies(), 0);
  // The login, then the first order's events: the fill tells the match list.
  ASSERT_FALSE(m_mgr.got.empty());
  EXPECT_EQ(m_mgr.got[0].kind, QUILL_NOTIFY_LOGIN);
  EXPECT_EQ(m_mgr.got[0].rec.login.nStatus, 100);
  bool sawFill = false, sawMoney = false, sawHolding = false;
  for (const Manager::Got& g : m_mgr.got) {
    if (g.kind == QUILL_NOTIFY_ORDER && std::strcmp(g.rec.order.number, filled.number) == 0 &&
        g.rec.order.nWithMatches == 1) {
      sawFill = true;
      EXPECT_STREQ(g.rec.serviceId, "SIMS");
      EXPECT_STREQ(g.rec.account, "0012345");
      EXPECT_EQ(g.rec.nAccountKind, 1);
    }
    if (g.kind == QUILL_NOTIFY_LISTS) {
      sawMoney = sawMoney || g.rec.lists.nLists == QUILL_LIST_MONEY;
      sawHolding = sawHolding || g.rec.lists.nLists == QUILL_LIST_HOLDINGS;
    }
  }
  EXPECT_TRUE(sawFill);
  EXPECT_TRUE(sawMoney);
  EXPECT_TRUE(sawHolding);

  // The queries tell what the broker holds.
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  ASSERT_TRUE(broker);
  QUILLP_QUERY_INFO q{};
  Put(q.account, "0012345");
  ASSERT_TRUE(QuillPRequest_QueryAll(m_obj, &rq, &q));
  ITSResult* r = RunRequest(rq, m_tracker);
  ITSResultQueryOrder* orders = nullptr;
  ASSERT_TRUE(QuillPResult_QueryAll(r, &orders));
  const std::vector<sim::BrokerOrder> bo = broker->Orders("0012345");
  ASSERT_EQ(orders->GetCount(), static_cast<int>(bo.size()));
  for (int i = 0; i < orders->GetCount(); ++i) {
    QUILLP_QUERYORDER_RECORD rec{};
    ASSERT_EQ(orders->GetRecord(i, &rec), 1);
    EXPECT_EQ(rec.number, bo[static_cast<size_t>(i)].number);
    EXPECT_EQ(rec.nState, static_cast<int>(bo[static_cast<size_t>(i)].state));
    EXPECT_EQ(rec.nMatched, bo[static_cast<size_t>(i)].filled);
  }
  orders->Release();
  ITSResultQueryMatch* wrong = nullptr;
  EXPECT_FALSE(QuillPResult_QueryMatch(r, &wrong)) << "a result answers its own kind only";
  r->Release();

  ASSERT_TRUE(QuillPRequest_QueryMatch(m_obj, &rq, &q));
  r = RunRequest(rq, m_tracker);
  ITSResultQueryMatch* matches = nullptr;
  ASSERT_TRUE(QuillPResult_QueryMatch(r, &matches));
  const std::vector<sim::BrokerFill> bf = broker->Fills("0012345");
  ASSERT_EQ(matches->GetCount(), static_cast<int>(bf.size()));
  int64_t matched = 0;
  for (int i = 0; i < matches->GetCount(); ++i) {
    QUILLP_QUERYMATCH_RECORD rec{};
    ASSERT_EQ(matches->GetRecord(i, &rec), 1);
    EXPECT_STREQ(rec.number, filled.number);
    matched += rec.nQuantity;
  }
  EXPECT_EQ(matched, 1000);
  matches->Release();
  r->Release();

  Put(q.product, "2330.TW");
  ASSERT_TRUE(QuillPRequest_QueryHolding(m_obj, &rq, &q));
  r = RunRequest(rq, m_tracker);
  ITSResultHolding* holdings = nullptr;
  ASSERT_TRUE(QuillPResult_QueryHolding(r, &holdings));
  ASSERT_EQ(holdings->GetCount(), 1);
  QUILLP_HOLDING_RECORD h{};
  ASSERT_EQ(holdings->GetRecord(0, &h), 1);
  EXPECT_EQ(h.nQuantity, 3000) << "2,000 from the broker's file and the 1,000 bought";
  holdings->Release();
  r->Release();
}

TEST_F(QuillProxyTest, RequestsOfOthersAndWithoutLoginAreRefused) {
  int code = 0;
  Buy("2330.TW", Level("2330.TW", true, 0), 1000, code);
  EXPECT_NE(code, 0) << "not logged in";
  LogIn();
  QUILLP_ORDER_INFO oi{};
  Put(oi.account, "7654321");  // the futures service's account
  Put(oi.symbol, "2330.TW");
  oi.cSide = 'B';
  oi.nQuantity = 1000;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  Order(rq, code);
  EXPECT_NE(code, 0) << "an account of another service";
  EXPECT_TRUE(QuillSimBroker()->Orders().empty()) << "nothing reached the broker";
}

TEST_F(QuillProxyTest, KindMismatchIsDroppedAndGoneWindowsLeaveNoRecords) {
  LogIn();
  Manager::Pump();
  m_mgr.got.clear();
  m_mgr.repostFirstWrong = true;
  int code = -1;
  Buy("2317.TW", Level("2317.TW", true, 0), 1000, code);
  ASSERT_EQ(code, 0);
  Manager::Pump();
  EXPECT_EQ(m_mgr.dropped, 1);
  EXPECT_FALSE(m_mgr.got.empty());
  EXPECT_EQ(QuillSimPendingNotifies(), 0) << "the dropped record was taken";

  // Posted, then the window goes: its records go with it.
  Buy("2317.TW", Level("2317.TW", true, 0), 1000, code);
  ASSERT_EQ(code, 0);
  EXPECT_GT(QuillSimPendingNotifies(), 0);
  DestroyWindow(m_mgr.hwnd);
  EXPECT_EQ(QuillSimPendingNotifies(), 0);
  // And nothing is kept for a window that is gone.
  Buy("2317.TW", Level("2317.TW", true, 0), 1000, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(QuillSimPendingNotifies(), 0);
}

// The tracker alone: each ending is brought by a message handled inside the
// wait, so the order of events is fixed.
TEST(RequestTracker, AnswerTimeOutAbortAndRefusedWaits) {
  Manager mgr;
  CRequestTracker t;
  int code = -99;
  const int token = 1;
  EXPECT_EQ(t.Wait(&token, 1, &code), 0) << "before Init";
  ASSERT_TRUE(t.Init(mgr.hwnd, 1));
  EXPECT_EQ(t.Wait(nullptr, 1, &code), 0) << "without a request";

  struct Case {
    const char* name;
    std::function<void(CRequestTracker&)> inside;
    int seconds;
    int code;
  } cases[] = {
      {"answered from a handler", [](CRequestTracker& x) { SetEvent(x.GetEvent()); }, 30, REQUEST_TRACK_ANSWERED},
      {"aborted from a handler", [](CRequestTracker& x) { x.Abort(1); }, 30, REQUEST_TRACK_ABORTED},
      {"a nested wait is refused, the outer one times out",
       [&](CRequestTracker& x) {
         int inner = -99;
         EXPECT_EQ(x.Wait(&token, 30, &inner), 0);
         EXPECT_EQ(inner, -99);
       },
       1, REQUEST_TRACK_TIMEDOUT},
  };
  for (const Case& c : cases) {
    int ran = 0;
    mgr.action = [&] {
      ++ran;
      c.inside(t);
    };
    ASSERT_TRUE(PostMessageA(mgr.hwnd, kAction, 0, 0));
    code = -99;
    EXPECT_EQ(t.Wait(&token, c.seconds, &code), 1) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(ran, 1) << c.name << ": the message was dispatched inside the wait";
    EXPECT_FALSE(t.IsWaiting());
  }
  // An answer signalled before the wait is not lost.
  SetEvent(t.GetEvent());
  EXPECT_EQ(t.Wait(&token, 30, &code), 1);
  EXPECT_EQ(code, REQUEST_TRACK_ANSWERED);
  t.Fini();
  EXPECT_EQ(t.Wait(&token, 1, &code), 0) << "after Fini";
}

}  // namespace
