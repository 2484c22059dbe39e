#pragma once
// The page tabs of the main status bar. Beside the toolkit's items it keeps
// one (key, mode) pair per tab, in tab order: the tab with key k sends
// command 6460 + k; modes 0 not available, 1 page tab, 2 second page tab,
// 3 trade view, 4 to 6 the three extra views.
#include <afxtempl.h>

#include "XTPTabControl.h"

struct STATUS_TAB_INFO {
  int nKey;
  int nMode;
};

class CStatusTabCtrl : public CXTPTabControl {
 public:
  // Inserts a tab before nIndex (at the end when out of range); ribbon-style
  // items when the toolkit's paint theme is the ribbon's.
  void InsertTab(int nIndex, LPCSTR lpszCaption, int nKey, int nMode);
  // Removes every tab of the key; the number removed.
  int RemoveTabsOfKey(int nKey);
  int GetTabMode(int nKey) const;  // of the first tab with the key; 0 none
  int GetCurTabKey() const;        // -1 none
  int FindTab(int nKey) const;     // index of the first tab with the key; -1 none
  int FindKeyOfMode(int nMode) const;
  int GetModeAt(int nIndex) const;
  int GetKeyAt(int nIndex) const;
  // From the first tab's left edge to the last's right, plus 3 per tab and 7
  // for a single tab.
  int CalcPaneWidth() const;

 protected:
  // A tab of mode 0 is refused with a message and the selection stays.
  void OnItemClick(CXTPTabManagerItem* pItem) override;

 private:
  CArray<STATUS_TAB_INFO> m_arrInfo;
};
