/*
 * Points a tool tip's need-text notice at text in the character set the notice asks for.
 */
#include "ToolTipNeedText.h"

#include <commctrl.h>

#include <algorithm>

void SetToolTipNeedText(NMHDR* pNMHDR, const CString& text, std::wstring& wide) {
  if (pNMHDR->code == UINT(TTN_NEEDTEXTA)) {
    reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
    return;
  }
  // The count includes the terminating NUL; a failed conversion (0) still leaves one NUL, so the
  // tip is empty.
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  wide.assign(static_cast<size_t>(std::max(n, 1)), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = wide.data();
}
