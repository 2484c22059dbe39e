#include "ExchAuthListDlg.h"

#include <cstdlib>

#include "KorrProxy.h"
#include "ResText.h"
#include "VeltProxy.h"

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
  ExchInfo* exch = NULL;
  int count = 0;
  BYTE* auth = NULL;
  int authCount = 0;
  if (!::VeltGetExch(&exch, &count, 1)) count = 0;
  if (!::KorrGetLoginInfoAuth(0, &auth, &authCount)) authCount = 0;
  const KORR_AUTH* items = reinterpret_cast<const KORR_AUTH*>(auth);
  for (int i = 0; i < count && exch; ++i) {
    for (int a = 0; a < authCount; ++a) {
      const CString id(items[a].szID, int(strnlen(items[a].szID, sizeof(items[a].szID))));
      const CString text(items[a].szExchTitle, int(strnlen(items[a].szExchTitle, sizeof(items[a].szExchTitle))));
      if (id.IsEmpty() || std::atoi(id) != exch[i].number || text.IsEmpty()) continue;
      const int row = m_list.InsertItem(m_list.GetItemCount(), CString(exch[i].name, int(strnlen(exch[i].name, sizeof(exch[i].name)))));
      m_list.SetItemText(row, 1, text);
      ++m_nRows;
    }
  }
  if (exch) ::VeltFreeBuffer(exch);
  if (auth) ::KorrFreeBuffer(auth);
  if (m_nRows == 0) EndDialog(IDOK);
  return TRUE;
}
