#pragma once
// The cells the basket grids build their rows from, and the texts they show.
#include <XTPReportRecordItem.h>

#include <algorithm>

#include "NumSpinCtrl.h"
#include "Order.h"
#include "StockTradeRec.h"
#include "ZephtPicker.h"
#include "ZephtRecItemButton.h"
#include "ZephtRecItemCombo.h"

// A basket row: its volume spin steps in the grid's unit (lots where the
// row counts lots), by the symbol's lot as the order entry's does.
class CBasketTradeRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CBasketTradeRec)

 public:
  // Shares per grid unit of the volume cell (as the view shows it).
  virtual int GetGridVolumeUnit() const {
    const COrder* o = GetOrder();
    return !o || o->m_nDealKind == 4 || o->m_nTradeType == 1 ? 1 : 1000;
  }
  double GetSpinValue(int nUnused, int nSteps, CTableNumSpinCtrl* pSpin, double dValue) override {
    if (!pSpin || pSpin->ResolveTableKind() != SPIN_TABLE_VOLUME) return CStockTradeRec::GetSpinValue(nUnused, nSteps, pSpin, dValue);
    const int unit = std::max(1, GetGridVolumeUnit());
    return GetSpinValueOfKind(2, nSteps, dValue * unit) / unit;
  }
};

// A cell that remembers a price type picked from its column's choices and
// hands it to the view once, with the value notice that follows (-1: the
// cell holds a number).
template <class Base>
class CPriceTypeChoiceItem : public Base {
 public:
  using Base::Base;
  int TakeChosenPriceType() {
    const int n = m_nChosen;
    m_nChosen = -1;
    return n;
  }
  void OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CXTPReportRecordItemConstraint* pConstraint) override {
    m_nChosen = pConstraint ? static_cast<int>(pConstraint->m_dwData) : -1;
    m_strChosen = pConstraint ? pConstraint->m_strConstraint : CString();
    Base::OnConstraintChanged(pItemArgs, pConstraint);
  }
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override {
    // A choice put into the cell's editor and then typed over is a number again.
    if (m_nChosen >= 0 && m_strChosen != (szText ? szText : "")) m_nChosen = -1;
    Base::OnEditChanged(pItemArgs, szText);
  }

 private:
  int m_nChosen = -1;
  CString m_strChosen;
};

// The volume and price cells: a number with the spin and the column's
// picker (as the order entry's), its caption set by the view when given.
class CBasketSpinItem : public CPriceTypeChoiceItem<CZephtRecItemComboSpin> {
 public:
  CBasketSpinItem(double dValue, int nKind, BOOL bEditable) : CPriceTypeChoiceItem(dValue, nKind) {
    SetEditable(bEditable);
  }
  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }
  CString GetCaption(CXTPReportColumn* pColumn) override {
    return m_strCaption.IsEmpty() ? CZephtRecItemComboSpin::GetCaption(pColumn) : m_strCaption;
  }
};

// The basket's price picker: the price ladder of the row's symbol, kept
// with the kind of order it was made for. The price types are the column's
// own choices; only the Hong Kong rows (6) keep the market-price entry.
class CBasketPricePicker : public CZephtPricePicker2 {
 public:
  explicit CBasketPricePicker(int nKind) : m_nKind(nKind) {
    if (nKind != 6) ResetPriceKinds();
  }
  int GetPickerType() const { return m_nKind; }

 private:
  int m_nKind;
};

namespace basket {

inline CBasketSpinItem* VolumeItem(double dValue, BOOL bEditable = TRUE) { return new CBasketSpinItem(dValue, 2, bEditable); }
inline CBasketSpinItem* PriceItem(double dValue, BOOL bEditable) { return new CBasketSpinItem(dValue, 1, bEditable); }

inline CString LoadText(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) s.Format("%u", nID);
  return s;
}

// A strip of one text button reporting nCmd.
inline CZephtRecButtonArray* Buttons(int nCmd, LPCSTR lpszText) {
  auto* b = new CZephtRecButtonArray;
  b->AddTextButton(nCmd, lpszText);
  return b;
}

inline CXTPReportRecordItem* TextItem(LPCSTR lpszText, BOOL bEditable = FALSE) {
  auto* item = new CXTPReportRecordItemText(lpszText);
  item->SetEditable(bEditable);
  return item;
}

inline CXTPReportRecordItemNumber* NumberItem(double dValue, BOOL bEditable = FALSE) {
  auto* item = new CXTPReportRecordItemNumber(dValue, "%g");
  item->SetEditable(bEditable);
  return item;
}

inline CXTPReportRecordItem* CheckItem(BOOL bChecked, BOOL bEditable = TRUE) {
  auto* item = new CXTPReportRecordItem;
  item->HasCheckbox(TRUE);
  item->SetChecked(bChecked);
  item->SetEditable(bEditable);
  return item;
}

inline CString SideText(char c) { return c == 'B' ? LoadText(37143) : c == 'S' ? LoadText(37144) : CString(); }

// A special price type without a price shows its name.
inline CString PriceCaption(const COrder& o) {
  if (o.m_nPriceType != 0 && o.m_dPrice == 0) return LoadText(59340 + o.m_nPriceType);
  CString s;
  s.Format("%g", o.m_dPrice);
  return s;
}

inline CString AccountText(const COrder& o) {
  CString account = o.m_strAccount;
  if (!o.m_strAccountName.IsEmpty()) account += " " + o.m_strAccountName;
  return account;
}

}  // namespace basket
