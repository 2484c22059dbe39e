// History bars from the simulated market: the same day path as the ticks,
// so bars always agree with them.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "StockHistoryLag.h"
#include "zephStock.h"
#include "sim/Calendar.h"
#include "sim/Market.h"

namespace {
bool g_periodBarsLag = false;

// The current week or month bar as the days before today make it; gone
// when today is the period's first day.
void DropTodayFromPeriodBar(sim::Market& market, int symbol, bool adj, int today, int start,
                            std::vector<sim::Bar>* bars) {
  if (bars->empty() || bars->back().date != today) return;
  const int from = bars->size() > 1 ? sim::AddDays((*bars)[bars->size() - 2].date, 1) : start;
  std::vector<sim::Bar> days = market.GetBars(symbol, sim::BarPeriod::Daily, from, sim::AddDays(today, -1), adj, 1);
  bars->pop_back();
  if (days.empty()) return;
  sim::Bar bar = days.back();
  bar.open = days.front().open;
  bar.volume = 0;
  for (const sim::Bar& d : days) {
    bar.high = std::max(bar.high, d.high);
    bar.low = std::min(bar.low, d.low);
    bar.volume += d.volume;
  }
  bars->push_back(bar);
}

bool PeriodOf(int freq, sim::BarPeriod* period, int* minutes, bool* adjusted) {
  static const int kMinutes[] = {1, 5, 10, 15, 30, 60};
  *adjusted = freq >= kFreqAdjustDay && freq <= kFreqAdjustMonth;
  if (*adjusted) freq -= 3;
  *minutes = 1;
  if ((freq >= 2 && freq <= 7) || freq == 17) {
    *period = sim::BarPeriod::Minute;
    *minutes = freq == 17 ? 20 : kMinutes[freq - 2];
    return true;
  }
  switch (freq) {
    case kFreqDay: *period = sim::BarPeriod::Daily; return true;
    case kFreqWeek: *period = sim::BarPeriod::Weekly; return true;
    case kFreqMonth: *period = sim::BarPeriod::Monthly; return true;
    default: return false;
  }
}
}  // namespace

int CStockKey::GetNewHistData(int freq, int date, int time, int count, int dir, ZephHistData** out, BOOL adjusted,
                              BOOL) {
  if (out) *out = nullptr;
  sim::BarPeriod period;
  int minutes;
  bool adj;
  if (!out || !m_market || !m_symbol || !PeriodOf(freq, &period, &minutes, &adj)) return 0;
  adj = adj && adjusted;
  const sim::Universe& u = m_market->GetUniverse();
  int today = m_market->TradingDate(m_symbol->exchange);
  int to = date > 0 && date < today ? date : today;
  const int base = u.BaseDate();
  const int slot = freq & 15;
  std::vector<sim::Bar> bars;
  int seqBase = 0;  // the first bar's place in the whole run
  // Forward (dir non-zero): count bars from the bar of date and time on.
  const bool forward = dir != 0 && date > 0 && count > 0;
  const auto before = [date, time](const sim::Bar& b) { return b.date < date || (b.date == date && b.time < time); };
  if (forward && period == sim::BarPeriod::Minute) {
    for (int day = date; day <= today && static_cast<int>(bars.size()) < count; day = sim::AddDays(day, 1)) {
      std::vector<sim::Bar> part = m_market->GetBars(m_symbol->index, period, day, day, adj, minutes);
      for (const sim::Bar& b : part)
        if (!before(b)) bars.push_back(b);
    }
    if (static_cast<int>(bars.size()) > count) bars.resize(static_cast<size_t>(count));
  } else if (forward) {
    // From the whole run, so the bars keep their places in it.
    bars = m_market->GetBars(m_symbol->index, period, u.HistoryStart(), today, adj, minutes);
    size_t from = 0;
    while (from < bars.size() && before(bars[from])) ++from;
    bars.erase(bars.begin(), bars.begin() + static_cast<std::ptrdiff_t>(from));
    if (static_cast<int>(bars.size()) > count) bars.resize(static_cast<size_t>(count));
    seqBase = static_cast<int>(from);
  } else if (period == sim::BarPeriod::Minute) {
    // Minute bars of the newest days back from the day asked, until count
    // bars are there (count < 0: the day asked alone).
    const bool cutTime = date > 0 && time > 0;
    for (int day = to, spans = 0; day >= base && spans < 62; day = sim::AddDays(day, -1), ++spans) {
      std::vector<sim::Bar> part = m_market->GetBars(m_symbol->index, period, day, day, adj, minutes);
      if (day == to && cutTime)
        while (!part.empty() && part.back().time > time) part.pop_back();
      part.insert(part.end(), bars.begin(), bars.end());
      bars.swap(part);
      if (count < 0 || static_cast<int>(bars.size()) >= count) break;
    }
    m_histCount[slot] = static_cast<int>(bars.size());
  } else {
    // The whole run from the base date once per trading date (its count is
    // GetHistDataCount's); later asks for a few bars read only their span.
    const int start = u.HistoryStart();
    int from = start;
    // A read up to a past day (the charts' history without today) may read
    // the near span too once a read counted the run today (-today: one up to a past day).
    const bool limited = date > 0 && date < today;
    if (count > 0 && (m_histDay[slot] == today || (limited && m_histDay[slot] == -today))) {
      const int days = period == sim::BarPeriod::Daily    ? count * 2 + 10
                       : period == sim::BarPeriod::Weekly ? count * 7 + 14
                                                          : count * 31 + 62;
      const int near = sim::AddDays(to, -days);
      if (near > from) from = near;
    }
    bars = m_market->GetBars(m_symbol->index, period, from, to, adj, minutes);
    if (from == start && limited) {
      // Not the whole run's count: only the mark that the span reads are near.
      if (m_histDay[slot] != today) m_histDay[slot] = -today;
    } else if (from == start) {
      m_histCount[slot] = static_cast<int>(bars.size());
      m_histDay[slot] = today;
    } else {
      seqBase = std::max(0, m_histCount[slot] - static_cast<int>(bars.size()));
    }
  }
  if (g_periodBarsLag && adj && (period == sim::BarPeriod::Weekly || period == sim::BarPeriod::Monthly))
    DropTodayFromPeriodBar(*m_market, m_symbol->index, adj, today, u.HistoryStart(), &bars);
  m_histAck[slot] = 0;
  for (auto it = bars.rbegin(); it != bars.rend(); ++it)
    if (it->date < today) {
      m_histAck[slot] = it->date;
      break;
    }
  size_t n = bars.size();
  if (count >= 0 && static_cast<size_t>(count) < n) n = static_cast<size_t>(count);
  if (n == 0) return 0;
  ZephHistData* r = new ZephHistData[n];
  std::memset(static_cast<void*>(r), 0, n * sizeof *r);
  size_t first = bars.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const sim::Bar& b = bars[first + i];
    r[i].date = b.date;
    r[i].date2 = b.date;
    r[i].time = b.time;
    r[i].volume = static_cast<double>(b.volume);
    r[i].sequence = static_cast<int32_t>(seqBase + first + i);
    r[i].close = b.close;
    r[i].open = b.open;
    r[i].high = b.high;
    r[i].low = b.low;
  }
  *out = r;
  return static_cast<int>(n);
}

void ZephSetPeriodBarsLagToday(bool bLag) { g_periodBarsLag = bLag; }

int CStockKey::GetHistDataCount(int freq) const { return m_histCount[freq & 15]; }
int CStockKey::GetHistAckDate(int freq) const { return m_histAck[freq & 15]; }
BOOL CStockKey::IsAdjustDataAvailable() const {
  return m_symbol && m_symbol->type == sim::SymbolType::Stock;
}

ZephHistData* CStockKey::GetNewKData(int freq, int date, int time, int, int count, BOOL bBefore, BOOL bKeep,
                                     int* pCount) {
  if (pCount) *pCount = 0;
  if (count <= 0) return nullptr;
  ZephHistData* p = nullptr;
  if (date <= 0) {
    const int n = GetNewHistData(freq, -1, 0, count, 0, &p, TRUE, FALSE);
    if (pCount) *pCount = n;
    return n > 0 ? p : (delete[] p, nullptr);
  }
  // One more than asked: the anchor's own bar comes with the read.
  const int n = GetNewHistData(freq, date, time, count + 1, bBefore ? 0 : 1, &p, TRUE, FALSE);
  const auto exact = [date, time](const ZephHistData& b) { return b.date == date && b.time == time; };
  const auto after = [date, time](const ZephHistData& b) { return b.date > date || (b.date == date && b.time > time); };
  std::vector<ZephHistData> keep;
  for (int i = 0; i < n; ++i) {
    const ZephHistData& b = p[i];
    if (exact(b) ? !bKeep : (bBefore ? after(b) : !after(b))) continue;
    keep.push_back(b);
  }
  delete[] p;
  if (static_cast<int>(keep.size()) > count) {
    if (bBefore)
      keep.erase(keep.begin(), keep.end() - count);
    else
      keep.resize(static_cast<size_t>(count));
  }
  if (keep.empty()) return nullptr;
  ZephHistData* r = new ZephHistData[keep.size()];
  std::copy(keep.begin(), keep.end(), r);
  if (pCount) *pCount = static_cast<int>(keep.size());
  return r;
}

namespace {
int Hhmmss(int s) { return s <= 0 ? 0 : s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60; }
}  // namespace

// Trades [first, last) of list 1 as records, new[]'d into *out.
int CStockKey::CopyTicks(int first, int last, ZephHistTick** out) {
  const int today = GetTradingDate();
  if (last <= first) return 0;
  ZephHistTick* r = new ZephHistTick[static_cast<size_t>(last - first)];
  std::memset(static_cast<void*>(r), 0, sizeof *r * static_cast<size_t>(last - first));
  for (int i = first; i < last; ++i) {
    ZephHistTick& t = r[i - first];
    t.date = today;
    t.time = Hhmmss(GetTickField(1, i, 47));
    // The calendar day of the trade's segment (a night session's past midnight is the next).
    t.date2 = GetSegDate(t.time);
    if (t.date2 == 0) t.date2 = today;
    const int v = GetTickField(1, i, 51);
    t.volume = v == kStockNoValue ? -2147483648.0 : v;
    t.sequence = i;
    t.price = GetTickField(1, i, 48);
  }
  *out = r;
  return last - first;
}

int CStockKey::GetNewTickData(int date, int time, int count, int, ZephHistTick** out, BOOL, BOOL) {
  if (out) *out = nullptr;
  const int today = GetTradingDate();
  if (!out || count <= 0 || today == kStockNoValue || (date > 0 && date < today)) return 0;
  // Trades up to the time asked (hhmmss) when one is; they are today's only.
  int last = GetTickCurrentIndex(1);
  if (date > 0 && time > 0)
    while (last > 0 && Hhmmss(GetTickField(1, last - 1, 47)) > time) --last;
  return CopyTicks(std::max(0, last - count), last, out);
}

int CStockKey::GetNewTickData(int date, int, int sequence, int count, BOOL bBefore, ZephHistTick** out) {
  if (out) *out = nullptr;
  const int today = GetTradingDate();
  if (!out || count <= 0 || today == kStockNoValue || (date > 0 && date != today)) return 0;
  const int held = GetTickCurrentIndex(1);
  if (date <= 0) return CopyTicks(std::max(0, held - count), held, out);
  if (sequence < 0 || sequence >= held) return 0;
  return bBefore ? CopyTicks(std::max(0, sequence - count + 1), sequence + 1, out)
                 : CopyTicks(sequence, std::min(held, sequence + count), out);
}

BOOL CStockKey::AddHistDataType(int freq) {
  sim::BarPeriod period;
  int minutes;
  bool adj;
  if (freq != kFreqTick && !PeriodOf(freq, &period, &minutes, &adj)) return FALSE;
  ++m_histSubs[freq & 15];
  return TRUE;
}

BOOL CStockKey::RemoveHistDataType(int freq) {
  int& n = m_histSubs[freq & 15];
  if (n <= 0) return FALSE;
  --n;
  return TRUE;
}

int CStockKey::beta_From(int freq) const {
  if (freq < 1 || freq > 13) return 0;
  return freq >= 11 ? freq - 3 : freq;
}

BOOL CStockKey::ClearBuffer(int block) {
  if (block != kHistoryBlock) return FALSE;
  for (int f = 0; f < 16; f++)
    if (m_histCount[f] > 0) m_histCleared |= 1 << f;
  std::fill(std::begin(m_histCount), std::end(m_histCount), 0);
  std::fill(std::begin(m_histAck), std::end(m_histAck), 0);
  std::fill(std::begin(m_histDay), std::end(m_histDay), 0);
  return TRUE;
}

BOOL CStockKey::UpdateData(int block) {
  if (block != kHistoryBlock) return FALSE;
  for (int f = 1; f < 16; f++) {
    if (!(m_histCleared & (1 << f))) continue;
    ZephHistData* p = nullptr;
    GetNewHistData(f, -1, 0, -1, 0, &p, TRUE, FALSE);
    delete[] p;
  }
  m_histCleared = 0;
  return TRUE;
}
