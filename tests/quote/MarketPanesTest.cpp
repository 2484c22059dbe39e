// The market panes: the statistics chart pane (kind 3) over the scenario
// market, its mappings, grids, series and shared snapshot stores as tables;
// the time-and-sales pane (kind 5) with its subscription, its match view fed
// through the tick hub, and its settings record's keys.
#include <map>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/PageModelFixture.h"
#include "../workspace/ScenarioPageFixture.h"
#include "AdvPaneWnd.h"
#include "AdvSettingSheet.h"
#include "BarPaneWnd.h"
#include "BarSettingSheet.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "BidAskSettingSheet.h"
#include "InspectorTool.h"
#include "ToolDrawAttr.h"
#include "ToolMgr.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DialogDriver.h"
#include "RegionResources.h"
#include "SettingsSheet.h"
#include "ZEVSettingSheet.h"
#include "LockedStockList.h"
#include "MarketModeData.h"
#include "PrintedPageInk.h"
#include "StockList.h"
#include "TempDir.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"
#include "TSEventHub.h"
#include "VeltProxy.h"
#include "QuoteCellHooks.h"
#include "SymbolTableMgr.h"
#include "ZEVAlertMatchView.h"
#include "ZEVModeData.h"
#include "ZEVPaneWnd.h"

namespace {

// ---- pure rules

TEST(AdvPaneRules, MappingsGridsAndRatios) {
  const RECT r{10, 20, 110, 220};
  // x runs from left + 1 over (width - 4) pixels; y is clamped inside the frame.
  EXPECT_EQ(CAdvPaneWnd::XOfValue(0, 0, 96, r), 11);
  EXPECT_EQ(CAdvPaneWnd::XOfValue(96, 0, 96, r), 107);
  EXPECT_EQ(CAdvPaneWnd::XOfValue(48, 0, 96, r), 59);
  EXPECT_EQ(CAdvPaneWnd::YOfValue(0, 0, 100, r), 219);
  EXPECT_EQ(CAdvPaneWnd::YOfValue(100, 0, 100, r), 21);
  EXPECT_EQ(CAdvPaneWnd::YOfValue(50, 0, 100, r), 121);
  EXPECT_EQ(CAdvPaneWnd::YOfValue(500, 0, 100, r), 21) << "above the range: the top line";

  // Rows of a 10-pixel font (12 with the gap): 1, 3, 5 or 11 lines, none below two rows.
  const struct {
    int height, lines;
  } grids[] = {{23, 0}, {24, 1}, {36, 3}, {59, 3}, {60, 5}, {131, 5}, {132, 11}, {1000, 11}};
  for (const auto& g : grids) EXPECT_EQ(CAdvPaneWnd::GridLines(g.height, 10), g.lines) << g.height;

  EXPECT_DOUBLE_EQ(CAdvPaneWnd::Ratio(30, 70), 30.0);
  EXPECT_EQ(CAdvPaneWnd::Ratio(0, 0), CAdvPaneWnd::kMissing) << "a zero sum has no share";
  EXPECT_EQ(CAdvPaneWnd::Ratio(static_cast<int>(kStockNoValue), 5), CAdvPaneWnd::kMissing);

  int a, b, c, d, n;
  const struct {
    int kind, a, b, c, d, series;
    BOOL ok;
  } kinds[] = {{1, 1, 1, 11, 11, 2, TRUE},  {2, 4, 5, 12, 13, 2, TRUE},   {6, 6, 7, 17, 18, 2, TRUE},
               {7, 8, 8, 14, 14, 1, TRUE},  {10, 26, 26, 23, 23, 1, TRUE}, {12, 1, 11, 1, 11, 2, TRUE},
               {0, 0, 0, 0, 0, 0, FALSE},   {13, 0, 0, 0, 0, 0, FALSE}};
  for (const auto& k : kinds) {
    EXPECT_EQ(CAdvPaneWnd::SeriesOfKind(k.kind, &a, &b, &c, &d, &n), k.ok) << k.kind;
    EXPECT_EQ(a * 1000000 + b * 10000 + c * 100 + d, k.a * 1000000 + k.b * 10000 + k.c * 100 + k.d) << k.kind;
    EXPECT_EQ(n, k.series) << k.kind;
  }
  // Kinds 7 and 8 share one store; kinds outside 1 to 10 have none.
  EXPECT_EQ(CAdvPaneWnd::StoreOf(7), CAdvPaneWnd::StoreOf(8));
  EXPECT_NE(CAdvPaneWnd::StoreOf(3), CAdvPaneWnd::StoreOf(4));
  EXPECT_EQ(CAdvPaneWnd::StoreOf(11), nullptr);
  EXPECT_EQ(CAdvPaneWnd::StoreOf(0), nullptr);
}

TEST(AdvPaneRules, SegmentsCrossingTheMouseBox) {
  const RECT box{10, 10, 13, 13};
  const struct {
    int x1, y1, x2, y2;
    BOOL hit;
  } cases[] = {{0, 0, 20, 20, TRUE},  {0, 11, 30, 11, TRUE},  {0, 0, 20, 0, FALSE}, {0, 20, 5, 30, FALSE},
               {11, 0, 11, 30, TRUE}, {11, 0, 11, 5, FALSE},  {14, 0, 30, 30, FALSE}};
  for (const auto& c : cases)
    EXPECT_EQ(CAdvPaneWnd::SegmentHits(c.x1, c.y1, c.x2, c.y2, box), c.hit) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(AdvPaneRules, MinuteBarTimeText) {
  CAdvMinuteBar bar;
  bar.time = 9 * 3600 + 5 * 60 + 7;
  EXPECT_EQ(bar.FormatTime(), " 9:05:07");
}

// ---- the time-and-sales settings record


TEST(BarPaneRules, CatalogueSharesAndSegments) {
  // The id alone gives the index, the label and the series; 60 ids in all.
  const struct {
    int id, symbol, label, series;
  } items[] = {{3, 0, 43003, 2},     {13, 0, 43013, 1},   {14, 0, 43014, -1}, {101, 1, 43021, 4},
               {113, 1, 43033, 1},   {203, 2, 43043, 8},  {212, 2, 43052, -1}, {307, 3, 43067, 6},
               {409, 4, 43089, 1},   {500, 4, 43180, -1}, {601, 5, 43121, 2},  {605, 5, 43125, 1},
               {0, 0, 0, -1},        {-5, 0, -5, -1}};
  for (const auto& t : items) {
    EXPECT_EQ(CBarPaneWnd::GetItemSymbolIndex(t.id), t.symbol) << t.id;
    EXPECT_EQ(CBarPaneWnd::GetItemLabelId(t.id), t.label) << t.id;
    EXPECT_EQ(CBarPaneWnd::GetItemTickList(t.id), t.series) << t.id;
  }
  int n = 0;
  for (int id = 1; id < 700; id++) n += CBarPaneWnd::IsCatalogueItem(id) ? 1 : 0;
  EXPECT_EQ(n, 60);
  EXPECT_STREQ(CBarPaneWnd::SymbolOf(5), "FinloEI.TE");
  // Every catalogue item is offered by the sheet under the same text the pane shows.
  for (int id = 1; id < 700; id++)
    if (CBarPaneWnd::IsCatalogueItem(id)) {
      EXPECT_GE(CBarSettingPage::CategoryOf(static_cast<UINT>(id)), 0) << id;
    }
  EXPECT_EQ(CBarSettingPage::CategoryOf(500), -1);

  // Shares in hundredths of a percent; five parts add up to 100.00 % over slots 1-3.
  const struct {
    unsigned in[5];
    int parts;
    int out[5];
  } shares[] = {
      {{3, 1, 0, 0, 0}, 102, {7500, 2500, 0, 0, 0}},
      {{0, 0, 0, 0, 0}, 102, {0, 0, 0, 0, 0}},
      {{0, 5, 0, 0, 0}, 102, {0, 10000, 0, 0, 0}},
      {{1, 1, 1, 0, 0}, 104, {3333, 6667, 3333, 0, 0}},
      {{0, 1, 1, 1, 0}, 104, {0, 3334, 3333, 3333, 0}},
      {{1, 0, 0, 0, 1}, 104, {5000, 5000, 0, 5000, 5000}},
  };
  for (const auto& t : shares) {
    int out[5];
    CBarPaneWnd::ComputeShares(t.in, t.parts, out);
    for (int i = 0; i < 5; i++) EXPECT_EQ(out[i], t.out[i]) << t.in[0] << t.in[1] << t.in[2] << t.in[3] << t.in[4] << " slot " << i;
  }
  // Two parts 3:1: the first segment spans three quarters of the bar, the second follows it.
  const RECT D{10, 0, 410, 10};
  const int s[5] = {7500, 2500, 0, 0, 0};
  RECT seg[5] = {D, D, D, D, D};
  CBarPaneWnd::SegmentExtents(s, 102, D, seg);
  EXPECT_EQ(seg[0].left, 10);
  EXPECT_EQ(seg[0].right, 310);
  EXPECT_EQ(seg[1].left, 311);
  EXPECT_EQ(seg[1].right, 410);
}

TEST(ZEVModeDataKeys, RoundTripAndRequiredKeys) {
  ZEVModeData a;
  CListID list;
  ASSERT_TRUE(list.FromString("6,LumoSYSLIST1"));
  a.SetSymbolList(list);
  a.SetUIType(0);
  a.SetType(1);
  a.SetColumn(3);
  a.SetFirstCol(2);
  a.GetMarqueeData().SetSpeed(6);
  a.SetColumnWidthAt(4, 50, 1);
  const CString xml = pagetest::SaveText(a);
  EXPECT_NE(xml.Find("UIType=\"0\""), -1) << LPCSTR(xml);
  EXPECT_NE(xml.Find("ListID=\"6,LumoSYSLIST1\""), -1) << LPCSTR(xml);
  ZEVModeData b;
  ASSERT_TRUE(pagetest::LoadText(b, xml));
  EXPECT_EQ(b.GetUIType(), 0);
  EXPECT_EQ(b.GetColumn(), 3);
  EXPECT_EQ(b.GetFirstCol(), 2);
  EXPECT_EQ(b.GetMarqueeData().GetSpeed(), 6);
  ASSERT_EQ(b.GetColumnWidthCount(), 21);
  EXPECT_EQ(b.GetColumnWidths()[4], 56u) << "widened by 6";
  EXPECT_EQ(b.GetListID().ToString(), "6,LumoSYSLIST1");

  // The start page's old element (Init only) is refused, so the page repairs it.
  ZEVModeData c;
  EXPECT_FALSE(pagetest::LoadText(c, "<Mode Init=\"1\"/>"));
  // A missing UIType is the alert list; any other value than 1 is the tick list; negative
  // fields stay only in the alert lists.
  ZEVModeData d;
  ASSERT_TRUE(pagetest::LoadText(d, "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Column=\"1\" Type=\"1\" StockList=\"0\" "
                                    "TitleList=\"0\" MarqueeData=\"9\" CheckField=\"2,-1,3\" AlertCheckField=\"2,-1\"/>"));
  EXPECT_EQ(d.GetUIType(), 1);
  EXPECT_EQ(ZEVModeData::JoinFields(d.GetCheckField()), "2,3");
  EXPECT_EQ(ZEVModeData::JoinFields(d.GetAlertCheckField()), "2,-1");
  EXPECT_EQ(d.GetMarqueeData().GetSpeed(), 3) << "a speed outside 0..6 keeps the previous one";
  ZEVModeData e;
  ASSERT_TRUE(pagetest::LoadText(e, "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Column=\"1\" Type=\"1\" UIType=\"7\" "
                                    "StockList=\"0\" TitleList=\"0\" MarqueeData=\"0\"/>"));
  EXPECT_EQ(e.GetUIType(), 0);
}

// ---- the panes over the scenario market

class MarketPanesTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override {
    return {{2, RUNTIME_CLASS(CBarPaneWnd)},
            {3, RUNTIME_CLASS(CAdvPaneWnd)},
            {5, RUNTIME_CLASS(ZEVPaneWnd)},
            {7, RUNTIME_CLASS(CBidAskPaneWnd)}};
  }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    (void)CRuntimeClass::FromName(RUNTIME_CLASS(ZEVAlertMatchView)->m_lpszClassName);
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    m_stock.makeList = [this](CListID*) {
      auto* p = new CStockList;
      for (size_t i = 0; i < 5 && i < m_ids.size(); i++) p->Add(m_ids[i].c_str());
      return p;
    };
    m_savedCalls = GetZEVAlertTSCalls();
    GetZEVAlertTSCalls().fnAdd = [this](const char* ids) {
      m_calls.push_back(std::string("+") + ids);
      return TRUE;
    };
    GetZEVAlertTSCalls().fnRemove = [this](const char* ids) {
      m_calls.push_back(std::string("-") + ids);
      return TRUE;
    };
  }
  void TearDown() override {
    Close();
    GetZEVAlertTSCalls() = m_savedCalls;
    GetModeDataHooks() = m_savedHooks;
    ScenarioPageFixture::TearDown();
  }
  template <class T>
  T* OpenPane(int kind) {
    if (!Open({panetest::Page({{{kind}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    return pFrame ? dynamic_cast<T*>(pFrame->GetActivePaneWnd()) : nullptr;
  }
  // Pixels of the pane's picture that differ from the background at (x, y) of a rectangle's rows.
  static int Coloured(CAdvPaneWnd* pPane, const CRect& area) {
    CClientDC dc(pPane);
    CDC mem;
    CBitmap bmp;
    CRect rc;
    pPane->GetClientRect(&rc);
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) return -1;
    CBitmap* pOld = mem.SelectObject(&bmp);
    pPane->DrawPane(&mem);
    const COLORREF fill = mem.GetPixel(area.left + 3, area.bottom - 3);
    int n = 0;
    for (int x = area.left + 2; x < area.right - 2; x += 2)
      for (int y = area.top + 2; y < area.bottom - 2; y += 2)
        if (mem.GetPixel(x, y) != fill) n++;
    mem.SelectObject(pOld);
    return n;
  }

  // The shown page of a sheet that holds control nID.
  static HWND PageWith(HWND dlg, int nID) {
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::GetDlgItem(c, nID) && ::IsWindowVisible(c)) return c;
    return NULL;
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  ZEVAlertTSCalls m_savedCalls;
  std::vector<std::string> m_calls;
};

TEST_F(MarketPanesTest, StatisticsPaneChartsTheIndexDayAndTheSnapshots) {
  auto* pPane = OpenPane<CAdvPaneWnd>(3);
  ASSERT_NE(pPane, nullptr);
  ASSERT_TRUE(pPane->IsInitialized());
  CAdvModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->GetAdvID(), 1) << "a page's kind 0 shows kind 1";
  ASSERT_NE(pPane->GetIndexKey(), nullptr);
  ASSERT_NE(pPane->GetStatKey(), nullptr);
  EXPECT_GT(pPane->GetDayCount(), 60) << "an hour of the index's trades";
  EXPECT_GE(pPane->GetSnapCount(), 1);
  EXPECT_EQ(pPane->GetSnapSlots(), 80);
  const auto r = pPane->GetRanges();
  EXPECT_GT(r.dayMax, r.dayMin);
  EXPECT_GT(r.dayRef, 1000) << "the index's reference in points, not in its raw units";
  CString title;
  pPane->GetTitle(&title);
  EXPECT_NE(title.Find("加權指數"), -1) << LPCSTR(title);

  pData->ResetDefaults();  // the program's size and faces, as a loaded page has them
  ASSERT_NE(pData->GetFont(0), nullptr) << pData->GetFontSize() << " " << LPCSTR(pData->GetTextFontFace());
  CRect client;
  pPane->GetClientRect(&client);
  ASSERT_GT(client.Width(), 300) << client.Height();
  CClientDC dc(pPane);
  pPane->DrawPane(&dc);
  const CRect day = pPane->GetDayRect(), snap = pPane->GetSnapRect();
  ASSERT_FALSE(day.IsRectEmpty()) << pData->GetType() << " snap " << snap.left << "," << snap.top << "," << snap.right << "," << snap.bottom;
  EXPECT_LT(day.right, snap.left) << "the day chart stands left of the snapshot chart";
  EXPECT_GT(Coloured(pPane, day), 20) << "the index line and grid are drawn";
  {
    // The line between the price and volume bands carries one label, the
    // price axis's: the volume axis's top label is not drawn over it, on
    // either chart's side.
    const auto& fn = GetDrawHelperHooks().fnColorScheme;
    CColorScheme* scheme = fn ? fn(pPane) : nullptr;
    const COLORREF volumeText = scheme ? scheme->GetColor(21) : RGB(192, 192, 192);
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, client.Width(), client.Height()));
    CBitmap* pOld = mem.SelectObject(&bmp);
    pPane->DrawPane(&mem);
    const int fh = std::abs(mem.GetTextExtent("0").cy);
    struct Side {
      int x0, x1;
      CRect chart;
    } sides[] = {{0, day.left - 1, day}, {snap.right + 2, client.right - 1, snap}};
    for (const Side& s : sides) {
      const int line = s.chart.bottom - s.chart.Height() / 3;
      int onLine = 0, below = 0;
      for (int x = s.x0; x < s.x1; x++) {
        for (int y = line - fh / 2; y <= line + fh / 2; y++)
          if (mem.GetPixel(x, y) == volumeText) onLine++;
        for (int y = line + fh; y < s.chart.bottom + fh / 2; y++)
          if (mem.GetPixel(x, y) == volumeText) below++;
      }
      EXPECT_GT(below, 0) << "the volume axis's labels are drawn";
      EXPECT_EQ(onLine, 0) << "no volume label on the bands' line, x from " << s.x0;
    }
    mem.SelectObject(pOld);
  }
  // The tip of a point names the chart, the time and the value there; outside the points, none.
  {
    const auto rg = pPane->GetRanges();
    CRect band = snap;
    band.bottom = snap.bottom - snap.Height() / 3;
    const int i = pPane->GetSnapCount() - 1;
    const CPoint onSnap(CAdvPaneWnd::XOfValue(i, 0, pPane->GetSnapSlots(), snap),
                        CAdvPaneWnd::YOfValue(pPane->GetSnapValue1(i), rg.snapMin, rg.snapMax, band));
    const int id = pPane->ToolIdAt(onSnap, nullptr);
    EXPECT_TRUE(id == 100 + i || id == 300 + i) << id;
    EXPECT_EQ(pPane->TipTextOfId(100 + i).Find("加權指數"), 0) << LPCSTR(pPane->TipTextOfId(100 + i));
    CRect dayBand = day;
    dayBand.bottom = day.bottom - day.Height() / 3;
    const int j = pPane->GetDayCount() / 2;
    const CPoint onDay = pPane->DayPoint(0, j, dayBand);
    // Points share pixels: the newest point whose box meets the mouse's wins.
    const int hit = pPane->ToolIdAt(onDay, nullptr) % 10000;
    EXPECT_GE(hit, j);
    const CPoint at = pPane->DayPoint(0, hit, dayBand);
    EXPECT_LE(std::abs(at.x - onDay.x) + std::abs(at.y - onDay.y), 4) << hit;
    const CString dayTip = pPane->TipTextOfId(10000 + j);
    EXPECT_EQ(dayTip.Find("加權指數"), 0) << LPCSTR(dayTip);
    EXPECT_NE(dayTip.Find(":"), -1) << LPCSTR(dayTip);
    EXPECT_EQ(pPane->ToolIdAt(CPoint(1, 1), nullptr), -1);
    EXPECT_TRUE(pPane->TipTextOfId(60000 + j).IsEmpty()) << "no text belongs to a bar with both lines";
  }

  // Another chart kind reopens the symbols and resets the counts; Type 1 drops the day chart.
  CAdvModeData copy;
  copy = *pData;
  copy.SetAdvID(4);
  copy.SetType(1);
  pPane->ApplyModeData(&copy);
  EXPECT_EQ(pData->GetAdvID(), 4);
  EXPECT_EQ(pPane->GetSnapSlots(), 30);
  EXPECT_EQ(pPane->GetSeriesCount(), 2);
  pPane->DrawPane(&dc);
  EXPECT_TRUE(pPane->GetDayRect().IsRectEmpty());
  pPane->GetTitle(&title);
  EXPECT_NE(title.Find("上市漲跌"), -1) << LPCSTR(title);

  // The Shanghai index's minute chart: both lines over the session so far, and its hour axis.
  copy.SetAdvID(11);
  pPane->ApplyModeData(&copy);
  EXPECT_GE(pPane->GetDayCount(), 30) << "the mainland session's minutes so far";
  ASSERT_FALSE(pPane->GetMinuteBars().empty());
  EXPECT_GT(pPane->GetMinuteBars().front().close, 0);
  EXPECT_EQ(pPane->GetMinuteBars().front().close, pPane->GetMinuteBars().front().close2);
  pPane->DrawPane(&dc);
  EXPECT_GT(Coloured(pPane, pPane->GetDayRect()), 20);
  EXPECT_GE(pPane->GetMinutePercent(), 1);
  {
    // Both minute lines pass through the newest minute (the stand-in's two lists agree): one tool, two lines of text.
    const CRect mday = pPane->GetDayRect();
    CRect band = mday;
    band.bottom = mday.bottom - mday.Height() / 3;
    const int j = static_cast<int>(pPane->GetMinuteBars().size()) - 1;
    const auto rg = pPane->GetRanges();
    const CPoint at(CAdvPaneWnd::XOfValue(j, 0, std::max(pPane->GetSessionPoints() - 1, 1), mday),
                    CAdvPaneWnd::YOfValue(pPane->GetMinuteBars().back().close, rg.dayMin, rg.dayMax, band));
    const int id = pPane->ToolIdAt(at, nullptr);
    EXPECT_EQ(id / 10000 * 10000, 40000) << id;
    const CString tip = pPane->TipTextOfId(40000 + j);
    EXPECT_NE(tip.Find("\r\n"), -1) << LPCSTR(tip);
    EXPECT_EQ(tip.Find("上證指數"), 0) << LPCSTR(tip);
  }

  // Hidden, the keys go; shown again, they come back.
  pPane->ShowPane(FALSE);
  EXPECT_EQ(pPane->GetIndexKey(), nullptr);
  pPane->ShowPane(TRUE);
  EXPECT_NE(pPane->GetIndexKey(), nullptr);
}

TEST_F(MarketPanesTest, SnapshotStoresAreSharedReplacedAndTrimmed) {
  auto* pPane = OpenPane<CAdvPaneWnd>(3);
  ASSERT_NE(pPane, nullptr);
  CAdvSnapshotStore* s = CAdvPaneWnd::StoreOf(1);
  ASSERT_NE(s, nullptr);
  const int before = s->count;
  ASSERT_GE(before, 1);
  // The same statistics time replaces the last record instead of adding one.
  pPane->AppendSnapshot(1);
  EXPECT_EQ(s->count, before);
  // A full strip of kind 1 drops its oldest 20.
  s->count = 80;
  pPane->SyncSnapshotCount(1);
  pPane->DropOldSnapshots(1, pPane->GetSnapSlots() / 4);
  EXPECT_EQ(s->count, 60);
  // A second pane whose count no longer matches the store skips its drop.
  s->count = 55;
  pPane->DropOldSnapshots(1, 20);
  EXPECT_EQ(s->count, 55);
  // A second pane of the kind shows the stored history at once.
  s->count = before;
  CAdvPaneWnd other;
  EXPECT_EQ(CAdvPaneWnd::GetSnapshotCount(1), before);
  EXPECT_EQ(s->records.size() >= 1600u, true);
}

TEST_F(MarketPanesTest, TimeAndSalesSubscribesWithOneTextAndListsTheTicks) {
  auto* pPane = OpenPane<ZEVPaneWnd>(5);
  ASSERT_NE(pPane, nullptr);
  ZEVModeData* pData = pPane->GetTSModeData();
  ASSERT_NE(pData, nullptr);
  if (pData->GetUIType() != 0) {
    ZEVModeData copy;
    copy = *pData;
    copy.SetUIType(0);
    copy.SetType(1);
    pPane->ApplyModeData(&copy);
  }
  ASSERT_NE(pPane->GetView(), nullptr) << "the match view, made by name";
  ASSERT_TRUE(pPane->IsSubscribed());
  std::string text;
  for (size_t i = 0; i < 5; i++) text += (i ? "," : "") + m_ids[i];
  ASSERT_FALSE(m_calls.empty());
  EXPECT_EQ(m_calls.back(), "+" + text);
  // Hiding withdraws the same text; hiding again withdraws nothing more.
  m_calls.clear();
  pPane->ShowPane(FALSE);
  pPane->ShowPane(FALSE);
  EXPECT_EQ(m_calls, std::vector<std::string>{"-" + text});
  pPane->ShowPane(TRUE);
  EXPECT_EQ(m_calls.back(), "+" + text);

  // A tick of a listed symbol from another thread waits until the window's thread takes it.
  auto* pView = dynamic_cast<ZEVAlertMatchView*>(pPane->GetView());
  ASSERT_NE(pView, nullptr);
  // The rows read the symbol tables, as the program's quote cells do.
  CSymbolTableMgr tables;
  const QuoteCellHooks savedCells = GetQuoteCellHooks();
  GetQuoteCellHooks().fnSymbolTableMgr = [&tables]() -> const CSymbolTableMgr* { return &tables; };
  struct Restore {
    const QuoteCellHooks& saved;
    ~Restore() { GetQuoteCellHooks() = saved; }
  } restore{savedCells};
  // The quote service's records: exchange, code, then time, price and volume from 27.
  auto record = [&tables](const std::string& id) {
    std::array<unsigned char, kVeltAlertTSSize> r{};
    const size_t dot = id.find('.');
    const short exch = static_cast<short>(dot == std::string::npos ? 0 : tables.FindExchNumber(id.substr(dot + 1).c_str()));
    std::memcpy(r.data(), &exch, 2);
    std::memset(r.data() + 2, ' ', 25);
    std::memcpy(r.data() + 2, id.data(), std::min<size_t>(dot, id.size()));
    const int alert[3] = {93001, 1000, 3};
    std::memcpy(r.data() + CTSEventHub::kAlertDataOffset, alert, sizeof alert);
    return r;
  };
  const auto listed = record(m_ids[0]), other = record("NOSUCH");
  std::thread feeder([&] {
    for (int i = 0; i < 450; i++) pView->OnAlertTSEvent(listed.data());
    pView->OnAlertTSEvent(other.data());
  });
  feeder.join();
  EXPECT_EQ(pView->GetRowCount(), 0);
  EXPECT_EQ(pView->GetWaitingCount(), ZEVAlertMatchView::kMaxRows) << "the unlisted symbol is left out, the oldest go";
  // The proxy's message-data notice reaches the pane as 48: only kind 6 (alerts wait) drains.
  unsigned char notice[kVeltNotifySize] = {};
  notice[0] = 7;
  pPane->SendMessage(WM_DATA_NOTIFY, VELTS_MSGDATA, reinterpret_cast<LPARAM>(notice));
  EXPECT_EQ(pView->GetWaitingCount(), ZEVAlertMatchView::kMaxRows) << "a signal notice";
  notice[0] = 6;
  pPane->SendMessage(WM_DATA_NOTIFY, VELTS_MSGDATA, reinterpret_cast<LPARAM>(notice));
  EXPECT_EQ(pView->GetWaitingCount(), 0);
  ASSERT_EQ(pView->GetRowCount(), std::min(ZEVAlertMatchView::kMaxRows, pView->GetBuffer().GetCapacity()));
  ASSERT_GE(pView->GetNewestSlot(), 0);
  const CQuoteRow* pNewest = pView->GetBuffer().GetRow(pView->GetRing()[size_t(pView->GetNewestSlot())]);
  ASSERT_NE(pNewest, nullptr);
  EXPECT_EQ(pNewest->strID, CString(m_ids[0].c_str()));
  EXPECT_EQ(pNewest->nSeconds, 9 * 3600 + 30 * 60 + 1);
  // Paused (a menu is open), ticks wait; resumed, they are taken.
  pPane->SuspendView(1);
  pView->OnAlertTSEvent(listed.data());
  EXPECT_EQ(pView->TakeWaiting(), 0);
  pPane->SuspendView(0);
  EXPECT_EQ(pView->GetWaitingCount(), 0);

  // Closing withdraws the subscription.
  m_calls.clear();
  Close();
  EXPECT_EQ(m_calls, std::vector<std::string>{"-" + text});
}

TEST_F(MarketPanesTest, TimeAndSalesListTextsReloadOnlyForWholeItems) {
  auto* pPane = OpenPane<ZEVPaneWnd>(5);
  ASSERT_NE(pPane, nullptr);
  ZEVModeData copy;
  copy = *pPane->GetTSModeData();
  copy.SetUIType(0);
  copy.SetType(1);
  pPane->ApplyModeData(&copy);
  ASSERT_NE(pPane->GetView(), nullptr);
  auto Record = [](int16_t number, const std::string& text) {
    std::vector<unsigned char> r(472, 0);
    std::memcpy(r.data() + 4, text.c_str(), text.size());
    std::memcpy(r.data() + 196, &number, 2);
    return r;
  };
  const std::string id = m_ids[0];
  auto a = Record(7, "1" + id);  // "12330.TW" holds "2330.TW" but is not it
  pPane->SendMessage(WM_DATA_NOTIFY, 2, reinterpret_cast<LPARAM>(a.data()));
  auto b = Record(7, "X.TW");
  pPane->SendMessage(WM_DATA_NOTIFY, 2, reinterpret_cast<LPARAM>(b.data()));
  ASSERT_EQ(pPane->GetListTexts().count(7), 1u);
  EXPECT_EQ(pPane->GetListTexts().at(7), CString(("1" + id + " X.TW").c_str())) << "a second text after one blank";
  m_calls.clear();
  int16_t seven = 7;
  pPane->SendMessage(WM_DATA_NOTIFY, 36, reinterpret_cast<LPARAM>(&seven));
  EXPECT_TRUE(m_calls.empty()) << "no whole item names a listed symbol";
  auto c = Record(7, id);
  pPane->SendMessage(WM_DATA_NOTIFY, 2, reinterpret_cast<LPARAM>(c.data()));
  pPane->SendMessage(WM_DATA_NOTIFY, 36, reinterpret_cast<LPARAM>(&seven));
  ASSERT_EQ(m_calls.size(), 2u) << "reloaded: withdrawn and subscribed again";
  EXPECT_EQ(m_calls[0][0], '-');
  EXPECT_EQ(m_calls[1][0], '+');
}

TEST_F(MarketPanesTest, StatisticsPanePrintsTheScreensPictureInTiles) {
  auto* pPane = OpenPane<CAdvPaneWnd>(3);
  ASSERT_NE(pPane, nullptr);
  pPane->GetSettings()->ResetDefaults();
  CRect rc;
  pPane->GetClientRect(&rc);
  ASSERT_GT(rc.Width(), 120);
  CClientDC dc(pPane);
  CDC screen, printed;
  CBitmap a, b;
  ASSERT_TRUE(screen.CreateCompatibleDC(&dc) && printed.CreateCompatibleDC(&dc));
  ASSERT_TRUE(a.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()) && b.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()));
  CBitmap* pOldA = screen.SelectObject(&a);
  CBitmap* pOldB = printed.SelectObject(&b);
  printed.FillSolidRect(&rc, RGB(1, 2, 3));
  pPane->DrawPane(&screen);
  pPane->DrawToDC(&printed, TRUE);
  // Every pixel, the partial tiles at the right and bottom edges too.
  int differ = 0;
  for (int y = 0; y < rc.Height(); y += 3)
    for (int x = 0; x < rc.Width(); x += 3)
      if (screen.GetPixel(x, y) != printed.GetPixel(x, y)) differ++;
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(printed.GetPixel(rc.Width() - 1, rc.Height() - 1), screen.GetPixel(rc.Width() - 1, rc.Height() - 1));
  screen.SelectObject(pOldA);
  printed.SelectObject(pOldB);
}

// ---- the sheets through command 6115

TEST_F(MarketPanesTest, StatisticsSheetOkAppliesCancelKeeps) {
  zephtest::RegionResourceScope region;
  auto* pPane = OpenPane<CAdvPaneWnd>(3);
  ASSERT_NE(pPane, nullptr);
  CAdvModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = PageWith(dlg, 1242);
      ASSERT_NE(page, (HWND)NULL);
      // Overlap is offered for chart 1 only; choose chart 3 and the snapshot chart alone.
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 1183)));
      ::SendDlgItemMessageA(page, 1242, CB_SETCURSEL, 2, 0);
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1242, CBN_SELCHANGE), (LPARAM)::GetDlgItem(page, 1242));
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 1183)));
      ::SendDlgItemMessageA(page, 1161, BM_CLICK, 0, 0);
      ::SendDlgItemMessageA(page, 1244, CB_SETCURSEL, 3, 0);
      if (ok)
        dlgtest::Ok(dlg);
      else
        dlgtest::Cancel(dlg);
    }});
    Command(pPane, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pData->GetAdvID(), ok ? 3 : 1);
    EXPECT_EQ(pData->GetType(), ok ? 1 : 2);
    EXPECT_EQ(pData->GetLineWidth(), ok ? 4 : 2) << "the line width reaches the copy on OK";
    EXPECT_EQ(pPane->GetSnapSlots(), ok ? 30 : 80);
  }
}

TEST_F(MarketPanesTest, TimeAndSalesSheetOkRebuildsWithTheNewColumns) {
  zephtest::RegionResourceScope region;
  auto* pPane = OpenPane<ZEVPaneWnd>(5);
  ASSERT_NE(pPane, nullptr);
  ZEVModeData* pData = pPane->GetTSModeData();
  ASSERT_NE(pData, nullptr);
  ZEVModeData ticks;
  ticks = *pData;
  ticks.SetUIType(0);
  ticks.SetType(1);
  pPane->ApplyModeData(&ticks);
  ASSERT_TRUE(pPane->IsSubscribed());
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = PageWith(dlg, 1245);
      ASSERT_NE(page, (HWND)NULL);
      ::SendDlgItemMessageA(page, 1245, CB_SETCURSEL, 2, 0);
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1245, CBN_SELCHANGE), (LPARAM)::GetDlgItem(page, 1245));
      if (ok)
        dlgtest::Ok(dlg);
      else
        dlgtest::Cancel(dlg);
    }});
    m_calls.clear();
    Command(pPane, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pData->GetColumn(), ok ? 3 : 1);
    EXPECT_EQ(m_calls.size(), ok ? 2u : 0u) << "a rebuild withdraws and registers again";
  }
}

}  // namespace

// The field page: shown fields in order, checked ones listed; an added field
// is shown and checked; the sheet keeps a symbol column.
TEST_F(MarketPanesTest, TimeAndSalesFieldPageChoosesTheShownFields) {
  zephtest::RegionResourceScope region;
  auto* pPane = OpenPane<ZEVPaneWnd>(5);
  ASSERT_NE(pPane, nullptr);
  ZEVModeData* pData = pPane->GetTSModeData();
  ASSERT_NE(pData, nullptr);
  ZEVModeData start;
  start = *pData;
  start.SetUIType(0);
  start.SetType(1);
  CStringArray sel, checked;
  for (const char* v : {"2", "5", "6"}) sel.Add(v);
  for (const char* v : {"2", "5"}) checked.Add(v);
  start.SetSelectField(sel);
  start.SetCheckField(checked);
  start.SetShowSymbolIDField(1);
  pPane->ApplyModeData(&start);
  auto Values = [](const CStringArray& a) {
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); i++) v.emplace_back(LPCSTR(a[i]));
    return v;
  };
  int refused = 0;
  GetSettingsSheetHooks().fnShowMessageId = [&](CWnd*, UINT id, UINT) {
    refused += id == 43521 ? 1 : 0;
    return IDOK;
  };
  dlgtest::Driver d({[&](HWND dlg) {
    ::SendMessageA(dlg, PSM_SETCURSEL, 1, 0);
    HWND page = PageWith(dlg, 1203);
    ASSERT_NE(page, (HWND)NULL);
    HWND avail = ::GetDlgItem(page, 1202), chosen = ::GetDlgItem(page, 1203);
    ASSERT_EQ(::SendMessageA(chosen, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessageA(chosen, LB_GETITEMDATA, 2, 0), 6);
    EXPECT_EQ(::SendMessageA(avail, LB_GETCOUNT, 0, 0), 9 - 3) << "fields 2-11 but 10, less the shown ones";
    // Add field 9 after the selected (last) entry: shown and checked.
    LRESULT at9 = -1;
    for (LRESULT i = 0; i < ::SendMessageA(avail, LB_GETCOUNT, 0, 0); i++)
      if (::SendMessageA(avail, LB_GETITEMDATA, i, 0) == 9) at9 = i;
    ASSERT_GE(at9, 0);
    ::SendMessageA(avail, LB_SETCURSEL, at9, 0);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(page, 1101));
    EXPECT_EQ(::SendMessageA(chosen, LB_GETCOUNT, 0, 0), 4);
    // No symbol column: OK is refused and the sheet stays; with the id column again it closes.
    ::SendDlgItemMessageA(page, 1181, BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendDlgItemMessageA(page, 1182, BM_SETCHECK, BST_UNCHECKED, 0);
    dlgtest::Ok(dlg);
    EXPECT_TRUE(::IsWindow(dlg));
    EXPECT_EQ(refused, 1);
    ::SendDlgItemMessageA(page, 1181, BM_SETCHECK, BST_CHECKED, 0);
    dlgtest::Ok(dlg);
  }});
  Command(pPane, 6115);
  GetSettingsSheetHooks().fnShowMessageId = nullptr;
  EXPECT_EQ(d.Ran(), 1u);
  EXPECT_EQ(Values(pData->GetSelectField()), (std::vector<std::string>{"2", "5", "6", "9"}));
  EXPECT_EQ(Values(pData->GetCheckField()), (std::vector<std::string>{"2", "5", "9"}));
}

// Each list column's title names the field the column shows (the titles once
// said 買進 over the change and 漲跌 over the bid).
TEST_F(MarketPanesTest, TimeAndSalesColumnTitlesNameTheirFields) {
  zephtest::RegionResourceScope region;
  auto* pPane = OpenPane<ZEVPaneWnd>(5);
  ASSERT_NE(pPane, nullptr);
  ZEVModeData* pData = pPane->GetTSModeData();
  ASSERT_NE(pData, nullptr);
  ZEVModeData start;
  start = *pData;
  start.SetUIType(0);
  start.SetShowSymbolIDField(0);
  start.SetShowSymbolnNameField(0);
  CStringArray codes;
  for (const char* v : {"2", "3", "4", "5", "6", "7", "8", "9", "11"}) codes.Add(v);
  start.SetCheckField(codes);
  pPane->ApplyModeData(&start);
  const std::map<int, std::string> byField = {{47, "時間"}, {48, "成交"}, {78, "漲跌"}, {79, "幅度"},
                                              {51, "單量"}, {52, "總量"}, {49, "買進"}, {50, "賣出"}};
  int checked = 0;
  for (int col = 0; col < codes.GetSize(); col++) {
    const auto it = byField.find(pPane->GetColumnKind(col));
    if (it == byField.end()) continue;
    CString title;
    ZEVPaneWnd::LoadColumnTitle(pPane->GetColumnFieldID(col), &title);
    EXPECT_EQ(std::string(LPCSTR(title)), it->second) << "column " << col << ", field " << it->first;
    checked++;
  }
  EXPECT_EQ(checked, 8);
}

// ---- the index bar (kind 2)

namespace {

// The ids as a settings array (CUIntArray is not copyable).
struct Ids : CUIntArray {
  Ids(std::initializer_list<UINT> ids) {
    for (UINT id : ids) Add(id);
  }
};

std::vector<UINT> Vec(const CUIntArray& a) {
  std::vector<UINT> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

}  // namespace

TEST_F(MarketPanesTest, IndexBarDrawsTheChosenItemsInBarIdOrder) {
  auto* pPane = OpenPane<CBarPaneWnd>(2);
  ASSERT_NE(pPane, nullptr);
  CBarModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  pData->ResetDefaults();
  EXPECT_EQ(Vec(pData->GetSelectArray()), std::vector<UINT>{3}) << "a new pane shows item 3";
  CString title;
  pPane->GetTitle(&title);
  EXPECT_EQ(title, "指數列");

  // Select [3, 1] over BarID [1, 2, 3]: item 1 in the first row, item 3 in the second.
  CBarModeData copy;
  copy = *pData;
  copy.SetBarIDArray(Ids({1, 2, 3, 7, 605}));
  copy.SetSelectArray(Ids({3, 1, 7, 605}));
  pPane->ApplyModeData(&copy);
  EXPECT_EQ(pPane->GetItemCount(), 4);
  ASSERT_NE(pPane->GetKeyOf(0), nullptr) << "TSE.TW";
  ASSERT_NE(pPane->GetKeyOf(5), nullptr) << "FinloEI.TE";
  EXPECT_GT(pPane->GetKeyOf(0)->GetTickCurrentIndex(2), 15) << "list 2 by minute";
  EXPECT_GT(pPane->GetKeyOf(0)->GetTickCurrentIndex(19), 15) << "list 19 by minute";

  CClientDC dc(pPane);
  CDC mem;
  CBitmap bmp;
  CRect rc;
  pPane->GetClientRect(&rc);
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()));
  CBitmap* pOld = mem.SelectObject(&bmp);
  pPane->DrawPane(&mem);
  const BarItemRecord* r0 = pPane->GetItemRecord(0);
  const BarItemRecord* r1 = pPane->GetItemRecord(1);
  ASSERT_TRUE(r0 && r1);
  EXPECT_EQ(std::string(r0->text).rfind("加權 內外盤量比", 0), 0u) << r0->text;
  EXPECT_EQ(std::string(r1->text).rfind("加權 漲跌家數", 0), 0u) << r1->text;
  EXPECT_LT(r0->rect.bottom, r1->rect.bottom) << "rows stack downwards";
  EXPECT_EQ(pPane->GetLayout(), 101) << "a wide pane puts label and bar side by side";
  // The item-3 row's bars show both colours of a split (the market has both sides by now).
  std::set<COLORREF> colours;
  for (int x = r1->rect.left + 2; x < r1->rect.right - 2; x += 3)
    for (int y = r1->rect.top + 1; y < r1->rect.bottom - 1; y++) colours.insert(mem.GetPixel(x, y));
  EXPECT_GE(colours.size(), 3u) << "frame and two shares";
  mem.SelectObject(pOld);
  // The tip of a row is its record's text; outside the rows, none.
  EXPECT_EQ(pPane->OnToolHitTest(CPoint(r1->rect.left + 2, r1->rect.top + 1), nullptr), 1);
  EXPECT_EQ(pPane->OnToolHitTest(CPoint(1, rc.bottom - 2), nullptr), -1);

  // A narrow pane switches to label above bar.
  pPane->SetWindowPos(nullptr, 0, 0, 120, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
  pPane->DrawPane(&dc);
  EXPECT_EQ(pPane->GetLayout(), 100);
}

TEST_F(MarketPanesTest, IndexBarItemMenuNotificationsAndVisibility) {
  auto* pPane = OpenPane<CBarPaneWnd>(2);
  ASSERT_NE(pPane, nullptr);
  CBarModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  // Switching off the last shown item leaves it shown; another item joins at the end.
  Command(pPane, CBarPaneWnd::kFirstItemCmd);
  EXPECT_EQ(Vec(pData->GetSelectArray()), std::vector<UINT>{3});
  CBarModeData copy;
  copy = *pData;
  copy.SetBarIDArray(Ids({3, 101}));
  pPane->ApplyModeData(&copy);
  Command(pPane, CBarPaneWnd::kFirstItemCmd + 1);
  EXPECT_EQ(Vec(pData->GetSelectArray()), (std::vector<UINT>{3, 101}));
  ASSERT_NE(pPane->GetKeyOf(1), nullptr) << "OTC.TW joins the pool";
  Command(pPane, CBarPaneWnd::kFirstItemCmd);
  EXPECT_EQ(Vec(pData->GetSelectArray()), std::vector<UINT>{101});
  EXPECT_EQ(pPane->GetKeyOf(0), nullptr) << "TSE.TW leaves with its last item";

  // Records: a quote names the key in any case; kind 4 lists its series, a count of 0 means all.
  CStockKey* pKey = pPane->GetKeyOf(1);
  ASSERT_NE(pKey, nullptr);
  unsigned char rec[80] = {};
  std::memcpy(rec, "otc.tw", 6);
  EXPECT_TRUE(CBarPaneWnd::IsNotifyForKey(3, rec, 0, pKey));
  const int32_t one = 1;
  const int16_t five = 5;
  std::memcpy(rec + 20, &one, 4);
  std::memcpy(rec + 24, &five, 2);
  EXPECT_TRUE(CBarPaneWnd::IsNotifyForKey(4, rec, 5, pKey));
  EXPECT_FALSE(CBarPaneWnd::IsNotifyForKey(4, rec, 4, pKey));
  std::memset(rec + 20, 0, 4);
  EXPECT_TRUE(CBarPaneWnd::IsNotifyForKey(5, rec, 4, pKey)) << "count 0: every series";
  std::memcpy(rec, "TSE.TW", 7);
  EXPECT_FALSE(CBarPaneWnd::IsNotifyForKey(3, rec, 0, pKey));
  EXPECT_FALSE(CBarPaneWnd::IsNotifyForKey(3, nullptr, 0, pKey));

  // Hidden, the subscriptions go; shown, every item is asked again.
  pPane->ShowPane(FALSE);
  EXPECT_EQ(pPane->GetKeyOf(1), nullptr);
  pPane->ShowPane(TRUE);
  ASSERT_NE(pPane->GetKeyOf(1), nullptr);
  EXPECT_GT(pPane->GetKeyOf(1)->GetTickCurrentIndex(4), 0);
}

TEST_F(MarketPanesTest, IndexBarSheetChoosesItemsByIdOkAppliesCancelKeeps) {
  zephtest::RegionResourceScope region;
  auto* pPane = OpenPane<CBarPaneWnd>(2);
  ASSERT_NE(pPane, nullptr);
  CBarModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  CBarModeData start;
  start = *pData;
  start.SetBarIDArray(Ids({7, 500}));
  start.SetSelectArray(Ids({7}));
  pPane->ApplyModeData(&start);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = PageWith(dlg, 1203);
      ASSERT_NE(page, (HWND)NULL);
      HWND chosen = ::GetDlgItem(page, 1203), avail = ::GetDlgItem(page, 1202);
      EXPECT_EQ(::SendMessageA(chosen, LB_GETCOUNT, 0, 0), 1) << "an id no category holds is dropped";
      // Item 7 ("... 上市漲跌") is chosen; item 8 ("... 上市漲跌停") begins with its text and is still offered.
      const LRESULT n = ::SendMessageA(avail, LB_GETCOUNT, 0, 0);
      EXPECT_EQ(n, 12);
      LRESULT at8 = -1;
      for (LRESULT i = 0; i < n; i++)
        if (::SendMessageA(avail, LB_GETITEMDATA, i, 0) == 8) at8 = i;
      ASSERT_GE(at8, 0);
      ::SendMessageA(avail, LB_SETCURSEL, at8, 0);
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(page, 1101));
      EXPECT_EQ(::SendMessageA(chosen, LB_GETCOUNT, 0, 0), 2);
      EXPECT_EQ(::SendMessageA(chosen, LB_GETITEMDATA, 1, 0), 8) << "inserted after the selected item";
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 1104))) << "the last item cannot move down";
      // Move it up: item 8 first.
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1103, BN_CLICKED), (LPARAM)::GetDlgItem(page, 1103));
      EXPECT_EQ(::SendMessageA(chosen, LB_GETITEMDATA, 0, 0), 8);
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 1103)));
      ::SendDlgItemMessageA(page, 1182, BM_SETCHECK, BST_UNCHECKED, 0);
      if (ok)
        dlgtest::Ok(dlg);
      else
        dlgtest::Cancel(dlg);
    }});
    Command(pPane, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(Vec(pData->GetBarIDArray()), ok ? (std::vector<UINT>{8, 7}) : (std::vector<UINT>{7, 500}));
    EXPECT_EQ(Vec(pData->GetSelectArray()), ok ? (std::vector<UINT>{8, 7}) : (std::vector<UINT>{7}));
    EXPECT_EQ(pData->GetShowTitle(), ok ? 0 : 1);
    EXPECT_EQ(pPane->GetItemCount(), ok ? 2 : 1);
  }
}

// ---- the bid/ask pane

namespace {

std::vector<int> Keys(int nDataType) {
  CUIntArray keys;
  CBidAskModeData::DataTypeKeys(nDataType, keys);
  std::vector<int> v;
  for (INT_PTR i = 0; i < keys.GetSize(); i++) v.push_back(static_cast<int>(keys[i]));
  return v;
}

// The row times a sequence of record times leaves, by the pane's period rule.
std::vector<int> RowTimes(int nFreq, const std::vector<int>& times) {
  std::vector<int> rows;
  for (size_t i = 0; i < times.size(); i++) {
    const int last = rows.empty() ? CBidAskPaneWnd::kNoValue : rows.back();
    if (CBidAskPaneWnd::ReplacesLastRow(last, times[i], static_cast<int>(i), nFreq)) rows.back() = times[i];
    else rows.push_back(times[i]);
  }
  return rows;
}

int Hms(int h, int m, int s) { return h * 3600 + m * 60 + s; }

}  // namespace

TEST(BidAskRules, DataKeysPeriodsAxisAndPatterns) {
  const std::pair<int, std::vector<int>> keys[] = {{0, {0}},           {101, {6, 4}}, {111111, {6, 5, 4, 3, 2, 1}},
                                                   {100100, {4, 1}},   {110000, {2, 1}}, {1, {6}}, {22, {6, 5}}};
  for (const auto& [type, want] : keys) EXPECT_EQ(Keys(type), want) << type;

  struct Period {
    int freq;
    std::vector<int> times, rows;
  };
  const Period periods[] = {
      // A minute closes at its boundary; the next record opens a new row.
      {101, {Hms(9, 0, 10), Hms(9, 0, 40), Hms(9, 1, 0), Hms(9, 1, 20)}, {Hms(9, 1, 0), Hms(9, 1, 20)}},
      // 09:03 is no five-minute boundary, 09:05 is.
      {105, {Hms(9, 1, 0), Hms(9, 3, 0), Hms(9, 5, 0), Hms(9, 6, 0)}, {Hms(9, 5, 0), Hms(9, 6, 0)}},
      // Every distinct time its own row; the same time replaces.
      {115, {Hms(9, 1, 0), Hms(9, 1, 0), Hms(9, 1, 5)}, {Hms(9, 1, 0), Hms(9, 1, 5)}},
  };
  for (const Period& c : periods) EXPECT_EQ(RowTimes(c.freq, c.times), c.rows) << c.freq;

  struct Axis {
    double max, min, wantMax, wantMin;
  };
  const Axis axes[] = {{47.3, 0, 60, 0}, {101, 0, 150, 0}, {9.5, 7, 13, 7}, {2.4, 0, 3, 0}, {0, 0, 3, 0}};
  for (const Axis& a : axes) {
    CBidAskChart::Range r;
    r.dMax = a.max, r.dMin = a.min, r.dStripMax = 0, r.dStripMin = 0;
    CBidAskChart::NormalizeAxisRange(r);
    EXPECT_EQ(r.dMax, a.wantMax) << a.max;
    EXPECT_EQ(r.dMin, a.wantMin) << a.max;
  }

  EXPECT_EQ(CBidAskQuoteTable::SelectPattern(1, 1, 1), 40227u);
  EXPECT_EQ(CBidAskQuoteTable::SelectPattern(1, 2, 3), 40239u);
  EXPECT_EQ(CBidAskQuoteTable::SelectPattern(3, 2, 1), 40234u);
  EXPECT_EQ(CBidAskQuoteTable::SelectPattern(2, 1, 3), 40236u);
  EXPECT_EQ(CBidAskQuoteTable::SelectPattern(2, 3, 1), 40237u);
  EXPECT_EQ(CBidAskQuoteTable::ValueText(-0.0001, FALSE, FALSE), "0.00") << "no negative zero";

  // Ratios with a zero denominator are 0; types 9 and 10 draw series 3 alone.
  const std::vector<std::vector<int>> rows = {{Hms(9, 5, 0), 30, 60, 10, 0, 0, 0, 5, 0, 0, 0, 0, 0},
                                              {Hms(9, 10, 0), 50, 90, 20, 0, 10, 30, 5, 0, 0, 0, 0, 0}};
  std::vector<double> series[3];
  BOOL visible[3];
  CBidAskChart::Range r;
  CBidAskChart::BuildSeries(4, rows, FALSE, series, visible, r);
  EXPECT_EQ(series[0][0], 0.0) << "c1 / c5 with c5 = 0";
  EXPECT_EQ(series[0][1], 5.0);
  EXPECT_EQ(series[2][0], 2.0);
  CBidAskChart::BuildSeries(9, rows, FALSE, series, visible, r);
  EXPECT_FALSE(visible[0] || visible[1]);
  EXPECT_TRUE(visible[2]);
  EXPECT_DOUBLE_EQ(series[2][1], (20 - 30) * 0.01) << "the change of c1 - c2 since the row before";
  // The axis in the lines' units: axis value = series value / divisor, 100 but for FinloEI.TE.
  const std::vector<std::vector<int>> big = {{Hms(9, 5, 0), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                             {Hms(9, 10, 0), 4000, 2000, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  for (auto [finlo, wantMax] : std::vector<std::pair<BOOL, double>>{{FALSE, 3}, {TRUE, 60}}) {
    CBidAskChart::Range range;
    CBidAskChart::BuildSeries(5, big, finlo, series, visible, range);
    EXPECT_DOUBLE_EQ(series[0][1], 40.0);
    EXPECT_DOUBLE_EQ(range.dMax, wantMax) << "finlo " << finlo;
  }
}

TEST(BidAskModeDataKeys, LoadDefaultsEarlierFormatAndChecks) {
  CBidAskModeData d;
  ASSERT_TRUE(pagetest::LoadText(d, "<Mode ID=\"OTC.TW\" Freq=\"1\" ShowTab=\"0\" ShowChart=\"0\" ShowTable=\"0\"/>"));
  EXPECT_EQ(d.GetID(), "OTC.TW");
  EXPECT_EQ(d.GetFreq(), 101) << "an earlier format's 1";
  EXPECT_EQ(Vec(d.GetChartIDs()), (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "missing: every type";
  EXPECT_EQ(Vec(d.GetSelectChartIDs()).size(), 10u);
  d.SetFreq(7);
  d.SetType(11);
  d.ResetDefaults();
  EXPECT_EQ(d.GetFreq(), 105);
  EXPECT_EQ(d.GetType(), 5);
  EXPECT_EQ(d.GetShowTable(), 1) << "one half stays shown";
  EXPECT_EQ(d.GetShowTab(), 0);
  EXPECT_EQ(d.GetShowCol(13), 1);
  EXPECT_EQ(d.GetBidAskSet(-1), 0);
  // The effective types: the defaults while ChartID is empty, then SelectChartID, else ChartID.
  CBidAskModeData fresh;
  EXPECT_EQ(Vec(fresh.GetEffectiveChartIDs()).size(), 10u);
  fresh.SetChartIDs(Ids({4, 1, 7}));
  EXPECT_EQ(Vec(fresh.GetEffectiveChartIDs()), (std::vector<UINT>{4, 1, 7}));
  fresh.SetSelectChartIDs(Ids({4, 7}));
  EXPECT_EQ(Vec(fresh.GetEffectiveChartIDs()), (std::vector<UINT>{4, 7}));
  // A round trip keeps what differs from the defaults.
  d.SetShowCol(3, 0);
  d.SetBidAskSet(2, 1);
  d.SetSplitSizes(3, 2);
  CBidAskModeData reread;
  ASSERT_TRUE(pagetest::LoadText(reread, pagetest::SaveText(d)));
  EXPECT_FALSE(pagetest::LoadText(reread, "<Mode ID=\"TSE.TW\"/>")) << "Freq is required";
  ASSERT_TRUE(pagetest::LoadText(reread, pagetest::SaveText(d)));
  EXPECT_EQ(reread.GetShowCol(3), 0);
  EXPECT_EQ(reread.GetBidAskSet(2), 1);
  EXPECT_EQ(reread.GetShowTab(), 0);
  int top = 0, down = 0;
  reread.GetSplitSizes(top, down);
  EXPECT_EQ(top * 10 + down, 32);
}

TEST_F(MarketPanesTest, BidAskPaneTablesTheOrderFlowAndShowsChartOverTable) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  ASSERT_NE(pPane->GetKey(), nullptr) << "TSE.TW";
  EXPECT_FALSE(pPane->IsUsingSeries2()) << "the market's order flow has entries";
  const int rows = pPane->GetRowCount();
  ASSERT_GT(rows, 3);
  for (int i = 0; i + 1 < rows; i++) {
    const int t = pPane->GetCellValue(i, 0);
    EXPECT_EQ(t % 300, 0) << "a closed row ends on a five-minute boundary: " << t;
    EXPECT_LT(t, pPane->GetCellValue(i + 1, 0));
    EXPECT_LE(pPane->GetCellValue(i, 1), pPane->GetCellValue(i + 1, 1)) << "cumulative buy orders";
  }
  EXPECT_GT(pPane->GetCellValue(rows - 1, 1), 0);
  EXPECT_EQ(pPane->GetCellValue(0, 13), CBidAskPaneWnd::kNoValue);
  EXPECT_EQ(pPane->GetCellValue(rows, 0), CBidAskPaneWnd::kNoValue);

  CBidAskSplitWnd& split = pPane->GetSplit();
  ASSERT_EQ(split.GetPaneCount(), 2);
  CBidAskChart* pChart = split.GetChartPane();
  CBidAskQuoteTable* pTable = split.GetTablePane();
  ASSERT_TRUE(pChart && pTable);
  CRect rcChart, rcTable;
  pChart->GetWindowRect(&rcChart);
  pTable->GetWindowRect(&rcTable);
  EXPECT_LT(rcChart.top, rcTable.top) << "the chart over the table";
  {
    // Each half framed: lit along its bottom, the background colour at the right.
    split.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect gap(rcChart.left, rcChart.bottom, rcChart.right, rcTable.top);
    split.ScreenToClient(&gap);
    CClientDC dc(&split);
    const COLORREF background = GetDrawHelperHooks().fnColorScheme(&split)->GetColor(20);
    EXPECT_EQ(dc.GetPixel(gap.CenterPoint().x, gap.top), ::GetSysColor(COLOR_HIGHLIGHT));
    CRect client;
    split.GetClientRect(&client);
    EXPECT_EQ(dc.GetPixel(client.right - 2, client.CenterPoint().y), background) << "right of the halves";
  }
  EXPECT_EQ(pChart->GetSeries(0).size(), static_cast<size_t>(rows));
  EXPECT_EQ(pChart->GetTabs().GetItemCount(), 10);
  EXPECT_EQ(pChart->GetSelectedTab(), 4) << "type 5";
  // A reload puts the inspector on the newest point: series 3's last value
  // on the quote's date.
  double value = 0;
  int date = 0, index = 0;
  ASSERT_TRUE(pChart->GetLastPoint(&value, &date, &index));
  EXPECT_EQ(index, static_cast<int>(pChart->GetSeries(2).size()) - 1);
  EXPECT_EQ(value, static_cast<int>(pChart->GetSeries(2).back()));
  EXPECT_EQ(date, pPane->GetKey()->GetField(3));
  pChart->SetHasInspectValue(FALSE);
  split.ReloadAll();
  EXPECT_TRUE(pChart->HasInspectValue());
  CString title;
  pPane->GetTitle(&title);
  EXPECT_EQ(title, "加權指數 買賣力道");
  EXPECT_EQ(pPane->BuildTitleText(), "加權指數 五分鐘委買賣 累計委買");

  // Printing draws title, chart lines and table into one picture.
  CRect rc;
  pPane->GetClientRect(&rc);
  CClientDC dc(pPane);
  CDC mem;
  CBitmap bmp;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()));
  CBitmap* pOld = mem.SelectObject(&bmp);
  pPane->DrawToDC(&mem, FALSE);
  std::set<COLORREF> chart, table;
  CRect c = rcChart, t = rcTable;
  pPane->ScreenToClient(&c);
  pPane->ScreenToClient(&t);
  for (int x = c.left; x < c.right; x += 2)
    for (int y = c.top; y < c.bottom; y += 2) chart.insert(mem.GetPixel(x, y));
  for (int x = t.left; x < t.right; x += 2)
    for (int y = t.top; y < t.bottom; y += 2) table.insert(mem.GetPixel(x, y));
  mem.SelectObject(pOld);
  EXPECT_GE(chart.size(), 4u) << "background, plot, grid and lines";
  EXPECT_GE(table.size(), 3u) << "background, texts in their colours";

  // Without the limit fields each side leaves out its part at the limit prices (351-354).
  CStockKey* pKey = pPane->GetKey();
  const int n = pKey->GetTickCurrentIndex(33);
  ASSERT_GT(n, 0);
  EXPECT_EQ(pPane->GetCellValue(rows - 1, 1), pKey->GetTickField(33, n - 1, 40));
  CBidAskModeData limits;
  limits = *pData;
  limits.SetUpDownLimit(0);
  pPane->ApplyModeData(&limits);
  pKey = pPane->GetKey();  // subscribed again
  ASSERT_NE(pKey, nullptr);
  EXPECT_EQ(pPane->GetCellValue(pPane->GetRowCount() - 1, 1),
            pKey->GetTickField(33, n - 1, 40) - pKey->GetTickField(33, n - 1, 351));
  EXPECT_EQ(pPane->GetCellValue(pPane->GetRowCount() - 1, 6),
            pKey->GetTickField(33, n - 1, 43) - pKey->GetTickField(33, n - 1, 354));
  EXPECT_EQ(pPane->GetCellValue(pPane->GetRowCount() - 1, 3), pKey->GetTickField(33, n - 1, 97)) << "no limit part";
  limits.SetUpDownLimit(1);
  pPane->ApplyModeData(&limits);

  // Another symbol: only a market's.
  pPane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2330.TW"));
  EXPECT_EQ(pData->GetID(), "TSE.TW");
  pPane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("OTC.TW"));
  EXPECT_EQ(pData->GetID(), "OTC.TW");
  ASSERT_NE(pPane->GetKey(), nullptr);
  EXPECT_GT(pPane->GetRowCount(), 3);
  EXPECT_EQ(pPane->BuildTitleText(), "櫃買指數 五分鐘委買賣 累計委買");

  // One minute: a row a minute.
  Command(pPane, 8512);
  EXPECT_EQ(pData->GetFreq(), 101);
  EXPECT_GT(pPane->GetRowCount(), 4 * rows - 8);
  // With the table alone, space cycles the period 101 -> 115 -> 105; with the chart it steps the type.
  pPane->SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(pData->GetType(), 6) << "the chart's next type";
  CBidAskModeData copy;
  copy = *pData;
  copy.SetShowChart(0);
  pPane->ApplyModeData(&copy);
  EXPECT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetChartPane(), nullptr);
  ASSERT_NE(split.GetTablePane(), nullptr);
  pPane->SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(pData->GetFreq(), 115);
  pPane->SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(pData->GetFreq(), 105);
  copy = *pData;
  copy.SetShowChart(1);
  pPane->ApplyModeData(&copy);
  ASSERT_EQ(split.GetPaneCount(), 2);
  EXPECT_NE(split.GetChartPane(), nullptr) << "the chart comes back above the table";
}

// Hiding a half through the pane's settings merges it away and the other
// fills the pane; showing it again inserts a new one, the chart always above.
// The half that stays is the same window with its state: the chart keeps its
// inspector value, the tool it hosts and its picture.
TEST_F(MarketPanesTest, BidAskSplitKeepsTheStayingHalfAcrossHideAndShow) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskSplitWnd& split = pPane->GetSplit();
  CBidAskChart* pChart = split.GetChartPane();
  CBidAskQuoteTable* pTable = split.GetTablePane();
  ASSERT_TRUE(pChart && pTable);
  const HWND hChart = pChart->m_hWnd, hTable = pTable->m_hWnd;
  CToolMgr mgr;
  RegisterInspectorTool(mgr);
  pChart->SetToolMgr(&mgr);
  ASSERT_TRUE(mgr.SetActiveTool(CInspectorTool::kID));
  mgr.AttachToolToWnd(pChart, TRUE);
  ASSERT_TRUE(mgr.IsActiveToolHost(pChart));
  pChart->SetHasInspectValue(TRUE);
  CRect client;
  split.GetClientRect(&client);
  auto Apply = [&](int chart, int table) {
    CBidAskModeData copy;
    copy = *pPane->GetSettings();
    copy.SetShowChart(chart);
    copy.SetShowTable(table);
    pPane->ApplyModeData(&copy);
  };

  Apply(1, 0);
  ASSERT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetPane(0)->m_hWnd, hChart) << "the chart stays";
  EXPECT_EQ(split.GetTablePane(), nullptr);
  EXPECT_FALSE(::IsWindow(hTable));
  split.GetClientRect(&client);
  EXPECT_GT(split.GetPaneRect(0).Height(), client.Height() - 4) << "the chart fills the pane " << client.Height();
  EXPECT_TRUE(pChart->HasInspectValue());
  EXPECT_TRUE(mgr.IsActiveToolHost(pChart));
  Apply(1, 1);
  ASSERT_EQ(split.GetPaneCount(), 2);
  EXPECT_EQ(split.GetPane(0)->m_hWnd, hChart) << "the same chart, above";
  ASSERT_NE(split.GetTablePane(), nullptr);
  EXPECT_EQ(split.GetPane(1), split.GetTablePane()) << "a new table below";
  EXPECT_LT(split.GetPaneRect(0).bottom, split.GetPaneRect(1).top);
  EXPECT_TRUE(pChart->HasInspectValue());
  EXPECT_TRUE(mgr.IsActiveToolHost(pChart));
  EXPECT_EQ(pPane->GetSettings()->GetShowTable(), 1);

  // The table alone, then the chart again: inserted above the same table.
  pTable = split.GetTablePane();
  const HWND hTable2 = pTable->m_hWnd;
  pChart->SetToolMgr(nullptr);
  Apply(0, 1);
  ASSERT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetPane(0)->m_hWnd, hTable2);
  EXPECT_FALSE(::IsWindow(hChart));
  EXPECT_EQ(pPane->GetSettings()->GetShowChart(), 0);
  Apply(1, 1);
  ASSERT_EQ(split.GetPaneCount(), 2);
  EXPECT_EQ(split.GetPane(1)->m_hWnd, hTable2) << "the same table, below";
  ASSERT_NE(split.GetChartPane(), nullptr);
  EXPECT_EQ(split.GetPane(0), split.GetChartPane()) << "the chart is always the upper half";
  CRect rcChart, rcTable;
  split.GetPane(0)->GetWindowRect(&rcChart);
  split.GetPane(1)->GetWindowRect(&rcTable);
  EXPECT_LT(rcChart.bottom, rcTable.top) << "the windows where their areas are";
  // Neither asked: the settings' check asks for the table.
  Apply(0, 0);
  ASSERT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetPane(0)->m_hWnd, hTable2);
}

// The drawing tools and the inspector on the bid/ask chart: two areas (the
// main area "1" and the first-bucket strip "FIRST"), points that go from
// screen to chart and back onto the same row, moves across the areas, the
// inspector's lines by chart type and the cursor's read-outs.
// A notice within the newest bucket repaints only the main area's band from
// the bucket before it, and that band holds what a whole repaint draws; a
// reload (kind 6) repaints the whole chart.
TEST_F(MarketPanesTest, BidAskChartRepaintsTheNewestBucketsBandAlone) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskChart* pChart = pPane->GetSplit().GetChartPane();
  ASSERT_NE(pChart, nullptr);
  {
    // No rows yet (a pane opening before its data): whole and band paints draw the empty plot.
    pPane->ClearTable();
    pChart->RecalcData();
    pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect part(40, 40, 60, 60);
    pChart->RedrawWindow(&part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(pChart->GetDrawnFromRow(), 0);
    EXPECT_EQ(pChart->GetRange().dMax, 3) << "all values 0: the axis 0 to 3";
    pPane->RebuildTable();
    pChart->RecalcData();
  }
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CRect client;
  pChart->GetClientRect(&client);
  CClientDC dc(pChart);
  auto Grab = [&] {
    std::vector<COLORREF> px;
    for (int y = client.top; y < client.bottom; y += 2)
      for (int x = client.left; x < client.right; x++) px.push_back(dc.GetPixel(x, y));
    return px;
  };
  const std::vector<COLORREF> whole = Grab();
  CRect band;
  pChart->UpdateLiveRows(4, &band);
  ASSERT_FALSE(band.IsRectEmpty());
  EXPECT_LT(band.Width(), 16) << "from the bucket before the newest to the newest";
  CToolAreaInfo main;
  ASSERT_TRUE(pChart->GetAreaInfo(0, &main));
  EXPECT_EQ(band.top, main.rcArea.top);
  EXPECT_EQ(band.bottom, main.rcArea.bottom);
  // Spoil the band and a column beside it: the band's repaint restores the
  // band alone.
  const COLORREF spoil = RGB(255, 0, 255);
  dc.FillSolidRect(&band, spoil);
  const int beside = band.left > client.left + 40 ? band.left - 20 : band.right + 20;
  dc.FillSolidRect(beside, band.top, 1, band.Height(), spoil);
  pChart->InvalidateRect(&band, FALSE);
  pChart->UpdateWindow();
  const std::vector<COLORREF> after = Grab();
  ASSERT_EQ(after.size(), whole.size());
  int nDiffer = 0;
  for (size_t i = 0; i < whole.size(); i++) {
    const int x = client.left + int(i % size_t(client.Width())), y = client.top + 2 * int(i / size_t(client.Width()));
    if (x == beside && y >= band.top && y < band.bottom) {
      EXPECT_EQ(after[i], spoil) << "outside the band: not repainted";
    } else if (after[i] != whole[i]) {
      nDiffer++;
    }
  }
  EXPECT_EQ(nDiffer, 0) << "the band as a whole repaint draws it";
  EXPECT_FALSE(pChart->IsRedrawAllPending());
  EXPECT_EQ(pChart->GetDrawnFromRow(), pPane->GetRowCount() - 2) << "the next paint draws from the row before the newest";

  // A repaint elsewhere comes from the kept picture.
  const CRect column(beside, band.top, beside + 1, band.bottom);
  pChart->InvalidateRect(&column, FALSE);
  pChart->UpdateWindow();
  EXPECT_EQ(Grab(), whole);

  // The newest bucket changes in place: the band drawn on the kept picture
  // leaves nothing of its old line, as a whole repaint of the new rows.
  std::vector<std::vector<int>> rows;
  for (int i = 0; i < pPane->GetRowCount(); i++) {
    std::vector<int> row(CBidAskPaneWnd::kColumns);
    for (int c = 0; c < CBidAskPaneWnd::kColumns; c++) row[size_t(c)] = pPane->GetCellValue(i, c);
    rows.push_back(row);
  }
  const size_t n = rows.size();
  for (int c : {1, 2, 3, 5, 6, 7}) rows[n - 1][size_t(c)] = (rows[n - 2][size_t(c)] + rows[n - 1][size_t(c)]) / 2;
  pPane->SetTable(rows);
  pChart->UpdateLiveRows(5, &band);
  ASSERT_LT(band.Width(), 16) << "the same axis: a band, not the whole chart";
  pChart->InvalidateRect(&band, FALSE);
  pChart->UpdateWindow();
  const std::vector<COLORREF> live = Grab();
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Grab(), live);
  CRect all;
  pChart->UpdateLiveRows(6, &all);
  EXPECT_EQ(all, client);
}

TEST_F(MarketPanesTest, BidAskChartServesTheToolsInItsTwoAreas) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskModeData* pData = pPane->GetSettings();
  CBidAskModeData copy;
  copy = *pData;
  copy.SetType(3);  // increments of the sell side: the market's first bucket gets its strip
  pPane->ApplyModeData(&copy);
  CBidAskChart* pChart = pPane->GetSplit().GetChartPane();
  ASSERT_NE(pChart, nullptr);
  ASSERT_TRUE(pChart->GetRange().bStrip);
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_NE(pPane->GetKey(), nullptr);
  const int date = pPane->GetKey()->GetField(3);
  const int rows = pPane->GetRowCount();
  ASSERT_GT(rows, 3);

  for (auto [key, area] : std::vector<std::pair<const char*, int>>{{"1", 0}, {"FIRST", 1}, {"first", -1}, {"0", -1}})
    EXPECT_EQ(pChart->ParseAreaKeyText(key, 0), area) << key;
  CString key;
  EXPECT_TRUE(pChart->GetAreaKeyText(1, key));
  EXPECT_EQ(key, "FIRST");
  EXPECT_FALSE(pChart->GetAreaKeyText(2, key));
  EXPECT_EQ(pChart->GetToolPaneFlags(), 0x1001);

  RECT tool;
  ASSERT_TRUE(pChart->GetToolRect(&tool));
  CToolAreaInfo strip, main;
  ASSERT_TRUE(pChart->GetAreaInfo(1, &strip));
  ASSERT_TRUE(pChart->GetAreaInfo(0, &main));
  EXPECT_EQ(strip.rcArea.bottom, main.rcArea.top) << "the strip over the main area";
  EXPECT_EQ(main.nFreq, 3) << "five-minute rows";
  EXPECT_LE(main.rcData.right, main.rcArea.right);
  EXPECT_GT(main.rcData.right, main.rcArea.left) << "the data end at the last row's time";
  POINT inStrip{strip.rcArea.left + 5, strip.rcArea.top + 1}, inMain{main.rcArea.left + 5, main.rcArea.bottom - 2},
      outside{tool.left - 3, main.rcArea.top + 5};
  CToolAreaInfo hit;
  EXPECT_EQ(pChart->HitTestArea(&inStrip, &hit, FALSE), 1);
  EXPECT_EQ(hit.rcArea, strip.rcArea);
  EXPECT_EQ(pChart->HitTestArea(&inMain, nullptr, FALSE), 0);
  EXPECT_EQ(pChart->HitTestArea(&outside, nullptr, FALSE), -1);

  // A row's x goes to that row and back to the same x; the value to the same y.
  const int row = rows / 2;
  CChartPoint at;
  POINT p{0, 0};
  ASSERT_TRUE(pChart->ChartToScreen(0, &at, &p)) << "row 0";
  at.nXIndex = row;
  at.dValue = 0;
  ASSERT_TRUE(pChart->ChartToScreen(0, &at, &p));
  POINT q{p.x, main.rcArea.top + main.rcArea.Height() / 2};
  CChartPoint cp;
  ASSERT_TRUE(pChart->ScreenToChart(0, &q, &cp));
  EXPECT_EQ(cp.nXIndex, row);
  EXPECT_EQ(cp.nTickIndex, row);
  EXPECT_EQ(cp.nDate, date);
  EXPECT_EQ(cp.anValue[0], static_cast<int>(pChart->GetSeries(0)[static_cast<size_t>(row)]));
  EXPECT_EQ(cp.anValue[3], cp.anValue[2]) << "series 3 twice";
  POINT back{0, 0};
  ASSERT_TRUE(pChart->ChartToScreen(0, &cp, &back));
  EXPECT_EQ(back.x, p.x);
  EXPECT_NEAR(back.y, q.y, 1);
  EXPECT_TRUE(pChart->IsPointShown(&cp, 0, 0));
  CChartPoint other = cp;
  other.anValue[1] += 1;
  EXPECT_FALSE(pChart->IsPointShown(&other, 0, 0)) << "the bar's values changed";
  // A stored point comes back on the quote's date only, and not past the series.
  CChartPoint resolved;
  BOOL shown = FALSE;
  EXPECT_TRUE(pChart->ResolvePoint(0, 0, date, row, cp.dValue, &resolved, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(resolved, cp);
  EXPECT_FALSE(pChart->ResolvePoint(0, 0, date - 1, row, cp.dValue, &resolved, &shown));
  EXPECT_FALSE(shown);
  EXPECT_FALSE(pChart->ResolvePoint(0, 0, date, rows + 5, cp.dValue, &resolved, &shown));
  // Following the newest entry keeps the point inside the area.
  POINT follow{0, 0};
  ASSERT_TRUE(pChart->ChartToScreenEx(0, &follow, &cp, TRUE, nullptr));
  EXPECT_LT(follow.x, main.rcArea.right);
  EXPECT_GE(follow.x, back.x);

  // Arrow moves: a row to the right; up out of the main area's top into the strip keeps row and value.
  CChartPoint to;
  int newArea = -1;
  BYTE down = 0, up = 0;
  EXPECT_TRUE(pChart->MovePoint(0, &cp, &to, 1, 0, &newArea, &down, &up));
  EXPECT_EQ(to.nXIndex, row + 1);
  EXPECT_EQ(newArea, 0);
  CChartPoint top = cp;
  top.dValue = pChart->GetRange().dMax * 100;  // the axis top in series units
  EXPECT_TRUE(pChart->MovePoint(0, &top, &to, 0, -3, &newArea, &down, &up));
  EXPECT_EQ(newArea, 1);
  EXPECT_TRUE(up);
  EXPECT_FALSE(down);
  EXPECT_EQ(to.nXIndex, row);
  EXPECT_EQ(to.dValue, top.dValue);
  CChartPoint low = cp;
  low.dValue = pChart->GetRange().dStripMin * 100;
  pChart->MovePoint(1, &low, &to, 0, 3, &newArea, &down, &up);
  EXPECT_EQ(newArea, 0) << "down out of the strip";
  EXPECT_TRUE(down);

  // The inspector: time, symbol, heading, the type's value lines, the cursor value.
  InspectRow lines[CToolPaneBase::kMaxInspectRows];
  ASSERT_EQ(pChart->GetInspectRows(0, &top, lines), 7);
  CString t;
  const int secs = pPane->GetCellValue(row, 0);
  t.Format("%02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
  EXPECT_EQ(lines[0].strValue, t);
  EXPECT_EQ(lines[3].strLabel, "委買筆數") << "the second group counts orders";
  CString v;
  v.Format("%.2f", pChart->GetSeries(0)[static_cast<size_t>(row)] * 0.01);
  if (v == "-0.00") v = "0.00";
  EXPECT_EQ(lines[3].strValue, v);
  CString maxLess;
  maxLess.Format("%.1f", (top.dValue - 1) / 100);
  EXPECT_EQ(lines[6].strValue, maxLess) << "the axis maximum reads as one series unit less";
  auto str = [](UINT id) {
    CString t;
    t.LoadString(id);
    return t;
  };
  // The ratio types name their lines as the table heads its ratio columns:
  // amount over count, the average order and trade.
  for (auto [type, count, label] : std::vector<std::tuple<int, int, const char*>>{
           {9, 5, "委成差"}, {1, 7, "平均委買"}, {4, 7, "平均委買"}, {8, 6, "委買成交差"}, {7, 6, "委買成交差"}}) {
    copy.SetType(type);
    pPane->ApplyModeData(&copy);
    pChart = pPane->GetSplit().GetChartPane();
    ASSERT_EQ(pChart->GetInspectRows(0, &cp, lines), count) << type;
    EXPECT_EQ(lines[3].strLabel, label) << type;
    if (type == 1 || type == 4) {
      for (int k = 0; k < 3; k++) EXPECT_EQ(lines[3 + k].strLabel, str(CBidAskQuoteTable::HeaderId(9 + k))) << type << " line " << k;
    }
  }
  EXPECT_EQ(str(CBidAskQuoteTable::HeaderId(11)), "平均成交");
  // The bar tip names the symbol and the row's time.
  CString tip;
  pChart->GetStatusText(0, &cp, &tip);
  EXPECT_NE(tip.Find(t), -1) << tip;

  // The read-outs show on the point and hide when a tool leaves (area -1).
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pChart->ShowCursorLabels(0, cp, TRUE);
  EXPECT_TRUE(pChart->GetTimeLabel().IsWindowVisible());
  EXPECT_EQ(pChart->GetTimeLabel().GetLabelText(), t);
  EXPECT_TRUE(pChart->GetValueLabel().IsWindowVisible());
  CRect rv;
  pChart->GetValueLabel().GetWindowRect(&rv);
  pChart->ScreenToClient(&rv);
  EXPECT_LE(rv.right, main.rcArea.left - 1) << "left of the plot";
  pChart->ShowCursorLabels(-1, CChartPoint(), FALSE);
  EXPECT_FALSE(pChart->GetTimeLabel().IsWindowVisible());
  EXPECT_FALSE(pChart->GetValueLabel().IsWindowVisible());
  EXPECT_EQ(pChart->GetHostWnd(), pPane);
  EXPECT_EQ(pChart->GetPaneRecord(), pPane->GetPaneRecord());

  // The mouse over the chart reaches the inspector hosted there.
  CToolMgr mgr;
  RegisterInspectorTool(mgr);
  pChart->SetToolMgr(&mgr);
  ASSERT_TRUE(mgr.SetActiveTool(CInspectorTool::kID));
  pChart->AttachActiveTool();
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CToolAreaInfo now;
  ASSERT_TRUE(pChart->GetAreaInfo(0, &now));
  at.nXIndex = 1;
  ASSERT_TRUE(pChart->ChartToScreen(0, &at, &p));
  pChart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, now.rcArea.CenterPoint().y));
  auto* pInspector = dynamic_cast<CInspectorTool*>(mgr.GetActiveTool().get());
  ASSERT_NE(pInspector, nullptr);
  EXPECT_EQ(pInspector->GetPane(), pChart);
  EXPECT_EQ(pInspector->GetPoint().nXIndex, 1);
  EXPECT_EQ(pInspector->GetRows().size(), 6u) << "type 7's lines";
  pChart->CancelTool();
  pChart->SetToolMgr(nullptr);
}

// The chart's places: a bucket's time across the trading day (five seconds
// past the end still inside), a value down from the axis minimum, and back.
// With the strip in use its left edge carries the break mark.
TEST_F(MarketPanesTest, BidAskChartPlacesTimesAndValuesOnTheTradingDay) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskChart* pChart = pPane->GetSplit().GetChartPane();
  ASSERT_NE(pChart, nullptr);
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_EQ(pPane->GetSettings()->GetType(), 5);  // divisor 100, no strip
  const int hours = pPane->GetKey()->GetTradeTime(0);
  const int s = (hours / 1000000 * 60 + hours / 10000 % 100) * 60, e = (hours % 10000 / 100 * 60 + hours % 100) * 60;
  ASSERT_GT(e, s);
  CToolAreaInfo main;
  ASSERT_TRUE(pChart->GetAreaInfo(0, &main));
  const CRect& rc = main.rcArea;
  const double lo = pChart->GetRange().dMin, hi = pChart->GetRange().dMax;
  ASSERT_GT(hi, lo);
  const int rows = pPane->GetRowCount();
  for (int row : {0, rows / 2, rows - 1}) {
    const int t = pPane->GetCellValue(row, 0);
    for (double axis : {lo, (lo + hi) / 2, hi, hi + 5 * (hi - lo), lo - (hi - lo)}) {
      CChartPoint pt;
      pt.nXIndex = row;
      pt.dValue = axis * 100;
      POINT p{0, 0};
      ASSERT_TRUE(pChart->ChartToScreen(0, &pt, &p));
      const long long x = rc.left + 1 + static_cast<long long>(rc.Width() - 2) * (t - s) / (e - s + 5);
      EXPECT_EQ(p.x, std::clamp<long long>(x, rc.left, rc.right - 1)) << row;
      int y = static_cast<int>(std::trunc((rc.bottom - 1) - (axis - lo) * rc.Height() / (hi - lo)));
      y = y >= rc.bottom ? rc.bottom - 1 : y <= rc.top ? rc.top : y;
      EXPECT_EQ(p.y, y) << row << " at " << axis;
    }
  }
  // Screen to chart: the bottom row of pixels is the axis minimum, the top one step short of the maximum.
  CChartPoint cp;
  POINT bottom{rc.left + 2, rc.bottom - 1}, top{rc.left + 2, rc.top};
  ASSERT_TRUE(pChart->ScreenToChart(0, &bottom, &cp));
  EXPECT_DOUBLE_EQ(cp.dValue, 100 * lo);
  ASSERT_TRUE(pChart->ScreenToChart(0, &top, &cp));
  EXPECT_DOUBLE_EQ(cp.dValue, 100 * (lo + (rc.Height() - 1) * (hi - lo) / rc.Height()));

  CBidAskModeData copy;
  copy = *pPane->GetSettings();
  copy.SetType(3);
  copy.SetShowTable(0);  // the chart alone: a strip higher than a line of text
  pPane->ApplyModeData(&copy);
  pChart = pPane->GetSplit().GetChartPane();
  ASSERT_TRUE(pChart->GetRange().bStrip);
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CToolAreaInfo strip;
  ASSERT_TRUE(pChart->GetAreaInfo(1, &strip));
  ASSERT_GT(strip.rcArea.Height(), 20);
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(pChart);
  ASSERT_NE(pScheme, nullptr);
  CClientDC dc(pChart);
  const int x = strip.rcArea.left, y0 = strip.rcArea.top + strip.rcArea.Height() / 4;
  EXPECT_EQ(dc.GetPixel(x - 3, y0), pScheme->GetColor(21)) << "the mark's top stroke left of the edge";
  EXPECT_EQ(dc.GetPixel(x + 2, y0), pScheme->GetColor(21)) << "and right of it";
  EXPECT_EQ(dc.GetPixel(x, y0 + 2), pScheme->GetColor(20)) << "the cut in the edge";
}

// The drawing tools need price charts (the pane's flags take the inspector
// only), yet a page may hold figures under the main area's key: each paint
// draws today's on their buckets and leaves another day's out.
TEST_F(MarketPanesTest, BidAskChartDrawsTheFiguresItsPageHolds) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskChart* pChart = pPane->GetSplit().GetChartPane();
  ASSERT_NE(pChart, nullptr);
  CToolMgr tools;
  tools.Create(nullptr);
  pChart->SetToolMgr(&tools);
  tools.SetActiveTool(1);
  EXPECT_FALSE(pChart->CanUseTool(1)) << "no trend line on the bid/ask chart";
  tools.SetActiveTool(0);
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int rows = pPane->GetRowCount(), date = pPane->GetKey()->GetField(3);
  ASSERT_GT(rows, 4);
  const double lo = pChart->GetRange().dMin * 100, hi = pChart->GetRange().dMax * 100;
  CChartPoint from, to;
  from.nXIndex = 0, from.dValue = hi - (hi - lo) / 5, from.nDate = date;
  to.nXIndex = rows - 1, to.dValue = lo + (hi - lo) / 5, to.nDate = date;
  POINT a{0, 0}, b{0, 0};
  ASSERT_TRUE(pChart->ChartToScreen(0, &from, &a) && pChart->ChartToScreen(0, &to, &b));
  CClientDC dc(pChart);
  auto along = [&] {
    std::vector<COLORREF> px;
    for (int i = 1; i < 10; i++) {
      const CPoint m(a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10);
      for (int dy = -1; dy <= 1; dy++) px.push_back(dc.GetPixel(m.x, m.y + dy));
    }
    return px;
  };
  auto changedFrom = [&](const std::vector<COLORREF>& before) {
    const std::vector<COLORREF> after = along();
    int n = 0;
    for (size_t i = 0; i < before.size(); i += 3)
      if (before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2]) n++;
    return n;
  };
  const std::vector<COLORREF> before = along();
  CToolDrawAttr fig;
  fig.m_nKind = 1;
  fig.m_strName = "1";
  fig.m_nNumber = pPane->GetSettings()->GetFreq();
  ASSERT_TRUE(pChart->FillAnchor(0, from, &fig.m_anchors[0]) && pChart->FillAnchor(0, to, &fig.m_anchors[1]));
  IToolDataRecord* pRecord = pPane->GetPaneRecord();
  ASSERT_NE(pRecord, nullptr);
  pRecord->GetToolDataList()->push_back(fig);
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(changedFrom(before), 8) << "the line across the day";
  for (CToolAnchor& an : pRecord->GetToolDataList()->back().m_anchors) an.m_nDate -= 1;
  pChart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(changedFrom(before), 0) << "yesterday's figure is not on today's buckets";
  pRecord->GetToolDataList()->pop_back();
  pChart->SetToolMgr(nullptr);
}

// The table's texts of a line: a ratio over no or a zero denominator reads
// as zero, an increment below zero as "--", and the ratio pattern compares
// the ratios at the decimals they show.
TEST_F(MarketPanesTest, BidAskTableTextsRatiosAndPatterns) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskQuoteTable* pTable = pPane->GetSplit().GetTablePane();
  ASSERT_NE(pTable, nullptr);
  CBidAskModeData* pData = pPane->GetSettings();
  pData->SetDataMode(1);  // increments
  const int none = CBidAskPaneWnd::kNoValue;
  // time, c1..c3, pattern, c5..c7, pattern, ratios, pattern
  pPane->SetTable({{32700, 10000, 20000, 30000, 0, 10000, 10000, 10000, 0, 0, 0, 0, 0},
                   {33000, 20004, 30001, 40016, 0, 20000, 20000, 20000, 0, 0, 0, 0, 0},
                   {33300, 30004, 25001, 50016, 0, 30000, none, 20000, 0, 0, 0, 0, 0}});
  struct Case {
    int keys, row;
    const char* text[13];
    UINT ratioPattern;
  };
  const Case cases[] = {
      // key 6 alone: three decimals; ratios 1.0004, 1.0001, 1.0016 compare as 1.000 = 1.000 < 1.002
      {1, 1, {"", "1.000", "1.000", "1.002", "", "1.000", "1.000", "1.000", "", "1.000", "1.000", "1.002", ""}, 40229},
      // key 0: two decimals; an increment below zero, a missing and a zero denominator
      {0, 2, {"", "1.00", "--", "1.00", "", "1.00", "--", "0.00", "", "1.00", "0.00", "0.00", ""}, 40231},
  };
  for (const Case& c : cases) {
    pData->SetDataType(c.keys);
    pPane->SetDataTypeKeys(c.keys);
    CString text[13];
    UINT pattern[13];
    pTable->CellTexts(c.row, FALSE, text, pattern);
    for (int col : {1, 2, 3, 5, 6, 7, 9, 10, 11}) EXPECT_EQ(text[col], c.text[col]) << "keys " << c.keys << " column " << col;
    EXPECT_EQ(pattern[12], c.ratioPattern) << "keys " << c.keys;
  }
}

TEST_F(MarketPanesTest, BidAskSheetRefusesAndAppliesOnOkKeepsOnCancel) {
  zephtest::RegionResourceScope region;
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  CBidAskModeData* pData = pPane->GetSettings();
  ASSERT_NE(pData, nullptr);
  std::vector<UINT> told;
  const SettingsSheetHooks saved = GetSettingsSheetHooks();
  GetSettingsSheetHooks().fnShowMessageId = [&told](CWnd*, UINT nID, UINT) {
    told.push_back(nID);
    return IDOK;
  };
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    told.clear();
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = PageWith(dlg, 1242);
      ASSERT_NE(page, (HWND)NULL);
      EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, 1285))) << "TSE.TW's own box";
      EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 1286)));
      // The digits: 1169 with 1198 and 1201 gives 100100.
      ::SendDlgItemMessageA(page, 1169, BM_CLICK, 0, 0);
      ::SendDlgItemMessageA(page, 1198, BM_CLICK, 0, 0);
      ::SendDlgItemMessageA(page, 1201, BM_CLICK, 0, 0);
      ::SendDlgItemMessageA(page, 1163, BM_CLICK, 0, 0);  // one minute
      // Every column cleared: OK is refused with 43524.
      for (int id = 1186; id <= 1197; id++) ::SendDlgItemMessageA(page, id, BM_CLICK, 0, 0);
      if (ok) {
        ::SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dlg)) << "the sheet stays open";
        for (int id = 1186; id <= 1188; id++) ::SendDlgItemMessageA(page, id, BM_CLICK, 0, 0);
        // The chart-type page: a new pane offers the default types (none chosen);
        // two added, each below the chosen one and checked, then exchanged.
        ::SendMessageA(dlg, WM_COMMAND, 1116, 0);
        HWND types = PageWith(dlg, 1203);
        ASSERT_NE(types, (HWND)NULL);
        HWND chosen = ::GetDlgItem(types, 1203), avail = ::GetDlgItem(types, 1202);
        EXPECT_EQ(::SendMessageA(chosen, LB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(::SendMessageA(avail, LB_GETCOUNT, 0, 0), 10);
        for (int i = 0; i < 2; i++)
          ::SendMessageA(types, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(types, 1101));
        EXPECT_EQ(::SendMessageA(chosen, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(::SendMessageA(avail, LB_GETCOUNT, 0, 0), 8);
        ::SendMessageA(types, WM_COMMAND, MAKEWPARAM(1103, BN_CLICKED), (LPARAM)::GetDlgItem(types, 1103));
        EXPECT_EQ(::SendMessageA(chosen, LB_GETITEMDATA, 0, 0), 1);
        dlgtest::Ok(dlg);
      } else {
        dlgtest::Cancel(dlg);
      }
    }});
    Command(pPane, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_FALSE(pPane->IsModalOpen());
    EXPECT_EQ(pData->GetFreq(), ok ? 101 : 105);
    EXPECT_EQ(pData->GetDataType(), ok ? 100100 : 0);
    EXPECT_EQ(pData->GetShowCol(0), ok ? 1 : 1);
    EXPECT_EQ(pData->GetShowCol(5), ok ? 0 : 1);
    EXPECT_EQ(Vec(pData->GetChartIDs()), ok ? (std::vector<UINT>{1, 0}) : (std::vector<UINT>{}));
    EXPECT_EQ(Vec(pData->GetEffectiveChartIDs()), ok ? (std::vector<UINT>{1, 0}) : Vec(CBidAskModeData().GetEffectiveChartIDs()));
    if (CBidAskChart* pChart = pPane->GetSplit().GetChartPane()) {
      EXPECT_EQ(pChart->GetTabs().GetItemCount(), ok ? 2 : 10) << "the tabs follow the chosen types";
    }
    EXPECT_EQ(pPane->GetDataKeys(), ok ? (std::vector<int>{4, 1}) : (std::vector<int>{0}));
    EXPECT_EQ(told, ok ? std::vector<UINT>{43524} : std::vector<UINT>{});
  }
  GetSettingsSheetHooks() = saved;
}

// The pane on a PDF printer page: title, chart and table all leave ink, and
// the document ends whole.
TEST_F(MarketPanesTest, BidAskPanePrintsToAPdfPage) {
  auto* pPane = OpenPane<CBidAskPaneWnd>(7);
  ASSERT_NE(pPane, nullptr);
  ASSERT_GT(pPane->GetRowCount(), 0);
  zephtest::TempDir tmp;
  const std::string pdf = tmp.file("bidask.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  DOCINFOA di{sizeof di, "bidask", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  ASSERT_GT(StartPage(hdc), 0);
  pPane->PrintPaneAt(&dc, TRUE, 1, CRect(0, 0, 0, 0), 0, 0);
  CRect rc;
  pPane->GetClientRect(&rc);
  CRect chart, table;
  pPane->GetSplit().GetChartPane()->GetWindowRect(&chart);
  pPane->GetSplit().GetTablePane()->GetWindowRect(&table);
  pPane->ScreenToClient(&chart);
  pPane->ScreenToClient(&table);
  auto colours = [hdc](const CRect& r) {
    std::set<COLORREF> c;
    for (int y = r.top; y < r.bottom; y += 3)
      for (int x = r.left; x < r.right; x += 3) c.insert(GetPixel(hdc, x, y) & 0xFFFFFF);
    return c.size();
  };
  EXPECT_GE(colours(CRect(0, 0, rc.Width(), pPane->GetTitleHeight())), 2u) << "the title";
  EXPECT_GE(colours(chart), 4u) << "plot, grid and lines";
  EXPECT_GE(colours(table), 3u) << "the rows' texts";
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  dc.Detach();
  DeleteDC(hdc);
  struct stat st {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0);
  EXPECT_GT(st.st_size, 1000);
}

// A page printed whole: each pane kind's picture lies at its place on the
// paper (the page's fit and offset) and nowhere else but the bands' texts;
// the time-and-sales lists once landed at the paper's corner, over the header.
TEST_F(MarketPanesTest, APrintedPageHoldsEachPaneAtItsPlaceBelowTheBand) {
  for (int kind : {5, 7, 2, 3}) {
    SCOPED_TRACE(kind);
    CPaneWnd* pPane = OpenPane<CPaneWnd>(kind);
    ASSERT_NE(pPane, nullptr);
    if (auto* pTS = dynamic_cast<ZEVPaneWnd*>(pPane)) {
      ZEVModeData ticks;  // the tick lists
      ticks = *pTS->GetTSModeData();
      ticks.SetUIType(0);
      ticks.SetType(1);
      pTS->ApplyModeData(&ticks);
      ASSERT_NE(pTS->GetView(), nullptr);
    }
    const quotetest::PageInk ink = quotetest::PrintedPageInk(m_pPage, pPane);
    EXPECT_GT(ink.inPane, ink.paneSamples / 2) << "the pane's picture";
    EXPECT_EQ(ink.astray, 0) << "ink off the page's picture and the bands";
    Close();
  }
}

// The time-and-sales pane's menus: a row's symbol menu (the frame's, then the
// add-to-list and reference-price items, the row's symbol remembered), and
// the pane menu's add-to-group item disabled while no row is selected.
TEST_F(MarketPanesTest, TimeAndSalesRowSymbolMenuAndGroupItem) {
  auto* pPane = OpenPane<ZEVPaneWnd>(5);
  ASSERT_NE(pPane, nullptr);
  ZEVModeData* pData = pPane->GetTSModeData();
  ASSERT_NE(pData, nullptr);
  ZEVModeData copy;
  copy = *pData;
  copy.SetUIType(0);
  copy.SetType(1);
  pPane->ApplyModeData(&copy);
  ASSERT_NE(pPane->GetStockList(), nullptr);
  const PaneHooks saved = GetPaneHooks();
  std::vector<std::pair<UINT, UINT>> items;  // id, state
  GetPaneHooks().fnTrackMenu = [&items](CWnd*, CMenu* pMenu, CPoint) {
    items.clear();
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++)
      items.push_back({pMenu->GetMenuItemID(i), pMenu->GetMenuState(i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)});
  };
  CString keyed;
  GetPaneHooks().fnSymbolMenu = [&keyed](CWnd*, CStockKey* pKey) {
    pKey->GetID(keyed);
    auto* pMenu = new CMenu;
    pMenu->CreatePopupMenu();
    pMenu->AppendMenu(MF_STRING, 7001, "走勢圖");
    return pMenu;
  };
  pPane->ShowRowSymbolMenu(10, 10, 1);
  EXPECT_EQ(pPane->GetMenuRow(), 1);
  EXPECT_EQ(std::string(pPane->GetMenuSymbol()), m_ids[1]);
  EXPECT_EQ(std::string(keyed), m_ids[1]) << "the frame's menu for the row's key";
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].first, 7001u);
  EXPECT_EQ(items[2].first, 6120u);
  EXPECT_EQ(items[3].first, 6426u);
  items.clear();
  pPane->ShowRowSymbolMenu(10, 10, 99);
  EXPECT_TRUE(items.empty()) << "no such row: no menu";

  pPane->ShowPaneMenu(10, 10);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().first, 9294u);
  EXPECT_NE(items.back().second, 0u) << "no selected row";
  GetPaneHooks() = saved;
}
