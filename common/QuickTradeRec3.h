#pragma once
// A row of the quick-trade price ladder: a cancel-button cell for the buy
// orders at the row's price, five text cells (own buy quantity, bid volume,
// price, ask volume, own sell quantity) and a cancel-button cell for the sells.
#include "StockTradeRec.h"
#include "ZephtRecItemButton.h"

class CQuickTradeRec3 : public CStockTradeRec {
  DECLARE_DYNAMIC(CQuickTradeRec3)

 public:
  enum { kColumns = 7, kPriceItem = 3, kCancelCmd = 6905, kCancelImage = 14 };
  // Takes over both button lists and pOwned (deleted with the row, never used).
  CQuickTradeRec3(CZephtRecButtonArray* pBuyButtons, CZephtRecButtonArray* pSellButtons, CObject* pOwned);
  ~CQuickTradeRec3() override;

  // The ladder's own list: one disabled framed cancel button (6905, image 14).
  static CZephtRecButtonArray* MakeCancelButtons();

  CQTReportItemText* GetTextItem(int nColumn) const;
  CQuickRecItemButton* GetButtonItem(int nColumn) const;
  // The scaled price the row stands for (0 on market and blank rows).
  int GetPriceValue() const;
  // Back and text colour of one text cell.
  static void SetCellColors(CQTReportItemText* pItem, COLORREF clrBack, COLORREF clrText);
  // The cells carry their own colours: the order-side colours are not applied.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*) override {}

 private:
  CObject* m_pOwned;
};
