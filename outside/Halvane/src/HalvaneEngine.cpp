/*
 * Implements the engine over OpenSSL's EVP interface as one stateless object whose methods check
 * their arguments before doing any work. Encrypting runs Seal and then ToBase64; decrypting runs
 * FromBase64, splits the bytes into nonce, body and tag, and releases the text only once the tag
 * has been verified. Seal and Decrypt must agree on that layout, so a change to one needs the same
 * change in the other.
 */
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Halvane.h"
#include "Wipe.h"

namespace {

// HKDF's context: key material of another use of the same seed differs.
constexpr char kKeyInfo[] = "Halvane trade key v1";

// Frees the context on every return path. The allocation may fail, so users test p first; freeing
// null is harmless.
struct CipherCtx {
  EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(p); }
};

// Shared by both directions. The vector's bytes are not read here or later, so Decrypt gives the
// same result for two different 16-byte vectors.
bool GoodArgs(int mode, const unsigned char* key, int keyLength, const unsigned char* iv, int ivLength) {
  return mode == 0 && key && keyLength == halvane::kKeyBytes && iv && ivLength == halvane::kVectorBytes;
}

class AesEngine final : public IHalvaneEngine {
 public:
  int Encrypt(int mode, const std::string& text, const unsigned char* key, int keyLength, const unsigned char* iv,
              int ivLength, std::string& out) override {
    out.clear();
    std::vector<unsigned char> sealed;
    if (!GoodArgs(mode, key, keyLength, iv, ivLength) || !halvane::Seal(text, key, sealed)) return 0;
    out = halvane::ToBase64(sealed.data(), sealed.size());
    return 1;
  }

  int Decrypt(int mode, const std::string& text, const unsigned char* key, int keyLength, const unsigned char* iv,
              int ivLength, std::string& out) override {
    out.clear();
    std::vector<unsigned char> sealed;
    if (!GoodArgs(mode, key, keyLength, iv, ivLength) || !halvane::FromBase64(text, sealed) ||
        sealed.size() < static_cast<size_t>(halvane::kNonceBytes + halvane::kTagBytes))
      return 0;
    // The size check above keeps this subtraction from wrapping: a sealed empty text is exactly 28
    // bytes and gives n = 0, while 29 bytes give n = 1.
    const size_t n = sealed.size() - halvane::kNonceBytes - halvane::kTagBytes;
    unsigned char* nonce = sealed.data();
    unsigned char* body = nonce + halvane::kNonceBytes;
    unsigned char* tag = body + n;
    std::string plain(n, '\0');
    CipherCtx c;
    int w = 0, tail = 0;
    // The order matters: cipher first, then the nonce length, and only then key and nonce. The
    // expected tag has to be set before the final call, which is where GCM compares it; until that
    // succeeds, plain holds unverified bytes. With n = 0 the update is skipped and w stays 0.
    bool ok = c.p && EVP_DecryptInit_ex(c.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_IVLEN, halvane::kNonceBytes, nullptr) == 1 &&
              EVP_DecryptInit_ex(c.p, nullptr, nullptr, key, nonce) == 1 &&
              (n == 0 || EVP_DecryptUpdate(c.p, reinterpret_cast<unsigned char*>(&plain[0]), &w, body,
                                           static_cast<int>(n)) == 1) &&
              EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_TAG, halvane::kTagBytes, tag) == 1 &&
              EVP_DecryptFinal_ex(c.p, reinterpret_cast<unsigned char*>(&plain[0]) + w, &tail) == 1;
    if (!ok) {
      halvane::Wipe(plain);  // an unauthenticated text is never handed out
      return 0;
    }
    out = std::move(plain);
    return 1;
  }

  int BytesToText(const unsigned char* bytes, int length, std::string& out) override {
    out.clear();
    if (length < 0 || (length > 0 && !bytes)) return 0;
    out = halvane::ToBase64(bytes, static_cast<size_t>(length));
    return 1;
  }

  int DeriveKey(const char* seed, unsigned char* out, int* length) override {
    // A wrong length leaves out untouched; past this point a failure leaves it zeroed.
    if (!out || !length || *length != halvane::kKeyBytes) return 0;
    OPENSSL_cleanse(out, static_cast<size_t>(*length));
    if (!seed || !*seed) return 0;
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* k = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    EVP_KDF_free(kdf);
    if (!k) return 0;
    char digest[] = "SHA256";
    // The info length leaves out the terminating zero. Changing the digest, the info text or this
    // length changes the derived keys, so older cipher texts would no longer open.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char*>(seed), strlen(seed)),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(kKeyInfo), sizeof kKeyInfo - 1),
        OSSL_PARAM_construct_end(),
    };
    int ok = EVP_KDF_derive(k, out, halvane::kKeyBytes, params) == 1;
    EVP_KDF_CTX_free(k);
    if (!ok) OPENSSL_cleanse(out, halvane::kKeyBytes);
    return ok;
  }

  int ReplyToText(const unsigned char* bytes, int length, std::string& out) override {
    return BytesToText(bytes, length, out);  // a reply's body is the cipher text's bytes
  }

  int TextToList(const std::string& text, std::vector<unsigned char>& out) override { return halvane::FromBase64(text, out); }

  int ListToBytes(const std::vector<unsigned char>& list, unsigned char** out, int* length) override {
    if (!out || !length) return 0;
    *out = nullptr;
    *length = 0;
    // The extra byte keeps the request above zero for an empty list, and holds a terminating zero
    // that length does not count.
    auto* p = static_cast<unsigned char*>(malloc(list.size() + 1));
    if (!p) return 0;
    if (!list.empty()) memcpy(p, list.data(), list.size());
    p[list.size()] = 0;
    *out = p;
    *length = static_cast<int>(list.size());
    return 1;
  }
};

}  // namespace

namespace halvane {

std::string ToBase64(const unsigned char* p, size_t n) {
  // Four characters for each group of three bytes, the last one padded: 29 bytes make 10 groups
  // and so 40 characters.
  std::string out(4 * ((n + 2) / 3), '\0');
  int w = n ? EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), p, static_cast<int>(n)) : 0;
  out.resize(static_cast<size_t>(w));
  return out;
}

bool Seal(const std::string& text, const unsigned char* key, std::vector<unsigned char>& sealed) {
  const size_t n = text.size();
  sealed.assign(kNonceBytes + n + kTagBytes, 0);
  unsigned char* nonce = sealed.data();
  unsigned char* body = nonce + kNonceBytes;
  unsigned char* tag = body + n;
  CipherCtx c;
  int w = 0, tail = 0;
  // The tag exists only after the final call, so it is fetched last.
  const bool ok = key && c.p && RAND_bytes(nonce, kNonceBytes) == 1 &&
                  EVP_EncryptInit_ex(c.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
                  EVP_EncryptInit_ex(c.p, nullptr, nullptr, key, nonce) == 1 &&
                  (n == 0 || EVP_EncryptUpdate(c.p, body, &w, reinterpret_cast<const unsigned char*>(text.data()),
                                               static_cast<int>(n)) == 1) &&
                  EVP_EncryptFinal_ex(c.p, body + w, &tail) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
  if (!ok) sealed.clear();
  return ok;
}

bool FromBase64(const std::string& text, std::vector<unsigned char>& out) {
  out.clear();
  if (text.size() % 4) return false;
  if (text.empty()) return true;
  // The alphabet by byte, made once (a reply's text runs to megabytes).
  static const std::array<bool, 256> kAlphabet = [] {
    std::array<bool, 256> t{};
    for (const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"; *c; ++c)
      t[static_cast<unsigned char>(*c)] = true;
    return t;
  }();
  size_t pad = 0, end = text.size();
  // Padding: at most two '=' at the very end.
  while (pad < 2 && end > 0 && text[end - 1] == '=') --end, ++pad;
  // Done before decoding because EVP_DecodeBlock itself tolerates some surrounding white space. A
  // third '=' also fails here, as only two were taken off as padding.
  for (size_t i = 0; i < end; ++i)
    if (!kAlphabet[static_cast<unsigned char>(text[i])]) return false;
  out.resize(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // The decoder counts padding as zero bytes, so those are taken off below: "QQ==" decodes to 3
  // bytes, less 2 for pad, leaving the single byte 0x41.
  if (n < 0 || static_cast<size_t>(n) < pad) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(n) - pad);
  return true;
}

IHalvaneEngine& Engine() {
  static AesEngine engine;
  return engine;
}
}  // namespace halvane
