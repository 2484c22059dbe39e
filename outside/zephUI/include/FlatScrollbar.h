#pragma once
// The library's flat scroll bar: the platform's scroll bar control (its
// scroll-info rules, its mouse tracking, WM_VSCROLL/WM_HSCROLL to the parent
// with its own handle) painted flat in the colours of a colour style.
#include <afxwin.h>

// Create's style bits of the flat look: 0x100 vertical, 0x200 flat painting.
#define FSB_VERT 0x0100L
#define FSB_FLAT 0x0200L

class CFlatScrollbar : public CScrollBar {
 public:
  // Colours of one style: track, thumb, arrow buttons, arrow glyphs, edges.
  struct Colors {
    COLORREF track, thumb, button, glyph, edge;
  };

  CFlatScrollbar() = default;
  // dwStyle: window bits plus FSB_VERT/FSB_FLAT (SBS_VERT also makes it
  // vertical); nColorStyle: the colour scheme's style 0-5 (others: 0).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nColorStyle);
  using CScrollBar::Create;
  // Takes another colour style and repaints.
  void ColorSetChange(int nColorStyle);
  int GetColorStyle() const { return m_nStyle; }
  static Colors StyleColors(int nColorStyle);
  // Draws the bar as it stands into rc of a print or preview DC (logical units).
  void Printing(CDC* pDC, const CRect& rc);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  // Draws into rc, with the control's arrow and thumb measures scaled from
  // its own client height.
  void Draw(CDC* pDC, const CRect& rc);
  int m_nStyle = 0;
  BOOL m_bVert = TRUE;
};
