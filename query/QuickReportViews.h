#pragma once
// The report and trade views the quick report pane shows by its layout. The
// position lists and the web page view are their own classes (the aliases
// below); a view still to come is a child dialog that shows its name and
// takes the messages the pane sends it (6496, 1379, 1504, 1537, 1540, 1541
// and 1335).
#include <afxwin.h>

#include <map>

#include "PositionListDlg.h"
#include "QuickReportWebDlg.h"

class CQuickReportView : public CDialog {
  DECLARE_DYNAMIC(CQuickReportView)

 public:
  explicit CQuickReportView(LPCSTR lpszName, int nMode = 0) : m_strName(lpszName), m_nMode(nMode) {}
  // A modeless child of pParent.
  BOOL CreateView(CWnd* pParent, UINT nID);
  // The connection-state refresh each view runs after it is made.
  virtual void RefreshByConnection() {}
  const CString& GetViewName() const { return m_strName; }
  int GetMode() const { return m_nMode; }
  void SetMode(int nMode) { m_nMode = nMode; }
  // How many of a message (WM_COMMAND 6496 counted as 6496) the view took.
  int GetTaken(UINT nMessage) const;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strName;
  int m_nMode;
  std::map<UINT, int> m_taken;
};

// The holdings list is the pane's name for the stock holdings list.
using CModeViewStockHolding = CStockHoldingListDlg;
using CModeViewFutOptTFXQueryOI = CFutOptOIListDlg;
using CModeViewHKStockHolding = CHKHoldingListDlg;
using CModeViewHtmlDlg = CQuickReportWebDlg;
