// The COM runtime: apartments, activation through the registry's class
// entries and a library's DllGetClassObject, and the automation values.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>
#include <zwin/ComServers.h>

#include <cstring>
#include <string>
#include <thread>

#include "TempDir.h"
#include "synchapi.h"

namespace {

// The key below spells the same class id as text, so the two have to change together.
const CLSID kTestClass = {0x5A455048, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
const char kTestKey[] = "CLSID\\{5A455048-0001-4000-8000-000000000001}\\InprocServer32";

// Runs fn on a fresh thread, so that its COM state starts empty.
template <typename Fn>
void OnFreshThread(Fn fn) {
  // Joining before the return lets fn refer to the caller's locals. A failed ASSERT inside fn
  // leaves only fn, and the test goes on after the call.
  std::thread t(fn);
  t.join();
}

// Points the test class at another library by overwriting the default value of its InprocServer32
// key. The stored size includes the terminator, as REG_SZ data should.
void SetServer(const char* module) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kTestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(module), DWORD(strlen(module) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(h);
}

// Asks the test library itself how many of its objects exist, which shows whether references were
// really given up. It returns -1 if the export can't be found, a value no check accepts.
int LiveObjects() {
  HMODULE lib = LoadLibraryA("ZephTestServer.dll");
  auto fn = reinterpret_cast<int (*)()>(GetProcAddress(lib, "ZephTestLiveObjects"));
  return fn ? fn() : -1;
}

class ComTest : public ::testing::Test {
 protected:
  // The order of these members matters: dir must exist before machine takes its path, and machine
  // is destroyed before dir. Both are built before SetUp registers the server.
  zephtest::TempDir dir;  // a classes hive of this test's own
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path()};
  void SetUp() override { ASSERT_EQ(zwin::RegisterServer("ZephTestServer.dll"), S_OK); }
  void TearDown() override { zwin::UnregisterServer("ZephTestServer.dll"); }
};

// Activation depends on the calling thread's COM state, so the checks run on threads that begin
// with none.
TEST_F(ComTest, ApartmentsPerThreadAndTheImplicitMultithreadedOne) {
  OnFreshThread([] {
    // The pointer starts as a non-null dummy, so that finding null afterwards shows the failed
    // call cleared it.
    IUnknown* p = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&p)),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE still counts as an initialisation, while the refused change of mode below doesn't.
    // The count is therefore two: after one CoUninitialize an object can still be created, after
    // the second it can't.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);  // not counted
    CoUninitialize();
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&p)), S_OK);
    p->Release();
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&p)),
              CO_E_NOTINITIALIZED);
  });

  // While another thread is in the multithreaded apartment, a thread that never
  // initialised COM belongs to it; once that thread leaves, it does not.
  HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Both events are manual-reset and start unset. entered holds back the check until the other
  // thread is in its apartment, and leave keeps that thread there until the check is done.
  HANDLE leave = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread mta([&] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    SetEvent(entered);
    WaitForSingleObject(leave, INFINITE);
    CoUninitialize();
  });
  ASSERT_EQ(WaitForSingleObject(entered, 10000), WAIT_OBJECT_0);
  // This thread never calls CoInitialize, yet creation succeeds.
  OnFreshThread([] {
    IUnknown* p = nullptr;
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&p)), S_OK);
    p->Release();
  });
  SetEvent(leave);
  // The join guarantees that CoUninitialize has run before the next thread tries the same call and
  // is refused.
  mta.join();
  OnFreshThread([] {
    IUnknown* p = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&p)),
              CO_E_NOTINITIALIZED);
  });
  CloseHandle(entered);
  CloseHandle(leave);
}

// Follows one object's count: 1 on creation, 2 after AddRef, 3 after QueryInterface, then 2, 1 and
// 0 by the three releases. The object must be gone from the library's own count at the end.
TEST_F(ComTest, ObjectsComeFromTheRegisteredLibraryAndCountTheirReferences) {
  OnFreshThread([] {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    IUnknown* p = nullptr;
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&p)),
              S_OK);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(LiveObjects(), 1);
    EXPECT_EQ(p->AddRef(), 2u);
    IUnknown* same = nullptr;
    ASSERT_EQ(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&same)), S_OK);
    EXPECT_EQ(same, p);
    EXPECT_EQ(same->Release(), 2u);
    // A refused interface must set the pointer to null and add no reference, which the Release
    // below confirms by returning 1.
    IDispatch* none = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(p->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(LiveObjects(), 0);

    // The factory itself, and what it refuses.
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(kTestClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // Any non-null outer object asks for aggregation, so the factory's own pointer serves; the
    // call is expected to refuse it.
    IUnknown* outer = reinterpret_cast<IUnknown*>(factory);
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&p)), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&p)), E_NOINTERFACE);
    // Neither refused creation may leave an object behind.
    EXPECT_EQ(LiveObjects(), 0);
    factory->Release();
    CoUninitialize();
  });
}

TEST_F(ComTest, ActivationFailsAsWindowsDoes) {
  OnFreshThread([] {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    const CLSID unknown = {0x5A455048, 0x00FF, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xFF}};
    // Each row with a server rewrites the registration before the call, so the rows don't depend
    // on one another. The second row names a working library, which leaves the context as the sole
    // reason for its failure.
    const struct {
      const char* server;  // InprocServer32 of the test class; null: the class id is unknown
      DWORD context;
      HRESULT expected;
    } cases[] = {
        {nullptr, CLSCTX_ALL, REGDB_E_CLASSNOTREG},
        {"ZephTestServer.dll", CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG},  // only in-process servers here
        {"NoSuchServer.dll", CLSCTX_ALL, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {"libc.so.6", CLSCTX_ALL, CO_E_ERRORINDLL},  // a library without DllGetClassObject
    };
    for (const auto& c : cases) {
      if (c.server) SetServer(c.server);
      IUnknown* p = reinterpret_cast<IUnknown*>(1);
      EXPECT_EQ(CoCreateInstance(c.server ? kTestClass : unknown, nullptr, c.context, IID_IUnknown,
                                 reinterpret_cast<void**>(&p)),
                c.expected)
          << (c.server ? c.server : "unknown class");
      EXPECT_EQ(p, nullptr);
    }
    // The last row left the key naming another library, yet unregistering must still remove the
    // class. TearDown repeats this and ignores the result.
    ASSERT_EQ(zwin::UnregisterServer("ZephTestServer.dll"), S_OK);
    IUnknown* p = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&p)),
              REGDB_E_CLASSNOTREG);
    // The class is no longer registered either, so E_POINTER shows that the missing out pointer is
    // noticed first.
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);
    CoUninitialize();
  });
}

TEST(ComTextTest, ClassIdsAsText) {
  OLECHAR text[39];
  // The text has 38 characters, braces included, and the returned 39 counts the zero. With room
  // for 38 nothing is cut short: the call returns 0.
  ASSERT_EQ(StringFromGUID2(kTestClass, text, 39), 39);
  EXPECT_EQ(std::wstring(text), L"{5A455048-0001-4000-8000-000000000001}");
  EXPECT_EQ(StringFromGUID2(kTestClass, text, 38), 0);
  CLSID back{};
  ASSERT_EQ(CLSIDFromString(L"{5a455048-0001-4000-8000-000000000001}", &back), S_OK);
  EXPECT_TRUE(IsEqualCLSID(back, kTestClass));
  // The bad texts are one without braces, a last group one digit short, one a digit too long, one
  // with the right total length but a digit moved into the fourth group, one with a G, and an
  // empty one. Checking the length alone would let two of them through.
  for (const wchar_t* bad : {L"5A455048-0001-4000-8000-000000000001", L"{5A455048-0001-4000-8000-00000000001}",
                             L"{5A455048-0001-4000-8000-0000000000011}", L"{5A455048-0001-4000-80000-00000000001}",
                             L"{5A455048-0001-4000-8000-00000000000G}", L""})
    EXPECT_EQ(CLSIDFromString(bad, &back), CO_E_CLASSSTRING) << std::wstring(bad).size();
}

TEST(AutomationTest, BstrLengthsAndCopies) {
  // A null BSTR counts as an empty string, so its length can be asked for.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  BSTR s = SysAllocString(L"台北 101");
  ASSERT_NE(s, nullptr);
  // Two Chinese characters, a space and three digits make 6 units; the terminator isn't counted.
  EXPECT_EQ(SysStringLen(s), 6u);
  EXPECT_EQ(SysStringByteLen(s), 6u * sizeof(OLECHAR));
  EXPECT_EQ(s[6], 0);
  const OLECHAR withZero[] = {'a', 0, 'b'};
  // The length is given, so the zero in the middle is kept as data; SysAllocString would stop at
  // it.
  BSTR z = SysAllocStringLen(withZero, 3);
  EXPECT_EQ(SysStringLen(z), 3u);
  EXPECT_EQ(z[2], 'b');
  // Holds raw bytes, here an odd number that isn't a whole count of OLECHARs, so the byte length
  // is the one to ask for.
  BSTR bytes = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(bytes), 3u);
  EXPECT_EQ(std::memcmp(bytes, "abc", 4), 0);  // and a zero after them
  // Takes the address of z because the old string is replaced and z must point to the new one.
  EXPECT_TRUE(SysReAllocString(&z, L"xy"));
  EXPECT_EQ(SysStringLen(z), 2u);

  VARIANT a, b;
  VariantInit(&a);
  VariantInit(&b);
  EXPECT_EQ(a.vt, VT_EMPTY);
  a.vt = VT_BSTR;
  // From here s must not be freed separately, as VariantClear on a does it.
  a.bstrVal = s;  // owned by the variant now
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  ASSERT_EQ(b.vt, VT_BSTR);
  EXPECT_NE(b.bstrVal, a.bstrVal);
  EXPECT_EQ(std::wstring(b.bstrVal), L"台北 101");
  EXPECT_EQ(VariantClear(&a), S_OK);
  EXPECT_EQ(a.vt, VT_EMPTY);
  EXPECT_EQ(std::wstring(b.bstrVal), L"台北 101");  // the copy is its own
  b.vt = 0x7FF;  // no such type: nothing is freed and the variant stays
  EXPECT_EQ(VariantClear(&b), DISP_E_BADVARTYPE);
  // The real type has to be put back before clearing, or the string b still holds would never be
  // freed.
  b.vt = VT_BSTR;
  EXPECT_EQ(VariantClear(&b), S_OK);
  SysFreeString(z);
  SysFreeString(bytes);
}

TEST_F(ComTest, VariantsHoldTheirReferencesAndArrays) {
  OnFreshThread([] {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    IUnknown* p = nullptr;
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&p)), S_OK);
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.vt = VT_UNKNOWN;
    // The object's count is 1 here and 2 after the copy, so AddRef returns 3 and the Release after
    // it goes back to 2. Clearing a leaves the object alive for b, and clearing b ends it, after
    // which p must not be used.
    a.punkVal = p;  // the variant takes the reference
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_EQ(p->AddRef(), 3u);
    p->Release();
    VariantClear(&a);
    EXPECT_EQ(LiveObjects(), 1);
    VariantClear(&b);
    EXPECT_EQ(LiveObjects(), 0);

    SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 4);
    ASSERT_NE(sa, nullptr);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(sa, &data), S_OK);
    std::memcpy(data, "a=1&", 4);
    // A locked array refuses to be destroyed, since data still points into it. The refusal must
    // leave it intact, as it is used further on.
    EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(sa), S_OK);
    LONG lo = -1, hi = -1;
    // Dimensions are numbered from 1. Four elements from 0 give the bounds 0 and 3.
    EXPECT_EQ(SafeArrayGetLBound(sa, 1, &lo), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(sa, 1, &hi), S_OK);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 3);
    EXPECT_EQ(SafeArrayGetUBound(sa, 2, &hi), DISP_E_BADINDEX);
    a.vt = VT_ARRAY | VT_UI1;
    // The variant owns the array now, so clearing a frees sa and no SafeArrayDestroy follows.
    a.parray = sa;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    ASSERT_NE(b.parray, sa);
    EXPECT_EQ(std::memcmp(b.parray->pvData, "a=1&", 4), 0);
    EXPECT_EQ(VariantClear(&a), S_OK);
    EXPECT_EQ(VariantClear(&b), S_OK);
    EXPECT_EQ(SafeArrayCreateVector(VT_UNKNOWN, 0, 1), nullptr);  // no interfaces in arrays
    CoUninitialize();
  });
}

// A two-dimensional array of texts: bounds per dimension, elements by both
// indices, copies in and out, and its strings freed with it (the sanitizer
// build sees a leak or a double free).
TEST(SafeArrayTest, TwoDimensionsOfTexts) {
  // Each bound is an element count and then a lower bound: the first dimension runs from 0 to 2,
  // the second from 1 to 2, six elements in all.
  SAFEARRAYBOUND b[2] = {{3, 0}, {2, 1}};
  SAFEARRAY* sa = SafeArrayCreate(VT_BSTR, 2, b);
  ASSERT_NE(sa, nullptr);
  EXPECT_EQ(SafeArrayGetDim(sa), 2u);
  LONG lo = -1, hi = -1;
  EXPECT_EQ(SafeArrayGetLBound(sa, 2, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(sa, 2, &hi), S_OK);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(SafeArrayGetUBound(sa, 1, &hi), S_OK);
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(SafeArrayGetUBound(sa, 3, &hi), DISP_E_BADINDEX);
  // Fills each element with its own indices as text, so that a mix-up of the dimensions would show
  // when the copy is read.
  for (LONG r = 0; r < 3; r++)
    for (LONG c = 1; c < 3; c++) {
      const std::string t = std::to_string(r) + ":" + std::to_string(c);
      BSTR s = SysAllocStringByteLen(t.c_str(), UINT(t.size()));
      LONG idx[2] = {r, c};
      ASSERT_EQ(SafeArrayPutElement(sa, idx, s), S_OK);
      SysFreeString(s);  // the array keeps its own copy
    }
  // Replaces the text "1:2" that the loop stored.
  LONG again[2] = {1, 2};
  BSTR over = SysAllocStringByteLen("x", 1);
  EXPECT_EQ(SafeArrayPutElement(sa, again, over), S_OK);  // the old text is freed
  SysFreeString(over);
  // 0 is below the second dimension's lower bound of 1, although it would be valid in the first.
  LONG outside[2] = {1, 0};
  EXPECT_EQ(SafeArrayPutElement(sa, outside, nullptr), DISP_E_BADINDEX);
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(sa, &copy), S_OK);
  // The source goes before the copy is read, so the copy can't be relying on the source's strings.
  EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
  struct Case { LONG r, c; const char* text; } cases[] = {{0, 1, "0:1"}, {2, 2, "2:2"}, {1, 2, "x"}, {2, 1, "2:1"}};
  for (const Case& k : cases) {
    LONG idx[2] = {k.r, k.c};
    BSTR got = nullptr;
    // The caller receives a string of its own and has to free it. It was stored as narrow bytes,
    // so it is read back by byte length.
    ASSERT_EQ(SafeArrayGetElement(copy, idx, &got), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got), SysStringByteLen(got)), k.text);
    SysFreeString(got);
  }
  EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

}  // namespace
