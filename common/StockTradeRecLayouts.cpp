// The order-entry rows of the basket grids: which cells an order of each
// deal kind gets, in the order the grids' columns read them.
#include "StockTradeRec.h"

#include "DealMgr.h"
#include "OrderUtil.h"
#include "StrUtil.h"
#include "TradeFormatUtil.h"
#include "ZephLogMgr.h"
#include "ZephtRecItemButton.h"
#include "ZephtRecItemCombo.h"

namespace {

// Both price cell makers apply it, so a price has the same length limit in each layout.
const int kPriceTextLimit = 9;

CXTPReportRecordItem* CheckItem(int nCheck) {
  auto* item = new CZephtBaseRecItemText(nCheck, "");
  item->HasCheckbox(TRUE);
  return item;
}

CXTPReportRecordItem* ButtonsItem(const ZephtRecActionList* pActions) {
  return new CZephtBaseRecItemPtr(ZephtMakeActionButtons(pActions));
}

// -1 stands for no side, so an order whose side is neither B nor S does not pass for a buy.
CZephtRecItemSide* SideItem(char cSide) { return new CZephtRecItemSide(cSide == 'B' ? 0 : cSide == 'S' ? 1 : -1, 0); }

// Read-only text (a fixed trade or order type, the strategy leg's offset).
CXTPReportRecordItem* FixedText(LPCSTR lpszText, int nValue = 0) {
  auto* item = new CZephtBaseRecItemText(nValue, lpszText);
  item->SetEditable(FALSE);
  return item;
}

CString SymbolText(const COrder& o, int nFlag) {
  // 1: the symbol with its name; 0 the code alone.
  return nFlag ? o.FormatSymbolString() : COrderUtil::FormatSymbolString(o.m_strSymbolID, "", 0);
}

CXTPReportRecordItem* SymbolItem(LPCSTR lpszText) { return new CReportRecordItemProdID(lpszText, ""); }

// The 2 here and the 1 in the price makers are the numbers GetSpinValueOfKind takes for volume and
// price.
CZephtRecItemComboSpin* VolumeSpin(double dVolume) { return new CZephtRecItemComboSpin(dVolume, 2); }

CZephtRecItemComboSpinButton* PriceSpinButton(const COrder& o, int nButtonFlag) {
  auto* item = new CZephtRecItemComboSpinButton(o.m_dPrice, o.m_nPriceType, nButtonFlag, 1);
  item->SetTextLimit(kPriceTextLimit);
  return item;
}

CZephtRecItemComboSpin* PriceSpin(const COrder& o) {
  auto* item = new CZephtRecItemComboSpin(o.m_dPrice, 1);
  item->SetTextLimit(kPriceTextLimit);
  return item;
}

// Choices only, from a drop-down button.
void ChoiceOnly(CXTPReportRecordItemEditOptions* pOptions) {
  // The constraint limits the cell to the entries added with AddConstraint, so each caller has to
  // add its own list as well.
  pOptions->m_bAllowEdit = FALSE;
  pOptions->m_bConstraintEdit = TRUE;
  pOptions->AddComboButton();
}

CXTPReportRecordItem* TimeInForceItem(const COrder& o, BOOL bChoices) {
  auto* item = new CZephtRecItemComboTIF(o.m_cTIF);
  // Without choices the cell carries the order's value and gets no list, which is how the strategy
  // leg uses it.
  if (!bChoices) return item;
  CXTPReportRecordItemEditOptions* options = item->GetEditOptions();
  ChoiceOnly(options);
  // IOC and FOK only for a two-leg option or a market price.
  if (o.m_nTradeType != 8 && o.m_nPriceType != 4) options->AddConstraint(CStrUtil::LoadResourceString(37279), 'R');
  options->AddConstraint(CStrUtil::LoadResourceString(37283), 'I');
  options->AddConstraint(CStrUtil::LoadResourceString(37282), 'F');
  return item;
}

CXTPReportRecordItem* OffsetItem(const COrder& o) {
  const bool futures = o.m_nDealKind == 1;
  if (futures) {
    TradeDefaultSetting setting;
    DealMgr()->GetTradeDefaultSetting(o.m_strTSID, setting);
    // With this setting on, futures get a read-only text in place of the list. The cell's value
    // still tells offset 3 (1) from the others (0).
    if (setting.nFixedOffset) return FixedText(CStrUtil::LoadResourceString(37369), o.m_nOffset == 3 ? 1 : 0);
  }
  CString detail;
  detail.Format("%d", o.m_nOffset);
  auto* item = new CZephtRecItemComboOffset(o.m_nOffset);
  CXTPReportRecordItemEditOptions* options = item->GetEditOptions();
  // Without edit options there is nothing to hold the list, so the cell goes out with the order's
  // offset and no choices, and the log notes the offset.
  if (!options) {
    CZephLogMgr::WriteLog("CViewTradeMFutOpt",
                          futures ? "CXTPReportRecordItemEditOptions - 0" : "CXTPReportRecordItemEditOptions - 1",
                          detail);
    return item;
  }
  ChoiceOnly(options);
  CArray<int, int> offsets;
  DealMgr()->GetOffSetAry(o.m_nDealKind, offsets);
  for (INT_PTR i = 0; i < offsets.GetSize(); i++)
    options->AddConstraint(CTradeFormatUtil::GetOffserString(offsets[i]), offsets[i]);
  return item;
}

}  // namespace

// Picks one layout by deal kind and flags and sets the order pointer last. The layout methods must
// read the order passed to them, as m_pOrder is still null while they run.
CStockTradeRec::CStockTradeRec(const CStockTradeRecInit& init) {
  if (!init.pOrder) return;
  const COrder& o = *init.pOrder;
  switch (o.m_nDealKind) {
    case 1:
    case 2:
    case 3:
    case 6:
      // The flag outranks the deal kind: a kind 3 order with bit 0x400 gets the leg layout, not
      // the two-leg cells.
      if (o.m_nFlag & 0x400)
        AddStrategyLegLayout(init, o);
      else
        AddFutOptLayout(init, o);
      break;
    case 4:
      // Bit 2 is tested first, so an order with both bits set (6) gets layout A.
      if (o.m_nFlag & 2)
        AddOverseasLayoutA(init, o);
      else if (o.m_nFlag & 4)
        AddOverseasLayoutB(init, o);
      else
        AddGenericLayout(init, o);
      break;
    case 5: AddEmergingLayout(init, o); break;
    default: AddGenericLayout(init, o); break;
  }
  SetOrder(init.pOrder);
}

// AddItem numbers the cells in the order of the calls, and a grid column finds its cell by that
// number. Here volume is item 9 and price item 10; a cell inserted above them would shift both.
// The other layouts depend on their order in the same way.
void CStockTradeRec::AddGenericLayout(const CStockTradeRecInit& init, const COrder& o) {
  const bool odd = o.m_nTradeType == 1 || o.m_nTradeType == 11;
  AddItem(CheckItem(init.nCheck));
  AddItem(ButtonsItem(init.pButtons1));
  AddItem(new CXTPReportRecordItemText(o.m_strAccount));
  AddItem(new CZephtRecItemComboTT(o.m_nTradeType));
  auto* ot = new CZephtRecItemComboOT(o.m_nOrderType);
  if (odd) ot->SetEnabled(FALSE);
  AddItem(ot);
  AddItem(SideItem(o.m_cBS));
  AddItem(new CXTPReportRecordItemText(o.m_strExchange));
  AddItem(SymbolItem(SymbolText(o, 1)));
  AddItem(new CXTPReportRecordItemNumber(0));
  // Whole lots in trading units; odd lots, overseas and emerging shares as shares.
  const bool shares = odd || o.m_nDealKind == 4 || o.m_nDealKind == 5;
  // An order of 5000 shares shows as 5 in whole lots and as 5000 where shares are counted.
  AddItem(VolumeSpin(shares ? o.m_nVol : o.m_nVol / 1000));
  auto* price = PriceSpinButton(o, o.m_nDealKind == 4 ? 0 : 1);
  if (o.m_nDealKind == 4) price->SetSecondFlag(o.m_nMarket == 1 ? 1 : 0);
  // Type 2 leaves no price to choose; GetPriceTypeText likewise gives it one text whatever the
  // price type.
  if (o.m_nTradeType == 2) price->SetEnabled(FALSE);
  AddItem(price);
  AddItem(new CXTPReportRecordItemText(o.m_strCurrency));
  AddItem(new CZephtBaseRecItemText(0, ""));
  AddItem(ButtonsItem(init.pButtons2));
}

// Volume, price, offset and time in force are items 6 to 9, the same numbers as in
// AddStrategyLegLayout, so a change of order here parts the two. The volume goes in undivided.
void CStockTradeRec::AddFutOptLayout(const CStockTradeRecInit& init, const COrder& o) {
  const bool twoLeg = o.m_nDealKind == 3 || o.m_nDealKind == 6;
  AddItem(CheckItem(init.nCheck));
  AddItem(ButtonsItem(init.pButtons1));
  AddItem(new CXTPReportRecordItemText(o.m_strAccount));
  CZephtRecItemSide* side = SideItem(o.m_cBS);
  // The legs of a two-leg order keep their sides.
  if (twoLeg) side->SetDisabled(TRUE);
  AddItem(side);
  // Both legs share one cell, but only when the second id is present; otherwise the first id
  // stands alone.
  AddItem(SymbolItem(twoLeg && !o.m_strSymbolID2.IsEmpty() ? CTradeFormatUtil::FormatFutOpt2FootToOne(o)
                                                           : SymbolText(o, 0)));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(VolumeSpin(o.m_nVol));
  CZephtRecItemComboSpinButton* price = PriceSpinButton(o, 1);
  if (o.m_nDealKind == 3) price->SetButtonVisible(FALSE);
  // GetSpinValueOfKind fits this: kind 3 steps straight through zero, and kind 6 does not have a
  // zero price replaced by the current one.
  if (twoLeg) {
    // A spread's price may be negative or zero.
    price->SetMinusAllowed(TRUE);
    price->SetSpinWithoutButton(TRUE);
    price->SetZeroAllowed(TRUE);
  }
  AddItem(price);
  AddItem(OffsetItem(o));
  AddItem(TimeInForceItem(o, TRUE));
  AddItem(ButtonsItem(init.pButtons2));
}

void CStockTradeRec::AddStrategyLegLayout(const CStockTradeRecInit& init, const COrder& o) {
  AddItem(CheckItem(init.nCheck));
  AddItem(ButtonsItem(init.pButtons1));
  AddItem(SideItem(o.m_cBS));
  AddItem(SymbolItem(SymbolText(o, 0)));
  AddItem(new CZephtRecItemButton(CStrUtil::LoadResourceString(6952), 6952));
  AddItem(new CXTPReportRecordItemNumber(o.m_dRefPrice));
  AddItem(VolumeSpin(o.m_nVol));
  AddItem(PriceSpinButton(o, 1));
  // Kind 1 with offset 4 shows an empty text; other combinations show the offset's name.
  AddItem(FixedText(o.m_nDealKind == 1 && o.m_nOffset == 4 ? CString() : CTradeFormatUtil::GetOffserString(o.m_nOffset)));
  AddItem(TimeInForceItem(o, FALSE));
}

// Numbered like AddOverseasLayoutB, except that item 4 is the order type here and the exchange
// there. Neither uses init.pButtons2.
void CStockTradeRec::AddOverseasLayoutA(const CStockTradeRecInit& init, const COrder& o) {
  AddItem(CheckItem(init.nCheck));
  AddItem(ButtonsItem(init.pButtons1));
  AddItem(new CXTPReportRecordItemText(o.m_strAccount));
  AddItem(SideItem(o.m_cBS));
  auto* ot = new CZephtRecItemCombo(o.m_nOrderType);
  ot->SetTooltipOn(TRUE);
  AddItem(ot);
  AddItem(SymbolItem(SymbolText(o, 1)));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(VolumeSpin(o.m_nVol));
  CZephtRecItemComboSpin* price = PriceSpin(o);
  // Order type 10 keeps its price in the cell, but the cell is disabled.
  if (o.m_nOrderType == 10) price->SetEnabled(FALSE);
  AddItem(price);
  AddItem(new CXTPReportRecordItemText(o.m_strCurrency));
}

void CStockTradeRec::AddOverseasLayoutB(const CStockTradeRecInit& init, const COrder& o) {
  AddItem(CheckItem(init.nCheck));
  AddItem(ButtonsItem(init.pButtons1));
  AddItem(new CXTPReportRecordItemText(o.m_strAccount));
  AddItem(SideItem(o.m_cBS));
  AddItem(new CXTPReportRecordItemText(o.m_strExchange));
  AddItem(SymbolItem(SymbolText(o, 1)));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(VolumeSpin(o.m_nVol));
  // The price-kind buttons are the service configuration's choice; the
  // library here names none for overseas rows, so the plain spin.
  AddItem(PriceSpin(o));
  AddItem(new CXTPReportRecordItemText(o.m_strCurrency));
}

// The trade and order types are fixed, so items 3 and 4 are read-only texts. The second action
// strip is item 10 and not the last cell: a plain text of two dashes follows it.
void CStockTradeRec::AddEmergingLayout(const CStockTradeRecInit& init, const COrder& o) {
  AddItem(CheckItem(init.nCheck));
  AddItem(ButtonsItem(init.pButtons1));
  AddItem(new CXTPReportRecordItemText(o.m_strAccount));
  AddItem(FixedText(CStrUtil::LoadResourceString(37199)));
  AddItem(FixedText(CStrUtil::LoadResourceString(37153)));
  AddItem(SideItem(o.m_cBS));
  AddItem(SymbolItem(SymbolText(o, 1)));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(VolumeSpin(o.m_nVol));
  AddItem(PriceSpin(o));
  AddItem(ButtonsItem(init.pButtons2));
  AddItem(new CXTPReportRecordItemText("--"));
}
