// The start message of the trading service, shown once a login is through.
#include "DealMgr.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "StartMessageDlg.h"
#include "ZephLog.h"

void CFrameMgr::DeleteStartMessage(CStartMessageDlg* pDlg) {
  if (pDlg && pDlg->GetSafeHwnd()) pDlg->DestroyWindow();
  delete pDlg;
}

// The service that logged in, not the active one: another service's login
// (one trading the same accounts among them) must not raise its notice.
int CFrameMgr::ShowStartMessage(LPCSTR lpszTSID) {
  CDealMgr* deal = DealMgr();
  CString url, html;
  int height = 0, width = 0;
  if (!deal || !lpszTSID || !*lpszTSID ||
      !deal->GetHtmlTextMessage(lpszTSID, 10001, "StartMessage", url, html, height, width))
    return 0;
  if (url.IsEmpty() && html.IsEmpty()) return 0;
  if (!m_pStartMessage) m_pStartMessage.reset(new CStartMessageDlg(nullptr, width, height));
  CStartMessageDlg* dlg = m_pStartMessage.get();
  dlg->SetSize(width, height);
  if (!url.IsEmpty())
    dlg->SetUrl(url);
  else
    dlg->SetHtml(html);
  if (!dlg->GetSafeHwnd()) {
    if (!dlg->Create(CStartMessageDlg::IDD, GetMainFrameAt(0))) {
      CZephLog()(8).Write("CFrameMgr::ShowStartMessage - the dialog could not be made");
      return 0;
    }
  } else {
    dlg->ShowWindow(dlg->IsIconic() ? SW_RESTORE : SW_SHOW);
  }
  CZephLog()(64).Write("CFrameMgr::ShowStartMessage - shown (%dx%d)", width, height);
  return 1;
}
