#pragma once
// Selects a drawing object into a device context for a scope and puts the
// previous object back.
#include "DCObjectGuard.h"

class CGdiObjectSelector : public CDCObjectGuard {
 public:
  CGdiObjectSelector(CDC* pDC, CGdiObject* pObject) : CDCObjectGuard(pDC), m_bHasObject(pObject != nullptr) {
    if (m_bHasObject && CanRestore()) m_pOldObject = ::SelectObject(m_pDC->GetSafeHdc(), pObject->GetSafeHandle());
  }
  ~CGdiObjectSelector() override {
    if (m_bHasObject && m_pOldObject && CanRestore()) ::SelectObject(m_pDC->GetSafeHdc(), m_pOldObject);
  }

 private:
  bool m_bHasObject;
  HGDIOBJ m_pOldObject = NULL;
};
