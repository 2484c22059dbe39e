/*
 * Passes clicks and hover changes to the hosted window as mouse messages, testing the handle each
 * time because that window may already be destroyed.
 */
#include "BarWindowControl.h"

void CBarWindowControl::OnClick(BOOL, CPoint) {
  if (m_hHosted && ::IsWindow(m_hHosted)) ::SendMessageA(m_hHosted, WM_LBUTTONDOWN, 0, 0);
}

int CBarWindowControl::OnHover(BOOL bHovered) {
  const BOOL alive = m_hHosted && ::IsWindow(m_hHosted);
  if (bHovered) {
    if (alive) ::SendMessageA(m_hHosted, WM_MOUSEHOVER, 0, 0);
    return 1;
  }
  if (alive) ::SendMessageA(m_hHosted, WM_MOUSELEAVE, 0, 0);
  return 0;
}
