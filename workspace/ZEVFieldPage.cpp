#include "ZEVFieldPage.h"

#include "ChooserButtons.h"
#include "ZEVSettingSheet.h"

namespace {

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

CString Load(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZEVFieldPage, CModePropertyPage)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
  ON_LBN_SELCHANGE(kChosen, OnChosenSel)
  ON_BN_CLICKED(kShowName, OnNameClicked)
END_MESSAGE_MAP()

CString ZEVFieldPage::FieldText(int v) {
  CString s = v <= 0 ? Load(static_cast<UINT>(63831 - v)) : Load(static_cast<UINT>(42002 + v));
  s.Remove('%');
  return s;
}

ZEVModeData* ZEVFieldPage::Copy() const {
  auto* pSheet = dynamic_cast<ZEVSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

CStringArray& ZEVFieldPage::ActiveSelect(ZEVModeData& d) const {
  return d.GetUIType() == 1 ? d.GetAlertSelectField() : d.GetSelectField();
}

CStringArray& ZEVFieldPage::ActiveCheck(ZEVModeData& d) const {
  return d.GetUIType() == 1 ? d.GetAlertCheckField() : d.GetCheckField();
}

void ZEVFieldPage::Tell(UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(this, nID, MB_OK | MB_ICONINFORMATION);
}

BOOL ZEVFieldPage::OnInitDialog() {
  chooser::AttachControls(this, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
  m_cbName.SubclassDlgItem(kNameField, this);
  CModePropertyPage::OnInitDialog();
  if (!chooser::InitMoveButtons(this, m_tip, m_btnUp, m_btnDown)) return FALSE;
  LoadFromModeData();
  return TRUE;
}

BOOL ZEVFieldPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

// A field is chosen when its item value is in the list: texts of the two kinds may match.
BOOL ZEVFieldPage::IsChosen(DWORD_PTR item) const {
  for (int i = 0; i < m_lbChosen.GetCount(); i++)
    if (m_lbChosen.GetItemData(i) == item) return TRUE;
  return FALSE;
}

void ZEVFieldPage::FillAvailableFields() {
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
      const CString text = Load(static_cast<UINT>(63820 + i));
      if (text.IsEmpty()) continue;
      if (!Listed(v)) Add(text, i);
      i++;
    }
  }
}

void ZEVFieldPage::FillChosenFields() {
  ZEVModeData* pCopy = Copy();
  m_lbChosen.ResetContent();
  if (!pCopy) return;
  const CStringArray& sel = ActiveSelect(*pCopy);
  for (INT_PTR k = 0; k < sel.GetSize(); k++) {
    const int v = atoi(sel[k]);
    if (v == 10) continue;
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
  chooser::UpdateMove(this, m_lbChosen, m_lbChosen.GetCurSel());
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

void ZEVFieldPage::LoadFromModeData() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  CheckDlgButton(kShowID, pCopy->GetShowSymbolIDField() ? 1 : 0);
  CheckDlgButton(kShowName, pCopy->GetShowSymbolnNameField() ? 1 : 0);
  m_cbName.ResetContent();
  for (int i = 0; i <= 4; i++) {
    const int at = m_cbName.AddString(Load(i == 0 ? 42003 : static_cast<UINT>(42013 + i)));
    m_cbName.SetItemData(at, static_cast<DWORD_PTR>(i));
    if (pCopy->GetNameField() == i) m_cbName.SetCurSel(at);
  }
  m_cbName.EnableWindow(IsDlgButtonChecked(kShowName));
  FillAvailableFields();
  FillChosenFields();
  chooser::UpdateAddRemove(this, m_lbAvailable, m_lbChosen);
}

BOOL ZEVFieldPage::OnSetActive() {
  if (GetSafeHwnd()) {
    FillAvailableFields();
    FillChosenFields();
    chooser::UpdateAddRemove(this, m_lbAvailable, m_lbChosen);
  }
  return CModePropertyPage::OnSetActive();
}

void ZEVFieldPage::WriteLists() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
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

BOOL ZEVFieldPage::OnKillActive() {
  WriteLists();
  return CModePropertyPage::OnKillActive();
}

BOOL ZEVFieldPage::SaveToModeData() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return TRUE;  // a page never shown keeps the copy as it is
  const BOOL id = IsDlgButtonChecked(kShowID), name = IsDlgButtonChecked(kShowName);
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

BOOL ZEVFieldPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

void ZEVFieldPage::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  const DWORD_PTR item = m_lbAvailable.GetItemData(sel);
  if (IsChosen(item)) {
    if (CWnd* p = GetDlgItem(kRemove)) p->SetFocus();
    if (CWnd* p = GetDlgItem(kAdd)) p->EnableWindow(FALSE);
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  const int cur = m_lbChosen.GetCurSel();
  const int at = m_lbChosen.InsertString(cur < 0 ? -1 : cur + 1, text);
  m_lbChosen.SetItemData(at, item);
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  chooser::UpdateMove(this, m_lbChosen, at);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  m_lbAvailable.SetCurSel(n == 0 ? -1 : sel < n ? sel : n - 1);
  WriteLists();
  chooser::UpdateAddRemove(this, m_lbAvailable, m_lbChosen);
}

void ZEVFieldPage::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  m_lbChosen.DeleteString(sel);
  WriteLists();
  FillAvailableFields();
  FillChosenFields();
  chooser::UpdateAddRemove(this, m_lbAvailable, m_lbChosen);
}

void ZEVFieldPage::Move(int nBy) {
  if (!chooser::MoveSelected(this, m_lbChosen, nBy)) Tell(kNoSelection);
}

void ZEVFieldPage::OnUp() { Move(-1); }
void ZEVFieldPage::OnDown() { Move(1); }
void ZEVFieldPage::OnChosenSel() { chooser::UpdateMove(this, m_lbChosen, m_lbChosen.GetCurSel()); }
void ZEVFieldPage::OnNameClicked() { m_cbName.EnableWindow(IsDlgButtonChecked(kShowName)); }
