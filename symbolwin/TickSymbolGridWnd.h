#pragma once
// The single-symbol pane's symbol lists: CTickDerivedWnd (kind 18, the
// derivatives of the pane's symbol) and CTickCompareWnd (kind 19, its
// comparison group), both from the symbol's data block 35. One grid of
// symbols with a flat scroll bar; quotes are subscribed only for a window
// of rows around the page shown, and the rows follow their quotes.
// CTickSymbolGridWnd is what the two share.
#include <FlatScrollbar.h>
#include <zephStock.h>

#include <map>
#include <memory>
#include <vector>

#include "BackProcProgressDlg.h"
#include "QuoteDataBuf.h"
#include "QuoteWidthTracker.h"
#include "SymbolListGrid.h"
#include "TickChildWnd.h"

class CTickSymbolGridWnd : public CTickChildWnd {
  DECLARE_DYNAMIC(CTickSymbolGridWnd)

 public:
  static constexpr UINT kGridID = 5566;
  static constexpr int kBar = 16;
  static constexpr UINT kResubscribeTimer = 11;
  // Every 3 s; each third tick looks whether longer texts need wider columns.
  static constexpr UINT kWidthTimer = 1;
  static constexpr UINT kWidthPeriod = 3000;

  ~CTickSymbolGridWnd() override;

  // ---- what a list shows (the two windows)
  virtual int GetColumnCount() const = 0;
  virtual int GetColumnField(int i) const = 0;
  virtual UINT GetCaptionID(int i) const = 0;
  virtual UINT GetScrollBarID() const = 0;
  // The kind the pane's settings keep this list's sort under.
  virtual int GetSortKind() const = 0;
  // The columns that go, in turn, while the list is too wide.
  virtual std::vector<int> GetDropOrder() const = 0;
  // The symbols of the pane's key's data block 35.
  virtual void ReadSymbols(CStockKey* pKey, std::vector<CString>& symbols) = 0;

  // The rows [first, end) subscribed for n symbols, p rows a page and the top row t.
  static void SubscriptionRange(int n, int p, int t, int& nFirst, int& nEnd);

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  void OnPaneShow(BOOL bShown) override;
  // Places the grid and, while the rows do not fit, the scroll bar beside it.
  virtual void LayoutGrid(int cx, int cy);
  // Where the grid starts below the window's top.
  virtual int GetGridTop() const { return 0; }
  // A layout that shows other rows subscribes their quotes.
  virtual BOOL FollowsVisibleRows() const { return TRUE; }

  const std::vector<CString>& GetSymbols() const { return m_symbols; }
  const CString& GetQuoteList() const { return m_strQuoteList; }
  int GetTopRow() const { return m_nTopRow; }
  int GetCurrentRow() const { return m_nCurRow; }
  CSymbolListGrid& GetGrid() { return m_grid; }
  int GetJob() const { return m_nJob; }
  CBackProcProgressDlg* GetProgressDlg() { return m_pProgress.get(); }
  CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }
  CQuoteDataBuf* GetDataBuffer() { return m_pBuf.get(); }
  CQuoteWidthTracker& GetWidthTracker() { return m_tracker; }
  BOOL GetRefreshWidths() const { return m_bRefreshWidths; }
  // The width timer's tick: every third one, with longer texts seen, the
  // columns are sized again (all of it the first time).
  void OnWidthTick();
  BOOL NeedsScrollBar(int nHeight);
  int GetMaxRow();
  int ClampTopRow(int nRow, int nHeight);
  void Reload(BOOL bBlockRefresh);

 protected:
  void LoadSymbols();
  void BuildSubscription();
  void Subscribe();
  void DropSubscription();
  void ResetGrid(BOOL bColumns);
  // One buffer row per symbol, in data order, for the list's fields; the grid reads it.
  void BuildDataBuffer();
  // The subscribed rows follow their keys (after a new subscription).
  void RefreshSubscribedRows();
  // Longer texts than the columns hold: the sum of what each column needs
  // against the width there is; over it, the whole layout again.
  void CheckWidths();
  void CalcColumnWidths();
  void SyncGrid();
  int RowsPerPage(int nHeight) { return m_grid.GetSafeHwnd() ? m_grid.GetRowsPerPage(nHeight) : 0; }
  int LookupSymbol(const CString& strSymbol) const;
  // Kinds 3-6: a listed symbol's pool key and row follow its notice (kind 3
  // reads the own key's block 35 again first).
  void RefreshQuoteRow(int nKind, const void* pRecord);
  void ApplyFonts();

  // The sort the settings keep for this list, applied once its keys exist.
  void ApplySavedSort();
  void ResortWhileLoading();
  // A caption click: every symbol's data first (the service's background job
  // with its progress dialog), then the sort; at once when all are subscribed.
  void OnCaptionClick();
  void OnBackProcRecord(const void* pRecord);
  // Every row subscribed, then the grid's sort of the clicked caption.
  void SortAllRows();
  void EndJob();
  afx_msg LRESULT OnBackProcProgress(WPARAM wParam, LPARAM lParam);
  // The data service's events (1134, kind 3): 18 has the columns sized
  // again on the next width check, 27 and 28 repaint.
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  // Enter, Page Up/Down, Up and Down move the cursor (scrolling when it leaves
  // the page) and hand its symbol to the pane's link.
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnDestroy();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

  CSymbolListGrid m_grid;
  CFlatScrollbar m_scrollBar;
  std::vector<CString> m_symbols;
  std::vector<int> m_subIndexes;
  std::map<CString, int> m_symbolIndex;
  CStockkeyPoolMgr m_pool;
  BOOL m_bPoolReady = FALSE;
  int m_nQuoteHandle = 0;
  CString m_strQuoteList;
  BOOL m_bLoaded = FALSE;
  int m_nTopRow = 0, m_nCurRow = 0, m_nSubFirst = 0;
  std::vector<int> m_colWidths;
  BOOL m_bFetchBlock = TRUE;  // ReadSymbols asks for block 35 (not while its arrival is handled)
  CString m_strListFor;       // the symbol whose list the grid shows
  BOOL m_bSortPending = FALSE;  // opened sorted, not every quote in yet
  int m_nJob = 0;               // the background job this list waits for
  std::unique_ptr<CBackProcProgressDlg> m_pProgress;
  std::unique_ptr<CQuoteDataBuf> m_pBuf;
  CQuoteWidthTracker m_tracker;
  int m_nTicks = 2;
  BOOL m_bRefreshWidths = TRUE;
};

class CTickDerivedWnd : public CTickSymbolGridWnd {
  DECLARE_DYNCREATE(CTickDerivedWnd)

 public:
  static constexpr int kKind = 18;
  int GetColumnCount() const override { return 8; }
  int GetColumnField(int i) const override;
  UINT GetCaptionID(int i) const override { return 40401 + static_cast<UINT>(i); }
  UINT GetScrollBarID() const override { return 9109; }
  // Time, change, volume, total volume, field 121, change %.
  std::vector<int> GetDropOrder() const override { return {7, 2, 5, 6, 4, 3}; }
  int GetSortKind() const override { return kKind; }
  // Items whose first text is "1": their last text lists the symbols.
  void ReadSymbols(CStockKey* pKey, std::vector<CString>& symbols) override;
};

class CTickCompareWnd : public CTickSymbolGridWnd {
  DECLARE_DYNCREATE(CTickCompareWnd)

 public:
  static constexpr int kKind = 19;
  int GetColumnCount() const override { return 7; }
  int GetColumnField(int i) const override;
  UINT GetCaptionID(int i) const override { return 40421 + static_cast<UINT>(i); }
  UINT GetScrollBarID() const override { return 9108; }
  // Time, change, volume, total volume, change %.
  std::vector<int> GetDropOrder() const override { return {6, 2, 4, 5, 3}; }
  int GetSortKind() const override { return kKind; }
  // Items whose first text is "2": their last text is a group, expanded by the data service.
  void ReadSymbols(CStockKey* pKey, std::vector<CString>& symbols) override;
};
