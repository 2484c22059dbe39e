/*
 * Connects the trading proxy to a simulated broker running in the same process. Requests come in
 * as fixed-size records, are checked against the accounts of the service's logged-in sessions, go
 * to the broker as its own request types, and return as an answer code with the proxy's records.
 * In the other direction, broker events are collected per instant and leave through one sink as
 * notices grouped by account, with the exchanges' phase changes put before them in time. Calls
 * that can raise events hold a CallScope, whose outermost end sends what was collected. The
 * session table, the event batch, the phase watches and the sink are shared between threads, each
 * under its own lock.
 */
#include "DirectCarrier.h"
#include "zwin/Utf8.h"

#include "sim/BrokerCertSign.h"
#include "sim/Rights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quill {

namespace {

// Reads a record's text field, which may fill its array without a terminator: a char[32] holding
// 32 characters gives a string of 32, where a plain conversion from a pointer would run on into
// the next field.
template <size_t N>
std::string Get(const char (&src)[N]) {
  return std::string(src, strnlen(src, N));
}

// Code 0 means success to the callers (NewOrders tests for it), so a refusal needs another code.
// The code goes in twice, as a number and in decimal: 2001 becomes code 2001 and errorCode "2001".
QuillAnswer Refuse(int code, const std::string& text) {
  QuillAnswer a;
  a.code = code;
  a.errorCode = std::to_string(code);
  a.text = text;
  return a;
}

// The carrier's own refusals. Login, certificate and broker codes travel unchanged in the same
// QuillAnswer field, so a new code here must not meet one of theirs.
constexpr int kNotLoggedIn = 2001;
constexpr int kNotYours = 2002;
constexpr int kBadKind = 2003;

// The record's order kind of a broker order's: the securities kinds, 0 for the futures ones.
int SecuritiesKind(sim::OrderKind k) { return k == sim::OrderKind::Margin ? 1 : k == sim::OrderKind::Short ? 2 : 0; }

}  // namespace

// The broker keeps working on *m_market and on the raw pointer from m_users, so both are members
// and are in place before it is made. The rest is order-dependent: order check, journal,
// subscriptions, then the script.
DirectCarrier::DirectCarrier(std::shared_ptr<sim::Market> market, sim::BrokerSetup setup,
                             std::unique_ptr<sim::Accounts> users, DirectLoginFiles files, LogSink log)
    : m_market(std::move(market)), m_users(std::move(users)) {
  m_broker = std::make_shared<sim::Broker>(*m_market, std::move(setup), m_users.get());
  m_logins = std::make_unique<sim::BrokerLogins>(m_broker->Setup(), std::move(files.logins), *m_users,
                                                 m_market->GetUniverse().Seed(), files.accountsPath, files.certDir);
  if (log) {
    for (const sim::LoadProblem& p : m_logins->CertProblems()) log(sim::FormatProblem(p));
    sim::LoadProblems problems;
    if (!files.accountsText.empty()) m_logins->LoadPasswords(files.accountsText, files.accountsPath, problems);
    for (const sim::LoadProblem& p : problems) log(sim::FormatProblem(p));
    m_logins->SetLog(log);
    if (files.trace) m_logins->SetTraceLog(files.trace);
  }
  // LoadPasswords above is the last reader of this text, so the wipe has to stay after it.
  Wipe(files.accountsText);
  // Set before the journal is opened, so the requests read back from it run with the same order
  // check as new ones.
  m_certCheck = std::make_unique<sim::CertOrderCheck>(m_logins->Certs());
  m_broker->SetOrderCheck(m_certCheck.get());
  if (!files.journalPath.empty()) OpenJournal(files.journalPath, log);
  // Both callbacks capture this; the destructor takes them off again by the ids kept here.
  m_sub = m_broker->Subscribe([this](const sim::BrokerEvent& e) { OnEvent(e); });
  m_loginSub = m_logins->Subscribe([this](const sim::LoginEvent& e) { OnLoginEvent(e); });
  m_servers = sim::BrokerServers::For(m_broker, &m_market->GetUniverse(), m_users.get());
  if (files.runScript) RunScript(log);
}

// The file's scripted day on the market's trading date; a journal read back
// with orders of that date ran it already (its orders came back with it).
void DirectCarrier::RunScript(const LogSink& log) {
  // The script is loaded at most once per trading date, even when the program restarts within the
  // day and the journal brings the day's orders back.
  const std::string& script = m_broker->Setup().script;
  if (script.empty()) return;
  const auto& exchanges = m_market->GetUniverse().Exchanges();
  // The universe's first exchange decides the date for the whole script; without exchanges the
  // date is 0.
  const int date = exchanges.empty() ? 0 : m_market->TradingDateAt(exchanges.front().code, m_market->GetClock().NowMs());
  for (const sim::BrokerOrder& o : m_broker->Orders())
    if (o.date == date) return;
  sim::LoadProblems problems;
  m_broker->LoadScript(script, "Broker.xml <Script>", date, problems);
  if (log)
    for (const sim::LoadProblem& p : problems) log(sim::FormatProblem(p));
}

// Before any listener: the requests it holds run again unheard.
void DirectCarrier::OpenJournal(const std::string& path, const LogSink& log) {
  // A journal the broker refuses is not deleted: it is renamed with ".refused" added and a new one
  // is opened under the old name. If the rename fails, the second open is not tried and the broker
  // runs without a journal.
  std::string why;
  if (m_broker->OpenJournal(path, true, &why)) return;
  const std::string aside = path + ".refused";
  const bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
  std::string again;
  const bool fresh = moved && m_broker->OpenJournal(path, true, &again);
  // The first reason is logged in either case. The second is empty when the rename failed, because
  // no second open took place, and is then left out of the text.
  if (log)
    log("the broker's journal: " + why +
        (fresh ? "; kept as " + aside + ", a new one begins" : "; the broker runs without one" + (again.empty() ? "" : ": " + again)));
}

// The subscriptions go first, so that no new event sets out for this object while its members are
// being destroyed; the sink is dropped last.
DirectCarrier::~DirectCarrier() {
  m_logins->Unsubscribe(m_loginSub);
  m_broker->Unsubscribe(m_sub);
  SetSink(nullptr);
}

// Notices are delivered with m_sinkLock held, so once this returns the former sink is neither
// running nor called again. For the same reason a sink must not call SetSink itself: the mutex is
// not recursive.
void DirectCarrier::SetSink(Sink sink) {
  std::lock_guard<std::mutex> g(m_sinkLock);
  m_sink = std::move(sink);
}

// The values are stamped on logins made from now on; Login copies them under the same lock.
// Sessions already open keep what they were opened with.
void DirectCarrier::SetClient(const QuillClient& client) {
  std::lock_guard<std::mutex> g(m_lock);
  m_client = client;
}

// Takes only the broker's service description, no carrier, so it can be used without a
// DirectCarrier. Branch texts go into zeroed fixed-size fields, which is why the name's conversion
// is given the field's size.
QuillServiceDesc DescribeService(const sim::BrokerService& s) {
  QuillServiceDesc d;
  d.id = s.id;
  // The broker's names are Big5: the edition reads them in its code page and script.
  d.name = zwin::ServerTextToAnsi(s.name, 950);
  d.simulated = s.simulated;
  d.webUrl = s.webUrl;
  for (const sim::BrokerBranch& b : s.branches) {
    QUILLP_BRANCH_INFO r{};
    Put(r.id, b.id);
    Put(r.code, b.code);
    Put(r.name, zwin::ServerTextToAnsi(b.name, 950, sizeof r.name));
    r.cMarket = b.market;
    d.branches.push_back(r);
  }
  return d;
}

std::vector<QuillServiceDesc> DirectCarrier::Services() {
  std::vector<QuillServiceDesc> out;
  for (const sim::BrokerService& s : m_broker->Setup().services) out.push_back(DescribeService(s));
  return out;
}

namespace {

// Folds the letters A to Z only and ignores the locale. Further logins are stored and looked up
// under this form, so "Ab12" and "aB12" mean one session; a lookup that skipped it would miss the
// entry.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The proxy's login kinds to the broker's: 0 personal id -> 1 trade user id,
// 1 securities account -> 2, 2 futures account -> 4, 9 general id -> 8 the
// program's own user. 0 for a kind the broker has no login of.
int BrokerLoginKind(int kind) {
  switch (kind) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 9: return 8;
    default: return 0;
  }
}

// Clears the secret fields and leaves the id, user and accounts readable. What is needed of the
// secrets has to be copied out before, as Login does with the check key.
void WipeSession(sim::BrokerSession& s) {
  Wipe(s.seed);
  Wipe(s.keyMaterial);
  Wipe(s.checkKey);
  Wipe(s.loginText);
}

}  // namespace

// Runs in fixed steps: translate the kind, choose the slot (the service's main login or a further
// one), end the session in that slot, ask the broker, fill the answer, store the new session. The
// earlier session ends before the password is checked, so a refused login leaves the slot empty.
QuillLoginAnswer DirectCarrier::Login(const std::string& service, const QUILLP_LOGIN_INFO& info) {
  CallScope scope(*this);
  QuillLoginAnswer a;
  m_broker->Step();  // the login's time is the market's
  // The broker counts in milliseconds and the proxy in seconds: 1,700,000,000,500 becomes
  // 1,700,000,000.
  a.serverTime = m_broker->Now() / 1000;
  const sim::BrokerSetup& setup = m_broker->Setup();
  sim::LoginRequest r;
  r.service = service;
  r.kind = BrokerLoginKind(info.nLoginKind);
  // An unserved kind is refused before any slot is touched, so the sessions already open stay.
  if (r.kind == 0) {
    a.code = QUILL_LOGIN_BADKIND;
    a.errorCode = std::to_string(a.code);
    a.description = "login kind not served";
    return a;
  }
  r.id = Get(info.loginId);
  r.branch = Get(info.branch);
  // Kinds 2 and 4 log in by account. A branch left blank is filled from the broker's account
  // table; an id not found there goes on with the branch empty.
  if ((r.kind == 2 || r.kind == 4) && r.branch.empty())
    if (const sim::BrokerAccount* acc = setup.FindAccount(r.id)) r.branch = acc->branch;
  // Flag 1 is also a main login that is not the program's own (outside the
  // trade-login edition): only an id that is no login's own id is a further one.
  const sim::TradeLogin* own = m_logins->FindLogin(r.kind, r.id);
  // With flag 1 and id "ab1", a login found whose own id is "AB1" makes this the main login. If
  // none is found, or the one found has another id, it is a further login. Without the flag it is
  // the main login.
  const bool further = info.nFlag == 1 && !(own && Lower(own->id) == Lower(r.id));
  std::string earlier;
  {
    std::lock_guard<std::mutex> g(m_lock);
    r.clientVersion = m_client.version;
    r.clientIp = m_client.address;
    // A new login of the same slot ends the one before it.
    Sessions& ss = m_sessions[service];
    // The swap takes the old id and empties the slot in one move while the lock is held.
    if (!further) {
      earlier.swap(ss.main);
    } else if (auto it = ss.further.find(Lower(r.id)); it != ss.further.end()) {
      earlier = it->second;
      ss.further.erase(it);
    }
  }
  // Called with m_lock released, because OnLoginEvent takes that lock: an event raised from inside
  // the call would otherwise lock it twice on one thread. The slot is already empty, so such an
  // event finds no session of ours to report.
  if (!earlier.empty()) m_logins->Logout(earlier, m_broker->Now());
  r.password = Get(info.password);
  sim::LoginAnswer la;
  {
    // One login at a time: m_loggingIn can name only a single thread, and OnLoginEvent uses it to
    // recognise events caused by our own login.
    std::lock_guard<std::mutex> call(m_loginCall);
    m_loggingIn = std::this_thread::get_id();
    la = m_logins->Login(r, m_broker->Now());
    // Reset at once, or later events on this thread would be taken for the login's own and
    // dropped.
    m_loggingIn = std::thread::id();
  }
  // Wiped before the first return that follows, so refused logins are covered too.
  Wipe(r.password);
  a.code = static_cast<int>(la.code);
  a.errorCode = std::to_string(a.code);
  a.description = la.text;
  // These are copied before the result is tested, because a refusal can also have to tell of a
  // forced change, an alert or an update address.
  a.mustChange = la.mustChange;
  a.passwordAlert = la.passwordAlert;
  a.updateUrl = la.updateUrl;
  if (la.code != sim::LoginCode::Ok) return a;

  a.user = la.tradeUser;
  a.authKey = la.session.checkKey;
  a.session = la.session.id;
  a.rights = la.rights;
  a.extras = la.extras;
  if (la.hasQuoteAccount) {
    a.hasQuoteAccount = true;
    Put(a.quote.userId, la.quote.userId);
    Put(a.quote.userIdFull, la.quote.fullId);
    Put(a.quote.authText, la.quote.authText);
    Put(a.quote.exchIds, la.quote.exchanges);
    Put(a.quote.newsIds, la.quote.news);
    Put(a.quote.appIds, la.quote.apps);
    a.userExtras = la.quote.extras;
    auto freq = la.quote.extras.find("ExchPullFreq");
    if (freq != la.quote.extras.end()) Put(a.quote.exchPullFreq, freq->second);
    // The quote user's right lists, as the data service hands them out.
    if (const sim::User* owner = m_users->Find(la.quote.userId)) {
      // The user's own news rights text, if there is one, is handed to RightList; without it an
      // empty string is passed.
      auto news = owner->extras.find("NewsAuth");
      // The position in this array is the kind number given to RightList (0, 1, 2), so the order
      // of the names is part of the lookup.
      static const char* const kKeys[] = {"Exch", "News", "App"};
      for (int kind = 0; kind < 3; ++kind)
        for (const sim::RightEntry& r : sim::RightList(*owner, kind, &m_market->GetUniverse(),
                                                       news == owner->extras.end() ? std::string() : news->second)) {
          QUILLP_RIGHT_INFO ri{};
          Put(ri.id, r.id);
          Put(ri.startDate, r.startDate);
          Put(ri.endDate, r.endDate);
          ri.nValid = 1;
          Put(ri.title, r.title);
          a.rightLists[kKeys[kind]].push_back(ri);
        }
    }
    // The text was copied into the answer above; this overwrites the broker's copy in place. The
    // string keeps its length, only its characters go.
    std::fill(la.quote.authText.begin(), la.quote.authText.end(), '\0');
  }
  // One record per certificate status, also for a kind that has no certificate: that one carries
  // the message and status but no text to sign.
  for (const sim::CertStatusAnswer& c : la.certificates) {
    QUILLP_CERT_INFO ci{};
    ci.nKind = c.kind;
    ci.nRequired = c.required ? 1 : 0;
    Put(ci.classId, "caWend");
    Put(ci.signer, la.session.userId);
    // The signer id is preferred; the serial number stands in when it is empty.
    Put(ci.signerKey, c.signerId.empty() ? c.serial : c.signerId);
    if (c.status != sim::CertStatus::None) Put(ci.signString, sim::InitialSignString(la.session.user, c));
    // The message is what follows the first underscore: "3_expired" gives "expired". Without an
    // underscore find returns npos, npos + 1 wraps to 0, and the whole text is used.
    if (c.status != sim::CertStatus::Valid) Put(ci.message, c.text.substr(c.text.find('_') + 1));
    Put(ci.status, c.text);
    a.certificates.push_back(ci);
  }
  // Stays true when no account is added, hence the test for an empty list where it is used below.
  bool allTest = true;
  for (const std::string& id : la.session.accounts) {
    const sim::BrokerAccount* acc = setup.FindAccount(id);
    // A session can name accounts that are gone from the setup or are held by another service;
    // they are left out of the answer. LoggedIn applies the same filter, so the list told here
    // matches what Owns accepts.
    if (!acc || !setup.ServiceHolds(service, *acc)) continue;
    QUILLP_ACCINFO rec{};
    rec.nKind = acc->kind;
    Put(rec.id, acc->id);
    Put(rec.branch, acc->branch);
    Put(rec.name, zwin::ServerTextToAnsi(acc->name, 950, sizeof rec.name));
    Put(rec.userId, la.session.userId);
    Put(rec.displayUserId, la.session.userId);
    // The account's text with its branch in front when it has one: branch "B1" and id "778" give
    // "B1-778", no branch gives "778".
    Put(rec.keyText, acc->branch.empty() ? acc->id : acc->branch + "-" + acc->id);
    rec.nPwdChange = la.mustChange ? 1 : 0;
    rec.nPwdAlert = la.passwordAlert ? 1 : 0;
    // -1 says that no certificate of the account's kind was found. The loop below replaces it when
    // the login has one whose status is not None.
    rec.nCertKind = -1;
    for (const sim::CertStatusAnswer& c : la.certificates)
      if (c.kind == acc->kind && c.status != sim::CertStatus::None) rec.nCertKind = c.kind;
    rec.nMsgServer = -1;
    rec.nHedge = acc->hedge;
    a.accounts.push_back(rec);
    allTest = allTest && acc->test;
  }
  // A login counts as a test login when the broker says so, or when it has accounts and all of
  // them are test accounts.
  a.test = la.test || (!a.accounts.empty() && allTest);
  {
    // The session enters its slot only now, after the broker accepted it, under the same key the
    // earlier one was removed by. From here on SessionOf and LoggedIn can find it.
    std::lock_guard<std::mutex> g(m_lock);
    Sessions& ss = m_sessions[service];
    (further ? ss.further[Lower(r.id)] : ss.main) = la.session.id;
  }
  // The session id and the check key are already in the answer, so the secrets of this copy can
  // go.
  WipeSession(la.session);
  return a;
}

// A flagged user id selects its further login; when there is none, the service's main session is
// returned instead. Callers that need exactly the named user have to compare it themselves, as
// CASignCheck does. Empty means that no session was found.
std::string DirectCarrier::SessionOf(const std::string& service, int uidFlag, const std::string& userId) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_sessions.find(service);
  if (it == m_sessions.end()) return std::string();
  if (uidFlag && !userId.empty()) {
    auto f = it->second.further.find(Lower(userId));
    if (f != it->second.further.end()) return f->second;
  }
  return it->second.main;
}

QuillAnswer DirectCarrier::Logout(const std::string& service, const QUILLP_LOGOUT_INFO& info) {
  std::string id = Get(info.tradeUserId);
  if (id.empty()) id = Get(info.loginId);
  const std::string session = SessionOf(service, info.nFlag, id);
  // Logging out without a session is answered as success.
  if (session.empty()) return QuillAnswer{};
  {
    // The slots are cleared before the broker is asked, so requests arriving meanwhile no longer
    // see the session. The further logins are searched by session rather than by key, and erase
    // hands back the next valid iterator.
    std::lock_guard<std::mutex> g(m_lock);
    Sessions& ss = m_sessions[service];
    if (ss.main == session) ss.main.clear();
    for (auto it = ss.further.begin(); it != ss.further.end();)
      it = it->second == session ? ss.further.erase(it) : std::next(it);
  }
  const sim::LoginCode c = m_logins->Logout(session, m_broker->Now());
  return c == sim::LoginCode::Ok ? QuillAnswer{} : Refuse(static_cast<int>(c), sim::LoginCodeText(c));
}

// Without a session the answer is NoSession and the broker is not asked. Both passwords are wiped
// whatever the outcome.
QuillAnswer DirectCarrier::ChangePassword(const std::string& service, const QUILLP_CHANGEPWD_INFO& info) {
  const std::string session = SessionOf(service, info.nUidFlag, Get(info.userId));
  std::string oldPassword = Get(info.oldPassword), newPassword = Get(info.newPassword);
  const sim::LoginCode c = session.empty() ? sim::LoginCode::NoSession
                                           : m_logins->ChangePassword(session, oldPassword, newPassword, m_broker->Now());
  Wipe(oldPassword);
  Wipe(newPassword);
  return c == sim::LoginCode::Ok ? QuillAnswer{} : Refuse(static_cast<int>(c), sim::LoginCodeText(c));
}

// True when at least one of the service's sessions is still known to the broker, even if it brings
// no accounts. Accounts are appended without duplicates, the main login's first, and the caller's
// list is not cleared beforehand.
bool DirectCarrier::LoggedIn(const std::string& service, std::vector<std::string>& accounts) {
  std::vector<std::string> sessions;
  {
    // The ids are copied so that the broker's logins are asked with m_lock released.
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_sessions.find(service);
    if (it == m_sessions.end()) return false;
    if (!it->second.main.empty()) sessions.push_back(it->second.main);
    for (const auto& f : it->second.further) sessions.push_back(f.second);
  }
  bool any = false;
  for (const std::string& id : sessions) {
    sim::BrokerSession s;
    // A slot can still name a session the broker has ended; it is passed over and does not count
    // as logged in.
    if (!m_logins->GetSession(id, s)) continue;
    any = true;
    for (const std::string& acc : s.accounts) {
      const sim::BrokerAccount* a = m_broker->Setup().FindAccount(acc);
      if (a && m_broker->Setup().ServiceHolds(service, *a) &&
          std::find(accounts.begin(), accounts.end(), acc) == accounts.end())
        accounts.push_back(acc);
    }
    WipeSession(s);
  }
  return any;
}

// Separates two refusals: no live session (2001), and a live one without this account (2002). On
// success why is left as it was, and NewOrders depends on that to tell accepted rows from refused
// ones.
bool DirectCarrier::Owns(const std::string& service, const std::string& account, QuillAnswer& why) {
  std::vector<std::string> accounts;
  if (!LoggedIn(service, accounts)) {
    why = Refuse(kNotLoggedIn, "not logged in to the service");
    return false;
  }
  if (std::find(accounts.begin(), accounts.end(), account) == accounts.end()) {
    why = Refuse(kNotYours, "the account is not one of the login's");
    return false;
  }
  return true;
}

// A named account is checked and returned alone; an empty name stands for all accounts of the
// service's logins. The field may lack a terminator, so the read stops at 32 characters.
bool DirectCarrier::QueryAccounts(const std::string& service, const char* account, std::vector<std::string>& out,
                                  QuillAnswer& why) {
  const std::string named(account, strnlen(account, 32));
  if (!named.empty()) {
    if (!Owns(service, named, why)) return false;
    out.push_back(named);
    return true;
  }
  if (!LoggedIn(service, out)) {
    why = Refuse(kNotLoggedIn, "not logged in to the service");
    return false;
  }
  return true;
}

void DirectCarrier::OnLoginEvent(const sim::LoginEvent& e) {
  // Only a later login elsewhere is told: the proxy's own new logins end the
  // sessions they replace themselves.
  if (e.kind != sim::LoginEvent::Kind::Status || std::this_thread::get_id() == m_loggingIn.load()) return;
  std::string service;
  {
    // The lock covers the search only and is released before the sink is called.
    std::lock_guard<std::mutex> g(m_lock);
    for (const auto& [id, ss] : m_sessions) {
      bool ours = ss.main == e.session;
      for (const auto& f : ss.further) ours = ours || f.second == e.session;
      if (ours) service = id;
    }
  }
  // Sessions this carrier does not hold can raise events too, since others can log in through the
  // same broker; they are not reported.
  if (service.empty()) return;
  QUILL_NOTIFY_RECORD rec{};
  Put(rec.serviceId, service);
  rec.login.nStatus = e.code;
  std::lock_guard<std::mutex> g(m_sinkLock);
  if (m_sink) m_sink(QUILL_NOTIFY_LOGIN, rec);
}

// Broker prices are integers in the symbol's smallest decimal: 12345 with 2 decimals is 123.45.
// For an unknown symbol the number is returned unscaled.
double DirectCarrier::Price(const std::string& symbol, int32_t scaled) const {
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
  return s ? scaled / std::pow(10.0, s->decimals) : scaled;
}

// Rounds instead of truncating, because decimal prices are inexact in binary: 0.29 * 100 is just
// below 29 and a cast alone would give 28. An unknown symbol counts as having no decimals.
int32_t DirectCarrier::Scaled(const std::string& symbol, double price) const {
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
  return static_cast<int32_t>(std::llround(price * std::pow(10.0, s ? s->decimals : 0)));
}

// Starts from an empty record, so nothing of a reused one remains. The futures and overseas
// records embed this one and are filled through here too, which makes a change here show in all of
// them.
void DirectCarrier::ToRecord(const sim::BrokerOrder& o, QUILLP_QUERYORDER_RECORD& out) const {
  out = QUILLP_QUERYORDER_RECORD{};
  // 1 while the order can still change, 0 once its state is final.
  out.nFlags = sim::IsFinal(o.state) ? 0 : 1;
  Put(out.account, o.request.account);
  Put(out.number, o.number);
  Put(out.symbol, o.request.symbol);
  // Here and in the fill records, 2 is a sale and any other side letter gives 1.
  out.nSide = o.request.side == 'S' ? 2 : 1;
  out.nTradeType = o.request.tradeType;
  out.nPriceType = static_cast<int>(o.request.priceType);
  out.cTif = static_cast<char>(o.request.tif);
  out.dPrice = Price(o.request.symbol, o.limit);
  out.nQuantity = static_cast<int>(o.request.quantity);
  out.nMatched = static_cast<int>(o.filled);
  out.nCancelled = static_cast<int>(o.cancelled);
  out.nRemaining = static_cast<int>(o.remaining);
  out.nState = static_cast<int>(o.state);
  Put(out.stateText, sim::OrderStateName(o.state));
  out.nCode = o.code;
  out.nDate = o.date;
  out.llCreateTime = o.createMs / 1000;
  out.llUpdateTime = o.updateMs / 1000;
  out.nOrderKind = SecuritiesKind(o.request.kind);
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol(o.request.symbol);
  // The average price per unit, only when something was filled, which also avoids a division by
  // zero. A value of 400,000 in price units for 2 contracts with multiplier 200 gives 400,000 / 2
  // / 200 = 1,000. An unknown symbol or a zero multiplier counts as 1.
  if (o.filled > 0)
    out.dMatchPrice = static_cast<double>(o.filledValue) / static_cast<double>(sim::kUnitsPerPrice) /
                      static_cast<double>(o.filled) / (s && s->multiplier ? s->multiplier : 1);
}

// The record is filled for a refused request as well, so the caller receives the order's state
// along with the reason.
QuillAnswer DirectCarrier::FromReply(const sim::BrokerReply& r, QUILLP_QUERYORDER_RECORD& out) {
  ToRecord(r.order, out);
  if (r.ok) return QuillAnswer{};
  return Refuse(r.code, r.text);
}

// Ownership is tested before the broker hears of the order. On that refusal out is not written.
QuillAnswer DirectCarrier::NewOrder(const std::string& service, const QUILLP_ORDER_INFO& info,
                                    QUILLP_QUERYORDER_RECORD& out) {
  CallScope scope(*this);
  QuillAnswer why;
  sim::OrderRequest r = ToRequest(info);
  if (!Owns(service, r.account, why)) return why;
  // Brings the broker up to the market's clock first, so the order meets current prices and
  // phases. The queries and changes do the same.
  m_broker->Step();
  return FromReply(m_broker->NewOrder(r), out);
}

// Used both for sending an order and for its text to sign in OrderSignText. The two have to stay
// on one conversion, or the signature would cover something other than the order sent.
sim::OrderRequest DirectCarrier::ToRequest(const QUILLP_ORDER_INFO& info) const {
  sim::OrderRequest r;
  r.account = Get(info.account);
  r.symbol = Get(info.symbol);
  r.side = info.cSide;
  r.tradeType = info.nTradeType;
  r.kind = static_cast<sim::OrderKind>(info.nOrderKind);
  // Only 4 is a market order; other values are taken as limit orders.
  r.priceType = info.nPriceType == 4 ? sim::PriceType::Market : sim::PriceType::Limit;
  // A field left at zero or blank means 'R'.
  r.tif = static_cast<sim::TimeInForce>(info.cTif == 0 || info.cTif == ' ' ? 'R' : info.cTif);
  // A market order carries price 0 whatever the record holds.
  r.price = r.priceType == sim::PriceType::Market ? 0 : Scaled(r.symbol, info.dPrice);
  r.quantity = info.nQuantity;
  r.signature = Get(info.signature);
  r.touchWay = info.cTouchWay;
  // The touch price counts only together with a touch way; otherwise it is sent as 0.
  r.touchPrice = info.cTouchWay ? Scaled(r.symbol, info.dTouchPrice) : 0;
  r.symbol2 = Get(info.symbol2);
  r.clientId = Get(info.clientId);
  return r;
}

// The broker takes the rows in one request; a row of an account the login
// does not own is answered with the refusal and not sent.
QuillAnswer DirectCarrier::NewOrders(const std::string& service, const std::vector<QUILLP_ORDER_INFO>& rows,
                                     std::vector<QUILLP_QUERYORDER_RECORD>& out) {
  CallScope scope(*this);
  std::vector<sim::OrderRequest> sent;
  // One answer per input row. Rows that pass Owns keep their default code 0, which is how the
  // second loop knows them.
  std::vector<QuillAnswer> refused(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    sim::OrderRequest r = ToRequest(rows[i]);
    if (Owns(service, r.account, refused[i])) sent.push_back(std::move(r));
  }
  m_broker->Step();
  // The replies are matched by position to the rows sent. With rows A, B, C and B refused here, A
  // and C are sent; reply 0 goes to A, B gets its own refusal, reply 1 goes to C, and out has
  // three rows in input order.
  const std::vector<sim::BrokerReply> replies = m_broker->NewOrders(sent);
  QuillAnswer first;
  size_t next = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    QUILLP_QUERYORDER_RECORD rec{};
    QuillAnswer a = refused[i];
    if (a.code == 0) {
      a = FromReply(replies[next++], rec);
    } else {
      // A row not sent has no broker order to describe it, so the record repeats the request's
      // account and symbol with the refusal code.
      Put(rec.account, Get(rows[i].account));
      Put(rec.symbol, Get(rows[i].symbol));
      rec.nCode = a.code;
    }
    // The call as a whole answers with the first row's result; how the others fared stands in
    // their records.
    if (i == 0) first = a;
    out.push_back(rec);
  }
  return first;
}

// ---- certificates ---------------------------------------------------------

bool DirectCarrier::OrderSignText(const std::string& service, const QUILLP_ORDER_INFO& info, std::string& out) {
  (void)service;
  out = sim::OrderSignText(ToRequest(info));
  return true;
}

// Finds the key by the login id alone and needs no session. The class name is the one Login puts
// in the certificate records.
QuillAnswer DirectCarrier::LoginCAKey(const std::string& service, const QUILLP_LOGINCAKEY_INFO& info,
                                      std::string& classId, std::string& keyText) {
  (void)service;
  const sim::CaKeyAnswer a = sim::LoginCaKey(*m_logins, Get(info.loginId), m_broker->Now());
  if (!a.found) return Refuse(static_cast<int>(sim::CertStatus::None), sim::CertStatusText(sim::CertStatus::None));
  classId = "caWend";
  keyText = a.key;
  return QuillAnswer{};
}

QuillAnswer DirectCarrier::CASignCheck(const std::string& service, const QUILLP_CASIGNCHECK& info) {
  const std::string signer = Get(info.signer);
  sim::BrokerSession s;
  // SessionOf falls back to the main login when the signer has none of his own. The comparison of
  // user ids below rejects that case, so a signature is not checked against another user's
  // certificates.
  const std::string session = SessionOf(service, 1, signer);
  if (session.empty() || !m_logins->GetSession(session, s) || Lower(s.userId) != Lower(signer))
    return Refuse(static_cast<int>(sim::LoginCode::NoSession), sim::LoginCodeText(sim::LoginCode::NoSession));
  const sim::Refusal why =
      sim::CheckInitialSign(m_logins->Certs(), s.user, Get(info.signString), Get(info.signature), m_broker->Now());
  return why == sim::Refusal::None ? QuillAnswer{} : Refuse(static_cast<int>(why), sim::RefusalText(why));
}

// On success with an unknown number, o stays empty, so callers must not count on its symbol or
// account.
bool DirectCarrier::TakeOrder(const std::string& service, const std::string& number, sim::BrokerOrder& o,
                              QuillAnswer& why) {
  // An unknown number goes on to the broker, whose refusal tells it.
  if (m_broker->FindOrder(number, o) && !Owns(service, o.request.account, why)) return false;
  m_broker->Step();
  return true;
}

QuillAnswer DirectCarrier::ChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                                       QUILLP_QUERYORDER_RECORD& out) {
  CallScope scope(*this);
  QuillAnswer why;
  sim::BrokerOrder o;
  const std::string number = Get(info.number);
  if (!TakeOrder(service, number, o, why)) return why;
  // The change names an order, not a symbol, so the decimals come from the order that was found.
  // For an unknown number the symbol is empty, and the broker's refusal settles the matter.
  const int32_t price = info.dPrice == 0 ? 0 : Scaled(o.request.symbol, info.dPrice);
  return FromReply(m_broker->ChangeOrder(number, price, info.nQuantity), out);
}

QuillAnswer DirectCarrier::CancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                                       QUILLP_QUERYORDER_RECORD& out) {
  CallScope scope(*this);
  QuillAnswer why;
  sim::BrokerOrder o;
  const std::string number = Get(info.number);
  if (!TakeOrder(service, number, o, why)) return why;
  return FromReply(m_broker->CancelOrder(number), out);
}

// The common path of the queries: settle the accounts, step the broker, then hand the rows that
// pass to each. rowsOf supplies an account's rows, symbolOf the text compared with the product
// asked for, and a kind other than 0 keeps only accounts of that kind.
template <class RowsOf, class SymbolOf, class Each>
QuillAnswer DirectCarrier::QueryRows(const std::string& service, const QUILLP_QUERY_INFO& q, RowsOf rowsOf,
                                     SymbolOf symbolOf, Each each, int kind) {
  CallScope scope(*this);
  QuillAnswer why;
  std::vector<std::string> accounts;
  if (!QueryAccounts(service, q.account, accounts, why)) return why;
  const std::string product = Get(q.product);
  m_broker->Step();
  for (const std::string& a : accounts) {
    const sim::BrokerAccount* acc = m_broker->Setup().FindAccount(a);
    // With a kind given, an account missing from the setup is dropped as well, since its kind
    // cannot be known.
    if (kind && (!acc || acc->kind != kind)) continue;
    for (const auto& row : rowsOf(a))
      if (product.empty() || symbolOf(row) == product) each(a, row);
  }
  // Still the default answer here, which is success, also when no row matched.
  return why;
}

namespace {

const std::string& OrderSymbol(const sim::BrokerOrder& o) { return o.request.symbol; }
const std::string& FillSymbol(const sim::BrokerFill& f) { return f.symbol; }
const std::string& PositionSymbol(const sim::Position& p) { return p.holding.symbol; }

// Account kinds as the broker's setup numbers them, passed to QueryRows as its filter.
constexpr int kFutures = 2, kOverseas = 3;

}  // namespace

// This and the two templates below only bind a row source and its symbol to QueryRows; the
// conversion to a record stays with the caller's each.
template <class Each>
QuillAnswer DirectCarrier::QueryOrderRows(const std::string& service, const QUILLP_QUERY_INFO& q, Each each, int kind) {
  return QueryRows(service, q, [&](const std::string& a) { return m_broker->Orders(a); }, OrderSymbol, each, kind);
}

template <class Each>
QuillAnswer DirectCarrier::QueryFillRows(const std::string& service, const QUILLP_QUERY_INFO& q, Each each, int kind) {
  return QueryRows(service, q, [&](const std::string& a) { return m_broker->Fills(a); }, FillSymbol, each, kind);
}

template <class Each>
QuillAnswer DirectCarrier::QueryPositionRows(const std::string& service, const QUILLP_QUERY_INFO& q, Each each,
                                             int kind) {
  return QueryRows(service, q, [&](const std::string& a) { return m_broker->Positions(a); }, PositionSymbol, each,
                   kind);
}

QuillAnswer DirectCarrier::QueryOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                       std::vector<QUILLP_QUERYORDER_RECORD>& out) {
  return QueryOrderRows(service, q, [&](const std::string&, const sim::BrokerOrder& o) {
    out.emplace_back();
    ToRecord(o, out.back());
  });
}

QuillAnswer DirectCarrier::QueryMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                        std::vector<QUILLP_QUERYMATCH_RECORD>& out) {
  return QueryFillRows(service, q, [&](const std::string&, const sim::BrokerFill& f) {
    out.emplace_back();
    ToRecord(f, out.back());
  });
}

// Positions of quantity 0 are passed on here, unlike in QueryTFXOI, so a closed holding can still
// show its realised result.
QuillAnswer DirectCarrier::QueryHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_HOLDING_RECORD>& out) {
  return QueryPositionRows(service, q, [&](const std::string& a, const sim::Position& p) {
    out.emplace_back();
    ToRecord(a, p, out.back());
  });
}

void DirectCarrier::ToRecord(const sim::BrokerFill& f, QUILLP_QUERYMATCH_RECORD& r) const {
  r = QUILLP_QUERYMATCH_RECORD{};
  r.nFillNo = static_cast<int>(f.id);
  Put(r.account, f.account);
  Put(r.number, f.number);
  Put(r.symbol, f.symbol);
  r.nSide = f.side == 'S' ? 2 : 1;
  r.dPrice = Price(f.symbol, f.price);
  r.nQuantity = static_cast<int>(f.quantity);
  r.llTime = f.timeMs / 1000;
  // Money amounts are integers in ten-thousandths: 1,234,500 is 123.45.
  r.dAmount = f.amount / 10000.0;
  r.dFee = f.fee / 10000.0;
  r.dTax = f.tax / 10000.0;
  // The order kind is taken from the fill's order; when that order is not found the field stays 0.
  sim::BrokerOrder o;
  if (m_broker && m_broker->FindOrder(f.number, o)) r.nOrderKind = SecuritiesKind(o.request.kind);
}

void DirectCarrier::ToRecord(const std::string& a, const sim::Position& p, QUILLP_HOLDING_RECORD& r) const {
  r = QUILLP_HOLDING_RECORD{};
  Put(r.account, a);
  Put(r.symbol, p.holding.symbol);
  r.nKind = static_cast<int>(p.holding.kind);
  r.nQuantity = static_cast<int>(p.holding.quantity);
  r.dCost = p.holding.cost / 10000.0;
  r.dRealised = p.holding.realised / 10000.0;
  r.dUnrealised = p.unrealised / 10000.0;
  r.dLast = Price(p.holding.symbol, p.last);
}

bool DirectCarrier::ToTFXRecord(const sim::BrokerOrder& o, QUILLP_TFX_QUERYORDER_RECORD& r) const {
  r = QUILLP_TFX_QUERYORDER_RECORD{};
  // An order with leg1 set is the second leg of a spread. It is left out because the first leg's
  // row already describes both, and r is then an empty record.
  if (o.leg1) return false;
  ToRecord(o, r.order);
  r.nOffset = o.request.kind == sim::OrderKind::FuturesClose ? 1 : 0;
  if (!o.request.symbol2.empty()) {
    Put(r.symbol2, o.request.symbol2);
    // The second leg trades the opposite way: a bought spread ('B') sells it, giving 2.
    r.nSide2 = o.request.side == 'B' ? 2 : 1;
    r.nKind = 7;
  }
  return true;
}

bool DirectCarrier::ToTFXRecord(const sim::BrokerFill& f, QUILLP_TFX_QUERYMATCH_RECORD& r) const {
  r = QUILLP_TFX_QUERYMATCH_RECORD{};
  sim::BrokerOrder o;
  const bool known = m_broker && m_broker->FindOrder(f.number, o);
  // The second leg's fill is told with the first leg's. A fill whose order is unknown is still
  // given, as a single leg without an offset.
  if (known && o.leg1) return false;
  ToRecord(f, r.match);
  if (!known) return true;
  r.nOffset = o.request.kind == sim::OrderKind::FuturesClose ? 1 : 0;
  if (!o.leg2) return true;
  // The legs fill together: the second leg's fill of the same instant and quantity.
  for (const sim::BrokerFill& g : m_broker->Fills(f.account))
    if (g.order == o.leg2 && g.timeMs == f.timeMs && g.quantity == f.quantity) {
      Put(r.symbol2, g.symbol);
      r.nSide2 = g.side == 'S' ? 2 : 1;
      r.dPrice2 = Price(g.symbol, g.price);
      r.nKind = 7;
      // One matching fill is enough. When none is found the row stays a single leg and nKind
      // remains 0.
      break;
    }
  return true;
}

QuillAnswer DirectCarrier::QueryTFXOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_TFX_QUERYORDER_RECORD>& out) {
  return QueryOrderRows(
      service, q,
      [&](const std::string&, const sim::BrokerOrder& o) {
        QUILLP_TFX_QUERYORDER_RECORD r;
        if (ToTFXRecord(o, r)) out.push_back(r);
      },
      kFutures);
}

QuillAnswer DirectCarrier::QueryTFXMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) {
  return QueryFillRows(
      service, q,
      [&](const std::string&, const sim::BrokerFill& f) {
        QUILLP_TFX_QUERYMATCH_RECORD r;
        if (ToTFXRecord(f, r)) out.push_back(r);
      },
      kFutures);
}

// Turns pairs of single-leg rows into spread rows, in place. With 5 long A (unrealised 500), 3
// short B (unrealised -90) and a spread A/B of 2, the spread row gets 2 and 200 - 60 = 140, A
// keeps 3 and 300, B keeps 1 and -30. Spreads are folded in the broker's order, and a later one
// sees what earlier ones left.
void FoldSpreadRows(const sim::Broker& broker, std::vector<QUILLP_TFX_OI_RECORD>& rows) {
  std::vector<std::string> accounts;
  for (const QUILLP_TFX_OI_RECORD& r : rows)
    if (std::find(accounts.begin(), accounts.end(), r.account) == accounts.end()) accounts.push_back(r.account);
  // Skips rows that have a second symbol, so a spread row already made is not used as a leg again.
  // The side must match too, since a leg held the other way cannot belong to the spread.
  auto find = [&](const std::string& account, const std::string& symbol, int side) {
    return std::find_if(rows.begin(), rows.end(), [&](const QUILLP_TFX_OI_RECORD& r) {
      return account == r.account && symbol == r.symbol && r.nSide == side && !r.symbol2[0];
    });
  };
  // The share of a leg's row the spread takes out of it.
  auto take = [](QUILLP_TFX_OI_RECORD& leg, int n) {
    // The share is worked out from the quantity before it is reduced. Callers pass n between 1 and
    // the leg's quantity, so the divisor is not 0.
    const double part = leg.dUnrealised * n / leg.nQuantity;
    leg.dUnrealised -= part;
    leg.nQuantity -= n;
    return part;
  };
  for (const std::string& account : accounts)
    for (const sim::SpreadHolding& h : broker.Spreads(account)) {
      // The sign of the holding gives the direction: above 0 the first leg is bought (1) and the
      // second sold (2), otherwise the reverse. Taking side1 from 3 swaps 1 and 2.
      const int side1 = h.quantity > 0 ? 1 : 2, side2 = 3 - side1;
      auto leg1 = find(account, h.symbol, side1), leg2 = find(account, h.symbol2, side2);
      if (leg1 == rows.end() || leg2 == rows.end()) continue;
      // No more than either leg still has: a spread of 4 over legs of 5 and 3 folds 3.
      const int n = static_cast<int>(std::min<int64_t>(h.quantity < 0 ? -h.quantity : h.quantity,
                                                       std::min(leg1->nQuantity, leg2->nQuantity)));
      if (n <= 0) continue;
      QUILLP_TFX_OI_RECORD r = *leg1;
      r.nQuantity = n;
      r.dRealised = 0;
      Put(r.symbol2, h.symbol2);
      r.nSide2 = side2;
      r.dAvgPrice2 = leg2->dAvgPrice;
      r.dLast2 = leg2->dLast;
      // Both shares have to be taken before the insert below, which may move the rows and leave
      // leg1 and leg2 dangling; that is also why the place is kept as an index.
      r.dUnrealised = take(*leg1, n) + take(*leg2, n);
      // The spread's row stands where its first leg's did.
      const size_t at = static_cast<size_t>(leg1 - rows.begin());
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), r);
    }
  // Used-up legs are removed only at the end, after all the spreads have been looked up.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const QUILLP_TFX_OI_RECORD& r) { return r.nQuantity <= 0; }),
             rows.end());
}

QuillAnswer DirectCarrier::QueryTFXOI(const std::string& service, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_TFX_OI_RECORD>& out) {
  const QuillAnswer a = QueryPositionRows(
      service, q,
      [&](const std::string& a, const sim::Position& p) {
        // Flat positions are no open interest, and the average price below divides by the
        // quantity.
        if (p.holding.quantity == 0) return;
        const sim::Symbol* sym = m_market->GetUniverse().FindSymbol(p.holding.symbol);
        const int64_t qty = p.holding.quantity < 0 ? -p.holding.quantity : p.holding.quantity;
        QUILLP_TFX_OI_RECORD r{};
        Put(r.account, a);
        Put(r.symbol, p.holding.symbol);
        r.nSide = p.holding.quantity < 0 ? 2 : 1;
        r.nQuantity = static_cast<int>(qty);
        // Cost to price per contract: a cost of 40,000,000,000 is 4,000,000 in money; over 2
        // contracts with multiplier 200 that is 10,000. An unknown symbol counts with multiplier
        // 1.
        r.dAvgPrice = p.holding.cost / 10000.0 / static_cast<double>(qty) / (sym ? sym->multiplier : 1);
        r.dLast = Price(p.holding.symbol, p.last);
        r.dUnrealised = p.unrealised / 10000.0;
        r.dRealised = p.holding.realised / 10000.0;
        out.push_back(r);
      },
      kFutures);
  // Works on the rows the query let through. When a product was named, a spread whose other leg is
  // a different symbol finds no partner and its leg stays a single row.
  FoldSpreadRows(*m_broker, out);
  return a;
}

// Trade type 8 keeps option spreads, 10 the other spreads; with either, single-leg rows go. Any
// other type leaves the rows as they are.
void KeepTwoLegRows(const sim::Universe& universe, int tradeType, std::vector<QUILLP_TFX_OI_RECORD>& rows) {
  if (tradeType != 8 && tradeType != 10) return;
  auto kept = [&](const QUILLP_TFX_OI_RECORD& r) {
    if (!r.symbol2[0]) return false;
    // A symbol the universe does not know is not taken for an option, so its row is kept for 10
    // and dropped for 8.
    const sim::Symbol* sym = universe.FindSymbol(r.symbol);
    const bool options = sym && sym->type == sim::SymbolType::Option;
    return options == (tradeType == 8);
  };
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const QUILLP_TFX_OI_RECORD& r) { return !kept(r); }),
             rows.end());
}

QuillAnswer DirectCarrier::QueryTFXOI2(const std::string& service, const QUILLP_QUERY_INFO& q,
                                       std::vector<QUILLP_TFX_OI_RECORD>& out) {
  const QuillAnswer a = QueryTFXOI(service, q, out);
  KeepTwoLegRows(m_market->GetUniverse(), q.nTradeType, out);
  return a;
}

QuillAnswer DirectCarrier::QueryHKOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_QUERYORDER_RECORD_HK>& out) {
  return QueryOrderRows(
      service, q,
      [&](const std::string&, const sim::BrokerOrder& o) {
        QUILLP_QUERYORDER_RECORD_HK r{};
        ToRecord(o, r.order);
        Put(r.currency, Currency(o.request.symbol));
        r.nGroup = 5;
        out.push_back(r);
      },
      kOverseas);
}

QuillAnswer DirectCarrier::QueryHKMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_QUERYMATCH_RECORD_HK>& out) {
  return QueryFillRows(
      service, q,
      [&](const std::string&, const sim::BrokerFill& f) {
        QUILLP_QUERYMATCH_RECORD_HK r{};
        ToRecord(f, r.match);
        Put(r.currency, Currency(f.symbol));
        out.push_back(r);
      },
      kOverseas);
}

QuillAnswer DirectCarrier::QueryHKHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_HOLDING_RECORD_HK>& out) {
  return QueryPositionRows(
      service, q,
      [&](const std::string& a, const sim::Position& p) {
        QUILLP_HOLDING_RECORD_HK r{};
        ToRecord(a, p, r.holding);
        Put(r.currency, Currency(p.holding.symbol));
        out.push_back(r);
      },
      kOverseas);
}

// Decided by the symbol's exchange. Unknown symbols and other exchanges get TWD, so the records'
// currency is not left blank.
std::string DirectCarrier::Currency(const std::string& symbol) const {
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
  if (!s) return "TWD";
  if (s->exchange == "HK") return "HKD";
  if (s->exchange == "SH" || s->exchange == "SZ") return "CNY";
  return "TWD";
}

QuillAnswer DirectCarrier::TradeDates(const std::string& service, int kind, long long& serverTime,
                                      std::vector<QUILLP_TDATE_RECORD>& dates,
                                      std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>& accounts) {
  CallScope scope(*this);
  const char* code = kind == 1 ? "TW" : kind == 2 ? "TF" : kind == 3 ? "HK" : nullptr;
  // Refused for a kind outside 1 to 3, and also when the market's universe lacks that kind's
  // exchange.
  if (!code || !m_market->GetUniverse().FindExchange(code)) return Refuse(kBadKind, "no trade dates of that kind");
  std::vector<std::string> seen;
  if (!LoggedIn(service, seen)) return Refuse(kNotLoggedIn, "not logged in to the service");
  m_broker->Step();
  const int64_t now = m_broker->Now();
  serverTime = now / 1000;
  const sim::Calendar& cal = m_market->GetUniverse().GetCalendar();
  const int date = m_market->TradingDateAt(code, now);
  const int next = cal.NextTradingDay(date);
  // The first second whose trading date is no longer this one.
  int64_t lo = now / 1000, hi = lo + 14 * 86400;
  // Halves the span while keeping the date at lo equal to today's and treating hi as past it, so
  // hi ends on the first second of the next trading date. Fourteen days are 1,209,600 seconds,
  // about 21 steps. If the date did not change within them, hi stays at the end of the span.
  while (lo + 1 < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    (m_market->TradingDateAt(code, mid * 1000) == date ? lo : hi) = mid;
  }
  QUILLP_TDATE_RECORD d{};
  d.nDate = date;
  d.nNextTime = static_cast<int>(hi);
  d.nNextDate = next;
  d.nLastDate = cal.PrevTradingDay(date);
  d.nAccountKind = kind;
  // The exchange's dates are given even when the login has no account of the kind; the account
  // list is then just empty.
  dates.push_back(d);
  for (const std::string& id : seen) {
    const sim::BrokerAccount* acc = m_broker->Setup().FindAccount(id);
    if (!acc || acc->kind != kind) continue;
    accounts.push_back({kind, QUILLP_ACC_TDATE_RECORD{date, static_cast<int>(hi), 0}});
  }
  return QuillAnswer{};
}

namespace {
// Counts nesting, so a carrier call made within InCall goes 1, 2, 1, 0 and only the return to 0
// sends notices. It is per thread: a call running on one thread does not hold back events raised
// on another.
thread_local int t_calls = 0;  // carrier calls running on this thread
}  // namespace

DirectCarrier::CallScope::CallScope(DirectCarrier& c) : m_c(c) { ++t_calls; }

// Methods declare their scope first, so it is destroyed last, after their local locks are released
// and their result is made. The count is already 0 while the notices go out, so an event raised
// meanwhile on this thread is told at once.
DirectCarrier::CallScope::~CallScope() {
  if (--t_calls == 0) m_c.FlushAll();
}

// Lets a caller make several carrier calls whose events go out together when f returns.
void DirectCarrier::InCall(const std::function<void()>& f) {
  CallScope scope(*this);
  f();
}

// Also moves the exchanges' phases on: the end of the scope calls FlushAll, which tells them even
// when the step raised no event.
void DirectCarrier::Tick() {
  CallScope scope(*this);
  m_broker->Step();
}

void DirectCarrier::Emit(int kind, const QUILL_NOTIFY_RECORD& rec) {
  std::lock_guard<std::mutex> g(m_sinkLock);
  if (m_sink) m_sink(kind, rec);
}

void DirectCarrier::OnEvent(const sim::BrokerEvent& e) {
  if (e.kind == sim::BrokerEvent::Kind::Script) return;  // the servers' commands: no trade notice
  // For events at 1000, 1000 and 1250 ms, the third moves the first two into closed and starts a
  // new batch with itself.
  std::vector<sim::BrokerEvent> closed, now;
  {
    std::lock_guard<std::mutex> g(m_batchLock);
    // One instant's events are told together; a new instant closes the batch.
    if (!m_batch.empty() && m_batch.front().timeMs != e.timeMs) closed.swap(m_batch);
    m_batch.push_back(e);
    if (t_calls == 0) now.swap(m_batch);  // a broker call not made through the carrier: told at once
  }
  // Told after m_batchLock is released, since the sink runs inside Tell and may take long or raise
  // more events. The closed batch goes first because it is the older one.
  Tell(closed);
  Tell(now);
}

void DirectCarrier::FlushAll() {
  std::vector<sim::BrokerEvent> ready;
  {
    std::lock_guard<std::mutex> g(m_batchLock);
    ready.swap(m_batch);
  }
  Tell(ready);
  TellPhases(m_broker->Now());
}

namespace {

// Fills one notice with up to six entries starting at from: 14 entries make notices of 6, 6 and 2.
// from must be below v.size(), since the unsigned difference would wrap; the loops in Tell see to
// that.
template <size_t N>
void PutKeys(int& count, int (&keys)[6], char (&ids)[6][N], const std::vector<std::pair<int64_t, std::string>>& v,
             size_t from) {
  count = static_cast<int>(std::min<size_t>(6, v.size() - from));
  for (int i = 0; i < count; ++i) {
    keys[i] = static_cast<int>(v[from + static_cast<size_t>(i)].first);
    Put(ids[i], v[from + static_cast<size_t>(i)].second);
  }
}

}  // namespace

// Regroups one instant's events by account and sends, for each account, its orders, then its
// fills, then the lists to read again. The groups keep pointers into batch, which therefore has to
// stay unchanged until the end.
void DirectCarrier::Tell(const std::vector<sim::BrokerEvent>& batch) {
  if (batch.empty()) return;
  TellPhases(batch.front().timeMs);  // the exchanges' phases up to this instant come first
  using K = sim::BrokerEvent::Kind;
  struct PerAccount {
    std::string id;
    std::vector<std::pair<int64_t, const sim::BrokerEvent*>> orders;  // key, its last event
    std::vector<int64_t> filledOrders;
    std::vector<std::pair<int64_t, std::string>> fills;
    int lists = 0;
    int rolledTo = 0;  // the new trading date: every list is read again
  };
  std::vector<PerAccount> accounts;
  // Returns an iterator into a vector that the next call may enlarge, so it must not be kept
  // across calls.
  auto accountOf = [&accounts](const std::string& id) {
    auto a = std::find_if(accounts.begin(), accounts.end(), [&](const PerAccount& x) { return x.id == id; });
    return a != accounts.end() ? a : accounts.insert(accounts.end(), PerAccount{id, {}, {}, {}, 0, 0});
  };
  for (const sim::BrokerEvent& e : batch) {
    if (e.kind == K::DayRolled) {
      // Yesterday's orders and fills left today's lists of every account.
      for (const sim::BrokerAccount& acc : m_broker->Setup().accounts) accountOf(acc.id)->rolledTo = e.date;
      continue;
    }
    auto a = accountOf(e.account);
    // Only a bit is set, so many money or holding events of one instant end in a single lists
    // notice.
    if (e.kind == K::Money || e.kind == K::Holding) {
      a->lists |= e.kind == K::Money ? QUILL_LIST_MONEY : QUILL_LIST_HOLDINGS;
      continue;
    }
    // An order met again keeps its place but takes the newer event: entered and filled in the same
    // instant, it is told once, with its state after the fill.
    auto o = std::find_if(a->orders.begin(), a->orders.end(), [&](const auto& x) { return x.first == e.order.id; });
    if (o == a->orders.end()) a->orders.emplace_back(e.order.id, &e);
    else o->second = &e;
    if (e.kind == K::Filled) {
      a->filledOrders.push_back(e.order.id);
      a->fills.emplace_back(e.fill.id, e.fill.number);
    }
  }
  for (const PerAccount& a : accounts) {
    QUILL_NOTIFY_RECORD base{};
    const sim::BrokerAccount* acc = m_broker->Setup().FindAccount(a.id);
    // An account the setup does not know is still told, with an empty service and kind 0.
    if (acc) {
      Put(base.serviceId, acc->service);
      base.nAccountKind = acc->kind;
    }
    Put(base.account, a.id);
    // One order is told in detail. Two or more go out as keys and numbers only, six to a notice.
    if (a.orders.size() == 1) {
      const sim::BrokerEvent& e = *a.orders.front().second;
      QUILL_NOTIFY_RECORD rec = base;
      rec.order.nKey = static_cast<int>(e.order.id);
      Put(rec.order.id1, std::to_string(e.order.id));
      Put(rec.order.id2, sim::OrderStateName(e.order.state));
      Put(rec.order.number, e.order.number);
      rec.order.nWithMatches = a.fills.empty() ? 0 : 1;
      rec.order.nState = static_cast<int>(e.order.state);
      // A refused request's code belongs to the event; otherwise the order's own code is given.
      rec.order.nCode = e.kind == K::RequestRefused ? e.code : e.order.code;
      rec.order.nNotifyCode = e.kind == K::Changed ? 6 : 0;
      Emit(QUILL_NOTIFY_ORDER, rec);
    } else if (!a.orders.empty()) {
      std::vector<std::pair<int64_t, std::string>> keys;
      for (const auto& o : a.orders) keys.emplace_back(o.first, o.second->order.number);
      for (size_t from = 0; from < keys.size(); from += 6) {
        QUILL_NOTIFY_RECORD rec = base;
        PutKeys(rec.orders.nCount, rec.orders.keys, rec.orders.ids, keys, from);
        // keys was built from a.orders in the same order, so one index serves both. A single
        // changed order marks its whole notice with 6.
        for (size_t i = from; i < std::min(keys.size(), from + 6); ++i)
          if (a.orders[i].second->kind == K::Changed) rec.orders.nNotifyCode = 6;
        Emit(QUILL_NOTIFY_ORDERS, rec);
      }
    }
    for (size_t from = 0; from < a.fills.size(); from += 6) {
      QUILL_NOTIFY_RECORD rec = base;
      PutKeys(rec.orders.nCount, rec.orders.keys, rec.orders.ids, a.fills, from);
      Emit(QUILL_NOTIFY_MATCHES, rec);
    }
    if (a.lists || a.rolledTo) {
      QUILL_NOTIFY_RECORD rec = base;
      // A new trading date overrides the single bits: all four lists are named and the date goes
      // along.
      rec.lists.nLists = a.rolledTo ? QUILL_LIST_ORDERS | QUILL_LIST_MATCHES | QUILL_LIST_HOLDINGS | QUILL_LIST_MONEY
                                    : a.lists;
      rec.lists.nAll = a.rolledTo ? 1 : 0;
      rec.lists.nTradeDate = a.rolledTo;
      Emit(QUILL_NOTIFY_LISTS, rec);
    }
  }
}

// Held for the whole run, delivery included, so two threads cannot mix their phase notices. The
// sink's lock is taken inside this one, and new code has to keep that order.
void DirectCarrier::TellPhases(int64_t upTo) {
  std::lock_guard<std::mutex> g(m_phaseLock);
  if (m_phases.empty()) {
    // The exchanges of the services' markets: 1 securities, 2 futures, 4
    // options, 16 overseas, 32 emerging stocks.
    for (const sim::BrokerService& svc : m_broker->Setup().services)
      for (const auto& [bit, code] : {std::pair<int, const char*>{1, "TW"}, {2, "TF"}, {4, "TF"}, {16, "HK"}, {32, "EM"}}) {
        // Bits 2 and 4 both lead to "TF". The two searches below keep one watch per exchange and
        // list each service in it once, or a service with both would hear each change twice.
        if (!(svc.marketMask & static_cast<unsigned>(bit)) || !m_market->GetUniverse().FindExchange(code)) continue;
        auto w = std::find_if(m_phases.begin(), m_phases.end(), [&](const PhaseWatch& x) { return x.code == code; });
        if (w == m_phases.end()) w = m_phases.insert(m_phases.end(), PhaseWatch{code, {}, 0, 0, false});
        if (std::find(w->services.begin(), w->services.end(), svc.id) == w->services.end())
          w->services.push_back(svc.id);
      }
  }
  // Every boundary passed, so a jump tells what steps of a second tell, in
  // the order of time across the exchanges.
  struct Change {
    int64_t at;
    size_t watch;
    int phase;
  };
  std::vector<Change> changes;
  for (size_t i = 0; i < m_phases.size(); ++i) {
    PhaseWatch& w = m_phases[i];
    // The first run only notes the phase at that instant; changes are told from the next run on.
    if (!w.started) {
      w.started = true;
      w.upTo = upTo;
      w.phase = static_cast<int>(m_market->PhaseAt(w.code, upTo));
      continue;
    }
    // An instant at or before the last one told brings nothing, which covers repeated calls at the
    // same time.
    if (upTo <= w.upTo) continue;
    // A catch-up from far back (the first events of a run) tells the last
    // days' boundaries only.
    constexpr int64_t kCatchUpMs = 4LL * 86400000;
    // After a gap of ten days the search starts four days back; the phase remembered from before
    // the gap is still the one compared with.
    if (upTo - w.upTo > kCatchUpMs) w.upTo = upTo - kCatchUpMs;
    // The trading dates the span crosses: each begins where the date rolls.
    std::vector<int64_t> bounds;
    int date = m_market->TradingDateAt(w.code, w.upTo);
    std::vector<int> dates{date};
    const int last = m_market->TradingDateAt(w.code, upTo);
    for (int64_t lo = w.upTo; date != last;) {
      int64_t a = lo, b = upTo;  // the date at a is `date`, at b a later one
      // Finds the millisecond at which the date rolls. Over the four days at most that is about 29
      // steps, and b lies past lo each time, so the outer loop moves on.
      while (b - a > 1) {
        const int64_t mid = a + (b - a) / 2;
        (m_market->TradingDateAt(w.code, mid) == date ? a : b) = mid;
      }
      bounds.push_back(b);
      lo = b;
      date = m_market->TradingDateAt(w.code, b);
      dates.push_back(date);
    }
    for (int d : dates)
      for (const sim::SessionSpan& sp : m_market->Sessions(w.code, d))
        // A trading session holds its closing instant: what follows it begins a millisecond later.
        for (int64_t x : {sp.startMs, sp.endMs, sp.endMs + 1})
          if (x > w.upTo && x <= upTo) bounds.push_back(x);
    std::sort(bounds.begin(), bounds.end());
    // Boundaries can coincide, as when one session starts the millisecond after another ends; each
    // instant is looked at once.
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    w.upTo = upTo;
    for (int64_t x : bounds) {
      const int phase = static_cast<int>(m_market->PhaseAt(w.code, x));
      // A boundary with the same phase on both sides is not a change and is not told.
      if (phase == w.phase) continue;
      w.phase = phase;
      changes.push_back({x, i, phase});
    }
  }
  // Each exchange's changes were gathered separately, so they are merged by time here. The stable
  // sort keeps the watches' order for changes at the same instant.
  std::stable_sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) { return x.at < y.at; });
  // Each change goes out once per service that trades on the exchange.
  for (const Change& c : changes)
    for (const std::string& svc : m_phases[c.watch].services) {
      QUILL_NOTIFY_RECORD rec{};
      Put(rec.serviceId, svc);
      Put(rec.exchange.code, m_phases[c.watch].code);
      rec.exchange.nPhase = c.phase;
      Emit(QUILL_NOTIFY_EXCHANGE, rec);
    }
}

}  // namespace quill
