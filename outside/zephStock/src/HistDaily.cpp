// The historical-day store: one past trading day of a symbol, loaded from
// the market's record of that day on the proxy's thread and shared by every
// key that takes it in. Lists as the live ones: 1 trades (47 seconds, 48
// price, 51 volume, 52 volume so far, 53 side), 50 minute bars timed by
// their start, 55 the day's average by minute.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "TickInternal.h"
#include "VeltSim.h"
#include "zephStock.h"

namespace zstock {

// One loaded day. Once in the store it is const and shared, so keys read it without the lock. Each
// list is a flat run of rows, with fields naming the columns.
struct HistDay {
  int date = 0;
  TickList lists[3];  // 1, 50, 55
  std::map<int, int32_t> fields;
};

namespace {

std::mutex& StoreLock() {
  static std::mutex m;
  return m;
}
std::map<std::pair<std::string, int>, std::shared_ptr<const HistDay>>& Store() {
  static std::map<std::pair<std::string, int>, std::shared_ptr<const HistDay>> s;
  return s;
}

int Slot(int list) { return list == 1 ? 0 : list == 50 ? 1 : list == 55 ? 2 : -1; }

// Rounds to the nearest whole number and limits it to the 32-bit range, so a huge volume sticks at
// 2147483647 and does not wrap.
int32_t Clamp(double v) { return static_cast<int32_t>(std::clamp(std::llround(v), -2147483647ll, 2147483647ll)); }

std::shared_ptr<const HistDay> Load(sim::Market& m, const sim::Symbol& s, int off, int date) {
  auto day = std::make_shared<HistDay>();
  day->date = date;
  const std::vector<sim::Trade> trades = m.GetDayTrades(s.index, date);
  // The empty day is still stored, so a later update finds it and can tell it from one not loaded.
  if (trades.empty()) return day;  // no trading that day: nothing to show
  TickList& t = day->lists[0];
  t.fields = {47, 48, 51, 52, 53};
  double total = 0, amount = 0;
  for (const sim::Trade& tr : trades) {
    total += double(tr.volume);
    amount += double(tr.price) * double(tr.volume);
    // UTC milliseconds become local seconds of the day: with an offset of 480 minutes, 01:00:00
    // UTC gives 3600 + 28800 = 32400, which is 09:00:00.
    const int32_t secs = static_cast<int32_t>(((tr.timeMs + int64_t(off) * 60000) / 1000) % 86400);
    // The side is kept as a character code, so '2' is stored as 50.
    const int32_t side = tr.side == 'B' ? '2' : tr.side == 'S' ? '1' : ' ';
    // The values must stand in the order of t.fields, since readers find a column by its position
    // there. The running total stays a double and only its stored copy is limited.
    t.data.insert(t.data.end(), {secs, tr.price, Clamp(double(tr.volume)), Clamp(total), side});
  }
  const std::vector<ZephMinTick> bars = StartBars(trades, off, date);
  TickList& b = day->lists[1];
  b.fields = {47, 511, 512, 513, 514, 515, 517};
  TickList& a = day->lists[2];
  a.fields = {47, 77};
  double sum = 0, amt = 0, vol = 0;
  size_t j = 0;
  for (const ZephMinTick& bar : bars) {
    sum += bar.volume;
    b.data.insert(b.data.end(), {bar.time, bar.open, bar.high, bar.low, bar.close, bar.volume, Clamp(sum)});
    // j carries on from bar to bar, so each average covers the day up to and including that
    // minute. Volumes 2 at 100 and 1 at 130 give 330 / 3 = 110.
    for (; j < trades.size() && (StartOf(trades[j], off) / 1000) % 86400 <= bar.time; ++j) {
      amt += double(trades[j].price) * double(trades[j].volume);
      vol += double(trades[j].volume);
    }
    a.data.insert(a.data.end(), {bar.time, vol > 0 ? Clamp(amt / vol) : kStockNoValue});
  }
  const sim::DayRecord r = m.GetDay(s.index, date);
  auto& f = day->fields;
  f[3] = date;
  f[6] = f[13] = r.reference;
  f[7] = r.open;
  f[8] = r.high;
  f[9] = r.low;
  // A limit of zero is left out of the map, so it reads as kStockNoValue and not as a price of 0.
  if (r.limitUp) f[10] = r.limitUp;
  if (r.limitDown) f[11] = r.limitDown;
  // Rows have five values, so this is the first column of the last one: the time of the last
  // trade.
  f[47] = t.data[t.data.size() - 5];
  f[48] = r.close;
  f[52] = Clamp(total);
  // The floor of 1 avoids a division by zero when every trade has volume 0.
  f[77] = Clamp(amount / std::max(total, 1.0));  // the day's average price
  f[78] = r.reference ? r.close - r.reference : kStockNoValue;
  // A reference of 2000 and a close of 2050 give 50 * 10000 / 2000 = 250, that is 2.50%.
  if (r.reference) f[79] = Clamp((double(r.close) - r.reference) * 10000.0 / r.reference);  // hundredths of %
  return day;
}

}  // namespace
}  // namespace zstock

// Only queues the load; the data reaches the key when UpdateHistDailyData is called after the
// notice. A newer request replaces the date that call looks for.
BOOL CStockKey::AddHistDailyDataRequest(int freq, int date) {
  if (freq != 1 || date <= 19700101 || !m_symbol || !m_market) return FALSE;
  m_histDailyAsked = date;
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(m_symbol->exchange);
  const int off = e ? e->utcOffsetMinutes : 480;
  // The load holds its own reference to the market and does not capture the key, so the key may go
  // away before it runs.
  std::shared_ptr<sim::Market> market = m_market;
  const sim::Symbol* symbol = m_symbol;
  unsigned char rec[kVeltNotifySize] = {};
  // At most 19 characters are copied into the zeroed record, so the id always ends in a zero
  // before the frequency at byte 20.
  std::strncpy(reinterpret_cast<char*>(rec), symbol->id.c_str(), 19);
  const int16_t f16 = static_cast<int16_t>(freq);
  std::memcpy(rec + 20, &f16, sizeof f16);
  std::memcpy(rec + 24, &date, sizeof date);
  VeltSimLoadAndNotify(
      [market, symbol, off, date] {
        std::shared_ptr<const zstock::HistDay> day = zstock::Load(*market, *symbol, off, date);
        // The lock is taken after the slow load, so readers wait only for the store itself.
        std::lock_guard<std::mutex> g(zstock::StoreLock());
        zstock::Store()[{symbol->id, date}] = std::move(day);
      },
      rec, {45, 49});
  return TRUE;
}

// Takes the last requested day from the store. A day without trades is taken too, replacing the
// one held before, but returns FALSE.
BOOL CStockKey::UpdateHistDailyData() {
  if (!m_symbol || m_histDailyAsked <= 0) return FALSE;
  std::lock_guard<std::mutex> g(zstock::StoreLock());
  auto it = zstock::Store().find({m_symbol->id, m_histDailyAsked});
  if (it == zstock::Store().end()) return FALSE;  // not loaded yet
  m_histDaily = it->second;
  return m_histDaily->lists[0].Rows() > 0;
}

// The minutes come with the same load.
BOOL CStockKey::UpdateHistDailyTAData() { return UpdateHistDailyData(); }

// Drops only this key's reference. The stored day and the requested date remain, so
// UpdateHistDailyData can take it in again.
void CStockKey::ClearHistDailyData() { m_histDaily.reset(); }

int CStockKey::GetHistDailyDate() const { return m_histDaily ? m_histDaily->date : 0; }

// Returns the number of rows, so the last valid index is one less; an unknown list gives 0.
int CStockKey::GetHistDailyTickCurrentIndex(int list) const {
  const int s = zstock::Slot(list);
  return m_histDaily && s >= 0 ? static_cast<int>(m_histDaily->lists[s].Rows()) : 0;
}

int CStockKey::GetHistDailyTickField(int list, int i, int field) const {
  const int s = zstock::Slot(list);
  if (!m_histDaily || s < 0 || i < 0) return kStockNoValue;
  const zstock::TickList& l = m_histDaily->lists[s];
  if (static_cast<size_t>(i) >= l.Rows()) return kStockNoValue;
  if (field == 3) return m_histDaily->date;
  auto it = std::find(l.fields.begin(), l.fields.end(), field);
  if (it == l.fields.end()) return kStockNoValue;
  // Row times width plus column: field 51 in row 2 of list 1 is at 2 * 5 + 2 = 12.
  return l.data[static_cast<size_t>(i) * l.fields.size() + static_cast<size_t>(it - l.fields.begin())];
}

int CStockKey::GetHistDailyTickFieldString(int list, int i, int field, CString& text, int) const {
  const int v = GetHistDailyTickField(list, i, field);
  text.Empty();
  if (v == kStockNoValue) return v;
  if (field == 48 || (field >= 511 && field <= 514) || field == 77)
    GetPriceString(v, text);
  else if (field == 47)
    text.Format("%02d:%02d:%02d", v / 3600, v / 60 % 60, v % 60);
  else
    text.Format("%d", v);
  return v;
}

int CStockKey::GetHistDailyField(int field) const {
  if (!m_histDaily) return kStockNoValue;
  auto it = m_histDaily->fields.find(field);
  return it == m_histDaily->fields.end() ? kStockNoValue : it->second;
}

// The text is left empty when the day lacks the field. Field 78 goes through the price change
// format and 79 through the ratio format, while volumes and the date print as plain numbers.
int CStockKey::GetHistDailyFieldString(int field, CString& text, int) const {
  const int v = GetHistDailyField(field);
  text.Empty();
  if (v == kStockNoValue) return v;
  switch (field) {
    case 6: case 7: case 8: case 9: case 10: case 11: case 13: case 48: case 77:
      GetPriceString(v, text);
      break;
    case 78:
      GetPriceChangeString(v, text);
      break;
    case 79:
      GetPriceChangeRatioString(v, text);
      break;
    case 47:
      text.Format("%02d:%02d:%02d", v / 3600, v / 60 % 60, v % 60);
      break;
    default:
      text.Format("%d", v);
  }
  return v;
}
