// The commands a pane frame handles for its active tab and its tabs: kind
// changes (directly and through the new-window wizard), drawing tools, tab
// management, MultiSync and rotation, and the settings commands' states.
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ListID.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageView.h"
#include "PaneContext.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "PaneModeData.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ZEVModeData.h"
#include "KChartModeData.h"

namespace {

// Text of the question OnNewWizard asks before it rebuilds a pane in the kind it already has.
constexpr UINT kIdsSameKind = 43511;

// Without a wired hook the answer is IDCANCEL, so OnRemoveTab and OnMultiSync then change nothing.
int Ask(CWnd* pOwner, UINT nText, UINT nCaption, UINT nType) {
  auto& fn = GetPaneFrameHooks().fnAsk;
  return fn ? fn(pOwner, nText, nCaption, nType) : IDCANCEL;
}

// FALSE for a null pointer as well as for an object whose window is not made yet or already gone.
BOOL IsWnd(const CWnd* p) { return p && ::IsWindow(p->GetSafeHwnd()); }

// Null when there is no pane or its host window is of another class; the tool commands take null
// as "no drawing here".
CToolPaneBase* ToolHostOf(CPaneWnd* pPane) {
  return pPane ? dynamic_cast<CToolPaneBase*>(pPane->GetToolHostWnd()) : nullptr;
}

}  // namespace

// ---- kind changes

void CPaneFrame::OnUpdateKindCmd(CCmdUI* pCmdUI) {
  CPaneRecord* pRecord = GetActiveRecord();
  // Command IDs are 6150 + kind, so 6154 is checked while the active tab has kind 4. The cast to
  // int keeps the subtraction signed.
  pCmdUI->SetCheck(pRecord && pRecord->GetMode() == int(pCmdUI->m_nID) - 6150);
  pCmdUI->Enable(IsEditable());
}

void CPaneFrame::OnKindCmd(UINT nID) { SetActiveModeCmd(int(nID) - 6150, 0); }

// The wizard's object of the kind, just copied into the active record, starts
// afresh and initialised.
static void ResetWizardSettings(CPaneRecord* pRecord, int nKind) {
  // Looks the object up by kind, not through the record's current mode, because the callers run
  // this before SetActiveModeCmd switches the mode.
  CModeData* pData = pRecord ? pRecord->GetModeDataOfKind(nKind) : nullptr;
  if (!pData) return;
  pData->ResetDefaults();
  pData->SetInit(1);
}

void CPaneFrame::OnKindWizard(UINT nID) {
  // Command IDs are 8475 + kind: 8479 opens the pages of kind 4.
  const int nKind = int(nID) - 8475;
  auto& fn = GetPaneFrameHooks().fnWizard;
  if (!fn) return;
  int nChosen = 0;
  {
    // The braces end the guard's life when the wizard returns, so the kind is switched with the
    // guard already released.
    CModalGuard guard(this);
    if (!guard) return;
    if (!fn(this, GetActivePane(), nKind, 0, [](int) { return TRUE; }, nChosen)) return;
  }
  // The record is looked up only after the wizard, as the active tab is known for sure only once
  // the modal loop has ended.
  if (!GetActiveRecord()) return;
  ResetWizardSettings(GetActiveRecord(), nChosen);
  SetActiveModeCmd(nChosen, 0);
}

void CPaneFrame::OnUpdateNewWizard(CCmdUI* pCmdUI) { pCmdUI->Enable(IsEditable() && IsNotRotating()); }

void CPaneFrame::OnNewWizard() {
  CPageSet* pSet = GetPageSet();
  auto& fn = GetPaneFrameHooks().fnWizard;
  if (!GetDocument() || !pSet || PaneCtx::IsLocked(pSet) || !fn) return;
  CPaneRecord* pRecord = GetActiveRecord();
  if (!pRecord) return;
  // Kept from before the wizard runs, because both the confirmation and the rebuild below compare
  // the choice with the old kind.
  const int nCurrent = pRecord->GetMode();
  int nChosen = 0;
  {
    CModalGuard guard(this);
    if (!guard) return;
    // The pane's own kind again rebuilds it, once the user agrees.
    auto confirm = [this, nCurrent](int nKind) {
      // Another kind passes without a question; for the same kind, IDNO makes the wizard leave
      // everything as it is.
      return nKind != nCurrent || Ask(this, kIdsSameKind, 0, MB_YESNO) != IDNO;
    };
    if (!fn(this, GetActivePane(), 0, nCurrent, confirm, nChosen)) return;
  }
  // The same kind would otherwise be no change of kind, so the pane is emptied first and then
  // built anew.
  if (nChosen == nCurrent) ResetToEmptyPane();
  // The record is fetched again here and below instead of being held across calls that rebuild the
  // pane.
  ResetWizardSettings(GetActiveRecord(), nChosen);
  SetActiveModeCmd(nChosen, 1);
  // In a MultiSync frame the new tab's list and symbol are also sent to the page view, to bring
  // the synchronised tabs in line.
  if (!IsMultiSync()) return;
  CPaneRecord* pNow = GetActiveRecord();
  CModeData* pData = pNow ? pNow->GetModeDataOfKind(nChosen) : nullptr;
  CPageViewWnd* pView = GetPageView();
  if (!pData || !pView) return;
  if (const CListID* pList = pData->GetSymbolList(1)) {
    // Handlers of the message may change the settings that own the list, so a local copy is sent.
    // SendMessage returns after handling, so the copy lives long enough.
    const CListID list = *pList;
    pView->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), 0);
    CString strSymbol;
    // The symbol follows its list, never the other way round, and an empty one is not sent.
    if (pData->GetActiveSymbol(strSymbol) && !strSymbol.IsEmpty())
      pView->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
  }
}

// ---- settings commands

void CPaneFrame::OnUpdatePaneSettings(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  CPaneWnd* pPane = GetActivePane();
  // The lock is tested only after the null test of the page set; the order of the conditions
  // matters.
  if (!pSet || PaneCtx::IsLocked(pSet) || !IsNotRotating() || !pPane) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CPaneRecord* pRecord = GetActiveRecord();
  // The pane itself decides; it is told only whether its record has a settings object.
  pCmdUI->Enable(pPane->QueryCommandState(pRecord && pRecord->GetModeData()));
}

// Consumed (routing ends here) on a page of one frame holding only empty
// tabs, or on a locked page; otherwise the pane, the page view and the main
// frame see it.
BOOL CPaneFrame::OnPaneSettings(UINT) {
  if (PaneCtx::IsLocked(GetPageSet())) return TRUE;
  // --- s130 ---: the quote board's sheet opens here, with the board as its parent.
  if (CPaneRecord* pRecord = GetActiveRecord();
      pRecord && pRecord->GetMode() == PANEKIND_QUOTE && pRecord->GetModeData() && GetActivePane()) {
    CPaneSettingsCmd(this).EditQuoteSettings(GetActivePane());
    return TRUE;
  }
  // Example: one frame with tabs of kinds 0 and 0 returns TRUE; with kinds 0 and 4 it returns
  // FALSE and routing goes on. A null record counts as empty.
  CPageLayout* pLayout = GetPageLayout();
  if (!pLayout || pLayout->m_nPaneNo != 1) return FALSE;
  for (CPaneRecord* r : m_arrRecords)
    if (r && r->GetMode() != 0) return FALSE;
  return TRUE;
}

// Kinds 13 and 15 have no font commands.
static CModeData* FontSettings(CPaneRecord* pRecord) {
  // Null also stands for a missing record or missing settings, so callers need a single test to
  // disable the font commands.
  if (!pRecord || pRecord->GetMode() == PANEKIND_USER || pRecord->GetMode() == PANEKIND_QUICKREPORT) return nullptr;
  return pRecord->GetModeData();
}

void CPaneFrame::OnUpdateFontCmd(CCmdUI* pCmdUI) {
  // The settings object sets the command's state itself, including its check mark.
  if (CModeData* pData = FontSettings(GetActiveRecord()))
    pData->OnUpdateFontCmd(pCmdUI);
  else
    pCmdUI->Enable(FALSE);
}

// The result is the routing answer: with a page layout it is FALSE and the command travels on,
// without one it ends here.
BOOL CPaneFrame::OnFontCmd(UINT) { return GetPageLayout() == nullptr; }

void CPaneFrame::OnUpdateFontDialog(CCmdUI* pCmdUI) {
  if (!GetPageLayout()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CPaneRecord* pRecord = GetActiveRecord();
  // With no active record the command stays enabled; a record disables it when FontSettings finds
  // nothing to set fonts in.
  pCmdUI->Enable(!pRecord || FontSettings(pRecord) != nullptr);
}

void CPaneFrame::OnUpdateListItems(CCmdUI* pCmdUI) {
  CPaneRecord* pRecord = GetActiveRecord();
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  if (!GetPageLayout() || !pData) {
    pCmdUI->Enable(FALSE);
    return;
  }
  switch (pRecord->GetMode()) {
    case 1:
    case 5:
    case 10:
    case 12:
    case 16:
      // For these kinds a locked symbol blocks all the list items alike.
      if (pData->GetLockSymbol()) {
        pCmdUI->Enable(FALSE);
        return;
      }
      break;
    case PANEKIND_QUOTE: {
      auto* pQuote = dynamic_cast<CQuoteModeData*>(pData);
      // A locked group on the quote board blocks command 5003 alone; a locked symbol blocks every
      // command that uses this handler.
      if (pData->GetLockSymbol() || (pCmdUI->m_nID == 5003 && pQuote && pQuote->IsLockGroup())) {
        pCmdUI->Enable(FALSE);
        return;
      }
      break;
    }
    default:
      break;
  }
  // Reached by kinds without a lock rule and by unlocked ones; what remains is whether the kind
  // works with a symbol list at all.
  pCmdUI->Enable(pData->UsesSymbolList());
}

void CPaneFrame::OnUpdateSaveLayout(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  const BOOL bPossible = GetPageLayout() && GetActiveRecord() && pSet && !PaneCtx::IsSystem(pSet);
  // bPossible is tested first and implies a non-null page set, so IsLocked is never called with
  // null here.
  pCmdUI->Enable(bPossible && !PaneCtx::IsLocked(pSet));
}

void CPaneFrame::OnUpdateSettingsCmd(CCmdUI* pCmdUI) {
  CPaneRecord* pRecord = GetActiveRecord();
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  if (!pData) {
    pCmdUI->Enable(FALSE);
    return;
  }
  const int k = pRecord->GetMode();
  BOOL bOn = FALSE;
  // Each command belongs to certain kinds; an ID not listed stays disabled because bOn starts
  // FALSE.
  switch (pCmdUI->m_nID) {
    case 7101: bOn = k == 7 || k == 10 || k == 16; break;
    case 7102: bOn = k == 4 || k == 5; break;
    case 7103: bOn = k == 1; break;
    case 7104: bOn = k == 4; break;
    case 7105:
    case 7106: {
      auto* pK = dynamic_cast<CKChartModeData*>(pData);
      // 7105 needs pan 1, 7106 needs pan 2 or pan 3. With only pan 3 shown, 7106 is enabled and
      // 7105 is not.
      bOn = k == 10 && pK && (pCmdUI->m_nID == 7105 ? pK->GetShowPan(1) : pK->GetShowPan(2) || pK->GetShowPan(3));
      break;
    }
    case 7107: bOn = k == 6; break;
    case 7108: {
      auto* pS = dynamic_cast<CSignalModeData*>(pData);
      bOn = k == 8 && pS && pS->GetShowDB();
      break;
    }
    // The one command that depends on the page set and not on the kind, though the test above
    // still requires a settings object.
    case 7109: bOn = PaneCtx::IsSystem(GetPageSet()); break;
    default: break;
  }
  pCmdUI->Enable(bOn);
}

void CPaneFrame::OnUpdateColumns(CCmdUI* pCmdUI) {
  CPaneRecord* pRecord = GetActiveRecord();
  if (!pRecord) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  // The ID holds the count: 9663 - 9660 = 3 columns.
  const int n = int(pCmdUI->m_nID) - 9660;
  CModeData* pData = pRecord->GetModeData();
  // The mode is tested before the cast. For other kinds the command is enabled and its check mark
  // is left untouched.
  if (auto* q = pRecord->GetMode() == PANEKIND_QUOTE ? dynamic_cast<CQuoteModeData*>(pData) : nullptr)
    pCmdUI->SetCheck(q->GetColumnCount() == n);
  else if (auto* z = pRecord->GetMode() == PANEKIND_TIMESALES ? dynamic_cast<ZEVModeData*>(pData) : nullptr)
    pCmdUI->SetCheck(z->GetColumn() == n);
}

// Takes the settings commands before the message map is consulted. Only the ID in the low word
// counts, so menu, accelerator and control sources act alike; TRUE ends the handling.
BOOL CPaneFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  CPaneSettingsCmd cmd(this);
  switch (nID) {
    case ID_PANE_FORWARD_7511: cmd.ForwardTo7511(); return TRUE;
    case ID_PANE_COLUMNSET: cmd.EditColumnSet(); return TRUE;
    case ID_PANE_KCHART_PAGE0:
    case ID_PANE_KCHART_PAGE1: cmd.EditKChartSettings(nID); return TRUE;
    case ID_PANE_OPTION_SETTINGS: cmd.EditOptionSettings(); return TRUE;
    case ID_PANE_SIGNAL_SETTINGS: cmd.EditSignalSettings(); return TRUE;
    case ID_PANE_FORWARD_6121: cmd.ForwardTo6121(); return TRUE;
    default: break;
  }
  // Both ends are included, so five IDs match. SetColumnCount receives the ID itself, not the
  // number of columns.
  if (nID >= ID_PANE_COLUMNS_FIRST && nID <= ID_PANE_COLUMNS_LAST) {
    cmd.SetColumnCount(nID);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// ---- drawing tools

void CPaneFrame::OnUpdateToolCmd(CCmdUI* pCmdUI) {
  CPageViewWnd* pView = GetPageView();
  CToolMgr* pMgr = pView ? pView->GetToolMgr() : nullptr;
  // Command IDs are 6231 + tool, so 6231 is the arrow and 6244 is tool 13.
  const int t = int(pCmdUI->m_nID) - 6231;
  // The check mark comes from the page view's tool manager, which is not tied to one tab, while
  // the enabled state below depends on the active pane.
  pCmdUI->SetCheck(pMgr && pMgr->GetActiveToolID() == t);
  // The arrow (no tool) is there for any chart.
  CToolPaneBase* pHost = ToolHostOf(GetActivePane());
  pCmdUI->Enable(pHost && (t == 0 || pHost->AcceptsTool(t)));
}

HCURSOR LoadToolCursor(CWnd* pWnd, int nTool) {
  HCURSOR hCursor = ::LoadCursor(NULL, IDC_ARROW);
  if (nTool == 0) return hCursor;
  // Without the hook or a scheme, style 0 is used.
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(pWnd) : nullptr;
  const int nStyle = pScheme ? pScheme->GetStyle() : 0;
  // Each style has its own run of cursors, starting with tool 1 at the base. Tool 13 is resource
  // 113 in style 0, 12042 in style 1 and 12072 in the others.
  const UINT nBase = nStyle == 0 ? 101 : nStyle == 1 ? 12030 : 12060;
  if (HCURSOR h = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nBase + nTool - 1))) hCursor = h;
  return hCursor;
}

void CPaneFrame::OnToolCmd(UINT nID) {
  CPaneWnd* pPane = GetActivePane();
  if (!pPane) return;
  const int t = int(nID) - 6231;
  const HCURSOR hCursor = LoadToolCursor(this, t);
  CPageViewWnd* pView = GetPageView();
  CToolMgr* pMgr = pView ? pView->GetToolMgr() : nullptr;
  if (!pMgr) return;
  // Choosing the active tool again switches it off. Tool 0 is left out, so choosing the arrow
  // always takes the full path below.
  if (t != 0 && pMgr->GetActiveToolID() == t) {
    if (auto& fn = GetPaneFrameHooks().fnTradeBar) fn(this, FALSE);
    pMgr->SetActiveTool(0);
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return;
  }
  CToolPaneBase* pHost = ToolHostOf(pPane);
  if (!pHost) return;
  const BOOL bAccepted = t == 0 || pHost->AcceptsTool(t);
  if (bAccepted) pMgr->SetActiveTool(t);
  if (CPaneRecord* pRecord = GetActiveRecord()) pRecord->SetCurrentTool(t);
  ::SetCursor(hCursor);
  // Called after the manager and the record have taken the tool, so the host refreshes from the
  // new state.
  pHost->RefreshToolState();
  // Tool 13 alone is also announced to the pane, and only if the host accepts it.
  if (t == 13 && bAccepted) pPane->SendMessage(WM_PANE_TOOL_SELECTED, 13, 1);
}

void CPaneFrame::OnUpdateEraseTools(CCmdUI* pCmdUI) {
  CPaneRecord* pRecord = GetActiveRecord();
  // An empty tool data command means that there is nothing to erase.
  pCmdUI->Enable(ToolHostOf(GetActivePane()) && pRecord && !pRecord->GetToolDataCommand().IsEmpty());
}

void CPaneFrame::OnEraseTools() {
  CToolPaneBase* pHost = ToolHostOf(GetActivePane());
  CPaneRecord* pRecord = GetActiveRecord();
  if (!pHost || !pRecord) return;
  // The tools leave the record first, so the repaint and the notification after it work on the
  // emptied record.
  pRecord->RemoveTools(nullptr, pRecord->GetToolCount());
  pHost->Invalidate();
  pHost->NotifyToolsErased();
}

void CPaneFrame::OnUpdateCrossLine(CCmdUI* pCmdUI) {
  CPageLayout* pLayout = GetPageLayout();
  pCmdUI->Enable(pLayout != nullptr);
  pCmdUI->SetCheck(pLayout && pLayout->IsShowCrossLine());
}

void CPaneFrame::OnCrossLine() {
  CPageLayout* pLayout = GetPageLayout();
  if (!pLayout) return;
  // The flag lives in the page layout, so it is one setting for the whole page and not for this
  // tab or frame.
  pLayout->SetShowCrossLine(!pLayout->IsShowCrossLine());
  SetModified(1, 1, 0);
}

// ---- tabs

void CPaneFrame::OnUpdateAddTab(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetPageLayout() && GetPageSet() && IsNotRotating() && GetTabCount() < PANE_MAX_TABS && IsEditable());
}

// Inserts an empty tab after the active one. m_arrRecords, m_arrPanes, the frame record's array
// and the tab bar are addressed by the same index, so each must get its entry at the same place.
void CPaneFrame::OnAddTab() {
  CPageSet* pSet = GetPageSet();
  CPaneFrameRecord* pFrameRecord = GetFrameRecord();
  CPaneRecordArray* pTabs = pFrameRecord ? pFrameRecord->GetTabs() : nullptr;
  if (!pSet || !pTabs || GetTabCount() >= PANE_MAX_TABS) return;
  CModalGuard guard(this);
  if (!guard) return;
  if (!PaneCtx::CanTakeMorePanes(pSet)) return;
  const int a = GetActiveIndex();
  // With tab 1 of three active, the new tab takes index 2 and the old tab 2 moves to 3.
  const int nPos = a + 1;
  auto* pRecord = new CPaneRecord;
  CPaneWnd* pPane = CreatePaneWnd(0);
  // The record is in no list yet, so it must be deleted here.
  if (!pPane) {
    delete pRecord;
    return;
  }
  // The new tab takes over the place and the sync ID of the tab it was opened from.
  if (CPaneRecord* pCurrent = GetActiveRecord()) {
    pRecord->SetRect(pCurrent->GetRect());
    pRecord->SetSyncID(pCurrent->GetSyncID());
  }
  m_arrRecords.insert(m_arrRecords.begin() + nPos, pRecord);
  m_arrPanes.insert(m_arrPanes.begin() + nPos, pPane);
  pTabs->InsertAt(nPos, pRecord);
  // The entries are in place before the window is made, so code running during Create finds the
  // pane at its index. On failure the three insertions are undone before the record is deleted,
  // leaving no list with a dead pointer.
  if (!pPane->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 100)) {
    m_arrRecords.erase(m_arrRecords.begin() + nPos);
    m_arrPanes.erase(m_arrPanes.begin() + nPos);
    pTabs->RemoveAt(nPos);
    delete pRecord;
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  // Leaves 16 pixels free at the top for the tab bar; RecalcLayout sets the layout again once the
  // bar is shown.
  rc.top += 16;
  pPane->MoveWindow(&rc);
  CString strTitle;
  pPane->GetTabTitle(&strTitle, TRUE);
  // The title comes from the pane, so the bar item can be added only after the pane's window
  // exists.
  m_pTabBar->InsertItem(nPos, strTitle);
  SelectTabBar(nPos);
  RefreshTabBar();
  if (GetTabCount() >= 2) ShowTabBar(TRUE);
  RecalcLayout();
  SetModified(2, 0, 0);
  SelectTab(nPos, FALSE);
  // Posted, not sent: the command is handled after this method has returned and its guard is
  // released. The new tab then starts with the choice of its kind.
  PostMessage(WM_COMMAND, ID_PANE_NEW_WIZARD);
  UpdateChildFrameState();
}

void CPaneFrame::OnUpdateRemoveTab(CCmdUI* pCmdUI) { pCmdUI->Enable(IsEditable() && IsNotRotating() && GetTabCount() > 1); }

void CPaneFrame::OnRemoveTab() {
  CModalGuard guard(this);
  if (!guard) return;
  // The count is tested after the answer, so it is current when the tab is removed. The last tab
  // stays.
  if (Ask(this, 59005, 59004, MB_OKCANCEL) == IDCANCEL || GetTabCount() <= 1) return;
  const int a = GetActiveIndex();
  CPaneWnd* pPane = GetPaneAt(a);
  CPaneRecord* pRecord = GetRecordAt(a);
  if (!pRecord) return;
  // The window goes while its record still exists, so handlers run by its destruction can still
  // use the record. pPane is not used again afterwards.
  if (IsWnd(pPane)) pPane->DestroyWindow();
  m_arrPanes.erase(m_arrPanes.begin() + a);
  m_arrRecords.erase(m_arrRecords.begin() + a);
  m_pTabBar->DeleteItem(a);
  if (CPaneFrameRecord* pFrameRecord = GetFrameRecord())
    if (CPaneRecordArray* pTabs = pFrameRecord->GetTabs())
      for (INT_PTR i = 0; i < pTabs->GetSize(); i++)
        if (pTabs->GetAt(i) == pRecord) {
          // Searched by pointer, so the right record leaves the array even if its place there
          // differs from index a.
          pTabs->RemoveAt(i);
          break;
        }
  // Deleted only once both vectors and the frame record's array have let go of it.
  delete pRecord;
  // The left neighbour becomes active: removing tab 2 selects 1, removing tab 0 selects the new
  // tab 0.
  const int nNew = std::max(0, a - 1);
  SetActiveIndex(nNew);
  SelectTabBar(nNew);
  if (!IsTabBarShown()) ShowTabBar(FALSE);
  RecalcLayout();
  SetModified(2, 1, 0);
  // SetActiveIndex has already stored nNew, so the index no longer shows a change and the
  // selection is forced, unlike in OnAddTab.
  SelectTab(nNew, TRUE);
}

void CPaneFrame::OnUpdateMultiSync(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  CPageLayout* pLayout = GetPageLayout();
  pCmdUI->Enable(pLayout && pSet && !PaneCtx::IsSystem(pSet) && !PaneCtx::IsLocked(pSet) && !PaneCtx::IsRotating(pSet));
  // The check mark follows the layout's active frame, which need not be this one.
  CPaneFrameRecord* pActive = pLayout ? pLayout->GetFrameAt(pLayout->m_nActive) : nullptr;
  pCmdUI->SetCheck(pActive && pActive->m_nMultiSync != 0);
}

void CPaneFrame::OnMultiSync() {
  CPaneFrameRecord* pFrameRecord = GetFrameRecord();
  if (!pFrameRecord) return;
  const BOOL bOn = pFrameRecord->m_nMultiSync != 0;
  // Text and caption depend on the current state; anything but IDOK leaves it as it is.
  if (Ask(this, bOn ? 59003 : 59001, bOn ? 59002 : 59000, MB_OKCANCEL) != IDOK) return;
  // Switched before the messages go out, so their handlers already see the new state.
  pFrameRecord->m_nMultiSync = !bOn;
  CPaneRecord* pRecord = GetActiveRecord();
  CPageViewWnd* pView = GetPageView();
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  if (!pRecord || !pView) return;
  CString strSymbol;
  if (pData) {
    if (const CListID* pList = pData->GetSymbolList(0)) {
      const CListID list = *pList;
      pView->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), 0);
      pData->GetActiveSymbol(strSymbol);
      // Sent in both directions of the switch and, unlike in OnNewWizard, even when the symbol is
      // empty.
      pView->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
    }
  }
  // True when the tab has no settings, no list or no symbol. The frame's caption is then cleared,
  // so no old symbol name remains.
  if (strSymbol.IsEmpty()) {
    SetCaption(CString());
    RefreshTabCaptions(0);
  }
}

void CPaneFrame::OnSwitchButton() {
  SetFocus();
  CPageViewWnd* pView = GetPageView();
  // The frame becomes the active one before command 6206 reaches the main frame.
  if (pView) pView->ActivateFrame(this);
  CPageLayout* pLayout = GetPageLayout();
  // Worked out from the state before 6206 is sent. An unsplit page with three frames gives 1; a
  // page with one frame, an already split one or a warrant page gives 0.
  const BOOL bPressed = pView && !pView->GetSplitState() && pLayout && pLayout->m_nPaneNo >= 2 && !IsWarrantPage();
  if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.SetState(bPressed ? 1 : 0);
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->SendMessage(WM_COMMAND, 6206);
}

void CPaneFrame::OnUpdateRenameTab(CCmdUI* pCmdUI) { pCmdUI->Enable(IsEditable() && IsNotRotating()); }

void CPaneFrame::OnRenameTab() {
  auto& fn = GetPaneFrameHooks().fnRenameDialog;
  CPaneRecord* pRecord = GetActiveRecord();
  CPaneWnd* pPane = GetActivePane();
  if (!fn || !pRecord || !pPane) return;
  CModalGuard guard(this);
  if (!guard) return;
  CString strName;
  // The dialog starts with the present title.
  pPane->GetTabTitle(&strName, TRUE);
  if (fn(this, strName) != IDOK) return;
  pRecord->SetPaneName(strName);
  // The record gets its name first, as the tab's text is set from the stored state.
  SetTabText(GetActiveIndex(), TRUE);
  RefreshTabBar();
  SetModified(2, 1, 0);
}

void CPaneFrame::OnUpdateOrganizeTabs(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  pCmdUI->Enable(pSet && GetTabCount() > 1 && IsNotRotating() && !PaneCtx::IsSystem(pSet));
}

void CPaneFrame::OnOrganizeTabs() {
  auto& fn = GetPaneFrameHooks().fnTabOrderDialog;
  const int n = GetTabCount();
  if (!fn || n < 2) return;
  CModalGuard guard(this);
  if (!guard) return;
  CStringArray titles;
  CUIntArray order;
  // order[i] is the old index of the tab now at place i; it starts as 0, 1, 2 and so on.
  for (int i = 0; i < n; i++) {
    CString strTitle;
    m_arrPanes[i]->GetTabTitle(&strTitle, FALSE);
    titles.Add(strTitle);
    order.Add(UINT(i));
  }
  // The dialog changes titles in place and in the new order, so the old titles are kept to find
  // the ones really edited.
  CStringArray before;
  before.Copy(titles);
  int nActive = GetActiveIndex();
  const int nOldActive = nActive;
  if (fn(this, titles, order, nActive) == IDCANCEL) return;
  // Both arrays must still describe each tab once, or the loop below would read past their ends.
  if (order.GetSize() != n || titles.GetSize() != n) return;
  for (int i = 0; i < n; i++) {
    const UINT b = order[i];
    if (b >= UINT(n)) return;
    // Records are still in the old order, hence index b, while bar items are set by new place i.
    // Only an edited title is stored, so an unchanged one does not become a fixed pane name.
    if (titles[i] != before[b]) m_arrRecords[b]->SetPaneName(titles[i]);
    m_pTabBar->SetItemText(titles[i], i);
    // The tab that was active stays active. With old active 0 and order 2, 0, 1, it is found at i
    // = 1, so nActive becomes 1.
    if (int(b) == nOldActive) nActive = i;
  }
  RefreshTabBar();
  // The index already counts in the new order while the vectors are still in the old one, so
  // nothing that uses the active pane may come between this and ReorderTabs.
  SetActiveIndex(nActive);
  ReorderTabs(order);
}

void CPaneFrame::OnUpdateShowTabBar(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  // The bar can be switched only for a single tab; with two or more, OnAddTab shows it anyway.
  pCmdUI->Enable(pSet && GetTabCount() <= 1 && !PaneCtx::IsSystem(pSet) && !PaneCtx::IsLocked(pSet) &&
                 !PaneCtx::IsRotating(pSet));
  pCmdUI->SetCheck(IsTabBarShown());
}

void CPaneFrame::OnShowTabBar() {
  CPaneFrameRecord* pFrameRecord = GetFrameRecord();
  if (!pFrameRecord || GetTabCount() > 1) return;
  pFrameRecord->m_nShowTab = !pFrameRecord->m_nShowTab;
  // IsTabBarShown is asked again instead of using the flag just changed, so its other conditions
  // still count.
  ShowTabBar(IsTabBarShown());
  RecalcLayout();
  SetModified(2, 1, 0);
}

void CPaneFrame::OnUpdateRotation(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  const BOOL bPossible = GetPageLayout() && GetActiveRecord() && GetTabCount() > 1 && pSet &&
                         !PaneCtx::IsSystem(pSet) && !PaneCtx::IsRotating(pSet);
  // IsLocked runs only when bPossible has already ruled out a null page set.
  pCmdUI->Enable(bPossible && !PaneCtx::IsLocked(pSet));
}

void CPaneFrame::OnRotation() {
  auto& fn = GetPaneFrameHooks().fnRotateDialog;
  CPaneFrameRecord* pFrameRecord = GetFrameRecord();
  if (!fn || !pFrameRecord) return;
  CModalGuard guard(this);
  if (!guard) return;
  // The dialog works on copies, so cancelling leaves the record as it was.
  BOOL bRotate = pFrameRecord->m_nRotate != 0;
  int nSeconds = pFrameRecord->m_nRotateTime;
  if (fn(this, bRotate, nSeconds) != IDOK) return;
  pFrameRecord->m_nRotate = bRotate ? 1 : 0;
  pFrameRecord->m_nRotateTime = nSeconds;
  // SetTimer with the same ID replaces a running timer, so a new interval needs no KillTimer
  // first; 5 seconds become 5000 milliseconds. With 0 seconds the timer is stopped even if
  // rotation is switched on.
  if (bRotate && nSeconds > 0)
    SetTimer(ID_TIMER_PANE_ROTATE, UINT(nSeconds) * 1000, NULL);
  else
    KillTimer(ID_TIMER_PANE_ROTATE);
  SetModified(2, 1, 0);
}
