/*
 * Edits copies of two parallel lists, names and addresses, in which row n of the list view is
 * entry n of both arrays. The arrays hold the data and the list view only mirrors it, so OnSet and
 * OnClear change the arrays first and then call ShowRow. Choosing a row copies its texts into the
 * edits. Text typed there reaches the arrays only through OnSet, so GetUrls and GetNames don't
 * include typing that was never set.
 */
#include "CommonPagesDlg.h"

#include <commctrl.h>
#include "FrameText.h"

namespace {

const UINT kIdsColName = 3985, kIdsColUrl = 3986;

using frame_text::Text;

// The list view's calls, outside the dialog's own SendMessage.
void InsertColumn(HWND list, int i, int cx, const CString& title) {
  LVCOLUMNA col{};
  col.mask = LVCF_WIDTH | LVCF_TEXT;
  col.cx = cx;
  col.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(title));
  ::SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
}
void SetCell(HWND list, int row, int col, const CString& text) {
  LVITEMA item{};
  item.iSubItem = col;
  item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
  ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

BEGIN_MESSAGE_MAP(CCommonPagesDlg, CDialog)
  ON_BN_CLICKED(IDC_SET, OnSet)
  ON_BN_CLICKED(IDC_CLEAR, OnClear)
END_MESSAGE_MAP()

CCommonPagesDlg::CCommonPagesDlg(CWnd* pParent, const CStringArray& arrUrls, const CStringArray& arrNames)
    : CDialog(IDD, pParent) {
  m_arrUrls.SetSize(kCount);
  m_arrNames.SetSize(kCount);
  // Both arrays get exactly kCount entries whatever the caller passes: missing ones stay empty,
  // and those past the twentieth are dropped.
  for (int i = 0; i < kCount; i++) {
    if (i < arrUrls.GetSize()) m_arrUrls[i] = arrUrls[i];
    if (i < arrNames.GetSize()) m_arrNames[i] = arrNames[i];
  }
}

BOOL CCommonPagesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
  ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  CRect rc;
  ::GetClientRect(list, &rc);
  InsertColumn(list, 0, 30, "#");
  InsertColumn(list, 1, rc.Width() / 3, Text(kIdsColName));
  // The address column takes what is left, less room for a vertical scroll bar. With a client
  // width of 430 and a bar of 17, the columns are 30, 143 and 236.
  InsertColumn(list, 2, rc.Width() - 30 - rc.Width() / 3 - ::GetSystemMetrics(SM_CXVSCROLL) - 4, Text(kIdsColUrl));
  for (int i = 0; i < kCount; i++) {
    CString n;
    n.Format("%d", i + 1);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(n));
    ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The row must be inserted first, as LVM_SETITEMTEXT fills cells of an existing item only.
    ShowRow(i);
  }
  return TRUE;
}

void CCommonPagesDlg::ShowRow(int nRow) {
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
  SetCell(list, nRow, 1, m_arrNames[nRow]);
  SetCell(list, nRow, 2, m_arrUrls[nRow]);
}

int CCommonPagesDlg::Selected() const {
  // Searching from -1 starts before the first row; the result is -1 when no row is selected.
  return static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, IDC_LIST), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

// A row chosen: its texts go to the edits.
BOOL CCommonPagesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_LIST && hdr->code == LVN_ITEMCHANGED) {
    const int row = Selected();
    // The notice also comes when a row loses its selection. Selected may then give -1, and the
    // edits keep their texts.
    if (row >= 0 && row < kCount) {
      SetDlgItemText(IDC_NAME, m_arrNames[row]);
      SetDlgItemText(IDC_URL, m_arrUrls[row]);
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCommonPagesDlg::OnSet() {
  const int row = Selected();
  if (row < 0 || row >= kCount) return;
  GetDlgItemText(IDC_NAME, m_arrNames[row]);
  GetDlgItemText(IDC_URL, m_arrUrls[row]);
  // Trimmed after reading, so a text of blanks alone counts as empty.
  m_arrNames[row].Trim();
  m_arrUrls[row].Trim();
  ShowRow(row);
}

void CCommonPagesDlg::OnClear() {
  const int row = Selected();
  if (row < 0 || row >= kCount) return;
  m_arrNames[row].Empty();
  m_arrUrls[row].Empty();
  SetDlgItemText(IDC_NAME, "");
  SetDlgItemText(IDC_URL, "");
  ShowRow(row);
}
