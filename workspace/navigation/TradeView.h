#pragma once
// The trading area of a main frame's trade-view tab: the trading library's
// order bar over the trade and account-query views of the current trade kind
// (one tab each, or one single view for a group in HTML mode). Trade kind k
// shows trade view group 500 + k of the current trading service's trade
// layout; leaving a kind writes its views' settings and the tab shown back
// into the layout. The views share a store of query records kept here.
// Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "PageDoc.h"
#include "QueryRecord.h"
#include "TradeBar.h"
#include "ViewBase.h"
#include "XTPTabControl.h"

class CGroupDocMap;
class CTradeLayout;
class CViewBase;
class CZephtView;
class CXTPPropExchangeXMLNode;
class ITradeAppPropStore;

// Messages of the container.
#define WM_TRADEVIEW_TAB_CHANGED (WM_USER + 350)  // 1374: the selected tab's view is shown
#define WM_TRADEVIEW_SHOW_TAB (WM_USER + 451)     // 1475: lParam the tab to select
#define WM_TRADEVIEW_KIND_SHOWN (WM_USER + 499)   // 1523: to the active view after a kind change
#define IDC_TRADEVIEW_TABS 6945

// What the container asks of its main frame; the frame implements it.
class ITradeViewHost {
 public:
  virtual void SetTradeView(CZephtView* pView) = 0;
  // The trade layout of the named trading service (empty: the current one);
  // NULL when there is none.
  virtual CTradeLayout* GetTradeLayout(LPCSTR lpszTSID) = 0;
  virtual CString GetTradeServiceId() = 0;
  // The configuration's trade view groups; NULL before the configuration exists.
  virtual CGroupDocMap* GetTradeGroupMap() = 0;
  // Where the kept orders go with this frame.
  virtual ITradeAppPropStore* GetTradeAppPropStore() = 0;
  // The frame's title shows the container's active caption.
  virtual void UpdateTradeTitle() = 0;

 protected:
  ~ITradeViewHost() = default;
};

// The host above a window (its nearest ancestor that is one); NULL without.
ITradeViewHost* FindTradeViewHost(CWnd* pWnd);
// Through the host: the trade layout (named service, empty the current) and
// the current trading service; NULL / empty without a host.
CTradeLayout* GetTradeLayout(CWnd* pWnd, LPCSTR lpszTSID);
CString GetTradeServiceId(CWnd* pWnd);

// The order bar of the container: keys of a toolkit edit stay with the edit,
// and the bar's command bars see the messages first.
class CViewTradeBar : public CTradeBar {
  DECLARE_DYNAMIC(CViewTradeBar)

 public:
  CViewTradeBar() = default;
  ~CViewTradeBar() override = default;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The order bar set up for a service in a parent: market info, the layout's
// bar layout handler, the service's trade types, made in the parent. FALSE
// without a bar, a deal manager or an active order form.
BOOL SetupTradeBar(LPCSTR lpszTSID, CTradeBar* pBar, CWnd* pParent, int nValue, BOOL bQuote);

class CZephtView : public CzephView, public IViewOwner {
  DECLARE_DYNCREATE(CZephtView)

 public:
  CZephtView();
  ~CZephtView() override;

  // The trade type of a trade kind's order bar; TRADEBAR_NONE for kinds without one.
  static int TradeTypeOfKind(int nKind, int nRemembered);

  BOOL SelectTradeKind(int nKind);
  // Whether this build has any of the kind's views.
  BOOL HasBuiltView(int nKind);
  int GetTradeKind() const { return m_nTradeKind; }
  // The main frame's record of the kind it selected.
  void SetTradeKind(int nKind) { m_nTradeKind = nKind; }
  int GetCurrentGroup() const { return m_nCurrentGroup; }
  BOOL IsSingleViewMode() const { return m_bSingleView; }
  HWND GetActiveViewWnd() const;
  CString GetActiveCaption() const;
  CViewBase* GetTabView(int nIndex) const;
  CString GetTabCaption(int nIndex) const;
  int GetTabCount() const { return m_tabs.GetItemCount(); }
  int GetCurSel() const { return m_tabs.GetCurSel(); }
  CXTPTabControl& GetTabControl() { return m_tabs; }
  CViewTradeBar* GetTradeBar() const { return m_pTradeBar.get(); }
  int GetRememberedTradeType() const { return m_nRememberedTrade; }

  void ExchangeTabViews(BOOL bLoading, BOOL bAllTabs);
  void OnTradeConnChanged(LPCSTR lpszTSID, BOOL bConnected, int nValue);
  // The order bar's forms take the accounts of its service's login (none
  // after a logout); another service's id changes nothing.
  void RefreshTradeBarAccounts(LPCSTR lpszTSID);
  void RecreateTradeBar();
  void RecalcLayout();

  // ---- the query records of the query views
  BOOL AddQueryRecord(const std::shared_ptr<QueryRecord>& pRecord) { return m_records.Add(pRecord); }
  std::shared_ptr<QueryRecord> FindQueryRecord(LPCSTR lpszKey, int nKey1, int nKey2) const {
    return m_records.Find(lpszKey, nKey1, nKey2);
  }
  std::vector<std::shared_ptr<QueryRecord>> FindQueryRecordsByName(LPCSTR lpszName) const {
    return m_records.FindByName(lpszName);
  }
  int GetQueryRecordCount() const { return m_records.GetCount(); }

  // ---- what its views ask of it (IViewOwner)
  HWND GetActiveTabWindow() const override { return GetActiveViewWnd(); }
  int GetOwnerPageKind() const override { return m_nTradeKind; }
  int FindOwnerTab(const CRuntimeClass* pClass) const override;
  CString GetOwnerTabCaption(int nIndex) const override { return GetTabCaption(nIndex); }
  CViewBase* GetOwnerTabView(int nIndex) override;
  void SetOwnerValue(int nValue) override { m_nOwnerValue = nValue; }
  int GetOwnerHoldFlag() const override { return m_nHoldFlag; }
  void SetOwnerHoldFlag(int nFlag) { m_nHoldFlag = nFlag; }
  int GetOwnerCurSel() const override { return GetCurSel(); }
  void SelectOwnerTab(int nIndex) override;
  std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR lpszKey) const override {
    return FindQueryRecordsByName(lpszKey);
  }
  BOOL AddResultCache(const std::shared_ptr<QueryRecord>& pRecord) override { return AddQueryRecord(pRecord); }

  // Data a view hands over for the view of the tab shown next (taken over).
  void SetPendingData(CPtrArray* pData);
  CPtrArray* GetPendingData() const { return m_pPendingData; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return DoPreparePrinting(pInfo); }
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnTabChangedMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowTab(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPrintCommand();
  afx_msg void OnUpdatePrintCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  ITradeViewHost* Host() const;
  CTradeLayout* Layout() const;
  BOOL BuildTabs(int nGroup);
  CWnd* CreateTabView(int nGroup, int nIndex);
  // The view's section of the group's layout into node; FALSE when it has none that reads.
  BOOL LoadViewSection(int nGroup, int nIndex, CXTPPropExchangeXMLNode& node);
  // The view's class when this build has it as a trade view; null otherwise.
  CRuntimeClass* BuiltViewClass(int nGroup, int nIndex);
  CViewBase* CreateViewWindow(CRuntimeClass* pClass, int nIndex, int nFooter, BOOL bTitle, int nViewData);
  // The tab's note that its view class is not in this build (a self-deleting window).
  CWnd* CreateUnbuiltViewNote(int nIndex, const CString& strClass);
  void OnTabChanged();
  void SaveAndClearTabs();
  BOOL ExchangeTabView(CXTPPropExchangeXMLNode* pGroup, int nIndex, BOOL bLoading);
  void FreePendingData();
  void DestroyTradeBar();
  void CreateTradeBar();
  void SelectTab(int nIndex);
  void TellDealHelper();

  CXTPTabControl m_tabs;
  CWnd* m_pSingleView = nullptr;  // deletes itself with its window
  std::unique_ptr<CViewTradeBar> m_pTradeBar;
  CPtrArray* m_pPendingData = nullptr;  // owned
  int m_nTradeKind = 13;
  CQueryRecordStore m_records;
  int m_nRememberedTrade = 99;
  BOOL m_bSingleView = FALSE;
  int m_nCurrentGroup = 0;
  BOOL m_bQuietSelect = FALSE;  // a selection made here, not by the user
  int m_nOwnerValue = 0;
  int m_nHoldFlag = 0;
};
