/*
 * Draws the quote table of one symbol: label and value cells on top, then, as the symbol's kind
 * asks, a buy/sell bar, a row of two market buttons and a lower part of further cells, a
 * best-price grid or dealer lists. The layout tables pick cell numbers for a symbol type,
 * GetCellValue turns a number into a value and a text, and the measuring code turns those texts
 * into column widths or rectangles for the paint. Data notices run through
 * OnActiveSymbolVeltDataNotify to RefitForData and a repaint, while a new symbol, font, size or
 * market mode first marks the widths dirty and then runs RecalcLayout. Values read while measuring
 * stay in m_cellValues for the paint that follows and are given up after it. Drawing notes the
 * look of a part before asking whether that part is to be drawn, and collects the clickable
 * rectangles in m_hitAreas.
 */
#include "TickQuoteWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>

#include <DrawFunc.h>
#include <ExchAuthUtil.h>
#include <ZephTwoStateBtn.h>

#include "BestPriceGrid.h"
#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ExchangeAuth.h"
#include "SymbolQuoteDraw.h"
#include "NumFormat.h"
#include "QuoteCellText.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TradeUtil.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickQuoteWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickQuoteWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SETCURSOR()
  ON_BN_CLICKED(CTickQuoteWnd::kMarketButton1, OnMarketButton1)
  ON_BN_CLICKED(CTickQuoteWnd::kMarketButton2, OnMarketButton2)
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

// Built on first use and then shared: GetQuoteLog hands out this same object.
CZephLog& QuoteLog() {
  static CZephLog log;
  return log;
}

// Fields whose value is a price of the symbol (coloured against the reference).
bool IsPriceCell(int nCell) {
  switch (nCell) {
    case 6: case 7: case 8: case 9: case 13: case 48: case 49: case 50: case 77: case 225: return true;
    case 226: case 227: case 228: return true;  // the odd-lot bid, ask and last
    case 17: case 18: case 19: case 20: case 21: case 27: case 28: case 29: case 30: case 31: return true;
    default: return false;
  }
}

// Whether a kind-4 or kind-5 record names a tick list: the lists follow the
// symbol id (20 bytes) and their count, read within the record's 472 bytes.
bool RecordNamesList(const void* pRecord, int nList) {
  // A missing record names no list, so callers may pass their pointer on without a test of their
  // own.
  if (!pRecord) return false;
  const auto* p = static_cast<const unsigned char*>(pRecord);
  // Copied rather than read through a cast pointer, since the record is an untyped byte block with
  // no promise of alignment.
  int32_t count = 0;
  std::memcpy(&count, p + 20, sizeof count);
  // With 224 entries of 2 bytes after byte 24 the last read ends at 24 + 448 = 472, the record's
  // end. A negative count simply runs no turn of the loop.
  count = std::min<int32_t>(count, 224);
  for (int32_t i = 0; i < count; i++) {
    uint16_t n = 0;
    std::memcpy(&n, p + 24 + 2 * i, sizeof n);
    if (n == nList) return true;
  }
  return false;
}

}  // namespace

namespace {

// One type's cells in drawing order. The order is the layout: the first half, rounded up, goes
// down the left column and the rest down the right.
struct LayoutRow {
  std::vector<int> upper, lower;
};

// The cells of each symbol type's table: the upper part and the lower part's two-column cells.
const std::map<int, LayoutRow>& LayoutRows() {
  // Built once and never changed, so references to its vectors stay good for the whole run and can
  // be handed out freely. Type 7's eight cells, for example, show 48, 78, 79, 8 on the left and
  // 47, 6, 7, 9 on the right.
  static const std::map<int, LayoutRow> rows = {
      {1, {{48, 78, 79, 8, 9, 77, 225, 14, 96, 47, 51, 52, 13, 6, 7, 158, 15, 206}, {}}},
      {2, {{48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 217}, {56, 57, 58, 40, 42, 115, 97, 14, 15, 117, 118, 1000}}},
      {3, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}}},
      {4, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}}},
      {6, {{48, 78, 79, 217, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}, {}}},
      {7, {{48, 78, 79, 8, 47, 6, 7, 9}, {}}},
      {8, {{48, 78, 79, 217, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7}, {}}},
      {9, {{48, 78, 79, 114, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}, {}}},
      {10, {{48, 78, 79, 8, 47, 6, 7, 9}, {}}},
      {11, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {54, 55, 58, 56, 57, 40, 14, 15, 65, 61, 62, 42}}},
      {12, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
      {13, {{48, 49, 78, 79, 217, 8, 9, 77, 47, 50, 51, 52, 13, 37, 6, 7}, {}}},
      {14, {{48, 78, 79, 8, 47, 6, 7, 9}, {}}},
      {15, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
      {16, {{48, 78, 79, 8, 9, 77, 22, 47, 51, 52, 13, 6, 7, 32}, {17, 22, 27, 32}}},
      {17, {{48, 49, 78, 79, 104, 8, 9, 77, 47, 50, 99, 51, 52, 13, 6, 7}, {}}},
      {18, {{48, 49, 78, 79, 217, 8, 9, 77, 22, 47, 50, 51, 52, 13, 37, 6, 7, 32}, {}}},
      {19, {{48, 78, 79, 8, 9, 47, 6, 7}, {}}},
      {26, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
      {27, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
  };
  return rows;
}

// Looks a row up without adding one. An unknown type gets one shared empty row, so the reference
// returned is valid in that case too.
const LayoutRow& FindRow(int nRow) {
  static const LayoutRow none;
  auto it = LayoutRows().find(nRow);
  return it == LayoutRows().end() ? none : it->second;
}

}  // namespace

CTickQuoteWnd::CTickQuoteWnd() = default;

CTickQuoteWnd::~CTickQuoteWnd() {
  m_btnMarket1.reset();
  m_btnMarket2.reset();
}

// Type 15 with subtype 1 or 2 borrows the row of type 4. GetLayoutType gives the same two subtypes
// kind 3, and the two must change together: row 15 has no lower cells, so a kind-3 table built
// from it would have an empty lower part.
int CTickQuoteWnd::GetLayoutRow(int nSymbolType, int nSubType) {
  return nSymbolType == 15 && (nSubType == 1 || nSubType == 2) ? 4 : nSymbolType;
}

// The kind decides what stands under the upper cells: 1 and 2 nothing, 3 a bar and more cells, 4
// and 5 a bar and a best-price grid, 6 a bar and grid that depend on the symbol's records, 7 the
// dealer lists. Kind 0 means no table, for which GetLayoutCells returns no cells.
int CTickQuoteWnd::GetLayoutType(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 1: case 6: case 9: return 4;
    case 2: case 3: case 4: case 11: return 3;
    case 13: return 2;
    case 12: return 5;
    case 16: return 6;
    case 27: return 7;
    case 15: return nSubType == 1 || nSubType == 2 ? 3 : 1;
    case 7: case 8: case 10: case 14: case 17: case 18: case 19: case 26: return 1;
    default: return 0;
  }
}

// An empty result tells DrawContent to stop after the background. The reference is to a static
// vector and can be kept.
const std::vector<int>& CTickQuoteWnd::GetLayoutCells(int nSymbolType, int nSubType) {
  static const std::vector<int> none;
  // The stock layouts of types 6 and 9 draw their own upper cells beside the best prices.
  static const std::vector<int> stock6 = {48, 78, 79, 217, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7};
  static const std::vector<int> stock9 = {48, 78, 79, 114, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7};
  if (!IsDrawable(nSymbolType) || !GetLayoutType(nSymbolType, nSubType)) return none;
  // The map rows of types 6 and 9 also hold cells 40 to 43, 117 and 118; these two lists leave
  // them out. That makes 14 cells in seven rows instead of 20 in ten.
  if (nSymbolType == 6) return stock6;
  if (nSymbolType == 9) return stock9;
  return FindRow(GetLayoutRow(nSymbolType, nSubType)).upper;
}

// Only kind 3 has a lower part made of cells. Row 16 also carries lower cells, but type 16 is kind
// 6, so they reach the screen through BuildDepthCells and not from here.
const std::vector<int>& CTickQuoteWnd::GetLowerCells(int nSymbolType, int nSubType) {
  static const std::vector<int> none;
  if (GetLayoutType(nSymbolType, nSubType) != 3) return none;
  return FindRow(GetLayoutRow(nSymbolType, nSubType)).lower;
}

// These are exactly the types to which GetLayoutType gives a kind and LayoutRows a row: 1 to 4, 6
// to 19, 26 and 27. A new type has to be entered in all three places before it shows a table.
BOOL CTickQuoteWnd::IsDrawable(int nSymbolType) {
  return nSymbolType >= 1 && nSymbolType <= 27 && nSymbolType != 5 && !(nSymbolType >= 20 && nSymbolType <= 25);
}

// Labels that depend on the symbol type are settled in the switch, which runs before the map is
// searched; the map holds the labels that are the same for all types.
CString CTickQuoteWnd::GetCellLabel(int nCell, int nSymbolType) {
  static const std::map<int, UINT> ids = {
      {6, 40008},   {7, 40010},   {8, 40004},   {9, 40005},   {13, 40007},  {14, 40012},  {15, 40014},
      {17, 39007},  {49, 39007},  {22, 39011},  {27, 39008},  {50, 39008},  {32, 39012},  {37, 40009},
      {41, 40027},  {43, 40028},  {47, 39003},  {51, 39005},  {52, 39006},  {54, 40011},  {55, 40013},
      {58, 40015},  {59, 40021},  {60, 40023},  {61, 40018},  {62, 40020},  {65, 40016},  {66, 40003},
      {77, 40006},  {78, 40001},  {79, 40002},  {96, 39140},  {97, 39139},  {99, 39017},  {104, 40036},
      {114, 43344}, {115, 40053}, {117, 40029}, {118, 40030}, {119, 40044}, {130, 40047}, {158, 40052},
      {186, 40048}, {206, 40059}, {217, 40050}, {225, 40051}};
  // Joins two labels for a cell that shows two figures, in the same first/second order in which
  // GetCellValue joins the figures.
  auto pair = [](UINT a, UINT b) { return LoadText(a) + "/" + LoadText(b); };
  switch (nCell) {
    case 48: {
      const bool index = nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 8 ||
                         nSymbolType == 11;
      return LoadText(index ? 39004 : 39001);
    }
    case 56: return nSymbolType == 2 ? pair(40045, 40021) : LoadText(40017);
    case 57: return nSymbolType == 2 ? pair(40046, 40023) : LoadText(40019);
    case 40: case 72:
      return LoadText(nSymbolType == 4 ? 40022 : nSymbolType == 6 || nSymbolType == 9 ? 40040
                      : nSymbolType == 11 ? 39011 : 39137);
    case 42: case 74:
      return LoadText(nSymbolType == 4 ? 40024 : nSymbolType == 6 || nSymbolType == 9 ? 40041
                      : nSymbolType == 11 ? 39012 : 39138);
    case 1000: return nSymbolType == 2 ? pair(39011, 39012) : CString();
    default: break;
  }
  auto it = ids.find(nCell);
  // A cell without an entry gets an empty label, which still takes its place in the row.
  return it == ids.end() ? CString() : LoadText(it->second);
}

void CTickQuoteWnd::FormatCellPrice(CStockKey* pKey, int nCell, double dValue, BOOL bFlag, CString* pText) {
  // Leaves the text as it was when there is nothing to format, so callers put "--" there first.
  if (!pKey || !pText) return;
  const int type = pKey->GetSymbolType();
  // An emerging stock's prices are not scaled; its volumes and book sizes take the unit.
  const bool unitCell = nCell == 13 || (nCell >= 22 && nCell <= 26) || (nCell >= 32 && nCell <= 36) || nCell == 51 ||
                        nCell == 52 || nCell == 194 || nCell == 196;
  // The divisor turns the stored number into the shown one. For type 12 it is 1 except in the
  // cells listed above, which take GetRefPrice like the other types.
  const int divisor = type == 12 && !unitCell ? 1 : static_cast<int>(GetRefPrice(pKey));
  CString id;
  pKey->GetID(id);
  FormatQuoteValue(id, type, pKey->GetSubType(), pText, dValue, nCell, pKey->GetField(13), divisor, nullptr, bFlag);
}

// Shows a figure in units of ten thousand, with fewer decimals as it grows: 5000000 gives
// "500.0000", 12345678 gives "1234.57" and 2000000000 gives "200000". A negative figure is below
// the first limit and so keeps four decimals whatever its size.
CString CTickQuoteWnd::FormatScaledValue(double dValue) {
  if (IsNoValueDouble(dValue)) return LoadText(39128);
  const double v = dValue * 0.0001;
  CString text;
  text.Format(v < 1000 ? "%.4f" : v < 100000 ? "%.2f" : "%.0f", v);
  return text;
}

// Takes the newest entry of lists 36 and 37 for one field. The result is TRUE as soon as one of
// the two has a value; the other may still be kStockNoValue, so callers must count a missing one
// as 0 before subtracting.
BOOL CTickQuoteWnd::GetListOffsets(CStockKey* pKey, int nField, int* pFirst, int* pSecond) {
  *pFirst = *pSecond = kStockNoValue;
  if (!pKey) return FALSE;
  int* out[2] = {pFirst, pSecond};
  const int lists[2] = {36, 37};
  for (int i = 0; i < 2; i++) {
    // The update comes before the count is read, so the entry taken is the last one after the
    // update.
    pKey->UpdateTick(lists[i], 0, 0);
    const int n = pKey->GetTickCurrentIndex(lists[i]);
    // The current index serves as the number of entries: the newest stands at n - 1, and an empty
    // list leaves its output at no value.
    if (n > 0) *out[i] = pKey->GetTickField(lists[i], n - 1, nField);
  }
  return *pFirst != kStockNoValue || *pSecond != kStockNoValue;
}

namespace {

// Brings a double into int range, because casting one that does not fit is undefined. 3000000000
// becomes 2147483647, and a NaN becomes the no-value mark instead of a number.
int ClampToInt(double d) {
  if (std::isnan(d)) return kStockNoValue;
  return static_cast<int>(std::clamp(d, -2147483647.0, 2147483647.0));
}

// The last entry's field of a tick list; none when the list is empty.
int LastTickField(CStockKey* pKey, int nList, int nField, CString* pText = nullptr) {
  // With an empty list pText is not touched, so the caller's string keeps what it held.
  const int n = pKey->GetTickCurrentIndex(nList);
  if (n <= 0) return kStockNoValue;
  if (pText) pKey->GetTickFieldString(nList, n - 1, nField, *pText);
  return pKey->GetTickField(nList, n - 1, nField);
}

}  // namespace

// Gives a cell's number and its text together. A missing figure returns kStockNoValue and mostly
// the text "--"; a cell number not handled here returns no value and an empty text. Market mode
// and alternate fields come in as arguments, so the result depends on no state of the window.
int CTickQuoteWnd::GetCellValue(CStockKey* pKey, int nCell, CString* pText, int nMarketMode, BOOL bAltFields) {
  CString text;
  int value = kStockNoValue;
  // Goes through the one place that hands the text out, which is why pText may be null when only
  // the number is wanted.
  auto done = [&]() {
    if (pText) *pText = text;
    return value;
  };
  if (!pKey) {
    text = "--";
    return done();
  }
  const int type = pKey->GetSymbolType(), sub = pKey->GetSubType();
  // The caller only permits the alternate fields; they are read only while the symbol is also in
  // the simulated-quote state.
  const BOOL alt = bAltFields && IsSimQuoteState(pKey);
  // An index in market mode 2 shows its figures less those of lists 36 and 37 (and some from 44 and 45).
  const BOOL offsets = type == 2 && nMarketMode == 2;
  // Reads a field and makes number and text agree: an empty text counts as no value, and no value
  // is always written "--".
  auto fieldText = [&](int field, int flag = 0) {
    value = pKey->GetFieldString(field, text, flag);
    if (value == kStockNoValue || text.IsEmpty()) {
      text = "--";
      value = kStockNoValue;
    }
  };
  // Formats whatever value holds at the moment of the call, so value must be set, and checked for
  // no value, beforehand.
  auto quoteValue = [&](int field) {
    CString id;
    pKey->GetID(id);
    FormatQuoteValue(id, type, sub, &text, value, field, pKey->GetField(13), pKey->GetField(128), nullptr, FALSE);
  };
  switch (nCell) {
    case 6: case 7: case 8: case 9: case 17: case 18: case 19: case 20: case 21: case 27: case 28: case 29: case 30:
    case 31: case 49: case 50: case 77: case 104:
      value = pKey->GetFieldString(nCell, text);
      // The validity test knows the symbol's type and subtype, so a number that is a price for one
      // type may count as missing for another.
      if (!CTradeUtil::IsValidFieldValue(value, type, sub) || text.IsEmpty()) {
        text = "--";
        value = kStockNoValue;
      }
      break;
    case 13: case 51: case 52: case 469: case 470: {
      CString raw;
      // The reference (參考) is a price: written as the previous close beside it is,
      // in the pre-open's trial too (it has no alternate field).
      if (nCell == 13 && type != 12) {
        value = pKey->GetFieldString(13, text);
        if (!CTradeUtil::IsValidFieldValue(value, type, sub) || text.IsEmpty()) {
          text = "--";
          value = kStockNoValue;
        }
        break;
      }
      // The raw text is dropped in both branches that fetch it; only the number returned is used,
      // and FormatCellPrice writes the text.
      if (type == 12)
        value = pKey->GetFieldString(nCell, raw);
      else if (alt)
        value = pKey->GetFieldString(GetAltPeriodField(nCell), raw);
      else
        value = pKey->GetField(nCell);
      text = "--";
      if (value != kStockNoValue) FormatCellPrice(pKey, nCell, value, FALSE, &text);
      break;
    }
    case 22: case 23: case 24: case 25: case 26: case 32: case 33: case 34: case 35: case 36: case 194: case 196:
      // For these symbols the number is worked out from the field's text. The text is a decimal,
      // so it is multiplied by the factor that FormatCellPrice later divides by: "1.25" with a
      // factor of 10000 becomes 12500.
      if (UsesTextPrices(pKey) || type == 12) {
        CString raw;
        value = pKey->GetFieldString(nCell, raw);
        if (value != kStockNoValue && !raw.IsEmpty()) {
          const LONG ref = GetRefPrice(pKey);
          value = ClampToInt(std::atof(raw) * (ref == kStockNoValue ? 1 : ref));
        }
      } else {
        value = pKey->GetField(nCell);
      }
      text = "--";
      if (value != kStockNoValue) FormatCellPrice(pKey, nCell, value, FALSE, &text);
      break;
    case 14: case 15: case 61: case 62: case 65:
      // In market mode 2 an index takes cells 14 and 15 from the newest entry of list 44, which
      // RefreshMarketLists keeps up to date. The other three cells of this group always use the
      // symbol's own field.
      value = offsets && (nCell == 14 || nCell == 15) ? LastTickField(pKey, 44, nCell) : pKey->GetField(nCell);
      text = "--";
      if (value != kStockNoValue) quoteValue(nCell);
      break;
    case 40: case 42: case 96: case 97:
      fieldText(nCell);
      // Types other than the index are done here, with the text the field itself gave. An index's
      // figure goes on to be reduced and written in units of ten thousand.
      if (type != 2 || value == kStockNoValue) break;
      if (nCell == 96 && pKey->GetField(5) == '1') {
        text = "--";
        break;
      }
      if (nCell != 96 && offsets) {
        int a = kStockNoValue, b = kStockNoValue;
        // Must run before the count of list 37 is looked at, since GetListOffsets is what updates
        // that list.
        GetListOffsets(pKey, nCell, &a, &b);
        if (pKey->GetTickCurrentIndex(37) <= 0) break;  // no second list: the field's own text
        if (a == kStockNoValue && b == kStockNoValue) {
          text = "--";
          break;
        }
        // With a value of 1000000, a first offset of 200000 and the second missing, 800000 is
        // left, which shows as "80.0000".
        value -= (a == kStockNoValue ? 0 : a) + (b == kStockNoValue ? 0 : b);  // a missing one counts 0
      }
      text = FormatScaledValue(value);
      break;
    case 47:
      value = pKey->GetFieldString(alt ? 467 : 47, text);
      // While list 1 is empty the time field is not shown, unless field 5 is '4' or '5'. The
      // alternate time field is not held back in this way.
      if (!alt && pKey->GetTickCurrentIndex(1) == 0 && pKey->GetField(5) != '4' && pKey->GetField(5) != '5')
        value = kStockNoValue;
      // 48605 becomes 13:30:05. The hour is taken modulo 24, so a count that runs past midnight,
      // such as 90000, shows 01:00:00.
      if (value != kStockNoValue && value >= 0)  // seconds of the day
        text.Format("%02d:%02d:%02d", value / 3600 % 24, value / 60 % 60, value % 60);
      if (value == kStockNoValue || text.IsEmpty()) {
        text = "--";
        value = kStockNoValue;
      }
      break;
    case 48:
      fieldText(type == 17 ? 49 : alt ? 468 : 48);
      // A last price of zero means that there is none: it is turned into no value, which keeps the
      // colouring and the mark from treating it as a price.
      if (value == 0) {
        text = "--";
        value = kStockNoValue;
      }
      break;
    case 56: case 57:
      // An index shows two figures in one cell, 56 with 59 and 57 with 60. GetCellLabel pairs the
      // labels in the same way, so both must change together.
      if (type == 2) {
        const int f1 = nCell, f2 = nCell == 56 ? 59 : 60;
        CString t1, t2;
        int v2 = kStockNoValue;
        // In market mode 2 both halves come from the same entry, the newest of list 45, instead of
        // from the symbol's own fields.
        if (offsets) {
          value = LastTickField(pKey, 45, f1, &t1);
          v2 = LastTickField(pKey, 45, f2, &t2);
        } else {
          value = pKey->GetFieldString(f1, t1);
          v2 = pKey->GetFieldString(f2, t2);
        }
        text = v2 == kStockNoValue ? CString("--") : t1 + "/" + t2;
        if (v2 == kStockNoValue) value = kStockNoValue;
        break;
      }
      // For other types cells 56 and 57 are plain single fields and are read like the group below.
      [[fallthrough]];
    case 37: case 41: case 43: case 54: case 55: case 58: case 59: case 60: case 72: case 74: case 117: case 118:
    case 119:
      // Only an index in market mode 2 goes further. There cell 58 comes from list 45, cells 117
      // and 118 are worked out again, and the rest of the group stays "--".
      if (!offsets) {
        fieldText(nCell);
        break;
      }
      text = "--";
      if (nCell == 58) {
        value = LastTickField(pKey, 45, 58, &text);
        if (value == kStockNoValue || text.IsEmpty()) text = "--";
      } else if (nCell == 117 || nCell == 118) {
        // Cell 117 is the average of fields 40 and 41, cell 118 that of fields 42 and 43. Both
        // parts have to be reduced before dividing, so the average cannot be corrected afterwards.
        const int fa = nCell == 117 ? 40 : 42, fb = fa + 1;
        int va = pKey->GetField(fa), vb = pKey->GetField(fb);
        if (va == kStockNoValue || vb == kStockNoValue) break;
        int a1, a2, b1, b2;
        // Reduced by both lists' offsets when both lists answer.
        if (GetListOffsets(pKey, fa, &a1, &a2) && GetListOffsets(pKey, fb, &b1, &b2)) {
          va -= (a1 == kStockNoValue ? 0 : a1) + (a2 == kStockNoValue ? 0 : a2);
          vb -= (b1 == kStockNoValue ? 0 : b1) + (b2 == kStockNoValue ? 0 : b2);
        }
        // A zero on either side gives 0 without calling the average. The result is in hundredths:
        // 1234 shows as "12.34".
        value = va == 0 || vb == 0 ? 0 : CStockAttr::CalcVolumeAverage(va, vb);
        text.Format("%.2f", value * 0.01);
      }
      break;
    case 66: case 217: {
      // Read as a double because the figure may not fit an int. The text keeps the full figure
      // even when the number returned has been held at the int limit.
      const double d = pKey->GetDoubleFieldString(nCell, text);
      value = IsNoValueDouble(d) ? kStockNoValue : ClampToInt(d);
      if (value == kStockNoValue || text.IsEmpty()) text = "--";
      break;
    }
    case 73: case 75:
      value = pKey->GetField(nCell);
      text = "--";
      if (value != kStockNoValue) quoteValue(nCell);
      break;
    case 78: case 79:
      // Both cells switch to their alternate fields together, so the change and its percentage
      // belong to the same price. Only cell 78 passes the flag 1 on to the field's formatting.
      fieldText(alt ? GetAltPeriodField(nCell) : nCell, nCell == 78 ? 1 : 0);
      break;
    case 99: case 114: case 130: case 206: case 225: case 381:
      fieldText(nCell);
      break;
    case 106: case 107:
      // This pair has no "--": a missing or zero figure shows "(0)" and returns 0. Type 12 keeps
      // the text of the field; the other types have it formatted again.
      value = pKey->GetFieldString(nCell, text);
      if (type != 12 && value != kStockNoValue && value != 0) quoteValue(nCell);
      if (value == kStockNoValue || value == 0) {
        text = "0";
        value = 0;
      }
      text = "(" + text + ")";
      break;
    case 115: {
      if (pKey->GetField(115) == kStockNoValue) {
        text = LoadText(39128);
        break;
      }
      CString t1, t2;
      int v1 = pKey->GetFieldString(40, t1), v2 = pKey->GetFieldString(42, t2);
      // In market mode 2 both sums are first reduced by the offsets of lists 36 and 37. If neither
      // list answers for one of the fields, both sums become 0.
      if (type == 2 && nMarketMode == 2) {
        int a1, a2, b1, b2;
        // The second call runs only when the first succeeded, so b1 and b2 may be unset; got being
        // FALSE keeps them from being read below.
        const BOOL got = GetListOffsets(pKey, 40, &a1, &a2) && GetListOffsets(pKey, 42, &b1, &b2);
        v1 = got && v1 != kStockNoValue ? v1 - (a1 == kStockNoValue ? 0 : a1) - (a2 == kStockNoValue ? 0 : a2) : 0;
        v2 = got && v2 != kStockNoValue ? v2 - (b1 == kStockNoValue ? 0 : b1) - (b2 == kStockNoValue ? 0 : b2) : 0;
        t1.Format("%d", v1);
        t2.Format("%d", v2);
        // Two zero sums show "--" and return no value. This also covers the case in which no
        // offsets came.
        if (v1 == 0 && v2 == 0) {
          text = "--";
          break;
        }
      }
      // An index's sums are written in units of ten thousand before they are subtracted, so the
      // difference is in those units too.
      if (type == 2) {
        t1 = FormatScaledValue(v1);
        t2 = FormatScaledValue(v2);
      }
      // Subtracts the whole numbers in the texts: sums of 12345678 and 10000000 read "1234.57" and
      // "1000.00", and the difference is 1234 - 1000 = 234. The decimals are cut off, not rounded.
      value = std::atoi(t1) - std::atoi(t2);
      text.Format("%ld", static_cast<long>(value));
      break;
    }
    case 158: {
      text = "--";
      double d = 0;
      // A stock's value runs past the 32-bit range: only a missing one shows "--".
      if (pKey->GetStockValue(&d)) {
        value = ClampToInt(d);
        // For some types this figure is shown the way cell 52 is. Either way the text is written
        // from the double, not from the clamped number.
        if (CStockKey::IsShowStockValueFieldAsVol(type))
          FormatKeyFieldValue(pKey, &text, d, 52);
        else
          FormatNumberEx(d, &text, FALSE);
      }
      break;
    }
    case 186: {
      value = pKey->GetFieldString(186, text);
      // Field 128 stands in when field 186 is empty or zero.
      if (text.IsEmpty() || std::atof(text) == 0) value = pKey->GetFieldString(128, text);
      if (value == kStockNoValue || text.IsEmpty()) {
        text = "--";
        value = kStockNoValue;
      }
      break;
    }
    case 1000: {
      const int bid = pKey->GetField(40), ask = pKey->GetField(42);
      // The ratio is returned in hundredths but shown as it is: 300 against 200 returns 150 and
      // shows "1.50". A zero divisor is sorted out here, before the division below.
      value = bid == kStockNoValue || ask == kStockNoValue || ask == 0 ? kStockNoValue : ClampToInt(bid * 100.0 / ask);
      text = "--";
      if (value != kStockNoValue) text.Format("%.2f", static_cast<double>(bid) / ask);
      break;
    }
    default: break;  // no value, empty text
  }
  return done();
}

int CTickQuoteWnd::GetRowHeight(CDC* pDC) {
  return GetLineHeight(pDC);
}

// Builds one list for a two-column table out of several blocks. The drawing code puts the first
// half of the list on the left, so the blocks are gathered in separate columns and joined at the
// end; appending them one after the other would push cells into the wrong column.
void CTickQuoteWnd::BuildDepthCells(CStockKey* pKey, const std::vector<int>& symbolRow,
                                    const std::vector<int>& stockRow, const std::vector<int>& lower,
                                    std::vector<int>* pOut) {
  pOut->clear();
  if (!pKey) return;
  CString text;
  const int levels = GetExtAttrInt(8, pKey, text);
  // Two columns: the first half down the left; extra rows join each column's end.
  std::vector<int> left, right;
  // Each block is halved by itself, with the odd cell on the left: the cells 17, 22, 27 and 32 put
  // 17 and 22 under the left column, 27 and 32 under the right.
  auto split = [&](const std::vector<int>& cells, bool skipQuotes) {
    std::vector<int> kept;
    for (int c : cells)
      if (!skipQuotes || (c != 22 && c != 32 && c != 49 && c != 50)) kept.push_back(c);
    const size_t half = (kept.size() + 1) / 2;
    left.insert(left.end(), kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(half));
    right.insert(right.end(), kept.begin() + static_cast<std::ptrdiff_t>(half), kept.end());
  };
  // The number of levels in record 8 picks the content: none gives the symbol's own cells without
  // those of the quote, one adds quote cells under them, more gives the stock's cells. Row 16's 14
  // cells lose 22 and 32 here, which leaves six a side.
  if (levels == 0) {
    split(symbolRow, true);
  } else if (levels == 1) {
    split(symbolRow, true);
    CString id;
    pKey->GetID(id);
    const CString only = LoadText(60085);
    // One symbol, named by a text resource, gets just cells 17 and 27. An empty resource is ruled
    // out first, so it cannot match an empty id.
    if (!only.IsEmpty() && id == only)
      split({17, 27}, false);
    else
      split(lower, false);
  } else {
    split(stockRow, false);
    const int sub = pKey->GetSubType();
    if (sub == 2 || (sub >= 201 && sub <= 204)) split({130, 186}, false);
  }
  pOut->insert(pOut->end(), left.begin(), left.end());
  pOut->insert(pOut->end(), right.begin(), right.end());
}

const std::vector<int>& CTickQuoteWnd::GetUpperCellsOf(CStockKey* pKey) {
  static const std::vector<int> none;
  if (!pKey) return none;
  // The kind is asked through GetDrawKind and not taken from the type, so a class that draws a
  // symbol as another kind gets the matching cells.
  if (GetDrawKind(pKey) != 6) return GetLayoutCells(pKey->GetSymbolType(), pKey->GetSubType());
  // A depth symbol's cells follow its record 8; worked out again for each symbol.
  CString id;
  pKey->GetID(id);
  // This is called several times in one layout or paint, so the list is rebuilt only when the id
  // differs. OnSymbolChange empties the remembered id, which makes record 8 be read again. The
  // reference returned is to a member and changes content at the next rebuild.
  if (id != m_depthCellsOf) {
    BuildDepthCells(pKey, FindRow(16).upper, FindRow(1).upper, FindRow(16).lower, &m_depthCells);
    m_depthCellsOf = id;
  }
  return m_depthCells;
}

const std::vector<int>& CTickQuoteWnd::GetLowerCellsOf(CStockKey* pKey) {
  static const std::vector<int> none;
  return pKey ? GetLowerCells(pKey->GetSymbolType(), pKey->GetSubType()) : none;
}

// Decides on the bar for the layout, the preferred height and the paint alike. Kinds 3 to 5 always
// have it.
BOOL CTickQuoteWnd::HasBarRow(CStockKey* pKey) {
  if (!pKey) return FALSE;
  const int kind = GetDrawKind(pKey);
  if (kind == 6 || kind == 8) {
    CString text;
    return GetExtAttrInt(7, pKey, text) != 1;  // a depth symbol's record 7 may leave it out
  }
  return kind >= 3 && kind <= 5;
}

// Counts the rows under the upper cells for GetPreferredHeight. A grid needs one row more than its
// levels; with no levels there is no grid and the extra row goes too.
int CTickQuoteWnd::GetLowerRowCount(CStockKey* pKey) {
  if (!pKey) return 0;
  switch (GetDrawKind(pKey)) {
    case 3: return static_cast<int>(GetLowerCellsOf(pKey).size() + 1) / 2;
    case 4:
    case 5: return GetGridLevels(pKey) + 1;
    case 6:
    case 8: {
      const int levels = GetGridLevels(pKey);
      return levels ? levels + 1 : 0;
    }
    case 7: return std::max(m_bidDealerCount, m_askDealerCount) + 1;  // the rows and their totals
    default: return 0;
  }
}

int CTickQuoteWnd::GetGridLevels(CStockKey* pKey) {
  if (!pKey) return 0;
  const int type = pKey->GetSymbolType();
  if (type == 16) return CBestPriceGrid::LevelCount(pKey);
  if (type != 6) return 5;
  // Read once per window: the levels of the first symbol drawn with the grid.
  if (m_nLowerLevels < 0) {
    CString text;
    const int n = GetExtAttrInt(8, pKey, text);
    // The result is always 1 to 5: an empty text or a figure of 0 or less counts as 5, and 10 is
    // cut to 5.
    m_nLowerLevels = text.IsEmpty() || n <= 0 ? 5 : std::min(n, 5);
  }
  return m_nLowerLevels;
}

// Names the tick list a type needs beside list 1, or -1 for none. Notices, symbol changes and
// ReloadDealerQuotes all go by this answer, and 9 is the one that stands for dealer quotes.
int CTickQuoteWnd::GetTickListId(CStockKey* pKey) {
  if (!pKey) return -1;
  switch (pKey->GetSymbolType()) {
    case 2: case 3: case 4: case 11: case 15: return 5;
    case 12: case 27: return 9;
    default: return -1;
  }
}

// Asks for the dealer names of types 12 and 27. The set numbers 1 and 5 must agree with those
// tested for notice 11 and with the kind ReloadDealerQuotes gives its rows, or the names would
// arrive and not be used.
void CTickQuoteWnd::RequestInfoData(CStockKey* pKey) {
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  if (type == 12) CStockKey::AddInfoData(1);
  if (type == 27) CStockKey::AddInfoData(5);
}

BOOL CTickQuoteWnd::UsesTextPrices(CStockKey* pKey) {
  return pKey && pKey->GetExchID() == 12 && pKey->GetSymbolType() == 16;
}

// Sorts mixed entries into a bid and an ask list, keeping their order. An entry whose side is 48
// is a bid and any other value is an ask. Both arrays must have room for kDealerRows rows.
void CTickQuoteWnd::FillDealerRows(const std::vector<CDealerQuoteEntry>& entries, int nInfoKind, DealerQuoteRow* pBids,
                                   int* pBidCount, DealerQuoteRow* pAsks, int* pAskCount) {
  *pBidCount = *pAskCount = 0;
  // Neither side can receive more rows than there are entries, so only that many are cleared, and
  // never more than the arrays hold.
  const int n = std::min<int>(static_cast<int>(entries.size()), kDealerRows);
  for (int i = 0; i < n; i++) {
    pBids[i].Reset();
    pAsks[i].Reset();
    pBids[i].SetInfoKind(nInfoKind);
    pAsks[i].SetInfoKind(nInfoKind);
  }
  for (const CDealerQuoteEntry& e : entries) {
    const bool bid = e.nSide == 48;
    int& count = bid ? *pBidCount : *pAskCount;
    // Goes on instead of stopping, because later entries may belong to the other side: 22 bids
    // followed by 3 asks give 20 bids and 3 asks.
    if (count >= kDealerRows) continue;  // room for 20 a side: the first ones stay
    DealerQuoteRow& row = (bid ? pBids : pAsks)[count++];
    row.Reset();
    row.SetInfoKind(nInfoKind);
    row.Set(e.strCode, e.dQuantity, e.nPrice);
  }
}

void CTickQuoteWnd::ReloadDealerQuotes() {
  // Cleared before the tests, so that a symbol without a dealer list does not keep the rows of the
  // one before it.
  m_bidDealerCount = m_askDealerCount = 0;
  CStockKey* pKey = GetStockKey();
  if (!pKey || GetTickListId(pKey) != 9) return;
  std::vector<CDealerQuoteEntry> entries;
  const int n = pKey->GetTickCurrentIndex(9);
  for (int i = 0; i < n; i++) {
    CDealerQuoteEntry e;
    pKey->GetTickFieldString(9, i, 68, e.strCode);
    const int qty = pKey->GetTickField(9, i, 69);
    // A missing quantity counts as 0, which keeps the no-value mark out of the totals. The price
    // is passed on with its mark.
    e.dQuantity = qty == kStockNoValue ? 0 : qty;
    e.nPrice = pKey->GetTickField(9, i, 48);
    e.nSide = pKey->GetTickField(9, i, 71);
    entries.push_back(e);
  }
  FillDealerRows(entries, pKey->GetSymbolType() == 27 ? 5 : 1, m_bidDealers, &m_bidDealerCount, m_askDealers,
                 &m_askDealerCount);
  // Names are looked up after the rows are filled, and only for rows in use.
  for (int i = 0; i < m_bidDealerCount; i++) m_bidDealers[i].ResolveNames(pKey);
  for (int i = 0; i < m_askDealerCount; i++) m_askDealers[i].ResolveNames(pKey);
}

// Maps field 198 of the marked entries in list 28 to their index. Entries are read from the oldest
// index up, so if two share a field value the later one stays.
void CTickQuoteWnd::LoadSpecialTicks() {
  m_specialTicks.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const CString mark = LoadText(39146);
  const int n = pKey->GetTickCurrentIndex(28);
  for (int i = 0; i < n; i++) {
    CString text;
    pKey->GetTickFieldString(28, i, 197, text);
    // Without the marking text nothing is collected; otherwise entries with an empty text would
    // all match.
    if (!mark.IsEmpty() && text == mark) m_specialTicks[pKey->GetTickField(28, i, 198)] = i;
  }
}

// Draws the bid list on the left and the ask list on the right, each ending in a row of totals.
// Both sides are measured before anything is drawn, because the space left over is shared among
// all six columns.
void CTickQuoteWnd::DrawDealerQuotes(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || rc.IsRectEmpty()) return;
  const int rowH = GetRowHeight(pDC);
  // Three columns a list: name or code (role 0), price and quantity (role 1).
  auto nameOf = [](const DealerQuoteRow& r) {
    const CString name = r.GetName(0);
    return name.IsEmpty() ? r.GetCode() : name;
  };
  auto qtyText = [](double d) {
    CString t;
    t.Format("%.0f", d);
    return t;
  };
  int widths[6] = {0, 0, 0, 0, 0, 0};
  double totals[2] = {0, 0};
  for (int side = 0; side < 2; side++) {
    const DealerQuoteRow* rows = side ? m_askDealers : m_bidDealers;
    const int count = side ? m_askDealerCount : m_bidDealerCount;
    int* w = widths + side * 3;
    for (int i = 0; i < count; i++) {
      w[0] = std::max(w[0], GetTextWidthCached(pDC, 0, nameOf(rows[i]), FALSE));
      w[1] = std::max(w[1], GetTextWidthCached(pDC, 1, rows[i].GetPriceText(pKey), FALSE));
      w[2] = std::max(w[2], GetTextWidthCached(pDC, 1, qtyText(rows[i].GetQuantity()), FALSE));
      totals[side] += rows[i].GetQuantity();
    }
    // The totals row is measured along with the rest, as its sum can be wider than any single
    // quantity. It also gives an empty list its width.
    w[0] = std::max(w[0], GetTextWidthCached(pDC, 0, LoadText(39141) + LoadText(side ? 39008 : 39007), FALSE));
    w[2] = std::max(w[2], GetTextWidthCached(pDC, 1, qtyText(totals[side]), FALSE));
  }
  int sum = 0, widest = 0;
  for (int w : widths) {
    sum += w;
    widest = std::max(widest, w);
  }
  int gap = 2;
  const int width = rc.Width();
  // Six columns have five gaps of at least 2 pixels, hence the 10. In a width of 300 with columns
  // adding up to 200 each gap becomes 20.
  if (sum + 10 < width) {
    gap = (width - sum) / 5;
    const int equalGap = width >= 6 * widest + 10 ? (width - 6 * widest) / 5 : -1;
    if (equalGap > gap) {
      gap = equalGap;
      for (int& w : widths) w = widest;
    }
  }
  const UINT cut = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  int x = rc.left;
  for (int side = 0; side < 2; side++) {
    const DealerQuoteRow* rows = side ? m_askDealers : m_bidDealers;
    const int count = side ? m_askDealerCount : m_bidDealerCount;
    const int* w = widths + side * 3;
    const int x0 = x, x1 = x0 + w[0] + gap, x2 = x1 + w[1] + gap;
    x = x2 + w[2] + gap;
    // The turn with i equal to count is the totals row. With a full list of 20 that index lies
    // past the array, so each use of rows[i] below must stay behind the test of total.
    for (int i = 0; i <= count; i++) {
      const int top = rc.top + i * rowH;
      // A row that does not fit whole is left out with all that follow, the totals among them.
      if (top + rowH > rc.bottom) break;
      const CRect name(x0, top, x0 + w[0], top + rowH), price(x1, top, x1 + w[1], top + rowH),
          qty(x2, top, x2 + w[2], top + rowH);
      const bool total = i == count;
      const CString nameText = total ? LoadText(39141) + LoadText(side ? 39008 : 39007) : nameOf(rows[i]);
      const CString qtyString = qtyText(total ? totals[side] : rows[i].GetQuantity());
      int text = 27, back = 20;
      if (!total) rows[i].GetColors(pKey, &text, &back);
      // The look is noted whether or not the row is painted now; skipping the note for rows
      // outside the paint would lose track of them.
      NotePart(CRect(x0, top, qty.right, top + rowH), LookOf(nameText + qtyString, text, back));
      if (!IsPartDrawn(CRect(x0, top, qty.right, top + rowH))) continue;
      {
        CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
        pDC->SetTextColor(SchemeColor(total ? 91 : 27));
        pDC->DrawText(nameText, CRect(name), DT_LEFT | cut);
      }
      CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
      if (!total) {
        // Back colour 20 stands for the table's own ground, so only a differing one is filled in.
        if (back != 20) pDC->FillSolidRect(price, SchemeColor(back));
        pDC->SetTextColor(SchemeColor(text));
        pDC->DrawText(rows[i].GetPriceText(pKey), CRect(price), DT_RIGHT | cut);
      }
      pDC->SetTextColor(SchemeColor(27));
      pDC->DrawText(qtyString, CRect(qty), DT_RIGHT | cut);
    }
  }
}

// Adds up the same parts that DrawContent places, so a change of spacing there has to be made here
// too. Type 3 as kind 3 with rows of 20 pixels: six rows of cells, the bar and six lower rows make
// 260, and margins and spacing bring it to 265.
int CTickQuoteWnd::GetPreferredHeight(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  const int cells = static_cast<int>(GetUpperCellsOf(pKey).size());
  const int lower = GetLowerRowCount(pKey);
  const int rowH = GetRowHeight(pDC);
  const int buttons = HasMarketButtons(pKey) ? std::max(rowH, 18) : 0;
  const BOOL bar = HasBarRow(pKey);
  return ((cells + 1) / 2 + (bar ? 1 : 0) + lower) * rowH + buttons + 2 + (bar ? 1 : 0) + (lower ? 2 : 0);
}

// ---- the market buttons

BOOL CTickQuoteWnd::HasMarketButtons(CStockKey* pKey) {
  // The type alone is not enough: a class that draws an index as another kind has no place for the
  // buttons.
  return pKey && pKey->GetSymbolType() == 2 && GetDrawKind(pKey) == 3;
}

CRect CTickQuoteWnd::GetButtonRow(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!HasMarketButtons(pKey)) return CRect();
  // The buttons go 2 pixels under the bar, or straight under the cells where no bar row exists.
  // The lower part starts at the bottom of this rectangle, in the layout and in the paint.
  const CRect bar = GetBarRow(pDC, rc);
  const int top = bar.IsRectEmpty() ? rc.top + 1 + static_cast<int>(GetUpperCellsOf(pKey).size() + 1) / 2 * GetRowHeight(pDC)
                                    : bar.bottom + 2;
  const CRect row(rc.left + 1, top, rc.right - 1, top + std::max(GetRowHeight(pDC), 18));
  // An empty rectangle means there are no buttons or no room for them. LayoutMarketButtons then
  // hides the windows, and the lower part moves up.
  return row.bottom <= rc.bottom - 1 ? row : CRect();
}

void CTickQuoteWnd::LoadMarketBitmaps() {
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (style < 0 || !m_btnMarket1 || !m_btnMarket2) return;
  m_btnMarket1->InitBitmap(7620 + style, 32, 16);
  m_btnMarket2->InitBitmap(7686 + style, 64, 16);
}

void CTickQuoteWnd::CreateMarketButtons() {
  // Buttons whose windows went with an earlier window of this object are made again.
  if (m_btnMarket1 && m_btnMarket2 && m_btnMarket1->m_hWnd && m_btnMarket2->m_hWnd) return;
  if (!m_hWnd) return;
  // The remembered market mode is taken over only when the buttons are made, and only if it is 1
  // or 2; otherwise the mode stays as it was.
  if (CTickModeData* pData = GetModeData()) {
    const int mode = pData->GetTSEMarket();
    if (mode == 1 || mode == 2) m_marketMode = mode;
  }
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_CENTER;
  m_btnMarket1 = std::make_unique<CZephTwoStateBtn>();
  m_btnMarket2 = std::make_unique<CZephTwoStateBtn>();
  m_btnMarket1->Create("", style, CRect(), this, kMarketButton1);
  m_btnMarket2->Create("", style, CRect(), this, kMarketButton2);
  // Needs both button objects, so it follows the creation of the second.
  LoadMarketBitmaps();
  m_btnMarket1->SetXButtonStyle(2, TRUE);
  m_btnMarket2->SetXButtonStyle(2, TRUE);
  ShowMarketButtons(TRUE);
}

// The buttons are 32 and 64 pixels wide, the widths given to InitBitmap, with 4 pixels between
// them. In a row of 20 pixels they are 18 high.
void CTickQuoteWnd::PositionMarketButtons(const RECT& rcRow) {
  if (!m_btnMarket1 || !m_btnMarket2 || !m_btnMarket1->m_hWnd || IsRectEmpty(&rcRow)) return;
  const int top = rcRow.top + 1, h = rcRow.bottom - rcRow.top - 2;
  m_btnMarket1->SetWindowPos(nullptr, rcRow.left + 2, top, 32, h, SWP_NOZORDER | SWP_NOACTIVATE);
  m_btnMarket2->SetWindowPos(nullptr, rcRow.left + 2 + 32 + 4, top, 64, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows the buttons without activating them, then sets both checks from m_marketMode, so the
// pressed one is right even if the mode was read or changed while they were hidden.
void CTickQuoteWnd::ShowMarketButtons(BOOL bShow) {
  for (CZephTwoStateBtn* p : {m_btnMarket1.get(), m_btnMarket2.get()})
    if (p && p->m_hWnd) p->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  if (!bShow || !m_btnMarket1 || !m_btnMarket2) return;
  m_btnMarket1->SetCheck(m_marketMode == 1);
  m_btnMarket2->SetCheck(m_marketMode == 2);
}

// Makes the buttons when needed, then places or hides them. The creation waits until there is a
// symbol, so this is called again on symbol, size, font and show changes.
void CTickQuoteWnd::LayoutMarketButtons() {
  if (!m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CreateMarketButtons();
  CRect rc;
  GetClientRect(&rc);
  CClientDC dc(this);
  const CRect row = GetButtonRow(&dc, rc);
  if (row.IsRectEmpty()) {
    ShowMarketButtons(FALSE);
    return;
  }
  PositionMarketButtons(row);
  ShowMarketButtons(TRUE);
}

// Updates the two lists that GetCellValue reads in market mode 2. Lists 36 and 37 need no call
// here, since GetListOffsets updates them each time it reads them.
void CTickQuoteWnd::RefreshMarketLists(CStockKey* pKey) {
  if (!pKey || pKey->GetSymbolType() != 2 || m_marketMode != 2) return;
  pKey->UpdateTick(45, 0, 0);
  pKey->UpdateTick(44, 0, 0);
}

// The order matters: the new mode is stored before RefreshMarketLists, which does nothing outside
// mode 2, and before RecalcLayout measures the texts. The mode data object gets the mode too, and
// CreateMarketButtons reads it back from there.
void CTickQuoteWnd::SetMarketMode(int nMode) {
  if (!m_btnMarket1 || !m_btnMarket2 || m_marketMode == nMode) return;
  m_btnMarket1->SetCheck(nMode == 1);
  m_btnMarket2->SetCheck(nMode == 2);
  m_marketMode = nMode;
  if (CTickModeData* pData = GetModeData()) pData->SetTSEMarket(nMode);
  // The other mode's figures are other texts: measured again from zero.
  RefreshMarketLists(GetStockKey());
  m_widthsDirty = TRUE;
  RecalcLayout();
  InvalidateIfAlive();
}

void CTickQuoteWnd::OnMarketButton1() { SetMarketMode(1); }

void CTickQuoteWnd::OnMarketButton2() { SetMarketMode(2); }

int CTickQuoteWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  LayoutMarketButtons();
  return 0;
}

void CTickQuoteWnd::OnColorChange() {
  if (GetStockKey() && m_pColorScheme && m_pColorScheme->GetStyle() >= 0 && m_btnMarket1 && m_btnMarket2) {
    LoadMarketBitmaps();
    LayoutMarketButtons();
  }
  CTickChildWnd::OnColorChange();
}

// Tells whether a record is about the shown symbol. Its id may be either of the two ids the key
// gives, compared without regard to case. The record must have at least 20 readable bytes.
BOOL CTickQuoteWnd::RecordMatches(CStockKey* pKey, const void* pRecord) {
  if (!pKey || !pRecord) return FALSE;
  const char* p = static_cast<const char*>(pRecord);
  const size_t n = strnlen(p, 20);
  if (n == 0 || n == 20) return FALSE;  // the id ends within its 20 bytes
  const CString id(p, static_cast<int>(n));
  CString own, read;
  return (pKey->GetID(own) && id.CompareNoCase(own) == 0) || (pKey->GetReadID(read) && id.CompareNoCase(read) == 0);
}

void CTickQuoteWnd::LogNotice(const char* pszWhat) {
  CString id;
  if (CStockKey* pKey = GetStockKey()) pKey->GetID(id);
  QuoteLog()(64).Write("[%s]CTickQuoteWnd::OnActiveSymbolVeltDataNotify %s!", static_cast<LPCSTR>(id), pszWhat);
}

// Brings the minute bars and dealer rows up to date and returns TRUE when the caller should
// repaint now. The data is updated even when the repaint is refused, so a later paint finds it
// ready.
BOOL CTickQuoteWnd::OnActiveSymbolVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int ticks1 = pKey->GetTickCurrentIndex(1);
  auto refreshList = [&]() {
    if (GetTickListId(pKey) != -1) pKey->UpdateTick(GetTickListId(pKey), 0, 0);
  };
  BOOL ticksChanged = FALSE, dealersChanged = FALSE;
  switch (nKind) {
    case 1:
    case 2:
      // A new day or a full reset: the bars again from all of list 1.
      if (!bMatched) return FALSE;
      ClearMinuteBars();
      if (ticks1 > 0) BuildMinuteBars(0, ticks1);
      RequestInfoData(pKey);
      refreshList();
      return TRUE;
    case 3:
    case 4:
    case 5: {
      // Kind 3 comes with every quote change: a change naming no list, never a day start.
      if (!pRecord) {
        LogNotice(nKind == 3 ? "null SunriseParam" : nKind == 4 ? "null SymbolChangeParam" : "null SymbolTickParam");
        return FALSE;
      }
      if (!RecordMatches(pKey, pRecord)) return FALSE;
      // Kind 3 carries no list count, so count stays 0 and the notice is taken as a possible
      // change of the trades. Its bytes after the id are not looked at.
      int32_t count = 0;
      if (nKind != 3) std::memcpy(&count, static_cast<const unsigned char*>(pRecord) + 20, sizeof count);
      ticksChanged = count == 0 || bMatched || (nKind != 3 && RecordNamesList(pRecord, 1));
      dealersChanged = nKind != 3 && RecordNamesList(pRecord, 9);
      if (ticksChanged && ticks1 > 0) {
        // Only what the bars have not folded yet (an index's last trade alone).
        int first = ticks1 - 1;
        if (pKey->GetSymbolType() != 2 && !m_arMinuteBars.IsEmpty())
          first = m_arMinuteBars[m_arMinuteBars.GetSize() - 1].m_nEndTick;
        if (first < ticks1) BuildMinuteBars(std::max(first, 0), ticks1);
      }
      break;
    }
    case 6: {
      if (!pRecord) {
        LogNotice("null SymbolListChangeParam");
        return FALSE;
      }
      if (!RecordMatches(pKey, pRecord)) return FALSE;
      // The fields are copied from fixed places in the record: the list number at byte 20, the
      // value at byte 28.
      uint16_t list = 0;
      int32_t value = 0;
      std::memcpy(&list, static_cast<const unsigned char*>(pRecord) + 20, sizeof list);
      std::memcpy(&value, static_cast<const unsigned char*>(pRecord) + 28, sizeof value);
      // A matched notice with neither list nor value says nothing that could be acted on, so it is
      // logged and dropped.
      if (bMatched && list == 0 && value == 0) {
        LogNotice("empty SymbolListChangeParam and break");
        return FALSE;
      }
      ticksChanged = list == 1 || list == 5;
      dealersChanged = list == 9;
      if (ticksChanged && ticks1 > 0) {
        // Here the bars are not continued but built again from entry 0; without the clearing
        // first, the old trades would be counted twice.
        ClearMinuteBars();
        BuildMinuteBars(0, ticks1);
      }
      break;
    }
    case 11: {
      if (!pRecord) return FALSE;
      // The dealer names came: information set 1 (type 12) or 5 (type 27).
      uint16_t set = 0;
      std::memcpy(&set, pRecord, sizeof set);
      const int type = pKey->GetSymbolType();
      // Names of the other set are of no use to this table. The pairs match those requested in
      // RequestInfoData.
      if (!((set == 1 && type == 12) || (set == 5 && type == 27))) return FALSE;
      ReloadDealerQuotes();
      return !GetPageSplitState();
    }
    default: return FALSE;
  }
  if (GetTickListId(pKey) == 9 && dealersChanged) ReloadDealerQuotes();
  if (!ticksChanged && !dealersChanged) return FALSE;
  // While the page is being split the repaint is put off: the pane is marked as pending and the
  // caller is told that there is nothing to draw.
  if (GetPageSplitState()) {
    SetPaneUpdatePending(TRUE);
    return FALSE;
  }
  return TRUE;
}

void CTickQuoteWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  // The data is brought up to date first. The limit prices are then noted even when a change is
  // already known, so that the note does not fall behind.
  BOOL changed = OnActiveSymbolVeltDataNotify(nKind, pRecord, bMatched);
  // Another symbol's change can move the limits the cells are coloured by.
  if ((nKind == 3 || nKind == 4) && NoteLimitPrices(GetStockKey())) changed = TRUE;
  if (!changed) return;
  // New values may widen a column: the whole picture then moves.
  if (RefitForData()) m_aShown.clear();
  RepaintForData();
}

void CTickQuoteWnd::OnReload() {
  if (CStockKey* pKey = GetStockKey()) {
    ClearMinuteBars();
    RequestInfoData(pKey);
    ReloadDealerQuotes();
    RecalcLayout();
  }
  CTickChildWnd::OnReload();
}

// Gives the place of the bar without testing whether it fits; DrawContent does that. With 18 cells
// and rows of 20 pixels the bar starts 182 pixels below the top of rc.
CRect CTickQuoteWnd::GetBarRow(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!HasBarRow(pKey)) return CRect();
  const int rows = (static_cast<int>(GetUpperCellsOf(pKey).size()) + 1) / 2;
  const int rowH = GetRowHeight(pDC);
  // A pixel under the cells, inside the one-pixel margin.
  const int top = rc.top + 1 + rows * rowH + 1;
  return CRect(rc.left + 1, top, rc.right - 1, top + rowH);
}

// Sets label, figure, bar, label and figure side by side. Both figures get the width of the wider
// one, so the bar is not pushed about when one side grows longer than the other.
CTickQuoteWnd::BarLayout CTickQuoteWnd::LayoutBar(CDC* pDC, const CRect& row, const CString& strLeft,
                                                  const CString& strRight) {
  BarLayout bar;
  const int d = GetTextWidthCached(pDC, 1, "0", FALSE);
  const int wLeft = GetTextWidthCached(pDC, 0, LoadText(39120), FALSE);
  const int wRight = GetTextWidthCached(pDC, 0, LoadText(39121), FALSE);
  const int wText = std::max(GetTextWidthCached(pDC, 1, strLeft, FALSE), GetTextWidthCached(pDC, 1, strRight, FALSE));
  // Cuts at the right end of the row. In a narrow window the right-hand parts shrink to zero width
  // instead of running out of the table.
  auto clip = [&](int l, int r) { return CRect(std::min<int>(l, row.right), row.top, std::min<int>(r, row.right), row.bottom); };
  int x = row.left;
  bar.rcLeftLabel = clip(x, x + d / 3 + wLeft);
  x = bar.rcLeftLabel.right;
  bar.rcLeftText = clip(x, x + wText);
  x = bar.rcLeftText.right;
  // The bar takes what the right group leaves, at least 30 pixels.
  const int rightRoom = d / 3 + wRight + wText;
  // In a row of 300 with a digit of 9, labels of 20 and figures of 40, each side takes 3 + 20 + 40
  // = 63, which leaves 174 for the bar and ends the right figure exactly at 300.
  const int rest = row.right - x - rightRoom;
  const int barH = std::max(1, GetCharHeight(pDC, 0, FALSE, FALSE));
  bar.rcBar = clip(x, x + (rest > 30 ? rest : 30));
  bar.rcBar.top = row.top + 2;
  bar.rcBar.bottom = std::min<int>(row.bottom, bar.rcBar.top + barH);
  x = bar.rcBar.right + d / 3;
  bar.rcRightLabel = clip(x, x + wRight);
  x = bar.rcRightLabel.right;
  bar.rcRightText = clip(x, x + wText);
  return bar;
}

CRect CTickQuoteWnd::GetRatioBarRect(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  const CRect row = GetBarRow(pDC, rc);
  if (row.IsRectEmpty()) return CRect();
  CString left, right;
  // The volumes are read again here, as this rectangle can be asked for outside a paint and its
  // place depends on the width of the figures.
  GetBuySellVolumes(pKey, m_volumePairs);
  FormatPercent(nullptr, m_pColorScheme, CRect(), pKey, nullptr, &left, &right, m_volumePairs);
  return LayoutBar(pDC, row, left, right).rcBar;
}

void CTickQuoteWnd::DrawBar(CDC* pDC, const CRect& row, CStockKey* pKey) {
  if (!GetModeData()) return;
  CString left, right;
  // The first call, without a device context, only fetches the texts and the figure for the note;
  // the bar is drawn by the second call below. Both use the volumes stored by RefitForData, so
  // text and bar agree.
  const int bid = FormatPercent(nullptr, m_pColorScheme, CRect(), pKey, nullptr, &left, &right, m_volumePairs);
  NotePart(row, LookOf(left + "|" + right, bid));
  if (!IsPartDrawn(row)) return;
  const BarLayout bar = LayoutBar(pDC, row, left, right);
  const UINT cut = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(29));
    pDC->DrawText(LoadText(39120), CRect(bar.rcLeftLabel), DT_LEFT | cut);
    pDC->SetTextColor(SchemeColor(28));
    pDC->DrawText(LoadText(39121), CRect(bar.rcRightLabel), DT_RIGHT | cut);
  }
  {
    CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
    pDC->SetTextColor(SchemeColor(27));
    pDC->DrawText(left, CRect(bar.rcLeftText), DT_CENTER | cut);
    pDC->DrawText(right, CRect(bar.rcRightText), DT_RIGHT | cut);
  }
  if (!bar.rcBar.IsRectEmpty())
    FormatPercent(pDC, m_pColorScheme, bar.rcBar, pKey, nullptr, nullptr, nullptr, m_volumePairs);
}

// Shares a width among up to six columns: those wider than the average keep their width and the
// others divide the rest in the same way. 100 for 50, 10, 20 and 5: the average of 25 keeps 50,
// the next average of 16 keeps 20, and the last two get 15 each.
BOOL CTickQuoteWnd::FitColumnWidths(int nAvailable, int* pWidths, int nCount) {
  // The limit of six comes from the fixed arrays below. The recursion passes fewer columns each
  // time, so it ends and stays within them.
  if (!pWidths || nCount <= 0 || nCount > 6) return FALSE;
  const int average = nAvailable / nCount;
  int narrow[6], at[6], k = 0, left = nAvailable;
  for (int i = 0; i < nCount; i++) {
    if (pWidths[i] > average) {
      left -= pWidths[i];
    } else {
      narrow[k] = pWidths[i];
      at[k++] = i;
    }
  }
  // No column is above the average, so all get the same width. What the division leaves over stays
  // unused.
  if (k == nCount) {
    for (int i = 0; i < nCount; i++) pWidths[i] = average;
    return TRUE;
  }
  // All columns are wider than the average, so there is nothing to share out. They keep their
  // widths and together take more than the room given.
  if (!k) return TRUE;
  if (!FitColumnWidths(left, narrow, k)) return FALSE;
  for (int j = 0; j < k; j++) pWidths[at[j]] = narrow[j];
  return TRUE;
}

// Spreads label, value, label, value over the width. Widths of 40, 60, 40 and 50 in 300 pixels
// with a gap of 5 all become 60, and the gap grows to 20. In 240 pixels four times 60 does not
// fit, so the gap stays and the widths become 55, 60, 55 and 55.
void CTickQuoteWnd::FitUpperColumns(int nWidth, int* pWidths, int* pGap) {
  const int g = *pGap;
  int sum = 0, widest = 0;
  for (int i = 0; i < 4; i++) {
    sum += pWidths[i];
    widest = std::max(widest, pWidths[i]);
  }
  // Already too wide: widths and gap stay, and it is left to the drawing to cut at the right edge.
  if (sum + 3 * g >= nWidth) return;
  if (nWidth < 3 * g + 4 * widest) {
    FitColumnWidths(nWidth - 3 * g, pWidths, 4);
    return;
  }
  for (int i = 0; i < 4; i++) pWidths[i] = widest;
  *pGap = (nWidth - 4 * widest) / 3;
}

// In these four cells the value is a marker and not a price. GetCellColor therefore has to test
// for it before it compares prices.
BOOL CTickQuoteWnd::IsMarketPriceMarker(int nCell, int nValue) {
  return (nCell == 17 || nCell == 27 || nCell == 49 || nCell == 50) && nValue == 999999999;
}

// Finds the mark beside the last price. A state letter comes before the price direction, and the
// first state that applies wins. On TRUE either the letter is set and the tick is 0, or the letter
// is empty and the tick is 1 for up, 2 for even or -1 for down.
BOOL CTickQuoteWnd::GetLastPriceMark(CStockKey* pKey, int nValue, CString* pLetter, int* pColour, int* pTick,
                                     BOOL bAltFields) {
  pLetter->Empty();
  *pColour = 27;
  *pTick = 0;
  if (!pKey || nValue == kStockNoValue) return FALSE;
  const int exch = pKey->GetExchID(), state = pKey->GetField(714), market = pKey->GetField(5);
  const BOOL trading = CExchAuthUtil::IsInTradingTime(market);
  auto letter = [&](const char* s, int colour) {
    *pLetter = s;
    *pColour = colour;
    return TRUE;
  };
  if (trading && CExchAuthUtil::IsEOD(exch, state)) return letter("e", 546);
  if (trading && CExchAuthUtil::IsDelay(exch, state).first) return letter("d", 545);
  if (trading && CExchAuthUtil::IsTWClose(exch, state)) return letter("c", 547);
  if (market == '1') return letter("s", 27);
  if (market == '2') return letter("!", 470);
  if (market == '4' || (bAltFields && IsSimQuoteState(pKey))) return letter("*", 474);
  if (market == '5') return letter("#", 474);
  // Without a state letter the price is compared with field 82: against 100 a price of 105 gives
  // tick 1 in colour 28. A missing or zero reference gives no mark at all.
  const int ref = pKey->GetField(82);
  if (ref == kStockNoValue || ref == 0) return FALSE;
  *pTick = ref < nValue ? 1 : ref == nValue ? 2 : -1;
  *pColour = *pTick == 1 ? 28 : *pTick == 2 ? 27 : 29;
  return TRUE;
}

// Room to add to the measured text for what DrawCell puts beside it. If the two did not agree, the
// mark would cut into the price or leave the column too narrow.
int CTickQuoteWnd::StatusMarkWidth(CDC* pDC, int nCell, int nValue) {
  if (nValue == kStockNoValue) return 0;
  if (nCell == 48) {
    CString letter;
    int colour = 0, tick = 0;
    if (!GetLastPriceMark(GetStockKey(), nValue, &letter, &colour, &tick, UsesAltFields())) return 0;
    return GetTextWidthCached(pDC, 1, "s", FALSE) + GetTextWidthCached(pDC, 1, letter, FALSE) + 2;
  }
  switch (nCell) {
    case 37: return nValue > 0 ? GetTextWidthCached(pDC, 0, "+", FALSE) : 0;
    case 78: case 79: case 225: return GetTextWidthCached(pDC, 1, "ss", FALSE);
    default: return 0;
  }
}

// Only widens the columns and never narrows them, so a table does not jitter as figures change
// length. To start again the caller sets the widths to 0 first. Labels are measured only on
// request, since they do not follow the data.
void CTickQuoteWnd::MeasureColumns(CDC* pDC, CStockKey* pKey, const std::vector<int>& cells, int* pWidths,
                                   BOOL bLabels, BOOL bKeepValues) {
  const int type = pKey->GetSymbolType();
  const int rows = static_cast<int>(cells.size() + 1) / 2;
  for (size_t i = 0; i < cells.size(); i++) {
    // 13 cells make seven rows: cells 0 to 6 are column 0 and 7 to 12 column 1. Widths lie in
    // pairs, the label at col * 2 and the value after it.
    const int cell = cells[i], col = static_cast<int>(i) / std::max(rows, 1);
    CString text;
    const int value = GetValue(pKey, cell, &text);
    if (bKeepValues) m_cellValues.push_back({cell, value, text});
    if (bLabels) pWidths[col * 2] = std::max(pWidths[col * 2], GetTextWidthCached(pDC, 0, GetLabel(cell, type), FALSE));
    // Cell 99 is measured in the label font because DrawCell writes it in that font.
    const int width = GetTextWidthCached(pDC, cell == 99 ? 0 : 1, text, FALSE) + StatusMarkWidth(pDC, cell, value);
    pWidths[col * 2 + 1] = std::max(pWidths[col * 2 + 1], width);
  }
}

// Lets the paint show the very values that were measured, so that data arriving in between cannot
// make a text wider than its column. pText must not be null.
int CTickQuoteWnd::GetShownValue(CStockKey* pKey, int nCell, CString* pText) {
  if (!m_cellValuesValid) return GetValue(pKey, nCell, pText);
  for (const CellValue& v : m_cellValues)
    if (v.nCell == nCell) {
      *pText = v.strText;
      return v.nValue;
    }
  // Kept for the paint that follows the noting of the same data.
  const int value = GetValue(pKey, nCell, pText);
  m_cellValues.push_back({nCell, value, *pText});
  return value;
}

// Gives the buy side's share of a width: 30 against 10 in 200 pixels is 150. No volume at all is
// -1, which keeps it apart from 0, a bar with no buy part. The product is taken in 64 bits, as
// 1000 pixels times 3000000 already goes past an int.
int CTickQuoteWnd::RatioSplit(int nBuy, int nSell, int nWidth) {
  if (nBuy <= 0 && nSell <= 0) return -1;
  if (nBuy <= 0) return 0;
  if (nSell <= 0) return nWidth;
  return static_cast<int>(static_cast<long long>(nWidth) * nBuy / (static_cast<long long>(nBuy) + nSell));
}

CZephLog& CTickQuoteWnd::GetQuoteLog() { return QuoteLog(); }

// The layout needs a window, a symbol and a client area that is not empty. Null stands for any of
// these missing, and callers then leave the layout as it is.
CStockKey* CTickQuoteWnd::GetLayoutKey(CRect* pClient) {
  CStockKey* pKey = GetStockKey();
  if (!m_hWnd || !pKey) return nullptr;
  GetClientRect(pClient);
  return pClient->IsRectEmpty() ? nullptr : pKey;
}

// Works out widths and rectangles anew and returns TRUE when something moved. If there is nothing
// to lay out it returns before touching m_widthsDirty, so the work is made up for later.
BOOL CTickQuoteWnd::RecalcLayout() {
  CRect rc;
  CStockKey* pKey = GetLayoutKey(&rc);
  if (!pKey) return FALSE;
  CClientDC dc(this);
  std::vector<CCellRect> oldUpper, oldLower;
  // The swap empties the members and keeps the old rectangles for the comparison at the end. Kinds
  // that do not use rectangles leave with empty lists.
  oldUpper.swap(m_upperRects);
  oldLower.swap(m_lowerRects);
  // The widths start again (size, font, symbol); the values only grow them until then.
  const BOOL fresh = m_widthsDirty;
  // The zeroing must come before RefitForData, which can only widen. The grid width of -1 matches
  // no real width, so the grid counts as moved.
  if (fresh) {
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    std::fill(std::begin(m_lowerWidth), std::end(m_lowerWidth), 0);
    m_gridWidth = -1;
    m_widthsDirty = FALSE;
  }
  const BOOL moved = RefitForData(fresh);
  const int kind = GetDrawKind(pKey);
  if (UsesCellRects(kind)) {
    const int rowH = GetRowHeight(&dc), wide = GetTextWidthCached(&dc, 0, "國", FALSE);
    const int type = pKey->GetSymbolType();
    auto labelWidth = [&](int cell) { return GetTextWidthCached(&dc, 0, GetLabel(cell, type), FALSE); };
    const CRect inner(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    const std::vector<int>& cells = GetUpperCellsOf(pKey);
    // Kinds 1 and 2 line up their left values after the widest left label; the three-part and
    // best-price kinds give each label its own width.
    const BOOL ownLabels = kind >= 3;
    const int rows = static_cast<int>(cells.size() + 1) / 2;
    // Kinds 1 and 2 have nothing below the cells and may use the full height; the others end at
    // their last row.
    const CRect upper(inner.left, inner.top, inner.right, kind <= 2 ? inner.bottom : inner.top + rows * rowH);
    LayoutCellRects(upper, cells, rowH, wide, m_colWidth[0], ownLabels, labelWidth, &m_upperRects);
    if (kind == 3) {
      const CRect bar = GetBarRow(&dc, rc), buttons = GetButtonRow(&dc, rc);
      // The lower cells start under the buttons when these are shown, otherwise 2 pixels under the
      // bar, as DrawContent has it.
      const int top = !buttons.IsRectEmpty() ? buttons.bottom : bar.bottom + 2;
      LayoutCellRects(CRect(inner.left, top, inner.right, std::max<int>(inner.bottom, top + 1)), GetLowerCellsOf(pKey),
                      rowH, wide, m_lowerWidth[0], TRUE, labelWidth, &m_lowerRects);
    }
  }
  auto same = [](const std::vector<CCellRect>& a, const std::vector<CCellRect>& b) {
    // This form of the comparison also takes the lengths into account, so lists of different size
    // are never the same.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CCellRect& x, const CCellRect& y) {
      return x.nCell == y.nCell && x.rcLabel == y.rcLabel && x.rcValue == y.rcValue;
    });
  };
  m_layoutValid = TRUE;
  return moved || !same(oldUpper, m_upperRects) || !same(oldLower, m_lowerRects);
}

// Takes in new data without a full layout: bar volumes, cell values, column widths and the fit of
// the grid. TRUE means that a column or the grid moved and a repaint of single parts is not
// enough. RecalcLayout passes bFresh after setting the widths to 0.
BOOL CTickQuoteWnd::RefitForData(BOOL bFresh) {
  CRect rc;
  CStockKey* pKey = GetLayoutKey(&rc);
  if (!pKey) return FALSE;
  CClientDC dc(this);
  // The bar's volumes follow the data too.
  GetBuySellVolumes(pKey, m_volumePairs);
  // A copy of the widths before measuring, four of the upper and four of the lower part, to tell
  // afterwards whether any has grown.
  int old[8];
  std::copy(std::begin(m_colWidth), std::end(m_colWidth), old);
  std::copy(std::begin(m_lowerWidth), std::end(m_lowerWidth), old + 4);
  const int kind = GetDrawKind(pKey);
  // The laid-out kinds measure their cells with the layout alone: their rectangles do not
  // follow the values. The others grow their columns with the values, which the next paint shows.
  const BOOL laidOut = UsesCellRects(kind);
  const BOOL labels = bFresh;
  if (!laidOut || labels) {
    m_cellValues.clear();
    MeasureColumns(&dc, pKey, GetUpperCellsOf(pKey), m_colWidth, labels, TRUE);
    if (kind == 3) MeasureColumns(&dc, pKey, GetLowerCellsOf(pKey), m_lowerWidth, labels, TRUE);
    m_cellValuesValid = TRUE;
  } else {
    // The values kept are older than the data now: the next noting or paint reads them again, once.
    m_cellValues.clear();
    // Valid although the list is empty: GetShownValue then reads each cell once when it is asked
    // for and keeps it.
    m_cellValuesValid = TRUE;
  }
  BOOL changed = !laidOut && (!std::equal(std::begin(m_colWidth), std::end(m_colWidth), old) ||
                              !std::equal(std::begin(m_lowerWidth), std::end(m_lowerWidth), old + 4));
  // Only these kinds have a grid, and even then a depth symbol may have no levels, in which case
  // the stored fit is left alone.
  const int levels = kind == 4 || kind == 5 || kind == 6 || kind == 8 ? GetGridLevels(pKey) : 0;
  if (levels) {
    // The grid spans the client less the margins (as DrawContent places it).
    const int width = rc.Width() - 2;
    CBestPriceGridLayout l = CBestPriceGrid::Fit(this, &dc, pKey, std::min(levels, 5), width);
    // The compact grid's outer columns keep the widest they had, so the
    // prices between them stand still while volumes come and go.
    if (!l.bBars && (kind == 4 || kind == 5)) KeepWidestColumns(&l.anWidth[0], &l.anWidth[5], &m_widestValue);
    // Compared with the fit last stored, before that is replaced below.
    const BOOL moved = m_gridWidth != width || l.nGap != m_gridLayout.nGap || l.bBars != m_gridLayout.bBars ||
                       !std::equal(std::begin(l.anWidth), std::end(l.anWidth), m_gridLayout.anWidth);
    changed = changed || moved;
    m_gridLayout = l;
    // Set on the stored copy each time, because the fit just assigned has overwritten the flag.
    m_gridLayout.bTrendArrows = TRUE;
    m_gridWidth = width;
  }
  return changed;
}

// Gives the first and last column one common width that only grows: 40 and 55 after a widest of 50
// make all three 55, and a later 30 and 30 still come out as 55. OnFontChange sets the remembered
// width back to 0.
void CTickQuoteWnd::KeepWidestColumns(int* pFirst, int* pLast, int* pWidest) {
  const int w = std::max({*pFirst, *pLast, *pWidest});
  *pFirst = *pLast = *pWidest = w;
}

void CTickQuoteWnd::DrawCells(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<int>& cells,
                              const int* pWidths) {
  const int rowH = GetRowHeight(pDC);
  // Fitting works on copies, so the measured widths in the members are not replaced by the
  // spread-out ones.
  int widths[4] = {pWidths[0], pWidths[1], pWidths[2], pWidths[3]}, gap = 5;
  FitCellColumns(rc.Width(), widths, &gap);
  // Label, value, label, value from the left; the values end at their column's right.
  const int x[4] = {rc.left, rc.left + widths[0] + gap, rc.left + widths[0] + widths[1] + 2 * gap,
                    rc.left + widths[0] + widths[1] + widths[2] + 3 * gap};
  // Two columns: the first half of the cells down the left, the rest down the right.
  const int rows = static_cast<int>(cells.size() + 1) / 2;
  for (size_t i = 0; i < cells.size(); i++) {
    const int cell = cells[i];
    // With no cells rows is 0, but then the loop does not run and nothing is divided by it.
    const int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
    const int top = rc.top + row * rowH;
    // A row that begins above the bottom is still drawn although it may reach past it.
    if (top >= rc.bottom) continue;
    const CRect labelRect(x[col * 2], top, std::min<int>(x[col * 2] + widths[col * 2], rc.right), top + rowH);
    const CRect valueRect(x[col * 2 + 1], top, std::min<int>(x[col * 2 + 1] + widths[col * 2 + 1], rc.right), top + rowH);
    // The box takes in the gap up to the right-hand label, or up to the table's edge, so a repaint
    // of the cell covers all of its ground.
    DrawCell(pDC, pKey, cell, labelRect, valueRect, CRect(labelRect.left, top, col == 0 ? x[2] : rc.right, top + rowH));
  }
}

// Draws cells at rectangles worked out before. A label or value that does not fit in the bounds is
// left out whole instead of being cut, and the label can appear without its value.
void CTickQuoteWnd::DrawCellRects(CDC* pDC, const CRect& rcBound, CStockKey* pKey, const std::vector<CCellRect>& cells) {
  auto inside = [&](const CRect& r) {
    return !r.IsRectEmpty() && r.right <= rcBound.right && r.bottom <= rcBound.bottom;
  };
  for (const CCellRect& c : cells) {
    const CRect label = inside(c.rcLabel) ? c.rcLabel : CRect();
    const CRect value = inside(c.rcValue) ? c.rcValue : CRect();
    if (label.IsRectEmpty() && value.IsRectEmpty()) continue;
    // A limit price's background reaches a pixel past its value.
    const CRect box(c.rcLabel.left, c.rcLabel.top, std::max(c.rcLabel.right, c.rcValue.right + 1), c.rcLabel.bottom);
    DrawCell(pDC, pKey, c.nCell, label, value, box);
  }
}

// Places the cells in two columns from their labels' widths alone; the values play no part, so the
// rectangles stay put as data changes.
void CTickQuoteWnd::LayoutCellRects(const CRect& rc, const std::vector<int>& cells, int nRowHeight, int nWide,
                                    int nLeftLabel, BOOL bOwnLabels, const std::function<int(int)>& labelWidth,
                                    std::vector<CCellRect>* pOut) {
  pOut->clear();
  // In a width of 300 with a wide character of 20 the left column ends at 140 and the right one
  // runs from 160 to 300.
  const int mid = rc.left + (rc.right - nWide - rc.left) / 2;
  const int rows = static_cast<int>(cells.size()) / 2 + static_cast<int>(cells.size() % 2);
  for (size_t i = 0; i < cells.size(); i++) {
    const int col = static_cast<int>(i) / std::max(rows, 1), row = static_cast<int>(i) % std::max(rows, 1);
    const int top = rc.top + row * nRowHeight, bottom = top + nRowHeight;
    // The right column starts a wide character after the left values, which end at the middle.
    const int left = col == 0 ? rc.left : mid + nWide;
    const int edge = col == 0 ? mid : static_cast<int>(rc.right);
    const int text = labelWidth(cells[i]);
    CCellRect r;
    r.nCell = cells[i];
    // With own labels a text of 50 gives a label from 0 to 55 and a value from 55 to 140. The
    // maximum with the edge keeps a long label from making the value's width negative; it becomes
    // empty and is not drawn.
    if (bOwnLabels) {
      r.rcLabel = CRect(left, top, left + text + 5, bottom);
      r.rcValue = CRect(r.rcLabel.right, top, std::max(edge, static_cast<int>(r.rcLabel.right)), bottom);
    } else {
      // Here the left labels all take the widest one's width, so the values start on one line: 60
      // gives labels from 0 to 65 and values from 70. In the right column each label still has its
      // own width.
      r.rcLabel = CRect(left, top, left + (col == 0 ? nLeftLabel + 5 : text), bottom);
      const int start = r.rcLabel.right + 5;
      r.rcValue = CRect(start, top, std::max(edge, start), bottom);
    }
    pOut->push_back(r);
  }
}

// Draws one cell, or only notes it when its part is not being painted. An empty label or value
// rectangle means that this half is left out. Text colour, limit background and marks come from
// the same value that is shown.
void CTickQuoteWnd::DrawCell(CDC* pDC, CStockKey* pKey, int cell, const CRect& labelRect, const CRect& valueRect,
                             const CRect& box) {
  const int type = pKey->GetSymbolType();
  CFont* pLabelFont = GetRoleFont(0, FALSE);
  CFont* pValueFont = GetRoleFont(1, FALSE);
  const int top = box.top, rowH = box.Height();
  CString text;
  const int value = GetShownValue(pKey, cell, &text);
  int limitBack = 0;
  const COLORREF colour = GetCellTextColor(pDC, pKey, cell, value, &limitBack);
  // Added before the test of whether the part is drawn: DrawContent has emptied the list, so a
  // cell skipped there would no longer react to the mouse.
  if (!valueRect.IsRectEmpty()) m_hitAreas.push_back({valueRect, cell});
  CString lookText = text;
  int lookMark = limitBack;
  if (cell == 48) {
    // The mark is part of the cell's look.
    CString letter;
    int markColour = 0, tick = 0;
    if (GetLastPriceMark(pKey, value, &letter, &markColour, &tick, UsesAltFields())) {
      lookText += "|" + letter;
      // Packs three things into one number: the limit background at the bottom, the colour from
      // bit 8 and the tick from bit 24. The 2 added turns ticks of -1 to 2 into 1 to 4, so a down
      // tick does not make the sum negative.
      lookMark += (markColour << 8) + ((tick + 2) << 24);
    }
  }
  NotePart(box, LookOf(lookText, static_cast<int>(colour), lookMark));
  if (!IsPartDrawn(box)) return;
  if (!labelRect.IsRectEmpty()) {
    CDCFontGuard guard(pDC, pLabelFont);
    pDC->SetTextColor(SchemeColor(91));
    pDC->DrawText(GetLabel(cell, type), CRect(labelRect), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (valueRect.IsRectEmpty()) return;
  CDCFontGuard guard(pDC, cell == 99 ? pLabelFont : pValueFont);
  CRect textRect(valueRect);
  if (cell == 48) {
    // The market-state mark at the cell's right end; the price ends before it.
    CString letter;
    int markColour = 0, tick = 0;
    if (GetLastPriceMark(pKey, value, &letter, &markColour, &tick, UsesAltFields())) {
      const int ws = GetTextWidthCached(pDC, 1, "s", FALSE);
      const CRect mark(std::max<int>(valueRect.left, valueRect.right - ws), top, valueRect.right, top + rowH);
      const int ch = std::max(1, GetCharHeight(pDC, 1, FALSE, FALSE));
      // The tick picks the kind of mark: 2 an even sign, 1 and -1 an arrow up or down, 0 the state
      // letter.
      if (tick == 2)
        CDrawFunc::DrawEven(pDC, mark, SchemeColor(markColour), ch);
      else if (tick)
        CDrawFunc::DrawArrow(pDC, mark, SchemeColor(markColour), tick == 1, ch);
      else {
        pDC->SetTextColor(SchemeColor(markColour));
        pDC->DrawText(letter, CRect(mark), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      }
      textRect.right = mark.left;
    }
  }
  if (cell == 78 && value != kStockNoValue && value != 0) {
    // The change's direction left of its text, as high as two thirds of the font size.
    CTickModeData* pData = GetModeData();
    // A font size of 12 gives a triangle 8 wide and 6 high, centred in the row. Without mode data
    // 12 is assumed, and the width never goes below 4.
    const int side = std::max(4, (pData ? pData->GetFontSize() : 12) * 2 / 3);
    const int h = std::min(rowH, side * 2 / 3 + 1);
    // The text is aligned right, so its left end is found from its width, but not beyond the start
    // of the cell. The triangle ends 2 pixels before that.
    const int textLeft = valueRect.right - std::min<int>(valueRect.Width(), GetTextWidthCached(pDC, 1, text, FALSE));
    const CRect tri(std::max<int>(valueRect.left, textLeft - 2 - side), top + (rowH - h) / 2,
                    std::max<int>(valueRect.left, textLeft - 2), top + (rowH - h) / 2 + h);
    CDrawFunc::DrawTriangle(pDC, tri, colour, value > 0 ? 1 : 0);
  }
  // The background goes in before the text, which it would otherwise cover. It is only as wide as
  // the text plus a small edge, not the whole cell.
  if (limitBack) {
    const CSize sz = pDC->GetTextExtent(text);
    pDC->FillSolidRect(CRect(std::max<int>(valueRect.left, valueRect.right - sz.cx - 2), top, valueRect.right + 1,
                             top + rowH),
                       SchemeColor(limitBack));
  }
  pDC->SetTextColor(colour);
  pDC->DrawText(text, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// Returns a ready colour, and in pLimitBack the scheme number of a background, or 0 for none.
// Cells 79, 158 and 225 leave the choice to the shared quote drawing; without a colour scheme the
// last two fall back to GetCellColor.
COLORREF CTickQuoteWnd::GetCellTextColor(CDC* pDC, CStockKey* pKey, int nCell, int nValue, int* pLimitBack) {
  *pLimitBack = 0;
  switch (nCell) {
    case 79: return DrawSymbolQuoteText(pKey, m_pColorScheme);
    case 158:
    case 225:
      if (m_pColorScheme) return DrawSymbolQuoteLine(this, pDC, m_pColorScheme, pKey, nCell, nValue, nullptr);
      break;
    default: break;
  }
  const int colour = GetCellColor(pKey, nCell, nValue, UsesAltFields());
  // Colours 347 and 348 are the two that call for a filled ground behind the text.
  if (colour == 347) *pLimitBack = 31;
  if (colour == 348) *pLimitBack = 33;
  return SchemeColor(colour);
}

// Returns a scheme colour number. The tests are in order of weight: no value, the marker, prices
// against the reference, the last volume, and at last the cells with a fixed colour. 27 is the
// neutral one.
int CTickQuoteWnd::GetCellColor(CStockKey* pKey, int nCell, int nValue, BOOL bAltFields) {
  if (nValue == kStockNoValue || !pKey) return 27;
  if (IsMarketPriceMarker(nCell, nValue)) return 21;
  if (IsPriceCell(nCell)) return GetPriceColorNumber(pKey, nValue);
  const int type = pKey->GetSymbolType();
  if (nCell == 51) {
    // The last trade's volume: an index's against its price before, others by the trade's side
    // (a table without the alternate fields always by field 53).
    if (!bAltFields) {
      const int side = pKey->GetField(53);
      return side == '1' ? 29 : side == '2' ? 28 : 27;
    }
    if (type == 2 || type == 3 || type == 4 || type == 11) {
      const int n = pKey->GetTickCurrentIndex(1);
      // Telling whether the price rose or fell takes two trades, so the first trade of a day stays
      // neutral.
      if (n < 2) return 27;
      const int last = pKey->GetTickField(1, n - 1, 48), before = pKey->GetTickField(1, n - 2, 48);
      if (last == kStockNoValue || before == kStockNoValue) return 27;
      return last > before ? 28 : last < before ? 29 : 27;
    }
    if (type == 16 && pKey->GetExchID() == 7 && !CDirectoryExchAuthUtil::IsRT(7)) return 27;
    const int side = pKey->GetField(IsSimQuoteState(pKey) ? GetAltPeriodField(53) : 53);
    return side == '1' ? 29 : side == '2' ? 28 : 27;
  }
  switch (nCell) {
    // These are signed figures, coloured by their own sign and not by a reference.
    case 78: case 79: case 115: return nValue > 0 ? 28 : nValue < 0 ? 29 : 27;
    case 15: case 40: case 41: case 55: case 56: case 59: case 61: case 72: case 117: return 28;
    case 14: case 42: case 43: case 54: case 57: case 60: case 62: case 74: case 118: return 29;
    default: return 27;
  }
}

// Lays the parts out from top to bottom, each starting where the one before ended; a bar or button
// row that does not fit is left out and the lower part moves up. It goes by the stored layout
// where that is valid.
void CTickQuoteWnd::DrawContent(CDC* pDC, const CRect& rc) {
  m_hitAreas.clear();
  FillTableBackground(pDC, rc);
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const std::vector<int>& cells = GetUpperCellsOf(pKey);
  if (cells.empty()) return;
  const int rowH = GetRowHeight(pDC);
  pDC->SetBkMode(TRANSPARENT);
  // Measured on data changes; a window painted before any (or printed) measures once here.
  if (!m_layoutValid || m_widthsDirty) RecalcLayout();
  const int kind = GetDrawKind(pKey);
  // The three-part and stock kinds time their steps while the performance log is on.
  const auto& perf = GetTickChildHooks().fnLogPerformance;
  const BOOL timed = (kind == 3 || kind == 4) && perf && perf();
  const BOOL stepsTimed = timed && (kind == 3 || pKey->GetSymbolType() == 6);
  CString id;
  if (timed) pKey->GetID(id);
  const DWORD start = timed ? ::GetTickCount() : 0;
  DWORD last = start;
  // Logs a stage that took more than 10 milliseconds and moves the mark forward, so the next stage
  // is timed by itself.
  auto step = [&](const char* name) {
    if (!stepsTimed) return;
    const DWORD now = ::GetTickCount();
    if (now - last > 10)
      QuoteLog()(64).Write("[%s]TickQuoteWnd %s over elapse(%d millisecs)!", static_cast<LPCSTR>(id), name,
                           static_cast<int>(now - last));
    last = now;
  };
  struct Whole {
    BOOL on;
    DWORD start;
    const CString& id;
    // The destructor writes the total, so it is also logged when the function returns early. It
    // holds a reference to id, which is declared earlier and therefore outlives it.
    ~Whole() {
      const DWORD took = on ? ::GetTickCount() - start : 0;
      if (took >= 11)
        QuoteLog()(64).Write("[%s]TickQuoteWnd DrawAll over elapse(%d millisecs)!", static_cast<LPCSTR>(id),
                             static_cast<int>(took));
    }
  } whole{timed, start, id};
  const CRect inner(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
  CRect upper(inner.left, inner.top, inner.right, inner.top + static_cast<int>(cells.size() + 1) / 2 * rowH);
  const BOOL laidOut = UsesCellRects(kind);
  if (laidOut)
    DrawCellRects(pDC, rc, pKey, m_upperRects);
  else
    DrawCells(pDC, upper, pKey, cells, m_colWidth);
  step("DrawUpperPart");
  int lowerTop = upper.bottom;
  const CRect row = GetBarRow(pDC, rc);
  if (!row.IsRectEmpty() && row.bottom <= rc.bottom) {
    lowerTop = row.bottom + 2;
    DrawBar(pDC, row, pKey);
    step("DrawBar");
  }
  const CRect buttons = GetButtonRow(pDC, rc);
  if (!buttons.IsRectEmpty()) lowerTop = buttons.bottom;
  const CRect lower(rc.left, lowerTop, rc.right, rc.bottom);
  if (lower.Height() <= 0) return;
  switch (kind) {
    case 3:
      if (laidOut)
        DrawCellRects(pDC, rc, pKey, m_lowerRects);
      else
        DrawCells(pDC, CRect(inner.left, lower.top, inner.right, lower.bottom), pKey, GetLowerCellsOf(pKey),
                  m_lowerWidth);
      step("DrawDownPart");
      break;
    case 4:
    case 5:
    case 6:
    case 8: {
      const int levels = GetGridLevels(pKey);
      // One pixel less on each side makes this width rc.Width() - 2, the width RefitForData fitted
      // the grid for.
      const CRect grid(lower.left + 1, lower.top, lower.right - 1, lower.bottom);
      if (!levels) break;
      // The stored fit is used only for the width it was made for. Any other width, such as when
      // drawing on another surface, gets a fit of its own that is not kept.
      if (m_layoutValid && m_gridWidth == grid.Width())
        CBestPriceGrid::Draw(this, pDC, grid, pKey, levels, m_gridLayout, m_hitAreas);
      else {
        CBestPriceGridLayout l = CBestPriceGrid::Fit(this, pDC, pKey, std::min(levels, 5), grid.Width());
        l.bTrendArrows = TRUE;
        CBestPriceGrid::Draw(this, pDC, grid, pKey, levels, l, m_hitAreas);
      }
      step("DrawDownPart");
      break;
    }
    case 7: DrawDealerQuotes(pDC, CRect(inner.left, upper.bottom + 1, inner.right, inner.bottom)); break;
    default: break;
  }
}

void CTickQuoteWnd::OnDraw(CDC* pDC) {
  PaintBuffered(pDC);
  m_cellValuesValid = FALSE;  // shown: a later paint without new data reads the key again
}

// The symbol's lists, bars and dealer rows are loaded before the final RecalcLayout, which
// measures the texts made from them. The widths are marked dirty at the start, so that those of
// the symbol before do not carry over.
void CTickQuoteWnd::OnSymbolChange() {
  m_widthsDirty = TRUE;
  m_depthCellsOf.Empty();
  if (CStockKey* pKey = GetStockKey()) {
    RequestInfoData(pKey);
    if (GetTickListId(pKey) != -1) pKey->UpdateTick(GetTickListId(pKey), 0, 0);
    // The bars of the day so far, for the rolling volumes of the bar row.
    ClearMinuteBars();
    if (const int n = pKey->GetTickCurrentIndex(1); n > 0) BuildMinuteBars(0, n);
    ReloadDealerQuotes();
    RefreshMarketLists(pKey);
  }
  LayoutMarketButtons();
  CTickChildWnd::OnSymbolChange();
  RecalcLayout();
}

// The remembered width of the grid's outer columns was measured in the old font, so it is given up
// along with the column widths.
void CTickQuoteWnd::OnFontChange() {
  m_widthsDirty = TRUE;
  m_widestValue = 0;
  LayoutMarketButtons();
  CTickChildWnd::OnFontChange();
  RecalcLayout();
}

void CTickQuoteWnd::OnShowChild(BOOL bShown) {
  if (bShown) LayoutMarketButtons();
  CTickChildWnd::OnShowChild(bShown);
  if (bShown) RecalcLayout();
}

void CTickQuoteWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its layout; there would be nothing to measure against.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  m_widthsDirty = TRUE;
  LayoutMarketButtons();
  RecalcLayout();
}

// Only this exact class is repainted in parts. A derived class needs its own runtime class
// declaration, or it would be taken for this one.
BOOL CTickQuoteWnd::IsPictureOfParts() {
  // The derived tables draw more than the cells they note.
  return GetRuntimeClass() == RUNTIME_CLASS(CTickQuoteWnd);
}

// Repaints just the parts whose noted look has changed. Classes that are not pictures of parts
// have the whole window repainted.
void CTickQuoteWnd::InvalidateForData() {
  if (!m_hWnd) return;
  if (!IsPictureOfParts()) return InvalidateIfAlive();
  InvalidateChangedParts(NoteParts());
  // The values noted serve only the paint that follows; without one a later paint reads the key.
  if (!::GetUpdateRect(m_hWnd, nullptr, FALSE)) m_cellValuesValid = FALSE;
}

void CTickQuoteWnd::DrawTo(CDC* pDC, int) {
  // Drawing on another surface can come long after the last measuring, so the cells are read from
  // the key again.
  m_cellValuesValid = FALSE;
  DrawContentTo(pDC);
}

void CTickQuoteWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The panes linked to this one then follow the symbol.
  if (const int field = HitTestAreas(m_hitAreas, point)) HandTradeFieldAndLink(GetStockKey(), field);
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickQuoteWnd::IsTradeCursorAt(CPoint pt) {
  const int field = HitTestAreas(m_hitAreas, pt);
  return field && CanHandleTradeField(this, GetStockKey(), field);
}

// Outside the cells the item is reported as 1, but the result is FALSE, so callers should go by
// the result and not by the item.
BOOL CTickQuoteWnd::HitTestItem(CPoint pt, int* pItem) const {
  const int field = HitTestAreas(m_hitAreas, pt);
  if (pItem) *pItem = field ? field : 1;
  return field != 0;
}

BOOL CTickQuoteWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // TRUE ends the handling of the message here, so the base class does not set its own cursor over
  // a cell that can be traded.
  if (IsTradeCursorAt(pt)) return TRUE;
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}
