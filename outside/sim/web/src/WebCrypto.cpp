/*
 * Holds the encryption, key derivation, check values and form coding that the web client relies
 * on. Passwords are stretched from secrets by DeriveKeyPassword and used by the RC4 helpers, which
 * treat an empty password as a failure; a failed derivation therefore makes the encryption that
 * follows fail as well. Texts are encrypted with their closing zero byte, and decryption cuts at
 * it. Temporary texts that contain a secret are wiped after use.
 */
#include "simweb/WebCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "Halvane.h"
#include "TradeSecrets.h"

namespace simweb {
namespace {

// RC4 lives in OpenSSL's legacy provider: loaded into a library context of
// our own, so the rest of the process keeps the default algorithms only.
struct Rc4Cipher {
  OSSL_LIB_CTX* ctx = nullptr;
  EVP_CIPHER* cipher = nullptr;
  Rc4Cipher() {
    ctx = OSSL_LIB_CTX_new();
    if (ctx && OSSL_PROVIDER_load(ctx, "legacy") && OSSL_PROVIDER_load(ctx, "default"))
      cipher = EVP_CIPHER_fetch(ctx, "RC4", nullptr);
  }
};

// C++ initialises a function's static once, even when several threads arrive together. The result
// is null when a provider or the cipher could not be loaded, and Rc4Apply then fails.
const EVP_CIPHER* Rc4() {
  static Rc4Cipher rc4;  // lives to the end of the process
  return rc4.cipher;
}

bool Md5(const std::string& text, unsigned char out[16]) {
  unsigned int n = 0;
  return EVP_Digest(text.data(), text.size(), out, &n, EVP_md5(), nullptr) == 1 && n == 16;
}

// RC4 is its own inverse, so this one routine both encrypts and decrypts. in and out must be
// different strings, because out is cleared before in is read.
bool Rc4Apply(const std::string& password, const std::string& in, std::string& out) {
  out.clear();
  unsigned char key[16] = {};  // 5 bytes of the hash, 11 zero bytes
  unsigned char hash[16];
  const EVP_CIPHER* rc4 = Rc4();
  if (password.empty() || !rc4 || !Md5(password, hash)) return false;
  memcpy(key, hash, 5);
  OPENSSL_cleanse(hash, sizeof hash);
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  out.resize(in.size());
  // RC4 is a stream cipher: the output is as long as the input, and the final step adds no bytes.
  int w = 0, tail = 0;
  bool ok = c && EVP_EncryptInit_ex2(c, rc4, key, nullptr, nullptr) == 1 &&
            (in.empty() || EVP_EncryptUpdate(c, reinterpret_cast<unsigned char*>(&out[0]), &w,
                                             reinterpret_cast<const unsigned char*>(in.data()),
                                             static_cast<int>(in.size())) == 1) &&
            EVP_EncryptFinal_ex(c, nullptr, &tail) == 1;
  EVP_CIPHER_CTX_free(c);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) out.clear();
  return ok;
}

}  // namespace

std::string Base64(const std::string& bytes) {
  return halvane::ToBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool FromBase64(const std::string& text, std::string& bytes) {
  std::vector<unsigned char> b;
  const bool ok = halvane::FromBase64(text, b);
  bytes.assign(b.begin(), b.end());
  return ok;
}

// size() + 1 takes in the string's terminating zero. Even an empty text thus gives one byte, so an
// empty result can only mean failure; EncryptToBase64 relies on this.
std::string EncryptWithPassword(const std::string& password, const std::string& text) {
  std::string out;
  Rc4Apply(password, std::string(text.data(), text.size() + 1), out);
  return out;
}

// True means the cipher ran, not that the password was right: a wrong one yields other bytes, cut
// at the first zero if there is one.
bool DecryptWithPassword(const std::string& password, const std::string& bytes, std::string& text) {
  if (bytes.empty() || !Rc4Apply(password, bytes, text)) return false;
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return true;
}

std::string EncryptToBase64(const std::string& password, const std::string& text) {
  std::string bytes = EncryptWithPassword(password, text);
  return bytes.empty() ? std::string() : Base64(bytes);
}

bool DecryptFromBase64(const std::string& password, const std::string& base64, std::string& text) {
  std::string bytes;
  return FromBase64(base64, bytes) && DecryptWithPassword(password, bytes, text);
}

// The text serves as password and as content: it is encrypted under itself, the result reversed,
// encrypted again under the text and reversed once more. The middle 16 characters are the
// password.
std::string DeriveKeyPassword(const std::string& text) {
  std::string h1 = EncryptToBase64(text, text);
  if (h1.empty()) return std::string();
  std::reverse(h1.begin(), h1.end());
  std::string h2 = EncryptToBase64(text, h1);
  if (h2.empty()) return std::string();
  std::reverse(h2.begin(), h2.end());
  // With 60 characters in h2, from is (60 - 16) / 2 = 22, so characters 22 to 37 are kept. A text
  // shorter than 16 is taken whole.
  size_t from = h2.size() < 16 ? 0 : (h2.size() - 16) / 2;
  return h2.substr(from, 16);
}

// The count picks the key line, wrapping round after kKeyLines. The list must have exactly that
// many lines, which keeps the index in range, and a negative count is refused because the cast
// would turn it into a huge number.
std::string M1KeyPassword(const halvane::TradeSecrets& secrets, int date, int count) {
  if (secrets.keyLines.size() != static_cast<size_t>(halvane::kKeyLines) || count < 0) return std::string();
  const std::string& line = secrets.keyLines[static_cast<size_t>(count) % halvane::kKeyLines];
  char head[32];
  // The date is padded to eight digits here: date 20260105 and count 7 give "20260105-7-",
  // followed by the key line.
  snprintf(head, sizeof head, "%08d-%d-", date, count);
  std::string text = head + line;
  std::string key = DeriveKeyPassword(text);
  OPENSSL_cleanse(&text[0], text.size());
  return key;
}

// The order text, t0, check text is part of the value. Of the 20 digest bytes, the 16 Base64
// characters kept carry the first 12.
std::string CheckValue(const halvane::TradeSecrets& secrets, const std::string& text, const std::string& t0) {
  std::string all = text + t0 + secrets.checkText;
  unsigned char digest[20];
  unsigned int n = 0;
  bool ok = EVP_Digest(all.data(), all.size(), digest, &n, EVP_sha1(), nullptr) == 1;
  OPENSSL_cleanse(&all[0], all.size());
  if (!ok) return std::string();
  return Base64(std::string(reinterpret_cast<char*>(digest), n)).substr(0, 16);
}

// The key depends on keyText, so decrypting needs the same one; WebClient::Form passes its u3
// field.
std::string UrlParamKey(const halvane::TradeSecrets& secrets, const std::string& keyText) {
  std::string text = keyText + secrets.keySeed;
  std::string key = DeriveKeyPassword(text);
  OPENSSL_cleanse(&text[0], text.size());
  return key;
}

std::string UrlEncode(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    if (isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // The high half comes first: '/' is 0x2F, giving 2 and 15, so "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Returns false on a broken escape, with bytes holding what was decoded up to there.
bool UrlDecode(const std::string& text, std::string& bytes) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%') {
      // Two characters must follow the percent sign: "%4" is refused, while "%41" gives 4 * 16 + 1
      // = 65, the letter A.
      if (i + 2 >= text.size()) return false;
      int a = hex(text[i + 1]), b = hex(text[i + 2]);
      if (a < 0 || b < 0) return false;
      bytes += static_cast<char>(a * 16 + b);
      i += 2;
    } else {
      bytes += c;
    }
  }
  return true;
}

// An empty body is a valid form without fields. Otherwise each pair needs a name and an equals
// sign, the value may be empty, and a name repeated after decoding fails the whole form and
// empties out.
bool ParseForm(const std::string& body, std::map<std::string, std::string>& out) {
  out.clear();
  size_t at = 0;
  // at may equal the size, so the empty pair after a trailing '&' is still looked at and refused:
  // "a=1&" fails.
  while (at <= body.size() && !body.empty()) {
    size_t end = body.find('&', at);
    if (end == std::string::npos) end = body.size();
    std::string pair = body.substr(at, end - at);
    size_t eq = pair.find('=');
    std::string name, value;
    if (eq == std::string::npos || eq == 0 || !UrlDecode(pair.substr(0, eq), name) ||
        !UrlDecode(pair.substr(eq + 1), value) || !out.emplace(name, value).second) {
      out.clear();
      return false;
    }
    at = end + 1;
  }
  return true;
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, unlike ==. It needs equal lengths,
// so the sizes are compared first.
bool SameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace simweb
