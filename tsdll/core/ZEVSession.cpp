#include "ZEVSession.h"

#include <openssl/crypto.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Brisel.h"
#include "HttpClient.h"
#include "TradeCrypto.h"
#include "TsLogs.h"
#include "TsModule.h"

namespace tsw {
namespace {

long long TickMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

std::string Format(const std::string& fmt, unsigned long value) {
  char buf[512];
  snprintf(buf, sizeof buf, fmt.c_str(), int(value));
  return buf;
}

bool ParseCount(const std::string& s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = atoi(s.c_str());
  return true;
}

struct Unpacked {
  unsigned char* p = nullptr;
  ~Unpacked() { free(p); }
};

}  // namespace

std::string MaskForLog(const std::string& params) {
  static const char* const kSecret[] = {"u4", "t1", "ca0", "ca1", "ca2", "ca3", "ca4", "ca5"};
  std::string out;
  size_t from = 0;
  while (from <= params.size()) {
    size_t amp = params.find('&', from);
    if (amp == std::string::npos) amp = params.size();
    std::string pair = params.substr(from, amp - from);
    size_t eq = pair.find('=');
    if (eq != std::string::npos)
      for (const char* name : kSecret)
        if (pair.compare(0, eq, name) == 0) {
          pair = pair.substr(0, eq + 1) + "*" + std::to_string(pair.size() - eq - 1);
          break;
        }
    if (from) out += '&';
    out += pair;
    from = amp + 1;
  }
  return out;
}

void SetHeader(std::vector<std::string>& list, const std::string& name, const std::string& value) {
  for (size_t i = 0; i + 1 < list.size(); i += 2)
    if (list[i] == name) {
      list[i + 1] = value;
      return;
    }
  list.push_back(name);
  list.push_back(value);
}

std::string FindHeader(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i + 1 < list.size(); i += 2)
    if (LowerAscii(list[i]) == LowerAscii(name)) return list[i + 1];
  return std::string();
}

ZEVSession::ZEVSession(int encrypt, int socketEncrypt, const std::string& method)
    : m_encrypt(encrypt), m_socketEncrypt(socketEncrypt), m_method(method.empty() ? "M2" : method) {}

ZEVSession::~ZEVSession() {
  for (auto& [user, key] : m_keys) OPENSSL_cleanse(key.data(), key.size());
  for (auto& [user, key] : m_checkKeys)
    if (!key.empty()) OPENSSL_cleanse(&key[0], key.size());
  if (!m_loginInfo.empty()) OPENSSL_cleanse(&m_loginInfo[0], m_loginInfo.size());
}

void ZEVSession::SetFirstIds(const std::string& userId, const std::string& accountId) {
  m_firstUser = userId;
  m_firstAccount = accountId;
}

int ZEVSession::SetProxy(const char* proxy, const char* bypass, const char* text3, const char* text4) {
  m_proxy = proxy ? proxy : "";
  m_bypass = bypass ? bypass : "";
  m_text3 = text3 ? text3 : "";
  m_text4 = text4 ? text4 : "";
  return 1;
}

bool ZEVSession::SetLoginInfoText(const char* text) {
  if (!m_loginInfo.empty()) OPENSSL_cleanse(&m_loginInfo[0], m_loginInfo.size());
  m_loginInfo = text ? text : "";
  return true;
}

bool ZEVSession::SetAesSeed(const char* userId, const char* seed) {
  if (!CTradeCrypto::HasProvider()) return false;
  const std::string user = userId ? userId : "";
  GeneralLog()(kLogInfo).Write("SetAesSeed UserID=[%s]", user.c_str());
  std::vector<unsigned char> key(32, 0);
  int n = 32;
  IHalvaneEngine* e = AesEngine();
  // A failed derivation leaves an entry that no "M2" request can use.
  if (!e || !seed || !e->DeriveKey(seed, key.data(), &n) || n != 32) key.clear();
  CTsWriteGuard g(m_keysLock);
  auto it = m_keys.find(user);
  if (it != m_keys.end()) OPENSSL_cleanse(it->second.data(), it->second.size());
  m_keys[user] = std::move(key);
  return true;
}

bool ZEVSession::SetUserCheckKey(const char* userId, const char* checkKey) {
  CTsWriteGuard g(m_checkLock);
  m_checkKeys[userId ? userId : ""] = checkKey ? checkKey : "";
  return true;
}

bool ZEVSession::KeyOf(const std::string& userId, unsigned char out[32]) {
  CTsReadGuard g(m_keysLock);
  auto it = m_keys.find(userId);
  if (it == m_keys.end() || it->second.size() != 32) return false;
  std::memcpy(out, it->second.data(), 32);
  return true;
}

void ZEVSession::SetClientError(CRequestItem& item, Cause cause, unsigned long detail) {
  item.errorCode = kClientError;
  switch (cause) {
    case kNetwork: item.errorMsg = Format(TsString(4001), detail); break;
    case kStatus: item.errorMsg = Format(TsString(4000), detail); break;
    case kEncrypt: item.errorMsg = TsString(4005); break;
    case kCompress: item.errorMsg = TsString(4006); break;
    case kDecrypt: item.errorMsg = TsString(4007); break;
    default: item.errorMsg = TsString(4008); break;
  }
}

bool ZEVSession::EncryptFormData(std::vector<std::string>& headers, const std::string& params, std::string& body,
                                 bool encryptable, bool channel, const std::string& userId, const std::string& account,
                                 std::string* methodUsed) {
  if (methodUsed) methodUsed->clear();
  unsigned char key[32];
  const bool haveKey = KeyOf(userId, key);
  std::string checkKey;
  {
    CTsReadGuard g(m_checkLock);
    auto it = m_checkKeys.find(userId);
    if (it != m_checkKeys.end()) checkKey = it->second;
  }
  std::string method = m_method;
  if (!haveKey || channel) method = "M1";
  // Every method names the user's session by its id and check key: the
  // service takes a request only for the session whose key it carries.
  if (!userId.empty() && !checkKey.empty()) {
    SetHeader(headers, "X-Dovek-SSChkKey", checkKey);
    SetHeader(headers, "X-Dovek-SSUidList", userId);
  }
  OPENSSL_cleanse(checkKey.empty() ? nullptr : &checkKey[0], checkKey.size());
  const int on = channel ? m_socketEncrypt : m_encrypt;
  if (!on || !encryptable || (method != "M1" && method != "M2")) {
    body = params;
    OPENSSL_cleanse(key, sizeof key);
    return true;
  }
  const std::string text = params + "&Enc=" + method;
  if (method == "M1") {
    OPENSSL_cleanse(key, sizeof key);
    int date = 0, count = 0;
    CTradeCrypto::M1KeyReference(date, count);
    std::string password;
    bool ok = CTradeCrypto::BuildM1KeyPassword(date, count, password) == 0 &&
              CTradeCrypto::EncryptWithPassword(password, text, body) == 0;
    if (!password.empty()) OPENSSL_cleanse(&password[0], password.size());
    if (!ok) return false;
    SetHeader(headers, "X-Dovek-EncMethod", "M1");
    SetHeader(headers, "X-Dovek-EncKey", std::to_string(date) + "-" + std::to_string(count));
    if (methodUsed) *methodUsed = "M1";
    return true;
  }
  CTradeCrypto crypto;
  crypto.SetKey(key);
  OPENSSL_cleanse(key, sizeof key);
  if (crypto.EncryptBody(text, body) != 0) return false;
  SetHeader(headers, "X-Dovek-EncMethod", "M2");
  std::string info = m_firstAccount + "," + m_firstUser + "," + m_loginInfo + "," + userId;
  std::string sealed;
  if (crypto.EncryptText(info, sealed) == 0) {
    SetHeader(headers, "X-Dovek-SSLoginInfo", sealed);
    SetHeader(headers, "X-Dovek-EncKey", sealed);
    GeneralLog()(kLogInfo).Write("EncryptFormData added X-Dovek-SSLoginInfo");
  }
  OPENSSL_cleanse(&info[0], info.size());
  // The service finds the session's key by the user id and check key, so it reads them as they are.
  SetHeader(headers, "X-Dovek-SSUidList", userId);
  SetHeader(headers, "X-Dovek-SSAidList", account);
  if (methodUsed) *methodUsed = "M2";
  return true;
}

bool ZEVSession::DecryptReply(const std::vector<std::string>& replyHeaders, const std::string& userId,
                              const unsigned char* bytes, size_t length, const std::string& methodSent,
                              std::string& out) {
  out.clear();
  const std::string method = FindHeader(replyHeaders, "X-Dovek-EncMethod");
  // A reply to an "M2" request answers in "M2": a plain or "M1" one is refused.
  if (methodSent == "M2" && method != "M2") return false;
  if (method == "M1") {
    const std::string ref = FindHeader(replyHeaders, "X-Dovek-EncKey");
    size_t dash = ref.find('-');
    int date = 0, count = 0;
    if (dash == std::string::npos || !ParseCount(ref.substr(0, dash), date) || !ParseCount(ref.substr(dash + 1), count))
      return false;
    std::string password;
    bool ok = CTradeCrypto::BuildM1KeyPassword(date, count, password) == 0 &&
              CTradeCrypto::DecryptWithPassword(password, std::string(reinterpret_cast<const char*>(bytes), length),
                                                out) == 0;
    if (!password.empty()) OPENSSL_cleanse(&password[0], password.size());
    return ok;
  }
  if (method == "M2") {
    unsigned char key[32];
    if (!KeyOf(userId, key)) return false;
    CTradeCrypto crypto;
    crypto.SetKey(key);
    OPENSSL_cleanse(key, sizeof key);
    return crypto.DecryptText(bytes, length, out) == 0;
  }
  out.assign(reinterpret_cast<const char*>(bytes), length);
  return true;
}

bool ZEVSession::SendRequest(CHttpClient& client, CRequestItem& item, Cause& cause, unsigned long& detail) {
  cause = kNone;
  std::vector<std::string> headers = client.RequestHeaders();
  std::string body, sent;
  if (!EncryptFormData(headers, item.params, body, item.encryptable, false, item.userId, item.accountText, &sent)) {
    cause = kEncrypt;
    GeneralLog()(kLogFail).Write("EncryptFormData Error");
    return false;
  }
  for (size_t i = 0; i + 1 < headers.size(); i += 2) client.AddHeader(headers[i], headers[i + 1]);
  client.AddHeader("Content-Type", "application/x-www-form-urlencoded");
  client.AddHeader("Content-Length", std::to_string(body.size()));
  int status = client.Post(item.url, body.data(), body.size(), nullptr, nullptr, unsigned(item.timeoutSeconds) * 1000u);
  if (client.HeadersTooLong() || client.ReplyTooLarge()) {
    cause = kOther;
    return false;
  }
  if (status == 0) {
    cause = kNetwork;
    detail = client.GetLastErrorCode();
    return false;
  }
  if (status != 200) {
    cause = kStatus;
    detail = unsigned(status);
    return false;
  }
  Unpacked unpacked;
  const unsigned char* bytes = client.GetReceived();
  size_t length = client.GetReceivedLength();
  if (client.IsGzipReply()) {
    length = client.Gunzip(&unpacked.p);
    if (!length) {
      cause = kCompress;
      return false;
    }
    bytes = unpacked.p;
  }
  if (!DecryptReply(client.ReplyHeaders(), item.userId, bytes, length, sent, item.reply)) {
    cause = kDecrypt;
    return false;
  }
  return true;
}

int ZEVSession::Post(CRequestItem& item) {
  CHttpClient client;
  if (!client.Open(m_proxy, m_bypass)) return 0;
  if (m_gzip) client.AddHeader("Accept-Encoding", "gzip");
  const long long start = TickMs();
  Cause cause = kNone;
  unsigned long detail = 0;
  const bool ok = SendRequest(client, item, cause, detail);
  item.durationMs = int(TickMs() - start);
  item.logContent = item.reply;
  if (!ok) SetClientError(item, cause, detail);
  GeneralLog()(kLogInfo).Write("TimeCost: %d ms, URL: %s?%s", item.durationMs, item.url.c_str(),
                               (item.logParams.empty() ? MaskForLog(item.params) : item.logParams).c_str());
  client.Close();
  return ok ? 1 : 0;
}

int ZEVSession::PrepareApiRequest(CRequestItem& item, std::vector<std::string>& headers, std::string& body) {
  if (!EncryptFormData(headers, item.params, body, item.encryptable, true, item.userId, std::string(), nullptr)) {
    SetClientError(item, kEncrypt, 0);
    return 0;
  }
  headers.push_back("Accept-Encoding");
  headers.push_back("gzip");
  return 1;
}

int ZEVSession::DecodeApiReply(CRequestItem& item, const std::vector<std::string>& replyHeaders) {
  Unpacked unpacked;
  std::string bytes = item.reply;
  if (LowerAscii(FindHeader(replyHeaders, "Content-Encoding")).find("gzip") != std::string::npos) {
    int n = 0;
    if (bytes.empty() ||
        !BriselA(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), &unpacked.p, &n) || n <= 0) {
      SetClientError(item, kCompress, 0);
      return 0;
    }
    bytes.assign(reinterpret_cast<char*>(unpacked.p), size_t(n));
  }
  if (!DecryptReply(replyHeaders, std::string(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    std::string(), item.reply)) {
    SetClientError(item, kDecrypt, 0);
    return 0;
  }
  return 1;
}

}  // namespace tsw
