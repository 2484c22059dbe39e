/*
 * Runs a modal dialog that sends one trade query per account and waits for each answer before
 * sending the next. OnInitDialog only prepares the controls and starts two timers; the first tick
 * enters RunQueries, which walks the account lists and calls QueryAccount for each row the filter
 * passes. OK and Cancel set m_bEnded and abort the current wait, and the loop tests that flag
 * before the next account. The filter is process-wide state shared by the free functions: it must
 * be activated before accounts are added, and RunQueries clears it when it finishes.
 */
#include "AccountQueryWaitDlg.h"

#include <afxcoll.h>

#include <vector>

#include "CertCheckDlg.h"
#include "DealMgr.h"
#include "ProgressCtrlEx.h"
#include "ResText.h"
#include "TradeDialogServices.h"

namespace {

// Handed to each wait anew, so the limit applies to one account and not to the whole run.
const int kWaitSeconds = 120;

struct AccountFilter {
  // The 10 is the map's allocation block size, not a limit on the number of accounts.
  AccountFilter() : accounts(10) {}
  CMapStringToString accounts;
  BOOL bActive = FALSE;
};
AccountFilter& Filter() {
  static AccountFilter f;
  return f;
}

}  // namespace

void ResetAccountFilter() {
  Filter().bActive = FALSE;
  Filter().accounts.RemoveAll();
}
void ActivateAccountFilter() { Filter().bActive = TRUE; }
void AddFilterAccount(LPCSTR lpszAccount) {
  // Only the key matters; the stored value stays empty. A null account is kept as "", the same key
  // AccountFilterPasses looks up, and adding an account twice leaves one entry.
  if (Filter().bActive) Filter().accounts.SetAt(lpszAccount ? lpszAccount : "", "");
}
BOOL IsAccountFilterActive() { return Filter().bActive; }
BOOL AccountFilterPasses(LPCSTR lpszAccount) {
  CString value;
  // An active filter with no accounts added rejects every account; only an inactive one lets all
  // through.
  return !Filter().bActive || Filter().accounts.Lookup(lpszAccount ? lpszAccount : "", value);
}

BEGIN_MESSAGE_MAP(CAccountQueryWaitDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CAccountQueryWaitDlg::CAccountQueryWaitDlg(CWnd* pParent) : CDialog(IDD, pParent), m_hIcon(LoadTradeDialogIcon()) {}

CAccountQueryWaitDlg::~CAccountQueryWaitDlg() {
  SetRequest(nullptr);
  SetResult(nullptr);
}

// Takes over the caller's reference without adding one and releases the one held before. Passing
// the pointer already held would therefore need an extra reference.
void CAccountQueryWaitDlg::SetRequest(ITSRequest* pRequest) {
  if (m_pRequest) m_pRequest->Release();
  m_pRequest = pRequest;
}

void CAccountQueryWaitDlg::SetResult(ITSResult* pResult) {
  if (m_pResult) m_pResult->Release();
  m_pResult = pResult;
}

void CAccountQueryWaitDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdStatus, m_lblStatus);
  DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAccountQueryWaitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, 1 /* big */, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, 0 /* small */, reinterpret_cast<LPARAM>(m_hIcon));
  }
  SetResult(nullptr);
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  if (m_pProgress->SubclassDlgItem(kIdProgress, this)) {
    m_pProgress->SendMessage(PCE_RELAYOUT);  // a subclassed control had no size message to lay out by
  m_pProgress->SetAnimMode(CProgressCtrlEx::KIND_ANIMATION);
    m_pProgress->SetBarState(CProgressCtrlEx::STATE_FORWARD);
    m_pProgress->SetStepMode(CProgressCtrlEx::STEP_BLOCKS);
    m_pProgress->StartAnimation();
  } else {
    // Without the progress control the queries still run; the null pointer makes DestroyWindow
    // skip its cleanup.
    m_pProgress.reset();
  }
  // A failed Init ends the dialog with IDYES, the same result as a finished run, before a timer is
  // started, so no query is sent.
  if (!m_tracker.Init(GetSafeHwnd(), 1)) {
    m_btnOK.SetWindowText(LoadText(47051));
    EndDialog(IDYES);
    return TRUE;
  }
  // The queries block inside the handler, so they start from a timer message after initialisation
  // has returned.
  SetTimer(kStartTimer, 1, NULL);
  SetTimer(kOkTimer, kOkDelay, NULL);
  CenterWindow();
  return TRUE;
}

void CAccountQueryWaitDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kStartTimer) {
    // Windows timers repeat. Killing this one first keeps a tick dispatched during a wait from
    // starting a second run.
    KillTimer(kStartTimer);
    // The modal loop shows the dialog when it first finds its queue empty; a
    // busy machine can bring this timer first, and the queries' waits would
    // run with the dialog never on screen, its OK out of reach.
    if (!IsWindowVisible()) {
      ShowWindow(SW_SHOWNORMAL);
      SetActiveWindow();
      UpdateWindow();
    }
    RunQueries();
  } else if (nIDEvent == kOkTimer) {
    KillTimer(kOkTimer);
    m_btnOK.EnableWindow(TRUE);
    m_btnOK.ShowWindow(SW_SHOW);
  } else {
    CDialog::OnTimer(nIDEvent);
  }
}

void CAccountQueryWaitDlg::RunQueries() {
  m_strText.Empty();
  const CString tsid = CDealMgr::GetActServiceTSID();
  const TradeDialogServices& s = GetTradeDialogServices();
  std::vector<std::vector<TradeAccountRow>> lists;
  if (!s.userAccounts || !s.userAccounts(tsid, lists)) {
    ResetAccountFilter();
    return;  // open until the user presses OK
  }
  for (const auto& accounts : lists)
    for (const TradeAccountRow& row : accounts) {
      // Leaves the inner loop only; in each remaining list the first row breaks again, so no
      // further query goes out.
      if (m_bEnded) break;
      if (!AccountFilterPasses(row.strAccount)) continue;
      QueryAccount(tsid, row.nKind, row.strAccount, row.strBranch);
    }
  ResetAccountFilter();
  // When m_bEnded is set, OnOK or OnCancel has already ended the dialog with its own result.
  if (!m_bEnded) EndDialog(IDYES);
}

void CAccountQueryWaitDlg::QueryAccount(LPCSTR lpszTSID, int nKind, LPCSTR lpszAccount, LPCSTR lpszBranch) {
  const TradeDialogServices& s = GetTradeDialogServices();
  if (nKind != 1 && nKind != 2) return;
  ITSObject* pObj = TradeDlgServiceObject(lpszTSID);
  if (!pObj) return;
  QUILLP_ACCOUNT_INFO account{};
  ITSRequest* pRequest = nullptr;
  if (s.createQuery) pRequest = s.createQuery(pObj, nKind);
  // Stored even when null, which releases the previous account's request. From here the member
  // owns the request, while pObj is released at the end of this method.
  SetRequest(pRequest);
  if (pRequest && DealMgr()->BuildRequestAccInfo(pObj, account, lpszAccount, lpszBranch, '5') &&
      pRequest->SetAccountInfo(&account) >= 0) {
    SetResult(nullptr);
    if (pRequest->Call(0, 0, m_tracker.GetEvent()) == 0) {
      ++m_nQueries;
      CWnd* pParent = GetParent();
      if (pParent) pParent->SendMessage(WM_ACCOUNT_QUERY_WAIT, 1, 0);
      // Starts as timed out, so a wait that leaves the code untouched is not taken for an answer.
      int code = REQUEST_TRACK_TIMEDOUT;
      const int waited = m_tracker.Wait(pRequest, kWaitSeconds, &code);
      // The parent may have been destroyed during the wait, so its window is tested again before
      // the closing message.
      if (pParent && ::IsWindow(pParent->GetSafeHwnd())) pParent->SendMessage(WM_ACCOUNT_QUERY_WAIT, 0, 0);
      if (waited && code == REQUEST_TRACK_ANSWERED) {
        ITSResult* pResult = nullptr;
        pRequest->GetResult(&pResult);
        SetResult(pResult);
        if (pResult && pResult->GetResultCode() != 0) {
          const int nCode = atoi(pResult->GetErrorCode());
          CString text;
          // The translated text is preferred; the server's own message followed by its code is the
          // fallback.
          if (!DealMgr()->XferErrorCode(nCode, text) || text.IsEmpty())
            text.Format("%s %s", pResult->GetMessageText(), pResult->GetErrorCode());
          m_lblStatus.SetTextAndRedraw(text);
        }
      } else if (waited) {
        pRequest->Cancel();  // no answer will be read
      }
    }
  }
  pObj->Release();
}

void CAccountQueryWaitDlg::OnOK() {
  // Set before the abort, so that RunQueries already sees it when the wait returns.
  m_bEnded = TRUE;
  if (m_tracker.IsWaiting()) m_tracker.Abort(1);
  EndDialog(IDOK);
}

void CAccountQueryWaitDlg::OnCancel() {
  m_bEnded = TRUE;
  if (m_tracker.IsWaiting()) m_tracker.Abort(1);
  EndDialog(IDCANCEL);
}

BOOL CAccountQueryWaitDlg::DestroyWindow() {
  // The control is unsubclassed and freed while its window still exists; the reset pointer makes a
  // second call skip this part.
  if (m_pProgress) {
    m_pProgress->StopAnimation();
    if (m_pProgress->GetSafeHwnd()) m_pProgress->UnsubclassWindow();
    m_pProgress.reset();
  }
  m_tracker.Fini();
  return CDialog::DestroyWindow();
}
