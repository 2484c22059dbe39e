#pragma once
// Symbol lists: the system lists and industry groups of the scenario, the
// user's own lists (UserList.xml of the user data folder once Init was given
// the folder; SaveSymbolList writes them), and the default exchange order.
//
// List kinds: 1 user lists, 6 system lists. Group categories as the
// scenario gives them (12 industries).
#include <afx.h>

#include <string>
#include <vector>

#include "VeltProxy.h"  // SymbolInfo

class CListID;
class CSymbolTableMgr;

#pragma pack(push, 1)
// 102 bytes: id @0, name @37, kind @100. (One caller sizes it 104 with tail
// padding; the fields and their offsets are the same.)
struct ZephSymbolListInfo {
  char szID[37];
  char szName[63];
  short nKind;
};
static_assert(sizeof(ZephSymbolListInfo) == 102, "list record");
#pragma pack(pop)

class CZephSymbolListMgr {
 public:
  // Reads the system lists and the default exchange order of the scenario.
  BOOL Init();

  // Default exchange order (exchange numbers). The user's order, when used
  // and loaded, comes first; the scenario's order fills the rest.
  void LoadDefExchOrder(const CUIntArray& order);
  void GetDefExchOrder(CUIntArray& order) const;
  void SetUseUserDefExch(BOOL bUse);
  void ReLoadDefaultExch(int nFlag);
  BOOL IsDefaultExchange(int nExch) const;  // the first of the order

  // Lists.
  int GetZephSymbolListCount(int nKind) const;
  BOOL GetZephSymbolListInfo(int nIndex, ZephSymbolListInfo* pInfo, int nKind) const;
  BOOL GetZephSymbolListName(LPCSTR lpszID, CString& strName, int nKind) const;
  BOOL GetSymbolList(LPCSTR lpszID, CStringArray& ids) const;
  BOOL IsSystemList(LPCSTR lpszID) const;
  BOOL CheckListAndNameExist(LPCSTR lpszID, LPCSTR lpszName) const;
  // User lists; ids must be new (FALSE for an existing id or a system list).
  BOOL AddSymbolList(LPCSTR lpszID, LPCSTR lpszName, const CStringArray& ids);
  BOOL ReplaceSymbolList(LPCSTR lpszID, const CStringArray& ids);
  BOOL DeleteSymbolList(LPCSTR lpszID);
  // Rewrites the exchange part of every symbol of a user list ("TE" -> "TW").
  BOOL ReplaceSymbolListExchID(LPCSTR lpszID, LPCSTR lpszFrom, LPCSTR lpszTo);

  // Groups.
  int GetGroupCount(int nCategory, LPCSTR lpszParent) const;
  BOOL GetGroupInfo(int nCategory, LPCSTR lpszParent, int nIndex, CString& strID, CString& strName) const;
  BOOL GetGroupName(LPCSTR lpszGroupID, CString& strName) const;
  int GetGroupSymbolCount(LPCSTR lpszGroupID) const;  // -1 for an unknown group
  BOOL GetGroupListIDs(LPCSTR lpszGroupID, CStringArray& ids) const;
  // The first group of the category holding the symbol; FALSE when none.
  BOOL FindSymoblInGroupList(int nCategory, LPCSTR lpszSymbol, CString& strGroupID) const;

 public:
  // ---- Saved user lists ----
  // Init() plus the user's lists of lpszUserDataFolder (Windows or POSIX path).
  BOOL Init(LPCSTR lpszUserDataFolder);
  // Reads the user's lists again (another window saved them).
  BOOL UpdateZephSymbolList();
  // Writes the user's lists beside the file, then renames it over; FALSE when
  // no folder was given or the file cannot be written (the old one stays).
  BOOL SaveSymbolList();
  // A user-list id not taken yet ("U1", "U2", ...).
  CString NewUserListID() const;

  // ---- Dialogs (modal; 0 when cancelled) ----
  // The symbol search: a code, part of a name, with an exchange after a point.
  // The chosen symbol fills pInfo; lpszStart is the text to start from.
  static int DoSearchUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner, LPCSTR lpszStart,
                        SymbolInfo* pInfo, int nFlag, CListID* pList);

 private:
  bool ReadUserLists();
  std::string m_userFolder;  // POSIX; empty: lists are not saved
  struct List {
    std::string id, name;
    int kind = 1;
    std::vector<std::string> symbols;
  };
  const List* FindList(LPCSTR lpszID) const;
  std::vector<int> m_scenarioOrder;
  std::vector<int> m_userOrder;
  bool m_useUser = true;
  std::vector<List> m_lists;  // system lists first, then the user's
};
