/*
 * Turns the windows of the two report panes into calls on an implementation object, which holds
 * the grids, the query tasks and the controls. A message enters the pane's own WindowProc, falls
 * to the host's, and commands and grid notifications then go through OnCommand and OnNotify. A
 * layout change keeps one order: stop requests, drop the resize anchors, lay out again, update the
 * kind buttons. What the panes need from the main frame comes through hooks that may be unset, so
 * those lookups have a fallback. The order detail opener is shared by all panes.
 */
#include "ReportPaneHosts.h"

#include <XTPReportColumn.h>
#include <XTPReportRow.h>

#include "ColorScheme.h"
#include "DealMgr.h"
#include "ForwardInput.h"
#include "QuickReportModeData.h"
#include "ReportLayoutStyles.h"
#include "ReportPaneHooks.h"
#include "StockMgr2.h"
#include "StockTradeRec.h"
#include "TradePaneMgr.h"
#include "TradeReportModeData.h"
#include "ZephAppBase.h"
#include "ZephtRecItem.h"

IMPLEMENT_DYNAMIC(CReportPaneHost, CXTResizeDialog)
IMPLEMENT_DYNAMIC(CQuickReportPane, CReportPaneHost)
IMPLEMENT_DYNAMIC(CTradeReportPane, CReportPaneHost)

#ifndef WM_PANE_COLOR_CHANGE
#define WM_PANE_COLOR_CHANGE 0x604
#endif
#define WM_REPORT_ITEM_HITTEST 0x564
#define WM_REPORT_HEADER_CLICK 0x698
#define WM_TRADE_ACTION_MSG 0x537

namespace {
// Null until SetOrderDetailOpener is called; both ways of opening a detail test it first.
CReportPaneHost::OrderDetailOpener g_detailOpener = nullptr;

// Null when the hook is not installed or the window has no frame, so callers test the result.
CWnd* MainFrameOf(CWnd* pWnd) {
  auto fn = GetReportPaneHooks().fnMainFrame;
  return fn ? fn(pWnd) : nullptr;
}
}  // namespace

CReportPaneHost::CReportPaneHost(UINT nIDTemplate, std::shared_ptr<CReportPaneImpl> pImpl)
    : CXTResizeDialog(nIDTemplate, nullptr), m_pImpl(std::move(pImpl)) {
  m_pImpl->CreateLayoutStyles();
  // The callback holds a plain pointer to this host, so it must not be called once the host is
  // gone.
  m_pImpl->OpenOrderDetail = [this](const COrder& order) {
    if (g_detailOpener) g_detailOpener(order, this);
  };
}

// The window goes first, while the implementation still exists: WM_DESTROY arrives during
// DestroyWindow and WindowProc uses m_pImpl without a test. The derived parts are already
// destroyed here, so the host's WindowProc handles it, not an override.
CReportPaneHost::~CReportPaneHost() {
  if (GetSafeHwnd()) DestroyWindow();
  m_pImpl.reset();
}

void CReportPaneHost::SetOrderDetailOpener(OrderDetailOpener pOpener) { g_detailOpener = pOpener; }

// Looks the row up in the orders task. FALSE means nothing was opened: no task, no order on that
// row, or no opener set.
BOOL CReportPaneHost::OpenOrderDetail(int nRow) {
  CReportQueryTask* task = GetTask(FALSE);
  const CReportRowOrder o = task ? task->GetRowOrder(nRow) : CReportRowOrder();
  if (!o || !g_detailOpener) return FALSE;
  // Held for the dialog's run: a list replaced meanwhile leaves it whole.
  std::shared_ptr<COrder> hold = o.pOrder;
  g_detailOpener(*hold, this);
  return TRUE;
}

// The pointer is borrowed; the implementation keeps ownership, and the result is null when the
// chosen task does not exist.
CReportQueryTask* CReportPaneHost::GetTask(BOOL bMatches) const {
  return m_pImpl ? (bMatches ? m_pImpl->m_pMatchesTask : m_pImpl->m_pOrdersTask).get() : nullptr;
}

// The parent must already have a window. An nID of 0 keeps the control id the window was created
// with.
BOOL CReportPaneHost::CreatePane(CWnd* pParent, UINT nID) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  if (!Create(m_lpszTemplateName, pParent)) return FALSE;
  if (nID) SetDlgCtrlID((int)nID);
  return TRUE;
}

// The base OnInitDialog gets here through UpdateData, which is why both panes call it before they
// use their grids or buttons.
void CReportPaneHost::DoDataExchange(CDataExchange* pDX) {
  CXTResizeDialog::DoDataExchange(pDX);
  m_pImpl->BindControls(pDX);
}

// Requests stop before the layout changes under them. RemoveAllControls clears the resize
// registrations, not the windows, so old anchors do not act on the new arrangement.
void CReportPaneHost::Relayout() {
  m_pImpl->StopRequests();
  RemoveAllControls();
  m_pImpl->OnRelayout();
  m_pImpl->UpdateKindButtons();
}

void CReportPaneHost::TrackSelectMenu() {
  CRect rc;
  if (!m_pImpl->m_btnSelect.GetSafeHwnd()) return;
  // Screen coordinates, so the menu drops from the button's lower left corner.
  m_pImpl->m_btnSelect.GetWindowRect(&rc);
  m_pImpl->m_btnSelect.TrackMenu(TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, rc.left, rc.bottom, this);
}

BOOL CReportPaneHost::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  CReportPaneImpl* impl = m_pImpl.get();
  switch (id) {
    case IDC_RPT_QUERY: impl->OnQueryButton(); return TRUE;
    case IDC_RPT_SELECT: TrackSelectMenu(); return TRUE;
    case IDC_RPT_ACTION: impl->OnActionButton(); return TRUE;
    case IDC_RPT_PENDING:
      impl->OnSwitchToPending();
      impl->UpdateKindButtons();
      return TRUE;
    case IDC_RPT_STOCK:
    case IDC_RPT_FUTOPT:
    case IDC_RPT_OVERSEAS:
      // The kind is the distance from the stock button's id: stock gives 0, and the other two give
      // 1 and 2 only while the three ids stay consecutive.
      impl->m_nRequestedKind = (int)(id - IDC_RPT_STOCK);
      impl->OnListKindCommand();
      impl->UpdateKindButtons();
      return TRUE;
    case IDC_RPT_ACCOUNT:
      // A combo box also reports focus and drop-down events under this id; those are consumed
      // without a reload.
      if (code == CBN_SELCHANGE) {
        impl->OnAccountChanged();
        impl->UpdateKindButtons();
      }
      return TRUE;
    case 6496: Relayout(); return TRUE;
    default:
      if (id >= 58230 && id <= 58233) return impl->m_btnSelect.Dispatch(id);
      return CXTResizeDialog::OnCommand(wParam, lParam);
  }
}

BOOL CReportPaneHost::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || (hdr->idFrom != IDC_RPT_ORDERS && hdr->idFrom != IDC_RPT_MATCHES))
    return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
  // Valid only for codes sent with this larger structure, which starts with an NMHDR; the sort
  // case therefore passes the plain header.
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  CReportPaneImpl* impl = m_pImpl.get();
  const bool orders = hdr->idFrom == IDC_RPT_ORDERS;
  switch (hdr->code) {
    case ZEPHT_RECITEM_NM_ACTION:
      // The handler is given pResult too, but its return value is stored last and is what the grid
      // sees.
      if (orders) *pResult = impl->OnRowAction(item, pResult);
      return TRUE;
    case ZEPHT_RECITEM_NM_BEFOREDRAW:
      if (orders) impl->OnPrepareItem(item, pResult);
      return TRUE;
    case XTP_NM_REPORT_HYPERLINK:
      if (orders) impl->OnItemLinkClick(item, pResult);
      return TRUE;
    case XTP_NM_REPORT_SORTORDERCHANGED: impl->OnSortChanged(hdr, pResult); return TRUE;
    case NM_CLICK:
      if (orders)
        impl->OnOrdersHeaderClick(item);
      else
        impl->OnMatchesHeaderClick(item);
      return TRUE;
    default: return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
  }
}

// A message lacking a sender or a list code is not ignored here. With both, it is dropped when
// this pane is hidden, sent it itself, or shows another list code.
BOOL CReportPaneHost::IgnoreRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 || lParam == 0) return FALSE;
  return !IsWindowVisible() || (HWND)wParam == m_hWnd || lParam != m_pImpl->GetListCode();
}

LRESULT CReportPaneHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CReportPaneImpl* impl = m_pImpl.get();
  switch (message) {
    case WM_DESTROY:
      // Runs before the base handling, while the child windows still exist.
      impl->OnDestroy();
      break;
    case WM_TIMER:
      impl->OnTimer(wParam);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) impl->OnShown();
      break;
    case WM_SIZE: {
      // The base moves the anchored controls first, so the implementation works from their new
      // places.
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      impl->OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
      return r;
    }
    case WM_PAINT: {
      // The base paints first; the implementation's drawing then lies on top.
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      impl->OnPaint();
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      // The cast to short keeps the sign: with the mouse captured left of the pane, 0xFFFB is -5,
      // not 65531.
      const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
      if (message == WM_LBUTTONDOWN) impl->OnLButtonDown((UINT)wParam, x, y);
      if (message == WM_LBUTTONUP) impl->OnLButtonUp((UINT)wParam, x, y);
      if (message == WM_MOUSEMOVE) impl->OnMouseMove((UINT)wParam, x, y);
      return r;
    }
    case WM_TRADE_NOTIFY:
      // A hidden pane hears no trade events.
      return IsWindowVisible() ? impl->OnTradeEvent(wParam, lParam) : 1;
    case 0x46E:  // WM_SERVICE_NOTIFY
      return impl->OnServiceNotify(wParam, lParam);
    case WM_TS_REQUEST_DONE: return impl->OnRequestDone(wParam, lParam);
    case WM_REPORT_ITEM_HITTEST: return impl->OnItemHitTest(wParam, lParam);
    case WM_REPORT_HEADER_CLICK: return impl->OnHeaderColumnClick(wParam, lParam);
    case WM_TRADE_REQUERY:
      if (IgnoreRequery(wParam, lParam)) return 1;
      // A pane that has no accounts yet (made before the login) takes them now.
      if (impl->GetAccounts().empty() && DealMgr()) {
        const CString tsid = impl->GetTSID().IsEmpty() ? CDealMgr::GetActServiceTSID() : impl->GetTSID();
        const int state = DealMgr()->TradeConnState(tsid);
        // Only states 2 and 3 count as connected; state 1 passes FALSE.
        impl->OnServiceReady(tsid, state == 2 || state == 3);
      } else {
        impl->Query(TRUE);
        // Without a sender the pane was just shown: its rows are laid out and drawn anew.
        if (!wParam && !lParam) impl->RefreshPaneView();
      }
      return 1;
    default: break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

// ---- the quick report

CQuickReportPane::CQuickReportPane(CWnd*)
    : CReportPaneHost(IDD_QUICK_REPORT_PANE, std::make_shared<CQuickReportPaneImpl>(this)) {}

BOOL CQuickReportPane::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  // Must precede ApplyColorScheme, which skips grids without their own background.
  m_pImpl->m_gridOrders.SetOwnBackground(TRUE);
  m_pImpl->m_gridMatches.SetOwnBackground(TRUE);
  m_pImpl->InitKindButtonIcons();
  m_pImpl->InitIndicatorIcons();
  const BOOL r = m_pImpl->OnInitDone();
  ApplyColorScheme();
  return r;
}

void CQuickReportPane::ApplyColorScheme() {
  auto* scheme = dynamic_cast<CColorScheme*>(GetColorScheme(this));
  if (!m_pImpl || !scheme) return;
  for (CZephtReportCtrl* g : {&m_pImpl->m_gridOrders, &m_pImpl->m_gridMatches})
    if (g->GetSafeHwnd() && g->IsOwnBackground()) {
      g->SetBackColorFromScheme(scheme);
      g->Populate();
    }
}

BOOL CQuickReportPane::PreTranslateMessage(MSG* pMsg) {
  const int r = ForwardInputToParent(GetParent(), pMsg);
  // -1 means the forwarding left the message undecided, so the base gets it; any other value is
  // the final answer.
  return r == -1 ? CXTResizeDialog::PreTranslateMessage(pMsg) : r;
}

BOOL CQuickReportPane::IgnoreRequery(WPARAM wParam, LPARAM lParam) {
  if (CReportPaneHost::IgnoreRequery(wParam, lParam)) return TRUE;
  // The host returns FALSE for a zero parameter too; this repeats the test so that such a message
  // skips the tab check and is still served.
  if (wParam == 0 || lParam == 0) return FALSE;
  CWnd* frame = MainFrameOf(this);
  auto tab = GetReportPaneHooks().fnActiveTabId;
  return frame && tab && tab(frame) > 1;
}

LRESULT CQuickReportPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // Calls the dialog base directly, because the host's WM_SIZE branch would run OnSize a
      // second time. The columns are fitted last, to the final grid widths.
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      m_pImpl->OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
      m_pImpl->FitColumns();
      return r;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_RPT_VARIANT) {
        GetQuickImpl()->OnToggleLayoutVariant();
        return 0;
      }
      break;
    // Posted, so the query starts after the current message has returned, through the same path as
    // the query button.
    case WM_PANE_RELOAD: PostMessage(WM_COMMAND, IDC_RPT_QUERY, 0); return 0;
    case WM_PANE_COLOR_CHANGE: ApplyColorScheme(); return 0;
    default: break;
  }
  return CReportPaneHost::WindowProc(message, wParam, lParam);
}

// Prefers the service of the frame's active trade pane and falls back to the active service. Here
// any state but 0 counts as connected.
void CQuickReportPane::RefreshTradeService() {
  if (!DealMgr()) return;
  CString id;
  if (CWnd* frame = MainFrameOf(this)) {
    auto mgr = GetReportPaneHooks().fnTradePaneMgr;
    if (CTradePaneMgr* m = mgr ? mgr(frame) : nullptr) id = CTradePaneMgr::GetActivePaneTSID(m);
  }
  if (id.IsEmpty()) id = CDealMgr::GetActServiceTSID();
  m_pImpl->OnServiceReady(id, DealMgr()->TradeConnState(id) != 0);
}

// ---- the trade report

CTradeReportPane::CTradeReportPane(CWnd*)
    : CReportPaneHost(IDD_TRADE_REPORT_PANE, std::make_shared<CTradeReportPaneImpl>(this, nullptr)) {}

// -1 stands for an unknown direction: no frame, no hook or no manager.
int CTradeReportPane::GetReportBarDirection() const {
  CWnd* frame = MainFrameOf(const_cast<CTradeReportPane*>(this));
  auto mgr = GetReportPaneHooks().fnTradePaneMgr;
  CTradePaneMgr* m = frame && mgr ? mgr(frame) : nullptr;
  return m ? m->GetReportBarDirection() : -1;
}

BOOL CTradeReportPane::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_pImpl->InitKindButtonIcons();
  m_pImpl->InitIndicatorIcons();
  GetTradeImpl()->CreateCloseButton(TRUE);
  const int d = GetReportBarDirection();
  // The layout is chosen before OnInitDone. Directions 0 and 1 give the stacked layout 1, higher
  // ones the side-by-side layout 2; an unknown direction keeps the stored layout.
  if (CTradeReportModeData* data = GetTradeImpl()->GetTradeModeData(); data && d >= 0)
    data->SetLayout(d == 0 || d == 1 ? 1 : 2);
  return m_pImpl->OnInitDone();
}

BOOL CTradeReportPane::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_RPT_LAYOUT: {
      CTradeReportModeData* data = GetTradeImpl()->GetTradeModeData();
      if (!data) return TRUE;
      m_pImpl->StopRequests();
      // Read once, so both tests see the old value: 0 becomes 2 and 2 becomes 0. Reading it again
      // for the second test would turn the new 2 straight back to 0. Layout 1 stays as it is.
      const int n = data->GetLayout();
      if (n == 0) data->SetLayout(2);
      if (n == 2) data->SetLayout(0);
      RemoveAllControls();
      m_pImpl->OnRelayout();
      m_pImpl->UpdateKindButtons();
      // Zero parameters pass IgnoreRequery, and a pane that has accounts then queries and redraws
      // its rows.
      PostMessage(WM_TRADE_REQUERY, 0, 0);
      return TRUE;
    }
    case IDC_RPT_CLOSE:
      if (CWnd* frame = MainFrameOf(this)) frame->SendMessage(WM_TRADE_ACTION_MSG, (WPARAM)-8, 6703);
      return TRUE;
    default: return CReportPaneHost::OnCommand(wParam, lParam);
  }
}

void CTradeReportPane::SetTradeService(LPCSTR lpszTSID, BOOL bConnected) { m_pImpl->OnServiceReady(lpszTSID, bConnected); }

// Leaves early when the layout already suits the docking, so running requests are not stopped for
// nothing. Layout 0 survives directions 2 and 3, but not a move through 0 or 1: from 0, direction
// 0 gives layout 1, and direction 3 then gives 2.
void CTradeReportPane::OnDockingChanged() {
  CTradeReportModeData* data = GetTradeImpl()->GetTradeModeData();
  const int d = GetReportBarDirection();
  if (!data || d < 0) return;
  if (d == 0 || d == 1) {
    if (data->GetLayout() == 1) return;
    data->SetLayout(1);
  } else if (d == 2 || d == 3) {
    if (data->GetLayout() != 1) return;
    data->SetLayout(2);
  }
  m_pImpl->StopRequests();
  RemoveAllControls();
  m_pImpl->OnRelayout();
  m_pImpl->UpdateKindButtons();
}

void CTradeReportPane::FitReportColumns() {
  // A bar whose first fit waits (made hidden at the start) leaves it to its show or relayout.
  if (!m_pImpl->IsFitPending()) m_pImpl->FitColumns();
}
