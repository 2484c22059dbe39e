/*
 * Holds a basket of orders as rows of an editable grid and sends them one at a time or as a batch.
 * Orders come as copies from the trade bar, from AddOrders or from saved XML, and all of them pass
 * through AddOrderRow; from then on the row's order belongs to the view until DeleteRow or
 * ClearRows frees it. Adding a row also puts its symbols in the quote pool, so that a quote notice
 * can refresh the price cell. Grid edits travel from OnNotify to OnValueChanged, which changes the
 * order and then brings the row's dependent cells in line. A batch is checked as a whole, sent as
 * copies, and the broker's answers are written back before rows are dropped or reset.
 */
#include "ViewTradeM.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <afxdlgs.h>

#include "DealMgr.h"
#include "VeltTrade.h"
#include "Order.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "TradeColors.h"
#include "XTPPropExchange.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"
#include "zephStock.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

#include "BasketCells.h"

using namespace basket;

namespace {

// Built on the first call, so it does not depend on the order in which static objects of different
// files are set up.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

using Node = std::unique_ptr<CXTPPropExchangeXMLNode>;

// Texts of the basket's own (the older ids of these texts name others' texts here).
const UINT kIdsZeroVolume = 37465;
// Asked as a question by the delete button and by a row's own delete button; the Delete key
// removes the focused row without asking.
const UINT kIdsDeleteRows = 37466;
// Used as a format string with one argument, the path.
const UINT kIdsFileNotRead = 37467;
// Used as a format string with two arguments, the path and the reason; the reason is an empty
// string when there is no system error to show.
const UINT kIdsFileNotWritten = 37468;

// Columns of the basket: item, class, caption, width, sortable, alignment, editable, visible, auto size.
const ZephtReportColDef kColumns[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 37500, 36, 0, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 37508, 38, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 37502, 170, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColOT), 3, 37517, 80, -1, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColOT), 4, 37503, 80, -1, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColBS), 5, 37504, 100, -1, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 6, 37510, 96, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 7, 37505, 180, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 8, 37519, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColVol), 9, 37506, 96, 10, 1, 2, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColPrice), 10, 37520, 204, 10, 1, 2, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 11, 37511, 64, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColCheck), 12, 37516, 80, -1, 1, 1, 1, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 13, 37518, 38, -1, 0, 1, 0, 1, 0},
};

}  // namespace

// Tells whether an order of this deal kind belongs in a bar of this deal type, and which kind of
// account it needs. The account kind is set even when the answer is FALSE: deal type 1 with deal
// kind 6 gives 2 and TRUE, with deal kind 4 it gives 2 and FALSE. Callers must look at the result
// first.
BOOL BasketDealKindFits(int nDealType, int nDealKind, int& nAccountKind) {
  switch (nDealType) {
    case 0: nAccountKind = 1; return nDealKind == 0;
    case 1: nAccountKind = 2; return nDealKind == 1 || nDealKind == 2 || nDealKind == 3 || nDealKind == 6;
    case 4: nAccountKind = 3; return nDealKind == 4;
    case 5: nAccountKind = 1; return nDealKind == 5;
    default: nAccountKind = 0; return FALSE;
  }
}

// The record gets run-time type information only, since MakeRow builds it with new; the view also
// needs creation through its runtime class.
IMPLEMENT_DYNAMIC(CBasketTradeRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewTradeM, CViewTrade)

BEGIN_MESSAGE_MAP(CViewTradeM, CViewTrade)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_BASKET_TICKALL, OnTickAll)
  ON_BN_CLICKED(IDC_BASKET_UNTICKALL, OnUntickAll)
  ON_BN_CLICKED(IDC_BASKET_SIDEPRICE, OnSidePriceAll)
  ON_BN_CLICKED(IDC_BASKET_SEND, OnSendChecked)
  ON_BN_CLICKED(IDC_BASKET_DELETE, OnDeleteChecked)
  ON_BN_CLICKED(IDC_BASKET_LOAD, OnLoadBasket)
  ON_BN_CLICKED(IDC_BASKET_SAVE, OnSaveBasket)
  ON_MESSAGE(WM_TRADE_ACTION_VIEW, OnBasketTradeAction)
  ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
END_MESSAGE_MAP()

CViewTradeM::CViewTradeM(UINT nIDTemplate) : CViewTrade(nIDTemplate) {
  // A derived view's constructor runs after this one and can still choose another trade;
  // InstallPickers reads the final choice during OnCreate.
  m_tradeBar.SetTrade(TRADEBAR_STOCK);
  m_tradeBar.SetListMode(1);
}

CViewTradeM::~CViewTradeM() = default;

// ---- window

int CViewTradeM::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 from here makes the window's creation fail, so the base goes first and each later
  // step gives up the same way.
  if (CViewTrade::OnCreate(lpCreateStruct) == -1) return -1;
  m_pGrid = std::make_unique<CZephtReportCtrl>();
  if (!m_pGrid->CreateCtrl(this, IDC_VIEW_REPORT, CRect(0, 0, 0, 0))) {
    m_pGrid.reset();
    return -1;
  }
  if (!CreateColumns()) return -1;
  // Needs the columns made just before, because the pickers are attached to columns looked up by
  // item number.
  InstallPickers();
  // The rows' side, types, volume and price are edited in place.
  m_pGrid->AllowEdit(TRUE);
  // The keep option can be set before there is a window, so the check box takes over the stored
  // value here. A template without the box simply goes on using the member.
  if (CWnd* keep = GetDlgItem(IDC_BASKET_KEEP)) ::SendMessage(keep->m_hWnd, BM_SETCHECK, m_bKeepOrders ? BST_CHECKED : 0, 0);
  m_pGrid->SetFocus();
  // Registered last, when grid and columns are ready to take a quote; OnDestroy undoes it first.
  StockMgr()->AddNotifyWnd(this);
  return 0;
}

// The order matters: quote notices stop before the rows go, and the rows are cleared while the
// grid still exists, because ClearRows reaches the orders through the grid's records.
void CViewTradeM::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(this);
  ClearRows();
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  CViewTrade::OnDestroy();
}

void CViewTradeM::OnSize(UINT nType, int cx, int cy) {
  CViewTrade::OnSize(nType, cx, cy);
  LayoutGrid();
}

// Sizes can arrive while the window is still being created, before there is a grid, hence the
// early return. The grid normally starts at the bar's lower edge, but a placeholder control in the
// template overrides that with its own top. With a client height of 600, a bottom bar of 30 and
// the placeholder at 120, the grid gets a height of 450.
void CViewTradeM::LayoutGrid() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  int top = GetBarBottom();
  if (CWnd* place = GetDlgItem(IDC_BASKET_PLACE)) {
    CRect p;
    place->GetWindowRect(&p);
    ScreenToClient(&p);
    top = p.top;
  }
  const int bottom = rc.bottom - GetBottomBarHeight();
  // A view too short for the bars would give a negative height; the grid then gets zero.
  m_pGrid->MoveWindow(0, top, rc.Width(), std::max(0, bottom - top));
}

// While no usable area is left, nothing runs, not even the base's part, and m_bShifted stays
// unset, so a later call with a real size does the whole layout.
void CViewTradeM::OnInitialUpdate() {
  CRect rc;
  GetClientRect(&rc);
  SubtractBottomBar(&rc);
  if (rc.IsRectEmpty()) return;
  CViewTrade::OnInitialUpdate();
  if (!m_bShifted && GetDlgItem(IDC_BASKET_PLACE)) {
    // The buttons sit under the bar: moved down by its height once.
    m_bShifted = TRUE;
    ShiftControls(0, GetBarHeight());
  }
  // Has to follow the shift, since the placeholder that gives the grid its top is one of the
  // shifted controls.
  LayoutGrid();
  FitColumns(-1, 10);
  OnLayoutDone();
}

// Moves the button row by an offset in one batch. Suppose dy is 40 and the disabled side-price
// button stands at x 200 with width 80: a control at 290 goes to 210, one at 100 keeps its x, and
// both move down 40. With no gap to close, gapLeft stays INT_MAX and no control counts as right of
// it.
void CViewTradeM::ShiftControls(int dx, int dy) {
  // A disabled side-price button leaves no gap: what stands right of it
  // closes up by its width (once).
  int gapLeft = INT_MAX, gapWidth = 0;
  CWnd* side = GetDlgItem(IDC_BASKET_SIDEPRICE);
  if (side && !m_bGapClosed && !side->IsWindowEnabled()) {
    CRect r;
    side->GetWindowRect(&r);
    ScreenToClient(&r);
    gapLeft = r.left;
    gapWidth = r.Width();
    // Remembered because the controls keep their closed-up places; a second call would otherwise
    // pull them left again.
    m_bGapClosed = TRUE;
  }
  const std::vector<int> ids = GetShiftedControls();
  HDWP batch = ::BeginDeferWindowPos(static_cast<int>(ids.size()));
  for (int id : ids) {
    CWnd* w = GetDlgItem(id);
    if (!w) continue;
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    const int x = r.left + dx - (r.left > gapLeft ? gapWidth : 0);
    // DeferWindowPos returns null when it fails, and the batch must then be given up, so the
    // handle is tested before each use and before the final call.
    if (batch) batch = ::DeferWindowPos(batch, w->m_hWnd, NULL, x, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (batch) ::EndDeferWindowPos(batch);
}

// Ids that a template lacks are skipped by ShiftControls, so the list may name more than a given
// template holds.
std::vector<int> CViewTradeM::GetShiftedControls() const {
  // The template's whole button row (load and save too) stays together under the bar.
  return {IDC_BASKET_TICKALL, IDC_BASKET_UNTICKALL, IDC_BASKET_SIDEPRICE, IDC_BASKET_SEND, IDC_BASKET_DELETE,
          IDC_BASKET_SEND2,   IDC_BASKET_LOAD,      IDC_BASKET_SAVE,      IDC_BASKET_KEEP, IDC_BASKET_PLACE};
}

LRESULT CViewTradeM::OnPaintView() {
  return PaintBuffered(TRUE, GetColor(6), GetColor(4));
}

BOOL CViewTradeM::CreateColumns() {
  if (!BuildZephtReportColumns(m_pGrid.get(), kColumns, static_cast<int>(std::size(kColumns)))) return FALSE;
  CXTPReportColumns* cols = m_pGrid->GetColumns();
  // Each choice pairs a text with the trade type as its data; OnValueChanged finds the number
  // again through the text. The list order 0, 2, 1, 3 is the order of the choices only: type 2
  // still has text 37147.
  if (CXTPReportColumn* tt = cols->Find(3))
    for (int v : {0, 2, 1, 3}) tt->GetEditOptions()->AddConstraint(LoadText(37145 + v), v);
  // Only order type 0 is offered at first. A click on the cell replaces the list with what the
  // order's account may use.
  if (CXTPReportColumn* ot = cols->Find(4)) ot->GetEditOptions()->AddConstraint(LoadText(37153), 0);
  return TRUE;
}

void CViewTradeM::FitColumns(int nColumn, int nMin) {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  m_pGrid->AutoFitColumns(TRUE, ZephtAutoFitCol{nColumn, nMin});
}

void CViewTradeM::Repopulate() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->Populate();
}

// ---- settings

void CViewTradeM::SetViewID(int nID) {
  // Can run before or after the window exists. View 2 loses its price column and side-price
  // button, while columns 6, 11 and 12 are hidden in every view that uses this method.
  CViewTrade::SetViewID(nID);
  std::vector<std::pair<int, BOOL>> hide;
  if (nID == 2) {
    hide.push_back({m_nPriceEditColumn, FALSE});
    HideSidePrice();
  }
  for (int c : {6, 11, 12}) hide.push_back({c, FALSE});
  ApplyColumnVisibility(hide);
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->RedrawControl();
}

// Disabling is what matters for the layout, since ShiftControls looks for a disabled button, not a
// hidden one. Before the first layout the gap is closed by OnInitialUpdate; afterwards a shift by
// (0, 0) closes it without moving the row down again.
void CViewTradeM::HideSidePrice() {
  CWnd* w = GetDlgItem(IDC_BASKET_SIDEPRICE);
  if (!w) return;
  w->ShowWindow(SW_HIDE);
  w->EnableWindow(FALSE);
  // Laid out already: the row closes up now.
  if (m_bShifted) ShiftControls(0, 0);
}

void CViewTradeM::ApplyColumnVisibility(const std::vector<std::pair<int, BOOL>>& columns) {
  if (!m_pGrid || !m_pGrid->GetColumns()) return;
  for (const auto& [item, visible] : columns) {
    CXTPReportColumn* c = m_pGrid->GetColumns()->Find(item);
    // A column that is not found ends the pass, so the entries listed after it are not applied.
    if (!c) break;
    c->SetVisible(visible);
  }
}

BOOL CViewTradeM::IsListAccount(const CTradeAccountZepht* pAccount) {
  return pAccount && (pAccount->nKind == 0 || pAccount->nKind == 1 || pAccount->nKind == 4);
}

// The account column is worth its space only when there is a choice: accounts of kinds 0, 2 and 4
// give two listed ones and show it, kinds 0 and 2 give one and hide it. No service counts as no
// accounts. In a grid with a result column the account stands at item 3 instead of 2.
void CViewTradeM::ShowAccountColumn(LPCSTR lpszTSID) {
  if (!m_pGrid || !m_pGrid->GetColumns()) return;
  CTradeServiceZepht* service = DealMgr()->GetTradeService(lpszTSID);
  int listed = 0;
  for (int i = 0; service && i < service->GetAccountCount(); ++i) listed += IsListAccount(service->GetAccount(i)) ? 1 : 0;
  if (CXTPReportColumn* c = m_pGrid->GetColumns()->Find(m_nResultColumn >= 0 ? 3 : 2)) c->SetVisible(listed >= 2);
}

void CViewTradeM::OnTradeConnChanged(LPCSTR lpszTSID, BOOL bConnected) {
  for (int id : {IDC_BASKET_LOAD, IDC_BASKET_SAVE})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bConnected);
  // A lost connection empties the basket and frees its orders, whatever the keep option says.
  if (!bConnected) {
    ClearRows();
    FitColumns(-1, 10);
    Repopulate();
  }
  ShowAccountColumn(lpszTSID);
  CViewTrade::OnTradeConnChanged(lpszTSID, bConnected);
}

// Once the check box exists, its state is the true one, because a user's click is not copied into
// the member.
BOOL CViewTradeM::IsKeepOrders() const {
  if (CWnd* keep = GetDlgItem(IDC_BASKET_KEEP)) return ::SendMessage(keep->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  return m_bKeepOrders;
}

// Writes both places, so the value holds with or without a window.
void CViewTradeM::SetKeepOrders(BOOL bKeep) {
  m_bKeepOrders = bKeep;
  if (CWnd* keep = GetDlgItem(IDC_BASKET_KEEP)) ::SendMessage(keep->m_hWnd, BM_SETCHECK, bKeep ? BST_CHECKED : 0, 0);
}

// ---- rows

int CViewTradeM::GetRowCount() const {
  return m_pGrid && m_pGrid->GetRecords() ? m_pGrid->GetRecords()->GetCount() : 0;
}

// Null for an index out of range and for a record of another class, so callers test the result.
CStockTradeRec* CViewTradeM::GetRow(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetRowCount()) return nullptr;
  return dynamic_cast<CStockTradeRec*>(m_pGrid->GetRecords()->GetAt(nIndex));
}

// The pointers are borrowed from the rows and end with them; a caller must not delete them or hold
// them past a row's removal.
std::vector<COrder*> CViewTradeM::GetRowOrders() const {
  std::vector<COrder*> orders;
  for (int i = 0; i < GetRowCount(); ++i)
    if (CStockTradeRec* r = GetRow(i); r && r->GetOrder()) orders.push_back(r->GetOrder());
  return orders;
}

// Used once when a row is added and once when it goes, and both calls must work out the same keys.
// An order's symbols and trade type therefore decide what is taken out again. Type 8 pools its two
// symbols separately, type 10 pools one key made from both, and others pool the first symbol;
// empty symbols are skipped.
void CViewTradeM::PoolSymbols(const COrder& o, BOOL bAdd) {
  std::vector<CString> symbols;
  if (o.m_nTradeType == 8) symbols = {o.m_strSymbolID, o.m_strSymbolID2};
  else if (o.m_nTradeType == 10) symbols = {COrderUtil::MakeFutureMProdID(o.m_strSymbolID, o.m_strSymbolID2)};
  else symbols = {o.m_strSymbolID};
  for (const CString& s : symbols) {
    if (s.IsEmpty()) continue;
    if (bAdd) StockMgr()->AddPoolStockKey(s, 0);
    else StockMgr()->DelPoolStockKey(s);
  }
}

// Items are found by position, so they must be added in the order of kColumns: volume is item 9
// and the edited price item 10. An item put in between would shift every later index used in this
// class. The row takes the pointer itself, not a copy of the order.
CStockTradeRec* CViewTradeM::MakeRow(COrder* pOrder) {
  const COrder& o = *pOrder;
  auto* row = new CBasketTradeRec;
  row->SetOrder(pOrder);
  row->AddItem(CheckItem(m_bAddTicked));
  row->AddItem(new CZephtRecItemTextButtons(Buttons(ID_BASKET_ROW_DELETE, "X"), 34));
  row->AddItem(TextItem(AccountText(o)));
  // Texts exist here for types 0 to 3 only, so the type is held in that range: a type 8 order
  // shows text 37148, the one for 3.
  row->AddItem(TextItem(LoadText(37145 + std::clamp(o.m_nTradeType, 0, 3)), TRUE));
  row->AddItem(TextItem(LoadText(37153 + std::clamp(o.m_nOrderType, 0, 6)), TRUE));
  row->AddItem(TextItem(SideText(o.m_cBS), TRUE));
  row->AddItem(TextItem(""));
  row->AddItem(TextItem(o.FormatSymbolString()));
  row->AddItem(NumberItem(o.m_dLast));
  // The order stores its volume in single units, while the cell shows thousands, except for deal
  // kind 4 and trade type 1, which are shown as stored. A stored 5000 appears as 5, and 1500 as
  // 1.5.
  const int unit = o.m_nDealKind == 4 || o.m_nTradeType == 1 ? 1 : 1000;
  row->AddItem(VolumeItem(o.m_nVol / static_cast<double>(unit)));
  auto* price = PriceItem(o.m_dPrice, o.m_nTradeType != 2);
  price->SetCaption(PriceCaption(o));
  row->AddItem(price);
  row->AddItem(TextItem(""));
  row->AddItem(CheckItem(o.m_nPriceType == 5));
  row->AddItem(new CZephtRecItemTextButtons(Buttons(ID_BASKET_ROW_SEND, "Go"), 34));
  return row;
}

// On TRUE the row owns the order and the caller must let go of its own pointer; on FALSE the
// caller still holds it. Callers therefore keep the order in a unique_ptr and release it only
// after success.
BOOL CViewTradeM::AddOrderRow(COrder* pOrder) {
  if (!pOrder || !m_pGrid || !m_pGrid->GetRecords()) return FALSE;
  try {
    if (pOrder->m_cTIF == ' ' || pOrder->m_cTIF == 0) pOrder->m_cTIF = 'R';
    CStockTradeRec* row = MakeRow(pOrder);
    // The newest row goes on top: adding A and then B shows B above A.
    m_pGrid->GetRecords()->InsertAt(0, row);
    PoolSymbols(*pOrder, TRUE);
    // Must come after the symbols are pooled, because the price is read through the pooled key.
    RefreshRowPrice(row);
  } catch (...) {
    return FALSE;
  }
  Repopulate();
  FitColumns(m_nSymbolColumn, 60);
  return TRUE;
}

// The symbols are unpooled first, as they are read from the order about to be deleted. Clearing
// the record's pointer keeps it from naming a freed order while it is removed. Neither the row nor
// its order may be used after this call.
void CViewTradeM::DeleteRow(CStockTradeRec* pRow) {
  if (!pRow || !m_pGrid || !m_pGrid->GetRecords()) return;
  if (COrder* o = pRow->GetOrder()) {
    PoolSymbols(*o, FALSE);
    delete o;
    pRow->SetOrder(nullptr);
  }
  m_pGrid->GetRecords()->RemoveRecord(pRow);
}

// The orders are freed by hand, in the same steps as in DeleteRow, before the records are dropped
// together. Records without an order need no work of their own.
void CViewTradeM::ClearRows() {
  if (!m_pGrid || !m_pGrid->GetRecords()) return;
  CXTPReportRecords* records = m_pGrid->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i)
    if (auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i)); row && row->GetOrder()) {
      PoolSymbols(*row->GetOrder(), FALSE);
      delete row->GetOrder();
      row->SetOrder(nullptr);
    }
  records->RemoveAll();
}

// Adds copies, so the caller's orders are untouched. The first order without a default account or
// row ends the call with FALSE, and the rows added before it stay in the basket.
BOOL CViewTradeM::AddOrders(const std::vector<COrder>& orders) {
  for (const COrder& o : orders) {
    auto copy = std::make_unique<COrder>(o);
    if (!FillDefaultAccount(1, copy.get())) return FALSE;
    if (!AddOrderRow(copy.get())) return FALSE;
    copy.release();
  }
  Repopulate();
  return TRUE;
}

BOOL CViewTradeM::OnBarOrder(COrder* pOrder) {
  if (!CheckBarOrder(pOrder)) return FALSE;
  auto copy = std::make_unique<COrder>(*pOrder);
  if (!AddOrderRow(copy.get())) return FALSE;
  copy.release();
  FitColumns(-1, 10);
  Repopulate();
  return TRUE;
}

LRESULT CViewTradeM::OnBasketTradeAction(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case -2: {
      // The bar's order: this view takes a copy; the poster's order ends here.
      std::unique_ptr<COrder> order(reinterpret_cast<COrder*>(lParam));
      return OnBarOrder(order.get());
    }
    case -14: {
      // Unlike the single order above, the array and its orders are not freed here, only copied.
      // An order that fails its check is passed over and the next one is tried.
      auto* orders = reinterpret_cast<CPtrArray*>(lParam);
      if (!orders) return 0;
      for (INT_PTR i = 0; i < orders->GetSize(); ++i) {
        auto* o = static_cast<COrder*>(orders->GetAt(i));
        if (!o || !CheckBarOrder(o)) continue;
        auto copy = std::make_unique<COrder>(*o);
            // A row that cannot be made ends the whole batch; orders already added stay.
            if (!AddOrderRow(copy.get())) return 0;
        copy.release();
      }
      FitColumns(-1, 10);
      Repopulate();
      return 1;
    }
    default:
      return CViewTrade::OnTradeAction(wParam, lParam);
  }
}

// ---- prices

void CViewTradeM::RefreshRowPrice(CStockTradeRec* pRow) {
  // Leaves the cell as it was when there is no order, no number cell or no pooled key. Orders of
  // types 8 and 10 go to RefreshComboPrice, since a single symbol's quote does not give their
  // price.
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  if (!o) return;
  auto* item = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(m_nPriceColumn));
  if (!item) return;
  if (o->m_nTradeType == 8 || o->m_nTradeType == 10) {
    RefreshComboPrice(nullptr, pRow);
    return;
  }
  CStockKey* key = StockMgr()->GetPoolStockKey(o->m_strSymbolID);
  if (!key) return;
  CString text;
  const double now = StockMgr()->GetPriceNow(key, text, "");
  item->SetValue(now);
  item->SetCaption(text);
  // Kept in the order too, which is where MakeRow takes the cell's first value from.
  o->m_dLast = now;
}

// Updates the key once and then reads it for each matching row, so several orders in one symbol
// show the same quote. Symbols are compared without regard to case. Two-symbol orders of types 8
// and 10 are left out.
void CViewTradeM::RefreshPrices(LPCSTR lpszSymbol) {
  if (!lpszSymbol || !*lpszSymbol || GetRowCount() == 0) return;
  CStockKey* key = StockMgr()->GetPoolStockKey(lpszSymbol);
  if (!key) return;
  key->UpdateQuote();
  // Only the price cells of the symbol's rows on screen are painted again: a
  // quote on a long basket touches a few of its rows.
  CXTPReportRows* shown = m_pGrid->GetSafeHwnd() ? m_pGrid->GetRows() : nullptr;
  for (int i = 0; i < GetRowCount(); ++i) {
    CStockTradeRec* row = GetRow(i);
    COrder* o = row ? row->GetOrder() : nullptr;
    if (!o || o->m_nTradeType == 8 || o->m_nTradeType == 10 || o->m_strSymbolID.CompareNoCase(lpszSymbol) != 0) continue;
    RefreshRowPrice(row);
    CXTPReportRow* at = shown ? shown->Find(row) : nullptr;
    // A row that is not displayed gives an empty rectangle: its value has been updated, but there
    // is nothing to paint.
    const CRect cell = at ? at->GetItemRect(row->GetItem(m_nPriceColumn)) : CRect();
    if (!cell.IsRectEmpty()) m_pGrid->InvalidateRect(&cell, FALSE);
  }
}

// Only notices 3 to 5 with a symbol pointer count, and an empty basket ignores them. The text is
// read during the call and not kept.
LRESULT CViewTradeM::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  if (GetRowCount() && wParam >= 3 && wParam <= 5 && lParam) RefreshPrices(reinterpret_cast<LPCSTR>(lParam));
  return 0;
}

// ---- checks and sending

void CViewTradeM::ShowText(LPCSTR lpszText) { ShowMessageStr(this, lpszText, 0); }

void CViewTradeM::LogCheck(LPCSTR lpszKey, LPCSTR lpszText) { CZephLogMgr::WriteLog(GetLogName(), lpszKey, lpszText); }

BasketCheck CViewTradeM::CheckOrder(COrder& o) { return CheckBasketOrder(o, FALSE); }

// Returns the first rule the order breaks: the text id, the log key and whether its row should get
// the focus. A text id of 0 means it passed. The order is not only read: its flags may be reset,
// and GetOrderTDate works on it.
BasketCheck CViewTradeM::CheckBasketOrder(COrder& o, BOOL bBroker) {
  // The broker's basket stamps fresh flags, refuses a Hong Kong limit order
  // without a price and checks volumes against the symbol's own lot.
  if (bBroker) o.m_nFlag = 0x10;
  // Comes after the flags are reset, so for the broker's basket a stop bit found below can only
  // have been set by this call. Otherwise a bit already on the order counts as well.
  DealMgr()->GetOrderTDate(o);
  if (o.m_nFlag & 0x08) return {37021, "CHECK_STOP", FALSE};
  if (o.m_cBS == 'N') return {37453, "CHECK_BS", TRUE};
  // A zero price is refused only where the order needs one. Deal kind 0, trade type 0 and price
  // type 0 with price 0 is refused; with price type 1 it passes. Deal kind 3 needs a price only
  // when both legs have the same side.
  const BOOL zeroPrice = o.m_dPrice == 0 &&
                         (o.m_nDealKind == 5 || (o.m_nDealKind == 0 && o.m_nPriceType == 0 && o.m_nTradeType != 2) ||
                          ((o.m_nDealKind == 1 || o.m_nDealKind == 2) && o.m_nPriceType == 0) ||
                          (o.m_nDealKind == 3 && o.m_cBS == o.m_cBS2) ||
                          (bBroker && o.m_nDealKind == 4 && o.m_nPriceType != 4 && o.m_nTradeType != 2));
  if (zeroPrice) return {37452, "CHECK_PRICE", TRUE};
  // A key of this check's own, freed on return; it stays null outside the broker's basket.
  std::unique_ptr<CStockKey> key(bBroker ? StockMgr()->GetNewStockKey(o.m_strSymbolID) : nullptr);
  if (o.m_nVol == 0) return {kIdsZeroVolume, "CHECK_VOL", TRUE};
  if (!o.CheckVolValid(key.get())) return {59590, "CHECK_VOL", TRUE};
  // At least 1, because the next test divides by it.
  const int unit = bBroker ? std::max(1, o.GetVolUnit(key.get())) : 1000;
  // Deal kind 5 may be a whole number of units or less than one unit, but not a mix. With a unit
  // of 1000, both 2000 and 500 pass and 1500 is refused.
  if (o.m_nDealKind == 5 && o.m_nVol % unit && o.m_nVol >= unit) return {59590, "CHECK_ZERO", TRUE};
  return {};
}

int CViewTradeM::SendCheckedOrders() {
  // A press while the library sends (its waits let the button through) sends nothing more.
  if (DealMgr()->IsSending()) return 0;
  CArray<COrder*, COrder*> checked;
  std::vector<CStockTradeRec*> rows;
  for (int i = 0; i < GetRowCount(); ++i) {
    CStockTradeRec* row = GetRow(i);
    CXTPReportRecordItem* tick = row ? row->GetItem(0) : nullptr;
    if (row && row->GetOrder() && tick && tick->IsChecked()) {
      // Ties the order to its row for the time of the sending. The lists of orders and rows are
      // filled side by side, so one index serves both from here on.
      row->GetOrder()->m_pRow = row;
      checked.Add(row->GetOrder());
      rows.push_back(row);
    }
  }
  if (checked.GetSize() == 0) {
    const CString text = LoadText(37462);
    ShowMessageStr(this, text, 0);
    LogCheck("CHECK_SEL", text);
    return 0;
  }
  // Every ticked order is checked before any is sent: the first one that fails is shown and
  // logged, and nothing of the batch goes out.
  for (INT_PTR i = 0; i < checked.GetSize(); ++i) {
    const BasketCheck c = CheckOrder(*checked[i]);
    if (!c.nText) continue;
    const CString text = LoadText(c.nText);
    ShowText(text);
    LogCheck(c.pszKey, text);
    if (c.bFocusRow && m_pGrid) {
      m_pGrid->SetFocus();
      m_pGrid->FocusRecord(rows[i]);
    }
    return 0;
  }
  // The library works on copies, which must keep the order of the ticked list, because results are
  // carried back by index.
  CTypedPtrArray<CPtrArray, COrder*> copies;
  for (INT_PTR i = 0; i < checked.GetSize(); ++i) copies.Add(new COrder(*checked[i]));
  int sent = 0;
  // Without a main frame from the hooks, the view itself takes part in the sending, but no query
  // page is opened.
  CWnd* frame = GetTradeViewHooks().mainFrame ? GetTradeViewHooks().mainFrame(this) : nullptr;
  const int result = DealMgr()->SendOrder(copies, AUTH_OPTION(), &sent, frame ? frame : this);
  // An order the broker took carries its number: flag bit 0 marks it sent.
  for (INT_PTR i = 0; i < copies.GetSize(); ++i) {
    const COrder& c = *copies[i];
    if (!c.m_strOrderNo.IsEmpty() && c.m_nState != ORDER_STATE_REFUSED) checked[i]->m_nFlag |= 0x01;
    checked[i]->m_strOrderNo = c.m_strOrderNo;
    checked[i]->m_nState = c.m_nState;
    checked[i]->m_strErrCode = c.m_strErrCode;
    checked[i]->m_strErrMsg = c.m_strErrMsg;
  }
  for (INT_PTR i = 0; i < copies.GetSize(); ++i) delete copies[i];
  if (result && sent && GetViewOwner() && frame && GetTradeViewHooks().openQueryPage) {
    int page = 0, tab = 0;
    // One page is opened for the whole batch, chosen by its first order.
    GetQueryPage(*checked[0], page, tab);
    GetTradeViewHooks().openQueryPage(frame, page, tab, *checked[0]);
  }
  // Called while all orders and rows still exist and carry the broker's answers; the loop below
  // frees some of them.
  OnOrdersSent(checked, rows);
  const BOOL keep = IsKeepOrders();
  // With keep off, rows whose order is marked sent go and the rest are reset for another try. If
  // the second of three is refused, rows one and three disappear and the second stays.
  for (INT_PTR i = 0; i < checked.GetSize(); ++i) {
    if (!keep && (checked[i]->m_nFlag & 0x01))
      DeleteRow(rows[i]);
    else
      checked[i]->ResetNewOrderResData();
  }
  FitColumns(-1, 10);
  Repopulate();
  return result;
}

// The row's own button has its own set of checks, not CheckOrder's: it looks up no trade date, and
// deal kind 4 needs a price only for order type 12 with a price type other than 4. The first
// problem is shown and nothing is sent.
int CViewTradeM::SendRowOrder(CStockTradeRec* pRow) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  if (!o) return 0;
  o->m_pRow = pRow;
  UINT text = 0;
  if (o->m_cBS == 'N') text = 37453;
  else if (o->m_nVol == 0) text = kIdsZeroVolume;
  else if (!o->CheckVolValid(nullptr)) text = 59590;
  else if (o->m_dPrice == 0 &&
           (o->m_nDealKind == 5 || (o->m_nDealKind == 0 && o->m_nTradeType != 2 && o->m_nPriceType == 0) ||
            ((o->m_nDealKind == 1 || o->m_nDealKind == 2) && o->m_nPriceType == 0) ||
            (o->m_nDealKind == 3 && o->m_cBS == o->m_cBS2 && o->m_nPriceType == 0) ||
            (o->m_nDealKind == 4 && o->m_nOrderType == 12 && o->m_nPriceType != 4)))
    text = 37452;
  if (text) {
    ShowText(LoadText(text));
    return 0;
  }
  // The row's order itself is handed over here, not a copy as in the batch, so the results are
  // read straight from it.
  const BOOL sent = SendSingleOrder(o);
  if (!o->m_strOrderNo.IsEmpty() && o->m_nState != ORDER_STATE_REFUSED) o->m_nFlag |= 0x01;
  OnRowSent(pRow, *o);
  // Worked out before the result data is reset and before DeleteRow frees the order.
  const BOOL remove = sent && !IsKeepOrders() && (o->m_nFlag & 0x01);
  o->ResetNewOrderResData();
  if (remove) DeleteRow(pRow);
  Repopulate();
  FitColumns(-1, 10);
  return sent;
}

// ---- commands

void CViewTradeM::TickAll(BOOL bTick) {
  if (m_pGrid) m_pGrid->CheckColumnItems(bTick, 0);
  Repopulate();
}

// Works on every row, ticked or not. Trade type 2 is passed over, as its price cannot be edited.
void CViewTradeM::OnSidePriceAll() {
  for (int i = 0; i < GetRowCount(); ++i)
    if (CStockTradeRec* r = GetRow(i); r && r->GetOrder() && r->GetOrder()->m_nTradeType != 2)
      SetRowPriceTypeBySide(r, m_nPriceEditColumn, r->GetOrder()->m_cBS == 'B');
  Repopulate();
}

// The rows are gathered before the question and before any is removed, because each removal shifts
// the indexes of the rows behind it.
void CViewTradeM::OnDeleteChecked() {
  std::vector<CStockTradeRec*> ticked;
  for (int i = 0; i < GetRowCount(); ++i)
    if (CStockTradeRec* r = GetRow(i); r && r->GetItem(0) && r->GetItem(0)->IsChecked()) ticked.push_back(r);
  if (ticked.empty()) {
    ShowMessageStr(this, LoadText(37462), 0);
    return;
  }
  if (ShowMessageStr(this, LoadText(kIdsDeleteRows), 0x24) != IDYES) return;
  for (CStockTradeRec* r : ticked) DeleteRow(r);
  FitColumns(-1, 10);
  Repopulate();
}

// ---- the grid's notifications

BOOL CViewTradeM::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm || nm->idFrom != IDC_VIEW_REPORT) return CViewTrade::OnNotify(wParam, lParam, pResult);
  const UINT code = nm->code;
  // Only these notices carry a record item; the others (the in-place
  // button's, the keys') have structures of their own.
  const BOOL carriesItem = code == static_cast<UINT>(ZEPHT_RECITEM_NM_ACTION) ||
                           code == static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED) || code == static_cast<UINT>(NM_CLICK) ||
                           code == static_cast<UINT>(XTP_NM_REPORT_CHECKED);
  if (!carriesItem && code != static_cast<UINT>(NM_KEYDOWN) && code != static_cast<UINT>(XTP_NM_REPORT_COLUMNWIDTHCHANGED))
    return CViewTrade::OnNotify(wParam, lParam, pResult);
  // Cast only for the notices known to carry an item; reading another notice through this
  // structure would pick up unrelated memory.
  auto* item = carriesItem ? reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam) : nullptr;
  CStockTradeRec* row = item && item->pRow ? dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord()) : nullptr;
  const int index = item && item->pColumn ? item->pColumn->GetItemIndex() : -1;
  if (code == static_cast<UINT>(ZEPHT_RECITEM_NM_ACTION)) {
    // For a button in a cell, the x of the notice's point is not a position but the command id
    // that OnRowAction compares.
    if (row) OnRowAction(row, item->pt.x);
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (code == static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED)) {
    if (row && item->pItem) OnValueChanged(row, item->pItem, index);
    return TRUE;
  }
  if (code == static_cast<UINT>(NM_CLICK)) {
    if (row) OnItemClick(row, index);
    return TRUE;
  }
  // Nothing to store: the tick is read from the cell when it is needed.
  if (code == static_cast<UINT>(XTP_NM_REPORT_CHECKED)) return TRUE;
  if (code == static_cast<UINT>(NM_KEYDOWN)) {
    auto* key = reinterpret_cast<NMKEY*>(lParam);
    // Keys act on the focused row, not on the ticked ones. Space flips its tick, and Delete
    // removes it together with its order, so frow is dead after that.
    CXTPReportRow* focused = m_pGrid->GetFocusedRow();
    auto* frow = focused ? dynamic_cast<CStockTradeRec*>(focused->GetRecord()) : nullptr;
    if (!frow || !key) return TRUE;
    if (key->nVKey == VK_SPACE && frow->GetItem(0)) {
      frow->GetItem(0)->SetChecked(!frow->GetItem(0)->IsChecked());
      Repopulate();
    } else if (key->nVKey == VK_DELETE) {
      DeleteRow(frow);
      Repopulate();
    }
    return TRUE;
  }
  if (code == static_cast<UINT>(XTP_NM_REPORT_COLUMNWIDTHCHANGED)) {
    FitColumns(-1, 10);
    return TRUE;
  }
  return CViewTrade::OnNotify(wParam, lParam, pResult);
}

// Either command can free the row, so the caller must not touch it afterwards.
void CViewTradeM::OnRowAction(CStockTradeRec* pRow, int nCommand) {
  if (nCommand == ID_BASKET_ROW_SEND) {
    SendRowOrder(pRow);
  } else if (nCommand == ID_BASKET_ROW_DELETE) {
    if (ShowMessageStr(this, LoadText(kIdsDeleteRows), 0x24) != IDYES) return;
    DeleteRow(pRow);
    Repopulate();
  }
}

// Deal kinds 2 and 3 share a picker, and kind 0 has a second one for trade type 1. An unknown deal
// kind gives -1.
int CViewTradeM::VolumePickerKind(const COrder& o) {
  switch (o.m_nDealKind) {
    case 0: return o.m_nTradeType == 1 ? 1 : 0;
    case 1: return 2;
    case 2:
    case 3: return 4;
    case 4: return 6;
    case 5: return 9;
    default: return -1;
  }
}

// The numbering is not that of the volume pickers throughout: deal kind 5 is 7 here and 9 there.
int CViewTradeM::PricePickerKind(const COrder& o) {
  switch (o.m_nDealKind) {
    case 0: return o.m_nTradeType == 1 ? 1 : 0;
    case 1: return 2;
    case 2: return 4;
    case 3: return kNoPicker;  // a combination's price is the legs' difference: typed only
    case 4: return 6;
    case 5: return 7;
    default: return -1;
  }
}

// Sets the starting pickers from the bar's trade; clicks on rows may swap them later. Price type
// choices are set up only for the overseas bar.
void CViewTradeM::InstallPickers() {
  const int kind = m_tradeBar.GetTrade() == TRADEBAR_OVERSEAS ? 6 : 0;
  CXTPReportColumns* cols = m_pGrid ? m_pGrid->GetColumns() : nullptr;
  if (!cols) return;
  if (auto* vol = dynamic_cast<CZephtReportCol*>(cols->Find(m_nVolumeColumn))) {
    auto* picker = new CZephtVolPicker;
    picker->SetPickerType(kind);
    picker->SetMinLotSize(1);
    vol->SetPicker(picker);
    vol->GetEditOptions()->m_nMaxLength = 12;
  }
  if (auto* price = dynamic_cast<CZephtReportCol*>(cols->Find(m_nPriceEditColumn))) price->SetPicker(new CBasketPricePicker(kind));
  if (kind != 6) return;
  if (auto* price = dynamic_cast<CZephtRepColPrice*>(cols->Find(m_nPriceEditColumn))) {
    ITSConfig* config = DealMgr()->GetConfigObject(CDealMgr::GetActServiceTSID());
    SetUpOverseasPriceTypes(price, config);
    // The configuration object is handed out with a reference, which is given back once the column
    // is set up.
    if (config) config->Release();
  }
}

// The choices are hidden only when the setting was really read and is 0. Without a configuration,
// or when reading fails, they are offered.
void CViewTradeM::SetUpOverseasPriceTypes(CZephtRepColPrice* pColumn, ITSConfig* pConfig) {
  if (!pColumn) return;
  QUILLP_TRADE_UI_INFO ui{};
  if (pConfig && pConfig->GetTradeUISetting(&ui) && ui.nPriceButton == 0)
    pColumn->ShowPriceTypeChoices(FALSE);
  else
    pColumn->SetPriceTypeChoices(0);
}

// The result is FALSE when the column already has the right picker, so repeated clicks on similar
// rows build nothing. If the picker is 0, a volume click on an order of deal kind 0 and trade type
// 1 installs kind 1, and the next such click changes nothing.
BOOL CViewTradeM::UpdateRowPicker(const COrder& o, int nItem) {
  CXTPReportColumns* cols = m_pGrid ? m_pGrid->GetColumns() : nullptr;
  auto* column = cols ? dynamic_cast<CZephtReportCol*>(cols->Find(nItem)) : nullptr;
  if (!column) return FALSE;
  if (nItem == m_nVolumeColumn) {
    const int kind = VolumePickerKind(o);
    auto* now = dynamic_cast<CZephtVolPicker*>(column->GetPicker());
    if (now && now->GetPickerType() == kind) return FALSE;
    auto* picker = new CZephtVolPicker;
    picker->SetPickerType(kind);
    picker->SetMinLotSize(1);
    return column->SetPicker(picker);
  }
  if (nItem != m_nPriceEditColumn) return FALSE;
  const int kind = PricePickerKind(o);
  auto* now = dynamic_cast<CBasketPricePicker*>(column->GetPicker());
  if (kind == kNoPicker) return now ? column->SetPicker(nullptr, TRUE) : FALSE;
  if (now && now->GetPickerType() == kind) return FALSE;
  return column->SetPicker(new CBasketPricePicker(kind));
}

// An order that names no service uses the active one. Text and data come from the same number: the
// choices 0, 5 and 6 get the texts 37153, 37158 and 37159.
void CViewTradeM::RebuildOrderTypes(const COrder& o, int nItem) {
  CXTPReportColumn* column = m_pGrid && m_pGrid->GetColumns() ? m_pGrid->GetColumns()->Find(nItem) : nullptr;
  if (!column) return;
  CXTPReportRecordItemConstraints* choices = column->GetEditOptions()->GetConstraints();
  choices->RemoveAll();
  for (int v : OrderTypeChoices(o.m_strTSID.IsEmpty() ? CString(CDealMgr::GetActServiceTSID()) : o.m_strTSID, o.m_strAccount))
    column->GetEditOptions()->AddConstraint(LoadText(37153 + v), v);
}

// An account without credit, or an unknown service, gets order type 0 alone, and the configuration
// is not even fetched. When fetched, it is released after the choices are worked out.
std::vector<int> CViewTradeM::OrderTypeChoices(LPCSTR lpszTSID, LPCSTR lpszAccount) {
  CTradeServiceZepht* service = DealMgr()->GetTradeService(lpszTSID);
  const int credit = service ? service->AccCreditType(lpszAccount) : 0;
  if (credit <= 0) return {0};
  ITSConfig* config = DealMgr()->GetConfigObject(lpszTSID);
  std::vector<int> choices = OrderTypeChoicesFor(credit, config);
  if (config) config->Release();
  return choices;
}

std::vector<int> CViewTradeM::OrderTypeChoicesFor(int nCreditType, ITSConfig* pConfig) {
  if (nCreditType <= 0) return {0};
  // Credit without a configuration gives an empty list, which is not the same as the single choice
  // 0 of an account without credit.
  if (!pConfig) return {};
  // The service's credit kind: 2 trades the five kinds, others cash, margin and short.
  char kind[16] = {};
  if (pConfig->GetValue("CreditKind", kind, sizeof kind) && std::strcmp(kind, "2") == 0) return {0, 1, 2, 3, 4};
  return {0, 5, 6};
}

// Pickers and choices belong to the column and are shared by all its rows, so they are fitted to
// the clicked row's order at each click.
void CViewTradeM::OnItemClick(CStockTradeRec* pRow, int nItem) {
  const COrder* o = pRow ? pRow->GetOrder() : nullptr;
  if (!o) return;
  if (nItem == GetOrderTypeColumn())
    RebuildOrderTypes(*o, nItem);
  else if (nItem == m_nVolumeColumn || nItem == m_nPriceEditColumn)
    UpdateRowPicker(*o, nItem);
}

// Trade type 1 counts volume in ones, types 0 and 2 in thousands of units, so the stored number is
// converted on a change between them. From 1 to 0, a volume of 600 is first held to 499 and
// becomes 499000; from 0 to 1, 5000 becomes 5 and 800 becomes 0. Between 0 and 2 the volume stays.
void CViewTradeM::ApplyTradeTypeChange(COrder& o, int nNewType, double dFitPrice) {
  const int old = o.m_nTradeType;
  if (old == 1 && (nNewType == 0 || nNewType == 2))
    o.m_nVol = std::min(o.m_nVol, 499) * 1000;
  else if ((old == 0 || old == 2) && nNewType == 1)
    o.m_nVol /= 1000;
  o.m_nTradeType = nNewType;
  if (nNewType == 1) o.m_nOrderType = 0;
  if (nNewType == 2) o.m_nPriceType = 0;
  // Only price type 0 outside trade type 2 carries a price of its own; in every other case a price
  // left from before is cleared.
  o.m_dPrice = o.m_nPriceType == 0 && nNewType != 2 ? dFitPrice : 0;
}

// Turns the typed number into the stored volume and leaves the order alone when it does not fit.
// With a unit of 1000, 3 becomes 3000, 1.5 is a bad lot and -2 a bad volume. Zero is accepted here
// and refused only at sending.
BOOL CViewTradeM::ApplyGridVolume(COrder& o, double dValue, int& nError) {
  const int unit = o.m_nDealKind == 4 || o.m_nTradeType == 1 ? 1 : 1000;
  if (std::floor(dValue) != dValue || dValue < 0) {
    nError = dValue > 0 ? ORDER_CHECK_BAD_LOT : ORDER_CHECK_BAD_VOLUME;
    return FALSE;
  }
  o.m_nVol = static_cast<int>(dValue) * unit;
  nError = 0;
  return TRUE;
}

// Price type 1 is for buying and 2 for anything else. The price is cleared only if the symbol is
// pooled; otherwise the old number stays in order and cell, and only the type and caption change.
void CViewTradeM::SetRowPriceTypeBySide(CStockTradeRec* pRow, int nColumn, BOOL bBuy) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  auto* item = pRow ? dynamic_cast<CBasketSpinItem*>(pRow->GetItem(nColumn)) : nullptr;
  if (!o || !item) return;
  o->m_nPriceType = bBuy ? 1 : 2;
  if (StockMgr()->GetPoolStockKey(o->m_strSymbolID)) {
    o->m_dPrice = 0;
    item->SetValue(0);
  }
  item->SetCaption(PriceCaption(*o));
}

void CViewTradeM::SetRowPriceType(CStockTradeRec* pRow, int nColumn, int nPriceType) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  auto* item = pRow ? dynamic_cast<CBasketSpinItem*>(pRow->GetItem(nColumn)) : nullptr;
  if (!o || !item) return;
  // Types 1 to 4 are kept and any other number falls back to 0.
  o->m_nPriceType = nPriceType >= 1 && nPriceType <= 4 ? nPriceType : 0;
  if (StockMgr()->GetPoolStockKey(o->m_strSymbolID)) {
    o->m_dPrice = 0;
    item->SetValue(0);
  }
  item->SetCaption(PriceCaption(*o));
}

// A negative choice means that none was made; the FALSE tells OnValueChanged to treat the cell's
// value as typed. A positive one sets that price type, and 0 goes back to a price of its own,
// filled with the fitting price for the order's side, or 0 without a pooled key.
BOOL CViewTradeM::ApplyChosenPriceType(CStockTradeRec* pRow, int nColumn, int nChosen) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  auto* item = pRow ? dynamic_cast<CBasketSpinItem*>(pRow->GetItem(nColumn)) : nullptr;
  if (nChosen < 0 || !o || !item) return FALSE;
  if (nChosen > 0) {
    SetRowPriceType(pRow, nColumn, nChosen);
    return TRUE;
  }
  CStockKey* key = StockMgr()->GetPoolStockKey(o->m_strSymbolID);
  o->m_nPriceType = 0;
  o->m_dPrice = key ? COrderUtil::GetFitPrice(key, o->m_cBS) : 0;
  item->SetValue(o->m_dPrice);
  item->SetCaption(PriceCaption(*o));
  return TRUE;
}

// Flips between price type 4 with price 0 and price type 0 with a calculated price. The caption is
// the plain number here, not PriceCaption's text.
void CViewTradeM::ToggleHKMarketPrice(CStockTradeRec* pRow, int nColumn) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  auto* item = pRow ? dynamic_cast<CBasketSpinItem*>(pRow->GetItem(nColumn)) : nullptr;
  if (!o || !item) return;
  if (o->m_nPriceType != 4) {
    o->m_nPriceType = 4;
    o->m_dPrice = 0;
  } else {
    o->m_nPriceType = 0;
    o->m_dPrice = COrder::CalcPricePT4HK(StockMgr()->GetPoolStockKey(o->m_strSymbolID), 0, o->m_cBS == 'B');
  }
  item->SetValue(o->m_dPrice);
  CString text;
  text.Format("%g", o->m_dPrice);
  item->SetCaption(text);
}

void CViewTradeM::OnValueChanged(CStockTradeRec* pRow, CXTPReportRecordItem* pItem, int nItem) {
  COrder* o = pRow->GetOrder();
  if (!o) return;
  CXTPReportColumn* column = m_pGrid->GetColumns()->Find(nItem);
  // The cell holds only a text, so the number behind it is found by searching the column's choices
  // for that caption. No match gives -1, and the order is left as it is.
  auto choice = [&]() -> int {
    CXTPReportRecordItemConstraint* c =
        column ? column->GetEditOptions()->FindConstraint(static_cast<LPCSTR>(pItem->GetCaption(column))) : nullptr;
    return c ? static_cast<int>(c->m_dwData) : -1;
  };
  if (nItem == 5) {
    // The data of the side choices is the character code itself.
    const int side = choice();
    if (side == 'B' || side == 'S') o->m_cBS = static_cast<char>(side);
  } else if (nItem == 4) {
    if (const int ot = choice(); ot >= 0) o->m_nOrderType = ot;
  } else if (nItem == 3) {
    const int tt = choice();
    if (tt >= 0) {
      CStockKey* key = StockMgr()->GetPoolStockKey(o->m_strSymbolID);
      ApplyTradeTypeChange(*o, tt, key ? COrderUtil::GetFitPrice(key, o->m_cBS) : 0);
      // Taken after the trade type has changed, so the cell uses the new type's unit: an order
      // going from 0 to 1 with 5000 has a stored 5 and shows 5.
      const int unit = o->m_nDealKind == 4 || o->m_nTradeType == 1 ? 1 : 1000;
      if (auto* vol = dynamic_cast<CBasketSpinItem*>(pRow->GetItem(m_nVolumeColumn))) vol->SetValue(o->m_nVol / unit);
      if (auto* price = dynamic_cast<CBasketSpinItem*>(pRow->GetItem(m_nPriceEditColumn))) {
        price->SetEditable(tt != 2);
        price->SetValue(o->m_dPrice);
        price->SetCaption(PriceCaption(*o));
      }
      if (CXTPReportRecordItem* ot = pRow->GetItem(4)) {
        // Trade type 1 allows order type 0 alone, which the change has just set, so its cell is
        // closed to editing.
        ot->SetEditable(tt != 1);
        ot->SetCaption(LoadText(37153 + o->m_nOrderType));
      }
    }
  } else if (nItem == m_nVolumeColumn) {
    auto* vol = dynamic_cast<CBasketSpinItem*>(pItem);
    int error = 0;
    if (vol && !ApplyGridVolume(*o, vol->GetValue(), error)) {
      ShowText(COrderUtil::OrderCheckErrorString(error, o->m_strSymbolID, 999));
      const int unit = o->m_nDealKind == 4 || o->m_nTradeType == 1 ? 1 : 1000;
      // The order still has its former volume, so the cell goes back to it: with 3000 stored, a
      // typed 2.5 shows the message and then 3 again.
      vol->SetValue(o->m_nVol / unit);
    }
  } else if (nItem == m_nPriceEditColumn) {
    auto* price = dynamic_cast<CBasketSpinItem*>(pItem);
    // Asked first, because a chosen price type takes the place of whatever number stands in the
    // cell.
    if (price && ApplyChosenPriceType(pRow, nItem, price->TakeChosenPriceType())) {
      // one of the column's price types
    } else if (price && o->m_nDealKind == 4 && price->GetValue() >= ORDER_MARKET_PRICE) {
      ToggleHKMarketPrice(pRow, nItem);
    } else if (price) {
      // A typed price ends any special price type the row had.
      o->m_nPriceType = 0;
      o->m_dPrice = price->GetValue();
      price->SetCaption(PriceCaption(*o));
    }
  }
  m_pGrid->RedrawControl();
}

// ---- persistence

void CViewTradeM::DoPropExchange(CXTPPropExchangeXMLNode* pNode) {
  // Saving and loading share this path. When saving, the old section is emptied first, so entries
  // that are no longer written do not linger; when loading, the exchanged value is put back into
  // the member and the check box.
  if (!pNode) return;
  CViewTrade::DoPropExchange(pNode);
  {
    if (!pNode->IsLoading()) {
      Node ui(pNode->GetSection("UserUI"));
      ui->EmptySection();
    }
    Node ui(pNode->GetSection("UserUI"));
    ui->SetCompactMode(TRUE);
    DWORD keep = IsKeepOrders() ? 1 : 0;
    PX_DWord(ui.get(), "KeepOrder", keep, 0);
    if (pNode->IsLoading()) SetKeepOrders(keep != 0);
  }
  ExchangeOrders(pNode);
}

// Rows without an order are left out, so ExchangeOrders may use each order without testing it.
std::vector<CStockTradeRec*> CViewTradeM::RowsToSave() const {
  std::vector<CStockTradeRec*> rows;
  for (int i = 0; i < GetRowCount(); ++i)
    if (CStockTradeRec* r = GetRow(i); r && r->GetOrder()) rows.push_back(r);
  return rows;
}

// Account id and name are taken from the account found, so an order matched by name gets that
// account's present id, and one matched by id gets its name.
BOOL CViewTradeM::AcceptLoadedOrder(COrder& o) {
  const CTradeAccountZepht* match = FindLoadAccount(o, FALSE);
  if (!match) return FALSE;
  o.m_strAccount = match->strID;
  o.m_strAccountName = match->strName;
  return TRUE;
}

// Finds the active service's account that a stored order may use, or null. Deal kind, symbols and
// account must all fit, and the first matching account wins. Service, branch and user are written
// to the order only on a match; id and name are left to the caller.
const CTradeAccountZepht* CViewTradeM::FindLoadAccount(COrder& o, BOOL bById) {
  int accountKind = 0;
  CTradeBar* bar = GetServingBar();
  const int dealType = bar ? bar->GetDealType() : m_tradeBar.GetDealType();
  if (!BasketDealKindFits(dealType, o.m_nDealKind, accountKind)) return nullptr;
  const BOOL twoLegs = o.m_nDealKind == 3 || o.m_nDealKind == 6;
  // The market-data proxy knows the symbol (both legs of a two-leg order).
  SymbolInfo info{};
  if (!VeltGetTradeSymbolInfo2(o.m_strSymbolID, &info)) return nullptr;
  if (twoLegs && !VeltGetTradeSymbolInfo2(o.m_strSymbolID2, &info)) return nullptr;
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  const CTradeAccountZepht* match = nullptr;
  for (int i = 0; service && i < service->GetAccountCount() && !match; ++i) {
    const CTradeAccountZepht* a = service->GetAccount(i);
    // The library's order element carries the account id but not its name: the id stands in then.
    const BOOL same = bById || o.m_strAccountName.IsEmpty() ? std::strcmp(a->strID, o.m_strAccount) == 0
                                                            : std::strcmp(a->strName, o.m_strAccountName) == 0;
    if (a->nKind == accountKind && same) match = a;
  }
  if (!match) return nullptr;
  o.m_strTSID = service->m_strTSID;
  o.m_strBranch = match->strBranch;
  o.m_strUserID = match->strUserID;
  o.m_strKeyTemplate.Empty();
  return match;
}

void CViewTradeM::ExchangeOrders(CXTPPropExchangeXMLNode* pNode) {
  if (!pNode) return;
  if (!pNode->IsLoading()) {
    {
      // Emptied through a node of its own, which is closed before the section is opened again for
      // writing.
      Node clear(pNode->GetSection("Orders"));
      clear->EmptySection();
    }
    Node orders(pNode->GetSection("Orders"));
    const std::vector<CStockTradeRec*> rows = RowsToSave();
    std::unique_ptr<CXTPPropExchangeEnumerator> e(orders->GetEnumerator("Order"));
    POSITION pos = e->GetPosition(static_cast<DWORD>(rows.size()));
    for (CStockTradeRec* r : rows) {
      if (!pos) break;
      Node item(e->GetNext(pos));
      item->SetCompactMode(TRUE);
      // Writing goes through a copy, so the exchange cannot alter the order in the row.
      COrder copy(*r->GetOrder());
      copy.DoPropExchange(item.get());
    }
    return;
  }
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  // Without an account no stored order could be matched, so loading ends here and OnOrdersLoaded
  // is not called.
  if (!service || service->GetAccountCount() == 0) return;
  if (!pNode->IsSectionExists("Orders")) return;
  Node orders(pNode->GetSection("Orders"));
  std::unique_ptr<CXTPPropExchangeEnumerator> e(orders->GetEnumerator("Order"));
  int read = 0, kept = 0;
  for (POSITION pos = e->GetPosition(); pos;) {
    Node item(e->GetNext(pos));
    item->SetCompactMode(TRUE);
    auto order = std::make_unique<COrder>();
    order->DoPropExchange(item.get());
    ++read;
    // A refused order is freed here but has already been counted: of five read, two without a
    // matching account leave three kept, and OnOrdersLoaded gets both numbers.
    if (!AcceptLoadedOrder(*order)) continue;
    if (AddOrderRow(order.get())) {
      order.release();
      ++kept;
    }
  }
  FitColumns(-1, 10);
  Repopulate();
  OnOrdersLoaded(read, kept);
}

// An empty result means that the folder could not be made, and the load and save commands then
// stop.
CString CViewTradeM::GetBasketFolder(BOOL bCreate) {
  CString folder;
  folder.Format("%s\\%s", zwin::ProgramDir().c_str(), "User\\OrderBucket");
  const std::string posix = zwin::ToPosixPath(static_cast<LPCSTR>(folder));
  if (bCreate && !zwin::MakeDirs(posix, 0755)) return CString();
  return folder;
}

BOOL CViewTradeM::LoadBasketFile(LPCSTR lpszPath, CString& strError) {
  // Read and parsed before the rows change: a file that does not parse keeps them.
  CXTPPropExchangeXMLNode root(TRUE, NULL, "FinloOrdersFile");
  if (!lpszPath || !root.LoadFromFile(lpszPath) || !root.OnBeforeExchange()) {
    strError.Format(LoadText(kIdsFileNotRead), lpszPath ? lpszPath : "");
    return FALSE;
  }
  // From here the file replaces the basket, even when none of its orders finds an account.
  ClearRows();
  Repopulate();
  ExchangeOrders(&root);
  return TRUE;
}

BOOL CViewTradeM::SaveBasketFile(LPCSTR lpszPath, CString& strError) {
  CXTPPropExchangeXMLNode root(FALSE, NULL, "FinloOrdersFile");
  if (!lpszPath || !root.OnBeforeExchange()) {
    strError.Format(LoadText(kIdsFileNotWritten), lpszPath ? lpszPath : "", "");
    return FALSE;
  }
  // Builds the XML in memory only, from the same exchange that the settings use. The file is
  // written afterwards, in one piece.
  ExchangeOrders(&root);
  root.SetCompactMode(FALSE);
  root.SetEncoding("big5");
  const CString text = root.GetXML();
  // Gives 0 on success and otherwise an error number that strerror can put into words for the
  // message and the log.
  const int error = zwin::WriteFileBeside(zwin::ToPosixPath(lpszPath), std::string_view(text, text.GetLength()), 0644);
  if (error) {
    strError.Format(LoadText(kIdsFileNotWritten), lpszPath, std::strerror(error));
    Log()(8).Write("CViewTradeM::SaveBasketFile - %s not written: %s", lpszPath, std::strerror(error));
    return FALSE;
  }
  return TRUE;
}

namespace {
CString PromptBasketFile(CWnd* pParent, BOOL bOpen, LPCSTR lpszFolder) {
  const DWORD flags = 0x89002;
  CFileDialog dlg(bOpen, "*.xml", NULL, flags, "Orders Data(*.xml)|*.xml||", pParent);
  // The dialog keeps only the pointer, so the folder text must live until DoModal returns; the
  // callers' strings do.
  dlg.m_ofn.lpstrInitialDir = lpszFolder;
  if (dlg.DoModal() != IDOK) return CString();
  return dlg.GetPathName();
}
}  // namespace

void CViewTradeM::OnLoadBasket() {
  const CString folder = GetBasketFolder(TRUE);
  if (folder.IsEmpty()) return;
  const CString path = PromptBasketFile(this, TRUE, folder);
  if (path.IsEmpty()) return;
  // The wait cursor starts only after the dialog has closed.
  CWaitCursor wait;
  CString error;
  if (!LoadBasketFile(path, error)) ShowText(error);
}

// A cancelled dialog or a folder that cannot be made ends the command without a message; only a
// failed save is shown.
void CViewTradeM::OnSaveBasket() {
  const CString folder = GetBasketFolder(TRUE);
  if (folder.IsEmpty()) return;
  const CString path = PromptBasketFile(this, FALSE, folder);
  if (path.IsEmpty()) return;
  CWaitCursor wait;
  CString error;
  if (!SaveBasketFile(path, error)) ShowText(error);
}
