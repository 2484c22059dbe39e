/*
 * Keeps tooltips for whole windows and for rectangles inside a window, on top of the common
 * tooltip control. Window tools live only in the control, found again by their handles; rectangle
 * tools are also recorded in m_rects, because the control knows them by id while callers give a
 * rectangle or a point. Create must succeed before tools can be added.
 */
#include "ZephToolTip.h"

BOOL CZephToolTip::Create(CWnd* pParent, DWORD dwStyle) {
  if (!CToolTipCtrl::Create(pParent, dwStyle | TTS_ALWAYSTIP)) return FALSE;
  Activate(TRUE);
  return TRUE;
}

BOOL CZephToolTip::AddWindowTool(CWnd* pWnd, LPCSTR lpszText) {
  if (!m_hWnd || !pWnd || !pWnd->m_hWnd || !lpszText) return FALSE;
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  // TTF_IDISHWND makes uId a window handle, so the tool covers that whole window; TTF_SUBCLASS
  // lets the control catch the mouse messages itself, without RelayEvent calls.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->m_hWnd : pWnd->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

CString CZephToolTip::GetWindowToolText(CWnd* pWnd) const {
  CString text;
  if (!m_hWnd || !pWnd || !pWnd->m_hWnd) return text;
  char buf[1024] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  // Must be the same hwnd and uId pair as in AddWindowTool, or the control does not find the tool.
  ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->m_hWnd : pWnd->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
  ti.lpszText = buf;
  SendMessage(TTM_GETTEXTA, sizeof(buf), (LPARAM)&ti);
  text = buf;
  return text;
}

BOOL CZephToolTip::AddRectTool(CWnd* pWnd, LPCRECT lpRect, LPCSTR lpszText) {
  if (!m_hWnd || !pWnd || !pWnd->m_hWnd || !lpRect || !lpszText) return FALSE;
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = pWnd->m_hWnd;
  ti.uId = m_nNextId++;
  ti.rect = *lpRect;
  ti.lpszText = const_cast<LPSTR>(lpszText);
  if (!SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti)) return FALSE;
  m_rects.push_back({pWnd->m_hWnd, ti.uId, CRect(lpRect)});
  return TRUE;
}

// A null lpWithin clears every rectangle tool. Otherwise the overlapping ones go, and the kept
// ones move to the front for one erase at the end; rectangles that merely share an edge do not
// overlap.
void CZephToolTip::ClearAllToolTip(LPCRECT lpWithin) {
  auto keep = m_rects.begin();
  for (const RectTool& t : m_rects) {
    CRect meet;
    if (lpWithin && !meet.IntersectRect(t.rc, lpWithin)) {
      *keep++ = t;
      continue;
    }
    if (!m_hWnd) continue;
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = t.hWnd;
    ti.uId = t.uId;
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
  }
  m_rects.erase(keep, m_rects.end());
}

void CZephToolTip::DelRectTool(CWnd* pWnd, LPCRECT lpRect) {
  if (!pWnd || !lpRect) return;
  // Removes the first exact match only, so a rectangle added twice needs two calls.
  for (size_t i = 0; i < m_rects.size(); i++) {
    const RectTool& t = m_rects[i];
    if (t.hWnd != pWnd->m_hWnd || t.rc != CRect(lpRect)) continue;
    if (m_hWnd) {
      TOOLINFOA ti{};
      ti.cbSize = sizeof(ti);
      ti.hwnd = t.hWnd;
      ti.uId = t.uId;
      SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

CString CZephToolTip::GetRectToolText(CWnd* pWnd, POINT pt) const {
  CString text;
  if (!m_hWnd || !pWnd) return text;
  for (const RectTool& t : m_rects) {
    if (t.hWnd != pWnd->m_hWnd || !t.rc.PtInRect(pt)) continue;
    char buf[1024] = {};
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = t.hWnd;
    ti.uId = t.uId;
    ti.lpszText = buf;
    SendMessage(TTM_GETTEXTA, sizeof(buf), (LPARAM)&ti);
    text = buf;
    break;
  }
  return text;
}
