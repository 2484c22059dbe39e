/*
 * Draws text cells and whole boxes for the panes and passes scroll settings to a flat bar. A box's
 * caller hands in only its content routine: PaintHKBox and PrintHKBox lay the ground first, run
 * the routine, and draw the module frame last, on top of the content.
 */
#include "HKBoxCells.h"

#include "FlatScrollbar.h"
#include "TickNoToolChildWnd.h"

void DrawHKCellText(CDC* pDC, const CString& strText, const CRect& rc, COLORREF clrText, COLORREF clrFill, int nAlign) {
  if (!pDC) return;
  pDC->SetTextColor(clrText);
  if (clrFill != kHKNoFill) pDC->FillSolidRect(rc, clrFill);
  const UINT align = nAlign == 1 ? DT_CENTER : nAlign == 2 ? DT_RIGHT : DT_LEFT;
  CRect r = rc;
  pDC->DrawText(strText, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
}

void SetHKScrollInfo(CFlatScrollbar& bar, int nMin, int nMax, int nPos, int nPage) {
  if (!bar.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_DISABLENOSCROLL;
  // Both bounds or neither: a call with -1 and 50 leaves the bar's range as it was, since
  // SIF_RANGE sets the two together.
  if (nMin != -1 && nMax != -1) {
    si.fMask |= SIF_RANGE;
    si.nMin = nMin;
    si.nMax = nMax;
  }
  if (nPos != -1) {
    si.fMask |= SIF_POS;
    si.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    si.fMask |= SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage);
  }
  bar.SetScrollInfo(&si, TRUE);
}

namespace {

void DrawBoxFrame(CTickNoToolChildWnd* pBox, CDC* pDC) {
  CRect client;
  pBox->GetClientRect(&client);
  // The client rectangle's right and bottom lie one past the last pixel, so one is taken off each
  // for the frame.
  CTickNoToolChildWnd::DrawModuleFrame(pBox, pDC, CRect(client.left, client.top, client.right - 1, client.bottom - 1));
}

}  // namespace

void PaintHKBox(CTickNoToolChildWnd* pBox, CDC* pDC, const std::function<void(CDC*)>& draw) {
  if (!pBox || !pDC || !pBox->GetColorScheme()) return;
  CRect client, clip;
  pBox->GetClientRect(&client);
  pDC->GetClipBox(&clip);
  CDC* pMem = pBox->GetMemDC(client.Width(), client.Height(), FALSE);
  CDC* pTo = pMem ? pMem : pDC;
  pTo->FillSolidRect(clip, pBox->SchemeColor(20));
  if (pBox->GetOwnerPaneRecord()) {
    draw(pTo);
    DrawBoxFrame(pBox, pTo);
  }
  // Only the clip box was cleared, so only it is copied; the rest of the off-screen surface may
  // hold older pixels.
  if (pMem) pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

void PrintHKBox(CTickNoToolChildWnd* pBox, CDC* pDC, const std::function<void(CDC*)>& draw) {
  if (!pBox || !pDC || !pBox->m_hWnd || !pBox->GetColorScheme()) return;
  CRect client;
  pBox->GetClientRect(&client);
  pDC->FillSolidRect(client, pBox->SchemeColor(20));
  if (!pBox->GetOwnerPaneRecord()) return;
  draw(pDC);
  DrawBoxFrame(pBox, pDC);
}
