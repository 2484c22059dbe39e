// List 1 of the data service's ranking list symbols (sim/Rankings.h): one
// row a ranked stock, in rank order, 1 its code (a text) and 47 when the rank
// was figured (seconds of the day). The cancellation lists ("04AB.SH" and
// the others) give 51 the shares cancelled so far (the number, and the whole
// figure as its text); the order lists ("01AB.SH" and the others) 255 the
// orders entered, 51 their shares, 150 their value in hundreds of yuan and
// 149 that unit (100). The industry lists ("02A.SH", "02B.SH") give 1 the
// industry's code (a text), 51 its turnover in hundreds of yuan and 256 its
// member count, and list 28 the members one industry after another (1 the
// code, 51 the turnover likewise). The key's quote field 47 is the ranking's
// time too. The single cancellation lists ("03AB.SH" and the others) give
// the ten largest single orders cancelled: 1, 258 when (seconds of the day,
// its text "hh:mm:ss"), 51 the shares (and their text), 48 the order's
// price and 47.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "TickInternal.h"
#include "sim/Exchange.h"
#include "sim/Market.h"
#include "sim/Rankings.h"
#include "zephStock.h"

namespace {

// Every member of the exchange's industries, industry after industry.
std::vector<sim::RankEntry> IndustryMembers(sim::Market& m, const std::string& exchange) {
  std::vector<sim::RankEntry> out;
  for (const sim::IndustryEntry& e : sim::IndustryRanking(m, exchange))
    out.insert(out.end(), e.members.begin(), e.members.end());
  return out;
}

}  // namespace

bool CStockKey::IsRankedList(int list) const { return list == 1 && m_extra && m_extra->ranked; }

BOOL CStockKey::UpdateRankTick() {
  std::string exchange;
  bool buySide = false;
  sim::RankKind kind = sim::RankKind::Cancelled;
  if (!m_symbol || !m_market || !sim::ParseRankListId(m_symbol->id, exchange, buySide, kind)) return -1;
  if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
  m_extra->ranked = true;
  zstock::TickList l;
  // An industry ranking's members follow its industries, at their time.
  auto store = [&](zstock::TickList&& rows, int32_t time) {
    const BOOL stored = StoreRankTick(std::move(rows), time);
    if (kind == sim::RankKind::Industry) UpdateIndustryMembers(exchange);
    return stored;
  };
  if (zstock::ScriptedList(m_data, 1, l)) {
    // A test's rows: the ranking's time is their first row's.
    const auto at = std::find(l.fields.begin(), l.fields.end(), 47);
    const int32_t time =
        at == l.fields.end() || l.Rows() == 0 ? kStockNoValue : l.data[static_cast<size_t>(at - l.fields.begin())];
    return store(std::move(l), time);
  }
  const bool entered = kind == sim::RankKind::Entered;
  // The ranking's time is its stocks' latest quote's.
  const std::vector<sim::RankEntry> rank = kind == sim::RankKind::Industry ? IndustryMembers(*m_market, exchange)
                                           : entered ? sim::OrderRanking(*m_market, exchange, buySide)
                                                     : sim::CancelRanking(*m_market, exchange, buySide);
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(exchange);
  const int64_t off = int64_t(e ? e->utcOffsetMinutes : 480) * 60000;
  int64_t latest = -1;
  for (const sim::RankEntry& r : rank) latest = std::max(latest, m_market->GetQuote(r.symbol).timeMs);
  const int32_t time = latest < 0 ? kStockNoValue : static_cast<int32_t>(((latest + off) / 1000) % 86400);
  auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
  if (kind == sim::RankKind::SingleCancel) {
    l.fields = {1, 258, 51, 48, 47};
    for (const sim::SingleCancel& c : sim::SingleCancelRanking(*m_market, exchange, buySide)) {
      char at[16];
      std::snprintf(at, sizeof at, "%02d:%02d:%02d", c.timeOfDay / 3600, c.timeOfDay / 60 % 60, c.timeOfDay % 60);
      l.data.insert(l.data.end(), {1, c.timeOfDay, clamp(c.shares), c.price, time});
      l.texts.insert(l.texts.end(), {c.code, at, std::to_string(c.shares), std::string(), std::string()});
    }
  } else if (kind == sim::RankKind::Industry) {
    l.fields = {1, 51, 256, 47};
    for (const sim::IndustryEntry& r : sim::IndustryRanking(*m_market, exchange)) {
      l.data.insert(l.data.end(), {1, clamp((r.turnover + 50) / 100), static_cast<int32_t>(r.members.size()), time});
      l.texts.insert(l.texts.end(), {r.code, std::string(), std::string(), std::string()});
    }
  } else if (entered) {
    constexpr int32_t kAmountUnit = 100;
    l.fields = {1, 255, 51, 150, 149, 47};
    for (const sim::RankEntry& r : rank) {
      l.data.insert(l.data.end(), {1, clamp(r.orders), clamp(r.value), clamp((r.amount + kAmountUnit / 2) / kAmountUnit),
                                   kAmountUnit, time});
      l.texts.insert(l.texts.end(), {r.code, std::string(), std::to_string(r.value), std::string(), std::string(),
                                     std::string()});
    }
  } else {
    l.fields = {1, 51, 47};
    for (const sim::RankEntry& r : rank) {
      l.data.insert(l.data.end(), {1, clamp(r.value), time});
      l.texts.insert(l.texts.end(), {r.code, std::to_string(r.value), std::string()});
    }
  }
  return store(std::move(l), time);
}

void CStockKey::UpdateIndustryMembers(const std::string& exchange) {
  zstock::TickList l;
  if (!zstock::ScriptedList(m_data, 28, l)) {
    const int32_t time = m_extra->rankTime;
    l.fields = {1, 51, 47};
    for (const sim::RankEntry& r : IndustryMembers(*m_market, exchange)) {
      l.data.insert(l.data.end(), {1, static_cast<int32_t>(std::min<int64_t>((r.value + 50) / 100, INT32_MAX)), time});
      l.texts.insert(l.texts.end(), {r.code, std::string(), std::string()});
    }
  }
  zstock::TickList& mine = m_extra->lists[28];
  m_tickUpdated[28] = mine.data != l.data || mine.texts != l.texts;
  mine = std::move(l);
  m_tickCount[28] = mine.Rows();
}

BOOL CStockKey::StoreRankTick(zstock::TickList&& l, int32_t time) {
  zstock::TickList& mine = m_extra->lists[1];
  m_tickUpdated[1] = mine.data != l.data || mine.texts != l.texts;
  m_quoteUpdated = m_quoteUpdated || time != m_extra->rankTime;
  m_extra->rankTime = time;
  mine = std::move(l);
  m_tickCount[1] = mine.Rows();
  return TRUE;
}
