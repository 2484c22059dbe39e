// The trade bar's order forms over the simulated broker: what a form shows
// becomes the order it posts (1335 to the bar's owner), Enter sends once per
// press, the confirmation takes only keys pressed while it shows, a send
// asked while one runs is refused, and the library's checks refuse what the
// broker must never see.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DealConfirmDlg.h"
#include "DealMgr.h"
#include "DialogDriver.h"
#include "LogCapture.h"
#include "Order.h"
#include "OrderUtil.h"
#include "RegionLibrary.h"
#include "StockMgr2.h"
#include "TradeBar.h"
#include "TradeOrderForm.h"
#include "TradeTestSupport.h"

namespace {

// The bar's owner as the main frame is: a 1335 of code -1 sends its order
// through the library (confirmed by the user) and frees it.
class OwnerWnd : public CWnd {
 public:
  // Counts each order message received; a test sets it back to zero before the send it measures.
  int posted = 0;
  int sentOk = 0;
  // Not reset between cases, so it records the codes of a whole test in order.
  std::vector<int> codes;

 protected:
  // The LPARAM carries a heap order whose ownership passes to this window, so it is deleted here
  // whatever the code was.
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_TRADE_ACTION) {
      ++posted;
      codes.push_back(static_cast<int>(wp));
      CTypedPtrArray<CPtrArray, COrder*> one;
      one.Add(reinterpret_cast<COrder*>(lp));
      int sent = 0;
      // The confirmation runs inside this call, so the order has to stay alive until it returns.
      if (static_cast<int>(wp) == -1) sentOk += DealMgr()->SendOrder(one, AUTH_OPTION::DEAL_ACT_NEW, &sent, this);
      // The array holds bare pointers and frees none of them, hence the explicit delete.
      delete one[0];
      return 1;
    }
    return CWnd::WindowProc(msg, wp, lp);
  }
};

using tradetest::PumpTranslated;

void PostKey(HWND h, UINT vk, bool repeat) {
  // Bit 30 of a key message's LPARAM says the key was already down, which is how an auto-repeat
  // differs from a fresh press. The low word is the repeat count, here 1.
  PostMessageA(h, WM_KEYDOWN, vk, 1 | (repeat ? (1u << 30) : 0));
}

class TradeOrderFormTest : public tradetest::TradeFixture {
 protected:
  // The order matters: the resource handle is switched before the bar is created, the owner window
  // exists before its handle goes to Init, and the login comes before the service is made active.
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_owner.GetSafeHwnd()));
    LogIn();
    ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
    m_bar.SetupMarketInfo(DealMgr(), "SIMS");
    m_bar.SetTrade(TRADEBAR_STOCK);
    ASSERT_TRUE(m_bar.TradeBarCreate(&m_owner));
    m_bar.SetOwner(&m_owner);
    m_form = m_bar.GetActiveOrderForm();
    ASSERT_NE(m_form, nullptr);
  }
  // The bar goes before the library is terminated and the owner window after it; the resource
  // handle is put back once both windows are gone. The active service is static and would
  // otherwise carry over into the next test.
  void TearDown() override {
    m_bar.DestroyWindow();
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_owner.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }
  size_t BrokerOrders() { return QuillSimBroker()->Orders("0012345").size(); }
  HWND Item(int id) { return ::GetDlgItem(m_form->GetSafeHwnd(), id); }
  void Type(int id, const char* text) { ::SetWindowTextA(Item(id), text); }
  // Gives the distance from a grid price up to the next one. It moves up by the smallest decimal
  // unit and then searches upward: with a base of 100 and a tick of 5, 1000 becomes 1000.01, is
  // found at 1005, and the result is 5.
  double Tick(double price) {
    CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
    const double step = 1.0 / StockMgr()->GetDecimalBase(key);
    return StockMgr()->FindNearestPrice(key, price + step, 1) - price;
  }

  HINSTANCE m_oldResource = nullptr;
  OwnerWnd m_owner;
  CTradeBar m_bar;
  // Borrowed from the bar and not deleted here. It stays on the securities form, so after a change
  // of trade the active form has to be asked for again.
  CTradeOrderForm* m_form = nullptr;
};

TEST_F(TradeOrderFormTest, TheOrderIsWhatTheFormShows) {
  int stockAccounts = 0;
  // Counts the accounts of kind 1 in the service itself, so the form's list is checked against the
  // source and not against a fixed number.
  for (const CTradeAccountZepht& a : DealMgr()->GetTradeService("SIMS")->m_accounts) stockAccounts += a.nKind == 1;
  ASSERT_GT(stockAccounts, 0);
  EXPECT_EQ(m_form->GetAccountCount(), stockAccounts) << "the securities accounts only";
  ASSERT_TRUE(m_form->SetSymbol("2330"));
  EXPECT_EQ(m_form->GetSymbol(), "2330.TW");
  EXPECT_FALSE(m_form->SetSymbol("NOPE")) << "a symbol the market lacks has no key";
  // Sets the symbol again so that the checks below do not depend on what the refused one left in
  // the form.
  ASSERT_TRUE(m_form->SetSymbol("2330"));
  COrder o = m_form->GetCurrentOrder();
  EXPECT_EQ(o.m_strTSID, "SIMS");
  EXPECT_EQ(o.m_strAccount, "0012345");
  EXPECT_EQ(o.m_cBS, 'B');
  EXPECT_EQ(o.m_nDealKind, 0);
  EXPECT_EQ(o.m_nTradeType, 0);
  EXPECT_DOUBLE_EQ(o.m_dPrice, Level("2330.TW", true, 0)) << "a buy starts at the ask";
  // The form counts lots while the order counts shares, so one lot shown becomes 1000.
  EXPECT_EQ(o.m_nVol, 1000) << "one lot";
  EXPECT_EQ(o.IsValid(StockMgr()->GetPoolStockKey("2330.TW")), ORDER_CHECK_OK);

  // A sell starts at the bid; odd lots count shares.
  dlgtest::SelectRow(m_form->GetSafeHwnd(), CTradeOrderForm::IDC_SIDE, 1, true);
  // With odd lots chosen the typed 300 goes into the order as it is, without the factor of 1000
  // that applies to lots.
  dlgtest::SelectRow(m_form->GetSafeHwnd(), CTradeOrderForm::IDC_TRADETYPE, 1, true);
  Type(CTradeOrderForm::IDC_VOL, "300");
  o = m_form->GetCurrentOrder();
  EXPECT_EQ(o.m_cBS, 'S');
  // No price was typed, so the change of side alone must have moved it from the ask to the bid.
  EXPECT_DOUBLE_EQ(o.m_dPrice, Level("2330.TW", false, 0));
  EXPECT_EQ(o.m_nTradeType, 1);
  EXPECT_EQ(o.m_nVol, 300);

  // The price steps on the tick grid; an off-grid price steps onto it.
  const double p = o.m_dPrice, tick = Tick(p);
  ASSERT_GT(tick, 0);
  CTableNumSpinCtrl priceSpin;
  priceSpin.SetTableKind(SPIN_TABLE_PRICE);
  // The second argument is the signed number of steps and the last the price to start from; the
  // value is returned, so the next call can step back from it.
  double next = m_form->GetSpinValue(0, 2, &priceSpin, p);
  EXPECT_NEAR(next, p + 2 * tick, 1e-9);
  next = m_form->GetSpinValue(0, -2, &priceSpin, next);
  EXPECT_NEAR(next, p, 1e-9);
  // Half a tick off the grid, one step up ends at p + tick and not at p + 1.5 ticks.
  EXPECT_NEAR(m_form->GetSpinValue(0, 1, &priceSpin, p + tick / 2), p + tick, 1e-9);
  EXPECT_EQ(m_form->GetSpinValue(0, 1, nullptr, p), 0) << "no spin, no kind";

  // A market order carries no price.
  dlgtest::SelectRow(m_form->GetSafeHwnd(), CTradeOrderForm::IDC_PRICETYPE, 1, true);
  o = m_form->GetCurrentOrder();
  // The second row of the list stands for price type 4, so the row index is not the value the
  // order carries.
  EXPECT_EQ(o.m_nPriceType, 4);
  EXPECT_EQ(o.m_dPrice, 0);
}

TEST_F(TradeOrderFormTest, TradeTypesWithoutAFormAreRefused) {
  zephtest::LogCapture log;
  // One is a named trade type and the other an arbitrary number; both must leave the bar on the
  // form it already shows.
  for (int t : {int(TRADEBAR_OVERSEAS), 42}) {
    EXPECT_FALSE(m_bar.ChangeTrade(t, FALSE)) << t;
    EXPECT_EQ(m_bar.GetTrade(), TRADEBAR_STOCK) << t;
  }
  // At least one line is expected for each of the two refusals.
  EXPECT_GE(log.Count("no order form of trade type"), 2);
  ASSERT_TRUE(m_bar.ChangeTrade(TRADEBAR_FUTURES, FALSE));
  CTradeOrderForm* fut = m_bar.GetActiveOrderForm();
  ASSERT_NE(fut, m_form);
  EXPECT_EQ(fut->GetDealKind(), 1);
  EXPECT_EQ(fut->GetAccountCount(), 0) << "the securities service has no futures account";
  // The securities form still exists after the change, only hidden, which is why m_form can still
  // be used here.
  EXPECT_FALSE(m_form->IsWindowVisible());
}

// An order handed to the futures form shows the offset it names (a closing
// order of an open position), and one naming none keeps the form's choice.
TEST_F(TradeOrderFormTest, AFilledOrderShowsTheOffsetItNames) {
  ASSERT_TRUE(m_bar.ChangeTrade(TRADEBAR_FUTURES, FALSE));
  CTradeOrderForm* form = m_bar.GetActiveOrderForm();
  ASSERT_NE(form, nullptr);
  COrder close;
  close.m_strSymbolID = "TXF202601.TF";
  close.m_nDealKind = 1;
  close.m_nTradeType = 5;
  close.m_cBS = 'S';
  close.m_nVol = 2;
  // The rows build on each other: the offset 0 expects 3 because the row before left 3 in the
  // form. Reordering them would change what is expected.
  const struct {
    int offset;
    int shown;
  } cases[] = {{1, 1}, {3, 3}, {0, 3}, {2, 2}};
  for (const auto& c : cases) {
    close.m_nOffset = c.offset;
    form->FillOrder(close, 0, TRUE);
    EXPECT_EQ(form->GetCurrentOrder().m_nOffset, c.shown) << c.offset;
  }
}

// The two-leg forms (option combinations, futures spreads) show both legs
// with their sides; the order's side is the second leg's and its price the
// net price, which may be below zero.
TEST_F(TradeOrderFormTest, TheTwoLegFormsTakeBothLegsAndANetPrice) {
  // The second leg is shown by its bare code, without the ".TF" suffix, while the order read back
  // must carry the full symbol. The price of -4.5 makes sure a negative net price survives the
  // trip through the form.
  const struct Case {
    int bar, dealKind, tradeType;
    const char *leg1, *leg2, *code2;
    double price;
  } cases[] = {
      {TRADEBAR_COMBINATION, 3, 8, "TXO202601C23000.TF", "TXO202601C23100.TF", "TXO202601C23100", -4.5},
      {TRADEBAR_SPREAD, 6, 10, "TXF202601.TF", "TXF202602.TF", "TXF202602", 31},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m_bar.ChangeTrade(c.bar, FALSE)) << c.bar;
    CTradeOrderForm* form = m_bar.GetActiveOrderForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetDealKind(), c.dealKind);
    COrder two;
    two.m_strSymbolID = c.leg1;
    two.m_strSymbolID2 = c.leg2;
    two.m_nDealKind = c.dealKind;
    two.m_nTradeType = c.tradeType;
    // The two legs have opposite sides, so a form that mixed them up or took the first leg's side
    // for the order would be caught.
    two.m_cBS1 = 'B';
    two.m_cBS2 = 'S';
    two.m_cBS = 'S';
    two.m_nVol = 1;
    two.m_dPrice = c.price;
    form->FillOrder(two, 0, TRUE);
    char text[64] = {};
    ::GetWindowTextA(::GetDlgItem(form->GetSafeHwnd(), CTradeOrderForm::IDC_SYMBOL2), text, sizeof text);
    EXPECT_STREQ(text, c.code2);
    const COrder& o = form->GetCurrentOrder();
    EXPECT_EQ(o.m_strSymbolID, two.m_strSymbolID);
    EXPECT_EQ(o.m_strSymbolID2, two.m_strSymbolID2);
    EXPECT_EQ(o.m_cBS1, 'B');
    EXPECT_EQ(o.m_cBS2, 'S');
    EXPECT_EQ(o.m_cBS, 'S') << "the second leg's side";
    EXPECT_EQ(o.m_nTradeType, c.tradeType);
    EXPECT_EQ(o.m_nDealKind, c.dealKind);
    EXPECT_NEAR(o.m_dPrice, c.price, 1e-9) << c.bar;
  }
}

// Sends from the form with Enter, the confirmation answered by `steps`.
TEST_F(TradeOrderFormTest, EnterSendsOneOrderThroughTheConfirmation) {
  struct Case {
    const char* name;
    bool held;            // Enter held down: repeats before and in the dialog
    bool secondSend;      // a send asked while the dialog shows
    bool confirm;
  } cases[] = {
      {"Enter, confirmed", false, false, true},
      {"Enter, declined", false, false, false},
      {"held Enter", true, false, true},
      {"a send while one runs", false, true, true},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of refusals from including lines of an earlier
    // one.
    zephtest::LogCapture log;
    // Confirmed orders stay with the broker from case to case, so each case compares with its own
    // starting count.
    const size_t before = BrokerOrders();
    m_owner.posted = 0;
    ASSERT_TRUE(m_form->SetSymbol("2330"));
    HWND edit = Item(CTradeOrderForm::IDC_SYMBOL);
    ::SetFocus(edit);
    bool stayed = false;
    int second = -1;
    std::vector<dlgtest::Step> steps;
    if (c.held)
      steps.push_back([&](HWND h) {
        // The repeats reach the dialog's focus; none of them answers it.
        HWND focus = ::GetFocus() ? ::GetFocus() : h;
        // The repeats are only posted here and are handled after this step returns, so their
        // effect has to be checked in a later step.
        for (int i = 0; i < 3; ++i) PostKey(focus, VK_RETURN, true);
        PostMessageA(focus, WM_CHAR, '\r', 1 | (1u << 30));
      });
    // Runs after the repeats were posted; the dialog must still be showing.
    if (c.held) steps.push_back([&](HWND h) { stayed = ::IsWindowVisible(h) != 0; });
    // This step runs while the first SendOrder is still waiting for its dialog, so the call below
    // is a nested one. It must return 0 and log the refusal once.
    if (c.secondSend)
      steps.push_back([&](HWND) {
        CTypedPtrArray<CPtrArray, COrder*> more;
        more.Add(new COrder(m_form->GetCurrentOrder()));
        int n = 0;
        second = DealMgr()->SendOrder(more, AUTH_OPTION(0, TRUE), &n, &m_owner);
        // The refused send does not take over the order, so the copy made for it is freed here.
        delete more[0];
      });
    // The answer comes last, because closing the dialog ends the first send and the steps before
    // need it open.
    steps.push_back([&](HWND h) { c.confirm ? dlgtest::Ok(h) : dlgtest::Cancel(h); });
    {
      // The driver has to exist before the key is handled, since the dialog blocks inside
      // PumpTranslated until a step answers it.
      dlgtest::Driver d(steps);
      PostKey(edit, VK_RETURN, false);
      if (c.held)
        for (int i = 0; i < 3; ++i) PostKey(edit, VK_RETURN, true);
      PumpTranslated();
      EXPECT_FALSE(d.TimedOut()) << c.name;
    }
    PumpTranslated();
    EXPECT_EQ(m_owner.posted, 1) << c.name << ": one press, one order posted";
    // Declining still posts the order to the owner; only the broker's count stays the same.
    EXPECT_EQ(BrokerOrders(), before + (c.confirm ? 1 : 0)) << c.name;
    if (c.held) {
      EXPECT_TRUE(stayed) << "a repeat of the Enter that sent answered the confirmation";
    }
    if (c.secondSend) {
      EXPECT_EQ(second, 0);
      EXPECT_EQ(log.Count("an order is being sent"), 1);
    }
  }
  // One code for each of the four cases, including the declined one, as the vector is never
  // cleared.
  EXPECT_EQ(m_owner.codes, std::vector<int>(4, -1));
  // The broker holds what the form showed.
  const std::vector<sim::BrokerOrder> held = QuillSimBroker()->Orders("0012345");
  ASSERT_FALSE(held.empty());
  // The last order held is the one from the final case, which was confirmed; the refused second
  // send added nothing after it.
  EXPECT_EQ(held.back().request.symbol, "2330.TW");
  EXPECT_EQ(held.back().request.quantity, 1000);
  EXPECT_EQ(held.back().request.side, 'B');
}

TEST_F(TradeOrderFormTest, ChecksRefuseWithTheirTextAndNothingReachesTheBroker) {
  ASSERT_TRUE(m_form->SetSymbol("2330"));
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  double up = 0, down = 0;
  // The limits come from the stock manager, so the prices below follow the simulated market and
  // are not fixed numbers.
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit(key, up, down));
  const double ask = Level("2330.TW", true, 0), tick = Tick(ask);
  auto text = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return std::string(b);
  };
  // Each row breaks one rule and keeps the others. The price above the limit is one whole tick
  // higher, so it stays on the grid and fails for the limit alone; 500 is one more than the 499
  // allowed for securities.
  struct Case {
    const char* name;
    std::string price, vol;
    int check;
  } cases[] = {
      {"off the grid", text(ask + tick / 2), "1", ORDER_CHECK_OFF_GRID},
      {"above the limit", text(up + Tick(up)), "1", ORDER_CHECK_ABOVE_LIMIT},
      {"below the limit", text(down - tick), "1", ORDER_CHECK_BELOW_LIMIT},
      {"no volume", text(ask), "0", ORDER_CHECK_BAD_VOLUME},
      {"above the maximum", text(ask), "500", ORDER_CHECK_OVER_MAX},
  };
  const size_t before = BrokerOrders();
  for (const Case& c : cases) {
    zephtest::LogCapture log;
    Type(CTradeOrderForm::IDC_PRICE, c.price.c_str());
    Type(CTradeOrderForm::IDC_VOL, c.vol.c_str());
    // The step only runs if a confirmation appears, so a count of zero below shows that the check
    // refused the order before asking the user.
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    // True only means the form passed its order on; the refusal comes while the messages are
    // pumped.
    ASSERT_TRUE(m_form->SendCurrentOrder());
    PumpTranslated();
    // The expected text comes from the library's own function for the check code, so a change of
    // wording does not break the test.
    const std::string why = (LPCSTR)COrderUtil::OrderCheckErrorString(c.check, "", 999);
    EXPECT_GE(log.Count(why), 1) << c.name << ": the user is shown " << why;
    EXPECT_EQ(d.Ran(), 0u) << c.name << ": nothing to confirm";
  }
  EXPECT_EQ(BrokerOrders(), before);
}

}  // namespace

// Enter in any of the form's combo boxes sends as Enter in an edit does.
TEST_F(TradeOrderFormTest, EnterInAComboBoxSends) {
  ASSERT_TRUE(m_form->SetSymbol("2330"));
  for (int id : {int(CTradeOrderForm::IDC_ACCOUNT), int(CTradeOrderForm::IDC_SIDE), int(CTradeOrderForm::IDC_TRADETYPE),
                 int(CTradeOrderForm::IDC_PRICETYPE), int(CTradeOrderForm::IDC_TIF)}) {
    m_owner.posted = 0;
    ::SetFocus(Item(id));
    // A combo box with an edit part hands the focus to that child window, so the key goes to
    // whatever holds the focus and not to the control's own handle.
    HWND focus = ::GetFocus();
    ASSERT_NE(focus, nullptr) << id;
    {
      // Cancelling is enough here, because the order has reached the owner, and been counted,
      // before the dialog asks.
      dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
      PostKey(focus, VK_RETURN, false);
      PumpTranslated();
      EXPECT_FALSE(d.TimedOut()) << id;
    }
    PumpTranslated();
    EXPECT_EQ(m_owner.posted, 1) << "Enter in combo box " << id;
  }
}
