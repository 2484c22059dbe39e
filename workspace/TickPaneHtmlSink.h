#pragma once
// The single-symbol pane's one HTML view (control 7544), handed to every
// child so the information pages share it: the page shown last takes it,
// sets its page number and has it load that page for the pane's symbol. It
// keeps a style sheet that follows the pane's colours and font size, and
// sends keys, the wheel and focus back to the pane.
#include "UserHtml.h"

class CColorScheme;
class CTickModeData;
class CTickPaneWnd;

class CTickHtmlSink : public CHtmlViewWnd {
  DECLARE_DYNCREATE(CTickHtmlSink)

 public:
  static constexpr UINT kID = 7544;
  static constexpr int kDefaultPage = 16;
  // The configuration address kind of the information pages.
  static constexpr int kUrlType = 7;

  CTickHtmlSink();

  void SetPageNumber(int nPage) { m_nPage = nPage; }
  int GetPageNumber() const { return m_nPage; }
  // Keeps the control from taking the keyboard (the pane hidden, a page hidden).
  void SetNoFocus(BOOL bNoFocus);
  BOOL GetNoFocus() const { return m_pHtmlCtrl && m_pHtmlCtrl->GetNoFocus(); }
  // The pane's font settings changed: taken over, and the page restyled.
  void ApplyModeFonts();
  void RenderTo(CDC* pDC, int nScale);
  void PrintCtrl(CDC* pDC, int nScale);
  void PrintScaled(CDC* pDC, int nKind, int nFlag);
  // The scheme's style-sheet template with its font-size tokens replaced;
  // FALSE (the sheet unchanged) without a colour scheme.
  BOOL BuildStyleSheet(CFontSet* pFontSet);
  const CString& GetStyleSheet() const { return m_strStyleSheet; }
  BOOL IsSymbolAuthorized();
  void ShowEmptyPage();
  void ShowNotice();
  BOOL IsPaneLoaded() const { return m_bPaneLoaded; }
  // The address last sent to the control (empty: none).
  const CString& GetLoadedUrl() const { return m_strLoadedUrl; }
  const CString& GetCurrentSymbolText() const { return m_strSymbol; }

  // The page address: the template's three "%d" (page, type, sub-type) filled;
  // empty for a template that holds any other "%" conversion or not exactly three.
  static CString FormatPageUrl(const CString& strTemplate, int nPage, int nType, int nSubType);
  // A symbol as it may stand in an address: letters, digits, ".", "_" and "-"
  // plain, every other byte "%XX".
  static CString EncodeSymbol(const CString& strSymbol);
  // Only http and https addresses go to the desktop's browser; others are refused (logged).
  static BOOL OpenNewWindow(LPCSTR lpszUrl);

  // ---- the view's slots
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override {}
  void OnInitialUpdate() override;
  void OnPrintView(CDC* pDC, int nScope, int nLayout, CPrintInfo* pInfo) override;
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  void ResizeHtmlCtrl(int cx, int cy) override;
  void NavigateParam(LPCSTR) override { OnInitialUpdate(); }

  // ---- the page's calls
  void OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) override;
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  void GetViewSize(CString& strSize) override;
  void SetExternalValue(LPCSTR lpszName, LPCSTR lpszValue) override;
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;
  void OnNewWindow(LPCSTR lpszUrl) override { OpenNewWindow(lpszUrl); }

  // The tick pane above the page that holds the view (null under the pane itself).
  CTickPaneWnd* GetTickPane() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnUpdateFontSizeCommand(CCmdUI* pCmdUI);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnPaint();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReloadData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHtmlActivate(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontSizeCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CString BuildPage(LPCSTR lpszBody) const;
  CTickModeData* GetPaneSettings() const;

  int m_nPage = kDefaultPage;
  BOOL m_bPaneLoaded = FALSE;
  CString m_strStyleSheet;
  CString m_strSymbol;      // as the key shows it (the address's)
  CString m_strPaneSymbol;  // the pane's symbol id
  CString m_strLoadedUrl;
  CString m_strTitle;
};
