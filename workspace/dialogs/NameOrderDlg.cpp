#include "NameOrderDlg.h"

CNameOrderDlg::CNameOrderDlg(CStringArray& names, CUIntArray& order, CWnd* pOwner, UINT nCaption)
    : CDialog(IDD, pOwner), m_names(names), m_order(order), m_nCaption(nCaption) {}

int CNameOrderDlg::Selected() const {
  return static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_GETCURSEL, 0, 0));
}

void CNameOrderDlg::Fill(int nSel) {
  m_bFilling = TRUE;
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (INT_PTR i = 0; i < m_workNames.GetSize(); i++)
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_workNames[i])));
  ::SendMessageA(list, LB_SETCURSEL, nSel, 0);
  SetDlgItemText(IDC_NAME, nSel >= 0 && nSel < m_workNames.GetSize() ? m_workNames[nSel] : CString());
  m_bFilling = FALSE;
}

BOOL CNameOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString strCaption;
  if (strCaption.LoadString(m_nCaption)) SetWindowText(strCaption);
  m_workNames.Copy(m_names);
  m_workOrder.RemoveAll();
  for (INT_PTR i = 0; i < m_names.GetSize(); i++)
    m_workOrder.Add(i < m_order.GetSize() ? m_order[i] : UINT(i));
  if (m_nActive < 0 || m_nActive >= m_workNames.GetSize()) m_nActive = 0;
  Fill(m_nActive);
  return TRUE;
}

void CNameOrderDlg::Move(int nDelta) {
  const int i = Selected();
  const int j = i + nDelta;
  if (i < 0 || j < 0 || j >= m_workNames.GetSize()) return;
  const CString strName = m_workNames[i];
  m_workNames[i] = m_workNames[j];
  m_workNames[j] = strName;
  const UINT nOld = m_workOrder[i];
  m_workOrder[i] = m_workOrder[j];
  m_workOrder[j] = nOld;
  if (m_nActive == i)
    m_nActive = j;
  else if (m_nActive == j)
    m_nActive = i;
  Fill(j);
}

BOOL CNameOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == IDC_UP || nID == IDC_DOWN) {
    Move(nID == IDC_UP ? -1 : 1);
    return TRUE;
  }
  if (nID == IDC_LIST && nCode == LBN_SELCHANGE) {
    const int i = Selected();
    m_bFilling = TRUE;
    SetDlgItemText(IDC_NAME, i >= 0 ? m_workNames[i] : CString());
    m_bFilling = FALSE;
    return TRUE;
  }
  if (nID == IDC_NAME && nCode == EN_CHANGE && !m_bFilling) {
    const int i = Selected();
    CString strName;
    GetDlgItemText(IDC_NAME, strName);
    strName.Trim();
    // An empty name keeps the old one.
    if (i >= 0 && !strName.IsEmpty()) {
      m_workNames[i] = strName;
      m_bFilling = TRUE;
      ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_DELETESTRING, i, 0);
      ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strName)));
      ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_SETCURSEL, i, 0);
      m_bFilling = FALSE;
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CNameOrderDlg::OnOK() {
  m_names.Copy(m_workNames);
  m_order.Copy(m_workOrder);
  CDialog::OnOK();
}
