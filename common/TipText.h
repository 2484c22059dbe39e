#pragma once
// Fills a tool-tip notification (TTN_NEEDTEXTA or TTN_NEEDTEXTW) with a text
// in its own 80-character buffer and raises the tip window.
#include <afxwin.h>

// The narrow form is cut on a character boundary: a double-byte character is
// kept whole or left out. *pResult (may be null) gets 0.
void FillTipText(NMHDR* pNMHDR, const CString& strText, LRESULT* pResult);
// A tip window 500 pixels wide at most that shows "&" as it stands.
void WidenTip(HWND hTip);
