#pragma once
// The floating window of one news article: the article as an HTML page with
// the program's style sheet (unless it brings its own look), and save,
// print, mail and close buttons. It shows a headline of the news providers
// or a stock-news item and shows it again when its article arrives.
#include <afxwin.h>

#include <functional>
#include <memory>

#include "DockFrame.h"
#include "HtmlPagePrinter.h"
#include "HookMembers.h"
#include "MapiMailer.h"
#include "NewsVelt.h"

class CColorScheme;

// Where the article texts come from; unset: the market-data library's news
// calls and the stock manager's HTML server.
struct NewsNoticeHooks {
  std::function<BOOL(const NewsHeadlineRec& rec, CString& strText)> newsArticle;
  std::function<BOOL(const StockNewsRec& rec, CString& strText)> stockNewsArticle;
  std::function<CString()> htmlServer;
  // The save dialog: the chosen path, FALSE when cancelled.
  std::function<BOOL(CWnd* pParent, CString& strPath)> askSavePath;
  // The dialog before mailing (template 245): FALSE stops the mail.
  std::function<BOOL(CWnd* pParent)> confirmMail;
};
ZEPH_HOOKS(NewsNoticeHooks, newsArticle, stockNewsArticle, htmlServer, askSavePath, confirmMail)
NewsNoticeHooks& GetNewsNoticeHooks();

class CNewsNoticeBar : public CFloatBar {
 public:
  enum { kIdHtml = 9580, kIdPrintHtml = 9581, kIdSave = 9590, kIdPrint = 9591, kIdMail = 9592, kIdClose = 9593, kButtonBitmap = 9600 };
  CNewsNoticeBar();
  ~CNewsNoticeBar() override;
  BOOL Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID);
  // A news headline (the second argument is not read) or a stock-news item.
  void ShowNotice(const NewsHeadlineRec* pRec, LPARAM);
  void* ShowNewsNotice(const StockNewsRec* pRec);
  // The style sheet from the bar's scheme (style 2), the shown page re-styled.
  void OnColorChanged();
  void ReloadStyle();
  void LayoutChildren(int cx, int cy) override;

  BOOL IsSaveDialogOpen() const { return m_bSaveDialogOpen; }
  const CString& GetArticle() const { return m_strArticle; }
  const CString& GetPage() const { return m_strPage; }
  HWND GetHtmlView() const { return m_hHtml; }
  CHtmlPagePrinter& GetPrinter() { return m_printer; }
  // Writes the article as a text file; the name is made to end in ".htm".
  BOOL SaveArticle(CString strPath) const;
  // The attachment's file name: the headline with the characters a file name
  // cannot hold removed, and ".htm".
  static CString MailFileName(LPCSTR lpszHeadline);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ClearShown();
  void ShowPage();
  CString Headline() const;
  CString StyleSheet() const;
  CString HtmlServer() const;
  void OnSave();
  void OnPrint();
  void OnMail();

  HWND m_hHtml = NULL;
  CButton m_buttons[4];
  std::unique_ptr<CColorScheme> m_pScheme;  // always the built-in style 2
  NewsHeadlineRec m_news{};
  StockNewsRec m_stockNews{};
  BOOL m_bNews = FALSE, m_bStockNews = FALSE;
  void* m_hStockSymbol = nullptr;
  CString m_strArticle;
  CString m_strPage;
  BOOL m_bSaveDialogOpen = FALSE;
  HWND m_hModal = NULL;  // the modal dialog open on the bar
  CMapiMailer m_mailer;
  CHtmlPagePrinter m_printer;  // the news pane's print path
  BOOL m_bMailer = FALSE;
  BOOL m_bRegistered = FALSE;
};
