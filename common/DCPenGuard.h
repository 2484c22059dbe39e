#pragma once
// A pen or a brush selected into a device context for a scope; the previous
// one goes back at the scope's end.
#include "GdiObjectSelector.h"

class CDCPenGuard : public CGdiObjectSelector {
 public:
  CDCPenGuard(CDC* pDC, CPen* pPen) : CGdiObjectSelector(pDC, pPen) {}
};

class CDCBrushGuard : public CGdiObjectSelector {
 public:
  CDCBrushGuard(CDC* pDC, CBrush* pBrush) : CGdiObjectSelector(pDC, pBrush) {}
};
