#pragma once
// A page view printed whole on a PDF printer page, with its bands: the ink
// inside one pane's place on the paper, and the ink off the page's picture
// and the bands' texts (none where every pane prints at its place).
#include <gtest/gtest.h>

#include <string>

#include "PageView.h"
#include "PaneWnd.h"
#include "PrintFit.h"
#include "TempDir.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"

namespace quotetest {

struct PageInk {
  int inPane = -1, astray = -1;
  int paneSamples = 0;  // the samples taken in the pane's place
};

inline PageInk PrintedPageInk(CPageViewWnd* pPage, CPaneWnd* pPane) {
  PageInk ink;
  zephtest::TempDir tmp;
  const std::string pdf = tmp.file("page.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  if (!hdc) return ink;
  CDC dc;
  dc.Attach(hdc);
  DOCINFOA di{sizeof di, "page", nullptr, nullptr, 0};
  if (StartDocA(hdc, &di) > 0 && StartPage(hdc) > 0) {
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.SetMaxPage(1);
    pPage->OnPrintView(&dc, 1, 1, &info);
    const int H = dc.GetDeviceCaps(HORZRES), V = dc.GetDeviceCaps(VERTRES);
    CRect view, pane;
    pPage->GetClientRect(&view);
    pPane->GetWindowRect(&pane);
    pPage->ScreenToClient(&pane);
    const int s = PrintFitScale(H, V, view.Width(), view.Height());
    const CPoint at = PrintFitOffset(H, view.Width(), s, 1);
    const CRect picture(at.x, at.y, at.x + view.Width() * s, at.y + view.Height() * s);
    const CRect onPaper(at.x + pane.left * s, at.y + pane.top * s, at.x + pane.right * s, at.y + pane.bottom * s);
    // The bands in printer pixels; the picture starts below the header's and right of its margin.
    const CRect header(150, 30, H - 150, 200), footer(150, V - 100, H - 150, V);
    EXPECT_GE(picture.top, header.bottom);
    EXPECT_GT(picture.left, header.left);
    ink.inPane = ink.astray = 0;
    for (int y = 0; y < V; y += 3)
      for (int x = 0; x < H; x += 3) {
        const CPoint pt(x, y);
        if (onPaper.PtInRect(pt)) ++ink.paneSamples;
        if ((GetPixel(hdc, x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
        if (onPaper.PtInRect(pt)) ++ink.inPane;
        else if (!picture.PtInRect(pt) && !header.PtInRect(pt) && !footer.PtInRect(pt)) ++ink.astray;
      }
    EndPage(hdc);
    EndDoc(hdc);
  }
  dc.Detach();
  DeleteDC(hdc);
  return ink;
}

}  // namespace quotetest
