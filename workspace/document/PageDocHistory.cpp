// The page document's history hooks. The navigation history itself is not in
// the program yet: the document keeps no records and offers no steps.
#include "PageDoc.h"

CzephDoc::CzephDoc() = default;
void CzephDoc::DestroyHistory() {}
void CzephDoc::ClearHistory() {}

// A push or update still offers the document to the recent pages.
BOOL CzephDoc::AddToHistory() {
  if (m_url.GetUrl().Find("MorrowWeb") >= 0) return FALSE;
  if (IPageFrameHost* host = GetPageFrameHost(GetMainFrame())) host->AddRecentPage(this);
  return FALSE;
}
BOOL CzephDoc::UpdateHistory() { return FALSE; }
BOOL CzephDoc::EnsureInHistory() { return FALSE; }
BOOL CzephDoc::SnapshotToHistory() { return FALSE; }
void CzephDoc::OnNavBack() {}
void CzephDoc::OnNavForward() {}
void CzephDoc::OnUpdateNavBack(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CzephDoc::OnUpdateNavForward(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CzephDoc::OnNavJump(UINT) {}
