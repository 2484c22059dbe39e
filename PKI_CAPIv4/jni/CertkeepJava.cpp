// The native methods of the Java class com.Fenn.CertkeepATL: each converts
// its strings, calls the operation of the same name on the front end's own
// engine and converts the result. A null or unreadable string answers the
// method's failure value without calling the engine; a text result that is
// empty reaches Java as null (GetErrorCode tells a failure from "").
// One export per method, in the class's order.
#include <afx.h>
#include <jni.h>
#include <oleauto.h>

#include <string>

#include "CapiCore.h"
#include "jni/JavaText.h"

using certkeep::CCapiCore;

namespace {

// Lives from library load to unload; never shared with a COM object's.
CCapiCore& Engine() {
  static CCapiCore engine;
  return engine;
}

// One string argument's characters, held until the call returns.
class JavaString {
 public:
  JavaString(JNIEnv* env, jstring s) : m_env(env), m_s(s) {
    if (s) m_chars = env->GetStringChars(s, nullptr);
    if (m_chars) m_length = env->GetStringLength(s);
  }
  ~JavaString() {
    if (m_chars) m_env->ReleaseStringChars(m_s, m_chars);
  }
  JavaString(const JavaString&) = delete;
  JavaString& operator=(const JavaString&) = delete;
  explicit operator bool() const { return m_chars != nullptr; }
  // As a COM caller's BSTR reaches the engine: the ANSI code page's text.
  CString Text() const {
    BSTR b = certkeep::jni::BstrOfUtf16(reinterpret_cast<const uint16_t*>(m_chars), size_t(m_length));
    const int len = b ? int(SysStringLen(b)) : 0;
    CString text = len ? CString(b, len) : CString();
    SysFreeString(b);
    return text;
  }

 private:
  JNIEnv* m_env;
  jstring m_s;
  const jchar* m_chars = nullptr;
  jsize m_length = 0;
};

jstring ToJava(JNIEnv* env, const CString& text) {
  if (text.IsEmpty()) return nullptr;
  const int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), w.data(), n);
  BSTR b = SysAllocStringLen(w.data(), UINT(w.size()));
  const std::u16string units = certkeep::jni::Utf16OfBstr(b);
  SysFreeString(b);
  if (units.empty()) return nullptr;
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

}  // namespace

#define CERTKEEP_JAVA(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_Fenn_CertkeepATL_##name

CERTKEEP_JAVA(jint, AcceptPKCS7)(JNIEnv* env, jobject, jstring j0) {
  JavaString s0(env, j0);
  if (!s0) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.AcceptPKCS7(s0.Text());
}

CERTKEEP_JAVA(jint, ChangePfxPasswd)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jstring j3, jint i4) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  JavaString s2(env, j2);
  JavaString s3(env, j3);
  if (!s0 || !s1 || !s2 || !s3) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.ChangePfxPasswd(s0.Text(), s1.Text(), s2.Text(), s3.Text(), i4);
}

CERTKEEP_JAVA(jint, CopyLocalFile)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jstring j3) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  JavaString s2(env, j2);
  JavaString s3(env, j3);
  if (!s0 || !s1 || !s2 || !s3) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.CopyLocalFile(s0.Text(), s1.Text(), s2.Text(), s3.Text());
}

CERTKEEP_JAVA(jstring, CreatePKCS10)(JNIEnv* env, jobject, jstring j0) {
  JavaString s0(env, j0);
  if (!s0) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.CreatePKCS10(s0.Text()));
}

CERTKEEP_JAVA(jstring, EnumProviders)(JNIEnv* env, jobject, jint i0, jint i1) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.EnumProviders(i0, i1));
}

CERTKEEP_JAVA(jstring, ExportMobileFromIE)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2, jint i3) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  if (!s0 || !s1) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.ExportMobileFromIE(s0.Text(), s1.Text(), i2, i3));
}

CERTKEEP_JAVA(jstring, ExportMobileFromPfx)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  JavaString s2(env, j2);
  if (!s0 || !s1 || !s2) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.ExportMobileFromPfx(s0.Text(), s1.Text(), s2.Text(), i3, i4));
}

CERTKEEP_JAVA(jint, ExportPfx)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  JavaString s2(env, j2);
  if (!s0 || !s1 || !s2) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.ExportPfx(s0.Text(), s1.Text(), s2.Text(), i3, i4);
}

CERTKEEP_JAVA(jint, GetCapiErrorCode)(JNIEnv*, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.GetCapiErrorCode();
}

CERTKEEP_JAVA(jstring, GetCapiErrorMsg)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCapiErrorMsg());
}

CERTKEEP_JAVA(jstring, GetCertFinger)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertFinger());
}

CERTKEEP_JAVA(jstring, GetCertIssuer)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertIssuer());
}

CERTKEEP_JAVA(jstring, GetCertNotAfter)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertNotAfter());
}

CERTKEEP_JAVA(jstring, GetCertNotBefore)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertNotBefore());
}

CERTKEEP_JAVA(jstring, GetCertSerial)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertSerial());
}

CERTKEEP_JAVA(jstring, GetCertSubject)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertSubject());
}

CERTKEEP_JAVA(jstring, GetCertSubjectCN)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetCertSubjectCN());
}

CERTKEEP_JAVA(jstring, GetDefaultCertPath)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetDefaultCertPath());
}

CERTKEEP_JAVA(jint, GetErrorCode)(JNIEnv*, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.GetErrorCode();
}

CERTKEEP_JAVA(jstring, GetErrorMsg)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetErrorMsg());
}

CERTKEEP_JAVA(jstring, GetExportedPfxFileName)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetExportedPfxFileName());
}

CERTKEEP_JAVA(jstring, GetExportedPfxFilePath)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetExportedPfxFilePath());
}

CERTKEEP_JAVA(jstring, GetMacAddress)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetMacAddress());
}

CERTKEEP_JAVA(jstring, GetRegisterPfxFileName)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetRegisterPfxFileName());
}

CERTKEEP_JAVA(jstring, GetRegisterPfxFilePath)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetRegisterPfxFilePath());
}

CERTKEEP_JAVA(jint, GetRegisterUserMode)(JNIEnv*, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.GetRegisterUserMode();
}

CERTKEEP_JAVA(jstring, GetRtnCert)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetRtnCert());
}

CERTKEEP_JAVA(jstring, GetVersion)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetVersion());
}

CERTKEEP_JAVA(jstring, GetWindowsSystemName)(JNIEnv* env, jobject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.GetWindowsSystemName());
}

CERTKEEP_JAVA(jstring, Hash)(JNIEnv* env, jobject, jstring j0, jint i1) {
  JavaString s0(env, j0);
  if (!s0) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.Hash(s0.Text(), i1));
}

CERTKEEP_JAVA(jstring, HashFile)(JNIEnv* env, jobject, jstring j0, jint i1) {
  JavaString s0(env, j0);
  if (!s0) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.HashFile(s0.Text(), i1));
}

CERTKEEP_JAVA(jint, ImportPfxToIE)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  JavaString s2(env, j2);
  if (!s0 || !s1 || !s2) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.ImportPfxToIE(s0.Text(), s1.Text(), s2.Text(), i3, i4);
}

CERTKEEP_JAVA(jint, PresetPasswdLengthRange)(JNIEnv*, jobject, jint i0, jint i1) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.PresetPasswdLengthRange(i0, i1);
}

CERTKEEP_JAVA(jint, QueryUserInfo)(JNIEnv* env, jobject, jstring j0) {
  JavaString s0(env, j0);
  if (!s0) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.QueryUserInfo(s0.Text());
}

CERTKEEP_JAVA(jstring, RegReadHKCU)(JNIEnv* env, jobject, jstring j0) {
  JavaString s0(env, j0);
  if (!s0) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.RegReadHKCU(s0.Text()));
}

CERTKEEP_JAVA(jint, RegWriteHKCUInt)(JNIEnv* env, jobject, jstring j0, jint i1) {
  JavaString s0(env, j0);
  if (!s0) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.RegWriteHKCUInt(s0.Text(), i1);
}

CERTKEEP_JAVA(jint, RegWriteHKCUStr)(JNIEnv* env, jobject, jstring j0, jstring j1) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  if (!s0 || !s1) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.RegWriteHKCUStr(s0.Text(), s1.Text());
}

CERTKEEP_JAVA(jint, RegisterPfx)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4, jint i5) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  JavaString s2(env, j2);
  if (!s0 || !s1 || !s2) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.RegisterPfx(s0.Text(), s1.Text(), s2.Text(), i3, i4, i5);
}

CERTKEEP_JAVA(jint, SelectCertFromIE)(JNIEnv* env, jobject, jstring j0, jint i1, jint i2) {
  JavaString s0(env, j0);
  if (!s0) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.SelectCertFromIE(s0.Text(), i1, i2);
}

CERTKEEP_JAVA(jstring, SelectLocalFolder)(JNIEnv* env, jobject, jstring j0, jstring j1) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  if (!s0 || !s1) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.SelectLocalFolder(s0.Text(), s1.Text()));
}

CERTKEEP_JAVA(jint, SetGenKeyFlags)(JNIEnv*, jobject, jint i0) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.SetGenKeyFlags(i0);
}

CERTKEEP_JAVA(jint, SetKeyBits)(JNIEnv*, jobject, jint i0) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.SetKeyBits(i0);
}

CERTKEEP_JAVA(jint, SetKeySpec)(JNIEnv*, jobject, jint i0) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.SetKeySpec(i0);
}

CERTKEEP_JAVA(jint, SetProviderName)(JNIEnv* env, jobject, jstring j0) {
  JavaString s0(env, j0);
  if (!s0) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.SetProviderName(s0.Text());
}

CERTKEEP_JAVA(jint, SetProviderType)(JNIEnv*, jobject, jint i0) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.SetProviderType(i0);
}

CERTKEEP_JAVA(jstring, SignPkcs1)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2, jint i3) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  if (!s0 || !s1) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.SignPkcs1(s0.Text(), s1.Text(), i2, i3));
}

CERTKEEP_JAVA(jstring, SignPkcs7)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2, jint i3) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  if (!s0 || !s1) return nullptr;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return ToJava(env, e.SignPkcs7(s0.Text(), s1.Text(), i2, i3));
}

CERTKEEP_JAVA(jint, UpdateRegisterMode)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2) {
  JavaString s0(env, j0);
  JavaString s1(env, j1);
  if (!s0 || !s1) return -1;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  return e.UpdateRegisterMode(s0.Text(), s1.Text(), i2);
}
