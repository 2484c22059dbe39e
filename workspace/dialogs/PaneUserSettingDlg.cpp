/*
 * Carries the per-pane settings between the members and the check boxes: they are filled when the
 * dialog opens and read back, as 0 or 1, only on OK.
 */
#include "PaneUserSettingDlg.h"

CPaneUserSettingDlg::CPaneUserSettingDlg(CWnd* pParent, int nKind) : CDialog(IDD, pParent), m_nKind(nKind) {}

BOOL CPaneUserSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto check = [this](int nID, int nValue) { CheckDlgButton(nID, nValue ? BST_CHECKED : BST_UNCHECKED); };
  check(IDC_FONT, m_nUserFont);
  check(IDC_SYMBOL, m_nUserSymbol);
  check(IDC_LIST, m_nUserList);
  check(IDC_TRADEBAR, m_nSyncTradeBar);
  // The trade bar switch keeps its state where it does not apply.
  if (m_nKind != 1 && m_nKind != 10)
    if (CWnd* p = GetDlgItem(IDC_TRADEBAR)) p->EnableWindow(FALSE);
  struct Own {
    int id, kind, value;
  } own[] = {{IDC_SUBMODE, 1, m_nUserSubMode}, {IDC_DUALSYMBOL, 10, m_nUserDualSymbol}};
  // A box that belongs to another kind is greyed and also cleared, so OK writes 0 to its member.
  // With kind 10, a sub-mode of 1 comes back as 0 while the second symbol keeps its tick.
  for (const Own& o : own) {
    if (CWnd* p = GetDlgItem(o.id)) p->EnableWindow(m_nKind == o.kind);
    check(o.id, m_nKind == o.kind ? o.value : 0);
  }
  return TRUE;
}

void CPaneUserSettingDlg::OnOK() {
  auto checked = [this](int nID) { return IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0; };
  m_nUserFont = checked(IDC_FONT);
  m_nUserSymbol = checked(IDC_SYMBOL);
  m_nUserList = checked(IDC_LIST);
  m_nUserSubMode = checked(IDC_SUBMODE);
  m_nUserDualSymbol = checked(IDC_DUALSYMBOL);
  m_nSyncTradeBar = checked(IDC_TRADEBAR);
  CDialog::OnOK();
}
