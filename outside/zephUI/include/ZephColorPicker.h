#pragma once
// The library's colour button: shows its colour and, on a click, opens the
// colour popup with the palette it was given. A chosen colour becomes the
// button's and is announced to the parent as WM_COMMAND with notification
// code 10028 (the popup's own message number). Bound to a control of a
// dialog template (SubclassDlgItem) or created as a child.
#include <afxwin.h>

#include <vector>

class CZephColorPicker : public CWnd {
 public:
  // kDefault (-1): the default colour shows until one is chosen.
  static constexpr COLORREF kDefault = static_cast<COLORREF>(-1);
  void SetColor(COLORREF clr);
  COLORREF GetColor() const { return m_clr; }
  void SetDefaultColor(COLORREF clr);
  COLORREF GetDefaultColor() const { return m_clrDefault; }
  // The colour painted: the chosen one, else the default.
  COLORREF GetShownColor() const { return m_clr == kDefault ? m_clrDefault : m_clr; }
  void SetPalette(const COLORREF* pColors, int nCount);
  // The picker's style bits, kept as the toolkit's pickers keep them (the
  // popup is always opened with style 64).
  void ModifyCPStyle(DWORD dwRemove, DWORD dwAdd) { m_dwCPStyle = (m_dwCPStyle & ~dwRemove) | dwAdd; }
  DWORD GetCPStyle() const { return m_dwCPStyle; }
  // The popup open now (null when none).
  CWnd* GetPopup() const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorClosed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  HWND m_hPopup = NULL;

 private:
  COLORREF m_clr = kDefault;
  COLORREF m_clrDefault = RGB(0, 0, 0);
  std::vector<COLORREF> m_palette;
  DWORD m_dwCPStyle = 0;
};
