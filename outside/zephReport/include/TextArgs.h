#pragma once
// One action of a report grid's action cell: the command the click reports
// and the text the cell shows for it.
#include <afx.h>

#include <vector>

class CTextArgs {
 public:
  CTextArgs() = default;
  CTextArgs(int nActionID, LPCSTR szText) : m_nActionID(nActionID), m_strText(szText ? szText : "") {}
  int GetActionID() const { return m_nActionID; }
  const CString& GetText() const { return m_strText; }
  void SetText(LPCSTR szText) { m_strText = szText ? szText : ""; }

 private:
  int m_nActionID = 0;
  CString m_strText;
};

using CTextArgsArray = std::vector<CTextArgs>;
