#pragma once
// The caption and colours of a symbol's market alert kind (quote field 5):
// kinds 10, 11 and 12 have their own caption and a text/fill colour pair.
#include <afxwin.h>

class CColorScheme;

// FALSE (nothing set) for another kind or without a scheme.
BOOL GetAlertColorPair(int nKind, CString& strCaption, COLORREF& clrText, COLORREF& clrFill, CColorScheme* pScheme);
// The tip text of alert kinds 10, 11 and 12; FALSE (nothing set) for another kind.
BOOL GetAlertKindTip(int nKind, CString* pText);
// The tip text of kinds 10, 11 and 12 as a caption; with a scheme the colour
// is always set to 548, also for another kind. FALSE for another kind or
// without a scheme.
BOOL GetAlertKindCaption(int nKind, CString& strText, COLORREF& clr, CColorScheme* pScheme);
// The colour of such a tip (the kind's text colour); FALSE for an empty tip,
// another kind or without a scheme.
BOOL GetAlertKindColor(int nKind, const CString& strText, COLORREF& clr, CColorScheme* pScheme);
// The status tip of a quote: the action caption of field 5 and field 12, else
// the alert kind's tip; FALSE (empty) for none.
BOOL GetQuoteStatusTip(int nField5, int nField12, CString& strTip);
