#pragma once
// A tool tip's need-text notice (TTN_NEEDTEXTA or W) answered in the notice's
// own character set: the narrow form points at `text`, the wide one at
// `wide`; the caller keeps both until the tip has copied them.
#include <afxwin.h>

#include <string>

void SetToolTipNeedText(NMHDR* pNMHDR, const CString& text, std::wstring& wide);
