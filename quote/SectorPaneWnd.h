#pragma once
// CSectorPaneWnd: pane kind 9, one industry or money-flow sub-group of a
// market from information table 26: the member grid and chart with the Type
// tabs on the left, the index information windows and the scatter on the
// right, between draggable splitters whose proportions the settings keep.
#include <afxwin.h>

#include <vector>

#include "PaneWnd.h"
#include "SectorGroups.h"
#include "SectorSort.h"
#include "SectorViews.h"
#include "zephStock.h"

class CSectorModeData;
class CStockList;

class CSectorPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CSectorPaneWnd)

 public:
  enum {
    kChartID = 8420, kGridID = 8421, kTabID = 8426, kInfoFIID = 8029, kInfoID = 8030, kScatterID = 8031
  };
  CSectorPaneWnd();
  ~CSectorPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) override { DrawToDC(pDC, bPrinting); }
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  void FlushPendingUpdate(BOOL bPaused) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void ApplyModeData(CModeData* pData) override;

  CSectorModeData* GetSectorModeData();

  // ---- what the child windows call
  int GetSymbolCount();
  int GetRowListIndex(int nRow) const;
  int FindRowOfListIndex(int nIndex) const;
  CStockKey* GetRowStockKey(int nRow);
  // "T" or "O" for the two Taiwan markets of the first sector.
  const CString& GetSubExchange() const { return m_strSubExchange; }
  CStockKey* GetIndexKey(int n) const { return n == 0 || n == 1 ? m_pIndexKey[n] : nullptr; }
  CStockKey* GetInfoStockKey(int nKind);
  CStockList* GetStockList() const { return m_pStockList; }
  BOOL GetRowSymbolID(int nRow, char* pszBuf);
  int GetRowDisplayName(int nRow, CString& strName) const;
  void SelectRow(int nRow);
  void SetChartActiveSymbol(const CString& strID);
  void SetInfoActiveSymbol(const CString& strID);
  // A member (a bubble's) chosen in the first index window while it is shown.
  void ShowMemberInfo(const CString& strID);
  void SetMenuSymbol(const CString& s) { m_strMenuSymbol = s; }
  // A member's symbol menu from the chart (row -1: none) or the grid (only
  // the name column); else the pane's own menu.
  void ShowChartSymbolMenu(CWnd* pWnd, CPoint ptScreen, int nRow, const CRect& rcItem);
  void ShowGridSymbolMenu(CWnd* pWnd, CPoint ptScreen, int nRow, int nCol, const CRect& rcCell);
  void ShowPaneMenu(CPoint ptScreen);
  // A listed symbol's menu (the index windows' members), at rcCell's lower left.
  void ShowKeyMenu(CWnd* pWnd, CStockKey* pKey, const CRect& rcCell) {
    ShowMemberMenu(pWnd, pKey, FALSE, CPoint(), rcCell, TPM_RIGHTBUTTON);
  }
  CStockkeyPoolMgr& GetMemberPool() { return m_poolMembers; }
  BOOL IsSplitterDragging() const { return m_bSplitPressed && m_bSplitMoved; }
  BOOL IsPageSplitting();
  void SetPageModified(int nLevel);

  // ---- the groups and the member list
  void InitInfoGroupData();
  BOOL LoadGroupList();
  void LoadIndexKeys();
  void ReloadGroup();
  void ResetSortOrder();
  void SortItems(int nColumn);
  // A header click: descending, ascending, then the list order again.
  void ToggleSortColumn(int nColumn);
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSortDirection() const { return m_nSortDirection; }
  // Whether a notification record of that kind concerns the key.
  static BOOL IsNotifyForKey(int nKind, const void* pRecord, CStockKey* pKey);
  void SetupGrid();
  void RecalcChart() { m_wndChart.RecalcScale(); }
  void SyncActiveSymbolToGrid();
  void RefreshActiveSymbol();
  void RefreshIdxInfo();
  void ApplyIdxInfoSettings();

  // ---- input and settings
  void CycleTypeByKey(BOOL bBackspace);
  void ApplyType();
  void RestartRotateTimer();
  // The settings' copy in, with the reactions to what changed.
  BOOL ApplySettings(CSectorModeData* pOwn, const CSectorModeData& changed);
  int GetFocusArea() const { return m_nFocusArea; }
  BOOL IsMenuOpen() const { return m_bMenuOpen; }

  // ---- layout and splitters
  void LayoutChildren(int cx, int cy);
  void CalcSplitters(int cx, int cy);
  int GetTitleHeight();
  void LoadSplitRatios();
  void SaveSplitRatios();
  void ResetSplitRatios();
  void CancelSplitterDrag();

  // ---- for the tests
  const CSectorGroups& GetGroups() const { return m_groups; }
  const CStringArray& GetMemberIDs() const { return m_arrMemberIDs; }
  const CString& GetGroupTitle() const { return m_strTitle; }
  BOOL IsNoIndexGroup() const { return m_bNoIndexGroup; }
  CSectorGrid& GetGrid() { return m_wndGrid; }
  CSectorBarChartWnd& GetChart() { return m_wndChart; }
  CSectorTypeTabCtrl& GetTabs() { return m_wndTab; }
  CSectorIdxInfo& GetInfo() { return m_wndInfo; }
  CSectorIdxInfoFI& GetInfoFI() { return m_wndInfoFI; }
  CSectorDynamicChartWnd& GetScatter() { return m_wndScatter; }
  CRect GetSplitV() const { return m_rcSplitV; }
  CRect GetSplitH1() const { return m_rcSplitH1; }
  CRect GetSplitH2() const { return m_rcSplitH2; }
  double GetRatioV() const { return m_dRatioV; }
  double GetRatioH1() const { return m_dRatioH1; }
  double GetRatioH2() const { return m_dRatioH2; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTypeTabChange();
  afx_msg void OnTypeTabRotate();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnToggleTitle();
  afx_msg void OnToggleHeader();
  afx_msg void OnToggleUpDownSymbol();
  afx_msg void OnToggleSuttle();
  afx_msg void OnUpdateToggle(CCmdUI* pCmdUI);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnSettings();
  afx_msg void OnAddToList();
  afx_msg void OnResetSystemPage();
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);

 public:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTimer(UINT_PTR nID);
  afx_msg LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);

 protected:
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawTitle(CDC* pDC);
  void DrawSplitters(CDC* pDC);
  void DrawDragBar();
  void UpdateCursor(CPoint pt);
  void DrawChildAt(CDC* pDC, CWnd& wnd, int nScale, void (*draw)(CWnd&, CDC*, int));
  void RefreshTypeView();
  void RefreshAfterDataChange(BOOL bLayout);
  void BuildDisplayNames();
  void RepaintGridAndChart();
  void ApplyFontChange();
  void ReloadForGroupChange();
  void TrackMenu(CMenu* pMenu, CPoint pt, UINT nFlags);
  void ShowMemberMenu(CWnd* pWnd, CStockKey* pKey, BOOL bWithList, CPoint ptScreen, const CRect& rc, UINT nFlags);
  void NotifyMembers(int nKind, const void* pRecord);
  void NotifyIndexes(int nKind, const void* pRecord, LRESULT* pResult);

  CSectorGrid m_wndGrid;
  CSectorBarChartWnd m_wndChart;
  CSectorTypeTabCtrl m_wndTab;
  CSectorIdxInfoFI m_wndInfoFI;
  CSectorIdxInfo m_wndInfo;
  CSectorDynamicChartWnd m_wndScatter;
  std::vector<CSectorItem> m_items;  // display order
  int m_nSortDirection = 0;           // 0 none, 1 descending, 2 ascending
  int m_nFocusArea = 0;               // 1 FI window, 2 second index window, 3 scatter
  int m_nGridTracking = 0;
  BOOL m_bChartRotate = FALSE;
  CStockList* m_pStockList = nullptr;
  CStockKey* m_pIndexKey[2] = {nullptr, nullptr};
  CStockkeyPoolMgr m_poolIndex;
  CStockkeyPoolMgr m_poolMembers;
  int m_hMemberList = 0;
  int m_nSortColumn = -1;
  CStringArray m_arrMemberIDs;
  CString m_strSubExchange;
  CRect m_rcSplitV, m_rcSplitH1, m_rcSplitH2;
  CRect m_rcDrawnV, m_rcDrawnH1, m_rcDrawnH2;
  CString m_strTitle;
  CStringArray m_arrDisplayNames;
  BOOL m_bMenuOpen = FALSE;
  BOOL m_bReinitOnShow = FALSE;
  BOOL m_bShowIdxInfo = FALSE;
  BOOL m_bNoIndexGroup = FALSE;
  BOOL m_bSplitPressed = FALSE;
  BOOL m_bSplitMoved = FALSE;
  BOOL m_bPoolsInit = FALSE;
  BOOL m_bGroupsBuilt = FALSE;
  double m_dRatioV = 0.5;
  double m_dRatioH1 = 0.5;
  double m_dRatioH2 = 0.66;
  int m_nSelRow = 0;
  int m_nDragSplitter = 0;
  CSectorGroups m_groups;
  CString m_strMenuSymbol;
};
