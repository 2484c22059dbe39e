#include "PageNoMap.h"

#include <cstdlib>

#include "XmlDoc.h"

CPageNoMap g_PageNoMap;

BOOL CPageNoMap::LoadFromFolder(LPCSTR lpszFolder) {
  m_strFolder = lpszFolder ? lpszFolder : "";
  m_map.clear();
  CString file = m_strFolder;
  if (!file.IsEmpty() && file.Right(1) != "\\") file += "\\";
  file += "PageNo.xml";
  CXmlDoc doc;
  if (!doc.LoadFile(file)) return FALSE;
  for (pugi::xml_node page : doc.GetRoot().children("Page")) {
    const char* no = page.attribute("No").value();
    char* end = nullptr;
    long n = std::strtol(no, &end, 10);
    if (!*no || *end) continue;  // a page without a number is not mapped
    m_map[static_cast<int>(n)] = page.attribute("Url").value();
  }
  return TRUE;
}

BOOL CPageNoMap::LookUp(int nPageNo, CString& strUrl) const {
  auto it = m_map.find(nPageNo);
  if (it == m_map.end()) return FALSE;
  strUrl = it->second;
  return TRUE;
}

void CPageNoMap::SetPage(int nPageNo, LPCSTR lpszUrl, LPCSTR) { m_menu[nPageNo] = lpszUrl ? lpszUrl : ""; }

BOOL CPageNoMap::GetPage(int nPageNo, CString& strUrl) const {
  auto it = m_menu.find(nPageNo);
  if (it != m_menu.end()) {
    strUrl = it->second;
    return TRUE;
  }
  return LookUp(nPageNo, strUrl);
}

BOOL GetLinkSourceUrl(const pugi::xml_node& link, CString& strUrl) {
  strUrl.Empty();
  if (!link) return FALSE;
  CString url = link.attribute("Url").value();
  if (url.IsEmpty()) url = link.child("Src").text().get();
  if (url.IsEmpty()) url = link.child("Param").attribute("Url").value();  // a favourite's link page
  if (url.IsEmpty()) return FALSE;
  strUrl = url;
  return TRUE;
}
