#pragma once
// One GET of an address, its answer as text. The simulated services' web
// proxy, when one is set, carries the plain http loads as it does a web
// view's. Blocks the caller up to the time-out.
#include <afx.h>

class CURLRespStrUtil {
 public:
  static constexpr long kTimeoutSeconds = 10;
  // TRUE with the answer's body when the host answered 2xx; else FALSE with
  // the error text (the answer stays empty). Only http and https addresses.
  static BOOL GetRespStr(LPCSTR lpszUrl, CString& strResp, CString& strError);
};
