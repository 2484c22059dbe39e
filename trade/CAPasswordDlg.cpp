#include "CAPasswordDlg.h"

#include <cstring>

#include "DealMgr.h"
#include "StringUtil.h"
#include "TradeUtil.h"
#include "UserIDStore.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

template <size_t N>
CString Field(const char (&text)[N]) {
  return CString(text, static_cast<int>(strnlen(text, N)));
}

void Wipe(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  while (n--) *b++ = 0;
}

}  // namespace

BOOL FillCAPasswordParams(ITSParam* pParams, int nMethod, const QUILLP_ACCOUNT_INFO& rec, LPCSTR lpszSealed,
                          LPCSTR lpszAddresses) {
  int code = 0;
  CString text;
  switch (nMethod) {
    case 1: code = 0, text = Field(rec.userId); break;
    case 2: code = 1, text = Field(rec.account); break;
    case 4: code = 2, text = Field(rec.account); break;
    case 8: code = 9, text = Field(rec.userId); break;
    default: return FALSE;
  }
  if (!pParams) return FALSE;
  int last = 0;  // the flag is the low byte of the record's last 32-bit value
  std::memcpy(&last, rec.reserved + sizeof rec.reserved - sizeof last, sizeof last);
  CString codeText, flag;
  codeText.Format("%d", code);
  flag.Format("%d", last & 0xFF);
  pParams->SetParam("0", codeText);
  pParams->SetParam("1", text);
  pParams->SetParam("2", lpszSealed ? lpszSealed : "");
  pParams->SetParam("3", lpszAddresses ? lpszAddresses : "");
  pParams->SetParam("4", flag);
  return TRUE;
}

void WipeAccountRecord(QUILLP_ACCOUNT_INFO& rec) { Wipe(&rec, sizeof rec); }

BOOL FillCAAccountInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& rec) {
  const CString tsid = CDealMgr::GetActServiceTSID();
  CTradeSvcList* list = GetTradeSvcList();
  CUserIDStore* store = CTradeSvcList::FindByTSID(list, tsid);
  const CString uid = store ? store->GetSelectedUID() : CString();
  CUserIDEntry* entry = store ? store->FindEntry(uid) : nullptr;
  if (!entry) return FALSE;
  for (int i = 0, n = list->GetAccountCount(tsid, uid); i < n; i++) {
    const QUILLP_ACCINFO* acc = list->GetAccountAt(tsid, uid, i);
    if (acc && Field(acc->userId) == entry->GetUID())
      return DealMgr()->BuildRequestAccInfo(pObj, rec, Field(acc->id), Field(acc->branch), '5');
  }
  return FALSE;
}

BEGIN_MESSAGE_MAP(CCAPasswordDlg, CDialog)
  ON_BN_CLICKED(CCAPasswordDlg::kIdOk, OnOK)
  ON_BN_CLICKED(CCAPasswordDlg::kIdCancel, OnCancel)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCAPasswordDlg::CCAPasswordDlg(const QUILLP_ACCOUNT_INFO& rec, int nMethod, CWnd* pParent)
    : CDialog(IDD, pParent), m_rec(rec), m_nMethod(nMethod) {}

CCAPasswordDlg::~CCAPasswordDlg() {
  DropRequest(TRUE);
  WipeAccountRecord(m_rec);
}

void CCAPasswordDlg::DropRequest(BOOL bCancel) {
  if (!m_pRequest) return;
  if (bCancel && m_pRequest->IsRunning()) m_pRequest->Cancel();
  m_pRequest->Release();
  m_pRequest = nullptr;
}

void CCAPasswordDlg::OnOK() {
  CWnd* ok = GetDlgItem(kIdOk);
  if (ok) ok->EnableWindow(FALSE);
  CString password;
  GetDlgItemText(kIdPassword, password);
  if (password.IsEmpty()) {
    CString text;
    text.LoadString(kIdsEmpty);
    ::MessageBoxA(m_hWnd, text, NULL, MB_OK | MB_ICONWARNING);
    if (ok) ok->EnableWindow(TRUE);
    return;
  }
  m_bConfirmed = CheckCAPassword(password);
  Wipe(password.GetBuffer(), static_cast<size_t>(password.GetLength()));
  password.ReleaseBuffer(0);
  SetDlgItemText(kIdPassword, "");
  EndDialog(IDOK);
}

void CCAPasswordDlg::OnCancel() {
  DropRequest(TRUE);
  CDialog::OnCancel();
}

void CCAPasswordDlg::OnDestroy() {
  DropRequest(TRUE);
  CDialog::OnDestroy();
}

BOOL CCAPasswordDlg::CheckCAPassword(LPCSTR lpszPassword) {
  ITSObject* obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!obj) return FALSE;
  ITSParam* params = nullptr;
  BOOL ok = QuillPCreateTSParam(&params) && params;
  if (ok) {
    CString sealed = CTradeUtil::EncryptWithKeySeed(lpszPassword ? lpszPassword : "", CString());
    char addresses[129] = {0};
    if (!GetLocalIPAddresses(addresses, 128)) addresses[0] = 0;
    ok = !sealed.IsEmpty() && FillCAPasswordParams(params, m_nMethod, m_rec, sealed, addresses);
    if (!ok)
      Log()(8).Write("CCAPasswordDlg::CheckCAPassword - no check: certificate method %d, or no key seed", m_nMethod);
  }
  DropRequest(TRUE);
  ok = ok && QuillPRequest_MIXQueryData(obj, &m_pRequest, "eCheckCAPwd", params) && m_pRequest;
  if (params) params->Release();
  obj->Release();
  if (!ok || m_pRequest->SetAccountInfo(&m_rec) < 0) {
    DropRequest(TRUE);
    return FALSE;
  }
  // An answer is not a confirmation: a refusal comes back as a result too.
  ITSResult* result = nullptr;
  const BOOL confirmed = DealMgr()->HandleRequest(m_pRequest, &result) && result && result->GetResultCode() == 0;
  if (result) result->Release();
  DropRequest(FALSE);
  Log()(64).Write("CCAPasswordDlg::CheckCAPassword - %s", confirmed ? "confirmed" : "refused");
  return confirmed;
}
