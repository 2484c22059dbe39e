// The news pane (kind 11) over the simulated news desk: its settings keys,
// the headline list's filters, the pane's loading, notifications, commands
// and printing, and its settings sheet's two pages.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DrawHelpers.h"
#include "FontRef.h"
#include "AutoCloseDlg.h"
#include "DialogDriver.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "KorrProxy.h"
#include "NewsBarWnd.h"
#include "NewsCage.h"
#include "NewsModeData.h"
#include "NewsPaneWnd.h"
#include "NewsProviderSet.h"
#include "NewsSettingSheet.h"
#include "ScenarioPageFixture.h"
#include "PageModelFixture.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "ProcessMsg.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "ZephAppBase.h"
#include "ColorScheme.h"
#include "pageview/PageView.h"

namespace sim {
// The desk's entry for texts the shipped feed never carries.
struct NewsDeskTestEntry {
  static bool Rewrite(const NewsDesk& desk, int date, int serial, const std::string& headline,
                      const std::string& article) {
    return desk.Rewrite(date, serial, headline, article);
  }
};
}  // namespace sim

namespace {

constexpr int kTwOffset = 480;

CString Field(const char* p, size_t n) { return CNewsProviderSet::FieldText(p, n); }

// A stock manager whose news comes from a real store over the attached market.
class CNewsStockMgr : public pagetest::CFakeStockMgr {
 public:
  CNewsHeadlineList* CreateHeadlineList() override { return new CNewsHeadlineList(&cage); }
  CNewsProviderSet* CreateNewsProviderSet() override {
    auto* p = new CNewsProviderSet;
    if (!cage.FillProviderSet(*p)) {
      delete p;
      return nullptr;
    }
    return p;
  }
  void ClearNewsRequests() override { cleared.push_back("*"); }
  void ClearNewsRequestsOf(LPCSTR lpszKey) override { cleared.push_back(lpszKey); }
  CNewsCage cage;
  std::vector<std::string> cleared;  // the store's cached news dropped, by provider ("*": all)
};

// ---- the settings

TEST(NewsModeDataTest, KeysDefaultsAndSplitReset) {
  CNewsModeData fresh;
  ASSERT_TRUE(pagetest::LoadText(fresh, "<Mode/>"));
  EXPECT_EQ(fresh.GetType(), 1);
  EXPECT_EQ(fresh.GetSpeed(), 2);
  EXPECT_EQ(fresh.GetShowTitle(), 1);
  EXPECT_EQ(fresh.GetShowDetailWnd(), 1) << "a saved page without the key shows the article";
  EXPECT_EQ(CNewsModeData().GetShowDetailWnd(), 0);
  EXPECT_EQ(fresh.GetTopSize(), 1);
  EXPECT_EQ(fresh.GetDownSize(), 1);

  CNewsModeData a;
  a.SetType(2);
  a.SetShowDetailWnd(1);
  a.SetFilterProvider(1);
  a.SetFilterCat(1);
  CStringArray providers, cats;
  providers.Add("CNA");
  providers.Add("MKT");
  cats.Add("TW");
  a.SetProviderList(providers);
  a.SetCatList(cats);
  a.SetSplitSizes(3, 2);
  const CString xml = pagetest::SaveText(a);
  EXPECT_NE(xml.Find("arProvider=\"CNA,MKT\""), -1) << LPCSTR(xml);
  CNewsModeData b;
  ASSERT_TRUE(pagetest::LoadText(b, xml));
  EXPECT_EQ(b.GetType(), 2);
  EXPECT_EQ(b.GetShowDetailWnd(), 1);
  ASSERT_EQ(b.GetProviderList().GetSize(), 2);
  EXPECT_EQ(b.GetProviderList()[1], "MKT");
  ASSERT_EQ(b.GetCatList().GetSize(), 1);
  EXPECT_EQ(b.GetTopSize(), 3);
  EXPECT_EQ(b.GetDownSize(), 2);

  // Sizes that cancel out are both reset, on load as on setting them.
  CNewsModeData c;
  ASSERT_TRUE(pagetest::LoadText(c, "<Mode TopSize=\"4\" DownSize=\"-4\"/>"));
  EXPECT_EQ(c.GetTopSize(), 1);
  EXPECT_EQ(c.GetDownSize(), 1);
  EXPECT_TRUE(GetModeDataClassTable().GetAt(11)->IsDerivedFrom(RUNTIME_CLASS(CNewsModeData)));

  // Only a set-up object saves its fonts and watch list.
  EXPECT_NE(xml.Find("WatchListID="), -1) << LPCSTR(xml);
  a.SetInit(0);
  const CString bare = pagetest::SaveText(a);
  EXPECT_EQ(bare.Find("WatchListID="), -1) << LPCSTR(bare);
  EXPECT_EQ(bare.Find("FontSize="), -1) << LPCSTR(bare);
  EXPECT_NE(bare.Find("Type=\"2\""), -1) << LPCSTR(bare);

  CNewsModeData d;
  d.SetSymbolList(CListID(3, "MyList"));
  d.ApplyDefaultFonts();
  EXPECT_EQ(d.GetSymbolList(0)->GetType(), 1);
  EXPECT_TRUE(d.GetSymbolList(0)->GetID().IsEmpty());
}

// ---- the store, the list and the pane over the simulated market

class NewsPaneTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{11, RUNTIME_CLASS(CNewsPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    ASSERT_TRUE(m_stock.cage.LoadProviders(nullptr));
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
  }
  void TearDown() override {
    Close();
    GetModeDataHooks() = m_savedHooks;
    m_stock.cage.Reset();
    ScenarioPageFixture::TearDown();
  }
  CNewsPaneWnd* OpenPane() {
    if (!Open({panetest::Page({{{11}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    return pFrame ? dynamic_cast<CNewsPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
  }
  // The pane takes an edited copy of its settings, as after the sheet's OK.
  void Apply(CNewsPaneWnd* pPane, const std::function<void(CNewsModeData&)>& edit) {
    CNewsModeData copy;
    copy = *pPane->GetNewsModeData();
    edit(copy);
    pPane->ApplyModeData(&copy);
  }
  // A pane of titles over the article (Type 2 with the article shown).
  CNewsPaneWnd* OpenArticlePane() {
    CNewsPaneWnd* pPane = OpenPane();
    if (pPane)
      Apply(pPane, [](CNewsModeData& d) {
        d.SetType(2);
        d.SetShowDetailWnd(1);
      });
    return pPane;
  }
  // The desk's headlines of 2026-01-14 after 10:00, oldest first, with the
  // market stepped to the given time of day.
  std::vector<const sim::NewsItem*> LaterHeadlines(int nTime) {
    m_market->GetClock().SetTime(sim::Clock::LocalToMs(20260114, nTime, kTwOffset));
    m_market->Step();
    std::vector<const sim::NewsItem*> later;
    for (const sim::NewsItem* n : m_market->NewsSoFar())
      if (n->date == 20260114 && n->time > 100000) later.push_back(n);
    std::sort(later.begin(), later.end(), [](const sim::NewsItem* a, const sim::NewsItem* b) { return a->time < b->time; });
    return later;
  }
  // The kind-18 notice of one headline.
  static NewsNotifyRec NoticeOf(const sim::NewsItem* n) {
    NewsNotifyRec rec{};
    strncpy(rec.code, n->provider.c_str(), sizeof rec.code - 1);
    strncpy(rec.date, "20260114", sizeof rec.date);
    rec.first = n->providerSerial;
    rec.count = 1;
    return rec;
  }
  CNewsStockMgr m_stock;
  ModeDataHooks m_savedHooks;
};

TEST_F(NewsPaneTest, AParameterPicksAProviderOrClearsEveryFilter) {
  NewsProviderRec second{};
  ASSERT_TRUE(m_stock.cage.GetProvider(1, &second));
  const CString code = Field(second.code, sizeof second.code);
  CNewsModeData d;
  d.SetFilterCat(1);
  CStringArray cats;
  cats.Add("TW");
  d.SetCatList(cats);
  d.SetParam("NOSUCH;x", 0);
  EXPECT_EQ(d.GetFilterProvider(), 0) << "an unknown provider changes nothing";
  EXPECT_EQ(d.GetFilterCat(), 1);
  d.SetParam(code + ";extra|more", 0);
  EXPECT_EQ(d.GetFilterProvider(), 1);
  ASSERT_EQ(d.GetProviderList().GetSize(), 1);
  EXPECT_EQ(d.GetProviderList()[0], code);
  CString all;
  ASSERT_TRUE(all.LoadString(43696));
  d.SetParam(all, 0);
  EXPECT_EQ(d.GetFilterProvider() + d.GetFilterCat() + d.GetFilterSymbol(), 0);
  EXPECT_EQ(d.GetProviderList().GetSize() + d.GetCatList().GetSize(), 0);
}

// The news bar: the ten newest, new ones on top, its filter, a data reset.
TEST_F(NewsPaneTest, TheNewsBarKeepsTheTenNewestThroughItsFilter) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "bar host", WS_POPUP, 0, 0, 800, 200, NULL, NULL));
  CNewsBarWnd bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 800, 200), &host, 1));
  bar.Initialize();
  ASSERT_NE(bar.GetHeadlineList(), nullptr);
  EXPECT_EQ(bar.GetHeadlineList()->GetCount(), CNewsBarWnd::kMaxHeadlines);
  std::vector<NewsHeadlineRec> opened;
  CNewsBarWnd::SetNoticeFunction([&](CWnd*, const NewsHeadlineRec& rec, const CString&) { opened.push_back(rec); });
  // The rest of the day's headlines one by one: still ten, the newest on top.
  const std::vector<const sim::NewsItem*> later = LaterHeadlines(220000);
  ASSERT_GE(later.size(), 2u);
  for (const sim::NewsItem* n : later) {
    NewsNotifyRec rec = NoticeOf(n);
    ASSERT_EQ(m_stock.cage.OnNewsNotify(18, &rec), 1);
    bar.SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&rec));
  }
  ASSERT_EQ(bar.GetHeadlineList()->GetCount(), CNewsBarWnd::kMaxHeadlines);
  EXPECT_EQ(std::string(Field(bar.GetHeadlineList()->GetAt(0)->title, 84)), later.back()->headline);
  // A click on the second row opens that headline; one below the rows opens none.
  const int h = bar.GetTitleWnd().GetRowHeight();
  bar.GetTitleWnd().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(40, h + h / 2));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(bar.GetHeadlineList()->FindHeadline(&opened[0]), 1);
  EXPECT_EQ(bar.GetTitleWnd().HitRow(CPoint(40, h * 50)), -1);
  EXPECT_EQ(CNewsBarTitleWnd::TimeText(opened[0]).GetLength(), 11);
  // Its tip is the time, a blank and the title; a point beside the rows has none.
  TOOLINFOA ti{sizeof ti};
  ASSERT_EQ(bar.GetTitleWnd().OnToolHitTest(CPoint(40, h + h / 2), &ti), 1);
  CString tip = CNewsBarTitleWnd::TimeText(opened[0]) + " " + Field(opened[0].title, 84);
  tip.TrimRight();
  EXPECT_EQ(CNewsBarTitleWnd::TipText(opened[0]), tip);
  EXPECT_EQ(CNewsBarTitleWnd::TipText(opened[0])[11], ' ');
  EXPECT_EQ(bar.GetTitleWnd().OnToolHitTest(CPoint(40, h * 50), &ti), -1);
  CNewsBarWnd::SetNoticeFunction(nullptr);

  // Three rows of ten: the reset button over the scroll bar take the right
  // strip, as in the news pane's headline window, and their codes move the
  // first row; lower than one row, they go.
  CNewsBarTitleWnd& title = bar.GetTitleWnd();
  CFlatScrollbar& scroll = title.GetScrollBar();
  CZephIconButton& reset = title.GetResetButton();
  auto placed = [&](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    title.ScreenToClient(&rc);
    return rc;
  };
  auto visible = [](CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; };
  bar.SetWindowPos(nullptr, 0, 0, 800, 10 * h, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_FALSE(scroll.GetStyle() & WS_VISIBLE) << "all ten fit";
  EXPECT_FALSE(visible(reset));
  bar.SetWindowPos(nullptr, 0, 0, 800, 3 * h + h / 2, SWP_NOZORDER | SWP_NOMOVE);
  ASSERT_EQ(title.GetRowsPerPage(), 3);
  ASSERT_TRUE(scroll.GetStyle() & WS_VISIBLE);
  ASSERT_TRUE(visible(reset));
  const int x = 800 - CNewsBarTitleWnd::kScrollWidth;
  EXPECT_EQ(placed(reset), CRect(x, 0, 800, 16));
  EXPECT_EQ(placed(scroll), CRect(x, 16, 800, 3 * h + h / 2));
  EXPECT_EQ(title.RowsWidth(), 800 - CNewsBarTitleWnd::kScrollWidth);
  SCROLLINFO si{sizeof si, SIF_ALL};
  scroll.GetScrollInfo(&si);
  EXPECT_EQ(si.nMax, 9);
  EXPECT_EQ(si.nPage, 3u);
  {
    // Printed at scale 2: the rows' shades at twice their height, paper
    // beyond the window.
    IColorScheme* pScheme = GetColorScheme(&title);
    const COLORREF even = pScheme ? pScheme->GetColor(58) : RGB(0, 0, 0);
    const COLORREF odd = pScheme ? pScheme->GetColor(59) : RGB(16, 16, 16);
    ASSERT_NE(even, odd);
    CClientDC dc(&title);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 1700, 8 * h + 4));
    CBitmap* pOld = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 1700, 8 * h + 4, RGB(255, 255, 254));
    bar.PrintTo(&mem, 2);
    EXPECT_EQ(mem.GetPixel(4, h / 2), even);
    EXPECT_EQ(mem.GetPixel(4, 2 * h + h / 2), odd) << "the second row at twice the height";
    EXPECT_EQ(mem.GetPixel(1650, h), RGB(255, 255, 254));
    // The button and the bar at twice their places, each at its own size.
    EXPECT_EQ(mem.GetPixel(2 * x, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(mem.GetPixel(2 * x + 8, 15), ::GetSysColor(COLOR_BTNSHADOW)) << "the button 16 high";
    const COLORREF back = pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0);
    EXPECT_EQ(mem.GetPixel(2 * x + 8, 31), back);
    EXPECT_NE(mem.GetPixel(2 * x + 8, 32), back) << "the bar from twice the button's height";
    mem.SelectObject(pOld);
  }
  title.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(title.GetFirstRow(), 3);
  title.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)), 0);
  EXPECT_EQ(title.GetFirstRow(), 5) << "two lines down";
  title.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0);
  EXPECT_EQ(title.GetFirstRow(), 7) << "the thumb stops at the last page";
  scroll.GetScrollInfo(&si);
  EXPECT_EQ(si.nPos, 7);
  title.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(title.GetSelected(), 0);
  EXPECT_EQ(title.GetFirstRow(), 0) << "up on the first headline brings the view back to it";
  title.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  ASSERT_EQ(title.GetFirstRow(), 3);
  ASSERT_EQ(title.GetSelected(), 3);
  title.SendMessage(WM_COMMAND, MAKEWPARAM(CNewsBarTitleWnd::kResetId, BN_CLICKED), LPARAM(reset.m_hWnd));
  EXPECT_EQ(title.GetFirstRow(), 0) << "the reset button goes back to the newest";
  EXPECT_EQ(title.GetSelected(), 0);
  scroll.GetScrollInfo(&si);
  EXPECT_EQ(si.nPos, 0);
  bar.SetWindowPos(nullptr, 0, 0, 800, h / 2, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_FALSE(scroll.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(visible(reset));
  bar.SetWindowPos(nullptr, 0, 0, 800, 200, SWP_NOZORDER | SWP_NOMOVE);

  // The provider filter on with no provider chosen: nothing passes.
  CNewsBarModeData filtered = bar.GetSettings();
  filtered.m_bFilterProvider = TRUE;
  bar.ApplySettings(filtered);
  EXPECT_EQ(bar.GetHeadlineList()->GetCount(), 0);
  bar.ApplySettings(CNewsBarModeData());
  EXPECT_EQ(bar.GetHeadlineList()->GetCount(), CNewsBarWnd::kMaxHeadlines);
  // A data reset empties the bar and the store's headlines.
  bar.SendMessage(WM_USER + 517, 0, 0);
  EXPECT_EQ(bar.GetHeadlineList()->GetCount(), 0);
  EXPECT_EQ(m_stock.cage.GetHeadlineCount(), 0);
  bar.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(NewsPaneTest, TheListHoldsTheStoreNewestFirstThroughItsFilters) {
  CNewsProviderSet set;
  ASSERT_TRUE(m_stock.cage.FillProviderSet(set));
  ASSERT_GE(set.GetProviderCount(), 2);
  CNewsHeadlineList all(&m_stock.cage);
  ASSERT_TRUE(all.LoadHeadlines(&set, nullptr, nullptr, nullptr, nullptr, -1));
  ASSERT_GT(all.GetCount(), 20);
  for (int i = 1; i < all.GetCount(); i++) EXPECT_GE(all.GetEntry(i - 1)->m_tTime, all.GetEntry(i)->m_tTime) << i;
  // Today's first headline stands after its later ones; nothing after 10:00 is there.
  for (int i = 0; i < all.GetCount(); i++)
    if (Field(all.GetAt(i)->date, 9) == "20260114") {
      EXPECT_LE(atoi(Field(all.GetAt(i)->time, 7)), 100000);
    }
  EXPECT_EQ(all.FindHeadline(all.GetAt(5)), 5);
  EXPECT_EQ(all.GetAt(all.GetCount()), nullptr);
  EXPECT_EQ(all.GetAt(0)->related, nullptr) << "a list's copy carries no block";

  NewsProviderRec first{};
  ASSERT_TRUE(set.GetProvider(0, first));
  const CString code = Field(first.code, sizeof first.code);
  const CNewsHeadlineItem* sample = all.GetEntry(0);
  CString cat = sample->m_strRelatedCategories, symbol = sample->m_strRelatedSymbols;
  if (cat.Find(',') >= 0) cat = cat.Left(cat.Find(','));
  if (symbol.Find(',') >= 0) symbol = symbol.Left(symbol.Find(','));
  ASSERT_FALSE(cat.IsEmpty());
  ASSERT_FALSE(symbol.IsEmpty());
  auto listed = [](const CString& list, const CString& code) { return ("," + list + ",").Find("," + code + ",") >= 0; };
  struct Case {
    const char* name;
    bool byProvider, byCat, bySymbol;
  } cases[] = {{"provider", true, false, false}, {"category", false, true, false}, {"symbol", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNewsProviderSet s = set;
    s.SetFilterProvider(c.byProvider);
    s.SetFilterCategory(c.byCat);
    s.SetFilterSymbol(c.bySymbol);
    EXPECT_TRUE(s.SelectProvider(code));
    CStringArray cats, ids;
    cats.Add(cat);
    ids.Add(symbol);
    CNewsHeadlineList list(&m_stock.cage);
    ASSERT_TRUE(list.LoadHeadlines(&s, &ids, &cats, nullptr, nullptr, -1));
    EXPECT_GT(list.GetCount(), 0);
    EXPECT_LT(list.GetCount(), all.GetCount());
    for (int i = 0; i < list.GetCount(); i++) {
      const CNewsHeadlineItem* p = m_stock.cage.GetHeadlineAt(
          m_stock.cage.FindHeadline(Field(list.GetAt(i)->code, 5), Field(list.GetAt(i)->date, 9), list.GetAt(i)->serial));
      ASSERT_NE(p, nullptr);
      CString cats2, syms2;
      for (int k = 0; k < p->m_rec.relatedCount; k++) {
        CString r = Field(p->m_rec.related[k], kNewsRelatedSize);
        (r.Find('.') >= 0 ? syms2 : cats2) += r + ",";
      }
      EXPECT_TRUE(!c.byProvider || Field(p->m_rec.code, 5) == code);
      EXPECT_TRUE(!c.byCat || listed(cats2, cat));
      EXPECT_TRUE(!c.bySymbol || listed(syms2, symbol));
    }
  }
}

TEST_F(NewsPaneTest, APaneShowsHeadlinesAndTakesANewOneOnce) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  ASSERT_TRUE(pPane->GetHeadlineList());
  const int nBefore = pPane->GetHeadlineList()->GetCount();
  ASSERT_GT(nBefore, 0);
  EXPECT_TRUE(pPane->GetSplit().IsWindowVisible());
  EXPECT_FALSE(pPane->GetGrid().IsWindowVisible());
  EXPECT_FALSE(pPane->GetSplit().HasDetail());
  // Kind 12 yielding the same count keeps the held list.
  CNewsHeadlineList* pHeld = pPane->GetHeadlineList();
  NewsNotifyRec reset{};
  strncpy(reset.code, "CNA", sizeof reset.code - 1);
  pPane->SendMessage(WM_DATA_NOTIFY, 12, reinterpret_cast<LPARAM>(&reset));
  EXPECT_EQ(pPane->GetHeadlineList(), pHeld);

  // Two hours on: the first headline after 10:00 is told as kind 18.
  m_market->GetClock().SetTime(sim::Clock::LocalToMs(20260114, 120000, kTwOffset));
  m_market->Step();
  const sim::NewsItem* next = nullptr;
  for (const sim::NewsItem* n : m_market->NewsSoFar())
    if (n->date == 20260114 && n->time > 100000 && (!next || n->time < next->time)) next = n;
  ASSERT_NE(next, nullptr);
  NewsNotifyRec rec = NoticeOf(next);
  pPane->SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(pPane->GetHeadlineList()->GetCount(), nBefore) << "not in the store yet";
  ASSERT_EQ(m_stock.cage.OnNewsNotify(18, &rec), 1);  // the stock manager's store hears it first
  pPane->SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&rec));
  ASSERT_EQ(pPane->GetHeadlineList()->GetCount(), nBefore + 1);
  EXPECT_EQ(std::string(Field(pPane->GetHeadlineList()->GetAt(0)->title, 84)), next->headline);
  pPane->SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(pPane->GetHeadlineList()->GetCount(), nBefore + 1);

}

TEST_F(NewsPaneTest, SettingsReloadWhatTheyChange) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CNewsHeadlineList* pHeld = pPane->GetHeadlineList();
  const int nAll = pHeld->GetCount();
  // Only the column header: the panes reload, the headlines stay.
  Apply(pPane, [](CNewsModeData& d) { d.SetShowTitle(0); });
  EXPECT_EQ(pPane->GetHeadlineList(), pHeld);
  EXPECT_FALSE(pPane->GetSplit().GetTitleWnd().IsHeaderShown());
  // A provider filter loads the provider's headlines alone.
  NewsProviderRec first{};
  ASSERT_TRUE(m_stock.cage.GetProvider(0, &first));
  const CString code = Field(first.code, sizeof first.code);
  Apply(pPane, [&](CNewsModeData& d) {
    CStringArray ids;
    ids.Add(code);
    d.SetProviderList(ids);
    d.SetFilterProvider(1);
  });
  ASSERT_NE(pPane->GetHeadlineList(), nullptr);
  const int nFirst = pPane->GetHeadlineList()->GetCount();
  EXPECT_GT(nFirst, 0);
  EXPECT_LT(nFirst, nAll);
  for (int i = 0; i < nFirst; i++) EXPECT_EQ(Field(pPane->GetHeadlineList()->GetAt(i)->code, 5), code);
  // Type 2 shows the first article under the titles.
  Apply(pPane, [](CNewsModeData& d) {
    d.SetType(2);
    d.SetShowDetailWnd(1);
  });
  EXPECT_TRUE(pPane->GetSplit().HasDetail());
  EXPECT_EQ(pPane->GetSplit().GetDetailWnd().GetCurrentIndex(), 0);
  EXPECT_TRUE(pPane->IsShowingDetail());
  // Type 3 runs the ticker instead.
  Apply(pPane, [](CNewsModeData& d) { d.SetType(3); });
  EXPECT_TRUE(pPane->GetGrid().IsWindowVisible());
  EXPECT_FALSE(pPane->GetSplit().IsWindowVisible());
  // Providers no longer offered: the provider filter goes on the next load.
  Apply(pPane, [](CNewsModeData& d) {
    CStringArray ids;
    ids.Add("GONE");
    d.SetProviderList(ids);
  });
  EXPECT_EQ(pPane->GetNewsModeData()->GetFilterProvider(), 0);
  EXPECT_EQ(pPane->GetHeadlineList()->GetCount(), nAll);
}

TEST_F(NewsPaneTest, AUserListChangeReloadsAFilteredPaneFromItsWatchList) {
  int nOpened = 0;
  std::vector<std::string> symbols = {"2330.TW"};
  m_stock.makeList = [&](CListID*) {
    nOpened++;
    auto* p = new CStockList;
    for (const std::string& s : symbols) p->Add(s.c_str());
    return p;
  };
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  KORR_NOTIFY rec{};
  rec.nCode = 4;
  auto notify = [&](WPARAM kind) {
    return pPane->SendMessage(WM_SERVICE_NOTIFY, kind, reinterpret_cast<LPARAM>(&rec));
  };
  // Without the symbol filter the pane holds no watch list: nothing reloads.
  EXPECT_EQ(notify(KORR_NOTIFY_CALL), 0);
  EXPECT_EQ(nOpened, 0);
  Apply(pPane, [](CNewsModeData& d) {
    d.SetSymbolList(CListID(1, "L1"));
    d.SetFilterSymbol(1);
  });
  ASSERT_EQ(nOpened, 1);
  const int nBefore = pPane->GetHeadlineList()->GetCount();
  // The list gains a symbol: the pane opens it again and its news join.
  symbols.push_back("2317.TW");
  symbols.push_back("2454.TW");
  EXPECT_EQ(notify(KORR_NOTIFY_CALL), 1);
  EXPECT_EQ(nOpened, 2);
  EXPECT_GE(pPane->GetHeadlineList()->GetCount(), nBefore);
  // Other codes and kinds are not list changes.
  rec.nCode = 5;
  EXPECT_EQ(notify(KORR_NOTIFY_CALL), 0);
  rec.nCode = 4;
  EXPECT_EQ(notify(KORR_NOTIFY_CONFIG), 0);
  EXPECT_EQ(nOpened, 2);
}

TEST_F(NewsPaneTest, CommandsAndMessagesByType) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CNewsModeData* pData = pPane->GetNewsModeData();
  struct FakeUI : CCmdUI {
    BOOL enabled = TRUE;
    int checked = -1;
    void Enable(BOOL b) override { enabled = b; }
    void SetCheck(int n) override { checked = n; }
  };
  auto update = [&](UINT id) {
    FakeUI ui;
    ui.m_nID = id;
    ui.DoUpdate(pPane, FALSE);
    return ui;
  };
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    pData->SetType(type);
    for (UINT id : {9052u, 9053u, 9054u}) {
      const FakeUI ui = update(id);
      EXPECT_EQ(ui.enabled, type == 3);
      EXPECT_EQ(ui.checked, id == 9053u ? 1 : 0);
    }
    EXPECT_EQ(update(7502).enabled, type != 3);
  }
  Command(pPane, 9054);
  EXPECT_EQ(pData->GetSpeed(), 3);
  pData->SetType(1);
  Command(pPane, 7502);
  EXPECT_EQ(pData->GetShowTitle(), 0);
  // With the symbol filter off a new list changes nothing.
  CListID list(5, "2330.TW,2317.TW");
  EXPECT_EQ(pPane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list)), 0);
  // A sync value filters by its provider; one the store does not offer
  // leaves the filter off rather than showing nothing.
  const int nAll = pPane->GetHeadlineList()->GetCount();
  NewsProviderRec first{};
  ASSERT_TRUE(m_stock.cage.GetProvider(0, &first));
  const CString code = Field(first.code, sizeof first.code);
  pPane->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>(LPCSTR(code)));
  EXPECT_EQ(pData->GetFilterProvider(), 1);
  ASSERT_EQ(pData->GetProviderList().GetSize(), 1);
  EXPECT_LT(pPane->GetHeadlineList()->GetCount(), nAll);
  for (int i = 0; i < pPane->GetHeadlineList()->GetCount(); i++)
    EXPECT_EQ(Field(pPane->GetHeadlineList()->GetAt(i)->code, 5), code);
  pPane->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>(""));
  EXPECT_EQ(pPane->GetHeadlineList()->GetCount(), nAll);
  pPane->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>("GONE"));
  EXPECT_EQ(pData->GetFilterProvider(), 0);
  EXPECT_EQ(pPane->GetHeadlineList()->GetCount(), nAll);
  MSG blank{pPane->m_hWnd, WM_CHAR, ' ', 0, 0, {}};
  EXPECT_TRUE(pPane->IsToolKeyMessage(&blank));
}

TEST_F(NewsPaneTest, PrintedHeadlinesAreTextAndThePageCountFollowsTheArticle) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  // A headline carrying markup: it prints as text.
  CNewsHeadlineList* pList = pPane->GetHeadlineList();
  ASSERT_GT(pList->GetCount(), 0);
  auto* pFirst = const_cast<NewsHeadlineRec*>(pList->GetAt(0));
  strncpy(pFirst->title, "<script>alert(1)</script> & \"x\"", sizeof pFirst->title - 1);
  const CString doc = pPane->BuildHtmlDocument();
  EXPECT_EQ(doc.Find("<script>"), -1);
  EXPECT_NE(doc.Find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;"), -1);
  EXPECT_EQ(doc.Left(12), "<html><body>");
  // The document prints once the engine has laid it out: its control lives until then.
  zdisplay::headless::Reset();
  pPane->PrintAsHtml();
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_FALSE(loads.empty());
  EXPECT_NE(loads.back().html.find("&lt;script&gt;alert(1)"), std::string::npos);
  CZephHtmlCtrl& print = pPane->GetPrinter().GetHtmlCtrl();
  ASSERT_TRUE(::IsWindow(print.GetSafeHwnd()));
  ASSERT_TRUE(zwin::HtmlViewTellLoaded(print.GetViewWnd(), "about:blank"));
  const auto scripts = zdisplay::headless::Recorded().webScripts;
  ASSERT_FALSE(scripts.empty());
  EXPECT_EQ(scripts.back().source, "window.print();");
  // Type 1: the two title tables, no article table.
  EXPECT_EQ(doc.Find("border = 1"), -1);
  EXPECT_NE(doc.Find("<Table width = 100% border = 0>"), -1);
  const CRect printable(0, 0, 600, 100);
  EXPECT_EQ(pPane->GetPrintPageCount(1, printable, TRUE), 2);
  EXPECT_EQ(pPane->GetPrintPageCount(1, printable, FALSE), 1);
  Apply(pPane, [](CNewsModeData& d) {
    d.SetType(2);
    d.SetShowDetailWnd(1);
  });
  EXPECT_NE(pPane->BuildHtmlDocument().Find("<Table width = 100% border = 1>"), -1);
  // The article prints as its page shows it: paragraphs, not their markup as text.
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  ASSERT_TRUE(detail.ShowArticle(1));
  CString article = detail.GetArticle();
  article.Trim();
  ASSERT_NE(article.Find("<P>"), -1);
  const CString withArticle = pPane->BuildHtmlDocument();
  EXPECT_NE(withArticle.Find(article), -1);
  EXPECT_EQ(withArticle.Find("&lt;P&gt;"), -1);
  const int nHeight = pPane->GetSplit().GetDetailWnd().GetContentHeight();
  ASSERT_GT(nHeight, 0);
  EXPECT_EQ(pPane->GetPrintPageCount(3, CRect(0, 0, 100, 10), TRUE), nHeight * 3 / 10 + 2);
}

// A data reset drops the store's cached news of the chosen providers, or all of it.
TEST_F(NewsPaneTest, DataResetDropsTheProvidersCachedNews) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  const struct {
    std::vector<const char*> providers;
    std::vector<std::string> want;
  } cases[] = {{{}, {"*"}}, {{"CNA", "MKT"}, {"CNA", "MKT"}}};
  for (const auto& c : cases) {
    CStringArray list;
    for (const char* p : c.providers) list.Add(p);
    pPane->GetNewsModeData()->SetProviderList(list);
    m_stock.cleared.clear();
    pPane->SendMessage(WM_DATA_RESET);
    EXPECT_EQ(m_stock.cleared, c.want);
  }
}

// The page view's print of a news pane draws its windows' pixels into the
// printer DC; at scale 3 the article pane lies at three times its offset.
TEST_F(NewsPaneTest, PrintedPagesCarryThePanesPixels) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CPageViewWnd* pView = pPane->GetPageView();
  ASSERT_NE(pView, nullptr);
  // The scheme's background and text (black and white without one).
  IColorScheme* pScheme = GetColorScheme(pPane);
  const COLORREF back = pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0);
  const COLORREF text = pScheme ? pScheme->GetColor(21) : RGB(255, 255, 255);
  // The rows' two shades over it.
  const COLORREF shade0 = pScheme ? pScheme->GetColor(58) : RGB(0, 0, 0);
  const COLORREF shade1 = pScheme ? pScheme->GetColor(59) : RGB(16, 16, 16);
  CClientDC dc(pPane);
  auto printed = [&](int cx, int cy, const std::function<void(CDC*)>& print, const std::function<void(CDC&)>& check) {
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, cx, cy));
    CBitmap* pOld = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 254));  // paper
    print(&mem);
    check(mem);
    mem.SelectObject(pOld);
  };
  CRect rcPane;
  pPane->GetClientRect(&rcPane);
  ASSERT_GT(rcPane.Height(), 60);
  // Type 1 through the page view's print command: the title rows in the scheme's colours.
  printed(2400, 2000, [&](CDC* p) { pView->PrintActivePane(p, 0, FALSE, 0, 0, 1); },
          [&](CDC& m) {
            int nBack = 0, nText = 0;
            for (int y = 0; y < 2000; y += 2)
              for (int x = 0; x < 2400; x += 2) {
                const COLORREF c = m.GetPixel(x, y);
                nBack += c == back || c == shade0 || c == shade1;
                nText += c == text;
              }
            EXPECT_GT(nBack, rcPane.Width() * rcPane.Height() / 8) << "the title pane's background and rows";
            EXPECT_GT(nText, 20) << "headline text";
          });
  // The print preview hides the page the pane sits in: its rows print all the same.
  pView->ShowWindow(SW_HIDE);
  printed(2400, 2000, [&](CDC* p) { pPane->PrintPaneAt(p, 1, 1, rcPane, 0, 0); },
          [&](CDC& m) {
            int nText = 0;
            for (int y = 0; y < rcPane.Height(); y++)
              for (int x = 0; x < rcPane.Width(); x++) nText += m.GetPixel(x, y) == text;
            EXPECT_GT(nText, 20) << "headline text";
          });
  pView->ShowWindow(SW_SHOW);
  // Type 2 at scale 3: the article pane ends where three times the pane's height ends.
  Apply(pPane, [](CNewsModeData& d) {
    d.SetType(2);
    d.SetShowDetailWnd(1);
  });
  CRect rcDetail;
  pPane->GetSplit().GetDetailWnd().GetWindowRect(&rcDetail);
  pPane->ScreenToClient(&rcDetail);
  ASSERT_GT(rcDetail.top, 0);
  printed(rcPane.Width() * 3, rcPane.Height() * 3 + 6, [&](CDC* p) { pPane->PrintPaneAt(p, 3, 1, rcPane, 0, 0); },
          [&](CDC& m) {
            EXPECT_EQ(m.GetPixel(3, 3 * rcDetail.bottom - 2), back) << "the article pane's last row";
            EXPECT_EQ(m.GetPixel(3, 3 * rcDetail.bottom + 2), RGB(255, 255, 254)) << "paper below it";
            // The article pane's caption above its page, in one of the caption's colours.
            const COLORREF top = m.GetPixel(3, 3 * rcDetail.top + 1);
            std::vector<COLORREF> caption{RGB(0, 0, 96)};
            for (int n : {203, 204, 205})
              if (pScheme) caption.push_back(pScheme->GetColor(n));
            EXPECT_NE(std::find(caption.begin(), caption.end(), top), caption.end()) << "the article's caption";
            EXPECT_EQ(m.GetPixel(3, 3 * (rcDetail.top + pPane->GetSplit().GetDetailWnd().GetCaptionHeight()) + 4), back)
                << "the article's first row below its caption";
          });
}

// ---- the sheet

class NewsSheetTest : public NewsPaneTest {
 protected:
  void SetUp() override {
    NewsPaneTest::SetUp();
    if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
    m_savedSheetHooks = GetSettingsSheetHooks();
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override {
    GetSettingsSheetHooks() = m_savedSheetHooks;
    NewsPaneTest::TearDown();
  }
  // Runs the sheet; each step gets the sheet, after both pages were made.
  INT_PTR Run(CNewsSettingSheet& sheet, std::vector<std::function<void()>> steps) {
    std::vector<dlgtest::Step> wrapped;
    wrapped.push_back([&sheet](HWND) { sheet.SetActivePage(1); });
    wrapped.push_back([&sheet](HWND) { sheet.SetActivePage(0); });
    for (auto& s : steps)
      wrapped.push_back([&sheet, s](HWND) {
        if (dlgtest::Driver::Waiting(sheet.GetFilterPage().GetSafeHwnd() != NULL)) return;
        s();
      });
    dlgtest::Driver driver(std::move(wrapped));
    const INT_PTR r = sheet.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return r;
  }
  static HTREEITEM Find(CTreeCtrl& tree, LPCSTR text) {
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
      if (tree.GetItemText(h) == text) return h;
      for (HTREEITEM c = tree.GetChildItem(h); c; c = tree.GetNextSiblingItem(c))
        if (tree.GetItemText(c) == text) return c;
    }
    return NULL;
  }

  zephtest::RegionResourceScope m_region;
  SettingsSheetHooks m_savedSheetHooks;
  std::vector<UINT> m_messages;
};

TEST_F(NewsSheetTest, DisplayPageSpeedsAndTypes) {
  struct Case {
    int speed, savedSpeed;
    int type;
    bool speedEnabled;
  } cases[] = {{0, 2, 1, false}, {5, 2, 3, true}, {1, 1, 2, false}, {3, 3, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    CNewsSettingSheet sheet(nullptr);
    sheet.GetData().SetSpeed(c.speed);
    sheet.GetData().SetType(c.type);
    bool enabled = !c.speedEnabled;
    Run(sheet, {[&] {
                  HWND page = sheet.GetDisplayPage().m_hWnd;
                  enabled = IsWindowEnabled(GetDlgItem(page, 1244));
                  dlgtest::Ok(sheet.m_hWnd);
                }});
    EXPECT_EQ(enabled, c.speedEnabled);
    EXPECT_EQ(sheet.GetData().GetSpeed(), c.savedSpeed);
    EXPECT_EQ(sheet.GetData().GetShowDetailWnd(), c.type == 2 ? 1 : 0);
  }
}

TEST_F(NewsSheetTest, FilterPageTreesChecksAndRefusals) {
  CNewsProviderSet set;
  ASSERT_TRUE(m_stock.cage.FillProviderSet(set));
  NewsProviderRec first{};
  ASSERT_TRUE(set.GetProvider(0, first));
  CNewsSettingSheet sheet(nullptr);
  CStringArray saved;
  saved.Add(Field(first.code, 5));
  saved.Add("GONE");  // no longer offered
  sheet.GetData().SetProviderList(saved);
  sheet.GetData().SetFilterProvider(1);
  int checkedAtLoad = -1;
  bool stayed = false;
  Run(sheet, {[&] {
                CNewsFilterPage& page = sheet.GetFilterPage();
                CCheckTreeCtrl& tree = page.GetProviderTree();
                HTREEITEM h = Find(tree, Field(first.name, sizeof first.name));
                checkedAtLoad = h ? tree.GetItemCheckState(h) : -1;
                // Unchecking the provider filter clears the tree; checking it again checks none.
                ::SendDlgItemMessageA(page.m_hWnd, 1181, BM_CLICK, 0, 0);
                EXPECT_EQ(tree.GetItemCheckState(h), CCheckTreeCtrl::kUnchecked);
                ::SendDlgItemMessageA(page.m_hWnd, 1181, BM_CLICK, 0, 0);
                EXPECT_EQ(tree.GetItemCheckState(h), CCheckTreeCtrl::kUnchecked);
                // A provider filter without a provider keeps the sheet open.
                dlgtest::Ok(sheet.m_hWnd);
              },
              [&] {
                stayed = sheet.GetSafeHwnd() && sheet.GetActiveIndex() == 1;
                CCheckTreeCtrl& tree = sheet.GetFilterPage().GetProviderTree();
                tree.SetItemCheckState(Find(tree, Field(first.name, sizeof first.name)), CCheckTreeCtrl::kChecked);
                dlgtest::Ok(sheet.m_hWnd);
              }});
  EXPECT_EQ(checkedAtLoad, CCheckTreeCtrl::kChecked);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(m_messages, std::vector<UINT>{43513});
  ASSERT_EQ(sheet.GetData().GetProviderList().GetSize(), 1);  // the gone id dropped
  EXPECT_EQ(sheet.GetData().GetProviderList()[0], Field(first.code, 5));
}

TEST_F(NewsPaneTest, SettingsCommandOpensTheSheetAndOkApplies) {
  zephtest::RegionResourceScope region;
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CPaneFrame* pFrame = FrameAt(0);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = NULL;
      for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !page; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::GetDlgItem(c, 1163)) page = c;
      ASSERT_NE(page, (HWND)NULL);
      ::SendDlgItemMessageA(page, 1163, BM_CLICK, 0, 0);
      if (ok) dlgtest::Ok(dlg);
      else dlgtest::Cancel(dlg);
    }});
    Command(pFrame, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pPane->GetNewsModeData()->GetType(), ok ? 2 : 1);
    EXPECT_EQ(pPane->GetSplit().HasDetail(), ok);
  }
  // The saved page keeps the change.
  CPageSet* pSet = m_pDoc->GetPageSet();
  ASSERT_NE(pSet, nullptr);
  const CString xml = pagetest::Save(*pSet);
  CPageSet loaded;
  ASSERT_TRUE(pagetest::Load(loaded, xml));
  CPaneRecord* pRecord = loaded.GetPage(0)->GetFrameAt(0)->GetTab(0);
  auto* pData = pRecord ? dynamic_cast<CNewsModeData*>(pRecord->GetModeDataOfKind(11)) : nullptr;
  ASSERT_NE(pData, nullptr) << LPCSTR(xml);
  EXPECT_EQ(pData->GetType(), 2);
  EXPECT_EQ(pData->GetShowDetailWnd(), 1);
}

}  // namespace

namespace {

TEST_F(NewsPaneTest, AnOpenedTitleGoesToTheNoticeWithoutItsPointers) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  std::vector<NewsHeadlineRec> shown;
  CNewsPaneWnd::SetNoticeFunction([&](CWnd*, const NewsHeadlineRec& rec) { shown.push_back(rec); });
  CNewsTitleWnd& title = pPane->GetSplit().GetTitleWnd();
  title.Select(2, FALSE);
  title.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  CNewsPaneWnd::SetNoticeFunction(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(pPane->GetHeadlineList()->GetEntry(2)->IsSameHeadline(&shown[0]));
  EXPECT_EQ(shown[0].related, nullptr);
  // The ticker's item record carries the same headline, its pointers cleared.
  BYTE notice[156];
  CNewsPaneWnd::NoticeRecord(*pPane->GetHeadlineList()->GetAt(2), notice);
  NewsHeadlineRec back{};
  std::memcpy(&back, notice, sizeof notice);
  EXPECT_EQ(pPane->GetHeadlineList()->FindHeadline(&back), 2);
  EXPECT_EQ(back.related, nullptr);
}

}  // namespace

// ---- the article page

TEST(NewsArticlePageTest, TheFeedsTextTakesItsPlaceInThePage) {
  zephtest::RegionResourceScope region;
  CString empty;
  ASSERT_TRUE(empty.LoadString(43697));
  const CString css = "<STYLE>s</STYLE>", links = "L";
  struct Case {
    const char* links;
    const char* text;
    const char* page;
  } cases[] = {
      {"L", "plain", "<html><head><STYLE>s</STYLE></head><body>L <P>plain</P></body></html>"},
      {"", "plain", "<html><head><STYLE>s</STYLE></head><body> plain</body></html>"},
      {"L", "<P>one</P><P>two</P>", "<html><head><STYLE>s</STYLE></head><body>L <P>one</P><P>two</P></body></html>"},
      {"L", "<DIV id=z-zuz>own</DIV>", "<html><head></head><body>L <P><DIV id=z-zuz>own</DIV></P></body></html>"},
      {"", "  <DIV id=z-zuz>own</DIV> ", "<html><head></head><body> <DIV id=z-zuz>own</DIV></body></html>"},
  };
  for (const Case& c : cases) EXPECT_EQ(NewsArticlePage(css, c.links, c.text), c.page) << c.text;
  for (const char* blank : {"", "  ", "<P>&nbsp;</P>", " <P>&nbsp;</P>\r\n"})
    EXPECT_EQ(NewsArticlePage(css, "", blank), "<html><head><STYLE>s</STYLE></head><body> " + empty + "</body></html>")
        << "[" << blank << "]";
  // Colours as red, green, blue hex digits; the default face and size.
  const CString style = NewsArticleCss("", 0, RGB(0x12, 0x34, 0x56), RGB(0xab, 0xcd, 0xef), RGB(1, 2, 3));
  EXPECT_EQ(style.Find("<STYLE type=\"text/css\"><!--\n"), 0);
  EXPECT_GE(style.Find("BODY{BACKGROUND:#123456;COLOR:#abcdef;FONT-FAMILY:新細明體;FONT-SIZE:12px;"), 0);
  EXPECT_GE(style.Find("A:hover{COLOR: #010203;TEXT-DECORATION: underline;}\n"), 0);
  EXPECT_GE(style.Find("A[href$=\"LumoEvent\"]{MARGIN-RIGHT: 1em;}\n"), 0) << "related symbols stand apart";
  EXPECT_EQ(style.Right(12), "--></STYLE>\n");
}

TEST(NewsArticlePageTest, ASealedPageRunsNoScriptAndLoadsOnlyFromItsHost) {
  const char* hostile = "<script>alert(1)</script><img src=https://elsewhere.example/x.png>[PELO.USER]";
  const CString sealed = CZephHtmlCtrl::SealedHtml(hostile, "news.example:8443");
  EXPECT_EQ(sealed.Find("<meta http-equiv=\"Content-Security-Policy\""), 0) << "the policy comes first";
  for (const char* rule : {"default-src 'none'", "script-src 'none'", "form-action 'none'",
                           "img-src http://news.example:8443 https://news.example:8443"})
    EXPECT_GE(sealed.Find(rule), 0) << rule;
  ASSERT_GT(sealed.Find(hostile), 0) << "the text follows unchanged";
  EXPECT_EQ(sealed.Left(sealed.Find(hostile)).Find("elsewhere"), -1) << "the foreign host is no source";
  EXPECT_GE(sealed.Find("[PELO.USER]"), 0) << "the text's macros stay text";
  // A host that is no plain name adds no source.
  const CString odd = CZephHtmlCtrl::SealedHtml("x", "a.example; script-src *");
  EXPECT_EQ(odd.Find("script-src *"), -1);
  EXPECT_GE(odd.Find("img-src 'none'"), 0);
  EXPECT_GE(CZephHtmlCtrl::SealedHtml("x", "").Find("img-src 'none'"), 0);
}

TEST_F(NewsPaneTest, TheArticlePaneShowsTheSealedPageUnderItsCaption) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  ASSERT_EQ(detail.GetCurrentIndex(), 0);
  ASSERT_TRUE(detail.HasContent());
  const CString page = detail.GetDocumentContent();
  EXPECT_EQ(page.Find("<html><head><STYLE type=\"text/css\">"), 0);
  CString article = detail.GetArticle();
  article.Trim();
  EXPECT_GE(page.Find(article), 0);
  const CString shown = detail.GetHtmlCtrl().GetHTML();
  EXPECT_EQ(shown.Find("<meta http-equiv=\"Content-Security-Policy\""), 0) << "the control shows it sealed";
  EXPECT_GE(shown.Find(page), 0);
  // The page lies below the caption.
  CRect rcHtml;
  detail.GetHtmlCtrl().GetWindowRect(&rcHtml);
  detail.ScreenToClient(&rcHtml);
  EXPECT_EQ(rcHtml.top, detail.GetCaptionHeight());
  EXPECT_GE(detail.GetCaptionHeight(), 16);
  // The close button hides the article pane and Escape keeps it. Escape in
  // the article or its page is the view's before the frame's accelerator (a
  // page back) sees it: the titles take the focus.
  detail.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(pPane->GetSplit().HasDetail());
  for (HWND h : {detail.m_hWnd, detail.GetHtmlCtrl().m_hWnd}) {
    detail.SetFocus();
    MSG esc{h, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(pPane->m_hWnd, &esc));
    EXPECT_EQ(::GetFocus(), pPane->GetSplit().GetTitleWnd().m_hWnd);
  }
  MSG other{detail.m_hWnd, WM_KEYDOWN, VK_F5, 0};
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(pPane->m_hWnd, &other)) << "other keys go on to the frame";
  // A press into the page (the engine keeps the keyboard) gives the article
  // view the focus, so its keys, Escape among them, are the view's.
  const HWND view = detail.GetHtmlCtrl().GetViewWnd();
  ASSERT_NE(view, (HWND)NULL);
  EXPECT_TRUE(zwin::HtmlViewTellPressed(view));
  EXPECT_EQ(::GetFocus(), detail.m_hWnd);
  EXPECT_TRUE(zwin::HtmlViewHasFocus(view)) << "the page keeps the keyboard in its view";
  // Escape there: the titles take the keyboard back from the page, so the
  // arrows move the selection, not the page.
  MSG esc{view, WM_KEYDOWN, VK_ESCAPE, 0};
  EXPECT_TRUE(CWnd::WalkPreTranslateTree(pPane->m_hWnd, &esc));
  EXPECT_EQ(::GetFocus(), pPane->GetSplit().GetTitleWnd().m_hWnd);
  EXPECT_FALSE(zwin::HtmlViewHasFocus(view));
  detail.SendMessage(WM_COMMAND, CNewsDetailWnd::kIdClose, 0);
  EXPECT_FALSE(pPane->GetSplit().HasDetail());
  EXPECT_EQ(pPane->GetNewsModeData()->GetShowDetailWnd(), 0);
  // A data reset leaves an empty page.
  detail.Reset();
  EXPECT_EQ(detail.GetCurrentIndex(), -1);
  EXPECT_GE(detail.GetDocumentContent().Find("<html><body></body></html>"), 0);
}

// A feed item carrying markup, macros and foreign links in its title and
// article, through the desk's test entry, the proxy and the store.
TEST_F(NewsPaneTest, AHostileArticleShowsAsTextAndItsPageRunsAndLoadsNothingForeign) {
  const sim::NewsItem* pItem = nullptr;
  for (const sim::NewsItem* n : m_market->NewsSoFar())
    if (n->articleMs <= m_market->Now()) pItem = n;
  ASSERT_NE(pItem, nullptr);
  const std::string title = "<script>alert(1)</script>[PELO.USER] & <b>", host = "https://elsewhere.example";
  const std::string text = "<script>document.title='x'</script><img src=" + host + "/x.png><P>[PELO.USER] <A href=\"" +
                           host + "/\">外</A><P><iframe src=" + host + "/f></iframe>";
  ASSERT_TRUE(sim::NewsDeskTestEntry::Rewrite(m_market->GetNews(), pItem->date, pItem->serial, title, text));
  m_stock.cage.Reset();  // as a new log-in: the store reads the feed again
  ASSERT_TRUE(m_stock.cage.LoadProviders(nullptr));
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsHeadlineList* pList = pPane->GetHeadlineList();
  int at = -1;
  for (int i = 0; at < 0 && i < pList->GetCount(); i++)
    if (Field(pList->GetAt(i)->title, sizeof pList->GetAt(i)->title) == title.c_str()) at = i;
  ASSERT_GE(at, 0) << "the title arrives as it was sent: " << pList->GetCount() << " headlines, the first "
                   << LPCSTR(Field(pList->GetAt(0)->title, sizeof pList->GetAt(0)->title));
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  ASSERT_TRUE(detail.ShowArticle(at));
  ASSERT_TRUE(detail.HasContent());
  const CString shown = detail.GetHtmlCtrl().GetHTML();
  ASSERT_EQ(shown.Find("<meta http-equiv=\"Content-Security-Policy\""), 0) << "no script runs, nothing foreign loads";
  for (const char* rule : {"script-src 'none'", "frame-src 'none'", "default-src 'none'"})
    EXPECT_GE(shown.Find(rule), 0) << rule;
  const int body = shown.Find("<script>document.title");
  ASSERT_GT(body, 0);
  EXPECT_EQ(shown.Left(body).Find("elsewhere"), -1) << "the foreign host is no source";
  EXPECT_GE(shown.Find("[PELO.USER]"), 0) << "the article's macro stays text";
  // The title prints and exports as text.
  const CString doc = pPane->BuildHtmlDocument();
  EXPECT_EQ(doc.Find("<script>alert(1)"), -1);
  EXPECT_GE(doc.Find("&lt;script&gt;alert(1)&lt;/script&gt;[PELO.USER] &amp; &lt;b&gt;"), 0);
  CString rows;
  pPane->GetSplit().GetTitleWnd().GetRowsHtml(rows);
  EXPECT_EQ(rows.Find("<script>"), -1);
  EXPECT_EQ(rows.Find("<b>"), -1);
}

TEST_F(NewsPaneTest, APressPicksTheActivePaneAndEachPaneKeepsItsSmallestHeight) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsSplitWnd& split = pPane->GetSplit();
  CNewsTitleWnd& title = split.GetTitleWnd();
  CNewsDetailWnd& detail = split.GetDetailWnd();
  EXPECT_EQ(split.GetActiveChild(), &title);
  auto press = [](CWnd& w, UINT message) {
    MSG msg{w.m_hWnd, message, 0, MAKELPARAM(5, 5)};
    w.PreTranslateMessage(&msg);
  };
  press(detail, WM_LBUTTONDOWN);
  EXPECT_EQ(split.GetActiveChild(), &detail);
  EXPECT_TRUE(detail.IsActive());
  EXPECT_FALSE(title.IsActive());
  EXPECT_FALSE(title.IsListActive()) << "the titles draw no selection now";
  press(title, WM_LBUTTONDBLCLK);
  EXPECT_EQ(split.GetActiveChild(), &title);
  EXPECT_TRUE(title.IsListActive());
  EXPECT_FALSE(detail.IsActive());
  // Split sizes that would leave the article less than its caption, or the
  // titles less than a row: the divider gives way while the other pane can.
  const int caption = detail.GetMinHeight(), row = title.GetMinHeight();
  ASSERT_GT(caption, 0);
  ASSERT_GT(row, 0);
  struct Case {
    int top, down, height;
    int topHeight, downHeight;  // -1: as the ratio gives
  } cases[] = {
      {99, 1, 200, 200 - 2 - caption, caption},
      {1, 99, 200, row, 200 - 2 - row},
      {1, 1, 200, 99, 99},
      {99, 1, caption / 2, -1, -1},  // too low for both: the ratio stands
  };
  for (const Case& c : cases) {
    split.SetLayout(TRUE, c.top, c.down);
    CRect rcTop, rcDown;
    split.CalcPaneRects(CRect(0, 0, 300, c.height), rcTop, rcDown);
    EXPECT_EQ(rcDown.top - rcTop.bottom, 2) << c.top << ":" << c.down;
    EXPECT_EQ(rcDown.bottom, c.height);
    if (c.topHeight >= 0) {
      EXPECT_EQ(rcTop.Height(), c.topHeight) << c.top << ":" << c.down;
      EXPECT_EQ(rcDown.Height(), c.downHeight) << c.top << ":" << c.down;
    }
  }
  // Resized below the two smallest heights and the bar, the panes stay
  // where they were; at the smallest size they are laid out again.
  split.SetLayout(TRUE, 1, 1);
  EXPECT_EQ(split.CalcMinSize().cy, row + CNewsSplitWnd::kBar + caption);
  split.MoveWindow(0, 0, 300, 200);
  const CRect top = split.GetPaneRect(0), down = split.GetPaneRect(1);
  auto placed = [](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    w.GetParent()->ScreenToClient(&rc);
    return rc;
  };
  split.MoveWindow(0, 0, 250, split.CalcMinSize().cy - 1);
  EXPECT_EQ(split.GetPaneRect(0), top);
  EXPECT_EQ(split.GetPaneRect(1), down);
  EXPECT_EQ(placed(detail), down) << "the article keeps its place, clipped";
  split.MoveWindow(0, 0, 250, split.CalcMinSize().cy);
  EXPECT_EQ(split.GetPaneRect(1).Height(), caption);
  EXPECT_EQ(split.GetPaneRect(0).Height(), row);
  EXPECT_EQ(placed(detail), split.GetPaneRect(1));
}

// A link of the article page is not followed in the pane: a web address goes
// to the main frame (1329), anything else is a click into the page.
TEST_F(NewsPaneTest, AnArticlesLinkGoesToTheMainFrameNotIntoThePane) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  HWND hView = detail.GetHtmlCtrl().GetViewWnd();
  ASSERT_NE(hView, (HWND)NULL);
  struct MainWnd : CWnd {
    std::vector<std::string> links;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
      if (msg == CZephHtmlCtrl::kMsgWebLink) {
        links.push_back(reinterpret_cast<LPCSTR>(wp));
        EXPECT_EQ(lp, 0);
        return 0;
      }
      return CWnd::WindowProc(msg, wp, lp);
    }
  } main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  CWinApp app{"NewsLinkTest"};
  app.m_pMainWnd = &main;
  const CString before = detail.GetHtmlCtrl().GetHTML();
  EXPECT_TRUE(zwin::HtmlViewTellLink(hView, "https://elsewhere.example/a?b=1"));
  EXPECT_TRUE(zwin::HtmlViewTellLink(hView, "about:LumoEvent"));
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(main.links, std::vector<std::string>{"https://elsewhere.example/a?b=1"});
  EXPECT_EQ(detail.GetHtmlCtrl().GetHTML(), before) << "the pane keeps its article";
  main.DestroyWindow();
}

// A related-symbol link (its text "name symbol") goes to the pane: the left
// button opens a symbol the stock manager names as the page's symbol link,
// the right one its symbol menu, a bare code taking its default exchange; a
// link without text is a click into the page.
TEST_F(NewsPaneTest, ARelatedSymbolLinkOpensTheSymbolOrItsMenu) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  HWND hView = detail.GetHtmlCtrl().GetViewWnd();
  ASSERT_NE(hView, (HWND)NULL);
  CSymbolTableMgr tables;  // the default exchange of a bare code
  m_stock.tables = &tables;
  m_stock.symbolTypes = {{"2330.TW", 1}};
  m_stock.lookUpString = [](int nTable, LPCSTR lpszID, CString& out) {
    if (nTable != 1 || CString(lpszID) != "2330.TW") return FALSE;
    out = "TSMC";
    return TRUE;
  };
  const PaneHooks savedPane = GetPaneHooks();
  const auto savedView = GetPageViewHooks();
  const auto savedSymbol = CPageViewWnd::GetSymbolHooks();
  std::vector<std::string> opened, typed, menus;
  int tracked = 0;
  GetPageViewHooks().fnMainFrame = [pPane](CWnd*) -> CWnd* { return pPane; };
  CPageViewWnd::GetSymbolHooks().fnOpenLinkPage = [&](CWnd*, const CString& text, int) {
    opened.emplace_back(static_cast<LPCSTR>(text));
  };
  GetPaneHooks().fnSymbolTypeMenu = [&](CWnd*, int nType, int nSub, const CString& symbol) -> CMenu* {
    menus.push_back(std::string(symbol) + " " + std::to_string(nType) + " " + std::to_string(nSub));
    auto* m = new CMenu;
    m->CreatePopupMenu();
    m->AppendMenu(MF_STRING, 4001, "entry");
    return m;
  };
  GetPaneHooks().fnSetTypedCommand = [&](CWnd*, const CString& text) { typed.emplace_back(static_cast<LPCSTR>(text)); };
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu*, CPoint) { ++tracked; };
  const CString before = detail.GetHtmlCtrl().GetHTML();
  EXPECT_TRUE(zwin::HtmlViewTellLink(hView, "about:LumoEvent", "TSMC 2330.TW"));
  EXPECT_TRUE(zwin::HtmlViewTellLink(hView, "about:LumoEvent", "Nobody 9999.TW"));
  EXPECT_TRUE(zwin::HtmlViewTellLink(hView, "about:LumoEvent", "TSMC 2330", TRUE));
  EXPECT_TRUE(zwin::HtmlViewTellLink(hView, "about:LumoEvent", "", TRUE));
  GetPaneHooks() = savedPane;
  GetPageViewHooks() = savedView;
  CPageViewWnd::GetSymbolHooks() = savedSymbol;
  m_stock.tables = nullptr;
  m_stock.lookUpString = nullptr;
  EXPECT_EQ(opened, std::vector<std::string>{"2330.TW"}) << "an unknown symbol opens nothing";
  EXPECT_EQ(menus, std::vector<std::string>{"2330.TW 1 0"});
  EXPECT_EQ(typed, std::vector<std::string>{"2330.TW"});
  EXPECT_EQ(tracked, 1);
  EXPECT_EQ(detail.GetHtmlCtrl().GetHTML(), before) << "the pane keeps its article";
}

TEST(NewsDetailLinkTest, ALinksTextNamesItsSymbolByTheLastWord) {
  const struct {
    const char* text;
    const char* symbol;
  } cases[] = {{"TSMC 2330.TW", "2330.TW"}, {"  2330.TW ", "2330.TW"}, {"Two words\t2454.TW\n", "2454.TW"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CNewsDetailWnd::LinkSymbol(c.text), c.symbol) << c.text;
}

// The mail notice closes itself at its first tick.
TEST(AutoCloseDlgTest, TheNoticeClosesItselfWithOk) {
  zephtest::RegionResourceScope region;
  CAutoCloseDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
}

// ---- the headline window's list

TEST(NewsTitleListTest, NavigationCodesMoveSelectionAndFirstRowByTheirRules) {
  using L = CNewsTitleList;
  struct Case {
    int code, pos, s, t, R, N;
    int sel, first;
  } cases[] = {
      {L::kUp, 0, 0, 4, 5, 50, 0, 0},          // the top selected, scrolled away: back to it
      {L::kUp, 0, 2, 5, 5, 50, 1, 1},          // above the page
      {L::kUp, 0, 20, 5, 5, 50, 19, 15},       // below the page
      {L::kUp, 0, 7, 5, 5, 50, 6, 5},          // inside the page
      {L::kUp, 0, 5, 5, 5, 50, 4, 4},          // on the top row
      {L::kDown, 0, 49, 30, 5, 50, 49, 45},    // the last one, scrolled above: the last page only
      {L::kDown, 0, 49, 45, 5, 50, 49, 45},    // the last one shown: nothing
      {L::kDown, 0, 2, 5, 5, 50, 3, 3},        // above the page
      {L::kDown, 0, 6, 5, 5, 50, 7, 5},        // still visible
      {L::kDown, 0, 9, 5, 5, 50, 10, 6},       // on the last visible row
      {L::kDown, 0, 20, 5, 5, 50, 21, 17},     // below the page
      {L::kBarPageUp, 0, 9, 3, 5, 50, 9, 0},
      {L::kBarPageDown, 0, 9, 3, 5, 50, 9, 8},
      {L::kBarPageDown, 0, 9, 43, 5, 50, 9, 45},  // fewer than a page below
      {L::kBarPageDown, 0, 0, 0, 5, 3, 0, 0},     // less than a page at all
      {L::kPageUp, 0, 3, 0, 20, 50, 0, 0},
      {L::kPageUp, 0, 30, 28, 5, 50, 25, 25},
      {L::kPageDown, 0, 10, 8, 5, 50, 15, 15},
      {L::kPageDown, 0, 44, 40, 5, 50, 49, 45},
      {L::kPageDown, 0, 1, 0, 5, 3, 2, 0},
      {L::kBarLineUp, 0, 9, 0, 5, 50, 9, 0},
      {L::kBarLineUp, 0, 9, 4, 5, 50, 9, 3},
      {L::kBarLineDown, 0, 9, 4, 5, 50, 9, 5},
      {L::kBarLineDown, 0, 9, 45, 5, 50, 9, 45},
      {L::kBarThumb, -1, 9, 4, 5, 50, 9, 4},
      {L::kBarThumb, 30, 9, 4, 5, 50, 9, 30},
      {L::kBarThumb, 48, 9, 4, 5, 50, 9, 45},
      {L::kReset, 0, 9, 4, 5, 50, 0, 0},
      {L::kDown, 0, 0, 0, 5, 0, 0, 0},  // nothing listed
  };
  for (const Case& c : cases) {
    const L::Move m = L::NavigateRule(c.code, c.pos, c.s, c.t, c.R, c.N);
    EXPECT_EQ(m.nSel, c.sel) << "code " << c.code << " s " << c.s << " t " << c.t;
    EXPECT_EQ(m.nFirst, c.first) << "code " << c.code << " s " << c.s << " t " << c.t;
  }
}

TEST_F(NewsPaneTest, TheTitleWindowShowsItsCaptionAndTheBarOnlyWhenTheListScrolls) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();  // the caption's font
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CNewsTitleWnd& title = pPane->GetSplit().GetTitleWnd();
  // The caption names the chosen providers and the filters on.
  CString all, cat;
  ASSERT_TRUE(all.LoadString(43692));
  ASSERT_TRUE(cat.LoadString(43695));
  EXPECT_EQ(title.BuildFilterText(), all + " \n");
  // One provider's headlines of one small category: a list a window can outgrow.
  ASSERT_TRUE(m_stock.cage.LoadCategories());  // as the stock manager's start does
  NewsProviderRec first{};
  ASSERT_TRUE(m_stock.cage.GetProvider(0, &first));
  Apply(pPane, [&](CNewsModeData& d) {
    CStringArray providers, cats;
    providers.Add(Field(first.code, sizeof first.code));
    cats.Add("ESM");
    d.SetProviderList(providers);
    d.SetCatList(cats);
    d.SetFilterProvider(1);
    d.SetFilterCat(1);
  });
  EXPECT_EQ(title.BuildFilterText(), Field(first.name, sizeof first.name) + "  " + cat + " \n");
  CNewsTitleList* pList = title.GetList();
  ASSERT_NE(pList, nullptr);
  const int n = pPane->GetHeadlineList()->GetCount(), row = title.GetRowHeight(), caption = title.GetCaptionHeight();
  ASSERT_GT(n, 3);
  ASSERT_LT(n, 300);
  ASSERT_GT(caption, 0);
  auto visible = [](CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; };
  auto width = [](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    return rc.Width();
  };
  // Fewer headlines than rows: no bar, the list the full width.
  title.MoveWindow(0, 0, 400, caption + row * (n + 2));
  EXPECT_FALSE(visible(title.GetScrollBar()));
  EXPECT_FALSE(visible(title.GetResetButton()));
  EXPECT_EQ(width(*pList), 400);
  // More: the reset button over the bar beside the list.
  title.MoveWindow(0, 0, 400, caption + row * 2 + 1);
  EXPECT_TRUE(visible(title.GetScrollBar()));
  EXPECT_TRUE(visible(title.GetResetButton()));
  EXPECT_EQ(width(*pList), 400 - 16);
  EXPECT_EQ(title.GetVisibleRowCount(), 2);
  {
    // Printed, the button stands at its place over the bar.
    CClientDC dc(&title);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 400, caption + row * 2 + 1));
    CBitmap* pOld = mem.SelectObject(&bmp);
    title.DrawTo(&mem, 1);
    EXPECT_EQ(mem.GetPixel(400 - 16, caption), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(mem.GetPixel(400 - 8, caption + 15), ::GetSysColor(COLOR_BTNSHADOW));
    mem.SelectObject(pOld);
  }
  // Lower than one row: list, button and bar hidden.
  title.MoveWindow(0, 0, 400, caption + row - 1);
  EXPECT_FALSE(visible(*pList));
  EXPECT_FALSE(visible(title.GetScrollBar()));
  EXPECT_FALSE(visible(title.GetResetButton()));
  title.MoveWindow(0, 0, 400, caption + row * 2 + 1);
  // The bar scrolls the list; the reset button goes back to the newest.
  title.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  title.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(pList->GetFirstRow(), 2);
  EXPECT_EQ(title.GetScrollBar().GetScrollPos(), 2);
  title.SendMessage(WM_COMMAND, MAKEWPARAM(CNewsTitleWnd::kIdReset, BN_CLICKED),
                    reinterpret_cast<LPARAM>(title.GetResetButton().m_hWnd));
  EXPECT_EQ(pList->GetFirstRow(), 0);
  EXPECT_EQ(pList->GetSelection(), 0);
  // A press in the marker column selects nothing; one on a title selects it.
  pList->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, row + row / 2));
  EXPECT_EQ(pList->GetSelection(), 0);
  CRect rcList;
  pList->GetClientRect(&rcList);
  pList->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rcList.Width() / 2, row + row / 2));
  EXPECT_EQ(pList->GetSelection(), 1);
  CString html;
  title.GetRowsHtml(html);
  EXPECT_EQ(html.Find("<tr><td>&nbsp</td>"), 0) << LPCSTR(html);
  EXPECT_NE(html.Find("<tr><td>&gt&gt</td>"), -1);
}

// A larger font makes the title rows taller.
TEST_F(NewsPaneTest, AFontStepRemeasuresTheTitleRows) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CNewsTitleWnd& title = pPane->GetSplit().GetTitleWnd();
  CNewsModeData* pData = pPane->GetNewsModeData();
  pData->SetFontSize(10);
  pPane->SendMessage(WM_COMMAND, 6105, 0);
  const int before = title.GetRowHeight();
  for (int i = 0; i < 3; i++) pPane->SendMessage(WM_COMMAND, 6105, 0);
  ASSERT_GT(pData->GetFontSize(), 12);
  EXPECT_GT(title.GetRowHeight(), before);
  EXPECT_EQ(title.GetList()->GetRowsPerPage(), title.GetVisibleRowCount());
}

TEST_F(NewsPaneTest, EnterTwiceOnAHeadlineOpensAndClosesTheArticle) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  Apply(pPane, [](CNewsModeData& d) {
    d.SetType(2);
    d.SetShowDetailWnd(0);
  });
  CNewsTitleWnd& title = pPane->GetSplit().GetTitleWnd();
  ASSERT_FALSE(pPane->GetSplit().HasDetail());
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  title.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(pPane->GetSplit().HasDetail());
  EXPECT_EQ(pPane->GetSplit().GetDetailWnd().GetCurrentIndex(), 1);
  title.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(pPane->GetSplit().HasDetail());
  EXPECT_EQ(pPane->GetNewsModeData()->GetShowDetailWnd(), 0);
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  title.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(pPane->GetSplit().HasDetail());
  EXPECT_EQ(pPane->GetSplit().GetDetailWnd().GetCurrentIndex(), 2);
  // Escape on the titles closes the article before the frame's page back can
  // take it; with no article shown it is the frame's.
  MSG esc{title.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
  EXPECT_TRUE(title.PreTranslateMessage(&esc));
  EXPECT_FALSE(pPane->GetSplit().HasDetail());
  EXPECT_FALSE(title.PreTranslateMessage(&esc));
}

// New headlines on top: a scrolled view stays on its headlines, a view on the
// newest stays on the newest.
TEST_F(NewsPaneTest, NewHeadlinesKeepAScrolledViewAndTheNewestOnTop) {
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CNewsTitleWnd& title = pPane->GetSplit().GetTitleWnd();
  CNewsTitleList* pList = title.GetList();
  ASSERT_NE(pList, nullptr);
  ASSERT_GE(title.GetVisibleRowCount(), 2);
  const std::vector<const sim::NewsItem*> later = LaterHeadlines(160000);
  ASSERT_GE(later.size(), 2u);
  auto tell = [&](const sim::NewsItem* n) {
    NewsNotifyRec rec = NoticeOf(n);
    ASSERT_EQ(m_stock.cage.OnNewsNotify(18, &rec), 1);
    pPane->SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&rec));
  };
  const int n0 = pPane->GetHeadlineList()->GetCount();
  pList->UpdateWindow();
  tell(later[0]);
  EXPECT_TRUE(::GetUpdateRect(pList->m_hWnd, nullptr, FALSE)) << "the new headline is painted";
  ASSERT_EQ(pPane->GetHeadlineList()->GetCount(), n0 + 1);
  EXPECT_EQ(pList->GetSelection(), 0);
  EXPECT_EQ(pList->GetFirstRow(), 0);
  EXPECT_EQ(std::string(Field(pPane->GetHeadlineList()->GetAt(0)->title, 84)), later[0]->headline);
  // Scrolled down with the second row of the page selected.
  title.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  const int s = pList->GetSelection(), t = pList->GetFirstRow();
  ASSERT_GT(t, 0);
  const NewsHeadlineRec selected = *pPane->GetHeadlineList()->GetAt(s), top = *pPane->GetHeadlineList()->GetAt(t);
  tell(later[1]);
  ASSERT_EQ(pPane->GetHeadlineList()->GetCount(), n0 + 2);
  EXPECT_EQ(pList->GetSelection(), s + 1);
  EXPECT_EQ(pList->GetFirstRow(), t + 1);
  EXPECT_TRUE(pPane->GetHeadlineList()->GetEntry(pList->GetSelection())->IsSameHeadline(&selected));
  EXPECT_TRUE(pPane->GetHeadlineList()->GetEntry(pList->GetFirstRow())->IsSameHeadline(&top));
}

// The article shown keeps its headline when new ones come on top.
TEST_F(NewsPaneTest, TheShownArticleFollowsItsHeadlineThroughAReload) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  pPane->GetSplit().GetTitleWnd().Select(2);
  ASSERT_EQ(detail.GetCurrentIndex(), 2);
  const NewsHeadlineRec shown = detail.GetRecord();
  const std::vector<const sim::NewsItem*> later = LaterHeadlines(160000);
  ASSERT_FALSE(later.empty());
  NewsNotifyRec rec = NoticeOf(later[0]);
  ASSERT_EQ(m_stock.cage.OnNewsNotify(18, &rec), 1);
  pPane->SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(detail.GetCurrentIndex(), 3);
  EXPECT_TRUE(pPane->GetHeadlineList()->GetEntry(3)->IsSameHeadline(&shown));
  EXPECT_EQ(pPane->GetSplit().GetTitleWnd().GetSelected(), 3);
}

TEST(NewsTitleListTest, ATipIsTheTimeAndTheTrimmedTitle) {
  NewsHeadlineRec rec{};
  memcpy(rec.date, "20260114", 8);
  memcpy(rec.time, "093005", 6);
  memset(rec.title, ' ', sizeof rec.title);
  memcpy(rec.title, "Title", 5);
  EXPECT_EQ(CNewsTitleList::TipText(rec), "01/14 09:30Title");
}

TEST_F(NewsPaneTest, TheArticleCopiesOrSelectsItsPageAndTipsItsCaptionAndButtons) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  ASSERT_GE(detail.GetCurrentIndex(), 0);
  zdisplay::headless::Reset();
  detail.SendMessage(WM_COMMAND, CNewsDetailWnd::kIdCopy, 0);
  detail.SendMessage(WM_COMMAND, CNewsDetailWnd::kIdSelectAll, 0);
  std::string scripts;
  for (const auto& s : zdisplay::headless::Recorded().webScripts) scripts += s.source + "\n";
  EXPECT_EQ(scripts, "editing:Copy\nediting:SelectAll\n");
  // The keep button's tip, then the shown headline's over the rest of the caption.
  CRect rcKeep;
  detail.GetDlgItem(CNewsDetailWnd::kIdKeep)->GetWindowRect(&rcKeep);
  detail.ScreenToClient(&rcKeep);
  TOOLINFOA ti{};
  EXPECT_EQ(detail.OnToolHitTest(rcKeep.CenterPoint(), &ti), CNewsDetailWnd::kIdKeep);
  EXPECT_EQ(detail.OnToolHitTest(CPoint(4, detail.GetCaptionHeight() / 2), &ti), detail.GetCurrentIndex());
  EXPECT_EQ(detail.OnToolHitTest(CPoint(4, detail.GetCaptionHeight() + 4), &ti), -1) << "the page has its own";
}

// The bar between the titles and the article drags; the heights are saved
// as the split sizes, and each pane keeps its smallest height.
TEST_F(NewsPaneTest, DraggingTheBarStoresTheSplitSizes) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsSplitWnd& split = pPane->GetSplit();
  ASSERT_EQ(split.GetPaneCount(), 2);
  CRect rcSplit;
  split.GetClientRect(&rcSplit);
  ASSERT_GT(rcSplit.Height(), 100);
  auto drag = [&](int yTo) {
    const int yBar = split.GetPaneRect(0).bottom;
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, yBar));
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, yTo));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, yTo));
  };
  const int yBar = split.GetPaneRect(0).bottom;
  drag(yBar - 30);
  CNewsModeData* pData = pPane->GetNewsModeData();
  EXPECT_EQ(pData->GetType(), 2);
  EXPECT_EQ(pData->GetTopSize(), split.GetPaneRect(0).Height());
  EXPECT_EQ(pData->GetDownSize(), split.GetPaneRect(1).Height());
  EXPECT_EQ(split.GetPaneRect(0).bottom, yBar - 30);
  EXPECT_EQ(split.GetPaneRect(1).top - split.GetPaneRect(0).bottom, CNewsSplitWnd::kBar);
  CRect rcDetail;
  split.GetDetailWnd().GetWindowRect(&rcDetail);
  split.ScreenToClient(&rcDetail);
  EXPECT_EQ(rcDetail.top, split.GetPaneRect(1).top);
  CRect rcTitle;
  split.GetTitleWnd().GetWindowRect(&rcTitle);
  EXPECT_EQ(rcTitle.Height(), split.GetPaneRect(0).Height()) << "the window follows";
  CRect rcList;
  split.GetTitleWnd().GetList()->GetWindowRect(&rcList);
  EXPECT_EQ(rcList.bottom, rcTitle.bottom) << "and its list";
  EXPECT_LE(split.GetTitleWnd().GetList()->GetRowsPerPage() * split.GetTitleWnd().GetRowHeight(), rcList.Height());
  EXPECT_GT((split.GetTitleWnd().GetList()->GetRowsPerPage() + 1) * split.GetTitleWnd().GetRowHeight(), rcList.Height());
  // Dragged to the bottom: the article keeps its caption.
  drag(rcSplit.bottom - 1);
  EXPECT_GE(split.GetPaneRect(1).Height(), split.GetDetailWnd().GetMinHeight());
  EXPECT_EQ(split.GetPaneRect(1).bottom, rcSplit.bottom);
}

// The bar dragged off an edge takes that pane away: below the bottom the
// article ("Type" 1, the titles alone), above the top the titles ("Type" 4,
// the article alone); the split sizes stay for the next time both show.
TEST_F(NewsPaneTest, DraggingTheBarOffAnEdgeLeavesOnePane) {
  const struct {
    int y, type;
  } drops[] = {{-1, 4}, {0, 2}, {99, 2}, {100, 1}, {300, 1}};
  for (const auto& d : drops) EXPECT_EQ(CNewsSplitWnd::DropType(d.y, 0, 100), d.type) << d.y;

  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsSplitWnd& split = pPane->GetSplit();
  CNewsModeData* pData = pPane->GetNewsModeData();
  CRect rcSplit;
  split.GetClientRect(&rcSplit);
  auto drag = [&](int yTo) {
    const int yBar = split.GetPaneRect(0).bottom;
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, yBar));
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, yTo));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, yTo));
  };
  ASSERT_EQ(split.GetPaneCount(), 2);
  const int top = pData->GetTopSize(), down = pData->GetDownSize();
  drag(rcSplit.bottom + 20);
  EXPECT_EQ(pData->GetType(), 1);
  ASSERT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetPane(0), &split.GetTitleWnd());
  EXPECT_FALSE(split.GetDetailWnd().IsWindowVisible());
  EXPECT_EQ(pData->GetTopSize(), top);
  EXPECT_EQ(pData->GetDownSize(), down);

  Apply(pPane, [](CNewsModeData& d) {
    d.SetType(2);
    d.SetShowDetailWnd(1);
  });
  ASSERT_EQ(split.GetPaneCount(), 2);
  drag(-20);
  EXPECT_EQ(pData->GetType(), 4);
  ASSERT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetPane(0), &split.GetDetailWnd());
  EXPECT_FALSE(split.GetTitleWnd().IsWindowVisible());
  CRect rcDetail;
  split.GetDetailWnd().GetWindowRect(&rcDetail);
  EXPECT_EQ(rcDetail.Height(), rcSplit.Height()) << "the article takes the whole pane";
  EXPECT_GE(split.GetDetailWnd().GetCurrentIndex(), 0);

  // Its close button brings the titles back in its place.
  split.GetDetailWnd().SendMessage(WM_COMMAND, CNewsDetailWnd::kIdClose, 0);
  EXPECT_EQ(pData->GetType(), 2);
  ASSERT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(split.GetPane(0), &split.GetTitleWnd());
  EXPECT_TRUE(split.GetTitleWnd().IsWindowVisible());
}

// The keep button holds the article while the selection merely moves; a
// click or Enter still opens what it names, and a page emptied by a data
// reset takes the kept headline back when the headlines come again.
TEST_F(NewsPaneTest, AKeptArticleStaysWhileTheSelectionMoves) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsTitleWnd& title = pPane->GetSplit().GetTitleWnd();
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  ASSERT_GE(pPane->GetHeadlineList()->GetCount(), 4);
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_EQ(detail.GetCurrentIndex(), 1);
  detail.SendMessage(WM_COMMAND, CNewsDetailWnd::kIdKeep, 0);
  ASSERT_TRUE(detail.IsPinned());
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(title.GetSelected(), 2);
  EXPECT_EQ(detail.GetCurrentIndex(), 1) << "kept through a move";
  title.SendMessage(WM_COMMAND, MAKEWPARAM(CNewsTitleWnd::kIdReset, BN_CLICKED), 0);
  EXPECT_EQ(title.GetSelected(), 0);
  EXPECT_EQ(detail.GetCurrentIndex(), 1) << "kept through the reset button";
  title.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(detail.GetCurrentIndex(), 0) << "Enter opens the selection";
  // A data reset empties the page; the next move brings the kept headline back.
  const NewsHeadlineRec kept = detail.GetRecord();
  pPane->SendMessage(WM_DATA_RESET, 0, 0);
  ASSERT_EQ(detail.GetCurrentIndex(), -1);
  pPane->SendMessage(WM_DATA_NOTIFY, 17, 0);  // the providers' headlines again
  ASSERT_GT(pPane->GetHeadlineList()->GetCount(), 0);
  ASSERT_GE(detail.GetCurrentIndex(), 0);
  EXPECT_TRUE(pPane->GetHeadlineList()->GetEntry(detail.GetCurrentIndex())->IsSameHeadline(&kept));
  // Let go: the article follows the selection again.
  detail.SendMessage(WM_COMMAND, CNewsDetailWnd::kIdKeep, 0);
  title.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(detail.GetCurrentIndex(), title.GetSelected());
}

// Wrapped printing: a title narrower than its text takes more lines, so fewer
// rows fit the rectangle; no row is cut at its bottom.
TEST_F(NewsPaneTest, WrappedRowsGrowWithTheirTitlesAndStopAboveTheRectangleEnd) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CNewsPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CNewsTitleList* pList = pPane->GetSplit().GetTitleWnd().GetList();
  ASSERT_NE(pList, nullptr);
  ASSERT_GE(pPane->GetHeadlineList()->GetCount(), 4);
  CFontRef* pApp = GetAppFont();
  ASSERT_TRUE(pApp && pApp->GetFont());
  const int line = pApp->GetHeight() + 8;
  CClientDC dc(pList);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 2000, 400));
  CBitmap* pOld = mem.SelectObject(&bmp);
  pList->SetColumnWidth(2, 1600, FALSE);
  pList->UpdateLayout();
  EXPECT_EQ(pList->PrintRows(&mem, CRect(0, 0, 2000, 3 * line)), 3) << "one line each";
  EXPECT_EQ(pList->PrintRows(&mem, CRect(0, 0, 2000, 3 * line - 1)), 2) << "the third would end below";
  const NewsHeadlineRec& first = *pPane->GetHeadlineList()->GetAt(pList->GetFirstRow());
  CString title(first.title, static_cast<int>(strnlen(first.title, sizeof first.title)));
  title.TrimRight();
  CFont* pOldFont = mem.SelectObject(pApp->GetFont());
  const int need = static_cast<int>(mem.GetTextExtent(title).cx);
  mem.SelectObject(pOldFont);
  pList->SetColumnWidth(2, std::max(CGridWndBase::kMinColumnWidth, need / 3), FALSE);
  pList->UpdateLayout();
  EXPECT_LE(pList->PrintRows(&mem, CRect(0, 0, 2000, 3 * line)), 1) << "the first title takes three lines or more";
  EXPECT_EQ(pList->PrintRows(&mem, CRect(0, 0, 2000, line / 2)), 0);
  mem.SelectObject(pOld);
  pList->ApplyColumnWidths();
}

// Capturing needs the document's height; headless there is none: the rectangle
// stays empty and the view keeps its size.
TEST_F(NewsPaneTest, CapturingTheArticleWithoutADocumentHeightLeavesAnEmptyRectangle) {
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  CRect before;
  detail.GetWindowRect(&before);
  RECT rc{1, 2, 3, 4};
  detail.CaptureDocument(rc);
  EXPECT_TRUE(CRect(rc).IsRectNull());
  CRect after;
  detail.GetWindowRect(&after);
  EXPECT_EQ(after, before);
}

// The article view's keys scroll the page in its control; a font step and a
// new scheme build the page's style block again; its print carries the
// caption's buttons.
TEST_F(NewsPaneTest, TheArticleScrollsByItsKeysAndFollowsFontAndScheme) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CNewsPaneWnd* pPane = OpenArticlePane();
  ASSERT_NE(pPane, nullptr);
  CNewsDetailWnd& detail = pPane->GetSplit().GetDetailWnd();
  ASSERT_GE(detail.GetCurrentIndex(), 0);
  const struct {
    UINT key;
    const char* script;
  } keys[] = {
      {VK_UP, "window.scrollBy(0,-16);"},
      {VK_DOWN, "window.scrollBy(0,16);"},
      {VK_PRIOR, "window.scrollBy(0,-(window.innerHeight-16));"},
      {VK_NEXT, "window.scrollBy(0,window.innerHeight-16);"},
  };
  for (const auto& k : keys) {
    zdisplay::headless::Reset();
    detail.SendMessage(WM_KEYDOWN, k.key, 0);
    const auto& scripts = zdisplay::headless::Recorded().webScripts;
    ASSERT_EQ(scripts.size(), 1u) << k.key;
    EXPECT_EQ(scripts[0].source, k.script);
  }
  auto fontSize = [&]() {
    const CString page = detail.GetDocumentContent();
    const int at = page.Find("FONT-SIZE:");
    return at < 0 ? -1 : atoi(LPCSTR(page) + at + 10);
  };
  {
    // The scheme's page colours: text that shows on its background.
    const CString page = detail.GetDocumentContent();
    const int at = page.Find("BODY{BACKGROUND:#");
    ASSERT_GE(at, 0);
    EXPECT_NE(page.Mid(at + 17, 6), page.Mid(at + 31, 6)) << LPCSTR(page.Mid(at, 40));
    EXPECT_STREQ(page.Mid(at + 23, 8), ";COLOR:#");
  }
  CNewsModeData* pData = pPane->GetNewsModeData();
  pData->SetFontSize(10);
  pPane->SendMessage(WM_COMMAND, 6105, 0);
  const int before = fontSize();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 3; i++) pPane->SendMessage(WM_COMMAND, 6105, 0);
  EXPECT_GT(fontSize(), before) << "the page's style block takes the new size";
  EXPECT_GE(detail.GetCurrentIndex(), 0);
  // A new scheme: the page is built again with the scheme's colours.
  detail.GetHtmlCtrl().SetHTML("<p>stale</p>");
  pPane->SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
  EXPECT_GE(detail.GetHtmlCtrl().GetHTML().Find(detail.GetDocumentContent()), 0);
  EXPECT_EQ(detail.GetHtmlCtrl().GetHTML().Find("stale"), -1);
  // Printed at scale 2: each button's box at twice its place.
  IColorScheme* pScheme = GetColorScheme(pPane);
  const COLORREF fore = pScheme ? pScheme->GetColor(21) : RGB(255, 255, 255);
  CRect rcClose;
  detail.GetDlgItem(CNewsDetailWnd::kIdClose)->GetWindowRect(&rcClose);
  detail.ScreenToClient(&rcClose);
  CRect rc;
  detail.GetClientRect(&rc);
  CClientDC dc(&detail);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, rc.Width() * 2, rc.Height() * 2));
  CBitmap* pOld = mem.SelectObject(&bmp);
  detail.DrawForPrint(&mem, 2);
  EXPECT_EQ(mem.GetPixel(2 * rcClose.left + 1, 2 * rcClose.top + 1), fore) << "the close button's box";
  EXPECT_NE(mem.GetPixel(2 * rcClose.left + 1, 2 * rcClose.top + 1 + 16), fore) << "drawn at its own size";
  mem.SelectObject(pOld);
}

// The store's subscriptions at the proxy: one per entry from its set-up,
// one more while callers' adds outnumber their removes; an entry's day
// handles go back when it goes. Notices re-create one entry or all.
TEST_F(NewsPaneTest, TheStoreCountsSubscriptionsAndReleasesItsDays) {
  CNewsCage& cage = m_stock.cage;
  ASSERT_GE(cage.GetProviderCount(), 2);
  CzephNewsProviderInfo *pFirst = nullptr, *pSecond = nullptr;
  ASSERT_TRUE(cage.GetProviderAt(0, &pFirst));
  ASSERT_TRUE(cage.GetProviderAt(1, &pSecond));
  const CString code = pFirst->GetCode(), other = pSecond->GetCode();
  const int base = VeltSimNewsSubscriptions(code);
  ASSERT_GE(base, 1) << "the set-up's own";
  int handles = 0;
  for (int i = 0; i < pFirst->GetDayCount(); i++) handles += pFirst->GetDayHandle(i) != nullptr;
  ASSERT_GT(handles, 0);
  // Adds and removes by code: the proxy sees the first add and the last remove.
  const struct {
    bool add;
    int ref, subs;
  } steps[] = {{true, 1, 1}, {true, 2, 1}, {false, 1, 1}, {false, 0, 0}, {false, 0, 0}};
  for (const auto& s : steps) {
    s.add ? cage.AddNews(code) : cage.RemoveNews(code);
    EXPECT_EQ(pFirst->GetRefCount(), s.ref);
    EXPECT_EQ(VeltSimNewsSubscriptions(code), base + s.subs) << s.ref;
  }
  // Kind 16 of an unchanged list re-creates only that entry (its count starts again).
  cage.AddNews(other);
  NewsNotifyRec rec{};
  strncpy(rec.code, other, sizeof rec.code - 1);
  EXPECT_EQ(cage.OnNewsNotify(16, &rec), 1);
  EXPECT_EQ(cage.FindProvider(code), pFirst);
  ASSERT_NE(cage.FindProvider(other), nullptr);
  EXPECT_EQ(cage.FindProvider(other)->GetRefCount(), 0);
  // Kind 17 sets the entry up again in place; kind 12 re-creates every entry.
  cage.AddNews(code);
  EXPECT_EQ(cage.OnNewsNotify(17, &rec), 1);
  strncpy(rec.code, code, sizeof rec.code - 1);
  EXPECT_EQ(cage.OnNewsNotify(17, &rec), 1);
  EXPECT_EQ(cage.FindProvider(code), pFirst);
  EXPECT_EQ(VeltSimNewsSubscriptions(code), base + 1) << "a re-set-up with adds outstanding removes first";
  cage.RemoveNews(code);
  EXPECT_EQ(cage.OnNewsNotify(12, nullptr), 1);
  EXPECT_GT(cage.GetHeadlineCount(), 0);
  // Dropping an entry releases its day handles and its headlines, and unsubscribes it.
  const size_t open = VeltSimOpenNewsDays();
  const int subs = VeltSimNewsSubscriptions(code);
  cage.DropProviders(code);
  EXPECT_EQ(cage.FindProvider(code), nullptr);
  EXPECT_EQ(VeltSimOpenNewsDays(), open - size_t(handles));
  EXPECT_EQ(VeltSimNewsSubscriptions(code), subs - 1);
  for (int i = 0; i < cage.GetHeadlineCount(); i++) EXPECT_NE(CString(cage.GetHeadlineAt(i)->m_rec.code), code);
  // Null data and unknown kinds do nothing and stop the notice.
  for (int kind : {17, 18, 19}) EXPECT_EQ(cage.OnNewsNotify(kind, nullptr), 0) << kind;
  EXPECT_EQ(cage.OnNewsNotify(23, nullptr), 1);
  EXPECT_EQ(cage.OnNewsNotify(99, &rec), 0);
}
