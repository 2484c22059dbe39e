#include "sim/BrokerLogin.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "SimText.h"
#include "sim/Secret.h"

namespace sim {

namespace {

std::string Key(int kind, const std::string& id) { return std::to_string(kind) + ":" + detail::Lower(id); }

std::string Hex64(uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string r(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) r[static_cast<size_t>(i)] = digits[v & 15];
  return r;
}

// words random 64-bit words from the system's generator, as hex digits.
bool RandomHex(int words, std::string& out) {
  for (int i = 0; i < words; ++i) {
    unsigned char b[8];
    if (RAND_bytes(b, sizeof b) != 1) return false;
    uint64_t v = 0;
    for (unsigned char x : b) v = v << 8 | x;
    out += Hex64(v);
  }
  return true;
}

// A new session's id (not one of taken) and secrets, each from the system's
// generator: one of them, or the session id, tells nothing of the others.
// false (nothing kept) when the generator fails.
bool DrawSecrets(BrokerSession& s, const std::map<std::string, BrokerSession>& taken) {
  static const char alnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char text[24];
  bool drawn = RAND_bytes(text, sizeof text) == 1;
  for (int tries = 0; drawn && (s.id.empty() || taken.count(s.id)) && tries < 8; ++tries) {
    s.id.clear();
    drawn = RandomHex(1, s.id);
  }
  drawn = drawn && !taken.count(s.id) && RandomHex(1, s.seed) && RandomHex(4, s.keyMaterial) && RandomHex(1, s.checkKey);
  // 248 is the largest multiple of 62 in a byte: the letters stay even.
  for (int i = 0; drawn && i < 24; ++i) {
    while (text[i] >= 248 && drawn) drawn = RAND_bytes(&text[i], 1) == 1;
    s.loginText += alnum[text[i] % 62];
  }
  OPENSSL_cleanse(text, sizeof text);
  if (!drawn) {
    Wipe(s.seed);
    Wipe(s.keyMaterial);
    Wipe(s.checkKey);
    Wipe(s.loginText);
  }
  return drawn;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Letters and digits, 6 to 16 of them.
bool GoodPassword(const std::string& p) {
  if (p.size() < 6 || p.size() > 16) return false;
  for (char c : p)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

const char* LoginCodeText(LoginCode c) {
  switch (c) {
    case LoginCode::Ok: return "ok";
    case LoginCode::ForcedUpdate: return "程式版本過舊，請先更新程式";
    case LoginCode::NoSuchLogin: return "查無此登入帳號";
    case LoginCode::WrongPassword: return "密碼錯誤";
    case LoginCode::Locked: return "密碼錯誤次數過多，帳號已鎖定";
    case LoginCode::Disabled: return "此登入帳號已停用";
    case LoginCode::NoPassword: return "此登入帳號尚未設定密碼";
    case LoginCode::SecondLoginRefused: return "此使用者已登入";
    case LoginCode::NoSession: return "查無此連線";
    case LoginCode::BadNewPassword: return "新密碼須為6至16位英文字母或數字，且不可與舊密碼相同";
    case LoginCode::NotSaved: return "新密碼無法儲存";
    case LoginCode::NoSuchService: return "查無此服務";
    case LoginCode::Unavailable: return "目前無法建立連線，請稍後再試";
  }
  return "?";
}

const char* LoginEventName(LoginEvent::Kind k) {
  switch (k) {
    case LoginEvent::Kind::LoggedIn: return "logged-in";
    case LoginEvent::Kind::LoggedOut: return "logged-out";
    case LoginEvent::Kind::Refused: return "refused";
    case LoginEvent::Kind::Status: return "status";
    case LoginEvent::Kind::PasswordChanged: return "password-changed";
  }
  return "?";
}

std::string FormatLoginEvent(const LoginEvent& e) {
  std::ostringstream o;
  o << e.seq << ' ' << e.timeMs << ' ' << LoginEventName(e.kind) << " session=" << e.session << " user=" << e.user
    << " login=" << e.loginKind << ':' << e.loginId << " code=" << e.code << " text=" << e.text;
  return o.str();
}

bool TradeLogin::HasRight(const std::string& r) const { return Contains(rights, r); }

bool LoadLoginSetup(const std::string& text, const std::string& name, BrokerLoginSetup& out,
                    LoadProblems& problems) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) {
    problems.push_back({name, detail::LineOf(text, res.offset), std::string("not well-formed XML: ") + res.description()});
    return false;
  }
  const pugi::xml_node root = doc.child("Broker");
  if (!root) {
    problems.push_back({name, 1, "no <Broker> element"});
    return false;
  }
  const detail::LineIndex lines(text);
  BrokerLoginSetup s;
  for (pugi::xml_node n : root.children("Service")) {
    const std::string second = n.attribute("secondLogin").value();
    if (second.empty()) continue;
    if (second != "tell" && second != "refuse") {
      problems.push_back({name, lines.Line(n.offset_debug()), "secondLogin must be tell or refuse"});
      continue;
    }
    s.refuseSecond[n.attribute("id").value()] = second == "refuse";
  }
  std::map<std::string, bool> seen;
  for (pugi::xml_node n : root.children("Login")) {
    const int line = lines.Line(n.offset_debug());
    TradeLogin l;
    l.user = n.attribute("user").value();
    l.kind = n.attribute("kind").as_int(0);
    l.id = n.attribute("id").value();
    l.branch = n.attribute("branch").value();
    if (l.user.empty() || l.id.empty() || (l.kind != 1 && l.kind != 2 && l.kind != 4 && l.kind != 8)) {
      problems.push_back({name, line, "<Login> needs user, id and kind 1, 2, 4 or 8"});
      continue;
    }
    if ((l.kind == 2 || l.kind == 4) == l.branch.empty()) {
      problems.push_back({name, line, "login " + l.id + ": a branch goes with kinds 2 and 4 only"});
      continue;
    }
    l.tradeUser = n.attribute("tradeUser").as_string(l.id.c_str());
    l.services = detail::SplitList(n.attribute("services").value());
    l.rights = detail::SplitList(n.attribute("rights").value());
    l.disabled = n.attribute("disabled").as_bool(false);
    l.mustChange = n.attribute("mustChange").as_bool(false);
    l.passwordAlert = n.attribute("alert").as_bool(false);
    l.test = n.attribute("test").as_bool(false);
    l.wrongTries = n.attribute("tries").as_int(0);
    l.maxTries = n.attribute("maxTries").as_int(3);
    l.locked = n.attribute("locked").as_bool(false);
    l.minVersion = n.attribute("minVersion").as_int(0);
    l.updateUrl = n.attribute("updateUrl").value();
    for (pugi::xml_node x : n.children("Extra")) l.extras[x.attribute("key").value()] = x.attribute("value").value();
    for (pugi::xml_node u : n.children("UserId"))
      if (*u.attribute("id").value()) l.furtherIds.push_back(u.attribute("id").value());
    if (l.maxTries < 1) l.maxTries = 1;
    bool dup = false;
    for (const std::string& id : l.furtherIds) dup = dup || seen.count(Key(l.kind, id)) || detail::Lower(id) == detail::Lower(l.id);
    if (dup || seen.count(Key(l.kind, l.id))) {
      problems.push_back({name, line, "login " + l.id + ": an id of kind " + std::to_string(l.kind) + " is used twice"});
      continue;
    }
    seen[Key(l.kind, l.id)] = true;
    for (const std::string& id : l.furtherIds) seen[Key(l.kind, id)] = true;
    s.logins.push_back(std::move(l));
  }
  if (pugi::xml_node ca = root.child("CA")) s.caFile = ca.attribute("file").value();
  for (pugi::xml_node n : root.children("Certificate")) {
    CertEntry c;
    c.user = n.attribute("user").value();
    c.kind = n.attribute("kind").as_int(0);
    c.file = n.attribute("file").value();
    c.required = n.attribute("required").as_bool(false);
    c.revoked = n.attribute("revoked").as_bool(false);
    if (c.user.empty() || c.file.empty() || c.kind < 1 || c.kind > 3) {
      problems.push_back({name, lines.Line(n.offset_debug()), "<Certificate> needs user, file and kind 1-3"});
      continue;
    }
    s.certificates.push_back(std::move(c));
  }
  out = std::move(s);
  return true;
}

BrokerLogins::BrokerLogins(const BrokerSetup& broker, BrokerLoginSetup setup, const Accounts& users, uint64_t /*seed*/,
                           std::string accountsPath, std::string certDir)
    : m_broker(broker), m_setup(std::move(setup)), m_users(users), m_accountsPath(std::move(accountsPath)) {
  if (!m_setup.caFile.empty() || !m_setup.certificates.empty())
    m_certs.Load(m_setup.certificates, m_setup.caFile, certDir, m_certProblems);
}

bool BrokerLogins::LoadPasswords(const std::string& accountsText, const std::string& name, LoadProblems& problems) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res =
      doc.load_buffer(accountsText.data(), accountsText.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) {
    problems.push_back({name, detail::LineOf(accountsText, res.offset), std::string("not well-formed XML: ") + res.description()});
    return false;
  }
  std::map<std::string, std::string> hashes;
  std::vector<std::string> changed;
  for (pugi::xml_node u : doc.child("Accounts").children("User"))
    for (pugi::xml_node t : u.children("TradeLogin")) {
      const std::string hash = t.attribute("password").value();
      const int kind = t.attribute("kind").as_int(0);
      if (hash.empty()) continue;
      if (hash.rfind("pbkdf2-sha256$", 0) != 0 || !*t.attribute("id").value()) {
        problems.push_back({name, detail::LineOf(accountsText, t.offset_debug()),
                            "a trade login's password entry is damaged; it cannot log in"});
        continue;
      }
      hashes[Key(kind, t.attribute("id").value())] = hash;
      if (t.attribute("changed").as_bool(false)) changed.push_back(Key(kind, t.attribute("id").value()));
    }
  std::lock_guard<std::mutex> g(m_lock);
  m_hashes = std::move(hashes);
  // A password changed through the broker satisfies its login's flags in
  // later runs too.
  for (TradeLogin& l : m_setup.logins)
    if (Contains(changed, Key(l.kind, l.id))) l.mustChange = l.passwordAlert = false;
  return true;
}

TradeLogin* BrokerLogins::Match(const LoginRequest& r, std::string& userId) {
  for (TradeLogin& l : m_setup.logins) {
    if (l.kind != r.kind || ((l.kind == 2 || l.kind == 4) && l.branch != r.branch)) continue;
    if (detail::Lower(l.id) == detail::Lower(r.id)) {
      userId = l.id;
      return &l;
    }
    for (const std::string& f : l.furtherIds)
      if (detail::Lower(f) == detail::Lower(r.id)) {
        userId = f;
        return &l;
      }
  }
  return nullptr;
}

const std::string* BrokerLogins::HashOf(const TradeLogin& l, const std::string& userId) const {
  auto it = m_hashes.find(Key(l.kind, userId));
  if (it != m_hashes.end()) return &it->second;
  if (detail::Lower(userId) != detail::Lower(l.id)) return nullptr;  // further ids have only their own
  const User* u = m_users.Find(l.user);
  return u && !u->passwordHash.empty() ? &u->passwordHash : nullptr;
}

const TradeLogin* BrokerLogins::FindLogin(int kind, const std::string& id) const {
  for (const TradeLogin& l : m_setup.logins)
    if (l.kind == kind && detail::Lower(l.id) == detail::Lower(id)) return &l;
  return nullptr;
}

void BrokerLogins::Emit(LoginEvent::Kind kind, const TradeLogin* l, const std::string& session, int code,
                        const std::string& text, int64_t nowMs, Pending& p) {
  LoginEvent e;
  e.seq = ++m_eventSeq;
  e.timeMs = nowMs;
  e.kind = kind;
  e.session = session;
  if (l) e.user = l->user, e.loginId = l->id, e.loginKind = l->kind;
  e.code = code;
  e.text = text;
  p.events.push_back(e);
  (code == 0 ? p.trace : p.log).push_back("broker login: " + FormatLoginEvent(e));
}

LoginAnswer BrokerLogins::Login(const LoginRequest& r, int64_t nowMs) {
  LoginAnswer a;
  Pending p;
  {
    std::lock_guard<std::mutex> g(m_lock);
    std::string userId;
    TradeLogin* l = Match(r, userId);
    auto refuse = [&](LoginCode c) {
      a.code = c;
      a.text = LoginCodeText(c);
      LoginEvent::Kind k = LoginEvent::Kind::Refused;
      Emit(k, l, "", static_cast<int>(c), a.text, nowMs, p);
      if (!l) p.log.back() += " (kind " + std::to_string(r.kind) + " id " + r.id + ")";
    };
    const User* u = l ? m_users.Find(l->user) : nullptr;
    if (!m_broker.FindService(r.service)) {
      refuse(LoginCode::NoSuchService);
    } else if (!l || !u || (!l->services.empty() && !Contains(l->services, r.service))) {
      l = nullptr;
      refuse(LoginCode::NoSuchLogin);
    } else if (l->disabled || u->disabled) {
      refuse(LoginCode::Disabled);
    } else if (l->locked) {
      refuse(LoginCode::Locked);
    } else if (r.clientVersion < l->minVersion) {
      a.updateUrl = l->updateUrl;
      refuse(LoginCode::ForcedUpdate);
    } else if (const std::string* hash = HashOf(*l, userId); !hash) {
      refuse(LoginCode::NoPassword);
    } else if (!Accounts::VerifyPassword(r.password, *hash)) {
      ++l->wrongTries;
      l->locked = l->wrongTries >= l->maxTries;
      refuse(l->locked ? LoginCode::Locked : LoginCode::WrongPassword);
    } else {
      l->wrongTries = 0;
      std::vector<const BrokerSession*> earlier;
      for (const auto& [id, s] : m_sessions)
        if (detail::Lower(s.user) == detail::Lower(l->user) && s.service == r.service) earlier.push_back(&s);
      auto sec = m_setup.refuseSecond.find(r.service);
      if (!earlier.empty() && sec != m_setup.refuseSecond.end() && sec->second) {
        refuse(LoginCode::SecondLoginRefused);
      } else {
        for (const BrokerSession* s : earlier)
          Emit(LoginEvent::Kind::Status, l, s->id, kSecondLoginStatus, "the user logged in again", nowMs, p);
        BrokerSession s;
        if (!DrawSecrets(s, m_sessions)) {
          refuse(LoginCode::Unavailable);
        } else {
          s.user = l->user;
          s.kind = l->kind;
          s.loginId = l->id;
          s.userId = userId;
          s.service = r.service;
          s.timeMs = nowMs;
          s.clientIp = r.clientIp;
          for (const BrokerService& svc : m_broker.services)
            if (l->services.empty() || Contains(l->services, svc.id)) s.services.push_back(svc.id);
          if (!l->test)
            for (const BrokerAccount& acc : m_broker.accounts)
              if (detail::Lower(acc.user) == detail::Lower(l->user) && Contains(s.services, acc.service)) s.accounts.push_back(acc.id);
          a.session = s;
          a.text = LoginCodeText(LoginCode::Ok);
          m_sessions[s.id] = std::move(s);
          Emit(LoginEvent::Kind::LoggedIn, l, a.session.id, 0, a.text, nowMs, p);
        }
      }
    }
    if (l) {
      a.mustChange = l->mustChange;
      a.passwordAlert = l->passwordAlert;
      a.test = l->test;
      a.wrongTries = l->wrongTries;
      a.triesLeft = l->locked ? 0 : l->maxTries - l->wrongTries;
      if (a.code == LoginCode::Ok) {
        a.tradeUser = l->tradeUser;
        a.rights = l->rights;
        a.extras = l->extras;
        if (!r.clientIp.empty()) a.extras["ClientIP"] = r.clientIp;
        a.certificates = m_certs.StatusOf(l->user, nowMs);
        if (const User* owner = m_users.Find(l->user)) {
          a.hasQuoteAccount = true;
          a.quote.userId = owner->id;
          a.quote.fullId = owner->fullId;
          // The session's own: a new login gets a new one.
          a.quote.authText = a.session.checkKey + a.session.id;
          auto join = [](const std::vector<std::string>& v) {
            std::string out;
            for (const std::string& x : v) out += (out.empty() ? "" : ",") + x;
            return out;
          };
          a.quote.exchanges = join(owner->exchanges);
          a.quote.news = owner->HasRight("NEWS") ? "NEWS" : "";
          std::vector<std::string> apps;
          for (const std::string& r : owner->rights)
            if (r != "NEWS") apps.push_back(r);
          a.quote.apps = join(apps);
          a.quote.extras = owner->extras;
        }
      }
    }
  }
  Tell(p);
  return a;
}

LoginCode BrokerLogins::Logout(const std::string& session, int64_t nowMs) {
  Pending p;
  LoginCode c = LoginCode::Ok;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_sessions.find(session);
    if (it == m_sessions.end()) {
      c = LoginCode::NoSession;
    } else {
      const TradeLogin* l = FindLogin(it->second.kind, it->second.loginId);
      m_sessions.erase(it);
      Emit(LoginEvent::Kind::LoggedOut, l, session, 0, "logged out", nowMs, p);
    }
  }
  Tell(p);
  return c;
}

LoginCode BrokerLogins::ChangePassword(const std::string& session, const std::string& oldPassword,
                                       const std::string& newPassword, int64_t nowMs) {
  Pending p;
  LoginCode c = LoginCode::Ok;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_sessions.find(session);
    TradeLogin* l = nullptr;
    if (it != m_sessions.end())
      for (TradeLogin& x : m_setup.logins)
        if (x.kind == it->second.kind && x.id == it->second.loginId) l = &x;
    const std::string* hash = l ? HashOf(*l, it->second.userId) : nullptr;
    std::string newHash, error;
    if (!l) {
      c = LoginCode::NoSession;
    } else if (!hash || !Accounts::VerifyPassword(oldPassword, *hash)) {
      c = LoginCode::WrongPassword;
    } else if (!GoodPassword(newPassword) || newPassword == oldPassword) {
      c = LoginCode::BadNewPassword;
    } else if (m_accountsPath.empty()) {
      c = LoginCode::NotSaved;
    } else {
      newHash = Accounts::HashPassword(newPassword);
      std::string text;
      pugi::xml_document doc;
      pugi::xml_node user;
      if (newHash.empty() || !detail::ReadFile(m_accountsPath, text) ||
          !doc.load_buffer(text.data(), text.size(), pugi::parse_full, pugi::encoding_utf8)) {
        error = "cannot read it";
      } else {
        for (pugi::xml_node n : doc.child("Accounts").children("User"))
          if (detail::Lower(n.attribute("id").value()) == detail::Lower(l->user)) user = n;
        if (!user) error = "no user " + l->user;
      }
      if (error.empty()) {
        pugi::xml_node entry;
        for (pugi::xml_node t : user.children("TradeLogin"))
          if (t.attribute("kind").as_int(0) == l->kind && detail::Lower(t.attribute("id").value()) == detail::Lower(it->second.userId))
            entry = t;
        if (!entry) {
          entry = user.append_child("TradeLogin");
          entry.append_attribute("kind").set_value(l->kind);
          entry.append_attribute("id").set_value(it->second.userId.c_str());
        }
        pugi::xml_attribute pw = entry.attribute("password");
        if (!pw) pw = entry.append_attribute("password");
        pw.set_value(newHash.c_str());
        if (!entry.attribute("changed")) entry.append_attribute("changed");
        entry.attribute("changed").set_value("1");
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        if (!detail::WriteFileAtomic(m_accountsPath, out.str(), 0600)) error = std::string("cannot write it: ") + std::strerror(errno);
      }
      if (!error.empty()) {
        c = LoginCode::NotSaved;
        p.log.push_back("broker login: " + m_accountsPath + ": " + error);
      } else {
        m_hashes[Key(l->kind, it->second.userId)] = newHash;
        l->mustChange = l->passwordAlert = false;
      }
    }
    Emit(c == LoginCode::Ok ? LoginEvent::Kind::PasswordChanged : LoginEvent::Kind::Refused, l, session,
         static_cast<int>(c), LoginCodeText(c), nowMs, p);
  }
  Tell(p);
  return c;
}

bool BrokerLogins::GetSession(const std::string& session, BrokerSession& out) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_sessions.find(session);
  if (it == m_sessions.end()) return false;
  out = it->second;
  return true;
}

bool BrokerLogins::CheckPassword(const std::string& session, const std::string& password) const {
  std::string hash;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_sessions.find(session);
    const TradeLogin* l = it == m_sessions.end() ? nullptr : FindLogin(it->second.kind, it->second.loginId);
    const std::string* h = l ? HashOf(*l, it->second.userId) : nullptr;
    if (!h) return false;
    hash = *h;
  }
  return Accounts::VerifyPassword(password, hash);  // slow by design: outside the lock
}

std::vector<BrokerSession> BrokerLogins::Sessions() const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<BrokerSession> r;
  for (const auto& [id, s] : m_sessions) r.push_back(s);
  return r;
}

void BrokerLogins::Lock(int kind, const std::string& id) {
  std::lock_guard<std::mutex> g(m_lock);
  for (TradeLogin& l : m_setup.logins)
    if (l.kind == kind && detail::Lower(l.id) == detail::Lower(id)) l.locked = true;
}

int BrokerLogins::Subscribe(Listener l) {
  std::lock_guard<std::mutex> g(m_listenLock);
  m_listeners[m_nextListener] = std::move(l);
  return m_nextListener++;
}

void BrokerLogins::Unsubscribe(int id) {
  std::lock_guard<std::mutex> g(m_listenLock);
  m_listeners.erase(id);
}

void BrokerLogins::SetLog(LogSink sink) {
  std::lock_guard<std::mutex> g(m_listenLock);
  m_log = std::move(sink);
}

void BrokerLogins::SetTraceLog(LogSink sink) {
  std::lock_guard<std::mutex> g(m_listenLock);
  m_trace = std::move(sink);
}

void BrokerLogins::Tell(Pending& p) {
  if (p.events.empty() && p.log.empty() && p.trace.empty()) return;
  std::vector<Listener> fns;
  LogSink log, trace;
  {
    std::lock_guard<std::mutex> g(m_listenLock);
    for (auto& [id, fn] : m_listeners) fns.push_back(fn);
    log = m_log;
    trace = m_trace ? m_trace : m_log;
  }
  if (log)
    for (const std::string& line : p.log) log(line);
  if (trace)
    for (const std::string& line : p.trace) trace(line);
  for (const LoginEvent& e : p.events)
    for (const Listener& fn : fns) fn(e);
}

}  // namespace sim
