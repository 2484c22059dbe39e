/*
 * Makes the news of a trading day on first request and keeps it by date, so later reads of that
 * day get the same items. The lookups reach items through Day, which calls MakeDay for a date it
 * does not hold yet. MakeDay merges items drawn from a seeded random stream with items taken from
 * the market's closes and limit alerts, then sorts and numbers them. Article text comes in two
 * stages: a draft is left on the item, and the first Article call adds the quotes and composes it.
 * m_lock guards the map of days and m_articleLock the drafts and texts; Build has to come first.
 */
#include "sim/News.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "SimRandom.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace sim {

// The provider's own running number goes in, not the day's serial, so the parts match what Find by
// provider, date and number searches for.
std::string NewsItem::Key() const {
  return provider + "," + std::to_string(date) + "," + std::to_string(providerSerial);
}

// An item without a desk returns m_article as it stands. The reference is to the item's own
// string, so a later Rewrite changes the text seen through it.
const std::string& NewsItem::Article() const {
  if (m_desk) m_desk->MakeArticle(*this);
  return m_article;
}

// Keeps pointers to the universe and the market, so both must outlive the desk. The market may be
// null: Figures then falls back to the symbol's reference price and AddMarketItems adds nothing.
void NewsDesk::Build(const Universe& u, Market* market) {
  m_universe = &u;
  m_market = market;
  // -1 stands for none; AddMarketItems skips a close whose symbol is negative.
  m_index = m_future = -1;
  if (!u.Exchanges().empty()) {
    // Index and future are the first matches in the universe's order. The index is found first
    // because the future is recognised by having that index's id as its underlying.
    const std::string& ex = u.Exchanges().front().code;
    for (const Symbol& s : u.Symbols())
      if (m_index < 0 && s.type == SymbolType::Index && s.exchange == ex) m_index = u.IndexOf(s.id);
    for (const Symbol& s : u.Symbols())
      if (m_index >= 0 && m_future < 0 && s.type == SymbolType::Future && s.underlying == u.Symbols()[size_t(m_index)].id)
        m_future = u.IndexOf(s.id);
  }
  m_providers = {{"HXN", "華訊財經"}, {"JTW", "晶台新聞網"}, {"YFD", "遠帆日報"}, {"LDK", "聯鼎快訊"},
                 {"QMA", "群茂公告網"}};
  // Id, parent's id, name. MakeDay finds an item's parent by searching these ids, so a lead whose
  // category is not listed here would leave the parent empty.
  m_categories = {{"TW", "", "台股"},     {"TWSE", "TW", "上市"},   {"OTC", "TW", "上櫃"},
                  {"ESM", "TW", "興櫃"},  {"IND", "", "產業"},      {"SEMI", "IND", "半導體"},
                  {"FIN", "IND", "金融"}, {"SHIP", "IND", "航運"},  {"INTL", "", "國際"},
                  {"FOPT", "", "期權"},   {"ANN", "", "公告"},      {"MAJ", "ANN", "重大訊息"},
                  {"REV", "ANN", "營收公告"}, {"CONF", "ANN", "法說會"}};
}

namespace {

// Takes up to two %s. Arguments the format does not use are ignored, which lets MakeDay pass two
// numbers to texts that have no %s. Text beyond 599 bytes is cut.
std::string Format(const char* f, const std::string& a, const std::string& b = {}) {
  char buf[600];
  std::snprintf(buf, sizeof buf, f, a.c_str(), b.c_str());
  return buf;
}

// The decimals set the divisor, not the places shown, which stay at two: 1234 with one decimal
// gives 123.40.
std::string Price(int32_t scaled, int decimals) {
  char buf[32];
  int div = 1;
  for (int i = 0; i < decimals; ++i) div *= 10;
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(scaled) / div);
  return buf;
}

// A second of the day, hhmmss: 06:30-09:00 and 13:30-22:00 take one share
// each for every three the trading hours take.
int ItemSecond(detail::Rng& r) {
  // Of the ten equally likely bands, 0-1 go to the early morning, 2-3 to the afternoon and
  // evening, and 4-9 to trading hours.
  const int64_t band = r.Range(0, 9);
  int64_t lo = 9 * 3600, hi = 13 * 3600 + 30 * 60 - 1;
  if (band < 2) lo = 6 * 3600 + 30 * 60, hi = 9 * 3600 - 1;
  else if (band < 4) lo = 13 * 3600 + 30 * 60, hi = 22 * 3600 - 1;
  // The result counts seconds from midnight, which sort and divide plainly; MakeDay turns it into
  // hhmmss afterwards.
  return static_cast<int>(r.Range(lo, hi));
}

// "上漲 1.50 元" / "下跌 ..." / "平盤".
std::string Move(int32_t change, int decimals, const char* unit) {
  if (!change) return "平盤";
  return (change > 0 ? "上漲 " : "下跌 ") + Price(change > 0 ? change : -change, decimals) + " " + unit;
}

// Gives the size without a sign, as the direction is told by Move's text beside it: a change of
// -15 on 1000 gives 1.50%. A zero reference gives 0.00% instead of a division by zero.
std::string Percent(int32_t change, int32_t reference) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", reference ? 100.0 * std::abs(change) / reference : 0.0);
  return buf;
}

// Drops the seconds and pads the hour: 93005 gives 09:30.
std::string Clock4(int hhmmss) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", hhmmss / 10000, hhmmss / 100 % 100);
  return buf;
}

// The separator goes between paragraphs, not before the first: "a" and "b" give a<P>b.
std::string Join(const std::vector<std::string>& paragraphs) {
  std::string text;
  for (const std::string& p : paragraphs) text += (text.empty() ? "" : "<P>") + p;
  return text;
}

// Most articles run their paragraphs together with <P> between them; now
// and then one is wholly in paragraphs (forms 1-5), in the provider's own
// styled block (form 1), or has no text yet (form 0).
std::string Compose(int form, const std::vector<std::string>& paragraphs) {
  // MakeDay draws the form from 0 to 29, so 24 of 30 articles take the joined style and one in 30
  // is blank.
  if (form == 0) return "<P>&nbsp;</P>";
  if (form >= 6) return Join(paragraphs);
  std::string text;
  for (const std::string& p : paragraphs) text += "<P>" + p + "</P>";
  return form == 1 ? "<DIV id=z-zuz>" + text + "</DIV>" : text;
}

// UTC milliseconds and an offset in minutes to local hhmmss: 5400000 with 480 is 5400 + 28800 =
// 34200 seconds, so 93000. The second modulo keeps the seconds in 0..86399 when the sum is
// negative.
int LocalTime(int64_t ms, int off) {
  const int64_t local = ms / 1000 + off * 60;
  const int64_t sec = (local % 86400 + 86400) % 86400;
  return static_cast<int>(sec / 3600 * 10000 + sec / 60 % 60 * 100 + sec % 60);
}

}  // namespace

// Tries three sources in turn: the quote at the item's time, the previous trading day's close, and
// a bare reference price. The wording changes with the source, so the text tells the reader which
// one it is.
std::string NewsDesk::Figures(const Symbol& s, int date, int64_t ms) const {
  const std::string who = Format("%s（%s）", s.name, s.code);
  const int sym = m_market ? m_universe->IndexOf(s.id) : -1;
  if (sym < 0) return who + "參考價 " + Price(s.refPrice, s.decimals) + " 元。";
  Quote q = m_market->QuoteOn(sym, date, ms);
  const int time = LocalTime(ms, m_universe->Exchanges().front().utcOffsetMinutes);
  // From 13:30 local time on, the price is worded as today's close; before that it is given with
  // its time.
  std::string when = time >= 133000 ? "今日收盤 " : "截至" + Clock4(time) + "成交價 ";
  if (!q.last) {  // before its first trade
    // INT64_MAX puts no time limit on the earlier day, so its last trade is the one quoted.
    q = m_market->QuoteOn(sym, m_universe->GetCalendar().PrevTradingDay(date), INT64_MAX);
    when = "前一交易日收盤 ";
  }
  if (!q.last) return who + "參考價 " + Price(q.reference, s.decimals) + " 元。";
  const int32_t change = q.last - q.reference;
  return who + when + Price(q.last, s.decimals) + " 元，" + Move(change, s.decimals, "元") + "（" +
         Percent(change, q.reference) + "），成交量 " + std::to_string(q.volume) + " 張。";
}

// The draft marks an article still to be composed. Dropping it at the end makes later calls return
// at once, so the figures are put in front of a paragraph a single time.
void NewsDesk::MakeArticle(const NewsItem& n) const {
  // One lock for the whole desk, held while the quotes are taken, so two first readers cannot both
  // work on a draft. It is not recursive: Figures must not call Article.
  std::lock_guard<std::mutex> g(m_articleLock);
  if (!n.m_draft) return;
  std::vector<std::string>& paragraphs = n.m_draft->paragraphs;
  // quoting runs parallel to paragraphs; a null entry means the paragraph is complete as drafted.
  for (size_t i = 0; i < paragraphs.size(); ++i)
    if (const Symbol* s = n.m_draft->quoting[i]) paragraphs[i] = Figures(*s, n.date, n.timeMs) + paragraphs[i];
  n.m_article = Compose(n.m_draft->form, paragraphs);
  n.m_draft.reset();
}

// The day's closes of the index and its future, and an item at each first
// trade of a stock at its limits (the market's alerts), each at its time.
void NewsDesk::AddMarketItems(int date, std::vector<NewsItem>& items) const {
  // The exchange list is not checked below; MakeDay calls this after making sure that it is not
  // empty.
  if (!m_market) return;
  const int off = m_universe->Exchanges().front().utcOffsetMinutes;
  const auto& providers = m_providers;
  // These items get their full text at once and carry no draft. Their serials and desk pointer are
  // left to MakeDay's last pass.
  auto add = [&](int time, int64_t ms, const char* category, const char* parent, const std::string& provider,
                 std::vector<std::string> symbols, std::string head, std::vector<std::string> paragraphs) {
    NewsItem n;
    n.date = date;
    n.time = time;
    n.timeMs = ms;
    n.provider = provider;
    n.category = category;
    n.parentCategory = parent;
    n.symbols = std::move(symbols);
    n.headline = std::move(head);
    n.m_article = Join(paragraphs);
    items.push_back(std::move(n));
  };
  const std::vector<Symbol>& all = m_universe->Symbols();
  // The index's close and its future's: "收盤 ... 點", the day's range or volume.
  const struct {
    // Local times as hhmmss: the index's item is stamped 13:35:00 and the future's 13:50:00.
    int symbol, time;
    const char *category, *parent;
  } closes[] = {{m_index, 133500, "TWSE", "TW"}, {m_future, 135000, "FOPT", ""}};
  for (size_t k = 0; k < std::size(closes); ++k) {
    if (closes[k].symbol < 0) continue;
    const Symbol& x = all[size_t(closes[k].symbol)];
    const int64_t ms = Clock::LocalToMs(date, closes[k].time, off);
    // Quoted as of the item's own time. A symbol without a trade by then gets no item.
    const Quote q = m_market->QuoteOn(closes[k].symbol, date, ms);
    if (!q.last) continue;
    const int32_t change = q.last - q.reference;
    const bool future = x.type == SymbolType::Future;
    const std::string close = Price(q.last, x.decimals) + " 點", move = Move(change, x.decimals, "點");
    add(closes[k].time, ms, closes[k].category, closes[k].parent, providers[k % providers.size()].id, {x.id},
        x.name + " 收盤 " + close + " " + move,
        {x.name + "今日收盤 " + close + "，" + move +
             (future ? "，成交量 " + std::to_string(q.volume) + " 口。" : "，幅度 " + Percent(change, q.reference) + "。"),
         future ? "期貨與現貨價差收斂，交易人留意夜盤與結算前的部位調整。"
                : "盤中最高 " + Price(q.high, x.decimals) + " 點，最低 " + Price(q.low, x.decimals) + " 點。",
         future ? "期貨商表示，短線波動加大，宜嚴設停損。" : "法人指出，後續留意國際股市與匯率走勢，量能能否延續為多空關鍵。"});
  }
  // Hands the alerts to the providers in rotation, starting from the first, so that they spread
  // evenly.
  size_t turn = 0;
  for (const Alert& a : m_market->LimitAlertsOn(date)) {
    const Symbol& s = all[size_t(a.symbol)];
    const bool up = a.code == Alert::Code::LimitUp;
    const int time = LocalTime(a.timeMs, off);
    const int32_t change = a.price - a.reference;
    add(time, a.timeMs, "TWSE", "TW", providers[turn++ % providers.size()].id, {s.id},
        s.name + (up ? " 攻上漲停 " : " 摜破跌停 ") + Price(a.price, s.decimals) + " 元",
        {s.name + "（" + s.code + "）今日 " + Clock4(time) + (up ? " 觸及漲停 " : " 觸及跌停 ") + Price(a.price, s.decimals) +
             " 元，" + Move(change, s.decimals, "元") + "（" + Percent(change, a.reference) + "），當時成交量 " +
             std::to_string(a.volume) + " 張。",
         up ? "市場人士指出，買盤追價積極，漲停價委買掛單湧現。" : "市場人士指出，賣壓沉重，跌停價委賣掛單未消化。",
         "投資人宜留意量價變化與法人動向。"});
  }
}

// Replaces the headline and text of one item in place, so pointers to it stay valid. Returns false
// when the day has no item with that serial.
bool NewsDesk::Rewrite(int date, int serial, const std::string& headline, const std::string& article) const {
  // Makes the day if need be. It must come before the lock, since Day takes the same non-recursive
  // mutex.
  Day(date);
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_days.find(date);
  if (it == m_days.end()) return false;
  for (NewsItem& n : *it->second)
    if (n.serial == serial) {
      n.headline = headline;
      std::lock_guard<std::mutex> a(m_articleLock);
      // With the draft gone, a later first read cannot compose over the new article.
      n.m_draft.reset();
      n.m_article = article;
      return true;
    }
  return false;
}

// The map holds each day by pointer and this code erases none, so the returned reference stays
// good while other days are added.
const std::vector<NewsItem>& NewsDesk::Day(int date) const {
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_days.find(date);
    if (it != m_days.end()) return *it->second;
  }
  // Made outside the lock: the market's figures may wait for a step, and a
  // step asks for its day's items (it makes them before it locks).
  auto items = MakeDay(date);
  // The lock was released while the items were made, so the slot is looked at again. Keeping the
  // one already there protects references handed out in the meantime.
  std::lock_guard<std::mutex> g(m_lock);
  auto& slot = m_days[date];
  if (!slot) slot = std::move(items);  // another thread's, made the same, stays
  return *slot;
}

// A date that is not a trading day gives an empty list, which Day keeps like any other. Every draw
// below advances one stream, so adding, dropping or moving a draw changes the items that follow
// it.
std::unique_ptr<std::vector<NewsItem>> NewsDesk::MakeDay(int date) const {
  auto items = std::make_unique<std::vector<NewsItem>>();
  if (m_universe && !m_universe->Exchanges().empty() && m_universe->GetCalendar().IsTradingDay(date)) {
    std::vector<const Symbol*> stocks;
    for (const Symbol& s : m_universe->Symbols())
      if (s.type == SymbolType::Stock) stocks.push_back(&s);
    // Headlines and first paragraphs by category: %s is the first symbol's name.
    struct Lead {
      const char* category;
      const char* head;
      const char* body;
    };
    static const Lead leads[] = {
        {"TWSE", "%s 股價震盪 外資調節", "%s今日股價震盪，外資連日調節持股，盤中量能明顯放大。"},
        {"TWSE", "%s 獲利優於預期 法人喊買", "%s公布上季獲利優於市場預期，多家法人調高目標價。"},
        {"OTC", "%s 櫃買熱門股 成交量放大", "櫃買市場今日由%s領軍，成交量較五日均量明顯放大。"},
        {"ESM", "%s 興櫃交易活絡", "%s在興櫃市場交易活絡，市場關注其轉上櫃時程。"},
        {"SEMI", "%s 接獲大單 產能滿載", "%s接獲大客戶追加訂單，先進製程產能滿載至年底。"},
        {"SEMI", "%s 擴大資本支出", "%s董事會通過擴大資本支出，新廠預計明年量產。"},
        {"FIN", "%s 上月獲利成長", "%s公告上月自結獲利較去年同期成長，利差持續改善。"},
        {"SHIP", "%s 運價回升 營運看俏", "國際運價連續回升，%s第四季營運可望優於第三季。"},
        {"INTL", "美股收盤 科技股走強 %s ADR 上揚", "美股昨夜收盤科技股走強，%s相關存託憑證同步上揚。"},
        {"FOPT", "台指期夜盤 %s 相關權證熱絡", "台指期夜盤震盪，%s相關權證成交熱絡。"},
        {"MAJ", "%s 董事會通過擴產計畫", "%s今日公告董事會通過擴產計畫，資金以自有資金支應。"},
        {"REV", "%s 營收創新高", "據公司公告，%s本月營收創歷史新高，較上月與去年同期均成長。"},
        {"CONF", "%s 法說會釋利多", "%s今日召開法說會，經營階層對下半年展望保持審慎樂觀。"}};
    static const char* const middles[] = {
        "投信今日買超%s千張，外資則賣超%s千張，自營商小幅調節。",
        "公司上月營收約%s億元，累計今年營收年增%s%%。",
        "市場人士指出，近期成交量放大，短線波動可能加劇，投資人宜留意風險。",
        "產業研究機構預估，相關需求將延續至明年上半年，供應鏈可望同步受惠。",
        "融資餘額較前一交易日增加%s張，融券則減少%s張。",
        "分析師表示，評價仍位於歷史區間中緣，後續留意法人動向與國際股市表現。"};
    // Keyed by the universe's seed and the date, so a day's draws do not depend on which days were
    // made before it.
    detail::Rng r(m_universe->Seed(), 0x4E455753, static_cast<uint64_t>(date));
    const int off = m_universe->Exchanges().front().utcOffsetMinutes;
    std::vector<NewsItem> fromMarket;
    // The market's items are gathered first because their number limits how many are drawn.
    AddMarketItems(date, fromMarket);
    // 60 to 150 in all, the market's items among them.
    const int count = std::max(0, std::min(60 + static_cast<int>(r.Range(0, 90)), 150 - static_cast<int>(fromMarket.size())));
    std::vector<int> seconds;
    for (int i = 0; i < count; ++i) seconds.push_back(ItemSecond(r));
    std::sort(seconds.begin(), seconds.end());
    // Without any stocks the day has the market's items alone.
    for (int i = 0; i < count && !stocks.empty(); ++i) {
      NewsItem n;
      n.date = date;
      // Provisional; the pass after the sort renumbers all items together.
      n.serial = i + 1;
      const int sec = seconds[static_cast<size_t>(i)];
      // Seconds to hhmmss: 34205 gives 9, 30 and 5, so 93005.
      n.time = sec / 3600 * 10000 + sec / 60 % 60 * 100 + sec % 60;
      n.timeMs = Clock::LocalToMs(date, n.time, off);
      n.provider = m_providers[static_cast<size_t>(r.Range(0, static_cast<int64_t>(m_providers.size()) - 1))].id;
      const Lead& lead = leads[r.Range(0, static_cast<int64_t>(std::size(leads)) - 1)];
      n.category = lead.category;
      for (const NewsCategory& c : m_categories)
        if (c.id == n.category) n.parentCategory = c.parent;
      // One to three draws with repeats dropped, so there is at least one stock and about.front()
      // below is valid.
      const int related = static_cast<int>(r.Range(1, 3));
      std::vector<const Symbol*> about;
      for (int k = 0; k < related; ++k) {
        const Symbol* s = stocks[static_cast<size_t>(r.Range(0, static_cast<int64_t>(stocks.size()) - 1))];
        if (std::find(about.begin(), about.end(), s) == about.end()) about.push_back(s);
      }
      for (const Symbol* s : about) n.symbols.push_back(s->id);
      const Symbol& first = *about.front();
      n.headline = Format(lead.head, first.name);
      // The figures wait for the first read (MakeArticle): their quotes cost
      // most of a day's items.
      auto draft = std::make_unique<NewsItem::Draft>();
      // Each push to paragraphs needs one to quoting, because MakeArticle reads both at the same
      // index.
      std::vector<std::string>& paragraphs = draft->paragraphs;
      paragraphs.push_back(Format(lead.body, first.name));
      draft->quoting.push_back(nullptr);
      // An empty paragraph holds the place of each stock's figures.
      for (const Symbol* s : about) paragraphs.emplace_back(), draft->quoting.push_back(s);
      const int extra = static_cast<int>(r.Range(1, 3));
      std::vector<size_t> used;
      // There are two to four paragraphs by now. With three stocks there are four, so at most two
      // more fit under the limit of six.
      for (int k = 0; k < extra && paragraphs.size() < 6; ++k) {
        size_t pick = static_cast<size_t>(r.Range(0, static_cast<int64_t>(std::size(middles)) - 1));
        while (std::find(used.begin(), used.end(), pick) != used.end()) pick = (pick + 1) % std::size(middles);
        // A text already used moves the pick on to the next free one, wrapping from 5 to 0. At
        // most three of the six are taken, so the search ends.
        used.push_back(pick);
        const char* m = middles[pick];
        // Drawn even for texts without %s, so the number of draws does not depend on the text
        // picked.
        const int64_t a = r.Range(1, 40), b = r.Range(1, 30);
        paragraphs.push_back(Format(m, std::to_string(a), std::to_string(b)));
        draft->quoting.push_back(nullptr);
      }
      if (r.Range(0, 5) == 0)
        paragraphs.back() += "更多盤勢請見<A href=\"/News/MarketFocus.aspx\">市場焦點</A>。";
      draft->form = static_cast<int>(r.Range(0, 29));
      // The blank form gets its fixed text now and its draft is dropped, so no quotes are taken
      // for it.
      if (draft->form == 0) n.m_article = Compose(0, {});
      else n.m_draft = std::move(draft);
      items->push_back(std::move(n));
    }
    for (NewsItem& n : fromMarket) items->push_back(std::move(n));
    // Stable, so at equal times a drawn item stays ahead of a market item, which was appended
    // after it.
    std::stable_sort(items->begin(), items->end(),
                     [](const NewsItem& a, const NewsItem& b) { return a.timeMs < b.timeMs; });
    std::map<std::string, int> serials;
    int serial = 0;
    // Numbering waits for the sort, so both serials follow time order and start at 1.
    for (NewsItem& n : *items) {
      n.m_desk = this;
      n.serial = ++serial;
      n.providerSerial = ++serials[n.provider];
      // Every fourth item (serials 4, 8, 12) has its article follow the headline by
      // kNewsFlashLagMs; the others have both at once.
      n.articleMs = n.timeMs + (n.serial % 4 == 0 ? kNewsFlashLagMs : 0);
    }
  }
  return items;
}

// Makes the day if it is not held yet. The pointer leads into the desk's own list, and null means
// no such serial.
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

// The window ends on toDate and includes it. Every day in it is made to see whether the provider
// has items, so an unknown provider is turned away first.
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

// Both ends are included. A longer span loses its oldest dates instead of being refused, which
// bounds the number of days made.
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
