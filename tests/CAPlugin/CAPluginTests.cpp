// The certificate plug-in as the trading proxy uses it: loaded by name,
// GetCAPlugin, Init (the component CertkeepATL created by class id), then
// signatures, the certificate id, the store's state of the user's
// certificate and its selection, over certificates made here.
#include <climits>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <oaidl.h>
#include <wincrypt.h>
#include <windows.h>
#include <zwin/ComServers.h>
#include <zwin/Path.h>
#include <zwin/Utf8.h>

#include <openssl/cms.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "CapiCore.h"
#include "DialogDriver.h"
#include "FileText.h"
#include "ICAPlugin.h"
#include "TempDir.h"
#include "TestCerts.h"
#include "TrustedTestCa.h"

namespace {

using zephtest::MakeTestCert;
using zephtest::TestCert;

// Taken once at program start, so the validity periods built from it share one reference moment
// for the whole run.
const int64_t kNow = int64_t(time(nullptr));
constexpr int64_t kDay = 86400;
const char kMarker[] = "24556307-RA-ZEPHSEC";  // the install image's [CAPlugin] RAMarker

// One copy of the library for the whole program, as the proxy keeps it.
struct Library {
  void* lib = dlopen(ZEPH_TEST_INSTALL_DIR "/caWend.so", RTLD_NOW | RTLD_LOCAL);
  int (*get)(ICAPlugin**) = nullptr;
  Library() {
    void* g = lib ? dlsym(lib, "GetCAPlugin") : nullptr;
    // memcpy turns the object pointer of dlsym into a function pointer without a cast between the
    // two kinds. If loading or lookup fails, get stays null and SetUp stops the test there.
    if (g) std::memcpy(&get, &g, sizeof g);
  }
};
// The library is loaded on the first call and is not closed again, so state inside it carries over
// from one test to the next. That is why the position of a test in the program can matter.
Library& Lib() {
  static Library l;
  return l;
}

// Holds the one reference that GetCAPlugin hands out. As a local of the test body it is released
// before TearDown runs, and so before CoUninitialize.
struct PluginRef {
  ICAPlugin* p = nullptr;
  PluginRef() { EXPECT_EQ(Lib().get(&p), 1); }
  ~PluginRef() {
    if (p) p->Release();
  }
  ICAPlugin* operator->() const { return p; }
};

// The code starts at 99, which no test expects, so a GetLastError that leaves it unwritten shows
// up as a mismatch. The text comes back as bytes of the current ANSI code page.
std::string Error(ICAPlugin* p, int* code = nullptr) {
  CString text;
  int c = 99;
  p->GetLastError(text, c);
  if (code) *code = c;
  return text.GetString();
}

// The record is zeroed first and at most size - 1 characters are copied, so both texts stay
// terminated and a longer one is cut.
CAPluginRequest Req(int type, const std::string& t1, const std::string& t2, int value) {
  CAPluginRequest r{};
  r.nType = type;
  std::strncpy(r.szText1, t1.c_str(), sizeof r.szText1 - 1);
  std::strncpy(r.szText2, t2.c_str(), sizeof r.szText2 - 1);
  r.nValue = value;
  return r;
}

class CAPluginTest : public ::testing::Test {
 protected:
  // Declared first because the environment settings below are built from its path. Members are
  // destroyed in reverse order, so the folder outlives them.
  zephtest::TempDir dir;
  zephtest::ScopedEnv config{"ZEPH_CONFIG_DIR", dir.path() + "/config"};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path() + "/machine"};
  zephtest::ScopedEnv home{"HOME", dir.path() + "/home"};
  zephtest::ScopedEnv tz{"TZ", "UTC0"};
  std::string module = zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/CertkeepATL.dll");
  TestCert ca;

  // The environment already points into the temporary folder when this runs, because the members
  // are constructed first. COM has to be up before the component is used, and the CA has to be
  // accepted before a test calls Register.
  void SetUp() override {
    tzset();
    for (const char* sub : {"/config", "/machine", "/home", "/files"}) ::mkdir((dir.path() + sub).c_str(), 0700);
    ASSERT_NE(Lib().get, nullptr) << dlerror();
    // SUCCEEDED also takes S_FALSE, which COM returns when this thread was initialised before.
    // Either result is balanced by the CoUninitialize in TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(zwin::RegisterServer(module.c_str()), S_OK);
    ca = MakeTestCert({{"CN", "Zeph Test CA"}}, kNow - 10 * 365 * kDay, kNow + 10 * 365 * kDay, {7}, 0x06, nullptr,
                      true);
    ASSERT_TRUE(zephtest::TrustTestCa(ca));  // registration takes certificates of trusted CAs only
  }
  void TearDown() override {
    zwin::UnregisterServer(module.c_str());
    CoUninitialize();
    // Locals of the test body are gone by now, so the C library reads TZ again after a test that
    // changed it.
    tzset();
  }
  // Makes a user certificate issued by the fixture's CA. The marker goes into the subject's O
  // field; with marker false that field is left out, which gives a certificate the store search
  // must pass over.
  TestCert UserCert(const char* cn, int64_t from, int64_t to, std::vector<unsigned char> serial, bool marker = true) {
    std::vector<std::pair<std::string, std::string>> subject = {{"C", "TW"}};
    if (marker) subject.push_back({"O", kMarker});
    subject.push_back({"CN", cn});
    return MakeTestCert(subject, from, to, serial, 0xC0, &ca);
  }
  // Puts just the encoded certificate into the user's store, without its key, so a test can
  // describe it but not sign with it. CERT_STORE_ADD_ALWAYS adds it even beside a similar one,
  // which the tests with several certificates for one user rely on.
  void AddToMy(const TestCert& c) {
    HCERTSTORE my = CertOpenSystemStoreA(0, "MY");
    ASSERT_NE(my, nullptr);
    ASSERT_TRUE(CertAddEncodedCertificateToStore(my, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(c.der.data()),
                                                 DWORD(c.der.size()), CERT_STORE_ADD_ALWAYS, nullptr));
    CertCloseStore(my, 0);
  }
  // A registration of mode 3 (no prompt) for the user's PFX file.
  void Register(const TestCert& c, const char* file) {
    // The stream is a temporary and is closed at the end of this statement, so the whole file is
    // on disk before RegisterPfx reads it.
    std::ofstream(dir.path() + "/files/" + file, std::ios::binary) << zephtest::MakeTestPfx(c, "pw-5678", {&ca});
    certkeep::CCapiCore engine;
    ASSERT_EQ(engine.RegisterPfx(zwin::ToWinPath(dir.path() + "/files").c_str(), file, "pw-5678", 3, 0, 0x80), 0);
  }
};

// First in the file: the library's one signer has no component yet.
TEST_F(CAPluginTest, WithoutTheComponentInitAndSigningReport5010) {
  // SetUp has just registered the component; taking that back makes its creation fail inside Init.
  zwin::UnregisterServer(module.c_str());
  PluginRef p;
  EXPECT_FALSE(p->Init(""));
  int code = 0;
  EXPECT_EQ(Error(p.p, &code), "系統內部錯誤: Brom Tavmod.dll or Sarnex.dll module fail");
  EXPECT_EQ(code, -1);
  {
    // The simplified edition reads the plug-in's simplified table.
    zwin::SetAnsiCodePage(936);
    EXPECT_FALSE(p->Init(""));
    // The text is in code page 936 at this point, so the conversion has to name that page. It is
    // taken before the page is switched back.
    const std::string shown = zwin::ToUtf8(Error(p.p), 936);
    // Put back before anything else is compared, since the later tests expect the Traditional
    // Chinese texts.
    zwin::SetAnsiCodePage(950);
    const char8_t simplified[] = u8"系统内部错误: Brom Tavmod.dll or Sarnex.dll module fail";
    EXPECT_EQ(shown, reinterpret_cast<const char*>(simplified));
  }
  char* out = nullptr;
  EXPECT_FALSE(p->SignData("A123456789", "A123456789", "text", &out));
  // The assignment inside the check resets code, so the -1 left by the failed Init cannot pass for
  // the -4 expected from SignData.
  EXPECT_EQ(code = 0, 0);
  Error(p.p, &code);
  EXPECT_EQ(code, -4);
  CAPluginRequest r = Req(CAPLUGIN_SELECT_CERT, "A123456789", "A123456789", 0);
  EXPECT_FALSE(p->DoRequest(&r)) << "no store certificate and no component to prove one";
}

// Traces the count: GetCAPlugin gives one reference, QueryInterface makes it two, and releasing
// unk returns 1. The second query and release leave it at one again, so the last Release returns
// 0.
TEST_F(CAPluginTest, TheObjectCountsAndAnswersItsInterfaces) {
  EXPECT_EQ(Lib().get(nullptr), 0);
  ICAPlugin* p = nullptr;
  ASSERT_EQ(Lib().get(&p), 1);
  IUnknown* unk = nullptr;
  EXPECT_EQ(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
  EXPECT_EQ(unk->Release(), 1u);
  ICAPlugin* same = nullptr;
  EXPECT_EQ(p->QueryInterface(IID_ICAPlugin, reinterpret_cast<void**>(&same)), S_OK);
  same->Release();
  // Starts as a non-null value, so the null check proves that a refused QueryInterface clears the
  // pointer.
  IDispatch* d = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(p->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)), E_NOINTERFACE);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(p->Release(), 0u);
}

TEST_F(CAPluginTest, SigningChecksItsArgumentsInOrderAndSignsAsTheBrokerVerifies) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  char* out = nullptr;
  const struct {
    const char *id, *key, *data, *text;
  } checks[] = {{"", "", "", "系統內部錯誤: SignerID Null"},
                {"A1", "", "", "系統內部錯誤: SignerKey Null"},
                {"A1", "K", "", "系統內部錯誤: Null data to sign"}};
  for (const auto& c : checks) {
    EXPECT_FALSE(p->SignData(c.id, c.key, c.data, &out));
    int code = 0;
    EXPECT_EQ(Error(p.p, &code), c.text);
    EXPECT_EQ(code, -4);
  }

  // The component's own failure: its message (which carries its code) and the code, "%s(%d)".
  int code = 0;
  Register(UserCert("B000000001", kNow - kDay, kNow + 365 * kDay, {9}), "B000000001.pfx");
  // Registration left its own copy under home/Wend, and signing reads that one. Removing it keeps
  // the registration but takes the file away; the original under files is still there and does not
  // help.
  ASSERT_EQ(std::remove((dir.path() + "/home/Wend/B000000001.pfx").c_str()), 0);
  EXPECT_FALSE(p->SignData("B000000001", "B000000001", "text", &out));
  EXPECT_EQ(Error(p.p, &code), "File Not Found(5902)(5902)") << "registered for signing unasked, but the file is gone";
  EXPECT_EQ(code, -4);

  const TestCert user = UserCert("A123456789", kNow - kDay, kNow + 365 * kDay, {0x01, 0xAB});
  Register(user, "A123456789.pfx");
  ASSERT_TRUE(p->SignData("A123456789", "A123456789", "買進2330", &out)) << Error(p.p);
  ASSERT_NE(out, nullptr);
  const std::string b64 = out;
  EXPECT_EQ(std::strlen(out), b64.size());
  std::free(out);  // the plug-in's texts come from malloc
  // The CString is a throwaway that gives the call something to write to. After a successful
  // signature GetLastError returns FALSE with code 0, so success clears the earlier failure.
  EXPECT_EQ(p->GetLastError(*std::make_unique<CString>(), code), FALSE);
  EXPECT_EQ(code, 0);

  // Base64 of a PKCS#7 message with the signer's certificate, SHA-1, over the
  // text's UTF-16LE code units.
  std::string der(b64.size(), '\0');
  // EVP_DecodeBlock counts padding as data: "QQ==" gives 3 bytes though only one is real. The
  // string may therefore end in up to two extra zeros, which do no harm because
  // d2i_CMS_ContentInfo takes the length from the DER itself.
  der.resize(size_t(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                    reinterpret_cast<const unsigned char*>(b64.data()), int(b64.size()))));
  const unsigned char* q = reinterpret_cast<const unsigned char*>(der.data());
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &q, long(der.size()));
  ASSERT_NE(cms, nullptr);
  X509_STORE* trust = X509_STORE_new();
  X509* caX = zephtest::ReadTestCert(ca.der);
  X509_STORE_add_cert(trust, caX);
  BIO* content = BIO_new(BIO_s_mem());
  // No certificates and no separate content are passed in, so the message has to carry both the
  // signer's certificate and the signed text. The chain must end at the test CA, the one
  // certificate in the store.
  EXPECT_EQ(CMS_verify(cms, nullptr, trust, nullptr, content, CMS_BINARY), 1);
  char* signedBytes = nullptr;
  const long n = BIO_get_mem_data(content, &signedBytes);
  const char16_t expected[] = u"買進2330";
  // Six UTF-16 units of two bytes each make 12 bytes; the terminator of the literal is not part of
  // the signed content.
  EXPECT_EQ(std::string(signedBytes, size_t(n)), std::string(reinterpret_cast<const char*>(expected), 12));
  BIO_free(content);
  X509_free(caX);
  X509_STORE_free(trust);
  CMS_ContentInfo_free(cms);
}

// Stands in for the broker's request object. It writes its text pointer to the start of the
// record, or returns FALSE, or throws, and SignOrder has to turn both failures into an error of
// its own.
struct Source : ICASignSource {
  enum { kGives, kRefuses, kThrows } mode = kGives;
  const char* text = "the broker's sign text";
  BOOL GetStdSignString(void* record) override {
    if (mode == kThrows) throw std::runtime_error("request object");
    if (mode == kRefuses) return FALSE;
    *static_cast<const char**>(record) = text;
    return TRUE;
  }
};

TEST_F(CAPluginTest, SignOrderTakesTheTextFromTheRequestObject) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  Register(UserCert("H100000001", kNow - kDay, kNow + 365 * kDay, {5}), "H100000001.pfx");
  // The text pointer must stay the first member, because Source writes through the record's
  // address as if it were a const char**.
  struct {
    const char* text = nullptr;
    int more = 0;
  } record;
  char* out = nullptr;
  // Leaves a known error behind, so the SignOrder call with a null source can be seen not to touch
  // it.
  EXPECT_FALSE(p->SignData("", "", "", &out));
  EXPECT_FALSE(p->SignOrder("H100000001", "H100000001", nullptr, &record, &out));
  int code = 0;
  EXPECT_EQ(Error(p.p, &code), "系統內部錯誤: SignerID Null") << "a null request leaves the error as it was";

  Source src;
  src.mode = Source::kRefuses;
  EXPECT_FALSE(p->SignOrder("H100000001", "H100000001", &src, &record, &out));
  EXPECT_EQ(Error(p.p, &code), "無法取得簽章資料");
  EXPECT_EQ(code, -1);
  src.mode = Source::kThrows;
  EXPECT_FALSE(p->SignOrder("H100000001", "H100000001", &src, &record, &out));
  EXPECT_EQ(Error(p.p, &code), "GetStdSignString error!!");
  EXPECT_EQ(code, -4);
  src.mode = Source::kGives;
  ASSERT_TRUE(p->SignOrder("H100000001", "H100000001", &src, &record, &out)) << Error(p.p);
  // Compares the two pointers, not the characters: the record holds the very pointer that Source
  // gave.
  EXPECT_EQ(record.text, src.text);
  EXPECT_GT(std::strlen(out), 100u);
  std::free(out);
}

// The value picks the direction: 1 stores szText2 as the id, and 0 reads it back. A read fills
// szText2 only when it comes in empty, so "ABC" is returned for "" while "XYZ" stays as it was.
// None of this needs Init.
TEST_F(CAPluginTest, RequestsOfTheCertificateIdAndUnknownTypes) {
  PluginRef p;
  CAPluginRequest store = Req(CAPLUGIN_CERT_ID, "", "ABC", 1);
  EXPECT_TRUE(p->DoRequest(&store));
  CAPluginRequest read = Req(CAPLUGIN_CERT_ID, "", "", 0);
  EXPECT_TRUE(p->DoRequest(&read));
  EXPECT_STREQ(read.szText2, "ABC");
  CAPluginRequest keep = Req(CAPLUGIN_CERT_ID, "", "XYZ", 0);
  EXPECT_TRUE(p->DoRequest(&keep));
  EXPECT_STREQ(keep.szText2, "XYZ");
  // Refused types must leave the request as the caller filled it.
  for (int type : {1, 2, 3, 5, 7, -1}) {
    CAPluginRequest r = Req(type, "a", "b", 3);
    EXPECT_FALSE(p->DoRequest(&r)) << type;
    EXPECT_STREQ(r.szText1, "a");
    EXPECT_EQ(r.nValue, 3);
  }
}

TEST_F(CAPluginTest, TheStoreSearchTakesTheLatestValidMarkerCertificate) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  // 2026-01-02 03:04:05 to 2030-01-02 03:04:05 UTC, and one ending a year earlier.
  const int64_t from = 1767323045, to2030 = 1893553445, to2029 = 1862017445;
  const TestCert later = UserCert("A123456789", from, to2030, {0x01, 0xAB});
  const TestCert earlier = UserCert("A123456789", from, to2029, {0x02});
  // It ends a year after the best marker certificate, so it would win on date alone if the marker
  // were not checked.
  const TestCert foreign = UserCert("A123456789", from, to2030 + 365 * kDay, {0x03}, false);
  // The expected winner goes in last, so taking the first match found would fail here.
  for (const TestCert* c : {&earlier, &foreign, &later}) AddToMy(*c);
  CAPluginRequest r = Req(CAPLUGIN_SELECT_CERT, "A123456789", "A123456789", 0);
  ASSERT_TRUE(p->DoRequest(&r));
  EXPECT_STREQ(r.szText1, "01ab") << "the later one; the one without the marker does not count";
  // Start and end stand back to back with no separator, 19 characters each.
  EXPECT_STREQ(r.szText2, "2026/01/02 03:04:052030/01/02 03:04:05");

  // Local time through the time zone.
  zephtest::ScopedEnv taipei{"TZ", "CST-8"};
  tzset();
  // Built again because the previous answer overwrote both texts of the request.
  r = Req(CAPLUGIN_SELECT_CERT, "A123456789", "A123456789", 0);
  ASSERT_TRUE(p->DoRequest(&r));
  EXPECT_STREQ(r.szText2, "2026/01/02 11:04:052030/01/02 11:04:05");

  // nValue carries the number of days in and the verdict out, so the request cannot be sent twice
  // without setting it again.
  CAPluginRequest days = Req(CAPLUGIN_QUERY_STORE, "A123456789", "A123456789", 30);
  EXPECT_TRUE(p->DoRequest(&days));
  EXPECT_EQ(days.nValue, 1);
  // An empty signer id still makes DoRequest return TRUE with verdict 0; the reason is found only
  // through GetLastError.
  days = Req(CAPLUGIN_QUERY_STORE, "", "A123456789", 30);
  EXPECT_TRUE(p->DoRequest(&days));
  EXPECT_EQ(days.nValue, 0);
  int code = 0;
  EXPECT_EQ(Error(p.p, &code), "系統內部錯誤: SignerID　格式錯誤");
}

TEST_F(CAPluginTest, EqualOrderFirstFoundStaysAndValidityByDays) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  // Found first, later expiry: the 2026 one stays described.
  AddToMy(UserCert("C100000001", kNow - kDay, kNow + 400 * kDay, {0x0A}));
  AddToMy(UserCert("C100000001", kNow - kDay, kNow + 30 * kDay, {0x0B}));
  CAPluginRequest r = Req(CAPLUGIN_SELECT_CERT, "C100000001", "C100000001", 0);
  ASSERT_TRUE(p->DoRequest(&r));
  EXPECT_STREQ(r.szText1, "0a");

  AddToMy(UserCert("D100000001", kNow - kDay, kNow + 10 * kDay, {0x0C}));
  AddToMy(UserCert("H100000001", kNow - kDay, kNow + 36500 * kDay, {0x0E}));  // a hundred years
  // D ends in 10 days: asked for 30 it gives -1, asked for 5 it gives 1, and E has no certificate,
  // so 0. The large values guard the arithmetic: 36000 days are 3110400000 seconds, beyond a
  // signed 32-bit integer, and INT_MAX days need 64 bits as well. A negative count is accepted and
  // looks back in time.
  const struct {
    const char* who;
    int days, result;
  } cases[] = {{"D100000001", 30, -1},       {"D100000001", 5, 1},        {"E100000001", 5, 0},
               {"D100000001", INT_MAX, -1},  {"H100000001", 36000, 1},    {"H100000001", 30000000, -1},
               {"D100000001", -5, 1}};
  for (const auto& c : cases) {
    CAPluginRequest q = Req(CAPLUGIN_QUERY_STORE, c.who, c.who, c.days);
    // TRUE means that the question was answered, whatever the verdict; even the -99 below comes
    // with TRUE.
    EXPECT_TRUE(p->DoRequest(&q));
    EXPECT_EQ(q.nValue, c.result) << c.who << " " << c.days;
  }

  // Only an expired marker certificate: not found, no text; -2.
  AddToMy(UserCert("F100000001", kNow - 400 * kDay, kNow - kDay, {0x0D}));
  CAPluginRequest q = Req(CAPLUGIN_QUERY_STORE, "F100000001", "F100000001", 5);
  EXPECT_TRUE(p->DoRequest(&q));
  EXPECT_EQ(q.nValue, -2);

  // A store folder others may read is not the user's: -99.
  ASSERT_EQ(::chmod((dir.path() + "/config/Certificates/MY").c_str(), 0755), 0);
  q = Req(CAPLUGIN_QUERY_STORE, "D100000001", "D100000001", 5);
  EXPECT_TRUE(p->DoRequest(&q));
  EXPECT_EQ(q.nValue, -99);
}

TEST_F(CAPluginTest, TheTestSignatureDescribesACertificateTheStoreLacks) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  // Registered but not added to the store, so the search finds nothing and the description has to
  // come from a signature by the component.
  Register(UserCert("G100000001", kNow - kDay, kNow + 365 * kDay, {0x01, 0xAB}), "G100000001.pfx");
  CAPluginRequest r = Req(CAPLUGIN_SELECT_CERT, "G100000001", "G100000001", 0);
  ASSERT_TRUE(p->DoRequest(&r)) << Error(p.p);
  EXPECT_STREQ(r.szText1, "01AB") << "the component's texts";
  // The component's form is shorter than the store's 38 characters, and its serial is in capitals,
  // so the two sources can be told apart.
  EXPECT_EQ(std::strlen(r.szText2), 28u) << r.szText2;
}

TEST_F(CAPluginTest, ACallFromAnotherThreadIsRefused) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  Register(UserCert("J100000001", kNow - kDay, kNow + 365 * kDay, {5}), "J100000001.pfx");
  // Both start as TRUE, so a FALSE afterwards must come from the calls on the other thread.
  BOOL signedThere = TRUE, requested = TRUE;
  int code = 0;
  std::string text;
  std::thread([&] {
    char* out = nullptr;
    signedThere = p->SignData("J100000001", "J100000001", "text", &out);
    CAPluginRequest r = Req(CAPLUGIN_QUERY_STORE, "J100000001", "J100000001", 5);
    requested = p->DoRequest(&r);
    text = Error(p.p, &code);
  }).join();
  // The captured variables are read only after join, when the thread has finished writing them.
  EXPECT_FALSE(signedThere);
  EXPECT_FALSE(requested);
  EXPECT_EQ(code, -4);
  EXPECT_EQ(text, "憑證元件只能在建立它的執行緒上使用");
  char* out = nullptr;
  EXPECT_TRUE(p->SignData("J100000001", "J100000001", "text", &out)) << "still served on its own thread";
  std::free(out);
}


// The first signature of a user without a registration opens the
// component's file prompt (dialog 202) on the headless display; the user
// types the password and the file is registered (mode 2): the next
// signature asks nothing. The password is nowhere on disk.
TEST_F(CAPluginTest, TheFirstSignatureAsksForTheFileAndTheNextDoesNot) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  const TestCert user = UserCert("K100000001", kNow - kDay, kNow + 365 * kDay, {0x0B});
  ::mkdir((dir.path() + "/home/Wend").c_str(), 0700);
  std::ofstream(dir.path() + "/home/Wend/K100000001.pfx", std::ios::binary)
      << zephtest::MakeTestPfx(user, "Typed#5678", {&ca});
  std::string caption, shown;
  char* out = nullptr;
  {
    // SignData does not return while the prompt is open, so the handler works the dialog from
    // inside that call: it reads the caption and the file shown in control 204, types the password
    // into 205 and confirms with IDOK.
    dlgtest::Driver d({[&](HWND h) {
      char buf[512] = {};
      GetWindowTextA(h, buf, sizeof buf);
      caption = buf;
      GetDlgItemTextA(h, 204, buf, sizeof buf);
      shown = buf;
      SetDlgItemTextA(h, 205, "Typed#5678");
      SendMessageA(h, WM_COMMAND, IDOK, 0);
    }});
    ASSERT_TRUE(p->SignData("K100000001", "K100000001", "買進2330", &out)) << Error(p.p);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_FALSE(d.TimedOut());
  }
  std::free(out);
  EXPECT_EQ(caption, "請輸入簽章的憑證檔案資訊");
  EXPECT_NE(shown.find("K100000001.pfx"), std::string::npos) << shown;
  {
    // A driver with no steps: had the second signature opened a prompt, nothing would have
    // answered it.
    dlgtest::Driver none({});
    out = nullptr;
    ASSERT_TRUE(p->SignData("K100000001", "K100000001", "賣出2330", &out)) << Error(p.p);
    EXPECT_FALSE(none.TimedOut()) << "no dialog the second time";
    std::free(out);
  }
  HKEY key = nullptr;
  // The registration is a registry key named after the user id. Mode 2 is what the prompt leaves
  // there, while Register above asks for mode 3.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Certkeep\\K100000001", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD mode = 0, size = sizeof mode;
  EXPECT_EQ(RegQueryValueExA(key, "RegisterMode", nullptr, nullptr, reinterpret_cast<BYTE*>(&mode), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(mode, 2u);
  RegCloseKey(key);
  // Config, machine, home and files all lie below this folder, so one search covers what the
  // components wrote there.
  EXPECT_EQ(zephtest::ReadTree(dir.path()).find("Typed#5678"), std::string::npos) << "not in the hive, logs or files";
}

}  // namespace

namespace {

// The file prompt comes up over the window the user is in (the program's
// login dialog, say), not unowned beneath it.
TEST_F(CAPluginTest, TheFilePromptBelongsToTheActiveWindow) {
  PluginRef p;
  ASSERT_TRUE(p->Init(""));
  const TestCert user = UserCert("K100000002", kNow - kDay, kNow + 365 * kDay, {0x0C});
  ::mkdir((dir.path() + "/home/Wend").c_str(), 0700);
  std::ofstream(dir.path() + "/home/Wend/K100000002.pfx", std::ios::binary)
      << zephtest::MakeTestPfx(user, "Typed#5678", {&ca});
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "CAPluginTestHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  // The host must be active before signing starts, since the prompt takes the active window as its
  // owner.
  SetActiveWindow(host);
  HWND owner = nullptr;
  {
    dlgtest::Driver d({[&](HWND h) {
      // Read while the dialog is open, because its handle is of no use after IDCANCEL has closed
      // it.
      owner = GetWindow(h, GW_OWNER);
      SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }});
    char* out = nullptr;
    EXPECT_FALSE(p->SignData("K100000002", "K100000002", "買進2330", &out));
    // The cancelled signature may have left the pointer null, which free accepts.
    std::free(out);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(owner, host);
  DestroyWindow(host);
}

}  // namespace
