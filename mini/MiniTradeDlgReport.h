#pragma once
// The compact trade dialog as a view of the quick report pane (its layout
// 8): the tabs of the order window kinds the service's accounts trade, the
// pane's symbol (1537) opening the matching tab with it, the active kind told
// to the pane (1506), order requests passed to the window the pane named
// (1504), and a hidden compact quote strip that follows the tab's symbol.
// Enter and Escape never close it; keys and clicks also reach the pane.
#include "MiniTradeMainTab.h"
#include "QuickReportViews.h"

class COrder;
class CMiniTradeQuoteWnd;

class CMiniTradeDlgReport : public CQuickReportView {
  DECLARE_DYNCREATE(CMiniTradeDlgReport)

 public:
  static constexpr UINT kIdQuote = 25171;
  static constexpr UINT kMsgOrder = WM_USER + 311;      // 1335
  static constexpr UINT kMsgExpand = WM_USER + 380;     // 1404
  static constexpr UINT kMsgTarget = WM_USER + 480;     // 1504
  static constexpr UINT kMsgTabSwitch = WM_USER + 481;  // 1505
  static constexpr UINT kMsgKind = WM_USER + 482;       // 1506
  static constexpr UINT kMsgConn = WM_USER + 110;       // 1134
  static constexpr UINT kMsgSymbol = WM_USER + 513;     // 1537

  // The view's mode (the pane's deal type) is the kind selected first.
  CMiniTradeDlgReport() : CQuickReportView("CMiniTradeDlgReport") {}
  ~CMiniTradeDlgReport() override;

  BOOL OnTradeLogin(LPCSTR lpszTSID, BOOL bConnected);
  // The active service's connection (its state 2 or 3) told to every tab.
  void RefreshConnection();
  void RefreshByConnection() override { RefreshConnection(); }
  // Selects the first tab of a kind 0-7; other values change nothing.
  void SelectKind(int nKind);
  // 0 for a null order or a kind the account does not trade; else routed.
  BOOL SetSupportedOrder(COrder* pOrder, int nPriceFlag);
  // Selects the order's tab, tells the pane its kind and gives the order to it.
  BOOL SetOrder2Dlg(COrder* pOrder, int nPriceFlag);
  // The pane's symbol as an order for its tab; TRUE when one was routed.
  BOOL OnSetSymbol(LPCSTR lpszText);

  CMiniTradeMainTab& GetTab() { return m_tabs.m_tab; }
  const std::vector<CMiniTradeBase*>& GetMiniDlgs() const { return m_tabs.m_arrMiniDlgs; }
  CMiniTradeQuoteWnd* GetQuoteWnd() const { return m_pQuoteWnd; }
  CWnd* GetTargetFrame() const { return m_pTargetFrame; }
  // Keys and clicks reach the pane too (F5 its reload, F10 its command 6206).
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int cx, int cy);
  LRESULT OnOrderMsg(WPARAM wParam, LPARAM lParam);
  void OnTabSwitch(int nBefore, int nAfter);

  CMiniTradeTabs m_tabs;
  CMiniTradeQuoteWnd* m_pQuoteWnd = nullptr;  // owned
  CWnd* m_pTargetFrame = nullptr;
};
