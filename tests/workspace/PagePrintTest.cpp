// Page view printing on a PDF printer page: the header and footer bands when
// the print information has a last page, none for a bitmap, and the page
// left whole for the printer to finish.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "PageFixture.h"
#include "PageView.h"
#include "RegionFixture.h"
#include "TempDir.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"

namespace {

// A page of two frames in a page view of its own document.
class PagePrintTest : public panetest::PageFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
    panetest::PageFixture::SetUp();
    ASSERT_TRUE(Open({panetest::Page({{{0}}, {{0}}})}));
    m_pView = m_pPage;
  }
  // Dark pixels in a device rectangle of the page.
  static int Ink(HDC hdc, const CRect& rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y += 2)
      for (int x = rc.left; x < rc.right; x += 2)
        if ((GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
  }
  CPageViewWnd* m_pView = nullptr;
  zephtest::TempDir tmp;
};

TEST_F(PagePrintTest, HeaderAndFooterBandsOnlyWithALastPageAndThePageStaysWhole) {
  std::string pdf = tmp.file("page.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  const int H = dc.GetDeviceCaps(HORZRES), V = dc.GetDeviceCaps(VERTRES);
  // The bands in printer pixels (the header and footer are drawn two pixels to a unit).
  const CRect header(150, 30, H - 150, 200), footer(150, V - 100, H - 150, V);
  DOCINFOA di{sizeof di, "page", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);

  ASSERT_GT(StartPage(hdc), 0);
  CPrintInfo info;
  info.m_nCurPage = 2;
  info.SetMaxPage(3);
  m_pView->OnPrintView(&dc, 1, 1, &info);
  EXPECT_GT(Ink(hdc, header), 0) << "title and page of pages";
  EXPECT_GT(Ink(hdc, footer), 0) << "the time";
  ASSERT_GT(EndPage(hdc), 0) << "the page is still the printer's (error " << GetLastError() << ")";

  ASSERT_GT(StartPage(hdc), 0);
  m_pView->OnPrintView(&dc, 1, 1, nullptr);  // a bitmap export: no print information
  EXPECT_EQ(Ink(hdc, header), 0);
  EXPECT_EQ(Ink(hdc, footer), 0);
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  dc.Detach();
  DeleteDC(hdc);
  // For a look: the first page as a picture beside the test.
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  std::string cmd = "gs -q -dNOPAUSE -dBATCH -sDEVICE=png16m -r40 -dFirstPage=1 -dLastPage=1 -sOutputFile=" + shots +
                    "/page-print.png " + pdf + " >/dev/null 2>&1";
  (void)std::system(cmd.c_str());
}

}  // namespace
