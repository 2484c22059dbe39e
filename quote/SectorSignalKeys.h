#pragma once
// The board panes' keys (sector and signal boards): Backspace and Space step
// the pane's own choice back and on, and the paging and line keys go to its
// grid as they came. Any other key is left to the caller.
#include <afxwin.h>

#include <algorithm>
#include <initializer_list>

template <class Step>
BOOL RouteBoardPaneKey(UINT nChar, UINT nRepCnt, UINT nFlags, CWnd& grid, std::initializer_list<UINT> gridKeys,
                       Step step) {
  if (nChar == VK_BACK || nChar == VK_SPACE) {
    step(nChar == VK_BACK);
    return TRUE;
  }
  if (std::find(gridKeys.begin(), gridKeys.end(), nChar) == gridKeys.end()) return FALSE;
  if (grid.m_hWnd) grid.SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
  return TRUE;
}
