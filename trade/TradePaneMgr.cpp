#include "TradePaneMgr.h"

#include <algorithm>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "StockMgr2.h"
#include "TradeCenter.h"
#include "TradeOrderForm.h"
#include "OrderUtil.h"
#include "QuillServiceFacts.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"
#include "zephCommon.h"

CTradePane* CTradePaneMgr::AddTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName) {
  if (nNumber <= 0 || nKind < 1 || nKind > 3 || FindTradePane(nNumber)) return nullptr;
  m_arrTradePanes.push_back(std::make_unique<CTradePane>(nNumber, nKind, lpszTSID, lpszName));
  if (!m_nActive && nKind != 2) m_nActive = nNumber;
  return m_arrTradePanes.back().get();
}

BOOL CTradePaneMgr::RemoveTradePane(int nNumber) {
  auto it = std::find_if(m_arrTradePanes.begin(), m_arrTradePanes.end(),
                         [nNumber](const std::unique_ptr<CTradePane>& p) { return p->GetNumber() == nNumber; });
  if (it == m_arrTradePanes.end()) return FALSE;
  m_arrTradePanes.erase(it);
  if (m_nActive == nNumber) {
    // The next order-entry pane takes over, so the switch button never names a gone pane.
    m_nActive = 0;
    for (const auto& p : m_arrTradePanes)
      if (p->GetKind() != 2) {
        m_nActive = p->GetNumber();
        break;
      }
  }
  return TRUE;
}

CTradePane* CTradePaneMgr::FindTradePane(int nNumber) const {
  if (nNumber < 0) nNumber = m_nActive;
  for (const auto& p : m_arrTradePanes)
    if (p->GetNumber() == nNumber) return p.get();
  return nullptr;
}

BOOL CTradePane::SelectMainAccountDialog(int nTSIndex) {
  CTradeBar* bar = GetTradeBar();
  const CTradeServiceZepht* svc = bar ? DealMgr()->GetTradeService(m_strTSID) : nullptr;
  const CString main = svc ? DealMgr()->GetMaintAcct(nTSIndex) : CString();
  const CTradeAccountZepht* acc = main.IsEmpty() ? nullptr : svc->FindAccount(main);
  if (!acc) return FALSE;
  // A futures account cannot trade on the securities form.
  const int trade = acc->nKind == 3 ? TRADEBAR_OVERSEAS : acc->nKind == 2 ? TRADEBAR_FUTURES : TRADEBAR_STOCK;
  return bar->ChangeTrade(trade, FALSE);
}

int CTradePaneMgr::GetTradePaneCount(int nKind) const {
  return (int)std::count_if(m_arrTradePanes.begin(), m_arrTradePanes.end(),
                            [nKind](const std::unique_ptr<CTradePane>& p) { return p->GetKind() == nKind; });
}

BOOL CTradePaneMgr::SetActiveTradePane(int nNumber) {
  CTradePane* p = FindTradePane(nNumber);
  if (!p || p->GetKind() == 2) return FALSE;
  m_nActive = nNumber;
  return TRUE;
}

BOOL CTradePaneMgr::ShowTradePane(int nPaneID, BOOL bShow) {
  CXTPDockingPane* pPane = IsOrderPaneID(nPaneID) ? GetActiveDockingPane() : FindPane(nPaneID);
  if (!pPane) return FALSE;
  m_mapHidden[HiddenKey(nPaneID)] = !bShow;
  if (bShow) ShowPane(pPane);
  else ClosePane(pPane);
  return TRUE;
}

BOOL CTradePaneMgr::IsTradePaneHidden(int nPaneID) const {
  auto it = m_mapHidden.find(HiddenKey(nPaneID));
  return it != m_mapHidden.end() && it->second;
}

int CTradePaneMgr::GetDockMode(int nPaneID) const {
  auto it = m_mapDockMode.find(nPaneID);
  return it == m_mapDockMode.end() ? 0 : it->second;
}

void CTradePaneMgr::SetDockMode(int nPaneID, int nMode) { m_mapDockMode[nPaneID] = nMode; }

void CTradePaneMgr::RegisterPaneKey(LPCSTR lpszKey, int nPaneID) {
  if (lpszKey && *lpszKey) m_mapKeys[CString(lpszKey)] = nPaneID;
}

CXTPDockingPane* CTradePaneMgr::FindPaneByKey(LPCSTR lpszKey) const {
  if (!lpszKey || !*lpszKey) return nullptr;
  auto it = m_mapKeys.find(CString(lpszKey));
  return it == m_mapKeys.end() ? nullptr : FindPane(it->second);
}

BOOL CTradePaneMgr::BuildTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const {
  if (!menu.CreatePopupMenu()) return FALSE;
  return FillTradePaneMenu(menu, lpszTitle);
}

BOOL CTradePaneMgr::FillTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const {
  if (!menu.GetSafeHmenu()) return FALSE;
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0, lpszTitle ? lpszTitle : "");
  menu.AppendMenu(MF_SEPARATOR);
  for (const auto& p : m_arrTradePanes) {
    if (p->GetKind() == 2) continue;
    UINT flags = MF_STRING | (p->GetNumber() == m_nActive ? MF_CHECKED : MF_UNCHECKED);
    menu.AppendMenu(flags, kMenuBase + p->GetNumber(), p->GetName());
  }
  return TRUE;
}

int CTradePaneMgr::TrackPanePopup(int x, int y, LPCSTR lpszStatus, CWnd* pOwner) const {
  if (!pOwner) pOwner = m_pFrame;
  if (!pOwner || !pOwner->GetSafeHwnd()) {
    CZephLog log;
    log(16).Write("CTradePaneMgr::TrackPanePopup - no owner window for the trade-pane menu");
    return -1;
  }
  if (GetTradePaneCount(1) + GetTradePaneCount(3) == 0) return -1;
  CMenu menu;
  if (!BuildTradePaneMenu(menu, lpszStatus)) return -1;
  const UINT nCmd = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, x, y, pOwner);
  menu.DestroyMenu();
  // Only a number the menu offered counts (a pane removed meanwhile does not).
  return PaneOfMenuCommand(nCmd);
}

CString CTradePaneMgr::GetActivePaneTSID(CXTPDockingPaneManager* pManager) {
  auto* mgr = dynamic_cast<CTradePaneMgr*>(pManager);
  CTradePane* p = mgr ? mgr->GetActiveTradePaneObj() : nullptr;
  return p ? p->GetTSID() : CString();
}

CXTPDockingPane* FindDockingPaneByKey(CXTPDockingPaneManager* pManager, LPCSTR lpszKey) {
  auto* mgr = dynamic_cast<CTradePaneMgr*>(pManager);
  return mgr ? mgr->FindPaneByKey(lpszKey) : nullptr;
}

// ---- per trading service

namespace {

const UINT kIdsPaneTitle = 37009;

XTPDockingPaneDirection Direction(int n) {
  switch (n) {
    case 0: return xtpPaneDockLeft;
    case 1: return xtpPaneDockRight;
    case 2: return xtpPaneDockTop;
    default: return xtpPaneDockBottom;
  }
}

// The support bits of the market an order of the deal kind goes to.
unsigned DealKindMask(int nDealKind) { return CDealMgr::DealKindSupportBits(nDealKind); }

unsigned SymbolMask(LPCSTR lpszSymbol) {
  const CString s = lpszSymbol ? lpszSymbol : "";
  const int dot = s.ReverseFind('.');
  if (dot < 0) return 0;
  const CString ex = s.Mid(dot + 1);
  if (ex.CompareNoCase("TW") == 0 || ex.CompareNoCase("TWO") == 0) return 0x1 | 0x20;
  if (ex.CompareNoCase("TF") == 0) return 0x2 | 0x4 | 0x8;
  if (ex.CompareNoCase("HK") == 0) return 0x10;
  return 0;
}

// A group's keys and views from one "GroupDoc" section into another (storing).
void CopyGroupDoc(CXTPPropExchangeXMLNode& from, CXTPPropExchangeXMLNode& to) {
  from.SetLoading(TRUE);
  to.SetLoading(FALSE);
  to.SetCompactMode(TRUE);
  for (LPCSTR key : {"type", "ID", "Description", "Tips", "HtmlMode", "ViewCount", "PreCreate", "InitView", "OrderView",
                     "QueryView", "PreOrderView", "MatchView", "OrderBucket", "DefaultHome"}) {
    CString value;
    if (from.ExchangeAttribute(key, value, nullptr) && !value.IsEmpty()) to.ExchangeAttribute(key, value);
  }
  int views = 0;
  PX_Int(&from, "ViewCount", views, 0);
  for (int i = 0; i < views; i++) {
    CString name;
    name.Format("View-%d", i);
    if (!from.IsSectionExists(name)) continue;
    std::unique_ptr<CXTPPropExchangeXMLNode> view(from.GetSection(name));
    to.PutSection(view.get());
  }
}

}  // namespace

BOOL CTradePaneMgr::CreateTradePanes(CFrameWnd* pFrame, BarProps props) {
  CZephLog log;
  if (!pFrame || !pFrame->GetSafeHwnd()) return FALSE;
  const int count = DealMgr()->GetServiceCount();
  if (count <= 0) {
    log(16).Write("CTradePaneMgr::CreateTradePanes - the trading library has no services");
    return FALSE;
  }
  m_props = std::move(props);
  m_pFrame = pFrame;
  m_nOrderDir = 3;
  if (m_props.load) m_props.load(0, m_nOrderVisible, m_nOrderDir);
  if (m_nOrderDir != 2) m_nOrderDir = 3;
  if (m_props.load) m_props.load(1, m_nReportVisible, m_nReportDir);
  if (m_nReportDir < 0 || m_nReportDir > 3) m_nReportDir = 3;
  // The trade mode's flag is kept only when stored; its direction is never read.
  int tradeModeDir = 3;
  if (m_props.load) m_props.load(2, m_nReportTradeMode, tradeModeDir);
  if (!InstallDockingPanes(pFrame)) return FALSE;
  SetTheme(xtpPaneThemeOffice2003);
  CString title;
  if (!title.LoadString(kIdsPaneTitle)) title.Empty();
  for (int i = 0; i < count && i <= kLastPane - kFirstPane; i++) {
    const CString id = DealMgr()->Index2TSID(i);
    const CTradeServiceZepht* svc = DealMgr()->GetTradeService(id);
    QUILLP_TSINFO info{};
    CString name = svc ? svc->m_strName : CString();
    if (name.IsEmpty() && QuillPGetTSInfo(i, &info)) name = info.name;
    const int kind = DealMgr()->GetTradeBarType(id) == 1 ? 3 : 1;
    AddTradePane(kFirstPane + i, kind, id, title.IsEmpty() ? name : title + " - " + name);
  }
  // One docking pane per order pane, all closed but the current one.
  m_bSwitching = TRUE;
  BOOL made = TRUE;
  for (const auto& p : m_arrTradePanes) {
    if (p->GetKind() == 2) continue;
    CXTPDockingPane* order = CreatePane(p->GetNumber(), CRect(0, 0, 600, 180), Direction(m_nOrderDir));
    if (!order) {
      made = FALSE;
      continue;
    }
    order->SetTitle(p->GetName());
    if (p->GetNumber() != m_nActive) ClosePane(order);
  }
  m_bSwitching = FALSE;
  CXTPDockingPane* report = CreatePane(IDP_TRADE_PANE_REPORT, CRect(0, 0, 600, 160), Direction(m_nReportDir));
  if (!made || !report) {
    log(8).Write("CTradePaneMgr::CreateTradePanes - the docking panes were not made");
    return FALSE;
  }
  ShowActiveTradeBar();
  if (!m_nOrderVisible) ShowTradePane(IDP_TRADE_PANE_ACTIVE, FALSE);
  if (!m_nReportVisible) ShowTradePane(IDP_TRADE_PANE_REPORT, FALSE);
  m_bInit = TRUE;
  log(64).Write("CTradePaneMgr::CreateTradePanes - %d trade panes", count);
  return TRUE;
}

void CTradePaneMgr::SavePaneState() {
  if (!m_bInit) return;
  m_bInit = FALSE;
  if (m_props.save) {
    m_props.save(0, IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE) ? 0 : 1, m_nOrderDir);
    m_props.save(1, IsTradePaneHidden(IDP_TRADE_PANE_REPORT) ? 0 : 1, m_nReportDir);
    m_props.save(2, m_nReportTradeMode, 3);
  }
  for (const auto& t : m_arrTradePanes)
    if (CXTPDockingPane* p = t->GetKind() != 2 ? FindPane(t->GetNumber()) : nullptr) {
      p->Attach(nullptr);
      DestroyPane(p);
    }
  if (CXTPDockingPane* p = FindPane(IDP_TRADE_PANE_REPORT)) DestroyPane(p);
  m_arrTradePanes.clear();
  m_pFrame = nullptr;
  m_nActive = 0;
}

CTradePane* CTradePaneMgr::FindPaneByTSID(LPCSTR lpszTSID) const {
  if (!lpszTSID) return nullptr;
  for (const auto& p : m_arrTradePanes)
    if (p->GetKind() != 2 && p->GetTSID() == lpszTSID) return p.get();
  return nullptr;
}

CString CTradePaneMgr::GetActiveTSID() const {
  CTradePane* p = GetActiveTradePaneObj();
  return p ? p->GetTSID() : CString();
}

BOOL CTradePaneMgr::ActivateTradePane(int nNumber) {
  const int from = m_nActive;
  if (!SetActiveTradePane(nNumber)) return FALSE;
  CTradePane* p = GetActiveTradePaneObj();
  // The service's layout takes its home document once, when first made.
  if (m_layouts.find(p->GetTSID()) == m_layouts.end() && GetTradeLayout(p->GetTSID())) ApplyHomeLayout(p->GetTSID());
  ShowActiveTradeBar(from);
  if (onActivated) onActivated(p);
  // The service is the library's current one before its state is applied:
  // the kept orders of a connecting service are its accounts'.
  DealMgr()->SetActService(p->GetTSID());
  OnTradeConnState(p->GetTSID(), DealMgr()->TradeConnState(p->GetTSID()) ? 2 : 0, 0);
  return TRUE;
}

void CTradePaneMgr::OnTradeConnState(LPCSTR lpszTSID, int nState, int nFlag) {
  if (nState == 1) return;
  CTradePane* p = FindPaneByTSID(lpszTSID);
  if (!p) return;
  const int before = p->GetConnState();
  const int after = nState == 2 ? 2 : 0;
  if (before != after) {
    // --- trade23 ---
    const BOOL active = p == GetActiveTradePaneObj();
    if (active && after == 0) OnActiveServiceConn(lpszTSID, FALSE, nFlag);
    p->SetConnState(after);
    if (active && after == 2) OnActiveServiceConn(lpszTSID, TRUE, nFlag);
    // --- end trade23 ---
  }
  // The pane's forms list the accounts of the login, or none after it (also
  // when the state stayed: a login may follow a failed one unseen).
  if (CTradeBar* bar = p->GetTradeBar()) {
    // A login opens on the form of its main account.
    if (after == 2 && before != 2) p->SelectMainAccountDialog(p->GetNumber() - kFirstPane);
    if (CDealHelper* deal = bar->GetActiveTradeDlgDealHelper()) deal->SetTradeConn(lpszTSID, after == 2, nFlag);
    bar->RefreshAccounts();
  }
}

BOOL CTradePaneMgr::ApplyHomeLayout(LPCSTR lpszTSID) {
  if (!lpszTSID || !*lpszTSID) return FALSE;
  CTradeLayout* layout = GetTradeLayout(lpszTSID);
  if (!layout) return FALSE;
  const CString home = DealMgr()->GetHomeLayout(lpszTSID);
  if (home.IsEmpty()) return TRUE;
  CXTPPropExchangeXMLNode doc(TRUE, nullptr, "GroupDoc");
  if (!doc.LoadFromString(home)) {
    CZephLog()(8).Write("CTradePaneMgr::ApplyHomeLayout - the home layout of %s does not parse", lpszTSID);
    return FALSE;
  }
  doc.SetCompactMode(TRUE);
  int defaultHome = 1;
  PX_Int(&doc, "DefaultHome", defaultHome, 1);
  doc.SetLoading(FALSE);
  int id = 508;
  PX_Int(&doc, "ID", id, 0);
  // One group 508: the home layout's stands in place of the layout's own
  // (kept where it was, so the group bar keeps its order).
  std::unique_ptr<CXTPPropExchangeXMLNode> own;
  layout->SetLoading(TRUE);
  if (std::unique_ptr<CXTPPropExchangeEnumerator> groups{layout->GetEnumerator("GroupDoc")})
    for (POSITION pos = groups->GetPosition(); pos && !own;) {
      std::unique_ptr<CXTPPropExchangeXMLNode> g(groups->GetNext(pos));
      g->SetCompactMode(TRUE);
      int gid = 0;
      PX_Int(g.get(), "ID", gid, 0);
      if (gid == 508) own = std::move(g);
    }
  layout->SetLoading(FALSE);
  BOOL put = FALSE;
  if (!own) {
    put = layout->PutSection(&doc);
  } else if (own->EmptySection()) {
    CopyGroupDoc(doc, *own);
    put = TRUE;
  }
  if (!put) {
    layout->SetLoading(TRUE);
    return FALSE;
  }
  if (defaultHome != 0) {
    CString init = "508";
    layout->ExchangeAttribute("InitDoc", init);
  }
  layout->SetLoading(TRUE);
  return TRUE;
}

int CTradePaneMgr::GetInitDoc(LPCSTR lpszTSID) {
  CTradeLayout* layout = GetTradeLayout(lpszTSID);
  if (!layout) return 508;
  layout->SetLoading(TRUE);
  CString text;
  if (!layout->ExchangeAttribute("InitDoc", text, nullptr)) {
    const BOOL compact = layout->IsCompactMode();
    layout->SetCompactMode(FALSE);
    PX_String(layout, "InitDoc", text, "");
    layout->SetCompactMode(compact);
  }
  const int doc = atoi(text);
  return doc >= 500 ? doc : 508;
}

CTradeBar* CTradePaneMgr::EnsureTradeBar(CTradePane* pPane) {
  if (!pPane || pPane->GetKind() != 1 || !m_pFrame || !m_pFrame->GetSafeHwnd()) return nullptr;
  if (CTradeBar* bar = pPane->GetTradeBar(); bar && bar->GetSafeHwnd()) return bar;
  auto bar = std::make_unique<CTradeBar>();
  const CString id = pPane->GetTSID();
  const unsigned type = QuillGetTSServiceType(id);
  bar->SetupMarketInfo(DealMgr(), id);
  bar->SetSupportTrade(type);
  bar->SetMode(1);
  // The first form the service's markets trade.
  int trade = TRADEBAR_STOCK;
  if (!(type & 0x1)) {
    if (type & 0x2) trade = TRADEBAR_FUTURES;
    else if (type & 0x4) trade = TRADEBAR_OPTIONS;
    else if (type & 0x20) trade = TRADEBAR_EMERGING;
  }
  bar->SetTrade(trade);
  if (!bar->TradeBarCreate(m_pFrame)) {
    CZephLog()(8).Write("CTradePaneMgr::EnsureTradeBar - no order bar for %s", (LPCSTR)id);
    return nullptr;
  }
  // The forms' orders go to the frame (1335), whose trade actions send them.
  bar->SetOwner(m_pFrame);
  bar->ShowWindow(SW_HIDE);
  if (CDealHelper* deal = bar->GetActiveTradeDlgDealHelper())
    deal->SetTradeConn(id, DealMgr()->TradeConnState(id) ? TRUE : FALSE, 0);
  pPane->SetTradeBar(std::move(bar));
  return pPane->GetTradeBar();
}

void CTradePaneMgr::ShowActiveTradeBar(int nFrom) {
  CXTPDockingPane* order = FindPane(m_nActive);
  if (!order) return;
  CTradeBar* active = EnsureTradeBar(GetActiveTradePaneObj());
  for (const auto& p : m_arrTradePanes)
    if (CTradeBar* bar = p->GetTradeBar(); bar && bar != active && bar->GetSafeHwnd()) bar->ShowWindow(SW_HIDE);
  if (active && order->GetChild() != active) order->Attach(active);
  CXTPDockingPane* prev = nFrom && nFrom != m_nActive ? FindPane(nFrom) : nullptr;
  if (!prev) return;
  // The next pane takes the previous one's place: a tab of its container
  // (docked or floating), or the same side when it was hidden there.
  m_bSwitching = TRUE;
  if (!prev->IsClosed() && !IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) {
    if (prev->IsHidden()) {
      DockPane(order, Direction(m_nOrderDir));
      HidePane(order);
    } else {
      AttachPane(order, prev);
      ShowPane(order);
    }
  }
  ClosePane(prev);
  m_bSwitching = FALSE;
}

// --- trade23 ---
CTradeLayout* CTradePaneMgr::GetTradeLayout(LPCSTR lpszTSID) {
  const CString id = lpszTSID && *lpszTSID ? CString(lpszTSID) : GetActiveTSID();
  if (id.IsEmpty()) return nullptr;
  auto it = m_layouts.find(id);
  if (it == m_layouts.end()) it = m_layouts.emplace(id, std::make_unique<CTradeLayout>(TRUE)).first;
  CTradeLayout* layout = it->second.get();
  const int before = layout->GetServiceType();
  if (!layout->Load(static_cast<int>(QuillGetTSServiceType(id)), id) && layout->GetServiceType() < 0) return nullptr;
  // The proxy answers for the service what its layout serves.
  if (layout->GetServiceType() != before && layout->GetServiceType() >= 0)
    QuillSetTSServiceType(id, static_cast<unsigned>(layout->GetServiceType()));
  return layout;
}

void CTradePaneMgr::OnActiveServiceConn(LPCSTR lpszTSID, BOOL bConnected, int nValue) {
  CTradeLayout* layout = GetTradeLayout(lpszTSID);
  if (bConnected) {
    if (CTradeServiceZepht* service = DealMgr()->GetTradeService(lpszTSID)) m_connected[lpszTSID] = *service;
    if (layout) LoadKeptOrders(layout, m_pPropStore);
    if (m_viewHooks.connChanged) m_viewHooks.connChanged(lpszTSID, TRUE, nValue);
    if (m_viewHooks.exchangeTabViews) m_viewHooks.exchangeTabViews(TRUE);
    return;
  }
  if (m_viewHooks.exchangeTabViews) m_viewHooks.exchangeTabViews(FALSE);
  auto was = m_connected.find(lpszTSID);
  if (layout) SaveKeptOrders(layout, m_pPropStore, was != m_connected.end() ? &was->second : nullptr);
  if (was != m_connected.end()) m_connected.erase(was);
  if (m_viewHooks.connChanged) m_viewHooks.connChanged(lpszTSID, FALSE, nValue);
}
// --- end trade23 ---

LRESULT CTradePaneMgr::OnTradeAction(int nCode, LPARAM lParam) {
  switch (nCode) {
    case -1: {
      std::unique_ptr<COrder> order(reinterpret_cast<COrder*>(lParam));
      if (!order) return 0;
      CPtrArray one;
      one.Add(order.get());
      return SendOrders(one);
    }
    case -13: {
      // The sender keeps the array and its orders.
      auto* orders = reinterpret_cast<CPtrArray*>(lParam);
      return orders ? SendOrders(*orders) : 0;
    }
    case -8: {
      // Another service's pane is closed already; 0 names the current one.
      const int id = lParam ? static_cast<int>(lParam) : m_nActive;
      if (IsOrderPaneID(id) && id != m_nActive) return FindPane(id) != nullptr;
      return ShowTradePane(id ? id : IDP_TRADE_PANE_ACTIVE, FALSE);
    }
    case -4: {
      CTradePane* p = FindPaneByTradeBar(reinterpret_cast<const CTradeBar*>(lParam));
      return p ? NotifyOrderKind(p) : 0;
    }
    case -5: {
      CTradePane* p = GetActiveTradePaneObj();
      return p ? p->GetConnState() : 0;
    }
    default:
      return 0;
  }
}

int CTradePaneMgr::SendOrders(CPtrArray& orders) {
  CDealMgr* deal = DealMgr();
  if (!deal || orders.GetSize() == 0) return 0;
  for (INT_PTR i = 0; i < orders.GetSize(); i++) {
    auto* o = static_cast<COrder*>(orders.GetAt(i));
    if (!o) return 0;
    deal->GetOrderTDate(*o);
    if (o->m_nFlag & 8) {
      CString text;
      if (!text.LoadString(37021)) text = "37021";
      CZephLogMgr::WriteLog("CViewTradeM", "CHECK_STOP", text);
      zephShowMessageStr(m_pFrame ? m_pFrame->GetSafeHwnd() : NULL, text, MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
  }
  // The library gets copies; the answers go back into the sender's orders.
  CTypedPtrArray<CPtrArray, COrder*> copies;
  for (INT_PTR i = 0; i < orders.GetSize(); i++) copies.Add(new COrder(*static_cast<COrder*>(orders.GetAt(i))));
  int sent = 0;
  const int result = deal->SendOrder(copies, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW), &sent, m_pFrame);
  for (INT_PTR i = 0; i < copies.GetSize(); i++) {
    *static_cast<COrder*>(orders.GetAt(i)) = *copies[i];
    delete copies[i];
  }
  // The external trade program hears of the first order sent.
  if (result && sent > 0) {
    const auto* first = static_cast<const COrder*>(orders.GetAt(0));
    CString text;
    text.Format("%d:%d:%s:%d", first->m_nDealKind, first->m_nTradeType, (LPCSTR)first->m_strAccount, first->m_nState);
    NotifyTradeExe(GetActiveTradePaneObj(), "Q", text);
  }
  return result;
}

CTradePane* CTradePaneMgr::FindPaneByTradeBar(const CTradeBar* pBar) const {
  if (!pBar) return nullptr;
  for (const auto& p : m_arrTradePanes)
    if (p->GetTradeBar() == pBar) return p.get();
  return nullptr;
}

BOOL CTradePaneMgr::NotifyOrderKind(CTradePane* pPane) {
  CTradeBar* bar = pPane ? pPane->GetTradeBar() : nullptr;
  CTradeOrderForm* form = bar && bar->GetSafeHwnd() ? bar->GetActiveOrderForm() : nullptr;
  if (!form || !form->GetSafeHwnd()) return FALSE;
  COrder order;
  form->BuildOrder(order);  // its kinds, with or without a symbol
  CString text;
  text.Format("%d:%d", order.m_nDealKind, order.m_nTradeType);
  return NotifyTradeExe(pPane, "F", text);
}

BOOL CTradePaneMgr::NotifyTradeExe(CTradePane* pPane, LPCSTR lpszTag, LPCSTR lpszText) {
  if (!pPane || !pPane->GetTradeBar()) return FALSE;
  CString notice;
  notice.Format("%s:%s:%s", lpszTag ? lpszTag : "", (LPCSTR)pPane->GetTSID(), lpszText ? lpszText : "");
  const CString exe = DealMgr()->GetTradeExe(pPane->GetTSID());
  // One argument, quoted; a quote inside could not stay one.
  if (!exe.IsEmpty() && notice.Find('"') < 0 && KorrWinExec("", exe, "\"" + notice + "\"")) return TRUE;
  if (!exe.IsEmpty()) CZephLog()(8).Write("CTradePaneMgr::NotifyTradeExe - %s did not take the notice", (LPCSTR)exe);
  if (!onTradeExeText) return FALSE;
  onTradeExeText(notice);
  return TRUE;
}

BOOL CTradePaneMgr::SendOrderToTradePane(UINT nCommand, const COrder* pOrder, int) {
  CTradePane* p = GetActiveTradePaneObj();
  if (!p || IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) return FALSE;
  p->TakeOrder(nCommand, pOrder ? *pOrder : COrder());
  // The order entry the user sees takes the order's symbol, side, lot kind and price.
  if (CTradeBar* bar = p->GetTradeBar(); pOrder && bar && bar->GetSafeHwnd())
    if (CTradeOrderForm* form = bar->GetActiveOrderForm(); form && form->GetSafeHwnd()) form->FillOrder(*pOrder, 0, TRUE);
  return TRUE;
}

BOOL CTradePaneMgr::CanTakeOrder(const COrder& order) const {
  const CString id = GetActiveTSID();
  if (id.IsEmpty()) return FALSE;
  unsigned mask = DealKindMask(order.m_nDealKind);
  if (!order.m_strSymbolID.IsEmpty() && SymbolMask(order.m_strSymbolID)) mask &= SymbolMask(order.m_strSymbolID);
  return (QuillGetTSServiceType(id) & mask) != 0;
}

BOOL CTradePaneMgr::CanTakeSymbol(LPCSTR lpszSymbol) const {
  const CString id = GetActiveTSID();
  if (id.IsEmpty() || !lpszSymbol || !*lpszSymbol) return FALSE;
  // It must trade under a code: itself, or both legs of a futures spread.
  char trade[20];
  CString leg1, leg2;
  if (!VeltGetTradeID(lpszSymbol, trade) &&
      !(COrderUtil::FutureMID2TwoID(lpszSymbol, leg1, leg2) && VeltGetTradeID(leg1, trade) && VeltGetTradeID(leg2, trade)))
    return FALSE;
  // The symbol's deal kind as the trading library has it; the exchange when it has no key.
  std::unique_ptr<CStockKey> key(StockMgr()->GetNewStockKey(lpszSymbol));
  const int kind = key ? CTradeCenter::GetDealType(key.get()) : 99;
  if (kind != 99 && kind != 6) return DealMgr()->IsSupportedTradeSymbolType(id, key->GetSymbolType());
  const unsigned mask = kind != 99 ? DealKindMask(kind) : SymbolMask(lpszSymbol);
  return (QuillGetTSServiceType(id) & mask) != 0;
}

void CTradePaneMgr::SetBarDirection(int nDirection, BOOL bReportBar) {
  if (bReportBar) {
    if (nDirection < 0 || nDirection > 3) return;
    m_nReportDir = nDirection;
    if (CXTPDockingPane* p = FindPane(IDP_TRADE_PANE_REPORT); p && GetSite()) DockPane(p, Direction(nDirection));
    return;
  }
  m_nOrderDir = nDirection == 2 ? 2 : 3;
  if (CXTPDockingPane* p = GetActiveDockingPane(); p && GetSite()) DockPane(p, Direction(m_nOrderDir));
}

LRESULT CTradePaneMgr::OnPaneNotify(WPARAM wCode, LPARAM lParam) {
  CXTPDockingPane* pane = nullptr;
  if (wCode == XTP_DPN_SHOWWINDOW) pane = reinterpret_cast<CXTPDockingPane*>(lParam);
  const auto* action = wCode == XTP_DPN_ACTION ? reinterpret_cast<const XTP_DOCKINGPANE_ACTION*>(lParam) : nullptr;
  if (action) pane = action->pPane;
  if (!pane) return 0;
  int id = 0;
  if (pane == FindPane(IDP_TRADE_PANE_REPORT)) id = IDP_TRADE_PANE_REPORT;
  else if (IsOrderPaneID(pane->GetID()) && FindTradePane(pane->GetID()) && pane == FindPane(pane->GetID()))
    id = pane->GetID();
  if (!id) return 0;
  // The manager's own switches, and the closed panes of other services, leave the user's flag.
  if (m_bSwitching || (id != IDP_TRADE_PANE_REPORT && id != m_nActive)) return 1;
  if (!action) m_mapHidden[HiddenKey(id)] = FALSE;
  else if (action->action == xtpPaneActionClosed) m_mapHidden[HiddenKey(id)] = TRUE;
  return 1;
}
