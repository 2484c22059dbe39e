// The native methods of the Java class com.Fenn.CertkeepATL: each converts
// its strings, calls the operation of the same name on the front end's own
// engine and converts the result. A null or unreadable string answers the
// method's failure value without calling the engine; a text result that is
// empty reaches Java as null (GetErrorCode tells a failure from "").
// One export per method, in the class's order.
#include <afx.h>
#include <jni.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "CapiCore.h"
#include "jni/JavaText.h"

using certkeep::CCapiCore;

namespace {

// Lives from library load to unload; never shared with a COM object's.
CCapiCore& Engine() {
  // Built at the first call that gets this far, and once even if threads race for it. Every export
  // goes through this one object, so a later GetErrorCode asks the same engine that ran the
  // operation.
  static CCapiCore engine;
  return engine;
}

// One string argument's characters, held until the call returns.
class JavaString {
 public:
  JavaString(JNIEnv* env, jstring s) : m_env(env), m_s(s) {
    // A null reference and a failed GetStringChars both leave m_chars null, which makes the object
    // false. An empty Java string still has a character pointer, so it counts as present with
    // length 0.
    if (s) m_chars = env->GetStringChars(s, nullptr);
    if (m_chars) m_length = env->GetStringLength(s);
  }
  ~JavaString() {
    // The characters go back with the same string they came from; a moved-from object has a null
    // pointer and releases nothing.
    if (m_chars) m_env->ReleaseStringChars(m_s, m_chars);
  }
  // Moving empties the source's pointer, so the characters are released once. Call needs this
  // constructor to put its arguments into a tuple.
  JavaString(JavaString&& o) noexcept
      : m_env(o.m_env), m_s(o.m_s), m_chars(std::exchange(o.m_chars, nullptr)), m_length(o.m_length) {}
  JavaString(const JavaString&) = delete;
  JavaString& operator=(const JavaString&) = delete;
  explicit operator bool() const { return m_chars != nullptr; }
  // As a COM caller's BSTR reaches the engine: the ANSI code page's text.
  CString Text() const {
    BSTR b = certkeep::jni::BstrOfUtf16(reinterpret_cast<const uint16_t*>(m_chars), size_t(m_length));
    // The length is counted in BSTR characters, where a joined surrogate pair is one, so it can be
    // smaller than m_length. Passing it on keeps a NUL inside the text from cutting it short.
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
  // The way back: code page bytes to wide characters, to a BSTR, to UTF-16 units. The first call
  // measures and the second fills; the explicit length keeps the terminator out of the count.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), w.data(), n);
  BSTR b = SysAllocStringLen(w.data(), UINT(w.size()));
  const std::u16string units = certkeep::jni::Utf16OfBstr(b);
  SysFreeString(b);
  // A conversion that yields nothing, or a BSTR that could not be allocated, ends here as null,
  // just like an empty text.
  if (units.empty()) return nullptr;
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

// An argument as the engine takes it: a string's text, a number as it is.
template <class J>
struct JavaArg {
  JavaArg(JNIEnv*, J j) : value(j) {}
  // A number cannot be missing, so the check in Call can treat both kinds of argument alike.
  explicit operator bool() const { return true; }
  J Value() const { return value; }
  J value;
};
// Holds the Java characters for the whole call, while Value builds a new CString each time it is
// asked.
template <>
struct JavaArg<jstring> {
  JavaArg(JNIEnv* env, jstring j) : held(env, j) {}
  explicit operator bool() const { return bool(held); }
  CString Value() const { return held.Text(); }
  JavaString held;
};

// A method: its strings held, op run on the engine with the arguments and
// its result converted; a null or unreadable string answers the failure
// value (-1, a text null) without calling the engine.
template <class Op, class... J>
auto Call(JNIEnv* env, Op op, J... args) {
  using R = std::invoke_result_t<Op, CCapiCore&, decltype(JavaArg<J>(env, args).Value())...>;
  // R is worked out at compile time from the engine method and the converted argument types. An
  // operation returning CString is exported as jstring and any other as jint, so the export's
  // declared type has to agree.
  constexpr bool kText = std::is_same_v<R, CString>;
  using Result = std::conditional_t<kText, jstring, jint>;
  // The tuple owns the held strings until Call returns, which is after the engine has finished
  // with the arguments.
  const std::tuple<JavaArg<J>...> held{JavaArg<J>(env, args)...};
  // With no arguments the fold is true, so the plain getters go straight to the engine. One null
  // among several strings is enough to stop the call.
  if (!std::apply([](const JavaArg<J>&... a) { return (bool(a) && ...); }, held)) {
    if constexpr (kText)
      return Result(nullptr);
    else
      return Result(-1);
  }
  // Makes this library's MFC module state current until return, so that resources are looked up
  // here and not in the host process. It stands before Engine() so that the engine's first
  // construction runs under it too.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CCapiCore& e = Engine();
  // The arguments are converted inside the call expression, so the temporary texts last until the
  // engine method has returned.
  return std::apply(
      [&](const JavaArg<J>&... a) -> Result {
        if constexpr (kText)
          return ToJava(env, std::invoke(op, e, a.Value()...));
        else
          return std::invoke(op, e, a.Value()...);
      },
      held);
}

}  // namespace

// The virtual machine finds a native method by this exported name, hence extern "C" and the fixed
// prefix. Renaming the Java package, class or method means changing the name here as well.
#define CERTKEEP_JAVA(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_Fenn_CertkeepATL_##name

// In the parameter names j marks a string, i a number, and the digit is the position. They must be
// passed on in the engine's order: the compiler would accept two strings that changed places.
CERTKEEP_JAVA(jint, AcceptPKCS7)(JNIEnv* env, jobject, jstring j0) { return Call(env, &CCapiCore::AcceptPKCS7, j0); }
// With j2 null, for example, the answer is -1 and the engine is not run; with j2 empty, the engine
// runs and gets an empty text.
CERTKEEP_JAVA(jint, ChangePfxPasswd)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jstring j3, jint i4) {
  return Call(env, &CCapiCore::ChangePfxPasswd, j0, j1, j2, j3, i4);
}
CERTKEEP_JAVA(jint, CopyLocalFile)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jstring j3) {
  return Call(env, &CCapiCore::CopyLocalFile, j0, j1, j2, j3);
}
// Null can mean a null argument as well as an empty result. After a null argument the engine has
// not run, so its error code still stems from earlier calls.
CERTKEEP_JAVA(jstring, CreatePKCS10)(JNIEnv* env, jobject, jstring j0) {
  return Call(env, &CCapiCore::CreatePKCS10, j0);
}
// Without string arguments there is no failure value from the argument check; null then means that
// no text came out.
CERTKEEP_JAVA(jstring, EnumProviders)(JNIEnv* env, jobject, jint i0, jint i1) {
  return Call(env, &CCapiCore::EnumProviders, i0, i1);
}
CERTKEEP_JAVA(jstring, ExportMobileFromIE)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2, jint i3) {
  return Call(env, &CCapiCore::ExportMobileFromIE, j0, j1, i2, i3);
}
CERTKEEP_JAVA(jstring, ExportMobileFromPfx)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4) {
  return Call(env, &CCapiCore::ExportMobileFromPfx, j0, j1, j2, i3, i4);
}
CERTKEEP_JAVA(jint, ExportPfx)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4) {
  return Call(env, &CCapiCore::ExportPfx, j0, j1, j2, i3, i4);
}
// Both error getters for CAPI and the general pair below take the same path as the operations,
// with nothing cached on the Java side.
CERTKEEP_JAVA(jint, GetCapiErrorCode)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCapiErrorCode); }
CERTKEEP_JAVA(jstring, GetCapiErrorMsg)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCapiErrorMsg); }
CERTKEEP_JAVA(jstring, GetCertFinger)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertFinger); }
CERTKEEP_JAVA(jstring, GetCertIssuer)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertIssuer); }
CERTKEEP_JAVA(jstring, GetCertNotAfter)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertNotAfter); }
CERTKEEP_JAVA(jstring, GetCertNotBefore)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertNotBefore); }
CERTKEEP_JAVA(jstring, GetCertSerial)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertSerial); }
CERTKEEP_JAVA(jstring, GetCertSubject)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertSubject); }
CERTKEEP_JAVA(jstring, GetCertSubjectCN)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetCertSubjectCN); }
CERTKEEP_JAVA(jstring, GetDefaultCertPath)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetDefaultCertPath); }
CERTKEEP_JAVA(jint, GetErrorCode)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetErrorCode); }
CERTKEEP_JAVA(jstring, GetErrorMsg)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetErrorMsg); }
CERTKEEP_JAVA(jstring, GetExportedPfxFileName)(JNIEnv* env, jobject) {
  return Call(env, &CCapiCore::GetExportedPfxFileName);
}
CERTKEEP_JAVA(jstring, GetExportedPfxFilePath)(JNIEnv* env, jobject) {
  return Call(env, &CCapiCore::GetExportedPfxFilePath);
}
CERTKEEP_JAVA(jstring, GetMacAddress)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetMacAddress); }
CERTKEEP_JAVA(jstring, GetRegisterPfxFileName)(JNIEnv* env, jobject) {
  return Call(env, &CCapiCore::GetRegisterPfxFileName);
}
CERTKEEP_JAVA(jstring, GetRegisterPfxFilePath)(JNIEnv* env, jobject) {
  return Call(env, &CCapiCore::GetRegisterPfxFilePath);
}
CERTKEEP_JAVA(jint, GetRegisterUserMode)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetRegisterUserMode); }
CERTKEEP_JAVA(jstring, GetRtnCert)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetRtnCert); }
CERTKEEP_JAVA(jstring, GetVersion)(JNIEnv* env, jobject) { return Call(env, &CCapiCore::GetVersion); }
CERTKEEP_JAVA(jstring, GetWindowsSystemName)(JNIEnv* env, jobject) {
  return Call(env, &CCapiCore::GetWindowsSystemName);
}
// The text reaches the engine in the ANSI code page, not as UTF-16 units, so a digest computed in
// Java over other bytes of the same string will differ.
CERTKEEP_JAVA(jstring, Hash)(JNIEnv* env, jobject, jstring j0, jint i1) { return Call(env, &CCapiCore::Hash, j0, i1); }
CERTKEEP_JAVA(jstring, HashFile)(JNIEnv* env, jobject, jstring j0, jint i1) {
  return Call(env, &CCapiCore::HashFile, j0, i1);
}
CERTKEEP_JAVA(jint, ImportPfxToIE)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4) {
  return Call(env, &CCapiCore::ImportPfxToIE, j0, j1, j2, i3, i4);
}
CERTKEEP_JAVA(jint, PresetPasswdLengthRange)(JNIEnv* env, jobject, jint i0, jint i1) {
  return Call(env, &CCapiCore::PresetPasswdLengthRange, i0, i1);
}
CERTKEEP_JAVA(jint, QueryUserInfo)(JNIEnv* env, jobject, jstring j0) {
  return Call(env, &CCapiCore::QueryUserInfo, j0);
}
CERTKEEP_JAVA(jstring, RegReadHKCU)(JNIEnv* env, jobject, jstring j0) { return Call(env, &CCapiCore::RegReadHKCU, j0); }
CERTKEEP_JAVA(jint, RegWriteHKCUInt)(JNIEnv* env, jobject, jstring j0, jint i1) {
  return Call(env, &CCapiCore::RegWriteHKCUInt, j0, i1);
}
// Both strings must be present; to pass an empty value, Java has to give "" and not null.
CERTKEEP_JAVA(jint, RegWriteHKCUStr)(JNIEnv* env, jobject, jstring j0, jstring j1) {
  return Call(env, &CCapiCore::RegWriteHKCUStr, j0, j1);
}
// Three strings come first and three numbers after them; the numbers go through unchecked, so
// their ranges are the engine's concern.
CERTKEEP_JAVA(jint, RegisterPfx)(JNIEnv* env, jobject, jstring j0, jstring j1, jstring j2, jint i3, jint i4, jint i5) {
  return Call(env, &CCapiCore::RegisterPfx, j0, j1, j2, i3, i4, i5);
}
CERTKEEP_JAVA(jint, SelectCertFromIE)(JNIEnv* env, jobject, jstring j0, jint i1, jint i2) {
  return Call(env, &CCapiCore::SelectCertFromIE, j0, i1, i2);
}
// An empty answer from the engine, like a null argument, arrives as null, so the Java caller has
// to test for null and not for "".
CERTKEEP_JAVA(jstring, SelectLocalFolder)(JNIEnv* env, jobject, jstring j0, jstring j1) {
  return Call(env, &CCapiCore::SelectLocalFolder, j0, j1);
}
CERTKEEP_JAVA(jint, SetGenKeyFlags)(JNIEnv* env, jobject, jint i0) { return Call(env, &CCapiCore::SetGenKeyFlags, i0); }
CERTKEEP_JAVA(jint, SetKeyBits)(JNIEnv* env, jobject, jint i0) { return Call(env, &CCapiCore::SetKeyBits, i0); }
CERTKEEP_JAVA(jint, SetKeySpec)(JNIEnv* env, jobject, jint i0) { return Call(env, &CCapiCore::SetKeySpec, i0); }
CERTKEEP_JAVA(jint, SetProviderName)(JNIEnv* env, jobject, jstring j0) {
  return Call(env, &CCapiCore::SetProviderName, j0);
}
CERTKEEP_JAVA(jint, SetProviderType)(JNIEnv* env, jobject, jint i0) {
  return Call(env, &CCapiCore::SetProviderType, i0);
}
CERTKEEP_JAVA(jstring, SignPkcs1)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2, jint i3) {
  return Call(env, &CCapiCore::SignPkcs1, j0, j1, i2, i3);
}
CERTKEEP_JAVA(jstring, SignPkcs7)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2, jint i3) {
  return Call(env, &CCapiCore::SignPkcs7, j0, j1, i2, i3);
}
CERTKEEP_JAVA(jint, UpdateRegisterMode)(JNIEnv* env, jobject, jstring j0, jstring j1, jint i2) {
  return Call(env, &CCapiCore::UpdateRegisterMode, j0, j1, i2);
}
