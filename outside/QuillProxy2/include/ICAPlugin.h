#pragma once
// The certificate plug-in's object (caWend's GetCAPlugin): a counted COM-style
// object whose six operations after IUnknown are plain member calls that
// answer 1 or 0 and take narrow (code page 950) texts. It signs with the
// user's certificate through the certificate component CertkeepATL, on the
// thread that created the component (calls from another thread are refused).
// Texts that SignOrder and SignData hand out come from malloc: the caller
// frees them with free.
#include <afx.h>
#include <unknwn.h>

#include <cstddef>

// {67B1FF9F-6F0A-4B01-A708-59A662F638F3}
inline constexpr IID IID_ICAPlugin = {0x67B1FF9F, 0x6F0A, 0x4B01, {0xA7, 0x08, 0x59, 0xA6, 0x62, 0xF6, 0x38, 0xF3}};

// One request of DoRequest, 4,108 bytes, read and written in place.
struct CAPluginRequest {
  int nType;
  char szText1[2049];
  char szText2[2049];
  int nValue;
};
static_assert(sizeof(CAPluginRequest) == 4108 && offsetof(CAPluginRequest, nValue) == 4104, "CAPluginRequest");

// Request types.
enum {
  // nValue 1: remembers szText2 as the certificate id; nValue 0: fills an
  // empty szText2 with the remembered id.
  CAPLUGIN_CERT_ID = 0,
  // nValue in: a day count; out: 1 valid for that long, -1 ending within
  // it, -2 only expired ones, 0 none, -99 the store cannot be opened.
  CAPLUGIN_QUERY_STORE = 4,
  // The user's certificate (szText1 the signer id, szText2 the subject text
  // or key): its serial into szText1, valid-from and valid-to into szText2.
  CAPLUGIN_SELECT_CERT = 6,
};

// The caller's request object of SignOrder: fills the sign record, whose
// first member is the pointer to the text to sign. Nonzero on success.
struct ICASignSource {
  virtual BOOL GetStdSignString(void* pSignRecord) = 0;

 protected:
  ~ICASignSource() = default;
};

struct ICAPlugin : public IUnknown {
  // The text is not used; nonzero when the component is there.
  virtual BOOL Init(LPCSTR lpszParam) = 0;
  virtual BOOL SignOrder(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, ICASignSource* pRequest, void* pSignRecord,
                         char** ppszOut) = 0;
  virtual BOOL SignData(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszData, char** ppszOut) = 0;
  // Nonzero when an error is recorded; both outputs always written.
  virtual BOOL GetLastError(CString& strText, int& nCode) = 0;
  virtual void ClearCachedTexts() = 0;
  virtual BOOL DoRequest(CAPluginRequest* pRequest) = 0;

 protected:
  ~ICAPlugin() = default;
};
