#pragma once
// The trading-service object's HTTP session: posts request items, enciphers
// their bodies ("M1" RC4, "M2" Halvane with the user's key material) with
// the X-Dovek- headers, unpacks gzip replies, deciphers them and turns every
// failure into a client error (8200 and one of the texts 4000-4008).
//
// A reply to an "M2" request must come back in "M2": anything else is a
// decryption failure, so a reply cannot be downgraded to plain. Several
// threads may post at once; the two per-user maps are under their own
// reader/writer locks.
#include <map>
#include <string>
#include <vector>

#include "RequestItem.h"
#include "TsReadWriteLock.h"

namespace tsw {

class CHttpClient;

class ZEVSession {
 public:
  enum Cause { kNone, kNetwork, kStatus, kEncrypt, kCompress, kDecrypt, kOther };

  ZEVSession(int encrypt, int socketEncrypt, const std::string& method);
  ~ZEVSession();
  void SetFirstIds(const std::string& userId, const std::string& accountId);
  int SetProxy(const char* proxy, const char* bypass, const char* text3, const char* text4);
  bool SetLoginInfoText(const char* text);
  bool SetAesSeed(const char* userId, const char* seed);
  bool SetUserCheckKey(const char* userId, const char* checkKey);
  const std::string& Method() const { return m_method; }

  // 1 when the reply came with status 200 and opened; else 0 with a client
  // error on the item (none when the connection could not be opened).
  int Post(CRequestItem& item);
  // The body and headers of a request for the caller's own channel ("M1"
  // and SocketEncrypt); headers get "Accept-Encoding: gzip".
  int PrepareApiRequest(CRequestItem& item, std::vector<std::string>& headers, std::string& body);
  // The caller's reply bytes (item.reply) unpacked and deciphered into item.reply.
  int DecodeApiReply(CRequestItem& item, const std::vector<std::string>& replyHeaders);

  // Sets the item's client error of a cause.
  static void SetClientError(CRequestItem& item, Cause cause, unsigned long detail);

  // Exposed for the tests of the wire forms.
  bool EncryptFormData(std::vector<std::string>& headers, const std::string& params, std::string& body,
                       bool encryptable, bool channel, const std::string& userId, const std::string& account,
                       std::string* methodUsed);
  bool DecryptReply(const std::vector<std::string>& replyHeaders, const std::string& userId, const unsigned char* bytes,
                    size_t length, const std::string& methodSent, std::string& out);

 private:
  bool SendRequest(CHttpClient& client, CRequestItem& item, Cause& cause, unsigned long& detail);
  bool KeyOf(const std::string& userId, unsigned char out[32]);

  std::string m_proxy, m_bypass, m_text3, m_text4;
  std::string m_firstUser, m_firstAccount;
  std::string m_loginInfo;
  int m_gzip = 1;
  int m_encrypt, m_socketEncrypt;
  std::string m_method;
  std::map<std::string, std::vector<unsigned char>> m_keys;
  std::map<std::string, std::string> m_checkKeys;
  CTsReadWriteLock m_keysLock, m_checkLock;
};

// The form text as logged: the values of u4, t1 and ca0-ca5 become "*" and their length.
std::string MaskForLog(const std::string& params);
// Adds or replaces a header pair in a name, value, ... list (names exact).
void SetHeader(std::vector<std::string>& list, const std::string& name, const std::string& value);
// The value of the first pair whose name matches without case; empty when none.
std::string FindHeader(const std::vector<std::string>& list, const std::string& name);

}  // namespace tsw
