/*
 * Adapts the browser control to life inside a pane by stepping in at window creation, mouse
 * clicks, focus and painting.
 */
#include "PaneHtmlCtrl.h"

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PaneWnd.h"
#include "TickChildWnd.h"

BEGIN_MESSAGE_MAP(CPaneHtmlCtrl, CZephHtmlCtrl)
  ON_WM_SETFOCUS()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPaneHtmlCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  // A class is registered here just when the caller named none, so a given class is kept.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
  return CZephHtmlCtrl::PreCreateWindow(cs);
}

BOOL CPaneHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  // Done before the base class sees the click, which is then passed on unchanged, so the page
  // still receives it.
  if (pMsg && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK))
    if (auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent()))
      if (auto* pPane = dynamic_cast<CPaneWnd*>(pChild->GetOwnerPane())) pPane->ActivateFrame();
  return CZephHtmlCtrl::PreTranslateMessage(pMsg);
}

void CPaneHtmlCtrl::OnSetFocus(CWnd*) {
  // Without a parent the focus stays where it is.
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
}

void CPaneHtmlCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  dc.FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}
