// The benchmark page's chart: sessions from the packed trading times with
// the closing margin on the last session only, the time mapping across the
// break, the tick axis's 80-percent scroll and pixels per tick, the value
// scale's rules on the page's own key, and the page offered with its chart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "BenchMarkWnd.h"
#include "TickPaneFixture.h"
#include "zephStock.h"

namespace {

TEST(BenchMarkAxis, SessionsAndTheirTimesMapAcrossTheBreak) {
  int s[2], e[2];
  CBenchMarkWnd::SessionsOf(9001330, 0, 10, s, e);
  EXPECT_EQ(s[0], 32400);
  EXPECT_EQ(e[0], 49200) << "13:30 and ten minutes";
  EXPECT_EQ(s[1], 0);
  EXPECT_EQ(e[1], 0);
  CBenchMarkWnd::SessionsOf(9001330, 0, 7, s, e);
  EXPECT_EQ(e[0], 49020);
  // Two sessions: only the second carries the margin.
  CBenchMarkWnd::SessionsOf(9001200, 13301600, 10, s, e);
  EXPECT_EQ(e[0], 43200);
  EXPECT_EQ(s[1], 48600);
  EXPECT_EQ(e[1], 58200);
  const int l0 = 43200 - 32400, total = l0 + (58200 - 48600);
  const struct {
    int t, offset;
  } cases[] = {{12 * 3600 + 45 * 60, l0}, {8 * 3600 + 50 * 60, 0}, {32400 + 3600, 3600}, {50000, l0 + 1400},
               {70000, total}};
  for (const auto& c : cases)
    EXPECT_EQ(CBenchMarkWnd::MapTimeToX(s, e, 10, 1011, c.t), 10 + 1000LL * c.offset / total) << c.t;
  // No sessions: everything at the left edge, no division by an empty day.
  const int none[2] = {0, 0};
  EXPECT_EQ(CBenchMarkWnd::MapTimeToX(none, none, 10, 500, 40000), 10);
  const int unset[2] = {-1, -1};
  EXPECT_EQ(CBenchMarkWnd::MapTimeToX(unset, unset, 7, 500, 40000), 7);
}

TEST(BenchMarkAxis, TheTickAxisScrollsByEightyPercentAndWidthsSetPixelsPerTick) {
  // b = (299 * 80 / 100 - 1) / 4 = 59, a = 74.
  EXPECT_EQ(CBenchMarkWnd::ScrollFirstTick(100, -1, 300, 4), 40);
  EXPECT_EQ(CBenchMarkWnd::ScrollFirstTick(50, -1, 300, 4), 0) << "fewer than fill 80 percent";
  EXPECT_EQ(CBenchMarkWnd::ScrollFirstTick(110, 40, 300, 4), 40) << "still in view";
  EXPECT_EQ(CBenchMarkWnd::ScrollFirstTick(114, 40, 300, 4), 55) << "past the plot: back to 80 percent";
  EXPECT_EQ(CBenchMarkWnd::ScrollFirstTick(30, 40, 300, 4), 0) << "the series shrank below the first";
  EXPECT_EQ(CBenchMarkWnd::ScrollFirstTick(100, 10, 0, 4), -1) << "no plot";
  EXPECT_EQ(CBenchMarkWnd::FollowFirstTick(120, 40, 300, 4), 46);
  // Time labels: the hour labels need the gap after the previous one, the
  // tick axis' labels the gap on both sides.
  const struct {
    int prevEnd, left;
    BOOL tickAxis, clears;
  } labels[] = {{INT_MIN, 0, TRUE, TRUE}, {100, 104, FALSE, TRUE}, {100, 103, FALSE, FALSE},
                {100, 107, TRUE, TRUE}, {100, 106, TRUE, FALSE}};
  for (const auto& l : labels)
    EXPECT_EQ(CBenchMarkWnd::TimeLabelClears(l.prevEnd, l.left, 3, l.tickAxis), l.clears) << l.left << l.tickAxis;
  for (const auto& [cx, px] : {std::pair{100, 1}, {101, 2}, {200, 2}, {201, 4}})
    EXPECT_EQ(CBenchMarkWnd::TickPixelsForWidth(cx), px) << cx;
  EXPECT_EQ(CBenchMarkWnd::PriceToY(150, 0, 101, 200, 100), 50);
  EXPECT_EQ(CBenchMarkWnd::PriceToY(999, 0, 101, 200, 100), 0) << "clamped";
  EXPECT_EQ(CBenchMarkWnd::PriceToY(5, 20, 101, 7, 7), 20) << "a flat scale: the top";
}

class KeyMaker : public pagetest::CFakeStockMgr {
 public:
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto key = std::make_unique<CStockKey>();
    if (!lpszID || !key->Setup(lpszID)) return FALSE;
    *ppKey = key.release();
    return TRUE;
  }
};

class BenchMarkChartTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    saved = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &mgr; };
  }
  void TearDown() override {
    if (pane.m_hWnd) pane.DestroyWindow();
    GetModeDataHooks() = saved;
    TickPaneFixture::TearDown();
  }
  CBenchMarkWnd* Show(const char* bench) {
    CCheckItemList* pList = pane.data.GetBenchmark(pane.data.GetBenchmarkSel());
    if (pList) {
      pList->GetItems().clear();
      if (bench) pList->GetItems().push_back({bench, 1});
    }
    OpenLive("2330.TW", 1, 3, 900, 700);
    if (!pane.ReplaceChosenChild(CBenchMarkWnd::kKind)) return nullptr;
    auto* w = Child<CBenchMarkWnd>(CBenchMarkWnd::kKind);
    if (w) w->RefreshChart();
    return w;
  }
  KeyMaker mgr;
  ModeDataHooks saved;
};

TEST_F(BenchMarkChartTest, AnIndexSplitsAtItsReferenceWithLevelsAndTheTabOffersThePage) {
  pane.data.SetYScale(1);
  auto* w = Show(nullptr);
  ASSERT_TRUE(w && w->GetBenchKey());
  EXPECT_TRUE(w->IsAvailable());
  EXPECT_FALSE(w->IsTickAxis()) << "an index: the time axis";
  EXPECT_EQ(w->GetSessionStarts()[0], w->GetBenchKey()->GetTradeTime(0) / 1000000 * 3600 +
                                          w->GetBenchKey()->GetTradeTime(0) / 10000 % 100 * 60);
  const int R = w->RefPrice();
  ASSERT_GT(R, 0);
  ASSERT_GT(w->GetYMax(), w->GetYMin());
  // Percentage steps of the index, padded: the reference inside, ends on the unit.
  EXPECT_LT(w->GetYMin(), R);
  EXPECT_GT(w->GetYMax(), R);
  const std::vector<int> levels = w->GetYLevels();
  ASSERT_FALSE(levels.empty());
  int unit = 1;
  for (int v = w->GetYMin(), digits = 0; v > 0; v /= 10)
    if (++digits > 4) unit *= 10;
  EXPECT_EQ(levels.front() % unit, 0) << "the reference rounded to its unit first";
  EXPECT_LE(std::abs(levels.front() - R), unit / 2);
  for (int v : levels) {
    EXPECT_GE(v, w->GetYMin());
    EXPECT_LE(v, w->GetYMax());
  }
  EXPECT_GT(w->GetYLabelWidth(), 0);
  // The picture: the price line in its colour on the plot.
  Printed(w, RGB(1, 2, 3), [&](CDC& mem, const CRect& client) {
    int line = 0;
    for (int y = client.top; y < client.bottom; y++)
      for (int x = 0; x < client.right; x++) line += mem.GetPixel(x, y) == scheme.GetColor(78);
    EXPECT_GT(line, 20);
  });
}

TEST_F(BenchMarkChartTest, TheRangeRulesOfAStockBenchmark) {
  auto* w = Show("2317.TW");
  ASSERT_TRUE(w && w->GetBenchKey());
  CStockKey* key = w->GetBenchKey();
  const int R = w->RefPrice(), up = key->GetField(10), down = key->GetField(11);
  ASSERT_GT(R, 0);
  ASSERT_GT(up, R);
  // YScale 2: the limits.
  pane.data.SetYScale(2);
  w->RefreshChart();
  EXPECT_EQ(w->GetYMax(), up);
  EXPECT_EQ(w->GetYMin(), down);
  // YScale 5 for a stock with both limits: class 1 has no automatic rule.
  pane.data.SetYScale(5);
  w->RefreshChart();
  EXPECT_EQ(w->GetYMax(), 0);
  EXPECT_EQ(w->GetYMin(), 0);
  EXPECT_TRUE(w->GetYLevels().empty());
  // YScale 4: the band's tick-grid ends at most Percent away from the reference.
  pane.data.SetYScale(4);
  pane.data.UpdatePercent(3);
  w->RefreshChart();
  ASSERT_GT(w->GetYMax(), R);
  EXPECT_LE((w->GetYMax() - R) * 100.0 / R, 3.0);
  EXPECT_GT((w->GetYMax() + key->FindSpread(w->GetYMax()) - R) * 100.0 / R, 3.0) << "the largest such";
  EXPECT_EQ(w->GetYMax() % key->FindSpread(w->GetYMax()), 0);
  EXPECT_LE((R - w->GetYMin()) * 100.0 / R, 3.0);
  EXPECT_FALSE(w->GetYLevels().empty());
  EXPECT_EQ(w->GetYLevels().front(), R) << "the split tick grid starts at the reference";
  // YScale 3: tick rounding around the trades.
  pane.data.SetYScale(3);
  w->RefreshChart();
  EXPECT_GT(w->GetYMax(), w->GetYMin());
  EXPECT_LE(w->GetYMax(), up);
  EXPECT_GE(w->GetYMin(), down);
  // Chart 3: the tick axis, its first tick kept so the newest fits.
  pane.data.SetChart(3);
  w->RefreshChart();
  EXPECT_TRUE(w->IsTickAxis());
  EXPECT_GE(w->GetFirstTick(), 0);
}

// The window's pixels as they stand on the display.
std::vector<COLORREF> Shown(CWnd* w) {
  CRect client;
  w->GetClientRect(&client);
  HDC dc = ::GetDC(w->m_hWnd);
  HDC mem = ::CreateCompatibleDC(dc);
  HBITMAP bmp = ::CreateCompatibleBitmap(dc, client.Width(), client.Height());
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), client.Width(), -client.Height(), 1, 32, BI_RGB};
  std::vector<COLORREF> px(static_cast<size_t>(client.Width()) * client.Height());
  EXPECT_EQ(::GetDIBits(mem, bmp, 0, client.Height(), px.data(), &bi, DIB_RGB_COLORS), client.Height());
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(w->m_hWnd, dc);
  return px;
}

TEST_F(BenchMarkChartTest, ANewTickRepaintsItsOwnStrokeAndThePictureIsTheFullRepaints) {
  // A band around the reference: new ticks leave the range alone.
  pane.data.SetYScale(4);
  pane.data.SetLineWidth(3);
  auto* w = Show(nullptr);
  ASSERT_TRUE(w && w->GetBenchKey());
  for (int chart : {3, 2}) {
    SCOPED_TRACE(chart);
    pane.data.SetChart(chart);
    w->RefreshChart();
    w->UpdateWindow();
    CRect client;
    w->GetClientRect(&client);
    int partial = 0;
    for (int step = 0; step < 40 && partial < 4; step++) {
      Run(10);
      // Only new ticks reach the pane (a quote repaints the page whole), and
      // the repaint waits until the dirty area is read.
      MSG m;
      while (::PeekMessageA(&m, notify->hwnd(), WM_DATA_NOTIFY, WM_DATA_NOTIFY, PM_REMOVE)) {
        unsigned char rec[kVeltNotifySize];
        int kind = -1;
        if (VeltGetNotify(m.lParam, rec, &kind) && (kind == 4 || kind == 5)) pane.DispatchNotify(kind, rec);
      }
      CRgn dirty;
      dirty.CreateRectRgn(0, 0, 0, 0);
      if (::GetUpdateRgn(w->m_hWnd, static_cast<HRGN>(dirty.GetSafeHandle()), FALSE) <= NULLREGION) continue;
      const BOOL whole = dirty.PtInRegion(client.right - 3, client.bottom - 3);
      w->UpdateWindow();
      if (whole) continue;
      partial++;
      const std::vector<COLORREF> after = Shown(w);
      w->Invalidate(FALSE);
      w->UpdateWindow();
      EXPECT_TRUE(after == Shown(w)) << "step " << step;
    }
    EXPECT_GT(partial, 0) << "new ticks repainted only their part";
  }
}

}  // namespace
