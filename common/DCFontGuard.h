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
  // Another font for the rest of the scope: the first one's predecessor
  // goes back first, so the destructor still restores the original.
  void SelectFont(CFont* pFont) {
    if (!m_pDC || !m_pDC->GetSafeHdc()) return;
    if (m_hOldFont) ::SelectObject(m_pDC->GetSafeHdc(), m_hOldFont);
    m_hOldFont = NULL;
    if (pFont && pFont->GetSafeHandle()) m_hOldFont = ::SelectObject(m_pDC->GetSafeHdc(), pFont->GetSafeHandle());
  }
  CDCFontGuard(const CDCFontGuard&) = delete;
  CDCFontGuard& operator=(const CDCFontGuard&) = delete;

 private:
  CDC* m_pDC;
  HGDIOBJ m_hOldFont = NULL;
};
