#pragma once
// Drawing helpers of the toolkit.
#include <afxwin.h>

// A memory DC the size of rc over pDC: drawing goes to the buffer (in pDC's
// coordinates), which is copied to pDC in one piece when the object ends, so
// a repaint never shows half-drawn panes.
class CXTPBufferDC : public CDC {
 public:
  CXTPBufferDC(HDC hDestDC, const CRect& rcPaint);
  CXTPBufferDC(CDC* pDestDC, const CRect& rcPaint) : CXTPBufferDC(pDestDC->GetSafeHdc(), rcPaint) {}
  CXTPBufferDC(const CXTPBufferDC&) = delete;
  CXTPBufferDC& operator=(const CXTPBufferDC&) = delete;
  ~CXTPBufferDC() override;

  // Throws the copy away (nothing reaches the destination).
  void Discard() { m_bDiscard = TRUE; }
  CDC* GetDestDC() { return CDC::FromHandle(m_hDestDC); }

 private:
  HDC m_hDestDC = NULL;
  CRect m_rect;
  HBITMAP m_hBitmap = NULL;
  HGDIOBJ m_hOldBitmap = NULL;
  BOOL m_bDiscard = FALSE;
};

// The toolkit's older memory DC: a buffer over rc filled with a colour first
// (the background of what is drawn on it), copied to pDC when it ends.
class CXTMemDC : public CXTPBufferDC {
 public:
  CXTMemDC(CDC* pDC, const CRect& rc, COLORREF clrBack = ::GetSysColor(COLOR_WINDOW)) : CXTPBufferDC(pDC, rc) {
    FillSolidRect(&rc, clrBack);
  }
};

// Static drawing helpers of the toolkit.
class CXTPDrawHelpers {
 public:
  // Fills lpRect with a gradient from crFrom to crTo: left to right when bHorz,
  // else top to bottom. The first line is crFrom, the last crTo.
  static void AFX_CDECL GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);
  // A solid triangle through three points in clr.
  static void AFX_CDECL Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
};

// Selects a pen into a DC for the length of a scope and puts the old one
// back: either a pen the caller owns, or a solid 1-pixel pen of a colour that
// this object makes and deletes.
class CXTPPenDC {
 public:
  CXTPPenDC(HDC hDC, HPEN hPen) : m_hDC(hDC) { Select(hPen); }
  CXTPPenDC(CDC* pDC, CPen* pPen) : CXTPPenDC(pDC ? pDC->GetSafeHdc() : NULL, pPen ? (HPEN)pPen->GetSafeHandle() : NULL) {}
  CXTPPenDC(HDC hDC, COLORREF crColor) : m_hDC(hDC) {
    m_hOwned = ::CreatePen(PS_SOLID, 1, crColor);
    Select(m_hOwned);
  }
  CXTPPenDC(const CXTPPenDC&) = delete;
  CXTPPenDC& operator=(const CXTPPenDC&) = delete;
  ~CXTPPenDC() {
    if (m_hDC && m_hOld) ::SelectObject(m_hDC, m_hOld);
    if (m_hOwned) ::DeleteObject(m_hOwned);
  }
  // The colour of the owned pen changes (a new pen is made and selected).
  void Color(COLORREF crColor) {
    HPEN hNew = ::CreatePen(PS_SOLID, 1, crColor);
    if (!hNew || !m_hDC) return;
    ::SelectObject(m_hDC, hNew);
    if (m_hOwned) ::DeleteObject(m_hOwned);
    m_hOwned = hNew;
  }

 private:
  void Select(HPEN hPen) {
    if (m_hDC && hPen) m_hOld = ::SelectObject(m_hDC, hPen);
  }
  HDC m_hDC = NULL;
  HGDIOBJ m_hOld = NULL;
  HPEN m_hOwned = NULL;
};
