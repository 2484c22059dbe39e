// The order-entry rows of the basket grids: each deal kind's cells, in the
// order the grids' columns read them, and the editing limits they carry.
#include <gtest/gtest.h>

#include <functional>

#include "RegionTradeFixture.h"
#include "DealMgr.h"
#include "RegionLibrary.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "TradeFormatUtil.h"
#include "ZephtRecItemButton.h"
#include "ZephtRecItemCombo.h"

namespace {

// Builds grid rows straight from orders, without a grid. The cells are looked up by index and by
// class, because the grids' columns depend on both.
class OrderEntryRowsTest : public querytest::RegionTradeFixture {
 protected:
  // The row of the order with the basket's two strips.
  std::unique_ptr<CStockTradeRec> Row(COrder& order, int nCheck = 1) {
    CStockTradeRecInit init;
    init.nCheck = nCheck;
    init.pButtons1 = &m_delete;
    init.pOrder = &order;
    init.pButtons2 = &m_detail;
    return std::make_unique<CStockTradeRec>(init);
  }
  template <class T>
  static T* At(CStockTradeRec& row, int nIndex) {
    // Null when the cell is missing or of another class, so a plain check for non-null also checks
    // the layout.
    return dynamic_cast<T*>(row.GetItem(nIndex));
  }
  ZephtRecActionList m_delete{{6905, 5, 1, 0}}, m_detail{{6907, 7, 1, 0}};
};

COrder Order(int nDealKind, int nTradeType, int nFlag = 0) {
  COrder o;
  o.m_nDealKind = nDealKind;
  o.m_nTradeType = nTradeType;
  o.m_nFlag = nFlag;
  // Kinds 0 and 5 get a stock symbol, the others a futures one. The symbol text loses its market
  // suffix in the futures row, as a later test checks.
  o.m_strSymbolID = nDealKind == 0 || nDealKind == 5 ? "2330.TW" : "TXF202701.TF";
  o.m_strSymbolName = "Name";
  o.m_strAccount = "0012345";
  o.m_cBS = 'S';
  o.m_nVol = 3000;
  o.m_dPrice = 1345;
  return o;
}

// The numbers after the flag are the cell count and the indexes of side, symbol and volume; price
// is the last. Flag 4 gives the short layout for an overseas order but not for an option, so it
// has no meaning without the deal kind.
TEST_F(OrderEntryRowsTest, EachDealKindGetsItsLayout) {
  const struct {
    const char* name;
    int deal, tradeType, flag;
    int count, side, symbol, volume;
    double volumeValue;
    int price;
  } cases[] = {
      {"securities, whole lots in units", 0, 0, 0, 14, 5, 7, 9, 3, 10},
      {"odd lots in shares", 0, 1, 0, 14, 5, 7, 9, 3000, 10},
      {"overseas without a layout flag", 4, 100, 0, 14, 5, 7, 9, 3000, 10},
      {"futures", 1, 5, 0, 11, 3, 4, 6, 3000, 7},
      {"strategy leg", 2, 6, 0x400, 10, 2, 3, 6, 3000, 7},
      {"options without the leg flag", 2, 6, 4, 11, 3, 4, 6, 3000, 7},
      {"overseas A", 4, 100, 2, 10, 3, 5, 7, 3000, 8},
      {"overseas B", 4, 100, 4, 10, 3, 5, 7, 3000, 8},
      {"emerging market", 5, 9, 0, 12, 5, 6, 8, 3000, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder o = Order(c.deal, c.tradeType, c.flag);
    auto row = Row(o);
    ASSERT_EQ(row->GetItemCount(), c.count);
    EXPECT_EQ(row->GetOrder(), &o);
    auto* check = At<CZephtBaseRecItemText>(*row, 0);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->GetValue(), 1);
    EXPECT_TRUE(check->IsChecked());
    auto* strip = At<CZephtBaseRecItemPtr>(*row, 1);
    ASSERT_TRUE(strip && strip->GetButtons());
    EXPECT_EQ(strip->GetButtons()->GetAt(0)->nCmdID, 6905);
    auto* side = At<CZephtRecItemSide>(*row, c.side);
    ASSERT_TRUE(side);
    // The order is a sell, which is choice 1 of the side cell.
    EXPECT_EQ(side->GetSelected(), 1);
    EXPECT_EQ(side->GetCaption(nullptr), CStrUtil::LoadResourceString(37144));
    ASSERT_TRUE(At<CReportRecordItemProdID>(*row, c.symbol));
    auto* volume = At<CZephtRecItemComboSpin>(*row, c.volume);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->GetKind(), 2);
    // Whole lots are shown in units of 1000 shares, so 3000 reads 3; every other case keeps 3000.
    EXPECT_DOUBLE_EQ(volume->GetDoubleValue(), c.volumeValue);
    auto* price = At<CZephtRecItemComboSpin>(*row, c.price);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->GetKind(), 1);
    EXPECT_DOUBLE_EQ(price->GetDoubleValue(), 1345);
    EXPECT_EQ(price->GetTextLimit(), 9);
  }
}

TEST_F(OrderEntryRowsTest, CellsFollowTheOrdersKindTypeAndLegs) {
  {  // An odd-lot order takes no order type; a fixed-price one no price.
    COrder odd = Order(0, 1);
    // The row is a temporary that lives to the end of this statement, long enough for the cell to
    // be read.
    EXPECT_FALSE(At<CZephtRecItemCombo>(*Row(odd), 4)->GetEnabled());
    COrder fixed = Order(0, 2);
    auto row = Row(fixed);
    EXPECT_TRUE(At<CZephtRecItemCombo>(*row, 4)->GetEnabled());
    EXPECT_FALSE(At<CZephtRecItemComboSpinButton>(*row, 10)->GetEnabled());
    EXPECT_EQ(At<CZephtRecItemComboSpinButton>(*row, 10)->GetSticky(), 1);
    EXPECT_EQ(At<CZephtBaseRecItemPtr>(*row, 13)->GetButtons()->GetAt(0)->nCmdID, 6907);
  }
  {  // Overseas: no price-kind button; the second flag from the market.
    COrder hk = Order(4, 100);
    hk.m_nMarket = 1;
    auto rowHK = Row(hk);
    auto* price = At<CZephtRecItemComboSpinButton>(*rowHK, 10);
    EXPECT_EQ(price->GetSticky(), 0);
    EXPECT_EQ(price->GetSecondFlag(), 1);
    // Cells are filled when the row is built, so a changed order needs a new row to show it.
    hk.m_nMarket = 2;
    EXPECT_EQ(At<CZephtRecItemComboSpinButton>(*Row(hk), 10)->GetSecondFlag(), 0);
    hk.m_nFlag = 2;
    hk.m_nOrderType = 10;
    auto rowA = Row(hk);
    EXPECT_TRUE(At<CZephtRecItemCombo>(*rowA, 4)->GetTooltipOn());
    // Order type 10 disables the price. In this layout price is cell 8, not 10, and a plain spin
    // cell without a button.
    EXPECT_FALSE(At<CZephtRecItemComboSpin>(*rowA, 8)->GetEnabled());
    EXPECT_FALSE(dynamic_cast<CZephtRecItemComboSpinButton*>(rowA->GetItem(8)));
  }
  {  // A spread: both legs on one line, the sides kept, any price sign.
    COrder spread = Order(6, 10);
    spread.m_strSymbolID2 = "TXF202702.TF";
    auto row = Row(spread);
    // The side cannot be switched for a spread, since each leg has its own; a single future below
    // keeps it open.
    EXPECT_TRUE(At<CZephtRecItemSide>(*row, 3)->IsDisabled());
    EXPECT_EQ(row->GetItem(4)->GetCaption(nullptr), CTradeFormatUtil::FormatFutOpt2FootToOne(spread));
    auto* price = At<CZephtRecItemComboSpinButton>(*row, 7);
    EXPECT_TRUE(price->GetMinusAllowed() && price->GetZeroAllowed() && price->GetSpinWithoutButton());
    EXPECT_TRUE(price->GetButtonVisible());
    COrder combo = Order(3, 8);
    auto comboRow = Row(combo);
    // The class with the button is used for a two-leg option as well, but the button is hidden.
    EXPECT_FALSE(At<CZephtRecItemComboSpinButton>(*comboRow, 7)->GetButtonVisible());
    COrder future = Order(1, 5);
    auto futureRow = Row(future);
    EXPECT_FALSE(At<CZephtRecItemSide>(*futureRow, 3)->IsDisabled());
    EXPECT_EQ(futureRow->GetItem(4)->GetCaption(nullptr), "TXF202701");
  }
  {  // The strategy leg's button and reference price; no offset text for 4.
    COrder leg = Order(1, 5, 0x400);
    leg.m_dRefPrice = 12.5;
    leg.m_nOffset = 4;
    auto row = Row(leg);
    auto* button = At<CZephtRecItemButton>(*row, 4);
    ASSERT_TRUE(button);
    // The button's command number is also the id of its caption's string.
    EXPECT_EQ(button->GetValue(), 6952);
    EXPECT_EQ(button->GetCaption(nullptr), CStrUtil::LoadResourceString(6952));
    EXPECT_DOUBLE_EQ(At<CXTPReportRecordItemNumber>(*row, 5)->GetValue(), 12.5);
    // Offset 4 has no text, so the cell stays blank and cannot be edited.
    EXPECT_EQ(row->GetItem(8)->GetCaption(nullptr), "");
    EXPECT_FALSE(row->GetItem(8)->IsEditable());
    EXPECT_EQ(row->GetItem(9)->GetEditOptions(nullptr), nullptr) << "a leg's time in force lists no choices";
  }
  {  // The emerging market's fixed texts.
    COrder em = Order(5, 9);
    auto row = Row(em);
    EXPECT_EQ(row->GetItem(3)->GetCaption(nullptr), CStrUtil::LoadResourceString(37199));
    EXPECT_EQ(row->GetItem(4)->GetCaption(nullptr), CStrUtil::LoadResourceString(37153));
    EXPECT_FALSE(row->GetItem(3)->IsEditable());
    EXPECT_EQ(row->GetItem(11)->GetCaption(nullptr), "--");
  }
  {  // No order: no cells.
    CStockTradeRecInit init;
    CStockTradeRec empty(init);
    // The cells all come from the order, so without one the row is empty, not filled with blank
    // cells.
    EXPECT_EQ(empty.GetItemCount(), 0);
  }
}

// Reads a cell's choices in list order by their data values, and checks on the way that the user
// can pick but not type. A null cell or one without edit options gives an empty list.
std::vector<DWORD_PTR> Choices(CXTPReportRecordItem* pItem) {
  std::vector<DWORD_PTR> out;
  CXTPReportRecordItemEditOptions* options = pItem ? pItem->GetEditOptions(nullptr) : nullptr;
  if (!options) return out;
  EXPECT_FALSE(options->m_bAllowEdit);
  EXPECT_TRUE(options->m_bConstraintEdit);
  EXPECT_EQ(options->GetButtonCount(), 1);
  for (int i = 0; i < options->GetConstraints()->GetCount(); ++i)
    out.push_back(options->GetConstraints()->GetAt(i)->m_dwData);
  return out;
}

TEST_F(OrderEntryRowsTest, OffsetAndTimeInForceChoices) {
  using V = std::vector<DWORD_PTR>;
  // Options list every offset; IOC and FOK alone for a two-leg option or a market price.
  COrder option = Order(2, 6);
  auto row = Row(option);
  EXPECT_EQ(Choices(row->GetItem(8)), (V{0, 1, 2, 3}));
  // The data values are the character codes themselves. Price type 4, a market price, loses R, and
  // so does the two-leg option at any price set here.
  EXPECT_EQ(Choices(row->GetItem(9)), (V{'R', 'I', 'F'}));
  option.m_nPriceType = 4;
  EXPECT_EQ(Choices(Row(option)->GetItem(9)), (V{'I', 'F'}));
  COrder combo = Order(3, 8);
  EXPECT_EQ(Choices(Row(combo)->GetItem(9)), (V{'I', 'F'}));
  // Futures of a service with a fixed offset: the automatic offset as a fixed text.
  COrder future = Order(1, 5);
  future.m_strTSID = "SIMF";
  TradeDefaultSetting setting;
  // The offset rule comes from the service's trade settings, so this is checked first; without it
  // the fixed text below would fail for no visible reason.
  ASSERT_TRUE(DealMgr()->GetTradeDefaultSetting("SIMF", setting));
  ASSERT_EQ(setting.nFixedOffset, 1) << "the install image's futures service fixes the offset";
  future.m_nOffset = 3;
  auto fixed = Row(future);
  auto* text = At<CZephtBaseRecItemText>(*fixed, 8);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetCaption(nullptr), CStrUtil::LoadResourceString(37369));
  // The cell carries 1 for offset 3, the automatic one, and 0 for offset 0.
  EXPECT_EQ(text->GetValue(), 1);
  future.m_nOffset = 0;
  EXPECT_EQ(At<CZephtBaseRecItemText>(*Row(future), 8)->GetValue(), 0);
  // Without the fixed offset futures choose as options do.
  future.m_strTSID = "SIMS";
  EXPECT_EQ(Choices(Row(future)->GetItem(8)), (V{0, 1, 2, 3}));
}

}  // namespace
