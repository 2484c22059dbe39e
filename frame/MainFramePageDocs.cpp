// What the page tabs' documents ask of their main frame: tab modes, the save
// dialogs (the class library's file dialog on the user's Page or Layout
// folder), error messages, the recent pages and the close question's owner.
#include <afxdlgs.h>

#include "AppPath.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "ModalGuard.h"
#include "miniLumoApp.h"
#include "PageDoc.h"
#include "ZephLog.h"
#include "zephApp.h"
#include "zephCommon.h"

namespace {

const UINT kIdsPageFileExt = 36031, kIdsLayoutFileExt = 36033;

CString Extension(UINT nID, LPCSTR lpszDefault) {
  CString ext;
  if (!ext.LoadString(nID) || ext.IsEmpty()) ext = lpszDefault;
  return ext;
}

// The save dialog on a folder; FALSE when cancelled.
BOOL RunSaveFileDialog(CWnd* pParent, const CString& strFolder, const CString& strExt, CString& strPath) {
  if (!CModalGuard::CanOpen(pParent)) return FALSE;
  const CString filter = "*." + strExt + "|*." + strExt + "||";
  CFileDialog dlg(FALSE, strExt, strPath.IsEmpty() ? nullptr : (LPCSTR)strPath,
                  OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter, pParent);
  if (!strFolder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = strFolder;
  CModalGuard guard;
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return !strPath.IsEmpty();
}

}  // namespace

void CMainFrame::AddRecentPage(CzephDoc* pDoc) { m_recentPages.AddDocument(pDoc); }

int CMainFrame::GetPageTabMode(int nTabId) {
  return nTabId >= 0 && m_status.m_hWnd ? m_status.GetTabMode(nTabId) : 0;
}

// Until the page file dialogs come, a page is saved as a user page.
BOOL CMainFrame::RunSavePageDialog(CString& strPath, BOOL& bSystemPage) {
  bSystemPage = FALSE;
  const CString folder = g_pAppPath ? g_pAppPath->GetUserPageFolder() : CString();
  return RunSaveFileDialog(this, folder, Extension(kIdsPageFileExt, "zpg"), strPath);
}

BOOL CMainFrame::RunSaveLayoutDialog(CString& strPath) {
  const CString folder = g_pAppPath ? g_pAppPath->GetUserLayoutFolder() : CString();
  return RunSaveFileDialog(this, folder, Extension(kIdsLayoutFileExt, "zly"), strPath);
}

void CMainFrame::ShowErrorWithText(UINT nID, LPCSTR lpszText) { ShowOpenError(nID, lpszText, 0); }

// The frame has no command entry window: the typed text is kept as the
// frame's typed command text, as the entry would have kept it.
void CMainFrame::OpenCommandEntry(LPCSTR lpszText, int, int, int, int) {
  SetTypedCommandText(m_strTypedText + (lpszText ? lpszText : ""));
}

CWnd* CMainFrame::GetPromptOwner() {
  CFrameMgr* mgr = GetFrameMgr();
  if (mgr && mgr->IsCompanionActive())
    if (CWnd* companion = CWnd::FromHandle(mgr->GetCompanion()->GetSafeHwnd())) return companion;
  return this;
}
