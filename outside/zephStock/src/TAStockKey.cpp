// Today's indicator values and minute bars of a key. The live values are the
// newest records of the same series GetNewTAData serves (sim/TA.h), so a
// chart's last bar and its history never disagree.
#include <climits>
#include <cstdio>
#include <mutex>
#include <set>

#include "TickInternal.h"
#include "sim/Market.h"
#include "sim/TA.h"
#include "zephStock.h"

namespace {
void LogNoLive(const char* what) {
  static std::mutex m;
  static std::set<std::string> logged;
  std::lock_guard<std::mutex> g(m);
  // One line per distinct text for the whole process, whichever key asks.
  if (logged.insert(what).second) std::fprintf(stderr, "zephStock: no live %s in this market\n", what);
}

int MinutesOf(int freq) {
  static const int kMinutes[] = {1, 5, 10, 15, 30, 60};
  // Frequencies 2 to 7 index the table, so 5 gives kMinutes[3] = 15. The 0 for any other value is
  // what callers test for "not a minute frequency", and it also guards the m_minutes index.
  return freq >= 2 && freq <= 7 ? kMinutes[freq - 2] : 0;
}

template <class Rec>
BOOL Fill(bool ok, const sim::TARecord& r, Rec* rec, int n) {
  // On failure the caller's record is left as it was, so the result must be checked before reading
  // it. n must fit both value arrays.
  if (!ok || !rec) return FALSE;
  rec->date = r.date;
  rec->pad = 0;
  for (int i = 0; i < n; ++i) rec->value[i] = r.v[i];
  return TRUE;
}
}  // namespace

// The cast has no runtime check: it holds only while the object really is a CStockKey, so a bare
// CTAStockKey must not reach it.
const CStockKey& CTAStockKey::Key() const { return static_cast<const CStockKey&>(*this); }

// Each getter differs just in its kind and value count. The null checks come before TAToday in the
// && chain because it is passed *m_market and m_symbol->index; n must match the record type named
// beside it.
#define ZSTOCK_INSTANT(Name, Rec, kind, n)                                           \
  BOOL CTAStockKey::Name(Rec* rec) const {                                           \
    sim::TARecord r;                                                                 \
    bool ok = rec && m_market && m_symbol && sim::TAToday(*m_market, m_symbol->index, kind, &r); \
    return Fill(ok, r, rec, n);                                                \
  }

ZSTOCK_INSTANT(GetInstant_AvgTrade, TAData_1, 16, 1)
ZSTOCK_INSTANT(GetInstant_OI, TAData_1, 22, 1)
ZSTOCK_INSTANT(GetInstant_BasDif, TAData_1, 23, 1)
ZSTOCK_INSTANT(GetInstant_InnerValue, TAData_1, 24, 1)
ZSTOCK_INSTANT(GetInstant_TimeValue, TAData_1, 28, 1)
ZSTOCK_INSTANT(GetInstant_Volatility, TAData_1, 29, 1)
ZSTOCK_INSTANT(GetInstant_Delta, TAData_1, 30, 1)
ZSTOCK_INSTANT(GetInstant_Gamma, TAData_1, 31, 1)
ZSTOCK_INSTANT(GetInstant_Theta, TAData_1, 32, 1)
ZSTOCK_INSTANT(GetInstant_Vega, TAData_1, 33, 1)
ZSTOCK_INSTANT(GetInstant_Rho, TAData_1, 34, 1)
ZSTOCK_INSTANT(GetInstant_TheoryPrice, TAData_1, 35, 1)
ZSTOCK_INSTANT(GetInstant_VolatilityImply, TAData_1, 37, 1)
ZSTOCK_INSTANT(GetInstant_ProbVolatility, TAData_1, 36, 1)
ZSTOCK_INSTANT(GetInstant_ProbVolatilityImply, TAData_1, 38, 1)
ZSTOCK_INSTANT(GetInstant_RatioVol, TAData_1, 39, 1)
ZSTOCK_INSTANT(GetInstant_OIPC, TAData_1, 40, 1)
ZSTOCK_INSTANT(GetInstant_StockValue, TAData_1, 59, 1)
ZSTOCK_INSTANT(GetInstant_BidAsk, TAData_2, 14, 2)
ZSTOCK_INSTANT(GetInstant_AvgBidAsk, TAData_2, 15, 2)
#undef ZSTOCK_INSTANT

// The opening figures are the same for the whole market and one symbol here.
BOOL CTAStockKey::GetInstant_OpenBidAsk(TAData_2* rec, BOOL market) const {
  sim::TARecord r;
  bool ok = rec && m_market && m_symbol &&
            sim::TAToday(*m_market, m_symbol->index, market ? sim::kTAOpenBidAskMarket2 : 13, &r);
  return Fill(ok, r, rec, 2);
}

BOOL CTAStockKey::GetInstant_InOut(TAData_2* rec, int type) const {
  // Other types are refused here because TAToday would be asked for whatever kind number came in,
  // and its values copied as a pair.
  if (type != 11 && type != 12) return FALSE;
  sim::TARecord r;
  bool ok = rec && m_market && m_symbol && sim::TAToday(*m_market, m_symbol->index, type, &r);
  return Fill(ok, r, rec, 2);
}

BOOL CTAStockKey::UpdateMinTickData(int freq) {
  const int minutes = MinutesOf(freq);
  if (!minutes || !m_symbol) return FALSE;
  const sim::Exchange* e = m_market ? m_market->GetUniverse().FindExchange(m_symbol->exchange) : nullptr;
  const CStockKey& k = Key();
  // Field 3 without a value dates the bars 0 instead of letting the marker value through as a
  // date.
  const int date = k.GetField(3) == kStockNoValue ? 0 : k.GetField(3);
  // The bars are rebuilt whole from the first GetTickCurrentIndex(1) trades, so they hold no trade
  // the key's own list 1 has not reached. Refresh list 1 first to move them on. Without an
  // exchange the offset falls back to 480 minutes, UTC+8.
  m_minutes[freq] = zstock::MinuteBars(
      zstock::TradesOf(m_symbol->id, false, static_cast<size_t>(k.GetTickCurrentIndex(1))), minutes,
      e ? e->utcOffsetMinutes : 480, date);
  return TRUE;
}

const std::vector<ZephMinTick>& CTAStockKey::GetMinTickData(int freq) const {
  // A shared empty list lets an unsupported frequency return a valid reference without indexing
  // m_minutes out of range.
  static const std::vector<ZephMinTick> kNone;
  return MinutesOf(freq) ? m_minutes[freq] : kNone;
}

int CTAStockKey::GetNewMinTickData(int list, int freq, ZephMinTick** out, BOOL update) {
  if (out) *out = nullptr;
  // List 11 of an index is its second line (the statistics chart's kinds 11
  // and 12); the model keeps one line per index, so both lists give its bars.
  if (!out || (list != 1 && list != 11)) {
    if (list != 1 && list != 11) LogNoLive("minute bars of lists other than 1 and 11");
    return 0;
  }
  // Without update the bars of the last UpdateMinTickData are served, however old; with it, a
  // failed refresh returns 0 rather than those older bars.
  if (update && !UpdateMinTickData(freq)) return 0;
  const std::vector<ZephMinTick>& bars = GetMinTickData(freq);
  // No bars means no allocation, so out stays null whenever the result is 0.
  if (bars.empty()) return 0;
  *out = new ZephMinTick[bars.size()];
  // The caller gets its own array, which a later refresh of m_minutes does not change and which it
  // must free with delete[].
  std::copy(bars.begin(), bars.end(), *out);
  return static_cast<int>(bars.size());
}

int CTAStockKey::GetNewTAMinTickData(int, int, const int*, int, int freq, void** out) {
  if (out) *out = nullptr;
  // The minute bars are still refreshed, so GetMinTickData is up to date after this call although
  // it hands out no records.
  UpdateMinTickData(freq);
  LogNoLive("intraday indicator records");
  return 0;
}
