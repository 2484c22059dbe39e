// The symbol's news list (kind 9): the merged store of provider headlines
// and the market data's history, the dates that split the 31 days, updates
// that keep the view, and the headline grid's navigation, clicks and hover.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "StockNewsList.h"
#include "SymbolNewsList.h"
#include "TickNewsWnd.h"
#include "TickPaneFixture.h"

namespace {

using ticktest::TickPaneFixture;

// The symbol goes into the single related row without a terminator, blank-padded to
// kNewsRelatedSize, so it must not be longer than that. The row is allocated here and the returned
// record carries the only pointer to it; the first store test releases it with FreeBlocks.
NewsHeadlineRec Headline(const char* date, const char* time, int serial, const char* title,
                         const char* symbol = "2330.TW") {
  // Zeroing first leaves the fields not set below empty or null.
  NewsHeadlineRec r{};
  std::snprintf(r.code, sizeof r.code, "%s", "CNA");
  std::snprintf(r.date, sizeof r.date, "%s", date);
  std::snprintf(r.time, sizeof r.time, "%s", time);
  std::snprintf(r.title, sizeof r.title, "%s", title);
  r.serial = int16_t(serial);
  // Must agree with the one row allocated on the next line.
  r.relatedCount = 1;
  r.related = new char[1][kNewsRelatedSize];
  std::memset(r.related[0], ' ', kNewsRelatedSize);
  std::memcpy(r.related[0], symbol, std::strlen(symbol));
  return r;
}

// A missing entry gives a readable text, so a failed comparison prints "(none)" instead of reading
// through null.
CString Title(const SymbolNewsEntry* e) { return e ? CString(e->title) : CString("(none)"); }

// ---- the merged store

TEST(SymbolNewsList, CopiesHeadlinesInOrderAndFindsThemByTheirTexts) {
  CNewsHeadlineList list;
  // Goes in newest first: "c" at 10:00, "b" at 09:30, "a" at 09:00.
  for (int i = 0; i < 3; i++) {
    CNewsHeadlineItem item;
    item.m_rec = Headline("20260105", i == 0 ? "100000" : i == 1 ? "093000" : "090000", i + 1,
                          i == 0 ? "c" : i == 1 ? "b" : "a");
    item.m_tTime = MakeNewsTime(item.m_rec.date, item.m_rec.time);
    ASSERT_GE(list.AddEntry(item), 0);
    // The local record's blocks go right after the add, so the list must hold its own copies for
    // the reads further down.
    CNewsHeadlineItem::FreeBlocks(item.m_rec);
  }
  CSymbolNewsList store;
  EXPECT_FALSE(store.AppendHeadlines(nullptr));
  ASSERT_TRUE(store.AppendHeadlines(&list));
  ASSERT_EQ(store.GetCount(), 3);
  EXPECT_EQ(Title(store.GetAt(0)), "c");
  EXPECT_EQ(store.GetAt(0)->source, 0);
  EXPECT_EQ(store.GetAt(0)->related, nullptr);  // copies own no blocks
  // -1 stands for "no history part": only headlines have been added so far.
  EXPECT_EQ(store.GetListOffset(), -1);
  // The argument runs opposite to the entry's source field: TRUE looks for headlines, whose source
  // is 0, and FALSE for history items, whose source is 1.
  EXPECT_EQ(store.FindFirstOfSource(TRUE), 0);

  // Prepending none changes nothing; more than the list holds is refused.
  EXPECT_TRUE(store.PrependHeadlines(&list, 0));
  // The list holds three, so asking for four fails as a whole and leaves the count at 3.
  EXPECT_FALSE(store.PrependHeadlines(&list, 4));
  EXPECT_EQ(store.GetCount(), 3);
  // Takes the list's first two, "c" and "b", and puts them in that order before the existing
  // three, which gives five entries.
  ASSERT_TRUE(store.PrependHeadlines(&list, 2));
  std::vector<CString> titles;
  for (int i = 0; i < store.GetCount(); i++) titles.push_back(Title(store.GetAt(i)));
  EXPECT_EQ(titles, (std::vector<CString>{"c", "b", "c", "b", "a"}));

  // The symbol id plays no part in finding an entry; the title does.
  SymbolNewsEntry probe{};
  // Entry 4 is "a", the one title that occurs once after the prepend, so the index found for it is
  // unambiguous. "c" and "b" are each there twice.
  ASSERT_TRUE(store.GetEntry(4, &probe));
  std::strcpy(probe.symbol, "1301.TW");
  EXPECT_EQ(store.FindEntry(&probe), 4);
  probe.title[0] = 'z';
  EXPECT_EQ(store.FindEntry(&probe), -1);
  // With five entries, 5 is the first index past the end. A null target is refused too, even for a
  // valid index.
  EXPECT_FALSE(store.GetEntry(5, &probe));
  EXPECT_FALSE(store.GetEntry(0, nullptr));
}

TEST(SymbolNewsList, CutsTextsToTheirFields) {
  NewsHeadlineRec rec{};
  // With no terminator in the source, the copy has to stop by size and add its own end; the length
  // of one less than the target field shows both.
  std::memset(rec.title, 'x', sizeof rec.title);  // no end within the record's own field
  std::strcpy(rec.code, "ABCD");
  const SymbolNewsEntry e = SymbolNewsEntry::FromHeadline(rec);
  EXPECT_EQ(std::strlen(e.title), sizeof e.title - 1);
  EXPECT_STREQ(e.provider, "ABCD");
  StockNewsRec stock{};
  std::strcpy(stock.id, "2330.TW");
  std::strcpy(stock.key, "20260901");
  std::memset(stock.title, 'y', sizeof stock.title);
  // The stock record's id becomes the symbol and its key the date.
  const SymbolNewsEntry s = SymbolNewsEntry::FromStockNews(stock);
  EXPECT_EQ(s.source, 1);
  EXPECT_STREQ(s.symbol, "2330.TW");
  EXPECT_STREQ(s.date, "20260901");
  EXPECT_EQ(std::strlen(s.title), sizeof s.title - 1);
}

// A character that is missing from the date or time becomes a dash in its own place. The time "9"
// has only its first digit and gives "9-:--"; the date "2026" ends before the month and day, so
// all four of their places are dashes. Seconds are not shown, so "1405" is as good as six digits.
TEST(TickNewsGrid, TimeAndTipTexts) {
  struct Case {
    const char* date;
    const char* time;
    const char* text;
  } cases[] = {
      {"20260916", "093512", "09/16 09:35"},
      {"20260916", "", "09/16 --:--"},
      {"", "1405", "--/-- 14:05"},
      {"2026", "9", "--/-- 9-:--"},
  };
  for (const Case& c : cases) EXPECT_EQ(CTickNewsGrid::TimeText(c.date, c.time), c.text) << c.date << " " << c.time;
}

// ---- the window in a pane

// The stock manager's news: a provider set of one provider, the headline
// lists over a store the test fills, and the providers' dates.
class NewsStockMgr : public ticktest::SymbolTypeStockMgr {
 public:
  explicit NewsStockMgr(CNewsCage* pCage) : m_pCage(pCage) {}
  // Each call makes a new list over the one cage, so what a test inserts there is what the
  // window's lists can load.
  CNewsHeadlineList* CreateHeadlineList() override { return new CNewsHeadlineList(m_pCage); }
  CNewsProviderSet* CreateNewsProviderSet() override {
    auto* p = new CNewsProviderSet;
    NewsProviderRec rec{};
    std::strcpy(rec.code, "CNA");
    std::strcpy(rec.name, "news");
    p->Assign(providers ? std::vector<NewsProviderRec>{rec} : std::vector<NewsProviderRec>{}, {});
    return p;
  }
  // An empty stamp is reported as FALSE, which is how a test takes the manager's date away.
  BOOL GetLatestNewsStamp(CString& s) override {
    s = latest;
    return !s.IsEmpty();
  }
  BOOL GetNewsStartStamp(CString& s) override {
    s = start;
    return !s.IsEmpty();
  }
  // Only counts the request and loads nothing, so the cage keeps its headlines through a reset.
  void RefreshNewsProviders() override { refreshed++; }

  CNewsCage* m_pCage;
  bool providers = true;
  // Equal dates give the providers one day and leave the 30 days before it to the history. Tests
  // change them before the pane is opened.
  CString latest = "20260105", start = "20260105";
  int refreshed = 0;
};

// Tests fill the cage and set the dates first, then open the pane, and afterwards play the market
// data's part by calling OnVeltDataNotify themselves. Inserting into the cage alone is not taken
// as a change; each later insert is followed by a notification.
class TickNewsWndTest : public TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    // Set after the base's SetUp and before any pane is opened, so the window finds this manager
    // from its first load.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &news; };
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetTickNewsHooks().fnShowNotice = [this](CWnd*, const NewsHeadlineRec& r) { opened.push_back(CString(r.title)); };
    // The prefix tells the two routes apart in the one vector: provider headlines arrive as the
    // bare title, history items as "history:" and the title.
    GetTickNewsHooks().fnShowNewsNotice = [this](CWnd*, const StockNewsRec& r) {
      opened.push_back("history:" + CString(r.title));
    };
  }
  void TearDown() override {
    // The hooks are shared state and their lambdas hold this fixture's address, so they are
    // replaced by default ones before the fixture goes.
    GetTickNewsHooks() = TickNewsHooks();
    TickPaneFixture::TearDown();
    cage.ClearHeadlines();
  }
  // n headlines of the symbol on D, newest (serial n) first, titled "t<serial>".
  void AddHeadlines(int n, int firstSerial = 1, const char* date = "20260105") {
    // Runs from firstSerial to firstSerial + n - 1, so a second batch must start past the first:
    // 40 from serial 3 gives 3 to 42.
    for (int s = firstSerial; s < firstSerial + n; s++) AddHeadline(s, date, ("t" + std::to_string(s)).c_str());
  }
  void AddHeadline(int serial, const char* date, const char* title) {
    char time[32];
    // The serial is the minutes after 08:00: 2 gives 080200 and 61 gives 090100. A higher serial
    // is therefore a later headline, and the same serial on the same day gets the same time, which
    // the update test uses to load a headline again.
    std::snprintf(time, sizeof time, "%02d%02d00", 8 + serial / 60, serial % 60);
    NewsHeadlineRec rec = Headline(date, time, serial, title);
    const CString key;
    cage.GetStore().Insert(1, MakeNewsTime(rec.date, rec.time), &key, &rec);
  }
  // A cy of 200 makes a page short enough to scroll. The child may come back null, so callers
  // assert on it before use.
  CTickNewsWnd* OpenNews(int cy = 600) {
    Open("2330.TW", 1, CTickNewsWnd::kKind, 900, cy);
    Pump();
    return Child<CTickNewsWnd>(CTickNewsWnd::kKind);
  }
  // Without a store each requested item reads "(none)", so the comparison fails without a crash.
  static std::vector<CString> Titles(CTickNewsWnd* w, int from, int count) {
    std::vector<CString> out;
    for (int i = from; i < from + count; i++) out.push_back(Title(w->GetStore() ? w->GetStore()->GetAt(i) : nullptr));
    return out;
  }
  // The record names the provider, the day and a serial range of one, but no title, so the
  // headline must be in the cage before this is called. The day is fixed: it fits headlines added
  // under 20260105.
  static void Notify18(CTickNewsWnd* w, int serial) {
    NewsNotifyRec rec{};
    std::strcpy(rec.code, "CNA");
    std::strcpy(rec.date, "20260105");
    rec.first = serial;
    rec.count = 1;
    w->OnVeltDataNotify(18, &rec, FALSE);
  }

  CNewsCage cage;
  // Holds the cage's address, so the cage is declared before it: built earlier and destroyed
  // later.
  NewsStockMgr news{&cage};
  std::vector<CString> opened;
};

TEST_F(TickNewsWndTest, KindNineListsTheSymbolsHeadlinesNewestFirst) {
  AddHeadlines(3);
  // Another symbol's and another month's headlines stay out.
  NewsHeadlineRec other = Headline("20260105", "120000", 9, "other", "1301.TW");
  const CString key;
  cage.GetStore().Insert(1, MakeNewsTime(other.date, other.time), &key, &other);
  // 20260801 lies past the range's end of 20260105, so this one drops out by its date.
  AddHeadline(20, "20260801", "old");
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->GetStore(), nullptr);
  EXPECT_EQ(w->GetRange().strEnd, "20260105");
  EXPECT_EQ(Titles(w, 0, 3), (std::vector<CString>{"t3", "t2", "t1"}));
  // Two ways to the start of the history part that must agree.
  EXPECT_EQ(w->GetStore()->FindFirstOfSource(FALSE), w->GetStore()->GetListOffset());
  for (int i = 0; i < w->GetStore()->GetCount(); i++) EXPECT_NE(Title(w->GetStore()->GetAt(i)), "other");
  for (int i = 0; i < w->GetStore()->GetCount(); i++) EXPECT_NE(Title(w->GetStore()->GetAt(i)), "old");
  // Three columns, the grid and its bar under their ids.
  EXPECT_EQ(w->GetGrid().GetColumnCount(), 3);
  // MFC hands back the permanent object of a mapped handle, so equal pointers show that the id
  // belongs to the window's own grid and not to another child.
  EXPECT_EQ(w->GetDlgItem(CTickNewsWnd::kGridID), &w->GetGrid());
  EXPECT_EQ(w->GetDlgItem(CTickNewsWnd::kScrollBarID), &w->GetScrollBar());
}

TEST_F(TickNewsWndTest, TheProvidersDaysDecideTheHistory) {
  // The stock with the most news of the month before the market's day.
  std::string symbol;
  size_t most = 0;
  // The market is simulated, so the stock is picked by its news count and not by a fixed id. No
  // headlines are put in the cage, which leaves the history as the store's only content.
  for (const sim::Symbol& sym : market_->GetUniverse().Symbols()) {
    if (sym.type != sim::SymbolType::Stock) continue;
    const size_t n = market_->GetNews().ForSymbol(sym.id, 20251205, 20260104).size();
    if (n > most) most = n, symbol = sym.id;
  }
  ASSERT_GT(most, 2u);
  struct Case {
    const char* start;
    const char* histStart;
    int days;
  } cases[] = {
      {"20260105", "20260104", 30},  // the providers hold D alone: the history has the 30 days before
      {"20251226", "20251225", 20},  // ten days of provider news
      {"20251205", "", 0},           // exactly 31 days: no history
      {"20251101", "", 0},           // more
  };
  // The history gets 30 days less the distance from start to end: 20251226 to 20260105 is 10,
  // which leaves 20. It begins on the day before the start and reaches back from there.
  for (const Case& c : cases) {
    news.start = c.start;
    Open(symbol.c_str(), 1, CTickNewsWnd::kKind);
    Pump();
    auto* w = Child<CTickNewsWnd>(CTickNewsWnd::kKind);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetRange().strEnd, "20260105");
    EXPECT_EQ(w->GetRange().strHistStart, c.histStart) << c.start;
    EXPECT_EQ(w->GetRange().nHistDays, c.days) << c.start;
    EXPECT_EQ(w->GetStockNewsList() != nullptr, c.days > 0) << c.start;
    // The history part is the market data's list of those days, after the headlines.
    const CSymbolNewsList* store = w->GetStore();
    ASSERT_NE(store, nullptr);
    CStockNewsList direct;
    // Opens the same days directly as the yardstick. With no days Open is not called at all, and a
    // failed Open counts as an empty history.
    const int expected = c.days > 0 && direct.Open(symbol.c_str(), c.histStart, c.days) ? direct.GetCount() : 0;
    EXPECT_EQ(store->GetCount(), expected) << c.start;
    // Only the longest span has to hold news; the 20 days may have none for this stock.
    if (c.days == 30) {
      EXPECT_GT(expected, 0);
    }
    for (int i = 0; i < expected; i++) {
      StockNewsRec rec{};
      ASSERT_TRUE(direct.GetHeadline(i, rec));
      // The direct list keeps the whole title while the store's entry keeps 80 bytes, hence the
      // cut. With nothing expected the loop does not run, so an offset of -1 is never added to.
      EXPECT_EQ(Title(store->GetAt(store->GetListOffset() + i)), CString(rec.title).Left(80)) << c.start;
    }
    // The next case opens the same pane again with a new start date.
    pane.DestroyWindow();
  }
}

TEST_F(TickNewsWndTest, NoDateFetchesNothing) {
  // Takes away the manager's date; the unknown symbol below takes away the quote's. Both must be
  // missing for the range to end at "0".
  news.latest.Empty();
  AddHeadlines(2);
  // A key whose quote gives no date: the pane's symbol is not known to the market.
  Open("9999.TW", 1, CTickNewsWnd::kKind);
  Pump();
  auto* w = Child<CTickNewsWnd>(CTickNewsWnd::kKind);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetRange().strEnd, "0");
  EXPECT_EQ(w->GetStockNewsList(), nullptr);
  EXPECT_TRUE(!w->GetStore() || w->GetStore()->GetCount() == 0);
}

// Kinds 16, 19 and 12 are sent without a record, so nothing says which headline changed: the
// window has to compare what it loads with what it shows. The store's address serves as the sign
// that it was left alone.
TEST_F(TickNewsWndTest, ProviderUpdatesOfTheSameSizeReplaceOnlyWhatDiffers) {
  AddHeadlines(3);
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  const CSymbolNewsList* before = w->GetStore();
  w->OnVeltDataNotify(16, nullptr, FALSE);
  EXPECT_EQ(w->GetStore(), before) << "the same headlines leave the store as it is";
  // A headline loaded again under a new title keeps the count.
  AddHeadline(2, "20260105", "t2 revised");
  w->OnVeltDataNotify(19, nullptr, FALSE);
  EXPECT_EQ(Titles(w, 0, 3), (std::vector<CString>{"t3", "t2 revised", "t1"}));
  // A new count: the headline shows.
  AddHeadline(4, "20260105", "t4");
  w->OnVeltDataNotify(12, nullptr, FALSE);
  EXPECT_EQ(Titles(w, 0, 1), (std::vector<CString>{"t4"}));
}

TEST_F(TickNewsWndTest, ANewHeadlineKeepsAScrolledViewAndShowsAtTheTop) {
  AddHeadlines(40);
  CTickNewsWnd* w = OpenNews(200);
  ASSERT_NE(w, nullptr);
  CTickNewsGrid& g = w->GetGrid();
  // The history's length depends on the simulated market, so later counts are checked relative to
  // this one.
  const int page = g.GetRowsPerPageNow(), before = w->GetStore()->GetCount();  // with the symbol's history
  ASSERT_GT(page, 2);
  ASSERT_LT(page, 40);
  // Scrolled down: the top item stays on top.
  g.Navigate(CTickNewsGrid::kCmdScrollTo, 5);
  ASSERT_EQ(g.GetTop(), 5);
  const CString topTitle = Title(w->GetStore()->GetAt(5));
  AddHeadline(41, "20260105", "t41");
  // The new headline takes index 0 and pushes the rest down by one, so the top must go from 5 to 6
  // to keep the same item there.
  Notify18(w, 41);
  EXPECT_EQ(Title(w->GetStore()->GetAt(0)), "t41");
  EXPECT_EQ(w->GetStore()->GetCount(), before + 1);
  EXPECT_EQ(g.GetTop(), 6);
  EXPECT_EQ(Title(w->GetStore()->GetAt(g.GetTop())), topTitle);
  // At the top it shows at once.
  g.Navigate(CTickNewsGrid::kCmdTop);
  AddHeadline(42, "20260105", "t42");
  Notify18(w, 42);
  EXPECT_EQ(g.GetTop(), 0);
  EXPECT_EQ(Title(w->GetStore()->GetAt(0)), "t42");
  // A headline of another symbol adds nothing.
  NewsHeadlineRec other = Headline("20260105", "235900", 43, "other", "1301.TW");
  const CString key;
  cage.GetStore().Insert(1, MakeNewsTime(other.date, other.time), &key, &other);
  Notify18(w, 43);
  EXPECT_EQ(w->GetStore()->GetCount(), before + 2);
}

TEST_F(TickNewsWndTest, TheScrollBarShowsOnlyWhenTheItemsDoNotFit) {
  AddHeadlines(2);
  CTickNewsWnd* w = OpenNews(200);
  ASSERT_NE(w, nullptr);
  CRect client, grid;
  w->GetClientRect(&client);
  w->GetGrid().GetWindowRect(&grid);
  // Tests the bar's own style bit, which does not depend on whether its parents are visible.
  EXPECT_FALSE(w->GetScrollBar().GetStyle() & WS_VISIBLE);
  EXPECT_EQ(grid.Width(), client.Width());
  AddHeadlines(40, 3);
  w->OnVeltDataNotify(16, nullptr, FALSE);
  w->GetGrid().GetWindowRect(&grid);
  CRect bar;
  w->GetScrollBar().GetWindowRect(&bar);
  EXPECT_TRUE(w->GetScrollBar().GetStyle() & WS_VISIBLE);
  EXPECT_EQ(bar.Width(), CTickNewsWnd::kScrollBarWidth);
  EXPECT_EQ(grid.Width(), client.Width() - CTickNewsWnd::kScrollBarWidth);
  // The bar's page down moves the view a page, the selection stays.
  const int page = w->GetGrid().GetRowsPerPageNow();
  // Sent to the parent with the bar's handle, as a scroll bar control reports to its owner.
  w->SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(w->GetScrollBar().m_hWnd));
  EXPECT_EQ(w->GetGrid().GetTop(), page);
  EXPECT_EQ(w->GetGrid().GetSelected(), 0);
  EXPECT_EQ(w->GetScrollBar().GetScrollPos(), page);
}

TEST_F(TickNewsWndTest, NavigationCommands) {
  AddHeadlines(25);
  CTickNewsWnd* w = OpenNews(200);
  ASSERT_NE(w, nullptr);
  CTickNewsGrid& g = w->GetGrid();
  // The headlines and then the symbol's history.
  const int P = g.GetRowsPerPageNow(), C = w->GetStore()->GetCount(), maxTop = C - P;
  ASSERT_GE(C, 25);
  ASSERT_GT(P, 2);
  // With more than two pages a page down from the top moves by a full P without being clamped.
  // Together with at least 25 items it also puts maxTop at 13 or more, so the fixed tops 7 and 9
  // below can be reached.
  ASSERT_LT(2 * P, C);
  // The Select commands move the selection along with the page; the plain page, line and scroll
  // commands leave it. Where a page is cut short, the selecting form goes to the very end: from
  // top maxTop - 1 and item 5, page down selects C - 1, not 5 + P. A scroll to -1 is ignored, one
  // to 999 stops at maxTop.
  struct Case {
    int top, sel, command, value;
    int wantTop, wantSel;
  } cases[] = {
      {0, 0, CTickNewsGrid::kCmdUp, 0, 0, 0},
      {0, P - 1, CTickNewsGrid::kCmdDown, 0, 1, P},            // leaves the page: one row on
      {maxTop, C - 1, CTickNewsGrid::kCmdDown, 0, maxTop, C - 1},  // the last item stays
      {3, 3, CTickNewsGrid::kCmdUp, 0, 2, 2},
      {P + 1, P + 2, CTickNewsGrid::kCmdPageUpSelect, 0, 1, 2},
      {1, 1, CTickNewsGrid::kCmdPageUpSelect, 0, 0, 0},
      {0, 1, CTickNewsGrid::kCmdPageDownSelect, 0, P, P + 1},
      {maxTop - 1, 5, CTickNewsGrid::kCmdPageDownSelect, 0, maxTop, C - 1},
      {P, 4, CTickNewsGrid::kCmdPageUp, 0, 0, 4},
      {maxTop - 1, 4, CTickNewsGrid::kCmdPageDown, 0, maxTop, 4},
      {0, 0, CTickNewsGrid::kCmdLineUp, 0, 0, 0},
      {maxTop, 0, CTickNewsGrid::kCmdLineDown, 0, maxTop, 0},
      {0, 0, CTickNewsGrid::kCmdScrollTo, 7, 7, 0},
      {4, 0, CTickNewsGrid::kCmdScrollTo, -1, 4, 0},
      {0, 0, CTickNewsGrid::kCmdScrollTo, 999, maxTop, 0},
      {9, 9, CTickNewsGrid::kCmdTop, 0, 0, 9},
      {0, 0, CTickNewsGrid::kCmdEnd, 0, maxTop, 0},
  };
  for (const Case& c : cases) {
    // The cases share one window, so each first builds its own start. The selection can only be
    // stepped up or down here.
    g.Navigate(CTickNewsGrid::kCmdScrollTo, c.top);
    while (g.GetSelected() > c.sel) g.Navigate(CTickNewsGrid::kCmdUp);
    while (g.GetSelected() < c.sel) g.Navigate(CTickNewsGrid::kCmdDown);
    // Stepping the selection may have dragged the view along, so the top is set once more.
    g.Navigate(CTickNewsGrid::kCmdScrollTo, c.top);
    ASSERT_EQ(g.GetTop(), c.top);
    ASSERT_EQ(g.GetSelected(), c.sel);
    g.Navigate(c.command, c.value);
    EXPECT_EQ(g.GetTop(), c.wantTop) << "command " << c.command << " from " << c.top << "/" << c.sel;
    EXPECT_EQ(g.GetSelected(), c.wantSel) << "command " << c.command << " from " << c.top << "/" << c.sel;
  }
}

TEST_F(TickNewsWndTest, TheEndOfAShortListIsItsTop) {
  AddHeadlines(2);
  news.start = "20251101";  // the providers hold the month: no history after the two
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  // Two items less a full page would be a negative top; it must stop at 0.
  w->GetGrid().Navigate(CTickNewsGrid::kCmdEnd);
  EXPECT_EQ(w->GetGrid().GetTop(), 0);
  // The keys go to the news window, and the grid's selection shows that they reach it. Two presses
  // from item 0 end at 1, the last, which is "t1" because the newest comes first.
  w->SendMessage(WM_KEYDOWN, VK_DOWN);
  w->SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(w->GetGrid().GetSelected(), 1);
  w->SendMessage(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(opened, (std::vector<CString>{"t1"}));
}

TEST_F(TickNewsWndTest, AClickOpensTheItemUnderItAndBelowTheListNothing) {
  AddHeadlines(3);
  news.start = "20260906";  // history before the ten provider days
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  CTickNewsGrid& g = w->GetGrid();
  const int rowH = g.GetRowHeight();
  // The middle of the second row; with the view at the top, row and item numbers are the same.
  g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, rowH + rowH / 2));
  EXPECT_EQ(g.GetSelected(), 1);
  EXPECT_EQ(opened, (std::vector<CString>{"t2"}));
  const int count = w->GetStore()->GetCount();
  // Whether there is history depends on the simulated market, so this part runs only when there is
  // some.
  if (w->GetStore()->GetListOffset() >= 0) {
    // A history item opens through the market data's list.
    const int at = w->GetStore()->GetListOffset();
    ASSERT_LT(at, g.GetRowsPerPageNow());
    g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, at * rowH + rowH / 2));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "history:" + Title(w->GetStore()->GetAt(at)));
  }
  opened.clear();
  const int selected = g.GetSelected();
  // Only with a free row on the page is there a place below the list to click.
  if (count < g.GetRowsPerPageNow()) {
    g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, count * rowH + rowH / 2));
    EXPECT_EQ(g.GetSelected(), selected);
    EXPECT_TRUE(opened.empty());
  }
}

TEST_F(TickNewsWndTest, TheHotItemIsUnderlinedUnlessItsTitleIsEmpty) {
  // Serial 2 is the later one, so the titled headline is item 0 and the untitled one item 1.
  AddHeadline(1, "20260105", "");
  AddHeadline(2, "20260105", "with title");
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  CTickNewsGrid& g = w->GetGrid();
  g.Invalidate(FALSE);
  g.UpdateWindow();  // the hit areas come from drawing
  ASSERT_GE(g.GetTimeRects().size(), 2u);
  // Copies, since the mouse moves below cause drawing and drawing sets the hit areas.
  const CRect time0 = g.GetTimeRects()[0], time1 = g.GetTimeRects()[1];
  ASSERT_FALSE(time0.IsRectEmpty());
  // A rectangle's bottom is exclusive, so bottom - 1 is its last pixel row, where the line is
  // drawn.
  auto underline = [&](const CRect& rc) { return Pixel(&g, rc.left + 2, rc.bottom - 1) == scheme.GetColor(21); };
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(time0.left + 2, time0.CenterPoint().y));
  EXPECT_EQ(g.GetHot(), 0);
  EXPECT_TRUE(underline(time0)) << "the titled item";
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(time1.left + 2, time1.CenterPoint().y));
  EXPECT_EQ(g.GetHot(), 1);
  EXPECT_FALSE(underline(time1)) << "no title, no line";
  EXPECT_FALSE(underline(time0)) << "the old hot item is drawn plain again";
  g.SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(g.GetHot(), -1);
  // The tip: time and title, cut on a character boundary.
  EXPECT_EQ(g.GetTipText(0), "01/05 08:02 with title");
  // Without a title the blank after the time goes too.
  EXPECT_EQ(g.GetTipText(1), "01/05 08:01");
  // The first index past the end gives an empty tip.
  EXPECT_EQ(g.GetTipText(w->GetStore()->GetCount()), "");
}

TEST_F(TickNewsWndTest, LongTipsAreCutWithoutSplittingACharacter) {
  CString title;
  for (int i = 0; i < 40; i++) title += "國";  // 80 bytes
  AddHeadline(1, "20260105", title);
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  const CString tip = w->GetGrid().GetTipText(0);
  // "01/05 08:01 " is 12 bytes: 34 characters fit in the 68 left.
  EXPECT_EQ(tip.GetLength(), 12 + 68);
  // The last two bytes must be one whole character, not halves of two.
  EXPECT_EQ(tip.Right(2), "國");
}

TEST_F(TickNewsWndTest, AResetAsksForFreshNews) {
  AddHeadlines(3);
  CTickNewsWnd* w = OpenNews();
  ASSERT_NE(w, nullptr);
  const int before = w->GetStore()->GetCount();
  ASSERT_GE(before, 3);
  // The store is emptied at once but stays in place, so its count can be read before the answer
  // comes.
  w->OnReload();
  EXPECT_EQ(news.refreshed, 1);
  EXPECT_EQ(w->GetStore()->GetCount(), 0);
  // The market data's answer (kind 17) fills it again.
  w->OnVeltDataNotify(17, nullptr, FALSE);
  // The cage still holds the same headlines and the market the same history, so the reload reaches
  // the old count.
  EXPECT_EQ(w->GetStore()->GetCount(), before);
}

}  // namespace
