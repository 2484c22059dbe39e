#pragma once
// A window drawn into a memory DC of its client size, filled with clrFirst
// beforehand: draw paints it, read looks at the picture while the DC holds it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>

namespace zephtest {

template <class Draw, class Read>
void PrintWindow(CWnd* w, COLORREF clrFirst, Draw&& draw, Read&& read) {
  CClientDC dc(w);
  CRect rc;
  w->GetClientRect(&rc);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, std::max(rc.Width(), 1), std::max(rc.Height(), 1)));
  CBitmap* old = mem.SelectObject(&bmp);
  mem.FillSolidRect(rc, clrFirst);
  draw(mem);
  read(mem, rc);
  mem.SelectObject(old);
}

}  // namespace zephtest
