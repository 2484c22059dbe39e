#pragma once
// An owner-drawn list box that keeps one "current" item apart from the
// selection: the item last clicked stays painted in the highlight colours.
#include <afxwin.h>

class CCurrentItemListBox : public CListBox {
 public:
  CCurrentItemListBox() = default;

  void SetMode(int nMode) { m_nMode = nMode; }
  int GetMode() const { return m_nMode; }
  int GetCurrentItem() const { return m_nCurrent; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strText;
  CEdit m_edit;
  int m_nMode = 0;      // kept for the owner; the list box does not use it
  int m_nCurrent = -1;  // the current item
};
