/*
 * Builds a child dialog from a template in memory, so no dialog resource is needed, and paints its
 * name in the middle with the scheme's colours. CreateView makes the window; after that the pane's
 * messages are counted in m_taken under their message number, and GetTaken reads the counts back.
 * A counted message goes no further, while the rest reach CDialog.
 */
#include "QuickReportViews.h"

#include "ColorScheme.h"
#include "ZephAppBase.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CQuickReportView, CDialog)

BEGIN_MESSAGE_MAP(CQuickReportView, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CQuickReportView::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  Invalidate();  // the name stands in the middle of the whole view
}

namespace {

// An empty child dialog: DLGTEMPLATE, then no menu, the default class and an
// empty title, each a WORD 0.
struct PaneTemplate {
  DLGTEMPLATE head;
  WORD menu, cls, title, pad;
};

}  // namespace

BOOL CQuickReportView::CreateView(CWnd* pParent, UINT nID) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  static PaneTemplate tpl = [] {
    PaneTemplate t;
    // The control count in head stays 0 too, so the dialog starts without children.
    std::memset(&t, 0, sizeof t);
    t.head.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_CONTROL;
    t.head.cx = 200;
    t.head.cy = 100;
    return t;
  }();
  if (!CreateIndirect(&tpl.head, pParent)) return FALSE;
  SetDlgCtrlID((int)nID);
  return TRUE;
}

int CQuickReportView::GetTaken(UINT nMessage) const {
  // A lookup with find adds no entry, so a message not yet seen gives 0 and the map is unchanged.
  auto it = m_taken.find(nMessage);
  return it == m_taken.end() ? 0 : it->second;
}

BOOL CQuickReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the command ID; the notification code in the high word plays no part.
  if (LOWORD(wParam) == 6496) {
    m_taken[6496]++;
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CQuickReportView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 355:  // 1379
    case WM_USER + 480:  // 1504
    case WM_USER + 513:  // 1537
    case WM_USER + 516:  // 1540
    case WM_USER + 517:  // 1541
    case WM_USER + 311:  // 1335
      m_taken[message]++;
      // Of the six messages 1540 alone repaints, and OnPaint then asks the scheme for its colours
      // again.
      if (message == WM_USER + 516 && m_hWnd) Invalidate();
      return 1;
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CQuickReportView::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* pScheme = GetColorScheme(this);
  dc.FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(pScheme ? pScheme->GetColor(21) : RGB(255, 255, 255));
  CFont* pFont = GetParent() ? GetParent()->GetFont() : nullptr;
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  dc.DrawText(m_strName, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (pOld) dc.SelectObject(pOld);
}
