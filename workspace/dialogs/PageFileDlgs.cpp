#include "PageFileDlgs.h"

namespace {

// The file name without its folder and extension.
CString TitleOf(const CString& path) {
  CString name = path.Mid(path.ReverseFind('\\') + 1);
  const int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

int AddItem(HWND dlg, int id, const CString& text) {
  return static_cast<int>(::SendDlgItemMessageA(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)text)));
}

int CurSel(HWND dlg, int id) { return static_cast<int>(::SendDlgItemMessageA(dlg, id, LB_GETCURSEL, 0, 0)); }

}  // namespace

BOOL CPageLayoutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AddItem(m_hWnd, IDC_LIST, "Blank");
  ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_SETCURSEL, 0, 0);
  return TRUE;
}

void CPageLayoutDlg::OnOK() {
  const int sel = CurSel(m_hWnd, IDC_LIST);
  if (sel < 0) return;
  char text[260] = "";
  if (::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_GETTEXTLEN, sel, 0) >= LRESULT(sizeof text)) return;
  ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_GETTEXT, sel, reinterpret_cast<LPARAM>(text));
  m_strName = text;
  m_bFromResource = FALSE;
  CDialog::OnOK();
}

BOOL COpenPageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < m_arrFiles.GetSize(); i++) {
    const int at = AddItem(m_hWnd, IDC_LIST, TitleOf(m_arrFiles[i]));
    if (at >= 0) ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_SETITEMDATA, at, i);
  }
  const BOOL any = m_arrFiles.GetSize() > 0;
  if (any) ::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_SETCURSEL, 0, 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), any);
  return TRUE;
}

void COpenPageDlg::OnOK() {
  const int sel = CurSel(m_hWnd, IDC_LIST);
  if (sel < 0) return;
  const int index = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_GETITEMDATA, sel, 0));
  if (index < 0 || index >= m_arrFiles.GetSize()) return;
  m_strPath = m_arrFiles[index];
  CDialog::OnOK();
}
