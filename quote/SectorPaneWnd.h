#pragma once
// CSectorPaneWnd: pane kind 9, one industry or money-flow sub-group of a
// market from information table 26: the member grid and chart with the Type
// tabs on the left, the index information windows and the scatter on the
// right, between draggable splitters whose proportions the settings keep.
#include <afxwin.h>

#include <vector>

#include "PaneWnd.h"
#include "SectorGroups.h"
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

  CSectorModeData* GetSectorModeData();

  // ---- what the child windows call
  int GetSymbolCount();
  int GetRowListIndex(int nRow) const;
  int FindRowOfListIndex(int nIndex) const;
  CStockKey* GetRowStockKey(int nRow);
  CStockKey* GetIndexKey(int n) const { return n == 0 || n == 1 ? m_pIndexKey[n] : nullptr; }
  CStockKey* GetInfoStockKey(int nKind);
  CStockList* GetStockList() const { return m_pStockList; }
  BOOL GetRowSymbolID(int nRow, char* pszBuf);
  int GetRowDisplayName(int nRow, CString& strName) const;
  void SelectRow(int nRow);
  void SetChartActiveSymbol(const CString& strID);
  void SetInfoActiveSymbol(const CString& strID);
  void SetMenuSymbol(const CString& s) { m_strMenuSymbol = s; }
  BOOL IsSplitterDragging() const { return m_bSplitPressed && m_bSplitMoved; }
  BOOL IsPageSplitting();
  void SetPageModified(int nLevel);

  // ---- the groups and the member list
  void InitInfoGroupData();
  BOOL LoadGroupList();
  void LoadIndexKeys();
  void ReloadGroup();
  void ResetSortOrder();
  void SetupGrid();
  void RecalcChart() { m_wndChart.RecalcScale(); }
  void SyncActiveSymbolToGrid();
  void RefreshActiveSymbol();
  void RefreshIdxInfo();
  void ApplyIdxInfoSettings();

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
  afx_msg void OnTimer(UINT_PTR nID);
  afx_msg void OnTypeTabChange();
  afx_msg LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawTitle(CDC* pDC);
  void DrawSplitters(CDC* pDC);
  void DrawDragBar();
  void UpdateCursor(CPoint pt);
  void DrawChildAt(CDC* pDC, CWnd& wnd, int nScale, void (*draw)(CWnd&, CDC*, int));

  CSectorGrid m_wndGrid;
  CSectorBarChartWnd m_wndChart;
  CSectorTypeTabCtrl m_wndTab;
  CSectorIdxInfoFI m_wndInfoFI;
  CSectorIdxInfo m_wndInfo;
  CSectorDynamicChartWnd m_wndScatter;
  std::vector<int> m_items;  // display row -> list index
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
