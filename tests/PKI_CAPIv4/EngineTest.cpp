// The signing engine: error texts, user-ID rules, digests, the registration
// of a PFX file and signatures that OpenSSL verifies, with the file prompt
// scripted.
#include <gtest/gtest.h>

#include <openssl/cms.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FileText.h"
#include "pki/ErrorText.h"

namespace {

using certkeep::CCapiCore;
using namespace certkeep_test;

TEST(CertkeepErrorText, CodesFormatTheirRowOrTheUndefinedOne) {
  EXPECT_STREQ(certkeep::FormatErrorMessage(0), "成功(0)");
  EXPECT_STREQ(certkeep::FormatErrorMessage(5010), "無法在憑證區中,找到指定憑證(5010)");
  EXPECT_STREQ(certkeep::FormatErrorMessage(5070), "使用者按下\"取消\"按鈕(5070)");
  EXPECT_STREQ(certkeep::FormatErrorMessage(1234), "錯誤碼未定義(1234) ");
  CCapiCore engine;
  EXPECT_STREQ(engine.GetErrorMsg(), "成功(0)");
  EXPECT_STREQ(engine.GetCapiErrorMsg(), "成功(0)");
}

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
    EXPECT_STREQ(engine.Hash("abc", c.flags), c.hex) << c.flags;
    EXPECT_EQ(engine.GetErrorCode(), 0);
  }
  // Without 0x10 the six bytes of the UTF-16 code units are digested.
  EXPECT_STRNE(engine.Hash("abc", 1), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_STREQ(engine.Hash("", 0), "");
  EXPECT_EQ(engine.GetErrorCode(), 5005);
}

// The prompt as a user answers it: counts the calls, fills the file and
// password or cancels.
struct ScriptedPrompt {
  int calls = 0;
  bool cancel = false;
  std::string folder, file, password;
  std::string caption;
  void Install() {
    CCapiCore::SetPfxPrompt([this](certkeep::PfxPromptRequest& rq) {
      calls++;
      caption = rq.caption;
      if (cancel) return 5070;
      rq.folder = folder.c_str();
      rq.fileName = file.c_str();
      rq.password = password.c_str();
      return 0;
    });
  }
  ~ScriptedPrompt() { CCapiCore::SetPfxPrompt(nullptr); }
};

class CertkeepEngine : public EngineFixture {
 protected:
  ScriptedPrompt prompt;
  void SetUp() override {
    EngineFixture::SetUp();
    prompt.folder = FilesFolder();
    prompt.file = "A123456789.pfx";
    prompt.password = password;
    prompt.Install();
  }
  int Register(CCapiCore& e, int mode) {
    return e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", password, mode, 0, 0x80);
  }
};

TEST_F(CertkeepEngine, RegisterPfxCopiesTheFileAndSealsThePassword) {
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0) << (LPCSTR)e.GetErrorMsg();
  EXPECT_EQ(prompt.calls, 0);
  EXPECT_STREQ(e.GetRegisterPfxFileName(), "A123456789.pfx");
  // The copy lies in the default folder (home + \Wend).
  std::ifstream copy(dir.path() + "/home/Wend/A123456789.pfx", std::ios::binary);
  EXPECT_TRUE(copy.good());

  EXPECT_EQ(e.QueryUserInfo("a123456789"), 0);
  EXPECT_EQ(e.GetRegisterUserMode(), 3);
  EXPECT_STREQ(e.GetCertSubjectCN(), "A123456789");
  EXPECT_STREQ(e.GetCertSerial(), "01AB");

  // The password is nowhere in the clear on disk.
  EXPECT_EQ(zephtest::ReadTree(dir.path() + "/config").find(password), std::string::npos);

  EXPECT_EQ(e.QueryUserInfo("B000000000"), 5018);
  EXPECT_EQ(e.GetRegisterUserMode(), -1);
  // A key usage the certificate lacks (key encipherment) refuses it.
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", password, 3, 0, 0x20), 5017);
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "none.pfx", password, 3, 0, 0), 5902);
  EXPECT_EQ(e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", "wrong", 3, 0, 0), 5208);
}

// How often a signature asks for the file, by register mode.
TEST_F(CertkeepEngine, PromptsPerRegisterMode) {
  const struct {
    int mode;  // 0: no registration
    int prompts;
  } cases[] = {{0, 1}, {1, 2}, {2, 1}, {3, 0}};
  for (const auto& c : cases) {
    CCapiCore reg;
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Certkeep");
    std::filesystem::remove_all(dir.path() + "/home/Wend");
    if (c.mode) {
      ASSERT_EQ(Register(reg, c.mode), 0) << c.mode;
    }
    prompt.calls = 0;
    CCapiCore e;
    for (int i = 0; i < 2; i++) {
      EXPECT_STRNE(e.SignPkcs7("A123456789", "text", 0, 0x80), "") << c.mode << ": " << e.GetErrorCode();
    }
    EXPECT_EQ(prompt.calls, c.prompts) << "mode " << c.mode;
  }
  EXPECT_EQ(prompt.caption, "請輸入簽章的憑證檔案資訊");
}

TEST_F(CertkeepEngine, ModeThreeFailsWithoutItsFileOrPasswordAndNeverAsks) {
  CCapiCore reg;
  ASSERT_EQ(Register(reg, 3), 0);
  ASSERT_EQ(std::remove((dir.path() + "/home/Wend/A123456789.pfx").c_str()), 0);
  CCapiCore e;
  EXPECT_STREQ(e.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5902);
  EXPECT_EQ(prompt.calls, 0);

  ASSERT_EQ(Register(reg, 3), 0);
  // A sealed password that no longer opens (another user's key).
  ASSERT_EQ(std::remove((dir.path() + "/config/Crypto/protect.key").c_str()), 0);
  CCapiCore f;
  EXPECT_STREQ(f.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(f.GetErrorCode(), 5208);
  EXPECT_EQ(prompt.calls, 0);
}

TEST_F(CertkeepEngine, CancelledOrWrongFilePromptFailsAndAsksAgainNextTime) {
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

struct SignCase {
  const char* name;
  int flags;
  bool ansi, detached, withCert, signingTime;
};

class CertkeepSignForms : public CertkeepEngine, public ::testing::WithParamInterface<SignCase> {};

TEST_P(CertkeepSignForms, OpenSslVerifiesEachForm) {
  const SignCase& sc = GetParam();
  CCapiCore e;
  ASSERT_EQ(Register(e, 3), 0);
  const std::string text = "買進 2330 1000股";
  const CString sig = e.SignPkcs7("A123456789", text.c_str(), sc.flags, 0x80);
  ASSERT_STRNE(sig, "") << e.GetErrorCode();
  EXPECT_EQ(e.GetErrorCode(), 0);
  const std::string expected = sc.ansi ? text : Utf16Le(u"買進 2330 1000股");
  CMS_ContentInfo* cms = nullptr;
  const std::string got = VerifyPkcs7(std::string(sig), ca, sc.withCert ? nullptr : &user,
                                      sc.detached ? &expected : nullptr, &cms);
  EXPECT_EQ(got, expected) << "verified, with the signed bytes";
  ASSERT_NE(cms, nullptr);
  STACK_OF(X509)* certs = CMS_get1_certs(cms);
  EXPECT_EQ(certs ? sk_X509_num(certs) : 0, sc.withCert ? 1 : 0);
  sk_X509_pop_free(certs, X509_free);
  CMS_SignerInfo* si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
  X509_ALGOR* dig = nullptr;
  CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &dig, nullptr);
  EXPECT_EQ(OBJ_obj2nid(dig->algorithm), NID_sha1);
  EXPECT_EQ(CMS_signed_get_attr_by_NID(si, NID_pkcs9_signingTime, -1) >= 0, sc.signingTime);
  CMS_ContentInfo_free(cms);
  // The signature names the signing certificate for the getters.
  EXPECT_STREQ(e.GetCertSerial(), "01AB");
  EXPECT_STREQ(e.GetCertSubject(), "C=TW, O=ZephSec-RA-Demo, CN=A123456789");
}

INSTANTIATE_TEST_SUITE_P(Flags, CertkeepSignForms,
                         ::testing::Values(SignCase{"Plain", 0, false, false, true, false},
                                           SignCase{"NoCert", 0x100, false, false, false, false},
                                           SignCase{"Detached", 0x400, false, true, true, false},
                                           SignCase{"Ansi", 0x800, true, false, true, false},
                                           SignCase{"SigningTime", 0x2000, false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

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

}  // namespace
