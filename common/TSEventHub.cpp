#include "TSEventHub.h"

#include <algorithm>
#include <cstring>

#include "VeltProxy.h"

namespace {

void OnAlertTS(const void* record, int length) { GetTSEventHub().Dispatch(record, length); }

int ReadInt(const unsigned char* p) {
  int v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

CTSEventHub& GetTSEventHub() {
  static CTSEventHub hub;
  return hub;
}

BOOL CTSEventHub::RegisterTickSink(ITickSink* pSink) {
  if (!pSink) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (std::find(m_sinks.begin(), m_sinks.end(), pSink) != m_sinks.end()) return TRUE;
  m_sinks.push_back(pSink);
  if (m_sinks.size() == 1) VeltAddAlertTSEvent(OnAlertTS);
  return TRUE;
}

BOOL CTSEventHub::UnregisterTickSink(ITickSink* pSink) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  auto it = std::find(m_sinks.begin(), m_sinks.end(), pSink);
  if (it == m_sinks.end()) return FALSE;
  m_sinks.erase(it);
  if (m_sinks.empty()) VeltRemoveAlertTSEvent(OnAlertTS);
  return TRUE;
}

BOOL CTSEventHub::ParseRecord(const void* record, int length, TSTickRecord& tick) {
  if (!record || length < kVeltAlertTSSize) return FALSE;
  auto* p = static_cast<const unsigned char*>(record);
  short exch;
  std::memcpy(&exch, p, sizeof exch);
  tick.nExchange = exch;
  char code[26] = {};
  std::memcpy(code, p + 2, 25);
  tick.strCode = code;
  tick.strCode.Trim();
  tick.nTime = ReadInt(p + 27);
  tick.nPrice = ReadInt(p + 31);
  tick.nVolume = ReadInt(p + 35);
  tick.cSide = char(p[39]);
  return TRUE;
}

void CTSEventHub::Dispatch(const void* record, int length) {
  TSTickRecord tick;
  if (!ParseRecord(record, length, tick)) return;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  std::vector<ITickSink*> sinks = m_sinks;
  for (ITickSink* p : sinks)
    if (std::find(m_sinks.begin(), m_sinks.end(), p) != m_sinks.end()) p->OnTick(tick);
}
