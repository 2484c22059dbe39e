#pragma once
// The library's colour combo box: an owner-drawn drop-down list whose box and
// items take the owner's colours (a colour scheme's), one item height for the
// box and the list, and the items' text aligned left, centred or right.
#include <afxwin.h>

class CZephCustomizeComboBox : public CComboBox {
 public:
  CZephCustomizeComboBox() = default;
  ~CZephCustomizeComboBox() override;
  CZephCustomizeComboBox(const CZephCustomizeComboBox&) = delete;
  CZephCustomizeComboBox& operator=(const CZephCustomizeComboBox&) = delete;

  // Always owner-drawn with strings (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  // Text and background of the box and the items, and of the selected item.
  void SetColors(COLORREF clrText, COLORREF clrBack, COLORREF clrSelText, COLORREF clrSelBack);
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetBackColor() const { return m_clrBack; }
  // 0 left, 1 centred, 2 right (others: left).
  void SetAlignment(int nAlign);
  int GetAlignment() const { return m_nAlign; }
  // The height of the box's item and of every list item.
  void SetItemsHeight(int cy);
  // Selects the first item whose text is exactly lpszText; its index, or
  // CB_ERR (the selection cleared) when no item has that text.
  int SetCurSelString(LPCSTR lpszText);
  // Draws the closed box (its frame, the chosen item, the drop arrow) into a
  // DC at its place in the parent, cut at the parent's right edge; nHeight > 0
  // draws only that many pixels from its top (printing, snapshots).
  void Printing(CDC* pDC, int nHeight = 0);

 protected:
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF m_clrBack = ::GetSysColor(COLOR_WINDOW);
  COLORREF m_clrSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  COLORREF m_clrSelBack = ::GetSysColor(COLOR_HIGHLIGHT);
  HBRUSH m_hBack = NULL;
  int m_nAlign = 0;
  int m_nItemHeight = 0;  // 0: the font's
};
