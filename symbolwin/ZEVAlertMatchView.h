#pragma once
// ZEVAlertMatchView: the time-and-sales pane's match list (settings Type 1):
// the trades of every symbol of the pane's list, newest on top, in one to
// five side-by-side column blocks. Trades arrive on the quote service's
// thread through the time-and-sales hub; they wait in a queue under the
// view's lock and are taken into the rows on the window's thread. The pane
// makes the view by its run-time class name.
#include <afxwin.h>

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "ITSListView.h"
#include "TSEventHub.h"
#include "zephStock.h"

class CLockedStockList;

#define WM_MATCHVIEW_TICKS (WM_USER + 1662)

class ZEVAlertMatchView : public CWnd, public ITSListView, public ITickSink {
  DECLARE_DYNCREATE(ZEVAlertMatchView)

 public:
  static constexpr int kMaxRows = 400;
  struct Row {
    CString strSymbol, strName;
    int nTime = 0;  // hhmmss
    int nPrice = 0, nVolume = 0;
    int nRef = 0;
    int nDecimals = 2;
  };

  ZEVAlertMatchView() = default;
  ~ZEVAlertMatchView() override;

  // The list the trades are taken for (the pane's; not owned).
  void SetStockList(CLockedStockList* pList) override { m_pList = pList; }

  // ---- ITSListView
  BOOL Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int nColumns) override;
  void DestroyView() override;
  void Setup(CListID* pList, ZEVModeData* pSettings) override;
  void ApplyFonts() override { Invalidate(); }
  void RefreshLayout(int) override { Invalidate(); }
  void OnColorChange() override { Invalidate(); }
  void OnDataReset(const RECT*, const RECT*) override;
  void Print(CDC* pDC, int nScale) override;
  void Move(const RECT* pClient, const RECT* pTitle, int nMode) override;
  void DrawTitle(CDC* pDC, const RECT* pTitle, CFont* pFont) override;
  void SetMarquee(int) override {}
  int SetPaused(int nPaused) override;
  int GetRowCount() override { return static_cast<int>(m_rows.size()); }
  BOOL IsPaused() override { return m_nPaused != 0; }
  int GetSelectedSymbols(CString* pSymbols) override;
  int OnDataNotify(int nKind, const void* pRecord) override;
  LRESULT OnListEvent(WPARAM, LPARAM) override { return 0; }
  CWnd* GetViewWnd() override { return this; }

  // ---- ITickSink: the quote service's thread
  void OnTick(const TSTickRecord& tick) override;

  // Takes the waiting trades into the rows (the window's thread); how many.
  int TakeWaiting();
  const std::deque<Row>& GetRows() const { return m_rows; }
  int GetWaitingCount();
  void DrawTo(CDC* pDC, const CRect& rc);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnTicks(WPARAM, LPARAM);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  struct Known {
    CString strSymbol, strName;
    int nRef = 0, nDecimals = 2;
  };
  void Unregister();
  int RowHeight(CDC* pDC);
  COLORREF Color(int n);
  int RowAt(CPoint pt);

  ZEVModeData* m_pSettings = nullptr;
  CLockedStockList* m_pList = nullptr;
  int m_nColumns = 1;
  int m_nPaused = 0;
  int m_nSelected = -1;
  BOOL m_bRegistered = FALSE;
  BOOL m_bLoggedFirst = FALSE;
  std::deque<Row> m_rows;
  std::mutex m_lock;           // guards the two members below
  std::map<CString, Known> m_known;  // the list's codes ("2330") and what a row shows of them
  std::deque<TSTickRecord> m_waiting;
  bool m_bPosted = false;
  CStockkeyPoolMgr m_pool;
  BOOL m_bPoolInit = FALSE;
};
