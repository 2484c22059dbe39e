#include "ExchAuthListDlg.h"

#include <cstring>

#include "ExchEntitlement.h"
#include "ResText.h"

CExchAuthListDlg::CExchAuthListDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent, 0) {}

BOOL CExchAuthListDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  SetDlgItemText(kIdNotice, LoadText(38882) + "\r\n" + LoadText(38883));
  m_list.SubclassDlgItem(kIdList, this);
  SetResize(kIdNotice, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(kIdList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(IDOK, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
  m_list.InsertColumn(0, LoadText(37098), LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, LoadText(38966), LVCFMT_LEFT, 100);
  for (const EntitledExch& e : GetEntitledExchanges()) {
    const CString text(e.auth.szExchTitle, int(strnlen(e.auth.szExchTitle, sizeof(e.auth.szExchTitle))));
    if (text.IsEmpty()) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), CString(e.exch.name, int(strnlen(e.exch.name, sizeof(e.exch.name)))));
    m_list.SetItemText(row, 1, text);
    ++m_nRows;
  }
  if (m_nRows == 0) EndDialog(IDOK);
  return TRUE;
}
