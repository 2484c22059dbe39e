#include "WebLoginQuery.h"

#include <memory>

#include "BrokerHosts.h"
#include "TradeUtil.h"
#include "UrlEncoder.h"

namespace {

CString Encoded(const CString& strText) {
  std::unique_ptr<char[]> p(CUrlEncoder::Encode(strText));
  return p ? CString(p.get()) : CString();
}

}  // namespace

BOOL AppendWebLoginQuery(CString& strUrl, const CString& strUser, CString& strSecond, CString& strToken) {
  CString scheme = strUrl.Left(8);
  scheme.MakeLower();
  BOOL bSigned = scheme == "https://" && IsBrokerUrl(strUrl);
  CString stamp, hash, cipher;
  if (bSigned) bSigned = CTradeUtil::BuildTimedHash(strUser, strSecond, strToken, stamp, hash, cipher);
  WipeSecretText(strToken);
  if (!bSigned) {
    WipeSecretText(strSecond);
    return FALSE;
  }
  CString query;
  query.Format("%ca=%s&b=%s&c=%s&d=%s&e=%s", strUrl.Find('?') >= 0 ? '&' : '?', (LPCSTR)Encoded(strUser),
               (LPCSTR)Encoded(strSecond), (LPCSTR)cipher, (LPCSTR)stamp, (LPCSTR)hash);
  WipeSecretText(strSecond);
  strUrl += query;
  WipeSecretText(query);
  return TRUE;
}
