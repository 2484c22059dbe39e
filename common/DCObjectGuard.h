#pragma once
// What every scoped selection into a device context shares: the device
// context (not owned) and whether one was given. The guards select their
// object when made and put the previous one back when they go.
#include <afxwin.h>

class CDCObjectGuard {
 public:
  explicit CDCObjectGuard(CDC* pDC) : m_bHasDC(pDC != nullptr), m_pDC(pDC) {}
  virtual ~CDCObjectGuard() = default;
  CDCObjectGuard(const CDCObjectGuard&) = delete;
  CDCObjectGuard& operator=(const CDCObjectGuard&) = delete;

 protected:
  // The previous object goes back only while the device context still has its output handle.
  BOOL CanRestore() const { return m_bHasDC && m_pDC && m_pDC->GetSafeHdc(); }

  bool m_bHasDC;
  CDC* m_pDC;
};
