#include "ReopenPagesDlg.h"

#include <commctrl.h>

namespace {
const UINT kCmdActivateFrame = 6014;
// The list view's macros, outside the dialog's own SendMessage.
void SetChecks(HWND list) { ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT); }
void SetCheck(HWND list, int i, BOOL b) { ListView_SetCheckState(list, i, b); }
BOOL GetCheck(HWND list, int i) { return ListView_GetCheckState(list, i); }
int Count(HWND list) { return ListView_GetItemCount(list); }
void Clear(HWND list) { ListView_DeleteAllItems(list); }
}

BEGIN_MESSAGE_MAP(CReopenPagesDlg, CDialog)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CReopenPagesDlg::CReopenPagesDlg(CWnd* pFrame, const CStringArray& arrPages, CStringArray& arrChosen)
    : CDialog(IDD, pFrame), m_pFrame(pFrame), m_arrPages(arrPages), m_arrChosen(arrChosen) {}

BOOL CReopenPagesDlg::Create(CWnd* pParent) {
  if (!CDialog::Create(IDD, pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  CenterWindow();
  return TRUE;
}

BOOL CReopenPagesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
  SetChecks(list);
  LVCOLUMNA col{};
  col.mask = LVCF_WIDTH;
  CRect rc;
  ::GetClientRect(list, &rc);
  col.cx = rc.Width() - 4;
  ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
  FillList();
  return TRUE;
}

void CReopenPagesDlg::FillList() {
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
  Clear(list);
  for (int i = 0; i + 1 < m_arrPages.GetSize(); i += 2) {
    if (m_arrPages[i].IsEmpty() || m_arrPages[i + 1].IsEmpty()) continue;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = Count(list);
    item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(m_arrPages[i]));
    item.lParam = i;
    const int at = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    SetCheck(list, at, TRUE);
  }
}

void CReopenPagesDlg::Finish(BOOL bKeep) {
  m_arrChosen.RemoveAll();
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
  const int n = bKeep ? Count(list) : 0;
  for (int i = 0; i < n; i++) {
    if (!GetCheck(list, i)) continue;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const int at = static_cast<int>(item.lParam);
    if (at + 1 < m_arrPages.GetSize()) m_arrChosen.Add(m_arrPages[at] + ";" + m_arrPages[at + 1]);
  }
  CWnd* frame = m_pFrame;
  DestroyWindow();
  if (frame && ::IsWindow(frame->m_hWnd)) frame->PostMessage(WM_COMMAND, kCmdActivateFrame, 0);
}

void CReopenPagesDlg::OnOK() { Finish(TRUE); }
void CReopenPagesDlg::OnCancel() { Finish(FALSE); }
