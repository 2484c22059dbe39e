// The deal manager over the trading proxy and the simulated broker: services,
// accounts and states, and orders sent from a window on the headless display
// (confirmation skipped, accepted and declined in the library's own dialog),
// their answers to the window, their 1174 events through the stock manager,
// refusals shown as texts, and queries that agree with the broker.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DealConfirmDlg.h"
#include "DealMgr.h"
#include "DialogDriver.h"
#include "LogCapture.h"
#include "Order.h"
#include "QuillQueries.h"
#include "OrderUtil.h"
#include "OrderWindow.h"
#include "RegionLibrary.h"
#include "TradeBar.h"
#include "TradeCenter.h"
#include "TradeFormatUtil.h"
#include "TradeUtility.h"
#include "TradeTestSupport.h"
#include "zwin/PaintHooks.h"
#include "zwin/Utf8.h"

namespace {

using OrderWnd = zephtest::OrderWindow;

// The window plays two parts: SendOrder's answers land in its answers, the stock manager's events
// in its notices. The orders a test makes stay in m_orders, which goes to SendOrder as one batch.
class DealMgrTest : public tradetest::TradeFixture {
 protected:
  // The order matters: the resource library is switched before the window and the manager start,
  // and the window must exist before its handle can go to AddNotifyWnd and Init.
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "orders", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    ASSERT_TRUE(StockMgr()->AddNotifyWnd(&m_owner));
    ASSERT_TRUE(DealMgr()->Init(m_owner.GetSafeHwnd()));
  }
  // Undone in reverse: the manager ends while the window's handle is still valid, the static
  // active service is cleared so that it does not leak into the next test, and the base goes last.
  void TearDown() override {
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_owner.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }
  // Fills in the securities service and its account; the futures test overwrites these fields
  // afterwards. The volume counts shares for a stock (1000 is one lot) and contracts for a future.
  // The array keeps the ownership, so the returned pointer is good only until ClearOrders.
  COrder* NewOrder(char side, double price, int vol, const char* symbol = "2330.TW") {
    auto* o = new COrder;
    o->m_strTSID = "SIMS";
    o->m_strAccount = "0012345";
    o->m_strSymbolID = symbol;
    o->m_cBS = side;
    o->m_dPrice = price;
    o->m_nVol = vol;
    m_orders.Add(o);
    return o;
  }
  // The array holds bare pointers and frees nothing itself. It must also be emptied, since the
  // destructor calls this again and would delete the same orders twice.
  void ClearOrders() {
    for (INT_PTR i = 0; i < m_orders.GetSize(); ++i) delete m_orders[i];
    m_orders.RemoveAll();
  }
  // The answer the window got for an order number.
  const COrder* Answer(const CString& number) const {
    for (const COrder& a : m_owner.answers)
      if (a.m_strOrderNo == number) return &a;
    return nullptr;
  }
  // Runs even when a failed ASSERT has left the test body early, so the orders are freed on that
  // path too.
  ~DealMgrTest() override { ClearOrders(); }

  HINSTANCE m_oldResource = nullptr;
  OrderWnd m_owner;
  CTypedPtrArray<CPtrArray, COrder*> m_orders;
};

TEST_F(DealMgrTest, ServicesAccountsAndStatesAsTheProxyHasThem) {
  EXPECT_EQ(DealMgr()->Index2TSID(0), "SIMS");
  // An index past the last service gives an empty id, not an error.
  EXPECT_EQ(DealMgr()->Index2TSID(9), "");
  CTradeServiceZepht* s = DealMgr()->GetTradeService("SIMS");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetAccountCount(), 0) << "no accounts before the login";
  EXPECT_FALSE(DealMgr()->IsTradeLogin("SIMS"));
  EXPECT_EQ(DealMgr()->GetTradeService("NOPE"), nullptr);
  EXPECT_EQ(DealMgr()->GetTSObject("NOPE"), nullptr);
  EXPECT_EQ(DealMgr()->TradeConnState("NOPE"), 0);

  LogIn();
  EXPECT_TRUE(DealMgr()->IsTradeLogin("SIMS"));
  const int state = DealMgr()->TradeConnState("SIMS");
  EXPECT_TRUE(state == 2 || state == 3) << state;
  s = DealMgr()->GetTradeService("SIMS");
  ASSERT_EQ(s->GetAccountCount(), 2);
  const CTradeAccountZepht* a = s->FindAccount("0012345");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->nKind, 1);
  EXPECT_EQ(a->strBranch, "9A95");
  EXPECT_FALSE(a->strName.IsEmpty());
  EXPECT_EQ(s->AccCreditType("0012345"), 0);
  // -1 sets an unknown account apart from a known one whose type is 0.
  EXPECT_EQ(s->AccCreditType("9999999"), -1);
  EXPECT_TRUE(DealMgr()->GetAccountSupportTrade("SIMS", "0012345") & TRADE_SUPPORT_STOCK);
  EXPECT_FALSE(DealMgr()->GetAccountSupportTrade("SIMS", "0012345") & TRADE_SUPPORT_FUTURES);
  EXPECT_EQ(DealMgr()->GetAccountSupportTrade("SIMS", "9999999"), 0);
  EXPECT_TRUE(DealMgr()->GetSupportTrade("SIMS") & TRADE_SUPPORT_STOCK);

  // The active service: null or "" names it.
  EXPECT_EQ(DealMgr()->GetTSObject(), nullptr) << "none is active yet";
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), "SIMS");
  // The expected flag is asked of the proxy, so the checks here and on the extra XML follow the
  // broker's own setting instead of a fixed value.
  QUILLP_TSFACTS facts{};
  ASSERT_TRUE(QuillPGetTSFacts("SIMS", &facts));
  EXPECT_EQ(CDealMgr::IsTradeSimType(0), facts.nSimulated ? TRUE : FALSE);
  ITSObject* obj = DealMgr()->GetTSObject("");
  ASSERT_NE(obj, nullptr);
  EXPECT_STREQ(obj->GetServiceID(), "SIMS");
  EXPECT_FALSE(DealMgr()->SetActService("NOPE"));

  CString xml;
  ASSERT_TRUE(DealMgr()->GetConfigExtraXml("SIMS", "TradeDefault", xml));
  EXPECT_EQ(xml, facts.nSimulated ? "<TradeDefault EnableSim=\"1\"/>" : "<TradeDefault EnableSim=\"0\"/>");
  EXPECT_FALSE(DealMgr()->GetConfigExtraXml("SIMS", "Layout", xml));
  CString url, html;
  int h = 1, w = 1;
  EXPECT_FALSE(DealMgr()->GetHtmlTextMessage("SIMS", 10001, "", url, html, h, w)) << "no message of that number";

  // The request's account record, read by offset.
  QUILLP_ACCOUNT_INFO info;
  ASSERT_TRUE(DealMgr()->BuildRequestAccInfo(obj, info, "0012345", "", '5'));
  // Plain offsets pin the record's layout: user id at 0, account at 256, branch at 288, password
  // at 800, and the character passed by the caller at 1056. A field moved or resized in the struct
  // fails here although every member name still compiles.
  const char* raw = reinterpret_cast<const char*>(&info);
  EXPECT_STREQ(raw + 256, "0012345");
  EXPECT_STREQ(raw + 288, "9A95");
  EXPECT_STREQ(raw, (LPCSTR)a->strUserID);
  EXPECT_STREQ(raw + 800, "") << "no password kept to fill";
  // The trade password the manager keeps in the object's record goes to the request.
  QUILLP_ACCINFO rec{};
  // The break leaves rec holding this account's record, whose keyText then tells UpdateAccount
  // which record to replace.
  for (int i = 0; i < obj->GetAccountCount(); ++i)
    if (obj->GetAccount(i, &rec) && std::string(rec.id) == "0012345") break;
  // A random text, so a match at offset 800 can come only from the update just made.
  const std::string tradePassword = tradetest::RandomPassword();
  tradetest::Put(rec.password, tradePassword);
  ASSERT_TRUE(obj->UpdateAccount(rec.keyText, &rec));
  // The account's own branch is 9A95. The call above passed an empty branch and got that one; a
  // branch given by the caller, here 9A96, takes its place.
  ASSERT_TRUE(DealMgr()->BuildRequestAccInfo(obj, info, "0012345", "9A96", '5'));
  EXPECT_EQ(std::string(raw + 800), tradePassword);
  EXPECT_STREQ(raw + 288, "9A96") << "the caller's branch text";
  EXPECT_STREQ(raw + 1056, "5");
  // The record still holds the password from the call before, so this also shows that a refusal
  // wipes old contents and does not merely leave the record alone.
  EXPECT_FALSE(DealMgr()->BuildRequestAccInfo(obj, info, "7654321", "", '5')) << "not the service's";
  EXPECT_STREQ(raw + 800, "") << "a refused record is emptied";
  EXPECT_FALSE(DealMgr()->BuildRequestAccInfo(nullptr, info, "0012345", "", '5'));
  // The pointer from GetTSObject carries a reference that the caller gives back.
  obj->Release();

  CString text;
  EXPECT_TRUE(DealMgr()->XferErrorCode(1009, text));
  EXPECT_FALSE(text.IsEmpty());
  // The text still holds the message of 1009, so an unknown code has to clear it as well as answer
  // FALSE.
  EXPECT_FALSE(DealMgr()->XferErrorCode(4242, text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(DealMgrTest, OrdersSentWithoutConfirmationAnswerTheWindowAndTellTheirEvents) {
  LogIn();
  // Drops what the login may have told the window, so that the notices read below belong to the
  // orders.
  m_owner.notices.clear();
  // Level takes the ask side for true and the bid side for false, counted from the best price at
  // 0. A buy at ask 0 is therefore filled at once, while a buy at bid 4 stays in the book.
  COrder* filled = NewOrder('B', Level("2330.TW", true, 0), 1000);
  COrder* resting = NewOrder('B', Level("2330.TW", false, 4), 1000);
  int sent = -1;
  // The TRUE in AUTH_OPTION skips the confirmation dialog. The return value tells whether the
  // batch went, and sent counts the orders that did.
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner), 1);
  EXPECT_EQ(sent, 2);
  ASSERT_EQ(m_owner.answers.size(), 2u);
  // The caller's copies carry the answers too.
  EXPECT_EQ(filled->m_nState, ORDER_STATE_OK);
  EXPECT_FALSE(filled->m_strOrderNo.IsEmpty());
  EXPECT_EQ(filled->m_nMatchVol, 1000);
  EXPECT_EQ(filled->m_nTDate, tradetest::kDay);
  EXPECT_EQ(resting->m_nMatchVol, 0);
  // Masked, because the order may allow other actions beside the cancel.
  EXPECT_EQ(resting->m_nActionFlag & ORDER_ACT_CANCEL, ORDER_ACT_CANCEL);
  // Answers come in the order of the array, which lets them be paired by index.
  EXPECT_EQ(m_owner.answers[0].m_strOrderNo, filled->m_strOrderNo);
  EXPECT_EQ(m_owner.answers[1].m_strOrderNo, resting->m_strOrderNo);

  // The events: posted by the proxy, through the manager to the stock manager's windows.
  tradetest::Pump();
  // No event may be lost on the way, or the loop below could miss one without showing why.
  EXPECT_EQ(m_mgr.dropped, 0);
  bool fillTold = false, restTold = false;
  // One order can cause several notices, so the loop looks for at least one of each sort: a notice
  // of the first order that carries its matches, and a notice of the resting one. Notices of other
  // kinds are passed over.
  for (const auto& n : m_owner.notices) {
    if (n.first != QUILL_NOTIFY_ORDER) continue;
    EXPECT_STREQ(n.second.account, "0012345");
    if (filled->m_strOrderNo == n.second.order.number && n.second.order.nWithMatches) fillTold = true;
    if (resting->m_strOrderNo == n.second.order.number) restTold = true;
  }
  EXPECT_TRUE(fillTold);
  EXPECT_TRUE(restTold);

  // A change of price (6902) and a cancel (6901) of the resting order, by the report's actions.
  COrder change = *resting;
  const COrder first = *filled;
  ClearOrders();
  // The new order starts from the answered copy because a change or a cancel finds its target by
  // the broker's order number, which the copy carries.
  COrder* c = new COrder(change);
  c->m_dPrice = Level("2330.TW", false, 3);
  m_orders.Add(c);
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_CHANGE_PRICE, TRUE), &sent, &m_owner), 1);
  EXPECT_EQ(c->m_strOrderNo, change.m_strOrderNo);
  EXPECT_DOUBLE_EQ(c->m_dPrice, Level("2330.TW", false, 3));
  // The same object is sent again, now with the changed price and the number the broker kept for
  // it.
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_CANCEL, TRUE), &sent, &m_owner), 1);
  // A cancelled order is final: no further action is offered, so the flag word is 0 and not merely
  // without its cancel bit.
  EXPECT_EQ(c->m_nBrokerState, static_cast<int>(sim::OrderState::Cancelled));
  EXPECT_EQ(c->m_nState, ORDER_STATE_FINAL);
  EXPECT_EQ(c->m_nActionFlag, 0);

  // The queries through the deal manager agree with the broker and with the answers.
  ITSObject* obj = DealMgr()->GetTSObject("SIMS");
  ASSERT_NE(obj, nullptr);
  QUILLP_QUERY_INFO q{};
  tradetest::Put(q.account, "0012345");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryAll(obj, &rq, &q));
  ITSResult* r = nullptr;
  // The result holds its own reference, which is why the request can be released before the result
  // is read.
  ASSERT_TRUE(DealMgr()->HandleRequest(rq, &r, 0));
  rq->Release();
  ITSResultQueryOrder* orders = nullptr;
  ASSERT_TRUE(QuillPResult_QueryAll(r, &orders));
  const std::vector<sim::BrokerOrder> bo = QuillSimBroker()->Orders("0012345");
  // Still two orders and not four: the change of price and the cancel worked on the resting order
  // and added no rows.
  ASSERT_EQ(orders->GetCount(), static_cast<int>(bo.size()));
  ASSERT_EQ(bo.size(), 2u);
  for (int i = 0; i < orders->GetCount(); ++i) {
    QUILLP_QUERYORDER_RECORD rec{};
    ASSERT_EQ(orders->GetRecord(i, &rec), 1);
    COrder got;
    got.ImportQueryResData(rec);
    // Rows come in the order of placing, so row 0 is the filled order and row 1 the one that was
    // changed and then cancelled. The told values are the caller's copies as the answers left
    // them.
    const COrder& told = i == 0 ? first : *c;
    EXPECT_EQ(got.m_strOrderNo, told.m_strOrderNo);
    EXPECT_EQ(got.m_nBrokerState, told.m_nBrokerState);
    EXPECT_EQ(got.m_nMatchVol, told.m_nMatchVol);
  }
  orders->Release();
  r->Release();
  obj->Release();
}

TEST_F(DealMgrTest, TheConfirmationDialogSendsOnlyWhenAccepted) {
  LogIn();
  // Counted beforehand, so the later checks rest on the difference and not on an empty broker.
  const size_t before = QuillSimBroker()->Orders("0012345").size();
  NewOrder('B', Level("2330.TW", false, 2), 1000);
  NewOrder('B', Level("2317.TW", false, 3), 3000, "2317.TW");
  std::string title, row0;
  int rows = 0;
  // Declined: nothing goes, and the user's own choice is no warning in the log.
  {
    zephtest::LogCapture log;
    // The driver must stand before SendOrder, which does not return until its dialog is closed;
    // the script then acts on the dialog from inside that call.
    dlgtest::Driver d({[&](HWND h) { dlgtest::Cancel(h); }});
    int sent = -1;
    EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION::DEAL_ACT_NEW, &sent, &m_owner), 0);
    // Without this check a dialog that never got its click could pass for a declined one, as
    // nothing is sent either way.
    EXPECT_FALSE(d.TimedOut());
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(log.Count("not confirmed"), 1);
    EXPECT_EQ(log.Count("warn"), 0) << log.Text();
  }
  // Declining is not a refusal: the window gets no answers at all, where a refused order gets one
  // with its error text.
  EXPECT_TRUE(m_owner.answers.empty());
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), before);
  // Accepted: both go.
  {
    // Title, row count and first row are copied out here, because the dialog's controls are gone
    // once Ok has closed it.
    dlgtest::Driver d({[&](HWND h) {
      title = dlgtest::Text(h, CDealConfirmDlg::IDC_TITLE);
      rows = dlgtest::Rows(h, CDealConfirmDlg::IDC_ORDERS);
      row0 = dlgtest::Row(h, CDealConfirmDlg::IDC_ORDERS, 0);
      // The dialog as the user sees it: text painted on its face.
      HDC dc = GetDC(h);
      RECT rc;
      GetClientRect(h, &rc);
      // Samples every second pixel of the top quarter. The sum of the three colours is taken
      // before the comparison, so each sample adds 1 when it is below 200 and 0 otherwise: black
      // gives 0 and counts, white gives 765 and does not.
      int dark = 0;
      for (int x = 0; x < rc.right; x += 2)
        for (int y = 0; y < rc.bottom / 4; y += 2) {
          const COLORREF p = GetPixel(dc, x, y);
          dark += GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
        }
      ReleaseDC(h, dc);
      EXPECT_GT(dark, 20) << "the question is drawn";
      const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
      mkdir(shots.c_str(), 0755);
      // The picture is taken before Ok, while the window still exists.
      EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/deal-confirm.png").c_str()));
      dlgtest::Ok(h);
    }});
    int sent = -1;
    EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION::DEAL_ACT_NEW, &sent, &m_owner), 1);
    EXPECT_FALSE(d.TimedOut());
    EXPECT_EQ(sent, 2);
  }
  EXPECT_EQ(title, (LPCSTR)CDealConfirmDlg::FormatTitle(2, AUTH_OPTION::DEAL_ACT_NEW));
  EXPECT_EQ(rows, 2);
  // The row is held against the library's own formatter, then against plain texts, so that a
  // mistake shared by dialog and formatter is still caught.
  EXPECT_EQ(row0, (LPCSTR)CDealConfirmDlg::FormatRow(*m_orders[0], AUTH_OPTION::DEAL_ACT_NEW));
  EXPECT_NE(row0.find("2330"), std::string::npos);
  // Volumes are kept in shares and shown in lots of 1000: the first order's 1000 reads 1張, the
  // second one's 3000 reads 3張.
  EXPECT_NE(row0.find("1張"), std::string::npos) << row0;
  EXPECT_NE(CDealConfirmDlg::FormatRow(*m_orders[1], AUTH_OPTION::DEAL_ACT_NEW).Find("3張"), -1);
  EXPECT_EQ(m_owner.answers.size(), 2u);
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), before + 2);
}

TEST_F(DealMgrTest, RefusalsReachTheWindowAndTheUserAsTexts) {
  // Opened before the first refusal, since the count near the end covers the order sent before the
  // login as well.
  zephtest::LogCapture log;
  const double bid = Level("2330.TW", false, 2);
  // Before the login the service takes nothing.
  NewOrder('B', bid, 1000);
  int sent = -1;
  // Action 0 is handled as a new order, and this one is refused before it can count as sent.
  EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 0);
  ASSERT_EQ(m_owner.answers.size(), 1u);
  CString notIn;
  // The expected text is looked up by its code, not spelled out, so the check holds whatever
  // language the region's library speaks.
  ASSERT_TRUE(DealMgr()->XferErrorCode(2001, notIn));
  EXPECT_EQ(m_owner.answers[0].m_strErrCode, "2001");
  EXPECT_EQ(m_owner.answers[0].m_strErrMsg, notIn);
  ClearOrders();
  m_owner.answers.clear();

  LogIn();
  // A row with a check value is stopped by the library itself, a row with a broker value travels
  // to the broker first. 1500 shares are one lot and a half and fail the lot check; 400000 are 400
  // whole lots, pass it, and are then refused because fewer are held.
  struct Case {
    const char* name;
    char side;
    int vol;
    int check;   // the library's check, else 0
    int broker;  // the broker's refusal
  } cases[] = {
      {"part of a lot", 'B', 1500, ORDER_CHECK_BAD_LOT, 0},
      {"no account", 'B', 1000, ORDER_CHECK_NO_ACCOUNT, 0},
      {"more than held", 'S', 400000, 0, static_cast<int>(sim::Refusal::NoHoldings)},
  };
  for (const Case& c : cases) {
    COrder* o = NewOrder(c.side, bid, c.vol);
    // NewOrder fills in an account for each order, so this row has to take it away again.
    if (c.check == ORDER_CHECK_NO_ACCOUNT) o->m_strAccount.Empty();
  }
  // All three go in one batch: a refusal does not stop the orders behind it, and each gets its own
  // answer at the index of its row.
  EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 0);
  EXPECT_EQ(sent, 0);
  ASSERT_EQ(m_owner.answers.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    const COrder& a = m_owner.answers[i];
    EXPECT_EQ(a.m_nState, ORDER_STATE_REFUSED) << c.name;
    CString want;
    // The two sources have separate texts: a library check is worded by OrderCheckErrorString, a
    // broker's refusal by XferErrorCode, and the latter also leaves its code and the broker's
    // rejected state in the answer.
    if (c.check) {
      want = COrderUtil::OrderCheckErrorString(c.check, "", 999);
    } else {
      ASSERT_TRUE(DealMgr()->XferErrorCode(c.broker, want));
      EXPECT_EQ(a.m_strErrCode, std::to_string(c.broker).c_str()) << c.name;
      EXPECT_EQ(a.m_nBrokerState, static_cast<int>(sim::OrderState::RejectedBroker)) << c.name;
    }
    EXPECT_EQ(a.m_strErrMsg, want) << c.name;
    EXPECT_GE(log.Count((LPCSTR)want), 1) << c.name << ": the user is shown the text";
  }
  // One from before the login and three from the table. The count is taken here because the
  // refusals that follow would add to it.
  EXPECT_EQ(log.Count("委託失敗"), 4);

  // A change without an order number is the library's refusal; an unknown action is none.
  ClearOrders();
  // A fresh order has no number yet, which is just what a change of price cannot do without.
  NewOrder('B', bid, 1000);
  EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_CHANGE_PRICE, TRUE), &sent, &m_owner), 0);
  EXPECT_EQ(m_owner.answers.back().m_strErrMsg, COrderUtil::OrderCheckErrorString(ORDER_CHECK_NO_ORDER_NO, "", 999));
  const size_t told = m_owner.answers.size();
  // Action 42 is none the manager knows, so it returns 0 without an answer. The batch still holds
  // the order refused above, and the count of answers must stay as it was.
  EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(42, TRUE), &sent, &m_owner), 0);
  EXPECT_EQ(m_owner.answers.size(), told);
}

TEST_F(DealMgrTest, OrdersOutsideTheWindowAreStampedAndRefusedBeforeSending) {
  LogIn();
  // After the close (13:30), before the pre-order span (14:30).
  m_market->GetClock().SetStepped(tradetest::Tw(tradetest::kDay, 140000));
  m_market->Step();
  COrder probe;
  probe.m_strTSID = "SIMS";
  probe.m_strAccount = "0012345";
  probe.m_strSymbolID = "2330.TW";
  // The call succeeds even when no order can go; being closed is told by bit 8 of the flag word,
  // and the date stays on the current day.
  ASSERT_TRUE(DealMgr()->GetOrderTDate(probe));
  EXPECT_EQ(probe.m_nFlag & 8, 8);
  EXPECT_EQ(probe.m_nTDate, tradetest::kDay);
  NewOrder('B', Level("2330.TW", false, 2), 1000);
  int sent = -1;
  EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 0);
  ASSERT_EQ(m_owner.answers.size(), 1u);
  // The refusal is the library's own check of that closed state, so the broker's list stays empty.
  EXPECT_EQ(m_owner.answers[0].m_strErrMsg, COrderUtil::OrderCheckErrorString(ORDER_CHECK_CLOSED, "", 999));
  EXPECT_TRUE(QuillSimBroker()->Orders("0012345").empty()) << "nothing reached the broker";
  // In the pre-order span the next day's order is taken.
  m_market->GetClock().SetStepped(tradetest::Tw(tradetest::kDay, 150000));
  m_market->Step();
  // The same probe is used again on purpose: bit 8 was set an hour of market time earlier, so this
  // shows that the call clears it and does not only ever add it.
  ASSERT_TRUE(DealMgr()->GetOrderTDate(probe));
  EXPECT_EQ(probe.m_nFlag & 8, 0);
  EXPECT_EQ(probe.m_bPreOrder, 1);
  // Asked only to be later, because the next trading day need not be the next calendar day.
  EXPECT_GT(probe.m_nTDate, tradetest::kDay);
  probe.m_strAccount = "9999999";
  EXPECT_FALSE(DealMgr()->GetOrderTDate(probe)) << "not the service's account";
}

// A chart's order marks: the day's orders and fills of its symbol, and the
// notice that they changed, posted once per trade notice of orders.
TEST_F(DealMgrTest, TradeCenterGivesTheDaysOrdersAndFillsOfASymbol) {
  // Stands in for a chart window and counts the change notices posted to it.
  struct Chart : CWnd {
    int changed = 0;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
      // The comma expression counts the message and then returns 0 as the handled result.
      if (msg == WM_TRADE_DATA_CHANGE) return ++changed, 0;
      return CWnd::WindowProc(msg, wp, lp);
    }
  } chart;
  ASSERT_TRUE(chart.CreateEx(0, NULL, "chart", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  ASSERT_TRUE(CTradeCenter::AddNotifyWnd(chart.GetSafeHwnd()));
  // Registering the same window twice succeeds but keeps one entry. The count of notices and the
  // failing second removal at the end both depend on that.
  ASSERT_TRUE(CTradeCenter::AddNotifyWnd(chart.GetSafeHwnd()));
  CPtrArray recs;
  EXPECT_EQ(CTradeCenter::GetQueryData(0, 0, "", "2330.TW", recs), 0) << "nobody logged in";

  LogIn();
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  NewOrder('B', Level("2330.TW", true, 0), 1000);
  NewOrder('S', Level("2330.TW", true, 4), 1000);  // of the holding, resting
  NewOrder('B', Level("2317.TW", false, 4), 1000, "2317.TW");
  int sent = 0;
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 1);
  ASSERT_EQ(sent, 3);
  // Counting starts after the send and before the pump, which delivers the notices posted to the
  // chart.
  chart.changed = 0;
  tradetest::Pump();
  EXPECT_GT(chart.changed, 0);
  int orderNotices = 0;
  // Each comparison adds 1 or 0. The kinds from QUILL_NOTIFY_LISTS to QUILL_NOTIFY_ORDER are the
  // ones passed on to charts, so other notices must not be counted.
  for (const auto& n : m_owner.notices) orderNotices += n.first >= QUILL_NOTIFY_LISTS && n.first <= QUILL_NOTIFY_ORDER;
  EXPECT_EQ(chart.changed, orderNotices) << "one notice each, the window registered once";

  CStockKey* key = StockMgr()->AddPoolStockKey("2330.TW");
  // The deal type is worked out from the symbol's key. A missing key gives 99, and a query with 99
  // further down returns no records.
  const int deal = CTradeCenter::GetDealType(key);
  EXPECT_EQ(deal, 0);
  EXPECT_EQ(CTradeCenter::GetDealType(nullptr), 99);
  COrder picked;
  picked.m_strSymbolID = "2330.TW";
  // ORDER_MARKET_PRICE is a marker and not a price: FillPriceData turns it into price type 4 with
  // a price of 0, and fills in the symbol's name on the way.
  picked.m_dPrice = ORDER_MARKET_PRICE;
  ASSERT_TRUE(CTradeUtility::FillPriceData(picked, key));
  EXPECT_EQ(picked.m_nPriceType, 4);
  EXPECT_EQ(picked.m_dPrice, 0);
  EXPECT_FALSE(picked.m_strSymbolName.IsEmpty());
  picked.m_strSymbolID = "2317.TW";
  EXPECT_FALSE(CTradeUtility::FillPriceData(picked, key)) << "the key of another symbol";
  // The second argument chooses orders (0) or fills (1), and an empty account does not narrow the
  // search. Of the three orders sent, two are in this symbol.
  ASSERT_EQ(CTradeCenter::GetQueryData(deal, 0, "", "2330.TW", recs), 2) << "the other symbol's order stays out";
  for (INT_PTR i = 0; i < recs.GetSize(); ++i) {
    // The records are allocated for the caller. The array stores untyped pointers, so each must be
    // cast to its real type before it is deleted.
    const auto* r = static_cast<const CTradeCenterRec*>(recs[i]);
    EXPECT_EQ(r->nKind, 0);
    // Pairing by index works because the two orders of this symbol were put into m_orders ahead of
    // the third one.
    EXPECT_EQ(r->cBS, m_orders[i]->m_cBS);
    EXPECT_EQ(r->nDecimals, 2);
    EXPECT_DOUBLE_EQ(r->dPrice, m_orders[i]->m_dPrice);
    EXPECT_EQ(r->tTime, m_orders[i]->m_tCreate);
    delete r;
  }
  // Emptied before the next query, since its pointers have just been deleted.
  recs.RemoveAll();
  // Only the buy at the best ask has matched; the sell is still resting and so appears among the
  // orders but not among the fills.
  ASSERT_EQ(CTradeCenter::GetQueryData(deal, 1, "0012345", "2330.TW", recs), 1) << "the marketable one filled";
  const auto* fill = static_cast<const CTradeCenterRec*>(recs[0]);
  EXPECT_EQ(fill->nKind, 1);
  EXPECT_EQ(fill->nVol, 1000);
  delete fill;
  recs.RemoveAll();
  EXPECT_EQ(CTradeCenter::GetQueryData(99, 0, "", "2330.TW", recs), 0);
  // Taken off the list before the window is destroyed, so that nothing is posted to a dead handle.
  EXPECT_TRUE(CTradeCenter::RemoveNotifyWnd(chart.GetSafeHwnd()));
  EXPECT_FALSE(CTradeCenter::RemoveNotifyWnd(chart.GetSafeHwnd()));
  chart.DestroyWindow();
}

TEST(TradeUtility, TradeTypesUnitsAndPriceData) {
  // Each row gives a raw trade type, the kind it maps to and that kind's bit. Several raw types
  // can share a kind, as 0 and 1 do, and two kinds can share a bit: type 10 is a spread but has
  // the futures bit 2. An unknown type such as 77 ends with no bit.
  struct Case {
    int tt, kind, mask;
  } cases[] = {{0, TRADE_TYPE_STOCK, 1},        {1, TRADE_TYPE_STOCK, 1},       {11, TRADE_TYPE_ODD_INTRADAY, 128},
               {5, TRADE_TYPE_FUTURES, 2},      {10, TRADE_TYPE_SPREAD, 2},     {6, TRADE_TYPE_OPTIONS, 4},
               {8, TRADE_TYPE_COMBINATION, 8},  {9, TRADE_TYPE_EMERGING, 32},   {100, TRADE_TYPE_OVERSEAS, 16},
               {77, TRADE_TYPE_NONE, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CTradeUtility::TransTTToTradeType(c.tt), c.kind) << c.tt;
    EXPECT_EQ(CTradeUtility::TradeTypeMask(CTradeUtility::TransTTToTradeType(c.tt)), c.mask) << c.tt;
  }
  BOOL lots = FALSE;
  // 3000 in units of 1000 is a whole 3 lots, so the answer is in lots and the flag is TRUE. 3500
  // does not divide evenly, so the full share count is shown and the flag goes back to FALSE.
  EXPECT_EQ(CTradeFormatUtil::GetEmergeVOL(3000, 1000, &lots), "3");
  EXPECT_TRUE(lots);
  EXPECT_EQ(CTradeFormatUtil::GetEmergeVOL(3500, 1000, &lots), "3,500");
  EXPECT_FALSE(lots);
  // This test has no fixture to restore the resource handle, so it keeps the old one and puts it
  // back itself.
  const HINSTANCE resources = AfxGetResourceHandle();  // the units are the region's words
  AfxSetResourceHandle(zephtest::RegionLibrary());
  EXPECT_EQ(DealMgr()->GetTradeUnitConverter()->GetQueryBigUnit(), "張");
  EXPECT_EQ(DealMgr()->GetTradeUnitConverter()->GetQuerySmallUnit(), "股");
  AfxSetResourceHandle(resources);
  COrder o;
  o.m_strSymbolID = "2330.TW";
  o.m_dPrice = ORDER_MARKET_PRICE;
  EXPECT_FALSE(CTradeUtility::FillPriceData(o, nullptr));
  EXPECT_EQ(o.m_dPrice, ORDER_MARKET_PRICE) << "untouched without a key";
}

// The hedge checks: the account's hedge word grants them, for listed stocks only.
TEST(DealMgrHedge, TheHedgeWordGrantsHedgesOfListedStocks) {
  // Hedge and hedge sell are separate bits, and neither grants the other. The bits count only for
  // .TW and .TWO symbols: with the same word the .TF and .HK rows and the empty symbol are denied.
  struct Case {
    const char* symbol;
    int word;
    BOOL hedge, sell;
  } cases[] = {{"2330.TW", 0, FALSE, FALSE},     {"2330.TW", QUILLP_HEDGE, TRUE, FALSE},
               {"2330.TW", QUILLP_HEDGE_SELL, FALSE, TRUE}, {"6488.TWO", QUILLP_HEDGE | QUILLP_HEDGE_SELL, TRUE, TRUE},
               {"TXFA7.TF", QUILLP_HEDGE | QUILLP_HEDGE_SELL, FALSE, FALSE}, {"0700.HK", QUILLP_HEDGE, FALSE, FALSE},
               {"", QUILLP_HEDGE, FALSE, FALSE}};
  for (const Case& c : cases) {
    QUILLP_ACCINFO a{};
    a.nHedge = c.word;
    EXPECT_EQ(CDealMgr::CanHedge(c.symbol, &a, 0), c.hedge) << c.symbol << " " << c.word;
    EXPECT_EQ(CDealMgr::CanHedgeSell(c.symbol, &a), c.sell) << c.symbol << " " << c.word;
  }
  // Without an account record there is no hedge word, and the answer is no, even for a symbol that
  // would qualify.
  EXPECT_FALSE(CDealMgr::CanHedge("2330.TW", nullptr, 0));
  EXPECT_FALSE(CDealMgr::CanHedgeSell("2330.TW", nullptr));
}

// A request the broker has not answered yet: HandleRequest blocks while
// messages flow; an answer given inside the wait ends it, CancelRequest from
// a handler inside it gives the request up.
TEST_F(DealMgrTest, HandleRequestWaitsForTheAnswerOrItsCancel) {
  // Lives on the stack, so AddRef and Release return a constant and never delete.
  struct Answer : ITSResult {
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    int GetResultCode() override { return 0; }
    const char* GetErrorCode() override { return ""; }
    const char* GetMessageText() override { return ""; }
  };
  // A request that runs until it is cancelled. It has no result until the test sets answer, and it
  // keeps the event handle given to Call so that the test can end the wait itself.
  struct Pending : ITSRequest {
    Answer* answer = nullptr;  // once answered
    HANDLE event = nullptr;
    bool cancelled = false;
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    void GetIDs(int* a, int* b) override { *a = 1, *b = 0; }
    void SetNotify(const QUILLP_NOTIFY_INFO*) override {}
    // Stores the event that HandleRequest waits on and returns 0 for a request that has started.
    int Call(int, int, HANDLE h) override { return event = h, 0; }
    int CallNoWait() override { return 0; }
    BOOL IsRunning() override { return !cancelled; }
    void Cancel() override { cancelled = true; }
    // Writes the pointer in either case, so the caller sees null while there is no answer, and
    // returns 1 only when there is one.
    int GetResult(ITSResult** out) override { return *out = answer, answer ? 1 : 0; }
  };
  // Runs the stored action when its private message arrives. The message is posted and not sent,
  // so it stays in the queue until HandleRequest pumps messages, and the action runs inside the
  // wait.
  struct Actions : CWnd {
    std::function<void()> run;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
      if (msg == WM_APP + 9) return run(), 0;
      return CWnd::WindowProc(msg, wp, lp);
    }
  } actions;
  ASSERT_TRUE(actions.CreateEx(0, NULL, "actions", WS_POPUP, 0, 0, 10, 10, NULL, NULL));

  Pending p;
  actions.run = [&] { DealMgr()->CancelRequest(); };
  ASSERT_TRUE(actions.PostMessage(WM_APP + 9));
  // Begins as an invalid non-null pointer, so that finding null afterwards proves the call cleared
  // it.
  ITSResult* r = reinterpret_cast<ITSResult*>(1);
  EXPECT_FALSE(DealMgr()->HandleRequest(&p, &r, 0));
  EXPECT_TRUE(p.cancelled);
  EXPECT_EQ(r, nullptr);

  // Answered inside the wait: the result is the request's.
  Pending q;
  Answer a;
  actions.run = [&] {
    // The answer is in place before the event is set, because the end of the wait makes
    // HandleRequest ask for the result.
    q.answer = &a;
    SetEvent(q.event);
  };
  ASSERT_TRUE(actions.PostMessage(WM_APP + 9));
  EXPECT_TRUE(DealMgr()->HandleRequest(&q, &r, 0));
  EXPECT_EQ(r, &a);
  EXPECT_FALSE(q.cancelled) << "an answered request is not cancelled";
  actions.DestroyWindow();
}

// The trade tab's and the trade book's view titles, its menus, the strategy
// cards and the refusal texts are the region's own: each edition reads its
// language.
TEST_F(DealMgrTest, TheTradeLayoutsTitlesCardsAndRefusalsAreTheRegionsTexts) {
  // The expected texts are char8_t literals and so stay UTF-8 whatever code page is active. The
  // library's texts come in the region's code page and are converted before the two are compared.
  struct Case {
    bool simplified;
    unsigned codePage;
    std::vector<const char8_t*> layout;
    const char8_t* refusal;
  } cases[] = {
      {true, 936,
       {u8"Description=\"证券下单\"", u8"Description=\"期权委托\" Footer", u8"Name=\"买权多头价差\"",
        u8"Description=\"温和看涨，损益皆有限\"", u8"Text=\"账务(&amp;A)\"", u8"Text=\"对账单查询\""},
       u8"库存不足"},
      {false, 950,
       {u8"Description=\"證券下單\"", u8"Description=\"期權委託\" Footer", u8"Name=\"買權多頭價差\"",
        u8"Description=\"溫和看漲，損益皆有限\"", u8"Text=\"帳務(&amp;A)\"", u8"Text=\"對帳單查詢\""},
       u8"庫存不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    // Code page and resource library must change together: ToUtf8 decodes by the current code
    // page, and the bytes of one region read by the other's page would match nothing.
    zwin::SetAnsiCodePage(c.codePage);
    AfxSetResourceHandle(zephtest::RegionLibrary(c.simplified));
    // The four layouts are joined into one string, so each expected text need only turn up in one
    // of them.
    const std::string xml = zwin::ToUtf8(std::string(CLayoutBuilder::GetLayoutXML(0, "SIMS")) +
                                         std::string(CLayoutBuilder::GetLayoutXML(0, "SIMF")) +
                                         std::string(CLayoutBuilder::GetTradeBookXML("SIMF")) +
                                         std::string(CLayoutBuilder::GetMenuXML(1, "SIMS")));
    for (const char8_t* text : c.layout)
      EXPECT_NE(xml.find(reinterpret_cast<const char*>(text)), std::string::npos) << reinterpret_cast<const char*>(text);
    CString refusal;
    ASSERT_TRUE(DealMgr()->XferErrorCode(1011, refusal));
    EXPECT_EQ(zwin::ToUtf8(std::string(refusal)), reinterpret_cast<const char*>(c.refusal));
  }
  // The last row leaves code page 950 in force, so only the library is set again here. Reordering
  // the table would change that.
  AfxSetResourceHandle(zephtest::RegionLibrary());
}

// The service's settings for the login and password dialogs, the message
// manager and the trade manager, from the install image's broker.
TEST_F(DealMgrTest, ServiceMessagesDefaultsAndCertificateDays) {
  // Service, number and key must all fit: SIMS has 10002 under LoginDBMessage, yet the same number
  // with PwdMessage finds nothing.
  struct Msg {
    const char* service;
    int number;
    const char* key;
    bool found;
  } msgs[] = {
      {"SIMS", 10002, "LoginDBMessage", true}, {"SIMS", 10013, "LoginADMessage", true},
      {"SIMS", 10003, "PwdMessage", true},     {"SIMF", 10002, "LoginDBMessage", true},
      {"SIMF", 10013, "LoginADMessage", false}, {"SIMS", 10002, "PwdMessage", false},
      {"NOPE", 10002, "LoginDBMessage", false}, {"", 10003, "PwdMessage", false},
  };
  for (const Msg& m : msgs) {
    // The outputs start with values that no row expects, so a failed call has to reset them and
    // cannot just return.
    CString url = "x", html = "x";
    int h = -1, w = -1;
    EXPECT_EQ(DealMgr()->GetHtmlTextMessage(m.service, m.number, m.key, url, html, h, w), m.found ? TRUE : FALSE)
        << m.service << " " << m.number << " " << m.key;
    EXPECT_TRUE(url.IsEmpty()) << "the image's pages are texts, not addresses";
    EXPECT_EQ(html.Find("<html>") == 0, m.found) << m.service << " " << m.number;
    EXPECT_EQ(h, m.found ? 48 : 0) << m.service << " " << m.number;
  }

  struct Def {
    const char* service;  // "" the active one (SIMS)
    BOOL known;
    int logout, fixedOffset;
  } defs[] = {{"SIMS", TRUE, 1, 0}, {"SIMF", TRUE, 0, 1}, {"", TRUE, 1, 0}, {"NOPE", FALSE, 0, 0}};
  // Needed before the loop: the row with the empty service id reads the active service and expects
  // the values of SIMS.
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  for (const Def& d : defs) {
    TradeDefaultSetting t;
    // 9 is expected by no row, so even the unknown service, which answers FALSE, must have written
    // its 0.
    t.nLogoutOnPwdRefuse = 9;
    EXPECT_EQ(DealMgr()->GetTradeDefaultSetting(d.service, t), d.known) << d.service;
    EXPECT_EQ(t.nLogoutOnPwdRefuse, d.logout) << d.service;
    EXPECT_EQ(t.nFixedOffset, d.fixedOffset) << d.service;
    // The positions other windows read keep the record's defaults.
    const int* f = reinterpret_cast<const int*>(&t);
    EXPECT_EQ(f[0], 'N') << d.service;
    EXPECT_EQ(f[7], d.logout) << d.service << ": the eighth field";
    EXPECT_EQ(f[10], 7);
    EXPECT_EQ(f[11], 1);
    EXPECT_EQ(f[12], 0);
  }

  int days = 0;
  EXPECT_TRUE(DealMgr()->GetCASetting("SIMS", days));
  EXPECT_EQ(days, 30);
  // Set back to 0, so the 30 found after the failing call was written by that call and is not left
  // from the one before.
  days = 0;
  EXPECT_FALSE(DealMgr()->GetCASetting("NOPE", days));
  EXPECT_EQ(days, 30) << "the default when it fails";

  CString msgId = "x";
  int width = 9;
  EXPECT_FALSE(DealMgr()->GetMsgSpecialRefSetting("SIMS", msgId, width)) << "the image's services have none";
  EXPECT_TRUE(msgId.IsEmpty());
  EXPECT_EQ(width, 0);
}

// A broker whose service sets a special message reference and its own day count.
class DealMgrSettingsTest : public DealMgrTest {
 protected:
  // Gives the fixture an edited copy of the installed broker file, written to the test's folder
  // together with two small logo pictures. The installed file itself is only read.
  std::string BrokerPath() override {
    std::ifstream in(zephtest::InstallPath("Sim/Broker.xml"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Must match the installed file letter for letter. When it is not found the function returns
    // no path, so an unedited copy never passes for the changed settings.
    const std::string from = "<Defaults caDays=\"30\" logoutOnPwdRefuse=\"1\"/>";
    const size_t at = text.find(from);
    if (at == std::string::npos) return std::string();
    // The new element leaves out logoutOnPwdRefuse on purpose; the test below then expects 0 where
    // the installed file gives 1.
    text.replace(at, from.size(), "<Defaults caDays=\"14\" msgSpecialId=\"SPX\" msgSpecialWidth=\"4\"/>");
    const std::string svc = "<Service id=\"SIMS\" ";
    const size_t s = text.find(svc);
    if (s == std::string::npos) return std::string();
    // The text searched for ends with a space and so does the inserted one, which keeps the new
    // attribute apart from the one behind it.
    text.insert(s + svc.size(), "logo=\"logo.bmp\" ");
    // A w x 2 bitmap of 24 bits (w of 3 or 4: rows of 12 bytes, padded), bottom up:
    // the service's 3 wide, the simplified edition's picture beside it 4 wide.
    for (const uint32_t w : {3u, 4u}) {
      std::string bmp = "BM";
      // Writes the low byte first, as the bitmap format asks, whatever the machine's own byte
      // order: 78 becomes 4E 00 00 00.
      auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF); };
      auto u16 = [&](uint16_t v) { bmp += static_cast<char>(v & 0xFF), bmp += static_cast<char>(v >> 8); };
      // The pixels begin at 54, which is 14 bytes of file header and 40 of info header. Two rows
      // of 12 bytes make 24 bytes of pixels and a file of 78.
      u32(54 + 24), u32(0), u32(54), u32(40), u32(w), u32(2), u16(1), u16(24), u32(0), u32(24), u32(2835), u32(2835),
          u32(0), u32(0);
      for (int row = 0; row < 2; ++row) {
        for (uint32_t x = 0; x < w; ++x) bmp += std::string("\x20\x40\xC0", 3);
        // Bitmap rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and need 3
        // more, 4 pixels take 12 and need none.
        bmp += std::string(12 - 3 * w, '\0');
      }
      // The stream is a temporary and closes at the end of the statement, so the picture is
      // complete on disk before the path is returned.
      std::ofstream(m_dir.file(w == 3 ? "logo.bmp" : "logoCN.bmp"), std::ios::binary) << bmp;
    }
    const std::string path = m_dir.file("Broker.xml");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(DealMgrSettingsTest, SpecialMessageReferenceAndDayCountOfTheService) {
  CString msgId;
  int width = 0;
  ASSERT_TRUE(DealMgr()->GetMsgSpecialRefSetting("SIMS", msgId, width));
  EXPECT_EQ(msgId, "SPX");
  EXPECT_EQ(width, 4);
  // Settings belong to one service: SIMF gets nothing from what was set for SIMS.
  EXPECT_FALSE(DealMgr()->GetMsgSpecialRefSetting("SIMF", msgId, width));
  EXPECT_FALSE(DealMgr()->GetMsgSpecialRefSetting(nullptr, msgId, width));
  int days = 0;
  EXPECT_TRUE(DealMgr()->GetCASetting("SIMS", days));
  EXPECT_EQ(days, 14);
  TradeDefaultSetting t;
  EXPECT_TRUE(DealMgr()->GetTradeDefaultSetting("SIMS", t));
  EXPECT_EQ(t.nLogoutOnPwdRefuse, 0);

  // The service's logo from its file beside the broker file, the simplified
  // edition's own picture when there is one; none elsewhere.
  const auto logoWidth = [](HBITMAP logo) {
    BITMAP bm{};
    const bool read = logo && ::GetObjectA(logo, sizeof bm, &bm);
    if (logo) ::DeleteObject(logo);
    return read && bm.bmHeight == 2 ? bm.bmWidth : 0;
  };
  // Puts the code page back even when a failed ASSERT leaves the test early.
  struct Restore {
    ~Restore() { zwin::SetAnsiCodePage(950); }
  } restore;
  EXPECT_EQ(logoWidth(QuillLoadBitmap("SIMS")), 3);
  zwin::SetAnsiCodePage(936);
  EXPECT_EQ(logoWidth(QuillLoadBitmap("SIMS")), 4);
  std::remove(m_dir.file("logoCN.bmp").c_str());
  // The width goes from 4 back to 3 once the file is removed, so the picture is looked up at each
  // call and not remembered.
  EXPECT_EQ(logoWidth(QuillLoadBitmap("SIMS")), 3) << "none shipped: the service's";
  zwin::SetAnsiCodePage(950);
  EXPECT_EQ(QuillLoadBitmap("SIMF"), nullptr);
  EXPECT_EQ(QuillLoadBitmap("NOPE"), nullptr);
  EXPECT_EQ(QuillLoadBitmap(nullptr), nullptr);
}

// The login's account records in the library's order: by kind, then branch, then id; stable.
TEST(DealMgrAccounts, ReOrderAccountSortsByKindBranchAndIdAndTheSettingsFolder) {
  struct Rec {
    int kind;
    const char* branch;
    const char* id;
    const char* name;
  };
  // The names mark where each record ends up. Kind decides first, so h comes last although its
  // branch is the lowest; within kind 1, branch 9A95 precedes 9A96, and a2 and a3, equal in all
  // three keys, show that the sort is stable.
  const Rec in[] = {{2, "F021000", "0000009", "f"},  {1, "9A96", "0000001", "b"}, {3, "9A95", "0000002", "h"},
                    {1, "9A95", "0000007", "a2"}, {1, "9A95", "0000003", "a1"}, {1, "9A95", "0000007", "a3"}};
  std::vector<QUILLP_ACCINFO> recs(std::size(in));
  for (size_t i = 0; i < recs.size(); ++i) {
    recs[i].nKind = in[i].kind;
    tradetest::Put(recs[i].branch, in[i].branch);
    tradetest::Put(recs[i].id, in[i].id);
    tradetest::Put(recs[i].name, in[i].name);
  }
  // Sorts the caller's array in place.
  ASSERT_TRUE(DealMgr()->ReOrderAccount(recs.data(), static_cast<int>(recs.size())));
  std::vector<std::string> names;
  for (const QUILLP_ACCINFO& r : recs) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a3", "b", "f", "h"})) << "equal keys keep their order";
  EXPECT_FALSE(DealMgr()->ReOrderAccount(nullptr, 3));
  // The settings folder: an existing one is taken, a missing one keeps it.
  zephtest::TempDir dir;
  ASSERT_TRUE(DealMgr()->LoadSetting(dir.path().c_str()));
  EXPECT_FALSE(DealMgr()->LoadSetting((dir.path() + "/none").c_str()));
  EXPECT_FALSE(DealMgr()->LoadSetting(nullptr));
  // The two failed calls in between have not disturbed the folder accepted first.
  EXPECT_EQ(DealMgr()->GetSettingFolder(), dir.path().c_str());
  EXPECT_FALSE(DealMgr()->ReOrderAccount(recs.data(), 0));
}

// The account query of the query wait dialog: one account's orders of the
// day through HandleRequest; without an account, of another login, or of
// the other market the answer says so.
TEST_F(DealMgrTest, AccountTradeQueriesTakeTheRequestsAccount) {
  LogIn();
  NewOrder('B', Level("2330.TW", false, 4), 1000);
  int sent = 0;
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner), 1);
  ITSObject* obj = DealMgr()->GetTSObject("SIMS");
  ASSERT_NE(obj, nullptr);
  // The codes tell the cases apart: -4 when no account was set, 2002 for one outside this login. A
  // futures query for a securities account is no error and simply has no rows.
  struct Case {
    const char* name;
    bool futures;       // TFX_QueryTrade
    const char* account;  // null: no SetAccountInfo
    int code;           // the result's code
    int rows;
  } cases[] = {
      {"the securities account", false, "0012345", 0, 1},
      {"no account given", false, nullptr, -4, 0},
      {"an account of another login", false, "7654321", 2002, 0},
      {"the futures query of a securities account", true, "0012345", 0, 0},
  };
  for (const Case& c : cases) {
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(c.futures ? QuillPRequest_TFX_QueryTrade(obj, &rq) : QuillPRequest_QueryTrade(obj, &rq)) << c.name;
    if (c.account) {
      QUILLP_ACCOUNT_INFO info;
      // BuildRequestAccInfo refuses an account of another service and empties the record, so the
      // account is put in by hand; otherwise the request would never carry it to the check being
      // tested.
      if (!DealMgr()->BuildRequestAccInfo(obj, info, c.account, "", '5')) tradetest::Put(info.account, c.account);
      EXPECT_EQ(rq->SetAccountInfo(&info), 0) << c.name;
    }
    ITSResult* r = nullptr;
    // TRUE means that the request ran and has a result, even when it was turned down; the refusal
    // itself is in the result code.
    ASSERT_TRUE(DealMgr()->HandleRequest(rq, &r, 0)) << c.name;
    EXPECT_EQ(r->GetResultCode(), c.code) << c.name << ": " << r->GetMessageText();
    int rows = -1;
    if (c.futures) {
      ITSResultTFXQueryOrder* t = nullptr;
      ASSERT_TRUE(QuillPResult_TFX_QueryTrade(r, &t)) << c.name;
      rows = t->GetCount();
      t->Release();
    } else {
      ITSResultQueryOrder* t = nullptr;
      ASSERT_TRUE(QuillPResult_QueryTrade(r, &t)) << c.name;
      ITSResultTFXQueryOrder* other = nullptr;
      EXPECT_FALSE(QuillPResult_TFX_QueryTrade(r, &other)) << c.name << ": one kind per result";
      rows = t->GetCount();
      t->Release();
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    r->Release();
    rq->Release();
  }
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryTrade(obj, &rq));
  QUILLP_ACCOUNT_INFO empty{};
  // Both an empty record and a null one are turned down when they are set, with a negative code,
  // before any request is run.
  EXPECT_LT(rq->SetAccountInfo(&empty), 0) << "a record without an account";
  EXPECT_LT(rq->SetAccountInfo(nullptr), 0);
  rq->Release();
  EXPECT_FALSE(QuillPRequest_QueryTrade(nullptr, &rq));
  obj->Release();
}

// One order's own row for the report's order message: by the broker's id
// (securities) or the number (futures), of the request's account only.
TEST_F(DealMgrTest, OneOrdersOwnRowByIdOrNumber) {
  LogIn();
  NewOrder('B', Level("2330.TW", false, 4), 1000);
  int sent = 0;
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner), 1);
  const std::vector<sim::BrokerOrder> orders = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(orders.size(), 1u);
  ITSObject* obj = DealMgr()->GetTSObject("SIMS");
  ASSERT_NE(obj, nullptr);
  // -4 stands for a missing account, 2002 for one of another login and 2004 for an order that does
  // not exist. Each row breaks one thing, so the codes cannot be mixed up.
  struct Case {
    const char* name;
    bool futures;
    std::string key;      // the order id or number
    const char* account;  // null: no SetAccountInfo
    int code;
    int rows;
  } cases[] = {
      {"by id", false, std::to_string(orders[0].id), "0012345", 0, 1},
      {"no account given", false, std::to_string(orders[0].id), nullptr, -4, 0},
      {"another login's account", false, std::to_string(orders[0].id), "7654321", 2002, 0},
      {"no such id", false, "999", "0012345", 2004, 0},
      {"futures: no such number", true, "ZZZZZ", "0012345", 2004, 0},
      {"futures: no account given", true, orders[0].number, nullptr, -4, 0},
  };
  for (const Case& c : cases) {
    ITSRequest* rq = nullptr;
    if (c.futures) {
      QUILLP_TFX_QUERY_INFO q{};
      q.nSilent = 1;
      // In these two queries the field named account carries the order's key, here its number and
      // in the other branch its id. The account itself travels separately through SetAccountInfo.
      tradetest::Put(q.account, c.key);
      ASSERT_TRUE(QuillPRequest_TFXQueryOrder(obj, &rq, &q)) << c.name;
    } else {
      QUILLP_QUERY_INFO q{};
      q.nDate = tradetest::kDay;
      q.nSilent = 1;
      tradetest::Put(q.account, c.key);
      ASSERT_TRUE(QuillPRequest_QueryOrder(obj, &rq, &q)) << c.name;
    }
    if (c.account) {
      QUILLP_ACCOUNT_INFO info;
      // As in the account query above, a refused account is written in by hand so that the request
      // still carries it.
      if (!DealMgr()->BuildRequestAccInfo(obj, info, c.account, "", '5')) tradetest::Put(info.account, c.account);
      ASSERT_EQ(rq->SetAccountInfo(&info), 0) << c.name;
    }
    ITSResult* r = nullptr;
    ASSERT_TRUE(DealMgr()->HandleRequest(rq, &r, 0)) << c.name;
    EXPECT_EQ(r->GetResultCode(), c.code) << c.name << ": " << r->GetMessageText();
    if (c.futures) {
      ITSResultTFXQueryOrderDetail* t = nullptr;
      ASSERT_TRUE(QuillPResult_TFXQueryOrder(r, &t)) << c.name;
      EXPECT_EQ(t->GetCount(), c.rows) << c.name;
      t->Release();
    } else {
      ITSResultQueryOrderDetail* t = nullptr;
      ASSERT_TRUE(QuillPResult_QueryOrder(r, &t)) << c.name;
      EXPECT_EQ(t->GetCount(), c.rows) << c.name;
      if (c.rows) {
        QUILLP_QUERYORDERDETAIL_RECORD rec{};
        ASSERT_EQ(t->GetRecord(0, &rec), 1);
        // The error code is read at offset 684, which holds the record's layout fixed as well as
        // its value.
        const char* raw = reinterpret_cast<const char*>(&rec);
        EXPECT_STREQ(rec.number, orders[0].number.c_str());
        EXPECT_STREQ(raw + 684, "") << "an accepted order has no error code";
        EXPECT_EQ(rec.nRowKind, 0) << "the order's own row";
      }
      // A securities result cannot be opened as a futures one, so a caller that mixes them up is
      // refused and does not read the wrong record.
      ITSResultTFXQueryOrderDetail* other = nullptr;
      EXPECT_FALSE(QuillPResult_TFXQueryOrder(r, &other)) << c.name;
      t->Release();
    }
    r->Release();
    rq->Release();
  }
  ITSRequest* rq = nullptr;
  EXPECT_FALSE(QuillPRequest_QueryOrder(obj, &rq, nullptr));
  EXPECT_FALSE(QuillPRequest_TFXQueryOrder(nullptr, &rq, nullptr));
  obj->Release();
}

// A futures order through the futures service: checked in contracts, sent
// with its offset, and its row read back as a futures order of a futures account.
TEST_F(DealMgrTest, FuturesOrdersGoInContractsAndComeBackAsFutures) {
  LogIn("SIMF");
  // NewOrder sets the securities service and account; the lines below replace both before sending.
  // The volume of 2 means two contracts, which the lot check for shares would have refused.
  COrder* o = NewOrder('B', Level("TXF202601.TF", true, 0), 2, "TXF202601.TF");
  o->m_strTSID = "SIMF";
  o->m_strAccount = "7654321";
  o->m_nDealKind = 1;
  // Raw trade type 5 maps to futures in the table of the TradeUtility test.
  o->m_nTradeType = 5;
  EXPECT_EQ(o->GetVolUnitTypeString(), "口");
  int sent = 0;
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 1) << (LPCSTR)o->m_strErrMsg;
  EXPECT_EQ(o->m_nMatchVol, 2);
  EXPECT_EQ(o->m_nDealKind, 1);
  // The order was made without an account kind, so the 2 comes back with the answer.
  EXPECT_EQ(o->m_nAccountKind, 2);
  const std::vector<sim::BrokerOrder> bo = QuillSimBroker()->Orders("7654321");
  ASSERT_EQ(bo.size(), 1u);
  // The broker's copy shows what was really asked for: deal kind 1 has become an opening order.
  EXPECT_EQ(bo[0].request.kind, sim::OrderKind::FuturesOpen);
  EXPECT_EQ(bo[0].request.quantity, 2);
  // Kinds the proxy's order record cannot carry are refused, never sent as another.
  ClearOrders();
  COrder* spread = NewOrder('B', Level("TXF202601.TF", true, 0), 1, "TXF202601.TF");
  spread->m_strTSID = "SIMF";
  spread->m_strAccount = "7654321";
  spread->m_nDealKind = 1;
  // Type 10 is a spread, so the order names a second symbol and its opposite side.
  spread->m_nTradeType = 10;
  spread->m_strSymbolID2 = "TXF202602.TF";
  spread->m_cBS2 = 'S';
  EXPECT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 0);
  EXPECT_EQ(spread->m_strErrMsg, COrderUtil::OrderCheckErrorString(ORDER_CHECK_NOT_SUPPORTED, "", 999));
  // Still the single order from before: the spread was stopped on this side and was not sent as a
  // plain futures order.
  EXPECT_EQ(QuillSimBroker()->Orders("7654321").size(), 1u);
  EXPECT_EQ(DealMgr()->GetAccountSupportTrade("SIMF", "7654321") & TRADE_SUPPORT_STOCK, 0);
  EXPECT_NE(DealMgr()->GetAccountSupportTrade("SIMF", "7654321") & TRADE_SUPPORT_FUTURES, 0);
}

}  // namespace

namespace {

// What a service's pane trades: its bar type, no external program, and the
// symbol types its markets take.
TEST_F(DealMgrTest, ServicesTakeTheSymbolTypesOfTheirMarketsOnOrderForms) {
  // The same symbol type can be taken by one service and refused by the other: 1 goes with SIMS
  // and 6 with SIMF. An unknown service takes none.
  struct Case {
    const char* service;
    int symbolType;
    BOOL supported;
  } cases[] = {
      {"SIMS", 1, TRUE},  {"SIMS", 6, FALSE}, {"SIMS", 9, FALSE}, {"SIMS", 2, FALSE},  // an index trades nowhere
      {"SIMS", 12, TRUE}, {"SIMF", 6, TRUE},  {"SIMF", 9, TRUE},  {"SIMF", 1, FALSE}, {"NOSUCH", 1, FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DealMgr()->IsSupportedTradeSymbolType(c.service, c.symbolType), c.supported)
        << c.service << " " << c.symbolType;
  for (const char* s : {"SIMS", "SIMF"}) {
    EXPECT_EQ(DealMgr()->GetTradeBarType(s), 0) << s;
    EXPECT_TRUE(DealMgr()->GetTradeExe(s).IsEmpty()) << s;
  }
  EXPECT_EQ(CDealMgr::DealKindSupportBits(6), CDealMgr::DealKindSupportBits(1)) << "a spread is a futures order";
  // An unsupported kind has no bits, so a test against a service's mask fails for it.
  EXPECT_EQ(CDealMgr::DealKindSupportBits(7), 0u);
}

}  // namespace
