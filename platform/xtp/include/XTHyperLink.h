#pragma once
// The toolkit's hyperlink: a static text drawn as a link (link colour until it
// was clicked, then the visited colour; the hover colour under the mouse),
// underlined when asked, with the hand cursor. A click is the control's
// command: WM_COMMAND (id, BN_CLICKED) to the parent; the parent opens
// whatever the link stands for.
#include <afxwin.h>

class CXTHyperLink : public CStatic {
  DECLARE_DYNAMIC(CXTHyperLink)

 public:
  CXTHyperLink() = default;
  ~CXTHyperLink() override;

  void SetColors(COLORREF clrLink, COLORREF clrVisited, COLORREF clrHover);
  COLORREF GetLinkColor() const { return m_clrLink; }
  COLORREF GetVisitedColor() const { return m_clrVisited; }
  COLORREF GetHoverColor() const { return m_clrHover; }
  void SetUnderline(BOOL bUnderline);
  BOOL GetUnderline() const { return m_bUnderline; }
  void SetVisited(BOOL bVisited);
  BOOL IsVisited() const { return m_bVisited; }
  BOOL IsHovering() const { return m_bHover; }
  // The colour the text is drawn in now.
  COLORREF GetTextColor() const { return m_bHover ? m_clrHover : m_bVisited ? m_clrVisited : m_clrLink; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  DECLARE_MESSAGE_MAP()

 private:
  CFont* LinkFont();
  COLORREF m_clrLink = RGB(0, 0, 255);
  COLORREF m_clrVisited = RGB(0x80, 0, 0x80);
  COLORREF m_clrHover = RGB(255, 0, 0);
  BOOL m_bUnderline = TRUE;
  BOOL m_bVisited = FALSE;
  BOOL m_bHover = FALSE;
  CFont m_font;  // the window's font, underlined as asked
  HFONT m_hBase = NULL;
};
