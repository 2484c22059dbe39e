// CryptoAPI on OpenSSL: names as CryptoAPI writes them, the user's stores on
// disk, PFX import and signed messages that OpenSSL itself verifies.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>
#include <wincrypt.h>

#include <openssl/cms.h>

#include <cstring>
#include <ctime>
#include <string>

#include "TempDir.h"
#include "TestCerts.h"

namespace {

using zephtest::MakeTestCert;
using zephtest::TestCert;

// Read once when the program starts. Certificates begin at kNow - 10, so they are already valid
// when a test runs even if the clock moves back by a few seconds.
const int64_t kNow = int64_t(time(nullptr));
const int64_t kYear = 365LL * 86400;

// Gives each test a configuration directory of its own, so stores and keys written by one test
// don't show up in another. dir has to be declared before config, because config's initializer
// reads dir.path(); it is also destroyed after it.
class CryptTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  zephtest::ScopedEnv config{"ZEPH_CONFIG_DIR", dir.path()};
};

// Renders the subject, or the issuer on request, as text. CertNameToStrA counts the terminator in
// its result, so n - 1 is the length of the text, and a result of 0 becomes an empty string.
std::string NameOf(PCCERT_CONTEXT c, DWORD type, bool issuer = false) {
  char buf[512];
  CERT_NAME_BLOB* blob = issuer ? &c->pCertInfo->Issuer : &c->pCertInfo->Subject;
  const DWORD n = CertNameToStrA(X509_ASN_ENCODING, blob, type, buf, sizeof buf);
  return n ? std::string(buf, n - 1) : std::string();
}

// Returns a context that the caller has to free, or null if the bytes can't be parsed. The DER
// length is passed explicitly because the data contains zero bytes.
PCCERT_CONTEXT Context(const TestCert& c) {
  return CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(c.der.data()),
                                      DWORD(c.der.size()));
}

TEST_F(CryptTest, NamesSerialAndTimesAsCryptoApiGivesThem) {
  // The serial is given most significant byte first, 01 AB 05, and the key usage as 0xC0, which is
  // digital signature (0x80) with non-repudiation (0x40). The checks further down depend on these
  // values.
  const TestCert c = MakeTestCert({{"C", "TW"}, {"O", "Zeph-RA-Test"}, {"OU", "Sec"}, {"CN", "A123456789"}},
                                  kNow - 10, kNow + kYear, {0x01, 0xAB, 0x05}, 0xC0);
  PCCERT_CONTEXT ctx = Context(c);
  ASSERT_NE(ctx, nullptr);
  // Encoded order, CryptoAPI's keys, ", " between, no quoting; reversed on request.
  EXPECT_EQ(NameOf(ctx, CERT_X500_NAME_STR), "C=TW, O=Zeph-RA-Test, OU=Sec, CN=A123456789");
  EXPECT_EQ(NameOf(ctx, CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG), "CN=A123456789, OU=Sec, O=Zeph-RA-Test, C=TW");
  EXPECT_EQ(NameOf(ctx, CERT_X500_NAME_STR | CERT_NAME_STR_CRLF_FLAG), "C=TW\r\nO=Zeph-RA-Test\r\nOU=Sec\r\nCN=A123456789");
  // The simple form drops the keys and keeps the values in encoded order.
  EXPECT_EQ(NameOf(ctx, CERT_SIMPLE_NAME_STR), "TW, Zeph-RA-Test, Sec, A123456789");
  // The size asked for first includes the terminator; a short buffer is cut.
  EXPECT_EQ(CertNameToStrA(X509_ASN_ENCODING, &ctx->pCertInfo->Subject, CERT_X500_NAME_STR, nullptr, 0), 44u);
  // The full name is 43 characters, 44 with the terminator. Six bytes leave five characters, so
  // the cut falls right after the comma, and the returned 6 again counts the terminator.
  char small[6];
  EXPECT_EQ(CertNameToStrA(X509_ASN_ENCODING, &ctx->pCertInfo->Subject, CERT_X500_NAME_STR, small, sizeof small), 6u);
  EXPECT_STREQ(small, "C=TW,");

  char name[128];
  CertGetNameStringA(ctx, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, sizeof name);
  EXPECT_STREQ(name, "A123456789");
  CertGetNameStringA(ctx, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>("2.5.4.10"), name, sizeof name);
  EXPECT_STREQ(name, "Zeph-RA-Test");

  // The serial least significant byte first, as CryptoAPI keeps it.
  ASSERT_EQ(ctx->pCertInfo->SerialNumber.cbData, 3u);
  EXPECT_EQ(ctx->pCertInfo->SerialNumber.pbData[0], 0x05);
  EXPECT_EQ(ctx->pCertInfo->SerialNumber.pbData[2], 0x01);
  BYTE usage[2] = {};
  EXPECT_TRUE(CertGetIntendedKeyUsage(X509_ASN_ENCODING, ctx->pCertInfo, usage, 2));
  EXPECT_EQ(usage[0], CERT_DIGITAL_SIGNATURE_KEY_USAGE | CERT_NON_REPUDIATION_KEY_USAGE);

  EXPECT_EQ(CertVerifyTimeValidity(nullptr, ctx->pCertInfo), 0);
  FILETIME early = ctx->pCertInfo->NotBefore;
  // One tick, 100 nanoseconds, before the start of validity. The time is split into two 32-bit
  // halves, so when the low half was 0 it wraps to 0xFFFFFFFF and the borrow has to be taken from
  // the high half by hand.
  early.dwLowDateTime -= 1;
  if (early.dwLowDateTime == 0xFFFFFFFFu) early.dwHighDateTime -= 1;
  EXPECT_EQ(CertVerifyTimeValidity(&early, ctx->pCertInfo), -1);
  FILETIME late = ctx->pCertInfo->NotAfter;
  // One unit of the high half is 2^32 ticks, about seven minutes, so this lands past the end
  // without a carry to handle.
  late.dwHighDateTime += 1;
  EXPECT_EQ(CertVerifyTimeValidity(&late, ctx->pCertInfo), 1);
  CertFreeCertificateContext(ctx);

  // 'x' can't open a certificate, which has to start with a SEQUENCE tag, so the failure is
  // reported as a bad tag.
  EXPECT_EQ(CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>("xyz"), 3), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(CRYPT_E_ASN1_BADTAG));
}

TEST_F(CryptTest, TheUsersStoreKeepsItsCertificatesPrivatelyOnDisk) {
  const TestCert a = MakeTestCert({{"CN", "Alice"}, {"O", "Zeph-RA-Test"}}, kNow - 10, kNow + kYear, {1});
  const TestCert b = MakeTestCert({{"CN", "Bob"}}, kNow - 10, kNow + kYear, {2});
  HCERTSTORE my = CertOpenSystemStoreA(0, "MY");
  ASSERT_NE(my, nullptr);
  for (const TestCert* c : {&a, &b})
    ASSERT_TRUE(CertAddEncodedCertificateToStore(my, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(c->der.data()),
                                                 DWORD(c->der.size()), CERT_STORE_ADD_NEW, nullptr));
  // The same bytes a second time: ADD_NEW refuses a certificate that is already in the store
  // instead of replacing it.
  EXPECT_FALSE(CertAddEncodedCertificateToStore(my, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(a.der.data()),
                                                DWORD(a.der.size()), CERT_STORE_ADD_NEW, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(CRYPT_E_EXISTS));
  CertCloseStore(my, 0);

  struct stat st {};
  ASSERT_EQ(stat((dir.path() + "/Certificates/MY").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: the owner may do everything,
  // group and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Another open reads them back; the subject search is a part, any case.
  my = CertOpenSystemStoreA(0, "my");
  // The store was created as "MY" and reopened as "my", so its name ignores case. The search text
  // matches inside Alice's organization, which shows that the entire subject is searched and not
  // just the common name.
  PCCERT_CONTEXT found = CertFindCertificateInStore(my, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, "zeph-ra", nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(NameOf(found, CERT_X500_NAME_STR), "CN=Alice, O=Zeph-RA-Test");
  // Passing found continues the search after it and also releases it, so it isn't freed separately
  // and must not be used afterwards.
  EXPECT_EQ(CertFindCertificateInStore(my, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, "zeph-ra", found), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(CRYPT_E_NOT_FOUND));
  int count = 0;
  // The enumeration frees the context it is handed and ends with null. A loop that runs to the end
  // therefore leaves nothing to free, while leaving early would leave one context with the caller.
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(my, c));) count++;
  EXPECT_EQ(count, 2);

  found = CertFindCertificateInStore(my, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, "CN=Bob", nullptr);
  ASSERT_NE(found, nullptr);
  // Deleting releases the context as well. The store is then closed and opened again, so the
  // search below sees what was left on disk and not a list held in memory.
  EXPECT_TRUE(CertDeleteCertificateFromStore(found));
  CertCloseStore(my, 0);
  my = CertOpenSystemStoreA(0, "MY");
  EXPECT_EQ(CertFindCertificateInStore(my, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, "Bob", nullptr), nullptr);
  CertCloseStore(my, 0);

  EXPECT_EQ(CertOpenSystemStoreA(0, "../MY"), nullptr) << "a store name is never a path";
}

TEST_F(CryptTest, PfxImportWithItsPasswordCarriesTheKey) {
  const TestCert ca = MakeTestCert({{"CN", "Test CA"}}, kNow - 10, kNow + kYear, {9}, 0x06, nullptr, true);
  const TestCert user = MakeTestCert({{"CN", "A123456789"}}, kNow - 10, kNow + kYear, {3}, 0xC0, &ca);
  std::string pfx = zephtest::MakeTestPfx(user, "pw1234", {&ca});
  // The blob only points into pfx. The string has to stay alive and unchanged for as long as the
  // blob is used.
  CRYPT_DATA_BLOB blob{DWORD(pfx.size()), reinterpret_cast<BYTE*>(pfx.data())};
  EXPECT_TRUE(PFXIsPFXBlob(&blob));
  EXPECT_TRUE(PFXVerifyPassword(&blob, L"pw1234", 0));
  EXPECT_FALSE(PFXVerifyPassword(&blob, L"wrong", 0));
  EXPECT_EQ(PFXImportCertStore(&blob, L"wrong", 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PASSWORD));

  HCERTSTORE store = PFXImportCertStore(&blob, L"pw1234", 0);
  ASSERT_NE(store, nullptr);
  int withKey = 0, all = 0;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(store, c));) {
    all++;
    HCRYPTPROV prov = 0;
    DWORD spec = 0;
    BOOL free = FALSE;
    // This call is what tells the two certificates apart: it succeeds for the user's, whose key
    // was in the PFX, and fails with CRYPT_E_NO_KEY_PROPERTY for the CA's, which came along as a
    // bare certificate.
    if (CryptAcquireCertificatePrivateKey(c, 0, nullptr, &prov, &spec, &free)) {
      withKey++;
      EXPECT_EQ(NameOf(c, CERT_X500_NAME_STR), "CN=A123456789");
      EXPECT_EQ(spec, DWORD(AT_KEYEXCHANGE));
      CryptReleaseContext(prov, 0);
    } else {
      EXPECT_EQ(GetLastError(), DWORD(CRYPT_E_NO_KEY_PROPERTY));
    }
  }
  EXPECT_EQ(all, 2);
  EXPECT_EQ(withKey, 1);
  CertCloseStore(store, 0);

  // "" and NULL both open a file without a password.
  std::string open = zephtest::MakeTestPfx(user, "");
  CRYPT_DATA_BLOB openBlob{DWORD(open.size()), reinterpret_cast<BYTE*>(open.data())};
  // The cast gives both list entries the same pointer type. A bare nullptr has a type of its own
  // and the element type could not be deduced.
  for (LPCWSTR pw : {L"", static_cast<LPCWSTR>(nullptr)}) {
    HCERTSTORE s = PFXImportCertStore(&openBlob, pw, 0);
    EXPECT_NE(s, nullptr);
    CertCloseStore(s, 0);
  }
  char junk[] = "not a pfx";
  CRYPT_DATA_BLOB bad{sizeof junk, reinterpret_cast<BYTE*>(junk)};
  EXPECT_FALSE(PFXIsPFXBlob(&bad));
}

// One form of signed message. detached leaves the content out of the message, signingTime adds a
// signed attribute, and withCerts puts the signer's and the CA's certificates inside.
struct MessageCase {
  const char* name;
  bool detached, signingTime, withCerts;
};

class CryptMessageTest : public CryptTest, public ::testing::WithParamInterface<MessageCase> {};

// Signs through the CryptoAPI calls, then hands the resulting bytes to OpenSSL with the test CA as
// the sole trusted root. A mistake in the encoding therefore can't be hidden by the same code
// reading it back.
TEST_P(CryptMessageTest, OpenSslVerifiesTheSignedMessage) {
  const MessageCase& mc = GetParam();
  const TestCert ca = MakeTestCert({{"CN", "Test CA"}}, kNow - 10, kNow + kYear, {9}, 0x06, nullptr, true);
  const TestCert user = MakeTestCert({{"CN", "A123456789"}}, kNow - 10, kNow + kYear, {3}, 0xC0, &ca);
  std::string pfx = zephtest::MakeTestPfx(user, "pw");
  CRYPT_DATA_BLOB blob{DWORD(pfx.size()), reinterpret_cast<BYTE*>(pfx.data())};
  HCERTSTORE store = PFXImportCertStore(&blob, L"pw", 0);
  // This PFX was made without the CA, so the first certificate enumerated is the user's. The loop
  // isn't run to its end here, which is why cert is freed explicitly at the bottom.
  PCCERT_CONTEXT cert = CertEnumCertificatesInStore(store, nullptr);
  ASSERT_NE(cert, nullptr);
  HCRYPTPROV prov = 0;
  DWORD spec = 0;
  ASSERT_TRUE(CryptAcquireCertificatePrivateKey(cert, 0, nullptr, &prov, &spec, nullptr));

  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  BYTE timeDer[32];
  DWORD timeSize = sizeof timeDer;
  ASSERT_TRUE(CryptEncodeObject(X509_ASN_ENCODING, szOID_RSA_signingTime, &now, timeDer, &timeSize));
  // The attribute points to timeValue, which points to timeDer. Nothing is copied at this point,
  // so these locals have to stay alive until the message has been built.
  CRYPT_ATTR_BLOB timeValue{timeSize, timeDer};
  CRYPT_ATTRIBUTE timeAttr{const_cast<char*>(szOID_RSA_signingTime), 1, &timeValue};

  CMSG_SIGNER_ENCODE_INFO signer{};
  signer.cbSize = sizeof signer;
  signer.pCertInfo = cert->pCertInfo;
  signer.hCryptProv = prov;
  signer.dwKeySpec = spec;
  signer.HashAlgorithm.pszObjId = const_cast<char*>(szOID_OIWSEC_sha1);
  if (mc.signingTime) {
    signer.cAuthAttr = 1;
    signer.rgAuthAttr = &timeAttr;
  }
  CRYPT_DATA_BLOB certs[2] = {{cert->cbCertEncoded, cert->pbCertEncoded},
                              {DWORD(ca.der.size()), reinterpret_cast<BYTE*>(const_cast<char*>(ca.der.data()))}};
  CMSG_SIGNED_ENCODE_INFO info{};
  info.cbSize = sizeof info;
  info.cSigners = 1;
  info.rgSigners = &signer;
  // A count of zero switches the certificates off even though rgCertEncoded still points to the
  // array.
  info.cCertEncoded = mc.withCerts ? 2 : 0;
  info.rgCertEncoded = certs;
  const DWORD flags = (mc.detached ? CMSG_DETACHED_FLAG : 0) | (mc.signingTime ? CMSG_AUTHENTICATED_ATTRIBUTES_FLAG : 0);
  HCRYPTMSG msg = CryptMsgOpenToEncode(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, flags, CMSG_SIGNED, &info, nullptr, nullptr);
  ASSERT_NE(msg, nullptr);
  const char16_t text[] = u"買進2330";  // signed as UTF-16LE code units
  std::string data;
  // Building a u16string from the pointer stops at the terminator, so the zero unit isn't signed.
  // The six units become twelve bytes, low byte first whatever the machine's own byte order is.
  for (char16_t u : std::u16string(text)) {
    data += char(u & 0xFF);
    data += char(u >> 8);
  }
  // The final TRUE closes the content. The finished message can be asked for after that, first
  // with a null buffer for its size and then with one of that size.
  ASSERT_TRUE(CryptMsgUpdate(msg, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()), TRUE));
  DWORD size = 0;
  ASSERT_TRUE(CryptMsgGetParam(msg, CMSG_CONTENT_PARAM, 0, nullptr, &size));
  std::string der(size, '\0');
  ASSERT_TRUE(CryptMsgGetParam(msg, CMSG_CONTENT_PARAM, 0, der.data(), &size));
  CryptMsgClose(msg);
  CryptReleaseContext(prov, 0);

  // d2i moves the pointer it is given past what it parsed, so it gets a copy and not the string's
  // own pointer.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, long(size));
  ASSERT_NE(cms, nullptr);
  X509* userX = zephtest::ReadTestCert(user.der);
  X509* caX = zephtest::ReadTestCert(ca.der);
  X509_STORE* trust = X509_STORE_new();
  X509_STORE_add_cert(trust, caX);
  STACK_OF(X509)* extra = sk_X509_new_null();
  // A message without certificates gives OpenSSL no key to check against, so the signer is
  // supplied here. The stack takes no reference of its own, hence sk_X509_free for the stack and a
  // separate X509_free for userX.
  if (!mc.withCerts) sk_X509_push(extra, userX);
  BIO* content = mc.detached ? BIO_new_mem_buf(data.data(), int(data.size())) : nullptr;
  BIO* out = BIO_new(BIO_s_mem());
  // CMS_BINARY keeps OpenSSL from converting line ends as it would for text, which would change
  // UTF-16 bytes and break the digest. A detached message takes its content from the BIO, the
  // other form from inside itself.
  EXPECT_EQ(CMS_verify(cms, extra, trust, content, out, CMS_BINARY), 1);
  char* got = nullptr;
  // got points into the BIO's memory, so the comparison copies it before the BIO is freed.
  const long n = BIO_get_mem_data(out, &got);
  EXPECT_EQ(std::string(got, size_t(n)), data);
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms);
  CMS_SignerInfo* si = sk_CMS_SignerInfo_value(infos, 0);
  X509_ALGOR* dig = nullptr;
  CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &dig, nullptr);
  EXPECT_EQ(OBJ_obj2nid(dig->algorithm), NID_sha1);
  EXPECT_EQ(CMS_signed_get_attr_by_NID(si, NID_pkcs9_signingTime, -1) >= 0, mc.signingTime);
  // The get1 call returns a stack and certificates with references of their own, so both are
  // released through pop_free. The get0 results above are borrowed from cms. With no certificates
  // inside, the stack can be null, which counts as 0.
  STACK_OF(X509)* carried = CMS_get1_certs(cms);
  EXPECT_EQ(carried ? sk_X509_num(carried) : 0, mc.withCerts ? 2 : 0);
  sk_X509_pop_free(carried, X509_free);
  BIO_free(out);
  BIO_free(content);
  sk_X509_free(extra);
  X509_STORE_free(trust);
  X509_free(userX);
  X509_free(caX);
  CMS_ContentInfo_free(cms);
  CertFreeCertificateContext(cert);
  CertCloseStore(store, 0);
}

// Between them the four rows use each of the three switches both on and off. The name becomes part
// of the test's name, so it has to stay free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Forms, CryptMessageTest,
                         ::testing::Values(MessageCase{"Plain", false, false, true},
                                           MessageCase{"Detached", true, false, true},
                                           MessageCase{"SigningTime", false, true, false},
                                           MessageCase{"DetachedNoCerts", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CryptTest, ProtectedDataOpensOnlyUnchangedAndWithItsEntropy) {
  char secret[] = "pfx password";
  // strlen leaves the terminator out, so the opened data compares equal to the bare text. sealed
  // and open start empty and are filled in by the calls.
  DATA_BLOB in{DWORD(strlen(secret)), reinterpret_cast<BYTE*>(secret)}, sealed{}, open{};
  char salt[] = "entropy";
  DATA_BLOB entropy{7, reinterpret_cast<BYTE*>(salt)};
  ASSERT_TRUE(CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, 0, &sealed));
  // The text must not appear anywhere in the sealed bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(sealed.pbData), sealed.cbData).find(secret), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat((dir.path() + "/Crypto/protect.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_TRUE(CryptUnprotectData(&sealed, nullptr, &entropy, nullptr, nullptr, 0, &open));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(open.pbData), open.cbData), secret);
  // The output buffers are allocated by the call and belong to the caller, who returns them
  // through LocalFree.
  LocalFree(open.pbData);
  EXPECT_FALSE(CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, 0, &open)) << "entropy missing";
  // Flipping a single bit in the last byte is enough: the damage has to be detected and reported,
  // not turned into different plain text.
  sealed.pbData[sealed.cbData - 1] ^= 1;
  EXPECT_FALSE(CryptUnprotectData(&sealed, nullptr, &entropy, nullptr, nullptr, 0, &open)) << "changed";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  LocalFree(sealed.pbData);
}

}  // namespace
