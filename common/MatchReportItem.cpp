/*
 * Reads fixed-column execution lines into items with display texts, and colours their columns.
 * There is one parser for stock lines, one for a single leg of a futures line and one that merges
 * both legs into a row. They share the small setters, whose order matters: the symbol must be
 * converted before prices and names are looked up, and the side text set before anything is
 * appended to it. MakeKey then identifies the finished item.
 */
#include "MatchReportItem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "DrawHelpers.h"
#include "OrderUtil.h"
#include "QuoteCellHooks.h"
#include "SymbolTableMgr.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

constexpr UINT kIdsMarketPrice = 37229;
constexpr UINT kIdsListed = 47456, kIdsFutOpt = 47457, kIdsCode4 = 47458, kIdsCode3 = 47459;
constexpr UINT kIdsOpenClose = 47461;  // 47461-47463 by '0'-'2'
constexpr UINT kIdsFutBuy = 47471, kIdsFutSell = 47472, kIdsBuy = 47473, kIdsSell = 47474;
constexpr UINT kIdsOrderType0 = 47475, kIdsOrderType3 = 47476, kIdsOrderType4 = 47477;
constexpr UINT kIdsTifF = 47478, kIdsTifI = 47479, kIdsTifR = 47480;
constexpr UINT kIdsLegBuy = 47481, kIdsLegSell = 47482;

CString Text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// A line as a bounded text: fields past its end read as empty.
struct Line {
  const char* p;
  int length;
  char At(int i) const { return i < length ? p[i] : '\0'; }
  // Stops at the line's end or at a zero byte, so a short line gives a shorter or empty field and
  // Num then answers 0.
  std::string Field(int off, int n) const {
    std::string out;
    for (int i = off; i < off + n && i < length && p[i]; ++i) out += p[i];
    return out;
  }
  // atoi's reading of the field: leading blanks skipped, up to a non-digit.
  int Num(int off, int n) const { return atoi(Field(off, n).c_str()); }
};

CString Trim(const std::string& s) {
  CString t(s.c_str());
  t.Trim();
  return t;
}

int Pow10(int n) {
  int v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// The price of n implied decimals in a known symbol's own scale, as its text;
// FALSE for a symbol the quote data does not know.
BOOL ScaledPriceText(const CString& id, int price, int nImplied, CString& out) {
  const int d = CStaticKey::GetDecimalPt(id);
  // A negative number of decimals marks an unknown symbol and must not reach Pow10.
  if (d < 0) return FALSE;
  // With 3 implied decimals, 512500 becomes 51250 for a symbol of 2 decimals and 5125000 for one
  // of 4. Going down, the division drops the surplus digits.
  const int scaled = nImplied > d ? price / Pow10(nImplied - d) : price * Pow10(d - nImplied);
  return CStaticKey::GetPriceString(id, scaled, out);
}

BOOL KnownSymbol(const CString& id) {
  // Only the success of the lookup counts; the text itself is thrown away.
  CString t;
  return CStaticKey::GetFieldString(id, 1, t);
}

}  // namespace

// Exchanges two items member by member. A member added to the class has to be added here too, or
// it stays behind with its old object.
void CMatchReportItem::Swap(CMatchReportItem& o) {
  std::swap(m_nDate, o.m_nDate);
  std::swap(m_nTime, o.m_nTime);
  std::swap(m_nAccount, o.m_nAccount);
  std::swap(m_nMarket, o.m_nMarket);
  std::swap(m_nSide, o.m_nSide);
  std::swap(m_nLimitUp, o.m_nLimitUp);
  std::swap(m_nLimitDown, o.m_nLimitDown);
  std::swap(m_nPrice, o.m_nPrice);
  std::swap(m_bSecondLeg, o.m_bSecondLeg);
  std::swap(m_nLineIndex, o.m_nLineIndex);
  CString* mine[] = {&m_strSourceID, &m_strTime, &m_strOrderNo, &m_strAccount, &m_strMarket, &m_strSide,
                     &m_strSymbol,   &m_strName, &m_strPrice,   &m_strQty,     &m_strNote};
  CString* theirs[] = {&o.m_strSourceID, &o.m_strTime, &o.m_strOrderNo, &o.m_strAccount, &o.m_strMarket, &o.m_strSide,
                       &o.m_strSymbol,   &o.m_strName, &o.m_strPrice,   &o.m_strQty,     &o.m_strNote};
  // Pairs the strings by position, so both arrays must list them in the same order.
  for (size_t i = 0; i < sizeof mine / sizeof mine[0]; ++i) std::swap(*mine[i], *theirs[i]);
  std::swap(m_nKind, o.m_nKind);
  std::swap(m_nQty, o.m_nQty);
  std::swap(m_nSeqNo, o.m_nSeqNo);
  std::swap(m_nTradeType, o.m_nTradeType);
}

void CMatchReportItem::SetTradeType(char c) {
  switch (c) {
    case '0': m_nTradeType = 3; break;
    case '1': m_nTradeType = 2; break;
    case '2': m_nTradeType = 1; break;
    case 'F': m_nTradeType = 5; break;
    case 'O': m_nTradeType = 6; break;
    // An unknown character leaves the type as it was, so a reused item keeps its former one.
    default: break;
  }
}

void CMatchReportItem::SetMarketCode(int code) {
  // The kind depends on code 88 alone, and MakeKey chooses its format by it. The market number
  // does not follow the code: 3 gives market 4, and 4 gives market 3. An unlisted code gives
  // market 0 and an empty text.
  m_nKind = code == 88 ? 4 : 1;
  m_strMarket.Empty();
  m_nMarket = 0;
  if (code == 1 || code == 2) {
    m_nMarket = 1;
    m_strMarket = Text(kIdsListed);
  } else if (code == 3) {
    m_nMarket = 4;
    m_strMarket = Text(kIdsCode3);
  } else if (code == 4) {
    m_nMarket = 3;
    m_strMarket = Text(kIdsCode4);
  } else if (code == 88) {
    m_nMarket = 2;
    m_strMarket = Text(kIdsFutOpt);
  }
}

void CMatchReportItem::SetSideChar(char side, int code) {
  const bool fut = code == 88;
  m_strSide.Empty();
  m_nSide = 0;
  if (side == 'B') {
    // The side number also tells the market group: 1 and 2 for code 88, 3 and 4 for the rest, and
    // 0 for any other character. GetColor picks its colours by these numbers.
    m_nSide = fut ? 1 : 3;
    m_strSide = Text(fut ? kIdsFutBuy : kIdsBuy);
  } else if (side == 'S') {
    m_nSide = fut ? 2 : 4;
    m_strSide = Text(fut ? kIdsFutSell : kIdsSell);
  }
}

void CMatchReportItem::SetAccount(int nAccount, BOOL bZeroShown) {
  m_nAccount = nAccount;
  // Numbers are padded to seven digits, so 1234 shows as "0001234". An account of 0 shows as
  // "0000000" with bZeroShown and as nothing without it.
  if (nAccount >= 1 || bZeroShown)
    m_strAccount.Format("%.7d", nAccount);
  else
    m_strAccount.Empty();
}

void CMatchReportItem::FormatTime() {
  // The time is one number of the form HHMMSS: 93005 splits into 9, 30 and 5 and shows as
  // "09:30:05".
  m_strTime.Format("%.2d:%.2d:%.2d", m_nTime / 10000, m_nTime % 10000 / 100, m_nTime % 100);
}

void CMatchReportItem::ConvertSymbol(const CString& code) {
  char id[20] = {};
  // A code that cannot be converted is kept as it came, so the item still has a symbol to show.
  m_strSymbol = VeltGetLumoID(-1, code, id) ? CString(id) : code;
}

void CMatchReportItem::TakeLimitPrices() {
  const auto& fn = GetQuoteCellHooks().fnSymbolTableMgr;
  const CSymbolTableMgr* tables = fn ? fn() : nullptr;
  long date = 0, up = 0, down = 0;
  // The limits are taken only when the table's date equals the execution's, since limits of
  // another day would not fit it. The date and symbol must therefore be set before this call;
  // otherwise the old limits stay.
  if (!tables || !tables->LookUpSymbolGetValue(169, m_strSymbol, "", date) || date != m_nDate) return;
  if (tables->LookUpSymbolGetValue(170, m_strSymbol, "", up)) m_nLimitUp = static_cast<int>(up);
  if (tables->LookUpSymbolGetValue(171, m_strSymbol, "", down)) m_nLimitDown = static_cast<int>(down);
}

void CMatchReportItem::FormatQty(BOOL bOddPrefix) {
  CString t;
  t.Format(bOddPrefix ? "@%d" : "%d", m_nQty);
  m_strQty = COrderUtil::ConvertNumber(t, -1);
}

CString CMatchReportItem::FutSuffix(const char* p, int length) const {
  const Line l{p, length};
  const char oc = l.At(20), tif = l.At(19);
  const CString open = oc >= '0' && oc <= '2' ? Text(kIdsOpenClose + static_cast<UINT>(oc - '0')) : CString();
  const UINT tifId = tif == 'F' ? kIdsTifF : tif == 'I' ? kIdsTifI : tif == 'R' ? kIdsTifR : 0;
  CString s;
  if (tifId) s.Format("(%s %s)", (LPCSTR)open, (LPCSTR)Text(tifId));
  return s;
}

// Lists 28 side texts: 2 sides by 4 order types make 8, and 2 futures sides, each plain or with 3
// by 3 suffixes, make 20. The suffix format has to match that of FutSuffix for the texts to equal
// those in the items.
std::vector<CString> CMatchReportItem::SideTexts() {
  std::vector<CString> out;
  for (UINT side : {kIdsBuy, kIdsSell})
    for (UINT type : {0u, kIdsOrderType0, kIdsOrderType3, kIdsOrderType4}) out.push_back(Text(side) + (type ? Text(type) : ""));
  for (UINT side : {kIdsFutBuy, kIdsFutSell}) {
    out.push_back(Text(side));
    for (UINT open = kIdsOpenClose; open < kIdsOpenClose + 3; open++)
      for (UINT tif : {kIdsTifF, kIdsTifI, kIdsTifR}) {
        CString s;
        s.Format("%s(%s %s)", (LPCSTR)Text(side), (LPCSTR)Text(open), (LPCSTR)Text(tif));
        out.push_back(s);
      }
  }
  return out;
}

int CMatchReportItem::ParseStockLine(const char* line, int nLineIndex, const CString& strSourceID) {
  // The line within its 77 characters, zero-filled past its end.
  char buffer[kStockLineLength + 1] = {};
  if (line) std::strncpy(buffer, line, kStockLineLength);
  const Line l{buffer, kStockLineLength};
  // Columns from 0: code 2-3, account 4-10, order number 11-15, trade type 16, order type 17, side
  // 18, symbol 19-24, price 25-32, quantity 33-40, date 55-62, time 63-68, sequence number 69-76.
  m_nDate = l.Num(55, 8);
  m_nTime = l.Num(63, 6);
  if (m_nTime != 0)
    FormatTime();
  else
    m_strTime.Empty();
  m_strOrderNo = l.Field(11, 5).c_str();
  SetAccount(l.Num(4, 7), FALSE);
  const int code = l.Num(2, 2);
  // Replaces the side text, so it has to come before the order type is appended.
  SetSideChar(l.At(18), code);
  const char type = l.At(17);
  if (type == '0') m_strSide += Text(kIdsOrderType0);
  if (type == '3') m_strSide += Text(kIdsOrderType3);
  if (type == '4') m_strSide += Text(kIdsOrderType4);
  SetMarketCode(code);
  ConvertSymbol(Trim(l.Field(19, 6)));
  m_nPrice = l.Num(25, 8);
  // A price of 0 stands for a market order. Any other value has 2 implied decimals, and m_nPrice
  // keeps it in that form while the text uses the symbol's own scale. Where no text can be made,
  // kNoPrice replaces the number.
  if (m_nPrice == 0) {
    m_strPrice = Text(kIdsMarketPrice);
  } else if (!KnownSymbol(m_strSymbol) || !ScaledPriceText(m_strSymbol, m_nPrice, 2, m_strPrice)) {
    m_strPrice.Empty();
    m_nPrice = kNoPrice;
  }
  TakeLimitPrices();
  m_nQty = l.Num(33, 8);
  // Must come before FormatQty, whose "@" depends on the type: character '2' gives type 1, so a
  // quantity of 50 is formatted from "@50".
  SetTradeType(l.At(16));
  FormatQty(m_nTradeType == 1);
  FormatNameWithSymbol(m_strName, m_strSymbol, "", FALSE);
  m_strNote.Empty();
  m_nLineIndex = nLineIndex;
  m_strSourceID = strSourceID;
  m_nSeqNo = l.Num(69, 8);
  return 1;
}

int CMatchReportItem::ParseFutLegLine(const char* line, int nLeg, int nLineIndex, const CString& strSourceID) {
  if (!line) return 0;
  // Unlike a stock line, this one is read up to its real length. A null line answers 0 and leaves
  // the item untouched.
  const Line l{line, static_cast<int>(std::strlen(line))};
  m_nDate = l.Num(72, 8);
  m_nTime = l.Num(80, 6);
  // The first leg shows a time even when it is 0, as "00:00:00"; the second leg leaves it empty.
  if (nLeg == 0 || m_nTime != 0)
    FormatTime();
  else
    m_strTime.Empty();
  m_strOrderNo = l.Field(12, 5).c_str();
  SetAccount(l.Num(5, 7), TRUE);
  if (nLeg == 1) m_bSecondLeg = TRUE;
  const int code = l.Num(3, 2);
  // The second leg repeats the columns of the first 21 places further on. The quantity, date, time
  // and sequence number appear once and serve both legs.
  const int symOff = nLeg == 0 ? 21 : 42, sideOff = nLeg == 0 ? 31 : 52, priceOff = nLeg == 0 ? 32 : 53;
  SetSideChar(l.At(sideOff), code);
  m_strSide += FutSuffix(line, l.length);
  SetMarketCode(code);
  char id[20] = {};
  const BOOL converted = VeltGetLumoID(-1, Trim(l.Field(symOff, 10)), id);
  m_strSymbol = converted ? CString(id) : Trim(l.Field(symOff, 10));
  CString price = Trim(l.Field(priceOff, 10));
  // Has to be noted before the zeros are stripped, because "0000000000" also ends up empty but
  // means a price of 0.
  const BOOL blank = price.IsEmpty();
  price.TrimLeft('0');
  m_nPrice = atoi(price);
  // For a second leg with a code other than 88, the price text and the quantity are not touched.
  if (nLeg == 0 || code == 88) {
    if (blank && l.At(18) == ' ') {
      m_strPrice.Empty();
    } else if (m_nPrice == 0) {
      m_strPrice = Text(kIdsMarketPrice);
    } else if (!converted || !KnownSymbol(m_strSymbol) || !ScaledPriceText(m_strSymbol, m_nPrice, 3, m_strPrice)) {
      // Without a usable symbol scale the 3 implied decimals are applied directly: 512500 shows as
      // "512.5".
      m_strPrice.Format("%g", m_nPrice * 0.001);
    }
    m_nQty = l.Num(63, 4);
    FormatQty(FALSE);
  }
  TakeLimitPrices();
  FormatNameWithSymbol(m_strName, m_strSymbol, "", FALSE);
  m_strNote.Empty();
  m_nLineIndex = nLineIndex;
  m_strSourceID = strSourceID;
  m_nSeqNo = l.Num(86, 8);
  SetTradeType(l.At(2));
  return 1;
}

// Builds one row from both legs. It does not set the date, symbol, numeric price or limit prices,
// so in a fresh item they keep their initial values.
int CMatchReportItem::ParseFutComboLine(const char* line, int nLineIndex, const CString& strSourceID) {
  if (!line) return 0;
  const Line l{line, static_cast<int>(std::strlen(line))};
  m_nTime = l.Num(80, 6);
  FormatTime();
  m_strOrderNo = l.Field(12, 5).c_str();
  SetAccount(l.Num(5, 7), FALSE);
  const int code = l.Num(3, 2);
  m_nKind = code == 88 ? 4 : 1;
  m_strPrice.Empty();
  CString names[2], prices[2];
  char sides[2] = {};
  for (int leg = 0; leg < 2; ++leg) {
    const int symOff = leg == 0 ? 21 : 42, sideOff = leg == 0 ? 31 : 52, priceOff = leg == 0 ? 32 : 53;
    const std::string raw = l.Field(symOff, 10);
    // The raw field serves as the name until a converted symbol supplies a better one.
    names[leg] = raw.c_str();
    char id[20] = {};
    const BOOL converted = VeltGetLumoID(-1, Trim(raw), id);
    if (converted) FormatNameWithSymbol(names[leg], CString(id), "", FALSE);
    prices[leg] = Trim(l.Field(priceOff, 10));
    const int value = atoi(prices[leg]);
    // A first leg priced 0 makes the whole row a market order; the text set here keeps the
    // combined price below from being written. A second leg of 0 is treated as an ordinary price.
    if (leg == 0 && value == 0) {
      m_strPrice = Text(kIdsMarketPrice);
    } else {
      const CString sym = converted ? CString(id) : Trim(raw);
      if (!KnownSymbol(sym) || !ScaledPriceText(sym, value, 3, prices[leg])) prices[leg] = "0";
    }
    sides[leg] = l.At(sideOff);
    if (sides[leg] == 'B') names[leg] += Text(kIdsLegBuy);
    if (sides[leg] == 'S') names[leg] += Text(kIdsLegSell);
  }
  m_strName = names[0];
  CString second = names[1];
  second.Trim();
  // The second name is joined only when it is not blank, so a line with one leg shows no trailing
  // "/".
  if (!second.IsEmpty()) m_strName += "/" + names[1];
  // The row's side comes from the order's own character at 17, not from the legs, whose sides are
  // already part of the name.
  SetSideChar(l.At(17), code);
  m_strSide += FutSuffix(line, l.length);
  SetMarketCode(code);
  const int a = atoi(prices[0]), b = atoi(prices[1]);
  // For code 88, legs on the same side add up and legs on different sides give the second less the
  // first: 150 and 80 make 230 or -70. Other codes show the first leg's price.
  const int combined = code == 88 ? (sides[0] == sides[1] ? a + b : b - a) : a;
  if (m_strPrice.IsEmpty()) m_strPrice.Format("%d", combined);
  m_nQty = l.Num(63, 4);
  FormatQty(FALSE);
  m_strNote.Empty();
  m_nLineIndex = nLineIndex;
  m_strSourceID = strSourceID;
  m_nSeqNo = l.Num(86, 8);
  SetTradeType(l.At(2));
  return 1;
}

// The symbol is part of the key because the two legs of one futures line share the source,
// account, order and sequence numbers.
CString CMatchReportItem::MakeKey() const {
  CString key;
  // A kind-1 key carries the sequence number too: two partial fills of one
  // order with the same quantity in the same second are two executions.
  if (m_nKind == 4)
    key.Format("%s %d %s %s %d", (LPCSTR)m_strSourceID, m_nAccount, (LPCSTR)m_strOrderNo, (LPCSTR)m_strSymbol, m_nSeqNo);
  else
    key.Format("%s %d %s %s %d %d %d", (LPCSTR)m_strSourceID, m_nAccount, (LPCSTR)m_strOrderNo, (LPCSTR)m_strSymbol,
               m_nKind, m_nQty, m_nSeqNo);
  return key;
}

COLORREF CMatchColumnColor::GetColor(int nColumn, int nSide) const {
  struct Palette {
    COLORREF side[4];  // sides 1, 2, 3, other
    COLORREF market;
    COLORREF priceUp, priceOther;  // column 7: the buy sides, the others
  };
  static const Palette kA = {{RGB(255, 0, 0), RGB(0, 176, 52), RGB(235, 107, 118), RGB(199, 225, 157)},
                             RGB(248, 244, 0), RGB(248, 244, 0), RGB(255, 0, 255)};
  static const Palette kB = {{RGB(255, 0, 0), RGB(0, 159, 60), RGB(175, 93, 156), RGB(169, 131, 79)},
                             RGB(0, 168, 235), RGB(0, 168, 235), RGB(152, 0, 52)};
  static const Palette kC = {{RGB(238, 16, 90), RGB(0, 159, 60), RGB(80, 203, 253), RGB(172, 211, 114)},
                             RGB(238, 16, 90), RGB(238, 16, 90), RGB(255, 185, 106)};
  static const Palette kD = {{RGB(238, 16, 90), RGB(2, 129, 65), RGB(165, 39, 163), RGB(0, 114, 188)},
                             RGB(255, 1, 255), RGB(255, 1, 255), RGB(98, 98, 98)};
  // Schemes 1 and 2 share a palette, as do 4 and 5. A scheme outside 0 to 5 has none and, like a
  // column outside 1 to 8, answers 0, which is black.
  const Palette* p = m_nScheme == 0                      ? &kA
                     : m_nScheme == 1 || m_nScheme == 2  ? &kB
                     : m_nScheme == 3                    ? &kC
                     : m_nScheme == 4 || m_nScheme == 5  ? &kD
                                                         : nullptr;
  if (!p || nColumn < 1 || nColumn > 8) return 0;
  if (nColumn == 4) return p->market;
  if (nColumn == 7) {
    // Palette D marks only side 3's price.
    const bool up = p == &kD ? nSide == 3 : (nSide == 1 || nSide == 3);
    // For side 1 this gives RGB(248, 244, 0) in scheme 0, but RGB(98, 98, 98) in scheme 4, where
    // side 1 is not marked.
    return up ? p->priceUp : p->priceOther;
  }
  // Sides 1 to 3 use entries 0 to 2; side 4 and an unset side share the last entry.
  return p->side[nSide >= 1 && nSide <= 3 ? nSide - 1 : 3];
}
