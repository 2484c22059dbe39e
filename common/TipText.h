#pragma once
// Fills a tool-tip notification (TTN_NEEDTEXTA or TTN_NEEDTEXTW) with a text
// in its own 80-character buffer and raises the tip window.
#include <afxwin.h>

#include <string>

// The narrow form is cut on a character boundary: a double-byte character is
// kept whole or left out. *pResult (may be null) gets 0.
void FillTipText(NMHDR* pNMHDR, const CString& strText, LRESULT* pResult);
// The same for a text of any length, kept in the caller's buffer (the narrow
// or the wide one, by the code) until its next tip.
void FillTipText(NMHDR* pNMHDR, const CString& strText, CString& strKeptA, std::wstring& strKeptW, LRESULT* pResult);
// A tip window 500 pixels wide at most that shows "&" as it stands.
void WidenTip(HWND hTip);
