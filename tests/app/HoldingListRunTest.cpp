// The stock holdings list of a quick report pane in the running program:
// after the demo user's trade login it lists 0012345's holdings as the
// broker answers them, under the two-level header; its views show the last
// answer again without a query; a quantity link puts the selling order into
// the order form.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <memory>

#include <AppWiring.h>
#include <MainFrame.h>
#include <OrderUtil.h>
#include <PositionListDlg.h>
#include <StockMgr2.h>
#include <TradeBar.h>
#include <TradeOrderForm.h>
#include <TradePane.h>
#include <TradePaneMgr.h>
#include <TradePaneSite.h>
#include <TreeReportHeader.h>
#include <XTPReportColumn.h>
#include <XTPReportRecordItemVariant.h>
#include <XTPReportRow.h>
#include <zephStock.h>
#include <sim/Broker.h>

#include "TradeFrameFixture.h"

namespace {

class HoldingListRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "HOLDINGLIST"; }
  void SetUp() override {
    TradeFrameTest::SetUp();
    WireTradeServices();
  }
  static int VisibleColumns(CZephtReportCtrl* grid) {
    int n = 0;
    for (int i = 0; i < grid->GetColumns()->GetCount(); ++i) n += grid->GetColumns()->GetAt(i)->IsVisible() ? 1 : 0;
    return n;
  }
  // A click on the link of a row's item, as the grid tells the list.
  static void ClickLink(CPositionListDlg& list, CXTPReportRow* row, int nItem) {
    CZephtReportCtrl* grid = list.GetReport();
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = grid->GetSafeHwnd();
    nm.hdr.idFrom = IDC_POS_REPORT;
    nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
    nm.pRow = row;
    nm.pColumn = grid->GetColumns()->Find(nItem);
    nm.nHyperlink = 0;
    ASSERT_TRUE(nm.pColumn);
    list.SendMessage(WM_NOTIFY, IDC_POS_REPORT, reinterpret_cast<LPARAM>(&nm));
    tradeframe::Pump();
  }
  // The list of every account, shown at a size that lists all rows, connected.
  static bool ShowAllAccounts(CStockHoldingListDlg& list, CMainFrame* f) {
    if (!list.Create(f, TRUE)) return false;
    list.MoveWindow(0, 0, 900, 300);
    list.ShowWindow(SW_SHOW);
    list.CheckConnection();
    tradeframe::Pump();
    return true;
  }
  // The row of a symbol's holding whose first block (cash) is not empty.
  static CXTPReportRow* CashRow(CZephtReportCtrl* grid, const char* symbol) {
    for (int i = 0; i < grid->GetRows()->GetCount(); ++i) {
      CXTPReportRow* row = grid->GetRows()->GetAt(i);
      auto* rec = dynamic_cast<CStockTradeRec*>(row->GetRecord());
      if (rec && rec->GetOrder() && rec->GetOrder()->m_strSymbolID == symbol && rec->GetOrder()->m_nHoldQ[0] > 0)
        return row;
    }
    return nullptr;
  }
};

TEST_F(HoldingListRunTest, TheHoldingsAreListedByViewAndALinkFillsTheOrderForm) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  CStockHoldingListDlg list(0);
  ASSERT_TRUE(ShowAllAccounts(list, f));

  CZephtReportCtrl* grid = list.GetReport();
  ASSERT_TRUE(grid && grid->GetSafeHwnd());
  ASSERT_TRUE(list.GetHandler()->GetAccount());
  EXPECT_STREQ(list.GetHandler()->GetAccount()->id, "0012345") << "the first stock account";
  // 2330.TW and 2317.TW in cash, 2317.TW on margin, 2303.TW sold short (the
  // emerging 9102.EM only in its own view).
  EXPECT_EQ(grid->GetRows()->GetCount(), 4);
  // The broker lets 0012345 hedge-sell: every row's order carries mark 2
  // and the account's hedge word.
  for (int i = 0; i < grid->GetRows()->GetCount(); ++i) {
    const COrder* o = static_cast<CStockTradeRec*>(grid->GetRows()->GetAt(i)->GetRecord())->GetOrder();
    EXPECT_EQ(o->m_nExtValue[4], 2) << o->m_strSymbolID;
    EXPECT_EQ(o->m_nAccountWord, QUILLP_HEDGE | QUILLP_HEDGE_SELL);
  }
  auto* header = dynamic_cast<CTreeReportHeader*>(grid->GetReportHeader());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->GetDepth(), 2) << "the groups over their columns";
  EXPECT_EQ(grid->GetColumns()->GetCount(), 19);
  EXPECT_EQ(VisibleColumns(grid), 7) << "the compact columns at first";
  list.SendMessage(WM_COMMAND, IDC_POS_COLUMNS);
  EXPECT_EQ(VisibleColumns(grid), 19);

  // Another view shows the last answer again without asking the broker.
  ITSRequest* asked = list.GetPendingRequest();
  ASSERT_TRUE(list.ChangeKind(3));
  EXPECT_EQ(list.GetPendingRequest(), asked);
  ASSERT_EQ(grid->GetRows()->GetCount(), 1) << "the emerging-market holding alone";
  EXPECT_EQ(static_cast<CStockTradeRec*>(grid->GetRows()->GetAt(0)->GetRecord())->GetOrder()->m_strSymbolID,
            CString("9102.EM"));
  EXPECT_FALSE(list.ChangeKind(5));
  ASSERT_TRUE(list.ChangeKind(1));
  EXPECT_EQ(grid->GetRows()->GetCount(), 4);

  // The holding's quantity link: a sell of what is held, into the order form.
  CXTPReportRow* row = CashRow(grid, "2330.TW");
  ASSERT_TRUE(row);
  ClickLink(list, row, 1);
  CTradePane* pane = f->GetTradePaneMgr()->FindTradePane(-1);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->GetLastCommand(), 7125u);
  const COrder& o = pane->GetLastOrder();
  EXPECT_EQ(o.m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(o.m_cBS, 'S');
  EXPECT_EQ(o.m_nVol, 2000);
  EXPECT_GT(o.m_dPrice, 0) << "the market's price for a sell";
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 0u) << "nothing sent without the user's own send";

  // A holding bought meanwhile shows once the broker tells of its fill.
  SendFromPane(f);
  tradeframe::Pump();
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  const sim::BrokerOrder bought = QuillSimBroker()->Orders("0012345")[0];
  ASSERT_TRUE(QuillSimBroker()->ForceFill(bought.number, 1000, bought.limit));
  QUILL_NOTIFY_RECORD rec{};
  std::strcpy(rec.serviceId, "SIMS");
  std::strcpy(rec.account, "0012345");
  list.SendMessage(WM_TRADE_NOTIFY, QUILL_NOTIFY_ORDER, reinterpret_cast<LPARAM>(&rec));
  tradeframe::Pump();
  row = CashRow(grid, "2330.TW");
  ASSERT_TRUE(row);
  EXPECT_EQ(static_cast<CStockTradeRec*>(row->GetRecord())->GetOrder()->m_nHoldQ[0], 3000);

  // A user's query makes the other list of holdings ask again, not the other way round.
  CStockHoldingListDlg other(0);
  ASSERT_TRUE(other.Create(f, TRUE));
  other.ShowWindow(SW_SHOW);
  other.CheckConnection();
  tradeframe::Pump();
  // Held, so that a new request cannot take an old one's address.
  auto hold = [](ITSRequest* p) {
    if (p) p->AddRef();
    return std::shared_ptr<ITSRequest>(p, [](ITSRequest* q) {
      if (q) q->Release();
    });
  };
  auto mine = hold(list.GetPendingRequest());
  auto theirs = hold(other.GetPendingRequest());
  other.SendMessage(WM_COMMAND, IDC_POS_QUERY);
  tradeframe::Pump();
  EXPECT_NE(other.GetPendingRequest(), theirs.get());
  EXPECT_EQ(list.GetPendingRequest(), mine.get()) << "a list under the trade tab ignores the notice";
  ASSERT_TRUE(f->ActivateTab(0, TRUE, FALSE));
  ASSERT_LE(f->GetActiveTabId(), 1);
  theirs = hold(other.GetPendingRequest());
  other.SendMessage(WM_COMMAND, IDC_POS_QUERY);
  tradeframe::Pump();
  EXPECT_NE(list.GetPendingRequest(), mine.get()) << "the notice of the other list's query";
  mine = hold(list.GetPendingRequest());
  theirs = hold(other.GetPendingRequest());
  tradeframe::Pump();
  EXPECT_EQ(list.GetPendingRequest(), mine.get()) << "an automatic query tells nobody";
  EXPECT_EQ(other.GetPendingRequest(), theirs.get());
  other.DestroyWindow();

  // A query not answered in time is given up; its late answer is not taken
  // (the last answer's rows stay).
  const int shown = grid->GetRows()->GetCount();
  QuillSimBroker()->SetHolding("0012345", "1216.TW", sim::HoldingKind::Cash, 1000, 80LL * 10000);
  list.SendMessage(WM_COMMAND, IDC_POS_QUERY);
  ASSERT_TRUE(list.GetPendingRequest());
  list.SendMessage(WM_TIMER, CPositionListDlg::kTimerTimeout, 0);
  EXPECT_FALSE(list.GetPendingRequest());
  EXPECT_TRUE(list.GetDlgItem(IDC_POS_QUERY)->IsWindowEnabled());
  tradeframe::Pump();
  EXPECT_EQ(grid->GetRows()->GetCount(), shown);
  EXPECT_FALSE(CashRow(grid, "1216.TW"));

  // Losing the trading connection empties the list.
  DealMgr()->UpdateAccount("SIMS", 1);
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  obj->SetConnState(0);
  obj->Release();
  list.CheckConnection();
  EXPECT_EQ(grid->GetRows()->GetCount(), 0);
  EXPECT_FALSE(list.GetHandler()->GetAccount());
}

// The quick-trade window's entry: its one account, listed alone and queried.
TEST_F(HoldingListRunTest, AGivenAccountIsListedAloneAndQueried) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  CStockHoldingListDlg list(0);
  ASSERT_TRUE(list.Create(f, FALSE));
  list.ShowWindow(SW_SHOW);
  AccInfo acc{};
  acc.nKind = 1;
  std::strcpy(acc.id, "0012345");
  std::strcpy(acc.branch, "9A95");
  EXPECT_FALSE(list.SetAccount(nullptr));
  ASSERT_TRUE(list.SetAccount(&acc));
  tradeframe::Pump();
  ASSERT_EQ(list.GetAccounts().size(), 1u);
  EXPECT_EQ(list.GetHandler()->GetAccount(), &list.GetAccounts()[0]);
  auto* combo = static_cast<CComboBox*>(list.GetDlgItem(IDC_POS_ACCOUNT));
  EXPECT_EQ(combo->GetCount(), 1);
  EXPECT_EQ(combo->GetCurSel(), 0);
  EXPECT_EQ(list.GetReport()->GetRows()->GetCount(), 4) << "the account's holdings";
  // The given record's hedge word: hedging only marks 1, none leaves 0.
  for (int word : {int(QUILLP_HEDGE), 0}) {
    acc.nHedge = word;
    ASSERT_TRUE(list.SetAccount(&acc));
    tradeframe::Pump();
    ASSERT_EQ(list.GetReport()->GetRows()->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const auto* rec = static_cast<CStockTradeRec*>(list.GetReport()->GetRows()->GetAt(i)->GetRecord());
      EXPECT_EQ(rec->GetOrder()->m_nExtValue[4], word ? 1 : 0) << word;
    }
  }
}

// An overseas account's list: the Hong Kong view, without the view menu.
TEST_F(HoldingListRunTest, AnOverseasAccountShowsItsHongKongHoldings) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  TradeLogIn("SIMH");
  ASSERT_TRUE(DealMgr()->SetActService("SIMH"));
  CStockHoldingListDlg list(1);
  ASSERT_TRUE(list.Create(f, TRUE));
  list.ShowWindow(SW_SHOW);
  list.CheckConnection();
  tradeframe::Pump();
  EXPECT_EQ(list.GetMode(), 1);
  ASSERT_TRUE(list.GetHandler()->GetAccount());
  EXPECT_STREQ(list.GetHandler()->GetAccount()->id, "8800123");
  EXPECT_EQ(list.GetHandler()->GetKind(), 4);
  EXPECT_FALSE(list.GetDlgItem(IDC_POS_KIND)->IsWindowVisible());
  CZephtReportCtrl* grid = list.GetReport();
  EXPECT_EQ(grid->GetColumns()->GetCount(), 8);
  EXPECT_EQ(VisibleColumns(grid), 3);
  ASSERT_EQ(grid->GetRows()->GetCount(), 2) << "0700.HK and 0005.HK";
  const COrder* o = static_cast<CStockTradeRec*>(grid->GetRows()->GetAt(0)->GetRecord())->GetOrder();
  EXPECT_EQ(o->m_strSymbolID, CString("0700.HK"));
  EXPECT_EQ(o->m_nHoldQ[0], 200);
  EXPECT_EQ(static_cast<CStockTradeRec*>(grid->GetRows()->GetAt(1)->GetRecord())->GetOrder()->m_nHoldQ[0], 800);

  // The securities login after it: the list loads that service's accounts,
  // whose first decides the mode again, and shows the stock account's view.
  TradeLogIn("SIMS");
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  list.CheckConnection();
  tradeframe::Pump();
  EXPECT_EQ(list.GetMode(), 0);
  ASSERT_TRUE(list.GetHandler()->GetAccount()) << "a stock account is selected";
  EXPECT_STREQ(list.GetHandler()->GetAccount()->id, "0012345");
  EXPECT_EQ(list.GetHandler()->GetKind(), 1);
  EXPECT_TRUE(list.GetDlgItem(IDC_POS_KIND)->IsWindowVisible());
  ASSERT_NE(CashRow(grid, "2330.TW"), nullptr) << "0012345's holdings are listed";
}

// The futures account's open interest: one row per contract and side, the
// spread it started with as one row with a child row of its second leg, a
// floating profit that follows the quotes; a link closes a position through
// the order form.
TEST_F(HoldingListRunTest, TheOpenInterestListsTheFuturesPositions) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  TradeLogIn("SIMF");
  ASSERT_TRUE(DealMgr()->SetActService("SIMF"));
  QuillSimBroker()->SetHolding("7654321", "TXF202601.TF", sim::HoldingKind::Cash, -2, 23000 * 200 * 10000LL);
  CFutOptOIListDlg list;
  ASSERT_TRUE(list.Create(f, TRUE));
  list.MoveWindow(0, 0, 900, 300);
  list.ShowWindow(SW_SHOW);
  list.CheckConnection();
  tradeframe::Pump();
  ASSERT_TRUE(list.GetHandler()->GetAccount());
  EXPECT_STREQ(list.GetHandler()->GetAccount()->id, "7654321");
  CZephtReportCtrl* grid = list.GetReport();
  EXPECT_EQ(VisibleColumns(grid), 6) << "every column at first";
  auto orderOf = [](CXTPReportRecord* r) { return static_cast<CStockTradeRec*>(r)->GetOrder(); };
  auto find = [&](const char* symbol) -> CXTPReportRecord* {
    for (int i = 0; i < grid->GetRecords()->GetCount(); ++i)
      if (orderOf(grid->GetRecords()->GetAt(i))->m_strSymbolID == symbol) return grid->GetRecords()->GetAt(i);
    return nullptr;
  };
  // The started contract, the spread (two rows) and the short one.
  ASSERT_EQ(grid->GetRecords()->GetCount(), 3);
  EXPECT_EQ(grid->GetRows()->GetCount(), 4) << "the spread's child row is shown";
  CXTPReportRecord* spread = find("MXF202702.TF");
  ASSERT_TRUE(spread && spread->HasChildren());
  EXPECT_EQ(orderOf(spread)->m_strSymbolID2, CString("MXF202703.TF"));
  EXPECT_EQ(orderOf(spread)->m_nTradeType, 10);
  EXPECT_EQ(orderOf(spread)->m_cBS, 'B');
  EXPECT_EQ(orderOf(spread)->m_cBS2, 'S');
  EXPECT_DOUBLE_EQ(orderOf(spread)->m_dAvgPrice2, 23040);
  ASSERT_TRUE(find("TXF202702.TF"));
  EXPECT_FALSE(find("MXF202703.TF")) << "the second leg is no row of its own";
  CXTPReportRecord* shortRow = find("TXF202601.TF");
  ASSERT_TRUE(shortRow);
  const COrder* held = orderOf(shortRow);
  EXPECT_EQ(held->m_nVol, 2);
  EXPECT_EQ(held->m_cBS, 'S') << "the row shows the side held, not the closing side";

  // The profit cell: 200 x (last - average) x 2 contracts, sold; it follows
  // the quote notices.
  CStockKey* key = list.GetHandler()->GetKeyPool()->GetPoolStockKey("TXF202601.TF");
  ASSERT_TRUE(key);
  auto expected = [&] {
    key->UpdateQuote();
    CString text;
    const double last = static_cast<double>(key->GetFieldString(48, text)) / key->GetDecimalBase();
    CString caption;
    caption.Format("%.0f", -200 * (last - 23000) * 2);
    return COrderUtil::ConvertNumber(caption, -1);
  };
  EXPECT_EQ(shortRow->GetItem(4)->GetCaption(nullptr), expected()) << "figured when the rows are built";
  // A trade 30 points higher: the short position loses 200 x 30 x 2 more.
  CString text;
  const int32_t moved[] = {48, key->GetFieldString(48, text) + 30 * key->GetDecimalBase()};
  const CString before = expected();
  auto* cell = dynamic_cast<CXTPReportRecordItemVariant*>(shortRow->GetItem(4));
  ASSERT_TRUE(cell);
  const double was = cell->GetValue();
  ASSERT_EQ(zstock::ApplyFields("TXF202601.TF", moved, 1), 1);
  list.SendMessage(WM_DATA_NOTIFY, 3, reinterpret_cast<LPARAM>("TXF202601.TF"));
  EXPECT_NE(shortRow->GetItem(4)->GetCaption(nullptr), before) << "the quote moved the profit";
  EXPECT_EQ(shortRow->GetItem(4)->GetCaption(nullptr), expected());
  EXPECT_DOUBLE_EQ(cell->GetValue(), was - 200 * 30 * 2);
  EXPECT_FALSE(spread->GetItem(4)->GetCaption(nullptr).IsEmpty()) << "a spread's profit of both legs";

  // Painted, the child row's every column shows the row's ground, the
  // profits' columns too.
  {
    CRect client;
    grid->GetClientRect(&client);
    HDC screen = ::GetDC(NULL);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    ::ReleaseDC(NULL, screen);
    HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
    CDC::FromHandle(mem)->FillSolidRect(&client, RGB(1, 2, 3));
    grid->OnDraw(CDC::FromHandle(mem));
    CXTPReportRow* child = nullptr;
    for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
      if (grid->GetRows()->GetAt(i)->GetRecord() == spread->GetChilds()->GetAt(0)) child = grid->GetRows()->GetAt(i);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetRecord()->GetItemCount(), 6);
    const CRect rc = child->GetRect();
    const COLORREF ground = ::GetPixel(mem, grid->GetColumns()->GetAt(3)->GetRect().left + 2, rc.top + 2);
    EXPECT_NE(ground, RGB(1, 2, 3));
    for (int c : {4, 5})
      EXPECT_EQ(::GetPixel(mem, grid->GetColumns()->GetAt(c)->GetRect().left + 2, rc.top + 2), ground) << "column " << c;
    ::SelectObject(mem, oldBmp);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
  }

  // The whole list and the spreads view ask for the two-leg positions: every
  // position, then the spread alone, with its child row.
  for (auto [kind, records] : {std::pair{300, 3}, {10, 1}}) {
    ASSERT_TRUE(list.ChangeKind(kind));
    tradeframe::Pump();
    ITSResult* answer = nullptr;
    ASSERT_TRUE(list.GetPendingRequest() && list.GetPendingRequest()->GetResult(&answer) && answer) << kind;
    ITSResultTFXQueryOI2* twoLeg = nullptr;
    EXPECT_TRUE(QuillPResult_TFXQueryOI2(answer, &twoLeg)) << kind;
    if (twoLeg) twoLeg->Release();
    answer->Release();
    ASSERT_EQ(grid->GetRecords()->GetCount(), records) << kind;
    EXPECT_EQ(grid->GetRows()->GetCount(), records + 1) << kind;
    ASSERT_TRUE(find("MXF202702.TF")) << kind;
    EXPECT_EQ(orderOf(find("MXF202702.TF"))->m_strSymbolID2, CString("MXF202703.TF")) << kind;
  }
  // Its link, the futures service's pane active: the closing order of both
  // legs into the spread's order form.
  {
    CTradePane* pane = f->GetTradePaneMgr()->FindPaneByTSID("SIMF");
    ASSERT_TRUE(pane && f->GetTradePaneMgr()->ActivateTradePane(pane->GetNumber()));
    tradeframe::Pump();
    CXTPReportRow* spreadRow = grid->GetRows()->GetAt(0);
    ClickLink(list, spreadRow, 2);
    const COrder& sent = pane->GetLastOrder();
    EXPECT_EQ(sent.m_strSymbolID2, CString("MXF202703.TF"));
    EXPECT_EQ(sent.m_cBS, 'S') << "the bought leg sold";
    EXPECT_EQ(sent.m_cBS2, 'B') << "the sold leg bought back";
    EXPECT_EQ(sent.m_nOffset, 1);
    CTradeBar* bar = pane->GetTradeBar();
    ASSERT_TRUE(bar && bar->GetSafeHwnd());
    EXPECT_EQ(bar->GetTrade(), TRADEBAR_SPREAD);
    CTradeOrderForm* form = bar->GetActiveOrderForm();
    ASSERT_TRUE(form && form->GetSafeHwnd());
    const COrder shown = form->GetCurrentOrder();
    EXPECT_EQ(shown.m_strSymbolID, CString("MXF202702.TF"));
    EXPECT_EQ(shown.m_strSymbolID2, CString("MXF202703.TF"));
    EXPECT_EQ(shown.m_cBS1, 'S');
    EXPECT_EQ(shown.m_cBS2, 'B');
    EXPECT_EQ(shown.m_nDealKind, 6);
    EXPECT_EQ(shown.m_nTradeType, 10);
    EXPECT_EQ(shown.m_nOffset, 1);
    EXPECT_EQ(shown.m_nVol, 1);
    EXPECT_NEAR(shown.m_dPrice, sent.m_dPrice, 1e-6) << "the spread of the legs' prices";
  }

  // The options view shows no futures; back to every position.
  ASSERT_TRUE(list.ChangeKind(6));
  tradeframe::Pump();
  EXPECT_EQ(grid->GetRows()->GetCount(), 0);
  ASSERT_TRUE(list.ChangeKind(7));
  tradeframe::Pump();
  shortRow = find("TXF202601.TF");
  ASSERT_TRUE(shortRow);

  CXTPReportRow* row = nullptr;
  for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
    if (grid->GetRows()->GetAt(i)->GetRecord() == shortRow) row = grid->GetRows()->GetAt(i);
  ASSERT_TRUE(row);
  ClickLink(list, row, 2);
  CTradePane* pane = f->GetTradePaneMgr()->FindTradePane(-1);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->GetLastCommand(), 7125u);
  const COrder& o = pane->GetLastOrder();
  EXPECT_EQ(o.m_strSymbolID, CString("TXF202601.TF"));
  EXPECT_EQ(o.m_cBS, 'B') << "a short position is bought back";
  EXPECT_EQ(o.m_nVol, 2);
  EXPECT_EQ(o.m_nOffset, 1);
}

// A user's query of one holdings list queries the frame's other visible
// holdings lists again, while the frame shows a page tab (id 0 or 1); on
// the trade tab (2) the others stay as they are.
TEST_F(HoldingListRunTest, AUserQueryRefreshesTheOtherListsOnAPageTab) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->GetActiveTabId(), 2);
  CStockHoldingListDlg asker(0), other(0), hidden(0);
  CFutOptOIListDlg futures;
  for (CPositionListDlg* l : std::initializer_list<CPositionListDlg*>{&asker, &other, &hidden, &futures}) {
    ASSERT_TRUE(l->Create(f, TRUE));
    l->MoveWindow(0, 0, 900, 300);
    if (l != &hidden) l->ShowWindow(SW_SHOW);
    l->CheckConnection();
  }
  tradeframe::Pump();
  auto has = [](CPositionListDlg& l, const char* symbol) {
    CXTPReportRecords* recs = l.GetReport()->GetRecords();
    for (int i = 0; i < recs->GetCount(); ++i)
      if (static_cast<CStockTradeRec*>(recs->GetAt(i))->GetOrder()->m_strSymbolID == symbol) return true;
    return false;
  };
  const int futuresRows = futures.GetReport()->GetRecords()->GetCount();
  QuillSimBroker()->SetHolding("0012345", "2454.TW", sim::HoldingKind::Cash, 1000, 900LL * 10000);
  asker.UserQuery();
  tradeframe::Pump();
  ASSERT_TRUE(has(asker, "2454.TW"));
  EXPECT_FALSE(has(other, "2454.TW")) << "the trade tab shows no page";

  ASSERT_TRUE(f->SwitchTab(0, FALSE, FALSE));
  tradeframe::Pump();
  ASSERT_LE(f->GetActiveTabId(), 1);
  QuillSimBroker()->SetHolding("0012345", "1101.TW", sim::HoldingKind::Cash, 2000, 40LL * 10000);
  asker.UserQuery();
  tradeframe::Pump();
  ASSERT_TRUE(has(asker, "1101.TW"));
  EXPECT_TRUE(has(other, "1101.TW")) << "queried again on the sender's notice";
  EXPECT_FALSE(has(hidden, "1101.TW")) << "a hidden list is not asked";
  EXPECT_EQ(futures.GetReport()->GetRecords()->GetCount(), futuresRows) << "another list code";
}

// A report asks the holdings again: the rows stay while the query runs and
// the chosen holding stays chosen where the answer puts it.
TEST_F(HoldingListRunTest, AReportKeepsTheRowsAndTheChosenHolding) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  CStockHoldingListDlg list(0);
  ASSERT_TRUE(ShowAllAccounts(list, f));
  CZephtReportCtrl* grid = list.GetReport();
  ASSERT_EQ(grid->GetRows()->GetCount(), 4);
  auto symbolAt = [&](CXTPReportRow* row) {
    auto* rec = row ? dynamic_cast<CStockTradeRec*>(row->GetRecord()) : nullptr;
    return rec && rec->GetOrder() ? std::string(rec->GetOrder()->m_strSymbolID.GetString()) : std::string();
  };
  CXTPReportRow* chosen = nullptr;
  for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
    if (symbolAt(grid->GetRows()->GetAt(i)) == "2303.TW") chosen = grid->GetRows()->GetAt(i);
  ASSERT_TRUE(chosen);
  const int before = chosen->GetIndex();
  grid->SetFocusedRow(chosen);
  ASSERT_EQ(grid->GetSelectedRows()->GetCount(), 1);

  // 2330.TW sold off and a new holding meanwhile, then an order's report.
  ASSERT_EQ(symbolAt(grid->GetRows()->GetAt(0)), "2330.TW");
  QuillSimBroker()->SetHolding("0012345", "2330.TW", sim::HoldingKind::Cash, 0, 0);
  QuillSimBroker()->SetHolding("0012345", "1101.TW", sim::HoldingKind::Cash, 2000, 40LL * 10000);
  ASSERT_EQ(SendStockOrder("0012345", "2330.TW", 'B', Bid("2330.TW", 4), 1000), 0);
  // Its report, as the trading library's stock manager hands it on, asks
  // again (the query button waits for the answer): the old rows show meanwhile.
  QUILL_NOTIFY_RECORD rec{};
  std::strcpy(rec.serviceId, "SIMS");
  std::strcpy(rec.account, "0012345");
  std::strncpy(rec.order.number, QuillSimBroker()->Orders("0012345").back().number.c_str(), sizeof rec.order.number - 1);
  CWnd* query = list.GetDlgItem(IDC_POS_QUERY);
  ASSERT_TRUE(query && query->IsWindowEnabled());
  StockMgr()->SendMessage(WM_TRADE_NOTIFY, QUILL_NOTIFY_ORDER, reinterpret_cast<LPARAM>(&rec));
  ASSERT_FALSE(query->IsWindowEnabled()) << "the report asked again";
  EXPECT_EQ(grid->GetRows()->GetCount(), 4) << "the rows while the query runs";
  tradeframe::Pump();

  ASSERT_EQ(grid->GetRows()->GetCount(), 4);
  ASSERT_TRUE(grid->GetFocusedRow());
  EXPECT_EQ(symbolAt(grid->GetFocusedRow()), "2303.TW");
  ASSERT_EQ(grid->GetSelectedRows()->GetCount(), 1);
  EXPECT_EQ(symbolAt(grid->GetSelectedRows()->GetAt(0)), "2303.TW");
  EXPECT_EQ(grid->GetTopRowIndex(), 0) << "a list at its top stays there";
  EXPECT_EQ(grid->GetFocusedRow()->GetIndex(), before - 1) << "the row sold off moved it up";
}

// The Hong Kong holdings list asks the frame's trade pane's service, not the
// active one, and sells what its rows show may be sold.
TEST_F(HoldingListRunTest, TheHongKongListAsksTheTradePanesService) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  TradeLogIn("SIMH");
  CHKHoldingListDlg list;
  ASSERT_TRUE(list.Create(f, TRUE));
  list.ShowWindow(SW_SHOW);
  list.CheckConnection();
  tradeframe::Pump();
  EXPECT_EQ(list.ServiceTSID(), CString("SIMS"));
  EXPECT_EQ(list.GetReport()->GetRows()->GetCount(), 0) << "the securities service has no overseas account";

  CTradePaneMgr* panes = f->GetTradePaneMgr();
  // The overseas service's pane made the current one.
  CTradePaneSite site(panes);
  site.SetActiveTradePane(CTradePaneMgr::kFirstPane + 2);
  tradeframe::Pump();
  ASSERT_EQ(list.ServiceTSID(), CString("SIMH"));
  list.CheckConnection();
  tradeframe::Pump();
  ASSERT_TRUE(list.GetHandler()->GetAccount());
  EXPECT_STREQ(list.GetHandler()->GetAccount()->id, "8800123");
  CZephtReportCtrl* grid = list.GetReport();
  EXPECT_EQ(grid->GetColumns()->GetCount(), 8);
  ASSERT_EQ(grid->GetRows()->GetCount(), 2);
  const COrder* o = static_cast<CStockTradeRec*>(grid->GetRows()->GetAt(0)->GetRecord())->GetOrder();
  EXPECT_EQ(o->m_nHoldQ[2], 200) << "what may be sold";
  ClickLink(list, grid->GetRows()->GetAt(0), 7);
  CTradePane* pane = panes->FindTradePane(-1);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->GetLastOrder().m_strSymbolID, CString("0700.HK"));
  EXPECT_EQ(pane->GetLastOrder().m_nVol, 200);
  EXPECT_EQ(pane->GetLastOrder().m_cBS, 'S');
}

}  // namespace
