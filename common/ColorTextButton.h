#pragma once
// A push button that keeps its own text and face colours (and the disabled
// ones), answered through the control-colour message its parent reflects.
#include <afxwin.h>

class CColorTextButton : public CButton {
 public:
  CColorTextButton();
  ~CColorTextButton() override;

  void SetColors(COLORREF clrText, COLORREF clrFace, COLORREF clrDisabledText, COLORREF clrDisabledFace);
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetFaceColor() const { return m_clrFace; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The face brush of the colour last answered, remade when it changes.
  HBRUSH FaceBrush(COLORREF clr);

  COLORREF m_clrText;
  COLORREF m_clrFace;
  COLORREF m_clrDisabledText;
  COLORREF m_clrDisabledFace;
  HBRUSH m_hFaceBrush = NULL;
  COLORREF m_clrBrush = CLR_INVALID;
};
