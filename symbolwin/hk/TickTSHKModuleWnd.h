#pragma once
// CTickTSHKModuleWnd: the Hong Kong page's time and sales (its child 2), a
// fixed box: the title and the latest trades' direction marks above the
// list, times in hours and minutes, a narrower bar inside the box's frame,
// no drawing tools. The page's 500 ms timer repaints it.
#include "ZEVBaseWnd.h"

class CTickTSHKModuleWnd : public ZEVBaseWnd {
  DECLARE_DYNCREATE(CTickTSHKModuleWnd)

 public:
  static constexpr UINT kIdsTitle = 42150;
  static constexpr int kBarWidth = 16;

  CTickTSHKModuleWnd();

  // "hh:mm:ss" becomes "hh:mm"; any other text stands.
  static CString HoursMinutes(const CString& strTime);
  // (width - columns - reserved) / (columns - 1), within 1..70.
  static int ColumnGap(int nWidth, int nColumns, int nReserved);

  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  int GetPageSplitState() override { return 0; }
  CRect GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) override;
  CRect GetListRect(CDC* pDC, BOOL bLeaveRoom) override;
  CRect GetScrollBarRect(CDC* pDC) override;
  CString GetColumnTitle(int nField) override;
  void DrawHeader(CDC* pDC, const CRect& rcHeader, int nGap) override;
  void DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) override;
  // The list follows list 1 alone: always new there, never elsewhere.
  BOOL IsTickUpdated(int nList) override { return nList == 1; }
  void MeasureRowWidths(CDC* pDC, std::vector<int>& widths) override;
  int GetColumnGap(int nHeaderWidth) override;
  // The gap stands between columns only: the last column ends at the list's right edge.
  void LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) override;
  // The page's 500 ms refresh.
  void RefreshNow();

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnPaneListNameMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL IsBarShown() const;
  void DrawBox(CDC* pDC);

  CRect m_rcPaint;  // the clip box of the paint in progress; empty outside one
};
