#pragma once
// The maker's common library: running the program's dialogs modally.
class CDialog;
class CPropertySheet;

// Runs a dialog or sheet modally and answers its result (1 = OK). The three
// option values are the library's; callers pass 0, 1, 0 and none changes how
// the dialog runs.
int zephDoModal(CDialog* pDlg, int nOption1 = 0, int nOption2 = 1, int nOption3 = 0);
int zephDoModal(CPropertySheet* pSheet, int nOption1 = 0, int nOption2 = 1, int nOption3 = 0);
