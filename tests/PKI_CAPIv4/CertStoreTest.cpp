// The certificate object's usage tests and names, and the store's searches
// over certificates without keys, deletion, lookup by bytes and the key
// provider information of an imported PFX file.
#include <gtest/gtest.h>
#include <windows.h>
#include <wincrypt.h>

#include <openssl/x509.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "pki/CertStore.h"
#include "pki/Certificate.h"

namespace {

using certkeep::CCertificate;
using certkeep::CCertList;
using certkeep::CCertStore;
using namespace certkeep_test;

// Checks what a certificate may be used for, which certificates a store's searches and deletion
// pick, and how the key provider of an imported key is found. The certificates are made during the
// run and signed by the fixture's CA or by themselves. CertkeepStore puts six of them into a
// memory store in a fixed order, and its tests compare serial numbers joined in store order, such
// as "0A1B 0A3B". The store's methods return 0 for success and a code otherwise.
constexpr int64_t kDay = 86400;

class CertkeepCertificate : public EngineFixture {};

// A usage of 0 stands for no extension, and such a certificate may neither sign nor encrypt.
// Signing follows bit 0x80, so 0xC0 passes as well; encryption takes 0x20 or 0x10. A certificate
// counts as a CA with 0x04 or 0x02, or when it is self-issued, even if its usage is signing only.
TEST_F(CertkeepCertificate, UsageTestsFollowTheKeyUsageBitsAndTheNames) {
  const struct {
    const char* what;
    unsigned keyUsage;
    bool selfSigned;
    bool sign, encrypt, selfIssued, ca;
  } cases[] = {
      {"no extension, issued", 0, false, false, false, false, false},
      {"no extension, self-issued", 0, true, false, false, true, true},
      {"signing only, self-issued", 0x80, true, true, false, true, true},
      {"signature and non-repudiation", 0xC0, false, true, false, false, false},
      {"key encipherment", 0x20, false, false, true, false, false},
      {"data encipherment", 0x10, false, false, true, false, false},
      {"key agreement", 0x08, false, false, false, false, false},
      {"certificate signing", 0x04, false, false, false, false, true},
      {"CRL signing", 0x02, false, false, false, false, true},
  };
  for (const auto& k : cases) {
    // A null issuer makes the certificate sign itself; otherwise the fixture's CA issues it.
    const zephtest::TestCert t = zephtest::MakeTestCert({{"C", "TW"}, {"CN", "Usage"}}, Now() - 10, Now() + kYear,
                                                        {0x05}, k.keyUsage, k.selfSigned ? nullptr : &ca);
    const CCertificate cert(t.der);
    ASSERT_TRUE(cert.IsValid()) << k.what;
    EXPECT_EQ(cert.CanSign(), k.sign) << k.what;
    EXPECT_EQ(cert.CanEncrypt(), k.encrypt) << k.what;
    EXPECT_EQ(cert.IsSelfIssued(), k.selfIssued) << k.what;
    EXPECT_EQ(cert.IsCaCertificate(), k.ca) << k.what;
  }
  // Same name parts in another order are another name.
  const zephtest::TestCert reordered = zephtest::MakeTestCert({{"CN", "Zeph Test CA"}, {"C", "TW"}}, Now() - 10,
                                                              Now() + kYear, {0x06}, 0x80, &ca);
  EXPECT_FALSE(CCertificate(reordered.der).IsSelfIssued());

  // Bytes that are no certificate still give an object, and every question to it is answered with
  // no, null or an empty text.
  const CCertificate none(std::string("not a certificate"));
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.CanSign());
  EXPECT_FALSE(none.IsSelfIssued());
  EXPECT_FALSE(none.IsCaCertificate()) << "no certificate is no CA";
  EXPECT_EQ(none.GetPublicKeyInfo(), nullptr);
  EXPECT_STREQ(none.GetSubjectEmail(), "");
}

TEST_F(CertkeepCertificate, EmailAndPublicKey) {
  // 110 letters and the 10 characters of "@zeph.test" make 120. The address comes back cut to its
  // first 99 characters, which here are all letters.
  const std::string longMail = std::string(110, 'm') + "@zeph.test";
  const struct {
    std::vector<std::pair<std::string, std::string>> subject;
    std::string email;
  } cases[] = {
      {{{"CN", "A123456789"}, {"emailAddress", "user@zeph.test"}}, "user@zeph.test"},
      {{{"CN", "A123456789"}}, ""},
      {{{"CN", "A123456789"}, {"emailAddress", longMail}}, longMail.substr(0, 99)},
  };
  for (const auto& k : cases) {
    const zephtest::TestCert t = zephtest::MakeTestCert(k.subject, Now() - 10, Now() + kYear, {0x05}, 0x80, &ca);
    EXPECT_STREQ(CCertificate(t.der).GetSubjectEmail(), k.email.c_str());
  }
  // The public key is the certificate's own: the key bits and RSA's algorithm.
  const CCertificate cert(user.der);
  const CERT_PUBLIC_KEY_INFO* info = cert.GetPublicKeyInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->Algorithm.pszObjId, szOID_RSA_RSA);
  X509* x = zephtest::ReadTestCert(user.der);
  // OpenSSL reads the same encoded bytes as an independent reference. The bit string belongs to x,
  // so x is freed only after the comparison.
  const ASN1_BIT_STRING* bits = X509_get0_pubkey_bitstr(x);
  ASSERT_EQ(info->PublicKey.cbData, DWORD(ASN1_STRING_length(bits)));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info->PublicKey.pbData), info->PublicKey.cbData),
            std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(bits)), size_t(ASN1_STRING_length(bits))));
  X509_free(x);
}

// A memory store of certificates without keys: the CA and users whose
// NotBefore falls in January, March and February of last year.
class CertkeepStore : public EngineFixture {
 protected:
  CCertStore store;
  zephtest::TestCert jan, mar, feb, expired, encipher;
  // Worked out once for the fixture, so the start dates built on it keep their exact distances.
  const int64_t yearAgo = Now() - kYear;

  // The base fixture has to run first, since it provides the CA that issues the certificates here.
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(store.OpenMemoryStore(), 0);
    const auto issued = [&](const char* cn, int64_t from, int64_t to, unsigned char serial, unsigned usage) {
      // The serial is two bytes, 0x0A and the one given, so 0x1B reads as "0A1B" in the expected
      // lists.
      return zephtest::MakeTestCert({{"C", "TW"}, {"CN", cn}}, from, to, {0x0A, serial}, usage, &ca);
    };
    // jan starts at yearAgo, feb 30 days later and mar 60 days later. They are added as jan, mar,
    // feb, so the latest start is neither first nor last among them and a search by date cannot
    // pass by taking an end of the list.
    jan = issued("ID", yearAgo, Now() + kYear, 0x1B, 0x80);
    mar = issued("ID", yearAgo + 60 * kDay, Now() + kYear, 0x2B, 0x80);
    feb = issued("ID", yearAgo + 30 * kDay, Now() + kYear, 0x3B, 0x80);
    expired = issued("Old", yearAgo, Now() - kDay, 0x4B, 0x80);
    encipher = issued("Box", yearAgo, Now() + kYear, 0x5B, 0x20);
    // The order of this list is the store order that the expected serials follow.
    for (const zephtest::TestCert* t : {&ca, &jan, &mar, &feb, &expired, &encipher}) Add(*t);
  }
  void Add(const zephtest::TestCert& t) {
    // CERT_STORE_ADD_NEW refuses a certificate that is already in the store, so adding one twice
    // fails the test.
    ASSERT_TRUE(CertAddEncodedCertificateToStore(store.Handle(), X509_ASN_ENCODING,
                                                 reinterpret_cast<const BYTE*>(t.der.data()), DWORD(t.der.size()),
                                                 CERT_STORE_ADD_NEW, nullptr));
  }
  static std::string Serials(const CCertList& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); i++)
      out += std::string(out.empty() ? "" : " ") + CCertificate(list[i]).GetSerialNumber().GetString();
    return out;
  }
  std::string StoreSerials() {
    std::string out;
    // Each call frees the context passed in and returns the next one. Running the loop until null
    // therefore leaves no context held; an early exit would have to free it.
    for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(store.Handle(), c));)
      out += std::string(out.empty() ? "" : " ") + CCertificate(c).GetSerialNumber().GetString();
    return out;
  }
};

// Code 5010 means nothing matched the filter, 5011 that the match has expired and 5017 that its
// key usage does not fit the mask. Without flag 0x08 the filter must name every part of the
// subject: "CN=ID" fails where "C=TW, CN=ID" finds three. With 0x08 a part of a value is enough.
TEST_F(CertkeepStore, EndEntitySearchSkipsCasAndNeedsNoKey) {
  const struct {
    const char* filter;
    int flags;
    int mask;
    int code;
    const char* serials;
  } cases[] = {
      {"", 0, 0, 0, "0A1B 0A2B 0A3B 0A4B 0A5B"},  // every one but the CA, in store order
      {"C=TW, CN=ID", 0, 0, 0, "0A1B 0A2B 0A3B"},
      {"C=TW, CN=ID", 2, 0, 0, "0A2B"},            // keep one: latest NotBefore
      {"C=TW, CN=ID", 2 | 0x20, 0, 0, "0A1B"},     // earliest NotBefore
      {"CN=ID", 0, 0, 5010, ""},                   // exact: the certificate's C= is not in the filter
      {"CN=I", 0x08, 0, 0, "0A1B 0A2B 0A3B"},      // contained
      {"CN=", 0x08, 0, 5010, ""},                  // an empty value finds nothing
      {"CN=ID\nSN=0a3b", 0x08, 0, 0, "0A3B"},      // the serial, upper-cased
      {"C=TW\\nCN=ID\\nSN=0a3b", 0, 0, 5010, ""},  // exact: the serial as written
      {"C=TW\r\nCN=ID\r\nSN=0A3B", 0, 0, 0, "0A3B"},
      {"C=TW, CN=Old", 0x04, 0, 5011, ""},  // expired
      {"C=TW, CN=Old", 0, 0, 0, "0A4B"},
      {"C=TW, CN=Box", 0, 0x80, 5017, ""},  // key encipherment only
      {"C=TW, CN=Box", 0, 0x20, 0, "0A5B"},
      {"C=TW, CN=Zeph Test CA", 0, 0, 5010, ""},  // the CA is no end entity
  };
  for (const auto& k : cases) {
    CCertList list;
    EXPECT_EQ(store.FindEndEntityCertificates(list, k.filter, k.flags, k.mask), k.code) << k.filter;
    // Checked for failures too: a search that returns a code must leave the list empty.
    EXPECT_EQ(Serials(list), k.serials) << k.filter << " flags " << k.flags;
  }
  // The search for signing keys turns the same certificates down: no key.
  CCertList withKey;
  // The names do match here, so the code differs from the 5010 of a filter that finds nothing.
  EXPECT_EQ(store.FindCertificates(withKey, "C=TW, CN=ID", 0, 0), 5206);
  EXPECT_TRUE(withKey.empty());
  CCertStore closed;
  // A store that was never opened gives the same code as one without a match.
  EXPECT_EQ(closed.FindEndEntityCertificates(withKey, "", 0, 0), 5010);
}

// At most one certificate goes, even when three match. Unlike the search, deletion gives 5010 for
// an expired certificate or a wrong usage too, and in each such case the store stays as it was.
TEST_F(CertkeepStore, DeleteRemovesTheOneBestCertificateThatPasses) {
  const struct {
    const char* filter;
    int flags;
    int mask;
    int code;
    const char* left;
  } cases[] = {
      {"C=TW, CN=ID", 0, 0, 0, "0A1B 0A3B 0A4B 0A5B"},                   // latest NotBefore: March
      {"C=TW, CN=ID", 0x20, 0, 0, "0A2B 0A3B 0A4B 0A5B"},                // earliest: January
      {"C=TW, CN=ID, SN=0A1B", 0, 0, 0, "0A2B 0A3B 0A4B 0A5B"},          // the serial named, not the latest
      {"C=TW, CN=ID, SN=0A9B", 0, 0, 5010, "0A1B 0A2B 0A3B 0A4B 0A5B"},  // no such serial: nothing goes
      {"C=TW, CN=Old", 0x04, 0, 5010, "0A1B 0A2B 0A3B 0A4B 0A5B"},       // expired is kept
      {"C=TW, CN=Box", 0, 0x80, 5010, "0A1B 0A2B 0A3B 0A4B 0A5B"},       // usage does not fit
      {"C=TW, CN=Nobody", 0, 0, 5010, "0A1B 0A2B 0A3B 0A4B 0A5B"},
  };
  for (const auto& k : cases) {
    // Every row starts from a full store, since the one before may have deleted something. Opening
    // again has to give an empty store, or the additions below would be refused as duplicates.
    ASSERT_EQ(store.OpenMemoryStore(), 0);
    for (const zephtest::TestCert* t : {&ca, &jan, &mar, &feb, &expired, &encipher}) Add(*t);
    EXPECT_EQ(store.DeleteCertificate(k.filter, k.flags, k.mask), k.code) << k.filter;
    // 07 is the CA's serial. It was added first and stays in every case.
    EXPECT_EQ(StoreSerials(), std::string("07 ") + k.left) << k.filter;
  }
  CCertStore closed;
  EXPECT_EQ(closed.DeleteCertificate("CN=ID", 0, 0), 5010);
}

TEST_F(CertkeepStore, FindEncodedGivesTheStoresOwnContext) {
  const CCertificate outside(feb.der);
  // Starts as a pointer that is not null, so the checks show that the call itself sets it.
  PCCERT_CONTEXT found = reinterpret_cast<PCCERT_CONTEXT>(1);
  ASSERT_EQ(store.FindEncoded(found, outside.Context()), 0);
  ASSERT_NE(found, nullptr);
  // The match is made on the encoded bytes, but the context returned is the store's. Only that one
  // can be used to delete the certificate from the store.
  EXPECT_NE(found, outside.Context());
  EXPECT_EQ(CCertificate(found).GetSerialNumber(), CString("0A3B"));
  // Deleting through it takes the certificate out of the store.
  ASSERT_TRUE(CertDeleteCertificateFromStore(found));
  EXPECT_EQ(store.FindEncoded(found, outside.Context()), 5010);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(store.FindEncoded(found, nullptr), 5010);
  CCertStore closed;
  EXPECT_EQ(closed.FindEncoded(found, outside.Context()), 5010);
}

// The imported file holds two certificates, the user's with a key and the CA's without, so one
// pass through the store covers both outcomes. LastError is 0 after a find and CRYPT_E_NOT_FOUND
// when the certificate has no key.
TEST_F(CertkeepCertificate, KeyProviderInformationOfAnImportedKey) {
  CCertStore pfx;
  ASSERT_EQ(pfx.ImportPfx(pfxPath.c_str(), password, 0), 0);
  int withKey = 0, without = 0;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(pfx.Handle(), c));) {
    const certkeep::KeyProvInfoPtr info = pfx.GetKeyProvInfo(c);
    if (CCertificate(c).GetSubjectCn() == "A123456789") {
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(pfx.LastError(), 0u);
      ASSERT_NE(info->pwszProvName, nullptr);
      // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
      // rest of the provider name open.
      EXPECT_EQ(std::wstring(info->pwszProvName).rfind(L"Microsoft", 0), 0u);
      ASSERT_NE(info->pwszContainerName, nullptr);
      EXPECT_NE(std::wstring(info->pwszContainerName), L"");
      withKey++;
    } else {
      EXPECT_EQ(info, nullptr) << "the CA's certificate has no key here";
      EXPECT_EQ(pfx.LastError(), DWORD(CRYPT_E_NOT_FOUND));
      without++;
    }
  }
  // The counts show that both branches ran once; an empty store would otherwise pass without a
  // single check.
  EXPECT_EQ(withKey, 1);
  EXPECT_EQ(without, 1);
  EXPECT_EQ(pfx.GetKeyProvInfo(nullptr), nullptr);
}

}  // namespace
