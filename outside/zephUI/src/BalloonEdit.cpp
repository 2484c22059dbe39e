/*
 * Shows a warning balloon under an edit box while the box has the focus and Caps Lock is on.
 * Gaining the focus and releasing the Caps Lock key both go through FollowCapsLock, which picks
 * ShowBalloon or HideBalloon; losing the focus, the timer and destruction hide it directly. The
 * tooltip window is made on the first show and reused until the edit box is destroyed.
 */
#include "BalloonEdit.h"

namespace {
constexpr UINT_PTR kHideTimer = 0xBA11;
}

BEGIN_MESSAGE_MAP(CBalloonEdit, CEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYUP()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CBalloonEdit::~CBalloonEdit() = default;

BOOL CBalloonEdit::ShowBalloon() {
  if (!m_hWnd || m_strContent.IsEmpty()) return FALSE;
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  // The tool is identified by hwnd and uId, so HideBalloon has to fill in the same pair for the
  // tooltip to find it.
  ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
  ti.lpszText = const_cast<LPSTR>((LPCSTR)m_strContent);
  if (!m_tip.m_hWnd) {
    if (!m_tip.Create(this, TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP)) return FALSE;
    // A tooltip without its tool is destroyed at once, so the next call starts afresh instead of
    // taking the update branch.
    if (!m_tip.SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti)) {
      m_tip.DestroyWindow();
      return FALSE;
    }
  } else {
    m_tip.SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
  }
  m_tip.SendMessage(TTM_SETTITLEA, TTI_WARNING, (LPARAM)(LPCSTR)m_strTitle);
  // Under the box, a little in from its left edge.
  CRect rc;
  GetWindowRect(&rc);
  m_tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(rc.left + 8, rc.bottom));
  m_tip.SendMessage(TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
  m_bShown = TRUE;
  // Showing again restarts the full timeout. With m_nTimeout at 0 no timer runs and the balloon
  // stays until something hides it.
  KillTimer(kHideTimer);
  if (m_nTimeout) SetTimer(kHideTimer, m_nTimeout, nullptr);
  return TRUE;
}

void CBalloonEdit::HideBalloon() {
  if (!m_bShown) return;
  m_bShown = FALSE;
  if (m_hWnd) KillTimer(kHideTimer);
  if (!m_tip.m_hWnd) return;
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
  m_tip.SendMessage(TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
}

void CBalloonEdit::FollowCapsLock() {
  // The low bit of GetKeyState is the toggle state; the high bit would only tell whether the key
  // is held down.
  if (m_hWnd && ::GetFocus() == m_hWnd && (::GetKeyState(VK_CAPITAL) & 1))
    ShowBalloon();
  else
    HideBalloon();
}

void CBalloonEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  FollowCapsLock();
}

void CBalloonEdit::OnKillFocus(CWnd* pNewWnd) {
  HideBalloon();
  CEdit::OnKillFocus(pNewWnd);
}

void CBalloonEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
  if (nChar == VK_CAPITAL) FollowCapsLock();
}

void CBalloonEdit::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kHideTimer) {
    HideBalloon();
    return;
  }
  CEdit::OnTimer(nIDEvent);
}

void CBalloonEdit::OnDestroy() {
  HideBalloon();
  if (m_tip.m_hWnd) m_tip.DestroyWindow();
  CEdit::OnDestroy();
}
