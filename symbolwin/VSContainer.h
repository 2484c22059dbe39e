#pragma once
// CVSContainer: a child window holding one vertical flat scroll bar that
// fills it. The order queue places one beside each side's grid; the bar's
// scroll notices stay inside: the container moves its own position and
// repaints its parent, which reads the position when it draws.
#include <FlatScrollbar.h>

class CVSContainer : public CWnd {
  DECLARE_DYNCREATE(CVSContainer)

 public:
  // The bar's control id; set before the container is made.
  void SetBarID(UINT nID) { m_nBarID = nID; }
  UINT GetBarID() const { return m_nBarID; }
  // A hidden container (id nID) in pParent, its bar in the colour style.
  BOOL CreateContainer(CWnd* pParent, UINT nID, int nColorStyle);
  // Prints the bar at the container's place in the parent (scale: print units a pixel).
  virtual void PrintTo(CDC* pDC, int nScale);
  // The bar takes the scheme's colour style.
  virtual void OnColorSchemeChange(int nColorStyle);
  BOOL GetBarInfo(SCROLLINFO& si);
  void SetBarInfo(SCROLLINFO& si, BOOL bRedraw = TRUE);
  // No range, no page, no position; the container hidden.
  void ClearBar();
  CFlatScrollbar& GetBar() { return m_bar; }
  // The position a scroll code leads to: a line (1), a page less one row,
  // the thumb's track position; held within min..max - page + 1.
  static int NextPosition(UINT nSBCode, int nTrackPos, const SCROLLINFO& si);
  // Applies a scroll code to the bar; TRUE when the position moved.
  BOOL Scroll(UINT nSBCode);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

  CFlatScrollbar m_bar;
  UINT m_nBarID = 0;
  int m_nColorStyle = 0;
};
