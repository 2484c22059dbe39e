#include "PageServicesWiring.h"

#include "ListID.h"
#include "MainFrame.h"
#include "ModeData.h"
#include "PageDoc.h"
#include "PageLayout.h"
#include "PageUrl.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "PaneModeData.h"
#include "ToolMgr.h"

namespace {

const int kQuoteBoardKind = 4;
const UINT kNextTabCommand = 6261;  // the pane frame's next tab

// The window a page document's view hosts; null without one.
CChildViewWnd* ChildViewOf(CView* pView) {
  auto* view = dynamic_cast<CzephView*>(pView);
  return view && view->HasChildWindow() ? view->GetChildView() : nullptr;
}

// The current page view's active pane; null without a page view or a pane.
CPaneWnd* CurrentPane(CMainFrame* pFrame) {
  CPageViewWnd* view = pFrame->GetCurrentPageView();
  CPaneWnd* pane = view ? view->GetActivePane() : nullptr;
  return pane && ::IsWindow(pane->m_hWnd) ? pane : nullptr;
}

// A quote board that keeps its group takes only lists of type 5 or of its own group.
BOOL LockedToAnotherGroup(CPaneWnd* pPane, const CListID* pList) {
  auto* data = dynamic_cast<CQuoteModeData*>(pPane->GetModeData());
  if (!data || !data->IsLockGroup() || !pList || pList->GetType() == 5) return FALSE;
  return !pList->IsEqualGroup(data->GetListID());
}

}  // namespace

void WirePageServices(CMainFrame* pFrame) {
  if (!pFrame) return;
  CMainFrame::PageServices s;
  // openPageForTab stays unset: the frame's own page template opens pages.
  s.currentSymbol = [pFrame](CString& strSymbol, CString& strListName) -> BOOL {
    strSymbol.Empty();
    strListName.Empty();
    auto* doc = dynamic_cast<CzephDoc*>(pFrame->GetActiveChildDocument());
    CChildViewWnd* view = doc ? ChildViewOf(doc->GetView()) : nullptr;
    if (!view || !view->GetCurrentSymbol(strSymbol)) return FALSE;
    view->GetCurrentListName(strListName);
    return TRUE;
  };
  s.executeCommandText = [pFrame](const CString& strText) -> BOOL {
    CChildViewWnd* view = ChildViewOf(pFrame->GetCurrentView());
    return view && view->ExecuteCommandText(strText);
  };
  s.activePaneIsQuoteBoard = [pFrame]() -> BOOL {
    CPageViewWnd* view = pFrame->GetCurrentPageView();
    if (!view || !view->GetActivePageLayout()) return FALSE;
    CPaneWnd* pane = CurrentPane(pFrame);
    return pane && pane->GetKind() == kQuoteBoardKind;
  };
  s.forwardToPane = [pFrame](WPARAM wTool, LPARAM lFlags) {
    // Only an ordinary page's panes take tools.
    auto* doc = dynamic_cast<CzephDoc*>(pFrame->GetActiveChildDocument());
    CPaneWnd* pane = doc && doc->GetKind() == URL_SCHEME_PAGE ? CurrentPane(pFrame) : nullptr;
    if (!pane) return;
    const int flag = LOWORD(lFlags);
    if (static_cast<ULONG_PTR>(lFlags) > 0xFFFF)
      if (CToolMgr* tools = pane->GetToolMgr()) tools->SetActiveTool(flag ? static_cast<int>(wTool) : 0);
    pane->SendMessage(WM_PANE_TOOL_SELECTED, wTool, flag);
  };
  s.currentPane = [pFrame](WPARAM wList, int& nKind, BOOL& bLockedElsewhere) -> BOOL {
    CPaneWnd* pane = CurrentPane(pFrame);
    if (!pane) return FALSE;
    nKind = pane->GetKind();
    bLockedElsewhere = LockedToAnotherGroup(pane, reinterpret_cast<const CListID*>(wList));
    return TRUE;
  };
  s.setFirstPaneKind = [pFrame](int nKind, const std::function<BOOL(CPaneWnd*)>& fnApply) {
    CPageViewWnd* view = pFrame->GetCurrentPageView();
    CPaneWnd* active = view ? view->GetActivePane() : nullptr;
    // A page just made may have no active pane yet: its first frame then.
    CPaneFrame* frame = active ? active->GetPaneFrame() : nullptr;
    if (!frame && view && view->GetPaneFrameCount() > 0) frame = view->GetPaneFrame(0);
    CPaneWnd* pane = frame ? frame->GetActivePane() : nullptr;
    if (!pane || !fnApply || !fnApply(pane)) return;
    if (CPaneRecord* record = frame->GetActiveRecord())
      if (CModeData* data = record->GetModeDataOfKind(nKind)) {
        data->ResetDefaults();
        data->SetInit(1);
      }
    frame->SetActiveModeCmd(nKind, 0);
  };
  s.pageViewCommand = [pFrame](UINT nID) -> BOOL {
    CPageViewWnd* view = pFrame->GetCurrentPageView();
    if (!view) return FALSE;
    if (nID == kNextTabCommand) {
      CPaneFrame* active = view->GetActiveFrame();
      if (!active || !::IsWindow(active->m_hWnd)) return FALSE;
      active->SendMessage(WM_COMMAND, nID, 0);
      return TRUE;
    }
    view->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
  };
  s.applySystemFonts = [pFrame] {
    if (CPageViewWnd* view = pFrame->GetCurrentPageView()) view->ApplySystemFonts();
  };
  // takeOrder and applySymbol are the frame's own (it sets them as it is created).
  pFrame->SetPageServices(std::move(s));
}
