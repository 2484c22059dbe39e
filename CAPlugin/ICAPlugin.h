#pragma once
// The certificate plug-in's object (caWend's GetCAPlugin): counted; set up
// with its parameter text, then asked by request records. The certificates
// are the user's PKCS#12 files of the plug-in's store.
#include <windows.h>

#include <cstddef>

// One request, 4,108 bytes.
struct CAPluginRequest {
  int nKind;
  char szText1[2049];
  char szText2[2049];
  int nValue;
};
static_assert(sizeof(CAPluginRequest) == 4108 && offsetof(CAPluginRequest, nValue) == 4104, "CAPluginRequest");

// Request kinds.
enum {
  // nValue 1: remembers szText2 as the certificate id (szText1 the user);
  // nValue 0: fills an empty szText2 with the remembered id.
  CAPLUGIN_CERT_ID = 0,
  // The store's state of the signer's (szText1) certificate with the key
  // (szText2, its serial in hex) given the day count in nValue; the answer
  // in nValue: CAPLUGIN_STATUS_*.
  CAPLUGIN_QUERY_STORE = 4,
  // Selects the signer's (szText1) certificate with the key (szText2):
  // answers its PEM data in szText1 and its subject (one line) in szText2.
  CAPLUGIN_SELECT_CERT = 6,
  // Signs the text (szText1, at most 1024 bytes) with the certificate of the
  // key (szText2, its serial in hex) of the store: answers a detached CMS
  // signature (PEM, without the certificate: the verifier holds it) in
  // szText1 and the certificate's subject in szText2. The certificate must
  // be valid now.
  CAPLUGIN_SIGN = 7,
};

// The answers of CAPLUGIN_QUERY_STORE (the broker's status numbers).
enum {
  CAPLUGIN_STATUS_NONE = 20,      // the store has no such certificate
  CAPLUGIN_STATUS_VALID = 30,
  CAPLUGIN_STATUS_EXPIRING = 31,  // ends within the day count
  CAPLUGIN_STATUS_EXPIRED = 32,   // ended or not yet valid
  CAPLUGIN_STATUS_UNREADABLE = 99,  // the store's files cannot be opened (password)
};

struct ICAPlugin {
  virtual long AddRef() = 0;
  virtual long Release() = 0;  // deletes itself at 0
  // The parameter text: empty, or the store folder below the program folder
  // ("Sim/Certs" when empty). Nonzero when the store can be read.
  virtual BOOL Initialize(const char* lpszParam) = 0;
  // Nonzero when the request was done; the record holds the answer.
  virtual BOOL Request(CAPluginRequest* pRequest) = 0;
  // Empties the remembered texts (the certificate id and the last selection).
  virtual void ClearCache() = 0;

 protected:
  virtual ~ICAPlugin() = default;
};
