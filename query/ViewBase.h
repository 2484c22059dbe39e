#pragma once
// The base of the account-query and trade views a trade view container hosts:
// the calls the container and the page tabs' frames make on every such view.
#include <afxwin.h>

class CXTPPropExchangeXMLNode;

class CViewBase : public CView {
  DECLARE_DYNAMIC(CViewBase)

 public:
  CViewBase() = default;

  virtual void SetViewID(int nID) { m_nViewID = nID; }
  int GetViewID() const { return m_nViewID; }
  // The view's settings; nothing in the base.
  virtual void DoPropExchange(CXTPPropExchangeXMLNode* pNode) {}
  virtual void OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) {}
  // Report views reset their grid's scroll position.
  virtual BOOL OnResetView(int nValue) { return TRUE; }
  // Data another view handed over when it switched to this view's tab.
  virtual void OnTabData(CPtrArray* pData) {}

  void OnDraw(CDC* pDC) override {}

  // Set before the window is made.
  CWnd* m_pOwner = nullptr;  // not owned
  int m_nFooter = 0;
  BOOL m_bTitle = TRUE;

 private:
  int m_nViewID = 0;
};

// A view that hosts views in tabs of its own; its current tab's caption
// stands for it in the trade view's title.
class CViewTabContainer : public CViewBase {
  DECLARE_DYNAMIC(CViewTabContainer)

 public:
  virtual CString GetCurrentCaption() const { return CString(); }
};
