#pragma once
// Selects a font into a device context for a scope; the previous font goes
// back while the device context still has its output handle.
#include "DCObjectGuard.h"

class CDCFontGuard : public CDCObjectGuard {
 public:
  CDCFontGuard(CDC* pDC, CFont* pFont) : CDCObjectGuard(pDC), m_bHasFont(pFont != nullptr) {
    if (m_bHasFont && CanRestore() && pFont->GetSafeHandle()) m_pOldFont = m_pDC->SelectObject(pFont);
  }
  ~CDCFontGuard() override {
    if (m_bHasFont && m_pOldFont && CanRestore()) m_pDC->SelectObject(m_pOldFont);
  }
  // Another font for the rest of the scope: the first one's predecessor
  // goes back first, so the destructor still restores the original.
  void SelectFont(CFont* pFont) {
    if (!m_bHasDC) return;
    if (m_bHasFont && m_pOldFont && CanRestore()) m_pDC->SelectObject(m_pOldFont);
    m_pOldFont = nullptr;
    m_bHasFont = pFont != nullptr;
    if (m_bHasFont && CanRestore() && pFont->GetSafeHandle()) m_pOldFont = m_pDC->SelectObject(pFont);
  }

 private:
  bool m_bHasFont;
  CFont* m_pOldFont = nullptr;
};
