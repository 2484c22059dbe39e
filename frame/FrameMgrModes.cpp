// The frame manager's window modes (0 the main windows, 1 the compact window
// instead, 2 nothing shown), the two hot keys of the hook library that switch
// them and the manager's message filter.
#include "FrameMgr.h"

#include <afxcoll.h>

#include "AlertInspectBar.h"
#include "FinloHOOK.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "LumoAppHost.h"
#include "LumoSymbolAlertData.h"
#include "StrategyStore.h"
#include "MainFrame.h"
#include "MgrAlert.h"
#include "MgrBase.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "ZephLog.h"
#include "ZephAlertMgr.h"
#include "miniLumoApp.h"
#include "MiniChartPopupDlg.h"
#include "ZephAppBase.h"
#include "zephCommon.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

BOOL CallHook(int nOrdinal, int nKey = 0) {
  FARPROC p = FinloHookGetProc(nOrdinal);
  if (!p) {
    Log()(8).Write("CFrameMgr - the hook library has no ordinal %d", nOrdinal);
    return FALSE;
  }
  switch (nOrdinal) {
    case 6:
      return reinterpret_cast<FinloApplyProc>(p)();
    case 7:
      reinterpret_cast<FinloEndProc>(p)();
      return TRUE;
    case 8:
    case 9:
      return reinterpret_cast<FinloKeyProc>(p)(nKey, 1, 0);
    default:
      return FALSE;
  }
}

}  // namespace

// ---- window modes

BOOL CFrameMgr::IsQuoteConnected() const {
  if (m_hooks.quoteConnState) {
    const int s = m_hooks.quoteConnState();
    return s == 2 || s == 3;
  }
  CMgrBase* velt = GetMgrVelt();
  const int s = velt ? velt->GetConnState() : 0;
  return s == 2 || s == 3;
}

void CFrameMgr::ShowMainFrames() {
  for (auto& f : m_frames) {
    if (!::IsWindow(f->m_hWnd)) continue;
    if (m_hooks.frameShown) m_hooks.frameShown(f.get(), TRUE);
    f->ShowWindow(SW_SHOW);
  }
  zephShowTopWindow(1);
}

void CFrameMgr::HideMainFrames() {
  for (auto& f : m_frames) {
    if (!::IsWindow(f->m_hWnd)) continue;
    if (m_hooks.frameShown) m_hooks.frameShown(f.get(), FALSE);
    f->ShowWindow(SW_HIDE);
  }
  if (HWND focus = ::GetFocus()) ::SendMessageA(focus, WM_KILLFOCUS, 0, 0);
  zephShowTopWindow(0);
}

void CFrameMgr::ShowTrayIcons(BOOL bShow) {
  if (m_hooks.showTrayIcons) m_hooks.showTrayIcons(bShow);
}

void CFrameMgr::SetWindowMode(int nMode) {
  if (nMode < 0 || nMode > 2 || nMode == m_nWindowMode) return;
  // Nothing changes while the quotes are not connected.
  if (!IsQuoteConnected()) {
    Log()(64).Write("CFrameMgr::SetWindowMode - %d refused: the quotes are not connected", nMode);
    return;
  }
  const int from = m_nWindowMode;
  m_nPrevWindowMode = from;
  m_nWindowMode = nMode;
  auto alerts = [this](BOOL on) {
    if (m_hooks.alertMessages) m_hooks.alertMessages(on);
  };
  auto toasts = [this] {
    if (m_hooks.hideToasts) m_hooks.hideToasts();
  };
  switch (nMode) {
    case 0:
      if (from == 2) ShowTrayIcons(TRUE);
      alerts(TRUE);
      if (from == 1) ShowCompanion(FALSE);
      ShowMainFrames();
      if (m_bHotkeyMenusStale) RefreshHotkeyMenus();
      break;
    case 1:
      if (from == 2) {
        ShowTrayIcons(TRUE);
      } else {
        toasts();
        alerts(FALSE);
        HidePlugins();
        ShowAllPlugins(FALSE);
        HideMainFrames();
      }
      ShowCompanion(TRUE);
      break;
    case 2:
      if (from == 1) {
        ShowTrayIcons(FALSE);
        ShowCompanion(FALSE);
        for (auto& f : m_frames)
          if (m_hooks.frameShown && ::IsWindow(f->m_hWnd)) m_hooks.frameShown(f.get(), FALSE);
        RestorePlugins();
      } else {
        toasts();
        alerts(FALSE);
        HideMainFrames();
        ShowTrayIcons(FALSE);
      }
      break;
  }
  Log()(64).Write("CFrameMgr::SetWindowMode - %d to %d", from, nMode);
}

LRESULT CFrameMgr::OnHotkey(WPARAM wParam, LPARAM) {
  const int key = static_cast<int>(wParam);
  if (key == m_nHotkeys[0]) {
    if (m_nWindowMode == 0) SetWindowMode(1);
    else if (m_nWindowMode == 1) SetWindowMode(0);
  } else if (key == m_nHotkeys[1]) {
    SetWindowMode(m_nWindowMode == 2 ? m_nPrevWindowMode : 2);
  }
  return 0;
}

void CFrameMgr::OnActivatedFrameCreated() {
  if (m_nWindowMode != 0) SetWindowMode(0);
}

void CFrameMgr::ShowCompanion(BOOL bShow) {
  if (!bShow) {
    if (m_pCompanion) m_pCompanion->Show(FALSE);
    // The chart popup stands beside the compact window: it goes with it.
    if (m_pChartPopup && m_pChartPopup->GetSafeHwnd()) m_pChartPopup->ShowWindow(SW_HIDE);
    return;
  }
  if (!m_pCompanion) {
    CMainFrame* first = GetMainFrameAt(0);
    const CString file = m_hooks.hotkeyFile ? m_hooks.hotkeyFile() : CString();
    const CString install = m_hooks.installFolder ? m_hooks.installFolder() : CString();
    m_pCompanion = mCreateMiniLumo(m_hWnd, install, m_strTitle, first ? first->m_hWnd : NULL, g_pStockMgr, nullptr,
                                   g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr, 3, file, 0);
    if (!m_pCompanion) return;
    if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_pCompanion->GetNotifyWnd());
    m_pCompanion->SetSymbolRequestHandler([this](LPCSTR lpszSymbol, int nValue) { ShowChartPopup(lpszSymbol, nValue); });
  }
  m_pCompanion->Show(TRUE);
}

void CFrameMgr::ShowChartPopup(LPCSTR lpszSymbol, int nValue) {
  CMainFrame* first = GetMainFrameAt(0);
  if (!m_pChartPopup) {
    auto popup = std::make_unique<CMiniChartPopupDlg>();
    if (!popup->Create(this, first ? first->GetColorSchemeMember() : nullptr)) {
      Log()(8).Write("CFrameMgr::ShowChartPopup - the popup cannot be made");
      return;
    }
    // Its quote table's orders open the first main frame's compact trade dialog.
    popup->SetOrderRoute([this](const COrder& order) {
      if (CMainFrame* frame = GetMainFrameAt(0)) OpenMiniTradeWithOrder(&order, frame);
    });
    // Its alert mark shows the first main frame's inspection bar; a click on it
    // leaves compact mode and opens the symbol there.
    popup->SetAlertBarSource([this]() -> CWnd* {
      CMainFrame* frame = GetMainFrameAt(0);
      return frame ? frame->GetAlertInspectBar() : nullptr;
    });
    popup->SetOpenInMain([this](const CString& strText) {
      if (CMainFrame* frame = GetMainFrameAt(0))
        frame->SendMessage(WM_FRAMEMGR_REQUEST, 10, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strText)));
    });
    m_pChartPopup = std::move(popup);
  }
  // It fades out in ten steps while the mouse is away from it and the compact window.
  m_pChartPopup->SetCompanion(m_pCompanion);
  m_pChartPopup->SetFadeSteps(kPopupFadeSteps);
  m_pChartPopup->SetChartValue(nValue);
  m_pChartPopup->SetSymbol(lpszSymbol ? lpszSymbol : "");
  // Beside the compact window, unless the user moved it.
  if (!m_pChartPopup->m_bMoved && m_pCompanion) {
    CRect rc;
    ::GetWindowRect(m_pCompanion->GetSafeHwnd(), &rc);
    m_pChartPopup->SetWindowPos(&CWnd::wndTopMost, rc.right + 4, rc.top, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
  }
  m_pChartPopup->ShowWindow(SW_SHOWNOACTIVATE);
}

void CFrameMgr::DestroyCompanion() {
  if (!m_pCompanion) return;
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_pCompanion->GetNotifyWnd());
  if (m_pChartPopup) m_pChartPopup->SetCompanion(nullptr);
  mDestroyMiniLumo(m_pCompanion);
  m_pCompanion = nullptr;
}

// A main frame that goes: the compact window bound to it is bound to the
// first frame left, or that frame's plug-ins are reset.
void CFrameMgr::OnFrameGoing(CMainFrame* pFrame) {
  CMainFrame* first = GetMainFrameAt(0);
  // The frame's window is going by now: a compact window bound to none of the frames left was bound to it.
  bool boundToOneLeft = false;
  if (m_pCompanion)
    for (auto& f : m_frames) boundToOneLeft = boundToOneLeft || f->m_hWnd == m_pCompanion->GetBoundFrame();
  if (m_pCompanion && !boundToOneLeft) {
    m_pCompanion->Rebind(first ? first->m_hWnd : NULL);
    return;
  }
  if (!IsCompanionActive()) ResetFramePlugins(pFrame);
}

// ---- hot keys

void CFrameMgr::ReadHotkeys() {
  const CString file = m_hooks.hotkeyFile ? m_hooks.hotkeyFile() : CString();
  for (int which = 0; which < 2; ++which) {
    int key = 0;
    if (!file.IsEmpty() && GetHotkey(&key, which, file, true)) m_nHotkeys[which] = key;
  }
}

void CFrameMgr::ReloadHotkeys() {
  // Again after the start (another user's file): the keys held before are let go.
  if (m_bHotkeysHooked)
    for (int which = 0; which < 2; ++which) CallHook(9, m_nHotkeys[which]);
  ReadHotkeys();
  // Before the first paint the start's step hooks the keys as they are then.
  if (m_bHotkeyHookDue) HookHotkeys();
}

void CFrameMgr::HookHotkeys() {
  m_bHotkeyHookDue = TRUE;
  FARPROC start = FinloHookGetProc(5);
  if (!start || !reinterpret_cast<FinloStartProc>(start)(m_hWnd)) {
    Log()(8).Write("CFrameMgr - the hook library did not start");
    return;
  }
  for (int which = 0; which < 2; ++which) CallHook(8, m_nHotkeys[which]);
  CallHook(6);
  m_bHotkeysHooked = TRUE;
}

BOOL CFrameMgr::ChangeHotkey(int nWhich, int nKey) {
  if (nWhich < 0 || nWhich > 1) return FALSE;
  // Two keys swapped: the old key stays hooked while it is the other hot key.
  if (m_nHotkeys[nWhich] != m_nHotkeys[1 - nWhich]) CallHook(9, m_nHotkeys[nWhich]);
  m_nHotkeys[nWhich] = nKey;
  CallHook(8, nKey);
  const CString file = m_hooks.hotkeyFile ? m_hooks.hotkeyFile() : CString();
  if (!file.IsEmpty()) SetHotkey(nWhich, nKey, file, true);
  if (IsCompanionActive())
    m_bHotkeyMenusStale = TRUE;
  else
    RefreshHotkeyMenus();
  return TRUE;
}

void CFrameMgr::RefreshHotkeyMenus() {
  m_bHotkeyMenusStale = FALSE;
  if (!m_hooks.refreshHotkeyMenus) return;
  for (auto& f : m_frames)
    if (::IsWindow(f->m_hWnd)) m_hooks.refreshHotkeyMenus(f.get(), m_nHotkeys[0], m_nHotkeys[1]);
}

void CFrameMgr::EndHotkeys() { CallHook(7); }

// ---- the message filter: the compact window's (while it stands in for the
// main windows), the plug-ins', then the frame's own.
BOOL CFrameMgr::PreTranslateMessage(MSG* pMsg) {
  if (m_pCompanion && IsCompanionActive() && m_nPrevWindowMode == 0 && m_pCompanion->PreTranslateMessage(pMsg))
    return TRUE;
  if (PluginPreTranslateMessage(pMsg)) return TRUE;
  return CXTPFrameWnd::PreTranslateMessage(pMsg);
}

void CFrameMgr::RegisterKeyFilter() {
  CPtrList list;
  list.AddTail(m_hWnd);
  zephSetFilterHwnd(&list);
}

// ---- the symbol-alert libraries (manager rest)

BOOL CFrameMgr::InitAlertPlugins() {
  CLumoAppHost* host = m_pAppHost.get();
  CZephAlertMgr* alerts = host ? GetAlertMgr() : nullptr;
  if (!host || !alerts) {
    Log()(16).Write("CFrameMgr::InitAlertPlugins - %s", host ? "no alert engine" : "no host");
    return FALSE;
  }
  InitLumoSymbolAlertData(alerts);
  alerts->SetAlertHistSys(g_pSysParam && g_pSysParam->m_bAlertHistDlgShow);
  alerts->AddAlertHistDlg(host);
  if (ILumoSymbolAlertData* data = GetILumoSymbolAlertData()) {
    InitLumoSymbolAlertMgr(host);
    auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
    const CString install = m_hooks.installFolder ? m_hooks.installFolder() : CString();
    CStrategyStoreURLMgr& store = CStrategyStoreURLMgr::GetInstance();
    StartStrategyStore(data);
    const std::vector<CString> texts = {store.GetHost(),
                                        install,
                                        store.MakeStrategyStoreToken(),
                                        app ? app->GetRegion() : CString(),
                                        app ? app->GetUserInfoValue("VELTKEY") : CString(),
                                        CString(),
                                        store.GetStrategyUrl()};
    data->SetLoginValues(texts, app ? app->GetUserInfoValue("EXCHAUTH") : CString());
    data->SetActive(1);
  }
  m_bAlertsStarted = TRUE;
  Log()(64).Write("CFrameMgr::InitAlertPlugins - the symbol alerts started");
  return TRUE;
}

// The store's host is the login's first strategy-store host unless a server
// group gave one; its templates load and the alert store gets its objects.
void CFrameMgr::StartStrategyStore(ILumoSymbolAlertData* pData) {
  if (!g_pStockMgr) return;
  const std::shared_ptr<CStrategyStore>& store = g_pStockMgr->GetStrategyStore();
  if (store && store->GetHost().IsEmpty()) {
    KORR_VELTSINFO info{};
    if (KorrGetVeltSInfo(&info)) {
      info.szText[13][sizeof info.szText[13] - 1] = '\0';
      CString hosts = info.szText[13];
      const int semi = hosts.Find(';');
      store->SetHost(semi < 0 ? hosts : hosts.Left(semi));
    }
  }
  CStrategyStoreURLMgr::GetInstance().Init();
  pData->SetStrategyStore(g_pStockMgr->GetStrategyStoreBrokerInfo(), store, g_pStockMgr->GetStrategyStoreURL());
}

void CFrameMgr::LogoutAlerts() { LogoutLumoSymbolAlertData(); }

void CFrameMgr::FiniAlerts() {
  if (!m_bAlertsStarted) return;
  m_bAlertsStarted = FALSE;
  if (CZephAlertMgr* alerts = GetAlertMgr()) alerts->RemoveAlertHistDlg(m_pAppHost.get());
  FiniLumoSymbolAlertMgr();
  FinitLumoSymbolAlertData();
}
