/*
 * Arranges a report pane: which controls show, where the two grids stand and which columns they
 * carry. Apply rebuilds the control rows in the owner's m_ctrlState, makes or clears the grids,
 * then sets columns and price cells; FinishSetup works from rows that are already there and
 * settles the list kind. Layout places the windows in a given rectangle and hands back what is
 * left of it. The derived styles supply rows, column lists and placement, and the split style also
 * keeps a draggable divider whose rectangle is shared by layout, painting and mouse handling.
 */
#include "ReportLayoutStyles.h"

#include <algorithm>
#include <tuple>

#include <XTPReportColumn.h>
#include <XTPReportRecord.h>
#include <XTResizeDialog.h>

#include "DealMgr.h"
#include "QuickReportModeData.h"
#include "ReportPaneImpl.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "TradeReportModeData.h"
#include "ZephtRecItem.h"

namespace {

// Thickness of the divider between the two grids, in pixels, whichever way it runs.
constexpr int kSplitter = 4;

// The rectangle is in the pane's client coordinates. A missing child gives an empty one, so
// callers can use its height as 0 without a test.
CRect ChildRect(CWnd* pPane, UINT nID) {
  CRect rc(0, 0, 0, 0);
  CWnd* c = pPane && pPane->GetSafeHwnd() ? pPane->GetDlgItem(nID) : nullptr;
  if (c) {
    c->GetWindowRect(&rc);
    pPane->ScreenToClient(&rc);
  }
  return rc;
}

void Move(CZephtReportCtrl& grid, const CRect& rc) {
  if (grid.GetSafeHwnd()) grid.MoveWindow(&rc, TRUE);
}

}  // namespace

CWnd* CReportLayoutStyle::GetPane() const { return m_pOwner->GetPane(); }
CModeData* CReportLayoutStyle::GetModeData() const { return m_pOwner->GetModeData(); }

void CReportLayoutStyle::ApplyColumns() {
  // Columns follow the requested kind, whereas ApplyRecords follows the applied one; FinishSetup
  // makes the two equal.
  switch (m_pOwner->m_nRequestedKind) {
    case 0: ApplyStockColumns(); break;
    case 1: ApplyFutOptColumns(); break;
    case 2: ApplyOverseasColumns(); break;
    default: break;
  }
}

// The item indexes of the two price cells for each list kind, for example 7 and 11 for kind 0. A
// kind outside 0 to 2 gives null, and ApplyRecords then does nothing.
const int* CReportLayoutStyle::OrderPriceItems(int nListKind) {
  static const int kItems[3][2] = {{7, 11}, {5, 9}, {8, 13}};
  return nListKind >= 0 && nListKind <= 2 ? kItems[nListKind] : nullptr;
}

void CReportLayoutStyle::ApplyRecords() {
  const int* items = OrderPriceItems(m_pOwner->m_nAppliedKind);
  if (!items) return;
  // In virtual mode the one record is the task's template row.
  std::vector<CXTPReportRecord*> records;
  CZephtReportCtrl& grid = m_pOwner->m_gridOrders;
  if (grid.IsVirtualMode()) {
    if (m_pOwner->m_pOrdersTask && m_pOwner->m_pOrdersTask->GetTemplateRow())
      records.push_back(m_pOwner->m_pOrdersTask->GetTemplateRow());
  } else if (CXTPReportRecords* all = grid.GetRecords()) {
    for (int i = 0; i < all->GetCount(); ++i) records.push_back(all->GetAt(i));
  }
  const BOOL trim = !KeepsPriceZeros();
  // Short rows and cells of another class are skipped. With kind 0 in quick layout 2,
  // KeepsPriceZeros is TRUE, so cells 7 and 11 get SetTrimZeros(FALSE).
  for (CXTPReportRecord* r : records)
    for (int i = 0; i < 2; ++i)
      if (items[i] < r->GetItemCount())
        if (auto* n = dynamic_cast<CQuickRecordItemNumber*>(r->GetItem(items[i]))) n->SetTrimZeros(trim);
}

// Each tuple is control ID, visible, enabled, alignment, in that order. Rows are only appended,
// and LayoutTopRows finds them by index, so the order of the AddRow calls is part of the layout.
void CReportLayoutStyle::AddRow(const std::vector<std::tuple<int, BOOL, BOOL, int>>& items) {
  CCtrlLayoutRow row;
  for (const auto& [id, visible, enabled, align] : items) {
    CCtrlLayoutItem it(GetPane(), id, visible, enabled, align);
    if (id == IDC_RPT_ACCOUNT) {
      it.SetMinWidth(10);
      it.SetMaxWidth(212);
    }
    row.items.push_back(it);
  }
  m_pOwner->m_ctrlState.rows.push_back(std::move(row));
}

void CReportLayoutStyle::ApplyRowStates() {
  CWnd* pane = GetPane();
  // Controls that the pane lacks are passed over, so one row list can serve panes with different
  // controls.
  for (const CCtrlLayoutRow& r : m_pOwner->m_ctrlState.rows)
    for (const CCtrlLayoutItem& it : r.items)
      if (CWnd* c = pane->GetDlgItem(it.nID); c && c->GetSafeHwnd()) {
        c->EnableWindow(it.bEnabled);
        c->ShowWindow(it.bVisible ? SW_SHOW : SW_HIDE);
      }
}

// The first call replaces the dialog's placeholder control with a grid of the same ID and place;
// later GetDlgItem calls then find the grid. Further calls just clear the existing grid and ignore
// bHide.
void CReportLayoutStyle::CreateGrid(CZephtReportCtrl& grid, UINT nID, BOOL bHide) {
  if (grid.GetSafeHwnd()) {
    m_pOwner->ClearReport(&grid);
    return;
  }
  CWnd* pane = GetPane();
  CWnd* item = pane ? pane->GetDlgItem(nID) : nullptr;
  if (!item) return;
  // Read before DestroyWindow, since the placeholder's rectangle is gone with its window.
  const CRect rc = ChildRect(pane, nID);
  item->DestroyWindow();
  if (!grid.CreateCtrl(pane, nID, rc, 16, 16, 76, 0x50810115)) return;
  grid.SetReportHeader(new CCustomReportHeader(&grid, grid.GetColumns(), 19));
  if (bHide) grid.ShowWindow(SW_HIDE);
}

void CReportLayoutStyle::SetCaption(UINT nStringID) {
  if (CWnd* c = GetPane()->GetDlgItem(IDC_RPT_CAPTION)) c->SetWindowText(CStrUtil::LoadResourceString(nStringID));
}

void CReportLayoutStyle::SetAnchor(UINT nAreaID) {
  // The area's right edge follows the pane's width and the other edges stay. Panes that are no
  // CXTResizeDialog are left alone.
  if (auto* dlg = dynamic_cast<CXTResizeDialog*>(GetPane()); dlg && dlg->GetDlgItem(nAreaID))
    dlg->SetResize((int)nAreaID, 0, 0, 1, 0);
}

int CReportLayoutStyle::Apply() {
  // AddRow appends, so without this the old rows would stay in front and be laid out in place of
  // the new ones.
  m_pOwner->m_ctrlState.RemoveAll();
  BuildControlRows();
  CreateGrid(m_pOwner->m_gridOrders, IDC_RPT_ORDERS, FALSE);
  CreateGrid(m_pOwner->m_gridMatches, IDC_RPT_MATCHES, FALSE);
  SetCaption(m_pOwner->GetPaneFlag() == 1 && dynamic_cast<CTradeReportSplitLayoutStyle*>(this) ? 51040 : 51041);
  // Runs after both CreateGrid calls because the rows also hold the grids' IDs: this is what hides
  // the grid a style does not use.
  ApplyRowStates();
  // The same area control that Layout passes to LayoutTopRows for the stacked arrangement.
  SetAnchor(dynamic_cast<CTradeReportSplitLayoutStyle*>(this) &&
                    static_cast<CTradeReportSplitLayoutStyle*>(this)->IsStacked()
                ? IDC_RPT_AREA2
                : IDC_RPT_AREA);
  ApplyColumns();
  ApplyRecords();
  return 1;
}

// Builds no rows itself and relies on m_ctrlState being filled. Its loop only disables and hides;
// unlike ApplyRowStates it does not turn a control back on.
int CReportLayoutStyle::FinishSetup() {
  CreateGrid(m_pOwner->m_gridOrders, IDC_RPT_ORDERS, FALSE);
  CreateGrid(m_pOwner->m_gridMatches, IDC_RPT_MATCHES, FALSE);
  SetCaption(dynamic_cast<CTradeReportSplitLayoutStyle*>(this) ? 51040 : 51041);
  CWnd* pane = GetPane();
  for (const CCtrlLayoutRow& r : m_pOwner->m_ctrlState.rows)
    for (const CCtrlLayoutItem& it : r.items) {
      CWnd* c = pane->GetDlgItem(it.nID);
      if (!c || !c->GetSafeHwnd()) continue;
      if (!it.bEnabled) {
        c->EnableWindow(FALSE);
        // A disabled list button moves the request to a kind that is still offered. The walk goes
        // in row order and the last hit wins: the rows built here disable IDC_RPT_OVERSEAS, so a
        // pane with that control leaves the loop with kind 0.
        if (it.nID == IDC_RPT_STOCK || it.nID == IDC_RPT_FUTOPT) m_pOwner->m_nRequestedKind = 2;
        if (it.nID == IDC_RPT_OVERSEAS) m_pOwner->m_nRequestedKind = 0;
      }
      if (!it.bVisible) c->ShowWindow(SW_HIDE);
    }
  // The applied kind must be settled before SetupLists, which is given it.
  m_pOwner->m_nAppliedKind = m_pOwner->m_nRequestedKind;
  SetAnchor(IDC_RPT_AREA);
  m_pOwner->SetupLists(m_pOwner->m_nAppliedKind);
  return 1;
}

// Moves rc.top below the first nRows control rows, leaving in rc the space for the grids. If a row
// lays out 26 high from top 0, rc.top becomes 26. Without a built row the height of its area
// control is used. m_rcArea is kept because a stacked drag takes its bottom as the upper limit.
void CReportLayoutStyle::LayoutTopRows(CRect& rc, int nRows, UINT nAreaID) {
  m_rcArea = ChildRect(GetPane(), nAreaID);
  CCtrlLayout& state = m_pOwner->m_ctrlState;
  for (int i = 0; i < nRows; ++i) {
    int h = ChildRect(GetPane(), i == 0 ? IDC_RPT_AREA : IDC_RPT_ROW2).Height();
    if ((int)state.rows.size() > i) {
      CRect row(rc.left, rc.top, rc.right, rc.top + std::max(h, 1));
      h = state.rows[(size_t)i].Layout(&row, GetPane());
    }
    rc.top += h;
  }
  // In a pane lower than its rows, top has passed bottom; the rectangle becomes all zeros instead
  // of having a negative height.
  if (rc.IsRectEmpty()) rc.SetRectEmpty();
}

// Hides all columns, then shows the listed ones in list order. Columns are found by item index and
// not by position, since each move shifts positions: with {2, 3, 5, 4, 6}, item 5 goes to position
// 2 and item 4 to position 3.
void CReportLayoutStyle::ShowColumnList(CZephtReportCtrl* pGrid, const std::vector<int>& items) {
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetColumns()) return;
  CXTPReportColumns* cols = pGrid->GetColumns();
  for (int i = 0; i < cols->GetCount(); ++i) cols->GetAt(i)->SetVisible(FALSE);
  for (size_t i = 0; i < items.size(); ++i) {
    CXTPReportColumn* c = cols->Find(items[i]);
    if (!c) continue;
    c->SetVisible(TRUE);
    cols->ChangeColumnOrder((int)i, c->GetItemIndex());
  }
}

// Reorders without hiding anything: a column keeps its visible flag unless bAllVisible is set.
// Entries beyond the column count are ignored, so a 12-entry order on a 10-column grid uses its
// first 10.
void CReportLayoutStyle::ShowTableOrder(CZephtReportCtrl* pGrid, const std::vector<int>& order, BOOL bAllVisible) {
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetColumns()) return;
  CXTPReportColumns* cols = pGrid->GetColumns();
  const int n = cols->GetCount();
  for (int i = 0; i < n && i < (int)order.size(); ++i) {
    CXTPReportColumn* c = cols->Find(order[(size_t)i]);
    if (!c) continue;
    if (bAllVisible) c->SetVisible(TRUE);
    cols->ChangeColumnOrder(i, c->GetItemIndex());
  }
}

void CReportLayoutStyle::SetColumnCaption(CZephtReportCtrl* pGrid, int nItem, UINT nStringID) {
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetColumns()) return;
  if (CXTPReportColumn* c = pGrid->GetColumns()->Find(nItem)) c->SetCaption(CStrUtil::LoadResourceString(nStringID));
}

// Item 6 shows only while IsTradeSimType(0) is 0. Call it after ShowColumnList, which would
// otherwise set the column's visibility again. Without a deal manager the column stays as it is.
void CReportLayoutStyle::ApplySimulationRule(CZephtReportCtrl* pGrid) {
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetColumns() || !DealMgr()) return;
  if (CXTPReportColumn* c = pGrid->GetColumns()->Find(6)) c->SetVisible(DealMgr()->IsTradeSimType(0) == 0);
}

// ---- the quick report

BOOL CQuickReportGridLayoutStyle::IsMatches() const {
  // These layouts show the fills and all others the orders. The control rows and Layout both ask
  // here, so the visible grid is also the one that gets placed.
  const int n = m_nLayout;
  return n == 1 || n == 10 || n == 12 || n == 16 || n == 17 || n == 18;
}

BOOL CQuickReportGridLayoutStyle::KeepsPriceZeros() const {
  // One orders layout per kind, indexed by kind: 2, 15 and 14. Layout 15 under kind 0 therefore
  // gives FALSE.
  static const int kBothLists[3] = {2, 15, 14};
  const int kind = m_pOwner->m_nAppliedKind;
  return kind >= 0 && kind <= 2 && m_nLayout == kBothLists[kind];
}

void CQuickReportGridLayoutStyle::BuildControlRows() {
  // m and o are opposites, so exactly one grid is visible and enabled, and the select and action
  // controls go with the orders. The stock and futures buttons are hidden yet enabled, which keeps
  // FinishSetup from taking them as unavailable.
  const BOOL m = IsMatches(), o = !m;
  AddRow({{IDC_RPT_CAPTION, 0, 0, 0},     {IDC_RPT_STOCK, 0, 1, 0},  {IDC_RPT_FUTOPT, 0, 1, 0},
          {IDC_RPT_OVERSEAS, 0, 0, 0},    {IDC_RPT_MATCH_LABEL, 0, 0, 0}, {IDC_RPT_ACCOUNT, 1, 1, 0},
          {IDC_RPT_ACCOUNT_LABEL, 1, 1, 0}, {IDC_RPT_QUERY, 1, 1, 0}, {IDC_RPT_SELECT, o, o, 0},
          {IDC_RPT_ACTION, o, o, 0},      {IDC_RPT_PENDING, 1, 1, 0}, {IDC_RPT_VARIANT, 1, 1, 0}});
  AddRow({{IDC_RPT_ORDERS, o, o, 0}, {IDC_RPT_MATCHES, m, m, 0}});
}

int CQuickReportGridLayoutStyle::FinishSetup() {
  // Made here first so that both grids start hidden. The base class then finds them existing and
  // merely clears them; its own calls would create them visible.
  CreateGrid(m_pOwner->m_gridOrders, IDC_RPT_ORDERS, TRUE);
  CreateGrid(m_pOwner->m_gridMatches, IDC_RPT_MATCHES, TRUE);
  return CReportLayoutStyle::FinishSetup();
}

CRect CQuickReportGridLayoutStyle::Layout(CRect rc) {
  LayoutTopRows(rc, 1, IDC_RPT_AREA);
  CZephtReportCtrl& grid = IsMatches() ? m_pOwner->m_gridMatches : m_pOwner->m_gridOrders;
  // The grid takes all the remaining space and the caller gets an empty rectangle; if the grid was
  // not created, the space is handed back unused.
  if (grid.GetSafeHwnd()) {
    m_rcGrid = rc;
    Move(grid, m_rcGrid);
    rc.SetRectEmpty();
  }
  return rc;
}

void CQuickReportGridLayoutStyle::ApplyStockColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  CZephtReportCtrl* m = &m_pOwner->m_gridMatches;
  // The default orders list at the end of this method with items 0 and 17 added; likewise layout
  // 16 is layout 1 plus item 8.
  if (m_nLayout == 2) {
    ShowColumnList(o, {2, 3, 4, 5, 6, 7, 8, 10, 14, 12, 13, 0, 17});
    SetColumnCaption(o, 8, 51010);
    SetColumnCaption(o, 17, 61276);
    ApplySimulationRule(o);
  } else if (m_nLayout == 1) {
    ShowColumnList(m, {2, 3, 5, 4, 6});
  } else if (m_nLayout == 16) {
    ShowColumnList(m, {2, 3, 5, 4, 6, 8});
  } else {
    ShowColumnList(o, {2, 3, 4, 5, 6, 7, 8, 10, 14, 12, 13});
    SetColumnCaption(o, 8, 51010);
    ApplySimulationRule(o);
  }
}

void CQuickReportGridLayoutStyle::ApplyFutOptColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  CZephtReportCtrl* m = &m_pOwner->m_gridMatches;
  // Layout 15 has the same list as the side-by-side trade report, and the default list equals that
  // of the single trade report.
  if (m_nLayout == 15)
    ShowColumnList(o, {1, 2, 11, 0, 4, 3, 6, 5, 12, 8, 9, 10, 15});
  else if (m_nLayout == 12)
    ShowColumnList(m, {1, 3, 5, 4, 6});
  else if (m_nLayout == 18)
    ShowColumnList(m, {6, 3, 1, 5, 4, 2, 0});
  else
    ShowColumnList(o, {1, 2, 3, 4, 6, 5, 8, 9, 10, 11});
}

void CQuickReportGridLayoutStyle::ApplyOverseasColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  CZephtReportCtrl* m = &m_pOwner->m_gridMatches;
  static const std::vector<int> kOrder = {6, 3, 9, 2, 5, 4, 1, 10, 7, 8, 0, 11};
  if (m_nLayout == 14) {
    ShowColumnList(o, {0, 1, 4, 5, 6, 15, 7, 8, 11, 12, 9, 13, 2, 3, 14});
  } else if (m_nLayout == 10) {
    // Each column as its table entry says (the table's visible flags).
    ShowTableOrder(m, kOrder, FALSE);
  } else if (m_nLayout == 17) {
    // Layout 17 shows every column the order names and then takes item 8 away, so the hiding has
    // to come second.
    ShowTableOrder(m, kOrder, TRUE);
    if (CXTPReportColumn* c = m->GetSafeHwnd() ? m->GetColumns()->Find(8) : nullptr) c->SetVisible(FALSE);
  } else {
    ShowColumnList(o, {0, 1, 4, 5, 6, 15, 7, 8, 11, 9, 2});
  }
}

// ---- the trade report: the orders alone

void CTradeReportSingleLayoutStyle::BuildControlRows() {
  AddRow({{IDC_RPT_CAPTION, 0, 0, 0}, {IDC_RPT_STOCK, 1, 1, 0},   {IDC_RPT_FUTOPT, 1, 1, 0},
          {IDC_RPT_OVERSEAS, 0, 0, 0}, {IDC_RPT_MATCH_LABEL, 0, 0, 0}, {IDC_RPT_ACCOUNT, 1, 1, 0},
          {IDC_RPT_ACCOUNT_LABEL, 1, 1, 0}, {IDC_RPT_QUERY, 1, 1, 0}, {IDC_RPT_SELECT, 1, 1, 0},
          {IDC_RPT_ACTION, 1, 1, 0},  {IDC_RPT_PENDING, 1, 1, 0}, {IDC_RPT_LAYOUT, 1, 1, 0},
          {IDC_RPT_CLOSE, 1, 1, 2}});
  // The fills grid is created by Apply all the same; this entry keeps it hidden and disabled.
  AddRow({{IDC_RPT_ORDERS, 1, 1, 0}, {IDC_RPT_MATCHES, 0, 0, 0}});
}

CRect CTradeReportSingleLayoutStyle::Layout(CRect rc) {
  LayoutTopRows(rc, 1, IDC_RPT_AREA);
  if (m_pOwner->m_gridOrders.GetSafeHwnd()) {
    Move(m_pOwner->m_gridOrders, rc);
    rc.SetRectEmpty();
  }
  return rc;
}

void CTradeReportSingleLayoutStyle::ApplyStockColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  ShowColumnList(o, {2, 3, 13, 0, 4, 5, 6, 8, 7, 14, 10, 11, 12, 15, 17, 19});
  // Item 8 has a different heading here from the quick report's, 61273 in place of 51010.
  SetColumnCaption(o, 8, 61273);
  ApplySimulationRule(o);
}

void CTradeReportSingleLayoutStyle::ApplyFutOptColumns() {
  ShowColumnList(&m_pOwner->m_gridOrders, {1, 2, 3, 4, 6, 5, 8, 9, 10, 11});
}

void CTradeReportSingleLayoutStyle::ApplyOverseasColumns() {
  ShowColumnList(&m_pOwner->m_gridOrders, {0, 1, 5, 4, 6, 15, 7, 8, 9, 11, 12, 13, 2, 3, 14});
}

// ---- the trade report: both lists

void CTradeReportSplitLayoutStyle::BuildControlRows() {
  if (!m_bStacked) {
    AddRow({{IDC_RPT_CAPTION, 0, 0, 0}, {IDC_RPT_STOCK, 1, 1, 0},   {IDC_RPT_FUTOPT, 1, 1, 0},
            {IDC_RPT_OVERSEAS, 0, 0, 0}, {IDC_RPT_MATCH_LABEL, 0, 0, 0}, {IDC_RPT_ACCOUNT, 1, 1, 0},
            {IDC_RPT_ACCOUNT_LABEL, 1, 1, 0}, {IDC_RPT_QUERY, 1, 1, 0}, {IDC_RPT_SELECT, 1, 1, 0},
            {IDC_RPT_ACTION, 1, 1, 0},  {IDC_RPT_PENDING, 1, 1, 0}, {IDC_RPT_LAYOUT, 1, 1, 0},
            {IDC_RPT_CLOSE, 1, 1, 2}});
    AddRow({{IDC_RPT_ORDERS, 1, 1, 0}, {IDC_RPT_MATCHES, 1, 1, 0}});
    return;
  }
  AddRow({{IDC_RPT_CAPTION, 1, 1, 0}, {IDC_RPT_STOCK, 1, 1, 1}, {IDC_RPT_FUTOPT, 1, 1, 1},
          {IDC_RPT_OVERSEAS, 0, 0, 1}, {IDC_RPT_PENDING, 1, 1, 2}, {IDC_RPT_CLOSE, 0, 0, 2}});
  AddRow({{IDC_RPT_ACCOUNT, 1, 1, 0}, {IDC_RPT_ACCOUNT_LABEL, 1, 1, 0}, {IDC_RPT_QUERY, 1, 1, 0},
          {IDC_RPT_SELECT, 1, 1, 0}, {IDC_RPT_ACTION, 1, 1, 0}, {IDC_RPT_LAYOUT, 0, 0, 0}});
  // Layout passes the first two rows to LayoutTopRows. These last three give the visible and
  // enabled states, while Layout positions their windows itself.
  AddRow({{IDC_RPT_ORDERS, 1, 1, 0}});
  AddRow({{IDC_RPT_MATCH_LABEL, 1, 1, 0}});
  AddRow({{IDC_RPT_MATCHES, 1, 1, 0}});
}

BOOL CTradeReportSplitLayoutStyle::PrepareLayout() {
  auto* data = dynamic_cast<CTradeReportModeData*>(GetModeData());
  if (!data) return FALSE;
  // Each arrangement has its own stored ratio, so switching between them does not mix the
  // positions. A ratio of 0 or less means none is stored, and Layout then centres the divider.
  const double q = m_bStacked ? data->GetPaneRatio1() : data->GetPaneRatio2();
  m_bRatioPlaced = q > 0 ? 1 : 0;
  CRect c;
  GetPane()->GetClientRect(&c);
  if (m_bStacked) {
    const int y = (int)(c.Height() * q);
    m_rcSplitter = CRect(c.left, y, c.right, y + kSplitter);
  } else {
    // With a width of 800 and a ratio of 0.5 the divider starts at x 400. Layout still clamps this
    // and sets the final top and bottom.
    const int x = (int)(c.Width() * q), b = ChildRect(GetPane(), IDC_RPT_AREA).bottom;
    m_rcSplitter = CRect(x, b, x + kSplitter, c.bottom);
  }
  return TRUE;
}

BOOL CTradeReportSplitLayoutStyle::SaveRatio() {
  auto* data = dynamic_cast<CTradeReportModeData*>(GetModeData());
  if (!data) return FALSE;
  CRect c;
  GetPane()->GetClientRect(&c);
  // The reverse of PrepareLayout: left 400 in a width of 800 is stored as 0.5. A pane without size
  // stores 0, which avoids the division and reads back as no position.
  if (m_bStacked)
    data->SetPaneRatio1(c.Height() < 1 ? 0 : (double)m_rcSplitter.top / c.Height());
  else
    data->SetPaneRatio2(c.Width() < 1 ? 0 : (double)m_rcSplitter.left / c.Width());
  return TRUE;
}

CRect CTradeReportSplitLayoutStyle::Layout(CRect r) {
  LayoutTopRows(r, m_bStacked ? 2 : 1, m_bStacked ? IDC_RPT_AREA2 : IDC_RPT_AREA);
  CZephtReportCtrl& orders = m_pOwner->m_gridOrders;
  CZephtReportCtrl& matches = m_pOwner->m_gridMatches;
  if (!m_bStacked) {
    // A stored position is held between r.left and r.right less the divider; in a space narrower
    // than that the left edge wins. Otherwise it is centred: for 0 to 800, x is 398, the orders
    // end at 397 and the fills start at 403.
    int x = m_bRatioPlaced ? std::max((int)r.left, std::min((int)m_rcSplitter.left, (int)r.right - kSplitter))
                           : (int)(r.left + (r.right - r.left - kSplitter) / 2);
    if (!m_bRatioPlaced && x <= 0) x = 0;
    m_rcSplitter = CRect(x, r.top, x + kSplitter, r.bottom);
    Move(orders, CRect(r.left, r.top, m_rcSplitter.left - 1, r.bottom));
    Move(matches, CRect(m_rcSplitter.right + 1, r.top, r.right, r.bottom));
    return r;
  }
  const CRect t = ChildRect(GetPane(), IDC_RPT_LABEL_ROW);
  // The 7 is the fixed spacing used below: 1 above the divider, 5 for divider and gap, 1 under the
  // label row. With r from 50 to 457 and a label row of 20, h is 190: orders 50 to 240, divider at
  // 241, label row at 246, fills 267 to 457, again 190. A placed divider at 241 gives the same h,
  // so it does not creep on repeated layouts.
  int h = m_bRatioPlaced ? m_rcSplitter.top - r.top - 1 : (r.bottom + t.top - r.top - t.bottom - 7) / 2;
  if (h < 0) h = 0;
  Move(orders, CRect(r.left, r.top, r.right, r.top + h));
  r.top += h + 1;
  m_rcSplitter = CRect(r.left, r.top, r.right, r.top + kSplitter);
  r.top += 5;
  if (CWnd* label = GetPane()->GetDlgItem(IDC_RPT_MATCH_LABEL)) {
    // Kept for OnMouseMove, which needs the label row's height. Without a label control no height
    // is reserved.
    m_rcLabel = t;
    const CRect l = ChildRect(GetPane(), IDC_RPT_MATCH_LABEL);
    label->MoveWindow(t.left + 5, r.top + std::max(0, (t.Height() - l.Height()) / 2), l.Width(), l.Height());
    r.top += t.Height() + 1;
  }
  Move(matches, r);
  r.SetRectEmpty();
  return r;
}

void CTradeReportSplitLayoutStyle::OnPaint() {
  // A client DC leaves the update region as it is, so validating it is up to the caller.
  CClientDC dc(GetPane());
  CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  const CPoint mid = m_rcSplitter.CenterPoint();
  if (m_bStacked) {
    dc.MoveTo(m_rcSplitter.left, mid.y);
    dc.LineTo(m_rcSplitter.right, mid.y);
  } else {
    dc.MoveTo(mid.x, m_rcSplitter.top);
    dc.LineTo(mid.x, m_rcSplitter.bottom);
  }
  // pen is destroyed before dc, so it must be out of the device context by then.
  dc.SelectObject(old);
}

void CTradeReportSplitLayoutStyle::OnLButtonDown(UINT, int x, int y) {
  if (!m_rcSplitter.PtInRect(CPoint(x, y))) return;
  // Capture is the only sign of a drag in progress; OnMouseMove tests for it and no separate flag
  // exists.
  GetPane()->SetCapture();
  ::SetCursor(::LoadCursor(NULL, m_bStacked ? IDC_SIZENS : IDC_SIZEWE));
}

void CTradeReportSplitLayoutStyle::OnMouseMove(UINT, int x, int y) {
  if (m_rcSplitter.PtInRect(CPoint(x, y))) ::SetCursor(::LoadCursor(NULL, m_bStacked ? IDC_SIZENS : IDC_SIZEWE));
  CWnd* pane = GetPane();
  // Over the divider the cursor changes even without a drag; everything below moves windows and
  // needs the capture.
  if (CWnd::GetCapture() != pane) return;
  CRect c;
  pane->GetClientRect(&c);
  CZephtReportCtrl& orders = m_pOwner->m_gridOrders;
  CZephtReportCtrl& matches = m_pOwner->m_gridMatches;
  if (!m_bStacked) {
    const int b = ChildRect(pane, IDC_RPT_AREA).bottom;
    int nx = std::max((int)c.left, x);
    if (nx >= c.right - kSplitter) nx = c.right - kSplitter;
    m_rcSplitter = CRect(nx, b, nx + kSplitter, c.bottom);
    Move(orders, CRect(c.left, b + 1, m_rcSplitter.left - 1, c.bottom));
    Move(matches, CRect(m_rcSplitter.right + 1, b + 1, c.right, c.bottom));
  } else {
    // Keeps the divider between the top area and a label row's height above the bottom. With a 50,
    // bottom 457 and L 20, y 10 becomes 50 and y 600 becomes 437.
    const int a = m_rcArea.bottom, L = m_rcLabel.Height(), m = std::max(a, (int)c.bottom - L);
    const int ny = std::min(std::max(a, y), m);
    m_rcSplitter = CRect(c.left, ny, c.right, ny + kSplitter);
    Move(orders, CRect(c.left, a + 1, c.right, m_rcSplitter.top - 1));
    int y0 = m_rcSplitter.bottom + 1;
    if (CWnd* label = pane->GetDlgItem(IDC_RPT_MATCH_LABEL)) {
      const int d = std::min(L, (int)c.bottom - y0);
      const CRect l = ChildRect(pane, IDC_RPT_MATCH_LABEL);
      label->MoveWindow(l.left, y0 + std::max(0, (d - l.Height()) / 2), l.Width(), l.Height());
      y0 += d + 1;
    }
    Move(matches, CRect(c.left, y0, c.right, c.bottom));
  }
  // Repaints at once, so the line and grids keep up with the mouse.
  pane->InvalidateRect(NULL, TRUE);
  pane->UpdateWindow();
  // Marks the position as chosen so that the next Layout keeps it. SaveRatio reads m_rcSplitter
  // and so comes after the move; it runs on each drag step, not just at the end.
  m_bRatioPlaced = 1;
  SaveRatio();
}

void CTradeReportSplitLayoutStyle::ApplyStockColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  // Stacked, the grid has the full width and keeps its columns' own visible flags in table order;
  // side by side it gets a shorter fixed list.
  if (m_bStacked) {
    ShowTableOrder(o, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, FALSE);
    return;
  }
  ShowColumnList(o, {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13});
  SetColumnCaption(o, 8, 51010);
  ApplySimulationRule(o);
}

void CTradeReportSplitLayoutStyle::ApplyFutOptColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  if (m_bStacked)
    ShowTableOrder(o, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, FALSE);
  else
    ShowColumnList(o, {1, 2, 11, 0, 4, 3, 6, 5, 12, 8, 9, 10, 15});
}

void CTradeReportSplitLayoutStyle::ApplyOverseasColumns() {
  CZephtReportCtrl* o = &m_pOwner->m_gridOrders;
  static const std::vector<int> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Side by side the columns keep their flags; stacked, all are shown first and items 3, 14, 12
  // and 13 are hidden afterwards.
  if (!m_bStacked) {
    ShowTableOrder(o, kAll, FALSE);
    return;
  }
  ShowTableOrder(o, kAll, TRUE);
  for (int item : {3, 14, 12, 13})
    if (CXTPReportColumn* c = o->GetSafeHwnd() ? o->GetColumns()->Find(item) : nullptr) c->SetVisible(FALSE);
}
