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

#include "VeltProxy.h"  // SymbolInfo, GroupInfo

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

// A group of a category as the list manager hands it out; the default one
// stands for the category's top level.
class CZephGroupHandle {
 public:
  CZephGroupHandle() = default;
  BOOL IsTop() const { return m_key.empty(); }

 private:
  friend class CZephSymbolListMgr;
  int m_category = 0;
  std::string m_key;
};

class CZephSymbolListMgr {
 public:
  // Reads the system lists and the default exchange order of the scenario.
  BOOL Init();

  // Default exchange order (exchange numbers). The user's order, when used
  // and loaded, comes first; the scenario's order fills the rest.
  void LoadDefExchOrder(const CUIntArray& order);
  // The user's order as the system parameters hold it (the same as loading it).
  void UpdateDefaultExch(const CUIntArray& order) { LoadDefExchOrder(order); }
  void GetDefExchOrder(CUIntArray& order) const;
  void SetUseUserDefExch(BOOL bUse);
  void ReLoadDefaultExch(int nFlag);
  BOOL IsDefaultExchange(int nExch) const;  // the first of the order
  // The option the symbol searches hand the market-data proxy (which reads
  // none: 0).
  int GetSearchOption() const { return m_nSearchOption; }

  // Lists.
  int GetZephSymbolListCount(int nKind) const;
  BOOL GetZephSymbolListInfo(int nIndex, ZephSymbolListInfo* pInfo, int nKind) const;
  BOOL GetZephSymbolListName(LPCSTR lpszID, CString& strName, int nKind) const;
  BOOL GetSymbolList(LPCSTR lpszID, CStringArray& ids) const;
  // The same as one comma-separated text ("a,b,c"); nFlag unused.
  BOOL GetSymoblIDList(LPCSTR lpszID, CString& strOut, int nFlag) const;
  // The trading service's symbol lists of an account as one comma-separated
  // text; the simulated services keep none (FALSE, empty).
  BOOL GetTSSymbolLists(LPCSTR lpszTSID, int nAccountKind, LPCSTR lpszAccount, CString& strOut) const;
  // The symbol at row nRow of a list of the kind: its id, and for a known
  // symbol its exchange, code and name; FALSE for another kind or a bad row.
  BOOL GetZephSymbolInfo(LPCSTR lpszID, int nRow, SymbolInfo* pInfo, int nKind) const;
  // The record of a symbol of the market (exchange, id, code, name); FALSE
  // for a symbol the market does not have. The exchange table (the quote
  // cache's) is not needed by the simulated market.
  BOOL GetSymbolInfo(LPCSTR lpszID, const ExchInfo* pExch, int nExch, SymbolInfo* pInfo) const;
  // The symbols of any list id (lists, groups, a carried comma list); FALSE
  // for an unknown list.
  BOOL GetSymbolListIDs(const CListID& id, CStringArray& ids) const;
  // The rows of a list of the kind (title rows, whose ids hold ':',
  // included): the joined text ("a,b,c") and, when asked, each id.
  BOOL GetSymbolListIDs(int nKind, LPCSTR lpszID, CString& strJoined, CStringArray* pIDs) const;
  // The rows of a list of the kind; 0 for an unknown list.
  int GetZephSymbolCount(LPCSTR lpszID, int nKind) const;
  // The index of the user's default list among the user lists (the first);
  // -1 when the user has none.
  int GetDefaultListIdx() const;
  // Every symbol of the market (exchange and type -1: all): a new[]'d array
  // the caller deletes; FALSE without market data.
  BOOL GetSymbolInfos(int nExch, int nType, SymbolInfo** ppInfos, int* pCount) const;
  BOOL IsSystemList(LPCSTR lpszID) const;
  BOOL CheckListAndNameExist(LPCSTR lpszID, LPCSTR lpszName) const;
  // User lists; ids must be new (FALSE for an existing id or a system list).
  BOOL AddSymbolList(LPCSTR lpszID, LPCSTR lpszName, const CStringArray& ids);
  BOOL ReplaceSymbolList(LPCSTR lpszID, const CStringArray& ids);
  BOOL DeleteSymbolList(LPCSTR lpszID);
  // Rewrites the exchange part of every symbol of a user list ("TE" -> "TW").
  BOOL ReplaceSymbolListExchID(LPCSTR lpszID, LPCSTR lpszFrom, LPCSTR lpszTo);
  // Entry edits of a user list (positions from 0; FALSE, nothing changed,
  // for another kind of list, a bad position or an empty or over-long id).
  // Insert: before or after the entry at nPos; an empty list takes position 0.
  BOOL InsertSymbolList(LPCSTR lpszID, int nPos, LPCSTR lpszSymbol, BOOL bBefore);
  BOOL DeleteSymbolList(LPCSTR lpszID, int nPos);
  BOOL ReplaceSymbolList(LPCSTR lpszID, int nPos, LPCSTR lpszSymbol);
  BOOL SwapSymbolList(LPCSTR lpszID, int nPos1, int nPos2);

  // Groups.
  int GetGroupCount(int nCategory, LPCSTR lpszParent) const;
  BOOL GetGroupInfo(int nCategory, LPCSTR lpszParent, int nIndex, CString& strID, CString& strName) const;
  BOOL GetGroupName(LPCSTR lpszGroupID, CString& strName) const;
  // The same within one category ("top,sub" or a bare key); nFlag unused.
  BOOL GetGroupName(int nCategory, LPCSTR lpszGroupID, CString& strName, int nFlag) const;
  int GetGroupSymbolCount(LPCSTR lpszGroupID) const;  // -1 for an unknown group
  BOOL GetGroupListIDs(LPCSTR lpszGroupID, CStringArray& ids) const;
  // The group of the category with the key ("top,sub" names the
  // sub-group; case-sensitive); FALSE (the
  // handle left alone) when the category has no such group. nFlag unused.
  BOOL GetGroupHandle(int nCategory, LPCSTR lpszKey, CZephGroupHandle& hGroup, int nFlag) const;
  // The sub-groups of a group (the top level's groups for the default handle),
  // in the scenario's order; GroupInfo: category, key, name, flag 1 when the
  // sub-group has sub-groups of its own.
  int GetGroupCount(int nCategory, const CZephGroupHandle& hGroup) const;
  BOOL GetGroupInfo(int nCategory, const CZephGroupHandle& hGroup, int nIndex, GroupInfo* pInfo) const;
  // The members of a group by its handle (-1 for the top level or an unknown
  // group); SymbolInfo: the id (and for a symbol its exchange, code and name).
  int GetGroupSymbolCount(const CZephGroupHandle& hGroup) const;
  BOOL GetGroupSymbolInfo(const CZephGroupHandle& hGroup, int nIndex, SymbolInfo* pInfo) const;
  // The alert definitions of an alert kind (the exchange number: 1, 7, 8, 9)
  // among the alert groups of category 21: a new[]'d array the caller
  // deletes, or none (null, 0) for another kind or category. FALSE without
  // definitions. nFlag unused.
  BOOL GetBaseAttrs(int nKind, int nCategory, BaseAttr*& pAttrs, int& nCount, int nFlag) const;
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

  // ---- Trading logins ----
  // The trading account that logged in last (empty before one).
  void UpdateTSLogin(LPCSTR lpszAccount) { m_tsAccount = lpszAccount ? lpszAccount : ""; }
  CString GetTSLoginAccount() const { return m_tsAccount.c_str(); }
  // An account's holdings as the trading service told them: the two texts
  // and the account type, the last told per account.
  void UpDataTSAccHodling(LPCSTR lpszAccount, LPCSTR lpszHolding, int nType);
  BOOL GetTSAccHolding(LPCSTR lpszAccount, CString& strHolding, int& nType) const;

  // ---- Dialogs (modal; 0 when cancelled) ----
  // The symbol search: a code, part of a name, with an exchange after a point.
  // The chosen symbol fills pInfo; lpszStart is the text to start from.
  static int DoSearchUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner, LPCSTR lpszStart,
                        SymbolInfo* pInfo, int nFlag, CListID* pList);
  // Picks a list: the user's lists (type 1) and the system lists (6), with
  // nFlag nonzero the listed market's industry groups of category 1 (type 2) too. nType/strID give the list to
  // start from and take the chosen one; nonzero when one was chosen.
  static int DoSelectUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner, int& nType,
                        CString& strID, int nFlag, BOOL bReserved);
  // Edits the symbols of one user list (lpszListID); OK saves them. TRUE when
  // saved; FALSE when cancelled, for a list that is not the user's, or when
  // the lists cannot be written.
  static BOOL DoGroupListUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, LPCSTR lpszListID, int nReserved,
                            HWND hOwner, int nFlag);
  // Edits the user's lists (new, rename, delete, their symbols); OK saves
  // them all. Nonzero when something changed and was saved.
  static int DoSymbolListUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner);
  // Adds a symbol to a user list the user picks (lpszList preselects one: an
  // id, a "type,id" text or a name) or to a new list the user names. 1 when
  // added and saved; 0 when cancelled or the symbol is unknown.
  static int DoSymbolAddUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner, LPCSTR lpszSymbol,
                           LPCSTR lpszList);
  // The same for several symbols (separated by ",", ";", blanks or new lines);
  // unknown ones and those already in the list are left out.
  static int DoGroupSymbolAdd(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner,
                              LPCSTR lpszSymbols);
  // Indicator searches over the information lists of the market-data
  // service: 8 (Taiwan indices) for the financial one, the given list for
  // the commodity one (10 futures; a list the service does not publish is
  // empty), 11 (other indices) for the option one. On OK the display name
  // and the symbol id (and for options the chosen row of list 11, from 0)
  // are set; cancelled, they are left alone. Nonzero when one was chosen.
  int DoSearchFinIndi(HWND hOwner, LPCSTR lpszCurrent, CString& strName, CString& strSymbol);
  int DoSearchCommIndi(HWND hOwner, LPCSTR lpszCurrent, CString& strName, CString& strSymbol, LPCSTR lpszTitle1,
                       LPCSTR lpszTitle2, int nInfoKind);
  int DoSearchOptionIndi(HWND hOwner, LPCSTR lpszCurrent, CString& strName, CString& strSymbol,
                         CString& strNumber);

 private:
  bool ReadUserLists();
  std::string m_userFolder;  // POSIX; empty: lists are not saved
  struct List {
    std::string id, name;
    int kind = 1;
    std::vector<std::string> symbols;
  };
  const List* FindList(LPCSTR lpszID) const;
  friend struct ZephListEditAccess;  // the list dialogs edit a copy of the user's lists
  std::vector<int> m_scenarioOrder;
  std::vector<int> m_userOrder;
  bool m_useUser = true;
  int m_nSearchOption = 0;
  std::vector<List> m_lists;  // system lists first, then the user's
  std::string m_tsAccount;
  struct Holding {
    std::string text;
    int type = 0;
  };
  std::vector<std::pair<std::string, Holding>> m_holdings;
};
