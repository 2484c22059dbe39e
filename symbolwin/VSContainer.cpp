#include "VSContainer.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVSContainer, CWnd)

BEGIN_MESSAGE_MAP(CVSContainer, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CVSContainer::CreateContainer(CWnd* pParent, UINT nID, int nColorStyle) {
  m_nColorStyle = nColorStyle;
  return Create(NULL, "", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, nID);
}

int CVSContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, m_nBarID, m_nColorStyle)) return -1;
  return 0;
}

void CVSContainer::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_bar.GetSafeHwnd()) return;
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    m_bar.SetScrollInfo(&si, FALSE);
    m_bar.ShowWindow(SW_HIDE);
    return;
  }
  m_bar.MoveWindow(0, 0, cx, cy);
  m_bar.ShowWindow(SW_SHOWNA);
}

int CVSContainer::NextPosition(UINT nSBCode, int nTrackPos, const SCROLLINFO& si) {
  const int page = static_cast<int>(si.nPage);
  int pos = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos = pos - page + 1; break;
    case SB_PAGEDOWN: pos = pos + page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = nTrackPos; break;
    default: break;
  }
  pos = std::max(pos, si.nMin);
  return std::min(pos, std::max(si.nMin, si.nMax - page + 1));
}

BOOL CVSContainer::Scroll(UINT nSBCode) {
  SCROLLINFO si{};
  if (!GetBarInfo(si) || !si.fMask) return FALSE;
  const int pos = NextPosition(nSBCode, si.nTrackPos, si);
  if (pos == si.nPos) return FALSE;
  si.fMask = SIF_POS;
  si.nPos = pos;
  m_bar.SetScrollInfo(&si, TRUE);
  return TRUE;
}

void CVSContainer::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (!Scroll(nSBCode)) return;
  if (CWnd* pParent = GetParent()) {
    pParent->Invalidate(FALSE);
    pParent->UpdateWindow();
  }
}

BOOL CVSContainer::GetBarInfo(SCROLLINFO& si) {
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  return m_bar.GetSafeHwnd() && m_bar.GetScrollInfo(&si, SIF_ALL);
}

void CVSContainer::SetBarInfo(SCROLLINFO& si, BOOL bRedraw) {
  si.cbSize = sizeof si;
  if (m_bar.GetSafeHwnd()) m_bar.SetScrollInfo(&si, bRedraw);
}

void CVSContainer::ClearBar() {
  SCROLLINFO si{};
  si.fMask = SIF_ALL;
  SetBarInfo(si, FALSE);
  if (m_hWnd && (GetStyle() & WS_VISIBLE)) ShowWindow(SW_HIDE);
}

void CVSContainer::PrintTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd || !(GetStyle() & WS_VISIBLE) || !m_bar.GetSafeHwnd()) return;
  CRect rc;
  GetWindowRect(&rc);
  GetParent()->ScreenToClient(&rc);
  const CPoint old = pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
  CRect bar;
  GetClientRect(&bar);
  m_bar.Printing(pDC, bar);
  pDC->SetViewportOrg(old);
}

void CVSContainer::OnColorSchemeChange(int nColorStyle) {
  m_nColorStyle = nColorStyle;
  if (m_bar.GetSafeHwnd()) m_bar.ColorSetChange(nColorStyle);
}
