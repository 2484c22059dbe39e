/*
 * Fetches a web address with libcurl and returns the body as text, or FALSE with a reason in
 * strError. The call blocks until the transfer ends or times out.
 */
#include "URLRespStrUtil.h"

#include <curl/curl.h>

#include <string>

#include "zdisplay/WebView.h"

namespace {

constexpr size_t kMaxAnswer = 1 << 20;

size_t OnData(char* pData, size_t size, size_t n, void* pContext) {
  auto* answer = static_cast<std::string*>(pContext);
  const size_t bytes = size * n;
  // Returning fewer bytes than were offered makes curl fail, so an answer over 1 MiB is an error
  // and not a shortened text.
  if (answer->size() + bytes > kMaxAnswer) return 0;  // ends the transfer
  answer->append(pData, bytes);
  return bytes;
}

}  // namespace

BOOL CURLRespStrUtil::GetRespStr(LPCSTR lpszUrl, CString& strResp, CString& strError) {
  strResp.Empty();
  strError.Empty();
  const std::string url = lpszUrl ? lpszUrl : "";
  // The comparison is case-sensitive, so the scheme must be in lower case.
  if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0) {
    strError = "not a web address";
    return FALSE;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    strError = "no transfer";
    return FALSE;
  }
  std::string answer;
  char error[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  // HTTP status 400 and above counts as a failed transfer.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  // The simulation's proxy carries plain http only, as for the web views.
  const std::string proxy = zdisplay::GetWebProxy();
  if (!proxy.empty() && url.compare(0, 7, "http://") == 0) curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    // The buffer holds the detailed reason but may stay empty; the general text for the code then
    // stands in.
    strError = error[0] ? error : curl_easy_strerror(code);
    return FALSE;
  }
  // The copy ends at the first zero byte in the answer.
  strResp = answer.c_str();
  return TRUE;
}
