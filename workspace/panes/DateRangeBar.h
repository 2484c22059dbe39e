#pragma once
// A small read-only bar over a pane showing a date range
// ("yyyy/mm/dd - yyyy/mm/dd"): a menu button, a label and a display-only edit.
#include <afxwin.h>

#include "ZephIconButton.h"

// Both dates "%04d/%02d/%02d" joined by " - " into out (128 characters).
void FormatDateRange(int y1, int m1, int d1, int y2, int m2, int d2, char* out);

class CDateRangeEdit : public CEdit {
  DECLARE_DYNAMIC(CDateRangeEdit)

 public:
  // The range of a period type (1-10) ending on the date; nothing changes for
  // a month outside 1-12, a day outside 1-31 or a type outside 1-10.
  void SetRange(int nType, int nYear, int nMonth, int nDay);
  // The start (YYYYMMDD) of range type 1-10 ending on a day: one, two,
  // three and six months back, the year's first day, one to five years
  // back; a day the month lacks becomes its last. -1 for a bad type or day.
  static int CalcStart(int nType, int nYear, int nMonth, int nDay);
  void SetRangeFromTimes(const CTime& start, const CTime& end);
  static BOOL IsLeapYear(int nYear);
  // The control as printed: a 3-D frame and the range text, black on white.
  void DrawToDC(CDC* pDC);
  CString GetRangeText() const;

  int m_nStartYear = 0, m_nStartMonth = 0, m_nStartDay = 0;
  int m_nEndYear = 0, m_nEndMonth = 0, m_nEndDay = 0;

 protected:
  // A display only: clicks and typing are swallowed.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {}
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) {}
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point) {}
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {}
  DECLARE_MESSAGE_MAP()
};

class CDateRangeBar : public CWnd {
  DECLARE_DYNAMIC(CDateRangeBar)

 public:
  enum { IDC_MENU_BUTTON = 60036, IDC_RANGE = 60065, IDR_RANGE_MENU = 60025, IDS_LABEL = 60037,
         IDB_BUTTONS = 57 };

  CDateRangeBar();
  ~CDateRangeBar() override;

  void SetRange(int nType, int nYear, int nMonth, int nDay) { m_edit.SetRange(nType, nYear, nMonth, nDay); }
  void SetRangeFromTimes(const CTime& start, const CTime& end);
  // Prints the bar at a scale.
  void DrawToDC(CDC* pDC, int nScale);
  CDateRangeEdit& GetEdit() { return m_edit; }
  CRect GetLabelRect() const { return m_rcLabel; }
  CRect GetEditRect() const { return m_rcEdit; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnMenuButton();
  DECLARE_MESSAGE_MAP()

 private:
  void PaintBackground(CDC* pDC, const CRect& rc);

  CZephIconButton m_button;
  CDateRangeEdit m_edit;
  CFont m_editFont;   // Arial 14
  CFont m_labelFont;  // Arial 16
  CRect m_rcLabel;
  CRect m_rcEdit;
};
