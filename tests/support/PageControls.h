#pragma once
// What a test does to a property sheet's page as a user would: clicks a
// button, reads a check box's state and whether a control takes input, and
// presses the sheet's OK (whether the sheet then closed).
#include <afxdlgs.h>

namespace pagetest {

inline void Click(HWND page, int id) { ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
inline bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
inline bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
inline bool PressOk(CPropertySheet& sheet) {
  sheet.PressButton(PSBTN_OK);
  return sheet.m_hWnd == NULL;
}

}  // namespace pagetest
