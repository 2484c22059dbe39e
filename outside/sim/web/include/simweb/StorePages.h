#pragma once
// The simulated web strategy store: it takes the program's user token (the
// user folder name enciphered under the seed both ends share, "M1" of the
// utility library: AES-256-GCM, Base64, after "__FinloC__"), answers a store
// token with the home and logout addresses, and serves the pages of that
// token. Safe from any thread.
#include <map>
#include <mutex>
#include <string>

namespace simweb {

struct StoreReply {
  int status = 404;
  std::string contentType;
  std::string body;
};

class StrategyStorePages {
 public:
  static constexpr size_t kMaxTokens = 256;
  // An empty seed refuses every user token.
  explicit StrategyStorePages(std::string seedText) : m_seedText(std::move(seedText)) {}

  // "/Store/Token.aspx" (key, user, app): JSON {"Success", "Result": {"token",
  // "home", "logout"}}, or "Success": false for a user token that does not
  // open. "/Store/Home.aspx", "/Store/My.aspx" (token): the
  // pages, 403 for a token the store did not give. "/Store/Logout.aspx"
  // (token): the token ends. false for another path.
  bool Serve(const std::string& path, const std::map<std::string, std::string>& params, StoreReply& reply);

  // The user of a user token; false when it does not open under the seed.
  bool OpenUserToken(const std::string& userToken, std::string& user) const;

 private:
  std::string m_seedText;
  std::mutex m_lock;
  std::map<std::string, std::string> m_users;  // store token -> user
};

}  // namespace simweb
