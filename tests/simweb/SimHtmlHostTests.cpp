// The simulated HTML host: the information pages of a scenario's symbol,
// asked as the host or through it as a proxy; nothing for other hosts,
// pages or symbols.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "FileText.h"
#include "ScenarioUniverse.h"
#include "sim/Clock.h"
#include "sim/News.h"
#include "sim/TextCodes.h"
#include "WebRows.h"
#include "simweb/FillPages.h"
#include "simweb/InfoPages.h"
#include "ztext/Simplified.h"

namespace {

// The status stays 0 when the transfer itself fails, so a lost connection can't pass for an
// expected 404.
struct Reply {
  long status = 0;
  std::string body;
};

// libcurl hands over the data in pieces, so each is appended. Returning any count other than the
// one received would make libcurl abort the transfer.
size_t Collect(char* p, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, size * n);
  return size * n;
}

// GET of an address, straight to the port (with a Host line) or with the port as proxy.
Reply Get(int port, const std::string& host, const std::string& path, bool proxy, const char* language = nullptr) {
  Reply r;
  CURL* c = curl_easy_init();
  const std::string local = "http://127.0.0.1:" + std::to_string(port);
  // An empty list is a null pointer. curl_slist_append returns the head of the list, which is why
  // its result is assigned each time.
  curl_slist* headers = nullptr;
  if (language) headers = curl_slist_append(headers, (std::string("Accept-Language: ") + language).c_str());
  if (proxy) {
    // Through a proxy the request carries the full address and libcurl doesn't look the host up
    // itself, so names such as broker.sim need not resolve.
    curl_easy_setopt(c, CURLOPT_URL, ("http://" + host + path).c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, local.c_str());
  } else {
    curl_easy_setopt(c, CURLOPT_URL, (local + path).c_str());
    // The connection goes to the loopback address, so the simulated name has to be put in by hand;
    // this line replaces the Host header libcurl would send.
    headers = curl_slist_append(headers, ("Host: " + host).c_str());
  }
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  // libcurl doesn't copy the header list, so it may be freed only after the transfer. A null list
  // is allowed here.
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  return r;
}

TEST(SimHtmlHost, ServesTheInformationPagesOfTheScenariosSymbolsOnly) {
  simweb::HtmlHost host(simtest::SmallUniverse());
  ASSERT_TRUE(host.Start());
  const std::string page = "/Info/Page.aspx?page=3&type=1&sub=0&symbol=1000.TW";
  // Two kinds of refusal are told apart: a host outside the simulation asked through the proxy
  // gives 502, while a wrong page, symbol or path on a simulated host gives 404.
  struct Case {
    const char* what;
    std::string host, path;
    bool proxy;
    long status;
  } cases[] = {
      {"as the host", "html-a.sim", page, false, 200},
      {"as a proxy", "html-b.sim", page, true, 200},
      {"another host", "www.example.com", page, true, 502},
      {"an unknown page", "html-a.sim", "/Info/Page.aspx?page=99&symbol=1000.TW", false, 404},
      {"an unknown symbol", "html-a.sim", "/Info/Page.aspx?page=3&symbol=NOSUCH.TW", false, 404},
      {"another path", "html-a.sim", "/etc/passwd", false, 404},
  };
  for (const Case& c : cases) {
    const Reply r = Get(host.Port(), c.host, c.path, c.proxy);
    EXPECT_EQ(r.status, c.status) << c.what;
    if (c.status == 200) {
      EXPECT_NE(r.body.find("<table>"), std::string::npos) << c.what;
    }
  }
  // The same figures at every request.
  EXPECT_EQ(Get(host.Port(), "html-a.sim", page, false).body, Get(host.Port(), "html-a.sim", page, false).body);
  host.Stop();
  // A stopped host reports port 0.
  EXPECT_EQ(host.Port(), 0);
}

// The same address is asked for at each stage: without a page source, with a source but no login,
// after the login, and after the source is removed. Only the third stage may serve the page, so
// the order of the steps is the test.
TEST(SimHtmlHost, FillPagesListTheDaysFillsOfAnAccountOfAnOpenSessionOnly) {
  simwebtest::TradingDay d;
  // One order of three lots is filled in two parts, one lot and then two, with the clock moved on
  // between them. The differing sizes make the rows distinguishable, and the differing times give
  // "newest first" a meaning.
  const std::string number = d.Buy(0, 3 * d.s->lotSize);
  d.Later(61);
  ASSERT_TRUE(d.env.broker->ForceFill(number, d.s->lotSize, d.low));
  d.Later(30);
  ASSERT_TRUE(d.env.broker->ForceFill(number, 2 * d.s->lotSize, d.low));
  simweb::HtmlHost host(simtest::SmallUniverse());
  ASSERT_TRUE(host.Start());
  const std::string stock = "/SIMS/StockMatch.aspx?account=0012345";
  EXPECT_EQ(Get(host.Port(), "broker.sim", stock, true).status, 404) << "no broker in the process";
  // The source is set apart from the host and takes effect while it is running. The lambda refers
  // to d, which is declared before the host and so outlives it.
  simweb::SetFillPageSource([&](const std::string& path, const std::string& account, std::string& html, bool simplified) {
    return simweb::BuildFillPage(*d.env.broker, *d.env.logins, path, account, html, simplified);
  });
  EXPECT_EQ(Get(host.Port(), "broker.sim", stock, true).status, 404) << "no open session holds the account";
  d.env.Login("A123456789", simwebtest::kDemoPw);
  const Reply r = Get(host.Port(), "broker.sim", stock, true);
  ASSERT_EQ(r.status, 200);
  // Newest first, in the symbol's price form and shares.
  const size_t two = r.body.find(">2,000<"), one = r.body.find(">1,000<");
  ASSERT_NE(two, std::string::npos);
  // Both must be found before they are compared: npos is the largest size_t, so a missing 1,000
  // would otherwise satisfy the order check.
  ASSERT_NE(one, std::string::npos);
  EXPECT_LT(two, one);
  // The angle brackets tie the match to an element's whole text, so ">2,000<" would not match
  // 12,000.
  EXPECT_NE(r.body.find(">" + number + "<"), std::string::npos);
  EXPECT_NE(r.body.find(">" + d.PriceText(d.low) + "<"), std::string::npos);
  EXPECT_NE(r.body.find("0012345"), std::string::npos);
  // The login opens both the stock and the futures page of the account. An account the session
  // doesn't hold gets the same 404 as a missing one, and "%3Cb%3E", which is "<b>" once decoded,
  // is refused rather than echoed in a page.
  struct Case {
    const char* what;
    std::string path;
    long status;
  } cases[] = {
      {"the futures page of the same account", "/SIMS/FutureMatch.aspx?account=0012345", 200},
      {"another owner's account", "/SIMS/StockMatch.aspx?account=0099999", 404},
      {"no account", "/SIMS/StockMatch.aspx", 404},
      {"markup in the account", "/SIMS/StockMatch.aspx?account=%3Cb%3E", 404},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(host.Port(), "broker.sim", c.path, true).status, c.status) << c.what;
  // The page in the language the client asks for: its first Chinese tag.
  struct Language {
    // Null sends no Accept-Language header. In "en-US, zh-Hans;q=0.8, zh-TW;q=0.5" the English tag
    // is passed over and zh-Hans is the first Chinese one, so GBK is expected; zh-HK counts as
    // traditional.
    const char* accept;
    const char *charset, *codePage;
    const char8_t *title, *side;
  } languages[] = {
      {nullptr, "big5", "CP950", u8"證券成交回報 0012345", u8"買進"},
      {"zh-TW,zh;q=0.9", "big5", "CP950", u8"證券成交回報 0012345", u8"買進"},
      {"zh-CN", "gbk", "GBK", u8"证券成交回报 0012345", u8"买进"},
      {"en-US, zh-Hans;q=0.8, zh-TW;q=0.5", "gbk", "GBK", u8"证券成交回报 0012345", u8"买进"},
      {"en-US, zh-HK", "big5", "CP950", u8"證券成交回報 0012345", u8"買進"},
  };
  for (const Language& l : languages) {
    SCOPED_TRACE(l.accept ? l.accept : "none");
    const Reply page = Get(host.Port(), "broker.sim", stock, true, l.accept);
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(std::string("charset=\"") + l.charset + "\""), std::string::npos);
    std::string utf8;
    // The declared charset and the actual bytes are checked separately: the body is converted from
    // the code page it should be in, then searched as UTF-8.
    ASSERT_TRUE(sim::detail::ConvertText(l.codePage, "UTF-8", page.body, utf8));
    // u8 literals are char8_t here, which std::string can't append, hence the casts.
    EXPECT_NE(utf8.find(std::string("<h3>") + reinterpret_cast<const char*>(l.title) + "</h3>"), std::string::npos);
    EXPECT_NE(utf8.find(reinterpret_cast<const char*>(l.side)), std::string::npos);
  }
  // This drops the lambda that refers to d. The host is still running and answers 404 again, as it
  // did before the source was set.
  simweb::SetFillPageSource(nullptr);
  EXPECT_EQ(Get(host.Port(), "broker.sim", stock, true).status, 404) << "the source removed";
  host.Stop();
}

// The install image's match report addresses (Urls 60 and 61, one "%s" for
// the account) name the fill pages on a host of the simulation.
TEST(SimHtmlHost, TheImagesMatchReportAddressesAreItsFillPages) {
  const std::string config = zephtest::ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML");
  for (const char* type : {"60", "61"}) {
    const size_t item = config.find(std::string("<Item Type=\"") + type + "\"");
    ASSERT_NE(item, std::string::npos) << type;
    // The 5 is the length of Url=" and moves the position to the first character of the value; the
    // next line cuts at the closing quote.
    const size_t url = config.find("Url=\"", item) + 5;
    std::string address = config.substr(url, config.find('"', url) - url);
    const std::string prefix = "http://broker.sim";
    // The path below is cut out by the prefix's length, so a different prefix has to end the test
    // here.
    ASSERT_EQ(address.compare(0, prefix.size(), prefix), 0) << address;
    const size_t query = address.find('?');
    EXPECT_TRUE(simweb::IsFillPagePath(address.substr(prefix.size(), query - prefix.size()))) << address;
    // The whole query is compared, so the placeholder must be its only value and nothing may
    // follow it.
    EXPECT_EQ(address.substr(query), "?account=%s") << address;
  }
}

TEST(SimHtmlHost, EveryPageNumberOfTheTickPaneHasItsTable) {
  const auto u = simtest::SmallUniverse();
  // The numbers have gaps: 6, for one, is no page, and both BuildInfoPage and IsInfoPage must
  // refuse it below.
  for (int page : {3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 16, 18, 19, 20, 21, 39, 40, 41, 55}) {
    std::string html;
    ASSERT_TRUE(simweb::BuildInfoPage(*u, page, "1000.TW", html)) << page;
    EXPECT_NE(html.find("<th>"), std::string::npos) << page;
    EXPECT_NE(html.find("OnSetCSS"), std::string::npos) << "restyled by the program";
  }
  // The quarterly pages count back from the last quarter ended before the
  // base date (2026/01/02): 2025Q4, then 2025Q3.
  ASSERT_EQ(u->BaseDate(), 20260102);
  for (int page : {7, 19, 55}) {
    std::string html;
    ASSERT_TRUE(simweb::BuildInfoPage(*u, page, "1000.TW", html));
    // The fourth quarter of 2025 ended on December 31, two days before the base date, so it is the
    // newest that may appear.
    const size_t a = html.find("<td>2025Q4</td>"), b = html.find("<td>2025Q3</td>");
    ASSERT_NE(a, std::string::npos) << page;
    ASSERT_NE(b, std::string::npos) << page;
    EXPECT_LT(a, b) << page << ": the newest first";
    // The search stops after the Q, so one check rules out all four quarters of 2026.
    EXPECT_EQ(html.find("<td>2026Q"), std::string::npos) << page << ": no quarter after the base date";
  }
  std::string html;
  EXPECT_FALSE(simweb::BuildInfoPage(*u, 6, "1000.TW", html));
  EXPECT_FALSE(simweb::IsInfoPage(6));
  EXPECT_TRUE(simweb::IsInfoPage(41));
}

// The broker's two symbol pages name the symbol and its industry; the
// industry page lists the industry's members besides.
TEST(SimHtmlHost, TheBrokersSymbolPagesNameTheSymbolAndItsIndustry) {
  // The small scenario gives its symbols no industry, so this test needs the install image's.
  const auto u = zephtest::InstallUniverse();
  const sim::Symbol* s = u->FindSymbol("2330.TW");
  ASSERT_NE(s, nullptr);
  const auto* industries = u->Table("Industry");
  // The map is checked for the key first, because at() below throws when it is missing.
  ASSERT_TRUE(industries && industries->count(s->industry)) << "a listed stock has an industry";
  const std::string industry = industries->at(s->industry);
  const sim::Symbol* peer = nullptr;
  // The peer is another symbol of the same industry and type. Its name can't come from the
  // requested symbol's own heading, so finding it shows that members are listed.
  for (const sim::Symbol& m : u->Symbols())
    if (m.industry == s->industry && m.id != s->id && m.type == s->type) {
      peer = &m;
      break;
    }
  ASSERT_NE(peer, nullptr);
  simweb::HtmlHost host(u);
  ASSERT_TRUE(host.Start());
  const Reply base = Get(host.Port(), "broker.sim", "/SIMS/BaseInfo.aspx?co=1&id=2330.TW", true);
  EXPECT_EQ(base.status, 200);
  // No language is sent, so the page stays in Big5 and the universe's own strings can be sought in
  // it without conversion.
  EXPECT_NE(base.body.find(s->name + " " + s->code), std::string::npos);
  EXPECT_NE(base.body.find(industry), std::string::npos);
  const Reply ind = Get(host.Port(), "broker.sim", "/SIMS/Industry.aspx?id=2330.TW", true);
  EXPECT_EQ(ind.status, 200);
  EXPECT_NE(ind.body.find(industry), std::string::npos);
  EXPECT_NE(ind.body.find(peer->name), std::string::npos) << "a member of the same industry";
  // An unknown symbol, a missing id and an unknown path are all refused with 404.
  for (const char* path : {"/SIMS/Industry.aspx?id=NOSUCH.TW", "/SIMS/Industry.aspx", "/SIMS/Other.aspx?id=2330.TW"})
    EXPECT_EQ(Get(host.Port(), "broker.sim", path, true).status, 404) << path;
  // An index has no industry: its page says so instead of failing.
  std::string html;
  // The builder is called directly, without the host. It must return true for a symbol without an
  // industry and put "--" in the cell.
  ASSERT_TRUE(simweb::BuildSymbolPage(*u, "/SIMS/Industry.aspx", "TSE.TW", html));
  EXPECT_NE(html.find("<td>--</td>"), std::string::npos);
}

// The pages in the language the client asks for: simplified Chinese in GBK
// (declared so, no traditional character left), else Big5 as they are.
TEST(SimHtmlHost, ThePagesComeInTheLanguageTheClientAsksFor) {
  const auto u = zephtest::InstallUniverse();
  simweb::HtmlHost host(u);
  ASSERT_TRUE(host.Start());
  // Each row holds a text as it reads in either edition. The help page's differs in wording, not
  // just in script: converting 清除清單 character by character would give 清除清单, not 清除列表.
  const struct {
    const char* path;
    const char8_t *traditional, *simplified;
  } pages[] = {
      {"/News/MarketFocus.aspx", u8"市場焦點", u8"市场焦点"},
      {"/Help/Index.aspx", u8"清除清單", u8"清除列表"},  // each edition's button name
      {"/SIMS/BaseInfo.aspx?id=2330.TW", u8"台積電", u8"台积电"},
      {"/Info/Page.aspx?page=11&type=1&sub=0&symbol=2330.TW", u8"資料", u8"资料"},
  };
  // Encodes an expected text in the page's code page, so that it can be sought in the raw body.
  // The check inside is EXPECT because the lambda returns a value.
  auto in = [](const char* code, const char8_t* utf8) {
    std::string out;
    EXPECT_TRUE(sim::detail::ConvertText("UTF-8", code, reinterpret_cast<const char*>(utf8), out));
    return out;
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.path);
    const Reply big5 = Get(host.Port(), "html-a.sim", p.path, true);
    ASSERT_EQ(big5.status, 200);
    EXPECT_NE(big5.body.find(in("CP950", p.traditional)), std::string::npos);
    // A traditional tag and a list without any Chinese tag must both give the very bytes served
    // when no language is sent.
    for (const char* language : {"zh-TW,zh;q=0.9", "en-US"})
      EXPECT_EQ(Get(host.Port(), "html-a.sim", p.path, true, language).body, big5.body) << language;
    const Reply gbk = Get(host.Port(), "html-a.sim", p.path, true, "zh-CN,zh;q=0.9");
    ASSERT_EQ(gbk.status, 200);
    EXPECT_NE(gbk.body.find("charset=\"gbk\""), std::string::npos);
    // A leftover big5 anywhere in the page would contradict the charset it declares.
    EXPECT_EQ(gbk.body.find("big5"), std::string::npos);
    std::string text;
    ASSERT_TRUE(sim::detail::ConvertText("GBK", "UTF-8", gbk.body, text)) << "GBK throughout";
    EXPECT_NE(text.find(reinterpret_cast<const char*>(p.simplified)), std::string::npos);
    // Converting the text once more must change nothing; a traditional character left over would
    // be replaced and make the two differ.
    EXPECT_EQ(ztext::ToSimplifiedUtf8(text), text) << "no traditional character left";
  }
}

// The market focus page lists the newest headlines of the trading day before
// the day it is asked on (not the scenario's base date), newest first, each
// linked to its symbol's page, under its own title.
TEST(SimHtmlHost, TheFocusPageListsThePreviousDaysNewestHeadlines) {
  const auto u = zephtest::InstallUniverse();
  simweb::HtmlHost host(u);
  ASSERT_TRUE(host.Start());
  // What the host serves depends on the day of the request, so only the title and the download
  // link are checked on this page. The dated content is checked on a page built for a fixed time.
  const Reply page = Get(host.Port(), "html-a.sim", "/News/MarketFocus.aspx", true);
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<title>\xa5\xab\xb3\xf5\xb5\x4a\xc2\x49</title>"), std::string::npos)
      << "titled 市場焦點 (Big5)";

  // Asked on Wednesday 2026-03-04 at 10:00 Taipei time: Tuesday's news.
  const int offset = u->Exchanges().front().utcOffsetMinutes;
  const int asked = 20260304;
  ASSERT_TRUE(u->GetCalendar().IsTradingDay(asked));
  const int day = u->GetCalendar().PrevTradingDay(asked);
  // The expected day must differ from the base date, or a page built for the base date would pass
  // unnoticed.
  ASSERT_GT(day, u->BaseDate());
  std::string html;
  // The time is written as hhmmss, so 100000 is 10:00:00, in the exchange's own offset in minutes.
  ASSERT_TRUE(simweb::BuildFocusPage(*u, "/News/MarketFocus.aspx", sim::Clock::LocalToMs(asked, 100000, offset), html));
  char shown[16];
  // The date is split by division: 20260303 gives 2026, 3 and 3, shown as 2026/03/03. That takes
  // eleven bytes with the terminator.
  std::snprintf(shown, sizeof shown, "%04d/%02d/%02d", day / 10000, day / 100 % 100, day % 100);
  EXPECT_NE(html.find(shown), std::string::npos);
  // A second news desk, built from the same universe, supplies the expected headlines, so the test
  // relies on the news being the same each time it is built.
  sim::NewsDesk desk;
  desk.Build(*u);
  const auto& items = desk.Day(day);
  // The day's items run from oldest to newest, so the last two are the newest, and the test needs
  // both.
  ASSERT_GE(items.size(), 2u);
  const size_t newest = html.find(items.back().headline), older = html.find(items[items.size() - 2].headline);
  ASSERT_NE(newest, std::string::npos);
  ASSERT_NE(older, std::string::npos);
  EXPECT_LT(newest, older);
  EXPECT_NE(html.find("/SIMS/BaseInfo.aspx?id=" + items.back().symbols.front()), std::string::npos);
  EXPECT_FALSE(simweb::BuildFocusPage(*u, "/News/Other.aspx", 0, html));
  // The bracketed server name must stand in the page as it is; the host doesn't replace it.
  EXPECT_NE(page.body.find("DownloadFile('','http://[PELO.HTMLSERVER]/Download/DailyQuotes.csv','')"),
            std::string::npos)
      << "the page offers the day's quote file to the program's downloader";
}

// The quote file the focus page offers: its size and time on every answer, a
// range answered 206 with the rest, whole again when If-Range names another time.
TEST(SimHtmlHost, TheDownloadAnswersARangeUnlessTheFileIsAnother) {
  simweb::HtmlHost host(simtest::SmallUniverse());
  ASSERT_TRUE(host.Start());
  // The field from is the offset of the first byte expected in the body. If-Range lets the range
  // apply only when its date equals the file's Last-Modified; with another date the range is
  // ignored and the whole file comes with 200.
  struct Case {
    const char* what;
    std::vector<std::string> headers;
    long status;
    size_t from;
  } cases[] = {
      {"whole", {}, 200, 0},
      {"a resume", {"Range: bytes=3000000-"}, 206, 3000000},
      {"a resume of this version", {"Range: bytes=100-", "If-Range: Fri, 01 Jan 2027 00:00:00 GMT"}, 206, 100},
      {"a resume of another version", {"Range: bytes=100-", "If-Range: Thu, 31 Dec 2026 00:00:00 GMT"}, 200, 0},
  };
  std::string whole;
  for (const Case& c : cases) {
    // The request is made here rather than through Get because it needs its own header lines and
    // the reply's headers as well.
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const std::string& h : c.headers) headers = curl_slist_append(headers, h.c_str());
    std::string body, head;
    curl_easy_setopt(curl, CURLOPT_URL, "http://html-a.sim/Download/DailyQuotes.csv");
    curl_easy_setopt(curl, CURLOPT_PROXY, ("http://127.0.0.1:" + std::to_string(host.Port())).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &head);
    long status = 0;
    ASSERT_EQ(curl_easy_perform(curl), CURLE_OK) << c.what;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_NE(head.find("Last-Modified: Fri, 01 Jan 2027 00:00:00 GMT"), std::string::npos) << c.what << head;
    // The length is that of the part sent: the file has 8388608 bytes, so a resume at 3000000
    // announces 5388608.
    EXPECT_NE(head.find("Content-Length: " + std::to_string((8u << 20) - c.from)), std::string::npos) << c.what << head;
    // The first case sets the text the later ones are compared with, so the request without a
    // range must stay first in the table.
    if (whole.empty()) whole = body;
    ASSERT_EQ(whole.size(), 8u << 20);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of text.
    EXPECT_TRUE(body == whole.substr(c.from)) << c.what;
  }
  // The header row is exactly 16 characters long, its line end included.
  EXPECT_EQ(whole.compare(0, 16, "row,symbol,code\n"), 0);
}

}  // namespace

// The company profile: five sub-pages by "@funcid" under tabs linking the
// others, each asking for the program's style sheet; served by the host for
// the address the program opens (item 8's form over http).
TEST(SimHtmlHost, TheProfilePagesShowTheSymbolsSubPageUnderItsTabs) {
  const auto u = simtest::SmallUniverse();
  // The titles stand in the order of the sub-page numbers, which start at 1, hence func - 1 below.
  const char* const titles[] = {"公司簡介", "營收", "股利", "財務比率", "股權結構"};
  for (int func = 1; func <= 5; func++) {
    std::string html;
    ASSERT_TRUE(simweb::BuildProfilePage(*u, "/F10/Profile.aspx", "1000.TW", func, html)) << func;
    EXPECT_NE(html.find(std::string("<b>") + titles[func - 1] + "</b>"), std::string::npos) << "the shown tab " << func;
    for (int other = 1; other <= 5; other++)
      if (other != func) {
        // The closing quote ends the number, so a link to a number that merely starts with the
        // same digit doesn't count.
        EXPECT_NE(html.find("@funcid=" + std::to_string(other) + "\""), std::string::npos) << func << " links " << other;
      }
    EXPECT_NE(html.find("<th>"), std::string::npos) << func;
    EXPECT_NE(html.find("GetUserValue('CSSTYPE'"), std::string::npos) << "styled by the program";
  }
  std::string html;
  // The sub-page number, the symbol and the path are each wrong in turn, and any one of them is
  // enough for a refusal.
  EXPECT_FALSE(simweb::BuildProfilePage(*u, "/F10/Profile.aspx", "1000.TW", 6, html));
  EXPECT_FALSE(simweb::BuildProfilePage(*u, "/F10/Profile.aspx", "NOSUCH.TW", 1, html));
  EXPECT_FALSE(simweb::BuildProfilePage(*u, "/F10/Other.aspx", "1000.TW", 1, html));
  simweb::HtmlHost host(u);
  ASSERT_TRUE(host.Start());
  // The parameter names carry an "@" of their own, and the host must read them so. Sub-page 2 is
  // the second title.
  const Reply r = Get(host.Port(), "html-a.sim", "/F10/Profile.aspx?@symbolid=1000.TW&kind=0&code=0&@funcid=2", false);
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("<b>營收</b>"), std::string::npos);
}

TEST(SimHtmlHost, TheChequeRatePagesAreTheProgramsOwnRatePagesByCode) {
  // mkdtemp writes the folder's final name over the six X, so this has to be a writable array.
  char tmpl[] = "/tmp/simratepagesXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string folder = tmpl;
  std::FILE* f = std::fopen((folder + "/ChequeRateFilter.html").c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The two files have different contents, so the reply shows which of them a code was mapped to.
  std::fputs("<p>chart</p>", f);
  std::fclose(f);
  f = std::fopen((folder + "/TSModuleFilter.html").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<p>detail</p>", f);
  std::fclose(f);
  simweb::HtmlHost host(simtest::SmallUniverse());
  // The folder is given before the host starts to answer requests.
  host.SetRatePageFolder(folder);
  ASSERT_TRUE(host.Start());
  // Both parameters decide: code 10 gives the chart and 12 the detail, but only with a=S. Another
  // code, another value of a or no a at all gives 404.
  struct Case {
    const char* path;
    long status;
    const char* body;
  } cases[] = {
      {"/peloweb/zephv1.aspx?a=S&c=10", 200, "<p>chart</p>"},
      {"/peloweb/zephv1.aspx?a=S&c=12", 200, "<p>detail</p>"},
      {"/peloweb/zephv1.aspx?a=S&c=11", 404, ""},
      {"/peloweb/zephv1.aspx?a=T&c=10", 404, ""},
      {"/peloweb/zephv1.aspx?c=12", 404, ""},
  };
  for (const Case& c : cases) {
    const Reply r = Get(host.Port(), "html-a.sim", c.path, true);
    EXPECT_EQ(r.status, c.status) << c.path;
    if (c.status == 200) {
      // The body must equal the file exactly, so nothing may be added around it.
      EXPECT_EQ(r.body, c.body) << c.path;
    }
  }
  // The files go first, because remove deletes a folder only when it is empty.
  std::remove((folder + "/ChequeRateFilter.html").c_str());
  std::remove((folder + "/TSModuleFilter.html").c_str());
  std::remove(folder.c_str());
}
