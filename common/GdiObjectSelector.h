#pragma once
// Selects a drawing object into a device context for a scope and puts the
// previous object back.
#include <afxwin.h>

class CGdiObjectSelector {
 public:
  CGdiObjectSelector(CDC* pDC, CGdiObject* pObject)
      : m_bHasDC(pDC != nullptr), m_pDC(pDC), m_bHasObject(pObject != nullptr) {
    if (m_bHasDC && m_bHasObject && pDC->GetSafeHdc())
      m_pOldObject = ::SelectObject(pDC->GetSafeHdc(), pObject->GetSafeHandle());
  }
  ~CGdiObjectSelector() {
    if (m_bHasDC && m_bHasObject && m_pDC->GetSafeHdc() && m_pOldObject)
      ::SelectObject(m_pDC->GetSafeHdc(), m_pOldObject);
  }
  CGdiObjectSelector(const CGdiObjectSelector&) = delete;
  CGdiObjectSelector& operator=(const CGdiObjectSelector&) = delete;

 private:
  BOOL m_bHasDC;
  CDC* m_pDC;
  BOOL m_bHasObject;
  HGDIOBJ m_pOldObject = NULL;
};
