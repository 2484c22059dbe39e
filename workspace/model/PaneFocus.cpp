/*
 * Activates a pane's frame in its page view and remembers that view, which is null without a pane.
 */
#include "PaneFrame.h"
#include "PageView.h"
#include "PaneRecord.h"

CPaneFocus::CPaneFocus(CPaneWnd* pPane) { SetFocusPane(pPane); }

BOOL CPaneFocus::SetFocusPane(CPaneWnd* pPane) {
  m_pPageView = pPane ? pPane->GetPageView() : nullptr;
  if (!m_pPageView) return FALSE;
  m_pPageView->ActivateFrame(pPane->GetPaneFrame());
  return TRUE;
}
