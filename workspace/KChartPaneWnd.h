#pragma once
// The K-chart pane (kind 10): hosts one chart window chosen by the main
// chart type of its settings (0, 1, 2 and 5 the technical-analysis chart,
// 3, 4 and 6 the special charts), owns the quote key of its symbol and
// passes market data to the chart. 6115 opens all settings pages, 8555 the
// two indicator pages, OpenIndicatorSettings the overlay page alone.
#include <functional>
#include <memory>

#include "FlatScrollbar.h"
#include "HookMembers.h"
#include "KChartPaneWndInspect.h"
#include "ZephIconButton.h"
#include "ZephToolTip.h"
#include "PaneWnd.h"
#include "zephStock.h"

class CKChartModeData;
class CMainChartSetting;
class CTypedCodeTable;
class CChartCommand;
class CTABaseWnd;

// What the K-chart pane asks of the main frame; unset: nothing.
struct KChartPaneHooks {
  // The frame's symbol menu of a key (the caller deletes it); null for none.
  std::function<CMenu*(CWnd* pPane, CStockKey* pKey)> fnSymbolMenu;
  // The application's LogPerformance switch, its performance counter and
  // the counter's ticks per millisecond: the chart times its paint steps.
  std::function<BOOL()> fnLogPerformance;
  std::function<LONGLONG()> fnPerfCounter;
  std::function<double()> fnPerfTicksPerMs;
};
ZEPH_HOOKS(KChartPaneHooks, fnSymbolMenu, fnLogPerformance, fnPerfCounter, fnPerfTicksPerMs)
KChartPaneHooks& GetKChartPaneHooks();

class CKChartPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CKChartPaneWnd)

 public:
  CKChartPaneWnd();
  ~CKChartPaneWnd() override;

  // The chart's indicator settings: the overlay page while the main chart is
  // the active chart pane and its type is not 3, 4 or 6; nothing otherwise
  // (the sub charts have a dialog of their own).
  void OpenIndicatorSettings();
  // Takes an edited copy into the pane's settings; TRUE when anything changed.
  BOOL ApplySettings(const CModeData& edited);
  void ApplyModeData(CModeData* pData) override;
  // The symbol the chart shows.
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  void InitPane() override;
  void ShowPane(BOOL bShow) override;
  void DrawPane(CDC* pDC) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;

  // ---- what the charts call
  CKChartModeData* GetKChartModeData();
  // The pool's key of the active symbol; null without one.
  CStockKey* GetStockKey();
  CTABaseWnd* GetChartWnd() const { return m_pChart; }
  // 6118 (the title menu's item, which the main frame passes on to the active
  // pane) and 6123 put the chart's symbol into a list the user picks.
  static constexpr UINT kAddToList = 6118, kAddToList2 = 6123;
  // A right click in the chart's title: the main frame's symbol menu of the
  // chart's symbol with "add to a list" (6118), at the title's bottom left.
  // FALSE when the point is elsewhere or there is no menu.
  // The same in a comparison chart's second title: that symbol's menu with
  // "compare with" (8635) too.
  BOOL TrackTitleMenu(CPoint ptScreen);
  // 6204 / 6205: the previous or next symbol of the settings' list (round at
  // the ends, the first when the symbol is not listed); FALSE when locked or
  // nothing changed.
  BOOL StepSymbol(UINT nID);
  // The frame's symbol menu of a key at a title of the chart (client
  // coordinates of the chart), when ptScreen lies in it; bSecond: the
  // comparison symbol's, with 8635.
  BOOL TrackSymbolMenu(CPoint ptScreen, CRect rcTitle, CStockKey* pKey, bool bSecond);
  // The chart hosts the page's drawing tools.
  CWnd* GetToolHostWnd() override;
  // Escape's offer: a chosen drawing tool (or the selection tool holding a
  // picked figure) is left for the arrow; FALSE when there was nothing to leave.
  BOOL CancelToolMode(int nValue) override;
  CInspectWnd* GetInspectWnd() { return &m_inspect; }
  // Not for the special charts; the settings' fixed inspector, else (with
  // SingleFrameDockingInspect) the active pane of a page of one pane frame.
  bool IsInspectorShown();
  CRect GetSplitterRect() const { return m_rcSplitter; }
  bool IsSplitterDragging() const { return m_bSplitDrag; }
  // A key's newest three history bars at a frequency (up to the day before
  // today: the live bar brings today), its acknowledged history date and its
  // history count at the frequency.
  struct HistRecord {
    ZephHistData bars[3] = {};  // oldest first
    int nBars = 0;
    int nAckDate = 0;
    int nCount = 0;
  };
  static void ReadHistRecord(CStockKey* pKey, int nFreq, HistRecord* pOut);
  // A comparison chart's block of three bars (pBlock[0..2], oldest first) for
  // its compared key at the chart's frequency: the history record's with
  // today's live bar appended or merged, as the pane's own last bars. nIndex
  // -1: the newest bars. FALSE without a key with a quote, settings or a date.
  BOOL FillCompareQuoteBlock(CStockKey* pKey, const HistRecord& hist, ZephHistData* pBlock, int nIndex);
  // The newest three bars at the chart's frequency, oldest first.
  const ZephHistData* GetLastBars() const { return m_lastBars; }
  int GetLastBarCount() const { return m_nLastBars; }
  int GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData);
  // The horizontal scroll bar under the chart (the chart's bar position).
  void SetHScrollInfo(const SCROLLINFO& si);
  CFlatScrollbar& GetHScrollBar() { return m_hScroll; }
  // The vertical scale's bar, shown only beside a chart that asks for it.
  void SetVScrollInfo(const SCROLLINFO& si);
  void SetVScrollPos(int nPos);
  BOOL GetVScrollInfo(SCROLLINFO* pInfo);
  CFlatScrollbar& GetVScrollBar() { return m_vScroll; }
  // An end-of-day-only exchange at a tick or minute frequency (none here).
  bool IsIntradayUnavailable();

  // The chart window's run-time class name of a main chart type; null for 5
  // and types outside 0..6.
  static LPCSTR GetChartClassName(int nType);
  // The five buttons at the bottom right: ids 8558, 8552, 8553, 8554, 8555.
  CZephIconButton* GetButton(int i) { return i >= 0 && i < kButtons ? &m_buttons[i] : nullptr; }
  // Chooses a frequency as its menu command does; FALSE when nothing changed.
  BOOL SwitchFrequency(UINT nID);
  // A key of the keyboard scheme (system parameter KeyBoardType): zoom keys
  // post 8552-8554, the rest go to the chart; TRUE when taken.
  bool HandleKey(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Flips a run-time display switch of the settings (CKChartModeData::RunSwitch)
  // and repaints the chart; the value axis lays pane and chart out again at the default zoom.
  BOOL ToggleRunSwitch(int nSwitch);
  // Makes a symbol active (a locked one only when forced), binds its key and
  // reloads the chart; FALSE when nothing changed.
  BOOL SetSymbol(LPCSTR lpszSymbol, BOOL bForce);
  // Makes (or keeps) the chart window of a main chart type; FALSE when none.
  BOOL CreateChartWnd(int nType);

  // ---- the chart menu (8600) and its commands
  // The special charts' types (point and figure, comparison, three-line break):
  // no overlays, indicators, inspector or export.
  static bool IsSpecialType(int nType) { return nType == 3 || nType == 4 || nType == 6; }
  bool IsSpecialChart();
  // 8616..8622 to main chart types 0, 1, 2, 3, 4, 6, 5 (others 1) and back (others 8617).
  static int CommandToMainChartType(UINT nID);
  static UINT MainChartTypeToCommand(int nType);
  // Indicator commands 8651..8867: the id of the command's range (-1 outside)
  // and back (0 for an id no range holds).
  static int IndicatorIdOfCommand(UINT nID);
  static UINT CommandOfIndicatorId(int nID);
  // The catalogue group and id of an indicator command; FALSE (both -1) when
  // the catalogue does not list it.
  static BOOL GetIndicatorOfCommand(UINT nID, int* pGroup, int* pIndicator);
  static BOOL IsOverlayShown(const CMainChartSetting& main, UINT nID);
  // The sub-chart slot of chart pane nPane (1 the first shown sub chart); -1 for none.
  int SubChartSlotOfPane(int nPane);
  // The sub-chart slot an indicator picked on chart pane nPane goes to; -1 for none.
  int IndicatorSlotOfPane(int nPane);
  // The chart pane (0 main, 1.. the shown sub charts) under a point of the
  // pane's client area; -1 for none.
  int HitChartPane(CPoint ptClient);
  // Menu 8600's first pop-up prepared for a click on chart pane nPane (-1 none).
  BOOL BuildChartMenu(CMenu& menu, int nPane);
  // The type of a command 8616..8622 for every frequency; FALSE when nothing changed.
  BOOL SetMainChartType(UINT nID);
  // The active sub chart draws the command's indicator; FALSE when none took it.
  BOOL SetActiveSubIndicator(UINT nID);
  // A main chart type that exports, a key and a market of TW, TE, TF, SG or FX.
  bool IsExportable();

  // ---- typed codes ("*00".."*90", or "/.." with the second keyboard scheme) and typed commands
  BOOL ExecuteCommandText(LPCSTR lpszText) override;
  // 9242..9250: the main chart with the first id - 9242 sub charts (all six
  // from 9248); 9251 the other coordinate type; 9252 a frequency's adjusted
  // form and back. 0 for other ids.
  int ExecuteTypedCommand(int nID) override;
  // The slash-code keyboard's hot keys: Add, Subtract, F2 to F4 and F6 and on
  // are the chart's keys before the view's (so F8 chooses the indicator, not
  // the symbol's K-chart page).
  BOOL OnHotKey(UINT nVKey, BOOL* pDefault) override;
  // A typed code's index made the pending command for keyboard scheme 0 or 1.
  void ExecuteTypedCodeScheme0(int nIndex);
  void ExecuteTypedCodeScheme1(int nIndex);
  // The pending command made for a typed code's index (the current scheme)
  // and run; FALSE when it has none here or it did not act.
  BOOL RunTypedCode(int nIndex);
  const CChartCommand* GetPendingCommand() const { return m_pPendingCommand.get(); }
  CTypedCodeTable* GetTypedCodes() const { return m_pTypedCodes.get(); }
  // Context 3 for the user's keyboard type (again when the codes change).
  void BuildTypedCodes();
  // Shows the first hidden sub chart of slots 0..4; FALSE when all show.
  BOOL AddSubChart();
  // Hides the active sub chart (the main chart becomes active); FALSE without one.
  BOOL RemoveActiveSubChart();
  // The shown charts of the current frequency; the last count while the
  // pane has no settings.
  int GetVisiblePaneCount();
  // 8991 and 8992: the active chart's indicator can be chosen or set (not on
  // the special charts, nor while the news slot, the last pane, is active).
  bool CanEditActiveIndicator();
  // 8991: the sub-chart pages, where the active sub chart's indicator is chosen.
  BOOL ChooseActiveIndicator();
  // 8992: the active indicator's parameters (the main chart's page for the main chart).
  BOOL EditActiveIndicatorParams();
  // The settings sheet: form 1 all pages, 2 the indicator pages, 3 the
  // overlay page, 4 the indicator pages on the sub charts' page.
  void OpenSheet(int nForm);
  BOOL ToggleShowGrid();
  // 8989: the high and low price marks (not on types 3 and 6).
  BOOL ToggleHighLowMarks();

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnSettings();
  afx_msg void OnIndicatorPages();
  // 8552 zoom out, 8553 zoom in, 8554 the default zoom.
  afx_msg void OnZoom(UINT nID);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // 8558: the frequency menu under its button.
  afx_msg void OnFreqMenu();
  // 8602-8615: the chart's frequency.
  afx_msg void OnFreqCommand(UINT nID);
  afx_msg void OnMainChartType(UINT nID);
  afx_msg void OnOverlay(UINT nID);
  afx_msg void OnSubIndicator(UINT nID);
  afx_msg void OnHighLowMarks() { ToggleHighLowMarks(); }
  // 7502: the settings' title line on or off.
  afx_msg void OnToggleTitle();
  // 8993 a sub chart more, 8994 the active one removed.
  afx_msg void OnAddSubChart() { AddSubChart(); }
  afx_msg void OnRemoveSubChart() { RemoveActiveSubChart(); }
  afx_msg void OnChooseIndicator() { ChooseActiveIndicator(); }
  afx_msg void OnIndicatorParams() { EditActiveIndicatorParams(); }
  afx_msg void OnUpdateActiveIndicator(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditActiveIndicator()); }
  afx_msg void OnExport();
  // 8995: a symbol the user gives goes to this pane and its linked panes.
  afx_msg void OnSymbolInput();
  afx_msg void OnUpdateSymbolInput(CCmdUI* pCmdUI);
  // 8635: the comparison symbol the user gives.
  afx_msg void OnChooseCompare();
  afx_msg void OnAddToList();
  afx_msg void OnStepSymbol(UINT nID);
  afx_msg void OnUpdateStepSymbol(CCmdUI* pCmdUI);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The chart's own typed keys too.
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  // The splitter between the inspector and the chart.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServerNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChartLoaded(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnForceSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetListMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The structure commands lay the pane out and mark the page changed.
  template <class Tag>
  friend class CKChartTagCommand;
  template <class Tag, class T>
  friend class CKChartTagValueCommand;

  // The first symbol of the settings' list (through the stock manager).
  BOOL GetFirstListSymbol(CString& strSymbol);
  // Adds the active symbol's key to the pool (the previous one goes).
  void BindSymbol();
  // The newest three history bars at the chart's frequency (up to the day
  // before today: the live bar brings today), then the last-bars buffer.
  void RequestHistData();
  // The buffer of the newest three bars: the history's with today's live
  // bar appended or merged, ticks and minute bars from the key's lists.
  // FALSE without a key with a quote, settings or a date.
  BOOL UpdateLastBars(CStockKey* pKey);
  // The same into any block of three bars for a key and its history record.
  BOOL FillQuoteBlock(CStockKey* pKey, const HistRecord& hist, ZephHistData* pBars);
  static void AppendLiveBar(CStockKey* pKey, int nFreq, ZephHistData* pBars);
  static void MergeLiveBar(CStockKey* pKey, int nFreq, ZephHistData* pBars);
  // Whether the reference date starts another bar than the last bar's date.
  static BOOL IsNewPeriod(int nLastDate, int nRefDate, int nFreq);
  void LayoutPane();
  // The scroll bar and the five buttons in the bottom 16 pixels of rc; the
  // chart's rectangle is what is left.
  CRect LayoutControls(const CRect& rc);
  // The inspector at the left of rc (rc loses it and the splitter).
  void LayoutInspector(CRect& rc);
  void DrawDragBar();
  // The frequency items: no tick item, adjusted ones only with adjusted bars, the current checked.
  void PrepareFrequencyItems(CMenu* pPopup);
  bool IsAnyFirstSubChartShown();
  void EndSplitterDrag(bool bApply, CPoint point);
  // The symbol input under the modal guard; FALSE when no symbol came.
  BOOL InputSymbol(CString& strSymbol);
  // A key for the active drawing tool: with the main chart type 0, the page
  // and menu keys and (while tracking or with Ctrl) the tools' letter keys
  // become 91, which the tools ignore.
  UINT TranslateToolKey(UINT nKey);
  // The key to the active tool through the chart; true when the tool took it.
  bool RouteToolKey(UINT nChar, UINT nRepCnt, UINT nFlags);
  // The symbol rotation's timer, running while the settings rotate symbols.
  void UpdateRotationTimer();

  CTABaseWnd* m_pChart = nullptr;  // owns itself once its window exists
  CFlatScrollbar m_hScroll;
  CFlatScrollbar m_vScroll;
  static constexpr int kButtons = 5;
  CZephIconButton m_buttons[kButtons];
  CZephToolTip m_tip;
  CInspectWnd m_inspect;
  CRect m_rcSplitter;
  bool m_bSplitDrag = false;
  CRect m_rcDragBar;
  CStockkeyPoolMgr m_pool;
  bool m_bPoolInit = false;
  CString m_strPooled;
  int m_nMainType = 1;
  std::unique_ptr<CTypedCodeTable> m_pTypedCodes;
  std::shared_ptr<CChartCommand> m_pPendingCommand;  // the last typed code's
  ZephHistData m_lastBars[3] = {};
  int m_nLastBars = 0;
  int m_nVisiblePanes = 0;
  HistRecord m_hist;  // the pane's key's
};
