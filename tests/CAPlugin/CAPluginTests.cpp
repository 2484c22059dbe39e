// The certificate plug-in as the trade manager uses it: loaded by name, set
// up with its store, and asked for the certificate id, the store's state of a
// certificate and the selection of one, over PKCS#12 files made here.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "ICAPlugin.h"
#include "TempDir.h"
#include "sim/BrokerCert.h"
#include "sim/BrokerCertMake.h"

namespace {

constexpr int64_t kDayMs = 86400000;

int64_t NowMs() { return static_cast<int64_t>(time(nullptr)) * 1000; }

// The plug-in library of the install image.
struct Plugin {
  void* lib = nullptr;
  ICAPlugin* (*get)() = nullptr;
  void (*setFolder)(const char*) = nullptr;
  Plugin() {
    lib = dlopen(ZEPH_TEST_INSTALL_DIR "/caWend.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    // Symbols are objects to dlsym: copied into the function pointers.
    void* g = dlsym(lib, "GetCAPlugin");
    void* f = dlsym(lib, "CAPluginSetProgramFolder");
    if (g) std::memcpy(&get, &g, sizeof g);
    if (f) std::memcpy(&setFolder, &f, sizeof f);
  }
  ~Plugin() {
    if (setFolder) setFolder(nullptr);
    if (lib) dlclose(lib);
  }
};

void Write(const std::string& path, const std::string& text, mode_t mode = 0600) {
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

CAPluginRequest Req(int kind, const std::string& t1, const std::string& t2, int value) {
  CAPluginRequest r{};
  r.nKind = kind;
  std::strncpy(r.szText1, t1.c_str(), sizeof r.szText1 - 1);
  std::strncpy(r.szText2, t2.c_str(), sizeof r.szText2 - 1);
  r.nValue = value;
  return r;
}

// A program folder whose Sim/Certs holds a valid, an ending and an expired
// certificate of the CA, each in a PKCS#12 file under the store's password.
class CAPluginTest : public ::testing::Test {
 protected:
  struct Made {
    sim::MadeCert cert;
    std::string serial;
  };
  void SetUp() override {
    ASSERT_NE(m_plugin.get, nullptr) << dlerror();
    ASSERT_NE(m_plugin.setFolder, nullptr);
    m_plugin.setFolder(m_dir.path().c_str());
    m_store = m_dir.file("Sim");
    ASSERT_EQ(::mkdir(m_store.c_str(), 0700), 0);
    m_store += "/Certs";
    ASSERT_EQ(::mkdir(m_store.c_str(), 0700), 0);
    m_password = "Pw-" + std::to_string(NowMs() % 1000003) + "-x";
    const int64_t now = NowMs();
    const sim::MadeCert ca = sim::MakeCertificate("Test CA", now - 400 * kDayMs, now + 4000 * kDayMs, 1);
    m_valid = Make(ca, "valid user", now - kDayMs, now + 365 * kDayMs, 2, "valid.pfx");
    m_ending = Make(ca, "ending user", now - kDayMs, now + 10 * kDayMs, 3, "ending.pfx");
    m_expired = Make(ca, "expired user", now - 30 * kDayMs, now - kDayMs, 4, "expired.pfx");
    Write(m_store + "/Certs.ini", "[PFX]\nPassword=" + m_password + "\n");
  }
  Made Make(const sim::MadeCert& ca, const char* cn, int64_t from, int64_t to, long serial, const char* file) {
    Made m;
    m.cert = sim::MakeCertificate(cn, from, to, serial, ca.certPem, ca.keyPem);
    Write(m_store + "/" + file, sim::MakePkcs12(m.cert.certPem, m.cert.keyPem, ca.certPem, m_password, cn));
    sim::CertFacts f;
    EXPECT_TRUE(sim::ReadCertFacts(m.cert.certPem, f));
    m.serial = f.serial;
    return m;
  }
  ICAPlugin* Ready() {
    ICAPlugin* p = m_plugin.get();
    EXPECT_NE(p, nullptr);
    if (p) { EXPECT_TRUE(p->Initialize("")); }
    return p;
  }

  Plugin m_plugin;
  zephtest::TempDir m_dir;
  std::string m_store, m_password;
  Made m_valid, m_ending, m_expired;
};

TEST_F(CAPluginTest, InitializeTakesOnlyAStoreBelowTheProgramFolder) {
  ICAPlugin* p = m_plugin.get();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* param;
    BOOL ok;
  } cases[] = {{"", TRUE},          {"Sim/Certs", TRUE},  {"Sim", TRUE},      {"../Certs", FALSE},
               {"Sim/../Sim", FALSE}, {"/etc", FALSE},      {"Sim\\Certs", FALSE}, {"Missing", FALSE},
               {"Sim//Certs", FALSE}};
  for (const Case& c : cases) EXPECT_EQ(p->Initialize(c.param), c.ok) << c.param;
  CAPluginRequest r = Req(CAPLUGIN_QUERY_STORE, "demo", m_valid.serial, 30);
  EXPECT_FALSE(p->Request(&r)) << "a failed initialisation leaves no store";
  p->AddRef();
  EXPECT_EQ(p->Release(), 1);
  EXPECT_EQ(p->Release(), 0);
}

TEST_F(CAPluginTest, StoreQueryAnswersTheCertificatesState) {
  ICAPlugin* p = Ready();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* name;
    std::string key;
    int days;
    int status;
  } cases[] = {
      {"valid", m_valid.serial, 30, CAPLUGIN_STATUS_VALID},
      {"valid, key in lower case", "0" + std::to_string(2), 30, CAPLUGIN_STATUS_VALID},
      {"ending within the day count", m_ending.serial, 30, CAPLUGIN_STATUS_EXPIRING},
      {"ending after a shorter day count", m_ending.serial, 5, CAPLUGIN_STATUS_VALID},
      {"no day count: 30", m_ending.serial, 0, CAPLUGIN_STATUS_EXPIRING},
      {"expired", m_expired.serial, 30, CAPLUGIN_STATUS_EXPIRED},
      {"not in the store", "7F", 30, CAPLUGIN_STATUS_NONE},
  };
  ASSERT_EQ(m_valid.serial, "02");
  for (const Case& c : cases) {
    CAPluginRequest r = Req(CAPLUGIN_QUERY_STORE, "demo", c.key, c.days);
    EXPECT_TRUE(p->Request(&r)) << c.name;
    EXPECT_EQ(r.nValue, c.status) << c.name;
  }
  CAPluginRequest noSigner = Req(CAPLUGIN_QUERY_STORE, "", m_valid.serial, 30);
  EXPECT_FALSE(p->Request(&noSigner));
  CAPluginRequest unknown = Req(5, "demo", "", 0);
  EXPECT_FALSE(p->Request(&unknown));
  EXPECT_FALSE(p->Request(nullptr));
  p->Release();
}

TEST_F(CAPluginTest, SelectionGivesTheValidCertificateAndItsSubject) {
  ICAPlugin* p = Ready();
  ASSERT_NE(p, nullptr);
  CAPluginRequest r = Req(CAPLUGIN_SELECT_CERT, "demo", m_valid.serial, 0);
  ASSERT_TRUE(p->Request(&r));
  EXPECT_EQ(std::string(r.szText1), m_valid.cert.certPem);
  EXPECT_NE(std::string(r.szText2).find("CN=valid user"), std::string::npos) << r.szText2;
  EXPECT_EQ(std::string(r.szText1).find("PRIVATE"), std::string::npos) << "no key leaves the store";

  struct Case {
    const char* name;
    std::string signer, key;
  } refused[] = {
      {"expired", "demo", m_expired.serial},
      {"not in the store", "demo", "7F"},
      {"no signer", "", m_valid.serial},
  };
  for (const Case& c : refused) {
    CAPluginRequest x = Req(CAPLUGIN_SELECT_CERT, c.signer, c.key, 0);
    EXPECT_FALSE(p->Request(&x)) << c.name;
    EXPECT_STREQ(x.szText1, "") << c.name;
    EXPECT_STREQ(x.szText2, "") << c.name;
  }
  p->Release();
}

// The signature the broker's sign check verifies: over the text, by the key's
// certificate, which it leaves out (the broker holds it).
TEST_F(CAPluginTest, SigningAnswersADetachedSignatureOfTheKeysCertificate) {
  ICAPlugin* p = Ready();
  ASSERT_NE(p, nullptr);
  CAPluginRequest r = Req(CAPLUGIN_SIGN, "sign me", m_valid.serial, 0);
  ASSERT_TRUE(p->Request(&r));
  const std::string signature = r.szText1;
  EXPECT_EQ(signature.rfind("-----BEGIN CMS-----", 0), 0u) << signature;
  EXPECT_NE(std::string(r.szText2).find("CN=valid user"), std::string::npos) << r.szText2;
  EXPECT_EQ(signature.find("PRIVATE"), std::string::npos) << "no key leaves the store";
  const std::string certLine = m_valid.cert.certPem.substr(m_valid.cert.certPem.find('\n') + 1, 60);
  EXPECT_EQ(signature.find(certLine), std::string::npos) << "the certificate is left out";

  struct Case {
    const char* name;
    std::string text, key;
  } refused[] = {
      {"expired", "sign me", m_expired.serial},
      {"not in the store", "sign me", "7F"},
      {"no text", "", m_valid.serial},
      {"a text too long", std::string(1025, 'x'), m_valid.serial},
  };
  for (const Case& c : refused) {
    CAPluginRequest x = Req(CAPLUGIN_SIGN, c.text, c.key, 0);
    EXPECT_FALSE(p->Request(&x)) << c.name;
    EXPECT_STREQ(x.szText1, "") << c.name;
    EXPECT_STREQ(x.szText2, "") << c.name;
  }
  p->Release();
  ICAPlugin* fresh = m_plugin.get();
  ASSERT_NE(fresh, nullptr);
  CAPluginRequest early = Req(CAPLUGIN_SIGN, "sign me", m_valid.serial, 0);
  EXPECT_FALSE(fresh->Request(&early)) << "before Initialize";
  fresh->Release();
}

// A store the settings' password does not open, or without its settings,
// answers unreadable and selects nothing; what is written holds no secret.
TEST_F(CAPluginTest, WrongOrMissingPasswordAndNothingSecretWritten) {
  struct Case {
    const char* name;
    const char* settings;  // null: no Certs.ini
  } cases[] = {{"wrong password", "[PFX]\nPassword=not-it\n"}, {"no settings file", nullptr},
               {"no password in it", "[Other]\nPassword=x\n"}};
  for (const Case& c : cases) {
    if (c.settings)
      Write(m_store + "/Certs.ini", c.settings);
    else
      ::unlink((m_store + "/Certs.ini").c_str());
    testing::internal::CaptureStderr();
    ICAPlugin* p = Ready();
    ASSERT_NE(p, nullptr);
    CAPluginRequest q = Req(CAPLUGIN_QUERY_STORE, "demo", m_valid.serial, 30);
    EXPECT_TRUE(p->Request(&q)) << c.name;
    EXPECT_EQ(q.nValue, CAPLUGIN_STATUS_UNREADABLE) << c.name;
    CAPluginRequest s = Req(CAPLUGIN_SELECT_CERT, "demo", m_valid.serial, 0);
    EXPECT_FALSE(p->Request(&s)) << c.name;
    p->Release();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be opened"), std::string::npos) << c.name << ": " << err;
    EXPECT_EQ(err.find(m_password), std::string::npos) << c.name;
    EXPECT_EQ(err.find("not-it"), std::string::npos) << c.name;
    EXPECT_EQ(err.find("PRIVATE"), std::string::npos) << c.name;
  }
}

TEST_F(CAPluginTest, CertificateIdIsRememberedFilledAndCleared) {
  ICAPlugin* p = m_plugin.get();
  ASSERT_NE(p, nullptr);
  struct Step {
    int value;
    const char* text2;   // given
    BOOL ok;
    const char* after;   // text2 after
    bool clearFirst;
  } steps[] = {
      {0, "", TRUE, "", false},           // nothing remembered yet
      {1, "CERT-7", TRUE, "CERT-7", false},
      {0, "", TRUE, "CERT-7", false},     // an empty text is filled
      {0, "MINE", TRUE, "MINE", false},   // a given one is kept
      {0, "", TRUE, "", true},            // cleared
      {2, "X", FALSE, "X", false},
  };
  for (const Step& s : steps) {
    if (s.clearFirst) p->ClearCache();
    CAPluginRequest r = Req(CAPLUGIN_CERT_ID, "demo", s.text2, s.value);
    EXPECT_EQ(p->Request(&r), s.ok) << s.value << " " << s.text2;
    EXPECT_STREQ(r.szText2, s.after) << s.value << " " << s.text2;
  }
  p->Release();
}

// The install image's store under the plug-in's own folder: the demo user's
// certificates of kinds 1 and 2, as the broker's login answer names them.
TEST(CAPluginImage, TheDemoCertificatesOfTheInstallImage) {
  Plugin plugin;
  ASSERT_NE(plugin.get, nullptr) << dlerror();
  plugin.setFolder(nullptr);
  ICAPlugin* p = plugin.get();
  ASSERT_TRUE(p->Initialize(""));
  for (const char* pem : {"demo1.pem", "demo2.pem"}) {
    std::ifstream in(std::string(ZEPH_TEST_INSTALL_DIR "/Sim/Certs/") + pem, std::ios::binary);
    const std::string cert((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sim::CertFacts f;
    ASSERT_TRUE(sim::ReadCertFacts(cert, f)) << pem;
    CAPluginRequest q = Req(CAPLUGIN_QUERY_STORE, "demo", f.serial, 30);
    ASSERT_TRUE(p->Request(&q)) << pem;
    EXPECT_EQ(q.nValue, CAPLUGIN_STATUS_VALID) << pem;
    CAPluginRequest s = Req(CAPLUGIN_SELECT_CERT, "demo", f.serial, 0);
    ASSERT_TRUE(p->Request(&s)) << pem;
    EXPECT_EQ(std::string(s.szText1), cert) << pem;
    EXPECT_EQ(std::string(s.szText2), f.subject) << pem;
  }
  p->Release();
}

}  // namespace
