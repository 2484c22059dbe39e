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
//
// List 10 of the live ranking symbols ("RKVOL.TW" and the others) is the
// special groups' member list: the twenty stocks ranked, 105 each one's id (a
// text) and 47 the minute of the ranking, figured once a minute for every key.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "TickInternal.h"
#include "sim/Exchange.h"
#include "sim/Market.h"
#include "sim/Rankings.h"
#include "zephStock.h"
#include "zwin/Utf8.h"

namespace {

// Every member of the exchange's industries, industry after industry.
std::vector<sim::RankEntry> IndustryMembers(sim::Market& m, const std::string& exchange) {
  std::vector<sim::RankEntry> out;
  for (const sim::IndustryEntry& e : sim::IndustryRanking(m, exchange))
    out.insert(out.end(), e.members.begin(), e.members.end());
  return out;
}

// The live ranking of an id at a minute, shared by all keys: it is figured
// once however many lists and boards follow it.
std::vector<sim::RankEntry> LiveRankingAt(const std::shared_ptr<sim::Market>& m, const std::string& id,
                                          const std::string& exchange, sim::LiveRankKind kind, int64_t minuteMs) {
  struct Cached {
    std::weak_ptr<sim::Market> market;
    int64_t minute = -1;
    std::vector<sim::RankEntry> rank;
  };
  static std::mutex lock;
  static std::map<std::string, Cached> cache;
  std::lock_guard<std::mutex> g(lock);
  Cached& c = cache[id];
  if (c.minute != minuteMs || c.market.lock() != m) {
    c.rank = sim::LiveRanking(*m, exchange, kind, minuteMs);
    c.market = m;
    c.minute = minuteMs;
  }
  return c.rank;
}

}  // namespace

BOOL CStockKey::UpdateLiveRankTick() {
  std::string exchange;
  sim::LiveRankKind kind = sim::LiveRankKind::Volume;
  if (!m_symbol || !m_market || !sim::ParseLiveRankId(m_symbol->id, exchange, kind)) return -1;
  if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
  const int64_t minute = sim::LiveRankMinute(m_market->Now());
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(exchange);
  const int64_t off = int64_t(e ? e->utcOffsetMinutes : 480) * 60000;
  const int32_t time = static_cast<int32_t>(((minute + off) / 1000 % 86400 + 86400) % 86400);
  const std::vector<sim::Symbol>& symbols = m_market->GetUniverse().Symbols();
  zstock::TickList l;
  l.fields = {105, 47};
  for (const sim::RankEntry& r : LiveRankingAt(m_market, m_symbol->id, exchange, kind, minute)) {
    l.data.insert(l.data.end(), {1, time});
    l.texts.insert(l.texts.end(), {symbols[static_cast<size_t>(r.symbol)].id, std::string()});
  }
  zstock::TickList& mine = m_extra->lists[10];
  m_tickUpdated[10] = mine.data != l.data || mine.texts != l.texts;
  mine = std::move(l);
  m_tickCount[10] = mine.Rows();
  return TRUE;
}

int CStockKey::GetLiveRankTitle(CString& text) const {
  std::string exchange;
  sim::LiveRankKind kind = sim::LiveRankKind::Volume;
  if (!m_symbol || !sim::ParseLiveRankId(m_symbol->id, exchange, kind)) return kStockNoValue;
  text = zwin::ServerTextToAnsi(m_symbol->name, 950).c_str();
  // With the minute it was ranked at, once the list was read.
  const zstock::TickList* l = m_extra ? &m_extra->lists[10] : nullptr;
  if (l && l->Rows() > 0 && l->data[1] != kStockNoValue) {
    CString at;
    at.Format(" %02d:%02d", l->data[1] / 3600, l->data[1] / 60 % 60);
    text += at;
  }
  return text.GetLength();
}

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
