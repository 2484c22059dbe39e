#include "RecentPages.h"

#include <afxfile.h>

#include <algorithm>

#include "AppPath.h"
#include "PageDoc.h"
#include "RegConfig.h"
#include "StockMgr.h"
#include "SysParam.h"

namespace {
const UINT kIdsNoRecentTitle = 40000;  // a page title never kept as recent
const char kLinkExt[] = "zel";
}  // namespace

void CRecentPageList::Init(int n) {
  if (n > 8) n = 9;
  if (n < 0) n = 0;
  m_arrPaths.assign(static_cast<size_t>(n), CString());
  m_strUserFolder = g_pStockMgr ? g_pStockMgr->GetUserFolderName() : CString();
  if (g_pAppPath) m_strFolder = g_pAppPath->GetUserRecentFolder();
}

CString CRecentPageList::GetSection() const {
  if (!m_strUserFolder.IsEmpty() && g_pSysParam && g_pSysParam->GetSaveSettingByAcc())
    return m_strUserFolder + "-Setting";
  return "Setting";
}

void CRecentPageList::Load(CRegConfig& reg) {
  const CString sec = GetSection();
  const int count = std::min(reg.Load(sec, "Count", 0), GetSize());
  int filled = 0;
  for (int i = 0; i < count; ++i) {
    CString name;
    name.Format("Recent%d", i);
    const CString path = reg.Load(sec, name, "");
    if (!path.IsEmpty()) m_arrPaths[filled++] = path;
  }
}

void CRecentPageList::Save(CRegConfig& reg) const {
  const CString sec = GetSection();
  int n = 0;
  for (; n < GetSize() && !m_arrPaths[n].IsEmpty(); ++n) {
    CString name;
    name.Format("Recent%d", n);
    reg.Save(sec, name, m_arrPaths[n]);
  }
  reg.Save(sec, "Count", n);
}

CString CRecentPageList::FileTitleOf(const CString& strPath) {
  CString title = strPath.Mid(strPath.ReverseFind('\\') + 1);
  const int dot = title.ReverseFind('.');
  return dot >= 0 ? title.Left(dot) : title;
}

CString CRecentPageList::PlainFileName(const CString& strTitle) {
  CString name = strTitle;
  const int sep = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  name = name.Mid(sep + 1);
  CString out;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char c = name[i];
    const bool bad = static_cast<unsigned char>(c) < 0x20 || strchr(":*?\"<>|", c) != nullptr;
    out += bad ? '_' : c;
  }
  out.Trim(" .");
  return out;
}

void CRecentPageList::Add(const CString& strPath) {
  if (m_arrPaths.empty() || strPath.IsEmpty()) return;
  const CString title = FileTitleOf(strPath);
  size_t at = m_arrPaths.size() - 1;  // not found: the last drops out
  for (size_t i = 0; i < m_arrPaths.size(); ++i)
    if (!m_arrPaths[i].IsEmpty() && FileTitleOf(m_arrPaths[i]).CompareNoCase(title) == 0) {
      at = i;
      break;
    }
  for (size_t i = at; i > 0; --i) m_arrPaths[i] = m_arrPaths[i - 1];
  m_arrPaths[0] = strPath;
}

CString CRecentPageList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetSize() ? m_arrPaths[nIndex] : CString();
}

void CRecentPageList::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  m_arrPaths.erase(m_arrPaths.begin() + nIndex);
  m_arrPaths.push_back(CString());
}

BOOL CRecentPageList::Remove(const CString& strPath) {
  for (int i = 0; i < GetSize(); ++i)
    if (!m_arrPaths[i].IsEmpty() && m_arrPaths[i].CompareNoCase(strPath) == 0) {
      RemoveAt(i);
      return TRUE;
    }
  return FALSE;
}

BOOL CRecentPageList::AddDocument(CzephDoc* pDoc) {
  if (!pDoc || pDoc->IsUntitledPage()) return FALSE;
  CString skip;
  if (skip.LoadString(kIdsNoRecentTitle) && !skip.IsEmpty() && pDoc->GetTitle().CompareNoCase(skip) == 0)
    return FALSE;
  // The title comes from the page: it names a file in the Recent folder and
  // nothing outside it.
  const CString name = PlainFileName(pDoc->GetTitle());
  if (name.IsEmpty() || m_strFolder.IsEmpty()) return FALSE;
  const CString path = m_strFolder + "\\" + name + "." + kLinkExt;
  if (!pDoc->SaveLink(path)) return FALSE;
  Add(path);
  Prune(kFolderLimit);
  return TRUE;
}

void CRecentPageList::Prune(int nLimit) const {
  struct Entry {
    CString path;
    ULONGLONG time = 0;
  };
  std::vector<Entry> files;
  CFileFind find;
  BOOL more = find.FindFile(m_strFolder + "\\*." + kLinkExt);
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    Entry e;
    e.path = find.GetFilePath();
    FILETIME ft{};
    find.GetLastWriteTime(&ft);
    e.time = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    files.push_back(e);
  }
  find.Close();
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  size_t first = 0;
  for (int round = 0; round < 2 && files.size() - first > static_cast<size_t>(nLimit); ++round, ++first) {
    TRY { CFile::Remove(files[first].path); }
    CATCH(CFileException, e) {}  // a file that cannot go stays; the next addition tries again
    END_CATCH
  }
}
