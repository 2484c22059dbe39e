#pragma once
// CBidAskPaneWnd: pane kind 7, the bid/ask statistics of one market symbol
// (by default "TSE.TW"): a chart over a table in a split window below an
// optional title strip. The pane owns the symbol's key and the table of rows
// both views draw (BidAskTable.cpp); it routes notifications, settings,
// commands, keys and printing to the views (BidAskViews.h).
#include <afxwin.h>

#include <memory>
#include <utility>
#include <vector>

#include "BidAskViews.h"
#include "PaneWnd.h"
#include "zephStock.h"

class CBidAskModeData;
class CTypedCodeTable;

class CBidAskPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CBidAskPaneWnd)

 public:
  static constexpr int kColumns = 13;
  static constexpr int kNoValue = static_cast<int>(0x80000000);

  CBidAskPaneWnd();
  ~CBidAskPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override { return CPaneWnd::PreTranslateMessage(pMsg); }
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) override { DrawToDC(pDC, bPrinting); }
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void ApplyModeData(CModeData* pData) override;
  void OnPaneActivate(BOOL bActive) override;
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  CWnd* GetToolHostWnd() override;
  void FlushPendingUpdate(BOOL bSplitState) override;
  BOOL ExecuteCommandText(LPCSTR lpszText) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;

  CBidAskModeData* GetSettings();
  // The settings sheet's copy into the settings, and the reactions to what
  // changed; 1.
  int ApplySettings(CBidAskModeData* pOwn, const CBidAskModeData& edited);

  // ---- the table the views read (BidAskTable.cpp)
  int GetCellValue(int nRow, int nColumn) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  BOOL HasKey(int nKind) const;
  int GetKeySeries(int nKind) const;
  CStockKey* GetKey() const { return m_pKey; }
  void ClearTable() { m_rows.clear(); }
  // Rows as the table holds them (time, then columns 1-12), for the tests.
  void SetTable(std::vector<std::vector<int>> rows) { m_rows = std::move(rows); }
  // NULL-terminated: 0 the chart then the table, 1 the table alone.
  static CRuntimeClass** GetViewClasses(int nIndex);
  BOOL IsModalOpen() const { return m_bModalOpen; }
  void SetDataTypeKeys(int nDataType);
  const std::vector<int>& GetDataKeys() const { return m_keys; }
  int RebuildTable();
  void AppendLatest();
  BOOL IsNotifyForKey(int nKind, const void* record) const;
  BOOL IsUsingSeries2() const { return m_bUseSeries2; }
  // Row i of the key's series, kept or appended by the period rule.
  void BuildRow(int i);
  // Whether a record at nTime (entry i) replaces the last row, at nLast
  // (kNoValue: no rows yet), rather than starting a new one.
  static BOOL ReplacesLastRow(int nLast, int nTime, int i, int nFreq);

  // ---- for the views and the tests
  CBidAskSplitWnd& GetSplit() { return m_split; }
  int GetTitleHeight();
  LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);
  CString BuildTitleText();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnToggleTitle();
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnChartType(UINT nID);
  afx_msg void OnUpdateChartType(CCmdUI* pCmdUI);
  afx_msg void OnFrequency(UINT nID);
  afx_msg void OnUpdateFrequency(CCmdUI* pCmdUI);
  afx_msg void OnSettings();
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
  afx_msg LRESULT OnToolSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListEvent(WPARAM, LPARAM) { return 0; }
  afx_msg void OnResetSystemFiles();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateViews();
  void AttachKey();
  void PlaceSplit();
  void ShowViews(BOOL bOldChart, BOOL bOldTable);
  void DrawAll(CDC* pDC, int nFactor);
  void DrawTitle(CDC* pDC);
  COLORREF Color(int n);
  int GetRowValue(int i, int f, int g) const;
  int SeriesOf(int nKind) const;
  int MinEntryCount() const;
  void RecalcChartAndInspector();
  void CycleToolOnChart(BOOL bReattach);

  CStockkeyPoolMgr m_keyPool;
  CStockKey* m_pKey = nullptr;
  BOOL m_bKeyValid = FALSE;
  BOOL m_bModalOpen = FALSE;
  int m_savedShowCol[12] = {};
  CBidAskSplitWnd m_split;
  std::unique_ptr<CTypedCodeTable> m_pTypedCodes;
  int m_nDataType = 0;
  std::vector<int> m_keys;
  std::vector<std::vector<int>> m_rows;
  BOOL m_bUseSeries2 = FALSE;
  BOOL m_bResetPending = FALSE;
  BOOL m_bPoolInit = FALSE;
};
