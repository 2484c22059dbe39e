#pragma once
// News, market alerts and server messages: generated sets, the same for the
// same seed and date.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class Market;
class NewsDesk;
struct Symbol;
class Universe;

struct NewsProvider {
  std::string id;    // "HXN"
  std::string name;  // CP950
};

// One two-level tree every provider files its items under.
struct NewsCategory {
  std::string id;
  std::string parent;  // empty at the top
  std::string name;    // CP950
};

struct NewsItem {
  int date = 0;
  int serial = 0;         // 1.. within the date
  int providerSerial = 0; // 1.. within the provider and date (the headline serial)
  int time = 0;           // hhmmss, local
  int64_t timeMs = 0;
  std::string provider;
  std::string category, parentCategory;  // the leaf (or a top without children) and its parent
  std::vector<std::string> symbols;  // symbol ids the item is about
  std::string headline;   // CP950
  // The article, CP950. Its figures quote the market at the item's time, so
  // it is made at the first read, the same text whenever that is
  // (thread-safe; the reference stays valid as long as the item).
  const std::string& Article() const;
  // When the article can be read: with the headline, or for a flash (every
  // fourth item of a date) kNewsFlashLagMs after it.
  int64_t articleMs = 0;
  // "provider,date,providerSerial", the key the headline records carry.
  std::string Key() const;

 private:
  friend class NewsDesk;
  // Until the first read: the paragraphs, each after its symbol's figures
  // where it quotes one, and how they are joined.
  struct Draft {
    std::vector<std::string> paragraphs;
    std::vector<const Symbol*> quoting;  // per paragraph, null for none
    int form = 0;
  };
  const NewsDesk* m_desk = nullptr;
  mutable std::unique_ptr<Draft> m_draft;  // under the desk's article lock; null once made
  mutable std::string m_article;
};

struct Alert {
  // 6-9: a big trade at the ask or the bid, a new high or low of the day
  // (after the first half hour); a symbol's big trades at most once in ten
  // minutes, its new highs and lows once in half an hour.
  enum class Code { LimitUp = 1, LimitDown = 2, Surge = 3, Plunge = 4, VolumeBurst = 5, BigBuy = 6, BigSell = 7,
                    NewHigh = 8, NewLow = 9 };
  Code code = Code::LimitUp;
  int symbol = -1;
  int64_t timeMs = 0;
  int32_t price = 0;
  int64_t volume = 0;     // day volume at the alert
  std::string text;       // CP950
  int32_t reference = 0;  // the day's reference price, scaled as price
  int32_t limitUp = 0, limitDown = 0;
  int64_t tradeVolume = 0;  // of the trade that raised it
};

struct ServerMessage {
  int seq = 0;            // rises through the day
  int64_t timeMs = 0;
  std::string exchange;
  std::string text;       // CP950
};

constexpr int kNewsWindowDays = 31;
constexpr int64_t kNewsFlashLagMs = 3 * 60 * 1000;

class NewsDesk {
 public:
  // With a market the articles quote its figures at each item's time (the
  // index's close at 13:35, the futures' at 13:50) and every first trade of
  // a stock at its limit up or down raises an item then; without one they
  // quote the reference prices.
  void Build(const Universe& u, Market* market = nullptr);
  const std::vector<NewsProvider>& Providers() const { return m_providers; }
  const std::vector<NewsCategory>& Categories() const { return m_categories; }
  // The day's items by time (generated on first use; thread-safe).
  const std::vector<NewsItem>& Day(int date) const;
  const NewsItem* Find(int date, int serial) const;
  const NewsItem* Find(const std::string& provider, int date, int providerSerial) const;
  // A provider's items of a date, by its serial.
  std::vector<const NewsItem*> ProviderDay(const std::string& provider, int date) const;
  // Dates of the news window ending on toDate (kNewsWindowDays) on which the
  // provider has items, oldest first.
  std::vector<int> ProviderDates(const std::string& provider, int toDate) const;
  const NewsProvider* FindProvider(const std::string& id) const;
  std::vector<const NewsItem*> ForSymbol(const std::string& id, int fromDate, int toDate) const;

 private:
  friend struct NewsDeskTestEntry;  // tests only: texts the shipped feed never carries
  // Replaces an item's headline and article in place (its time, provider and
  // serials stay); false when the date has no such item.
  bool Rewrite(int date, int serial, const std::string& headline, const std::string& article) const;
  std::unique_ptr<std::vector<NewsItem>> MakeDay(int date) const;
  void AddMarketItems(int date, std::vector<NewsItem>& items) const;
  // "成交價 ..." of a symbol at an instant: the last trading day's close before its first trade.
  std::string Figures(const Symbol& s, int date, int64_t ms) const;
  friend struct NewsItem;
  void MakeArticle(const NewsItem& n) const;

  const Universe* m_universe = nullptr;
  Market* m_market = nullptr;
  int m_index = -1, m_future = -1;  // the first exchange's index and the future on it
  std::vector<NewsProvider> m_providers;
  std::vector<NewsCategory> m_categories;
  mutable std::mutex m_lock;
  // Held while an article quotes the market, which takes the market's lock:
  // apart from m_lock, which a step takes while it holds the market's.
  mutable std::mutex m_articleLock;
  mutable std::map<int, std::unique_ptr<std::vector<NewsItem>>> m_days;  // stable once made
};

}  // namespace sim
