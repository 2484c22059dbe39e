#include <afxdlgs.h>
#include <afxwin.h>

#include "zephDoModal.h"

int zephDoModal(CDialog* pDlg, int, int, int) { return pDlg ? static_cast<int>(pDlg->DoModal()) : -1; }

int zephDoModal(CPropertySheet* pSheet, int, int, int) { return pSheet ? static_cast<int>(pSheet->DoModal()) : -1; }
