// The quick report pane's and the trade report pane's order and fill rows:
// their cells, the column texts drawn from the pane's lists, the status and
// order-state colours, and the rows owning their orders.
#include <gtest/gtest.h>

#include <XTPReportControl.h>
#include <XTPReportRow.h>

#include "TempDir.h"
#include "TradeFormatUtil.h"
#include "OrderUtil.h"
#include "Order.h"
#include "QuickReportRows.h"
#include "RegionLibrary.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "TradeReportPanes.h"
#include "ZephtRecItemButton.h"

namespace {

class QuickReportRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override { AfxSetResourceHandle(m_oldRes); }
  // The pane's order (or fill) list holds one entry of the order.
  std::shared_ptr<COrder> Put(const COrder& o, int nKind = 0, bool bFill = false) {
    auto shared = std::make_shared<COrder>(o);
    (bFill ? m_pane.GetData()->fills : m_pane.GetData()->orders).Add(nKind, shared);
    return shared;
  }
  HINSTANCE m_oldRes = nullptr;
  CQuickReportPane m_pane;
};

COrder StockOrder() {
  COrder o;
  o.m_strSymbolID = "2330.TW";
  o.m_strSymbolName = "台積電";
  o.m_strOrderNo = "M0001";
  o.m_cBS = 'B';
  o.m_nVol = 3000;
  o.m_dPrice = 1345;
  o.m_nState = ORDER_STATE_OK;
  o.m_strStateText = "委託成功";
  return o;
}

template <class Row>
std::unique_ptr<Row> Make(const COrder& o, int nTradePane = 0) {
  return std::make_unique<Row>(std::make_unique<COrder>(o), HWND(NULL), nTradePane);
}

TEST_F(QuickReportRowsTest, EachRowHasItsCells) {
  COrder o = StockOrder();
  EXPECT_EQ(Make<CQuickStockAuthQuery>(o)->GetItemCount(), 20);
  EXPECT_EQ(Make<CQuickFutOptAuthQuery>(o)->GetItemCount(), 17);
  EXPECT_EQ(Make<CQuickOverseasAuthQuery>(o)->GetItemCount(), 17);
  EXPECT_EQ(Make<CQuickStockMatchQuery>(o)->GetItemCount(), 9);
  EXPECT_EQ(Make<CQuickFutOptMatchQuery>(o)->GetItemCount(), 8);
  EXPECT_EQ(Make<CQuickOverseasMatchQuery>(o)->GetItemCount(), 12);
  auto row = Make<CQuickStockAuthQuery>(o);
  auto* buttons = dynamic_cast<CZephtRecItemActionList*>(row->GetItem(3));
  ASSERT_TRUE(buttons && buttons->GetButtons());
  ASSERT_EQ(buttons->GetButtons()->GetSize(), 3);
  EXPECT_EQ(buttons->GetButtons()->GetAt(2)->nCmdID, 6903);
  EXPECT_EQ(buttons->GetButtons()->GetAt(2)->nImage, 10);
  EXPECT_EQ(buttons->GetButtonWidth(), 19);
  auto* detail = dynamic_cast<CZephtRecItemActionList2*>(row->GetItem(19));
  ASSERT_TRUE(detail && detail->GetButtons());
  EXPECT_EQ(detail->GetButtons()->GetAt(0)->nCmdID, 6914);
  EXPECT_TRUE(dynamic_cast<CRecordItemVirtualText*>(row->GetItem(12)));
  // The row owns a copy of the order; the pane's entry is another.
  EXPECT_NE(row->GetOrder(), nullptr);
}

TEST_F(QuickReportRowsTest, StockOrderTextsAndStatusColours) {
  COrder o = StockOrder();
  o.m_nCancelVol = 1000;
  o.m_nMatchVol = 2000;
  o.m_dMatchPrice = 1340.5;
  Put(o);
  auto row = Make<CQuickStockAuthQuery>(o);
  const CString lot = COrderUtil::GetVolUnitTypeString(0, 0, "2330.TW", 0);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 0), "M0001");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 7), "1345");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 8), "3" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 9), "2" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 10), "2" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 11), "1340.5");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 14), "1" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 1, 0), "") << "no entry at that row";
  EXPECT_EQ(row->GetExtraText3(&m_pane, 0, 0), "") << "not a trade report pane";
  // Item 12: filled all that stays open, part of it, or refused.
  const struct {
    int matched, state;
    COLORREF colour;
  } states[] = {{2000, ORDER_STATE_OK, 0x2422ED}, {1000, ORDER_STATE_OK, 0x4DA3F8}, {0, ORDER_STATE_REFUSED, 255}};
  for (const auto& c : states) {
    m_pane.GetData()->orders.RemoveAll();
    o.m_nMatchVol = c.matched;
    o.m_nState = c.state;
    Put(o);
    EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 12), "委託成功");
    EXPECT_EQ(row->GetItem(12)->GetTextColor(), c.colour) << c.matched;
  }
  // An odd-lot order's negative cancel counts as volume.
  m_pane.GetData()->orders.RemoveAll();
  COrder odd = StockOrder();
  odd.m_nTradeType = 1;
  odd.m_nVol = 100;
  odd.m_nCancelVol = -50;
  Put(odd);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 8), "150");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 14), "0");
  // No price: the price type's text.
  odd.m_dPrice = 0;
  odd.m_nPriceType = 4;
  m_pane.GetData()->orders.RemoveAll();
  Put(odd);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 7), CStrUtil::LoadResourceString(37229));
}

TEST_F(QuickReportRowsTest, SecondLegLinesShowOnlyTheirLeg) {
  COrder spread;
  spread.m_nDealKind = 6;
  spread.m_nTradeType = 10;
  spread.m_strSymbolID = "TXF202701.TF";
  spread.m_strSymbolID2 = "TXF202702.TF";
  spread.m_strOrderNo = "F0001";
  spread.m_cBS = 'B';
  spread.m_cBS2 = 'S';
  spread.m_nVol = 2;
  spread.m_dPrice = 35;
  spread.m_dPrice2 = 12.5;
  spread.m_nMatchVol = 1;
  spread.m_strCurrency = "NTD";
  Put(spread, 0);
  Put(spread, 1);
  Put(spread, 0, true);
  Put(spread, 1, true);
  auto order = Make<CQuickFutOptAuthQuery>(spread);
  EXPECT_EQ(order->GetExtraText4(&m_pane, 0, 0), "F0001");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 0, 6), "1");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 0), "");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 6), "");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 3), "TXF202702");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 4), CTradeFormatUtil::FormatFutOptTypeString(spread, 'S', 7));
  auto fill = Make<CQuickFutOptMatchQuery>(spread);
  for (int item : {0, 2, 6}) EXPECT_EQ(fill->GetExtraText4(&m_pane, 1, item), "") << item;
  EXPECT_EQ(fill->GetExtraText4(&m_pane, 1, 4), "12.500");
  EXPECT_EQ(fill->GetExtraText4(&m_pane, 1, 7), "NTD");
  EXPECT_EQ(fill->GetExtraText4(&m_pane, 0, 4), "35.00");
  // The spread's row takes its second leg's side colour.
  EXPECT_EQ(order->GetSideColor(), GetColor(40));
}

TEST_F(QuickReportRowsTest, FuturesRowsAreColouredByTheOrdersState) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  ASSERT_TRUE(m_pane.CreatePane(&frame, 1));
  CXTPReportControl grid;
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_pane, 6947));
  auto* column = grid.AddColumn(new CXTPReportColumn(0, "no", 60, FALSE));
  COrder o = StockOrder();
  o.m_nDealKind = 1;
  o.m_strSymbolID = "TXF202701.TF";
  auto entry = Put(o);
  grid.AddRecord(Make<CQuickFutOptAuthQuery>(o).release());
  grid.Populate();
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = &grid;
  args.pRow = grid.GetRows()->GetAt(0);
  args.pColumn = column;
  ASSERT_TRUE(args.pRow);
  auto background = [&] {
    XTP_REPORTRECORDITEM_METRICS metrics;
    args.pRow->GetRecord()->GetItemMetrics(&args, &metrics);
    EXPECT_EQ(metrics.strText, "M0001");
    return metrics.clrBackground;
  };
  EXPECT_EQ(background(), GetColor(4)) << "nothing reported nor filled";
  entry->m_nMatchVol = 1;
  EXPECT_EQ(background(), RGB(255, 255, 255)) << "a partial fill";
  entry->m_nReportFlag = ORDER_RPT_ORDER;
  EXPECT_EQ(background(), GetColor(39)) << "reported: by side";
  frame.DestroyWindow();
}

}  // namespace
