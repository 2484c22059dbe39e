/*
 * Hosts one CTradeOrderForm in a child window and passes the host's requests on to it. CreateMini
 * must succeed first, since it builds the form; until then the forwarding methods do nothing or
 * return 0 or an empty string. CCreateMiniDialog does both steps and gives out only a window whose
 * form exists.
 */
#include "MiniTradeBase.h"

#include "DealMgr.h"
#include "Order.h"
#include "TradeOrderForm.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMiniTradeBase, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CMiniTradeBase::CMiniTradeBase(int nTradeType) : m_nTradeType(nTradeType) {}

CMiniTradeBase::~CMiniTradeBase() {
  if (m_hWnd) DestroyWindow();
}

BOOL CMiniTradeBase::CreateMini(CWnd* pParent, UINT nID) {
  // The window kinds are the bar's trade types.
  if (!pParent || !CTradeOrderForm::HasForm(m_nTradeType)) return FALSE;
  if (!CreateEx(WS_EX_CONTROLPARENT, NULL, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), pParent, nID))
    return FALSE;
  // The service is read once, here; a later change of the active service does not reach this form.
  m_strTSID = CDealMgr::GetActServiceTSID();
  m_pForm = std::make_unique<CTradeOrderForm>(m_nTradeType);
  if (!m_pForm->CreateForm(this, CRect(0, 0, 10, 10), m_strTSID)) {
    Log()(8).Write("CMiniTradeBase::CreateMini - no form of kind %d", m_nTradeType);
    m_pForm.reset();
    DestroyWindow();
    return FALSE;
  }
  // As large as the form's controls with a margin.
  CRect all(0, 0, 0, 0);
  for (CWnd* c = m_pForm->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    CRect r;
    c->GetWindowRect(&r);
    m_pForm->ScreenToClient(&r);
    // UnionRect ignores empty rectangles, so a control of no size does not count. Only the right
    // and bottom edges are used: 200 and 120 give a window of 204 by 124.
    all.UnionRect(all, r);
  }
  const int cx = all.right + 4, cy = all.bottom + 4;
  m_pForm->MoveWindow(0, 0, cx, cy);
  MoveWindow(0, 0, cx, cy);
  return TRUE;
}

void CMiniTradeBase::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Creating the window can send WM_SIZE before the form exists, hence both tests.
  if (m_pForm && m_pForm->m_hWnd && cx > 0 && cy > 0) m_pForm->MoveWindow(0, 0, cx, cy);
}

void CMiniTradeBase::Init(int) {
  if (m_pForm) m_pForm->LoadAccounts();
}

void CMiniTradeBase::SetTradeConn(LPCSTR lpszTSID, BOOL bConnected) {
  if (!m_pForm) return;
  m_pForm->m_deal.SetTradeConn(lpszTSID, bConnected, 0);
  // Accounts are reloaded on connecting only; a disconnect leaves the loaded ones in place.
  if (bConnected) m_pForm->LoadAccounts();
}

void CMiniTradeBase::SetOrder(const COrder& order, int nPriceFlag) {
  if (m_pForm) m_pForm->FillOrder(order, 0, nPriceFlag == 0);
}

int CMiniTradeBase::GetDealType() const { return m_pForm ? m_pForm->GetDealKind() : 0; }

CString CMiniTradeBase::GetCurSymbol(int) const { return m_pForm ? m_pForm->GetSymbol() : CString(); }

void CMiniTradeBase::OnActivate() {
  if (m_pForm && m_pForm->m_hWnd && IsWindowVisible()) m_pForm->SetFocus();
}

CMiniTradeBase* CCreateMiniDialog::CreateMiniDlg(CWnd* pParent, int nTradeType, int) {
  auto mini = std::make_unique<CMiniTradeBase>(nTradeType);
  if (!mini->CreateMini(pParent, 7000 + nTradeType)) return nullptr;
  // Up to here a failure deletes the object; now the caller owns it.
  return mini.release();
}
