#pragma once
// A pane that steps to another symbol of its list offers it to the page's
// link rule first: on a link page the linked frames show it instead.
#include <afx.h>

class CListID;
class CPageViewWnd;

// "%d,%s": the list's type and identifier text.
CString FormatListLinkText(const CListID& list);
// TRUE when the page shown in pView has a link rule and it took the symbol;
// the caller then leaves its own symbol as it is. strListText names the list
// the symbol came from (FormatListLinkText).
BOOL OpenLinkedSymbolPage(CPageViewWnd* pView, const CString& strSymbol, const CString& strListText);
