#include "MenuButton.h"

namespace {
CMenuButton::Tracker g_tracker = nullptr;
}  // namespace

CMenuButton::~CMenuButton() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CMenuButton::SetTrackerForTest(Tracker pTracker) { g_tracker = pTracker; }

UINT CMenuButton::TrackMenu(UINT nFlags, int x, int y, CWnd* pWnd) {
  if (!m_menu.GetSafeHmenu()) return 0;
  const UINT id = g_tracker ? g_tracker(&m_menu, nFlags, x, y, pWnd)
                            : (UINT)m_menu.TrackPopupMenu(nFlags | TPM_RETURNCMD, x, y, pWnd ? pWnd : this);
  if (id) Dispatch(id);
  return id;
}

BOOL CMenuButton::Dispatch(UINT nID) {
  auto it = m_handlers.find(nID);
  if (it == m_handlers.end() || !it->second) return FALSE;
  it->second();
  return TRUE;
}

void CMenuButton::DrawContent(HDC dc, const CRect& rc, BOOL bDisabled) {
  // The caption left of the arrow, the arrow a small triangle at the right.
  CRect text(rc);
  text.right -= 10;
  CXTButton::DrawContent(dc, text, bDisabled);
  const int cx = rc.right - 8, cy = rc.top + rc.Height() / 2 - 1;
  const COLORREF clr = bDisabled ? RGB(128, 128, 128) : RGB(0, 0, 0);
  for (int i = 0; i < 3; ++i)
    for (int x = cx - 2 + i; x <= cx + 2 - i; ++x) ::SetPixel(dc, x, cy + i, clr);
}
