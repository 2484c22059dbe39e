/*
 * Binds a pane toolbar's embedded control objects to its dialog's children, releasing earlier
 * bindings first.
 */
#include "ModeToolBar.h"

IMPLEMENT_DYNAMIC(CModeToolBar, CDialogBar)

BOOL CModeToolBar::AttachControl(int i, UINT nID) {
  if (!m_hWnd || i < 0 || i >= kControls) return FALSE;
  if (m_controls[i].m_hWnd) m_controls[i].UnsubclassWindow();
  return m_controls[i].SubclassDlgItem(nID, this);
}
