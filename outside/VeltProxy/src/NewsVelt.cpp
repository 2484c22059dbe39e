// News over the simulated market's news desk. Headlines show once the market
// has revealed them (their time has come on the market's clock).
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "MsgPump.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Status.h"
#include "zwin/Utf8.h"

using veltmsg::CopyField;

namespace {

struct NewsDay {
  std::string provider;
  int date = 0;
};

struct StockNews {
  std::string id;   // symbol id as the universe has it
  std::string key;  // the date text it was opened with
  int date = 0;
  int days = 1;
};

struct NewsState {
  std::mutex lock;
  std::map<std::string, int> subs;  // provider -> adds
  std::set<NewsDay*> days;
  std::set<StockNews*> stock;
  int newsDate = 0;                 // the date the last reset was told for
  // While the link is silent headlines are held, and told together when it
  // is back (kind 19).
  bool holding = false;
  std::vector<const sim::NewsItem*> held;
  // Flash headlines told whose article is still to come (kind 20).
  std::vector<const sim::NewsItem*> articles;
};

NewsState& S() {
  static NewsState* s = new NewsState;
  return *s;
}

void LogOnce(const std::string& what) {
  static std::mutex m;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> g(m);
  if (seen.insert(what).second) std::fprintf(stderr, "VeltProxy: %s\n", what.c_str());
}

std::shared_ptr<sim::Market> MarketOrLog(const char* call) {
  std::shared_ptr<sim::Market> m = veltmsg::Market();
  if (!m) LogOnce(std::string(call) + " without market data");
  return m;
}

int ParseDate(const char* text) {
  if (!text) return 0;
  char buf[9] = {};
  std::memcpy(buf, text, strnlen(text, 8));
  if (std::strlen(buf) != 8) return 0;
  for (char c : std::string(buf))
    if (c < '0' || c > '9') return 0;
  return std::atoi(buf);
}

std::string Trim(const char* text, size_t n) {
  std::string t(text, strnlen(text, n));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Has the item appeared on the market's clock?
bool Shown(const sim::Market& m, const sim::NewsItem& n, int today) {
  return n.date < today || (n.date == today && n.timeMs <= m.Now());
}

bool KnownDay(NewsDay* d) {
  std::lock_guard<std::mutex> g(S().lock);
  return d && S().days.count(d);
}

bool KnownStock(StockNews* s, StockNews& copy) {
  std::lock_guard<std::mutex> g(S().lock);
  if (!s || !S().stock.count(s)) return false;
  copy = *s;
  return true;
}

template <typename T>
T* NewBlock(const std::vector<T>& v) {
  if (v.empty()) return nullptr;
  T* b = new T[v.size()];
  std::memcpy(static_cast<void*>(b), v.data(), v.size() * sizeof(T));
  return b;
}

bool Article(const sim::Market& m, const sim::NewsItem* n, int today, char** text, int* length) {
  if (!n) return false;
  if (n->date == today && n->articleMs > m.Now()) {
    LogOnce("an article asked for before it came (kind 20 tells when it does)");
    return false;
  }
  const std::string article = zwin::ServerTextToAnsi(n->Article(), 950);
  *text = new char[article.size() + 1];
  std::memcpy(*text, article.c_str(), article.size() + 1);
  *length = static_cast<int>(article.size());
  return true;
}

void PostReset(const std::string& provider) {
  unsigned char rec[kVeltNotifySize] = {};
  CopyField(reinterpret_cast<char*>(rec), 5, provider);
  veltmsg::Notify(VELTS_NEWS_RESET, rec);
}

void PostStockNotice(const StockNews& s, int serial) {
  unsigned char rec[kVeltNotifySize] = {};
  StockNewsNotice n{};
  CopyField(n.id, sizeof n.id, s.id);
  CopyField(n.key, sizeof n.key, s.key);
  n.number = s.days;
  n.serial = serial;
  std::memcpy(rec, &n, sizeof n);
  veltmsg::Notify(VELTS_STOCK_NEWS, rec);
}

// Kind 18 for one headline, 19 for count headlines from n's serial on.
void PostHeadlines(const sim::NewsItem& n, int count) {
  unsigned char rec[kVeltNotifySize] = {};
  NewsNotifyRec r{};
  CopyField(r.code, sizeof r.code, n.provider);
  CopyField(r.date, sizeof r.date, std::to_string(n.date));
  r.first = n.providerSerial;
  r.count = count;
  std::memcpy(rec, &r, sizeof r);
  veltmsg::Notify(count == 1 ? VELTS_NEWS_HEADLINE : VELTS_NEWS_HEADLINES, rec);
}

// A new news date resets every subscribed provider, so that stores reload
// their days before the date's headlines are announced.
void CheckDate(int date) {
  std::vector<std::string> providers;
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (date == S().newsDate) return;
    bool first = S().newsDate == 0;
    S().newsDate = date;
    if (first) return;
    for (auto& [p, n] : S().subs)
      if (n > 0) providers.push_back(p);
  }
  for (const std::string& p : providers) PostReset(p);
}

}  // namespace

namespace veltmsg {

void NewsOnLinkStatus(int status) {
  std::vector<const sim::NewsItem*> heads;
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (status == sim::kLinkSilent) {
      S().holding = true;
      return;
    }
    if (status != sim::kLinkConnected && status != sim::kLinkRecovered) return;
    S().holding = false;
    heads.swap(S().held);
  }
  // Consecutive serials of one provider and date as one notification.
  std::stable_sort(heads.begin(), heads.end(), [](const sim::NewsItem* a, const sim::NewsItem* b) {
    return a->provider != b->provider ? a->provider < b->provider : a->date != b->date ? a->date < b->date
                                                                                     : a->providerSerial < b->providerSerial;
  });
  for (size_t i = 0; i < heads.size();) {
    size_t j = i + 1;
    while (j < heads.size() && heads[j]->provider == heads[i]->provider && heads[j]->date == heads[i]->date &&
           heads[j]->providerSerial == heads[j - 1]->providerSerial + 1)
      ++j;
    PostHeadlines(*heads[i], static_cast<int>(j - i));
    i = j;
  }
}

// The flash articles now due, to the providers still subscribed.
void NewsOnPass(int64_t nowMs) {
  std::vector<const sim::NewsItem*> due;
  {
    std::lock_guard<std::mutex> g(S().lock);
    auto& pending = S().articles;
    for (auto it = pending.begin(); it != pending.end();) {
      if ((*it)->articleMs > nowMs) {
        ++it;
        continue;
      }
      auto sub = S().subs.find((*it)->provider);
      if (sub != S().subs.end() && sub->second > 0) due.push_back(*it);
      it = pending.erase(it);
    }
  }
  for (const sim::NewsItem* n : due) {
    unsigned char rec[kVeltNotifySize] = {};
    NewsArticleNotice a{};
    CopyField(a.code, sizeof a.code, n->provider);
    CopyField(a.date, sizeof a.date, std::to_string(n->date));
    char t[16];
    std::snprintf(t, sizeof t, "%06d", n->time);
    CopyField(a.time, sizeof a.time, t);
    a.serial = n->providerSerial;
    std::memcpy(rec, &a, sizeof a);
    Notify(VELTS_NEWS_ARTICLE, rec);
  }
}

void NewsOnAttach() {
  std::lock_guard<std::mutex> g(S().lock);
  S().subs.clear();
  S().newsDate = 0;
  S().holding = false;
  S().held.clear();
  S().articles.clear();
  // Handles stay valid; they read whatever market is attached.
}

void NewsOnEvent(const Event& e) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return;
  if (e.kind == sim::MarketEvent::Kind::NewDay) {
    if (!m->GetUniverse().Exchanges().empty() && e.exchange == m->GetUniverse().Exchanges().front().code)
      CheckDate(e.date);
    return;
  }
  if (e.kind != sim::MarketEvent::Kind::News || !e.news) return;
  const sim::NewsItem& n = *e.news;
  CheckDate(n.date);
  bool subscribed;
  std::vector<StockNews> stock;
  {
    std::lock_guard<std::mutex> g(S().lock);
    auto it = S().subs.find(n.provider);
    subscribed = it != S().subs.end() && it->second > 0;
    for (StockNews* s : S().stock)
      for (const std::string& id : n.symbols)
        if (strcasecmp(id.c_str(), s->id.c_str()) == 0 && n.date <= s->date &&
            sim::DaysFromDate(s->date) - sim::DaysFromDate(n.date) < s->days)
          stock.push_back(*s);
  }
  if (subscribed) {
    bool hold;
    {
      std::lock_guard<std::mutex> g(S().lock);
      hold = S().holding;
      if (hold) S().held.push_back(&n);
      if (n.articleMs > n.timeMs) S().articles.push_back(&n);
    }
    if (!hold) PostHeadlines(n, 1);
  }
  for (const StockNews& s : stock) PostStockNotice(s, n.providerSerial);
}

}  // namespace veltmsg

BOOL VeltGetNewsProviderInfos(NewsProviderRec** block, int* count) {
  if (!block || !count) return FALSE;
  *block = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetNewsProviderInfos");
  if (!m) return FALSE;
  std::vector<NewsProviderRec> v;
  for (const sim::NewsProvider& p : m->GetNews().Providers()) {
    NewsProviderRec r{};
    CopyField(r.code, sizeof r.code, p.id);
    veltmsg::CopyText(r.name, sizeof r.name, p.name);
    v.push_back(r);
  }
  *block = NewBlock(v);
  *count = static_cast<int>(v.size());
  return TRUE;
}

BOOL VeltGetNewsCategoryInfos(NewsCategoryRec** block, int* count) {
  if (!block || !count) return FALSE;
  *block = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetNewsCategoryInfos");
  if (!m) return FALSE;
  std::vector<NewsCategoryRec> v;
  for (const sim::NewsCategory& c : m->GetNews().Categories()) {
    NewsCategoryRec r{};
    CopyField(r.parent, sizeof r.parent, c.parent);
    std::string code = c.id;
    code.resize(sizeof r.code - 1, ' ');  // blank-padded as the service sends it
    CopyField(r.code, sizeof r.code, code);
    veltmsg::CopyText(r.name, sizeof r.name, c.name);
    v.push_back(r);
  }
  *block = NewBlock(v);
  *count = static_cast<int>(v.size());
  return TRUE;
}

BOOL VeltAddNews(LPCSTR code) {
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltAddNews");
  if (!m || !code || !m->GetNews().FindProvider(code)) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  ++S().subs[code];
  if (!S().newsDate) S().newsDate = veltmsg::FirstTradingDate(*m);
  return TRUE;
}

BOOL VeltRemoveNews(LPCSTR code) {
  if (!code) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().subs.find(code);
  if (it == S().subs.end() || it->second <= 0) return FALSE;
  if (--it->second == 0) S().subs.erase(it);
  return TRUE;
}

BOOL VeltGetNewsSymbolInfos(LPCSTR code, NewsDayRec** block, int* count) {
  if (!block || !count) return FALSE;
  *block = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetNewsSymbolInfos");
  if (!m || !code || !m->GetNews().FindProvider(code)) return FALSE;
  const int today = veltmsg::FirstTradingDate(*m);
  std::vector<int> dates = m->GetNews().ProviderDates(code, today);
  if (dates.empty() || dates.back() != today) dates.push_back(today);
  std::vector<NewsDayRec> v;
  for (int d : dates) {
    NewsDayRec r{};
    CopyField(r.code, sizeof r.code, code);
    CopyField(r.date, sizeof r.date, std::to_string(d));
    int shown = 0;
    for (const sim::NewsItem* n : m->GetNews().ProviderDay(code, d))
      if (Shown(*m, *n, today)) shown = n->providerSerial;
    r.maxSerial = static_cast<int16_t>(shown);
    r.tag = d;
    v.push_back(r);
  }
  *block = NewBlock(v);
  *count = static_cast<int>(v.size());
  return TRUE;
}

void* VeltGetNewsSymbol(LPCSTR code, LPCSTR date) {
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetNewsSymbol");
  if (!m || !code || !date) return nullptr;
  std::string provider = Trim(code, 5);
  const int d = ParseDate(date);
  if (!d || !m->GetNews().FindProvider(provider)) return nullptr;
  const int today = veltmsg::FirstTradingDate(*m);
  if (d > today || sim::DaysFromDate(today) - sim::DaysFromDate(d) >= sim::kNewsWindowDays) return nullptr;
  if (d != today && m->GetNews().ProviderDay(provider, d).empty()) return nullptr;
  auto* day = new NewsDay{provider, d};
  std::lock_guard<std::mutex> g(S().lock);
  S().days.insert(day);
  return day;
}

int VeltSimNewsSubscriptions(const char* provider) {
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().subs.find(provider ? provider : "");
  return it == S().subs.end() ? 0 : it->second;
}

size_t VeltSimOpenNewsDays() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().days.size();
}

void VeltReleaseNewsSymbol(void* day) {
  auto* d = static_cast<NewsDay*>(day);
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (!S().days.erase(d)) return;  // unknown or released twice
  }
  delete d;
}

namespace {
void FillHeadline(const sim::NewsItem& n, NewsHeadlineRec& r) {
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  CopyField(r.code, sizeof r.code, n.provider);
  CopyField(r.date, sizeof r.date, std::to_string(n.date));
  char t[8];
  std::snprintf(t, sizeof t, "%06d", n.time);
  CopyField(r.time, sizeof r.time, t);
  r.serial = static_cast<int16_t>(n.providerSerial);
  std::vector<std::string> codes = n.symbols;
  for (const std::string* c : {&n.category, &n.parentCategory})
    if (!c->empty()) codes.push_back(*c);
  if (!codes.empty()) {
    r.related = new char[codes.size()][kNewsRelatedSize];
    for (size_t i = 0; i < codes.size(); ++i) {
      std::memset(r.related[i], ' ', kNewsRelatedSize);
      std::memcpy(r.related[i], codes[i].data(), std::min<size_t>(codes[i].size(), kNewsRelatedSize));
    }
    r.relatedCount = static_cast<int16_t>(codes.size());
  }
  veltmsg::CopyText(r.title, sizeof r.title, n.headline);
}
}  // namespace

int VeltGetNewsHeadline(void* day, NewsHeadlineRec* buffer, int start, int count, LPCSTR) {
  auto* d = static_cast<NewsDay*>(day);
  if (!KnownDay(d) || !buffer || count <= 0) return 0;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetNewsHeadline");
  if (!m) return 0;
  const int today = veltmsg::FirstTradingDate(*m);
  int n = 0;
  for (const sim::NewsItem* item : m->GetNews().ProviderDay(d->provider, d->date)) {
    if (item->providerSerial < start || !Shown(*m, *item, today)) continue;
    if (n == count) break;
    FillHeadline(*item, buffer[n++]);
  }
  return n;
}

BOOL VeltGetNewsDetail(void* day, int serial, char** text, int* length, LPCSTR) {
  auto* d = static_cast<NewsDay*>(day);
  if (!text || !length || !KnownDay(d)) return FALSE;
  *text = nullptr;
  *length = 0;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetNewsDetail");
  if (!m) return FALSE;
  const sim::NewsItem* n = m->GetNews().Find(d->provider, d->date, serial);
  const int today = veltmsg::FirstTradingDate(*m);
  if (!n || !Shown(*m, *n, today)) return FALSE;
  return Article(*m, n, today, text, length);
}

BOOL VeltUpdateNews(LPCSTR symbol) {
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltUpdateNews");
  if (!m) return FALSE;
  std::string id = symbol ? symbol : "";
  veltmsg::Post([id] {
    std::vector<std::string> providers;
    std::vector<StockNews> stock;
    {
      std::lock_guard<std::mutex> g(S().lock);
      if (id.empty()) {
        for (auto& [p, n] : S().subs)
          if (n > 0) providers.push_back(p);
      } else {
        for (StockNews* s : S().stock)
          if (strcasecmp(s->id.c_str(), id.c_str()) == 0) stock.push_back(*s);
      }
    }
    for (const std::string& p : providers) PostReset(p);
    for (const StockNews& s : stock) PostStockNotice(s, 0);
  });
  return TRUE;
}

void* VeltGetStockNewsSymbol(LPCSTR id, LPCSTR date, int days) {
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetStockNewsSymbol");
  if (!m || !id || !date || days < 1) return nullptr;
  const sim::Symbol* s = m->GetUniverse().FindSymbol(Trim(id, 20));
  const int d = ParseDate(date);
  if (!s || !d) return nullptr;
  auto* h = new StockNews{s->id, Trim(date, 9), d, std::min(days, sim::kNewsWindowDays)};
  std::lock_guard<std::mutex> g(S().lock);
  S().stock.insert(h);
  return h;
}

BOOL VeltGetStockNewsHeadline(void* symbol, StockNewsRec** records, int* count, LPCSTR) {
  if (!records || !count) return FALSE;
  *records = nullptr;
  *count = 0;
  StockNews s;
  if (!KnownStock(static_cast<StockNews*>(symbol), s)) return FALSE;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetStockNewsHeadline");
  if (!m) return FALSE;
  const int today = veltmsg::FirstTradingDate(*m);
  std::vector<const sim::NewsItem*> items = m->GetNews().ForSymbol(s.id, sim::AddDays(s.date, 1 - s.days), s.date);
  std::vector<StockNewsRec> v;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const sim::NewsItem& n = **it;
    if (!Shown(*m, n, today)) continue;
    StockNewsRec r{};
    CopyField(r.id, sizeof r.id, s.id);
    CopyField(r.source, sizeof r.source, n.provider);
    CopyField(r.key, sizeof r.key, std::to_string(n.date));
    char t[8];
    std::snprintf(t, sizeof t, "%06d", n.time);
    CopyField(r.time, sizeof r.time, t);
    r.serial = static_cast<int16_t>(n.providerSerial);
    veltmsg::CopyText(r.title, sizeof r.title, n.headline);
    v.push_back(r);
  }
  *records = NewBlock(v);
  *count = static_cast<int>(v.size());
  return TRUE;
}

BOOL VeltGetStockNewsDetail(void* symbol, LPCSTR source, LPCSTR key, int serial, char** text, int* length,
                            LPCSTR) {
  if (!text || !length) return FALSE;
  *text = nullptr;
  *length = 0;
  StockNews s;
  if (!source || !key || !KnownStock(static_cast<StockNews*>(symbol), s)) return FALSE;
  std::shared_ptr<sim::Market> m = MarketOrLog("VeltGetStockNewsDetail");
  if (!m) return FALSE;
  const sim::NewsItem* n = m->GetNews().Find(Trim(source, 5), ParseDate(key), serial);
  const int today = veltmsg::FirstTradingDate(*m);
  if (!n || !Shown(*m, *n, today)) return FALSE;
  bool about = false;
  for (const std::string& id : n->symbols) about = about || strcasecmp(id.c_str(), s.id.c_str()) == 0;
  return about && Article(*m, n, today, text, length);
}

BOOL VeltClearStockNewsHeadline(void* symbol, int) {
  StockNews s;
  // Headlines are read afresh on every call: nothing is cached to clear.
  return KnownStock(static_cast<StockNews*>(symbol), s);
}

void VeltReleaseStockNewsSymbol(void* symbol) {
  auto* s = static_cast<StockNews*>(symbol);
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (!S().stock.erase(s)) return;
  }
  delete s;
}
