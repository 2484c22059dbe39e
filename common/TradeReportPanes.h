#pragma once
// The trade report pane and the quick report pane: dialog panes whose grid
// child asks them for the cell texts of virtual-mode rows
// (CStockTradeRec::GetExtraText3 and GetExtraText4).
#include <afxwin.h>

// Makes pDlg a modeless child of pParent from a built-in empty template.
BOOL CreateEmptyPaneDialog(CDialog* pDlg, CWnd* pParent, UINT nID);

class CTradeReportPane : public CDialog {
  DECLARE_DYNAMIC(CTradeReportPane)

 public:
  CTradeReportPane() = default;
  ~CTradeReportPane() override = default;

  // A modeless child pane of pParent from a built-in empty template.
  BOOL CreatePane(CWnd* pParent, UINT nID);
};

class CQuickReportPane : public CDialog {
  DECLARE_DYNAMIC(CQuickReportPane)

 public:
  CQuickReportPane() = default;
  ~CQuickReportPane() override = default;

  BOOL CreatePane(CWnd* pParent, UINT nID);
};
