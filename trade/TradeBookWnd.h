#pragma once
// The trade book: a tabbed child window of the trade book bar showing the
// views of one trade-book layout, each tab's view made from its description
// when the tab is first shown (or all at once with PreCreate). Switching
// tabs cancels the trading library's pending request, so a query of the
// tab left does not answer into the new one.
#include <afxwin.h>

#include <XTPTabControl.h>

#include <functional>
#include <memory>
#include <vector>

#include "QueryRecord.h"

class CViewBase;

// One layout entry of the program's layout store, as the book reads it.
struct TradeBookLayout {
  int nViewCount = 0;
  BOOL bPreCreate = FALSE;
  CPoint ptOrderView{-1, -1}, ptQueryView{-1, -1}, ptPreOrderView{-1, -1}, ptMatchView{-1, -1}, ptOrderBucket{-1, -1};
  CStringArray arrViewText;  // the XML of each "View-"i
  CStringArray arrViewDesc;  // each tab's caption
};

class CTradeBookWnd : public CWnd {
  DECLARE_DYNCREATE(CTradeBookWnd)

 public:
  enum { IDC_TABS = 6945, kFirstViewId = 0xE900, WM_TAB_ACTIVATE = WM_USER + 350, WM_TAB_RESET = WM_USER + 451 };
  using LayoutSource = std::function<BOOL(int nLayoutID, TradeBookLayout& layout)>;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // Where the layout entries come from (the host's layout store).
  void SetLayoutSource(LayoutSource source) { m_source = std::move(source); }

  // Tabs for the entry's views; FALSE without a tab control or an entry.
  BOOL InitTabs(int nLayoutID);
  // The view of a tab made from its description; null when it cannot be.
  CViewBase* CreateTabView(int nLayoutID, int nIndex);
  // The tabs of the layout of the kind (513: the active service's trade book).
  void RebuildTabs(int nKind) {
    m_nKind = nKind;
    InitTabs(nKind);
  }
  int GetLayoutKind() const { return m_nKind; }
  // Selects the tab and shows its view.
  void SelectTab(int nTab);
  int GetSelectedTab() const;
  int GetTabCount() const { return m_tabs.GetSafeHwnd() ? m_tabs.GetItemCount() : 0; }
  CWnd* GetTabWindow(int nTab) const;
  CXTPTabControl& GetTabControl() { return m_tabs; }
  const TradeBookLayout& GetLayout() const { return m_layout; }

  void SetLoginState(int nState, LPARAM lData);
  int GetLoginState() const { return m_nLoginState; }
  int GetLoginStateCount() const { return m_nStates; }
  void OnTradeConnChanged(BOOL bConnected, LPCSTR lpszTSID);
  // The kept orders the book's report views share (their query records by
  // key, as a trade view's): made with the window, emptied at a disconnect,
  // freed with the window; false, null or empty while there is no list.
  BOOL HasKeptOrder(LPCSTR lpszKey) const;
  std::shared_ptr<QueryRecord> FindKeptOrder(LPCSTR lpszKey, int nKey1, int nKey2) const;
  std::vector<std::shared_ptr<QueryRecord>> GetKeptOrders(LPCSTR lpszKey) const;
  // FALSE without the list or with a record of that key held.
  BOOL AddKeptOrder(const std::shared_ptr<QueryRecord>& pRecord);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnActivateTab(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnResetTabs(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

 private:
  void ActivateSelected();
  void RemoveTabs();
  CXTPTabControl m_tabs;
  LayoutSource m_source;
  TradeBookLayout m_layout;
  int m_nKind = 513;
  int m_nTab = -1;  // the tab asked for while there are none
  int m_nLoginState = 0;
  int m_nStates = 0;  // how often a state was handed over
  BOOL m_bQuietSelect = FALSE;
  std::unique_ptr<CQueryRecordStore> m_pKept;
};
