#pragma once
// The certificate password, confirmed by the trading service before the
// certificate authority's page opens: the password goes sealed with the key
// seed, with the text of the record the certificate method names, the
// computer's addresses and the record's flag ("eCheckCAPwd"). The dialog's
// copy of the record holds a trade password; it is wiped when the dialog goes.
#include <afxwin.h>

#include "QuillProxy2.h"
#include "QuillQueries.h"
#include "QuillServiceFacts.h"

// The check's five items for a certificate method (1, 2, 4 or 8; FALSE for
// any other, and the list is left alone).
BOOL FillCAPasswordParams(ITSParam* pParams, int nMethod, const QUILLP_ACCOUNT_INFO& rec, LPCSTR lpszSealed,
                          LPCSTR lpszAddresses);
// The request's account: among the accounts of the active service's
// selected user id, the first whose owner is that id. FALSE without a
// store, entry or such account.
BOOL FillCAAccountInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& rec);
// Zeroes a record (it may hold a trade password) where no optimiser drops it.
void WipeAccountRecord(QUILLP_ACCOUNT_INFO& rec);

class CCAPasswordDlg : public CDialog {
 public:
  enum { IDD = 22568, kIdPassword = 1121, kIdOk = 1101, kIdCancel = 1102, kIdsEmpty = 37232 };

  CCAPasswordDlg(const QUILLP_ACCOUNT_INFO& rec, int nMethod, CWnd* pParent);
  ~CCAPasswordDlg() override;

  BOOL IsConfirmed() const { return m_bConfirmed; }
  // Runs the check on the active service's trading-service object.
  BOOL CheckCAPassword(LPCSTR lpszPassword);

 protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void DropRequest(BOOL bCancel);

  QUILLP_ACCOUNT_INFO m_rec;
  int m_nMethod;
  ITSRequest* m_pRequest = nullptr;
  BOOL m_bConfirmed = FALSE;
};
