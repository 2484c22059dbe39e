// The news notice window and the two bottom bar hosts (headless): the
// article's page and its re-showing when its text arrives, saving and
// printing it, the mail attachment's name; the bars' heights from their settings, their
// visibility and what an unchanged setting leaves alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <zwin/HtmlView.h>
#include <zwin/PaintHooks.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../workspace/FakeStockMgr.h"
#include "BarHosts.h"
#include "ModeData.h"
#include "NewsNoticeBar.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zdisplay/HeadlessDesktop.h"

namespace {

class NewsBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetNewsNoticeHooks() = {};
    GetNewsNoticeHooks().newsArticle = [this](const NewsHeadlineRec& rec, CString& text) {
      ++fetched;
      text = article.c_str();
      return !article.empty();
    };
    GetNewsNoticeHooks().htmlServer = [] { return CString("html.example"); };
    m_owner = new CFrameWnd;
    ASSERT_TRUE(m_owner->Create(NULL, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
  }
  void TearDown() override {
    m_owner->DestroyWindow();
    delete m_owner;
    GetNewsNoticeHooks() = {};
  }
  static NewsHeadlineRec Headline(const char* title, int serial) {
    NewsHeadlineRec rec{};
    strcpy(rec.code, "CNA");
    strcpy(rec.date, "20270104");
    rec.serial = int16_t(serial);
    strcpy(rec.title, title);
    return rec;
  }
  void DataNotify(CWnd* w, WPARAM kind, const void* rec) { w->SendMessage(WM_USER + 100, kind, LPARAM(rec)); }

  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameWnd* m_owner = nullptr;
  std::string article;
  int fetched = 0;
};

TEST_F(NewsBarsTest, AnArticleShowsAsAPageAndAgainWhenItsTextArrives) {
  CNewsNoticeBar bar;
  ASSERT_TRUE(bar.Create(m_owner, 47967, 9579));
  MONITORINFO mi{sizeof mi};
  ::GetMonitorInfoA(::MonitorFromWindow(m_owner->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  const CRect work(mi.rcWork);
  EXPECT_EQ(bar.GetFloatSize(), CSize(work.Width() * 4 / 5, work.Height() * 2 / 3));
  ASSERT_NE(bar.GetDockFrame(), nullptr);
  EXPECT_FALSE(bar.GetDockFrame()->IsWindowVisible());
  for (UINT id = 9590; id <= 9593; id++) {
    CString text;
    ASSERT_NE(bar.GetDlgItem(id), nullptr) << id;
    bar.GetDlgItem(id)->GetWindowText(text);
    EXPECT_EQ(text, zephtest::LoadText(47349 + (id - 9590)));
  }

  // Not there yet: an empty article under the headline.
  const NewsHeadlineRec rec = Headline("Rates held  ", 7);
  bar.ShowNotice(&rec, 0);
  EXPECT_EQ(fetched, 1);
  EXPECT_TRUE(bar.GetDockFrame()->IsWindowVisible());
  CString caption;
  bar.GetDockFrame()->GetWindowText(caption);
  EXPECT_EQ(caption, CString("Rates held"));
  CRect rc;
  bar.GetDockFrame()->GetWindowRect(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(90, 150)) << "a tenth across and a quarter down the owner";
  EXPECT_NE(bar.GetPage().Find("<STYLE"), -1);
  EXPECT_NE(bar.GetPage().Find("Rates held<br><br></html>"), -1);

  // Another headline's article changes nothing; its own shows it again.
  article = "<p>Body at [PELO.HTMLSERVER]</p>";
  NewsArticleNotice other{};
  strcpy(other.code, "CNA");
  strcpy(other.date, "20270104");
  other.serial = 8;
  DataNotify(&bar, VELTS_NEWS_ARTICLE, &other);
  EXPECT_EQ(fetched, 1);
  other.serial = 7;
  DataNotify(&bar, VELTS_NEWS_ARTICLE, &other);
  EXPECT_EQ(fetched, 2);
  EXPECT_NE(bar.GetPage().Find("<p>Body at html.example</p>"), -1);
  EXPECT_EQ(bar.GetArticle(), CString(article.c_str()));

  // The buttons stand side by side at the top; the page fills the rest.
  CRect save, mail, view;
  bar.GetDlgItem(9590)->GetWindowRect(&save);
  bar.GetDlgItem(9592)->GetWindowRect(&mail);
  bar.ScreenToClient(&save);
  bar.ScreenToClient(&mail);
  EXPECT_EQ(save.top, 0);
  EXPECT_EQ(save.Height(), 20);
  EXPECT_EQ(mail.left, 2 * save.Width());
  if (bar.GetHtmlView()) {
    ::GetWindowRect(bar.GetHtmlView(), &view);
    bar.ScreenToClient(&view);
    EXPECT_EQ(view.top, 20);
  }
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  ::mkdir(shots.c_str(), 0755);
  bar.GetDockFrame()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(bar.GetDockFrame()->m_hWnd, (shots + "/news-notice.png").c_str()));

  // Close hides the frame; it stays for the next article.
  bar.SendMessage(WM_COMMAND, 9593, 0);
  EXPECT_FALSE(bar.GetDockFrame()->IsWindowVisible());
  ASSERT_NE(bar.GetDockFrame(), nullptr);
}

TEST_F(NewsBarsTest, AStockNewsItemShowsAgainOnlyForItsOwnNotice) {
  int stockFetched = 0;
  GetNewsNoticeHooks().stockNewsArticle = [&](const StockNewsRec&, CString& text) {
    text = "stock body";
    return ++stockFetched, TRUE;
  };
  CNewsNoticeBar bar;
  ASSERT_TRUE(bar.Create(m_owner, 47967, 9579));
  StockNewsRec rec{};
  strcpy(rec.id, "2330.TW");
  strcpy(rec.source, "CNA");
  strcpy(rec.key, "20270104");
  rec.serial = 3;
  strcpy(rec.title, "Chips");
  EXPECT_EQ(bar.ShowNewsNotice(&rec), nullptr);
  EXPECT_NE(bar.GetPage().Find("Chips<br><br>stock body"), -1);
  StockNewsNotice n{};
  strcpy(n.id, "2330.TW");
  strcpy(n.key, "20270104");
  n.serial = 4;
  DataNotify(&bar, VELTS_STOCK_NEWS, &n);
  EXPECT_EQ(stockFetched, 1);
  n.serial = 3;
  DataNotify(&bar, VELTS_STOCK_NEWS, &n);
  EXPECT_EQ(stockFetched, 2);
  // A news article's notice is not the stock item's.
  NewsArticleNotice a{};
  a.serial = 3;
  DataNotify(&bar, VELTS_NEWS_ARTICLE, &a);
  EXPECT_EQ(stockFetched, 2);
  EXPECT_EQ(fetched, 0);
}

TEST_F(NewsBarsTest, SavingWritesTheArticleAsAnHtmFile) {
  article = "<b>saved</b>";
  CNewsNoticeBar bar;
  ASSERT_TRUE(bar.Create(m_owner, 47967, 9579));
  const NewsHeadlineRec rec = Headline("Saved", 1);
  bar.ShowNotice(&rec, 0);
  const std::string base = m_dir.file("article");
  BOOL openDuring = FALSE;
  GetNewsNoticeHooks().askSavePath = [&](CWnd*, CString& path) {
    openDuring = bar.IsSaveDialogOpen();
    path = base.c_str();
    return TRUE;
  };
  bar.SendMessage(WM_COMMAND, 9590, 0);
  EXPECT_TRUE(openDuring) << "the main frame drops notices meanwhile";
  EXPECT_FALSE(bar.IsSaveDialogOpen());
  std::ifstream in(base + ".htm");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "<b>saved</b>");
  // Cancelled: nothing written.
  GetNewsNoticeHooks().askSavePath = [&](CWnd*, CString& path) {
    path = (base + "2").c_str();
    return FALSE;
  };
  bar.SendMessage(WM_COMMAND, 9590, 0);
  EXPECT_FALSE(std::ifstream(base + "2.htm").good());
}

// 列印 prints the shown page through the news pane's print path: sealed (no
// script of the article runs, nothing loads but from the web host), printed
// once the engine has laid it out, by a control that lives until then.
TEST_F(NewsBarsTest, PrintingPrintsTheShownPageSealedOnceItIsLaidOut) {
  CNewsNoticeBar bar;
  ASSERT_TRUE(bar.Create(m_owner, 47967, 9579));
  auto printed = [] {
    for (const auto& s : zdisplay::headless::Recorded().webScripts)
      if (s.source == "window.print();") return true;
    return false;
  };
  zdisplay::headless::Reset();
  bar.SendMessage(WM_COMMAND, 9591, 0);
  EXPECT_TRUE(zdisplay::headless::Recorded().webLoads.empty()) << "nothing shown: nothing to print";

  article = "<p>Body at [PELO.HTMLSERVER]<script>alert(1)</script></p>";
  const NewsHeadlineRec rec = Headline("Printed", 2);
  bar.ShowNotice(&rec, 0);
  zdisplay::headless::Reset();
  bar.SendMessage(WM_COMMAND, 9591, 0);
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_FALSE(loads.empty());
  const std::string& job = loads.back().html;
  EXPECT_NE(job.find("Printed<br><br><p>Body at html.example"), std::string::npos) << job;
  EXPECT_NE(job.find("script-src 'none'"), std::string::npos) << "sealed: " << job;
  EXPECT_NE(job.find("img-src http://html.example https://html.example"), std::string::npos) << job;
  EXPECT_FALSE(printed()) << "not before the page is laid out";
  CZephHtmlCtrl& ctrl = bar.GetPrinter().GetHtmlCtrl();
  ASSERT_TRUE(::IsWindow(ctrl.GetSafeHwnd()));
  ASSERT_TRUE(zwin::HtmlViewTellLoaded(ctrl.GetViewWnd(), "about:blank"));
  EXPECT_TRUE(printed());
}

TEST(NewsNoticeMail, TheAttachmentNameDropsWhatAFileNameCannotHold) {
  struct Case {
    const char* headline;
    const char* name;
  } cases[] = {
      {"Rates: up/down?", "Ratesupdown.htm"},
      {"a\\b*c\"d<e>f|g", "abcdefg.htm"},
      {"", "test.htm"},
  };
  for (const Case& c : cases) EXPECT_EQ(CNewsNoticeBar::MailFileName(c.headline), CString(c.name)) << c.headline;
}

TEST_F(NewsBarsTest, TheBottomBarsTakeTheirHeightFromTheirRows) {
  BOOL wanted = TRUE;
  m_owner->EnableDocking(CBRS_ALIGN_ANY);  // as a main frame does
  CNewsBarHost news;
  ASSERT_TRUE(news.Create(m_owner, 47965, CNewsBarHost::kBarId));
  news.SetShownSource([&] { return wanted; });
  EXPECT_FALSE(news.IsWindowVisible()) << "made hidden";
  CNewsBarModeData settings;
  settings.m_nRows = 5;
  news.ApplySettings(settings, FALSE);
  EXPECT_TRUE(news.IsWindowVisible());
  // Five rows of the bar's font (the program's font manager's; without one,
  // the fixed line height), no header, and the frame.
  const int rows5 = 5 * news.GetNewsBar().GetTitleWnd().GetRowHeight() + 6;
  EXPECT_EQ(news.GetDockedSize().cy, rows5);
  CRect bar, client, hosted;
  news.GetWindowRect(&bar);
  m_owner->ScreenToClient(&bar);
  m_owner->GetClientRect(&client);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(bar.Height(), rows5);
  EXPECT_EQ(news.GetDockedSize().cx, client.Width()) << "the whole client width, no more: its right end shows";
  news.GetNewsBar().GetWindowRect(&hosted);
  news.ScreenToClient(&hosted);
  CRect inBar;
  news.GetClientRect(&inBar);
  EXPECT_EQ(hosted, CRect(2, 2, inBar.right - 2, inBar.bottom));
  // The same settings without force leave size and visibility alone.
  wanted = FALSE;
  news.ApplySettings(settings, FALSE);
  EXPECT_TRUE(news.IsWindowVisible());
  EXPECT_EQ(news.GetDockedSize().cy, rows5);
  // A refresh applies them with force.
  news.Refresh();
  EXPECT_TRUE(news.IsActive());
  EXPECT_FALSE(news.IsWindowVisible());

  CMatchReportBarHost match;
  ASSERT_TRUE(match.Create(m_owner, 47966, CMatchReportBarHost::kBarId));
  match.SetShownSource([] { return TRUE; });
  CMatchReportBarData data;
  data.m_nRows = 4;
  match.Init(&data);
  ASSERT_NE(match.GetReportBar(), nullptr);
  EXPECT_TRUE(match.GetReportBar()->IsReady());
  const CMatchReportBarWnd* matchBar = match.GetReportBar();
  ASSERT_GT(matchBar->GetRowHeight(), 0);
  EXPECT_EQ(match.GetDockedSize().cy, 4 * matchBar->GetRowHeight() + matchBar->GetHeaderHeight() + 6);
  EXPECT_TRUE(match.IsWindowVisible());
  // Rows changed later resize it without force; the same settings do not.
  data.m_nRows = 6;
  match.ApplySettings(data, FALSE);
  EXPECT_EQ(match.GetDockedSize().cy, 6 * matchBar->GetRowHeight() + matchBar->GetHeaderHeight() + 6);
}

// A hidden news bar leaves its headlines, and the start's news load behind
// them, until it is shown: by its settings, or by its command.
TEST_F(NewsBarsTest, AHiddenNewsBarReadsItsHeadlinesOnceShown) {
  struct CountingStockMgr : pagetest::CFakeStockMgr {
    int reads = 0;
    CNewsHeadlineList* CreateHeadlineList() override {
      ++reads;
      return nullptr;
    }
  } stock;
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  BOOL wanted = FALSE;
  m_owner->EnableDocking(CBRS_ALIGN_ANY);
  CNewsBarHost news;
  news.SetShownSource([&] { return wanted; });
  ASSERT_TRUE(news.Create(m_owner, 47965, CNewsBarHost::kBarId));
  news.Refresh();
  EXPECT_EQ(stock.reads, 0) << "made and refreshed hidden";
  news.FillIfWaiting();
  EXPECT_EQ(stock.reads, 0) << "still hidden";
  wanted = TRUE;
  CNewsBarModeData settings;
  settings.m_nRows = 5;
  news.ApplySettings(settings, FALSE);
  EXPECT_TRUE(news.IsWindowVisible());
  EXPECT_EQ(stock.reads, 1) << "shown by its settings";
  news.FillIfWaiting();
  EXPECT_EQ(stock.reads, 1) << "a shown bar keeps what it read";
  wanted = FALSE;
  news.Refresh();
  wanted = TRUE;
  news.FillIfWaiting();
  EXPECT_EQ(stock.reads, 2) << "shown again by its command";
  GetModeDataHooks() = saved;
}

// A refresh left for later leaves a hidden bar as it was made; settings
// given later, or a refresh finished, apply what a refresh applies.
TEST_F(NewsBarsTest, ARefreshLeftForLaterRunsAtItsFinishOrBeforeNewSettings) {
  m_owner->EnableDocking(CBRS_ALIGN_ANY);
  CNewsBarModeData settings;
  settings.m_nRows = 4;
  auto made = [&](CNewsBarHost& news) {
    news.SetShownSource([] { return FALSE; });
    ASSERT_TRUE(news.Create(m_owner, 47965, CNewsBarHost::kBarId));
    news.ApplySettings(settings, FALSE);
  };
  CNewsBarHost now;
  made(now);
  now.Refresh();
  const LONG refreshed = now.GetDockedSize().cy;
  now.DestroyWindow();

  CNewsBarHost later;
  made(later);
  const LONG before = later.GetDockedSize().cy;
  later.RefreshLater();
  EXPECT_FALSE(later.IsActive()) << "waits";
  EXPECT_EQ(later.GetDockedSize().cy, before);
  later.FinishRefresh();
  EXPECT_TRUE(later.IsActive());
  EXPECT_EQ(later.GetDockedSize().cy, refreshed);
  EXPECT_FALSE(later.IsWindowVisible());
  later.DestroyWindow();

  CNewsBarHost given;
  made(given);
  given.RefreshLater();
  settings.m_nRows = 6;
  given.ApplySettings(settings, FALSE);
  EXPECT_TRUE(given.IsActive()) << "the refresh ran first";
  EXPECT_EQ(given.GetDockedSize().cy, given.GetNewsBar().GetHeightForLines(6) + 6);
  given.DestroyWindow();
}

}  // namespace
