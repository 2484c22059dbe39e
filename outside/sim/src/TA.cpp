// Indicator data kinds from the generated days: flows from the day's trades,
// investor and margin figures drawn per (seed, symbol, date) within the
// day's volume, derivative figures priced from the underlying's closes.
#include "sim/TA.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "SimRandom.h"
#include "sim/Market.h"

namespace sim {
namespace {
using detail::HashText;
using detail::Rng;

bool IsDerivative(const Symbol& s) { return s.type == SymbolType::Option || s.type == SymbolType::Warrant; }
bool IsContract(const Symbol& s) { return s.type == SymbolType::Future || s.type == SymbolType::Option; }

bool NeedsTrades(int kind) { return kind == 11 || kind == 12 || kind == 16; }
bool IsChained(int kind) { return (kind >= 5 && kind <= 7) || kind == 22; }
bool IsFlow(int kind, int value) {
  if ((kind >= 1 && kind <= 4) || kind == 11 || kind == 12) return true;
  if (kind == 5 || kind == 6) return value < 2;
  return kind == 16 && value > 0;  // 16 keeps volume and count behind its value
}

// What one trading date shows: the whole day, or today so far.
struct Day {
  int date = 0;
  int32_t close = 0, reference = 0;
  int64_t volume = 0;
  std::vector<Trade> trades;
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
    const int start = IsChained(kind_) ? u.BaseDate() : std::max(from, u.BaseDate());
    if (IsDerivative(s_) || kind_ == 23) {
      under_ = u.FindSymbol(s_.underlying);
      if (!under_) return out;
      // A window of closes before the first date for the volatility.
      for (const Bar& b : m_.GetBars(under_->index, BarPeriod::Daily, AddDays(start, -60), to, false))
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
          int k = kind_ - 2;
          r->v[0] = inv.buy[k];
          r->v[1] = inv.sell[k];
          r->v[2] = inv.buy[k] - inv.sell[k];
        }
        return true;
      }
      case 5: case 6: case 7: {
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
        } else if (kind_ == 6) {
          r->v[0] = sSell, r->v[1] = sCover, r->v[2] = short_;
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
          default: return false;
        }
        return true;
      }
    }
  }

  Market& m_;
  const Symbol& s_;
  int symbol_, kind_;
  const Symbol* under_ = nullptr;
  std::vector<std::pair<int, int32_t>> spot_;  // (date, close) of the underlying, ascending
  bool started_ = false;
  double margin_ = 0, short_ = 0, oi_ = 0;
};

int PeriodKey(BarPeriod p, int date) {
  if (p == BarPeriod::Monthly) return date / 100;
  if (p == BarPeriod::Weekly) return static_cast<int>((DaysFromDate(date) + 3) / 7);  // weeks from a Monday
  return date;
}
}  // namespace

int TAValueCount(const Symbol& s, int kind) {
  switch (kind) {
    case 1: return s.type == SymbolType::Stock ? 4 : 0;
    case 2: case 3: case 4: case 5: case 6: case 7: return s.type == SymbolType::Stock ? 3 : 0;
    case 11: case 12: return s.type == SymbolType::Index ? 0 : 2;
    case 16: return s.type == SymbolType::Index ? 0 : 1;
    case 22: return IsContract(s) ? 1 : 0;
    case 23: return s.type == SymbolType::Future && !s.underlying.empty() ? 1 : 0;
    case 24: case 28: case 29: case 30: case 31: case 32: case 33: case 34: case 35: case 37:
      return IsDerivative(s) && s.strike > 0 && !s.underlying.empty() ? 1 : 0;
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
