#pragma once
// The broker web service's "M1" encryption, time check and URL-parameter
// encryption, as the trading client builds them: RC4 with the 40-bit key of
// a password (MD5 of the password, 5 bytes, then 11 zero bytes), the
// 16-character key passwords derived from a text, and the form encoding.
// Tests use the same functions as the client side.
#include <map>
#include <string>

namespace halvane {
struct TradeSecrets;
}

namespace simweb {

std::string Base64(const std::string& bytes);
bool FromBase64(const std::string& text, std::string& bytes);

// RC4 over the text and its terminating zero (one byte longer than text);
// empty on failure (an empty password).
std::string EncryptWithPassword(const std::string& password, const std::string& text);
// The text ends at the first zero byte. false on failure.
bool DecryptWithPassword(const std::string& password, const std::string& bytes, std::string& text);
std::string EncryptToBase64(const std::string& password, const std::string& text);
bool DecryptFromBase64(const std::string& password, const std::string& base64, std::string& text);

// Twice RC4-to-Base64 and reversed; 16 characters from the middle.
std::string DeriveKeyPassword(const std::string& text);
// The "M1" key password of a server date (yyyymmdd) and count (minute + second).
std::string M1KeyPassword(const halvane::TradeSecrets& secrets, int date, int count);
// t1: the first 16 characters of Base64 SHA-1 of text, t0 and the check text.
std::string CheckValue(const halvane::TradeSecrets& secrets, const std::string& text, const std::string& t0);
// u4's key: DeriveKeyPassword of the key text followed by the key seed.
std::string UrlParamKey(const halvane::TradeSecrets& secrets, const std::string& keyText);

// A-Z a-z 0-9 kept, blank "+", every other byte "%XX".
std::string UrlEncode(const std::string& bytes);
bool UrlDecode(const std::string& text, std::string& bytes);
// name=value pairs joined by "&"; false for a malformed pair or a name given twice.
bool ParseForm(const std::string& body, std::map<std::string, std::string>& out);

// Compares without leaking where two secrets differ.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace simweb
