#pragma once
// One run of the new-window wizard, as its three callers start it: for a kind
// (1..16: the sheet opens on the kind's first settings page) or on the start
// page with the pane's current kind chosen (nKind 0).
#include <afxwin.h>

#include <functional>

class CPaneWnd;
class CWizardPropertySheet;

struct WizardRequest {
  CWnd* pParent = nullptr;     // the calling window's main frame
  CPaneWnd* pTarget = nullptr; // NULL: the defaults only (a new page's pane)
  int nKind = 0;               // 1..16: that kind's pages; 0: the start page
  int nCurrentKind = 0;        // the start page: the pane's kind, chosen first
};

// Runs the sheet modally. Only Finish calls fnFinish, with the sheet alive
// and the chosen kind; its answer is the result. Any other end: FALSE.
BOOL RunWindowWizard(const WizardRequest& request, const std::function<BOOL(CWizardPropertySheet& sheet, int nKind)>& fnFinish);
