#pragma once
// The single-symbol pane (kind 1): it keeps its settings, opens its settings
// sheet on the settings command, and hosts its child windows by kind (the
// class table of TickChild.h) in one of five layouts. It holds the key of its
// symbol, passes every market-data notification to its shown children with
// whether it concerns the symbol, and lends them one off-screen surface.
#include <array>
#include <memory>
#include <vector>

#include "PaneWnd.h"
#include "TickChild.h"
#include "TickGroupInfo.h"

class COffscreenDC;
class CImageList;
class CZephIconButton;
class CStockKey;
class CStockList;
class CStockkeyPoolMgr;
class CTickModeData;
class CCheckItemList;
class CTickTabStripCtrl;
class CTickHtmlSink;
class CToolTipCtrl;
class CToolPaneBase;
class CTypedCodeTable;
class ITickChild;

class CTickPaneWnd : public CPaneWnd, public ITickChildOwner {
  DECLARE_DYNCREATE(CTickPaneWnd)

 public:
  static constexpr int kSlots = 10;
  static constexpr int kSlowNotifyMs = 16;

  CTickPaneWnd();
  ~CTickPaneWnd() override;

  // Takes an edited copy into the pane's settings step by step (rotations,
  // symbol, list, layout, kind, strips, fonts, chart), each change answered
  // as it needs: tabs, layout, the children's symbol, font or settings
  // notice. FALSE for another kind's settings.
  BOOL ApplySettings(const CModeData& edited);
  void ApplyModeData(CModeData* pData) override;
  // The symbol the chart shows.
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  void InitPane() override;
  void FlushPendingUpdate(BOOL bTracking) override;
  // Codes typed into the pane: *71 the arrow, *79 the data inspector; FALSE for a code it does not hold.
  BOOL ExecuteCommandText(LPCSTR lpszText) override;
  // Hidden, the pane holds no key (it subscribes nothing); shown, it binds its
  // symbol again, even the same one.
  void ShowPane(BOOL bShow) override;
  void EnableDataNotify(BOOL bEnable) override;
  // The symbol's name, then the kind shown (layout 1) or the pane's title; empty without settings.
  void GetTitle(CString* pTitle) override;
  // A blank (KeyBoardType off) or "*" (on) goes to the drawing tools.
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  // With KeyBoardType on: page keys and arrows step the watch list (lists) or are the children's (charts).
  BOOL OnHotKey(UINT nVKey, BOOL* pDefault) override;
  // 2 or 3 children shown; else 0 for a chart in the first slot, 1 for a list.
  int GetKeyNavMode();
  // TRUE when the pane shows the symbol or its symbol is not locked.
  INT_PTR FindPaneForSymbol(LPCSTR lpszSymbol) override;
  void OnPaneActivate(BOOL bActive) override;
  // The fonts changed: the layout again, the shown children measure anew.
  void RefreshLayout() override;

  // ---- what the children read
  CTickModeData* GetTickModeData(int nFlag = 1);
  // The key of the current symbol; null without one.
  CStockKey* GetStockKey() const { return m_pKey; }
  // The shared off-screen surface of at least cx x cy (exactly with bRecreate).
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate);
  int GetPageSplitState() const { return GetSplitState(); }
  CPaneRecord* GetPaneRecordIfAlive() { return m_bClosing ? nullptr : GetPaneRecord(); }
  BOOL IsPaneClosing() const { return m_bClosing; }
  // ---- ITickChildOwner: the windows of a container inside the pane
  CStockKey* GetOwnerStockKey() override { return m_pKey; }
  CDC* GetOwnerMemDC(int cx, int cy, BOOL bRecreate) override { return GetMemDC(cx, cy, bRecreate); }
  CTickModeData* GetOwnerModeData() override { return GetTickModeData(1); }
  BOOL IsOwnerAlive() override { return GetPaneRecordIfAlive() != nullptr; }
  BOOL IsTickPaneOwner() override { return TRUE; }
  // The kind a layout shows in its chosen place for a requested kind.
  int FindLayoutKind(int nKind, int nLayout);
  // The tab strip's filled flag (the kind menu's check in layout 1 reads it) and its repaint.
  void ResetTabState(int nValue);
  void InvalidateTabs();
  void InvalidateChosenChild();
  // The tab strip's tag pictures for the tabs' side and the scheme's style.
  void ApplyTabStripStyle();
  int GetTabState() const { return m_nTabState; }
  BOOL GetDisplayID(CString& strID);
  const CRect& GetTitleRect() const { return m_rcTitle; }
  // The whole pane, children included, into a copy or print DC; a child at (x, y) is drawn at scale x (x, y).
  void DrawTo(CDC* pDC, int nScale);
  // The same at scale 1 through the off-screen surface, the group button printed at its place.
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  // The larger of "國" (role 0) and "0" (role 1) plus 8 %, plus 2; 5 without settings.
  int GetTitleHeight(CDC* pDC);
  // The quote items that fit from nStart to nRight, in drawing order: they are
  // measured 48, 78, 52, 79, 47 until one does not fit and drawn 47, 48, 78, 79, 52.
  template <typename Width>
  static std::vector<int> FitTitleItems(int nStart, int nRight, Width width);
  // Scheme colours of a price item: its text and background (-1 none).
  struct ItemColors {
    int nText;
    int nBack;
  };
  static ItemColors GetPriceItemColors(int nPrice, int nUpLimit, int nDownLimit, int nRef);
  // The mark after the price ("" none) and its colour: the market's end of day,
  // delay or closed day (field 714) in trading time, else the status code's,
  // else field 82 against the price: "^" an up arrow (below it), "=" a short
  // line (equal), "v" a down arrow (above it).
  // bListed: a listed stock's trial quote, marked "*" or, at status 57, "#".
  static const char* GetStatusMark(int nExch, int n714, int nStatus, int nPrice, int n82, int* pColor,
                                   BOOL bListed = FALSE);
  // A title item's value and text ("--" when it has none), a listed stock's from its alternate field.
  int GetTitleItemText(int nItem, CString& strText, BOOL* pMissing = nullptr, BOOL* pListed = nullptr) const;
  // What the title's quote part shows: the items' texts and values and the
  // fields behind their colours, badge and marks. A trade repaints the title
  // only when this differs from what was last painted.
  struct TitleFace {
    CString texts[5];
    int values[5] = {};
    int fields[10] = {};
    bool operator==(const TitleFace& o) const;
  };
  TitleFace GetTitleFace() const;
  // The trade changed what the title shows (no title painted yet counts as a change).
  BOOL TitleFaceChanged() const { return !m_bFacePainted || !(GetTitleFace() == m_paintedFace); }
  const TitleFace& GetPaintedTitleFace() const { return m_paintedFace; }
  int GetTitlePaintCount() const { return m_nTitlePaints; }
  // Posted after a trade: the stock manager hands a record on before its
  // quote cache takes it, so the figures are compared once the record is in.
  static constexpr UINT kTitleCheckMsg = WM_APP + 45;
  // The badge's tip: the status code's and field 12's caption, else the alert kind's; FALSE for none.
  static BOOL GetBadgeTip(int nStatus, int nField12, CString& strTip);
  // The action or alert badge at x, before the name; x moves past a drawn one
  // (the badge rectangle is emptied when there is none or it does not fit).
  void DrawBadge(CDC* pDC, int& x, const CRect& rcTitle);
  // The symbol-alert manager's mark at x, the symbol registered for the pane
  // (another one withdrawn first, a moved one told); x moves past it.
  void DrawAlertMark(CDC* pDC, int& x, const CRect& rcTitle);
  // The alert symbol leaves the manager (the title is off, the pane goes).
  void WithdrawAlertMark();
  // The symbol-alert manager takes the settings' text font (role 0) for this pane.
  void GiveAlertMgrFont();
  const CRect& GetBadgeRect() const { return m_rcBadge; }
  const CString& GetAlertSymbol() const { return m_strAlertSymbol; }
  const CRect& GetAlertMarkRect() const { return m_rcAlertMark; }
  // The pane's own tip: the alert mark's, which the symbol-alert manager fills.
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
  // The badge is tool 1; elsewhere no tool.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // A double click on the name: the symbol to the linked panes, and with more
  // than one pane frame in the page, typed command 51 with the symbol's link.
  BOOL OpenNameByDoubleClick(CPoint point);
  static constexpr int kTypedOpenSymbol = 51;
  // 6118 and 6123 add the symbol (the menu symbol, else the key's) to a user list; 6121 asks the main frame for 6122.
  static constexpr UINT kAddToList = 6118, kAddToList2 = 6123, kForward6121 = 6121;
  // 7512: the tick chart's indicator, for the symbol types that have one.
  static constexpr UINT kTickIndicator = 7512;
  static BOOL HasTickIndicator(int nType, int nSubType);
  // The two benchmark lists for the symbol (list 1 first), and the shown one
  // from the symbol's stored choice (0 when list 1 is empty). TRUE when both were built.
  BOOL SetupBenchmarks(BOOL bReset);
  // The same for any settings and key (a compact chart's, which has no pane).
  static BOOL SetupBenchmarksFor(CTickModeData* pData, CStockKey* pKey, BOOL bReset);
  // One list: the stock manager's candidates with the kept ticks (bReset or
  // an empty list: those stored for the symbol; else the list's own), stored for the symbol.
  static BOOL BuildBenchmarkList(CTickModeData* pData, CStockKey* pKey, BOOL bReset, int nIndex);
  static BOOL LoadBenchmarkSel(CStockKey* pKey, int& nSel);
  static BOOL SaveBenchmarkSel(CStockKey* pKey, int nSel);
  // A record (kind 6) of a symbol of the shown benchmark list while benchmarks are shown.
  BOOL IsShownBenchmarkRecord(const void* pRecord);
  // 7511: the benchmark settings; enabled with a key and a list of symbols.
  static constexpr UINT kBenchmarkSettings = 7511;
  // The dialog's choice taken over: TRUE when it changed something (the
  // choice and both lists then kept for the symbol, the chart's benchmarks read again).
  BOOL TakeBenchmarkChoice(int nShow, int nSel, const CCheckItemList& list0, const CCheckItemList& list1);
  // The names of the values kept per symbol and per symbol type.
  enum { kIdsBenchmarkSelKey = 39124, kIdsBenchmarkKey0 = 39125, kIdsBenchmarkKey1 = 39126, kIdsTickIndicatorKey = 39127 };
  // The indicator made valid for the symbol's type: the pane's, else the
  // type's stored one, else the type's default; stored for the type.
  void SyncTickIndicator();
  // The dialog's choice taken over (and stored for the symbol type): TRUE when ShowInd or the indicator changed.
  BOOL TakeTickIndicator(int nShowInd, int nIndicator);
  // The menu symbol the symbol menu was opened for ("" none).
  void SetMenuSymbol(const CString& strSymbol) { m_strMenuSymbol = strSymbol; }
  const CString& GetMenuSymbol() const { return m_strMenuSymbol; }

  // ---- what the children and the panes built on this one ask
  // The watch list's id; null without an open list.
  CListID* GetSymbolSource() override;
  // The key's code as shown, else its id; TRUE when not empty.
  BOOL GetReadIDOrID(CString& strID) const;
  // The page shows more than one pane frame.
  BOOL HasSeveralFrames();
  // The symbol type's configured kinds name kind 27.
  BOOL IsKind27Configured(int nType, int nSubType);
  static BOOL IsToolPaneWnd(CWnd* pWnd);
  // The pane active in its page, as its context menu makes it.
  void FocusForMenu();
  // The symbol's link text with the list, to the main frame as typed code 51.
  void PostListLink(const CString& strSymbol, const CListID* pList);
  // Typed code 99: the symbol's page (URL type 8, exactly "%s", "%d" and "%ld"); FALSE when nothing opens.
  BOOL OpenSymbolPage();
  static BOOL FillSymbolPageAddress(const CString& strTemplate, const CString& strLink, int nValue, long lValue,
                                    CString& strUrl, BOOL bEncodeLink = TRUE);
  // Typed code 999: the module 16 of a type-16 symbol (sub-types 2, 201, 203, 204); else a message. FALSE for none.
  BOOL OpenSymbolModule();
  static BOOL IsModule16Symbol(int nType, int nSubType);
  // Keys of the pane: the tool host's tool first, else every shown child and Ctrl+Up.
  BOOL HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Draws the name and the quote items that fit; the clip rectangle decides the name's link line.
  void DrawTitle(CDC* pDC, const CRect& rcTitle, const CRect& rcClip);
  // Draws (or, bMeasure, measures) one quote item; its width with the gap after it.
  int DrawTitleItem(CDC* pDC, CFontRef* pText, CFontRef* pDigit, int x, const CRect& rcTitle, BOOL bMeasure,
                    int nItem);
  BOOL GetCurrentKindName(CString& strName);

  // ---- the group strip
  // The symbol's groups again (with ShowGroupInfo; a failed query leaves none).
  void BuildGroupInfo();
  const CTickGroupInfo& GetGroupInfo() const { return m_groups; }
  // Lays the strip out at the top of rc and moves rc's top below it; FALSE with no strip.
  BOOL LayoutGroupStrip(CDC* pDC, CRect& rc);
  void ClearGroupStrip();
  const CRect& GetGroupStripRect() const { return m_rcGroupStrip; }
  void DrawGroupStrip(CDC* pDC);
  // The label under a point: its category code (up to ":") and its first group's code.
  BOOL HitTestGroups(CPoint pt, CString* pCategory, CString* pGroup);
  // Hovered labels follow the point (none: all cleared); changed labels repaint.
  void UpdateGroupHover(CPoint pt, BOOL bInside);
  // The group's page (URL type 9: exactly two "%s", plain codes); FALSE when nothing opens.
  BOOL OpenGroupLink(const CString& strCategory, const CString& strGroup);
  static BOOL FillGroupAddress(const CString& strTemplate, const CString& strCategory, const CString& strGroup,
                               CString& strUrl);
  // Menu commands 1 to 100: the group of that number.
  BOOL OnGroupMenuCommand(int nCmd);
  // The group menu's items: numbers from 1 over every group, "&" doubled.
  void FillGroupMenu(CMenu* pMenu);
  static constexpr UINT kGroupMenuButton = 8987;
  // The group menu button (bitmap 84); shown only while the strip is.
  CZephIconButton* GetGroupButton() { return m_pGroupButton.get(); }
  // The group button's picture: the normal list's (85) of the scheme's colour style; FALSE without one.
  BOOL SetGroupButtonPicture();
  CImageList* GetGroupImages(int nList) { return nList == 0 || nList == 1 ? m_groupImages[static_cast<size_t>(nList)].get() : nullptr; }
  int GetGroupButtonImage() const { return m_nGroupButtonImage; }
  // The two group parameters of the symbol: its table 112 entry's info table 22, elements 3 and 4 ("" none).
  void GetGroupParams(CString& strParam1, CString& strParam2);
  // 7513: a typed symbol (refused while locked) goes to the linked panes and to this one.
  static constexpr UINT kSymbolInput = 7513;

  // ---- layouts
  // The fixed kinds of layout 1..5 and its default chosen kind.
  static int GetLayoutDefaultKind(int nLayout);
  // The slot of a layout's chosen place (0, 1 or 2); -1 for no layout.
  static int GetChosenSlot(int nLayout);
  // The user's kind for the chosen place: stored as Subchart, the page
  // marked; the kind already chosen changes nothing (TRUE). FALSE without
  // settings or a chosen child with a window.
  BOOL SelectKind(int nKind);
  // The chosen place shows the kind without storing it.
  BOOL ReplaceChosenChild(int nKind);
  // 7515 + kind picks a kind; 7502 shows or hides the title.
  static constexpr int kSelectKindBase = 7515;
  static constexpr UINT kToggleTitle = 7502;
  // 7590 + n sets YScale n (1 to 5).
  static constexpr int kYScaleBase = 7590;
  // The pane's own menu (its title and free surface): title, font, kinds, scale, symbols, settings.
  static constexpr UINT kPaneMenu = 7510;
  // Removes the kinds that have no window class (they would show the placeholder).
  void PreparePaneMenu(CMenu* pPopup);
  // Hides the shown children and fills the slots for the layout.
  virtual void ShowLayout(int nLayout);
  // The slots hold these kinds in order (0 an empty slot), their windows
  // made and shown; the children shown before are hidden first.
  void ShowSlotKinds(const std::vector<int>& kinds);

  // ---- the tab strip and the rotations
  static constexpr UINT_PTR kRotateTimer = 1;
  static constexpr int kSubstituteKind = 27;
  // Kinds a type-16 symbol of exchange 7 does not show without the real-time right.
  static BOOL IsRestrictedKind(int nKind);
  // The chart (layouts 2 to 5) and the quote table (4 and 5) stand fixed.
  static BOOL IsFixedKind(int nKind, int nLayout);
  // The login holds the exchange's real-time right (the directory's check).
  static BOOL HasRealtimeRight(int nExch);
  // The stock manager does not report the symbol's exchange (table 112) as
  // outside the user's rights; TRUE without a manager or an answer.
  BOOL IsSymbolExchAuthorized();
  // The user's "REALTIMEEXCHAUTH" list holds the exchange.
  static BOOL IsRealtimeExchAllowed(int nExch);
  // The kinds the tab strip offers: the rotation list (else the symbol
  // type's configured kinds), less the layout's fixed kinds, filtered by
  // the market (none outside the user's exchanges) and by the children that
  // are offered; else the layout's default.
  void BuildTabKinds();
  // The kinds again, the strip refilled, shown or hidden; the rotation steps through this copy.
  void RefreshTabs();
  const std::vector<int>& GetTabKinds() const { return m_tabKinds; }
  const std::vector<int>& GetPrevTabKinds() const { return m_prevTabKinds; }
  BOOL IsDefaultTab() const { return m_bDefaultTab; }
  CTickTabStripCtrl* GetTabStrip() { return m_pTabStrip.get(); }
  CTickHtmlSink* GetHtmlSink() { return m_pHtmlSink.get(); }
  // ShowTab, more than one tab and not display mode 2.
  BOOL IsTabStripWanted();
  // The kind of the strip's selected tab; 0 for none.
  int GetSelectedTabKind();
  // The substitute (27) in the chosen place when a type-16 symbol of exchange 7 lacks the real-time right.
  void ApplyRestrictedSubstitute();
  // Timer 1 every CycleTime seconds; the rotate flag takes Rotate.
  void StartRotateTimer();
  BOOL IsRotating() const { return m_bRotate; }
  // The next kind of the rotation's copy of the tabs after the selected one.
  BOOL RotateToNextTab();
  // Ctrl+Up: layout 1 on or off (RotateLayout); nothing when already in layout 1 without it.
  BOOL ToggleRotateLayout();
  // Backspace the previous, space (KeyBoardType off) or 106 (on) the next tab, wrapping.
  BOOL StepTab(UINT nKey);
  // The pane's menu or a dialog is open (the layout rotation pauses).
  void SetMenuOpen(BOOL bOpen) { m_bMenuOpen = bOpen; }
  // Places the slots' children in the client rectangle.
  virtual void RecalcLayout(CDC* pDC, int nLayout);
  // Splits [nStart, nEnd) between a first part of at least a and a second of at least b.
  static int SplitLength(int nStart, int nEnd, int a, int b);
  // The child of a kind (created as an object on first use); null without a class.
  ITickChild* GetChild(int nKind);
  // One object of every kind with a class, owned by the pane and told it before
  // any window exists; the ones made before are destroyed. FALSE (nothing
  // replaced) when an object cannot be made.
  BOOL CreateChildren();
  // The kind in a slot, 0 when empty.
  int GetSlotKind(int nSlot) const { return m_slots[nSlot] < 0 ? 0 : m_slots[nSlot] + 1; }
  // The kinds in the pane's child table (46 entries): its class, null for none.
  static CRuntimeClass* GetChildClass(int nKind);
  // The class this pane makes for a kind (a pane with children of its own overrides it).
  virtual CRuntimeClass* GetChildClassFor(int nKind) { return GetChildClass(nKind); }

  // The shown child that takes drawing tools: the one last made the target
  // (a click), else the first place's chart; null when none.
  CWnd* GetToolHostWnd() override;
  // A child made the drawing tools' target (the one before gets WM_CANCELMODE).
  void SetActiveToolChild(CWnd* pChild);
  BOOL HasActiveToolWnd() const { return ::IsWindow(m_hToolChild); }
  // The child that holds the drawing tools now; null when none.
  CToolPaneBase* GetActiveToolWnd() const;
  // A child shown or hidden: the tool's target attaches the active tool to
  // itself or lets it go, and the main frame hears of it (1539).
  void OnChildShowTools(CWnd* pChild, BOOL bShown);
  // Hands one notification to the shown children (what 1124 does).
  void DispatchNotify(int nKind, const void* pRecord);
  // Rebinds the key to the settings' symbol and tells the children.
  void OnSymbolChanged();
  // The wheel: whole notches page every shown child up (delta above 0) or
  // down, except the Hong Kong page; FALSE for 0 or a part of a notch.
  BOOL PageChildrenByWheel(int nDelta);
  // The tick (of list 1) under the chart cursor to every shown child but the
  // first slot's (the chart), so their lists follow it.
  void BroadcastTickIndex(int nIndex);

  // ---- the watch list
  static constexpr UINT kPrevSymbol = 6204;
  static constexpr UINT kNextSymbol = 6205;
  static constexpr UINT_PTR kSymbolRotateTimer = 2;
  // Opens the settings' watch list through the stock manager; FALSE without one.
  BOOL OpenSymbolList();
  CStockList* GetSymbolListObject() const { return m_pList; }
  // 6204 the previous, 6205 the next entry of the watch list, wrapping (the
  // first when the symbol is not in it); bOpenLink hands it to the linked
  // panes. FALSE when the symbol stays (locked, no list, one entry).
  BOOL StepSymbol(UINT nCmd, BOOL bOpenLink);
  // Switches to a symbol: refused while locked unless bForce; the same symbol
  // (ignoring case) changes nothing unless bAlways, or bForce outside a list
  // of type 5. TRUE when the pane took it.
  BOOL SetSymbol(LPCSTR lpszSymbol, BOOL bForce, BOOL bAlways);
  // Timer 2 every SymbolCycleTime seconds while SymbolRotate is set.
  void StartSymbolRotateTimer();

 protected:
  afx_msg void OnPrevSymbol() { StepSymbol(kPrevSymbol, TRUE); }
  afx_msg void OnNextSymbol() { StepSymbol(kNextSymbol, TRUE); }
  afx_msg void OnUpdateStepSymbol(CCmdUI* pCmdUI);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSelectKind(UINT nID);
  afx_msg void OnUpdateSelectKind(CCmdUI* pCmdUI);
  afx_msg void OnToggleTitle();
  // 6105 larger, 6106 smaller, 6107 the default font size.
  afx_msg void OnFontCmd(UINT nID);
  afx_msg void OnYScale(UINT nID);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnUpdateYScale(CCmdUI* pCmdUI);
  afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
  // 1544: the symbol even when locked.
  afx_msg LRESULT OnForceSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSettings();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTitleCheck(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return PageChildrenByWheel(zDelta); }
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  // 1538: a new watch list (a sort list only marks the page); TRUE when the page changed.
  afx_msg LRESULT OnSetList(WPARAM wParam, LPARAM lParam);
  // The data service's notification (1134) to the shown children.
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  // A new colour scheme (1540): every child with a window, shown or not, takes it.
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  // A data reset (1541): the key reads the symbol again, the shown children reload.
  afx_msg LRESULT OnReloadData(WPARAM wParam, LPARAM lParam);
  void DrawPane(CDC* pDC) override;
  afx_msg void OnPaint();
  afx_msg void OnSymbolInput();
  afx_msg void OnUpdateSymbolInput(CCmdUI* pCmdUI);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnAddToList();
  afx_msg void OnUpdateAddToList(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  afx_msg void OnForward6121();
  afx_msg void OnBenchmarkSettings();
  afx_msg void OnUpdateBenchmarkSettings(CCmdUI* pCmdUI);
  afx_msg void OnTickIndicator();
  afx_msg void OnUpdateTickIndicator(CCmdUI* pCmdUI);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysColorChange() { Invalidate(FALSE); }
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGroupMenuButton();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  DECLARE_MESSAGE_MAP()

 private:
  // bInspector: a drawing tool re-attached to the chart marks its inspector value as set.
  void BindKey(const CString& strID, BOOL bInspector = FALSE);
  // The pane's own surface (background, title, group strip) into a DC.
  void DrawSurfaceTo(CDC* pDC, const CRect& client);
  // Each shown child at scale x its offset.
  void DrawChildrenTo(CDC* pDC, int nScale);
  // The main frame's view shows print preview.
  BOOL IsPreviewing();
  // Calls fn for each child in a slot that has a window.
  template <typename F>
  void ForEachShownChild(F fn);
  void ReleaseSymbolList();
  BOOL IsListOfType5();
  // A matched record of a kind: the key and the areas it changes.
  void OnOwnRecord(int nKind, const void* pRecord);
  // A tick record (4, 5: its series list; 6: its series) of the chart's series 1 or 50; an empty list counts.
  static BOOL TouchesTickSeries(int nKind, const void* pRecord);
  // Kinds 5 and 6 of the traced futures symbol written to the log (level 256).
  static void LogWatchedTicks(int nKind, const void* pRecord);
  // Invalidates the area (null: all), or marks the pane pending while the page is split.
  void RepaintArea(const CRect* pRect);
  // The shown children take changed chart settings; a chart holding the drawing
  // tool has it cancelled and attached again first.
  void RescaleShownCharts();
  void Relayout();
  // The shown child of a slot that hosts drawing tools; null otherwise.
  CToolPaneBase* GetSlotToolChild(int nSlot);
  // 1539: the drawing tools (lParam 1) go to the target chart, else leave it.
  afx_msg LRESULT OnToolActivation(WPARAM wParam, LPARAM lParam);
  BOOL Concerns(int nKind, const void* pRecord) const;
  // The typed codes of this pane for the user's keyboard type.
  void BuildTypedCodes();

  std::array<std::unique_ptr<CObject>, CTickChildClassTable::kKinds - 1> m_childObjects;
  std::array<ITickChild*, CTickChildClassTable::kKinds - 1> m_children{};
  int m_slots[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  HWND m_hToolChild = nullptr;  // the drawing tools' target among the children
  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
  CStockKey* m_pKey = nullptr;
  CString m_strKeyID;
  CStockList* m_pList = nullptr;
  CRect m_rcTitle;
  BOOL m_bTitleLink = TRUE;  // the name drawn underlined, as a link
  CTickGroupInfo m_groups;
  CRect m_rcGroupStrip;
  CRect m_rcTitleName;  // where the name was drawn: a click there links the symbol
  TitleFace m_paintedFace;  // what the title showed when last painted
  BOOL m_bFacePainted = FALSE;
  BOOL m_bTitleCheckPosted = FALSE;  // one check for a burst of trades
  int m_nTitlePaints = 0;
  CRect m_rcGroupButton;
  std::unique_ptr<CZephIconButton> m_pGroupButton;
  std::array<std::unique_ptr<CImageList>, 2> m_groupImages;  // bitmaps 84 and 85, one picture per colour style
  int m_nGroupButtonImage = -1;
  CRect m_rcBadge;
  CString m_strAlertSymbol;  // the symbol registered with the symbol-alert manager
  CRect m_rcAlertMark;
  CString m_strMenuSymbol;
  BOOL m_bTrackingLeave = FALSE;
  int m_nTabState = 1;
  std::unique_ptr<CTypedCodeTable> m_pTypedCodes;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  std::unique_ptr<CTickTabStripCtrl> m_pTabStrip;
  std::unique_ptr<CTickHtmlSink> m_pHtmlSink;  // made with the first child, its window with the pane's
  std::vector<int> m_tabKinds;
  std::vector<int> m_prevTabKinds;
  BOOL m_bDefaultTab = FALSE;
  BOOL m_bRotate = FALSE;
  BOOL m_bMenuOpen = FALSE;
};

template <typename Width>
std::vector<int> CTickPaneWnd::FitTitleItems(int nStart, int nRight, Width width) {
  static constexpr int kMeasure[] = {48, 78, 52, 79, 47};
  static constexpr int kDraw[] = {47, 48, 78, 79, 52};
  bool fits[80] = {};
  int x = nStart;
  for (int item : kMeasure) {
    const int w = width(item);
    if (x + w > nRight) break;
    x += w;
    fits[item] = true;
  }
  std::vector<int> out;
  for (int item : kDraw)
    if (fits[item]) out.push_back(item);
  return out;
}
