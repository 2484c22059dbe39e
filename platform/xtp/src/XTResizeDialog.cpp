/*
 * Moves and stretches a dialog's controls as its client area changes size. SetResize records each
 * control's rectangle as at the start size, with an anchor factor for each edge. Relayout works
 * from those records, not from the current positions, so rounding errors don't build up over many
 * resizes. OnInitDialog measures the opening size, which is also the smallest the user can drag
 * to.
 */
#include "XTResizeDialog.h"

#include <cmath>

#include "XtpDiag.h"

IMPLEMENT_DYNAMIC(CXTResizeDialog, CDialog)

BEGIN_MESSAGE_MAP(CXTResizeDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CXTResizeDialog::CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT nFlags)
    : CDialog(nIDTemplate, pParentWnd), m_nFlags(nFlags) {}

BOOL CXTResizeDialog::OnInitDialog() {
  BOOL r = CDialog::OnInitDialog();
  CRect rc;
  GetWindowRect(&rc);
  m_szMinWnd = rc.Size();
  GetClientRect(&rc);
  m_szStart = rc.Size();
  return r;
}

BOOL CXTResizeDialog::SetResize(int nID, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight) {
  HWND hCtl = m_hWnd ? ::GetDlgItem(m_hWnd, nID) : NULL;
  if (!hCtl) {
    zxtp::diag::kDialog.Error("CXTResizeDialog::SetResize: no control %d", nID);
    return FALSE;
  }
  CRect client;
  GetClientRect(&client);
  // The first anchored control makes the present client size the start size; later ones are
  // reckoned back to it.
  if (m_items.empty()) m_szStart = client.Size();
  CRect rc;
  ::GetWindowRect(hCtl, &rc);
  ScreenToClient(&rc);
  // Stored as at the start size, so a control anchored after a resize lines up with the others.
  const int dx = client.Width() - m_szStart.cx, dy = client.Height() - m_szStart.cy;
  // With dx 100 and bottomRight.x 1, a right edge now at 500 is stored as 400, and Relayout adds
  // the 100 again.
  rc.left -= std::lround(topLeft.x * dx);
  rc.right -= std::lround(bottomRight.x * dx);
  rc.top -= std::lround(topLeft.y * dy);
  rc.bottom -= std::lround(bottomRight.y * dy);
  // Anchoring the same control again replaces its record, so it is never moved twice.
  for (Item& it : m_items)
    if (it.hWnd == hCtl) {
      it = {hCtl, rc, topLeft, bottomRight};
      return TRUE;
    }
  m_items.push_back({hCtl, rc, topLeft, bottomRight});
  return TRUE;
}

void CXTResizeDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A minimized window has an empty client area, which would crush the controls.
  if (nType != SIZE_MINIMIZED) Relayout();
}

void CXTResizeDialog::Relayout() {
  if (m_items.empty()) return;
  CRect client;
  GetClientRect(&client);
  const int dx = client.Width() - m_szStart.cx, dy = client.Height() - m_szStart.cy;
  for (const Item& it : m_items) {
    // A control may have been destroyed since it was anchored.
    if (!::IsWindow(it.hWnd)) continue;
    CRect rc(it.rcStart.left + std::lround(it.topLeft.x * dx), it.rcStart.top + std::lround(it.topLeft.y * dy),
             it.rcStart.right + std::lround(it.bottomRight.x * dx),
             it.rcStart.bottom + std::lround(it.bottomRight.y * dy));
    ::SetWindowPos(it.hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
}

void CXTResizeDialog::OnGetMinMaxInfo(MINMAXINFO* pMMI) {
  CDialog::OnGetMinMaxInfo(pMMI);
  // Windows sends this message before OnInitDialog has measured the dialog; the default limits
  // stand until then.
  if (m_szMinWnd.cx <= 0) return;
  pMMI->ptMinTrackSize.x = m_szMinWnd.cx;
  pMMI->ptMinTrackSize.y = m_szMinWnd.cy;
}
