/*
 * Runs one order pane per trading service and a shared report pane, with one service active at a
 * time. CreateTradePanes comes first; SavePaneState ends the run by storing the visibility and
 * detaching the content windows before the pane objects are freed. ActivateTradePane swaps the
 * windows and then applies the login state through OnTradeConnState. SetOrderSymbol prepares a
 * symbol, SendOrderToTradePane turns it into an order for the active pane, and OnTradeAction leads
 * to SendOrders, which gives orders to the trading library. Menus are built into the active pane's
 * menu state, where the lookup and run methods find their records.
 */
#include "TradePaneMgr.h"

#include <algorithm>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "StockMgr2.h"
#include "TradeCenter.h"
#include "TradeOrderForm.h"
#include "TradePane.h"
#include "TradePaneFrames.h"
#include "ReportPaneHosts.h"
#include "OrderUtil.h"
#include "QuillServiceFacts.h"
#include "TradeSetting.h"
#include "TradeSvcInfo.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "TradeUtility.h"
#include "VeltProxy.h"
#include "WebTradeWnd.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"
#include "zephCommon.h"

// Pane numbers are positive and unique, because 0 means no pane and a negative number means the
// active one. The first pane that is not a report pane becomes active. The returned pointer
// survives later additions, since the list holds pointers, but not the pane's removal.
CTradePane* CTradePaneMgr::AddTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName) {
  if (nNumber <= 0 || nKind < 1 || nKind > 3 || FindTradePane(nNumber)) return nullptr;
  m_arrTradePanes.push_back(std::make_unique<CTradePane>(nNumber, nKind, lpszTSID, lpszName));
  if (!m_nActive && nKind != 2) m_nActive = nNumber;
  return m_arrTradePanes.back().get();
}

// Erasing frees the pane and, through its destructor, its bar, web and report windows. The docking
// pane with the same number is not closed here.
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

// The comparison comes before the subtraction, so a cancelled menu's 0 cannot turn into a negative
// number, which FindTradePane would take for the active pane.
int CTradePaneMgr::PaneOfMenuCommand(UINT nID) const {
  CTradePane* p = nID > (UINT)kMenuBase ? FindTradePane((int)(nID - kMenuBase)) : nullptr;
  return p && p->GetKind() != 2 ? p->GetNumber() : 0;
}

// A negative number stands for the active pane. With no pane active the search runs for 0, which
// no pane carries, and gives null.
CTradePane* CTradePaneMgr::FindTradePane(int nNumber) const {
  if (nNumber < 0) nNumber = m_nActive;
  for (const auto& p : m_arrTradePanes)
    if (p->GetNumber() == nNumber) return p.get();
  return nullptr;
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

// Any order pane id is taken as the active docking pane, because the order panes share one place
// on screen. When there is no docking pane, the hidden flag stays as it was.
BOOL CTradePaneMgr::ShowTradePane(int nPaneID, BOOL bShow) {
  CXTPDockingPane* pPane = IsOrderPaneID(nPaneID) ? GetActiveDockingPane() : FindPane(nPaneID);
  if (!pPane) return FALSE;
  m_mapHidden[HiddenKey(nPaneID)] = !bShow;
  if (bShow) ShowPane(pPane);
  else ClosePane(pPane);
  return TRUE;
}

BOOL CTradePaneMgr::IsTradePaneHidden(int nPaneID) const {
  // A pane that was never shown or hidden has no entry and counts as not hidden.
  auto it = m_mapHidden.find(HiddenKey(nPaneID));
  return it != m_mapHidden.end() && it->second;
}

int CTradePaneMgr::GetDockMode(int nPaneID) const {
  // Looked up with find, so asking for an unknown pane does not add an entry.
  auto it = m_mapDockMode.find(nPaneID);
  return it == m_mapDockMode.end() ? 0 : it->second;
}

void CTradePaneMgr::SetDockMode(int nPaneID, int nMode) { m_mapDockMode[nPaneID] = nMode; }

void CTradePaneMgr::RegisterPaneKey(LPCSTR lpszKey, int nPaneID) {
  // A key registered twice names the later pane; an empty key is ignored.
  if (lpszKey && *lpszKey) m_mapKeys[CString(lpszKey)] = nPaneID;
}

// The key leads to an id and the docking pane is looked up anew on each call, so no pane pointer
// is kept that could go stale.
CXTPDockingPane* CTradePaneMgr::FindPaneByKey(LPCSTR lpszKey) const {
  if (!lpszKey || !*lpszKey) return nullptr;
  auto it = m_mapKeys.find(CString(lpszKey));
  return it == m_mapKeys.end() ? nullptr : FindPane(it->second);
}

namespace {
// A pane in the pane menus: its service's display name, else its own.
CString PaneCaption(const CTradePane& p) {
  const CString name = p.GetServiceName();
  return name.IsEmpty() ? p.GetName() : name;
}
}  // namespace

BOOL CTradePaneMgr::BuildTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const {
  if (!menu.CreatePopupMenu()) return FALSE;
  return FillTradePaneMenu(menu, lpszTitle);
}

BOOL CTradePaneMgr::FillTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const {
  if (!menu.GetSafeHmenu()) return FALSE;
  // The title is a grayed item with id 0, so it cannot be picked as a pane.
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0, lpszTitle ? lpszTitle : "");
  menu.AppendMenu(MF_SEPARATOR);
  for (const auto& p : m_arrTradePanes) {
    if (p->GetKind() == 2) continue;
    UINT flags = MF_STRING | (p->GetNumber() == m_nActive ? MF_CHECKED : MF_UNCHECKED);
    // PaneOfMenuCommand takes the base off again: pane number 3 is offered as kMenuBase + 3 and
    // comes back as 3.
    menu.AppendMenu(flags, kMenuBase + p->GetNumber(), PaneCaption(*p));
  }
  return TRUE;
}

// Gives -1 when no menu could be offered, 0 when nothing valid was picked, and otherwise the pane
// number. Switching to that pane is left to the caller.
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
  // With TPM_RETURNCMD the choice comes back as the result instead of being sent to the owner as a
  // command. The menu opens above the given point.
  const UINT nCmd = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, x, y, pOwner);
  menu.DestroyMenu();
  // Only a number the menu offered counts (a pane removed meanwhile does not).
  return PaneOfMenuCommand(nCmd);
}

CString CTradePaneMgr::GetActivePaneTSID(CXTPDockingPaneManager* pManager) {
  // The cast lets callers pass any docking manager; one of another class simply yields an empty
  // id.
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

// Values outside 0 to 2 all mean the bottom, so a bad stored direction still gives a usable side.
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

// Uses the text after the last dot: an ending of .TW gives 0x1 | 0x20 = 0x21 and .TF gives 0xE. A
// missing or unlisted ending gives 0, which CanTakeOrder reads as no restriction and CanTakeSymbol
// as no support.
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
  // The same exchange calls read or write depending on this flag, so the source must be loading
  // and the target storing before the loop.
  from.SetLoading(TRUE);
  to.SetLoading(FALSE);
  to.SetCompactMode(TRUE);
  for (LPCSTR key : {"type", "ID", "Description", "Tips", "HtmlMode", "ViewCount", "PreCreate", "InitView", "OrderView",
                     "QueryView", "PreOrderView", "MatchView", "OrderBucket", "DefaultHome"}) {
    CString value;
    if (from.ExchangeAttribute(key, value, nullptr) && !value.IsEmpty()) to.ExchangeAttribute(key, value);
  }
  // The count sets the names tried: 3 means View-0 to View-2. A missing one is skipped without
  // ending the copy.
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

// Builds in a fixed order: settings, docking manager, pane records, docking panes, content, and
// last the stored visibility. Each step relies on the ones before it.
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
  // The default is set before loading, so a missing stored value leaves the bottom. The order bar
  // may lie only at the top (2) or bottom (3); the report may take any of the four sides.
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
  // The pane number is kFirstPane plus the service's index. OnTradeConnState subtracts kFirstPane
  // to get the index back, so this numbering must stay in step. Services beyond kLastPane get no
  // pane.
  for (int i = 0; i < count && i <= kLastPane - kFirstPane; i++) {
    const CString id = DealMgr()->Index2TSID(i);
    const CTradeServiceZepht* svc = DealMgr()->GetTradeService(id);
    QUILLP_TSINFO info{};
    CString name = svc ? svc->m_strName : CString();
    // The library's name comes first; the proxy is asked only when that is empty.
    if (name.IsEmpty() && QuillPGetTSInfo(i, &info)) name = info.name;
    // Bar type 1 makes a web pane (kind 3), and other types make an order entry pane (kind 1).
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
      // The loop goes on to the remaining panes; the failure is reported once after the report
      // pane has been tried too.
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
  // ShowActiveReport passes this flag on, so a report made now puts off fitting its columns until
  // FitWhenShown below.
  m_bMakingPanes = TRUE;
  ShowActiveTradeBar();
  m_bMakingPanes = FALSE;
  // Hidden only after ShowActiveTradeBar, so the panes already have their content when the user
  // opens them later.
  if (!m_nOrderVisible) ShowTradePane(IDP_TRADE_PANE_ACTIVE, FALSE);
  if (!m_nReportVisible) ShowTradePane(IDP_TRADE_PANE_REPORT, FALSE);
  // A hidden report bar fits its columns when it is first shown or laid out,
  // not before the start's first paint.
  for (const auto& p : m_arrTradePanes)
    if (CTradeReportPane* r = p->GetReportDialog(); r && r->GetSafeHwnd()) r->GetImpl()->FitWhenShown();
  // Set last, so that SavePaneState stores nothing after a start that failed halfway.
  m_bInit = TRUE;
  log(64).Write("CTradePaneMgr::CreateTradePanes - %d trade panes", count);
  return TRUE;
}

void CTradePaneMgr::SavePaneState() {
  if (!m_bInit) return;
  // Cleared first, which makes a second call do nothing.
  m_bInit = FALSE;
  if (m_props.save) {
    m_props.save(0, IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE) ? 0 : 1, m_nOrderDir);
    m_props.save(1, IsTradePaneHidden(IDP_TRADE_PANE_REPORT) ? 0 : 1, m_nReportDir);
    // The direction here is a filler, since CreateTradePanes loads it into a local it does not
    // use.
    m_props.save(2, m_nReportTradeMode, 3);
  }
  for (const auto& t : m_arrTradePanes)
    if (CXTPDockingPane* p = t->GetKind() != 2 ? FindPane(t->GetNumber()) : nullptr) {
      // The content window belongs to the CTradePane, so it is detached before the toolkit
      // destroys the docking pane around it.
      p->Attach(nullptr);
      DestroyPane(p);
    }
  if (CXTPDockingPane* p = FindPane(IDP_TRADE_PANE_REPORT)) {
    p->Attach(nullptr);
    DestroyPane(p);
  }
  // Frees the pane objects and their windows after the docking panes have gone. Pointers from
  // FindTradePane end here.
  m_arrTradePanes.clear();
  m_pFrame = nullptr;
  m_nActive = 0;
}

CTradePane* CTradePaneMgr::FindPaneByTSID(LPCSTR lpszTSID) const {
  // The id must match exactly, including case, and report panes are passed over.
  if (!lpszTSID) return nullptr;
  for (const auto& p : m_arrTradePanes)
    if (p->GetKind() != 2 && p->GetTSID() == lpszTSID) return p.get();
  return nullptr;
}

CString CTradePaneMgr::GetActiveTSID() const {
  CTradePane* p = GetActiveTradePaneObj();
  return p ? p->GetTSID() : CString();
}

// Repeating it for the pane that is already active is allowed: no docking pane is swapped, but the
// content, the current service and the login state are applied again.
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
  // Connected once logged in: the proxy's object tells "connected" before
  // its first login, when the service has no accounts yet.
  const BOOL in = DealMgr()->TradeConnState(p->GetTSID()) && DealMgr()->IsTradeLogin(p->GetTSID());
  // Called even if the state may be the same, because OnTradeConnState also refreshes the form's
  // account list when nothing changed.
  OnTradeConnState(p->GetTSID(), in ? 2 : 0, 0);
  return TRUE;
}

void CTradePaneMgr::OnTradeConnState(LPCSTR lpszTSID, int nState, int nFlag) {
  // State 1, connecting, is skipped completely, so the last settled state stays until the outcome
  // is known.
  if (nState == 1) return;
  CTradePane* p = FindPaneByTSID(lpszTSID);
  if (!p) return;
  const int before = p->GetConnState();
  // Only 2 counts as connected; any other value reaching this line is stored as 0, which keeps
  // GetConnState at 0 or 2.
  const int after = nState == 2 ? 2 : 0;
  if (before != after) {
    // --- trade23 ---
    const BOOL active = p == GetActiveTradePaneObj();
    // The disconnect work runs before the new state is stored and the connect work after it. In
    // both cases code called from OnActiveServiceConn sees the pane as connected.
    if (active && after == 0) OnActiveServiceConn(lpszTSID, FALSE, nFlag);
    p->SetConnState(after);
    if (active && after == 2) OnActiveServiceConn(lpszTSID, TRUE, nFlag);
    // --- end trade23 ---
    if (CWebTradeWnd* web = p->GetWebTradeWnd()) {
      // The web window follows its own service even when another pane is active.
      if (after == 2) web->Connect(lpszTSID);
      else web->Disconnect();
    }
  }
  // The pane's forms list the accounts of the login, or none after it (also
  // when the state stayed: a login may follow a failed one unseen).
  if (CTradeBar* bar = p->GetTradeBar()) {
    // A login opens on the form of its main account.
    if (after == 2 && before != 2) p->SelectMainAccountDialog(p->GetNumber() - kFirstPane);
    // The helper is taken after the possible switch to the main account's form, so the state goes
    // to the form now active.
    if (CDealHelper* deal = bar->GetActiveTradeDlgDealHelper()) deal->SetTradeConn(lpszTSID, after == 2, nFlag);
    bar->RefreshAccounts();
  }
}

// Puts the service's home document into its layout as group 508. A service without a home document
// gives TRUE with nothing changed. Once the layout has been switched to storing, it is set back to
// loading before each return, because later readers expect that.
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
  // A document that does not name DefaultHome counts as the default home.
  int defaultHome = 1;
  PX_Int(&doc, "DefaultHome", defaultHome, 1);
  // Switching to storing makes the next exchange write 508 into the document, whatever ID it had
  // before.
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
      // Keeping the node ends the loop, so the first group with ID 508 is the one replaced.
      if (gid == 508) own = std::move(g);
    }
  layout->SetLoading(FALSE);
  BOOL put = FALSE;
  // Without a group 508 the whole document is added. Otherwise the old node is emptied first, so
  // none of its former keys remain beside the copied ones.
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
    // This is the value GetInitDoc reads, so the service opens on the home group.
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
  // The value may be kept as an attribute or as a property of its own, so the second form is tried
  // when the first is missing. The compact mode is changed just for that read and then put back.
  if (!layout->ExchangeAttribute("InitDoc", text, nullptr)) {
    const BOOL compact = layout->IsCompactMode();
    layout->SetCompactMode(FALSE);
    PX_String(layout, "InitDoc", text, "");
    layout->SetCompactMode(compact);
  }
  // Text that is empty or not a number becomes 0. A value of 512 is returned as it is, while 37
  // falls below 500 and becomes 508.
  const int doc = atoi(text);
  return doc >= 500 ? doc : 508;
}

// Gives the living bar or makes one without a docking pane, because ShowActiveTradeBar attaches it
// later. Panes of kinds 2 and 3 have no bar and give null.
CTradeBar* CTradePaneMgr::EnsureTradeBar(CTradePane* pPane) {
  if (!pPane || pPane->GetKind() != 1 || !m_pFrame || !m_pFrame->GetSafeHwnd()) return nullptr;
  if (CTradeBar* bar = pPane->GetTradeBar(); bar && bar->GetSafeHwnd()) return bar;
  return pPane->CreatePaneContent(nullptr, m_pFrame, GetTradeLayout(pPane->GetTSID())) ? pPane->GetTradeBar() : nullptr;
}

// Prepares and attaches the new service's content first and swaps the docking panes last. An nFrom
// of 0 means there is no previous pane to replace.
void CTradePaneMgr::ShowActiveTradeBar(int nFrom) {
  CXTPDockingPane* order = FindPane(m_nActive);
  if (!order) return;
  CTradePane* pane = GetActiveTradePaneObj();
  CTradeBar* active = EnsureTradeBar(pane);
  for (const auto& p : m_arrTradePanes) {
    // The windows share the frame as parent, so those of the other services are hidden before the
    // active one is shown.
    if (CTradeBar* bar = p->GetTradeBar(); bar && bar != active && bar->GetSafeHwnd()) bar->ShowWindow(SW_HIDE);
    if (CWebTradeWnd* web = p->GetWebTradeWnd(); web && p.get() != pane && web->GetSafeHwnd()) web->ShowWindow(SW_HIDE);
  }
  // For an order bar this second call only attaches, because EnsureTradeBar has made the window
  // already; that is why no layout is needed. For a web pane it also makes the window.
  if (active || (pane && pane->GetKind() == 3)) pane->CreatePaneContent(order, m_pFrame, nullptr);
  ShowActiveReport();
  CXTPDockingPane* prev = nFrom && nFrom != m_nActive ? FindPane(nFrom) : nullptr;
  if (!prev) return;
  // The next pane takes the previous one's place: a tab of its container
  // (docked or floating), or the same side when it was hidden there.
  m_bSwitching = TRUE;
  // If the previous pane was closed or the user hid the order bar, the new one is not opened, and
  // the switch does not bring the bar back.
  if (!prev->IsClosed() && !IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) {
    if (prev->IsHidden()) {
      // In an auto-hide panel the new pane is docked at the order side first and then hidden
      // there.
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

// The services share one docking pane but each has its own report dialog. The others are hidden,
// then the active one is made if needed and attached.
void CTradePaneMgr::ShowActiveReport() {
  CXTPDockingPane* report = GetTradeReportPane();
  CTradePane* pane = GetActiveTradePaneObj();
  if (!report || !pane) return;
  for (const auto& p : m_arrTradePanes)
    if (CWnd* dlg = p.get() != pane ? static_cast<CWnd*>(p->GetReportDialog()) : nullptr; dlg && dlg->GetSafeHwnd())
      dlg->ShowWindow(SW_HIDE);
  // Made while the panes are set up, the bar fits its columns once they are
  // (CreateTradePanes).
  pane->CreateReportDialog(report, m_pFrame, m_bMakingPanes);
}

CTradeLayout* CTradePaneMgr::GetPaneLayout(LPCSTR lpszTSID) const {
  // Only looks up a layout that exists already, whereas GetTradeLayout makes and loads one.
  auto it = m_layouts.find(lpszTSID ? CString(lpszTSID) : CString());
  return it == m_layouts.end() ? nullptr : it->second.get();
}

void CTradePaneMgr::SetPaneLayout(LPCSTR lpszTSID, std::unique_ptr<CTradeLayout> pLayout) {
  if (!lpszTSID || !*lpszTSID) return;
  // The old layout is freed here, so pointers to it must not be used afterwards. Passing null just
  // removes the entry.
  m_layouts.erase(CString(lpszTSID));
  if (pLayout) m_layouts.emplace(CString(lpszTSID), std::move(pLayout));
}

BOOL CTradePaneMgr::InstallTradeBarLayout(CTradePane* pPane, std::unique_ptr<CTradeLayout> pLayout, LPCSTR lpszTSID) {
  if (!pPane) return FALSE;
  // The address is read before the move, which leaves pLayout empty.
  CTradeLayout* layout = pLayout.get();
  SetPaneLayout(pPane->GetTSID(), std::move(pLayout));
  return pPane->InstallTradeBarLayout(layout, lpszTSID);
}

// --- trade23 ---
CTradeLayout* CTradePaneMgr::GetTradeLayout(LPCSTR lpszTSID) {
  // A null or empty id stands for the active service.
  const CString id = lpszTSID && *lpszTSID ? CString(lpszTSID) : GetActiveTSID();
  if (id.IsEmpty()) return nullptr;
  auto it = m_layouts.find(id);
  if (it == m_layouts.end()) it = m_layouts.emplace(id, std::make_unique<CTradeLayout>(TRUE)).first;
  CTradeLayout* layout = it->second.get();
  // The type before loading shows whether this call changed anything. The proxy and the bar are
  // updated only on a change, so frequent callers such as the menu builders do not repeat that
  // work.
  const int before = layout->GetServiceType();
  // A failed load is tolerated when an earlier one succeeded: the type is then 0 or more and the
  // old layout stays in use.
  if (!layout->Load(static_cast<int>(QuillGetTSServiceType(id)), id) && layout->GetServiceType() < 0) return nullptr;
  // The proxy answers for the service what its layout serves.
  if (layout->GetServiceType() != before && layout->GetServiceType() >= 0)
    QuillSetTSServiceType(id, static_cast<unsigned>(layout->GetServiceType()));
  // A bar made before its layout takes the layout's handler now.
  if (layout->GetServiceType() != before)
    if (CTradePane* p = FindPaneByTSID(id)) p->InstallTradeBarLayout(layout, id);
  return layout;
}

// Connecting and disconnecting run as mirror images. On connect the kept orders are loaded before
// the views are told; on disconnect the views go first and the orders are saved afterwards.
void CTradePaneMgr::OnActiveServiceConn(LPCSTR lpszTSID, BOOL bConnected, int nValue) {
  CTradeLayout* layout = GetTradeLayout(lpszTSID);
  // The service's report bar lists its accounts from now on (none once off).
  if (CTradePane* p = FindPaneByTSID(lpszTSID))
    if (CTradeReportPane* report = p->GetReportDialog(); report && report->GetSafeHwnd())
      report->SetTradeService(lpszTSID, bConnected);
  if (bConnected) {
    // A copy of the service is kept for the length of the connection, so the disconnect can save
    // orders with the accounts as they were at login.
    if (CTradeServiceZepht* service = DealMgr()->GetTradeService(lpszTSID)) m_connected[lpszTSID] = *service;
    if (layout) LoadKeptOrders(layout, m_pPropStore);
    if (m_viewHooks.connChanged) m_viewHooks.connChanged(lpszTSID, TRUE, nValue);
    if (m_viewHooks.exchangeTabViews) m_viewHooks.exchangeTabViews(TRUE);
    return;
  }
  if (m_viewHooks.exchangeTabViews) m_viewHooks.exchangeTabViews(FALSE);
  auto was = m_connected.find(lpszTSID);
  // The copy is passed by address and erased only after the save. Without a copy the save gets
  // null.
  if (layout) SaveKeptOrders(layout, m_pPropStore, was != m_connected.end() ? &was->second : nullptr);
  if (was != m_connected.end()) m_connected.erase(was);
  if (m_viewHooks.connChanged) m_viewHooks.connChanged(lpszTSID, FALSE, nValue);
}
// --- end trade23 ---

LRESULT CTradePaneMgr::OnTradeAction(int nCode, LPARAM lParam) {
  // Ownership differs by code: -1 hands over its order, which is freed here, while -13 lends an
  // array that stays with the sender. A code without a case gives 0.
  switch (nCode) {
    case -1: {
      std::unique_ptr<COrder> order(reinterpret_cast<COrder*>(lParam));
      if (!order) return 0;
      CPtrArray one;
      // The array only holds the address and does not free it, so the unique_ptr remains the
      // single owner.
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
      // Nothing is closed in this case; the answer only says whether that docking pane exists.
      // Passing the id on would close the current service's pane, because ShowTradePane maps order
      // ids to the active one.
      if (IsOrderPaneID(id) && id != m_nActive) return FindPane(id) != nullptr;
      return ShowTradePane(id ? id : IDP_TRADE_PANE_ACTIVE, FALSE);
    }
    case -4: {
      // The pointer is only compared with the panes' bars, so an unknown one simply gives 0.
      CTradePane* p = FindPaneByTradeBar(reinterpret_cast<const CTradeBar*>(lParam));
      return p ? NotifyOrderKind(p) : 0;
    }
    case -5: {
      CTradePane* p = GetActiveTradePaneObj();
      if (!p) return 0;
      // While the service is connecting nothing is told; else the forms hear its state.
      const int state = DealMgr()->TradeConnState(p->GetTSID());
      // Any settled state other than 0 counts as connected for the forms.
      if (state != 1) {
        CTradeBar* bars[] = {p->GetTradeBar(), tradeViewBar ? tradeViewBar() : nullptr};
        for (CTradeBar* bar : bars)
          if (CDealHelper* deal = bar && bar->GetSafeHwnd() ? bar->GetActiveTradeDlgDealHelper() : nullptr)
            deal->SetTradeConn(p->GetTSID(), state != 0, 0);
      }
      // Returns the state last applied to the pane, which can differ from the library's state read
      // above.
      return p->GetConnState();
    }
    default:
      return 0;
  }
}

// Checks the whole batch before anything is sent, so a null entry or a stopped order in the middle
// prevents all of it. The result is the library's answer, or 0 when the batch was refused here.
int CTradePaneMgr::SendOrders(CPtrArray& orders) {
  CDealMgr* deal = DealMgr();
  if (!deal || orders.GetSize() == 0) return 0;
  for (INT_PTR i = 0; i < orders.GetSize(); i++) {
    auto* o = static_cast<COrder*>(orders.GetAt(i));
    if (!o) return 0;
    deal->GetOrderTDate(*o);
    // A bit test, so a flag value of 9 (8 + 1) stops the batch as well.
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
  // The copies keep the sender's order, because the loop after the send writes each answer back by
  // index.
  for (INT_PTR i = 0; i < orders.GetSize(); i++) copies.Add(new COrder(*static_cast<COrder*>(orders.GetAt(i))));
  int sent = 0;
  const int result = deal->SendOrder(copies, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW), &sent, m_pFrame);
  // Runs whether or not the send succeeded, so the sender sees the answers and the copies are
  // freed either way.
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
  // A null bar must be refused first: a pane that has not made its bar also returns null and would
  // match.
  if (!pBar) return nullptr;
  for (const auto& p : m_arrTradePanes)
    if (p->GetTradeBar() == pBar) return p.get();
  return nullptr;
}

// Reads the kinds from the form as it stands now, not from the last order sent.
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
  // A pane without an order bar, such as a web pane, sends no notices.
  if (!pPane || !pPane->GetTradeBar()) return FALSE;
  CString notice;
  // With tag F and text 2:0 for a service ABC, the notice reads F:ABC:2:0.
  notice.Format("%s:%s:%s", lpszTag ? lpszTag : "", (LPCSTR)pPane->GetTSID(), lpszText ? lpszText : "");
  const CString exe = DealMgr()->GetTradeExe(pPane->GetTSID());
  // One argument, quoted; a quote inside could not stay one.
  if (!exe.IsEmpty() && notice.Find('"') < 0 && KorrWinExec("", exe, "\"" + notice + "\"")) return TRUE;
  if (!exe.IsEmpty()) CZephLog()(8).Write("CTradePaneMgr::NotifyTradeExe - %s did not take the notice", (LPCSTR)exe);
  // The callback takes over when there is no program, the text holds a quote or the start failed.
  // Without a callback the notice is lost and the answer is FALSE.
  if (!onTradeExeText) return FALSE;
  onTradeExeText(notice);
  return TRUE;
}

// Commands 7125 and 7126 carry a finished order; others build one from the symbol SetOrderSymbol
// prepared. The order then goes to the compact order callback, to the frame or to the active pane,
// depending on the setting.
BOOL CTradePaneMgr::SendOrderToTradePane(UINT nCommand, const COrder* pOrder, int nHint) {
  COrder order;
  if (nCommand == 7125 || nCommand == 7126) {
    if (pOrder) order = *pOrder;
  } else if (!BuildSymbolOrder(nCommand, &order, nHint)) {
    return FALSE;
  }
  const CTradePriceSetting* setting = DealMgr() ? DealMgr()->GetTradeSetting() : nullptr;
  const int mode = setting ? setting->m_nToBarMode : 0;
  // Modes 1 and 2 lead the order away from the pane, but 7126 goes to the pane in any mode.
  if ((mode == 1 || mode == 2) && nCommand != 7126) {
    if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return FALSE;
    if (mode == 1) {
      if (!onCompactOrder) return FALSE;
      onCompactOrder(order);
      return TRUE;
    }
    auto* copy = new COrder(order);  // the frame's -22 frees it
    // A failed post leaves the copy with this method, so it is freed here.
    if (!m_pFrame->PostMessage(WM_USER + 311, static_cast<WPARAM>(-22), reinterpret_cast<LPARAM>(copy))) {
      delete copy;
      return FALSE;
    }
    return TRUE;
  }
  CTradePane* p = GetActiveTradePaneObj();
  if (!p) return FALSE;
  // The user sees the pane that takes the order.
  if (CXTPDockingPane* dock = FindPane(p->GetNumber())) {
    // TRUE for bKeep shows a hidden frame and leaves a visible one alone; without it a visible
    // frame would be hidden just as the order arrives.
    if (dock->IsFloating()) ShowFloatingFrame(dock, FALSE, TRUE);
    else if (!IsPaneVisible(dock)) DockTradePane(dock, -1);
  }
  // Recorded before the order is handed on, so GetLastOrder has it even if the form refuses it.
  p->TakeOrder(nCommand, order);
  return p->GetKind() == 3 ? p->PutWebOrder(&order) : p->PutOrder(order);
}

// Fails without a prepared symbol, without a deal kind for it, or when no form can take the order.
// The output is reset only after the first two checks, so a failure there leaves it untouched.
BOOL CTradePaneMgr::BuildSymbolOrder(UINT nCommand, COrder* pOut, int nHint) {
  CTradePane* p = GetActiveTradePaneObj();
  if (!p || !pOut || m_symbol.strLeg1.IsEmpty()) return FALSE;
  const int kind = CTradeUtil::ConvertTradeKind(m_symbol.nType, m_symbol.nSubType);
  if (kind == 99) return FALSE;
  CTradeBar* bar = p->GetTradeBar();
  CTradeOrderForm* form = bar && bar->GetSafeHwnd() ? bar->GetActiveOrderForm() : nullptr;
  if (form && !form->GetSafeHwnd()) form = nullptr;
  const BOOL buy = nCommand == 6725 || nCommand == 6727 || nCommand == 6729;
  const BOOL sell = nCommand == 6726 || nCommand == 6728 || nCommand == 6730;
  COrder& o = *pOut;
  o = COrder();
  o.m_strSymbolID = m_symbol.strLeg1;
  o.m_strSymbolID2 = m_symbol.strLeg2;
  o.m_nDealKind = kind;
  // Command 0 names no side: the form's present side is kept, or N without a form. The other
  // commands give their side to GetTradeSetBS together with the deal kind.
  if (nCommand == 0) o.m_cBS = form ? form->GetCurrentOrder().m_cBS : 'N';
  else o.m_cBS = COrderUtil::GetTradeSetBS(kind, buy ? 'B' : sell ? 'S' : 'N');
  // A market price is passed as price 0 with price type 4. For a normal price the type stays as a
  // new COrder has it.
  if (m_symbol.dPrice == ORDER_MARKET_PRICE) {
    o.m_dPrice = 0;
    o.m_nPriceType = 4;
  } else {
    o.m_dPrice = m_symbol.dPrice;
  }
  // The value 999 stands for no trade type. Kind 4 always ends with it, because the block below is
  // skipped.
  int type = 999;
  if (kind != 4) {
    if (nCommand == 6725 || nCommand == 6726) type = 0;
    else if (nCommand == 6727 || nCommand == 6728) type = 11;
    else {
      // Indexed by deal kind: kind 1 gives 5 and kind 6 gives 10. The 100 in slot 4 only keeps the
      // positions right, since kind 4 does not get here.
      static const int kByKind[] = {0, 5, 6, 8, 100, 9, 10};
      type = kind >= 0 && kind <= 6 ? kByKind[kind] : 999;
    }
    // The caller's hint can swap only between types 0 and 11. Command 6729 with kind 0 gives type
    // 0, and a hint of 1 turns it into 11; a type of 5 ignores the hint.
    if (type == 0 || type == 1 || type == 11) {
      if (nHint == 0) type = 0;
      else if (nHint == 1) type = 11;
    }
  }
  // The order itself gets 0, and the fact that no type was found is passed separately to
  // FillMarketInfo below.
  o.m_nTradeType = type == 999 ? 0 : type;
  o.m_nOrderType = -1;
  o.m_nVol = 0;
  o.m_cTIF = 'R';
  o.m_nOffset = kind == 2 ? 0 : 2;
  // The form the order lands on keeps its volume for the same symbol, and
  // the service names the order's market.
  CTradeBar* viewBar = tradeViewBar ? tradeViewBar() : nullptr;
  CTradeOrderForm* take = viewBar && viewBar->GetSafeHwnd() ? viewBar->GetActiveOrderForm() : nullptr;
  // The trade view's form comes first and the pane's own is the fallback.
  if (!take || !take->GetSafeHwnd()) take = form;
  // The web site's order page takes the order without a form of its own.
  if (!take && p->GetKind() != 3) return FALSE;
  const COrder* current = take ? &take->GetCurrentOrder() : nullptr;
  // Both legs must match and the volume must be positive; otherwise the order keeps volume 0 and
  // the user enters it.
  if (current && current->m_strSymbolID.CompareNoCase(o.m_strSymbolID) == 0 &&
      current->m_strSymbolID2.CompareNoCase(o.m_strSymbolID2) == 0 && current->m_nVol > 0)
    o.m_nVol = current->m_nVol;
  // Comes last, so the settings see the symbol, kind and type already filled in.
  if (CTradeSvcSettings* settings = GetTradeSvcSettings(p->GetTSID())) settings->FillMarketInfo(&o, type == 999);
  return TRUE;
}

BOOL CTradePaneMgr::SetOrderSymbol(int nSymbolType, int nSubType, LPCSTR lpszSymbol, double dPrice) {
  // Cleared before any check, so a refused symbol does not leave the previous one ready.
  // BuildSymbolOrder then fails on the empty first leg.
  m_symbol = PreparedSymbol();
  const CString id = GetActiveTSID();
  if (!lpszSymbol || !*lpszSymbol || id.IsEmpty()) return FALSE;
  if (DealMgr() && !IsSymbolMarketSupported(lpszSymbol)) return FALSE;
  char trade[20];
  CString leg1, leg2;
  // When the symbol has a code of its own, the second half is not evaluated and both legs stay
  // empty. Otherwise it must split into two legs that each have one. The code itself is not used,
  // only whether it exists.
  if (!VeltGetTradeID(lpszSymbol, trade) &&
      !(COrderUtil::FutureMID2TwoID(lpszSymbol, leg1, leg2) && VeltGetTradeID(leg1, trade) && VeltGetTradeID(leg2, trade)))
    return FALSE;
  if (!DealMgr() || !DealMgr()->IsSupportedTradeSymbolType(id, nSymbolType)) return FALSE;
  // An empty second leg means a single symbol, so the full text is stored as the first leg.
  m_symbol.strLeg1 = leg2.IsEmpty() ? CString(lpszSymbol) : leg1;
  m_symbol.strLeg2 = leg2;
  m_symbol.nType = nSymbolType;
  m_symbol.nSubType = nSubType;
  m_symbol.dPrice = dPrice;
  return TRUE;
}

BOOL CTradePaneMgr::IsSymbolMarketSupported(LPCSTR lpszSymbol) const {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  // The market is the text after the first dot, whereas SymbolMask takes the text after the last
  // one; the two differ for symbols with several dots.
  const int dot = symbol.Find('.');
  const CString id = GetActiveTSID();
  if (dot < 0 || id.IsEmpty() || !DealMgr()) return FALSE;
  const CString market = symbol.Mid(dot + 1);
  CTypedPtrArray<CPtrArray, CMarketInfo*> markets;
  DealMgr()->GetSupportMarket(id, markets);
  BOOL found = FALSE;
  // The loop runs on after a match because the list's entries have to be freed here.
  for (INT_PTR i = 0; i < markets.GetSize(); i++) {
    if (!found && markets[i] && markets[i]->strMarketID.CompareNoCase(market) == 0) found = TRUE;
    delete markets[i];
  }
  return found;
}

CString CTradePaneMgr::GetPreparedProductID() const {
  // An empty spread id means there is no pair to name, so the first leg stands alone.
  const CString spread = COrderUtil::MakeFutureMProdID(m_symbol.strLeg1, m_symbol.strLeg2);
  return spread.IsEmpty() ? m_symbol.strLeg1 : spread;
}

// Preparing the symbol is a lasting effect: the command picked from this menu later reaches
// BuildSymbolOrder with just its number and relies on it.
BOOL CTradePaneMgr::AppendSymbolOrderItems(CMenu& menu, int nSymbolType, int nSubType, LPCSTR lpszSymbol,
                                           double dPrice) {
  if (!menu.GetSafeHmenu() || !SetOrderSymbol(nSymbolType, nSubType, lpszSymbol, dPrice)) return FALSE;
  // One positive odd trade time among the key's four slots is enough to offer both pairs of
  // commands; otherwise a single buy and sell pair is added. Without a key the short form is used.
  BOOL odd = FALSE;
  if (std::unique_ptr<CStockKey> key{StockMgr()->GetNewStockKey(lpszSymbol)})
    for (int i = 0; i < 4 && !odd; i++) odd = key->GetOddTradeTime(i) > 0;
  auto add = [&menu](UINT nID) {
    CString text;
    // A missing text shows the command number, so the item stays usable.
    if (!text.LoadString(nID)) text.Format("%u", nID);
    menu.AppendMenu(MF_STRING, nID, text);
  };
  if (odd) {
    add(6725);
    add(6726);
    menu.AppendMenu(MF_SEPARATOR);
    add(6727);
    add(6728);
  } else {
    add(6729);
    add(6730);
  }
  return TRUE;
}

BOOL CTradePaneMgr::DockTradePane(CXTPDockingPane* pPane, int nDirection) {
  if (!pPane || !GetSite()) return FALSE;
  // -1 keeps the side the pane already has.
  const int direction = nDirection == -1 ? static_cast<int>(pPane->GetDirection()) : nDirection;
  // When set, the pane docks next to the client area instead of along the whole frame. A report at
  // the bottom is placed this way only while the order pane is docked at the top; at the left or
  // right it always is.
  BOOL beside = FALSE;
  if (pPane->GetID() == IDP_TRADE_PANE_REPORT) {
    const CXTPDockingPane* order = GetActiveDockingPane();
    beside = direction == 0 || direction == 1 ||
             (order && !order->IsClosed() && !order->IsFloating() && order->GetDirection() == xtpPaneDockTop);
  } else {
    const CXTPDockingPane* report = GetTradeReportPane();
    beside = report && !report->IsClosed() && !report->IsFloating() && report->GetDirection() == xtpPaneDockBottom;
  }
  // Docking a pane makes it visible, so the user's hidden flag is cleared with it.
  m_mapHidden[HiddenKey(pPane->GetID())] = FALSE;
  DockPane(pPane, Direction(direction), beside ? GetClientPane() : nullptr);
  return TRUE;
}

BOOL CTradePaneMgr::DockReportPane(int nDirection, BOOL bReport) {
  return DockTradePane(bReport ? GetTradeReportPane() : GetActiveDockingPane(), nDirection);
}

BOOL CTradePaneMgr::IsPaneVisible(CXTPDockingPane* pPane) const {
  if (!pPane || pPane->IsClosed()) return FALSE;
  // A floating pane can be open while its frame window is hidden, so the frame's visibility
  // decides.
  if (pPane->IsFloating()) {
    CXTPDockingPaneMiniWnd* mini = pPane->GetContainer() ? pPane->GetContainer()->GetMiniWnd() : nullptr;
    return mini && mini->GetSafeHwnd() && mini->IsWindowVisible();
  }
  // Here hidden means tucked into an auto-hide panel, where the pane is on screen only while it is
  // the one slid out.
  if (pPane->IsHidden()) {
    const CXTPDockingPaneAutoHidePanel* panel = GetAutoHidePanel(pPane->GetDirection());
    return panel && panel->GetActiveSlideOut() == pPane;
  }
  return TRUE;
}

// bHide hides in any case, bKeep makes sure the frame is shown, and with neither the call toggles.
// FALSE means the pane has no floating frame with a window.
BOOL CTradePaneMgr::ShowFloatingFrame(CXTPDockingPane* pPane, BOOL bHide, BOOL bKeep) {
  CXTPDockingPaneMiniWnd* mini =
      pPane && pPane->IsFloating() && pPane->GetContainer() ? pPane->GetContainer()->GetMiniWnd() : nullptr;
  if (!mini || !mini->GetSafeHwnd()) return FALSE;
  if (bHide || (!bKeep && mini->IsWindowVisible())) {
    mini->ShowWindow(SW_HIDE);
    return TRUE;
  }
  CRect rc;
  mini->GetWindowRect(&rc);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (::GetMonitorInfoA(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi)) {
    // A frame whose caption would lie below the work area comes up to its bottom.
    const CRect work(mi.rcWork);
    // With a work area ending at 1040, a frame from 1050 to 1250 moves up by 210 and then lies
    // from 830 to 1040.
    if (rc.top >= work.bottom - 2) {
      rc.OffsetRect(0, work.bottom - rc.bottom);
      mini->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  // Shown without activation, so the keyboard focus stays where the user is working.
  mini->ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

BOOL CTradePaneMgr::CanTakeOrder(const COrder& order) const {
  const CString id = GetActiveTSID();
  if (id.IsEmpty()) return FALSE;
  unsigned mask = DealKindMask(order.m_nDealKind);
  // The symbol's exchange narrows the markets of the deal kind. An unknown exchange gives 0 and is
  // left out, as it would otherwise clear the mask and refuse the order.
  if (!order.m_strSymbolID.IsEmpty() && SymbolMask(order.m_strSymbolID)) mask &= SymbolMask(order.m_strSymbolID);
  return (QuillGetTSServiceType(id) & mask) != 0;
}

namespace {

constexpr UINT kDropCursorID = 999;  // the trading cursor

// It trades under a code: itself, or both legs of a futures spread.
BOOL HasTradeID(LPCSTR lpszSymbol) {
  char trade[20];
  CString leg1, leg2;
  return VeltGetTradeID(lpszSymbol, trade) ||
         (COrderUtil::FutureMID2TwoID(lpszSymbol, leg1, leg2) && VeltGetTradeID(leg1, trade) &&
          VeltGetTradeID(leg2, trade));
}

}  // namespace

int CTradePaneMgr::GetSymbolDealKind(LPCSTR lpszSymbol, int* pTradeType) {
  // The key is owned here and freed on return. A null or empty symbol has none and ends as kind 99
  // and type 999.
  std::unique_ptr<CStockKey> key(lpszSymbol && *lpszSymbol ? StockMgr()->GetNewStockKey(lpszSymbol) : nullptr);
  const int kind = key ? CTradeCenter::GetDealType(key.get()) : 99;
  const int type = key ? CTradeUtil::ConvertTradeKind2(key->GetSymbolType(), key->GetSubType()) : 999;
  if (pTradeType) *pTradeType = type;
  // A symbol without a trade type counts as having no deal kind either, even if the library named
  // one.
  return type == 999 ? 99 : kind;
}

BOOL CTradePaneMgr::CanTakeSymbol(LPCSTR lpszSymbol) const {
  const CString id = GetActiveTSID();
  if (id.IsEmpty() || !lpszSymbol || !*lpszSymbol || !HasTradeID(lpszSymbol)) return FALSE;
  // The symbol's deal kind as the trading library has it; the exchange when it has no key.
  std::unique_ptr<CStockKey> key(StockMgr()->GetNewStockKey(lpszSymbol));
  const int kind = key ? CTradeCenter::GetDealType(key.get()) : 99;
  // A kind other than 99 can only come from a key, so the key is not null here.
  if (kind != 99 && kind != 6) return DealMgr()->IsSupportedTradeSymbolType(id, key->GetSymbolType());
  // Reached for kind 6, judged by its market bits, and for 99, judged by the exchange ending. An
  // unknown ending gives an empty mask and therefore FALSE.
  const unsigned mask = kind != 99 ? DealKindMask(kind) : SymbolMask(lpszSymbol);
  return (QuillGetTSServiceType(id) & mask) != 0;
}

// A report direction outside 0 to 3 is ignored, while the order bar takes anything but 2 as the
// bottom. The value is stored first, because the docking call and SavePaneState read it.
void CTradePaneMgr::SetBarDirection(int nDirection, BOOL bReportBar) {
  if (bReportBar) {
    if (nDirection < 0 || nDirection > 3) return;
    m_nReportDir = nDirection;
  } else {
    m_nOrderDir = nDirection == 2 ? 2 : 3;
  }
  DockReportPane(bReportBar ? m_nReportDir : m_nOrderDir, bReportBar);
  if (bReportBar) OnReportBarDocked();
}

void CTradePaneMgr::OnReportBarDocked() {
  CTradePane* pane = GetActiveTradePaneObj();
  CTradeReportPane* report = pane ? pane->GetReportDialog() : nullptr;
  if (!report || !report->GetSafeHwnd()) return;
  // The report is told of the new side before the columns are fitted, so they are measured against
  // the new arrangement.
  report->OnDockingChanged();
  report->FitReportColumns();
}

LRESULT CTradePaneMgr::OnPaneNotify(WPARAM wCode, LPARAM lParam) {
  CXTPDockingPane* pane = nullptr;
  // The meaning of lParam depends on the code: the pane itself for a show, an action record for an
  // action. Other codes leave the pane null and are answered with 0.
  if (wCode == XTP_DPN_SHOWWINDOW) pane = reinterpret_cast<CXTPDockingPane*>(lParam);
  const auto* action = wCode == XTP_DPN_ACTION ? reinterpret_cast<const XTP_DOCKINGPANE_ACTION*>(lParam) : nullptr;
  if (action) pane = action->pPane;
  if (!pane) return 0;
  int id = 0;
  // The pointer is compared with the manager's own panes, so a pane that merely carries a known id
  // is not accepted.
  if (pane == FindPane(IDP_TRADE_PANE_REPORT)) id = IDP_TRADE_PANE_REPORT;
  else if (IsOrderPaneID(pane->GetID()) && FindTradePane(pane->GetID()) && pane == FindPane(pane->GetID()))
    id = pane->GetID();
  if (!id) return 0;
  // The report bar docked at another side by the user: its layout follows (the frame).
  if (action && id == IDP_TRADE_PANE_REPORT && action->action == xtpPaneActionDocked && !pane->IsFloating())
    m_nReportDir = pane->GetDirection();
  // The manager's own switches, and the closed panes of other services, leave the user's flag.
  if (m_bSwitching || (id != IDP_TRADE_PANE_REPORT && id != m_nActive)) return 1;
  // A show notice clears the user's flag and a close action sets it. Other actions leave it alone.
  if (!action) m_mapHidden[HiddenKey(id)] = FALSE;
  else if (action->action == xtpPaneActionClosed) m_mapHidden[HiddenKey(id)] = TRUE;
  return 1;
}

// ---- the docking frames

BOOL CTradePaneMgr::CanDropSymbol(int nSymbolType, LPCSTR lpszSymbol, int nField) const {
  const CString id = GetActiveTSID();
  if (id.IsEmpty() || !lpszSymbol || !*lpszSymbol || !IsQuickOrderField(nField) || !DealMgr()) return FALSE;
  if (!HasTradeID(lpszSymbol) || !DealMgr()->IsSupportedTradeSymbolType(id, nSymbolType)) return FALSE;
  // The drag cursor is set as a side effect; if it cannot be loaded, the drop is still accepted.
  if (HCURSOR h = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDropCursorID))) ::SetCursor(h);
  return TRUE;
}

// Wider than GetQuickOrderCommand: fields such as 10, 44 or 143 are accepted here but give command
// 0 there.
BOOL CTradePaneMgr::IsQuickOrderField(int f) {
  return (f >= 6 && f <= 11) || (f >= 17 && f <= 21) || (f >= 27 && f <= 31) || f == 44 || (f >= 48 && f <= 50) ||
         (f >= 82 && f <= 85) || f == 143 || f == 170 || f == 171 || (f >= 226 && f <= 228) ||
         (f >= 827 && f <= 831) || (f >= 837 && f <= 841) || f == 848 || (f >= 850 && f <= 854) || f == 866 ||
         f == 1001 || f == 1003;
}

// Field 6 gives 6729, 27 gives 6730, 827 gives 6727 and 837 gives 6728. In BuildSymbolOrder the
// remaining 0 means that the form's side is kept.
UINT CTradePaneMgr::GetQuickOrderCommand(int f) {
  if ((f >= 6 && f <= 9) || (f >= 17 && f <= 21) || f == 48 || f == 49) return 6729;
  if ((f >= 27 && f <= 31) || f == 50) return 6730;
  if (f == 226 || f == 228 || (f >= 827 && f <= 831) || f == 848 || (f >= 850 && f <= 854) || f == 866) return 6727;
  if (f == 227 || (f >= 837 && f <= 841)) return 6728;
  return 0;
}

CTradePaneMgr::CTradePaneMgr() { SetDockingContext(new CTradePaneDockingContext); }

CTradePaneMgr::~CTradePaneMgr() = default;

// The toolkit calls this for each part it needs. Types without a trade class of their own get the
// toolkit's part.
CXTPDockingPaneBase* CTradePaneMgr::OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) {
  switch (type) {
    case xtpPaneTypeTabbedContainer: return new CTradePaneTabbedContainer(pLayout);
    case xtpPaneTypeMiniWnd: return new CTradePaneMiniWnd(pLayout);
    case xtpPaneTypeAutoHidePanel: return new CTradePaneAutoHidePanel(pLayout);
    default: return CXTPDockingPaneManager::OnCreatePane(type, pLayout);
  }
}

BOOL CTradePaneMgr::OpenServiceWebPage(int nPaneID) {
  CTradePane* p = FindTradePane(nPaneID);
  // A negative id reaches the active pane through FindTradePane. Without an address no browser is
  // opened.
  const CString url = p ? GetServiceWebUrl(p->GetTSID()) : CString();
  return !url.IsEmpty() && OpenInNewBrowser(url);
}

int CTradePaneMgr::TrackFloatingPaneMenu(int x, int y, CWnd* pOwner) {
  if (!pOwner || !pOwner->GetSafeHwnd()) return 0;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return 0;
  for (int i = 0; i < GetPaneCount(); i++) {
    CXTPDockingPane* dock = GetPaneAt(i);
    CTradePane* p = dock ? FindTradePane(dock->GetID()) : nullptr;
    const CString caption = p && p->GetKind() != 2 ? PaneCaption(*p) : CString(dock ? dock->GetTitle() : "");
    // The docking pane's id serves directly as the command, without kMenuBase, so the choice can
    // go to FindPane as it is.
    if (dock) menu.AppendMenu(MF_STRING, static_cast<UINT>(dock->GetID()), caption);
  }
  const int id = static_cast<int>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, x, y, pOwner));
  menu.DestroyMenu();
  if (id <= 0) return 0;
  // Only the current order pane is open: another service's is switched to.
  if (IsOrderPaneID(id) && id != m_nActive) ActivateTradePane(id);
  else if (CXTPDockingPane* dock = FindPane(id)) ShowPane(dock);
  // The id is returned for any valid choice, whether or not the pane could be shown.
  return id;
}

// ---- the trade menus

BOOL CTradePaneMgr::BuildTradeMenu(CMenu& menu) {
  CTradePane* p = GetActiveTradePaneObj();
  CTradeLayout* layout = p ? GetTradeLayout(p->GetTSID()) : nullptr;
  return layout && BuildTradeMenuFromXml(layout->GetMenuNode(), menu, p->GetMenuState(), FALSE);
}

BOOL CTradePaneMgr::BuildTradeMenuGrouped(CMenu& menu) {
  CTradePane* p = GetActiveTradePaneObj();
  CTradeLayout* layout = p ? GetTradeLayout(p->GetTSID()) : nullptr;
  // The last flag asks for the grouped form. If that build fails, the closing item is not added.
  if (!layout || !BuildTradeMenuFromXml(layout->GetMenuNode(), menu, p->GetMenuState(), TRUE)) return FALSE;
  CString format, name, text;
  // The text is used as a format with one string argument, so a replacement for it must hold one
  // %s and no other field.
  if (!format.LoadString(37022)) format = "%s";
  if (!name.LoadString(kIdsPaneTitle)) name.Empty();
  text.Format(format, (LPCSTR)name);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 5069, text);
  return TRUE;
}

int CTradePaneMgr::BuildCommandBarMenu(CXTPControls* pControls, int nInsert) {
  CTradePane* p = GetActiveTradePaneObj();
  CTradeLayout* layout = p ? GetTradeLayout(p->GetTSID()) : nullptr;
  // Without an active pane or a layout the answer is 0 and the controls are left alone.
  return layout ? BuildCommandBarMenuFromXml(layout->GetMenuNode(), pControls, nInsert, p->GetMenuState()) : 0;
}

BOOL CTradePaneMgr::LookupMenuTarget(UINT nID, DWORD& dwTarget) {
  CTradePane* p = GetActiveTradePaneObj();
  if (!p) return FALSE;
  const auto& targets = p->GetMenuState().targets;
  auto it = targets.find(nID);
  // dwTarget keeps the caller's value when the command has no target.
  if (it == targets.end()) return FALSE;
  dwTarget = it->second;
  return TRUE;
}

CString CTradePaneMgr::LookupMenuParam(unsigned nCode) {
  CTradePane* p = GetActiveTradePaneObj();
  if (!p) return CString();
  const auto& params = p->GetMenuState().params;
  // Looked up by the record's code, not by the menu id, so callers go through the handler record
  // first.
  auto it = params.find(nCode);
  return it == params.end() ? CString() : it->second;
}

BOOL CTradePaneMgr::RunMenuCommand(UINT nID, LPCSTR lpszParam) {
  CTradePane* p = GetActiveTradePaneObj();
  if (!p || !m_pFrame || !m_pFrame->GetSafeHwnd()) return FALSE;
  const auto& handlers = p->GetMenuState().handlers;
  auto it = handlers.find(nID);
  if (it == handlers.end()) return FALSE;
  CString param = lpszParam ? lpszParam : "";
  if (param.IsEmpty()) param = LookupMenuParam(static_cast<unsigned>(it->second.nCode));
  // Runs only records marked CMD with a positive code, which is posted to the frame as an ordinary
  // command. Other records give FALSE here and are a matter for RunMenuHandler.
  if (param != "CMD" || it->second.nCode <= 0) return FALSE;
  return m_pFrame->PostMessage(WM_COMMAND, static_cast<WPARAM>(it->second.nCode), 0);
}

BOOL CTradePaneMgr::RunMenuHandler(UINT nID, LPCSTR lpszParam) {
  CTradePane* p = GetActiveTradePaneObj();
  if (!p) return FALSE;
  const auto& handlers = p->GetMenuState().handlers;
  auto it = handlers.find(nID);
  if (it == handlers.end()) return FALSE;
  // Copied, so the record stays valid even if the menu state is rebuilt while the handler runs.
  const CTradeMenuHandlerRec rec = it->second;
  CString text;
  CRuntimeClass* cls = rec.pClass;
  if (CTradeSvcSettings* settings = GetTradeSvcSettings(p->GetTSID())) {
    text = settings->GetViewSettingText(rec.nCode, 2);
    const CString name = settings->GetViewSettingText(rec.nCode, 4);
    // A name given by the service settings replaces the record's class. FromName gives null for an
    // unknown name, and the test below then ends the call.
    if (!name.IsEmpty()) cls = CRuntimeClass::FromName(name);
  }
  // The text comes from the service settings first, then from the caller, and last from the
  // parameter kept with the menu.
  if (text.IsEmpty()) text = lpszParam ? lpszParam : "";
  // A plain menu's item carries no parameter: its own kept one.
  if (text.IsEmpty()) text = LookupMenuParam(static_cast<unsigned>(rec.nCode));
  if (!cls) return FALSE;
  // Only a menu handler is made from a name the service gives.
  if (!cls->IsDerivedFrom(RUNTIME_CLASS(CMenuCustomHandler))) {
    CZephLog()(8).Write("CTradePaneMgr::RunMenuHandler - %s is no menu handler", cls->m_lpszClassName);
    return FALSE;
  }
  // The handler lives for this one call and is freed on return, so Action must not leave its
  // address behind. A failed creation gives null, which the cast passes on to the test.
  std::unique_ptr<CObject> made(cls->CreateObject());
  auto* handler = dynamic_cast<CMenuCustomHandler*>(made.get());
  if (!handler) return FALSE;
  handler->Action(text, p->GetTSID(), &rec);
  return TRUE;
}
