#pragma once
// What the tick chart tests read of a chart: its areas as it lays them out
// now, and the pixels of a colour after a paint.
#include <gtest/gtest.h>

#include <algorithm>

#include "TickChartWnd.h"

namespace ticktest {

inline tickchart::Areas ChartAreas(CTickChartWnd* w) {
  CRect rc;
  w->GetChartClientRect(&rc);
  CClientDC dc(w);
  tickchart::Areas a;
  EXPECT_TRUE(w->GetLayoutRects(&dc, rc, &a));
  return a;
}

// Paints the window and counts the pixels of a colour in a rectangle; *pRight the rightmost x.
inline int CountColor(CWnd* w, COLORREF c, const CRect& rc, int* pRight = nullptr) {
  w->Invalidate(FALSE);
  w->UpdateWindow();
  HDC dc = ::GetDC(w->m_hWnd);
  int n = 0, right = -1;
  for (int y = rc.top; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.right; x++)
      if (::GetPixel(dc, x, y) == c) {
        n++;
        right = std::max(right, x);
      }
  ::ReleaseDC(w->m_hWnd, dc);
  if (pRight) *pRight = right;
  return n;
}

}  // namespace ticktest
