#pragma once
// The single-symbol pane's company profile window: a browser control showing
// the profile page of one symbol, reloaded only when the symbol changed, its
// style sheet handed to the page ("CSSTYPE", "OnSetCSS"). How the address is
// made belongs to the window's owner (BuildProfileRequest). The page
// documents' profile view is workspace/'s CF10ProfileView.
#include <afxwin.h>

#include "FontSet.h"
#include "ZephHtmlCtrl.h"

class CProfileHtmlWnd : public CWnd, public CHtmlExternal {
  DECLARE_DYNCREATE(CProfileHtmlWnd)

 public:
  enum { kInnerID = 9655, kCtrlID = 1 };
  CProfileHtmlWnd() = default;
  ~CProfileHtmlWnd() override;

  // FALSE for an empty text; the next reload check loads it.
  BOOL SetSymbol(LPCSTR lpszSymbol);
  const CString& GetSymbol() const { return m_strSymbol; }
  // Loads the profile unless it already shows this symbol; TRUE when it loaded.
  BOOL ReloadIfChanged();
  // The profile again, whatever it shows (a data reset).
  void Reload();
  // The style sheet rebuilt and handed to the page.
  void ApplyStyle();
  void SetNoFocus(BOOL bNoFocus);
  void PrintTo(CDC* pDC, int nScale);
  CZephHtmlCtrl* GetHtmlCtrl() const { return m_pHtmlCtrl; }
  const CString& GetLoadedUrl() const { return m_strLoadedUrl; }
  const CString& GetStyleSheet() const { return m_strCss; }
  CFontSet& GetFontSet() { return m_fontSet; }

  // The page's calls: "CSSTYPE" is the style sheet.
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;

 protected:
  // The address and header lines of the symbol's profile; FALSE: nothing to load.
  virtual BOOL BuildProfileRequest(const CString& strSymbol, CString& strUrl, CString& strHeaders) { return FALSE; }
  // The style sheet for the view's font set (empty: none).
  virtual CString BuildStyleSheet() { return CString(); }

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReloadData(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CZephHtmlCtrl* m_pHtmlCtrl = nullptr;  // owned
  CWnd m_inner;
  CFontSet m_fontSet;
  CString m_strSymbol, m_strLoadedSymbol, m_strLoadedUrl, m_strCss;
  BOOL m_bRegistered = FALSE;
};
