#pragma once
// The application interface of the alert libraries (the symbol-alert manager
// and the alert engine): the program implements ILumoApp and hands it to
// InitLumoSymbolAlertMgr; the libraries call its operations by slot, so the
// order of the virtual operations below is fixed. Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

// A listener of the host, the colour provider or the font provider: its
// first (only) operation is what the program calls.
class ILumoListener {
 public:
  virtual void OnLumoNotify(int nValue) = 0;

 protected:
  ~ILumoListener() = default;
};

// Small services that need the program's trading and symbol knowledge.
class ILumoAuxHost {
 public:
  virtual int Reserved0() = 0;
  virtual int Reserved1() = 0;
  virtual CString FormatNumber(double dValue) = 0;
  virtual CString GetActiveServiceName() = 0;
  virtual BOOL IsNumericText(LPCSTR lpszText) = 0;
  virtual BOOL ShowHtmlMessage(LPCSTR lpszAddress, LPCSTR lpszHtml, HWND hParent) = 0;
  virtual int EnterModuleState(void* pReserved1, void* pReserved2) = 0;
  virtual CString GetTradeID(LPCSTR lpszSymbol) = 0;
  virtual BOOL ResolveSymbol(HWND hWnd, LPCSTR lpszText, CString& strID, CString& strName) = 0;
  virtual BOOL IsEqual(double a, double b) = 0;
  virtual BOOL IsGreaterOrEqual(double a, double b) = 0;
  virtual BOOL IsLessOrEqual(double a, double b) = 0;
  virtual ~ILumoAuxHost() = default;
};

class ILumoColorProvider {
 public:
  virtual int GetStyle() = 0;
  virtual COLORREF GetIndexedColor(int nIndex) = 0;
  virtual int HasScheme() = 0;
  virtual COLORREF GetSymbolColor(LPCSTR lpszSymbolID) = 0;
  virtual COLORREF GetSchemeColor(int nIndex, int nVariant) = 0;
  virtual int HasSchemeToo() = 0;
  virtual COLORREF GetSymbolPriceColor(LPCSTR lpszSymbolID, double dValue) = 0;
  virtual int AddListener(ILumoListener* pListener) = 0;
  virtual int RemoveListener(ILumoListener* pListener) = 0;
  virtual ~ILumoColorProvider() = default;
};

class CFontRef;
// The font manager's fonts as the libraries ask for them. Cached fonts are
// the manager's; created ones are the caller's to delete.
class ILumoFontProvider {
 public:
  virtual void* GetSysParamLink() = 0;
  virtual int GetFontFaces(CString& strDigitFace, CString& strTextFace) = 0;
  // Cached fonts (0 on failure): by face, size and weight; by kind (0 the
  // text face, 1 and 2 the digit face), face (empty: the kind's) and size (0
  // or less: the default); by kind and size; the text font by size.
  virtual int GetFontByFace(LPCSTR lpszFace, int nSize, BOOL bBold, CFontRef** ppFont) = 0;
  virtual int GetFontByKindFace(int nKind, LPCSTR lpszFace, int nSize, CFontRef** ppFont) = 0;
  virtual int GetFontByKind(int nKind, int nSize, CFontRef** ppFont) = 0;
  virtual int GetTextFont(int nSize, CFontRef** ppFont) = 0;
  // New fonts outside the cache, as the first two look-ups: null on failure.
  virtual CFontRef* CreateFontByFace(LPCSTR lpszFace, int nSize, BOOL bBold) = 0;
  virtual CFontRef* CreateFontByKindFace(int nKind, LPCSTR lpszFace, int nSize) = 0;
  // The size that many steps away on the manager's ladder; -1 without a manager.
  virtual int StepFontSize(int nSize, int nSteps) = 0;
  virtual BOOL IsFaceInstalled(LPCSTR lpszFace) = 0;
  virtual BOOL IsLadderSize(int nSize) = 0;
  virtual int AddListener(ILumoListener* pListener) = 0;
  virtual int RemoveListener(ILumoListener* pListener) = 0;
  virtual ~ILumoFontProvider() = default;
};

class ILumoSettingsProvider {
 public:
  virtual int GetAppValue(CString& strValue, LPCSTR lpszKey) = 0;
  virtual int GetSetting(CString& strValue, LPCSTR lpszName) = 0;
  virtual int SetSetting(LPCSTR lpszName, LPCSTR lpszValue) = 0;
  virtual int GetServiceValue(CString& strValue, LPCSTR lpszName) = 0;
  virtual ~ILumoSettingsProvider() = default;
};

// The interface ids of ILumoApp::GetInterface.
enum {
  LUMO_IF_ALERTMGR = 7,           // the alert engine (CZephAlertMgr)
  LUMO_IF_SYMBOLALERTMGR = 17,    // GetILumoSymbolAlertMgr
  LUMO_IF_SYMBOLALERTDATA = 18,   // GetILumoSymbolAlertData
  LUMO_IF_SETTINGS = 20,          // the host's ILumoSettingsProvider
};

class ILumoApp {
 public:
  virtual int GetLoginState() = 0;  // 0 logged in, 1 not, 2 no main frame
  virtual int GetAppValue(CString& strValue, LPCSTR lpszKey) = 0;
  virtual int GetUserValue(CString& strValue, LPCSTR lpszKey) = 0;
  virtual int QueryValue2() = 0;
  virtual int QueryValue3() = 0;
  virtual ILumoFontProvider* GetFontProvider() = 0;
  virtual ILumoColorProvider* GetColorProvider() = 0;
  virtual HMENU GetSymbolMenu(LPCSTR lpszSymbolID) = 0;
  virtual BOOL RunSymbolCommand(LPCSTR lpszText, int nMode) = 0;
  virtual int SearchSymbol(HWND hOwner, CString& strSymbol, CString& strName, int nFlags) = 0;
  virtual int EditSymbolLists(void* pArgument) = 0;
  virtual int NotifyListsChanged(int nFlag, LPCSTR lpszText) = 0;
  virtual int AddSymbolToList(HWND hOwner, LPCSTR lpszSymbolID, int nGroup) = 0;
  virtual int TrackMenu(HMENU hMenu, int nUnused, int x, int y, HWND hWnd) = 0;
  virtual BOOL CanOpenDialog() = 0;
  virtual int AddListener(ILumoListener* pListener) = 0;
  virtual int RemoveListener(ILumoListener* pListener) = 0;
  virtual void* GetInterface(int nID) = 0;
  virtual ILumoAuxHost* GetAuxHost() = 0;
  virtual int ReservedQuery() = 0;
  virtual ~ILumoApp() = default;
};

// ---- the symbol-alert manager (zephLumoSymbolAlertMgr): the alert windows'
// library, which reaches the program through the host. Its data store is
// the LumoSymbolAlertData library's.
class CToolTipCtrl;
struct StrategyStoreData;

// The alert inspection bar as the manager drives it: a floating list of one
// symbol's fired alerts, filled from GetAlertList of the manager.
class IAlertPopup {
 public:
  virtual ~IAlertPopup() = default;
  virtual void Refresh() = 0;
  virtual void RefreshAndPaint() = 0;
  virtual void MoveTo(const POINT* pScreen) = 0;
  virtual void Show(BOOL bShow) = 0;
  virtual void Clear() = 0;
  virtual void SetSymbol(const CString& strSymbol) = 0;
  virtual CString GetSymbol() = 0;
  virtual void SetOwnerId(int nOwner) = 0;
  virtual int GetOwnerId() = 0;
};

// One symbol's icon place handed to the manager: the symbol id and the
// icon's rectangle in the owner's client coordinates (empty: hidden).
struct SymbolAlertIconItem {
  CString strSymbolID;
  RECT rcIcon{0, 0, 0, 0};
  int nReserved1 = 0;
  int nReserved2 = 0;
};
using SymbolAlertIconItems = std::vector<SymbolAlertIconItem>;

class ILumoSymbolAlertMgr {
 public:
  virtual ILumoApp* GetApp() = 0;
  // The icons of the user's symbol alerts an owner window shows (a symbol
  // with no active alert has its place but draws nothing). Registering
  // takes the items' symbols for the owner, with the owner's tooltip, which
  // explains an icon under the mouse (null: no tips); the bar is passed
  // through: the bar window whose IAlertPopup the manager shows, placed under
  // the icon, with the symbol's fired alerts while the mouse is on the icon
  // (a click keeps it shown). Each answers the number of items it took.
  virtual int RegisterAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int nFlag, void* pBar,
                                 CToolTipCtrl* pToolTip) = 0;
  virtual int RemoveAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int nFlag, int nReserved) = 0;
  // The items' icons take the items' rectangles (nFlag 1 shown, 0 hidden).
  virtual int MoveAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int nFlag, int nReserved) = 0;
  // Draws the items' registered icons of symbols with alerts; TRUE when one was drawn.
  virtual BOOL DrawAlertIcons(HWND hOwner, CDC* pDC, const SymbolAlertIconItems& items, int nReserved) = 0;
  // Forgets every icon of the owner.
  virtual void ResetAlertIconOwner(HWND hOwner, LPCSTR lpszReserved) = 0;
  virtual BOOL HasSymbolAlerts(LPCSTR lpszSymbolID) = 0;
  // The mouse over the owner (code 0 a move, 1 a click; client coordinates):
  // over a shown icon of a symbol with alerts the tip tells its alerts; TRUE
  // when the point was on such an icon.
  virtual BOOL OnAlertIconMouse(int nCode, HWND hOwner, POINT pt, int nReserved) = 0;
  virtual void OnAlertIconMouseLeave(HWND hOwner) = 0;
  // The owner's text font (copied; null keeps the tip's own): the owner's tip shows in it.
  virtual void SetFont(CFont* pFont, HWND hOwner) = 0;
  // The owner's colours changed: its shown icons are drawn again and an open tip closes.
  virtual void OnColorChange(HWND hOwner) = 0;
  // The inspection bar's side: the fired alerts of the symbol it shows,
  // newest first, from position nFirst; their number; the bar going away;
  // the bar hidden (by its frame or by the program).
  virtual void GetAlertList(IAlertPopup* pPopup, int nFirst, int nCount,
                            std::vector<std::shared_ptr<StrategyStoreData>>& out) = 0;
  virtual int GetAlertCount(IAlertPopup* pPopup) = 0;
  virtual void UnregisterPopup(IAlertPopup* pPopup) = 0;
  virtual void OnPopupHidden(IAlertPopup* pPopup) = 0;
  // After a click inside an owner's icon: nonzero when the click is to open
  // the icon's symbol (the icon is registered and its symbol has alerts).
  virtual int ConfirmMarkClick(HWND hOwner, const SymbolAlertIconItem& item) = 0;

 protected:
  ~ILumoSymbolAlertMgr() = default;
};

// Takes the host (kept, not owned); FALSE for a null host.
BOOL InitLumoSymbolAlertMgr(ILumoApp* pApp);
void FiniLumoSymbolAlertMgr();
// Null until InitLumoSymbolAlertMgr.
ILumoSymbolAlertMgr* GetILumoSymbolAlertMgr();
