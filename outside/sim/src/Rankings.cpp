#include "sim/Rankings.h"

#include <algorithm>

#include "SimRandom.h"
#include "sim/Market.h"

namespace sim {

bool ParseCancelRankId(const std::string& id, std::string& exchange, bool& buySide) {
  if (id.size() != 7 || id.compare(0, 2, "04") != 0 || id.compare(4, 3, ".SH") != 0) return false;
  const char market = id[2], side = id[3];
  if ((market != 'A' && market != 'B') || (side != 'A' && side != 'B')) return false;
  exchange = market == 'A' ? "SH" : "SZ";
  buySide = side == 'B';
  return true;
}

std::vector<RankEntry> CancelRanking(Market& m, const std::string& exchange, bool buySide) {
  std::vector<RankEntry> out;
  const Universe& u = m.GetUniverse();
  for (const Symbol& s : u.Symbols()) {
    if (s.exchange != exchange || s.type != SymbolType::Stock || s.liquidity <= 0) continue;
    const Quote q = m.GetQuote(s.index);
    const int64_t side = buySide ? q.buyVolume : q.sellVolume;
    if (side <= 0) continue;
    // Between a third of and three times what traded on the side, fixed for the symbol and day.
    detail::Rng rng(u.Seed(), detail::HashText("cancel-rank"), detail::HashText(s.id),
                    static_cast<uint64_t>(q.date) * 2 + (buySide ? 1 : 0));
    const double ratio = 0.3 + 2.7 * rng.Uniform();
    out.push_back({s.index, s.code, static_cast<int64_t>(static_cast<double>(side) * ratio) * std::max(1, s.lotSize)});
  }
  std::sort(out.begin(), out.end(), [](const RankEntry& a, const RankEntry& b) {
    return a.value != b.value ? a.value > b.value : a.code < b.code;
  });
  return out;
}

}  // namespace sim
