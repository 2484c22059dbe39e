// The main frame's recent pages: added when a page opens, opened again from
// commands 57616-57631.
#include "MainFrame.h"
#include "PageDoc.h"

void CMainFrame::AddRecentPage(int nFlags) {
  if (nFlags & 4) return;
  m_recentPages.AddDocument(dynamic_cast<CzephDoc*>(GetActiveChildDocument()));
}

void CMainFrame::OnRecentPage(UINT nID) {
  const CString path = m_recentPages.GetAt(static_cast<int>(nID - CRecentPageList::kFirstCommand));
  if (path.IsEmpty()) return;
  // Flag 4: the link is this entry already, so it is put first here rather
  // than written again.
  if (OpenPageDocument(path, 4))
    m_recentPages.Add(path);
  else
    m_recentPages.Remove(path);
}

BOOL CMainFrame::UpdateRecentPage(UINT nID, int nCode, void* pExtra) {
  if (nCode != CN_UPDATE_COMMAND_UI || !pExtra || nID < CRecentPageList::kFirstCommand ||
      nID > CRecentPageList::kLastCommand)
    return FALSE;
  const int index = static_cast<int>(nID - CRecentPageList::kFirstCommand);
  static_cast<CCmdUI*>(pExtra)->Enable(!m_recentPages.IsEmpty() && !m_recentPages.GetAt(index).IsEmpty());
  return TRUE;
}
