#pragma once
// The news pane (kind 11): the news store's headlines filtered by provider,
// category and watch list, shown as a title list, as titles over the
// selected article, or as a running ticker; it follows the news
// notifications and prints itself as an HTML document or into a DC.
#include <functional>
#include <memory>

#include "HtmlPagePrinter.h"
#include "NewsCage.h"
#include "NewsFeedQueue.h"
#include "NewsGrid.h"
#include "NewsProviderSet.h"
#include "NewsSplitWnd.h"
#include "PaneWnd.h"

class CNewsModeData;
class CStockList;

class CNewsPaneWnd : public CPaneWnd, public INewsPaneHost {
  DECLARE_DYNCREATE(CNewsPaneWnd)

 public:
  enum { kSplitID = 9071, kGridID = 9082, kHtmlID = 9084, kMenu = 9051 };
  CNewsPaneWnd();
  ~CNewsPaneWnd() override;

  CNewsModeData* GetNewsModeData();
  // Takes an edited copy of the settings and reloads what it changed.
  void ApplyModeData(CModeData* pData) override;
  void InitPane() override;
  void DrawToDC(CDC* pDC, BOOL bScale) override;
  void PrintAsHtml() override;
  void PrintPreviewHtml() override;
  void PrintPaneAt(CDC* pDC, BOOL nScale, int nPage, const CRect& rc, int x, int y) override;
  int GetPrintPageCount(CDC* pDC, const CRect& rc) override;
  // With pagination: the article's height over the printable height, plus 2.
  int GetPrintPageCount(int nScale, const CRect& rcPrintable, BOOL bPaginate);
  BOOL IsShowingDetail() override;
  void EnableDataNotify(BOOL bEnable) override;
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  void FlushPendingUpdate(BOOL bPause) override;
  void RefreshLayout() override;

  void ShowContextMenu(CPoint ptScreen);
  // Fills the set from the store with the settings' filters; FALSE without a store.
  BOOL FillProviderSet(CNewsProviderSet& set);
  void RedrawAll();
  // The document PrintAsHtml prints: the panes' tables, texts escaped.
  CString BuildHtmlDocument();
  // The header and footer lines of a print (the main frame's caption in the first).
  void GetPrintHeaderFooter(CString& strHeader, CString& strFooter);
  CHtmlPagePrinter& GetPrinter() { return m_printer; }

  // INewsPaneHost
  CNewsHeadlineList* GetHeadlineList() override { return m_pList.get(); }
  CModeData* GetNewsSettings() override;
  void ShowArticle(int nIndex, BOOL bForce) override;
  void OnTitleOpened(int nIndex) override;
  void OnDetailClosed() override;
  void OnDetailEscape() override;
  CString GetArticleServer() override;
  void SetShowDetail(BOOL bShow) override;
  void OnSplitDragged(int nTop, int nDown) override;
  void OnSplitMerged(int nType) override;
  void MarkModified() override { SetDocModified(2, 1, 0); }
  void SetDetailCaptionFocus(BOOL bFocus) override;
  CString GetFilterText() override;
  BOOL FocusDetail() override;
  void ActivateOwnFrame() override { ActivateFrame(); }
  void OpenRelatedSymbol(const CString& strSymbol) override;
  void ShowRelatedSymbolMenu(const CString& strSymbol, CPoint ptScreen) override;

  // Shows a headline's article in the main frame's notice (the program's).
  using NoticeFunction = std::function<void(CWnd* pPane, const NewsHeadlineRec& rec)>;
  static void SetNoticeFunction(NoticeFunction fn);
  // The record a ticker item carries: the headline without its pointers.
  static void NoticeRecord(const NewsHeadlineRec& rec, BYTE (&notice)[156]);

  CNewsSplitWnd& GetSplit() { return m_split; }
  CNewsGrid& GetGrid() { return m_grid; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnFontCmd(UINT nID);
  afx_msg void OnUpdateFontCmd(CCmdUI* pCmdUI);
  afx_msg void OnSpeed(UINT nID);
  afx_msg void OnUpdateSpeed(CCmdUI* pCmdUI);
  afx_msg void OnSettings();
  afx_msg void OnToggleTitle();
  afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
  afx_msg void On6121();
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetListMsg(WPARAM wParam, LPARAM lParam);
  // The data service's notice (1134): a user-list change (kind 3, code 4)
  // reloads a symbol-filtered pane from its watch list.
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncValue(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // A fresh list from the store with the settings' filters; null on failure.
  std::unique_ptr<CNewsHeadlineList> LoadList();
  BOOL LoadHeadlines();
  void HandToGrid();
  // The ticker's next headline from the feed queue; FALSE for none.
  BOOL NextForGrid(CNewsHeadline& h);
  void SubscribeWatchList();
  void ReleaseWatchList();
  void ShowByType();
  void RunGridByType();
  void ReloadAll();
  // The sorted category codes of the set's selection, for its filter.
  void PrepareFilter(CNewsProviderSet& set);
  int Type();
  void SyncListId();
  // Whether the title pane's window of rows shows other headlines in the new list.
  static BOOL VisibleRowsChanged(const CNewsHeadlineList* pOld, const CNewsHeadlineList& now, int nFirst, int nRows);

  CNewsSplitWnd m_split;
  CNewsGrid m_grid;
  CNewsFeedQueue m_feed;
  CHtmlPagePrinter m_printer;
  std::unique_ptr<CNewsHeadlineList> m_pList;
  CStockList* m_pWatch = nullptr;
  CStringArray m_watchIds, m_cats;
  NewsHeadlineRec m_remembered{};
  bool m_bGridStale = true;
};
