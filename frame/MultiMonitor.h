#pragma once
// The display monitors and the main frames on them: a new main frame opens on
// a monitor that holds no other, a saved place is fitted into a monitor's work
// area. Main frames are the top-level windows of class "PeloMainWnd"; their
// frame index is in their extra window bytes. Main thread only.
#include <windows.h>

class CMonitorList {
 public:
  static const int kMax = 16;
  static constexpr LPCSTR kFrameClass = "PeloMainWnd";

  CMonitorList() = default;
  virtual ~CMonitorList() = default;

  // Reads the monitors again (at most 16); FALSE when none can be read.
  BOOL Refresh();
  int GetCount() const { return m_nMonitors; }
  BOOL GetWorkArea(int nIndex, RECT* pRect) const;
  BOOL GetMonitorRect(int nIndex, RECT* pRect) const;
  // The monitor whose work area holds most of the window (ties: the later);
  // -1 when it is hidden, minimised or lies on none.
  int MonitorOfWindow(HWND hWnd) const;
  // Lists the main frames with index 1 to 15 and their monitors; the count.
  int CollectFrames();
  int GetFrameCount() const { return m_nFrames; }
  // The preferred monitor when no listed frame is on it, else the first free
  // one; -1 when every monitor holds a frame.
  int ChooseMonitor(int nPreferred) const;
  // Among the monitors without a listed frame other than nFrameIndex, the one
  // whose work area holds most of the rectangle (ties: the later), else the
  // first of them; -1 when there is none.
  int PickMonitor(int nFrameIndex, const RECT& rect) const;
  // Fits rect into the monitor's work area (shrunk, shifted or cut); rcRef is
  // the rectangle before any change.
  void FitRect(int nIndex, const RECT& rcRef, RECT* pRect) const;

  // A main frame's index (its extra bytes); 0 for any other window.
  static int FrameIndexOf(HWND hWnd);

 private:
  BOOL IsTaken(int nMonitor, int nExceptFrame) const;

  MONITORINFO m_monitors[kMax] = {};
  int m_nMonitors = 0;
  struct Frame {
    int nIndex;
    HWND hWnd;
    int nMonitor;
  } m_frames[kMax] = {};
  int m_nFrames = 0;
};

// The program's monitor list (Refresh at start-up and on WM_DISPLAYCHANGE).
extern CMonitorList g_MonitorList;
