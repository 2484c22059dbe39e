#include "BenchmarkSetDlg.h"

BEGIN_MESSAGE_MAP(CBenchmarkSetDlg, CDialog)
  ON_BN_CLICKED(CBenchmarkSetDlg::kIdList0, OnChooseList0)
  ON_BN_CLICKED(CBenchmarkSetDlg::kIdList1, OnChooseList1)
END_MESSAGE_MAP()

CBenchmarkSetDlg::CBenchmarkSetDlg(int nShow, int nSel, const CCheckItemList& list0, const CCheckItemList& list1,
                                   CWnd* pParent)
    : CDialog(IDD, pParent), m_nShow(nShow), m_nSel(nSel == 1 ? 1 : 0), m_lists{list0, list1} {}

BOOL CBenchmarkSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_chkShow.SubclassDlgItem(kIdShow, this);
  m_items.SubclassDlgItem(kIdItems, this);
  m_items.SetCheckStyle(BS_AUTOCHECKBOX);
  m_chkShow.SetCheck(m_nShow ? BST_CHECKED : BST_UNCHECKED);
  // A list without symbols cannot be chosen.
  for (int i = 0; i < 2; i++)
    if (CWnd* pRadio = GetDlgItem(i == 0 ? kIdList0 : kIdList1)) pRadio->EnableWindow(m_lists[i].GetCount() > 0);
  CheckRadioButton(kIdList0, kIdList1, m_nSel == 0 ? kIdList0 : kIdList1);
  ShowList(m_nSel);
  return TRUE;
}

void CBenchmarkSetDlg::TakeTicks() {
  if (m_nShown < 0 || !m_items.GetSafeHwnd()) return;
  CCheckItemList& list = m_lists[m_nShown];
  for (int i = 0; i < list.GetCount() && i < m_items.GetCount(); i++) list.SetItemChecked(i, m_items.GetCheck(i) == 1);
}

void CBenchmarkSetDlg::ShowList(int nSel) {
  TakeTicks();
  m_nSel = nSel == 1 ? 1 : 0;
  m_nShown = m_nSel;
  m_items.ResetContent();
  const CCheckItemList& list = m_lists[m_nSel];
  for (int i = 0; i < list.GetCount(); i++) {
    const int line = m_items.AddString(list.GetItemText(i));
    if (line >= 0) m_items.SetCheck(line, list.IsItemChecked(i) ? 1 : 0);
  }
}

void CBenchmarkSetDlg::OnOK() {
  TakeTicks();
  m_nShow = m_chkShow.GetCheck() == BST_CHECKED ? 1 : 0;
  CDialog::OnOK();
}
