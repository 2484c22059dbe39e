// The component's Java front end under a real JVM: a Java program calls the
// native methods of com.Fenn.CertkeepATL on its own engine, and what it
// signs is checked here by OpenSSL. The UTF-16 conversions are checked
// without a JVM.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "jni/JavaText.h"
#include "pki/KeyRequest.h"

namespace {

using namespace certkeep_test;

class CertkeepJava : public EngineFixture {
 protected:
  // The probe's "name=value" lines.
  std::map<std::string, std::string> RunProbe() {
    std::string command;
    if (*ZEPH_JAVA_PRELOAD)
      command = "LD_PRELOAD=" ZEPH_JAVA_PRELOAD " ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
    command += "'" ZEPH_JAVA "' -Xint -cp '" ZEPH_JAVA_CLASSES "' -Dcertkeep.library='" ZEPH_TEST_INSTALL_DIR
               "/CertkeepATLJava.so' CertkeepJavaProbe '" +
               FilesFolder() + "' A123456789.pfx '" + password + "' 2>&1";
    std::map<std::string, std::string> out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char line[8192];
    while (std::fgets(line, sizeof line, p)) {
      std::string l(line);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      const size_t eq = l.find('=');
      if (eq != std::string::npos) out[l.substr(0, eq)] = l.substr(eq + 1);
      else out["(output)"] += l + "\n";
    }
    out["(exit)"] = std::to_string(pclose(p));
    return out;
  }
};

TEST_F(CertkeepJava, AJavaProgramRegistersSelectsAndSigns) {
  auto got = RunProbe();
  ASSERT_EQ(got["(exit)"], "0") << got["(output)"];
  // Null strings answer the failure value without reaching the engine.
  EXPECT_EQ(got["nullAccept"], "-1");
  EXPECT_EQ(got["nullQueryKeepsError"], "-1/0");
  EXPECT_EQ(got["nullSign"], "true");
  // An empty text result reaches Java as null; the error code tells why.
  EXPECT_EQ(got["emptyIsNull"], "true");
  EXPECT_EQ(got["emptyHash"], "true/5005");
  EXPECT_EQ(got["version"], "4.0.1.4") << "the front end's own version record";
  EXPECT_EQ(got["register"], "0");
  EXPECT_EQ(got["import"], "0");
  EXPECT_EQ(got["select"], "0");
  EXPECT_EQ(got["cn"], "A123456789");
  certkeep::CCapiCore here;
  EXPECT_EQ(got["hash"], std::string(here.Hash("買進 2330", 0x13))) << "SHA-256 of the same ANSI bytes";
  EXPECT_EQ(got["signError"], "0");
  const std::string signedBytes = Utf16Le(u"買進 2330");
  EXPECT_EQ(VerifyPkcs7(got["signature"], ca), signedBytes) << "OpenSSL verifies the Java call's signature";
  EXPECT_EQ(got["pkcs1"].size(), 512u);
  // A request made through Java: its proof of possession verifies.
  EXPECT_EQ(got["provider"], "0");
  EXPECT_EQ(got["keyBits"], "5301") << "short keys are refused";
  std::string der;
  ASSERT_TRUE(certkeep::DecodeBase64(got["request"].c_str(), der)) << got["request"];
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509_REQ* req = d2i_X509_REQ(nullptr, &p, long(der.size()));
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(X509_REQ_verify(req, X509_REQ_get0_pubkey(req)), 1);
  X509_REQ_free(req);
}

TEST(CertkeepJavaText, SurrogatePairsAreJoinedAndSplit) {
  const uint16_t units[] = {0x8CB7, 0xD840, 0xDC00, 0x0041, 0xD800};  // 買, U+20000, A, a lone surrogate
  BSTR b = certkeep::jni::BstrOfUtf16(units, 5);
  ASSERT_EQ(SysStringLen(b), 4u);
  EXPECT_EQ(uint32_t(b[1]), 0x20000u) << "one character beyond the BMP";
  EXPECT_EQ(uint32_t(b[3]), 0xD800u);
  EXPECT_EQ(certkeep::jni::Utf16OfBstr(b), std::u16string(u"\u8CB7\U00020000A") + char16_t(0xD800));
  SysFreeString(b);
  BSTR empty = certkeep::jni::BstrOfUtf16(units, 0);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

}  // namespace
