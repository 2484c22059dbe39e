#pragma once
// What the dialog manager's files share: per-dialog state and the focus helpers.
#include "winuser.h"

namespace zwin {

// Button messages and styles the dialog manager sends to controls.
constexpr UINT kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1, kBmSetStyle = 0x00F4, kBmClick = 0x00F5;
constexpr UINT kEmSetSel = 0x00B1;
constexpr WORD kBnClicked = 0;
constexpr DWORD kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoRadioButton = 0x9, kBsTypeMask = 0xF;
constexpr DWORD kSsNoPrefix = 0x80;

// True for a window made by the dialog manager (its state exists).
bool IsDialogWindow(HWND hwnd);
// The dialog that IsDialogMessage navigates for hDlg: DS_CONTROL pages belong to their sheet.
HWND NavigationRoot(HWND hDlg);
// The control's WM_GETDLGCODE answer (0 for no window).
UINT DlgCode(HWND ctl, WPARAM key = 0, MSG* msg = nullptr);
// Moves the focus to a control as the dialog manager does: select-all for edits when asked,
// and the default push button's look follows the focus.
void DlgSetFocus(HWND hDlg, HWND ctl, bool selectAll);
// The default push button id from DM_GETDEFID, or 0.
int DefaultId(HWND hDlg);
// Remembers where the focus was, for the next activation.
void SaveDialogFocus(HWND hDlg);

}  // namespace zwin

namespace zwin {
// The dialog's base units; false for a window that is not a dialog.
bool DialogBaseUnits(HWND hDlg, int* x, int* y);
// The base units of the system font (GetDialogBaseUnits).
void SystemBaseUnits(int* x, int* y);
}  // namespace zwin
