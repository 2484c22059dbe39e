#pragma once
// What the tick chart tests read of a chart: its areas as it lays them out
// now, and the pixels of a colour after a paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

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

// The window's pixels in a rectangle as they stand (no repaint).
inline std::vector<COLORREF> Pixels(CWnd* w, const CRect& rc) {
  std::vector<COLORREF> px;
  HDC dc = ::GetDC(w->m_hWnd);
  for (int y = rc.top; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.right; x++) px.push_back(::GetPixel(dc, x, y));
  ::ReleaseDC(w->m_hWnd, dc);
  return px;
}

// Paints what is invalid now (a notification's strip), then the whole window,
// and expects the two pictures to be the same; the first difference is named.
inline void ExpectStripEqualsWhole(CWnd* w, const char* what, const std::function<void()>& afterStrip = nullptr) {
  CRect rc;
  w->GetClientRect(&rc);
  w->UpdateWindow();
  if (afterStrip) afterStrip();
  const std::vector<COLORREF> strip = Pixels(w, rc);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  const std::vector<COLORREF> whole = Pixels(w, rc);
  ASSERT_EQ(strip.size(), whole.size());
  const auto diff = std::mismatch(strip.begin(), strip.end(), whole.begin());
  if (diff.first != strip.end()) {
    const int i = static_cast<int>(diff.first - strip.begin());
    ADD_FAILURE() << what << ": pixel (" << rc.left + i % rc.Width() << ", " << rc.top + i / rc.Width() << ") is "
                  << std::hex << *diff.first << " after the strip, " << *diff.second << " after a whole repaint";
  }
}

}  // namespace ticktest
