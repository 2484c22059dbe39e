#pragma once
// A list identifier: a kind and a text. Kinds: 0 none, 1 user list, 2 and 3
// groups, 5 a comma list of symbol ids carried in the text, 6 special
// (system) lists, 103 and above the program's own.
#include <afx.h>
#include <afxcoll.h>

#include <vector>

class CZephSymbolListMgr;

// The group a group list's text names: "group,subgroup" (as the symbol tree
// and the boards' selectors send one) names the subgroup; a bare key itself.
CString GroupKeyOfListText(const CString& strText);

class CListID {
 public:
  CListID() = default;
  CListID(int nType, LPCSTR lpszText) { SetData(nType, lpszText); }

  void SetData(int nType, LPCSTR lpszText, int nFlag = 0);
  int GetType() const { return m_type; }
  CString GetID() const { return m_text; }
  // "%d,%s" of kind and text.
  CString ToString() const;
  BOOL FromString(LPCSTR lpszText);
  // A group id becomes a group list (kind 2).
  void ConvertFromGroupID(LPCSTR lpszGroupID) { SetData(2, lpszGroupID); }
  BOOL IsEqualGroup(const CListID& other) const;
  // The symbols of the list; FALSE when the list is unknown.
  BOOL GetSymbolList(const CZephSymbolListMgr& mgr, CStringArray& ids) const;

  // A user list carried whole (a package moves it to another installation):
  // its name and symbols beside the id.
  void SetNameAndList(LPCSTR lpszName, const CStringArray& ids);
  // The name and symbols of the user list (kind 1) this id names, as the
  // manager holds it; FALSE (nothing carried) for any other list or an
  // unknown id.
  BOOL SetNameAndList(const CZephSymbolListMgr& mgr);
  CString GetName() const { return m_name; }
  void GetCarriedList(CStringArray& ids) const;
  // "id<TAB>name<TAB>symbol,symbol,..."; FromStringForList makes a user list (kind 1)
  // and is FALSE for a text without an id.
  CString ToStringForList() const;
  BOOL FromStringForList(LPCSTR lpszText);

 private:
  int m_type = 0;
  CString m_text;
  CString m_name;
  std::vector<CString> m_list;
};
