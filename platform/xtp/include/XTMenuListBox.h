#pragma once
// The toolkit's menu list box: an owner-drawn list of entries, each an icon
// above one or more lines of text, lit under the pointer. A click on an entry
// selects it and sends XTWM_OUTBAR_NOTIFY to the owner (wParam the control id,
// lParam the entry's index).
#include <afxwin.h>

#include <vector>

#define XTWM_OUTBAR_NOTIFY (WM_USER + 9019)  // 10043

class CXTMenuListBox : public CListBox {
  DECLARE_DYNAMIC(CXTMenuListBox)

 public:
  CXTMenuListBox() = default;
  ~CXTMenuListBox() override;
  // Adds the owner-drawn styles the entries need.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
  // 1 the classic look, 2 the flat office look (white field, light selection).
  void SetTheme(int nTheme);
  int GetTheme() const { return m_nTheme; }
  // An entry with the icon resource of the resource module (32 pixels); the
  // text may hold several lines ("\n"). Returns its index, -1 on failure.
  int AddMenuItem(UINT nIconID, LPCSTR lpszText);
  // The same with an icon the list box takes over (destroyed with it).
  int AddMenuItem(HICON hIcon, LPCSTR lpszText);
  int GetHotItem() const { return m_nHot; }

 protected:
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  void SetHot(int nItem);
  int EntryAt(CPoint point) const;

 private:
  std::vector<HICON> m_icons;  // by entry; owned
  int m_nTheme = 1;
  int m_nHot = -1;
  int m_nPressed = -1;
  BOOL m_bTracking = FALSE;
};
