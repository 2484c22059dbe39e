#pragma once
// The news pane's split window: a title pane (the headlines, newest first)
// alone or above a detail pane (the article of the selected headline). Both
// draw themselves into a device context at a scale for printing and give
// their contents as HTML table rows.
#include <afxwin.h>

#include <NewsVelt.h>

class CModeData;
class CNewsHeadlineList;

// What the two panes ask of the pane that holds them.
class INewsPaneHost {
 public:
  virtual CNewsHeadlineList* GetHeadlineList() = 0;
  virtual CModeData* GetNewsSettings() = 0;
  // A headline was selected (-1: none) in the title pane.
  virtual void OnTitleSelected(int nIndex) = 0;
  // A headline was opened (double click or Enter) in the title pane.
  virtual void OnTitleOpened(int nIndex) = 0;

 protected:
  ~INewsPaneHost() = default;
};

// Text as HTML character data.
CString NewsHtmlText(LPCSTR lpszText);
// A headline's time as "hh:mm:ss" and its date as "mm/dd".
CString NewsTimeText(const NewsHeadlineRec& rec);
CString NewsDateText(const NewsHeadlineRec& rec);

class CNewsTitleWnd : public CWnd {
  DECLARE_DYNCREATE(CNewsTitleWnd)

 public:
  CNewsTitleWnd() = default;
  void SetHost(INewsPaneHost* pHost) { m_pHost = pHost; }
  // The column header row (the settings' ShowTitle).
  void SetShowHeader(BOOL bShow) { m_bHeaderShown = bShow; }
  BOOL IsHeaderShown() const { return m_bHeaderShown; }

  int GetFirstRow() const { return m_nFirst; }
  int GetVisibleRowCount() const;
  int GetSelected() const { return m_nSelected; }
  // Selects a row (clamped; -1 none), scrolls it into view and tells the host.
  void Select(int nIndex, BOOL bNotify = TRUE);
  void ScrollTo(int nFirst);
  // The list changed; bWindow: rows inside the shown window changed.
  void OnRowsChanged(BOOL bWindow);
  // Drops the selection and goes back to the first row.
  void Reset();
  int GetRowHeight() const;
  int GetHeaderHeight() const;
  // The row under a client point; -1 for none (or the header).
  int RowFromPoint(CPoint pt) const;

  CString GetHeaderRowsHtml() const;
  CString GetHeadlineRowsHtml() const;
  // Paints the window's client area into pDC at the given scale (1: as shown).
  void DrawTo(CDC* pDC, int nScale);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  DECLARE_MESSAGE_MAP()

 private:
  int RowCount() const;
  CFont* TextFont() const;
  // The bar follows the rows, the shown window and the first row.
  void UpdateScrollBar();

  INewsPaneHost* m_pHost = nullptr;
  int m_nFirst = 0;
  int m_nSelected = -1;
  BOOL m_bHeaderShown = TRUE;
};

class CNewsDetailWnd : public CWnd {
  DECLARE_DYNCREATE(CNewsDetailWnd)

 public:
  CNewsDetailWnd() = default;
  void SetHost(INewsPaneHost* pHost) { m_pHost = pHost; }

  // Shows the article of a list index (-1: nothing); FALSE when the store
  // has no article for it yet (the headline shows alone).
  BOOL ShowArticle(int nIndex);
  int GetCurrentIndex() const { return m_nIndex; }
  BOOL HasContent() const { return m_bHasArticle; }
  BOOL IsShowingArticle() const { return m_nIndex >= 0; }
  const NewsHeadlineRec& GetRecord() const { return m_rec; }
  const CString& GetArticle() const { return m_strArticle; }
  // The shown record again (its article may have come meanwhile).
  void Refresh();
  void Reset();

  // The headline and the article as HTML (texts escaped, lines kept).
  CString GetArticleHtml() const;
  // The height the article's text takes at the window's width.
  int GetContentHeight();
  void DrawForPrint(CDC* pDC, int nScale);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

 private:
  CFont* TextFont() const;
  // Draws into rc of pDC; the height used.
  int DrawArticle(CDC* pDC, const CRect& rc, BOOL bMeasure);

  INewsPaneHost* m_pHost = nullptr;
  int m_nIndex = -1;
  NewsHeadlineRec m_rec{};
  CString m_strArticle;
  BOOL m_bHasArticle = FALSE;
  int m_nScroll = 0;
};

class CNewsSplitWnd : public CWnd {
 public:
  CNewsSplitWnd() = default;
  BOOL Create(CWnd* pParent, UINT nID, INewsPaneHost* pHost);
  // Title alone, or title over detail with heights in the ratio nTop : nDown.
  void SetLayout(BOOL bDetail, int nTop, int nDown);
  BOOL HasDetail() const { return m_bDetail; }
  CNewsTitleWnd& GetTitleWnd() { return m_title; }
  CNewsDetailWnd& GetDetailWnd() { return m_detail; }
  // The panes in order: the title pane, then the detail pane when shown.
  int GetPaneCount() const { return m_bDetail ? 2 : 1; }
  CWnd* GetPane(int i);

  void RefreshFonts();
  void ReloadPanes();
  void RedrawPanes();
  void ResetData();
  void RepaintDetail();

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();

  CNewsTitleWnd m_title;
  CNewsDetailWnd m_detail;
  BOOL m_bDetail = FALSE;
  int m_nTop = 1, m_nDown = 1;
};
