#pragma once
// CertkeepATL: the in-process COM server of the certificate and signing
// component. One class, CertkeepCapi, with the dual interface ICertkeepCapi:
// callers reach it late-bound by DISPID (no type-library format exists
// here: the component's own table answers GetIDsOfNames and Invoke) or
// early-bound through the interface's slots below.
#include <oaidl.h>
#include <objbase.h>

// {3D782763-B688-4F91-9E1E-7F7D04000103}
inline constexpr CLSID CLSID_CertkeepCapi = {0x3D782763, 0xB688, 0x4F91, {0x9E, 0x1E, 0x7F, 0x7D, 0x04, 0x00, 0x01, 0x03}};
// {9F954211-498C-4019-AF95-0ACA04000103}
inline constexpr IID IID_ICertkeepCapi = {0x9F954211, 0x498C, 0x4019, {0xAF, 0x95, 0x0A, 0xCA, 0x04, 0x00, 0x01, 0x03}};
// {0903BC90-15D5-4396-BDC8-641104000103}
inline constexpr GUID LIBID_CERTKEEPATLLib = {0x0903BC90, 0x15D5, 0x4396, {0xBD, 0xC8, 0x64, 0x11, 0x04, 0x00, 0x01, 0x03}};

// The dual interface as early-bound clients call it: IDispatch's slots, the
// methods in DISPID order, then the two mobile exports, which carry no DISPID
// (IDispatch does not reach them). Every method answers S_OK; the outcome is
// in Ret and the error methods.
struct ICertkeepCapi : public IDispatch {
  STDMETHOD(GetVersion)(BSTR* Ret) = 0;
  STDMETHOD(GetErrorCode)(long* Ret) = 0;
  STDMETHOD(GetErrorMsg)(BSTR* Ret) = 0;
  STDMETHOD(GetCapiErrorCode)(long* Ret) = 0;
  STDMETHOD(GetCapiErrorMsg)(BSTR* Ret) = 0;
  STDMETHOD(GetMacAddress)(BSTR* Ret) = 0;
  STDMETHOD(PresetPasswdLengthRange)(long min, long max, long* Ret) = 0;
  STDMETHOD(GetDefaultCertPath)(BSTR* Ret) = 0;
  STDMETHOD(GetWindowsSystemName)(BSTR* Ret) = 0;
  STDMETHOD(RegReadHKCU)(BSTR strName, BSTR* Ret) = 0;
  STDMETHOD(RegWriteHKCUInt)(BSTR strName, long dw, long* Ret) = 0;
  STDMETHOD(RegWriteHKCUStr)(BSTR strName, BSTR str, long* Ret) = 0;
  STDMETHOD(SelectLocalFolder)(BSTR initPath, BSTR title, BSTR* Ret) = 0;
  STDMETHOD(CopyLocalFile)(BSTR srcPath, BSTR srcFile, BSTR tarPath, BSTR tarFile, long* Ret) = 0;
  STDMETHOD(EnumProviders)(long dwIndex, long dwFlags, BSTR* Ret) = 0;
  STDMETHOD(SetKeyBits)(long rsaKeyBits, long* Ret) = 0;
  STDMETHOD(SetProviderName)(BSTR strProviderName, long* Ret) = 0;
  STDMETHOD(SetProviderType)(long dwProviderType, long* Ret) = 0;
  STDMETHOD(SetKeySpec)(long dwKeySpec, long* Ret) = 0;
  STDMETHOD(SetGenKeyFlags)(long dwGenKeyFlags, long* Ret) = 0;
  STDMETHOD(CreatePKCS10)(BSTR strCommonName, BSTR* Ret) = 0;
  STDMETHOD(AcceptPKCS7)(BSTR strPkcs7, long* Ret) = 0;
  STDMETHOD(Hash)(BSTR strPlainText, long dwFlags, BSTR* Ret) = 0;
  STDMETHOD(HashFile)(BSTR strFileName, long dwFlags, BSTR* Ret) = 0;
  STDMETHOD(RegisterPfx)(BSTR strPfxPath, BSTR strPfxName, BSTR strPassword, long registerMode, long dwFlags,
                         long dwKeyUsage, long* Ret) = 0;
  STDMETHOD(QueryUserInfo)(BSTR strID, long* Ret) = 0;
  STDMETHOD(UpdateRegisterMode)(BSTR strID, BSTR strPassword, long registerMode, long* Ret) = 0;
  STDMETHOD(GetRegisterUserMode)(long* Ret) = 0;
  STDMETHOD(ExportPfx)(BSTR strSubject, BSTR strPfxPath, BSTR strPassword, long dwFlags, long dwKeyUsage,
                       long* Ret) = 0;
  STDMETHOD(GetRegisterPfxFilePath)(BSTR* Ret) = 0;
  STDMETHOD(GetRegisterPfxFileName)(BSTR* Ret) = 0;
  STDMETHOD(GetExportedPfxFilePath)(BSTR* Ret) = 0;
  STDMETHOD(GetExportedPfxFileName)(BSTR* Ret) = 0;
  STDMETHOD(ChangePfxPasswd)(BSTR strPfxPath, BSTR strPfxName, BSTR strOldPass, BSTR strNewPass, long dwFlags,
                             long* Ret) = 0;
  STDMETHOD(SelectCertFromIE)(BSTR strSubject, long dwFlags, long dwKeyUsage, long* Ret) = 0;
  STDMETHOD(ImportPfxToIE)(BSTR strPfxPath, BSTR strPfxName, BSTR strPasswd, long dwFlags, long dwKeyUsage,
                           long* Ret) = 0;
  STDMETHOD(SignPkcs1)(BSTR strID, BSTR strContent, long dwFlags, long dwKeyUsage, BSTR* Ret) = 0;
  STDMETHOD(SignPkcs7)(BSTR strID, BSTR strContent, long dwFlags, long dwKeyUsage, BSTR* Ret) = 0;
  STDMETHOD(GetRtnCert)(BSTR* Ret) = 0;
  STDMETHOD(GetCertSubject)(BSTR* Ret) = 0;
  STDMETHOD(GetCertIssuer)(BSTR* Ret) = 0;
  STDMETHOD(GetCertSerial)(BSTR* Ret) = 0;
  STDMETHOD(GetCertFinger)(BSTR* Ret) = 0;
  STDMETHOD(GetCertNotBefore)(BSTR* Ret) = 0;
  STDMETHOD(GetCertNotAfter)(BSTR* Ret) = 0;
  STDMETHOD(GetCertSubjectCN)(BSTR* Ret) = 0;
  // Slot only.
  STDMETHOD(ExportMobileFromPfx)(BSTR path, BSTR name, BSTR password, long flags, long keyUsage, BSTR* Ret) = 0;
  STDMETHOD(ExportMobileFromIE)(BSTR subject, BSTR password, long flags, long keyUsage, BSTR* Ret) = 0;
};
