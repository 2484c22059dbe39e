#pragma once
// A toolkit button theme: how a button's face is painted, by its look (the
// zwin::kLook* bits: hot, pressed, disabled, default). The default theme is
// the desktop's flat face; colours set on it paint a face of their own (a
// window that draws on a colour scheme gives its buttons the scheme's).
#include <afxwin.h>
#include <commctrl.h>

class CXTButtonTheme {
 public:
  CXTButtonTheme() = default;
  virtual ~CXTButtonTheme() = default;

  // The face, its border, the face under the pointer and pressed; CLR_DEFAULT
  // for any of them keeps the desktop's look.
  void SetColors(COLORREF clrFace, COLORREF clrBorder, COLORREF clrHot, COLORREF clrPressed);
  COLORREF GetFaceColor() const { return m_clrFace; }
  // Paints the face in rc for the look.
  virtual void DrawButtonBackground(HDC dc, const CRect& rc, UINT nLook);
  // The caption's colour while enabled; CLR_DEFAULT keeps the desktop's.
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  COLORREF GetTextColor() const { return m_clrText; }

 private:
  COLORREF m_clrFace = CLR_DEFAULT, m_clrBorder = CLR_DEFAULT, m_clrHot = CLR_DEFAULT, m_clrPressed = CLR_DEFAULT;
  COLORREF m_clrText = CLR_DEFAULT;
};
