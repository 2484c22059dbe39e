#pragma once
// The sector pane's row order: one item per member-list entry in display
// order, with the value (or name) the rows were last sorted by.
#include <afxwin.h>

#include <vector>

struct CSectorItem {
  int nIndex = 0;      // the list entry shown at this row
  double dValue = 0;   // the sort value
  CString strName;     // the sort text of the name column
};

namespace sectorsort {

// The header click's steps: none -> descending (1) -> ascending (2) -> none.
inline int NextDirection(int nDirection) { return nDirection == 0 ? 1 : nDirection == 1 ? 2 : 0; }

// Items in list order, direction none.
std::vector<CSectorItem> ListOrder(int nCount);

// Descending for direction 1, ascending otherwise; by name (multibyte
// comparison) or by value.
void Sort(std::vector<CSectorItem>& items, BOOL bByName, int nDirection);

// A volume as a share: the no-value marker and values below -10000 count as 0.
double ShareValue(int nVolume);

// Every value as its percent of the total; nothing when the total is 0.
void ToShares(std::vector<CSectorItem>& items, double dTotal);

}  // namespace sectorsort
