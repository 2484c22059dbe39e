#include "MiniTradeDlg.h"

CMiniTradeDlg::~CMiniTradeDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CMiniTradeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HICON icon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2), IMAGE_ICON, 32, 32, 0)))
    SendMessage(WM_SETICON, 1, LPARAM(icon));  // big
  ShowTexts();
  return TRUE;
}

void CMiniTradeDlg::SetOrderTexts(LPCSTR lpszSymbol, LPCSTR lpszOrder, LPCSTR lpszState) {
  m_strSymbol = lpszSymbol ? lpszSymbol : "";
  m_strOrder = lpszOrder ? lpszOrder : "";
  m_strState = lpszState ? lpszState : "";
  ShowTexts();
}

void CMiniTradeDlg::ShowTexts() {
  if (!m_hWnd) return;
  SetDlgItemText(kIdSymbol, m_strSymbol);
  SetDlgItemText(kIdOrder, m_strOrder);
  SetDlgItemText(kIdState, m_strState);
}
