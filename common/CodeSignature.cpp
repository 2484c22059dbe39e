/*
 * Checks a file against a detached CMS signature and one publisher certificate, and tells programs
 * by their name or first bytes. VerifyDetachedSignature takes certificate, signature and file in
 * that order and stops at the first failure, whose reason Fail hands to the caller. Paths come in
 * Windows form and are converted before a file is opened.
 */
#include "CodeSignature.h"

#include <fcntl.h>
// pem.h first: cms.h declares its PEM readers only when it is known.
#include <openssl/pem.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

// These deleters let unique_ptr free the OpenSSL objects on every early return.
struct BioFree {
  void operator()(BIO* p) const { BIO_free(p); }
};
struct CmsFree {
  void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
};
struct X509Free {
  void operator()(X509* p) const { X509_free(p); }
};
struct StoreFree {
  void operator()(X509_STORE* p) const { X509_STORE_free(p); }
};

std::string LastOpenSslError() {
  // Takes the oldest queued error and drops the rest, so a later failure does not report a
  // leftover.
  unsigned long err = ERR_get_error();
  ERR_clear_error();
  if (!err) return "unknown error";
  char buf[256];
  ERR_error_string_n(err, buf, sizeof buf);
  return buf;
}

std::unique_ptr<BIO, BioFree> OpenFile(LPCSTR lpszWinPath) {
  std::string path = zwin::ToPosixPath(lpszWinPath ? lpszWinPath : "");
  if (path.empty()) return nullptr;
  return std::unique_ptr<BIO, BioFree>(BIO_new_file(path.c_str(), "rb"));
}

// The first bytes of a file; fewer when it is shorter.
std::string Head(LPCSTR lpszFile, size_t n) {
  std::string path = zwin::ToPosixPath(lpszFile ? lpszFile : "");
  int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string();
  std::string head(n, '\0');
  ssize_t got = read(fd, head.data(), n);
  close(fd);
  // A failed read returns -1 and gives an empty string, as a file that cannot be opened does.
  head.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return head;
}

BOOL Fail(CString* pstrWhy, const std::string& text) {
  if (pstrWhy) *pstrWhy = text.c_str();
  return FALSE;
}

}  // namespace

CString GetPublisherCertificatePath() {
  return CString(zwin::ToWinPath(zwin::ProgramDir() + "/Publisher.pem").c_str());
}

BOOL VerifyDetachedSignature(LPCSTR lpszFile, LPCSTR lpszSignature, LPCSTR lpszCertificate, CString* pstrWhy) {
  ERR_clear_error();
  auto certBio = OpenFile(lpszCertificate);
  if (!certBio) return Fail(pstrWhy, "no publisher certificate");
  std::unique_ptr<X509, X509Free> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
  if (!cert) {
    // The PEM attempt has used up the input and queued an error. Both are reset, so the DER
    // attempt starts at the first byte and a failure reports its own cause.
    ERR_clear_error();
    BIO_reset(certBio.get());
    cert.reset(d2i_X509_bio(certBio.get(), nullptr));
  }
  if (!cert) return Fail(pstrWhy, "publisher certificate unreadable: " + LastOpenSslError());

  auto sigBio = OpenFile(lpszSignature);
  if (!sigBio) return Fail(pstrWhy, "no signature file");
  // Here DER is tried first and PEM second, with the same reset between them.
  std::unique_ptr<CMS_ContentInfo, CmsFree> cms(d2i_CMS_bio(sigBio.get(), nullptr));
  if (!cms) {
    ERR_clear_error();
    BIO_reset(sigBio.get());
    cms.reset(PEM_read_bio_CMS(sigBio.get(), nullptr, nullptr, nullptr));
  }
  if (!cms) return Fail(pstrWhy, "signature unreadable: " + LastOpenSslError());
  if (!CMS_is_detached(cms.get())) return Fail(pstrWhy, "signature is not detached");

  auto dataBio = OpenFile(lpszFile);
  if (!dataBio) return Fail(pstrWhy, "file unreadable");

  // The publisher certificate is the one trust anchor: the signer is it or chains
  // to it, whatever the system's own store holds.
  std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
  // The store takes its own reference to the certificate, so both owners may free it.
  if (!store || !X509_STORE_add_cert(store.get(), cert.get())) return Fail(pstrWhy, LastOpenSslError());
  // Lets the chain end at the publisher certificate even when it is not self-signed; without the
  // flag such a certificate would not do as an anchor.
  X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
  // CMS_BINARY hashes the bytes as they are; without it line ends would be converted as for text
  // and a binary file's digest would not match.
  if (CMS_verify(cms.get(), nullptr, store.get(), dataBio.get(), nullptr, CMS_BINARY) != 1)
    return Fail(pstrWhy, "signature does not verify: " + LastOpenSslError());
  return TRUE;
}

BOOL IsWindowsProgram(LPCSTR lpszFile) {
  if (!lpszFile) return FALSE;
  static const char* const kExts[] = {".exe", ".com", ".bat", ".cmd", ".msi", ".scr", ".pif"};
  CString strName(lpszFile);
  for (const char* ext : kExts) {
    int n = static_cast<int>(strlen(ext));
    // A matching extension is enough, and the file is then not opened.
    if (strName.GetLength() >= n && strName.Right(n).CompareNoCase(ext) == 0) return TRUE;
  }
  return Head(lpszFile, 2) == "MZ";
}

BOOL IsNativeProgram(LPCSTR lpszFile) {
  std::string head = Head(lpszFile, 4);
  // The literal is split because "\x7fE" would be read as one longer hex escape.
  return head == "\x7f" "ELF" || head.compare(0, 2, "#!") == 0;
}
