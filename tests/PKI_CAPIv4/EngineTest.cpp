// The signing engine: error texts, user-ID rules, digests, the registration
// of a PFX file and signatures that OpenSSL verifies, with the file prompt
// scripted.
#include <gtest/gtest.h>
#include <zwin/Utf8.h>

#include <openssl/cms.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FileText.h"
#include "pki/ByteBuffer.h"
#include "pki/CertStore.h"
#include "pki/ErrorText.h"
#include "zwin/Adapters.h"

#include <openssl/pkcs12.h>
#include <openssl/rsa.h>

namespace {

using certkeep::CCapiCore;
using namespace certkeep_test;

// The texts are compared whole, so wording and the code in brackets both count. A fresh engine has
// to read 0 in both of its error channels, its own and the system's, before a call has set either.
TEST(CertkeepErrorText, CodesFormatTheirRowOrTheUndefinedOne) {
  EXPECT_STREQ(certkeep::FormatErrorMessage(0), "成功(0)");
  EXPECT_STREQ(certkeep::FormatErrorMessage(5010), "無法在憑證區中,找到指定憑證(5010)");
  EXPECT_STREQ(certkeep::FormatErrorMessage(5070), "使用者按下\"取消\"按鈕(5070)");
  // A code without a row still shows its number. This fallback text ends in a space that the known
  // rows lack, so the space belongs to the expected string.
  EXPECT_STREQ(certkeep::FormatErrorMessage(1234), "錯誤碼未定義(1234) ");
  CCapiCore engine;
  EXPECT_STREQ(engine.GetErrorMsg(), "成功(0)");
  EXPECT_STREQ(engine.GetCapiErrorMsg(), "成功(0)");
  // The simplified edition reads them in its own language and code page;
  // a text the table lacks stays readable, in its traditional form.
  zwin::SetAnsiCodePage(936);
  // The rows below call the formatters while the table is being built, and the loop converts the
  // results afterwards. Both steps have to stay between the two SetAnsiCodePage calls, or texts
  // made for one code page would be read in the other.
  auto read = [](const CString& text) { return zwin::ToUtf8(std::string(text)); };
  const struct {
    CString text;
    const char8_t* utf8;
  } simplified[] = {
      {certkeep::FormatErrorMessage(5070), u8"用户按下\"取消\"按钮(5070)"},
      {certkeep::FormatErrorMessage(1234), u8"错误码未定义(1234) "},
      {engine.GetCapiErrorMsg(), u8"成功(0)"},
      {certkeep::ComponentText("憑證持有人"), u8"证书持有人"},
      {certkeep::ComponentText("台積電"), u8"台積電"},
  };
  for (const auto& c : simplified) EXPECT_EQ(read(c.text), reinterpret_cast<const char*>(c.utf8));
  // The code page is set through a free function and outlives the engine, so it goes back to 950
  // for the tests that follow. The next line shows that the traditional text returns with it.
  zwin::SetAnsiCodePage(950);
  EXPECT_STREQ(certkeep::ComponentText("憑證持有人"), "憑證持有人");
}

// An ID of one letter and nine digits is raised to upper case, while "a12-3456" has another shape
// and keeps its small letter. For common names the rows fix where the ID starts and ends:
// "TWA123456789-00" loses the leading TW and the tail from the hyphen, "B12345678901" is cut after
// nine digits, "12345678XYZ" keeps its eight digits, and "TW" alone leaves nothing.
TEST(CertkeepUserId, NormalisingAndCommonNameRules) {
  const struct {
    const char* in;
    const char* normal;
  } ids[] = {{"a123456789", "A123456789"}, {"a12-3456", "a12-3456"}, {"", ""}};
  for (const auto& c : ids) EXPECT_STREQ(CCapiCore::NormalizeUserId(c.in), c.normal) << c.in;
  const struct {
    const char* cn;
    const char* id;
  } names[] = {{"TWA123456789-00", "A123456789"}, {"A123456789", "A123456789"}, {"12345678XYZ", "12345678"},
               {"TW", ""},                        {"-abc", "-abc"},             {"B12345678901", "B123456789"}};
  for (const auto& c : names) EXPECT_STREQ(CCapiCore::UserIdOfCommonName(c.cn), c.id) << c.cn;
}

// The flags work in two parts. Bit 0x10 picks the ANSI bytes of the text, and the low digit picks
// the digest: 1 is MD5, 3 is SHA-256, 4 is SHA-512, and 0, 2 and 7 fall to SHA-1. For example 0x13
// is SHA-256 over the three bytes of "abc". The result is upper-case hex.
TEST(CertkeepHash, DigestsByFlagsOverUtf16OrAnsiBytes) {
  CCapiCore engine;
  const struct {
    int flags;
    const char* hex;
  } cases[] = {
      {0x11, "900150983CD24FB0D6963F7D28E17F72"},          // MD5 of the three ANSI bytes
      {0x10, "A9993E364706816ABA3E25717850C26C9CD0D89D"},  // SHA-1
      {0x12, "A9993E364706816ABA3E25717850C26C9CD0D89D"},  // other values: SHA-1
      {0x17, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {0x13, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {0x14,
       "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E"
       "2A9AC94FA54CA49F"},
  };
  for (const auto& c : cases) {
    // The flag value is printed on a failure, since several rows share one expected digest and the
    // hex alone would not name the row.
    EXPECT_STREQ(engine.Hash("abc", c.flags), c.hex) << c.flags;
    EXPECT_EQ(engine.GetErrorCode(), 0);
  }
  // Without 0x10 the six bytes of the UTF-16 code units are digested.
  EXPECT_STRNE(engine.Hash("abc", 1), "900150983CD24FB0D6963F7D28E17F72");
  // Empty text is refused with 5005 and an empty result. It does not yield the digest of zero
  // bytes, so a caller can tell the failure from the returned string alone.
  EXPECT_STREQ(engine.Hash("", 0), "");
  EXPECT_EQ(engine.GetErrorCode(), 5005);
}

// The prompt as a user answers it: counts the calls, fills the file and
// password or cancels.
struct ScriptedPrompt {
  // Cancelled prompts are counted too, because the increment comes before the cancel check.
  int calls = 0;
  bool cancel = false;
  std::string folder, file, password;
  // Holds the caption of the latest prompt, by which a test tells a signing prompt from an export
  // prompt.
  std::string caption;
  // The lambda keeps a pointer to this object and reads the fields when the engine asks, so a test
  // can change the answers between two calls without installing again. The object must stay where
  // it is while the prompt is installed.
  void Install() {
    CCapiCore::SetPfxPrompt([this](certkeep::PfxPromptRequest& rq) {
      calls++;
      caption = rq.caption;
      // A cancel returns 5070 before the request is filled; the engine is expected to hand that
      // code on as its own error.
      if (cancel) return 5070;
      rq.folder = folder.c_str();
      rq.fileName = file.c_str();
      rq.password = password.c_str();
      return 0;
    });
  }
  // The prompt belongs to the class CCapiCore, not to one engine. Without this reset it would go
  // on pointing at a destroyed object in the next test.
  ~ScriptedPrompt() { CCapiCore::SetPfxPrompt(nullptr); }
};

// Adds a scripted prompt to the engine fixture. By default the prompt gives the right answer for
// the user A123456789, and a test spoils just the part it is about.
class CertkeepEngine : public EngineFixture {
 protected:
  ScriptedPrompt prompt;
  // The base class is set up first because the prompt's answers are taken from the fixture's
  // folder and password.
  void SetUp() override {
    EngineFixture::SetUp();
    prompt.folder = FilesFolder();
    prompt.file = "A123456789.pfx";
    prompt.password = password;
    prompt.Install();
  }
  // Registers the user's own file with usage mask 0x80, which the certificate bears. The mode is
  // what differs between callers: it decides how often a later signature asks for the file.
  int Register(CCapiCore& e, int mode) {
    return e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", password, mode, 0, 0x80);
  }
};

TEST_F(CertkeepEngine, RegisterPfxCopiesTheFileAndSealsThePassword) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0) << (LPCSTR)e.GetErrorMsg();
  // The file and password came as arguments, so registering has no reason to ask.
  EXPECT_EQ(prompt.calls, 0);
  EXPECT_STREQ(e.GetRegisterPfxFileName(), "A123456789.pfx");
  // The copy lies in the default folder (home + \Wend).
  std::ifstream copy(dir.path() + "/home/Wend/A123456789.pfx", std::ios::binary);
  EXPECT_TRUE(copy.good());

  // The ID is given in small letters and still finds the entry, which was made under the
  // upper-case form. A successful query also fills the getters read on the next lines.
  EXPECT_EQ(e.QueryUserInfo("a123456789"), 0);
  EXPECT_EQ(e.GetRegisterUserMode(), 3);
  EXPECT_STREQ(e.GetCertSubjectCN(), "A123456789");
  EXPECT_STREQ(e.GetCertSerial(), "01AB");

  // The password is nowhere in the clear on disk.
  EXPECT_EQ(zephtest::ReadTree(dir.path() + "/config").find(password), std::string::npos);

  EXPECT_EQ(e.QueryUserInfo("B000000000"), 5018);
  // A failed query resets the mode to -1. Without that, the 3 of the earlier query would pass for
  // the mode of a user who has no entry.
  EXPECT_EQ(e.GetRegisterUserMode(), -1);
  // A key usage the certificate lacks (key encipherment) refuses it.
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", password, 3, 0, 0x20), 5017);
  // A file that is not there and a file the password does not open have separate codes, 5902 and
  // 5208. Later tests depend on that difference to tell which step failed.
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "none.pfx", password, 3, 0, 0), 5902);
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", "wrong", 3, 0, 0), 5208);
}

// A registration names its copy by the certificate's user ID: only a true
// one of a certificate a trusted CA issued, never a path or a self-made
// certificate that would replace another's copy.
TEST_F(CertkeepEngine, RegistrationTakesTrueUserIdsOfTrustedCasOnly) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0) << (LPCSTR)e.GetErrorMsg();
  const std::string copy = dir.path() + "/home/Wend/A123456789.pfx";
  // The bytes are kept so that the copy can be compared whole after the refused registrations; its
  // mere existence would not show a replacement.
  const std::string before = zephtest::ReadAll(copy);
  // This CA is made without an issuer and nothing here has it trusted. What it issues is therefore
  // refused with 5202, even when the common name is a well-formed user ID.
  const zephtest::TestCert ownCa = zephtest::MakeTestCert({{"CN", "Zeph Test CA"}}, Now() - 10, Now() + kYear, {8}, 0x06, nullptr, true);
  struct Case {
    const char* name;
    const char* cn;
    const zephtest::TestCert* issuer;
    int code;
  } cases[] = {
      {"a path", "../../../escaped", &ca, 5014},
      {"a path after a letter", "A1\\..\\..\\x", &ca, 5014},
      {"the user's ID from a CA nobody trusts", "A123456789", &ownCa, 5202},
  };
  // Each round overwrites the same forged.pfx. The issuer's certificate is packed into the file as
  // well, so the 5202 of the last row comes from missing trust and not from an issuer that cannot
  // be found.
  for (const Case& c : cases) {
    const zephtest::TestCert forged = zephtest::MakeTestCert({{"CN", c.cn}}, Now() - 10, Now() + kYear, {0x66}, 0xC0, c.issuer);
    WriteFile("/files/forged.pfx", zephtest::MakeTestPfx(forged, password, {c.issuer}));
    EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "forged.pfx", password, 3, 0, 0), c.code) << c.name;
  }
  // From home/Wend, the name "../../../escaped" climbs past home and past the test's folder to its
  // parent. That is where the copy would land if the common name were used as a path.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../escaped.pfx"));
  EXPECT_EQ(zephtest::ReadAll(copy), before) << "the user's copy stays";
  // The registry entry has to survive along with the file: the serial is still 01AB, not the 66 of
  // the forged certificates.
  ASSERT_EQ(e.QueryUserInfo("A123456789"), 0);
  EXPECT_STREQ(e.GetCertSerial(), "01AB");
  // A file chosen at a signature's prompt is registered on the same terms.
  const zephtest::TestCert other =
      zephtest::MakeTestCert({{"CN", "B123456789"}}, Now() - 10, Now() + kYear, {0x67}, 0xC0, &ownCa);
  WriteFile("/files/B123456789.pfx", zephtest::MakeTestPfx(other, password, {&ownCa}));
  prompt.file = "B123456789.pfx";
  // The signature's own result is left aside here. What counts is that the prompt was answered
  // once and yet left neither an entry nor a copy behind.
  e.SignPkcs7("B123456789", "text", 0, 0x80);
  EXPECT_EQ(prompt.calls, 1);
  EXPECT_EQ(e.QueryUserInfo("B123456789"), 5018) << "not registered";
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/home/Wend/B123456789.pfx"));
}

// The copy and its folder are the owner's alone, as every other key file; a
// default folder an earlier build left open is closed.
TEST_F(CertkeepEngine, TheRegisteredCopyIsTheOwnersAlone) {
  const std::string wend = dir.path() + "/home/Wend";
  ASSERT_EQ(::mkdir(wend.c_str(), 0755), 0);
  // mkdir narrows its mode by the process umask, so chmod sets 0755 exactly. Otherwise a strict
  // umask could create the folder closed already, and the check below would prove nothing.
  ASSERT_EQ(::chmod(wend.c_str(), 0755), 0);
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0) << (LPCSTR)e.GetErrorMsg();
  struct stat st {};
  ASSERT_EQ(::stat((wend + "/A123456789.pfx").c_str(), &st), 0);
  // st_mode also carries the file type; the mask 0777 leaves just the permission bits to compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(wend.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A file that would hold the prompt is refused at once: an iteration count
// past the cap (before any key is derived) and anything but a regular file.
TEST_F(CertkeepEngine, PfxFilesThatWouldHoldThePromptAreRefused) {
  // The MAC's count raised in place: the file is refused before the MAC is checked.
  const std::string good = zephtest::MakeTestPfx(user, password, {&ca});
  // d2i_PKCS12 moves the pointer it is given past what it has read, so it gets a separate variable
  // and not the string's own data pointer.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(good.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(good.size()));
  ASSERT_NE(p12, nullptr);
  const ASN1_INTEGER* iter = nullptr;
  // The pointer returned leads into p12 itself and is not a copy. Setting the number through it
  // therefore changes what i2d_PKCS12 encodes next, while the rest of the file stays as it was
  // made.
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &iter, p12);
  ASSERT_NE(iter, nullptr);
  ASN1_INTEGER_set(const_cast<ASN1_INTEGER*>(iter), 16777216);
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12(p12, &der);
  // The string is built from pointer and length because DER holds zero bytes, at which a C string
  // would end.
  WriteFile("/files/slow.pfx", std::string(reinterpret_cast<char*>(der), size_t(n)));
  OPENSSL_free(der);
  PKCS12_free(p12);
  CCapiCore e;
  // The password given is the right one, so 5210 can only stem from the count; a failed password
  // would read 5208.
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "slow.pfx", password, 3, 0, 0), 5210);
  EXPECT_NE(std::string(e.GetErrorMsg()).find("5210"), std::string::npos);
  // Opening a FIFO for reading blocks until a writer comes, and none does here. If the engine
  // opened it like a regular file, this test would hang instead of failing.
  ASSERT_EQ(::mkfifo((dir.path() + "/files/fifo.pfx").c_str(), 0600), 0);
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "fifo.pfx", password, 3, 0, 0), 5401);
  // The counts read are the largest of the MAC's and the encryptions'.
  struct Count {
    int iter, macIter;
    long most;
  } counts[] = {{2048, 2048, 2048}, {3000, 1000, 3000}, {1000, 4000, 4000}};
  X509* x = zephtest::ReadTestCert(user.der);
  EVP_PKEY* k = zephtest::ReadTestKey(user.keyPem);
  for (const Count& c : counts) {
    // PKCS12_create uses iter for the encryption of key and certificates and macIter for the MAC.
    // The rows make each of them the larger once: 3000 against 1000 gives 3000, and 1000 against
    // 4000 gives 4000. Reading a single count would fail one of the two.
    PKCS12* made = PKCS12_create(password, "test", k, x, nullptr, NID_aes_256_cbc, NID_aes_256_cbc, c.iter, c.macIter, 0);
    unsigned char* bytes = nullptr;
    const int len = i2d_PKCS12(made, &bytes);
    EXPECT_EQ(certkeep::PfxIterations(std::string(reinterpret_cast<char*>(bytes), size_t(len))), c.most) << c.iter;
    OPENSSL_free(bytes);
    PKCS12_free(made);
  }
  EVP_PKEY_free(k);
  X509_free(x);
  // Bytes that do not parse as a PFX give a count of 0, which is no iteration count a real file
  // here would have.
  EXPECT_EQ(certkeep::PfxIterations("not a PFX"), 0);
}

// How often a signature asks for the file, by register mode.
TEST_F(CertkeepEngine, PromptsPerRegisterMode) {
  // The prompts are counted over two signatures by one engine. Mode 1 asks for both, mode 2 for
  // the first, and mode 3 for neither. Without a registration the first signature asks, and its
  // answer serves the second too.
  const struct {
    int mode;  // 0: no registration
    int prompts;
  } cases[] = {{0, 1}, {1, 2}, {2, 1}, {3, 0}};
  for (const auto& c : cases) {
    CCapiCore reg;
    // Registry entries and copied files are wiped in each round. Otherwise the row for mode 0
    // would not be free of an earlier registration, nor would a mode start from a clean state.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Certkeep");
    std::filesystem::remove_all(dir.path() + "/home/Wend");
    if (c.mode) {
      ASSERT_EQ(Register(reg, c.mode), 0) << c.mode;
    }
    prompt.calls = 0;
    // Signing goes through a new engine, because the one that registered was handed the password
    // itself and could hold on to it.
    CCapiCore e;
    for (int i = 0; i < 2; i++) {
      EXPECT_STRNE(e.SignPkcs7("A123456789", "text", 0, 0x80), "") << c.mode << ": " << e.GetErrorCode();
    }
    EXPECT_EQ(prompt.calls, c.prompts) << "mode " << c.mode;
  }
  // The last round, mode 3, never prompts, so this is the caption left by the round for mode 2.
  EXPECT_EQ(prompt.caption, "請輸入簽章的憑證檔案資訊");
}

TEST_F(CertkeepEngine, ModeThreeFailsWithoutItsFileOrPasswordAndNeverAsks) {
  CCapiCore reg;
  ASSERT_EQ(Register(reg, 3), 0);
  // The entry stays in the registry while its file is gone, so the engine finds the user and then
  // fails on the missing copy with 5902.
  ASSERT_EQ(std::remove((dir.path() + "/home/Wend/A123456789.pfx").c_str()), 0);
  CCapiCore e;
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5902);
  EXPECT_EQ(prompt.calls, 0);

  // Registering again brings the copy back, so the next failure can come from the sealed password
  // alone. The key file has to go after this step, once the password has been sealed with it.
  ASSERT_EQ(Register(reg, 3), 0);
  // A sealed password that no longer opens (another user's key).
  ASSERT_EQ(std::remove((dir.path() + "/config/Crypto/protect.key").c_str()), 0);
  CCapiCore f;
  EXPECT_STREQ(f.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(f.GetErrorCode(), 5208);
  EXPECT_EQ(prompt.calls, 0);
}

// A file taken once this run that no longer opens with its password (another
// installation wrote its own copy there) is asked for again, not failed on
// without a step; the new answer still has to open and be the user's.
TEST_F(CertkeepEngine, ASessionsFileThatNoLongerOpensIsAskedForAgain) {
  // The prompt count follows the steps. The first signature asks and succeeds (1). After the file
  // is rewritten, the remembered password fails and the engine asks, but gets a wrong answer (2).
  // The third signature asks again and gets the new password (3).
  CCapiCore reg;
  ASSERT_EQ(Register(reg, 2), 0);
  CCapiCore e;
  ASSERT_STRNE(e.SignPkcs7("A123456789", "text", 0, 0x80), "") << e.GetErrorCode();
  ASSERT_EQ(prompt.calls, 1);
  // The prompt points to the files folder, so the file replaced is the one the session took, not
  // the registered copy under home/Wend.
  WriteFile("/files/A123456789.pfx", zephtest::MakeTestPfx(user, "Other#123", {&ca}));
  prompt.password = "wrong";
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5208);
  EXPECT_EQ(prompt.calls, 2);
  prompt.password = "Other#123";
  EXPECT_STRNE(e.SignPkcs7("A123456789", "text", 0, 0x80), "") << e.GetErrorCode();
  EXPECT_EQ(prompt.calls, 3);
}

TEST_F(CertkeepEngine, CancelledOrWrongFilePromptFailsAndAsksAgainNextTime) {
  // Nothing is registered, so each of the three attempts has to ask: one is cancelled, one gets a
  // wrong password and one succeeds. A failed answer must not be remembered, or the count would
  // stay below 3.
  CCapiCore e;
  prompt.cancel = true;
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5070);
  prompt.cancel = false;
  prompt.password = "wrong";
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5208);
  prompt.password = password;
  EXPECT_STRNE(e.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(prompt.calls, 3);
  // A file of another user's certificate is not this user's.
  EXPECT_STREQ(e.SignPkcs7("B987654321", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5014);
}

// One row of the signing test: the flags passed in and the traits the finished message must show
// because of them. The name becomes the suffix of the test's name.
struct SignCase {
  const char* name;
  int flags;
  bool ansi, detached, withCert, signingTime;
};

// Joins the engine fixture with gtest's parameter interface, so that TEST_P bodies have the
// registered user, the CA and the scripted prompt at hand.
class CertkeepSignForms : public CertkeepEngine, public ::testing::WithParamInterface<SignCase> {};

// Signs one text with the row's flags, lets OpenSSL verify the result, then looks inside the
// message for the certificates, the digest algorithm and the signing-time attribute.
TEST_P(CertkeepSignForms, OpenSslVerifiesEachForm) {
  const SignCase& sc = GetParam();
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0);
  const std::string text = "買進 2330 1000股";
  const CString sig = e.SignPkcs7("A123456789", text.c_str(), sc.flags, 0x80);
  ASSERT_STRNE(sig, "") << e.GetErrorCode();
  EXPECT_EQ(e.GetErrorCode(), 0);
  // Without the ANSI flag the engine signs the text as UTF-16 little-endian, so the verified
  // content is compared with those bytes and not with the string passed in.
  const std::string expected = sc.ansi ? text : Utf16Le(u"買進 2330 1000股");
  CMS_ContentInfo* cms = nullptr;
  // The verifier has to be given whatever the message leaves out: the user's certificate when none
  // is enclosed, and the content when the signature is detached. The parsed message comes back
  // through cms for the checks below.
  const std::string got = VerifyPkcs7(std::string(sig), ca, sc.withCert ? nullptr : &user,
                                      sc.detached ? &expected : nullptr, &cms);
  EXPECT_EQ(got, expected) << "verified, with the signed bytes";
  ASSERT_NE(cms, nullptr);
  STACK_OF(X509)* certs = CMS_get1_certs(cms);
  // CMS_get1_certs gives null when the message holds no certificate, hence the test before
  // counting. The stack belongs to the caller, and sk_X509_pop_free accepts the null too.
  EXPECT_EQ(certs ? sk_X509_num(certs) : 0, sc.withCert ? 1 : 0);
  sk_X509_pop_free(certs, X509_free);
  // The signer and its algorithm are pointers into cms, so cms may be freed only after the last
  // check that uses them.
  CMS_SignerInfo* si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
  X509_ALGOR* dig = nullptr;
  CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &dig, nullptr);
  EXPECT_EQ(OBJ_obj2nid(dig->algorithm), NID_sha1);
  // The lookup returns the attribute's position, which may be 0, and a negative number when it is
  // absent. Comparing with 0 turns that into present or not.
  EXPECT_EQ(CMS_signed_get_attr_by_NID(si, NID_pkcs9_signingTime, -1) >= 0, sc.signingTime);
  CMS_ContentInfo_free(cms);
  // The signature names the signing certificate for the getters.
  EXPECT_STREQ(e.GetCertSerial(), "01AB");
  EXPECT_STREQ(e.GetCertSubject(), "C=TW, O=ZephSec-RA-Demo, CN=A123456789");
}

// Each row after Plain sets one flag and changes one trait, so a failing row points to the flag
// behind it.
INSTANTIATE_TEST_SUITE_P(Flags, CertkeepSignForms,
                         ::testing::Values(SignCase{"Plain", 0, false, false, true, false},
                                           SignCase{"NoCert", 0x100, false, false, false, false},
                                           SignCase{"Detached", 0x400, false, true, true, false},
                                           SignCase{"Ansi", 0x800, true, false, true, false},
                                           SignCase{"SigningTime", 0x2000, false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 0x200 (also with 0x100) puts the signer's chain into the message: here
// the user's certificate and its CA from the PFX file, whose root is not
// trusted (taken), and OpenSSL verifies the message against that CA.
TEST_F(CertkeepEngine, TheChainGoesIntoTheMessage) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0);
  // On its own 0x100 leaves the certificate out of the message. Together with 0x200, as 0x300, the
  // chain wins and both certificates are still there.
  for (int flags : {0x200, 0x300}) {
    const CString sig = e.SignPkcs7("A123456789", "text", flags, 0x80);
    ASSERT_STRNE(sig, "") << flags << ": " << e.GetErrorCode();
    CMS_ContentInfo* cms = nullptr;
    EXPECT_EQ(VerifyPkcs7(std::string(sig), ca, nullptr, nullptr, &cms), Utf16Le(u"text")) << flags;
    ASSERT_NE(cms, nullptr);
    STACK_OF(X509)* certs = CMS_get1_certs(cms);
    EXPECT_EQ(certs ? sk_X509_num(certs) : 0, 2) << flags << ": leaf and CA";
    sk_X509_pop_free(certs, X509_free);
    CMS_ContentInfo_free(cms);
  }
  // A signer whose issuer is nowhere: the chain is partial and refused.
  const zephtest::TestCert otherCa =
      zephtest::MakeTestCert({{"CN", "Unknown CA"}}, Now() - 10, Now() + kYear, {5}, 0x06, nullptr, true);
  const zephtest::TestCert orphan = zephtest::MakeTestCert({{"C", "TW"}, {"CN", "B123456789"}}, Now() - 10,
                                                           Now() + kYear, {6}, 0xC0, &otherCa);
  // The file is packed without the issuing CA, so the chain cannot be completed from the PFX
  // either.
  WriteFile("/files/B123456789.pfx", zephtest::MakeTestPfx(orphan, password));
  // Plain registration would refuse this issuer with 5202 already. The helper gets the entry in
  // place, so that the same code below comes from signing.
  ASSERT_EQ(RegisterUntrusted(e, otherCa, "B123456789.pfx"), 0);
  EXPECT_STREQ(e.SignPkcs7("B123456789", "text", 0x200, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5202);
  EXPECT_STRNE(e.SignPkcs7("B123456789", "text", 0, 0x80), "") << "without the chain it signs";
}

TEST_F(CertkeepEngine, RefusedSignatures) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0);
  // MD5 signatures are refused (collisions let a signed text be swapped).
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0x1000, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5005);
  EXPECT_STREQ(e.SignPkcs7("", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5005);
  EXPECT_STREQ(e.SignPkcs7("A123456789", "", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5005);
  // A usage the certificate lacks.
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0, 0x20), "");
  EXPECT_EQ(e.GetErrorCode(), 5017);
}


// ---- PKCS#1 signatures, file digests, the register mode, PFX import, export
// and a new password

std::string Unhex(const std::string& hex) {
  std::string out;
  // Two digits make one byte, so "01AB" becomes 0x01 and 0xAB. The bound i + 1 drops a last digit
  // without a partner, and std::stoi throws on a pair that does not start with a hex digit.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string Unbase64(const std::string& b64) {
  certkeep::CByteBuffer bytes;
  bytes.FromBase64(b64.c_str());
  return bytes.Bytes();
}

// RSA PKCS#1 v1.5 with the SHA-1 DigestInfo, most significant byte first.
bool VerifyPkcs1(const zephtest::TestCert& cert, const std::string& data, const std::string& sig) {
  X509* x = zephtest::ReadTestCert(cert.der);
  EVP_PKEY* key = X509_get_pubkey(x);
  unsigned char md[20];
  // EVP_PKEY_verify works on a finished digest and not on the data, so the SHA-1 value is computed
  // here first. Naming the digest on the context makes OpenSSL expect the matching DigestInfo
  // inside the padding.
  SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), md);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  const bool ok = EVP_PKEY_verify_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                  EVP_PKEY_CTX_set_signature_md(ctx, EVP_sha1()) == 1 &&
                  EVP_PKEY_verify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(), md, 20) == 1;
  EVP_PKEY_CTX_free(ctx);
  EVP_PKEY_free(key);
  X509_free(x);
  return ok;
}

TEST_F(CertkeepEngine, SignPkcs1VerifiesByOpenSslInHexAndBase64) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0);
  const CString hex = e.SignPkcs1("A123456789", "買進", 0, 0x80);
  ASSERT_STRNE(hex, "") << e.GetErrorCode();
  // A 2048-bit key makes a signature of 256 bytes, and each byte takes two hex digits.
  EXPECT_EQ(hex.GetLength(), 512) << "2048 bits as upper-case hex";
  EXPECT_TRUE(VerifyPkcs1(user, Utf16Le(u"買進"), Unhex(std::string(hex))));
  const CString b64 = e.SignPkcs1("A123456789", "買進", 0x900, 0x80);
  ASSERT_STRNE(b64, "");
  EXPECT_TRUE(VerifyPkcs1(user, "買進", Unbase64(std::string(b64)))) << "Base64 over the ANSI bytes";
  EXPECT_STREQ(e.GetCertSerial(), "01AB");
  // The flags are not shared with SignPkcs7: there 0x2000 adds the signing time, while here it is
  // refused just like 0x1000.
  for (int weak : {0x1000, 0x2000}) {
    EXPECT_STREQ(e.SignPkcs1("A123456789", "text", weak, 0x80), "") << weak;
    EXPECT_EQ(e.GetErrorCode(), 5005) << "MD5 digests are refused";
  }
  // Mode 2 asks once per engine, mode 1 each time.
  for (int mode : {1, 2}) {
    CCapiCore reg;
    // Registering the same user again replaces the mode of the entry, so the rounds need no wipe
    // between them.
    ASSERT_EQ(Register(reg, mode), 0);
    prompt.calls = 0;
    CCapiCore f;
    for (int i = 0; i < 2; i++) EXPECT_STRNE(f.SignPkcs1("A123456789", "text", 0, 0x80), "");
    EXPECT_EQ(prompt.calls, mode == 1 ? 2 : 1) << mode;
  }
}

TEST_F(CertkeepEngine, HashFileDigestsTheFileBytes) {
  CCapiCore e;
  const std::string file = WriteFile("/files/abc.txt", "abc");
  EXPECT_STREQ(e.HashFile(file.c_str(), 1), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_STREQ(e.HashFile(file.c_str(), 0x10), "A9993E364706816ABA3E25717850C26C9CD0D89D") << "0x10 means nothing";
  // An empty file has its own code, 1002, apart from the 5902 of a missing one and the 5005 that
  // Hash gives for empty text.
  EXPECT_STREQ(e.HashFile(WriteFile("/files/empty.txt", "").c_str(), 0), "");
  EXPECT_EQ(e.GetErrorCode(), 1002);
  EXPECT_STREQ(e.HashFile((FilesFolder() + "\\none").c_str(), 0), "");
  EXPECT_EQ(e.GetErrorCode(), 5902);
}

TEST_F(CertkeepEngine, UpdateRegisterModeNeedsTheEntryAndTheFilesPassword) {
  CCapiCore e;
  // Changing the mode does not create an entry: before the user is registered the call fails with
  // 5018, even with the right password.
  EXPECT_EQ(e.UpdateRegisterMode("A123456789", password, 3), 5018);
  ASSERT_EQ(Register(e, 1), 0);
  EXPECT_EQ(e.UpdateRegisterMode("a123456789", "wrong", 3), 5208);
  EXPECT_EQ(e.GetRegisterUserMode(), -1);
  EXPECT_EQ(e.UpdateRegisterMode("a123456789", password, 3), 0);
  EXPECT_EQ(e.QueryUserInfo("A123456789"), 0);
  EXPECT_EQ(e.GetRegisterUserMode(), 3);
  prompt.calls = 0;
  // A new engine shows that the changed mode is read from the registration and is not just kept in
  // the engine that changed it.
  CCapiCore f;
  EXPECT_STRNE(f.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(prompt.calls, 0) << "mode 3 signs unasked";
  EXPECT_EQ(e.UpdateRegisterMode("A123456789", password, 0), 0);
  EXPECT_EQ(e.QueryUserInfo("A123456789"), 0);
  EXPECT_EQ(e.GetRegisterUserMode(), -1) << "mode 0 removes the value";
  // The password was given for both mode changes, and neither may leave it readable under the
  // configuration folder.
  EXPECT_EQ(zephtest::ReadTree(dir.path() + "/config").find(password), std::string::npos);
}

// A PFX file's certificates and key, parsed by OpenSSL with the password.
bool ParsesWith(const std::string& path, const char* pass, std::string* cn = nullptr) {
  std::ifstream in(path, std::ios::binary);
  // The extra brackets around the first argument keep the compiler from reading this line as the
  // declaration of a function.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // An absent or damaged file gives a null result here, which the condition below turns into false
  // before PKCS12_parse is reached.
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  // Success needs a key as well as a certificate, so an export that dropped the private key does
  // not pass.
  const bool ok = p12 && PKCS12_parse(p12, pass, &key, &cert, nullptr) == 1 && key && cert;
  if (ok && cn) {
    char text[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, text, sizeof text);
    *cn = text;
  }
  // The OpenSSL free functions accept null, so the cleanup is the same whichever step failed.
  EVP_PKEY_free(key);
  X509_free(cert);
  PKCS12_free(p12);
  return ok;
}

TEST_F(CertkeepEngine, ImportIntoThePersonalStoreAndExportAgain) {
  CCapiCore e;
  EXPECT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "A123456789.pfx", "wrong", 0, 0), 5208);
  // Key encipherment, which the user's certificate lacks: nothing goes in
  // (the CA certificate after it, without a key, has the last word).
  EXPECT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x20), 5204);
  // The search asks for no usage, so 5010 means that the refused import left nothing in the store,
  // rather than a certificate filtered out by its usage.
  EXPECT_EQ(e.SelectCertFromIE("CN=A123456789", 0x0A, 0), 5010);
  ASSERT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x80), 0);
  EXPECT_STREQ(e.GetCertSerial(), "01AB");
  ASSERT_EQ(e.SelectCertFromIE("CN=A123456789", 0x0A, 0x80), 0);

  // The engine takes folders in Windows form, while the checks read the same place through the
  // native path.
  const std::string out = zwin::ToWinPath(dir.path() + "/out");
  EXPECT_EQ(e.ExportPfx("CN=A123456789", out.c_str(), "Exp#5678", 0x0A, 0x80), 0) << (LPCSTR)e.GetErrorMsg();
  EXPECT_STREQ(e.GetExportedPfxFilePath(), out.c_str());
  EXPECT_STREQ(e.GetExportedPfxFileName(), "A123456789.pfx");
  std::string cn;
  EXPECT_TRUE(ParsesWith(dir.path() + "/out/A123456789.pfx", "Exp#5678", &cn));
  EXPECT_EQ(cn, "A123456789");
  EXPECT_FALSE(ParsesWith(dir.path() + "/out/A123456789.pfx", "other"));

  // Without a password the export asks for one (export mode) rather than
  // writing the key open.
  prompt.calls = 0;
  // The prompt names the files folder and A123456789.pfx, so this export overwrites the very file
  // that was imported. The steps after it take the certificate from the store and no longer need
  // that file.
  prompt.password = "Asked#99";
  EXPECT_EQ(e.ExportPfx("CN=A123456789", out.c_str(), "", 0x0A, 0x80), 0);
  EXPECT_EQ(prompt.calls, 1);
  EXPECT_EQ(prompt.caption, "請輸入匯出的憑證檔案資訊");
  EXPECT_TRUE(ParsesWith(dir.path() + "/files/A123456789.pfx", "Asked#99")) << "into the folder chosen there";
  prompt.cancel = true;
  EXPECT_EQ(e.ExportPfx("CN=A123456789", out.c_str(), "", 0x0A, 0x80), 5070);
  prompt.cancel = false;

  EXPECT_EQ(e.ExportPfx("CN=B000000000", out.c_str(), "Exp#5678", 0x0A, 0x80), 5010);
  // 0x1000: the certificate leaves the store once exported.
  EXPECT_EQ(e.ExportPfx("CN=A123456789", out.c_str(), "Exp#5678", 0x100A, 0x80), 0);
  EXPECT_EQ(e.SelectCertFromIE("CN=A123456789", 0x0A, 0x80), 5010);
}

TEST_F(CertkeepEngine, ExportChoosesThroughTheListWhenSeveralMatch) {
  // The second certificate has the same common name but serial 02 and a later expiry, so a search
  // by name matches two certificates and the engine has to ask which one is meant.
  const zephtest::TestCert second = zephtest::MakeTestCert(
      {{"C", "TW"}, {"CN", "A123456789"}}, Now() - 5, Now() + 2 * kYear, {0x02}, 0xC0, &ca);
  WriteFile("/files/second.pfx", zephtest::MakeTestPfx(second, password, {&ca}));
  CCapiCore e;
  ASSERT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0), 0);
  ASSERT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "second.pfx", password, 0, 0), 0);
  std::vector<std::string> shown;
  int answer = 0;
  // The script captures the test's locals by reference and is installed on the class, so it has to
  // be taken off at the end, before those locals go.
  CCapiCore::SetChoosePrompt([&](const std::vector<PCCERT_CONTEXT>& list, int& chosen) {
    shown.clear();
    // The encoded certificates are copied into strings, so the checks after the call do not depend
    // on the contexts still being valid.
    for (PCCERT_CONTEXT c : list) shown.push_back(std::string(c->pbCertEncoded, c->pbCertEncoded + c->cbCertEncoded));
    if (answer < 0) return 5070;
    chosen = answer;
    return 0;
  });
  const std::string out = zwin::ToWinPath(dir.path() + "/out");
  // Answers 0 and 1 pick each entry of the list in turn. Both exports go to the same path, since
  // the file name comes from the common name the two share.
  for (int i = 0; i < 2; i++) {
    answer = i;
    ASSERT_EQ(e.ExportPfx("CN=A123456789", out.c_str(), "Exp#5678", 0x08, 0), 0);
    ASSERT_EQ(shown.size(), 2u);
    std::ifstream in(dir.path() + "/out/A123456789.pfx", std::ios::binary);
    EXPECT_TRUE(ParsesWith(dir.path() + "/out/A123456789.pfx", "Exp#5678"));
  }
  // A negative answer makes the script cancel, and the export must return that 5070 and not fall
  // back to one of the two.
  answer = -1;
  EXPECT_EQ(e.ExportPfx("CN=A123456789", out.c_str(), "Exp#5678", 0x09, 0), 5070);
  CCapiCore::SetChoosePrompt(nullptr);
}

TEST_F(CertkeepEngine, ChangePfxPasswdRewritesTheFileAndItsRegistration) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0);
  const std::string copy = dir.path() + "/home/Wend/A123456789.pfx";
  const std::string folder = zwin::ToWinPath(dir.path() + "/home/Wend");
  // The wrong old password comes first, so the successful change that follows also shows that the
  // failed one left the copy usable.
  EXPECT_EQ(e.ChangePfxPasswd(folder.c_str(), "A123456789.pfx", "wrong", "New#5678", 0), 5208);
  ASSERT_EQ(e.ChangePfxPasswd(folder.c_str(), "A123456789.pfx", password, "New#5678", 0), 0)
      << (LPCSTR)e.GetErrorMsg();
  EXPECT_TRUE(ParsesWith(copy, "New#5678"));
  EXPECT_FALSE(ParsesWith(copy, password));
  // The registration follows: a mode-3 signature opens the file unasked.
  prompt.calls = 0;
  CCapiCore f;
  EXPECT_STRNE(f.SignPkcs7("A123456789", "text", 0, 0x80), "") << f.GetErrorCode();
  EXPECT_EQ(prompt.calls, 0);
  EXPECT_EQ(zephtest::ReadTree(dir.path() + "/config").find("New#5678"), std::string::npos);

  // The dialog's new password and confirmation must agree.
  std::string typedConfirm = "Other#1";
  CCapiCore::SetChangePrompt([&](certkeep::ChangePromptRequest& rq) {
    rq.folder = FilesFolder().c_str();
    rq.fileName = "A123456789.pfx";
    rq.oldPassword = password;
    rq.newPassword = "Next#0001";
    rq.confirmation = typedConfirm.c_str();
    return 0;
  });
  // Empty arguments make the engine ask for the file and passwords. A confirmation that differs
  // from the new password ends in 5209, before the file is touched.
  EXPECT_EQ(e.ChangePfxPasswd("", "", "", "", 0), 5209);
  EXPECT_TRUE(ParsesWith(dir.path() + "/files/A123456789.pfx", password)) << "unchanged";
  typedConfirm = "Next#0001";
  EXPECT_EQ(e.ChangePfxPasswd("", "", "", "", 0), 0);
  EXPECT_TRUE(ParsesWith(dir.path() + "/files/A123456789.pfx", "Next#0001"));
  CCapiCore::SetChangePrompt(nullptr);
}

TEST_F(CertkeepEngine, RegistrationAsksForAFolderWhenTheDefaultCannotBeUsed) {
  // The default folder's place is a file: it can be neither found nor made.
  ::mkdir((dir.path() + "/home").c_str(), 0700);
  std::ofstream(dir.path() + "/home/Wend") << "x";
  int asked = 0;
  const std::string other = zwin::ToWinPath(dir.path() + "/other");
  bool cancel = false;
  CCapiCore::SetFolderPrompt([&](CString& folder) {
    asked++;
    if (cancel) return 5070;
    folder = other.c_str();
    return 0;
  });
  CCapiCore e;
  EXPECT_EQ(Register(e, 3), 0);
  EXPECT_EQ(asked, 1);
  // The folder chosen at the prompt takes the place of the default, and the getter has to name it
  // so that a caller can find the copy.
  EXPECT_STREQ(e.GetRegisterPfxFilePath(), other.c_str());
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/other/A123456789.pfx"));
  cancel = true;
  // The default place is still blocked, so the engine asks again. The folder chosen before is not
  // taken over silently, or the cancel could not reach the caller.
  EXPECT_EQ(Register(e, 3), 5070);
  CCapiCore::SetFolderPrompt(nullptr);
}

// ---- system and registry services

TEST_F(CertkeepEngine, RegistryValuesOfTheCurrentUser) {
  CCapiCore e;
  // The part after the last backslash is the value's name and the rest is its key, so a path
  // without a separator is refused with 5005 for writing and for reading. Numbers are read back as
  // signed decimal text: -1 returns as "-1".
  const struct {
    const char* path;
    int write;  // 0 string "v", else the number
    int code;
    const char* read;
  } cases[] = {
      {"Software\\Zeph\\Text", 0, 0, "v"},
      {"Software\\Zeph\\Number", -1, 0, "-1"},
      {"NoSeparator", 0, 5005, ""},
      {"", 7, 5005, ""},
  };
  for (const auto& c : cases) {
    const int rc = c.write ? e.RegWriteHKCUInt(c.path, c.write) : e.RegWriteHKCUStr(c.path, "v");
    EXPECT_EQ(rc, c.code) << c.path;
    EXPECT_STREQ(e.RegReadHKCU(c.path), c.read) << c.path;
    EXPECT_EQ(e.GetErrorCode(), c.code) << c.path;
  }
  // The key exists from the rows above and just the value is absent, which is no error: empty text
  // with code 0. A missing key, on the next lines, is reported as 5906.
  EXPECT_STREQ(e.RegReadHKCU("Software\\Zeph\\Missing"), "");
  EXPECT_EQ(e.GetErrorCode(), 0);
  EXPECT_STREQ(e.RegReadHKCU("Software\\NoSuchKey\\Value"), "");
  EXPECT_EQ(e.GetErrorCode(), 5906);
  // The sealed password is binary: never read back as text.
  ASSERT_EQ(Register(e, 3), 0);
  EXPECT_STREQ(e.RegReadHKCU("Software\\Certkeep\\A123456789\\PfxPassword"), "");
  EXPECT_EQ(e.GetErrorCode(), 0);
  // The file name beside it reads back as text, so the empty answer for the password is due to its
  // type and not to a missing entry.
  EXPECT_STRNE(e.RegReadHKCU("Software\\Certkeep\\A123456789\\PfxFileName"), "");
}

TEST_F(CertkeepEngine, CopyLocalFileChecksItsFoldersAndSource) {
  CCapiCore e;
  WriteFile("/files/a.txt", "data");
  WriteFile("/files/empty.txt", "");
  const std::string files = FilesFolder(), target = zwin::ToWinPath(dir.path() + "/copies");
  // The codes separate the causes: an empty target folder is 1001, other empty arguments are 5005,
  // and a source file that is empty or absent is 5902. A file without content is therefore not
  // copied.
  const struct {
    std::string srcFolder, srcFile, dstFolder, dstFile;
    int code;
  } cases[] = {
      {files + "\\", "a.txt", target, "b.txt", 0},  // a folder that ends in "\" gets none more
      {"", "a.txt", target, "b.txt", 5005},
      {files, "a.txt", "", "b.txt", 1001},
      {files, "a.txt", target, "", 5005},
      {files, "empty.txt", target, "c.txt", 5902},
      {files, "none.txt", target, "c.txt", 5902},
  };
  for (const auto& c : cases)
    EXPECT_EQ(e.CopyLocalFile(c.srcFolder.c_str(), c.srcFile.c_str(), c.dstFolder.c_str(), c.dstFile.c_str()), c.code)
        << c.srcFile << " to " << c.dstFolder << "\\" << c.dstFile;
  std::ifstream in(dir.path() + "/copies/b.txt");
  std::string got;
  std::getline(in, got);
  EXPECT_EQ(got, "data");
}

TEST(CertkeepSystem, VersionAdaptersAndSystemErrorTexts) {
  CCapiCore e;
  EXPECT_STREQ(e.GetVersion(), "4.0.1.4");
  EXPECT_EQ(e.GetErrorCode(), 0);
  EXPECT_STREQ(e.GetWindowsSystemName(), "非 Windows 作業系統");
  std::vector<zwin::AdapterRecord> adapters = {{"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "10.0.0.2", 2},
                                               {"wlan0", {0xAA, 0xBB, 0xCC, 0x01, 0x02, 0x03}, "", 3}};
  // The source reads the vector by reference at each call, so changing the vector below is enough
  // to change what the engine sees.
  zwin::SetAdapterSource([&] { return adapters; });
  // Addresses are joined by a line feed with none after the last. The second adapter has no IP
  // address and is listed all the same.
  EXPECT_STREQ(e.GetMacAddress(), "00-1A-2B-3C-4D-5E\nAA-BB-CC-01-02-03");
  EXPECT_EQ(e.GetErrorCode(), 0);
  adapters.assign(17, adapters[0]);  // more than the 16 records the engine makes room for
  EXPECT_STREQ(e.GetMacAddress(), "");
  EXPECT_EQ(e.GetErrorCode(), 5001);
  // With no adapter at all the call fails with the same 5001 as with too many, and the result is
  // empty in both cases.
  adapters.clear();
  EXPECT_STREQ(e.GetMacAddress(), "");
  EXPECT_EQ(e.GetErrorCode(), 5001);
  zwin::SetAdapterSource(nullptr);
}

TEST_F(CertkeepEngine, SystemErrorTextsComeFromTheMessageTable) {
  // A signer whose chain cannot be built: 5202 with the system's "not found".
  const zephtest::TestCert otherCa =
      zephtest::MakeTestCert({{"CN", "Unknown CA"}}, Now() - 10, Now() + kYear, {5}, 0x06, nullptr, true);
  const zephtest::TestCert orphan = zephtest::MakeTestCert({{"C", "TW"}, {"CN", "B123456789"}}, Now() - 10,
                                                           Now() + kYear, {6}, 0xC0, &otherCa);
  WriteFile("/files/B123456789.pfx", zephtest::MakeTestPfx(orphan, password));
  CCapiCore e;
  ASSERT_EQ(RegisterUntrusted(e, otherCa, "B123456789.pfx"), 0);
  EXPECT_STREQ(e.SignPkcs7("B123456789", "text", 0x200, 0x80), "");
  // The system's code is kept beside the engine's 5202. The constant goes through int because the
  // getter's value is compared as a signed number, in which 0x80092004 is negative.
  EXPECT_EQ(e.GetCapiErrorCode(), int(CRYPT_E_NOT_FOUND));
  // The system's text comes first, then a line break and the code in hex, unlike the engine's own
  // rows, which end in a decimal code.
  EXPECT_STREQ(e.GetCapiErrorMsg(), "Cannot find object or property.\r\n(0x80092004)");
}

}  // namespace
