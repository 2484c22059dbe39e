/*
 * Pops up a small topmost window with an optional title and a text at a point in its parent, and
 * destroys it again when the timer fires. Create stores the strings and sizes the window with
 * Measure, and OnPaint calls Measure again, so the drawn layout matches the window size. Neither
 * showing nor clicking the window activates it.
 */
#include "BalloonHelp.h"

#include <algorithm>

namespace {
constexpr UINT_PTR kCloseTimer = 0xBA1E;
constexpr int kPad = 4;
}  // namespace

BEGIN_MESSAGE_MAP(CBalloonHelp, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CBalloonHelp::CBalloonHelp() : m_clrBack(::GetSysColor(COLOR_INFOBK)), m_clrText(::GetSysColor(COLOR_INFOTEXT)) {}

CBalloonHelp::~CBalloonHelp() {
  // Destroyed here, while the object is still a CBalloonHelp and its own message handlers still
  // apply.
  if (m_hWnd) DestroyWindow();
}

CSize CBalloonHelp::Measure(CDC* pDC, CRect* pTitle, CRect* pText) {
  CFont* pOld = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  CRect title(0, 0, 400, 0), text(0, 0, 400, 0);
  if (!m_strTitle.IsEmpty()) pDC->DrawText(m_strTitle, &title, DT_CALCRECT | DT_NOPREFIX);
  pDC->DrawText(m_strText, &text, DT_CALCRECT | DT_NOPREFIX);
  pDC->SelectObject(pOld);
  const int gap = m_strTitle.IsEmpty() ? 0 : 2;
  title.OffsetRect(kPad, kPad);
  // The text starts below the title plus a gap that leaves room for the rule. With a title 13
  // pixels high, the title spans 4 to 17, the rule takes row 17 and the text starts at 19. Without
  // a title, title.bottom is 4 and the text starts there.
  text.OffsetRect(kPad, title.bottom + gap);
  *pTitle = title;
  *pText = text;
  return CSize(std::max(title.right, text.right) + kPad, text.bottom + kPad);
}

BOOL CBalloonHelp::Create(LPCSTR lpszTitle, LPCSTR lpszText, CPoint ptAnchor, UINT, CWnd* pParent, LPCSTR, UINT nTimeout,
                          HICON) {
  if (!pParent || !pParent->GetSafeHwnd() || !lpszText || !*lpszText) return FALSE;
  // One object shows one balloon at a time; a second Create replaces the first.
  if (m_hWnd) DestroyWindow();
  m_strTitle = lpszTitle ? lpszTitle : "";
  m_strText = lpszText;
  // A zero nTimeout keeps the value already in m_nTimeout, and only if that is zero too does the
  // balloon get no timer.
  if (nTimeout) m_nTimeout = nTimeout;
  CRect title, text;
  CSize size;
  {
    // The balloon has no window yet, so the parent's DC does the measuring.
    CClientDC dc(pParent);
    size = Measure(&dc, &title, &text);
  }
  CPoint pt = ptAnchor;
  pParent->ClientToScreen(&pt);
  const LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
  // The 2 extra pixels each way make up for the one-pixel border, so the client area keeps the
  // measured size.
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, m_strTitle, WS_POPUP | WS_BORDER, pt.x, pt.y, size.cx + 2,
                size.cy + 2, pParent->GetSafeHwnd(), NULL))
    return FALSE;
  ShowWindow(SW_SHOWNOACTIVATE);
  if (m_nTimeout) SetTimer(kCloseTimer, m_nTimeout, nullptr);
  return TRUE;
}

void CBalloonHelp::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(rc, m_clrBack);
  CRect title, text;
  Measure(&dc, &title, &text);
  // Measure put the old font back, so the font has to be selected again for drawing.
  CFont* pOld = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_clrText);
  if (!m_strTitle.IsEmpty()) {
    dc.DrawText(m_strTitle, &title, DT_NOPREFIX);
    // The title underlined by a rule across the balloon.
    dc.FillSolidRect(kPad, title.bottom, rc.Width() - 2 * kPad, 1, m_clrText);
  }
  dc.DrawText(m_strText, &text, DT_NOPREFIX);
  dc.SelectObject(pOld);
}

void CBalloonHelp::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCloseTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kCloseTimer);
  DestroyWindow();
}

int CBalloonHelp::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
