/*
 * Holds one code with its quantity and price and turns them into names, texts and colours. Set
 * leaves the names alone, so ResolveNames has to follow it, or the row shows the previous code's
 * names.
 */
#include "DealerQuoteRow.h"

#include <zephStock.h>

#include <cmath>

#include "TickChildWnd.h"

void DealerQuoteRow::Reset() {
  m_strCode.Empty();
  for (CString& s : m_strNames) s.Empty();
  m_dQuantity = 0;
  m_nPrice = kNoPrice;
  m_nInfoKind = 1;
}

void DealerQuoteRow::Set(LPCSTR lpszCode, double dQuantity, int nPrice) {
  m_strCode = lpszCode ? lpszCode : "";
  m_dQuantity = dQuantity;
  m_nPrice = nPrice;
}

BOOL DealerQuoteRow::ResolveNames(CStockKey* pKey) {
  for (CString& s : m_strNames) s.Empty();
  if (!pKey || m_strCode.IsEmpty()) return FALSE;
  CString id;
  pKey->GetID(id);
  CStringArray items;
  if (!CStockKey::GetInfoStringArray(m_nInfoKind, m_strCode, &items, id) || items.GetSize() == 0) return FALSE;
  for (int i = 0; i < 4 && i < items.GetSize(); i++) m_strNames[i] = items[i];
  if (m_nInfoKind == 5) {
    // Four double-byte characters at most: whole characters only.
    CString& name = m_strNames[0];
    int at = 0, chars = 0;
    while (at < name.GetLength() && chars < 4) {
      // A lead byte takes its trail byte along, so Left never splits a character; a lead byte at
      // the very end counts as one. Two letters and two double-byte characters make four
      // characters in six bytes.
      at += ::IsDBCSLeadByte(static_cast<BYTE>(name[at])) && at + 1 < name.GetLength() ? 2 : 1;
      chars++;
    }
    name = name.Left(at);
  }
  return TRUE;
}

CString DealerQuoteRow::GetQuantityText() const {
  CString text;
  // A quantity of 12 reads "12" and one of 12.5 reads "12.50".
  if (m_dQuantity == std::floor(m_dQuantity))
    text.Format("%.0f", m_dQuantity);
  else
    text.Format("%.2f", m_dQuantity);
  return text;
}

CString DealerQuoteRow::GetPriceText(CStockKey* pKey) const {
  CString text;
  if (pKey && m_nPrice != kNoPrice) pKey->GetPriceString(m_nPrice, text);
  return text.IsEmpty() ? CString("--") : text;
}

void DealerQuoteRow::GetColors(CStockKey* pKey, int* pText, int* pBack) const {
  const int colour = m_nPrice == kNoPrice ? 27 : GetPriceColorNumber(pKey, m_nPrice);
  if (pText) *pText = colour;
  if (pBack) *pBack = colour == 347 ? 31 : colour == 348 ? 33 : 20;
}
