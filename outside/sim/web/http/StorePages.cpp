/*
 * Serves the strategy store's pages and the token request that opens them. A caller first trades a
 * sealed user token at Token.aspx for a random session token, which Serve keeps in m_users with
 * the user's name; the other pages look that token up and refuse unknown ones. m_users is shared
 * between requests and is read and changed under m_lock.
 */
#include "simweb/StorePages.h"

#include "WebPageSupport.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <vector>

namespace simweb {
namespace {

// Has to stay an array: OpenUserToken takes its length with sizeof, less one for the closing zero.
const char kTokenPrefix[] = "__FinloC__";
const int kNonce = 12;
const int kTag = 16;

bool DecodeBase64(const std::string& text, std::string& bytes) {
  if (text.empty() || text.size() % 4) return false;
  std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
  const int got = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (got < 0) return false;
  // EVP_DecodeBlock counts padding as data, so each trailing = takes one byte off: "QQ==" reports
  // 3 bytes, of which 1 is real.
  size_t len = size_t(got);
  if (text[text.size() - 1] == '=') len--;
  if (text[text.size() - 2] == '=') len--;
  bytes.assign(reinterpret_cast<const char*>(out.data()), len);
  return true;
}

// nonce | cipher | tag under SHA-256 of the key text.
bool OpenSealed(const std::string& data, const std::string& keyText, std::string& plain) {
  // Without this check the subtraction below would wrap for short input. Exactly 28 bytes pass and
  // leave an empty body.
  if (data.size() < size_t(kNonce + kTag)) return false;
  const std::string k = Sha256(keyText);
  const size_t bodyLen = data.size() - kNonce - kTag;
  std::vector<unsigned char> out(bodyLen + 1);
  unsigned char tag[kTag];
  std::memcpy(tag, data.data() + kNonce + bodyLen, kTag);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0, fin = 0;
  // The order matters: the nonce length is set before key and nonce, and the tag before the final
  // call, which verifies it. The plain text is handed out only when every step succeeded.
  const bool ok =
      EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.data()), bytes) == 1 &&
      EVP_DecryptUpdate(ctx, out.data(), &len, bytes + kNonce, int(bodyLen)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag) == 1 &&
      EVP_DecryptFinal_ex(ctx, out.data() + len, &fin) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return false;
  plain.assign(reinterpret_cast<const char*>(out.data()), size_t(len + fin));
  return true;
}

// Title and body go in as given, so callers escape user text first.
std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"big5\"><title>" + title +
         "</title><style>body{font-family:sans-serif;margin:8px}table{border-collapse:collapse;width:100%}"
         "th,td{border:1px solid #999;padding:3px 8px;text-align:left}th{background:#dde}</style></head><body>" +
         body + "</body></html>";
}

// The store's shelf: name, kind, what it does, monthly fee.
const struct {
  const char* name;
  const char* kind;
  const char* note;
  int fee;
} kShelf[] = {
    {"台指選擇權週價差", "選擇權", "每週以價平附近的買權多頭價差進場，到期前一日出場", 300},
    {"賣方勒式收租", "選擇權", "賣出價外買權與賣權，波動率高於均值時建立部位", 500},
    {"台指期日內動能", "期貨", "開盤三十分鐘突破區間順勢進場，收盤前平倉", 800},
    {"跨月價差回歸", "期貨", "近遠月價差偏離二十日均值兩個標準差時反向建立", 600},
    {"備兌買權", "現貨", "持有台積電並每月賣出價外百分之五的買權", 200},
};

}  // namespace

bool StrategyStorePages::OpenUserToken(const std::string& userToken, std::string& user) const {
  const size_t prefix = sizeof kTokenPrefix - 1;
  if (m_seedText.empty() || userToken.compare(0, prefix, kTokenPrefix) != 0) return false;
  std::string sealed;
  if (!DecodeBase64(userToken.substr(prefix), sealed)) return false;
  // The seed both ends derive from the shared text.
  const std::string seed = Hex(Sha256("M1:" + m_seedText));
  return OpenSealed(sealed, seed, user) && !user.empty();
}

// False means only that the path is not served here; refusals and errors return true with a filled
// reply.
bool StrategyStorePages::Serve(const std::string& path, const std::map<std::string, std::string>& params,
                               StoreReply& reply) {
  reply = StoreReply();
  if (path == "/Store/Token.aspx") {
    reply.status = 200;
    reply.contentType = "application/json";
    std::string user;
    // The user token names the user; the quote key only travels along.
    if (!OpenUserToken(Param(params, "user"), user)) {
      reply.body = R"({"Success":false,"Result":{}})";
      return true;
    }
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
      reply.status = 500;
      return true;
    }
    const std::string token = Hex(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    {
      std::lock_guard<std::mutex> g(m_lock);
      // A full table is emptied as a whole, so earlier sessions end and their next page asks the
      // user to reopen the store.
      if (m_users.size() >= kMaxTokens) m_users.clear();
      m_users[token] = user;
    }
    // The {0} in both addresses goes out literally; the token has a field of its own.
    reply.body = R"({"Success":true,"Result":{"token":")" + token +
                 R"(","home":"http://[PELO.STRATEGYSTORE]/Store/Home.aspx?token={0}",)"
                 R"("logout":"http://[PELO.STRATEGYSTORE]/Store/Logout.aspx?token={0}"}})";
    return true;
  }
  const bool home = path == "/Store/Home.aspx", my = path == "/Store/My.aspx", logout = path == "/Store/Logout.aspx";
  if (!home && !my && !logout) return false;
  const std::string token = Param(params, "token");
  std::string user;
  {
    // The name is copied under the lock, so the page can be built after it is released. Logging
    // out erases the entry in the same step.
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_users.find(token);
    if (it != m_users.end()) {
      user = it->second;
      if (logout) m_users.erase(it);
    }
  }
  reply.contentType = "text/html; charset=Big5";
  // An empty name can only mean an unknown token, since OpenUserToken rejects empty names.
  if (user.empty()) {
    reply.status = 403;
    reply.body = Page("策略商城", "<h3>策略商城</h3><p>連線已逾時，請由選單重新開啟策略商城。</p>");
    return true;
  }
  reply.status = 200;
  if (logout) {
    reply.body = Page("策略商城", "<h3>策略商城</h3><p>已登出。</p>");
    return true;
  }
  const std::string q = "?token=" + token;
  if (my) {
    reply.body = Page("我的策略", "<h3>我的策略</h3><p>" + HtmlText(user) +
                                      " 目前沒有訂閱的策略。</p><p><a href=\"/Store/Home.aspx" + q +
                                      "\">回策略商城</a></p>");
    return true;
  }
  std::string body = "<h3>策略商城</h3><p>" + HtmlText(user) + " 您好　<a href=\"/Store/My.aspx" + q +
                     "\">我的策略</a>　<a href=\"/Store/Logout.aspx" + q +
                     "\">登出</a></p><table><tr><th>策略</th><th>商品</th><th>說明</th><th>月費</th></tr>";
  for (const auto& item : kShelf)
    body += std::string("<tr><td>") + item.name + "</td><td>" + item.kind + "</td><td>" + item.note + "</td><td>" +
            std::to_string(item.fee) + "</td></tr>";
  body += "</table>";
  reply.body = Page("策略商城", body);
  return true;
}

}  // namespace simweb
