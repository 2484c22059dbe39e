// The basket rows' editors in the program's trade tab: the volume and price
// columns' pickers follow the clicked row's kind of order, the volume spin
// steps in the grid's lots, the order-type choices follow the account's
// credit, and a hidden side-price button leaves no gap in the button row.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include <BasketCells.h>
#include <DealMgr.h>
#include <MainFrame.h>
#include <NumSpinCtrl.h>
#include <Order.h>
#include <OrderUtil.h>
#include <TradeView.h>
#include <TradePaneMgr.h>
#include <XTPCommandBars.h>
#include <XTPControls.h>
#include <XTPToolBar.h>
#include <ViewBasketKinds.h>
#include <ViewHoldingSell.h>
#include <ViewTradeM.h>
#include <ZephtPicker.h>
#include <XTPReportInplaceControls.h>
#include <ZephtReportCol.h>

#include <QuillSim.h>
#include <StockMgr2.h>
#include <sim/Broker.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "TradeFrameFixture.h"

namespace {

TEST(TradeBasketPickerKindsTest, ThePickersKindsFollowTheDealKindAndTradeType) {
  struct Case {
    int dealKind, tradeType, volume, price;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 2, 0, 0}, {1, 0, 2, 2}, {2, 0, 4, 4},
      {3, 8, 4, CViewTradeM::kNoPicker}, {4, 0, 6, 6}, {5, 9, 9, 7}, {6, 10, -1, -1},
  };
  for (const Case& c : cases) {
    COrder o;
    o.m_nDealKind = c.dealKind;
    o.m_nTradeType = c.tradeType;
    EXPECT_EQ(CViewTradeM::VolumePickerKind(o), c.volume) << c.dealKind << "/" << c.tradeType;
    EXPECT_EQ(CViewTradeM::PricePickerKind(o), c.price) << c.dealKind << "/" << c.tradeType;
  }
}

class TradeBasketEditorsTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "BASKETEDIT"; }
  CViewTradeM* OpenBasket(CMainFrame** ppFrame) {
    CZephtView* trade = nullptr;
    CMainFrame* f = OpenTradeTab(&trade);
    if (!f) return nullptr;
    *ppFrame = f;
    return dynamic_cast<CViewTradeM*>(trade->GetTabView(0));
  }
  COrder Order(const char* symbol, int vol) {
    COrder o;
    o.m_strTSID = "SIMS";
    o.m_strSymbolID = symbol;
    o.m_cBS = 'B';
    o.m_dPrice = Bid(symbol, 2);
    o.m_nVol = vol;
    return o;
  }
  // The grid's value notice for the first row's item, as an edit ends it.
  template <class View>
  static void NotifyValue(View* v, CXTPReportRecordItem* pItem, int nColumn, int nCode = XTP_NM_REPORT_VALUECHANGED) {
    CXTPReportControl* grid = v->GetGrid();
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = grid->GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = static_cast<UINT>(nCode);
    nm.pRow = grid->GetRows()->GetAt(0);
    nm.pItem = pItem;
    nm.pColumn = grid->GetColumns()->Find(nColumn);
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }
  // 持股賣出 in the trade tab, once its holdings are listed; null (a failure) otherwise.
  CViewBromStockHoldingSell* OpenHoldingSell() {
    CZephtView* trade = nullptr;
    if (!OpenTradeTab(&trade)) return nullptr;
    trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 3);
    auto* sell = dynamic_cast<CViewBromStockHoldingSell*>(trade->GetTabView(3));
    if (!sell) ADD_FAILURE() << "持股賣出";
    else if (!zephtest::PumpUntil([&] { return !sell->GetSellOrders().empty(); }, 10000)) ADD_FAILURE() << "no holdings";
    return sell;
  }
  static CZephtReportCol* Column(CViewTradeM* v, int item) {
    return dynamic_cast<CZephtReportCol*>(v->GetGrid()->GetColumns()->Find(item));
  }
  static CRect Place(CWnd* v, int id) {
    CRect r;
    v->GetDlgItem(id)->GetWindowRect(&r);
    v->ScreenToClient(&r);
    return r;
  }
};

TEST_F(TradeBasketEditorsTest, TheColumnsPickersFollowTheRowAndTheVolumeSpinStepsLots) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  ASSERT_TRUE(basket->AddOrders({Order("2330.TW", 5000)}));
  EXPECT_TRUE(basket->GetGrid()->IsAllowEdit()) << "the rows are edited in place";
  auto* vol = dynamic_cast<CZephtVolPicker*>(Column(basket, 9)->GetPicker());
  auto* price = dynamic_cast<CBasketPricePicker*>(Column(basket, 10)->GetPicker());
  ASSERT_TRUE(vol && price) << "the volume and price columns carry their pickers";
  EXPECT_EQ(vol->GetPickerType(), 0);
  EXPECT_EQ(price->GetPriceKindCount(), 0) << "the price types are the column's own choices";

  // The row's picker lists the symbol's prices; the same kind keeps the picker.
  CStockTradeRec* row = basket->GetRow(0);
  ASSERT_TRUE(row);
  EXPECT_GT(row->FillPickerData(price), 0) << "the book and the day's prices";
  COrder odd = *row->GetOrder();
  EXPECT_FALSE(basket->UpdateRowPicker(odd, 10));
  odd.m_nTradeType = 1;
  EXPECT_TRUE(basket->UpdateRowPicker(odd, 9));
  EXPECT_EQ(dynamic_cast<CZephtVolPicker*>(Column(basket, 9)->GetPicker())->GetPickerType(), 1);
  COrder combo;
  combo.m_nDealKind = 3;
  EXPECT_TRUE(basket->UpdateRowPicker(combo, 10));
  EXPECT_EQ(Column(basket, 10)->GetPicker(), nullptr) << "a combination's price has no picker";

  // The volume cell counts lots: its spin steps one lot of the symbol.
  CTableNumSpinCtrl spin;
  spin.SetUserData(2);
  EXPECT_DOUBLE_EQ(row->GetSpinValue(0, 1, &spin, 5), 6);
  EXPECT_DOUBLE_EQ(row->GetSpinValue(0, -1, &spin, 5), 4);
  spin.SetUserData(1);
  const double up = row->GetSpinValue(0, 1, &spin, row->GetOrder()->m_dPrice);
  EXPECT_GT(up, row->GetOrder()->m_dPrice) << "the price steps along the ticks";
  EXPECT_LT(up, row->GetOrder()->m_dPrice * 1.02);
}

TEST_F(TradeBasketEditorsTest, AVolumePickedFromTheCellsDropDownBecomesTheRowsVolume) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  ASSERT_TRUE(basket->AddOrders({Order("2330.TW", 1000)}));
  CZephtReportCtrl* grid = basket->GetGrid();
  CXTPReportRow* gridRow = grid->GetRows()->GetAt(0);
  CXTPReportColumn* column = grid->GetColumns()->Find(9);
  ASSERT_TRUE(gridRow && column);
  XTP_REPORTRECORDITEM_ARGS args(grid, gridRow, column);
  grid->EditItem(&args);
  ASSERT_TRUE(grid->GetInplaceEdit() && grid->GetInplaceEdit()->GetSafeHwnd()) << "the cell opens for editing";
  ASSERT_GT(grid->GetInplaceButtons()->GetSize(), 0) << "with its drop-down button";
  CXTPReportInplaceButton* button = grid->GetInplaceButtons()->GetAt(0);
  // The button's press reaches the view as its own notice first, then opens the picker.
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  auto* picker = dynamic_cast<CZephtVolPicker*>(Column(basket, 9)->GetPicker());
  ASSERT_TRUE(picker);
  ASSERT_TRUE(picker->IsPickerOpen());
  int five = -1;
  for (int i = 0; i < picker->GetChoiceCount(); ++i)
    if (picker->GetChoice(i)->strResult == "5") five = i;
  ASSERT_GE(five, 0) << "the lots the picker offers";
  ASSERT_TRUE(picker->PickChoice(five));
  grid->EditItem(nullptr);  // the edit ends and its value is taken
  tradeframe::Pump();
  EXPECT_EQ(basket->GetRowOrders()[0]->m_nVol, 5000) << "5 lots";

  // The list under a button at the screen's right edge stays on the screen.
  const int screen = ::GetSystemMetrics(SM_CXSCREEN);
  ASSERT_TRUE(picker->OnPick(grid, CRect(screen - 20, 100, screen, 118), "1"));
  CRect list;
  picker->GetWindowRect(&list);
  EXPECT_LE(list.right, screen);
  EXPECT_GT(list.Width(), 20);
  picker->ClosePicker();
}

TEST_F(TradeBasketEditorsTest, TheOrderTypesFollowTheAccountsCredit) {
  CMainFrame* f = nullptr;
  ASSERT_TRUE(OpenBasket(&f));
  EXPECT_EQ(CViewTradeM::OrderTypeChoices("SIMS", "0012345"), std::vector<int>{0}) << "a cash account";
  // The simulated broker keeps no credit accounts: a credit type as the proxy would give it.
  ITSConfig* config = DealMgr()->GetConfigObject("SIMS");
  ASSERT_TRUE(config);
  EXPECT_EQ(CViewTradeM::OrderTypeChoicesFor(2, config), (std::vector<int>{0, 5, 6})) << "cash, margin and short sale";
  config->Release();
  EXPECT_TRUE(CViewTradeM::OrderTypeChoicesFor(2, nullptr).empty()) << "no configuration, no choices";
}

TEST_F(TradeBasketEditorsTest, AHiddenSidePriceButtonLeavesNoGap) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  auto* emerge = new CViewTradeMEmerge;  // deletes itself with its window
  ASSERT_TRUE(emerge->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), f, 0xE952, nullptr));
  emerge->SetViewID(0);
  emerge->SendMessage(WM_INITIALUPDATE);
  const CRect side = Place(basket, IDC_BASKET_SIDEPRICE);
  const CRect send = Place(basket, IDC_BASKET_SEND);
  EXPECT_GT(send.left, side.left);
  EXPECT_FALSE(emerge->GetDlgItem(IDC_BASKET_SIDEPRICE)->IsWindowVisible());
  EXPECT_EQ(Place(emerge, IDC_BASKET_SEND).left, send.left - side.Width()) << "the send button closes up";
  EXPECT_EQ(Place(emerge, IDC_BASKET_TICKALL).left, Place(basket, IDC_BASKET_TICKALL).left) << "left of it stays";
  emerge->DestroyWindow();
}

TEST_F(TradeBasketEditorsTest, AClosedOrderWindowStopsTheSendWithoutFocusingTheRow) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  // Odd lots trade after 13:40; the fixture's market stands at 10:00.
  COrder odd = Order("2330.TW", 500);
  odd.m_nTradeType = 1;
  ASSERT_TRUE(basket->AddOrders({Order("2317.TW", 1000), odd}));
  basket->GetGrid()->FocusRecord(basket->GetRow(1));
  zephtest::LogCapture log;
  EXPECT_FALSE(basket->SendCheckedOrders());
  EXPECT_EQ(log.Count("CViewTradeM - CHECK_STOP"), 1) << log.Text();
  EXPECT_TRUE(QuillSimBroker()->Orders("0012345").empty());
  EXPECT_EQ(basket->GetGrid()->GetFocusedRow()->GetRecord(), basket->GetRow(1)) << "the focus stays where it was";
}

TEST_F(TradeBasketEditorsTest, TheLibraryRefusesWhatIsOffItsGridOrLimitsAndSendsTheRest) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  ASSERT_TRUE(basket->AddOrders({Order("2330.TW", 1000)}));
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_TRUE(key);
  double up = 0, down = 0;
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit(key, up, down));
  const double bid = Bid("2330.TW", 2);
  struct Case {
    const char* name;
    double price;
  };
  const Case cases[] = {{"off the tick grid", bid + 0.01}, {"above the limit-up price", up + 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = QuillSimBroker()->Orders("0012345").size();
    basket->ClearRows();
    COrder bad = Order("2330.TW", 1000);
    bad.m_dPrice = c.price;
    ASSERT_TRUE(basket->AddOrders({Order("2317.TW", 1000), bad}));
    zephtest::LogCapture log;
    {
      dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
      basket->SendCheckedOrders();
    }
    tradeframe::Pump();  // the query page the send opens
    EXPECT_GE(log.Count("CDealMgr::SendOrder - 2330.TW"), 1) << log.Text();
    const auto orders = QuillSimBroker()->Orders("0012345");
    ASSERT_EQ(orders.size(), before + 1) << "the good row alone reaches the broker";
    EXPECT_EQ(orders.back().request.symbol, "2317.TW");
    ASSERT_EQ(basket->GetRowCount(), 1) << "the refused row stays";
    EXPECT_EQ(basket->GetRowOrders()[0]->m_strSymbolID, CString("2330.TW"));
  }
}

// The broker basket's credit sale: a securities sell row ticked as one goes as order type 16.
class CreditSaleBasket : public CViewBromTradeM {
 public:
  using CViewBromTradeM::OnValueChanged;
};

TEST_F(TradeBasketEditorsTest, TheBrokerBasketsCreditSaleIsOrderType16ForASellOnly) {
  CMainFrame* f = nullptr;
  ASSERT_TRUE(OpenBasket(&f));
  auto* brom = new CreditSaleBasket;  // deletes itself with its window
  ASSERT_TRUE(brom->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), f, 0xE953, nullptr));
  brom->SendMessage(WM_INITIALUPDATE);
  COrder sell = Order("2330.TW", 1000);
  sell.m_cBS = 'S';
  ASSERT_TRUE(brom->AddOrders({Order("2317.TW", 1000), sell}));
  CStockTradeRec* sellRow = brom->GetRow(0);
  CStockTradeRec* buyRow = brom->GetRow(1);
  ASSERT_EQ(sellRow->GetOrder()->m_cBS, 'S');
  for (CStockTradeRec* r : {sellRow, buyRow}) {
    r->GetItem(6)->SetChecked(TRUE);
    brom->OnValueChanged(r, r->GetItem(6), 6);
  }
  EXPECT_EQ(sellRow->GetOrder()->m_nOrderType, 16);
  EXPECT_EQ(buyRow->GetOrder()->m_nOrderType, 0) << "a buy is no credit sale";
  sellRow->GetItem(6)->SetChecked(FALSE);
  brom->OnValueChanged(sellRow, sellRow->GetItem(6), 6);
  EXPECT_EQ(sellRow->GetOrder()->m_nOrderType, 0) << "unticked: cash again";
  brom->DestroyWindow();
}

// A Hong Kong row's price picker keeps the market entry: picking it toggles
// the row between a market order at no price and a limit at the side's
// suitable price, in the trade tab's basket (price in 10) and the broker
// basket (12), each through the grid's value notice.
TEST_F(TradeBasketEditorsTest, AHongKongRowsMarketEntryTogglesTheMarketPrice) {
  CMainFrame* f = nullptr;
  CViewTradeM* tab = OpenBasket(&f);
  ASSERT_TRUE(tab);
  auto* brom = new CreditSaleBasket;  // deletes itself with its window
  ASSERT_TRUE(brom->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), f, 0xE953, nullptr));
  brom->SendMessage(WM_INITIALUPDATE);
  struct Case {
    CViewTradeM* view;
    int column;
  };
  for (const Case& c : {Case{tab, 10}, Case{brom, 12}}) {
    SCOPED_TRACE(c.column);
    COrder hk = Order("0700.HK", 100);
    hk.m_nDealKind = 4;
    hk.m_cBS = 'S';
    ASSERT_TRUE(c.view->AddOrders({hk}));
    CStockTradeRec* row = c.view->GetRow(0);
    ASSERT_TRUE(row && row->GetOrder()->m_nDealKind == 4);
    COrder* o = row->GetOrder();
    const double limit = o->m_dPrice;
    ASSERT_GT(limit, 0);
    auto* item = dynamic_cast<CBasketSpinItem*>(row->GetItem(c.column));
    ASSERT_TRUE(item);
    auto pick = [&](double value) {
      item->SetValue(value);
      NotifyValue(c.view, item, c.column);
    };
    pick(ORDER_MARKET_PRICE);
    EXPECT_EQ(o->m_nPriceType, 4) << "on: a market order";
    EXPECT_EQ(o->m_dPrice, 0) << "the market entry is no price";
    EXPECT_EQ(item->GetCaption(nullptr), "0");
    pick(ORDER_MARKET_PRICE);
    EXPECT_EQ(o->m_nPriceType, 0) << "off: a limit again";
    CStockKey* key = StockMgr()->GetPoolStockKey("0700.HK");
    ASSERT_TRUE(key);
    EXPECT_DOUBLE_EQ(o->m_dPrice, COrderUtil::GetFitPrice(key, 'S')) << "the sell side's suitable price";
    EXPECT_GT(o->m_dPrice, 0);
    EXPECT_DOUBLE_EQ(item->GetValue(), o->m_dPrice);
    // A typed price while on is a limit at that price.
    pick(ORDER_MARKET_PRICE);
    pick(limit);
    EXPECT_EQ(o->m_nPriceType, 0);
    EXPECT_DOUBLE_EQ(o->m_dPrice, limit);
  }
  brom->DestroyWindow();
}

// A price type picked from the price column's choices (the grid's list, as
// the in-place list applies it) sets the row's order: 1-3 that type with no
// price, 0 a limit at the side's suitable price; a number typed afterwards is
// a limit at that price. Both baskets, price in 10 and in 12.
TEST_F(TradeBasketEditorsTest, APriceTypeChosenFromThePriceColumnSetsTheOrdersPriceType) {
  CMainFrame* f = nullptr;
  CViewTradeM* tab = OpenBasket(&f);
  ASSERT_TRUE(tab);
  auto* brom = new CreditSaleBasket;  // deletes itself with its window
  ASSERT_TRUE(brom->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), f, 0xE953, nullptr));
  brom->SendMessage(WM_INITIALUPDATE);
  for (auto [view, column] : {std::pair<CViewTradeM*, int>{tab, 10}, {brom, 12}}) {
    SCOPED_TRACE(column);
    COrder sell = Order("2330.TW", 1000);
    sell.m_cBS = 'S';
    ASSERT_TRUE(view->AddOrders({sell}));
    CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
    ASSERT_TRUE(key) << "the row's symbol is quoted";
    CStockTradeRec* row = view->GetRow(0);
    ASSERT_TRUE(row);
    COrder* o = row->GetOrder();
    auto* item = dynamic_cast<CBasketSpinItem*>(row->GetItem(column));
    ASSERT_TRUE(item);
    CZephtReportCtrl* grid = view->GetGrid();
    CXTPReportColumn* col = grid->GetColumns()->Find(column);
    ASSERT_TRUE(col);
    CXTPReportRecordItemConstraints* choices = col->GetEditOptions()->GetConstraints();
    ASSERT_EQ(choices->GetCount(), 4) << "the simulated service's four price types";
    XTP_REPORTRECORDITEM_ARGS args(grid, grid->GetRows()->GetAt(0), col);
    args.pItem = item;
    struct Case {
      int chosen, type;
      bool priced;
    } cases[] = {{1, 1, false}, {2, 2, false}, {3, 3, false}, {0, 0, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.chosen);
      o->m_dPrice = 123;
      CXTPReportRecordItemConstraint* choice = nullptr;
      for (int i = 0; i < choices->GetCount(); ++i)
        if (static_cast<int>(choices->GetAt(i)->m_dwData) == c.chosen) choice = choices->GetAt(i);
      ASSERT_TRUE(choice);
      item->SetCaption("");
      item->OnConstraintChanged(&args, choice);
      EXPECT_EQ(o->m_nPriceType, c.type);
      if (c.priced) {
        EXPECT_DOUBLE_EQ(o->m_dPrice, COrderUtil::GetFitPrice(key, 'S')) << "the sell side's suitable price";
      } else {
        EXPECT_EQ(o->m_dPrice, 0) << "a price type carries no price";
      }
    }
    // A number typed after a choice is a limit at that number.
    const double limit = Bid("2330.TW", 1);
    item->SetValue(limit);
    NotifyValue(view, item, column);
    EXPECT_EQ(o->m_nPriceType, 0);
    EXPECT_DOUBLE_EQ(o->m_dPrice, limit);
  }
  brom->DestroyWindow();
}

// The overseas bar's price column follows the service's order-window
// settings: no choices when they say so, else (and without them) the market
// price alone.
TEST(TradeBasketPriceTypesTest, TheOverseasPriceColumnFollowsTheServicesSettings) {
  struct Config : ITSConfig {
    int flag;
    explicit Config(int f) : flag(f) {}
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    int GetServiceInfo(QUILLP_SERVICE_INFO*) override { return 0; }
    int GetBranchCount() override { return 0; }
    int GetBranch(int, QUILLP_BRANCH_INFO*) override { return 0; }
    int GetValue(const char*, char*, int) override { return 0; }
    int GetLastServer(char*, char*) override { return 0; }
    int GetWebInfo(char*, int) override { return 0; }
    int GetTradeUISetting(QUILLP_TRADE_UI_INFO* out) override {
      if (flag < 0) return 0;
      out->nPriceButton = flag;
      return 1;
    }
  };
  Config off(0), on(1), none(-1);
  struct Case {
    ITSConfig* config;
    int count;
  } cases[] = {{&off, 0}, {&on, 1}, {&none, 1}, {nullptr, 1}};
  for (const Case& c : cases) {
    CZephtRepColPrice col;
    col.GetEditOptions()->AddConstraint("x", 0);
    CViewTradeM::SetUpOverseasPriceTypes(&col, c.config);
    CXTPReportRecordItemConstraints* choices = col.GetEditOptions()->GetConstraints();
    ASSERT_EQ(choices->GetCount(), c.count);
    if (c.count) {
      EXPECT_EQ(choices->GetAt(0)->m_dwData, 4u) << "the market price";
    }
  }
}

// The futures service activated before its login: once logged in, its
// trade groups (期權下單 and the rest) join the group bar.
TEST_F(TradeBasketEditorsTest, AServiceLoggedInAfterItsActivationShowsItsGroups) {
  CMainFrame* f = nullptr;
  ASSERT_TRUE(OpenBasket(&f));
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  ASSERT_TRUE(panes);
  ASSERT_TRUE(panes->ActivateTradePane(6601));
  ASSERT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
  tradeframe::Pump();
  auto visible = [&](int id) {
    CXTPToolBar* bar = f->GetCommandBars()->GetToolBar(1013);
    CXTPControl* c = bar ? bar->GetControls()->FindControl(id) : nullptr;
    return c && c->IsVisible();
  };
  TradeLogIn("SIMF");
  // The login's service notice, as the trade manager brings it to the frame.
  f->ApplyTradeServiceState("SIMF", TRUE);
  EXPECT_TRUE(zephtest::PumpUntil([&] { return visible(501); }, 10000)) << "期權下單";
  EXPECT_TRUE(visible(502)) << "未平倉";
}

// 持股賣出's price: a price type picked from the column's choices is the
// row's price type with no price; 0 is a limit at the sell side's price.
TEST_F(TradeBasketEditorsTest, AHoldingSellRowTakesAPriceTypeFromThePriceColumn) {
  CViewBromStockHoldingSell* sell = OpenHoldingSell();
  ASSERT_TRUE(sell);
  CXTPReportControl* grid = sell->GetGrid();
  CXTPReportRow* row = grid->GetRows()->GetAt(0);
  auto* rec = row ? dynamic_cast<CStockTradeRec*>(row->GetRecord()) : nullptr;
  ASSERT_TRUE(rec && rec->GetOrder());
  COrder* o = rec->GetOrder();
  CStockKey* key = StockMgr()->GetPoolStockKey(o->m_strSymbolID);
  ASSERT_TRUE(key) << "the holding's symbol is quoted";
  CXTPReportColumn* col = grid->GetColumns()->Find(8);
  ASSERT_TRUE(col);
  CXTPReportRecordItemConstraints* choices = col->GetEditOptions()->GetConstraints();
  XTP_REPORTRECORDITEM_ARGS args(grid, row, col);
  args.pItem = rec->GetItem(8);
  for (int chosen : {1, 3, 0}) {
    SCOPED_TRACE(chosen);
    o->m_dPrice = 123;
    CXTPReportRecordItemConstraint* choice = nullptr;
    for (int i = 0; i < choices->GetCount(); ++i)
      if (static_cast<int>(choices->GetAt(i)->m_dwData) == chosen) choice = choices->GetAt(i);
    ASSERT_TRUE(choice);
    args.pItem->OnConstraintChanged(&args, choice);
    EXPECT_EQ(o->m_nPriceType, chosen);
    EXPECT_DOUBLE_EQ(o->m_dPrice, chosen ? 0 : COrderUtil::GetFitPrice(key, 'S'));
  }
  // The cell's own price-kind buttons (1377): the kind the cell holds.
  auto* button = dynamic_cast<CZephtRecItemComboSpinButton2*>(rec->GetItem(8));
  ASSERT_TRUE(button);
  for (int kind : {2, 0}) {
    SCOPED_TRACE(kind);
    o->m_dPrice = 123;
    button->SetSelKind(kind);
    NotifyValue(sell, button, 8, ZEPHT_RECITEM_NM_CHOICECHANGED);
    EXPECT_EQ(o->m_nPriceType, kind);
    EXPECT_DOUBLE_EQ(o->m_dPrice, kind ? 0 : COrderUtil::GetFitPrice(key, 'S'));
    EXPECT_DOUBLE_EQ(button->GetDoubleValue(), o->m_dPrice);
  }
  // A typed price is a limit at that price.
  button->SetSelKind(3);
  button->SetDoubleValue(45.5);
  NotifyValue(sell, button, 8);
  EXPECT_EQ(o->m_nPriceType, 0);
  EXPECT_EQ(button->GetSelKind(), 0);
  EXPECT_DOUBLE_EQ(o->m_dPrice, 45.5);
}

// 持股賣出's sell quantity spins in the row's units up to the holding, and
// its trade-type combo makes the row an after-hours fixed-price order.
TEST_F(TradeBasketEditorsTest, AHoldingSellRowsQuantityAndTradeTypeCellsChangeItsOrder) {
  CViewBromStockHoldingSell* sell = OpenHoldingSell();
  ASSERT_TRUE(sell);
  CXTPReportControl* grid = sell->GetGrid();
  CXTPReportRow* row = grid->GetRows()->GetAt(0);
  auto* rec = row ? dynamic_cast<CStockTradeRec*>(row->GetRecord()) : nullptr;
  ASSERT_TRUE(rec && rec->GetOrder());
  COrder* o = rec->GetOrder();
  ASSERT_EQ(o->m_nTradeType, 0) << "a whole-lot row";
  const int unit = o->GetVolUnit(StockMgr()->GetPoolStockKey(o->m_strSymbolID));
  ASSERT_GT(unit, 1);
  auto* qty = dynamic_cast<CZephtRecItemComboSpinQty*>(rec->GetItem(7));
  ASSERT_TRUE(qty);
  EXPECT_DOUBLE_EQ(qty->GetHeldQty(), o->m_nVol / static_cast<double>(unit));
  const struct {
    double typed;
    int vol;
  } cases[] = {{1, unit}, {1.7, unit}, {1e6, o->m_nHoldVol / unit * unit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    qty->SetDoubleValue(c.typed);
    NotifyValue(sell, qty, 7);
    EXPECT_EQ(o->m_nVol, std::min(c.vol, o->m_nHoldVol));
    EXPECT_DOUBLE_EQ(qty->GetDoubleValue(), o->m_nVol / static_cast<double>(unit));
  }
  auto* type = dynamic_cast<CZephtRecItemComboTT*>(rec->GetItem(2));
  ASSERT_TRUE(type);
  for (int tradeType : {2, 0}) {
    SCOPED_TRACE(tradeType);
    o->m_nPriceType = 3;
    type->SetValue(tradeType);
    NotifyValue(sell, type, 2);
    EXPECT_EQ(o->m_nTradeType, tradeType);
    EXPECT_EQ(o->m_nPriceType, tradeType == 2 ? 0 : 3);
    EXPECT_EQ(rec->GetItem(8)->IsEditable() != FALSE, tradeType != 2) << "a fixed-price order's price is not typed";
    qty->SetDoubleValue(1);
    NotifyValue(sell, qty, 7);
    EXPECT_EQ(o->m_nVol, unit) << "a fixed-price order sells whole lots too";
  }
}

// 持股賣出's trade-type filter: after-hours fixed price (2) shows the lot rows
// as such, without a price; odd lots (1) the odd-share rows alone.
TEST_F(TradeBasketEditorsTest, TheHoldingSellFilterShowsTheRowsOfItsTradeType) {
  CViewBromStockHoldingSell* sell = OpenHoldingSell();
  ASSERT_TRUE(sell);
  CXTPReportRecords* records = sell->GetGrid()->GetRecords();
  // The visible rows when all are of the trade type (0 rows otherwise).
  auto shown = [&](int tradeType) {
    int n = 0;
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* r = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
      if (!r || !r->IsVisible()) continue;
      if (r->GetOrder()->m_nTradeType != tradeType) return 0;
      ++n;
    }
    return n;
  };
  auto priceTyped = [&] {
    for (int i = 0; i < records->GetCount(); ++i)
      if (records->GetAt(i)->IsVisible() && records->GetAt(i)->GetItem(8)->IsEditable()) return true;
    return false;
  };
  EXPECT_EQ(sell->GetFilterValue(), 0) << "whole lots first";
  const int lots = shown(0);
  EXPECT_GT(lots, 0);
  EXPECT_TRUE(priceTyped());
  auto select = [&](int filter) {
    ASSERT_TRUE(sell->SelectFilterValue(filter));
    sell->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDSELL_FILTER, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(sell->GetDlgItem(IDC_HOLDSELL_FILTER)->GetSafeHwnd()));
  };
  auto visible = [&] {
    int n = 0;
    for (int i = 0; i < records->GetCount(); ++i) n += records->GetAt(i)->IsVisible() ? 1 : 0;
    return n;
  };
  // The change asks the holdings again; the answer's rows come filtered.
  select(2);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return shown(2) > 0; }, 10000));
  EXPECT_EQ(shown(2), lots) << "the lot rows, as fixed-price orders";
  EXPECT_FALSE(priceTyped()) << "a fixed-price order's price is not typed";
  // The demo account holds whole lots only: odd lots show no row.
  select(1);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return records->GetCount() > 0 && visible() == 0; }, 10000));
  for (int filter : {0, 1, 2, 9})
    for (int tradeType : {0, 1, 9}) EXPECT_EQ(CViewBromStockHoldingSell::FilterShows(filter, tradeType), tradeType == (filter == 2 ? 0 : filter));
}

}  // namespace
