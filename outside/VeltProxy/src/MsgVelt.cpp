// Message-data notifications, message events and timer events.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "MsgPump.h"
#include "sim/ServerMsg.h"
#include "VeltProxy.h"

namespace {

struct MsgState {
  std::mutex lock;
  VeltMsgEventProc msgProc = nullptr;
  std::set<VeltTimerEventProc> timers;
  int64_t lastSecond = -1;
};

MsgState& S() {
  static MsgState* s = new MsgState;
  return *s;
}

void CallMsg(int kind, const std::vector<char>& data) {
  VeltMsgEventProc proc;
  {
    std::lock_guard<std::mutex> g(S().lock);
    proc = S().msgProc;
  }
  if (proc) proc(kind, data.data(), static_cast<int>(data.size()));
}

}  // namespace

namespace veltmsg {

void MsgOnEvent(const Event& e) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return;
  if (e.kind == sim::MarketEvent::Kind::State) {
    CallMsg(1, sim::RTMessageBuffer(3, sim::MarketMsgXml(1)));
  } else if (e.kind == sim::MarketEvent::Kind::Alert) {
    const auto& syms = m->GetUniverse().Symbols();
    if (e.alert.symbol < 0 || static_cast<size_t>(e.alert.symbol) >= syms.size()) return;
    const sim::Symbol& s = syms[static_cast<size_t>(e.alert.symbol)];
    // The alert lists' fields: code, local time HHMMSS, price, reference,
    // limits (prices with the symbol's decimals), day and trade volumes.
    const sim::Exchange* ex = m->GetUniverse().FindExchange(s.exchange);
    const int off = ex ? ex->utcOffsetMinutes : 480;
    char tail[200];
    std::snprintf(tail, sizeof tail, "%d|%d|%d|%d|%d|%d|%d|%lld|%lld", static_cast<int>(e.alert.code),
                  sim::Clock::LocalTime(e.alert.timeMs, off), s.decimals, e.alert.price, e.alert.reference,
                  e.alert.limitUp, e.alert.limitDown, static_cast<long long>(e.alert.volume),
                  static_cast<long long>(e.alert.tradeVolume));
    CallMsg(2, sim::AlertBuffer(s.id, e.alert.text, tail));
  }
}

void MsgOnTick(int64_t nowMs) {
  std::vector<VeltTimerEventProc> procs;
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (S().timers.empty() || nowMs / 1000 == S().lastSecond) return;
    S().lastSecond = nowMs / 1000;
    procs.assign(S().timers.begin(), S().timers.end());
  }
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return;
  const auto& ex = m->GetUniverse().Exchanges();
  const int off = ex.empty() ? 480 : ex.front().utcOffsetMinutes;
  const int date = sim::Clock::LocalDate(nowMs, off), time = sim::Clock::LocalTime(nowMs, off);
  for (VeltTimerEventProc p : procs) p(date, time);
}

}  // namespace veltmsg

BOOL VeltAddMsgDataNotify(int kind, LPCSTR param) {
  if (kind < 6 || kind > 8) return FALSE;
  std::string text = param ? param : "";
  if (text.size() > kVeltNotifySize - 3 - 8) text.resize(kVeltNotifySize - 3 - 8);
  veltmsg::Post([kind, text] {
    unsigned char rec[kVeltNotifySize] = {};
    int16_t k = static_cast<int16_t>(kind);
    std::memcpy(rec, &k, 2);
    std::memcpy(rec + 2, text.data(), text.size());
    veltmsg::Notify(VELTS_MSGDATA, rec);
  });
  return TRUE;
}

BOOL VeltSimSendMsgEvent(int kind, const std::vector<char>& data) {
  if (kind != 1 && kind != 2) return FALSE;
  veltmsg::Post([kind, data] { CallMsg(kind, data); });
  return TRUE;
}

BOOL VeltAddMsgEvent(VeltMsgEventProc proc) {
  if (!proc) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  if (S().msgProc && S().msgProc != proc) return FALSE;
  S().msgProc = proc;
  return TRUE;
}

BOOL VeltRemoveMsgEvent(VeltMsgEventProc proc) {
  std::lock_guard<std::mutex> g(S().lock);
  if (!proc || S().msgProc != proc) return FALSE;
  S().msgProc = nullptr;
  return TRUE;
}

BOOL VeltAddTimerEvent(VeltTimerEventProc proc) {
  if (!proc) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  S().lastSecond = -1;
  return S().timers.insert(proc).second ? TRUE : FALSE;
}

BOOL VeltRemoveTimerEvent(VeltTimerEventProc proc) {
  std::lock_guard<std::mutex> g(S().lock);
  return S().timers.erase(proc) ? TRUE : FALSE;
}
