#pragma once
// The toolkit's flat combo box: a combo box that lies flat in its dialog. At
// rest its drop button is only an arrow on the field; the button face and a
// border in the focus colour show while the pointer is over it, it has the
// focus or its list is open. Everything else is the combo box's own.
#include <afxwin.h>

class CXTFlatComboBox : public CComboBox {
  DECLARE_DYNAMIC(CXTFlatComboBox)

 public:
  CXTFlatComboBox() = default;
  // Raised look: the pointer is over it, it (or its edit) has the focus or the list is open.
  BOOL IsRaised() const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnFocusChange();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawFlat(CDC* pDC);
  BOOL m_bHot = FALSE;
};
