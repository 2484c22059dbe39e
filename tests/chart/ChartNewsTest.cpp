// The chart's news list and panel: the split of days between stored news
// and headlines, the chart's sixth sub-chart slot on the scenario market's
// news, selection, scrolling, clicks, hover and the notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "ChartNewsPanel.h"
#include "KChartPaneFixture.h"
#include "KChartModeData.h"
#include "ModeData.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "OffscreenDC.h"
#include "StockNewsList.h"

namespace {

TEST(ChartNewsList, SplitsTheDaysBetweenStoredNewsAndHeadlines) {
  struct Case {
    int date, days, earliest;
    int start, stored, from, to;
  } cases[] = {
      {20260916, 5, 20260914, 20260913, 2, 20260914, 20260916},  // older days from the stored news
      {20260916, 3, 20260914, 0, 0, 20260914, 20260916},         // reaches one day before: nothing stored
      {20260916, 2, 20260914, 0, 0, 20260914, 20260916},         // exactly the headline days
      {20260916, 1, 20260914, 0, 0, 20260916, 20260916},         // fewer days than the headlines hold
      {20260302, 4, 20260227, 0, 0, 20260227, 20260302},         // across the end of February
      {20260916, 3, 0, 20260915, 2, 20260916, 20260916},         // no earliest day: the date itself
      {20260900, 5, 20260914, 20260900, 5, 20260900, 20260900},  // a zero day changes nothing
  };
  for (const Case& c : cases) {
    int start = -1, stored = -1, from = -1, to = -1;
    CChartNewsList::SplitDays(c.date, c.days, c.earliest, &start, &stored, &from, &to);
    EXPECT_EQ(start, c.start) << c.date << " " << c.days << " " << c.earliest;
    EXPECT_EQ(stored, c.stored) << c.date << " " << c.days << " " << c.earliest;
    EXPECT_EQ(from, c.from) << c.date << " " << c.days << " " << c.earliest;
    EXPECT_EQ(to, c.to) << c.date << " " << c.days << " " << c.earliest;
  }
}

TEST(ChartNewsList, TextsAreCutOnCharacterBoundaries) {
  EXPECT_EQ(CChartNewsList::FormatTime("20260916", "093512"), "09/16 09:35");
  EXPECT_EQ(CChartNewsList::FormatTime("0", "093512"), "");
  // "台積電" is six Big5 bytes: five keep the first two characters whole.
  EXPECT_EQ(CChartNewsList::CutText("台積電", 5), "台積");
  EXPECT_EQ(CChartNewsList::CutText("ab台積", 3), "ab");
  EXPECT_EQ(CChartNewsList::CutText("abc", 79), "abc");
  const CString longText(' ', 120);
  EXPECT_EQ(CChartNewsList::CutText(longText, CChartNewsList::kTipChars).GetLength(), 79);
}

class ChartNewsTest : public kcharttest::KChartPaneFixture {
 protected:
  void SetUp() override {
    KChartPaneFixture::SetUp();
    ASSERT_TRUE(cage_.LoadProviders(nullptr));
    ChartNewsHooks& h = GetChartNewsHooks();
    h.createHeadlineList = [this] {
      headlineLists_++;
      return new CNewsHeadlineList(&cage_);
    };
    h.providerSet = [this](CNewsProviderSet& set) { return cage_.FillProviderSet(set); };
    h.createStockNews = [](LPCSTR id, LPCSTR date, int days) -> CStockNewsList* {
      auto list = std::make_unique<CStockNewsList>();
      return list->Open(id, date, days) ? list.release() : nullptr;
    };
    h.earliestStamp = [this](CString& s) { return cage_.GetFirstDayOfLatest(s); };
    h.latestStamp = [this](CString& s) { return cage_.GetLatestNewsDate(s); };
    h.showNotice = [this](CWnd*, const NewsHeadlineRec& rec) { opened_.push_back(CString(rec.title)); };
    h.showNewsNotice = [this](CWnd*, const StockNewsRec& rec) { opened_.push_back(CString(rec.title)); };
  }
  void TearDown() override {
    GetChartNewsHooks() = ChartNewsHooks();
    KChartPaneFixture::TearDown();
    cage_.Reset();
  }
  // A chart of the symbol with the news slot shown; null when it does not open.
  CTAChartWnd* OpenNewsChart(const char* symbol, CKChartPaneWnd** ppPane = nullptr) {
    CKChartPaneWnd* pane = OpenChart(symbol);
    if (!pane) return nullptr;
    CKChartModeData copy;
    copy = *pane->GetKChartModeData();
    CSubChartSetting* slot = copy.GetSubChartSetting(copy.GetFreq(), 5);
    slot->SetShown(TRUE);
    slot->SetPaneState(0);
    pane->ApplyModeData(&copy);
    if (ppPane) *ppPane = pane;
    auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
    return chart && chart->GetNewsPanel().m_hWnd ? chart : nullptr;
  }
  // The stock with a headline today before the market's time; "" for none.
  std::string SymbolWithHeadlineToday() const {
    for (const sim::Symbol& sym : market_->GetUniverse().Symbols()) {
      if (sym.type != sim::SymbolType::Stock) continue;
      for (const sim::NewsItem* n : market_->GetNews().ForSymbol(sym.id, 20260916, 20260916))
        if (n->time <= 100000) return sym.id;
    }
    return "";
  }
  // The stock with the most news of the last month (the scenario spreads its
  // news thinly over many stocks).
  std::string BusiestSymbol(int* pCount) const {
    std::string best;
    *pCount = 0;
    for (const sim::Symbol& sym : market_->GetUniverse().Symbols()) {
      if (sym.type != sim::SymbolType::Stock) continue;
      int n = 0;
      for (const sim::NewsItem* item : market_->GetNews().ForSymbol(sym.id, 20260817, 20260916))
        n += item->date < 20260916 || item->time <= 100000;
      if (n > *pCount) {
        *pCount = n;
        best = sym.id;
      }
    }
    return best;
  }
  // A chart of the busiest stock whose news list shows its stored news of the month.
  CTAChartWnd* OpenStoredNews(CKChartPaneWnd** ppPane) {
    int count = 0;
    symbol_ = BusiestSymbol(&count);
    if (count < 3) return nullptr;
    CTAChartWnd* chart = OpenNewsChart(symbol_.c_str(), ppPane);
    if (!chart || !chart->GetNewsPanel().SetSource(symbol_.c_str(), "20260916", 31, 1)) return nullptr;
    return chart->GetNewsPanel().GetList().GetRowCount() >= 3 ? chart : nullptr;
  }
  CNewsCage cage_;
  std::string symbol_;
  int headlineLists_ = 0;
  std::vector<CString> opened_;
};

TEST_F(ChartNewsTest, TheSixthSlotListsTheSymbolsHeadlinesOfTheNewestBar) {
  const std::string symbol = SymbolWithHeadlineToday();
  ASSERT_FALSE(symbol.empty());
  CTAChartWnd* chart = OpenNewsChart(symbol.c_str());
  ASSERT_NE(chart, nullptr);
  CChartNewsList& list = chart->GetNewsPanel().GetList();
  const CRect rc = chart->GetNewsPanelRect();
  ASSERT_FALSE(rc.IsRectEmpty());
  CRect sub;
  chart->GetPaneRect(chart->GetObj().GetSubChartCount(), &sub);
  EXPECT_LE(sub.bottom, rc.top) << "below the indicator sub charts";
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 3) << "the news slot makes no indicator";
  EXPECT_EQ(list.GetType(), 0) << "the newest daily bar: today's live headlines";
  ASSERT_GT(list.GetRowCount(), 0) << "the scenario's news about " << symbol;
  NewsHeadlineRec first{}, second{};
  ASSERT_EQ(list.GetRowRecord(0, nullptr, &first), 0);
  EXPECT_EQ(CString(first.date, 8), "20260916");
  if (list.GetRowCount() > 1) {
    ASSERT_EQ(list.GetRowRecord(1, nullptr, &second), 0);
    EXPECT_GE(CString(first.time, 6), CString(second.time, 6)) << "newest first";
  }
  EXPECT_EQ(list.GetRowRecord(list.GetRowCount(), nullptr, nullptr), -1);

  // A bar of a past day: that day's stored news.
  chart->ScrollBars(-5);
  EXPECT_EQ(list.GetType(), 1);

  // Date "0": no live headlines.
  EXPECT_EQ(list.SetSource(symbol.c_str(), "0", 1, 0, TRUE, TRUE), 1);
  EXPECT_EQ(list.GetRowCount(), 0);
}

// A headline published after the chart opened reaches its list through the
// pane's notification (kind 18), newest first; another symbol's does not.
TEST_F(ChartNewsTest, ALiveHeadlineOfTheSymbolArrivesThroughThePane) {
  const sim::NewsItem* later = nullptr;
  const sim::NewsItem* other = nullptr;
  for (const sim::NewsItem& n : market_->GetNews().Day(20260916)) {
    if (n.time <= 100000 || n.time > 130000 || n.symbols.empty()) continue;
    if (!later) later = &n;
    else if (!other && n.symbols.front() != later->symbols.front()) other = &n;
  }
  ASSERT_NE(later, nullptr);
  ASSERT_NE(other, nullptr);
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenNewsChart(later->symbols.front().c_str(), &pane);
  ASSERT_NE(chart, nullptr);
  CChartNewsList& list = chart->GetNewsPanel().GetList();
  ASSERT_EQ(list.GetType(), 0);
  const int before = list.GetRowCount();
  ASSERT_NE(cage_.FindProvider(later->provider.c_str()), nullptr) << "the store subscribes every provider";
  market_->GetClock().SetTime(std::max(later->timeMs, other->timeMs));
  market_->Step();
  auto send = [&](const sim::NewsItem& n) {
    unsigned char rec[kVeltNotifySize] = {};
    NewsNotifyRec r{};
    std::strncpy(r.code, n.provider.c_str(), sizeof r.code - 1);
    std::strncpy(r.date, std::to_string(n.date).c_str(), sizeof r.date - 1);
    r.first = n.providerSerial;
    r.count = 1;
    std::memcpy(rec, &r, sizeof r);
    ASSERT_EQ(cage_.OnNewsNotify(18, rec), 1);  // the stock manager's store hears it first
    pane->SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(rec));
  };
  const bool otherIsAlsoAbout = std::find(other->symbols.begin(), other->symbols.end(), later->symbols.front()) !=
                                other->symbols.end();
  send(*other);
  EXPECT_EQ(list.GetRowCount(), before + (otherIsAlsoAbout ? 1 : 0)) << "another symbol's headline stays out";
  send(*later);
  ASSERT_EQ(list.GetRowCount(), before + 1 + (otherIsAlsoAbout ? 1 : 0));
  NewsHeadlineRec rec{};
  bool found = false;
  for (int i = 0; i < list.GetRowCount() && !found; i++)
    found = list.GetRowRecord(i, nullptr, &rec) == 0 && rec.serial == later->providerSerial &&
            CString(rec.code).Trim() == later->provider.c_str();
  EXPECT_TRUE(found);
}

TEST_F(ChartNewsTest, SelectionKeysOpenAndAReloadOfTheSameNewsKeepsTheSelection) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenStoredNews(&pane);
  ASSERT_NE(chart, nullptr);
  CChartNewsList& list = chart->GetNewsPanel().GetList();
  // The news slot active: Down and Enter belong to the list.
  pane->GetKChartModeData()->SetActivePane(3 + 1);
  EXPECT_TRUE(chart->HandleKeyDown(VK_DOWN, 1, 0));
  EXPECT_EQ(list.GetSelectedRow(), 1);
  EXPECT_TRUE(chart->HandleKeyDown(VK_RETURN, 1, 0));
  StockNewsRec rec{};
  ASSERT_EQ(list.GetRowRecord(1, &rec, nullptr), 1);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], CString(rec.title));
  // The same stored news again: kept, and the selection with it.
  EXPECT_EQ(list.SetSource(symbol_.c_str(), "20260916", 31, 1, TRUE, TRUE), 0);
  EXPECT_EQ(list.GetSelectedRow(), 1);
  EXPECT_TRUE(chart->HandleKeyDown(VK_UP, 1, 0));
  EXPECT_EQ(list.GetSelectedRow(), 0);
  EXPECT_EQ(list.GetFirstRow(), 0);
  EXPECT_TRUE(chart->HandleKeyDown(VK_UP, 1, 0));
  EXPECT_EQ(list.GetSelectedRow(), 0) << "the first row stays";
  // Kind 17 only answers; no headline list is made.
  const int made = headlineLists_;
  EXPECT_EQ(chart->GetNewsPanel().OnChartNotify(17, nullptr), 0) << "stored news shows no headlines";
  EXPECT_EQ(headlineLists_, made);
}

TEST_F(ChartNewsTest, TheScrollBarShowsOnlyWhenTheRowsDoNotFit) {
  CTAChartWnd* chart = OpenStoredNews(nullptr);
  ASSERT_NE(chart, nullptr);
  CChartNewsPanel& panel = chart->GetNewsPanel();
  CChartNewsList& list = panel.GetList();
  const int rows = list.GetRowCount();
  ASSERT_GE(rows, 2);
  const int rowH = list.GetRowHeight();
  panel.MoveWindow(0, 0, 300, rowH * rows + 1);
  EXPECT_FALSE(panel.IsScrollBarShown());
  CRect rcList;
  list.GetClientRect(&rcList);
  EXPECT_EQ(rcList.Width(), 300);
  panel.MoveWindow(0, 0, 300, rowH * (rows - 1) + 1);
  EXPECT_TRUE(panel.IsScrollBarShown()) << "one row more than fits";
  list.GetClientRect(&rcList);
  EXPECT_EQ(rcList.Width(), 300 - CChartNewsPanel::kScrollWidth);
  list.Scroll(3);
  EXPECT_EQ(list.GetFirstRow(), 1) << "a page down stops at the last page";
  EXPECT_GE(panel.GetScrollBar().GetScrollPos(), 0);
  list.Scroll(1);
  EXPECT_EQ(list.GetFirstRow(), 1);
  list.Scroll(0);
  EXPECT_EQ(list.GetFirstRow(), 0);
}

// The main frame's full-screen mode 2 (the mode hook answers 2) drops the scroll bar.
TEST_F(ChartNewsTest, FullScreenModeTwoDropsTheScrollBar) {
  CTAChartWnd* chart = OpenStoredNews(nullptr);
  ASSERT_NE(chart, nullptr);
  CChartNewsPanel& panel = chart->GetNewsPanel();
  const int rows = panel.GetList().GetRowCount();
  ASSERT_GE(rows, 2);
  const int height = panel.GetList().GetRowHeight() * (rows - 1) + 1;
  auto& mode = GetModeDataHooks().fnMainFrameDisplayMode;
  const auto saved = mode;
  for (int m : {0, 1, 2}) {
    mode = [m](CWnd*) { return m; };
    panel.MoveWindow(0, 0, 300, height + m);
    EXPECT_EQ(panel.IsScrollBarShown() != FALSE, m != 2) << "mode " << m;
  }
  mode = saved;
}

TEST_F(ChartNewsTest, ClicksOpenHotItemsAndEveryClickReachesTheChart) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenStoredNews(&pane);
  ASSERT_NE(chart, nullptr);
  CChartNewsList& list = chart->GetNewsPanel().GetList();
  CRect client;
  list.GetClientRect(&client);
  ASSERT_GT(client.Width(), 400);
  list.UpdateWindow();  // the hot areas come with the painting
  CRect row1;
  ASSERT_TRUE(list.GetRowRect(1, &row1));
  pane->GetKChartModeData()->SetActivePane(0);
  // The blank right of a title: nothing is selected, the chart still gets the press.
  const CPoint blank(client.right - 3, row1.CenterPoint().y);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(blank.x, blank.y));
  EXPECT_EQ(list.GetSelectedRow(), 0);
  EXPECT_TRUE(opened_.empty());
  Pump();
  EXPECT_EQ(pane->GetKChartModeData()->GetActivePane(), 4) << "the press made the news slot active";
  // The time cell of the second row opens its headline.
  GRIDCOLUMNINFO time;
  ASSERT_TRUE(list.GetColumnInfo(CChartNewsList::kColTime, &time));
  const CPoint hot((time.rcHeader.left + time.rcHeader.right) / 2, row1.CenterPoint().y);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hot.x, hot.y));
  EXPECT_EQ(list.GetSelectedRow(), 1);
  EXPECT_EQ(opened_.size(), 1u);
  Pump();
  // Hovering underlines; the cursor elsewhere clears it at the timer's check.
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hot.x, hot.y));
  EXPECT_EQ(list.GetHoverRow(), 1);
  EXPECT_FALSE(list.GetTipText(1).IsEmpty());
  CPoint outside(2000, 2000);
  ::SetCursorPos(outside.x, outside.y);
  list.CheckHoverLeft();
  EXPECT_EQ(list.GetHoverRow(), -1);
}

TEST_F(ChartNewsTest, PrintingPutsThePanelAtItsPlaceScaledByTheFactor) {
  CTAChartWnd* chart = OpenStoredNews(nullptr);
  ASSERT_NE(chart, nullptr);
  CChartNewsList& list = chart->GetNewsPanel().GetList();
  CRect panel;
  chart->GetNewsPanel().GetWindowRect(&panel);
  chart->ScreenToClient(&panel);
  CRect client;
  chart->GetClientRect(&client);
  // The list's first row as the list paints it alone.
  const int rowH = list.GetRowHeight();
  COffscreenDC own;
  CDC* pOwn = own.GetDC(400, rowH, TRUE);
  ASSERT_NE(pOwn, nullptr);
  list.PaintAll(pOwn);
  int inked = 0;
  for (int x = 0; x < 300; x++) inked += pOwn->GetPixel(x, rowH / 2) != pOwn->GetPixel(399, rowH - 1);
  ASSERT_GT(inked, 5) << "the row has text";
  auto sameRow = [&](CDC* pDC, CPoint org) {
    int same = 0;
    for (int y = 0; y < rowH; y++)
      for (int x = 0; x < 300; x++) same += pDC->GetPixel(org.x + x, org.y + y) == pOwn->GetPixel(x, y);
    return same * 100 / (rowH * 300);
  };
  for (int factor : {1, 2}) {
    SCOPED_TRACE(factor);
    COffscreenDC surface;
    CDC* pDC = surface.GetDC(client.Width() * 2, client.Height() * 2, TRUE);
    ASSERT_NE(pDC, nullptr);
    pDC->FillSolidRect(0, 0, client.Width() * 2, client.Height() * 2, RGB(1, 2, 3));
    chart->PrintTo(pDC, factor);
    EXPECT_EQ(sameRow(pDC, CPoint(panel.left * factor, panel.top * factor)), 100) << "the list at its place";
    if (factor == 2) {
      EXPECT_LT(sameRow(pDC, panel.TopLeft()), 100) << "not at the unscaled place";
    }
  }
}

}  // namespace
