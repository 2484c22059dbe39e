/*
 * Encrypts and decrypts text with AES-256-GCM, hashes text with SHA-256 and reads named values
 * from an ini file. The key text is hashed into the cipher key, and each sealed buffer carries its
 * own nonce and tag, so opening it takes only the buffer and the same key text. The message calls
 * wrap that buffer in base64, while the data calls hand it over as raw bytes. Encryption,
 * decryption, seeds and hashes return -1 until Init has succeeded; the settings calls do not
 * depend on Init. The settings file name is shared by the whole program and guarded by a lock.
 */
#include "EncryptEngine.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "ZephLog.h"

namespace {

const int kNonce = 12;
const int kTag = 16;

CZephLog theLog;

std::string Sha256(const void* data, size_t n) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!EVP_Digest(data, n, md, &len, EVP_sha256(), nullptr)) return std::string();
  return std::string(reinterpret_cast<const char*>(md), len);
}

CString Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  CString out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Seals plain under key (any text) into nonce | cipher | tag.
bool Seal(const char* plain, size_t n, const char* key, std::vector<unsigned char>* out) {
  // Hashing turns a key text of any length into the 32 bytes AES-256 needs. Sha256 reports failure
  // as an empty string, which the size test catches.
  const std::string k = Sha256(key, std::strlen(key));
  if (k.size() != 32) return false;
  // Sealing adds 28 bytes: a 5-byte text becomes 12 + 5 + 16 = 33 bytes.
  out->assign(size_t(kNonce) + n + kTag, 0);
  unsigned char* nonce = out->data();
  unsigned char* body = nonce + kNonce;
  // A fresh nonce for each call makes equal texts seal differently; GCM loses its protection when
  // a nonce repeats under one key.
  if (RAND_bytes(nonce, kNonce) != 1) return false;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0, fin = 0;
  // The cipher is set first without a key, so that the nonce length is in place before the key and
  // nonce go in. The tag can be read only after the final step.
  bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.data()), nonce) == 1 &&
            EVP_EncryptUpdate(ctx, body, &len, reinterpret_cast<const unsigned char*>(plain), int(n)) == 1 &&
            EVP_EncryptFinal_ex(ctx, body + len, &fin) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTag, body + n) == 1;
  EVP_CIPHER_CTX_free(ctx);
  // GCM adds no padding, so the cipher must be exactly as long as the text.
  return ok && size_t(len + fin) == n;
}

// Reverses Seal. The result is assigned only after the tag has matched, so a wrong key or a
// changed byte leaves *plain untouched.
bool Open(const unsigned char* data, size_t n, const char* key, std::string* plain) {
  // 28 bytes is a sealed empty text; anything shorter would make the body length below wrap
  // around.
  if (n < size_t(kNonce + kTag)) return false;
  const std::string k = Sha256(key, std::strlen(key));
  if (k.size() != 32) return false;
  const size_t bodyLen = n - kNonce - kTag;
  // The extra byte keeps out.data() non-null for an empty body; EVP takes a null output pointer to
  // mean additional authenticated data.
  std::vector<unsigned char> out(bodyLen + 1);
  unsigned char tag[kTag];
  std::memcpy(tag, data + kNonce + bodyLen, kTag);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0, fin = 0;
  // The tag has to be set before the final step, because that step compares it.
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.data()), data) == 1 &&
            EVP_DecryptUpdate(ctx, out.data(), &len, data + kNonce, int(bodyLen)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag) == 1 &&
            EVP_DecryptFinal_ex(ctx, out.data() + len, &fin) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return false;
  plain->assign(reinterpret_cast<const char*>(out.data()), size_t(len + fin));
  return true;
}

CString Base64(const std::vector<unsigned char>& bytes) {
  // Four characters for each group of three bytes begun, plus the zero EVP_EncodeBlock writes: 33
  // bytes give 44 characters in a 45-byte buffer.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int n = EVP_EncodeBlock(out.data(), bytes.data(), int(bytes.size()));
  return CString(reinterpret_cast<const char*>(out.data()), n);
}

bool FromBase64(const char* text, std::vector<unsigned char>* bytes) {
  const size_t n = std::strlen(text);
  if (n == 0 || n % 4) return false;
  // Blanks and line breaks are refused here, and '=' is accepted only in the last two places.
  for (size_t i = 0; i < n; i++) {
    const char c = text[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '/' || (c == '=' && i >= n - 2);
    if (!ok) return false;
  }
  bytes->assign(n / 4 * 3 + 1, 0);
  const int got = EVP_DecodeBlock(bytes->data(), reinterpret_cast<const unsigned char*>(text), int(n));
  if (got < 0) return false;
  // 32 bytes encode to 44 characters with one '='; decoding reports 33, and the trimming brings it
  // back to 32.
  size_t len = size_t(got);
  if (text[n - 1] == '=') len--;  // EVP_DecodeBlock counts the padding as bytes
  if (text[n - 2] == '=') len--;
  bytes->resize(len);
  return true;
}

struct Settings {
  std::mutex lock;
  CString file;  // empty: WebParam.ini beside the program
};
Settings& TheSettings() {
  static Settings s;
  return s;
}

CString ReadSetting(LPCSTR key) {
  CString file;
  {
    // The name is copied under the lock, so the file itself is read without holding it.
    Settings& s = TheSettings();
    std::lock_guard<std::mutex> g(s.lock);
    file = s.file.IsEmpty() ? CString("WebParam.ini") : s.file;
  }
  // A value longer than 255 characters is cut to fit.
  char buf[256] = {0};
  ::GetPrivateProfileStringA("WebParam", key, "", buf, sizeof(buf), file);
  CString value(buf);
  value.Trim();
  // A value of blanks counts as missing: it is logged and returned empty.
  if (value.IsEmpty()) theLog(8).Write("CEncryptEngine - setting %s missing in %s", key, file.GetString());
  return value;
}

}  // namespace

int CEncryptEngine::Init() {
  // GCM comes from the default provider; a build without it cannot run "M1".
  EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
  m_bReady = c != nullptr;
  // The fetched cipher only proves that GCM is available; Seal and Open name theirs through
  // EVP_aes_256_gcm. Freeing null does nothing.
  EVP_CIPHER_free(c);
  return m_bReady ? 0 : -1;
}

// The "M1:" prefix makes a seed differ from HashMessage of the same text. The result is 64
// lowercase hex digits.
int CEncryptEngine::GenSeed(LPCSTR lpszText, CString& strSeed) {
  if (!m_bReady || !lpszText) return -1;
  std::string text = "M1:";
  text += lpszText;
  const std::string md = Sha256(text.data(), text.size());
  if (md.empty()) return -1;
  strSeed = Hex(md);
  return 0;
}

int CEncryptEngine::GenSeed(int nFirst, int nSecond, CString& strSeed) {
  CString text;
  // The dash keeps pairs apart: 1 and 23 give "1-23", 12 and 3 give "12-3".
  text.Format("%d-%d", nFirst, nSecond);
  return GenSeed(text, strSeed);
}

int CEncryptEngine::EncryptMessage(LPCSTR lpszPlain, LPCSTR lpszKey, CString& strCipher) {
  // An empty key is refused, but an empty text is valid and yields 40 base64 characters.
  if (!m_bReady || !lpszPlain || !lpszKey || !*lpszKey) return -1;
  std::vector<unsigned char> bytes;
  if (!Seal(lpszPlain, std::strlen(lpszPlain), lpszKey, &bytes)) return -1;
  strCipher = Base64(bytes);
  return 0;
}

// Returns -1 when the call cannot run and -2 when the input is not valid base64 or does not open
// under this key. strPlain changes only on success.
int CEncryptEngine::DecryptMessage(LPCSTR lpszCipher, LPCSTR lpszKey, CString& strPlain) {
  if (!m_bReady || !lpszCipher || !lpszKey || !*lpszKey) return -1;
  std::vector<unsigned char> bytes;
  if (!FromBase64(lpszCipher, &bytes)) return -2;
  std::string plain;
  if (!Open(bytes.data(), bytes.size(), lpszKey, &plain)) return -2;
  strPlain = CString(plain.data(), int(plain.size()));
  return 0;
}

// On success the caller owns *ppData and must release it with FreeData; on failure neither output
// is written.
int CEncryptEngine::EncryptData(LPCSTR lpszPlain, LPCSTR lpszKey, BYTE** ppData, int* pnLength) {
  if (!m_bReady || !lpszPlain || !lpszKey || !*lpszKey || !ppData || !pnLength) return -1;
  std::vector<unsigned char> bytes;
  if (!Seal(lpszPlain, std::strlen(lpszPlain), lpszKey, &bytes)) return -1;
  BYTE* out = new BYTE[bytes.size()];
  std::memcpy(out, bytes.data(), bytes.size());
  *ppData = out;
  *pnLength = int(bytes.size());
  return 0;
}

int CEncryptEngine::DecryptData(const BYTE* pData, int nLength, LPCSTR lpszKey, CString& strPlain) {
  if (!m_bReady || !pData || nLength < 0 || !lpszKey || !*lpszKey) return -1;
  std::string plain;
  if (!Open(pData, size_t(nLength), lpszKey, &plain)) return -2;
  strPlain = CString(plain.data(), int(plain.size()));
  return 0;
}

void CEncryptEngine::FreeData(BYTE* pData) { delete[] pData; }

int CEncryptEngine::HashMessage(LPCSTR lpszText, CString& strHash) {
  if (!m_bReady || !lpszText) return -1;
  const std::string md = Sha256(lpszText, std::strlen(lpszText));
  if (md.empty()) return -1;
  strHash = Hex(md);
  return 0;
}

CString CEncryptEngine::GetKeySeed() { return ReadSetting("KeySeed"); }
CString CEncryptEngine::GetHashSalt() { return ReadSetting("HashSalt"); }
CString CEncryptEngine::GetWebSetting(LPCSTR lpszKey) { return lpszKey && *lpszKey ? ReadSetting(lpszKey) : CString(); }

void CEncryptEngine::SetSettingsFile(LPCSTR lpszPath) {
  Settings& s = TheSettings();
  std::lock_guard<std::mutex> g(s.lock);
  // Null or an empty path brings back the default file name from the next read on.
  s.file = lpszPath ? lpszPath : "";
}
