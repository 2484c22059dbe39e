#pragma once
// The listeners of a host object: each kept once, told in the order they came.
#include <algorithm>
#include <vector>

#include "LumoApp.h"

class CLumoListenerList {
 public:
  // 1 when added; 0 for a null or one already there.
  int Add(ILumoListener* pListener) {
    if (!pListener || std::find(m_list.begin(), m_list.end(), pListener) != m_list.end()) return 0;
    m_list.push_back(pListener);
    return 1;
  }
  // 0 for a null, else 1 (also when it was not there).
  int Remove(ILumoListener* pListener) {
    if (!pListener) return 0;
    m_list.erase(std::remove(m_list.begin(), m_list.end(), pListener), m_list.end());
    return 1;
  }
  // A listener may leave while it is told: a copy is walked.
  void Tell(int nValue) const {
    const std::vector<ILumoListener*> listeners = m_list;
    for (ILumoListener* l : listeners) l->OnLumoNotify(nValue);
  }
  int GetCount() const { return static_cast<int>(m_list.size()); }

 private:
  std::vector<ILumoListener*> m_list;
};
