#pragma once
// What the single-symbol pane asks of its child windows, and the table of the
// child kinds' run-time classes. The windows live above this layer
// (symbolwin/ and the charts): they implement ITickChild, and the program
// registers their classes at start-up.
#include <afxwin.h>

#include <functional>
#include "HookMembers.h"

class CStockKey;
class CTickModeData;

class ITickChild {
 public:
  virtual ~ITickChild() = default;
  virtual CWnd* GetChildWnd() = 0;
  virtual void SetOwnerPane(CWnd* pPane) = 0;
  virtual void SetHtmlSink(void* pSink) = 0;
  // Creates the window under pParent with control id nIndex + 1; TRUE when it exists.
  virtual BOOL EnsureCreated(CWnd* pParent, int nIndex) = 0;
  virtual void OnShowChild(BOOL bShown) = 0;
  // kind as the market-data service numbers it; bMatched when the record is the pane's symbol's.
  virtual void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) = 0;
  virtual void OnSymbolChange() = 0;
  virtual void OnFontChange() = 0;
  virtual void OnColorChange() = 0;
  virtual void OnReload() = 0;
  virtual void OnSettingsChange() = 0;
  virtual void OnPaneShow(BOOL bShown) = 0;
  virtual void FlushPendingUpdate() = 0;
  // The page's data notices are switched on or off (the page shown or left).
  virtual void EnableDataNotify(BOOL bOn) = 0;
  virtual BOOL IsAvailable() = 0;
  // The mouse is over the child (the pane's drawing-tool host prefers it).
  virtual BOOL IsMouseInside() = 0;
  // Draws the child into a copy or print DC (its origin at the child's place).
  virtual void DrawTo(CDC* pDC, int nScale) = 0;
  // What the pane's layouts ask of their first and second child.
  virtual int GetHalfWidth(CDC* pDC, RECT rc) = 0;
  virtual int GetHalfHeight(CDC* pDC, RECT rc) = 0;
  virtual int CalcLayoutWidth(CDC* pDC) = 0;
  virtual int GetPreferredHeight(CDC* pDC) = 0;
  virtual int GetTwoRowHeight(CDC* pDC) = 0;
  virtual int GetQuoteColumnWidth(CDC* pDC) = 0;
  virtual int GetCharHeight(CDC* pDC, int nRole, BOOL bSmaller, BOOL bPlusOne) = 0;
};

// Where a single-symbol child outside a pane's own layout finds its data:
// the tick pane, or a compact quote strip with its own key, settings and
// off-screen surface. Children and their containers walk up their parents
// to the first owner (FindTickChildOwner).
class ITickChildOwner {
 public:
  virtual ~ITickChildOwner() = default;
  virtual CStockKey* GetOwnerStockKey() = 0;
  virtual CDC* GetOwnerMemDC(int cx, int cy, BOOL bRecreate) = 0;
  virtual CTickModeData* GetOwnerModeData() = 0;
  // A tick pane answers whether it still lives (its page record); an owner
  // outside any pane always answers TRUE, so that its windows draw.
  virtual BOOL IsOwnerAlive() = 0;
  // The owner is a tick pane (not a compact strip).
  virtual BOOL IsTickPaneOwner() = 0;
};
// The first owner among pFrom and its parents; null when none.
ITickChildOwner* FindTickChildOwner(CWnd* pFrom);

// A container of up to four single-symbol children made by class, driven by
// windows that know it only by its class name (the compact strips).
class ITickChildContainer {
 public:
  static constexpr int kChildren = 4;
  virtual ~ITickChildContainer() = default;
  // Before the window is made: the children's classes and tab titles (a negative id gives no tab).
  virtual void SetChildClasses(CRuntimeClass* const pClasses[kChildren]) = 0;
  virtual void SetTabTitleIds(const int nIds[kChildren]) = 0;
  virtual void SetShowTabs(BOOL bShow) = 0;
  virtual BOOL SelectTab(int nIndex) = 0;
  virtual void RepaintChildren() = 0;
};

// Kinds 1 to 50; kind 46 and kinds outside have no class. A kind without a
// registered class shows the placeholder class (registered as kind 0). Kinds
// 47 to 50 are the mainland markets' ranking pages.
class CTickChildClassTable {
 public:
  static constexpr int kKinds = 51;
  static BOOL Register(int nKind, CRuntimeClass* pClass);
  static CRuntimeClass* GetAt(int nKind);
};

// What the single-symbol windows ask of the program above the page layer;
// set by the program's wiring, an unset member answers "no".
struct TickChildHooks {
  // The performance log is on (slow notifications and queue dumps are logged).
  std::function<BOOL()> fnLogPerformance;
  // Opens an address in the pane's main frame (a group's page).
  std::function<BOOL(CWnd* pPane, const CString& strUrl)> fnOpenUrl;
  // The pane stands in its main frame's active page (its timers act only then).
  std::function<BOOL(CWnd* pPane)> fnIsInActivePage;
  // A double-clicked quote field of a symbol, for the main frame's trade pane
  // (its HandleTradeField): FALSE when nothing took it.
  std::function<BOOL(CWnd* pFrom, CStockKey* pKey, int nField, int nValue)> fnTradeField;
  // Whether the trade pane would take the field (nothing is sent): the cursor over a value.
  std::function<BOOL(CWnd* pFrom, CStockKey* pKey, int nField)> fnCanTradeField;
  // The main frame's bar the symbol-alert manager hosts its marks on (null: no marks).
  std::function<CWnd*(CWnd* pFrom)> fnAlertIconBar;
  // A click on a mark ends the bar's marked showing (the bar stays as it is).
  std::function<void(CWnd* pBar)> fnClearAlertBarShown;
  // The configured kinds ("1,2,3,...") of a symbol type and sub-type; FALSE for none.
  std::function<BOOL(CWnd* pPane, int nType, int nSubType, CString& strKinds)> fnSymbolTickModes;
  // The login's real-time right for an exchange (unset: the directory's check).
  std::function<BOOL(int nExch)> fnIsRealtime;
  // Posts a typed command with its text to the pane's main frame.
  std::function<void(CWnd* pFrom, int nCode, LPCSTR lpszText)> fnPostTypedCommand;
  // The active pane of the main frame's current view while a page document is
  // active (null otherwise): the charts that take tools only in the page in use.
  std::function<CWnd*(CWnd* pFrom)> fnCurrentViewPane;
};
ZEPH_HOOKS(TickChildHooks, fnLogPerformance, fnOpenUrl, fnIsInActivePage, fnTradeField, fnCanTradeField,
           fnAlertIconBar, fnClearAlertBarShown, fnSymbolTickModes, fnIsRealtime, fnPostTypedCommand, fnCurrentViewPane)
TickChildHooks& GetTickChildHooks();
