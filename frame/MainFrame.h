#pragma once
// The main window: menu, status bar and the first view. The frame manager
// (CFrameMgr) makes and owns every main frame; a frame tells its manager when it
// is gone.
#include <afxwin.h>
#include <afxext.h>

#include <functional>
#include <map>
#include <memory>

#include "ColorScheme.h"
#include "MainStatusBar.h"
#include "TradePaneMgr.h"
#include "TradePaneSite.h"

class CFrameMgr;
class CNoticeWnd;
class CQuoteView;
class CXTPCommandBars;
class CStockAttr;
class CMenuItemData;

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame(CFrameMgr* pMgr, const CString& version);
  ~CMainFrame() override;

  // The idle command update of the frame and all its descendants.
  void OnIdleUpdate(int nFlag);
  int GetIdleUpdateCount() const { return m_nIdleUpdates; }

  CColorScheme* GetColorSchemeMember() { return m_pColorScheme.get(); }
  // The frame's docking panes are its trade panes.
  CXTPDockingPaneManager* GetDockingPaneManager() { return &m_tradePanes; }
  CTradePaneMgr* GetTradePaneMgr() { return &m_tradePanes; }
  // The status bar's trade buttons over this frame's trade panes; made once the
  // trade panes exist.
  BOOL CreateTradeButtons() { return m_status.CreateTradeButtons(&m_tradeSite); }
  // No command bars yet, so no page has a configured address.
  BOOL GetPageAddress(LPCSTR lpszPage, CString& strAddress);
  CQuoteView* GetQuoteView() const { return m_pView; }
  CMainStatusBar& GetStatusBar() { return m_status; }
  // The frame's command bars with the program toolbar; NULL before creation.
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }

  // Set when the user picks the searching symbol list's "more" item: the
  // symbol confirmation opens the symbol search dialog for the typed text.
  BOOL m_bMoreResults = FALSE;
  // The quote service warning strip; null when it could not be made.
  CNoticeWnd* GetNoticeWnd() const { return m_pNoticeWnd.get(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnToolsControls();
  afx_msg void OnAppExit();
  afx_msg void OnUpdateTradeCommand(CCmdUI* pCmdUI);
  afx_msg void OnDestroy();
  // A bar's control made from a resource: the program toolbar builds its groups.
  afx_msg LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  CFrameMgr* m_pMgr;  // not owned; it owns this frame
  CString m_version;
  CQuoteView* m_pView = nullptr;  // deletes itself with its window
  // Before the status bar, whose trade buttons point at them.
  CTradePaneMgr m_tradePanes;
  CTradePaneSite m_tradeSite{&m_tradePanes};
  CMainStatusBar m_status;
  std::unique_ptr<CColorScheme> m_pColorScheme;
  std::unique_ptr<CXTPCommandBars> m_pCommandBars;
  int m_nIdleUpdates = 0;
  std::unique_ptr<CNoticeWnd> m_pNoticeWnd;

  // --- url dispatch and commands ---
 public:
  // What the page documents of the workspace answer the frame. Unset members:
  // no page template (no page opens, logged) and no active page.
  struct PageServices {
    // Opens an address in a page tab (-1 the active one); "page://" empties it.
    std::function<BOOL(int nTab, const CString& strUrl, int nFlags)> openPageForTab;
    // The active page view's symbol and symbol-list name; FALSE without one.
    std::function<BOOL(CString& strSymbol, CString& strListName)> currentSymbol;
    // The current view takes a typed command text; TRUE when it handled it.
    std::function<BOOL(const CString& strText)> executeCommandText;
    // The current view takes a symbol (its panes, then message 1537); TRUE when taken.
    std::function<BOOL(const CString& strSymbol)> applySymbol;
    // The active page shows a quote board (pane kind 4) in its active pane.
    std::function<BOOL()> activePaneIsQuoteBoard;
  };
  void SetPageServices(PageServices services) { m_pageServices = std::move(services); }

  // One dispatch for every address: "command://" addresses post their command
  // (or run the strategy store or a plug-in), "ohttp"/"ohttps" open in a
  // separate browser, anything else opens as a page. TRUE when a command
  // address was recognised or a page opened.
  BOOL OpenUrl(const CString& strUrl, int nFlags);
  BOOL DispatchCommandUrl(const CString& strUrl, int& nCommand);
  BOOL OpenStrategyStore();
  BOOL RunPluginCommand(LPCSTR lpszArgs, BOOL bShow);
  // Open flags: 2 no error message, 4 not into the recent-file list.
  BOOL OpenPageDocument(LPCSTR lpszUrl, int nFlags);
  BOOL OpenPageUrl(LPCSTR lpszUrl, int nFlags);
  int ShowOpenError(UINT nID, LPCSTR lpszUrl, UINT nFlags);
  // The first address of the sales-menu list (the code is not used).
  BOOL GetCommandCodeText(int nCode, CString& strUrl);
  void GetStartPageChoice(int nIndex, CString& strUrl, CString& strName);
  BOOL AppendPageSymbolQuery(CString& strUrl);

  // Typed commands and the symbol box. Entry sources: 5014 and 5018 typed
  // into a box (5018 defers a symbol page), 5016 and 5017 open the symbol page
  // of kind 1 or 0.
  void PostTypedCommand(int nCode, LPCSTR lpszText);
  void SetTypedCommandText(LPCSTR lpszText) { m_strTypedText = lpszText ? lpszText : ""; }
  const CString& GetTypedCommandText() const { return m_strTypedText; }
  const CString& GetConvertedTypedText() const { return m_strConvertedText; }
  int GetTypedCode() const { return m_nTypedCode; }
  BOOL RunEntryText(LPCSTR lpszText, int nSource);
  BOOL ExecuteTypedText(CString strText, int nKind, int nSource);
  BOOL IsTypedCode(const CString& strText, CString& strCode);
  BOOL OpenPageNumber(LPCSTR lpszText);
  BOOL ResolveSymbolText(LPCSTR lpszText, CString& strSymbol);
  BOOL ApplySymbolToView(LPCSTR lpszSymbol, BOOL bDeferred);
  BOOL OpenSymbolPage(LPCSTR lpszSymbol, int nKind, int nRetry);
  void DeferSymbolPage(LPCSTR lpszSymbol, BOOL bKind1);
  // The symbol box's text, trimmed; empty without a box.
  CString GetSymbolBoxText();
  // The edit of the first visible tool bar's symbol box on the frame's
  // monitor; NULL without one (no bar is shown for it).
  CWnd* FindSymbolBox(BOOL bShowIfNone);
  // Writes the text into the symbol box (its caret after it), focused when asked.
  // The trade targets of the symbol are not in the program yet.
  void SetSymbolText(LPCSTR lpszSymbol, BOOL bFocus, BOOL bShowBox, int nTargets);
  // The symbol box's commands: 5013 the box itself, 5014 go, 5015 search,
  // 5016 and 5017 the symbol page of kind 1 or 0; 6479 runs the box's text.
  void OnSymbolBoxCommand(UINT nID);

  // Symbol menus: the caller shows the menu and deletes it.
  CMenu* GetSymbolMenu(CStockAttr* pAttr);
  CMenu* BuildSymbolMenu(int nType, int nSubType, LPCSTR lpszSymbol);
  CMenu* GetEmptySymbolMenu(int, int) { return nullptr; }
  // The entry of a symbol-menu command (ids 3501-4000); FALSE when none.
  BOOL GetSymbolMenuEntry(UINT nID, CString& strUrl, CString& strText) const;
  // The configuration menus' entries (ids 2001-3500), filled by the menu
  // builder; a module entry takes its address from news list 5000.
  void SetMenuCommandEntry(UINT nID, LPCSTR lpszUrl, LPCSTR lpszText, LPCSTR lpszDesc, BOOL bModule);
  void ClearMenuCommandEntries() { m_menuEntries.clear(); }
  // Command 2001-3500: the entry's address with the symbol box's symbol put in.
  void OnMenuSymbolCommand(UINT nID);

  // The frame's own commands before the class map's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // The commands of URL dispatch, pages, typed text and symbol menus; FALSE
  // when the id is none of them.
  BOOL RouteUrlCommand(UINT nID, int nCode, void* pExtra);

 private:
  struct MenuEntry {
    CString strUrl, strText, strDesc;
    BOOL bModule = FALSE;
  };
  void RunCommand(UINT nID);
  BOOL RunSymbolSearch(const CString& strText, CString& strSymbol);
  BOOL UpdateCommand(UINT nID, CCmdUI* pCmdUI);
  void OnReadPackage(BOOL bSymbolLists);
  void OnSymbolMenuEntry(UINT nID);
  void OnSymbolExtAttr();
  void AddMenuEntries(CMenu& menu, const CMenuItemData& item, UINT& nNextId);

  PageServices m_pageServices;
  CString m_strTypedText;
  CString m_strConvertedText;
  int m_nTypedCode = -1;
  CString m_strReadPageFolder;
  CString m_strReadListFolder;
  std::map<UINT, MenuEntry> m_symbolMenuEntries;  // ids 3501-4000
  std::map<UINT, MenuEntry> m_menuEntries;        // ids 2001-3500
};
