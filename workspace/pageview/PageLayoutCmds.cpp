// The layout commands of the page view: split and merge frames, undo splitter
// drags, zoom a frame over the page, link frames by sync id, link colours,
// lock the page, copy a frame to the clipboard and paste one, reset a system
// page and apply the system fonts. Each works on the active frame of the
// current page and writes its change into the page model.
#include <zephCommon.h>
#include <zephRcFile.h>

#include <vector>

#include "SyncGroupPickerDlg.h"
#include "ListID.h"

#include "ModalGuard.h"
#include "ChildView.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "PastePaneDlg.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() { return CPageViewWnd::CommandLog(); }

constexpr int kMaxPanes = PAGESET_MAX_PANES;
// The limit for the tabs of one frame, while kMaxPanes counts over all pages.
constexpr int kMaxTabs = PANE_MAX_TABS;
constexpr UINT WM_PANE_LAST_FRAME = WM_USER + 524;  // 1548: the page has one frame left

// Command 6109-6112 to the split type.
int SplitTypeOf(UINT nID) {
  // The type is not the offset of the command: the second command gives type 2 and the third type
  // 1. Types 0 and 1 divide a frame in two, types 2 and 3 in three, and the code below tells them
  // apart by nType < 2.
  switch (nID) {
    case CPageViewWnd::ID_FRAME_SPLIT_FIRST: return 0;
    case CPageViewWnd::ID_FRAME_SPLIT_FIRST + 1: return 2;
    case CPageViewWnd::ID_FRAME_SPLIT_FIRST + 2: return 1;
    case CPageViewWnd::ID_FRAME_SPLIT_FIRST + 3: return 3;
    default: return 1;
  }
}

// The frame's switch button shows the zoom state.
void SetZoomButton(CPaneFrame* pFrame, BOOL bZoomed) {
  // The button may not have a window yet, and its state is then left alone.
  CZephTwoStateBtn& button = pFrame->GetSwitchButton();
  if (button.m_hWnd) button.SetState(bZoomed ? 1 : 0);
}

void Repaint(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return;
  // Invalidate only marks the window; UpdateWindow paints it at once instead of when the queue is
  // next idle.
  pWnd->Invalidate();
  pWnd->UpdateWindow();
}

}  // namespace

// ---- predicates

BOOL CPageViewWnd::CanLink() {
  CPageLayout* pLayout = GetActivePageLayout();
  // Linking needs a second frame to link with. pLayout is tested before HasWarrantRule is called
  // on it.
  return GetPageSet() && !IsPageLocked() && !IsZoomed() && GetPaneFrameCount() != 1 && pLayout &&
         !pLayout->HasWarrantRule();
}

BOOL CPageViewWnd::IsActivePaneLinked() {
  CPageLayout* pLayout = GetActivePageLayout();
  CPaneRecord* pRecord = pLayout ? pLayout->GetActiveRecord() : nullptr;
  // A sync id of 0 or more links a frame with the others that have the same id; a negative one
  // means no link.
  return pRecord && pRecord->GetSyncID() >= 0;
}

BOOL CPageViewWnd::CanUnlink() { return CanLink() && IsActivePaneLinked(); }

BOOL CPageViewWnd::CanUndoSplit() {
  CPageSplitWnd* pSplit = GetSplitWnd();
  return GetPageSet() && !IsPageLocked() && !IsZoomed() && pSplit && pSplit->CanUndo();
}

// ---- split, merge, undo

void CPageViewWnd::OnUpdateSplit(CCmdUI* pCmdUI) {
  CzephDoc* pDoc = GetDocument();
  CPageSet* pSet = GetPageSet();
  CPaneFrame* pFrame = GetActiveFrame();
  CPageSplitWnd* pSplit = GetSplitWnd();
  pCmdUI->Enable(!IsZoomed() && !IsPageLocked() && pSet && !pSet->m_nSystem && pDoc &&
                 pDoc->GetKind() == URL_SCHEME_PAGE && pFrame && pSplit &&
                 pSplit->CheckCanSplit(pFrame, SplitTypeOf(pCmdUI->m_nID)));
}

void CPageViewWnd::OnSplit(UINT nID) {
  CPageSet* pSet = GetPageSet();
  CPaneFrame* pFrame = GetActiveFrame();
  CPageSplitWnd* pSplit = GetSplitWnd();
  // The menu state may be out of date, or the command may be sent without a menu, so the
  // conditions are tested again.
  if (!pSet || IsZoomed() || IsPageLocked() || !pFrame || !pSplit) return;
  const int nType = SplitTypeOf(nID);
  if (!pSplit->CanSplit(pFrame, nType)) return;
  if (pSet->GetTotalPaneCount() + (nType < 2 ? 2 : 3) > kMaxPanes) {
    ShowCommandMessage(35092, MB_OK, kMaxPanes);
    return;
  }
  SplitFrame(pFrame, nType);
}

// Changes the model first and the windows second. It returns TRUE only when both succeeded;
// otherwise the new records are taken out again, so the layout has the frames it had before.
BOOL CPageViewWnd::SplitFrame(CPaneFrame* pFrame, int nType) {
  CPageLayout* pLayout = GetActivePageLayout();
  CPageSplitWnd* pSplit = GetSplitWnd();
  if (!pLayout || !pSplit || !pFrame || !pFrame->m_hWnd) return FALSE;
  // Keeps the frame's place in screen coordinates from before the split; a refused split empties
  // it again.
  pFrame->GetWindowRect(&m_rcLostFrame);
  const int nNew = nType < 2 ? 1 : 2;
  // The new records go to the end, so the old count is the index of the first: with 3 frames, a
  // split in three adds 3 and 4.
  const int nFirst = pLayout->m_nPaneNo;
  int nAdded = 0;
  for (; nAdded < nNew; nAdded++) {
    auto* pRecord = new CPaneRecord;
    // A record that was refused still belongs to this method and is deleted here. nAdded then
    // stays below nNew, and the split is not tried.
    if (!pLayout->InsertFrame(-1, pRecord)) {
      delete pRecord;
      break;
    }
  }
  BOOL bOk = nAdded == nNew;
  if (bOk) {
    // Splitter drags made before the split can no longer be undone after it.
    pSplit->ClearUndo();
    if (nNew == 1)
      bOk = pSplit->Split(pFrame, nType, pLayout->GetFrameTabs(nFirst));
    else
      bOk = pSplit->Split3(pFrame, nType, pLayout->GetFrameTabs(nFirst), pLayout->GetFrameTabs(nFirst + 1));
  }
  if (!bOk) {
    // Removed from the last to the first, so the remaining indexes stay right: first 4, then 3.
    // nAdded limits it to the records that really went in.
    for (int i = nFirst + nAdded - 1; i >= nFirst; i--) pLayout->RemoveFrame(i);
    ::SetRectEmpty(&m_rcLostFrame);
    Log().Write("CPageViewWnd::SplitFrame - split type %d refused", nType);
  }
  return bOk;
}

void CPageViewWnd::OnUpdateMerge(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  CPaneFrame* pFrame = GetActiveFrame();
  CPageSplitWnd* pSplit = GetSplitWnd();
  BOOL bCan = !IsZoomed() && !IsPageLocked() && pSet && !pSet->m_nSystem && pFrame && pSplit;
  if (bCan) {
    bCan = FALSE;
    // The command is enabled as soon as one of the four merge types is possible.
    for (int t = 0; t < 4 && !bCan; t++) bCan = pSplit->CanMergedBy(pFrame, t);
  }
  pCmdUI->Enable(bCan);
}

void CPageViewWnd::OnMerge() {
  CPageLayout* pLayout = GetActivePageLayout();
  CPaneRecord* pRecord = pLayout ? pLayout->GetActiveRecord() : nullptr;
  CPaneFrame* pFrame = GetActiveFrame();
  CPageSplitWnd* pSplit = GetSplitWnd();
  if (IsZoomed() || !pRecord || IsPageLocked() || !pFrame || !pSplit) return;
  // Mode 0 merges without a question; for other modes the user must agree, before anything has
  // changed.
  if (pRecord->GetMode() != 0 && ShowCommandMessage(47080, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  int nType = -1;
  // Takes the first type that is possible, from 0 to 3. If none is, nType stays -1 and nothing
  // happens.
  for (int t = 0; t < 4 && nType < 0; t++)
    if (pSplit->CanMergedBy(pFrame, t)) nType = t;
  if (nType < 0) return;
  pSplit->MergedBy(pFrame, nType);
  // The frames are counted and the active pane is fetched anew, as the merge has changed them;
  // pFrame is not used any more.
  if (GetPaneFrameCount() == 1)
    if (CPaneWnd* pPane = GetActivePane()) pPane->SendMessage(WM_PANE_LAST_FRAME, 0, 0);
}

void CPageViewWnd::OnUpdateUndoSplit(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndoSplit()); }

void CPageViewWnd::OnUndoSplit() {
  if (CanUndoSplit()) GetSplitWnd()->Undo();
}

// ---- zoom

void CPageViewWnd::OnUpdateZoom(CCmdUI* pCmdUI) {
  // While zoomed the command stays enabled whatever CanZoom says, so there is a way back.
  if (IsZoomed()) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(1);
  } else {
    pCmdUI->Enable(CanZoom());
    pCmdUI->SetCheck(0);
  }
}

void CPageViewWnd::OnUpdateZoomed(CCmdUI* pCmdUI) { pCmdUI->Enable(IsZoomed()); }

void CPageViewWnd::OnZoom() {
  auto& isPreviewing = GetPageViewHooks().fnIsPreviewing;
  if (isPreviewing && isPreviewing(this)) return;
  if (IsZoomed())
    SetZoom(FALSE);
  else if (CanZoom())
    SetZoom(TRUE);
  // Set from the real state and not from the one wanted, so the button is also right when SetZoom
  // refused.
  if (CPaneFrame* pFrame = GetActiveFrame()) SetZoomButton(pFrame, IsZoomed());
  if (CzephDoc* pDoc = GetDocument())
    if (CChildFrame* pChild = pDoc->GetChildFrame()) pChild->UpdateTitle(TRUE);
}

// Returns FALSE and marks nothing when the view is already in the wanted state or cannot be
// zoomed.
BOOL CPageViewWnd::SetZoom(BOOL bZoom) {
  CPageSplitWnd* pSplit = GetSplitWnd();
  CPageLayout* pLayout = GetActivePageLayout();
  CPaneFrame* pFrame = GetActiveFrame();
  if (!pSplit || !pLayout || !pFrame) return FALSE;
  if (bZoom && CanZoom()) {
    // CanZoom was asked before the flag is set; the windows follow after it.
    pLayout->m_nZoom = 1;
    pSplit->ZoomPane(pFrame, TRUE);
    SetZoomButton(pFrame, TRUE);
  } else if (!bZoom && IsZoomed()) {
    pLayout->m_nZoom = 0;
    pSplit->ZoomPane(pFrame, FALSE);
    SetZoomButton(pFrame, FALSE);
    const CRect rc = GetPageRect();
    // The split window is told the page's size again, so that it lays out its frames afresh after
    // the zoom.
    pSplit->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  } else {
    return FALSE;
  }
  // Zooming marks level 1, while changes to links, tabs or the lock mark level 2.
  MarkModified(1);
  return TRUE;
}

// ---- links

void CPageViewWnd::OnUpdateLinkPanes(CCmdUI* pCmdUI) { pCmdUI->Enable(CanLink()); }
void CPageViewWnd::OnUpdateUnlink(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUnlink()); }
void CPageViewWnd::OnUpdateLinked(CCmdUI* pCmdUI) { pCmdUI->Enable(IsActivePaneLinked()); }

void CPageViewWnd::OnLinkPanes() {
  if (!CanLink()) return;
  CModalGuard guard(this);
  if (!guard) return;
  auto& hooks = GetCommandHooks();
  // Without the hook the colours count as off. OnLinkColors then returns without doing anything,
  // so the pair of calls around the dialog does no harm.
  const BOOL bColorsWereOff = !(hooks.getLinkColors && hooks.getLinkColors(this));
  // Turns the colours on for the time of the dialog. The second call after it turns them off
  // again, also on Cancel, so the two must stay a pair.
  if (bColorsWereOff) OnLinkColors();
  m_bLinkMode = TRUE;
  INT_PTR result = IDCANCEL;
  if (hooks.linkPanes) {
    // The hook gets the address of m_pLinkDlg, so it can enter its own dialog there while it runs.
    result = hooks.linkPanes(this, GetActiveFrame(), &m_pLinkDlg);
  } else {
    CSyncGroupPickerDlg dlg(this, GetActiveFrame());
    m_pLinkDlg = &dlg;
    result = dlg.DoModal();
  }
  // The dialog was a local object and is gone by now, so the pointer must not stay set.
  m_pLinkDlg = nullptr;
  m_bLinkMode = FALSE;
  if (bColorsWereOff) OnLinkColors();
  if (result != IDOK) return;
  MarkModified(2);
  CPageLayout* pLayout = GetActivePageLayout();
  if (!pLayout) return;
  pLayout->ClearUnsharedSyncIDs();
  // Frames that have no link after the cleaning are painted again, so that no old link mark stays
  // on them.
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneRecord* pRecord = pLayout->GetActiveRecordOf(i);
    if (pRecord && pRecord->GetSyncID() < 0) Repaint(GetPaneFrame(i));
  }
}

void CPageViewWnd::OnUnlink() {
  if (!CanUnlink()) return;
  CPageLayout* pLayout = GetActivePageLayout();
  // CanUnlink has made sure that there is a layout with an active record, so neither is tested
  // again.
  pLayout->GetActiveRecord()->SetSyncID(-1);
  MarkModified(2);
  Repaint(GetActiveFrame());
  // Must come after the id was cleared. With ids 4, 4, 7, 7, unlinking the first frame leaves a
  // single 4, which is cleared here, while the two 7s stay.
  ResetOrphanLinks();
}

void CPageViewWnd::ResetOrphanLinks() {
  CPageLayout* pLayout = GetActivePageLayout();
  if (!pLayout) return;
  const int n = pLayout->m_nPaneNo;
  for (int i = 0; i < n; i++) {
    CPaneRecord* pRecord = pLayout->GetActiveRecordOf(i);
    if (!pRecord || pRecord->GetSyncID() < 0) continue;
    BOOL bShared = FALSE;
    for (int j = 0; j < n && !bShared; j++) {
      // Compares the active records of the frames, and leaves out the frame itself, which would
      // match its own id.
      CPaneRecord* pOther = j != i ? pLayout->GetActiveRecordOf(j) : nullptr;
      bShared = pOther && pOther->GetSyncID() == pRecord->GetSyncID();
    }
    if (bShared) continue;
    // Clearing during the loop cannot change the result for another frame, because no other frame
    // had this id.
    pRecord->SetSyncID(-1);
    Repaint(GetPaneFrame(i));
  }
}

void CPageViewWnd::OnUpdateLinkColors(CCmdUI* pCmdUI) {
  auto& hooks = GetCommandHooks();
  pCmdUI->Enable(!IsZoomed());
  pCmdUI->SetCheck(hooks.getLinkColors && hooks.getLinkColors(this) ? 1 : 0);
}

void CPageViewWnd::OnLinkColors() {
  if (IsZoomed()) return;
  auto& hooks = GetCommandHooks();
  // Both hooks are needed: the new state is the opposite of the one read.
  if (!hooks.getLinkColors || !hooks.setLinkColors) return;
  hooks.setLinkColors(this, !hooks.getLinkColors(this));
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    Repaint(pFrame);
    if (pFrame) pFrame->RefreshTabBar();
  }
}

// ---- lock

void CPageViewWnd::OnUpdateLock(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  pCmdUI->Enable(pSet && !pSet->m_nSystem);
  pCmdUI->SetCheck(pSet && pSet->m_nLock ? 1 : 0);
}

void CPageViewWnd::OnUpdateLockedOrSystem(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  // This command has no handler of its own in the command map; only its enabled state tells that
  // the page is locked or a system page.
  pCmdUI->Enable(pSet && (pSet->m_nLock || pSet->m_nSystem));
}

void CPageViewWnd::OnLock() {
  CPageSet* pSet = GetPageSet();
  if (!pSet || pSet->m_nSystem) return;
  MarkModified(2);
  pSet->m_nLock = pSet->m_nLock ? 0 : 1;
}

// ---- copy and paste

void CPageViewWnd::OnUpdateCopyFrame(CCmdUI* pCmdUI) {
  CzephDoc* pDoc = GetDocument();
  CPageLayout* pLayout = GetActivePageLayout();
  CPaneRecord* pRecord = pLayout ? pLayout->GetActiveRecord() : nullptr;
  // A record in mode 0 has nothing to copy.
  pCmdUI->Enable(pDoc && pDoc->GetKind() == URL_SCHEME_PAGE && pLayout && !pLayout->HasWarrantRule() && pRecord &&
                 pRecord->GetMode() != 0);
}

void CPageViewWnd::OnCopyFrame() {
  auto& hooks = GetCommandHooks();
  if (hooks.statusCommandEnabled && !hooks.statusCommandEnabled(this, ID_FRAME_COPY)) return;
  CPageLayout* pLayout = GetActivePageLayout();
  CPaneFrameRecord* pFrameRecord = pLayout ? pLayout->GetFrameAt(pLayout->m_nActive) : nullptr;
  if (!pFrameRecord) return;
  // While the active pane shows its detail, nothing is copied.
  if (CPaneWnd* pPane = GetActivePane())
    if (pPane->IsShowingDetail()) return;
  CopyPaneFrame(pFrameRecord, this);
}

void CPageViewWnd::OnUpdatePaste(CCmdUI* pCmdUI) {
  CzephDoc* pDoc = GetDocument();
  CPaneFrame* pFrame = GetActiveFrame();
  // A missing active frame does not disable the command here; PasteFrame itself returns when it
  // finds no target record.
  pCmdUI->Enable(pDoc && pDoc->GetKind() == URL_SCHEME_PAGE && !IsZoomed() && (!pFrame || !pFrame->IsRotating()) &&
                 IsPageClipAvailable() && !IsPageLocked());
}

void CPageViewWnd::OnPasteAsk() {
  auto& hooks = GetCommandHooks();
  if (hooks.statusCommandEnabled && !hooks.statusCommandEnabled(this, ID_FRAME_PASTE)) return;
  PasteFrame(FALSE);
}

void CPageViewWnd::OnPasteTab() {
  auto& hooks = GetCommandHooks();
  if (hooks.statusCommandEnabled && !hooks.statusCommandEnabled(this, ID_FRAME_PASTE_TAB)) return;
  PasteFrame(TRUE);
}

void CPageViewWnd::PasteFrame(BOOL bDirect) {
  CPageSet* pSet = GetPageSet();
  CPageLayout* pLayout = GetActivePageLayout();
  CPaneFrameRecord* pTarget = pLayout ? pLayout->GetFrameAt(pLayout->m_nActive) : nullptr;
  if (!IsPageClipAvailable() || !pSet || pSet->m_nLock || !pTarget) return;
  // Tab paste never asks: choice 1 inserts the active pasted tab behind the target's active one.
  // Otherwise 0 appends all tabs, 2 replaces all and 3 replaces the active one.
  int nChoice = 1;
  if (!bDirect) {
    auto& hooks = GetCommandHooks();
    if (hooks.pasteChoice) {
      if (!hooks.pasteChoice(this, nChoice)) return;
    } else {
      CModalGuard guard(this);
      if (!guard) return;
      CPastePaneDlg dlg(this);
      if (zephDoModal(&dlg) == IDCANCEL) return;
      nChoice = dlg.GetChoice();
    }
  }
  // A local record that holds the pasted tabs. The paste methods below either take records out of
  // it or copy them; what is left goes when this method ends.
  CPaneFrameRecord pasted;
  if (!PastePaneFrame(&pasted, this)) return;
  CPaneRecordArray* pPastedTabs = pasted.GetTabs();
  const int nPasted = pPastedTabs ? (int)pPastedTabs->GetSize() : 0;
  if (nPasted == 0) return;

  // What the pasted frame showed: its active record's list and symbol.
  CPaneRecord* pPastedActive = pasted.GetTab(pasted.m_nActive);
  // Read before the switch, because AppendTabs moves the records out of the pasted frame. The list
  // is copied into listId for the same reason.
  CModeData* pPastedData = pPastedActive ? pPastedActive->GetModeData() : nullptr;
  CListID listId;
  BOOL bHasList = FALSE;
  CString symbol;
  if (pPastedData) {
    if (const CListID* pList = pPastedData->GetSymbolList(1)) {
      listId = *pList;
      bHasList = TRUE;
    }
    pPastedData->GetActiveSymbol(symbol);
  }
  // The whole pasted frame is counted, whichever choice was made.
  if (pSet->GetTotalPaneCount() + nPasted > kMaxPanes) {
    ShowCommandMessage(35092, MB_OK, kMaxPanes);
    return;
  }
  switch (nChoice) {
    case 0: AppendTabs(&pasted, pTarget); break;
    case 1: InsertTab(&pasted, pTarget); break;
    case 2: ReplaceTabs(&pasted, pTarget); break;
    case 3: ReplaceActiveTab(&pasted, pTarget); break;
    default: return;  // the pasted records go with `pasted`
  }
  CPaneFrame* pFrame = GetActiveFrame();
  // With MultiSync the tabs of the target frame show the same list and symbol, so the pasted ones
  // are handed to them all.
  if (pFrame && pTarget->m_nMultiSync) {
    CPaneRecordArray* pTabs = pTarget->GetTabs();
    for (int k = 0; pTabs && k < (int)pTabs->GetSize(); k++) {
      CPaneWnd* pPane = pFrame->GetPaneAt(k);
      // A running pane is told by message, and SendMessage has finished with the local list and
      // symbol when it returns. A tab without a running pane gets the values written into its
      // record.
      if (pPane && pPane->IsInitialized()) {
        if (bHasList) pPane->SendMessage(WM_PANE_SET_LIST, (WPARAM)&listId, 0);
        pPane->SendMessage(WM_PANE_SET_SYMBOL, (WPARAM)(LPCSTR)symbol, 0);
      } else {
        CModeData* pData = pTabs->GetAt(k) ? pTabs->GetAt(k)->GetModeData() : nullptr;
        if (!pData || !bHasList) break;
        pData->SetActiveSymbol(symbol, 1, 0);
        pData->SetSymbolList(listId);
      }
      pFrame->SetTabText(k, k == pTarget->m_nActive);
    }
  }
  SyncLayoutFromWindows();
}

void CPageViewWnd::AdoptSyncAndSymbol(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget) {
  CPaneRecordArray* pTabs = pPasted->GetTabs();
  CPaneRecordArray* pTargetTabs = pTarget->GetTabs();
  // Both frames need at least one tab, since the target's first tab supplies the sync id.
  if (!pTabs || pTabs->GetSize() == 0 || !pTargetTabs || pTargetTabs->GetSize() == 0) return;
  CPaneRecord* pActive = pPasted->GetTab(pPasted->m_nActive);
  CModeData* pData = pActive ? pActive->GetModeData() : nullptr;
  CString symbol;
  if (pData) pData->GetActiveSymbol(symbol);
  const int nSync = pTargetTabs->GetAt(0)->GetSyncID();
  // The pasted tabs join the link group of the frame they come into, or none if its first tab has
  // a negative id.
  for (int i = 0; i < (int)pTabs->GetSize(); i++) pTabs->GetAt(i)->SetSyncID(nSync);
  // Only a frame with MultiSync also passes the pasted symbol to the tabs it already has.
  if (!pTarget->m_nMultiSync) return;
  for (int i = 0; i < (int)pTargetTabs->GetSize(); i++)
    if (CModeData* p = pTargetTabs->GetAt(i)->GetModeData()) p->SetActiveSymbol(symbol, 0, 1);
}

void CPageViewWnd::AppendTabs(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget) {
  CPaneRecordArray* pTabs = pTarget->GetTabs();
  CPaneRecordArray* pNew = pPasted->GetTabs();
  if (!pTabs || !pNew) return;
  const int nTarget = (int)pTabs->GetSize();
  if (nTarget >= kMaxTabs) {
    ShowCommandMessage(35086, MB_OK, kMaxTabs);
    return;
  }
  // Asked before anything has changed. If two places are free and five tabs are pasted, Yes keeps
  // the first two and drops the last three.
  if (nTarget + (int)pNew->GetSize() > kMaxTabs && ShowCommandMessage(35085, MB_YESNO, kMaxTabs) != IDYES) return;
  AdoptSyncAndSymbol(pPasted, pTarget);
  while ((int)pNew->GetSize() > kMaxTabs - nTarget) {
    // The array holds bare pointers: a record is deleted first and then its slot is removed.
    // Taking them from the end keeps the first tabs in order.
    delete pNew->GetAt(pNew->GetSize() - 1);
    pNew->RemoveAt(pNew->GetSize() - 1);
  }
  const int a = pTarget->m_nActive;
  // The tabs go directly behind the active one and keep their order: with tab 1 active they take
  // places 2, 3 and so on.
  for (int i = 0; i < (int)pNew->GetSize(); i++) pTabs->InsertAt(a + 1 + i, pNew->GetAt(i));
  pNew->RemoveAll();  // the target owns them now
  MarkModified(2);
  if (CPaneFrame* pFrame = GetActiveFrame()) {
    // Called when the record array is complete; a is the place behind which the frame adds its new
    // panes.
    pFrame->InsertRecords(a, pTabs);
    pFrame->SetActive(TRUE);
  }
}

void CPageViewWnd::InsertTab(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget) {
  CPaneRecordArray* pTabs = pTarget->GetTabs();
  CPaneRecordArray* pNew = pPasted->GetTabs();
  if (!pTabs || !pNew) return;
  if ((int)pTabs->GetSize() >= kMaxTabs) {
    ShowCommandMessage(35086, MB_OK, kMaxTabs);
    return;
  }
  CPaneRecord* pSource = pPasted->GetTab(pPasted->m_nActive);
  if (!pSource) return;
  // The copy keeps the sync id it was pasted with.
  const int a = pTarget->m_nActive;
  pTabs->InsertAt(a + 1, new CPaneRecord(*pSource));
  // The copy is already among the target's tabs here, so with MultiSync it gets the symbol like
  // the others.
  AdoptSyncAndSymbol(pPasted, pTarget);
  MarkModified(2);
  if (CPaneFrame* pFrame = GetActiveFrame()) pFrame->InsertRecords(a, pTabs);
}

void CPageViewWnd::ReplaceTabs(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget) {
  CPaneRecordArray* pTabs = pTarget->GetTabs();
  CPaneRecordArray* pNew = pPasted->GetTabs();
  if (!pTabs || !pNew || pTabs->GetSize() == 0) return;
  // Read before the old tabs are detached below; the copies take it over.
  const int nSync = pTabs->GetAt(0)->GetSyncID();
  AdoptSyncAndSymbol(pPasted, pTarget);
  auto* pCopies = new CPaneRecordArray;
  for (int i = 0; i < (int)pNew->GetSize(); i++) {
    // Copies, so that the pasted records can still go with their own frame record, and none of
    // them has two owners.
    auto* pCopy = new CPaneRecord(*pNew->GetAt(i));
    pCopy->SetSyncID(nSync);
    pCopies->Add(pCopy);
  }
  // ShowTab, MultiSync, Rotate and RotateTime stay the target's; the old
  // records go only after the frame has let go of their windows.
  const int a = pPasted->m_nActive < pCopies->GetSize() ? pPasted->m_nActive : 0;
  CPaneRecordArray* pOld = pTarget->DetachTabs();
  pTarget->SetTabs(pCopies);
  pTarget->m_nActive = a;
  MarkModified(2);
  if (CPaneFrame* pFrame = GetActiveFrame()) pFrame->ReplaceRecords(a, pCopies);
  // The first call frees the old records, the next line the array object that held them.
  CPaneFrameRecord::DeleteTabs(pOld);
  delete pOld;
}

void CPageViewWnd::ReplaceActiveTab(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget) {
  CPaneRecordArray* pTabs = pTarget->GetTabs();
  CPaneRecordArray* pNew = pPasted->GetTabs();
  if (!pTabs || !pNew) return;
  CPaneRecord* pActive = pTarget->GetTab(pTarget->m_nActive);
  CPaneRecord* pSource = pPasted->GetTab(pPasted->m_nActive);
  if (!pActive || !pSource) return;
  MarkModified(2);
  // Runs before the settings are copied, so that pSource already has the target's sync id.
  AdoptSyncAndSymbol(pPasted, pTarget);
  // The tab keeps its place on the page.
  const CRect rc = pActive->GetRect();
  // The record object itself stays and only its contents change, so pointers to it remain valid;
  // just this one tab of the frame is renewed.
  pActive->CopySettings(*pSource);
  pActive->SetRect(rc);
  if (CPaneFrame* pFrame = GetActiveFrame()) pFrame->ReplaceRecordAt(pTarget->m_nActive, pTabs);
}

// ---- reset system page, system fonts

void CPageViewWnd::OnResetSystemPage() {
  CzephDoc* pDoc = GetDocument();
  if (!pDoc) return;
  // A copy of the address, which is still needed after the document has been changed.
  const CPageUrl url = pDoc->GetPageUrl();
  CString name = url.GetPath();
  static const char kMacro[] = "[PELO.RCFILE]";
  if (name.Left(sizeof kMacro - 1).CompareNoCase(kMacro) != 0) {
    Log().Write("CPageViewWnd::OnResetSystemPage - %s is not a system page", (LPCSTR)url.GetUrl());
    return;
  }
  name = name.Mid(sizeof kMacro - 1);
  // Leaves the name inside the package: "[PELO.RCFILE]\sys\a.xml" becomes "sys\a.xml".
  name.TrimLeft("\\/");
  // A failed reset is only logged; the page is opened again all the same.
  if (!zephRcDoResetSysFileByName(name)) Log().Write("CPageViewWnd::OnResetSystemPage - %s not reset", (LPCSTR)name);
  // Set to level 0 before the address is opened again, so the view's old changes do not count as
  // unsaved.
  pDoc->SetModifiedLevel(0, TRUE, TRUE);
  // Opening the address again replaces this view: nothing of it is used after.
  auto& hooks = GetCommandHooks();
  const CString address = url.GetUrl();
  if (hooks.openUrl) hooks.openUrl(this, address);
}

void CPageViewWnd::OnSystemFonts() { ApplySystemFonts(); }

void CPageViewWnd::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CPageViewWnd::ApplySystemFonts() {
  CPageSet* pSet = GetPageSet();
  auto& hooks = GetCommandHooks();
  CString textFace, digitFace;
  int nSize = 0;
  // The hook fills in both faces and the size. Without it, or when it returns FALSE, no record is
  // touched.
  if (!pSet || !hooks.systemFonts || !hooks.systemFonts(textFace, digitFace, nSize)) return;
  for (int p = 0; p < pSet->m_nPageNo; p++) {
    CPageLayout* pPage = pSet->GetPage(p);
    if (!pPage) continue;
    // The records of all pages are changed, but only a built page has frame windows to refresh.
    const BOOL bBuilt = p < (int)m_vecSplit.size() && m_vecSplit[p]->IsBuilt();
    for (int i = 0; i < pPage->m_nPaneNo; i++) {
      CPaneFrameRecord* pFrameRecord = pPage->GetFrameAt(i);
      CPaneRecordArray* pTabs = pFrameRecord ? pFrameRecord->GetTabs() : nullptr;
      for (int k = 0; pTabs && k < (int)pTabs->GetSize(); k++) {
        CModeData* pData = pTabs->GetAt(k) ? pTabs->GetAt(k)->GetModeData() : nullptr;
        if (!pData) continue;
        // A record that already has both faces, whatever their case, and the size is skipped,
        // which spares its pane a new layout.
        if (pData->GetTextFontFace().CompareNoCase(textFace) == 0 &&
            pData->GetDigitFontFace().CompareNoCase(digitFace) == 0 && pData->GetFontSize() == nSize)
          continue;
        pData->SetTextFontFace(textFace);
        pData->SetDigitFontFace(digitFace);
        pData->SetFontSize(nSize);
        CPaneFrame* pFrame = bBuilt ? pFrameRecord->m_pFrameWnd : nullptr;
        CPaneWnd* pPane = pFrame ? pFrame->GetPaneAt(k) : nullptr;
        // Done after the record has its new values; panes not yet initialized are left alone.
        if (pPane && pPane->IsInitialized()) pPane->RefreshLayout();
      }
    }
  }
}

// ---- page names

BOOL CPageViewWnd::CheckPageName(LPCSTR lpszName, BOOL bTabName) {
  // The result is TRUE when the name cannot be used, and FALSE when it can.
  CString name = lpszName ? lpszName : "";
  if (name.IsEmpty()) {
    ShowCommandMessage(59326, MB_OK);
    return TRUE;
  }
  if (bTabName) {
    CPaneFrame* pFrame = GetActiveFrame();
    // For a tab name only the titles of the active frame count, and no message is shown from here.
    // Without an active frame the name is accepted.
    return pFrame && pFrame->IsTitleUsed(name, TRUE);
  }
  CPageSet* pSet = GetPageSet();
  if (pSet && pSet->HasPageNamed(name)) {
    ShowCommandMessage(59325, MB_OK);
    return TRUE;
  }
  return FALSE;
}
