#pragma once
// A report list whose chosen columns hold colours: a colour cell shows a swatch
// with a drop-down mark, a click opens the colour popup, and the chosen colour
// goes back into the cell as text ("RRGGBB") with the parent told (10028; 10029
// when the popup closed without a choice).
#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

class CMyXTColorPopup;

class CFlagListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CFlagListCtrl)

 public:
  // Colours that draw two halves.
  static constexpr COLORREF kWhiteBlack = static_cast<COLORREF>(-1);
  static constexpr COLORREF kRedGreen = static_cast<COLORREF>(-2);
  static constexpr COLORREF kGreenRed = static_cast<COLORREF>(-3);

  CFlagListCtrl();
  ~CFlagListCtrl() override;

  virtual void SetCellColor(int nRow, int nCol, COLORREF clr);
  virtual BOOL GetCellColor(int nRow, int nCol, COLORREF& clr);
  virtual BOOL GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault);
  virtual void OpenColorPopup(int nRow, int nCol);
  virtual CString ColorToText(COLORREF clr);
  virtual COLORREF TextToColor(LPCSTR lpszText);

  BOOL SetColorColumn(int nCol);
  BOOL IsColorColumn(int nCol) const;
  BOOL SetColorTable(int nCount, const COLORREF* pColors, COLORREF clrDefault);
  BOOL GetPendingCell(int& nRow, int& nCol) const;
  // The cell whose colour was chosen last (what the parent's 10028 reports).
  BOOL GetChosenCell(int& nRow, int& nCol) const {
    nRow = m_nChosenRow;
    nCol = m_nChosenCol;
    return nRow >= 0 && nCol >= 0;
  }
  void ClearPendingCell() { m_nPendingRow = m_nPendingCol = -1; }
  void RelayoutScrollBars();
  int GetColumnCount();
  CRect GetCellRect(int nRow, int nCol);

 protected:
  // The popup a cell opens (it deletes itself when it closes).
  virtual CMyXTColorPopup* NewColorPopup();
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorClosed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr);
  void NotifyParent(UINT nCode);

  std::vector<UINT> m_colorColumns;
  std::vector<COLORREF> m_colors;
  COLORREF m_clrDefault = 0;
  int m_nPendingRow = -1, m_nPendingCol = -1;
  int m_nChosenRow = -1, m_nChosenCol = -1;
  int m_nCurrentRow = -1;
  int m_nThumbWidth = 0;
};
