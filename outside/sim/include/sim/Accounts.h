#pragma once
// Users of the simulated services, from the accounts file of the install
// image (XML, CP950). Passwords are kept only as salted PBKDF2-HMAC-SHA256
// hashes ("pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"); a user whose
// password was never set cannot log in. tools/zephpasswd sets one.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/Problems.h"

namespace sim {

// A trading account of a user (for the trading services to come).
struct TradeAccount {
  int kind = 1;            // 1 securities, 2 futures and options
  std::string id;
  std::string branch;
  std::string name;        // CP950
};

struct User {
  std::string id;
  std::string name;        // CP950
  std::string fullId;      // "demo@sim"
  std::string folder;      // the user's data folder name
  std::string passwordHash;  // empty = no password set
  bool disabled = false;
  std::vector<std::string> rights;     // feature rights ("RT", "NEWS", ...)
  std::vector<std::string> exchanges;  // entitled exchange codes
  std::map<std::string, std::string> keys;    // named keys (quote key, ...)
  std::map<std::string, std::string> extras;  // extra values by key
  std::vector<TradeAccount> accounts;

  bool IsEntitled(const std::string& exchange) const;
  bool HasRight(const std::string& right) const;
};

enum class LoginResult {
  Ok,
  NoSuchUser,
  NoPassword,     // the user has no password yet: set one with zephpasswd
  WrongPassword,
  Disabled,
};
const char* LoginResultText(LoginResult r);

struct LoginSession {
  int64_t id = 0;
  std::string user;
  int64_t loginMs = 0;
};

class Accounts {
 public:
  // Keeps every user it could read; false when the file could not be read
  // at all. Problems name the file and line.
  bool Load(const std::string& path, LoadProblems& problems);
  bool LoadText(const std::string& text, const std::string& name, LoadProblems& problems);

  const User* Find(const std::string& id) const;  // case-insensitive id
  const std::vector<User>& Users() const { return m_users; }

  LoginResult Check(const std::string& id, const std::string& password) const;
  // Checks and opens a session (for the trading side); 0 on failure.
  int64_t Login(const std::string& id, const std::string& password, int64_t nowMs, LoginResult* result = nullptr);
  bool Logout(int64_t session);
  bool GetSession(int64_t session, LoginSession& out) const;

  // Sets the password of a user in an accounts file, keeping everything else
  // in it; the file is replaced atomically with mode 0600.
  static bool SetPassword(const std::string& path, const std::string& id, const std::string& password,
                          std::string& error);
  static std::string HashPassword(const std::string& password, int iterations = 200000);
  static bool VerifyPassword(const std::string& password, const std::string& hash);

 private:
  std::vector<User> m_users;
  mutable std::mutex m_lock;
  std::map<int64_t, LoginSession> m_sessions;
  int64_t m_nextSession = 1;
};

}  // namespace sim
