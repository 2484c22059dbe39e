#pragma once
// A growable off-screen drawing surface: a memory DC compatible with the
// screen and a bitmap that only grows (unless asked to be remade). Windows
// keep one per window class and paint through it.
#include <afxwin.h>

#include <functional>
#include <memory>

class COffscreenDC {
 public:
  COffscreenDC() = default;
  virtual ~COffscreenDC();
  COffscreenDC(const COffscreenDC&) = delete;
  COffscreenDC& operator=(const COffscreenDC&) = delete;

  // The memory DC with a bitmap of at least nWidth x nHeight (exactly that
  // with bRecreate); null when a DC or bitmap cannot be made.
  CDC* GetDC(int nWidth, int nHeight, BOOL bRecreate = FALSE);
  void ReleaseBitmap();
  // A WM_PAINT through the surface: draw paints the whole client area into
  // it, the paint DC's clip box is copied out; without a surface draw paints
  // straight into the paint DC.
  void PaintClip(CWnd* pWnd, CDC& dc, const std::function<void(CDC*)>& draw);

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::unique_ptr<CDC> m_pDC;
  std::unique_ptr<CBitmap> m_pBitmap;
  HGDIOBJ m_hOldBitmap = NULL;
};
