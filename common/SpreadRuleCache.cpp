#include "SpreadRuleCache.h"

#include <zephSymbolSim.h>

#include <algorithm>
#include <cstdint>

#include "sim/Exchange.h"
#include "sim/Universe.h"

namespace {

int ToInt(int64_t v) { return static_cast<int>(std::min<int64_t>(v, SpreadRule::kNoUpperBound - 1)); }

SpreadRule FromTickRule(const sim::TickRule& r) {
  SpreadRule out;
  out.nDecimals = 4;  // the model's price units are 1/10,000
  int64_t lower = 0;
  for (const sim::TickBand& b : r.bands) {
    if (out.nBandCount == SpreadRule::kMaxBands) break;
    SpreadRuleBand& band = out.bands[out.nBandCount++];
    band.nLower = ToInt(lower);
    band.nUpper = b.upTo == 0 ? SpreadRule::kNoUpperBound : ToInt(b.upTo);
    band.nTick = ToInt(b.tick);
    lower = b.upTo;
    if (b.upTo == 0) break;
  }
  if (out.nBandCount == 1 && out.bands[0].nUpper == SpreadRule::kNoUpperBound) {
    out.nFixedTick = out.bands[0].nTick;
    out.nBandCount = 0;
  }
  return out;
}

}  // namespace

const SpreadRule* SpreadRuleCache::Find(int nRuleID) {
  std::shared_ptr<const sim::Universe> u = ZephSymbolUniverse();
  if (!u || nRuleID <= 0) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_tables.empty() || m_tables.back()->universe != u) {
    auto t = std::make_unique<Table>();
    t->universe = u;
    for (const sim::TickRule& r : u->TickRules()) t->rules.push_back(FromTickRule(r));
    m_tables.push_back(std::move(t));
  }
  const std::vector<SpreadRule>& rules = m_tables.back()->rules;
  return nRuleID <= static_cast<int>(rules.size()) ? &rules[static_cast<size_t>(nRuleID - 1)] : nullptr;
}

SpreadRuleCache& GetSpreadRuleCache() {
  static SpreadRuleCache* cache = new SpreadRuleCache;  // read by tick threads until exit
  return *cache;
}
