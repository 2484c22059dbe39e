#pragma once
// What the report panes read of the main frame, the login and the user profile, which
// live above this layer; app/shell installs them at start-up.
#include <afxwin.h>

#include <functional>

#include "HookMembers.h"

class CTradeReportModeData;
class CTradePaneMgr;

struct ReportPaneHooks {
  // The window's main frame; null when it has none.
  std::function<CWnd*(CWnd* pWnd)> fnMainFrame;
  // The id of the frame's page tab in view.
  std::function<int(CWnd* pFrame)> fnActiveTabId;
  // The frame's trade report settings and its trade pane manager.
  std::function<CTradeReportModeData*(CWnd* pFrame)> fnTradeReportModeData;
  std::function<CTradePaneMgr*(CWnd* pFrame)> fnTradePaneMgr;
  // The user's report switches ("ActReportAuto": bit 8 switches to a pending account by itself).
  std::function<int()> fnActReportAuto;
  // The logged-in user's id and whether the login is connected.
  std::function<CString()> fnLoginUserId;
  std::function<BOOL()> fnLoginConnected;
  // The web-login texts the frame manager keeps: 1 the second text ("b"),
  // 2 the launch token ("c"); empty without them.
  std::function<CString(int nText)> fnWebLoginText;
};
ZEPH_HOOKS(ReportPaneHooks, fnMainFrame, fnActiveTabId, fnTradeReportModeData, fnTradePaneMgr, fnActReportAuto,
           fnLoginUserId, fnLoginConnected, fnWebLoginText)
ReportPaneHooks& GetReportPaneHooks();
