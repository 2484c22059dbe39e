#pragma once
// Texts and orders of the quote board that need no window: the column-set
// edits of the header menu, the export field list, the shared sort-state
// text, the check of a stored row order and the sort keys and comparator.
#include <afx.h>
#include <afxcoll.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class CStockKey;

namespace quoteboard {

// The no-value sort key and text key of a row.
constexpr double kNoSortKey = -2147483648.0;
constexpr LPCSTR kNoSortText = "--";
// Rows whose symbol index is at or above this (or negative) are sub-titles.
constexpr int kSubTitleBase = 100000;
// The message column's field code.
constexpr int kMessageField = 1000;

inline bool IsSymbolIndex(int nIndex) { return nIndex >= 0 && nIndex < kSubTitleBase; }

// ---- column-set value texts ("f,f|g,f": columns separated by ",")
// Deletes column nColumn with the comma before it; a column at or past the
// last deletes the last one, column 0 (or none) stays. FALSE, text
// unchanged, when nothing was deleted.
BOOL RemoveColumnAt(CString& strValue, int nCount, int nColumn);
// Inserts field nField as a column after column nColumn (after the last when
// nColumn is at or beyond it). FALSE, text unchanged, for an empty text, no
// columns or a negative column.
BOOL InsertColumnAfter(CString& strValue, UINT nField, int nCount, int nColumn);

// ---- export
// Empties the first item 253 and the first item 126, their commas kept
// ("1,253,4" gives "1,,4"); digits inside other items stay.
void StripExportFields(CString& strFields);

// ---- the shared sort state: "sort:<symbol>,<first row>,<column>,<state>;Idxs:<i>,<i>,..."
struct SortStateText {
  CString strSymbol;
  int nScreenStart = -1;
  int nSortColumn = -1;
  int nSortState = 0;
  std::vector<UINT> order;  // row ids by display position
};
// Bounds: first row -1 or more, column -1 to 1000, state 0 to 2, at least
// one and at most kMaxOrderEntries order entries below 2^31. FALSE (out
// unchanged) for a text outside that form.
constexpr size_t kMaxOrderEntries = 400000;
BOOL ParseSortStateText(LPCSTR lpszText, SortStateText& out);
CString FormatSortStateText(const SortStateText& state);

// ---- stored and received orders
// An order (SortIdxInList: the row id per display position; SortIdx: the
// symbol index there) fits the rows when it has one entry per row, its row
// ids are a permutation of 0 .. n-1 and each symbol index is the one of the
// row its row id names. symbolOfRowId[r] is the symbol (or sub-title) index
// of the row built at position r.
BOOL IsRowOrderPermutation(const std::vector<int>& symbolOfRowId, const CUIntArray& inList, const CUIntArray& idx);

// ---- sort keys
// Fields sorted by their text key; every other field sorts by its number.
bool IsTextSortField(int nField);
// Fields whose keys are computed against the row's underlying (spot) symbol.
inline bool IsSpotKeyField(int f) { return (f >= 137 && f <= 144) || (f >= 265 && f <= 271); }

// What the numeric key of a row is computed from: the field's text and value
// as the key reads them, the symbol's kind and a reader of its other fields.
struct SortKeyInput {
  CString strID;  // the symbol id (the quote-value format of emerging stocks reads it)
  int nSymbolType = 0;
  int nSubType = 0;
  int nExchange = 0;
  double dDivisor = 1.0;           // D: the symbol's price divisor
  double dReference = kNoSortKey;  // P: its reference price
  CString strText;                 // t; "--" = no value
  double dValue = kNoSortKey;      // v
  std::function<double(int)> field;  // f(n); kNoSortKey = no value
};
// The numeric sort key of a numeric field; kNoSortKey when it has no value.
double NumericSortKey(int nField, const SortKeyInput& in);

// What a row's keys read besides its symbol's own quote key.
struct SortKeySources {
  // 66, 217: the quote buffer's cell of the row (kNoSortKey = none).
  std::function<double(int nField)> fnBufferCell;
  // 137-144, 265-271: the underlying's key and its computed value.
  CStockKey* pSpotKey = nullptr;
  double dSpotValue = kNoSortKey;
  // 159, 160: the reference list's value for the key (0x80000000 = none) and its text.
  std::function<int(CString& strText)> fnRelatedValue;
  // 253: the board has alert marks and this row carries one.
  bool bAlertMark = false;
  // 1000: the symbol's message text; false without one.
  std::function<bool(CString& strText)> fnMessage;
};
// The keys of a symbol row: dKey the numeric key (kNoSortKey = none) of a
// numeric field, strText the text key of a text-sorted field ("--" = none;
// "--" for numeric fields). Without a key: no value and "--".
void ComputeRowSortKeys(CStockKey* pKey, int nField, const SortKeySources& src, double& dKey, CString& strText);

// The comparator of rows: kind 0 by symbol index, 1 by row id (both
// ascending), 2 by the text key (case ignored, double-byte aware), 3 by the
// numeric key; any other kind: always true.
struct RowKeys {
  int nSymbolIndex = -1;
  int nRowId = -1;
  double dKey = kNoSortKey;
  LPCSTR lpszText = "";
};
bool RowComesBefore(const RowKeys& a, const RowKeys& b, int nKind, bool bDescending);

// The ranges [begin, end) of at least two rows between sub-title rows
// (subTitleRows in ascending display order); all rows when there are none.
std::vector<std::pair<int, int>> CollectSortRanges(const std::vector<int>& subTitleRows, int nRowCount);

// Sorts each range stably: state 1 descending, 2 ascending; text or number.
template <class Row, class KeysOf>
void SortRowRanges(std::vector<Row>& rows, const std::vector<std::pair<int, int>>& ranges, int nState, bool bText,
                   KeysOf keysOf) {
  if (rows.empty()) return;
  const int nKind = bText ? 2 : 3;
  const bool bDescending = nState == 1;
  for (const auto& [b, e] : ranges) {
    if (b < 0 || e > static_cast<int>(rows.size()) || e - b < 2) continue;
    std::stable_sort(rows.begin() + b, rows.begin() + e, [&](const Row& x, const Row& y) {
      return RowComesBefore(keysOf(x), keysOf(y), nKind, bDescending);
    });
  }
}

}  // namespace quoteboard
