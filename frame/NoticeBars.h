#pragma once
// The floating notice windows of a main frame: the broker's web notice (shown
// once per address and cookie when the user ticked not to see it again) and
// the page of a news article (the program's style sheet, unless the article
// brings its own look).
#include <afxwin.h>

#include <memory>

#include "DockFrame.h"

class CXTRegistryManager;

class CWebNoticeBar : public CFloatBar {
 public:
  enum { kIdHtml = 9605, kIdNotAgain = 9606 };
  CWebNoticeBar();
  ~CWebNoticeBar() override;
  // The settings' store (the program's key, section "Settings"); the bar keeps it.
  void SetRegistry(CXTRegistryManager* pRegistry);
  BOOL Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID);
  // FALSE without an address or a cookie, and for the notice last closed
  // with "not again" ticked; else shows it (a ticked box is cleared).
  BOOL ShowWebNotice(LPCSTR lpszUrl, LPCSTR lpszCookie, int nHeight, int nWidth);
  // Writes NotNotice, NoticeUrl and NoticeCookie of the notice shown.
  int OnFrameClose() override;
  void LayoutChildren(int cx, int cy) override;
  BOOL IsNotAgainTicked() const;
  void SetNotAgain(BOOL bTicked);
  HWND GetHtmlView() const { return m_hHtml; }

 private:
  std::unique_ptr<CXTRegistryManager> m_pRegistry;
  CButton m_notAgain;
  HWND m_hHtml = NULL;
  CString m_strClosedUrl, m_strClosedCookie;  // the notice last closed
  CString m_strUrl, m_strCookie;              // the notice shown
};

// The news notice page: the style sheet, and the article with its headline;
// an article carrying "<DIV id=z-tvn>" has its own look and gets no style.
// "[PELO.HTMLSERVER]" becomes the HTML server's host.
CString BuildNewsStyleSheet(COLORREF clrBack, COLORREF clrText, LPCSTR lpszFace, int nFontSize);
CString BuildNewsNoticePage(LPCSTR lpszStyle, LPCSTR lpszHeadline, LPCSTR lpszArticle, LPCSTR lpszHtmlServer);
