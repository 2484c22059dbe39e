#include "HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "Brisel.h"
#include "TsLogs.h"
#include "TsModule.h"

namespace tsw {
namespace {

std::mutex g_trustLock;
std::string g_trustFile;  // empty: the install image's

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The anchors every post verifies against: the system's and the trust file.
// Read once per trust file and shared by the posts' contexts (reading the
// system's bundle took tens of milliseconds, on every post).
std::mutex g_storeLock;
X509_STORE* g_store = nullptr;
std::string g_storeFile;

// The host the chain must name, by subject alternative name only: libcurl's
// own check falls back to the common name when a certificate has no such
// names, and OpenSSL's verification refuses first.
bool NameTheHost(SSL_CTX* ctx, const std::string& host) {
  X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
  std::string bare = host;
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  unsigned char ip[16];
  if (inet_pton(AF_INET, bare.c_str(), ip) == 1 || inet_pton(AF_INET6, bare.c_str(), ip) == 1)
    return X509_VERIFY_PARAM_set1_ip_asc(param, bare.c_str()) == 1;
  return X509_VERIFY_PARAM_set1_host(param, bare.c_str(), bare.size()) == 1;
}

// What a post's TLS context is made for: the host its chain must name and
// the trust file read once for the post (its session share is that file's).
struct PostTls {
  std::string host, trustFile;
};

CURLcode AddTrust(CURL*, void* sslCtx, void* tls) {
  const PostTls& post = *static_cast<const PostTls*>(tls);
  const std::string& file = post.trustFile;
  std::lock_guard<std::mutex> g(g_storeLock);
  if (!g_store || g_storeFile != file) {
    X509_STORE* store = X509_STORE_new();
    if (!store || !X509_STORE_set_default_paths(store)) {
      X509_STORE_free(store);
      return CURLE_SSL_CACERT_BADFILE;
    }
    // A missing file leaves the system's anchors only.
    if (!file.empty()) X509_STORE_load_file(store, file.c_str());
    X509_STORE_free(g_store);  // contexts still holding it keep their reference
    g_store = store;
    g_storeFile = file;
  }
  SSL_CTX* ctx = static_cast<SSL_CTX*>(sslCtx);
  SSL_CTX_set1_cert_store(ctx, g_store);
  if (!NameTheHost(ctx, post.host)) return CURLE_SSL_CONNECT_ERROR;
  return CURLE_OK;
}

// TLS sessions kept between posts, so a post to a server it spoke to lately
// resumes that session instead of a full handshake (the server's signature
// and the chain's verification are most of a post's cost). A session is
// resumed only for the same host and port (libcurl's key) and under the same
// anchors: one share per trust file, so a chain verified under one set is
// never taken as verified under another. Shares live as long as the process
// (a handle may still use the one it was given).
struct SessionShare {
  CURLSH* share = nullptr;
  std::mutex locks[CURL_LOCK_DATA_LAST];
  ~SessionShare() { curl_share_cleanup(share); }
};

void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* self) {
  static_cast<SessionShare*>(self)->locks[data].lock();
}
void UnlockShare(CURL*, curl_lock_data data, void* self) { static_cast<SessionShare*>(self)->locks[data].unlock(); }

std::mutex g_sharesLock;

CURLSH* SessionsFor(const std::string& trustFile) {
  // Made after libcurl's and OpenSSL's start, so gone before their end.
  static std::map<std::string, std::unique_ptr<SessionShare>> shares;
  std::lock_guard<std::mutex> g(g_sharesLock);
  std::unique_ptr<SessionShare>& s = shares[trustFile];
  if (!s) {
    auto made = std::make_unique<SessionShare>();
    made->share = curl_share_init();
    if (!made->share) return nullptr;
    curl_share_setopt(made->share, CURLSHOPT_LOCKFUNC, &LockShare);
    curl_share_setopt(made->share, CURLSHOPT_UNLOCKFUNC, &UnlockShare);
    curl_share_setopt(made->share, CURLSHOPT_USERDATA, made.get());
    curl_share_setopt(made->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    s = std::move(made);
  }
  return s->share;
}

unsigned long TlsError(CURL* c) {
  long verify = 0;
  curl_easy_getinfo(c, CURLINFO_SSL_VERIFYRESULT, &verify);
  switch (verify) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return kInetCertDateInvalid;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return kInetCertCnInvalid;
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED:
      // The chain was good: libcurl's own name check refused the host.
      return kInetCertCnInvalid;
    default:
      return kInetInvalidCa;
  }
}

unsigned long InetError(CURL* c, CURLcode rc) {
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return kInetTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return kInetNameNotResolved;
    case CURLE_COULDNT_CONNECT: return kInetCannotConnect;
    case CURLE_PEER_FAILED_VERIFICATION: return TlsError(c);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED: return kInetSecureChannel;
    default: return kInetConnectionAborted;
  }
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

void CHttpClient::SetTrustFile(const std::string& path) {
  std::lock_guard<std::mutex> g(g_trustLock);
  g_trustFile = path;
}

std::string CHttpClient::TrustFile() {
  std::lock_guard<std::mutex> g(g_trustLock);
  return g_trustFile.empty() ? ModuleFolder() + "/Sim/Certs/web-ca.pem" : g_trustFile;
}

CHttpClient::~CHttpClient() { Close(); }

bool CHttpClient::Open(const std::string& proxy, const std::string& bypass) {
  GlobalInit();
  Close();
  m_proxy = proxy;
  m_bypass = bypass;
  m_received.reserve(2048);
  m_open = true;
  return true;
}

void CHttpClient::Close() {
  m_replyHeaders.clear();
  m_received.clear();
  m_status = 0;
  m_open = false;
}

void CHttpClient::AddHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return;
  for (size_t i = 0; i + 1 < m_requestHeaders.size(); i += 2)
    if (m_requestHeaders[i] == name) {
      m_requestHeaders[i + 1] = value;
      return;
    }
  m_requestHeaders.push_back(name);
  m_requestHeaders.push_back(value);
}

void CHttpClient::RemoveHeader(const std::string& name) {
  for (size_t i = 0; i + 1 < m_requestHeaders.size(); i += 2)
    if (m_requestHeaders[i] == name) {
      m_requestHeaders.erase(m_requestHeaders.begin() + long(i), m_requestHeaders.begin() + long(i) + 2);
      return;
    }
}

bool CHttpClient::Bypassed(const std::string& host) const {
  std::string item;
  std::string list = m_bypass + ";";
  for (char ch : list) {
    if (ch == ';' || ch == ' ' || ch == '\t') {
      if (!item.empty()) {
        if (EqualNoCase(item, "<local>") ? host.find('.') == std::string::npos : EqualNoCase(item, host)) return true;
        // "*.example.com" and ".example.com" name a domain.
        std::string d = item[0] == '*' ? item.substr(1) : item;
        if (d.size() > 1 && d[0] == '.' && host.size() > d.size() &&
            EqualNoCase(host.substr(host.size() - d.size()), d))
          return true;
      }
      item.clear();
    } else {
      item += ch;
    }
  }
  return false;
}

size_t CHttpClient::OnHeader(char* data, size_t size, size_t n, void* self) {
  auto* c = static_cast<CHttpClient*>(self);
  const size_t len = size * n;
  if (c->m_headerBytes == 0) {  // the first reply line: the handshake is done
    curl_tlssessioninfo* tls = nullptr;
    if (curl_easy_getinfo(static_cast<CURL*>(c->m_curl), CURLINFO_TLS_SSL_PTR, &tls) == CURLE_OK && tls &&
        tls->backend == CURLSSLBACKEND_OPENSSL && tls->internals)
      c->m_resumed = SSL_session_reused(static_cast<SSL*>(tls->internals)) == 1;
  }
  c->m_headerBytes += len;
  if (c->m_headerBytes > kMaxReplyHeaders) {
    c->m_headersTooLong = true;
    return 0;  // ends the transfer
  }
  std::string line(data, len);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.compare(0, 5, "HTTP/") == 0) {  // a new reply (after a 100 Continue): its own headers
    c->m_replyHeaders.clear();
    c->m_headerBytes = len;
    return len;
  }
  size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0) {
    size_t v = colon + 1;
    if (v < line.size() && line[v] == ' ') ++v;
    c->m_replyHeaders.push_back(line.substr(0, colon));
    c->m_replyHeaders.push_back(line.substr(v));
  }
  return len;
}

size_t CHttpClient::OnBody(char* data, size_t size, size_t n, void* self) {
  auto* c = static_cast<CHttpClient*>(self);
  long status = 0;
  curl_easy_getinfo(static_cast<CURL*>(c->m_curl), CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return 0;  // a failed status is not read further
  const size_t len = size * n;
  if (len > kMaxReplyBody - c->m_received.size()) {
    c->m_replyTooLarge = true;
    return 0;  // ends the transfer before the bytes are kept
  }
  c->m_received.insert(c->m_received.end(), data, data + len);  // grows geometrically
  return len;
}

int CHttpClient::Post(const std::string& url, const void* body, size_t length, const char* user, const char* password,
                      unsigned timeoutMs) {
  if (!m_open) return 0;
  m_status = 0;
  m_received.clear();
  m_replyHeaders.clear();
  m_headersTooLong = false;
  m_replyTooLarge = false;
  m_headerBytes = 0;
  m_resumed = false;

  CURLU* u = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  const bool cracked = u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                       curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                       curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                       curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
  const std::string sch = cracked ? LowerAscii(scheme) : std::string();
  const std::string hostName = host ? host : "";
  const int portNo = port ? atoi(port) : 0;
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  if (sch != "https") {
    GeneralLog()(kLogFail).Write("CrackUrl not http protocol");
    return 0;
  }

  CURL* c = curl_easy_init();
  if (!c) {
    m_lastError = kInetCannotConnect;
    GeneralLog()(kLogFail).Write("InternetConnect Host=%s Port=%d Error=%d", hostName.c_str(), portNo, int(m_lastError));
    return 0;
  }
  m_curl = c;
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  for (size_t i = 0; i + 1 < m_requestHeaders.size(); i += 2)
    headers = curl_slist_append(headers, (m_requestHeaders[i] + ": " + m_requestHeaders[i + 1]).c_str());
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body ? body : "");
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body ? length : 0));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CHttpClient::OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CHttpClient::OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // No file of libcurl's own: the shared store above holds the anchors.
  curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  const PostTls tls{hostName, TrustFile()};
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &AddTrust);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &tls);
  if (CURLSH* sessions = SessionsFor(tls.trustFile)) curl_easy_setopt(c, CURLOPT_SHARE, sessions);
  // A length said beforehand is refused at once; a body without one where it passes.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxReplyBody));
  // X25519 or P-256 first whatever the system's order: a post is a new
  // connection (a resumed session still agrees a key), and the larger curves
  // cost milliseconds each.
  curl_easy_setopt(c, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384:P-521");
  if (user && *user) curl_easy_setopt(c, CURLOPT_USERNAME, user);
  if (password && *password) curl_easy_setopt(c, CURLOPT_PASSWORD, password);
  if (!m_proxy.empty()) curl_easy_setopt(c, CURLOPT_PROXY, Bypassed(hostName) ? "" : m_proxy.c_str());
  if (timeoutMs) {
    // The whole post, however slowly its bytes come.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
  }

  CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_FILESIZE_EXCEEDED) m_replyTooLarge = true;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 0 && status != 200) {
    m_status = int(status);
    m_replyHeaders.clear();
    m_received.clear();
    GeneralLog()(kLogFail).Write("nHttpStatus != 200, nHttpStatus = %d", m_status);
  } else if (rc != CURLE_OK) {
    m_replyHeaders.clear();
    m_received.clear();
    if (m_headersTooLong) {
      GeneralLog()(kLogFail).Write("HttpQueryInfo Error: code= %d URL=%s", 122, url.c_str());
    } else if (m_replyTooLarge) {
      GeneralLog()(kLogFail).Write("InternetReadFile Error: reply above %u bytes URL=%s", unsigned(kMaxReplyBody),
                                   url.c_str());
    } else {
      m_lastError = InetError(c, rc);
      if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CONNECT_ERROR) {
        long verify = 0;
        curl_easy_getinfo(c, CURLINFO_SSL_VERIFYRESULT, &verify);
        GeneralLog()(kLogFail).Write("TLS refused: curl %d, verify %d", int(rc), int(verify));
      }
      GeneralLog()(kLogFail).Write("HttpSendRequest Error: code= %d URL=%s", int(m_lastError), url.c_str());
    }
  } else {
    m_status = int(status);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  m_curl = nullptr;
  return m_status;
}

std::string CHttpClient::GetReplyHeader(const std::string& name) const {
  for (size_t i = 0; i + 1 < m_replyHeaders.size(); i += 2)
    if (EqualNoCase(m_replyHeaders[i], name)) return m_replyHeaders[i + 1];
  return std::string();
}

bool CHttpClient::IsGzipReply() const { return LowerAscii(GetReplyHeader("Content-Encoding")).find("gzip") != std::string::npos; }

size_t CHttpClient::Gunzip(unsigned char** out) const {
  *out = nullptr;
  int n = 0;
  if (m_received.empty() || !BriselA(int(m_received.size()), m_received.data(), out, &n) || !*out || n <= 0) {
    free(*out);
    *out = nullptr;
    return 0;
  }
  return size_t(n);
}

}  // namespace tsw
