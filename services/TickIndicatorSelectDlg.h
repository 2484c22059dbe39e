#pragma once
// Which tick-chart indicators are valid for a symbol type and sub-type, the
// default among them, and the dialog in which the user switches the indicator
// on or off and picks one of the valid ones. The single-symbol pane builds one
// to check and correct its symbol's indicator and runs it to let the user choose.
#include <afxwin.h>

#include <map>
#include <vector>

class CTickIndicatorSelectDlg : public CDialog {
 public:
  enum { IDD = 351 };
  enum { kIdOn = 1181, kIdList = 1202 };
  enum { kNoEntries = -100 };
  // In a list of the table: kRange a b stands for a to b; kEnd ends it.
  enum { kRange = 85, kEnd = -1 };

  CTickIndicatorSelectDlg(int bIndicatorOn, int nSymbolType, int nSubType, int nIndicator, CWnd* pParent = NULL);

  // 1 when the indicator is valid for the symbol type and sub-type, else 0.
  int IsIndicatorValid(int nSymbolType, int nSubType, int nIndicator) const;
  // The first valid indicator (0 for an empty list), kNoEntries for a type without entries.
  int GetDefaultIndicator(int nSymbolType, int nSubType) const;
  // The valid indicators in list order, ranges expanded.
  std::vector<int> GetValidIndicators(int nSymbolType, int nSubType) const;
  // The text of an indicator value (its string id).
  static UINT GetIndicatorTextId(int nIndicator);

  // After OK: what the user chose.
  int m_bIndicatorOn;
  int m_nSymbolType;
  int m_nSubType;
  int m_nIndicator;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnClickedOn();
  afx_msg void OnDblClkList();
  DECLARE_MESSAGE_MAP()

 private:
  struct Entry {
    int nSubType;
    std::vector<int> list;  // ends at kEnd
  };
  // The entry of that sub-type, else the type's first; null for a type without entries.
  const Entry* ChooseEntry(int nSymbolType, int nSubType) const;

  CButton m_chkOn;
  CListBox m_list;
  std::multimap<int, Entry> m_table;
};
