#pragma once
// The spread (tick-size) rules of the symbol tables' rule numbers (table
// 1006), loaded once from the market-data service (VeltGetSpreadRule) and
// again only when the market was replaced. Any thread.
#include <afx.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace sim {
class Universe;
}

struct SpreadRuleBand {
  int nLower = 0;
  int nUpper = 0;  // 2147483647: no bound (the last band)
  int nTick = 0;
};

struct SpreadRule {
  static constexpr int kMaxBands = 16;
  static constexpr int kNoUpperBound = 2147483647;
  int nDecimals = 0;  // of the bounds and ticks
  int nFixedTick = 0;  // 0 for a rule of price bands
  int nBandCount = 0;
  SpreadRuleBand bands[kMaxBands];
};

class SpreadRuleCache {
 public:
  // The rule of a rule number; null when the service gave none of that
  // number (or none at all). The rule stays valid while the cache lives.
  const SpreadRule* Find(int nRuleID);

 private:
  struct Table {
    std::shared_ptr<const sim::Universe> universe;  // what the rules were read for
    std::map<int, SpreadRule> rules;
  };
  std::mutex m_lock;
  std::vector<std::unique_ptr<Table>> m_tables;  // the last is current; older ones kept for their readers
};

SpreadRuleCache& GetSpreadRuleCache();
