// The dialog item calls: lookup by id, texts, numbers, check states, dialog units.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "DialogDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"

using namespace zwin;

namespace {
// Rounds half away from zero, as MulDiv does.
LONG Scale(LONG v, int num, int den) {
  long long p = static_cast<long long>(v) * num;
  // Integer division truncates toward zero, so a negative product is negated, rounded and negated
  // back. Scale(-3, 6, 4) has p = -18 and gives -((18 + 2) / 4) = -5, the mirror image of 5 for
  // +3.
  return static_cast<LONG>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}
}  // namespace

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  HWND c = GetDlgItem(hDlg, nIDDlgItem);
  if (!c) {
    // A missing control still leaves a terminated, empty string, so the caller's buffer is
    // readable after a 0 return.
    if (lpString && cchMax > 0) lpString[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(c, lpString, cchMax));
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND c = GetDlgItem(hDlg, nIDDlgItem);
  return c ? SetWindowTextA(c, lpString) : FALSE;
}

UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  // Zero is also a valid number, so only this flag tells success from failure. It is cleared first
  // so that each early return below reports failure.
  if (lpTranslated) *lpTranslated = FALSE;
  HWND c = GetDlgItem(hDlg, nIDDlgItem);
  if (!c) return 0;
  char buf[64];
  int n = GetWindowTextA(c, buf, sizeof buf);
  if (n >= static_cast<int>(sizeof buf) - 1) return 0;  // longer than any number
  const char* p = buf;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (bSigned && *p == '-') {
    negative = true;
    ++p;
  }
  // At least one digit is required, so an empty text or a lone "-" fails. The cast matters because
  // isdigit is undefined for negative char values.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  unsigned long long v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Testing after each digit keeps v within 32 bits before the next step, so the 64-bit product
    // cannot overflow. "4294967296" stops here.
    if (v > UINT_MAX) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not when
  // bSigned is set.
  if (bSigned && v > (negative ? 2147483648ULL : 2147483647ULL)) return 0;
  if (lpTranslated) *lpTranslated = TRUE;
  // A negative result travels as its two's complement bits: "-5" returns 4294967291, which the
  // caller casts back to int.
  if (negative) return static_cast<UINT>(-static_cast<long long>(v));
  return static_cast<UINT>(v);
}

BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  char buf[16];
  // bSigned decides how the same bits are shown: 0xFFFFFFFF is written as "-1" here and as
  // "4294967295" below. Both fit in the 16 bytes.
  if (bSigned) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(uValue));
  else std::snprintf(buf, sizeof buf, "%u", uValue);
  return SetDlgItemTextA(hDlg, nIDDlgItem, buf);
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND c = GetDlgItem(hDlg, nIDButton);
  if (!c) return FALSE;
  SendMessageA(c, kBmSetCheck, uCheck, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  HWND c = GetDlgItem(hDlg, nIDButton);
  return c ? static_cast<UINT>(SendMessageA(c, kBmGetCheck, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  if (!IsWindow(hDlg)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(c);
    // Both ends of the range are inclusive, and ids outside it keep their state. The comparison
    // itself is the check value, 1 or 0, so an nIDCheckButton outside the range clears the whole
    // group.
    if (id >= nIDFirstButton && id <= nIDLastButton) SendMessageA(c, kBmSetCheck, id == nIDCheckButton, 0);
  }
  return TRUE;
}

LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(hDlg, nIDDlgItem);
  return c ? SendMessageA(c, Msg, wParam, lParam) : 0;
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
  int x, y;
  if (!lpRect || !DialogBaseUnits(hDlg, &x, &y)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
  // height. With base units 6 by 13, left = 50 becomes 75 and top = 14 becomes 23 (22.75 rounded).
  lpRect->left = Scale(lpRect->left, x, 4);
  lpRect->right = Scale(lpRect->right, x, 4);
  lpRect->top = Scale(lpRect->top, y, 8);
  lpRect->bottom = Scale(lpRect->bottom, y, 8);
  return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) {
  // Computed on the first call and kept for the life of the process; the width is in the low word,
  // the height in the high word.
  static const LONG units = [] {
    int x, y;
    SystemBaseUnits(&x, &y);
    return static_cast<LONG>(MAKELONG(x, y));
  }();
  return units;
}
