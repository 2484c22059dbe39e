/*
 * Encrypts, decrypts and hashes the texts of the trading protocol. RC4, MD5 and SHA-1 come from
 * one OpenSSL set-up shared by the process, and that work fails until AcquireProvider has
 * succeeded. The derived key passwords, the check value and the encrypted URL parameter are all
 * built on these. The body functions go through the engine from AesEngine instead, with the key
 * given to SetKey. Functions with a result code return 0 for success and leave their output text
 * empty on failure.
 */
#include "TradeCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "TsModule.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

// The fetched algorithms belong to a library context of their own, so loading the legacy provider
// does not change OpenSSL's default context.
struct Provider {
  OSSL_LIB_CTX* ctx = nullptr;
  EVP_CIPHER* rc4 = nullptr;
  EVP_MD* md5 = nullptr;
  EVP_MD* sha1 = nullptr;
};

std::mutex g_providerLock;
Provider* g_provider = nullptr;  // acquired once, kept for the process

// The lock covers only the pointer. Once set, the provider is neither changed nor freed, so
// callers may go on using it after the lock is released.
const Provider* Ready() {
  std::lock_guard<std::mutex> g(g_providerLock);
  return g_provider;
}

// Holds a secret text and wipes it on every way out.
struct Wiped {
  std::string s;
  ~Wiped() {
    // A plain memset just before the memory is freed could be optimized away; OPENSSL_cleanse is
    // not.
    if (!s.empty()) OPENSSL_cleanse(&s[0], s.size());
  }
};

// RC4 combines the data with a key stream by XOR, so this one function both encrypts and decrypts,
// and the output is as long as the input. The output must not be the same string as the input or
// the password, because it is cleared first.
int Rc4Apply(const std::string& password, const std::string& in, std::string& out) {
  out.clear();
  const Provider* p = Ready();
  if (!p) return kCryptoNoProvider;
  if (password.empty() || in.empty()) return kCryptoBadArgument;
  unsigned char hash[16];
  unsigned int n = 0;
  if (EVP_Digest(password.data(), password.size(), hash, &n, p->md5, nullptr) != 1 || n != 16) return kCryptoFailed;
  // RC4's default key length is 16 bytes and its key set-up uses them all, so the zeros are part
  // of the key: passing 5 bytes alone would give another key stream.
  unsigned char key[16] = {};  // a 40-bit key: 5 bytes of the hash, 11 zero bytes
  std::memcpy(key, hash, 5);
  OPENSSL_cleanse(hash, sizeof hash);
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  out.resize(in.size());
  int w = 0, tail = 0;
  bool ok = c && EVP_EncryptInit_ex2(c, p->rc4, key, nullptr, nullptr) == 1 &&
            EVP_EncryptUpdate(c, reinterpret_cast<unsigned char*>(&out[0]), &w,
                              reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) == 1 &&
            EVP_EncryptFinal_ex(c, nullptr, &tail) == 1;
  EVP_CIPHER_CTX_free(c);
  OPENSSL_cleanse(key, sizeof key);
  // The output was sized before the cipher ran, so after a failure it would otherwise hold zeros
  // or half a result.
  if (!ok) out.clear();
  return ok ? 0 : kCryptoFailed;
}

}  // namespace

CTradeCrypto::~CTradeCrypto() { OPENSSL_cleanse(m_key, sizeof m_key); }

int CTradeCrypto::AcquireProvider() {
  std::lock_guard<std::mutex> g(g_providerLock);
  // Further calls change nothing. A failed attempt leaves the pointer null, so it can be tried
  // again.
  if (g_provider) return 0;
  auto* p = new Provider;
  p->ctx = OSSL_LIB_CTX_new();
  // RC4 is in the legacy provider, MD5 and SHA-1 in the default one. Loading one explicitly stops
  // OpenSSL from adding the default by itself, so both are named.
  if (p->ctx && OSSL_PROVIDER_load(p->ctx, "legacy") && OSSL_PROVIDER_load(p->ctx, "default")) {
    p->rc4 = EVP_CIPHER_fetch(p->ctx, "RC4", nullptr);
    p->md5 = EVP_MD_fetch(p->ctx, "MD5", nullptr);
    p->sha1 = EVP_MD_fetch(p->ctx, "SHA1", nullptr);
  }
  if (!p->rc4 || !p->md5 || !p->sha1) {
    // The free functions accept null, so any mix of fetched and missing algorithms is released
    // here.
    EVP_CIPHER_free(p->rc4);
    EVP_MD_free(p->md5);
    EVP_MD_free(p->sha1);
    OSSL_LIB_CTX_free(p->ctx);  // also unloads its providers
    delete p;
    return kCryptoNoProvider;
  }
  g_provider = p;
  return 0;
}

bool CTradeCrypto::HasProvider() { return Ready() != nullptr; }

int CTradeCrypto::EncryptWithPassword(const std::string& password, const std::string& text, std::string& bytes) {
  if (text.empty()) {
    bytes.clear();
    return kCryptoBadArgument;
  }
  // The closing NUL is encrypted as well, so "abc" gives 4 bytes; DecryptWithPassword cuts the
  // text there again.
  return Rc4Apply(password, std::string(text.data(), text.size() + 1), bytes);
}

int CTradeCrypto::DecryptWithPassword(const std::string& password, const std::string& bytes, std::string& text) {
  int r = Rc4Apply(password, bytes, text);
  if (r == 0) {
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
  }
  return r;
}

int CTradeCrypto::EncryptToBase64(const std::string& password, const std::string& text, std::string& out) {
  out.clear();
  Wiped bytes;
  int r = EncryptWithPassword(password, text, bytes.s);
  if (r == 0) out = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.s.data()), bytes.s.size());
  return r;
}

int CTradeCrypto::DecryptFromBase64(const std::string& password, const std::string& base64, std::string& text) {
  text.clear();
  std::vector<unsigned char> b;
  if (!Base64Decode(base64, b, base64.size())) return kCryptoBadArgument;
  return DecryptWithPassword(password, std::string(b.begin(), b.end()), text);
}

int CTradeCrypto::Sha1Base64(const std::string& text, std::string& out) {
  out.clear();
  const Provider* p = Ready();
  if (!p) return kCryptoNoProvider;
  unsigned char d[20];
  unsigned int n = 0;
  if (EVP_Digest(text.data(), text.size(), d, &n, p->sha1, nullptr) != 1 || n != 20) return kCryptoFailed;
  out = Base64Encode(d, n);
  return 0;
}

// Encrypts the text under itself, reverses the base64, encrypts that under the text again,
// reverses and keeps the middle 16 characters. A text of 8 characters gives 9 bytes and 12 base64
// characters, then 13 bytes and 20, so the cut starts at (20 - 16) / 2 = 2. A result shorter than
// 16 is kept whole, and an empty text is refused.
int CTradeCrypto::DeriveKeyPassword(const std::string& text, std::string& out) {
  out.clear();
  Wiped h1, h2;
  if (int r = EncryptToBase64(text, text, h1.s)) return r;
  std::reverse(h1.s.begin(), h1.s.end());
  if (int r = EncryptToBase64(text, h1.s, h2.s)) return r;
  std::reverse(h2.s.begin(), h2.s.end());
  size_t from = h2.s.size() < 16 ? 0 : (h2.s.size() - 16) / 2;
  out = h2.s.substr(from, 16);
  return 0;
}

int CTradeCrypto::BuildM1KeyPassword(int date, int count, std::string& out) {
  out.clear();
  const halvane::TradeSecrets* s = Secrets();
  // The number of lines is checked here so that the remainder taken below is a valid index.
  if (!s || s->keyLines.size() != size_t(halvane::kKeyLines)) return kCryptoNoProvider;
  if (count < 0 || date < 0) return kCryptoBadArgument;
  char head[40];
  snprintf(head, sizeof head, "%08d-%d-", date, count);
  Wiped text;
  text.s = head + s->keyLines[size_t(count) % halvane::kKeyLines];
  return DeriveKeyPassword(text.s, out);
}

// 5 March 2024, 12:34:56 local time, gives date 20240305 and count 34 + 56 = 90. Both change with
// the clock, so a password built from them can only be rebuilt from the same pair.
void CTradeCrypto::M1KeyReference(int& date, int& count) {
  time_t t = GetServerTimeNow();
  struct tm lt{};
  localtime_r(&t, &lt);
  date = (lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday;
  count = lt.tm_min + lt.tm_sec;
}

// Reads as many bytes as m_key holds, so the material must be at least that long. It is copied;
// the caller keeps its own.
int CTradeCrypto::SetKey(const unsigned char* material) {
  if (!material) return kCryptoBadArgument;
  std::memcpy(m_key, material, sizeof m_key);
  return 0;
}

int CTradeCrypto::EncryptBody(const std::string& text, std::string& bytes) {
  bytes.clear();
  IHalvaneEngine* e = AesEngine();
  if (!e) return kCryptoNoEngine;
  Wiped sealed;
  std::vector<unsigned char> list;
  unsigned char* out = nullptr;
  int n = 0;
  // Each step feeds the next: sealed text, byte list, then a malloc'd buffer. The buffer is freed
  // on both ways out, and free accepts the null left by an early failure.
  if (!e->Encrypt(0, text, m_key, sizeof m_key, m_iv, sizeof m_iv, sealed.s) || !e->TextToList(sealed.s, list) ||
      !e->ListToBytes(list, &out, &n) || !out || n <= 0) {
    free(out);
    return kCryptoFailed;
  }
  bytes.assign(reinterpret_cast<char*>(out), size_t(n));
  free(out);
  return 0;
}

int CTradeCrypto::EncryptText(const std::string& text, std::string& out) {
  out.clear();
  std::string bytes;
  if (int r = EncryptBody(text, bytes)) return r;
  IHalvaneEngine* e = AesEngine();
  if (!e || !e->BytesToText(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), out)) {
    out.clear();
    return kCryptoFailed;
  }
  return 0;
}

int CTradeCrypto::DecryptText(const unsigned char* bytes, size_t length, std::string& text) {
  text.clear();
  IHalvaneEngine* e = AesEngine();
  if (!e) return kCryptoNoEngine;
  if (!bytes || !length) return kCryptoBadArgument;
  std::string sealed;
  // The way back from EncryptBody: the raw bytes become the engine's text form, which is then
  // decrypted with the same key and IV.
  if (!e->ReplyToText(bytes, int(length), sealed) || !e->Decrypt(0, sealed, m_key, sizeof m_key, m_iv, sizeof m_iv, text)) {
    text.clear();
    return kCryptoFailed;
  }
  return 0;
}

std::string MakeCheckValue(const std::string& first, const std::string& second) {
  const halvane::TradeSecrets* s = Secrets();
  Wiped joined;
  joined.s = first + second + (s ? s->checkText : std::string());
  std::string v;
  // Without a digest the check text itself never goes out: only the two texts.
  if (!s || CTradeCrypto::Sha1Base64(joined.s, v) != 0) v = first + second;
  // A SHA-1 digest is 28 characters in base64, of which the first 16 are kept. The fallback text
  // is cut likewise, and shorter ones stay as they are.
  if (v.size() > 15) v.resize(16);
  return v;
}

std::string BuildTimeCheck(const std::string& text) {
  const std::string stamp = FormatTimeStamp();
  // Base64 can hold "+", "/" and "=", so t1 has to be encoded to survive in a form text.
  return "t0=" + stamp + "&t1=" + UrlEncode(MakeCheckValue(text, stamp));
}

std::string EncryptUrlParam(const std::string& data, const std::string& keyText, bool haveSession) {
  const halvane::TradeSecrets* s = Secrets();
  if (!haveSession || !s) return std::string();
  Wiped key;
  if (CTradeCrypto::DeriveKeyPassword(keyText + s->keySeed, key.s) != 0) return std::string();
  std::string out;
  // The result code can be ignored: a failure leaves the text empty, the same answer as the early
  // returns give.
  CTradeCrypto::EncryptToBase64(key.s, data, out);
  return out;
}

}  // namespace tsw
