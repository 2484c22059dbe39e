#pragma once
// CTickHKWnd: a single-symbol pane's child that holds the whole Hong Kong
// module view (id 9116) over its client area, made the first time the pane
// shows it. The pane's symbol, showing, fonts, colours, reload and printing
// reach the view; clicks, keys and the focus go back to the pane.
#include "TickChildWnd.h"

class CHKModuleViewWnd;
class CStockAttr;

class CTickHKWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickHKWnd)

 public:
  static constexpr UINT kViewID = 9116;

  CTickHKWnd();
  ~CTickHKWnd() override;

  CHKModuleViewWnd* GetModuleView() const { return m_pModuleView; }
  BOOL IsViewCreated() const { return m_bViewCreated; }

  void OnDraw(CDC*) override {}
  void OnSymbolChange() override;
  // The page hears the market as a pane of its own.
  void OnVeltDataNotify(int, const void*, BOOL) override {}
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  void OnPaneShow(BOOL bShown) override { OnShowChild(bShown); }
  // Activated: the page hears the inspector (13) go active.
  void OnActivateTools(BOOL bActive);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  BOOL CreateModuleView();
  void TakeSymbol();
  void DropModuleView();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnDestroy();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg LRESULT OnToolActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_pActiveToolChild = nullptr;  // nothing sets it: the activation goes on only when set
  CHKModuleViewWnd* m_pModuleView = nullptr;
  CStockAttr* m_pStockAttr = nullptr;
  BOOL m_bViewCreated = FALSE;
};
