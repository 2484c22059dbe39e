#pragma once
// A vertical strip of step headers (a wizard's steps): each header a title
// with a line of text under it, the active one marked, the first "fixed"
// ones drawn as the strip's heading. A click on header k tells the parent
// WM_LBUTTONDOWN with wParam 0 and x = k.
#include <afxwin.h>

#include <vector>

class CVerticalTab : public CWnd {
 public:
  CVerticalTab() = default;
  ~CVerticalTab() override;

  BOOL Create(DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID);
  void RemoveAll();
  // The header's position.
  int AddHeader(LPCSTR lpszTitle, LPCSTR lpszText);
  int GetHeaderCount() const { return int(m_headers.size()); }
  CString GetHeaderTitle(int i) const { return i >= 0 && i < GetHeaderCount() ? m_headers[size_t(i)].title : CString(); }
  CString GetHeaderText(int i) const { return i >= 0 && i < GetHeaderCount() ? m_headers[size_t(i)].text : CString(); }
  void SetActiveTab(int nTab);
  int GetActiveTab() const { return m_nActive; }
  // The first nCount headers form the heading: drawn apart, without a step number.
  void SetFixedTab(int nCount);
  int GetFixedTab() const { return m_nFixed; }
  // The header under a point of the client area; -1 for none.
  int HitTest(CPoint pt) const;
  CRect GetHeaderRect(int i) const;
  void SetColors(COLORREF clrBack, COLORREF clrActive, COLORREF clrText, COLORREF clrHeading);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  struct Header {
    CString title;
    CString text;
  };
  int HeaderHeight(int i) const;
  std::vector<Header> m_headers;
  int m_nActive = -1;
  int m_nFixed = 0;
  COLORREF m_clrBack = RGB(225, 244, 253);
  COLORREF m_clrActive = RGB(180, 213, 241);
  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrHeading = RGB(30, 70, 130);
};
