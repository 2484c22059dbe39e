/*
 * Reads users from an XML accounts file, checks passwords against salted PBKDF2 hashes and hands
 * out numbered login sessions. A load builds its user list apart and swaps it in at the end, so a
 * load that fails leaves the former users in place. Login passes through Check, which uses Find
 * and VerifyPassword, before it records a session. The lock is not recursive and Login calls Find
 * while holding it, so Find must not take it. SetPassword works on the file alone: users already
 * loaded keep their old hash until the file is loaded again.
 */
#include "sim/Accounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "SimText.h"

namespace sim {

namespace {

constexpr int kMaxIterations = 10000000;  // a damaged file must not stall a login

// Two lower-case digits per byte, the high half first: the byte 63 becomes "3f".
std::string Hex(const unsigned char* p, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string r;
  for (size_t i = 0; i < n; ++i) r += digits[p[i] >> 4], r += digits[p[i] & 15];
  return r;
}

// Reverses Hex and also takes upper-case digits. Empty text and an odd number of digits are
// refused; after a bad digit, out holds the bytes read before it, so callers must drop it on
// false.
bool Unhex(const std::string& s, std::vector<unsigned char>& out) {
  if (s.empty() || s.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = s[k];
      // The -1000 keeps the pair negative wherever the bad digit stands: "g0" gives -16000 and
      // "fg" gives 240 - 1000 = -760, so one test after the pair is enough.
      v = v * 16 + (c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1000);
    }
    if (v < 0) return false;
    out.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

struct ParsedHash {
  int64_t iterations = 0;
  std::vector<unsigned char> salt, hash;
};

// An entry has four fields split by '$': the scheme, the iteration count, the salt and the hash,
// both in hex. The field count is tested first because the later tests index the list. Requiring
// exactly 32 hash bytes is what lets VerifyPassword compare 32 bytes without looking at the
// length.
bool ParseHash(const std::string& text, ParsedHash& p) {
  const std::vector<std::string> f = detail::SplitList(text, '$');
  return f.size() == 4 && f[0] == "pbkdf2-sha256" && detail::ParseInt(f[1].c_str(), p.iterations) &&
         p.iterations >= 1000 && p.iterations <= kMaxIterations && Unhex(f[2], p.salt) && p.salt.size() >= 8 &&
         Unhex(f[3], p.hash) && p.hash.size() == 32;
}

// The iteration count is narrowed to int here; both callers have already bounded it by
// kMaxIterations, which fits.
bool Derive(const std::string& password, const std::vector<unsigned char>& salt, int64_t iterations,
            unsigned char out[32]) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(), 32, out) == 1;
}

}  // namespace

// Exchange codes match whatever their case, while HasRight compares rights exactly. A user with an
// empty list is entitled to nothing.
bool User::IsEntitled(const std::string& exchange) const {
  for (const std::string& e : exchanges)
    if (detail::Lower(e) == detail::Lower(exchange)) return true;
  return false;
}

bool User::HasRight(const std::string& right) const {
  for (const std::string& r : rights)
    if (r == right) return true;
  return false;
}

const char* LoginResultText(LoginResult r) {
  switch (r) {
    case LoginResult::Ok: return "ok";
    case LoginResult::NoSuchUser: return "查無此使用者";
    case LoginResult::NoPassword: return "此使用者尚未設定密碼（請以 zephpasswd 設定）";
    case LoginResult::WrongPassword: return "密碼錯誤";
    case LoginResult::Disabled: return "此使用者已停用";
  }
  return "?";
}

// Returns an empty string when the iteration count is out of range, no random salt can be had or
// the derivation fails, so callers must test for it. The salt is drawn anew at each call, so the
// same password gives different text each time. The result has the form ParseHash reads, with 32
// digits of salt and 64 of hash.
std::string Accounts::HashPassword(const std::string& password, int iterations) {
  std::vector<unsigned char> salt(16);
  unsigned char out[32];
  if (iterations < 1000 || iterations > kMaxIterations || RAND_bytes(salt.data(), 16) != 1 ||
      !Derive(password, salt, iterations, out))
    return std::string();
  return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + Hex(salt.data(), salt.size()) + "$" + Hex(out, 32);
}

// The salt and iteration count come from the stored entry, so entries made with another count
// still verify. An entry that does not parse matches no password.
bool Accounts::VerifyPassword(const std::string& password, const std::string& hash) {
  ParsedHash p;
  unsigned char out[32];
  if (!ParseHash(hash, p) || !Derive(password, p.salt, p.iterations, out)) return false;
  // This comparison takes the same time wherever the bytes differ, which memcmp does not promise.
  return CRYPTO_memcmp(out, p.hash.data(), 32) == 0;
}

bool Accounts::Load(const std::string& path, LoadProblems& problems) {
  std::string text;
  if (!detail::ReadFile(path, text)) {
    problems.push_back({path, 0, std::string("cannot read the file: ") + std::strerror(errno)});
    return false;
  }
  return LoadText(text, path, problems);
}

// Returns false only when the document as a whole cannot be used. A bad user or account is skipped
// with a problem noted and the load still succeeds, so callers should look at problems even on
// true.
bool Accounts::LoadText(const std::string& text, const std::string& name, LoadProblems& problems) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  // Unlike the scenario, a damaged accounts file is not read in part: a cut
  // could drop a user's "disabled" mark.
  if (!res) {
    problems.push_back({name, detail::LineOf(text, res.offset), std::string("not well-formed XML: ") + res.description()});
    return false;
  }
  const pugi::xml_node root = doc.child("Accounts");
  if (!root) {
    problems.push_back({name, 1, "no <Accounts> element"});
    return false;
  }
  std::vector<User> users;
  for (pugi::xml_node n : root.children("User")) {
    const int line = detail::LineOf(text, n.offset_debug());
    User u;
    u.id = n.attribute("id").value();
    if (u.id.empty()) {
      problems.push_back({name, line, "<User> lacks id"});
      continue;
    }
    bool dup = false;
    // Ids are compared without case, as Find does. The first entry of an id is kept and later ones
    // are reported.
    for (const User& o : users) dup = dup || detail::Lower(o.id) == detail::Lower(u.id);
    if (dup) {
      problems.push_back({name, line, "duplicate user " + u.id});
      continue;
    }
    u.name = n.attribute("name").value();
    u.fullId = n.attribute("fullId").value();
    u.folder = n.attribute("folder").value();
    u.disabled = n.attribute("disabled").as_bool(false);
    u.rights = detail::SplitList(n.attribute("rights").value());
    u.exchanges = detail::SplitList(n.attribute("exchanges").value());
    const std::string hash = n.attribute("password").value();
    ParsedHash ph;
    // A damaged entry is left out of the user, so passwordHash stays empty and Check answers
    // NoPassword. A user without the attribute ends the same way, but without a problem.
    if (!hash.empty() && !ParseHash(hash, ph))
      problems.push_back({name, line, "user " + u.id + ": the password entry is damaged; the user cannot log in"});
    else
      u.passwordHash = hash;
    for (pugi::xml_node k : n.children("Key")) u.keys[k.attribute("name").value()] = k.attribute("value").value();
    for (pugi::xml_node x : n.children("Extra")) u.extras[x.attribute("key").value()] = x.attribute("value").value();
    for (pugi::xml_node a : n.children("Account")) {
      TradeAccount ta;
      ta.kind = a.attribute("kind").as_int(0);
      ta.id = a.attribute("id").value();
      ta.branch = a.attribute("branch").value();
      ta.name = a.attribute("name").value();
      // A missing or non-numeric kind reads as 0 and is refused here. The user is kept without
      // this account.
      if ((ta.kind != 1 && ta.kind != 2) || ta.id.empty()) {
        problems.push_back({name, detail::LineOf(text, a.offset_debug()), "user " + u.id + ": bad <Account>"});
        continue;
      }
      u.accounts.push_back(ta);
    }
    users.push_back(std::move(u));
  }
  std::lock_guard<std::mutex> g(m_lock);
  m_users = std::move(users);
  return true;
}

// The pointer leads into m_users, which the next successful load replaces, so it must not be kept.
const User* Accounts::Find(const std::string& id) const {
  for (const User& u : m_users)
    if (detail::Lower(u.id) == detail::Lower(id)) return &u;
  return nullptr;
}

// A disabled user is turned away before the password is looked at, so the answer is Disabled
// whatever was typed.
LoginResult Accounts::Check(const std::string& id, const std::string& password) const {
  const User* u = Find(id);
  if (!u) return LoginResult::NoSuchUser;
  if (u->disabled) return LoginResult::Disabled;
  if (u->passwordHash.empty()) return LoginResult::NoPassword;
  return VerifyPassword(password, u->passwordHash) ? LoginResult::Ok : LoginResult::WrongPassword;
}

int64_t Accounts::Login(const std::string& id, const std::string& password, int64_t nowMs, LoginResult* result) {
  // Checked before the lock is taken, so the deliberately slow derivation does not hold up calls
  // about other sessions.
  const LoginResult r = Check(id, password);
  if (result) *result = r;
  if (r != LoginResult::Ok) return 0;
  std::lock_guard<std::mutex> g(m_lock);
  LoginSession s;
  s.id = m_nextSession++;
  // The session carries the id as the accounts file spells it, not as the user typed it.
  s.user = Find(id)->id;
  s.loginMs = nowMs;
  m_sessions[s.id] = s;
  return s.id;
}

bool Accounts::Logout(int64_t session) {
  std::lock_guard<std::mutex> g(m_lock);
  return m_sessions.erase(session) != 0;
}

bool Accounts::GetSession(int64_t session, LoginSession& out) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_sessions.find(session);
  if (it == m_sessions.end()) return false;
  out = it->second;
  return true;
}

bool Accounts::SetPassword(const std::string& path, const std::string& id, const std::string& password,
                           std::string& error) {
  if (password.empty()) {
    error = "the password is empty";
    return false;
  }
  std::string text;
  if (!detail::ReadFile(path, text)) {
    error = path + ": cannot read the file: " + std::strerror(errno);
    return false;
  }
  pugi::xml_document doc;
  // parse_full keeps comments, processing instructions and the declaration as nodes, which the
  // default mode drops; without it, saving would remove them from the file.
  const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_full, pugi::encoding_utf8);
  if (!res) {
    error = path + ":" + std::to_string(detail::LineOf(text, res.offset)) + ": not well-formed XML: " + res.description();
    return false;
  }
  pugi::xml_node user;
  for (pugi::xml_node n : doc.child("Accounts").children("User"))
    if (detail::Lower(n.attribute("id").value()) == detail::Lower(id)) user = n;
  if (!user) {
    error = path + ": no user '" + id + "'";
    return false;
  }
  const std::string hash = HashPassword(password);
  if (hash.empty()) {
    error = "cannot derive the password hash";
    return false;
  }
  pugi::xml_attribute a = user.attribute("password");
  if (!a) a = user.append_attribute("password");
  a.set_value(hash.c_str());
  std::ostringstream out;
  // The file's own declaration is written back as a node of the document; the flag only stops
  // pugixml from adding one where there was none.
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  if (!detail::WriteFileAtomic(path, out.str(), 0600)) {
    error = path + ": cannot write the file: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace sim
