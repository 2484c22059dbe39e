/*
 * Builds one hidden mini order window per trade kind and fills a tab control with those the caller
 * wants shown. Build makes the control and the windows; ShowTabs then empties and refills the
 * strip from windows that already exist, so changing what is shown creates nothing. A tab carries
 * just a window handle, which GetMiniAt turns back into the object for the click handler and the
 * selection methods. A click goes to the parent as two sent messages, the order first and the
 * index change second. The free functions at the end decide whether to ask for another login and
 * which price flag an order gets.
 */
#include "MiniTradeMainTab.h"

#include <zephTrade.h>

#include <algorithm>
#include <memory>

#include "LoginState.h"
#include "MgrQuill.h"
#include "MiniTradeBase.h"
#include "TradeUtil.h"
#include "ZephtButtonTheme.h"

namespace {

// The trade kinds in the tab order when the service names none.
constexpr int kDefaultOrder[] = {0, 1, 3, 2, 4, 5, 6, 7};

}  // namespace

BOOL CMiniTradeMainTab::CreateTab(CWnd* pParent) {
  if (!Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, kId))
    return FALSE;
  CXTPTabPaintManager* pm = GetPaintManager();
  pm->SetAppearance(xtpTabAppearanceStateButtons);
  pm->SetLayout(xtpTabLayoutAutoSize);
  pm->SetColor(xtpTabColorCustom);
  CXTPTabColorSet* colours = pm->GetColorSet();
  colours->m_clrButtonNormal = CZephtButtonTheme::clrBack2;
  colours->m_clrButtonPressed = CZephtButtonTheme::clrBackPushed2;
  colours->m_clrButtonHighlighted = CZephtButtonTheme::clrBackHilite2;
  colours->m_clrButtonSelected = CZephtButtonTheme::clrChecked2;
  pm->SetPosition(xtpTabPositionTop);
  pm->DisableLunaColors(FALSE);
  pm->ShowIcons(FALSE);
  // The tab's window fills the control under the strip.
  SetClientArea(TRUE);
  return TRUE;
}

// The permanent handle map gives the very object that was created for the handle, not a temporary
// wrapper, so the cast sees its real class.
CMiniTradeBase* CMiniTradeMainTab::GetMiniAt(int nIndex) const {
  CXTPTabManagerItem* item = GetItem(nIndex);
  return item && item->GetHandle() ? dynamic_cast<CMiniTradeBase*>(CWnd::FromHandlePermanent(item->GetHandle()))
                                   : nullptr;
}

void CMiniTradeMainTab::OnItemClick(CXTPTabManagerItem* pItem) {
  // Read before the base handler runs, because that call moves the selection. With nothing
  // selected this stays -1, while the index after the click is raised to 0.
  const int before = GetCurSel();
  CXTPTabControl::OnItemClick(pItem);
  const int after = GetCurSel() < 0 ? 0 : GetCurSel();
  CXTPTabManagerItem* item = GetItem(after);
  if (GetItemCount() == 0 || !item || !item->GetHandle()) return;
  auto order = std::make_unique<COrder>();
  if (CMiniTradeBase* mini = GetMiniAt(after)) {
    const CString symbol = mini->GetCurSymbol(0);
    if (mini->m_nTradeType == TRADE_TYPE_ODD_INTRADAY) DealMgr()->ShowTT11Hint(mini, "CMiniTradeMainTab::OnItemClick");
    if (!symbol.IsEmpty()) order->m_strSymbolID = symbol;
  }
  CWnd* parent = GetParent();
  if (!parent) return;
  // Sent, not posted: the order is freed when this method returns, so a receiver that needs it
  // longer must copy it.
  parent->SendMessage(kMsgOrder, static_cast<WPARAM>(-3), reinterpret_cast<LPARAM>(order.get()));
  parent->SendMessage(kMsgTabSwitch, static_cast<WPARAM>(before), static_cast<LPARAM>(after));
}

CMiniTradeTabs::~CMiniTradeTabs() { Destroy(); }

// The ids cannot be computed as 62640 plus the kind: that holds for 0 to 6, but kind 7 has 62648.
UINT CMiniTradeTabs::TabCaptionID(int nKind) {
  switch (nKind) {
    case 0: return 62640;
    case 1: return 62641;
    case 2: return 62642;
    case 3: return 62643;
    case 4: return 62644;
    case 5: return 62645;
    case 6: return 62646;
    case 7: return 62648;
    default: return 0;
  }
}

void CMiniTradeTabs::GetTabOrder(CArray<int, int>& arrKinds) {
  if (DealMgr()->GetTradeBarSeq(CDealMgr::GetActServiceTSID(), arrKinds)) return;
  // Drops whatever the failed call left in the array, so that the default order is not appended to
  // it.
  arrKinds.RemoveAll();
  for (int kind : kDefaultOrder) arrKinds.Add(kind);
}

// Narrows the service's mask by what its accounts trade. With a service mask of 135 (128, 4, 2, 1)
// and two accounts giving 1 and 4, only bit 2 is cleared and 133 remains. Without a service or
// without accounts all six low bits go.
int CMiniTradeTabs::GetShownSupport() {
  const CString tsid = CDealMgr::GetActServiceTSID();
  int s = DealMgr()->GetSupportTrade(tsid);
  // What the logged-in accounts trade, together.
  int accounts = 0;
  CTradeServiceZepht* svc = tsid.IsEmpty() ? nullptr : DealMgr()->GetTradeService(tsid);
  // A copy: the deal manager reads the accounts again while it answers.
  const std::vector<CTradeAccountZepht> list = svc ? svc->m_accounts : std::vector<CTradeAccountZepht>();
  for (const CTradeAccountZepht& acc : list) accounts |= DealMgr()->GetAccountSupportTrade(tsid, acc.strID);
  for (int bit : {1, 2, 4, 8, 16, 32})
    if (!(accounts & bit)) s &= ~bit;
  return s;
}

BOOL CMiniTradeTabs::Build(CWnd* pDlg, int nSupport, CWnd* pOwner2, int nFlag) {
  if (!pDlg || !m_tab.CreateTab(pDlg)) return FALSE;
  CArray<int, int> order;
  GetTabOrder(order);
  for (INT_PTR i = 0; i < order.GetSize(); i++) {
    const int kind = order[i];
    // With -1 the kind's mask is not looked at, so even a kind whose mask is 0 gets a window. With
    // 5, a kind of mask 4 is made and one of mask 2 is passed over.
    if (nSupport != -1 && !(CTradeUtility::TradeTypeMask(kind) & nSupport)) continue;
    CMiniTradeBase* mini = CCreateMiniDialog::CreateMiniDlg(&m_tab, kind, nFlag);
    if (!mini) continue;
    // Stored at once, so that Destroy frees the window whatever the following steps do. A kind
    // that could not be made is skipped and Build still succeeds.
    m_arrMiniDlgs.push_back(mini);
    mini->ShowWindow(SW_HIDE);
    mini->m_pOwnerDlg = pDlg;
    mini->m_pOwnerDlg2 = pOwner2;
    mini->SetOwner(pDlg);
    mini->Init(0);
    CRect rc;
    mini->GetClientRect(&rc);
    // Width and height are maximised separately: windows of 300 by 200 and 260 by 240 give 300 by
    // 240.
    m_nMaxWidth = std::max(m_nMaxWidth, static_cast<int>(rc.Width()));
    m_nMaxHeight = std::max(m_nMaxHeight, static_cast<int>(rc.Height()));
  }
  return TRUE;
}

void CMiniTradeTabs::HideAllTabs() {
  for (CMiniTradeBase* mini : m_arrMiniDlgs)
    if (mini && mini->m_hWnd) mini->ShowWindow(SW_HIDE);
  if (m_tab.m_hWnd) m_tab.DeleteAllItems();
}

void CMiniTradeTabs::ShowTabs(int nKind, int nSupport) {
  if (!m_tab.m_hWnd) return;
  m_tab.DeleteAllItems();
  for (CMiniTradeBase* mini : m_arrMiniDlgs) {
    if (!mini || !mini->m_hWnd || (nKind != -1 && mini->m_nTradeType != nKind)) continue;
    if (nSupport == -1 || (CTradeUtility::TradeTypeMask(mini->m_nTradeType) & nSupport)) {
      CString caption;
      caption.LoadString(TabCaptionID(mini->m_nTradeType));
      // The tab shows its window while it is selected.
      mini->ShowWindow(SW_HIDE);
      m_tab.InsertItem(m_tab.GetItemCount(), caption, mini->m_hWnd);
    } else {
      mini->ShowWindow(SW_HIDE);
    }
  }
  // A selection the control already has after the inserts is kept.
  if (m_tab.GetItemCount() > 0 && m_tab.GetCurSel() < 0) m_tab.SetCurSel(0);
}

// Searches the tabs now in the strip, not the windows owned, so a kind that is built but not shown
// gives null.
CMiniTradeBase* CMiniTradeTabs::SelectKind(int nKind) {
  for (int i = 0; i < m_tab.GetItemCount(); i++)
    if (CMiniTradeBase* mini = m_tab.GetMiniAt(i); mini && mini->m_nTradeType == nKind) {
      m_tab.SetCurSel(i);
      return mini;
    }
  return nullptr;
}

CMiniTradeBase* CMiniTradeTabs::GetSelectedMini() const { return m_tab.GetMiniAt(m_tab.GetCurSel()); }

// Goes over the owned windows rather than the tabs, so one without a tab already knows the
// connection when it is shown again.
void CMiniTradeTabs::SetTradeConn(LPCSTR lpszTSID, BOOL bConnected) {
  for (CMiniTradeBase* mini : m_arrMiniDlgs)
    if (mini) mini->SetTradeConn(lpszTSID, bConnected);
}

void CMiniTradeTabs::EnableAll(BOOL bEnable) {
  for (CMiniTradeBase* mini : m_arrMiniDlgs)
    if (mini && mini->m_hWnd) mini->EnableWindow(bEnable);
}

// May run more than once, since the destructor calls it too: a second pass finds an empty list and
// no control window.
void CMiniTradeTabs::Destroy() {
  for (CMiniTradeBase* mini : m_arrMiniDlgs) {
    if (mini && mini->m_hWnd) mini->DestroyWindow();
    delete mini;
  }
  m_arrMiniDlgs.clear();
  if (m_tab.m_hWnd) m_tab.DestroyWindow();
}

// An early FALSE means there is nothing to ask, one matching account being enough. For a group of
// 2, accounts of kinds 1 and 3 still lead to the login, while a single account of kind 2 prevents
// it.
BOOL MiniTradeLoginCheck(CMiniTradeBase* pMini, CWnd* pOwner) {
  if (!pMini || !IsLoginConnected()) return FALSE;
  const int deal = pMini->GetDealType();
  if (deal != 1 && deal != 2 && deal != 3 && deal != 6) return FALSE;
  CTradeServiceZepht* svc = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  if (!svc) return FALSE;
  // An account's kind is its order group: 1 securities, 2 futures and options, 3 overseas.
  const int group = CTradeUtil::GetOrderKindGroup(deal);
  for (const CTradeAccountZepht& acc : svc->m_accounts)
    if (acc.nKind == group) return FALSE;
  CMgrQuill* quill = GetMgrQuill();
  return quill && quill->LoginOtherAccount(pOwner);
}

namespace {

// The trade manager's connection state as the price-flag rule reads it.
struct QuillConnState final : ITradeConnState {
  int GetConnState() override {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->GetConnState() : 0;
  }
};

}  // namespace

int MiniTradePriceFlag(COrder& order) {
  QuillConnState state;
  // Starts at 0, so an order for which the rule sets nothing is routed with flag 0.
  int flag = 0;
  CTradeUtil::GetOrderPriceFlag(&order, &state, &flag);
  return flag;
}
