#pragma once
// The fixed-page view (module 2): one fixed page of the quote cache shown as
// HTML. The page's template is an information table of the market data (an
// XML text whose first element holds the HTML); each record's text goes into
// the element "sp" + its number through the control's document, and a record
// update rewrites only the elements concerned, marked with the class "tr" (up)
// or "tg" (down). The style sheet is the colour scheme's with the view's font
// sizes. The template's data wait is a state of the view, not a message loop
// of its own: the timer, the document's report or the data ends it.
// CFixViewExWnd (module 22) is the same view whose page may call back into
// the terminal through its script object.
#include <afxwin.h>
#include <zephStock.h>

#include "FontSet.h"
#include "TextViewWnd.h"
#include "ZephHtmlCtrl.h"

class CFixViewWnd : public CTextViewWnd {
  DECLARE_DYNCREATE(CFixViewWnd)

 public:
  enum { kHtmlCtrlID = 6501, kWaitTimer = 1, kWaitMs = 1000, kDescriptorSize = 130 };
  enum { kLoadingText = 37002, kNoSymbolText = 37004 };

  CFixViewWnd();
  ~CFixViewWnd() override;

  void OnInitialUpdate() override;
  void EnableDataNotify(BOOL bEnable) override;
  BOOL CreateView() override;
  void DestroyView() override;
  BOOL ApplyStyle() override;
  BOOL LoadData() override;
  void UnloadData() override;
  void ReloadData() override;
  BOOL Refresh() override;
  // The page as shown, fitted to the paper (the engine's picture of it).
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;

  // Ends the template's data wait (the document finished, or data came) and
  // asks for the template once more, without waiting again.
  virtual void EndWait();
  virtual BOOL LoadTemplate();
  // A page notification (1124 kind 24): TRUE when its records were written.
  virtual BOOL OnPageData(int nKind, const char* pRecord);
  // count records of the page's record length; their elements "sp%03d" of
  // the record number, or of the id list's entries in turn.
  virtual void SetPageRecords(const char* pData, int nCount, LPCSTR lpszIdList);

  // Shows a page: its body, read back from the document, is shown again
  // under the view's head.
  BOOL SetPageHtml(const CString& strHtml);
  // The document's element of that id gets the text (when not empty) and
  // the mark's class; FALSE when there is none.
  BOOL UpdateElement(LPCSTR lpszID, const CString& strText, int nMark);

  // The descriptor's values: Type, V1 (page), V2 (information table), V3
  // (columns), V4 (rows); a token sets the first key it holds before a
  // double quote. Values not given stay.
  static void ParseDescriptor(const char* pText, int* pValues);
  // The element id of an id-list entry: "sp" and the entry padded with
  // zeros to three places.
  static CString ElementID(LPCSTR lpszEntry);
  // The body element of a page (the page wrapped in one when it has none).
  static CString BodyOf(const CString& strHtml);
  // The style sheet: the colour scheme's text with the font-size tokens filled.
  CString BuildFontCss();

  CZephHtmlCtrl& GetHtmlCtrl() { return m_htmlCtrl; }
  // The page's body element as the document holds it now.
  CString GetBody() const;
  IHTMLDocument2* GetDocumentObject() const { return m_pDocument; }
  IWebBrowser2* GetBrowser() const { return m_pBrowser; }
  // The template's data wait is running.
  BOOL IsWaiting() const { return m_bWaiting; }
  int GetPageIndex() const { return m_nPageIndex; }
  void SetPageIndex(int nIndex) { m_nPageIndex = nIndex; }
  int GetPageId() const { return m_nPageId; }
  int GetInfoId() const { return m_nInfoId; }
  int GetColumns() const { return m_nCols; }
  int GetRows() const { return m_nRows; }
  const ZephFixPageAttr& GetPageAttr() const { return m_pageAttr; }
  BOOL IsRefreshPending() const { return m_bRefreshPending; }
  // The last template wait ran out (timer 1).
  BOOL IsTimedOut() const { return m_bTimedOut; }
  CFontSet& GetFontSet() { return m_fontSet; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFixDataReset(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // Whether the HTML control shows the page (sizing shows it then).
  virtual BOOL ShowsHtml() const { return TRUE; }
  // A notification that may bring the page: loaded and shown now when
  // visible, else when the view is shown again.
  void LoadWhenVisible();
  void RefreshOrEndWait();
  // The control's scroll bars recomputed when the document's size changed.
  void FixScroll();
  static void ResetScrollPair();
  // The page's HTML shown as the view's head and body.
  BOOL ShowPage();
  // The control's document of the page shown now.
  void KeepDocument();
  // The rest of a refresh once the template is there: the key and the records.
  void FillPage();

  // The control's report that its document is complete: it ends the wait.
  class CDocumentSink : public CHtmlExternal {
   public:
    explicit CDocumentSink(CFixViewWnd* pOwner) : m_pOwner(pOwner) {}
    void OnDocumentComplete(LPCSTR) override { m_pOwner->EndWait(); }

   private:
    CFixViewWnd* m_pOwner;
  };

  CDocumentSink m_documentSink{this};  // before the control: it outlives the control
  CZephHtmlCtrl m_htmlCtrl;
  IWebBrowser2* m_pBrowser = nullptr;
  IHTMLDocument2* m_pDocument = nullptr;
  int m_nPageIndex = 0;
  CString m_strLoadingHtml;
  CString m_strHead;
  CString m_strStyle;  // the generated style sheet, after the head
  CString m_strBody;  // the page's body element, as last shown
  BYTE m_descriptor[kDescriptorSize];
  int m_nType = -1, m_nPageId = -1, m_nInfoId = -1, m_nCols = -1, m_nRows = -1;
  ZephFixPageAttr m_pageAttr{};
  BOOL m_bTimedOut = FALSE;
  BOOL m_bWaiting = FALSE;
  BOOL m_bNoWait = FALSE;  // the ask after a wait: no second wait
  CFontSet m_fontSet;
  BOOL m_bRefreshPending = FALSE;
  CString m_strDocTitle;
  BOOL m_bDocTitleKept = FALSE;
};

// The fixed-page view whose page scripts may run typed text, open pages and
// addresses and ask whether their page is the active one.
class CFixViewExWnd : public CFixViewWnd {
  DECLARE_DYNCREATE(CFixViewExWnd)

 public:
  CFixViewExWnd();

  BOOL GetCurrentSymbol(CString& strSymbol) override {
    strSymbol.Empty();
    return FALSE;
  }
  void PostCommand(UINT nID) override;
  BOOL CreateView() override;
  void EndWait() override { CFixViewWnd::EndWait(); }

  // The page's script object.
  class CScript : public CHtmlExternal {
   public:
    explicit CScript(CFixViewExWnd* pOwner) : m_pOwner(pOwner) {}
    // Only a symbol text of type 31 (sub-type 1 or 0) runs, as a typed
    // command of that code.
    void RunTypedText(LPCSTR lpszText, LPCSTR lpszFlag) override;
    void IsActivePage(int* pActive) override;
    void OpenPageUrl(LPCSTR lpszUrl) override;
    void OpenInBrowser(LPCSTR lpszUrl) override;
    // The page's HTML data block forgotten at the service (its next change is told afresh).
    void ClearHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) override;
    void OnDocumentComplete(LPCSTR) override { m_pOwner->EndWait(); }

   private:
    CFixViewExWnd* m_pOwner;
  };
  CScript& GetScript() { return m_script; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CScript m_script;
};
