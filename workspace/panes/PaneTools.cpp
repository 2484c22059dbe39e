// The pane frame's command-bar controls: the kind combo box (5023), whose
// items carry a pane kind as item data and which follows the active tab's
// kind, and the drawing-tool group buttons (6227-6229), which stand for the
// tool their group made active last.
#include <XTPControl.h>
#include <XTPControlComboBox.h>

#include "PageLayout.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

CToolPaneBase* ToolHostOf(CPaneWnd* pPane) {
  return pPane ? dynamic_cast<CToolPaneBase*>(pPane->GetToolHostWnd()) : nullptr;
}

}  // namespace

// ---- the kind combo box

void CPaneFrame::OnUpdateKindCombo(CCmdUI* pCmdUI) {
  auto* pCombo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI));
  CPageSet* pSet = GetPageSet();
  CPaneRecord* pRecord = GetActiveRecord();
  if (!GetPageLayout() || !pRecord || !pSet || pSet->m_nSystem) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // An open list keeps what the user is choosing.
  if (pCombo && pCombo->GetDroppedState()) return;
  const int nKind = pRecord->GetMode();
  int nFound = -1;
  for (int i = 0; pCombo && i < pCombo->GetCount() && nFound < 0; i++)
    if (int(pCombo->GetItemData(i)) == nKind) nFound = i;
  const BOOL bUnlocked = !pSet->m_nLock;
  if (nKind == 0) {
    if (pCombo) pCombo->SetCurSel(-1);
    pCmdUI->Enable(bUnlocked);
  } else if (nFound >= 0 || !pCombo) {
    if (pCombo && pCombo->GetCurSel() != nFound) pCombo->SetCurSel(nFound);
    pCmdUI->Enable(bUnlocked);
  } else {
    // A kind the box does not offer (a hidden one).
    pCombo->SetCurSel(-1);
    pCmdUI->Enable(FALSE);
  }
}

void CPaneFrame::OnKindComboExecute(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pNotify = reinterpret_cast<NMXTPCONTROL*>(pNMHDR);
  auto* pCombo = pNotify ? dynamic_cast<CXTPControlComboBox*>(pNotify->pControl) : nullptr;
  if (!pCombo) return;
  const int nSel = pCombo->GetCurSel();
  if (nSel >= 0) SetActiveModeCmd(int(pCombo->GetItemData(nSel)), 0);
  *pResult = 1;  // the box's command is done
}

// ---- the tool group buttons

void CPaneFrame::OnUpdateToolGroup(CCmdUI* pCmdUI) {
  CPageViewWnd* pView = GetPageView();
  CToolMgr* pMgr = pView ? pView->GetToolMgr() : nullptr;
  const int nCmd = pMgr ? pMgr->MapToolCommand(pCmdUI->m_nID) : -1;
  pCmdUI->SetCheck(pMgr && pMgr->IsToolGroupActive(pCmdUI->m_nID) ? 1 : 0);
  CToolPaneBase* pHost = ToolHostOf(GetActivePane());
  pCmdUI->Enable(nCmd >= 0 && pHost && pHost->AcceptsTool(nCmd - CToolMgr::ID_TOOL_FIRST));
}

void CPaneFrame::OnToolGroup(UINT nID) {
  CPageViewWnd* pView = GetPageView();
  CToolMgr* pMgr = pView ? pView->GetToolMgr() : nullptr;
  const int nCmd = pMgr ? pMgr->MapToolCommand(nID) : -1;
  if (nCmd >= 0) PostMessage(WM_COMMAND, WPARAM(nCmd), 0);
}
