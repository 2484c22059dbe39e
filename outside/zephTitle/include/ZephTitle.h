#pragma once
// One column set: an id, a name, a refresh cycle and its columns. A column
// holds up to three field numbers, one per level (page) of the grid.
//
// Value text: columns separated by ",", the levels of a column by "|"
// ("48|49,50,78"), as pages embed it.
#include <afx.h>

#include <string>
#include <vector>

// The fields of one column; a value below 1 means no field at that level.
struct ZephTitleField {
  int nField[3];
};

class CZephTitle {
 public:
  CZephTitle() = default;
  CZephTitle(LPCSTR lpszID, LPCSTR lpszName, int nCycleTime, LPCSTR lpszValue, BOOL bSystem);

  int GetCount() const { return static_cast<int>(m_columns.size()); }
  CString GetID() const { return CString(m_id.c_str()); }
  CString GetName() const { return CString(m_name.c_str()); }
  // The name shown in lists; system sets are marked.
  CString GetDispName() const;
  int GetCycleTime() const { return m_cycle; }
  CString GetValue() const;
  BOOL IsSystemTitle() const { return m_system; }
  // Fills rec (first set to -1 throughout); FALSE for a column out of range.
  BOOL GetTitleField(int nColumn, ZephTitleField* pRec) const;
  // The first-level field of every column: "f1,f2,...".
  CString GetFieldList() const;
  // Replaces the columns with those of a value text; FALSE when it has none.
  BOOL ChangeTitleField(LPCSTR lpszValue);
  void SetName(LPCSTR lpszName) { m_name = lpszName ? lpszName : ""; }

 private:
  std::string m_id, m_name;
  int m_cycle = 0;
  bool m_system = false;
  std::vector<ZephTitleField> m_columns;
};
