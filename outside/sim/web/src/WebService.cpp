/*
 * Answers the trade client's page posts and its signed and menu pages. A post is deciphered, its
 * session, accounts, time check and trade password are checked as its page requires, the page's
 * function runs, and the XML answer goes back in the method the request came in. Impl holds the
 * table from page name to function, filled once in its constructor, and the broker, logins, books
 * and secrets behind those functions. A Reading carries one request's key and session from
 * Decipher through Authenticate to Reply, then wipes them. Posts, menu pages and Step run inside
 * the call scope when one is set.
 */
#include "simweb/WebService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <stdexcept>

#include "Brisel.h"
#include "Halvane.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/BrokerUnderwriting.h"
#include "sim/BrokerWithdrawals.h"
#include "sim/BrokerLogin.h"
#include "sim/Clock.h"
#include "sim/Secret.h"
#include "simweb/FillPages.h"
#include "simweb/WebCrypto.h"
#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"

namespace simweb {
namespace {

const unsigned char kZeroVector[halvane::kVectorBytes] = {};

// The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

using sim::Wipe;

// A missing header reads as an empty one. Decipher builds on this: no method header means a plain
// body.
std::string Header(const WebHeaders& h, const char* name) {
  auto it = h.find(name);
  return it == h.end() ? std::string() : it->second;
}

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part, not
// none. Callers that want no parts from an empty text must test for it first, as Authenticate does
// with u0.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> out;
  size_t at = 0;
  for (;;) {
    size_t end = s.find(by, at);
    out.push_back(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return out;
    at = end + 1;
  }
}

// The pages of the securities, account and underwriting requests; their
// services come with the pages' own code (PageNotServed until then).
const char* const kPageNames[] = {
    "eCASignCheck", "eCAStatusCheck", "eAccountStatusHtm", "eQueryAccountHtm", "eOrder", "eModifyOrder",
    "eQueryAll", "eMatch", "eTrans", "eRtPosition", "eCredit", "ePositionList", "eQueryHisOrder", "eHisMatch",
    "eMultiOrder", "eMultiCancelOrder", "eTransMoney", "eBankBalance", "eQuota", "eCaveator", "eQueryTrade",
    "eUnGains", "eGains", "eIavg", "eIOrderSet", "eIQuery", "eIExecute", "eIOrderCancel", "eIOrderMultiCancel",
    "ePayMoney", "eCaveatorGroup", "eQueryTrade2", "eRtTrans", "eQueryUnderwriting", "eCancelUnderwriting",
    "eOrderUnderwriting", "eListUnderwriting", "efOrder", "efModifyOrder", "efMultiOrder", "efMultiCancelOrder",
    "efQueryAll", "efMatch", "efPosition", "ePwdChangAlert", "efHisMatch", "efEquity", "efQueryHisOrder",
    "eCheckCAPwd", "efQueryMargin", "efWithdrawAmount", "efWithdrawBankAccount", "efWithdrawApply", "efWithdrawCancel",
    "efQueryWithdraw", "efQueryHisWithdraw", "efClosedPosition", "efMarginpress", "efPayBankAccount",
    "efCoverCall", "efIOrderSet", "efIQuery", "efQueryTrade", "eHKOrder",
    // The overseas pages.
    "eHKModifyOrder", "eHKCancelPreDelete", "eHKMultiOrder", "eHKMultiCancelOrder", "eHKQueryAll", "eHKMatch",
    "eHKQueryHisOrder", "eHKHisMatch", "eHKRtPosition", "eHKBankBalance", "eHKBankBalance2",
    "eHKTrans", "eHKTrans2", "efTrans", "efmergeTrans", "eHKBankID", "eHKPayMoney", "eHKWithdraw", "eHKWithdrawCancel", "eHKQueryWithdraw", "eHKQueryHisWithdraw",
    "efHisEquity",
    // The cross-market pages.
    "eXMultiOrder", "eXMultiCancelOrder",
};

// The pages that enter new orders or subscriptions: each of their requests
// is taken once in its session. A change or cancel asked again is the same
// change of the same order, answered by the broker as such.
const std::set<std::string> kOncePages = {"eorder.aspx", "emultiorder.aspx", "eiorderset.aspx",
                                          "eorderunderwriting.aspx", "eforder.aspx", "efmultiorder.aspx",
                                          "efwithdrawapply.aspx", "efiorderset.aspx", "ehkorder.aspx",
                                          "ehkmultiorder.aspx", "ehkwithdraw.aspx", "exmultiorder.aspx"};

// One request's reading: the method it came in and, once known, its key.
struct Reading {
  // Taken from the request's header; empty means the body came plain, and the reply then goes out
  // plain too.
  std::string method;
  bool keyed = false;  // the reply can be enciphered in the method
  // Filled for M2 only, by FindM2Session. M1 works from a password made of a date and a count, and
  // keeps nothing here.
  unsigned char key[halvane::kKeyBytes] = {};
  // It is stored without its closing Enc item, and FirstTime takes its digest over it.
  std::string text;  // the deciphered form text
  // A copy of the login's session with its secrets, which is why the destructor has to wipe it.
  sim::BrokerSession session;
  WebError error = WebError::None;
  int64_t lastMs = 0;  // the last broker time its t0 is taken at

  // Runs on every way out of Handle, after the reply has been enciphered with the key.
  // OPENSSL_cleanse is used because a plain memset just before the end of an object's life may be
  // optimized away.
  ~Reading() {
    OPENSSL_cleanse(key, sizeof key);
    Wipe(text);
    Wipe(session.seed);
    Wipe(session.keyMaterial);
    Wipe(session.checkKey);
    Wipe(session.loginText);
  }
};

}  // namespace

// Orders header names without regard to case, so two spellings of one name are the same key in a
// map that uses it.
bool HeaderLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return tolower(static_cast<unsigned char>(x)) < tolower(static_cast<unsigned char>(y));
  });
}

// The switch has no default, so a compiler can warn when a new error lacks its text; the return
// after it covers values outside the enumeration. The text of PageRefused shows only when the page
// gives none of its own.
const char* WebErrorText(WebError e) {
  switch (e) {
    case WebError::None: return "成功";
    case WebError::PageNotServed: return "此功能尚未提供";
    case WebError::BadRequest: return "要求格式錯誤";
    case WebError::NoSession: return "連線已失效，請重新登入";
    case WebError::TimeCheck: return "時間檢查碼錯誤，請確認電腦時間";
    case WebError::TradePassword: return "交易密碼錯誤";
    case WebError::AccountRefused: return "帳號不屬於此登入";
    case WebError::PageRefused: return "委託失敗";
    case WebError::Replayed: return "重複的委託要求，已拒絕";
  }
  return "錯誤";
}

// The page functions stored in pages capture this object's address, so it must not move while they
// can be called. WebService keeps it behind a pointer for its whole life.
struct WebService::Impl {
  sim::Broker& broker;
  sim::BrokerLogins& logins;
  halvane::TradeSecrets secrets;
  WebSettings settings;
  std::map<std::string, Page> pages;  // lower-case file name -> its service (null: not served yet)
  // Guards both sinks, for the setters as well as for Log.
  std::mutex logLock;
  // Requests that end in an error go to log, those that succeed to trace. Either may be empty, and
  // its lines are then dropped.
  LogSink log, trace;
  // When set, it is handed the work as a function to run. It is read without a lock, so it has to
  // be set before requests arrive.
  CallScope scope;
  // Moved on by Step as the trade date changes.
  std::unique_ptr<sim::Underwriting> underwriting;
  std::unique_ptr<sim::Withdrawals> withdrawals;
  // The requests of kOncePages seen, by owner and digest, until their t0 lapses.
  std::mutex seenLock;
  // Maps the digest of a request to the last time its t0 is accepted; after that the entry has no
  // use, since the time check refuses the request by itself.
  std::map<std::string, int64_t> seen;
  // Guarded by seenLock like the map.
  int64_t nextSweepMs = 0;

  // The order of the steps counts: every name enters the table first, then the books are settled,
  // then the underwriting and withdrawals built on them, and the functions that use each of these
  // come after it.
  Impl(sim::Broker& b, sim::BrokerLogins& l, const halvane::TradeSecrets& s, WebSettings w)
      : broker(b), logins(l), settings(w) {
    // The fields are copied one by one, so a new member of TradeSecrets needs its own line here.
    secrets.keyLines = s.keyLines;
    secrets.checkText = s.checkText;
    secrets.keySeed = s.keySeed;
    // Each page starts without a function. It is then known but answered with PageNotServed,
    // unlike a name outside the table, which gets a 404.
    for (const char* p : kPageNames) pages[Lower(std::string(p) + ".aspx")] = nullptr;
    // A page of the table by its name; a name outside it is a slip of ours.
    auto serve = [this](const char* name, Page page) {
      auto it = pages.find(Lower(std::string(name) + ".aspx"));
      if (it == pages.end()) throw std::logic_error(std::string("not a page of the table: ") + name);
      it->second = std::move(page);
    };
    serve("eOrder", [this](const WebCall& c) { return OrderPage(broker, c); });
    serve("eMultiOrder", [this](const WebCall& c) { return MultiOrderPage(broker, c); });
    serve("eMultiCancelOrder", [this](const WebCall& c) { return MultiCancelPage(broker, c); });
    serve("eModifyOrder", [this](const WebCall& c) { return ModifyOrderPage(broker, c); });
    serve("efOrder", [this](const WebCall& c) { return FutureOrderPage(broker, c); });
    serve("eHKOrder", [this](const WebCall& c) { return HkOrderPage(broker, c); });
    serve("eHKModifyOrder", [this](const WebCall& c) { return HkModifyOrderPage(broker, c); });
    serve("eHKCancelPreDelete", [this](const WebCall& c) { return HkCancelPreDeletePage(broker, c); });
    serve("eHKMultiOrder", [this](const WebCall& c) { return HkMultiOrderPage(broker, c); });
    serve("eHKMultiCancelOrder", [this](const WebCall& c) { return HkMultiCancelPage(broker, c); });
    serve("eHKQueryAll", [this](const WebCall& c) { return HkQueryAllPage(broker, c); });
    serve("eHKMatch", [this](const WebCall& c) { return HkMatchPage(broker, c); });
    serve("eHKQueryHisOrder", [this](const WebCall& c) { return HkQueryHisOrderPage(broker, c); });
    serve("eHKHisMatch", [this](const WebCall& c) { return HkHisMatchPage(broker, c); });
    serve("eHKRtPosition", [this](const WebCall& c) { return HkRtPositionPage(broker, c); });
    serve("eHKTrans", [this](const WebCall& c) { return HkTransPage(broker, c); });
    serve("efTrans", [this](const WebCall& c) { return FutureTransPage(broker, c); });
    serve("efmergeTrans", [this](const WebCall& c) { return FutureMergeTransPage(broker, c); });
    serve("eHKTrans2", [this](const WebCall& c) { return HkTrans2Page(broker, c); });
    serve("efIOrderSet", [this](const WebCall& c) { return FutureIOrderSetPage(broker, c); });
    serve("efMultiOrder", [this](const WebCall& c) { return FutureMultiOrderPage(broker, c); });
    serve("efMultiCancelOrder", [this](const WebCall& c) { return FutureMultiCancelPage(broker, c); });
    serve("efModifyOrder", [this](const WebCall& c) { return FutureModifyOrderPage(broker, c); });
    serve("efQueryAll", [this](const WebCall& c) { return FutureQueryAllPage(broker, c); });
    // One function serves both cross-market pages; the last argument is true for the cancelling
    // one.
    serve("eXMultiOrder", [this](const WebCall& c) { return CrossMarketPage(broker, c, false); });
    serve("eXMultiCancelOrder", [this](const WebCall& c) { return CrossMarketPage(broker, c, true); });
    // The generic pages: whether the session's login is asked to change its password ("1").
    serve("ePwdChangAlert", [this](const WebCall& c) {
      sim::BrokerSession s;
      if (!logins.GetSession(c.session, s)) return WebService::PageAnswer{WebError::NoSession, ""};
      // Only the secrets are wiped. The kind and login id used on the next line are left as they
      // were.
      WipeSession(s);
      const sim::TradeLogin* l = logins.FindLogin(s.kind, s.loginId);
      // A login that is no longer found counts as having no alert.
      return WebService::PageAnswer{WebError::None, std::string("<Row Alert=\"") + (l && l->passwordAlert ? "1" : "0") + "\"/>"};
    });
    // The certificate password check: p0 the method (0, 1, 2 or 9), p1 the
    // record's text, p2 the password under the program's key seed, p3 the
    // addresses, p4 the flag. The simulated certificate password is the
    // login's own. The codes and texts are the direct carrier's.
    serve("eCheckCAPwd", [this](const WebCall& c) {
      constexpr int kBadItems = 2006, kWrongPassword = 2007;
      const std::string method = Param(c, "p0");
      // The presence of the last item is tested, not its content: an empty p4 passes, a missing
      // one is refused.
      if (!c.params.count("p4")) return RequestRefused(kBadItems, "the certificate check takes five items");
      if (method != "0" && method != "1" && method != "2" && method != "9")
        return RequestRefused(kBadItems, "no certificate method " + method);
      // Without a function to open the text the password stays empty, and an empty password is
      // refused below without asking the logins.
      std::string password = settings.openKeySeedText ? settings.openKeySeedText(Param(c, "p2")) : std::string();
      const bool ok = !password.empty() && logins.CheckPassword(c.session, password);
      // Wiped before the result is looked at, so that both outcomes leave no copy here.
      Wipe(password);
      if (!ok) return RequestRefused(kWrongPassword, "the certificate password is wrong");
      return WebService::PageAnswer{WebError::None, "<Row Result=\"1\"/>"};
    });
    serve("efMatch", [this](const WebCall& c) { return FutureMatchPage(broker, c); });
    serve("efPosition", [this](const WebCall& c) { return FuturePositionPage(broker, c); });
    serve("efQueryTrade", [this](const WebCall& c) { return FutureQueryTradePage(broker, c); });
    serve("efIQuery", [this](const WebCall& c) { return FutureIQueryPage(broker, c); });
    serve("efHisMatch", [this](const WebCall& c) { return FutureHisMatchPage(broker, c); });
    serve("efEquity", [this](const WebCall& c) { return FutureEquityPage(broker, c); });
    serve("efQueryHisOrder", [this](const WebCall& c) { return FutureQueryHisOrderPage(broker, c); });
    const sim::Calendar& cal = broker.GetMarket().GetUniverse().GetCalendar();
    // The run's first day: a broker started again on its journal keeps its run's.
    const int64_t began = broker.Began();
    // A start time of 0 means the broker has none yet, and the present time is used. The date then
    // moves forward to a trading day: a run begun on a closed Saturday has the next trading day as
    // its first.
    const int firstDay = cal.TradingDayOnOrAfter(sim::Clock::LocalDate(began ? began : Now(), settings.utcOffsetMinutes));
    // The caller may bring its own books. Otherwise default ones are made from the broker's setup
    // and kept in settings, so they last as long as this object.
    if (!settings.books) {
      auto books = std::make_shared<sim::BrokerBooks>();
      books->AddDefaults(broker.Setup());
      settings.books = books;
    }
    // Each function below captures its own copy, because this local ends with the constructor.
    const AccountBooks account{broker, *settings.books, firstDay};
    serve("eBankBalance", [account](const WebCall& c) { return BankBalancePage(account, c); });
    serve("eHKBankBalance", [account](const WebCall& c) { return HkBankBalancePage(account, c); });
    serve("eHKBankBalance2", [account](const WebCall& c) { return HkBankBalance2Page(account, c); });
    serve("eTransMoney", [account](const WebCall& c) { return TransMoneyPage(account, c); });
    serve("eCredit", [account](const WebCall& c) { return CreditPage(account, c); });
    serve("eUnGains", [account](const WebCall& c) { return UnGainsPage(account, c); });
    serve("eCaveator", [account](const WebCall& c) { return CaveatorPage(account, c); });
    // Must stand before the functions that use it: u is taken from it once and stays valid because
    // the object is not replaced afterwards.
    underwriting = std::make_unique<sim::Underwriting>(broker, firstDay);
    sim::Underwriting* u = underwriting.get();
    serve("eListUnderwriting", [account, u](const WebCall& c) { return ListUnderwritingPage(account, *u, c); });
    serve("eQueryUnderwriting", [account, u](const WebCall& c) { return QueryUnderwritingPage(account, *u, c); });
    serve("eOrderUnderwriting", [this, account, u](const WebCall& c) {
      // Now() is called inside the function, so each request gets its own time and not that of the
      // start.
      return OrderUnderwritingPage(account, *u, logins.Certs(), Now(), c);
    });
    serve("eCancelUnderwriting", [this, account, u](const WebCall& c) {
      return CancelUnderwritingPage(account, *u, logins.Certs(), Now(), c);
    });
    // Comes after the default books are in place, since settings.books is dereferenced here, and
    // before money, which takes the withdrawals.
    withdrawals = std::make_unique<sim::Withdrawals>(broker, *settings.books, settings.utcOffsetMinutes);
    const FutureMoney money{broker, *settings.books, *withdrawals, logins.Certs()};
    serve("efQueryMargin", [money](const WebCall& c) { return FutureMarginPage(money, c); });
    serve("efClosedPosition", [money](const WebCall& c) { return FutureClosedPositionPage(money, c); });
    serve("efMarginpress", [money](const WebCall& c) { return FutureMarginPressPage(money, c); });
    serve("efHisEquity", [money](const WebCall& c) { return FutureHisEquityPage(money, c); });
    serve("efPayBankAccount", [money](const WebCall& c) { return PayBankAccountPage(money, c); });
    serve("efCoverCall", [money](const WebCall& c) { return FutureCoverCallPage(money, c); });
    serve("efWithdrawAmount", [money](const WebCall& c) { return WithdrawAmountPage(money, c); });
    serve("efWithdrawBankAccount", [money](const WebCall& c) { return WithdrawBankAccountPage(money, c); });
    serve("efWithdrawApply", [this, money](const WebCall& c) { return WithdrawApplyPage(money, Now(), c); });
    serve("efWithdrawCancel", [this, money](const WebCall& c) { return WithdrawCancelPage(money, Now(), c); });
    // The same function serves the next page as well; the flag is false for the present requests
    // and true for the history.
    serve("efQueryWithdraw", [this, money](const WebCall& c) { return QueryWithdrawPage(money, Now(), false, c); });
    serve("efQueryHisWithdraw", [this, money](const WebCall& c) { return QueryWithdrawPage(money, Now(), true, c); });
    serve("eHKBankID", [money](const WebCall& c) { return HkBankIdPage(money, c); });
    serve("eHKPayMoney", [money](const WebCall& c) { return HkPayMoneyPage(money, c); });
    serve("eHKWithdraw", [this, money](const WebCall& c) { return HkWithdrawPage(money, Now(), c); });
    serve("eHKWithdrawCancel", [this, money](const WebCall& c) { return HkWithdrawCancelPage(money, Now(), c); });
    serve("eHKQueryWithdraw", [this, money](const WebCall& c) { return HkQueryWithdrawPage(money, Now(), false, c); });
    serve("eHKQueryHisWithdraw", [this, money](const WebCall& c) { return HkQueryWithdrawPage(money, Now(), true, c); });
    serve("eRtPosition", [this](const WebCall& c) { return RtPositionPage(broker, c); });
    serve("eQueryTrade", [this](const WebCall& c) { return QueryTradePage(broker, c); });
    // Answered exactly as eQueryTrade is.
    serve("eQueryTrade2", [this](const WebCall& c) { return QueryTradePage(broker, c); });
    serve("eCASignCheck", [this](const WebCall& c) { return CASignCheckPage(logins, Now(), c); });
    serve("eCAStatusCheck", [this](const WebCall& c) { return CAStatusCheckPage(logins, Now(), c); });
    serve("eAccountStatusHtm", [account](const WebCall& c) { return AccountStatusHtmPage(account, c); });
    serve("eQueryAccountHtm", [account](const WebCall& c) { return QueryAccountHtmPage(account, c); });
    serve("ePayMoney", [account](const WebCall& c) { return PayMoneyPage(account, c); });
    serve("ePositionList", [account](const WebCall& c) { return PositionListPage(account, c); });
    serve("eGains", [account](const WebCall& c) { return GainsPage(account, c); });
    serve("eTrans", [account](const WebCall& c) { return TransPage(account, c); });
    serve("eRtTrans", [account](const WebCall& c) { return RtTransPage(account, c); });
    serve("eQuota", [account](const WebCall& c) { return QuotaPage(account, c); });
    serve("eCaveatorGroup", [account](const WebCall& c) { return CaveatorGroupPage(account, c); });
    serve("eIavg", [account](const WebCall& c) { return IavgPage(account, c); });
    serve("eIOrderSet", [this](const WebCall& c) { return IOrderSetPage(broker, c); });
    serve("eIQuery", [this](const WebCall& c) { return IQueryPage(broker, c); });
    serve("eIExecute", [this](const WebCall& c) { return IExecutePage(broker, c); });
    serve("eIOrderCancel", [this](const WebCall& c) { return IOrderCancelPage(broker, c); });
    serve("eIOrderMultiCancel", [this](const WebCall& c) { return IOrderMultiCancelPage(broker, c); });
    serve("eMatch", [this](const WebCall& c) { return MatchPage(broker, c); });
    serve("eHisMatch", [this](const WebCall& c) { return HisMatchPage(broker, c); });
    serve("eQueryAll", [this](const WebCall& c) { return QueryAllPage(broker, c); });
    serve("eQueryHisOrder", [this](const WebCall& c) { return QueryHisOrderPage(broker, c); });
  }

  // The time is that of the market's clock, not of the system. The time check, the M1 keys, the
  // server time and the repeat check all go by it, so they agree when the simulated clock differs
  // from the real one.
  int64_t Now() const { return broker.GetMarket().GetClock().NowMs(); }

  // The broker goes first because its step may change the trade date. A date of 0 means there is
  // none yet, and the underwriting then stays where it is.
  void Step() {
    broker.Step();
    if (const int today = broker.TradeDate()) underwriting->Advance(today);
  }

  // The lock is held while the sink runs, so a sink must not log through this service or set a
  // sink itself: the mutex is not recursive and the call would never return.
  void Log(const std::string& line, bool routine = false) {
    std::lock_guard<std::mutex> g(logLock);
    const LogSink& sink = routine ? trace : log;
    if (sink) sink(line);
  }

  // The reply document around what stands inside /Result (before, then
  // inside, then after), in one buffer: a query's rows run to megabytes.
  std::string Document(const std::string& before, const std::string& inside, const std::string& after) const {
    std::string out = "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n<Result ServerTime=\"" + ServerTimeOf(Now()) + "\">";
    // Reserved once for all the parts, so the appends need not move the text; the extra 16 cover
    // the 9 characters of the closing tag.
    out.reserve(out.size() + before.size() + inside.size() + after.size() + 16);
    out.append(before).append(inside).append(after);
    return out.append("</Result>");
  }
  // A page code of 0 means the page gave none, and the error's own number is used. The text is
  // escaped because a page may build it from the request's items, as eCheckCAPwd does with the
  // method.
  std::string ErrorXml(WebError e, int pageCode = 0, const std::string& pageText = "") const {
    char code[16];
    snprintf(code, sizeof code, "%d", pageCode ? pageCode : static_cast<int>(e));
    return std::string("<Error Code=\"") + code + "\" Msg=\"" +
           XmlEscape(pageText.empty() ? WebErrorText(e) : pageText) + "\"/>";
  }
  // Each of a blocks answer's Data elements with the ResetTime (values are
  // escaped: "<Data " only starts an element).
  std::string WithResetTime(const std::string& blocks) const {
    std::string out;
    // The space in the tag matters: closing tags do not match, and neither does a bare "<Data>".
    // For example, <Data Type="0"> becomes <Data ResetTime="..." Type="0">.
    const std::string tag = "<Data ", with = "<Data ResetTime=\"" + ResetTime() + "\" ";
    size_t at = 0;
    for (size_t k = blocks.find(tag); k != std::string::npos; k = blocks.find(tag, at)) {
      out.append(blocks, at, k - at).append(with);
      // The search goes on behind the tag just copied, so the inserted text is never searched
      // again.
      at = k + tag.size();
    }
    return out.append(blocks, at, std::string::npos);
  }
  std::string ResetTime() const {
    char t[16];
    // The settings are times written as hhmm. The remainder keeps each within four digits, so the
    // text fits its buffer: 830 and 1500 give "083000-150000", 13 characters and the end mark.
    const unsigned st = static_cast<unsigned>(settings.stockResetTime) % 2400,
                   ft = static_cast<unsigned>(settings.futureResetTime) % 2400;
    snprintf(t, sizeof t, "%02u%02u00-%02u%02u00", st / 100, st % 100, ft / 100, ft % 100);
    return t;
  }
  std::string ServerTimeOf(int64_t ms) const {
    char t[24];
    // Eight digits of date, a space and six of time: TimeStamp cuts this text by position, so the
    // layout must stay fixed.
    snprintf(t, sizeof t, "%08d %06d", sim::Clock::LocalDate(ms, settings.utcOffsetMinutes),
             sim::Clock::LocalTime(ms, settings.utcOffsetMinutes));
    return t;
  }
  std::pair<int, int> M1KeyAt(int64_t ms) const {
    int hms = sim::Clock::LocalTime(ms, settings.utcOffsetMinutes);
    // The count is the minute plus the second: at 14:05:37 it is 5 + 37 = 42. It runs from 0 to
    // 118, the same range Decipher accepts.
    return {sim::Clock::LocalDate(ms, settings.utcOffsetMinutes), hms / 100 % 100 + hms % 100};
  }

  // Deciphers the body in the method of the headers; M2 also finds and checks the session.
  bool Decipher(const WebHeaders& h, const std::string& body, Reading& r) {
    // On failure r.error tells a missing session apart; where it is still None, Handle answers
    // BadRequest.
    r.method = Header(h, "X-Dovek-EncMethod");
    if (r.method.empty()) {
      r.text = body;
      return true;
    }
    std::string text;
    if (r.method == "M1") {
      int date = 0, count = -1;
      char tail = 0;
      std::string key = Header(h, "X-Dovek-EncKey");
      // The trailing %c catches leftovers: a key ending in "-42" fills two items and passes, one
      // ending in "-42x" fills three and is refused. The bounds on count are those of minute plus
      // second, 59 + 59 at most.
      if (sscanf(key.c_str(), "%8d-%3d%c", &date, &count, &tail) != 2 || count < 0 || count > 118) return false;
      // The password is rebuilt from the date and count the client names, so the two clocks need
      // not agree to the second.
      std::string password = M1KeyPassword(secrets, date, count);
      bool ok = !password.empty() && DecryptWithPassword(password, body, text);
      Wipe(password);
      if (!ok) return false;
      r.keyed = true;
    } else if (r.method == "M2") {
      // The session must come first, since the key that opens the body is derived from its seed.
      if (!FindM2Session(h, r)) return false;
      // Set before the body is opened: if that fails, the error can still go back enciphered,
      // because the key is already known.
      r.keyed = true;
      std::string sealed;
      IHalvaneEngine& e = halvane::Engine();
      // Decrypt takes its input as text, so the raw bytes of the body are first turned into that
      // form.
      if (!e.ReplyToText(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()), sealed) ||
          !e.Decrypt(0, sealed, r.key, halvane::kKeyBytes, kZeroVector, halvane::kVectorBytes, text))
        return false;
    } else {
      return false;
    }
    // The plain text must end by naming the method of the header, for example "&Enc=M2". A body
    // opened with the wrong key, or sent under another method's name, fails here even if the
    // cipher itself reported no error.
    const std::string tail = "&Enc=" + r.method;
    if (text.size() < tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
      Wipe(text);
      return false;
    }
    // The mark is cut off so that the form's items, and the digest taken of them, hold only what
    // the page was sent.
    text.resize(text.size() - tail.size());
    r.text = std::move(text);
    return true;
  }

  // The session of X-Dovek-SSUidList whose check key X-Dovek-SSChkKey is:
  // every method names its session so, and only its own session's key opens it.
  bool FindKeyedSession(const WebHeaders& h, Reading& r) {
    const std::string uid = Header(h, "X-Dovek-SSUidList");
    std::string checkKey = Header(h, "X-Dovek-SSChkKey");
    bool found = false;
    // With either header missing no session is copied at all, and an empty check key cannot match
    // a session.
    std::vector<sim::BrokerSession> all = uid.empty() || checkKey.empty() ? std::vector<sim::BrokerSession>()
                                                                           : logins.Sessions();
    for (sim::BrokerSession& s : all) {
      // The first match wins, but the loop goes on: every session copy in the list holds secrets
      // and has to be wiped.
      if (!found && s.userId == uid && SameSecret(s.checkKey, checkKey)) {
        r.session = s;
        found = true;
      }
      WipeSession(s);
    }
    Wipe(checkKey);
    return found;
  }

  // Clears only the secrets. The id, user, accounts and login id stay readable, which the password
  // alert page relies on.
  static void WipeSession(sim::BrokerSession& s) {
    Wipe(s.seed);
    Wipe(s.keyMaterial);
    Wipe(s.checkKey);
    Wipe(s.loginText);
  }

  // The keyed session, whose login information the request deciphers to.
  bool FindM2Session(const WebHeaders& h, Reading& r) {
    const std::string uid = Header(h, "X-Dovek-SSUidList");
    const std::string info = Header(h, "X-Dovek-SSLoginInfo");
    // Set at the start and cleared only at the very end, so every early way out tells Handle that
    // there is no session.
    r.error = WebError::NoSession;
    if (info.empty() || !FindKeyedSession(h, r)) return false;
    int n = halvane::kKeyBytes;
    bool ok = halvane::Engine().DeriveKey(r.session.seed.c_str(), r.key, &n);
    std::string plain;
    ok = ok && halvane::Engine().Decrypt(0, info, r.key, halvane::kKeyBytes, kZeroVector, halvane::kVectorBytes, plain);
    std::vector<std::string> parts = ok ? Split(plain, ',') : std::vector<std::string>();
    // The login information is four items parted by commas; the third is the login text and the
    // fourth must repeat the user id of the header.
    ok = parts.size() == 4 && parts[3] == uid;
    // The login text is the owner's: that of one of the owner's open sessions
    // (a client holds its main login's text for the futures and overseas
    // sessions it opens beside it).
    bool text = false;
    // The list stays empty when an earlier step failed. The loop then never runs, so parts[2] is
    // read only when there are four parts.
    std::vector<sim::BrokerSession> all = ok ? logins.Sessions() : std::vector<sim::BrokerSession>();
    for (sim::BrokerSession& s : all) {
      if (s.user == r.session.user && SameSecret(parts[2], s.loginText))
        text = true;
      WipeSession(s);
    }
    ok = ok && text;
    Wipe(plain);
    // The split parts are copies of their own, so wiping plain alone would leave the login text in
    // memory.
    for (std::string& p : parts) Wipe(p);
    if (ok) r.error = WebError::None;
    return ok;
  }

  // Fills the call's user, session and accounts and sets r.lastMs, in a fixed order: the accounts
  // are judged against the session, and the password is checked against that session's id.
  WebError Authenticate(const WebHeaders& h, WebCall& call, Reading& r) {
    auto param = [&](const char* name) {
      auto it = call.params.find(name);
      return it == call.params.end() ? std::string() : it->second;
    };
    // u1 names the request's user: that of the session its key opened.
    const std::string u1 = param("u1");
    // An M2 request had its session found while it was deciphered; a plain or M1 request gets it
    // here, by the same two headers.
    if (r.method != "M2" && !FindKeyedSession(h, r)) return WebError::NoSession;
    // An empty u1 is let through, since the session already names the user. One that names another
    // user is refused.
    if (!u1.empty() && u1 != r.session.userId) return WebError::NoSession;
    call.session = r.session.id;
    call.userId = r.session.userId;
    call.owner = r.session.user;
    const std::string u0 = param("u0");
    // Split would turn an empty u0 into one empty account, which the loop below would refuse; a
    // request without accounts gets an empty list instead.
    call.accounts = u0.empty() ? std::vector<std::string>() : Split(u0, ',');
    // One account outside the session refuses the whole request.
    for (const std::string& a : call.accounts)
      if (std::find(r.session.accounts.begin(), r.session.accounts.end(), a) == r.session.accounts.end())
        return WebError::AccountRefused;
    // t0 is the client's server clock to the minute: within the skew of ours.
    const std::string t0 = param("t0"), t1 = param("t1");
    int date = 0, hhmm = 0;
    // Exactly twelve digits, yyyymmddhhmm. This also keeps the two atoi calls within range, at
    // eight and four digits.
    if (t0.size() != 12 || t0.find_first_not_of("0123456789") != std::string::npos) return WebError::TimeCheck;
    date = atoi(t0.substr(0, 8).c_str());
    hhmm = atoi(t0.substr(8).c_str());
    // hhmm * 100 adds zero seconds: 905 becomes 90500, that is 09:05:00.
    const int64_t at = sim::Clock::LocalToMs(date, hhmm * 100, settings.utcOffsetMinutes);
    const int64_t now = Now();
    // The past side has one more minute because t0 drops its seconds: a request stamped 09:05 may
    // have been made at 09:05:59.
    if (at < now - settings.maxClockSkewMs - 60000 || at > now + settings.maxClockSkewMs) return WebError::TimeCheck;
    // The last time at which the test above still passes for this t0. FirstTime and the broker's
    // journal key use it as the end of the period in which a repeat has to be recognized.
    r.lastMs = at + settings.maxClockSkewMs + 60000;
    // The value is worked out from the account list exactly as sent and from t0, so a change to
    // either no longer fits the client's t1.
    std::string expect = CheckValue(secrets, u0, t0);
    bool good = !expect.empty() && SameSecret(expect, t1);
    Wipe(expect);
    if (!good) return WebError::TimeCheck;
    auto u4 = call.params.find("u4");
    // Only a request that carries u4 has its trade password checked. The key that opens it is made
    // from u3, and an empty key counts as a wrong password.
    if (u4 != call.params.end()) {
      std::string key = UrlParamKey(secrets, param("u3")), password;
      bool ok = !key.empty() && DecryptFromBase64(key, u4->second, password) &&
                logins.CheckPassword(r.session.id, password);
      // Both are wiped before the result is looked at, so a refusal leaves no copy either.
      Wipe(key);
      Wipe(password);
      if (!ok) return WebError::TradePassword;
    }
    return WebError::None;
  }

  // false when the owner sent this text to the page before, in this session
  // or another (while its t0 still holds), this run or one the broker's
  // journal remembers; else it is kept until then, as key (hex). The owner,
  // not the session, names it: sessions end with a run, and a request resent
  // through a new login after a restart is the same request.
  bool FirstTime(const std::string& page, const std::string& owner, const Reading& r, std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The line breaks keep the three parts from running into each other, so that owner, page and
    // text each count in the digest.
    std::string text = owner + '\n' + page + '\n' + r.text;
    const bool hashed = EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr) == 1;
    Wipe(text);
    // Without a digest a repeat could not be recognized, so the request is answered as one rather
    // than taken.
    if (!hashed) return false;
    static const char hex[] = "0123456789abcdef";
    key.clear();
    // Two hex digits per byte, high half first: 32 bytes of SHA-256 make a key of 64 characters.
    for (unsigned int i = 0; i < n; ++i) {
      key += hex[digest[i] >> 4];
      key += hex[digest[i] & 15];
    }
    const int64_t now = Now();
    // Asked first because the broker's record reaches back over earlier runs, while seen starts
    // empty with this object.
    if (broker.Answered(key, now)) return false;
    std::lock_guard<std::mutex> g(seenLock);
    // Swept at most once a minute of the market's clock. Entries whose time has passed go, which
    // keeps the map from growing without end.
    if (now >= nextSweepMs) {
      for (auto it = seen.begin(); it != seen.end();) it = it->second < now ? seen.erase(it) : std::next(it);
      nextSweepMs = now + 60000;
    }
    // Looks up and records in one step under the lock: of two equal requests arriving together,
    // just one gets true. The key is kept before the page runs, so a copy sent meanwhile is
    // refused as well.
    return seen.emplace(key, r.lastMs).second;
  }

  // The reply in the request's method; packed when the request accepts gzip.
  WebReply Reply(const WebHeaders& h, const Reading& r, const std::string& xml) {
    // The Content-Type is the same for plain and enciphered bodies; the other headers tell the
    // client how to read the bytes.
    WebReply out;
    out.headers.emplace("Content-Type", "application/octet-stream");
    std::string body;
    if (r.keyed && r.method == "M1") {
      // The reply has its own M1 key, made from the present time and not from the request's. The
      // client learns it from X-Dovek-EncKey.
      const std::pair<int, int> k = M1KeyAt(Now());
      std::string password = M1KeyPassword(secrets, k.first, k.second);
      body = EncryptWithPassword(password, xml);
      Wipe(password);
      out.headers.emplace("X-Dovek-EncMethod", "M1");
      out.headers.emplace("X-Dovek-EncKey", std::to_string(k.first) + "-" + std::to_string(k.second));
    } else if (r.keyed && r.method == "M2") {
      // The bytes Encrypt's text form stands for (what TextToList would give).
      std::vector<unsigned char> sealed;
      // If sealing fails the body stays empty, and the test below turns that into a status 500.
      if (halvane::Seal(xml, r.key, sealed)) body.assign(reinterpret_cast<const char*>(sealed.data()), sealed.size());
      out.headers.emplace("X-Dovek-EncMethod", "M2");
    } else {
      body = xml;
    }
    if (body.empty() && !xml.empty()) {  // the cipher failed: say so rather than send it plain
      out.status = 500;
      // The headers already name a cipher method, which would be untrue of this empty reply.
      out.headers.clear();
      return out;
    }
    if (Lower(Header(h, "Accept-Encoding")).find("gzip") != std::string::npos) {
      unsigned char* packed = nullptr;
      int n = 0;
      // An enciphered body does not compress: it is stored; a plain one packed fast.
      const int level = r.keyed ? 0 : 1;
      // If packing fails the body goes out as it is, without the Content-Encoding header, and
      // stays readable to the client.
      if (A2GzipLevel(static_cast<int>(body.size()), reinterpret_cast<const unsigned char*>(body.data()), &packed, &n,
                      level)) {
        body.assign(reinterpret_cast<char*>(packed), static_cast<size_t>(n));
        // The packed buffer belongs to this function once the call succeeds; it is copied into
        // body first and then given back.
        free(packed);
        out.headers.emplace("Content-Encoding", "gzip");
      }
    }
    out.body = std::move(body);
    return out;
  }

  // Each request passes the same steps, and the first that fails settles the error. Even then the
  // answer is a full document in the request's method, as far as its key is known.
  WebReply Handle(const std::string& pageName, const WebHeaders& h, const std::string& body) {
    const std::string page = Lower(pageName);
    Reading r;
    // Answered with a default reply before the table is looked at: no step, no session and no log
    // line.
    if (page == "check.aspx") return WebReply{};
    auto it = pages.find(page);
    if (it == pages.end()) {
      Log("page refused (not served here)");
      WebReply out;
      out.status = 404;
      return out;
    }
    // Done before the checks, so that the sessions, the clock and the page's data are read after
    // the step.
    Step();
    WebCall call;
    call.page = page;
    WebError e = WebError::None;
    // Stays empty unless the page is one of kOncePages and the request has passed the checks up to
    // the repeat check.
    std::string onceKey;
    // The size is judged first, so an oversized body costs no deciphering.
    if (body.size() > settings.maxBody) {
      e = WebError::BadRequest;
    } else if (!Decipher(h, body, r)) {
      // r.error is set only where an M2 session was not found; every other failure to read the
      // body is a BadRequest.
      e = r.error != WebError::None ? r.error : WebError::BadRequest;
    } else if (!ParseForm(r.text, call.params)) {
      e = WebError::BadRequest;
    } else if (page == "ehkbankbalance2.aspx") {
      // It carries no account or time check: only a session's own key (M2) opens it.
      call.method = r.method;
      // Only M2 has a session at this point, since Decipher finds none for a plain or M1 body. The
      // page then gets all of that session's accounts, as the request names none.
      if (r.method != "M2") {
        e = WebError::NoSession;
      } else {
        call.session = r.session.id;
        call.userId = r.session.userId;
        call.owner = r.session.user;
        call.accounts = r.session.accounts;
      }
    } else if (page == "ecasigncheck.aspx") {
      // The sign check carries only the signature, its own proof: no account or time check.
      call.method = r.method;
      // Empty unless the request came in M2; the log then shows "-" for the user.
      call.userId = r.session.userId;
    } else {
      call.method = r.method;
      e = Authenticate(h, call, r);
      // Comes last on purpose: only a request that passed the other checks is recorded, so one
      // refused for its time or password does not count as sent. page is in lower case here, as
      // the names in kOncePages are.
      if (e == WebError::None && kOncePages.count(page) && !FirstTime(page, call.owner, r, onceKey))
        e = WebError::Replayed;
    }
    // The broker's journal keeps the key with the request's own line.
    sim::Broker::RequestKey answered(onceKey, r.lastMs);
    std::string inside;
    bool blocks = false;
    int pageCode = 0;
    std::string pageText;
    if (e == WebError::None) {
      if (it->second) {
        PageAnswer a = it->second(call);
        // The page's own verdict replaces e. Only PageRefused carries a code and text of the
        // page's own; other errors use the fixed texts.
        e = a.error;
        inside = std::move(a.xml);
        blocks = a.blocks;
        if (e == WebError::PageRefused) {
          pageCode = a.code;
          pageText = std::move(a.text);
        }
      } else {
        e = WebError::PageNotServed;
      }
    }
    // The items may hold passwords and have served their purpose once the page has answered. The
    // names are not wiped.
    for (auto& [name, value] : call.params) Wipe(value);
    // The line holds the page, user, method and code but none of the request's items. Only a
    // request without an error counts as routine.
    Log(pageName + " user=" + (call.userId.empty() ? "-" : call.userId) + " method=" +
        (r.method.empty() ? "plain" : r.method) + " code=" + std::to_string(static_cast<int>(e)),
        e == WebError::None);
    // Three forms: an error alone, blocks that each bring their own Data element, or plain rows
    // placed in a single one.
    std::string xml = e != WebError::None ? Document(ErrorXml(e, pageCode, pageText), "", "")
                      : blocks           ? Document("", WithResetTime(inside), "")
                                         : Document("<Data ResetTime=\"" + ResetTime() + "\">", inside, "</Data>");
    // Swapping with an empty string gives the memory back at once, which clear() need not do. xml
    // already holds the text, and Reply is about to make another copy.
    std::string().swap(inside);
    return Reply(h, r, xml);
  }
};

WebService::WebService(sim::Broker& broker, sim::BrokerLogins& logins, const halvane::TradeSecrets& secrets,
                       WebSettings settings)
    : m(std::make_unique<Impl>(broker, logins, secrets, settings)) {}

// Defined here and not in the class because the pointer can delete Impl only where that type is
// complete.
WebService::~WebService() = default;

WebReply WebService::Handle(const std::string& page, const WebHeaders& headers, const std::string& body) {
  if (!m->scope) return m->Handle(page, headers, body);
  WebReply out;
  // The scope must run the function before it returns, since the function writes to a local of
  // this call. If it does not run it, the default reply goes back.
  m->scope([&] { out = m->Handle(page, headers, body); });
  return out;
}

WebReply WebService::HandleGet(const std::string& path, const std::map<std::string, std::string>& query,
                               const std::string& acceptLanguage) {
  const bool simplified = AsksForSimplified(acceptLanguage);
  // This page gets the system's time in seconds, not the market clock that the posts go by.
  const SignedPageReply page = ServeSignedPage(m->broker, m->logins, m->settings.hashSalt, path, query,
                                               int64_t(std::time(nullptr)), simplified);
  WebReply out;
  out.status = page.status;
  out.body = page.html;
  // The charset has to follow the same choice that was passed to the page. An empty page carries
  // no Content-Type.
  if (!page.html.empty()) out.headers.emplace("Content-Type", simplified ? "text/html; charset=GBK" : "text/html; charset=Big5");
  return out;
}

WebReply WebService::HandleMenuPage(const std::string& method, const std::string& path, const WebHeaders& headers,
                                    const std::string& body, const std::string& acceptLanguage) {
  const bool simplified = AsksForSimplified(acceptLanguage);
  // A missing header reads as an empty text, so the menu page need not tell the two apart.
  auto headerOf = [&](const char* name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  };
  SignedPageReply page;
  // Writes its result into page, which is why it must have run, directly or through the scope,
  // before page is read below.
  auto serve = [&] { page = ServeMenuPage(m->logins, m->settings.menuOpeners, method, path, headerOf, body, simplified); };
  if (m->scope)
    m->scope(serve);
  else
    serve();
  // Status 200 goes to the trace sink, anything else to the log.
  m->Log("menu page " + path + " code=" + std::to_string(page.status), page.status == 200);
  WebReply out;
  out.status = page.status;
  out.body = page.html;
  if (!page.html.empty()) out.headers.emplace("Content-Type", simplified ? "text/html; charset=GBK" : "text/html; charset=Big5");
  return out;
}

void WebService::Step() {
  // Takes the same scope as Handle, so a step from outside runs under the same conditions as a
  // request.
  if (m->scope)
    m->scope([this] { m->Step(); });
  else
    m->Step();
}

// An empty scope brings back direct calls.
void WebService::SetCallScope(CallScope scope) { m->scope = std::move(scope); }

void WebService::SetLog(LogSink sink) {
  // Waits for a log line being written, so a sink is never replaced while it runs.
  std::lock_guard<std::mutex> g(m->logLock);
  m->log = std::move(sink);
}

void WebService::SetTraceLog(LogSink sink) {
  std::lock_guard<std::mutex> g(m->logLock);
  m->trace = std::move(sink);
}

// Replaces the function of a known page. The name is the full file name with .aspx, in any case; a
// name outside the table changes nothing and gives false. An empty function makes the page answer
// PageNotServed again.
bool WebService::SetPage(const std::string& name, Page page) {
  auto it = m->pages.find(Lower(name));
  if (it == m->pages.end()) return false;
  it->second = std::move(page);
  return true;
}

std::vector<std::string> WebService::Pages() const {
  // Added by hand, because Handle answers this page itself and it is not in the table. The others
  // follow in the map's order, in lower case, whether they have a function yet or not.
  std::vector<std::string> out = {"check.aspx"};
  for (const auto& [name, page] : m->pages) out.push_back(name);
  return out;
}

int64_t WebService::NowMs() const { return m->Now(); }
std::string WebService::ServerTime() const { return m->ServerTimeOf(m->Now()); }

std::string WebService::TimeStamp() const {
  std::string t = m->ServerTimeOf(m->Now());  // "yyyymmdd hhmmss"
  // Skips the space and drops the seconds: a time part of 090537 gives 0905. The result has the
  // twelve digits that Authenticate expects in t0.
  return t.substr(0, 8) + t.substr(9, 4);
}

// The date and count for the present second, the same pair Reply would name in X-Dovek-EncKey at
// this moment.
std::pair<int, int> WebService::M1Key() const { return m->M1KeyAt(m->Now()); }

}  // namespace simweb
