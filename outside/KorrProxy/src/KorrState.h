#pragma once
// The proxy's one process-wide state, shared by its source files.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KorrProxy.h"
#include "KorrRegister.h"
#include "ZephLog.h"
#include "sim/Accounts.h"
#include "sim/BrokerModel.h"
#include "sim/Universe.h"
#include "simweb/InfoPages.h"

namespace korr {

// Runs jobs in order on the proxy's own thread, started for them and ended
// once the queue is empty: at the close no idle thread is left to wake and
// wait for.
class Worker {
 public:
  ~Worker() { Stop(); }
  void Post(std::function<void()> job);
  void Stop();  // waits for the queue to be done and the thread to end

 private:
  void Run();
  std::mutex m_lock;
  std::deque<std::function<void()>> m_jobs;
  std::thread m_thread;
  bool m_running = false;  // a thread takes the queue
};

struct Session {
  sim::User user;
  int64_t id = 0;
  std::string quoteKey;   // random per log-in, sent by callers as a cookie
  std::string sessionKey;
  long long loginTime = 0;  // epoch seconds
  std::string address, path;
};

struct State {
  std::mutex lock;
  bool inited = false;
  std::vector<KORR_INFO> servers;
  HWND notifyWnd = nullptr;
  HWND pinitWnd = nullptr;
  std::map<int, HWND> clients;
  int nextClient = 1;
  int connState = KORR_CONN_NONE;
  int appInitState = 0;
  int lastError = 0;
  std::string defaultLogin;

  std::string accountsPath, scenarioPath;  // empty: the install image's
  std::unique_ptr<sim::Accounts> accounts;
  std::shared_ptr<const sim::Universe> universe;
  bool universeTried = false;
  std::unique_ptr<simweb::IHtmlHost> htmlHost;  // from the first data login on (GTK)

  int nextLoginCode = 0;  // a test's answer for the next log-in, 0: none
  uint64_t loginSeq = 0;  // a pending log-in is dropped when this moved on
  bool holdLogins = false;  // a test's hold: a log-in waits until released or dropped
  std::condition_variable holdWake;  // told when either changes
  bool loginPending = false;
  HWND loginWnd = nullptr;
  std::unique_ptr<Session> session;
  // The trade-login edition (KorrInitData2's flag): a trade login may stand
  // for the data login, with the right lists its answer brought.
  bool tradeLoginEdition = false;
  std::string tradeUser;  // the trade login that stands for it; empty: none
  std::vector<KORR_AUTH> tradeAuth[3];
  bool tradeAuthSet[3] = {false, false, false};
  std::map<int, std::string> loginInfo;          // items set by the program
  std::map<std::string, std::string> userExtra;  // values set by the program
  std::string group;                             // current server group, empty: default

  struct Record {
    int id;
    int kind;
    KORR_NOTIFY bytes;  // 512 bytes laid out by kind
  };
  std::deque<Record> records;
  int nextRecord = 1;
  struct TDate {
    int date = 0;            // yyyymmdd
    long long midnight = 0;  // as the trading side sent it, else computed
    int attr = 0;
    long long last = 0;
  };
  std::map<std::pair<std::string, int>, TDate> tdates;
  CheckState checks;
  TradeState trade;

  Worker worker;
};

State& GetState();
CZephLog& Log();
std::string AccountsPath(const State& s);
// The scenario, read on first use; null when it cannot be read (logged once). Call under s.lock.
const sim::Universe* GetUniverse(State& s);
// The simulated web hosts (on GTK), with the web views' proxy to them. Call under s.lock.
void StartHtmlHost(State& s);
void StopHtmlHost(State& s);
// Windows that hear broadcasts: the notify window and every client's window, once each.
std::vector<HWND> BroadcastWindows(State& s);
// Keeps a record for KorrGetNotify (the last 256) and returns its number. Call under s.lock.
int KeepRecord(State& s, int kind, const void* bytes512);
// Posts (kind, value) to the windows from the proxy's thread.
void PostToWindows(State& s, const std::vector<HWND>& targets, int kind, LPARAM value);
// On the proxy's thread after a log-in succeeded: the automatic checks.
void RunLoginChecks();
// Copies text into buf of size bytes, cut on a character boundary; returns 1 when text is not empty.
int CopyOut(const std::string& text, char* buf, int size);

// The broker file of the order-routing information, and the service of a
// user there (securities first, null when none or the file cannot be read).
std::string BrokerPath(const State& s);
const sim::BrokerService* LoginService(const std::string& path, const std::string& user, sim::BrokerSetup& setup);

// Local midnight (epoch seconds) of a yyyymmdd date.
long long LocalMidnight(int date);

}  // namespace korr
