/*
 * Picks the colour of a quote cell or a symbol from the scheme. The field colours come in two
 * families, with and without a 2 in the name, built from the same templates. The usual path reads
 * the column's setting and then follows the field rules, the alternative rules or a fixed colour.
 * Field numbers are first mapped to groups, and what no group decides goes to a switch; prices end
 * in one shared comparison. The first family may reset the stored settings during a look-up, so it
 * is no pure query. Unit texts and identifier helpers follow at the end.
 */
#include "QuoteColor.h"

#include <KorrProxy.h>
#include <SymbolTableMgr.h>
#include <ZephLog.h>
#include <ZephTitleMgr.h>
#include <zephStock.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "ColorScheme.h"
#include "QuoteCellHooks.h"

namespace {

constexpr int kNone = static_cast<int>(0x80000000u);
// In the kMarketOrder fields this number is no price level; compared with an ordinary reference it
// would come out as up.
constexpr int kMarketOrderPrice = 999999999;

// A field may carry several bits. FieldColor tests kPrice, kSign, kAlwaysUp, kAlwaysDown and
// kNegativeMarked in that order and the first hit decides. Field 130 is kNegativeMarked for that
// rule and kSignedValue for the alternative one.
enum : uint16_t {
  kPrice = 1 << 0,
  kSign = 1 << 1,
  kAlwaysUp = 1 << 2,
  kAlwaysDown = 1 << 3,
  kNegativeMarked = 1 << 4,
  kMarketOrder = 1 << 5,
  kUncoloured = 1 << 6,    // flat under the alternative rule
  kSignedValue = 1 << 7,   // alternative rule: by the sign of the value
  kPriceLike = 1 << 8,     // alternative rule, first build: by rule
  kPriceLike2 = 1 << 9,    // alternative rule, second build: by rule
  kLeftAligned = 1 << 10,  // IsSpecialFieldKind
};

struct Span {
  int from, to;
};

// Filled at compile time, with both ends of a span included. A span reaching 1024 would index
// outside the array, which a constant expression does not allow, so it fails to compile.
constexpr std::array<uint16_t, 1024> kGroups = [] {
  std::array<uint16_t, 1024> t{};
  auto add = [&t](uint16_t bit, std::initializer_list<Span> spans) {
    for (Span s : spans)
      for (int f = s.from; f <= s.to; ++f) t[static_cast<size_t>(f)] |= bit;
  };
  add(kPrice, {{6, 11}, {17, 21}, {27, 31}, {39, 39}, {48, 50}, {77, 77}, {82, 85}, {226, 228}, {268, 268},
               {468, 468}, {848, 848}, {851, 852}});
  add(kSign, {{78, 78}, {163, 163}, {167, 167}, {180, 180}, {199, 204}, {269, 269}, {863, 863}});
  add(kAlwaysUp, {{15, 15}, {40, 41}, {55, 56}, {59, 59}, {61, 61}});
  add(kAlwaysDown, {{14, 14}, {42, 43}, {54, 54}, {57, 57}, {60, 60}, {62, 62}});
  add(kNegativeMarked, {{130, 130}, {154, 154}, {162, 162}, {188, 188}, {206, 206}, {275, 277}, {279, 283},
                        {287, 287}, {297, 297}, {301, 301}, {303, 304}, {314, 314}, {383, 383}});
  // This bit is read only together with kPrice, so a field added here has to be a price field as
  // well.
  add(kMarketOrder, {{17, 17}, {27, 27}, {49, 50}, {226, 227}});
  add(kUncoloured, {{1, 3}, {47, 47}, {80, 81}, {99, 100}, {126, 126}, {129, 129}, {132, 132}, {134, 135},
                    {152, 153}, {155, 157}, {160, 161}, {164, 164}, {168, 168}, {253, 253}});
  add(kSignedValue, {{38, 38}, {66, 66}, {114, 114}, {130, 130}, {151, 151}, {154, 154}, {162, 162}});
  add(kPriceLike, {{6, 11}, {17, 21}, {27, 31}, {39, 39}, {48, 50}, {77, 79}, {82, 85}, {103, 103}, {268, 270}});
  // Has 226 to 228, 848, 851, 852 and 863 beyond the list above. Under the alternative rule the
  // second family colours these by their own rules, the first by the last price.
  add(kPriceLike2, {{6, 11}, {17, 21}, {27, 31}, {39, 39}, {48, 50}, {77, 79}, {82, 85}, {103, 103}, {226, 228},
                    {268, 270}, {848, 848}, {851, 852}, {863, 863}});
  add(kLeftAligned, {{1, 2}, {81, 81}, {99, 100}, {134, 135}, {155, 157}, {164, 164}, {207, 208}, {393, 393}});
  return t;
}();

// A number outside 0 to 1023 has no groups: FieldColor then gives flat, and FieldColorAlt the
// colour of the last price.
inline uint16_t Groups(int nField) {
  return nField >= 0 && nField < static_cast<int>(kGroups.size()) ? kGroups[static_cast<size_t>(nField)] : 0;
}

// The number a field's text reads as.
int FieldTextNumber(CStockKey* pKey, int nField) {
  // A text that does not begin with a number, such as "--", gives 0. No code pair below uses 0, so
  // such a field stays flat.
  CString text;
  pKey->GetFieldString(nField, text);
  return std::atoi(text);
}

// The missing mark is a negative int; without the first test an empty cell would be painted as
// down.
inline int Sign(int v) { return v == kNone || v == 0 ? 0 : (v > 0 ? 1 : -1); }

// atof(lpsz) < 0. A text that does not start with '-' never reads below zero,
// and "-" with a non-zero whole part and no exponent always does; strtod is
// left the rest ("-0.5", "-1e-400", "-0x1").
bool ReadsNegative(LPCSTR lpsz) {
  // The cast in the loop is needed where char is signed: isspace does not accept negative numbers
  // other than EOF.
  const char* p = lpsz;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p != '-') return false;
  bool whole = false;
  for (++p; *p >= '0' && *p <= '9'; ++p) whole = whole || *p != '0';
  // "-12.5" is settled here: the digit 1 sets whole, and ".5" holds no exponent. "-0.00" leaves
  // whole false and goes to atof, whose minus zero is not below zero.
  if (whole && !std::strpbrk(p, "eE")) return true;
  return std::atof(lpsz) < 0;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// ---- both builds; kSecond reads the column settings without repairing them

int ListedColumnColor(CUIntArray& list, int nField, CColorScheme* pScheme, bool bRepair);

// GetTitleColumnColor(2) with the common answer inline: most schemes carry no
// column settings.
template <bool kSecond>
inline int ColumnColor(int nField, CColorScheme* pScheme) {
  // An empty list is answered without asking the title manager. The answer -1 means that the
  // column has no setting; a null scheme gives 0 instead.
  if (!pScheme) return 0;
  CUIntArray& list = pScheme->GetFieldColorList();
  if (list.GetSize() == 0) return -1;
  return ListedColumnColor(list, nField, pScheme, !kSecond);
}

// nSetting: the field's column setting, read once by the caller. Colours are
// read from the scheme only for the one returned.
COLORREF PriceColorBy(int nSetting, CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int p, BOOL bLimit,
                      BOOL bSameAsLast, BOOL bAlt) {
  // The swapped setting exchanges 28 with 29 and 347 with 348; flat stays 21.
  const bool swapped = nSetting == kColumnColorAltSwapped;
  auto up = [&] { return pScheme->GetColor(swapped ? 29 : 28); };
  auto down = [&] { return pScheme->GetColor(swapped ? 28 : 29); };
  auto limitUp = [&] { return pScheme->GetColor(swapped ? 348 : 347); };
  auto limitDown = [&] { return pScheme->GetColor(swapped ? 347 : 348); };
  auto flat = [&] { return pScheme->GetColor(21); };
  const int high = pKey->GetField(10), low = pKey->GetField(11);
  const int mode = GetQuoteCellHooks().fnMainFrameMode(pWnd);
  // No main frame means flat, whatever the price. That is also the default answer of the hook.
  if (mode < 0) return flat();

  // In full-screen mode 2 with bLimit, a price off the high and low is not judged by itself; the
  // last price, field 48, takes its place. With reference 100, high 110 and low 90, a cell of 105
  // comes out as down while the last price is 98.
  const bool compact = !bAlt && mode == 1;
  if (compact && bLimit) {
    if (p == high) return limitUp();
    if (p == low) return limitDown();
    p = pKey->GetField(48);
  }
  if (p == high && p != kNone) {
    // Here p is already the last price. The limit colour is kept for a cell that itself stands at
    // the high, which was answered above.
    if (compact && bLimit) return up();
    // Called from FieldColorAlt, p is the last price and bSameAsLast tells whether the cell shows
    // that same number. With last price and high both 110, a cell of 110 gets 347 and one of 5000
    // gets 28.
    if (!bAlt) return limitUp();
    return bSameAsLast ? limitUp() : up();
  }
  if (p == low && p != kNone) {
    if (compact && bLimit) return down();
    if (bSameAsLast == 1) return down();
    if (!bAlt) return limitDown();
    return bSameAsLast ? limitDown() : down();
  }
  // Both missing marks must be caught before the comparison: as the smallest int, a missing price
  // would read as down and a missing reference as up.
  if (p == kNone) return flat();
  const int ref = pKey->GetField(6);
  if (ref == kNone) return flat();
  return p > ref ? up() : p < ref ? down() : flat();
}

template <bool kSecond>
COLORREF PriceColor(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int p, int nField, BOOL bLimit,
                    BOOL bSameAsLast, BOOL bAlt) {
  // PriceColorBy uses both pointers unchecked, so its callers test them. Of the column settings
  // only the swapped one has an effect on this path.
  if (!pScheme || !pKey) return kQuoteColorNone;
  return PriceColorBy(ColumnColor<kSecond>(nField, pScheme), pWnd, pScheme, pKey, p, bLimit, bSameAsLast, bAlt);
}

template <bool kSecond>
COLORREF FieldColor(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int v, const CString& strText,
                    BOOL bLimit) {
  if (!pScheme || !pKey) return kQuoteColorNone;
  // Only the swapped setting matters in this function; fixed colours are applied by
  // FieldColorByMode. In the first family this read can reset the stored settings.
  const int setting = ColumnColor<kSecond>(nField, pScheme);
  // Only the colour returned is read from the scheme.
  const bool swapped = setting == kColumnColorAltSwapped;
  auto flat = [&] { return pScheme->GetColor(21); };
  auto up = [&] { return pScheme->GetColor(swapped ? 29 : 28); };
  auto down = [&] { return pScheme->GetColor(swapped ? 28 : 29); };
  const uint16_t g = Groups(nField);

  if (g & kPrice) {
    if (v == kNone || ((g & kMarketOrder) && v == kMarketOrderPrice)) return flat();
    return PriceColorBy(setting, pWnd, pScheme, pKey, v, bLimit, FALSE, FALSE);
  }
  if (g & kSign) return Sign(v) > 0 ? up() : Sign(v) < 0 ? down() : flat();
  if (g & kAlwaysUp) return up();
  if (g & kAlwaysDown) return down();
  // The sign is taken from the text, not from v. Below zero gives colour 67; a missing value or an
  // empty text stays flat.
  if (g & kNegativeMarked) {
    // "--" reads as 0.
    if (v != kNone && !strText.IsEmpty() && ReadsNegative(strText)) return pScheme->GetColor(67);
    return flat();
  }

  // The swap is a parameter because field 270 goes by the setting of field 79 and not by its own.
  auto bySign = [&](int s, bool bSwapped) {
    return s > 0 ? pScheme->GetColor(bSwapped ? 29 : 28) : s < 0 ? pScheme->GetColor(bSwapped ? 28 : 29) : flat();
  };
  auto byCode = [&](int n, int downCode, int upCode) { return n == downCode ? down() : n == upCode ? up() : flat(); };
  switch (nField) {
    case 51: {
      const int type = pKey->GetSymbolType();
      if (type == 2 || type == 3 || type == 4 || type == 11 || type == 15) {
        // The values the texts are read from; formatting them is not needed.
        const int ref = pKey->GetField(82), last = pKey->GetField(48);
        // Requiring both above 0 also rules out the missing mark. With field 82 at 100 and field
        // 48 at 101 the cell is up.
        if (ref > 0 && last > 0) return last > ref ? up() : last < ref ? down() : flat();
        return flat();
      }
      // For the other symbol types the direction is a code in another field's text: 1 is down, 2
      // is up, anything else flat.
      const int n = FieldTextNumber(pKey, GetQuoteCellHooks().fnIsListedStock(pKey) ? 479 : 53);
      return byCode(n, 1, 2);
    }
    case 79:
    case 270: {
      // Decided by field 79's own setting, also for 270.
      const bool swapped79 = (nField == 79 ? setting : ColumnColor<kSecond>(79, pScheme)) == kColumnColorAltSwapped;
      // The direction comes from another field, 479 for a listed stock and 78 otherwise; v plays
      // no part.
      const int s = Sign(pKey->GetField(GetQuoteCellHooks().fnIsListedStock(pKey) ? 479 : 78));
      return bySign(s, swapped79);
    }
    case 103:
    case 104: {
      const int ref = pKey->GetField(6);
      if (v == kNone || ref == kNone) return flat();  // a missing value is not "below"
      return v > ref ? up() : v < ref ? down() : flat();
    }
    case 117:
    case 118:
    case 119:
    case 122:
    case 123:
      // The test v <= 0 covers zero counts. Of the fields that pass, 117 and 122 are up, 118 and
      // 123 down, and 119 stays flat.
      if (v == kNone || v <= 0 || pKey->GetSymbolType() == 10) return flat();
      return nField == 117 || nField == 122 ? up() : nField == 118 || nField == 123 ? down() : flat();
    // Fields 229, 849 and 469 take their side from a companion field, 865, 871 and 473. The lower
    // code is down, the higher up.
    case 229:
      return byCode(FieldTextNumber(pKey, 865), 49, 50);
    case 849:
      return byCode(FieldTextNumber(pKey, 871), 49, 50);
    case 469:
      return byCode(FieldTextNumber(pKey, 473), 1, 2);
    case 864:
      // Follows the sign of 863 much as 79 follows 78, but with the setting of its own column.
      return bySign(Sign(pKey->GetField(863)), swapped);
    default:
      return flat();
  }
}

template <bool kSecond>
COLORREF FieldColorAlt(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int v,
                       const CString& strText, BOOL bLimit) {
  if (!pScheme || !pKey) return kQuoteColorNone;
  const uint16_t g = Groups(nField);
  if (g & kUncoloured) return pScheme->GetColor(21);
  if (g & kSignedValue) return Sign(v) > 0 ? pScheme->GetColor(28) : Sign(v) < 0 ? pScheme->GetColor(29)
                                                                                  : pScheme->GetColor(21);
  if (g & (kSecond ? kPriceLike2 : kPriceLike)) return FieldColor<kSecond>(pWnd, pScheme, pKey, nField, v, strText, bLimit);
  // A field in none of the groups above takes the colour of the last price instead of one from its
  // own value. The comparison last == v is what lets a cell showing that same price get the limit
  // colour at the high.
  const int last = pKey->GetField(48);
  return PriceColor<kSecond>(pWnd, pScheme, pKey, last, nField, bLimit, last == v, TRUE);
}

template <bool kSecond>
COLORREF FieldColorByMode(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int v,
                          int* pUseColumnSettings, const CString& strText) {
  // Zero, or a null pointer, skips the alternative rules and fixed colours, though FieldColor
  // still honours a swap. Non-zero turns them on and is passed on as bLimit too, so from here the
  // last price replaces the cell's price in full-screen mode 2 only when settings are in use.
  const int use = pUseColumnSettings ? *pUseColumnSettings : 0;
  if (use == 0) return FieldColor<kSecond>(pWnd, pScheme, pKey, nField, v, strText, FALSE);
  const int setting = ColumnColor<kSecond>(nField, pScheme);
  if (setting == kColumnColorAlt || setting == kColumnColorAltSwapped)
    return FieldColorAlt<kSecond>(pWnd, pScheme, pKey, nField, v, strText, use);
  if (setting == kColumnColorByRule) return FieldColor<kSecond>(pWnd, pScheme, pKey, nField, v, strText, use);
  // Whatever is none of the three markers is taken as the colour itself, regardless of key and
  // value.
  return static_cast<COLORREF>(setting);
}

// The column settings are stored by the position of each field in the
// column-set manager's field list (three per field). Kept per manager and
// field count, since every painted cell asks.
class FieldPositions {
 public:
  int Of(const CZephTitleMgr* pTitles, int nField) {
    const int nCount = pTitles->GetFieldCount();
    // The map is kept while the manager and its field count stay the same. m_pTitles starts null
    // and the callers pass a real manager, so the first call builds it.
    if (pTitles != m_pTitles || nCount != m_nCount) Build(pTitles, nCount);
    return nField >= 0 && nField < static_cast<int>(m_pos.size()) ? m_pos[static_cast<size_t>(nField)] : -1;
  }

 private:
  void Build(const CZephTitleMgr* pTitles, int nCount) {
    m_pTitles = pTitles;
    m_nCount = nCount;
    // The -1 has to be in place first: it is the answer for a field without a position and also
    // marks a free slot below. The first position of a repeated field wins: for a field at 3 and
    // 9, 3 is kept.
    m_pos.fill(-1);
    for (int i = 0; i < nCount; ++i) {
      const int f = pTitles->GetFieldID(i);
      if (f >= 0 && f < static_cast<int>(m_pos.size()) && m_pos[static_cast<size_t>(f)] < 0)
        m_pos[static_cast<size_t>(f)] = static_cast<int16_t>(i);
    }
  }
  const CZephTitleMgr* m_pTitles = nullptr;
  int m_nCount = -1;
  std::array<int16_t, 1024> m_pos{};
};

int FieldPosition(const CZephTitleMgr* pTitles, int nField) {
  // One cache for the whole program, without a lock, which suits painting on the user-interface
  // thread alone.
  static FieldPositions positions;
  return positions.Of(pTitles, nField);
}

CString RegionText(UINT nID) {
  // An identifier without a string resource leaves the text empty.
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

// ---- column settings

namespace {

// A non-empty settings list; bRepair empties a list made for another field list.
int ListedColumnColor(CUIntArray& list, int nField, CColorScheme* pScheme, bool bRepair) {
  const CZephTitleMgr* pTitles = GetQuoteCellHooks().fnTitleMgr();
  // Comes before the repair: with no manager there is no field count to compare with, and the
  // settings must not be dropped.
  if (!pTitles) return -1;
  if (bRepair) {
    const int nCount = pTitles->GetFieldCount();
    // Ten fields need 30 entries. When the list of fields grows to eleven, 33 are expected and the
    // 30 stored ones are dropped.
    if (list.GetSize() != static_cast<INT_PTR>(nCount) * 3) {
      // The settings were made for another field list: start again from the rules.
      Log()(8).Write("GetTitleColumnColor - %d column settings for %d fields, reset",
                     static_cast<int>(list.GetSize()), nCount);
      // The array belongs to the scheme and may be filled anew by the reload, so it is not indexed
      // afterwards; this call answers -1.
      list.RemoveAll();
      GetQuoteCellHooks().fnResetFieldColorText();
      pScheme->ReloadFieldColors();
      KorrCall("", -1, 24, "");
      return -1;
    }
  }
  const int pos = FieldPosition(pTitles, nField);
  if (pos < 0) return -1;
  // Position 4 in style 2 is entry 4 * 3 + 2 = 14. The bound test also matters because, without
  // bRepair, the list can have any length.
  const INT_PTR i = static_cast<INT_PTR>(pos) * 3 + pScheme->GetStyle();
  // Styles 3-5 have no column of their own.
  return i < list.GetSize() ? static_cast<int>(list[i]) : -1;
}

}  // namespace

// Can change state: a list of the wrong length is emptied and the saved colour text reset. The
// variant below only reads.
int GetTitleColumnColor(int nField, CColorScheme* pScheme) { return ColumnColor<false>(nField, pScheme); }

int GetTitleColumnColor2(int nField, CColorScheme* pScheme) { return ColumnColor<true>(nField, pScheme); }

// ---- field colours

COLORREF GetPriceColor(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nPrice, int nField, BOOL bLimit,
                       BOOL bSameAsLast, BOOL bAlt) {
  return PriceColor<false>(pWnd, pScheme, pKey, nPrice, nField, bLimit, bSameAsLast, bAlt);
}

COLORREF GetFieldColor(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue, CString strText,
                       BOOL bLimit) {
  return FieldColor<false>(pWnd, pScheme, pKey, nField, nValue, strText, bLimit);
}

COLORREF GetFieldColorAlt(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                          CString strText, BOOL bLimit) {
  return FieldColorAlt<false>(pWnd, pScheme, pKey, nField, nValue, strText, bLimit);
}

COLORREF GetFieldColorByMode(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                             int* pUseColumnSettings, CString strText) {
  return FieldColorByMode<false>(pWnd, pScheme, pKey, nField, nValue, pUseColumnSettings, strText);
}

COLORREF GetFieldColorByMode2(CWnd* pWnd, const void* pOwner, CColorScheme* pScheme, CStockKey* pKey, int nField,
                              int nValue, int* pUseColumnSettings, CString strText) {
  // pOwner is only tested for null; without it no rule is run and no setting read.
  if (!pOwner) return kQuoteColorNone;
  return FieldColorByMode<true>(pWnd, pScheme, pKey, nField, nValue, pUseColumnSettings, strText);
}

COLORREF GetFieldColor2(CWnd* pWnd, const void* pOwner, CColorScheme* pScheme, CStockKey* pKey, int nField,
                        int nValue, CString strText, BOOL bLimit) {
  if (!pOwner) return kQuoteColorNone;
  return FieldColor<true>(pWnd, pScheme, pKey, nField, nValue, strText, bLimit);
}

COLORREF GetFieldColorAlt2(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                           CString strText, BOOL bLimit) {
  return FieldColorAlt<true>(pWnd, pScheme, pKey, nField, nValue, strText, bLimit);
}

COLORREF GetPriceColor2(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nPrice, int nField, BOOL bLimit,
                        BOOL bSameAsLast, BOOL bAlt) {
  return PriceColor<true>(pWnd, pScheme, pKey, nPrice, nField, bLimit, bSameAsLast, bAlt);
}

// ---- symbol colours

COLORREF GetSymbolColor(CString strID, CColorScheme* pScheme) {
  // A null scheme gives 0 here, while the field colours give kQuoteColorNone.
  if (!pScheme) return 0;
  const CSymbolTableMgr* pTables = GetQuoteCellHooks().fnSymbolTableMgr();
  int nType = 0;
  // nType is not used further; the look-up only tells whether table 110 knows the symbol. An
  // unknown one gets colour 25 before the colour list is consulted.
  if (!pTables || !pTables->LookUpSymbolGetInt(110, strID, "", nType)) return pScheme->GetColor(25);
  CUIntArray& list = pScheme->GetSymbolColorList();
  if (list.GetSize() == 0) return pScheme->GetSymbolTextColor(strID);
  long nValue = 0;
  int k = -1;
  // No entry in table 172, a value of 0 or less, or a value without a slot in the scheme: each
  // ends in the symbol's own text colour.
  if (!pTables->LookUpSymbolGetValue(172, strID, "", nValue) || nValue <= 0 ||
      !pScheme->LookupIdValue(static_cast<int>(nValue), &k) || k < 0)
    return pScheme->GetSymbolTextColor(strID);
  // Three entries per slot, as with the column settings: slot 2 in style 1 is entry 7. A list too
  // short for it falls back to the text colour.
  const INT_PTR i = static_cast<INT_PTR>(k) * 3 + pScheme->GetStyle();
  return i < list.GetSize() ? static_cast<COLORREF>(list[i]) : pScheme->GetSymbolTextColor(strID);
}

COLORREF GetSymbolNameColor(CString strID, CColorScheme* pScheme) { return GetSymbolColor(strID, pScheme); }

// ---- symbol texts

void GetSymbolTypeText(CStockAttr* pAttr, CString* pOut) {
  if (!pOut) return;
  // Emptied first, so a null attribute or a type without a unit does not leave the caller's old
  // text.
  pOut->Empty();
  if (!pAttr) return;
  const int sub = pAttr->GetSubType();
  switch (pAttr->GetSymbolType()) {
    case 1: *pOut = RegionText(41059); break;
    case 6: case 9: case 13: *pOut = RegionText(41061); break;
    case 11: *pOut = RegionText(41167); break;
    case 2: case 3: case 4: *pOut = RegionText(41062); break;
    case 15:
      if (sub == 1 || sub == 2 || sub == 101 || sub == 201) *pOut = RegionText(41062);
      break;
    case 16:
      if (sub == 1) *pOut = RegionText(41170);
      break;
    case 12: *pOut = GetQuoteCellHooks().fnEmergingUnitText(pAttr); break;
    default: break;
  }
}

void GetSymbolTypeText2(CStockAttr* pAttr, double dVolume, CString* pOut) {
  if (!pOut) return;
  pOut->Empty();
  // A null attribute becomes type 0, which matches no case, so the hook for type 12 is not called
  // with a null pointer from here.
  const int type = pAttr ? pAttr->GetSymbolType() : 0;
  const int sub = pAttr ? pAttr->GetSubType() : 0;
  switch (type) {
    case 1: *pOut = RegionText(41059); break;
    // The volume picks the unit: 9999 gives text 41167, 25000 gives 41062.
    case 2: case 3: case 4: case 11: *pOut = RegionText(dVolume >= 10000 ? 41062 : 41167); break;
    case 6: case 9: case 10: case 13: *pOut = RegionText(41061); break;
    case 12: *pOut = GetQuoteCellHooks().fnEmergingUnitText(pAttr); break;
    case 15:
      if (sub == 1 || sub == 2) *pOut = RegionText(dVolume > 10000 ? 41062 : 41167);
      break;
    case 16:
      if (sub == 1) *pOut = RegionText(41170);
      break;
    default: break;
  }
}

int GetPriceDivisor(CStockKey* pKey) {
  if (!pKey) return 1;
  const int type = pKey->GetSymbolType();
  // These four types have a fixed divisor and their field 128 is not read. A null key gives 1,
  // which leaves a divided price unchanged.
  if (type == 2 || type == 3 || type == 4 || type == 11) return 10000;
  return pKey->GetField(128);
}

void FormatSymbolDisplayId(CString* pText, bool bStripExchange) {
  if (!pText) return;
  // Trailing blanks go even when the exchange part is kept.
  pText->TrimRight(' ');
  if (!bStripExchange) return;
  if (const CSymbolTableMgr* pTables = GetQuoteCellHooks().fnSymbolTableMgr()) {
    CString strExch, strSymbol;
    pTables->GetSymbolAndExchID(*pText, strExch, strSymbol);
    *pText = strSymbol;
    return;
  }
  // Used only without the symbol tables. "ABC.X" becomes "ABC", ".X" becomes empty and "ABC" stays
  // as it is.
  const int dot = pText->ReverseFind('.');  // '.' is never a trail byte
  if (dot > 0)
    *pText = pText->Left(dot);
  else if (dot == 0)
    pText->Empty();
}

void GetListTextAt(CString* pOut, const std::vector<CString>& list, int nIndex, bool bStripExchange) {
  // An index outside the list leaves *pOut untouched, so a caller that wants an empty text for it
  // must pass an empty string.
  if (!pOut || nIndex < 0 || static_cast<size_t>(nIndex) >= list.size()) return;
  *pOut = list[static_cast<size_t>(nIndex)];
  FormatSymbolDisplayId(pOut, bStripExchange);
}

BOOL IsSpecialFieldKind(int nField) { return (Groups(nField) & kLeftAligned) != 0; }

// Has fields 380, 382, 385 and 386 beyond those of IsSpecialFieldKind. The two lists are kept
// separately, so a change to one does not reach the other.
BOOL IsTextQuoteField(int nField) {
  switch (nField) {
    case 1: case 2: case 81: case 99: case 100: case 134: case 135: case 155: case 156: case 157: case 164:
    case 207: case 208: case 380: case 382: case 385: case 386: case 393:
      return TRUE;
    default:
      return FALSE;
  }
}
