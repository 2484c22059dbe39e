// The main frame's message map and the handlers of the frame core: the
// timers, the services' notifications, the frame manager's requests and
// actions, the tool forwarding and the page-tab commands.
#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include "AppConfigMaps.h"
#include "AppPath.h"
#include "AutoPlayList.h"
#include "AutoPlayListDlgs.h"
#include "BarHosts.h"
#include "DealMgr.h"
#include "ListID.h"
#include "TradeUtil.h"
#include "UrlDispatch.h"
#include "WizardRun.h"
#include "WizardSheet.h"
#include "miniLumoApp.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageUrl.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "ZephLog.h"
#include "ZephToolBar.h"
#include "ZephAppBase.h"

namespace {

// The controls reference dialog, by its template's id: below the configured entries' ids.
const UINT ID_TOOLS_CONTROLS = 2000;
const UINT kCmdDeferredStart = 6013;
const UINT kCmdStatusBar = 59393;
const UINT kIdsModalOpen = 63000;
const UINT kIdsMsgServiceDown = 38986;
const UINT kIdsNoAccount = 61135;
const UINT kCmdTradeServices = 1922;
const UINT kCmdNoticeBarClose = 9593;
// The bottom news bar and the match report bar (their hosts' ids).
const UINT kIdNewsBar = CNewsBarHost::kBarId, kIdMatchBar = CMatchReportBarHost::kBarId;

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}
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
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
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
  ON_MESSAGE(CMainFrame::kMsgBookmarkReload, OnBookmarkReload)  // --- bookmark bar and settings commands ---
  ON_MESSAGE(WM_USER + 514, OnSetSymbolListMsg)
  ON_MESSAGE(WM_USER + 200, OnNewWindowWizard)
  ON_MESSAGE(WM_USER + 305, OnOpenHttpUrl)
  ON_MESSAGE(WM_USER + 453, OnTradeServiceCommand)
  ON_MESSAGE(WM_USER + 500, OnOpenUrlMsg)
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
  // --- trade view --- (MainFrameTrade.cpp)
  ON_MESSAGE(WM_TRADE_ACTION, OnTradeAction)
  ON_MESSAGE(WM_OPEN_TRADE_QUERY, OnOpenTradeQuery)
  ON_MESSAGE(WM_OPEN_STRATEGY_DEAL, OnOpenStrategyDeal)
  ON_MESSAGE(WM_OPEN_ORDER_LIST, OnOpenOrderList)
  ON_MESSAGE(WM_USER + 434, OnAccountChanged)
  ON_MESSAGE(WM_USER + 435, OnAccountChanged2)
  ON_MESSAGE(WM_TRADE_VIEW_COMMAND, OnTradeViewCommand)
  ON_MESSAGE(WM_SYMBOL_MSG_525, OnSymbolMsg525)
  ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, OnDockingPaneNotify)
  // --- control notifications --- (MainFrameNotify.cpp)
  ON_XTP_EXECUTE_RANGE(5031, 5039, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(5041, 5041, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(6257, 6260, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(6268, 6268, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(6286, 6286, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(6290, 6290, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(7101, 7102, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(7130, 7145, OnExecutePopupControl)
  ON_XTP_EXECUTE_RANGE(5003, 5005, OnExecuteListSelector)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  // --- end control notifications ---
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

void CMainFrame::OnAutoPlayLists() {
  CAutoPlayListSet* set = g_pStockMgr ? g_pStockMgr->GetAutoPlayLists() : nullptr;
  if (!set || !g_pAppPath) return;
  const CString folder = g_pAppPath->GetUserDataFolder();
  set->Load(folder);
  CAutoPlayListDlg dlg(*set, folder, this);
  if (dlg.DoModal() == IDOK) PlayAutoPlayList(*set, dlg.GetChosen());
}

BOOL CMainFrame::PlayAutoPlayList(CAutoPlayListSet& set, int nIndex) {
  const CAutoPlayList* list = nullptr;
  if (!set.GetAt(nIndex, &list)) return FALSE;
  CArray<RotationPage> pages;
  CAutoPlayItem item;
  for (int i = 0; list->GetItem(i, &item); ++i) {
    RotationPage page;
    page.strUrl = item.Url;
    page.nSeconds = item.Time;
    pages.Add(page);
  }
  if (pages.IsEmpty()) return FALSE;
  // The set remembers which list this frame plays.
  set.SetPosition(m_nFrameIndex, nIndex);
  StartPageRotation(pages);
  return TRUE;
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
  // The auto-play lists keep page files by their path: opened as the open-page dialog opens them.
  if (!IsAbsoluteUrl(page.strUrl)) OpenPageUrl(page.strUrl, 0);
  else if (m_pPageTemplate) m_pPageTemplate->OpenInTab(page.strUrl, -1, 0);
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

// The data/authentication service's notifications of kind 3, by sub-code.
LRESULT CMainFrame::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  // --- trade view --- the manager's report windows hear the logins and logouts.
  if (m_pMgr && m_pMgr->GetMainFrameAt(0) == this) m_pMgr->OnServiceNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  // --- trade view --- a trading service's state.
  if (wParam == 8 && lParam) OnTradeServiceState(reinterpret_cast<const void*>(lParam));
  if (wParam != 3 || !pRec) return 0;
  switch (pRec->nCode) {
    case 4:
      RefreshPaneTools();
      break;
    case 18: {
      // "state service-id"; the id may be missing.
      int state = 0;
      char id[64] = "";
      if (sscanf(pRec->szText, "%d %63s", &state, id) < 1) break;
      OnUpdateFrameTitle(TRUE);
      const CString active = CDealMgr::GetActServiceTSID();
      if (m_status.m_hWnd && (!*id || active.CompareNoCase(id) == 0)) {
        static const int kMap[] = {2, 3, 1, 4, 6, 5};
        const int shown = state >= 0 && state <= 5 ? kMap[state] : 0;
        if (shown == 0 || shown >= 4) {
          CString text;
          m_status.SetConnState(shown, &text);
        } else {
          m_status.SetConnState(shown);
        }
        // The manager's clock follows a login.
        if (shown == 1 && m_pMgr && !m_pMgr->GetServerClock()) m_pMgr->StartServerClock();
      }
      OnLoginStateChanged(state, id);
      break;
    }
    case 19:
      if (pRec->szText[0]) RebuildMenus();
      break;
    case 20:
      PostMessage(WM_COMMAND, kCmdDeferredStart, 0);
      break;
    case 23:
      // The option board tells the user once before an arbitrage order.
      m_bPendingNotice = TRUE;
      SendMessageToDescendants(WM_DATA_AUTH_EVENT, wParam, lParam, TRUE, TRUE);
      if (CInspectBar* inspect = GetInspectorBar(); inspect->m_hWnd) inspect->SendMessage(WM_DATA_AUTH_EVENT, wParam, lParam);
      if (m_pMgr)
        if (IMiniLumo* companion = m_pMgr->GetCompanion())
          if (HWND h = companion->GetSafeHwnd()) ::SendMessageA(h, WM_DATA_AUTH_EVENT, wParam, lParam);
      break;
    case 24:
      SendMessageToDescendants(WM_COLORSCHEME_CHANGED, 0, 0, TRUE, TRUE);
      break;
    default:
      break;
  }
  return 0;
}

// What a login (2) or a logout (0) of the data service changes in the frame.
void CMainFrame::OnLoginStateChanged(int nState, const CString&) {
  if (nState == 2) {
    m_bLoggedOutMark = FALSE;
    if (g_pAppConfigMaps && !g_pAppConfigMaps->Load())
      g_log(8).Write("CMainFrame::OnServiceNotify - the configuration was not read again");
    RebuildMenus();
    // The futures account figures are shown to a user whose information says so.
    m_bShowFutureFin = GetUserInfoItem("ShowFutureFin") == "1" ? 1 : 0;
    OpenActiveTabStartPage(TRUE);
    m_nShowMatchReportBar = CTradeUtil::IsKindAllowedInMode(14) && m_nShowMatchReportBar ? 1 : 0;
    // Without the last-page choice the help pane comes back at once.
    if (!g_pSysParam || !g_pSysParam->GetLastPage()) PostMessage(WM_FRAME_ACTION, 1, 0);
  } else if (nState == 0) {
    SaveBarState();
    m_docManager.SaveAllModified();
    m_bLoggedOutMark = TRUE;
  }
}

// The message service's connection state (kind 7) for the caption and the bar.
LRESULT CMainFrame::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != 7) return 0;
  if (lParam == 205) {
    if (m_pMgr) m_pMgr->ShowMessageBalloon(0, LoadText(kIdsMsgServiceDown));
    return 0;
  }
  if (!m_status.m_hWnd) return 0;
  CString text;
  int state = 0;
  m_status.UpdateMsgServiceState(&text, &state);
  if (CDealMgr* deal = DealMgr()) deal->SetMsgSvcState(state);
  OnUpdateFrameTitle(TRUE);
  return 0;
}

// A tool for the active page's current pane; an empty page has none.
LRESULT CMainFrame::OnForwardToActivePane(WPARAM wParam, LPARAM lParam) {
  if (m_pageServices.forwardToPane) m_pageServices.forwardToPane(wParam, lParam);
  return 0;
}

LRESULT CMainFrame::OnSetSymbolListMsg(WPARAM wParam, LPARAM) {
  CView* pView = GetCurrentView();
  if (!pView || !GetActiveChildDocument()) return 1;
  int kind = 0;
  BOOL lockedElsewhere = FALSE;
  if (!m_pageServices.currentPane || !m_pageServices.currentPane(wParam, kind, lockedElsewhere))
    return 1;
  // A list of type 3 means nothing to a pane of kind 1.
  const auto* pList = reinterpret_cast<const CListID*>(wParam);
  if (kind == 1 && pList && pList->GetType() == 3) return 1;
  if (!lockedElsewhere) ForwardToPaneTools(kind, static_cast<int>(wParam));
  pView->SendMessage(WM_USER + 514, wParam, 0);
  return 1;
}

LRESULT CMainFrame::OnOpenUrlMsg(WPARAM wParam, LPARAM) {
  if (const auto* pUrl = reinterpret_cast<const CString*>(wParam)) OpenUrl(*pUrl, 0);
  return 1;
}

// Every web address of the text goes to a separate browser.
LRESULT CMainFrame::OnOpenHttpUrl(WPARAM wParam, LPARAM) {
  const auto* pText = reinterpret_cast<LPCSTR>(wParam);
  if (!pText) return 0;
  CString url = pText;
  if (url.Find("http://") < 0)
    url = "ohttp://" + url;
  else
    url.Replace("http://", "ohttp://");
  ::OpenExternalUrl(url);
  return 0;
}

LRESULT CMainFrame::OnTradeServiceCommand(WPARAM wParam, LPARAM) {
  if (wParam == 1) {
    const CString tsid = CDealMgr::GetActServiceTSID();
    if (tsid.IsEmpty() || !m_links.activateAccount || !m_links.activateAccount(tsid))
      ShowMessageId(this, kIdsNoAccount, MB_OK);
  } else if (wParam == 2 && m_pMgr && m_pMgr->m_hWnd) {
    m_pMgr->PostMessage(WM_COMMAND, kCmdTradeServices, 0);
  }
  return 0;
}

// The new-window wizard for a pane kind (1 to 16, as the new-page chooser
// posts it): on Finish a blank page whose active pane becomes the chosen kind
// with the wizard's settings.
LRESULT CMainFrame::OnNewWindowWizard(WPARAM wParam, LPARAM) {
  WizardRequest request;
  request.pParent = this;
  request.nKind = static_cast<int>(wParam);
  CModalGuard guard(this);
  if (!guard) return 0;
  RunWindowWizard(request, [this](CWizardPropertySheet& sheet, int nKind) {
    if (!NewPageFromLayout("Blank", FALSE)) return FALSE;
    RefreshPaneTools();
    if (!m_pageServices.setFirstPaneKind) return FALSE;
    m_pageServices.setFirstPaneKind(nKind, [&sheet, nKind](CPaneWnd* pPane) {
      sheet.SetTargetPaneOnly(pPane);
      return sheet.ApplyToTarget(nKind);
    });
    if (CView* pView = GetCurrentView()) pView->Invalidate();
    return TRUE;
  });
  return 0;
}

LRESULT CMainFrame::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  if (CView* pView = GetCurrentView()) pView->SendMessage(WM_USER + 513, wParam, 0);
  return 1;
}

// The bottom news bar and the match report bar are laid out together.
LRESULT CMainFrame::OnShowTradeBars(WPARAM, LPARAM) {
  CWnd* news = GetDlgItem(kIdNewsBar);
  CWnd* match = GetDlgItem(kIdMatchBar);
  if (news && match && (news->IsWindowVisible() || match->IsWindowVisible())) RecalcLayout();
  return 0;
}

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
    case 1:
    case 5:
      if (m_pMgr) m_pMgr->SetWindowMode(wParam == 1 ? 2 : 0);
      return 1;
    case 3:
      if (m_links.closeNoticeBar) m_links.closeNoticeBar();
      return 1;
    case 9:
      if (HWND last = m_links.lastWindow ? m_links.lastWindow() : NULL) ::SendMessageA(last, WM_DATA_RESET, 0, 0);
      return 1;
    default:
      break;
  }
  if (wParam != 2 && wParam != 4 && wParam != 6 && wParam != 7 && wParam != 8 && wParam != 10) return 1;
  if (!lParam) return 0;
  switch (wParam) {
    case 2:
      if (m_links.showNoticeRecord) m_links.showNoticeRecord(lParam);
      break;
    case 4:
    case 10:
    case 7: {
      if (m_pMgr) m_pMgr->SetWindowMode(0);
      if (wParam == 10) m_bOpenedByRequest = TRUE;
      PostTypedCommand(wParam == 7 ? 52 : 51, reinterpret_cast<LPCSTR>(lParam));
      break;
    }
    case 6:
      if (m_links.handleObject) m_links.handleObject(lParam);
      break;
    case 8:
      // The order goes to the trade side, which frees it.
      if (m_pageServices.takeOrder) m_pageServices.takeOrder(lParam);
      break;
  }
  return 1;
}

LRESULT CMainFrame::OnFrameAction(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case 0: {
      // The web notice of the login, shown once both of its values came.
      char notice[2048] = "", cookie[1024] = "";
      if (KorrGetUserExtraValue("", "Notice", notice, sizeof notice) > 0 &&
          KorrGetUserExtraValue("", "NoticeCookie", cookie, sizeof cookie) > 0 && m_links.showWebNotice)
        m_links.showWebNotice(notice, cookie);
      break;
    }
    case 1: {
      if (!m_bHelpDock || !m_status.m_hWnd || m_status.GetTabMode(m_status.GetCurTabKey()) != 1) break;
      m_bHelpDock = FALSE;
      auto* pDoc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
      if (!pDoc) break;
      const int saved = m_regConfig.LoadInt(GetSettingSection(), "szLumoHelpDocType", 1);
      const BOOL web = pDoc->GetPageUrl().GetUrl().Left(4).CompareNoCase("http") == 0;
      if ((web ? 2 : 1) != saved) break;
      m_helpPanes.ShowPane(CLumoPaneMgr::kHelpPaneId);
      m_helpPanes.OpenDockingPaneUrl(pDoc->GetPageUrl().GetUrl());
      break;
    }
    case 3: {
      // The saved display mode comes back only when the user asked for it.
      const int mode = g_pSysParam && g_pSysParam->GetLastTVMode() ? LoadDispMode() : 0;
      SetDispMode(mode);
      if (mode == 0) SetFullScreenMode(0);
      break;
    }
    case 2:
      // The mode flag changed: the menus and the menu bar are built for it again.
      RebuildMenus();
      AdjustMenuBar();
      break;
    default:
      break;
  }
  if (wParam == 4) LoadBookmarkBar();  // --- bookmark bar and settings commands ---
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
