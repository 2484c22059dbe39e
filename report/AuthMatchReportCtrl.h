#pragma once
// The grid of the report windows: a toolkit report control whose columns fit
// the window's width, whose keys and scroll bar scroll the rows without
// moving a focus, and which tells its parent of every vertical scroll (1025).
#include <XTPReportControl.h>

#include <utility>
#include <vector>

// The widths a fit gives: measured widths of the visible columns, which of
// them are auto-sized, their item indexes, the client width; an overflow is
// taken from the listed (item index, minimum) pairs, the first only unless bEx.
std::vector<int> FitReportWidths(const std::vector<int>& widths, const std::vector<bool>& autoSized,
                                 const std::vector<int>& itemIndexes, int nClientWidth, BOOL bFill,
                                 const std::vector<std::pair<int, int>>& cols, BOOL bEx);

class CAuthMatchReportCtrl : public CXTPReportControl {
  DECLARE_DYNCREATE(CAuthMatchReportCtrl)

 public:
  CAuthMatchReportCtrl() = default;

  void OnDraw(CDC* pDC) override;
  CXTPReportRow* CreateRow() override;

  // Fits the columns to the client width: free space goes to the auto-sized
  // columns (with bFill), an overflow is taken from the column of item index
  // nIndex (never below nMinWidth).
  virtual void FitColumns(BOOL bFill, std::pair<int, int> col);
  // The same, an overflow taken from the listed columns in turn.
  virtual void FitColumnsEx(BOOL bFill, const std::vector<std::pair<int, int>>& cols);
  // Every record and column gone, the vertical scroll information zero.
  virtual void ClearAll();

  BOOL HasVScroll() const { return (GetStyle() & WS_VSCROLL) != 0; }
  BOOL HasHScroll() const { return (GetStyle() & WS_HSCROLL) != 0; }
  // The measured width of every visible column, in column order (item index, width, auto-sized).
  struct Measured {
    CXTPReportColumn* pColumn;
    int nWidth;
    BOOL bAuto;
  };
  std::vector<Measured> MeasureColumns();

 protected:
  void Fit(BOOL bFill, const std::vector<std::pair<int, int>>& cols, BOOL bEx, int nPass);
  void NotifyScrolled();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Walks a control's top-level rows (a row's children are passed over with
// it), or its records while it has no rows.
class CReportRecordIterator {
 public:
  static CReportRecordIterator Begin(CXTPReportControl* pControl);
  static CReportRecordIterator End(CXTPReportControl* pControl);
  BOOL IsValid() const;
  void Next();
  CXTPReportRecord* GetRecord() const;
  // Where the row whose index is pRow's stands in the rows; -1 for none.
  int IndexOfCurrent(CXTPReportRow* pRow) const;

 private:
  BOOL HasRows() const;

  CXTPReportRows* m_pRows = nullptr;
  CXTPReportRow* m_pRow = nullptr;
  CXTPReportRecords* m_pRecords = nullptr;
  int m_nRecord = -1;
};
