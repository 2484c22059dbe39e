// The page document's back and forward history: every page opened in the tab
// is a record; a modified page is kept as a temporary copy when the user moves on.
#include "NavHistory.h"
#include "PageDoc.h"

CzephDoc::CzephDoc() : m_pHistory(new CNavHistory) { m_pHistory->Init(this, 100, 10); }

void CzephDoc::DestroyHistory() {
  ClearHistory();
  delete m_pHistory;
  m_pHistory = nullptr;
}

void CzephDoc::ClearHistory() {
  if (m_pHistory) m_pHistory->Clear();
}

// A push also offers the document to the recent pages.
BOOL CzephDoc::AddToHistory() {
  if (m_url.GetUrl().Find("MorrowWeb") >= 0) return FALSE;
  const BOOL bAdded = m_pHistory && m_pHistory->AddPage(this);
  if (IPageFrameHost* host = GetPageFrameHost(GetMainFrame())) host->AddRecentPage(this);
  return bAdded;
}

BOOL CzephDoc::UpdateHistory() {
  if (!m_pHistory || m_url.GetUrl().Find("MorrowWeb") >= 0) return FALSE;
  if (!m_pHistory->UpdatePage(this)) return FALSE;
  if (IPageFrameHost* host = GetPageFrameHost(GetMainFrame())) host->AddRecentPage(this);
  return TRUE;
}

BOOL CzephDoc::EnsureInHistory() {
  if (!m_pHistory || !IsUntitledPage() || m_pHistory->IsCurrentPage(this)) return FALSE;
  return m_pHistory->AddPage(this);
}

BOOL CzephDoc::SnapshotToHistory() {
  if (!m_pHistory || !m_pHistory->IsCurrentPage(this)) return FALSE;
  // A tab's frame before its first page (the empty page behind the login) is
  // no page of the user's: the page that replaces it takes its record, so
  // Back from the start page does not lead to an empty page.
  if (!m_bHasPage) return m_pHistory->RemoveAt(m_pHistory->GetCurrentIndex());
  AutoSave();
  return m_pHistory->SaveState(this);
}

void CzephDoc::OnNavBack() {
  if (NavStepAllowed() && m_pHistory && m_pHistory->CanGoBack()) m_pHistory->GoBack();
}

void CzephDoc::OnNavForward() {
  if (NavStepAllowed() && m_pHistory && m_pHistory->CanGoForward()) m_pHistory->GoForward();
}

void CzephDoc::OnUpdateNavBack(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pHistory && m_pHistory->CanGoBack()); }

void CzephDoc::OnUpdateNavForward(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pHistory && m_pHistory->CanGoForward()); }

// 6301 + i: i + 1 steps back (nearest first); 6351 + i: i + 1 steps forward.
void CzephDoc::OnNavJump(UINT nID) {
  if (!m_pHistory) return;
  const int nDelta = nID <= ID_NAV_BACK_LAST ? -static_cast<int>(nID - ID_NAV_BACK_FIRST + 1)
                                              : static_cast<int>(nID - ID_NAV_FORWARD_FIRST + 1);
  if (m_pHistory->CanGo(nDelta)) m_pHistory->Go(nDelta);
}
