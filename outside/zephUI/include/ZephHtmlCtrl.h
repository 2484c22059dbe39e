#pragma once
// The library's embedded browser control: a child window over the display's
// web view (zwin/HtmlView.h), made at the first page it is to show (the
// engine starts its own processes). "about:blank" is the empty page; other
// addresses go to the view, which opens http, https and file addresses only.
#include <afxwin.h>

class CZephHtmlCtrl : public CWnd {
 public:
  CZephHtmlCtrl() = default;
  ~CZephHtmlCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // With the page's display mode and its colour value (the pages read them).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, int nMode, COLORREF clrValue) {
    m_nMode = nMode;
    m_clrValue = clrValue;
    return Create(dwStyle, rect, pParent, nID);
  }
  int GetMode() const { return m_nMode; }
  COLORREF GetColorValue() const { return m_clrValue; }
  // FALSE without the window, when the display has no browser engine (logged
  // by the platform) or for an address the view refuses.
  BOOL Navigate(LPCSTR lpszUrl);
  // The address last asked for (empty before the first navigation).
  CString GetLocationURL() const { return m_strUrl; }
  // The view's window; null until a page other than "about:blank" was asked for.
  HWND GetViewWnd() const { return m_hView; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL EnsureView();
  HWND m_hView = NULL;
  CString m_strUrl;
  int m_nMode = 0;
  COLORREF m_clrValue = 0;
};
