#pragma once
// Digests and DES, each leaving its result in its buffer. They compute
// through OpenSSL; single DES is triple DES with one key three times (the
// same cipher), so no legacy provider is needed.
#include <wincrypt.h>

#include "pki/ByteBuffer.h"

namespace certkeep {

class CMd5Digest : public CByteBuffer {
 public:
  bool Compute(const void* bytes, int n);
};
class CSha1Digest : public CByteBuffer {
 public:
  bool Compute(const void* bytes, int n);
};
class CSha256Digest : public CByteBuffer {
 public:
  bool Compute(const void* bytes, int n);
};
class CSha512Digest : public CByteBuffer {
 public:
  bool Compute(const void* bytes, int n);
};

#define CALG_DES 0x00006601
#define CALG_3DES 0x00006603
#define CALG_3DES_112 0x00006609

// DES and triple DES in CBC with PKCS#5 padding; each call starts from the IV.
class CDesCipher : public CByteBuffer {
 public:
  void SetAlgorithm(ALG_ID alg) { m_alg = (alg == CALG_3DES || alg == CALG_3DES_112) ? alg : CALG_DES; }
  void SetKey(const void* bytes, int n);
  void SetIv(const unsigned char iv[8]);
  void SetMode(int) {}
  bool Encrypt(const void* bytes, int n);
  // Only the last plain byte is read as padding: 1 to 7 drop that many
  // bytes, 8 the block, any other value keeps the block whole.
  bool Decrypt(const void* bytes, int n);

 private:
  bool Run(bool encrypt, const unsigned char* in, int n, std::string& out);
  ALG_ID m_alg = CALG_DES;
  CByteBuffer m_key;
  unsigned char m_iv[8] = {};
};

// Random bytes from the system's source; false for a length below 1 or no buffer.
bool FillRandomBytes(int n, unsigned char* pBuffer);
// Gives each byte odd parity in its lowest bit (the upper seven bits stay); the length.
int SetDesKeyParity(unsigned char* pBytes, int n);

}  // namespace certkeep
