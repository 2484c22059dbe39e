#include "TradeReportPanes.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTradeReportPane, CDialog)
IMPLEMENT_DYNAMIC(CQuickReportPane, CDialog)

namespace {

// An empty child dialog: DLGTEMPLATE, then no menu, the default class and an
// empty title, each a WORD 0.
struct PaneTemplate {
  DLGTEMPLATE head;
  WORD menu, cls, title, pad;
};

}  // namespace

BOOL CreateEmptyPaneDialog(CDialog* pDlg, CWnd* pParent, UINT nID) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  static PaneTemplate tpl = [] {
    PaneTemplate t;
    std::memset(&t, 0, sizeof t);
    t.head.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_CONTROL;
    t.head.cx = 200;
    t.head.cy = 100;
    return t;
  }();
  if (!pDlg->CreateIndirect(&tpl.head, pParent)) return FALSE;
  pDlg->SetDlgCtrlID((int)nID);
  return TRUE;
}

BOOL CTradeReportPane::CreatePane(CWnd* pParent, UINT nID) { return CreateEmptyPaneDialog(this, pParent, nID); }

BOOL CQuickReportPane::CreatePane(CWnd* pParent, UINT nID) { return CreateEmptyPaneDialog(this, pParent, nID); }

namespace {
CQuickReportPane::OrderDetailOpener g_quickDetailOpener = nullptr;
}  // namespace

void CQuickReportPane::SetOrderDetailOpener(OrderDetailOpener pOpener) { g_quickDetailOpener = pOpener; }

BOOL CQuickReportPane::OpenOrderDetail(int nRow) {
  // Held for the dialog's run: a list replaced meanwhile stays whole.
  std::shared_ptr<CQuickReportData> data = m_pData;
  const CQuickListEntry* entry = data ? data->orders.GetAt(nRow) : nullptr;
  if (!entry || !entry->pOrder || !g_quickDetailOpener) return FALSE;
  g_quickDetailOpener(*entry->pOrder, this);
  return TRUE;
}
