// The component through its class id, as the plug-in and script hosts reach
// it: registration keys, the factory with aggregation, the interfaces,
// IObjectSafety, late binding by name and DISPID, S_OK on failures.
#include <gtest/gtest.h>
#include <oaidl.h>
#include <objbase.h>
#include <objsafe.h>
#include <oleauto.h>
#include <windows.h>
#include <zwin/ComServers.h>

#include <string>
#include <vector>

#include "CertkeepATL.h"
#include "EngineFixture.h"

namespace {

using namespace certkeep_test;

class CertkeepCom : public EngineFixture {
 protected:
  std::string module = zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/CertkeepATL.dll");
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(zwin::RegisterServer(module.c_str()), S_OK);
  }
  void TearDown() override {
    zwin::UnregisterServer(module.c_str());
    CoUninitialize();
  }
  IDispatch* Create() {
    IDispatch* d = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_CertkeepCapi, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&d)),
              S_OK);
    return d;
  }
};

std::string KeyValue(const char* key, const char* name = nullptr) {
  char buf[512] = {};
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "(none)";
  DWORD type = 0, n = sizeof buf;
  const LSTATUS r = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &n);
  RegCloseKey(h);
  return r == ERROR_SUCCESS ? buf : "(none)";
}

// One call by DISPID; the result as text or number.
struct Call {
  HRESULT hr = E_FAIL;
  std::string text;
  long number = 0;
};
Call Invoke(IDispatch* d, DISPID id, std::vector<VARIANT> args) {
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, UINT(reversed.size()), 0};
  VARIANT result;
  VariantInit(&result);
  Call c;
  c.hr = d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  if (result.vt == VT_BSTR) {
    c.text = CString(result.bstrVal ? static_cast<LPCWSTR>(result.bstrVal) : L"");
    EXPECT_NE(result.bstrVal, nullptr) << "an empty text is an empty BSTR";
  }
  if (result.vt == VT_I4) c.number = result.lVal;
  VariantClear(&result);
  for (VARIANT& v : args) VariantClear(&v);
  return c;
}
VARIANT Str(const wchar_t* s) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = s ? SysAllocString(s) : nullptr;
  return v;
}
VARIANT Int(long n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

TEST_F(CertkeepCom, RegistrationWritesTheClassAndProgIdKeys) {
  const char* clsid = "CLSID\\{3D782763-B688-4F91-9E1E-7F7D04000103}";
  EXPECT_EQ(KeyValue(clsid), "CertkeepATL 安控元件組 CAPI 版 4.0 Class");
  EXPECT_EQ(KeyValue((std::string(clsid) + "\\InprocServer32").c_str(), "ThreadingModel"), "Apartment");
  EXPECT_EQ(KeyValue((std::string(clsid) + "\\ProgID").c_str()), "CertkeepATL.CertkeepCapi.1");
  EXPECT_EQ(KeyValue((std::string(clsid) + "\\TypeLib").c_str()), "{0903BC90-15D5-4396-BDC8-641104000103}");
  EXPECT_EQ(KeyValue("CertkeepATL.CertkeepCapi\\CurVer"), "CertkeepATL.CertkeepCapi.1");
  EXPECT_EQ(KeyValue("CertkeepATL.CertkeepCapi.1\\CLSID"), "{3D782763-B688-4F91-9E1E-7F7D04000103}");
  // No safe-for-scripting category: no web page reaches the component.
  EXPECT_EQ(KeyValue((std::string(clsid) + "\\Implemented Categories").c_str()), "(none)");
}

TEST_F(CertkeepCom, InterfacesAggregationAndUnloading) {
  IDispatch* d = Create();
  ASSERT_NE(d, nullptr);
  IUnknown* unk = nullptr;
  IObjectSafety* safety = nullptr;
  IDispatch* dual = nullptr;
  EXPECT_EQ(d->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
  EXPECT_EQ(d->QueryInterface(IID_ICertkeepCapi, reinterpret_cast<void**>(&dual)), S_OK);
  ASSERT_EQ(d->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
  IClassFactory* notThere = reinterpret_cast<IClassFactory*>(1);
  EXPECT_EQ(d->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&notThere)), E_NOINTERFACE);
  EXPECT_EQ(notThere, nullptr);

  // Safety options: only "untrusted caller" is known.
  DWORD supported = 9, enabled = 9;
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(supported, 1u);
  EXPECT_EQ(enabled, 0u);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3), E_FAIL);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), S_OK);
  safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
  EXPECT_EQ(enabled, 1u);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IClassFactory, 1, 1), E_NOINTERFACE);

  HMODULE lib = LoadLibraryA(module.c_str());
  auto canUnload = reinterpret_cast<HRESULT (*)()>(GetProcAddress(lib, "DllCanUnloadNow"));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE) << "an object is alive";
  safety->Release();
  dual->Release();
  unk->Release();
  d->Release();
  EXPECT_EQ(canUnload(), S_OK);

  // Aggregated: only IUnknown may be asked, and the inner one is handed out.
  struct Outer : IUnknown {
    IUnknown* inner = nullptr;
    ULONG refs = 1;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
      if (riid == IID_IUnknown) {
        *ppv = this;
        AddRef();
        return S_OK;
      }
      return inner->QueryInterface(riid, ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
  } outer;
  IDispatch* refused = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_CertkeepCapi, &outer, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&refused)),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(CoCreateInstance(CLSID_CertkeepCapi, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  IDispatch* viaOuter = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&viaOuter)), S_OK);
  IUnknown* identity = nullptr;
  viaOuter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  EXPECT_EQ(identity, static_cast<IUnknown*>(&outer)) << "the outer object's identity";
  EXPECT_EQ(canUnload(), S_FALSE);
  identity->Release();
  viaOuter->Release();
  outer.inner->Release();
  EXPECT_EQ(canUnload(), S_OK);
  FreeLibrary(lib);
}

TEST_F(CertkeepCom, LateBindingByNameAndDispidAnswersSOkOnFailures) {
  IDispatch* d = Create();
  ASSERT_NE(d, nullptr);
  const struct {
    const wchar_t* name;
    DISPID id;
  } names[] = {{L"GetVersion", 1}, {L"SignPkcs7", 71}, {L"signpkcs7", 71}, {L"GetCertSubjectCN", 87},
               {L"RegisterPfx", 50}, {L"ExportMobileFromPfx", DISPID_UNKNOWN}};
  for (const auto& n : names) {
    LPOLESTR name = const_cast<LPOLESTR>(n.name);
    DISPID id = 0;
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), n.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
    EXPECT_EQ(id, n.id);
  }
  for (DISPID unassigned : {15, 19, 28, 39, 42, 49, 61, 62, 64, 69, 72, 79})
    EXPECT_EQ(Invoke(d, unassigned, {}).hr, DISP_E_MEMBERNOTFOUND) << unassigned;
  EXPECT_EQ(Invoke(d, 71, {Str(L"A")}).hr, DISP_E_BADPARAMCOUNT);
  UINT count = 9;
  EXPECT_EQ(d->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);

  // A failed signature is a normal answer: an empty text, the code read after.
  const Call sig = Invoke(d, 71, {Str(L"A123456789"), Str(nullptr), Int(0), Int(128)});
  EXPECT_EQ(sig.hr, S_OK);
  EXPECT_EQ(sig.text, "");
  const Call code = Invoke(d, 2, {});
  EXPECT_EQ(code.number, 5005) << "a null BSTR is an empty text";
  EXPECT_EQ(Invoke(d, 3, {}).text, "錯誤的參數(5005)");
  EXPECT_EQ(Invoke(d, 9, {}).text, "非 Windows 作業系統");

  // Registration and a signature through the class, verified by OpenSSL.
  const std::wstring folder = CStringW(CString(FilesFolder().c_str())).GetString();
  const Call reg = Invoke(d, 50, {Str(folder.c_str()), Str(L"A123456789.pfx"), Str(L"Demo#1234"), Int(3), Int(0),
                                  Int(128)});
  EXPECT_EQ(reg.hr, S_OK);
  EXPECT_EQ(reg.number, 0);
  const Call signedText = Invoke(d, 71, {Str(L"A123456789"), Str(L"HelloWorld"), Int(0), Int(128)});
  EXPECT_EQ(VerifyPkcs7(signedText.text, ca), Utf16Le(u"HelloWorld"));
  EXPECT_EQ(Invoke(d, 83, {}).text, "01AB");
  d->Release();

  // Another object has an engine of its own: a fresh error state.
  IDispatch* other = Create();
  EXPECT_EQ(Invoke(other, 2, {}).number, 0);
  other->Release();
}

}  // namespace
