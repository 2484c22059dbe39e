/*
 * Turns ranking ids into an exchange, side and kind, and computes the ranked lists from the
 * market's quotes and trades. Each ranking walks the universe, keeps the exchange's stocks with
 * some liquidity, derives a figure for each and sorts the largest first, with the code breaking
 * ties. Cancelled volume is derived from the side's traded volume by a ratio fixed for symbol, day
 * and side, so the cancel, order and single-cancel lists rest on the same figure. The other random
 * draws are seeded in the same way and repeat for the same day.
 */
#include "sim/Rankings.h"

#include <algorithm>
#include <iterator>

#include "SimRandom.h"
#include "sim/Market.h"

namespace sim {

// Two shapes are read: 02A.SH is the industry list of SH, and 04BA.SH is the cancelled list of SZ,
// sell side. The suffix is .SH for both exchanges; the third character tells them apart.
bool ParseRankListId(const std::string& id, std::string& exchange, bool& buySide, RankKind& kind) {
  if (id.size() == 6 && id.compare(0, 2, "02") == 0 && id.compare(3, 3, ".SH") == 0 && (id[2] == 'A' || id[2] == 'B')) {
    kind = RankKind::Industry;
    exchange = id[2] == 'A' ? "SH" : "SZ";
    buySide = false;
    return true;
  }
  if (id.size() != 7 || id.compare(4, 3, ".SH") != 0) return false;
  if (id.compare(0, 2, "04") == 0)
    kind = RankKind::Cancelled;
  else if (id.compare(0, 2, "03") == 0)
    kind = RankKind::SingleCancel;
  else if (id.compare(0, 2, "01") == 0)
    kind = RankKind::Entered;
  else
    return false;
  // The kind is already written when these letters are checked, so the outputs count only if the
  // result is true.
  const char market = id[2], side = id[3];
  if ((market != 'A' && market != 'B') || (side != 'A' && side != 'B')) return false;
  exchange = market == 'A' ? "SH" : "SZ";
  buySide = side == 'B';
  return true;
}

namespace {

// Between a third of and three times what traded on the side, fixed for the symbol and day.
double CancelRatio(const Universe& u, const Symbol& s, const Quote& q, bool buySide) {
  // Doubling the date and adding the side gives buy and sell separate streams on the same day.
  detail::Rng rng(u.Seed(), detail::HashText("cancel-rank"), detail::HashText(s.id),
                  static_cast<uint64_t>(q.date) * 2 + (buySide ? 1 : 0));
  return 0.3 + 2.7 * rng.Uniform();
}

// The data service's industry of a mainland stock, by its code; others are "20".
std::string MainlandIndustry(const std::string& code) {
  static const std::pair<const char*, const char*> kIndustries[] = {
      {"600519", "02"}, {"000858", "02"}, {"601318", "17"}, {"600036", "17"}, {"601398", "17"},
      {"000001", "17"}, {"000333", "06"}, {"002594", "12"}, {"300750", "28"}};
  for (const auto& [c, industry] : kIndustries)
    if (code == c) return industry;
  // Codes not in the table share this one group in IndustryRanking.
  return "20";
}

// std::sort does not keep equal elements in order, so the code settles ties and the list comes out
// the same each time.
void SortRanking(std::vector<RankEntry>& out) {
  std::sort(out.begin(), out.end(), [](const RankEntry& a, const RankEntry& b) {
    return a.value != b.value ? a.value > b.value : a.code < b.code;
  });
}

}  // namespace

// Stocks with nothing traded on the side are left out, as the ratio would have nothing to scale.
std::vector<RankEntry> CancelRanking(Market& m, const std::string& exchange, bool buySide) {
  std::vector<RankEntry> out;
  const Universe& u = m.GetUniverse();
  for (const Symbol& s : u.Symbols()) {
    if (s.exchange != exchange || s.type != SymbolType::Stock || s.liquidity <= 0) continue;
    const Quote q = m.GetQuote(s.index);
    const int64_t side = buySide ? q.buyVolume : q.sellVolume;
    if (side <= 0) continue;
    const double ratio = CancelRatio(u, s, q, buySide);
    // Cut to whole lots before the lot size is applied: 1001 lots at a ratio of 0.5 are 500 lots,
    // or 50000 shares at 100 a lot.
    out.push_back({s.index, s.code, static_cast<int64_t>(static_cast<double>(side) * ratio) * std::max(1, s.lotSize)});
  }
  SortRanking(out);
  return out;
}

// What was entered on a side is taken as the sum of what traded, what still rests in the book and
// what was cancelled.
std::vector<RankEntry> OrderRanking(Market& m, const std::string& exchange, bool buySide) {
  std::vector<RankEntry> out;
  const Universe& u = m.GetUniverse();
  for (const Symbol& s : u.Symbols()) {
    if (s.exchange != exchange || s.type != SymbolType::Stock || s.liquidity <= 0) continue;
    const Quote q = m.GetQuote(s.index);
    const int64_t traded = buySide ? q.buyVolume : q.sellVolume;
    int64_t resting = 0;
    // A level without a price is an empty one, so its volume is not counted.
    for (const BookLevel& l : buySide ? q.bid : q.ask) resting += l.price ? l.volume : 0;
    const int64_t cancelled = static_cast<int64_t>(static_cast<double>(traded) * CancelRatio(u, s, q, buySide));
    const int64_t lots = traded + resting + cancelled;
    if (lots <= 0) continue;
    detail::Rng rng(u.Seed(), detail::HashText("order-rank"), detail::HashText(s.id),
                    static_cast<uint64_t>(q.date) * 2 + (buySide ? 1 : 0));
    // Between 1.5 and 6 lots an order: 900 lots at 3 make 300 orders.
    const double lotsPerOrder = 1.5 + 4.5 * rng.Uniform();
    const int32_t price = q.last ? q.last : q.reference;
    // Undoes the integer price's scaling: 1000 shares at 12345 with two decimals amount to 123450.
    double scale = 1;
    for (int i = 0; i < s.decimals; ++i) scale *= 10;
    const int64_t shares = lots * std::max(1, s.lotSize);
    RankEntry e{s.index, s.code, shares};
    e.orders = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(lots) / lotsPerOrder + 0.5));
    e.amount = static_cast<int64_t>(static_cast<double>(shares) * price / scale + 0.5);
    out.push_back(e);
  }
  SortRanking(out);
  return out;
}

// Groups the stocks by industry in one pass, then sorts the members of each group and the groups
// themselves.
std::vector<IndustryEntry> IndustryRanking(Market& m, const std::string& exchange) {
  std::vector<IndustryEntry> out;
  const Universe& u = m.GetUniverse();
  for (const Symbol& s : u.Symbols()) {
    if (s.exchange != exchange || s.type != SymbolType::Stock || s.liquidity <= 0) continue;
    const std::string industry = MainlandIndustry(s.code);
    auto it = std::find_if(out.begin(), out.end(), [&](const IndustryEntry& e) { return e.code == industry; });
    // The iterator is taken from insert because growing the vector may invalidate the old one.
    if (it == out.end()) it = out.insert(out.end(), IndustryEntry{industry, 0, {}});
    // Rounded before it is added, so a group's turnover equals the sum of its members'.
    const int64_t turnover = static_cast<int64_t>(m.GetQuote(s.index).turnover + 0.5);
    it->turnover += turnover;
    it->members.push_back({s.index, s.code, turnover});
  }
  for (IndustryEntry& e : out) SortRanking(e.members);
  std::sort(out.begin(), out.end(), [](const IndustryEntry& a, const IndustryEntry& b) {
    return a.turnover != b.turnover ? a.turnover > b.turnover : a.code < b.code;
  });
  return out;
}

std::vector<SingleCancel> SingleCancelRanking(Market& m, const std::string& exchange, bool buySide) {
  std::vector<SingleCancel> out;
  const Universe& u = m.GetUniverse();
  const Exchange* e = u.FindExchange(exchange);
  // An exchange that is not found counts as UTC+8; without sessions the opening is taken as 9:30.
  const int64_t off = int64_t(e ? e->utcOffsetMinutes : 480) * 60000;
  // The session start is hhmm: 930 gives 9 * 3600 + 30 * 60 = 34200 seconds.
  const int open = e && !e->sessions.empty() ? e->sessions.front().start / 100 * 3600 + e->sessions.front().start % 100 * 60
                                             : 9 * 3600 + 30 * 60;
  for (const Symbol& s : u.Symbols()) {
    if (s.exchange != exchange || s.type != SymbolType::Stock || s.liquidity <= 0) continue;
    const Quote q = m.GetQuote(s.index);
    const int64_t side = buySide ? q.buyVolume : q.sellVolume;
    const int64_t cancelled = static_cast<int64_t>(static_cast<double>(side) * CancelRatio(u, s, q, buySide));
    if (cancelled <= 0) continue;
    const int now = static_cast<int>(((q.timeMs + off) / 1000) % 86400);
    detail::Rng rng(u.Seed(), detail::HashText("single-cancel"), detail::HashText(s.id),
                    static_cast<uint64_t>(q.date) * 2 + (buySide ? 1 : 0));
    // The three largest of the stock's cancellations, each a share of what it cancelled.
    for (int k = 0; k < 3; k++) {
      SingleCancel c;
      c.symbol = s.index;
      c.code = s.code;
      // Each takes 5 to 30 percent of the cancelled lots, so the three together stay within 90
      // percent, except where the minimum of one lot applies.
      c.shares = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(cancelled) * (0.05 + 0.25 * rng.Uniform()))) *
                 std::max(1, s.lotSize);
      const BookLevel& level = (buySide ? q.bid : q.ask)[static_cast<size_t>(rng.Uniform() * 5) % 5];
      // An empty book level falls back to the last trade, and before the first trade to the
      // reference.
      c.price = level.price ? level.price : q.last ? q.last : q.reference;
      // Placed between the opening and the quote's time, so a cancellation is not dated after the
      // quote it comes from.
      c.timeOfDay = now > open ? open + static_cast<int>(rng.Uniform() * (now - open)) : now;
      out.push_back(c);
    }
  }
  std::sort(out.begin(), out.end(), [](const SingleCancel& a, const SingleCancel& b) {
    return a.shares != b.shares ? a.shares > b.shares : a.code < b.code;
  });
  // The cut is over the whole exchange, so one stock may fill up to three of the ten places.
  if (out.size() > 10) out.resize(10);
  return out;
}

bool ParseLiveRankId(const std::string& id, std::string& exchange, LiveRankKind& kind) {
  static const std::pair<const char*, LiveRankKind> kIds[] = {
      {"RKVOL.TW", LiveRankKind::Volume}, {"RKUP.TW", LiveRankKind::Gain}, {"RKDN.TW", LiveRankKind::Loss}};
  for (const auto& [text, k] : kIds)
    if (id == text) {
      exchange = "TW";
      kind = k;
      return true;
    }
  return false;
}

// Works from the day's trades rather than the current quote, so the ranking can be had for the
// moment atMs.
std::vector<RankEntry> LiveRanking(Market& m, const std::string& exchange, LiveRankKind kind, int64_t atMs) {
  std::vector<RankEntry> out;
  const Universe& u = m.GetUniverse();
  const int date = m.TradingDateAt(exchange, atMs);
  const auto upTo = [atMs](const Trade& t) { return t.timeMs <= atMs; };
  for (const Symbol& s : u.Symbols()) {
    if (s.exchange != exchange || s.type != SymbolType::Stock || s.subExchange != 'T' || s.liquidity <= 0 ||
        s.typeCode != code::kStock || s.subType == code::kSubWarrant)
      continue;
    const std::vector<Trade> trades = m.GetDayTrades(s.index, date);
    // A binary search for the end of the trades up to atMs; it relies on the trades being in time
    // order.
    const auto end = std::partition_point(trades.begin(), trades.end(), upTo);
    RankEntry e{s.index, s.code, 0};
    if (kind == LiveRankKind::Volume) {
      for (auto t = trades.begin(); t != end; ++t) e.value += t->volume;
    } else if (end != trades.begin()) {
      const int32_t reference = m.GetDay(s.index, date).reference;
      // The change in ten-thousandths of the reference: 1050 against 1000 gives 500. Multiplying
      // first in 64 bits keeps the fraction and avoids overflow.
      const int64_t change = reference ? (int64_t(std::prev(end)->price) - reference) * 10000 / reference : 0;
      // Losses are negated so that the shared descending sort puts the deepest fall first; the
      // sign is restored after the cut.
      e.value = kind == LiveRankKind::Gain ? change : -change;
    }
    // A stock without trades by then stays in with the value 0.
    out.push_back(std::move(e));
  }
  SortRanking(out);
  if (out.size() > kLiveRankSize) out.resize(kLiveRankSize);
  if (kind == LiveRankKind::Loss)
    for (RankEntry& e : out) e.value = -e.value;
  return out;
}

}  // namespace sim
