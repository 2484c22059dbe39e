#include "QuickTradeWnd.h"

BOOL CQuickTradeWnd::CreateFor(CWnd* pOwner) {
  if (m_hWnd) return TRUE;
  if (!Create(IDD, pOwner)) return FALSE;
  CString caption;
  GetWindowText(caption);
  CString title;
  title.Format("%s %d", (LPCSTR)caption, m_nSlot);
  SetWindowText(title);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CQuickTradeWnd, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void CQuickTradeWnd::OnOpen(const CQTModeData& mode) {
  m_mode.CopyFrom(mode);
  CString id;
  int deal = 0;
  m_mode.GetLastStock(id, deal);
  if (id.IsEmpty()) return;
  COrder order;
  order.m_strSymbolID = id;
  if (deal != 99) order.m_nDealKind = deal;
  SetOrder(&order);
}

void CQuickTradeWnd::SetOrder(const COrder* pOrder) {
  m_order = pOrder ? *pOrder : COrder();
  if (pOrder && !pOrder->m_strSymbolID.IsEmpty()) m_mode.SetLastStock(pOrder->m_strSymbolID, pOrder->m_nDealKind);
  if (m_hWnd) SetDlgItemText(kIdSymbol, m_order.m_strSymbolID);
}

void CQuickTradeWnd::OnDestroy() {
  CRect rc(0, 0, 0, 0);
  if (!IsIconic()) GetWindowRect(&rc);
  m_mode.SetPlacement(rc.left, rc.top);
  m_mode.SetSize(rc.Width(), rc.Height());
  if (CWnd* owner = GetOwner()) owner->SendMessage(WM_QT_DESTROYED, reinterpret_cast<WPARAM>(m_hWnd),
                                                   reinterpret_cast<LPARAM>(&m_mode));
  CDialog::OnDestroy();
}

void CQuickTradeWnd::ShowNear(CWnd* pNear) {
  if (!m_hWnd) return;
  CRect rc, around;
  GetWindowRect(&rc);
  if (pNear && pNear->GetSafeHwnd())
    pNear->GetWindowRect(&around);
  else
    around.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  const int x = around.left + (around.Width() - rc.Width()) / 2, y = around.top + (around.Height() - rc.Height()) / 2;
  SetWindowPos(&wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

