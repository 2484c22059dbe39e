// News through the proxy: directories, news days, headlines as the market's
// clock reveals them, articles, stock news and the news notifications.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "MsgVeltSim.h"
#include "VeltInfoSim.h"
#include "VeltTestSupport.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

// Checks the proxy's news calls against the simulated market's own news items, so most expected
// values are computed and not written down. A test opens a NotifyWindow, ties it in with VeltSInit
// and subscribes. Moving the market's clock then makes headlines appear, VeltMsgFlush followed by
// Pump brings the notices to the window's lambda, and the test compares what it collected with
// Shown. Handles, arrays and texts that the calls return are released by the test itself.
class NewsVeltTest : public MarketFixture {
 protected:
  // The day's items of a provider that the market has shown.
  std::vector<const sim::NewsItem*> Shown(const std::string& provider) const {
    std::vector<const sim::NewsItem*> out;
    // An item stamped exactly at the current time counts as shown. The pointers refer to the
    // market's items and are not owned here.
    for (const sim::NewsItem* n : market_->GetNews().ProviderDay(provider, 20260105))
      if (n->timeMs <= market_->Now()) out.push_back(n);
    return out;
  }
  void RunAndFlush(int seconds, int step = 60) {
    Run(seconds, step);
    // The flush has to come before the pump, or notices still on their way would be missed by the
    // checks that follow. A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(VeltMsgFlush(5000));
    Pump();
  }
};

// Stops at the first NUL or after n bytes, so a field filled to its full width without a
// terminator is not read past its end.
std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

TEST_F(NewsVeltTest, DirectoriesAndNewsDays) {
  NewsProviderRec* prov = nullptr;
  int n = 0;
  ASSERT_TRUE(VeltGetNewsProviderInfos(&prov, &n));
  ASSERT_EQ(n, 5);
  EXPECT_EQ(Field(prov[0].code, 5), "HXN");
  EXPECT_EQ(Field(prov[0].name, 49), "華訊財經");
  // The array was allocated by the call and belongs to the caller, as do the categories and days
  // below.
  delete[] prov;

  NewsCategoryRec* cat = nullptr;
  ASSERT_TRUE(VeltGetNewsCategoryInfos(&cat, &n));
  ASSERT_EQ(n, 14);
  EXPECT_EQ(Field(cat[0].code, 13), "TW          ");  // blank-padded
  EXPECT_EQ(Field(cat[0].parent, 13), "");
  EXPECT_EQ(Field(cat[1].parent, 13), "TW");
  delete[] cat;

  NewsDayRec* days = nullptr;
  ASSERT_TRUE(VeltGetNewsSymbolInfos("HXN", &days, &n));
  ASSERT_GT(n, 1);  // past days of the window too
  // Days come oldest first, so the last record is the market's current day.
  EXPECT_EQ(Field(days[n - 1].date, 9), "20260105");
  // Serials start at 1 and have no gaps, so the highest serial equals the number of headlines
  // shown so far.
  EXPECT_EQ(int(days[n - 1].maxSerial), int(Shown("HXN").size()));
  EXPECT_EQ(int(days[n - 1].tag), 20260105);
  // Dates written as year, month, day sort as text in date order. The strict comparison also rules
  // out a day listed twice.
  for (int i = 1; i < n; ++i) EXPECT_LT(std::strcmp(days[i - 1].date, days[i].date), 0);
  delete[] days;

  EXPECT_FALSE(VeltGetNewsSymbolInfos("ZZZ", &days, &n));
  EXPECT_EQ(VeltGetNewsSymbol("ZZZ", "20260105"), nullptr);
  EXPECT_EQ(VeltGetNewsSymbol("HXN", "2026010"), nullptr);   // not a date
  EXPECT_EQ(VeltGetNewsSymbol("HXN", "20260106"), nullptr);  // not yet
}

TEST_F(NewsVeltTest, HeadlinesAndArticlesOnlyOnceShown) {
  Run(3 * 3600, 600);  // to 12:00
  for (const char* provider : {"HXN", "JTW", "QMA"}) {
    const std::vector<const sim::NewsItem*> shown = Shown(provider);
    void* day = VeltGetNewsSymbol(provider, "20260105");
    ASSERT_NE(day, nullptr);
    // Five records more than expected, so that a headline given out too early raises the count
    // instead of being cut off by the array's size.
    std::vector<NewsHeadlineRec> recs(shown.size() + 5);
    std::memset(static_cast<void*>(recs.data()), 0, recs.size() * sizeof(NewsHeadlineRec));
    // The 1 is the first serial wanted and the size is the most records the call may fill.
    int got = VeltGetNewsHeadline(day, recs.data(), 1, int(recs.size()), "app");
    ASSERT_EQ(got, int(shown.size())) << provider;
    for (int i = 0; i < got; ++i) {
      const NewsHeadlineRec& r = recs[i];
      EXPECT_EQ(r.serial, i + 1);
      EXPECT_EQ(Field(r.code, 5), provider);
      // The title field has 84 bytes, one of them for the terminator, so a longer headline is cut
      // after 83 bytes. The cut counts bytes, not characters.
      EXPECT_EQ(Field(r.title, 84), shown[i]->headline.substr(0, 83));
      // The symbols, then the category and its parent (a top has none).
      std::vector<std::string> codes = shown[i]->symbols;
      codes.push_back(shown[i]->category);
      if (!shown[i]->parentCategory.empty()) codes.push_back(shown[i]->parentCategory);
      ASSERT_EQ(r.relatedCount, int(codes.size()));
      // Each code is compared over 19 bytes, padded with blanks: "TW" is followed by 17 of them. A
      // code longer than 19 would make the padding length wrap around, so the expected codes must
      // fit.
      for (size_t k = 0; k < codes.size(); ++k)
        EXPECT_EQ(std::string(r.related[k], 19), codes[k] + std::string(19 - codes[k].size(), ' '));
      // Every filled record carries its own array of codes, which is freed separately from the
      // records.
      delete[] r.related;

      char* text = nullptr;
      int len = 0;
      ASSERT_TRUE(VeltGetNewsDetail(day, r.serial, &text, &len, "app"));
      // The article is taken by its returned length, so the check does not depend on a terminator.
      EXPECT_EQ(std::string(text, len), shown[i]->Article());
      delete[] text;
    }
    // From a later serial, and serials not shown yet.
    if (got > 1) {
      NewsHeadlineRec one{};
      // Asks for one record from serial 2, which is why this needs at least two shown headlines.
      EXPECT_EQ(VeltGetNewsHeadline(day, &one, 2, 1, "app"), 1);
      EXPECT_EQ(one.serial, 2);
      delete[] one.related;
    }
    char* text = nullptr;
    int len = 0;
    // The next serial has no shown headline yet, so the call must fail, and there is no text to
    // free.
    EXPECT_FALSE(VeltGetNewsDetail(day, got + 1, &text, &len, "app"));
    VeltReleaseNewsSymbol(day);
    VeltReleaseNewsSymbol(day);  // twice: ignored
    NewsHeadlineRec r{};
    // The released handle must be refused with a count of 0 instead of giving old records.
    EXPECT_EQ(VeltGetNewsHeadline(day, &r, 1, 1, "app"), 0);  // released
  }
}

TEST_F(NewsVeltTest, SubscribedProvidersHearEachNewHeadline) {
  // Declared before the window, so it outlives the lambda that holds a reference to it.
  std::vector<NewsNotifyRec> heard;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind == VELTS_NEWS_HEADLINE) {
      NewsNotifyRec r;
      // The record arrives as raw bytes, so it is copied into a typed variable that the test can
      // keep after the callback returns.
      std::memcpy(&r, rec, sizeof r);
      heard.push_back(r);
    }
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddNews("HXN"));
  ASSERT_TRUE(VeltAddNews("HXN"));  // counted
  ASSERT_TRUE(VeltAddNews("JTW"));
  EXPECT_FALSE(VeltAddNews("ZZZ"));
  // Headlines already shown at the start are not announced, so only the growth from here on is
  // compared.
  const size_t cnaBefore = Shown("HXN").size(), simBefore = Shown("JTW").size(), mktBefore = Shown("QMA").size();
  RunAndFlush(4 * 3600, 300);
  const size_t cna = Shown("HXN").size() - cnaBefore, simN = Shown("JTW").size() - simBefore;
  ASSERT_GT(cna + simN, 0u);
  // Shows that the unsubscribed provider did publish in this time. Without it the equal counts
  // below would not prove that its headlines were held back.
  ASSERT_GT(Shown("QMA").size(), mktBefore) << "a provider nobody subscribed";
  EXPECT_EQ(heard.size(), cna + simN);
  void* day = VeltGetNewsSymbol("HXN", "20260105");
  for (const NewsNotifyRec& r : heard) {
    EXPECT_EQ(Field(r.date, 9), "20260105");
    EXPECT_EQ(int(r.count), 1);
    // The day handle belongs to HXN and serials are counted per provider, so a JTW serial would
    // fetch the wrong headline.
    if (Field(r.code, 5) != "HXN") continue;
    NewsHeadlineRec h{};
    ASSERT_EQ(VeltGetNewsHeadline(day, &h, r.first, 1, "app"), 1);
    EXPECT_EQ(int(h.serial), int(r.first));
    delete[] h.related;
  }
  VeltReleaseNewsSymbol(day);

  // One remove leaves CNA subscribed; the second ends it.
  ASSERT_TRUE(VeltRemoveNews("HXN"));
  ASSERT_TRUE(VeltRemoveNews("JTW"));
  // JTW was added once, so the remove before this one used up its only reference.
  EXPECT_FALSE(VeltRemoveNews("JTW"));
  heard.clear();
  const size_t cnaAt = Shown("HXN").size(), simAt = Shown("JTW").size();
  RunAndFlush(4 * 3600, 300);
  // HXN still holds one of its two references, while JTW headlines must no longer be heard.
  EXPECT_EQ(heard.size(), Shown("HXN").size() - cnaAt);
  EXPECT_GT(Shown("JTW").size() + Shown("HXN").size(), simAt + cnaAt);
  for (const NewsNotifyRec& r : heard) EXPECT_EQ(Field(r.code, 5), "HXN");
  ASSERT_TRUE(VeltRemoveNews("HXN"));
}

TEST_F(NewsVeltTest, ANewNewsDayAndARefreshResetTheSubscribedProviders) {
  std::vector<std::string> resets;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    // A reset record is read only as a provider code in its first five bytes.
    if (kind == VELTS_NEWS_RESET) resets.push_back(Field(reinterpret_cast<const char*>(rec), 5));
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddNews("QMA"));
  ASSERT_TRUE(VeltUpdateNews(""));
  ASSERT_TRUE(VeltMsgFlush(5000));
  Pump();
  // The refresh gives exactly one reset, for the one subscribed provider.
  EXPECT_EQ(resets, std::vector<std::string>{"QMA"});
  resets.clear();
  market_->GetClock().SetTime(velttest::Tw(20260106, 80000));
  // The clock is set directly to the next day, and the step lets the market act on the new time.
  market_->Step();
  ASSERT_TRUE(VeltMsgFlush(5000));
  Pump();
  // Only the first reset is checked here, so the new day may bring more than one.
  ASSERT_FALSE(resets.empty());
  EXPECT_EQ(resets[0], "QMA");
  NewsDayRec* days = nullptr;
  int n = 0;
  ASSERT_TRUE(VeltGetNewsSymbolInfos("QMA", &days, &n));
  EXPECT_EQ(Field(days[n - 1].date, 9), "20260106");
  delete[] days;
  VeltRemoveNews("QMA");
}

TEST_F(NewsVeltTest, StockNewsOfASymbolNewestFirstWithItsArticles) {
  Run(9 * 3600, 900);  // the whole day's news
  const std::vector<const sim::NewsItem*> day = market_->NewsSoFar();
  ASSERT_FALSE(day.empty());
  // Taking a symbol from the newest item guarantees that it has at least one story to list.
  const std::string id = day.back()->symbols[0];
  std::vector<const sim::NewsItem*> about;
  for (const sim::NewsItem* n : market_->GetNews().ForSymbol(id, 20260105, 20260105)) about.push_back(n);

  // The last argument is a number of the caller's choice that comes back in the refresh notice
  // below. A number of 0 is refused, as the end of the test shows.
  void* h = VeltGetStockNewsSymbol(id.c_str(), "20260105", 1);
  ASSERT_NE(h, nullptr);
  StockNewsRec* recs = nullptr;
  int n = 0;
  ASSERT_TRUE(VeltGetStockNewsHeadline(h, &recs, &n, "app"));
  ASSERT_EQ(n, int(about.size()));
  for (int i = 0; i < n; ++i) {
    // The market lists the items oldest first, so the index runs backwards: with three items,
    // record 0 is compared with item 2.
    const sim::NewsItem& item = *about[about.size() - 1 - i];  // newest first
    EXPECT_EQ(Field(recs[i].id, 20), id);
    EXPECT_EQ(Field(recs[i].source, 5), item.provider);
    EXPECT_EQ(Field(recs[i].key, 9), "20260105");
    EXPECT_EQ(int(recs[i].serial), item.providerSerial);
    char* text = nullptr;
    int len = 0;
    // Source, key and serial together name the article, because serials are counted per provider.
    ASSERT_TRUE(VeltGetStockNewsDetail(h, recs[i].source, recs[i].key, recs[i].serial, &text, &len, "app"));
    EXPECT_EQ(std::string(text, len), item.Article());
    delete[] text;
  }
  delete[] recs;

  // A refresh of the symbol answers with a notice naming the opened key and number.
  std::vector<StockNewsNotice> notices;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_STOCK_NEWS) return;
    StockNewsNotice s;
    std::memcpy(&s, rec, sizeof s);
    notices.push_back(s);
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  // The symbol's handle is still open here, and the notice carries the date and number it was
  // opened with.
  ASSERT_TRUE(VeltUpdateNews(id.c_str()));
  ASSERT_TRUE(VeltMsgFlush(5000));
  Pump();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(Field(notices[0].id, 20), id);
  EXPECT_EQ(Field(notices[0].key, 12), "20260105");
  EXPECT_EQ(int(notices[0].number), 1);
  EXPECT_TRUE(VeltClearStockNewsHeadline(h, 0));
  VeltReleaseStockNewsSymbol(h);
  // The same call succeeded just before the release, so the failure comes from the handle being
  // released.
  EXPECT_FALSE(VeltClearStockNewsHeadline(h, 0));
  EXPECT_EQ(VeltGetStockNewsSymbol("NOSUCH.TW", "20260105", 1), nullptr);
  EXPECT_EQ(VeltGetStockNewsSymbol(id.c_str(), "20260105", 0), nullptr);
}

// Headlines that come while the link is silent are told when it is back,
// a provider's run of serials as one kind 19 that the store loads at once.
TEST_F(NewsVeltTest, HeadlinesHeldWhileTheLinkIsSilentComeAsOneRun) {
  std::vector<std::pair<int, NewsNotifyRec>> heard;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind == VELTS_NEWS_HEADLINE || kind == VELTS_NEWS_HEADLINES) {
      NewsNotifyRec r;
      std::memcpy(&r, rec, sizeof r);
      heard.emplace_back(kind, r);
    }
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  // The link has to be up before it can be dropped, so this test connects first.
  ASSERT_TRUE(VeltRTConnect("rt-a.sim", "", 80, 0, 1, 30, "1.0", 0, ""));
  ASSERT_TRUE(VeltAddNews("HXN"));
  RunAndFlush(600);
  // Drops what was heard while the link was up, so later entries come only from the silent stretch
  // or after it.
  heard.clear();
  const size_t before = Shown("HXN").size();
  VeltSimLink().Drop();
  // Changing the simulated link is one step and telling the proxy about it is another, so each
  // Drop and Reconnect is followed by this call.
  VeltSimLinkChanged();
  RunAndFlush(4 * 3600, 300);
  const size_t during = Shown("HXN").size() - before;
  // One held headline could not show that several are joined into a run.
  ASSERT_GT(during, 1u);
  EXPECT_TRUE(heard.empty());
  VeltSimLink().Reconnect();
  VeltSimLinkChanged();
  ASSERT_TRUE(VeltMsgFlush(5000));
  Pump();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, VELTS_NEWS_HEADLINES);
  EXPECT_EQ(Field(heard[0].second.code, 5), "HXN");
  // With 12 headlines before the drop and 5 during it, the single notice must say first 13 and
  // count 5, which covers serials 13 to 17.
  EXPECT_EQ(size_t(heard[0].second.first), before + 1);
  EXPECT_EQ(size_t(heard[0].second.count), during);
  // Back to one by one.
  heard.clear();
  RunAndFlush(4 * 3600, 300);
  for (const auto& [kind, r] : heard) {
    EXPECT_EQ(kind, VELTS_NEWS_HEADLINE);
    EXPECT_EQ(int(r.count), 1);
  }
  ASSERT_TRUE(VeltRemoveNews("HXN"));
  VeltRTDisconnect();  // the link is the process's: leave it down
  VeltSimLinkChanged();
  ASSERT_TRUE(VeltMsgFlush(5000));
}

// A flash headline comes before its article: the article is not there until
// kind 20 says so, and then it is.
TEST_F(NewsVeltTest, AFlashArticleIsToldWhenItCanBeRead) {
  std::vector<NewsArticleNotice> told;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind == VELTS_NEWS_ARTICLE) {
      NewsArticleNotice a;
      std::memcpy(&a, rec, sizeof a);
      told.push_back(a);
    }
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  // Which provider has the first flash is not known yet, so all of them are subscribed.
  for (const sim::NewsProvider& p : market_->GetNews().Providers()) ASSERT_TRUE(VeltAddNews(p.id.c_str()));
  // Step to the first flash of the day, then just past its headline.
  const sim::NewsItem* flash = nullptr;
  // A flash is an item whose article time is later than its headline time. The headline must also
  // lie ahead, so that the test can stop between the two.
  for (const sim::NewsItem& n : market_->GetNews().Day(20260105))
    if (n.articleMs > n.timeMs && n.timeMs > market_->Now()) {
      flash = &n;
      break;
    }
  ASSERT_NE(flash, nullptr);
  // The division drops part of a second, and the added second makes up for it: a gap of 90500 ms
  // gives 90 + 1 = 91 seconds, just past the headline. Steps of one second avoid overshooting
  // towards the article.
  Run(int((flash->timeMs - market_->Now()) / 1000) + 1, 1);
  ASSERT_TRUE(VeltMsgFlush(5000));
  Pump();
  void* day = VeltGetNewsSymbol(flash->provider.c_str(), "20260105");
  ASSERT_NE(day, nullptr);
  char* text = nullptr;
  int len = 0;
  // The headline is out and the day's handle is valid, so only the article's later time can make
  // this fail.
  EXPECT_FALSE(VeltGetNewsDetail(day, flash->providerSerial, &text, &len, "app"));
  EXPECT_TRUE(told.empty());
  Run(int(sim::kNewsFlashLagMs / 1000), 30);
  // The thread looks at the clock at least every quarter second.
  for (int i = 0; i < 40 && told.empty(); ++i) {
    // Waits in real time, up to 40 times 50 ms, or two seconds, because moving the market's clock
    // does not wait for the proxy's thread.
    Sleep(50);
    Pump();
  }
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(Field(told[0].code, 5), flash->provider);
  EXPECT_EQ(Field(told[0].date, 9), "20260105");
  EXPECT_EQ(told[0].serial, flash->providerSerial);
  char want[8];
  // The time is a plain number and loses its leading zero in the morning: 93005 becomes "093005".
  std::snprintf(want, sizeof want, "%06d", flash->time);
  EXPECT_EQ(Field(told[0].time, 7), want);
  ASSERT_TRUE(VeltGetNewsDetail(day, flash->providerSerial, &text, &len, "app"));
  EXPECT_EQ(std::string(text, len), flash->Article());
  delete[] text;
  VeltReleaseNewsSymbol(day);
  for (const sim::NewsProvider& p : market_->GetNews().Providers()) ASSERT_TRUE(VeltRemoveNews(p.id.c_str()));
}

// HTML data blocks from the day's news: counted subscriptions, the block
// as it is now, and one kind-39 notice for a block that changed.
TEST_F(NewsVeltTest, HtmlDataBlocksFollowTheDaysNews) {
  std::vector<std::string> heard;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_HTMLDATA) return;
    const auto* n = reinterpret_cast<const HtmlDataNotice*>(rec);
    // The texts are copied out during the callback, so the cast pointer is not kept after it
    // returns.
    heard.push_back(Field(n->text1, sizeof n->text1) + "/" + Field(n->text2, sizeof n->text2));
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  VeltSimHoldHtmlData(true);  // the test compares
  EXPECT_FALSE(VeltAddHtmlData("OTHER", "X", "", 0)) << "not served";
  ASSERT_TRUE(VeltAddHtmlData("FOCUS", "NEWS", "", 0));
  ASSERT_TRUE(VeltAddHtmlData("FOCUS", "NEWS", "", 0));  // counted
  char* data = nullptr;
  int length = 0;
  ASSERT_TRUE(VeltGetHtmlData("FOCUS", "NEWS", "", &data, &length, "test"));
  const std::string before(data, size_t(length));
  // This buffer goes back through VeltFreeBuffer, unlike the news texts, which are freed with
  // delete[].
  VeltFreeBuffer(data);
  RunAndFlush(2 * 3600, 300);
  // The passes are made by hand while the hold is on, which fixes the number of comparisons and
  // lets the test expect exactly one notice.
  VeltSimHtmlDataPass(market_->Now());
  VeltSimHtmlDataPass(market_->Now() + 60000);  // unchanged: nothing more
  Pump();
  ASSERT_TRUE(VeltGetHtmlData("FOCUS", "NEWS", "", &data, &length, "test"));
  const std::string after(data, size_t(length));
  VeltFreeBuffer(data);
  ASSERT_NE(before, after) << "two hours bring headlines";
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 10);
  const std::vector<const sim::NewsItem*> all = market_->NewsSoFar();
  ASSERT_FALSE(all.empty());
  EXPECT_NE(after.find(all.back()->headline), std::string::npos) << "newest first";
  EXPECT_EQ(heard, std::vector<std::string>{"FOCUS/NEWS"});
  // Two removes end it: no notice after.
  ASSERT_TRUE(VeltRemoveHtmlData("FOCUS", "NEWS", ""));
  ASSERT_TRUE(VeltRemoveHtmlData("FOCUS", "NEWS", ""));
  // Two adds were matched by two removes, so a third has nothing left to remove.
  EXPECT_FALSE(VeltRemoveHtmlData("FOCUS", "NEWS", ""));
  heard.clear();
  RunAndFlush(2 * 3600, 300);
  VeltSimHtmlDataPass(market_->Now());
  Pump();
  EXPECT_TRUE(heard.empty());
  VeltSimHoldHtmlData(false);
}

}  // namespace
