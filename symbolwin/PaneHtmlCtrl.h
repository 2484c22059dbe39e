#pragma once
// CPaneHtmlCtrl: the browser control as the body of an HTML window inside a
// pane's child window. A click into the page first makes the child's pane
// the active frame of its page; the focus stays with the child window; the
// empty control is painted in the pane's background colour (20).
#include "ZephHtmlCtrl.h"

class CPaneHtmlCtrl : public CZephHtmlCtrl {
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  static BOOL HasText(LPCSTR lpszText) { return lpszText && *lpszText; }

 protected:
  afx_msg void OnSetFocus(CWnd* pOld);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
