#pragma once
// The monitor layout the main frames are placed on.
#include <windows.h>

#include <vector>

class CMultiMonitor {
 public:
  // Reads the monitor layout; FALSE when none can be read.
  BOOL Init();
  int GetCount() const { return static_cast<int>(m_monitors.size()); }
  // The work area of monitor i; FALSE when out of range.
  BOOL GetWorkArea(int nIndex, RECT* pRect) const;

 private:
  std::vector<RECT> m_workAreas;
  std::vector<HMONITOR> m_monitors;
};

// The main frame's program-wide monitor support.
extern CMultiMonitor g_MultiMonitor;
