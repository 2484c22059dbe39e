// The fit of a screen picture on a printer page: scale, placement, the
// footer's time, the page bands on paper.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintFit.h"
#include "../support/TempDir.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"

TEST(PrintFit, ScaleIsTheNarrowerFitLessItsMarginAndAtLeastOne) {
  struct Case {
    int horz, vert, w, h, scale;
  } cases[] = {
      {4800, 6600, 1200, 800, 3},  // 6600 / 800 = 8 > 4800 / 1200 = 4: across, (4800 - 300) / 1200
      {6600, 4800, 800, 1200, 3},  // turned: down, (4800 - 400) / 1200
      {4800, 4800, 1000, 1000, 4}, // equal fits: across, (4800 - 300) / 1000
      {200, 300, 1200, 800, 1},    // a tiny printer still prints at 1
      {4800, 6600, 0, 800, 1},     // nothing to fit
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintFitScale(c.horz, c.vert, c.w, c.h), c.scale) << c.horz << "x" << c.vert << " " << c.w << "x" << c.h;
}

TEST(PrintFit, PortraitAndLandscapeCentreAcrossBelowTheTopMargin) {
  EXPECT_EQ(PrintFitOffset(4800, 1200, 3, 1), CPoint(600, 200));
  EXPECT_EQ(PrintFitOffset(6600, 800, 3, 2), CPoint(2100, 200));
  EXPECT_EQ(PrintFitOffset(4800, 1200, 3, 0), CPoint(0, 0));
}

TEST(PrintFit, TheFooterTimeIsTwentyFourHour) {
  SYSTEMTIME st{};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 5;
  st.wHour = 15;
  st.wMinute = 4;
  st.wSecond = 9;
  EXPECT_EQ(std::string(FormatPrintTime(st)), "2026/12/5 15:04:09");
}

namespace {
// A page band drawn onto an A4 page of the file printer, read back pixel by pixel.
class PrintBandPage {
 public:
  PrintBandPage() {
    m_hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(m_dir.file("band.pdf")).c_str(), 2100, 2970);
    if (!m_hdc) return;
    m_dc.Attach(m_hdc);
    DOCINFOA di{sizeof di, "band", nullptr, nullptr, 0};
    m_bOpen = StartDocA(m_hdc, &di) > 0 && StartPage(m_hdc) > 0;
    LOGFONTA lf{};
    lf.lfHeight = -30;
    lf.lfCharSet = DEFAULT_CHARSET;
    m_font.CreateFontIndirect(&lf);
    // The header band in printer pixels (two per unit).
    m_band = CRect(150, 30, m_dc.GetDeviceCaps(HORZRES) - 150, 200);
  }
  ~PrintBandPage() {
    if (!m_hdc) return;
    if (m_bOpen) {
      EndPage(m_hdc);
      EndDoc(m_hdc);
    }
    m_dc.Detach();
    DeleteDC(m_hdc);
  }
  bool Ready() const { return m_bOpen; }
  // The band's pixels after drawing a title and a right text in clr on white paper.
  std::vector<COLORREF> Draw(LPCSTR lpszTitle, LPCSTR lpszRight, COLORREF clr) {
    m_dc.FillSolidRect(0, 0, m_dc.GetDeviceCaps(HORZRES), 400, RGB(255, 255, 255));
    DrawPrintHeaderFooter(&m_dc, CSize(800, 600), lpszTitle, lpszRight, &m_font, clr);
    std::vector<COLORREF> px;
    for (int y = m_band.top; y < m_band.bottom; y += 2)
      for (int x = m_band.left; x < m_band.right; x += 2) px.push_back(GetPixel(m_hdc, x, y));
    return px;
  }
  int Columns() const { return (m_band.Width() + 1) / 2; }

 private:
  zephtest::TempDir m_dir;
  HDC m_hdc = NULL;
  CDC m_dc;
  CFont m_font;
  bool m_bOpen = false;
  CRect m_band;
};

int Darkness(COLORREF c) { return 765 - GetRValue(c) - GetGValue(c) - GetBValue(c); }
}  // namespace

// The main frame's title is long: it gives way before the page number,
// which stays where and as it is drawn alone.
TEST(PrintFit, ALongTitleStopsShortOfTheWholePageNumber) {
  PrintBandPage page;
  ASSERT_TRUE(page.Ready());
  const char* right = "Page 1 of 1";
  std::string title;
  while (title.size() < 400) title += "peloWend [3.2.1.108][connected] ";
  const std::vector<COLORREF> alone = page.Draw(nullptr, right, RGB(0, 0, 0));
  const std::vector<COLORREF> both = page.Draw(title.c_str(), right, RGB(0, 0, 0));
  ASSERT_EQ(alone.size(), both.size());
  const int cols = page.Columns();
  // The page number's first inked column, then a gap before it.
  int first = cols;
  for (size_t i = 0; i < alone.size(); i++)
    if (alone[i] != RGB(255, 255, 255)) first = std::min(first, int(i % cols));
  ASSERT_LT(first, cols) << "the page number is drawn";
  ASSERT_GT(first, 20);
  int differ = 0, titleInk = 0;
  for (size_t i = 0; i < both.size(); i++) {
    if (int(i % cols) >= first - 5) differ += both[i] != alone[i];
    if (int(i % cols) < cols / 4) titleInk += both[i] != RGB(255, 255, 255);
  }
  EXPECT_EQ(differ, 0) << "the title runs into the page number";
  EXPECT_GT(titleInk, 0) << "the title is drawn";
}

// A dark scheme's light text would vanish on white paper: the bands print it
// black; a colour dark enough to read keeps its own.
TEST(PrintFit, TheBandsInkIsReadableOnWhitePaper) {
  PrintBandPage page;
  ASSERT_TRUE(page.Ready());
  struct Case {
    COLORREF scheme, ink;
  } cases[] = {{RGB(192, 192, 192), RGB(0, 0, 0)},  // the dark scheme's entry 46
               {RGB(255, 255, 0), RGB(0, 0, 0)},
               {RGB(0, 0, 128), RGB(0, 0, 128)},
               {RGB(0, 0, 0), RGB(0, 0, 0)}};
  for (const Case& c : cases) {
    EXPECT_EQ(PrintInk(c.scheme), c.ink);
    COLORREF darkest = RGB(255, 255, 255);
    for (COLORREF px : page.Draw("peloWend", "Page 1 of 1", c.scheme))
      if (Darkness(px) > Darkness(darkest)) darkest = px;
    EXPECT_EQ(darkest, c.ink) << std::hex << c.scheme;
  }
}
