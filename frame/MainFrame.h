#pragma once
// The main window: an MDI frame whose children are the page tabs (one child
// frame with a page document each), with the command bars, the status bar
// with the page tabs, the trade panes, dialog bars and a hidden embedded
// browser. The frame manager (CFrameMgr) makes and owns every main frame and
// hears 1461 when one has closed or refused to close. Several may be open;
// each has a frame index 1 to 15, kept in the 4 extra bytes of its window
// class "PeloMainWnd", that selects its registry key.
#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>

#include <functional>
#include <memory>
#include <vector>

#include "BookmarkMenu.h"
#include "ColorScheme.h"
#include "CommandIdPool.h"
#include "DataInspectBar.h"
#include "FontSet.h"
#include "HookMembers.h"
#include "LumoPane.h"
#include "MainStatusBar.h"
#include "NewsBarModeData.h"
#include "PageDocHost.h"
#include "RecentPages.h"
#include "RegConfig.h"
#include "TradePaneMgr.h"
#include "TradePaneSite.h"
#include "TradeView.h"  // --- trade23 ---
#include "MatchReportBarData.h"
#include "TradeReportModeData.h"
#include "XTPFrameWnd.h"
#include "ZephHtmlCtrl.h"

class CAutoPlayListSet;
class CAlertInspectBar;
class CListID;
class CStockKey;
class CMatchReportBarHost;
class CNewsBarHost;
class CNewsNoticeBar;
class CWebNoticeBar;
class CChildFrame;
class CFrameMgr;
class CNoticeWnd;
class CPageDocTemplate;
class CToolMgr;
class CXTPCommandBars;
class CXTPToolBar;
class CXTPControl;
class CZephToolBar;
class CXTPControls;
class CXTPCommandBar;
class CXTPPropExchangeXMLNode;
class CTradeMenuButton;
struct XTP_COMMANDBARS_CREATECONTROL;
class CStockAttr;
class CMenuItemData;
class CZephtView;
class CzephDoc;
class COrder;
class CPageViewWnd;

// The trade action of order, quote and alert windows and the trading library
// (wParam a negative action code, lParam as the code has it).
#define WM_TRADE_ACTION (WM_USER + 311)       // 1335
#define WM_OPEN_TRADE_QUERY (WM_USER + 351)   // 1375: group (low word), tab (high word); a CTradeViewRequest*
#define WM_OPEN_STRATEGY_DEAL (WM_USER + 352) // 1376: as 1375
#define WM_OPEN_ORDER_LIST (WM_USER + 353)    // 1377: a CPtrArray* of COrder*
#define WM_TRADE_VIEW_COMMAND (WM_USER + 450) // 1474: a group command (500-514)
#define WM_SYMBOL_MSG_525 (WM_USER + 525)     // 1549: a symbol text, a flag

// What the trade view's messages carry on the heap: the receiver frees it.
class CTradeViewRequest {
 public:
  virtual ~CTradeViewRequest() = default;
};
// An order handed to the trade view (1375).
class CTradeOrderRequest : public CTradeViewRequest {
 public:
  COrder* pOrder = nullptr;  // owned
  ~CTradeOrderRequest() override;
};
// Action -18: a symbol for the trade pane (target 1) or the page (2).
struct CTradeSymbolRequest {
  CString strSymbol;
  BOOL bIntTarget = FALSE;  // the variant holds an integer
  int nTarget = 0;
};
// Action -10: a group to show for an order kind.
struct CTradeGroupRequest {
  int nKind = 0;
  int nTarget = 0;
};
// A trade command text split into its parts (RunTradeCommandText).
struct CTradeCommandText {
  int nFields = 0;
  CString strKind, strTSID;
  BOOL bQuery = FALSE, bMenu = FALSE, bOrder = FALSE;
  int nMenuGroup = -1, nMenuTab = -1;  // "M": group id and tab (-1 missing)
  int nKind = 0, nSub = 0, nFlags = 0;
  CString strText;
  int nGroup = 0, nFallback = -1, nViewKind = 2;
  // FALSE for fewer than three fields.
  BOOL Parse(LPCSTR lpszText);
};

// To the frame manager: this frame has closed, or refused to close.
#define WM_MAINFRAME_CLOSED (WM_USER + 437)  // 1461
// From the frame manager: a request number in wParam.
#define WM_FRAMEMGR_REQUEST (WM_USER + 12)  // 1036
// Tool activation to the active pane (tool, flag in the low word).
#define WM_FORWARD_TO_PANE (WM_USER + 515)  // 1539
// The page rotation's half-second tick.
#define WM_HALF_SECOND_TICK (WM_USER + 522)  // 1546
// To every window of the frame: data reset.
#define WM_DATA_RESET (WM_USER + 517)  // 1541

class CMainFrame : public CXTPMDIFrameWnd,
                   public IBookmarkMenuHost,
                   public IPageFrameHost,
                   public ITradeViewHost,       // --- trade23 ---
                   public ITradeAppPropStore {  // --- trade23 ---
  DECLARE_DYNCREATE(CMainFrame)

 public:
  static constexpr LPCSTR kClassName = "PeloMainWnd";
  static const UINT kResource = 2;        // menu, icon and title of the frame
  static const UINT kTradeResource = 1014;
  static const UINT kBrowserId = 9563;
  static const UINT_PTR kTimer250 = 2;       // the command-state tick
  static const UINT_PTR kTimerRotation = 3;  // 500 ms while the pages rotate
  static const UINT_PTR kTimerDeferred = 4;  // 1 s while the deferred start waits

  CMainFrame();
  // The manager that owns it and the version text of its caption.
  CMainFrame(CFrameMgr* pMgr, const CString& version);
  ~CMainFrame() override;

  void SetFrameMgr(CFrameMgr* pMgr) { m_pMgr = pMgr; }
  CFrameMgr* GetFrameMgr() const { return m_pMgr; }
  // The frame index (1-15); setting it opens the frame's registry key
  // (mode 1: the simple mode's key).
  BOOL SetFrameIndex(int nIndex, int nMode = 0);
  int GetFrameIndex() const { return m_nFrameIndex; }
  CRegConfigEx& GetRegConfig() { return m_regConfig; }
  // A window is a main frame when its class is "PeloMainWnd"; its index, else 0.
  static int FrameIndexOfWindow(HWND hWnd);
  // The double-byte characters (each once) of the bars' texts at their first
  // paint, from the resources the bars are built from: the menu bar's and
  // the slot toolbars' captions and the window kinds' names.
  static CString BarCharacters();

  // ---- creation and placement
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Mode 0 to 3; placed like pPlaceLike when given, else on a free monitor.
  void ShowMainWindow(int nMode, CWnd* pPlaceLike);
  BOOL SetFrameShown(BOOL bShown);
  BOOL PrepareHide();
  BOOL IsClosing() const { return m_bClosing; }
  // While the close question runs: a close of the whole program ends it first.
  BOOL IsAskingClose() const { return m_bAskingClose; }

  // ---- views and documents
  CView* GetCurrentView();
  CDocument* GetActiveChildDocument();
  CMainStatusBar& GetStatusBar() { return m_status; }
  BOOL IsInActivePage(CWnd* pWnd);
  CPageDocTemplate* GetPageTemplate() const { return m_pPageTemplate; }
  CMultiDocTemplate* GetTradeTemplate() const { return m_pTradeTemplate; }
  CDocManager* GetDocManager() { return &m_docManager; }
  void SetTradeView(CZephtView* pView) override { m_pTradeView = pView; }
  CZephtView* GetTradeView() const { return m_pTradeView; }
  // --- trade23 ---
  // What the trade view asks of its frame (ITradeViewHost): the trade pane
  // manager's layouts, the active pane's service, the configuration's groups.
  CTradeLayout* GetTradeLayout(LPCSTR lpszTSID) override;
  CString GetTradeServiceId() override { return m_tradePanes.GetActiveTSID(); }
  CGroupDocMap* GetTradeGroupMap() override;
  ITradeAppPropStore* GetTradeAppPropStore() override { return this; }
  void UpdateTradeTitle() override {
    OnUpdateFrameTitle(TRUE);
    SyncTradeBarListMode();
  }
  // --- end trade23 ---

  // ---- bars
  // Hands (code, value) to the pane-tool controls of the toolbars of slots 0-9.
  void ForwardToPaneTools(int nCode, int nValue);
  void RefreshPaneTools();
  int GetPaneToolCode() const { return m_nPaneToolCode; }
  int GetPaneToolValue() const { return m_nPaneToolValue; }
  CControlBar* ShowControlBarIfCreated(CControlBar* pBar, BOOL bShow);
  void HideInspectorBar(int nFlag);
  void HideAlertInspectBar();
  // Made at their first caller or after the start's first paint, whichever comes first.
  CAlertInspectBar* GetAlertInspectBar() const;
  CInspectBar* GetInspectorBar();
  CXTPToolBar* GetToolBar(int nSlot) const { return nSlot >= 0 && nSlot < 14 ? m_pToolBars[nSlot] : nullptr; }
  CZephHtmlCtrl& GetBrowserCtrl() { return m_htmlCtrl; }

  // ---- plain accessors (the report windows read and write them)
  int GetMatchPage() const { return m_nMatchPage; }
  void SetMatchPage(int n) { m_nMatchPage = n; }
  int GetFxoiPage() const { return m_nFxoiPage; }
  void SetFxoiPage(int n) { m_nFxoiPage = n; }
  int GetMatchColorSet() const { return m_nMatchColorSet; }
  void SetMatchColorSet(int n) { m_nMatchColorSet = n; }
  int GetReportFlag() const { return m_nReportFlag; }
  void SetReportFlag(int n) { m_nReportFlag = n; }
  CString GetReportSymbol() const { return m_strReportSymbol; }
  int GetShowTickPane() const { return m_nShowTickPane; }
  void SetShowTickPane(int n) { m_nShowTickPane = n; }
  void SetReportSymbol(LPCSTR lpsz) { m_strReportSymbol = lpsz ? lpsz : ""; }
  BOOL IsNewsBarShown() const { return m_nShowBottomNewsBar != 0; }
  BOOL IsMatchBarShown() const { return m_nShowMatchReportBar != 0; }
  int GetShowSync() const { return m_nShowSync; }
  void SetShowSync(int n) { m_nShowSync = n; }
  int GetActiveTabId() const override { return m_nActiveTabId; }
  void SetActiveTabId(int nTabId) override { m_nActiveTabId = nTabId; }
  // The docking panes of the frame are its trade panes.
  CXTPDockingPaneManager* GetDockingPaneManager() { return &m_tradePanes; }
  CTradePaneMgr* GetTradePaneMgr() { return &m_tradePanes; }
  // The trade report bar's layout and splitter ratios (this frame's registry).
  CTradeReportModeData* GetTradeReportModeData() { return &m_tradeReportData; }
  // The match report bar's settings: its accounts, display types, rows and fonts.
  CMatchReportBarData* GetMatchReportBarData() { return &m_matchBarData; }
  // The status bar's trade buttons over this frame's trade panes; made once the
  // trade panes exist.
  BOOL CreateTradeButtons() { return m_status.CreateTradeButtons(&m_tradeSite); }
  CColorScheme* GetColorSchemeMember() { return m_pColorScheme.get(); }
  CFontSet& GetFontSet() { return m_fontSet; }
  CToolMgr* GetToolMgr() const { return m_pToolMgr.get(); }
  CTypedCodeTable* GetTypedCodeTable() const { return m_pTypedCodes.get(); }
  BOOL GetTypeMenuKinds(CString& strKinds) const {
    strKinds = "1,2,3";
    return TRUE;
  }
  // No command bars yet, so no page has a configured address.
  BOOL GetPageAddress(LPCSTR lpszPage, CString& strAddress);

  // ---- caption and prompts
  // The caption text as OnUpdateFrameTitle sets it.
  CString BuildCaption();
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  virtual BOOL GetMessageString(UINT nID, CString& rMessage) const;
  CCommandIdPool& GetConfigCommands() { return m_cmdsConfig; }      // 2001-3500
  CCommandIdPool& GetFavoriteCommands() { return m_cmdsFavorite; }  // 20001-24000
  CCommandIdPool& GetSymbolCommands() { return m_cmdsSymbol; }      // 3501-4000
  CCommandIdPool& GetUserIdCommands() { return m_cmdsUserId; }      // 24001-25000

  // ---- commands while logged out
  // TRUE when the command runs while the login connection is down.
  static BOOL IsAllowedLoggedOut(UINT nID);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- settings (MainFrameSettings.cpp)
  // "Setting", or the user id + "-Setting" with "SaveSettingByAcc" and a user.
  CString GetSettingSection() const;
  void LoadFrameSettings();
  void SaveFrameSettings();
  BOOL LoadBarState();
  void SaveBarState();
  void LoadCustomBars();
  void SaveCustomBars();
  void SaveDispMode();
  int LoadDispMode();
  void SaveLastPlace();
  BOOL LoadLastMonitorArea(RECT* pRect);
  // The key of the older version ("Lumo2005") copied under this one, then deleted.
  void MigrateOldSettings();
  // The toolkit's name of the frame's bar state.
  CString GetBarStateName() const;
  // Values of the user toolbars (command ids and text option), 0 and 1.
  CUIntArray& GetUserBarIds(int n) { return m_userBars[n & 1].arrIds; }
  int GetUserBarTextOpt(int n) const { return m_userBars[n & 1].nTextOpt; }
  void SetUserBarTextOpt(int n, int nOpt) { m_userBars[n & 1].nTextOpt = nOpt; }
  int GetDispMode() const { return m_nDispMode; }
  void SetDispMode(int nMode) { m_nDispMode = nMode; }

  // ---- page tabs (MainFrameTabs.cpp)
  // The tab's id when it is the active one already; 0 when it cannot be shown.
  int SwitchTab(int nTabId, BOOL bRedraw, BOOL bFreeze) override;
  BOOL ActivateTab(int nTabId, BOOL bRedraw, BOOL bFreeze) override;
  BOOL OpenActiveTabStartPage(BOOL bUseSaved);
  BOOL OpenTab0StartPage(int nTabId, BOOL bUseSaved);
  CString GetTabStartAddress(int nTabIndex) override;
  BOOL OpenMatchTabPage(int nTabId);
  int GetPrevTabId() const { return m_nPrevTabId; }

  // ---- page rotation (the half-second tick)
  struct RotationPage {
    CString strUrl;
    int nSeconds = 0;
  };
  void StartPageRotation(const CArray<RotationPage>& pages);
  // Command 6017: the auto-play list dialog; OK plays the chosen list.
  void OnAutoPlayLists();
  // The set's list nIndex played, each page for its seconds (the set keeps
  // it as this frame's position); FALSE when there is no such list or it has no pages.
  BOOL PlayAutoPlayList(CAutoPlayListSet& set, int nIndex);
  void StopPageRotation() override;
  BOOL GetRotationPage(int nIndex, RotationPage& page) const;
  void RotateToNextPage();
  BOOL IsRotating() const { return m_nRotationState != -1; }
  int GetRotationPosition() const { return m_nRotationState; }
  double GetRotationCountdown() const { return m_dRotationCountdown; }

  // The idle command update of the frame and all its descendants.
  void OnIdleUpdate(int nFlag);
  int GetIdleUpdateCount() const { return m_nIdleUpdates; }

  // Set when the user picks the searching symbol list's "more" item: the
  // symbol confirmation opens the symbol search dialog for the typed text.
  BOOL m_bMoreResults = FALSE;
  // The quote service warning strip; null when it could not be made.
  CNoticeWnd* GetNoticeWnd() const { return m_pNoticeWnd.get(); }
  // --- help pane ---
  // The help pane's docking-pane manager (pane 6704), beside the trade panes'.
  CLumoPaneMgr* GetHelpPaneMgr() { return &m_helpPanes; }
  // The news article window and the bottom news and match-report bars; null when not made.
  CNewsNoticeBar* GetNewsNoticeBar() const { return m_pNewsNotice.get(); }
  CNewsBarHost* GetNewsBarHost() const { return m_pNewsBar.get(); }
  CMatchReportBarHost* GetMatchReportBarHost() const { return m_pMatchBar.get(); }
  // The broker's web notice window, made the first time a notice comes
  // (most logins bring none); null when it could not be made.
  CWebNoticeBar* GetWebNoticeBar(BOOL bCreate);
  enum { kWebNoticeBarId = 59430 };

 private:
  void CreateNewsBars();
  std::unique_ptr<CNewsNoticeBar> m_pNewsNotice;
  std::unique_ptr<CWebNoticeBar> m_pWebNotice;
  std::unique_ptr<CNewsBarHost> m_pNewsBar;
  std::unique_ptr<CMatchReportBarHost> m_pMatchBar;

 public:
  // --- common pages, log viewer, trade history ---
  // CommonPage.xml of the user's data folder (MainFrameCommonPages.cpp).
  CString GetCommonPagesPath() const;
  // Writes the file from the two arrays; message 63513 when it cannot.
  BOOL SaveCommonPages();
  BOOL LoadCommonPages();
  // Commands 5955-5974: the file read again, the entry opened as a page.
  BOOL OpenCommonPage(UINT nID);
  CStringArray& GetCommonPageUrls() { return m_arrCommonPageUrls; }
  CStringArray& GetCommonPageNames() { return m_arrCommonPageNames; }
  // --- end common pages, log viewer, trade history ---

 protected:
  BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
  // A child's message bar text (lParam), shown at once.
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnForwardToActivePane(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHalfSecondTick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFrameMgrCommand(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFrameAction(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowTradeBars(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTabCommand(UINT nID);
  afx_msg void OnUpdateTabCommand(CCmdUI* pCmdUI);
  afx_msg void OnTabKeyCommand(UINT nID);
  afx_msg void OnStatusBarToggle();
  afx_msg void OnUpdateStatusBarToggle(CCmdUI* pCmdUI);
  afx_msg void OnToolsControls();
  afx_msg void OnUpdateTradeCommand(CCmdUI* pCmdUI);
  // A bar's control made from a resource: the program toolbar builds its groups.
  afx_msg LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  // A batch of bar changes lays the frame out once, at the hold's end: the
  // layouts each change asks for inside it wait (RecalcLayout).
  class CLayoutHold {
   public:
    explicit CLayoutHold(CMainFrame* pFrame) : m_pFrame(pFrame) { ++m_pFrame->m_nLayoutHold; }
    ~CLayoutHold();
    CLayoutHold(const CLayoutHold&) = delete;
    CLayoutHold& operator=(const CLayoutHold&) = delete;

   private:
    CMainFrame* m_pFrame;
  };
  int m_nLayoutHold = 0;
  // The steps of OnCreate.
  BOOL CreateTemplates();
  BOOL CreateBars();
  void CreateDialogBars();
  // A step left out of the first paint: run once the start has painted
  // (at once without a frame manager, or when it has painted already).
  void AfterFirstPaint(std::function<void(CMainFrame&)> step);
  BOOL CreateBrowserCtrl();
  // The document of page tab 0 (an empty page until the page layer opens one).
  BOOL OpenFirstTabDocument();
  void PlaceWindow(CWnd* pPlaceLike);
  // Everything a close saves, in order; FALSE when the documents' save was refused.
  BOOL SaveForClose();
  // The frame manager's close-all flag (1 without a manager).
  BOOL IsClosingAll() const;
  // The close question for the only frame or the close dialog for several:
  // TRUE when this frame is to go on closing by itself.
  BOOL AskClose();

  CFrameMgr* m_pMgr = nullptr;  // not owned; it owns this frame
  CString m_version;
  int m_nIdleUpdates = 0;
  // The cursor line in the message bar: its window and text, and whether
  // the pointer was over the window when it came.
  HWND m_hCursorLineWnd = NULL;
  // The menu of the frame's resource, kept off the window (PreCreateWindow):
  // its third pop-up from the end lists the MDI children.
  HMENU m_hResourceMenu = NULL;
  CString m_strCursorLine;
  BOOL m_bCursorLinePointer = FALSE;
  void CheckCursorLine();

  // The members of the frame, in the order the frame is built from.
  CXTPOffice2007FrameHook m_frameHook;
  std::unique_ptr<CNoticeWnd> m_pNoticeWnd;  // the quote service warning strip
  CCommandIdPool m_cmdsConfig;    // table A: menu entries of the configuration
  CCommandIdPool m_cmdsFavorite;  // table B: favourites
  CCommandIdPool m_cmdsSymbol;    // table C: symbol menu entries
  CCommandIdPool m_cmdsUserId;    // table D: user-id menu entries
  CMenu m_menuTop[9];
  CMenu m_menuGroups[3][10];
  struct UserBar {
    CUIntArray arrIds;
    int nTextOpt = 0;
  } m_userBars[2];
  CMapPtrToPtr m_mapBarA{10}, m_mapBarB{10};
  CXTPToolBar* m_pBookmarkBar = nullptr;
  CXTPToolBar* m_pToolBars[14] = {};  // 0-9 ordinary, 10: 6999, 11: 7009, 12: 7001, 13: 7010
  // Before the status bar, whose trade buttons point at them.
  CTradePaneMgr m_tradePanes;
  CTradeReportModeData m_tradeReportData;
  CMatchReportBarData m_matchBarData;
  CTradePaneSite m_tradeSite{&m_tradePanes};
  CMainStatusBar m_status;
  CWnd* m_pAuxWnd = nullptr;  // owned: OnClose destroys and deletes it
  CFontSet m_fontSet;
  int m_bStatusBarVisible = 1;
  int m_nShowSync = 1;
  CInspectBar m_inspectBar;
  CAlertInspectBar* m_pAlertInspectBar = nullptr;  // owned
  BOOL m_bDialogBarsMade = FALSE;                   // tried once
  CString m_strTypedText, m_strTypedConverted;
  int m_nTypedCode = -1;
  CZephHtmlCtrl m_htmlCtrl;
  CStringList m_listTexts{10};
  CMapStringToString m_mapTexts{10};
  CLumoPaneMgr m_helpPanes;  // the help pane's docking panes
  CDocManager m_docManager;
  CPageDocTemplate* m_pPageTemplate = nullptr;      // owned by the document manager
  CMultiDocTemplate* m_pTradeTemplate = nullptr;    // owned by the document manager
  BOOL m_bDeferredStartDone = FALSE;
  int m_nFrameIndex = 0;
  int m_nFrameMode = 0;  // 1: the simple mode's key
  CRegConfigEx m_regConfig;
  int m_nActiveTabId = -1;
  CPtrArray m_arrPtrs;
  std::unique_ptr<CToolMgr> m_pToolMgr;
  UINT_PTR m_nTimerIds[3] = {};  // timer 2 (250 ms) and two more
  std::unique_ptr<CColorScheme> m_pColorScheme;
  std::unique_ptr<CTypedCodeTable> m_pTypedCodes;
  int m_nRotationState = -1;  // the next page of the rotation; -1 off
  CArray<RotationPage> m_rotationPages;
  double m_dRotationCountdown = -1.0;
  int m_nPrevTabId = -1;
  int m_nColorSet = 0;  // the frame's colour style (the second page tab may show another)
  int m_nShowTickPane = 1;
  int m_nReportFlag = 0;
  int m_nMatchPage = 0;
  int m_nIntValue = 0;
  int m_nFxoiPage = 0;
  int m_nMatchColorSet = 0;
  BOOL m_bHelpDock = FALSE;       // set when the settings are saved, cleared when loaded
  BOOL m_bHelpPaneKept = FALSE;   // the help pane's visibility a special tab mode keeps
  CString m_strReportSymbol;
  CZephtView* m_pTradeView = nullptr;  // not owned
  int m_nShowBottomNewsBar = 0;
  int m_nShowMatchReportBar = 0;
  CString m_strLinkTexts[2];
  int m_nSalesMenuKind = 2;
  CString m_strTexts[4];
  CMap<int, int, CString, LPCSTR> m_mapTabStart{10};  // tab id -> "title;address"
  std::vector<std::unique_ptr<CZephHtmlCtrl>> m_htmlPool;
  BYTE m_bShowFutureFin = 1;
  BOOL m_bClosing = FALSE;
  BOOL m_bAskingClose = FALSE;
  CStringArray m_arrCommonPageUrls, m_arrCommonPageNames;  // 20 each
  int m_nDispMode = 0;
  int m_nPaneToolCode = 0, m_nPaneToolValue = 0;
  // --- url dispatch and commands ---
 public:
  // What the page layer answers the frame beyond the page template. Unset
  // members: the page template opens pages; no active page symbol, no view
  // takes typed text or symbols.
  struct PageServices {
    // In place of the page template: opens an address in a page tab (-1 the active one).
    std::function<BOOL(int nTab, const CString& strUrl, int nFlags)> openPageForTab;
    // The active page view's symbol and symbol-list name; FALSE without one.
    std::function<BOOL(CString& strSymbol, CString& strListName)> currentSymbol;
    // The current view takes a typed command text; TRUE when it handled it.
    std::function<BOOL(const CString& strText)> executeCommandText;
    // The current view takes a symbol (its panes, then message 1537); TRUE when taken.
    std::function<BOOL(const CString& strSymbol)> applySymbol;
    // The active page shows a quote board (pane kind 4) in its active pane.
    std::function<BOOL()> activePaneIsQuoteBoard;
    // 1539 to the current pane of an ordinary page (tool, flag and marker).
    std::function<void(WPARAM wTool, LPARAM lFlags)> forwardToPane;
    // The current pane's kind, and whether its quote board keeps the list
    // locked to another group; FALSE without a pane.
    std::function<BOOL(WPARAM wList, int& nKind, BOOL& bLockedElsewhere)> currentPane;
    // The current page view's active pane takes a kind: fnApply gives it the
    // wizard's settings (FALSE: nothing applied, the pane stays), then the
    // kind's object is reset and marked initialised and the pane switched.
    std::function<void(int nKind, const std::function<BOOL(CPaneWnd* pPane)>& fnApply)> setFirstPaneKind;
    // Request 8's order handed to the trade side, which frees it.
    std::function<void(LPARAM lOrder)> takeOrder;
    // A command of the current page view (6252), or of its active pane frame (6261).
    std::function<BOOL(UINT nID)> pageViewCommand;
    // The system fonts applied to every pane of the current page view (6199).
    std::function<void()> applySystemFonts;
  };
  void SetPageServices(PageServices services) { m_pageServices = std::move(services); }
  const PageServices& GetPageServices() const { return m_pageServices; }

  // One dispatch for every address: "command://" addresses post their command
  // (or run the strategy store or a plug-in), "ohttp"/"ohttps" open in a
  // separate browser, anything else opens as a page. TRUE when a command
  // address was recognised or a page opened.
  BOOL OpenUrl(const CString& strUrl, int nFlags) override;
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
  void PostTypedCommand(int nCode, LPCSTR lpszText) override;
  void SetTypedCommandText(LPCSTR lpszText) { m_strTypedText = lpszText ? lpszText : ""; }
  // Closes the command bars' open pop-up (a menu or a bar's menu tracking), if any.
  void HidePopupBar();
  const CString& GetTypedCommandText() const { return m_strTypedText; }
  const CString& GetConvertedTypedText() const { return m_strTypedConverted; }
  int GetTypedCode() const { return m_nTypedCode; }
  BOOL RunEntryText(LPCSTR lpszText, int nSource);
  BOOL ExecuteTypedText(CString strText, int nKind, int nSource);
  BOOL IsTypedCode(const CString& strText, CString& strCode);
  BOOL OpenPageNumber(LPCSTR lpszText);
  BOOL ResolveSymbolText(LPCSTR lpszText, CString& strSymbol);
  BOOL ApplySymbolToView(LPCSTR lpszSymbol, BOOL bDeferred);
  BOOL OpenSymbolPage(LPCSTR lpszSymbol, int nKind, int nRetry);
  // The names the module windows call these by: a symbol handed to the
  // current view (deferred: the fallback page is posted), and a symbol's
  // intraday (1) or K-chart (0) page.
  BOOL SendSymbolToView(LPCSTR lpszSymbol, BOOL bDeferred) { return ApplySymbolToView(lpszSymbol, bDeferred); }
  BOOL OpenTitledLink(LPCSTR lpszSymbol, int nKind, int nRetry) override {
    return OpenSymbolPage(lpszSymbol, nKind, nRetry);
  }
  // --- symbol passing ---
  // The default page of a symbol ("symbol|extra" or the symbol alone): the
  // default page map's address for its exchange, type and sub-type, expanded
  // with the whole text; FALSE when none results.
  BOOL GetDefaultPageUrl(LPCSTR lpszText, CString& strUrl);
  // A symbol clicked in a pane: nValue bit 0 hands it to the order entry, bit 1
  // to every frame of the current page (1549); then into the symbol box when
  // the current view takes typed text. The last value is not used.
  void OpenLinkPage(LPCSTR lpszText, BOOL bFocus, int nUnused, int nValue, int nUnused2);
  // The page view of the active child frame's view; NULL when it shows none.
  CPageViewWnd* GetCurrentPageView();
  // Typed symbols go to the current page view (made with the frame).
  void InstallSymbolServices();
  // --- start22 ---
  // A symbol opened: the current page view's symbol page, else the current
  // view when it takes the symbol (1537), else the page the system
  // parameters choose for a symbol (deferred: posted), or a beep. TRUE when
  // something took it.
  BOOL OpenSymbol(LPCSTR lpszText, BOOL bDeferred);
  // The system parameters' answer to a symbol no view took.
  BOOL OpenSymbolBySysParams(const CString& strSymbol, BOOL bDeferred);
  // --- end start22 ---
  // --- end symbol passing ---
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
  // Command 2001-3500 (an entry of the configuration menus' table A): the
  // entry's address with the symbol box's symbol put in.
  void OnMenuSymbolCommand(UINT nID);

  // The commands of URL dispatch, pages, typed text and symbol menus, asked
  // by OnCmdMsg before the class's map; FALSE when the id is none of them.
  BOOL RouteUrlCommand(UINT nID, int nCode, void* pExtra);

 private:
  void RunCommand(UINT nID);
  BOOL RunSymbolSearch(const CString& strText, CString& strSymbol);
  BOOL UpdateCommand(UINT nID, CCmdUI* pCmdUI);
  void OnReadPackage(BOOL bSymbolLists);
  void OnSymbolMenuEntry(UINT nID);
  void OnSymbolExtAttr();
  // Command 6120 (加入警示): a price alert for the stored symbol, at a price the user types.
  void OnAddPriceAlert();
  CString m_strMenuSymbol;  // the symbol id of the last symbol menu built
  void AddMenuEntries(CMenu& menu, const CMenuItemData& item);

  PageServices m_pageServices;
  CString m_strReadPageFolder;
  CString m_strReadListFolder;

  // --- display modes ---
  // Full screen (0 normal, 1 with the full-screen bar 6999, 2 without it) and
  // the bar sets of the tab modes (1 page, 2 sales, 3 trade view, 4-6 module
  // tabs) and of print preview (MainFrameDisplayModes.cpp).
 public:
  BOOL IsFullScreenMode1() const { return m_nFullScreenMode == 1; }
  BOOL IsFullScreenMode2() const override { return m_nFullScreenMode == 2; }
  int GetFullScreenMode() const { return m_nFullScreenMode; }
  void SetFullScreenMode(int nMode);
  void SwitchTabMode(int nNewTabId, BOOL bRelayout);
  // FALSE when the view's print preview starts, TRUE when it ends.
  void SetPrintPreviewBars(BOOL bPreviewEnded);
  void RestoreFrameLayout();
  // The current view shows a print preview.
  BOOL IsPrintPreviewShown();
  // The client edge of the active view of every child frame.
  void SetClientEdge(BOOL bEdge);
  // Commands 6207, 6251 and 6440-6442; FALSE when the id is none of them.
  BOOL RouteDisplayModeCommand(UINT nID, int nCode, void* pExtra);
  // The visibility of the command bars kept in memory while a mode hides them.
  void SaveBarLayout();
  BOOL LoadBarLayout();
  BOOL HasBarLayout() const { return m_bBarLayoutSaved; }

 private:
  void HideBarSlots(BOOL bFloatingOnly);
  void ShowMenuBar(BOOL bShow);
  void ShowToolBarSlot(int nSlot, BOOL bShow);
  void ShowBookmarkBar(BOOL bShow);
  void ShowSettingBars();
  void KeepAndHideHelpPane();
  void ShowKeptHelpPane();
  void EnterSalesMode();
  void LeaveSalesMode();
  void EnterModuleMode(int nMode);
  void LeaveModuleMode();
  void EndPageSplit();

  int m_nFullScreenMode = 0;
  WINDOWPLACEMENT m_placeBeforeFullScreen{};
  struct BarShown {
    CXTPToolBar* pBar;
    BOOL bVisible;
  };
  std::vector<BarShown> m_barLayout;
  BOOL m_bBarLayoutSaved = FALSE;
  BOOL m_bTradeButtonsKept = FALSE;  // the module mode hid the status bar's trade buttons
  // Whether docking panes 6600 and 6703 were shown when print preview began
  // (-1 unknown); for the whole program, as a preview is the program's one.
  static int s_nPreviewPaneShown[2];
  // --- trade view ---
  // The trade actions (1335), the trade view's group and tab, the trade
  // panes per trading service and the trade bar properties
  // (MainFrameTrade.cpp). Owned lParams of the messages are freed on every path.
 public:
  afx_msg LRESULT OnTradeAction(WPARAM wParam, LPARAM lParam);
  // --- trade views (MainFrameTradeViews.cpp) ---
  // Codes -2 (one heap order) and -14 (an array) for the list of the trade
  // view shown; the frame frees what the view does not take.
  LRESULT ForwardToTradeView(int nCode, LPARAM lParam);
  // The order of 1375 to the view shown: a trade view's bar, a query view's account.
  void HandOrderToTradeView(COrder* pOrder);
  // The orders of 1377 to the basket shown.
  void AddOrdersToTradeView(const std::vector<COrder>& orders);
  void InstallTradeViewHooks();
  // The trade tab's bar takes the list mode of the view shown (1 for a basket).
  void SyncTradeBarListMode();
  // The fill-notice settings: the profile's options edited, stored and written.
  void RunActReportSettings();
  afx_msg LRESULT OnOpenTradeQuery(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOpenStrategyDeal(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOpenOrderList(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAccountChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAccountChanged2(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeViewCommand(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSymbolMsg525(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
  // The trade panes (after the command bars) and their end (before the status bar's).
  BOOL CreateTradePanes();
  void DestroyTradePanes();
  // Kinds 0 "OrderBarProp", 1 "ReportBarProp", 2 "ReportBarTradeModeProp";
  // a missing "Visible" keeps the caller's value, a missing "Direction" is 3.
  void SaveTradeBarProp(int nKind, int nVisible, int nDirection);
  void LoadTradeBarProp(int nKind, int& nVisible, int& nDirection);
  void SaveTradeAppProperty(LPCSTR lpszText) override;
  void LoadTradeAppProperty(CString& strText) override;
  // Group index 0-14 and tab of the trade view; 0 without a trade view.
  BOOL ShowTradeGroupTab(int nGroup, int nTab, LPCSTR lpszSubTab);
  // View kind 0 the query, 1 the match, 3 the pre-order, any other the order view.
  BOOL ShowTradeGroupView(int nGroup, int nViewKind);
  // After a trade login is reloaded: the active service's pane puts its order
  // bar back to its first form and the trade view shows the accounts again.
  void ResetActiveTradeBar();
  BOOL OnSelectTradeGroup(UINT nID);
  // "F|Q|M:service:kind:sub:text:flags"; fewer than three fields do nothing.
  void RunTradeCommandText(LPCSTR lpszText);
  // The group buttons of the active service (only while logged in).
  void UpdateGroupViewButtons();
  void ShowGroupViewButtons(int nMask);
  // The first group button not hidden, as its index; -1 when none.
  int GetFirstVisibleGroup();
  void RefreshGroupViewBar();
  // The active service's account support changed: without overseas trade the group buttons follow.
  void OnTradeSupportChanged();
  void PutSymbolToTradePane(LPCSTR lpszSymbol, int nExtra);
  // A symbol order command (6725-6730) for the prepared symbol; after a
  // whole-lot one the active page shows the symbol. FALSE when no pane took it.
  BOOL SendSymbolOrder(UINT nCommand, int nHint);
  BOOL ShowFloatingOrder(const COrder& order);
  int CallActiveTradePane(int nCode, LPCSTR lpszText);
  int GetSalesMenuKind() const { return m_nSalesMenuKind; }
  BYTE GetShowFutureFin() const { return m_bShowFutureFin; }
  int GetTradeGroup() const { return m_nTradeGroup; }
  // The trade commands, asked by OnCmdMsg; FALSE when the id is none of them.
  BOOL RouteTradeCommand(UINT nID, int nCode, void* pExtra);
  // The trade menu's settings commands 6423, 6424 and 11074 (MainFrameTradeSettings.cpp).
  BOOL RouteTradeSettingCommand(UINT nID, int nCode, void* pExtra);
  // A trade menu control of the command bars run (6705-6799, and the pane's
  // menu bar controls 6800-6899): 6799 opens the
  // trade service's web login address; the others show the group and tab of
  // the control's tag (group id in the low word, tab in the high word) with
  // its parameter as the sub-tab. TRUE when handled.
  BOOL OnTradeMenuControl(CXTPControl* pControl);

 private:
  // The trade-view tab entered or left (from SwitchTabMode): the page bars
  // kept and hidden but the menu bar and GroupView (1013), the help pane
  // kept and hidden; given back when it is left.
  void EnterTradeMode();
  void LeaveTradeMode();
  void ShowGroupViewBar(BOOL bShow);
  int m_nTradeGroup = 13;  // the trade view's current group (above 12: none yet)
  BOOL m_bTradePanesMade = FALSE;
  // --- handlers and commands ---
 public:
  // What the frame's handlers ask of windows other parts of the program own
  // (the frame manager's notice bar and trade side, the bars' hosts). An
  // unset member: nothing happens.
  struct FrameLinks {
    std::function<void(LPARAM lRecord)> showNoticeRecord;       // request 2, unless busy
    std::function<void()> closeNoticeBar;                        // request 3 (command 9593)
    std::function<void(LPARAM lObject)> handleObject;            // request 6
    std::function<HWND()> lastWindow;                            // request 9's target
    std::function<void(LPCSTR lpszUrl, LPCSTR lpszCookie)> showWebNotice;  // action 0
    std::function<BOOL(LPCSTR lpszTSID)> activateAccount;        // 1477 with 1
    std::function<void()> showTradeServiceDialog;                // command 6699
    std::function<void()> runFrameCommand;                       // command 6264
    std::function<void(const CNewsBarModeData&)> refreshNewsBar;  // after the settings of 6254
  };
  void SetFrameLinks(FrameLinks links) { m_links = std::move(links); }
  const FrameLinks& GetFrameLinks() const { return m_links; }
  // Set by the data login's logged-out state, cleared by a login.
  BOOL IsLoggedOutMark() const { return m_bLoggedOutMark; }
  // Set when the frame manager opened the frame for a typed request (request 10).
  BOOL IsOpenedByRequest() const { return m_bOpenedByRequest; }
  // The deferred start: command 6013 offers or restores the last page,
  // command 6014 ends it (MainFrameCmds.cpp).
  void PostDeferredStart();
  BOOL IsDeferredStartDone() const { return m_bDeferredStartDone; }
  BOOL LoadLastUrls(CStringArray& arrUrls);
  // The page tabs' child frames and operations (MainFrameTabs.cpp).
  CChildFrame* FindChildFrameByTab(int nTabId) const;
  BOOL HasChildFrameForTab(int nTabId) const { return FindChildFrameByTab(nTabId) != nullptr; }
  int GetChildFrameCount() const;
  CChildFrame* GetChildFrameAt(int nIndex) const;
  BOOL OpenTabDocument(int nTabId);
  BOOL ResetPageTab(int nTabId);
  BOOL OpenTabStartPage(int nTabId);
  BOOL ForgetTabFrame(int nTabId);
  BOOL OpenUrlInTab(int nTabId, const CString& strUrl, int nFlags);
  BOOL ShowPageTab(BOOL bShow, int nTabId);
  BOOL IsPageTabAvailable(int nTabId);
  BOOL NewPageFromLayout(LPCSTR lpszName, BOOL bFromResource);
  BOOL GetActivePageInfo(CString& strUrl, CString& strTitle, CString& strMessage);
  void SetLinkTexts(LPCSTR lpsz0, LPCSTR lpsz1) {
    m_strLinkTexts[0] = lpsz0 ? lpsz0 : "";
    m_strLinkTexts[1] = lpsz1 ? lpsz1 : "";
  }
  void GetLinkTexts(CString& str0, CString& str1) const {
    str0 = m_strLinkTexts[0];
    str1 = m_strLinkTexts[1];
  }
  BOOL IsPageNumberAllowed(int nPage);
  // The page dialogs: the layout of a new page (201), a page file to open
  // (202), the name a page is saved under (205); FALSE when cancelled.
  BOOL RunLayoutDialog(CWnd* pParent, CString& strName, BOOL& bFromResource);
  BOOL RunOpenPageDialog(CWnd* pParent, CString& strPath);
  BOOL RunSaveLinkDialog(CWnd* pParent, CString& strName, LPCSTR lpszDefault);
  // Every folder among the entries is replaced by its page files, at the end.
  static void ExpandPageFolders(CStringArray& arrEntries);
  CNewsBarModeData& GetNewsBarSettings() { return m_newsBarSettings; }
  // With redrawing off: the tab, its module page 0, then the typed command (MainFrameTyped.cpp).
  void OpenModuleTabCommand(int nTabId, int nCode, LPCSTR lpszText);
  CWnd* GetNoticeWindow() const;
  // The frame's commands of this block, asked by OnCmdMsg; FALSE for other ids.
  BOOL RouteFrameCommand(UINT nID, int nCode, void* pExtra);
  // The news embedding service's address for a token request; empty on a
  // parse failure (no message). The request goes through the hook below.
  static CString BuildNewsEmbedUrl(const CString& strApiJson, const CString& strAppId,
                                   const std::function<CString(const CString&)>& fnRequest);

 protected:
  afx_msg LRESULT OnNewWindowWizard(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOpenHttpUrl(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeServiceCommand(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOpenUrlMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolListMsg(WPARAM wParam, LPARAM lParam);

 private:
  void OnLoginStateChanged(int nState, const CString& strServiceId);
  void OnDeferredStart();
  void OnActivateFrame();
  void OnAbout();
  void OnNewsEmbed();
  void OnSavePageAs();
  void OnCommonPagesDialog();
  // --- dlg23 --- the page file dialogs' commands 6431, 6015 and 6019
  void OnOrganizeFavorites();
  void OnExportPackage(BOOL bSymbolLists);
  CString m_strExportPageFolder, m_strExportListFolder;  // the export choosers' last folders
  // --- end dlg23 ---
  void RunFrameCommand(UINT nID);
  BOOL UpdateFrameCommand(UINT nID, CCmdUI* pCmdUI);
  FrameLinks m_links;
  BOOL m_bLoggedOutMark = FALSE;
  BOOL m_bOpenedByRequest = FALSE;
  CNewsBarModeData m_newsBarSettings;  // the bottom news bar's, edited by command 6254
  struct RestoreState {
    CStringArray arrLastPages;  // title, address pairs
    CStringArray arrChosen;     // "title;address"
  };
  std::unique_ptr<RestoreState> m_pRestore;
  CDialog* m_pRestoreDlg = nullptr;  // the modeless check list while it is up
 public:
  RestoreState* GetRestoreState() const { return m_pRestore.get(); }
  // --- end handlers and commands ---
  // --- recent pages and data refresh ---
 public:
  CRecentPageList& GetRecentPages() { return m_recentPages; }
  // The active page after it opened (not with open flag 4).
  void AddRecentPage(int nFlags);
  // --- page documents: what the page tabs' documents ask of their frame
  void AddRecentPage(CzephDoc* pDoc) override;
  int GetPageTabMode(int nTabId) override;
  BOOL RunSavePageDialog(CString& strPath, BOOL& bSystemPage) override;
  BOOL RunSaveLayoutDialog(CString& strPath) override;
  void ShowErrorWithText(UINT nID, LPCSTR lpszText) override;
  void OpenCommandEntry(LPCSTR lpszText, int n1, int n2, int n3, int n4) override;
  CWnd* GetPromptOwner() override;
  // --- end page documents
  // Command 57616-57631: the entry opened again and put first; one that no
  // longer opens is dropped.
  void OnRecentPage(UINT nID);
  // The update of 57616-57631, asked by OnCmdMsg; FALSE for other ids.
  BOOL UpdateRecentPage(UINT nID, int nCode, void* pExtra);

 private:
  CRecentPageList m_recentPages;

  // --- bookmark bar and settings commands ---
  // The bookmark bar (25347): the group combo, the bookmark menu, the add
  // button, then the selected group's items and folders (BookmarkBar.cpp).
 public:
  static constexpr UINT kBookmarkBarId = 25347;
  static constexpr UINT kFirstBookmarkButton = 25311;
  static constexpr UINT kLastBookmarkButton = 25340;  // a longer group shows 30
  // Sent to every main frame when the bookmark file changed.
  static constexpr UINT kMsgBookmarkReload = WM_USER + 454;  // 1478
  BOOL CreateBookmarkBar();
  BOOL LoadBookmarkBar();
  // 1 when built; 0 while the trade view tab shows or without command bars.
  BOOL BuildBookmarkBar(int nGroup, BOOL bVisible);
  afx_msg LRESULT OnBookmarkReload(WPARAM wParam, LPARAM lParam);
  // 1 when the ITEM's address was opened.
  BOOL OpenBookmarkItem(const CBookmarkElement& element);
  void SaveBookmarkState();
  void RemapBookmarkGroup();
  CZephToolBar* GetBookmarkBar() const;
  // Tells every main frame (this one alone without a frame manager) to reload
  // its bar; bRemap first makes each look its group up again.
  void ReloadAllBookmarkBars(BOOL bRemap);
  // The bar's commands and notifications; FALSE when the id is none of them.
  BOOL RouteBookmarkCommand(UINT nID, int nCode, void* pExtra);
  BookmarkMap& GetBookmarkBarMap() override { return m_bookmarkBarMap; }
  BookmarkMap& GetBookmarkMenuMap() override { return m_bookmarkMenuMap; }
  void DelayRecalcLayout() override { CXTPMDIFrameWnd::DelayRecalcLayout(TRUE); }
  void RecalcLayout(BOOL bNotify = TRUE) override;

  // Settings and service commands (MainFrameSettingsCmds.cpp).
  BOOL RouteSettingsCommand(UINT nID, int nCode, void* pExtra);
  void LoadAccelerators();
  // The frame manager's 9253 for every frame.
  void OnFrameMgrReload();
  void SetMessageBarText(const CString& strText);
  // A chart's cursor line (the values under the pointer) from window pWnd:
  // it stays in the message bar while that window shows and, when the
  // pointer was over it, while the pointer stays there; the frame's idle
  // takes it back after that.
  void ShowCursorLine(CWnd* pWnd, const CString& strText);
  BOOL IsActivePageLocked();
  BOOL IsDataLogin();
  int GetColorSchemeIndex() const { return m_nColorSet; }
  int GetSalesColorSwitch() const { return m_nMatchColorSet; }
  UINT GetAcceleratorTableId() const { return m_nAccelTable; }
  // Escape (6490).
  void OnEscape();

 private:
  void OnBookmarkButton(UINT nID);
  void OnAddCurrentPageBookmark();
  void RunBookmarkGroupCommand(UINT nID);
  BOOL BookmarkGroupCommandEnabled();
  void ToggleBookmarkBar();
  void CollectBookmarkGroups(int& nGroup, CStringArray& names, CUIntArray& ids);
  void SelectColorScheme(int nIndex);
  void SelectSalesColorStyle(int nSwitch);
  void RunSysParamDialog();
  void RunColorDialog(BOOL bFields);
  void OpenModulePage(UINT nID);
  void OpenModuleGroupItem(UINT nID);
  BOOL UpdateSettingsCommand(UINT nID, CCmdUI* pCmdUI);

  BookmarkMap m_bookmarkBarMap, m_bookmarkMenuMap;
  BOOL m_bBuildingBookmarkBar = FALSE;
  UINT m_nAccelTable = 0;
  // --- end bookmark bar and settings commands ---
  // --- packages and plug-ins ---
 public:
  // Plug-ins (PlugIns.cpp): a library of the plug-in command table, loaded by
  // absolute path from the install folder's Plugin folder; TRUE always (the
  // command address is handled). RunPluginCommand is FALSE for no arguments.
  BOOL LoadPlugin(LPCSTR lpszName, BOOL bShow);
  void ShowTrevanInstallMessage(LPCSTR lpszName);

  // Page and symbol-list package files (MainFramePackages.cpp). Entries are
  // full paths of page files and favourite link files. A name read from a
  // package is only ever a relative path inside its folder.
  BOOL WritePagePackage(LPCSTR lpszPath, const CStringArray* pEntries);
  BOOL ReadPagePackage(LPCSTR lpszPath, LPCSTR lpszTargetFolder);
  // Kind 0 a page path, 1 a resource-package page, 2 a web address, 3 a module address.
  BOOL WriteLinkPage(LPCSTR lpszUrl, LPCSTR lpszLinkName, int nKind);
  BOOL WriteSymbolListPackage(LPCSTR lpszFolder, LPCSTR lpszFileName, const CStringArray* pListNames);
  BOOL ReadSymbolListPackage(LPCSTR lpszPath);

  // Reload of imported user data (MainFramePackages.cpp): each kind of user
  // data read again from the user's folders, the data service told what
  // changed; a step that fails ends the reload.
  BOOL ReloadImportedData();
  void ReloadSystemParams();
  BOOL ReloadSymbolListsAndTitles();
  BOOL ReloadSymbolLists();
  BOOL ReloadColumnTitles();
  BOOL ReloadPageNumbers();
  BOOL ReloadAlertParams();
  BOOL ApplySystemParamsAndColours();
  void ReloadSelectColours();
  void ReloadUserColours();
  BOOL ApplySystemParams();
  void ApplyCompactHotkeys();
  void NotifyFrameMgrParams();
  BOOL ReloadRotationLists();
  // --- end of packages and plug-ins ---
  // --- control notifications ---
  // The frame's answers to its bars' control notifications (MainFrameNotify.cpp).
 public:
  // Execute of a pop-up button (5031-5039, 5041, 6257-6260, 6268, 6286, 6290,
  // 7101, 7102, 7130-7145): a control with a pop-up bar opens it, handled.
  afx_msg void OnExecutePopupControl(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  // Execute of the list selector's combo boxes (5003, 5004: every slot's
  // selector follows) and button (5005: its list goes to the current view).
  afx_msg void OnExecuteListSelector(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  // Every toolbar's chooser shows the list of the pane that became active.
  void ShowPaneSymbolList(int nPaneKind, const CListID* pList);
  // The tips (both character forms) the frame writes for 5061 and 5066; FALSE
  // for the others, which keep the bar's own tip.
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  BOOL GetOwnToolTip(UINT nControl, CString& strText);
  static constexpr UINT kTipControlNotice = 5061;      // string 43770
  static constexpr UINT kTipControlServerTime = 5066;  // string 43777 with the server time
  // --- end control notifications ---
  // --- command bars and menus ---
  // The command surface (MainFrameBars.cpp, MainFrameMenus.cpp): the command
  // bars with the menu bar and the toolbars of the slots, the status bar, the
  // configured menus and the command-bar pop-ups filled when they open, the
  // GroupView bar of the trade groups, the trade menu controls of the menu
  // bar, the theme's colour variant and the embedded HTML control.
 public:
  // What the trade side gives the bars; unset members: empty pop-ups, nothing
  // inserted, GroupView added empty, no group button hidden.
  struct TradeMenuHooks {
    // The pop-up of the trade menu control 6799.
    std::function<BOOL(CMenu& menu)> fillTradeMenu;
    // A menu whose sub-menus 0, 1 and 2 become the menu bar's 6911-6913.
    std::function<BOOL(CMenu& menu)> fillTradeSubMenus;
    // The active trade pane's own pop-ups put into the menu bar's controls
    // before the index; the number inserted.
    std::function<int(CXTPControls* pControls, int nBefore)> insertPaneMenus;
    // The active service's trade layout (GroupView keys); the trade side keeps it.
    std::function<CXTPPropExchangeXMLNode*()> tradeLayout;
    // Hides the group buttons the active service does not support.
    std::function<void()> updateGroupViewButtons;
    // A trade view menu control (6705-6799) of the menu bar was executed.
    std::function<void(CXTPControl* pControl)> menuControlExecuted;
  };
  void SetTradeMenuHooks(TradeMenuHooks hooks) { m_tradeMenuHooks = std::move(hooks); }
  const TradeMenuHooks& GetTradeMenuHooks() const { return m_tradeMenuHooks; }

  // The set-up chain of the frame's creation; FALSE stops the creation.
  BOOL InitCommandBars();
  // Toolbar slot n of the user bars (0 or 1) from its settings; FALSE when
  // the bar could not be made (a bar without buttons is removed).
  BOOL BuildUserToolBar(int n);
  CXTPToolBar* GetGroupViewBar() const;
  int RebuildGroupViewBar();
  int ApplyColorBase(int nVariant);
  // Answers to the create-control record for 6799 and 6911-6913: TRUE with
  // the control in cs.pControl.
  BOOL CreateTradeMenuControl(XTP_COMMANDBARS_CREATECONTROL& cs);
  BOOL CreateTradeSubMenuControl(XTP_COMMANDBARS_CREATECONTROL& cs);
  void AdjustMenuBar();
  int GetCommandIconId(UINT nCommand);
  int UpdateSplitButtonPrompt(UINT nCommand, UINT nControl);
  int CreateHtmlControls();
  void DestroyHtmlControls();
  CZephHtmlCtrl* GetActiveHtmlControl();
  // The active tab's control while no browser view holds it (its parent is the frame).
  CZephHtmlCtrl* GetTabHtmlCtrl() override;
  int NavigateCurrentHtmlView(int nKind, LPCSTR lpszText);
  void ReloadAppearance();
  // The bar commands 6211-6226 and 5069/5074; FALSE for other ids.
  BOOL RouteBarCommand(UINT nID, int nCode, void* pExtra);

  // Menus (MainFrameMenus.cpp).
  void RebuildMenus();
  // How many times the menus were built again (tests see the rebuilds by it).
  int GetMenuRebuildCount() const { return m_nMenuRebuilds; }
  BOOL BuildTopMenus();
  // The configured captions on the menu bar's 6450-6458 and the top-menu
  // pop-ups under them and under bars 7009 and 6999's 5031-5039.
  void SyncTopMenu();
  void AttachTopMenus();
  CMenu* GetTopMenuPopup(int nIndex) { return nIndex >= 0 && nIndex < 9 ? &m_menuTop[nIndex] : nullptr; }
  // The pop-ups of the money menus (1 or 2), entries 0-9.
  CMenu* GetMoneyMenuPopup(int nMenu, int nIndex);
  BOOL IsModuleMenuItem(UINT nID);
  BOOL IsMenuSymbolGroup(int nType, LPCSTR lpszKey) const;
  const CStringArray& GetMenuSymbolGroups() const { return m_arrMenuGroups; }
  void SetTabValue(int nKey, LPCSTR lpszValue);
  void GetTabValue(int nKey, CString& strValue);
  void SetTabText(char cKind, LPCSTR lpszName, LPCSTR lpszValue) override;
  CString GetTabText(char cKind, LPCSTR lpszName) override;
  BOOL HasHelpPane() override { return m_helpPanes.GetHelpPane() != nullptr; }
  BOOL SetHelpPaneText(int nIndex, LPCSTR lpszText) override { return m_helpPanes.SetHelpPaneText(nIndex, lpszText); }
  void OpenHelpPaneUrl(LPCSTR lpszUrl) override { m_helpPanes.OpenDockingPaneUrl(lpszUrl); }
  BOOL BuildFavoritesMenu(CMenu& menu);
  BOOL BuildUserAccountMenu(CMenu& menu);
  BOOL IsFavoritesBuilt() const { return m_bFavoritesBuilt; }
  // The common pages' items of a pop-up bar (6268).
  void FillCommonPagesPopup(CXTPCommandBar* pPopup);
  // The toolkit's messages: a control made from a resource (10334), a
  // pop-up about to open (10331), the hot control changed (10337).
  afx_msg LRESULT OnCommandBarsCreateControl(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCommandBarsInitPopup(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCommandBarsControlSelected(WPARAM wParam, LPARAM lParam);

 private:
  BOOL AddSlotToolBar(int nSlot, UINT nBarID, DWORD dwBarFlags);
  BOOL FillMenuFromItems(CMenu& menu, const CMenuItemData& item, int& nTradeSetting);
  BOOL AppendConfigItem(CMenu& menu, const CString& strUrl, const CString& strText, const CString& strDesc,
                        DWORD_PTR dwData);
  BOOL AppendSymbolGroupItems(CMenu& menu, const CMenuItemData& item);
  BOOL AppendNewsProviderItems(CMenu& menu, const CMenuItemData& item);
  BOOL AppendFavoritesFolder(CMenu& menu, const CString& strFolder, int nDepth);
  void FillPopupFromMenu(CXTPCommandBar* pPopup, UINT nMenu, BOOL bAppend = FALSE);
  void AppendMenuToPopup(CXTPCommandBar* pPopup, CMenu& menu);
  CXTPControl* MakeToolBarControl(XTP_COMMANDBARS_CREATECONTROL& cs);
  CXTPControl* MakePaneKindPopup(UINT nID);

  TradeMenuHooks m_tradeMenuHooks;
  CStringArray m_arrMenuGroups;  // "%d,%s": the symbol-list groups the menus show
  BOOL m_bFavoritesBuilt = FALSE;
  int m_nMenuRebuilds = 0;
  std::unique_ptr<CTradeMenuButton> m_pTradeMenuButton;
  std::unique_ptr<CWnd> m_pMenuBox;  // the 24 x 24 window 6300 of bar 7009
  // --- end command bars and menus ---
  // --- trade wiring ---
 public:
  // The bars' trade menu hooks and the page services' order hand-over filled
  // by the trade side; made with the frame.
  void InstallTradeHooks();
  // The act report of an order the frame manager hands over: the trade view
  // tab with the order's group; FALSE when there is no trade view to show it.
  BOOL OpenActReport(const COrder& order);
  // 1134 kind 8, a trading service's state record (service id, connected
  // flag): connected, the trade panes are made when they are not; the panes
  // and the frame manager's trade windows follow the state.
  void OnTradeServiceState(const void* pRecord);
  // A trading service logged in (connected) or out: its pane's forms and the
  // trade windows follow.
  void ApplyTradeServiceState(LPCSTR lpszTSID, BOOL bConnected);
  // 1036 request 8: a heap COrder for the trade side, freed on every path.
  void TakeRequestedOrder(LPARAM lOrder);
  // --- end trade wiring ---
  // --- single-symbol trade fields ---
 public:
  // The order command of a double-clicked quote field: 6729 board-lot buy,
  // 6730 board-lot sell, 6727 odd-lot buy, 6728 odd-lot sell; 0 for none.
  static UINT GetTradeFieldCommand(int nField);
  // A double-clicked quote field of a key: nFlag 1 asks whether it has an
  // order action; 0 prepares the order at the field's price in the trade pane
  // (falling back to 228 for odd lots or 48, then 850 or 6, without a price);
  // TRUE when it did.
  BOOL HandleTradeField(CStockKey* pKey, int nField, int nFlag, int nValue);
  // --- end single-symbol trade fields ---
  // --- symbol quick actions ---
  // The quick action of a key's quote field: nHover 1 asks whether there is
  // one, 0 runs it (the field's order in the trade pane). Non-null when it acted.
  void* ShowSymbolQuickInfo(CStockKey* pKey, int nField, int nHover, int nValue);
  // The same with prepared orders (the legs of one trade), which it takes
  // over: asked, there is an action when a trade pane exists; run, the legs
  // go to the trading service together once the user confirms them. Without
  // an order list it is the field's quick action.
  void* DoSymbolAction(CStockKey* pKey, int nField, int nHover, LPCSTR lpszValue, CPtrArray* pOrders);
  // Tells the active pane (code 13) and hides the trade control bar.
  void HideTradeBar(BOOL bFlag) { HideInspectorBar(bFlag ? 1 : 0); }
  // A data/authentication notice the user has not seen yet; TakePendingNotice clears it.
  void SetPendingNotice(BOOL bSet) { m_bPendingNotice = bSet; }
  BOOL TakePendingNotice() {
    const BOOL was = m_bPendingNotice;
    m_bPendingNotice = FALSE;
    return was;
  }
  // Confirms prepared orders; replaced by the tests.
  std::function<BOOL(CMainFrame* pFrame, const CString& strText)> fnConfirmOrders;

 private:
  BOOL m_bPendingNotice = FALSE;

 public:
  // --- end symbol quick actions ---
};

// The trading service of the main frame's docking trade panes (the active
// one's); empty without a main frame.
CString GetDockingPaneLayoutName(CMainFrame* pFrame);

ZEPH_HOOKS(CMainFrame::PageServices, openPageForTab, currentSymbol, executeCommandText, applySymbol,
           activePaneIsQuoteBoard, forwardToPane, currentPane, setFirstPaneKind, takeOrder, pageViewCommand,
           applySystemFonts)
ZEPH_HOOKS(CMainFrame::FrameLinks, showNoticeRecord, closeNoticeBar, handleObject, lastWindow, showWebNotice,
           activateAccount, showTradeServiceDialog, runFrameCommand, refreshNewsBar)
ZEPH_HOOKS(CMainFrame::TradeMenuHooks, fillTradeMenu, fillTradeSubMenus, insertPaneMenus, tradeLayout,
           updateGroupViewButtons, menuControlExecuted)
