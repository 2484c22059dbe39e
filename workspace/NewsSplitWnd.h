#pragma once
// The news pane's split window: a title pane (the headlines, newest first)
// alone or above a detail pane (the article of the selected headline). Both
// draw themselves into a device context at a scale for printing and give
// their contents as HTML table rows.
#include <afxwin.h>

#include <NewsVelt.h>

#include "FlatScrollbar.h"
#include "MapiMailer.h"
#include "NewsTitleList.h"
#include "ZephIconButton.h"
#include "ZephToolTip.h"
#include "ZephHtmlCtrl.h"
#include "document/PageDoc.h"
#include "panes/PaneSplit.h"

class CModeData;
class CNewsHeadlineList;

// What the two panes ask of the pane that holds them.
class INewsPaneHost {
 public:
  virtual CNewsHeadlineList* GetHeadlineList() = 0;
  virtual CModeData* GetNewsSettings() = 0;
  // The article of a headline in the article pane. Without bForce (the
  // selection merely moved) a kept article stays; only an empty page takes
  // the last shown headline again.
  virtual void ShowArticle(int nIndex, BOOL bForce) = 0;
  // A headline was opened (double click or Enter) in the title pane.
  virtual void OnTitleOpened(int nIndex) = 0;
  // The article pane's close button, and Escape in it (the titles take the focus).
  virtual void OnDetailClosed() = 0;
  virtual void OnDetailEscape() = 0;
  // The web host the article pages may load from (the login's).
  virtual CString GetArticleServer() = 0;
  // The article pane shown or hidden by the user ("ShowDetailWnd").
  virtual void SetShowDetail(BOOL bShow) = 0;
  // The divider was dragged: the two panes' heights ("Type" 2).
  virtual void OnSplitDragged(int nTop, int nDown) = 0;
  // The divider was dragged off an edge: one pane is left ("Type" 1 the
  // headlines, 4 the article).
  virtual void OnSplitMerged(int nType) = 0;
  // A user's choice: the page is saved with it.
  virtual void MarkModified() = 0;
  virtual void SetDetailCaptionFocus(BOOL bFocus) = 0;
  // The chosen providers' names and the filters on, for the titles' caption.
  virtual CString GetFilterText() = 0;
  // The article pane takes the focus; FALSE when it is not shown.
  virtual BOOL FocusDetail() = 0;
  // The pane's frame becomes the active frame of its page.
  virtual void ActivateOwnFrame() = 0;
  // A related symbol of the article: opened as the page's symbol link from
  // the pane (a symbol the stock manager names), or its symbol menu at a
  // screen point (a symbol without an exchange takes the default one).
  virtual void OpenRelatedSymbol(const CString& strSymbol) = 0;
  virtual void ShowRelatedSymbolMenu(const CString& strSymbol, CPoint ptScreen) = 0;

 protected:
  ~INewsPaneHost() = default;
};

// Text as HTML character data.
CString NewsHtmlText(LPCSTR lpszText);
// A headline's time as "hh:mm:ss" and its date as "mm/dd".
CString NewsTimeText(const NewsHeadlineRec& rec);
CString NewsDateText(const NewsHeadlineRec& rec);

// The article page's style block: face, size in pixels, and the background,
// text and link colours.
CString NewsArticleCss(LPCSTR lpszFace, int nSize, COLORREF clrBack, COLORREF clrText, COLORREF clrLink);
// The page of an article text from the feed with the style block and the
// related-symbol line (links): an empty text or "<P>&nbsp;</P>" shows the text
// of string 43697; a text with "<DIV id=z-zuz>" goes without the style block;
// the line goes as a paragraph of its own unless the text starts with "<P>".
CString NewsArticlePage(const CString& strCss, const CString& strLinks, CString strArticle);

class CNewsSplitWnd;

// The base of the split window's two panes: which one is active, the
// smallest useful height, and the pane's notifications.
class CNewsChildWnd : public CChildPaneSplitWnd {
  DECLARE_DYNAMIC(CNewsChildWnd)

 public:
  CNewsChildWnd() = default;
  // TRUE when the flag changed.
  virtual BOOL SetActive(int nActive);
  BOOL IsActive() const { return m_nActive; }
  virtual void OnInitLayout() {}
  virtual void OnFontChanged() {}
  // The smallest height (pixels) at which the pane is still of use.
  virtual int GetMinHeight() const { return 0; }
  virtual void OnHeadlinesChanged(int /*nFlag*/) {}
  virtual void ClearContent() {}
  virtual void OnColorChanged() {}
  // Fills with the scheme's colour 20.
  virtual void DrawBackground(CDC* pDC, const CRect& rc);
  virtual void OnActiveChanged() {}
  // A press inside the pane makes it the split window's active pane.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // The client area at nScale times its size (1 at least), from (0, 0).
  CRect ScaledClientRect(int nScale) const;
  int m_nActive = 0;
};

// The news pane's first layout: two parts stacked by the split sizes, or one.
class CNewsPaneLayout : public CPaneAreaSplit {
 public:
  void LayoutPanes(BOOL bFirst, BOOL bSecond, int nTop, int nDown) { Split(bFirst, bSecond, &nTop, &nDown); }
};

// The article pane's keep and mail buttons: a 16 x 16 cell of the button's
// bitmap by the colour style and the pane's state, else a drawn sign.
class CNewsCaptionButton : public CButton {
 public:
  CNewsCaptionButton() = default;
  void LoadCells(UINT nBitmap, int nSign) {
    m_bitmap.LoadBitmap(nBitmap);
    m_nSign = nSign;
  }
  void DrawItem(LPDRAWITEMSTRUCT lpDraw) override;

 private:
  CBitmap m_bitmap;
  int m_nSign = 0;  // 0 keep, 1 mail
};

// The article pane's HTML control: Escape goes back to the titles, and a
// click makes the article pane the active one.
class CNewsHtml : public CZephHtmlCtrl {
 public:
  CNewsHtml() = default;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // The scheme's background until a page shows.
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

// The upper pane: a caption with the filter, the headline list, and beside
// it a button back to the newest headline over a flat scroll bar (both only
// while the list has more headlines than rows).
class CNewsTitleWnd : public CNewsChildWnd {
  DECLARE_DYNCREATE(CNewsTitleWnd)

 public:
  enum { kIdReset = 9073, kIdScroll = 9074 };
  CNewsTitleWnd() = default;
  ~CNewsTitleWnd() override;
  void SetHost(INewsPaneHost* pHost) { m_pHost = pHost; }
  // The caption (the settings' ShowTitle).
  void SetShowHeader(BOOL bShow);
  BOOL IsHeaderShown() const { return m_bHeaderShown; }

  int GetFirstRow() const { return m_pList ? m_pList->GetFirstRow() : 0; }
  int GetTopRow() const { return m_pList ? m_pList->GetFirstRow() : -1; }
  int GetVisibleRowCount() const;
  int GetRowsPerPage() const { return m_pList ? GetVisibleRowCount() : -1; }
  int GetSelected() const;
  int GetSelectedIndex() const { return GetSelected(); }
  // Selects a row (clamped), scrolls it into view and tells the host.
  void Select(int nIndex, BOOL bNotify = TRUE);
  // The list was reloaded; bWindow: rows inside the shown window changed.
  void OnRowsChanged(BOOL bWindow);
  // Back to the newest headline.
  void Reset();
  // A data reset: the saved headlines forgotten (or everything, when empty).
  void ResetList();
  int GetRowHeight() const;
  int GetHeaderHeight() const { return GetCaptionHeight(); }
  int GetMinHeight() const override { return m_pList ? GetRowHeight() : 1; }
  // An inactive list draws no selection background.
  void SetListActive(BOOL bActive);
  BOOL IsListActive() const { return m_pList ? m_pList->IsListActive() : FALSE; }
  // The row under a point of this window; -1 for none (or the caption).
  int RowFromPoint(CPoint pt) const;
  // "Enter" on a headline: the notice (Type 1), or the article pane opened,
  // or closed when it already shows that headline (Type 2).
  void ActivateSelection(int nIndex);
  CNewsTitleList* GetList() const { return m_pList; }
  CFlatScrollbar& GetScrollBar() { return m_scroll; }
  CZephIconButton& GetResetButton() { return m_btnReset; }
  // "<chosen providers>  [filters] \n" (43692 when no chosen provider is offered).
  CString BuildFilterText() const;
  int GetCaptionHeight() const;

  void GetCaptionHtml(CString& strOut) const;
  void GetRowsHtml(CString& strOut) const;
  // Paints the window into pDC at the given scale (1: as shown).
  // bWrapRows: the rows with wrapped titles, without the reset button and scroll bar.
  void DrawTo(CDC* pDC, int nScale, BOOL bWrapRows = FALSE);

  // Escape while the article pane shows closes it before the frame's
  // accelerator (a page back) can take it.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitLayout() override;
  void OnFontChanged() override;
  void OnHeadlinesChanged(int nRepaint) override;
  void ClearContent() override;
  void OnColorChanged() override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual CNewsTitleList* CreateTitleList();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreate);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOld);
  afx_msg void OnKillFocus(CWnd* pNew);
  afx_msg void OnReset();
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  DECLARE_MESSAGE_MAP()

 private:
  int RowCount() const;
  int Type() const;
  BOOL ShowsDetail() const;
  void LayoutChildren(int cx, int cy);
  void UpdateScrollBar();
  void RepaintCaption();
  // After a code: the caption when the first row moved, and the bar.
  void AfterMove(int nFirstBefore);

  INewsPaneHost* m_pHost = nullptr;
  CNewsTitleList* m_pList = nullptr;
  CZephIconButton m_btnReset;
  CZephToolTip m_tips;
  CFlatScrollbar m_scroll;
  int m_nLastActivated = -1;
  BOOL m_bHeaderShown = TRUE;
};

class CNewsDetailWnd : public CNewsChildWnd {
  DECLARE_DYNCREATE(CNewsDetailWnd)

 public:
  enum { kIdClose = 9077, kIdKeep = 9078, kIdHtml = 9081, kIdMail = 9085 };
  // The menu over a selection in the page: copy, select all.
  enum { kMenuSelection = 9560, kIdCopy = 9561, kIdSelectAll = 9562 };
  CNewsDetailWnd() = default;
  void SetHost(INewsPaneHost* pHost) { m_pHost = pHost; }
  // Escape in the article or its page goes back to the titles before the
  // frame's accelerator (a page back) can take it.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Shows the article of a list index (-1: nothing) as a sealed page (no
  // script, nothing loaded but from the login's web host); FALSE when the
  // store has no article for it yet (the headline shows alone).
  BOOL ShowArticle(int nIndex);
  // An empty page.
  void ShowBlank();
  int GetCurrentIndex() const { return m_nIndex; }
  BOOL HasContent() const { return m_bHasArticle; }
  BOOL IsShowingArticle() const { return m_nIndex >= 0; }
  const NewsHeadlineRec& GetRecord() const { return m_rec; }
  const CString& GetArticle() const { return m_strArticle; }
  // The page shown in the HTML control (as built, before it was sealed).
  const CString& GetDocumentContent() const { return m_strPage; }
  CZephHtmlCtrl& GetHtmlCtrl() { return m_html; }
  BOOL IsPinned() const { return m_bKeep; }
  void SetCaptionFocus(BOOL bFocus);
  BOOL HasCaptionFocus() const { return m_bCaptionFocus; }
  // The shown record again (its article may have come meanwhile).
  void Refresh();
  // The list was reloaded: the shown headline's new index (-1 when it is
  // gone; the page stays until the next one).
  void OnHeadlinesChanged(int nRepaint) override;
  void Reset();
  // A new font or colour scheme: the style block and the page again.
  void OnFontChanged() override;
  void OnColorChanged() override;
  void ClearContent() override { Reset(); }
  // Writes the shown page to a private file and mails it (the desktop's
  // composer); confirm as MailHtmlPage's. FALSE when nothing went, the user
  // told why unless confirm called it off.
  BOOL MailArticle(const std::function<BOOL(LPCSTR lpszPath)>& confirm);

  // The symbol a related-symbol link's text names: its last word ("name
  // symbol"); empty for an empty text.
  static CString LinkSymbol(LPCSTR lpszText);

  // The headline and its date line as text, then the article's HTML as its
  // page shows it (a print shows it sealed as that page does).
  CString GetArticleHtml() const;
  // The height the article's text takes at the window's width.
  int GetContentHeight();
  void DrawForPrint(CDC* pDC, int nScale);
  // The whole document as the control's picture: the view grows to the
  // document's size while the control takes it, then gets its size back.
  // rc is (0, 0, width + 16, height + 16); empty when the height is unknown.
  void CaptureDocument(RECT& rc);
  // The caption's height: the settings' font size + 8, 16 below size 8.
  int GetCaptionHeight() const;
  int GetMinHeight() const override { return GetCaptionHeight(); }
  // The keep and mail buttons' tips, and the shown headline's title over the caption.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreate);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw);
  afx_msg void OnSetFocus(CWnd* pOld);
  afx_msg void OnKillFocus(CWnd* pNew);
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
  // The page's messages: a click into it, a symbol link (left and right
  // button; wParam its text) and a web link for the main frame.
  afx_msg LRESULT OnPageClicked(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSymbolLink(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSymbolLinkRight(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWebLink(WPARAM wParam, LPARAM lParam);
  // Over a selection in the page (the control's context 4): copy or select
  // all; elsewhere the pane's own menu.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  CFont* TextFont() const;
  // Draws into rc of pDC; the height used.
  int DrawArticle(CDC* pDC, const CRect& rc, BOOL bMeasure);
  void DrawCaption(CDC* pDC, const CRect& rc, int nScale);
  // The caption's three buttons as shown, each at nScale times its place.
  void PrintButtons(CDC* pDC, int nScale);
  // The page of the shown index again, with the scheme's scroll bars.
  void RefreshArticle();
  void LayoutChildren();
  CString BuildCss() const;
  void SetPage(const CString& strPage, BOOL bSealed);

  friend class CNewsCaptionButton;
  INewsPaneHost* m_pHost = nullptr;
  int m_nIndex = -1;
  NewsHeadlineRec m_rec{};
  CString m_strArticle;
  BOOL m_bHasArticle = FALSE;
  int m_nScroll = 0;
  CNewsHtml m_html;
  CButton m_btnClose;
  CNewsCaptionButton m_btnKeep, m_btnMail;
  CMapiMailer m_mailer;
  BOOL m_bCaptionFocus = FALSE;
  BOOL m_bKeep = FALSE;
  int m_nCaptureWidth = 0, m_nCaptureHeight = 0;  // the last capture's picture
  CString m_strPage;
  CString m_strServer;
};

// The two panes as the split window's panes: the bar between them drags.
class CNewsSplitWnd : public CPaneSplitWnd {
 public:
  enum { kBar = 2 };
  CNewsSplitWnd() = default;
  BOOL Create(CWnd* pParent, UINT nID, INewsPaneHost* pHost);
  // Title alone, or title over detail with heights in the ratio nTop : nDown
  // (without the title: the detail alone).
  void SetLayout(BOOL bDetail, int nTop, int nDown, BOOL bTitle = TRUE);
  BOOL HasDetail() const { return m_bDetail; }
  BOOL HasTitle() const { return m_bTitle; }
  // Where a drag of the divider released at y (client) leaves the panes: 2
  // both (a new split), 1 the titles alone (dropped below the bottom edge),
  // 4 the detail alone (above the top edge).
  static int DropType(int y, int nTop, int nBottom);
  CNewsTitleWnd& GetTitleWnd() { return m_title; }
  CNewsDetailWnd& GetDetailWnd() { return m_detail; }
  int GetSplitTop() const { return m_nTop; }
  int GetSplitDown() const { return m_nDown; }

  void RefreshFonts();
  // The colour scheme changed: the split window, then each pane.
  void NotifyColorChanged();
  void ReloadPanes();
  // The headline list changed: both panes find their headlines again.
  void OnHeadlinesChanged(BOOL bRepaint);
  void RedrawPanes();
  void ResetData();
  void RepaintDetail();
  // The pane a press went into; the titles' list is told whether it is active.
  void SetActiveChild(CNewsChildWnd* pChild);
  CNewsChildWnd* GetActiveChild() const { return m_pActive; }
  // The two panes' rectangles in a client area: by the split sizes, each pane
  // kept at its smallest height while the other can give way.
  void CalcPaneRects(const CRect& rcClient, CRect& rcTop, CRect& rcDown);
  // The smallest client size at which the shown panes keep their smallest
  // heights (with the bar between two); a resize below it leaves them be.
  CSize CalcMinSize() const;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // After a drag of the bar: the new heights become the split sizes.
  void OnLayoutChanged(int nKind) override;
  // A drag of the divider off an edge takes that pane away (the base keeps
  // both panes at their smallest heights).
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOld);
  // The bar and whatever no pane covers, in the scheme's background.
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();

  INewsPaneHost* m_pHost = nullptr;
  CNewsTitleWnd m_title;
  CNewsDetailWnd m_detail;
  BOOL m_bDetail = FALSE;
  BOOL m_bTitle = TRUE;
  int m_nTop = 1, m_nDown = 1;
  CNewsChildWnd* m_pActive = nullptr;
  BOOL m_bLaidOut = FALSE;  // the panes have had a place
};
