// The multi-chart grid: its shared scale, labels and page arithmetic as
// tables, a cell's axes, and the grid in a kind-12 pane over the scenario
// market (visible cells, scroll bars, paging, a list that shrank, and the
// intraday lines it paints).
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NullLumoApp.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "KChartPaneWnd.h"
#include "KorrProxy.h"
#include "LogCapture.h"
#include "LumoApp.h"
#include "ModeData.h"
#include "MultiChartModeData.h"
#include "MultiChartPaneWnd.h"
#include "ScenarioPageFixture.h"
#include "PageSplit.h"
#include "PageView.h"
#include "PaneRecord.h"
#include "ScenarioUniverse.h"
#include "StockList.h"
#include "TickChild.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "zephStock.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace {

TEST(MultiChartScale, RoundsOutwardToWholePercents) {
  const struct {
    double range;
    int top, bottom;
    const char* label;
  } cases[] = {
      {0, 0, 0, "0%"},          // nothing moved: no levels at all
      {0.4, 100, -100, "1%"},   // bounds that truncate to one value: +-1 %
      {237, 300, -300, "3%"},   // +2.37 % and -0.50 %: +-3 %
      {200, 200, -200, "2%"},   // a whole percent is not raised
      {1, 100, -100, "1%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    int top = -1, bottom = -1;
    CMultiChartBase::RoundScale(c.range, -c.range, &top, &bottom);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(bottom, c.bottom);
    EXPECT_EQ(CMultiChartBase::LevelLabel(top), CString(c.label));
  }
  EXPECT_EQ(CMultiChartBase::LevelLabel(-300), CString("-3%"));
  EXPECT_EQ(CMultiChartBase::LevelLabel(150), CString("1.50%"));
}

TEST(MultiChartScale, PageStartOfAnEntry) {
  const struct {
    int found, perPage, count, start;
  } cases[] = {{-1, 9, 20, 0}, {0, 9, 20, 0}, {8, 9, 20, 0}, {9, 9, 20, 9}, {19, 9, 20, 18}, {4, 5, 20, 0}, {5, 0, 20, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CMultiChartBase::PageStartOf(c.found, c.perPage, c.count), c.start) << c.found << "/" << c.perPage;
}

// Every row of the scroll-code table for both bars over 20 entries: a 3 x 3
// page on the vertical bar, a 1 x 5 page on the horizontal one.
TEST(MultiChartScale, ScrollCodesMoveTheActiveBar) {
  const struct Case {
    bool vertical;
    UINT code;
    int pos, track;
    bool cycle, userPaging;
    int next;
  } cases[] = {
      {true, SB_LINEUP, 5, 5, false, false, 4},        {true, SB_LINEUP, 0, 0, false, false, 0},
      {true, SB_LINEDOWN, 5, 5, false, false, 6},      {true, SB_LINEDOWN, 11, 11, false, false, 11},
      {true, SB_PAGEUP, 5, 5, false, false, 0},        {true, SB_PAGEUP, 11, 11, false, false, 2},
      {true, SB_PAGEDOWN, 0, 0, false, false, 9},      {true, SB_PAGEDOWN, 9, 9, true, false, 11},
      {true, SB_PAGEDOWN, 11, 11, false, false, 11},   {true, SB_PAGEDOWN, 11, 11, true, false, 0},
      {true, SB_PAGEDOWN, 11, 11, true, true, 11},     {true, SB_THUMBTRACK, 2, 7, false, false, 7},
      {true, SB_THUMBPOSITION, 2, 15, false, false, 11}, {true, SB_TOP, 5, 5, false, false, 5},
      {true, SB_BOTTOM, 5, 5, false, false, 5},        {true, SB_ENDSCROLL, 5, 5, true, false, 5},
      {false, SB_LINELEFT, 3, 3, false, false, 2},     {false, SB_LINERIGHT, 3, 3, false, false, 4},
      {false, SB_LINERIGHT, 14, 14, false, false, 15}, {false, SB_LINERIGHT, 15, 15, false, false, 15},
      {false, SB_PAGELEFT, 7, 7, false, false, 2},     {false, SB_PAGERIGHT, 10, 10, false, false, 15},
      {false, SB_PAGERIGHT, 14, 14, true, false, 15},  {false, SB_PAGERIGHT, 15, 15, false, false, 15},
      {false, SB_PAGERIGHT, 15, 15, true, false, 0},   {false, SB_PAGERIGHT, 15, 15, true, true, 15},
      {false, SB_THUMBTRACK, 3, 12, false, false, 12}, {false, SB_TOP, 3, 3, false, false, 2},
      {false, SB_TOP, 0, 0, false, false, 0},          {false, SB_BOTTOM, 3, 3, false, false, 4},
      {false, SB_BOTTOM, 15, 15, false, false, 15},    {false, SB_ENDSCROLL, 3, 3, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical" : "horizontal") << " code " << c.code << " at "
                                    << c.pos << (c.cycle ? " cycling" : "") << (c.userPaging ? " by key" : ""));
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.nMin = 0, si.nMax = 19, si.nPage = c.vertical ? 9 : 5, si.nPos = c.pos, si.nTrackPos = c.track;
    EXPECT_EQ(CMultiChartBase::NextScrollPos(c.code, c.vertical, si, c.vertical ? 3 : 5, c.cycle, c.userPaging),
              c.next);
  }
}

TEST(MultiChartCellAxes, VolumeScaleTopStaysAboveTheLargestVolume) {
  const struct {
    int max, top;
  } cases[] = {{0, 6}, {1, 2}, {4, 5}, {5, 6}, {10, 12}, {1000, 1200}, {9, 10}};
  for (const auto& c : cases) EXPECT_EQ(CMultiChartCell::VolumeScaleTop(c.max), c.top) << c.max;
}

TEST(MultiChartCellAxes, LineWidthsTimeAndRatio) {
  CMultiChartCell cell;
  const struct {
    int in, line, mark;
  } widths[] = {{1, 1, 1}, {2, 2, 1}, {5, 5, 4}, {0, 2, 1}, {6, 2, 1}};
  for (const auto& w : widths) {
    cell.SetLineWidth(w.in);
    EXPECT_EQ(cell.GetLineWidth(), w.line) << w.in;
    EXPECT_EQ(cell.GetMarkLineWidth(), w.mark) << w.in;
  }
  const CRect plot(10, 20, 111, 121);  // 101 x 101
  EXPECT_EQ(cell.TimeToX(10 * 3600, plot), 10) << "no periods: the left edge";
  // A morning and an afternoon session; the gap between them takes no room.
  cell.SetTradingPeriods(20260114, 9 * 3600, 11 * 3600, 20260114, 12 * 3600, 14 * 3600);
  EXPECT_EQ(cell.TimeToX(8 * 3600, plot), 10);
  EXPECT_EQ(cell.TimeToX(9 * 3600, plot), 10);
  EXPECT_EQ(cell.TimeToX(11 * 3600, plot), 60);
  EXPECT_EQ(cell.TimeToX(11 * 3600 + 1800, plot), 60);
  EXPECT_EQ(cell.TimeToX(14 * 3600, plot), 110);
  EXPECT_EQ(cell.TimeToX(15 * 3600, plot), 110);
  // Back from a column: the open left of the axis, the close right of it,
  // the gap's edge at the column between the sessions.
  const struct {
    int x, seconds;
  } columns[] = {{0, 9 * 3600}, {10, 9 * 3600}, {35, 10 * 3600}, {60, 11 * 3600}, {61, 12 * 3600 + 144},
                 {110, 14 * 3600}, {500, 14 * 3600}};
  for (const auto& c : columns) EXPECT_EQ(cell.XToTime(c.x, plot), c.seconds) << c.x;
  for (int t = 9 * 3600; t <= 14 * 3600; t += 300)
    if (t < 11 * 3600 || t >= 12 * 3600) {
      EXPECT_LE(cell.XToTime(cell.TimeToX(t, plot), plot), t) << t;
    }
  EXPECT_EQ(CMultiChartCell::RatioToY(300, 300, -300, plot), 20);
  EXPECT_EQ(CMultiChartCell::RatioToY(0, 300, -300, plot), 70);
  EXPECT_EQ(CMultiChartCell::RatioToY(-900, 300, -300, plot), 120) << "clamped to the scale";
  CMultiChartCell other;
  other.SetTradingPeriods(20260114, 10 * 3600, 10 * 3600 + 60, 0, 0, 0);
  EXPECT_TRUE(cell.PeriodOverlaps(other));
  other.SetTradingPeriods(20260113, 10 * 3600, 11 * 3600, 0, 0, 0);
  EXPECT_FALSE(cell.PeriodOverlaps(other)) << "another trading date";
  other.SetTradingPeriods(20260114, 11 * 3600 + 60, 11 * 3600 + 1800, 0, 0, 0);
  EXPECT_FALSE(cell.PeriodOverlaps(other)) << "in the midday gap";
  other.SetTradingPeriods(20260114, 11 * 3600, 11 * 3600 + 1800, 0, 0, 0);
  EXPECT_TRUE(cell.PeriodOverlaps(other)) << "from the morning's close on";

  // A span meets a period of its date, ends included; an empty span none.
  const struct {
    int id, from, to;
    bool has;
  } spans[] = {{20260114, 8 * 3600, 9 * 3600, true},       {20260114, 8 * 3600, 9 * 3600 - 1, false},
               {20260114, 11 * 3600, 11 * 3600 + 60, true}, {20260114, 11 * 3600 + 1, 11 * 3600 + 60, false},
               {20260114, 10 * 3600, 10 * 3600, false},     {20260113, 10 * 3600, 11 * 3600, false},
               {20260114, 13 * 3600, 15 * 3600, true},      {20260114, 14 * 3600 + 1, 15 * 3600, false}};
  for (const auto& c : spans) EXPECT_EQ(cell.HasSession(c.id, c.from, c.to) != FALSE, c.has) << c.id << " " << c.from << "-" << c.to;
  CMultiChartCell unset;
  EXPECT_FALSE(unset.HasSession(0, 0, 60)) << "no periods";
}

// Volume heights on a scale, and the prices the shared scale's ends stand for.
TEST(MultiChartCellAxes, VolumeHeightsAndPriceBounds) {
  const CRect rc(0, 10, 50, 111);  // rows 10 to 110
  const struct {
    int volume, scale, y;
  } volumes[] = {{0, 120, 110}, {60, 120, 60}, {120, 120, 10}, {500, 120, 10}, {1, 120, 110}, {50, 0, 110}};
  for (const auto& v : volumes) EXPECT_EQ(CMultiChartCell::VolumeToY(v.volume, rc, v.scale), v.y) << v.volume << "/" << v.scale;
  double upper = 0, lower = 0;
  ASSERT_TRUE(CMultiChartCell::PriceBounds(10000, 300, -300, &upper, &lower));
  EXPECT_NEAR(upper, 10300.5, 1e-6);
  EXPECT_NEAR(lower, 9699.5, 1e-6);
  ASSERT_TRUE(CMultiChartCell::PriceBounds(10000, 100, 20, &upper, &lower));
  EXPECT_NEAR(upper, 10100.5, 1e-6);
  EXPECT_NEAR(lower, 10019.5, 1e-6) << "a scale wholly above the reference";
  EXPECT_FALSE(CMultiChartCell::PriceBounds(static_cast<int>(0x80000000), 300, -300, &upper, &lower));
  EXPECT_EQ(upper, static_cast<double>(static_cast<int>(0x80000000)));
  EXPECT_EQ(lower, upper);
}

// ---- the grid in a pane over the scenario market

class MultiChartGridTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{12, RUNTIME_CLASS(CMultiChartPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    ASSERT_GE(m_ids.size(), 20u);
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    m_stock.makeList = [this](CListID*) {
      auto* p = new CStockList;
      for (int i = 0; i < m_nEntries; i++) p->Add(m_ids[static_cast<size_t>(i)].c_str());
      return p;
    };
  }
  void TearDown() override {
    Close();
    GetModeDataHooks() = m_savedHooks;
    ScenarioPageFixture::TearDown();
  }
  // The pane of a one-pane page, its grid laid out over nEntries symbols.
  // bSecondFrame: a placeholder frame beside the pane's.
  CMultiChartPaneWnd* OpenPane(int nEntries, int nRows, int nCols, int nStart = 0, bool bSecondFrame = false) {
    m_nEntries = nEntries;
    if (!Open({bSecondFrame ? panetest::Page({{{12}}, {{0}}}) : panetest::Page({{{12}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = pFrame ? dynamic_cast<CMultiChartPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    CMultiChartModeData* pData = pPane ? pPane->GetMultiChartModeData() : nullptr;
    if (!pData) return nullptr;
    pData->SetRow(nRows);
    pData->SetCol(nCols);
    pData->SetScreenStart(nStart);
    pPane->GetGrid().Reload(FALSE);
    return pPane;
  }

  // The colours the grid paints with, from the page's scheme.
  CMultiChartCell::Style SchemeStyle() {
    CMultiChartCell::Style style;
    style.line = m_scheme.GetColor(78);
    style.mark = m_scheme.GetColor(79);
    style.volume = m_scheme.GetColor(75);
    return style;
  }

  // A 1124 record for the key's symbol (or the id given): kinds 4 and 5 list
  // their tick series from byte 24 after the count at 20; kind 6 names one at 20.
  static std::vector<unsigned char> TickRecord(CStockKey* pKey, std::vector<uint16_t> series, int nKind = 4,
                                               const char* pszID = nullptr) {
    std::vector<unsigned char> rec(472);
    CString strID = pszID ? CString(pszID) : CString();
    if (!pszID && pKey) pKey->GetID(strID);
    std::memcpy(rec.data(), strID.GetString(), std::min<size_t>(19, strID.GetLength()));
    if (nKind == 6) {
      if (!series.empty()) std::memcpy(rec.data() + 20, &series[0], 2);
      return rec;
    }
    const int32_t n = static_cast<int32_t>(series.size());
    std::memcpy(rec.data() + 20, &n, 4);
    if (n) std::memcpy(rec.data() + 24, series.data(), 2 * series.size());
    return rec;
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  int m_nEntries = 0;
};

TEST_F(MultiChartGridTest, SevenSymbolsInThreeByThreeShowWithoutScrollBar) {
  CMultiChartPaneWnd* pPane = OpenPane(7, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  EXPECT_EQ(grid.GetVisibleCount(), 7);
  EXPECT_FALSE(grid.IsHorizontalPaging());
  EXPECT_EQ(grid.GetCellKey(7), nullptr);
  for (int i = 0; i < 7; i++) EXPECT_NE(grid.GetCellKey(i), nullptr) << i;
  EXPECT_FALSE(grid.ScrollByKey(VK_NEXT)) << "one page: nothing to page";
  CWnd* pBar = grid.GetDlgItem(CMultiChartBase::kScrollID);
  ASSERT_NE(pBar, nullptr);
  EXPECT_FALSE(pBar->IsWindowVisible());
  EXPECT_FALSE(grid.GetCycleButton().IsWindowVisible());
  // One scale for all cells, symmetric, whole percents.
  EXPECT_GT(grid.GetScaleTop(), 0);
  EXPECT_EQ(grid.GetScaleTop(), -grid.GetScaleBottom());
  EXPECT_EQ(static_cast<int>(grid.GetScaleTop()) % 100, 0);
  EXPECT_EQ(grid.GetLevels()[1], 0);
}

TEST_F(MultiChartGridTest, PagingWrapsOnlyWhenCycling) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 1, 5);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  EXPECT_TRUE(grid.IsHorizontalPaging());
  EXPECT_EQ(grid.GetVisibleCount(), 5);
  CString strFirst;
  for (int page = 1; page < 4; page++) {
    EXPECT_TRUE(grid.ScrollByKey(VK_NEXT));
    EXPECT_EQ(pData->GetScreenStart(), page * 5);
  }
  ASSERT_TRUE(pPane->GetCurrentSymbol(&strFirst));
  EXPECT_EQ(std::string(strFirst), m_ids[15]);
  EXPECT_FALSE(grid.ScrollByKey(VK_NEXT)) << "the last page stays without cycling";
  grid.SendMessage(WM_TIMER, CMultiChartBase::kCycleTimer);
  EXPECT_EQ(pData->GetScreenStart(), 15) << "no cycling: the timer does nothing";
  pData->SetCycleMode(1);
  EXPECT_FALSE(grid.ScrollByKey(VK_NEXT)) << "Page Down by key never wraps";
  grid.SendMessage(WM_TIMER, CMultiChartBase::kCycleTimer);
  EXPECT_EQ(pData->GetScreenStart(), 0) << "the cycle timer wraps to the first page";
  pData->SetCycleMode(0);
  EXPECT_FALSE(grid.ScrollByKey(VK_PRIOR));
  // The cycle button beside the bar switches cycling on and off.
  ASSERT_TRUE(grid.GetCycleButton().IsWindowVisible());
  for (int on : {1, 0}) {
    grid.SendMessage(WM_COMMAND, CMultiChartBase::kCycleButton);
    EXPECT_EQ(pData->GetCycleMode(), on);
    EXPECT_EQ(grid.GetCycleButton().GetCheck(), on);
  }
}

// The pane turns whole wheel notches into page keys for its grid and its
// font commands change its settings.
TEST_F(MultiChartGridTest, ThePaneForwardsWheelNotchesAndFontCommandsToItsGrid) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 1, 5);
  ASSERT_NE(pPane, nullptr);
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  const struct {
    short delta;
    int start;
  } wheel[] = {{-60, 0}, {-120, 5}, {-240, 10}, {120, 5}, {0, 5}, {180, 5}};
  for (const auto& w : wheel) {
    pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(w.delta)), 0);
    EXPECT_EQ(pData->GetScreenStart(), w.start) << w.delta;
  }

  // The font commands reach the pane's settings (the grid is laid out again).
  pData->SetFontSize(15);
  pPane->SendMessage(WM_COMMAND, 6105);
  EXPECT_GT(pData->GetFontSize(), 15);
  pPane->SendMessage(WM_COMMAND, 6106);
  EXPECT_EQ(pData->GetFontSize(), 15);
}

TEST_F(MultiChartGridTest, AChangedSymbolListThatCannotReReadItselfIsOpenedAgain) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 1, 5);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  struct Case {
    int kind, keyResult;
    int entries, first;  // after the notice
    bool whole;          // the whole window repaints
  } cases[] = {
      {14, 0, 20, 5, false},  // the key did not take it: nothing
      {5, 1, 20, 5, false},   // not a list change
      {14, 1, 8, 0, true},    // the list has no manager to re-read from: opened again, from the start
      {13, 1, 3, 0, true},
  };
  const int shorter[] = {20, 20, 8, 3};
  for (size_t i = 0; i < std::size(cases); i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " key result " << c.keyResult);
    if (grid.GetFirstIndex() == 0 && grid.GetEntryCount() == 20) {
      ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
    }
    m_nEntries = shorter[i];
    unsigned char record[472] = {};  // a group record, not a symbol's
    CRect rc;
    grid.UpdateCell(c.kind, record, grid.GetCellKey(0), 0, &rc, c.keyResult);
    EXPECT_EQ(grid.GetEntryCount(), c.entries);
    EXPECT_EQ(grid.GetFirstIndex(), c.first);
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(rc == client, c.whole);
  }
}

TEST_F(MultiChartGridTest, AStartBeyondAShorterListIsReset) {
  CMultiChartPaneWnd* pPane = OpenPane(12, 3, 3, 30);
  ASSERT_NE(pPane, nullptr);
  EXPECT_EQ(pPane->GetGrid().GetFirstIndex(), 0);
  EXPECT_EQ(pPane->GetMultiChartModeData()->GetScreenStart(), 0);
  EXPECT_EQ(pPane->GetGrid().GetVisibleCount(), 9);
}

TEST_F(MultiChartGridTest, EachCellPaintsItsIntradayLine) {
  CMultiChartPaneWnd* pPane = OpenPane(6, 3, 2);
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 600, 600);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.Relayout();
  CClientDC screen(&grid);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 600, 600));
  CBitmap* pOld = mem.SelectObject(&bmp);
  grid.DrawToDC(&mem);
  const CMultiChartCell::Style style = SchemeStyle();
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    const CMultiChartCell& cell = grid.GetCell(i);
    EXPECT_TRUE(cell.HasRange());
    const CRect rc = cell.GetRect();
    ASSERT_FALSE(rc.IsRectEmpty());
    int nLine = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) nLine += mem.GetPixel(x, y) == style.line;
    EXPECT_GT(nLine, 10) << "an hour of trading draws a line";
    EXPECT_EQ(grid.HitCell(rc.CenterPoint()), i);
  }
  EXPECT_EQ(grid.HitCell(CPoint(599, 599)), -1);
  // Volumes take the lower half of every plot, under the price line.
  pPane->GetMultiChartModeData()->SetVolChart(1);
  grid.RecomputeVolumeScales();
  grid.DrawToDC(&mem);
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    const CRect rc = grid.GetCell(i).GetRect(), plot = grid.GetCellPlotRect(i);
    const CRect vol = grid.GetCell(i).GetVolumeRect();
    EXPECT_EQ(vol, CRect(plot.left, plot.top + plot.Height() / 2, plot.right, plot.bottom));
    int nVolume = 0, nVolumeOutside = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) {
        const bool bVolume = mem.GetPixel(x, y) == style.volume;
        nVolume += bVolume;
        nVolumeOutside += bVolume && !vol.PtInRect(CPoint(x, y));
      }
    EXPECT_GT(grid.GetCell(i).GetMaxVolume(), 0);
    EXPECT_GT(grid.GetCell(i).GetVolumeTop(), grid.GetCell(i).GetMaxVolume()) << "the largest bar stays below the top";
    EXPECT_GT(grid.GetCell(i).GetBucketCount(), 0);
    EXPECT_GT(nVolume, 0);
    EXPECT_EQ(nVolumeOutside, 0);
  }
  // A mark symbol trading the same day is drawn over every cell.
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  pData->SetVolChart(0);
  pData->SetMark(1);
  pData->SetMarkID(m_ids[10].c_str());
  grid.Reload(TRUE);
  ASSERT_NE(grid.GetMarkKey(), nullptr);
  grid.DrawToDC(&mem);
  for (int i = 0; i < 6; i++) {
    const CRect rc = grid.GetCell(i).GetRect();
    int nMark = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) nMark += mem.GetPixel(x, y) == style.mark;
    EXPECT_GT(nMark, 10) << i;
  }
  mem.SelectObject(pOld);
}

}  // namespace

namespace {

TEST_F(MultiChartGridTest, TheNameUnderTheMouseIsTheHoveredLink) {
  CMultiChartPaneWnd* pPane = OpenPane(7, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  auto move = [&](CPoint pt) { grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); };
  const CRect link0 = grid.GetLinkRect(0), link1 = grid.GetLinkRect(1);
  ASSERT_FALSE(link0.IsRectEmpty());
  ASSERT_FALSE(link1.IsRectEmpty());
  EXPECT_EQ(grid.GetHoveredCell(), -1);
  move(link0.CenterPoint());
  EXPECT_EQ(grid.GetHoveredCell(), 0);
  // The rest of the title and the plot are no link.
  move(CPoint(link0.right + 2, link0.CenterPoint().y));
  EXPECT_EQ(grid.GetHoveredCell(), -1);
  move(link1.CenterPoint());
  EXPECT_EQ(grid.GetHoveredCell(), 1);
  move(grid.GetCell(1).GetRect().CenterPoint());
  EXPECT_EQ(grid.GetHoveredCell(), -1);
  move(link1.CenterPoint());
  grid.SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(grid.GetHoveredCell(), -1);
  // A cell without a symbol has no link.
  EXPECT_TRUE(grid.GetLinkRect(8).IsRectEmpty());
}

}  // namespace

namespace {

TEST_F(MultiChartGridTest, ALineUnderThePointerNamesItsSymbol) {
  CMultiChartPaneWnd* pPane = OpenPane(6, 3, 2);
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 600, 600);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.Relayout();
  CClientDC screen(&grid);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 600, 600));
  CBitmap* pOld = mem.SelectObject(&bmp);
  grid.DrawToDC(&mem);
  const CMultiChartCell::Style style = SchemeStyle();
  // Cell 2's drawn line, and a place of its plot at least 4 pixels from it.
  const CRect rc = grid.GetCell(2).GetRect();
  CPoint onLine(-1, -1), offLine(-1, -1);
  auto lineNear = [&](int x, int y, int d) {
    for (int dy = -d; dy <= d; dy++)
      for (int dx = -d; dx <= d; dx++)
        if (mem.GetPixel(x + dx, y + dy) == style.line) return true;
    return false;
  };
  for (int y = rc.top + rc.Height() / 3; y < rc.bottom - 5 && (onLine.x < 0 || offLine.x < 0); y++)
    for (int x = rc.left + 5; x < rc.right - 5; x++) {
      if (onLine.x < 0 && mem.GetPixel(x, y) == style.line) onLine = CPoint(x, y);
      if (offLine.x < 0 && !lineNear(x, y, 4)) offLine = CPoint(x, y);
    }
  mem.SelectObject(pOld);
  ASSERT_GE(onLine.x, 0);
  ASSERT_GE(offLine.x, 0);
  EXPECT_EQ(grid.HitLines(onLine) % 10, 1);
  EXPECT_EQ(grid.HitLines(onLine) / 100, 3);
  EXPECT_EQ(grid.HitLines(offLine), 0);
  TOOLINFO ti = {};
  const INT_PTR id = grid.OnToolHitTest(onLine, &ti);
  ASSERT_GT(id, 1000000);
  EXPECT_EQ(id / 10000, grid.HitLines(onLine));
  CString name;
  ASSERT_TRUE(grid.GetCellKey(2)->GetName(name));
  EXPECT_EQ(grid.GetLineTip(static_cast<int>(id)), name);
  // The tip renews every 3 pixels along the line.
  EXPECT_EQ(id % 10000, ((onLine.y / 3) % 100) * 100 + (onLine.x / 3) % 100);
}

TEST_F(MultiChartGridTest, APointOfACellGivesItsMinuteDateAndRatio) {
  CMultiChartPaneWnd* pPane = OpenPane(6, 3, 2);
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 600, 600);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.Relayout();
  CStockKey* key = grid.GetCellKey(2);
  ASSERT_NE(key, nullptr);
  const int minutes = key->GetTickCurrentIndex(50);
  ASSERT_GT(minutes, 2);
  const CRect cell = grid.GetCell(2).GetRect();
  CChartPoint point;
  // Left of the drawn minutes: the first one; right of them: the last; a value inside the scale.
  CPoint left(cell.left + 2, cell.CenterPoint().y), right(cell.right - 2, cell.CenterPoint().y);
  ASSERT_TRUE(grid.ScreenToChart(2, &left, &point));
  const int first = point.nXIndex;
  EXPECT_GE(first, 0);
  EXPECT_LT(first, minutes);
  EXPECT_GT(point.nDate, 19700101);
  EXPECT_LE(point.dValue, grid.GetScaleTop());
  EXPECT_GE(point.dValue, grid.GetScaleBottom());
  ASSERT_TRUE(grid.ScreenToChart(2, &right, &point));
  EXPECT_GE(point.nXIndex, first);
  // Higher in the plot is a larger ratio.
  CChartPoint high, low;
  const CRect plot = grid.GetCellPlotRect(2);
  CPoint top(cell.CenterPoint().x, plot.top + plot.Height() / 3), bottom(cell.CenterPoint().x, plot.bottom - 3);
  ASSERT_TRUE(grid.ScreenToChart(2, &top, &high));
  ASSERT_TRUE(grid.ScreenToChart(2, &bottom, &low));
  EXPECT_GT(high.dValue, low.dValue);
  EXPECT_EQ(high.nXIndex, low.nXIndex) << "one column, one minute";
  // Back to the screen: the same column and, near enough, the same height.
  POINT back = {};
  ASSERT_TRUE(grid.ChartToScreen(2, &high, &back));
  EXPECT_LE(std::abs(back.y - top.y), 2);
  CPoint again(back.x, back.y);
  CChartPoint same;
  ASSERT_TRUE(grid.ScreenToChart(2, &again, &same));
  EXPECT_EQ(same.nXIndex, high.nXIndex) << "the minute's own column gives the minute";
  CChartPoint outside = high;
  outside.nXIndex = minutes;
  EXPECT_FALSE(grid.ChartToScreen(2, &outside, &back)) << "a minute beyond the list";
  outside = high;
  outside.dValue = grid.GetScaleTop() + 500;
  EXPECT_FALSE(grid.ChartToScreen(2, &outside, &back)) << "a ratio above the scale";
  // A cell beyond the page or a point above the plot (the title) is no chart point.
  EXPECT_FALSE(grid.ScreenToChart(grid.GetVisibleCount(), &left, &point));
  CPoint title(cell.CenterPoint().x, cell.top + 1);
  EXPECT_FALSE(grid.ScreenToChart(2, &title, &point));

  // The inspector's text of the point: the name, the minute's time and close,
  // its volume, the day's figures and the volume so far.
  CString text, name, time, close, open, high2, low2, ref;
  grid.GetStatusText(2, &same, &text);
  key->GetName(name);
  key->GetTickFieldString(50, same.nXIndex, 47, time);
  key->GetTickFieldString(50, same.nXIndex, 514, close);
  key->GetFieldString(7, open);
  key->GetFieldString(8, high2);
  key->GetFieldString(9, low2);
  key->GetFieldString(6, ref);
  ASSERT_FALSE(text.IsEmpty());
  for (const CString& part : {name, time, close, open, high2, low2, ref}) {
    ASSERT_FALSE(part.IsEmpty());
    EXPECT_GE(text.Find(part), 0) << static_cast<LPCSTR>(part) << " in " << static_cast<LPCSTR>(text);
  }
  CString none = "x";
  grid.GetStatusText(grid.GetVisibleCount(), &same, &none);
  EXPECT_EQ(none, CString("x")) << "no text beyond the page";
}

// The minute at a column, searched, against a walk over the priced minutes:
// left of the line the first, right of it the newest, inside it the first at
// or right of the column; the nearest is in the column, else the nearer
// neighbour, the later on a tie.
TEST_F(MultiChartGridTest, TheMinuteAtAColumnAndTheNearestOne) {
  CMultiChartPaneWnd* pPane = OpenPane(6, 3, 2);
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 600, 600);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.Relayout();
  CStockKey* key = grid.GetCellKey(2);
  ASSERT_NE(key, nullptr);
  const CMultiChartCell& cell = grid.GetCell(2);
  const CRect plot = cell.GetPlotRect();
  struct Entry {
    int index, x;
  };
  std::vector<Entry> priced;
  for (int i = 0; i < key->GetTickCurrentIndex(50); i++) {
    const int p = key->GetTickField(50, i, 514);
    if (p != 0 && p != static_cast<int>(0x80000000))
      priced.push_back({i, cell.TimeToX(key->GetTickField(50, i, 47) + 60, plot)});
  }
  ASSERT_GT(priced.size(), 2u);
  for (int x = plot.left - 3; x < plot.right + 3; x++) {
    const Entry* pLeft = nullptr;
    const Entry* pRight = nullptr;
    for (const Entry& e : priced) {
      if (e.x < x) pLeft = &e;
      if (e.x >= x && !pRight) pRight = &e;
    }
    const int at = pRight ? pRight->index : pLeft->index;
    const int nearest = !pLeft ? pRight->index : !pRight ? pLeft->index
                        : x - pLeft->x < pRight->x - x ? pLeft->index : pRight->index;
    int got = -1;
    ASSERT_TRUE(cell.TickAtX(key, plot, x, &got));
    EXPECT_EQ(got, at) << x;
    EXPECT_EQ(cell.FindMinuteAtX(key, plot, x), at) << x;
    ASSERT_TRUE(cell.NearestTickAtX(key, plot, x, &got));
    EXPECT_EQ(got, nearest) << x;
  }
  int got = 0;
  EXPECT_FALSE(cell.TickAtX(nullptr, plot, plot.left, &got));
  EXPECT_EQ(got, -1);
}

TEST_F(MultiChartGridTest, AStatusMarkTellsTheQuotesStatusInItsTip) {
  CMultiChartPaneWnd* pPane = OpenPane(7, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  EXPECT_EQ(grid.HitStatusIcon(grid.GetCell(0).GetRect().CenterPoint()), -1);
  EXPECT_EQ(grid.OnToolHitTest(grid.GetCell(0).GetRect().CenterPoint(), nullptr), 0);
  // Cell 1's symbol trading halted (field 5 at 50): its mark is a tool.
  char* buf = new char[8];
  const int32_t pair[2] = {5, 50};
  std::memcpy(buf, pair, 8);
  ASSERT_TRUE(grid.GetCellKey(1)->SetQuoteData(buf, nullptr, 8, false));
  ASSERT_TRUE(grid.Relayout());
  const CRect mark = grid.GetCell(1).GetStatusIconRect();
  ASSERT_FALSE(mark.IsRectEmpty());
  EXPECT_TRUE(grid.GetCell(0).GetStatusIconRect().IsRectEmpty());
  TOOLINFO ti = {};
  EXPECT_EQ(grid.OnToolHitTest(mark.CenterPoint(), &ti), 1);
  EXPECT_EQ(CRect(ti.rect), mark);
  CWnd tip;  // stands for the thread's tooltip
  ASSERT_TRUE(tip.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  NMTTDISPINFOA info = {};
  info.hdr.code = TTN_NEEDTEXTA;
  info.hdr.idFrom = 1;
  info.hdr.hwndFrom = tip.m_hWnd;
  grid.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&info));
  CString expected;
  expected.LoadString(40114);
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_FALSE(expected.IsEmpty());
  EXPECT_EQ(CString(info.lpszText), expected);
  EXPECT_TRUE(tip.GetStyle() & TTS_NOPREFIX);
  tip.DestroyWindow();
}

TEST_F(MultiChartGridTest, TheHoveredNameGivesItsSymbolsMenu) {
  CMultiChartPaneWnd* pPane = OpenPane(7, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  PaneHooks saved = GetPaneHooks();
  std::vector<CString> asked;
  GetPaneHooks().fnSymbolMenu = [&](CWnd*, CStockKey* pKey) -> CMenu* {
    CString id;
    pKey->GetID(id);
    asked.push_back(id);
    auto* pMenu = new CMenu;
    pMenu->CreatePopupMenu();
    pMenu->AppendMenu(MF_STRING, 1, "x");
    return pMenu;
  };
  CPoint pt;
  EXPECT_EQ(grid.BuildContextMenu(pt), nullptr) << "no hovered name: the pane's own menu";
  const CRect link = grid.GetLinkRect(2);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
  std::unique_ptr<CMenu> pMenu(grid.BuildContextMenu(pt));
  GetPaneHooks() = saved;
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(std::string(asked[0]), m_ids[2]);
  EXPECT_EQ(pMenu->GetMenuItemCount(), 2);
  EXPECT_EQ(pMenu->GetMenuItemID(1), 6120u);
  CPoint below(grid.GetCell(2).GetTitleArea(FALSE).left, link.bottom);
  grid.ClientToScreen(&below);
  EXPECT_EQ(pt, below);
}

}  // namespace

namespace {

// The host as far as the symbol-alert manager asks it.
using GridAlertHost = zephtest::NullLumoApp;

TEST_F(MultiChartGridTest, TheTitlesAlertIconsFollowThePageAndLeaveWithTheGrid) {
  // Titles are drawn only with the settings' fonts.
  ASSERT_TRUE(GetFontMgr2()->Init());
  const std::shared_ptr<void> fontsOff(nullptr, [this](void*) {
    Close();
    GetFontMgr2()->Term();
  });
  GridAlertHost host;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  const auto savedBar = GetTickChildHooks().fnAlertIconBar;
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  CMultiChartPaneWnd* pPane = OpenPane(6, 2, 2);
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 600, 600);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.Relayout();
  const HWND hGrid = grid.m_hWnd;
  CClientDC screen(&grid);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 600, 600));
  CBitmap* pOld = mem.SelectObject(&bmp);
  // The manager knows an id for the grid when it can move its icon.
  auto held = [&](const std::string& id) {
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = id.c_str();
    items[0].rcIcon = CRect(1, 1, 2, 2);
    return mgr->MoveAlertIcons(hGrid, items, 1, 0);
  };
  // Without the trade bar nothing is handed over.
  GetTickChildHooks().fnAlertIconBar = [](CWnd*) -> CWnd* { return nullptr; };
  grid.DrawToDC(&mem);
  EXPECT_TRUE(grid.GetRegisteredIcons().empty());
  EXPECT_EQ(held(m_ids[0]), 0);

  GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
  grid.DrawToDC(&mem);
  ASSERT_EQ(grid.GetRegisteredIcons().size(), 4u);
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const SymbolAlertIconItem& it = grid.GetRegisteredIcons()[static_cast<size_t>(i)];
    EXPECT_EQ(std::string(it.strSymbolID), m_ids[static_cast<size_t>(i)]);
    const CRect icon(it.rcIcon), cell = grid.GetCell(i).GetRect();
    EXPECT_TRUE(cell.PtInRect(icon.TopLeft()) && cell.PtInRect(icon.BottomRight()));
    EXPECT_EQ(icon.Width(), icon.Height());
    EXPECT_TRUE(icon.IsRectEmpty() || icon.left > grid.GetLinkRect(i).right) << "after the name";
  }
  // The next (last, full) page 2-5: the icons of 0 and 1 are withdrawn, 4 and 5 taken.
  ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
  ASSERT_EQ(grid.GetFirstIndex(), 2);
  grid.DrawToDC(&mem);
  ASSERT_EQ(grid.GetRegisteredIcons().size(), 4u);
  EXPECT_EQ(held(m_ids[0]), 0);
  EXPECT_EQ(held(m_ids[1]), 0);
  EXPECT_EQ(held(m_ids[2]), 1);
  EXPECT_EQ(held(m_ids[4]), 1);
  EXPECT_EQ(held(m_ids[5]), 1);
  // A narrower grid moves the icons it keeps.
  pPane->MoveWindow(0, 0, 400, 300);
  grid.Relayout();
  grid.DrawToDC(&mem);
  const CRect moved(grid.GetRegisteredIcons()[0].rcIcon);
  EXPECT_EQ(moved, grid.GetCell(0).GetAlertIconRect());
  // The frame's display mode 2 withdraws the icons; leaving it brings them back.
  GetModeDataHooks().fnMainFrameDisplayMode = [](CWnd*) { return 2; };
  grid.DrawToDC(&mem);
  EXPECT_TRUE(grid.GetRegisteredIcons().empty());
  EXPECT_EQ(held(m_ids[4]), 0);
  GetModeDataHooks().fnMainFrameDisplayMode = [](CWnd*) { return 1; };
  grid.DrawToDC(&mem);
  ASSERT_EQ(grid.GetRegisteredIcons().size(), 4u);
  EXPECT_EQ(held(m_ids[4]), 1);
  mem.SelectObject(pOld);
  // A click on an icon reaches the manager (no alerts here: nothing to tell).
  grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(moved.CenterPoint().x, moved.CenterPoint().y));
  Close();
  EXPECT_EQ(held(m_ids[4]), 0) << "the grid's icons leave with it";
  EXPECT_EQ(held(m_ids[5]), 0);
  FiniLumoSymbolAlertMgr();
  GetTickChildHooks().fnAlertIconBar = savedBar;
  bar.DestroyWindow();
}

}  // namespace

namespace {

// The pane's part of the data server's notices: code 3 events by number.
TEST_F(MultiChartGridTest, ServerNoticesReopenAChangedListOrRepaint) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 1, 5);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  struct Case {
    int code, event;
    bool painted;
    int entries, first, level;  // after the notice
  } cases[] = {
      {3, 25, true, 20, 5, 0},
      {3, 29, true, 20, 5, 0},
      {3, 7, false, 20, 5, 0},
      {0, 4, false, 20, 5, 0},   // not a broadcast record
      {3, 4, true, 8, 0, 1},     // the list cannot re-read itself: opened again from the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " event " << c.event);
    m_nEntries = 20;
    grid.Reload(FALSE);
    ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
    m_pDoc->SetModifiedLevel(0, FALSE, TRUE);
    grid.UpdateWindow();
    const int nPaints = grid.GetPaintCount();
    m_nEntries = 8;
    KORR_NOTIFY rec{};
    rec.nCode = c.event;
    EXPECT_EQ(pPane->SendMessage(WM_SERVICE_NOTIFY, c.code, reinterpret_cast<LPARAM>(&rec)), 0);
    grid.UpdateWindow();
    EXPECT_EQ(grid.GetPaintCount() > nPaints, c.painted);
    EXPECT_EQ(grid.GetEntryCount(), c.entries);
    EXPECT_EQ(grid.GetFirstIndex(), c.first);
    EXPECT_EQ(m_pDoc->GetModifiedLevel(), c.level);
  }
  // No record: nothing, no crash.
  EXPECT_EQ(pPane->SendMessage(WM_SERVICE_NOTIFY, 3, 0), 0);
}

// 1537 pages to the symbol only when it is in the list and off the page.
TEST_F(MultiChartGridTest, ASymbolFromAnotherPaneBringsItsPage) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  const struct {
    std::string id;
    int first;
  } cases[] = {
      {m_ids[10], 9}, {m_ids[12], 9},  // already on the page
      {m_ids[19], 11},                 // the last page is a full one
      {"NOSUCH.XX", 11}, {"", 11}, {m_ids[0], 0},
  };
  for (const auto& c : cases) {
    pPane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(c.id.c_str()), 0);
    EXPECT_EQ(grid.GetFirstIndex(), c.first) << c.id;
  }
  pPane->SendMessage(WM_PANE_SET_SYMBOL, 0, 0);
  EXPECT_EQ(grid.GetFirstIndex(), 0);
}

// Paging keys the pane itself receives reach its grid; Scroll Lock toggles
// cycling only while the pane's frame is the active one.
TEST_F(MultiChartGridTest, ThePaneForwardsPagingKeysAndScrollLock) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 1, 5, 0, true);
  ASSERT_NE(pPane, nullptr);
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  const struct {
    UINT key;
    int start;
  } keys[] = {{VK_NEXT, 5}, {VK_NEXT, 10}, {'A', 10}, {VK_PRIOR, 5}, {VK_RIGHT, 6}, {VK_DOWN, 7}, {VK_LEFT, 6}};
  for (const auto& k : keys) {
    pPane->SendMessage(WM_KEYDOWN, k.key, 0);
    EXPECT_EQ(pData->GetScreenStart(), k.start) << k.key;
  }

  m_pPage->ActivateFrame(FrameAt(1));
  ASSERT_FALSE(FrameAt(0)->IsActiveFrame());
  pPane->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
  EXPECT_EQ(pData->GetCycleMode(), 0) << "another frame is active";
  m_pPage->ActivateFrame(FrameAt(0));
  for (int on : {1, 0}) {
    pPane->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
    EXPECT_EQ(pData->GetCycleMode(), on);
  }
}

// A new colour scheme reaches the grid's scroll bars.
TEST_F(MultiChartGridTest, TheScrollBarsFollowTheSchemesStyle) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  for (int style : {3, 1, 0}) {
    m_scheme.SetStyle(style);
    pPane->SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
    EXPECT_EQ(grid.GetScrollBar(TRUE).GetColorStyle(), style);
    EXPECT_EQ(grid.GetScrollBar(FALSE).GetColorStyle(), style);
  }
}

// The symbol that "add to list" takes: the menu's cell on the current page,
// else the list's first entry.
TEST_F(MultiChartGridTest, AddToListTakesTheMenusCellOrTheFirstEntry) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  PaneHooks saved = GetPaneHooks();
  GetPaneHooks().fnSymbolMenu = [](CWnd*, CStockKey*) -> CMenu* {
    auto* pMenu = new CMenu;
    pMenu->CreatePopupMenu();
    return pMenu;
  };
  ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
  CPoint pt;
  EXPECT_EQ(grid.BuildContextMenu(pt), nullptr);
  EXPECT_EQ(std::string(grid.GetContextSymbol()), m_ids[0]) << "no cell: the list's first";
  const CRect link = grid.GetLinkRect(2);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
  std::unique_ptr<CMenu> pMenu(grid.BuildContextMenu(pt));
  GetPaneHooks() = saved;
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(grid.GetContextCell(), 2);
  EXPECT_EQ(std::string(grid.GetContextSymbol()), m_ids[11]);
}

}  // namespace

namespace {

// Arrow keys move by one symbol where the layout has a row to move along;
// the page stays full and a list that fits on one page does not move.
TEST_F(MultiChartGridTest, ArrowKeysStepOneSymbolAlongTheLayout) {
  const struct Case {
    int entries, rows, cols, start;
    UINT key;
    int first;
  } cases[] = {
      {20, 1, 5, 0, VK_RIGHT, 1},  {20, 1, 5, 0, VK_LEFT, 0},   {20, 1, 5, 15, VK_RIGHT, 15},
      {20, 3, 1, 0, VK_DOWN, 1},   {20, 3, 1, 0, VK_RIGHT, 1},  {20, 3, 1, 17, VK_DOWN, 17},
      {20, 3, 3, 0, VK_DOWN, 1},   {20, 3, 3, 0, VK_RIGHT, 0},  {20, 3, 3, 1, VK_LEFT, 1},
      {20, 3, 3, 1, VK_UP, 0},     {7, 3, 3, 0, VK_DOWN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " from " << c.start << " key " << c.key);
    CMultiChartPaneWnd* pPane = OpenPane(c.entries, c.rows, c.cols);
    ASSERT_NE(pPane, nullptr);
    CMultiChartBase& grid = pPane->GetGrid();
    grid.SetFirstIndex(c.start);
    grid.Reload(TRUE);
    ASSERT_EQ(grid.GetFirstIndex(), c.start);
    grid.SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(grid.GetFirstIndex(), c.first);
    EXPECT_EQ(grid.GetVisibleCount(), std::min(c.entries, c.rows * c.cols));
    Close();
  }
}

}  // namespace

namespace {

// The bars' messages page the grid as their table says and the active bar
// follows; the bar of the other orientation is not the grid's then.
TEST_F(MultiChartGridTest, ScrollMessagesPageTheGridAndTheBarFollows) {
  const struct Step {
    UINT msg, code;
    int first;
  } vertical[] = {{WM_VSCROLL, SB_PAGEDOWN, 9}, {WM_VSCROLL, SB_PAGEDOWN, 11}, {WM_VSCROLL, SB_TOP, 11},
                  {WM_VSCROLL, SB_BOTTOM, 11},  {WM_VSCROLL, SB_LINEUP, 10},   {WM_VSCROLL, SB_THUMBTRACK, 10},
                  {WM_HSCROLL, SB_LINELEFT, 10}, {WM_VSCROLL, SB_PAGEUP, 1}},
    horizontal[] = {{WM_HSCROLL, SB_PAGERIGHT, 5}, {WM_HSCROLL, SB_TOP, 4},  {WM_HSCROLL, SB_BOTTOM, 5},
                    {WM_VSCROLL, SB_LINEDOWN, 5},  {WM_HSCROLL, SB_RIGHT, 6}, {WM_HSCROLL, SB_THUMBPOSITION, 6}};
  const struct Layout {
    int rows, cols;
    const Step* steps;
    size_t count;
  } layouts[] = {{3, 3, vertical, std::size(vertical)}, {1, 5, horizontal, std::size(horizontal)}};
  for (const Layout& l : layouts) {
    CMultiChartPaneWnd* pPane = OpenPane(20, l.rows, l.cols);
    ASSERT_NE(pPane, nullptr);
    CMultiChartBase& grid = pPane->GetGrid();
    const CFlatScrollbar& bar = grid.GetScrollBar(l.rows != 1);
    for (size_t i = 0; i < l.count; i++) {
      const Step& st = l.steps[i];
      SCOPED_TRACE(testing::Message() << l.rows << "x" << l.cols << " step " << i);
      grid.SendMessage(st.msg, MAKEWPARAM(st.code, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
      EXPECT_EQ(grid.GetFirstIndex(), st.first);
      EXPECT_EQ(bar.GetScrollPos(), st.first);
    }
    Close();
  }

  // The vertical bar wraps while cycling, unless the page was asked for by key.
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.SetFirstIndex(11);
  grid.Reload(TRUE);
  ASSERT_EQ(grid.GetFirstIndex(), 11);
  pPane->GetMultiChartModeData()->SetCycleMode(1);
  EXPECT_FALSE(grid.ScrollByKey(VK_NEXT));
  EXPECT_EQ(grid.GetFirstIndex(), 11);
  grid.SendMessage(WM_TIMER, CMultiChartBase::kCycleTimer);
  EXPECT_EQ(grid.GetFirstIndex(), 0);
}

}  // namespace

namespace {

// 1538 takes another list (from its start, the page modified), leaves the
// same list as it is and is ignored while the symbol is locked; the trade
// bar closes whenever the pane takes the message.
TEST_F(MultiChartGridTest, AListMessageTakesOnlyAnotherListAndClosesTheTradeBar) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  pData->SetSymbolList(CListID(1, "MINE"));
  const PageViewHooks saved = GetPageViewHooks();
  int nClosed = 0;
  GetPageViewHooks().fnCloseTradeBar = [&nClosed](CWnd*) { nClosed++; };
  const struct Case {
    int type;
    const char* id;
    int lock;
    int entries, first, level;
    bool closed;
  } cases[] = {
      {1, "MINE", 0, 20, 9, 0, true},     // the list it shows: nothing but the trade bar
      {1, "OTHER", 1, 20, 9, 0, false},   // locked: ignored
      {1, "OTHER", 0, 8, 0, 1, true},     // another list from its start
      {2, "MINE", 0, 8, 0, 1, true},      // the same text of another kind is another list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "," << c.id << " lock " << c.lock);
    pData->SetSymbolList(CListID(1, "MINE"));
    m_nEntries = 20;
    grid.Reload(FALSE);
    ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
    pData->SetLockSymbol(c.lock);
    m_pDoc->SetModifiedLevel(0, FALSE, TRUE);
    m_nEntries = 8;
    nClosed = 0;
    CListID list(c.type, c.id);
    EXPECT_EQ(pPane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list)), 0);
    EXPECT_EQ(grid.GetEntryCount(), c.entries);
    EXPECT_EQ(grid.GetFirstIndex(), c.first);
    EXPECT_EQ(m_pDoc->GetModifiedLevel(), c.level);
    EXPECT_EQ(nClosed, c.closed ? 1 : 0);
    EXPECT_EQ(pData->GetSymbolList(0)->GetType(), c.level ? c.type : 1);
  }
  GetPageViewHooks() = saved;
}

// Hidden, the pane holds no quotes; shown again it builds the page anew. Its
// title names its list, and it clips its children.
TEST_F(MultiChartGridTest, AHiddenPaneLetsGoOfItsQuotesAndItsTitleNamesTheList) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  EXPECT_TRUE(pPane->GetStyle() & WS_CLIPCHILDREN);
  EXPECT_EQ(grid.GetDlgCtrlID(), 7850);
  ASSERT_NE(grid.GetCellKey(0), nullptr);
  pPane->ShowPane(FALSE);
  EXPECT_EQ(grid.GetCellKey(0), nullptr);
  pPane->SetUpdatePending(TRUE);
  pPane->ShowPane(TRUE);
  EXPECT_FALSE(pPane->IsUpdatePending());
  EXPECT_NE(grid.GetCellKey(0), nullptr);
  EXPECT_EQ(pPane->FindPaneForSymbol(m_ids[3].c_str()), 1);
  EXPECT_EQ(pPane->FindPaneForSymbol("NOPE.TW"), 0);
  EXPECT_EQ(pPane->FindPaneForSymbol(""), 0);

  CString strPlain;
  pPane->CPaneWnd::GetTitle(&strPlain);
  CStringArray ids;
  ids.Add(m_ids[0].c_str());
  ASSERT_TRUE(m_stock.lists.AddSymbolList("U7", "Mine", ids));
  const struct {
    int type;
    const char* id;
    CString title;
  } titles[] = {{1, "U7", "Mine " + strPlain}, {1, "U8", strPlain}, {0, "", strPlain}};
  for (const auto& t : titles) {
    pPane->GetMultiChartModeData()->SetSymbolList(CListID(t.type, t.id));
    CString strTitle;
    pPane->GetTitle(&strTitle);
    EXPECT_EQ(strTitle, t.title) << t.id;
  }
}

}  // namespace

namespace {

// The settings sheet's OK: each changed setting reaches the grid; only a new
// grid size starts the list over.
TEST_F(MultiChartGridTest, EditedSettingsReachTheGridStepByStep) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
  auto markId = [&grid] {
    CString s;
    if (CStockKey* pKey = grid.GetMarkKey()) pKey->GetID(s);
    return std::string(s);
  };
  const struct Step {
    const char* what;
    std::function<void(CMultiChartModeData&)> edit;
    int first, cycle, lineWidth;
    bool horizontal;
    std::string mark;
  } steps[] = {
      {"line width", [](CMultiChartModeData& d) { d.SetLineWidth(4); }, 9, 0, 4, false, ""},
      {"cycling", [](CMultiChartModeData& d) { d.SetCycleMode(1); }, 9, 1, 4, false, ""},
      {"mark on", [this](CMultiChartModeData& d) { d.SetMark(1), d.SetMarkID(m_ids[19].c_str()); }, 9, 1, 4, false,
       m_ids[19]},
      {"another mark", [this](CMultiChartModeData& d) { d.SetMarkID(m_ids[18].c_str()); }, 9, 1, 4, false, m_ids[18]},
      {"one row", [](CMultiChartModeData& d) { d.SetRow(1); }, 0, 1, 4, true, m_ids[18]},
      {"mark off", [](CMultiChartModeData& d) { d.SetMark(0); }, 0, 1, 4, true, ""},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    m_pDoc->SetModifiedLevel(0, FALSE, TRUE);
    CMultiChartModeData edited;
    edited = *pData;
    st.edit(edited);
    pPane->ApplyModeData(&edited);
    EXPECT_EQ(grid.GetFirstIndex(), st.first);
    EXPECT_EQ(grid.GetCycleButton().GetCheck(), st.cycle);
    EXPECT_EQ(grid.GetCell(0).GetLineWidth(), st.lineWidth);
    EXPECT_EQ(grid.IsHorizontalPaging() != FALSE, st.horizontal);
    EXPECT_EQ(markId(), st.mark);
    EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  }
  EXPECT_EQ(grid.GetVisibleCount(), 3);
  EXPECT_TRUE(grid.GetScrollBar(FALSE).IsWindowVisible());
  EXPECT_FALSE(grid.GetScrollBar(TRUE).IsWindowVisible());
}

}  // namespace

namespace {

// A data reset keeps the page and its keys but drops the scale until the
// next notification rescales it.
TEST_F(MultiChartGridTest, ADataResetKeepsThePageWithoutAScale) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  ASSERT_TRUE(grid.ScrollByKey(VK_NEXT));
  ASSERT_GT(grid.GetScaleTop(), 0);
  const int nPaints = grid.GetPaintCount();
  EXPECT_EQ(pPane->SendMessage(WM_DATA_RESET), 0);
  EXPECT_GT(grid.GetPaintCount(), nPaints) << "repainted at once";
  EXPECT_EQ(grid.GetScaleTop(), 0);
  EXPECT_EQ(grid.GetScaleBottom(), 0);
  EXPECT_EQ(grid.GetFirstIndex(), 9);
  EXPECT_EQ(grid.GetVisibleCount(), 9);
  EXPECT_NE(grid.GetCellKey(8), nullptr);
  EXPECT_FALSE(grid.GetCell(8).GetRect().IsRectEmpty()) << "laid out again";
}

}  // namespace

namespace {

// A printout of a paging grid shows its cycle button and its active bar; a
// list on one page shows neither.
TEST_F(MultiChartGridTest, APrintoutShowsThePagingControlsOnlyWhenPaging) {
  const struct Case {
    int entries, rows, cols;
    bool vertical;
    bool shown;
  } cases[] = {{20, 3, 3, true, true}, {20, 1, 5, false, true}, {7, 3, 3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " in " << c.rows << "x" << c.cols);
    CMultiChartPaneWnd* pPane = OpenPane(c.entries, c.rows, c.cols);
    ASSERT_NE(pPane, nullptr);
    pPane->MoveWindow(0, 0, 400, 300);
    CMultiChartBase& grid = pPane->GetGrid();
    CClientDC screen(&grid);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 400, 300));
    CBitmap* pOld = mem.SelectObject(&bmp);
    pPane->DrawToDC(&mem, TRUE);
    const COLORREF back = m_scheme.GetColor(20);
    // The bar's middle and the button's middle, where they sit when shown.
    const CPoint bar = c.vertical ? CPoint(392, 140) : CPoint(190, 292), button(392, 292);
    const CFlatScrollbar::Colors barColors = CFlatScrollbar::StyleColors(grid.GetScrollBar(TRUE).GetColorStyle());
    const COLORREF atBar = mem.GetPixel(bar.x, bar.y);
    EXPECT_EQ(atBar == barColors.track || atBar == barColors.thumb, c.shown);
    EXPECT_EQ(mem.GetPixel(button.x, button.y) != back, c.shown);
    mem.SelectObject(pOld);
    Close();
  }
}

}  // namespace

namespace {

// Over pane heights from too low to roomy: a level's label and line appear
// only where the row's plot is higher than the digit font, the 0% label
// only where it is over two fonts high; labels take their sign's colour.
TEST_F(MultiChartGridTest, LevelLabelsNeedRoomInTheirRow) {
  ASSERT_TRUE(GetFontMgr2()->Init());
  // The pane lets its fonts go before the font manager ends.
  const std::shared_ptr<void> fontsOff(nullptr, [this](void*) {
    Close();
    GetFontMgr2()->Term();
  });
  CMultiChartPaneWnd* pPane = OpenPane(3, 1, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  CMultiChartModeData* pData = pPane->GetMultiChartModeData();
  ASSERT_GT(grid.GetScaleTop(), 0);
  CClientDC screen(&grid);
  CFont* pDigit = pData->GetFont(1) ? pData->GetFont(1)->GetFont() : nullptr;
  ASSERT_NE(pDigit, nullptr);
  CFont* pWas = screen.SelectObject(pDigit);
  const int t = screen.GetTextExtent("0").cy;
  screen.SelectObject(pWas);
  const COLORREF up = m_scheme.GetColor(28), down = m_scheme.GetColor(29), flat = m_scheme.GetColor(22),
                 level = m_scheme.GetColor(73);
  ASSERT_NE(up, down);
  int nSeen[3] = {};  // heights with no label, with the signed ones only, with all three
  for (int height = 40; height <= 160; height += 4) {
    SCOPED_TRACE(height);
    pPane->MoveWindow(0, 0, 500, height);
    grid.Relayout();
    const CRect plot = grid.GetCellPlotRect(0);
    const CRect cell = grid.GetCell(0).GetRect();
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 500, height));
    CBitmap* pOld = mem.SelectObject(&bmp);
    grid.DrawToDC(&mem);
    bool bUp = false, bDown = false, bFlat = false;
    for (int y = cell.top; y < cell.bottom; y++)
      for (int x = 0; x < cell.left; x++) {
        const COLORREF c = mem.GetPixel(x, y);
        bUp |= c == up, bDown |= c == down, bFlat |= c == flat;
      }
    int nDots = 0;
    for (int x = plot.left; x < plot.right && !plot.IsRectEmpty(); x++)
      nDots += mem.GetPixel(x, CMultiChartCell::RatioToY(0, grid.GetScaleTop(), grid.GetScaleBottom(), plot)) == level;
    mem.SelectObject(pOld);
    const int h = plot.Height();
    EXPECT_EQ(bUp, h > t);
    EXPECT_EQ(bDown, h > t);
    EXPECT_EQ(bFlat, h > 2 * t);
    EXPECT_EQ(nDots > 0, h > t) << "the 0% line";
    nSeen[h <= t ? 0 : h <= 2 * t ? 1 : 2]++;
  }
  for (int n : nSeen) EXPECT_GT(n, 0) << "every band of heights was tried";
}

}  // namespace

namespace {

// With LogPerformance on, a paint over 10 ms writes its line; a quicker
// one, or any paint with the switch off, writes nothing and the counter is
// not read.
TEST_F(MultiChartGridTest, ASlowPaintIsLoggedOnlyWithLogPerformance) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  const KChartPaneHooks saved = GetKChartPaneHooks();
  const struct Case {
    bool on;
    int step;  // counter ticks (one a millisecond) between two reads
    int lines, reads;
  } cases[] = {{true, 20, 1, 2}, {true, 10, 0, 2}, {false, 20, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.on ? "on" : "off") << " " << c.step << " ms");
    zephtest::LogCapture log;
    LONGLONG now = 0;
    int nReads = 0;
    GetKChartPaneHooks().fnLogPerformance = [&c] { return c.on ? TRUE : FALSE; };
    GetKChartPaneHooks().fnPerfCounter = [&] {
      nReads++;
      return now += c.step;
    };
    GetKChartPaneHooks().fnPerfTicksPerMs = [] { return 1.0; };
    grid.Invalidate();
    grid.UpdateWindow();
    EXPECT_FALSE(grid.WasPartialPaint());
    EXPECT_EQ(nReads, c.reads);
    EXPECT_EQ(log.Count("MChart fnOnDraw ReDraw All ([20]millisecs)!"), c.lines);
  }
  GetKChartPaneHooks() = saved;
}

}  // namespace

namespace {

// The drawing tools see one area per cell with a key: hits inside its plot
// only; a double click on a hovered name posts typed command 51 with the
// symbol's link text.
TEST_F(MultiChartGridTest, CellsAreToolAreasAndADoubleClickOpensTheSymbol) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 2, 2);
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 600, 400);
  CMultiChartBase& grid = pPane->GetGrid();
  grid.Relayout();
  EXPECT_EQ(grid.GetToolPaneFlags(), 0x410);
  EXPECT_EQ(pPane->GetToolHostWnd(), &grid);
  CRect rcTool;
  EXPECT_TRUE(grid.GetToolRect(&rcTool));
  const CRect plot = grid.GetCellPlotRect(3), cell = grid.GetCell(3).GetRect();
  ASSERT_FALSE(plot.IsRectEmpty());
  const struct {
    CPoint pt;
    int area;
  } hits[] = {{plot.CenterPoint(), 3}, {CPoint(plot.left + 1, plot.top + 1), 3}, {CPoint(cell.left + 2, cell.top + 2), -1},
              {CPoint(599, 399), -1}};
  for (const auto& h : hits) {
    CToolAreaInfo info;
    POINT pt = h.pt;
    EXPECT_EQ(grid.HitTestArea(&pt, &info, FALSE), h.area) << h.pt.x << "," << h.pt.y;
    EXPECT_EQ(info.nValid, 1);
    if (h.area >= 0) {
      EXPECT_TRUE(info.rcArea == plot);
    }
  }
  CToolAreaInfo info;
  ASSERT_TRUE(grid.GetAreaInfo(0, &info));
  EXPECT_LE(info.rcArea.left, info.rcData.left);
  EXPECT_LT(info.rcData.left, info.rcData.right) << "the minutes drawn span the plot";
  EXPECT_FALSE(grid.GetAreaInfo(4, &info)) << "off the page";

  const auto saved = GetTickChildHooks().fnPostTypedCommand;
  std::vector<std::pair<int, std::string>> posted;
  GetTickChildHooks().fnPostTypedCommand = [&posted](CWnd*, int nCode, LPCSTR lpszText) {
    posted.emplace_back(nCode, lpszText ? lpszText : "");
  };
  grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(plot.CenterPoint().x, plot.CenterPoint().y));
  EXPECT_TRUE(posted.empty()) << "no name hovered";
  const CRect link = grid.GetLinkRect(1);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
  ASSERT_EQ(grid.GetHoveredCell(), 1);
  grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
  GetTickChildHooks().fnPostTypedCommand = saved;
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, 51);
  EXPECT_NE(posted[0].second.find(m_ids[1]), std::string::npos) << posted[0].second;
}

}  // namespace

namespace {

// The active bar sits on the grid's right or bottom edge, and just outside
// it in the frame's display mode 2.
TEST_F(MultiChartGridTest, TheBarsLieOutsideTheGridInDisplayModeTwo) {
  const struct Case {
    int mode, rows, cols;
    CRect bar;  // in the 400 x 300 grid
  } cases[] = {{1, 3, 3, CRect(384, 0, 400, 284)},
               {2, 3, 3, CRect(400, 0, 416, 284)},
               {1, 1, 5, CRect(0, 284, 384, 300)},
               {2, 1, 5, CRect(0, 300, 384, 316)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.rows << "x" << c.cols);
    GetModeDataHooks().fnMainFrameDisplayMode = [&c](CWnd*) { return c.mode; };
    CMultiChartPaneWnd* pPane = OpenPane(20, c.rows, c.cols);
    ASSERT_NE(pPane, nullptr);
    pPane->MoveWindow(0, 0, 400, 300);
    CMultiChartBase& grid = pPane->GetGrid();
    const CFlatScrollbar& bar = grid.GetScrollBar(c.rows != 1);
    CRect rc;
    bar.GetWindowRect(&rc);
    grid.ScreenToClient(&rc);
    EXPECT_TRUE(rc == c.bar) << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom;
    EXPECT_TRUE(bar.IsWindowVisible());
    Close();
  }
}

}  // namespace

namespace {

// While hidden the pane keeps quotes and list changes as a pending flag;
// other kinds do not make it pending.
TEST_F(MultiChartGridTest, AHiddenPaneKeepsQuotesAndListChangesPending) {
  CMultiChartPaneWnd* pPane = OpenPane(20, 3, 3);
  ASSERT_NE(pPane, nullptr);
  pPane->ShowWindow(SW_HIDE);
  const struct {
    int kind;
    bool pending;
  } cases[] = {{1, true}, {2, true}, {13, true}, {14, true}, {3, false}, {5, false}, {6, false}};
  char record[64] = {};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    pPane->SetUpdatePending(FALSE);
    pPane->SendMessage(WM_DATA_NOTIFY, c.kind, reinterpret_cast<LPARAM>(record));
    EXPECT_EQ(pPane->IsUpdatePending() != FALSE, c.pending);
  }
  pPane->ShowWindow(SW_SHOW);
  pPane->SetUpdatePending(FALSE);
  pPane->SendMessage(WM_DATA_NOTIFY, 1, reinterpret_cast<LPARAM>(record));
  EXPECT_FALSE(pPane->IsUpdatePending()) << "shown: the grid takes it";
}

}  // namespace

namespace {

// A cell's range widens by the newest minute only; it narrows only when it
// is taken again whole.
TEST_F(MultiChartGridTest, ANewMinuteOnlyWidensACellsRange) {
  CMultiChartPaneWnd* pPane = OpenPane(3, 1, 3);
  ASSERT_NE(pPane, nullptr);
  CStockKey* pKey = pPane->GetGrid().GetCellKey(0);
  ASSERT_NE(pKey, nullptr);
  ASSERT_GT(pKey->GetTickCurrentIndex(50), 1);
  CMultiChartCell cell;
  EXPECT_FALSE(cell.ExtendRange(nullptr));
  ASSERT_TRUE(cell.ExtendRange(pKey));
  double hNewest = 0, lNewest = 0, hAll = 0, lAll = 0, h = 0, l = 0;
  ASSERT_TRUE(cell.GetPercentRange(pKey, &hNewest, &lNewest));
  ASSERT_TRUE(cell.ComputeRange(pKey));
  ASSERT_TRUE(cell.GetPercentRange(pKey, &hAll, &lAll));
  EXPECT_GE(hAll, hNewest);
  EXPECT_LE(lAll, lNewest);
  EXPECT_TRUE(hAll > hNewest || lAll < lNewest) << "the day moved beyond its newest minute";
  ASSERT_TRUE(cell.ExtendRange(pKey));
  ASSERT_TRUE(cell.GetPercentRange(pKey, &h, &l));
  EXPECT_EQ(h, hAll) << "the whole day's range is kept";
  EXPECT_EQ(l, lAll);
}

}  // namespace

namespace {

// The grid with the settings' fonts (titles and hour labels need them),
// drawn into a bitmap of the pane's size.
class MultiChartCellPaintTest : public MultiChartGridTest {
 protected:
  void SetUp() override {
    MultiChartGridTest::SetUp();
    ASSERT_TRUE(GetFontMgr2()->Init());
  }
  void TearDown() override {
    Close();  // the pane lets its fonts go before the font manager ends
    GetFontMgr2()->Term();
    MultiChartGridTest::TearDown();
  }
  CMultiChartBase* OpenSized(int nEntries, int nRows, int nCols, int cx, int cy) {
    m_pPane = OpenPane(nEntries, nRows, nCols);
    if (!m_pPane) return nullptr;
    m_pPane->MoveWindow(0, 0, cx, cy);
    m_pPane->GetGrid().Relayout();
    return &m_pPane->GetGrid();
  }
  void Paint(CMultiChartBase& grid) {
    CClientDC screen(&grid);
    if (!m_mem.GetSafeHdc()) {
      ASSERT_TRUE(m_mem.CreateCompatibleDC(&screen));
      ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&screen, 800, 800));
      m_mem.SelectObject(&m_bmp);
    }
    grid.DrawToDC(&m_mem);
  }
  int Count(COLORREF clr, const CRect& rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += m_mem.GetPixel(x, y) == clr;
    return n;
  }
  CSize DigitExtent(CMultiChartBase& grid, LPCSTR s) {
    CClientDC dc(&grid);
    CFontRef* pRef = m_pPane->GetMultiChartModeData()->GetFont(1);
    CFont* pOld = pRef && pRef->GetFont() ? dc.SelectObject(pRef->GetFont()) : nullptr;
    const CSize size = dc.GetTextExtent(s);
    if (pOld) dc.SelectObject(pOld);
    return size;
  }
  // The price's colour number: the day's limits first, then against the reference.
  static int PriceColour(CStockKey* pKey) {
    const int price = pKey->GetField(48), ref = pKey->GetField(6);
    return price == pKey->GetField(10) ? 347 : price == pKey->GetField(11) ? 348 : price > ref ? 28 : price < ref ? 29 : 27;
  }
  // The scenario's clock moved on that day and what it revealed delivered.
  void MoveMarketTo(int hhmmss) {
    m_market->GetClock().SetTime(sim::Clock::LocalToMs(20260114, hhmmss, 480));
    m_market->Step();
    VeltSimFlush(5000);
    zephtest::PumpThreadLoop();
  }
  CMultiChartPaneWnd* m_pPane = nullptr;
  CDC m_mem;
  CBitmap m_bmp;
};

// Each cell's rectangles: the plots start right of the level labels (the
// cell reaches half an hour label under them), the title on top, the hour
// labels at the bottom; a cell too low for them keeps only its plot.
TEST_F(MultiChartCellPaintTest, CellsLayOutTitlePlotAndHourAxis) {
  CMultiChartBase* pGrid = OpenSized(6, 3, 2, 600, 600);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  const CSize label = DigitExtent(grid, "00:00");
  const int nPlotLeft = 1 + DigitExtent(grid, "0.").cx + grid.GetLabelWidth() + 2;
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    const CMultiChartCell& cell = grid.GetCell(i);
    CRect cellRc = cell.GetCellRect(), title, second;
    cellRc.DeflateRect(1, 1);
    cell.GetTitleRects(&title, &second);
    const CRect plot = cell.GetPlotRect(), axis = cell.GetTimeAxisRect();
    if (i % 2 == 0) {
      EXPECT_EQ(plot.left, nPlotLeft) << "the first column's plot lines up with the labels";
    }
    EXPECT_EQ(plot.left, cellRc.left + label.cx / 2);
    EXPECT_EQ(title.top, cellRc.top);
    EXPECT_EQ(plot.top, title.bottom + 2);
    EXPECT_EQ(axis, CRect(cellRc.left, cellRc.bottom - label.cy, cellRc.right, cellRc.bottom));
    EXPECT_EQ(plot.bottom, axis.top - label.cy / 2);
    EXPECT_EQ(second, CRect(cellRc.left, plot.top, cellRc.right, plot.top + title.Height()));
    EXPECT_EQ(cell.GetTitleArea(TRUE), title | second);
    EXPECT_TRUE(cell.GetVolumeRect().IsRectEmpty()) << "no volumes without VolChart";
    // The status flag gives the title's left a square of its height.
    CMultiChartCell copy = cell;
    copy.SetStatusIcon(TRUE);
    CClientDC dc(&grid);
    ASSERT_TRUE(copy.Layout(&dc, m_pPane->GetMultiChartModeData()->GetFont(1)->GetFont(), title.Height(), FALSE));
    CRect t2, s2;
    copy.GetTitleRects(&t2, &s2);
    EXPECT_EQ(copy.GetStatusIconRect(), CRect(cellRc.left, cellRc.top, cellRc.left + title.Height(), title.bottom));
    EXPECT_EQ(t2.left, cellRc.left + title.Height());
  }
  // Five rows in 90 pixels: no title, no axis, the plot fills the cell.
  m_pPane->GetMultiChartModeData()->SetRow(5);
  grid.ApplyGridSize();
  m_pPane->MoveWindow(0, 0, 600, 90);
  grid.Relayout();
  const CMultiChartCell& low = grid.GetCell(0);
  CRect rc = low.GetCellRect(), title, second;
  rc.DeflateRect(1, 1);
  low.GetTitleRects(&title, &second);
  EXPECT_TRUE(title.IsRectEmpty());
  EXPECT_TRUE(low.GetTimeAxisRect().IsRectEmpty());
  EXPECT_EQ(low.GetPlotRect(), CRect(rc.left + label.cx / 2, rc.top, rc.right, rc.bottom));
}

// The hour marks: a dotted column of the level colour at each whole hour
// inside the plot, the labels in the axis colour under it.
TEST_F(MultiChartCellPaintTest, TheTimeAxisMarksEveryTradingHour) {
  CMultiChartBase* pGrid = OpenSized(2, 1, 2, 800, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  Paint(grid);
  const COLORREF level = m_scheme.GetColor(73), axis = m_scheme.GetColor(74);
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    const CMultiChartCell& cell = grid.GetCell(i);
    int date = 0, open = 0, close = 0;
    cell.GetTradingPeriod(0, &date, &open, &close);
    ASSERT_LT(open, close);
    const CRect plot = cell.GetPlotRect();
    int nHours = 0;
    for (int h = (open + 3599) / 3600; h <= close / 3600; h++) {
      const int x = cell.TimeToX(h * 3600, plot);
      if (x <= plot.left || x >= plot.right - 1) continue;
      nHours++;
      EXPECT_GT(Count(level, CRect(x, plot.top, x + 1, plot.bottom)), plot.Height() / 4) << h;
      EXPECT_LE(Count(level, CRect(x + 3, plot.top, x + 4, plot.bottom)), 3) << "between hours only the level lines";
    }
    EXPECT_GE(nHours, 3);
    EXPECT_GT(Count(axis, cell.GetTimeAxisRect()), 20) << "hour labels";
  }
}

// The title: the price in its colour against the reference and the day's
// limits; with the mark drawn after it; a narrow cell moves the items onto
// the plot's top line, drawn after the chart.
TEST_F(MultiChartCellPaintTest, TitleItemsTakeTheirColours) {
  CMultiChartBase* pGrid = OpenSized(4, 2, 2, 800, 500);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  Paint(grid);
  EXPECT_EQ(grid.GetTitleMode(), 0);
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    CStockKey* pKey = grid.GetCellKey(i);
    ASSERT_NE(pKey, nullptr);
    ASSERT_GT(pKey->GetField(48), 0);
    const int colour = PriceColour(pKey);
    CRect title, second;
    grid.GetCell(i).GetTitleRects(&title, &second);
    EXPECT_GT(Count(m_scheme.GetColor(colour), title), 5) << "price colour " << colour;
    const int change = pKey->GetField(78);
    const int ratioColour = change > 0 ? 28 : change < 0 ? 29 : 21;
    EXPECT_GT(Count(m_scheme.GetColor(ratioColour), title), 5) << "change colour " << ratioColour;
  }
  // Narrower cells move the change ratio onto the second line.
  int cx = 800;
  while (cx > 160 && grid.GetTitleMode() == 0) {
    cx -= 40;
    m_pPane->MoveWindow(0, 0, cx, 500);
    grid.Relayout();
  }
  ASSERT_GT(grid.GetTitleMode(), 0);
  Paint(grid);
  CRect title, second;
  grid.GetCell(0).GetTitleRects(&title, &second);
  const int change = grid.GetCellKey(0)->GetField(78);
  EXPECT_GT(Count(m_scheme.GetColor(change > 0 ? 28 : change < 0 ? 29 : 21), second), 5);
}

// A new minute repaints only the newest strip of its cell and the titles.
TEST_F(MultiChartCellPaintTest, ANewMinuteRepaintsItsStrip) {
  CMultiChartBase* pGrid = OpenSized(2, 1, 2, 800, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  CStockKey* pKey = grid.GetCellKey(0);
  const CMultiChartCell& cell = grid.GetCell(0);
  CRect strip;
  ASSERT_TRUE(cell.GetLastColumnRect(pKey, &strip));
  const CRect plot = cell.GetPlotRect();
  EXPECT_EQ(strip.top, plot.top);
  EXPECT_EQ(strip.bottom, plot.bottom);
  EXPECT_LE(strip.Width(), plot.Width() / 4) << "a strip, not the plot";
  CRect bare;
  ASSERT_TRUE(cell.GetLastSegmentRect(pKey, &bare));
  EXPECT_EQ(bare, CRect(strip.left + 2, strip.top, strip.right - 2, strip.bottom)) << "the same columns, no pen margins";
  // The last column of the line is inside it.
  int date = 0, open = 0, close = 0;
  cell.GetTradingPeriod(0, &date, &open, &close);
  const int n = pKey->GetTickCurrentIndex(50);
  const int x = cell.TimeToX(pKey->GetTickField(50, n - 1, 47) + 60, plot);
  EXPECT_TRUE(x >= strip.left && x + 2 < strip.right);
  grid.ValidateRect(nullptr);
  const double scale = grid.GetScaleTop();
  MoveMarketTo(100200);
  // The feed names the trades the minutes are made of.
  grid.OnQuoteNotify(4, TickRecord(pKey, {1, 30, 31}).data());
  CRect update;
  ASSERT_TRUE(::GetUpdateRect(grid.m_hWnd, &update, FALSE));
  ASSERT_EQ(grid.GetScaleTop(), scale) << "two minutes on the scale stays";
  CRect mine;
  cell.GetLastColumnRect(pKey, &mine);
  EXPECT_EQ(update, cell.GetTitleArea(TRUE) | mine) << "its titles and its newest strip, not the other cell";
  EXPECT_EQ(grid.GetPaintedCells(), (std::set<int>{0, 1})) << "every cell with a key heard it";
}

// A paint clipped to a strip strokes only the lines and dots that reach it:
// inside the strip its pixels are those of a whole paint, wherever the strip
// cuts the line's segments.
TEST_F(MultiChartCellPaintTest, AClippedPaintMatchesAWholePaintInsideTheClip) {
  CMultiChartBase* pGrid = OpenSized(2, 1, 2, 800, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  CStockKey* pKey = grid.GetCellKey(0);
  const CMultiChartCell& cell = grid.GetCell(0);
  const CRect plot = cell.GetPlotRect();
  CRect newest;
  ASSERT_TRUE(cell.GetLastColumnRect(pKey, &newest));
  CClientDC screen(&grid);
  auto paint = [&](CDC& mem, CBitmap& bmp, const CRect* pClip) {
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 800, 400));
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 800, 400, RGB(1, 2, 3));
    CRgn rgn;
    if (pClip) {
      rgn.CreateRectRgnIndirect(pClip);
      mem.SelectClipRgn(&rgn);
    }
    grid.DrawToDC(&mem);
    mem.SelectClipRgn(nullptr);
  };
  CDC whole;
  CBitmap wholeBmp;
  paint(whole, wholeBmp, nullptr);
  const int mid = plot.left + plot.Width() / 2;
  const struct {
    const char* name;
    CRect strip;
  } strips[] = {
      {"the newest strip", newest},
      {"a band across the line", CRect(mid - 3, plot.top, mid + 4, plot.bottom)},
      {"the plot's left edge", CRect(plot.left, plot.top, plot.left + 3, plot.bottom)},
      {"a row across the plot", CRect(plot.left, plot.top + plot.Height() / 2, plot.right, plot.top + plot.Height() / 2 + 2)},
  };
  for (const auto& c : strips) {
    SCOPED_TRACE(c.name);
    CDC part;
    CBitmap partBmp;
    paint(part, partBmp, &c.strip);
    int nDiff = 0, nLine = 0;
    const COLORREF line = SchemeStyle().line;
    for (int y = c.strip.top; y < c.strip.bottom; y++)
      for (int x = c.strip.left; x < c.strip.right; x++) {
        nDiff += part.GetPixel(x, y) != whole.GetPixel(x, y);
        nLine += whole.GetPixel(x, y) == line;
      }
    EXPECT_EQ(nDiff, 0);
    if (c.strip == newest) {
      EXPECT_GT(nLine, 0) << "the line runs through the newest strip";
    }
  }
}

// Each record reaches the cells of its symbol by its kind: new trades the
// newest strip and the titles, a quote the whole cell, a tick-series change
// the whole cell only for the minutes; others repaint nothing, and every
// cell with a key counts as painted.
TEST_F(MultiChartCellPaintTest, EachRecordKindRepaintsWhatItChanged) {
  CMultiChartBase* pGrid = OpenSized(3, 1, 3, 900, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  CStockKey* k0 = grid.GetCellKey(0);
  CStockKey* k1 = grid.GetCellKey(1);
  CStockKey* k2 = grid.GetCellKey(2);
  ASSERT_TRUE(k0 && k1 && k2);
  const CMultiChartCell &c0 = grid.GetCell(0), &c1 = grid.GetCell(1), &c2 = grid.GetCell(2);
  CRect seg0;
  ASSERT_TRUE(c0.GetLastColumnRect(k0, &seg0));
  CString strLower;
  ASSERT_TRUE(k2->GetID(strLower));
  strLower.MakeLower();
  const double scale = grid.GetScaleTop();
  const struct Case {
    const char* what;
    int kind;
    std::vector<unsigned char> rec;
    CRect update;
  } cases[] = {
      {"new trades", 4, TickRecord(k0, {1, 30, 31}), c0.GetTitleArea(TRUE) | seg0},
      {"the minute series by its number", 5, TickRecord(k0, {50}), c0.GetTitleArea(TRUE) | seg0},
      {"the queues only", 4, TickRecord(k0, {30, 31}), CRect()},
      {"no series: the title", 4, TickRecord(k0, {}), c0.GetTitleArea(grid.GetTitleMode() != 0)},
      {"a quote", 3, TickRecord(k1, {}), c1.GetCellRect()},
      {"a quote for the id in another case", 3, TickRecord(nullptr, {}, 3, strLower), c2.GetCellRect()},
      {"another page's symbol", 3, TickRecord(nullptr, {}, 3, m_ids[10].c_str()), CRect()},
      {"the minute series changed", 6, TickRecord(k0, {50}, 6), c0.GetCellRect()},
      {"another series changed", 6, TickRecord(k0, {30}, 6), CRect()},
      {"a kind the grid does not follow", 9, TickRecord(k0, {}), CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.UpdateWindow();
    grid.ValidateRect(nullptr);
    grid.OnQuoteNotify(c.kind, c.rec.data());
    CRect update;
    const BOOL bUpdate = ::GetUpdateRect(grid.m_hWnd, &update, FALSE);
    EXPECT_EQ(bUpdate != FALSE, !c.update.IsRectEmpty());
    if (bUpdate) {
      EXPECT_EQ(update, c.update);
    }
    EXPECT_EQ(grid.GetPaintedCells(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(grid.GetScaleTop(), scale);
  }
  // The mark's new minutes invalidate the mark's newest strip in every cell;
  // a quote of the mark repaints everything.
  CMultiChartModeData* pData = m_pPane->GetMultiChartModeData();
  pData->SetMark(1);
  pData->SetMarkID(m_ids[10].c_str());
  grid.Reload(TRUE);
  CStockKey* pMark = grid.GetMarkKey();
  ASSERT_NE(pMark, nullptr);
  grid.UpdateWindow();
  grid.ValidateRect(nullptr);
  grid.OnQuoteNotify(4, TickRecord(pMark, {1}).data());
  CRect strips, update;
  for (int i = 0; i < 3; i++) {
    CRect strip;
    ASSERT_TRUE(grid.GetCell(i).GetMarkSegmentRect(pMark, grid.GetScaleTop(), grid.GetScaleBottom(), &strip)) << i;
    strips |= strip;
  }
  ASSERT_TRUE(::GetUpdateRect(grid.m_hWnd, &update, FALSE));
  EXPECT_EQ(update, strips);
  grid.ValidateRect(nullptr);
  grid.OnQuoteNotify(3, TickRecord(pMark, {}).data());
  CRect client;
  grid.GetClientRect(&client);
  ASSERT_TRUE(::GetUpdateRect(grid.m_hWnd, &update, FALSE));
  EXPECT_EQ(update, client);
}

TEST_F(MultiChartCellPaintTest, ASymbolShownTwiceTakesItsQuoteInBothCells) {
  m_stock.makeList = [this](CListID*) {
    auto* p = new CStockList;
    for (int i : {0, 1, 0}) p->Add(m_ids[static_cast<size_t>(i)].c_str());
    return p;
  };
  CMultiChartBase* pGrid = OpenSized(3, 1, 3, 900, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  ASSERT_EQ(grid.GetCellKey(0), grid.GetCellKey(2));
  grid.UpdateWindow();
  grid.ValidateRect(nullptr);
  grid.OnQuoteNotify(3, TickRecord(grid.GetCellKey(0), {}).data());
  CRect update;
  ASSERT_TRUE(::GetUpdateRect(grid.m_hWnd, &update, FALSE));
  EXPECT_EQ(update, grid.GetCell(0).GetCellRect() | grid.GetCell(2).GetCellRect());
}

// While the page's splitter is dragged a record invalidates nothing: the
// pane repaints once afterwards.
TEST_F(MultiChartCellPaintTest, ARecordDuringASplitterDragLeavesThePanePending) {
  CMultiChartPaneWnd* pPane = OpenPane(3, 1, 3, 0, true);
  ASSERT_NE(pPane, nullptr);
  CMultiChartBase& grid = pPane->GetGrid();
  CPageSplitWnd* pSplit = m_pPage->GetSplitWnd();
  ASSERT_NE(pSplit, nullptr);
  CRect rc;
  FrameAt(0)->GetWindowRect(&rc);
  pSplit->ScreenToClient(&rc);
  grid.UpdateWindow();
  pPane->SetUpdatePending(FALSE);
  pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right + 1, 100));
  ASSERT_NE(pPane->GetSplitState(), 0);
  grid.OnQuoteNotify(3, TickRecord(grid.GetCellKey(0), {}).data());
  EXPECT_FALSE(::GetUpdateRect(grid.m_hWnd, nullptr, FALSE));
  EXPECT_TRUE(pPane->IsUpdatePending());
  pSplit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + 1, 100));
  EXPECT_EQ(pPane->GetSplitState(), 0);
}

// A cell without a key is not touched by records: a paint after one cell's
// record takes the partial path, which a page of keyed cells never does.
TEST_F(MultiChartCellPaintTest, APaintAfterOneRecordDrawsOnlyTheTouchedCells) {
  const char* pszNone = "NOSUCH.ZZ";
  m_stock.makeList = [this, pszNone](CListID*) {
    auto* p = new CStockList;
    p->Add(m_ids[0].c_str());
    p->Add(m_ids[1].c_str());
    p->Add(pszNone);
    return p;
  };
  CMultiChartBase* pGrid = OpenSized(3, 1, 3, 900, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  ASSERT_EQ(grid.GetCellKey(2), nullptr);
  grid.UpdateWindow();
  EXPECT_FALSE(grid.WasPartialPaint());
  const int nPaints = grid.GetPaintCount();
  grid.OnQuoteNotify(4, TickRecord(grid.GetCellKey(0), {1}).data());
  EXPECT_EQ(grid.GetPaintedCells(), (std::set<int>{0, 1}));
  EXPECT_FALSE(grid.IsFullRedraw());
  grid.UpdateWindow();
  EXPECT_EQ(grid.GetPaintCount(), nPaints + 1);
  EXPECT_TRUE(grid.WasPartialPaint());
  EXPECT_TRUE(grid.GetPaintedCells().empty());
  // Something waiting outside the touched cells (the keyless cell's title) needs the full path.
  grid.OnQuoteNotify(4, TickRecord(grid.GetCellKey(0), {1}).data());
  CRect title2 = grid.GetCell(2).GetTitleArea(TRUE);
  grid.InvalidateRect(&title2, FALSE);
  grid.UpdateWindow();
  EXPECT_FALSE(grid.WasPartialPaint());
}

// A paint clipped to part of a full page (every cell keyed: the whole path)
// draws there what a whole paint draws, though it draws only the cells the
// clip meets: a middle cell, the second row's label band, and a band across
// two cells' border.
TEST_F(MultiChartCellPaintTest, AClippedPaintOfAFullPageDrawsWhatAWholePaintDrawsThere) {
  CMultiChartBase* pGrid = OpenSized(9, 3, 3, 780, 600);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  ASSERT_EQ(grid.GetVisibleCount(), 9);
  for (int i = 0; i < 9; i++) ASSERT_NE(grid.GetCellKey(i), nullptr);
  Paint(grid);
  std::vector<COLORREF> whole(780 * 600);
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 780; x++) whole[size_t(y * 780 + x)] = m_mem.GetPixel(x, y);
  const CRect c0 = grid.GetCell(0).GetCellRect(), c1 = grid.GetCell(1).GetCellRect();
  ASSERT_FALSE(grid.GetRowBand(1).IsRectEmpty());
  const CRect clips[] = {grid.GetCell(4).GetCellRect(), grid.GetRowBand(1),
                         CRect(c0.right - 20, c0.top, c1.left + 20, c0.bottom)};
  for (const CRect& clip : clips) {
    SCOPED_TRACE(testing::Message() << clip.left << "," << clip.top << " " << clip.Width() << "x" << clip.Height());
    m_mem.FillSolidRect(0, 0, 780, 600, RGB(1, 2, 3));
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&clip);
    m_mem.SelectClipRgn(&rgn);
    grid.DrawToDC(&m_mem);
    m_mem.SelectClipRgn(nullptr);
    int differ = 0;
    for (int y = clip.top; y < clip.bottom; y++)
      for (int x = clip.left; x < clip.right; x++) differ += m_mem.GetPixel(x, y) != whole[size_t(y * 780 + x)];
    EXPECT_EQ(differ, 0);
  }
}

// A draw lays the cells out with the DC it draws into (a printer's text
// measures otherwise) and leaves the window's layout as it was; each row
// keeps its label band left of the plots.
TEST_F(MultiChartCellPaintTest, ADrawMeasuresWithItsDCAndLeavesTheWindowsLayout) {
  CMultiChartBase* pGrid = OpenSized(4, 2, 2, 800, 500);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  const CRect plot0 = grid.GetCell(0).GetPlotRect(), band0 = grid.GetRowBand(0), band1 = grid.GetRowBand(1);
  EXPECT_EQ(band0.Width(), grid.GetLabelWidth());
  EXPECT_EQ(band0.left, DigitExtent(grid, "0.").cx + 1);
  EXPECT_EQ(band1.top, band0.bottom + 1);
  EXPECT_EQ(band1.Height(), band0.Height());
  EXPECT_TRUE(grid.GetRowBand(2).IsRectEmpty()) << "two rows";
  EXPECT_LT(band0.right, plot0.left);
  Paint(grid);
  const COLORREF up = m_scheme.GetColor(28), down = m_scheme.GetColor(29), frame = m_scheme.GetColor(70);
  int nInside = 0, nOutside = 0;
  for (int y = 0; y < 500; y++)
    for (int x = 0; x < plot0.left; x++) {
      const COLORREF c = m_mem.GetPixel(x, y);
      if (c != up && c != down) continue;
      (band0.PtInRect(CPoint(x, y)) || band1.PtInRect(CPoint(x, y)) ? nInside : nOutside)++;
    }
  EXPECT_GT(nInside, 10) << "the labels";
  EXPECT_EQ(nOutside, 0);
  // A quarter down: the price line starts at the reference (the middle) on the plot's left edge.
  const int y = plot0.top + plot0.Height() / 4;
  ASSERT_EQ(m_mem.GetPixel(plot0.left, y), frame);
  // Text 10 pixels wider per character: "0." takes 20 more, the plots move right.
  CClientDC screen(&grid);
  CDC wide;
  ASSERT_TRUE(wide.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 800, 500));
  CBitmap* pOld = wide.SelectObject(&bmp);
  ::SetTextCharacterExtra(wide.GetSafeHdc(), 10);
  grid.DrawToDC(&wide);
  EXPECT_NE(wide.GetPixel(plot0.left, y), frame);
  int nFrameAt = -1;
  for (int x = plot0.left + 1; x < plot0.left + 60 && nFrameAt < 0; x++)
    if (wide.GetPixel(x, y) == frame) nFrameAt = x;
  wide.SelectObject(pOld);
  EXPECT_GT(nFrameAt, plot0.left) << "the plot laid out for the wider text";
  EXPECT_EQ(grid.GetCell(0).GetPlotRect(), plot0) << "the window's layout again";
  EXPECT_EQ(grid.GetRowBand(0), band0);
}

}  // namespace

// A mark of symbol type 13 with a night session over a stock's cell, which
// has one period: its line leaves out the evening (the minutes after its
// first trading time's start, the newest run of them), whose times of day
// lie after the cell's day. Another mark, or a cell that has a second
// period too, starts at 0.
TEST_F(MultiChartCellPaintTest, ANightSessionMarkStartsItsLineInTheCellsDay) {
  CMultiChartBase* pGrid = OpenSized(2, 1, 2, 800, 400);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartModeData* pData = m_pPane->GetMultiChartModeData();
  pData->SetMark(1);
  pData->SetMarkID("TXCN.TF");
  pGrid->Reload(TRUE);
  MoveMarketTo(100000);
  ASSERT_NE(pGrid->GetMarkKey(), nullptr);
  CStockKey& night = *pGrid->GetMarkKey();
  CStockKey* pStock = pGrid->GetCellKey(0);
  ASSERT_NE(pStock, nullptr);
  CStockKey& stock = *pStock;
  CStockKey otherNight;
  ASSERT_TRUE(otherNight.Setup("TXCN.TF"));
  ASSERT_EQ(night.GetSymbolType(), 13);
  night.UpdateTick(50, 0, 0);
  const int nMinutes = night.GetTickCurrentIndex(50);
  ASSERT_GT(nMinutes, 0);
  const int t0 = night.GetTickField(50, 0, 47);
  ASSERT_FALSE(t0 >= 9 * 3600 && t0 < 13 * 3600 + 1800) << "the day's list begins in the night session";
  CMultiChartCell cell;
  cell.SetTradingPeriods(20260114, 9 * 3600, 13 * 3600 + 1800, 20260114, 0, 0);
  const int from = cell.MarkLineStart(&night, &stock);
  ASSERT_GT(from, 0);
  ASSERT_LT(from, nMinutes - 1);
  const int nTrade = night.GetTradeTime(0);
  const int nStart = nTrade / 1000000 * 3600 + nTrade / 10000 % 100 * 60;
  EXPECT_GT(night.GetTickField(50, from - 1, 47), nStart) << "the evening's last minute";
  for (int i = from; i < nMinutes; i++) EXPECT_LE(night.GetTickField(50, i, 47), nStart) << i;
  // Its tip finds the line it draws: the newest minute's column is hit, the
  // close's column (where the evening would stand) is not.
  const CRect box(0, 0, 400, 200);
  const int xNewest = cell.TimeToX(night.GetTickField(50, nMinutes - 1, 47) + 60, box);
  ASSERT_LT(xNewest, box.right - 3);
  EXPECT_TRUE(cell.HitTestLine(&night, 1000, -1000, box, CRect(xNewest, 0, xNewest + 1, 200), TRUE, &stock));
  EXPECT_FALSE(cell.HitTestLine(&night, 1000, -1000, box, CRect(box.right - 1, 0, box.right, 200), TRUE, &stock));
  EXPECT_EQ(cell.MarkLineStart(&stock, &night), 0) << "a stock mark";
  EXPECT_EQ(cell.MarkLineStart(&night, &otherNight), 0) << "a cell with a second period";
  EXPECT_EQ(cell.MarkLineStart(&night, nullptr), 0);

  // The grid draws it over the stock's cell of the same trading date, though
  // the mark's first two periods (the night session) overlap none of the cell's.
  ASSERT_EQ(night.GetField(3), stock.GetField(3));
  const CRect plot = pGrid->GetCell(0).GetPlotRect();
  const COLORREF mark = SchemeStyle().mark;
  pData->SetMark(0);
  Paint(*pGrid);
  const int without = Count(mark, plot);
  pData->SetMark(1);
  Paint(*pGrid);
  EXPECT_GT(Count(mark, plot), without + 20);
}
