// Signal blocks of the market alert lists, built from the market's alerts
// and handed to the call-back data handler on the proxy's thread.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "MsgPump.h"
#include "VeltProxy.h"
#include "sim/Signal.h"

namespace {

// The two numbers belong together: sent is a position in the alert items of date, so it must
// return to 0 whenever date changes. subs counts adds, and an entry whose count falls to zero is
// erased together with its position.
struct ListState {
  int subs = 0;
  size_t sent = 0;  // records handed out for date
  int date = 0;
};

struct SignalState {
  std::mutex lock;
  VeltCallBackDataProc proc = nullptr;
  std::map<int, ListState> lists;  // by list number
};

// Allocated once and not destroyed, so a thread still running while the process ends finds a valid
// lock.
SignalState& S() {
  static SignalState* s = new SignalState;
  return *s;
}

// Splits at commas and trims blanks. Empty and unknown ids drop out silently, while repeats stay:
// "a, b,,a" looks up a, b and a, so an add counts list a twice and a remove of the same text takes
// both back.
std::vector<const sim::AlertList*> Lists(LPCSTR ids) {
  std::vector<const sim::AlertList*> out;
  std::string t = ids ? ids : "";
  size_t i = 0;
  while (i <= t.size()) {
    size_t j = t.find(',', i);
    if (j == std::string::npos) j = t.size();
    std::string id = t.substr(i, j - i);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    while (!id.empty() && id.front() == ' ') id.erase(0, 1);
    if (const sim::AlertList* l = id.empty() ? nullptr : sim::FindAlertList(id)) out.push_back(l);
    i = j + 1;
  }
  return out;
}

int ListDate(const sim::Market& m) { return m.TradingDate("TW"); }

SignalBlockHeader Header(const sim::AlertList& l, uint32_t type, int date) {
  SignalBlockHeader h{};
  h.type = type;
  h.market = 1;
  veltmsg::CopyField(h.alertCode, sizeof h.alertCode, l.code);
  h.tradeDate = static_cast<uint32_t>(date);
  h.dataKind = kSignalDataKind;
  h.contentKind = kSignalContentAlerts;
  h.recordSize = sizeof(SignalRecord);
  return h;
}

SignalRecord MakeRecord(sim::Market& m, const sim::Alert& a, int date) {
  const sim::Universe& u = m.GetUniverse();
  const sim::Symbol& s = u.Symbols()[static_cast<size_t>(a.symbol)];
  const sim::Exchange* e = u.FindExchange(s.exchange);
  const int off = e ? e->utcOffsetMinutes : 480;
  SignalRecord r{};
  const int t = sim::Clock::LocalTime(a.timeMs, off);
  // The local time is read as HHMMSS and becomes seconds since midnight: 93015 gives 9 * 3600 + 30
  // * 60 + 15 = 34215.
  r.time = t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100;
  r.price = a.price;
  r.totalVolume = static_cast<int32_t>(a.volume);
  r.side = '0';
  // The alert is matched to the first trade with the same millisecond and price, which supplies
  // the tick volume and side. Without a match the volume stays 0 and the side '0'.
  for (const sim::Trade& tr : m.GetTrades(a.symbol))
    if (tr.timeMs == a.timeMs && tr.price == a.price) {
      r.tickVolume = static_cast<int32_t>(tr.volume);
      r.side = tr.side == 'B' ? '2' : tr.side == 'S' ? '1' : '0';
      break;
    }
  veltmsg::CopyField(r.symbol, sizeof r.symbol, s.id);
  r.reference = m.GetQuote(a.symbol).reference;
  const int prev = u.GetCalendar().PrevTradingDay(date);
  r.refVolume = prev > 0 ? static_cast<int32_t>(m.GetDay(a.symbol, prev).volume) : 0;
  return r;
}

// On the push thread: hands out the list's records not yet sent (from the
// first when restart), as one block.
void SendList(const sim::AlertList& l, bool restart) {
  std::shared_ptr<sim::Market> m = veltmsg::Market();
  if (!m) return;
  const int date = ListDate(*m);
  VeltCallBackDataProc proc;
  size_t from;
  {
    // The lock covers just the bookkeeping. It is released before the records are built and before
    // the handler runs, so a handler may itself add or remove subscriptions, which take this lock.
    std::lock_guard<std::mutex> g(S().lock);
    auto it = S().lists.find(l.number);
    if (it == S().lists.end() || it->second.subs <= 0) return;
    // With 5 records sent today and 8 items now, from stays 5 and the block carries three records
    // numbered 6 to 8. A restart or a new date begins at record 1 again.
    if (restart || it->second.date != date) it->second.sent = 0;
    it->second.date = date;
    proc = S().proc;
    from = it->second.sent;
  }
  std::vector<sim::Alert> items = sim::AlertListItems(m->GetUniverse(), l, m->GetAlerts());
  // With nothing new the handler is not called, not even on a restart.
  if (items.size() <= from) return;
  std::vector<unsigned char> block(sizeof(SignalBlockHeader) + (items.size() - from) * sizeof(SignalRecord));
  SignalBlockHeader h = Header(l, kSignalData, date);
  h.firstSeq = static_cast<uint32_t>(from + 1);
  h.count = static_cast<uint32_t>(items.size() - from);
  std::memcpy(block.data(), &h, sizeof h);
  for (size_t i = from; i < items.size(); ++i) {
    SignalRecord r = MakeRecord(*m, items[i], date);
    std::memcpy(block.data() + sizeof h + (i - from) * sizeof r, &r, sizeof r);
  }
  {
    std::lock_guard<std::mutex> g(S().lock);
    S().lists[l.number].sent = items.size();
  }
  // The block lives just for this call, so a handler must copy what it wants to keep.
  if (proc) proc(1, block.data());
}

}  // namespace

namespace veltmsg {

// Positions and counts refer to the market before, so they go; the registered handler stays.
void SignalOnAttach() {
  std::lock_guard<std::mutex> g(S().lock);
  S().lists.clear();
}

void SignalOnEvent(const Event& e) {
  if (e.kind == sim::MarketEvent::Kind::NewDay && e.exchange == "TW") {
    std::vector<const sim::AlertList*> subscribed;
    VeltCallBackDataProc proc;
    {
      std::lock_guard<std::mutex> g(S().lock);
      proc = S().proc;
      for (auto& [n, st] : S().lists)
        if (st.subs > 0) {
          st.sent = 0;
          st.date = e.date;
          // List numbers start at 1 and index the table at n - 1.
          subscribed.push_back(&sim::AlertLists()[static_cast<size_t>(n - 1)]);
        }
    }
    for (const sim::AlertList* l : subscribed) {
      // A new day is told by a bare header whose count is 0; the alerts follow in later blocks.
      SignalBlockHeader h = Header(*l, kSignalSunrise, e.date);
      if (proc) proc(1, &h);
    }
    return;
  }
  if (e.kind != sim::MarketEvent::Kind::Alert) return;
  // Every list of the kind: each keeps only its own exchange's alerts.
  for (const sim::AlertList& l : sim::AlertLists())
    if (l.kind == e.alert.code) SendList(l, false);
}

}  // namespace veltmsg

BOOL VeltAddCallBackDataEvent(int kind, VeltCallBackDataProc proc) {
  if (kind != 1 || !proc) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  if (S().proc && S().proc != proc) return FALSE;  // one handler per kind
  S().proc = proc;
  return TRUE;
}

BOOL VeltRemoveCallBackDataEvent(int kind, VeltCallBackDataProc proc) {
  if (kind != 1) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  if (!proc || S().proc != proc) return FALSE;
  S().proc = nullptr;
  return TRUE;
}

// The first add of a list posts a send from its first record; further adds just raise the count.
// Sending is posted, so the handler runs on the push thread and not inside this call.
BOOL VeltAddCallBackData(int kind, LPCSTR ids) {
  std::vector<const sim::AlertList*> lists = Lists(ids);
  if (kind != 1 || lists.empty() || !veltmsg::Market()) return FALSE;
  std::vector<const sim::AlertList*> fresh;
  {
    std::lock_guard<std::mutex> g(S().lock);
    for (const sim::AlertList* l : lists)
      if (S().lists[l->number].subs++ == 0) fresh.push_back(l);
  }
  for (const sim::AlertList* l : fresh) veltmsg::Post([l] { SendList(*l, true); });
  return TRUE;
}

BOOL VeltRemoveCallBackData(int kind, LPCSTR ids) {
  std::vector<const sim::AlertList*> lists = Lists(ids);
  if (kind != 1 || lists.empty()) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  for (const sim::AlertList* l : lists) {
    auto it = S().lists.find(l->number);
    // Erasing the entry also forgets what was sent, so a later add starts from the first record.
    // Lists that were not subscribed are passed over and the answer is still TRUE.
    if (it != S().lists.end() && --it->second.subs <= 0) S().lists.erase(it);
  }
  return TRUE;
}

BOOL VeltUpdateData(LPCSTR ids, int, LPCSTR) {
  std::vector<const sim::AlertList*> lists = Lists(ids);
  if (lists.empty() || !veltmsg::Market()) return FALSE;
  // Sends again without touching the counts; SendList drops a list that nobody has subscribed.
  for (const sim::AlertList* l : lists) veltmsg::Post([l] { SendList(*l, true); });
  return TRUE;
}
