/*
 * Moves groups and alerts between available and chosen lists and turns the result into the board's
 * settings arrays. CQuoteGroupAlertEditor does the work, leaving the alert lists to its picker and
 * the condition to its control table, while the page forwards its dialog calls. The order is
 * Attach, the first data exchange, Init, then Load; Save runs on apply and Free on destruction.
 * Entries of both group lists hold raw pointers into m_groups, so the lists must be emptied before
 * that vector is cleared.
 */
#include "QuoteGroupAlertPage.h"

#include <KorrProxy.h>
#include <VeltProxy.h>
#include <ZephSymbolListMgr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "AlertPicker.h"
#include "IStockMgr.h"
#include "ModeData.h"

using namespace pickerlist;

// Free has normally run with the window by now, so the picker's Free has to bear a second call.
CQuoteGroupAlertEditor::~CQuoteGroupAlertEditor() { m_alerts.Free(); }

// Asked anew on each use instead of being kept; null before Attach or when the source has no
// settings of this class.
CQuoteModeData* CQuoteGroupAlertEditor::Data() const { return m_fnData ? m_fnData() : nullptr; }

void CQuoteGroupAlertEditor::Attach(CWnd* pPage, std::function<CQuoteModeData*()> fnData, int nCategory,
                                    int nSubCategory) {
  m_pPage = pPage;
  m_fnData = std::move(fnData);
  m_lbAvailable.SubclassDlgItem(IDC_AVAILABLE, pPage);
  m_lbChosen.SubclassDlgItem(IDC_CHOSEN, pPage);
  m_lbChosen.SetCheckStyle(BS_AUTOCHECKBOX);
  m_btnUp.SubclassDlgItem(IDC_UP, pPage);
  m_btnDown.SubclassDlgItem(IDC_DOWN, pPage);
  m_alerts.Attach(pPage, {nCategory, nSubCategory, IDC_ALERTS, IDC_CHOSEN_ALERTS, IDC_ADD_ALERT, IDC_REMOVE_ALERT,
                          IDC_ALERT_UP, IDC_ALERT_DOWN});
  // The big-lot condition (1, 0): on or off, and its lot threshold.
  m_cond.SetTable({{1, 0, 0, IDC_CONDITION, -1, 0, 0, -1, -1, -1},
                   {1, 2, 1, IDC_CONDITION_VALUE, IDC_CONDITION, 0, 100, 100, 999999, 0}});
  // The table has to be in place before the page's first exchange, which builds its controls.
  m_cond.Attach(pPage);
}

// After the page's first exchange, which builds the condition table.
void CQuoteGroupAlertEditor::Init() {
  m_tip.Create(m_pPage);
  // The group and the alert buttons share tips: 43615 for both up buttons, 43616 for both down
  // buttons.
  for (CWnd* p : {static_cast<CWnd*>(&m_btnUp), static_cast<CWnd*>(&m_alerts.GetUpButton())}) m_tip.AddTool(p, Text(43615));
  for (CWnd* p : {static_cast<CWnd*>(&m_btnDown), static_cast<CWnd*>(&m_alerts.GetDownButton())}) m_tip.AddTool(p, Text(43616));
  for (CZephIconButton* p : {&m_btnUp, &m_alerts.GetUpButton()}) p->SetBitmap(55, 16, 16, 3, RGB(0xC0, 0xC0, 0xC0));
  for (CZephIconButton* p : {&m_btnDown, &m_alerts.GetDownButton()}) p->SetBitmap(55, 16, 16, 4, RGB(0xC0, 0xC0, 0xC0));
}

void CQuoteGroupAlertEditor::Relay(MSG* pMsg) {
  // The tip window sees mouse messages only through this relay. Messages can arrive before Init
  // has created it, hence the check.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
}

void CQuoteGroupAlertEditor::Free() {
  m_alerts.Free();
  // Emptied before m_groups is cleared, so that no entry is left pointing at a freed Group.
  m_lbAvailable.ResetContent();
  m_lbChosen.ResetContent();
  m_groups.clear();
  m_texts.RemoveAll();
}

void CQuoteGroupAlertEditor::Load() {
  CQuoteModeData* pData = Data();
  // Without settings or attached lists nothing is touched.
  if (!pData || !m_lbAvailable.GetSafeHwnd()) return;
  m_groupID.Copy(pData->GetGroupIDArray());
  m_groupType.Copy(pData->GetGroupTypeArray());
  m_selected.Copy(pData->GetSelectedGroupArray());
  // The three steps depend on their order. FillChosen looks stored groups up in the full available
  // list and takes text and pointer from there; removing the chosen ones first would make every
  // stored group look withdrawn.
  FillAvailable();
  FillChosen();
  DropChosenFromAvailable();
  m_alerts.Load(pData->GetSelectAlertIDArray(), pData->GetCheckedAlertIDArray());
  m_cond.EnableHeads();
  m_cond.Load(pData->GetAlertConditions());
  m_cond.EnableChildren(IDC_CONDITION);
  m_pPage->CheckDlgButton(IDC_MESSAGE_FIELD, pData->GetShowMessageField() ? BST_CHECKED : BST_UNCHECKED);
}

// The available groups: the two kinds of lists, then every group of
// categories 1 and 3 that has members.
void CQuoteGroupAlertEditor::FillAvailable() {
  // Both lists go first, since their entries point at the groups freed a few lines below.
  m_lbChosen.ResetContent();
  m_lbAvailable.ResetContent();
  m_texts.RemoveAll();
  m_groups.clear();
  // Each Group is allocated on its own, so its address stays valid while the vector grows. m_texts
  // and m_groups are appended together and stay parallel, which OnRemove relies on to rebuild the
  // list.
  auto add = [&](int nType, LPCSTR lpszKey, const CString& text) {
    auto g = std::make_unique<Group>();
    g->nType = nType;
    g->strKey = lpszKey;
    const int at = m_lbAvailable.AddString(text);
    m_lbAvailable.SetItemDataPtr(at, g.get());
    m_texts.Add(text);
    m_groups.push_back(std::move(g));
  };
  CString text;
  text.LoadString(kIdsUserLists);
  // Offered even when there is no list manager; everything after it needs one.
  add(1, "", text);
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  if (pMgr->GetZephSymbolListCount(6) > 0) {
    text.LoadString(kIdsSystemLists);
    add(6, "", text);
  }
  const CZephGroupHandle top;
  // Category 1 is stored as type 2 and category 3 as type 3, type 1 being taken by the user lists.
  for (int category : {1, 3}) {
    GroupInfo info{};
    for (int i = 0, n = pMgr->GetGroupCount(category, top); i < n; i++) {
      CZephGroupHandle h;
      // A group whose info or handle cannot be had is skipped, and the rest are still listed.
      if (!pMgr->GetGroupInfo(category, top, i, &info) || !pMgr->GetGroupHandle(category, info.code, h, 0)) continue;
      // A group with sub-groups lists them; one without lists its members.
      if (pMgr->GetGroupCount(category, h) > 0 || pMgr->GetGroupSymbolCount(info.code) > 0)
        add(category == 1 ? 2 : 3, info.code, info.name);
    }
  }
}

// The stored groups still offered, in their order, checked as stored.
void CQuoteGroupAlertEditor::FillChosen() {
  m_lbChosen.ResetContent();
  // One mark for each stored position, so a mark stays with its group when an earlier one is gone;
  // positions beyond the stored groups are ignored.
  std::vector<bool> checked(static_cast<size_t>(m_groupID.GetSize()), false);
  for (INT_PTR i = 0; i < m_selected.GetSize(); i++)
    if (m_selected[i] < checked.size()) checked[m_selected[i]] = true;
  // With A, B, C stored and position 1 marked, losing A leaves B at 0 and C at 1. B is marked
  // through checked; applying position 1 again would mark C as well.
  bool dropped = false;
  for (INT_PTR i = 0; i < m_groupID.GetSize(); i++) {
    // A type array shorter than the ids gives -1, which no available group has, so such a group is
    // dropped.
    const int type = i < m_groupType.GetSize() ? static_cast<int>(m_groupType[i]) : -1;
    int found = -1;
    for (int e = 0; e < m_lbAvailable.GetCount() && found < 0; e++) {
      // Matched by type and key, not by text, so a renamed group is still found and shows its
      // present name.
      const auto* g = static_cast<const Group*>(m_lbAvailable.GetItemDataPtr(e));
      if (g && g->nType == type && g->strKey == m_groupID[i]) found = e;
    }
    if (found < 0) {
      dropped = true;
      continue;
    }
    CString text;
    m_lbAvailable.GetText(found, text);
    const int at = m_lbChosen.AddString(text);
    // Both entries now point at the same Group, which m_groups owns; later removing the available
    // one frees nothing.
    m_lbChosen.SetItemDataPtr(at, m_lbAvailable.GetItemDataPtr(found));
    m_lbChosen.SetCheck(at, checked[static_cast<size_t>(i)] ? 1 : 0);
  }
  // After a drop the stored positions no longer name these entries: the
  // marks by stored position stand.
  if (!dropped)
    for (INT_PTR i = 0; i < m_selected.GetSize(); i++)
      if (static_cast<int>(m_selected[i]) < m_lbChosen.GetCount()) m_lbChosen.SetCheck(static_cast<int>(m_selected[i]), 1);
  // The last entry is selected; for an empty list this is -1, which clears the selection and
  // disables both move buttons.
  const int last = m_lbChosen.GetCount() - 1;
  m_lbChosen.SetCurSel(last);
  UpdateMoveButtons(last);
}

void CQuoteGroupAlertEditor::DropChosenFromAvailable() {
  for (int e = 0; e < m_lbChosen.GetCount(); e++) {
    CString text;
    m_lbChosen.GetText(e, text);
    // Looks for the whole text, ignoring case. Deleting the entry leaves its Group and its text in
    // the members, from where OnRemove can list it again.
    const int at = m_lbAvailable.FindStringExact(-1, text);
    if (at >= 0) m_lbAvailable.DeleteString(at);
  }
  m_lbAvailable.SetCurSel(0);
  // A selection already made, such as the one FillChosen or OnRemove set, is kept.
  if (m_lbChosen.GetCount() > 0 && m_lbChosen.GetCurSel() < 0) m_lbChosen.SetCurSel(0);
  UpdateAddRemoveButtons();
}

int CQuoteGroupAlertEditor::ChosenIndexOf(const CString& strText) const {
  // Starting at -1 searches from the top; the result is negative when the text is not there.
  return m_lbChosen.FindStringExact(-1, strText);
}

// Of three entries, the first can only go down, the last only up, and the middle one both ways; -1
// allows neither. Remove depends on the count alone, so OnRemove checks the selection itself.
void CQuoteGroupAlertEditor::UpdateMoveButtons(int nSel) {
  const int n = m_lbChosen.GetCount();
  const BOOL valid = nSel >= 0 && nSel < n;
  m_btnUp.EnableWindow(valid && nSel > 0);
  m_btnDown.EnableWindow(valid && nSel < n - 1);
  CWnd* pRemove = m_pPage->GetDlgItem(IDC_REMOVE);
  if (pRemove) pRemove->EnableWindow(n > 0);
}

void CQuoteGroupAlertEditor::UpdateAddRemoveButtons() {
  if (CWnd* p = m_pPage->GetDlgItem(IDC_ADD)) p->EnableWindow(m_lbAvailable.GetCount() > 0);
  if (CWnd* p = m_pPage->GetDlgItem(IDC_REMOVE)) p->EnableWindow(m_lbChosen.GetCount() > 0);
}

void CQuoteGroupAlertEditor::Refuse() {
  // Without a message hook the refusal is silent.
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(m_pPage, kIdsNoSelection, MB_OK | MB_ICONINFORMATION);
}

void CQuoteGroupAlertEditor::OnAvailableSelChange() {
  const int sel = m_lbAvailable.GetCurSel();
  CString text;
  if (sel >= 0) m_lbAvailable.GetText(sel, text);
  // Stricter than UpdateAddRemoveButtons, which only asks whether anything is available: here the
  // selected text must not be among the chosen already.
  if (CWnd* p = m_pPage->GetDlgItem(IDC_ADD)) p->EnableWindow(sel >= 0 && ChosenIndexOf(text) < 0);
}

void CQuoteGroupAlertEditor::OnChosenSelChange() { UpdateMoveButtons(m_lbChosen.GetCurSel()); }

void CQuoteGroupAlertEditor::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Refuse();
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  // Checked again because a double-click on the list comes straight here, whatever the state of
  // the Add button.
  if (ChosenIndexOf(text) >= 0) {
    if (CWnd* p = m_pPage->GetDlgItem(IDC_ADD)) p->EnableWindow(FALSE);
    return;
  }
  const int after = m_lbChosen.GetCurSel();
  // Goes in below the selected entry: with 1 selected the new one lands at 2, and with none
  // selected -1 appends it.
  const int at = m_lbChosen.InsertString(after < 0 ? -1 : after + 1, text);
  // The pointer has to be copied before the available entry is deleted, while sel still names it.
  m_lbChosen.SetItemDataPtr(at, m_lbAvailable.GetItemDataPtr(sel));
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  UpdateMoveButtons(at);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  // The selection stays at the same position so that several groups can be added in a row; after
  // the last of five (4) is taken, it moves to 3.
  if (n > 0) m_lbAvailable.SetCurSel(sel < n ? sel : n - 1);
  UpdateAddRemoveButtons();
}

void CQuoteGroupAlertEditor::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Refuse();
    return;
  }
  const int n = m_lbChosen.GetCount();
  m_lbChosen.DeleteString(sel);
  // n is the count before the deletion. Of three entries, removing 1 selects the one that moved up
  // to 1, removing 2 selects 1, and removing the only entry gives -1.
  const int next = n == 1 ? -1 : (sel < n - 1 ? sel : sel - 1);
  if (next >= 0) m_lbChosen.SetCurSel(next);
  // Every available group again, in the order listed at load, less the chosen.
  m_lbAvailable.ResetContent();
  // Rebuilding from the stored texts puts the returned group back at its place from the load
  // instead of at the end.
  for (INT_PTR i = 0; i < m_texts.GetSize() && i < static_cast<INT_PTR>(m_groups.size()); i++) {
    const int at = m_lbAvailable.AddString(m_texts[i]);
    m_lbAvailable.SetItemDataPtr(at, m_groups[static_cast<size_t>(i)].get());
  }
  DropChosenFromAvailable();
  // Comes last, with the position chosen above, since the rebuild updates only the Add and Remove
  // buttons.
  UpdateMoveButtons(next);
}

void CQuoteGroupAlertEditor::Move(BOOL bDown) {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Refuse();
    return;
  }
  const int at = MoveEntry(m_lbChosen, sel, bDown);
  // A negative result means no new position, and the buttons stay as they are.
  if (at >= 0) UpdateMoveButtons(at);
}

void CQuoteGroupAlertEditor::OnUp() { Move(FALSE); }
void CQuoteGroupAlertEditor::OnDown() { Move(TRUE); }

void CQuoteGroupAlertEditor::OnMessageField() {
  // Takes effect in the settings at once; Save does not write this switch.
  if (CQuoteModeData* pData = Data()) pData->SetShowMessageField(m_pPage->IsDlgButtonChecked(IDC_MESSAGE_FIELD) == BST_CHECKED);
}

BOOL CQuoteGroupAlertEditor::Save(CQuoteModeData* pData) {
  // Nothing to store counts as success, so the caller is not held up and the settings keep their
  // values.
  if (!pData || !m_lbChosen.GetSafeHwnd()) return TRUE;
  CStringArray ids;
  CUIntArray types, selected;
  for (int e = 0; e < m_lbChosen.GetCount(); e++) {
    const auto* g = static_cast<const Group*>(m_lbChosen.GetItemDataPtr(e));
    if (!g) continue;
    // The position is taken before the id is added, so it is the group's index in the saved arrays
    // even if an entry without a Group was skipped. Marks on the first and third of three store 0
    // and 2.
    if (m_lbChosen.GetCheck(e)) selected.Add(static_cast<UINT>(ids.GetSize()));
    ids.Add(g->strKey);
    types.Add(static_cast<UINT>(g->nType));
  }
  // The ids and types are parallel and the selected positions index both, so the three are stored
  // together.
  pData->SetGroupIDArray(ids);
  pData->SetGroupTypeArray(types);
  pData->SetSelectedGroupArray(selected);
  CStringArray alerts, checked;
  m_alerts.Read(alerts, checked);
  pData->SetSelectAlertIDArray(alerts);
  pData->SetCheckedAlertIDArray(checked);
  pData->SetAlertConditions(m_cond.Read(pData->GetAlertConditions()));
  return TRUE;
}

// ---- alerts ----

int CQuoteGroupAlertPage::AlertKindOfName(const CString& strName) { return CAlertPicker::MarketOfName(strName); }

CString CQuoteGroupAlertPage::AlertSuffix(int nKind) { return CAlertPicker::MarketSuffix(nKind); }

// The alert lists keep their state in m_alerts, so these handlers only forward. The page's
// category is the picker's market, and its sub-category the picker's group.
void CQuoteGroupAlertEditor::OnCategoryChange() { m_alerts.OnMarketChange(); }
void CQuoteGroupAlertEditor::OnSubCategoryChange() { m_alerts.OnGroupChange(); }
void CQuoteGroupAlertEditor::OnChosenAlertSelChange() { m_alerts.OnChosenSelChange(); }
void CQuoteGroupAlertEditor::OnAddAlert() { m_alerts.Add(); }
void CQuoteGroupAlertEditor::OnRemoveAlert() { m_alerts.Remove(); }
void CQuoteGroupAlertEditor::OnAlertUp() { m_alerts.Move(FALSE); }
void CQuoteGroupAlertEditor::OnAlertDown() { m_alerts.Move(TRUE); }

// ---- alert conditions ----

void CQuoteGroupAlertEditor::Exchange(CDataExchange* pDX) {
  m_cond.Exchange(pDX);
  // Set after the exchange, because the first exchange is what builds the spin box; the arrows
  // then step by 50.
  m_cond.Spin(0).SetDelta(50);
}

void CQuoteGroupAlertEditor::OnConditionClicked(UINT nID) { m_cond.EnableChildren(static_cast<int>(nID)); }

// ---- notifications

BOOL CQuoteGroupAlertEditor::OnCommand(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // Read from the picker because the hosting page chooses these ids in Attach, so they cannot be
  // case labels.
  const int nCategory = m_alerts.GetIds().nMarket, nSubCategory = m_alerts.GetIds().nGroup;
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_ADD: OnAdd(); return TRUE;
      case IDC_REMOVE: OnRemove(); return TRUE;
      case IDC_UP: OnUp(); return TRUE;
      case IDC_DOWN: OnDown(); return TRUE;
      case IDC_MESSAGE_FIELD: OnMessageField(); return TRUE;
      case IDC_ADD_ALERT: OnAddAlert(); return TRUE;
      case IDC_REMOVE_ALERT: OnRemoveAlert(); return TRUE;
      case IDC_ALERT_UP: OnAlertUp(); return TRUE;
      case IDC_ALERT_DOWN: OnAlertDown(); return TRUE;
      default:
        // Covers the whole run of condition check boxes; 1184, next to it, is the message switch
        // and is handled above.
        if (id >= 1181 && id <= 1183) {
          OnConditionClicked(UINT(id));
          return TRUE;
        }
        return FALSE;
    }
  }
  // A double-click does the same as the Add button. The comma runs the handler, which returns
  // nothing, and then yields TRUE.
  if (code == LBN_DBLCLK && id == IDC_AVAILABLE) return OnAdd(), TRUE;
  if (code == LBN_DBLCLK && id == IDC_ALERTS) return OnAddAlert(), TRUE;
  // Codes are shared between control classes (LBN_SELCHANGE and CBN_SELCHANGE are both 1), so each
  // test pairs the code with an id.
  if (code == LBN_SELCHANGE && id == IDC_AVAILABLE) return OnAvailableSelChange(), TRUE;
  if (code == LBN_SELCHANGE && id == IDC_CHOSEN) return OnChosenSelChange(), TRUE;
  if (code == LBN_SELCHANGE && id == IDC_CHOSEN_ALERTS) return OnChosenAlertSelChange(), TRUE;
  // Sent when the user accepts a selection, not while the combo is filled from code.
  if (code == CBN_SELENDOK && id == nCategory) return OnCategoryChange(), TRUE;
  if (code == CBN_SELENDOK && id == nSubCategory) return OnSubCategoryChange(), TRUE;
  return FALSE;
}

// ---- the settings sheet's page

BEGIN_MESSAGE_MAP(CQuoteGroupAlertPage, CModePropertyPage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CQuoteGroupAlertPage::CQuoteGroupAlertPage() : CModePropertyPage(IDD) {}
CQuoteGroupAlertPage::~CQuoteGroupAlertPage() = default;

BOOL CQuoteGroupAlertPage::OnInitDialog() {
  // Attached before the base call, whose data exchange already uses the condition table. The
  // lambda yields null when the sheet's settings are of another class, and Load then does nothing.
  m_editor.Attach(this, [this] { return dynamic_cast<CQuoteModeData*>(GetSheetModeData()); }, IDC_CATEGORY,
                  IDC_SUBCATEGORY);
  CModePropertyPage::OnInitDialog();
  m_editor.Init();
  LoadFromModeData();
  return TRUE;
}

void CQuoteGroupAlertPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  m_editor.Exchange(pDX);
}

BOOL CQuoteGroupAlertPage::PreTranslateMessage(MSG* pMsg) {
  // Relayed before the base call, which may consume the message.
  m_editor.Relay(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CQuoteGroupAlertPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class gets only what the editor did not handle.
  return m_editor.OnCommand(wParam, lParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

void CQuoteGroupAlertPage::OnDestroy() {
  // WM_DESTROY reaches the page before its child windows are destroyed, so the lists can still be
  // emptied here.
  m_editor.Free();
  CModePropertyPage::OnDestroy();
}

void CQuoteGroupAlertPage::LoadFromModeData() { m_editor.Load(); }

BOOL CQuoteGroupAlertPage::SaveToModeData() {
  // For settings of another class the cast gives null, and Save reports success without writing.
  return m_editor.Save(dynamic_cast<CQuoteModeData*>(GetSheetModeData()));
}
