// The cache's shared entries, the keys that copy them and the 1124 path.
#include <cstring>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "DBKeyInfo.h"
#include "TickInternal.h"
#include "VeltSim.h"
#include "sim/Info.h"
#include "sim/Rankings.h"
#include "zephStock.h"

namespace zstock {
std::string FormatScaled(int64_t v, int decimals);

struct StockData {
  std::string id;
  std::shared_ptr<sim::Market> market;
  const sim::Symbol* symbol = nullptr;
  int utcOffset = 480;
  std::vector<int32_t> fields = std::vector<int32_t>(kStockMaxField, kStockNoValue);
  bool hasQuote = false;
  bool givenFields = false;  // ApplyFields gave values: they stay until the market's next snapshot
  uint64_t quoteVersion = 0;
  std::vector<StockTick> ticks;  // list 1
  int tickDate = 0;              // the trading date the ticks belong to
  uint64_t tickVersion = 0;
  uint64_t quoteSerial = 0, tickSerial = 0;
  std::set<CStockKey*> keys;  // live keys of the UI thread
  double stockValue = std::numeric_limits<double>::quiet_NaN();  // none unless given
  int tradeCount = -1;  // the day's trades as the snapshot tells them; -1 none yet
  // The day's price x volume and volume over the ticks counted so far (the average price).
  int64_t priceVolume = 0, volume = 0;
  size_t averaged = 0;
  int averagedDate = 0;
  std::map<int, TickList> scripted;  // lists a test gave the symbol
};

namespace {
std::map<std::string, std::shared_ptr<StockData>>& Cache() {
  static auto* c = new std::map<std::string, std::shared_ptr<StockData>>;
  return *c;
}

std::string Upper(const char* s) {
  std::string r = s ? s : "";
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::shared_ptr<StockData> Find(const char* id) {
  auto it = Cache().find(Upper(id));
  return it == Cache().end() ? nullptr : it->second;
}

std::shared_ptr<StockData> Entry(const char* id) {
  std::string key = Upper(id);
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  const sim::Symbol* s = m ? m->GetUniverse().FindSymbol(id) : nullptr;
  if (!s) return nullptr;
  auto d = std::make_shared<StockData>();
  d->id = s->id;
  d->market = m;
  d->symbol = s;
  // An emerging stock carries its shares per lot (176), the divisor of its fractional lots.
  if (s->typeCode == sim::code::kEmerging) d->fields[176] = s->lotSize;
  // Listed stocks and the indices carry their issued shares.
  if (auto shares = s->extra.find("shares"); shares != s->extra.end()) d->stockValue = std::strtod(shares->second.c_str(), nullptr);
  if (const sim::Exchange* e = m->GetUniverse().FindExchange(s->exchange)) d->utcOffset = e->utcOffsetMinutes;
  Cache()[key] = d;
  return d;
}

int Apply(StockData& d, const int32_t* pairs, int count) {
  int changed = 0;
  for (int i = 0; i < count; ++i) {
    int32_t f = pairs[2 * i], v = pairs[2 * i + 1];
    if (f <= 0 || f >= kStockMaxField) continue;
    if (d.fields[f] != v) {
      d.fields[f] = v;
      ++changed;
    }
  }
  if (changed) ++d.quoteVersion;
  return changed;
}

// A snapshot from the proxy into the entry.
bool FetchQuote(StockData& d) {
  std::vector<unsigned char> buf(kVeltQuoteIdLen + sizeof(VeltQuoteAttr) + kVeltQuoteFieldCount * 8);
  std::memset(buf.data(), ' ', kVeltQuoteIdLen);
  std::memcpy(buf.data(), d.id.data(), std::min<size_t>(d.id.size(), kVeltQuoteIdLen));
  if (d.id.size() < kVeltQuoteIdLen) buf[d.id.size()] = 0;
  VeltQuoteAttr* a = reinterpret_cast<VeltQuoteAttr*>(buf.data() + kVeltQuoteIdLen);
  a->fieldCount = kVeltQuoteFieldCount;
  if (!VeltGetQuote(buf.data(), static_cast<int>(buf.size()), 1, nullptr)) return false;
  std::vector<int32_t> pairs(2 * kVeltQuoteFieldCount);  // the data area is not aligned
  std::memcpy(pairs.data(), a + 1, pairs.size() * 4);
  Apply(d, pairs.data(), kVeltQuoteFieldCount);
  d.givenFields = false;
  if (d.tradeCount != a->tradeCount) {
    d.tradeCount = a->tradeCount;
    ++d.quoteVersion;
  }
  d.hasQuote = true;
  return true;
}

int Seconds(int64_t ms, int off) {
  int t = sim::Clock::LocalTime(ms, off);
  return t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100;
}

bool FetchTicks(StockData& d) {
  int date = d.market->TradingDate(d.symbol->exchange);
  if (date != d.tickDate) {  // a new trading date starts an empty list
    if (!d.ticks.empty()) ++d.tickVersion;
    d.ticks.clear();
    d.tickDate = date;
  }
  std::vector<sim::Trade> trades;
  if (!VeltSimTrades(d.id.c_str(), d.ticks.size(), false, trades)) return false;
  int32_t total = d.ticks.empty() ? 0 : d.ticks.back().total;
  for (const sim::Trade& t : trades) {
    StockTick k;
    k.time = Seconds(t.timeMs, d.utcOffset);
    k.price = t.price;
    k.volume = static_cast<int32_t>(t.volume);
    total += k.volume;
    k.total = total;
    k.side = t.side;
    d.ticks.push_back(k);
  }
  if (!trades.empty()) ++d.tickVersion;
  return true;
}

uint64_t SerialOf(const void* rec) {
  uint64_t s;
  std::memcpy(&s, static_cast<const unsigned char*>(rec) + kVeltSerialOffset, sizeof s);
  return s;
}

std::string IdOf(const void* rec) {
  const char* p = static_cast<const char*>(rec);
  return std::string(p, strnlen(p, 20));
}

// Applies a kind 3/4 record to its entry once; the entry or null.
// A reset of an exchange: its entries take a new snapshot and start their
// tick lists again; returns the entries concerned.
std::vector<std::shared_ptr<StockData>> ApplyReset(const void* rec) {
  std::vector<std::shared_ptr<StockData>> out;
  int16_t ex;
  std::memcpy(&ex, rec, 2);
  uint64_t serial = SerialOf(rec);
  static uint64_t applied = 0;
  bool fresh = serial == 0 || serial > applied;
  if (serial) applied = std::max(applied, serial);
  for (auto& [id, d] : Cache()) {
    const sim::Exchange* e = d->market->GetUniverse().FindExchange(d->symbol->exchange);
    if (!e || e->number != ex) continue;
    if (fresh) {
      FetchQuote(*d);
      FetchTicks(*d);
    }
    out.push_back(d);
  }
  return out;
}

std::shared_ptr<StockData> ApplyRecord(int kind, const void* rec) {
  if (!rec || (kind != VELTS_QUOTE && kind != VELTS_TICK)) return nullptr;
  std::shared_ptr<StockData> d = Find(IdOf(rec).c_str());
  if (!d) return nullptr;
  uint64_t serial = SerialOf(rec);
  uint64_t& last = kind == VELTS_QUOTE ? d->quoteSerial : d->tickSerial;
  if (serial == 0 || serial > last) {
    if (serial) last = serial;
    if (kind == VELTS_QUOTE)
      FetchQuote(*d);
    else
      FetchTicks(*d);
  }
  return d;
}
}  // namespace

int ApplyFields(const char* id, const int32_t* pairs, int count) {
  std::shared_ptr<StockData> d = Entry(id);
  if (!d || !pairs || count <= 0) return 0;
  d->hasQuote = true;
  d->givenFields = true;
  return Apply(*d, pairs, count);
}

BOOL SetTickList(const char* id, int list, const std::vector<int>& fields,
                 const std::vector<std::vector<std::string>>& rows) {
  std::shared_ptr<StockData> d = Entry(id);
  std::string exchange;
  bool buySide = false;
  sim::RankKind kind = sim::RankKind::Cancelled;
  // List 1 is the trades, but of a ranking symbol the ranked rows.
  if (!d || list < 1 || list >= kStockMaxTickList ||
      (list == 1 && !sim::ParseRankListId(Upper(id), exchange, buySide, kind)))
    return FALSE;
  if (fields.empty()) {
    d->scripted.erase(list);
    return TRUE;
  }
  TickList l;
  l.fields = fields;
  bool anyText = false;
  for (const std::vector<std::string>& row : rows)
    for (size_t c = 0; c < fields.size(); ++c) {
      const std::string cell = c < row.size() ? row[c] : std::string();
      char* end = nullptr;
      const long v = cell.empty() ? 0 : std::strtol(cell.c_str(), &end, 10);
      const bool number = !cell.empty() && end && *end == 0;
      l.data.push_back(cell.empty() ? kStockNoValue : number ? static_cast<int32_t>(v) : static_cast<unsigned char>(cell[0]));
      l.texts.push_back(number ? std::string() : cell);
      anyText = anyText || (!number && !cell.empty());
    }
  if (!anyText) l.texts.clear();
  d->scripted[list] = std::move(l);
  return TRUE;
}

bool ScriptedList(const std::shared_ptr<StockData>& data, int list, TickList& out) {
  if (!data) return false;
  auto it = data->scripted.find(list);
  if (it == data->scripted.end()) return false;
  out = it->second;
  return true;
}

BOOL SetStockValue(const char* id, double value) {
  std::shared_ptr<StockData> d = Entry(id);
  if (!d) return FALSE;
  d->stockValue = value;
  return TRUE;
}
}  // namespace zstock

using zstock::StockData;

CStockKey::CStockKey() = default;

CStockKey::~CStockKey() {
  if (m_hFollow) VeltRemoveQuote(m_hFollow, 1, 1);
  if (m_data && !m_private) m_data->keys.erase(this);
  delete[] static_cast<char*>(m_quoteBuffer);
}

// Flag 1: the key follows its symbol (a special list's symbol, a benchmark),
// so the proxy tells it of the symbol's changes while the key lives.
BOOL CStockKey::Setup(LPCSTR id, int nFlag, const BaseAttr*, LPCSTR, int, bool) {
  if (!id || !*id) return FALSE;
  std::shared_ptr<StockData> d = zstock::Entry(id);
  if (!d) {
    // The tele pages' index is no symbol's page: the key holds that page alone.
    std::shared_ptr<sim::Market> m = VeltAttachedMarket();
    if (!m || !sim::IsTeleIndexPage(id)) return FALSE;
    if (m_hFollow) VeltRemoveQuote(m_hFollow, 1, 1);
    m_hFollow = 0;
    if (m_data && !m_private) m_data->keys.erase(this);
    m_data.reset();
    m_private = false;
    SetSymbol(std::move(m), nullptr);
    m_extra.reset();
    zstock::InfoOf(m_info).teleIndex = true;
    return TRUE;
  }
  if (m_info) m_info->teleIndex = false;
  if (m_hFollow) VeltRemoveQuote(m_hFollow, 1, 1);
  m_hFollow = nFlag == 1 ? VeltAddQuote(id, 1, 1) : 0;
  if (m_data && !m_private) m_data->keys.erase(this);
  // No notice comes for a symbol nobody subscribes to, so an entry no key
  // watched may hold a quote of long ago: it takes a new snapshot (values a
  // caller gave stay).
  const bool watched = !d->keys.empty() || d->givenFields;
  m_data = d;
  m_private = false;
  d->keys.insert(this);
  SetSymbol(d->market, d->symbol);
  m_quoteSeen = 0;
  std::memset(m_tickCount, 0, sizeof m_tickCount);
  m_extra.reset();  // derived lists and queues belong to the old symbol
  if (!d->hasQuote || !watched) zstock::FetchQuote(*d);
  UpdateQuote();
  return TRUE;
}

BOOL CStockKey::SetQuoteData(void* buffer, const VeltQuoteAttr* attr, int length, bool) {
  if (!m_data || !buffer || length < 0) return FALSE;
  if (attr && attr->id[0] && !IsMyID(std::string(attr->id, strnlen(attr->id, sizeof attr->id)).c_str())) return FALSE;
  zstock::Apply(*m_data, static_cast<const int32_t*>(buffer), length / 8);
  m_data->hasQuote = true;
  delete[] static_cast<char*>(m_quoteBuffer);
  m_quoteBuffer = buffer;
  UpdateQuote();
  return TRUE;
}

void CStockKey::CopyFromData() {
  m_fields = m_data->fields;
  m_quoteSeen = m_data->quoteVersion;
  m_quoteValid = m_data->hasQuote;
}

BOOL CStockKey::UpdateQuote() {
  m_quoteUpdated = false;
  if (!m_data) return FALSE;
  if (m_fields.empty() || m_quoteSeen != m_data->quoteVersion || m_quoteValid != m_data->hasQuote) {
    CopyFromData();
    m_quoteUpdated = true;
  }
  return m_quoteUpdated;
}

namespace {
// The day's figures the snapshot does not carry, from what it and the trades
// tell: 77 the range (high less low) in hundredths of % of the reference, 96
// the trades, 206 the odd-lot shares (field 229), 225 the volume-weighted
// average price of the trades.
int DayFigure(zstock::StockData& d, const std::vector<int32_t>& f, int n) {
  switch (n) {
    case 77: {
      const int high = f[8], low = f[9], ref = f[6];
      if (high == kStockNoValue || low == kStockNoValue || ref == kStockNoValue || high <= 0 || low <= 0 || ref <= 0)
        return kStockNoValue;
      return static_cast<int>((static_cast<int64_t>(high) - low) * 10000 / ref);
    }
    case 96: return d.tradeCount > 0 ? d.tradeCount : kStockNoValue;
    case 206: return f[229];
    case 225: {
      // The day's trades only grow: what was summed stands unless the list is another day's or shorter.
      if (d.averagedDate != d.tickDate || d.ticks.size() < d.averaged) {
        d.averagedDate = d.tickDate;
        d.averaged = 0;
        d.priceVolume = d.volume = 0;
      }
      for (; d.averaged < d.ticks.size(); ++d.averaged) {
        const StockTick& t = d.ticks[d.averaged];
        d.priceVolume += static_cast<int64_t>(t.price) * t.volume;
        d.volume += t.volume;
      }
      return d.volume > 0 ? static_cast<int>((d.priceVolume + d.volume / 2) / d.volume) : kStockNoValue;
    }
    default: return kStockNoValue;
  }
}

}  // namespace

int CStockKey::GetField(int n) const {
  // The badge readers' names for the market state and side codes.
  if (n == kFieldStatusCode) n = 5;
  if (n == kFieldStatusCode2) n = 12;
  if (n == 47 && m_extra && m_extra->ranked) return m_extra->rankTime;
  if (n <= 0 || n >= static_cast<int>(m_fields.size())) return kStockNoValue;
  if ((n == 114 || n == 151 || n == 185 || n == 219) && m_fields[n] == kStockNoValue) return GetPricingField(n);
  // The strike of an option or warrant, in the symbol's price scale.
  if (n == 210 && m_fields[n] == kStockNoValue) {
    if (!m_symbol || m_symbol->strike <= 0) return kStockNoValue;
    int64_t v = m_symbol->strike;  // 1/10000ths
    for (int i = 0; i < m_symbol->decimals; ++i) v *= 10;
    return static_cast<int>(v / 10000);
  }
  // The book's five levels also under 17-36 (bid prices, bid volumes, ask prices, ask volumes).
  if (n >= 17 && n <= 36 && m_fields[n] == kStockNoValue) return m_fields[static_cast<size_t>(n - 17 + 397)];
  // Volume at the ask (14) and at the bid (15): the day's trades so far by side.
  if ((n == 14 || n == 15) && m_fields[n] == kStockNoValue) {
    if (!m_data) return kStockNoValue;
    const size_t count = std::min(m_tickCount[1], m_data->ticks.size());
    // The day's trades only grow: what was summed stands unless the list is another day's or shorter.
    if (m_sideData != m_data.get() || m_sideDate != m_data->tickDate || count < m_sideCounted) {
      m_sideData = m_data.get();
      m_sideDate = m_data->tickDate;
      m_sideCounted = 0;
      m_sideSum[0] = m_sideSum[1] = 0;
    }
    for (; m_sideCounted < count; ++m_sideCounted) {
      const StockTick& t = m_data->ticks[m_sideCounted];
      if (t.side == 'B') m_sideSum[0] += t.volume;
      if (t.side == 'S') m_sideSum[1] += t.volume;
    }
    return static_cast<int>(std::min<int64_t>(m_sideSum[n == 14 ? 0 : 1], INT32_MAX));
  }
  if ((n == 77 || n == 96 || n == 206 || n == 225) && m_fields[n] == kStockNoValue && m_data)
    return DayFigure(*m_data, m_fields, n);
  if (m_fields[n] == kStockNoValue && m_market && m_symbol && (m_symbol->id == "TSE.TW" || m_symbol->id == "OTC.TW"))
    if (const int v = zstock::MarketOrderFigure(*m_market, *m_symbol, n); v != kStockNoValue) return v;
  return m_fields[n];
}

namespace {
bool IsPriceField(int n) {
  switch (n) {
    // 7-9 open, high and low; 468 and 479 the trial quote's price and change.
    case 6: case 7: case 8: case 9: case 10: case 11: case 13: case 48: case 49: case 50: case 78: case 114: case 210:
    case 151: case 225: case 468: case 479: return true;
    case 228: case 251: case 252: case 850: case 851: case 852: case 853: case 854: case 863: case 867: return true;
    default:
      return (n >= 397 && n <= 401) || (n >= 407 && n <= 411) || (n >= 17 && n <= 21) || (n >= 27 && n <= 31) ||
             (n >= 231 && n <= 235) || (n >= 241 && n <= 245) || (n >= 827 && n <= 831) || (n >= 837 && n <= 841);
  }
}
}  // namespace

int CStockKey::GetFieldString(int n, CString& text, int) const {
  text.Empty();
  // 126 of a Hong Kong share: its latest trades' directions, oldest first (U up, D down, E even).
  if (n == 126 && GetField(n) == kStockNoValue && m_data && GetSymbolType() == 16) {
    const size_t count = std::min(m_tickCount[1], m_data->ticks.size());
    const size_t from = count > 13 ? count - 13 : 0;
    for (size_t i = from + 1; i < count; ++i) {
      const int32_t before = m_data->ticks[i - 1].price, now = m_data->ticks[i].price;
      text += now > before ? 'U' : now < before ? 'D' : 'E';
    }
    return text.IsEmpty() ? kStockNoValue : text.GetLength();
  }
  if (n == 155)
    if (const int title = GetLiveRankTitle(text); title != kStockNoValue) return title;
  // 184 of an option: its product's continuous id's code ("TXO00"), where the market lists one.
  if (n == 184) {
    if (!m_symbol || !m_market || m_symbol->type != sim::SymbolType::Option) return kStockNoValue;
    size_t letters = 0;
    while (letters < m_symbol->code.size() && std::isalpha(static_cast<unsigned char>(m_symbol->code[letters]))) ++letters;
    const std::string code = m_symbol->code.substr(0, letters) + "00";
    if (letters == 0 || !m_market->GetUniverse().FindSymbol(code + "." + m_symbol->exchange)) return kStockNoValue;
    text = code.c_str();
    return text.GetLength();
  }
  int v = GetField(n);
  if (v == kStockNoValue) return v;
  if (IsPriceField(n))
    GetPriceString(v, text);
  else if (n == 77 || n == 79 || n == 185 || n == 219 || n == 480 || n == 864)
    text = zstock::FormatScaled(v, 2).c_str();
  else if (n == 5 || n == 12)
    text = std::string(1, static_cast<char>(v)).c_str();
  else if ((n == 47 || n == 467) && v >= 0 && v < 86400)
    text.Format("%02d:%02d:%02d", v / 3600, v / 60 % 60, v % 60);  // the quote's time, seconds of the day
  else
    text = std::to_string(v).c_str();
  return v;
}

double CStockKey::GetDoubleFieldString(int n, CString& text, int flag) const {
  // A double field the cache does not carry is figured from the market.
  switch (n) {
    case 66: case 159: case 160: case 177: case 217: case 272: case 273: case 976:
      if (GetField(n) == kStockNoValue) return GetMarketDoubleField(n, text);
      break;
    default:
      break;
  }
  const int v = GetFieldString(n, text, flag);
  return v == kStockNoValue ? -2147483648.0 : static_cast<double>(v);
}

BOOL CStockKey::GetStockValue(double* pValue) const {
  const double v = m_data ? m_data->stockValue : std::numeric_limits<double>::quiet_NaN();
  if (pValue) *pValue = std::isnan(v) ? -2147483648.0 : v;
  return std::isnan(v) ? FALSE : TRUE;
}

BOOL CStockKey::IsShowStockValueFieldAsVol(int symbolType) {
  // Futures (6) and options (9) carry open contracts, not a market value.
  return symbolType == 6 || symbolType == 9 ? TRUE : FALSE;
}

BOOL CStockKey::UpdateTick(int list, int, int) {
  if (!m_data || list < 0 || list >= kStockMaxTickList) return FALSE;
  if (list == 52) {
    // List 1's trades as the key holds them, read in place: a day of a million
    // trades is no copy at every symbol change or trade.
    const size_t n = m_tickCount[1];
    m_tickUpdated[52] = n != m_tickCount[52];
    m_tickCount[52] = n;
    return TRUE;
  }
  if (list != 0 && list != 1) return UpdateOtherTick(list);
  if (BOOL r = UpdateRankTick(); r != -1) return r;
  if (!m_private) zstock::FetchTicks(*m_data);
  size_t n = m_data->ticks.size();
  m_tickUpdated[1] = n != m_tickCount[1];
  m_tickCount[1] = n;
  return TRUE;
}

BOOL CStockKey::IsTickUpdated(int list) const {
  return list > 0 && list < kStockMaxTickList && m_tickUpdated[list];
}

int CStockKey::GetTickCurrentIndex(int list) const {
  return list > 0 && list < kStockMaxTickList ? static_cast<int>(m_tickCount[list]) : 0;
}

namespace {

// The trade-record fields of list 1 (220 trade number, 221 type 1-5, 222
// class 1-2, 223 range, 224 record kind: 1 amends, 2 cancels an earlier
// trade), the same for every run: every 29th record amends the trade six
// before it, every 53rd cancels the one nine before; others are trades.
constexpr int kRateSymbolType = 20;  // the money-market rate symbols

int RecordKind(int i) {
  const int k = i % 29 == 28 ? 1 : i % 53 == 52 ? 2 : 0;
  const int target = k == 1 ? i - 6 : k == 2 ? i - 9 : i;
  if (k == 0 || target < 0) return 0;
  return (target % 29 == 28 || target % 53 == 52) ? 0 : k;
}

int TradeRecordField(int i, int field) {
  const int k = RecordKind(i);
  const int t = k == 1 ? i - 6 : k == 2 ? i - 9 : i;
  switch (field) {
    case 220: return t + 1;
    case 221: return 1 + (t * 7) % 5;
    case 222: return 1 + (t / 3) % 2;
    case 223: return 1 + (t * 13) % 40;
    default: return k;
  }
}

uint32_t ExtraHash(int i, int price) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(price) * 40503u;
  h ^= h >> 15;
  return h * 2246822519u;
}
}  // namespace

int CStockKey::GetTickField(int list, int i, int field) const {
  if (list == 52) {
    // List 52 is list 1 with each trade's place in it (874); its side is "2", "1" or blank.
    if (!m_data || i < 0 || static_cast<size_t>(i) >= m_tickCount[52] ||
        static_cast<size_t>(i) >= m_data->ticks.size())
      return kStockNoValue;
    switch (field) {
      case 3: case 47: case 48: case 49: case 50: case 51: case 52: break;
      case 53: {
        const char side = m_data->ticks[i].side;
        return side == 'B' ? '2' : side == 'S' ? '1' : ' ';
      }
      case 874: return i + 1;
      default: return kStockNoValue;
    }
  } else if (list != 1 || IsRankedList(list)) {
    return GetOtherTickField(list, i, field);
  }
  if (!m_data || i < 0 || static_cast<size_t>(i) >= m_data->ticks.size() ||
      (list == 1 && static_cast<size_t>(i) >= m_tickCount[1]))
    return kStockNoValue;
  const StockTick& t = m_data->ticks[i];
  switch (field) {
    case 3: return m_fields.empty() ? kStockNoValue : m_fields[3];
    case 47: return t.time;
    case 48: return t.price;
    case 51: return t.volume;
    // The close so far of a regular trade.
    case 514: return t.price;
    // The change from the reference and its ratio in hundredths of a
    // percent, as quote fields 78 and 79 give them for the last trade.
    case 78:
    case 79: {
      const int ref = GetField(6);
      if (ref == kStockNoValue || ref <= 0) return kStockNoValue;
      if (field == 78) return t.price - ref;
      return static_cast<int>(
          std::clamp(std::llround((double(t.price) - ref) * 10000.0 / ref), -2147483647ll, 2147483647ll));
    }
    // A night-session trade's calendar date (past midnight it is the next day's).
    case 535: {
      if (GetTickType(1) != 44 || t.time < 0) return kStockNoValue;
      const int date = GetSegDate(t.time / 3600 * 10000 + t.time / 60 % 60 * 100 + t.time % 60);
      return date > 0 ? date : kStockNoValue;
    }
    case 52: return t.total;
    // The side as the cell painters read it: '2' a trade at the ask, '1' at the bid.
    case 53: return t.side == 'B' ? '2' : t.side == 'S' ? '1' : t.side;
    // The best bid and ask the trade met: its price on its own side, one
    // tick away on the other; an auction trade has neither.
    case 49:
      return t.side == 'S' ? t.price : t.side == 'B' ? FindLowerPrice1(t.price) : kStockNoValue;
    case 50:
      return t.side == 'B' ? t.price : t.side == 'S' ? FindUpperPrice1(t.price) : kStockNoValue;
    // The record fields the modules read, which the simulated cache makes up
    // from the trade's place. A rate symbol's trades carry their number,
    // type, class, range and amendments; elsewhere every third trade is the
    // match of the two before it (same key 220), with a kind, sub-kind and range.
    case 220:
    case 221:
    case 222:
    case 223:
    case 224:
      if (m_data->symbol && m_data->symbol->typeCode == kRateSymbolType) return TradeRecordField(i, field);
      break;
    default: return kStockNoValue;
  }
  switch (field) {
    case 220: return i / 3 + 1;
    case 221: return 1 + static_cast<int>(ExtraHash(i, t.price) % 5);
    case 222: return 1 + static_cast<int>(ExtraHash(i, t.price) / 5 % 2);
    case 223: return 1 + static_cast<int>(ExtraHash(i, t.price) / 10 % 180);
    case 224: return i % 3 == 2 ? 2 : 0;
    default: return kStockNoValue;
  }
}

int CStockKey::GetTickFieldString(int list, int i, int field, CString& text, int) const {
  int v = GetTickField(list, i, field);
  text.Empty();
  if (v == kStockNoValue) return v;
  if (const std::string* cell = GetTickText(list, i, field)) {
    text = cell->c_str();
    return v;
  }
  if (field == 48 || field == 49 || field == 50 || field == 66 || field == 77 || field == 78 ||
      (field >= 510 && field <= 514) || field == 517) {
    GetPriceString(v, text);
  } else if (field == 79) {
    text = zstock::FormatScaled(v, 2).c_str();
  } else if (field == 47) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", v / 3600, v / 60 % 60, v % 60);
    text = b;
  } else if (field == 53) {
    text = std::string(1, static_cast<char>(v)).c_str();
  } else {
    text = std::to_string(v).c_str();
  }
  return v;
}

int CStockKey::OnVeltSDataNotify(int kind, const void* record) {
  if (!m_data || !record) return 0;
  if (kind == VELTS_RESET) {
    int16_t ex;
    std::memcpy(&ex, record, 2);
    if (ex != GetExchID() || m_private) return 0;
    zstock::ApplyReset(record);
    UpdateQuote();
    UpdateTick(1);
    return 1;
  }
  if (kind == VELTS_FIXPAGE) return IsMyID(zstock::IdOf(record).c_str()) ? 1 : 0;  // pages are read when asked
  // Kinds 13 and 14, a symbol list changed: the key holds no list, so each
  // key passes it on; the list's owner decides whether it concerns it.
  if (kind == 13 || kind == 14) return 1;
  // Kind 9, a TA data kind of the symbol changed: its data are read again when asked.
  if (kind == 9) return IsMyID(zstock::IdOf(record).c_str()) ? 1 : 0;
  // Kind 10, a subscribed history of the symbol changed: its counts and dates again.
  if (kind == 10) {
    if (!IsMyID(zstock::IdOf(record).c_str())) return 0;
    ClearBuffer(kHistoryBlock);
    UpdateData(kHistoryBlock);
    return 1;
  }
  // Kind 6, a derived list of the symbol was replaced (a live ranking's members).
  if (kind == VELTS_TICKLIST) {
    if (!IsMyID(zstock::IdOf(record).c_str()) || m_private) return 0;
    int16_t list;
    std::memcpy(&list, static_cast<const char*>(record) + 20, sizeof list);
    UpdateTick(list, 0, 0);
    return 1;
  }
  if (kind != VELTS_QUOTE && kind != VELTS_TICK) return 0;
  if (!IsMyID(zstock::IdOf(record).c_str())) return 0;
  if (m_private) return 0;  // a worker's copy is refreshed by its owner
  zstock::ApplyRecord(kind, record);
  if (kind == VELTS_QUOTE) {
    UpdateQuote();
  } else {
    UpdateTick(1);
  }
  return 1;
}

CStockKey* CStockKey::fnDupCopy() const {
  if (!m_data) return nullptr;
  CStockKey* k = new CStockKey;
  auto d = std::make_shared<StockData>(*m_data);
  d->keys.clear();
  k->m_data = d;
  k->m_private = true;
  k->SetSymbol(m_market, m_symbol);
  k->m_fields = m_fields;
  k->m_quoteSeen = m_quoteSeen;
  k->m_quoteValid = m_quoteValid;
  std::memcpy(k->m_tickCount, m_tickCount, sizeof m_tickCount);
  k->CopyTAFrom(*this);
  k->m_extra = zstock::CopyExtra(m_extra);
  k->m_histDaily = m_histDaily;  // read-only once loaded
  k->m_histDailyAsked = m_histDailyAsked;
  return k;
}

int zephStockVeltSDataNotify(HWND, int kind, const void* record) {
  if (kind == VELTS_RESET && record) {
    int hit = 0;
    for (const std::shared_ptr<StockData>& d : zstock::ApplyReset(record)) {
      std::vector<CStockKey*> keys(d->keys.begin(), d->keys.end());
      for (CStockKey* k : keys) {
        k->UpdateQuote();
        k->UpdateTick(1);
      }
      hit = 1;
    }
    return hit;
  }
  std::shared_ptr<StockData> d = zstock::ApplyRecord(kind, record);
  if (!d) return 0;
  std::vector<CStockKey*> keys(d->keys.begin(), d->keys.end());
  for (CStockKey* k : keys) {
    if (kind == VELTS_QUOTE)
      k->UpdateQuote();
    else
      k->UpdateTick(1);
  }
  return 1;
}

namespace {
struct ExchTable {
  ExchInfo* recs = nullptr;
  int count = 0;
  bool loaded = false;
};
ExchTable& Exch() {
  static ExchTable t;
  return t;
}
}  // namespace

BOOL CStockKey::SetExchInfo() {
  FreeExchInfo();
  ExchTable& t = Exch();
  t.loaded = true;
  return VeltGetExch(&t.recs, &t.count, 1);
}

void CStockKey::FreeExchInfo() {
  ExchTable& t = Exch();
  delete[] t.recs;
  t = ExchTable{};
}

int CStockKey::GetExchInfo(const ExchInfo** table) {
  ExchTable& t = Exch();
  if (!t.loaded) SetExchInfo();
  if (table) *table = t.recs;
  return t.count;
}

void zephStockFini() {
  zstock::Cache().clear();
  CStockKey::FreeExchInfo();
}

BOOL CStockKey::UpdateOtherQuote() {
  CString spot;
  if (!GetSpotID(spot)) return FALSE;
  const BOOL own = UpdateQuote();
  const BOOL inner = IsInnerValueTickUpdated();
  return own || inner;
}
