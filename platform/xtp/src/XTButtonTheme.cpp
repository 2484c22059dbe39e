#include "XTButtonTheme.h"

#include <zwin/ControlLook.h>

void CXTButtonTheme::SetColors(COLORREF clrFace, COLORREF clrBorder, COLORREF clrHot, COLORREF clrPressed) {
  m_clrFace = clrFace;
  m_clrBorder = clrBorder;
  m_clrHot = clrHot;
  m_clrPressed = clrPressed;
}

void CXTButtonTheme::DrawButtonBackground(HDC dc, const CRect& rc, UINT nLook) {
  if (m_clrFace == CLR_DEFAULT) {
    zwin::DrawFlatButtonFace(dc, rc, nLook);
    return;
  }
  COLORREF face = m_clrFace;
  if ((nLook & zwin::kLookPressed) && m_clrPressed != CLR_DEFAULT)
    face = m_clrPressed;
  else if ((nLook & zwin::kLookHot) && m_clrHot != CLR_DEFAULT)
    face = m_clrHot;
  HBRUSH brush = ::CreateSolidBrush(face);
  ::FillRect(dc, &rc, brush);
  ::DeleteObject(brush);
  if (m_clrBorder != CLR_DEFAULT) {
    HBRUSH frame = ::CreateSolidBrush(m_clrBorder);
    ::FrameRect(dc, &rc, frame);
    ::DeleteObject(frame);
  }
}
