#include "zwin/LayeredWindow.h"

#include "PaintDetail.h"
#include "WindowObject.h"

BOOL WINAPI SetLayeredWindowAttributes(HWND hwnd, COLORREF, BYTE bAlpha, DWORD dwFlags) {
  zwin::PaintGuard g;
  zwin::Window* w = zwin::CheckWindow(hwnd);
  if (!w || w->isDesktop || !(w->exStyle & WS_EX_LAYERED) || (dwFlags & ~(LWA_ALPHA | LWA_COLORKEY))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwFlags & LWA_COLORKEY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (!(dwFlags & LWA_ALPHA)) return TRUE;
  w->alpha = bAlpha;
  if (!zwin::IsTopLevel(w) || !zwin::ApplyWindowOpacity(w, bAlpha)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags) {
  zwin::PaintGuard g;
  zwin::Window* w = zwin::CheckWindow(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pcrKey) *pcrKey = 0;
  if (pbAlpha) *pbAlpha = w->alpha;
  if (pdwFlags) *pdwFlags = LWA_ALPHA;
  return TRUE;
}
