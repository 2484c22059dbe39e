/*
 * Works out table values that depend on a symbol's rules or on the attached market's trading day.
 * Tables needing only the symbol or the universe are settled in the first switch; the others go on
 * to the market. The extended-attribute lookup at the end enters through LookUpSymbolGetValue,
 * which can lead back to DerivedTableValue.
 */
#include "SymbolTableValues.h"

#include "VeltSim.h"
#include "sim/Universe.h"

namespace zsym {

namespace {

constexpr int kAverageDays = 20;

// The market's own index of the symbol; -1 when it does not list it.
int MarketIndex(const sim::Market& m, const sim::Symbol& s) { return m.GetUniverse().IndexOf(s.id); }

}  // namespace

bool DerivedTableValue(const sim::Universe& u, const sim::Symbol& s, int table, long& out) {
  switch (table) {
    case 176: out = s.lotSize; return true;
    case 1005: out = s.decimals; return true;
    case 1006: {
      // Rules are numbered from 1 in the scenario's order.
      const auto& rules = u.TickRules();
      for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].id != s.tickRule) continue;
        out = static_cast<long>(i + 1);
        return true;
      }
      return false;
    }
    case 169:
    case 170:
    case 171:
    case 178: break;
    default: return false;
  }
  const std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  if (!market) return false;
  // The market holds a universe of its own, so the symbol is found there by id, and the index is
  // meant for this market's GetDay.
  const int index = MarketIndex(*market, s);
  if (index < 0) return false;
  const int date = market->TradingDate(s.exchange);
  if (date <= 0) return false;
  if (table == 169) {
    out = date;
    return true;
  }
  if (table == 178) {
    const sim::Calendar& cal = market->GetUniverse().GetCalendar();
    int64_t total = 0;
    int days = 0;
    // Starts at the trading day before date, so the current day's volume stays out of the average.
    // Reaching the base date early shortens the divisor: 5 days found divide by 5, not 20.
    for (int d = cal.PrevTradingDay(date); d >= market->GetUniverse().BaseDate() && days < kAverageDays;
         d = cal.PrevTradingDay(d)) {
      total += market->GetDay(index, d).volume;
      ++days;
    }
    if (days == 0) return false;
    out = static_cast<long>(total / days);
    return true;
  }
  const sim::DayRecord day = market->GetDay(index, date);
  const int32_t limit = table == 170 ? day.limitUp : day.limitDown;
  if (limit == 0) return false;  // no limit for this symbol
  out = limit;
  return true;
}

}  // namespace zsym

#include "SymbolTableMgr.h"

BOOL CSymbolTableMgr::LookUpSymbolGetExAttr(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) const {
  // Set before the lookup so that a failure leaves -2147483648 in lOut. The step through int32_t
  // keeps it negative where long has 64 bits.
  lOut = static_cast<long>(static_cast<int32_t>(0x80000000u));
  long v = 0;
  if (!LookUpSymbolGetValue(nTable, lpszID, lpszKey, v)) return FALSE;
  lOut = v;
  return TRUE;
}
