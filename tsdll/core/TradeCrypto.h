#pragma once
// The trading client's cryptography. "M1": RC4 with the 40-bit key of a
// password (5 bytes of its MD5, then 11 zero bytes, as the web service
// derives it), the 16-character key passwords and the key table of the shared
// secrets. "M2": the Halvane engine with 32 bytes of a user's key material.
// Also the SHA-1 check value and the encrypted URL parameter of requests.
//
// The provider is OpenSSL with RC4 from its legacy provider, loaded into a
// library context of tsWend's own. CryptoAPI-style answers: 0 success,
// negative for a missing provider or bad arguments. No key, password or key
// material is ever logged.
#include <string>

namespace tsw {

constexpr int kCryptoNoProvider = -1;
constexpr int kCryptoBadArgument = -2;
constexpr int kCryptoFailed = -3;
constexpr int kCryptoNoEngine = -4;

class CTradeCrypto {
 public:
  CTradeCrypto() = default;
  ~CTradeCrypto();
  CTradeCrypto(const CTradeCrypto&) = delete;
  CTradeCrypto& operator=(const CTradeCrypto&) = delete;

  // Once per process; 0 when OpenSSL and its RC4 are ready.
  static int AcquireProvider();
  static bool HasProvider();

  // RC4 over text and its terminating zero: bytes one longer than text.
  static int EncryptWithPassword(const std::string& password, const std::string& text, std::string& bytes);
  // The text ends at the first zero byte.
  static int DecryptWithPassword(const std::string& password, const std::string& bytes, std::string& text);
  static int EncryptToBase64(const std::string& password, const std::string& text, std::string& out);
  static int DecryptFromBase64(const std::string& password, const std::string& base64, std::string& text);
  static int Sha1Base64(const std::string& text, std::string& out);
  // 16 characters from the middle of twice-reversed RC4-Base64 of text.
  static int DeriveKeyPassword(const std::string& text, std::string& out);
  // "%08d-%d-<key table line N mod 32>" derived; fails without the secrets.
  static int BuildM1KeyPassword(int date, int count, std::string& out);
  // D (yyyymmdd) and N (minute + second) of the server clock now.
  static void M1KeyReference(int& date, int& count);

  // Engine side, with the key material copied in by SetKey.
  int SetKey(const unsigned char* material);
  int EncryptBody(const std::string& text, std::string& bytes);
  int EncryptText(const std::string& text, std::string& out);
  int DecryptText(const unsigned char* bytes, size_t length, std::string& text);

 private:
  unsigned char m_key[32] = {};
  unsigned char m_iv[16] = {};
};

// The 16-character t1 check value of a text and the time stamp (the plain
// concatenation when no digest can be made).
std::string MakeCheckValue(const std::string& first, const std::string& second);
// "t0=<stamp>&t1=<encoded check value>".
std::string BuildTimeCheck(const std::string& text);
// A URL parameter enciphered with DeriveKeyPassword(keyText + key seed); empty
// without a session or the secrets.
std::string EncryptUrlParam(const std::string& data, const std::string& keyText, bool haveSession);

}  // namespace tsw
