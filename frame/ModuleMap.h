#pragma once
// The built-in link lists ("module" lists) that menus, the sales menu, the
// start pages, the news menu and the favourites menu show. A list is addressed
// as "module://5?" followed by its code. Four groups hold them: the main group
// and the sales-menu group from the application configuration document, the
// favourites group from the user's Favorite folder and the news group from the
// news providers. Main thread only; every look-up hands out copies.
#include <afx.h>

#include <functional>
#include <utility>
#include <vector>

#include <pugixml.hpp>
#include "HookMembers.h"

class CXmlDoc;
struct AppConfigServices;

// One link: "Name", "Url" (or a sub-list's address, or a file path), "AccFlag".
class CModuleItem {
 public:
  CModuleItem() = default;
  CModuleItem(LPCSTR lpszName, LPCSTR lpszUrl, int nAccFlag = 0)
      : m_strName(lpszName), m_strUrl(lpszUrl), m_nAccFlag(nAccFlag) {}
  // A "Node" element; FALSE without "Name" or "Url".
  BOOL ParseNode(pugi::xml_node node);

  CString m_strName;
  CString m_strUrl;
  int m_nAccFlag = 0;
};

// One numbered list.
class CModuleList : public CObject {
 public:
  CModuleList() = default;
  CModuleList(const CModuleList& other) { *this = other; }
  CModuleList& operator=(const CModuleList& other);

  // A "Map" element; FALSE unless it carries "ID", "Name" and "Col".
  BOOL ParseMap(pugi::xml_node node);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // An empty item outside the list.
  CModuleItem GetItem(int nIndex) const;
  void Add(const CModuleItem& item) { m_items.push_back(item); }

  int m_nCode = 0;
  CString m_strName;
  int m_nCol = 2;
  std::vector<CModuleItem> m_items;
};

// One group of lists; its name is the favourites' title, or the news items'
// address format when the news list is rebuilt on a fetch.
class CModuleMap : public CObject {
 public:
  // Copies the list of that code (5000 rebuilt from the providers, 7000 made
  // of the news list and list 1000); FALSE when no list carries the code.
  BOOL GetModules(int nCode, CModuleList& list);
  // The first list of that code, in array order.
  BOOL FindList(int nCode, int& nIndex) const;
  // The "Map" children of "//Module".
  virtual BOOL LoadFromXml(const CXmlDoc& doc);
  BOOL BuildNewsList(LPCSTR lpszFormat);
  // The folder tree, lists numbered in pre-order from nFirstCode.
  BOOL BuildFolderTree(LPCSTR lpszFolder, int nFirstCode);

  void RemoveAll() { m_lists.clear(); }
  void SetName(LPCSTR lpszName) { m_strName = lpszName ? lpszName : ""; }
  const CString& GetName() const { return m_strName; }
  int GetSize() const { return static_cast<int>(m_lists.size()); }
  BOOL GetAt(int nIndex, CModuleList& list) const;
  void Add(const CModuleList& list) { m_lists.push_back(list); }
  void SetAtGrow(int nIndex, const CModuleList& list);

 protected:
  BOOL ParseMaps(pugi::xml_node parent);

 private:
  // Builds one folder as list nCode; the next free code is advanced.
  BOOL BuildFolder(const CString& strFolder, int nCode, int& nNextCode);

  std::vector<CModuleList> m_lists;
  CString m_strName;
};

// The sales-menu group: the "Map" children of "/Configuration/SalesMenu/"
// followed by the user's "SalesMenu" version, or "DefaultVersion".
class CSalesMenuMap : public CModuleMap {
 public:
  BOOL LoadFromXml(const CXmlDoc& doc) override;
};

// What the maps need of the other subsystems. Unset members: nothing recorded,
// no page number bound, no providers.
struct ModuleMapServices {
  // A description of a list's name or of an address (the configuration maps').
  std::function<void(const CString& strKey, const CString& strDesc)> addDescription;
  // Binds a menu page number to an address; unset when there is no page-number map.
  std::function<void(int nCode, const CString& strUrl, const CString& strDesc)> bindPageNumber;
  // The news providers: identifier and name each; FALSE when none can be read.
  std::function<BOOL(std::vector<std::pair<CString, CString>>& providers)> newsProviders;
};
ZEPH_HOOKS(ModuleMapServices, addDescription, bindPageNumber, newsProviders)
void SetModuleMapServices(ModuleMapServices services);
const ModuleMapServices& GetModuleMapServices();

// "module://5?" and the code in decimal.
CString FormatModuleAddress(int nCode);
// The code after "module://5?"; FALSE when the address holds none.
BOOL ParseModuleAddress(LPCSTR lpszUrl, int& nCode);

// The program's groups, chosen by list code (CAppConfigMaps::GetMapGroup);
// NULL for a code that belongs to none.
CModuleMap* GetModuleMapGroup(int nCode);
CSalesMenuMap* GetSalesMenuMap();
// Fills the configuration maps' module-group loaders with these groups.
void InstallModuleMaps(AppConfigServices& services);
