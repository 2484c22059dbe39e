#include "QuickTradeRec3.h"

#include "TradeColors.h"

IMPLEMENT_DYNAMIC(CQuickTradeRec3, CStockTradeRec)

namespace {

// (background, hover frame, hover allowed, mark frame, flash allowed) of the five text cells.
struct TextCellDef {
  int nBack, nHover, bHover, nMark, bFlash;
};
constexpr TextCellDef kTextCells[5] = {
    {55, 60, 1, 62, 1}, {56, 60, 1, 62, 1}, {57, 62, 0, 62, 0}, {58, 61, 1, 62, 1}, {59, 61, 1, 62, 1}};

}  // namespace

CQuickTradeRec3::CQuickTradeRec3(CZephtRecButtonArray* pBuyButtons, CZephtRecButtonArray* pSellButtons,
                                 CObject* pOwned)
    : m_pOwned(pOwned) {
  AddItem(new CQuickRecItemButton(pBuyButtons));
  for (const TextCellDef& d : kTextCells) {
    auto* item = new CQTReportItemText(GetColor(d.nBack), GetColor(d.nHover), d.bHover, GetColor(d.nMark), FALSE, " ",
                                       d.bFlash);
    SetCellColors(item, GetColor(d.nBack), 0);
    AddItem(item);
  }
  AddItem(new CQuickRecItemButton(pSellButtons));
}

CQuickTradeRec3::~CQuickTradeRec3() { delete m_pOwned; }

CZephtRecButtonArray* CQuickTradeRec3::MakeCancelButtons() {
  auto* buttons = new CZephtRecButtonArray;
  buttons->AddButton(kCancelCmd, kCancelImage, TRUE)->bEnabled = FALSE;
  return buttons;
}

CQTReportItemText* CQuickTradeRec3::GetTextItem(int nColumn) const {
  return nColumn >= 1 && nColumn <= 5 ? dynamic_cast<CQTReportItemText*>(GetItem(nColumn)) : nullptr;
}

CQuickRecItemButton* CQuickTradeRec3::GetButtonItem(int nColumn) const {
  return nColumn == 0 || nColumn == 6 ? dynamic_cast<CQuickRecItemButton*>(GetItem(nColumn)) : nullptr;
}

int CQuickTradeRec3::GetPriceValue() const {
  CQTReportItemText* price = GetTextItem(kPriceItem);
  return price ? price->GetValue() : 0;
}

void CQuickTradeRec3::SetCellColors(CQTReportItemText* pItem, COLORREF clrBack, COLORREF clrText) {
  if (!pItem) return;
  // The cell paints its own ground only when the metrics name one.
  pItem->SetBackColor(clrBack);
  pItem->SetBackgroundColor(clrBack);
  pItem->SetTextColor(clrText);
}
