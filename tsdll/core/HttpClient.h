#pragma once
// One HTTP POST and its reply (status, headers, body), on libcurl: one easy
// handle per post, no connection reuse (a TLS session is resumed, for the
// same host and port under the same trust file), no cookie engine, redirects not
// followed (a 3xx is a status like any other), no decoding by libcurl (the
// session asks for gzip and unpacks it).
//
// Trading servers are spoken to over https only (an http:// address is
// refused like any other scheme). The chain and the host name are always
// verified against the system's anchors plus the install image's trust file,
// the name by the certificate's subject alternative names alone (a common
// name is never taken for the address); nothing turns that off. Failures keep WinInet's error numbers so the client texts
// read as they always have: 12002 time-out, 12007 name, 12029 connect, 12030
// cut, 12037 certificate expired, 12038 wrong host, 12045 unknown authority,
// 12157 other TLS failure.
#include <cstddef>
#include <string>
#include <vector>

namespace tsw {

constexpr unsigned long kInetTimeout = 12002;
constexpr unsigned long kInetNameNotResolved = 12007;
constexpr unsigned long kInetCannotConnect = 12029;
constexpr unsigned long kInetConnectionAborted = 12030;
constexpr unsigned long kInetCertDateInvalid = 12037;
constexpr unsigned long kInetCertCnInvalid = 12038;
constexpr unsigned long kInetInvalidCa = 12045;
constexpr unsigned long kInetSecureChannel = 12157;
// Reply header blocks above this fail the post as an undefined failure.
constexpr size_t kMaxReplyHeaders = 64 * 1024;
// Reply bodies above this (what a packed one may unpack to) end the post while
// it is received, as an undefined failure.
constexpr size_t kMaxReplyBody = 256u * 1024 * 1024;

class CHttpClient {
 public:
  CHttpClient() = default;
  ~CHttpClient();
  CHttpClient(const CHttpClient&) = delete;
  CHttpClient& operator=(const CHttpClient&) = delete;

  // A non-empty proxy is used, with the bypass list (";" or blanks, "<local>"
  // for names without a dot); else the environment's settings.
  bool Open(const std::string& proxy, const std::string& bypass);
  void Close();
  // An existing name (exact) gets the new value in its place; an empty name is ignored.
  void AddHeader(const std::string& name, const std::string& value);
  void RemoveHeader(const std::string& name);
  void ClearHeaders() { m_requestHeaders.clear(); }

  // The HTTP status, or 0 when none was read. A status other than 200 leaves
  // no reply headers and no body. timeoutMs bounds the whole post, from
  // connecting to the reply's last byte; 0 leaves libcurl's time-outs.
  int Post(const std::string& url, const void* body, size_t length, const char* user, const char* password,
           unsigned timeoutMs);

  int GetStatus() const { return m_status; }
  size_t GetReceivedLength() const { return m_received.size(); }
  const unsigned char* GetReceived() const { return m_received.data(); }
  unsigned long GetLastErrorCode() const { return m_lastError; }
  // The reply's header block passed kMaxReplyHeaders (the post then answers 0).
  bool HeadersTooLong() const { return m_headersTooLong; }
  // The reply's body passed kMaxReplyBody (the post then answers 0).
  bool ReplyTooLarge() const { return m_replyTooLarge; }
  // The last post's TLS connection resumed an earlier session.
  bool SessionResumed() const { return m_resumed; }
  const std::vector<std::string>& RequestHeaders() const { return m_requestHeaders; }
  const std::vector<std::string>& ReplyHeaders() const { return m_replyHeaders; }
  // The first reply header of that name, without regard to case.
  std::string GetReplyHeader(const std::string& name) const;
  bool IsGzipReply() const;
  // Unpacked bytes (malloc'd, the caller frees them) and their length; 0 on failure.
  size_t Gunzip(unsigned char** out) const;

  // The trust file added to the system's anchors (the install image's web CA
  // by default; tests give their own).
  static void SetTrustFile(const std::string& path);
  static std::string TrustFile();

 private:
  static size_t OnHeader(char* data, size_t size, size_t n, void* self);
  static size_t OnBody(char* data, size_t size, size_t n, void* self);
  bool Bypassed(const std::string& host) const;

  bool m_open = false;
  std::string m_proxy, m_bypass;
  std::vector<unsigned char> m_received;
  int m_status = 0;
  unsigned long m_lastError = 0;
  bool m_headersTooLong = false;
  bool m_replyTooLarge = false;
  bool m_resumed = false;
  size_t m_headerBytes = 0;
  void* m_curl = nullptr;  // the easy handle of the post under way
  std::vector<std::string> m_replyHeaders;    // name, value, ...
  std::vector<std::string> m_requestHeaders;  // name, value, ...
};

// Lower-case ASCII copy.
std::string LowerAscii(std::string s);

}  // namespace tsw
