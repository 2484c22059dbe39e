#include "ZephIconButton.h"

#include <commctrl.h>

#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

CZephIconButton::~CZephIconButton() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

BOOL CZephIconButton::SetBitmap(UINT nIDBitmap, int cx, int cy, int nImage, COLORREF clrMask) {
  CBitmap strip;
  if (cx <= 0 || cy <= 0 || nImage < 0 || !strip.LoadBitmap(nIDBitmap)) {
    Log()(16).Write("CZephIconButton - bitmap %u is missing", nIDBitmap);
    return FALSE;
  }
  HIMAGELIST list = ::ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, 8, 0);
  if (!list) return FALSE;
  HICON icon = NULL;
  if (::ImageList_AddMasked(list, (HBITMAP)strip.GetSafeHandle(), clrMask) >= 0 && nImage < ::ImageList_GetImageCount(list))
    icon = ::ImageList_GetIcon(list, nImage, ILD_NORMAL);
  ::ImageList_Destroy(list);
  if (!icon) {
    Log()(16).Write("CZephIconButton - bitmap %u has no image %d", nIDBitmap, nImage);
    return FALSE;
  }
  if (m_hWnd) {
    // A picture button: the icon in place of the caption (kept as its text).
    ModifyStyle(BS_BITMAP, BS_ICON);
    SetIcon(icon);
    Invalidate();
  }
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = icon;
  return TRUE;
}
