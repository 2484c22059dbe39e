/*
 * Keeps one horizontal scroll bar stretched over a plain window and turns its scroll messages into
 * a position that the parent can read while it repaints. SetScrollInfo remembers the upper end of
 * the range and the page, and OnHScroll works out each new position from these two and the bar's
 * own position. The bar exists only once OnCreate has succeeded, so the methods that size, set,
 * read, hide or print it test its handle first.
 */
#include "ScrollContainerWnd.h"

#include <ZephLog.h>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"

IMPLEMENT_DYNCREATE(CScrollContainerWnd, CWnd)

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

BEGIN_MESSAGE_MAP(CScrollContainerWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

int CScrollContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  if (!pScheme) {
    Log()(8).Write("CScrollContainerWnd::OnCreate - no colour scheme for the window");
    return -1;
  }
  // The flat bar of the toolkit took the scheme's style; the window system's
  // bar has one flat look, so the style is not passed on.
  if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, kScrollBarID)) return -1;
  return 0;
}

void CScrollContainerWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.MoveWindow(0, 0, cx, cy);
}

void CScrollContainerWnd::OnPaint() {
  CPaintDC dc(this);
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  if (!pScheme) return;
  CRect rcClip;
  dc.GetClipBox(&rcClip);
  dc.FillSolidRect(&rcClip, pScheme->GetColor(20));
}

void CScrollContainerWnd::SetScrollInfo(int nMin, int nMax, int nPos, int nPage) {
  if (!m_scrollBar.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  // With this flag a page that covers the whole range disables the bar instead of removing it.
  si.fMask = SIF_DISABLENOSCROLL;
  if (nMin != -1 && nMax != -1) {
    si.fMask |= SIF_RANGE;
    si.nMin = nMin;
    si.nMax = nMax;
    m_nMax = nMax;
  }
  if (nPos != -1) {
    si.fMask |= SIF_POS;
    si.nPos = nPos;
  }
  if (nPage != -1 && nPage != 0) {
    si.fMask |= SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage);
    m_nPage = nPage;
  }
  m_scrollBar.SetScrollInfo(&si, TRUE);
  m_scrollBar.ShowWindow(SW_SHOW);
  m_scrollBar.Invalidate();
}

int CScrollContainerWnd::GetScrollPos() const {
  return m_scrollBar.GetSafeHwnd() ? m_scrollBar.GetScrollPos() : 0;
}

void CScrollContainerWnd::HideScrollBar() {
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.ShowWindow(SW_HIDE);
}

void CScrollContainerWnd::PrintScrollBar(CDC* pDC) {
  if (!pDC || !m_scrollBar.GetSafeHwnd()) return;
  m_scrollBar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
}

void CScrollContainerWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  int nCur = GetScrollPos();
  // Codes without a case below, such as SB_THUMBTRACK, end with this position unchanged.
  m_nPos = nCur;
  int nNew = nCur;
  switch (nSBCode) {
    case SB_PAGELEFT:
      nNew = nCur - m_nPage < 0 ? 0 : nCur - m_nPage;
      break;
    case SB_PAGERIGHT:
      // Stops at the last position that still shows a full page. With a maximum of 99 and a page
      // of 10, 70 goes to 80, while 85 goes to 99 - 10 + 1 = 90.
      nNew = nCur + 2 * m_nPage - 1 < m_nMax ? nCur + m_nPage : m_nMax - m_nPage + 1;
      break;
    case SB_THUMBPOSITION:
      nNew = static_cast<int>(nPos);
      break;
    // The toolkit's flat bar sent 6 and 7 for its arrows; the window
    // system's bar sends the line codes, which step the same way.
    case SB_LINELEFT:
    case 6:
      nNew = nCur - 1;
      break;
    case SB_LINERIGHT:
    case 7:
      nNew = nCur + m_nPage < m_nMax ? nCur + 1 : m_nMax - m_nPage + 1;
      break;
    default:
      break;
  }
  // A range shorter than the page gets here too: a maximum of 4 with a page of 10 gives -5, which
  // counts as 0.
  if (nNew < 0) {
    m_nPos = 0;
  } else if (nNew <= m_nMax) {
    m_nPos = nNew;
    m_scrollBar.SetScrollPos(nNew, TRUE);
  }
  if (CWnd* pParent = GetParent()) pParent->Invalidate();
  CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}
