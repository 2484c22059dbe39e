/*
 * Passes the calls to the automation object by number; InvokeHelper converts arguments and results
 * and throws when the dispatch fails.
 */
#include "CertkeepCapiDriver.h"

long CCertkeepCapiDriver::Int(DISPID id) {
  long result = 0;
  InvokeHelper(id, DISPATCH_METHOD, VT_I4, &result, nullptr);
  return result;
}

CString CCertkeepCapiDriver::Text(DISPID id) {
  CString result;
  InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &result, nullptr);
  return result;
}

CString CCertkeepCapiDriver::SignPkcs7(LPCSTR strID, LPCSTR strContent, long dwFlags, long dwKeyUsage) {
  // One entry per argument below, in the same order.
  static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_I4 VTS_I4;
  CString result;
  InvokeHelper(71, DISPATCH_METHOD, VT_BSTR, &result, params, strID, strContent, dwFlags, dwKeyUsage);
  return result;
}
