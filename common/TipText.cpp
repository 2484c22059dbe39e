/*
 * Copies a text into a tool-tip notification, converting it when the notification is the wide form
 * and leaving it in the ANSI code page otherwise. One overload fills the notification's own buffer
 * and cuts the text to fit, the other points the notification at strings the caller keeps. Both
 * end by clearing the result and raising the tip window.
 */
#include "TipText.h"

#include <commctrl.h>

#include <cstring>
#include <string>

namespace {
constexpr int kTipChars = 80;  // the notification's own buffer, its end included

// The -1 length makes the conversion count the terminator, so n - 1 characters are kept. A failed
// conversion gives 0 and so an empty string.
std::wstring Widen(const CString& strText) {
  std::wstring wide(size_t(strText.GetLength()) + 1, L'\0');
  const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, wide.data(), int(wide.size()));
  wide.resize(n > 0 ? size_t(n - 1) : 0);
  return wide;
}

void RaiseTip(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  if (::IsWindow(pNMHDR->hwndFrom))
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
}
}  // namespace

void FillTipText(NMHDR* pNMHDR, const CString& strText, LRESULT* pResult) {
  if (!pNMHDR) return;
  if (pNMHDR->code == UINT(TTN_NEEDTEXTW)) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    std::wstring wide = Widen(strText);
    if (wide.size() > size_t(kTipChars - 1)) wide.resize(kTipChars - 1);
    wide.copy(pInfo->szText, wide.size());
    pInfo->szText[wide.size()] = 0;
    pInfo->lpszText = pInfo->szText;
  } else {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    int n = 0;
    while (n < strText.GetLength()) {
      // With 78 single bytes followed by a double-byte character, 78 + 2 exceeds 79, so the copy
      // stops at 78 bytes.
      const int step = ::IsDBCSLeadByte(BYTE(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
      if (n + step > kTipChars - 1) break;
      n += step;
    }
    memcpy(pInfo->szText, (LPCSTR)strText, size_t(n));
    pInfo->szText[n] = 0;
    pInfo->lpszText = pInfo->szText;
  }
  RaiseTip(pNMHDR, pResult);
}

void FillTipText(NMHDR* pNMHDR, const CString& strText, CString& strKeptA, std::wstring& strKeptW, LRESULT* pResult) {
  if (!pNMHDR) return;
  if (pNMHDR->code == UINT(TTN_NEEDTEXTW)) {
    // The notification gets only a pointer, so the kept string must stay unchanged while the tip
    // uses it.
    strKeptW = Widen(strText);
    reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = strKeptW.data();
  } else {
    strKeptA = strText;
    reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(strKeptA));
  }
  RaiseTip(pNMHDR, pResult);
}

void WidenTip(HWND hTip) {
  if (!::IsWindow(hTip)) return;
  ::SendMessage(hTip, TTM_SETMAXTIPWIDTH, 0, 500);
  const LONG_PTR style = ::GetWindowLongPtr(hTip, GWL_STYLE);
  ::SetWindowLongPtr(hTip, GWL_STYLE, style | TTS_NOPREFIX);
}
