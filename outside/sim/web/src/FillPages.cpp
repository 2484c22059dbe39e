/*
 * Builds the simulated broker's HTML pages for fills, orders, the web trading site and the trade
 * menus, and decides who may see them. Each page is put together in UTF-8 from broker data and a
 * word table, then Page converts it to Big5 or GBK. Fill pages need an account held by an open
 * session, signed pages a fresh signed query, and the purchase and member pages a password that
 * matches an open session. Path tests run first, so a path that is not served leaves the default
 * reply or false. The fill page source, shared by all threads, sits behind one lock.
 */
#include "simweb/FillPages.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

#include "WebPageSupport.h"
#include "simweb/WebCrypto.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "sim/Market.h"
#include "sim/TextCodes.h"
#include "sim/Universe.h"
#include "ztext/Simplified.h"

namespace simweb {
namespace {

// IsFillPagePath accepts exactly these two paths. BuildFillPage chooses its title by comparing
// with the first; the table below the title is built the same way for both.
const char kStockPath[] = "/SIMS/StockMatch.aspx";
const char kFuturePath[] = "/SIMS/FutureMatch.aspx";
// The pages' words (UTF-8) in the two languages a client asks for.
struct Words {
  // Both language tables fill these members by position, and all have the same type, so a word put
  // in the wrong place still compiles and shows up under the wrong heading. A new word goes in at
  // the same place here and in both tables. One left out at the end would be a null pointer, which
  // W cannot turn into a string.
  const char8_t *noFills, *noOrders, *sell, *buy, *time, *number, *symbol, *side, *fillPrice, *fillQty, *account,
      *orderPrice, *orderQty, *stockFills, *futureFills, *logout, *loggedOut, *noPage, *notVerified, *orders, *fills;
  // The web trading site's pages.
  const char8_t *tradeSite, *orderPage, *lots, *priceType, *limit, *tif, *send, *sendNote, *accounts, *simulated;
};
const Words kTraditional = {u8"今日無成交", u8"今日無委託", u8"賣出", u8"買進", u8"時間", u8"書號", u8"商品", u8"買賣",
                            u8"成交價", u8"成交量", u8"帳號", u8"委託價", u8"委託量", u8"證券成交回報",
                            u8"期貨成交回報", u8"登出", u8"您已登出交易服務。", u8"無法顯示網頁",
                            u8"連線驗證失敗或已逾時，請重新登入交易服務。", u8"委託查詢", u8"成交查詢",
                            u8"網路下單", u8"委託下單", u8"張數", u8"價格別", u8"限價", u8"委託條件", u8"送出委託",
                            u8"模擬網站不收委託，請以下單匣送出。", u8"交易帳號",
                            u8"本頁資料為模擬資料，僅供測試參考。"};
const Words kSimplified = {u8"今日无成交", u8"今日无委托", u8"卖出", u8"买进", u8"时间", u8"书号", u8"商品", u8"买卖",
                           u8"成交价", u8"成交量", u8"账号", u8"委托价", u8"委托量", u8"证券成交回报",
                           u8"期货成交回报", u8"登出", u8"您已登出交易服务。", u8"无法显示网页",
                           u8"连接验证失败或已超时，请重新登录交易服务。", u8"委托查询", u8"成交查询",
                           u8"网络下单", u8"委托下单", u8"张数", u8"价格别", u8"限价", u8"委托条件", u8"送出委托",
                           u8"模拟网站不收委托，请以下单匣送出。", u8"交易账号",
                           u8"本页资料为模拟资料，仅供测试参考。"};
const Words& WordsOf(bool simplified) { return simplified ? kSimplified : kTraditional; }
// Changes the type and not the bytes: the result is still UTF-8. It does not escape, so it suits
// the fixed words of the tables and not text from a request.
std::string W(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The service's own Big5 (its symbol names) in the UTF-8 a page is built in.
std::string FromBig5(const std::string& big5) {
  std::string utf8;
  // A name that does not convert is shown with its bytes as they are rather than dropped.
  return sim::detail::ConvertText("CP950", "UTF-8", big5, utf8) ? utf8 : big5;
}

std::string Clock(int64_t ms) {
  // "093015250" becomes "09:30:15": the milliseconds are cut off. A text under six characters is
  // returned unchanged, since the substr calls need the hour, minute and second to be there.
  const std::string t = MatchTime(ms);  // hhmmssmmm
  return t.size() < 6 ? t : t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
}

std::string Count(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  // Commas go in from the right, so an insertion does not move the places still to come: 1234567
  // has seven digits, at is 4 and then 1, giving "1234,567" and "1,234,567". With three digits at
  // starts at 0 and nothing is inserted. The sign is kept out of the digits so that it never
  // counts as one.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), 1, ',');
  return v < 0 ? "-" + digits : digits;
}

// A page of UTF-8 title and body, sent in Big5, or GBK to a client that asks for simplified Chinese.
std::string Page(const std::string& title, const std::string& body, bool simplified) {
  // The title is escaped here, in both places it appears. The body is taken as finished markup, so
  // callers escape whatever data they put into it. The charset named must stay the one converted
  // to below, and ToSimplifiedPage looks for this exact spelling of the attribute.
  const std::string html = std::string("<!DOCTYPE html><html><head><meta charset=\"") + (simplified ? "gbk" : "big5") +
                           "\"><title>" + HtmlText(title) + "</title></head><body><h3>" + HtmlText(title) + "</h3>" +
                           body + "</body></html>";
  std::string out;
  return sim::detail::ConvertText("UTF-8", simplified ? "GBK" : "CP950", html, out) ? out : html;
}

// An id the universe does not know stands for itself, so a row is still readable. The text is not
// escaped; the tables pass it through HtmlText.
std::string SymbolText(const sim::Universe& universe, const std::string& id) {
  const sim::Symbol* s = universe.FindSymbol(id);
  return s ? s->code + " " + FromBig5(s->name) : id;
}

// Formatting a price needs its symbol; without one the raw integer is shown.
std::string PriceOf(const sim::Universe& universe, const std::string& id, int64_t price) {
  const sim::Symbol* s = universe.FindSymbol(id);
  return s ? Price(*s, price) : std::to_string(price);
}

// Takes rows as finished markup. With no rows, one cell holding the none text spans the full
// width, counted from heads, so it fits the fill table with six columns as well as with seven.
std::string Table(const std::vector<const char8_t*>& heads, const std::string& rows, const char8_t* none) {
  std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
  for (const char8_t* h : heads) html += "<th>" + W(h) + "</th>";
  html += "</tr>" + rows;
  if (rows.empty()) html += "<tr><td colspan=\"" + std::to_string(heads.size()) + "\">" + W(none) + "</td></tr>";
  return html + "</table>";
}

// The day's fills of the accounts, newest first.
std::string FillTable(const sim::Broker& broker, const std::vector<std::string>& accounts, bool withAccount,
                      const Words& w) {
  std::vector<sim::BrokerFill> fills =
      OfAccounts<sim::BrokerFill>(accounts, [&](const std::string& a) { return broker.Fills(a); });
  NewestFirst(fills);
  const sim::Universe& universe = broker.GetMarket().GetUniverse();
  std::string rows;
  // The cells must keep the order of the heads listed after the loop. A side other than 'S' reads
  // as a buy.
  for (const sim::BrokerFill& f : fills)
    rows += "<tr><td>" + Clock(f.timeMs) + "</td><td>" + HtmlText(f.number) + "</td>" +
            (withAccount ? "<td>" + HtmlText(f.account) + "</td>" : std::string()) + "<td>" +
            HtmlText(SymbolText(universe, f.symbol)) + "</td><td>" + W(f.side == 'S' ? w.sell : w.buy) +
            "</td><td align=\"right\">" + PriceOf(universe, f.symbol, f.price) + "</td><td align=\"right\">" +
            Count(f.quantity) + "</td></tr>";
  std::vector<const char8_t*> heads = {w.time, w.number, w.symbol, w.side, w.fillPrice, w.fillQty};
  // Index 2 is just after the order number, where the rows above put the account cell; moving one
  // without the other shifts the columns against their heads.
  if (withAccount) heads.insert(heads.begin() + 2, w.account);
  return Table(heads, rows, w.noFills);
}

// The day's orders of the accounts, newest first.
std::string OrderTable(const sim::Broker& broker, const std::vector<std::string>& accounts, const Words& w) {
  std::vector<sim::BrokerOrder> orders =
      OfAccounts<sim::BrokerOrder>(accounts, [&](const std::string& a) { return broker.Orders(a); });
  NewestFirst(orders);
  const sim::Universe& universe = broker.GetMarket().GetUniverse();
  std::string rows;
  for (const sim::BrokerOrder& o : orders)
    rows += "<tr><td>" + Clock(o.createMs) + "</td><td>" + HtmlText(o.number) + "</td><td>" + HtmlText(o.request.account) +
            "</td><td>" + HtmlText(SymbolText(universe, o.request.symbol)) + "</td><td>" +
            W(o.request.side == 'S' ? w.sell : w.buy) + "</td><td align=\"right\">" +
            PriceOf(universe, o.request.symbol, o.request.price) + "</td><td align=\"right\">" +
            Count(o.request.quantity) + "</td><td align=\"right\">" + Count(o.filled) + "</td></tr>";
  // Eight heads for the eight cells of a row, in the same order. The last one shows the quantity
  // filled so far, beside the quantity ordered.
  return Table({w.time, w.number, w.account, w.symbol, w.side, w.orderPrice, w.orderQty, w.fillQty}, rows, w.noOrders);
}

// The web trading site (the service's "TradeBar" page): the user's accounts
// and the day's orders; with f (an order the program hands on) the order
// form instead, filled from f (the symbol's code), g (B buys, else sells)
// and i (the price). The simulated site takes no order from the form.
std::string TradeSitePage(const sim::Broker& broker, const std::vector<std::string>& accounts,
                          const std::map<std::string, std::string>& query, const Words& w, bool simplified) {
  std::string body = "<p>" + W(w.accounts) + ":";
  for (const std::string& a : accounts) body += " " + HtmlText(a);
  body += "</p>";
  const std::string code = Param(query, "f");
  const std::string footer = "<p style=\"font-size:12px;color:#666\">" + W(w.simulated) + "</p>";
  // The code alone decides between the two pages: without it the other order parameters are not
  // looked at.
  if (code.empty()) {
    body += "<h4>" + W(w.orders) + "</h4>" + OrderTable(broker, accounts, w);
    return Page(W(w.tradeSite), body + footer, simplified);
  }
  // May be null for a code the universe lacks. The form is then still shown with the code as sent,
  // and just the name beside it stays blank.
  const sim::Symbol* s = FindSymbol(broker.GetMarket().GetUniverse(), code);
  const bool buy = Param(query, "g") == "B";
  auto row = [](const char8_t* head, const std::string& cell) {
    return "<tr><th align=\"left\">" + W(head) + "</th><td>" + cell + "</td></tr>";
  };
  // The values come from the query string, so they are escaped before they go between the quotes
  // of the attribute.
  auto input = [](const char* name, const std::string& value) {
    return std::string("<input name=\"") + name + "\" value=\"" + HtmlText(value) + "\">";
  };
  std::string options;
  for (const std::string& a : accounts) options += "<option>" + HtmlText(a) + "</option>";
  const std::string sides = std::string("<select name=\"g\"><option value=\"B\"") + (buy ? " selected" : "") + ">" +
                            W(w.buy) + "</option><option value=\"S\"" + (buy ? "" : " selected") + ">" + W(w.sell) +
                            "</option></select>";
  body += "<form id=\"order\"><table cellpadding=\"3\">" +
          row(w.account, "<select name=\"account\">" + options + "</select>") +
          row(w.symbol, input("f", code) + " " + (s ? HtmlText(FromBig5(s->name)) : std::string())) +
          row(w.side, sides) +
          row(w.priceType, W(w.limit) + "<input type=\"hidden\" name=\"h\" value=\"" + HtmlText(Param(query, "h")) +
                               "\">") +
          row(w.orderPrice, input("i", Param(query, "i"))) + row(w.lots, input("qty", "1")) + row(w.tif, "ROD") +
          "</table><button type=\"button\" disabled>" + W(w.send) + "</button> " + W(w.sendNote) + "</form>";
  return Page(W(w.orderPage), body + footer, simplified);
}

// "yyyymmddhhmm" in local time; false when not of that form.
bool StampSeconds(const std::string& stamp, int64_t& seconds) {
  // Twelve digits exactly, which keeps the substr calls below in range and gives atoi nothing but
  // digits.
  if (stamp.size() != 12 || stamp.find_first_not_of("0123456789") != std::string::npos) return false;
  // "202501021330" gives tm_year 125, tm_mon 0, tm_mday 2, 13:30 and, from the zeroed struct,
  // second 0. The fields are not checked for range: mktime carries month 13 over into the next
  // January, and the caller's comparison with the clock judges the result.
  std::tm t{};
  t.tm_year = std::atoi(stamp.substr(0, 4).c_str()) - 1900;
  t.tm_mon = std::atoi(stamp.substr(4, 2).c_str()) - 1;
  t.tm_mday = std::atoi(stamp.substr(6, 2).c_str());
  t.tm_hour = std::atoi(stamp.substr(8, 2).c_str());
  t.tm_min = std::atoi(stamp.substr(10, 2).c_str());
  // Minus one lets mktime work out whether daylight saving time holds at that date; zero would
  // claim that it does not. The time zone is that of the process.
  t.tm_isdst = -1;
  const std::time_t at = std::mktime(&t);
  if (at == std::time_t(-1)) return false;
  seconds = int64_t(at);
  return true;
}

struct SourceSlot {
  std::mutex lock;
  FillPageSource source;
};

// A static inside the function is built at its first use, and the language makes that first use
// sound from several threads. Callers therefore do not depend on the order in which static objects
// of the program are set up.
SourceSlot& Slot() {
  static SourceSlot slot;
  return slot;
}

}  // namespace

bool AsksForSimplified(const std::string& acceptLanguage) {
  // The tags in the client's order (a browser sends them so); the first
  // Chinese one with a region or script decides.
  std::string tags = acceptLanguage;
  // Language tags compare without case, so "zh-CN" and "zh-cn" must read alike. For
  // "en-US,zh-TW;q=0.9,zh-CN" the first tag is passed over and "zh-tw" then answers false; the
  // later "zh-cn" is not reached.
  std::transform(tags.begin(), tags.end(), tags.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  size_t from = 0;
  while (from <= tags.size()) {
    // With no further comma, npos is cut down to the length, so the last tag runs to the end; from
    // then becomes the length plus one and ends the loop. An empty header takes one turn with an
    // empty tag and gives false.
    const size_t comma = std::min(tags.find(',', from), tags.size());
    std::string tag = tags.substr(from, comma - from);
    // Drops the weight, which plays no part in the choice, and then the blanks around the tag.
    tag = tag.substr(0, tag.find(';'));
    tag.erase(0, tag.find_first_not_of(' '));
    tag.erase(tag.find_last_not_of(' ') + 1);
    from = comma + 1;
    // A bare "zh" has no hyphen and is passed over too, leaving the decision to a later tag.
    if (tag.compare(0, 3, "zh-") != 0) continue;
    return tag == "zh-cn" || tag == "zh-sg" || tag.compare(0, 7, "zh-hans") == 0;
  }
  return false;
}

bool ToSimplifiedPage(std::string& html) {
  // The text goes through UTF-8 because the change of characters to their simplified forms works
  // on that. The caller's html is assigned after both conversions have succeeded, so a failure
  // leaves the Big5 page as it was.
  std::string utf8, gbk;
  if (!sim::detail::ConvertText("CP950", "UTF-8", html, utf8) ||
      !sim::detail::ConvertText("UTF-8", "GBK", ztext::ToSimplifiedUtf8(utf8), gbk))
    return false;
  const std::string meta = "charset=\"big5\"";
  // A page that does not name its charset this way is still converted, just without a changed
  // declaration.
  const size_t at = gbk.find(meta);
  if (at != std::string::npos) gbk.replace(at, meta.size(), "charset=\"gbk\"");
  html = std::move(gbk);
  return true;
}

bool IsFillPagePath(const std::string& path) { return path == kStockPath || path == kFuturePath; }

bool BuildFillPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& path,
                   const std::string& account, std::string& html, bool simplified) {
  if (!IsFillPagePath(path) || account.empty()) return false;
  // An account is shown while some open session holds it. The check comes before the page is
  // built, and html stays untouched when the answer is false.
  bool open = false;
  for (const sim::BrokerSession& session : logins.Sessions())
    open = open || std::find(session.accounts.begin(), session.accounts.end(), account) != session.accounts.end();
  if (!open) return false;
  const Words& w = WordsOf(simplified);
  html = Page(W(path == kStockPath ? w.stockFills : w.futureFills) + " " + account, FillTable(broker, {account}, false, w),
              simplified);
  return true;
}

void SetFillPageSource(FillPageSource source) {
  // ServeFillPage holds the same lock while the source runs, so this waits for a page in progress.
  // Once it returns, the former source is no longer being called, and its owner can take down what
  // it used. An empty source switches the pages off.
  std::lock_guard<std::mutex> g(Slot().lock);
  Slot().source = std::move(source);
}

bool ServeFillPage(const std::string& path, const std::string& account, std::string& html, bool simplified) {
  // Held through the call, so fill pages are built one at a time. The source must not call
  // SetFillPageSource or ServeFillPage itself: the mutex is not recursive.
  std::lock_guard<std::mutex> g(Slot().lock);
  return Slot().source && IsFillPagePath(path) && Slot().source(path, account, html, simplified);
}

bool IsSignedPagePath(const std::string& path) {
  // The search starts after the leading slash, so "/abc/Logout.aspx" gives 4 and the page
  // "/Logout.aspx". A slash at 1 means an empty service name and is refused. A deeper path such as
  // "/abc/x/Logout.aspx" leaves "/x/Logout.aspx", which matches no page.
  const size_t slash = path.find('/', 1);
  if (path.size() < 2 || path[0] != '/' || slash == std::string::npos || slash == 1) return false;
  const std::string page = path.substr(slash);
  return page == "/QueryOrder.aspx" || page == "/MatchOrder.aspx" || page == "/Logout.aspx" || page == "/TradeBar.aspx";
}

SignedPageReply ServeSignedPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& salt,
                                const std::string& path, const std::map<std::string, std::string>& query,
                                int64_t nowSeconds, bool simplified) {
  SignedPageReply reply;
  const Words& w = WordsOf(simplified);
  // With no salt nothing could be verified, so all these pages, the logout page included, are left
  // unserved.
  if (salt.empty() || !IsSignedPagePath(path)) return reply;
  const size_t slash = path.find('/', 1);
  const std::string service = path.substr(1, slash - 1), page = path.substr(slash);
  reply.status = 200;
  // Answered before the signature is looked at: the page is fixed text, shows nothing of a user
  // and changes no session.
  if (page == "/Logout.aspx") {
    reply.html = Page(W(w.logout), "<p>" + W(w.loggedOut) + "</p>", simplified);
    return reply;
  }
  const std::string user = Param(query, "a"), stamp = Param(query, "d"), check = Param(query, "e");
  // The sender must join the same four values in this order with commas and write the hash in the
  // same letter case as Hex, because the texts are compared byte for byte.
  const std::string want = Hex(Sha256(salt + "," + user + "," + Param(query, "b") + "," + stamp));
  // A stamp of 13:30 is accepted until 13:35:59, when the difference is 359 seconds, and refused
  // at 13:36:00. In the other direction it is accepted from 13:25:00, 300 seconds ahead of the
  // clock.
  int64_t at = 0;
  // The stamp has no seconds: it may lag the clock by up to a minute more.
  const bool fresh = StampSeconds(stamp, at) && nowSeconds - at <= 5 * 60 + 59 && at - nowSeconds <= 5 * 60;
  // The lengths are compared first because CRYPTO_memcmp reads want.size() bytes of both texts.
  // Its time does not depend on where they differ, so it does not tell how much of a guessed
  // signature was right.
  const bool signedOk = !user.empty() && !want.empty() && check.size() == want.size() &&
                        CRYPTO_memcmp(check.data(), want.data(), want.size()) == 0;
  // Gathered from all the user's open sessions of this service. An account held by two of them is
  // taken once, or its orders would be listed twice.
  std::vector<std::string> accounts;
  for (const sim::BrokerSession& session : logins.Sessions())
    if (session.user == user && session.service == service)
      for (const std::string& a : session.accounts)
        if (std::find(accounts.begin(), accounts.end(), a) == accounts.end()) accounts.push_back(a);
  // A valid signature is not enough: the user must still have an open session with an account
  // here. All three failures give the same page, so the reply does not tell which check refused.
  if (!fresh || !signedOk || accounts.empty()) {
    reply.status = 403;
    reply.html = Page(W(w.noPage), "<p>" + W(w.notVerified) + "</p>", simplified);
    return reply;
  }
  if (page == "/TradeBar.aspx") {
    // The site trades the service's own accounts (or those it trades for another).
    std::vector<std::string> own;
    // This comes after the test for an empty list, so a user with none of the service's own
    // accounts gets the page with an empty list and not a 403. An id the broker's setup does not
    // know is dropped.
    for (const std::string& id : accounts)
      if (const sim::BrokerAccount* acc = broker.Setup().FindAccount(id); acc && broker.Setup().ServiceHolds(service, *acc))
        own.push_back(id);
    accounts.swap(own);
  }
  // The last branch stands for "/MatchOrder.aspx", the one name left of those IsSignedPagePath
  // accepts. A name added there needs a branch here, or it would show the fills.
  reply.html = page == "/QueryOrder.aspx"   ? Page(W(w.orders), OrderTable(broker, accounts, w), simplified)
               : page == "/TradeBar.aspx" ? TradeSitePage(broker, accounts, query, w, simplified)
                                          : Page(W(w.fills), FillTable(broker, accounts, true, w), simplified);
  return reply;
}

namespace {

// The menu pages' words (UTF-8).
struct MenuWords {
  // Filled by position like Words, so the same care with order holds for the two tables below.
  const char8_t *site, *welcome, *purchase, *purchaseOk, *noIssue, *member, *memberOk, *accounts;
};
const MenuWords kMenuTraditional = {u8"券商網站", u8"歡迎光臨模擬券商網站，開戶、申購與客戶服務請由交易選單進入。",
                                    u8"股票申購", u8"您好，身分已驗證，可辦理股票申購。", u8"目前無可申購之股票。",
                                    u8"客戶基本資料", u8"您好，身分已驗證。", u8"交易帳號"};
const MenuWords kMenuSimplified = {u8"券商网站", u8"欢迎光临模拟券商网站，开户、申购与客户服务请由交易菜单进入。",
                                   u8"股票申购", u8"您好，身分已验证，可办理股票申购。", u8"目前无可申购之股票。",
                                   u8"客户基本资料", u8"您好，身分已验证。", u8"交易账号"};

std::string Footer(const Words& w) { return "<hr><p><small>" + W(w.simulated) + "</small></p>"; }

// The open session of the service whose password this is (of that user id when one is named).
const sim::BrokerSession* CheckedSession(const sim::BrokerLogins& logins, const std::string& service,
                                         const std::string& userId, const std::string& password,
                                         std::vector<sim::BrokerSession>& sessions) {
  // ServeMenuPage leaves the password empty whenever a step of reading the request fails, so those
  // failures all end here as a refusal.
  if (password.empty()) return nullptr;
  // The list belongs to the caller because the pointer returned points into it: it is good as long
  // as that vector lives and is not changed.
  sessions = logins.Sessions();
  for (const sim::BrokerSession& s : sessions)
    if (s.service == service && (userId.empty() || s.userId == userId) && logins.CheckPassword(s.id, password))
      return &s;
  return nullptr;
}

// "yyyymmdd-hhmmss" as the key text its sender seeded with: "yyyymmdd-(mm+ss)".
std::string KeyTextOfStamp(const std::string& stamp) {
  // The length and the hyphen at index 8 fix where the fields lie: date 0 to 7, hour 9, minute 11,
  // second 13. Another form gives an empty text, which the caller takes as no key.
  if (stamp.size() != 15 || stamp[8] != '-' ||
      !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c == '-' || isdigit(static_cast<unsigned char>(c)); }))
    return std::string();
  // "20250102-093015" gives 30 + 15 and so "20250102-45". The hour is left out, and the sum has no
  // leading zero.
  return stamp.substr(0, 8) + "-" + std::to_string(std::atoi(stamp.substr(11, 2).c_str()) + std::atoi(stamp.substr(13, 2).c_str()));
}

}  // namespace

// The same path shape as IsSignedPagePath with other page names, so a path belongs to at most one
// of the two groups.
bool IsMenuPagePath(const std::string& path) {
  const size_t slash = path.find('/', 1);
  if (path.size() < 2 || path[0] != '/' || slash == std::string::npos || slash == 1) return false;
  const std::string page = path.substr(slash);
  return page == "/Home.aspx" || page == "/Purchase.aspx" || page == "/Member.aspx";
}

SignedPageReply ServeMenuPage(const sim::BrokerLogins& logins, const MenuPageOpeners& open, const std::string& method,
                              const std::string& path, const std::function<std::string(const char*)>& headerOf,
                              const std::string& body, bool simplified) {
  SignedPageReply reply;
  if (!IsMenuPagePath(path)) return reply;
  const Words& w = WordsOf(simplified);
  const MenuWords& m = simplified ? kMenuSimplified : kMenuTraditional;
  const size_t slash = path.find('/', 1);
  const std::string service = path.substr(1, slash - 1), page = path.substr(slash);
  reply.status = 200;
  // Open to any method and without a password, since it shows fixed text.
  if (page == "/Home.aspx") {
    reply.html = Page(W(m.site), "<p>" + W(m.welcome) + "</p>" + Footer(w), simplified);
    return reply;
  }
  std::string userId, password;
  std::map<std::string, std::string> form, inner;
  // Here the whole body is enciphered and its key text comes in a header, as does the user id. The
  // password inside is enciphered once more and opened with the form's own time. An opener that is
  // not set leaves the text or the password empty, which ends in the 403 below.
  if (method == "POST" && page == "/Purchase.aspx") {
    const std::string text = headerOf("X-Dovek-EncMethod") == "M1" && open.openData
                                 ? open.openData(headerOf("X-Dovek-EncKey"), body)
                                 : std::string();
    userId = headerOf("X-Dovek-UID");
    if (ParseForm(text, form) && open.openPassword)
      password = open.openPassword(Param(form, "time"), Param(form, "pwd"));
  } else if (method == "POST" && page == "/Member.aspx" && ParseForm(body, form) &&
             Param(form, "X-Dovek-EncMethod") == "M1" && open.openText) {
    // This page posts a plain form instead: the key stamp is one field and the enciphered text
    // another. That text is itself a form, and it holds the user id, the time and the password.
    const std::string keyText = KeyTextOfStamp(Param(form, "X-Dovek-EncKey"));
    const std::string text = keyText.empty() ? std::string() : open.openText(keyText, Param(form, "X-Dovek-Value"));
    if (ParseForm(text, inner) && open.openPassword) {
      userId = Param(inner, "X-Dovek-UID");
      password = open.openPassword(Param(inner, "time"), Param(inner, "pwd"));
    }
  }
  // Declared here so that it outlives s, which points into it and is read until the page is
  // finished.
  std::vector<sim::BrokerSession> sessions;
  const sim::BrokerSession* s = CheckedSession(logins, service, userId, password, sessions);
  // The password has no use after the check, so its characters are overwritten before either
  // outcome builds a page.
  std::fill(password.begin(), password.end(), '\0');
  if (!s) {
    reply.status = 403;
    reply.html = Page(W(w.noPage), "<p>" + W(w.notVerified) + "</p>" + Footer(w), simplified);
    return reply;
  }
  const std::string hello = "<p>" + HtmlText(s->userId) + " " + W(page == "/Purchase.aspx" ? m.purchaseOk : m.memberOk) + "</p>";
  if (page == "/Purchase.aspx") {
    reply.html = Page(W(m.purchase), hello + "<p>" + W(m.noIssue) + "</p>" + Footer(w), simplified);
  } else {
    std::string list;
    for (const std::string& a : s->accounts) list += " " + HtmlText(a);
    reply.html = Page(W(m.member), hello + "<p>" + W(m.accounts) + ":" + list + "</p>" + Footer(w), simplified);
  }
  return reply;
}

}  // namespace simweb
