#pragma once
// The service connections in the program: the data-server list the component
// manager loads, the windows the managers are created under and the managers
// it drives (WireAppServices calls WireServiceManagers).
#include <afx.h>

#include <functional>

// Korr.cfg of the folder, with the machine-wide values of an older install and
// the user's host-choice setting.
BOOL LoadKorrServerList(LPCSTR lpszFolder);
void WireServiceManagers();
// The region the quote manager starts its component with.
void SetQuoteRegion(LPCSTR lpszRegion);
// --- popups and tray: what the frame manager's popups read of the user profile.
class CFrameMgr;
struct FrameMgrHooks;
void WireFramePopups(CFrameMgr* pMgr);
// The window modes' calls of the manager's owners: the alert engine's messages
// (off while compact or hidden), each frame told it is shown or hidden, the
// tray icons and the toasts.
void WireFrameModes(FrameMgrHooks& h, CFrameMgr* pMgr);
// Adds an owner's once-a-second call from the frame manager (fnTick), or
// removes it (null).
void SetFrameTick(const void* pOwner, std::function<void()> fnTick);
// --- views23 ---
// The link and navigation views, the system-message link dialog and the page-number list.
void WireGridViews();
// The single-symbol pane's child classes, its performance log and the trade
// fields its windows hand to the main frame.
void WireTickChildren();
// --- report views: the report windows' hooks and the classes made by name.
void WireReportViews();
