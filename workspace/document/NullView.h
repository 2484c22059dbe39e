#pragma once
// The child view of module document 0: an empty area in the colours of the
// window's scheme, shown where no page is open (a main frame's start view).
#include "ChildView.h"

class CNullViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CNullViewWnd)

 public:
  CNullViewWnd() = default;
  // The scheme colour the area is filled with.
  static const int kBackColor = 20;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};
