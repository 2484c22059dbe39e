#pragma once
// The host of the alert libraries: the program's ILumoApp. It answers who is
// logged in, application and user values, colours, symbol menus, symbol
// searches and list dialogs, routes menu commands and hands out further
// interfaces. The frame manager makes one and hands it to the libraries; its
// main frame is the frame manager's first. Main thread only.
#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "HookMembers.h"
#include "LumoApp.h"
#include "LumoListenerList.h"

class CFrameMgr;
class CMainFrame;
class CLumoAuxHost;

// What the host asks of the main frame; an unset member answers as a main
// frame that cannot do it (no menu, nothing posted, mode 0).
struct LumoAppHostHooks {
  // The symbol menu of an id (the main frame builds it for the id's symbol type and sub type).
  std::function<HMENU(CMainFrame* pFrame, LPCSTR lpszID)> buildSymbolMenu;
  std::function<void(CMainFrame* pFrame, LPCSTR lpszText)> setTypedCommandText;
  // The text as typed command code 0 or 1 (the main frame turns it into command 6475).
  std::function<void(CMainFrame* pFrame, LPCSTR lpszText, int nCode)> postTypedCommand;
  std::function<int(CMainFrame* pFrame)> getFullScreenMode;
  std::function<void(CMainFrame* pFrame, int nMode)> setFullScreenMode;
  // The main frame's colour provider (made with its window); null without one.
  std::function<ILumoColorProvider*(CMainFrame* pFrame)> colorProvider;
  // The toolkit's pop-up tracking of a menu: the command chosen, 0 for none.
  std::function<UINT(HMENU hMenu, int x, int y, HWND hWnd)> trackPopup;
};
ZEPH_HOOKS(LumoAppHostHooks, buildSymbolMenu, setTypedCommandText, postTypedCommand, getFullScreenMode,
           setFullScreenMode, colorProvider, trackPopup)

// The host's settings: the alert history switch and two service values.
class CHostSettingsProvider : public ILumoSettingsProvider {
 public:
  int GetAppValue(CString& strValue, LPCSTR lpszKey) override;
  // "m_bShowAlertHistDlg": "TRUE" or "FALSE"; other names: empty.
  int GetSetting(CString& strValue, LPCSTR lpszName) override;
  int SetSetting(LPCSTR lpszName, LPCSTR lpszValue) override;
  // "UserMsgSvc": the login's item 63; "VeltRTURL": the real-time address of
  // the quote-server record (either case); other names: empty.
  int GetServiceValue(CString& strValue, LPCSTR lpszName) override;
  ~CHostSettingsProvider() override = default;
};

class CLumoAppHost : public ILumoApp {
 public:
  static void SetHooks(LumoAppHostHooks hooks);
  static const LumoAppHostHooks& GetHooks();

  explicit CLumoAppHost(CFrameMgr* pFrameMgr);
  ~CLumoAppHost() override;

  int GetLoginState() override;
  int GetAppValue(CString& strValue, LPCSTR lpszKey) override;
  int GetUserValue(CString& strValue, LPCSTR lpszKey) override;
  int QueryValue2() override { return 0; }
  int QueryValue3() override { return 0; }
  // The font manager's provider; null without a font manager.
  ILumoFontProvider* GetFontProvider() override;
  ILumoColorProvider* GetColorProvider() override;
  HMENU GetSymbolMenu(LPCSTR lpszSymbolID) override;
  BOOL RunSymbolCommand(LPCSTR lpszText, int nMode) override;
  int SearchSymbol(HWND hOwner, CString& strSymbol, CString& strName, int nFlags) override;
  int EditSymbolLists(void* pArgument) override;
  int NotifyListsChanged(int nFlag, LPCSTR lpszText) override;
  int AddSymbolToList(HWND hOwner, LPCSTR lpszSymbolID, int nGroup) override;
  int TrackMenu(HMENU hMenu, int nUnused, int x, int y, HWND hWnd) override;
  BOOL CanOpenDialog() override;
  int AddListener(ILumoListener* pListener) override;
  int RemoveListener(ILumoListener* pListener) override;
  void* GetInterface(int nID) override;
  ILumoAuxHost* GetAuxHost() override;
  int ReservedQuery() override { return 0; }

  // A data/authentication notice the main frame hands on (its wParam): 0
  // tells every listener 1, 2 tells them 0, other kinds nothing.
  void OnServiceNotify(WPARAM wKind);
  int GetListenerCount() const { return m_listeners.GetCount(); }

 private:
  CMainFrame* MainFrame() const;
  // Leaves full-screen mode 2 for a command that goes to the main frame.
  void LeaveFullScreen(CMainFrame* pFrame) const;

  CFrameMgr* m_pFrameMgr;
  CLumoListenerList m_listeners;
  std::unique_ptr<CLumoAuxHost> m_pAuxHost;
  std::unique_ptr<CHostSettingsProvider> m_pSettings;
};

// ---- alert kinds (the alert list and the time-and-sales settings read them)
// 0 the strategy alerts, 1 the price alerts.
class CSymbolAlertStore {
 public:
  // Whether the strategy store's provider is available (kind 0 needs it); unset: not.
  static void SetStrategyStoreAvailable(std::function<BOOL()> available);
  // Kind 0 without an order-routing login and with the strategy store; kind 1 always.
  BOOL IsAlertHistoryAllowed(int nKind) const;
  CString GetAlertKindName(int nKind) const;  // texts 64119 and 64126
  // The allowed kinds in order; 1 when there is none.
  int GetAllowedAlertKinds(CUIntArray& kinds) const;
};
// Made on first use, for the program's life.
CSymbolAlertStore* GetSymbolAlertStore();
