#include "HtmlMessageDlg.h"

namespace {

constexpr int kButtonWidth = 80, kButtonHeight = 26, kGap = 8;

void PutDword(std::vector<WORD>& t, DWORD v) {
  t.push_back(LOWORD(v));
  t.push_back(HIWORD(v));
}

void PutText(std::vector<WORD>& t, LPCSTR lpszAscii) {
  for (const char* p = lpszAscii; *p; ++p) t.push_back(static_cast<unsigned char>(*p));
  t.push_back(0);
}

// One button item (class 0x0080), on a DWORD boundary as the layout asks.
void PutButton(std::vector<WORD>& t, UINT nID, LPCSTR lpszText, DWORD dwStyle) {
  if (t.size() % 2) t.push_back(0);
  PutDword(t, WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwStyle);
  PutDword(t, 0);
  for (int i = 0; i < 4; i++) t.push_back(0);  // placed by Layout
  t.push_back(static_cast<WORD>(nID));
  t.push_back(0xFFFF);
  t.push_back(0x0080);
  PutText(t, lpszText);
  t.push_back(0);  // no creation data
}

}  // namespace

BEGIN_MESSAGE_MAP(CHtmlMessageDlg, CDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CHtmlMessageDlg::CHtmlMessageDlg(CWnd* pParent, int nWidth, int nHeight)
    : CDialog(), m_nWidth(nWidth > 0 ? nWidth : 480), m_nHeight(nHeight > 0 ? nHeight : 240) {
  m_pParentWnd = pParent;
}

void CHtmlMessageDlg::SetSize(int nWidth, int nHeight) {
  if (nWidth > 0) m_nWidth = nWidth;
  if (nHeight > 0) m_nHeight = nHeight;
}

INT_PTR CHtmlMessageDlg::DoModal() {
  m_template.clear();
  PutDword(m_template, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME);
  PutDword(m_template, 0);
  m_template.push_back(m_nButtonMode == 1 ? 2 : 1);  // items
  for (int i = 0; i < 4; i++) m_template.push_back(0);  // sized in OnInitDialog
  m_template.push_back(0);  // no menu
  m_template.push_back(0);  // the dialog class
  m_template.push_back(0);  // the caption is set in OnInitDialog (a code-page text)
  PutButton(m_template, IDOK, "OK", BS_DEFPUSHBUTTON);
  if (m_nButtonMode == 1) PutButton(m_template, IDCANCEL, "Cancel", BS_PUSHBUTTON);
  if (!InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), m_pParentWnd)) return -1;
  return CDialog::DoModal();
}

BOOL CHtmlMessageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  if (GetDlgItem(IDOK)) GetDlgItem(IDOK)->SetWindowText("確定");
  if (GetDlgItem(IDCANCEL)) GetDlgItem(IDCANCEL)->SetWindowText("取消");
  CRect outer(0, 0, m_nWidth, m_nHeight);
  ::AdjustWindowRectEx(&outer, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(NULL, 0, 0, outer.Width(), outer.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
  if (m_wndHtml.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), this, kIdView)) {
    if (m_strUrl.IsEmpty() || !m_wndHtml.Navigate(m_strUrl)) m_wndHtml.SetHTML(m_strHtml);
  }
  CRect client;
  GetClientRect(&client);
  Layout(client.Width(), client.Height());
  return TRUE;
}

void CHtmlMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  Layout(cx, cy);
}

void CHtmlMessageDlg::Layout(int cx, int cy) {
  const int buttonTop = cy - kGap - kButtonHeight;
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.MoveWindow(0, 0, cx, buttonTop - kGap > 0 ? buttonTop - kGap : 0);
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  int right = cx - kGap;
  if (cancel) {
    cancel->MoveWindow(right - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    right -= kButtonWidth + kGap;
  }
  if (ok) ok->MoveWindow(right - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}
