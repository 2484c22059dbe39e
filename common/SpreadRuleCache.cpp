#include "SpreadRuleCache.h"

#include <VeltProxy.h>
#include <zephSymbolSim.h>

#include <memory>

#include "sim/Universe.h"

namespace {

// One 200-byte rule of the service; a band's upper bound of -1 is none.
SpreadRule FromRecord(const VeltSpreadRule& r) {
  SpreadRule out;
  out.nDecimals = r.decimals;
  out.nFixedTick = r.fixedTick;
  if (out.nFixedTick) return out;
  for (int k = 0; k < SpreadRule::kMaxBands; k++) {
    const VeltSpreadBand& b = r.bands[k];
    if (b.tick == 0) break;
    SpreadRuleBand& band = out.bands[out.nBandCount++];
    band.nLower = b.lower;
    band.nUpper = b.upper == -1 ? SpreadRule::kNoUpperBound : b.upper;
    band.nTick = b.tick;
  }
  return out;
}

}  // namespace

const SpreadRule* SpreadRuleCache::Find(int nRuleID) {
  std::shared_ptr<const sim::Universe> u = ZephSymbolUniverse();
  if (!u || nRuleID <= 0 || nRuleID > 0xFFFF) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_tables.empty() || m_tables.back()->universe != u) {
    VeltSpreadRule* recs = nullptr;
    int count = 0;
    // No answer (no market yet): nothing is kept, the next look-up asks again.
    if (!VeltGetSpreadRule(&recs, &count) || !recs) return nullptr;
    auto t = std::make_unique<Table>();
    t->universe = u;
    for (int i = 0; i < count; i++) t->rules[recs[i].number] = FromRecord(recs[i]);  // a later one replaces
    delete[] recs;
    m_tables.push_back(std::move(t));
  }
  const auto& rules = m_tables.back()->rules;
  auto it = rules.find(nRuleID);
  return it != rules.end() ? &it->second : nullptr;
}

SpreadRuleCache& GetSpreadRuleCache() {
  static SpreadRuleCache* cache = new SpreadRuleCache;  // read by tick threads until exit
  return *cache;
}
