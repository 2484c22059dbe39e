/*
 * Serves the alert libraries with what they need from the host program: settings, symbol menus and
 * dialogs, list changes, login state and other objects by id. The frame is fetched anew for each
 * request and may be null. Frame work goes through replaceable hooks, tested before use.
 * CModalGuard keeps one dialog from opening over another: it is held while a dialog runs here, but
 * only tried and released where a command is passed on. Service notices flow the other way, to the
 * registered listeners.
 */
#include "LumoAppHost.h"

#include "FontMgr2.h"
#include "FrameMgr.h"
#include "HostFontProvider.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "LumoAuxHost.h"
#include "LumoSymbolAlertData.h"
#include "MainFrame.h"
#include "MgrAlert.h"
#include "ModalGuard.h"
#include "ResText.h"
#include "SysParam.h"
#include "TradeUtil.h"
#include "TradeUtilSources.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephAppBase.h"
#include "zephSymbol.h"

namespace {

CZephLog g_hostLog;

// A static inside the function is built on first use, so hooks can be set during start-up whatever
// the order in which the files' globals are built.
LumoAppHostHooks& Hooks() {
  static LumoAppHostHooks hooks;
  return hooks;
}

CZephAppBase* App() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }

const UINT kIdsSymbolMenuItem = 40031;
const UINT kCmdSymbolMenuItem = 6118;
const UINT kIdsAlertKind0 = 64119;
const UINT kIdsAlertKind1 = 64126;
const int kKorrListsChanged = 4;

// These ids go to the main frame; TrackMenu sends the others to the window that opened the menu.
BOOL IsMainFrameCommand(UINT nCmd) { return (nCmd >= 3501 && nCmd <= 4000) || nCmd == 8070; }

CZephSymbolListMgr* ListMgr() {
  // The source is asked on each call and not cached, so the manager is found once it is set and
  // null is returned before that.
  ITradeStockMgr* stock = tradeutil::TheSources().stockMgr;
  return stock ? stock->GetSymbolListMgr() : nullptr;
}

CSymbolTableMgr* TableMgr() {
  ITradeStockMgr* stock = tradeutil::TheSources().stockMgr;
  return stock ? stock->GetSymbolTableMgr() : nullptr;
}

void TellListsChanged() { KorrCall("", -1, kKorrListsChanged, ""); }

std::function<BOOL()>& StrategyStoreAvailable() {
  static std::function<BOOL()> available;
  return available;
}

}  // namespace

// ---- settings

int CHostSettingsProvider::GetAppValue(CString& strValue, LPCSTR lpszKey) {
  strValue = App() && lpszKey ? App()->GetAppInfoValue(lpszKey) : CString();
  // A missing key and an empty value look the same to the caller: both give 0.
  return !strValue.IsEmpty();
}

int CHostSettingsProvider::GetSetting(CString& strValue, LPCSTR lpszName) {
  strValue.Empty();
  if (!lpszName || strcmp(lpszName, "m_bShowAlertHistDlg") != 0 || !g_pSysParam) return 0;
  strValue = g_pSysParam->m_bAlertHistDlgShow ? "TRUE" : "FALSE";
  return 1;
}

int CHostSettingsProvider::SetSetting(LPCSTR lpszName, LPCSTR lpszValue) {
  if (!lpszName || strcmp(lpszName, "m_bShowAlertHistDlg") != 0 || !g_pSysParam) return 0;
  CString value = lpszValue ? lpszValue : "";
  value.Trim();
  // "TRUE" or a nonzero number switch it on.
  g_pSysParam->m_bAlertHistDlgShow = value.CompareNoCase("TRUE") == 0 || atoi(value) != 0;
  return 1;
}

int CHostSettingsProvider::GetServiceValue(CString& strValue, LPCSTR lpszName) {
  strValue.Empty();
  if (!lpszName) return 0;
  if (_stricmp(lpszName, "UserMsgSvc") == 0) {
    // The buffer starts zeroed, so if nothing is written the value is empty and the method returns
    // 0.
    char buf[128] = {0};
    KorrGetLoginInfo(63, buf, sizeof buf);
    strValue = buf;
  } else if (_stricmp(lpszName, "VeltRTURL") == 0) {
    KORR_VELTSINFO info{};
    if (KorrGetVeltSInfo(&info)) strValue = info.szText[12];
  }
  return !strValue.IsEmpty();
}

// ---- the host

void CLumoAppHost::SetHooks(LumoAppHostHooks hooks) { Hooks() = std::move(hooks); }
const LumoAppHostHooks& CLumoAppHost::GetHooks() { return Hooks(); }

CLumoAppHost::CLumoAppHost(CFrameMgr* pFrameMgr) : m_pFrameMgr(pFrameMgr) {
  try {
    m_pAuxHost = std::make_unique<CLumoAuxHost>();
    m_pAuxHost->Init();
  } catch (...) {
    g_hostLog(8).Write("CLumoAppHost - the auxiliary host could not be made");
    // If Init throws, the half-made object is dropped here, so the destructor does not call Term
    // on it and GetAuxHost returns null.
    m_pAuxHost.reset();
  }
}

CLumoAppHost::~CLumoAppHost() {
  if (m_pAuxHost) m_pAuxHost->Term();
}

CMainFrame* CLumoAppHost::MainFrame() const { return m_pFrameMgr ? m_pFrameMgr->GetMainFrameAt(0) : nullptr; }

void CLumoAppHost::LeaveFullScreen(CMainFrame* pFrame) const {
  const LumoAppHostHooks& h = Hooks();
  // Both hooks must be set, as the mode is read first and only mode 2 is changed.
  if (h.getFullScreenMode && h.setFullScreenMode && h.getFullScreenMode(pFrame) == 2) h.setFullScreenMode(pFrame, 0);
}

int CLumoAppHost::GetLoginState() {
  // 2 means no main frame, 1 a frame without a login, 0 logged in.
  if (!MainFrame()) return 2;
  return KorrIsLogin() ? 0 : 1;
}

int CLumoAppHost::GetAppValue(CString& strValue, LPCSTR lpszKey) {
  strValue = App() && lpszKey ? App()->GetAppInfoValue(lpszKey) : CString();
  return !strValue.IsEmpty();
}

int CLumoAppHost::GetUserValue(CString& strValue, LPCSTR lpszKey) {
  strValue.Empty();
  if (MainFrame() && App() && lpszKey) strValue = App()->GetUserInfoValue(lpszKey);
  return !strValue.IsEmpty();
}

ILumoColorProvider* CLumoAppHost::GetColorProvider() {
  CMainFrame* frame = MainFrame();
  return frame && Hooks().colorProvider ? Hooks().colorProvider(frame) : nullptr;
}

HMENU CLumoAppHost::GetSymbolMenu(LPCSTR lpszSymbolID) {
  CMainFrame* frame = MainFrame();
  if (!frame || !lpszSymbolID || !*lpszSymbolID || !Hooks().buildSymbolMenu) return NULL;
  HMENU menu = Hooks().buildSymbolMenu(frame, lpszSymbolID);
  // 6118 lies outside the main frame's range, so when TrackMenu shows this menu, the command
  // returns to the window passed to it.
  if (menu) ::AppendMenuA(menu, MF_STRING, kCmdSymbolMenuItem, LoadText(kIdsSymbolMenuItem));
  // The symbol is handed to the frame even when no menu was built.
  if (Hooks().setTypedCommandText) Hooks().setTypedCommandText(frame, lpszSymbolID);
  return menu;
}

BOOL CLumoAppHost::RunSymbolCommand(LPCSTR lpszText, int nMode) {
  CMainFrame* frame = MainFrame();
  if (!frame) return FALSE;
  {
    // The guard only tests that no dialog is open; its block ends before the command is posted, so
    // the command can take the guard itself.
    CModalGuard guard(frame);  // the command it posts opens no dialog over another
    if (!guard) return FALSE;
  }
  LeaveFullScreen(frame);
  if (nMode != 0 && nMode != 1) return FALSE;
  if (Hooks().postTypedCommand) Hooks().postTypedCommand(frame, lpszText ? lpszText : "", nMode);
  return TRUE;
}

int CLumoAppHost::SearchSymbol(HWND hOwner, CString& strSymbol, CString& strName, int) {
  CMainFrame* frame = MainFrame();
  CZephSymbolListMgr* lists = ListMgr();
  CSymbolTableMgr* tables = TableMgr();
  if (!frame || !hOwner || !lists || !tables) return 0;
  // Held until the method returns, so it covers the whole time the search dialog is open.
  CModalGuard guard(frame);
  if (!guard) return 0;
  SymbolInfo info{};
  if (CZephSymbolListMgr::DoSearchUI(lists, tables, hOwner, strSymbol, &info, 0, nullptr) <= 0 || !info.id[0])
    return 0;
  // strnlen stops at the field's size, so an id that fills the array without a terminating zero is
  // still read within bounds.
  strSymbol = CString(info.id, static_cast<int>(strnlen(info.id, sizeof info.id)));
  strName = CString(info.name, static_cast<int>(strnlen(info.name, sizeof info.name)));
  return 1;
}

int CLumoAppHost::EditSymbolLists(void*) {
  CMainFrame* frame = MainFrame();
  CZephSymbolListMgr* lists = ListMgr();
  if (!frame || !lists) return 0;
  CModalGuard guard(frame);
  if (!guard) return 0;
  const int changed = CZephSymbolListMgr::DoSymbolListUI(lists, TableMgr(), frame->GetSafeHwnd());
  // The listeners are told only on a positive result; zero or a negative value goes back to the
  // caller without a notice.
  if (changed > 0) TellListsChanged();
  return changed;
}

int CLumoAppHost::NotifyListsChanged(int nFlag, LPCSTR lpszText) {
  // Flag and text only decide whether the notice goes out; neither is passed on with it.
  if (!nFlag || !lpszText || !*lpszText) return 0;
  {
    CModalGuard guard(MainFrame());  // the listeners may open a dialog
    if (!guard) return 0;
  }
  TellListsChanged();
  return 1;
}

int CLumoAppHost::AddSymbolToList(HWND hOwner, LPCSTR lpszSymbolID, int nGroup) {
  CZephSymbolListMgr* lists = ListMgr();
  if (!hOwner || !lpszSymbolID || !*lpszSymbolID || !lists) return 0;
  CModalGuard guard(MainFrame());
  if (!guard) return 0;
  // A nonzero nGroup picks the group dialog, 0 the plain add dialog.
  if (nGroup) return CZephSymbolListMgr::DoGroupSymbolAdd(lists, TableMgr(), hOwner, lpszSymbolID);
  return CZephSymbolListMgr::DoSymbolAddUI(lists, TableMgr(), hOwner, lpszSymbolID, "");
}

int CLumoAppHost::TrackMenu(HMENU hMenu, int, int x, int y, HWND hWnd) {
  if (!hMenu || !hWnd) return 0;
  // TPM_RETURNCMD returns the chosen id and TPM_NONOTIFY keeps the menu from sending it too, so
  // the command is delivered once, by the SendMessage below.
  const UINT cmd = Hooks().trackPopup
                       ? Hooks().trackPopup(hMenu, x, y, hWnd)
                       : static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, hWnd, NULL));
  if (cmd == 0) return 0;
  if (!IsMainFrameCommand(cmd)) return static_cast<int>(::SendMessageA(hWnd, WM_COMMAND, cmd, 0));
  CMainFrame* frame = MainFrame();
  // Without a frame nothing is sent; the caller gets the command id itself.
  if (!frame) return static_cast<int>(cmd);
  LeaveFullScreen(frame);
  {
    CModalGuard guard(frame);  // released before the command opens its own
    if (!guard) return 0;
  }
  return static_cast<int>(::SendMessageA(frame->GetSafeHwnd(), WM_COMMAND, cmd, 0));
}

BOOL CLumoAppHost::CanOpenDialog() {
  // The guard is released on return, so the answer holds only for that moment and reserves
  // nothing.
  CModalGuard guard(MainFrame());
  return guard.IsHeld();
}

int CLumoAppHost::AddListener(ILumoListener* pListener) { return m_listeners.Add(pListener); }

int CLumoAppHost::RemoveListener(ILumoListener* pListener) { return m_listeners.Remove(pListener); }

void CLumoAppHost::OnServiceNotify(WPARAM wKind) {
  // Kind 0 reaches the listeners as 1 and kind 2 as 0; other kinds are ignored.
  if (wKind == 0 || wKind == 2) m_listeners.Tell(wKind == 0 ? 1 : 0);
}

void* CLumoAppHost::GetInterface(int nID) {
  switch (nID) {
    case LUMO_IF_ALERTMGR:
      return GetAlertMgr();
    case LUMO_IF_SYMBOLALERTMGR: {
      ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
      if (!mgr) g_hostLog(8).Write("Get ILumoSymbolAlertMgr fail!");
      return mgr;
    }
    case LUMO_IF_SYMBOLALERTDATA:
      return GetILumoSymbolAlertData();
    case LUMO_IF_SETTINGS:
      if (!m_pSettings) m_pSettings = std::make_unique<CHostSettingsProvider>();
      // The cast to the interface comes before the pointer becomes void*, since the receiver casts
      // it back to that interface and not to the concrete class. The host keeps ownership.
      return static_cast<ILumoSettingsProvider*>(m_pSettings.get());
    default:
      return nullptr;
  }
}

ILumoAuxHost* CLumoAppHost::GetAuxHost() { return m_pAuxHost.get(); }

ILumoFontProvider* CLumoAppHost::GetFontProvider() { return CHostFontProvider::Of(GetFontMgr2()); }

// ---- alert kinds

void CSymbolAlertStore::SetStrategyStoreAvailable(std::function<BOOL()> available) {
  StrategyStoreAvailable() = std::move(available);
}

BOOL CSymbolAlertStore::IsAlertHistoryAllowed(int nKind) const {
  if (nKind == 1) return TRUE;
  if (nKind != 0 || HasOrloService()) return FALSE;
  // An unset callback counts as not available; calling an empty std::function would throw.
  return StrategyStoreAvailable() && StrategyStoreAvailable()();
}

CString CSymbolAlertStore::GetAlertKindName(int nKind) const {
  if (nKind == 0) return LoadText(kIdsAlertKind0);
  if (nKind == 1) return LoadText(kIdsAlertKind1);
  return CString();
}

int CSymbolAlertStore::GetAllowedAlertKinds(CUIntArray& kinds) const {
  kinds.RemoveAll();
  for (int kind = 0; kind <= 1; kind++)
    if (IsAlertHistoryAllowed(kind)) kinds.Add(kind);
  // 0 is success here. With no store callback set, kind 0 is refused and kind 1 allowed, so the
  // array holds just 1 and the result is 0.
  return kinds.GetSize() == 0 ? 1 : 0;
}

CSymbolAlertStore* GetSymbolAlertStore() {
  // One store serves the whole program; callers get its address and must not delete it.
  static CSymbolAlertStore store;
  return &store;
}
