#pragma once
// The docking trade panes of a main frame. Each trade pane of kind 1 or 3
// (order entry) is docking pane 6600 + its service's index; only the current
// one is open, and a switch puts the next in its place. Kind 2 panes are
// reports, shown in docking pane 6703. The manager is the frame's
// docking-pane manager, so callers that hold only that pointer reach the
// trade panes through it. Main thread only.
#include <afxwin.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "DealMgr.h"
#include "HookMembers.h"
#include "Order.h"
#include "TradeBar.h"
#include "TradeLayout.h"
#include "TradeMenus.h"
#include "XTPDockingPaneManager.h"

#define IDP_TRADE_PANE_ACTIVE 6600  // the first service's trade pane; any order pane's id means the order bar
#define IDP_TRADE_PANE_REPORT 6703  // the trade report pane

class CTradePane;  // TradePane.h

class CTradePaneMgr : public CXTPDockingPaneManager {
 public:
  // Its floating frames dock by the trade panes' own context.
  CTradePaneMgr();
  ~CTradePaneMgr() override;

  // A new trade pane; NULL for a number of 0 or less, one already taken, or a
  // kind other than 1, 2 or 3. The first pane of kind 1 or 3 becomes active.
  CTradePane* AddTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName);
  BOOL RemoveTradePane(int nNumber);
  // A pane by number; a negative number is the current one.
  CTradePane* FindTradePane(int nNumber) const;
  int GetTradePaneCount(int nKind) const;

  // The active trade pane (kind 1 or 3); 0 / NULL when none.
  int GetActiveTradePane() const { return m_nActive; }
  CTradePane* GetActiveTradePaneObj() const { return FindTradePane(m_nActive); }
  // FALSE (nothing changes) unless nNumber is a pane of kind 1 or 3.
  BOOL SetActiveTradePane(int nNumber);

  // The current trade pane's docking pane and 6703; NULL before they are created.
  CXTPDockingPane* GetActiveDockingPane() const {
    CXTPDockingPane* own = m_nActive ? FindPane(m_nActive) : nullptr;
    return own ? own : FindPane(IDP_TRADE_PANE_ACTIVE);
  }
  CXTPDockingPane* GetTradeReportPane() const { return FindPane(IDP_TRADE_PANE_REPORT); }

  // Opens or closes a docking pane and keeps the hidden flag; FALSE without the
  // pane. Any order pane's id stands for the order bar: the current pane.
  BOOL ShowTradePane(int nPaneID, BOOL bShow);
  // TRUE after ShowTradePane(nPaneID, FALSE) until it is shown again (one flag
  // for all order panes).
  BOOL IsTradePaneHidden(int nPaneID) const;

  // The dock mode of a docking pane (0 until set); 3 is the mode the status
  // bar sets while its trade buttons are hidden.
  int GetDockMode(int nPaneID) const;
  void SetDockMode(int nPaneID, int nMode);

  // Keys under which callers find docking panes (FindDockingPaneByKey).
  void RegisterPaneKey(LPCSTR lpszKey, int nPaneID);
  CXTPDockingPane* FindPaneByKey(LPCSTR lpszKey) const;

  // The menu of the trade panes of kinds 1 and 3: the title (disabled), a
  // separator, then one item per pane with the active one checked. Item ids
  // are kMenuBase + the pane number.
  enum { kMenuBase = 0x7000 };
  BOOL BuildTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const;
  // The same items appended to a menu that exists; FALSE without one.
  BOOL FillTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const;
  // The pane number of a trade-pane menu command; 0 for another command.
  int PaneOfMenuCommand(UINT nID) const;
  // Shows that menu at (x, y) under the status text for pOwner (NULL: the
  // frame) and returns the chosen pane number, 0 when nothing was chosen;
  // -1 when no menu could be made (no owner window, no order pane).
  int TrackPanePopup(int x, int y, LPCSTR lpszStatus, CWnd* pOwner = nullptr) const;

  // ---- per trading service
  enum { kFirstPane = 6600, kLastPane = 6619 };
  // The frame's stored bar properties: kind 0 the order bar, 1 the report
  // bar, 2 the report bar in the trade mode; visibility kept when absent,
  // direction 3 when absent.
  struct BarProps {
    std::function<void(int nKind, int& nVisible, int& nDirection)> load;
    std::function<void(int nKind, int nVisible, int nDirection)> save;
  };
  // One trade pane per trading service of the trading library (numbers 6600
  // upward, titled by string 37009 and the service's name; kind 3 for a
  // service of overseas orders, else 1), docking panes 6600 (the active
  // pane) and 6703 (the reports) on the frame at the stored directions, open
  // as the stored visibility says. FALSE without the frame or a service.
  BOOL CreateTradePanes(CFrameWnd* pFrame, BarProps props);
  // The bar properties saved, then the docking panes and the trade panes gone.
  void SavePaneState();
  BOOL IsInitialised() const { return m_bInit; }
  CTradePane* FindPaneByTSID(LPCSTR lpszTSID) const;
  CString GetActiveTSID() const;
  // Makes the pane the active service pane: the frame's group bar is rebuilt
  // (onActivated), the service's connection state applied and the service
  // made the trading library's active one. FALSE for no such pane.
  BOOL ActivateTradePane(int nNumber);
  std::function<void(CTradePane* pPane)> onActivated;
  // A notice to the external trade program: "%s:%s:%s" of the tag, the
  // pane's service and the text. The service's program (CDealMgr::GetTradeExe)
  // gets it as its one argument, through KorrWinExec's rule (a plain program
  // of the install folder, no shell); without one, or when it cannot take the
  // text, the frame does (onTradeExeText). Nothing without a pane or a bar.
  BOOL NotifyTradeExe(CTradePane* pPane, LPCSTR lpszTag, LPCSTR lpszText);
  // "F" with "%d:%d": the deal kind and trade type of the pane's current form.
  BOOL NotifyOrderKind(CTradePane* pPane);
  // "M" with the text.
  BOOL NotifyMessage(CTradePane* pPane, LPCSTR lpszText) { return NotifyTradeExe(pPane, "M", lpszText); }
  std::function<void(LPCSTR lpszNotice)> onTradeExeText;
  CTradePane* FindPaneByTradeBar(const CTradeBar* pBar) const;
  // The service's home document in its trade layout: the trading library's
  // home layout as group 508 (in place of one the layout has), and the
  // layout's "InitDoc" 508 unless the home layout's "DefaultHome" is 0.
  // FALSE for an empty id, no layout or a home layout that does not parse.
  BOOL ApplyHomeLayout(LPCSTR lpszTSID);
  // The trade document a service's pane opens on: its layout's "InitDoc",
  // 508 without one.
  int GetInitDoc(LPCSTR lpszTSID);
  // State 2 connected, 0 disconnected, 1 nothing; the service's pane keeps it.
  void OnTradeConnState(LPCSTR lpszTSID, int nState, int nFlag);
  // The trade actions the frame leaves to the manager: -1 one heap order
  // (the manager frees it) and -13 an array of orders (the sender's) go to
  // SendOrders, -8 hides pane lParam (6600 when 0), -5 the current pane's
  // connection state. 0 for other codes.
  LRESULT OnTradeAction(int nCode, LPARAM lParam);
  // Sends the orders through the trading library (copies of them; the
  // answers copied back), the frame the owner of the answers. An order the
  // service takes none of now (its trade date's flag 8) stops the whole
  // array: string 37021 shown and logged. The library's result, else 0.
  int SendOrders(CPtrArray& orders);
  // 7125 and 7126 hand a copy of the order (NULL: an empty one); other
  // commands build it from the prepared symbol (BuildSymbolOrder). When the
  // trade setting routes orders to the compact window (1 directly through
  // onCompactOrder, 2 posted as 1335 -22 with a heap copy) the order goes
  // there, except for 7126. Else the current pane takes it: a floating one
  // is shown, a hidden or closed one docked again where it was. FALSE when
  // nobody took it.
  BOOL SendOrderToTradePane(UINT nCommand, const COrder* pOrder, int nHint);
  std::function<void(const COrder& order)> onCompactOrder;
  // The order of a symbol command (6725/6727/6729 buy, 6726/6728/6730 sell,
  // 0 the form's side) from the prepared symbol, its trade type by command
  // and deal kind (nHint 0 whole lots, 1 odd lots override a stock one).
  // FALSE without a current pane, a prepared symbol of a tradable kind or an
  // order form to take the volume and market from.
  BOOL BuildSymbolOrder(UINT nCommand, COrder* pOut, int nHint);
  // The symbol that later symbol commands order: it must trade under a code
  // (or both legs of a futures spread), on a market and of a symbol type
  // the current service supports. FALSE (nothing prepared) otherwise.
  BOOL SetOrderSymbol(int nSymbolType, int nSubType, LPCSTR lpszSymbol, double dPrice);
  // The text after the symbol's first point is a market of the current service.
  BOOL IsSymbolMarketSupported(LPCSTR lpszSymbol) const;
  // The symbol's order commands appended to a menu when it can be prepared:
  // 6725, 6726, a separator, 6727, 6728 when it trades odd lots, else 6729,
  // 6730 (texts: the strings of the command ids). FALSE when it cannot.
  BOOL AppendSymbolOrderItems(CMenu& menu, int nSymbolType, int nSubType, LPCSTR lpszSymbol, double dPrice);
  CString GetPreparedSymbol() const { return m_symbol.strLeg1; }
  // The prepared symbol as the pages know it: a spread's product id, else leg 1.
  CString GetPreparedProductID() const;
  // Docks a pane (direction -1: where it is). The report pane goes beside the
  // view when at the left or right, or when the order bar is at the top;
  // an order pane when the report pane lies at the bottom; else at the
  // frame's edge. FALSE without the pane or a site.
  BOOL DockTradePane(CXTPDockingPane* pPane, int nDirection);
  // The report pane (bReport) or the current order pane docked at the side.
  BOOL DockReportPane(int nDirection, BOOL bReport);
  // Floating: its mini window shown; hidden to a side: slid out; docked:
  // neither hidden nor closed.
  BOOL IsPaneVisible(CXTPDockingPane* pPane) const;
  // A floating pane's window hidden (bHide), shown (bKeep) or toggled; when
  // shown, lifted to lie within the work area. FALSE for a docked pane.
  BOOL ShowFloatingFrame(CXTPDockingPane* pPane, BOOL bHide, BOOL bKeep);
  // The frame's trade view's bar, told of -5 with the panes' forms.
  std::function<CTradeBar*()> tradeViewBar;
  // The pane's service's web page (its configuration's web address) in a
  // new browser window; FALSE without a service, an address or a browser.
  BOOL OpenServiceWebPage(int nPaneID);
  // The floating frame's caption menu: every pane by its caption (the
  // service's name), the chosen one shown. The chosen pane id, 0 none.
  int TrackFloatingPaneMenu(int x, int y, CWnd* pOwner);
  // ---- the current pane's trade menus (its service's menu text)
  // "Trade", "Query" and "Book" as three popups; grouped: each group of
  // "Trade" a popup, then a separator and item 5069 (string 37022 of 37009).
  BOOL BuildTradeMenu(CMenu& menu);
  BOOL BuildTradeMenuGrouped(CMenu& menu);
  // The menu bar's controls of "TradeMenu2007" before nInsert; the number inserted.
  int BuildCommandBarMenu(CXTPControls* pControls, int nInsert);
  BOOL LookupMenuTarget(UINT nID, DWORD& dwTarget);
  CString LookupMenuParam(unsigned nCode);
  // A command item ("CMD"; an empty parameter: the item's own) posts its
  // code to the frame.
  BOOL RunMenuCommand(UINT nID, LPCSTR lpszParam);
  // A handler item: the class the service's view settings name for its code
  // (kind 4; its text kind 2, else the parameter), else the item's; made
  // only when it derives from CMenuCustomHandler, then its Action runs.
  BOOL RunMenuHandler(UINT nID, LPCSTR lpszParam);
  // The trade panes' own containers, floating frames and side panels.
  CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) override;
  // The active pane's service offers the market of the order's deal kind, or
  // of the symbol's exchange (".TW", ".TWO", ".TF", ".HK").
  BOOL CanTakeOrder(const COrder& order) const;
  BOOL CanTakeSymbol(LPCSTR lpszSymbol) const;
  // The symbol's deal kind as the trading library has it, and its order's
  // trade type (a spread's 10); 99 without a key or when it does not trade.
  static int GetSymbolDealKind(LPCSTR lpszSymbol, int* pTradeType = nullptr);
  // A symbol dragged or pointed at over a quote field: it (or both legs of a
  // spread) has a trading id, the field takes orders and the current service
  // trades the symbol type; then the trading cursor (999) shows.
  BOOL CanDropSymbol(int nSymbolType, LPCSTR lpszSymbol, int nField) const;
  static BOOL IsQuickOrderField(int nField);
  // The symbol command a field's price orders with (0: none).
  static UINT GetQuickOrderCommand(int nField);
  // Order bar 2 (top) or 3 (bottom), any other value is 3; report bar 0-3.
  int GetOrderBarDirection() const { return m_nOrderDir; }
  int GetReportBarDirection() const { return m_nReportDir; }
  void SetBarDirection(int nDirection, BOOL bReportBar);
  // The active report bar's layout follows its docking side.
  void OnReportBarDocked();
  // The toolkit's pane notice (10925) as the frame hears it: for panes 6600
  // and 6703 a shown pane (1) and a closed one (action 3) keep the hidden flag
  // true to what the user did; 1 then. 0 for the panes of other managers.
  LRESULT OnPaneNotify(WPARAM wCode, LPARAM lParam);

  // The trading-service id of the active trade pane of a docking-pane
  // manager; empty when it is no trade-pane manager or has no active pane.
  static CString GetActivePaneTSID(CXTPDockingPaneManager* pManager);

  // --- trade23 ---
  // The trade layout of a service (null or empty: the active pane's), made
  // and loaded on first use with the service type the trading proxy gives;
  // NULL when the trading library has no layout for it.
  CTradeLayout* GetTradeLayout(LPCSTR lpszTSID);
  // The service's layout as it is now (NULL when none was made or set), and
  // another in its place (the previous one freed first).
  CTradeLayout* GetPaneLayout(LPCSTR lpszTSID) const;
  void SetPaneLayout(LPCSTR lpszTSID, std::unique_ptr<CTradeLayout> pLayout);
  // The layout becomes the pane's service's; its bar, when it has no layout
  // handler yet, takes the one the layout names and the layout's markets.
  BOOL InstallTradeBarLayout(CTradePane* pPane, std::unique_ptr<CTradeLayout> pLayout, LPCSTR lpszTSID);
  // What the manager tells the frame's trade view while the active pane's
  // service connects (kept orders loaded, then the view told, then its tabs
  // loaded) or disconnects (the tabs stored, the kept orders saved, then the
  // view told). pStore keeps the kept orders (NULL: the user's file).
  struct TradeViewHooks {
    std::function<void(LPCSTR lpszTSID, BOOL bConnected, int nValue)> connChanged;
    std::function<void(BOOL bLoading)> exchangeTabViews;
  };
  const TradeViewHooks& GetTradeViewHooks() const { return m_viewHooks; }
  void SetTradeViewHooks(TradeViewHooks hooks, ITradeAppPropStore* pStore) {
    m_viewHooks = std::move(hooks);
    m_pPropStore = pStore;
  }
  // --- end trade23 ---

 private:
  std::vector<std::unique_ptr<CTradePane>> m_arrTradePanes;
  int m_nActive = 0;
  std::map<int, int> m_mapDockMode;
  std::map<int, BOOL> m_mapHidden;
  std::map<CString, int> m_mapKeys;
  BOOL m_bInit = FALSE;
  // The prepared symbol; an empty leg 1 when none.
  struct PreparedSymbol {
    CString strLeg1, strLeg2;
    int nType = 0, nSubType = 0;
    double dPrice = ORDER_MARKET_PRICE;
  } m_symbol;
  CFrameWnd* m_pFrame = nullptr;  // the frame the bars are owned by
  BarProps m_props;
  // The pane's order-entry bar, made on first use, shown in its docking pane.
  CTradeBar* EnsureTradeBar(CTradePane* pPane);
  // The current pane's report dialog in pane 6703, the others' hidden.
  void ShowActiveReport();
  // The current pane's bar in its docking pane, opened where the previous
  // pane (nFrom, 0 none) was unless the order bar is hidden; the others closed.
  void ShowActiveTradeBar(int nFrom = 0);
  static BOOL IsOrderPaneID(int nPaneID) { return nPaneID >= kFirstPane && nPaneID <= kLastPane; }
  // The hidden-flag key of a pane: every order pane shares the first's.
  static int HiddenKey(int nPaneID) { return IsOrderPaneID(nPaneID) ? kFirstPane : nPaneID; }
  // While the manager itself opens and closes order panes, their notices are not the user's.
  BOOL m_bSwitching = FALSE;
  BOOL m_bMakingPanes = FALSE;  // CreateTradePanes' first bar and report
  int m_nOrderDir = 3, m_nReportDir = 3;
  // The order pane shows until the user closes it; the reports wait to be asked.
  int m_nOrderVisible = 1, m_nReportVisible = 0;
  int m_nReportTradeMode = 0;  // the report bar's trade-mode flag, as stored
  // --- trade23 ---
  void OnActiveServiceConn(LPCSTR lpszTSID, BOOL bConnected, int nValue);
  std::map<CString, std::unique_ptr<CTradeLayout>> m_layouts;
  // The connected services with the accounts they had when they came up.
  std::map<CString, CTradeServiceZepht> m_connected;
  TradeViewHooks m_viewHooks;
  ITradeAppPropStore* m_pPropStore = nullptr;  // not owned
  // --- end trade23 ---
};

// The docking pane registered under the key in a trade-pane manager; NULL for
// another manager, a null or empty key, or a key nobody registered.
CXTPDockingPane* FindDockingPaneByKey(CXTPDockingPaneManager* pManager, LPCSTR lpszKey);

ZEPH_HOOKS(CTradePaneMgr::TradeViewHooks, connChanged, exchangeTabViews)
