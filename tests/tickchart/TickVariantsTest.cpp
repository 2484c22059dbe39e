// The tick chart's variants in a pane on the simulated market: the past-day
// chart (its day, the store's notifications, the calendar popup), the
// odd-lot chart (sessions, display menu, subscriptions) and the pre-market
// chart (simulation periods, minutes).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../symbolwin/TickPaneFixture.h"
#include "DCFontGuard.h"
#include "ExchAuthUtil.h"
#include "HistTickChartWnd.h"
#include "MsgVeltSim.h"
#include "OddTickChart.h"
#include "TickChartMath.h"
#include "TickPMSChartWnd.h"
#include "PaneWnd.h"
#include "ToolMgr.h"

using namespace tickchart;

namespace {

// A Wednesday a week and more into the market's history, so that earlier days are listed.
time_t MarketMorning() { return static_cast<time_t>(velttest::Tw(20260114, 90000) / 1000); }

// Runs a step inside a modal loop: posted before DoModal, handled once the dialog is up.
class StepWindow : public CWnd {
 public:
  std::function<void()> step;
  StepWindow() { CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, NULL, NULL); }
  ~StepWindow() override { DestroyWindow(); }
  void Post(std::function<void()> f) {
    step = std::move(f);
    PostMessage(WM_APP + 7, 0, 0);
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_APP + 7 && step) {
      auto f = std::move(step);
      f();
      return 0;
    }
    return CWnd::WindowProc(msg, wp, lp);
  }
};

void PressKey(UINT vk) {
  // Through the queue, so that the dialog manager sees them.
  HWND h = ::GetFocus();
  ::PostMessageA(h, WM_KEYDOWN, vk, 1);
  ::PostMessageA(h, WM_KEYUP, vk, 0xC0000001);
}

// ---- the past day's rules

TEST(HistTickChartRules, MonthWindow) {
  struct Case {
    int y, m;
    const char* text;
  } cases[] = {
      {2010, 12, ""}, {2011, 1, "201101"}, {2011, 11, "201111"}, {2011, 12, "201101,201112"},
      {2026, 1, "202502,202601"}, {2026, 12, "202601,202612"},
  };
  for (const Case& c : cases) EXPECT_STREQ(CHistTickChartWnd::BuildMonthRange(c.y, c.m), c.text) << c.y << c.m;
}

TEST(HistTickChartRules, DefaultDayIsTheLastListedDayBeforeElseTheWeekdayBefore) {
  const std::vector<int> days = {20251229, 20251230, 20251231, 20260102, 20260105};
  EXPECT_EQ(CHistTickChartWnd::DefaultDateFor(days, 20260105), 20260102);  // whatever order the list has
  EXPECT_EQ(CHistTickChartWnd::DefaultDateFor({20260105, 20251230}, 20260105), 20251230);
  // Nothing earlier listed: a Monday gives the Friday, a Sunday the Friday, a Wednesday the Tuesday.
  EXPECT_EQ(CHistTickChartWnd::DefaultDateFor({}, 20260105), 20260102);
  EXPECT_EQ(CHistTickChartWnd::DefaultDateFor({20260105}, 20260104), 20260102);
  EXPECT_EQ(CHistTickChartWnd::DefaultDateFor({}, 20260107), 20260106);
}

TEST(HistTickChartRules, PopupClampsTheDayToTheRange) {
  const CTime lo(2026, 1, 1, 0, 0, 0), hi(2026, 1, 31, 0, 0, 0), mid(2026, 1, 15, 0, 0, 0);
  EXPECT_EQ(CHistDatePopup::ClampDay(CTime(2026, 3, 1, 0, 0, 0), lo, hi), hi);
  EXPECT_EQ(CHistDatePopup::ClampDay(CTime(2025, 3, 1, 0, 0, 0), lo, hi), lo);
  EXPECT_EQ(CHistDatePopup::ClampDay(mid, lo, hi), mid);
  EXPECT_EQ(CHistDatePopup::ClampDay(CTime(2030, 1, 1, 0, 0, 0), lo, CTime(-1)), CTime(2030, 1, 1, 0, 0, 0));
}

// ---- the past-day chart in a pane

class TickVariantsTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    market_->GetClock().SetStepped(velttest::Tw(20260114, 90000));
    market_->Step();
    GetTickChartHooks().fnMaxMonitorWidth = [] { return 1920; };
    CHistTickChartWnd::SetClockForTest(MarketMorning);
    RegisterTickVariantClasses();
  }
  void TearDown() override {
    TickPaneFixture::TearDown();
    CHistTickChartWnd::SetClockForTest(nullptr);
    GetTickChartHooks() = TickChartHooks();
  }
  // The store's load ran on the proxy's thread and its notifications reached the pane.
  void Settle() {
    ASSERT_TRUE(VeltMsgFlush(5000));
    Pump();
  }
  CHistTickChartWnd* OpenHist(const char* symbol = "2330.TW") {
    OpenLive(symbol, 1, CHistTickChartWnd::kKind);
    Settle();
    return Child<CHistTickChartWnd>(CHistTickChartWnd::kKind);
  }
};

TEST_F(TickVariantsTest, TheVariantsAreTheirKindsClasses) {
  EXPECT_EQ(CTickChildClassTable::GetAt(43), RUNTIME_CLASS(CHistTickChartWnd));
  EXPECT_EQ(CTickChildClassTable::GetAt(44), RUNTIME_CLASS(COddTickChart));
  CRuntimeClass* pms = CRuntimeClass::FromName("CTickPMSChartWnd");
  ASSERT_TRUE(pms);
  std::unique_ptr<CObject> o(pms->CreateObject());
  EXPECT_TRUE(dynamic_cast<CTickPMSChartWnd*>(o.get()));
}

TEST_F(TickVariantsTest, PastDayShowsTheLastTradingDayBeforeTheQuotesDay) {
  CHistTickChartWnd* w = OpenHist();
  ASSERT_TRUE(w && w->m_hWnd);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  EXPECT_FALSE(w->GetTradeDates().empty());
  EXPECT_EQ(w->GetHistDate(), 20260113);
  EXPECT_EQ(key->GetHistDailyDate(), 20260113);
  // The chart reads the day of the store, not today's trades.
  const int n = w->GetTickCurrentIndex(key, 1);
  ASSERT_GT(n, 0);
  std::vector<sim::Trade> day = market_->GetDayTrades(Index("2330.TW"), 20260113);
  EXPECT_EQ(n, static_cast<int>(day.size()));
  EXPECT_EQ(w->GetTickField(key, 1, n - 1, 48), day.back().price);
  EXPECT_EQ(w->GetField(key, 6), market_->GetDay(Index("2330.TW"), 20260113).reference);
  EXPECT_GT(w->GetTickCurrentIndex(key, 50), 0);
  EXPECT_TRUE(w->GetDateButton() && w->GetDateButton()->IsWindowVisible());
  EXPECT_EQ(w->GetDateButton()->GetRangeMax(), CTime(2026, 1, 13, 0, 0, 0));
  EXPECT_EQ(w->GetDateButton()->GetRangeMin(), CTime(2025, 2, 1, 0, 0, 0));
}

TEST_F(TickVariantsTest, APickedDayLoadsAndOtherDaysNotificationsAreIgnored) {
  CHistTickChartWnd* w = OpenHist();
  ASSERT_TRUE(w && w->m_hWnd);
  CStockKey* key = pane.GetStockKey();
  CTime picked(2026, 1, 8, 15, 0, 0);
  EXPECT_EQ(w->SendMessage(WM_HIST_DATE_CHOSEN, 0, reinterpret_cast<LPARAM>(&picked)), 1);
  Settle();
  EXPECT_TRUE(w->IsDateSet());
  EXPECT_EQ(w->GetHistDate(), 20260108);
  EXPECT_EQ(key->GetHistDailyDate(), 20260108);
  EXPECT_EQ(w->GetTickCurrentIndex(key, 1),
            static_cast<int>(market_->GetDayTrades(Index("2330.TW"), 20260108).size()));

  // A day off the list: no data, the notice; a late kind 45 of another day changes nothing.
  CTime sunday(2026, 1, 11, 0, 0, 0);
  EXPECT_EQ(w->SendMessage(WM_HIST_DATE_CHOSEN, 0, reinterpret_cast<LPARAM>(&sunday)), 1);
  EXPECT_FALSE(w->IsDateAvailable(20260111));
  EXPECT_EQ(w->GetTickCurrentIndex(key, 1), 0);
  unsigned char rec[kVeltNotifySize] = {};
  std::strcpy(reinterpret_cast<char*>(rec), "2330.TW");
  const int16_t freq = 1;
  const int other = 20260108;
  std::memcpy(rec + 20, &freq, 2);
  std::memcpy(rec + 24, &other, 4);
  pane.DispatchNotify(45, rec);
  EXPECT_EQ(w->GetTickCurrentIndex(key, 1), 0);
  // The same day again and a null day: taken, nothing asked.
  EXPECT_EQ(w->SendMessage(WM_HIST_DATE_CHOSEN, 0, reinterpret_cast<LPARAM>(&sunday)), 1);
  EXPECT_EQ(w->SendMessage(WM_HIST_DATE_CHOSEN, 0, 0), 0);
}

TEST_F(TickVariantsTest, TitleDropsTheLeastWantedFieldsFirst) {
  CHistTickChartWnd* w = OpenHist();
  ASSERT_TRUE(w && w->m_hWnd);
  CClientDC dc(w);
  const CString wide = w->BuildTitle(&dc, 4000), narrow = w->BuildTitle(&dc, 1);
  EXPECT_EQ(narrow, "2026/01/13");
  CString close;
  pane.GetStockKey()->GetHistDailyFieldString(48, close);
  ASSERT_FALSE(close.IsEmpty());
  EXPECT_NE(wide.Find(close), -1);
  EXPECT_NE(wide.Find(LoadTickText(63751)), -1);  // the open, the least wanted but one, fits
  // Just the close fits beside the day: the open and the rest go.
  const CString two = "2026/01/13  " + LoadTickText(63754) + " " + close;
  EXPECT_EQ(w->BuildTitle(&dc, dc.GetTextExtent(two).cx + 1).Find(LoadTickText(63751)), -1);
}

TEST_F(TickVariantsTest, CalendarPicksOnEnterAndSendsNothingOnEscapeOrFocusLoss) {
  CHistTickChartWnd* w = OpenHist();
  ASSERT_TRUE(w && w->m_hWnd);
  CHistDateButton* b = w->GetDateButton();
  ASSERT_TRUE(b);
  StepWindow steps;
  const BOOL bSet = w->IsDateSet();
  // Escape: closed, nothing sent, the day and the flag stay.
  steps.Post([] { PressKey(VK_ESCAPE); });
  EXPECT_FALSE(b->RunPopup());
  EXPECT_EQ(w->GetHistDate(), 20260113);
  EXPECT_EQ(w->IsDateSet(), bSet);
  // The focus leaving the calendar (to another window) closes it the same way.
  HWND hCalendar = NULL;
  steps.Post([&] {
    hCalendar = ::GetFocus();
    steps.SetFocus();
  });
  EXPECT_FALSE(b->RunPopup());
  EXPECT_TRUE(hCalendar);
  EXPECT_EQ(w->GetHistDate(), 20260113);
  // Enter on a day past the range takes the range's last day.
  b->SetDate(CTime(2026, 3, 1, 0, 0, 0));
  b->SetDateRange(CTime(2026, 1, 1, 0, 0, 0), CTime(2026, 1, 8, 0, 0, 0));
  steps.Post([] { PressKey(VK_RETURN); });
  EXPECT_TRUE(b->RunPopup());
  EXPECT_TRUE(w->IsDateSet());
  EXPECT_EQ(w->GetHistDate(), 20260108);
}

TEST_F(TickVariantsTest, DateButtonShowsTheCalendarOfTheColourStyle) {
  CHistTickChartWnd* w = OpenHist();
  ASSERT_TRUE(w && w->m_hWnd);
  CHistDateButton* b = w->GetDateButton();
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->HasPicture());
  CString caption;
  b->GetWindowText(caption);
  EXPECT_TRUE(caption.IsEmpty());
  // The calendar's header band, read off a print of the chart at the button's place.
  auto header = [&] {
    CRect rc, btn;
    w->GetClientRect(&rc);
    b->GetWindowRect(&btn);
    w->ScreenToClient(&btn);
    CClientDC screen(w);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bm;
    bm.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* old = dc.SelectObject(&bm);
    w->DrawTo(&dc, 1);
    const COLORREF c = dc.GetPixel(btn.left + 7, btn.top + 3);
    dc.SelectObject(old);
    return c;
  };
  struct Case {
    int style;
    COLORREF band;
  };
  for (const Case& c : {Case{1, RGB(30, 80, 190)}, Case{0, RGB(200, 30, 30)}, Case{2, RGB(0, 130, 90)}}) {
    scheme.SetStyle(c.style);
    w->OnColorChange();
    EXPECT_EQ(header(), c.band) << "style " << c.style;
  }
}

// ---- the odd-lot chart

TEST(OddTickChartRules, OddLotPeriodsJoinAfterTheRegularOnesOnce) {
  std::vector<int> p = COddTickChart::JoinOddLotPeriods({9001330, 0}, {9101330, 13401430});
  EXPECT_EQ(p, (std::vector<int>{9001330, 13401430}));
  const Sessions s = MakeSessions(p, 0);
  EXPECT_EQ(s.start, (std::vector<int>{32400, 49200}));
  EXPECT_EQ(s.end, (std::vector<int>{48600, 52200}));
  // Two sessions before it: the period still comes once.
  EXPECT_EQ(COddTickChart::JoinOddLotPeriods({9001000, 10301100}, {13001400}),
            (std::vector<int>{9001000, 10301100, 13001400}));
  EXPECT_TRUE(COddTickChart::JoinOddLotPeriods({0}, {13401430}).empty());
}

TEST(OddTickChartRules, AfterCloseMinutesStayOnTheLastSession) {
  // With ten after-close minutes the regular session's extended end meets the
  // odd-lot start; the odd-lot period still joins (its trades would otherwise
  // lie past the axis) and only it keeps the minutes.
  const std::vector<int> p = COddTickChart::JoinOddLotPeriods({9001330}, {13401430});
  ASSERT_EQ(p, (std::vector<int>{9001330, 13401430}));
  const Sessions s = MakeSessions(p, 10);
  EXPECT_EQ(s.end, (std::vector<int>{48600, 52800}));
}

TEST(OddTickChartRules, LimitRangeSpansBothMarkets) {
  struct Case {
    int n10, n853, n11, n854, high, low;
  } cases[] = {
      {500, 520, 400, 0, 520, 400},                     // no odd-lot lower limit
      {500, 480, 400, 390, 500, 390},                   // each bound the wider one
      {kNoValue, 520, kNoValue, kNoValue, 520, kNoValue},  // regular limits missing
      {500, kNoValue, 400, kNoValue, 500, 400},         // no odd-lot limits
  };
  for (const Case& k : cases) {
    int high = 0, low = 0;
    COddTickChart::OddLimitRange(k.n10, k.n853, k.n11, k.n854, &high, &low);
    EXPECT_EQ(high, k.high) << k.n10 << "/" << k.n853;
    EXPECT_EQ(low, k.low) << k.n11 << "/" << k.n854;
  }
}

TEST(OddTickChartRules, TitleItemsFitByPriority) {
  // Priority '0', 'N', '4', 'O', '/': each is kept while it ends before the right edge.
  const std::vector<int> w = {50, 40, 60, 40, 30};
  const struct {
    int width;
    const char* kept;
  } cases[] = {{300, "0N4O/"}, {200, "0N4O"}, {100, "0N"}, {51, "0"}, {50, ""}, {0, ""}};
  for (const auto& k : cases) EXPECT_STREQ(COddTickChart::FitTitleItems("0N4O/", w, k.width), k.kept) << k.width;
}

TEST(OddTickChartRules, LastPriceStateMarks) {
  const int trading = CExchAuthUtil::kTrading, delayed = (5 << 8) | CExchAuthUtil::kTrading;
  const struct {
    int exch, n714, n872, n826, n867, price;
    const char* mark;
    int arrow;
  } cases[] = {
      {1, CExchAuthUtil::kDayOver, '1', 0, 100, 101, "e", 0},  // the day's end first
      {1, delayed, '1', 0, 100, 101, "d", 0},                  // then the delay
      {1, CExchAuthUtil::kNoSession, 0, 0, 100, 101, "c", 0},
      {1, trading, '1', 0, 100, 101, "s", 0},
      {1, trading, '2', 0, 100, 101, "!", 0},
      {1, trading, 0, '1', 100, 101, "*", 0},
      {1, trading, 0, 0, 100, 101, "", 1},
      {1, trading, 0, 0, 102, 101, "", -1},
      {1, trading, 0, 0, 101, 101, "", 2},
      {1, trading, 0, 0, kNoValue, 101, "", 0},
  };
  for (const auto& k : cases) {
    int arrow = 9;
    EXPECT_STREQ(COddTickChart::StateMark(k.exch, k.n714, k.n872, k.n826, k.n867, k.price, &arrow), k.mark)
        << k.n714 << " " << k.n872;
    EXPECT_EQ(arrow, k.arrow) << k.n714;
  }
}

TEST(OddTickChartRules, PointsRefusedOnADayOverOrAClosedDaysTradingState) {
  const struct {
    int n714, n872;
    BOOL refused;
  } cases[] = {
      {CExchAuthUtil::kDayOver, 0, TRUE},    {CExchAuthUtil::kNoSession, '0', TRUE},
      {CExchAuthUtil::kNoSession, '3', TRUE}, {CExchAuthUtil::kNoSession, '4', FALSE},
      {CExchAuthUtil::kNoSession, 0, FALSE},  {CExchAuthUtil::kTrading, '0', FALSE},
      {CExchAuthUtil::kOddLot, '1', FALSE},
  };
  for (const auto& k : cases) EXPECT_EQ(COddTickChart::RefusesPoints(1, k.n714, k.n872), k.refused) << k.n714 << " " << k.n872;
}

TEST_F(TickVariantsTest, OddLotTitleKeepsTheLastPriceLongest) {
  OpenLive("2330.TW", 1, COddTickChart::kKind);
  auto* w = Child<COddTickChart>(COddTickChart::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  CStockKey* key = pane.GetStockKey();
  const std::vector<COddTickChart::TitleItem> items = w->MakeTitleItems(key);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].code, '0');
  EXPECT_EQ(items[4].code, '/');
  CClientDC dc(w);
  const CString wide = w->BuildTitle(&dc, 2000), narrow = w->BuildTitle(&dc, 10);
  EXPECT_GE(wide.Find(items[0].text), 0);
  EXPECT_GE(wide.Find(items[4].text), 0);
  EXPECT_LT(narrow.Find(items[0].text + items[0].mark), 0);
  // Wide enough for the head and the price alone: the price stays, the turnover goes.
  CString head = w->BuildTitle(&dc, 0);
  int cut = 0;
  {
    CDCFontGuard guard(&dc, w->GetRoleFont(1, FALSE));
    cut = dc.GetTextExtent(head).cx + 8 + dc.GetTextExtent(items[0].text).cx + 20;
  }
  const CString some = w->BuildTitle(&dc, cut);
  EXPECT_GE(some.Find("  " + items[0].text), 0) << some;
  EXPECT_LT(some.GetLength(), wide.GetLength());
}

TEST_F(TickVariantsTest, OddLotChartOfASymbolWithoutOddLotsShowsTheNotice) {
  OpenLive("TXF202601.TF", 1, COddTickChart::kKind);
  auto* w = Child<COddTickChart>(COddTickChart::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  EXPECT_FALSE(w->HasOddLotSession());
  CClientDC dc(w);
  EXPECT_TRUE(w->DrawSubchartUnavailable(&dc));
  w->Invalidate(FALSE);
  w->UpdateWindow();
  Pump();
  CWnd* pButton = w->GetDlgItem(COddTickChart::kMenuButtonID);
  ASSERT_TRUE(pButton);
  EXPECT_FALSE(pButton->IsWindowVisible());
}

TEST(OddTickChartRules, PriceDifBandSitsOnThePriceVolumeBorder) {
  int base = 0;
  const CRect band = COddTickChart::PriceDifBand(CRect(10, 20, 410, 320), CRect(20, 220, 400, 300), &base);
  EXPECT_EQ(base, 220);
  EXPECT_EQ(band, CRect(10, 180, 410, 260));
  // Bars: half the band for the largest value, clamped into it.
  const struct {
    int v, y;
  } cases[] = {{8, 0}, {4, 25}, {1, 44}, {0, 50}, {-4, 75}, {-8, 100}, {-16, 100}, {16, 0}};
  for (const auto& k : cases) EXPECT_EQ(COddTickChart::CalcDifBarY(k.v, 0, 101, 8), k.y) << k.v;
  EXPECT_EQ(COddTickChart::CalcDifBarY(5, 0, 101, 0), 50);
}

TEST_F(TickVariantsTest, OddLotMenuPairAndSubscriptions) {
  OpenLive("2330.TW", 1, COddTickChart::kKind);
  auto* w = Child<COddTickChart>(COddTickChart::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  CStockKey* key = pane.GetStockKey();
  EXPECT_TRUE(w->HasOddLotSession());
  CClientDC dc(w);
  EXPECT_FALSE(w->DrawSubchartUnavailable(&dc));
  std::vector<sim::Trade> odd;
  ASSERT_TRUE(VeltSimTrades("2330.TW", 0, true, odd));
  EXPECT_EQ(key->GetTickCurrentIndex(58), static_cast<int>(odd.size()));
  EXPECT_EQ(w->GetTickCurrentIndex(key, 1), static_cast<int>(odd.size()));  // list 1 reads 58
  // The scale: 26518 the data (checked at first), 26519 the limits; the checked one changes nothing.
  EXPECT_TRUE(w->IsMenuChecked(26518));
  EXPECT_FALSE(w->IsMenuChecked(26519));
  w->OnOddMenuCommand(26519);
  EXPECT_EQ(pane.data.GetChartCoordTypeForOdd(), 1);
  EXPECT_TRUE(w->IsMenuChecked(26519));
  EXPECT_FALSE(w->IsMenuChecked(26518));
  const int up = w->GetField(key, 10), down = w->GetField(key, 11);
  if (IsUsableLimits(up, down)) {
    EXPECT_EQ(w->GetHighPrice(), up);
    EXPECT_EQ(w->GetLowPrice(), down);
  }
  w->OnOddMenuCommand(26519);
  EXPECT_EQ(pane.data.GetChartCoordTypeForOdd(), 1);
  w->OnOddMenuCommand(26518);
  EXPECT_EQ(pane.data.GetChartCoordTypeForOdd(), 0);
  // The regular-lot line and the difference band take their lists.
  w->OnOddMenuCommand(26516);
  EXPECT_TRUE(pane.data.GetShowOddPriceDifForOdd());
  EXPECT_GE(key->GetTickCurrentIndex(62), 0);
  w->OnOddMenuCommand(26516);
  EXPECT_EQ(key->GetTickCurrentIndex(62), 0);
  // Hidden: the odd-lot lists are given up.
  pane.data.SetSubchart(2);
  pane.ApplyModeData(&pane.data);
  EXPECT_EQ(key->GetTickCurrentIndex(58), 0);
  EXPECT_EQ(key->GetTickCurrentIndex(60), 0);
}

TEST_F(TickVariantsTest, ADoubleClickInTheOddLotChartSwitchesTheInspector) {
  CToolMgr tools;
  const PaneHooks saved = GetPaneHooks();
  GetPaneHooks().fnMainToolMgr = [&](CWnd*) { return &tools; };
  OpenLive("2330.TW", 1, COddTickChart::kKind);
  auto* w = Child<COddTickChart>(COddTickChart::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  CRect rc;
  w->GetChartClientRect(&rc);
  const LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
  w->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_EQ(tools.GetActiveToolID(), 13);
  w->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_EQ(tools.GetActiveToolID(), 0);
  // Above the chart (the title line) nothing changes.
  w->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rc.left + 2, rc.top - 2));
  EXPECT_EQ(tools.GetActiveToolID(), 0);
  GetPaneHooks() = saved;
}

TEST_F(TickVariantsTest, OddLotStripIncludesTheRegularLotLine) {
  pane.data.SetShowTickChartForOdd(1);
  OpenLive("2330.TW", 1, COddTickChart::kKind);
  auto* w = Child<COddTickChart>(COddTickChart::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  Run(120);
  Pump();
  EXPECT_FALSE(w->GetLastLotStrip().IsRectEmpty());
  // The regular-lot minutes lie inside the scale, so their line is never cut off.
  CStockKey* key = pane.GetStockKey();
  const int n = key->GetTickCurrentIndex(50);
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; i++) {
    EXPECT_LE(key->GetTickField(50, i, 512), w->GetHighPrice()) << i;
    EXPECT_GE(key->GetTickField(50, i, 513), w->GetLowPrice()) << i;
  }
}

TEST_F(TickVariantsTest, OddLotDataWindowAndStatusTextReadTheOddLotTrades) {
  // Opened at 14:19 and run to the odd-lot session's close (13:40 to 14:30,
  // its match at 14:30): the day's odd-lot trades are out.
  market_->GetClock().SetStepped(velttest::Tw(20260114, 141900));
  market_->Step();
  pane.data.SetShowOddPriceDifForOdd(1);
  OpenLive("2330.TW", 1, COddTickChart::kKind);
  auto* w = Child<COddTickChart>(COddTickChart::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  Run(60);
  Pump();
  CStockKey* key = pane.GetStockKey();
  const int n = key->GetTickCurrentIndex(58);
  ASSERT_GT(n, 0);
  const int last = n - 1;
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  const int r = w->GetCursorDataRows(last, key, rows, FALSE, 0, TRUE, CRect());
  const UINT labels[] = {39016, 39132, 63032, 64997, 64996, 64994, 64995, 63031};
  ASSERT_EQ(r, 8);
  for (int i = 0; i < r; i++) EXPECT_EQ(rows[i].strLabel, LoadTickText(labels[i])) << i;
  CString price;
  key->GetPriceString(key->GetTickField(58, last, 48), price, 1);
  EXPECT_EQ(rows[2].strValue, price) << "the odd-lot trade's price, not the regular lot's";
  const int side = key->GetTickField(58, last, 53);
  EXPECT_EQ(rows[5].clr, w->SchemeColor(side == '1' ? 29 : side == '2' ? 28 : 27));
  EXPECT_EQ(rows[6].strValue.Right(LoadTickText(41067).GetLength()), LoadTickText(41067));
  // Without a trade the values are the no-data text.
  w->GetCursorDataRows(-1, key, rows, FALSE, 0, TRUE, CRect());
  for (int i = 2; i < 8; i++) EXPECT_EQ(rows[i].strValue, LoadTickText(39129)) << i;

  // The regular-lot rows follow only while the regular-lot line shows.
  const int t = key->GetTickField(58, last, 47);
  EXPECT_EQ(w->GetBenchmarkDataRows(r, key, t, rows), r);
  pane.data.SetShowTickChartForOdd(1);
  ASSERT_EQ(w->GetBenchmarkDataRows(r, key, t, rows), r + 3);
  EXPECT_EQ(rows[r].strLabel, LoadTickText(39003));
  EXPECT_EQ(rows[r + 1].strLabel, LoadTickText(39001));

  // The status text is the odd-lot format with the trade's price.
  CChartPoint pt;
  pt.nDate = w->GetTradingDate(key);
  pt.nTickIndex = last;
  CString status;
  w->GetStatusText(0, &pt, &status);
  EXPECT_NE(status.Find(LoadTickText(63032) + " " + price), -1) << status;

  // At the odd lots' close (14:30, their match) the day is not over yet: a
  // drawn point of today lands on the odd-lot trade; one of the day before is
  // refused.
  EXPECT_EQ(CExchAuthUtil::GetDayPhase(key->GetField(714)), CExchAuthUtil::kOddLot);
  CChartPoint resolved;
  BOOL both = FALSE;
  ASSERT_TRUE(w->ResolvePoint(0, 0, pt.nDate, last, key->GetTickField(58, last, 48), &resolved, &both));
  EXPECT_EQ(resolved.anValue[0], key->GetTickField(58, resolved.nTickIndex, 48));
  EXPECT_FALSE(w->ResolvePoint(0, 0, pt.nDate - 1, last, 0, &resolved, &both));
  EXPECT_FALSE(both);
}

// ---- the pre-market chart

TEST(TickPMSChartRules, SimulationPeriodsAndMinutes) {
  std::vector<int> p = CTickPMSChartWnd::ParsePeriods("8300900", "13251330");
  const Sessions s = MakeSessions(p, 2);
  EXPECT_EQ(s.start, (std::vector<int>{30600, 48300}));
  EXPECT_EQ(s.end, (std::vector<int>{32400, 48720}));
  EXPECT_TRUE(CTickPMSChartWnd::ParsePeriods("", "").empty());
  // A minute's volume is its largest trial volume.
  const int ticks[][3] = {{30601, 100, 5}, {30630, 102, 9}, {30659, 99, 7}, {30660, 101, 3}, {0, 100, 1}};
  auto m = CTickPMSChartWnd::Fold(5, [&](int i, int f) { return ticks[i][f == 47 ? 0 : f == 48 ? 1 : 2]; });
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].time, 30600);
  EXPECT_EQ(m[0].high, 102);
  EXPECT_EQ(m[0].low, 99);
  EXPECT_EQ(m[0].close, 99);
  EXPECT_EQ(m[0].volume, 9);
  EXPECT_EQ(m[1].volume, 3);
}

}  // namespace
