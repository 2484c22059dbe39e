#pragma once
// The pages the service answers itself, each on the broker's state.
#include <cstdint>

#include <string>
#include <vector>

#include "sim/BrokerWithdrawals.h"
#include "simweb/WebService.h"

namespace sim {
class Broker;
class BrokerLogins;
struct BrokerBooks;
class Underwriting;
class BrokerCerts;
class Withdrawals;
}

namespace simweb {

// eOrder.aspx: one new securities order of u0's account from p1..p12; one
// Row with the order as the broker took it (Mode 1) or why it refused it.
WebService::PageAnswer OrderPage(sim::Broker& broker, const WebCall& call);
// eMultiOrder.aspx / eMultiCancelOrder.aspx: p0 rows, one Row each in their
// order with its ErrCode/ErrMsg; a row's account must be one of u0's.
WebService::PageAnswer MultiOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer MultiCancelPage(sim::Broker& broker, const WebCall& call);
// eModifyOrder.aspx: a price or quantity change of one of u0's orders.
WebService::PageAnswer ModifyOrderPage(sim::Broker& broker, const WebCall& call);

// The futures and options trade pages (WebFuturePages.cpp), quantities in
// contracts: efOrder.aspx one new order of u0's account (p2 the symbol, p9
// a spread's second leg); efMultiOrder.aspx / efMultiCancelOrder.aspx p0
// rows (r0 the account, one of u0's), one Row each in their order with its
// ErrCode/ErrMsg; efModifyOrder.aspx a price or quantity change.
WebService::PageAnswer FutureOrderPage(sim::Broker& broker, const WebCall& call);
// The overseas trade pages (WebOverseasPages.cpp), quantities in shares:
// eHKOrder.aspx one new order of u0's Hong Kong account (TDate, OID, OrderNo, Type, Mode).
WebService::PageAnswer HkOrderPage(sim::Broker& broker, const WebCall& call);
// eHKModifyOrder.aspx, eHKCancelPreDelete.aspx one change or pre-order cancel;
// eHKMultiOrder.aspx, eHKMultiCancelOrder.aspx rows answered in place (ErrCode/ErrMsg).
WebService::PageAnswer HkModifyOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkCancelPreDeletePage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkMultiOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkMultiCancelPage(sim::Broker& broker, const WebCall& call);
// eXMultiOrder.aspx / eXMultiCancelOrder.aspx (WebCrossMarketPages.cpp): p0
// the blocks document, each block (id, mk S/F/HK) to its market's multi-row
// page above; one Data per block with its id and mk (a block of another
// market, or one those pages cannot read, has each row refused).
WebService::PageAnswer CrossMarketPage(sim::Broker& broker, const WebCall& call, bool cancel);
// The overseas queries: the day's orders and fills, past ones, holdings.
WebService::PageAnswer HkQueryAllPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkMatchPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkQueryHisOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkHisMatchPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkRtPositionPage(sim::Broker& broker, const WebCall& call);
// The statements: eHKTrans (p0 "2" the holdings, else the trades of p1..p2
// with each charge) and eHKTrans2 (the trades of p0..p1 with their settlement).
WebService::PageAnswer HkTransPage(sim::Broker& broker, const WebCall& call);
// The futures statements of p0..p1 (WebFutureStatementPages.cpp): efTrans
// the fills as the statement's text (p2 "2": as rows TDate, F1 code, F2
// name, F3 side, F4 contracts, F5 price, F6 fee, F7 tax, F8 amount),
// efmergeTrans merged per day, contract and side.
WebService::PageAnswer FutureTransPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FutureMergeTransPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer HkTrans2Page(sim::Broker& broker, const WebCall& call);
// efIOrderSet.aspx: a futures or options order the broker holds until its touch price.
WebService::PageAnswer FutureIOrderSetPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FutureMultiOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FutureMultiCancelPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FutureModifyOrderPage(sim::Broker& broker, const WebCall& call);
// The futures queries of u0's accounts: efQueryAll.aspx the day's orders,
// newest first, each with its changes as Detail/Subrow (Action 0 entry, 4
// fill, 1 cancel); efMatch.aspx the day's fills, newest first;
// efPosition.aspx the one account's open positions at the last price.
WebService::PageAnswer FutureQueryAllPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FutureMatchPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FuturePositionPage(sim::Broker& broker, const WebCall& call);
// efQueryTrade.aspx: the one account's orders with their changes (Data Type
// 0), fills (1), positions by contract (2) and the positions list (3).
WebService::PageAnswer FutureQueryTradePage(sim::Broker& broker, const WebCall& call);
// efIQuery.aspx: the conditional orders of u0's accounts, newest first, with
// the changes of each as Detail/Subrow.
WebService::PageAnswer FutureIQueryPage(sim::Broker& broker, const WebCall& call);
// efHisMatch.aspx: past days' fills (p0..p1), newest first; efEquity.aspx:
// the one account's equity statement as text.
WebService::PageAnswer FutureHisMatchPage(sim::Broker& broker, const WebCall& call);
// efQueryHisOrder.aspx: past days' orders (p0..p1), newest first, each with
// its changes as Detail/Subrow (as efQueryAll's).
WebService::PageAnswer FutureQueryHisOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer FutureEquityPage(sim::Broker& broker, const WebCall& call);

// The futures account's money pages (WebFutureMoneyPages.cpp), of u0's one
// futures account, amounts in whole TWD. efQueryMargin.aspx each product's
// initial and maintenance margin per contract; efWithdrawAmount.aspx what
// may be withdrawn now; efWithdrawBankAccount.aspx the bank account it is
// paid to; efWithdrawApply.aspx p0 the amount (p1 the currency, TWD) and
// efWithdrawCancel.aspx p0 the request's OID, both signed (ca1 over
// sim::WithdrawalSignText / WithdrawalCancelSignText), answered by one Row
// with Code (0 taken) and Msg; efQueryWithdraw.aspx today's requests and
// those still waiting, efQueryHisWithdraw.aspx those asked p0..p1.
struct FutureMoney {
  sim::Broker& broker;
  const sim::BrokerBooks& books;
  sim::Withdrawals& withdrawals;
  const sim::BrokerCerts& certs;
};
WebService::PageAnswer FutureMarginPage(const FutureMoney& m, const WebCall& call);
// efClosedPosition.aspx: the closing fills of p0..p1 (today when empty),
// newest first, each with the opening lots it closed (oldest first) as
// Detail/Subrow; efMarginpress.aspx the account's risk figures now.
WebService::PageAnswer FutureClosedPositionPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer FutureMarginPressPage(const FutureMoney& m, const WebCall& call);
// efHisEquity.aspx: the account's equity at each past day's close (p0..p1,
// the last ten trading days when both are empty), newest first.
WebService::PageAnswer FutureHisEquityPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer WithdrawAmountPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer WithdrawBankAccountPage(const FutureMoney& m, const WebCall& call);
// efPayBankAccount.aspx: the bank the margin is paid in from and the call due;
// efCoverCall.aspx: sold stock-option calls and the user's shares that cover them.
WebService::PageAnswer PayBankAccountPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer FutureCoverCallPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer WithdrawApplyPage(const FutureMoney& m, int64_t nowMs, const WebCall& call);
WebService::PageAnswer WithdrawCancelPage(const FutureMoney& m, int64_t nowMs, const WebCall& call);
WebService::PageAnswer QueryWithdrawPage(const FutureMoney& m, int64_t nowMs, bool past, const WebCall& call);

// The conditional orders (the broker's touch orders; IOID their order
// numbers): eIOrderSet.aspx places one, eIQuery.aspx lists them, eIExecute
// enters one now (the order itself, its touch no longer awaited),
// eIOrderCancel / eIOrderMultiCancel cancel.
WebService::PageAnswer IOrderSetPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer IQueryPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer IExecutePage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer IOrderCancelPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer IOrderMultiCancelPage(sim::Broker& broker, const WebCall& call);

// The queries of u0's accounts, newest first (WebQueryPages.cpp).
// eMatch.aspx: today's fills, one Row each.
WebService::PageAnswer MatchPage(sim::Broker& broker, const WebCall& call);
// eHisMatch.aspx: past days' fills, p0..p1 the dates (empty open-ended).
WebService::PageAnswer HisMatchPage(sim::Broker& broker, const WebCall& call);
// eQueryAll.aspx: today's orders with their history as Detail/Subrow
// (Action 0 entry, 9 fill, 1 cancel); p0 "1" only open ones, p4 at most that many.
WebService::PageAnswer QueryAllPage(sim::Broker& broker, const WebCall& call);
// Today's order rows (each with its history) and fill rows of the accounts,
// newest first; most 0 for all.
std::string OrderRows(sim::Broker& broker, const std::vector<std::string>& accounts, bool openOnly, size_t most);
std::string TodaysFillRows(sim::Broker& broker, const std::vector<std::string>& accounts);
// eQueryHisOrder.aspx: past days' orders, p0..p1 the dates.
WebService::PageAnswer QueryHisOrderPage(sim::Broker& broker, const WebCall& call);

// The positions (WebPositionPages.cpp): one Row per symbol and kind, Type 0
// cash (whole lots in Qty0, odd shares in Qty3), 1 margin (Qty1), 2 short
// (Qty2); Info1 the shares at the day's start, Info2/Info3 held by open buy
// and sell orders, Info4/Info5 bought and sold today.
std::string PositionRows(sim::Broker& broker, const std::string& account);
// eRtPosition.aspx: the account's positions.
WebService::PageAnswer RtPositionPage(sim::Broker& broker, const WebCall& call);
// eQueryTrade.aspx / eQueryTrade2.aspx: one Data each for the day's orders
// (Type 0), fills (1) and positions (2) of the account (blocks answer).
WebService::PageAnswer QueryTradePage(sim::Broker& broker, const WebCall& call);

// The account pages (WebAccountPages.cpp): one account of u0, at the
// broker's trading date; amounts in currency.
struct AccountBooks {
  sim::Broker& broker;
  const sim::BrokerBooks& books;
  int firstDay;  // the run's first trading date (the books' day 0)
};
// The broker's trading date, stepped to now.
int TradingToday(const AccountBooks& b);
// eBankBalance.aspx: the bank movements (settlements at T+2 among them) with
// the balance after each; p0 "1" the balance alone.
WebService::PageAnswer BankBalancePage(const AccountBooks& b, const WebCall& call);
// eHKBankBalance.aspx (u0) and eHKBankBalance2.aspx (p0 the account, p1 a
// currency or all; only over a session's own key): the overseas account's
// balance per currency, with Account/Row the broker's and the investor's banks.
WebService::PageAnswer HkBankBalancePage(const AccountBooks& b, const WebCall& call);
WebService::PageAnswer HkBankBalance2Page(const AccountBooks& b, const WebCall& call);
// The overseas money pages (whole amounts in the account's currency):
// eHKBankID the two settlement banks, eHKPayMoney what settles on each day,
// eHKWithdraw (p0 amount, p1 currency) and eHKWithdrawCancel (p0 OID),
// signed as the futures withdrawals, eHKQueryWithdraw today's and waiting
// requests, eHKQueryHisWithdraw those asked p0..p1.
// An account's withdrawals newest first: today's and the waiting ones, or
// (past) those asked from..to (yyyymmdd, 0 open-ended).
std::vector<sim::Withdrawal> ShownWithdrawals(const FutureMoney& m, const std::string& account, int64_t nowMs,
                                              bool past, int from, int to);
WebService::PageAnswer HkBankIdPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer HkPayMoneyPage(const FutureMoney& m, const WebCall& call);
WebService::PageAnswer HkWithdrawPage(const FutureMoney& m, int64_t nowMs, const WebCall& call);
WebService::PageAnswer HkWithdrawCancelPage(const FutureMoney& m, int64_t nowMs, const WebCall& call);
WebService::PageAnswer HkQueryWithdrawPage(const FutureMoney& m, int64_t nowMs, bool past, const WebCall& call);
// eTransMoney.aspx: the settlement of each trading date, newest first; p0
// "3" each fill's part instead.
WebService::PageAnswer TransMoneyPage(const AccountBooks& b, const WebCall& call);
// eCredit.aspx: one Row, Info0..Info4 the margin limit and what is left of
// it, the short limit and what is left of it, the credit held for open orders.
WebService::PageAnswer CreditPage(const AccountBooks& b, const WebCall& call);
// eUnGains.aspx: the holdings at the last price.
WebService::PageAnswer UnGainsPage(const AccountBooks& b, const WebCall& call);
// eCaveator.aspx: today's notices on warning stocks.
WebService::PageAnswer CaveatorPage(const AccountBooks& b, const WebCall& call);

// The underwriting pages (WebUnderwritingPages.cpp), of the account's service.
// eListUnderwriting.aspx: the offers with their days (Date1..Date6 open,
// close, deduction, draw, refund, listing).
WebService::PageAnswer ListUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const WebCall& call);
// eQueryUnderwriting.aspx: the account's subscriptions (OID their ids).
WebService::PageAnswer QueryUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const WebCall& call);
// eOrderUnderwriting.aspx: p0 the offer's stock, p1 the units (1 when empty).
// eCancelUnderwriting.aspx: p1 the subscription's OID. Both signed as orders
// are (ca1 over sim::SubscriptionSignText / SubscriptionCancelSignText),
// checked against the account owner's certificate.
WebService::PageAnswer OrderUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const sim::BrokerCerts& certs,
                                             int64_t nowMs, const WebCall& call);
WebService::PageAnswer CancelUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const sim::BrokerCerts& certs,
                                              int64_t nowMs, const WebCall& call);

// ePayMoney.aspx: the net amount of each trading date's settlement, to pay
// (negative) or receive, with its pay date.
WebService::PageAnswer PayMoneyPage(const AccountBooks& b, const WebCall& call);
// ePositionlist.aspx / ePositionList.aspx (one page: names compare without
// case): the margin and short positions with their loan, deposit, fees,
// interest to date and due dates, both pages' attributes on each row.
WebService::PageAnswer PositionListPage(const AccountBooks& b, const WebCall& call);

// The certificate and account text pages (WebCertPages.cpp).
// eCASignCheck.aspx: p0 the signed text (a certificate's initial sign
// string), p1 the signature (Base64 of the PKCS#7 message, or PEM), p2 the
// signer's login id; a Data element when it verifies, else PageRefused.
WebService::PageAnswer CASignCheckPage(const sim::BrokerLogins& logins, int64_t nowMs, const WebCall& call);
// eCAStatusCheck.aspx: one Data/CA per certificate kind of the session's owner.
WebService::PageAnswer CAStatusCheckPage(const sim::BrokerLogins& logins, int64_t nowMs, const WebCall& call);
// eAccountStatusHtm.aspx: an HTML text of the account's money and holdings;
// eQueryAccountHtm.aspx: of the accounts of u0.
WebService::PageAnswer AccountStatusHtmPage(const AccountBooks& b, const WebCall& call);
WebService::PageAnswer QueryAccountHtmPage(const AccountBooks& b, const WebCall& call);

// The statements (WebStatementPages.cpp).
// eGains.aspx: each sale's gain at the average cost (Bcost, Scost, Benefit).
WebService::PageAnswer GainsPage(const AccountBooks& b, const WebCall& call);
// eTrans.aspx: every fill as a statement row (p0..p1 yyyymmdd); eRtTrans.aspx:
// today's, newest first, with the day's net.
WebService::PageAnswer TransPage(const AccountBooks& b, const WebCall& call);
WebService::PageAnswer RtTransPage(const AccountBooks& b, const WebCall& call);
// eQuota.aspx: the day's margin and short quotas of p0 (or the held stocks).
WebService::PageAnswer QuotaPage(const AccountBooks& b, const WebCall& call);
// eCaveatorGroup.aspx: today's notices, one Group per kind.
WebService::PageAnswer CaveatorGroupPage(const AccountBooks& b, const WebCall& call);
// eIavg.aspx: the average cost of p0's holding, or ErrCode/ErrMsg.
WebService::PageAnswer IavgPage(const AccountBooks& b, const WebCall& call);

}  // namespace simweb
