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

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CertkeepATL.h"
#include "DemoSigner.h"
#include "EngineFixture.h"
#include "InstallImage.h"

namespace {

using namespace certkeep_test;

// The base SetUp runs first because it creates the folders that the environment overrides point
// at, and COM is initialised before the module is registered. TearDown undoes the last two steps
// in reverse. A derived fixture can replace module, as CertkeepSlots does, but only before it
// calls this SetUp, since registration reads the path at that moment.
class CertkeepCom : public EngineFixture {
 protected:
  std::string module = zwin::ToWinPath(zephtest::InstallPath("CertkeepATL.dll"));
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(zwin::RegisterServer(module.c_str()), S_OK);
  }
  void TearDown() override {
    zwin::UnregisterServer(module.c_str());
    CoUninitialize();
  }
  // The caller owns the one reference returned and must release it. A failed creation is recorded
  // without stopping the test, so callers that go on to use the pointer check it for null first.
  IDispatch* Create() {
    IDispatch* d = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_CertkeepCapi, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&d)),
              S_OK);
    return d;
  }
};

// A null name reads the key's default value. A missing key and a missing value both give "(none)",
// which lets a test assert absence with the same comparison it uses for presence. A value that
// does not fit the 512 bytes also ends there, because the query then returns an error.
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
  // Stays 0 when the result is not a VT_I4, so an expected 0 proves more when hr is checked beside
  // it.
  long number = 0;
};
// Takes the arguments in the method's written order and takes over their strings: every VARIANT in
// args is cleared before returning, so callers pass fresh Str() values and must not free or reuse
// them.
Call Invoke(IDispatch* d, DISPID id, std::vector<VARIANT> args) {
  // IDispatch wants the last argument first: {id, text, 0, 128} travels as {128, 0, text, id}.
  // These are shallow copies that share their BSTRs with args.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, UINT(reversed.size()), 0};
  VARIANT result;
  VariantInit(&result);
  Call c;
  c.hr = d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  if (result.vt == VT_BSTR) {
    // A null BSTR and an empty one both become "" here, so the expectation after this line is what
    // tells them apart.
    c.text = CString(result.bstrVal ? static_cast<LPCWSTR>(result.bstrVal) : L"");
    EXPECT_NE(result.bstrVal, nullptr) << "an empty text is an empty BSTR";
  }
  if (result.vt == VT_I4) c.number = result.lVal;
  VariantClear(&result);
  // Only args is cleared. Clearing reversed as well would free each shared string twice.
  for (VARIANT& v : args) VariantClear(&v);
  return c;
}
// Str(nullptr) gives a VARIANT that is still typed VT_BSTR but holds a null pointer, which is how
// the tests pass a null text rather than a missing argument.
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
  // The name without a version leads to the versioned one, and the versioned one leads to the
  // class id, so both steps have to agree for a lookup by name to end at this class.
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
  // Starts as a non-null value so that the null check below proves QueryInterface cleared the
  // pointer when it refused.
  IClassFactory* notThere = reinterpret_cast<IClassFactory*>(1);
  EXPECT_EQ(d->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&notThere)), E_NOINTERFACE);
  EXPECT_EQ(notThere, nullptr);

  // Safety options: only "untrusted caller" is known.
  DWORD supported = 9, enabled = 9;
  // Both variables start at 9, a value neither should end with, so 1 and 0 can only come from the
  // call.
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(supported, 1u);
  EXPECT_EQ(enabled, 0u);
  // The mask 3 is bit 1, untrusted caller, plus bit 2, untrusted data. The second is not in the
  // supported set, so the whole request is refused.
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3), E_FAIL);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), S_OK);
  safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
  EXPECT_EQ(enabled, 1u);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IClassFactory, 1, 1), E_NOINTERFACE);

  // This extra load keeps the module mapped while canUnload is called after the last object has
  // gone. FreeLibrary at the end balances it.
  HMODULE lib = LoadLibraryA(module.c_str());
  auto canUnload = reinterpret_cast<HRESULT (*)()>(GetProcAddress(lib, "DllCanUnloadNow"));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE) << "an object is alive";
  // Four references are held at this point: d, unk, dual and safety. All four must go before the
  // module can report S_OK.
  safety->Release();
  dual->Release();
  unk->Release();
  d->Release();
  EXPECT_EQ(canUnload(), S_OK);

  // Aggregated: only IUnknown may be asked, and the inner one is handed out.
  struct Outer : IUnknown {
    IUnknown* inner = nullptr;
    // The object lives on the stack, so Release only counts and never deletes.
    ULONG refs = 1;
    // Answers IUnknown with itself and passes every other request to the inner object. That makes
    // the outer object the single identity a client sees.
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
  // With an outer object, creation must ask for IUnknown, because only the inner object's own
  // IUnknown keeps a separate reference count. Asking for IDispatch is therefore refused, and the
  // next call succeeds.
  EXPECT_EQ(CoCreateInstance(CLSID_CertkeepCapi, &outer, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&refused)),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(CoCreateInstance(CLSID_CertkeepCapi, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  IDispatch* viaOuter = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&viaOuter)), S_OK);
  IUnknown* identity = nullptr;
  // An interface of the aggregated object hands its IUnknown calls to the outer one, so this query
  // arrives in Outer::QueryInterface and returns the address of outer.
  viaOuter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  EXPECT_EQ(identity, static_cast<IUnknown*>(&outer)) << "the outer object's identity";
  EXPECT_EQ(canUnload(), S_FALSE);
  identity->Release();
  viaOuter->Release();
  // This drops the inner object's own reference and destroys it, so pointers obtained through the
  // outer object have to be released before it.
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
    // Starts at 0, not DISPID_UNKNOWN, so the unknown name passes only if the call writes the id
    // even though it fails. The lower-case signpkcs7 in the table checks that names match without
    // regard to case.
    DISPID id = 0;
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), n.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
    EXPECT_EQ(id, n.id);
  }
  // Gaps in the DISPID numbering. They must answer "member not found" and not fall through to a
  // neighbouring method.
  for (DISPID unassigned : {15, 19, 28, 39, 42, 49, 61, 62, 64, 69, 72, 79})
    EXPECT_EQ(Invoke(d, unassigned, {}).hr, DISP_E_MEMBERNOTFOUND) << unassigned;
  // DISPID 71 takes four arguments, as the calls below show. A wrong count is a dispatch error in
  // the HRESULT, unlike a failed signature, which answers S_OK.
  EXPECT_EQ(Invoke(d, 71, {Str(L"A")}).hr, DISP_E_BADPARAMCOUNT);
  UINT count = 9;
  EXPECT_EQ(d->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);

  // A failed signature is a normal answer: an empty text, the code read after.
  const Call sig = Invoke(d, 71, {Str(L"A123456789"), Str(nullptr), Int(0), Int(128)});
  EXPECT_EQ(sig.hr, S_OK);
  EXPECT_EQ(sig.text, "");
  // The error code belongs to the object and describes the signature just attempted, so it is read
  // on the same d before any other operation.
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
  // The signed content is the text as UTF-16LE without a terminator, so the ten letters of
  // HelloWorld are verified as 20 bytes.
  EXPECT_EQ(VerifyPkcs7(signedText.text, ca), Utf16Le(u"HelloWorld"));
  // This is the serial number the fixture gave the user's certificate, bytes 0x01 and 0xAB, as
  // hex.
  EXPECT_EQ(Invoke(d, 83, {}).text, "01AB");
  d->Release();

  // Another object has an engine of its own: a fresh error state.
  IDispatch* other = Create();
  EXPECT_EQ(Invoke(other, 2, {}).number, 0);
  other->Release();
}

// Early-bound calls, on a copy of the component beside settings of its own
// that carry the device's mobile format.
class CertkeepSlots : public CertkeepCom {
 protected:
  // The copy and its settings file must both exist before the base SetUp, which registers whatever
  // module names. The temporary folder is a member and so is already there.
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path folder = dir.path() + "/component";
    fs::create_directories(folder);
    fs::copy_file(zephtest::InstallPath("CertkeepATL.so"), folder / "CertkeepATL.so");
    // The suffix is written in hex: 5A 45 50 48 are the bytes of "ZEPH", the same four that the
    // export test hands to Decipher.
    std::ofstream(folder / "zeph.ini") << "[CertkeepATL]\nMobileTag=ZMOB\nMobileKeySuffix=5A455048\n";
    module = zwin::ToWinPath((folder / "CertkeepATL.dll").string());
    CertkeepCom::SetUp();
  }
  ICertkeepCapi* CreateEarly() {
    ICertkeepCapi* c = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_CertkeepCapi, nullptr, CLSCTX_INPROC_SERVER, IID_ICertkeepCapi,
                               reinterpret_cast<void**>(&c)),
              S_OK);
    return c;
  }
};

// Frees the BSTR it is given. Null and empty both come back as "", so this helper cannot show
// which one a method returned.
std::string TextOf(BSTR b) {
  const std::string t = CString(b ? static_cast<LPCWSTR>(b) : L"").GetString();
  SysFreeString(b);
  return t;
}

// The function in a slot of the object's primary table, as a client built
// from the interface's layout calls it.
template <class Fn>
Fn SlotOf(ICertkeepCapi* c, int slot) {
  // The first pointer stored in the object is the address of its method table, and the slot
  // indexes that table directly.
  const void* entry = (*reinterpret_cast<void* const* const*>(c))[slot];
  Fn fn;
  static_assert(sizeof fn == sizeof entry);
  // Copying the bytes avoids a direct cast from a data pointer to a function pointer. The
  // assertion above guarantees that the sizes match.
  std::memcpy(&fn, &entry, sizeof fn);
  return fn;
}

TEST_F(CertkeepSlots, MobileExportFromPfxBySlotGivesARecordThatDeciphers) {
  ICertkeepCapi* c = CreateEarly();
  ASSERT_NE(c, nullptr);
  const std::string pw = zephtest::DemoPfxPassword();  // Sim/Certs/Certs.ini
  ASSERT_FALSE(pw.empty());
  const CStringW folder(CString(zwin::ToWinPath(zephtest::InstallPath("Sim/Certs")).c_str()));
  const CStringW password(CString(pw.c_str()));
  BSTR path = SysAllocString(folder), name = SysAllocString(L"demo1.pfx"), secret = SysAllocString(password);
  BSTR out = nullptr;
  // Slot 53: after the 46 methods from slot 7.
  using ExportFn = HRESULT (*)(ICertkeepCapi*, BSTR, BSTR, BSTR, long, long, BSTR*);
  const auto exportFromPfx = SlotOf<ExportFn>(c, 53);
  EXPECT_EQ(exportFromPfx(c, path, name, secret, 0, 0x80, &out), S_OK);
  const std::string text = TextOf(out);
  long code = -1;
  c->GetErrorCode(&code);
  EXPECT_EQ(code, 0);
  // Decipher builds its 24-byte key from the 20 bytes of the password's SHA-1 and the four suffix
  // bytes, so a wrong password or a wrong suffix would be expected to give an empty record.
  const std::string record = Decipher(text, pw, "ZEPH");
  ASSERT_FALSE(record.empty()) << "the password and the configured suffix open it";
  EXPECT_EQ(record.substr(0, 4), "ZMOB");
  // The certificate closes the record: the image's demo1.pem.
  X509* x = nullptr;
  if (BIO* b = BIO_new_file(zephtest::InstallPath("Sim/Certs/demo1.pem").c_str(), "r")) {
    x = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
  }
  ASSERT_NE(x, nullptr);
  unsigned char* der = nullptr;
  // With a null der pointer, OpenSSL allocates the buffer itself, which is why OPENSSL_free
  // releases it below.
  const int n = i2d_X509(x, &der);
  ASSERT_GT(n, 0);
  const std::string certDer(reinterpret_cast<char*>(der), size_t(n));
  OPENSSL_free(der);
  X509_free(x);
  // Guards the unsigned subtractions that follow, which would wrap on a shorter record.
  ASSERT_GT(record.size(), certDer.size() + 4);
  // A four-byte length, highest byte first, stands just before the certificate. In a record of
  // 1500 bytes with a certificate of 1000, it would be at offset 496 and the certificate at 500.
  EXPECT_EQ(IntAt(record, record.size() - certDer.size() - 4), certDer.size());
  EXPECT_EQ(record.substr(record.size() - certDer.size()), certDer);

  // The same method is not reachable by name.
  LPOLESTR mobile = const_cast<LPOLESTR>(L"ExportMobileFromPfx");
  DISPID id = 0;
  EXPECT_EQ(c->GetIDsOfNames(IID_NULL, &mobile, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  SysFreeString(path);
  SysFreeString(name);
  SysFreeString(secret);
  c->Release();
}

// The slots are where a client built from the interface's layout calls:
// IUnknown 0-2, IDispatch 3-6, the methods from 7 in DISPID order, the
// mobile exports last.
TEST_F(CertkeepSlots, SlotsAnswerAsTheSameMethodByDispid) {
  ICertkeepCapi* c = CreateEarly();
  ASSERT_NE(c, nullptr);
  using TextFn = HRESULT (*)(ICertkeepCapi*, BSTR*);
  using NumberFn = HRESULT (*)(ICertkeepCapi*, long*);
  using SignFn = HRESULT (*)(ICertkeepCapi*, BSTR, BSTR, long, long, BSTR*);
  BSTR empty = nullptr;
  const std::wstring folder = CStringW(CString(FilesFolder().c_str())).GetString();
  BSTR files = SysAllocString(folder.c_str()), pfx = SysAllocString(L"A123456789.pfx"),
       pw = SysAllocString(L"Demo#1234"), id = SysAllocString(L"A123456789"), hello = SysAllocString(L"HelloWorld");
  long rc = -1;
  // The registration comes first because the signature and the certificate queries below depend on
  // the registered user.
  ASSERT_EQ(c->RegisterPfx(files, pfx, pw, 3, 0, 128, &rc), S_OK);
  EXPECT_EQ(rc, 0);
  BSTR signedText = nullptr;
  // 37 methods lie between slot 7 and SignPkcs7, which puts it in slot 44.
  ASSERT_EQ(SlotOf<SignFn>(c, 7 + 37)(c, id, hello, 0, 128, &signedText), S_OK) << "SignPkcs7";
  EXPECT_EQ(VerifyPkcs7(TextOf(signedText), ca), Utf16Le(u"HelloWorld"));

  // Each by its slot and by its DISPID, on the same object's state.
  const struct {
    int slot;
    DISPID dispid;
    bool text;
  } cases[] = {{7, 1, true}, {8, 2, false}, {9, 3, true}, {34, 53, false}, {36, 55, true}, {45, 80, true},
               {48, 83, true}, {52, 87, true}};
  // A plain upcast that adds no reference, so only c is released at the end.
  IDispatch* d = c;
  for (const auto& k : cases) {
    const Call byId = Invoke(d, k.dispid, {});
    ASSERT_EQ(byId.hr, S_OK) << k.dispid;
    if (k.text) {
      BSTR out = nullptr;
      EXPECT_EQ(SlotOf<TextFn>(c, k.slot)(c, &out), S_OK);
      EXPECT_EQ(TextOf(out), byId.text) << "DISPID " << k.dispid;
    } else {
      long out = -1;
      EXPECT_EQ(SlotOf<NumberFn>(c, k.slot)(c, &out), S_OK);
      EXPECT_EQ(out, byId.number) << "DISPID " << k.dispid;
    }
  }
  EXPECT_EQ(Invoke(d, 83, {}).text, "01AB") << "the registered user's certificate";
  // An empty text through a slot is as null as through Invoke: a failed
  // signature answers S_OK, an empty text and the code after.
  BSTR out = nullptr;
  // empty is a null BSTR. The code read next is 5005, the same as for Str(nullptr) through Invoke.
  EXPECT_EQ(c->SignPkcs7(id, empty, 0, 128, &out), S_OK);
  EXPECT_EQ(TextOf(out), "");
  c->GetErrorCode(&rc);
  EXPECT_EQ(rc, 5005);
  EXPECT_EQ(c->GetVersion(nullptr), E_POINTER);
  for (BSTR b : {files, pfx, pw, id, hello}) SysFreeString(b);
  c->Release();
}

}  // namespace
