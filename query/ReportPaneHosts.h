#pragma once
// The quick report pane (pane kind 15, template 390) and the trade report
// bar (docking pane 6703, template 337): resizable dialogs that bind their
// controls to their report implementation and pass every message to it.
// They decide only what reaches it while hidden, which re-query notices
// count, the colours of marked rows, the trade layout by the docking side
// and the quick report's keyboard forwarding.
#include <XTResizeDialog.h>

#include <memory>

#include "ReportPaneImpl.h"

#define IDD_QUICK_REPORT_PANE 390
#define IDD_TRADE_REPORT_PANE 337

class COrder;

// What both hosts share.
class CReportPaneHost : public CXTResizeDialog {
  DECLARE_DYNAMIC(CReportPaneHost)

 public:
  CReportPaneHost(UINT nIDTemplate, std::shared_ptr<CReportPaneImpl> pImpl);
  ~CReportPaneHost() override;
  CReportPaneImpl* GetImpl() const { return m_pImpl.get(); }
  // The task of a list (the fills with bMatches); null without one.
  CReportQueryTask* GetTask(BOOL bMatches) const;
  // A modeless child of pParent from the host's template.
  BOOL CreatePane(CWnd* pParent, UINT nID = 0);

  // The detail command of an order row: the order's query-detail dialog,
  // modal, on a copy of the row's order. The trade layer installs it at
  // start-up; FALSE when there is no such row or nothing is installed.
  using OrderDetailOpener = void (*)(const COrder& order, CWnd* pParent);
  static void SetOrderDetailOpener(OrderDetailOpener pOpener);
  BOOL OpenOrderDetail(int nRow);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The re-query filter; TRUE when the notice is ignored.
  virtual BOOL IgnoreRequery(WPARAM wParam, LPARAM lParam);
  void Relayout();
  void TrackSelectMenu();

  std::shared_ptr<CReportPaneImpl> m_pImpl;
};

class CQuickReportPane : public CReportPaneHost {
  DECLARE_DYNAMIC(CQuickReportPane)

 public:
  explicit CQuickReportPane(CWnd* pParent = nullptr);
  CQuickReportPaneImpl* GetQuickImpl() const { return static_cast<CQuickReportPaneImpl*>(m_pImpl.get()); }
  BOOL Create(CWnd* pParent) { return CreatePane(pParent); }
  // The trading service of the pane's main frame, and its connection.
  void RefreshTradeService();

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL IgnoreRequery(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ApplyColorScheme();
};

class CTradeReportPane : public CReportPaneHost {
  DECLARE_DYNAMIC(CTradeReportPane)

 public:
  explicit CTradeReportPane(CWnd* pParent = nullptr);
  CTradeReportPaneImpl* GetTradeImpl() const { return static_cast<CTradeReportPaneImpl*>(m_pImpl.get()); }
  void SetTradeService(LPCSTR lpszTSID, BOOL bConnected);
  // The layout follows the side the bar is docked at.
  void OnDockingChanged();
  void FitReportColumns();
  // The docking direction of the report bar (0 left, 1 right, 2 top, 3 bottom); -1 unknown.
  int GetReportBarDirection() const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
