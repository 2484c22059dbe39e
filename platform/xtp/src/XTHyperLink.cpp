#include "XTHyperLink.h"

IMPLEMENT_DYNAMIC(CXTHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CXTHyperLink, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCHITTEST()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CXTHyperLink::~CXTHyperLink() = default;

void CXTHyperLink::SetColors(COLORREF clrLink, COLORREF clrVisited, COLORREF clrHover) {
  m_clrLink = clrLink;
  m_clrVisited = clrVisited;
  m_clrHover = clrHover;
  if (::IsWindow(GetSafeHwnd())) Invalidate();
}

void CXTHyperLink::SetUnderline(BOOL bUnderline) {
  m_bUnderline = bUnderline;
  m_font.DeleteObject();
  m_hBase = NULL;
  if (::IsWindow(GetSafeHwnd())) Invalidate();
}

void CXTHyperLink::SetVisited(BOOL bVisited) {
  m_bVisited = bVisited;
  if (::IsWindow(GetSafeHwnd())) Invalidate();
}

CFont* CXTHyperLink::LinkFont() {
  HFONT base = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!base) base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (m_font.GetSafeHandle() && base == m_hBase) return &m_font;
  m_font.DeleteObject();
  LOGFONTA lf{};
  if (!base || !::GetObjectA(base, sizeof(lf), &lf)) return nullptr;
  lf.lfUnderline = m_bUnderline ? 1 : 0;
  if (!m_font.CreateFontIndirect(&lf)) return nullptr;
  m_hBase = base;
  return &m_font;
}

void CXTHyperLink::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The parent's background, as for any static text.
  CWnd* parent = GetParent();
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLORSTATIC,
                                                                       reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                                       reinterpret_cast<LPARAM>(m_hWnd)))
                        : nullptr;
  ::FillRect(dc.GetSafeHdc(), &rc, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
  CString text;
  GetWindowText(text);
  CFont* font = LinkFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetTextColor());
  const DWORD style = GetStyle();
  UINT format = DT_NOPREFIX | DT_WORDBREAK;
  if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
  else if ((style & SS_TYPEMASK) == SS_RIGHT) format |= DT_RIGHT;
  dc.DrawText(text, -1, &rc, format);
  if (old) dc.SelectObject(old);
}

LRESULT CXTHyperLink::OnNcHitTest(CPoint) { return HTCLIENT; }  // clicks reach the link without SS_NOTIFY

BOOL CXTHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursorA(NULL, IDC_HAND));
  return TRUE;
}

void CXTHyperLink::OnMouseMove(UINT nFlags, CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const BOOL inside = rc.PtInRect(point);
  if (inside != m_bHover) {
    m_bHover = inside;
    if (inside) SetCapture();
    else if (GetCapture() == this) ReleaseCapture();
    Invalidate();
  }
  CStatic::OnMouseMove(nFlags, point);
}

void CXTHyperLink::OnCaptureChanged(CWnd* pWnd) {
  if (m_bHover) {
    m_bHover = FALSE;
    Invalidate();
  }
  CStatic::OnCaptureChanged(pWnd);
}

void CXTHyperLink::OnLButtonUp(UINT nFlags, CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  if (rc.PtInRect(point)) {
    m_bVisited = TRUE;
    Invalidate();
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
  }
  CStatic::OnLButtonUp(nFlags, point);
}
