// The page view's symbol passing as the panes call it. Until the page view
// has it, a pane's symbol stays with its own frame, and the log says so.
#include "PaneContext.h"
#include "zephApp.h"

namespace {
void NotPassed(LPCSTR lpszWhat) { g_ZephLog(64).Write("CPaneWnd::%s - the page view passes no symbols yet", lpszWhat); }
}  // namespace

void PaneCtx::SyncSymbol(CPageViewWnd*, CPageSplitWnd*, int, CPaneWnd*, int, const CString&) { NotPassed("SyncSymbol"); }
void PaneCtx::SendSortToSyncPanes(CPageViewWnd*, CPaneWnd*, int, WPARAM) { NotPassed("SendSortToSyncPanes"); }
void PaneCtx::OpenSymbolLink(CPageViewWnd*, const CString&, CPaneWnd*, const CString&) { NotPassed("OpenSymbolLink"); }
