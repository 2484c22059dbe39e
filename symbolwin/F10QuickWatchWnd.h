#pragma once
// Child kind 27 of the single-symbol pane: the company profile of the pane's
// symbol in a profile view of its own (not the pane's shared HTML view).
#include "ProfileHtmlWnd.h"
#include "TickChildWnd.h"

// The profile view inside a tick child: its address is the information
// pages' template at the profile's page number, its style the pane's, and
// backspace, space and "&" go to the pane.
class CTickF10ProfileView : public CProfileHtmlWnd {
  DECLARE_DYNCREATE(CTickF10ProfileView)

 public:
  static constexpr int kProfilePage = 16;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL ForwardKeyChar(UINT nChar);
  // The pane's font size and faces taken over, the page restyled.
  void ApplyModeFonts();

 protected:
  BOOL BuildProfileRequest(const CString& strSymbol, CString& strUrl, CString& strHeaders) override;
  CString BuildStyleSheet() override;
  CTickChildWnd* GetHost() const;

  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnHtmlActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CF10QuickWatchWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CF10QuickWatchWnd)

 public:
  static constexpr int kKind = 27;
  enum { kViewID = 7542 };

  void OnSymbolChange() override;
  void OnVeltDataNotify(int, const void*, BOOL) override {}
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  CTickF10ProfileView& GetView() { return m_view; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  CTickF10ProfileView m_view;
};
