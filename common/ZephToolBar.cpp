/*
 * Fills the program's toolbars with combo and button groups that stand in for single placeholder
 * buttons. AddSpecialControl notes each button ID, expands it into the command list and builds a
 * group's controls once; AttachControls then takes the placeholders off and lays the bar out.
 * DetachControls removes the groups and clears the lists and flags, so that a new load can start.
 * The derived bars run the base AttachControls first and then add or hide controls of their own.
 * Values from the rest of the program come through GetZephToolBarHooks.
 */
#include "ZephToolBar.h"

#include <algorithm>

#include <XTPControlComboBox.h>
#include <XTPPaintManager.h>
#include <XTPPopupBar.h>

#include "LiskSymbolComboBox.h"
#include "SymbolComboBox.h"
#include "ToolbarControls.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CZephGroupLabel, CXTPControlLabel)
IMPLEMENT_DYNCREATE(CZephGroupButton, CXTPControlButton)
IMPLEMENT_DYNCREATE(CZephToolBar, CXTPToolBar)
IMPLEMENT_DYNCREATE(CFrameCaptionButton, CXTPControlButton)
IMPLEMENT_DYNCREATE(CFullScreenToolBar, CZephToolBar)
IMPLEMENT_DYNCREATE(CMatchReportToolBar, CZephToolBar)
IMPLEMENT_DYNCREATE(CHalvoToolBar, CZephToolBar)
IMPLEMENT_DYNCREATE(CHtmlToolBar, CZephToolBar)

namespace {

CZephLog theLog;

// nKind steers the row: 1 is a plain command, 2 a group placeholder that AddCommandIds expands
// through kGroupMembers, 3 a group's member, which GetAvailableCommands leaves out.
constexpr ToolBarButtonRow kButtonTable[] = {
    {6001, 1}, {6002, 1}, {6003, 1}, {6004, 1}, {6005, 1}, {6007, 1}, {6008, 1}, {6009, 1}, {6017, 1},
    {6015, 1}, {6016, 1}, {6019, 1}, {6020, 1}, {6101, 1}, {6102, 1}, {6103, 1}, {6104, 1}, {6105, 1},
    {6106, 1}, {6107, 1}, {6108, 1}, {6109, 1}, {6110, 1}, {6111, 1}, {6112, 1}, {6113, 1}, {6114, 1},
    {6115, 1}, {6116, 1}, {6117, 1}, {6118, 1}, {6227, 1}, {6228, 1}, {6229, 1}, {6255, 1}, {6480, 1},
    {6201, 1}, {6202, 1}, {6203, 1}, {6204, 1}, {6205, 1}, {6206, 1}, {6264, 1}, {6265, 1}, {6257, 1},
    {6258, 1}, {6268, 1}, {6259, 1}, {6260, 1}, {6231, 1}, {6232, 1}, {6243, 1}, {6233, 1}, {6234, 1},
    {6235, 1}, {6236, 1}, {6237, 1}, {6238, 1}, {6239, 1}, {6240, 1}, {6241, 1}, {6242, 1}, {6244, 1},
    {6245, 1}, {6246, 1}, {6247, 1}, {6248, 1}, {6249, 1}, {6250, 1}, {6208, 1}, {6209, 1}, {6430, 1},
    {6431, 1}, {5031, 1}, {5032, 1}, {5033, 1}, {5034, 1}, {5035, 1}, {5036, 1}, {5037, 1}, {5041, 1},
    {7051, 1}, {7052, 1}, {7053, 1}, {7054, 1}, {7055, 1}, {7056, 1}, {7057, 1}, {7058, 1}, {7059, 1},
    {7060, 1}, {7061, 1}, {7062, 1}, {7063, 1}, {7064, 1}, {7065, 1}, {7066, 1}, {5001, 2}, {5011, 2},
    {5021, 2}, {5002, 3}, {5003, 3}, {5004, 3}, {5005, 3}, {5012, 3}, {5013, 3}, {5014, 3}, {5015, 3},
    {5016, 3}, {5017, 3}, {5022, 3}, {5023, 3}, {25341, 2}, {25348, 3}, {25342, 1}, {25343, 1},
};
static_assert(sizeof(kButtonTable) / sizeof(kButtonTable[0]) == 116, "the program's button table");

// The members a group placeholder stands for in the command list.
struct GroupMembers {
  UINT nID;
  UINT members[6];
  int nCount;
};
// nCount ends a row, not a zero entry: the pane-kind row begins with a real 0, which goes into the
// command list as well.
constexpr GroupMembers kGroupMembers[] = {
    {kListSelectorGroup, {5002, 5003, 5004, 5005}, 4},
    {kSymbolSearchGroup, {5012, 5013, 5014, 5015, 5016, 5017}, 6},
    {kPaneKindGroup, {0, 5022, 5023}, 3},
    {kNamedListGroup, {25348}, 1},
};

// A missing string is logged and gives an empty text, so the control is still made, only without
// its caption.
CString LoadString(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) theLog(16).Write("CZephToolBar - string %u is missing", nID);
  return s;
}

// The width of a text in the bar's font.
int TextWidth(CWnd* pBar, LPCSTR lpszText) {
  // Without a window the bar is measured on the screen's device context, so widths can be worked
  // out before the bar is created.
  CClientDC dc(pBar && pBar->m_hWnd ? pBar : nullptr);
  CFont* pOld = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  int cx = dc.GetTextExtent(lpszText, int(strlen(lpszText))).cx;
  // The font belongs to the paint manager, so it is taken out of the context before the context is
  // released.
  dc.SelectObject(pOld);
  return cx;
}

// The drop-down widths of the bar's combos, measured in the bar's font.
void AdjustWidth(CWnd* pBar, CXTPControlComboBox* pCombo, BOOL bScrollBar, int nMinWidth) {
  CClientDC dc(pBar && pBar->m_hWnd ? pBar : nullptr);
  CFont* pOld = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  AdjustDropDownWidth(pCombo, &dc, bScrollBar, nMinWidth);
  dc.SelectObject(pOld);
}

BOOL Contains(const CUIntArray& a, UINT nID) {
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] == nID) return TRUE;
  return FALSE;
}

}  // namespace

// ---- table and hooks

const ToolBarButtonRow* GetToolBarButtonTable(int* pCount) {
  // The count is optional; a caller that needs only the table passes null.
  if (pCount) *pCount = int(sizeof(kButtonTable) / sizeof(kButtonTable[0]));
  return kButtonTable;
}

// The row returned lies in the static table, so the pointer stays valid. Null means the ID is
// unknown, which includes 0.
const ToolBarButtonRow* FindToolBarButton(UINT nID) {
  for (const ToolBarButtonRow& r : kButtonTable)
    if (UINT(r.nID) == nID) return &r;
  return nullptr;
}

ZephToolBarHooks& GetZephToolBarHooks() {
  // Built on the first call and shared from then on; callers get a reference and can replace
  // single hooks. The defaults let the bars run without a program behind them: mode -1 hides pane
  // kind 14 and leaves the easy-mode bar's buttons as they are, and the match-report values come
  // back empty.
  static ZephToolBarHooks hooks = [] {
    ZephToolBarHooks h;
    h.fnAppMode = [] { return -1; };
    h.fnFrameMgrMode = [] { return -1; };
    h.fnUserMenuKey = [](CWnd*) { return 1500; };
    h.fnMatchReportMenuValues = [](int nKey, CUIntArray& values) {
      values.RemoveAll();
      theLog(16).Write("CMatchReportToolBar - no menu values for key %d", nKey);
    };
    h.fnCreateListSelector = []() -> IToolBarListSelector* { return nullptr; };
    h.fnCommandBars = [](CWnd*) -> CXTPCommandBars* { return nullptr; };
    return h;
  }();
  return hooks;
}

// Fields count from 0. In "Open a list\nOpen" the line feed is at 11, so field 1 starts at 12 and
// gives "Open"; field 0 gives "Open a list", and field 2 gives an empty text.
CString GetLineFeedField(const CString& s, int nIndex) {
  int start = 0;
  for (int i = 0; i < nIndex; i++) {
    int at = s.Find('\n', start);
    if (at < 0) return CString();
    start = at + 1;
  }
  int end = s.Find('\n', start);
  return end < 0 ? s.Mid(start) : s.Mid(start, end - start);
}

// Only kind 14 depends on the program's mode: it is offered in modes 1 and 2 and hidden in others,
// including the default -1.
BOOL IsPaneKindHidden(int nKind) {
  if (nKind != 14) return FALSE;
  int nMode = GetZephToolBarHooks().fnAppMode();
  return nMode != 1 && nMode != 2;
}

// Gives the position of the first match, or -1 for a null bar or when the control is not there.
int IndexOfControl25311(CXTPCommandBar* pBar) {
  if (!pBar) return -1;
  CXTPControls* pControls = pBar->GetControls();
  for (int i = 0; i < pControls->GetCount(); i++)
    if (pControls->GetAt(i)->GetID() == 25311) return i;
  return -1;
}

// Null also when the control has no parent or sits on a bar of another class, so callers must test
// the result.
CZephToolBar* GetOwnerToolBar(CXTPControl* pControl) {
  return pControl ? dynamic_cast<CZephToolBar*>(pControl->GetParent()) : nullptr;
}

// Sets the flag again at each size calculation, so the label comes back once the bar is no longer
// docked vertically.
void CZephGroupLabel::OnCalcDynamicSize(DWORD dwMode) { SetHideFlag(xtpHideDocking, (dwMode & LM_VERTDOCK) != 0); }

// Follows the same rule as the label, so both leave a vertical bar together.
void CZephGroupButton::OnCalcDynamicSize(DWORD dwMode) { SetHideFlag(xtpHideDocking, (dwMode & LM_VERTDOCK) != 0); }

// ---- the program toolbar

CZephToolBar::CZephToolBar() {
  // Both lists start empty and grow by ten entries at a time.
  m_arrIds.SetSize(0, 10);
  m_arrCommands.SetSize(0, 10);
}

CZephToolBar::~CZephToolBar() = default;

const CUIntArray& CZephToolBar::GetAvailableCommands() {
  // Made once and never freed, so the reference holds until the program ends. The 116 rows less
  // the 13 of kind 3, plus the leading 0, make 104 entries.
  static const CUIntArray* pAvailable = [] {
    auto* a = new CUIntArray;
    a->Add(0);
    for (const ToolBarButtonRow& r : kButtonTable)
      if (r.nKind != 3) a->Add(UINT(r.nID));
    return a;
  }();
  return *pAvailable;
}

// Returns the table row, or null for 0 and for unknown IDs. A 0 is still recorded, an unknown ID
// is not. A group adds its members in place of itself: the pane-kind placeholder adds 0, 5022 and
// 5023. A kind 3 ID returns its row but adds nothing.
const ToolBarButtonRow* CZephToolBar::AddCommandIds(UINT nID) {
  if (nID == 0) {
    m_arrCommands.Add(0);
    return nullptr;
  }
  const ToolBarButtonRow* pRow = FindToolBarButton(nID);
  if (!pRow) return nullptr;
  if (pRow->nKind == 1) {
    m_arrCommands.Add(nID);
  } else if (pRow->nKind == 2) {
    for (const GroupMembers& g : kGroupMembers)
      if (g.nID == nID)
        for (int i = 0; i < g.nCount; i++) m_arrCommands.Add(g.members[i]);
  }
  return pRow;
}

int CZephToolBar::AddSpecialControl(XTP_COMMANDBARS_CREATECONTROL& cs) {
  const ToolBarButtonRow* pRow;
  // An ID met before is only looked up again, so its commands are not listed twice.
  if (!Contains(m_arrIds, cs.nID)) {
    m_arrIds.Add(cs.nID);
    pRow = AddCommandIds(cs.nID);
  } else {
    pRow = FindToolBarButton(cs.nID);
  }
  if (!pRow) return 0;
  switch (cs.nID) {
    case kListSelectorGroup:
      // The flag keeps a second placeholder from building the group again; DetachControls clears
      // it. The placeholder itself stays on the bar until AttachControls.
      if (!m_bListSelectorCreated) m_bListSelectorCreated = CreateListSelectorGroup();
      return 1;
    case kSymbolSearchGroup:
      if (!m_bSearchCreated) m_bSearchCreated = CreateSymbolSearchGroup();
      return 1;
    case kPaneKindGroup:
      if (!m_bPaneKindCreated) m_bPaneKindCreated = CreatePaneKindGroup();
      return 1;
    case kNamedListGroup:
      if (!m_bNamedListCreated) m_bNamedListCreated = CreateNamedListGroup();
      return 1;
    default:
      break;
  }
  // Reached by ordinary buttons only: text option 1 gives them a caption beside the icon, and 0
  // tells the caller that nothing was changed.
  if (m_nTextOption == 1) {
    cs.buttonStyle = xtpButtonIconAndCaption;
    return 1;
  }
  return 0;
}

// The control goes into the bar's collection, which owns it from here on; the bar's own members
// are plain pointers that RemoveControl must clear.
CXTPControl* CZephToolBar::AddOwned(CXTPControl* pControl, UINT nID, BOOL bBeginGroup) {
  GetControls()->Add(pControl, int(nID));
  pControl->SetBeginGroup(bBeginGroup);
  return pControl;
}

CXTPControl* CZephToolBar::AddGroupButton(UINT nID) {
  CXTPControl* p = AddOwned(new CZephGroupButton, nID);
  if (m_nTextOption == 1) p->SetStyle(xtpButtonIconAndCaption);
  CString text;
  // Without a string the button keeps its ID and style but gets no texts, and nothing is logged,
  // unlike with LoadString above.
  if (text.LoadString(nID)) {
    // "description\ntooltip": the tooltip is the caption.
    p->SetDescription(GetLineFeedField(text, 0));
    p->SetCaption(GetLineFeedField(text, 1));
    p->SetTooltip(p->GetCaption());
  }
  return p;
}

// Null until the bar has a window. The cast is there because the hook takes a non-const window.
CWnd* CZephToolBar::GetMainFrameWnd() const {
  return m_hWnd ? GetSymbolBoxHooks().fnMainFrame(const_cast<CZephToolBar*>(this)) : nullptr;
}

BOOL CZephToolBar::CreateListSelectorGroup() {
  m_pListLabel = AddOwned(new CZephGroupLabel, kListSelectorLabel, TRUE);
  m_pListLabel->SetCaption(LoadString(kListSelectorLabel));
  m_pCategoryCombo = static_cast<CFilterComboBox*>(AddOwned(new CFilterComboBox, kListCategoryCombo));
  m_pListCombo = static_cast<CFilterComboBox*>(AddOwned(new CFilterComboBox, kListCombo));
  m_pListButton = AddGroupButton(kListSelectorButton);
  m_pListSelector.reset(GetZephToolBarHooks().fnCreateListSelector());
  // The default hook supplies no selector. Without one, or when it cannot attach to both combos,
  // RefreshListSelector and message 1124 have nothing to act on.
  if (!m_pListSelector || !m_pListSelector->Attach(m_pCategoryCombo, m_pListCombo)) {
    theLog(16).Write("CZephToolBar - the symbol-list selector of bar %u cannot bind", GetBarID());
    m_pListSelector.reset();
    return FALSE;
  }
  // Sized for the quote board's rows, the most any pane kind offers.
  m_pListSelector->FillCategories(4);
  // Each drop-down is at least eight wide characters across. The widths are taken between the two
  // fills, while the rows of FillCategories(4) are in the combos; after the second fill they would
  // be measured on other rows.
  const int nMin = 8 * TextWidth(this, "國");
  AdjustWidth(this, m_pCategoryCombo, TRUE, nMin);
  AdjustWidth(this, m_pListCombo, TRUE, nMin);
  m_pListSelector->FillCategories(0);
  return TRUE;
}

BOOL CZephToolBar::CreateSymbolSearchGroup() {
  // The box's list floats over the main frame, not the bar.
  m_pSearchCombo = new CLiskSymbolComboBox(GetMainFrameWnd());
  AddOwned(m_pSearchCombo, kSymbolSearchCombo, TRUE);
  m_pSearchCombo->SetDropDownListStyle(TRUE);
  m_pSearchCombo->SetMaxVisibleItems(20);
  CString caption = LoadString(5012);
  m_pSearchCombo->SetCaption(caption);
  m_pSearchCombo->SetStyle(xtpButtonCaption);
  // A sample row, a 14-character code and ten wide characters, sets the width of the list, since
  // the real rows are not known yet.
  CString listText;
  listText.Format("%s %s", "XXXXXXXXXXX.XX", "國國國國國國國國國國");
  m_pSearchCombo->SetDropDownWidth(TextWidth(this, listText));
  // The box takes the width of its caption and five wide characters, plus one scroll-thumb width.
  CString widthText = caption + "國國國國國";
  m_pSearchCombo->SetWidth(TextWidth(this, widthText) + ::GetSystemMetrics(SM_CXHTHUMB));
  // Makes the buttons 5014 to 5017, in the order of m_pSearchButtons.
  for (int i = 0; i < 4; i++) m_pSearchButtons[i] = AddGroupButton(5014 + i);
  return TRUE;
}

BOOL CZephToolBar::CreatePaneKindGroup() {
  m_pPaneKindCombo = new CFilterComboBox;
  AddOwned(m_pPaneKindCombo, kPaneKindCombo, TRUE);
  m_pPaneKindCombo->SetMaxVisibleItems(16);
  m_pPaneKindCombo->SetCaption(LoadString(5022));
  m_pPaneKindCombo->SetStyle(xtpButtonCaption);
  FillPaneKindCombo();
  return TRUE;
}

// Can be called again when the program's mode changes, because it clears the combo first; before
// the combo exists it does nothing.
void CZephToolBar::FillPaneKindCombo() {
  if (!m_pPaneKindCombo) return;
  m_pPaneKindCombo->ResetContent();
  for (int nKind = 1; nKind <= 16; nKind++) {
    if (IsPaneKindHidden(nKind)) continue;
    // Kind 1 takes string 36002 and kind 16 string 36017. With kind 14 hidden, kind 15 moves up
    // into its row, so the row does not give the kind; the item data does.
    int n = m_pPaneKindCombo->AddString(LoadString(UINT(36001 + nKind)));
    m_pPaneKindCombo->SetItemData(n, DWORD_PTR(nKind));
  }
  AdjustWidth(this, m_pPaneKindCombo, TRUE, 0);
}

BOOL CZephToolBar::CreateNamedListGroup() {
  m_pNamedListCombo = new CZephControlTipComboBox;
  AddOwned(m_pNamedListCombo, kNamedListCombo);
  m_pNamedListCombo->SetDropDownListStyle(FALSE);
  m_pNamedListCombo->ResetContent();
  AdjustWidth(this, m_pNamedListCombo, TRUE, 6 * TextWidth(this, "國"));
  // The frame is told at once, after m_pNamedListCombo is set and emptied, so a handler that calls
  // SetNamedListItems during this message finds the combo ready.
  if (CWnd* pFrame = GetMainFrameWnd(); pFrame && pFrame->m_hWnd)
    pFrame->SendMessage(WM_COMMAND, kNamedListCombo, 0);
  return TRUE;
}

// Replaces all rows; the item data of a row is its index in texts. A call before the combo exists
// is dropped.
void CZephToolBar::SetNamedListItems(const CStringArray& texts) {
  if (!m_pNamedListCombo) return;
  m_pNamedListCombo->ResetContent();
  for (INT_PTR i = 0; i < texts.GetSize(); i++) {
    int n = m_pNamedListCombo->AddString(texts[i]);
    m_pNamedListCombo->SetItemData(n, DWORD_PTR(i));
  }
}

// An index outside the list, or a bar without the combo, gives an empty text.
CString CZephToolBar::GetNamedListText(int nIndex) const {
  if (!m_pNamedListCombo || nIndex < 0 || nIndex >= m_pNamedListCombo->GetCount()) return CString();
  return m_pNamedListCombo->GetListText(nIndex);
}

int CZephToolBar::GetNamedListSel() const { return m_pNamedListCombo ? m_pNamedListCombo->GetCurSel() : -1; }

void CZephToolBar::SetNamedListSel(int nIndex) {
  if (m_pNamedListCombo) m_pNamedListCombo->SetCurSel(nIndex);
}

CWnd* CZephToolBar::GetSearchEdit() const { return m_pSearchCombo ? m_pSearchCombo->GetEditCtrl() : nullptr; }

// Loads the top groups 1 and 3, the same two that message 1124 can reload one at a time, and then
// the user and system lists.
void CZephToolBar::RefreshListSelector() {
  if (!m_pListSelector) return;
  m_pListSelector->LoadTopGroups(1, TRUE);
  m_pListSelector->LoadTopGroups(3, TRUE);
  m_pListSelector->LoadUserLists(TRUE);
  m_pListSelector->LoadSystemLists(TRUE);
}

BOOL CZephToolBar::HasSpecialControls() const {
  return m_bListSelectorCreated || m_bSearchCreated || m_bPaneKindCreated || m_bNamedListCreated;
}

int CZephToolBar::AttachControls() {
  const struct {
    UINT nID;
    BOOL bCreated;
  } groups[] = {{kListSelectorGroup, m_bListSelectorCreated},
                {kSymbolSearchGroup, m_bSearchCreated},
                {kPaneKindGroup, m_bPaneKindCreated},
                {kNamedListGroup, m_bNamedListCreated}};
  // A group that was not built keeps its placeholder. The inner loop runs until no visible button
  // with the ID is left, so repeated placeholders go too.
  for (const auto& g : groups) {
    if (!g.bCreated) continue;
    while (CXTPControl* p = GetControls()->FindControl(xtpControlButton, int(g.nID), TRUE, FALSE)) {
      // The group's own first control takes the placeholder's group break.
      GetControls()->Remove(p);
    }
  }
  DelayLayout();
  // Before the window exists only the delayed layout is asked for; laying out and repainting need
  // the window.
  if (m_hWnd) {
    Layout();
    Invalidate();
  }
  return 1;
}

void CZephToolBar::RemoveControl(CXTPControl*& pControl) {
  // The control may already have left the bar: CMatchReportToolBar takes off 5015 to 5017 by ID
  // while m_pSearchButtons still holds their pointers. The pointer is therefore looked up in the
  // collection before Remove, and cleared in either case.
  if (pControl && GetControls()->IndexOf(pControl) >= 0) GetControls()->Remove(pControl);
  pControl = nullptr;
}

void CZephToolBar::DetachControls() {
  RemoveControl(m_pListLabel);
  // RemoveControl takes a reference to a base-class pointer, to which the typed combo members
  // cannot bind; they go through p and are cleared by hand.
  CXTPControl* p = m_pCategoryCombo;
  RemoveControl(p);
  p = m_pListCombo;
  RemoveControl(p);
  m_pCategoryCombo = m_pListCombo = nullptr;
  RemoveControl(m_pListButton);
  m_pListSelector.reset();
  p = m_pSearchCombo;
  RemoveControl(p);
  m_pSearchCombo = nullptr;
  for (CXTPControl*& b : m_pSearchButtons) RemoveControl(b);
  p = m_pPaneKindCombo;
  RemoveControl(p);
  m_pPaneKindCombo = nullptr;
  p = m_pNamedListCombo;
  RemoveControl(p);
  m_pNamedListCombo = nullptr;
  // With the flags down, AddSpecialControl builds the groups again on the next load.
  m_bListSelectorCreated = m_bSearchCreated = m_bPaneKindCreated = m_bNamedListCreated = FALSE;
  // The next load lists its commands afresh.
  m_arrIds.RemoveAll();
  m_arrCommands.RemoveAll();
}

INT_PTR CZephToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  INT_PTR n = CXTPToolBar::OnToolHitTest(point, pTI);
  // MFC reads -1 as "no tool here", so no tip appears for this result. The base has already
  // allocated the tip text, which nobody takes over then, so it is freed and the pointer cleared.
  if (n == 9400) {
    if (pTI && pTI->lpszText) {
      free(pTI->lpszText);
      pTI->lpszText = nullptr;
    }
    return -1;
  }
  return n;
}

// Keys answered with xtpHookKeyHandled stop here, and xtpHookKeyPass lets the key go on to the
// focused window.
int CZephToolBar::ProcessSpecialKey(XTPSpecialKey key) {
  switch (key) {
    case xtpKeyNext:
    case xtpKeyPrev:
      // The focus stays in the box: Tab does not walk the bar's controls.
      return xtpHookKeyHandled;
    case xtpKeyEscape:
      // Esc does nothing on other bars; on the quick-entry bar it takes the same path as Enter.
      if (GetBarID() != kQuickEntryBarID) return xtpHookKeyHandled;
      [[fallthrough]];
    case xtpKeyReturn: {
      // Enter (and Esc on the quick-entry bar) while the input method composes
      // in the symbol box belongs to the input method.
      CWnd* pEdit = GetSearchEdit();
      if (pEdit && pEdit->m_hWnd && ::GetFocus() == pEdit->m_hWnd && m_pSearchCombo->IsComposing())
        return xtpHookKeyPass;
      return CXTPToolBar::ProcessSpecialKey(key);
    }
    default:
      return CXTPToolBar::ProcessSpecialKey(key);
  }
}

void CZephToolBar::OnRightButtonDown(CPoint point) {
  if (!GetCommandBars()) return;
  // The menu wants screen coordinates, while the mouse message gives them relative to the bar.
  ClientToScreen(&point);
  GetCommandBars()->ToolBarContextMenu(point);
}

LRESULT CZephToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_RBUTTONDOWN:
      OnRightButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    // Windows sends -1, -1 as the position when the menu was asked for from the keyboard.
    case WM_CONTEXTMENU:
      // The mouse's menu came with the button press; the keyboard's goes on.
      if (GET_X_LPARAM(lParam) != -1 || GET_Y_LPARAM(lParam) != -1) return 0;
      break;
    // lParam points to a WORD that is read during the call, so the sender must keep it alive until
    // the message returns. Only wParam 13 or 14 with the value 1 or 3 reloads a top group; other
    // combinations are answered with 0 and go no further.
    case 1124: {
      const auto* pValue = reinterpret_cast<const WORD*>(lParam);
      if (m_pListSelector && pValue && (wParam == 13 || wParam == 14) && (*pValue == 1 || *pValue == 3))
        m_pListSelector->LoadTopGroups(*pValue, TRUE);
      return 0;
    }
    default:
      break;
  }
  return CXTPToolBar::WindowProc(message, wParam, lParam);
}

// ---- full-screen bar

CFrameCaptionButton::CFrameCaptionButton() {
  // Right-aligned, never focused by the keyboard, not updated, not movable;
  // never the start of a group.
  SetFlags(xtpFlagRightAlign | xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable);
  SetStyle(xtpButtonCaption);
  SetBeginGroup(FALSE);
}

CSize CFrameCaptionButton::GetSize(CDC*) { return CSize(16, 15); }

void CFrameCaptionButton::Draw(CDC* pDC) {
  CRect rc = GetRect();
  GetPaintManager()->DrawRectangle(pDC, rc, GetSelected(), FALSE, GetEnabled(), GetChecked(), GetPopuped());
  CFont font;
  HDC hScreen = ::GetDC(NULL);
  const int nDpi = std::max(1, ::GetDeviceCaps(hScreen, LOGPIXELSX));
  // The size is in tenths of a point and falls as the resolution rises, so the glyph keeps its
  // pixel height and fits the fixed 16 by 15 button: 96 dpi gives 80 (8 points), 192 dpi gives 40
  // (4 points), both about 11 pixels.
  const int nPoint = (80 * 96 + nDpi / 2) / nDpi;  // MulDiv(80, 96, dpi)
  ::ReleaseDC(NULL, hScreen);
  font.CreatePointFont(nPoint, "Marlett", pDC);
  CFont* pOld = pDC->SelectObject(&font);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetXtremeColor(GetEnabled() ? XPCOLOR_TOOLBAR_TEXT : XPCOLOR_DISABLED));
  pDC->DrawText(GetParameter(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The local font is deleted on return, so it must be out of the context by then.
  pDC->SelectObject(pOld);
}

// Sends the command straight to the window the bar stands on and waits for it. Nothing follows the
// call, since the handler may close the bar.
void CFrameCaptionButton::OnExecute() {
  CXTPCommandBar* pBar = GetParent();
  CWnd* pSite = pBar ? pBar->GetSite() : nullptr;
  if (pSite && pSite->m_hWnd) pSite->SendMessage(WM_COMMAND, WPARAM(GetID()), 0);
}

int CFullScreenToolBar::AttachControls() {
  // The base goes first, so the three caption buttons come after the bar's loaded controls.
  CZephToolBar::AttachControls();
  const struct {
    UINT nID;
    LPCSTR lpszGlyph;
  } buttons[] = {{6440, "0"}, {6441, "2"}, {6442, "r"}};
  for (const auto& b : buttons) {
    auto* p = new CFrameCaptionButton;
    // The glyph letter travels as the control's parameter, which CFrameCaptionButton::Draw writes
    // in Marlett.
    GetControls()->Add(p, int(b.nID), b.lpszGlyph);
  }
  DelayLayout();
  if (m_hWnd) Layout();
  return 1;
}

BOOL CFullScreenToolBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // MFC passes handler info when it only asks whether a handler exists; such queries go to the
  // base. A real command ends here with TRUE, even when there is no site window to receive it.
  if (nCode == CN_COMMAND && nID >= 6440 && nID <= 6442 && !pHandlerInfo) {
    CWnd* pSite = GetSite();
    if (pSite && pSite->m_hWnd) pSite->SendMessage(WM_COMMAND, WPARAM(nID), 0);
    return TRUE;
  }
  return CZephToolBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- match-report bar

namespace {

// A caption popup at the front of the bar whose menu is pMenu (NULL: empty).
CXTPControlPopup* InsertPopupAtFront(CXTPToolBar* pBar, UINT nID, CMenu* pMenu) {
  CXTPControlPopup* p = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  p->SetStyle(xtpButtonCaption);
  p->SetTooltip("");
  CXTPCommandBars* pBars = pBar->GetCommandBars();
  // Without command bars, as with the default hook's null elsewhere, the popup is left with no
  // menu of its own.
  if (pBars && pMenu) p->SetCommandBar(pBars->PopupBarFromMenu(pMenu, pBar));
  // Index 0 puts the newest control first, so callers that add several go through them backwards.
  pBar->GetControls()->Add(p, int(nID), NULL, 0);
  return p;
}

// xtpControlError matches controls of every type, and the first FALSE includes hidden ones. The
// loop also removes repeats of the ID.
void RemoveById(CXTPControls* pControls, int nID) {
  while (CXTPControl* p = pControls->FindControl(xtpControlError, nID, FALSE, FALSE)) pControls->Remove(p);
}

}  // namespace

int CMatchReportToolBar::AttachControls() {
  CZephToolBar::AttachControls();
  CXTPControls* pControls = GetControls();
  for (int nID : {5015, 5016, 5017}) RemoveById(pControls, nID);
  for (int nID : {int(kSymbolSearchCombo), 5014})
    if (CXTPControl* p = pControls->FindControl(xtpControlError, nID, FALSE, FALSE))
      p->SetFlags(p->GetFlags() | xtpFlagRightAlign | xtpFlagManualUpdate | xtpFlagNoMovable);
  // Each button goes in at index 0, so the bar reads 7121, 7122, 7123, 6105, 6106, 6107. Popup
  // 6286 then lands before them, and RebuildKindButtons puts its own controls before that.
  for (int nID : {6107, 6106, 6105, 7123, 7122, 7121}) {
    auto* p = new CXTPControlButton;
    p->SetStyle(xtpButtonIcon);
    p->SetBeginGroup(TRUE);
    pControls->Add(p, nID, NULL, 0);
  }
  CMenu menu;
  BOOL bMenu = menu.LoadMenu(14);
  if (!bMenu) theLog(16).Write("CMatchReportToolBar - menu 14 is missing");
  InsertPopupAtFront(this, 6286, bMenu ? &menu : nullptr);
  RebuildKindButtons();
  return 1;
}

// Can run again at any time: it takes off its earlier popup and buttons before it adds the new
// ones.
void CMatchReportToolBar::RebuildKindButtons() {
  CWnd* pFrame = GetMainFrameWnd();
  const int nKey = pFrame ? GetZephToolBarHooks().fnUserMenuKey(pFrame) : 1500;
  CUIntArray values;
  GetZephToolBarHooks().fnMatchReportMenuValues(nKey, values);
  CXTPControls* pControls = GetControls();
  RemoveById(pControls, 6290);
  // Goes backwards because each removal shifts the later controls down by one.
  for (int i = pControls->GetCount() - 1; i >= 0; i--) {
    int nID = pControls->GetAt(i)->GetID();
    if (nID >= 6275 && nID <= 6280) pControls->Remove(i);
  }
  // Goes backwards to keep the order of the values: 8 and 9 are added as 6276 and then 6275, and
  // the bar shows 6275 first. Value 13 gives 6280, the end of the range cleared above.
  for (INT_PTR i = values.GetSize() - 1; i >= 0; i--) {
    UINT v = values[i];
    CString text;
    if (v == 14 || !text.LoadString(6267 + v) || text.IsEmpty()) continue;
    auto* p = new CXTPControlButton;
    p->SetStyle(xtpButtonCaption);
    p->SetDescription(GetLineFeedField(text, 0));
    p->SetTooltip(p->GetDescription());
    p->SetCaption(GetLineFeedField(text, 1));
    pControls->Add(p, int(6267 + v), NULL, 0);
  }
  CMenu menu;
  menu.CreatePopupMenu();
  // Goes forwards, as AppendMenu adds at the end. Value 14, which gets no button, does get its
  // menu line here as 6281.
  for (INT_PTR i = 0; i < values.GetSize(); i++) {
    CString text;
    text.LoadString(6267 + values[i]);
    menu.AppendMenu(MF_STRING, 6267 + values[i], GetLineFeedField(text, 1));
  }
  // Added last, so the popup stands before the kind buttons.
  InsertPopupAtFront(this, 6290, &menu);
  DelayLayout();
  if (m_hWnd) {
    Layout();
    Invalidate();
  }
}

// ---- easy-mode bar

int CHalvoToolBar::AttachControls() {
  CZephToolBar::AttachControls();
  const int nMode = GetZephToolBarHooks().fnFrameMgrMode();
  // A negative mode, the default hook's answer, leaves the buttons as the base set them up.
  if (nMode < 0) return 1;
  // Mode 1 hides these four and other modes show them. The search includes hidden controls, so a
  // button hidden earlier is found and can be shown again.
  for (int nID : {6001, 6002, 6003, 6260})
    if (CXTPControl* p = GetControls()->FindControl(xtpControlError, nID, FALSE, FALSE)) p->SetVisible(nMode != 1);
  DelayLayout();
  return 1;
}

// ---- HTML-mode bar

void CHtmlToolBar::RemoveMenuPopups() {
  // Stops at the first ID that is not on the bar, so the popups must be numbered from 7130 without
  // a gap, as SetMenuPopups does.
  for (int nID = 7130;; nID++) {
    CXTPControl* p = GetControls()->FindControl(xtpControlError, nID, FALSE, FALSE);
    if (!p) break;
    GetControls()->Remove(p);
  }
}

void CHtmlToolBar::SetMenuPopups(CMenu* pMenus, const CStringArray& names, int nCount) {
  RemoveMenuPopups();
  // The smallest of the three wins, so the IDs stay within 7130 to 7139; a count of 0 or less only
  // removes the old popups. When pMenus is given it must hold at least n menus.
  int n = std::min({nCount, int(names.GetSize()), 10});
  // With three names the popups go in as 7132, 7131 and 7130, each at the front, so the bar shows
  // them in the order of names.
  for (int i = n - 1; i >= 0; i--) {
    CString caption;
    caption.Format("%s", (LPCSTR)names[i]);
    CXTPControlPopup* p = InsertPopupAtFront(this, UINT(7130 + i), pMenus ? &pMenus[i] : nullptr);
    p->SetCaption(caption);
    p->SetTooltip(caption);
  }
  DelayLayout();
  if (m_hWnd) {
    Layout();
    Invalidate();
  }
}
