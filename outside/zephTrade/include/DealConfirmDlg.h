#pragma once
// The deal manager's confirmation of orders about to be sent (template 52400
// of the resource library in use): one row per order, the question above.
// It takes only keys pressed while it shows: the repeats of a key held down
// from the order form (the Enter that sent) answer nothing.
#include <afxwin.h>

#include <set>

class COrder;

class CDealConfirmDlg : public CDialog {
 public:
  enum { IDD = 52400, IDC_TITLE = 1001, IDC_ORDERS = 1002 };
  CDealConfirmDlg(COrder* const* ppOrders, int nCount, int nAction, CWnd* pParent = NULL)
      : CDialog(IDD, pParent), m_ppOrders(ppOrders), m_nCount(nCount), m_nAction(nAction) {}

  // The row of an order for an action ("買 2330 台積電 2張 600 現股 ROD 0012345").
  static CString FormatRow(const COrder& order, int nAction);
  // The question above the rows.
  static CString FormatTitle(int nCount, int nAction);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  COrder* const* m_ppOrders;
  int m_nCount;
  int m_nAction;
  std::set<WPARAM> m_down;  // keys pressed while the dialog shows
};
