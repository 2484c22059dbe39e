#include "sim/News.h"

#include <cstdio>

#include "SimRandom.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace sim {

std::string NewsItem::Key() const {
  return provider + "," + std::to_string(date) + "," + std::to_string(providerSerial);
}

void NewsDesk::Build(const Universe& u) {
  m_universe = &u;
  m_providers = {{"CNA", "中央社"}, {"SIM", "模擬財經"}, {"MKT", "市場快訊"}};
  m_categories = {{"CNA", "TW", "", "台股"},      {"CNA", "INT", "", "國際"},
                  {"SIM", "IND", "", "產業"},     {"SIM", "FUT", "", "期貨"},
                  {"MKT", "ANN", "", "公告"},     {"MKT", "ANN1", "ANN", "重大訊息"}};
}

const std::vector<NewsItem>& NewsDesk::Day(int date) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_days.find(date);
  if (it != m_days.end()) return *it->second;
  auto items = std::make_unique<std::vector<NewsItem>>();
  if (m_universe && !m_universe->Exchanges().empty() && m_universe->GetCalendar().IsTradingDay(date)) {
    std::vector<const Symbol*> stocks;
    for (const Symbol& s : m_universe->Symbols())
      if (s.type == SymbolType::Stock) stocks.push_back(&s);
    static const char* const heads[] = {"%s 營收創新高", "%s 法說會釋利多", "%s 股價震盪 外資調節",
                                        "%s 獲利優於預期", "%s 董事會通過擴產計畫", "%s 接獲大單 產能滿載"};
    static const char* const bodies[] = {
        "據公司公告，%s 本月營收較上月成長，法人看好後續表現。",
        "%s 今日召開法說會，經營階層對下半年展望保持審慎樂觀。",
        "市場人士指出，%s 近期成交量放大，短線波動可能加劇。"};
    detail::Rng r(m_universe->Seed(), 0x4E455753, static_cast<uint64_t>(date));
    const int off = m_universe->Exchanges().front().utcOffsetMinutes;
    const int count = 12 + static_cast<int>(r.Range(0, 12));
    int minute = 7 * 60;
    for (int i = 0; i < count && !stocks.empty(); ++i) {
      minute += static_cast<int>(r.Range(5, 40));
      if (minute >= 18 * 60) break;
      NewsItem n;
      n.date = date;
      n.serial = i + 1;
      n.time = minute / 60 * 10000 + minute % 60 * 100;
      n.timeMs = Clock::LocalToMs(date, n.time, off);
      n.articleMs = n.timeMs + (n.serial % 4 == 0 ? kNewsFlashLagMs : 0);
      const size_t c = static_cast<size_t>(r.Range(0, static_cast<int64_t>(m_categories.size()) - 1));
      n.provider = m_categories[c].provider;
      n.category = m_categories[c].id;
      const Symbol* s = stocks[static_cast<size_t>(r.Range(0, static_cast<int64_t>(stocks.size()) - 1))];
      n.symbols.push_back(s->id);
      char buf[512];
      std::snprintf(buf, sizeof buf, heads[r.Range(0, 5)], s->name.c_str());
      n.headline = buf;
      std::snprintf(buf, sizeof buf, bodies[r.Range(0, 2)], s->name.c_str());
      n.article = buf;
      items->push_back(std::move(n));
    }
    std::map<std::string, int> serials;
    for (NewsItem& n : *items) n.providerSerial = ++serials[n.provider];
  }
  return *(m_days[date] = std::move(items));
}

const NewsItem* NewsDesk::Find(int date, int serial) const {
  for (const NewsItem& n : Day(date))
    if (n.serial == serial) return &n;
  return nullptr;
}

const NewsItem* NewsDesk::Find(const std::string& provider, int date, int providerSerial) const {
  for (const NewsItem& n : Day(date))
    if (n.providerSerial == providerSerial && n.provider == provider) return &n;
  return nullptr;
}

std::vector<const NewsItem*> NewsDesk::ProviderDay(const std::string& provider, int date) const {
  std::vector<const NewsItem*> out;
  for (const NewsItem& n : Day(date))
    if (n.provider == provider) out.push_back(&n);  // made in time order, so by serial
  return out;
}

std::vector<int> NewsDesk::ProviderDates(const std::string& provider, int toDate) const {
  std::vector<int> out;
  if (!m_universe || !FindProvider(provider)) return out;
  for (int d = AddDays(toDate, -(kNewsWindowDays - 1)); d <= toDate; d = AddDays(d, 1))
    if (!ProviderDay(provider, d).empty()) out.push_back(d);
  return out;
}

const NewsProvider* NewsDesk::FindProvider(const std::string& id) const {
  for (const NewsProvider& p : m_providers)
    if (p.id == id) return &p;
  return nullptr;
}

std::vector<const NewsItem*> NewsDesk::ForSymbol(const std::string& id, int fromDate, int toDate) const {
  std::vector<const NewsItem*> out;
  if (!m_universe || fromDate > toDate) return out;
  if (DaysFromDate(toDate) - DaysFromDate(fromDate) > kNewsWindowDays) fromDate = AddDays(toDate, -kNewsWindowDays);  // the news window
  for (int d = fromDate; d <= toDate; d = AddDays(d, 1))
    for (const NewsItem& n : Day(d))
      for (const std::string& s : n.symbols)
        if (s == id) out.push_back(&n);
  return out;
}

}  // namespace sim
