#pragma once
// CBarPaneWnd: pane kind 2, the index bar. One row per chosen item; an item
// is one market-wide measure of one of six indexes, drawn as two proportion
// bars: the latest record of a tick series against the record 15 minutes
// earlier (or against the change over those 15 minutes). Life, notifications
// and commands are in BarPaneWnd.cpp; the items' values and the bars are in
// BarPaneDraw.cpp.
#include <afxwin.h>

#include <vector>

#include "PaneWnd.h"
#include "zephStock.h"

class CBarModeData;
class CFontRef;

// One drawn row: its bar rectangle and its tool-tip text.
struct BarItemRecord {
  RECT rect;
  char text[520];
};

class CBarPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CBarPaneWnd)

 public:
  static constexpr int kSymbols = 6;
  static constexpr UINT kFirstItemCmd = 8212;
  static constexpr UINT kLastItemCmd = 8272;

  CBarPaneWnd();
  ~CBarPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreTranslateMessage(MSG* pMsg) override { return CPaneWnd::PreTranslateMessage(pMsg); }
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) override { DrawToDC(pDC, bPrinting); }
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void ApplyModeData(CModeData* pData) override;
  void FlushPendingUpdate(BOOL bSplitState) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;

  CBarModeData* GetSettings();

  // ---- the catalogue: the id alone gives the symbol, the label and the series
  static const char* SymbolOf(int nIndex);
  static int GetItemSymbolIndex(int nID);
  static int GetItemLabelId(int nID);
  static int GetItemTickList(int nID);
  static BOOL IsCatalogueItem(int nID) { return GetItemTickList(nID) >= 0; }

  // ---- rows
  int CalcLabelWidth();
  void CalcItemRect(RECT* pOut, int nLabelWidth, int h, int nLayout);
  RECT CalcBarRect(RECT rcRow, CFontRef* pFont, int nLayout, int nWidth);
  void DrawItemLabel(CDC* pDC, RECT rc, const CString& strLabel, int nLayout, const CString& strSymbol);

  // ---- values (BarPaneDraw.cpp)
  int FindRecordBefore(CStockKey* pKey, int nIndex, int nSeries, int nMinutes);
  int FindFirstFilledRecord(CStockKey* pKey, int nIndex, int nSeries, const std::vector<int>& fields);
  unsigned GetFieldAtOrBefore(int nSeries, int nField, int nIndex, int nSymbol);
  unsigned GetFieldDelta(int nSeries, int nField, int nSymbol, int a, int b);
  double GetAverageValue(int nFlag, int a, int b, int nSymbol, int nItemID, int nField);
  void SumTickVolumes(int nFirst, int nLast, CStockKey* pKey, unsigned* pUp, unsigned* pDown);
  // The shares of a bar in hundredths of a percent (parts 102: two, 104: five),
  // five parts rounded so that slots 1 to 3 add up to 100.00 %.
  static void ComputeShares(const unsigned in[5], int nParts, int out[5]);
  // The segments' horizontal extents in D (right edges; lefts after the last shown one).
  static void SegmentExtents(const int shares[5], int nParts, const RECT& D, RECT seg[5]);

  // ---- state, for the tests
  int GetLayout() const { return m_nLayout; }
  int GetItemCount() const { return m_nItemCount; }
  const BarItemRecord* GetItemRecord(int i) const;
  CStockKey* GetKeyOf(int nSymbol);
  BOOL IsResetPending() const { return m_bResetPending; }
  BOOL IsRepaintPending() const { return m_bPendingRepaint; }
  static BOOL IsNotifyForKey(int nKind, const void* record, int nSeries, CStockKey* pKey);
  LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnToggleTitle();
  afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
  afx_msg void OnSettings();
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnToggleItem(UINT nID);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnResetSystemFiles();
  DECLARE_MESSAGE_MAP()

 private:
  void RebuildKeyPool();
  void RequestItemTicks();
  void RebuildItemRecords();
  void FullRebuild();
  void InvalidateItemsOfList(int nSymbol, int nSeries);
  void RefreshSeriesOf(int nSymbol);
  void DrawItems(CDC* pDC, const CRect& rcClient);
  COLORREF Color(int n);
  BOOL IsSelected(int nID);

  // ---- drawing kinds (BarPaneDraw.cpp)
  struct RowFrame;
  BOOL BeginRow(CDC* pDC, const CString& strLabel, int nSymbol, int nSeries, RowFrame& f);
  void EndRow(CDC* pDC, RowFrame& f, BOOL bSecondOnTop, int nParts, UINT nLeft, UINT nRight, const CString& strLabel,
              BOOL bAverage);
  void FillFiveWays(unsigned v[5], const int fields[5], int nSeries, int nSymbol, int e, int p, BOOL bChange);
  void DrawSeries4Item(CDC* pDC, const CString& strLabel, int nSymbol);
  void DrawSeries5Item(CDC* pDC, const CString& strLabel, int nSymbol);
  void DrawSeries2ChangeItem(CDC* pDC, const CString& strLabel, int nSymbol);
  void DrawSeries2AverageItem(CDC* pDC, const CString& strLabel, int nItemID);
  void DrawFieldPairItem(CDC* pDC, const CString& strLabel, int nSymbol, int nSeries, BOOL b7274);
  void DrawSeries6Item(CDC* pDC, const CString& strLabel, int nSymbol);
  void DrawSeries7Item(CDC* pDC, const CString& strLabel, int nSymbol);
  void DrawTickVolumeItem(CDC* pDC, const CString& strLabel, int nSymbol);
  void DrawRatioBars(CDC* pDC, RECT R, CFontRef* pFont, const unsigned first[5], const unsigned second[5], BOOL bSecondOnTop,
                     int nParts, const CString& strLeft, const CString& strRight, const CString& strTime,
                     const CString& strItem, BOOL bAverage);

  int m_nDrawn = 0;
  int m_nItemCount = 0;
  CStockkeyPoolMgr m_keyPool;
  BarItemRecord* m_pItems = nullptr;
  int m_nItems = 0;
  char* m_pszTipText = nullptr;
  wchar_t* m_pwszTipText = nullptr;
  int m_nLayout = 101;
  BOOL m_bPendingRepaint = FALSE;
  BOOL m_bResetPending = FALSE;
  BOOL m_bPoolInit = FALSE;
  static constexpr ULONGLONG kRefreshSpacingMs = 3000;
  ULONGLONG m_lastRefresh[kSymbols] = {};
};
