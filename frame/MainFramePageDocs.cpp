// What the page tabs' documents ask of their main frame: tab modes, the save
// dialogs (the save-page and save-layout dialogs on the user's Page or Layout
// folder), error messages, the recent pages and the close question's owner.

#include "AppPath.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "ModalGuard.h"
#include "miniLumoApp.h"
#include "PageDoc.h"
#include "PageFileDlgs.h"
#include "ZephLog.h"
#include "ZephAppBase.h"
#include "zephCommon.h"

void CMainFrame::AddRecentPage(CzephDoc* pDoc) { m_recentPages.AddDocument(pDoc); }

int CMainFrame::GetPageTabMode(int nTabId) {
  return nTabId >= 0 && m_status.m_hWnd ? m_status.GetTabMode(nTabId) : 0;
}

// The page's path (or title) is the default name; the system-page flag only
// where system pages may be edited.
BOOL CMainFrame::RunSavePageDialog(CString& strPath, BOOL& bSystemPage) {
  bSystemPage = FALSE;
  CModalGuard guard(this);
  if (!guard) return FALSE;
  CSavePageDlg dlg(this, strPath);
  if (zephDoModal(&dlg) != IDOK || dlg.m_strPath.IsEmpty()) return FALSE;
  strPath = dlg.m_strPath;
  bSystemPage = dlg.m_bSystemPage;
  return TRUE;
}

BOOL CMainFrame::RunSaveLayoutDialog(CString& strPath) {
  CModalGuard guard(this);
  if (!guard) return FALSE;
  CSaveLayoutDlg dlg(this);
  if (zephDoModal(&dlg) != IDOK || dlg.m_strPath.IsEmpty()) return FALSE;
  strPath = dlg.m_strPath;
  return TRUE;
}

void CMainFrame::ShowErrorWithText(UINT nID, LPCSTR lpszText) { ShowOpenError(nID, lpszText, 0); }

// A character typed on a page starts an entry in the symbol box (the entry
// bar floats up when no box shows); the box has the keys from then on, and
// Enter runs the text as typed there.
void CMainFrame::OpenCommandEntry(LPCSTR lpszText, int, int, int, int) {
  SetSymbolText(lpszText, TRUE, TRUE, 0);
}

CWnd* CMainFrame::GetPromptOwner() {
  CFrameMgr* mgr = GetFrameMgr();
  if (mgr && mgr->IsCompanionActive())
    if (CWnd* companion = CWnd::FromHandle(mgr->GetCompanion()->GetSafeHwnd())) return companion;
  return this;
}
