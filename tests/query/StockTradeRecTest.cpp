// The trade grid's row record: the order it points at, its child rows, and the
// spin steps and picker lists it answers from its symbol's prices.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/TempDir.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "XTPReportControl.h"
#include "TradeReportPanes.h"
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

TEST(StockTradeRec, PriceStepsFollowTicksWithinTheLimits) {
  CStockTradeRec rec;
  double out = 0;
  struct Case {
    double ref, up, down, price;
    int steps;
    double expect;
  } cases[] = {
      {0, 0, 0, 9.99, 1, 10.0},         // no limits known: the tick table alone
      {0, 0, 0, 10.0, -1, 9.99},
      {100, 110, 90, 109.5, 3, 110},    // held at the limit up
      {100, 110, 90, 90.1, -2, 90},     // and at the limit down
      {100, 110, 90, 100, 1, 100.5},
  };
  for (const Case& c : cases) {
    rec.SetPriceBase(c.ref, c.up, c.down);
    ASSERT_TRUE(rec.GetNextPrice(c.price, c.steps, 1, &out));
    EXPECT_NEAR(out, c.expect, 1e-9) << c.price << " " << c.steps;
  }
  EXPECT_FALSE(rec.GetNextPrice(1, 1, 1, nullptr));
}

TEST(StockTradeRec, VolumeStepsByLotsUpToTheOrdersMaximum) {
  CStockTradeRec rec;
  double out = 0;
  EXPECT_FALSE(rec.GetNextVolume(1, 1, 0, &out));  // no order, no table
  COrder order;
  order.m_nMaxVol = 3000;
  rec.SetOrder(&order);
  rec.SetLotSize(1000);
  struct Case {
    double volume;
    int steps;
    double expect;
  } cases[] = {
      {1000, 1, 2000}, {2000, -1, 1000}, {1000, -1, 1000},  // never below one lot
      {3000, 1, 3000},                                       // capped by the order
      {1500, 1, 2000}, {1500, -1, 1000},                     // off-lot lands on the lot grid
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(rec.GetNextVolume(c.volume, c.steps, 0, &out));
    EXPECT_DOUBLE_EQ(out, c.expect) << c.volume << " " << c.steps;
  }
  order.m_nMaxVol = 500;  // less than one lot: the order's maximum is the answer
  ASSERT_TRUE(rec.GetNextVolume(1000, 1, 0, &out));
  EXPECT_DOUBLE_EQ(out, 500);
}

TEST(StockTradeRec, FillsPickersFromItsPricesAndOrder) {
  CStockTradeRec rec;
  CZephtPricePicker2 price;
  EXPECT_FALSE(rec.FillPicker(&price, ZEPHT_PICK_PRICE, ""));  // no price known
  rec.SetPriceBase(10, 10.5, 9.5);
  ASSERT_TRUE(rec.FillPicker(&price, ZEPHT_PICK_PRICE, "10.3"));
  // Ten ticks each way round 10.3 (ticks of 0.05 and 0.01 below 10), cut at
  // the day's limits; highest first, results plain numbers.
  ASSERT_GT(price.GetChoiceCount(), 2);
  EXPECT_EQ(price.GetChoice(0)->strResult, "10.5");
  EXPECT_EQ(price.GetChoice(price.GetChoiceCount() - 1)->strResult, "9.96");
  bool hasCurrent = false;
  for (int i = 0; i < price.GetChoiceCount(); ++i) hasCurrent |= price.GetChoice(i)->strResult == "10.3";
  EXPECT_TRUE(hasCurrent);

  price.ResetChoices();
  rec.SetPriceBase(1200, 0, 0);
  ASSERT_TRUE(rec.FillPicker(&price, ZEPHT_PICK_PRICE, "999999999"));  // market: round the reference
  EXPECT_EQ(price.GetChoice(0)->strText, "1,250");
  EXPECT_EQ(price.GetChoice(0)->strResult, "1250");

  CZephtVolPicker vol;
  EXPECT_FALSE(rec.FillPicker(&vol, ZEPHT_PICK_VOLUME, ""));  // no order
  COrder order;
  order.m_nMaxVol = 25;
  rec.SetOrder(&order);
  ASSERT_TRUE(rec.FillPicker(&vol, ZEPHT_PICK_VOLUME, ""));
  EXPECT_EQ(vol.GetChoiceCount(), 6);  // 1, 2, 3, 5, 10, 20: the order takes 25 at most
  EXPECT_EQ(vol.GetChoice(vol.GetChoiceCount() - 1)->strText, "20");
  EXPECT_FALSE(rec.FillPicker(nullptr, ZEPHT_PICK_VOLUME, ""));
  EXPECT_FALSE(rec.FillPicker(&vol, 99, ""));
}

// The row as the table of the grid's spin control: the arrows walk the ticks.
TEST(StockTradeRec, DrivesTheTableSpinThroughTheTicks) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  InitCommonControls();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "grid", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 10));
  CTableNumSpinCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | UDS_NOTHOUSANDS | UDS_ARROWKEYS, CRect(80, 0, 102, 20), &parent, 11));
  spin.SetBuddy(&edit);
  CStockTradeRec rec;
  spin.SetTableProvider(&rec);
  spin.SetUserData(1);  // a price cell
  spin.SetRangeAndDelta(-32767, 32767, 1);
  spin.SetValue(9.98);
  CString text;
  const char* expect[] = {"9.99", "10", "10.05"};
  for (const char* e : expect) {
    spin.SendMessage(WM_KEYDOWN, VK_UP, 0);
    edit.GetWindowText(text);
    EXPECT_EQ(text, e);
  }
  parent.DestroyWindow();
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
