#pragma once
// Module document 4: the entries of one symbol-list group as a grid of names.
// The document's address query says which group and what a pick does:
// "type,group?action,columns;suffix"; a pick posts "type,group,key" plus the
// suffix to the main frame's typed-command entry under the action code.
#include "LinkGrid.h"

class CLinkViewWnd : public CGridViewWnd {
  DECLARE_DYNCREATE(CLinkViewWnd)

 public:
  CLinkViewWnd() = default;
  ~CLinkViewWnd() override = default;

  // Reads the address query and the group into the panel.
  void Refresh() override;
  CLinkGridPanel& Panel() override { return m_panel; }
  int GetGroupType() const { return m_nGroupType; }
  CString GetGroupID() const { return m_strGroupID; }
  int GetAction() const { return m_nAction; }
  CString GetSuffix() const { return m_strSuffix; }
  // A type-5 entry is left out when one of its list identifiers is, without
  // regard to case, the fifth field of a row of information table 17 whose
  // sixth field is the number 1.
  static BOOL IsHiddenByTable(const CStringArray& arrListIDs, const CPtrArray* pRows);
  // The query part the view reads (the document's; tests may set one).
  void SetQueryOverride(LPCSTR lpszQuery) { m_strQueryOverride = lpszQuery; m_bOverride = TRUE; }

 protected:
  void OnPick(int nIndex) override;

 private:
  CString Query() const;
  CLinkGridPanel m_panel;
  CString m_strGroupID;
  int m_nGroupType = 1;
  int m_nAction = 0;
  CString m_strSuffix;
  CString m_strQueryOverride;
  BOOL m_bOverride = FALSE;
};
