#pragma once
// The signal pane's board: the grid of one tab's alerts (newest on top:
// time, name, price, change, ratio, trade and day volume, alert), the tab
// strip under it and the owner-drawn column-scroll arrows. The grid holds no
// data: it reads the rows from the pane's data manager one at a time.
#include <afxwin.h>

#include <map>
#include <string>

#include "GridWndBase.h"
#include "TabStripCtrl.h"

class CSignalUIDataManager;
class CSignalItem;
class CSignalModeData;
class CSignalPaneWnd;

// What the grid forms of one alert, once: the alert items are shared with
// the data services' thread and the quote board, so the texts stay here.
struct CSignalRowTexts {
  CString strName, strPrice, strChange, strRatio, strTickVolume, strTotalVolume;
  int nUpLimit = 0, nDownLimit = 0;
};

class CSignalBoardGrid : public CGridWndBase {
 public:
  static constexpr int kColumns = 8;
  static constexpr UINT kIdsFirstCaption = 42051;  // + field id

  void Bind(CSignalUIDataManager* pData) { m_pData = pData; }
  void SelectTab(int nTab);
  // Columns from the settings, laid out for the client rectangle.
  void Setup();
  void ResetToTop();
  void ReloadRows();
  BOOL NeedsVScroll();
  BOOL NeedsColumnButtons();
  int GetFirstRow() const { return m_nFirstRow; }
  void SetFirstRow(int n);
  // One new alert at the top: the rows in view stay where they are.
  void KeepRowsInView();
  // 1/7 up, 2/8 down, 3 caret page up, 4 caret page down, 5 page up, 6 page
  // down, 9 to nPos, 11 top, 12 bottom.
  void ScrollRows(int nCommand, int nPos = 0);
  BOOL SetPaused(BOOL bPaused) {
    const BOOL old = m_bPaused;
    m_bPaused = bPaused;
    return old;
  }
  // Fits a column (and keeps the tab's widths).
  void FitColumn(int nCol);
  void ResizeColumn(int nCol, int nWidth);
  void Remeasure();
  void PrintTo(CDC* pDC, int nScale);
  // The field id at a column position.
  int FieldAt(int nCol) const;
  // A cell's text as drawn, for the tests and the tips.
  CString CellText(int nRow, int nCol);
  // Whether the point is on the symbol name of a row (within the name's
  // text): that row's item index, else -1.
  int NameHit(CPoint point);
  // The visible row whose name is under the mouse (underlined); -1 none.
  int GetHoverRow() const { return m_nHover; }
  // The texts of an alert, formed the first time they are asked for; the
  // limit prices from the symbol tables when they are of the alert's day.
  const CSignalRowTexts& RowTexts(const CSignalItem& item);
  static void FormatVolume(const CString& strID, int nField, double dValue, CString& strOut);
  // The tip of a visible row: a line per shown column; empty without an alert.
  CString GetTipText(int nRow);
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

  // ---- CGridWndBase
  void RecalcLayout() override;
  void DrawCell(int nRow, int nCol, RECT* pRect, CDC* pDC) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  int GetRowHeight() override;
  int GetTextHeight() override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
 public:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnTimer(UINT_PTR nIDEvent);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CSignalPaneWnd* Pane() const;
  CSignalModeData* Settings() const;
  COLORREF Color(int n) const;
  CFont* Font(int nRole) const;
  int Measure(int nField);
  int RowsPerPage();
  void ShowColumns();
  void SetHover(int nRow);

  CSignalUIDataManager* m_pData = nullptr;
  int m_nFirstRow = 0;
  int m_nCaret = 0;
  int m_nTab = 0;
  BOOL m_bPaused = FALSE;
  int m_nHover = -1;
  std::map<std::string, CSignalRowTexts> m_texts;  // by alert list, sequence and symbol
  CStringA m_tipA;
  std::wstring m_tipW;
};

// The tab strip: the overview tab, then "  1  ", "  2  ", ... per list.
class CSignalTabCtrl : public CTabStripCtrl {
 public:
  void FillTabs(const CSignalModeData* pData);
  // The overview's name, or the tab's list title, from the pane.
  BOOL GetToolTipText(int nTab, CString& strText) override;
  BOOL GetMenuText(int nTab, CString& strText) override;
};

// A column-scroll arrow: image 0 (id 1101) or 1 (id 1102) of bitmap 90's
// pair for the scheme's style, raised while enabled.
class CSignalArrowButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  // The button's face into a printing DC at rc.
  void DrawFace(CDC* pDC, const CRect& rc, BOOL bEnabled);
  // The arrow of the pair: 1 the forward one (1102), 0 the back one.
  virtual int GetArrowImage() { return GetDlgCtrlID() == 1102 ? 1 : 0; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CBitmap m_bitmap;
};
