/*
 * Builds the requests a client posts to the web service and reads the replies. Form gathers the
 * fields into one encoded text, Seal turns it into the body and adds the headers that tell how it
 * was sealed, and Open undoes a reply's compression and sealing. Seal goes by the client's own
 * method, Open by the reply's header. For M2 both derive their key from the session's seed.
 */
#include "simweb/WebClient.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Brisel.h"
#include "Halvane.h"
#include "simweb/WebCrypto.h"

namespace simweb {
namespace {

const unsigned char kZero[halvane::kVectorBytes] = {};

std::string Header(const WebHeaders& h, const char* name) {
  auto it = h.find(name);
  return it == h.end() ? std::string() : it->second;
}

}  // namespace

// n goes in as the size of the key buffer. The result is empty when no key can be derived.
std::string WebClient::M2Text(const std::string& text) const {
  unsigned char key[halvane::kKeyBytes];
  int n = halvane::kKeyBytes;
  std::string out;
  if (halvane::Engine().DeriveKey(session.seed.c_str(), key, &n))
    halvane::Engine().Encrypt(0, text, key, halvane::kKeyBytes, kZero, halvane::kVectorBytes, out);
  return out;
}

// extra is applied last and replaces fields of the same name, but t1 and u4 are not worked out
// again: they still belong to the t0 argument and the u3 built here. A null password leaves u4
// out, while an empty one is still sent encrypted.
std::string WebClient::Form(const std::string& t0, const std::map<std::string, std::string>& extra,
                            const std::string* password) const {
  std::map<std::string, std::string> p = {
      {"u0", account}, {"u1", session.userId}, {"u3", branch + "-" + account}, {"u6", "5"}, {"u7", "0"},
      {"t0", t0},      {"t1", CheckValue(secrets, account, t0)},
  };
  if (password) p["u4"] = EncryptToBase64(UrlParamKey(secrets, p["u3"]), *password);
  for (const auto& [k, v] : extra) p[k] = v;
  std::string out;
  for (const auto& [k, v] : p) out += (out.empty() ? "" : "&") + k + "=" + UrlEncode(v);
  return out;
}

std::string WebClient::Seal(const std::string& form, WebHeaders& h, const WebService& service) const {
  if (gzip) h.emplace("Accept-Encoding", "gzip");
  h.emplace("Content-Type", "application/x-www-form-urlencoded");
  // Every method names its session by its user id and check key.
  h.emplace("X-Dovek-SSChkKey", session.checkKey);
  h.emplace("X-Dovek-SSUidList", session.userId);
  if (method == "M1") {
    auto [date, count] = service.M1Key();
    h.emplace("X-Dovek-EncMethod", "M1");
    // The password itself is not sent. Date and count, such as "20260105-7", let a holder of the
    // same secrets derive it with M1KeyPassword, as Open does for replies.
    h.emplace("X-Dovek-EncKey", std::to_string(date) + "-" + std::to_string(count));
    return EncryptWithPassword(M1KeyPassword(secrets, date, count), form + "&Enc=M1");
  }
  if (method == "M2") {
    std::string info = M2Text(account + "," + session.userId + "," + session.loginText + "," + session.userId);
    h.emplace("X-Dovek-EncMethod", "M2");
    h.emplace("X-Dovek-SSLoginInfo", info);
    h.emplace("X-Dovek-EncKey", info);
    h.emplace("X-Dovek-SSAidList", account);
    std::vector<unsigned char> list;
    // M2Text returns text but the body goes out as bytes, hence the conversion.
    halvane::Engine().TextToList(M2Text(form + "&Enc=M2"), list);
    return std::string(list.begin(), list.end());
  }
  return form;
}

// xml is emptied first, so an early failure leaves nothing of a former reply in it.
bool WebClient::Open(const WebReply& r, std::string& xml) const {
  xml.clear();
  std::string body = r.body;
  // Compression is the outer layer: the body must be unpacked before it can be decrypted.
  if (Header(r.headers, "Content-Encoding").find("gzip") != std::string::npos) {
    unsigned char* out = nullptr;
    int n = 0;
    if (!BriselA(static_cast<int>(body.size()), reinterpret_cast<const unsigned char*>(body.data()), &out, &n))
      return false;
    body.assign(reinterpret_cast<char*>(out), static_cast<size_t>(n));
    // The unpacked buffer is ours to free, once body holds its copy.
    free(out);
  }
  const std::string got = Header(r.headers, "X-Dovek-EncMethod");
  if (got == "M1") {
    int date = 0, count = 0;
    // Both numbers must be read. "20260105--7" gives count -7, for which M1KeyPassword returns an
    // empty password, and decryption then fails.
    return sscanf(Header(r.headers, "X-Dovek-EncKey").c_str(), "%d-%d", &date, &count) == 2 &&
           DecryptWithPassword(M1KeyPassword(secrets, date, count), body, xml);
  }
  if (got == "M2") {
    unsigned char key[halvane::kKeyBytes];
    int n = halvane::kKeyBytes;
    std::string sealed;
    return halvane::Engine().DeriveKey(session.seed.c_str(), key, &n) &&
           halvane::Engine().ReplyToText(reinterpret_cast<const unsigned char*>(body.data()),
                                         static_cast<int>(body.size()), sealed) &&
           halvane::Engine().Decrypt(0, sealed, key, halvane::kKeyBytes, kZero, halvane::kVectorBytes, xml);
  }
  // Any other method, or no such header, passes the body on as plain text.
  xml = std::move(body);
  return true;
}

}  // namespace simweb
