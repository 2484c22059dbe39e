// The trade grid's row record: the order it points at, its child rows, and the
// spin steps and picker lists it answers from its symbol's prices.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/TempDir.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "XTPReportControl.h"
#include "ReportPaneHosts.h"
#include "RegionLibrary.h"
#include "ViewTitleReport.h"

namespace {

TEST(StockTradeRec, PointsAtTheOrderWithoutOwningIt) {
  auto order = std::make_unique<COrder>();
  {
    CXTPReportRecords rows;
    auto* rec = new CStockTradeRec;
    rows.Add(rec);
    EXPECT_EQ(rec->GetOrder(), nullptr);
    rec->SetOrder(order.get());
    EXPECT_EQ(rec->GetOrder(), order.get());
    auto* child = rec->AddChildRecord(new CStockTradeRec);
    child->SetOrder(order.get());
    ASSERT_TRUE(rec->HasChildren());
    EXPECT_EQ(rec->GetChilds()->GetAt(0), child);
    EXPECT_EQ(child->GetParentRecord(), rec);
    EXPECT_EQ(rec->AddChildRecord(nullptr), nullptr);
    EXPECT_TRUE(rec->IsKindOf(RUNTIME_CLASS(CStockTradeRec)));
    EXPECT_TRUE(rec->IsKindOf(RUNTIME_CLASS(CXTPReportRecord)));
    EXPECT_FALSE(CXTPReportRecord().IsKindOf(RUNTIME_CLASS(CStockTradeRec)));
    EXPECT_TRUE(rec->GetExtraText2(nullptr, 0, 0).IsEmpty());
    EXPECT_TRUE(rec->GetExtraText3(nullptr, 3, 1).IsEmpty());
    EXPECT_TRUE(rec->GetExtraText4(nullptr, 9, 2).IsEmpty());
  }  // the rows go; the order stays for whoever owns it
  order->m_nMaxVol = 7;
  EXPECT_EQ(order->GetMaxVol(), 7);
}

// Without a pool key for its symbol the row steps by the order's decimals
// and a unit of 1; without an order or a spin it has no answer.
TEST(StockTradeRec, SpinValuesWithoutAQuote) {
  CStockTradeRec rec;
  EXPECT_EQ(rec.GetSpinValueOfKind(1, 1, 10), 0);
  EXPECT_EQ(rec.GetSpinValueOfKind(2, 1, 10), 0);
  COrder order;
  order.m_strSymbolID = "NOSUCH.TW";
  order.m_nPriceDecimal = 2;
  rec.SetOrder(&order);
  EXPECT_DOUBLE_EQ(rec.GetSpinValueOfKind(1, 3, 9.98), 10.01);
  EXPECT_DOUBLE_EQ(rec.GetSpinValueOfKind(1, -1, 10), 9.99);
  EXPECT_DOUBLE_EQ(rec.GetSpinValueOfKind(2, 2, 7), 9);
  EXPECT_DOUBLE_EQ(rec.GetSpinValueOfKind(2, 0, 0), 1);
  EXPECT_EQ(rec.GetSpinValueOfKind(3, 1, 10), 0);
  EXPECT_EQ(rec.GetSpinValue(0, 1, nullptr, 10), 0) << "no spin, no kind";
  EXPECT_EQ(rec.GetSpinOption(1, 2), 0);
  EXPECT_EQ(rec.GetLotSize(), 1);
  // Pickers of other kinds are not the row's.
  CZephtVolPicker vol;
  EXPECT_EQ(rec.FillPickerData(&vol), 1) << "a volume picker of another type is left alone";
  EXPECT_EQ(vol.GetChoiceCount(), 0);
  EXPECT_EQ(rec.FillPickerData(nullptr), 0);
  CZephtPricePicker2 price;
  EXPECT_EQ(rec.FillPickerData(&price), 0) << "no quote, no prices";
  rec.SetOrder(nullptr);
}

TEST(QueryOwners, RunTimeClassesAndWindows) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  // The report view is a form of the region library's template.
  HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  CViewTitleReport view;
  CTradeReportPane trade;
  CQuickReportPane quick;
  ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 100, 100), 1));
  ASSERT_TRUE(trade.CreatePane(&frame, 2));
  ASSERT_TRUE(quick.CreatePane(&frame, 3));
  // What the grid asks of its parent window.
  CWnd* parents[] = {CWnd::FromHandle(view.m_hWnd), CWnd::FromHandle(trade.m_hWnd), CWnd::FromHandle(quick.m_hWnd)};
  EXPECT_TRUE(parents[0]->IsKindOf(RUNTIME_CLASS(CViewTitleReport)));
  EXPECT_TRUE(parents[1]->IsKindOf(RUNTIME_CLASS(CTradeReportPane)));
  EXPECT_TRUE(parents[2]->IsKindOf(RUNTIME_CLASS(CQuickReportPane)));
  EXPECT_FALSE(parents[1]->IsKindOf(RUNTIME_CLASS(CQuickReportPane)));
  EXPECT_FALSE(parents[0]->IsKindOf(RUNTIME_CLASS(CTradeReportPane)));
  EXPECT_EQ(trade.GetParent(), &frame);
  EXPECT_EQ(quick.GetDlgCtrlID(), 3);
  EXPECT_FALSE(CViewTitleReport().CreateView(nullptr, CRect(), 1));
  EXPECT_FALSE(CTradeReportPane().CreatePane(nullptr, 1));
  frame.DestroyWindow();
  AfxSetResourceHandle(oldRes);
}

// Chosen cells as "caption=value" pairs: by item index in the grid's column
// order, commas removed, the symbol id and the fallbacks.
TEST(StockTradeRec, FormatRowTextNamesTheChosenCells) {
  HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());
  const CString error = CStrUtil::LoadResourceString(37187);
  const CString symbolCaption = CStrUtil::LoadResourceString(57885);
  ASSERT_FALSE(error.IsEmpty());
  CXTPReportControl grid;
  const char* captions[] = {"委託書號", "商品", "價格", ""};
  for (int i = 0; i < 4; ++i) grid.AddColumn(new CXTPReportColumn(i, captions[i], 60, FALSE));
  COrder order;
  order.m_strSymbolID = "2330.TW";
  CStockTradeRec row;
  row.SetOrder(&order);
  for (const char* text : {"M0001", "2330 台積電", "1,234.5", ""}) row.AddItem(new CXTPReportRecordItemText(text));
  struct Case {
    const char* name;
    std::vector<CRowTextColumn> columns;
    CString expected;
  } cases[] = {
      {"two cells in the list's order", {{2, 0, "", ""}, {0, 0, "", ""}}, "價格=1234.5,委託書號=M0001"},
      {"the symbol id", {{1, 1, "", ""}}, symbolCaption + "=2330.TW"},
      {"fallbacks for an empty caption and value", {{3, 0, "備,註", "無"}}, "備註=無"},
      {"a column the grid lacks adds nothing", {{9, 0, "x", "y"}, {0, 0, "", ""}}, "委託書號=M0001"},
      {"an empty list", {}, error},
  };
  for (const Case& c : cases) {
    CString text;
    row.FormatRowText(text, c.columns, &grid);
    EXPECT_EQ(text, c.expected) << c.name;
  }
  CString text;
  row.FormatRowText(text, {{0, 0, "", ""}}, nullptr);
  EXPECT_EQ(text, error) << "no grid";
  CStockTradeRec shortRow;  // no item under the column
  shortRow.AddItem(new CXTPReportRecordItemText("M0002"));
  shortRow.FormatRowText(text, {{2, 0, "", ""}}, &grid);
  EXPECT_EQ(text, error) << "a missing item";
  row.SetOrder(nullptr);
  AfxSetResourceHandle(oldRes);
}

}  // namespace
