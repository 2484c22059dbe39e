// Options and warrants priced from their underlying (see Market.h).
#include <algorithm>
#include <cmath>

#include "MarketParts.h"
#include "SimRandom.h"
#include "SimText.h"
#include "sim/Pricing.h"

namespace sim {

using detail::HashText;
using detail::Rng;

namespace {

constexpr int64_t kNoTop = int64_t{2147483647};  // the largest scaled int32 price

double DefaultVol(const Symbol& s) { return s.type == SymbolType::Warrant ? 0.35 : 0.2; }

}  // namespace

int64_t Market::Derivative::Floor(int64_t spot) const {
  const double v = ratio * IntrinsicValue(static_cast<double>(spot), strike, call);
  if (v <= 0) return 0;
  return rule->RoundUp(static_cast<int64_t>(std::ceil(v - 1e-6)));
}

int64_t Market::Derivative::Price(int64_t spot, int noise) const {
  OptionInputs in;
  in.spot = static_cast<double>(spot);
  in.strike = strike;
  in.years = years;
  in.vol = vol;
  in.call = call;
  OptionValues v;
  const double theory = ratio * (PriceOption(in, &v) ? v.price : IntrinsicValue(in.spot, strike, call));
  int64_t p = rule->RoundNearest(std::max<int64_t>(rule->TickAt(0), std::llround(theory)));
  p = noise > 0 ? rule->StepUp(p, noise) : rule->StepDown(p, -noise);
  p = std::clamp(p, lo, hi);
  // The band's top never sits below what the underlying can carry the
  // intrinsic value to, so this keeps the price within the band.
  return std::max(p, Floor(spot));
}

int Market::PricingUnderlying(int symbol) const { return Sym(symbol).pricingUnderlying; }

int Market::TrackedUnderlying(int symbol) const { return Sym(symbol).trackedUnderlying; }

int Market::FindPricingUnderlying(int symbol) const {
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  if ((s.type != SymbolType::Option && s.type != SymbolType::Warrant) || s.strike <= 0 ||
      (s.callPut != 'C' && s.callPut != 'P') || !s.expiry)
    return -1;
  const int ui = Sym(symbol).underlying;
  if (ui < 0 || ui == symbol) return -1;
  const SymbolType ut = m_universe->Symbols()[static_cast<size_t>(ui)].type;
  return ut == SymbolType::Option || ut == SymbolType::Warrant ? -1 : ui;
}

int Market::FindTrackedUnderlying(int symbol) const {
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  if (s.type != SymbolType::Future || s.underlying.empty()) return -1;
  const int ui = Sym(symbol).underlying;
  if (ui < 0 || ui == symbol) return -1;
  const SymbolType ut = m_universe->Symbols()[static_cast<size_t>(ui)].type;
  return ut == SymbolType::Stock || ut == SymbolType::Index ? ui : -1;
}

Market::Derivative Market::DerivativeOf(int symbol, const DayRecord& d) const {
  Derivative x;
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  x.symbol = &s;
  x.rule = &RuleOf(symbol);
  x.strike = static_cast<double>(s.strike);
  x.ratio = s.type == SymbolType::Warrant ? s.ratio : 1.0;
  x.vol = s.vol > 0 ? s.vol : DefaultVol(s);
  x.years = YearsToExpiry(d.date, s.expiry);
  x.call = s.callPut == 'C';
  const int64_t ref = s.ToUnits(d.reference);
  x.lo = d.limitUp ? s.ToUnits(d.limitDown) : x.rule->TickAt(0);
  x.hi = d.limitUp ? s.ToUnits(d.limitUp) : x.rule->RoundDown(kNoTop * s.Scale());
  x.lo = std::min(x.lo, ref);
  x.hi = std::max(x.hi, ref);
  return x;
}

int64_t Market::SpotAt(int under, int date, int64_t ms) const {
  const Symbol& us = m_universe->Symbols()[static_cast<size_t>(under)];
  const DayPath& p = PathOf(under, date);
  auto it = std::upper_bound(p.trades.begin(), p.trades.end(), ms,
                             [](int64_t t, const Trade& tr) { return t < tr.timeMs; });
  if (it != p.trades.begin()) return us.ToUnits(std::prev(it)->price);
  return us.ToUnits(ChainDay(under, date).reference);
}

std::unique_ptr<Market::DayPath> Market::MakeDerivativePath(int symbol, int under, const DayRecord& d) const {
  auto p = std::make_unique<DayPath>();
  p->date = d.date;
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const TickRule& rule = RuleOf(symbol);
  const Derivative x = DerivativeOf(symbol, d);
  const std::vector<SessionSpan> spans = Sessions(s.exchange, d.date);
  std::vector<SessionSpan> trading;
  int64_t total = 0;
  for (const SessionSpan& sp : spans)
    if (sp.kind == SessionKind::Regular || sp.kind == SessionKind::Night) {
      trading.push_back(sp);
      total += sp.endMs - sp.startMs;
    }
  // The underlying's trades of the day, read once (later look-ups of its
  // other days may evict the path).
  std::vector<std::pair<int64_t, int64_t>> tape;  // time, units
  {
    const Symbol& us = m_universe->Symbols()[static_cast<size_t>(under)];
    for (const Trade& t : PathOf(under, d.date).trades) tape.push_back({t.timeMs, us.ToUnits(t.price)});
  }
  const int64_t underRef =
      m_universe->Symbols()[static_cast<size_t>(under)].ToUnits(ChainDay(under, d.date).reference);
  auto spot = [&](int64_t ms) {
    auto it = std::upper_bound(tape.begin(), tape.end(), ms,
                               [](int64_t t, const std::pair<int64_t, int64_t>& e) { return t < e.first; });
    return it == tape.begin() ? underRef : std::prev(it)->second;
  };
  Rng r(m_universe->Seed(), HashText(s.id), static_cast<uint64_t>(d.date), 2);
  const int n = d.trades;
  if (n > 0 && !trading.empty()) {
    // The last trade at the close, where the underlying's close prices it.
    std::vector<int64_t> offs;
    if (n > 1) offs.push_back(0);
    for (int i = 1; i < n - 1; ++i) offs.push_back(r.Range(1, total - 1));
    offs.push_back(total);
    std::sort(offs.begin(), offs.end());
    double wsum = 0;
    const std::vector<double> w = TradeWeights(n, r, wsum);
    const int64_t left = d.volume - n;
    p->trades.resize(static_cast<size_t>(n));
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
      Trade& t = p->trades[static_cast<size_t>(i)];
      t.timeMs = TradingTimeAt(trading, offs[static_cast<size_t>(i)], t.timeMs);
      const int noise = i == n - 1 ? 0 : static_cast<int>(std::lround(r.Normal() * 1.2));
      t.price = s.FromUnits(x.Price(spot(t.timeMs), noise));
      ShareVolumeAndSide(p->trades, i, n, left, w[static_cast<size_t>(i)], wsum, r, sum);
    }
    p->trades[0].volume += d.volume - sum;
  }
  // Simulated matching before the open: from the reference towards the
  // opening price, never below the intrinsic value of the moment.
  for (const SessionSpan& sp : spans) {
    if (sp.kind != SessionKind::PreOpen || p->trades.empty()) continue;
    const int64_t ref = s.ToUnits(d.reference), open = s.ToUnits(p->trades.front().price);
    const int64_t len = sp.endMs - sp.startMs;
    for (int k = 1; k <= 6; ++k) {
      const int64_t at = sp.startMs + len * k / 7;
      int64_t tp = rule.RoundNearest(ref + (open - ref) * k / 6);
      if (k < 6) {
        const int noise = static_cast<int>(r.Range(-2, 2));
        tp = noise > 0 ? rule.StepUp(tp, noise) : rule.StepDown(tp, -noise);
      }
      tp = std::max(std::clamp(tp, x.lo, x.hi), x.Floor(spot(at)));
      p->trials.push_back({at, s.FromUnits(tp)});
    }
  }
  return p;
}

}  // namespace sim
