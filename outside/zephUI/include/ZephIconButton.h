#pragma once
// A push button showing one picture cut from a bitmap strip of the resource
// library in use. The caption stays when the picture cannot be had.
#include <afxwin.h>

class CZephIconButton : public CButton {
 public:
  CZephIconButton() = default;
  ~CZephIconButton() override;
  CZephIconButton(const CZephIconButton&) = delete;
  CZephIconButton& operator=(const CZephIconButton&) = delete;

  // Image nImage (cx x cy) of bitmap nIDBitmap, clrMask transparent. FALSE (and
  // logged) when the bitmap is missing or holds no such image; the button
  // keeps its caption then.
  BOOL SetBitmap(UINT nIDBitmap, int cx, int cy, int nImage, COLORREF clrMask = RGB(192, 192, 192));
  using CButton::SetBitmap;
  // The library's drawing style number (kept; the buttons draw in the system look).
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  int GetStyle() const { return m_nStyle; }
  BOOL HasPicture() const { return m_hIcon != NULL; }

 private:
  HICON m_hIcon = NULL;
  int m_nStyle = 0;
};
