/*
 * Runs the query, account and order-action cycle behind the two report panes, with an orders grid
 * and a fills grid, each filled by its own task object. A query goes out through SubmitRequest,
 * which counts it and arms a timeout; OnRequestDone or the timeout then counts it down, and the
 * query button returns at zero. Trade events take a second path: OnTradeEvent classifies the
 * record, then either queues another account behind the blinking indicator or refreshes the lists
 * of the shown one. The requested and applied list kinds are kept apart, so a change of kind
 * rebuilds columns and tasks once, before the next query. The two subclasses at the end differ
 * mainly in where the layout number comes from and which lists it asks for.
 */
#include "ReportPaneImpl.h"

#include <algorithm>
#include <cstring>

#include <XTPReportColumn.h>
#include <XTPReportRecord.h>
#include <XTPReportRow.h>
#include <XTResizeDialog.h>

#include "DealMgr.h"
#include "OrderModify.h"
#include "QueryViews.h"
#include "QuickReportModeData.h"
#include "ReportLayoutStyles.h"
#include "ReportPaneHooks.h"
#include "StockMgr2.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "TradePaneMgr.h"
#include "TradeSvcSettings.h"
#include "TradeReportModeData.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "ZephtRecItem.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"

// One shared table, built on the first call, so it can be filled before any pane exists. Its
// entries may be null, and the code here tests each before calling it.
ReportPaneHooks& GetReportPaneHooks() {
  static ReportPaneHooks hooks;
  return hooks;
}

namespace {

constexpr UINT kKindBitmap = 1050;  // three 32 x 16 pictures: securities, futures/options, overseas
constexpr UINT kIndicatorBitmap = 76;  // the grids' 16 x 16 strip: the pending indicator's quiet and lit faces
constexpr int kIndicatorQuiet = 8, kIndicatorLit = 9;

// The read is bounded by the field's size, so a fixed-size field filled to its last byte without a
// terminator is still read whole and no further.
CString Field(const char* p, size_t n) { return CString(p, (int)strnlen(p, n)); }

// ---- the column tables (item index = position)
#define RC(item, caption, align, visible) {RUNTIME_CLASS(CZephtReportCol), item, caption, 60, -1, 1, align, 0, visible, 1}
// The first number of each entry is the item index in the record and must equal the entry's
// position. The last one sets whether the column starts visible; here items 16, 17 and 18 start
// hidden.
const ZephtReportColDef kStockOrders[] = {
    RC(0, 51101, 5, 1),  RC(1, 51102, 5, 1),  RC(2, 51103, 5, 1),  RC(3, 51104, 5, 1),  RC(4, 51005, 5, 1),
    RC(5, 51006, 5, 1),  RC(6, 51105, 5, 1),  RC(7, 51007, 6, 1),  RC(8, 51106, 6, 1),  RC(9, 51107, 6, 1),
    RC(10, 51108, 6, 1), RC(11, 51109, 6, 1), RC(12, 51110, 5, 1), RC(13, 51003, 5, 1), RC(14, 51111, 6, 1),
    RC(15, 51112, 5, 1), RC(16, 51113, 5, 0), RC(17, 61276, 5, 0), RC(18, 51114, 5, 0), RC(19, 51115, 5, 1)};
const ZephtReportColDef kFutOptOrders[] = {
    RC(0, 51101, 5, 1),  RC(1, 51103, 5, 1),  RC(2, 51104, 5, 1),  RC(3, 61091, 5, 1),  RC(4, 51006, 5, 1),
    RC(5, 51007, 6, 1),  RC(6, 51106, 6, 1),  RC(7, 51107, 6, 1),  RC(8, 51108, 6, 1),  RC(9, 51109, 6, 1),
    RC(10, 51110, 5, 1), RC(11, 51003, 5, 1), RC(12, 51111, 6, 1), RC(13, 51112, 5, 1), RC(14, 51113, 5, 0),
    RC(15, 61276, 5, 0), RC(16, 51115, 5, 1)};
const ZephtReportColDef kOverseasOrders[] = {
    RC(0, 51103, 5, 1),  RC(1, 51104, 5, 1),  RC(2, 51003, 5, 1),  RC(3, 51101, 5, 1),  RC(4, 51006, 5, 1),
    RC(5, 51021, 5, 1),  RC(6, 51005, 5, 1),  RC(7, 51106, 6, 1),  RC(8, 51007, 6, 1),  RC(9, 51022, 5, 1),
    RC(10, 51116, 5, 1), RC(11, 51108, 6, 1), RC(12, 51111, 6, 1), RC(13, 51109, 6, 1), RC(14, 61276, 5, 0),
    RC(15, 51110, 5, 1), RC(16, 51117, 5, 0)};
// Fills: "(0, a, 1)" flags, a the visible flag.
#define MC(item, caption, align, a) {RUNTIME_CLASS(CZephtReportCol), item, caption, 60, -1, 1, align, 0, a, 1}
const ZephtReportColDef kStockMatches[] = {MC(0, 51001, 5, 0), MC(1, 51025, 5, 0), MC(2, 51005, 5, 1),
                                           MC(3, 51006, 5, 1), MC(4, 51007, 6, 1), MC(5, 51013, 6, 1),
                                           MC(6, 51003, 5, 1), MC(7, 51018, 6, 0), MC(8, 61276, 5, 0)};
const ZephtReportColDef kFutOptMatches[] = {MC(0, 51001, 5, 0), MC(1, 61091, 5, 1), MC(2, 51028, 5, 0),
                                            MC(3, 51006, 5, 1), MC(4, 51007, 6, 1), MC(5, 51014, 6, 1),
                                            MC(6, 51003, 5, 1), MC(7, 51022, 5, 0)};
const ZephtReportColDef kOverseasMatches[] = {
    MC(0, 51001, 5, 0), MC(1, 51018, 6, 0), MC(2, 51005, 5, 1), MC(3, 51006, 5, 1),  MC(4, 51007, 6, 1),
    MC(5, 51036, 6, 1), MC(6, 51003, 5, 1), MC(7, 51019, 6, 0), MC(8, 51020, 6, 0), MC(9, 51021, 5, 1),
    MC(10, 51022, 5, 1), MC(11, 51024, 5, 0)};
#undef RC
#undef MC

// The counts are written by hand in kTables. A column added to one of the tables above must be
// counted there too, or it is never built.
struct ListTables {
  const ZephtReportColDef* orders;
  int nOrders;
  const ZephtReportColDef* matches;
  int nMatches;
};
// Indexed by list kind: 0 securities, 1 futures and options, 2 overseas. For example, kind 1 gives
// 17 order columns and 8 fill columns.
const ListTables kTables[] = {
    {kStockOrders, 20, kStockMatches, 9},
    {kFutOptOrders, 17, kFutOptMatches, 8},
    {kOverseasOrders, 17, kOverseasMatches, 12},
};

// When set, it takes the place of SendThroughLibrary in RunOrderCommand, and no order reaches the
// trade library.
CReportPaneImpl::CommandRunner g_runner = nullptr;

// Returns 0 when there is no deal manager, which RunOrderCommand reads as nothing sent. The orders
// go out as heap copies that are deleted as soon as SendOrder returns, so the caller's orders keep
// their own lifetime.
int SendThroughLibrary(int nCommand, std::vector<COrder>& orders, CWnd* pOwner) {
  if (!DealMgr()) return 0;
  CTypedPtrArray<CPtrArray, COrder*> arr;
  for (COrder& o : orders) arr.Add(new COrder(o));
  int sent = 0;
  // Command 6906 depends on the number of orders: one order gives DEAL_ACT_CANCEL_ONE, three give
  // DEAL_ACT_CANCEL. A command not listed ends as DEAL_ACT_CANCEL as well.
  int action = nCommand == 6901 ? AUTH_OPTION::DEAL_ACT_CANCEL
               : nCommand == 6906 ? (orders.size() == 1 ? AUTH_OPTION::DEAL_ACT_CANCEL_ONE : AUTH_OPTION::DEAL_ACT_CANCEL)
               : nCommand == 6902 ? AUTH_OPTION::DEAL_ACT_CHANGE_PRICE
               : nCommand == 6903 ? AUTH_OPTION::DEAL_ACT_CHANGE_VOL
               : nCommand == 6918 ? AUTH_OPTION::DEAL_ACT_HK_CHANGE
                                  : AUTH_OPTION::DEAL_ACT_CANCEL;
  const int r = DealMgr()->SendOrder(arr, AUTH_OPTION(action), &sent, pOwner);
  for (INT_PTR i = 0; i < arr.GetSize(); ++i) delete arr[i];
  return r;
}

}  // namespace

void CReportPaneImpl::SetCommandRunnerForTest(CommandRunner pRunner) { g_runner = pRunner; }

// Both tasks start with kind 0, so there is something to call before SetupLists first runs. They
// are handed the addresses of member grids whose windows do not exist yet.
CReportPaneImpl::CReportPaneImpl(CXTResizeDialog* pPane, int nPaneFlag) : m_pPane(pPane), m_nPaneFlag(nPaneFlag) {
  m_pOrdersTask = MakeOrdersTask(0, &m_gridOrders, this);
  m_pMatchesTask = MakeMatchesTask(0, &m_gridMatches, this);
}

// The tasks were given this object and its grids, so they are destroyed here while those members
// are still alive. The two icons came from ExtractIcon, which makes this object their owner.
CReportPaneImpl::~CReportPaneImpl() {
  if (m_hIconOn) ::DestroyIcon(m_hIconOn);
  if (m_hIconOff) ::DestroyIcon(m_hIconOff);
  m_pMatchesTask.reset();
  m_pOrdersTask.reset();
  if (m_pMatchesRequest) m_pMatchesRequest->Release();
  if (m_pOrdersRequest) m_pOrdersRequest->Release();
  m_styles.clear();
}

CWnd* CReportPaneImpl::GetPane() const { return m_pPane; }

// Looked up by the current layout number on each call, so a changed layout takes effect without
// any cached pointer to update. Null when no style is registered for the number; callers test for
// it.
CReportLayoutStyle* CReportPaneImpl::GetLayoutStyle() const {
  auto it = m_styles.find(GetLayoutNumber());
  return it != m_styles.end() ? it->second.get() : nullptr;
}

// The combo's index is used directly as the index into m_accounts, so both must be filled in the
// same order, as RefreshAccounts does. On FALSE the output is left untouched.
BOOL CReportPaneImpl::GetSelectedAccount(AccInfo& out) const {
  if (!m_account.GetSafeHwnd()) return FALSE;
  const int sel = m_account.GetCurSel();
  if (sel < 0 || sel >= (int)m_accounts.size()) return FALSE;
  out = m_accounts[(size_t)sel];
  return TRUE;
}

// nValue is the list number, 0 for orders and 1 for fills. It comes back as the lParam of
// OnRequestDone and also picks the timeout timer. The reference passed in is given up here whether
// or not the call was accepted, so a request that stays in a slot needs a reference of its own.
BOOL CReportPaneImpl::SubmitRequest(ITSRequest* pRequest, int nValue) {
  if (!pRequest) return FALSE;
  QUILLP_NOTIFY_INFO notify{};
  notify.hWnd = m_pPane->GetSafeHwnd();
  notify.nMessage = WM_TS_REQUEST_DONE;
  notify.lParam = nValue;
  pRequest->SetNotify(&notify);
  const int code = pRequest->CallNoWait();
  pRequest->Release();
  if (code >= 0) {
    // Only an accepted request is counted. The Query methods set the count to zero first and read
    // it afterwards to see whether an answer is still to come.
    ++m_nOutstanding;
    ArmTimeout(nValue);
  }
  return code >= 0;
}

// Setting a timer id that is already running restarts it, so a second query of the same list gets
// the full waiting time.
void CReportPaneImpl::ArmTimeout(int nList) {
  if (m_pPane->GetSafeHwnd())
    m_pPane->SetTimer(nList == 0 ? TIMER_RPT_TIMEOUT_ORDERS : TIMER_RPT_TIMEOUT_MATCHES, RPT_QUERY_TIMEOUT_MS, nullptr);
}

// Gives up the caller's reference to a non-null request on every path. On TRUE the caller receives
// the result and must release it; on FALSE the output is null and the user has already seen a
// message.
BOOL CReportPaneImpl::CheckRequestResult(ITSRequest* pRequest, ITSResult** ppResult) {
  *ppResult = nullptr;
  ITSResult* result = nullptr;
  if (!pRequest || !pRequest->GetResult(&result) || !result) {
    ShowMessageStr(m_pPane, CStrUtil::LoadResourceString(37490), MB_ICONHAND);
    if (pRequest) pRequest->Release();
    return FALSE;
  }
  const int code = result->GetResultCode();
  if (code == 0) {
    pRequest->Release();
    *ppResult = result;
    return TRUE;
  }
  // The text is put together before the result is released, because the fallback form reads its
  // code and message from that result.
  CString text;
  if (!DealMgr() || !DealMgr()->XferErrorCode(code, text))
    text.Format("%s:%s\n%s:%s", (LPCSTR)CStrUtil::LoadResourceString(37438), result->GetErrorCode(),
                (LPCSTR)CStrUtil::LoadResourceString(37439), result->GetMessageText());
  result->Release();
  pRequest->Release();
  ShowMessageStr(m_pPane, text, MB_ICONHAND);
  return FALSE;
}

BOOL CReportPaneImpl::BuildRequestAccInfoFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount,
                                             LPCSTR lpszBranch) {
  return DealMgr() && DealMgr()->BuildRequestAccInfo(pObj, info, lpszAccount, lpszBranch, 53);
}

// Fills in what an order lacks for display and commands. The service id comes first because the
// settings lookup depends on it. An account name the order already carries is kept.
void CReportPaneImpl::CompleteOrder(COrder& order) {
  if (order.m_strTSID.IsEmpty()) order.m_strTSID = CDealMgr::GetActServiceTSID();
  if (const CTradeSvcSettings* s = GetTradeSvcSettings(order.m_strTSID)) {
    s->FillOrderActionInfo(&order, order.m_nDealKind == 4);
    s->FillCurrencyName(&order);
  }
  for (const AccInfo& a : m_accounts)
    if (Field(a.id, sizeof a.id) == order.m_strAccount) {
      if (order.m_strAccountName.IsEmpty()) order.m_strAccountName = Field(a.name, sizeof a.name);
      break;
    }
}

// Empties a grid in either of its modes. In virtual mode the row count is simply set to zero;
// otherwise the orders attached to the records are deleted before the records themselves go.
void CReportPaneImpl::ClearReport(CXTPReportControl* pGrid) {
  if (!pGrid) return;
  if (pGrid->IsVirtualMode()) {
    pGrid->SetVirtualMode(nullptr, 0);
  } else if (CXTPReportRecords* recs = pGrid->GetRecords()) {
    for (int i = 0; i < recs->GetCount(); ++i)
      if (auto* r = dynamic_cast<CStockTradeRec*>(recs->GetAt(i)); r && r->GetOrder()) {
        delete r->GetOrder();
        // The pointer is cleared at once, so the record does not refer to a deleted order while
        // RemoveAll destroys it.
        r->SetOrder(nullptr);
      }
    recs->RemoveAll();
  }
  // The remembered sort column goes as well, since the next fill may have other columns or another
  // order.
  if (auto* header = dynamic_cast<CCustomReportHeader*>(pGrid->GetReportHeader())) header->ClearSortOrder();
  if (pGrid->GetSafeHwnd()) pGrid->Populate();
}

// Posted rather than sent, so the caller finishes before any re-query starts. FALSE when there is
// no manager window to post to.
BOOL CReportPaneImpl::PostRequery(WPARAM wParam, LPARAM lParam) {
  CStockMgr2* mgr = StockMgr();
  if (!mgr || !mgr->GetSafeHwnd()) return FALSE;
  return mgr->PostMessage(WM_TRADE_REQUERY, wParam, lParam);
}

// ---- set-up

void CReportPaneImpl::BindControls(CDataExchange* pDX) {
  // Data exchange can run more than once, and subclassing a control twice would fail. Each control
  // is therefore bound only if it has no window yet and the template contains it.
  CWnd* pane = m_pPane;
  auto bind = [&](CWnd& w, UINT id) {
    if (!w.GetSafeHwnd() && pane->GetDlgItem(id)) w.SubclassDlgItem(id, pane);
  };
  (void)pDX;
  bind(m_btnQuery, IDC_RPT_QUERY);
  bind(m_btnSelect, IDC_RPT_SELECT);
  bind(m_btnAction, IDC_RPT_ACTION);
  bind(m_btnVariant, IDC_RPT_VARIANT);
  bind(m_btnLayout, IDC_RPT_LAYOUT);
  bind(m_indicator, IDC_RPT_PENDING);
  // Relies on the three kind buttons having consecutive ids from IDC_RPT_STOCK on, in the order of
  // the list kinds. UpdateKindButtonStates relies on the same.
  for (int i = 0; i < 3; ++i) bind(m_btnKind[i], IDC_RPT_STOCK + (UINT)i);
  bind(m_account, IDC_RPT_ACCOUNT);
}

void CReportPaneImpl::InitKindButtonIcons() {
  for (CXTButton* b : {&m_btnQuery, &m_btnAction, &m_btnVariant, &m_btnLayout, &m_btnKind[0], &m_btnKind[1],
                       &m_btnKind[2], static_cast<CXTButton*>(&m_btnSelect)})
    if (b->GetSafeHwnd()) b->SetXButtonStyle(0x1010);
  // The list-kind buttons show their kind's picture of bitmap 1050.
  HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kKindBitmap));
  if (!hBitmap) {
    CZephLog()(8).Write("report pane: kind pictures %u cannot be loaded", kKindBitmap);
    return;
  }
  // Attach hands the loaded bitmap to the CBitmap, so DeleteObject at the end frees it.
  CBitmap bmp;
  bmp.Attach(hBitmap);
  CImageList images;
  if (images.Create(32, 16, ILC_COLOR24 | ILC_MASK, 3, 1) && images.Add(&bmp, RGB(192, 192, 192)) >= 0)
    for (int i = 0; i < 3; ++i) {
      CXTButton& b = m_btnKind[i];
      if (!b.GetSafeHwnd()) continue;
      b.SetXButtonStyle(0x1010, FALSE);
      CRect rc;
      b.GetWindowRect(&rc);
      // The button grows to at least 32 x 16 so that the picture fits, and keeps a larger size: 24
      // x 20 becomes 32 x 20. With SWP_NOMOVE the zero position is ignored.
      b.SetWindowPos(nullptr, 0, 0, std::max(32, rc.Width()), std::max(16, rc.Height()),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      b.ModifyStyle(0, BS_ICON | BS_CENTER | BS_VCENTER);
      if (HICON icon = images.ExtractIcon(i)) {
        b.SetIcon(CSize(32, 16), icon, nullptr, TRUE);
        ::DestroyIcon(icon);
      }
    }
  images.DeleteImageList();
  bmp.DeleteObject();
}

void CReportPaneImpl::InitIndicatorIcons() {
  // Shown once there are two accounts; while accounts are pending it blinks
  // between its two faces, staying where a click finds it.
  if (!m_indicator.GetSafeHwnd()) return;
  // The visibility follows the number of accounts on every call, while the pictures below are
  // loaded once; m_hIconOff shows that this has been done.
  m_indicator.ShowWindow(m_accounts.size() > 1 ? SW_SHOW : SW_HIDE);
  if (m_hIconOff) return;
  HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIndicatorBitmap));
  if (!hBitmap) {
    CZephLog()(8).Write("report pane: indicator pictures %u cannot be loaded", kIndicatorBitmap);
    return;
  }
  CBitmap bmp;
  bmp.Attach(hBitmap);
  CImageList images;
  // Add cuts the strip into faces 16 pixels wide, so face 8 starts at pixel 128 and face 9 at 144.
  // Light grey, RGB 192, becomes the transparent colour.
  if (images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1) && images.Add(&bmp, RGB(192, 192, 192)) >= 0) {
    m_hIconOff = images.ExtractIcon(kIndicatorQuiet);
    m_hIconOn = images.ExtractIcon(kIndicatorLit);
  }
  images.DeleteImageList();
  bmp.DeleteObject();
  ShowIndicatorFace(FALSE);
}

// Without a loaded icon the button keeps the face it has, so a failed bitmap load does not blank
// it.
void CReportPaneImpl::ShowIndicatorFace(BOOL bLit) {
  HICON icon = bLit ? m_hIconOn : m_hIconOff;
  if (m_indicator.GetSafeHwnd() && icon) m_indicator.SetIcon(icon);
}

// The stored control states are emptied before the layout style builds its rows, so nothing of an
// earlier set-up is left among them.
BOOL CReportPaneImpl::OnInitDone() {
  if (StockMgr()) StockMgr()->AddNotifyWnd(m_pPane->GetSafeHwnd());
  m_ctrlState.RemoveAll();
  if (CReportLayoutStyle* s = GetLayoutStyle()) {
    s->BuildControlRows();
    s->FinishSetup();
  }
  m_gridOrders.FocusSubItems(TRUE);
  // Fitting now would measure a pane that is not ready yet. The request is kept in m_bFitPending
  // until FitWhenShown or OnShown carries it out.
  if (m_bFitLater) m_bFitPending = TRUE;
  else FitColumns();
  BuildSelectMenu();
  UpdateKindButtons();
  return TRUE;
}

// Leaves the notify list first, then cancels the queries. Refreshing the accounts as disconnected
// empties both grids and deletes their attached orders while the windows still exist.
void CReportPaneImpl::OnDestroy() {
  if (StockMgr()) StockMgr()->RemoveNotifyWnd(m_pPane->GetSafeHwnd());
  StopRequests();
  RefreshAccounts(CDealMgr::GetActServiceTSID(), FALSE);
  for (UINT t : {TIMER_RPT_PENDING, TIMER_RPT_ORDERS_MARK, TIMER_RPT_MATCHES_MARK, TIMER_RPT_TIMEOUT_ORDERS,
                 TIMER_RPT_TIMEOUT_MATCHES})
    m_pPane->KillTimer(t);
}

void CReportPaneImpl::ResizeLayout(const CRect& rc) {
  if (CReportLayoutStyle* s = GetLayoutStyle()) {
    s->PrepareLayout();
    s->Layout(rc);
  }
}

void CReportPaneImpl::OnSize(UINT nType, int cx, int cy) {
  // A minimised or empty window has no room to lay out. Skipping it keeps the last real positions
  // of the controls.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  ResizeLayout(CRect(0, 0, cx, cy));
  // The value 0x185 is the same set of flags that RefreshPaneView spells out: invalidate, erase,
  // all children, update now.
  m_pPane->RedrawWindow(NULL, NULL, 0x185);
}

void CReportPaneImpl::OnPaint() {
  if (CReportLayoutStyle* s = GetLayoutStyle()) s->OnPaint();
}
void CReportPaneImpl::OnLButtonDown(UINT f, int x, int y) {
  if (CReportLayoutStyle* s = GetLayoutStyle()) s->OnLButtonDown(f, x, y);
}
void CReportPaneImpl::OnMouseMove(UINT f, int x, int y) {
  if (CReportLayoutStyle* s = GetLayoutStyle()) s->OnMouseMove(f, x, y);
}
void CReportPaneImpl::OnLButtonUp(UINT, int, int) {
  // The capture is released only if the pane holds it, so another window's capture is not taken
  // away.
  if (CWnd::GetCapture() == m_pPane) ::ReleaseCapture();
}

void CReportPaneImpl::OnTimer(UINT_PTR nID) {
  switch (nID) {
    case TIMER_RPT_PENDING: {
      if (m_pending.empty()) {
        StopIndicatorBlink();
        break;
      }
      // The indicator's two faces by the clock's odd and even seconds.
      m_bBlink = (CTime::GetCurrentTime().GetTime() & 1) != 0;
      ShowIndicatorFace(m_bBlink);
      // The user's switch to follow new activity at once.
      auto getAuto = GetReportPaneHooks().fnActReportAuto;
      // Bit 8 of the setting turns this on. The command is posted, so the switch of account and
      // its query run after the timer handler has returned.
      if (getAuto && (getAuto() & 8)) m_pPane->PostMessage(WM_COMMAND, IDC_RPT_PENDING);
      break;
    }
    case TIMER_RPT_ORDERS_MARK:
    case TIMER_RPT_MATCHES_MARK: {
      // Window timers repeat until killed, so this makes the mark last one period. All marks of
      // the list go together.
      m_pPane->KillTimer(nID);
      CZephtReportCtrl& g = nID == TIMER_RPT_ORDERS_MARK ? m_gridOrders : m_gridMatches;
      m_marked[nID == TIMER_RPT_ORDERS_MARK ? 0 : 1].clear();
      if (g.GetSafeHwnd()) g.Invalidate(FALSE);
      break;
    }
    case TIMER_RPT_TIMEOUT_ORDERS:
    case TIMER_RPT_TIMEOUT_MATCHES: {
      // Given up: the slot freed, the button back; a late answer is ignored.
      m_pPane->KillTimer(nID);
      // A reference to the member itself, so setting it to null below empties the real slot.
      // OnRequestDone recognises a late answer by that empty slot.
      ITSRequest*& slot = RequestSlot(nID == TIMER_RPT_TIMEOUT_ORDERS ? 0 : 1);
      if (slot) {
        if (slot->IsRunning()) slot->Cancel();
        slot->Release();
        slot = nullptr;
      }
      CZephLog()(16).Write("CReportPaneImpl - query of list %d timed out", nID == TIMER_RPT_TIMEOUT_ORDERS ? 0 : 1);
      // With both lists asked for the count is 2. The first timeout brings it to 1 and the buttons
      // stay off; the second timeout, or the other list's answer, brings it to 0 and they return.
      if (m_nOutstanding > 0 && --m_nOutstanding == 0) EnableQueryButtons(TRUE);
      break;
    }
    default: break;
  }
}

// ---- the query cycle

void CReportPaneImpl::QueryFresh() {
  // With the watermarks at zero, the next fill counts as a first look, so a newly shown account
  // does not come up with its old rows marked. A plain Query keeps the watermarks.
  m_nOrdersMark = m_nMatchesMark = 0;
  Query(TRUE);
}

void CReportPaneImpl::OnQueryButton() {
  if (!m_btnQuery.GetSafeHwnd() || !m_btnQuery.IsWindowEnabled() || !m_account.GetSafeHwnd()) return;
  const int sel = m_account.GetCurSel();
  if (sel >= 0 && sel < (int)m_accounts.size()) {
    m_nOrdersMark = m_nMatchesMark = 0;
    Query(FALSE);
    return;
  }
  // The message tells the user what is missing: 37449 when the service is not in state 2 or 3,
  // 37450 when it is but the combo is empty, 37451 when there are accounts and none is chosen.
  const int state = DealMgr() ? DealMgr()->TradeConnState(CDealMgr::GetActServiceTSID()) : 0;
  const UINT id = state != 2 && state != 3 ? 37449 : m_account.GetCount() == 0 ? 37450 : 37451;
  ShowMessageStr(m_pPane, CStrUtil::LoadResourceString(id), 0);
  m_account.SetFocus();
}

// Takes the answer of one list, told by the lParam that SubmitRequest set. The order is fixed:
// show the right grid, apply the columns, let the task read the result, then populate, fit and
// mark.
LRESULT CReportPaneImpl::OnRequestDone(WPARAM, LPARAM lParam) {
  const int list = lParam == 1 ? 1 : 0;
  ITSRequest* slot = RequestSlot(list);
  // The answer of a query given up: not counted, or the button would come
  // back while the other list is still asked for.
  if (!slot) return 1;

  // A query given up or replaced meanwhile: its answer is not ours any more.
  if (slot && !slot->IsRunning()) {
    m_pPane->KillTimer(list == 0 ? TIMER_RPT_TIMEOUT_ORDERS : TIMER_RPT_TIMEOUT_MATCHES);
    CZephtReportCtrl& grid = list == 0 ? m_gridOrders : m_gridMatches;
    CReportQueryTask* task = (list == 0 ? m_pOrdersTask : m_pMatchesTask).get();
    if (m_nPaneFlag == 0) {
      const int n = GetLayoutNumber();
      // Layouts with one list show only that list's grid: 0, 9 and 11 the orders, 1, 10 and 12 the
      // fills. The other layouts are left as their style arranged them.
      const bool ordersOnly = n == 0 || n == 9 || n == 11, matchesOnly = n == 1 || n == 10 || n == 12;
      if (list == 0 && ordersOnly) {
        m_gridMatches.ShowWindow(SW_HIDE);
        m_gridOrders.ShowWindow(SW_SHOW);
      } else if (list == 1 && matchesOnly) {
        m_gridOrders.ShowWindow(SW_HIDE);
        m_gridMatches.ShowWindow(SW_SHOW);
      }
    }
    CReportLayoutStyle* style = GetLayoutStyle();
    // In the trade report the style is applied for the orders only; in the quick report it is
    // applied for either list.
    if (style && (list == 0 || m_nPaneFlag == 0)) style->ApplyColumns();
    if (task && task->OnQueryResult()) {
      if (style && (list == 0 || m_nPaneFlag == 0)) style->ApplyRecords();
      task->OnRepopulate();
      grid.Populate();
      grid.AutoFitColumns(TRUE, ZephtAutoFitCol{-1, 10});
      int& mark = list == 0 ? m_nOrdersMark : m_nMatchesMark;
      // The returned watermark is stored per list, so the next fill marks only rows with a higher
      // sequence.
      mark = MarkNewRows(&grid, mark, 0, task);
    }
  }
  // The button comes back with the last list that was asked for.
  if (m_nOutstanding > 0) --m_nOutstanding;
  if (m_nOutstanding == 0) EnableQueryButtons(TRUE);
  return 1;
}

void CReportPaneImpl::StopRequests() {
  for (ITSRequest* r : {m_pOrdersRequest, m_pMatchesRequest})
    if (r && r->IsRunning()) r->Cancel();
}

// The code is one higher than the list kind: 0, 1 and 2 give 1, 2 and 3. Any other kind gives -1.
int CReportPaneImpl::GetListCode() const {
  return m_nRequestedKind >= 0 && m_nRequestedKind <= 2 ? m_nRequestedKind + 1 : -1;
}

// Builds the columns of one list from kTables; any nList other than 0 means the fills. FALSE, with
// the grid untouched, for a null grid or a kind outside 0 to 2.
BOOL BuildReportListColumns(CZephtReportCtrl* pGrid, int nKind, int nList) {
  if (!pGrid || nKind < 0 || nKind > 2) return FALSE;
  const ListTables& t = kTables[nKind];
  return BuildZephtReportColumns(pGrid, nList == 0 ? t.orders : t.matches, nList == 0 ? t.nOrders : t.nMatches);
}

// Each grid is emptied while its old task still exists and before its columns change, because the
// item positions differ between kinds and old records would show under the wrong captions. The new
// task comes last.
BOOL CReportPaneImpl::SetupLists(int nKind) {
  if (nKind < 0 || nKind > 2) return FALSE;
  ClearReport(&m_gridOrders);
  if (m_gridOrders.GetSafeHwnd()) BuildReportListColumns(&m_gridOrders, nKind, 0);
  m_pOrdersTask = MakeOrdersTask(nKind, &m_gridOrders, this);
  ClearReport(&m_gridMatches);
  if (m_gridMatches.GetSafeHwnd()) BuildReportListColumns(&m_gridMatches, nKind, 1);
  m_pMatchesTask = MakeMatchesTask(nKind, &m_gridMatches, this);
  m_nAppliedKind = nKind;
  if (CReportLayoutStyle* s = GetLayoutStyle()) s->ApplyColumns();
  return TRUE;
}

// FALSE when the kind is already applied or is not one of the three. An unsupported kind is still
// noted as applied, so it is not tried again on the next call.
BOOL CReportPaneImpl::ApplyListKind() {
  if (m_nRequestedKind == m_nAppliedKind) return FALSE;
  const BOOL ok = SetupLists(m_nRequestedKind);
  m_nAppliedKind = m_nRequestedKind;
  return ok;
}

// Expects m_nRequestedKind to be set already. Running queries are cancelled before the lists are
// rebuilt, and the account is chosen before the query. That account is then on screen, so its
// pending entry is dropped.
void CReportPaneImpl::OnListKindCommand() {
  if (m_nRequestedKind == m_nAppliedKind) return;
  StopRequests();
  ApplyListKind();
  SelectFirstAccountOfKind();
  QueryFresh();
  AccInfo sel{};
  if (GetSelectedAccount(sel)) RemovePendingAccount(Field(sel.id, sizeof sel.id), sel.nKind);
}

// The button states are updated before the resize, because a hidden button gives up its place in
// the control row. Resetting m_bCheckAll makes the next click on the check column's header check
// the orders.
void CReportPaneImpl::OnRelayout() {
  m_bCheckAll = 0;
  if (CReportLayoutStyle* s = GetLayoutStyle()) s->Apply();
  UpdateKindButtonStates();
  UpdateSwitchButtonState();
  CRect rc;
  m_pPane->GetClientRect(&rc);
  ResizeLayout(rc);
  FitColumns();
  m_pPane->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CReportPaneImpl::FitColumns() {
  m_bFitPending = FALSE;
  for (CZephtReportCtrl* g : {&m_gridMatches, &m_gridOrders})
    if (g->GetSafeHwnd()) g->AutoFitColumns(TRUE, ZephtAutoFitCol{-1, 10});
}

// Ends the postponement. If the pane is still hidden, m_bFitPending stays set and OnShown does the
// fitting.
void CReportPaneImpl::FitWhenShown() {
  m_bFitLater = FALSE;
  // Its own style: the frame around it may not be shown yet.
  if (m_bFitPending && m_pPane->GetSafeHwnd() && (m_pPane->GetStyle() & WS_VISIBLE)) FitColumns();
}

void CReportPaneImpl::OnShown() {
  if (m_bFitPending && !m_bFitLater) FitColumns();
}

void CReportPaneImpl::UpdateKindButtons() {
  for (int i = 0; i < 3; ++i)
    if (m_btnKind[i].GetSafeHwnd()) m_btnKind[i].SetChecked(i == m_nRequestedKind);
}

// ---- accounts

BOOL CReportPaneImpl::IsAccountOfKind(const AccInfo& a, int nListKind) const {
  return nListKind == 0 ? IsStockAccount(a) : nListKind == 1 ? IsFutOptAccount(a) : IsOverseasAccount(a);
}

// Takes over a service's accounts and queries last, once the lists and the selected account are in
// place. A null id is stored as empty, and OnServiceNotify then uses the active service instead.
void CReportPaneImpl::OnServiceReady(LPCSTR lpszTSID, BOOL bConnected) {
  m_strTSID = lpszTSID ? lpszTSID : "";
  RefreshAccounts(lpszTSID, bConnected);
  UpdateKindButtons();
  RefreshPaneView();
  if (!m_pending.empty() && m_pPane->GetSafeHwnd()) m_pPane->SetTimer(TIMER_RPT_PENDING, 1000, nullptr);
  if (bConnected && !m_accounts.empty()) QueryFresh();
}

void CReportPaneImpl::RefreshPaneView() {
  if (!m_pPane->GetSafeHwnd()) return;
  CRect rc;
  m_pPane->GetClientRect(&rc);
  ResizeLayout(rc);
  m_pPane->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Rebuilds the account list of a service; without a connection it only empties everything. Pending
// entries and both grids are cleared in either case, as they belong to the old list.
void CReportPaneImpl::RefreshAccounts(LPCSTR lpszTSID, BOOL bConnected) {
  AccInfo keep{};
  // The selection is saved before m_accounts is cleared, because the combo's index means nothing
  // without that vector. SelectFirstAccountOfKind later looks for the saved id.
  if (GetSelectedAccount(keep)) {
    m_nRememberedKind = keep.nKind;
    m_strRemembered = Field(keep.id, sizeof keep.id);
  }
  m_accounts.clear();
  m_pending.clear();
  if (m_account.GetSafeHwnd()) m_account.SetItem(-1, nullptr);
  ClearReport(&m_gridOrders);
  ClearReport(&m_gridMatches);
  if (!bConnected || !DealMgr()) {
    UpdateKindButtonStates();
    UpdateSwitchButtonState();
    return;
  }
  CTradeServiceZepht* svc = DealMgr()->GetTradeService(lpszTSID);
  if (svc)
    for (int i = 0; i < svc->GetAccountCount(); ++i) {
      const CTradeAccountZepht& a = *svc->GetAccount(i);
      AccInfo info{};
      info.nKind = a.nKind;
      // Copies at most one byte less than the field holds. The struct was zeroed, so the last byte
      // stays a terminator even when the text is cut.
      std::strncpy(info.id, a.strID, sizeof info.id - 1);
      std::strncpy(info.branch, a.strBranch, sizeof info.branch - 1);
      std::strncpy(info.name, a.strName, sizeof info.name - 1);
      std::strncpy(info.userId, a.strUserID, sizeof info.userId - 1);
      m_accounts.push_back(info);
    }
  // The combo is filled only after the vector is complete: it is given the addresses of the
  // entries, and push_back may move them.
  if (m_account.GetSafeHwnd()) {
    for (size_t i = 0; i < m_accounts.size(); ++i) m_account.SetItem((int)i, &m_accounts[i]);
    m_account.FitDroppedWidth();
  }
  // The quick report takes its list kind from the stored layout. The trade report keeps the
  // requested kind if an account fits it.
  if (auto* quick = dynamic_cast<CQuickReportPaneImpl*>(this)) {
    quick->SyncListKindFromLayout();
  } else if (!SelectFirstAccountOfKind()) {
    // No account of the kind asked for: the first kind listed, whose button
    // may be the only one (and then hidden).
    for (int k = 0; k < 3; ++k)
      if (std::any_of(m_accounts.begin(), m_accounts.end(), [&](const AccInfo& a) { return IsAccountOfKind(a, k); })) {
        m_nRequestedKind = k;
        ApplyListKind();
        SelectFirstAccountOfKind();
        break;
      }
  }
  UpdateKindButtonStates();
  UpdateSwitchButtonState();
}

// Prefers the remembered account among those of the kind, otherwise the first. With securities
// accounts at 0 and 2 and the one at 2 remembered, pick goes from 0 to 2. With none of the kind,
// -1 clears the selection and FALSE is returned.
BOOL CReportPaneImpl::SelectFirstAccountOfKind() {
  if (!m_account.GetSafeHwnd()) return FALSE;
  int pick = -1;
  for (size_t i = 0; i < m_accounts.size(); ++i) {
    if (!IsAccountOfKind(m_accounts[i], m_nRequestedKind)) continue;
    if (pick < 0) pick = (int)i;
    if (Field(m_accounts[i].id, sizeof m_accounts[i].id) == m_strRemembered) {
      pick = (int)i;
      break;
    }
  }
  m_account.SetCurSel(pick);
  return pick >= 0;
}

LRESULT CReportPaneImpl::OnServiceNotify(WPARAM wParam, LPARAM) {
  // A trading service's status changed: its accounts again.
  if ((int)wParam == 8) {
    const CString tsid = m_strTSID.IsEmpty() ? CDealMgr::GetActServiceTSID() : m_strTSID;
    const int state = DealMgr() ? DealMgr()->TradeConnState(tsid) : 0;
    // States 2 and 3 both count as connected. In any other state the queries and the blinking stop
    // before the accounts are emptied.
    if (state == 2 || state == 3) {
      // Connected: the accounts and their lists at once.
      OnServiceReady(tsid, TRUE);
    } else {
      StopRequests();
      StopIndicatorBlink();
      RefreshAccounts(tsid, FALSE);
    }
  }
  return 0;
}

// An account's own kind is numbered differently from the list kinds: 2 becomes list 1, 3 becomes
// list 2, and the others list 0. An account of kind 0 leaves the list kind as it is. The queries
// are cancelled before the lists change, and the new query comes last.
void CReportPaneImpl::OnAccountChanged() {
  AccInfo sel{};
  if (!GetSelectedAccount(sel)) return;
  // An account of another list kind shows that kind's lists.
  if (!IsAccountOfKind(sel, m_nRequestedKind) && sel.nKind != 0)
    m_nRequestedKind = sel.nKind == 2 ? 1 : sel.nKind == 3 ? 2 : 0;
  StopRequests();
  ApplyListKind();
  m_nRememberedKind = sel.nKind;
  m_strRemembered = Field(sel.id, sizeof sel.id);
  RemovePendingAccount(m_strRemembered, sel.nKind);
  QueryFresh();
}

// Both id and kind must match, since accounts of different kinds may share an id. Updating the
// switch button afterwards stops the blinking once the queue is empty.
void CReportPaneImpl::RemovePendingAccount(LPCSTR lpszAccount, int nKind) {
  m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                 [&](const Pending& p) { return p.strAccount == lpszAccount && p.nOwnKind == nKind; }),
                  m_pending.end());
  UpdateSwitchButtonState();
}

void CReportPaneImpl::OnSwitchToPending() {
  if (m_pending.empty()) return;
  // A copy, because RemovePendingAccount erases this very entry while its id is still in use. If
  // the account is no longer listed, the selection stays as it is but the entry still goes.
  const Pending p = m_pending.front();
  StopRequests();
  m_nRequestedKind = p.nListKind;
  ApplyListKind();
  for (size_t i = 0; i < m_accounts.size(); ++i)
    if (Field(m_accounts[i].id, sizeof m_accounts[i].id) == p.strAccount && m_accounts[i].nKind == p.nOwnKind) {
      m_account.SetCurSel((int)i);
      m_strRemembered = p.strAccount;
      m_nRememberedKind = p.nOwnKind;
      break;
    }
  RemovePendingAccount(p.strAccount, p.nOwnKind);
  QueryFresh();
}

void CReportPaneImpl::UpdateKindButtonStates() {
  // A list kind without accounts cannot be chosen.
  BOOL listed[3] = {};
  int kinds = 0;
  for (int k = 0; k < 3; ++k) {
    for (const AccInfo& a : m_accounts) listed[k] = listed[k] || IsAccountOfKind(a, k);
    // With accounts of a single kind the count is 1 and no kind button is shown. With securities
    // and futures accounts it is 2, and just those two buttons appear in the trade report.
    kinds += listed[k] ? 1 : 0;
  }
  BOOL moved = FALSE;
  for (int k = 0; k < 3; ++k) {
    CXTButton& b = m_btnKind[k];
    if (!b.GetSafeHwnd()) return;
    // The quick report never shows them; the trade report only when there
    // is a choice between kinds.
    const BOOL shown = m_nPaneFlag == 1 && listed[k] && kinds != 1;
    const int id = IDC_RPT_STOCK + k;
    CCtrlLayoutItem state = m_ctrlState.GetState(id);
    // A control that is not in the current rows has no state of its own, so the returned item is
    // written back only if its id matches.
    if (state.nID == id) {
      // The double negation compares the two as true or false, whatever nonzero value either
      // holds. The stored visibility has to be read before the next line replaces it.
      moved = moved || !state.bVisible != !shown;
      state.bVisible = shown;
      state.bEnabled = listed[k];
      m_ctrlState.SetState(state);
    }
    b.EnableWindow(listed[k]);
    b.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    b.Invalidate();
  }
  // Shown or hidden, they take or leave their place in the control row.
  if (moved && m_pPane->GetSafeHwnd()) {
    CRect rc;
    m_pPane->GetClientRect(&rc);
    ResizeLayout(rc);
  }
}

void CReportPaneImpl::UpdateSwitchButtonState() {
  if (!m_indicator.GetSafeHwnd()) return;
  // One account has nothing to switch to.
  const BOOL several = m_accounts.size() > 1;
  CCtrlLayoutItem state = m_ctrlState.GetState(IDC_RPT_PENDING);
  if (state.nID == IDC_RPT_PENDING) {
    state.bVisible = state.bEnabled = several ? 1 : 0;
    m_ctrlState.SetState(state);
  }
  m_indicator.EnableWindow(several);
  // Read before ShowWindow changes it, otherwise no change would ever be seen and the row would
  // not be laid out again.
  const BOOL changed = !m_indicator.IsWindowVisible() != !several;
  m_indicator.ShowWindow(several ? SW_SHOW : SW_HIDE);
  // Shown or hidden, it takes or leaves its place in the control row.
  if (changed && m_pPane->GetSafeHwnd()) {
    CRect rc;
    m_pPane->GetClientRect(&rc);
    ResizeLayout(rc);
  }
  m_indicator.Invalidate();
  if (m_pending.empty()) StopIndicatorBlink();
}

void CReportPaneImpl::StopIndicatorBlink() {
  if (m_pPane->GetSafeHwnd()) m_pPane->KillTimer(TIMER_RPT_PENDING);
  m_bBlink = FALSE;
  ShowIndicatorFace(FALSE);
}

// ---- trade events

TradeEventAction ClassifyTradeEvent(int nKind, const QUILL_NOTIFY_RECORD& rec, bool bSelected, int nExchangeFlags) {
  // Works from its arguments alone. nReaction says what RunTradeEventAction does: 0 nothing, 1
  // query, 2 fold in one order, 3 fold in by ids. In nMask, bit 4 widens the action beyond the
  // orders; without it, bits 1 and 2 cover the orders alone.
  TradeEventAction a;
  // The shown account's reaction; another account is queued instead.
  auto forSelected = [&](int nReaction, int nMask) {
    if (bSelected) {
      a.nReaction = nReaction;
      a.nMask = nMask;
    } else {
      a.bQueue = true;
    }
    return a;
  };
  switch (nKind) {
    case QUILL_NOTIFY_LOGIN:
      // A fresh login (100 with the flag) queries whoever's it is; logged
      // in elsewhere (300) only the shown account's.
      if (rec.login.nStatus == 100) {
        if (!rec.login.nFlag) return a;
        a.nReaction = 1;
        a.nMask = 7;
      } else if (rec.login.nStatus != 300) {
        return a;
      }
      // For status 100 on another account, the reaction set above stays and the account is queued
      // too, so both happen. For status 300 it is only queued.
      if (bSelected) {
        a.nReaction = 1;
        a.nMask = 7;
      } else {
        a.bQueue = true;
      }
      return a;
    // The exchange flags serve directly as the mask; 0 means the shown account does nothing.
    case QUILL_NOTIFY_EXCHANGE: return forSelected(1, nExchangeFlags);
    case QUILL_NOTIFY_LISTS: {
      // Only the orders' and fills' lists ask for the orders again: a change
      // of money or holdings alone leaves them, and a full query would put
      // the broker's entry order back over the new order folded in first.
      const bool orderLists = (rec.lists.nLists & (QUILL_LIST_ORDERS | QUILL_LIST_MATCHES)) != 0;
      // A change in the orders alone gives 3, which asks for the orders only. With nAll set it
      // gives 7, a full query. A change of holdings alone gives 0 and nothing runs.
      return forSelected(1, (orderLists ? 3 : 0) | (rec.lists.nAll ? 4 : 0));
    }
    // Reaction 0 means the shown account does nothing here; the notice matters only for queuing
    // another account.
    case QUILL_NOTIFY_MATCHES: return forSelected(0, 2);
    case QUILL_NOTIFY_ORDERS: return forSelected(3, 7);
    case QUILL_NOTIFY_ORDER: return forSelected(2, rec.order.nWithMatches ? 7 : 3);
    default: return a;
  }
}

int CReportPaneImpl::GetExchangeFlags(int nAccountKind, LPCSTR lpszCode) const {
  CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID());
  if (!settings) return 0;
  // A decimal code is the exchange's number; an id ("TW") names it.
  const CString code = lpszCode ? lpszCode : "";
  int exchange = 0;
  // The text counts as a number only if every character is a digit: "12" is read as 12, while "TW"
  // and "12A" are looked up by name. An empty code gives exchange 0.
  if (!code.IsEmpty() && code.SpanIncluding("0123456789").GetLength() != code.GetLength())
    exchange = settings->GetExchangeNumber(code);
  else
    exchange = atoi(code);
  return settings->GetExchangeInfo(exchange, nAccountKind);
}

LRESULT CReportPaneImpl::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
  // The trade-service manager tells every window the proxy's record (384 bytes).
  if (!lParam) return 1;
  // Worked on as a local copy. The tasks get a pointer to it, which is valid only until this
  // handler returns.
  QUILL_NOTIFY_RECORD rec;
  std::memcpy(&rec, reinterpret_cast<const void*>(lParam), sizeof rec);
  const int kind = (int)wParam;
  const CString tsid = Field(rec.serviceId, sizeof rec.serviceId);
  // Tested before the check for the active service, so the login of any service sets up the quick
  // report. Its login notices therefore never reach ClassifyTradeEvent.
  if (kind == QUILL_NOTIFY_LOGIN && m_nPaneFlag == 0 && DealMgr()) {
    // The quick report hears of a trade login here (the bar from its trade
    // pane); the accounts' set-up queries.
    const int state = DealMgr()->TradeConnState(tsid);
    OnServiceReady(tsid, state == 2 || state == 3);
    return 1;
  }
  if (tsid != CDealMgr::GetActServiceTSID()) return 1;
  const CString account = Field(rec.account, sizeof rec.account);
  AccInfo sel{};
  const BOOL haveSel = GetSelectedAccount(sel);
  // An exchange's notice names no account: it is the shown account's.
  const bool forAll = kind == QUILL_NOTIFY_EXCHANGE && account.IsEmpty();
  // The id alone is not enough: the account kind must match as well, or a futures notice could
  // refresh a securities account with the same id.
  const bool selected =
      haveSel && (forAll || (Field(sel.id, sizeof sel.id) == account && sel.nKind == rec.nAccountKind));
  const int exchangeFlags =
      kind == QUILL_NOTIFY_EXCHANGE && selected
          ? GetExchangeFlags(forAll ? sel.nKind : rec.nAccountKind, Field(rec.exchange.code, sizeof rec.exchange.code))
          : 0;
  const TradeEventAction a = ClassifyTradeEvent(kind, rec, selected, exchangeFlags);
  if (a.bQueue) QueuePendingAccount(account, rec.nAccountKind);
  RunTradeEventAction(a, rec);
  return 1;
}

// An account that is not in m_accounts is not queued, as there would be nothing to switch to.
void CReportPaneImpl::QueuePendingAccount(const CString& strAccount, int nKind) {
  // Another account's activity: queued once, the indicator blinks.
  for (const AccInfo& a : m_accounts) {
    if (Field(a.id, sizeof a.id) != strAccount || a.nKind != nKind) continue;
    // The same mapping as in OnAccountChanged; the two must stay in step, or the indicator would
    // lead to the wrong lists.
    const int listKind = a.nKind == 2 ? 1 : a.nKind == 3 ? 2 : 0;
    for (const Pending& p : m_pending)
      if (p.strAccount == strAccount && p.nOwnKind == a.nKind) return;
    m_pending.push_back({strAccount, a.nKind, listKind});
    if (m_pPane->GetSafeHwnd()) m_pPane->SetTimer(TIMER_RPT_PENDING, 1000, nullptr);
    return;
  }
}

// Carries out what ClassifyTradeEvent decided. Reaction 1 asks the server again; reactions 2 and 3
// hand the record to the tasks, which fold it into the lists on screen.
void CReportPaneImpl::RunTradeEventAction(const TradeEventAction& a, const QUILL_NOTIFY_RECORD& rec) {
  if (a.nReaction == 1) {
    if (a.nMask & 4) {
      Query(TRUE);
      return;
    }
    if (!(a.nMask & 3) || !m_pOrdersTask) return;
    m_bLastQuerySilent = TRUE;
    EnableQueryButtons(FALSE);
    // Once the query has started, OnRequestDone or the timeout brings the buttons back. If it did
    // not start, no answer will come, so it is done here.
    if (!m_pOrdersTask->Query(true)) EnableQueryButtons(TRUE);
    return;
  }
  if ((a.nReaction != 2 && a.nReaction != 3) || a.nMask == 0) return;
  bool orders = true, matches = false;
  // Without bit 4 only the orders are refreshed. With it the layout decides: quick layout 14
  // refreshes both lists, 17 only the fills, and trade layout 0 only the orders.
  if (a.nMask & 4) {
    if (m_nPaneFlag == 1) {
      matches = GetLayoutNumber() != 0;
    } else {
      // The layouts of both lists fold the event into both.
      const int n = GetLayoutNumber();
      const bool both = n == 2 || n == 14 || n == 15;
      orders = IsOrdersLayout();
      matches = IsMatchesLayout() || both;
    }
  }
  EnableQueryButtons(FALSE);
  for (int list : {0, 1}) {
    CReportQueryTask* task = (list == 0 ? m_pOrdersTask : m_pMatchesTask).get();
    if (!(list == 0 ? orders : matches) || !task) continue;
    if (a.nReaction == 2)
      task->QueryOne(&rec);
    else
      task->QueryByIds(&rec);
    RefreshListAfterEvent(list);
  }
  EnableQueryButtons(TRUE);
}

// Shows what a task has just folded in and returns the list's new watermark. Marking comes last,
// because it reads the rows as they now stand. The layout style is applied for the orders only.
int CReportPaneImpl::RefreshListAfterEvent(int nList) {
  if (nList < 0 || nList > 2) return 0;
  const bool orders = nList != 1;
  if (orders)
    if (CReportLayoutStyle* s = GetLayoutStyle()) {
      s->ApplyColumns();
      s->ApplyRecords();
    }
  CZephtReportCtrl& grid = orders ? m_gridOrders : m_gridMatches;
  if (grid.GetSafeHwnd()) {
    // The task kept the user's place in the list: a report does not scroll it.
    grid.Populate();
    grid.ExpandAll();
    grid.AutoFitColumns(TRUE, ZephtAutoFitCol{-1, 10});
  }
  int& mark = orders ? m_nOrdersMark : m_nMatchesMark;
  mark = MarkNewRows(&grid, mark, 0, (orders ? m_pOrdersTask : m_pMatchesTask).get());
  return mark;
}

void CReportPaneImpl::EnableQueryButtons(BOOL bEnable) {
  m_btnQuery.EnableWindow(bEnable);
  if (m_btnLayout.GetSafeHwnd()) m_btnLayout.EnableWindow(bEnable);
}

// Marks are kept by record rather than by display row, so sorting the list does not move them to
// other rows.
int CReportPaneImpl::MarkNewRows(CZephtReportCtrl* pGrid, int nWatermark, int, CReportQueryTask* pTask) {
  if (!pGrid || !pTask) return nWatermark;
  const int list = pGrid == &m_gridOrders ? 0 : 1;
  std::set<int>& marked = m_marked[list];
  // What trade events added is new; so is a row above the sequence watermark
  // (the first look only sets the watermark).
  for (int rec : pTask->TakeAddedRecords()) marked.insert(rec);
  // With watermark 120 and sequences 123, 121 and 119, the first two rows are marked and 123 is
  // returned. With watermark 0 nothing is marked by sequence, but 123 is still returned.
  int top = nWatermark;
  for (int r = 0; r < pTask->GetDisplayRowCount(); ++r) {
    const int seq = pTask->GetRowSequence(r);
    // A negative sequence ends the scan; the rows below it are not looked at.
    if (seq < 0) break;
    top = std::max(top, seq);
    if (nWatermark > 0 && seq > nWatermark) marked.insert(pTask->GetRecordOfRow(r));
  }
  if (!marked.empty() && m_pPane->GetSafeHwnd()) {
    // New rows restart the three seconds for the whole list, so marks already showing last as long
    // as the newest ones.
    m_pPane->SetTimer(list == 0 ? TIMER_RPT_ORDERS_MARK : TIMER_RPT_MATCHES_MARK, 3000, nullptr);
    if (pGrid->GetSafeHwnd()) pGrid->Invalidate(FALSE);
  }
  return top;
}

// Translates the display row into its record before looking it up. nList indexes m_marked directly
// and must be 0 or 1.
BOOL CReportPaneImpl::IsRowMarked(int nList, int nDisplayRow) const {
  const CReportQueryTask* task = (nList == 0 ? m_pOrdersTask : m_pMatchesTask).get();
  return task && m_marked[nList].count(task->GetRecordOfRow(nDisplayRow)) > 0;
}

// ---- order actions

int CReportPaneImpl::RunOrderCommand(int nCommand, const std::vector<COrder>& orders) {
  // The result 3 means that nothing was sent, whether for lack of orders, a cancelled dialog or a
  // refused send; 0 means that it was sent and the lists are being asked for again.
  if (orders.empty()) return 3;
  // The modify dialog is given the copy, so the caller's order is not changed, even when the
  // dialog is cancelled.
  std::vector<COrder> copy(orders);
  if (nCommand == 6902 || nCommand == 6903) {
    // A change is one order's, its new price or volume asked in the library's
    // modify dialog; a futures order's volume is changed from 改價's dialog.
    const BOOL bFutOpt = copy.front().m_nAccountKind == 2;
    if (copy.size() != 1 || (nCommand == 6903 && bFutOpt)) return 3;
    // The handle is taken before the modal dialog runs, because afterwards this object may be gone
    // and its members must not be read to find out.
    const HWND hPane = m_pPane->GetSafeHwnd();
    const INT_PTR answer = CViewWendQueryBase::RunModifyDialog(copy.front(), bFutOpt, nCommand == 6902 ? 1 : 0, m_pPane);
    // A pane closed while its dialog ran is gone: nothing of it is touched.
    if (!::IsWindow(hPane) || answer != IDOK) return 3;
    // The dialog may switch between price and volume: what it chose is sent.
    nCommand = COrderModifyBase::m_nModifyType == 1 ? 6902 : 6903;
  }
  CWnd* owner = m_pPane;
  if (auto fn = GetReportPaneHooks().fnMainFrame)
    if (CWnd* f = fn(m_pPane)) owner = f;
  const int r = g_runner ? g_runner(nCommand, copy, owner) : SendThroughLibrary(nCommand, copy, owner);
  // Nothing sent: no re-query.
  if (r == 0) return 3;
  // The watermarks are kept here, so an order that appears because of the command is marked as
  // new.
  Query(TRUE);
  return 0;
}

LRESULT CReportPaneImpl::OnRowAction(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult) {
  if (!pItem || !m_pOrdersTask) return 0;
  const int row = pItem->pRow ? pItem->pRow->GetIndex() : -1;
  ZephtRecButton* action = m_pOrdersTask->OnItemClick(pItem, pResult);
  // The click hit no button or a disabled one. The grid is only repainted, and 0 tells the caller
  // that nothing was done.
  if (!action || !action->bEnabled) {
    m_gridOrders.Invalidate(FALSE);
    return 0;
  }
  const int cmd = action->nCmdID;
  const CReportRowOrder o = m_pOrdersTask->GetRowOrder(row);
  if (!o) return 0;
  if (cmd == 6914) {
    OpenOrderDetail(*o.pOrder);
    return 1;
  }
  RunOrderCommand(cmd, {*o.pOrder});
  return 1;
}

void CReportPaneImpl::OnActionButton() {
  if (!m_pOrdersTask) return;
  // The checked orders are copied before the command runs, since its re-query can replace the rows
  // they came from. One checked order is sent as a single cancel, several as a group.
  std::vector<CReportQueryTask::CheckedOrder> checked;
  if (!m_pOrdersTask->CollectCheckedOrders(checked) || checked.empty()) {
    ShowMessageStr(m_pPane, CStrUtil::LoadResourceString(51042), 0);
    return;
  }
  std::vector<COrder> orders;
  for (const auto& c : checked) orders.push_back(*c.order.pOrder);
  RunOrderCommand(6906, orders);
}

void CReportPaneImpl::BuildSelectMenu() {
  // An earlier menu is destroyed first, so the set-up can run again without creating a second one
  // on top of it. The captions are string resources with the same ids as the commands.
  if (m_btnSelect.m_menu.GetSafeHmenu()) m_btnSelect.m_menu.DestroyMenu();
  m_btnSelect.m_menu.CreatePopupMenu();
  for (UINT id = 58230; id <= 58233; ++id)
    m_btnSelect.m_menu.AppendMenu(MF_STRING, id, CStrUtil::LoadResourceString(id));
  m_btnSelect.Bind(58230, [this] { CheckBuyOrders(); });
  m_btnSelect.Bind(58231, [this] { CheckSellOrders(); });
  m_btnSelect.Bind(58232, [this] { CheckAllOrders(); });
  m_btnSelect.Bind(58233, [this] { UncheckAllOrders(); });
}

void CReportPaneImpl::CheckOrders(bool bCheck, bool bAll) {
  if (!m_pOrdersTask) return;
  m_pOrdersTask->SetCheckAll(bCheck, bAll);
  if (m_gridOrders.GetSafeHwnd()) m_gridOrders.Invalidate(FALSE);
}

void CReportPaneImpl::OnOrdersHeaderClick(XTP_NM_REPORTRECORDITEM* pItem) {
  // A click on the check column's header checks or clears every order.
  if (!pItem || pItem->pRow || !m_pOrdersTask || !m_gridOrders.GetSafeHwnd()) return;
  CXTPReportColumn* col = pItem->pColumn;
  if (!col || col->GetItemIndex() != m_pOrdersTask->GetCheckColumn()) return;
  // Remembers the last header click, not the state of the rows, so after single rows were checked
  // by hand the first click still checks all.
  m_bCheckAll = m_bCheckAll ? 0 : 1;
  CheckOrders(m_bCheckAll != 0, true);
}

void CReportPaneImpl::OnMatchesHeaderClick(XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem || !m_gridMatches.GetSafeHwnd()) return;
  CXTPReportHeader* header = m_gridMatches.GetReportHeader();
  if (CXTPReportColumn* col = header ? header->HitTest(CPoint(pItem->pt)) : nullptr) OnMatchesColumnClick(col);
}

void CTradeReportPaneImpl::OnMatchesColumnClick(CXTPReportColumn* pColumn) {
  if (!m_pMatchesTask || !pColumn) return;
  auto* header = dynamic_cast<CCustomReportHeader*>(m_gridMatches.GetReportHeader());
  m_pMatchesTask->OnHeaderClick(pColumn->GetItemIndex(), header ? header->GetSortDirection() : 0);
}

// ---- forwarded notifications

void CReportPaneImpl::OnPrepareItem(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult) {
  // In the quick report a layout that shows only the fills has no order rows to prepare.
  // HitTestRow is guarded in the same way.
  if (m_pOrdersTask && (m_nPaneFlag == 1 || IsOrdersLayout())) m_pOrdersTask->PrepareItem(pItem, pResult);
}

void CReportPaneImpl::OnSortChanged(NMHDR* pHdr, LRESULT* pResult) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pHdr);
  const bool matches = pHdr && pHdr->idFrom == IDC_RPT_MATCHES;
  CReportQueryTask* task = (matches ? m_pMatchesTask : m_pOrdersTask).get();
  if (task) task->Sort(item, pResult);
}

int CReportPaneImpl::OnHeaderColumnClick(WPARAM wParam, LPARAM lParam) {
  auto* col = reinterpret_cast<CXTPReportColumn*>(wParam);
  // The message carries only the column, so its list is found by looking for it among the fills'
  // columns; one not found there is taken as a column of the orders.
  const bool matches = col && m_gridMatches.GetColumns() && m_gridMatches.GetColumns()->IndexOf(col) >= 0;
  CReportQueryTask* task = (matches ? m_pMatchesTask : m_pOrdersTask).get();
  return task ? task->SetSortColumn(col, (int)lParam) : -1;
}

LRESULT CReportPaneImpl::OnItemHitTest(WPARAM wParam, LPARAM lParam) {
  if (!m_pOrdersTask || (m_nPaneFlag == 0 && !IsOrdersLayout())) return 0;
  return m_pOrdersTask->HitTestRow((int)wParam, reinterpret_cast<const POINT*>(lParam));
}

void CReportPaneImpl::OnItemLinkClick(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult) {
  if (m_pOrdersTask) m_pOrdersTask->OnHyperlink(pItem, pResult);
}

// ---- the quick report

BOOL CQuickReportPaneImpl::IsSupportedLayout(int n) {
  // The gaps 3 to 8 and 13 are not layouts of this pane. CreateLayoutStyles must register a style
  // for each number accepted here.
  return n == 0 || n == 1 || n == 2 || (n >= 9 && n <= 12) || (n >= 14 && n <= 18);
}

void CQuickReportPaneImpl::CreateLayoutStyles() {
  for (int n : {0, 1, 16, 2, 9, 14, 10, 11, 15, 12, 17, 18})
    m_styles[n] = std::make_shared<CQuickReportGridLayoutStyle>(this, n);
}

CModeData* CQuickReportPaneImpl::GetModeData() const { return GetQuickModeData(); }

CQuickReportModeData* CQuickReportPaneImpl::GetQuickModeData() const {
  // The pane window of kind 15 holds it: the host's owner or parent.
  if (!m_pPane->GetSafeHwnd()) return m_pTestData;
  for (CWnd* w : {m_pPane->GetOwner(), m_pPane->GetParent()}) {
    if (!w) continue;
    if (auto* src = dynamic_cast<IQuickReportDataSource*>(w)) return src->GetQuickReportModeData();
  }
  return m_pTestData;
}

int CQuickReportPaneImpl::GetLayoutNumber() const {
  const CQuickReportModeData* d = GetQuickModeData();
  const int n = d ? d->GetLayout() : 0;
  // An unsupported number is read as 0: a stored 13 shows the plain orders layout instead of
  // finding no style.
  return IsSupportedLayout(n) ? n : 0;
}

BOOL CQuickReportPaneImpl::IsMatchesLayout() const {
  const int n = GetLayoutNumber();
  return n == 1 || n == 10 || n == 12 || n == 16 || n == 17 || n == 18;
}

// The layouts with both lists, 2, 14 and 15, count as orders layouts, so order rows are prepared
// and hit-tested there too.
BOOL CQuickReportPaneImpl::IsOrdersLayout() const { return !IsMatchesLayout(); }

BOOL CQuickReportPaneImpl::Query(BOOL bSilent) {
  // A hidden pane asks for nothing and leaves the button and the count as they were.
  if (!m_pPane->GetSafeHwnd() || !m_pPane->IsWindowVisible()) return FALSE;
  m_bLastQuerySilent = bSilent;
  m_btnQuery.EnableWindow(FALSE);
  const CQuickReportModeData* d = GetQuickModeData();
  const int n = d ? d->GetLayout() : 0;
  m_nOutstanding = 0;
  BOOL r = FALSE;
  if (n == 0 || n == 9 || n == 11) {
    r = m_pOrdersTask && m_pOrdersTask->Query(bSilent);
  } else if (n == 1 || n == 10 || n == 12 || n == 16 || n == 17 || n == 18) {
    r = m_pMatchesTask && m_pMatchesTask->Query(bSilent);
  } else if (n == 2 || n == 14 || n == 15) {
    // Each query has its own statement, so the fills are asked for even when the orders query has
    // already succeeded; one combined condition would skip them.
    const BOOL a = m_pOrdersTask && m_pOrdersTask->Query(bSilent);
    const BOOL b = m_pMatchesTask && m_pMatchesTask->Query(bSilent);
    r = a || b;
  }
  // With nothing outstanding no answer will come to bring the button back, so it is enabled at
  // once.
  if (!r || m_nOutstanding == 0) m_btnQuery.EnableWindow(TRUE);
  return r;
}

BOOL CQuickReportPaneImpl::ApplyListKind() {
  if (m_nRequestedKind == m_nAppliedKind) return FALSE;
  CQuickReportModeData* d = GetQuickModeData();
  const int n = d ? d->GetLayout() : 0;
  const bool m = n == 1 || n == 10 || n == 12 || n == 16 || n == 17 || n == 18;
  const bool second = n == 2 || n == 14 || n == 15 || n == 16 || n == 17 || n == 18;
  // One row per list kind; the columns are orders, orders with the second variant, fills, and
  // fills with the second variant. Going from layout 14 to kind 1 keeps column 1 and gives 15;
  // going from 10 to kind 0 keeps column 2 and gives 1.
  static const int kLayouts[3][4] = {{0, 2, 1, 16}, {11, 15, 12, 18}, {9, 14, 10, 17}};
  if (m_nRequestedKind < 0 || m_nRequestedKind > 2) {
    m_nAppliedKind = m_nRequestedKind;
    return FALSE;
  }
  const int layout = kLayouts[m_nRequestedKind][(m ? 2 : 0) + (second ? 1 : 0)];
  // The layout is stored before SetupLists, which applies the columns of whatever style the layout
  // number then names.
  if (d) d->SetLayout(layout);
  const BOOL ok = SetupLists(m_nRequestedKind);
  m_nAppliedKind = m_nRequestedKind;
  return ok;
}

// The reverse of ApplyListKind: the layout is given and the kind follows, so 14 gives kind 2 and
// 15 gives kind 1. It calls SetupLists directly, which leaves the stored layout alone.
BOOL CQuickReportPaneImpl::SyncListKindFromLayout() {
  const int n = GetLayoutNumber();
  m_nRequestedKind = n == 9 || n == 10 || n == 14 || n == 17 ? 2 : n == 11 || n == 12 || n == 15 || n == 18 ? 1 : 0;
  if (m_nRequestedKind != m_nAppliedKind) SetupLists(m_nRequestedKind);
  return SelectFirstAccountOfKind();
}

void CQuickReportPaneImpl::OnToggleLayoutVariant() {
  if (CQuickReportModeData* d = GetQuickModeData()) {
    static const int kPairs[][2] = {{0, 2}, {1, 16}, {9, 14}, {10, 17}, {11, 15}, {12, 18}};
    // Read once before the loop. Reading it again inside would let the second test undo the swap
    // just made: 0 would become 2 and then 0 again.
    const int n = d->GetLayout();
    for (const auto& p : kPairs) {
      if (n == p[0]) d->SetLayout(p[1]);
      if (n == p[1]) d->SetLayout(p[0]);
    }
  }
  m_pPane->PostMessage(WM_COMMAND, 6496, 0);
}

// ---- the trade report

void CTradeReportPaneImpl::CreateLayoutStyles() {
  m_styles[0] = std::make_shared<CTradeReportSingleLayoutStyle>(this);
  m_styles[1] = std::make_shared<CTradeReportSplitLayoutStyle>(this, TRUE);
  m_styles[2] = std::make_shared<CTradeReportSplitLayoutStyle>(this, FALSE);
}

CWnd* CTradeReportPaneImpl::GetMainFrame() const {
  // A frame set explicitly goes before the one found through the hook.
  if (m_pMainFrame) return m_pMainFrame;
  auto fn = GetReportPaneHooks().fnMainFrame;
  return fn ? fn(m_pPane) : nullptr;
}

CModeData* CTradeReportPaneImpl::GetModeData() const { return GetTradeModeData(); }

CTradeReportModeData* CTradeReportPaneImpl::GetTradeModeData() const {
  auto fn = GetReportPaneHooks().fnTradeReportModeData;
  CWnd* frame = GetMainFrame();
  CTradeReportModeData* d = fn && frame ? fn(frame) : nullptr;
  return d ? d : m_pTestData;
}

int CTradeReportPaneImpl::GetLayoutNumber() const {
  const CTradeReportModeData* d = GetTradeModeData();
  const int n = d ? d->GetLayout() : 2;
  // Anything outside 0 to 2 is read as 2, as is missing mode data, so the number names one of the
  // three styles created above.
  return n < 0 || n > 2 ? 2 : n;
}

// Asks for the orders in every layout, and for the fills as well except in layout 0. Unlike the
// quick report's Query, it also runs while the pane is hidden.
BOOL CTradeReportPaneImpl::Query(BOOL bSilent) {
  m_bLastQuerySilent = bSilent;
  EnableQueryButtons(FALSE);
  m_nOutstanding = 0;
  BOOL r = m_pOrdersTask && m_pOrdersTask->Query(bSilent);
  if (GetLayoutNumber() != 0) {
    const BOOL b = m_pMatchesTask && m_pMatchesTask->Query(bSilent);
    r = r || b;
  }
  if (!r || m_nOutstanding == 0) EnableQueryButtons(TRUE);
  return r;
}

void CTradeReportPaneImpl::CreateCloseButton(BOOL bCreate) {
  if (!bCreate) {
    if (m_btnClose.GetSafeHwnd()) {
      m_btnClose.ShowWindow(SW_HIDE);
      m_btnClose.EnableWindow(FALSE);
    }
    return;
  }
  if (!m_btnClose.GetSafeHwnd())
    m_btnClose.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 14, 14), m_pPane, IDC_RPT_CLOSE);
}
