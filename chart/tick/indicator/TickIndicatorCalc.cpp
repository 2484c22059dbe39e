/*
 * Turns the lists of a CStockKey into indicator values, one record per tick and one per minute.
 * Calculate picks the reader by kind: most kinds have a row in FindRule's table and pass through
 * ReadList and then Derive, the others have a reader of their own. Readers that fill m_arTicks
 * leave the folding into m_arMinutes to BuildMinuteSeries, while kinds 74 to 78 write m_arMinutes
 * themselves. m_nReadCount carries over between calls, so a repeated call can go on near the end
 * of a list. GetRange works on what Calculate stored and has to come after it.
 */
#include "TickIndicatorCalc.h"

#include <zephStock.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ExchAuthUtil.h"
#include "TradeUtil.h"

namespace {

// Missing values are found by exact comparison with this, so it has to be stored untouched: a
// marker that went through arithmetic would pass for a real value.
constexpr double kMark = CTickIndicatorCalc::kNoValue;

// Zero passes, negative values do not. Both overloads follow the same rule, one for raw list
// fields and one for doubles.
bool ValidPrice(int v) { return v != static_cast<int>(0x80000000) && v >= 0; }
bool ValidPrice(double v) { return v != kMark && v >= 0; }

// The share of the first value in both; the marker where it cannot be had.
double Ratio(double a, double b) {
  // 30 and 70 give 30. The sum is only used once both markers and a zero divisor are ruled out.
  const double sum = a + b;
  if (a == kMark || b == kMark || sum == 0) return kMark;
  return a / sum * 100;
}

}  // namespace

// The kinds this calculator reads (kinds without a rule read nothing and succeed).
const CTickIndicatorCalc::KindRule* CTickIndicatorCalc::FindRule(int nKind) {
  using F = Form;
  using D = Derived;
  // Columns: kind, list, list for symbol type 2, form, fields a, b and c, strict test, derived
  // step. In the third column 0 keeps the normal list and -1 makes ReadList fail for that symbol
  // type; kind 9 reads list 4, or list 46 for type 2. A field of 0 is not read. Counts rows leave
  // all three at 0 because ReadList has the fields of that form built in.
  static const KindRule kRules[] = {
      {1, 55, 0, F::Counts, 0, 0, 0, true, D::Sources},
      {2, 55, 0, F::Counts, 0, 0, 0, true, D::Ratio},
      {3, 55, 0, F::Counts, 0, 0, 0, true, D::Averages},
      {47, 55, 0, F::Counts, 0, 0, 0, true, D::Averages},
      {4, 55, 0, F::Counts, 0, 0, 0, true, D::AveragesRatio},
      {48, 55, 0, F::Counts, 0, 0, 0, true, D::AveragesRatio},
      {5, 8, 0, F::Pair, 72, 74, 0, false, D::None},
      {49, 8, 0, F::Pair, 72, 74, 0, false, D::None},
      {6, 8, 0, F::Pair, 72, 74, 0, false, D::Ratio},
      {50, 8, 0, F::Pair, 72, 74, 0, false, D::Ratio},
      {7, 55, 0, F::Pair, 61, 62, 0, true, D::None},
      {8, 55, 0, F::Pair, 61, 62, 0, true, D::Ratio},
      {9, 4, 46, F::Pair, 55, 54, 0, false, D::None},
      {10, 4, 46, F::Pair, 55, 54, 0, false, D::Ratio},
      {11, 5, 44, F::Pair, 15, 14, 0, false, D::None},
      {12, 5, 44, F::Pair, 15, 14, 0, false, D::Ratio},
      {13, 2, -1, F::Triple, 40, 42, 97, false, D::None},
      {14, 2, -1, F::Triple, 40, 42, 97, false, D::Ratio},
      {15, 2, -1, F::Triple, 40, 42, 97, false, D::DiffSecond},
      {16, 2, 0, F::Triple, 41, 43, 98, false, D::DiffSecond},
      {17, 2, -1, F::Triple, 117, 118, 119, false, D::Hundredths},
      {18, 2, -1, F::Triple, 117, 118, 119, false, D::RatioHundredths},
      {19, 8, 0, F::Pair, 73, 75, 0, false, D::None},
      {20, 8, 0, F::Pair, 73, 75, 0, false, D::Ratio},
      {23, 19, 0, F::Pair, 72, 74, 0, false, D::None},
      {24, 19, 0, F::Pair, 72, 74, 0, false, D::Ratio},
      {25, 19, 0, F::Pair, 73, 75, 0, false, D::None},
      {26, 19, 0, F::Pair, 73, 75, 0, false, D::Ratio},
      {27, 20, 0, F::Pair, 72, 74, 0, false, D::None},
      {28, 20, 0, F::Pair, 72, 74, 0, false, D::Ratio},
      {29, 20, 0, F::Pair, 73, 75, 0, false, D::None},
      {30, 20, 0, F::Pair, 73, 75, 0, false, D::Ratio},
      {31, 6, 45, F::Triple, 56, 57, 0, false, D::None},
      {32, 6, 45, F::Triple, 56, 57, 0, false, D::Ratio},
      {33, 6, 45, F::Triple, 59, 60, 0, false, D::None},
      {34, 7, 47, F::Pair, 61, 62, 0, false, D::None},
      {35, 7, 47, F::Pair, 61, 62, 0, false, D::Ratio},
      {36, 51, 0, F::FundFlow, 517, 0, 0, true, D::Share},
      {38, 2, 0, F::Triple, 40, 42, 97, false, D::None},
      {39, 2, 0, F::Triple, 40, 42, 97, false, D::RatioBoth},
      {40, 2, 0, F::Triple, 40, 42, 97, false, D::DiffFirst},
      {41, 2, 0, F::Triple, 41, 43, 98, false, D::None},
      {42, 2, 0, F::Triple, 117, 118, 119, false, D::Hundredths},
      {43, 2, 0, F::Triple, 117, 118, 119, false, D::RatioSecondHundredths},
      {45, 2, -1, F::Triple, 41, 43, 98, false, D::None},
      {46, 2, 0, F::Triple, 41, 43, 98, false, D::RatioSecond},
      {51, 21, 0, F::Single, 137, 0, 0, false, D::None},
      {52, 21, 0, F::Single, 138, 0, 0, false, D::None},
      {53, 21, 0, F::Single, 139, 0, 0, false, D::None},
      {54, 21, 0, F::Single, 140, 0, 0, false, D::None},
      {55, 22, 0, F::Single, 141, 0, 0, false, D::None},
      {56, 21, 0, F::Single, 142, 0, 0, false, D::None},
      {57, 21, 0, F::Single, 143, 0, 0, false, D::None},
      {58, 21, 0, F::Single, 144, 0, 0, false, D::None},
      {59, 22, 0, F::Single, 145, 0, 0, false, D::None},
      {60, 21, 0, F::Single, 147, 0, 0, false, D::None},
      {61, 21, 0, F::Single, 148, 0, 0, false, D::None},
      {62, 21, 0, F::Single, 151, 0, 0, false, D::None},
      {65, 33, -1, F::Triple, 40, 97, 0, false, D::DiffNonNeg},
      {66, 33, -1, F::Triple, 42, 97, 0, false, D::DiffNonNeg},
      {69, 8, 0, F::Pair, 72, 74, 0, false, D::Diff},
      {70, 19, 0, F::Pair, 72, 74, 0, false, D::Diff},
      {71, 20, 0, F::Pair, 72, 74, 0, false, D::Diff},
      {73, 55, 0, F::Triple, 122, 123, 0, false, D::DiffNonNeg},
  };
  // Other numbers of the same kinds.
  static const int kAliases[][2] = {{501, 60}, {502, 61}, {701, 5},  {702, 6},  {703, 19}, {704, 20}, {705, 23},
                                    {706, 24}, {707, 25}, {708, 26}, {709, 27}, {710, 28}, {711, 29}, {712, 30}};
  // The loop runs on after a hit, which is harmless while no alias maps to another alias's number.
  // Calculate tests its special kinds against the number it was given, so an alias for one of
  // those would find neither its branch nor a row here.
  for (const auto& a : kAliases)
    if (a[0] == nKind) nKind = a[1];
  for (const KindRule& r : kRules)
    if (r.kind == nKind) return &r;
  return nullptr;
}

// The range starts inverted, so the first value found becomes both its top and its bottom. The
// minute arrays get their full size here and are not resized later; code that writes to them
// checks its index against kMinutes.
CTickIndicatorCalc::CTickIndicatorCalc(int nKind, int nValueType, int nOption, BOOL bTickMode)
    : m_nKind(nKind),
      m_nValueType(nValueType),
      m_dMaxValue(-DBL_MAX),
      m_dMinValue(DBL_MAX),
      m_nOption(nOption),
      m_bTickMode(bTickMode),
      m_arMinutes(kMinutes),
      m_minuteFolded(kMinutes, false) {
  // Data from the key is read through these callables. Only fundFlow, quoteField and exchange are
  // tested before use; the others are called straight away and must be set.
  m_reader.count = [](CStockKey* k, int l) { return k->GetTickCurrentIndex(l); };
  m_reader.field = [](CStockKey* k, int l, int i, int f) { return k->GetTickField(l, i, f); };
  m_reader.tradeTime = [](CStockKey* k, int i) { return k->GetTradeTime(i); };
  m_reader.symbolType = [](CStockKey* k) { return k->GetSymbolType(); };
  m_reader.quoteField = [](CStockKey* k, int f) { return k->GetField(f); };
  m_reader.exchange = [](CStockKey* k) { return k->GetExchID(); };
  m_reader.doubleField = [](CStockKey* k, int l, int i, int f) { return k->GetDoubleTickField(l, i, f); };
  m_reader.decimals = [](CStockKey* k) { return k->GetDecimalPt(); };
  m_reader.fundFlow = [](CStockKey* k) { return k->GetFundFlowValue(); };
  m_reader.linked = [](CStockKey* k) { return k->GetRelatedStockKey(); };
  m_reader.innerCount = [](CStockKey* k) { return k->GetInnerValueCurrentIndex(); };
  m_reader.innerField = [](CStockKey* k, int i, int f) { return k->GetInnerValueTickField(i, f); };
  m_reader.innerPreClose = [](CStockKey* k) { return k->GetInnerValueByPreClose(); };
}

CTickIndicatorCalc::~CTickIndicatorCalc() = default;

// The result tells whether the reader succeeded, not whether there is anything to show: a kind
// without a rule gives TRUE with no records read. The outcome of the minute fold is not passed on.
BOOL CTickIndicatorCalc::Calculate(CStockKey* pKey, int nKind) {
  // Kept before a reader runs, because the readers move m_nReadCount on and the fold needs to know
  // where the new records begin.
  const int from = m_nReadCount;
  BOOL result = FALSE;
  if (pKey) {
    const KindRule* r = FindRule(nKind);
    // The order of the two fields is what tells these kinds apart: 67 puts field 42 first, 68 and
    // 72 put field 40 first.
    if (nKind == 67 || nKind == 68 || nKind == 72) {
      result = ReadDifferences(pKey, nKind == 67 ? 42 : 40, nKind == 67 ? 40 : 42);
    } else if (nKind >= 74 && nKind <= 77) {
      result = ReadMinuteTotals(pKey, nKind);
    } else if (nKind == 78) {
      result = ReadMinuteDouble(pKey);
    } else if (nKind == 21 || nKind == 22) {
      result = ReadShare(pKey, nKind == 21 ? 72 : 74, nKind == 21 ? 40 : 42);
    } else if (nKind == 37 || nKind == 63) {
      result = ReadScaledDouble(pKey, nKind == 63);
    } else if (nKind == 44) {
      result = ReadInnerValues(pKey);
    } else if (nKind == 64) {
      result = ReadLinked(pKey);
    } else if (!r) {
      result = TRUE;  // a kind without a routine reads nothing
    } else {
      int derivedFrom = 0;
      result = ReadList(pKey, *r, &derivedFrom);
      if (result) Derive(*r, derivedFrom);
    }
  } else if (nKind >= 74 && nKind <= 78) {
    ResetMinutes();  // the minute-direct kinds drop their minutes without a key
  }
  // Folds only the records between the old and the new count. Kinds 74 to 78 do not fill
  // m_arTicks, so with that array empty the fold returns at once and leaves their minutes alone.
  BuildMinuteSeries(pKey, nKind, from, m_nReadCount);
  return result;
}

// Reads the new part of one list into m_arTicks as the rule says and hands back the index from
// which Derive must work. An empty list clears the records and fails without moving m_nReadCount.
BOOL CTickIndicatorCalc::ReadList(CStockKey* pKey, const KindRule& r, int* pDerivedFrom) {
  int list = r.list;
  if (m_reader.symbolType(pKey) == 2) {
    if (r.indexList < 0) {  // index symbols read an adjusted list this calculator does not build
      m_arTicks.clear();
      return FALSE;
    }
    if (r.indexList > 0) list = r.indexList;
  }
  const int n = m_reader.count(pKey, list);
  if (n <= 0) {
    m_arTicks.clear();
    return FALSE;
  }
  // The old size is needed after the resize: the Counts form takes its starting point from it, not
  // from the read count.
  const int before = static_cast<int>(m_arTicks.size());
  m_arTicks.resize(static_cast<size_t>(n));
  // With nothing new the last record is read again, since it may still be changing: 240 read and
  // 240 present start at 239, 240 read and 242 present start at 240.
  int s = m_nReadCount == n ? std::max(n - 1, 0) : m_nReadCount;
  if (r.form == Form::Counts) s = std::max(before - 1, 0);
  // Asked once per call and given to each record read in it, so records from different calls can
  // hold different values.
  const double fundFlow = r.form == Form::FundFlow && m_reader.fundFlow ? m_reader.fundFlow(pKey) : kMark;
  // A list shorter than the read count would otherwise start past its end; now at least its last
  // record is read.
  s = std::min(s, n - 1);
  const int fromCount = m_nReadCount;
  auto F = [&](int i, int f) { return m_reader.field(pKey, list, i, f); };
  for (int i = s; i < n; i++) {
    const int t = F(i, 47);
    CTickIndRec& rec = m_arTicks[static_cast<size_t>(i)];
    if (r.form == Form::Counts) {
      const int f14 = F(i, 14), f15 = F(i, 15), f722 = F(i, 722), f723 = F(i, 723);
      // A record that fails the test is passed over, not removed: it keeps its place and whatever
      // it held, so indexes in m_arTicks stay equal to indexes in the list.
      if (!CTradeUtil::IsValidTimeOfDay(t) || !ValidPrice(f14) || !ValidPrice(f15) || !ValidPrice(f722) ||
          !ValidPrice(f723))
        continue;
      rec.nTime = t;
      // The pairs cross over: count 723 belongs to source 15, count 722 to source 14. Derive
      // divides each source by the count of the same number, so the two pairs must be kept
      // together.
      rec.nCount1 = f723;
      rec.nCount2 = f722;
      rec.dSource1 = f15;
      rec.dSource2 = f14;
      continue;
    }
    // Unused fields read as 0. The strict test below skips them by their number, not by their
    // value.
    const int a = r.a ? F(i, r.a) : 0, b = r.b ? F(i, r.b) : 0, c = r.c ? F(i, r.c) : 0;
    // Strict rules want a valid time of day and no negative field. The others ask only for a time
    // above 0 and take the fields as they come, which leaves markers and signs for Derive to deal
    // with.
    if (r.strict) {
      if (!CTradeUtil::IsValidTimeOfDay(t) || (r.a && !ValidPrice(a)) || (r.b && !ValidPrice(b)) ||
          (r.c && !ValidPrice(c)))
        continue;
    } else if (t <= 0) {
      continue;
    }
    rec.nTime = t;
    if (r.form == Form::Single) {
      // A single value goes into dValue3, the one GetRange scans when a kind has one series.
      rec.dValue3 = a;
    } else if (r.form == Form::FundFlow) {
      rec.dValue1 = a;
      rec.dValue2 = fundFlow;
    } else {
      rec.dValue1 = a;
      rec.dValue2 = b;
      // Triple rows without a third field leave dValue3 alone here; kinds 65, 66 and 73 get it
      // from Derive as a difference.
      if (r.form == Form::Triple && r.c) rec.dValue3 = c;
    }
  }
  m_nReadCount = n;
  // The derived values from the old read count, or the last record when nothing was new.
  *pDerivedFrom = r.derived == Derived::Sources ? 0 : fromCount >= n ? n - 1 : fromCount;
  // Averages go by the old array size: 10 records before and 12 now start at 10, while 10 before
  // and 10 now start at 9.
  if (r.derived == Derived::Averages) *pDerivedFrom = before >= n ? n - 1 : std::min(before, n - 1);
  if (r.derived == Derived::AveragesRatio)
    for (int i = *pDerivedFrom; i < n; i++) m_arTicks[static_cast<size_t>(i)].nTime = F(i, 47);
  return TRUE;
}

// Index of the first record to read from a list of n. With 240 already read, n = 240 gives 239 and
// n = 242 gives 240. An empty list gives 0, and the caller's loop then does not run.
int CTickIndicatorCalc::StartIndex(int n) const {
  return std::min(m_nReadCount == n ? std::max(n - 1, 0) : m_nReadCount, std::max(n - 1, 0));
}

// Share of a list 8 value in the difference of two list 2 fields, for symbol type 2 only. Other
// symbols get n records with no values filled in, and the call still succeeds.
BOOL CTickIndicatorCalc::ReadShare(CStockKey* pKey, int nField8, int nField2) {
  const int n = std::max(m_reader.count(pKey, 8), 0);
  m_arTicks.resize(static_cast<size_t>(n));
  if (m_reader.symbolType(pKey) == 2) {
    for (int i = StartIndex(n); i < n; i++) {
      CTickIndRec& rec = m_arTicks[static_cast<size_t>(i)];
      rec.nTime = m_reader.field(pKey, 8, i, 47);
      rec.dValue1 = m_reader.field(pKey, 8, i, nField8);
      // Both lists are read at the same index, so they must run in step. The cast comes before the
      // subtraction and keeps it out of int arithmetic.
      rec.dValue2 = static_cast<double>(m_reader.field(pKey, 2, i, nField2)) - m_reader.field(pKey, 2, i, 97);
      // 50 against a difference of 200 gives 25; a difference of 0 or less has no share.
      rec.dValue3 = rec.dValue2 > 0 ? rec.dValue1 / rec.dValue2 * 100 : kMark;
    }
  }
  m_nReadCount = n;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadScaledDouble(CStockKey* pKey, bool bNegate) {
  const int n = std::max(m_reader.count(pKey, 55), 0);
  m_arTicks.resize(static_cast<size_t>(n));
  // With 2 decimals the factor is 100, so 1.25 is stored as 125, or as -125 for kind 63.
  const double scale = std::pow(10.0, m_reader.decimals(pKey));
  for (int i = StartIndex(n); i < n; i++) {
    const int t = m_reader.field(pKey, 55, i, 47);
    if (!CTradeUtil::IsValidTimeOfDay(t)) continue;
    const double v = m_reader.doubleField(pKey, 55, i, 644);
    // Zero counts as no value here, unlike in ValidPrice. The record keeps its place without a
    // time of its own, and GetRange passes over records whose time is not above 0.
    if (v == kMark || v == 0) continue;
    CTickIndRec& rec = m_arTicks[static_cast<size_t>(i)];
    rec.nTime = t;
    rec.dValue3 = bNegate ? -(v * scale) : v * scale;
  }
  m_nReadCount = n;
  return TRUE;
}

// Rebuilds all records on each call, with two points at the previous close ahead of the inner
// values. Without a usable first session it fails before touching the old records.
BOOL CTickIndicatorCalc::ReadInnerValues(CStockKey* pKey) {
  const int session = m_reader.tradeTime(pKey, 0);
  if (session <= 0 || session == static_cast<int>(0x80000000)) return FALSE;
  const int count = std::max(m_reader.innerCount(pKey), 0);
  const int n = count + 2;
  m_arTicks.assign(static_cast<size_t>(n), CTickIndRec());
  const double preClose = m_reader.innerPreClose(pKey);
  // The session is packed as HHMMHHMM and only its start is wanted: 9301130 gives 9 and 30, so
  // 34200 seconds.
  m_arTicks[0].nTime = (session / 1000000) * 3600 + ((session / 10000) % 100) * 60;
  m_arTicks[0].dValue3 = preClose;
  // Without inner values the second point is the quote's own time.
  m_arTicks[1].nTime = count > 0 ? m_reader.innerField(pKey, 0, 47) : m_reader.quoteField ? m_reader.quoteField(pKey, 47) : 0;
  m_arTicks[1].dValue3 = preClose;
  // Record k holds inner value k - 2. Records 1 and 2 share the first inner value's time, so the
  // line steps from the previous close to that value; in the minute fold the later record wins.
  for (int k = 2; k < n; k++) {
    CTickIndRec& rec = m_arTicks[static_cast<size_t>(k)];
    const int t = m_reader.innerField(pKey, k - 2, 47);
    if (t > 0) {
      rec.nTime = t;
      rec.dValue3 = m_reader.innerField(pKey, k - 2, 48);
    } else {
      rec.dValue3 = kMark;
    }
  }
  m_nReadCount = n;
  return TRUE;
}

// Takes list 38 from the linked key, or from the nearest key along the links that has any records.
// The given key itself is the start when it has no link.
BOOL CTickIndicatorCalc::ReadLinked(CStockKey* pKey) {
  CStockKey* k = m_reader.linked(pKey);
  if (!k) k = pKey;
  // Two keys may link each other (a contract and its spot): each is asked once.
  std::vector<CStockKey*> seen;
  // If A and B link each other and both lists are empty, the walk from A goes B, A, then meets B
  // again and stops; the count below then makes the call fail.
  while (k && m_reader.count(k, 38) <= 0 && std::find(seen.begin(), seen.end(), k) == seen.end()) {
    seen.push_back(k);
    k = m_reader.linked(k);
  }
  const int n = k ? m_reader.count(k, 38) : 0;
  if (n <= 0) {
    m_arTicks.clear();
    return FALSE;
  }
  m_arTicks.resize(static_cast<size_t>(n));
  // The decimals are those of the key whose list is read, which need not be pKey: 4505 with 2
  // decimals becomes 45.05.
  const double scale = std::pow(10.0, m_reader.decimals(k));
  for (int i = StartIndex(n); i < n; i++) {
    const int t = m_reader.field(k, 38, i, 47);
    if (t <= 0) continue;
    CTickIndRec& rec = m_arTicks[static_cast<size_t>(i)];
    rec.nTime = t;
    rec.dValue3 = m_reader.field(k, 38, i, 357) / scale;
  }
  m_nReadCount = n;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadMinuteDouble(CStockKey* pKey) {
  const int n = m_reader.count(pKey, 55);
  // Starts at the last known record even when new ones have come, so a record that was still
  // changing is read once more.
  for (int i = std::min(m_nReadCount, std::max(n - 1, 0)); i < n; i++) {
    const int t = m_reader.field(pKey, 55, i, 47);
    if (!CTradeUtil::IsValidTimeOfDay(t)) continue;
    int time = t;
    const int m = GetMinuteIndex(pKey, &time);
    if (m < 0 || m >= kMinutes) continue;
    CMinuteIndRec& rec = m_arMinutes[static_cast<size_t>(m)];
    rec.nTime = t;
    rec.nCount1 = rec.nCount2 = 0;
    rec.nFirstTick = rec.nLastTick = i;
    m_minuteFolded[static_cast<size_t>(m)] = true;
    // -1 means that no minute has been stored yet; the first one found takes its value whatever
    // its index.
    if (m_nLastMinute == -1) {
      m_nLastMinute = m;
    } else {
      if (m == 0) continue;  // the first minute keeps the value it had
      m_nLastMinute = std::max(m_nLastMinute, m);
    }
    const double v = m_reader.doubleField(pKey, 55, i, 976);
    // An unusable value leaves the minute's earlier one standing, though its time and tick index
    // have already moved on.
    if (ValidPrice(v)) rec.dValue3 = v;
  }
  if (n > 0) m_nReadCount = n;
  return TRUE;
}

// Takes field 517 of list 51 from two fields of list 55, matching the records by time.
// m_nReadCount only moves when the whole pass succeeds.
BOOL CTickIndicatorCalc::ReadDifferences(CStockKey* pKey, int nFieldA, int nFieldB) {
  const int n = m_reader.count(pKey, 55), n51 = m_reader.count(pKey, 51);
  if (n <= 0 || n51 <= 0) {
    m_arTicks.clear();
    return FALSE;
  }
  m_arTicks.resize(static_cast<size_t>(n));
  const int s = std::min(m_nReadCount == n ? std::max(n - 1, 0) : m_nReadCount, n - 1);
  // j only goes forward, so both lists must be in time order. It stays on a match, which lets
  // several records with one time share the same partner.
  int j = s;
  for (int i = s; i < n; i++) {
    const int t = m_reader.field(pKey, 55, i, 47);
    if (!CTradeUtil::IsValidTimeOfDay(t)) continue;
    while (j < n51) {
      const int tj = m_reader.field(pKey, 51, j, 47);
      if (CTradeUtil::IsValidTimeOfDay(tj) && tj == t) break;
      j++;
    }
    if (j >= n51) {  // a minute list 51 does not have: the kind fails as a whole
      m_arTicks.clear();
      return FALSE;
    }
    const int a = m_reader.field(pKey, 55, i, nFieldA), b = m_reader.field(pKey, 55, i, nFieldB);
    const int c = m_reader.field(pKey, 51, j, 517);
    if (!ValidPrice(a) || !ValidPrice(b) || !ValidPrice(c)) continue;
    CTickIndRec& rec = m_arTicks[static_cast<size_t>(i)];
    rec.nTime = t;
    rec.dValue1 = a - c;
    // The second difference is stored twice, so it is also there for code that looks at dValue3
    // alone.
    rec.dValue2 = rec.dValue3 = b - c;
  }
  m_nReadCount = n;
  return TRUE;
}

// Writes two sums per minute and their difference. Kinds 74 and 75 store the totals, 76 and 77 the
// growth since the previous minute that holds data; 75 and 77 use the second set of fields.
BOOL CTickIndicatorCalc::ReadMinuteTotals(CStockKey* pKey, int nKind) {
  const bool bGuard = m_reader.quoteField && m_reader.exchange;
  if (!pKey || (bGuard && CExchAuthUtil::IsTWClose(m_reader.exchange(pKey), m_reader.quoteField(pKey, 714)) &&
                CExchAuthUtil::IsInTradingTime(m_reader.quoteField(pKey, 5)))) {
    ResetMinutes();
    return FALSE;
  }
  const bool second = nKind == 75 || nKind == 77, increments = nKind == 76 || nKind == 77;
  const int a1 = second ? 799 : 795, a2 = second ? 801 : 797, b1 = second ? 798 : 794, b2 = second ? 800 : 796;
  // An unusable part counts as 0, so one good field is enough for a sum.
  auto sum = [&](int i, int f1, int f2) {
    double v = 0;
    for (int f : {f1, f2}) {
      const int x = m_reader.field(pKey, 55, i, f);
      if (ValidPrice(x)) v += x;
    }
    return v;
  };
  const int n = m_reader.count(pKey, 55);
  for (int i = std::min(m_nReadCount, std::max(n - 1, 0)); i < n; i++) {
    const int t = m_reader.field(pKey, 55, i, 47);
    if (!CTradeUtil::IsValidTimeOfDay(t)) continue;
    int time = t;
    const int m = GetMinuteIndex(pKey, &time);
    if (m < 0 || m >= kMinutes) continue;
    // Taken before m_nLastMinute is raised on the next line; afterwards the very first minute
    // could no longer be told from a later one.
    const bool first = m_nLastMinute == -1;
    m_nLastMinute = std::max(m_nLastMinute, m);
    CMinuteIndRec& rec = m_arMinutes[static_cast<size_t>(m)];
    rec.nTime = t;
    rec.nCount1 = rec.nCount2 = 0;
    rec.nFirstTick = rec.nLastTick = i;
    m_minuteFolded[static_cast<size_t>(m)] = true;
    const double a = sum(i, a1, a2), b = sum(i, b1, b2);
    double d1 = a, d2 = b;
    if (increments) {
      // The search starts at m - 1, so a second record in the same minute is again measured
      // against the minute before and not against itself. Totals of 1000 in minute 4 and 1200 in
      // minute 5 give 200; the first minute stored keeps its full total.
      if (!first) {
        // From the totals of the nearest earlier minute that holds data.
        const CMinuteIndRec* p = nullptr;
        for (int k = m - 1; k >= 0 && !p; k--)
          if (CTradeUtil::IsValidTimeOfDay(m_arMinutes[static_cast<size_t>(k)].nTime)) p = &m_arMinutes[static_cast<size_t>(k)];
        d1 = a - (p ? p->nCount1 : 0);
        d2 = b - (p ? p->nCount2 : 0);
      }
      // These hold the running totals, not the increments, because later minutes subtract them.
      rec.nCount1 = static_cast<int>(a);
      rec.nCount2 = static_cast<int>(b);
    } else {
      rec.dSource1 = rec.dSource2 = 0;
    }
    rec.dValue1 = d1;
    rec.dValue2 = d2;
    rec.dValue3 = d1 >= 0 && d2 >= 0 ? d2 - d1 : kMark;
    // A falling total gives a negative increment and zeroes all three values: 1000 followed by 900
    // shows 0. The stored total is still 900, so the next minute counts on from there.
    if (rec.dValue3 == kMark || (increments && first && rec.dValue3 == 0))
      rec.dValue1 = rec.dValue2 = rec.dValue3 = 0;
  }
  if (n != 0) m_nReadCount = n;
  return TRUE;
}

// Works in place from the given index on. It must cover freshly read records only, as the
// Hundredths step would scale an already scaled value a second time.
void CTickIndicatorCalc::Derive(const KindRule& r, int from) {
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < m_arTicks.size(); i++) {
    CTickIndRec& x = m_arTicks[i];
    // The values as they were read. Cases that first replace dValue1 and dValue2 have to use the
    // record's fields instead of these copies.
    const double a = x.dValue1, b = x.dValue2;
    switch (r.derived) {
      case Derived::None:
        break;
      case Derived::Sources:
        x.dValue1 = x.dSource1;
        x.dValue2 = x.dSource2;
        break;
      case Derived::Ratio:
        if (r.form == Form::Counts) {  // kind 2: the sources first
          x.dValue1 = x.dSource1;
          x.dValue2 = x.dSource2;
        }
        // Two values of 0 or less have no ratio; if just one is above 0, Ratio decides.
        x.dValue3 = (x.dValue1 <= 0 && x.dValue2 <= 0) ? kMark : Ratio(x.dValue1, x.dValue2);
        break;
      case Derived::RatioBoth:
        x.dValue3 = a > 0 && b > 0 ? Ratio(a, b) : kMark;
        break;
      case Derived::RatioSecond:
        x.dValue3 = b > 0 && a != 0 ? Ratio(a, b) : kMark;
        break;
      case Derived::Diff:
        x.dValue3 = a == kMark || b == kMark ? kMark : a - b;
        break;
      case Derived::DiffNonNeg:
        x.dValue3 = a >= 0 && b >= 0 ? a - b : kMark;
        break;
      case Derived::DiffSecond:
        x.dValue3 = b > 0 && a != kMark ? a - b : kMark;
        break;
      case Derived::DiffFirst:
        x.dValue3 = a > 0 && b != kMark ? a - b : kMark;
        break;
      case Derived::Hundredths:
        x.dValue1 *= 0.01;
        x.dValue2 *= 0.01;
        x.dValue3 *= 0.01;
        break;
      case Derived::RatioHundredths:
      case Derived::RatioSecondHundredths: {
        const bool second = r.derived == Derived::RatioSecondHundredths;
        // Worked out from the unscaled copies; scaling both parts alike would not change a ratio.
        x.dValue3 = second ? (b > 0 && a != 0 ? Ratio(a, b) : kMark) : ((a <= 0 && b <= 0) ? kMark : Ratio(a, b));
        if (x.dValue3 != kMark) {
          x.dValue1 *= 0.01;
          x.dValue2 *= 0.01;
        }
        break;
      }
      case Derived::Share:  // no fund-flow value: the share stays as it was
        // 25 out of 200 gives 12.5.
        if (b > 0 && b != kMark) x.dValue3 = a / b * 100;
        break;
      case Derived::Averages:
      case Derived::AveragesRatio:
        // The sources are doubles, so the quotient keeps its fraction. A count of 0 leaves the
        // value as it was instead of dividing by it.
        if (x.nCount1 > 0) x.dValue1 = x.dSource1 / x.nCount1;
        if (x.nCount2 > 0) x.dValue2 = x.dSource2 / x.nCount2;
        if (r.derived == Derived::AveragesRatio)
          x.dValue3 = (x.dValue1 <= 0 && x.dValue2 <= 0) ? kMark : Ratio(x.dValue1, x.dValue2);
        break;
    }
  }
}

// Folds ticks nFrom up to, but not including, nTo into their minutes. Later ticks overwrite
// earlier ones, so a minute ends up with the values of its last tick.
BOOL CTickIndicatorCalc::BuildMinuteSeries(CStockKey* pKey, int, int nFrom, int nTo) {
  const int c = static_cast<int>(m_arTicks.size());
  if (c == 0 || nFrom > c || nTo > c) return FALSE;
  // Without new ticks the range would be empty; stepping back by one folds the last tick again,
  // which the readers may have refreshed.
  nFrom = std::min(nFrom, std::max(nTo - 1, 0));
  for (int i = nFrom; i < nTo; i++) {
    const CTickIndRec& t = m_arTicks[static_cast<size_t>(i)];
    if (!CTradeUtil::IsValidTimeOfDay(t.nTime)) continue;
    int time = t.nTime;
    const int m = GetMinuteIndex(pKey, &time);
    m_nLastMinute = m;
    if (m < 0 || m >= kMinutes) continue;
    CMinuteIndRec& rec = m_arMinutes[static_cast<size_t>(m)];
    // Copies only the tick part of the record, so the minute's first and last tick indexes
    // survive.
    static_cast<CTickIndRec&>(rec) = t;
    // Cut down to the full minute: 34265 becomes 34260.
    rec.nTime = t.nTime - t.nTime % 60;
    // The flag tells a minute's first tick from the later ones; only that one sets nFirstTick.
    if (!m_minuteFolded[static_cast<size_t>(m)]) {
      rec.nFirstTick = i;
      rec.nLastTick = i;
      m_minuteFolded[static_cast<size_t>(m)] = true;
    }
    rec.nLastTick = std::max(rec.nLastTick, i);
  }
  return TRUE;
}

// Minutes of trading up to a time, with the breaks left out; -1 for a missing key or an invalid
// time. *pTime is only read. With sessions 9301130 and 13001500, 13:30 is 120 + 30 = 150.
int CTickIndicatorCalc::GetMinuteIndex(CStockKey* pKey, int* pTime) {
  if (!pKey || !pTime || !CTradeUtil::IsValidTimeOfDay(*pTime)) return -1;
  const int t = *pTime;
  int sum = 0;
  for (int k = 0; k < 4; k++) {
    const int v = m_reader.tradeTime(pKey, k);
    // Fewer than four sessions end the list early. A time after the last close then gets the full
    // length, 240 in the example above.
    if (v <= 0 || v == static_cast<int>(0x80000000)) break;
    const int start = (v / 1000000) * 3600 + ((v / 10000) % 100) * 60;
    const int end = ((v % 10000) / 100) * 3600 + (v % 100) * 60;
    // Both ends belong to the session, so 11:30 and 13:00 both give 120 and share one minute
    // record.
    if (start <= t && t <= end) {
      sum += t - start;
      break;
    }
    sum += end - start;
  }
  return sum / 60;
}

// Clears as far as the last minute used and then marks the minutes as empty with -1, the value the
// minute readers test for. m_nReadCount stays, so records already read are not folded in again by
// this alone.
void CTickIndicatorCalc::ResetMinutes() {
  for (int m = 0; m <= m_nLastMinute && m < kMinutes; m++) {
    m_arMinutes[static_cast<size_t>(m)] = CMinuteIndRec();
    m_minuteFolded[static_cast<size_t>(m)] = false;
  }
  m_nLastMinute = -1;
}

// With the count back at 0, readers that start from it go through their list from the first record
// again.
void CTickIndicatorCalc::ResetAll() {
  m_nReadCount = 0;
  ResetMinutes();
  m_dMaxValue = -DBL_MAX;
  m_dMinValue = DBL_MAX;
}

// Finds the lowest and highest value between two indexes, both included, of ticks or minutes
// depending on the mode. FALSE means an unusable index range; TRUE may also mean that no value was
// found and the stored range was kept.
BOOL CTickIndicatorCalc::GetRange(int nFrom, int nTo, BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  const int count = m_bTickMode ? GetTickCount() : GetMinuteCount();
  if (count == 0 || nFrom >= count || nTo >= count || nFrom < 0 || nFrom > nTo) return FALSE;
  double hi = -DBL_MAX, lo = DBL_MAX;
  const int s = GetSeriesCount(m_nValueType);
  auto rec = [&](int i) -> const CTickIndRec& {
    return m_bTickMode ? m_arTicks[static_cast<size_t>(i)] : m_arMinutes[static_cast<size_t>(i)];
  };
  // Takes the value as a member pointer, so one loop serves all three. Records without a time or
  // with the marker do not count.
  auto scan = [&](double CTickIndRec::*value) {
    for (int i = nFrom; i <= nTo; i++) {
      const CTickIndRec& r = rec(i);
      if (r.nTime <= 0 || r.*value == kMark) continue;
      hi = std::max(hi, r.*value);
      lo = std::min(lo, r.*value);
    }
  };
  if (s >= 2) {
    scan(&CTickIndRec::dValue1);
    scan(&CTickIndRec::dValue2);
    if (s == 3) scan(&CTickIndRec::dValue3);
  } else if (m_nOption) {
    hi = 100;
    lo = 0;
  } else {
    scan(&CTickIndRec::dValue3);
  }
  if (hi < lo) return TRUE;  // nothing with a value: the range stays
  // Tick mode takes the new range as it is, minute mode only lets it grow. With 10 to 50 stored
  // and 20 to 40 found, the first becomes 20 to 40 and reports a change, the second stays at 10 to
  // 50 and reports none.
  if (m_bTickMode) {
    if (pChanged) *pChanged = hi != m_dMaxValue || lo != m_dMinValue;
    m_dMaxValue = hi;
    m_dMinValue = lo;
  } else {
    if (pChanged) *pChanged = hi > m_dMaxValue || lo < m_dMinValue;
    m_dMaxValue = std::max(m_dMaxValue, hi);
    m_dMinValue = std::min(m_dMinValue, lo);
  }
  return TRUE;
}

// The records still belong to the calculator, and the next Calculate may resize the array and
// leave this pointer dangling. Without records the result is null and *ppOut is not written.
CTickIndRec* CTickIndicatorCalc::GetTickRecords(CTickIndRec** ppOut) {
  if (m_arTicks.empty()) return nullptr;
  if (ppOut) *ppOut = m_arTicks.data();
  return m_arTicks.data();
}

// Never null, as the array has its full size from the start. Entries up to kMinutes exist even
// where no minute has been stored.
CMinuteIndRec* CTickIndicatorCalc::GetMinuteRecords(CMinuteIndRec** ppOut) {
  if (ppOut) *ppOut = m_arMinutes.data();
  return m_arMinutes.data();
}
