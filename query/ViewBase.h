#pragma once
// The form view under every trade and account-query view: made by run-time
// class name where pages, tabbed views and the trade book build views from
// their saved description. It carries the view and footer ids its host hands
// in, the trading service's HTML strip at its foot (the bottom bar),
// flicker-free painting, bottom-up layout helpers, the check-all column hooks
// of a grid, and the notice of the trading connection's changes.
#include <afxext.h>
#include <afxcmn.h>

#include <memory>
#include <vector>

#include "HtmlMessageWnd.h"
#include "XTPTabControl.h"
#include "QueryRecord.h"

class CXTPPropExchangeXMLNode;
class COrder;
class CViewBase;
struct XTP_NM_REPORTRECORDITEM;

#define IDD_VIEWBASE 400
#define IDC_VIEW_BOTTOMBAR 6932
#define IDC_VIEW_REPORT 6947
#define WM_VIEW_OPEN_TRADE_DOC (WM_USER + 450)  // 1474 to the main frame: wParam 500 + kind, lParam the tab

// What a view asks of the tabbed view that owns it (the trade view container
// implements it): its visible view, its page kind, tab and held values, and
// the query records its views share.
class IViewOwner {
 public:
  virtual HWND GetActiveTabWindow() const = 0;
  // The current page kind (0, 4, 5, 11 ...).
  virtual int GetOwnerPageKind() const = 0;
  virtual void SetOwnerValue(int nValue) = 0;
  // Nonzero: the query views in it do not query by themselves when their
  // account list is filled.
  virtual int GetOwnerHoldFlag() const = 0;
  virtual int GetOwnerCurSel() const = 0;
  virtual void SelectOwnerTab(int nIndex) = 0;
  virtual std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR lpszKey) const = 0;
  virtual BOOL AddResultCache(const std::shared_ptr<QueryRecord>& pRecord) = 0;
  // The index of the first tab whose view is of the class (or derives from
  // it); -1 for none.
  virtual int FindOwnerTab(const CRuntimeClass* pClass) const { return -1; }
  // A tab's caption (empty for none) and its view, made hidden when the tab
  // has not been shown yet; null for none.
  virtual CString GetOwnerTabCaption(int nIndex) const { return CString(); }
  virtual CViewBase* GetOwnerTabView(int nIndex) { return nullptr; }

 protected:
  ~IViewOwner() = default;
};

// The trade views' tab look: state buttons at the top in the trading
// library's button colours.
void ApplyTradeTabTheme(CXTPTabControl& tabs);

// The frame the views post 1474 to; installed by the program (null: none).
using MainFrameFinder = CWnd* (*)(CWnd* pWnd);
void SetViewMainFrameFinder(MainFrameFinder pFinder);
CWnd* FindViewMainFrame(CWnd* pWnd);

class CViewBase : public CFormView {
  DECLARE_DYNCREATE(CViewBase)

 public:
  CViewBase() : CViewBase(IDD_VIEWBASE) {}
  explicit CViewBase(UINT nIDTemplate);
  ~CViewBase() override;

  virtual void SetViewID(int nID) { m_nViewID = nID; }
  int GetViewID() const { return m_nViewID; }
  // The view's settings; nothing in the base (the tab container keeps its views here).
  virtual void DoPropExchange(CXTPPropExchangeXMLNode* pNode) {}
  virtual void OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) {}
  // Report and list views delete all rows here.
  virtual void ResetContent() {}
  // The view that loses the current tab.
  virtual BOOL OnDeactivateTab() { return TRUE; }
  // Report views reset their grid's scroll position.
  virtual BOOL OnResetView(int nValue) { return TRUE; }
  virtual void OnViewHook(int) {}
  // Data another view handed over when it switched to this view's tab.
  virtual void OnTabData(CPtrArray* pData) {}
  // An order the main frame hands to the view shown for it (1375); query
  // views select its account and query.
  virtual void SelectOrderAccount(COrder* pOrder) {}

  // Bottom-up layout: each places a control in part of the area, shrinks the
  // area and returns it; a missing control leaves the area as it was.
  virtual void LayoutControl(RECT* pArea, CWnd* pMain, CListCtrl* pList, int nListMinWidth, CWnd* pBar);
  virtual void LayoutTopArea(RECT* pArea) {}
  virtual RECT LayoutBottomBar(RECT* pArea, CWnd* pBar);
  virtual RECT LayoutListAtBottom(RECT* pArea, CListCtrl* pList, int nMinWidth, int nRows);
  virtual RECT LayoutFill(RECT* pArea, CWnd* pControl);

  virtual void OnCheckAll() {}
  virtual void OnUncheckAll() {}
  virtual void OnCheckBuyRows() {}
  virtual void OnCheckSellRows() {}
  virtual LRESULT OnPaintView();
  // The grid column whose header toggles all check boxes; -1 none.
  virtual int GetCheckColumn() { return -1; }

  void SubtractBottomBar(RECT* pRect) const;
  int GetBottomBarHeight() const;
  BOOL HasBottomBar() const { return m_wndBottomBar.GetSafeHwnd() != NULL; }
  CHtmlMessageWnd& GetBottomBar() { return m_wndBottomBar; }
  int LoadBottomBar(UINT nFooter);
  // Header clicks of the report grid (6947): flip the check column's boxes,
  // or let the view check or uncheck its rows.
  void ToggleCheckColumn(XTP_NM_REPORTRECORDITEM* pItem);
  void ToggleCheckAll(XTP_NM_REPORTRECORDITEM* pItem);
  BOOL GetCheckAllState() const { return m_bCheckAll; }

  // The owning tabbed view, its visible view, and a switch of its tab or of
  // the page (1474 to the main frame when the page kind differs).
  IViewOwner* GetViewOwner() const;
  HWND GetActiveTabWindow() const;
  void SwitchOwnerTab(int nKind, int nTab, int nValue);
  // FALSE with the auto-query flag set, else whether the view had its initial update.
  BOOL CanQueryNow() const { return m_bAutoQuery ? FALSE : m_bInitialUpdate; }

  // ---- set by the host before the window is made
  CWnd* m_pOwner = nullptr;  // not owned
  UINT m_nFooter = 0;
  BOOL m_bTitle = TRUE;      // the title bar is shown
  BYTE m_bAutoQuery = 0;
  BYTE m_bInitialUpdate = 0;
  // Views belong to themselves (deleted with their window); one its caller
  // holds (another window's member, a test's) clears this first.
  BOOL m_bDeleteOnDestroy = TRUE;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override {}

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* pDX) override {}
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  // Paints the client area less the bottom bar through a buffered DC: a
  // fill in the toolkit's colour 5, or a vertical gradient of two colours.
  LRESULT PaintBuffered(BOOL bGradient, COLORREF clrTop, COLORREF clrBottom);

  int m_nViewID = -1;
  BYTE m_bCheckAll = 0;
  int m_nBottomBarHeight = 0;
  CHtmlMessageWnd m_wndBottomBar;
};

// Several views as the tabs of one view: the page describes the child views
// (class, caption, icon, view id, footer) in its saved data; the container
// makes them when the page is loaded, passes the trading connection's
// changes on to all of them and activates the chosen one in the frame.
class CViewTabContainer : public CViewBase {
  DECLARE_DYNCREATE(CViewTabContainer)

 public:
  CViewTabContainer() = default;

  // The view id is the number of child views the saved data describes.
  void SetViewID(int nID) override { m_nViewID = nID; }
  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override;
  void OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) override;
  void ResetContent() override {}
  void OnInitialUpdate() override { OnTabActivated(); }
  void SelectOrderAccount(COrder* pOrder) override;

  CViewBase* CreateChildView(CRuntimeClass* pClass, LPCSTR lpszCaption, int nIcon, int nViewID, UINT nFooter,
                             BOOL bHideTitle);
  BOOL OnTabActivated();
  CString GetCurrentTabCaption() const;
  // The caption that stands for the container in the trade view's title.
  virtual CString GetCurrentCaption() const { return GetCurrentTabCaption(); }
  void SelectTab(int nIndex);
  int GetTabCount() const { return m_tabs.GetItemCount(); }
  CViewBase* GetTabView(int nIndex) const;
  CViewBase* GetActiveChild() const { return m_pActiveChild; }
  CXTPTabControl& GetTabControl() { return m_tabs; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

 private:
  CXTPTabControl m_tabs;
  CViewBase* m_pActiveChild = nullptr;
};

#define IDC_VIEW_TABS 6946
