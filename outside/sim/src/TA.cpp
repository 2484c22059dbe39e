// Indicator data kinds from the generated days: flows from the day's trades,
// investor and margin figures drawn per (seed, symbol, date) within the
// day's volume, derivative figures priced from the underlying's closes.
#include "sim/TA.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "SimRandom.h"
#include "sim/Info.h"
#include "sim/Market.h"

namespace sim {
namespace {
using detail::HashText;
using detail::Rng;

bool IsDerivative(const Symbol& s) { return s.type == SymbolType::Option || s.type == SymbolType::Warrant; }
bool IsContract(const Symbol& s) { return s.type == SymbolType::Future || s.type == SymbolType::Option; }

bool NeedsTrades(int kind) { return kind == 11 || kind == 12 || kind == 16; }
bool IsChained(int kind) { return (kind >= 2 && kind <= 5) || kind == 7 || kind == 22; }
bool IsFlow(int kind, int value) {
  if (kind == 1 || kind == 11 || kind == 12) return true;
  if (kind >= 2 && kind <= 4) return value == 0;  // the day's net; the holding is a level
  if (kind == 5) return value < 2;
  if (kind == 8) return value != 2;  // the issued lots are a level
  if (kind == 17 || kind == 18 || kind == 19 || kind == 60 || kind == 62 || kind == 102) return true;
  return kind == 16 && value > 0;  // 16 keeps volume and count behind its value
}


// What one trading date shows: the whole day, or today so far.
struct Day {
  int date = 0;
  int32_t close = 0, reference = 0;
  int64_t volume = 0;
  std::vector<Trade> trades;
  bool live = false;  // today: the book below is the live one
  double bidVolume = 0, askVolume = 0;
  int bidLevels = 0, askLevels = 0;
};

struct Investors {
  double buy[3] = {}, sell[3] = {};
};

// Foreign, trust and dealer flows: shares of the day's volume leaning with the
// day's change, so their sum never exceeds the volume.
Investors InvestorsOf(uint64_t seed, const Symbol& s, const Day& d) {
  static const double kShare[3] = {0.30, 0.06, 0.08};
  Rng r(seed, HashText(s.id), static_cast<uint64_t>(d.date), 0x1A5Eu);
  Investors out;
  const int change = d.close && d.reference ? (d.close > d.reference) - (d.close < d.reference) : 0;
  for (int k = 0; k < 3; ++k) {
    double part = static_cast<double>(d.volume) * kShare[k] * (0.5 + r.Uniform());
    double tilt = std::clamp(0.5 + 0.12 * change + (r.Uniform() - 0.5) * 0.3, 0.05, 0.95);
    out.buy[k] = std::round(part * tilt);
    out.sell[k] = std::round(part * (1 - tilt));
  }
  return out;
}

// Shares issued by a listed stock: fixed per symbol, scaled with how much it
// trades so the turnover and the market value keep a plausible size.
double IssuedShares(uint64_t seed, const Symbol& s) {
  Rng r(seed, HashText(s.id), 0x155Eu);
  const double lots = static_cast<double>(std::max(1, s.liquidity)) * 4000.0 * (0.5 + r.Uniform());
  return std::round(lots) * std::max(1, s.lotSize);
}

class Builder {
 public:
  Builder(Market& m, int symbol, int kind) : m_(m), s_(m.GetUniverse().Symbols()[static_cast<size_t>(symbol)]),
                                             symbol_(symbol), kind_(kind) {}

  std::vector<TARecord> Daily(int from, int to) {
    std::vector<TARecord> out;
    const Universe& u = m_.GetUniverse();
    const int today = m_.TradingDate(s_.exchange);
    if (today <= 0) return out;
    to = std::min(to, today);
    to_ = to;
    const int start = IsChained(kind_) || kind_ == 10 || kind_ == 61 ? u.BaseDate() : std::max(from, u.BaseDate());
    if (IsDerivative(s_) || kind_ == 23) {
      under_ = u.FindSymbol(s_.underlying);
      if (!under_) return out;
      // A window of closes before the first date for the volatilities (60 days).
      for (const Bar& b : m_.GetBars(under_->index, BarPeriod::Daily, AddDays(start, -120), to, false))
        spot_.push_back({b.date, b.close});
    }
    const Calendar& cal = u.GetCalendar();
    for (int d = cal.TradingDayOnOrAfter(start); d > 0 && d <= to; d = cal.NextTradingDay(d)) {
      Day day = DayOf(d, d == today);
      TARecord r;
      r.date = d;
      bool have = Fill(day, &r);
      if (have && d >= from) out.push_back(r);
    }
    return out;
  }

 private:
  Day DayOf(int date, bool today) {
    Day d;
    d.date = date;
    if (today) {
      Quote q = m_.GetQuote(symbol_);
      d.close = q.last;
      d.reference = q.reference;
      d.volume = q.volume;
      for (int k = 0; k < kBookDepth; ++k) {
        if (q.bid[k].price) d.bidVolume += static_cast<double>(q.bid[k].volume), ++d.bidLevels;
        if (q.ask[k].price) d.askVolume += static_cast<double>(q.ask[k].volume), ++d.askLevels;
      }
      d.live = true;
      if (NeedsTrades(kind_)) d.trades = m_.GetTrades(symbol_);
    } else {
      DayRecord r = m_.GetDay(symbol_, date);
      d.close = r.close;
      d.reference = r.reference;
      d.volume = r.volume;
      if (NeedsTrades(kind_)) d.trades = m_.GetDayTrades(symbol_, date);
    }
    return d;
  }

  // The underlying's close on a date and the closes up to it.
  bool SpotOn(int date, double* spot, std::vector<double>* closes) const {
    auto it = std::upper_bound(spot_.begin(), spot_.end(), std::make_pair(date, INT32_MAX));
    if (it == spot_.begin() || std::prev(it)->first != date || std::prev(it)->second <= 0) return false;
    *spot = std::prev(it)->second;
    closes->clear();
    for (auto j = spot_.begin(); j != it; ++j) closes->push_back(j->second);
    return true;
  }

  bool Fill(const Day& d, TARecord* r) {
    const uint64_t seed = m_.GetUniverse().Seed();
    switch (kind_) {
      case 1: case 2: case 3: case 4: {
        Investors inv = InvestorsOf(seed, s_, d);
        if (kind_ == 1) {
          for (int k = 0; k < 3; ++k) r->v[k] = inv.buy[k] - inv.sell[k];
          r->v[3] = r->v[0] + r->v[1] + r->v[2];
        } else {
          // The day's net, the net carried from the base date (the lots
          // held), and that holding as a per cent of the issued lots.
          static const double kHeld[3] = {0.30, 0.04, 0.02};
          int k = kind_ - 2;
          const double issued = std::round(IssuedShares(seed, s_) / std::max(1, s_.lotSize));
          if (!started_) {
            held_ = std::round(issued * kHeld[k]);
            started_ = true;
          }
          held_ = std::max(0.0, held_ + inv.buy[k] - inv.sell[k]);
          r->v[0] = inv.buy[k] - inv.sell[k];
          r->v[1] = held_;
          r->v[2] = issued > 0 ? held_ * 100.0 / issued : 0;
        }
        return true;
      }
      case 5: case 7: {
        // Balances carried from the base date; a day moves them by a part
        // of its volume and repays a part of what is outstanding.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x3A26u);
        const double vol = static_cast<double>(d.volume);
        if (!started_) {
          margin_ = std::round(vol * 3);
          short_ = std::round(vol * 0.6);
          started_ = true;
        }
        double mBuy = std::round(vol * 0.08 * (0.5 + rng.Uniform()));
        double mRepay = std::min(margin_, std::round(margin_ * 0.025 * (0.5 + rng.Uniform())));
        double sSell = std::round(vol * 0.02 * (0.5 + rng.Uniform()));
        double sCover = std::min(short_, std::round(short_ * 0.03 * (0.5 + rng.Uniform())));
        margin_ += mBuy - mRepay;
        short_ += sSell - sCover;
        if (kind_ == 5) {
          r->v[0] = mBuy, r->v[1] = mRepay, r->v[2] = margin_;
        } else {
          r->v[0] = margin_, r->v[1] = short_, r->v[2] = margin_ > 0 ? short_ * 100.0 / margin_ : 0;
        }
        return true;
      }
      case 11: case 12:
        for (const Trade& t : d.trades) {
          int k = t.side == 'B' ? 0 : t.side == 'S' ? 1 : -1;
          if (k >= 0) r->v[k] += kind_ == 11 ? static_cast<double>(t.volume) : 1.0;
        }
        return true;
      case 16:
        r->v[1] = static_cast<double>(d.volume);
        r->v[2] = static_cast<double>(d.trades.size());
        r->v[0] = r->v[2] > 0 ? r->v[1] / r->v[2] : 0;
        return true;
      case 6: {
        // Margin and short usage of their limits (fractions) and short / margin.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date / 100), 0x3A06u);
        Rng day(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x3A16u);
        const double margin = std::clamp(0.15 + 0.5 * rng.Uniform() + 0.04 * (day.Uniform() - 0.5), 0.0, 1.0);
        const double shorts = std::clamp(0.02 + 0.2 * rng.Uniform() + 0.02 * (day.Uniform() - 0.5), 0.0, 1.0);
        r->v[0] = margin, r->v[1] = shorts, r->v[2] = margin > 0 ? shorts / margin : 0;
        return true;
      }
      case 8: {
        // Day trades: their volume within the day's, the volume, the issued
        // lots and the day trades' buy amount.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x0D7Au);
        const double vol = static_cast<double>(d.volume);
        r->v[0] = std::round(vol * (0.05 + 0.35 * rng.Uniform()));
        r->v[1] = vol;
        r->v[2] = std::round(IssuedShares(seed, s_) / std::max(1, s_.lotSize));
        r->v[3] = r->v[0] * std::max(1, s_.lotSize) * static_cast<double>(s_.ToUnits(d.close)) / 10000.0;
        return true;
      }
      case 9: {
        // Directors' and supervisors' holdings: held and pledged lots, the
        // issued lots and the held share in per cent.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date / 100), 0x0D15u);
        const double issued = std::round(IssuedShares(seed, s_) / std::max(1, s_.lotSize));
        const double held = std::round(issued * (0.05 + 0.25 * rng.Uniform()));
        r->v[0] = held, r->v[1] = std::round(held * 0.3 * rng.Uniform()), r->v[2] = issued;
        r->v[3] = issued > 0 ? held * 100.0 / issued : 0;
        return true;
      }
      case 10: case 61: {
        // Lent shares sold short: the balance in lots (10), its share of the issued shares in per cent (61).
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x0B0Eu);
        const double vol = static_cast<double>(d.volume);
        if (!started_) {
          lent_ = std::round(vol * 2);
          started_ = true;
        }
        lent_ = std::max(0.0, lent_ + std::round(vol * 0.05 * (rng.Uniform() - 0.45)));
        const double issued = std::round(IssuedShares(seed, s_) / std::max(1, s_.lotSize));
        r->v[0] = kind_ == 10 ? lent_ : (issued > 0 ? lent_ * 100.0 / issued : 0);
        return true;
      }
      case 13: case 14: case 15: case kTAOpenBidAskMarket2: {
        // Bid and ask figures: at the open (13), over the day (14) and per
        // book level (15), in lots within the day's volume; today's from the
        // live book where it has levels. An index's opening figures are its
        // market's totals, the second market's a third of the first's.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x0B1Du + static_cast<unsigned>(kind_));
        const bool opening = kind_ == 13 || kind_ == kTAOpenBidAskMarket2;
        if (opening && s_.type == SymbolType::Index) {
          const double total = kind_ == 13 ? 3.0e6 : 1.0e6;
          r->v[0] = std::round(total * (0.6 + 0.8 * rng.Uniform()));
          r->v[1] = std::round(total * (0.6 + 0.8 * rng.Uniform()));
          return true;
        }
        const double vol = static_cast<double>(std::max<int64_t>(d.volume, 0));
        if (d.live && !opening && (d.bidLevels || d.askLevels)) {
          r->v[0] = kind_ == 14 ? d.bidVolume : d.bidLevels ? std::round(d.bidVolume / d.bidLevels) : 0;
          r->v[1] = kind_ == 14 ? d.askVolume : d.askLevels ? std::round(d.askVolume / d.askLevels) : 0;
          return true;
        }
        const double part = kind_ == 13 ? 0.08 : kind_ == kTAOpenBidAskMarket2 ? 0.03 : kind_ == 14 ? 0.6 : 0.06;
        r->v[0] = std::round(vol * part * (0.4 + rng.Uniform()));
        r->v[1] = std::round(vol * part * (0.4 + rng.Uniform()));
        return true;
      }
      case 17: case 18: case 19: case 62: case 102: {
        // Two non-negative flows within the day's volume: large-order buys
        // and sells (17), main-force buys and sells (18), bid and ask order
        // counts (19), odd-lot buys and sells (62), lent and returned lots (102).
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x1700u + static_cast<unsigned>(kind_));
        const double vol = static_cast<double>(std::max<int64_t>(d.volume, 0));
        const int change = d.close && d.reference ? (d.close > d.reference) - (d.close < d.reference) : 0;
        const double part = kind_ == 19 ? 1.5 : kind_ == 62 ? 0.01 : kind_ == 102 ? 0.02 : 0.25;
        const double tilt = std::clamp(0.5 + 0.1 * change + (rng.Uniform() - 0.5) * 0.3, 0.05, 0.95);
        const double total = vol * part * (0.5 + rng.Uniform());
        r->v[0] = std::round(total * tilt);
        r->v[1] = std::round(total * (1 - tilt));
        return true;
      }
      case 20: {
        // The foreign investors' holding of the issued shares (a fraction).
        Rng rng(seed, HashText(s_.id), 0x2000u);
        Rng day(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x2001u);
        r->v[0] = std::clamp(0.1 + 0.6 * rng.Uniform() + 0.01 * (day.Uniform() - 0.5), 0.0, 1.0);
        return true;
      }
      case 21: case 25: {
        // Per cents: margin and short usage (21); turnover and day-trade
        // share of the day's volume (25).
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x2100u + static_cast<unsigned>(kind_));
        if (kind_ == 21) {
          r->v[0] = std::round((10 + 50 * rng.Uniform()) * 100) / 100;
          r->v[1] = std::round((1 + 20 * rng.Uniform()) * 100) / 100;
        } else {
          const double issued = IssuedShares(seed, s_);
          r->v[0] = issued > 0 ? static_cast<double>(d.volume) * std::max(1, s_.lotSize) * 100.0 / issued : 0;
          r->v[1] = std::round((5 + 30 * rng.Uniform()) * 100) / 100;
        }
        return true;
      }
      case 26: {
        // Main-force net lots (signed, leaning with the day's move) and the gross.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x2600u);
        const double vol = static_cast<double>(std::max<int64_t>(d.volume, 0));
        const int change = d.close && d.reference ? (d.close > d.reference) - (d.close < d.reference) : 0;
        r->v[0] = std::round(vol * 0.2 * (0.3 * change + (rng.Uniform() - 0.5)));
        r->v[1] = std::round(vol * 0.2);
        return true;
      }
      case 59:
        // The market value of the issued shares at the close, in plain money.
        r->v[0] = d.close > 0 ? IssuedShares(seed, s_) * static_cast<double>(s_.ToUnits(d.close)) / 10000.0
                              : 0;
        return true;
      case 60: {
        // Four positive figures: buy and sell amounts of two investor groups.
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x6000u);
        const double base = std::max(1.0, static_cast<double>(d.volume));
        for (double& v : r->v) v = std::round(base * (0.05 + 0.2 * rng.Uniform())) + 1;
        return true;
      }
      case 22: {
        Rng rng(seed, HashText(s_.id), static_cast<uint64_t>(d.date), 0x0122u);
        const double vol = static_cast<double>(d.volume);
        if (!started_) {
          oi_ = std::round(vol * 1.5) + s_.liquidity;
          started_ = true;
        }
        oi_ = std::max(0.0, oi_ + std::round(vol * (rng.Uniform() - 0.42) * 0.5));
        r->v[0] = oi_;
        return true;
      }
      case 23: {
        double spot;
        std::vector<double> closes;
        if (!d.close || !SpotOn(d.date, &spot, &closes)) return false;
        r->v[0] = (static_cast<double>(s_.ToUnits(d.close)) - spot * static_cast<double>(under_->Scale())) /
                  static_cast<double>(s_.Scale());
        return true;
      }
      default: {
        double spot;
        std::vector<double> closes;
        if (!SpotOn(d.date, &spot, &closes)) return false;
        DerivativeFigures f;
        const double vol = HistoricalVolatility(closes, 20);
        if (!DerivativeFiguresOf(s_, *under_, d.date, d.close, spot, vol, &f)) return false;
        switch (kind_) {
          case 24: r->v[0] = f.intrinsic; break;
          case 28: r->v[0] = f.timeValue; break;
          case 29: r->v[0] = vol * 100; break;
          case 30: r->v[0] = f.greeks.delta; break;
          case 31: r->v[0] = f.greeks.gamma; break;
          case 32: r->v[0] = f.greeks.theta; break;
          case 33: r->v[0] = f.greeks.vega; break;
          case 34: r->v[0] = f.greeks.rho; break;
          case 35: r->v[0] = f.theory; break;
          case 37: r->v[0] = f.impliedVol > 0 ? f.impliedVol * 100 : 0; break;
          case 36: r->v[0] = HistoricalVolatility(closes, 60) * 100; break;
          case 38: {
            // The implied volatility weighted by how likely the option ends in
            // the money (its delta's size), blended with the historical one.
            const double w = std::clamp(std::fabs(f.greeks.delta), 0.0, 1.0);
            const double iv = f.impliedVol > 0 ? f.impliedVol : vol;
            r->v[0] = (w * iv + (1 - w) * vol) * 100;
            break;
          }
          case 39: case 40: return ChainRatio(d.date, r);
          default: return false;
        }
        return true;
      }
    }
  }

  // Put / call over the options of the same product and month: the day's
  // volumes (39), the volumes of the last 20 trading days as the positions
  // they leave open (40). 0 without call volume.
  bool ChainRatio(int date, TARecord* r) {
    if (!chainLoaded_) {
      // The chain's days once, from before the first date the window reaches.
      chainLoaded_ = true;
      for (const Symbol& o : m_.GetUniverse().Symbols())
        if (o.type == SymbolType::Option && o.underlying == s_.underlying && o.expiry == s_.expiry)
          chain_.push_back({o.callPut == 'P', m_.GetBars(o.index, BarPeriod::Daily, AddDays(date, -40), to_, false)});
    }
    double put = 0, call = 0;
    const int from = kind_ == 40 ? AddDays(date, -28) : date;
    for (const auto& [isPut, bars] : chain_)
      for (const Bar& b : bars)
        if (b.date >= from && b.date <= date) (isPut ? put : call) += static_cast<double>(b.volume);
    r->v[0] = call > 0 ? put / call : 0;
    return true;
  }
  bool chainLoaded_ = false;
  int to_ = 0;
  std::vector<std::pair<bool, std::vector<Bar>>> chain_;

  Market& m_;
  const Symbol& s_;
  int symbol_, kind_;
  const Symbol* under_ = nullptr;
  std::vector<std::pair<int, int32_t>> spot_;  // (date, close) of the underlying, ascending
  bool started_ = false;
  double margin_ = 0, short_ = 0, oi_ = 0, lent_ = 0, held_ = 0;
};

int PeriodKey(BarPeriod p, int date) {
  if (p == BarPeriod::Monthly) return date / 100;
  if (p == BarPeriod::Weekly) return static_cast<int>((DaysFromDate(date) + 3) / 7);  // weeks from a Monday
  return date;
}
}  // namespace

int TAValueCount(const Symbol& s, int kind) {
  switch (kind) {
    case 1: case 8: case 9: case 60: return s.type == SymbolType::Stock ? 4 : 0;
    case 2: case 3: case 4: case 5: case 6: case 7: return s.type == SymbolType::Stock ? 3 : 0;
    case 10: case 20: case 59: case 61: return s.type == SymbolType::Stock ? 1 : 0;
    case 17: case 18: case 19: case 21: case 25: case 26: case 62: case 102:
      return s.type == SymbolType::Stock ? 2 : 0;
    case 13: case kTAOpenBidAskMarket2: return 2;
    case 14: case 15: return s.type == SymbolType::Index ? 0 : 2;
    case 11: case 12: return s.type == SymbolType::Index ? 0 : 2;
    case 16: return s.type == SymbolType::Index ? 0 : 1;
    case 22: return IsContract(s) ? 1 : 0;
    case 23: return s.type == SymbolType::Future && !s.underlying.empty() ? 1 : 0;
    case 24: case 28: case 29: case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38:
      return IsDerivative(s) && s.strike > 0 && !s.underlying.empty() ? 1 : 0;
    case 39: case 40: return s.type == SymbolType::Option && s.strike > 0 && !s.underlying.empty() ? 1 : 0;
    default: return 0;
  }
}

std::vector<TARecord> TASeries(Market& m, int symbol, int kind, BarPeriod period, int fromDate, int toDate) {
  const Universe& u = m.GetUniverse();
  if (symbol < 0 || static_cast<size_t>(symbol) >= u.Symbols().size() || period == BarPeriod::Minute ||
      TAValueCount(u.Symbols()[static_cast<size_t>(symbol)], kind) == 0)
    return {};
  std::vector<TARecord> days = Builder(m, symbol, kind).Daily(fromDate, toDate);
  if (period == BarPeriod::Daily) return days;
  std::vector<TARecord> out;
  int key = 0;
  for (const TARecord& r : days) {
    int k = PeriodKey(period, r.date);
    if (out.empty() || k != key) {
      out.push_back(r);
      key = k;
      continue;
    }
    TARecord& p = out.back();
    p.date = r.date;
    for (int i = 0; i < 4; ++i) p.v[i] = IsFlow(kind, i) ? p.v[i] + r.v[i] : r.v[i];
    if (kind == 16) p.v[0] = p.v[2] > 0 ? p.v[1] / p.v[2] : 0;
  }
  return out;
}

bool IsKeyedKind(int kind) { return kind == 27 || kind == 41 || kind == 57 || kind == 58 || kind == 63; }

std::vector<InfoRow> MarketStatRows() {
  return {{"上漲家數", "ADV", "ADV.TW", "上漲家數"},
          {"下跌家數", "DEC", "DEC.TW", "下跌家數"},
          {"平盤家數", "UNCH", "UNCH.TW", "平盤家數"}};
}

std::vector<TARecord> TAKeyedSeries(Market& m, int kind, const std::string& key, BarPeriod period, int fromDate,
                                    int toDate) {
  std::vector<TARecord> out;
  if (!IsKeyedKind(kind) || period == BarPeriod::Minute) return out;
  const Universe& u = m.GetUniverse();
  const std::string id = key.substr(0, key.find(','));
  if (kind != 63) {
    // A symbol's close in plain price units, 0 where it did not trade.
    const Symbol* s = u.FindSymbol(id);
    if (!s) return out;
    for (const Bar& b : m.GetBars(s->index, period, std::max(fromDate, u.BaseDate()), toDate, false)) {
      TARecord r;
      r.date = b.date;
      r.v[0] = b.close > 0 ? static_cast<double>(s->ToUnits(b.close)) / 10000.0 : 0;
      out.push_back(r);
    }
    return out;
  }
  // Listed stocks closing above, below or at their reference price.
  int which = -1;
  const std::vector<InfoRow> rows = MarketStatRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][2] == id) which = static_cast<int>(i);
  if (which < 0) return out;
  std::map<int, double> counts;
  for (const Symbol& s : u.Symbols()) {
    if (s.type != SymbolType::Stock || s.exchange != "TW") continue;
    int32_t before = 0;
    for (const Bar& b : m.GetBars(s.index, BarPeriod::Daily, std::max(fromDate, u.BaseDate()), toDate, false)) {
      double& c = counts[b.date];
      if (b.close > 0 && before > 0) {
        const int move = (b.close > before) - (b.close < before);
        c += (which == 0 && move > 0) || (which == 1 && move < 0) || (which == 2 && move == 0) ? 1 : 0;
      }
      if (b.close > 0) before = b.close;
    }
  }
  int periodKey = 0;
  for (const auto& [date, n] : counts) {
    const int k = PeriodKey(period, date);
    if (out.empty() || k != periodKey) out.push_back(TARecord{});
    periodKey = k;
    out.back().date = date;  // the period's last day's count
    out.back().v[0] = n;
  }
  return out;
}

bool TAToday(Market& m, int symbol, int kind, TARecord* out) {
  const Universe& u = m.GetUniverse();
  if (!out || symbol < 0 || static_cast<size_t>(symbol) >= u.Symbols().size()) return false;
  int today = m.TradingDate(u.Symbols()[static_cast<size_t>(symbol)].exchange);
  std::vector<TARecord> r = TASeries(m, symbol, kind, BarPeriod::Daily, today, today);
  if (r.empty() || r.back().date != today) return false;
  *out = r.back();
  return true;
}

bool DerivativeFiguresOf(const Symbol& s, const Symbol& underlying, int date, double price, double spot, double vol,
                         DerivativeFigures* out) {
  if (!out || !IsDerivative(s) || s.strike <= 0 || !(spot > 0) || vol < 0) return false;
  const double ratio = s.type == SymbolType::Warrant && s.ratio > 0 ? s.ratio : 1.0;
  const double toScaled = 10000.0 / static_cast<double>(s.Scale());  // plain price -> the symbol's scaled units
  OptionInputs in;
  in.spot = spot * static_cast<double>(underlying.Scale()) / 10000.0;
  in.strike = static_cast<double>(s.strike) / 10000.0;
  in.years = YearsToExpiry(date, s.expiry);
  in.vol = vol;
  in.call = s.callPut != 'P';
  OptionValues v;
  if (!PriceOption(in, &v)) return false;
  *out = DerivativeFigures{};
  out->intrinsic = IntrinsicValue(in.spot, in.strike, in.call) * ratio * toScaled;
  out->theory = v.price * ratio * toScaled;
  out->timeValue = price > 0 ? price - out->intrinsic : 0;
  out->greeks = v;
  out->greeks.price *= ratio;
  out->greeks.delta *= ratio;
  out->greeks.gamma *= ratio;
  out->greeks.theta *= ratio;
  out->greeks.vega *= ratio;
  out->greeks.rho *= ratio;
  if (price > 0) out->impliedVol = ImpliedVolatility(price / toScaled / ratio, in);
  return true;
}

double VolatilityOf(Market& m, int symbol, int date) {
  std::vector<double> closes;
  for (const Bar& b : m.GetBars(symbol, BarPeriod::Daily, AddDays(date, -60), date, false)) closes.push_back(b.close);
  return HistoricalVolatility(closes, 20);
}

}  // namespace sim
