#include "AutoPlayList.h"

#include "XmlDoc.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BOOL CAutoPlayList::GetPage(int nIndex, CString& strPage) const {
  strPage.Empty();
  if (nIndex < 0 || nIndex >= GetPageCount()) return FALSE;
  strPage = m_pages[static_cast<size_t>(nIndex)];
  return TRUE;
}

BOOL CAutoPlayLists::LoadFromFolder(LPCSTR lpszFolder) {
  m_lists.clear();
  CString folder = lpszFolder ? lpszFolder : "";
  if (!folder.IsEmpty() && folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
  const CString file = folder + "AutoPlayList.xml";
  CXmlDoc doc;
  if (!doc.LoadFile(file)) {
    if (doc.GetLoadError() == CXmlDoc::errNoFile) return TRUE;
    Log()(16).Write("CAutoPlayLists - %s does not read", (LPCSTR)file);
    return FALSE;
  }
  for (pugi::xml_node list : doc.GetDocument().child("AutoPlayList").children("List")) {
    auto entry = std::make_unique<CAutoPlayList>();
    entry->m_nFrame = list.attribute("Frame").as_int();
    for (pugi::xml_node page : list.children("Page")) {
      const char* url = page.attribute("Url").value();
      if (*url) entry->m_pages.push_back(url);
    }
    m_lists.push_back(std::move(entry));
  }
  return TRUE;
}

int CAutoPlayLists::FindByFrame(int nFrame) const {
  for (size_t i = 0; i < m_lists.size(); ++i)
    if (m_lists[i]->m_nFrame == nFrame) return static_cast<int>(i);
  return -1;
}

BOOL CAutoPlayLists::GetAt(int nIndex, const CAutoPlayList** ppList) const {
  if (!ppList) return FALSE;
  *ppList = nIndex >= 0 && nIndex < GetCount() ? m_lists[static_cast<size_t>(nIndex)].get() : nullptr;
  return *ppList != nullptr;
}
