// The trading day's segments of a key: the exchange's regular and night
// sessions on the key's trading date, in local wall-clock time.
#include <vector>

#include "sim/Clock.h"
#include "sim/Market.h"
#include "zephStock.h"

// Returns how many segments the day has, not how many were written: n keeps counting past nMax,
// and a null pOut gives the count alone.
int CStockKey::GetSegDataParam(SegData* pOut, int nMax) const {
  if (!m_market || !m_symbol) return 0;
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(m_symbol->exchange);
  if (!e) return 0;
  const int date = GetTradingDate() == kStockNoValue ? m_market->TradingDate(m_symbol->exchange) : GetTradingDate();
  int n = 0;
  const auto put = [&](int d, int start, int end) {
    if (pOut && n < nMax) pOut[n] = SegData{d, start, end};
    n++;
  };
  for (const sim::SessionSpan& s : m_market->Sessions(m_symbol->exchange, date)) {
    if (s.kind != sim::SessionKind::Regular && s.kind != sim::SessionKind::Night) continue;
    const int d0 = sim::Clock::LocalDate(s.startMs, e->utcOffsetMinutes);
    const int d1 = sim::Clock::LocalDate(s.endMs, e->utcOffsetMinutes);
    const int t0 = sim::Clock::LocalTime(s.startMs, e->utcOffsetMinutes);
    const int t1 = sim::Clock::LocalTime(s.endMs, e->utcOffsetMinutes);
    // A session over midnight becomes two segments, each under its own date: 150000 to 50000 the
    // next day gives (d0, 150000, 240000) and (d1, 0, 50000). One ending exactly at midnight has
    // t1 0 and gives just the first.
    if (d1 != d0) {
      put(d0, t0, 240000);
      if (t1 > 0) put(d1, 0, t1);
    } else {
      put(d0, t0, t1);
    }
  }
  return n;
}

int CStockKey::GetSegDate(int time) const {
  SegData segs[8];
  const int n = GetSegDataParam(segs, 8);
  // The count can exceed the array, hence the second bound. Both ends are inclusive, and a shared
  // boundary goes to the segment listed first.
  for (int i = 0; i < n && i < 8; i++)
    if (time >= segs[i].start && time <= segs[i].end) return segs[i].date;
  return 0;
}
