// List 1 of the data service's ranking list symbols (sim/Rankings.h): one
// row a ranked stock, in rank order, 1 its code (a text) and 47 when the rank
// was figured (seconds of the day). The cancellation lists ("04AB.SH" and
// the others) give 51 the shares cancelled so far (the number, and the whole
// figure as its text); the order lists ("01AB.SH" and the others) 255 the
// orders entered, 51 their shares, 150 their value in hundreds of yuan and
// 149 that unit (100). The key's quote field 47 is the ranking's time too.
#include <algorithm>
#include <cstdint>
#include <string>

#include "TickInternal.h"
#include "sim/Exchange.h"
#include "sim/Market.h"
#include "sim/Rankings.h"
#include "zephStock.h"

bool CStockKey::IsRankedList(int list) const { return list == 1 && m_extra && m_extra->ranked; }

BOOL CStockKey::UpdateRankTick() {
  std::string exchange;
  bool buySide = false;
  sim::RankKind kind = sim::RankKind::Cancelled;
  if (!m_symbol || !m_market || !sim::ParseRankListId(m_symbol->id, exchange, buySide, kind)) return -1;
  if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
  m_extra->ranked = true;
  zstock::TickList l;
  if (zstock::ScriptedList(m_data, 1, l)) {
    // A test's rows: the ranking's time is their first row's.
    const auto at = std::find(l.fields.begin(), l.fields.end(), 47);
    const int32_t time =
        at == l.fields.end() || l.Rows() == 0 ? kStockNoValue : l.data[static_cast<size_t>(at - l.fields.begin())];
    return StoreRankTick(std::move(l), time);
  }
  const bool entered = kind == sim::RankKind::Entered;
  const std::vector<sim::RankEntry> rank =
      entered ? sim::OrderRanking(*m_market, exchange, buySide) : sim::CancelRanking(*m_market, exchange, buySide);
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(exchange);
  const int64_t off = int64_t(e ? e->utcOffsetMinutes : 480) * 60000;
  int64_t latest = -1;
  for (const sim::RankEntry& r : rank) latest = std::max(latest, m_market->GetQuote(r.symbol).timeMs);
  const int32_t time = latest < 0 ? kStockNoValue : static_cast<int32_t>(((latest + off) / 1000) % 86400);
  auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
  if (entered) {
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
  return StoreRankTick(std::move(l), time);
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
