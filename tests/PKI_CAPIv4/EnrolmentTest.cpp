// Enrolment: the key settings, a PKCS#10 request OpenSSL verifies, and the
// authority's reply installed with the new key linked, in a user's own
// settings folder.
#include <gtest/gtest.h>

#include <openssl/pkcs7.h>
#include <openssl/x509v3.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "pki/KeyRequest.h"

namespace {

using certkeep::CCapiCore;
using certkeep::CKeyRequest;
using namespace certkeep_test;

// Undoes the Base64 and parses the DER as a PKCS#10 request; nullptr when either step fails. d2i
// moves the pointer it is given past what it read, so it gets the local p. The caller frees the
// result with X509_REQ_free.
X509_REQ* ReadRequest(const CString& b64) {
  std::string der;
  if (!certkeep::DecodeBase64(b64, der)) return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  return d2i_X509_REQ(nullptr, &p, long(der.size()));
}

// The authority's certificate for the request's key, signed by ca.
std::string IssueFor(X509_REQ* req, const zephtest::TestCert& ca, long serial) {
  X509* caX = zephtest::ReadTestCert(ca.der);
  EVP_PKEY* caKey = zephtest::ReadTestKey(ca.keyPem);
  X509* x = X509_new();
  // X.509 stores its version as one less than its name, so 2 means v3, the version that may carry
  // the key usage extension added below.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
  // Valid from a minute ago until a day from now, so the certificate is already in force when the
  // test installs it.
  X509_gmtime_adj(X509_getm_notBefore(x), -60);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_subject_name(x, X509_REQ_get_subject_name(req));
  X509_set_issuer_name(x, X509_get_subject_name(caX));
  // X509_REQ_get_pubkey hands out a counted reference, hence the EVP_PKEY_free below; the get0
  // form used in the test lends its key and is not freed.
  EVP_PKEY* pub = X509_REQ_get_pubkey(req);
  X509_set_pubkey(x, pub);
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, caX, x, nullptr, nullptr, 0);
  if (X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, NID_key_usage, "critical,digitalSignature,nonRepudiation")) {
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
  }
  // Signing comes last because the signature covers the encoded names, dates, key and extension; a
  // field set afterwards would not be under it.
  X509_sign(x, caKey, EVP_sha256());
  // With a null pointer i2d_X509 allocates the buffer itself, which is why OPENSSL_free releases
  // it once the bytes are copied out.
  unsigned char* der = nullptr;
  const int n = i2d_X509(x, &der);
  std::string out(reinterpret_cast<char*>(der), size_t(n));
  OPENSSL_free(der);
  X509_free(x);
  EVP_PKEY_free(pub);
  EVP_PKEY_free(caKey);
  X509_free(caX);
  return out;
}

// A certificates-only PKCS#7 bundle, Base64 with armour and line breaks.
CString Bundle(const std::vector<std::string>& certs) {
  PKCS7* p7 = PKCS7_new();
  PKCS7_set_type(p7, NID_pkcs7_signed);
  PKCS7_content_new(p7, NID_pkcs7_data);
  for (const std::string& c : certs) {
    X509* x = zephtest::ReadTestCert(c);
    // The bundle takes a reference of its own, so x can be freed straight away.
    PKCS7_add_certificate(p7, x);
    X509_free(x);
  }
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PKCS7(b, p7);
  char* p = nullptr;
  // The pointer leads into the BIO's own buffer; the text has to be copied before BIO_free.
  const long len = BIO_get_mem_data(b, &p);
  CString out(p, int(len));
  BIO_free(b);
  PKCS7_free(p7);
  return out;
}

CString Bare(const std::string& der) {
  // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
  // writes: 10 bytes give 4 * 4 + 1 = 17. The resize to the returned length then leaves the NUL
  // out.
  std::string b64(4 * ((der.size() + 2) / 3) + 1, '\0');
  b64.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                    reinterpret_cast<const unsigned char*>(der.data()), int(der.size()))));
  return b64.c_str();
}

int StoreCount(const char* name) {
  HCERTSTORE s = CertOpenSystemStoreA(0, name);
  int n = 0;
  // The enumeration frees the context passed in as it moves on, so nothing is left to release when
  // it ends with null.
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(s, c));) n++;
  CertCloseStore(s, 0);
  return n;
}

TEST(CertkeepKeySettings, SettersTakeWhatTheyAcceptAndDefaultTheRest) {
  CKeyRequest k;
  const struct {
    int bits, code;
  } lengths[] = {{2048, 0}, {4096, 5301}, {1024, 5301}, {512, 5301}};
  for (const auto& c : lengths) {
    // A refused length leaves the setting alone: after 4096 answers 5301 the getter still tells
    // 2048.
    EXPECT_EQ(k.SetKeyBits(c.bits), c.code) << c.bits;
    EXPECT_EQ(k.GetKeyBits(), 2048) << c.bits;
  }
  for (int spec : {1, 0, 3, 7}) {
    k.SetKeySpec(spec);
    EXPECT_EQ(k.GetKeySpec(), 1) << spec;
  }
  k.SetKeySpec(2);
  EXPECT_EQ(k.GetKeySpec(), 2);
  for (int flags : {0, 2, 3}) {
    k.SetGenKeyFlags(flags);
    EXPECT_EQ(k.GetGenKeyFlags(), flags);
  }
  // Values outside 0 to 3 become 1 and are not masked: 7 masked to its low bits would have read 3.
  for (int flags : {4, 7, -1}) {
    k.SetGenKeyFlags(flags);
    EXPECT_EQ(k.GetGenKeyFlags(), 1) << flags;
  }
  EXPECT_EQ(k.SetProviderType(24), 0);
  EXPECT_EQ(k.GetProviderType(), 1);
  EXPECT_STREQ(k.GetProviderName(-5), k.GetProviderName(0));
  EXPECT_STRNE(k.GetProviderName(0), "");
  EXPECT_STREQ(k.GetProviderName(3), "");
  EXPECT_EQ(k.GetErrorCode(), 0);
  EXPECT_EQ(k.SetProviderName(""), 5005);
  EXPECT_EQ(k.SetProviderName("microsoft enhanced cryptographic provider v1.0"), 5046) << "exact letters";
  EXPECT_EQ(k.SetProviderName("Microsoft Enhanced Cryptographic Provider v1.0"), 0);
}

// The CA is trusted only once a certificate reply installs it.
class CertkeepEnrolment : public EngineFixture {
 protected:
  // gtest runs the constructor before SetUp, so the flag is in place by then.
  CertkeepEnrolment() { trustCa = false; }
};

TEST_F(CertkeepEnrolment, RequestsVerifyAndTheRepliesKeyIsLinked) {
  CCapiCore e;
  EXPECT_STREQ(e.CreatePKCS10("A123456789"), "");
  EXPECT_EQ(e.GetErrorCode(), 5046) << "no provider chosen";
  ASSERT_EQ(e.SetProviderName(e.EnumProviders(1, 0)), 0);
  EXPECT_STREQ(e.CreatePKCS10(""), "");
  EXPECT_EQ(e.GetErrorCode(), 5005);

  const CString first = e.CreatePKCS10("A123456789");
  ASSERT_STRNE(first, "") << e.GetErrorCode();
  EXPECT_EQ(first.Find('\n'), -1) << "one Base64 line";
  X509_REQ* req = ReadRequest(first);
  ASSERT_NE(req, nullptr);
  EVP_PKEY* pub = X509_REQ_get0_pubkey(req);
  EXPECT_EQ(X509_REQ_verify(req, pub), 1) << "the proof of possession";
  EXPECT_EQ(EVP_PKEY_get_bits(pub), 2048);
  EXPECT_EQ(X509_REQ_get_signature_nid(req), NID_sha1WithRSAEncryption);
  const X509_NAME* name = X509_REQ_get_subject_name(req);
  ASSERT_EQ(X509_NAME_entry_count(name), 1);
  const ASN1_STRING* cn = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, 0));
  EXPECT_EQ(ASN1_STRING_type(cn), V_ASN1_BMPSTRING);
  EXPECT_EQ(ASN1_STRING_length(cn), 20) << "ten UTF-16 code units";
  // A Chinese name counts its UTF-16 units, not its ANSI bytes.
  X509_REQ* chinese = ReadRequest(e.CreatePKCS10("王小明"));
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(ASN1_STRING_length(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(X509_REQ_get_subject_name(chinese), 0))),
            6);
  EXPECT_STRNE(e.CreatePKCS10("A123456789"), first) << "a new key each time";

  // The reply: the user's certificate, its CA, and a root that is not of
  // its chain (which must not become a trust anchor).
  const zephtest::TestCert stranger =
      zephtest::MakeTestCert({{"CN", "Planted Root"}}, Now() - 10, Now() + kYear, {9}, 0x06, nullptr, true);
  // The certificate carries the key of the first request. Two more requests were made since, so
  // the reply must find its own key and not simply the latest one.
  const std::string issued = IssueFor(req, ca, 77);
  // Counted beforehand, so the check measures what the reply adds, whatever the store held
  // already.
  const int roots = StoreCount("ROOT");
  EXPECT_EQ(e.AcceptPKCS7(Bundle({ca.der, issued, stranger.der})), 0) << (LPCSTR)e.GetErrorMsg();
  EXPECT_EQ(StoreCount("ROOT"), roots + 1) << "the chain's root only";
  EXPECT_EQ(StoreCount("MY"), 1);
  ASSERT_EQ(e.SelectCertFromIE("CN=A123456789", 0x0A, 0x80), 0) << "found with its key";
  // The serial is told in hexadecimal: 77 is 4 * 16 + 13, hence 4D.
  EXPECT_STREQ(e.GetCertSerial(), "4D");
  EXPECT_EQ(e.AcceptPKCS7(Bundle({ca.der, issued})), 0);
  EXPECT_EQ(StoreCount("MY"), 1) << "the same certificate replaces itself";

  // A bare certificate, only CA certificates, and a key nowhere.
  EXPECT_EQ(e.AcceptPKCS7(Bare(IssueFor(chinese, ca, 78))), 0);
  EXPECT_EQ(e.AcceptPKCS7(Bundle({ca.der})), 5060);
  EXPECT_EQ(e.AcceptPKCS7(Bundle({user.der})), 5204) << "no container holds its key";
  EXPECT_EQ(e.AcceptPKCS7("not base64!"), 5008);
  EXPECT_EQ(e.AcceptPKCS7(""), 5005);
  X509_REQ_free(chinese);
  X509_REQ_free(req);
}

}  // namespace
