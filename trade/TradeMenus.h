#pragma once
// The trade menus of a trading service, from its trade layout's menu text:
// sections "Trade", "Query" and "Book" of "PopupMenu" groups of "MenuItem"s
// for plain menus, and "TradeMenu2007" for the menu bar's controls. Plain
// items are numbered from 6705 on each build, the menu bar's from 6800 to
// 6899: both sit in the menu bar at once (the frame fills its plain pop-ups
// 6911-6913 after inserting the pane's controls), so the ranges must differ,
// and 6800-6899 meets neither the order commands 6725-6730 nor the frame's
// 6900s. An item's "Url" is a point packed
// into 32 bits (x, a trade document + 500, low; y, its view, high), and
// (0, 0) marks an item served by a command or a handler.
#include <afxwin.h>

#include <map>

class CXTPControls;
class CXTPPropExchangeXMLNode;

enum { kTradeMenuFirstID = 6705, kTradeBarMenuFirstID = 6800, kTradeBarMenuLastID = 6899 };
inline BOOL IsTradeBarMenuID(UINT nID) { return nID >= kTradeBarMenuFirstID && nID <= kTradeBarMenuLastID; }

// What an item of a handler keeps: the view-setting code ("Footer") under
// which the service may name its text and class, and the class it names.
struct CTradeMenuHandlerRec {
  int nCode = -1;
  CRuntimeClass* pClass = nullptr;
};

// What the latest builds produced, kept by the trade pane.
struct CTradeMenuState {
  std::map<UINT, DWORD> targets;                  // plain items: id -> packed Url
  std::map<UINT, CTradeMenuHandlerRec> handlers;  // menu-bar items with Url (0, 0)
  std::map<unsigned, CString> params;             // code -> "Param"
};

DWORD PackMenuPoint(POINT pt);

// "Trade" as one popup (its groups apart by separators; bGrouped: a popup per
// group), "Query" and "Book" one popup each (a separator after each group),
// appended under their "Text". The targets are emptied first. FALSE
// without a menu or a menu text.
BOOL BuildTradeMenuFromXml(CXTPPropExchangeXMLNode* pRoot, CMenu& menu, CTradeMenuState& state, BOOL bGrouped);
// The "TradeMenu2007" items as controls (depth 0 before nInsert); the
// handler records of the earlier build's range cleared and ids from 6800
// (items past 6899 are left out, logged). The number of controls inserted at depth 0.
int BuildCommandBarMenuFromXml(CXTPPropExchangeXMLNode* pRoot, CXTPControls* pControls, int nInsert,
                               CTradeMenuState& state);
// One level of "MenuItem"s: submenus as pop-ups (an id only at depth 0),
// others as buttons with the packed Url as tag, "Param" and "Text".
void AddMenuControls(CXTPPropExchangeXMLNode* pNode, CXTPControls* pControls, UINT& nID, int nDepth, int& nInsert,
                     CTradeMenuState& state);

// A handler of menu items the trading service names (created by class name;
// only classes derived from this one are made; never given a window).
class CMenuCustomHandler : public CWnd {
  DECLARE_DYNCREATE(CMenuCustomHandler)

 public:
  ~CMenuCustomHandler() override = default;
  // The item's action with its text for the service: the address opened in
  // the program's browser window. FALSE when it did not open.
  virtual BOOL Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec);
};

// The address in a new, visible browser window; FALSE without an address,
// a browser or a started navigation.
BOOL OpenInNewBrowser(LPCSTR lpszUrl);
// Posts body bytes (none: a plain GET) with header lines in a new, visible
// browser window. FALSE without a browser or a started navigation.
BOOL PostInNewBrowser(LPCSTR lpszUrl, LPCSTR lpszHeaders, const BYTE* pBody, int nLength);
