#pragma once
// A small value label of the cursor (the price beside the value axis, the
// time on the time axis): a child of the chart, its text on a filled box.
#include <afxwin.h>

class CToolYValueWnd : public CWnd {
 public:
  CToolYValueWnd() = default;
  // Made hidden under the chart.
  BOOL Create(CWnd* pParent, UINT nID);
  void SetColors(COLORREF clrText, COLORREF clrBack) {
    m_bChanged |= clrText != m_clrText || clrBack != m_clrBack;
    m_clrText = clrText;
    m_clrBack = clrBack;
  }
  // The rectangle the text takes in the font, with a pixel of room around.
  CRect CalcTextRect(CFont* pFont);
  // Sizes the window to its text without moving it, shows it and repaints it.
  void FitToText(CFont* pFont);
  void SetLabelText(const CString& s) {
    m_bChanged |= s != m_strText;
    m_strText = s;
  }
  // Sizes the tag to its text and puts its top-left at to (the parent's
  // client coordinates), unless it already shows the same text and colours
  // there. Returns where it stood when it moved or was refitted, so the
  // parent can repaint that; empty otherwise.
  CRect PlaceAt(CPoint to, CFont* pFont);
  const CString& GetLabelText() const { return m_strText; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strText;
  bool m_bChanged = true;  // text or colours since the last PlaceAt
  CFont* m_pFont = nullptr;  // borrowed: the pane's label font
  COLORREF m_clrText = RGB(255, 255, 255), m_clrBack = RGB(0, 0, 128);
};
