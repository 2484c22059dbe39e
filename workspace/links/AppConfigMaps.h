#pragma once
// The tables the frames and page views read from the application configuration
// document (root "Configuration", loaded by CAppPath): top menus and symbol
// menus, page descriptions, menu address replacements, home addresses and HTML
// menus, the home document, tick modes per symbol type and the "sz_Map" command
// names. A user's authorisation key (the data service's "FullMenuKey") picks a
// section of that name in place of the common one. One instance (g_pAppConfigMaps),
// used on the main thread.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <functional>
#include <memory>

#include <pugixml.hpp>

#include "GroupDoc.h"
#include "DefaultPageMap.h"
#include "HookMembers.h"

class CXmlDoc;
class CSymbolTableMgr;

// One menu entry: attributes "Text", "Url", "Desc", "Code", "ExtType",
// "ExtParam" and the child entries (owned).
class CMenuItemData {
 public:
  CMenuItemData() = default;
  CMenuItemData(const CMenuItemData&) = delete;
  CMenuItemData& operator=(const CMenuItemData&) = delete;
  virtual ~CMenuItemData();

  CString GetText() const { return GetAttr("Text"); }
  CString GetUrl() const { return GetAttr("Url"); }
  CString GetDesc() const { return GetAttr("Desc"); }
  CString GetExtParam() const { return GetAttr("ExtParam"); }
  // -1 when not set.
  int GetCode() const { return GetNumber("Code"); }
  int GetExtType() const { return GetNumber("ExtType"); }
  CString GetAttr(LPCSTR lpszName) const;
  BOOL HasAttr(LPCSTR lpszName) const;
  void SetAttr(LPCSTR lpszName, LPCSTR lpszValue) { m_mapAttrs.SetAt(lpszName, lpszValue); }
  BOOL IsSeparator() const { return GetText().IsEmpty() && m_arrChildren.GetSize() == 0; }

  INT_PTR GetChildCount() const { return m_arrChildren.GetSize(); }
  CMenuItemData* GetChild(INT_PTR i) const {
    return i >= 0 && i < m_arrChildren.GetSize() ? static_cast<CMenuItemData*>(m_arrChildren[i]) : nullptr;
  }
  // Takes ownership.
  void AddChild(CMenuItemData* pChild) { m_arrChildren.Add(pChild); }

  CMapStringToString m_mapAttrs;
  CPtrArray m_arrChildren;

 private:
  int GetNumber(LPCSTR lpszName) const;
};

// The root of one menu.
class CMenuItemList : public CMenuItemData {
 public:
  CMenuItemData* GetAt(int i) const { return GetChild(i); }
  CString m_strName;
  int m_nIndex = -1;
};

class CSymbolTickMode : public CMenuItemData {
 public:
  int m_nSymbolType = -1;
  int m_nSubType = 0;
};

// The module-code groups of the main frame's module maps.
enum ConfigModuleGroup { groupNone = -1, groupMain = 0, group1500 = 1, groupFavorite = 2, groupExternal = 3 };

// The parts of other subsystems the maps call; the application object fills
// them in. An unset member is logged where it is needed, and its step fails.
struct AppConfigServices {
  // The configuration document; unset: g_pAppPath->LoadAppConfigXml.
  std::function<BOOL(CXmlDoc&)> loadConfigDoc;
  // The page-number table: emptied at a load, then the home document registered.
  std::function<void()> resetPageNumbers;
  std::function<void(int nCode, const CString& strModule, const CString& strDesc)> registerPageNumber;
  // The module maps: main and 1500 groups read from the document, the favourites
  // from a folder, the external group from a text.
  std::function<BOOL(int nGroup, CXmlDoc& doc)> loadModuleGroup;
  std::function<BOOL(LPCSTR lpszFolder, LPCSTR lpszCaption)> loadFavoriteGroup;
  std::function<BOOL(LPCSTR lpszText)> loadExternalGroup;
  // The stock manager's symbol tables; NULL when none.
  std::function<const CSymbolTableMgr*()> getSymbolTableMgr;
  // Whether the symbol tables carry the additional exchanges (user tick modes).
  std::function<BOOL()> supportsUJKExch;
  // A symbol's extended attribute ("V1"); empty when none.
  std::function<CString(LPCSTR lpszSymbol, LPCSTR lpszName)> getSymbolExtAttr;
};
ZEPH_HOOKS(AppConfigServices, loadConfigDoc, resetPageNumbers, registerPageNumber, loadModuleGroup,
           loadFavoriteGroup, loadExternalGroup, getSymbolTableMgr, supportsUJKExch, getSymbolExtAttr)

class CAppConfigMaps {
 public:
  CAppConfigMaps();
  virtual ~CAppConfigMaps();
  CAppConfigMaps(const CAppConfigMaps&) = delete;
  CAppConfigMaps& operator=(const CAppConfigMaps&) = delete;

  void SetServices(AppConfigServices services) { m_services = std::move(services); }
  const AppConfigServices& GetServices() const { return m_services; }

  BOOL Load();
  BOOL Reload();
  void Clear();
  BOOL ReloadGroup(int nCode, CString strText = CString());
  static int GetMapGroup(int nCode);

  BOOL GetConfigUrl(int nType, CString& strUrl);
  BOOL GetPageDescription(CString strAddress, CString& strDescription) const;
  void SetPageDescription(CString strPath, CString strDescription);
  BOOL ApplyReplacements(CString& strAddress) const;

  CMenuItemList* GetTopMenu(int nIndex) const;
  int GetTopMenuCount() const { return static_cast<int>(m_arrTopMenus.GetSize()); }
  // Owned by the maps until the next load.
  CMenuItemList* GetSymbolMenu(int nSymbolType, int nSubType, CString strSymbol);
  BOOL GetSymbolTickModes(int nSymbolType, int nSubType, CString& strModes) const;
  static CString GetDefaultTickModes() { return "1,2,3"; }
  BOOL GetHomeUrl(int nID, CString& strUrl) const;
  // nMenu 1 or 2; NULL otherwise.
  const CPtrArray* GetHtmlMenu(int nMenu) const;
  CString GetHomeDocModule() const { return m_strHomeDocModule; }
  int GetSymbolPageCode(LPCSTR lpszSymbol, int nMode, int nDefault, int nSubKind, BOOL bFlag) const;
  // The command of an "sz_Map" name; FALSE when the name is not in the table.
  BOOL GetMapCommand(LPCSTR lpszName, int& nCommand) const;
  // The default page of each kind of symbol and the symbol pages, read last at a load.
  CDefaultPageMap& GetDefaultPageMap() { return m_defaultPageMap; }
  const CDefaultPageMap& GetDefaultPageMap() const { return m_defaultPageMap; }

  // The section a user's key names; empty (the common sections) when the data
  // service gives no key or one that is not a plain XML name.
  static CString GetUserMenuKey();

  // The trade view groups (the trade book's own as group 513), made empty with the maps.
  CGroupDocMap& GetGroupDocMap() { return m_groupDocs; }

 private:
  BOOL LoadDocument(std::unique_ptr<CXmlDoc>& doc);
  void FillMapTable();
  void LoadTopMenus(const CString& strKey);
  void LoadUrls();
  void LoadTickModes(const CString& strKey);
  void LoadHomeDoc();
  void LoadHomeUrls();
  void LoadModuleGroups();
  void ClearSymbolMenus();
  CString TopMenuPath(const CString& strKey) const;
  CMenuItemList* ReadMenu(pugi::xml_node element, int nIndex) const;
  void ReadEntries(pugi::xml_node element, CMenuItemData* pParent) const;
  static void ClearMenus(CPtrArray& menus);

  CPtrArray m_arrTopMenus;                // CMenuItemList*
  CMapStringToString m_mapPageDesc;       // page address path -> description
  CMapStringToPtr m_mapSymbolMenus;       // CMenuItemList*
  CMapStringToString m_mapUrlDesc;        // from "Urls"
  CPtrArray m_arrTickModes;               // CSymbolTickMode*
  CString m_strHomeDocModule;
  CMap<int, int, CString, LPCSTR> m_mapHomeUrl;
  CPtrArray m_arrHtmlMenu1;               // CMenuItemList*
  CPtrArray m_arrHtmlMenu2;
  CMapStringToPtr m_mapMapTable;          // "sz_Map" name -> int*
  CMapStringToString m_mapReplace;        // text -> replacement
  std::unique_ptr<CXmlDoc> m_pDoc;
  AppConfigServices m_services;
  CGroupDocMap m_groupDocs;
  CDefaultPageMap m_defaultPageMap;
};

extern CAppConfigMaps* g_pAppConfigMaps;
