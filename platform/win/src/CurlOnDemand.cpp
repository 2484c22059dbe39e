// libcurl opened at its first call, not with the program: a start that sends
// no request does not load it and the two dozen libraries it brings (TLS,
// Kerberos, LDAP, SSH, IDN), nor run their set-up. The program exports these
// names, so the libraries it loads (tsWend) reach libcurl through them too.
// Without libcurl every call fails as libcurl's own calls fail.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "zwin/OnDemandLibrary.h"

namespace {

#define ZEPH_CURL_FUNCTIONS(X)                                                                                    \
  X(curl_global_init) X(curl_global_cleanup) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_reset)            \
  X(curl_easy_perform) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_slist_append)       \
  X(curl_slist_free_all) X(curl_free) X(curl_share_init) X(curl_share_setopt) X(curl_share_cleanup) X(curl_url) \
  X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)

ZEPH_ONDEMAND_TABLE(CurlApi, Curl, "libcurl.so.4", ZEPH_CURL_FUNCTIONS)

// One argument after the option, read as the option's range says it was passed.
template <typename Fn, typename Handle, typename Option>
auto CallWithOption(Fn fn, Handle h, Option option, va_list ap) {
  const long kind = static_cast<long>(option);
  if (kind < CURLOPTTYPE_OBJECTPOINT) return fn(h, option, va_arg(ap, long));
  if (kind >= CURLOPTTYPE_OFF_T && kind < CURLOPTTYPE_BLOB) return fn(h, option, va_arg(ap, curl_off_t));
  return fn(h, option, va_arg(ap, void*));
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const CurlApi* c = Curl();
  return c ? c->curl_global_init(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup(void) {
  if (const CurlApi* c = Curl()) c->curl_global_cleanup();
}

CURL* curl_easy_init(void) {
  const CurlApi* c = Curl();
  return c ? c->curl_easy_init() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
  if (const CurlApi* c = Curl()) c->curl_easy_cleanup(curl);
}

void curl_easy_reset(CURL* curl) {
  if (const CurlApi* c = Curl()) c->curl_easy_reset(curl);
}

CURLcode curl_easy_perform(CURL* curl) {
  const CurlApi* c = Curl();
  return c ? c->curl_easy_perform(curl) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  const CurlApi* c = Curl();
  if (!c) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, option);
  const CURLcode rc = CallWithOption(c->curl_easy_setopt, curl, option, ap);
  va_end(ap);
  return rc;
}

// Every information item is answered through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  const CurlApi* c = Curl();
  if (!c) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, info);
  void* out = va_arg(ap, void*);
  va_end(ap);
  return c->curl_easy_getinfo(curl, info, out);
}

const char* curl_easy_strerror(CURLcode code) {
  const CurlApi* c = Curl();
  return c ? c->curl_easy_strerror(code) : "libcurl cannot be loaded";
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text) {
  const CurlApi* c = Curl();
  return c ? c->curl_slist_append(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list) {
  if (const CurlApi* c = Curl()) c->curl_slist_free_all(list);
}

void curl_free(void* p) {
  if (const CurlApi* c = Curl()) c->curl_free(p);
}

CURLSH* curl_share_init(void) {
  const CurlApi* c = Curl();
  return c ? c->curl_share_init() : nullptr;
}

CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
  const CurlApi* c = Curl();
  if (!c) return CURLSHE_NOT_BUILT_IN;
  va_list ap;
  va_start(ap, option);
  // The share's options take an int (what to share, as libcurl reads it) or a
  // pointer (lock calls, their data).
  const CURLSHcode rc = option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE
                            ? c->curl_share_setopt(share, option, va_arg(ap, int))
                            : c->curl_share_setopt(share, option, va_arg(ap, void*));
  va_end(ap);
  return rc;
}

CURLSHcode curl_share_cleanup(CURLSH* share) {
  const CurlApi* c = Curl();
  return c ? c->curl_share_cleanup(share) : CURLSHE_NOT_BUILT_IN;
}

CURLU* curl_url(void) {
  const CurlApi* c = Curl();
  return c ? c->curl_url() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
  if (const CurlApi* c = Curl()) c->curl_url_cleanup(url);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** out, unsigned int flags) {
  const CurlApi* c = Curl();
  return c ? c->curl_url_get(url, part, out, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
  const CurlApi* c = Curl();
  return c ? c->curl_url_set(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

}  // extern "C"
