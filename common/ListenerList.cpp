/*
 * Keeps listener pointers in the order they were added, without duplicates, and calls them in that
 * order.
 */
#include "ListenerList.h"

#include <algorithm>

BOOL CListenerList::AddListener(IListener* pListener) {
  if (!pListener || std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end()) return FALSE;
  m_listeners.push_back(pListener);
  return TRUE;
}

BOOL CListenerList::RemoveListener(IListener* pListener) {
  if (!pListener) return FALSE;
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it != m_listeners.end()) m_listeners.erase(it);
  return TRUE;
}

void CListenerList::NotifyListeners() {
  // A copy, so that a listener may remove itself while being told.
  std::vector<IListener*> listeners = m_listeners;
  // A listener removed during the round is still called from the copy, so it must live until the
  // loop ends.
  for (IListener* pListener : listeners)
    if (pListener) pListener->OnListenerNotify();
}
