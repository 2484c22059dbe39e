#pragma once
// The library's small close button: an owner-drawn push button that draws a
// cross on the flat face (lit under the pointer, sunk while pressed, grey
// while disabled) and no caption.
#include <afxwin.h>

class CVariantButton : public CButton {
 public:
  CVariantButton() = default;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  BOOL IsHot() const { return m_bHot; }

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bHot = FALSE;
};
