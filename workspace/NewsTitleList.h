#pragma once
// The headline window's list: a marker, the date and time and the title of
// each headline of the pane's list, with a selection, a first row and a
// hover row. It moves by the navigation codes its window sends for keys, the
// scroll bar and the reset button, and finds its two saved headlines again
// after a reload.
#include <NewsVelt.h>

#include "GridWndBase.h"
#include "NewsNavigation.h"

class CModeData;
class CNewsHeadlineList;
class INewsPaneHost;

class CNewsTitleList : public CGridWndBase {
 public:
  enum { kId = 9075, kHoverTimer = 9083, kHoverPeriod = 300, kTipLength = 80 };
  // Navigation codes.
  enum {
    kUp = kNewsNavUp, kDown = kNewsNavDown, kBarPageUp = kNewsNavBarPageUp, kBarPageDown = kNewsNavBarPageDown,
    kPageUp = kNewsNavPageUp, kPageDown = kNewsNavPageDown, kBarLineUp = kNewsNavBarLineUp,
    kBarLineDown = kNewsNavBarLineDown, kBarThumb = kNewsNavBarThumb, kReset = kNewsNavReset
  };
  using Move = NewsNavMove;
  static Move NavigateRule(int nCode, int nPos, int s, int t, int R, int N) {
    return NewsNavigateRule(nCode, nPos, s, t, R, N);
  }
  // The tip of a headline: its time text ("MM/DD hh:mm") and title (the
  // tip's fill cuts it to 80 bytes on a character boundary).
  static CString TipText(const NewsHeadlineRec& rec);

  CNewsTitleList() = default;
  void SetHost(INewsPaneHost* pHost) { m_pHost = pHost; }
  BOOL Create(CWnd* pParent);

  // Runs a code; TRUE when the selection or the first row moved.
  BOOL Navigate(int nCode, int nPos = 0);
  // Selects an index (clamped) and keeps it on the page; the host is told
  // (article of "Type" 2) when bNotify.
  void Select(int nIndex, BOOL bNotify);
  int GetSelection() const { return m_nSel; }
  int GetFirstRow() const { return m_nFirst; }
  int GetHoverRow() const { return m_nHover; }
  int GetRowsPerPage() { return CGridWndBase::GetRowsPerPage(0); }
  // After a reload: the saved selection and first row (each when not 0) at
  // their new index, 0 when gone. FALSE when both were 0.
  BOOL RestoreAfterReload();
  void ClearSaved();
  // Selection, first row and hover back to the newest headline.
  void ClearContent();
  // The selection background shows only while the list is active.
  void SetListActive(BOOL bActive);
  BOOL IsListActive() const { return m_bActive; }
  // The height of "國" in the settings' font.
  void MeasureRowText();
  // No empty rows below the last headline, and the selection on the page.
  void PullBackFirstRow();
  void ClearCellRects();
  // The visible row whose band (time column to title column) holds the
  // point, -1 for none; and the row of the stored cell under it.
  int BandRow(CPoint point);
  int HitTestRow(CPoint point) const;
  // One visible row as an HTML table row (texts escaped); nothing past the list.
  void GetRowHtml(int nRow, CString& strOut);
  // The rows from (0, 0) of pDC at nScale times their size (1: as shown).
  void DrawScaled(CDC* pDC, int nScale);
  // The rows from the first shown one down, in the application's font, each
  // title wrapped to as many lines as its width needs ("hh:mm:ss" time);
  // stops at the first row that would end below the rectangle. The number
  // of rows printed.
  int PrintRows(CDC* pDC, const CRect& rcPrint);
  // The headline in the main frame's notice.
  void ShowInPopup(int nIndex);
  // Column widths for the list's width.
  void ApplyColumnWidths();

  int GetRowHeight() override { return m_nTextHeight + 2; }
  int GetTextHeight() override { return m_nTextHeight; }
  void DrawBackground(CDC* pDC, RECT* pRect) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreate);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CModeData* GetModeData() const;
  CNewsHeadlineList* List() const;
  int Count() const;
  int Type() const;
  BOOL ShowsDetail() const;
  CFont* TextFont() const;
  void SaveRecords(BOOL bFirst);
  void SetHover(int nRow);

  INewsPaneHost* m_pHost = nullptr;
  int m_nSel = 0, m_nFirst = 0, m_nHover = -1;
  NewsHeadlineRec m_selRec{}, m_firstRec{};
  CArray<CRect, const CRect&> m_cells[3];
  BOOL m_bActive = TRUE;
  int m_nTextHeight = 12;
};
