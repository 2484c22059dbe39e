// The Hong Kong page's trade boxes: the time and sales in hours and minutes
// with the latest trades' direction marks, the split of the day's volume at
// the bid and at the ask, and the price-volume tab following list 1, over
// the simulated market after the open.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "HKBoxFixture.h"
#include "HKModuleVariants.h"
#include "ModeData.h"
#include "TickQuoteHKModuleWnd.h"
#include "TickTSHKModuleWnd.h"
#include "zephStock.h"

namespace {

using TS = CTickTSHKModuleWnd;
using Ratio = CTickQuoteHKModuleWnd;

TEST(HKTimeAndSales, TimesShowHoursAndMinutesAndGapsStayInRange) {
  EXPECT_EQ(TS::HoursMinutes("09:30:15"), "09:30");
  EXPECT_EQ(TS::HoursMinutes("9:30:15"), "9:30:15") << "not of the form";
  EXPECT_EQ(TS::HoursMinutes("--"), "--");
  struct Case {
    int width, columns, gap;
  } cases[] = {{-40, 4, 1}, {0, 4, 1}, {30, 4, 10}, {600, 4, 70}, {50, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(TS::ColumnGap(c.width, c.columns, 0), c.gap) << c.width << "/" << c.columns;
}

TEST(HKSideRatio, ASplitSettlesOnceBothSidesTraded) {
  struct Case {
    const char *first, *second;
    BOOL settled;
  } cases[] = {{"", "", FALSE},          {"0.00%", "0.00%", FALSE}, {"0.00%", "100.00%", FALSE},
               {"100.00%", "0.00%", FALSE}, {"46.20%", "53.80%", TRUE}};
  for (const Case& c : cases) EXPECT_EQ(Ratio::IsSettledSplit(c.first, c.second), c.settled) << c.first;
}

TEST(HKSideRatio, TheLineKeepsTheAskShareRightOfTheMiddle) {
  // Labels 24 and 26 wide, shares 40, a digit 8, in 300 pixels from x = 10.
  const Ratio::LineCells c = Ratio::LayoutLine(CRect(10, 0, 310, 16), 24, 26, 40, 8);
  EXPECT_EQ(c.rcFirstLabel, CRect(10, 0, 36, 16));
  EXPECT_EQ(c.rcFirst, CRect(36, 0, 88, 16));
  EXPECT_EQ(c.rcSecond, CRect(270, 0, 310, 16));
  EXPECT_EQ(c.rcSecondLabel, CRect(244, 0, 270, 16));
  // Narrow: the ask share starts past the middle by its label and a digit, the label never over the bid share.
  const Ratio::LineCells n = Ratio::LayoutLine(CRect(0, 0, 120, 16), 24, 26, 40, 8);
  EXPECT_EQ(n.rcSecond.left, 60 + 26 + 8);
  EXPECT_GE(n.rcSecondLabel.left, n.rcFirst.right);
  EXPECT_LE(n.rcSecond.right, 120);
}

class HKTradeBoxesTest : public hktest::HKBoxFixture {
 protected:
  void DestroyBox() override {
    for (auto* w : {static_cast<CWnd*>(m_ts.get()), static_cast<CWnd*>(m_ratio.get())})
      if (w && w->m_hWnd) w->DestroyWindow();
    m_ts.reset();
    m_ratio.reset();
  }
  // The market ten minutes past the Hong Kong open.
  void OpenAfterTheOpen(const char* symbol) {
    market_->GetClock().SetTime(velttest::Tw(20260105, 93000));
    market_->Step();
    OpenHk(symbol, TRUE);
  }
  template <class T>
  T* Place(std::unique_ptr<T>& box, const char* name, int cx, int cy) {
    box = MakeBox<T>(name);
    if (!box) return nullptr;
    box->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    box->OnShowChild(TRUE);
    Pump();
    return box.get();
  }
  // Pixels of a colour-scheme entry in a rectangle of the box's printed picture.
  int CountColour(CTickChildWnd* w, const CRect& rc, int nEntry) {
    CClientDC screen(w);
    CRect client;
    w->GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* pOld = mem.SelectObject(&bmp);
    w->DrawTo(&mem, 1);
    int n = 0;
    for (int x = rc.left; x < rc.right; x++)
      for (int y = rc.top; y < rc.bottom; y++) n += mem.GetPixel(x, y) == scheme.GetColor(nEntry);
    mem.SelectObject(pOld);
    return n;
  }
  std::unique_ptr<TS> m_ts;
  std::unique_ptr<Ratio> m_ratio;
};

TEST_F(HKTradeBoxesTest, TheTimeAndSalesListsTradesInMinutesUnderTheirDirectionMarks) {
  OpenAfterTheOpen("0700.HK");
  TS* w = Place(m_ts, "CTickTSHKModuleWnd", 300, 400);
  ASSERT_NE(w, nullptr);
  CStockKey* key = m_hk.GetStockKey();
  ASSERT_GT(key->GetTickCurrentIndex(1), 2) << "trades since the open";
  // Time, price and the two volumes.
  ASSERT_EQ(w->GetColumnCount(), 4);
  EXPECT_EQ(w->GetColumnField(1), 48);
  CString marks;
  ASSERT_NE(key->GetFieldString(126, marks), kStockNoValue);
  EXPECT_LE(marks.GetLength(), 12);
  EXPECT_EQ(marks.SpanIncluding("UDE"), marks);
  CString time;
  w->GetTickFieldString(0, 47, time);
  EXPECT_EQ(TS::HoursMinutes(time).GetLength(), 5) << time;
  // The marks stand at the title row's right end, in the up, down or level colour.
  CClientDC dc(w);
  const CRect title = w->GetHeaderRect(&dc, FALSE);
  const CRect right(title.right - title.Width() / 3, title.top, title.right, title.bottom);
  const int up = CountColour(w, right, 28), down = CountColour(w, right, 29), level = CountColour(w, right, 21);
  EXPECT_EQ(up > 0, marks.Find('U') >= 0) << marks;
  EXPECT_EQ(down > 0, marks.Find('D') >= 0) << marks;
  EXPECT_GT(up + down + level, 0) << marks;
  // The bar inside the box: the right 16 pixels less the frame's line.
  CRect client;
  w->GetClientRect(&client);
  EXPECT_EQ(w->GetScrollBarRect(&dc), CRect(client.right - 17, 1, client.right - 1, client.bottom - 1));
}

TEST_F(HKTradeBoxesTest, TheSplitOfAHongKongShareIsDrawnAndOtherSymbolsLeaveTheBoxEmpty) {
  OpenAfterTheOpen("0700.HK");
  Ratio* w = Place(m_ratio, "CTickQuoteHKModuleWnd", 300, 60);
  ASSERT_NE(w, nullptr);
  const CRect inner(3, 3, 297, 57);
  EXPECT_GT(CountColour(w, inner, 29), 0) << "the bid share";
  EXPECT_GT(CountColour(w, inner, 28), 0) << "the ask share";
  EXPECT_TRUE(Ratio::IsSettledSplit(w->GetFirstText(), w->GetSecondText()))
      << w->GetFirstText() << " " << w->GetSecondText();

  m_hk.SetSymbol("2330.TW", FALSE, FALSE);
  Pump();
  w->OnSymbolChange();
  EXPECT_EQ(CountColour(w, inner, 29) + CountColour(w, inner, 28), 0);
  EXPECT_GT(CountColour(w, CRect(0, 0, 300, 2), 70), 0) << "the frame stays";
}

}  // namespace

namespace {

// A kind-5 record of the symbol naming one tick list.
std::vector<unsigned char> ListRecord(const char* symbol, int16_t list) {
  std::vector<unsigned char> rec(64, 0);
  std::strncpy(reinterpret_cast<char*>(rec.data()), symbol, 20);
  const int32_t count = 1;
  std::memcpy(rec.data() + 20, &count, sizeof count);
  std::memcpy(rec.data() + 24, &list, sizeof list);
  return rec;
}

class HKPriceVolumeTabTest : public HKTradeBoxesTest {
 protected:
  void DestroyBox() override {
    if (m_pvh && m_pvh->m_hWnd) m_pvh->DestroyWindow();
    m_pvh.reset();
    HKTradeBoxesTest::DestroyBox();
  }
  std::unique_ptr<CTickHKModulePVHTableWnd1> m_pvh;
};

// The page's price-volume table follows the trades of list 1, not list 54.
TEST_F(HKPriceVolumeTabTest, TradesOfListOneRebuildTheTable) {
  OpenAfterTheOpen("0700.HK");
  CTickHKModulePVHTableWnd1* w = Place(m_pvh, "CTickHKModulePVHTableWnd1", 300, 300);
  ASSERT_NE(w, nullptr);
  auto volume = [w] {
    double v = 0;
    CSession s;
    for (int i = 0; i < w->GetTodayRanges().fnGetSize(); i++)
      if (w->GetTodayRanges().fnGetSession(i, s, 0)) v += s.m_dVolume;
    return v;
  };
  const double start = volume();
  // The pane hears the market; the box only what it is given.
  Run(300);
  Pump();
  w->OnVeltDataNotify(5, ListRecord("0700.HK", 54).data(), TRUE);
  EXPECT_EQ(volume(), start) << "list 54 rebuilds nothing";
  w->OnVeltDataNotify(5, ListRecord("0700.HK", 1).data(), TRUE);
  EXPECT_GT(volume(), start) << "list 1 adds the new trades";
}

}  // namespace

namespace {

class HKGridTabTest : public HKTradeBoxesTest {
 protected:
  void SetUp() override {
    HKTradeBoxesTest::SetUp();
    frameMode = GetDrawHelperHooks().fnMainFrameMode;
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
  }
  void TearDown() override {
    HKTradeBoxesTest::TearDown();
    GetDrawHelperHooks().fnMainFrameMode = frameMode;
  }
  decltype(GetDrawHelperHooks().fnMainFrameMode) frameMode;
  void DestroyBox() override {
    if (m_grid && m_grid->m_hWnd) m_grid->DestroyWindow();
    m_grid.reset();
    HKTradeBoxesTest::DestroyBox();
  }
  std::unique_ptr<CTickHKModuleDerivedWnd> m_grid;
};

// The derivatives tab: its grid one pixel below the box's top, no drawing tools, the nearest pane its host.
TEST_F(HKGridTabTest, TheGridStartsBelowTheTopLineAndTakesNoTools) {
  OpenAfterTheOpen("0700.HK");
  CTickHKModuleDerivedWnd* w = Place(m_grid, "CTickHKModuleDerivedWnd", 400, 300);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->GetGrid().GetSafeHwnd());
  CRect rc;
  w->GetGrid().GetWindowRect(&rc);
  w->ScreenToClient(&rc);
  EXPECT_EQ(rc.top, 1);
  EXPECT_EQ(rc.bottom, 300);
  EXPECT_FALSE(w->CanUseTool(1));
  EXPECT_EQ(w->GetHostWnd(), &m_hk) << "the nearest pane above it";
}

// A taller derivatives tab shows more rows but subscribes no more quotes.
TEST_F(HKGridTabTest, AResizeMakesNoNewSubscription) {
  OpenAfterTheOpen("2330.TW");  // a symbol with warrants
  CTickHKModuleDerivedWnd* w = Place(m_grid, "CTickHKModuleDerivedWnd", 400, 60);
  ASSERT_NE(w, nullptr);
  const int rows = w->GetGrid().GetRowsPerPage(0);
  const CString before = w->GetQuoteList();
  ASSERT_FALSE(before.IsEmpty());
  w->SetWindowPos(nullptr, 0, 0, 400, 600, SWP_NOZORDER | SWP_NOMOVE);
  Pump();
  ASSERT_GT(w->GetGrid().GetRowsPerPage(0), rows);
  EXPECT_EQ(w->GetQuoteList(), before);
}

}  // namespace

namespace {

class HKFieldTabTest : public HKTradeBoxesTest {
 protected:
  void DestroyBox() override {
    if (m_rs && m_rs->m_hWnd) m_rs->DestroyWindow();
    m_rs.reset();
    GetModeDataHooks().fnMainFrameDisplayMode = nullptr;
    HKTradeBoxesTest::DestroyBox();
  }
  std::unique_ptr<CTickRSInfoHKModuleWnd> m_rs;
};

// The field tab: its rows below the header whatever is asked, beside a
// 16-pixel bar at the box's edge (outside it in display mode 2); the header
// stays above them, readable.
TEST_F(HKFieldTabTest, TheRowsStandBelowTheHeaderBesideANarrowBar) {
  OpenAfterTheOpen("0700.HK");
  CTickRSInfoHKModuleWnd* w = Place(m_rs, "CTickRSInfoHKModuleWnd", 300, 200);
  ASSERT_NE(w, nullptr);
  CClientDC dc(w);
  const int header = w->GetCharHeight(&dc, 0, FALSE, TRUE);
  ASSERT_GT(header, 0);
  const struct {
    int mode;
    CRect list, button;
  } cases[] = {{0, CRect(1, 1 + header, 283, 199), CRect(284, 0, 300, 200)},
               {2, CRect(1, 1 + header, 299, 199), CRect(303, 0, 319, 200)}};
  for (const auto& c : cases) {
    GetModeDataHooks().fnMainFrameDisplayMode = [m = c.mode](CWnd*) { return m; };
    EXPECT_EQ(w->GetListRect(&dc, TRUE), c.list) << "mode " << c.mode;
    EXPECT_EQ(w->GetListRect(&dc, FALSE), c.list) << "mode " << c.mode;
    EXPECT_EQ(w->GetButtonRect(), c.button) << "mode " << c.mode;
  }
  GetModeDataHooks().fnMainFrameDisplayMode = nullptr;
  // The header's texts, in their own colour, in the row above the rows.
  EXPECT_NE(scheme.GetColor(115), scheme.GetColor(20)) << "readable on the background";
  EXPECT_GT(CountColour(w, CRect(1, 1, 283, 1 + header), 115), 0);
}

// A comparison-tab notice: only the page's own symbol's reloads wait for the
// tab to show; a listed symbol's quote is taken at once, shown or hidden.
class HKCompareTabProbe : public CTickHKModuleCompareWnd {
 public:
  using CTickChildWnd::m_bRefreshOnShow;
};

TEST_F(HKTradeBoxesTest, AHiddenComparisonTabWaitsOnlyForItsOwnSymbolsReloads) {
  OpenAfterTheOpen("0700.HK");
  auto w = std::make_unique<HKCompareTabProbe>();
  w->SetOwnerPane(&m_hk);
  ASSERT_TRUE(w->EnsureCreated(&m_hk, 40));
  w->ShowWindow(SW_HIDE);
  const std::vector<unsigned char> rec = ListRecord("0005.HK", 1);
  const struct {
    int kind;
    BOOL matched, waits;
  } cases[] = {{2, FALSE, FALSE}, {8, FALSE, FALSE}, {4, TRUE, FALSE}, {6, TRUE, FALSE},
               {13, FALSE, TRUE}, {1, TRUE, TRUE},   {8, TRUE, TRUE}};
  for (const auto& c : cases) {
    w->m_bRefreshOnShow = FALSE;
    w->OnVeltDataNotify(c.kind, rec.data(), c.matched);
    EXPECT_EQ(w->m_bRefreshOnShow, c.waits) << "kind " << c.kind << " matched " << c.matched;
  }
  w->DestroyWindow();
}

}  // namespace
