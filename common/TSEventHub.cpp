#include "TSEventHub.h"

#include <algorithm>
#include <cstring>

#include "SymbolTableMgr.h"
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

// Both under the lock.
BOOL CTSEventHub::Subscribe() {
  return m_sinks.size() + m_listeners.size() == 1 ? VeltAddAlertTSEvent(OnAlertTS) : TRUE;
}

void CTSEventHub::UnsubscribeIfIdle() {
  if (m_sinks.empty() && m_listeners.empty()) VeltRemoveAlertTSEvent(OnAlertTS);
}

BOOL CTSEventHub::RegisterTickSink(ITickSink* pSink) {
  if (!pSink) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (std::find(m_sinks.begin(), m_sinks.end(), pSink) != m_sinks.end()) return TRUE;
  m_sinks.push_back(pSink);
  Subscribe();
  return TRUE;
}

BOOL CTSEventHub::UnregisterTickSink(ITickSink* pSink) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  auto it = std::find(m_sinks.begin(), m_sinks.end(), pSink);
  if (it == m_sinks.end()) return FALSE;
  m_sinks.erase(it);
  UnsubscribeIfIdle();
  return TRUE;
}

BOOL CTSEventHub::AddListener(IAlertTSListener* pListener) {
  if (!pListener) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!m_listeners.insert(pListener).second) return TRUE;
  return Subscribe();
}

void CTSEventHub::RemoveListener(IAlertTSListener* pListener) {
  if (!pListener) return;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  // Only a listener that was there gives back its share of the subscription.
  if (m_listeners.erase(pListener) != 0) UnsubscribeIfIdle();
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
  const unsigned char* alert = p + kAlertDataOffset;
  tick.nTime = ReadInt(alert);
  tick.nPrice = ReadInt(alert + 4);
  tick.nVolume = ReadInt(alert + 8);
  tick.cSide = char(alert[12]);
  return TRUE;
}

CString CTSEventHub::SymbolOf(const TSTickRecord& tick) {
  CSymbolTableMgr tables;
  CString exch = tables.FindExchID(tick.nExchange);
  if (exch.IsEmpty()) exch = "TW";
  if (tick.strCode.IsEmpty()) return tick.strCode;
  CString symbol;
  symbol.Format("%s.%s", LPCSTR(tick.strCode), LPCSTR(exch));
  return symbol;
}

void CTSEventHub::Dispatch(const void* record, int length) {
  TSTickRecord tick;
  if (!ParseRecord(record, length, tick)) return;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  // The raw listeners in address order; each takes the record as it came.
  const std::set<IAlertTSListener*> listeners = m_listeners;
  for (IAlertTSListener* p : listeners)
    if (m_listeners.count(p) != 0) p->OnAlertTSEvent(record);
  std::vector<ITickSink*> sinks = m_sinks;
  for (ITickSink* p : sinks)
    if (std::find(m_sinks.begin(), m_sinks.end(), p) != m_sinks.end()) p->OnTick(tick);
}
