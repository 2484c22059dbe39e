#pragma once
// The column chooser: a list box of the report control's hidden columns. A
// double click or a drag onto the header shows a column; a header column
// dragged onto the list is hidden. CXTPReportFieldChooserWnd is the small
// tool window the control shows it in (ShowFieldChooser).
#include <afxwin.h>

class CXTPReportControl;
class CXTPReportColumn;

class CXTPReportSubListControl : public CListBox {
  DECLARE_DYNAMIC(CXTPReportSubListControl)

 public:
  CXTPReportSubListControl() = default;
  ~CXTPReportSubListControl() override;

  // Binds the list to pControl's header (NULL unbinds); the list is refilled.
  BOOL SetReportCtrl(CXTPReportControl* pControl);
  CXTPReportControl* GetReportCtrl() const { return m_pControl; }
  // Refills the list: the hidden columns shown in the chooser, in column order.
  void UpdateList();
  CXTPReportColumn* GetColumnAt(int nIndex) const;
  // Shows the column of entry nIndex at column position nPosition (-1: where it is).
  BOOL ShowColumn(int nIndex, int nPosition = -1);

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnDestroy();
  int EntryFromPoint(CPoint point) const;

  CXTPReportControl* m_pControl = nullptr;
  int m_nPressed = -1;  // the entry pressed, possibly being dragged
  BOOL m_bDragging = FALSE;
  CPoint m_ptDown;
  DECLARE_MESSAGE_MAP()
};

class CXTPReportFieldChooserWnd : public CWnd {
 public:
  CXTPReportFieldChooserWnd() = default;
  ~CXTPReportFieldChooserWnd() override;
  // A tool window owned by pControl's top-level window, near the control.
  BOOL Create(CXTPReportControl* pControl);
  CXTPReportSubListControl* GetSubList() { return &m_wndSubList; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  CXTPReportSubListControl m_wndSubList;
  DECLARE_MESSAGE_MAP()
};
