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
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->m_hWnd : pWnd->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

CString CZephToolTip::GetWindowToolText(CWnd* pWnd) const {
  CString text;
  if (!m_hWnd || !pWnd || !pWnd->m_hWnd) return text;
  char buf[256] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->m_hWnd : pWnd->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
  ti.lpszText = buf;
  SendMessage(TTM_GETTEXTA, sizeof(buf), (LPARAM)&ti);
  text = buf;
  return text;
}
