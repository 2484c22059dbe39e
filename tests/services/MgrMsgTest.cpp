// The message manager: its connections and statuses over a service object
// of the test's own, the subscriptions it shares over the trading proxy's
// message side on the simulated broker, and the trade-message worker's
// listeners and stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <MgrMsg.h>
#include <QuillMsg.h>
#include <QuillProxy2.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"

namespace {

using tradetest::Put;

// What reaches a window registered for WM_MSG_NOTIFY: the kind, the
// subscription's (or connection's) key text and its state, or lParam itself for kind 7.
class MsgRecorder : public CWnd {
 public:
  struct Got {
    int kind;
    std::string key;
    int state;
  };
  ~MsgRecorder() override {
    if (m_hWnd) DestroyWindow();
  }
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "msgrec", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
  std::vector<Got> got;
  int Count(int kind) const {
    int n = 0;
    for (const Got& g : got) n += g.kind == kind;
    return n;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_MSG_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
    const int kind = static_cast<int>(wParam);
    if (kind == 7 || !lParam) {
      got.push_back({kind, "", static_cast<int>(lParam)});
    } else {
      const CMsgSymbol* s = reinterpret_cast<const CMsgSymbol*>(lParam);
      got.push_back({kind, (LPCSTR)s->strKeyText, s->nState});
    }
    return 0;
  }
};

// A trade service's object with the message-server entries a test gives.
class FakeTSObject : public ITSObject {
 public:
  explicit FakeTSObject(std::vector<QUILLP_ACCINFO> entries) : m_entries(std::move(entries)) {}
  long AddRef() override { return ++m_refs; }
  long Release() override { return --m_refs; }  // the test owns it
  const char* GetServiceID() override { return "FAKE"; }
  int GetConnState() override { return 2; }
  void SetConnState(int) override {}
  int GetAccountCount() override { return 0; }
  int GetAccount(int, QUILLP_ACCINFO*) override { return 0; }
  int GetConfig(ITSConfig**) override { return 0; }
  int AddAccount(const QUILLP_ACCINFO*) override { return 0; }
  int UpdateAccount(const char*, const QUILLP_ACCINFO*) override { return 0; }
  void ClearAccounts() override {}
  int GetCertInfo(int, QUILLP_CERT_INFO*) override { return 0; }
  int SetCertInfo(int, const QUILLP_CERT_INFO*) override { return 0; }
  int GetMsgServerCount() override { return static_cast<int>(m_entries.size()); }
  int GetMsgServer(int i, QUILLP_ACCINFO* out) override {
    if (i < 0 || i >= GetMsgServerCount()) return 0;
    *out = m_entries[static_cast<size_t>(i)];
    return 1;
  }
  int SetUserInfo(const char*, const char*) override { return 0; }
  const char* GetUserID() override { return ""; }
  long m_refs = 1;

 private:
  std::vector<QUILLP_ACCINFO> m_entries;
};

QUILLP_ACCINFO Entry(const char* connKey, const char* group, const char* account, const char* msgId,
                     const char* msgKey, const char* specialRef = "") {
  QUILLP_ACCINFO e{};
  e.nMsgServer = 0;
  Put(e.msgConnKey, connKey);
  Put(e.msgGroup, group);
  Put(e.msgAddress, "msg.nowhere");
  e.nMsgPort = 1;
  Put(e.id, account);
  Put(e.msgId, msgId);
  Put(e.msgKey, msgKey);
  Put(e.msgSpecialRef, specialRef);
  return e;
}

// ---- over a service object of the test's own (no broker)

class MgrMsgOwnObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_rec.Make());
    m_msg.AddNotifyWnd(WM_MSG_NOTIFY, m_rec.GetSafeHwnd());
  }
  void TearDown() override { CMgrMsg::SetServices(MgrMsgServices()); }
  void Use(FakeTSObject* obj) {
    MgrMsgServices s;
    s.getTSObject = [this, obj](int) -> ITSObject* {
      ++m_asked;
      obj->AddRef();
      return obj;
    };
    s.getNotify = [this](LPARAM h, QUILLM_NOTIFY_RECORD* rec, int* kind) -> BOOL {
      auto it = m_notices.find(h);
      if (it == m_notices.end()) return FALSE;
      *rec = it->second;
      *kind = 0;
      return TRUE;
    };
    s.specialRefSetting = [this](int, CString& id, int& width) -> BOOL {
      id = m_specialID.c_str();
      width = m_specialWidth;
      return !m_specialID.empty();
    };
    s.connMsg = [this] { return m_connMsg; };
    CMgrMsg::SetServices(std::move(s));
  }
  // A status notice of the proxy for the keys, handed to the manager.
  void Status(const char* keys, int status) {
    QUILLM_NOTIFY_RECORD rec{};
    Put(rec.text, keys);
    rec.nStatus = status;
    const LPARAM h = static_cast<LPARAM>(m_notices.size() + 1);
    m_notices[h] = rec;
    EXPECT_EQ(m_msg.OnNotify(0, h), 1);
  }

  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  MsgRecorder m_rec;
  CMgrMsg m_msg;
  std::map<LPARAM, QUILLM_NOTIFY_RECORD> m_notices;
  std::string m_specialID;
  int m_specialWidth = 0;
  int m_connMsg = 1;
  int m_asked = 0;
};

// The proxy's connection statuses: 100 and 101 connected, 200-202 not, a
// negative status clears both values, any other keeps the connected flag;
// each key of the notice is told as kind 0, then the notice as kind 7.
TEST_F(MgrMsgOwnObjectTest, StatusCodesSetTheConnectionAndAreToldPerKey) {
  FakeTSObject obj({Entry("K1", "G", "0012345", "S1", ""), Entry("K2", "G", "0012346", "S1", "")});
  Use(&obj);
  m_msg.ConnectTradeService(TRUE, 0);
  ASSERT_NE(m_msg.FindConn("K1"), nullptr);
  ASSERT_NE(m_msg.FindConn("K2"), nullptr);
  EXPECT_EQ(obj.m_refs, 1) << "every reference the manager took is released";

  struct Case {
    int status;
    int connected;
    int stored;
  };
  const Case cases[] = {{100, 1, 100}, {201, 0, 201}, {101, 1, 101}, {150, 1, 150},
                        {200, 0, 200}, {101, 1, 101}, {202, 0, 202}, {-1, 0, 0}};
  for (const Case& c : cases) {
    m_rec.got.clear();
    Status("K1,K2", c.status);
    for (const char* key : {"K1", "K2"}) {
      EXPECT_EQ(m_msg.FindConn(key)->bConnected, c.connected) << c.status << " " << key;
      EXPECT_EQ(m_msg.FindConn(key)->nStatus, c.stored) << c.status << " " << key;
    }
    ASSERT_EQ(m_rec.got.size(), 3u) << c.status;
    EXPECT_EQ(m_rec.got[0].kind, 0);
    EXPECT_EQ(m_rec.got[0].key, "K1");
    EXPECT_EQ(m_rec.got[0].state, c.status);
    EXPECT_EQ(m_rec.got[1].key, "K2");
    EXPECT_EQ(m_rec.got[2].kind, 7);
    EXPECT_EQ(m_rec.got[2].state, c.status);
  }

  // Disconnecting drops every connection and tells kind 7 without a status.
  m_rec.got.clear();
  m_msg.ConnectTradeService(FALSE, 0);
  EXPECT_EQ(m_msg.FindConn("K1"), nullptr);
  EXPECT_EQ(m_msg.FindConn("K2"), nullptr);
  ASSERT_FALSE(m_rec.got.empty());
  EXPECT_EQ(m_rec.got.back().kind, 7);
  EXPECT_EQ(m_rec.got.back().state, 0);
}

// One connection per server group and key, however many entries name it;
// entries without a key make none.
TEST_F(MgrMsgOwnObjectTest, OneConnectionPerGroupAndKey) {
  FakeTSObject obj({Entry("K1", "G", "A1", "S1", ""), Entry("K1", "G", "A2", "S1", ""), Entry("", "G", "A3", "S1", ""),
                    Entry("K1", "H", "A4", "S1", "")});
  Use(&obj);
  m_msg.ConnectTradeService(TRUE, 0);
  EXPECT_EQ(m_log.Count("Msg Connect: [DataMode - CONN_PUSH]"), 2) << "G_K1 and H_K1";
  EXPECT_NE(m_msg.FindConn("K1"), nullptr);
  m_msg.ConnectTradeService(TRUE, 0);
  EXPECT_EQ(m_log.Count("Msg Connect: [DataMode - CONN_PUSH]"), 2) << "connected already";
}

// With ConnMsg 0 the trade services get no message connection: their
// objects are not even asked.
TEST_F(MgrMsgOwnObjectTest, ConnMsgZeroMakesNoTradeServiceConnection) {
  FakeTSObject obj({Entry("K1", "G", "0012345", "S1", "")});
  Use(&obj);
  m_connMsg = 0;
  EXPECT_TRUE(m_msg.DoConnect(TRUE, 0));
  EXPECT_EQ(m_msg.FindConn("K1"), nullptr);
  EXPECT_EQ(m_asked, 0);
  EXPECT_EQ(m_log.Count("Msg Connect"), 0);
  EXPECT_FALSE(m_msg.DoConnect(TRUE, -2)) << "negative indexes other than -1 do nothing";
}

// The special references: one per distinct text, padded with "0" to the
// width ("12" -> "1200"), a longer text skipped; the special connection
// is keyed by the special MsgID.
TEST_F(MgrMsgOwnObjectTest, SpecialReferencesArePaddedToTheWidth) {
  struct Pad {
    const char* text;
    int width;
    bool ok;
    const char* key;
  };
  for (const Pad& p : {Pad{"12", 4, true, "1200"}, Pad{"1234", 4, true, "1234"}, Pad{"12345", 4, false, ""},
                       Pad{"", 2, true, "00"}}) {
    CString key;
    EXPECT_EQ(CMgrMsg::PadSpecialKey(p.text, p.width, key) != FALSE, p.ok) << p.text;
    if (p.ok) {
      EXPECT_STREQ(key, p.key) << p.text;
    }
  }

  FakeTSObject obj({Entry("K1", "G", "A1", "S1", "", "12"), Entry("K1", "G", "A2", "S1", "", "12"),
                    Entry("K1", "G", "A3", "S1", "", "12345")});
  Use(&obj);
  m_specialID = "SPEC";
  m_specialWidth = 4;
  m_msg.ConnectTradeService(TRUE, 0);
  EXPECT_NE(m_msg.FindConn("SPEC"), nullptr) << "the extra pass connects the special MsgID";
  // The proxy serves no such subscription here: the one attempt for "1200" is logged and dropped.
  EXPECT_EQ(m_log.Count("MsgID=SPEC MsgKey=1200"), 1);
  EXPECT_EQ(m_log.Count("MsgKey=12345"), 0);
  EXPECT_EQ(m_log.Count("MsgKey=12340"), 0);
  EXPECT_EQ(m_msg.GetSubscriptionCount(), 0) << "a subscription that cannot be opened is not kept";
}

// WM_MSG_NOTIFY reaches every registered window once, a destroyed one is
// skipped; WM_TRADE_MSG_NOTIFY goes to the one target, else the owner.
TEST_F(MgrMsgOwnObjectTest, BroadcastsReachTheLivingWindowsAndTheTradeMessageTarget) {
  MsgRecorder gone;
  ASSERT_TRUE(gone.Make());
  EXPECT_TRUE(m_msg.AddNotifyWnd(WM_MSG_NOTIFY, gone.GetSafeHwnd()));
  EXPECT_FALSE(m_msg.AddNotifyWnd(WM_MSG_NOTIFY, m_rec.GetSafeHwnd())) << "once";
  gone.DestroyWindow();
  m_msg.NotifyConnStatus("K9", 101);
  ASSERT_EQ(m_rec.got.size(), 1u);
  EXPECT_EQ(m_rec.got[0].key, "K9");
  EXPECT_EQ(m_rec.got[0].state, 101);

  struct Target : CWnd {
    std::vector<LPARAM> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_TRADE_MSG_NOTIFY) {
        got.push_back(lParam);
        return 42;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
    ~Target() override {
      if (m_hWnd) DestroyWindow();
    }
  } owner, target;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "target", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
  ASSERT_TRUE(m_msg.InitPos(&owner));
  EXPECT_EQ(::SendMessageA(m_msg.GetSafeHwnd(), WM_TRADE_MSG_NOTIFY, 0, 5), 42);
  m_msg.AddNotifyWnd(WM_TRADE_MSG_NOTIFY, target.GetSafeHwnd());
  ::SendMessageA(m_msg.GetSafeHwnd(), WM_TRADE_MSG_NOTIFY, 0, 6);
  m_msg.RemoveNotifyWnd(WM_TRADE_MSG_NOTIFY, target.GetSafeHwnd());
  ::SendMessageA(m_msg.GetSafeHwnd(), WM_TRADE_MSG_NOTIFY, 0, 7);
  EXPECT_EQ(owner.got, (std::vector<LPARAM>{5, 7}));
  EXPECT_EQ(target.got, (std::vector<LPARAM>{6}));
  m_msg.TermPre();
  m_msg.TermPos();
  QuillMFini();  // the proxy's message side forgets the manager
  EXPECT_EQ(m_msg.OnNotify(0, 1), 0) << "nothing once terminated";
}

TEST(MgrMsgDynamicData, MsgIDAndKeyAreFieldsThreeAndFourBeforeTheBody) {
  struct Case {
    const char* text;
    const char* id;
    const char* key;
  };
  const Case cases[] = {
      {"1\x06" "2\x07" "3\x06ORDR\x07" "4\x06" "0012345\x05" "3\x06XX\x07" "4\x06YY", "ORDR", "0012345"},
      {"4\x06K\x07" "3\x06I\x05", "I", "K"},
      {"4\x06K\x07" "3\x06I", "", ""},  // no body separator: not a notice
      {"\x05" "3\x06ORDR\x07" "4\x06K", "", ""},
      {"3\x06\x07" "4\x06K\x05", "", "K"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    CString id, key;
    CMgrMsg::ParseDynamicData(c.text, id, key);
    EXPECT_STREQ(id, c.id);
    EXPECT_STREQ(key, c.key);
  }
}

// ---- on the simulated broker

class MgrMsgBrokerTest : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    LogIn();
    ASSERT_TRUE(m_rec.Make());
    MgrMsgServices s;
    s.getTSObject = [](int) -> ITSObject* {
      ITSObject* obj = nullptr;
      return QuillPGetTSObject("SIMS", &obj, nullptr) ? obj : nullptr;
    };
    s.readDynamicData = [this](LPARAM h) -> CString {
      std::lock_guard<std::mutex> g(m_lock);
      auto it = m_reports.find(h);
      return it == m_reports.end() ? CString() : CString(it->second.c_str());
    };
    CMgrMsg::SetServices(std::move(s));
    ASSERT_TRUE(m_msg.InitPos(static_cast<CWnd*>(nullptr)));
    m_msg.AddNotifyWnd(WM_MSG_NOTIFY, m_rec.GetSafeHwnd());
  }
  void TearDown() override {
    m_msg.StopWorker();
    m_msg.TermPre();
    m_msg.TermPos();
    CMgrMsg::SetServices(MgrMsgServices());
    TradeFixture::TearDown();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = ::GetTickCount64() + 20000;
    while (!done() && ::GetTickCount64() < end) {
      zephtest::PumpMessages();
      ::Sleep(2);
    }
    return done();
  }
  // A filled buy of the demo account: one execution line on its message server.
  void Fill() {
    ITSObject* obj = nullptr;
    ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, "0012345");
    Put(oi.symbol, "2330.TW");
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = Level("2330.TW", true, 1);
    oi.nQuantity = 1000;
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
    int code = -1;
    ASSERT_EQ(rq->Call(0, 0, m_tracker.GetEvent()), 0);
    ASSERT_EQ(m_tracker.Wait(rq, 30, &code), 1);
    rq->Release();
    obj->Release();
  }
  // An order report of the account's subscription (or another key) for the worker.
  LPARAM Report(const char* msgKey, const char* body) {
    std::lock_guard<std::mutex> g(m_lock);
    const LPARAM h = static_cast<LPARAM>(m_reports.size() + 1);
    m_reports[h] = std::string("1\x06" "2\x07" "3\x06SIMS\x07" "4\x06") + msgKey + "\x05" + body;
    return h;
  }

  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  MsgRecorder m_rec;
  CMgrMsg m_msg;
  std::mutex m_lock;
  std::map<LPARAM, std::string> m_reports;
};

// Two references of one MsgID and MsgKey share one subscription: the second
// (a window's) marks every row changed and tells kind 3; the last removal
// closes it at the proxy too, and a removal more keeps the count at 0.
TEST_F(MgrMsgBrokerTest, ReferencesShareOneSubscription) {
  m_msg.ConnectTradeService(TRUE, 0);
  CMsgConnInfo* conn = m_msg.FindConn("SIMSMSG");
  ASSERT_NE(conn, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return conn->bConnected == 1; })) << conn->nStatus;
  EXPECT_EQ(conn->nStatus, 100);
  CMsgSymbol* sub = m_msg.FindSubscription("SIMS", "0012345");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->nRefCount, 1);
  EXPECT_STREQ(sub->strName, "示範證券帳戶");

  Fill();
  ASSERT_TRUE(PumpUntil([&] { return !sub->rows.empty(); })) << "the fill's execution line";
  EXPECT_EQ(sub->rows[0].Left(11), "10010012345");

  m_rec.got.clear();
  EXPECT_EQ(m_msg.AddRef("SIMS", "0012345", 3), 2);
  EXPECT_EQ(m_msg.FindSubscription("SIMS", "0012345"), sub) << "shared";
  ASSERT_EQ(m_rec.Count(3), 1);
  EXPECT_EQ(m_rec.got[0].key, "0012345");
  EXPECT_EQ(sub->changedRows.size(), sub->rows.size()) << "every row is changed for the new reference";

  EXPECT_EQ(m_msg.RemoveRef("SIMS", "0012345"), 1);
  void* open = QuillGetMsgSymbol("SIMS", "0012345");
  ASSERT_NE(open, nullptr) << "still open at the proxy";
  QuillReleaseMsgSymbol(open);
  EXPECT_EQ(m_msg.RemoveRef("SIMS", "0012345"), 0);
  EXPECT_EQ(m_msg.FindSubscription("SIMS", "0012345"), nullptr);
  EXPECT_EQ(QuillGetMsgSymbol("SIMS", "0012345"), nullptr) << "closed at the proxy";
  EXPECT_EQ(m_msg.RemoveRef("SIMS", "0012345"), 0);
  EXPECT_EQ(m_log.Count("Msg RemoveRef MsgID=SIMS MsgKey=0012345 RefCount=0"), 1);

  // A subscription the proxy does not serve is dropped at once.
  EXPECT_EQ(m_msg.AddRef("SIMS", "7654321", 3), 0);
  EXPECT_EQ(m_msg.FindSubscription("SIMS", "7654321"), nullptr);
}

struct Listener : ITradeMsgListener {
  std::mutex lock;
  std::condition_variable cv;
  std::vector<std::string> data;
  bool entered = false, finished = false, gate = true, throws = false;
  std::thread::id thread;
  void OnTradeMsg(int kind, CMsgSymbol* p) override {
    std::unique_lock<std::mutex> g(lock);
    entered = true;
    thread = std::this_thread::get_id();
    data.push_back(std::to_string(kind) + " " + (LPCSTR)p->strMsgKey + " " + (LPCSTR)p->GetInstData().Right(4));
    cv.notify_all();
    cv.wait(g, [&] { return gate; });
    finished = true;
    cv.notify_all();
    if (throws) throw std::runtime_error("listener fault");
  }
  template <class Pred>
  bool WaitFor(Pred p) {
    std::unique_lock<std::mutex> g(lock);
    return cv.wait_for(g, std::chrono::seconds(20), p);
  }
};

// Order reports reach every listener on the worker, after the subscription
// keeps the report; one of another key reaches none, and a listener that
// throws does not keep the others from hearing it.
TEST_F(MgrMsgBrokerTest, WorkerHandsReportsToEveryListener) {
  m_msg.ConnectTradeService(TRUE, 0);
  ASSERT_NE(m_msg.FindSubscription("SIMS", "0012345"), nullptr);
  Listener faulty, good;
  faulty.throws = true;
  m_msg.AddTradeMsgListener(&faulty);
  m_msg.AddTradeMsgListener(&good);
  ASSERT_TRUE(m_msg.StartWorker());

  m_msg.TradeMsgNotify(5, Report("0012345", "kind"));  // only kind 9 is taken
  m_msg.TradeMsgNotify(9, Report("9999999", "none"));
  m_msg.TradeMsgNotify(9, Report("0012345", "AAAA"));
  m_msg.TradeMsgNotify(9, Report("0012345", "BBBB"));
  ASSERT_TRUE(good.WaitFor([&] { return good.data.size() >= 2 && good.finished; }));
  m_msg.StopWorker();
  EXPECT_EQ(good.data, (std::vector<std::string>{"9 0012345 AAAA", "9 0012345 BBBB"}));
  EXPECT_EQ(faulty.data, good.data) << "the fault of the first did not stop it hearing the next";
  EXPECT_NE(good.thread, std::this_thread::get_id());
  EXPECT_EQ(m_msg.FindSubscription("SIMS", "0012345")->GetInstData().Right(4), "BBBB");
  EXPECT_EQ(m_log.Count("CMgrMsg::TradeMsgNotify Recv!!"), 3);
  EXPECT_EQ(m_log.Count("a trade-message listener failed (listener fault)"), 2);
}

// The worker runs while reports wait and ends by itself when they are taken,
// so it never waits idle: a report after that starts another run, and a stop
// of an idle worker has nothing to wait for.
TEST_F(MgrMsgBrokerTest, TheWorkerRunsOnlyWhileReportsWait) {
  m_msg.ConnectTradeService(TRUE, 0);
  Listener got;
  m_msg.AddTradeMsgListener(&got);
  ASSERT_TRUE(m_msg.StartWorker());
  EXPECT_FALSE(m_msg.IsWorkerRunning()) << "nothing waits";
  for (const char* body : {"AAAA", "BBBB"}) {
    m_msg.TradeMsgNotify(9, Report("0012345", body));
    ASSERT_TRUE(got.WaitFor([&] { return !got.data.empty() && got.data.back().substr(10) == body; }));
    ASSERT_TRUE(PumpUntil([&] { return !m_msg.IsWorkerRunning(); })) << "the run ends with the queue";
  }
  m_msg.StopWorker(50);
  EXPECT_EQ(m_log.Count("has not stopped after"), 0);
  m_msg.TradeMsgNotify(9, Report("0012345", "CCCC"));  // stopped: it waits for the next start
  EXPECT_FALSE(m_msg.IsWorkerRunning());
  ASSERT_TRUE(m_msg.StartWorker());
  ASSERT_TRUE(got.WaitFor([&] { return got.data.size() == 3; }));
  EXPECT_EQ(got.data.back(), "9 0012345 CCCC");
}

// Stopping: the flag is set, the worker finishes the report a listener is
// busy with (it is never killed), takes no further one, and StopWorker
// waits for it past its log limit.
TEST_F(MgrMsgBrokerTest, StopWaitsForTheBusyListenerAndTakesNoMore) {
  m_msg.ConnectTradeService(TRUE, 0);
  Listener slow;
  slow.gate = false;
  m_msg.AddTradeMsgListener(&slow);
  ASSERT_TRUE(m_msg.StartWorker());
  m_msg.TradeMsgNotify(9, Report("0012345", "1111"));
  m_msg.TradeMsgNotify(9, Report("0012345", "2222"));
  ASSERT_TRUE(slow.WaitFor([&] { return slow.entered; }));

  std::thread stopper([&] { m_msg.StopWorker(50); });
  // The stop is asked for and its limit has passed while the listener is busy.
  const ULONGLONG end = ::GetTickCount64() + 20000;
  while ((!m_msg.IsStopRequested() || m_log.Count("has not stopped after 50 ms; still waiting") == 0) &&
         ::GetTickCount64() < end)
    ::Sleep(5);
  ASSERT_EQ(m_log.Count("has not stopped after 50 ms; still waiting"), 1);
  EXPECT_TRUE(m_msg.IsWorkerRunning());
  {
    std::lock_guard<std::mutex> g(slow.lock);
    EXPECT_FALSE(slow.finished);
    slow.gate = true;
  }
  slow.cv.notify_all();
  stopper.join();
  EXPECT_TRUE(slow.finished) << "the listener ran to its end";
  EXPECT_FALSE(m_msg.IsWorkerRunning());
  EXPECT_EQ(slow.data, (std::vector<std::string>{"9 0012345 1111"})) << "nothing is taken after the stop";

  // Started again, the worker takes what waits.
  ASSERT_TRUE(m_msg.StartWorker());
  ASSERT_TRUE(slow.WaitFor([&] { return slow.data.size() == 2; }));
  EXPECT_EQ(slow.data.back(), "9 0012345 2222");
}

}  // namespace
