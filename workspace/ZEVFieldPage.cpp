#include "ZEVFieldPage.h"

#include "ChooserButtons.h"
#include "ZEVSettingSheet.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"workspace.zevfields"};

enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104,
  kShowID = 1181,
  kShowName = 1182,
  kAvailable = 1202,
  kChosen = 1203,
  kNameField = 1242,
};
constexpr UINT kNoSelection = 43500, kNoSymbolColumn = 43521;

CString Text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

}  // namespace

CString ZEVFieldEditor::FieldText(int v) {
  CString s = v <= 0 ? Text(static_cast<UINT>(63831 - v)) : Text(static_cast<UINT>(42002 + v));
  s.Remove('%');
  return s;
}

ZEVModeData* ZEVFieldEditor::Copy() const { return m_fnData ? m_fnData() : nullptr; }

CStringArray& ZEVFieldEditor::ActiveSelect(ZEVModeData& d) const {
  return d.GetUIType() == 1 ? d.GetAlertSelectField() : d.GetSelectField();
}

CStringArray& ZEVFieldEditor::ActiveCheck(ZEVModeData& d) const {
  return d.GetUIType() == 1 ? d.GetAlertCheckField() : d.GetCheckField();
}

void ZEVFieldEditor::Tell(UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(m_pPage, nID, MB_OK | MB_ICONINFORMATION);
}

void ZEVFieldEditor::Attach(CWnd* pPage, std::function<ZEVModeData*()> fnData) {
  m_pPage = pPage;
  m_fnData = std::move(fnData);
  chooser::AttachControls(pPage, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
  m_cbName.SubclassDlgItem(kNameField, pPage);
}

BOOL ZEVFieldEditor::Init() { return chooser::InitMoveButtons(m_pPage, m_tip, m_btnUp, m_btnDown); }

void ZEVFieldEditor::Relay(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
}

// A field is chosen when its item value is in the list: texts of the two kinds may match.
BOOL ZEVFieldEditor::IsChosen(DWORD_PTR item) const {
  for (int i = 0; i < m_lbChosen.GetCount(); i++)
    if (m_lbChosen.GetItemData(i) == item) return TRUE;
  return FALSE;
}

void ZEVFieldEditor::FillAvailableFields() {
  ZEVModeData* pCopy = Copy();
  m_lbAvailable.ResetContent();
  m_lbChosen.ResetContent();
  if (!pCopy) return;
  const CStringArray& sel = ActiveSelect(*pCopy);
  auto Listed = [&](int v) {
    for (INT_PTR k = 0; k < sel.GetSize(); k++)
      if (atoi(sel[k]) == v) return true;
    return false;
  };
  auto Add = [&](const CString& text, int item) {
    const int at = m_lbAvailable.AddString(text);
    m_lbAvailable.SetItemData(at, static_cast<DWORD_PTR>(item));
  };
  for (int v = 2; v <= 11; v++)
    if (v != 10 && !Listed(v)) Add(FieldText(v), v);
  if (pCopy->GetUIType() == 1) {
    int i = 12;
    for (int v = -1; v >= -9; v--) {
      const CString text = Text(static_cast<UINT>(63820 + i));
      if (text.IsEmpty()) continue;
      if (!Listed(v)) Add(text, i);
      i++;
    }
  }
}

void ZEVFieldEditor::FillChosenFields() {
  ZEVModeData* pCopy = Copy();
  m_lbChosen.ResetContent();
  if (!pCopy) return;
  const CStringArray& sel = ActiveSelect(*pCopy);
  for (INT_PTR k = 0; k < sel.GetSize(); k++) {
    const int v = atoi(sel[k]);
    if (v == 10) continue;
    // Field 0 is neither kind's: dropped, never stored back as 11.
    if (v == 0) {
      if (!m_bZeroLogged) kLog.Error("field 0 of the shown fields dropped");
      m_bZeroLogged = true;
      continue;
    }
    const int item = ItemOfField(v);
    const int at = m_lbChosen.AddString(FieldText(v));
    m_lbChosen.SetItemData(at, static_cast<DWORD_PTR>(item));
    for (int i = 0; i < m_lbAvailable.GetCount(); i++)
      if (static_cast<int>(m_lbAvailable.GetItemData(i)) == item) {
        m_lbAvailable.DeleteString(i);
        break;
      }
  }
  m_lbAvailable.SetCurSel(m_lbAvailable.GetCount() > 0 ? 0 : -1);
  m_lbChosen.SetCurSel(m_lbChosen.GetCount() - 1);
  chooser::UpdateMove(m_pPage, m_lbChosen, m_lbChosen.GetCurSel());
  const CStringArray& checked = ActiveCheck(*pCopy);
  for (INT_PTR k = 0; k < checked.GetSize(); k++) {
    const DWORD_PTR item = static_cast<DWORD_PTR>(ItemOfField(atoi(checked[k])));
    for (int i = 0; i < m_lbChosen.GetCount(); i++)
      if (m_lbChosen.GetItemData(i) == item) {
        m_lbChosen.SetCheck(i, 1);
        break;
      }
  }
}

void ZEVFieldEditor::Load() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !m_pPage || !m_pPage->GetSafeHwnd()) return;
  m_pPage->CheckDlgButton(kShowID, pCopy->GetShowSymbolIDField() ? 1 : 0);
  m_pPage->CheckDlgButton(kShowName, pCopy->GetShowSymbolnNameField() ? 1 : 0);
  m_cbName.ResetContent();
  for (int i = 0; i <= 4; i++) {
    const int at = m_cbName.AddString(Text(i == 0 ? 42003 : static_cast<UINT>(42013 + i)));
    m_cbName.SetItemData(at, static_cast<DWORD_PTR>(i));
    if (pCopy->GetNameField() == i) m_cbName.SetCurSel(at);
  }
  m_cbName.EnableWindow(m_pPage->IsDlgButtonChecked(kShowName));
  FillAvailableFields();
  FillChosenFields();
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void ZEVFieldEditor::Activate() {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  FillAvailableFields();
  FillChosenFields();
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void ZEVFieldEditor::WriteLists() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !m_pPage || !m_pPage->GetSafeHwnd()) return;
  CStringArray sel, checked;
  for (int i = 0; i < m_lbChosen.GetCount(); i++) {
    CString v;
    v.Format("%d", FieldOfItem(static_cast<int>(m_lbChosen.GetItemData(i))));
    sel.Add(v);
    if (m_lbChosen.GetCheck(i)) checked.Add(v);
  }
  if (pCopy->GetUIType() == 1) {
    pCopy->SetAlertSelectField(sel);
    pCopy->SetAlertCheckField(checked);
  } else {
    pCopy->SetSelectField(sel);
    pCopy->SetCheckField(checked);
  }
}

BOOL ZEVFieldEditor::Save() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !m_pPage || !m_pPage->GetSafeHwnd()) return TRUE;  // a page never shown keeps the copy as it is
  const BOOL id = m_pPage->IsDlgButtonChecked(kShowID), name = m_pPage->IsDlgButtonChecked(kShowName);
  pCopy->SetShowSymbolIDField(id ? 1 : 0);
  pCopy->SetShowSymbolnNameField(name ? 1 : 0);
  if (name && m_cbName.GetCurSel() >= 0) pCopy->SetNameField(static_cast<int>(m_cbName.GetItemData(m_cbName.GetCurSel())));
  WriteLists();
  if (!id && !name) {
    Tell(kNoSymbolColumn);
    return FALSE;
  }
  return TRUE;
}

BOOL ZEVFieldEditor::HasSymbolColumn() const {
  return m_pPage->IsDlgButtonChecked(kShowID) || m_pPage->IsDlgButtonChecked(kShowName);
}

void ZEVFieldEditor::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  const DWORD_PTR item = m_lbAvailable.GetItemData(sel);
  if (IsChosen(item)) {
    if (CWnd* p = m_pPage->GetDlgItem(kRemove)) p->SetFocus();
    if (CWnd* p = m_pPage->GetDlgItem(kAdd)) p->EnableWindow(FALSE);
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  const int cur = m_lbChosen.GetCurSel();
  const int at = m_lbChosen.InsertString(cur < 0 ? -1 : cur + 1, text);
  m_lbChosen.SetItemData(at, item);
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  chooser::UpdateMove(m_pPage, m_lbChosen, at);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  m_lbAvailable.SetCurSel(n == 0 ? -1 : sel < n ? sel : n - 1);
  WriteLists();
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void ZEVFieldEditor::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  m_lbChosen.DeleteString(sel);
  WriteLists();
  FillAvailableFields();
  FillChosenFields();
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void ZEVFieldEditor::Move(int nBy) {
  if (!chooser::MoveSelected(m_pPage, m_lbChosen, nBy)) Tell(kNoSelection);
}

void ZEVFieldEditor::OnUp() { Move(-1); }
void ZEVFieldEditor::OnDown() { Move(1); }
void ZEVFieldEditor::OnChosenSel() { chooser::UpdateMove(m_pPage, m_lbChosen, m_lbChosen.GetCurSel()); }
void ZEVFieldEditor::OnNameClicked() { m_cbName.EnableWindow(m_pPage->IsDlgButtonChecked(kShowName)); }

BOOL ZEVFieldEditor::OnCommand(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case kAdd: OnAdd(); return TRUE;
      case kRemove: OnRemove(); return TRUE;
      case kUp: OnUp(); return TRUE;
      case kDown: OnDown(); return TRUE;
      case kShowName: OnNameClicked(); return TRUE;
      default: return FALSE;
    }
  }
  if (code == LBN_DBLCLK && id == kAvailable) return OnAdd(), TRUE;
  if (code == LBN_SELCHANGE && id == kChosen) return OnChosenSel(), TRUE;
  return FALSE;
}

// ---- the settings sheet's page

BOOL ZEVFieldPage::OnInitDialog() {
  m_editor.Attach(this, [this]() -> ZEVModeData* {
    auto* pSheet = dynamic_cast<ZEVSettingSheet*>(GetParentSheet());
    return pSheet ? &pSheet->GetData() : nullptr;
  });
  CModePropertyPage::OnInitDialog();
  if (!m_editor.Init()) return FALSE;
  m_editor.Load();
  return TRUE;
}

BOOL ZEVFieldPage::PreTranslateMessage(MSG* pMsg) {
  m_editor.Relay(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL ZEVFieldPage::OnSetActive() {
  m_editor.Activate();
  return CModePropertyPage::OnSetActive();
}

BOOL ZEVFieldPage::OnKillActive() {
  m_editor.WriteLists();
  return CModePropertyPage::OnKillActive();
}

BOOL ZEVFieldPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

BOOL ZEVFieldPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  return m_editor.OnCommand(wParam, lParam) || CModePropertyPage::OnCommand(wParam, lParam);
}
