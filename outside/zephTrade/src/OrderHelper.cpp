/*
 * Collects the answers of the trade service and turns them into orders, groups and sums for the
 * views. Fixed-width text lines become fills, kept apart for securities and for futures and
 * options, and a line already seen is skipped. Binary reports become holdings, credit entries and
 * pairs of orders. Views work on copies or rebuild their groups on each call, so the stored fills
 * stay in the order they arrived. The fee and tax rates are shared by the whole process and are
 * applied when a line is read, so they must be set before the fills come in.
 */
#include "OrderHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "OrderUtil.h"
#include "Tamrow.h"
#include "VeltProxy.h"
#include "sim/Clock.h"

namespace {

// The flag tells a rate that was set to 0 from one that was never set; both read as 0.
struct Rate {
  bool set = false;
  double value = 0;
};
Rate g_fee, g_tax;

// The rate of "0.001425" or "<Name>0.001425</Name>" (blanks around it
// allowed); false for anything else or a rate outside [0, 1).
bool ParseRate(const char* spec, double& out) {
  if (!spec) return false;
  std::string t(spec);
  auto trim = [](std::string& x) {
    // A text of blanks alone has no first character to keep and becomes empty, which is refused
    // further down.
    const size_t a = x.find_first_not_of(" \t\r\n");
    const size_t b = x.find_last_not_of(" \t\r\n");
    x = a == std::string::npos ? std::string() : x.substr(a, b - a + 1);
  };
  trim(t);
  if (!t.empty() && t[0] == '<') {
    // The bracket has to sit at index 2 or later, so an empty name is refused.
    const size_t close = t.find('>');
    if (close == std::string::npos || close < 2) return false;
    const std::string name = t.substr(1, close - 1);
    const std::string end = "</" + name + ">";
    if (name.find_first_of("</ ") != std::string::npos || t.size() < close + 1 + end.size() ||
        t.compare(t.size() - end.size(), end.size(), end) != 0)
      return false;
    // For "<Fee>0.001425</Fee>" the bracket is at 4, the text has 19 characters and the end tag 6,
    // so 8 characters from index 5 are kept: 0.001425. The size test above ensures that start and
    // end tag do not overlap, which keeps this length from wrapping below zero.
    t = t.substr(close + 1, t.size() - end.size() - close - 1);
    trim(t);
  }
  if (t.empty()) return false;
  char* stop = nullptr;
  const double v = std::strtod(t.c_str(), &stop);
  // The number must use up the whole text, so "0.1%" is refused, and so are infinities, negative
  // values and 1 itself.
  if (*stop || !std::isfinite(v) || v < 0 || v >= 1) return false;
  out = v;
  return true;
}

BOOL Take(Rate& r, LPCSTR spec) {
  // Parsed into a local first, so a bad text leaves the earlier rate in force.
  double v = 0;
  if (!ParseRate(spec, v)) return FALSE;
  r.set = true;
  r.value = v;
  return TRUE;
}

BOOL Give(const Rate& r, double& d) {
  // The output is written in both cases, so the caller gets 0 rather than an old value when no
  // rate is set.
  d = r.set ? r.value : 0;
  return r.set ? TRUE : FALSE;
}

}  // namespace

BOOL COrderHelper::SetFeeSpec(LPCSTR lpszSpec) { return Take(g_fee, lpszSpec); }
BOOL COrderHelper::SetTaxSpec(LPCSTR lpszSpec) { return Take(g_tax, lpszSpec); }
BOOL COrderHelper::GetFeeRate(double& dRate) { return Give(g_fee, dRate); }
BOOL COrderHelper::GetTaxRate(double& dRate) { return Give(g_tax, dRate); }
void COrderHelper::ClearSpecs() { g_fee = Rate(); g_tax = Rate(); }

// ---- the fills of the message answers ---------------------------------------

namespace {

// Cuts a field out and drops the blanks around it. The start must not lie beyond the end of the
// line, or substr throws; the length check in SetMsgData takes care of that.
std::string Column(const std::string& line, size_t at, size_t n) {
  std::string t = line.substr(at, n);
  const size_t a = t.find_first_not_of(' ');
  const size_t b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}
// Leading zeros and blanks are accepted, and a blank field reads as 0.
long long Int(const std::string& line, size_t at, size_t n) { return std::atoll(line.substr(at, n).c_str()); }

// From here on the plain name Rate means this function and hides the struct above, so code that
// needs the struct by that name has to stand before it.
double Rate(BOOL (*get)(double&)) {
  double r = 0;
  return get(r) ? r : 0;
}

// A "10" line: the fill alone, with its order after it, or with the order's
// source and note after that; an "11" line alone or with source and note.
constexpr size_t kStockLine = 77, kStockOrderLine = 102, kStockNoteLine = 105, kFutLine = 94, kFutNoteLine = 97;

// The source and the note after a line's first n characters.
void ReadSourceAndNote(const std::string& l, size_t n, COrder& o) {
  // Does nothing on a line that ends at n, so the shorter forms keep the defaults of the order.
  if (l.size() < n + 3) return;
  o.m_strSource = Column(l, n, 2).c_str();
  o.m_nNote = static_cast<int>(Int(l, n + 2, 1));
}

// A securities fill of a "10" line.
COrder StockFill(const std::string& l) {
  // Reads by fixed positions without checking them, so the line must already have one of the three
  // accepted lengths.
  COrder o;
  o.m_nMarket = Int(l, 2, 2);
  o.m_strAccount = Column(l, 4, 7).c_str();
  o.m_strOrderNo = Column(l, 11, 5).c_str();
  o.m_nTradeType = Int(l, 16, 1);
  o.m_nOrderType = COrderUtil::ConvertQuillP_OT_ForActRep(static_cast<int>(Int(l, 17, 1)));
  o.m_cBS = l[18] == 'S' ? 'S' : 'B';
  o.m_strSymbolID = Column(l, 19, 6).c_str();
  // The price field counts hundredths: "00010550" is 105.50.
  o.m_dMatchPrice = o.m_dPrice = Int(l, 25, 8) / 100.0;
  o.m_nMatchVol = o.m_nVol = Int(l, 33, 8);
  o.m_nTDate = o.m_nRowDate = Int(l, 55, 8);
  o.m_nRowTime = Int(l, 63, 6);
  o.m_nMatchNo = Int(l, 69, 8);
  // Trade type 9 marks the emerging market, whose deal kind is 5, as the holdings import in the
  // order class also has it.
  o.m_nDealKind = o.m_nTradeType == 9 ? 5 : 0;
  o.m_nAccountKind = 1;
  o.m_dAmount = o.m_dMatchPrice * o.m_nMatchVol;
  // The fee is cut to whole currency units: 1000 shares at 105.50 make 105500, times 0.001425 is
  // 150.3375, so 150. An unset rate gives 0.
  o.m_dFee = std::floor(o.m_dAmount * Rate(COrderHelper::GetFeeRate));
  // Tax falls on sales alone, cut down the same way.
  o.m_dTax = o.m_cBS == 'S' ? std::floor(o.m_dAmount * Rate(COrderHelper::GetTaxRate)) : 0;
  o.m_nState = ORDER_STATE_OK;
  o.m_nReportFlag = ORDER_RPT_FILL;
  // The order's own price, volume, time and state are there from 102 characters on. In a shorter
  // line the order volume is not set here, and the grouping uses a positive one to tell the two
  // apart.
  if (l.size() >= kStockOrderLine) {
    o.m_dOrderPrice = Int(l, 77, 8) / 100.0;
    o.m_nOrderVol = static_cast<int>(Int(l, 85, 8));
    o.m_nOrderTime = static_cast<int>(Int(l, 93, 6));
    o.m_nBrokerState = static_cast<int>(Int(l, 99, 3));
  }
  ReadSourceAndNote(l, kStockOrderLine, o);
  return o;
}

// A leg's code of an "11" line: a code too long for the field comes in the
// exchange's short form, which the market turns back into the trading code.
CString LegCode(const std::string& l, size_t at) {
  const std::string text = Column(l, at, 10);
  char id[20], code[20];
  // Both conversions have to succeed. Otherwise the text of the line is used as it came, and an
  // empty field stays empty, which the caller reads as no second leg.
  if (!text.empty() && VeltGetLumoID(-1, text.c_str(), id) && VeltGetTradeID(id, code)) return code;
  return text.c_str();
}

// A futures or options fill of an "11" line.
COrder FutOptFill(const std::string& l) {
  COrder o;
  // Positions here are one further on than in a securities line, because this letter stands
  // between the line type and the market.
  const bool option = l[2] == 'O';
  o.m_nMarket = Int(l, 3, 2);
  o.m_strAccount = Column(l, 5, 7).c_str();
  o.m_strOrderNo = Column(l, 12, 5).c_str();
  o.m_cBS = l[17] == 'S' ? 'S' : 'B';
  o.m_nPriceType = l[18] == '4' ? 4 : 0;
  o.m_cTIF = l[19] == 'I' || l[19] == 'F' ? l[19] : 'R';
  o.m_nOffset = l[20] == '1' ? 1 : 0;
  o.m_strSymbolID = LegCode(l, 21);
  // Prices of these lines count thousandths: "0018250000" is 18250.
  o.m_dMatchPrice = o.m_dPrice = Int(l, 32, 10) / 1000.0;
  o.m_strSymbolID2 = LegCode(l, 42);
  // Side and price of the second leg are read only when it has a code; a single-leg line leaves
  // them at their defaults.
  if (!o.m_strSymbolID2.IsEmpty()) {
    o.m_cBS2 = l[52] == 'S' ? 'S' : 'B';
    o.m_dPrice2 = Int(l, 53, 10) / 1000.0;
  }
  o.m_nMatchVol = o.m_nVol = Int(l, 63, 4);
  o.m_nTDate = o.m_nRowDate = Int(l, 72, 8);
  o.m_nRowTime = Int(l, 80, 6);
  o.m_nMatchNo = Int(l, 86, 8);
  const bool twoLegs = !o.m_strSymbolID2.IsEmpty();
  // Option or future and one leg or two choose kind and trade type together: an option with two
  // legs is kind 3 and type 8, a future with one leg is kind 1 and type 5.
  o.m_nDealKind = option ? (twoLegs ? 3 : 2) : (twoLegs ? 6 : 1);
  o.m_nTradeType = option ? (twoLegs ? 8 : 6) : (twoLegs ? 10 : 5);
  o.m_nAccountKind = 2;
  o.m_nState = ORDER_STATE_OK;
  o.m_nReportFlag = ORDER_RPT_FILL;
  ReadSourceAndNote(l, kFutLine, o);
  return o;
}

// Newest first: date, time, then sequence.
bool Newer(const COrder& a, const COrder& b) {
  // Each later field decides only when the earlier ones are equal, so the sequence number orders
  // fills of the same second.
  if (a.m_nRowDate != b.m_nRowDate) return a.m_nRowDate > b.m_nRowDate;
  if (a.m_nRowTime != b.m_nRowTime) return a.m_nRowTime > b.m_nRowTime;
  return a.m_nMatchNo > b.m_nMatchNo;
}
bool BySymbol(const COrder& a, const COrder& b) {
  const int c = a.m_strSymbolID.Compare(b.m_strSymbolID);
  if (c != 0) return c < 0;
  // Within one symbol buys come before sales, since 'B' is less than 'S'.
  return a.m_cBS < b.m_cBS;
}

// Takes its own copy, so sorting does not disturb the stored fills. Codes other than 3 and 8 leave
// them as they arrived, and the stable sort keeps that order among equals.
std::vector<COrder> Sorted(std::vector<COrder> v, int nSort) {
  if (nSort == 3) std::stable_sort(v.begin(), v.end(), Newer);
  if (nSort == 8) std::stable_sort(v.begin(), v.end(), BySymbol);
  return v;
}

// Adds a fill to a group's totals.
void AddTo(CMatchGroup& g, const COrder& f) {
  // The first fill lends the group its account, symbol and other fixed fields. Its totals are then
  // zeroed, because the lines below add that same fill and it would count twice.
  if (g.fills.empty()) {
    g.order = f;
    g.order.m_nMatchVol = 0;
    g.order.m_dAmount = g.order.m_dFee = g.order.m_dTax = 0;
  }
  g.fills.push_back(f);
  COrder& t = g.order;
  t.m_nMatchVol += f.m_nMatchVol;
  t.m_nVol = t.m_nMatchVol;
  // The amount is worked out from price and volume instead of being read from the fill, because
  // futures and options fills are stored without one.
  t.m_dAmount += f.m_dMatchPrice * f.m_nMatchVol;
  t.m_dFee += f.m_dFee;
  t.m_dTax += f.m_dTax;
  // The average weighted by volume: 1000 at 10 and 3000 at 12 make 46000 over 4000, so 11.5. A
  // total of 0 gives 0 instead of a division by zero.
  t.m_dMatchPrice = t.m_dPrice = t.m_nMatchVol ? t.m_dAmount / t.m_nMatchVol : 0;
}

template <class Key>
std::vector<CMatchGroup> Group(const std::vector<COrder>& fills, Key key) {
  std::vector<CMatchGroup> groups;
  std::unordered_map<std::string, size_t> index;  // key -> its group, in order of first fill
  for (const COrder& f : fills) {
    // The size before adding is the index the new group will get. For a key already known the
    // stored index comes back and no group is added.
    const auto [it, added] = index.try_emplace(key(f), groups.size());
    if (added) groups.emplace_back();
    AddTo(groups[it->second], f);
  }
  return groups;
}

// The bar keeps the parts apart, so account "12" with number "3" does not share a key with account
// "1" and number "23".
std::string OrderKey(const COrder& f) { return std::string((LPCSTR)f.m_strAccount) + "|" + (LPCSTR)f.m_strOrderNo; }
std::string SideKey(const COrder& f) {
  return std::string((LPCSTR)f.m_strAccount) + "|" + (LPCSTR)f.m_strSymbolID + "|" + f.m_cBS;
}
std::string PriceKey(const COrder& f) {
  char p[32];
  // Prices are compared as text of four decimals, so tiny differences between doubles do not split
  // a group.
  std::snprintf(p, sizeof p, "|%.4f", f.m_dMatchPrice);
  return SideKey(f) + p;
}

}  // namespace

// Mode 1 has its own slot and each other value shares slot 0, here and in the two methods below.
void COrderHelper::GetMsgStatus(CMsgStatus& status, int nMode) const { status = m_status[nMode == 1 ? 1 : 0]; }
void COrderHelper::SetMsgStatus(const CMsgStatus& status, int nMode) { m_status[nMode == 1 ? 1 : 0] = status; }
void COrderHelper::CleanMsgStatus(int nMode) { m_status[nMode == 1 ? 1 : 0] = CMsgStatus(); }

int COrderHelper::SetMsgData(IMSGData* pData) {
  if (!pData) return 0;
  // Set before any row is looked at, so an answer without fills also counts as received for
  // AuthMatchCalcSummary.
  m_taken = true;
  int taken = 0;
  const int n = pData->GetCount();
  for (int i = 0; i < n; ++i) {
    const char* row = pData->GetRow(i);
    if (!row) continue;
    std::string l(row);
    while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
    int mode = -1;
    // A line of another length or type is skipped without an error. This test is what lets the
    // readers use fixed positions.
    if ((l.size() == kStockLine || l.size() == kStockOrderLine || l.size() == kStockNoteLine) &&
        l.compare(0, 2, "10") == 0)
      mode = 0;
    if ((l.size() == kFutLine || l.size() == kFutNoteLine) && l.compare(0, 2, "11") == 0) mode = 1;
    // The whole line, without its line end, is the key, so fetching the same list again adds
    // nothing and the returned count covers new fills only.
    if (mode < 0 || !m_seen[mode].insert(l).second) continue;
    m_fills[mode].push_back(mode == 0 ? StockFill(l) : FutOptFill(l));
    ++taken;
  }
  return taken;
}

// Fills and seen lines have to be cleared together; with the seen lines left, the same answer
// fetched again would be dropped as known.
void COrderHelper::CleanMsgData() {
  m_fills[0].clear();
  m_seen[0].clear();
  m_taken = false;
}
// Leaves the received mark alone, since that mark serves the summary, which covers securities
// fills.
void COrderHelper::CleanMsgDataFutOpt() {
  m_fills[1].clear();
  m_seen[1].clear();
}
void COrderHelper::CleanGroupOrderMatchData() { m_groups.clear(); }

std::vector<COrder> COrderHelper::ViewLayoutMatch(int nSort, BOOL bFutOpt) const {
  return Sorted(m_fills[bFutOpt ? 1 : 0], nSort);
}

// The result refers to the member list, which the next call or a clean of the groups replaces, so
// a caller that needs it longer must copy it.
const std::vector<CMatchGroup>& COrderHelper::ViewLayoutAuthMatch(int nSort, BOOL bFutOpt, BOOL bMerge) {
  // Sorting comes before grouping, so the groups stand in the order of their first fill after the
  // sort.
  m_groups = Group(Sorted(m_fills[bFutOpt ? 1 : 0], nSort), bMerge ? PriceKey : OrderKey);
  if (bMerge) return m_groups;
  // An order's group shows the order as its latest fill line tells it.
  for (CMatchGroup& g : m_groups) {
    const COrder *last = nullptr, *newest = nullptr;
    for (const COrder& f : g.fills) {
      // Two fills are looked for: the one with the highest number that carries the order part, and
      // the highest of all. The note comes from the second, as a line without the order part may
      // be the later one.
      if (f.m_nOrderVol > 0 && (!last || f.m_nMatchNo > last->m_nMatchNo)) last = &f;
      if (!newest || f.m_nMatchNo > newest->m_nMatchNo) newest = &f;
    }
    if (newest) g.order.m_nNote = newest->m_nNote;
    if (!last) continue;
    // The average that AddTo put in the price gives way to the order's own price, and the volume
    // to the ordered one; the matched price and volume keep the totals of the fills.
    g.order.m_dPrice = last->m_dOrderPrice;
    g.order.m_nVol = last->m_nOrderVol;
    g.order.m_nBrokerState = last->m_nBrokerState;
    g.order.m_nRowTime = last->m_nOrderTime;
  }
  return m_groups;
}

std::vector<COrder> COrderHelper::ViewLayoutMatchPrice(int nBy) const {
  std::vector<COrder> out;
  // Works on securities fills and a temporary list of groups, so a reference handed out by
  // ViewLayoutAuthMatch stays valid.
  for (const CMatchGroup& g : Group(m_fills[0], nBy == 1 ? SideKey : OrderKey)) out.push_back(g.order);
  return out;
}

BOOL COrderHelper::AuthMatchCalcSummary(CAuthMatchSummary& s) const {
  s = CAuthMatchSummary();
  for (const COrder& f : m_fills[0]) {
    // Buys go to the even cell of each pair and sales to the odd one after it.
    const int side = f.m_cBS == 'S' ? 1 : 0;
    s.d[0 + side] += f.m_nMatchVol;
    s.d[2 + side] += f.m_dAmount;
    s.d[6 + side] += 1;
    s.d[8 + side] += f.m_dFee + f.m_dTax;
  }
  // Costs raise what the buys took and lower what the sales brought. Buys of 100000 with costs of
  // 142 give 100142, sales of 110000 with costs of 486 give 109514, and cell 4 is the difference,
  // 9372. Cells 10 and 11 must be filled before it.
  s.d[10] = s.d[2] + s.d[8];
  s.d[11] = s.d[3] - s.d[9];
  s.d[4] = s.d[11] - s.d[10];
  s.d[5] = s.d[0] - s.d[1];
  return m_taken ? TRUE : FALSE;
}

// ---- order-routing reports ---------------------------------------------------

BOOL COrderHelper::SetHeaderTDF(const void* pHeader, int nLength, int nType) {
  // Types 1 to 5 use slots 0 to 4. A block shorter than the header is refused, and the header kept
  // from before stays.
  if (nType < 1 || nType > 5 || !pHeader || nLength < static_cast<int>(sizeof(TDFHeader))) return FALSE;
  std::memcpy(&m_header[nType - 1], pHeader, sizeof(TDFHeader));
  m_hasHeader[nType - 1] = true;
  if (nType == 5) {
    static_assert(sizeof(sim::TdfFutFigures) == sizeof m_futFigures, "eight figures");
    // The eight figures may follow the header directly. When the block is too short for them they
    // are zeroed, so figures of an earlier report do not stay beside a new header.
    m_hasFutFigures = nLength >= static_cast<int>(sizeof(TDFHeader) + sizeof m_futFigures);
    if (m_hasFutFigures)
      std::memcpy(m_futFigures, static_cast<const char*>(pHeader) + sizeof(TDFHeader), sizeof m_futFigures);
    else
      std::fill(std::begin(m_futFigures), std::end(m_futFigures), 0.0);
  }
  if (nType == 3) {
    // Credit figures follow a type 3 header in the same way and are cleared before each copy.
    m_hasCreditFigures = nLength >= static_cast<int>(sizeof(TDFHeader) + sizeof m_creditFigures);
    m_creditFigures = {};
    if (m_hasCreditFigures)
      std::memcpy(&m_creditFigures, static_cast<const char*>(pHeader) + sizeof(TDFHeader), sizeof m_creditFigures);
  }
  return TRUE;
}

BOOL COrderHelper::GetCreditFigures(int& nState, double d[7]) const {
  // Both marks are needed: CleanHeader drops the header mark alone, and that is enough to make the
  // figures unavailable.
  const bool have = m_hasHeader[2] && m_hasCreditFigures;
  const sim::TdfCreditFigures& c = m_creditFigures;
  const double v[7] = {c.marginLimit, c.shortLimit, c.marginUsed, c.shortUsed, c.ratio, c.marginLeft, c.shortLeft};
  for (int i = 0; i < 7; ++i) d[i] = have ? v[i] : 0.0;
  // A state of -1 with seven zeros tells the caller that no figures have come.
  nState = have ? c.state : -1;
  return have ? TRUE : FALSE;
}

BOOL COrderHelper::GetFutOptFigures(double h[8]) const {
  const bool have = m_hasHeader[4] && m_hasFutFigures;
  for (int i = 0; i < 8; ++i) h[i] = have ? m_futFigures[i] : 0.0;
  return have ? TRUE : FALSE;
}

BOOL COrderHelper::GetHeaderTDF(int nType, TDFHeader& header) const {
  if (nType < 1 || nType > 5 || !m_hasHeader[nType - 1]) return FALSE;
  header = m_header[nType - 1];
  return TRUE;
}

void COrderHelper::CleanHeader() {
  // Stops before slot 4, the futures and options header, which has its own clean below.
  for (int i = 0; i < 4; ++i) m_hasHeader[i] = false;
}
void COrderHelper::CleanHeaderFutOpt() {
  m_hasHeader[4] = false;
  m_hasFutFigures = false;
}

int COrderHelper::SetRecordHoldingTDF(const TDFRecord_F011* pRecords, int nCount) {
  if (!pRecords || nCount <= 0) return 0;
  // Records are added to those already held, so a fresh report needs CleanHolding first or its
  // rows appear twice.
  int kept = 0;
  for (int i = 0; i < nCount; ++i) {
    const TDFRecord_F011& r = pRecords[i];
    CHolding h;
    h.m_strSymbol = std::string(r.symbol, strnlen(r.symbol, sizeof r.symbol)).c_str();
    if (h.m_strSymbol.IsEmpty()) continue;
    h.m_nKind = r.kind;
    h.m_llQuantity = r.quantity;
    h.m_dCost = r.cost / 10000.0;  // the records' money is in 1/10,000
    h.m_dRealised = r.realised / 10000.0;
    m_holdings.push_back(h);
    ++kept;
  }
  return kept;
}

void COrderHelper::CleanHolding() { m_holdings.clear(); }

std::vector<CHolding> COrderHelper::ViewLayoutHolding(int nFlag) const {
  std::vector<CHolding> out;
  // Flag 0 shows all holdings, 1 those of kind 0, and any other flag those of the remaining kinds.
  for (const CHolding& h : m_holdings)
    if (nFlag == 0 || (nFlag == 1) == (h.m_nKind == 0)) out.push_back(h);
  return out;
}

// ---- credit and open interest ------------------------------------------------

namespace {

constexpr double kUnits = 10000.0;  // the records' money and prices are in 1/10,000
constexpr int kExchangeOffset = 480;  // their dates and times are the exchange's (UTC+8)

template <size_t N>
CString Text(const char (&src)[N]) {
  return CString(std::string(src, strnlen(src, N)).c_str());
}

long long Epoch(uint32_t date, uint32_t time) {
  // A date of 0 means no time and stays 0 instead of being converted. The clock gives
  // milliseconds, which are cut to seconds.
  if (!date) return 0;
  return sim::Clock::LocalToMs(static_cast<int>(date), static_cast<int>(time), kExchangeOffset) / 1000;
}

// An open-interest record as the order the layouts show: a position (Q030)
// or one opening fill (Q050).
std::shared_ptr<COrder> OpenInterestOrder(const sim::TdfOpenInterest& r) {
  auto o = std::make_shared<COrder>();
  o->m_strSymbolID = Text(r.symbol);
  o->m_nDealKind = r.dealKind;
  o->m_nAccountKind = 2;
  o->m_nTradeType = r.dealKind == 2 ? 6 : 5;
  o->m_cBS = r.side == 'S' ? 'S' : 'B';
  o->m_strOrderNo = Text(r.number);
  o->m_nMatchNo = static_cast<int>(r.fill);
  o->m_tMatch = o->m_tCreate = Epoch(r.date, r.time);
  o->m_dMatchPrice = o->m_dPrice = r.price / kUnits;
  // Open, ordered and matched volume are the same number here, so views that read any of the three
  // agree.
  o->m_nOIVol = o->m_nVol = o->m_nMatchVol = static_cast<int>(r.quantity);
  // The profit is rounded to a whole unit: a record value of 12345678 is 1234.5678 and becomes
  // 1235.
  o->m_nOIPL = static_cast<int>(std::llround(r.profit / kUnits));
  o->m_dHoldMargin = r.holdingMargin / kUnits;
  o->m_dOrigMargin = r.originalMargin / kUnits;
  o->m_dBalance = r.breakEven / kUnits;
  o->m_nState = ORDER_STATE_OK;
  return o;
}

// One side of an offset: the closing fill or the lot it closed.
std::shared_ptr<COrder> OffsetOrder(const sim::TdfOffset& r, bool closing) {
  // Called twice for each record, once for either side. Symbol, kind and quantity are common to
  // both, while side, number, time and price come from the half asked for.
  auto o = std::make_shared<COrder>();
  o->m_strSymbolID = Text(r.symbol);
  o->m_nDealKind = r.dealKind;
  o->m_nAccountKind = 2;
  o->m_nTradeType = r.dealKind == 2 ? 6 : 5;
  o->m_cBS = (closing ? r.closeSide : r.openSide) == 'S' ? 'S' : 'B';
  o->m_nOffset = closing ? 1 : 0;
  o->m_strOrderNo = closing ? Text(r.closeNumber) : Text(r.openNumber);
  o->m_nMatchNo = static_cast<int>(closing ? r.closeFill : r.openFill);
  o->m_tMatch = o->m_tCreate = closing ? Epoch(r.closeDate, r.closeTime) : Epoch(r.openDate, r.openTime);
  o->m_dMatchPrice = o->m_dPrice = (closing ? r.closePrice : r.openPrice) / kUnits;
  o->m_nMatchVol = o->m_nVol = static_cast<int>(r.quantity);
  o->m_dOffsetPL = closing ? r.profit / kUnits : 0;  // the gain is the closing fill's
  o->m_nState = ORDER_STATE_OK;
  o->m_nReportFlag = ORDER_RPT_FILL;
  return o;
}

template <class Rec, class Make>
int TakePairs(std::shared_ptr<CPairOrderVector>& to, const Rec* p, int n, Make make) {
  // The list is created before the input is checked, so an empty answer leaves an empty list
  // instead of a null pointer. Later calls add to the same list.
  if (!to) to = std::make_shared<CPairOrderVector>();
  if (!p || n <= 0) return 0;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (!p[i].symbol[0]) continue;
    to->push_back(make(p[i]));
    ++kept;
  }
  return kept;
}

}  // namespace

int COrderHelper::SetRecordCreditTDF(const TDFRecord_F023* pRecords, int nCount) {
  if (!pRecords || nCount <= 0) return 0;
  int kept = 0;
  for (int i = 0; i < nCount; ++i) {
    const TDFRecord_F023& r = pRecords[i];
    CCredit c;
    c.m_strSymbol = Text(r.symbol);
    // Entries without a symbol, or of a type other than margin purchase and short sale, are left
    // out and not counted.
    if (c.m_strSymbol.IsEmpty() || (r.type != sim::kTdfMarginPurchase && r.type != sim::kTdfShortSale)) continue;
    c.m_nType = r.type;
    c.m_llVolume = r.quantity;
    c.m_dPrice = r.price / kUnits;
    c.m_dAmount1 = r.collateral / kUnits;
    c.m_dAmount2 = r.guarantee / kUnits;
    // The ratio is kept in hundredths, unlike the money fields: 16650 is 166.5.
    c.m_dPreRatio = r.preRatio / 100.0;
    c.m_tTime = Epoch(r.date, r.time);
    // A fill number or an order number is enough to make the entry a single fill; with neither it
    // is a summary.
    c.m_bDetail = r.fill != 0 || r.number[0] ? TRUE : FALSE;
    c.m_strOrderNo = Text(r.number);
    c.m_llMatchNo = r.fill;
    m_credit.push_back(c);
    ++kept;
  }
  return kept;
}

void COrderHelper::CleanCredit() { m_credit.clear(); }

int COrderHelper::SetOffsetData(const TDFRecord_Q020* pRecords, int nCount) {
  // The opening lot is the first of the pair and its closing fill the second, which is the one
  // that carries the gain.
  return TakePairs(m_offset, pRecords, nCount,
                   [](const sim::TdfOffset& r) { return CPairOrder(OffsetOrder(r, false), OffsetOrder(r, true)); });
}

int COrderHelper::SetRecordOISummaryTDF(const TDFRecord_Q030* pRecords, int nCount) {
  // A position has no counterpart, so the second of the pair is null and readers must test it.
  return TakePairs(m_oiSummary, pRecords, nCount,
                   [](const sim::TdfOpenInterest& r) { return CPairOrder(OpenInterestOrder(r), nullptr); });
}

int COrderHelper::SetRecordOIDetailTDF(const TDFRecord_Q050* pRecords, int nCount) {
  // Opening fills go through the same conversion as the positions but into a list of their own, so
  // loading one does not touch the other.
  return TakePairs(m_oiDetail, pRecords, nCount,
                   [](const sim::TdfOpenInterest& r) { return CPairOrder(OpenInterestOrder(r), nullptr); });
}
