// The COM class CertkeepCapi: class factory (aggregatable), IDispatch over
// the component's own method table, IObjectSafety, and the DLL's exports.
// Every method, by DISPID or by its slot, converts its texts, calls the
// object's engine and answers S_OK; the outcome is the engine's error state.
#include "CertkeepATL.h"

#include <afx.h>
#include <oaidl.h>
#include <objsafe.h>
#include <oleauto.h>
#include <windows.h>
#include <winreg.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "CapiCore.h"

#define ZEPH_EXPORT extern "C" __attribute__((visibility("default")))

using certkeep::CCapiCore;

namespace {

std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// The arguments of one call in call order: texts and numbers by position.
struct Args {
  std::vector<CString> s;
  std::vector<int> i;
};
struct Result {
  bool text = false;
  CString s;
  int i = 0;
};

// kinds: one letter per argument, 's' text or 'i' number; ret 's' or 'i'.
struct Method {
  DISPID id;
  const char* name;
  const char* kinds;
  char ret;
  std::function<void(CCapiCore&, const Args&, Result&)> run;  // empty: not carried by this build
};

#define TEXT_OF(expr) [](CCapiCore& e, const Args& a, Result& r) { r.s = (expr); }
#define INT_OF(expr) [](CCapiCore& e, const Args& a, Result& r) { r.i = (expr); }

const std::vector<Method>& Methods() {
  static const std::vector<Method> table = {
      {1, "GetVersion", "", 's', TEXT_OF(e.GetVersion())},
      {2, "GetErrorCode", "", 'i', INT_OF(e.GetErrorCode())},
      {3, "GetErrorMsg", "", 's', TEXT_OF(e.GetErrorMsg())},
      {4, "GetCapiErrorCode", "", 'i', INT_OF(e.GetCapiErrorCode())},
      {5, "GetCapiErrorMsg", "", 's', TEXT_OF(e.GetCapiErrorMsg())},
      {6, "GetMacAddress", "", 's', TEXT_OF(e.GetMacAddress())},
      {7, "PresetPasswdLengthRange", "ii", 'i', INT_OF(e.PresetPasswdLengthRange(a.i[0], a.i[1]))},
      {8, "GetDefaultCertPath", "", 's', TEXT_OF(e.GetDefaultCertPath())},
      {9, "GetWindowsSystemName", "", 's', TEXT_OF(e.GetWindowsSystemName())},
      {10, "RegReadHKCU", "s", 's', TEXT_OF(e.RegReadHKCU(a.s[0]))},
      {11, "RegWriteHKCUInt", "si", 'i', INT_OF(e.RegWriteHKCUInt(a.s[0], a.i[0]))},
      {12, "RegWriteHKCUStr", "ss", 'i', INT_OF(e.RegWriteHKCUStr(a.s[0], a.s[1]))},
      {13, "SelectLocalFolder", "ss", 's', TEXT_OF(e.SelectLocalFolder(a.s[0], a.s[1]))},
      {14, "CopyLocalFile", "ssss", 'i', INT_OF(e.CopyLocalFile(a.s[0], a.s[1], a.s[2], a.s[3]))},
      {20, "EnumProviders", "ii", 's', TEXT_OF(e.EnumProviders(a.i[0], a.i[1]))},
      {21, "SetKeyBits", "i", 'i', INT_OF(e.SetKeyBits(a.i[0]))},
      {22, "SetProviderName", "s", 'i', INT_OF(e.SetProviderName(a.s[0]))},
      {23, "SetProviderType", "i", 'i', INT_OF(e.SetProviderType(a.i[0]))},
      {24, "SetKeySpec", "i", 'i', INT_OF(e.SetKeySpec(a.i[0]))},
      {25, "SetGenKeyFlags", "i", 'i', INT_OF(e.SetGenKeyFlags(a.i[0]))},
      {26, "CreatePKCS10", "s", 's', TEXT_OF(e.CreatePKCS10(a.s[0]))},
      {27, "AcceptPKCS7", "s", 'i', INT_OF(e.AcceptPKCS7(a.s[0]))},
      {40, "Hash", "si", 's', TEXT_OF(e.Hash(a.s[0], a.i[0]))},
      {41, "HashFile", "si", 's', TEXT_OF(e.HashFile(a.s[0], a.i[0]))},
      {50, "RegisterPfx", "sssiii", 'i', INT_OF(e.RegisterPfx(a.s[0], a.s[1], a.s[2], a.i[0], a.i[1], a.i[2]))},
      {51, "QueryUserInfo", "s", 'i', INT_OF(e.QueryUserInfo(a.s[0]))},
      {52, "UpdateRegisterMode", "ssi", 'i', INT_OF(e.UpdateRegisterMode(a.s[0], a.s[1], a.i[0]))},
      {53, "GetRegisterUserMode", "", 'i', INT_OF(e.GetRegisterUserMode())},
      {54, "ExportPfx", "sssii", 'i', INT_OF(e.ExportPfx(a.s[0], a.s[1], a.s[2], a.i[0], a.i[1]))},
      {55, "GetRegisterPfxFilePath", "", 's', TEXT_OF(e.GetRegisterPfxFilePath())},
      {56, "GetRegisterPfxFileName", "", 's', TEXT_OF(e.GetRegisterPfxFileName())},
      {57, "GetExportedPfxFilePath", "", 's', TEXT_OF(e.GetExportedPfxFilePath())},
      {58, "GetExportedPfxFileName", "", 's', TEXT_OF(e.GetExportedPfxFileName())},
      {59, "ChangePfxPasswd", "ssssi", 'i', INT_OF(e.ChangePfxPasswd(a.s[0], a.s[1], a.s[2], a.s[3], a.i[0]))},
      {60, "SelectCertFromIE", "sii", 'i', INT_OF(e.SelectCertFromIE(a.s[0], a.i[0], a.i[1]))},
      {63, "ImportPfxToIE", "sssii", 'i', INT_OF(e.ImportPfxToIE(a.s[0], a.s[1], a.s[2], a.i[0], a.i[1]))},
      {70, "SignPkcs1", "ssii", 's', TEXT_OF(e.SignPkcs1(a.s[0], a.s[1], a.i[0], a.i[1]))},
      {71, "SignPkcs7", "ssii", 's', TEXT_OF(e.SignPkcs7(a.s[0], a.s[1], a.i[0], a.i[1]))},
      {80, "GetRtnCert", "", 's', TEXT_OF(e.GetRtnCert())},
      {81, "GetCertSubject", "", 's', TEXT_OF(e.GetCertSubject())},
      {82, "GetCertIssuer", "", 's', TEXT_OF(e.GetCertIssuer())},
      {83, "GetCertSerial", "", 's', TEXT_OF(e.GetCertSerial())},
      {84, "GetCertFinger", "", 's', TEXT_OF(e.GetCertFinger())},
      {85, "GetCertNotBefore", "", 's', TEXT_OF(e.GetCertNotBefore())},
      {86, "GetCertNotAfter", "", 's', TEXT_OF(e.GetCertNotAfter())},
      {87, "GetCertSubjectCN", "", 's', TEXT_OF(e.GetCertSubjectCN())},
  };
  return table;
}

#undef TEXT_OF
#undef INT_OF

const Method* MethodOf(DISPID id) {
  for (const Method& m : Methods())
    if (m.id == id) return &m;
  return nullptr;
}

// Texts cross as BSTRs in the ANSI code page; a null BSTR is "".
CString AnsiOf(BSTR b) {
  if (!b) return CString();
  const int len = int(SysStringLen(b));
  return len ? CString(b, len) : CString();
}

BSTR BstrOf(const CString& text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), w.data(), n);
  return SysAllocStringLen(w.data(), UINT(w.size()));
}

class CCertkeepCapi final : public ICertkeepCapi, public IObjectSafety {
 public:
  explicit CCertkeepCapi(IUnknown* outer) : m_outer(outer ? outer : &m_inner) {
    m_inner.self = this;
    ++g_objects;
  }
  ~CCertkeepCapi() { --g_objects; }

  IUnknown* Inner() { return &m_inner; }

  // IUnknown: to the controlling unknown.
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return m_outer->QueryInterface(riid, ppv); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_outer->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_outer->Release(); }

  // IDispatch.
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT n = 0; n < count; n++) {
      ids[n] = DISPID_UNKNOWN;
      const CString name = names[n] ? CString(names[n]) : CString();
      for (const Method& m : Methods())
        if (n == 0 && name.CompareNoCase(m.name) == 0) ids[n] = m.id;
      if (ids[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT* argErr) override {
    const Method* m = MethodOf(id);
    if (!m) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    const UINT want = UINT(std::strlen(m->kinds));
    const UINT given = params ? params->cArgs : 0;
    if (params && params->cNamedArgs) return DISP_E_NONAMEDARGS;
    if (given != want) return DISP_E_BADPARAMCOUNT;
    Args args;
    for (UINT k = 0; k < want; k++) {
      const VARIANT& v = params->rgvarg[want - 1 - k];  // IDispatch takes them last first
      const VARIANT& val = (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) ? *v.pvarVal : v;
      if (m->kinds[k] == 's') {
        if (val.vt == VT_BSTR) args.s.push_back(AnsiOf(val.bstrVal));
        else if (val.vt == VT_EMPTY || val.vt == VT_NULL) args.s.push_back(CString());
        else {
          if (argErr) *argErr = want - 1 - k;
          return DISP_E_TYPEMISMATCH;
        }
      } else {
        if (val.vt == VT_I4) args.i.push_back(int(val.lVal));
        else if (val.vt == VT_I2) args.i.push_back(int(val.iVal));
        else if (val.vt == VT_BOOL) args.i.push_back(val.boolVal ? 1 : 0);
        else {
          if (argErr) *argErr = want - 1 - k;
          return DISP_E_TYPEMISMATCH;
        }
      }
    }
    const Result r = Run(*m, args);
    if (result) {
      VariantInit(result);
      if (r.text) {
        result->vt = VT_BSTR;
        result->bstrVal = BstrOf(r.s);
      } else {
        result->vt = VT_I4;
        result->lVal = r.i;
      }
    }
    return S_OK;
  }

  // ICertkeepCapi's slots: the same calls as by DISPID.
  STDMETHODIMP GetVersion(BSTR* Ret) override { return Slot(1, {}, {}, Ret); }
  STDMETHODIMP GetErrorCode(long* Ret) override { return Slot(2, {}, {}, Ret); }
  STDMETHODIMP GetErrorMsg(BSTR* Ret) override { return Slot(3, {}, {}, Ret); }
  STDMETHODIMP GetCapiErrorCode(long* Ret) override { return Slot(4, {}, {}, Ret); }
  STDMETHODIMP GetCapiErrorMsg(BSTR* Ret) override { return Slot(5, {}, {}, Ret); }
  STDMETHODIMP GetMacAddress(BSTR* Ret) override { return Slot(6, {}, {}, Ret); }
  STDMETHODIMP PresetPasswdLengthRange(long i0, long i1, long* Ret) override { return Slot(7, {}, {i0, i1}, Ret); }
  STDMETHODIMP GetDefaultCertPath(BSTR* Ret) override { return Slot(8, {}, {}, Ret); }
  STDMETHODIMP GetWindowsSystemName(BSTR* Ret) override { return Slot(9, {}, {}, Ret); }
  STDMETHODIMP RegReadHKCU(BSTR s0, BSTR* Ret) override { return Slot(10, {s0}, {}, Ret); }
  STDMETHODIMP RegWriteHKCUInt(BSTR s0, long i0, long* Ret) override { return Slot(11, {s0}, {i0}, Ret); }
  STDMETHODIMP RegWriteHKCUStr(BSTR s0, BSTR s1, long* Ret) override { return Slot(12, {s0, s1}, {}, Ret); }
  STDMETHODIMP SelectLocalFolder(BSTR s0, BSTR s1, BSTR* Ret) override { return Slot(13, {s0, s1}, {}, Ret); }
  STDMETHODIMP CopyLocalFile(BSTR s0, BSTR s1, BSTR s2, BSTR s3, long* Ret) override {
    return Slot(14, {s0, s1, s2, s3}, {}, Ret);
  }
  STDMETHODIMP EnumProviders(long i0, long i1, BSTR* Ret) override { return Slot(20, {}, {i0, i1}, Ret); }
  STDMETHODIMP SetKeyBits(long i0, long* Ret) override { return Slot(21, {}, {i0}, Ret); }
  STDMETHODIMP SetProviderName(BSTR s0, long* Ret) override { return Slot(22, {s0}, {}, Ret); }
  STDMETHODIMP SetProviderType(long i0, long* Ret) override { return Slot(23, {}, {i0}, Ret); }
  STDMETHODIMP SetKeySpec(long i0, long* Ret) override { return Slot(24, {}, {i0}, Ret); }
  STDMETHODIMP SetGenKeyFlags(long i0, long* Ret) override { return Slot(25, {}, {i0}, Ret); }
  STDMETHODIMP CreatePKCS10(BSTR s0, BSTR* Ret) override { return Slot(26, {s0}, {}, Ret); }
  STDMETHODIMP AcceptPKCS7(BSTR s0, long* Ret) override { return Slot(27, {s0}, {}, Ret); }
  STDMETHODIMP Hash(BSTR s0, long i0, BSTR* Ret) override { return Slot(40, {s0}, {i0}, Ret); }
  STDMETHODIMP HashFile(BSTR s0, long i0, BSTR* Ret) override { return Slot(41, {s0}, {i0}, Ret); }
  STDMETHODIMP RegisterPfx(BSTR s0, BSTR s1, BSTR s2, long i0, long i1, long i2, long* Ret) override {
    return Slot(50, {s0, s1, s2}, {i0, i1, i2}, Ret);
  }
  STDMETHODIMP QueryUserInfo(BSTR s0, long* Ret) override { return Slot(51, {s0}, {}, Ret); }
  STDMETHODIMP UpdateRegisterMode(BSTR s0, BSTR s1, long i0, long* Ret) override {
    return Slot(52, {s0, s1}, {i0}, Ret);
  }
  STDMETHODIMP GetRegisterUserMode(long* Ret) override { return Slot(53, {}, {}, Ret); }
  STDMETHODIMP ExportPfx(BSTR s0, BSTR s1, BSTR s2, long i0, long i1, long* Ret) override {
    return Slot(54, {s0, s1, s2}, {i0, i1}, Ret);
  }
  STDMETHODIMP GetRegisterPfxFilePath(BSTR* Ret) override { return Slot(55, {}, {}, Ret); }
  STDMETHODIMP GetRegisterPfxFileName(BSTR* Ret) override { return Slot(56, {}, {}, Ret); }
  STDMETHODIMP GetExportedPfxFilePath(BSTR* Ret) override { return Slot(57, {}, {}, Ret); }
  STDMETHODIMP GetExportedPfxFileName(BSTR* Ret) override { return Slot(58, {}, {}, Ret); }
  STDMETHODIMP ChangePfxPasswd(BSTR s0, BSTR s1, BSTR s2, BSTR s3, long i0, long* Ret) override {
    return Slot(59, {s0, s1, s2, s3}, {i0}, Ret);
  }
  STDMETHODIMP SelectCertFromIE(BSTR s0, long i0, long i1, long* Ret) override { return Slot(60, {s0}, {i0, i1}, Ret); }
  STDMETHODIMP ImportPfxToIE(BSTR s0, BSTR s1, BSTR s2, long i0, long i1, long* Ret) override {
    return Slot(63, {s0, s1, s2}, {i0, i1}, Ret);
  }
  STDMETHODIMP SignPkcs1(BSTR s0, BSTR s1, long i0, long i1, BSTR* Ret) override {
    return Slot(70, {s0, s1}, {i0, i1}, Ret);
  }
  STDMETHODIMP SignPkcs7(BSTR s0, BSTR s1, long i0, long i1, BSTR* Ret) override {
    return Slot(71, {s0, s1}, {i0, i1}, Ret);
  }
  STDMETHODIMP GetRtnCert(BSTR* Ret) override { return Slot(80, {}, {}, Ret); }
  STDMETHODIMP GetCertSubject(BSTR* Ret) override { return Slot(81, {}, {}, Ret); }
  STDMETHODIMP GetCertIssuer(BSTR* Ret) override { return Slot(82, {}, {}, Ret); }
  STDMETHODIMP GetCertSerial(BSTR* Ret) override { return Slot(83, {}, {}, Ret); }
  STDMETHODIMP GetCertFinger(BSTR* Ret) override { return Slot(84, {}, {}, Ret); }
  STDMETHODIMP GetCertNotBefore(BSTR* Ret) override { return Slot(85, {}, {}, Ret); }
  STDMETHODIMP GetCertNotAfter(BSTR* Ret) override { return Slot(86, {}, {}, Ret); }
  STDMETHODIMP GetCertSubjectCN(BSTR* Ret) override { return Slot(87, {}, {}, Ret); }
  STDMETHODIMP ExportMobileFromPfx(BSTR path, BSTR name, BSTR password, long flags, long keyUsage, BSTR* Ret) override {
    return Answer(Ret, [&] {
      return m_engine.ExportMobileFromPfx(AnsiOf(path), AnsiOf(name), AnsiOf(password), int(flags), int(keyUsage));
    });
  }
  STDMETHODIMP ExportMobileFromIE(BSTR subject, BSTR password, long flags, long keyUsage, BSTR* Ret) override {
    return Answer(
        Ret, [&] { return m_engine.ExportMobileFromIE(AnsiOf(subject), AnsiOf(password), int(flags), int(keyUsage)); });
  }

  // IObjectSafety.
  STDMETHODIMP GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override {
    if (!supported || !enabled) return E_POINTER;
    IUnknown* probe = nullptr;
    const HRESULT hr = QueryInterface(riid, reinterpret_cast<void**>(&probe));
    if (FAILED(hr)) {
      *supported = *enabled = 0;
      return hr;
    }
    probe->Release();
    *supported = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    *enabled = m_safety;
    return S_OK;
  }
  STDMETHODIMP SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD options) override {
    IUnknown* probe = nullptr;
    if (FAILED(QueryInterface(riid, reinterpret_cast<void**>(&probe)))) return E_NOINTERFACE;
    probe->Release();
    if (mask & ~DWORD(INTERFACESAFE_FOR_UNTRUSTED_CALLER)) return E_FAIL;
    m_safety = (m_safety & ~mask) | (mask & options);
    return S_OK;
  }

 private:
  // One call of the table in the component's module state.
  Result Run(const Method& m, const Args& args) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Result r;
    r.text = m.ret == 's';
    if (m.run) m.run(m_engine, args, r);
    else r.i = m_engine.Unsupported();
    return r;
  }
  template <class F>
  HRESULT Answer(BSTR* ret, F&& run) {
    if (!ret) return E_POINTER;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    *ret = BstrOf(run());
    return S_OK;
  }
  template <class F>
  HRESULT Answer(long* ret, F&& run) {
    if (!ret) return E_POINTER;
    *ret = run();
    return S_OK;
  }
  // A slot's call: the table's method of that DISPID, texts and numbers in order.
  template <class Out>
  HRESULT Slot(DISPID id, std::initializer_list<BSTR> texts, std::initializer_list<long> numbers, Out* ret) {
    Args args;
    for (BSTR b : texts) args.s.push_back(AnsiOf(b));
    for (long n : numbers) args.i.push_back(int(n));
    const Method* m = MethodOf(id);
    if constexpr (std::is_same_v<Out, BSTR>) return Answer(ret, [&] { return Run(*m, args).s; });
    else return Answer(ret, [&] { return long(Run(*m, args).i); });
  }

  // The object's own unknown: identity and lifetime, also when aggregated.
  struct InnerUnknown final : IUnknown {
    CCertkeepCapi* self = nullptr;
    std::atomic<ULONG> refs{0};
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
      if (!ppv) return E_POINTER;
      *ppv = nullptr;
      if (riid == IID_IUnknown) *ppv = static_cast<IUnknown*>(this);
      else if (riid == IID_IDispatch || riid == IID_ICertkeepCapi) *ppv = static_cast<ICertkeepCapi*>(self);
      else if (riid == IID_IObjectSafety) *ppv = static_cast<IObjectSafety*>(self);
      else return E_NOINTERFACE;
      static_cast<IUnknown*>(*ppv)->AddRef();
      return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override {
      const ULONG left = --refs;
      if (!left) delete self;
      return left;
    }
  };

  InnerUnknown m_inner;
  IUnknown* m_outer;
  DWORD m_safety = 0;
  CCapiCore m_engine;
};

class CFactory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override {
    ++g_locks;
    return 2;
  }
  STDMETHODIMP_(ULONG) Release() override {
    --g_locks;
    return 1;
  }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer && riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    auto* object = new CCertkeepCapi(outer);
    IUnknown* inner = object->Inner();
    inner->AddRef();
    const HRESULT hr = inner->QueryInterface(riid, ppv);
    inner->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock) ++g_locks;
    else --g_locks;
    return S_OK;
  }
};

// ---- registration

constexpr HRESULT kSelfRegClass = HRESULT(0x80040201L);  // SELFREG_E_CLASS

const char kTitle[] = "CertkeepATL 安控元件組 CAPI 版 4.0 Class";
const char kClsidKey[] = "CLSID\\{3D782763-B688-4F91-9E1E-7F7D04000103}";
const char kProgId[] = "CertkeepATL.CertkeepCapi.1";
const char kIndependentProgId[] = "CertkeepATL.CertkeepCapi";
const char kClassId[] = "{3D782763-B688-4F91-9E1E-7F7D04000103}";
const char kLibId[] = "{0903BC90-15D5-4396-BDC8-641104000103}";

bool SetKey(const std::string& path, const char* name, const std::string& value) {
  HKEY h = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
    return false;
  const LSTATUS r = RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   DWORD(value.size() + 1));
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}

// The module's own path as Windows names it: this very file, also when a
// copy of it with the same name is loaded too.
std::string ModulePath() {
  static const int anchor = 0;
  HMODULE self = nullptr;
  char path[MAX_PATH] = {};
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&anchor), &self) &&
      GetModuleFileNameA(self, path, sizeof path))
    return path;
  return "CertkeepATL.dll";
}

}  // namespace

ZEPH_EXPORT HRESULT DllGetClassObject(const CLSID& rclsid, const IID& riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (rclsid != CLSID_CertkeepCapi) return CLASS_E_CLASSNOTAVAILABLE;
  static CFactory factory;
  return factory.QueryInterface(riid, ppv);
}

ZEPH_EXPORT HRESULT DllCanUnloadNow() { return g_objects.load() == 0 && g_locks.load() == 0 ? S_OK : S_FALSE; }

ZEPH_EXPORT HRESULT DllRegisterServer() {
  const std::string clsid = kClsidKey;
  const std::string module = ModulePath();
  const bool ok = SetKey(kProgId, nullptr, kTitle) && SetKey(std::string(kProgId) + "\\CLSID", nullptr, kClassId) &&
                  SetKey(kIndependentProgId, nullptr, kTitle) &&
                  SetKey(std::string(kIndependentProgId) + "\\CLSID", nullptr, kClassId) &&
                  SetKey(std::string(kIndependentProgId) + "\\CurVer", nullptr, kProgId) &&
                  SetKey(clsid, nullptr, kTitle) && SetKey(clsid + "\\ProgID", nullptr, kProgId) &&
                  SetKey(clsid + "\\VersionIndependentProgID", nullptr, kIndependentProgId) &&
                  SetKey(clsid + "\\Programmable", nullptr, "") && SetKey(clsid + "\\InprocServer32", nullptr, module) &&
                  SetKey(clsid + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                  SetKey(clsid + "\\TypeLib", nullptr, kLibId);
  return ok ? S_OK : kSelfRegClass;
}

ZEPH_EXPORT HRESULT DllUnregisterServer() {
  for (const char* key : {kClsidKey, kProgId, kIndependentProgId}) {
    const LSTATUS r = RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return kSelfRegClass;
  }
  return S_OK;
}
