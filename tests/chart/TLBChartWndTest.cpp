// The three-line-break window's bars on the scenario market: what it loads
// (history and today's bar apart), the reads that merge today's bar in, more
// bars while the lines do not fill a wide window, the sub charts' data
// subscriptions, the pane taking the keys on a click and the value tag's decimals.
#include <functional>

#include "FontSet.h"
#include "KChartModeData.h"
#include "StockHistoryLag.h"
#include "SysParam.h"
#include "ToolDrawAttr.h"
#include "ToolMgr.h"
#include "KChartPaneFixture.h"

namespace {

class TLBChartWndTest : public kcharttest::KChartPaneFixture {
 protected:
  static void Edit(CKChartPaneWnd* pane, const std::function<void(CKChartModeData&)>& edit) {
    CKChartModeData copy;
    copy = *pane->GetKChartModeData();
    edit(copy);
    pane->ApplyModeData(&copy);
  }
  // The bars a read gave, taken over.
  static std::vector<ZephHistData> Read(const CTATLBObj& obj, CTATLBObj::KDataRead r) {
    int n = -1;
    r.pCount = &n;
    ZephHistData* p = obj.GetKDataWithInstant(r);
    std::vector<ZephHistData> bars;
    if (p) bars.assign(p, p + n);
    delete[] p;
    EXPECT_EQ(int(bars.size()), n);
    return bars;
  }
  static bool Ascending(const std::vector<ZephHistData>& bars) {
    for (size_t i = 1; i < bars.size(); i++)
      if (bars[i].date <= bars[i - 1].date) return false;
    return true;
  }
};

TEST_F(TLBChartWndTest, TodaysBarStaysApartAndReadsMergeItIn) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CTATLBObj& obj = tlb->GetObj();
  CStockKey* key = pane->GetStockKey();
  ASSERT_EQ(obj.GetInstantCount(), 1);
  const ZephHistData today = *obj.GetInstantBar(0);
  EXPECT_EQ(today.date, 20260916) << "the market's day";
  const int L = obj.GetNewestHistDate();
  EXPECT_GT(L, 0);
  EXPECT_LT(L, today.date);
  int firstDate = 0, lastDate = 0;
  obj.GetHeldKeys(&firstDate, nullptr, &lastDate, nullptr);
  EXPECT_EQ(lastDate, today.date) << "the newest held bar is today's";
  EXPECT_GT(firstDate, 0);
  EXPECT_LT(firstDate, L);

  // Backward to now: the history, then today's bar once.
  std::vector<ZephHistData> bars = Read(obj, {key, -1, 0, -1, 30, TRUE, TRUE, nullptr});
  ASSERT_EQ(bars.size(), 30u);
  EXPECT_TRUE(Ascending(bars)) << "no bar twice";
  EXPECT_EQ(bars.back().date, today.date);
  EXPECT_EQ(bars[28].date, L);
  // At the newest history date a day chart takes no instant bar.
  bars = Read(obj, {key, L, 0, -1, 10, TRUE, TRUE, nullptr});
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_EQ(bars.back().date, L);
  EXPECT_TRUE(Ascending(bars));
  // Forward from a bar ten days back, without it: the nine after it, then today's.
  const ZephHistData from = bars[0];
  bars = Read(obj, {key, from.date, from.time, -1, 40, FALSE, FALSE, nullptr});
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_GT(bars.front().date, from.date);
  EXPECT_EQ(bars.back().date, today.date);
  EXPECT_TRUE(Ascending(bars));
  // With keep, the key's own bar leads.
  bars = Read(obj, {key, from.date, from.time, -1, 3, FALSE, TRUE, nullptr});
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars.front().date, from.date);
  EXPECT_TRUE(Read(obj, {nullptr, -1, 0, -1, 5, TRUE, TRUE, nullptr}).empty());
  EXPECT_TRUE(Read(obj, {key, -1, 0, -1, 0, TRUE, TRUE, nullptr}).empty());
}

// The cache's newest adjusted week or month bar ending the day before: the
// model brings it up to today once, as the bar holding today would read.
TEST_F(TLBChartWndTest, APeriodBarNotYetHoldingTodayTakesTodaysTrades) {
  struct Lag {
    Lag() { ZephSetPeriodBarsLagToday(true); }
    ~Lag() { ZephSetPeriodBarsLagToday(false); }
  };
  struct Case {
    int freq;
    int olderPeriod;  // a date of the period before today's
    const char* name;
  } const cases[] = {{12, 20260911, "adjusted week"}, {13, 20260831, "adjusted month"}};
  CKChartPaneWnd* pane = nullptr;
  ASSERT_NE(OpenThreeLineBreakPane("2330.TW", &pane), nullptr);
  CStockKey* key = pane->GetStockKey();
  const int today = key->GetTradingDate();
  ASSERT_EQ(today, 20260916);
  auto newest = [key](int freq) {
    ZephHistData* p = nullptr;
    const int n = key->GetNewHistData(freq, -1, 0, 1, 0, &p, TRUE, FALSE);
    ZephHistData bar{};
    if (n > 0) bar = p[n - 1];
    delete[] p;
    return bar;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edit(pane, [&c](CKChartModeData& d) {
      d.SetFreq(c.freq);
      d.SetMainChartTypeAll(6);
    });
    auto* tlb = dynamic_cast<CTLBChartWnd*>(pane->GetChartWnd());
    ASSERT_NE(tlb, nullptr);
    CTATLBObj& obj = tlb->GetObj();
    ASSERT_EQ(obj.GetEffectiveFreq(key), c.freq);
    const ZephHistData full = newest(c.freq);
    ASSERT_EQ(full.date, today);
    ZephHistData held = full;
    EXPECT_FALSE(obj.MergeAdjustedLastBar(&held, key)) << "a bar holding today takes nothing";
    EXPECT_EQ(held.volume, full.volume);

    Lag lag;
    const ZephHistData lagging = newest(c.freq);
    ASSERT_GT(lagging.date, 0);
    ASSERT_LT(lagging.date, today);
    ASSERT_LT(lagging.volume, full.volume);
    ZephHistData merged = lagging;
    ASSERT_TRUE(obj.MergeAdjustedLastBar(&merged, key));
    EXPECT_EQ(merged.open, full.open);
    EXPECT_EQ(merged.high, full.high);
    EXPECT_EQ(merged.low, full.low);
    EXPECT_EQ(merged.close, full.close);
    EXPECT_EQ(merged.volume, full.volume);
    EXPECT_EQ(merged.date, today);
    EXPECT_FALSE(obj.MergeAdjustedLastBar(&merged, key)) << "merged once";
    ZephHistData older = lagging;
    older.date = older.date2 = c.olderPeriod;
    EXPECT_FALSE(obj.MergeAdjustedLastBar(&older, key)) << "a bar of an earlier period";
    ZephHistData empty{};
    EXPECT_FALSE(obj.MergeAdjustedLastBar(&empty, key));
    EXPECT_FALSE(obj.MergeAdjustedLastBar(nullptr, key));

    // The window's load, its reads and a tick all see today's period bar once, up to today.
    tlb->LoadData();
    ASSERT_EQ(obj.GetInstantCount(), 1);
    EXPECT_EQ(obj.GetInstantBar(0)->close, full.close);
    EXPECT_EQ(obj.GetInstantBar(0)->volume, full.volume);
    EXPECT_LT(obj.GetNewestHistDate(), lagging.date);
    std::vector<ZephHistData> bars = Read(obj, {key, -1, 0, -1, 12, TRUE, TRUE, nullptr});
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_TRUE(Ascending(bars));
    EXPECT_EQ(bars.back().date, today);
    EXPECT_EQ(bars.back().volume, full.volume);
    EXPECT_EQ(bars.back().high, full.high);
    // Older bars read from today's key: the period's bar does not come twice.
    const int heldBefore = obj.GetHeldCount();
    EXPECT_TRUE(obj.ExtendData(key, -20, heldBefore, 0) || obj.IsHistoryStart());
    EXPECT_LT(obj.GetNewestHistDate(), lagging.date);
    const int lines = obj.GetLineCount();
    tlb->UpdateLive();
    ASSERT_EQ(obj.GetInstantCount(), 1);
    EXPECT_EQ(obj.GetInstantBar(0)->volume, full.volume);
    EXPECT_EQ(obj.GetLineCount(), lines);
  }
  // Plain weeks are not merged.
  Edit(pane, [](CKChartModeData& d) { d.SetFreq(9); });
  auto* tlb = dynamic_cast<CTLBChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(tlb, nullptr);
  Lag lag;
  ZephHistData week = newest(12);
  ASSERT_LT(week.date, today);
  EXPECT_FALSE(tlb->GetObj().MergeAdjustedLastBar(&week, key));
}

TEST_F(TLBChartWndTest, AWideWindowReadsMoreBarsUntilTheLinesFillIt) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CTATLBObj& obj = tlb->GetObj();
  const int first = obj.GetHeldCount();
  ASSERT_GT(first, 0);
  ASSERT_FALSE(obj.IsHistoryStart()) << "the first read holds two years";
  EXPECT_TRUE(obj.ResizeWindow(pane->GetStockKey(), 10, first + 20, 10));
  EXPECT_GE(obj.GetHeldCount(), first + 30) << "a larger bar window reads more";
  obj.BuildLines();
  obj.UpdateLinesByInstant();
  const int held = obj.GetHeldCount();
  const int lines = obj.GetLineCount();
  int firstBefore = 0;
  obj.GetHeldKeys(&firstBefore, nullptr, nullptr, nullptr);
  // Slots of 12 pixels: a window far wider than the lines of the first read.
  const int slots = lines * 3;
  tlb->MoveWindow(0, 0, slots * 12 + 200, 600);
  CRect client;
  tlb->GetClientRect(&client);
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  EXPECT_GT(obj.GetHeldCount(), held);
  EXPECT_TRUE(obj.GetLineCount() >= slots || obj.IsHistoryStart()) << obj.GetLineCount() << " of " << slots;
  int firstAfter = 0, lastAfter = 0;
  obj.GetHeldKeys(&firstAfter, nullptr, &lastAfter, nullptr);
  EXPECT_LT(firstAfter, firstBefore) << "older bars came";
  EXPECT_EQ(lastAfter, 20260916);
  EXPECT_EQ(obj.GetInstantCount(), 1) << "today's bar is still apart";
  EXPECT_EQ(obj.GetLastVisibleLine(), obj.GetLineCount() - 1);
  // Back to the first size: nothing is read again.
  const int now = obj.GetHeldCount();
  tlb->MoveWindow(0, 0, 1000, 600);
  EXPECT_EQ(obj.GetHeldCount(), now);
  // The older bars held do not need any more, and a view inside them reads nothing.
  EXPECT_TRUE(obj.ExtendData(pane->GetStockKey(), 0, now, 0));
  EXPECT_EQ(obj.GetHeldCount(), now);
  EXPECT_FALSE(obj.ExtendData(nullptr, -1, 10, 0));
  // A window that needs fewer bars than held keeps them all; one that needs more reads them.
  EXPECT_TRUE(obj.ResizeWindow(pane->GetStockKey(), 10, now - 100, 50));
  EXPECT_EQ(obj.GetHeldCount(), now);
  EXPECT_FALSE(obj.ResizeWindow(nullptr, 10, now + 1, 0));
}

TEST_F(TLBChartWndTest, SubChartDataKindsFollowTheSettings) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CStockKey* key = pane->GetStockKey();
  const int f = pane->GetKChartModeData()->GetFreq();
  const int kind = zephStockTADataKindOf(1);
  ASSERT_GT(kind, 0);
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 0) << "the default sub charts hold no record series";
  auto setSlot1 = [f](int id) {
    return [f, id](CKChartModeData& d) {
      CSubChartSetting* s = d.GetSubChartSetting(f, 1);
      s->SetShown(TRUE);
      s->SetID(0, 0);
      s->SetID(1, id);
    };
  };
  Edit(pane, setSlot1(1));
  ASSERT_EQ(pane->GetChartWnd(), tlb);
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 1);
  tlb->LoadData();
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 1) << "once per key";
  Edit(pane, setSlot1(219));
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 0) << "219 and on register no data kind";
  Edit(pane, setSlot1(1));
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 1);
  // The window's end drops what it held.
  Edit(pane, [](CKChartModeData& d) { d.SetMainChartTypeAll(1); });
  ASSERT_NE(pane->GetChartWnd(), tlb);
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 1) << "the K chart's own";
  CTATLBObj none;
  EXPECT_FALSE(none.AddSubChartTAData(key)) << "no settings";
  EXPECT_FALSE(none.RemoveSubChartTAData(nullptr));
}

TEST_F(TLBChartWndTest, AClickHandsTheKeysToThePane) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  tlb->SetFocus();
  ASSERT_EQ(::GetFocus(), tlb->m_hWnd);
  tlb->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
  tlb->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
  EXPECT_EQ(::GetFocus(), pane->m_hWnd) << "typed characters reach the pane's symbol box";
}

TEST_F(TLBChartWndTest, TheValueTagTellsTheAxisDecimals) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CRect client;
  tlb->GetClientRect(&client);
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  CTATLBObj& obj = tlb->GetObj();
  ASSERT_FALSE(obj.GetPriceAxisLabels().empty());
  auto decimals = [](const CString& s) {
    const int dot = s.Find('.');
    return dot < 0 ? 0 : s.GetLength() - dot - 1;
  };
  const CString label = obj.GetPriceAxisLabels().front().text;
  const double close = obj.GetLine(obj.GetLineCount() - 1)->nClose;
  const CString value = obj.FormatChartValue(pane->GetStockKey(), 0, close);
  EXPECT_EQ(decimals(value), decimals(label)) << LPCSTR(value) << " against the axis's " << LPCSTR(label);
}

// What the drawn tools ask the window: the axis's text of a value, an
// anchor dragged over the lines, their fonts at the settings' size.
TEST_F(TLBChartWndTest, TheToolsSlotsOfTheWindow) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CRect client;
  tlb->GetClientRect(&client);
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  CTATLBObj& obj = tlb->GetObj();
  const int last = obj.GetLineCount() - 1;
  ASSERT_GT(obj.GetUsedCount(), 10);
  CString text;
  ASSERT_TRUE(tlb->FormatAxisValue(0, obj.GetLine(last)->nClose, &text));
  EXPECT_EQ(text, obj.FormatChartValue(pane->GetStockKey(), 0, obj.GetLine(last)->nClose));
  EXPECT_FALSE(tlb->FormatAxisValue(1, 5, &text)) << "a pane has no scale";

  // Two slots right of a line three from the newest: two lines on; far right: the newest.
  const CRect plot = CTATLBObj::GetPlotRect(tlb->GetMainRect(), 0);
  const int first = obj.GetFirstVisibleLine(), lastSlot = first + obj.GetTotalCount() - 1;
  const int x0 = CTATLBObj::XOfLine(plot, last - 3, first, lastSlot);
  const int x2 = CTATLBObj::XOfLine(plot, last - 1, first, lastSlot);
  CToolAnchor a;
  a.m_nBar = last - 3;
  a.m_nDate = obj.GetLine(last - 3)->nEndDate;
  a.m_dValue = obj.GetLine(last - 3)->nClose;
  CToolAnchor out;
  const CPoint from(x0, plot.CenterPoint().y);
  CPoint to(x2, from.y);
  ASSERT_TRUE(tlb->DragAnchor(0, a, &out, from, &to));
  EXPECT_EQ(out.m_nBar, last - 1);
  EXPECT_EQ(out.m_nDate, obj.GetLine(last - 1)->nEndDate);
  EXPECT_DOUBLE_EQ(out.m_dValue, a.m_dValue) << "the same row: the same value";
  to = CPoint(plot.right + 200, from.y);
  tlb->DragAnchor(0, a, &out, from, &to);
  EXPECT_EQ(out.m_nBar, last) << "stopped at the newest line";
  EXPECT_FALSE(tlb->DragAnchor(0, a, nullptr, from, &to));

  CKChartModeData* data = pane->GetKChartModeData();
  data->ResetFontSize();  // the system's default size
  if (data->GetFontSize() <= 0) data->SetFontSize(12);
  for (int i = 0; i < 2; i++) data->IncreaseFontSize();  // room for the steps down
  CFontSet fonts;
  tlb->FitToolFont(&fonts);
  const int fitted = fonts.GetFontSize();
  EXPECT_GT(fitted, 0);
  EXPECT_LT(fitted, data->GetFontSize()) << "smaller than the settings' size";
  tlb->FitToolFont(&fonts);
  EXPECT_EQ(fonts.GetFontSize(), fitted) << "from the settings' size each time, not from the last fit";
}

// The area keys: "5" the main chart, a shown sub chart its indicator, three
// parameters (indicator 38: its parameter text) and place, as a stored
// figure's key reads back; trimmed keys lose the place.
TEST_F(TLBChartWndTest, TheAreaKeysNameTheMainChartAndTheShownSubCharts) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  std::vector<CSubChartSetting*> shown;
  for (int i = 0; i < 6; i++)
    if (CSubChartSetting* p = data->GetSubChartSetting(data->GetFreq(), i); p && p->IsShown()) shown.push_back(p);
  ASSERT_GE(shown.size(), 2u);
  shown[1]->SetID(1, 38);
  shown[1]->SetParamText("2330.TW");
  CString key;
  ASSERT_TRUE(tlb->GetAreaKeyText(0, key));
  EXPECT_EQ(key, "5");
  ASSERT_TRUE(tlb->GetAreaKeyText(1, key));
  CString want;
  want.Format("%d,%d,%d,%d,1", shown[0]->GetID(1), shown[0]->GetParam(0), shown[0]->GetParam(1),
              shown[0]->GetParam(2));
  EXPECT_EQ(key, want);
  const CString first = key;
  ASSERT_TRUE(tlb->GetAreaKeyText(2, key));
  want.Format("38,2330.TW,%d,%d,2", shown[1]->GetParam(1), shown[1]->GetParam(2));
  EXPECT_EQ(key, want);
  EXPECT_FALSE(tlb->GetAreaKeyText(int(shown.size()) + 1, key));
  EXPECT_FALSE(tlb->GetAreaKeyText(-1, key));

  CString older = first;
  tlb->TrimAreaKeyText(older);
  CString main = "5";
  tlb->TrimAreaKeyText(main);
  EXPECT_EQ(main, "5");
  struct Case {
    CString key;
    int area;
  } cases[] = {{"5", 0}, {"4", -1}, {first, 1}, {"1,2,3,4,3", 3}, {older, 1}, {"9999,1,2,3", -1}, {"2", -1}};
  for (const Case& c : cases) EXPECT_EQ(tlb->ParseAreaKeyText(c.key, 0), c.area) << (LPCSTR)c.key;
}

// A trend line drawn on the main chart: stored under the chart's area key on
// its lines, drawn over them, and on the same lines after the view scrolls
// and after a reload; the sub charts take no figure.
TEST_F(TLBChartWndTest, AFigureDrawnOnTheLinesStaysOnThem) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CToolMgr tools;
  tools.Create(nullptr);
  tlb->SetToolMgr(&tools);
  tools.SetActiveTool(1);
  CRect client;
  tlb->GetClientRect(&client);
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  CTATLBObj& obj = tlb->GetObj();
  ASSERT_GT(obj.GetUsedCount(), 10);
  const int last = obj.GetLastVisibleLine();
  const CRect plot = CTATLBObj::GetPlotRect(tlb->GetMainRect(), 0);
  const int first = obj.GetFirstVisibleLine(), lastSlot = first + obj.GetTotalCount() - 1;
  const CPoint a(CTATLBObj::XOfLine(plot, last - 8, first, lastSlot), plot.top + plot.Height() / 3);
  const CPoint b(CTATLBObj::XOfLine(plot, last - 2, first, lastSlot), plot.top + plot.Height() * 2 / 3);
  DragTool(tlb, a, b);
  ASSERT_EQ(pane->GetPaneRecord()->GetToolCount(), 1);
  const CToolDrawAttr fig = (*pane->GetPaneRecord()->GetToolDataList())[0];
  EXPECT_EQ(fig.m_strName, "5");
  EXPECT_EQ(fig.m_anchors[0].m_nDate, obj.GetLine(last - 8)->nEndDate);
  EXPECT_EQ(fig.m_anchors[1].m_nDate, obj.GetLine(last - 2)->nEndDate);
  auto paint = [&](CDC* pDC) { tlb->PrintTo(pDC, 0); };
  EXPECT_GE(FigureLineShare(tlb, fig, paint), 80);
  CFigureScene scene;
  POINT at[3];
  ASSERT_TRUE(tlb->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x);

  // A line older: the figure moves a slot to the right, still on its lines.
  ASSERT_TRUE(tlb->HandleKeyDown(VK_LEFT, 1, 0));
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  ASSERT_EQ(obj.GetLastVisibleLine(), last - 1);
  ASSERT_TRUE(tlb->GetFigureScene(fig, &scene, at));
  const int f2 = obj.GetFirstVisibleLine(), l2 = f2 + obj.GetTotalCount() - 1;
  EXPECT_EQ(at[0].x, CTATLBObj::XOfLine(plot, last - 8, f2, l2));
  EXPECT_GT(at[0].x, a.x);
  EXPECT_GE(FigureLineShare(tlb, fig, paint), 80);
  tlb->LoadData();
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  ASSERT_TRUE(tlb->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x);
  EXPECT_EQ(at[1].x, b.x);

  // A press in a sub chart starts nothing.
  if (!tlb->GetSubRects().empty()) {
    const CPoint sub = tlb->GetSubRects()[0].CenterPoint();
    DragTool(tlb, sub, sub + CPoint(40, 10));
    EXPECT_EQ(pane->GetPaneRecord()->GetToolCount(), 1);
  }
}

}  // namespace

// Left moves the view back a line at a time; past the oldest held line older
// bars are read and the view keeps going; End goes back to the newest.
TEST_F(TLBChartWndTest, LeftPastTheOldestLinePagesOlderBarsIn) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CTATLBObj& obj = tlb->GetObj();
  tlb->MoveWindow(0, 0, 600, 400);
  CRect client;
  tlb->GetClientRect(&client);
  auto layout = [&] {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  };
  layout();
  const int held = obj.GetHeldCount(), lines = obj.GetLineCount();
  ASSERT_GT(obj.GetFirstVisibleLine(), 0);
  EXPECT_TRUE(tlb->HandleKeyDown(VK_LEFT, 1, 0));
  layout();
  EXPECT_EQ(obj.GetLastVisibleLine(), lines - 2) << "one line back";
  for (int i = 0; i < 5000 && obj.GetFirstVisibleLine() > 0; i++) {
    tlb->HandleKeyDown(VK_LEFT, 1, 0);
    layout();
  }
  ASSERT_EQ(obj.GetFirstVisibleLine(), 0);
  const int back = tlb->GetScrollBack();
  tlb->HandleKeyDown(VK_LEFT, 1, 0);
  layout();
  EXPECT_GT(obj.GetHeldCount(), held) << "older bars were read";
  EXPECT_GT(obj.GetLineCount(), lines);
  EXPECT_EQ(tlb->GetScrollBack(), back + 1) << "the view went on a line";
  // The standard scheme: Home and End move nothing, every key is the chart's.
  EXPECT_TRUE(tlb->HandleKeyDown(VK_END, 1, 0));
  layout();
  EXPECT_EQ(tlb->GetScrollBack(), back + 1);
  EXPECT_TRUE(tlb->HandleKeyDown(VK_UP, 1, 0));
  // Page Down: a page newer, less the line kept.
  const int page = obj.GetLastVisibleLine() - obj.GetFirstVisibleLine();
  ASSERT_GT(page, 1);
  EXPECT_TRUE(tlb->HandleKeyDown(VK_NEXT, 1, 0));
  layout();
  EXPECT_EQ(tlb->GetScrollBack(), std::max(0, back + 1 - page));

  // The alternate scheme: Left a page back, End the newest line; other keys are not taken.
  CSysParam param;
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &param;
  param.SetKeyBoardType(1);
  const int at = tlb->GetScrollBack();
  EXPECT_TRUE(tlb->HandleKeyDown(VK_LEFT, 1, 0));
  layout();
  EXPECT_EQ(tlb->GetScrollBack(), at + page);
  EXPECT_TRUE(tlb->HandleKeyDown(VK_END, 1, 0));
  layout();
  EXPECT_EQ(obj.GetLastVisibleLine(), obj.GetLineCount() - 1);
  EXPECT_FALSE(tlb->HandleKeyDown(VK_UP, 1, 0));
  EXPECT_FALSE(tlb->HandleKeyDown(VK_PRIOR, 1, 0));
  param.SetKeyBoardType(2);
  EXPECT_FALSE(tlb->HandleKeyDown(VK_LEFT, 1, 0)) << "no such scheme";
  g_pSysParam = saved;
}
