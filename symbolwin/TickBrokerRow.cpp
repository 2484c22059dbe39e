/*
 * Fills and formats one broker row, and keeps a list of price levels in order. Set gives the row
 * its code, volume and price; LookupNames then reads texts for that code from the table picked by
 * the info type, and GetDisplayTexts lays out the cells by the same type. Reset puts the type back
 * to 1, so the type has to be chosen after Reset and before the lookup. The level array sorts the
 * items up to its last index, where -1 means none.
 */
#include "TickBrokerRow.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "NumFormat.h"

void CTickBrokerRow::Reset() {
  m_nPrice = kStockNoValue;
  m_dVolume = 0;
  m_strCode.Empty();
  m_strName.Empty();
  m_strShortName.Empty();
  m_strExtra1.Empty();
  m_strExtra2.Empty();
  m_nInfoType = 1;
}

void CTickBrokerRow::Set(const CString& strCode, double dVolume, int nPrice) {
  m_strCode = strCode;
  m_dVolume = dVolume;
  m_nPrice = nPrice;
}

// Counts positions in bytes: with nChars 2, a name of one single-byte character and three
// double-byte ones is cut at 1 + 2 + 2 = 5. A lead byte at the very end has no partner and counts
// as a single byte, so the position never passes the end.
CString CTickBrokerRow::CutAfterDoubleByteChars(const CString& strName, int nChars) {
  int at = 0, seen = 0;
  while (at < strName.GetLength() && seen < nChars) {
    const BOOL lead = ::IsDBCSLeadByte(static_cast<BYTE>(strName[at])) && at + 1 < strName.GetLength();
    at += lead ? 2 : 1;
    if (lead) seen++;
  }
  return seen < nChars ? strName : strName.Left(at);
}

void CTickBrokerRow::LookupNames(CStockKey* pKey, BOOL bExtras) {
  if (!pKey || m_strCode.IsEmpty()) return;
  CStringArray found;
  const BOOL ok = CStockKey::GetInfoStringArray(m_nInfoType, m_strCode, &found, pKey->GetIDText(), 4);
  if (m_nInfoType == 5) {
    m_strName = ok && found.GetSize() > 1 ? found[1] : m_strCode;
    m_strShortName = ok && found.GetSize() > 1 ? CutAfterDoubleByteChars(found[1], 4) : m_strCode;
    return;
  }
  // Indexes 1 to 3 must all exist, even when bExtras is off. On failure the row keeps the texts it
  // had, where table 5 falls back to the code.
  if (!ok || found.GetSize() <= 3) return;
  m_strName = found[1];
  if (bExtras) {
    m_strExtra1 = found[2];
    m_strExtra2 = found[3];
  }
}

void CTickBrokerRow::GetDisplayTexts(CString texts[], BOOL bDetailed, CStockKey* pKey) const {
  CString volume;
  if (pKey && pKey->GetSymbolType() == 12)
    volume = FormatEmergingValue(pKey, 51, m_dVolume);
  else
    volume.Format("%.0f", m_dVolume);
  if (m_nInfoType != 5) {
    texts[0] = m_strName;
    if (bDetailed) {
      texts[1] = m_strExtra1;
      texts[2] = m_strExtra2;
      texts[3] = volume;
    } else {
      texts[1] = volume;
    }
    return;
  }
  texts[0] = bDetailed ? m_strName : m_strShortName;
  texts[1] = volume;
  if (pKey) texts[2] = GetPriceText(pKey);
}

CString CTickBrokerRow::GetPriceText(CStockKey* pKey) const {
  CString text;
  if (pKey && m_nPrice != kStockNoValue) pKey->GetPriceString(m_nPrice, text);
  return text;
}

void CTickBrokerRow::GetPriceColors(CColorScheme* pScheme, CStockKey* pKey, COLORREF& clrText,
                                    COLORREF& clrBack) const {
  if (!pScheme) return;
  int text = 27, back = 20;
  if (pKey && m_nPrice != 0) {
    const int ref = pKey->GetField(6);
    if (m_nPrice == pKey->GetField(10)) {
      back = 31;
      text = 347;
    } else if (m_nPrice == pKey->GetField(11)) {
      back = 33;
      text = 348;
    } else if (m_nPrice != kStockNoValue && ref > 0 && m_nPrice != ref) {
      text = m_nPrice > ref ? 28 : 29;
    }
  }
  clrText = pScheme->GetColor(text);
  clrBack = pScheme->GetColor(back);
}

void CTickPriceLevelArray::SortByPrice() {
  if (m_nLastIndex < 0) return;
  // A last index beyond the array is cut to its size: 9 with 6 items sorts 6.
  const int end = std::min<int>(m_nLastIndex + 1, static_cast<int>(GetSize()));
  // Equal prices keep their order; the comparator never calls them equal.
  std::stable_sort(GetData(), GetData() + end,
                   [](const CTickPriceLevel& a, const CTickPriceLevel& b) { return a.m_nPrice < b.m_nPrice; });
}

void CTickPriceLevelArray::ResetLevels(BOOL bAll) {
  if (m_nLastIndex < 0) return;
  const INT_PTR end = bAll ? GetSize() : std::min<INT_PTR>(m_nLastIndex + 1, GetSize());
  for (INT_PTR i = 0; i < end; i++) {
    ElementAt(i).m_nPrice = 0;
    ElementAt(i).m_nVolume = 0;
  }
}

int CTickPriceLevelArray::Append(const CTickPriceLevelArray& other) {
  const int old = static_cast<int>(GetSize());
  for (INT_PTR i = 0; i < other.GetSize(); i++) Add(other[i]);
  return old;
}
