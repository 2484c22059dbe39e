/*
 * Turns scroll codes and keys into scroll bar positions. A key is mapped to a code and sent on as
 * WM_VSCROLL; StepScrollBar takes a code, reads the bar, lets NextScrollPos work out the clamped
 * position and writes it back if it differs.
 */
#include "TickScrollStep.h"

#include <algorithm>

int NextScrollPos(const SCROLLINFO& si, UINT nSBCode, UINT nThumbPos, const TickScrollRule& rule) {
  if (si.nMax - si.nMin <= 0) return si.nPos;
  const int page = static_cast<int>(si.nPage);
  // With a page of 10 the step is 9; the floor of 1 keeps a page of 0 or 1 moving.
  const int step = rule.bPageLessOne ? std::max(1, page - 1) : page;
  int pos = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP: pos--; break;
    case SB_LINEDOWN: pos++; break;
    case SB_PAGEUP: pos -= step; break;
    case SB_PAGEDOWN: pos += step; break;
    case SB_THUMBPOSITION: pos = rule.bThumbFromTrack ? si.nTrackPos : static_cast<int>(nThumbPos); break;
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    default: break;
  }
  // For 0 to 99 and a page of 10 the last position is 90. The outer max wins when the page exceeds
  // the range, giving nMin.
  return std::max(si.nMin, std::min(pos, si.nMax - page + 1));
}

BOOL HasScrollRange(CScrollBar& bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  return bar.GetSafeHwnd() && bar.GetScrollInfo(&si, SIF_ALL) && (si.nMax != 0 || si.nPage != 0);
}

BOOL StepScrollBar(CScrollBar& bar, UINT nSBCode, UINT nThumbPos, const TickScrollRule& rule) {
  if (!bar.GetSafeHwnd()) return FALSE;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  bar.GetScrollInfo(&si, SIF_ALL);
  const int pos = NextScrollPos(si, nSBCode, nThumbPos, rule);
  if (pos == si.nPos) return FALSE;
  bar.SetScrollPos(pos, TRUE);
  return TRUE;
}

UINT PixelScrollCode(UINT nSBCode) {
  switch (nSBCode) {
    case SB_PAGEUP: return SB_PAGEUP;
    case SB_PAGEDOWN: return SB_PAGEDOWN;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: return SB_THUMBTRACK;
    case 6: return SB_LINEUP;
    case 7: return SB_LINEDOWN;
    default: return 0xffff;
  }
}

UINT ScrollCodeForKey(UINT nChar) {
  switch (nChar) {
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    default: return 0xffff;
  }
}

BOOL SendScrollKey(CWnd* pWnd, CScrollBar& bar, UINT nChar) {
  const UINT code = ScrollCodeForKey(nChar);
  if (code == 0xffff || !pWnd) return FALSE;
  // SendMessage returns after the handler has run. TRUE means the key was mapped, not that the bar
  // moved.
  pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
  return TRUE;
}
