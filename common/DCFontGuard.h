#pragma once
// Selects a font into a device context for a scope; the previous font goes
// back while the device context still has its output handle.
#include <afxwin.h>

class CDCFontGuard {
 public:
  CDCFontGuard(CDC* pDC, CFont* pFont) : m_pDC(pDC) {
    if (m_pDC && pFont && m_pDC->GetSafeHdc() && pFont->GetSafeHandle())
      m_hOldFont = ::SelectObject(m_pDC->GetSafeHdc(), pFont->GetSafeHandle());
  }
  ~CDCFontGuard() {
    if (m_pDC && m_hOldFont && m_pDC->GetSafeHdc()) ::SelectObject(m_pDC->GetSafeHdc(), m_hOldFont);
  }
  CDCFontGuard(const CDCFontGuard&) = delete;
  CDCFontGuard& operator=(const CDCFontGuard&) = delete;

 private:
  CDC* m_pDC;
  HGDIOBJ m_hOldFont = NULL;
};
