// Information tables, data blocks and fixed pages, derived from the scenario
// and the market's days so that they agree with quotes and bars.
#include "sim/Info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <initializer_list>
#include <set>
#include <utility>

#include "SimText.h"
#include "sim/Market.h"
#include "sim/TA.h"

namespace sim {
namespace {

std::string Num(long long v) { return std::to_string(v); }

std::string Price(const Symbol& s, int32_t scaled) { return detail::FormatUnits(s.ToUnits(scaled), s.decimals); }

// "TXF202701" -> "TXF": the product of a futures or option code.
std::string ProductOf(const Symbol& s) {
  size_t n = 0;
  while (n < s.code.size() && !(s.code[n] >= '0' && s.code[n] <= '9')) ++n;
  return n ? s.code.substr(0, n) : s.code;
}

void ClassTable(std::vector<InfoRow>& rows) {
  rows = {{"1", "指數"}, {"2", "股票"}, {"3", "權證"}, {"4", "期貨"}, {"5", "選擇權"}, {"9", "其他"}};
}

// caption, code, key (symbol id), long caption.
void SymbolList(const Universe& u, std::vector<InfoRow>& rows, bool (*pick)(const Symbol&)) {
  for (const Symbol& s : u.Symbols())
    if (pick(s)) rows.push_back({s.name, s.code, s.id, s.name + "(" + s.id + ")"});
}

void Multipliers(const Universe& u, std::vector<InfoRow>& rows) {
  std::set<std::string> seen;
  for (const Symbol& s : u.Symbols()) {
    if (s.type != SymbolType::Future && s.type != SymbolType::Option) continue;
    std::string p = ProductOf(s);
    if (!seen.insert(p).second) continue;
    rows.push_back({p, Num(s.lotSize), Num(s.multiplier)});
  }
}

// group id, group name, sub-group name, item id, underlying id, hidden.
void OptionCatalogue(const Universe& u, std::vector<InfoRow>& rows) {
  std::set<std::string> seen;
  for (const Symbol& s : u.Symbols()) {
    if (s.type != SymbolType::Option || s.underlying.empty()) continue;
    std::string p = ProductOf(s);
    if (!seen.insert(p + "|" + s.underlying).second) continue;
    const Symbol* under = u.FindSymbol(s.underlying);
    bool index = under && under->type == SymbolType::Index;
    // A weekly product (its series carry a week code) is listed hidden: its
    // series belong to the monthly product's chain of the same underlying.
    const bool weekly = s.extra.count("week") != 0;
    rows.push_back({index ? "1" : "2", index ? "指數選擇權" : "股票選擇權", under ? under->name : s.underlying, p,
                    s.underlying, weekly ? "1" : "0"});
  }
}

// The group a sector index is made of (its industry's), or null; a market
// index, against which stocks are measured, is no sector index.
const SymbolGroup* SectorGroupOf(const Universe& u, const Symbol& s) {
  auto it = s.extra.find("components");
  const SymbolGroup* g = it == s.extra.end() ? nullptr : u.FindGroup(it->second);
  if (!g || g->members.empty()) return nullptr;
  for (const Symbol& o : u.Symbols())
    if (o.benchmark == s.id) return nullptr;
  return g;
}

// One row per member: group name, group id, sub-group flag, sub-group name,
// sub-group id, member id, member name. Group "1" holds the industries, the
// listed ones (sub-groups 1 up) apart from the OTC ones (101 up), so that each
// sub-group's members share one sub-exchange and so one market index; its
// last listed sub-group (100) is the listed sector indexes themselves.
void Sectors(const Universe& u, std::vector<InfoRow>& rows) {
  int listed = 0, otc = 100;
  for (char sub : {'T', 'O'})
    for (const SymbolGroup& g : u.Groups()) {
      if (g.category != 12 || g.members.empty()) continue;
      std::vector<const Symbol*> members;
      for (const std::string& id : g.members)
        if (const Symbol* s = u.FindSymbol(id); s && s->subExchange == sub) members.push_back(s);
      if (members.empty()) continue;
      const std::string subID = std::to_string(sub == 'T' ? ++listed : ++otc);
      const std::string subName = std::string(sub == 'T' ? "上市" : "上櫃") + g.name;
      for (const Symbol* s : members) rows.push_back({"類股", "1", "1", subName, subID, s->id, s->name});
    }
  for (const Symbol& s : u.Symbols())
    if (s.type == SymbolType::Index && s.subExchange == 'T' && SectorGroupOf(u, s))
      rows.push_back({"類股", "1", "1", "上市類股指數", "100", s.id, s.name});
  // Group "2" the mainland shares by exchange, "3" the Hong Kong shares, "4"
  // the money flow of the heaviest listed stocks (a group without an index).
  auto stocksOf = [&u](const char* exch) {
    std::vector<const Symbol*> v;
    for (const Symbol* s : u.OfExchange(exch))
      if (s->type == SymbolType::Stock) v.push_back(s);
    return v;
  };
  const struct {
    const char* group;
    const char* groupID;
    const char* sub;
    const char* subID;
    std::vector<const Symbol*> members;
  } more[] = {
      {"大陸股", "2", "上證A股", "201", stocksOf("SH")},
      {"大陸股", "2", "深證A股", "202", stocksOf("SZ")},
      {"港股", "3", "港股主板", "301", stocksOf("HK")},
  };
  for (const auto& m : more)
    for (const Symbol* s : m.members) rows.push_back({m.group, m.groupID, "1", m.sub, m.subID, s->id, s->name});
  std::vector<const Symbol*> heavy;
  for (const char* id : {"2330.TW", "2317.TW", "2454.TW", "2308.TW", "2412.TW", "2882.TW", "2881.TW", "1301.TW"})
    if (const Symbol* s = u.FindSymbol(id)) heavy.push_back(s);
  for (const Symbol* s : heavy) rows.push_back({"資金流向", "4", "1", "權值股", "401", s->id, s->name});
}

// Option product, then one comma list per futures product on the same
// underlying (months in order): the futures an arbitrage view links to.
void LinkedFutures(const Universe& u, std::vector<InfoRow>& rows) {
  std::map<std::string, std::string> underOf;  // option product -> underlying
  std::vector<std::string> order;
  for (const Symbol& s : u.Symbols()) {
    if (s.type != SymbolType::Option || s.underlying.empty()) continue;
    if (underOf.emplace(ProductOf(s), s.underlying).second) order.push_back(ProductOf(s));
  }
  for (const std::string& product : order) {
    std::map<std::string, std::vector<const Symbol*>> futures;  // product -> series
    std::vector<std::string> futOrder;
    for (const Symbol& f : u.Symbols()) {
      if (f.type != SymbolType::Future || f.underlying != underOf[product]) continue;
      std::string fp = ProductOf(f);
      if (!futures.count(fp)) futOrder.push_back(fp);
      futures[fp].push_back(&f);
    }
    if (futOrder.empty()) continue;
    InfoRow r = {product};
    for (const std::string& fp : futOrder) {
      auto& v = futures[fp];
      std::stable_sort(v.begin(), v.end(),
                       [](const Symbol* a, const Symbol* b) { return a->contractMonth < b->contractMonth; });
      std::string list;
      for (const Symbol* f : v) list += (list.empty() ? "" : ",") + f->id;
      r.push_back(list);
    }
    rows.push_back(std::move(r));
  }
}

// Exchange code, name, then the group category and the exchange number a
// group search of the exchange takes (only exchanges that have groups).
void ExchangeGroups(const Universe& u, std::vector<InfoRow>& rows) {
  for (const Exchange& e : u.Exchanges()) {
    std::set<int> categories;
    for (const SymbolGroup& g : u.Groups()) {
      if (g.members.empty()) continue;
      const Symbol* s = u.FindSymbol(g.members.front());
      if (s && s->exchange == e.code) categories.insert(g.category);
    }
    if (categories.empty()) continue;
    std::string cats;
    for (int c : categories) cats += (cats.empty() ? "" : ",") + Num(c);
    rows.push_back({e.code, e.name, cats, Num(e.number)});
  }
}

void HkBrokers(std::vector<InfoRow>& rows, bool shortNames) {
  static const char* const names[][2] = {{"1000", "高盛亞洲證券"}, {"2000", "摩根士丹利亞洲"},
                                         {"3000", "瑞銀證券香港"}, {"4000", "匯豐證券經紀"},
                                         {"5000", "中銀國際證券"}, {"6000", "花旗環球金融"}};
  for (const auto& n : names) {
    std::string name = n[1];
    if (shortNames && name.size() > 8) name.resize(8);  // four double-byte characters
    rows.push_back({n[0], name});
  }
}

void HkBrokerRanges(std::vector<InfoRow>& rows) {
  std::vector<InfoRow> brokers;
  HkBrokers(brokers, false);
  for (const InfoRow& b : brokers) rows.push_back({b[0], Num(std::stoi(b[0]) + 999), b[1]});
}

void Labels(std::vector<InfoRow>& rows) {
  rows = {{"AH", "AH", "最高值 AH = CDP + (H - L)"},
          {"NH", "NH", "近高值 NH = 2CDP - L"},
          {"NL", "NL", "近低值 NL = 2CDP - H"},
          {"AL", "AL", "最低值 AL = CDP - (H - L)"}};
}

// The last trading date before the market's date of the symbol's exchange.
int LastCompleteDate(Market& m, const Symbol& s) {
  int today = m.TradingDate(s.exchange);
  if (!today) today = m.GetUniverse().GetCalendar().TradingDayOnOrAfter(m.GetUniverse().BaseDate());
  int d = m.GetUniverse().GetCalendar().PrevTradingDay(today);
  return d < m.GetUniverse().BaseDate() ? 0 : d;
}

std::vector<int> TradingDays(Market& m, const Symbol& s, int count) {
  std::vector<int> days;
  int d = LastCompleteDate(m, s);
  const Calendar& cal = m.GetUniverse().GetCalendar();
  while (d && d >= m.GetUniverse().BaseDate() && static_cast<int>(days.size()) < count) {
    days.push_back(d);
    d = cal.PrevTradingDay(d);
  }
  std::reverse(days.begin(), days.end());
  return days;
}

bool PriceVolume(Market& m, const Symbol& s, int days, std::vector<DBItem>& out) {
  std::map<int32_t, int64_t> byPrice;
  int last = 0;
  for (int d : TradingDays(m, s, days)) {
    for (const Trade& t : m.GetDayTrades(s.index, d)) byPrice[t.price] += t.volume;
    last = d;
  }
  for (const auto& [p, v] : byPrice) out.push_back({last, {Price(s, p), Num(v)}});
  return !out.empty();
}

bool Cdp(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  int d = LastCompleteDate(m, s);
  if (!d) return false;
  DayRecord r = m.GetDay(s.index, d);
  if (!r.high || !r.low) return false;
  const int64_t h = r.high, l = r.low, c = r.close;
  const int64_t cdp = (h + l + 2 * c) / 4;
  const TickRule& rule = m.RuleOf(s.index);
  auto grid = [&](int64_t scaled) {
    int64_t u = rule.RoundNearest(s.ToUnits(static_cast<int32_t>(std::max<int64_t>(scaled, 1))));
    return Price(s, s.FromUnits(u));
  };
  out.push_back({d, {"AH", grid(cdp + (h - l))}});
  out.push_back({d, {"NH", grid(2 * cdp - l)}});
  out.push_back({d, {"NL", grid(2 * cdp - h)}});
  out.push_back({d, {"AL", grid(cdp - (h - l))}});
  return true;
}

bool Daily(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  for (int d : TradingDays(m, s, 20)) {
    DayRecord r = m.GetDay(s.index, d);
    if (!r.volume) continue;
    out.push_back({d, {Price(s, r.open), Price(s, r.high), Price(s, r.low), Price(s, r.close), Num(r.volume)}});
  }
  return !out.empty();
}

// Margin and short-sale rates are set per symbol; they change only at the
// start of a month, so the items carry the month's first trading dates.
// A Hong Kong share's margin: the lending ratios of the brokers quoting it
// (ratio %, haircut %, broker): one quote of the trading day before the
// last complete day, two of that day, which take turns.
bool HongKongCredit(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  const int d = LastCompleteDate(m, s);
  if (!d) return false;
  const Calendar& cal = m.GetUniverse().GetCalendar();
  const uint64_t h = m.GetUniverse().Seed() ^ (static_cast<uint64_t>(s.index) * 0x9E3779B97F4A7C15ull);
  const int days[3] = {cal.PrevTradingDay(d), d, d};
  for (int i = 0; i < 3; ++i) {
    uint64_t k = h + static_cast<uint64_t>(days[i]) * 7 + static_cast<uint64_t>(i);
    k ^= k >> 29;
    const int ratio = 50 + static_cast<int>(k % 4) * 5;  // 50-65 %
    out.push_back({days[i], {Num(ratio), Num(100 - ratio), std::to_string(i + 1)}});
  }
  return true;
}

bool Credit(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  if (s.type == SymbolType::Stock && s.exchange == "HK") return HongKongCredit(m, s, out);
  if (s.type != SymbolType::Stock || s.exchange != "TW") return false;
  int d = LastCompleteDate(m, s);
  if (!d) return false;
  const Calendar& cal = m.GetUniverse().GetCalendar();
  uint64_t h = m.GetUniverse().Seed() ^ (static_cast<uint64_t>(s.index) * 0x9E3779B97F4A7C15ull);
  for (int back = 1; back >= 0; --back) {
    int month = d / 100;
    for (int i = 0; i < back; ++i) month = (month % 100 == 1) ? month - 100 + 11 : month - 1;
    int first = cal.TradingDayOnOrAfter(month * 100 + 1);
    if (first > d || first < m.GetUniverse().BaseDate()) continue;
    uint64_t k = h + static_cast<uint64_t>(month);
    k ^= k >> 29;
    int margin = 40 + static_cast<int>(k % 3) * 10;  // 40, 50 or 60 %
    int shortRate = 90 + static_cast<int>((k >> 8) % 2) * 10;
    out.push_back({first, {Num(margin), Num(shortRate), "1"}});
  }
  return !out.empty();
}

// A market index's members are the stocks measured against it; a sector
// index's are those of the industry group it is made of.
bool Members(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  if (s.type != SymbolType::Index) return false;
  const Universe& u = m.GetUniverse();
  std::string list;
  for (const Symbol& o : u.Symbols())
    if (o.type == SymbolType::Stock && o.exchange == s.exchange && o.benchmark == s.id) list += o.id + ",";
  if (const SymbolGroup* g = list.empty() ? SectorGroupOf(u, s) : nullptr)
    for (const std::string& id : g->members) list += id + ",";
  if (list.empty()) return false;
  list.pop_back();
  out.push_back({0, {list}});
  return true;
}

// Item "1": the symbols derived from it (futures, options, warrants), by
// kind then month then strike as the universe lists them; item "2": its
// industry group, expanded by the proxy's base attributes.
bool Related(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  const Universe& u = m.GetUniverse();
  std::string list;
  for (const Symbol& o : u.Symbols())
    if (o.underlying == s.id && o.type != SymbolType::Index && o.type != SymbolType::Stock) list += o.id + ",";
  if (!list.empty()) {
    list.pop_back();
    out.push_back({0, {"1", list}});
  }
  for (const SymbolGroup& g : u.Groups()) {
    if (g.category != 12) continue;
    if (std::find(g.members.begin(), g.members.end(), s.id) == g.members.end()) continue;
    out.push_back({0, {"2", g.name, g.id}});
    break;
  }
  return !out.empty();
}

// An index's derivatives board: what is derived from the index or from any
// of its member stocks, as one list; a stock's: what is derived from it.
bool IndexDerivatives(Market& m, const Symbol& s, std::vector<DBItem>& out) {
  if (s.type != SymbolType::Index && s.type != SymbolType::Stock) return false;
  const Universe& u = m.GetUniverse();
  std::set<std::string> bases = {s.id};
  for (const Symbol& o : u.Symbols())
    if (o.type == SymbolType::Stock && o.exchange == s.exchange && o.benchmark == s.id) bases.insert(o.id);
  std::string list;
  for (const Symbol& o : u.Symbols())
    if ((o.type == SymbolType::Future || o.type == SymbolType::Option || o.type == SymbolType::Warrant) &&
        bases.count(o.underlying))
      list += o.id + ",";
  if (list.empty()) return false;
  list.pop_back();
  out.push_back({0, {list}});
  return true;
}

bool MonthDays(Market& m, const Symbol& s, const std::string& param, std::vector<DBItem>& out) {
  std::vector<std::string> parts = detail::SplitList(param);
  if (parts.empty() || parts.size() > 2) return false;
  int64_t from = 0, to = 0;
  if (!detail::ParseInt(parts.front().c_str(), from) || !detail::ParseInt(parts.back().c_str(), to)) return false;
  if (from < 190001 || to > 999912 || from > to || from % 100 < 1 || from % 100 > 12 || to % 100 < 1 ||
      to % 100 > 12)
    return false;
  const Calendar& cal = m.GetUniverse().GetCalendar();
  const int base = m.GetUniverse().BaseDate();
  int today = m.TradingDate(s.exchange);
  for (int64_t mon = from; mon <= to; mon = (mon % 100 == 12) ? mon + 89 : mon + 1) {
    std::string days;
    for (int d = static_cast<int>(mon) * 100 + 1; d / 100 == mon; d = AddDays(d, 1)) {
      if (d < base || (today && d > today)) continue;
      if (cal.IsTradingDay(d)) days += Num(d) + ",";
    }
    if (days.empty()) continue;
    days.pop_back();
    out.push_back({static_cast<int>(mon) * 100 + 1, {days}});
  }
  return !out.empty();
}

// "2330 台積電" in the first 19-character line, "成交 585.00" in the second.
std::string Pad(std::string text, size_t n) {
  if (text.size() > n) {
    // Never cut a double-byte character in two.
    size_t i = 0;
    while (i < text.size()) {
      size_t w = (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
      if (i + w > n) break;
      i += w;
    }
    text.resize(i);
  }
  text.resize(n, ' ');
  return text;
}

void AppendRecord(std::string& data, const std::string& text, size_t textLen, uint16_t mark) {
  data += Pad(text, textLen);
  data.push_back(static_cast<char>(mark & 0xFF));
  data.push_back(static_cast<char>(mark >> 8));
}

bool HasPages(const Symbol& s) { return s.type == SymbolType::Stock && s.exchange != "HK"; }

// Hong Kong symbols have one tele page: a character screen of text lines.
bool HasTelePage(const Symbol& s) { return s.exchange == "HK"; }

std::string Clock(int seconds) {
  if (seconds < 0) return "--:--:--";
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return b;
}

std::string Cell(const Symbol& s, int32_t scaled) { return scaled ? Price(s, scaled) : "--"; }

std::string Columns(std::initializer_list<std::pair<std::string, size_t>> cells) {
  std::string line;
  for (const auto& [text, width] : cells) line += Pad(text, width);
  return line;
}

// The screen: identity and time, the day's prices, five levels of the book
// and the latest trades, newest first.
std::string TeleScreen(Market& m, const Symbol& s) {
  const Quote q = m.GetQuote(s.index);
  const Exchange* ex = m.GetUniverse().FindExchange(s.exchange);
  const int offset = ex ? ex->utcOffsetMinutes : 480;
  const int64_t t = q.Field(47, offset);
  std::vector<std::string> lines;
  lines.push_back(Columns({{" " + s.code + " " + s.name, 50}, {ex ? ex->name : s.exchange, 20},
                           {Clock(q.timeMs ? static_cast<int>(t) : -1), 10}}));
  lines.push_back(std::string(kTeleColumns, '-'));
  const int32_t change = q.Change();
  char ratio[32] = "--";
  if (q.last && q.reference) std::snprintf(ratio, sizeof ratio, "%.2f%%", q.ChangeRatio() / 100.0);
  lines.push_back(Columns({{"  成交", 8}, {Cell(s, q.last), 14}, {"漲跌", 6},
                           {q.last ? (change > 0 ? "+" : "") + Price(s, change) : "--", 14}, {"幅度", 6},
                           {ratio, 12}}));
  lines.push_back(Columns({{"  開盤", 8}, {Cell(s, q.open), 14}, {"最高", 6}, {Cell(s, q.high), 14}, {"最低", 6},
                           {Cell(s, q.low), 14}, {"昨收", 6}, {Cell(s, q.reference), 12}}));
  lines.push_back(Columns({{"  總量", 8}, {Num(q.volume), 14}, {"筆數", 6}, {Num(q.tradeCount), 14}}));
  lines.emplace_back();
  lines.push_back(Columns({{"  買價", 14}, {"買量", 14}, {"賣價", 14}, {"賣量", 14}}));
  for (int i = 0; i < 5; ++i)
    lines.push_back(Columns({{"  " + Cell(s, q.bid[i].price), 14}, {q.bid[i].price ? Num(q.bid[i].volume) : "", 14},
                             {Cell(s, q.ask[i].price), 14}, {q.ask[i].price ? Num(q.ask[i].volume) : "", 14}}));
  lines.emplace_back();
  lines.push_back(Columns({{"  時間", 14}, {"成交", 14}, {"單量", 14}}));
  std::vector<Trade> trades = m.GetTrades(s.index);
  for (size_t i = 0; i < trades.size() && lines.size() < static_cast<size_t>(kTeleRows); ++i) {
    const Trade& tr = trades[trades.size() - 1 - i];
    int sec = static_cast<int>(((tr.timeMs / 1000 + offset * 60) % 86400 + 86400) % 86400);
    lines.push_back(Columns({{"  " + Clock(sec), 14}, {Price(s, tr.price), 14}, {Num(tr.volume), 14}}));
  }
  std::string screen;
  for (int r = 0; r < kTeleRows; ++r)
    screen += Pad(r < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(r)] : "", kTeleColumns);
  return screen;
}

}  // namespace

// The dealers that quote the emerging stocks (their list 9), named beside the
// Hong Kong brokers: code, name, the quoting desk and its (made-up) line.
static void EmergingDealers(std::vector<InfoRow>& rows) {
  static const char* const names[][2] = {{"9800", "元大證券"}, {"9200", "凱基證券"}, {"9600", "富邦證券"},
                                         {"9A00", "永豐金證券"}, {"8880", "國泰證券"}, {"5920", "元富證券"}};
  for (const auto& n : names) rows.push_back({n[0], n[1], "興櫃自營部", std::string("02-0000-") + n[0]});
}

bool InfoTable(const Universe& u, int table, std::vector<InfoRow>& rows) {
  rows.clear();
  switch (table) {
    case 1:
      HkBrokers(rows, false);
      EmergingDealers(rows);
      break;
    case 2: Labels(rows); break;
    case 5: HkBrokers(rows, true); break;
    case 6: ClassTable(rows); break;
    case 7: HkBrokerRanges(rows); break;
    case 8:
      SymbolList(u, rows, [](const Symbol& s) { return s.type == SymbolType::Index && s.exchange == "TW"; });
      break;
    case 10: SymbolList(u, rows, [](const Symbol& s) { return s.type == SymbolType::Future; }); break;
    case 11:
      SymbolList(u, rows, [](const Symbol& s) { return s.type == SymbolType::Index && s.exchange != "TW"; });
      break;
    case 12: Multipliers(u, rows); break;
    case 17: OptionCatalogue(u, rows); break;
    case 21: LinkedFutures(u, rows); break;
    case 22: ExchangeGroups(u, rows); break;
    case 25:
      if (const auto* t = u.Table("Industry"))
        for (const auto& [code, name] : *t) rows.push_back({code, name});
      break;
    case 26: Sectors(u, rows); break;
    case 24: rows = MarketStatRows(); break;
    default: return false;
  }
  return !rows.empty();
}

bool InfoData(const Universe&, int id, std::string& xml) {
  if (id != kInfoPageTemplate) return false;
  xml =
      "<?xml version=\"1.0\" encoding=\"big5\"?><Info><Html><![CDATA[<html><body class=\"t01\"><table>"
      "<tr><td>代碼名稱</td><td id=\"sp001\"></td></tr>"
      "<tr><td>成交</td><td id=\"sp002\"></td></tr>"
      "<tr><td>漲跌</td><td id=\"sp003\"></td></tr>"
      "<tr><td>總量</td><td id=\"sp004\"></td></tr>"
      "</table></body></html>]]></Html></Info>";
  return true;
}

bool DBBlock(Market& m, int symbol, int block, const std::string& param, std::vector<DBItem>& out) {
  out.clear();
  const auto& syms = m.GetUniverse().Symbols();
  if (symbol < 0 || static_cast<size_t>(symbol) >= syms.size()) return false;
  const Symbol& s = syms[static_cast<size_t>(symbol)];
  switch (block) {
    case 1: return PriceVolume(m, s, 20, out);
    case 9: return PriceVolume(m, s, 60, out);
    case 2: return Cdp(m, s, out);
    case 16: return Daily(m, s, out);
    case 17: return Credit(m, s, out);
    case 35: return Related(m, s, out);
    case 37: return Members(m, s, out);
    case 38: return IndexDerivatives(m, s, out);
    case 47: return MonthDays(m, s, param, out);
    default: return false;
  }
}

bool DBBlockText(Market& m, int symbol, int block, std::string& out) {
  out.clear();
  const auto& syms = m.GetUniverse().Symbols();
  if (block != 15 || symbol < 0 || static_cast<size_t>(symbol) >= syms.size()) return false;
  const Symbol& s = syms[static_cast<size_t>(symbol)];
  auto esc = [](const std::string& t) {
    std::string r;
    for (char c : t) {
      if (c == '<') r += "&lt;";
      else if (c == '>') r += "&gt;";
      else if (c == '&') r += "&amp;";
      else r += c;
    }
    return r;
  };
  out = "<html><body><table>";
  out += "<tr><td>代碼</td><td>" + esc(s.code) + "</td></tr>";
  out += "<tr><td>名稱</td><td>" + esc(s.name) + "</td></tr>";
  out += "<tr><td>市場</td><td>" + esc(s.exchange) + "</td></tr>";
  if (s.lotSize > 1) out += "<tr><td>交易單位</td><td>" + Num(s.lotSize) + "</td></tr>";
  if (const auto* t = m.GetUniverse().Table("Industry"))
    if (auto it = t->find(s.industry); it != t->end())
      out += "<tr><td>產業</td><td>" + esc(it->second) + "</td></tr>";
  out += "<tr><td>參考價</td><td>" + Price(s, m.GetQuote(symbol).reference) + "</td></tr>";
  out += "</table></body></html>";
  return true;
}

std::string TeleIndexDescriptor() {
  return "Type\"1 V1\"0 V2\"-1 V3\"" + Num(kTeleColumns) + " V4\"" + Num(kTeleRows);
}

std::vector<std::string> FixPageDescriptors(const Universe& u, int symbol) {
  const auto& syms = u.Symbols();
  if (symbol < 0 || static_cast<size_t>(symbol) >= syms.size()) return {};
  if (HasTelePage(syms[static_cast<size_t>(symbol)])) return {TeleIndexDescriptor()};
  if (!HasPages(syms[static_cast<size_t>(symbol)])) return {};
  // The first descriptor is the one a fixed-page view shows: the page of four
  // records, one for each of the template's cells.
  return {"Type\"1 V1\"1 V2\"" + Num(kInfoPageTemplate) + " V3\"40 V4\"4",
          "Type\"1 V1\"0 V2\"" + Num(kInfoPageTemplate) + " V3\"19 V4\"2"};
}

bool IsTeleIndexPage(const std::string& id) {
  const std::string page(kTeleIndexPage);
  return id == page || (id.size() == page.size() + 3 && id.compare(0, page.size(), page) == 0 &&
                        detail::Lower(id.substr(page.size())) == ".hk");
}

namespace {

// A group's tele pages: the codes of its members that have one and are a
// page number (the digits a user types; an index's letters are not).
std::vector<std::string> TelePagesOf(const Universe& u, const SymbolGroup& g) {
  std::vector<std::string> pages;
  for (const std::string& id : g.members) {
    const Symbol* s = u.FindSymbol(id);
    if (!s || !HasTelePage(*s) || s->code.empty() || s->code.size() > 4 ||
        s->code.find_first_not_of("0123456789") != std::string::npos)
      continue;
    pages.push_back(s->code);
  }
  return pages;
}

// The group's name, then its pages, wrapped under the first page.
void IndexLines(const std::string& name, const std::vector<std::string>& pages, std::vector<std::string>& lines) {
  constexpr size_t kNameWidth = 26;
  std::string line = Pad(name, kNameWidth);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (line.size() + pages[i].size() + 1 > static_cast<size_t>(kTeleColumns) && line.size() > kNameWidth) {
      lines.push_back(line);
      line = std::string(kNameWidth, ' ');
    }
    line += pages[i] + " ";
  }
  lines.push_back(line);
}

}  // namespace

void TeleIndexPage(const Universe& u, FixPageAttr& attr, std::string* data) {
  attr = FixPageAttr{};
  attr.count = kTeleRows * kTeleColumns;
  attr.length = 1;
  attr.mode = 1;
  if (!data) return;
  const Exchange* ex = u.FindExchange(std::string("HK"));
  std::vector<std::string> lines;
  lines.push_back(Columns({{std::string(" ") + kTeleIndexPage + " 電傳頁索引", 50}, {ex ? ex->name : "HK", 20}}));
  lines.push_back(std::string(kTeleColumns, '-'));
  lines.push_back(Columns({{"  類別", 26}, {"頁碼", 54}}));
  for (const SymbolGroup& top : u.Groups()) {
    if (!top.parent.empty()) continue;
    // A group of sub-groups lists its pages under them, as the tele view finds them.
    std::vector<const SymbolGroup*> subs;
    bool hasSubs = false;
    for (const SymbolGroup& g : u.Groups()) {
      if (g.parent != top.id) continue;
      hasSubs = true;
      if (!TelePagesOf(u, g).empty()) subs.push_back(&g);
    }
    const std::vector<std::string> pages = hasSubs ? std::vector<std::string>() : TelePagesOf(u, top);
    if (pages.empty() && subs.empty()) continue;
    IndexLines("  " + top.name, pages, lines);
    for (const SymbolGroup* g : subs) IndexLines("    " + g->name, TelePagesOf(u, *g), lines);
  }
  lines.emplace_back();
  lines.push_back("  輸入頁碼後按 Enter 鍵");
  std::string& screen = *data;
  screen.clear();
  for (int r = 0; r < kTeleRows; ++r)
    screen += Pad(r < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(r)] : "", kTeleColumns);
}

bool FixPage(Market& m, int symbol, int page, FixPageAttr& attr, std::string* data) {
  const auto& syms = m.GetUniverse().Symbols();
  if (symbol < 0 || static_cast<size_t>(symbol) >= syms.size()) return false;
  const Symbol& s = syms[static_cast<size_t>(symbol)];
  if (HasTelePage(s)) {
    if (page != 0) return false;
    attr = FixPageAttr{};
    attr.count = kTeleRows * kTeleColumns;
    attr.length = 1;
    attr.mode = 1;
    if (data) *data = TeleScreen(m, s);
    return true;
  }
  if (!HasPages(s) || page < 0 || page > 1) return false;
  const Quote q = m.GetQuote(symbol);
  const int32_t change = q.Change();
  const uint16_t mark = change > 0 ? 1 : change < 0 ? 2 : 0;
  attr = FixPageAttr{};
  if (page == 0) {
    // One record of two 19-character lines: identity, then the last price.
    attr.count = 1;
    attr.length = 40;
    if (data) {
      data->clear();
      std::string line2 = q.last ? "成交 " + Price(s, q.last) : "成交 --";
      AppendRecord(*data, Pad(s.code + " " + s.name, 19) + Pad(line2, 19), 38, mark);
    }
    return true;
  }
  attr.count = 4;
  attr.length = 42;
  if (data) {
    data->clear();
    AppendRecord(*data, s.code + " " + s.name, 40, 0);
    AppendRecord(*data, q.last ? Price(s, q.last) : "--", 40, mark);
    AppendRecord(*data, q.last ? (change > 0 ? "+" : "") + Price(s, change) : "--", 40, mark);
    AppendRecord(*data, Num(q.volume), 40, 0);
  }
  return true;
}

bool FixPageChanges(const FixPageAttr& attr, const std::string& before, const std::string& after,
                    std::string& text) {
  text.clear();
  if (before == after) return false;
  if (attr.length <= 0 || after.size() != static_cast<size_t>(attr.count) * static_cast<size_t>(attr.length) ||
      before.size() != after.size())
    return true;  // whole page
  auto add = [&](size_t first, size_t count) {
    text += std::to_string(first) + "," + std::to_string(count) + ";";
  };
  const size_t len = static_cast<size_t>(attr.length);
  if (len > 1) {
    // Record pages: every changed record on its own.
    for (size_t r = 0; r < static_cast<size_t>(attr.count); ++r)
      if (before.compare(r * len, len, after, r * len, len) != 0) add(r, 1);
  } else {
    // Character screens: runs of changed characters within a line, a run
    // widened so that it never starts or ends inside a double-byte character.
    const size_t cols = static_cast<size_t>(kTeleColumns);
    for (size_t line = 0; line * cols < after.size(); ++line) {
      const size_t from = line * cols, to = std::min(after.size(), from + cols);
      size_t i = from;
      while (i < to) {
        size_t w = (static_cast<unsigned char>(after[i]) >= 0x81 && i + 1 < to) ? 2 : 1;
        if (before.compare(i, w, after, i, w) == 0) {
          i += w;
          continue;
        }
        size_t start = i;
        while (i < to) {
          w = (static_cast<unsigned char>(after[i]) >= 0x81 && i + 1 < to) ? 2 : 1;
          if (before.compare(i, w, after, i, w) == 0) break;
          i += w;
        }
        add(start, i - start);
      }
    }
  }
  if (text.size() > kFixPageChangeTextMax) text.clear();
  return true;
}

}  // namespace sim
