// The Hong Kong intraday chart over a live morning of 0700.HK: its periods
// and scale, the line, the bars and the labels it draws, and the tip that
// names the line under the mouse.
#include <gtest/gtest.h>

#include <memory>

#include "CheckItemList.h"
#include "HKBoxFixture.h"
#include "ModeData.h"
#include "TickChartHKModuleWnd.h"
#include "TickModeData.h"
#include "zephStock.h"

namespace {

// The program's stock manager makes a key of any symbol.
class KeyMakingStockMgr : public ticktest::SymbolTypeStockMgr {
 public:
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto* p = new CStockKey;
    if (!p->Setup(lpszID)) {
      delete p;
      return FALSE;
    }
    *ppKey = p;
    return TRUE;
  }
};

class TickChartHKModuleWndTest : public hktest::HKBoxFixture {
 protected:
  void SetUp() override {
    HKBoxFixture::SetUp();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &keys; };
  }
  // The chart's pixels of a rectangle as the window shows them.
  std::vector<COLORREF> Shown(const CRect& rc) {
    std::vector<COLORREF> px;
    HDC dc = ::GetDC(chart->m_hWnd);
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) px.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(chart->m_hWnd, dc);
    return px;
  }
  void ShowBenchmarks(std::initializer_list<const char*> ids) {
    m_hk.data.SetShowBenchmark(1);
    m_hk.data.SetBenchmarkSel(0);
    CCheckItemList* list = m_hk.data.GetBenchmark(0);
    ASSERT_TRUE(list);
    list->GetItems().clear();
    for (const char* id : ids) list->GetItems().push_back({id, 1});
  }
  KeyMakingStockMgr keys;
  void DestroyBox() override {
    if (chart && chart->m_hWnd) chart->DestroyWindow();
    chart.reset();
  }
  void OpenChart() {
    OpenHk("0700.HK", TRUE);
    Run(3600, 30);  // into the morning's trading
    Pump();
    m_hk.GetStockKey()->UpdateTick(1);
    chart = MakeBox<CTickChartHKModuleWnd>("CTickChartHKModuleWnd");
    ASSERT_TRUE(chart);
    chart->MoveWindow(0, 0, 600, 400);
    chart->OnShowChild(TRUE);
  }
  // Pixels of a colour inside a rectangle of the printed chart.
  int Count(const CRect& rc, COLORREF clr) {
    int n = 0;
    Printed(chart.get(), RGB(1, 2, 3), [&](CDC& mem, const CRect&) {
      for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++) n += mem.GetPixel(x, y) == clr;
    });
    return n;
  }
  HKChartRects Rects() {
    CClientDC dc(chart.get());
    HKChartRects r;
    EXPECT_TRUE(chart->GetRects(&dc, &r));
    return r;
  }
  std::unique_ptr<CTickChartHKModuleWnd> chart;
};

TEST_F(TickChartHKModuleWndTest, TheMorningIsDrawnOverTheDaysPeriodsAroundTheReference) {
  OpenChart();
  CStockKey* key = m_hk.GetStockKey();
  ASSERT_GT(key->GetTickCurrentIndex(1), 10);
  const HKChartPeriods& p = chart->GetPeriods();
  EXPECT_EQ(p.start1, 34200);
  EXPECT_EQ(p.start2, 46800);
  const HKPriceRange& r = chart->GetRange();
  EXPECT_EQ(r.ref, key->GetField(6));
  EXPECT_EQ(r.top - r.ref, r.ref - r.bottom);  // a share's scale is symmetric
  int high = 0, low = INT_MAX;
  for (int i = 0; i < key->GetTickCurrentIndex(1); i++) {
    high = std::max(high, key->GetTickField(1, i, 48));
    low = std::min(low, key->GetTickField(1, i, 48));
  }
  EXPECT_GT(r.top, high);
  EXPECT_LT(r.bottom, low);
  EXPECT_EQ(chart->GetPriceLabels()[0], key->GetField(6));
  EXPECT_GT(chart->GetVolume().GetMax(), 0u);

  const HKChartRects rects = Rects();
  EXPECT_GT(Count(rects.price, scheme.GetColor(78)), 20) << "the price line";
  EXPECT_GT(Count(rects.volume, scheme.GetColor(75)), 5) << "the volume bars";
  EXPECT_GT(Count(rects.priceLabels, scheme.GetColor(27)), 0) << "the reference's label";

  // Without the volume scale no bars; one linear scale has no price labels.
  m_hk.data.SetVolumeScale(0);
  m_hk.data.SetYScale(3);
  chart->OnReload();
  EXPECT_EQ(Count(rects.volume, scheme.GetColor(75)), 0);
  for (int i = 0; i < CHKChartPriceScale::kLabels; i++) EXPECT_EQ(chart->GetPriceLabels()[i], 0);
}

TEST_F(TickChartHKModuleWndTest, TheTipNamesTheLineUnderTheMouse) {
  OpenChart();
  CStockKey* key = m_hk.GetStockKey();
  const int last = key->GetTickCurrentIndex(1) - 1;
  ASSERT_GT(last, 0);
  const HKChartRects rects = Rects();
  CHKChartTimeAxis axis;
  axis.SetPeriods(chart->GetPeriods());
  const int x = axis.TimeToX(rects.price.left, rects.price.right, key->GetTickField(1, last, 47));
  CHKChartPriceScale scale;
  const int y = CHKChartTimeAxis::PriceToY(rects.price.top, rects.price.bottom, key->GetTickField(1, last, 48),
                                           chart->GetRange(), CHKChartPriceScale::GetScaleKind(chart->GetRange(), 3),
                                           key->GetSymbolType());
  EXPECT_EQ(chart->LinesAt(CPoint(x, y)) & 1u, 1u);
  EXPECT_EQ(chart->LinesAt(CPoint(rects.price.right + 5, y)), 0u);  // outside the price area
  CString name;
  key->GetName(name);
  EXPECT_EQ(chart->TipText(1), name);
  EXPECT_TRUE(chart->TipText(0).IsEmpty());

  // A segment meets a square when the corners lie on both sides of it.
  const CRect sq(10, 10, 13, 13);
  EXPECT_TRUE(CTickChartHKModuleWnd::SegmentHitsRect({0, 0}, {20, 20}, sq));
  EXPECT_FALSE(CTickChartHKModuleWnd::SegmentHitsRect({0, 20}, {8, 20}, sq));
  EXPECT_FALSE(CTickChartHKModuleWnd::SegmentHitsRect({0, 0}, {20, 5}, sq));
  EXPECT_TRUE(CTickChartHKModuleWnd::SegmentHitsRect({11, 0}, {11, 30}, sq));
}

// A point under the cursor is the trade nearest to it: the inspector's rows
// and the tool text read that trade; the newest trade has the inspect value.
TEST_F(TickChartHKModuleWndTest, ThePointUnderTheCursorIsTheNearestTrade) {
  OpenChart();
  CStockKey* key = m_hk.GetStockKey();
  const int n = key->GetTickCurrentIndex(1);
  ASSERT_GT(n, 10);
  const HKChartRects rects = Rects();
  CHKChartTimeAxis axis;
  axis.SetPeriods(chart->GetPeriods());
  const int i = n / 2, t = key->GetTickField(1, i, 47);
  POINT at{axis.TimeToX(rects.price.left, rects.price.right, t), rects.price.CenterPoint().y};
  CChartPoint pt;
  ASSERT_TRUE(chart->ScreenToChart(0, &at, &pt));
  EXPECT_EQ(pt.nDate, chart->GetTradingDate());
  EXPECT_EQ(axis.TimeToX(rects.price.left, rects.price.right, key->GetTickField(1, pt.nTickIndex, 47)), at.x);
  POINT back{};
  ASSERT_TRUE(chart->ChartToScreen(0, &pt, &back));
  EXPECT_EQ(back.x, at.x);
  EXPECT_NEAR(back.y, at.y, 1);
  POINT below{at.x, rects.volume.bottom + 5};
  EXPECT_FALSE(chart->ScreenToChart(1, &below, &pt)) << "below the volume area";

  ASSERT_TRUE(chart->ScreenToChart(0, &at, &pt));
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  const int count = chart->GetInspectRows(0, &pt, rows);
  ASSERT_EQ(count, 10);
  CString name, time, price;
  key->GetName(name);
  const int ti = key->GetTickField(1, pt.nTickIndex, 47);
  time.Format("%02d:%02d:%02d", ti / 3600, ti / 60 % 60, ti % 60);
  key->GetPriceString(key->GetTickField(1, pt.nTickIndex, 48), price);
  EXPECT_EQ(rows[0].strValue, name);
  EXPECT_EQ(rows[1].strValue, time);
  EXPECT_EQ(rows[2].strValue, price);
  // The trade's change from the reference, and its ratio.
  CString change;
  key->GetPriceChangeString(key->GetTickField(1, pt.nTickIndex, 48) - key->GetField(6), change);
  EXPECT_EQ(rows[3].strValue, change);
  EXPECT_NE(rows[4].strValue, "--");
  CString minute;
  minute.Format("%02d:%02d:00", ti / 3600, ti / 60 % 60);
  EXPECT_EQ(rows[7].strValue, minute);
  CString missing;
  missing.LoadString(39129);
  EXPECT_NE(rows[8].strValue, missing) << "the minute's volume";
  CString cursor;
  cursor.LoadString(39018);
  EXPECT_EQ(rows[9].strLabel, cursor);

  CString status;
  chart->GetStatusText(0, &pt, &status);
  EXPECT_EQ(status.Find(name), 0);
  EXPECT_GE(status.Find(time), 0);

  // A shown point: its value beside the price axis, its time on the time axis.
  chart->ShowCursorLabels(0, pt, TRUE);
  ASSERT_TRUE(chart->GetValueBox().IsWindowVisible());
  ASSERT_TRUE(chart->GetTimeBox().IsWindowVisible());
  CRect box;
  chart->GetValueBox().GetWindowRect(&box);
  chart->ScreenToClient(&box);
  EXPECT_EQ(box.right, rects.frame.left - 3);
  EXPECT_NEAR(box.CenterPoint().y, back.y, 1);
  chart->GetTimeBox().GetWindowRect(&box);
  chart->ScreenToClient(&box);
  EXPECT_EQ(box.top, rects.timeAxis.top);
  EXPECT_NEAR(box.CenterPoint().x, at.x, 1);
  chart->ShowCursorLabels(0, pt, FALSE);
  EXPECT_FALSE(chart->GetValueBox().IsWindowVisible());

  // Keys: a trade to the right; a price step up (a pixel at least); the
  // volume area's top goes back up to the price area.
  CChartPoint moved;
  int area = -1;
  BYTE down = 0, up = 0;
  ASSERT_TRUE(chart->MovePoint(0, &pt, &moved, 1, 0, &area, &down, &up));
  EXPECT_GT(moved.nTickIndex, pt.nTickIndex);
  EXPECT_EQ(moved.dValue, key->GetTickField(1, moved.nTickIndex, 48));
  CChartPoint higher;
  ASSERT_TRUE(chart->MovePoint(0, &moved, &higher, 0, -1, &area, &down, &up));
  EXPECT_GT(higher.dValue, moved.dValue);
  EXPECT_LT(CHKChartTimeAxis::PriceToY(rects.price.top, rects.price.bottom, higher.dValue, chart->GetRange(),
                                       CHKChartPriceScale::GetScaleKind(chart->GetRange(), 3), key->GetSymbolType()),
            CHKChartTimeAxis::PriceToY(rects.price.top, rects.price.bottom, moved.dValue, chart->GetRange(),
                                       CHKChartPriceScale::GetScaleKind(chart->GetRange(), 3), key->GetSymbolType()));
  CChartPoint top = moved, above;
  top.dValue = rects.volume.top + 1;
  chart->MovePoint(1, &top, &above, 0, -1, &area, &down, &up);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(up, 1);

  chart->UpdateHasInspectValue(0, pt.nDate, n - 1, 0);
  EXPECT_TRUE(chart->HasInspectValue());
  chart->UpdateHasInspectValue(0, pt.nDate, n - 2, 0);
  EXPECT_FALSE(chart->HasInspectValue());
}

// Benchmarks of the same day widen the scale by their own moves, scaled to
// the symbol's reference price; a strip repainted for their new trades shows
// what the whole chart does there.
TEST_F(TickChartHKModuleWndTest, BenchmarksWidenTheScaleAndTheirStripRepaintsAsTheWholeChart) {
  OpenChart();
  const HKPriceRange alone = chart->GetRange();
  ShowBenchmarks({"0005.HK", "0941.HK"});
  chart->OnShowChild(TRUE);
  ASSERT_EQ(chart->GetBenchmarks().size(), 2u);
  const HKPriceRange with = chart->GetRange();
  EXPECT_EQ(with.ref, alone.ref);
  EXPECT_GE(with.top, alone.top);
  EXPECT_LE(with.bottom, alone.bottom);
  const HKChartRects rects = Rects();
  EXPECT_GT(Count(rects.price, scheme.GetColor(79)), 10) << "the first benchmark's line";

  chart->Invalidate(FALSE);
  chart->UpdateWindow();
  const CRect strips[] = {{rects.price.left + 40, rects.price.top, rects.price.left + 47, rects.price.bottom},
                          {rects.price.left + 1, rects.price.top, rects.price.left + 9, rects.price.bottom}};
  for (const CRect& strip : strips) {
    const std::vector<COLORREF> whole = Shown(strip);
    HDC dc = ::GetDC(chart->m_hWnd);
    CDC::FromHandle(dc)->FillSolidRect(&strip, RGB(1, 2, 3));
    ::ReleaseDC(chart->m_hWnd, dc);
    chart->InvalidateRect(&strip, FALSE);
    chart->UpdateWindow();
    EXPECT_EQ(Shown(strip), whole) << strip.left;
  }
}

}  // namespace
