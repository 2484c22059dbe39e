#include "afxwin.h"

#include <cstdio>

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1),
      m_strSectionName(lpszSection ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat ? lpszEntryFormat : "File%d"),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {
  m_arrNames.SetSize(m_nSize);
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName) return;
  // The same name (case-insensitive, as Windows names are) moves up to the top.
  int nFound = m_nSize - 1;
  for (int i = 0; i < m_nSize; i++) {
    if (m_arrNames[i].CompareNoCase(lpszPathName) == 0) {
      nFound = i;
      break;
    }
  }
  for (int i = nFound; i > 0; i--) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = lpszPathName;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) return;
  for (int i = nIndex; i < m_nSize - 1; i++) m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  for (int i = 0; i < m_nSize; i++) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    m_arrNames[i] = pApp->GetProfileString(m_strSectionName, entry, "");
  }
}

void CRecentFileList::WriteList() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  for (int i = 0; i < m_nSize; i++) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    // Empty entries are removed, so a shorter list leaves no stale names.
    pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[i].IsEmpty() ? NULL : (LPCSTR)m_arrNames[i]);
  }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR, int, BOOL) const {
  if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty()) return FALSE;
  CString name = m_arrNames[nIndex];
  if (m_nMaxDisplayLength > 0 && name.GetLength() > m_nMaxDisplayLength) {
    // Keep the file's own name: cut the folders from the front.
    int cut = name.GetLength() - m_nMaxDisplayLength + 3;
    name = "..." + name.Mid(cut);
  }
  strName = name;
  return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  // Menus are updated through CMenu, which comes with the dialog classes: the
  // item is only enabled when there is a file to open.
  if (pCmdUI) pCmdUI->Enable(!m_arrNames[0].IsEmpty());
}

// ---- CWinApp's part ----

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  if (nMaxMRU == 0) return;
  if (nMaxMRU > 16) nMaxMRU = 16;
  delete m_pRecentFileList;
  m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", (int)nMaxMRU);
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
  if (!m_pRecentFileList) return;
  m_pRecentFileList->Add(lpszPathName);
  // Written at once: the profile is written through, and a crash keeps the list.
  m_pRecentFileList->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList) {
    pCmdUI->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList || nID < ID_FILE_MRU_FIRST || nID > ID_FILE_MRU_LAST) return FALSE;
  int nIndex = (int)(nID - ID_FILE_MRU_FIRST);
  if (nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty()) return FALSE;
  CString path = (*m_pRecentFileList)[nIndex];
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(nIndex);  // gone from disk: off the list
  m_pRecentFileList->WriteList();
  return TRUE;
}
