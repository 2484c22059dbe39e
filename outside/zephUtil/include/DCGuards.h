/*
 * The four guards share one pattern: the constructor keeps the value that the GDI setter returns,
 * and the destructor hands it back unless the DC was null or the setter failed. The DC is borrowed
 * and must outlive the guard. Two guards of one kind on the same DC have to end in reverse order,
 * as nested scopes do, or the wrong value stays set.
 */
#pragma once
// Scoped device-context state: each guard sets one drawing state and puts the
// previous one back when it goes out of scope.
#include <afxwin.h>

class CROP2 {
 public:
  CROP2(HDC hDC, int nDrawMode) : m_hDC(hDC), m_nOld(hDC ? ::SetROP2(hDC, nDrawMode) : 0) {}
  CROP2(CDC* pDC, int nDrawMode) : CROP2(pDC ? pDC->GetSafeHdc() : NULL, nDrawMode) {}
  ~CROP2() {
    if (m_hDC && m_nOld) ::SetROP2(m_hDC, m_nOld);
  }
  // A copy would restore the old mode a second time, perhaps after other code had changed it.
  CROP2(const CROP2&) = delete;
  CROP2& operator=(const CROP2&) = delete;

 private:
  HDC m_hDC;
  int m_nOld;  // 0: the set failed, nothing to restore
};

class CBkMode {
 public:
  CBkMode(HDC hDC, int nBkMode) : m_hDC(hDC), m_nOld(hDC ? ::SetBkMode(hDC, nBkMode) : 0) {}
  CBkMode(CDC* pDC, int nBkMode) : CBkMode(pDC ? pDC->GetSafeHdc() : NULL, nBkMode) {}
  ~CBkMode() {
    if (m_hDC && m_nOld) ::SetBkMode(m_hDC, m_nOld);
  }
  CBkMode(const CBkMode&) = delete;
  CBkMode& operator=(const CBkMode&) = delete;

 private:
  HDC m_hDC;
  int m_nOld;
};

class CColorText {
 public:
  // CLR_INVALID marks failure here because 0 is a valid colour, black, that must be restored.
  CColorText(HDC hDC, COLORREF clr) : m_hDC(hDC), m_clrOld(hDC ? ::SetTextColor(hDC, clr) : CLR_INVALID) {}
  CColorText(CDC* pDC, COLORREF clr) : CColorText(pDC ? pDC->GetSafeHdc() : NULL, clr) {}
  ~CColorText() {
    if (m_hDC && m_clrOld != CLR_INVALID) ::SetTextColor(m_hDC, m_clrOld);
  }
  CColorText(const CColorText&) = delete;
  CColorText& operator=(const CColorText&) = delete;

 private:
  HDC m_hDC;
  COLORREF m_clrOld;
};

class CColorBk {
 public:
  CColorBk(HDC hDC, COLORREF clr) : m_hDC(hDC), m_clrOld(hDC ? ::SetBkColor(hDC, clr) : CLR_INVALID) {}
  CColorBk(CDC* pDC, COLORREF clr) : CColorBk(pDC ? pDC->GetSafeHdc() : NULL, clr) {}
  ~CColorBk() {
    if (m_hDC && m_clrOld != CLR_INVALID) ::SetBkColor(m_hDC, m_clrOld);
  }
  CColorBk(const CColorBk&) = delete;
  CColorBk& operator=(const CColorBk&) = delete;

 private:
  HDC m_hDC;
  COLORREF m_clrOld;
};
