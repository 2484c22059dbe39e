#pragma once
// A label with a font and colours of its own: bound to a dialog control
// (DDX_Control or SubclassDlgItem), it paints its text in its colours on its
// background. The font it was given is its own and goes with it.
#include <afxwin.h>

class CTitleStatic : public CStatic {
 public:
  CTitleStatic() = default;
  ~CTitleStatic() override;

  // The font as a copy of lf (the label owns it); FALSE when it cannot be made.
  BOOL SetTitleFont(const LOGFONTA& lf);
  void SetColors(COLORREF clrText, COLORREF clrBack);
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetBackColor() const { return m_clrBack; }
  // Sets the text, updates the label and repaints its rectangle in the parent
  // at once (a label on a transparent background leaves the old text otherwise).
  void SetTextAndRedraw(LPCSTR lpszText);

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  CFont m_font;
  CBrush m_brush;
  COLORREF m_clrText = ::GetSysColor(COLOR_BTNTEXT);
  COLORREF m_clrBack = ::GetSysColor(COLOR_BTNFACE);
};
