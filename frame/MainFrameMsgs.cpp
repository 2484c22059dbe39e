// The main frame's message map and the handlers of the frame core: the
// timers, the services' notifications, the frame manager's requests and
// actions, the tool forwarding and the page-tab commands.
#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include "AppConfigMaps.h"
#include "DealMgr.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "SysParam.h"
#include "ZephLog.h"
#include "ZephToolBar.h"
#include "zephApp.h"

namespace {

const UINT ID_TOOLS_CONTROLS = 2002;
const UINT kCmdDeferredStart = 6013;
const UINT kCmdStatusBar = 59393;
const UINT kIdsModalOpen = 63000;
// Colour scheme of the sales tab changed.
const UINT WM_SALES_COLOR_CHANGED = WM_USER + 523;  // 1547
const UINT WM_DATA_AUTH_EVENT = WM_USER + 521;      // 1545

CZephLog g_log;


// The first 16-bit field of a service record.
int RecordKind(LPARAM lParam) { return lParam ? *reinterpret_cast<const short*>(lParam) : -1; }

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_GETMINMAXINFO()
  ON_WM_TIMER()
  ON_WM_SYSCOMMAND()
  ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
  ON_MESSAGE(WM_XTP_CREATECONTROL, OnCreateControl)
  // --- command bars and menus ---
  ON_MESSAGE(WM_XTP_INITCOMMANDSPOPUP, OnCommandBarsInitPopup)
  ON_MESSAGE(WM_XTP_CONTROLSELECTED, OnCommandBarsControlSelected)
  ON_MESSAGE(WM_USER + 100, OnDataNotify)
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)
  ON_MESSAGE(WM_USER + 120, OnMsgNotify)
  ON_MESSAGE(WM_FORWARD_TO_PANE, OnForwardToActivePane)
  ON_MESSAGE(WM_HALF_SECOND_TICK, OnHalfSecondTick)
  ON_MESSAGE(WM_FRAMEMGR_REQUEST, OnFrameMgrCommand)
  ON_MESSAGE(WM_FRAME_ACTION, OnFrameAction)
  ON_MESSAGE(WM_USER + 451, OnShowTradeBars)
  ON_MESSAGE(WM_USER + 513, OnSetSymbolMsg)
  ON_COMMAND(ID_TOOLS_CONTROLS, OnToolsControls)
  ON_COMMAND_RANGE(6460, 6468, OnTabCommand)
  ON_UPDATE_COMMAND_UI_RANGE(6460, 6468, OnUpdateTabCommand)
  ON_COMMAND_RANGE(9254, 9262, OnTabCommand)
  ON_COMMAND_RANGE(9242, 9252, OnTabKeyCommand)
  ON_COMMAND(kCmdStatusBar, OnStatusBarToggle)
  ON_UPDATE_COMMAND_UI(kCmdStatusBar, OnUpdateStatusBarToggle)
  // The bar's trade buttons follow the frame's command updates.
  ON_UPDATE_COMMAND_UI(5069, OnUpdateTradeCommand)
  ON_UPDATE_COMMAND_UI(5074, OnUpdateTradeCommand)
END_MESSAGE_MAP()

// ---- timers

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimer250:
      // The application's idle handler keeps the states current unless a
      // guarded modal dialog runs its own loop.
      if (IsWindowEnabled() && CModalGuard::GetModalCount() > 0) OnIdleUpdate(TRUE);
      break;
    case kTimerRotation:
      PostMessage(WM_HALF_SECOND_TICK, 0, 0);
      break;
    case kTimerDeferred:
      PostMessage(WM_COMMAND, kCmdDeferredStart, 0);
      break;
    default:
      break;
  }
}

// ---- page rotation

void CMainFrame::StartPageRotation(const CArray<RotationPage>& pages) {
  StopPageRotation();
  if (pages.IsEmpty()) return;
  m_rotationPages.Copy(pages);
  m_nRotationState = 0;
  m_dRotationCountdown = 0.0;
  m_nTimerIds[1] = SetTimer(kTimerRotation, 500, nullptr);
}

void CMainFrame::StopPageRotation() {
  if (m_nTimerIds[1] && m_hWnd) KillTimer(kTimerRotation);
  m_nTimerIds[1] = 0;
  m_nRotationState = -1;
  m_dRotationCountdown = -1.0;
}

BOOL CMainFrame::GetRotationPage(int nIndex, RotationPage& page) const {
  if (nIndex < 0 || nIndex >= m_rotationPages.GetSize()) return FALSE;
  page = m_rotationPages[nIndex];
  return TRUE;
}

void CMainFrame::RotateToNextPage() {
  RotationPage page;
  if (!GetRotationPage(m_nRotationState, page)) return;
  if (m_pPageTemplate) m_pPageTemplate->OpenPageForTab(page.strUrl, -1, 0);
  m_nRotationState = m_nRotationState + 1 >= m_rotationPages.GetSize() ? 0 : m_nRotationState + 1;
}

// Each tick counts half a second down; the tick after the one that reached 0
// opens the next page, so a page of n seconds stays n + 0.5 seconds.
LRESULT CMainFrame::OnHalfSecondTick(WPARAM, LPARAM) {
  if (!IsWindowEnabled() || IsIconic()) {
    StopPageRotation();
    return 0;
  }
  if (m_nRotationState == -1) return 0;
  RotationPage page;
  if (!GetRotationPage(m_nRotationState, page)) return 0;
  if (m_dRotationCountdown != 0.0) {
    m_dRotationCountdown -= 0.5;
  } else {
    m_dRotationCountdown = page.nSeconds;
    RotateToNextPage();
  }
  return 1;
}

// ---- the services' notifications

LRESULT CMainFrame::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  if (kind == 11 && RecordKind(lParam) == 6 && m_pColorScheme) {
    m_pColorScheme->LoadStyle(m_pColorScheme->GetStyle());
  } else if (kind == 12 || kind == 16) {
    if (g_pAppConfigMaps && !g_pAppConfigMaps->Load())
      g_log(8).Write("CMainFrame::OnDataNotify - the configuration was not read again");
    RebuildMenus();  // --- command bars and menus ---
  } else if ((kind == 13 || kind == 14) && lParam) {
    const int list = RecordKind(lParam);
    if (list == 1 || list == 3)
      for (int i = 0; i < 10; i++)
        if (auto* pBar = dynamic_cast<CZephToolBar*>(m_pToolBars[i]))
          if (pBar->m_hWnd) pBar->RefreshListSelector();
    // --- command bars and menus: a group the menus show was changed
    if (kind == 14) {
      const char* key = reinterpret_cast<const char*>(lParam) + sizeof(short);
      if (*key && IsMenuSymbolGroup(list, key)) RebuildMenus();
    }
  }
  // Every kind goes on to the bars, while the sender still holds the record.
  if (GetCommandBars())
    for (int i = 0; i < GetCommandBars()->GetCount(); i++)
      if (CXTPToolBar* pBar = GetCommandBars()->GetAt(i))
        if (pBar->m_hWnd) pBar->SendMessage(WM_USER + 100, wParam, lParam);
  return 0;
}

// The login state of a service: "state id" in the record's text.
LRESULT CMainFrame::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (wParam != 3 || !pRec) return 0;
  switch (pRec->nCode) {
    case 4:
      RefreshPaneTools();
      break;
    case 18: {
      int state = 0;
      char id[64] = "";
      sscanf(pRec->szText, "%d %63s", &state, id);
      OnUpdateFrameTitle(TRUE);
      const CString active = CDealMgr::GetActServiceTSID();
      if (m_status.m_hWnd && (!*id || active.CompareNoCase(id) == 0)) {
        static const int kMap[] = {2, 3, 1, 4, 6, 5};
        const int shown = state >= 0 && state <= 5 ? kMap[state] : 0;
        m_status.SetConnState(shown);
      }
      break;
    }
    case 20:
      PostMessage(WM_COMMAND, kCmdDeferredStart, 0);
      break;
    case 23:
      SendMessageToDescendants(WM_DATA_AUTH_EVENT, wParam, lParam, TRUE, TRUE);
      if (m_inspectBar.m_hWnd) m_inspectBar.SendMessage(WM_DATA_AUTH_EVENT, wParam, lParam);
      break;
    case 24:
      SendMessageToDescendants(WM_COLORSCHEME_CHANGED, 0, 0, TRUE, TRUE);
      break;
    default:
      break;
  }
  return 0;
}

// The message service's connection state (kind 7) for the caption and the bar.
LRESULT CMainFrame::OnMsgNotify(WPARAM wParam, LPARAM) {
  if (wParam != 7 || !m_status.m_hWnd) return 0;
  CString text;
  int state = 0;
  m_status.UpdateMsgServiceState(&text, &state);
  if (CDealMgr* deal = DealMgr()) deal->SetMsgSvcState(state);
  OnUpdateFrameTitle(TRUE);
  return 0;
}

// A tool for the active page's pane: the page layer takes it; an empty page has no pane.
LRESULT CMainFrame::OnForwardToActivePane(WPARAM, LPARAM) { return 0; }

LRESULT CMainFrame::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  if (CView* pView = GetCurrentView()) pView->SendMessage(WM_USER + 513, wParam, 0);
  return 1;
}

LRESULT CMainFrame::OnShowTradeBars(WPARAM, LPARAM) { return 0; }

// ---- the frame manager's requests and actions

LRESULT CMainFrame::OnFrameMgrCommand(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0:
      // A frame behind a modal dialog stays: closing it would pull the dialog's owner away.
      if (m_pMgr)
        for (int i = 0; i < m_pMgr->GetMainFrameCount(); i++) {
          CMainFrame* p = m_pMgr->GetMainFrameAt(i);
          if (p && p->m_hWnd && !p->IsWindowEnabled()) {
            ShowMessageId(this, kIdsModalOpen, MB_OK | MB_ICONWARNING);
            return 1;
          }
        }
      SendMessage(WM_CLOSE);
      return 1;
    case 2:
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
      return lParam ? 1 : 0;
    default:
      return 1;
  }
}

LRESULT CMainFrame::OnFrameAction(WPARAM wParam, LPARAM) {
  if (wParam == 3) {
    // The saved display mode comes back only when the user asked for it.
    const int mode = g_pSysParam && g_pSysParam->GetLastTVMode() ? LoadDispMode() : 0;
    SetDispMode(mode);
  }
  return 0;
}

// ---- window and bar commands

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam) {
  CXTPMDIFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::OnTabCommand(UINT nID) {
  const int tab = nID >= 9254 ? static_cast<int>(nID - 9254) : static_cast<int>(nID - 6460);
  SwitchTab(tab, TRUE, FALSE);
}

void CMainFrame::OnUpdateTabCommand(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_status.m_hWnd && m_status.GetCurTabKey() == static_cast<int>(pCmdUI->m_nID - 6460));
}

// A tab key a page view takes for itself does not switch.
void CMainFrame::OnTabKeyCommand(UINT nID) {
  CView* pView = GetCurrentView();
  const BOOL pageView = dynamic_cast<CzephView*>(pView) != nullptr;
  const int keyboard = g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0;
  if (keyboard == 1 && pView && !pageView) return;
  if (pageView && static_cast<CzephView*>(pView)->TakesTabKey()) return;
  SwitchTab(static_cast<int>(nID - 9242), TRUE, FALSE);
}

void CMainFrame::OnStatusBarToggle() {
  if (!m_status.m_hWnd) return;
  ShowControlBar(&m_status, !m_status.IsWindowVisible(), FALSE);
  m_bStatusBarVisible = m_status.IsWindowVisible();
}

void CMainFrame::OnUpdateStatusBarToggle(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_status.m_hWnd && m_status.IsWindowVisible());
}
