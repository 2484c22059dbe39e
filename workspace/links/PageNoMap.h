#pragma once
// The page-number map (PageNo.xml: page number to address) and the page-file
// look-up that the shell needs of the page subsystem.
#include <afx.h>

#include <map>

#include <pugixml.hpp>

class CPageNoMap {
 public:
  // Sets the folder and loads PageNo.xml from it: <PageNo><Page No="n" Url="..."/></PageNo>.
  // FALSE when the file is missing or not XML (the map is then empty).
  BOOL LoadFromFolder(LPCSTR lpszFolder);
  CString GetFolder() const { return m_strFolder; }
  BOOL LookUp(int nPageNo, CString& strUrl) const;
  int GetCount() const { return static_cast<int>(m_map.size()); }
  // Menu page numbers bound by the configuration's module lists: looked up
  // before the user's numbers and kept over a reload of PageNo.xml.
  void SetPage(int nPageNo, LPCSTR lpszUrl, LPCSTR lpszDesc);
  void ClearMenuPages() { m_menu.clear(); }
  // The menu entry first, then the user's page number; FALSE without either.
  BOOL GetPage(int nPageNo, CString& strUrl) const;

 private:
  CString m_strFolder;
  std::map<int, CString> m_map;
  std::map<int, CString> m_menu;
};

extern CPageNoMap g_PageNoMap;

// The address stored in a page file's Link element (its "Url" attribute, or its
// "Src" child's text); FALSE when there is none.
BOOL GetLinkSourceUrl(const pugi::xml_node& link, CString& strUrl);
