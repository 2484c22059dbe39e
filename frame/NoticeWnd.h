#pragma once
// A main frame's notice window: the quote service's warning while it is in
// force, a strip in the top-right corner of the frame's client area. A click
// hides it until the next warning.
#include <afxwin.h>

class CNoticeWnd : public CWnd {
 public:
  BOOL Create(CWnd* pFrame);
  // (warning type, 1 in force / 0 lifted): shown for a warning in force;
  // lifting the type shown hides it.
  void SetWarning(int nType, int nFlag);
  int GetWarningType() const { return m_nType; }
  CString GetText() const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nType = 0;
};
