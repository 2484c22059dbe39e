// Indicator data kinds: the chart asks for a kind by indicator id; the
// records come from the simulated market's series (sim/TA.h) at day, week
// and month frequencies. A kind the market has no source for answers "no
// data" the way the service does for a symbol without it (logged once).
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "sim/Market.h"
#include "sim/TA.h"
#include "zephStock.h"

int zephStockTADataKindOf(int id) {
  struct Range {
    int from, to, kind;
  };
  static const Range kTable[] = {
      {1, 4, 1},     {5, 5, 2},     {41, 41, 2},   {6, 6, 3},     {42, 42, 3},   {7, 7, 4},     {43, 43, 4},
      {8, 8, 5},     {9, 9, 6},     {10, 10, 7},   {11, 11, 8},   {48, 48, 8},   {12, 12, 9},   {13, 13, 10},
      {14, 15, 11},  {16, 16, 12},  {17, 18, 13},  {19, 19, 14},  {20, 20, 15},  {21, 21, 16},  {22, 25, 17},
      {101, 102, 17}, {105, 105, 17}, {107, 107, 17}, {26, 26, 18}, {27, 27, 19}, {2008, 2008, 19}, {28, 28, 20},
      {29, 30, 21},  {31, 31, 22},  {32, 32, 23},  {214, 214, 23}, {33, 33, 24}, {34, 35, 25},  {36, 36, 26},
      {37, 37, 27},  {38, 38, 41},  {39, 39, 57},  {40, 40, 58},  {44, 44, 61},  {45, 45, 62},  {46, 46, 63},
      {47, 47, 102}, {103, 103, 60}, {106, 106, 60}, {2007, 2007, 59},
  };
  // The table is searched first and the run 201 to 213 is worked out after it, one kind per id:
  // 205 gives 28 + 4 = 32. An id in neither gives 0.
  for (const Range& r : kTable)
    if (id >= r.from && id <= r.to) return r.kind;
  if (id >= 201 && id <= 213) return 28 + (id - 201);
  return 0;
}

namespace {
bool PeriodOf(int freq, sim::BarPeriod* p) {
  // Relies on the adjusted day, week and month constants lying exactly three above the plain ones,
  // in the same order.
  if (freq >= kFreqAdjustDay && freq <= kFreqAdjustMonth) freq -= 3;  // the records are not adjusted
  switch (freq) {
    case kFreqDay: *p = sim::BarPeriod::Daily; return true;
    case kFreqWeek: *p = sim::BarPeriod::Weekly; return true;
    case kFreqMonth: *p = sim::BarPeriod::Monthly; return true;
    default: return false;
  }
}

void LogNoKind(int kind, int freq) {
  static std::mutex m;
  static std::set<std::pair<int, int>> logged;
  std::lock_guard<std::mutex> g(m);
  // insert reports whether the pair is new, so a chart that keeps asking logs one line per kind
  // and frequency. The lock covers the set, which all keys share.
  if (logged.insert({kind, freq}).second)
    std::fprintf(stderr, "zephStock: no indicator data of kind %d at frequency %d\n", kind, freq);
}

template <class Rec>
void* Copy(const std::vector<sim::TARecord>& recs, size_t first, int n) {
  // The caller must pass first below recs.size() and n no larger than Rec's value array. The block
  // is allocated as Rec but leaves as void*, so whoever frees it must cast it back to the same
  // type for delete[].
  Rec* out = new Rec[recs.size() - first];
  for (size_t i = first; i < recs.size(); ++i) {
    Rec& r = out[i - first];
    r.date = recs[i].date;
    r.pad = 0;
    for (int j = 0; j < n; ++j) r.value[j] = recs[i].v[j];
  }
  return out;
}
}  // namespace

BOOL CStockKey::IsTADataTypeSupported(int kind, int freq, int* count) const {
  // Cleared before the lookup and set again after it, so a caller reading count without checking
  // the result sees 0 for an unsupported kind.
  if (count) *count = 0;
  sim::BarPeriod p = sim::BarPeriod::Daily;
  // A keyed kind's records belong to the key text, whatever the chart's symbol.
  int n = m_symbol && PeriodOf(freq, &p) ? (sim::IsKeyedKind(kind) ? 1 : sim::TAValueCount(*m_symbol, kind)) : 0;
  if (count) *count = n;
  return n > 0;
}

namespace {
std::string TASubKey(int kind, int freq, LPCSTR text) {
  // A null text and an empty one give the same subscription key, so adding with one and removing
  // with the other match.
  return std::to_string(kind) + "/" + std::to_string(freq) + "/" + (text ? text : "");
}
}  // namespace

BOOL CStockKey::AddTADataType(int kind, int freq, LPCSTR text, void*) {
  if (!IsTADataTypeSupported(kind, freq, nullptr)) return FALSE;
  // Subscriptions are counted: a kind added twice stays until it is removed twice.
  ++m_taSubs[TASubKey(kind, freq, text)];
  return TRUE;
}

BOOL CStockKey::RemoveTADataType(int kind, int freq, LPCSTR text) {
  auto it = m_taSubs.find(TASubKey(kind, freq, text));
  if (it == m_taSubs.end()) return FALSE;
  // Erasing at zero makes a further remove answer FALSE and keeps the map to live subscriptions.
  if (--it->second <= 0) m_taSubs.erase(it);
  return TRUE;
}

int CStockKey::GetTADataTypeCount(int kind, int freq, LPCSTR text) const {
  auto it = m_taSubs.find(TASubKey(kind, freq, text));
  return it == m_taSubs.end() ? 0 : it->second;
}

int CStockKey::GetNewTAData(int kind, int freq, LPCSTR text, int date, int size, void** out, int* valueCount, int) {
  // The opening bid and ask of the second market come under the key text "1".
  if (kind == 13 && text && std::strcmp(text, "1") == 0) kind = sim::kTAOpenBidAskMarket2;
  // Both outputs are reset before any early return, so a result of 0 comes with a null block and a
  // value count of 0.
  if (out) *out = nullptr;
  if (valueCount) *valueCount = 0;
  int n = 0;
  if (!out || !IsTADataTypeSupported(kind, freq, &n)) {
    LogNoKind(kind, freq);
    return 0;
  }
  sim::BarPeriod p = sim::BarPeriod::Daily;
  if (!PeriodOf(freq, &p)) return 0;
  // A date of zero or less means no upper limit: the series then runs from the universe's base
  // date to its newest record.
  const int base = m_market->GetUniverse().BaseDate(), to = date > 0 ? date : INT_MAX;
  std::vector<sim::TARecord> recs = sim::IsKeyedKind(kind)
                                        ? sim::TAKeyedSeries(*m_market, kind, text ? text : "", p, base, to)
                                        : sim::TASeries(*m_market, m_symbol->index, kind, p, base, to);
  // Keeps the newest records when size limits them: 12 records with size 5 give first = 7, so
  // records 7 to 11 are copied. A size of zero or less, or one not below the record count, keeps
  // them all.
  size_t first = size > 0 && recs.size() > static_cast<size_t>(size) ? recs.size() - static_cast<size_t>(size) : 0;
  // With first chosen as above this holds just for an empty series, and it stops Copy from
  // allocating an empty block for the caller.
  if (first >= recs.size()) return 0;
  // The number of values per record picks the record type, so the caller needs valueCount to know
  // how to read and free the block.
  switch (n) {
    case 1: *out = Copy<TAData_1>(recs, first, 1); break;
    case 2: *out = Copy<TAData_2>(recs, first, 2); break;
    case 3: *out = Copy<TAData_3>(recs, first, 3); break;
    default: *out = Copy<TAData_4>(recs, first, 4); break;
  }
  if (valueCount) *valueCount = n;
  return static_cast<int>(recs.size() - first);
}
