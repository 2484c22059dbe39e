#pragma once
// A growable off-screen drawing surface: a memory DC compatible with the
// screen and a bitmap that only grows (unless asked to be remade). Windows
// keep one per window class and paint through it.
#include <afxwin.h>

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

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::unique_ptr<CDC> m_pDC;
  std::unique_ptr<CBitmap> m_pBitmap;
  HGDIOBJ m_hOldBitmap = NULL;
};
