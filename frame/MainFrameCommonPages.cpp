// The main frame's common pages: CommonPage.xml of the user's data folder.
#include "AppPath.h"
#include "CommonPages.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "ZephAppBase.h"

namespace {

// Returns the address unchanged when the application object is not a CZephAppBase. SaveCommonPages
// hands this function to CommonPages::Save, while OpenCommonPage calls it on a loaded address.
CString MacrosExpanded(LPCSTR lpszUrl) {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app ? app->ExpandUrlMacros(lpszUrl) : CString(lpszUrl);
}

}  // namespace

CString CMainFrame::GetCommonPagesPath() const {
  return g_pAppPath ? g_pAppPath->GetUserDataFolder() + "\\CommonPage.xml" : CString();
}

BOOL CMainFrame::SaveCommonPages() {
  if (CommonPages::Save(GetCommonPagesPath(), m_arrCommonPageUrls, m_arrCommonPageNames, MacrosExpanded)) return TRUE;
  CString text;
  text.LoadString(CommonPages::kIdsCannotSave);
  // A frame whose window does not exist yet cannot own the message, so none is passed.
  ShowAppMessage(text, ::IsWindow(m_hWnd) ? this : nullptr, MB_OK | MB_ICONWARNING);
  return FALSE;
}

BOOL CMainFrame::LoadCommonPages() {
  return CommonPages::Load(GetCommonPagesPath(), m_arrCommonPageUrls, m_arrCommonPageNames);
}

BOOL CMainFrame::OpenCommonPage(UINT nID) {
  // The id minus kFirstCommand indexes m_arrCommonPageUrls directly, so ids outside the range must
  // be refused first; kFirstCommand itself picks entry 0.
  if (nID < UINT(CommonPages::kFirstCommand) || nID > UINT(CommonPages::kLastCommand)) return FALSE;
  LoadCommonPages();
  const CString url = MacrosExpanded(m_arrCommonPageUrls[int(nID) - CommonPages::kFirstCommand]);
  if (url.IsEmpty() || !m_pPageTemplate || !m_pPageTemplate->OpenInTab(url, -1, 0)) return FALSE;
  RefreshPaneTools();
  return TRUE;
}
