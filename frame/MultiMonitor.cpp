#include "MultiMonitor.h"

CMultiMonitor g_MultiMonitor;

BOOL CMultiMonitor::Init() {
  m_monitors.clear();
  m_workAreas.clear();
  ::EnumDisplayMonitors(
      NULL, NULL,
      [](HMONITOR h, HDC, LPRECT, LPARAM l) -> BOOL {
        auto* self = reinterpret_cast<CMultiMonitor*>(l);
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        if (::GetMonitorInfoA(h, &mi)) {
          self->m_monitors.push_back(h);
          self->m_workAreas.push_back(mi.rcWork);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  return m_monitors.empty() ? FALSE : TRUE;
}

BOOL CMultiMonitor::GetWorkArea(int nIndex, RECT* pRect) const {
  if (!pRect || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  *pRect = m_workAreas[nIndex];
  return TRUE;
}
