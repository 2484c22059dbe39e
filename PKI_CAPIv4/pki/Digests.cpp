/*
 * Computes digests and DES or triple DES through OpenSSL, and supplies random bytes and DES key
 * parity. Each digest or cipher object is itself the buffer that receives its result, so a new
 * call replaces the previous one. The four digests share one helper; both cipher directions share
 * Run, which works on whole blocks and leaves padding to its callers. A key must be set before the
 * cipher is used.
 */
#include "pki/Digests.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "pki/CertStore.h"

namespace certkeep {

namespace {

// A length of zero or less gives the digest of no input, not a failure. If OpenSSL fails, the
// buffer is freed so that no earlier digest can be taken for the new one.
bool DigestInto(CByteBuffer& out, const EVP_MD* md, const void* bytes, int n) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(n > 0 ? bytes : "", size_t(n > 0 ? n : 0), digest, &len, md, nullptr) != 1) {
    out.Free();
    return false;
  }
  return out.Allocate(int(len)) && (std::memcpy(out.Data(), digest, len), true);
}

}  // namespace

bool CMd5Digest::Compute(const void* bytes, int n) { return DigestInto(*this, EVP_md5(), bytes, n); }
bool CSha1Digest::Compute(const void* bytes, int n) { return DigestInto(*this, EVP_sha1(), bytes, n); }
bool CSha256Digest::Compute(const void* bytes, int n) { return DigestInto(*this, EVP_sha256(), bytes, n); }
bool CSha512Digest::Compute(const void* bytes, int n) { return DigestInto(*this, EVP_sha512(), bytes, n); }

// The old key goes first, so a null or empty key leaves none and later calls fail in Run.
void CDesCipher::SetKey(const void* bytes, int n) {
  m_key.Free();
  if (bytes && n > 0) m_key = CByteBuffer(bytes, n);
}

void CDesCipher::SetIv(const unsigned char iv[8]) { std::memcpy(m_iv, iv, 8); }

// The length n must be a multiple of 8, because OpenSSL's padding is switched off and a partial
// block would fail at the final step. On failure out is left empty.
bool CDesCipher::Run(bool encrypt, const unsigned char* in, int n, std::string& out) {
  const int need = m_alg == CALG_3DES ? 24 : m_alg == CALG_3DES_112 ? 16 : 8;
  // A longer key is accepted and only its first 24, 16 or 8 bytes are used.
  if (m_key.Length() < need) return false;
  unsigned char key[24];
  const unsigned char* k = m_key.Data();
  std::memcpy(key, k, 8);                                   // K1
  std::memcpy(key + 8, need >= 16 ? k + 8 : k, 8);          // K2
  std::memcpy(key + 16, need == 24 ? k + 16 : k, 8);        // K3 (K1 for two keys and for DES)
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  out.assign(size_t(n) + 8, '\0');
  int a = 0, b = 0;
  const bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_des_ede3_cbc(), nullptr, key, m_iv, encrypt ? 1 : 0) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                  EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &a, in, n) == 1 &&
                  EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + a, &b) == 1;
  EVP_CIPHER_CTX_free(ctx);
  Wipe(key, sizeof key);
  out.resize(ok ? size_t(a + b) : 0);
  return ok;
}

bool CDesCipher::Encrypt(const void* bytes, int n) {
  Free();
  if (!bytes || n <= 0) return false;
  // Padding is added even to whole blocks, so it can always be removed: 5 bytes get three bytes of
  // 03, 8 bytes get eight of 08.
  const int pad = 8 - n % 8;
  std::string padded(static_cast<const char*>(bytes), size_t(n));
  padded.append(size_t(pad), char(pad));
  std::string out;
  const bool ok = Run(true, reinterpret_cast<const unsigned char*>(padded.data()), int(padded.size()), out) &&
                  Append(out.data(), int(out.size()));
  Wipe(padded.data(), padded.size());
  return ok;
}

bool CDesCipher::Decrypt(const void* bytes, int n) {
  Free();
  if (!bytes || n <= 0) return false;
  // A last piece shorter than a block is zero-filled to one.
  std::string in(static_cast<const char*>(bytes), size_t(n));
  if (in.size() % 8) in.append(8 - in.size() % 8, '\0');
  std::string out;
  if (!Run(false, reinterpret_cast<const unsigned char*>(in.data()), int(in.size()), out)) return false;
  // At least one block was decrypted, so back() is valid. With 16 bytes out, a last byte of 3
  // keeps 13, while 0 or 9 keeps all 16.
  const unsigned p = static_cast<unsigned char>(out.back());
  size_t keep = out.size();
  if (p >= 1 && p <= 8) keep -= p;
  // A block of nothing but padding leaves the buffer empty and still counts as success.
  const bool ok = keep == 0 || Append(out.data(), int(keep));
  Wipe(out.data(), out.size());
  return ok;
}

bool FillRandomBytes(int n, unsigned char* pBuffer) {
  if (n < 1 || !pBuffer) return false;
  // The system's source, not a generator seeded with the clock: key bytes must not be guessed.
  for (int got = 0; got < n;) {
    // The call may deliver fewer bytes than asked or be interrupted by a signal, so it repeats
    // until the buffer is full.
    const ssize_t r = getrandom(pBuffer + got, size_t(n - got), 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += int(r);
  }
  return true;
}

int SetDesKeyParity(unsigned char* pBytes, int n) {
  for (int i = 0; pBytes && i < n; i++) {
    // 0x13 has upper bits 0x12, an even count of two, so the low bit is set and it stays 0x13;
    // 0x11 has one upper bit and becomes 0x10.
    const unsigned char high = pBytes[i] & 0xFE;
    pBytes[i] = static_cast<unsigned char>(high | (__builtin_popcount(high) % 2 == 0 ? 1 : 0));
  }
  return n;
}

}  // namespace certkeep
