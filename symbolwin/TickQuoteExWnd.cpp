#include "TickQuoteExWnd.h"

#include <map>

#include "DrawHelpers.h"
#include "NumFormat.h"

IMPLEMENT_DYNCREATE(CTickQuoteExWnd, CTickQuoteWnd)

namespace {

const std::map<int, std::vector<int>>& OwnUpper() {
  static const std::map<int, std::vector<int>> rows = {
      {1, {48, 78, 79, 8, 9, 77, 225, 14, 47, 51, 52, 13, 6, 7, 158, 15}},
      {2, {48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 1000}},
      {6, {48, 78, 79, 66, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}},
      {8, {48, 78, 79, 66, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7}},
      {13, {48, 49, 78, 79, 66, 8, 9, 77, 47, 50, 51, 52, 13, 37, 6, 7}},
      {18, {48, 49, 78, 79, 66, 8, 9, 77, 22, 47, 50, 51, 52, 13, 37, 6, 7, 32}},
      {29, {48, 78, 79, 8, 9, 77, 225, 260, 259, 47, 51, 52, 13, 6, 7, 158, 252, 251}},
  };
  return rows;
}

const std::map<int, std::vector<int>>& OwnLower() {
  static const std::map<int, std::vector<int>> rows = {
      {2, {56, 57, 58, 40, 42, 97, 14, 15, 117, 118, 119}},
  };
  return rows;
}

}  // namespace

const std::vector<int>* CTickQuoteExWnd::FindOwnUpper(int nRow) {
  auto it = OwnUpper().find(nRow);
  return it == OwnUpper().end() ? nullptr : &it->second;
}

const std::vector<int>* CTickQuoteExWnd::FindOwnLower(int nRow) {
  auto it = OwnLower().find(nRow);
  return it == OwnLower().end() ? nullptr : &it->second;
}

BOOL CTickQuoteExWnd::IsDepthGranted(int nExchange) { return IsLoginInfoFlagSet(nExchange); }

int CTickQuoteExWnd::GetDrawKind(CStockKey* pKey) {
  const int kind = CTickQuoteWnd::GetDrawKind(pKey);
  return kind == 6 && pKey->GetExchID() == 8 && IsDepthGranted(8) ? 8 : kind;
}

const std::vector<int>& CTickQuoteExWnd::GetUpperCellsOf(CStockKey* pKey) {
  const int kind = GetDrawKind(pKey);
  if (kind == 6 || kind == 8) {
    // Record 8 picks the rows: this table's row 1 and row 16 (lower 17, 22), or row 29 for both.
    CString id;
    pKey->GetID(id);
    id.AppendFormat("|%d", kind);
    if (id != m_depthCellsOf) {
      // Row 1 of this table (the stock kind draws 14 and 15 besides).
      static const std::vector<int> lower16 = {17, 22}, none, row1 = {48, 78, 79, 8, 9, 77, 225, 47, 51, 52, 13, 6, 7, 158};
      if (kind == 8)
        BuildDepthCells(pKey, *FindOwnUpper(29), *FindOwnUpper(29), none, &m_depthCells);
      else
        BuildDepthCells(pKey, CTickQuoteWnd::GetLayoutCells(16), row1, lower16, &m_depthCells);
      m_depthCellsOf = id;
    }
    return m_depthCells;
  }
  // The stock table of types 6 and 9 is the quote table's; type 1 drops its odd-lot and turnover cells.
  const int type = pKey ? pKey->GetSymbolType() : 0;
  if (kind == 4 && type != 1) return CTickQuoteWnd::GetUpperCellsOf(pKey);
  const std::vector<int>* own = kind ? FindOwnUpper(GetLayoutRow(type, pKey->GetSubType())) : nullptr;
  return own ? *own : CTickQuoteWnd::GetUpperCellsOf(pKey);
}

const std::vector<int>& CTickQuoteExWnd::GetLowerCellsOf(CStockKey* pKey) {
  const std::vector<int>* own =
      pKey && GetDrawKind(pKey) == 3 ? FindOwnLower(GetLayoutRow(pKey->GetSymbolType(), pKey->GetSubType())) : nullptr;
  return own ? *own : CTickQuoteWnd::GetLowerCellsOf(pKey);
}

CString CTickQuoteExWnd::GetLabel(int nCell, int nSymbolType) {
  switch (nCell) {
    case 115: case 206: case 217: return CString();
    case 251: return LoadTickText(62533);
    case 252: return LoadTickText(62534);
    case 259: return LoadTickText(62511);
    case 260: return LoadTickText(62522);
    default: return CTickQuoteWnd::GetLabel(nCell, nSymbolType);
  }
}

int CTickQuoteExWnd::GetValue(CStockKey* pKey, int nCell, CString* pText) {
  CString text;
  int v = kStockNoValue;
  switch (nCell) {
    case 115: case 194: case 196: case 206: case 217: case 381: case 469: case 470:
      if (pText) pText->Empty();  // no value in this table
      return kStockNoValue;
    case 13: case 14: case 15: case 51: case 52: case 22: case 23: case 24: case 25: case 26: case 32: case 33:
    case 34: case 35: case 36: case 61: case 62: case 65:
      // The key's own fields, whatever the market mode; the day's figures with adaptive decimals.
      v = pKey ? pKey->GetField(nCell) : kStockNoValue;
      text = "--";
      if (v != kStockNoValue) {
        CString id;
        pKey->GetID(id);
        const BOOL adaptive = nCell <= 15 || nCell == 51 || nCell == 52;
        FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, v, nCell, pKey->GetField(13),
                         pKey->GetField(128), nullptr, adaptive);
      }
      break;
    case 106: case 107: case 259: case 260:
      v = pKey ? pKey->GetFieldString(nCell, text) : kStockNoValue;
      if (v != kStockNoValue && v != 0) {
        CString id;
        pKey->GetID(id);
        FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, v, nCell, pKey->GetField(13),
                         pKey->GetField(128), nullptr, FALSE);
      }
      if (v == kStockNoValue || text.IsEmpty()) text = "--";
      break;
    case 251: case 252:
      v = pKey ? pKey->GetFieldString(nCell, text) : kStockNoValue;
      if (v == kStockNoValue || text.IsEmpty()) text = "--";
      break;
    default:
      // Neither a trial quote's alternate fields nor an index's market mode.
      return CTickQuoteWnd::GetCellValue(pKey, nCell, pText, 1, FALSE);
  }
  if (pText) *pText = text;
  return v;
}
