#pragma once
// The trading-service id of the active trade pane of a window's main frame.
// The frame layer installs how a window finds that frame's trade-pane manager.
#include <afxwin.h>

class CXTPDockingPaneManager;

using TradePaneMgrFinder = CXTPDockingPaneManager* (*)(CWnd* pWnd);
void SetTradePaneMgrFinder(TradePaneMgrFinder pFinder);
// Empty when the window has no main frame, the frame no trade pane manager
// or the manager no active pane.
CString GetWindowTradePaneTSID(CWnd* pWnd);
