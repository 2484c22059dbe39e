/*
 * Builds the trigger sources with a state for each, shows them as check boxes and keeps the ticks
 * in step with the items. BuildItems works without a window, the dialog edits its own copy, and
 * CheckedIds turns the result of GetItems back into ids. The code relies on row i of the list box
 * being item i.
 */
#include "AlertSourceDlg.h"

#include <algorithm>

#include "ZEVModeData.h"

BEGIN_MESSAGE_MAP(CAlertSourceDlg, CDialog)
  ON_CLBN_CHKCHANGE(CAlertSourceDlg::kIdList, OnCheckChange)
END_MESSAGE_MAP()

std::vector<CAlertSourceDlg::Item> CAlertSourceDlg::BuildItems(const std::vector<int>& chosen) {
  const auto& hooks = GetZEVModeDataHooks();
  std::vector<Item> items;
  for (int id = 0; id <= 1; id++) {
    Item it{id, hooks.fnTriggerSourceName ? hooks.fnTriggerSourceName(id) : CString(), 0};
    if (it.strName.IsEmpty()) continue;
    // Not allowed wins over chosen: if id 1 is in chosen but refused, it still gets -1 and
    // CheckedIds leaves it out.
    if (hooks.fnTriggerSourceAllowed && !hooks.fnTriggerSourceAllowed(id)) it.nState = -1;
    else if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) it.nState = 1;
    items.push_back(it);
  }
  return items;
}

std::vector<int> CAlertSourceDlg::CheckedIds(const std::vector<Item>& items) {
  std::vector<int> ids;
  for (const Item& it : items)
    if (it.nState == 1) ids.push_back(it.nId);
  return ids;
}

CAlertSourceDlg::CAlertSourceDlg(std::vector<Item> items, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_items(std::move(items)) {}

BOOL CAlertSourceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(kIdList, this);
  m_list.SetCheckStyle(BS_AUTOCHECKBOX);
  m_list.ResetContent();
  for (size_t i = 0; i < m_items.size(); i++) {
    const int at = m_list.AddString(m_items[i].strName);
    m_list.SetCheck(at, m_items[i].nState == 1 ? 1 : 0);
    m_list.Enable(at, m_items[i].nState != -1);
  }
  return TRUE;
}

void CAlertSourceDlg::OnCheckChange() {
  for (int i = 0; i < m_list.GetCount() && i < static_cast<int>(m_items.size()); i++)
    if (m_items[static_cast<size_t>(i)].nState != -1) m_items[static_cast<size_t>(i)].nState = m_list.GetCheck(i) ? 1 : 0;
}

void CAlertSourceDlg::OnOK() {
  // Reads the boxes once more so the test below sees the current ticks; without one, the return
  // skips CDialog::OnOK and the dialog stays open.
  if (m_list.m_hWnd) OnCheckChange();
  if (CheckedIds(m_items).empty()) {
    CString text;
    text.LoadString(kIdsNoSource);
    MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CDialog::OnOK();
}
