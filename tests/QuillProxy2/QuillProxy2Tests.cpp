// The trading proxy over the simulated broker: services and objects, the
// login, orders through the request pattern with the tracker, 1174 records to
// the manager window, and queries that agree with the broker.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "DemoSigner.h"
#include "HeldAnswers.h"
#include "EncryptEngine.h"
#include "HandlerWindow.h"
#include "ICAPlugin.h"
#include "InstallImage.h"
#include "LogCapture.h"
#include "QuillCarrier.h"
#include "QuillMsg.h"
#include "QuillProxy2.h"
#include "QuillQueries.h"
#include "QuillServiceFacts.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "Tamrow.h"
#include "TamrowSim.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "sim/BrokerServers.h"
#include "simweb/FillPages.h"
#include "sim/TdfRecords.h"
#include "sim/BrokerCertMake.h"
#include "TradeSecrets.h"
#include "QuillCarrierTable.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>

namespace {

using simtest::Tw;
// The trading day the tests start on. The trade-date test has 20260106 as the day after it and
// 20260102 as the one before, so kDay + 1 is a trading day too.
constexpr int kDay = 20260105;
constexpr UINT kAction = WM_APP + 7;  // runs the window's action inside a wait

// The further user id has a password of its own.
std::string AccountsXml(const std::string& furtherHash) {
  // The raw string is closed and opened again around furtherHash, so the further id gets its own
  // password hash. The empty password attributes of demo and eve are filled in by SetUp through
  // SetPassword.
  return R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" fullId="demo@sim" folder="demo" password="" exchanges="TW,TF,HK">
    <TradeLogin kind="1" id="A123456789A" password=")" +
         furtherHash + R"("/>
  </User>
  <User id="eve" name="E" fullId="eve@sim" folder="eve" password="" disabled="1" exchanges="TW"/>
</Accounts>
)";
}

// The install image's broker with logins the tests need besides its own.
constexpr const char* kMoreLogins = R"(
  <Login user="demo" kind="1" id="OLD0000001" minVersion="300" updateUrl="http://update.sim/peloWend"/>
  <Login user="demo" kind="1" id="LOCK000001" maxTries="2"/>
  <Login user="eve" kind="1" id="EVE0000001"/>
</Broker>)";

std::string ReadAll(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error; the checks on the text then
  // fail in the test that asked for it.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Made anew for each SetUp, so no test can lean on a fixed password. The alphabet has 32
// characters, leaving out l, o, 0 and 1, and 32 divides the generator's range evenly.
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
  // A record taken from a 1174 message with the kind it was told under; the kind says which part
  // of the record is filled.
  struct Got {
    int kind;
    QUILL_NOTIFY_RECORD rec;
  };
  std::vector<Got> got;
  struct MsgGot {
    int kind;
    QUILLM_NOTIFY_RECORD rec;
  };
  std::vector<MsgGot> msgs;  // 1144
  // Counts 1174 records whose own kind did not match wParam. They have been taken from the proxy
  // by then, they are merely not kept.
  int dropped = 0;
  // wParam is the request's id and lParam the parameter the caller put into its
  // QUILLP_NOTIFY_INFO.
  std::vector<std::pair<WPARAM, LPARAM>> done;  // 1337
  std::function<void()> action;
  // Works once: the next 1174 is posted again with a wParam one too high and the flag is cleared,
  // so the second delivery is the mismatch.
  bool repostFirstWrong = false;
  HWND hwnd = nullptr;

  // A message-only window, never shown. A second Manager finds the class registered already and
  // creates its window from that registration, so the result of RegisterClassA is not looked at.
  Manager() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "QuillTestManager";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "QuillTestManager", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // Set after the window exists, so messages sent during creation find no Manager and go to
    // DefWindowProcA.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Manager() {
    // Some tests destroy the window themselves to see what happens to its records, hence the
    // question first.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  // Runs on the thread that pumps, the test's main thread, so the vectors need no lock. They fill
  // up only while a test pumps messages, whether through Pump or inside a tracker's wait.
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Manager*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (!self) return DefWindowProcA(h, msg, wp, lp);
    if (msg == WM_TRADE_NOTIFY) {
      if (self->repostFirstWrong) {
        self->repostFirstWrong = false;
        // Returns before QuillGetNotify, so the record behind lp has not been taken and the
        // reposted message can still fetch it.
        PostMessageA(h, WM_TRADE_NOTIFY, wp + 1, lp);
        return 0;
      }
      Got g{};
      // Taking the record and checking it are separate: QuillGetNotify has already removed it from
      // the pending ones when the comparison with wParam drops it.
      const int kind = QuillGetNotify(lp, &g.rec, &g.kind);
      if (kind != static_cast<int>(wp) || g.kind != kind) {
        ++self->dropped;
        return 0;
      }
      self->got.push_back(g);
      return 0;
    }
    if (msg == WM_MSG_NOTIFY) {
      MsgGot g{};
      // The same rule for 1144, but a mismatch is not counted here; such a notice is simply
      // missing from msgs.
      if (QuillMGetNotify(lp, &g.rec, &g.kind) && g.kind == static_cast<int>(wp)) self->msgs.push_back(g);
      return 0;
    }
    if (msg == WM_TS_REQUEST_DONE) {
      self->done.emplace_back(wp, lp);
      return 0;
    }
    if (msg == kAction && self->action) {
      // Runs inside whatever loop dispatched the message, which lets a test act in the middle of a
      // tracker's wait.
      self->action();
      return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  // Empties this thread's queue without blocking. A message that arrives from another thread
  // afterwards needs another call, or PumpUntil.
  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
};

template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  // strncpy writes no terminator when the text fills the space, so the last byte is set by hand. A
  // text that is too long is cut, not refused: a char[4] keeps three characters.
  std::strncpy(dst, s.c_str(), N - 1);
  dst[N - 1] = 0;
}

// Runs a request through the tracker and hands back its result (counted).
ITSResult* RunRequest(ITSRequest* rq, CRequestTracker& tracker, int* code = nullptr) {
  // A value that is not one of the track codes used here, so a wait that leaves it untouched shows
  // up in the check below.
  int c = -99;
  // The request signals the tracker's event when it is answered, and Wait runs for up to 30
  // seconds until then. Messages are dispatched inside the wait, so notices may reach the Manager
  // before this returns.
  EXPECT_EQ(rq->Call(0, 0, tracker.GetEvent()), 0);
  EXPECT_EQ(tracker.Wait(rq, 30, &c), 1);
  EXPECT_EQ(c, REQUEST_TRACK_ANSWERED);
  if (code) *code = c;
  ITSResult* r = nullptr;
  EXPECT_EQ(rq->GetResult(&r), 1);
  // Gives up the caller's request as well: after RunRequest rq must not be used again. The result
  // has a count of its own and is the caller's to release.
  rq->Release();
  return r;
}

// Starts the proxy on a simulated broker with files of its own in a temporary folder and a market
// whose clock moves when told to. Derived fixtures choose the carrier, the log or the settings
// before they call this SetUp; several tests call TearDown and SetUp themselves to get a fresh
// broker in the middle.
class QuillProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_accounts = m_dir.file("Accounts.xml");
    m_password = RandomPassword();
    m_furtherPassword = RandomPassword();
    // The further id is stored as a hash from the start, with a password other than the user's, so
    // the login tests can tell the two apart.
    std::ofstream(m_accounts) << AccountsXml(sim::Accounts::HashPassword(m_furtherPassword, 1000));
    std::string broker = ReadAll(zephtest::InstallPath("Sim/Broker.xml"));
    // kMoreLogins ends with a closing tag of its own, so it takes the place of the last one, whose
    // length is the 9.
    broker.replace(broker.rfind("</Broker>"), 9, kMoreLogins);
    // Done on the text, since the broker reads the setting from its file when it starts. The
    // attribute is added to the certificate entry of the demo user that the search finds.
    if (m_requireSign) {  // the demo user's orders must be signed
      const std::string cert = "kind=\"1\" file=\"demo1.pem\"";
      broker.replace(broker.find(cert), cert.size(), cert + " required=\"1\"");
    }
    if (!m_futuresCash.empty()) {  // the futures account's opening cash
      // Looks for the cash attribute after the account's id, so that another account's is not hit;
      // the 6 steps over cash=" to the first digit.
      const size_t at = broker.find("cash=\"", broker.find("id=\"7654321\"")) + 6;
      // Replaces up to the closing quote, so the new amount may be longer or shorter than the old
      // one.
      broker.replace(at, broker.find('"', at) - at, m_futuresCash);
    }
    m_broker = m_dir.file("Broker.xml");
    std::ofstream(m_broker, std::ios::binary) << broker;
    std::error_code ec;  // kept from an earlier SetUp of the same test
    // The broker file is a copy, but its certificates are named relative to it, so the folder is
    // linked in beside it. Without a Certs folder the web-service carrier refuses to start.
    std::filesystem::create_directory_symlink(zephtest::InstallPath("Sim/Certs"), m_dir.file("Certs"), ec);
    std::string error;
    // SetPassword rewrites the accounts file, so it comes after the file is written and before the
    // proxy is given its name.
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo", m_password, error)) << error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "eve", m_password, error)) << error;
    m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    // A stepped clock stands still between the test's own moves, which is what makes order times,
    // fills and notices repeatable.
    m_market->GetClock().SetStepped(Tw(kDay, 100000));
    // The market and the files are handed over first and the proxy is started after, so the broker
    // it brings up works on them.
    VeltAttachMarket(m_market);
    QuillSimSetFiles(m_accounts.c_str(), m_broker.c_str());
    ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
    ASSERT_TRUE(QuillPInit(m_mgr.hwnd, "QuillKey", 1));
    ASSERT_TRUE(m_tracker.Init(m_mgr.hwnd, 1));
    // The fixture holds this reference in m_obj until TearDown; the helpers below act on whatever
    // service m_obj points to.
    ASSERT_TRUE(QuillPGetTSObject("SIMS", &m_obj, nullptr));
  }
  // Undoes SetUp from the inside out: the object, the tracker, the proxy, then the files and the
  // market it ran on. m_obj may be null, when a test has released it before ending the proxy
  // itself.
  void TearDown() override {
    if (m_obj) m_obj->Release();
    m_tracker.Fini();
    QuillFini();
    // These settings outlive the proxy, so they are cleared for the tests that do not use this
    // fixture.
    QuillSimSetFiles(nullptr, nullptr);
    VeltAttachMarket(nullptr);
  }

  // Sends one login through the tracker and returns its typed result, which the caller releases,
  // for refused logins as well. The kinds are the proxy's: 9 is the program's user, 0 a trade user
  // id, 1 a securities account. Flag 1 adds a further user id to a login that stands.
  ITSResultLogin* Login(int kind, const std::string& id, const std::string& password, int flag = 0) {
    QUILLP_LOGIN_INFO li{};
    li.nFlag = flag;
    li.nLoginKind = kind;
    Put(li.loginId, id);
    Put(li.password, password);
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_Login(m_obj, &rq, &li));
    ITSResult* r = RunRequest(rq, m_tracker);
    ITSResultLogin* login = nullptr;
    EXPECT_TRUE(QuillPResult_Login(r, &login));
    // The general result code and the login's own code have to agree, unlike a password change,
    // where a refusal travels in the status alone.
    EXPECT_EQ(r->GetResultCode(), login->GetLoginCode());
    // The typed result is counted separately, so it stays valid after the general one goes.
    r->Release();
    return login;
  }
  // The program's main log, started before the carrier when a fixture asks:
  // the first storage of a round of the log library is the main log, where
  // the proxy writes, and tsWend's Init sets its own up as it starts.
  void CaptureTheMainLog() { m_log = std::make_unique<zephtest::LogCapture>(); }
  // The request kinds among these that the wrapped direct carrier answered.
  std::vector<std::string> WentDirect(std::initializer_list<const char*> requests) const {
    // Needs a fixture that called CaptureTheMainLog before SetUp; without a log the text is empty,
    // and so is the answer.
    return WentDirectIn(m_log ? m_log->Text() : std::string(), requests);
  }
  // The same, read in a log text.
  static std::vector<std::string> WentDirectIn(const std::string& text, std::initializer_list<const char*> requests) {
    // Keeps the order of the question, so a test can compare with a plain list; an empty list
    // means none of the kinds asked about took the direct carrier.
    std::vector<std::string> direct;
    for (const char* r : requests)
      if (text.find(std::string("tsWend carrier: ") + r + " goes through the direct carrier") != std::string::npos)
        direct.push_back(r);
    return direct;
  }
  // The carrier the proxy's next start takes, with the install image's tsWend; nullptr the default.
  static void UseCarrier(const char* carrier) {
    // Has to be called before SetUp, as the carrier is chosen when the proxy starts, and with
    // nullptr after TearDown so that the choice does not reach the next test.
    QuillSimSetCarrier(carrier);
    QuillSimSetLibraryDir(carrier ? ZEPH_TEST_INSTALL_DIR : nullptr);
  }
  // Logs in on the service m_obj stands for. The ASSERT leaves this helper alone on a failure; a
  // caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
  void LogIn() {
    ITSResultLogin* l = Login(9, "demo", m_password);
    ASSERT_EQ(l->GetLoginCode(), QUILL_LOGIN_OK) << l->GetDescription();
    l->Release();
  }
  // The helpers on the futures service SIMF, logged in; *pSaved takes the object they used before.
  void UseFuturesService(ITSObject** pSaved) {
    // Leaves two counted objects behind: the futures one in m_obj and the former one in *pSaved.
    // The caller swaps them back and releases the futures object, since TearDown releases the one
    // in m_obj and no other.
    ITSObject* fut = nullptr;
    ASSERT_TRUE(QuillPGetTSObject("SIMF", &fut, nullptr));
    *pSaved = m_obj;
    m_obj = fut;
    LogIn();
  }
  // An order (or change, cancel) answer's one record; code is the result code.
  QUILLP_QUERYORDER_RECORD Order(ITSRequest* rq, int& code) {
    // Takes the answer as both general and typed result: code tells whether the order was
    // accepted, and the record is there for a refused order too, which the count of 1 checks.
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
  // A buy of the securities account, good for the day.
  static QUILLP_ORDER_INFO BuyRow(const char* symbol, double price, int qty) {
    // The rest of the row stays zero, which leaves out the touch price, the client id and the
    // signature.
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, "0012345");
    Put(oi.symbol, symbol);
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = price;
    oi.nQuantity = qty;
    return oi;
  }
  QUILLP_QUERYORDER_RECORD Buy(const char* symbol, double price, int qty, int& code) {
    // The row may be a local, because the request is built, sent and answered before this returns.
    QUILLP_ORDER_INFO oi = BuyRow(symbol, price, qty);
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
    return Order(rq, code);
  }
  // A row of the futures account: a new position in the near contract.
  static QUILLP_ORDER_INFO FuturesRow(double price, int quantity) {
    // Price and quantity are the caller's; a price at the best ask fills at once, one at the fifth
    // bid rests. For another contract the symbol is overwritten afterwards.
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, "7654321");
    Put(oi.symbol, "TXF202601.TF");
    oi.cSide = 'B';
    oi.nOrderKind = 10;
    oi.dPrice = price;
    oi.nQuantity = quantity;
    return oi;
  }
  // A buy of the overseas account: 0700.HK at the fifth bid, in shares.
  QUILLP_ORDER_INFO HkRow(int shares) {
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, "8800123");
    Put(oi.symbol, "0700.HK");
    oi.cSide = 'B';
    // Level counts from 0, so 4 is the fifth bid, deep enough for the order to rest.
    oi.dPrice = Level("0700.HK", false, 4);
    oi.nQuantity = shares;
    return oi;
  }
  // Every record of a list answer, which must be a list of its kind; its
  // result code goes to code, without one it must be 0.
  template <class Rec, class List>
  std::vector<Rec> Records(ITSRequest* rq, BOOL (*take)(ITSResult*, List**), int* code = nullptr) {
    // The typed taker is passed in, so one helper serves the lists of orders, fills, positions and
    // holdings. The request is used up by it.
    std::vector<Rec> out;
    ITSResult* r = RunRequest(rq, m_tracker);
    // With a place for the code a refusal is the caller's to judge; without one it fails the test
    // here.
    if (code) *code = r->GetResultCode();
    else EXPECT_EQ(r->GetResultCode(), 0);
    List* list = nullptr;
    EXPECT_TRUE(take(r, &list));
    // The list may be null when the taker refused the result's kind; the check above has reported
    // that, and the loop must not follow the pointer.
    for (int i = 0; list && i < list->GetCount(); ++i) {
      Rec rec{};
      EXPECT_EQ(list->GetRecord(i, &rec), 1);
      out.push_back(rec);
    }
    if (list) list->Release();
    r->Release();
    return out;
  }
  // A level's price as the script writes it.
  std::string LevelText(const char* symbol, bool ask, int level) {
    char buf[32];
    // Prints with the symbol's own number of decimals, so that the script's price is the very
    // level of the book and not a rounding of it.
    std::snprintf(buf, sizeof buf, "%.*f", m_market->GetUniverse().FindSymbol(symbol)->decimals,
                  Level(symbol, ask, level));
    return buf;
  }
  // Pumps the main thread's messages (the proxy's step timer among them)
  // until done() or the seconds pass.
  bool PumpUntil(const std::function<bool()>& done, int seconds = 10) {
    // The deadline is fixed once, so a steady stream of messages cannot stretch the wait.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (!done()) {
      const ULONGLONG now = GetTickCount64();
      if (now >= end) return false;
      // Waits on no handles, just on messages, for the time that is left. It wakes for each new
      // message, and done() is asked again after the queue has been emptied.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
      Manager::Pump();
    }
    return true;
  }
  // The price of a book level as a double.
  double Level(const char* symbol, bool ask, int level) {
    // Reads the book at 10:00 of kDay and not at the clock's present time, so a price stays the
    // same after a test has moved the clock.
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    const sim::Quote q = m_market->QuoteAt(s->index, Tw(kDay, 100000));
    // Prices are whole numbers scaled by the symbol's decimals: 12345 with two decimals is 123.45.
    return (ask ? q.ask[level].price : q.bid[level].price) / std::pow(10.0, s->decimals);
  }

  // Both switches are read by SetUp while it writes Broker.xml, so a derived fixture has to set
  // them before that runs.
  bool m_requireSign = false;
  std::string m_futuresCash;
  zephtest::TempDir m_dir;
  std::string m_accounts, m_broker, m_password, m_furtherPassword;
  std::shared_ptr<sim::Market> m_market;
  // Belongs to the test object and not to SetUp, so its window and the records it collected last
  // through a TearDown and SetUp in the middle of a test. Runs that are compared clear got
  // themselves.
  Manager m_mgr;
  CRequestTracker m_tracker;
  ITSObject* m_obj = nullptr;
  std::unique_ptr<zephtest::LogCapture> m_log;  // null until CaptureTheMainLog
};

TEST_F(QuillProxyTest, ServicesObjectAndConfiguration) {
  ASSERT_EQ(QuillPGetTSCount(), 4);
  QUILLP_TSINFO info{};
  ASSERT_TRUE(QuillPGetTSInfo(0, &info));
  EXPECT_STREQ(info.id, "SIMS");
  ASSERT_TRUE(QuillPGetTSInfo(1, &info));
  EXPECT_STREQ(info.id, "SIMF");
  ASSERT_TRUE(QuillPGetTSInfo(2, &info));
  EXPECT_STREQ(info.id, "SIMH") << "the overseas service";
  ASSERT_TRUE(QuillPGetTSInfo(3, &info));
  EXPECT_STREQ(info.id, "SIMW") << "the securities accounts' web channel";
  // The index counts from 0, so with four services 4 is the first one refused.
  EXPECT_FALSE(QuillPGetTSInfo(4, &info));

  ITSObject* again = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &again, nullptr));
  EXPECT_EQ(again, m_obj) << "one object per service";
  // The same pointer, yet counted once more, so it is released here although m_obj stays in use.
  again->Release();
  ITSObject* none = nullptr;
  EXPECT_FALSE(QuillPGetTSObject("NOPE", &none, nullptr));
  // A refused lookup leaves the caller's pointer null, so it may be tested without looking at the
  // return value.
  EXPECT_EQ(none, nullptr);

  EXPECT_EQ(m_obj->GetConnState(), QUILL_CONN_ON);
  EXPECT_EQ(m_obj->GetAccountCount(), 0) << "no accounts before a login";
  ITSConfig* cfg = nullptr;
  ASSERT_EQ(m_obj->GetConfig(&cfg), 1);
  QUILLP_SERVICE_INFO si{};
  ASSERT_EQ(cfg->GetServiceInfo(&si), 1);
  // Read by byte offset, as the callers of this record read it; these checks pin the layout and
  // not just the values.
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
  // Two branches have the indexes 0 and 1; 2 is refused.
  EXPECT_EQ(cfg->GetBranch(2, &b), 0);
  cfg->Release();
}

// Every kind the proxy carries, through the broker's trade logins.
TEST_F(QuillProxyTest, LoginsOfEveryKindAndTheirRefusals) {
  // Lower than the 300 the login OLD0000001 asks for, which is what brings the update answer. The
  // other logins of the table set no minimum in the added entries.
  QuillSetVersionNum(200);
  struct Case {
    const char* name;
    int kind;
    const char* id;
    int password;  // 0 the user's, 1 wrong, 2 the further id's own
    int code;
    int accounts;
  } cases[] = {
      {"unknown login", 9, "mallory", 0, QUILL_LOGIN_BADUSER, 0},
      {"wrong password", 9, "demo", 1, QUILL_LOGIN_BADPWD, 0},
      {"disabled user", 0, "EVE0000001", 0, QUILL_LOGIN_DISABLED, 0},
      {"kind not served", 3, "demo", 0, QUILL_LOGIN_BADKIND, 0},
      {"futures login on the securities service", 2, "7654321", 0, QUILL_LOGIN_BADUSER, 0},
      {"older program: update first", 0, "OLD0000001", 0, QUILL_LOGIN_UPDATE, 0},
      {"further user id with the user's password", 0, "A123456789A", 0, QUILL_LOGIN_BADPWD, 0},
      {"further user id with its own", 0, "A123456789A", 2, QUILL_LOGIN_OK, 2},
      {"test login: no accounts", 0, "TEST000001", 0, QUILL_LOGIN_OK, 0},
      {"by securities account (kind 2 of the broker)", 1, "0012345", 0, QUILL_LOGIN_OK, 2},
      {"by trade user id (kind 1)", 0, "A123456789", 0, QUILL_LOGIN_OK, 2},
      {"by the program's user (kind 8)", 9, "demo", 0, QUILL_LOGIN_OK, 2},
  };
  for (const Case& c : cases) {
    // Turns the table's digit into a password: 0 the user's, 1 that with a letter added, 2 the
    // further id's own.
    const std::string pw = c.password == 0 ? m_password : c.password == 1 ? m_password + "x" : m_furtherPassword;
    ITSResultLogin* l = Login(c.kind, c.id, pw);
    EXPECT_EQ(l->GetLoginCode(), c.code) << c.name;
    EXPECT_EQ(l->GetAccountCount(), c.accounts) << c.name;
    if (c.code == QUILL_LOGIN_OK) {
      // The object keeps the accounts of the latest accepted login, so the count follows the
      // table: it falls to 0 for the test login and comes back to 2 with the next one.
      EXPECT_EQ(m_obj->GetAccountCount(), c.accounts) << c.name;
    }
    if (c.code != QUILL_LOGIN_OK) {
      EXPECT_STRNE(l->GetDescription(), "") << c.name;
    }
    if (c.code == QUILL_LOGIN_UPDATE) {
      // An update answer carries the address from the broker's file, so the program can tell the
      // user where to go.
      EXPECT_STREQ(l->GetUpdateInfo(), "http://update.sim/peloWend");
    }
    if (std::strcmp(c.id, "TEST000001") == 0) {
      EXPECT_TRUE(l->IsTestAccount()) << c.name;
    }
    l->Release();
  }
  // The last login's answer and accounts, read by offset as the callers read them.
  ITSResultLogin* l = Login(0, "A123456789", m_password);
  ASSERT_EQ(l->GetLoginCode(), QUILL_LOGIN_OK);
  EXPECT_STREQ(l->GetTradeUserID(), "A123456789");
  EXPECT_FALSE(l->IsTestAccount());
  EXPECT_TRUE(l->HasRight("News"));
  EXPECT_FALSE(l->HasRight("Nope"));
  EXPECT_STREQ(l->GetTradeExtraValue("MultiUID"), "A123456789,A123456789A");
  QUILLP_CERT_INFO ci{};
  // Certificate information is asked by kind, not by index: kind 1 has a certificate, kind 3
  // answers as well but with a status that says there is none.
  ASSERT_EQ(l->GetCertInfo(1, &ci), 1);
  EXPECT_STREQ(ci.classId, "caWend");
  EXPECT_EQ(std::string(ci.status).substr(0, 3), "30_") << ci.status;
  ASSERT_EQ(l->GetCertInfo(3, &ci), 1);
  EXPECT_EQ(std::string(ci.status).substr(0, 3), "20_") << "the demo user has no certificate of kind 3";
  ASSERT_EQ(m_obj->GetCertInfo(2, &ci), 1);
  l->Release();
  ASSERT_EQ(m_obj->GetAccountCount(), 2);
  QUILLP_ACCINFO a{};
  ASSERT_EQ(m_obj->GetAccount(0, &a), 1);
  const char* raw = reinterpret_cast<const char*>(&a);
  int kind = 0;
  // Copied out, as a char pointer tells nothing about alignment; the checks after it pin the
  // offsets of the account, branch and user id fields.
  std::memcpy(&kind, raw, sizeof kind);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(raw + 4, "0012345");
  EXPECT_STREQ(raw + 36, "9A95");
  EXPECT_STRNE(raw + 548, "");
  EXPECT_STREQ(raw + 836, "A123456789");
  EXPECT_STREQ(a.keyText, "9A95-0012345");
  EXPECT_EQ(a.nCertKind, 1);
  // Two accounts, so index 2 is past the end.
  EXPECT_EQ(m_obj->GetAccount(2, &a), 0);

  // The caller's changes: a new trade password by key, added records, clear.
  Put(a.password, "kept by the caller");
  EXPECT_EQ(m_obj->UpdateAccount("9A95-0012345", &a), 1);
  // The key is the branch and the account joined by a dash. An unknown key is refused and adds
  // nothing, as the count of 3 after one AddAccount shows.
  EXPECT_EQ(m_obj->UpdateAccount("9A95-7777777", &a), 0);
  QUILLP_ACCINFO back{};
  ASSERT_EQ(m_obj->GetAccount(0, &back), 1);
  EXPECT_STREQ(back.password, "kept by the caller");
  // AddAccount does not look for the same key: the record of the first account goes in again and
  // the count rises from 2 to 3.
  EXPECT_EQ(m_obj->AddAccount(&a), 1);
  EXPECT_EQ(m_obj->GetAccountCount(), 3);
  m_obj->ClearAccounts();
  EXPECT_EQ(m_obj->GetAccountCount(), 0);
}

TEST_F(QuillProxyTest, WrongPasswordsLockTheLoginForTheRun) {
  // With maxTries at 2 the first wrong password is answered as wrong, the second one locks the
  // login and says so in the same answer.
  for (int i = 0; i < 2; ++i) {
    ITSResultLogin* l = Login(0, "LOCK000001", m_password + "x");
    EXPECT_EQ(l->GetLoginCode(), i == 0 ? QUILL_LOGIN_BADPWD : QUILL_LOGIN_LOCKED) << i;
    l->Release();
  }
  ITSResultLogin* l = Login(0, "LOCK000001", m_password);
  EXPECT_EQ(l->GetLoginCode(), QUILL_LOGIN_LOCKED) << "the right password does not open a locked login";
  l->Release();
}

// A login elsewhere is told as 1174 kind 0 status 300; the proxy's own new
// login replaces its session without telling it.
TEST_F(QuillProxyTest, SecondLoginElsewhereIsToldOnce) {
  LogIn();
  LogIn();
  // Looks at the broker itself: a second session left open would make the next login look like one
  // from elsewhere.
  ASSERT_EQ(QuillSimLogins()->Sessions().size(), 1u) << "the proxy's second login replaced its first";
  Manager::Pump();
  // Counts the login notices with one status among what the window has taken, so Pump has to come
  // first.
  auto statuses = [&](int status) {
    int n = 0;
    for (const Manager::Got& g : m_mgr.got) n += g.kind == QUILL_NOTIFY_LOGIN && g.rec.login.nStatus == status;
    return n;
  };
  // Two logins, two notices of status 100. No 300 may be there, because the session that ended was
  // replaced by the proxy's own login.
  EXPECT_EQ(statuses(100), 2);
  EXPECT_EQ(statuses(300), 0);
  // Goes to the broker directly, past the proxy, like a login from another program. The broker
  // numbers its kinds differently: its 8 is the user login the proxy sends as 9.
  sim::LoginRequest other;
  other.service = "SIMS";
  other.kind = 8;
  other.id = "demo";
  other.password = m_password;
  ASSERT_EQ(QuillSimLogins()->Login(other, QuillSimBroker()->Now()).code, sim::LoginCode::Ok);
  Manager::Pump();
  EXPECT_EQ(statuses(300), 1);
  for (const Manager::Got& g : m_mgr.got)
    if (g.rec.login.nStatus == 300) {
      EXPECT_STREQ(g.rec.serviceId, "SIMS");
    }
}

// The service's words come in the edition's code page and script: the
// simplified edition reads simplified characters, never the Big5 bytes.
TEST_F(QuillProxyTest, TheServicesWordsComeInTheEditionsLanguage) {
  const struct {
    unsigned codePage;
    const char8_t *message, *state, *name, *homeTab, *refusal;
  } cases[] = {
      {936, u8"模拟证券为模拟交易服务", u8"委托成功", u8"模拟证券", u8"历史委托", u8"密码错误"},
      {950, u8"模擬證券為模擬交易服務", u8"委託成功", u8"模擬證券", u8"歷史委託", u8"密碼錯誤"},
  };
  // The proxy answers in the code page just set, while the expected texts are UTF-8; converting
  // first gives both editions the same comparison.
  auto utf8 = [](const std::string& s) { return zwin::ToUtf8(s); };
  auto has = [](const std::string& text, const char8_t* part) {
    return text.find(reinterpret_cast<const char*>(part)) != std::string::npos;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    // Switched while the proxy runs, so texts prepared at the start in one language would show up
    // here.
    zwin::SetAnsiCodePage(c.codePage);
    std::string url, html;
    int height = 0, width = 0;
    ASSERT_TRUE(QuillPGetTSMessage("SIMS", 10002, "LoginDBMessage", url, html, &height, &width));
    EXPECT_TRUE(has(utf8(html), c.message)) << utf8(html);
    int flags = 0;
    std::string state, key;
    // Asked by list and code, here list 1 and code 10; the settings below must give the same word
    // for the same pair.
    ASSERT_TRUE(QuillPGetTSReportStatus("SIMS", 1, 10, &flags, state, key));
    EXPECT_EQ(utf8(state), reinterpret_cast<const char*>(c.state));
    // The settings the trading library loads: the name, the report words, the home layout's tabs.
    QUILLP_TSSETTINGS settings;
    ASSERT_TRUE(QuillPGetTSSettings("SIMS", &settings));
    EXPECT_EQ(utf8(settings.name), reinterpret_cast<const char*>(c.name));
    const auto report = std::find_if(settings.reportStatus.begin(), settings.reportStatus.end(),
                                     [](const auto& r) { return r.nList == 1 && r.nCode == 10; });
    // Checked before report-> is used, since a missing entry leaves the iterator at the end.
    ASSERT_NE(report, settings.reportStatus.end());
    EXPECT_EQ(report->text, state);
    const auto home = std::find_if(settings.config.begin(), settings.config.end(),
                                   [](const auto& v) { return v.first == "HomeLayout"; });
    ASSERT_NE(home, settings.config.end());
    EXPECT_TRUE(has(utf8(home->second), c.homeTab)) << utf8(home->second);
    // A login the broker refuses: its text.
    ITSResultLogin* refused = Login(0, "A123456789", "wrong-password", 0);
    ASSERT_NE(refused, nullptr);
    EXPECT_NE(refused->GetLoginCode(), QUILL_LOGIN_OK);
    EXPECT_TRUE(has(utf8(refused->GetDescription()), c.refusal)) << utf8(refused->GetDescription());
    refused->Release();
  }
}

TEST_F(QuillProxyTest, LogoutEndsTheSessionAndItsOrders) {
  LogIn();
  ITSResultLogin* further = Login(0, "A123456789A", m_furtherPassword, 1);
  ASSERT_EQ(further->GetLoginCode(), QUILL_LOGIN_OK);
  further->Release();
  ASSERT_EQ(m_obj->GetAccountCount(), 2) << "a further user id's accounts stay out of the object";
  // One session for the login and one for the further id. They end separately below.
  ASSERT_EQ(QuillSimLogins()->Sessions().size(), 2u);
  Manager::Pump();
  for (const Manager::Got& g : m_mgr.got)
    EXPECT_FALSE(g.kind == QUILL_NOTIFY_LOGIN && g.rec.login.nStatus == 300) << "the proxy's own further login";

  // With flag 1 and a login id the logout ends that id's session alone; the main login and its two
  // accounts stay.
  QUILLP_LOGOUT_INFO lo{};
  lo.nFlag = 1;
  Put(lo.loginId, "A123456789A");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_Logout(m_obj, &rq, &lo));
  // Nothing is waited for: the session is gone by the time CallNoWait returns, which the next
  // check relies on.
  EXPECT_EQ(rq->CallNoWait(), 0);
  rq->Release();
  ASSERT_EQ(QuillSimLogins()->Sessions().size(), 1u);
  EXPECT_EQ(m_obj->GetAccountCount(), 2);

  // An empty record logs out the main login, and with it the object's account list is cleared.
  lo = QUILLP_LOGOUT_INFO{};
  ASSERT_TRUE(QuillPRequest_Logout(m_obj, &rq, &lo));
  EXPECT_EQ(rq->CallNoWait(), 0);
  rq->Release();
  EXPECT_TRUE(QuillSimLogins()->Sessions().empty());
  EXPECT_EQ(m_obj->GetAccountCount(), 0);
  int code = 0;
  // The order goes the usual way and comes back refused; Buy still finds its one record.
  Buy("2330.TW", Level("2330.TW", true, 0), 1000, code);
  EXPECT_NE(code, 0) << "logged out";
}

TEST_F(QuillProxyTest, PasswordChangeIsWrittenAsAHashAndTakesEffect) {
  LogIn();
  const std::string next = RandomPassword();
  struct Case {
    const char* name;
    std::string oldPw, newPw;
    int status;
  } cases[] = {
      {"wrong old password", m_password + "x", next, QUILL_LOGIN_BADPWD},
      {"breaks the rules", m_password, "a!", QUILL_LOGIN_BADNEWPWD},
      {"changed", m_password, next, QUILL_LOGIN_OK},
  };
  for (const Case& c : cases) {
    QUILLP_CHANGEPWD_INFO ch{};
    Put(ch.oldPassword, c.oldPw);
    Put(ch.newPassword, c.newPw);
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_ChangePwd(m_obj, &rq, &ch));
    ITSResult* r = RunRequest(rq, m_tracker);
    EXPECT_EQ(r->GetResultCode(), 0) << c.name << ": the request itself succeeded";
    ITSResultChangePwd* cp = nullptr;
    ASSERT_TRUE(QuillPResult_ChangePwd(r, &cp));
    // The outcome is in the typed result's status; the general code says merely that the request
    // was carried out.
    EXPECT_EQ(cp->GetStatus(), c.status) << c.name;
    if (c.status != 0) {
      EXPECT_STRNE(cp->GetText2(), "") << c.name;
    }
    cp->Release();
    r->Release();
  }
  // Both directions are tried: the old password is refused and the new one opens the login.
  ITSResultLogin* l = Login(9, "demo", m_password);
  EXPECT_EQ(l->GetLoginCode(), QUILL_LOGIN_BADPWD);
  l->Release();
  l = Login(9, "demo", next);
  EXPECT_EQ(l->GetLoginCode(), QUILL_LOGIN_OK);
  l->Release();
  const std::string text = ReadAll(m_accounts);
  EXPECT_EQ(text.find(next), std::string::npos) << "the password is stored in the clear";
  // The new hash has to be written under the broker's kind 8 entry of the user, which is the kind
  // this login used.
  EXPECT_NE(text.find("<TradeLogin kind=\"8\" id=\"demo\""), std::string::npos) << text;
  struct stat st{};
  ASSERT_EQ(stat(m_accounts.c_str(), &st), 0);
  // The file holds password hashes, so after being rewritten it must still be readable and
  // writable by its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// No line of the proxy or the broker's logins tells a password or a session's secrets.
TEST_F(QuillProxyTest, LogsCarryNoSecrets) {
  // Begins after SetUp, so it covers the logins and the password change of this test.
  zephtest::LogCapture log;
  ITSResultLogin* l = Login(9, "demo", m_password + "x");
  l->Release();
  LogIn();
  // The session's secrets are fetched before the password change, from the broker itself, so that
  // the search below has the true values.
  const std::vector<sim::BrokerSession> sessions = QuillSimLogins()->Sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const std::string next = RandomPassword();
  QUILLP_CHANGEPWD_INFO ch{};
  Put(ch.oldPassword, m_password);
  Put(ch.newPassword, next);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_ChangePwd(m_obj, &rq, &ch));
  RunRequest(rq, m_tracker)->Release();
  ZephLogFini();  // flushes
  const std::string text = log.Text();
  // These two lines must be there first: in a log that captured nothing, the search for secrets
  // would succeed without proving a thing.
  EXPECT_NE(text.find("demo logged in"), std::string::npos) << text;
  EXPECT_NE(text.find("password-changed"), std::string::npos) << text;
  const sim::BrokerSession& s = sessions[0];
  // The wrong password is searched for too, since a refused login is where a careless log line
  // would quote what was typed.
  for (const std::string& secret : {m_password, m_password + "x", next, s.seed, s.keyMaterial, s.checkKey, s.loginText})
    EXPECT_EQ(text.find(secret), std::string::npos) << "a secret reached the log";
}

TEST_F(QuillProxyTest, OrdersFillTellTheManagerAndQueriesAgreeWithTheBroker) {
  LogIn();
  int code = -1;
  // Through the request's notify record too: 1337 with the parameter.
  QUILLP_ORDER_INFO oi{};
  Put(oi.account, "0012345");
  Put(oi.symbol, "2330.TW");
  oi.cSide = 'B';
  // At the best ask, so the order meets the book and fills at once.
  oi.dPrice = Level("2330.TW", true, 0);
  oi.nQuantity = 1000;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int id1 = 0, id2 = 0;
  // The ids have to be read before Order, which releases the request; id1 is what comes back as
  // wParam of the 1337 message.
  rq->GetIDs(&id1, &id2);
  const QUILLP_NOTIFY_INFO n{m_mgr.hwnd, WM_TS_REQUEST_DONE, 77};
  // The window is told in addition to the tracker's event, so the same request is answered in both
  // ways.
  rq->SetNotify(&n);
  const QUILLP_QUERYORDER_RECORD filled = Order(rq, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(filled.nState, static_cast<int>(sim::OrderState::Filled));
  EXPECT_EQ(filled.nMatched, 1000);
  // Bit 0 of the flags says that an order can still be cancelled: clear for the filled one here,
  // set for the resting one below.
  EXPECT_EQ(filled.nFlags & 1, 0) << "a filled order cannot be cancelled";

  // A resting order, changed, then cancelled.
  const QUILLP_QUERYORDER_RECORD rest = Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(rest.nFlags & 1, 1);
  QUILLP_CHANGE_INFO ch{};
  Put(ch.number, rest.number);
  // One level up, from the fifth to the fourth bid: a new price that still rests, so the cancel
  // after it finds an open order.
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
  // Six requests went out here after the login, but one of them named a window, so there is one
  // 1337.
  ASSERT_EQ(m_mgr.done.size(), 1u);
  EXPECT_EQ(m_mgr.done[0].first, static_cast<WPARAM>(id1));
  EXPECT_EQ(m_mgr.done[0].second, 77);
  EXPECT_EQ(m_mgr.dropped, 0);
  // Nothing is left waiting at the proxy: the window has taken a record for each message it was
  // sent.
  EXPECT_EQ(QuillSimPendingNotifies(), 0);
  // The login, then the first order's events: the fill tells the match list.
  ASSERT_FALSE(m_mgr.got.empty());
  EXPECT_EQ(m_mgr.got[0].kind, QUILL_NOTIFY_LOGIN);
  EXPECT_EQ(m_mgr.got[0].rec.login.nStatus, 100);
  bool sawFill = false, sawMoney = false, sawHolding = false;
  // The records after the login are searched and not counted, because what matters is that the
  // fill, the money and the holdings were each told at least once.
  for (const Manager::Got& g : m_mgr.got) {
    if (g.kind == QUILL_NOTIFY_ORDER && std::strcmp(g.rec.order.number, filled.number) == 0 &&
        g.rec.order.nWithMatches == 1) {
      sawFill = true;
      EXPECT_STREQ(g.rec.serviceId, "SIMS");
      EXPECT_STREQ(g.rec.account, "0012345");
      EXPECT_EQ(g.rec.nAccountKind, 1);
    }
    if (g.kind == QUILL_NOTIFY_LISTS) {
      // nLists is a set of bits naming the lists to read again, and one notice may name several.
      sawMoney = sawMoney || (g.rec.lists.nLists & QUILL_LIST_MONEY);
      sawHolding = sawHolding || (g.rec.lists.nLists & QUILL_LIST_HOLDINGS);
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
  // The answer has to list the orders in the broker's own order, which is why they are compared
  // index by index.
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
  // The typed takers check the kind of the result, so an order answer cannot be read as fills. r
  // stays valid for the release that follows.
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
    // The other order was cancelled without a fill, so each fill of the account belongs to the
    // first one.
    EXPECT_STREQ(rec.number, filled.number);
    matched += rec.nQuantity;
  }
  EXPECT_EQ(matched, 1000);
  matches->Release();
  r->Release();

  // Narrows the holdings query to one symbol; the account set above still applies.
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
  // A buy that would fill is tried without a login, so a refusal can come from nothing but the
  // missing session.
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
  // Looked up at the broker over all its accounts: both orders were stopped before they got there.
  EXPECT_TRUE(QuillSimBroker()->Orders().empty()) << "nothing reached the broker";
}

// ---- the further queries: order details, past days, look-ups, queries by name ----

// A request's typed rows as bytes (answers compared whole).
template <class Rec, class Typed>
std::string RowBytes(Typed* t) {
  std::string out;
  for (int i = 0; i < t->GetCount(); ++i) {
    Rec rec{};
    EXPECT_EQ(t->GetRecord(i, &rec), 1);
    out.append(reinterpret_cast<const char*>(&rec), sizeof rec);
  }
  return out;
}

// Adds the second trading day and short forms of the further queries. The tests for past days,
// look-ups and queries by name build on it, as do the fixtures that compare two carriers.
class QuillQueriesTest : public QuillProxyTest {
 protected:
  // A member and not a test, so the same checks can be run over the direct carrier and over
  // tsWend.
  void CheckCertificatePasswords();
  // Taken from the market's calendar, since the day after kDay in the calendar need not be a
  // trading day.
  int Day2() const { return m_market->GetUniverse().GetCalendar().NextTradingDay(kDay); }
  void StepTo(int64_t ms) {
    // Moves the clock, lets the proxy work off what has become due and then delivers its notices;
    // left out of this order, a test would look at the state before the step.
    m_market->GetClock().SetTime(ms);
    QuillSimStep();
    Manager::Pump();
  }
  // Runs a built request; code is its result code.
  ITSResult* Run(BOOL built, ITSRequest*& rq, int& code) {  // rq by reference: read after the builder ran
    EXPECT_TRUE(built);
    ITSResult* r = RunRequest(rq, m_tracker);
    code = r->GetResultCode();
    return r;
  }
  std::vector<QUILLP_QUERYORDERDETAIL_RECORD> Detail(const std::string& number, int& code) {
    QUILLP_QUERY_INFO q{};
    // This query takes the order number in the branch field, not in a field of its own.
    Put(q.branch, number);
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_QueryOrderDetail(m_obj, &rq, &q));
    return Records<QUILLP_QUERYORDERDETAIL_RECORD>(rq, QuillPResult_QueryOrderDetail, &code);
  }
  // A zero leaves that end of the range open: His(0, 0) asks for the whole past, His(kDay, kDay)
  // for one day. Without a number the orders of the range are not narrowed to one.
  QUILLP_QUERYHISORDER_INFO His(int from, int to, const std::string& number = "") {
    QUILLP_QUERYHISORDER_INFO h{};
    h.nStartDate = from;
    h.nEndDate = to;
    h.nTradeType = 4;
    h.nLast = -1;
    Put(h.number, number);
    return h;
  }
  std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD> HisDetail(const QUILLP_QUERYHISORDER_INFO& h, int& code) {
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_QueryHisOrderDetail(m_obj, &rq, &h));
    return Records<QUILLP_QUERYHISORDERDETAIL_RECORD>(rq, QuillPResult_QueryHisOrderDetail, &code);
  }
  std::vector<QUILLP_QUERYMATCH_RECORD> HisMatches(const QUILLP_QUERYHISORDER_INFO& h, int& code) {
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_QueryHisMatch2(m_obj, &rq, &h));
    return Records<QUILLP_QUERYMATCH_RECORD>(rq, QuillPResult_QueryHisMatch2, &code);
  }
  std::vector<std::string> TodaysNumbers() {
    QUILLP_QUERY_INFO q{};
    // No account is set, so the answer covers the accounts of the login.
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_QueryAll(m_obj, &rq, &q));
    std::vector<std::string> out;
    for (const auto& rec : Records<QUILLP_QUERYORDER_RECORD>(rq, QuillPResult_QueryAll)) out.push_back(rec.number);
    return out;
  }
  std::string Mix(const char* name, int& code) {
    ITSParam* p = nullptr;
    EXPECT_TRUE(QuillPCreateTSParam(&p));
    p->SetParam("account", "0012345");
    ITSRequest* rq = nullptr;
    // The request is built and run in one expression; Run takes rq by reference, so it reads the
    // pointer the builder has just written.
    ITSResult* r = Run(QuillPRequest_MIXQueryData(m_obj, &rq, name, p), rq, code);
    p->Release();
    ITSResultMIX* m = nullptr;
    EXPECT_TRUE(QuillPResult_MIXQueryData(r, &m));
    // Copied into a string before m is released, as the text belongs to the result.
    const std::string text = m->GetText();
    m->Release();
    r->Release();
    return text;
  }
};

TEST_F(QuillQueriesTest, DayOneIsInTheHistoryOnDayTwoAndTheDetailsAgreeWithTheFills) {
  LogIn();
  int code = -1;
  // At the second ask, so the order can go through more than one level of the book and bring more
  // than one fill.
  const QUILLP_QUERYORDER_RECORD bought = Buy("2330.TW", Level("2330.TW", true, 1), 1000, code);
  ASSERT_EQ(code, 0);
  // The number of fills depends on the book, so the test asks for some fill here and compares
  // counts with the broker's later.
  ASSERT_GT(bought.nMatched, 0);
  const QUILLP_QUERYORDER_RECORD rest = Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(rest.nMatched, 0);
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();

  // The detail: the order, then one row per fill, as the broker has them.
  std::vector<QUILLP_QUERYORDERDETAIL_RECORD> d = Detail(bought.number, code);
  ASSERT_EQ(code, 0);
  std::vector<sim::BrokerFill> fills;
  for (const sim::BrokerFill& f : broker->Fills("0012345"))
    if (f.number == bought.number) fills.push_back(f);
  // One row for the order and one for each fill: two fills give three rows, the order's first.
  ASSERT_EQ(d.size(), fills.size() + 1);
  EXPECT_EQ(d[0].nRowKind, 0);
  EXPECT_EQ(d[0].nVolume, 1000);
  EXPECT_EQ(d[0].nMatched, bought.nMatched);
  EXPECT_STREQ(d[0].account, "0012345");
  EXPECT_EQ(d[0].nDate, kDay);
  int matched = 0;
  for (size_t i = 0; i < fills.size(); ++i) {
    EXPECT_EQ(d[i + 1].nRowKind, 1);
    EXPECT_EQ(d[i + 1].nStatus, 2);
    EXPECT_EQ(d[i + 1].nVolume, fills[i].quantity);
    // The broker keeps this price in hundredths: 12345 is 123.45.
    EXPECT_DOUBLE_EQ(d[i + 1].dPrice, fills[i].price / 100.0);
    matched += d[i + 1].nVolume;
  }
  EXPECT_EQ(matched, bought.nMatched);

  // Day 2: day 1's orders and fills are past, the resting order expired.
  StepTo(Tw(Day2(), 100000));
  // The day's list starts empty of the orders from the day before; they are found through the
  // history queries from here on.
  const std::vector<std::string> today = TodaysNumbers();
  EXPECT_EQ(std::count(today.begin(), today.end(), std::string(bought.number)), 0);
  EXPECT_EQ(std::count(today.begin(), today.end(), std::string(rest.number)), 0);
  const std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD> his = HisDetail(His(kDay, kDay), code);
  ASSERT_EQ(code, 0);
  // The bought order, its fills and the resting order: with one fill that makes three rows, the
  // fill between the two orders.
  ASSERT_EQ(his.size(), fills.size() + 2);
  EXPECT_STREQ(his[0].number, bought.number);
  EXPECT_STREQ(his.back().number, rest.number);
  EXPECT_EQ(his.back().nRowKind, 0);
  // The order that rested at the close is closed by the day roll, and its row says so.
  EXPECT_STREQ(his.back().message, "expired");
  for (size_t i = 0; i < fills.size(); ++i) EXPECT_EQ(his[i + 1].nVolume, fills[i].quantity);
  // A range that holds no orders gives an empty list.
  EXPECT_TRUE(HisDetail(His(Day2(), Day2()), code).empty());
  EXPECT_EQ(HisDetail(His(kDay, kDay, rest.number), code).size(), 1u);
  // The set-up's days before the run come first, then day 1's fills.
  const std::vector<sim::BrokerFill> before = broker->HistoryFills("0012345", 0, kDay - 1);
  ASSERT_FALSE(before.empty()) << "Broker.xml's past days";
  const std::vector<QUILLP_QUERYMATCH_RECORD> past = HisMatches(His(0, 0), code);
  // An open range takes in the fills of the broker's file as well, and they stand before the run's
  // own.
  ASSERT_EQ(past.size(), before.size() + fills.size());
  EXPECT_EQ(past.front().nFillNo, before.front().id);
  for (size_t i = 0; i < fills.size(); ++i) {  // with the fee and tax the fill paid
    // Skips the set-up's fills: with 3 of them, the first fill of this run is at index 3.
    const QUILLP_QUERYMATCH_RECORD& p = past[before.size() + i];
    EXPECT_EQ(p.nFillNo, fills[i].id);
    // Fees and amounts are kept with four decimals, unlike the price with its two.
    EXPECT_DOUBLE_EQ(p.dFee, fills[i].fee / 10000.0);
    EXPECT_DOUBLE_EQ(p.dAmount, fills[i].amount / 10000.0);
    EXPECT_GT(p.dFee, 0);
  }
  // The detail of a day-1 order is still its own day's.
  EXPECT_EQ(Detail(bought.number, code).size(), fills.size() + 1);

  // Look-ups of one order by number and by id.
  QUILLP_ACCOUNT_INFO acc{};
  Put(acc.account, "0012345");
  QUILLP_QUERYORDERNO_INFO byNumber{};
  Put(byNumber.number, bought.number);
  byNumber.nWhat = 2;
  ITSResultOrderMatch* om = nullptr;
  ASSERT_TRUE(QuillPGet_QueryOrderMatch2(m_obj, &acc, &byNumber, &om));
  ASSERT_EQ(om->GetOrderCount(), 1);
  EXPECT_EQ(om->GetMatchCount(), static_cast<int>(fills.size()));
  QUILLP_QUERYORDER_RECORD o{};
  // om keeps its counts and records until released, so the order is read before that.
  ASSERT_EQ(om->GetOrder(0, &o), 1);
  EXPECT_EQ(o.nMatched, bought.nMatched);
  om->Release();
  sim::BrokerOrder bo;
  ASSERT_TRUE(broker->FindOrder(rest.number, bo));
  QUILLP_QUERYOID_INFO byId{};
  // The id is the broker's internal one and not the order number, so it is fetched through
  // FindOrder first.
  byId.nId = static_cast<int>(bo.id);
  byId.nWhat = 1;
  ASSERT_TRUE(QuillPGet_QueryOrderMatch(m_obj, &acc, &byId, &om));
  ASSERT_EQ(om->GetOrder(0, &o), 1);
  EXPECT_STREQ(o.number, rest.number);
  EXPECT_EQ(o.nState, static_cast<int>(sim::OrderState::Expired));
  om->Release();

  // Holdings carry into day 2.
  QUILLP_QUERY_INFO mq{};
  mq.nDate = Day2();
  mq.nTradeType = 1;
  ITSRequest* rq = nullptr;
  ITSResult* r = Run(QuillPRequest_QueryMyHolding(m_obj, &rq, &mq), rq, code);
  ASSERT_EQ(code, 0);
  ITSResultHolding* h = nullptr;
  ASSERT_TRUE(QuillPResult_QueryMyHolding(r, &h));
  // Starts at -1, so a missing position is not mistaken for an empty one.
  int held = -1;
  for (int i = 0; i < h->GetCount(); ++i) {
    QUILLP_HOLDING_RECORD rec{};
    h->GetRecord(i, &rec);
    if (std::strcmp(rec.symbol, "2330.TW") == 0 && rec.nKind == 0) held = rec.nQuantity;
  }
  int64_t expect = 0;
  for (const sim::Position& p : broker->Positions("0012345"))
    if (p.holding.symbol == "2330.TW" && p.holding.kind == sim::HoldingKind::Cash) expect = p.holding.quantity;
  EXPECT_EQ(held, expect);
  // The account started with shares of its own, so the holding may be larger than what was bought
  // but not smaller.
  EXPECT_GE(held, bought.nMatched);
  h->Release();
  r->Release();

  // Queries by name.
  const std::string alert = Mix("ePwdChangAlert", code);
  EXPECT_EQ(code, 0);
  // The test leaves open whether an alert is due; it insists that the answer is one of the two
  // values.
  EXPECT_TRUE(alert == "0" || alert == "1") << alert;
  Mix("eNoSuchQuery", code);
  EXPECT_NE(code, 0);
}

// The certificate password check: the login's own password sealed with the
// shared key seed is confirmed; a wrong or unreadable one, a method the
// carrier does not know or missing items are refused.
void QuillQueriesTest::CheckCertificatePasswords() {
  zephtest::TempDir dir;
  std::ofstream(dir.file("WebParam.ini")) << "[WebParam]\nKeySeed=7d1c0a52-3b4e-4f0e-9a61-2c8e5b7d9f10\n";
  // Both sides work from the same settings file, here one of the test's own, so a password sealed
  // below can be opened at the other end.
  CEncryptEngine::SetSettingsFile(zwin::ToWinPath(dir.file("WebParam.ini")).c_str());
  // Seals as a caller does: a seed is generated from the shared key seed, and the text encrypted
  // under it.
  auto seal = [](const std::string& plain) {
    CEncryptEngine e;
    CString seed, cipher;
    EXPECT_EQ(e.Init(), 0);
    e.GenSeed(CEncryptEngine::GetKeySeed(), seed);
    e.EncryptMessage(plain.c_str(), seed, cipher);
    return std::string(cipher.GetString());
  };
  // Sends any set of items, so that incomplete ones can be tried too, and hands back the text with
  // the result code in code.
  auto check = [&](std::vector<std::pair<const char*, std::string>> items, int& code) {
    ITSParam* p = nullptr;
    EXPECT_TRUE(QuillPCreateTSParam(&p));
    for (const auto& i : items) p->SetParam(i.first, i.second.c_str());
    ITSRequest* rq = nullptr;
    ITSResult* r = Run(QuillPRequest_MIXQueryData(m_obj, &rq, "eCheckCAPwd", p), rq, code);
    p->Release();
    ITSResultMIX* m = nullptr;
    std::string text;
    // A refused check may come without a typed result; text then stays empty and the code alone
    // tells the outcome.
    if (QuillPResult_MIXQueryData(r, &m) && m) {
      text = m->GetText();
      m->Release();
    }
    r->Release();
    return text;
  };
  auto items = [&](const char* method, const std::string& sealed) {
    return std::vector<std::pair<const char*, std::string>>{
        {"0", method}, {"1", "A123456789"}, {"2", sealed}, {"3", "10.0.0.5 "}, {"4", "1"}};
  };
  int code = 0;
  // Complete and correct items, so that 2001 can come from the missing login alone.
  check(items("0", seal(m_password)), code);
  EXPECT_EQ(code, 2001) << "without a login";
  LogIn();
  const struct {
    std::vector<std::pair<const char*, std::string>> items;
    int code;
  } cases[] = {
      {items("0", seal(m_password)), 0},
      {items("9", seal(m_password)), 0},
      {items("0", seal(m_password + "x")), 2007},
      {items("0", m_password), 2007},  // not sealed
      {items("5", seal(m_password)), 2006},
      {{{"0", "0"}, {"1", "A123456789"}, {"2", seal(m_password)}}, 2006},
  };
  for (const auto& c : cases) {
    const std::string text = check(c.items, code);
    EXPECT_EQ(code, c.code) << c.items[0].second << " " << c.items.size();
    if (c.code == 0) {
      EXPECT_EQ(text, "1");
    }
  }
  // The folder with the settings file goes when this returns, so the engine must not keep its
  // name.
  CEncryptEngine::SetSettingsFile(nullptr);
}

TEST_F(QuillQueriesTest, TheCertificatePasswordIsCheckedUnderTheSharedKeySeed) { CheckCertificatePasswords(); }

// The same check over tsWend's generic page: the web service opens the
// password under the key seed it shares, with the direct carrier's codes.
class QuillTsWendQueriesTest : public QuillQueriesTest {
 protected:
  // The carrier is chosen first because the base SetUp starts the proxy. TearDown goes the other
  // way round, ending the proxy before the choice is taken back.
  void SetUp() override {
    UseCarrier("tsWend");
    QuillQueriesTest::SetUp();
  }
  void TearDown() override {
    QuillQueriesTest::TearDown();
    UseCarrier(nullptr);
  }
};

TEST_F(QuillTsWendQueriesTest, TheCertificatePasswordIsCheckedOverTheGenericPage) { CheckCertificatePasswords(); }

// Over the web service a request given a notify window is answered off the
// caller's thread: CallNoWait returns while the service is stalled (held),
// the answer is posted when it comes; meanwhile a call without a window still
// answers at once and an order goes through. A request still stalled at the proxy's end is let go and joined,
// its window gone meanwhile.
TEST_F(QuillTsWendQueriesTest, ANotifiedQueryIsAnsweredOffTheCallersThread) {
  LogIn();
  QUILLP_QUERY_INFO q{};
  Put(q.account, "0012345");
  const QUILLP_NOTIFY_INFO notify{m_mgr.hwnd, WM_TS_REQUEST_DONE, 7};
  // Held before the request is sent, so the answer cannot slip through first.
  QuillSimHoldAnswers(true);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryAll(m_obj, &rq, &q));
  rq->SetNotify(&notify);
  ASSERT_EQ(rq->CallNoWait(), 0);
  // Lets the request get under way; the answer itself is still held, as IsRunning shows next.
  QuillSimWaitAnswers();
  ITSResult* r = nullptr;
  EXPECT_TRUE(rq->IsRunning());
  // GetResult may be asked at any time: 0 means no result yet, and r is left alone.
  EXPECT_EQ(rq->GetResult(&r), 0) << "no answer yet";
  Manager::Pump();
  // Pumped first, so an answer posted too early would be seen here.
  EXPECT_TRUE(m_mgr.done.empty());

  // Beside the held query the caller's next calls go through: a query
  // without a window answers within the call, an order reaches the broker.
  int code = -1;
  // Runs the calls while the query is held and tells whether they came through, so a call that
  // waited for the query ends in a failed check.
  EXPECT_TRUE(zephtest::RunsBesideHeldAnswers([&] {
    ITSRequest* now = nullptr;
    ASSERT_TRUE(QuillPRequest_QueryAll(m_obj, &now, &q));
    ASSERT_EQ(now->CallNoWait(), 0);
    ASSERT_EQ(now->GetResult(&r), 1) << "without a window: within the call";
    r->Release();
    now->Release();
    Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  })) << "they waited for the held query";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  // The order was taken while this one was still waiting, so the two did not go one after the
  // other.
  EXPECT_TRUE(rq->IsRunning()) << "the query still waits";

  // Letting go, waiting for the answer and pumping are three steps: the answer is made on another
  // thread and posted, and this thread still has to dispatch the message.
  QuillSimHoldAnswers(false);
  QuillSimWaitAnswers();
  Manager::Pump();
  ASSERT_EQ(m_mgr.done.size(), 1u);
  int id = 0;
  rq->GetIDs(&id, nullptr);
  EXPECT_EQ(m_mgr.done[0], std::make_pair(static_cast<WPARAM>(id), LPARAM{7}));
  EXPECT_FALSE(rq->IsRunning());
  // After the notice the result is ready to be fetched from the request, which was kept alive for
  // it.
  ASSERT_EQ(rq->GetResult(&r), 1);
  EXPECT_EQ(r->GetResultCode(), 0);
  r->Release();
  rq->Release();

  // A window of its own, so destroying it does not disturb the one the proxy itself reports to.
  Manager gone;
  QuillSimHoldAnswers(true);
  ASSERT_TRUE(QuillPRequest_QueryAll(m_obj, &rq, &q));
  const QUILLP_NOTIFY_INFO toGone{gone.hwnd, WM_TS_REQUEST_DONE, 8};
  rq->SetNotify(&toGone);
  ASSERT_EQ(rq->CallNoWait(), 0);
  rq->Release();  // the caller lets go first
  QuillSimWaitAnswers();
  DestroyWindow(gone.hwnd);
  // Ended by hand, in the same order as TearDown; the null keeps TearDown from releasing the
  // object again.
  m_obj->Release();
  m_obj = nullptr;
  QuillPFini();  // lets it go and joins it: its request is freed, nothing posted
  Manager::Pump();
  // The answer's window was gone before the request ended, so nothing may turn up, neither at its
  // Manager nor later in the queue.
  EXPECT_TRUE(gone.done.empty());
}

// Without a login every further query is refused; with one, the orders and
// accounts of others are.
TEST_F(QuillQueriesTest, RefusedWithoutALoginAndForAnothersAccount) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  sim::OrderRequest other;  // an order of the futures service's account, made at the broker
  other.account = "7654321";
  other.symbol = "TXF202601.TF";
  other.side = 'B';
  other.kind = sim::OrderKind::FuturesOpen;
  const sim::Symbol* txf = m_market->GetUniverse().FindSymbol("TXF202601.TF");
  // The fifth bid, so the other account's order rests and stays open for the look-ups to try.
  other.price = m_market->QuoteAt(txf->index, Tw(kDay, 100000)).bid[4].price;
  other.quantity = 1;
  // Orders placed directly at the broker bypass the proxy's own stepping, so the broker is brought
  // up to the clock first.
  broker->Step();
  const sim::BrokerReply theirs = broker->NewOrder(other);
  ASSERT_TRUE(theirs.ok) << theirs.text;

  int code = 0;
  QUILLP_ACCOUNT_INFO acc{};
  Put(acc.account, "0012345");
  QUILLP_QUERYORDERNO_INFO byNumber{};
  Put(byNumber.number, theirs.order.number);
  // Tries the order's detail, the past orders, the past fills and the look-up by number with one
  // order number, so a refusal that is missing in one of them shows.
  auto refusedAll = [&](const char* when) {
    Detail(theirs.order.number, code);
    EXPECT_NE(code, 0) << when;
    HisDetail(His(0, 0), code);
    EXPECT_NE(code, 0) << when;
    HisMatches(His(0, 0), code);
    EXPECT_NE(code, 0) << when;
    ITSResultOrderMatch* om = nullptr;
    EXPECT_FALSE(QuillPGet_QueryOrderMatch2(m_obj, &acc, &byNumber, &om)) << when;
    // Unlike the typed takers, this call hands back a result even when it answers false: it
    // carries the refusal's code and has to be released.
    ASSERT_NE(om, nullptr);
    EXPECT_NE(om->GetResultCode(), 0);
    EXPECT_EQ(om->GetOrderCount(), 0);
    om->Release();
  };
  refusedAll("without a login");
  QUILLP_QUERY_INFO mq{};
  ITSRequest* rq = nullptr;
  // The result is not needed beyond its code, so it is released in the same line.
  Run(QuillPRequest_QueryMyHolding(m_obj, &rq, &mq), rq, code)->Release();
  EXPECT_NE(code, 0);
  Mix("ePwdChangAlert", code);
  EXPECT_NE(code, 0);

  LogIn();
  Detail(theirs.order.number, code);
  EXPECT_NE(code, 0) << "another login's order";
  ITSResultOrderMatch* om = nullptr;
  // The order number stays the same and the account now truly owns it; the refusal must come from
  // the account not being the login's.
  Put(acc.account, "7654321");
  EXPECT_FALSE(QuillPGet_QueryOrderMatch2(m_obj, &acc, &byNumber, &om)) << "another login's account";
  om->Release();
  ITSResultTFXQueryOI* oi = nullptr;
  QUILLP_TFX_QUERYOI_INFO oq{};
  EXPECT_FALSE(QuillPGet_TFXQueryOI(m_obj, &acc, &oq, &oi, nullptr));
  oi->Release();
  // Past days of the login's own accounts only: the other's order is not among them.
  StepTo(Tw(Day2(), 100000));
  for (const QUILLP_QUERYHISORDERDETAIL_RECORD& rec : HisDetail(His(0, 0), code))
    EXPECT_STRNE(rec.number, theirs.order.number.c_str());
  EXPECT_EQ(code, 0);
}

// The same script gives byte-identical answers however the clock is stepped.
TEST_F(QuillQueriesTest, AnswersAreTheSameHoweverTheClockIsStepped) {
  auto run = [&](int stepMinutes) {
    LogIn();
    // 2330 at the second ask fills, 2317 at the fourth bid rests, and the market sale comes half
    // an hour later, so the day holds fills, open orders and changes at different times.
    const std::string day1 = "10:00:01 buy 0012345 2330.TW 1000 " + LevelText("2330.TW", true, 1) +
                             "\n10:00:02 buy 0012345 2317.TW 1000 " + LevelText("2317.TW", false, 3) +
                             "\n10:30:00 sell 0012345 2317.TW 1000 M\n";
    const std::string day2 = "09:10:00 sell 0012345 2330.TW 1000 M\n";
    sim::LoadProblems problems;
    // Both days are loaded before the clock moves, so a single jump has to work off the scripts
    // and the day roll between them in the right order.
    EXPECT_TRUE(QuillSimBroker()->LoadScript(day1, "day1", kDay, problems));
    EXPECT_TRUE(QuillSimBroker()->LoadScript(day2, "day2", Day2(), problems));
    EXPECT_TRUE(problems.empty());
    const int64_t from = Tw(kDay, 100000), to = Tw(Day2(), 100000);
    // With 7 minutes the clock stops at 10:00, 10:07 and so on up to 09:55 of the next day; with 0
    // the loop is left out. The StepTo after it brings both runs to the same instant.
    if (stepMinutes)
      for (int64_t t = from; t < to; t += stepMinutes * 60000) StepTo(t);
    StepTo(to);
    int code = -1;
    std::string bytes;
    const std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD> his = HisDetail(His(0, 0), code);
    bytes.append(reinterpret_cast<const char*>(his.data()), his.size() * sizeof(his[0]));
    const std::vector<QUILLP_QUERYMATCH_RECORD> m = HisMatches(His(0, 0), code);
    bytes.append(reinterpret_cast<const char*>(m.data()), m.size() * sizeof(m[0]));
    for (const std::string& n : TodaysNumbers()) {
      const std::vector<QUILLP_QUERYORDERDETAIL_RECORD> d = Detail(n, code);
      bytes.append(reinterpret_cast<const char*>(d.data()), d.size() * sizeof(d[0]));
    }
    // Two empty answers would be equal too, so there has to be something to compare.
    EXPECT_FALSE(his.empty());
    m_mgr.got.clear();
    return bytes;
  };
  const std::string stepped = run(7);
  // A fresh market, broker and files for the second run; the passwords are new as well, so the
  // answers may not depend on them.
  TearDown();
  SetUp();
  const std::string oneJump = run(0);
  EXPECT_TRUE(stepped == oneJump);
}

// Futures and options: the detail and the past day's matches of a contract order.
TEST_F(QuillQueriesTest, FuturesDetailAndPastMatches) {
  ITSObject* fut = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMF", &fut, nullptr));
  // m_obj becomes the futures object and the securities one is released at once, so TearDown finds
  // the futures object and nothing is left over.
  std::swap(fut, m_obj);
  fut->Release();
  LogIn();
  QUILLP_ORDER_INFO oi = FuturesRow(Level("TXF202601.TF", true, 0), 2);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int code = -1;
  const QUILLP_QUERYORDER_RECORD bought = Order(rq, code);
  ASSERT_EQ(code, 0);

  QUILLP_TFX_QUERY_INFO tq{};
  tq.nDate = 1;
  Put(tq.branch, bought.number);
  ITSResult* r = Run(QuillPRequest_TFXQueryOrderDetail(m_obj, &rq, &tq), rq, code);
  ASSERT_EQ(code, 0);
  ITSResultTFXQueryOrderDetail* d = nullptr;
  ASSERT_TRUE(QuillPResult_TFXQueryOrderDetail(r, &d));
  // At least the order's row and one fill, as the order was placed at the ask.
  ASSERT_GE(d->GetCount(), 2);
  QUILLP_TFX_QUERYORDERDETAIL_RECORD row{};
  int matched = 0;
  for (int i = 0; i < d->GetCount(); ++i) {
    ASSERT_EQ(d->GetRecord(i, &row), 1);
    EXPECT_STREQ(row.number, bought.number);
    EXPECT_EQ(row.nOffset, 0);
    // The order's own row carries the whole quantity, so it must stay out of the sum of the fills.
    if (row.nRowKind == 1) matched += row.nVolume;
  }
  EXPECT_EQ(matched, bought.nMatched);
  // row still holds the last record of the loop, so an update finds it where it stands and answers
  // the last index.
  EXPECT_EQ(d->Merge(&row, QUILL_MERGE_UPDATE), d->GetCount() - 1);
  d->Release();
  r->Release();

  // The order with its fills by number, and an unknown number refused.
  QUILLP_ACCOUNT_INFO acc{};
  Put(acc.account, "7654321");
  QUILLP_TFX_QUERYORDERNO_INFO byNumber{};
  Put(byNumber.number, bought.number);
  ITSResultTFXOrderMatch* om = nullptr;
  ASSERT_TRUE(QuillPGet_TFXQueryOrderMatch2(m_obj, &acc, &byNumber, &om));
  ASSERT_EQ(om->GetOrderCount(), 1);
  QUILLP_TFX_QUERYORDER_RECORD fo{};
  ASSERT_EQ(om->GetOrder(0, &fo), 1);
  EXPECT_STREQ(fo.order.number, bought.number);
  EXPECT_EQ(fo.nOffset, 0);
  int fillMatched = 0;
  for (int i = 0; i < om->GetMatchCount(); ++i) {
    QUILLP_TFX_QUERYMATCH_RECORD fm{};
    ASSERT_EQ(om->GetMatch(i, &fm), 1);
    fillMatched += fm.match.nQuantity;
  }
  EXPECT_EQ(fillMatched, bought.nMatched);
  om->Release();
  Put(byNumber.number, "NO-SUCH-ORDER");
  // Cleared first, so the check below proves that a refused look-up fills the pointer again.
  om = nullptr;
  QuillPGet_TFXQueryOrderMatch2(m_obj, &acc, &byNumber, &om);
  ASSERT_NE(om, nullptr);
  EXPECT_NE(om->GetResultCode(), 0);
  EXPECT_EQ(om->GetOrderCount(), 0);
  om->Release();

  StepTo(Tw(Day2(), 100000));
  const QUILLP_QUERYHISORDER_INFO h = His(kDay, kDay);
  ASSERT_TRUE(QuillPRequest_TFXQueryHisMatch(m_obj, &rq, &h));
  // Summed over the fills, so the test does not depend on how many the book split the order into.
  int pastMatched = 0;
  for (const auto& rec : Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryHisMatch))
    pastMatched += rec.match.nQuantity;
  EXPECT_EQ(pastMatched, bought.nMatched);
  r = Run(QuillPRequest_TFXQueryHisOrderDetail(m_obj, &rq, &h), rq, code);
  ASSERT_TRUE(QuillPResult_TFXQueryHisOrderDetail(r, &d));
  EXPECT_GE(d->GetCount(), 2);
  d->Release();
  r->Release();
}

// The start-up calls: the command line goes on, the data settings need QuillInit.
TEST_F(QuillQueriesTest, StartUpCalls) {
  // Neither value matters as input; the call answers 1, by which the program goes on starting.
  int a = 5, b = 5;
  EXPECT_EQ(QuillProcessCmdLine("peloWend.exe /x", &a, &b), 1);
  EXPECT_TRUE(QuillInitData("d1", "d2", "d3", "app", "host/path", "backup/path"));
  EXPECT_TRUE(QuillRegisterClassFactory());
  // Ends the proxy in the middle of the test, to see the same calls refused without QuillInit.
  TearDown();
  EXPECT_FALSE(QuillInitData("d1", "d2", "d3", "app", "host/path", "backup/path"));
  EXPECT_FALSE(QuillRegisterClassFactory());
  // TearDown has released the object but keeps the pointer; cleared, it cannot be taken for a live
  // one. The SetUp after it gives the framework's own TearDown a running proxy to end.
  m_obj = nullptr;
  SetUp();
}

TEST_F(QuillProxyTest, KindMismatchIsDroppedAndGoneWindowsLeaveNoRecords) {
  LogIn();
  Manager::Pump();
  // Leaves out the login's records, so the counts below speak of the order alone.
  m_mgr.got.clear();
  m_mgr.repostFirstWrong = true;
  int code = -1;
  Buy("2317.TW", Level("2317.TW", true, 0), 1000, code);
  ASSERT_EQ(code, 0);
  Manager::Pump();
  // One message came back with the wrong kind and was dropped; the others of the same order still
  // arrive.
  EXPECT_EQ(m_mgr.dropped, 1);
  EXPECT_FALSE(m_mgr.got.empty());
  EXPECT_EQ(QuillSimPendingNotifies(), 0) << "the dropped record was taken";

  // Posted, then the window goes: its records go with it.
  Buy("2317.TW", Level("2317.TW", true, 0), 1000, code);
  ASSERT_EQ(code, 0);
  // Nothing has been pumped since the order, so its records are still waiting for the window.
  EXPECT_GT(QuillSimPendingNotifies(), 0);
  DestroyWindow(m_mgr.hwnd);
  // The records are given up when the window goes, without waiting for a message that nobody would
  // dispatch.
  EXPECT_EQ(QuillSimPendingNotifies(), 0);
  // And nothing is kept for a window that is gone.
  Buy("2317.TW", Level("2317.TW", true, 0), 1000, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(QuillSimPendingNotifies(), 0);
}

// The proxy's step timer tells what became due without a request: the
// outcome is the same whenever the timer runs, so the test waits for it.
TEST_F(QuillProxyTest, LaterFillsAreToldWithoutARequest) {
  LogIn();
  int code = -1;
  // Rests at the fifth bid, so the fill can come from the script alone.
  const QUILLP_QUERYORDER_RECORD rest = Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  sim::LoadProblems problems;
  ASSERT_TRUE(QuillSimBroker()->LoadScript(std::string("10:00:05 fill ") + rest.number + " 1000 " +
                                               LevelText("2330.TW", false, 4),
                                           "t", kDay, problems));
  ASSERT_TRUE(problems.empty());
  // Looks for the notice that tells this order as filled; the notice of its acceptance has the
  // same number but another state.
  auto filled = [&] {
    for (const Manager::Got& g : m_mgr.got)
      if (g.kind == QUILL_NOTIFY_ORDER && std::strcmp(g.rec.order.number, rest.number) == 0 &&
          g.rec.order.nState == static_cast<int>(sim::OrderState::Filled))
        return true;
    return false;
  };
  Manager::Pump();
  EXPECT_FALSE(filled()) << "not before the market's clock reaches it";
  // Sets the time but does not call QuillSimStep: the proxy's own timer has to notice, and
  // PumpUntil gives it the messages it runs on.
  m_market->GetClock().SetTime(Tw(kDay, 100010));
  EXPECT_TRUE(PumpUntil(filled)) << "the step timer ran the fill";
}

// The same seed and script give byte-identical 1174 records, the clock
// stepped by seconds or in one jump.
TEST_F(QuillProxyTest, RecordsAreTheSameHoweverTheClockIsStepped) {
  auto day = [&](int stepSeconds) {
    LogIn();
    // A buy that rests, a market sale, another buy and a payment a few minutes later: enough to
    // produce order, fill and money records.
    const std::string script = "10:00:01 buy 0012345 2330.TW 1000 " + LevelText("2330.TW", false, 0) +
                               "\n10:00:02 sell 0012345 2317.TW 1000 M\n10:00:03 buy 0012345 2317.TW 2000 " +
                               LevelText("2317.TW", false, 1) + "\n10:03:00 money 0012345 5000\n";
    sim::LoadProblems problems;
    EXPECT_TRUE(QuillSimBroker()->LoadScript(script, "day", kDay, problems));
    EXPECT_TRUE(problems.empty());
    const int64_t from = Tw(kDay, 100000), to = Tw(kDay, 101000);
    // Serves both runs: with 1 it goes from 10:00:01 to 10:10:00 in 600 steps, with 0 it starts at
    // the end and takes a single pass, the step of one millisecond then ending the loop.
    for (int64_t t = stepSeconds ? from + stepSeconds * 1000 : to; t <= to; t += stepSeconds ? stepSeconds * 1000 : 1) {
      m_market->GetClock().SetTime(t);
      QuillSimStep();
      Manager::Pump();
    }
    std::string bytes;
    for (const Manager::Got& g : m_mgr.got)
      bytes += std::to_string(g.kind) + std::string(reinterpret_cast<const char*>(&g.rec), sizeof g.rec);
    // The Manager lives on through the restart, so the first run's records would otherwise be
    // counted in the second.
    m_mgr.got.clear();
    return bytes;
  };
  const std::string bySeconds = day(1);
  // Guards the comparison against two short or empty runs: more than six records, each with its
  // kind's digit, have to be there.
  EXPECT_GT(bySeconds.size(), 6 * (1 + sizeof(QUILL_NOTIFY_RECORD))) << "the day told orders, fills and money";
  TearDown();
  SetUp();
  const std::string oneJump = day(0);
  EXPECT_TRUE(bySeconds == oneJump);
}

// Orders changed at one instant are told together: one order as kind 5,
// several as kind 4 (keys and numbers), their new fills as kind 3, the
// lists to read again as one kind 2.
TEST_F(QuillProxyTest, OneInstantsChangesAreToldTogether) {
  LogIn();
  int code = -1;
  const std::string price = LevelText("2330.TW", false, 4);
  // Both orders rest at their fifth bids and wait for the script, which fills the first completely
  // and the second by half, at the same second.
  const QUILLP_QUERYORDER_RECORD a = Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  const QUILLP_QUERYORDER_RECORD b = Buy("2317.TW", Level("2317.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  sim::LoadProblems problems;
  ASSERT_TRUE(QuillSimBroker()->LoadScript(std::string("10:00:05 fill ") + a.number + " 1000 " + price +
                                               "\n10:00:05 fill " + b.number + " 500 " + LevelText("2317.TW", false, 4),
                                           "t", kDay, problems));
  Manager::Pump();
  // Drops what the login and the two orders told, so the three records after the step are the
  // whole of it.
  m_mgr.got.clear();
  m_market->GetClock().SetTime(Tw(kDay, 100010));
  QuillSimStep();
  Manager::Pump();
  // One record for the orders, one for the fills and one for the lists, in this order; told one by
  // one it would be more.
  ASSERT_EQ(m_mgr.got.size(), 3u);
  const QUILL_NOTIFY_RECORD& orders = m_mgr.got[0].rec;
  EXPECT_EQ(m_mgr.got[0].kind, QUILL_NOTIFY_ORDERS);
  EXPECT_STREQ(orders.account, "0012345");
  ASSERT_EQ(orders.orders.nCount, 2);
  EXPECT_STREQ(orders.orders.ids[0], a.number);
  EXPECT_STREQ(orders.orders.ids[1], b.number);
  // ids are the order numbers; the keys beside them must tell the two orders apart as well.
  EXPECT_NE(orders.orders.keys[0], orders.orders.keys[1]);
  EXPECT_EQ(m_mgr.got[1].kind, QUILL_NOTIFY_MATCHES);
  EXPECT_EQ(m_mgr.got[1].rec.orders.nCount, 2);
  EXPECT_STREQ(m_mgr.got[1].rec.orders.ids[1], b.number) << "a fill names its order";
  EXPECT_EQ(m_mgr.got[2].kind, QUILL_NOTIFY_LISTS);
  EXPECT_EQ(m_mgr.got[2].rec.lists.nLists, QUILL_LIST_MONEY | QUILL_LIST_HOLDINGS);

  // The merge of a record into a typed result.
  QUILLP_QUERY_INFO q{};
  Put(q.account, "0012345");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryAll(m_obj, &rq, &q));
  ITSResult* r = RunRequest(rq, m_tracker);
  ITSResultQueryOrder* all = nullptr;
  ASSERT_TRUE(QuillPResult_QueryAll(r, &all));
  ASSERT_EQ(all->GetCount(), 2);
  QUILLP_QUERYORDER_RECORD first{}, fresh{};
  ASSERT_EQ(all->GetRecord(0, &first), 1);
  // A quantity the broker did not give, so the merged copy can be recognised afterwards.
  first.nMatched = 999;
  // The same values under a number the list does not have, which makes it a new key.
  fresh = first;
  Put(fresh.number, "ZZZZZ");
  struct Case {
    const char* name;
    const QUILLP_QUERYORDER_RECORD* rec;
    int code, index, count;
  } cases[] = {
      {"update where it is", &first, QUILL_MERGE_UPDATE, 0, 2},
      {"replace: the old copy goes, the new one is last", &first, QUILL_MERGE_REPLACE, 1, 2},
      {"a new key is added", &fresh, QUILL_MERGE_UPDATE, 2, 3},
      {"nothing to merge", nullptr, QUILL_MERGE_UPDATE, -1, 3},
  };
  // Works on one list from row to row: [a, b] stays in place, becomes [b, a] with index 1, then
  // [b, a, fresh] with index 2; a null record answers -1 and changes nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(all->Merge(c.rec, c.code), c.index) << c.name;
    EXPECT_EQ(all->GetCount(), c.count) << c.name;
  }
  QUILLP_QUERYORDER_RECORD got{};
  // After the replace a is at index 1 with the 999 it was given, and b has moved up to 0.
  ASSERT_EQ(all->GetRecord(1, &got), 1);
  EXPECT_EQ(got.nMatched, 999);
  ASSERT_EQ(all->GetRecord(0, &got), 1);
  EXPECT_STREQ(got.number, b.number);
  all->Release();
  r->Release();
}

// The exchanges' day phases as kind 1, every boundary told once, whether the
// clock jumps or steps.
TEST_F(QuillProxyTest, ExchangePhasesAreToldAtEveryBoundary) {
  // Not constant, and taken by reference in run, so the night part below can use the same function
  // with other times.
  int64_t from = Tw(kDay, 100000), to = Tw(kDay, 150500);
  auto run = [&](int stepSeconds) {
    LogIn();
    Manager::Pump();
    m_mgr.got.clear();
    // Goes minute by minute through 305 steps from 10:00 to 15:05, or with 0 in one pass straight
    // to the end.
    for (int64_t t = stepSeconds ? from + stepSeconds * 1000 : to; t <= to; t += stepSeconds ? stepSeconds * 1000 : 1) {
      m_market->GetClock().SetTime(t);
      QuillSimStep();
    }
    Manager::Pump();
    // Service, exchange and phase as one line each, in the order told; other kinds of notice are
    // passed over.
    std::vector<std::string> told;
    for (const Manager::Got& g : m_mgr.got)
      if (g.kind == QUILL_NOTIFY_EXCHANGE)
        told.push_back(std::string(g.rec.serviceId) + " " + g.rec.exchange.code + " " +
                       std::to_string(g.rec.exchange.nPhase));
    return told;
  };
  const std::vector<std::string> stepped = run(60);
  // In the order of time: the odd-lot session at 13:40, the futures day's
  // end just after 13:45 (its closing instant still trades), the futures
  // date's roll to the night session's at 14:30 (before its open), the stock
  // day's end just after 14:30 (the odd-lot session's closing match still
  // trades), the night session at 15:00 and the emerging market's end just
  // after 15:00 (the securities service and its web channel trade both
  // stock markets).
  EXPECT_EQ(stepped, (std::vector<std::string>{"SIMS TW 3", "SIMW TW 3", "SIMF TF 4", "SIMF TF 0", "SIMS TW 4",
                                               "SIMW TW 4", "SIMF TF 2", "SIMS EM 4", "SIMW EM 4"}));
  // The broker cannot go back in time, so the jump needs a fresh proxy and market.
  TearDown();
  SetUp();
  EXPECT_EQ(run(0), stepped);

  // Over the night into the next day's opening: the night session's end,
  // the stock date's roll at midnight, the pre-open and the opens.
  from = Tw(kDay, 150500);
  // kDay + 1 is the next trading day, so 09:10 lies after the stock market's opening.
  to = Tw(kDay + 1, 91000);
  TearDown();
  SetUp();
  // SetUp puts the clock at 10:00; without this the night run would tell the afternoon's phases as
  // well.
  m_market->GetClock().SetTime(from);
  const std::vector<std::string> night = run(300);
  // The night is searched for its main phases; the full list is then held against the jump's,
  // which checks the order and the number.
  EXPECT_NE(std::find(night.begin(), night.end(), "SIMS TW 1"), night.end()) << "the pre-open";
  EXPECT_NE(std::find(night.begin(), night.end(), "SIMS TW 2"), night.end()) << "the open";
  EXPECT_NE(std::find(night.begin(), night.end(), "SIMS EM 2"), night.end());
  TearDown();
  SetUp();
  m_market->GetClock().SetTime(from);
  EXPECT_EQ(run(0), night) << "a jump over the night tells what steps tell";
}

// The broker's day roll is told to every account as one kind 2 naming every
// list and the new trading date, the same however the clock steps.
TEST_F(QuillProxyTest, TheDayRollIsToldToEveryAccountAsAllItsLists) {
  auto run = [&](int stepSeconds) {
    // The login has to come after the market's day, so that its own notices are told before the
    // roll and cleared with the rest.
    m_market->GetClock().SetTime(Tw(kDay, 150500));
    LogIn();
    Manager::Pump();
    m_mgr.got.clear();
    const int64_t from = Tw(kDay, 150500), to = Tw(kDay + 1, 91000);
    for (int64_t t = stepSeconds ? from + stepSeconds * 1000 : to; t <= to; t += stepSeconds ? stepSeconds * 1000 : 1) {
      m_market->GetClock().SetTime(t);
      QuillSimStep();
    }
    Manager::Pump();
    std::vector<std::string> told;
    // A trading date in a list notice marks the day roll; ordinary list notices leave it 0 and are
    // passed over.
    for (const Manager::Got& g : m_mgr.got)
      if (g.kind == QUILL_NOTIFY_LISTS && g.rec.lists.nTradeDate)
        told.push_back(std::string(g.rec.serviceId) + " " + g.rec.account + " " + std::to_string(g.rec.lists.nLists) +
                       " " + std::to_string(g.rec.lists.nAll) + " " + std::to_string(g.rec.lists.nTradeDate));
    return told;
  };
  const std::vector<std::string> stepped = run(300);
  // Built from the broker's own set-up, so an account added to its file is expected here without
  // touching the test: service, account, the lists, the whole-list mark and the new date.
  std::vector<std::string> expect;
  for (const sim::BrokerAccount& a : QuillSimBroker()->Setup().accounts)
    expect.push_back(a.service + " " + a.id + " 15 1 " + std::to_string(kDay + 1));
  EXPECT_EQ(stepped, expect);
  TearDown();
  SetUp();
  EXPECT_EQ(run(0), stepped) << "a jump tells the roll as steps do";
}

// The message side hands its order reports over on its own thread, in the
// order the broker told its events; the rows are the execution lines.
TEST_F(QuillProxyTest, MessageSideHandsReportsOverInOrderOffTheMainThread) {
  struct Sink : ITradeMsgEvent {
    std::mutex lock;
    std::condition_variable cv;
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;
    // Called on the message side's thread, so what it stores is under the lock.
    void TradeMsgNotify(int kind, LPARAM h) override {
      std::string text;
      if (kind == 9) {
        // The length is asked first to size the buffer, and the text is then cut to what was
        // really copied.
        text.resize(static_cast<size_t>(QuillMGetDynamicDataLength(h)));
        text.resize(static_cast<size_t>(QuillMGetDynamicData(h, &text[0], static_cast<int>(text.size()))));
      }
      std::lock_guard<std::mutex> g(lock);
      texts.push_back(text);
      threads.push_back(std::this_thread::get_id());
      // Signalled while the lock is held, so a waiter sees the text it was woken for.
      cv.notify_all();
    }
    bool WaitFor(size_t n) {
      std::unique_lock<std::mutex> g(lock);
      // The condition is looked at before waiting as well, so reports that came before the call
      // are counted.
      return cv.wait_for(g, std::chrono::seconds(10), [&] { return texts.size() >= n; });
    }
  } sink;
  LogIn();
  ASSERT_TRUE(QuillMInit(m_mgr.hwnd, &sink));
  ASSERT_EQ(m_obj->GetMsgServerCount(), 2);
  QUILLP_ACCINFO e{};
  ASSERT_EQ(m_obj->GetMsgServer(0, &e), 1);
  ASSERT_TRUE(QuillMsgConnect(e.nMsgServer, e.msgConnKey, e.msgAddress, e.nMsgPort, 0, e.msgGroup, 0, 1));
  // A second connection to a server that does not exist, to see that its failure is told by itself
  // and does not disturb the first.
  ASSERT_TRUE(QuillMsgConnect(1, "ELSEWHERE", "msg.nowhere", 1, 0, "SIM", 0, 1));
  // Subscribing needs an account of this login on this service; the futures account is the user's
  // but belongs to another service.
  EXPECT_FALSE(QuillAddMsg("SIMS", "7654321", 1)) << "not an account of the login on the service";
  ASSERT_TRUE(QuillAddMsg(e.msgId, e.msgKey, 1));
  // The symbol is a handle of its own and has to be given back with QuillReleaseMsgSymbol.
  void* sym = QuillGetMsgSymbol(e.msgId, e.msgKey);
  ASSERT_NE(sym, nullptr);

  std::vector<std::string> told;  // the broker's events of the account, as the reports must follow them
  // Listens to the broker directly and notes its events in order; the reports are held against
  // this list. Events without an order, such as those on money, have id 0 and are left out.
  const int sub = QuillSimBroker()->Subscribe([&](const sim::BrokerEvent& ev) {
    if (ev.account == "0012345" && ev.order.id) told.push_back(ev.order.number + " " + sim::BrokerEventName(ev.kind));
  });
  int code = -1;
  const QUILLP_QUERYORDER_RECORD filled = Buy("2330.TW", Level("2330.TW", true, 1), 2000, code);
  ASSERT_EQ(code, 0);
  const QUILLP_QUERYORDER_RECORD rest = Buy("2317.TW", Level("2317.TW", false, 4), 1000, code);
  QUILLP_CANCEL_INFO cc{};
  Put(cc.number, rest.number);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &cc));
  Order(rq, code);
  // Stops before the comparison, so an event that comes later cannot make the list longer than the
  // reports waited for.
  QuillSimBroker()->Unsubscribe(sub);
  ASSERT_GE(told.size(), 4u);

  // The reports come over another thread, so the test waits for as many as the broker told and
  // then checks that there are not more.
  ASSERT_TRUE(sink.WaitFor(told.size()));
  ASSERT_EQ(sink.texts.size(), told.size());
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_NE(sink.threads[i], std::this_thread::get_id()) << i;
    // The message server's tagged report: body field 4 the order number.
    const std::string& t = sink.texts[i];
    // The literal is in two parts because the hex escape would otherwise take the digit 4 as its
    // own. The search begins after the first \x05, where the body starts, as the tag 4 occurs
    // before it too.
    const size_t at = t.find("\x07" "4\x06", t.find('\x05'));
    ASSERT_NE(at, std::string::npos) << t;
    // Steps over the three characters of the tag and compares the five of the order number.
    EXPECT_EQ(t.substr(at + 3, 5), told[i].substr(0, 5)) << i << ": in the broker's order";
    EXPECT_EQ(t.compare(0, 4, "1\x06" "2\x07"), 0) << "a report the receiver converts";
    EXPECT_NE(t.find("3\x06ORDR\x07" "4\x06" "0012345"), std::string::npos) << "the server's MsgID, the MsgKey";
  }

  // One row per fill, each told as 1144 kind 2 after the connection statuses.
  const int fills = static_cast<int>(QuillSimBroker()->Fills("0012345").size());
  ASSERT_GT(fills, 0);
  // Counts one kind of notice. The lambda is asked again after each pump, while the rows keep
  // coming from the other thread.
  auto rows = [&] {
    int n = 0;
    for (const Manager::MsgGot& g : m_mgr.msgs) n += g.kind == 2;
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return rows() == fills; })) << rows() << " rows of " << fills << " fills; " << m_mgr.msgs.size() << " notices";
  ASSERT_GE(m_mgr.msgs.size(), 2u);
  EXPECT_EQ(m_mgr.msgs[0].kind, 0);
  EXPECT_EQ(m_mgr.msgs[0].rec.nStatus, 100);
  EXPECT_STREQ(m_mgr.msgs[0].rec.text, e.msgConnKey);
  // The notice of the failed connection comes second, as that connection was asked for second.
  EXPECT_EQ(m_mgr.msgs[1].rec.nStatus, sim::kStatusNoServer) << "no such server";
  EXPECT_EQ(QuillGetMsgSymbolCount(sym), fills);
  QUILLM_SYMBOL_HEADER h{};
  ASSERT_TRUE(QuillGetMsgSymbolHeader(sym, &h));
  EXPECT_EQ(h.nCount, fills);
  // Fixed-size rows side by side: row k, counted from 0, begins at k * kQuillMsgRowSize.
  std::vector<char> data(static_cast<size_t>(fills) * kQuillMsgRowSize);
  // Rows are numbered from 1 here, so the first one is asked for as 1 and not 0.
  ASSERT_EQ(QuillGetMsgSymbolData(sym, 1, fills, data.data(), kQuillMsgRowSize), fills);
  const std::string row(data.data());
  EXPECT_EQ(row.size(), 105u) << row;
  EXPECT_EQ(row.substr(0, 4), "1001");
  // The row is read in columns: four characters of mark, seven of account from 4, five of order
  // number from 11, and the symbol padded to six from 19.
  EXPECT_EQ(row.substr(4, 7), "0012345");
  EXPECT_EQ(row.substr(11, 5), filled.number);
  EXPECT_EQ(row.substr(19, 6), "2330  ");
  QuillReleaseMsgSymbol(sym);
  EXPECT_TRUE(QuillRemoveMsg(e.msgId, e.msgKey));
  // With the subscription removed the symbol can no longer be opened, though the handle was
  // released before.
  EXPECT_EQ(QuillGetMsgSymbol(e.msgId, e.msgKey), nullptr);
}

// A dropped message server is one fault for every client of it: the message
// side and the message service (Tamrow) both hear it go and come back, hear
// nothing meanwhile, and then the same rows it kept.
TEST_F(QuillProxyTest, DroppedMessageServerIsSeenByTheMessageSideAndTamrow) {
  struct Sink : ITradeMsgEvent {
    // Written by the message side's thread and read by the test's, hence atomic.
    std::atomic<int> reports{0};
    void TradeMsgNotify(int kind, LPARAM) override { reports += kind == 9; }
  } sink;
  std::vector<std::string> velt;  // Tamrow's 1144s, as the message side's are written below
  zephtest::HandlerWindow tw([&](UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_MSG_NOTIFY) return false;
    MSG_NOTIFY_RECORD r{};
    int kind = -1;
    // Turned into short texts at once, as the record is taken from the message and may not be
    // fetched again.
    if (VeltMGetNotify(lp, &r, &kind))
      velt.push_back(kind == 0 ? "status " + std::to_string(r.nStatus)
                     : kind == 2 || kind == 3 ? "rows " + std::to_string(r.nIndex) + "+" + std::to_string(r.nCount)
                                              : "kind " + std::to_string(kind));
    return true;
  });
  struct TamrowEnd {
    // Ends the message service when the test leaves, also through a failed ASSERT. It is declared
    // after the window and the list it writes to, so it goes before them.
    ~TamrowEnd() {
      VeltMsgFiniData();
      VeltMsgFini();
    }
  } tamrowEnd;
  auto quill = [&] {
    std::vector<std::string> out;
    // The fixed-form reports are left out because the message service has no counterpart; the two
    // lists are then alike except for the message side's states.
    for (const Manager::MsgGot& g : m_mgr.msgs)
      if (g.kind != 5)  // the order reports' fixed form
        out.push_back(g.kind == 0                  ? "status " + std::to_string(g.rec.nStatus)
                      : g.kind == 2 || g.kind == 3 ? "rows " + std::to_string(g.rec.nIndex) + "+" +
                                                         std::to_string(g.rec.nCount)
                      : g.kind == 6                ? "state " + std::to_string(g.rec.nStatus)
                                                   : "kind " + std::to_string(g.kind));
    return out;
  };
  // Both sides have told exactly these (each hands over in the servers' order).
  auto heard = [&](const std::vector<std::string>& q, const std::vector<std::string>& t) {
    // Waits until both lists are long enough but does not judge: the comparisons below do, and
    // they show the lists when something is missing. The further Pump brings in a notice too many.
    PumpUntil([&] { return TamrowSimWait(1000) && quill().size() >= q.size() && velt.size() >= t.size(); });
    Manager::Pump();
    EXPECT_EQ(quill(), q);
    EXPECT_EQ(velt, t);
  };

  LogIn();
  ASSERT_TRUE(QuillMInit(m_mgr.hwnd, &sink));
  QUILLP_ACCINFO e{};
  ASSERT_EQ(m_obj->GetMsgServer(0, &e), 1);
  ASSERT_STREQ(e.msgKey, "0012345");
  // Both sides are led to the same server with the same address and port, one by the login's
  // record, the other by hand.
  ASSERT_TRUE(QuillMsgConnect(e.nMsgServer, e.msgConnKey, e.msgAddress, e.nMsgPort, 0, e.msgGroup, 0, 1));
  ASSERT_TRUE(QuillAddMsg(e.msgId, e.msgKey, 1));
  const std::string branch = QuillSimBroker()->Setup().FindAccount("0012345")->branch;
  ASSERT_TRUE(VeltMsgInit(tw.hwnd()));
  ASSERT_TRUE(VeltMsgAddConnectInfo("SIMS_MSG", e.msgAddress, e.msgAddress, e.nMsgPort, 0));
  ASSERT_TRUE(VeltMsgConnect("SIMS_MSG", 0));
  ASSERT_EQ(VeltMsgAddMsg(branch.c_str(), "0012345"), 1);
  heard({"status 100"}, {"status 100"});

  std::shared_ptr<sim::BrokerServers> servers = sim::BrokerServers::For(QuillSimBroker());
  ASSERT_TRUE(servers->Drop(sim::ServerKind::Message, "MSG_SIMS"));
  // The lists are not cleared between the steps, so each call repeats what came before and adds
  // the new notices at the end.
  heard({"status 100", "status 201", "kind 7", "state 0"}, {"status 100", "status 201", "kind 7"});
  int code = -1;
  // Filled while the server is down, so no row may arrive yet: the next list has none before
  // status 101.
  Buy("2330.TW", Level("2330.TW", true, 1), 2000, code);
  ASSERT_EQ(code, 0);
  const int fills = static_cast<int>(QuillSimBroker()->Fills("0012345").size());
  ASSERT_GT(fills, 0);
  ASSERT_TRUE(servers->Restore(sim::ServerKind::Message, "MSG_SIMS"));
  // The rows come in one notice: two fills give rows 1+2, from row 1 and two of them.
  const std::string rows = "rows 1+" + std::to_string(fills);
  heard({"status 100", "status 201", "kind 7", "state 0", "status 101", "state 1", rows},
        {"status 100", "status 201", "kind 7", "status 101", rows});
  EXPECT_EQ(sink.reports, 0) << "a dropped server's reports are kept as its rows, not told later";

  // The same rows on both sides.
  void* sym = QuillGetMsgSymbol(e.msgId, e.msgKey);
  ASSERT_NE(sym, nullptr);
  // Both buffers have the same size, so the rows can be compared byte for byte.
  std::vector<char> a(static_cast<size_t>(fills) * kQuillMsgRowSize), b(a.size());
  ASSERT_EQ(QuillGetMsgSymbolData(sym, 1, fills, a.data(), kQuillMsgRowSize), fills);
  ASSERT_EQ(VeltMsgGetMsgData(branch.c_str(), "0012345", 1, fills, b.data(), kQuillMsgRowSize), fills);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::string(a.data()).substr(0, 2), "10");
  QuillReleaseMsgSymbol(sym);
}

// The message side's notices of one subscription through a server fault:
// its reports in fixed columns (5), its state (6), and what it held read
// again as a whole after the server is back (4, then the rows).
TEST_F(QuillProxyTest, MessageSideTellsReportsStatesAndReloads) {
  struct Sink : ITradeMsgEvent {
    void TradeMsgNotify(int, LPARAM) override {}
  } sink;
  LogIn();
  ASSERT_TRUE(QuillMInit(m_mgr.hwnd, &sink));
  QUILLP_ACCINFO e{};
  ASSERT_EQ(m_obj->GetMsgServer(0, &e), 1);
  // Subscribed before there is a connection: the subscription stands with state 0 and becomes 1
  // when the server is reached.
  ASSERT_TRUE(QuillAddMsg(e.msgId, e.msgKey, 1));
  void* sym = QuillGetMsgSymbol(e.msgId, e.msgKey);
  ASSERT_NE(sym, nullptr);
  QUILLM_SYMBOL_HEADER h{};
  ASSERT_TRUE(QuillGetMsgSymbolHeader(sym, &h));
  EXPECT_EQ(h.nState, 0) << "not connected yet";
  ASSERT_TRUE(QuillMsgConnect(e.nMsgServer, e.msgConnKey, e.msgAddress, e.nMsgPort, 0, e.msgGroup, 0, 1));
  auto kinds = [&] {
    std::vector<int> k;
    for (const Manager::MsgGot& g : m_mgr.msgs) k.push_back(g.kind);
    return k;
  };
  // Waits for a number of notices since the last clear of msgs, not for certain kinds.
  auto waitFor = [&](size_t n) { return PumpUntil([&] { return m_mgr.msgs.size() >= n; }); };
  ASSERT_TRUE(waitFor(2));
  // The connection's status first, then the state of the subscription that had been waiting for
  // it.
  EXPECT_EQ(kinds(), (std::vector<int>{0, 6}));
  EXPECT_EQ(m_mgr.msgs[1].rec.nStatus, 1);
  EXPECT_STREQ(m_mgr.msgs[1].rec.msgId, e.msgId);
  EXPECT_STREQ(m_mgr.msgs[1].rec.msgKey, e.msgKey);

  // A filled order: its reports in fixed columns, and its row.
  int code = -1;
  const QUILLP_QUERYORDER_RECORD first = Buy("2330.TW", Level("2330.TW", true, 1), 1000, code);
  ASSERT_EQ(code, 0);
  // A row may be told as kind 2 or kind 3, so either of them ends the wait.
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<int> k = kinds();
    return std::count(k.begin(), k.end(), 2) + std::count(k.begin(), k.end(), 3) > 0;
  }));
  Manager::Pump();
  int reports = 0;
  for (const Manager::MsgGot& g : m_mgr.msgs)
    if (g.kind == 5) {
      ++reports;
      EXPECT_STREQ(g.rec.msgKey, e.msgKey);
      EXPECT_NE(std::string(g.rec.text).find(first.number), std::string::npos) << g.rec.text;
    }
  EXPECT_GE(reports, 1);
  ASSERT_TRUE(QuillGetMsgSymbolHeader(sym, &h));
  EXPECT_EQ(h.nState, 1);
  // Kept to show later that a fill was added while the server was away.
  const int held = h.nCount;
  ASSERT_GT(held, 0);

  // Dropped with rows held, a fill meanwhile, then back.
  std::shared_ptr<sim::BrokerServers> servers = sim::BrokerServers::For(QuillSimBroker());
  m_mgr.msgs.clear();
  ASSERT_TRUE(servers->Drop(sim::ServerKind::Message, "MSG_SIMS"));
  ASSERT_TRUE(waitFor(3));
  // The connection's status, the notice of kind 7 naming the connection, and the subscription's
  // state going to 0.
  EXPECT_EQ(kinds(), (std::vector<int>{0, 7, 6}));
  EXPECT_EQ(m_mgr.msgs[1].rec.nStatus, sim::kStatusDown);
  EXPECT_STREQ(m_mgr.msgs[1].rec.text, e.msgConnKey);
  EXPECT_EQ(m_mgr.msgs[2].rec.nStatus, 0);
  ASSERT_TRUE(QuillGetMsgSymbolHeader(sym, &h));
  EXPECT_EQ(h.nState, 0);
  // The rows grow at the broker while this side hears nothing; what it holds is now out of date by
  // this fill.
  Buy("2330.TW", Level("2330.TW", true, 1), 1000, code);
  ASSERT_EQ(code, 0);
  const int fills = static_cast<int>(QuillSimBroker()->Fills("0012345").size());
  ASSERT_GT(fills, held);
  m_mgr.msgs.clear();
  ASSERT_TRUE(servers->Restore(sim::ServerKind::Message, "MSG_SIMS"));
  // Both have to be reached: the count may be right while the last notices are still on their way.
  ASSERT_TRUE(PumpUntil([&] { return QuillGetMsgSymbolCount(sym) == fills && kinds().size() >= 4; }));
  Manager::Pump();
  const std::vector<int> k = kinds();
  ASSERT_GE(k.size(), 4u);
  EXPECT_EQ(std::vector<int>(k.begin(), k.begin() + 3), (std::vector<int>{0, 6, 4}));
  EXPECT_EQ(m_mgr.msgs[0].rec.nStatus, sim::kStatusRestored);
  EXPECT_EQ(m_mgr.msgs[1].rec.nStatus, 1);
  // The last notice tells the rows, and by it the whole list was read again and not just the new
  // fill.
  const Manager::MsgGot& rows = m_mgr.msgs.back();
  EXPECT_TRUE(rows.kind == 3 || rows.kind == 2);
  EXPECT_EQ(rows.rec.nIndex, 1) << "what it held is read again from the first row";
  // Works out the last row told: from row 1 with a count of 2 it is 1 + 2 - 1 = 2. Kind 2 stands
  // for one row, whatever its count says.
  EXPECT_EQ(rows.rec.nIndex + (rows.kind == 3 ? rows.rec.nCount : 1) - 1, fills);
  QuillReleaseMsgSymbol(sym);
}

// The futures, overseas and trade-date queries answer from the same broker state.
// A calendar spread is one order of two legs: its record and the record of
// each fill of the pair are kind 7 with the second leg, whose own order and
// fill are not listed apart.
TEST_F(QuillProxyTest, ACalendarSpreadIsOneTwoLegOrderAndOneRecordPerFilledPair) {
  ITSObject* fut = nullptr;
  ASSERT_NO_FATAL_FAILURE(UseFuturesService(&fut));
  // The buyer pays the near contract's ask and gets the far one's bid, so their difference is the
  // price that trades at once; 5 more leaves room. An ask of 23010 and a bid of 23030 give -20 + 5
  // = -15.
  QUILLP_ORDER_INFO oi = FuturesRow(Level("TXF202601.TF", true, 0) - Level("TXF202602.TF", false, 0) + 5, 1);
  Put(oi.symbol2, "TXF202602.TF");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int code = -1;
  const QUILLP_QUERYORDER_RECORD sent = Order(rq, code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(sent.nMatched, 1) << "the books meet the limit at once";

  QUILLP_TFX_QUERY_INFO tq{};
  ASSERT_TRUE(QuillPRequest_TFXQueryAll(m_obj, &rq, &tq));
  const auto orders = Records<QUILLP_TFX_QUERYORDER_RECORD>(rq, QuillPResult_TFXQueryAll);
  // One order although two contracts were traded: the second leg appears in the same record, as
  // its symbol2 and nSide2.
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_STREQ(orders[0].order.number, sent.number);
  EXPECT_EQ(orders[0].nKind, 7);
  EXPECT_STREQ(orders[0].symbol2, "TXF202602.TF");
  EXPECT_EQ(orders[0].nSide2, 2);

  ASSERT_TRUE(QuillPRequest_TFXQueryMatch(m_obj, &rq, &tq));
  const auto fills = Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryMatch);
  ASSERT_EQ(fills.size(), 1u);
  const QUILLP_TFX_QUERYMATCH_RECORD& f = fills[0];
  EXPECT_EQ(f.nKind, 7);
  EXPECT_STREQ(f.match.number, sent.number);
  EXPECT_STREQ(f.match.symbol, "TXF202601.TF");
  EXPECT_EQ(f.match.nSide, 1);
  EXPECT_STREQ(f.symbol2, "TXF202602.TF");
  EXPECT_EQ(f.nSide2, 2);
  EXPECT_EQ(f.match.nQuantity, 1);
  EXPECT_GT(f.match.dPrice, 0);
  EXPECT_GT(f.dPrice2, 0);
  // What was paid is the first price less the second, and it must not exceed the limit; the small
  // allowance is for the rounding of doubles.
  EXPECT_LE(f.match.dPrice - f.dPrice2, oi.dPrice + 1e-9) << "within the spread's limit";
  // Puts the securities object back for TearDown and releases the futures one, as
  // UseFuturesService leaves it to the caller.
  std::swap(fut, m_obj);
  fut->Release();
}

TEST_F(QuillProxyTest, FuturesOverseasAndTradeDateQueries) {
  ITSObject* fut = nullptr;
  ASSERT_NO_FATAL_FAILURE(UseFuturesService(&fut));
  QUILLP_ORDER_INFO oi = FuturesRow(Level("TXF202601.TF", true, 0), 2);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int code = -1;
  const QUILLP_QUERYORDER_RECORD bought = Order(rq, code);
  ASSERT_EQ(code, 0);
  // Both contracts have to fill, since the position at the end is checked for two.
  ASSERT_EQ(bought.nMatched, 2);

  QUILLP_TFX_QUERY_INFO tq{};
  ASSERT_TRUE(QuillPRequest_TFXQueryAll(m_obj, &rq, &tq));
  ITSResult* r = RunRequest(rq, m_tracker);
  ITSResultTFXQueryOrder* orders = nullptr;
  ASSERT_TRUE(QuillPResult_TFXQueryAll(r, &orders));
  ASSERT_EQ(orders->GetCount(), 1);
  QUILLP_TFX_QUERYORDER_RECORD o{};
  ASSERT_EQ(orders->GetRecord(0, &o), 1);
  EXPECT_STREQ(o.order.number, bought.number);
  EXPECT_EQ(o.nOffset, 0);
  // The merge finds the record by its key, so the list stays at one and the index is 0.
  EXPECT_EQ(orders->Merge(&o, QUILL_MERGE_UPDATE), 0);
  orders->Release();
  r->Release();

  ASSERT_TRUE(QuillPRequest_TFXQueryMatch(m_obj, &rq, &tq));
  int matched = 0;
  for (const auto& m : Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryMatch))
    matched += m.match.nQuantity;
  EXPECT_EQ(matched, 2);

  ASSERT_TRUE(QuillPRequest_TFXQueryOI(m_obj, &rq, &tq));
  const auto positions = Records<QUILLP_TFX_OI_RECORD>(rq, QuillPResult_TFXQueryOI);
  ASSERT_EQ(positions.size(), 3u) << "beside the contract and the spread the account started with";
  // The positions the account started with come first, so the one just bought is the third.
  const QUILLP_TFX_OI_RECORD& pos = positions[2];
  EXPECT_STREQ(pos.symbol, "TXF202601.TF");
  // The spread: one row of both legs, each at its own average price.
  EXPECT_STREQ(positions[1].symbol, "MXF202702.TF");
  EXPECT_EQ(positions[1].nSide, 1);
  EXPECT_STREQ(positions[1].symbol2, "MXF202703.TF");
  EXPECT_EQ(positions[1].nSide2, 2);
  EXPECT_EQ(positions[1].nQuantity, 1);
  EXPECT_DOUBLE_EQ(positions[1].dAvgPrice, 23010);
  EXPECT_DOUBLE_EQ(positions[1].dAvgPrice2, 23040);
  EXPECT_EQ(pos.nSide, 1);
  EXPECT_EQ(pos.nQuantity, 2);
  EXPECT_GT(pos.dAvgPrice, 0);
  // Buying at a limit can only bring the same price or a better one, up to rounding.
  EXPECT_LE(pos.dAvgPrice, oi.dPrice + 1e-9);
  // The two-leg positions by trade type: the spread is a futures spread
  // (10), no option combination (8); any other type gives every position.
  for (const auto& [type, rows] : {std::pair{10, 1u}, {8, 0u}, {300, 3u}, {-1, 3u}}) {
    QUILLP_TFX_QUERY_INFO two = tq;
    two.nTradeType = type;
    ASSERT_TRUE(QuillPRequest_TFXQueryOI2(m_obj, &rq, &two));
    const auto legs = Records<QUILLP_TFX_OI_RECORD>(rq, QuillPResult_TFXQueryOI2);
    ASSERT_EQ(legs.size(), rows) << type;
    // For an empty answer there is no row to look at; the size has been checked.
    if (rows) {
      // Alone in the answer the spread is at 0; among the three positions it is the second.
      const size_t at = rows == 1 ? 0 : 1;
      EXPECT_STREQ(legs[at].symbol2, "MXF202703.TF") << type;
      EXPECT_EQ(legs[at].nQuantity, positions[1].nQuantity) << type;
      EXPECT_DOUBLE_EQ(legs[at].dAvgPrice, positions[1].dAvgPrice) << type;
      EXPECT_DOUBLE_EQ(legs[at].dAvgPrice2, positions[1].dAvgPrice2) << type;
    }
  }
  // Each answer is its own kind.
  ASSERT_TRUE(QuillPRequest_TFXQueryOI2(m_obj, &rq, &tq));
  r = RunRequest(rq, m_tracker);
  ITSResultTFXQueryOI* asSingle = nullptr;
  // The queries for single and two-leg positions use the same record but count as different kinds
  // of result.
  EXPECT_FALSE(QuillPResult_TFXQueryOI(r, &asSingle));
  r->Release();

  // No overseas account: an empty answer, not a refusal.
  QUILLP_QUERY_INFO q{};
  ASSERT_TRUE(QuillPRequest_HKQueryHolding(m_obj, &rq, &q));
  r = RunRequest(rq, m_tracker);
  EXPECT_EQ(r->GetResultCode(), 0);
  ITSResultHKHolding* hk = nullptr;
  ASSERT_TRUE(QuillPResult_HKQueryHolding(r, &hk));
  EXPECT_EQ(hk->GetCount(), 0);
  hk->Release();
  r->Release();

  struct Case {
    // Kind 1 is asked of the futures login, which has no such accounts, so dates come without an
    // account; kind 2 finds its two. The last trading day before Monday the 5th is the 2nd.
    int kind, date, next, last, accounts;
  } cases[] = {{1, 20260105, 20260106, 20260102, 0}, {2, 20260105, 20260106, 20260102, 2}};
  for (const Case& c : cases) {
    QUILLP_TDATE_INFO ti{c.kind};
    ASSERT_TRUE(QuillPRequest_TDate(m_obj, &rq, &ti));
    r = RunRequest(rq, m_tracker);
    ASSERT_EQ(r->GetResultCode(), 0) << c.kind;
    ITSResultTDate* td = nullptr;
    ASSERT_TRUE(QuillPResult_TDate(r, &td));
    // The market counts in milliseconds, the answer in seconds.
    EXPECT_EQ(td->GetServerTime(), Tw(kDay, 100000) / 1000);
    ASSERT_EQ(td->GetTDateCount(), 1);
    QUILLP_TDATE_RECORD d{};
    ASSERT_EQ(td->GetTDate(0, &d), 1);
    EXPECT_EQ(d.nDate, c.date) << c.kind;
    EXPECT_EQ(d.nNextDate, c.next) << c.kind;
    EXPECT_EQ(d.nLastDate, c.last) << c.kind;
    EXPECT_EQ(d.nAccountKind, c.kind);
    // The next change of date lies ahead, within a day of the server's time.
    EXPECT_GT(d.nNextTime, td->GetServerTime());
    EXPECT_LT(d.nNextTime, td->GetServerTime() + 86400);
    EXPECT_EQ(td->GetAccTDateCount(), c.accounts) << c.kind;
    td->Release();
    r->Release();
  }
  // A kind the service does not know is refused in the answer; the request itself can still be
  // built.
  QUILLP_TDATE_INFO bad{7};
  ASSERT_TRUE(QuillPRequest_TDate(m_obj, &rq, &bad));
  r = RunRequest(rq, m_tracker);
  EXPECT_NE(r->GetResultCode(), 0);
  r->Release();

  const QUILLP_SETTDATE_INFO set{1767542400, 0, 1767283200};
  // Nothing has been set, so the question is refused before the missing record is looked at.
  EXPECT_FALSE(QuillGetTDate("SIMF", 2, nullptr));
  ASSERT_TRUE(QuillSetTDate("SIMF", 2, &set));
  QUILLP_SETTDATE_INFO got{};
  ASSERT_TRUE(QuillGetTDate("SIMF", 2, &got));
  EXPECT_EQ(got.tLastDate, set.tLastDate);
  // The dates are kept by service and kind, so those set for kind 2 do not answer for kind 1.
  EXPECT_FALSE(QuillGetTDate("SIMF", 1, &got));
  std::swap(fut, m_obj);
  fut->Release();
}

// The shared secrets beside the fake tsWend (kept when a run before made them).
void FakeTsWendSecrets() {
  const std::string path = std::string(QUILL_FAKE_TSWEND_DIR "/") + halvane::kTradeSecretsFile;
  halvane::TradeSecrets s;
  // Secrets that can be read are kept, so the ones a test before used stay good; a missing or
  // unreadable file is made anew.
  if (halvane::ReadTradeSecrets(path, s)) return;
  ASSERT_TRUE(halvane::MakeTradeSecrets(s));
  std::string why;
  ASSERT_TRUE(halvane::WriteTradeSecrets(path, s, &why)) << why;
}

// Whether something listens on a loopback port.
bool Listens(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Connecting is the question: it succeeds when something listens and is refused at once on the
  // loopback when nothing does.
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// The carriers' set-up: tsWend's secrets, the install image's market at a
// stepped clock and its broker files.
void AttachCarrierFiles() {
  // For the tests without the fixture: it uses the install image's files as they are, so those
  // tests must not change passwords.
  FakeTsWendSecrets();
  auto market = std::make_shared<sim::Market>(simtest::InstallUniverse());
  market->GetClock().SetStepped(Tw(kDay, 100000));
  VeltAttachMarket(market);
  QuillSimSetFiles(zephtest::AccountsPath().c_str(), zephtest::InstallPath("Sim/Broker.xml").c_str());
}

// The web-service carrier's start: tsWend loaded by name, GetTSObject given
// the address of a pointer, the broker's web service started and Init told
// its port; what cannot start refuses QuillPInit.
TEST(QuillTsWendCarrier, StartsTheWebServiceAndInitialisesTsWend) {
  zephtest::LogCapture log;
  AttachCarrierFiles();
  Manager mgr;
  // The choice is read when QuillPInit starts the carrier, so it can be changed between the
  // attempts, each of which goes through QuillInit and QuillFini.
  QuillSimSetCarrier("tsWend");
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));

  // The install image's tsWend takes its configuration: the carrier starts.
  QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
  EXPECT_TRUE(QuillPInit(mgr.hwnd, "QuillKey", 1));
  EXPECT_NE(QuillSimBroker(), nullptr);
  QuillFini();
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));

  QuillSimSetLibraryDir(QUILL_FAKE_TSWEND_DIR);
  ASSERT_TRUE(QuillPInit(mgr.hwnd, "QuillKey", 1));
  EXPECT_EQ(QuillPGetTSCount(), 4);
  EXPECT_NE(QuillSimBroker(), nullptr) << "the wrapped carrier's broker";
  EXPECT_NE(QuillSimLogins(), nullptr);
  // Gives the very module the carrier has loaded, so the record of calls is the carrier's. The
  // reference also keeps it loaded after QuillFini, which the look at Uninit below needs.
  HMODULE fake = LoadLibraryA(QUILL_FAKE_TSWEND_DIR "/tsWend.dll");
  ASSERT_NE(fake, nullptr);
  auto calls = reinterpret_cast<const char* (*)()>(GetProcAddress(fake, "FakeTsWendCalls"));
  ASSERT_NE(calls, nullptr);
  const std::string seen = calls();
  // Found at position 0, so nothing was called before these two.
  const size_t init = seen.find("GetTSObject address;Init <TSInitData>");
  ASSERT_EQ(init, 0u) << seen;
  const std::string prefix = "<StockServer>https://127.0.0.1:";
  const size_t at = seen.find(prefix);
  ASSERT_NE(at, std::string::npos) << seen;
  // atoi stops at the slash after the number, so the rest of the text does no harm; without digits
  // it gives 0, which the check refuses.
  const int port = std::atoi(seen.c_str() + at + prefix.size());
  ASSERT_GT(port, 0);
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/SIMS/";
  // Six settings have to lead to the one service on the port found above.
  for (const char* key : {"StockServer", "HKStockServer", "StockServerForTrade", "HKStockServerForTrade",
                          "StockServerSim", "StockServerSimForTrade"})
    EXPECT_NE(seen.find(std::string("<") + key + ">" + url + "</" + key + ">"), std::string::npos) << key;
  EXPECT_NE(seen.find("<EncryptMethod>M2</EncryptMethod><StockTradeCheckPeriod>60</StockTradeCheckPeriod>"),
            std::string::npos) << seen;
  // One string for the whole run of calls: it pins that the configuration, the market mask, the
  // mode, the unit provider and the clock follow Init in this order.
  EXPECT_NE(seen.find("</TSInitData>;LoadConfigResources;SetMarketMask 63;SetSimulationMode 1;"
                      "SetTradeUnitProvider set;SetTimeOffset "),
            std::string::npos) << seen;
  EXPECT_TRUE(Listens(port));
  QuillFini();
  // The provider is taken back before Uninit, so tsWend cannot call into a carrier that is going.
  EXPECT_NE(std::string(calls()).find("SetTradeUnitProvider null;Uninit;"), std::string::npos);
  EXPECT_FALSE(Listens(port)) << "stopped and joined at QuillPFini";
  // Released after the last look at calls(), which lives in this module.
  FreeLibrary(fake);

  // Without its certificate or its secrets the web service cannot start.
  zephtest::TempDir empty;
  // The broker file alone is copied into an empty folder, so the certificate the web service needs
  // is missing beside it.
  QuillSimSetFiles(zephtest::AccountsPath().c_str(), empty.file("Broker.xml").c_str());
  std::ofstream(empty.file("Broker.xml")) << ReadAll(zephtest::InstallPath("Sim/Broker.xml"));
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
  EXPECT_FALSE(QuillPInit(mgr.hwnd, "QuillKey", 1)) << "no Certs folder";
  QuillFini();

  QuillSimSetCarrier("other");
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
  // A carrier that is not known is refused and not replaced by the default.
  EXPECT_FALSE(QuillPInit(mgr.hwnd, "QuillKey", 1)) << "an unknown carrier";
  QuillFini();
  QuillSimSetCarrier(nullptr);
  QuillSimSetLibraryDir(nullptr);
  // No fixture cleans up here, so the carrier, the folder, the files and the market are all put
  // back by hand.
  QuillSimSetFiles(nullptr, nullptr);
  VeltAttachMarket(nullptr);
  ZephLogFini();
  const std::string text = log.Text();
  EXPECT_NE(text.find("the web service cannot start"), std::string::npos) << text;
  EXPECT_NE(text.find("no carrier 'other'"), std::string::npos) << text;
}

// The carrier's library loaded and told to prepare ahead, on another thread:
// QuillPInit then starts on the same library; a direct carrier loads nothing.
TEST(QuillTsWendCarrier, APreparedLibraryIsTheOneTheCarrierStartsOn) {
  AttachCarrierFiles();
  Manager mgr;
  QuillSimSetLibraryDir(QUILL_FAKE_TSWEND_DIR);
  HMODULE fake = LoadLibraryA(QUILL_FAKE_TSWEND_DIR "/tsWend.dll");
  ASSERT_NE(fake, nullptr);
  auto calls = reinterpret_cast<const char* (*)()>(GetProcAddress(fake, "FakeTsWendCalls"));
  ASSERT_NE(calls, nullptr);
  // The library records the calls of the whole process, earlier tests included; looking from its
  // present length on leaves those out.
  const size_t from = std::strlen(calls());
  auto seen = [&] { return std::string(calls()).substr(from); };

  QuillSimSetCarrier("direct");
  QuillSimPrepare();
  // Preparing for the direct carrier must not touch the library, though its folder has been set.
  EXPECT_EQ(seen(), "");
  QuillSimSetCarrier("tsWend");
  // Joined before the look, so the call is complete; it also shows that another thread than the
  // one calling QuillPInit may prepare.
  std::thread([] { QuillSimPrepare(); }).join();
  EXPECT_EQ(seen(), "PrepareTSObject;");
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
  EXPECT_TRUE(QuillPInit(mgr.hwnd, "QuillKey", 1));
  // The record goes on from the prepared call: a second copy of the library would have begun a
  // record of its own.
  EXPECT_EQ(seen().find("PrepareTSObject;GetTSObject address;Init <TSInitData>"), 0u) << seen();
  QuillFini();
  FreeLibrary(fake);
  QuillSimSetCarrier(nullptr);
  QuillSimSetLibraryDir(nullptr);
  QuillSimSetFiles(nullptr, nullptr);
  VeltAttachMarket(nullptr);
}

// The web-service carrier in front of the direct one: logins go through the
// wrapped carrier and hand their sessions to tsWend; requests whose rows are
// not switched on are answered by the wrapped carrier.
class QuillTsWendCarrierTest : public QuillProxyTest {
 protected:
  // The fake library is loaded before the proxy starts, so that the position in its record can be
  // taken first and the carrier's own start falls after it.
  void SetUp() override {
    FakeTsWendSecrets();
    QuillSimSetCarrier("tsWend");
    QuillSimSetLibraryDir(QUILL_FAKE_TSWEND_DIR);
    m_fake = LoadLibraryA(QUILL_FAKE_TSWEND_DIR "/tsWend.dll");
    ASSERT_NE(m_fake, nullptr);
    m_calls = reinterpret_cast<const char* (*)()>(GetProcAddress(m_fake, "FakeTsWendCalls"));
    m_secret = reinterpret_cast<const char* (*)(const char*)>(GetProcAddress(m_fake, "FakeTsWendSecret"));
    m_unit = reinterpret_cast<int (*)(const char*, const char*)>(GetProcAddress(m_fake, "FakeTsWendTradeUnit"));
    // One missing export would make the tests call through a null pointer.
    ASSERT_TRUE(m_calls && m_secret && m_unit);
    m_from = std::strlen(m_calls());
    QuillProxyTest::SetUp();
  }
  void TearDown() override {
    // The proxy has to end first: it still calls into the library while it goes, and the reference
    // held here is given up after that.
    QuillProxyTest::TearDown();
    UseCarrier(nullptr);
    FreeLibrary(m_fake);
  }
  // The calls since m_from; a test moves m_from forward to look at one step by itself.
  std::string Calls() const { return std::string(m_calls()).substr(m_from); }
  sim::BrokerSession SessionOf(const std::string& userId) {
    for (const sim::BrokerSession& s : QuillSimLogins()->Sessions())
      if (s.userId == userId) return s;
    // Reports the missing session and returns an empty one, so the comparisons after it fail
    // visibly.
    ADD_FAILURE() << "no session of " << userId;
    return {};
  }

  HMODULE m_fake = nullptr;
  const char* (*m_calls)() = nullptr;
  const char* (*m_secret)(const char*) = nullptr;
  int (*m_unit)(const char*, const char*) = nullptr;
  // A length of the record and not a pointer, as the text may move while it grows.
  size_t m_from = 0;
};

TEST_F(QuillTsWendCarrierTest, HandsEachLoginsSessionToTsWend) {
  zephtest::LogCapture log;
  ITSResultLogin* l = Login(0, "A123456789", m_password);
  ASSERT_EQ(l->GetLoginCode(), QUILL_LOGIN_OK) << l->GetDescription();
  l->Release();
  const sim::BrokerSession main = SessionOf("A123456789");
  // The lists come first, then the seed and the check key, and the login text last; one search
  // string holds the four together, so another order fails.
  std::string calls = Calls();
  EXPECT_NE(calls.find("SetAccountLists A123456789 0012345,7654321,7654322,8800123,0099999 0012345,7654321,7654322,8800123,0099999;SetAesSeed A123456789;"
                       "SetUserCheckKey A123456789;SetLoginInfoText;"),
            std::string::npos) << calls;
  // The record names the calls without their secrets; the values are asked separately and must be
  // those of the broker's session.
  EXPECT_EQ(m_secret("seed:A123456789"), main.seed);
  EXPECT_EQ(m_secret("check:A123456789"), main.checkKey);
  EXPECT_EQ(m_secret("login"), main.loginText);

  // A further user id: its own seed and check key; the login text stays the login's.
  m_from = std::strlen(m_calls());
  l = Login(0, "A123456789A", m_furtherPassword, 1);
  ASSERT_EQ(l->GetLoginCode(), QUILL_LOGIN_OK) << l->GetDescription();
  l->Release();
  const sim::BrokerSession further = SessionOf("A123456789A");
  calls = Calls();
  EXPECT_NE(calls.find("SetAccountLists A123456789,A123456789A 0012345,7654321,7654322,8800123,0099999 0012345,7654321,7654322,8800123,0099999;"
                       "SetAesSeed A123456789A;"
                       "SetUserCheckKey A123456789A;"),
            std::string::npos) << calls;
  // The text belongs to the main login, and a further id must not replace it.
  EXPECT_EQ(calls.find("SetLoginInfoText"), std::string::npos) << calls;
  EXPECT_EQ(m_secret("seed:A123456789A"), further.seed);
  EXPECT_EQ(m_secret("login"), main.loginText);

  // Trade units are the market's lot sizes.
  const sim::Symbol* stock = nullptr;
  for (const sim::Symbol& s : m_market->GetUniverse().Symbols())
    if (!stock && s.id.size() > 3 && s.id.compare(s.id.size() - 3, 3, ".TW") == 0) stock = &s;
  // The first Taiwan stock of the universe; if there were none, the next line would follow a null
  // pointer.
  ASSERT_NE(stock, nullptr);
  // tsWend asks with market and code apart, so the three characters of the ending are taken off.
  EXPECT_EQ(m_unit("TW", stock->id.substr(0, stock->id.size() - 3).c_str()), stock->lotSize);
  EXPECT_EQ(m_unit("TW", "NOSUCH"), 0);

  // No secret of the sessions reaches the log.
  ZephLogFini();
  // Read after the log has been ended, which writes out what was still in hand.
  const std::string text = log.Text();
  for (const sim::BrokerSession& s : {main, further})
    for (const std::string& secret : {s.seed, s.checkKey, s.loginText, s.keyMaterial})
      EXPECT_EQ(text.find(secret), std::string::npos);
}

// tsWend's server clock is the market's: a step of the stepped clock moves the offset.
TEST_F(QuillTsWendCarrierTest, TheStepKeepsTsWendsClockOnTheMarkets) {
  const std::string start = Calls();
  const size_t at = start.find("SetTimeOffset ");
  ASSERT_NE(at, std::string::npos) << start;
  // The number follows the 14 characters of the call's name and its blank.
  const long long first = std::atoll(start.c_str() + at + 14);
  // The offset also carries the broker's zone (Taipei) against the local one.
  const time_t now = time(nullptr);
  struct tm lt {};
  localtime_r(&now, &lt);
  // The offset is the local time less the market's, less the difference between Taipei, 480
  // minutes east, and the local zone; on a machine in Taipei that last part is 0. Two seconds are
  // allowed for the time that passes between the two readings.
  EXPECT_NEAR(static_cast<double>(first),
              static_cast<double>(now - m_market->GetClock().NowMs() / 1000 - (480 * 60 - lt.tm_gmtoff)), 2);
  m_from = std::strlen(m_calls());
  // Moves the market an hour ahead while the local clock stands nearly still, so the offset must
  // fall by 3600.
  ASSERT_TRUE(m_market->GetClock().Advance(3600 * 1000));
  QuillSimStep();
  const std::string after = Calls();
  const size_t next = after.find("SetTimeOffset ");
  ASSERT_NE(next, std::string::npos) << after;
  EXPECT_NEAR(static_cast<double>(std::atoll(after.c_str() + next + 14)), static_cast<double>(first - 3600), 2);
}

TEST_F(QuillTsWendCarrierTest, TheWrappedCarrierAnswersRequestsWithoutARow) {
  zephtest::LogCapture log;
  LogIn();
  // Every row of the table goes over tsWend.
  for (const quill::CarrierRow& r : quill::CarrierTable()) EXPECT_TRUE(r.overTsWend) << r.request;
  // A new order and a touch-price order go over tsWend: this one answers nothing, so both are refused.
  int code = -1;
  Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  // This library never answers an order, so the refusal shows that the carrier did not turn to the
  // direct one behind the caller's back.
  EXPECT_NE(code, 0);
  QUILLP_ORDER_INFO rows[1]{};
  Put(rows[0].account, "0012345");
  Put(rows[0].symbol, "2330.TW");
  rows[0].cSide = 'B';
  rows[0].dPrice = Level("2330.TW", false, 4);
  rows[0].nQuantity = 1000;
  // With a touch direction and price the row becomes a conditional order, which is another request
  // kind for the carrier.
  rows[0].cTouchWay = '<';
  rows[0].dTouchPrice = rows[0].dPrice;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, rows, 1));
  ITSResult* r = RunRequest(rq, m_tracker);
  EXPECT_NE(r->GetResultCode(), 0);
  r->Release();
  EXPECT_TRUE(QuillSimBroker()->Orders("0012345").empty()) << "nothing reached the broker directly";
  // tsWend was really asked; without this, a refusal before any call would look the same.
  EXPECT_NE(Calls().find("Request;"), std::string::npos);
  // A request without a row (the futures orders): the wrapped carrier answers it, told once.
  for (int i = 0; i < 2; ++i) {
    // Asked twice, to see one line in the log and not two.
    QUILLP_TFX_QUERY_INFO tq{};
    ASSERT_TRUE(QuillPRequest_TFXQueryAll(m_obj, &rq, &tq));
    r = RunRequest(rq, m_tracker);
    EXPECT_EQ(r->GetResultCode(), 0);
    r->Release();
  }
  ZephLogFini();
  const std::string text = log.Text();
  EXPECT_EQ(text.find("TouchOrder goes through the direct carrier"), std::string::npos) << text;
  const std::string line = "QueryTFXOrders goes through the direct carrier";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  // Searches again from just behind the first hit, so a second line would be found.
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "logged once per request kind";
}

// The certificate password check goes to tsWend's generic page by its name,
// its items in their order as the one row, under the login's session.
TEST_F(QuillTsWendCarrierTest, TheCertificatePasswordCheckGoesToTheGenericPage) {
  LogIn();
  ITSParam* p = nullptr;
  ASSERT_TRUE(QuillPCreateTSParam(&p));
  const char* items[] = {"0", "A123456789", "sealed", "10.0.0.5", "1"};
  // The names are the numbers 0 to 4; the page gets the values in that order.
  for (int i = 0; i < 5; ++i) p->SetParam(std::to_string(i).c_str(), items[i]);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_MIXQueryData(m_obj, &rq, "eCheckCAPwd", p));
  p->Release();
  // Taken after the login, so the calls that handed over the session are not searched.
  m_from = std::strlen(m_calls());
  ITSResult* r = RunRequest(rq, m_tracker);
  EXPECT_NE(r->GetResultCode(), 0) << "this tsWend answers nothing";
  r->Release();
  EXPECT_NE(Calls().find("RequestBlocks 6/5 eCheckCAPwd 0,A123456789,sealed,10.0.0.5,1;"), std::string::npos) << Calls();
}

// The install image's tsWend carries a new order over HTTPS to the broker's
// web service; the acknowledgement comes back as the direct carrier's would.
class QuillTsWendImageTest : public QuillProxyTest {
 protected:
  void SetUp() override {
    // The log has to be there before the carrier starts, and the carrier be chosen before the
    // proxy does; hence both stand before the base SetUp.
    CaptureTheMainLog();
    UseCarrier("tsWend");
    QuillProxyTest::SetUp();
  }
  void TearDown() override {
    QuillProxyTest::TearDown();
    UseCarrier(nullptr);
  }
};

TEST_F(QuillTsWendImageTest, AnOrderGoesOverTheWebServiceAndIsAcknowledged) {
  LogIn();
  int code = -1;
  const double price = Level("2330.TW", false, 4);
  // At the fifth bid, so the order rests and its acknowledgement shows the quantity and price as
  // they were sent.
  const QUILLP_QUERYORDER_RECORD rec = Buy("2330.TW", price, 2000, code);
  ASSERT_EQ(code, 0);
  EXPECT_STRNE(rec.number, "");
  EXPECT_STREQ(rec.account, "0012345");
  EXPECT_STREQ(rec.symbol, "2330.TW");
  EXPECT_EQ(rec.nSide, 1);
  EXPECT_EQ(rec.nQuantity, 2000);
  EXPECT_DOUBLE_EQ(rec.dPrice, price);
  EXPECT_GT(rec.llCreateTime, 0);
  const auto orders = QuillSimBroker()->Orders("0012345");
  // Counted at the broker, so an order sent twice, once over each carrier, would be noticed.
  ASSERT_EQ(orders.size(), 1u) << "the broker holds the order the web service took";
  EXPECT_EQ(orders[0].number, rec.number);
  EXPECT_EQ(orders[0].request.quantity, 2000);
  // A symbol the broker does not know is refused with its code.
  Buy("9999.TW", 10, 1000, code);
  EXPECT_NE(code, 0);
  // The refused order counts as well: it must have been refused through the web service and not
  // answered by the direct carrier.
  EXPECT_EQ(WentDirect({"NewOrder"}), std::vector<std::string>{});
}

// A book page's values are the service's Big5: each edition reads them in
// its code page and script (the unrealised gains' stock name).
TEST_F(QuillTsWendImageTest, ABooksValuesComeInTheEditionsLanguage) {
  LogIn();
  const struct {
    unsigned codePage;
    const char8_t* name;
  } cases[] = {{936, u8"台积电"}, {950, u8"台積電"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    zwin::SetAnsiCodePage(c.codePage);
    QUILLP_BOOK_INFO b{};
    // Class and command together name the book page to ask.
    b.nClass = 2;
    b.nCommand = 24;
    Put(b.account, "0012345");
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_QueryBook(m_obj, &rq, &b));
    ITSResult* r = RunRequest(rq, m_tracker);
    EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
    ITSResultBook* rows = nullptr;
    std::string values;
    if (QuillPResult_QueryBook(r, &rows)) {
      // Joins the values of all rows, since the test looks for the name and not for the column it
      // stands in.
      for (int i = 0; i < rows->GetCount(); ++i)
        for (int k = 0; k < rows->GetFieldCount(i); ++k) values += zwin::ToUtf8(rows->GetFieldValue(i, k)) + " ";
      rows->Release();
    }
    r->Release();
    EXPECT_NE(values.find(reinterpret_cast<const char*>(c.name)), std::string::npos) << values;
  }
}

// The web carrier names the securities service's own pages on its port as
// the service's actions, and the HTML host's fill pages read its broker.
TEST_F(QuillTsWendImageTest, TheServicesPagesAreNamedOnTheWebServicesPort) {
  LogIn();
  // Collects the settings into a map by name. A name that is not there reads as an empty string,
  // which fails the checks on the address.
  auto config = [](const char* service) {
    QUILLP_TSSETTINGS t;
    EXPECT_TRUE(QuillPGetTSSettings(service, &t));
    std::map<std::string, std::string> named;
    for (const auto& [name, value] : t.config) named[name] = value;
    return named;
  };
  std::map<std::string, std::string> sims = config("SIMS");
  const std::string base = "https://127.0.0.1:";
  for (const char* action : {"QueryOrder", "MatchOrder", "Logout", "TradeBar"}) {
    const std::string url = sims[action];
    // The port differs from run to run, so the beginning and the page's path are checked around
    // it.
    EXPECT_EQ(url.compare(0, base.size(), base), 0) << action << ": " << url;
    EXPECT_NE(url.find(std::string("/SIMS/") + action + ".aspx"), std::string::npos) << url;
    EXPECT_EQ(config("SIMF").count(action), 0u) << "the futures service has no pages there";
  }
  int code = -1;
  const QUILLP_QUERYORDER_RECORD rec = Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);
  ASSERT_EQ(code, 0);
  const sim::BrokerOrder order = QuillSimBroker()->Orders("0012345").at(0);
  // Filled by force at its own limit: the order rests in the book, and the fill page needs
  // something to show.
  ASSERT_TRUE(QuillSimBroker()->ForceFill(rec.number, 1000, order.limit));
  std::string html;
  ASSERT_TRUE(simweb::ServeFillPage("/SIMS/StockMatch.aspx", "0012345", html));
  EXPECT_NE(html.find(std::string(">") + rec.number + "<"), std::string::npos) << html;
  // The page shows accounts of sessions that are open, so another owner's account gives none.
  EXPECT_FALSE(simweb::ServeFillPage("/SIMS/StockMatch.aspx", "0054321", html)) << "another owner's, in no open session";

  // The securities accounts' web channel: its login lists those accounts,
  // and its site and start page are its own on the same port.
  ITSObject* saved = m_obj;
  // Overwrites m_obj, whose former value is in saved; the helpers then log in on the web channel.
  ASSERT_TRUE(QuillPGetTSObject("SIMW", &m_obj, nullptr));
  LogIn();
  std::vector<std::string> ids;
  for (int i = 0; i < m_obj->GetAccountCount(); ++i) {
    QUILLP_ACCINFO a{};
    ASSERT_EQ(m_obj->GetAccount(i, &a), 1);
    ids.push_back(a.id);
  }
  // The channel lists the securities accounts alone; the futures and overseas ones of the same
  // user are not among them.
  EXPECT_EQ(ids, (std::vector<std::string>{"0012345", "0099999"}));
  std::map<std::string, std::string> simw = config("SIMW");
  for (const char* action : {"Logout", "TradeBar"})
    EXPECT_EQ(simw[action], sims[action].substr(0, sims[action].find("/SIMS/")) + "/SIMW/" + action + ".aspx");
  // The channel's object is released here and the securities one put back, so TearDown releases
  // the one it took.
  m_obj->Release();
  m_obj = saved;
}

TEST_F(QuillProxyTest, TheDirectCarrierNamesNoPagesOfItsOwn) {
  LogIn();
  QUILLP_TSSETTINGS t;
  ASSERT_TRUE(QuillPGetTSSettings("SIMS", &t));
  // Settings of other names may be there; the pages are what the direct carrier must leave out.
  for (const auto& [name, value] : t.config) EXPECT_NE(name, "QueryOrder") << value;
}

// The check above can fail: a request the web service does not carry (the
// futures orders asked of the securities service) is the direct carrier's,
// and the program's log says so once for its kind.
TEST_F(QuillTsWendImageTest, ARequestTakingTheDirectCarrierIsSeenInTheLog) {
  LogIn();
  // Twice, because the log tells the direct carrier once for each request kind.
  for (int i = 0; i < 2; ++i) {
    QUILLP_TFX_QUERY_INFO tq{};
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_TFXQueryAll(m_obj, &rq, &tq));
    Records<QUILLP_TFX_QUERYORDER_RECORD>(rq, QuillPResult_TFXQueryAll);
  }
  // NewOrder is asked about too and must be missing: the search tells one kind from the other.
  EXPECT_EQ(WentDirect({"NewOrder", "QueryTFXOrders"}), std::vector<std::string>{"QueryTFXOrders"});
  EXPECT_EQ(m_log->Count("QueryTFXOrders goes through the direct carrier"), 1) << "once for its kind";
}

// The securities and the futures login at once: eight threads send orders
// together, half of each account, each on its own tracker. Every order is
// taken under the session that owns its account (a post under the other
// login's session would be refused) and entered once.
class QuillTsWendThreadsTest : public QuillTsWendImageTest {
 protected:
  // Set in the constructor, because SetUp writes the amount into the broker's file.
  QuillTsWendThreadsTest() { m_futuresCash = "5000000"; }  // four contracts' margin
};

TEST_F(QuillTsWendThreadsTest, OrdersFromEightThreadsGoEachUnderItsOwnLoginsSession) {
  LogIn();
  ITSObject* securities = nullptr;
  // Logs in on the futures service as well; both sessions stay open, and the threads use both
  // objects side by side.
  UseFuturesService(&securities);
  ITSObject* futures = m_obj;
  m_obj = securities;
  // The rows are made once on this thread, with prices at the fifth bid so that they rest; the
  // threads copy them.
  const QUILLP_ORDER_INFO stock = BuyRow("2303.TW", Level("2303.TW", false, 4), 1000);
  const QUILLP_ORDER_INFO contract = FuturesRow(Level("TXF202601.TF", false, 4), 1);

  constexpr int kThreads = 8;
  struct Sent {
    int code = -99, track = -99;
    std::string account, number;
  };
  // Has its full size before the threads start, so each writes to its own element and no lock is
  // needed.
  std::vector<Sent> sent(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // A tracker serves one wait at a time, so each thread has its own, with no window to tell.
      CRequestTracker tracker;
      if (!tracker.Init(nullptr, 1)) return;
      QUILLP_ORDER_INFO oi = i % 2 ? contract : stock;
      ITSRequest* rq = nullptr;
      if (!QuillPRequest_NewOrder(i % 2 ? futures : securities, &rq, &oi)) return;
      // All built before any is sent, so the posts overlap.
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      // Waits up to 60 seconds, longer than elsewhere, as eight posts may queue at the service.
      // The track code is kept for the checks on the main thread.
      if (rq->Call(0, 0, tracker.GetEvent()) == 0 && tracker.Wait(rq, 60, &sent[i].track) == 1 &&
          sent[i].track == REQUEST_TRACK_ANSWERED) {
        ITSResult* r = nullptr;
        ITSResultOrder* o = nullptr;
        if (rq->GetResult(&r) == 1 && r) {
          // Results are stored and judged after the join, so the messages appear in order and with
          // the thread's number.
          sent[i].code = r->GetResultCode();
          QUILLP_QUERYORDER_RECORD rec{};
          if (QuillPResult_Order(r, &o) && o && o->GetRecord(0, &rec) == 1) {
            sent[i].account = rec.account;
            sent[i].number = rec.number;
          }
          if (o) o->Release();
          r->Release();
        }
      }
      rq->Release();
    });
  for (std::thread& t : threads) t.join();
  // The reference UseFuturesService took. m_obj is the securities object again, which TearDown
  // releases.
  futures->Release();

  // A set, so a number given out twice makes it smaller than the number of threads.
  std::set<std::string> numbers;
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(sent[i].track, REQUEST_TRACK_ANSWERED) << i;
    EXPECT_EQ(sent[i].code, 0) << i;
    // Odd threads sent the futures row and even ones the stock row; the account in the answer must
    // match.
    EXPECT_EQ(sent[i].account, i % 2 ? "7654321" : "0012345") << i;
    EXPECT_NE(sent[i].number, "") << i;
    numbers.insert(sent[i].number);
  }
  EXPECT_EQ(numbers.size(), static_cast<size_t>(kThreads)) << "each its own order";
  for (const char* account : {"0012345", "7654321"}) {
    const auto orders = QuillSimBroker()->Orders(account);
    // Four of each: none lost, none entered twice, and none under the other account.
    EXPECT_EQ(orders.size(), static_cast<size_t>(kThreads / 2)) << account;
    for (const sim::BrokerOrder& o : orders) EXPECT_TRUE(numbers.count(o.number)) << account << " " << o.number;
  }
  EXPECT_EQ(WentDirect({"NewOrder"}), std::vector<std::string>{});
}

// Orders of the securities and the futures account in one post over the
// cross-market page, answered per block; a row of an account the login does
// not see is refused in its block. Then both orders cancelled the same way.
TEST_F(QuillTsWendImageTest, CrossMarketBlocksGoInOnePostAndComeBackPerBlock) {
  LogIn();
  // Asked for directly, because the blocks have no request of their own among those the fixture
  // sends.
  IQuillCarrier* carrier = QuillSimCarrier();
  ASSERT_NE(carrier, nullptr);
  auto price = [this](const char* symbol) {
    char text[32];
    // Ten significant digits without trailing zeros, so 580.0 is written as 580.
    snprintf(text, sizeof text, "%.10g", Level(symbol, false, 4));
    return std::string(text);
  };
  const QuillOrderBlock stock{"B0", 1,
                              {{"0012345", "", "0", "0", "1", "2330", "2", "0", price("2330.TW"), "", "C1", "", "", "0"},
                               {"0054321", "", "0", "0", "1", "2330", "1", "0", price("2330.TW"), "", "C2", "", "", "0"}},
                              ""};
  const QuillOrderBlock futures{
      "B1", 2, {{"7654321", "0", "1", "TXF202601", "1", "0", price("TXF202601.TF"), "1", "0", "0", "", "", "", "C3"}}, ""};
  // Goes to the carrier as one call; false marks new orders, and the same call with true cancels
  // below.
  std::vector<QuillBlockAnswer> out;
  const QuillAnswer a = carrier->OrderBlocks("SIMS", false, {stock, futures}, out);
  ASSERT_EQ(a.code, 0) << a.text;
  // One answer for each block, in the order sent, with a row for each order in it.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].id, "B0");
  EXPECT_EQ(out[0].market, "S");
  EXPECT_EQ(out[1].market, "F");
  ASSERT_EQ(out[0].rows.size(), 2u);
  ASSERT_EQ(out[1].rows.size(), 1u);
  EXPECT_TRUE(out[0].rows[0].taken) << out[0].rows[0].errorText;
  EXPECT_TRUE(out[1].rows[0].taken) << out[1].rows[0].errorText;
  // The refused row does not spoil its neighbour: the first row of the same block was taken.
  EXPECT_FALSE(out[0].rows[1].taken);
  EXPECT_NE(out[0].rows[1].errorCode, "") << "the service's refusal of another user's account";
  const auto shares = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].number, out[0].rows[0].orderNumber);
  // Stock quantities are in lots on this page: the 2 in the row is 2000 shares at the broker.
  EXPECT_EQ(shares[0].request.quantity, 2000) << "two lots";
  const auto contracts = QuillSimBroker()->Orders("7654321");
  ASSERT_EQ(contracts.size(), 1u);
  EXPECT_EQ(contracts[0].number, out[1].rows[0].orderNumber);
  EXPECT_TRUE(QuillSimBroker()->Orders("0054321").empty());

  // The cancel rows need the date, the id and the number the answers gave, so the references must
  // stay valid until both blocks are built.
  const QuillBlockAnswer::Row &s = out[0].rows[0], &f = out[1].rows[0];
  const QuillOrderBlock stockCancel{
      "X0", 1, {{"0012345", "", s.date, "0", "0", s.orderId, s.orderNumber, "2330", "1", "", "", "", "0"}}, ""};
  const QuillOrderBlock futuresCancel{
      "X1", 2, {{"7654321", "TXF202601", f.date, f.orderId, f.orderNumber, "", "1", "", "", "0"}}, ""};
  std::vector<QuillBlockAnswer> cancelled;
  ASSERT_EQ(carrier->OrderBlocks("SIMS", true, {stockCancel, futuresCancel}, cancelled).code, 0);
  ASSERT_EQ(cancelled.size(), 2u);
  for (const QuillBlockAnswer& b : cancelled) {
    ASSERT_EQ(b.rows.size(), 1u) << b.id;
    EXPECT_TRUE(b.rows[0].taken) << b.id << " " << b.rows[0].errorText;
  }
  // Lets the broker work off the cancels before their state is looked at.
  QuillSimStep();
  for (const char* account : {"0012345", "7654321"}) {
    const auto orders = QuillSimBroker()->Orders(account);
    ASSERT_EQ(orders.size(), 1u);
    // Any final state will do here; that the cancels were accepted has been checked above.
    EXPECT_TRUE(sim::IsFinal(orders[0].state)) << account;
  }
}

// A futures order, its change and its cancel go over tsWend's futures pages
// under the futures login's own session, beside the securities login.
// The overseas login's Hong Kong order goes over eHKOrder (class 5), in shares,
// and comes back as the broker's order; an odd lot is the broker's refusal.
TEST_F(QuillTsWendImageTest, AnHkOrderGoesToTheOverseasService) {
  ITSObject* hk = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMH", &hk, nullptr));
  std::swap(hk, m_obj);  // the fixture's helpers work on m_obj
  LogIn();
  QUILLP_ORDER_INFO oi = HkRow(200);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int code = -1;
  const QUILLP_QUERYORDER_RECORD rec = Order(rq, code);
  // Not a whole number of lots, whereas the 200 before was one.
  oi.nQuantity = 150;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int oddCode = -1;
  Order(rq, oddCode);
  // Put back and released before the checks, so a failed ASSERT does not leave the fixture on the
  // overseas object.
  std::swap(hk, m_obj);
  hk->Release();
  ASSERT_EQ(code, 0);
  EXPECT_STREQ(rec.account, "8800123");
  EXPECT_STREQ(rec.symbol, "0700.HK");
  auto orders = QuillSimBroker()->Orders("8800123");
  // The refused order is kept by the broker too, with a state that says so; hence two.
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].number, rec.number);
  EXPECT_EQ(orders[0].request.quantity, 200) << "shares";
  EXPECT_NE(orders[0].state, sim::OrderState::RejectedBroker);
  EXPECT_EQ(orders[1].state, sim::OrderState::RejectedBroker) << "the odd lot";
  EXPECT_EQ(oddCode, static_cast<int>(sim::Refusal::BadLot));
  EXPECT_TRUE(WentDirect({"NewOrder"}).empty());
}

// The overseas rows after the order: a change, several orders at once, a
// cancel, and the day's orders, fills and holdings, each over its page.
TEST_F(QuillTsWendImageTest, HkChangesCancelsAndQueriesGoToTheOverseasService) {
  ITSObject* hk = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMH", &hk, nullptr));
  std::swap(hk, m_obj);
  LogIn();
  QUILLP_ORDER_INFO oi = HkRow(200);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int code = -1;
  const QUILLP_QUERYORDER_RECORD rec = Order(rq, code);
  ASSERT_EQ(code, 0);
  // Its price up to the ask: it fills.
  QUILLP_CHANGE_INFO ci{};
  Put(ci.number, rec.number);
  // The best ask for a buy that rested at the fifth bid: the change itself makes it fill.
  ci.dPrice = Level("0700.HK", true, 0);
  ASSERT_TRUE(QuillPRequest_ChangeOrder(m_obj, &rq, &ci));
  const QUILLP_QUERYORDER_RECORD changed = Order(rq, code);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(changed.dPrice, ci.dPrice);
  // Two rows at once: one resting, one odd lot refused in its place.
  QUILLP_ORDER_INFO many[2] = {oi, oi};
  // The second row copies the first but for the quantity, so the refusal can come from the lot
  // alone.
  many[1].nQuantity = 150;
  ASSERT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, many, 2));
  ITSResult* res = RunRequest(rq, m_tracker);
  ITSResultOrder* mo = nullptr;
  ASSERT_TRUE(QuillPResult_Order(res, &mo));
  // A refused row keeps its place in the answer, so record i belongs to row i.
  ASSERT_EQ(mo->GetCount(), 2);
  QUILLP_QUERYORDER_RECORD resting{}, refused{};
  EXPECT_EQ(mo->GetRecord(0, &resting), 1);
  EXPECT_EQ(mo->GetRecord(1, &refused), 1);
  mo->Release();
  res->Release();
  EXPECT_STRNE(resting.number, "");
  EXPECT_EQ(refused.nCode, static_cast<int>(sim::Refusal::BadLot));
  QUILLP_CANCEL_INFO xi{};
  Put(xi.number, resting.number);
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &xi));
  const QUILLP_QUERYORDER_RECORD cancelled = Order(rq, code);
  EXPECT_EQ(code, 0);
  // The whole quantity counts as cancelled, as nothing of this order had been filled.
  EXPECT_EQ(cancelled.nCancelled, 200);
  Put(xi.number, rec.number);
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &xi));
  Order(rq, code);
  EXPECT_EQ(code, static_cast<int>(sim::Refusal::OrderFinal)) << "filled already";

  QUILLP_QUERY_INFO q{};
  ASSERT_TRUE(QuillPRequest_HKQueryMergeOrder(m_obj, &rq, &q));
  const auto orders = Records<QUILLP_QUERYORDER_RECORD_HK>(rq, QuillPResult_HKQueryMergeOrder);
  // The changed order, the resting one and the refused odd lot, in the order they were entered.
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_STREQ(orders[0].order.number, rec.number) << "the broker's entry order";
  EXPECT_EQ(orders[0].order.nMatched, 200);
  EXPECT_STREQ(orders[0].currency, "HKD");
  ASSERT_TRUE(QuillPRequest_HKQueryMatch(m_obj, &rq, &q));
  const auto fills = Records<QUILLP_QUERYMATCH_RECORD_HK>(rq, QuillPResult_HKQueryMatch);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_STREQ(fills[0].match.number, rec.number);
  // The fill came from the price change and not from the order's first price.
  EXPECT_EQ(fills[0].match.nQuantity, 200);
  EXPECT_GT(fills[0].match.dFee, 0) << "the Hong Kong charges";
  ASSERT_TRUE(QuillPRequest_HKQueryHolding(m_obj, &rq, &q));
  const auto holdings = Records<QUILLP_HOLDING_RECORD_HK>(rq, QuillPResult_HKQueryHolding);
  ASSERT_EQ(holdings.size(), 2u) << "0700.HK and 0005.HK";
  EXPECT_STREQ(holdings[0].holding.symbol, "0700.HK");
  // The holding adds up: 200 from the broker's file and the 200 of the filled order; the cancelled
  // one adds nothing.
  EXPECT_EQ(holdings[0].holding.nQuantity, 400) << "demo's 200 and the 200 bought";
  std::swap(hk, m_obj);
  hk->Release();
  // The bank balance books: the account's currencies over eHKBankBalance,
  // one currency over eHKBankBalance2 (the account and currency as p0/p1).
  std::swap(hk, m_obj);
  // Asks one page of class 5 and turns its rows into maps from field name to value. Without
  // parameters the page uses its own defaults.
  auto book = [&](int command, std::vector<std::string> params) {
    QUILLP_BOOK_INFO b{};
    b.nClass = 5;
    b.nCommand = command;
    Put(b.account, "8800123");
    b.nParams = static_cast<int>(params.size());
    for (size_t k = 0; k < params.size(); ++k) Put(b.params[k], params[k].c_str());
    std::vector<std::map<std::string, std::string>> out;
    if (!QuillPRequest_QueryBook(m_obj, &rq, &b)) return out;
    ITSResult* r = RunRequest(rq, m_tracker);
    EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
    ITSResultBook* rows = nullptr;
    if (QuillPResult_QueryBook(r, &rows)) {
      for (int i = 0; i < rows->GetCount(); ++i) {
        // An answer can hold several parts; the rows are in part 0, and the others are passed
        // over.
        if (rows->GetPart(i) != 0) continue;
        std::map<std::string, std::string> row;
        for (int k = 0; k < rows->GetFieldCount(i); ++k) row[rows->GetFieldName(i, k)] = rows->GetFieldValue(i, k);
        out.push_back(row);
      }
      rows->Release();
    }
    r->Release();
    return out;
  };
  const auto all = book(19, {});
  // One row for each currency the account has; the next query narrows it to one by a parameter.
  ASSERT_EQ(all.size(), 2u) << "HKD and USD";
  EXPECT_EQ(all[0].at("F0"), "8800123");
  EXPECT_EQ(all[0].at("F2"), "HKD");
  EXPECT_EQ(all[0].at("F24"), "013") << "the settlement bank";
  EXPECT_EQ(all[1].at("F2"), "USD");
  const auto usd = book(20, {"8800123", "USD"});
  ASSERT_EQ(usd.size(), 1u);
  EXPECT_EQ(usd[0].at("F2"), "USD");
  // Compared as a number, so the way the page writes its decimals does not matter.
  EXPECT_EQ(atof(usd[0].at("F5").c_str()), 25000);
  // The money and statement pages as books: the banks, what the buy pays
  // at T+2, the trade and the holding of the statement.
  const auto banks = book(14, {});
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].at("F0"), "012");
  EXPECT_EQ(banks[0].at("F3"), "013");
  const auto pay = book(26, {});
  ASSERT_EQ(pay.size(), 1u);
  // The day had one buy that filled, so money goes out and the sign is negative.
  EXPECT_LT(atof(pay[0].at("F1").c_str()), 0) << "the buy pays";
  EXPECT_EQ(pay[0].at("F2"), "HKD");
  const auto trades = book(6, {"1", "", ""});
  ASSERT_EQ(trades.size(), 1u);
  EXPECT_EQ(trades[0].at("F5"), "0700");
  EXPECT_EQ(trades[0].at("F6"), "1") << "the side as its code";
  const auto held = book(27, {"2"});
  ASSERT_EQ(held.size(), 2u) << "0700.HK and 0005.HK";
  // The same 400 as the holdings query gave, this time through the statement's page.
  EXPECT_EQ(held[0].at("F4"), "400");
  EXPECT_EQ(held[0].at("F15"), "1") << "FS, a stock";
  const auto settled = book(28, {"", ""});
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled[0].at("F19"), rec.number);
  EXPECT_TRUE(book(18, {}).empty()) << "no withdrawal asked";
  std::swap(hk, m_obj);
  // Has to cover the kinds used above, as a kind left out of the list would go unseen if it took
  // the direct carrier.
  EXPECT_EQ(WentDirect({"ChangeOrder", "NewOrders", "CancelOrder", "QueryHKOrders", "QueryHKMatches", "QueryHKHoldings",
                        "QueryBook"}),
            std::vector<std::string>{});
}

TEST_F(QuillTsWendImageTest, AFuturesOrderGoesToTheFuturesService) {
  ITSObject* fut = nullptr;
  ASSERT_NO_FATAL_FAILURE(UseFuturesService(&fut));
  // Rests at the fifth bid, so there is an open order for the change and the cancel.
  QUILLP_ORDER_INFO oi = FuturesRow(Level("TXF202601.TF", false, 4), 1);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  int code = -1;
  const QUILLP_QUERYORDER_RECORD rec = Order(rq, code);
  std::swap(fut, m_obj);
  fut->Release();
  ASSERT_EQ(code, 0);
  EXPECT_STREQ(rec.account, "7654321");
  EXPECT_STREQ(rec.symbol, "TXF202601.TF");
  EXPECT_EQ(rec.nQuantity, 1);
  EXPECT_DOUBLE_EQ(rec.dPrice, oi.dPrice);
  auto orders = QuillSimBroker()->Orders("7654321");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].number, rec.number);
  // The row's order kind 10 must arrive as the opening of a position.
  EXPECT_EQ(orders[0].request.kind, sim::OrderKind::FuturesOpen);

  // Its price changed, then cancelled, over the futures pages too.
  QUILLP_CHANGE_INFO ci{};
  Put(ci.number, rec.number);
  ci.dPrice = Level("TXF202601.TF", false, 3);
  ASSERT_TRUE(QuillPRequest_ChangeOrder(fut, &rq, &ci));
  std::swap(fut, m_obj);
  const QUILLP_QUERYORDER_RECORD changed = Order(rq, code);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(changed.dPrice, ci.dPrice);
  QUILLP_CANCEL_INFO xi{};
  Put(xi.number, rec.number);
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &xi));
  const QUILLP_QUERYORDER_RECORD cancelled = Order(rq, code);
  EXPECT_EQ(code, 0);
  // One contract, unfilled, so the whole of it is cancelled.
  EXPECT_EQ(cancelled.nCancelled, 1);
  // Cancelled again: the broker's refusal comes back as the page's row error.
  ASSERT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &xi));
  Order(rq, code);
  EXPECT_EQ(code, static_cast<int>(sim::Refusal::OrderFinal));
  // Still one order: change and cancel work on the first and enter none of their own.
  orders = QuillSimBroker()->Orders("7654321");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].state, sim::OrderState::Cancelled);

  // One that fills at the ask: the day's orders, fills and open position over the query pages.
  oi.dPrice = Level("TXF202601.TF", true, 0);
  oi.nQuantity = 2;
  Put(oi.clientId, "");
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
  const QUILLP_QUERYORDER_RECORD bought = Order(rq, code);
  ASSERT_EQ(code, 0);
  QUILLP_TFX_QUERY_INFO tq{};
  ASSERT_TRUE(QuillPRequest_TFXQueryAll(m_obj, &rq, &tq));
  const auto dayOrders = Records<QUILLP_TFX_QUERYORDER_RECORD>(rq, QuillPResult_TFXQueryAll);
  // The cancelled order stays in the day's list beside the filled one.
  ASSERT_EQ(dayOrders.size(), 2u);
  EXPECT_STREQ(dayOrders[0].order.number, rec.number) << "in the broker's entry order";
  EXPECT_STREQ(dayOrders[1].order.number, bought.number);
  EXPECT_EQ(dayOrders[1].order.nMatched, 2);
  // The login's account query wait: the same orders over the combined trade page.
  ASSERT_TRUE(QuillPRequest_TFX_QueryTrade(m_obj, &rq, &tq));
  QUILLP_ACCOUNT_INFO account{};
  Put(account.account, "7654321");
  // This query takes its account from the request, so it must be set before the request runs.
  ASSERT_EQ(rq->SetAccountInfo(&account), 0);
  const auto waited = Records<QUILLP_TFX_QUERYORDER_RECORD>(rq, QuillPResult_TFX_QueryTrade);
  ASSERT_EQ(waited.size(), dayOrders.size());
  // Both pages must list the same orders in the same order, including the filled quantity.
  for (size_t i = 0; i < waited.size(); ++i) {
    EXPECT_STREQ(waited[i].order.number, dayOrders[i].order.number) << i;
    EXPECT_EQ(waited[i].order.nMatched, dayOrders[i].order.nMatched) << i;
  }
  // The filled order's detail once efQueryAll lists it: the order's row, then its fills.
  QUILLP_TFX_QUERY_INFO dq{};
  dq.nDate = 1;
  Put(dq.branch, bought.number);
  ASSERT_TRUE(QuillPRequest_TFXQueryOrderDetail(m_obj, &rq, &dq));
  const auto details = Records<QUILLP_TFX_QUERYORDERDETAIL_RECORD>(rq, QuillPResult_TFXQueryOrderDetail, &code);
  EXPECT_EQ(code, 0);
  ASSERT_GE(details.size(), 2u);
  EXPECT_EQ(details[0].nRowKind, 0);
  int detailFilled = 0;
  for (const auto& d : details) {
    EXPECT_STREQ(d.number, bought.number);
    EXPECT_STREQ(d.account, "7654321");
    // The row of the order itself is skipped, so the sum is that of the fills.
    if (d.nRowKind == 1) detailFilled += d.nVolume;
  }
  EXPECT_EQ(detailFilled, 2);
  ASSERT_TRUE(QuillPRequest_TFXQueryMatch(m_obj, &rq, &tq));
  int matched = 0;
  for (const auto& m : Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryMatch)) {
    EXPECT_STREQ(m.match.number, bought.number);
    matched += m.match.nQuantity;
  }
  EXPECT_EQ(matched, 2);
  ASSERT_TRUE(QuillPRequest_TFXQueryOI(m_obj, &rq, &tq));
  const auto positions = Records<QUILLP_TFX_OI_RECORD>(rq, QuillPResult_TFXQueryOI);
  ASSERT_EQ(positions.size(), 3u) << "beside the contract and the spread the account started with";
  EXPECT_STREQ(positions[1].symbol2, "MXF202703.TF") << "the spread as one row over the web service too";
  EXPECT_STREQ(positions[2].symbol, "TXF202601.TF");
  EXPECT_EQ(positions[2].nSide, 1);
  EXPECT_EQ(positions[2].nQuantity, 2);
  EXPECT_GT(positions[2].dAvgPrice, 0);
  // The statements as books: the fill as the statement's text and as a row.
  auto statement = [&](int command, std::vector<std::string> params, int part) {
    // Asks one page of class 4 and joins the fields of the wanted part as name=value pairs: part 2
    // for a statement's text, part 0 for its rows.
    QUILLP_BOOK_INFO b{};
    b.nClass = 4;
    b.nCommand = command;
    Put(b.account, "7654321");
    b.nParams = static_cast<int>(params.size());
    for (size_t k = 0; k < params.size(); ++k) Put(b.params[k], params[k].c_str());
    std::string out;
    // A request that cannot be built gives an empty text, which fails the search at the caller.
    if (!QuillPRequest_QueryBook(m_obj, &rq, &b)) return out;
    ITSResult* r = RunRequest(rq, m_tracker);
    ITSResultBook* rows = nullptr;
    if (QuillPResult_QueryBook(r, &rows)) {
      for (int i = 0; i < rows->GetCount(); ++i)
        if (rows->GetPart(i) == part)
          for (int k = 0; k < rows->GetFieldCount(i); ++k)
            out += std::string(rows->GetFieldName(i, k)) + "=" + rows->GetFieldValue(i, k) + " ";
      rows->Release();
    }
    r->Release();
    return out;
  };
  EXPECT_NE(statement(42, {"", ""}, 2).find(bought.number), std::string::npos) << "efTrans's text";
  EXPECT_NE(statement(27, {"", "", "2"}, 0).find(std::string("F11=") + bought.number), std::string::npos)
      << "efTrans's rows";
  EXPECT_NE(statement(12, {"", ""}, 2).find("Text="), std::string::npos) << "efmergeTrans's text";
  EXPECT_NE(statement(22, {"", ""}, 0).find("F1=TWD "), std::string::npos) << "efHisEquity's days, the currency moved up";
  // Two rows at once over the multi-row page: one taken, one of an unknown contract refused in its place.
  QUILLP_ORDER_INFO many[2] = {oi, oi};
  many[0].dPrice = Level("TXF202601.TF", false, 4);
  many[0].nQuantity = 1;
  Put(many[0].clientId, "");
  // A contract that is not listed, so this row is refused while the first is taken.
  Put(many[1].symbol, "TXF209912.TF");
  Put(many[1].clientId, "");
  ASSERT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, many, 2));
  ITSResult* res = RunRequest(rq, m_tracker);
  EXPECT_EQ(res->GetResultCode(), 0);
  ITSResultOrder* mo = nullptr;
  ASSERT_TRUE(QuillPResult_Order(res, &mo));
  ASSERT_EQ(mo->GetCount(), 2);
  QUILLP_QUERYORDER_RECORD taken{}, refused{};
  EXPECT_EQ(mo->GetRecord(0, &taken), 1);
  EXPECT_EQ(mo->GetRecord(1, &refused), 1);
  EXPECT_STRNE(taken.number, "");
  EXPECT_NE(refused.nCode, 0);
  mo->Release();
  res->Release();
  // The cancelled, the filled and the one just taken; the unknown contract left nothing at the
  // broker.
  EXPECT_EQ(QuillSimBroker()->Orders("7654321").size(), 3u);
  // A touch-price row, alone and among others: the conditional order page,
  // each waiting at the broker for its price (each holds its margin).
  QuillSimBroker()->AddMoney("7654321", 5000000LL * 10000);
  QUILLP_ORDER_INFO touch = oi;
  touch.dPrice = Level("TXF202601.TF", false, 4);
  touch.nQuantity = 1;
  Put(touch.clientId, "");
  // Waits for the price to come down to the fifth bid, which is below the market, so it is not due
  // yet.
  touch.cTouchWay = '<';
  touch.dTouchPrice = touch.dPrice;
  ASSERT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &touch));
  const QUILLP_QUERYORDER_RECORD waiting = Order(rq, code);
  ASSERT_EQ(code, 0);
  QUILLP_ORDER_INFO touches[2] = {touch, touch};
  // The other direction: up to the fifth ask, above the market, so this one waits too.
  touches[1].cTouchWay = '>';
  touches[1].dTouchPrice = Level("TXF202601.TF", true, 4);
  ASSERT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, touches, 2));
  res = RunRequest(rq, m_tracker);
  EXPECT_EQ(res->GetResultCode(), 0);
  ASSERT_TRUE(QuillPResult_Order(res, &mo));
  ASSERT_EQ(mo->GetCount(), 2);
  mo->Release();
  res->Release();
  int held = 0;
  for (const sim::BrokerOrder& o : QuillSimBroker()->Orders("7654321"))
    if (o.request.touchWay) {
      ++held;
      EXPECT_EQ(o.state, sim::OrderState::Waiting) << o.number;
      EXPECT_EQ(o.request.kind, sim::OrderKind::FuturesOpen);
    }
  // One sent alone and two together; an order without a touch direction is not counted.
  EXPECT_EQ(held, 3);
  sim::BrokerOrder first;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(waiting.number, first));
  EXPECT_EQ(first.request.touchWay, '<');
  // The login's password alert over the generic page.
  ITSParam* params = nullptr;
  ASSERT_TRUE(QuillPCreateTSParam(&params));
  ASSERT_TRUE(QuillPRequest_MIXQueryData(m_obj, &rq, "ePwdChangAlert", params));
  params->Release();
  res = RunRequest(rq, m_tracker);
  EXPECT_EQ(res->GetResultCode(), 0);
  ITSResultMIX* mix = nullptr;
  ASSERT_TRUE(QuillPResult_MIXQueryData(res, &mix));
  const std::string alert = mix->GetText();
  // Whether an alert is due depends on the password's age, so either answer is right.
  EXPECT_TRUE(alert == "0" || alert == "1") << alert;
  mix->Release();
  res->Release();
  std::swap(fut, m_obj);
  // The object is put back first; the list then names each kind sent in this test, the conditional
  // order under its own name.
  EXPECT_EQ(WentDirect({"NewOrder", "ChangeOrder", "CancelOrder", "QueryTFXOrders", "QueryTFXOrderDetails",
                        "QueryTFXMatches", "QueryTFXOI", "MIXQueryData", "NewOrders", "TouchOrder", "QueryBook",
                        "TFX_QueryTrade"}),
            std::vector<std::string>{});
  // The list above shows that the direct carrier was not used; this shows that the page meant was.
  EXPECT_NE(m_log->Text().find("efQueryTrade"), std::string::npos) << "the combined trade page was posted";
}

// The fields every carrier's fill record carries alike.
void SameFillCore(const QUILLP_QUERYMATCH_RECORD& a, const QUILLP_QUERYMATCH_RECORD& b, const std::string& at) {
  // Fee, tax and amount are left out, since the history page of one carrier has no fee or tax;
  // callers compare those where both have them.
  EXPECT_STREQ(a.number, b.number) << at;
  EXPECT_STREQ(a.symbol, b.symbol) << at;
  EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << at;
  EXPECT_EQ(a.nQuantity, b.nQuantity) << at;
  EXPECT_EQ(a.llTime, b.llTime) << at;
}

// One script through either carrier: the same order and fill records and the
// same 1174 notices, since both reach the one broker and its one event stream.
class QuillCarrierAgreementTest : public QuillProxyTest {
 protected:
  // Empty on purpose: one test runs the whole set-up twice, once for each carrier, from inside
  // Run. The framework's own calls must not start a proxy in between.
  void SetUp() override {}
  void TearDown() override {}
  struct Outcome {
    // The orders the script had accepted, in the order sent; the refused ones leave just their
    // codes in other fields.
    std::vector<QUILLP_QUERYORDER_RECORD> orders;
    std::vector<QUILLP_QUERYMATCH_RECORD> fills;
    std::vector<std::string> notices;  // kind, account, order number, with fills
    int refusal = 0;                   // the code of an order the broker refuses
    std::vector<QUILLP_QUERYORDER_RECORD> changes;  // a price change, a cancel
    int again = 0;                                  // the code of a second cancel
    std::vector<QUILLP_QUERYORDER_RECORD> queried;  // the day's orders asked afterwards
    std::vector<QUILLP_HOLDING_RECORD> holdings, myHoldings;  // the holdings query's and the worker's
    std::vector<int> several;                       // the codes of a multi-row order's rows
    std::vector<QUILLP_QUERYORDERDETAIL_RECORD> details;  // of the first two orders
    std::vector<QUILLP_QUERYORDER_RECORD> touch;          // a touch-price order
    std::vector<std::map<std::string, std::string>> settled;  // the web service's settlements (eTransMoney)
    std::string statement;                                   // the routing server's statement page (Q040)
  };
  // Runs a built request and appends its typed records to out.
  template <class Typed, class Rec>
  void Collect(ITSRequest* rq, BOOL (*typed)(ITSResult*, Typed**), std::vector<Rec>& out, const char* carrier) {
    ITSResult* r = RunRequest(rq, m_tracker);
    EXPECT_EQ(r->GetResultCode(), 0) << carrier;
    Typed* t = nullptr;
    EXPECT_TRUE(typed(r, &t));
    for (int i = 0; t && i < t->GetCount(); ++i) {
      // Added first and filled in place, so out grows by one for each record of the answer.
      out.emplace_back();
      EXPECT_EQ(t->GetRecord(i, &out.back()), 1);
    }
    if (t) t->Release();
    r->Release();
  }
  Outcome Run(const char* carrier) {
    Outcome out;
    // Carrier first, then SetUp; the end of Run has them the other way round. Both runs use the
    // same market time, so times and numbers can be compared.
    UseCarrier(carrier);
    QuillProxyTest::SetUp();
    // The Manager is shared by the runs, so the first one's notices have to go.
    m_mgr.got.clear();
    LogIn();
    int code = -1;
    out.orders.push_back(Buy("2330.TW", Level("2330.TW", true, 0), 1000, code));
    EXPECT_EQ(code, 0) << carrier;
    out.orders.push_back(Buy("2330.TW", Level("2330.TW", false, 4), 1000, code));
    EXPECT_EQ(code, 0) << carrier;
    // A million shares are more than the account can pay for or the broker accepts; its code is
    // the thing to compare, the record is not kept.
    Buy("2330.TW", Level("2330.TW", true, 0), 1000000, out.refusal);
    ITSRequest* rq = nullptr;
    // The resting order: re-priced, cancelled, cancelled again.
    QUILLP_CHANGE_INFO ch{};
    Put(ch.number, out.orders[1].number);
    // One level up, still below the ask, so the order keeps resting and can be cancelled.
    ch.dPrice = Level("2330.TW", false, 3);
    EXPECT_TRUE(QuillPRequest_ChangeOrder(m_obj, &rq, &ch));
    out.changes.push_back(Order(rq, code));
    EXPECT_EQ(code, 0) << carrier;
    QUILLP_CANCEL_INFO cc{};
    Put(cc.number, out.orders[1].number);
    EXPECT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &cc));
    out.changes.push_back(Order(rq, code));
    EXPECT_EQ(code, 0) << carrier;
    EXPECT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &cc));
    // The cancel is repeated to compare the refusal's code too, which the web carrier has to carry
    // through its page.
    Order(rq, out.again);
    // Two rows in one request, the second of an account the login does not see.
    QUILLP_ORDER_INFO rows[2]{};
    for (QUILLP_ORDER_INFO& oi : rows) {
      Put(oi.account, "0012345");
      Put(oi.symbol, "2317.TW");
      oi.cSide = 'B';
      oi.cTif = 'R';
      oi.dPrice = Level("2317.TW", false, 4);
      oi.nQuantity = 2000;
    }
    // The first row stays valid, so the answer has to hold one accepted and one refused row.
    Put(rows[1].account, "9999999");
    EXPECT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, rows, 2));
    ITSResult* several = RunRequest(rq, m_tracker);
    ITSResultOrder* so = nullptr;
    EXPECT_TRUE(QuillPResult_Order(several, &so));
    for (int i = 0; so && i < so->GetCount(); ++i) {
      QUILLP_QUERYORDER_RECORD rec{};
      so->GetRecord(i, &rec);
      out.several.push_back(rec.nCode);
      // Accepted rows join the orders compared field by field; of a refused row just the code
      // counts.
      if (rec.nCode == 0) out.orders.push_back(rec);
    }
    if (so) so->Release();
    several->Release();
    // A touch-price order: it waits below the market for its price.
    QUILLP_ORDER_INFO touch[1]{};
    Put(touch[0].account, "0012345");
    Put(touch[0].symbol, "2317.TW");
    touch[0].cSide = 'B';
    touch[0].cTif = 'R';
    touch[0].dPrice = Level("2317.TW", false, 4);
    touch[0].nQuantity = 1000;
    touch[0].cTouchWay = '<';
    // The fifth bid is below the market, so the condition is not met and the order waits.
    touch[0].dTouchPrice = Level("2317.TW", false, 4);
    EXPECT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, touch, 1));
    ITSResult* touched = RunRequest(rq, m_tracker);
    EXPECT_EQ(touched->GetResultCode(), 0) << carrier;
    ITSResultOrder* to = nullptr;
    EXPECT_TRUE(QuillPResult_Order(touched, &to));
    for (int i = 0; to && i < to->GetCount(); ++i) {
      out.touch.emplace_back();
      to->GetRecord(i, &out.touch.back());
    }
    if (to) to->Release();
    touched->Release();
    QUILLP_QUERY_INFO q{};
    EXPECT_TRUE(QuillPRequest_QueryAll(m_obj, &rq, &q));
    Collect(rq, QuillPResult_QueryAll, out.queried, carrier);
    for (size_t i = 0; i < 2; ++i) {
      QUILLP_QUERY_INFO dq{};
      // The first order has fills, the second was cancelled without any, so both forms of detail
      // are compared.
      Put(dq.branch, out.orders[i].number);
      EXPECT_TRUE(QuillPRequest_QueryOrderDetail(m_obj, &rq, &dq));
      Collect(rq, QuillPResult_QueryOrderDetail, out.details, carrier);
    }
    // Holdings held, by symbol and kind.
    auto held = [](std::vector<QUILLP_HOLDING_RECORD>& v) {
      // Rows without shares are dropped and the rest sorted, so the comparison does not depend on
      // whether a carrier lists sold positions or in which order.
      v.erase(std::remove_if(v.begin(), v.end(), [](const QUILLP_HOLDING_RECORD& h) { return h.nQuantity == 0; }),
              v.end());
      std::sort(v.begin(), v.end(), [](const QUILLP_HOLDING_RECORD& a, const QUILLP_HOLDING_RECORD& b) {
        return std::make_tuple(std::string(a.symbol), a.nKind) < std::make_tuple(std::string(b.symbol), b.nKind);
      });
    };
    EXPECT_TRUE(QuillPRequest_QueryHolding(m_obj, &rq, &q));
    Collect(rq, QuillPResult_QueryHolding, out.holdings, carrier);
    held(out.holdings);
    EXPECT_TRUE(QuillPRequest_QueryMyHolding(m_obj, &rq, &q));
    Collect(rq, QuillPResult_QueryMyHolding, out.myHoldings, carrier);
    held(out.myHoldings);
    EXPECT_TRUE(QuillPRequest_QueryMatch(m_obj, &rq, &q));
    Collect(rq, QuillPResult_QueryMatch, out.fills, carrier);
    // Sorted by fill number for the same reason; the number is the broker's and so the same for
    // both carriers.
    std::sort(out.fills.begin(), out.fills.end(),
              [](const QUILLP_QUERYMATCH_RECORD& a, const QUILLP_QUERYMATCH_RECORD& b) { return a.nFillNo < b.nFillNo; });
    // Taken here, before the further queries of the web carrier, so both lists cover the same
    // script.
    out.notices = Notices();
    // Settlement and statement are compared with each other and not between the carriers, so they
    // are fetched once, where the web service runs.
    if (std::string(carrier) == "tsWend") {
      // The settlements by trading date over the web service, and the routing server's page of the same day.
      QUILLP_BOOK_INFO b{};
      b.nClass = 2;
      b.nCommand = 35;
      Put(b.account, "0012345");
      EXPECT_TRUE(QuillPRequest_QueryBook(m_obj, &rq, &b));
      ITSResult* r = RunRequest(rq, m_tracker);
      EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
      ITSResultBook* rows = nullptr;
      if (QuillPResult_QueryBook(r, &rows)) {
        for (int i = 0; i < rows->GetCount(); ++i) {
          std::map<std::string, std::string> row;
          for (int k = 0; k < rows->GetFieldCount(i); ++k) row[rows->GetFieldName(i, k)] = rows->GetFieldValue(i, k);
          out.settled.push_back(row);
        }
        rows->Release();
      }
      r->Release();
      const std::shared_ptr<sim::BrokerServers> servers = sim::BrokerServers::For(QuillSimBroker());
      for (const sim::ServerDesc& desc : servers->Servers())
        if (desc.kind == sim::ServerKind::Routing && desc.service == "SIMS") {
          const sim::TdfAnswer t = servers->QueryTdf(desc.name, "0012345", {"Q040"});
          // c_str() ends the text at its first NUL, should the record be padded.
          for (const sim::TdfItem& item : t.items) out.statement = item.records.c_str();
        }
    }
    QuillProxyTest::TearDown();
    UseCarrier(nullptr);
    return out;
  }
  // The notices told so far: kind, account, order number, with fills.
  std::vector<std::string> Notices() {
    // Delivers what is still queued, so the list is complete up to this moment.
    Manager::Pump();
    std::vector<std::string> out;
    for (const Manager::Got& g : m_mgr.got)
      out.push_back(std::to_string(g.kind) + " " + g.rec.account + " " +
                    (g.kind == QUILL_NOTIFY_ORDER
                         ? std::string(g.rec.order.number) + " " + std::to_string(g.rec.order.nWithMatches)
                         : std::string()));
    return out;
  }
  // One order's record from each carrier, field by field.
  static void SameOrder(const QUILLP_QUERYORDER_RECORD& a, const QUILLP_QUERYORDER_RECORD& b, const std::string& at) {
    // Compares what both answers and lists carry. The time of the last change is not here, because
    // an order's answer and a later query need not tell the same one.
    EXPECT_STREQ(a.number, b.number) << at;
    EXPECT_STREQ(a.account, b.account) << at;
    EXPECT_STREQ(a.symbol, b.symbol) << at;
    EXPECT_EQ(a.nSide, b.nSide) << at;
    EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << at;
    EXPECT_EQ(a.nQuantity, b.nQuantity) << at;
    EXPECT_EQ(a.nMatched, b.nMatched) << at;
    EXPECT_EQ(a.nRemaining, b.nRemaining) << at;
    EXPECT_EQ(a.nCancelled, b.nCancelled) << at;
    EXPECT_EQ(a.nState, b.nState) << at;
    EXPECT_EQ(a.nDate, b.nDate) << at;
    EXPECT_EQ(a.llCreateTime, b.llCreateTime) << at;
  }
  // The futures account's script: a future and a call bought at the ask
  // (both fill), a resting future re-priced and cancelled, then the day's
  // orders, fills and open interest.
  struct FutOutcome {
    std::vector<int> codes;
    std::vector<QUILLP_TFX_QUERYORDER_RECORD> queried;
    std::vector<QUILLP_TFX_QUERYMATCH_RECORD> fills;
    std::vector<QUILLP_TFX_OI_RECORD> positions, twoLeg;
    std::vector<std::string> notices;
    std::vector<sim::TdfOpenInterest> routing;  // the routing server's open interest (Q030) of the same day
  };
  FutOutcome RunFut(const char* carrier) {
    FutOutcome out;
    UseCarrier(carrier);
    QuillProxyTest::SetUp();
    m_mgr.got.clear();
    ITSObject* securities = nullptr;
    UseFuturesService(&securities);
    ITSRequest* rq = nullptr;
    std::vector<QUILLP_QUERYORDER_RECORD> answers;
    // Reads rq as it stands when called, so each request is built first and then handed to
    // answer(). The codes are kept in the order sent.
    auto answer = [&] {
      int code = -1;
      answers.push_back(Order(rq, code));
      out.codes.push_back(code);
    };
    // Futures and options are bought at the best ask to fill at once; the resting one goes in at
    // the fifth bid.
    QUILLP_ORDER_INFO future = FuturesRow(Level("TXF202601.TF", true, 0), 2);
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &future));
    answer();
    QUILLP_ORDER_INFO call = FuturesRow(Level("TXO202601C23000.TF", true, 0), 1);
    // FuturesRow names the future; the option takes its place and keeps the account, the side and
    // the order kind.
    Put(call.symbol, "TXO202601C23000.TF");
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &call));
    answer();
    QUILLP_ORDER_INFO resting = FuturesRow(Level("TXF202601.TF", false, 4), 1);
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &resting));
    answer();
    QUILLP_CHANGE_INFO ch{};
    // Index 2 is the resting order: the future and the call came before it.
    Put(ch.number, answers[2].number);
    ch.dPrice = Level("TXF202601.TF", false, 3);
    EXPECT_TRUE(QuillPRequest_ChangeOrder(m_obj, &rq, &ch));
    answer();
    QUILLP_CANCEL_INFO cc{};
    Put(cc.number, answers[2].number);
    EXPECT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &cc));
    answer();
    QUILLP_TFX_QUERY_INFO tq{};
    EXPECT_TRUE(QuillPRequest_TFXQueryAll(m_obj, &rq, &tq));
    out.queried = Records<QUILLP_TFX_QUERYORDER_RECORD>(rq, QuillPResult_TFXQueryAll);
    EXPECT_TRUE(QuillPRequest_TFXQueryMatch(m_obj, &rq, &tq));
    out.fills = Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryMatch);
    EXPECT_TRUE(QuillPRequest_TFXQueryOI(m_obj, &rq, &tq));
    out.positions = Records<QUILLP_TFX_OI_RECORD>(rq, QuillPResult_TFXQueryOI);
    QUILLP_TFX_QUERY_INFO spreads = tq;
    // Type 10 asks for futures spreads, of which the account has one from the start.
    spreads.nTradeType = 10;
    EXPECT_TRUE(QuillPRequest_TFXQueryOI2(m_obj, &rq, &spreads));
    out.twoLeg = Records<QUILLP_TFX_OI_RECORD>(rq, QuillPResult_TFXQueryOI2);
    out.notices = Notices();
    // The account's name is read from the first position, so there has to be one.
    if (!out.positions.empty()) {
      const std::shared_ptr<sim::BrokerServers> servers = sim::BrokerServers::For(QuillSimBroker());
      // The server is found by kind and service and not by its name, which is the broker's own
      // matter.
      for (const sim::ServerDesc& desc : servers->Servers())
        if (desc.kind == sim::ServerKind::Routing && desc.service == "SIMF") {
          const sim::TdfAnswer t = servers->QueryTdf(desc.name, out.positions.front().account, {"Q030"});
          EXPECT_EQ(t.status, 0) << carrier;
          for (const sim::TdfItem& item : t.items)
            for (size_t at = 0; at + sizeof(sim::TdfOpenInterest) <= item.records.size(); at += item.recordLength) {
              // Walks the packed records by the length the item states, which may be more than the
              // struct here; the condition keeps a short rest at the end from being read. Copied
              // with memcpy, as the bytes need not be aligned.
              out.routing.emplace_back();
              std::memcpy(&out.routing.back(), item.records.data() + at, sizeof(sim::TdfOpenInterest));
            }
        }
    }
    // The same exchange as after UseFuturesService elsewhere; it must come before TearDown, which
    // releases m_obj.
    std::swap(securities, m_obj);
    securities->Release();
    QuillProxyTest::TearDown();
    UseCarrier(nullptr);
    return out;
  }
  // The overseas account's script: a resting buy, its price up to the ask
  // (it fills), an odd lot refused, a second buy cancelled, then the day's
  // orders, fills and holdings.
  struct HkOutcome {
    std::vector<QUILLP_QUERYORDER_RECORD> orders;  // each answer's record
    std::vector<int> codes;                        // each answer's code
    std::vector<QUILLP_QUERYORDER_RECORD_HK> queried;
    std::vector<QUILLP_QUERYMATCH_RECORD_HK> fills;
    std::vector<QUILLP_HOLDING_RECORD_HK> holdings;
    std::vector<std::string> notices;
  };
  HkOutcome RunHk(const char* carrier) {
    HkOutcome out;
    UseCarrier(carrier);
    QuillProxyTest::SetUp();
    m_mgr.got.clear();
    ITSObject* hk = nullptr;
    EXPECT_TRUE(QuillPGetTSObject("SIMH", &hk, nullptr)) << carrier;
    std::swap(hk, m_obj);  // the fixture's helpers work on m_obj
    LogIn();
    ITSRequest* rq = nullptr;
    // Keeps record and code at the same index, for refused answers too, so the two lists can be
    // read together.
    auto answer = [&] {
      int code = -1;
      out.orders.push_back(Order(rq, code));
      out.codes.push_back(code);
    };
    QUILLP_ORDER_INFO oi = HkRow(200);
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
    answer();
    QUILLP_CHANGE_INFO ci{};
    Put(ci.number, out.orders[0].number);
    // Raised to the ask, the resting buy fills; this is the script's one fill.
    ci.dPrice = Level("0700.HK", true, 0);
    EXPECT_TRUE(QuillPRequest_ChangeOrder(m_obj, &rq, &ci));
    answer();
    QUILLP_ORDER_INFO odd = HkRow(150);
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &odd));
    answer();
    // The first row again: the earlier order is filled by now, and this one rests at the old
    // price.
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
    answer();
    QUILLP_CANCEL_INFO xi{};
    // Index 3, since the new order, the change and the odd lot are 0, 1 and 2.
    Put(xi.number, out.orders[3].number);
    EXPECT_TRUE(QuillPRequest_CancelOrder(m_obj, &rq, &xi));
    answer();
    QUILLP_QUERY_INFO q{};
    EXPECT_TRUE(QuillPRequest_HKQueryMergeOrder(m_obj, &rq, &q));
    out.queried = Records<QUILLP_QUERYORDER_RECORD_HK>(rq, QuillPResult_HKQueryMergeOrder);
    EXPECT_TRUE(QuillPRequest_HKQueryMatch(m_obj, &rq, &q));
    out.fills = Records<QUILLP_QUERYMATCH_RECORD_HK>(rq, QuillPResult_HKQueryMatch);
    EXPECT_TRUE(QuillPRequest_HKQueryHolding(m_obj, &rq, &q));
    out.holdings = Records<QUILLP_HOLDING_RECORD_HK>(rq, QuillPResult_HKQueryHolding);
    out.notices = Notices();
    // The overseas object goes back to hk and is released, as it was taken in this function.
    std::swap(hk, m_obj);
    hk->Release();
    QuillProxyTest::TearDown();
    UseCarrier(nullptr);
    return out;
  }
};

TEST_F(QuillCarrierAgreementTest, OneScriptGivesTheSameRecordsAndNoticesThroughBothCarriers) {
  zephtest::LogCapture log;
  const Outcome direct = Run("direct");
  const Outcome web = Run("tsWend");
  // The script's bad order has to be refused at all; two zeros would agree as well.
  EXPECT_NE(direct.refusal, 0);
  EXPECT_EQ(web.refusal, direct.refusal);
  EXPECT_EQ(direct.several.size(), 2u);
  EXPECT_EQ(web.several, direct.several);
  // Two order records field by field (the change time where the record tells it).
  auto same = [](const QUILLP_QUERYORDER_RECORD& a, const QUILLP_QUERYORDER_RECORD& b, const std::string& at,
                 bool updated) {
    EXPECT_STREQ(a.number, b.number) << at;
    EXPECT_STREQ(a.account, b.account) << at;
    EXPECT_STREQ(a.symbol, b.symbol) << at;
    EXPECT_EQ(a.nSide, b.nSide) << at;
    EXPECT_EQ(a.nTradeType, b.nTradeType) << at;
    EXPECT_EQ(a.nPriceType, b.nPriceType) << at;
    EXPECT_EQ(a.cTif, b.cTif) << at;
    EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << at;
    EXPECT_EQ(a.nQuantity, b.nQuantity) << at;
    EXPECT_EQ(a.nMatched, b.nMatched) << at;
    EXPECT_EQ(a.nRemaining, b.nRemaining) << at;
    EXPECT_EQ(a.nCancelled, b.nCancelled) << at;
    EXPECT_EQ(a.nState, b.nState) << at;
    EXPECT_EQ(a.nDate, b.nDate) << at;
    EXPECT_EQ(a.nFlags, b.nFlags) << at;
    EXPECT_EQ(a.llCreateTime, b.llCreateTime) << at;
    // The answer to a new order is compared without it; the queries and the touch-price order
    // include the time of the last change.
    if (updated) {
      EXPECT_EQ(a.llUpdateTime, b.llUpdateTime) << at;
    }
  };
  // Checked before the loop, which runs over the first list and reads the second at the same
  // index.
  ASSERT_EQ(direct.orders.size(), web.orders.size());
  for (size_t i = 0; i < direct.orders.size(); ++i)
    same(direct.orders[i], web.orders[i], "order " + std::to_string(i), false);
  ASSERT_FALSE(direct.fills.empty()) << "the script fills";
  ASSERT_EQ(direct.fills.size(), web.fills.size());
  for (size_t i = 0; i < direct.fills.size(); ++i) {
    const QUILLP_QUERYMATCH_RECORD &a = direct.fills[i], &b = web.fills[i];
    SameFillCore(a, b, std::to_string(i));
    EXPECT_EQ(a.nFillNo, b.nFillNo) << i;
    EXPECT_STREQ(a.account, b.account) << i;
    EXPECT_EQ(a.nSide, b.nSide) << i;
    EXPECT_DOUBLE_EQ(a.dAmount, b.dAmount) << i;
    EXPECT_DOUBLE_EQ(a.dFee, b.dFee) << i;
    EXPECT_DOUBLE_EQ(a.dTax, b.dTax) << i;
  }
  // Compared as whole lists, so a notice missing, doubled or out of order is seen.
  EXPECT_EQ(direct.notices, web.notices);
  ASSERT_EQ(direct.changes.size(), web.changes.size());
  for (size_t i = 0; i < direct.changes.size(); ++i) {
    const QUILLP_QUERYORDER_RECORD &a = direct.changes[i], &b = web.changes[i];
    EXPECT_STREQ(a.number, b.number) << i;
    EXPECT_STREQ(a.account, b.account) << i;
    EXPECT_STREQ(a.symbol, b.symbol) << i;
    EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << i;
    EXPECT_EQ(a.nQuantity, b.nQuantity) << i;
    EXPECT_EQ(a.nRemaining, b.nRemaining) << i;
    EXPECT_EQ(a.nState, b.nState) << i;
  }
  EXPECT_NE(direct.again, 0);
  EXPECT_EQ(web.again, direct.again);
  ASSERT_EQ(direct.touch.size(), 1u);
  ASSERT_EQ(web.touch.size(), 1u);
  EXPECT_EQ(direct.touch[0].nCode, 0);
  EXPECT_EQ(web.touch[0].nCode, 0);
  same(direct.touch[0], web.touch[0], "the touch-price order", true);
  // The day's orders asked afterwards, in the broker's entry order.
  ASSERT_EQ(direct.queried.size(), web.queried.size());
  // The filled, the cancelled and the accepted one of the two rows at least.
  ASSERT_GE(direct.queried.size(), 3u);
  for (size_t i = 0; i < direct.queried.size(); ++i)
    same(direct.queried[i], web.queried[i], "queried " + std::to_string(i), true);
  // The two orders' details: each order's row, then its fills.
  ASSERT_GE(direct.details.size(), 3u) << "the first order fills";
  ASSERT_EQ(direct.details.size(), web.details.size());
  for (size_t i = 0; i < direct.details.size(); ++i) {
    const QUILLP_QUERYORDERDETAIL_RECORD &a = direct.details[i], &b = web.details[i];
    EXPECT_EQ(a.nRowKind, b.nRowKind) << i;
    EXPECT_EQ(a.nStatus, b.nStatus) << i;
    EXPECT_STREQ(a.number, b.number) << i;
    EXPECT_STREQ(a.orderId, b.orderId) << i;
    EXPECT_STREQ(a.account, b.account) << i;
    EXPECT_STREQ(a.symbol, b.symbol) << i;
    EXPECT_STREQ(a.message, b.message) << i;
    EXPECT_EQ(a.nDate, b.nDate) << i;
    EXPECT_EQ(a.nTradeType, b.nTradeType) << i;
    EXPECT_EQ(a.nSide, b.nSide) << i;
    EXPECT_EQ(a.nOrderType, b.nOrderType) << i;
    EXPECT_EQ(a.nPriceType, b.nPriceType) << i;
    EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << i;
    EXPECT_EQ(a.nVolume, b.nVolume) << i;
    EXPECT_EQ(a.nVolume2, b.nVolume2) << i;
    EXPECT_EQ(a.nMatched, b.nMatched) << i;
    EXPECT_EQ(a.nCancelled, b.nCancelled) << i;
    EXPECT_EQ(a.nRemaining, b.nRemaining) << i;
    EXPECT_EQ(a.nAccepted, b.nAccepted) << i;
    EXPECT_EQ(a.nRowDate, b.nRowDate) << i;
    EXPECT_EQ(a.nRowTime, b.nRowTime) << i;
    EXPECT_EQ(a.nUpdateDate, b.nUpdateDate) << i;
    EXPECT_EQ(a.nUpdateTime, b.nUpdateTime) << i;
  }
  ASSERT_FALSE(direct.holdings.empty()) << "the script buys";
  for (const auto& [x, y] : {std::make_pair(&direct.holdings, &web.holdings),
                             std::make_pair(&direct.myHoldings, &web.myHoldings)}) {
    // The lists are held by pointer, so the same checks serve the holdings query and the worker's.
    ASSERT_EQ(x->size(), y->size());
    for (size_t i = 0; i < x->size(); ++i) {
      const QUILLP_HOLDING_RECORD &a = (*x)[i], &b = (*y)[i];
      EXPECT_STREQ(a.account, b.account) << i;
      EXPECT_STREQ(a.symbol, b.symbol) << i;
      EXPECT_EQ(a.nKind, b.nKind) << i;
      EXPECT_EQ(a.nQuantity, b.nQuantity) << i;
    }
  }
  // Within one carrier the two queries have to agree on how many positions there are.
  EXPECT_EQ(direct.myHoldings.size(), direct.holdings.size());
  // The statement page's settlement is the web service's of the same trading date, figure by figure.
  auto cell = [&](const char* cls) {
    const std::string at = std::string("<td class=\"") + cls + "\">";
    const size_t from = web.statement.find(at);
    if (from == std::string::npos) return std::string("missing");
    // Takes what stands between the cell's mark and the next closing tag: from is where the mark
    // begins, so its length is added to the start and taken off the count.
    std::string v = web.statement.substr(from + at.size(), web.statement.find("</td>", from) - from - at.size());
    // Thousands separators go, because atof would stop at the comma and read 1,234 as 1.
    v.erase(std::remove(v.begin(), v.end(), ','), v.end());
    return v;
  };
  const auto today = std::find_if(web.settled.begin(), web.settled.end(),
                                  [&](const std::map<std::string, std::string>& r) { return r.count("F0") && r.at("F0") == cell("TDate"); });
  // The row is found by the statement's own date, so both speak of the same trading day; without
  // it today-> must not be used.
  ASSERT_NE(today, web.settled.end()) << web.statement;
  const std::pair<const char*, const char*> figures[] = {{"PayDate", "F1"}, {"BAcc", "F3"}, {"BFee", "F4"},
                                                         {"BNet", "F5"},    {"SAcc", "F6"}, {"SFee", "F7"},
                                                         {"STax", "F8"},    {"SNet", "F9"}, {"Net", "F12"}};
  // Compared as numbers, because page and web service may write the same amount differently.
  for (const auto& [cls, field] : figures) EXPECT_DOUBLE_EQ(atof(cell(cls).c_str()), atof(today->at(field).c_str())) << cls;
  // A missing cell reads as 0 through atof, and two zeros would agree; the day's purchase has to
  // show as an amount.
  EXPECT_GT(atof(cell("BAcc").c_str()), 0) << "the day bought";
  // One row per fill of the day, each with its order number.
  for (const QUILLP_QUERYMATCH_RECORD& f : web.fills)
    EXPECT_NE(web.statement.find(std::string("<td class=\"Number\">") + f.number + "</td>"), std::string::npos) << f.number;
  ZephLogFini();
  const std::string text = log.Text();
  EXPECT_EQ(WentDirectIn(text, {"QueryMatches", "ChangeOrder", "CancelOrder", "NewOrders", "QueryOrders", "QueryHoldings", "QueryOrderDetails", "QueryMyHoldings", "TouchOrder"}), std::vector<std::string>{});
}

TEST_F(QuillCarrierAgreementTest, TheFuturesAndOptionsScriptGivesTheSameRecordsAndNoticesThroughBothCarriers) {
  zephtest::LogCapture log;
  const FutOutcome direct = RunFut("direct");
  const FutOutcome web = RunFut("tsWend");
  // Five steps, the change and the cancel among them, and none refused.
  EXPECT_EQ(direct.codes, std::vector<int>(5, 0));
  EXPECT_EQ(web.codes, direct.codes);
  // The future, the call and the resting order; its change and cancel add none.
  ASSERT_EQ(direct.queried.size(), 3u);
  ASSERT_EQ(web.queried.size(), direct.queried.size());
  for (size_t i = 0; i < direct.queried.size(); ++i) {
    const std::string at = "queried " + std::to_string(i);
    SameOrder(direct.queried[i].order, web.queried[i].order, at);
    EXPECT_EQ(direct.queried[i].nOffset, web.queried[i].nOffset) << at;
    EXPECT_EQ(direct.queried[i].nKind, web.queried[i].nKind) << at;
  }
  ASSERT_GE(direct.fills.size(), 2u) << "the future and the call fill";
  ASSERT_EQ(web.fills.size(), direct.fills.size());
  for (size_t i = 0; i < direct.fills.size(); ++i) {
    const QUILLP_QUERYMATCH_RECORD &a = direct.fills[i].match, &b = web.fills[i].match;
    SameFillCore(a, b, std::to_string(i));
    EXPECT_EQ(a.nSide, b.nSide) << i;
    EXPECT_DOUBLE_EQ(a.dFee, b.dFee) << i;
    EXPECT_DOUBLE_EQ(a.dTax, b.dTax) << i;
    EXPECT_EQ(direct.fills[i].nOffset, web.fills[i].nOffset) << i;
  }
  ASSERT_FALSE(direct.positions.empty());
  ASSERT_EQ(web.positions.size(), direct.positions.size());
  for (size_t i = 0; i < direct.positions.size(); ++i) {
    const QUILLP_TFX_OI_RECORD &a = direct.positions[i], &b = web.positions[i];
    EXPECT_STREQ(a.account, b.account) << i;
    EXPECT_STREQ(a.symbol, b.symbol) << i;
    EXPECT_EQ(a.nSide, b.nSide) << i;
    EXPECT_EQ(a.nQuantity, b.nQuantity) << i;
    EXPECT_DOUBLE_EQ(a.dAvgPrice, b.dAvgPrice) << i;
  }
  // The two-leg positions: the spread the account started with, alike.
  ASSERT_EQ(direct.twoLeg.size(), 1u);
  ASSERT_EQ(web.twoLeg.size(), 1u);
  // The direct run is compared with itself here too, which costs nothing and keeps the checks on
  // the names in one place.
  for (const FutOutcome* o : {&direct, &web}) {
    EXPECT_STREQ(o->twoLeg[0].symbol, "MXF202702.TF");
    EXPECT_STREQ(o->twoLeg[0].symbol2, "MXF202703.TF");
    EXPECT_EQ(o->twoLeg[0].nSide2, 2);
    EXPECT_DOUBLE_EQ(o->twoLeg[0].dAvgPrice2, direct.twoLeg[0].dAvgPrice2);
  }
  // The routing server's open interest (Q030) is the positions query's,
  // contract by contract: a spread's row is two of its contracts.
  for (const FutOutcome* o : {&direct, &web}) {
    size_t legs = 0;
    // A position with a second symbol counts twice: three rows with one spread among them make
    // four contracts.
    for (const QUILLP_TFX_OI_RECORD& p : o->positions) legs += p.symbol2[0] ? 2 : 1;
    ASSERT_EQ(o->routing.size(), legs);
    for (const QUILLP_TFX_OI_RECORD& p : o->positions)
      for (const auto& [symbol, side, avg] : {std::tuple{p.symbol, p.nSide, p.dAvgPrice}, std::tuple{p.symbol2, p.nSide2, p.dAvgPrice2}}) {
        // The second leg of a single position is empty and has no record to look for.
        if (!symbol[0]) continue;
        auto q = std::find_if(o->routing.begin(), o->routing.end(), [&](const sim::TdfOpenInterest& r) {
          // The symbol has a fixed width and may fill it without a NUL, so its length is limited
          // to the field.
          return std::string(r.symbol, strnlen(r.symbol, sizeof r.symbol)) == symbol;
        });
        ASSERT_NE(q, o->routing.end()) << symbol;
        EXPECT_EQ(q->side, side == 2 ? 'S' : 'B') << symbol;
        EXPECT_EQ(q->quantity, p.nQuantity) << symbol;
        // The record's price is a whole number with four decimals, so it can differ from the
        // average by a rounding in the last one.
        EXPECT_NEAR(q->price / 10000.0, avg, 1e-4) << symbol;
      }
  }
  EXPECT_FALSE(direct.notices.empty());
  EXPECT_EQ(web.notices, direct.notices);
  ZephLogFini();
  const std::string text = log.Text();
  EXPECT_EQ(WentDirectIn(text, {"NewOrder", "ChangeOrder", "CancelOrder", "QueryTFXOrders", "QueryTFXMatches", "QueryTFXOI"}), std::vector<std::string>{});
}

TEST_F(QuillCarrierAgreementTest, TheOverseasScriptGivesTheSameRecordsAndNoticesThroughBothCarriers) {
  zephtest::LogCapture log;
  const HkOutcome direct = RunHk("direct");
  const HkOutcome web = RunHk("tsWend");
  ASSERT_EQ(direct.codes.size(), 5u);
  // The first is the resting buy and the third the odd lot; the others are held against the direct
  // run just below.
  EXPECT_EQ(direct.codes[0], 0);
  EXPECT_EQ(direct.codes[2], static_cast<int>(sim::Refusal::BadLot)) << "the odd lot";
  EXPECT_EQ(web.codes, direct.codes);
  const auto same = SameOrder;
  ASSERT_EQ(web.orders.size(), direct.orders.size());
  // Skips the refused odd lot: its code has been compared, and its record is not part of the
  // agreement.
  for (size_t i = 0; i < direct.orders.size(); ++i)
    if (direct.codes[i] == 0) same(direct.orders[i], web.orders[i], "answer " + std::to_string(i));
  ASSERT_GE(direct.queried.size(), 2u);
  ASSERT_EQ(web.queried.size(), direct.queried.size());
  for (size_t i = 0; i < direct.queried.size(); ++i) {
    same(direct.queried[i].order, web.queried[i].order, "queried " + std::to_string(i));
    EXPECT_STREQ(direct.queried[i].currency, "HKD") << i;
    EXPECT_STREQ(web.queried[i].currency, direct.queried[i].currency) << i;
  }
  ASSERT_FALSE(direct.fills.empty()) << "the changed order fills";
  ASSERT_EQ(web.fills.size(), direct.fills.size());
  for (size_t i = 0; i < direct.fills.size(); ++i) {
    const QUILLP_QUERYMATCH_RECORD &a = direct.fills[i].match, &b = web.fills[i].match;
    SameFillCore(a, b, std::to_string(i));
    // Both carriers have the Hong Kong charges here, so amount, fee and tax are compared as well.
    EXPECT_DOUBLE_EQ(a.dAmount, b.dAmount) << i;
    EXPECT_DOUBLE_EQ(a.dFee, b.dFee) << i;
    EXPECT_DOUBLE_EQ(a.dTax, b.dTax) << i;
    EXPECT_STREQ(web.fills[i].currency, direct.fills[i].currency) << i;
  }
  ASSERT_FALSE(direct.holdings.empty());
  ASSERT_EQ(web.holdings.size(), direct.holdings.size());
  for (size_t i = 0; i < direct.holdings.size(); ++i) {
    EXPECT_STREQ(web.holdings[i].holding.symbol, direct.holdings[i].holding.symbol) << i;
    EXPECT_EQ(web.holdings[i].holding.nQuantity, direct.holdings[i].holding.nQuantity) << i;
  }
  EXPECT_FALSE(direct.notices.empty());
  EXPECT_EQ(web.notices, direct.notices);
  ZephLogFini();
  const std::string text = log.Text();
  EXPECT_EQ(WentDirectIn(text, {"NewOrder", "ChangeOrder", "CancelOrder", "QueryHKOrders", "QueryHKMatches", "QueryHKHoldings"}), std::vector<std::string>{});
}

// Day one's orders and fills asked on day two, through each carrier.
class QuillPastDaysAgreementTest : public QuillQueriesTest {
 protected:
  // As in the other comparing fixture, the set-up belongs to Run and is done once for each
  // carrier.
  void SetUp() override {}
  void TearDown() override {}
  struct Outcome {
    std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD> details, oneOrder, dayTwo;
    std::vector<QUILLP_QUERYMATCH_RECORD> fills, ofSymbol;
    std::vector<std::string> numbers;  // the filled order, the expired one
  };
  Outcome Run(const char* carrier) {
    Outcome out;
    UseCarrier(carrier);
    QuillQueriesTest::SetUp();
    LogIn();
    int code = -1;
    // At the second ask, so it fills on day one; the next order rests and expires with the day.
    out.numbers.push_back(Buy("2330.TW", Level("2330.TW", true, 1), 1000, code).number);
    EXPECT_EQ(code, 0) << carrier;
    out.numbers.push_back(Buy("2317.TW", Level("2317.TW", false, 4), 1000, code).number);
    EXPECT_EQ(code, 0) << carrier;
    // A second symbol with a fill, so the query by symbol below has something to leave out.
    Buy("2317.TW", Level("2317.TW", true, 0), 2000, code);
    EXPECT_EQ(code, 0) << carrier;
    // Turns day one into history; from here on its orders are reached by the past-day queries.
    StepTo(Tw(Day2(), 100000));
    out.details = HisDetail(His(kDay, kDay), code);
    EXPECT_EQ(code, 0) << carrier;
    // Open dates with a number, so the order is found by the number alone.
    out.oneOrder = HisDetail(His(0, 0, out.numbers[1]), code);
    EXPECT_EQ(code, 0) << carrier;
    out.dayTwo = HisDetail(His(Day2(), Day2()), code);
    out.fills = HisMatches(His(0, 0), code);
    EXPECT_EQ(code, 0) << carrier;
    // From day one with the end left open, narrowed by the symbol set next.
    QUILLP_QUERYHISORDER_INFO bySymbol = His(kDay, 0);
    Put(bySymbol.symbol, "2317.TW");
    out.ofSymbol = HisMatches(bySymbol, code);
    QuillQueriesTest::TearDown();
    UseCarrier(nullptr);
    return out;
  }
  static void SameDetails(const std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& x,
                          const std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& y, const char* what) {
    // A different length ends this helper before the loop can read past the shorter list.
    ASSERT_EQ(x.size(), y.size()) << what;
    for (size_t i = 0; i < x.size(); ++i) {
      const QUILLP_QUERYHISORDERDETAIL_RECORD &a = x[i], &b = y[i];
      EXPECT_EQ(a.nRowKind, b.nRowKind) << what << i;
      EXPECT_STREQ(a.number, b.number) << what << i;
      EXPECT_STREQ(a.orderId, b.orderId) << what << i;
      EXPECT_STREQ(a.account, b.account) << what << i;
      EXPECT_STREQ(a.symbol, b.symbol) << what << i;
      EXPECT_STREQ(a.message, b.message) << what << i;
      EXPECT_STREQ(a.errorCode, b.errorCode) << what << i;
      EXPECT_EQ(a.nDate, b.nDate) << what << i;
      EXPECT_EQ(a.nTradeType, b.nTradeType) << what << i;
      EXPECT_EQ(a.nOrderType, b.nOrderType) << what << i;
      EXPECT_EQ(a.nSide, b.nSide) << what << i;
      EXPECT_EQ(a.nPriceType, b.nPriceType) << what << i;
      EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << what << i;
      EXPECT_EQ(a.nVolume, b.nVolume) << what << i;
      EXPECT_EQ(a.nVolume2, b.nVolume2) << what << i;
      EXPECT_EQ(a.nMatched, b.nMatched) << what << i;
      EXPECT_EQ(a.nCancelled, b.nCancelled) << what << i;
      EXPECT_EQ(a.nRemaining, b.nRemaining) << what << i;
      EXPECT_EQ(a.nAccepted, b.nAccepted) << what << i;
      EXPECT_EQ(a.nRowDate, b.nRowDate) << what << i;
      EXPECT_EQ(a.nRowTime, b.nRowTime) << what << i;
    }
  }
  static void SameFills(const std::vector<QUILLP_QUERYMATCH_RECORD>& x, const std::vector<QUILLP_QUERYMATCH_RECORD>& y,
                        const char* what) {
    ASSERT_EQ(x.size(), y.size()) << what;
    for (size_t i = 0; i < x.size(); ++i) {
      const QUILLP_QUERYMATCH_RECORD &a = x[i], &b = y[i];
      // what is text and i a number, so the place named in a failure reads like fills 0.
      SameFillCore(a, b, what + std::to_string(i));
      EXPECT_EQ(a.nFillNo, b.nFillNo) << what << i;
      EXPECT_STREQ(a.account, b.account) << what << i;
      EXPECT_EQ(a.nSide, b.nSide) << what << i;
      EXPECT_DOUBLE_EQ(a.dAmount, b.dAmount) << what << i;
    }
  }
};

TEST_F(QuillPastDaysAgreementTest, DayOnesOrdersAndFillsAreTheSameThroughBothCarriers) {
  zephtest::LogCapture log;
  const Outcome direct = Run("direct");
  const Outcome web = Run("tsWend");
  // Three order rows and at least one fill for each of the two filled orders: 3 + 2 = 5.
  ASSERT_GE(direct.details.size(), 5u) << "three orders, two of them filled";
  EXPECT_EQ(std::count_if(direct.details.begin(), direct.details.end(),
                          [](const QUILLP_QUERYHISORDERDETAIL_RECORD& d) { return d.nRowKind == 0; }),
            3);
  SameDetails(direct.details, web.details, "day one ");
  ASSERT_EQ(direct.oneOrder.size(), 1u);
  EXPECT_STREQ(direct.oneOrder[0].message, "expired");
  SameDetails(direct.oneOrder, web.oneOrder, "the expired order ");
  EXPECT_TRUE(web.dayTwo.empty());
  ASSERT_GE(direct.fills.size(), 2u);
  SameFills(direct.fills, web.fills, "fills ");
  ASSERT_FALSE(direct.ofSymbol.empty());
  // Fewer than all past fills, so the symbol really narrowed the query.
  EXPECT_LT(direct.ofSymbol.size(), direct.fills.size());
  SameFills(direct.ofSymbol, web.ofSymbol, "2317's fills ");
  // The history page carries no fee or tax: the direct carrier's fills have them, tsWend's are 0.
  EXPECT_GT(direct.fills[0].dFee, 0);
  for (const QUILLP_QUERYMATCH_RECORD& f : web.fills) EXPECT_EQ(f.dFee + f.dTax, 0) << f.nFillNo;
  ZephLogFini();
  const std::string text = log.Text();
  EXPECT_EQ(WentDirectIn(text, {"QueryHisOrderDetails", "QueryHisMatches"}), std::vector<std::string>{});
  // The page names in the log show that the history came from the web service's own pages.
  EXPECT_NE(text.find("eQueryHisOrder"), std::string::npos);
  EXPECT_NE(text.find("eHisMatch"), std::string::npos);
}

// The futures account's day one through both carriers: its past orders with
// their fills, its past fills, a fill looked up by its order id, and the
// worker's open interest of every futures account.
class QuillFuturePastDaysTest : public QuillQueriesTest {
 protected:
  void SetUp() override {}
  void TearDown() override {}
  struct Outcome {
    std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD> details;
    std::vector<QUILLP_TFX_QUERYMATCH_RECORD> fills, ofOrder;
    std::vector<QUILLP_TFX_OI_RECORD> positions;
    std::string filled;  // the filled order's number
  };
  Outcome Run(const char* carrier) {
    Outcome out;
    UseCarrier(carrier);
    QuillQueriesTest::SetUp();
    ITSObject* securities = nullptr;
    // The securities object is kept in the local and put back at the end of Run.
    UseFuturesService(&securities);
    int code = -1;
    ITSRequest* rq = nullptr;
    QUILLP_ORDER_INFO filled = FuturesRow(Level("TXF202601.TF", true, 0), 2);
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &filled));
    out.filled = Order(rq, code).number;
    EXPECT_EQ(code, 0) << carrier;
    QUILLP_ORDER_INFO resting = FuturesRow(Level("TXF202601.TF", false, 4), 1);
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &resting));
    Order(rq, code);
    EXPECT_EQ(code, 0) << carrier;
    // The second day at 10:00. The resting order was entered on day one and belongs to the past
    // orders now.
    StepTo(Tw(Day2(), 100000));
    const QUILLP_QUERYHISORDER_INFO dayOne = His(kDay, kDay);
    EXPECT_TRUE(QuillPRequest_TFXQueryHisOrderDetail(m_obj, &rq, &dayOne));
    out.details = Records<QUILLP_TFX_QUERYORDERDETAIL_RECORD>(rq, QuillPResult_TFXQueryHisOrderDetail);
    const QUILLP_QUERYHISORDER_INFO all = His(0, 0);
    EXPECT_TRUE(QuillPRequest_TFXQueryHisMatch(m_obj, &rq, &all));
    out.fills = Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryHisMatch);
    QUILLP_QUERYHISORDER_INFO byId = His(0, 0);
    sim::BrokerOrder o;
    EXPECT_TRUE(QuillSimBroker()->FindOrder(out.filled, o));
    // The history is asked by the broker's internal id, which FindOrder gives for the number.
    Put(byId.orderId, std::to_string(o.id));
    EXPECT_TRUE(QuillPRequest_TFXQueryHisMatch(m_obj, &rq, &byId));
    out.ofOrder = Records<QUILLP_TFX_QUERYMATCH_RECORD>(rq, QuillPResult_TFXQueryHisMatch);
    QUILLP_TFX_QUERY_INFO tq{};
    // No account is named: the worker's query covers the futures accounts of the login.
    EXPECT_TRUE(QuillPRequest_TFXQueryMyOI(m_obj, &rq, &tq));
    out.positions = Records<QUILLP_TFX_OI_RECORD>(rq, QuillPResult_TFXQueryMyOI);
    std::swap(securities, m_obj);
    securities->Release();
    QuillQueriesTest::TearDown();
    UseCarrier(nullptr);
    return out;
  }
  static void SameFills(const std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& x,
                        const std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& y, const char* what) {
    // Leaves this helper on different lengths, as the loop reads both lists by one index.
    ASSERT_EQ(x.size(), y.size()) << what;
    for (size_t i = 0; i < x.size(); ++i) {
      const QUILLP_QUERYMATCH_RECORD &a = x[i].match, &b = y[i].match;
      SameFillCore(a, b, what + std::to_string(i));
      EXPECT_EQ(a.nFillNo, b.nFillNo) << what << i;
      EXPECT_STREQ(a.account, b.account) << what << i;
      EXPECT_EQ(a.nSide, b.nSide) << what << i;
      EXPECT_DOUBLE_EQ(a.dAmount, b.dAmount) << what << i;
      EXPECT_DOUBLE_EQ(a.dFee, b.dFee) << what << i;
      EXPECT_DOUBLE_EQ(a.dTax, b.dTax) << what << i;
      EXPECT_EQ(x[i].nOffset, y[i].nOffset) << what << i;
    }
  }
};

TEST_F(QuillFuturePastDaysTest, DayOnesOrdersFillsAndPositionsAreTheSameThroughBothCarriers) {
  zephtest::LogCapture log;  // before either carrier starts: the program's main log
  const Outcome direct = Run("direct");
  const Outcome web = Run("tsWend");
  // Two order rows and at least one fill make three.
  ASSERT_GE(direct.details.size(), 3u) << "two orders, one filled";
  ASSERT_EQ(direct.details.size(), web.details.size());
  for (size_t i = 0; i < direct.details.size(); ++i) {
    const QUILLP_TFX_QUERYORDERDETAIL_RECORD &a = direct.details[i], &b = web.details[i];
    EXPECT_EQ(a.nRowKind, b.nRowKind) << i;
    EXPECT_STREQ(a.number, b.number) << i;
    EXPECT_STREQ(a.orderId, b.orderId) << i;
    EXPECT_STREQ(a.account, b.account) << i;
    EXPECT_STREQ(a.symbol, b.symbol) << i;
    EXPECT_STREQ(a.name, b.name) << i;
    EXPECT_STREQ(a.message, b.message) << i;
    EXPECT_EQ(a.nDate, b.nDate) << i;
    EXPECT_EQ(a.nSide, b.nSide) << i;
    EXPECT_EQ(a.nOffset, b.nOffset) << i;
    EXPECT_EQ(a.nPriceType, b.nPriceType) << i;
    EXPECT_EQ(a.nCondition, b.nCondition) << i;
    EXPECT_DOUBLE_EQ(a.dPrice, b.dPrice) << i;
    EXPECT_EQ(a.nVolume, b.nVolume) << i;
    EXPECT_EQ(a.nMatched, b.nMatched) << i;
    EXPECT_EQ(a.nCancelled, b.nCancelled) << i;
    EXPECT_EQ(a.nRemaining, b.nRemaining) << i;
    EXPECT_EQ(a.nAccepted, b.nAccepted) << i;
    EXPECT_EQ(a.nRowDate, b.nRowDate) << i;
    EXPECT_EQ(a.nRowTime, b.nRowTime) << i;
    EXPECT_EQ(a.nStatus, b.nStatus) << i;
  }
  ASSERT_GE(direct.fills.size(), 1u);
  SameFills(direct.fills, web.fills, "fills ");
  ASSERT_FALSE(direct.ofOrder.empty());
  // The id must bring the fills of this order and none of another; the comparison with the direct
  // run follows.
  for (const auto& f : web.ofOrder) EXPECT_STREQ(f.match.number, web.filled.c_str());
  SameFills(direct.ofOrder, web.ofOrder, "the filled order's ");
  // The contract and the spread the account started with, then the one bought.
  ASSERT_EQ(direct.positions.size(), 3u);
  ASSERT_EQ(web.positions.size(), 3u);
  EXPECT_STREQ(web.positions[1].symbol2, direct.positions[1].symbol2);
  EXPECT_EQ(web.positions[1].nSide2, direct.positions[1].nSide2);
  // The average price comes back through a page with a limited number of digits, so it is compared
  // within a ten-thousandth.
  EXPECT_NEAR(web.positions[1].dAvgPrice2, direct.positions[1].dAvgPrice2, 1e-4);
  EXPECT_STREQ(web.positions[2].account, "7654321");
  EXPECT_STREQ(web.positions[2].symbol, direct.positions[2].symbol);
  EXPECT_EQ(web.positions[2].nSide, direct.positions[2].nSide);
  EXPECT_GE(web.positions[2].nQuantity, 2) << "the two bought, and the resting one if it filled since";
  EXPECT_EQ(web.positions[2].nQuantity, direct.positions[2].nQuantity);
  EXPECT_NEAR(web.positions[2].dAvgPrice, direct.positions[2].dAvgPrice, 1e-4) << "the page's ten digits";
  const std::string text = log.Text();
  EXPECT_EQ(WentDirectIn(text, {"QueryTFXHisOrderDetails", "QueryTFXHisMatches", "TFXQueryMyOI"}), std::vector<std::string>{});
  EXPECT_NE(text.find("efQueryHisOrder"), std::string::npos);
  EXPECT_NE(text.find("efHisMatch"), std::string::npos);
}

// The plug-in is loaded by its class id from the library folder only.
TEST(QuillCAObject, LoadsThePluginNamedByItsClassId) {
  zephtest::LogCapture log;
  QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
  struct Case {
    const char* name;
    const char* classId;
    const char* logged;  // null: loaded
  } cases[] = {
      {"the plug-in", "caWend", nullptr},
      {"no such library", "nope", "cannot be loaded"},
      {"a path is not a class id", "../install/caWend", "not a library name"},
  };
  for (const Case& c : cases) {
    // A pointer that is not null, so a refused call has to clear it to pass. It is never followed.
    ICAPlugin* p = reinterpret_cast<ICAPlugin*>(1);
    EXPECT_EQ(QuillPGetCAObject(c.classId, &p), c.logged == nullptr) << c.name;
    if (c.logged) {
      EXPECT_EQ(p, nullptr) << c.name;
    } else {
      // Stops before the release on a null pointer.
      ASSERT_NE(p, nullptr) << c.name;
      EXPECT_EQ(p->Release(), 0u) << c.name << ": counted, one reference";
    }
  }
  QuillSimSetLibraryDir(nullptr);
  ZephLogFini();
  const std::string text = log.Text();
  for (const Case& c : cases) {
    if (c.logged) {
      // The refusals differ in their reason: a plain name that cannot be loaded, and a path that
      // is turned down as not being a library name.
      EXPECT_NE(text.find(c.logged), std::string::npos) << c.name << "\n" << text;
    }
  }
}

// The tracker alone: each ending is brought by a message handled inside the
// wait, so the order of events is fixed.
TEST(RequestTracker, AnswerTimeOutAbortAndRefusedWaits) {
  Manager mgr;
  CRequestTracker t;
  int code = -99;
  // The tracker is given an address to wait for, not a request; any pointer that is not null
  // serves.
  const int token = 1;
  EXPECT_EQ(t.Wait(&token, 1, &code), 0) << "before Init";
  ASSERT_TRUE(t.Init(mgr.hwnd, 1));
  EXPECT_EQ(t.Wait(nullptr, 1, &code), 0) << "without a request";

  struct Case {
    const char* name;
    // Called from the window's action, and so from within the wait it is meant to end.
    std::function<void(CRequestTracker&)> inside;
    int seconds;
    int code;
  } cases[] = {
      {"answered from a handler", [](CRequestTracker& x) { SetEvent(x.GetEvent()); }, 30, REQUEST_TRACK_ANSWERED},
      {"aborted from a handler", [](CRequestTracker& x) { x.Abort(1); }, 30, REQUEST_TRACK_ABORTED},
      {"a nested wait is refused, the outer one times out",
       [&](CRequestTracker& x) {
         int inner = -99;
         // The nested wait is turned down at once, although it asks for 30 seconds, and leaves its
         // code alone.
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
    // Posted before the wait begins and dispatched by it, so the action cannot run too early or
    // not at all.
    ASSERT_TRUE(PostMessageA(mgr.hwnd, kAction, 0, 0));
    code = -99;
    EXPECT_EQ(t.Wait(&token, c.seconds, &code), 1) << c.name;
    // The answer and the abort come well before their 30 seconds; in the third case nothing ends
    // the wait but its own limit of one second.
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(ran, 1) << c.name << ": the message was dispatched inside the wait";
    EXPECT_FALSE(t.IsWaiting());
  }
  // An answer signalled before the wait is not lost.
  SetEvent(t.GetEvent());
  // The event was set before the wait and stays set until then, so an answer that is quicker than
  // its caller still counts.
  EXPECT_EQ(t.Wait(&token, 30, &code), 1);
  EXPECT_EQ(code, REQUEST_TRACK_ANSWERED);
  t.Fini();
  // Refused after Fini just as before Init, with 0 and no waiting.
  EXPECT_EQ(t.Wait(&token, 1, &code), 0) << "after Fini";
}

}  // namespace

// ---- the broker's journal --------------------------------------------------

// The proxy's broker started again on its journal (the process gone without
// a word) holds the orders and fills it answered.
class QuillJournalTest : public QuillProxyTest {
 protected:
  void SetUp() override {
    // Named before the proxy starts, since the broker reads and opens its journal then. The file
    // lies in the test's folder and lasts through a restart within the test.
    m_journal = m_dir.file("broker.journal");
    QuillSimSetJournal(m_journal.c_str());
    QuillProxyTest::SetUp();
  }
  void TearDown() override {
    QuillProxyTest::TearDown();
    QuillSimSetJournal(nullptr);
  }
  std::string m_journal;
};

TEST_F(QuillJournalTest, TheBrokerStartedAgainHoldsTheOrdersAndFillsItAnswered) {
  LogIn();
  int code = -1;
  Buy("2330.TW", Level("2330.TW", true, 0), 1000, code);  // fills now
  ASSERT_EQ(code, 0);
  Buy("2330.TW", Level("2330.TW", false, 4), 1000, code);  // rests
  ASSERT_EQ(code, 0);
  // Orders and fills of the whole broker as text: number, state and filled quantity, so a single
  // comparison covers them all.
  auto held = [] {
    std::string out;
    for (const sim::BrokerOrder& o : QuillSimBroker()->Orders())
      out += o.number + " " + std::to_string(static_cast<int>(o.state)) + " " + std::to_string(o.filled) + "\n";
    for (const sim::BrokerFill& f : QuillSimBroker()->Fills()) out += f.number + " " + std::to_string(f.quantity) + "\n";
    return out;
  };
  const std::string before = held();
  // There has to be a fill, or the restart would have nothing but orders to bring back.
  ASSERT_FALSE(QuillSimBroker()->Fills().empty()) << before;
  // The proxy ends and starts again on a market at the same time.
  m_obj->Release();
  m_obj = nullptr;
  // The parts of TearDown that end the proxy are done by hand, as TearDown would also forget the
  // files and the journal the restart needs.
  m_tracker.Fini();
  QuillFini();
  // A new market at the same time: whatever the broker knows after this comes from the journal and
  // not from memory.
  m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
  m_market->GetClock().SetStepped(Tw(kDay, 100000));
  VeltAttachMarket(m_market);
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
  ASSERT_TRUE(QuillPInit(m_mgr.hwnd, "QuillKey", 1));
  ASSERT_TRUE(m_tracker.Init(m_mgr.hwnd, 1));
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &m_obj, nullptr));
  // Gives the broker a step at the unchanged time, which must not alter or repeat what it read
  // back.
  QuillSimStep();
  EXPECT_EQ(held(), before);
}

// ---- signatures ------------------------------------------------------------

class QuillSignedOrderTest : public QuillProxyTest {
 protected:
  void SetUp() override {
    // Read by the base SetUp, which marks the demo user's certificate as required in the broker's
    // file.
    m_requireSign = true;
    QuillProxyTest::SetUp();
  }
  // The demo user's kind-1 certificate signs text (the build's files).
  static std::string Sign(const std::string& text) {
    // Signs with the certificate and key themselves and not through the plug-in, so the broker's
    // check is tested apart from it.
    return sim::SignText(text, ReadAll(zephtest::InstallPath("Sim/Certs/demo1.pem")),
                         ReadAll(zephtest::InstallPath("Sim/Certs/demo1.key")));
  }
  // A buy of qty shares; cid its client id (in the sign text; a caller that signs sets it).
  QUILLP_ORDER_INFO BuyInfo(int qty, const char* cid = "") {
    QUILLP_ORDER_INFO oi{};
    Put(oi.clientId, cid);
    Put(oi.account, "0012345");
    Put(oi.symbol, "2330.TW");
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = Level("2330.TW", false, 4);
    // The price is at the fifth bid, so an accepted order rests and its state is Working.
    oi.nQuantity = qty;
    return oi;
  }
  QUILLP_QUERYORDER_RECORD Send(const QUILLP_ORDER_INFO& oi, int& code) {
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_NewOrder(m_obj, &rq, &oi));
    return Order(rq, code);
  }
  int SignCheck(const std::string& signer, const std::string& text, const std::string& signature,
                std::string* message = nullptr) {
    // The text signed and the signature travel together, so a test can send a pair that does not
    // belong together.
    QUILLP_CASIGNCHECK sc{};
    Put(sc.signer, signer);
    Put(sc.signString, text);
    Put(sc.signature, signature);
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_CASignCheck(m_obj, &rq, &sc));
    ITSResult* r = RunRequest(rq, m_tracker);
    ITSResultCASignCheck* c = nullptr;
    EXPECT_TRUE(QuillPResult_CASignCheck(r, &c));
    const int status = c->GetStatus();
    if (message) *message = c->GetStatusMessage();
    c->Release();
    r->Release();
    return status;
  }
};

TEST_F(QuillSignedOrderTest, SignedOrdersPassUnsignedAndTamperedAreRefused) {
  LogIn();
  char text[512];
  // Asks the proxy for the text an order is signed by and signs it. The text covers the quantity
  // and the client id, which the table below uses to make signatures that do not fit.
  auto signedAs = [&](int qty, const char* cid) {
    QUILLP_ORDER_INFO oi = BuyInfo(qty, cid);
    EXPECT_TRUE(QuillPGetOrderSignText(m_obj, &oi, text, sizeof text));
    return Sign(text);
  };
  QUILLP_ORDER_INFO oi = BuyInfo(1000, "S6");
  char tiny[4];
  // A buffer that is too small is refused and not filled with a cut text, whose signature would
  // not verify.
  EXPECT_FALSE(QuillPGetOrderSignText(m_obj, &oi, tiny, sizeof tiny)) << "a text that does not fit";
  const std::string signature = signedAs(1000, "S6");
  ASSERT_FALSE(signature.empty());
  // Put cuts what is too long, and a cut signature would be refused for the wrong reason.
  ASSERT_LT(signature.size(), sizeof oi.signature);

  struct Case {
    const char* name;
    const char* cid;
    std::string signature;  // each sent with the order of 1000 shares
    int code;
  };
  // The signature value ends the message: change a Base64 character of it
  // (not of the certificate inside, which the check ignores).
  std::string flipped = signedAs(1000, "S3");
  const size_t at = flipped.size() - 20;
  // Makes sure the character really changes: an A becomes B, anything else becomes A.
  flipped[at] = flipped[at] == 'A' ? 'B' : 'A';
  const int bad = static_cast<int>(sim::Refusal::BadSignature);
  const Case cases[] = {
      {"unsigned where required", "S1", "", static_cast<int>(sim::Refusal::Unsigned)},
      {"signed for another quantity", "S2", signedAs(2000, "S2"), bad},
      {"signature bytes changed", "S3", flipped, bad},
      {"not a signature", "S4", "garbage", bad},
      {"signed for another client id", "S5", signedAs(1000, "S9"), bad},
      {"signed without a client id", "", signedAs(1000, ""), bad},
      {"signed", "S6", signature, 0},
      {"the signed order again", "S6", signature, static_cast<int>(sim::Refusal::DuplicateOrder)},
  };
  // Each row sends the same order of 1000 shares; the client id and the signature are what differ.
  // The last one repeats an accepted order, signature and all, and is refused as a duplicate.
  for (const Case& c : cases) {
    QUILLP_ORDER_INFO o = BuyInfo(1000, c.cid);
    Put(o.signature, c.signature);
    int code = -1;
    const QUILLP_QUERYORDER_RECORD rec = Send(o, code);
    EXPECT_EQ(code, c.code) << c.name;
    // The record of a refused order carries the same code as the answer.
    EXPECT_EQ(rec.nCode, c.code) << c.name;
    EXPECT_EQ(rec.nState, static_cast<int>(c.code ? sim::OrderState::RejectedBroker : sim::OrderState::Working))
        << c.name;
  }
}

TEST_F(QuillSignedOrderTest, LoginCAKeyAndSignCheckAnswerFromTheBrokersCertificates) {
  LogIn();
  QUILLP_CERT_INFO ci{};
  ASSERT_EQ(m_obj->GetCertInfo(1, &ci), 1);
  ASSERT_NE(ci.signString[0], 0) << "the login tells the initial sign string";

  // The key of the login id: the plug-in and the certificate's serial.
  QUILLP_LOGINCAKEY_INFO ki{};
  Put(ki.loginId, "demo");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_LoginCAKey(m_obj, &rq, &ki));
  ITSResult* r = RunRequest(rq, m_tracker);
  ITSResultLoginCAKey* k = nullptr;
  ASSERT_TRUE(QuillPResult_LoginCAKey(r, &k));
  EXPECT_EQ(r->GetResultCode(), 0);
  EXPECT_STREQ(k->GetClassID(), "caWend");
  // The key text of the answer has to be the one the login told for this certificate, so both lead
  // to the same signer.
  EXPECT_STREQ(k->GetKeyText(), ci.signerKey);
  k->Release();
  r->Release();
  Put(ki.loginId, "nobody");
  ASSERT_TRUE(QuillPRequest_LoginCAKey(m_obj, &rq, &ki));
  r = RunRequest(rq, m_tracker);
  // The refusal uses the code for a certificate that does not exist.
  EXPECT_EQ(r->GetResultCode(), static_cast<int>(sim::CertStatus::None)) << "an unknown login id";
  r->Release();

  // The text the broker handed out at the login; it accepts a signature of this one and no other.
  const std::string text = ci.signString;
  std::string message;
  EXPECT_EQ(SignCheck(ci.signer, text, Sign(text), &message), 0) << message;
  EXPECT_EQ(SignCheck(ci.signer, text, ""), static_cast<int>(sim::Refusal::Unsigned));
  EXPECT_EQ(SignCheck(ci.signer, text + "x", Sign(text + "x")), static_cast<int>(sim::Refusal::BadSignature))
      << "a signature of another text than the one told";
  // Text and signature are right, but no session belongs to the signer.
  EXPECT_EQ(SignCheck("nobody", text, Sign(text)), static_cast<int>(sim::LoginCode::NoSession));
}

// The same checks over tsWend: the sign check through eCASignCheck, and the
// account query wait's orders through eQueryTrade, as the direct carrier lists them.
class QuillSignedTsWendTest : public QuillSignedOrderTest {
 protected:
  void SetUp() override {
    // Before the carrier and the proxy start, for the reason given at CaptureTheMainLog; the base
    // SetUp then adds the required signature.
    CaptureTheMainLog();
    UseCarrier("tsWend");
    QuillSignedOrderTest::SetUp();
  }
  void TearDown() override {
    QuillSignedOrderTest::TearDown();
    UseCarrier(nullptr);
  }
};

TEST_F(QuillSignedTsWendTest, TheSignCheckAndTheAccountQueryGoOverTheWebService) {
  LogIn();
  QUILLP_CERT_INFO ci{};
  ASSERT_EQ(m_obj->GetCertInfo(1, &ci), 1);
  const std::string text = ci.signString;
  std::string message;
  EXPECT_EQ(SignCheck(ci.signer, text, Sign(text), &message), 0) << message;
  EXPECT_NE(SignCheck(ci.signer, text, ""), 0);
  EXPECT_EQ(SignCheck(ci.signer, text + "x", Sign(text + "x")), static_cast<int>(sim::Refusal::BadSignature));
  EXPECT_EQ(SignCheck("nobody", text, Sign(text)), static_cast<int>(sim::LoginCode::NoSession));

  int code = -1;
  QUILLP_ORDER_INFO oi = BuyInfo(1000, "W1");
  char signText[512];
  ASSERT_TRUE(QuillPGetOrderSignText(m_obj, &oi, signText, sizeof signText));
  // This account's orders have to be signed, so the order is given its signature before it is
  // sent.
  Put(oi.signature, Sign(signText));
  Send(oi, code);
  ASSERT_EQ(code, 0);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryTrade(m_obj, &rq));
  QUILLP_ACCOUNT_INFO info{};
  Put(info.account, "0012345");
  // The query has no parameters of its own; the account is handed to the request before it runs.
  ASSERT_EQ(rq->SetAccountInfo(&info), 0);
  ITSResult* r = RunRequest(rq, m_tracker);
  EXPECT_EQ(r->GetResultCode(), 0);
  ITSResultQueryOrder* t = nullptr;
  ASSERT_TRUE(QuillPResult_QueryTrade(r, &t));
  const std::vector<sim::BrokerOrder> held = QuillSimBroker()->Orders("0012345");
  // The same list as the broker's, which holds the one order accepted above.
  ASSERT_EQ(t->GetCount(), static_cast<int>(held.size()));
  for (int i = 0; i < t->GetCount(); ++i) {
    QUILLP_QUERYORDER_RECORD rec{};
    ASSERT_EQ(t->GetRecord(i, &rec), 1);
    EXPECT_EQ(rec.number, held[static_cast<size_t>(i)].number);
    EXPECT_EQ(rec.nQuantity, held[static_cast<size_t>(i)].request.quantity);
  }
  t->Release();
  r->Release();
  EXPECT_EQ(WentDirect({"CASignCheck", "QueryTrade"}), std::vector<std::string>{});
}

// An order of an account whose orders must be signed is signed through the
// login's plug-in (the demo user's registered certificate) and verified by
// the broker; one that carries a signature goes as it is.
TEST_F(QuillSignedOrderTest, TheProxySignsOrdersOfCertificateAccountsThroughThePlugin) {
  // The plug-in is loaded from this folder when the proxy first has to sign, so it is set before
  // the login.
  QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
  // The plug-in needs COM on this thread; the matching CoUninitialize stands at the end of the
  // test.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  ASSERT_EQ(zephtest::PrepareDemoSigner(), 0);
  LogIn();
  // The broker's money checks come first: the caller's own signature is
  // sent while the account can still pay for it.
  QUILLP_ORDER_INFO own = BuyInfo(1000);
  Put(own.signature, "garbage");
  int code = -1;
  // The proxy signs orders that come without a signature. This one has something in the field, so
  // it goes to the broker unchanged and is refused there.
  Send(own, code);
  EXPECT_EQ(code, static_cast<int>(sim::Refusal::BadSignature)) << "a signature of the caller's own is not replaced";

  // No signature and no client id are set by the caller; the proxy has to supply what the broker
  // asks for.
  QUILLP_QUERYORDER_RECORD rec = Send(BuyInfo(1000), code);
  EXPECT_EQ(code, 0) << "signed by the plug-in";
  EXPECT_EQ(rec.nState, static_cast<int>(sim::OrderState::Working));
  // The request for several rows takes another way through the proxy, so the signing is checked
  // there too.
  QUILLP_ORDER_INFO rows[1] = {BuyInfo(1000)};
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, rows, 1));
  ITSResult* r = RunRequest(rq, m_tracker);
  ITSResultOrder* o = nullptr;
  ASSERT_TRUE(QuillPResult_Order(r, &o));
  ASSERT_EQ(o->GetCount(), 1);
  o->GetRecord(0, &rec);
  EXPECT_EQ(rec.nCode, 0) << "a row of several signed";
  o->Release();
  r->Release();
  for (const auto& order : QuillSimBroker()->Orders("0012345"))
    EXPECT_FALSE(order.request.signature.empty()) << order.number;
  CoUninitialize();
  QuillSimSetLibraryDir(nullptr);
}

// Several rows in one request, each with its own answer; a conditional row
// waits; the accepted rows of one instant reach the manager together (1174).
TEST_F(QuillProxyTest, MultiRowOrdersAnswerEachRow) {
  LogIn();
  QUILLP_ORDER_INFO rows[3]{};
  // The three rows start alike; the second becomes conditional and the third gets an account the
  // login does not have.
  for (QUILLP_ORDER_INFO& oi : rows) {
    Put(oi.account, "0012345");
    Put(oi.symbol, "2330.TW");
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = Level("2330.TW", false, 4);
    oi.nQuantity = 1000;
  }
  rows[1].cTouchWay = '<';
  rows[1].dTouchPrice = Level("2330.TW", false, 4);
  Put(rows[2].account, "9999999");
  ITSRequest* rq = nullptr;
  // A request without rows cannot be built, so there is nothing to release.
  EXPECT_FALSE(QuillPRequest_NewOrders(m_obj, &rq, rows, 0));
  ASSERT_TRUE(QuillPRequest_NewOrders(m_obj, &rq, rows, 3));
  ITSResult* r = RunRequest(rq, m_tracker);
  EXPECT_EQ(r->GetResultCode(), 0) << "the first row's answer";
  ITSResultOrder* o = nullptr;
  ASSERT_TRUE(QuillPResult_Order(r, &o));
  ASSERT_EQ(o->GetCount(), 3);
  QUILLP_QUERYORDER_RECORD rec[3]{};
  // Record i answers row i, the refused one included.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(o->GetRecord(i, &rec[i]), 1);
  o->Release();
  r->Release();
  EXPECT_EQ(rec[0].nState, static_cast<int>(sim::OrderState::Working));
  EXPECT_EQ(rec[1].nState, static_cast<int>(sim::OrderState::Waiting));
  EXPECT_NE(rec[2].nCode, 0) << "not the login's account";
  // No order number: the row was stopped at the proxy and did not reach the broker.
  EXPECT_EQ(rec[2].number[0], 0) << "never sent";

  Manager::Pump();
  // Set when one notice names both accepted orders in the order of their rows; the conditional one
  // counts as accepted, the refused one is not in it.
  bool together = false;
  for (const Manager::Got& g : m_mgr.got)
    if (g.kind == QUILL_NOTIFY_ORDERS && g.rec.orders.nCount == 2)
      together = std::strcmp(g.rec.orders.ids[0], rec[0].number) == 0 &&
                 std::strcmp(g.rec.orders.ids[1], rec[1].number) == 0;
  EXPECT_TRUE(together);
}
