// The main frame's recent pages: added when a page opens, opened again from
// commands 57616-57631.
#include "MainFrame.h"
#include "PageDoc.h"
#include "PageUrl.h"
#include "ZephAppBase.h"

namespace {

// The number a stored address's path is, else -1.
int PathNumber(const CString& strUrl) {
  CPageUrl url;
  if (!url.Parse(strUrl)) return -1;
  const CString path = url.GetPath();
  if (path.IsEmpty() || path.GetLength() > 6) return -1;
  for (int i = 0; i < path.GetLength(); i++)
    if (path[i] < '0' || path[i] > '9') return -1;
  return atoi(path);
}

}  // namespace

void CMainFrame::AddRecentPage(int nFlags) {
  if (nFlags & 4) return;
  m_recentPages.AddDocument(dynamic_cast<CzephDoc*>(GetActiveChildDocument()));
}

void CMainFrame::OnRecentPage(UINT nID) {
  const CString path = m_recentPages.GetAt(static_cast<int>(nID - CRecentPageList::kFirstCommand));
  if (path.IsEmpty()) return;
  // A link to a module page of paths 8 to 15 opens that module on the second tab's terms.
  CString stored;
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (!IsAbsoluteUrl(path) && app && app->GetDocOriUrlFromFile(path, stored)) {
    const int number = PathNumber(stored);
    if (number >= 8 && number <= 15) {
      SendMessage(WM_COMMAND, 6461, 0);
      m_recentPages.Remove(path);
      OpenUrl(stored, 0);
      return;
    }
  }
  // Flag 4: the link is this entry already, so it is put first here rather
  // than written again.
  if (OpenPageDocument(path, 4))
    m_recentPages.Add(path);
  else
    m_recentPages.Remove(path);
}

BOOL CMainFrame::UpdateRecentPage(UINT nID, int nCode, void* pExtra) {
  if (nCode != int(CN_UPDATE_COMMAND_UI) || !pExtra || nID < CRecentPageList::kFirstCommand ||
      nID > CRecentPageList::kLastCommand)
    return FALSE;
  const int index = static_cast<int>(nID - CRecentPageList::kFirstCommand);
  static_cast<CCmdUI*>(pExtra)->Enable(!m_recentPages.IsEmpty() && !m_recentPages.GetAt(index).IsEmpty());
  return TRUE;
}
