#pragma once
// The trading encryption engine: "M2" request bodies, header values and
// replies of the broker's web service, and each user's key material.
//
// Cipher: AES-256-GCM. Every Encrypt draws a fresh 12-byte nonce; the
// initialisation vector the callers pass (16 zero bytes) is checked for its
// length only and never used as a nonce. A cipher text is
//   nonce (12) | encrypted bytes | tag (16)
// and its text form is Base64 (no line breaks). Key material is 32 bytes,
// HKDF-SHA-256 of the session seed.
//
// Texts are the standard library's narrow strings (CP950 bytes pass as they
// are). Every operation answers non-zero on success and 0 on failure, with
// its out values emptied. Thread-safe: the engine has no state.
#include <string>
#include <vector>

class IHalvaneEngine {
 public:
  // mode 0 only; key of 32 bytes, vector of 16. out: the cipher text's text form.
  virtual int Encrypt(int mode, const std::string& text, const unsigned char* key, int keyLength,
                      const unsigned char* iv, int ivLength, std::string& out) = 0;
  // The inverse; 0 for a text that is not the engine's or was changed.
  virtual int Decrypt(int mode, const std::string& text, const unsigned char* key, int keyLength,
                      const unsigned char* iv, int ivLength, std::string& out) = 0;
  // Bytes -> text form (a header value).
  virtual int BytesToText(const unsigned char* bytes, int length, std::string& out) = 0;
  // seed -> *length (32 on entry) bytes of key material.
  virtual int DeriveKey(const char* seed, unsigned char* out, int* length) = 0;
  // A reply's bytes -> the text Decrypt takes.
  virtual int ReplyToText(const unsigned char* bytes, int length, std::string& out) = 0;
  // Text form -> bytes.
  virtual int TextToList(const std::string& text, std::vector<unsigned char>& out) = 0;
  // A byte list -> a new buffer (malloc'd; the caller frees it with free).
  virtual int ListToBytes(const std::vector<unsigned char>& list, unsigned char** out, int* length) = 0;

 protected:
  ~IHalvaneEngine() = default;
};

namespace halvane {
constexpr int kKeyBytes = 32;
constexpr int kVectorBytes = 16;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// The process's engine (the same object GetTradeEncAes hands out).
IHalvaneEngine& Engine();
// The cipher text of Encrypt as bytes (nonce, encrypted bytes, tag), for a
// caller that sends bytes (the service's "M2" replies) without the text
// form's round trip; key of 32 bytes. false (out empty) on failure.
bool Seal(const std::string& text, const unsigned char* key, std::vector<unsigned char>& out);
// Base64 without line breaks; decoding is strict (the alphabet, whole groups
// of four, padding only at the end).
std::string ToBase64(const unsigned char* bytes, size_t length);
bool FromBase64(const std::string& text, std::vector<unsigned char>& out);
}  // namespace halvane

extern "C" IHalvaneEngine* GetTradeEncAes();
