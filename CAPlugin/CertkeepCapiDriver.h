#pragma once
// The plug-in's late-bound client of CertkeepATL: each method invokes the
// component's operation by DISPID. A failed call at the dispatch level
// throws the class library's COleException*.
#include <afxdisp.h>

class CCertkeepCapiDriver : public COleDispatchDriver {
 public:
  CCertkeepCapiDriver() = default;
  explicit CCertkeepCapiDriver(IDispatch* pDispatch) : COleDispatchDriver(pDispatch, TRUE) {}

  long GetErrorCode() { return Int(2); }
  CString GetErrorMsg() { return Text(3); }
  CString SignPkcs7(LPCSTR strID, LPCSTR strContent, long dwFlags, long dwKeyUsage);
  CString GetCertSubject() { return Text(81); }
  CString GetCertIssuer() { return Text(82); }
  CString GetCertSerial() { return Text(83); }
  CString GetCertFinger() { return Text(84); }
  CString GetCertNotBefore() { return Text(85); }
  CString GetCertNotAfter() { return Text(86); }

 private:
  long Int(DISPID id);
  CString Text(DISPID id);
};
