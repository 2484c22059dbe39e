// The module pages of the intraday chart: the cheque-rate filter and minute
// series on scripted trade records, and the three rate views on the
// simulated market (default and page symbols, the strips, the drawing-tool
// commands, leaving the stock manager's list, printing).
#include <gtest/gtest.h>

#include <afxdlgs.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "../support/RegionResources.h"
#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageView.h"
#include "PaneWnd.h"
#include "RateChartModules.h"
#include "TickChildClasses.h"
#include "TickModeData.h"
#include "TickChartPaint.h"
#include "TickChartWnd.h"
#include "TickPMSChartWnd.h"
#include "ToolMgr.h"
#include "zephStock.h"

namespace {

// ---- the filter

TEST(RateFilterTest, TextsAsThePageSendsThem) {
  struct Case {
    const char* text;
    BOOL taken;
    int low, high;
    std::vector<int> types, classes;
  } cases[] = {
      {"10,1,30-1,2,3,4-1,2", TRUE, 1, 30, {1, 1, 1, 1, 0}, {1, 1}},
      {"10-1,2,3,4-1,2", TRUE, -1, -1, {1, 1, 1, 1, 0}, {1, 1}},
      {"10,1,30-1,2", FALSE, 1, 30, {1, 1, 1, 1, 1}, {1, 1}},  // two groups: unchanged
      {"10,1,30-5-2", TRUE, 1, 30, {0, 0, 0, 0, 1}, {0, 1}},
      {"10,x,30-9,0,a-7", TRUE, 0, 30, {0, 0, 0, 0, 0}, {0, 0}},
      {"", FALSE, 1, 30, {1, 1, 1, 1, 1}, {1, 1}},
      {"--10,1,30--1,2,3,4--1,2--", TRUE, 1, 30, {1, 1, 1, 1, 0}, {1, 1}},  // empty parts dropped
      {"1-2-3-4", FALSE, 1, 30, {1, 1, 1, 1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    CRateFilter f;
    EXPECT_EQ(f.Parse(c.text), c.taken) << c.text;
    EXPECT_EQ(f.low, c.low) << c.text;
    EXPECT_EQ(f.high, c.high) << c.text;
    for (int i = 0; i < 5; i++) EXPECT_EQ(f.IsTypeOn(i), c.types[static_cast<size_t>(i)]) << c.text << " type " << i + 1;
    for (int i = 0; i < 2; i++) EXPECT_EQ(f.IsClassOn(i), c.classes[static_cast<size_t>(i)]) << c.text;
  }
  CRateFilter f;
  f.Parse("10-1-1");
  EXPECT_TRUE(f.IsInRange(-1));
  EXPECT_TRUE(f.IsInRange(1000));
  EXPECT_EQ(f.IsTypeOn(5), -1);
}

// ---- the minute series

struct Rec {
  int time, rate, vol, no, type, cls, range, kind;
};

struct Day {
  std::vector<Rec> recs;
  CChequeRateSeries::FieldFn Fn() const {
    return [this](int i, int f) {
      const Rec& r = recs[static_cast<size_t>(i)];
      switch (f) {
        case 47: return r.time;
        case 48: return r.rate;
        case 51: return r.vol;
        case 220: return r.no;
        case 221: return r.type;
        case 222: return r.cls;
        case 223: return r.range;
        case 224: return r.kind;
        default: return static_cast<int>(0x80000000);
      }
    };
  }
  CChequeRateSeries Build(const CRateFilter* f = nullptr) const {
    CChequeRateSeries s;
    s.LoadMarks(static_cast<int>(recs.size()), Fn());
    s.Build(static_cast<int>(recs.size()), Fn(), f);
    return s;
  }
};

constexpr int T9 = 9 * 3600;

TEST(ChequeRateSeriesTest, AMinuteIsTheVolumeWeightedRateOfItsTrades) {
  Day d{{{T9 + 5, 100, 1, 1, 1, 1, 1, 0}, {T9 + 40, 200, 3, 2, 1, 1, 1, 0}, {T9 + 59, 150, 2, 3, 5, 1, 1, 0},
         {T9 + 60, 300, 1, 4, 1, 1, 31, 0}}};
  CRateFilter f;
  f.Parse("10,1,30-1,2,3,4-1,2");  // type 5 and range 31 do not count
  const CChequeRateSeries s = d.Build(&f);
  ASSERT_EQ(s.m_arMinuteTime.size(), 1u);
  EXPECT_EQ(s.m_arMinuteTime[0], static_cast<unsigned>(T9));
  EXPECT_EQ(s.m_arMinuteVolume[0], 4u);
  EXPECT_EQ(s.m_arMinuteRate[0], 175u);
  EXPECT_EQ(s.m_nFirstRate, 100);
  EXPECT_EQ(s.m_nHighRate, 200);
  EXPECT_EQ(s.m_nLowRate, 100);
  // Without the filter 09:00:59 and 09:01:00 fall into two minutes.
  const CChequeRateSeries all = d.Build();
  ASSERT_EQ(all.m_arMinuteTime.size(), 2u);
  EXPECT_EQ(all.m_arMinuteTime[1], static_cast<unsigned>(T9 + 60));
  EXPECT_DOUBLE_EQ(all.m_arCumVolume[1], 7.0);
  EXPECT_EQ(all.GetBaseRate(), (300 + 166) / 2);  // (100+600+300)/6 = 166 truncated
}

TEST(ChequeRateSeriesTest, AmendmentsAndCancellations) {
  // Trade 1 amended twice, trade 2 amended once, trade 3 cancelled.
  Day d{{{T9 + 0, 100, 1, 1, 1, 1, 1, 0},
         {T9 + 10, 200, 2, 2, 1, 1, 1, 0},
         {T9 + 20, 300, 3, 3, 1, 1, 1, 0},
         {T9 + 120, 110, 5, 1, 1, 1, 1, 1},
         {T9 + 130, 220, 4, 2, 1, 1, 1, 1},
         {T9 + 140, 120, 6, 1, 1, 1, 1, 1},
         {T9 + 150, 0, 0, 3, 1, 1, 1, 2},
         {T9 + 160, 330, 9, 3, 1, 1, 1, 1}}};
  const CChequeRateSeries s = d.Build();
  EXPECT_TRUE(s.IsCancelled(3));
  int e = 0;
  ASSERT_TRUE(s.LookupAmendment(1, &e));
  EXPECT_EQ(e, 5);
  // One minute: trade 1 once with its last values, trade 2 with its amendment's.
  ASSERT_EQ(s.m_arMinuteTime.size(), 1u);
  EXPECT_EQ(s.m_arMinuteVolume[0], 10u);
  EXPECT_EQ(s.m_arMinuteRate[0], static_cast<unsigned>((120 * 6 + 220 * 4) / 10));
  EXPECT_EQ(s.m_vecMinuteFirstTick[0], 0);
}

TEST(ChequeRateSeriesTest, NothingCountedGivesNoMinutes) {
  Day d{{{T9, 100, 1, 0, 1, 1, 1, 0}, {T9, 100, 1, static_cast<int>(0x80000000), 1, 1, 1, 0}, {0, 100, 1, 5, 1, 1, 1, 0}}};
  const CChequeRateSeries s = d.Build();
  EXPECT_TRUE(s.m_arMinuteTime.empty());
  EXPECT_EQ(s.GetBaseRate(), static_cast<int>(0x80000000));
}

TEST(ModulePrintScaleTest, TheSideThatFitsLessDecides) {
  EXPECT_EQ(ModulePrintScale(4800, 6600, 800, 600, 400, 300), 5);  // width: (4800-300)/800
  EXPECT_EQ(ModulePrintScale(6600, 4800, 800, 600, 400, 300), 7);  // height: (4800-400)/600
  EXPECT_EQ(ModulePrintScale(100, 100, 800, 600, 400, 300), 1);
  EXPECT_EQ(ModulePrintScale(100, 100, 0, 0, 400, 300), 1);
}

// ---- the views on the market

class Host : public CWnd {
 public:
  Host() { CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, NULL, NULL); }
  ~Host() override { DestroyWindow(); }
};

class TickModuleTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    savedDraw = GetDrawHelperHooks();
    savedPane = GetPaneHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetPaneHooks().fnMainToolMgr = [this](CWnd*) { return &tools; };
    GetPaneHooks().fnNotifyList = [this](HWND h, BOOL add) {
      if (add)
        listed.insert(h);
      else
        listed.erase(h);
    };
    RegisterTickChildClasses();
    RegisterTickChartClasses();
    market_->GetClock().SetStepped(velttest::Tw(20260114, 100000));
    market_->Step();
    notify = std::make_unique<velttest::NotifyWindow>([this](int kind, const unsigned char* rec) {
      for (HWND h : listed) ::SendMessage(h, WM_USER + 100, kind, reinterpret_cast<LPARAM>(rec));
      zephStockVeltSDataNotify(notify->hwnd(), kind, rec);
    });
    ASSERT_TRUE(VeltSInit(notify->hwnd(), 1, "app", "", 3));
  }
  void TearDown() override {
    Drop();
    notify.reset();
    zephStockFini();
    GetDrawHelperHooks() = savedDraw;
    GetPaneHooks() = savedPane;
    MarketFixture::TearDown();
  }
  // A view frees itself when its window goes.
  void Drop() {
    if (view && view->m_hWnd) view->DestroyWindow();
    view = nullptr;
  }
  template <class V>
  V* Make(const char* query = "") {
    Drop();
    auto* v = new V;
    view = v;
    v->GetPane().GetOwnModeData().SetFontSize(14);
    v->GetPane().GetOwnModeData().SetTextFontFace("Arial");
    v->GetPane().GetOwnModeData().SetDigitFontFace("Arial");
    v->SetPageQuery(query);
    EXPECT_TRUE(v->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), &host, 1));
    v->OnInitialUpdate();
    Run(600);
    Pump();
    return v;
  }
  CString Symbol() {
    CString s;
    view->GetCurrentSymbol(s);
    return s;
  }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CColorScheme scheme;
  DrawHelperHooks savedDraw;
  PaneHooks savedPane;
  CToolMgr tools;
  std::set<HWND> listed;
  Host host;
  CTickChartBaseModuleWnd* view = nullptr;
  std::unique_ptr<velttest::NotifyWindow> notify;
};

TEST_F(TickModuleTest, TheModuleTableFindsTheThreeViews) {
  RegisterTickModuleClasses();
  for (const char* name :
       {"CTickChartChequeRateBaseModuleWnd", "CTickChartChequeSymbolRateBaseModuleWnd", "CTickChartChequeAccRateBaseModuleWnd"}) {
    CRuntimeClass* c = CRuntimeClass::FromName(name);
    ASSERT_TRUE(c) << name;
    EXPECT_TRUE(c->IsDerivedFrom(RUNTIME_CLASS(CChildViewWnd))) << name;
  }
}

TEST_F(TickModuleTest, DefaultSymbolsAndKnownAndUnknownPageSymbols) {
  Make<CTickChartChequeRateBaseModuleWnd>();
  EXPECT_EQ(Symbol(), "SIRQ.TW");
  EXPECT_TRUE(dynamic_cast<CTickChartChequeRateModuleWnd*>(view->GetPane().GetChart()));
  Make<CTickChartChequeSymbolRateBaseModuleWnd>();
  EXPECT_EQ(Symbol().MakeLower(), "rit01.tw");
  Make<CTickChartChequeAccRateBaseModuleWnd>();
  EXPECT_EQ(Symbol().MakeLower(), "ri01.tw");
  // A page's symbol the quote cache knows is taken; an unknown text is not.
  CTickChartPaneModuleWnd pane;
  pane.SetModuleKind(3);
  pane.ApplyModuleSettings(" RI06.TW ");
  EXPECT_EQ(pane.GetModuleSymbol(), "RI06.TW");
  pane.ApplyModuleSettings("command://6115");
  EXPECT_EQ(pane.GetModuleSymbol(), "ri01.TW");
  pane.ApplyModuleSettings("NOSUCH.TW");
  EXPECT_EQ(pane.GetModuleSymbol(), "ri01.TW");
}

// The module keeps its title off (no caller turns it on); with a title shown all
// the same, its strip links the checked symbol and carries the symbol's menu.
TEST_F(TickModuleTest, TheTitleStripLinksTheSymbolAndCarriesItsMenu) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>("RIT06.TW");
  CTickChartPaneModuleWnd& pane = v->GetPane();
  EXPECT_TRUE(pane.GetTitleRect().IsRectEmpty()) << "the module shows no title";
  CWnd frame;
  const CPageViewWnd::SymbolHooks savedSymbols = CPageViewWnd::GetSymbolHooks();
  std::vector<std::pair<CString, int>> links;
  CPageViewWnd::GetSymbolHooks().fnOpenLinkPage = [&](CWnd* pMain, const CString& s, int arg) {
    EXPECT_EQ(pMain, &frame);
    links.emplace_back(s, arg);
  };
  GetPaneHooks().fnMainFrame = [&](CWnd*) { return &frame; };
  int menus = 0;
  UINT lastItem = 0;
  CPoint at;
  GetPaneHooks().fnSymbolMenu = [&](CWnd*, CStockKey*) {
    menus++;
    auto* m = new CMenu;
    m->CreatePopupMenu();
    return m;
  };
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* m, CPoint pt) {
    lastItem = m->GetMenuItemID(m->GetMenuItemCount() - 1);
    at = pt;
  };
  auto click = [&](UINT msg, CPoint pt) { pane.SendMessage(msg, 0, MAKELPARAM(pt.x, pt.y)); };
  auto rightClick = [&](CPoint pt) {
    pane.ClientToScreen(&pt);
    pane.SendMessage(WM_CONTEXTMENU, WPARAM(pane.m_hWnd), MAKELPARAM(pt.x, pt.y));
  };
  const CPoint top(40, 3);
  click(WM_LBUTTONDOWN, top);
  rightClick(top);
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(menus, 0);

  pane.GetOwnModeData().UpdateShowTitle(1);
  {
    CClientDC dc(&pane);
    pane.RecalcLayout(&dc, 1);
  }
  const CRect title = pane.GetTitleRect();
  ASSERT_FALSE(title.IsRectEmpty());
  const CPoint in(title.left + 20, title.CenterPoint().y), below(title.left + 20, title.bottom + 40);
  click(WM_LBUTTONDOWN, in);
  click(WM_LBUTTONDBLCLK, in);
  click(WM_LBUTTONDOWN, below);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].first.MakeUpper(), "RIT06.TW");
  EXPECT_EQ(links[0].second, -1);
  // The strip's menu: the symbol's, with the add-to-list item, at the strip's bottom-left.
  rightClick(in);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(lastItem, CTickPaneWnd::kAddToList);
  CPoint corner(title.left, title.bottom);
  pane.ClientToScreen(&corner);
  EXPECT_EQ(at, corner);
  rightClick(below);
  EXPECT_EQ(menus, 1) << "outside the strip the menu is the view's";
  CPageViewWnd::GetSymbolHooks() = savedSymbols;
}

TEST_F(TickModuleTest, TheSymbolStripChoosesTheSymbol) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>("RIT06.TW");
  EXPECT_EQ(v->GetStrip().GetChosenIndex(), 2);
  EXPECT_EQ(Symbol().MakeLower(), "rit06.tw");
  v->SendMessage(WM_COMMAND, IDC_CTRLWND_FIRST + 4);
  EXPECT_EQ(Symbol().MakeLower(), "rit12.tw");
  ASSERT_TRUE(v->GetPane().GetStockKey());
  EXPECT_TRUE(v->GetPane().GetStockKey()->IsMyID("RIT12.TW"));
  // Another symbol: the first button, and the pane follows it.
  auto* w = Make<CTickChartChequeSymbolRateBaseModuleWnd>("2330.TW");
  EXPECT_EQ(w->GetStrip().GetChosenIndex(), 0);
  EXPECT_EQ(Symbol().MakeLower(), "rit01.tw");
}

// The strip's fonts follow the view's font commands: the title a size above the buttons.
TEST_F(TickModuleTest, TheSymbolStripFollowsTheFontCommands) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>();
  auto height = [&](UINT id) {
    CWnd* p = v->GetStrip().GetDlgItem(id);
    CFont* f = p ? p->GetFont() : nullptr;
    LOGFONTA lf{};
    if (!f || !f->GetLogFont(&lf)) return 0;
    return std::abs(static_cast<int>(lf.lfHeight));
  };
  const int title = height(IDC_CTRLWND_TITLE), body = height(IDC_CTRLWND_FIRST);
  ASSERT_GT(body, 0);
  EXPECT_GT(title, body);
  v->SendMessage(WM_COMMAND, 6105);
  EXPECT_GT(height(IDC_CTRLWND_FIRST), body);
  EXPECT_GT(height(IDC_CTRLWND_TITLE), title);
  v->SendMessage(WM_COMMAND, 6107);
  EXPECT_EQ(height(IDC_CTRLWND_FIRST), body);
  v->SendMessage(WM_COMMAND, 6106);
  EXPECT_LT(height(IDC_CTRLWND_FIRST), body);
}

TEST_F(TickModuleTest, TheTenorBarSelectsAndShowsTheDate) {
  auto* v = Make<CTickChartChequeAccRateBaseModuleWnd>("RI06.TW");
  EXPECT_EQ(v->GetBar().GetSelectedIndex(), 2);
  CString shown;
  v->GetBar().GetDlgItemText(11042, shown);
  EXPECT_EQ(shown.Right(10), "2026/01/14") << "the day shows before the first notification";
  // A text the bar lost comes back with the chart's next paint.
  v->GetBar().SetDlgItemText(11042, "");
  CWnd* chart = v->GetPane().GetChart();
  ASSERT_TRUE(chart);
  chart->Invalidate(FALSE);
  chart->UpdateWindow();
  v->GetBar().GetDlgItemText(11042, shown);
  EXPECT_EQ(shown.Right(10), "2026/01/14");
  v->OnTenorButton(4);
  EXPECT_EQ(Symbol().MakeLower(), "ri12.tw");
  const CString date = CTickChartChequeSymbolRateModuleWnd::DateText(v->GetPane().GetStockKey());
  EXPECT_EQ(date, "2026/01/14");
  auto* w = Make<CTickChartChequeAccRateBaseModuleWnd>("2330.TW");
  EXPECT_EQ(w->GetBar().GetSelectedIndex(), 5);  // none until the user picks one
}

// The feed carries rates in percent: the rate pages write what the tick page shows.
TEST_F(TickModuleTest, RatesAreWrittenInPercentAsTheFeedCarriesThemWithFourDecimals) {
  EXPECT_EQ(CTickChartChequeSymbolRateModuleWnd::FormatRate(14899, 4), "1.4899");
  EXPECT_EQ(CTickChartChequeSymbolRateModuleWnd::FormatRate(12345, 4), "1.2345");
  EXPECT_EQ(CTickChartChequeSymbolRateModuleWnd::FormatRate(-1, 4), "--");
  EXPECT_EQ(CTickChartChequeSymbolRateModuleWnd::FormatRate(static_cast<int>(0x80000000), 4), "--");
}

TEST(RateGrid, EvenStepsFromTheLowKeptApartAndClosedByTheHigh) {
  constexpr int kNo = static_cast<int>(0x80000000);
  const struct {
    int low, high, tick, labelHeight;
    std::vector<int> grid;  // the entries up to and with the high
  } cases[] = {
      {1000, 1700, 100, 10, {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700}},
      {1000, 1700, 10, 10, {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700}},  // at most seven steps
      {1000, 1750, 50, 10, {1000, 1150, 1300, 1450, 1600, 1750}},              // whole ticks per step
      // Crowded labels: each line clears the one below, none comes near the high.
      {1000, 1700, 100, 150, {1000, 1200, 1400, 1700}},
      {1000, 1000, 100, 10, {}},
  };
  for (const auto& k : cases) {
    // One pixel a unit, the high at the top.
    auto y = [&](int v) { return k.high - v; };
    int grid[10];
    const int n = CTickChartChequeSymbolRateModuleWnd::RateGridValues(k.low, k.high, k.tick, k.labelHeight, y, grid);
    EXPECT_EQ(n, k.grid.empty() ? 0 : static_cast<int>(k.grid.size()) - 1) << k.low << "-" << k.high;
    for (int i = 0; i < 10; i++)
      EXPECT_EQ(grid[i], i < static_cast<int>(k.grid.size()) ? k.grid[static_cast<size_t>(i)] : kNo)
          << k.high << "/" << k.tick << "/" << k.labelHeight << " entry " << i;
  }
}

// The reference and the limits of a symbol-rate chart chosen by the test.
class FixedQuoteRateChart : public CTickChartChequeSymbolRateModuleWnd {
 public:
  FixedQuoteRateChart(CColorScheme* pScheme, int n6, int n10, int n11) : m_n6(n6), m_n10(n10), m_n11(n11) {
    m_pColorScheme = pScheme;
  }
  int GetField(CStockKey* pKey, int nField) override {
    return nField == 6 ? m_n6 : nField == 10 ? m_n10 : nField == 11 ? m_n11 : CTickChartWnd::GetField(pKey, nField);
  }
  using CTickChartChequeSymbolRateModuleWnd::CalcRateGrid;
  int m_n6, m_n10, m_n11;
};

// The rate grid on one linear area by the symbol's grid kind: ticks for most, no lines for an index.
TEST_F(TickModuleTest, TheRateGridFollowsTheGridKind) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>("RIT06.TW");
  CStockKey* key = v->GetPane().GetStockKey();
  ASSERT_TRUE(key);
  ASSERT_EQ(CTickChartWnd::GetSymbolClass(key), 0);
  FixedQuoteRateChart chart(&scheme, 15000, 16500, 13500);
  chart.SetPriceRange(16000, 14000);
  int grid[10];
  const CRect price(0, 0, 300, 400);
  ASSERT_TRUE(chart.CalcRateGrid(key, price, 12, grid));
  EXPECT_EQ(grid[0], 14000) << "from the low";
  std::unique_ptr<CStockKey> index = std::make_unique<CStockKey>();
  ASSERT_TRUE(index->Setup("TSE.TW"));
  ASSERT_EQ(CTickChartWnd::GetSymbolClass(index.get()), 1);
  ASSERT_TRUE(chart.CalcRateGrid(index.get(), price, 12, grid));
  for (int g : grid) EXPECT_EQ(g, static_cast<int>(0x80000000));
  chart.SetPriceRange(14000, 14000);
  EXPECT_FALSE(chart.CalcRateGrid(key, price, 12, grid)) << "no step without a range";
}

// The price grid by grid kind and area mode: split at the reference, only the
// quote-only rate (type 17) loses its lines; on one area it keeps the base's grid.
TEST_F(TickModuleTest, ThePriceGridOnASplitAreaFollowsTheGridKind) {
  class SettingsRateChart : public FixedQuoteRateChart {
   public:
    using FixedQuoteRateChart::FixedQuoteRateChart;
    CTickModeData* GetModeData() override { return &m_data; }
    using CTickChartChequeSymbolRateModuleWnd::CalcPriceGrid;
    int Lines() const {
      int n = 0;
      for (int i = 0; i < 10; i++) n += GetPriceGrid()[i] != static_cast<int>(0x80000000);
      return n;
    }
    CTickModeData m_data;
  };
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>("RIT06.TW");
  CStockKey* rate = v->GetPane().GetStockKey();
  ASSERT_TRUE(rate);
  std::unique_ptr<CStockKey> quoteOnly = std::make_unique<CStockKey>();
  ASSERT_TRUE(quoteOnly->Setup("TWDQ.TW")) << "the scenario's type-17 rate";
  ASSERT_EQ(quoteOnly->GetSymbolType(), 17);
  ASSERT_EQ(CTickChartWnd::GetSymbolClass(quoteOnly.get()), 2);
  const CRect price(0, 0, 300, 400);
  const struct {
    CStockKey* key;
    int reference;  // inside 14000..16000 splits the area
    bool lines;
  } cases[] = {
      {quoteOnly.get(), 15000, false},
      {quoteOnly.get(), 17000, true},
      {rate, 15000, true},
      {rate, 17000, true},
  };
  for (const auto& c : cases) {
    SettingsRateChart chart(&scheme, c.reference, 16500, 13500);
    chart.SetPriceRange(16000, 14000);
    int area = 0, scale = 0;
    ASSERT_TRUE(chart.GetPriceAreaMode(c.key, &area, &scale));
    ASSERT_EQ(CTickChartWnd::IsSingleScale(area), c.reference == 17000);
    chart.CalcPriceGrid(c.key, price, 12);
    EXPECT_EQ(chart.Lines() > 0, c.lines) << c.key->GetIDText() << " reference " << c.reference;
  }
}

TEST_F(TickModuleTest, RateScaleLabelsBoxTheLimitsAndColourAgainstTheReference) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>("RIT06.TW");
  CStockKey* key = v->GetPane().GetStockKey();
  ASSERT_TRUE(key);
  constexpr int kNo = static_cast<int>(0x80000000);
  FixedQuoteRateChart chart(&scheme, 15000, 16500, 13500);
  const struct {
    int value;
    int text, back;  // back 0: no box
  } cases[] = {
      {16500, 347, 31}, {13500, 348, 33}, {15001, 28, 0}, {14999, 29, 0}, {15000, 27, 0}, {0, 27, 0}, {kNo, 27, 0},
  };
  for (const auto& k : cases) {
    COLORREF back = 0;
    const COLORREF text = chart.ScaleLabelColor(key, k.value, 0, chart.FormatScaleLabel(key, k.value), &back);
    EXPECT_EQ(text, scheme.GetColor(k.text)) << k.value;
    EXPECT_EQ(back, k.back ? scheme.GetColor(k.back) : CLR_INVALID) << k.value;
  }
  // Without limits nothing is boxed; a reference below 1 colours every label flat.
  chart.m_n10 = chart.m_n11 = kNo;
  chart.m_n6 = 0;
  COLORREF back = 0;
  EXPECT_EQ(chart.ScaleLabelColor(key, 16500, 0, chart.FormatScaleLabel(key, 16500), &back), scheme.GetColor(27));
  EXPECT_EQ(back, CLR_INVALID);
}

TEST_F(TickModuleTest, RateChartsWriteTheirTextsAsRates) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>("RIT06.TW");
  auto* chart = dynamic_cast<CTickChartChequeSymbolRateModuleWnd*>(v->GetPane().GetChart());
  ASSERT_TRUE(chart && chart->m_hWnd);
  CStockKey* key = v->GetPane().GetStockKey();
  ASSERT_TRUE(key);
  ASSERT_EQ(key->GetDecimalPt(), 4);
  // The scale's labels with three decimals of the same rate.
  EXPECT_EQ(chart->FormatScaleLabel(key, 14899), "1.490");
  EXPECT_EQ(chart->FormatScaleLabel(key, -5), "--");
  const int n = key->GetTickCurrentIndex(1);
  ASSERT_GT(n, 0);
  const int last = n - 1;
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  const int r = chart->GetCursorDataRows(last, key, rows, TRUE, 12345.0, TRUE, CRect());
  ASSERT_GE(r, 6);
  const CString rate = CTickChartChequeSymbolRateModuleWnd::FormatRate(key->GetTickField(1, last, 48), 4);
  EXPECT_EQ(rows[2].strValue, rate);
  EXPECT_EQ(rows[r - 1].strLabel, LoadTickText(39018));
  EXPECT_EQ(rows[r - 1].strValue, "1.2345");
  for (int i = 0; i < r; i++) EXPECT_NE(rows[i].strLabel, LoadTickText(39135)) << "no minute rows here";
  // A change keeps its sign.
  const int change = key->GetTickField(1, last, 78);
  CString text;
  chart->FormatRateTickField(key, 1, last, 78, &text);
  CString expected;
  if (change == static_cast<int>(0x80000000)) expected = "--";
  else expected.Format(change > 0 ? "+%.4f" : "%.4f", change / 10000.0);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(rows[3].strValue, expected);
  // The status text carries the rate.
  CChartPoint pt;
  pt.nDate = chart->GetTradingDate(key);
  pt.nTickIndex = last;
  CString status;
  chart->GetStatusText(0, &pt, &status);
  EXPECT_NE(status.Find(rate), -1) << status;

  // The tenor chart keeps the minute rows.
  auto* w = Make<CTickChartChequeAccRateBaseModuleWnd>("RI06.TW");
  auto* tenor = dynamic_cast<CTickChartChequeAccRateModuleWnd*>(w->GetPane().GetChart());
  ASSERT_TRUE(tenor);
  CStockKey* k2 = w->GetPane().GetStockKey();
  ASSERT_GT(k2->GetTickCurrentIndex(1), 0);
  const int r2 = tenor->GetCursorDataRows(k2->GetTickCurrentIndex(1) - 1, k2, rows, FALSE, 0, TRUE, CRect());
  BOOL bMinute = FALSE;
  for (int i = 0; i < r2; i++) bMinute |= rows[i].strLabel == LoadTickText(39135);
  EXPECT_EQ(bMinute, !tenor->IsTickMode());
}

TEST(ChequeRatePeriodsTest, TheFirstSessionEndsAtNoonUntilTheMinutesPassIt) {
  const struct {
    int last;
    int end;
  } cases[] = {{0, 1200}, {11 * 3600, 1200}, {12 * 3600, 1230}, {12 * 3600 + 1790, 1230}, {12 * 3600 + 1800, 1300},
               {13 * 3600 + 10 * 60, 1330}, {14 * 3600, 1330}};
  for (const auto& c : cases) {
    const std::vector<int> p = CTickChartChequeRateModuleWnd::ChequeRatePeriods({9001330, 0}, c.last);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], 9000000 + c.end) << c.last;
  }
  // A first session that ends before noon keeps its end; the later ones are not touched.
  EXPECT_EQ(CTickChartChequeRateModuleWnd::ChequeRatePeriods({8451100, 13001500}, 0),
            (std::vector<int>{8451100, 13001500}));
}

TEST_F(TickModuleTest, TheChequeRateChartDrawsTheFilteredSeries) {
  auto* v = Make<CTickChartChequeRateBaseModuleWnd>();
  auto* chart = dynamic_cast<CTickChartChequeRateModuleWnd*>(v->GetPane().GetChart());
  ASSERT_TRUE(chart && chart->m_hWnd);
  CStockKey* key = v->GetPane().GetStockKey();
  ASSERT_TRUE(key);
  const size_t all = chart->GetSeries().m_arMinuteTime.size();
  ASSERT_GT(all, 0u) << "the market traded the cheque rate this morning";
  // The chart reads the series in place of the symbol's lists.
  EXPECT_EQ(chart->GetTickCurrentIndex(key, 50), static_cast<int>(all));
  EXPECT_EQ(chart->GetTickField(key, 50, 0, 514), static_cast<int>(chart->GetSeries().m_arMinuteRate[0]));
  EXPECT_EQ(chart->GetField(key, 6), chart->GetSeries().GetBaseRate());
  // The page sent its filter once, and the page's defaults hold.
  CString saved;
  v->GetPageParam(&saved);
  EXPECT_EQ(saved, "10,1,30-1,2,3,4-1,2");
  // Only class 2 of type 5, applied in the page: fewer trades count, and the
  // page keeps the texts the page document stores.
  double before = chart->GetSeries().m_arCumVolume.back();
  v->GetFilterPage().SetRateParams("10,1,30", "5", "2");
  EXPECT_EQ(v->GetFilter().IsClassOn(0), 0);
  ASSERT_FALSE(chart->GetSeries().m_arCumVolume.empty());
  EXPECT_LT(chart->GetSeries().m_arCumVolume.back(), before);
  v->GetPageParam(&saved);
  EXPECT_EQ(saved, "10,1,30-5-2");
  CString nav;
  EXPECT_TRUE(v->GetNavText(nav));
  EXPECT_EQ(nav, "10,1,30-5-2") << "the history keeps the filter applied";
  // A text that does not split in three, straight to the view, changes nothing.
  v->SendMessage(WM_RATE_FILTER_CHANGE, 0, reinterpret_cast<LPARAM>("10,1,30-5"));
  EXPECT_EQ(v->GetFilter().IsClassOn(0), 0);
  EXPECT_EQ(v->GetFilter().IsClassOn(1), 1);
}

// Scripted trade times: the look-ups sample them before any scan.
class ScriptedTimesChart : public CTickChartWnd {
 public:
  std::vector<int> times;
  int GetTickCurrentIndex(CStockKey*, int) override { return static_cast<int>(times.size()); }
  int GetTickField(CStockKey*, int, int i, int nField) override {
    return nField == 47 && i >= 0 && i < static_cast<int>(times.size()) ? times[static_cast<size_t>(i)] : 0;
  }
};

TEST(TickRangeNarrowing, SamplesSpreadPastTheMovingLowAndStopAboveTheTime) {
  ScriptedTimesChart w;
  for (int i = 0; i < 200; i++) w.times.push_back(32400 + 10 * i);
  CStockKey* key = nullptr;  // the scripted lists read no key
  const struct {
    int lo, hi, target, lo2, hi2;
    bool moved;
  } cases[] = {
      {0, 199, 32400 + 570, 20, 60, true},  // step 20: samples 0, 20, then 20 + 40 = 60
      {0, 49, 32400 + 250, 10, 30, true},   // step 10: 0, 10, 10 + 20 = 30 passes 25
      {0, 30, 32400 + 120, 5, 15, true},    // below 40: step 5, 0, 5, 5 + 10 = 15
      {0, 199, 32300, 0, 0, true},          // before the first: the first sample is above
      {10, 20, 32400 + 100, 10, 15, true},  // the time of lo itself counts neither way
  };
  for (const auto& c : cases) {
    int lo = c.lo, hi = c.hi;
    EXPECT_EQ(w.NarrowTickRange(key, c.target, &lo, &hi) != FALSE, c.moved) << c.target;
    EXPECT_EQ(lo, c.lo2) << c.target;
    EXPECT_EQ(hi, c.hi2) << c.target;
  }
  // Repeated narrowing and the scan find what a plain search finds, with gaps of unusable times.
  w.times[57] = 0;
  w.times[120] = static_cast<int>(0x80000000);
  for (int t : {32300, 32400, 32405, 32400 + 570, 32400 + 575, 32400 + 1200, 32400 + 1990, 32400 + 1995, 40000}) {
    int expected = static_cast<int>(w.times.size());
    for (int i = 0; i < static_cast<int>(w.times.size()); i++)
      if (w.times[static_cast<size_t>(i)] > 0 && w.times[static_cast<size_t>(i)] <= 86400 &&
          w.times[static_cast<size_t>(i)] >= t) {
        expected = i;
        break;
      }
    EXPECT_EQ(w.FindFirstTickFrom(key, static_cast<int>(w.times.size()), t), expected) << t;
    // The indicator records' look-up: the last usable one at or before the time.
    int last = -1;
    for (int i = 0; i < static_cast<int>(w.times.size()); i++)
      if (w.times[static_cast<size_t>(i)] > 0 && w.times[static_cast<size_t>(i)] <= 86400 &&
          w.times[static_cast<size_t>(i)] <= t)
        last = i;
    EXPECT_EQ(CTickChartWnd::FindLastAtOrBefore([&](int i) { return w.times[static_cast<size_t>(i)]; },
                                                static_cast<int>(w.times.size()), t),
              last)
        << t;
  }
}

// Status codes decide whether the areas are laid out again (the caption under the curves follows them).
TEST(TickAreaRects, ANewLayoutOnlyWhenTheStatusCodesChange) {
  struct Chart : CTickChartWnd {
    int f5 = 1, f12 = 2;
    int GetField(CStockKey*, int nField) override {
      return nField == kFieldStatusCode ? f5 : nField == kFieldStatusCode2 ? f12 : 0;
    }
  } w;
  CStockKey key;
  CRect rc(1, 1, 2, 2);
  EXPECT_FALSE(w.UpdateAreaRects(nullptr, &rc));
  EXPECT_TRUE(rc.IsRectEmpty());
  // New codes: a layout is asked for, which a chart without a window cannot give.
  EXPECT_FALSE(w.UpdateAreaRects(&key, &rc));
  EXPECT_TRUE(w.UpdateAreaRects(&key, &rc)) << "the same codes: nothing to lay out";
  EXPECT_TRUE(rc.IsRectEmpty());
  w.f12 = 3;
  EXPECT_FALSE(w.UpdateAreaRects(&key, &rc));
  EXPECT_TRUE(w.UpdateAreaRects(&key, &rc));
}

// The cheque-rate chart's points and line are its minutes: a point stands for
// the nearest minute, and every drawn pixel of the rate line is a hit.
TEST_F(TickModuleTest, TheChequeRateChartsPointsAndLineAreItsMinutes) {
  auto* v = Make<CTickChartChequeRateBaseModuleWnd>();
  auto* chart = dynamic_cast<CTickChartChequeRateModuleWnd*>(v->GetPane().GetChart());
  ASSERT_TRUE(chart && chart->m_hWnd);
  const int n = static_cast<int>(chart->GetSeries().m_arMinuteTime.size());
  ASSERT_GT(n, 4);
  const tickchart::Areas a = ticktest::ChartAreas(chart);
  // A chart with a layout hands the whole chart area for new codes, nothing for the same ones.
  CRect areas;
  ASSERT_TRUE(chart->UpdateAreaRects(v->GetPane().GetStockKey(), &areas));
  EXPECT_TRUE(areas.IsRectEmpty()) << "the notifications took the codes already";
  // The areas lie under the title band, also where only the price area is asked for.
  CRect price, band;
  chart->GetChartClientRect(&band);
  ASSERT_TRUE(chart->GetPriceRect(nullptr, &price));
  EXPECT_GT(price.top, band.top);
  CRect full;
  chart->GetClientRect(&full);
  EXPECT_GT(band.top, full.top);
  POINT centre = a.price.CenterPoint();
  CChartPoint cp;
  ASSERT_TRUE(chart->ScreenToChart(0, &centre, &cp));
  auto xOf = [&](int i) {
    CChartPoint p = cp;
    p.nTickIndex = i;
    POINT sp{};
    EXPECT_TRUE(chart->ChartToScreen(0, &p, &sp));
    return static_cast<int>(sp.x);
  };
  auto indexAt = [&](int x) {
    POINT p{x, centre.y};
    CChartPoint out;
    EXPECT_TRUE(chart->ScreenToChart(0, &p, &out));
    return out.nTickIndex;
  };
  for (int i : {1, n / 2, n - 2}) {
    const int x = xOf(i), xn = xOf(i + 1);
    EXPECT_EQ(indexAt(x), i) << "minute " << i;
    if (xn - x >= 3) {
      EXPECT_EQ(indexAt(x + 1), i) << "nearer the minute before";
      EXPECT_EQ(indexAt(xn - 1), i + 1) << "nearer the minute after";
    }
  }
  EXPECT_EQ(indexAt(a.price.right - 1), n - 1);
  // The rate line runs through each minute's rate: hit there, missed far above or below it.
  const CChequeRateSeries& series = chart->GetSeries();
  auto hit = [&](POINT p) { return chart->HitTestLines(CRect(p.x - 1, p.y - 1, p.x + 1, p.y + 1), p.x, p.y, 2) & 1; };
  int tried = 0;
  for (int i = 1; i < n; i += std::max(1, n / 12)) {
    CChartPoint p = cp;
    p.nTickIndex = i;
    p.dValue = series.m_arMinuteRate[static_cast<size_t>(i)];
    POINT sp{};
    ASSERT_TRUE(chart->ChartToScreen(0, &p, &sp));
    if (!a.price.PtInRect(sp)) continue;
    tried++;
    EXPECT_TRUE(hit(sp)) << "minute " << i;
    const POINT off{sp.x, sp.y - a.price.top > a.price.bottom - sp.y ? a.price.top + 2 : a.price.bottom - 3};
    if (std::abs(off.y - sp.y) > 30) {
      // Only when no other minute's stroke passes that far at this x.
      bool clear = true;
      for (int k = std::max(0, i - 1); k <= std::min(n - 1, i + 1); k++) {
        CChartPoint q = cp;
        q.nTickIndex = k;
        q.dValue = series.m_arMinuteRate[static_cast<size_t>(k)];
        POINT qp{};
        chart->ChartToScreen(0, &q, &qp);
        clear = clear && std::abs(qp.y - off.y) > 20;
      }
      if (clear) {
        EXPECT_FALSE(hit(off)) << "minute " << i << " far off the line";
      }
    }
  }
  EXPECT_GT(tried, 3);
  // Ratio labels against the base rate, their number with four decimals like the rates.
  CStockKey* key = v->GetPane().GetStockKey();
  const int base = series.GetBaseRate();
  ASSERT_NE(base, static_cast<int>(0x80000000));
  EXPECT_EQ(chart->ScaleLabelText(key, base + 100), chart->FormatScaleLabel(key, base + 100));
  chart->GetModeData()->SetYLabel(2);
  const CString ratio = chart->ScaleLabelText(key, base + 100);
  ASSERT_GE(ratio.Find('.'), 0) << ratio;
  EXPECT_EQ(ratio.GetLength() - ratio.Find('.') - 1, 4) << ratio;
  EXPECT_EQ(ratio[0], '+') << "above the base rate";
  chart->GetModeData()->SetYLabel(1);
}

// The cheque-rate page refuses what the chart cannot count, with its message,
// and keeps the texts it had.
TEST_F(TickModuleTest, TheChequeRateChartDescribesAMinute) {
  auto* v = Make<CTickChartChequeRateBaseModuleWnd>();
  auto* chart = dynamic_cast<CTickChartChequeRateModuleWnd*>(v->GetPane().GetChart());
  ASSERT_TRUE(chart && chart->m_hWnd);
  CStockKey* key = v->GetPane().GetStockKey();
  const CChequeRateSeries& series = chart->GetSeries();
  ASSERT_FALSE(series.m_arMinuteTime.empty());
  const int last = static_cast<int>(series.m_arMinuteTime.size()) - 1;
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  // Outside the series: no rows, the status text as it was.
  EXPECT_EQ(chart->GetCursorDataRows(-1, key, rows, FALSE, 0, TRUE, CRect()), 0);
  EXPECT_EQ(chart->GetCursorDataRows(last + 1, key, rows, FALSE, 0, TRUE, CRect()), 0);
  const int r = chart->GetCursorDataRows(last, key, rows, FALSE, 0, TRUE, CRect());
  ASSERT_GE(r, 5);
  const int rate = static_cast<int>(series.m_arMinuteRate.back());
  EXPECT_EQ(rows[2].strValue, CTickChartChequeSymbolRateModuleWnd::FormatRate(rate, key->GetDecimalPt()));
  const unsigned t = series.m_arMinuteTime.back();
  CString hm;
  hm.Format("%02d:%02d", t / 3600, t / 60 % 60);
  EXPECT_EQ(rows[1].strValue, hm);
  EXPECT_EQ(chart->FormatScaleLabel(key, 16850), CTickChartChequeSymbolRateModuleWnd::FormatRate(16850, 4));
  // The title band above the chart's areas.
  CRect client, chartRect;
  chart->GetClientRect(&client);
  chart->GetChartClientRect(&chartRect);
  EXPECT_GT(chartRect.top, client.top);
}

// The page's address carries the stored filter; the module counts with it
// from the page's first send.
TEST_F(TickModuleTest, AStoredFilterInTheAddressIsThePagesFirst) {
  auto* v = Make<CTickChartChequeRateBaseModuleWnd>("10,1,30-5-2");
  EXPECT_EQ(Symbol(), "SIRQ.TW");
  CString saved;
  v->GetPageParam(&saved);
  EXPECT_EQ(saved, "10,1,30-5-2");
  EXPECT_EQ(v->GetFilter().IsClassOn(0), 0);
  EXPECT_EQ(v->GetFilter().IsTypeOn(4), 1);
  EXPECT_EQ(v->GetFilter().IsTypeOn(0), 0);
}

TEST_F(TickModuleTest, AToolCommandAgainSwitchesTheToolOff) {
  auto* v = Make<CTickChartChequeSymbolRateBaseModuleWnd>();
  v->OnToolCommand(6231 + 13);  // the inspector
  EXPECT_EQ(tools.GetActiveToolID(), 13);
  v->OnToolCommand(6231 + 13);
  EXPECT_EQ(tools.GetActiveToolID(), 0);
  v->OnToolCommand(6231 + 1);  // a drawing tool does not fit the chart's flags
  EXPECT_EQ(tools.GetActiveToolID(), 0);
  v->OnToolCommand(6231 + 13);
  EXPECT_EQ(tools.GetActiveToolID(), 13);
  v->OnToolCommand(6231);
  EXPECT_EQ(tools.GetActiveToolID(), 0);
}

TEST_F(TickModuleTest, TheViewLeavesTheStockManagersListOnClose) {
  auto* v = Make<CTickChartChequeAccRateBaseModuleWnd>();
  const HWND h = v->m_hWnd;
  EXPECT_EQ(listed.count(h), 1u);
  Drop();
  EXPECT_EQ(listed.count(h), 0u);
}

TEST_F(TickModuleTest, PrintsIntoAPageAtRangesOneAndThree) {
  auto* v = Make<CTickChartChequeAccRateBaseModuleWnd>();
  CClientDC screen(v);
  for (int range : {1, 3}) {
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 1000, 800);
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 1000, 800, RGB(1, 2, 3));
    v->OnPrintView(&mem, range, range == 1 ? 1 : 0, nullptr);
    // Range 1 is shifted down: its top rows keep the fill.
    EXPECT_EQ(mem.GetPixel(500, 5) == RGB(1, 2, 3), range == 1) << range;
    // The chart below the bar: its plot, grid and labels, not only the pane's background.
    std::set<COLORREF> colours;
    for (int y = 250; y < 700; y += 3)
      for (int x = 0; x < 1000; x += 7) colours.insert(mem.GetPixel(x, y));
    EXPECT_GT(colours.size(), 3u) << range;
    mem.SelectObject(old);
  }
  // A print job's page gets the footer (the time) in the page's last 100 units,
  // below the picture; a picture alone gets none.
  CDC page;
  page.CreateCompatibleDC(&screen);
  const int W = page.GetDeviceCaps(HORZRES), H = page.GetDeviceCaps(VERTRES);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, W, H);
  CBitmap* old = page.SelectObject(&bmp);
  auto footerInk = [&](CPrintInfo* pInfo) {
    page.FillSolidRect(0, 0, W, H, RGB(1, 2, 3));
    v->OnPrintView(&page, 3, 0, pInfo);
    int ink = 0;
    for (int y = H - 100; y < H; y++)
      for (int x = 0; x < W; x += 2) ink += page.GetPixel(x, y) != RGB(1, 2, 3);
    return ink;
  };
  EXPECT_EQ(footerInk(nullptr), 0);
  CPrintInfo info;
  info.m_pPD->m_pd.nMaxPage = 1;
  EXPECT_GT(footerInk(&info), 0);
  page.SelectObject(old);
}

}  // namespace
