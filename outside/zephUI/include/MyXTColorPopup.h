#pragma once
// The library's colour popup: a grid of selectable colours opened under a
// control. A click on a cell sends the colour to the owner (10028, colour in
// wParam); Escape or a click elsewhere closes it with 10029. The popup
// deletes itself when it closes.
#include <afxwin.h>

#include <vector>

#define WM_ZEPH_COLOR_SELENDOK 10028
#define WM_ZEPH_COLOR_CLOSEUP 10029

class CMyXTColorPopup : public CWnd {
 public:
  CMyXTColorPopup() = default;

  // Opens at the bottom-left of rcAnchor (screen coordinates) and takes the
  // focus. dwStyle is the library's style value (64: the given colours only).
  virtual BOOL Create(const CRect& rcAnchor, CWnd* pOwner, DWORD dwStyle, COLORREF clrCurrent, COLORREF clrDefault,
                      const COLORREF* pColors, int nCount);
  DWORD GetPopupStyle() const { return m_dwStyle; }
  COLORREF GetCurrentColor() const { return m_clrCurrent; }
  int GetColorCount() const { return static_cast<int>(m_colors.size()); }
  // The cell of colour i in client coordinates.
  CRect CellRect(int nIndex) const;

  static constexpr int kColumns = 8;
  static constexpr int kCell = 18;

 protected:
  // One colour's swatch in its cell.
  virtual void DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr);
  void PostNcDestroy() override { delete this; }
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()

 private:
  void Close(UINT nMessage, COLORREF clr);

  HWND m_hOwner = NULL;
  DWORD m_dwStyle = 0;
  COLORREF m_clrCurrent = 0;
  COLORREF m_clrDefault = 0;
  std::vector<COLORREF> m_colors;
  bool m_bClosing = false;
};

// The popup with the three codes first: -1 (white and black halves), -2 (red
// and green) and -3 (green and red), then the given colours.
class CMyXTColorPopup2 : public CMyXTColorPopup {
 public:
  BOOL Create(const CRect& rcAnchor, CWnd* pOwner, DWORD dwStyle, COLORREF clrCurrent, COLORREF clrDefault,
              const COLORREF* pColors, int nCount) override;

 protected:
  void DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr) override;
};
