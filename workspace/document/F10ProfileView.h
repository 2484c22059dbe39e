#pragma once
// The company profile view: the page document's view of a profile address
// ("http-F10://host/...?@symbolid=<symbol>[|<list>]..."), a browser view with
// a control of its own, the symbol's quote strip above the page and its own
// quote key. The symbol and the list the previous and next commands step
// through live in the document's address (the profile address rules); the
// browser opens the address over "http".
#include <memory>

#include "BaseAttrWnd.h"
#include "ProfileAddress.h"
#include "UserHtml.h"

class CF10ProfileView;
class CStockKey;
class CTickPaneWnd;

// The profile view's quote strip: the view's key, fonts and list.
class CF10QuoteWnd : public CBaseAttrWnd {
 public:
  void CalcCellRects(CDC* pDC, CRect rects[kCells]) override;
  void GetSymbolText(CString& strOut) override;
  CStockKey* GetStockKey() override;
  CRect GetSymbolRect(CDC* pDC) override;
  void OnAddToSymbolList() override;

 protected:
  CFontRef* GetCellFontRef() override;
  CString GetListText() override;

 private:
  CF10ProfileView* GetView() const;
};

class CF10ProfileView : public CHtmlViewWnd {
  DECLARE_DYNCREATE(CF10ProfileView)

 public:
  enum { kIdHeader = 9655, kConfigUrl = 8, kIdsTitle = 58401, kIdsIndexSymbol = 60085 };
  CF10ProfileView();
  ~CF10ProfileView() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting() override {}
  void EnableDataNotify(BOOL bEnable) override;
  BOOL ExecuteCommandText(LPCSTR) override { return FALSE; }
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  void ResizeHtmlCtrl(int cx, int cy) override;
  // Item 8's address for the symbol, over http, recorded as the document's.
  void NavigateParam(LPCSTR lpszSymbol) override;
  // Takes a profile address (kind 6 after the profile scheme) once the page
  // reported its own; FALSE before that or for another kind.
  BOOL OpenUrl(const CString& strUrl, BOOL bMatchScheme, BOOL bAddHistory) override;
  virtual void LayoutChildren(CWnd* pCtrl, int cx, int cy);

  // The profile (again): a profile document's address over http, or, in a
  // page's single-symbol pane, item 8's address for the pane's symbol and
  // list with the pane's fonts; the not-available page for a symbol without it.
  void LoadProfile();
  // In a page: FALSE (nothing loaded) while the profile already shows the
  // pane's symbol; otherwise the profile again and TRUE.
  BOOL ReloadIfSymbolChanged();
  // The pane's font size and faces taken over, the page restyled.
  void ApplyPaneFonts();
  void SetNoFocus(BOOL bNoFocus);
  // The pane around the view (null outside one), its current symbol and the
  // id text of its symbol list (empty when a step is missing).
  CTickPaneWnd* GetPane() const;
  CString GetPaneSymbol() const;
  CString GetPaneListText() const;
  BOOL IsEmbedded() const { return m_bEmbedded; }
  // The strip and the page drawn into the DC at the scale (the pane's copy and print).
  void PrintTo(CDC* pDC, int nScale);
  void SetProfileSymbol(LPCSTR lpszSymbol);
  // The symbol before (0) or after (1) the shown one in the shared list, wrapping.
  BOOL StepSymbol(int nDirection, CString& strOut);
  BOOL BindKey(const CString& strSymbol);
  void DropKey();
  void UpdateDocSymbol(const CString& strSymbol);
  // The key's kind of symbol has the page and the login may see it.
  BOOL IsProfileAvailable();
  void ShowNotAvailable();
  // The symbol of the document's address (either form), the shared list taken from it.
  CString GetProfileSymbol();
  // 1124: a quote notice of the stock manager; non-zero when the view used it.
  LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);

  CStockKey* GetStockKey() const { return m_pKey.get(); }
  const CString& GetSymbol() const { return m_strSymbol; }
  const CString& GetListText() const { return m_address.m_strListText; }
  CF10QuoteWnd& GetHeader() { return m_wndHeader; }
  CFontRef* GetHeaderFontRef() { return m_fontSet.GetFontRef(FONTKIND_TEXT); }

  // The page's calls answered for a profile.
  void SetPageInfo(LPCSTR lpszUrl, LPCSTR lpszTitle) override;
  void SetSymbolPage(LPCSTR lpszArea, LPCSTR lpszSymbol, LPCSTR lpszMode) override;
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  // "CSSTYPE": the view's style sheet, always.
  void GetUserValue(LPCSTR lpszKey, LPCSTR lpszSymbol, LPCSTR lpszUnused, CString& strValue) override;
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;
  void OpenPageUrl(LPCSTR lpszUrl) override;
  // A page's load is the profile view's own: the browser view's history
  // bookkeeping stays out.
  void OnBeforeNavigate(LPCSTR, LPCSTR) override {}

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg LRESULT OnColorScheme(WPARAM, LPARAM);
  afx_msg LRESULT OnDataNotifyMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProfileDataReset(WPARAM, LPARAM);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnProfileFontSize(UINT nID);
  afx_msg void OnUpdateProfileFontSize(CCmdUI* pCmdUI);
  afx_msg void OnStepSymbol(UINT nID);
  afx_msg void OnUpdateEnabledCmd(CCmdUI* pCmdUI);
  afx_msg void OnNothing() {}
  afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg void OnAddToSymbolList();
  afx_msg void OnOpenSymbolPage(UINT nID);
  DECLARE_MESSAGE_MAP()

  // The view as a browser view: its size for the page (an embedded view
  // leaves the answer as it was).
  void GetViewSize(CString& strSize) override;
  // On the stock manager's notification list: 1 added now, 0 refused or
  // listed before, -1 without a stock manager.
  int RegisterNotifyWnd();
  // The symbol of the page document's address, kept as the view's.
  void TakePageSymbol() { m_strSymbol = GetProfileSymbol(); }

 private:
  // The pane's font size and faces into the view's font set; FALSE outside a pane.
  BOOL TakePaneFonts();
  // Item 8's address filled with the text and the symbol's two look-ups; the
  // pane's form keeps its "symbol|list" text as it is and has both look-ups
  // -1 for the index symbol 60085. FALSE without a template of one text and
  // two numbers.
  BOOL FormatProfileAddress(const CString& strTemplate, const CString& strText, const CString& strSymbol,
                            BOOL bPaneForm, CString& strOut);
  void FirePageCss();
  void PostContentChanged();
  int StyleNumber();
  void DrawParts(CDC* pDC, int nScale);

  CF10QuoteWnd m_wndHeader;
  std::unique_ptr<CStockKey> m_pKey;
  CProfileAddress m_address;  // its m_strListText: the shared list before this view changed it
  CString m_strSymbol;
  BOOL m_bEmbedded = FALSE;
  BOOL m_bRegistered = FALSE;
};
