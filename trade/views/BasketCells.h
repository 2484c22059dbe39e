#pragma once
// The cells the basket grids build their rows from, and the texts they show.
#include <XTPReportRecordItem.h>

#include "Order.h"
#include "ZephtRecItemButton.h"

namespace basket {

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
