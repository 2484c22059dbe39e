/*
 * Hands the current signal over as a shared pointer copied under a lock, so a reader keeps its
 * record even after a newer one is set.
 */
#include "SignalMarqueeSource.h"

void CSignalMarqueeSource::GetCurrentSignal(std::shared_ptr<CSignalItem>& out) {
  std::lock_guard<std::mutex> lock(m_lock);
  out = m_current;
}

void CSignalMarqueeSource::SetCurrentSignal(std::shared_ptr<CSignalItem> item) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_current = std::move(item);
}

void CSignalMarqueeSource::UpdateSignalRecord(const std::shared_ptr<CSignalItem>& item, const CString& strSymbolID) {
  if (item && item->m_strSymbolID.IsEmpty()) item->m_strSymbolID = strSymbolID;
}
