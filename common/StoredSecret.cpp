/*
 * Seals a string with AES-256-GCM under a key file in the user's configuration folder and writes
 * it as a marker followed by the base64 of nonce, ciphertext and tag. Opening reverses this and
 * hands out text only when the tag matches. Both directions get the key from TheKey, which makes
 * the file on first use and otherwise reads it. Strings without the marker go to
 * DecodeStoredString instead.
 */
#include "StoredSecret.h"

#include <errno.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "StringUtil.h"
#include "ZephLog.h"
#include "zwin/Folders.h"

namespace {

const char kMarker[] = "~1~";
// AES-256 needs a 32-byte key, and 12 bytes is OpenSSL's default nonce length for GCM. The code
// never sets that length on the context, so kNonce cannot change alone.
const size_t kKey = 32, kNonce = 12, kTag = 16;
// Authenticated but not stored: both directions must pass the same bytes, and changing them makes
// strings sealed earlier fail to open.
const char kAad[] = "zeph-stored-string";

CZephLog theLog;

bool ReadKey(const std::string& path, unsigned char* key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  // The tests use the open descriptor, so they describe the very file that is read, even if the
  // path is replaced meanwhile.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !zwin::PrivacyFault(st) &&
            st.st_size == off_t(kKey) && ::read(fd, key, kKey) == ssize_t(kKey);
  ::close(fd);
  if (!ok) theLog(8).Write("StoredSecret - key file %s refused (owner, mode or size)", path.c_str());
  return ok;
}

// Made once: a new key goes to a private temporary file linked into place, so
// two processes starting together end up with the same key.
bool TheKey(unsigned char* key) {
  static std::mutex lock;
  std::lock_guard<std::mutex> g(lock);
  const std::string folder = zwin::UserConfigDir() + "/keys";
  const std::string path = folder + "/stored.key";
  // An existing file that ReadKey refuses is not replaced, since a new key could not open what the
  // old one sealed.
  if (::access(path.c_str(), F_OK) == 0) return ReadKey(path, key);
  if (!zwin::MakeDirs(folder, 0700) || ::chmod(folder.c_str(), 0700) != 0) {
    theLog(8).Write("StoredSecret - key folder %s cannot be made", folder.c_str());
    return false;
  }
  unsigned char fresh[kKey];
  if (RAND_bytes(fresh, int(kKey)) != 1) return false;
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return false;
  const bool written = ::write(fd, fresh, kKey) == ssize_t(kKey) && ::fsync(fd) == 0;
  ::close(fd);
  // link does not overwrite, so EEXIST means another process came first. ReadKey below then takes
  // that process's key, and fresh is dropped.
  const bool linked = written && (::link(tmp.c_str(), path.c_str()) == 0 || errno == EEXIST);
  ::unlink(tmp.c_str());
  OPENSSL_cleanse(fresh, sizeof(fresh));
  if (!linked) {
    theLog(8).Write("StoredSecret - key file %s cannot be written", path.c_str());
    return false;
  }
  return ReadKey(path, key);
}

}  // namespace

BOOL IsProtectedStoredString(LPCSTR lpszStored) {
  return lpszStored && std::strncmp(lpszStored, kMarker, sizeof(kMarker) - 1) == 0;
}

BOOL ProtectStoredString(LPCSTR lpszText, CString& strStored) {
  if (!lpszText) return FALSE;
  unsigned char key[kKey];
  if (!TheKey(key)) return FALSE;
  const size_t n = std::strlen(lpszText);
  std::vector<unsigned char> sealed(kNonce + n + kTag);
  bool ok = RAND_bytes(sealed.data(), int(kNonce)) == 1;
  EVP_CIPHER_CTX* ctx = ok ? EVP_CIPHER_CTX_new() : nullptr;
  int len = 0, fin = 0;
  ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, sealed.data()) == 1 &&
       EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kAad), int(sizeof(kAad) - 1)) ==
           1 &&
       EVP_EncryptUpdate(ctx, sealed.data() + kNonce, &len, reinterpret_cast<const unsigned char*>(lpszText),
                         int(n)) == 1 &&
       EVP_EncryptFinal_ex(ctx, sealed.data() + kNonce + len, &fin) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(kTag), sealed.data() + kNonce + n) == 1;
  EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key, sizeof(key));
  if (!ok) return FALSE;
  // Five characters of text seal to 12 + 5 + 16 = 33 bytes, or 44 in base64; the extra byte takes
  // the null EVP_EncodeBlock appends.
  std::vector<unsigned char> text(4 * ((sealed.size() + 2) / 3) + 1);
  const int m = EVP_EncodeBlock(text.data(), sealed.data(), int(sealed.size()));
  strStored = kMarker;
  strStored += CString(reinterpret_cast<const char*>(text.data()), m);
  return TRUE;
}

BOOL UnprotectStoredString(LPCSTR lpszStored, CString& strText) {
  if (!lpszStored) return FALSE;
  if (!IsProtectedStoredString(lpszStored)) {
    strText = DecodeStoredString(lpszStored);
    return TRUE;
  }
  const char* b64 = lpszStored + sizeof(kMarker) - 1;
  const size_t m = std::strlen(b64);
  if (m == 0 || m % 4) return FALSE;
  std::vector<unsigned char> sealed(m / 4 * 3);
  int got = EVP_DecodeBlock(sealed.data(), reinterpret_cast<const unsigned char*>(b64), int(m));
  if (got < 0) return FALSE;
  // Four characters of text seal to 32 bytes and encode with one '='. The decoder reports 33, this
  // makes it 32, and n comes out as 4.
  if (b64[m - 1] == '=') got--;  // the padding counts as bytes in EVP_DecodeBlock
  if (b64[m - 2] == '=') got--;
  if (size_t(got) < kNonce + kTag) return FALSE;
  const size_t n = size_t(got) - kNonce - kTag;
  unsigned char key[kKey];
  if (!TheKey(key)) return FALSE;
  std::vector<unsigned char> plain(n + 1);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0, fin = 0;
  // DecryptUpdate yields text before the tag is checked; DecryptFinal makes that check, so strText
  // stays untouched until it succeeds.
  bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, sealed.data()) == 1 &&
            EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kAad),
                              int(sizeof(kAad) - 1)) == 1 &&
            EVP_DecryptUpdate(ctx, plain.data(), &len, sealed.data() + kNonce, int(n)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, int(kTag), sealed.data() + kNonce + n) == 1 &&
            EVP_DecryptFinal_ex(ctx, plain.data() + len, &fin) == 1;
  EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key, sizeof(key));
  if (!ok) return FALSE;
  strText = CString(reinterpret_cast<const char*>(plain.data()), int(n));
  OPENSSL_cleanse(plain.data(), plain.size());
  return TRUE;
}
