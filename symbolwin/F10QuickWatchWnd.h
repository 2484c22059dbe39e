#pragma once
// Child kind 27 of the single-symbol pane: the company profile of the pane's
// symbol in a profile view of its own (not the pane's shared HTML view).
#include "F10ProfileView.h"
#include "TickChildWnd.h"

// The company profile view inside a tick child: the profile view of a page's
// pane (the pane's symbol, list and fonts); backspace, space and "&" go to
// the pane.
class CTickF10ProfileView : public CF10ProfileView {
  DECLARE_DYNCREATE(CTickF10ProfileView)

 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL ForwardKeyChar(UINT nChar);

 protected:
  // A member of its host: not deleted with its window.
  void PostNcDestroy() override {}
  CTickChildWnd* GetHost() const;

  // The profile view's creation, then on the stock manager's list from the
  // start: a window it refuses (or listed already) is no view.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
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
