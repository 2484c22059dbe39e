#pragma once
// Trade logins and sessions of the simulated broker.
//
// Logins come from Sim/Broker.xml (<Login> elements; see LoadLoginSetup);
// their passwords are salted PBKDF2 hashes in Sim/Accounts.xml, as the
// users' own (sim::Accounts): a <TradeLogin kind= id= password=> under the
// user, or, when a login has none, the user's own password. Kinds: 1 the
// trade user id, 2 a securities branch and account, 4 a futures branch and
// account, 8 the program's own user (its quote login). Further user ids of a
// login log in with their own passwords and open sessions of the same login.
//
// A session carries a seed, key material, a check key and a login text for
// the broker's web service. They and the session id come from the system's
// random generator, new in every run: the web service binds each request to
// its session by them. None of them, nor any password, is ever written to
// the log or an event.
//
// Threads: one lock guards the state; events are handed to listeners after it
// is released, on the calling thread (a listener may call back; a listener
// removed on another thread may still be called once).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/Accounts.h"
#include "sim/BrokerCert.h"
#include "sim/BrokerLoginCodes.h"
#include "sim/BrokerModel.h"
#include "sim/Problems.h"

namespace sim {

struct TradeLogin {
  std::string user;      // the owner's user id in Sim/Accounts.xml
  int kind = 1;          // 1, 2, 4, 8
  std::string id;        // login id
  std::string branch;    // kinds 2 and 4
  std::string tradeUser;  // the trade user id the services know it by
  std::vector<std::string> furtherIds;  // further user ids, each with its own password
  std::vector<std::string> services;    // empty = every service
  std::vector<std::string> rights;      // "Exch", "News", "App"
  std::map<std::string, std::string> extras;  // "MultiUID", "ClientIP", ...
  bool disabled = false;
  bool mustChange = false;     // the password must be changed now
  bool passwordAlert = false;  // the password is due to be changed soon
  bool test = false;           // a test login: it sees no accounts
  int wrongTries = 0;          // so far (kept for the run)
  int maxTries = 3;            // locked when wrongTries reaches it
  bool locked = false;
  int minVersion = 0;          // older clients are told to update (17)
  std::string updateUrl;       // where the update is (told with 17)

  bool HasRight(const std::string& r) const;
};

// What the broker's file says about logins beyond the core's setup.
struct BrokerLoginSetup {
  std::vector<TradeLogin> logins;
  std::map<std::string, bool> refuseSecond;  // service id -> a second login is refused (else told)
  std::vector<CertEntry> certificates;
  std::string caFile;                        // the CA's certificate (PEM), relative to the file
};

// Reads <Login>, <Certificate>, <CA> and the services' "secondLogin" from
// the broker's file; a malformed element is reported with file and line and
// skipped. false when the text is not XML.
bool LoadLoginSetup(const std::string& text, const std::string& name, BrokerLoginSetup& out,
                    LoadProblems& problems);

struct LoginRequest {
  std::string service;
  int kind = 1;
  std::string id;       // the login id or one of its further user ids
  std::string branch;   // kinds 2 and 4
  std::string password;
  int clientVersion = 0;
  std::string clientIp;
};

struct BrokerSession {
  std::string id;        // 16 hex digits
  std::string user;      // owner's user id
  int kind = 1;
  std::string loginId;   // the login's id
  std::string userId;    // the id it logged in with (the login's or a further one)
  std::string service;
  int64_t timeMs = 0;
  std::string seed;        // secret
  std::string keyMaterial;  // secret
  std::string checkKey;    // secret
  std::string loginText;   // secret
  std::string clientIp;
  std::vector<std::string> services;  // it sees
  std::vector<std::string> accounts;  // it sees (account ids)
};

// The quote login a trade login stands for in the trade-login edition: the
// owner's quote user of Sim/Accounts.xml. The authorisation text is a secret
// of the session (memory only).
struct QuoteAccount {
  std::string userId, fullId;
  std::string authText;    // secret
  std::string exchanges;   // the owner's entitled exchanges, "TW,HK"; empty: no exchange right
  std::string news, apps;  // the owner's feature rights, comma-separated
  std::map<std::string, std::string> extras;  // the owner's extra values ("DataSet", "RTVer", ...)
};

struct LoginAnswer {
  LoginCode code = LoginCode::Ok;
  std::string text;
  BrokerSession session;      // when code is Ok
  bool mustChange = false, passwordAlert = false, test = false;
  std::string tradeUser;
  std::vector<std::string> rights;
  std::map<std::string, std::string> extras;
  int wrongTries = 0, triesLeft = 0;
  std::string updateUrl;      // with ForcedUpdate
  std::vector<CertStatusAnswer> certificates;  // the user's, by kind
  bool hasQuoteAccount = false;  // when code is Ok and the owner is a quote user
  QuoteAccount quote;
};

struct LoginEvent {
  enum class Kind { LoggedIn, LoggedOut, Refused, Status, PasswordChanged };
  int64_t seq = 0;
  int64_t timeMs = 0;
  Kind kind = Kind::LoggedIn;
  std::string session;  // the session it concerns (Status: the earlier one)
  std::string user, loginId;
  int loginKind = 0;
  int code = 0;         // LoginCode, or a status (300 a second login)
  std::string text;
};
const char* LoginEventName(LoginEvent::Kind k);
std::string FormatLoginEvent(const LoginEvent& e);

class BrokerLogins {
 public:
  using Listener = std::function<void(const LoginEvent&)>;
  using LogSink = std::function<void(const std::string&)>;

  // accountsPath is the file password changes are written to (may be empty:
  // changes are then refused with NotSaved). certDir resolves certificate
  // files. users gives the users and their hashes. seed is the run's and
  // decides nothing here: the sessions' secrets are drawn fresh.
  BrokerLogins(const BrokerSetup& broker, BrokerLoginSetup setup, const Accounts& users, uint64_t seed,
               std::string accountsPath = "", std::string certDir = "");

  // The trade logins' own hashes (<TradeLogin> under each user); call after
  // construction with the accounts file. Problems name file and line.
  bool LoadPasswords(const std::string& accountsText, const std::string& name, LoadProblems& problems);

  LoginAnswer Login(const LoginRequest& r, int64_t nowMs);
  LoginCode Logout(const std::string& session, int64_t nowMs);
  // The session's own password (of the id it logged in with). Written to the
  // accounts file atomically (mode 0600) before it takes effect.
  LoginCode ChangePassword(const std::string& session, const std::string& oldPassword,
                           const std::string& newPassword, int64_t nowMs);

  bool GetSession(const std::string& session, BrokerSession& out) const;
  // Whether password is that of the id the session logged in with (the web
  // service checks a request's trade password with it).
  bool CheckPassword(const std::string& session, const std::string& password) const;
  std::vector<BrokerSession> Sessions() const;
  const TradeLogin* FindLogin(int kind, const std::string& id) const;  // not thread-safe against changes
  // Test controls.
  void Lock(int kind, const std::string& id);
  const BrokerCerts& Certs() const { return m_certs; }
  // What could not be read of the certificates (file and why).
  const LoadProblems& CertProblems() const { return m_certProblems; }
  BrokerCerts& Certs() { return m_certs; }

  int Subscribe(Listener l);
  void Unsubscribe(int id);
  void SetLog(LogSink sink);
  // Routine lines (logins and logouts taken); without it they go to the log.
  void SetTraceLog(LogSink sink);

 private:
  struct Pending {
    std::vector<LoginEvent> events;
    std::vector<std::string> log;
    std::vector<std::string> trace;
  };
  TradeLogin* Match(const LoginRequest& r, std::string& userId);
  const std::string* HashOf(const TradeLogin& l, const std::string& userId) const;
  void Emit(LoginEvent::Kind kind, const TradeLogin* l, const std::string& session, int code,
            const std::string& text, int64_t nowMs, Pending& p);
  void Tell(Pending& p);

  const BrokerSetup& m_broker;
  BrokerLoginSetup m_setup;
  const Accounts& m_users;
  std::string m_accountsPath;
  BrokerCerts m_certs;
  LoadProblems m_certProblems;

  mutable std::mutex m_lock;
  std::map<std::string, std::string> m_hashes;  // "kind:id" (lower case) -> hash
  std::map<std::string, BrokerSession> m_sessions;
  int64_t m_eventSeq = 0;

  std::mutex m_listenLock;
  std::map<int, Listener> m_listeners;
  int m_nextListener = 1;
  LogSink m_log;
  LogSink m_trace;
};

}  // namespace sim
