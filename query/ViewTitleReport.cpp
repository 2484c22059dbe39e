/*
 * Drives a view around one report grid whose rows point to heap orders, with the same steps
 * serving record grids (orders held in the rows) and virtual grids (orders fetched by index
 * through virtual methods). A click goes from OnNotify to RunRowCommand and a default command
 * enters at RunDefaultCommand; both end in RunCommand, which checks, builds and sends the orders
 * through overridable steps. Quotes go through the shared stock pool: a symbol must have a pool
 * key before UpdateGridQuote can change its rows. Row orders are freed by ClearReport, which works
 * only while the grid has a window. The CSV exports ask for a path, build the whole text in memory
 * and then write it.
 */
#include "ViewTitleReport.h"

#include <afxdlgs.h>
#include <shlobj.h>
#include <XTPReportRecordItem.h>
#include <XTPReportRow.h>
#include <zwin/Path.h>

#include <algorithm>
#include <cstdio>

#include "DealMgr.h"
#include "ModalGuard.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "VeltProxy.h"
#include "XTPDrawHelpers.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"
#include "ZephtRecItem.h"
#include "zephCommon.h"
#include "zephStock.h"

namespace {
// The log object is built on the first call, so its use doesn't depend on the order in which
// static objects are initialised.
CZephLog& Log() {
  static CZephLog log;
  return log;
}


// While this is null, PromptCsvPath shows the real file dialog. When set, it is called with the
// parent and the start folder, and neither the modal guard nor the dialog is reached.
CViewTitleReport::CsvPrompt g_csvPrompt = nullptr;
}  // namespace

IMPLEMENT_DYNCREATE(CViewTitleReport, CViewTitleBase)

BEGIN_MESSAGE_MAP(CViewTitleReport, CViewTitleBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(ZEPHT_RECITEM_WM_ISONLINK, OnIsOnLink)
END_MESSAGE_MAP()

CViewTitleReport::CViewTitleReport(UINT nIDTemplate)
    : CViewTitleBase(nIDTemplate), m_pGrid(std::make_unique<CZephtReportCtrl>()), m_marks(10) {}

// A virtual call from a destructor runs this class's ClearReport, not an override in a derived
// view. It returns at once when OnDestroy has already destroyed the grid window, so the marks are
// cleared here separately.
CViewTitleReport::~CViewTitleReport() {
  ClearReport(m_pGrid.get());
  m_marks.RemoveAll();
}

BOOL CViewTitleReport::CreateView(CWnd* pParent, const RECT& rect, UINT nID) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  m_pOwner = pParent;
  m_bDeleteOnDestroy = FALSE;
  // Created without WS_VISIBLE, so OnCreate has built the title and the grid before ShowWindow
  // makes the view appear.
  if (!Create(NULL, NULL, WS_CHILD, rect, pParent, nID, nullptr)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

// Base window, title, then grid; a -1 from any step makes MFC abandon the window. The grid starts
// with an empty rectangle because PlaceGrid sizes it later.
int CViewTitleReport::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (OnCreateTitle(lpCreateStruct) == -1) return -1;
  if (!m_pGrid->CreateCtrl(this, IDC_VIEW_REPORT, CRect(0, 0, 0, 0), 16, 16, 76,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | 0x115))
    return -1;
  return 0;
}

void CViewTitleReport::PlaceGrid() {
  // OnSize can come here while the grid has no window yet.
  if (!m_pGrid->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int top = GetBodyTop();
  // With a client height of 600, a body top of 60 and a bottom bar of 25 the grid gets 515. A
  // client height of 50 would give -35, which is raised to 0.
  m_pGrid->MoveWindow(0, top, rc.Width(), std::max(0, rc.Height() - top - GetBottomBarHeight()));
}

void CViewTitleReport::OnInitialUpdate() {
  CViewTitleBase::OnInitialUpdate();
  PlaceGrid();
}

void CViewTitleReport::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  LayoutTitleBar(cx);
  PlaceGrid();
}

void CViewTitleReport::OnDestroy() {
  // This must come before DestroyWindow: ClearReport returns early for a grid without a window,
  // and the row orders would stay unreleased.
  ClearReport(m_pGrid.get());
  if (m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  CViewTitleBase::OnDestroy();
}

LRESULT CViewTitleReport::OnPaintView() { return PaintBuffered(TRUE, GetColor(6), GetColor(4)); }

BOOL CViewTitleReport::OnResetView(int) {
  if (m_pGrid->GetSafeHwnd()) m_pGrid->EnsureVisible(nullptr);
  return TRUE;
}

void CViewTitleReport::ResetContent() { ClearReport(m_pGrid.get()); }

// lParam is a pointer to the POINT to test, valid only within this process. The answer is 1 only
// for a point on a row that CanRowAct accepts, so a view that doesn't override CanRowAct always
// answers 0.
LRESULT CViewTitleReport::OnIsOnLink(WPARAM wParam, LPARAM lParam) {
  auto* pt = reinterpret_cast<POINT*>(lParam);
  if (!pt || !m_pGrid->GetSafeHwnd()) return 0;
  CXTPReportRow* row = m_pGrid->HitTest(*pt);
  if (!row) return 0;
  return CanRowAct(static_cast<int>(wParam), row->GetIndex()) ? 1 : 0;
}

BOOL CViewTitleReport::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->idFrom == IDC_VIEW_REPORT && nm->code == static_cast<UINT>(ZEPHT_RECITEM_NM_ACTION)) {
    // The command may run modal dialogs during which the view is destroyed, so nothing after this
    // call touches a member. The command's code in pResult is replaced by 1 to mark the
    // notification as handled.
    RunRowCommand(reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam), pResult);
    if (pResult) *pResult = 1;
    return TRUE;
  }
  return CViewTitleBase::OnNotify(wParam, lParam, pResult);
}

// ---- rows

void CViewTitleReport::ReleaseRowOrder(CStockTradeRec* pRow) {
  // A null row is accepted, which lets ClearReport pass the result of a failed dynamic_cast
  // straight in.
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  // The keys are given back while the order still exists, because its symbol IDs name them. An
  // order of kind 3 gives back two.
  if (m_bHoldsPoolKeys) {
    StockMgr()->DelPoolStockKey(order->m_strSymbolID);
    if (order->m_nDealKind == 3) StockMgr()->DelPoolStockKey(order->m_strSymbolID2);
  }
  // A child row shows its parent's order: clear its link before the order goes.
  if (CXTPReportRecords* children = pRow->HasChildren() ? pRow->GetChilds() : nullptr)
    for (int c = 0; c < children->GetCount(); ++c)
      if (auto* child = dynamic_cast<CStockTradeRec*>(children->GetAt(c)); child && child->GetOrder() == order)
        child->SetOrder(nullptr);
  delete order;
  // With the pointer cleared, a second call for the same row returns at the top instead of
  // deleting twice.
  pRow->SetOrder(nullptr);
}

void CViewTitleReport::ClearReport(CZephtReportCtrl* pGrid) {
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetRecords()) return;
  // The marks belong to the view and not to pGrid, so clearing any live grid drops them all.
  m_marks.RemoveAll();
  CXTPReportRecords* records = pGrid->GetRecords();
  // Orders go before the records, since the records are the only way to reach them here.
  for (int i = 0; i < records->GetCount(); ++i) ReleaseRowOrder(dynamic_cast<CStockTradeRec*>(records->GetAt(i)));
  records->RemoveAll();
  if (auto* header = dynamic_cast<CCustomReportHeader*>(pGrid->GetReportHeader())) header->ClearSortOrder();
  pGrid->Populate();
}

// nRow counts the rows as displayed, not the records. An index outside the grid, or a row without
// a record, gives an empty key.
CReportViewKeep::Key CViewTitleReport::GridRowKey(int nRow) const {
  CXTPReportRows* rows = m_pGrid->GetRows();
  CXTPReportRow* row = rows && nRow >= 0 && nRow < rows->GetCount() ? rows->GetAt(nRow) : nullptr;
  CXTPReportRecord* rec = row ? row->GetRecord() : nullptr;
  if (!rec) return {};
  CString key;
  auto* trade = dynamic_cast<CStockTradeRec*>(rec);
  if (const COrder* o = trade ? trade->GetOrder() : nullptr) {
    // The \x01 between the fields keeps "12" followed by "3" apart from "1" followed by "23". A
    // zero m_cBS becomes a space, as a NUL inside the key would end it early for C string
    // functions.
    key.Format("%s\x01%s\x01%s\x01%c\x01%d\x01%d", (LPCSTR)o->m_strAccount, (LPCSTR)o->m_strOrderNo,
               (LPCSTR)o->m_strSymbolID, o->m_cBS ? o->m_cBS : ' ', o->m_nTradeType, o->m_nHoldKind);
  } else {
    for (int i = 0; i < std::min(2, rec->GetItemCount()); ++i)
      if (CXTPReportRecordItem* item = rec->GetItem(i)) key += item->GetCaption(nullptr) + '\x01';
  }
  // The depth tells a parent from its child row: both can show the same order and would otherwise
  // have equal keys.
  return {key, row->GetTreeDepth()};
}

void CViewTitleReport::KeepGridPlace() {
  m_gridPlace = KeepReportView(m_pGrid.get(), [this](int r) { return GridRowKey(r); }, true);
}

void CViewTitleReport::RestoreGridPlace() {
  if (!m_pGrid->GetSafeHwnd()) return;
  // Keeping and restoring both name rows through GridRowKey, so a change to the key format reaches
  // both sides together.
  RestoreReportView(m_pGrid.get(), m_pGrid->GetRows()->GetCount(), [this](int r) { return GridRowKey(r); }, m_gridPlace);
}

void CViewTitleReport::SetupColumns(CZephtReportCtrl* pGrid) {
  if (!pGrid || !pGrid->GetColumns()) return;
  // SetupColumn receives the position in the column collection, while the other methods look
  // columns up by item index with Find.
  for (int i = 0; i < pGrid->GetColumns()->GetCount(); ++i) SetupColumn(pGrid->GetColumns()->GetAt(i), i);
}

void CViewTitleReport::SetColumnsVisible(const std::vector<std::pair<int, BOOL>>& columns) {
  if (!m_pGrid->GetColumns()) return;
  for (const auto& [index, visible] : columns) {
    CXTPReportColumn* column = m_pGrid->GetColumns()->Find(index);
    // The list ends at the first index that has no column; entries behind it are not applied.
    if (!column) break;
    column->SetVisible(visible);
  }
}

void CViewTitleReport::ShowColumnIfManyAccounts(int nItemIndex) {
  if (!m_pGrid->GetColumns()) return;
  if (CXTPReportColumn* column = m_pGrid->GetColumns()->Find(nItemIndex))
    column->SetVisible(m_account.GetSafeHwnd() && m_account.GetCount() > 1);
}

void CViewTitleReport::AddPoolKey(LPCSTR lpszSymbol, int nFlag) { StockMgr()->AddPoolStockKey(lpszSymbol, nFlag); }

// The quote request lasts only for this call and is dropped by its handle at the end, whereas the
// pool keys added in the loop stay.
void CViewTitleReport::AddQuoteSymbols(LPCSTR lpszSymbols, int nPoolFlag, int nItemIndex) {
  if (!lpszSymbols || !*lpszSymbols) return;
  const int handle = VeltAddQuote(lpszSymbols, 1, 1);
  CString list = lpszSymbols;
  int pos = 0;
  // Tokenize skips empty pieces, so "AAA,,BBB" gives two symbols, and it returns an empty string
  // at the end of the list, which stops the loop.
  for (CString symbol = list.Tokenize(",", pos); !symbol.IsEmpty(); symbol = list.Tokenize(",", pos)) {
    // The key must be in the pool before the rows are updated, because UpdateGridQuote gives up on
    // a symbol without one.
    StockMgr()->AddPoolStockKey(symbol, nPoolFlag);
    UpdateRowsQuote(symbol, nItemIndex);
  }
  VeltRemoveQuote(handle, 1, 1);
}

BOOL CViewTitleReport::UpdateRowsQuote(LPCSTR lpszSymbol, int nItemIndex) {
  return UpdateGridQuote(lpszSymbol, nItemIndex, m_pGrid.get(), nullptr);
}

// Refreshes the quote once, then walks the records and redraws once at the end if something
// changed. pChanged is set before the first early return, so the caller can read it on every path.
BOOL CViewTitleReport::UpdateGridQuote(LPCSTR lpszSymbol, int nItemIndex, CZephtReportCtrl* pGrid, BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  if (!pGrid || !pGrid->GetSafeHwnd() || !lpszSymbol || !*lpszSymbol || nItemIndex < 0 || !pGrid->GetRecords() ||
      pGrid->GetRecords()->GetCount() == 0)
    return FALSE;
  CStockKey* key = StockMgr()->GetPoolStockKey(lpszSymbol);
  if (!key) return FALSE;
  key->UpdateQuote();
  BOOL changed = FALSE;
  CXTPReportRecords* records = pGrid->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    if (pGrid->IsVirtualMode()) {
      // A virtual grid has no orders in its records, so the view is asked for each index. The
      // default answer is TRUE, which means a redraw on every quote unless the view overrides it.
      changed |= UpdateVirtualRowQuote(key, i);
      continue;
    }
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    COrder* order = row ? row->GetOrder() : nullptr;
    if (!order) continue;
    // These two kinds aren't matched against the key here, so UpdateComboRowQuote has to decide
    // whether the symbol concerns the row. RefreshRowValues runs for them whatever it answers.
    if (order->m_nDealKind == 3 || order->m_nDealKind == 6) {
      if (UpdateComboRowQuote(key, row)) changed = TRUE;
    } else if (key->IsMyID(order->m_strSymbolID)) {
      CString text;
      const double price = StockMgr()->GetPriceNow(key, text, "");
      order->m_dLast = price;
      // The order gets the price even if the item is missing or isn't a number item; only the cell
      // update depends on this cast.
      if (auto* number = dynamic_cast<CXTPReportRecordItemNumber*>(row->GetItem(nItemIndex))) {
        number->SetValue(price);
        number->SetCaption(text);
      }
      changed = TRUE;
    } else {
      continue;
    }
    // The |= runs the call for each row that gets here. A short-circuiting || would skip the
    // refresh of later rows once one had changed.
    changed |= RefreshRowValues(order, row, key);
  }
  if (changed) pGrid->RedrawControl();
  if (pChanged) *pChanged = changed;
  return changed;
}

// Tests and sets in one call: TRUE means the text was not marked before. A null text is stored and
// looked up as "".
BOOL CViewTitleReport::MarkSymbol(LPCSTR lpszText) {
  if (IsSymbolMarked(lpszText)) return FALSE;
  // The stored 1 is only a filler, since IsSymbolMarked checks for the presence of the key and
  // ignores its value.
  m_marks.SetAt(lpszText ? lpszText : "", reinterpret_cast<void*>(1));
  return TRUE;
}

BOOL CViewTitleReport::IsSymbolMarked(LPCSTR lpszText) const {
  void* value = nullptr;
  return m_marks.Lookup(lpszText ? lpszText : "", value);
}

// Returns a copy, so a command can go on using it after the row is cleared. Without a row or an
// order the result is a default COrder, which RunRowCommand recognises by its empty order number
// and symbol.
COrder CViewTitleReport::GetClickedRowOrder(const XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem || !pItem->pRow) return COrder();
  if (m_pGrid->IsVirtualMode()) {
    std::unique_ptr<COrder> holder;
    GetRowOrder(holder, pItem->pRow->GetIndex());
    return holder ? *holder : COrder();
  }
  auto* row = dynamic_cast<CStockTradeRec*>(pItem->pRow->GetRecord());
  return row && row->GetOrder() ? *row->GetOrder() : COrder();
}

// Appends to the list without clearing it. The result only says whether the grid has records, so a
// caller learns from list.items whether a row was checked.
BOOL CViewTitleReport::CollectCheckedOrders(CZephtReportCtrl* pGrid, QueryOrderList& list, int nItemIndex) {
  if (!pGrid || !pGrid->GetRecords()) return FALSE;
  CXTPReportRecords* records = pGrid->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    CXTPReportRecordItem* item = row ? row->GetItem(nItemIndex) : nullptr;
    if (!row || !row->GetOrder() || !item || !item->IsChecked()) continue;
    QueryOrderItem entry;
    entry.order = *row->GetOrder();
    // Price types 1 to 4 go out with price 0. Only the copy is changed; the order in the row keeps
    // its price.
    if (entry.order.m_nPriceType >= 1 && entry.order.m_nPriceType <= 4) entry.order.m_dPrice = 0;
    entry.pRow = row;
    list.items.push_back(entry);
  }
  return records->GetCount() > 0;
}

// The counterpart for virtual grids: order and check state come from GetRowOrder and GetRowCheck,
// and with their defaults nothing is collected. The entry carries the row index instead of a
// record pointer.
BOOL CViewTitleReport::CollectOrders(CZephtReportCtrl* pGrid, QueryOrderList& list) {
  if (!pGrid || !pGrid->GetRecords()) return FALSE;
  const int count = pGrid->GetRecords()->GetCount();
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<COrder> holder;
    GetRowOrder(holder, i);
    if (!holder || !GetRowCheck(i)) continue;
    QueryOrderItem entry;
    entry.order = *holder;
    entry.nRowIndex = i;
    list.items.push_back(entry);
  }
  return count > 0;
}

// Hands out the rows' own orders, not copies. They are valid only until the row is released, and
// passing this array to DeleteOrders would leave the rows with dangling pointers; CopyOrders makes
// a set that may be deleted.
BOOL CViewTitleReport::CollectCheckedOrderPtrs(CZephtReportCtrl* pGrid, CArray<COrder*, COrder*>& arr,
                                               int nItemIndex) {
  if (!pGrid || !pGrid->GetRecords() || pGrid->GetRecords()->GetCount() == 0) return FALSE;
  CXTPReportRecords* records = pGrid->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    CXTPReportRecordItem* item = row ? row->GetItem(nItemIndex) : nullptr;
    if (!row || !row->GetOrder() || !item || !item->IsChecked()) continue;
    // This link to the row is what WriteBackOrders matches on.
    row->GetOrder()->m_pRow = row;
    arr.Add(row->GetOrder());
  }
  return TRUE;
}

// Appends a copy of each order, all or none. A null entry in the source counts as a failure just
// like a failed allocation.
BOOL CViewTitleReport::CopyOrders(const CArray<COrder*, COrder*>& from, CArray<COrder*, COrder*>& to) {
  const INT_PTR start = to.GetSize();
  for (INT_PTR i = 0; i < from.GetSize(); ++i) {
    COrder* copy = from[i] ? new (std::nothrow) COrder(*from[i]) : nullptr;
    if (!copy) {
      // Undoes only what this call added. If the target held 2 orders and the third copy fails,
      // slots 2 and 3 are deleted and set to null; the array keeps size 4 and its first two
      // orders.
      for (INT_PTR j = start; j < to.GetSize(); ++j) {
        delete to[j];
        to[j] = nullptr;
      }
      return FALSE;
    }
    to.Add(copy);
  }
  return TRUE;
}

BOOL CViewTitleReport::DeleteOrders(CArray<COrder*, COrder*>& arr) {
  for (INT_PTR i = 0; i < arr.GetSize(); ++i) delete arr[i];
  arr.RemoveAll();
  return TRUE;
}

// Copies edited orders back into the rows they came from. With bDelete the orders in arr are freed
// on both return paths, so arr must then hold copies and not the rows' own orders.
BOOL CViewTitleReport::WriteBackOrders(CZephtReportCtrl* pGrid, CArray<COrder*, COrder*>& arr, BOOL bDelete) {
  if (!pGrid || !pGrid->GetRecords() || pGrid->GetRecords()->GetCount() == 0) {
    if (bDelete) DeleteOrders(arr);
    return FALSE;
  }
  CXTPReportRecords* records = pGrid->GetRecords();
  for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
    COrder* order = arr[i];
    // Skipping a null m_pRow also protects the loop below, where a record of another type casts to
    // null and would otherwise compare equal and be dereferenced.
    if (!order || !order->m_pRow) continue;
    for (int r = 0; r < records->GetCount(); ++r) {
      auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(r));
      // m_pRow is only compared with the records now in the grid and never followed, so an order
      // whose row was removed is passed over when no record matches.
      if (row == order->m_pRow && row->GetOrder()) {
        *row->GetOrder() = *order;
        break;
      }
    }
  }
  if (bDelete) DeleteOrders(arr);
  return TRUE;
}

// ---- order commands

int CViewTitleReport::MapTradeCommand(int nCommand) {
  // Turns a command number into the value cast to AUTH_OPTION for the trading library: 6903 gives
  // 13, and 6901 and 6906 both give 1. Numbers not listed pass through unchanged.
  switch (nCommand) {
    case 6901:
    case 6906: return 1;
    case 6902: return 2;
    case 6903: return 13;
    case 6904: return 0;
    case 6909: return 3;
    case 6918: return 6;
    default: return nCommand;
  }
}

TradeCommandState CViewTitleReport::GetCommandState(const XTP_NM_REPORTRECORDITEM* pItem) {
  TradeCommandState state;
  if (!pItem) return state;
  // For this notification pt.x carries the command number and not a coordinate.
  state.nCommand = pItem->pt.x;
  const int c = state.nCommand;
  // For example 6909 is enabled and 6910 is not; a disabled command ends in RunCommand with code
  // 6.
  state.bEnabled = (c >= 6901 && c <= 6909) || c == 6914 || c == 6918 || c == 6952;
  return state;
}

TradeCommandResult CViewTitleReport::DoTradeCommand(int nCommand, QueryOrderList& list) {
  CTypedPtrArray<CPtrArray, COrder*> orders;
  // The library works on heap copies, so the list is still as it was built when OnTradeCommandDone
  // receives it.
  for (const QueryOrderItem& item : list.items) orders.Add(new COrder(item.order));
  TradeCommandResult result;
  CWnd* owner = FindViewMainFrame(this);
  result.nResult = DealMgr()->SendOrder(orders, AUTH_OPTION(MapTradeCommand(nCommand)), &result.nExtra,
                                        owner ? owner : this);
  // Only locals are used after SendOrder, because the view may have been destroyed while it ran.
  for (INT_PTR i = 0; i < orders.GetSize(); ++i) delete orders[i];
  return result;
}

namespace {
// Whether the view was destroyed (and freed) while a modal step ran.
bool IsViewGone(CViewTitleReport* pView, HWND hView) {
  // pView is compared but never dereferenced, as it may already be freed. IsWindow alone isn't
  // enough: Windows can reuse a handle for another window, so the handle must still map to this
  // very object.
  return !hView || !::IsWindow(hView) || CWnd::FromHandlePermanent(hView) != pView;
}

// The command sequence of a row or of the checked rows, between its
// procedure records.
int RunCommand(CViewTitleReport* pView, QueryOrderList& candidates, TradeCommandState state) {
  const CString proc = CTradeFormatUtil::GetProcessString(state.nCommand);
  CZephLogMgr::WriteProcStart(proc);
  // Results: 5 without candidates, 6 for a disabled command, 0 once the view is gone, otherwise
  // the answer of the last step reached. CheckTradeCommand must return 7 and BuildOrderList must
  // set status 8 to go on. With the defaults the check gives 0 and ends there; if only the check
  // is overridden to give 7, the default BuildOrderList ends it with 9.
  int code = 0;
  if (candidates.items.empty()) {
    code = 5;
  } else if (!state.bEnabled) {
    code = 6;
  } else if ((code = pView->CheckTradeCommand(state.nCommand, candidates)) == 7) {
    QueryOrderList list;
    // The modify dialog and the library's confirmation are modal: the view
    // may be gone when they return (its tab closed, the program closing).
    const HWND hView = pView->GetSafeHwnd();
    pView->BuildOrderList(list, state.nCommand, candidates);
    code = IsViewGone(pView, hView) ? 0 : list.nStatus;
    if (code == 8) {
      const TradeCommandResult result = pView->DoTradeCommand(state.nCommand, list);
      code = IsViewGone(pView, hView) ? 0 : pView->OnTradeCommandDone(state.nCommand, list, result);
    }
  }
  // Each path comes through here, so a start record gets its end record; proc is a local and stays
  // valid without the view.
  CZephLogMgr::WriteProcEnd(proc);
  return code;
}
}  // namespace

int CViewTitleReport::RunRowCommand(const XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult) {
  QueryOrderList candidates;
  if (pItem && pItem->pRow) {
    QueryOrderItem entry;
    entry.order = GetClickedRowOrder(pItem);
    // An order with neither number nor symbol is the empty one GetClickedRowOrder returns for a
    // row without an order, and it makes no candidate.
    if (!entry.order.m_strOrderNo.IsEmpty() || !entry.order.m_strSymbolID.IsEmpty()) {
      entry.pRow = pItem->pRow->GetRecord();
      entry.nRowIndex = pItem->pRow->GetIndex();
      candidates.items.push_back(entry);
    }
  }
  const TradeCommandState state = candidates.items.empty() ? TradeCommandState{} : GetCommandState(pItem);
  const int code = RunCommand(this, candidates, state);
  // pResult belongs to the caller, so writing it is possible even if the view no longer exists.
  if (pResult) *pResult = code;
  return code;
}

// The results of the collecting calls are ignored because they only tell whether the grid has
// records. With no row checked the list stays empty and RunCommand returns 5.
int CViewTitleReport::RunDefaultCommand(int nItemIndex) {
  QueryOrderList candidates;
  if (m_pGrid->IsVirtualMode())
    CollectOrders(m_pGrid.get(), candidates);
  else
    CollectCheckedOrders(m_pGrid.get(), candidates, nItemIndex);
  // No candidates: the command is not even asked for.
  const TradeCommandState state = candidates.items.empty() ? TradeCommandState{} : GetDefaultCommand();
  return RunCommand(this, candidates, state);
}

// ---- CSV

void CViewTitleReport::SetCsvPromptForTest(CsvPrompt pPrompt) { g_csvPrompt = pPrompt; }

CString CViewTitleReport::PromptCsvPath(CWnd* pParent, BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszTitle,
                                        LPCSTR lpszFile, LPCSTR lpszFilter, DWORD dwFlags) {
  CString folder = AfxGetApp() ? AfxGetApp()->GetProfileString("Settings", "USERFOLDER", "") : CString();
  // The remembered folder is used only if it still exists as a directory; otherwise the user's
  // documents folder takes its place, or an empty string if that can't be found either.
  DWORD attr = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(folder);
  if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
    char docs[MAX_PATH] = {};
    folder = SUCCEEDED(::SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, 0, docs)) ? CString(docs) : CString();
  }
  CString path;
  if (g_csvPrompt) {
    path = g_csvPrompt(pParent, folder);
  } else {
    // A refusal by the guard looks like a cancelled dialog to the caller: an empty path.
    if (!CModalGuard::CanOpen(pParent)) return CString();
    CFileDialog dlg(bOpen, lpszDefExt, lpszFile, dwFlags, lpszFilter, pParent);
    // m_ofn keeps bare pointers, so title and folder have to be locals that outlive the modal
    // call.
    const CString title = lpszTitle && *lpszTitle ? CString(lpszTitle) : CStrUtil::LoadResourceString(bOpen ? 57651 : 57650);
    dlg.m_ofn.lpstrTitle = title;
    dlg.m_ofn.lpstrInitialDir = folder;
    if (zephDoModal(&dlg) != IDOK) return CString();
    path = dlg.GetPathName();
  }
  if (path.IsEmpty()) return CString();
  const int dot = path.ReverseFind('.');
  const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  // A dot before the last slash belongs to a folder: "C:\out.d\list" has its dot at 6 and slash at
  // 8 and becomes "list.csv" in that folder. "list.txt" becomes "list.txt.csv", while "LIST.CSV"
  // stays as it is.
  if (dot <= slash || path.Mid(dot + 1).CompareNoCase("csv") != 0) path += ".csv";
  const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  const CString chosen = cut > 0 ? path.Left(cut) : CString();
  if (AfxGetApp() && !chosen.IsEmpty() && chosen != AfxGetApp()->GetProfileString("Settings", "USERFOLDER", ""))
    AfxGetApp()->WriteProfileString("Settings", "USERFOLDER", chosen);
  return path;
}

void CViewTitleReport::AppendCsvCell(CString& strLine, CString strCell, BOOL bTextColumn) {
  // Commas are dropped instead of quoted, so "1,234.50" is written as 1234.50 and can't split into
  // two cells.
  strCell.Remove(',');
  // Broker texts that a spreadsheet would run as a formula are kept as text;
  // numbers (negative ones too) stay as they are.
  if (!strCell.IsEmpty() && strchr("=+-@\t\r", strCell[0]) != nullptr) {
    // A leading sign is accepted only when strtod consumes the whole text: "-12.5" stays, while
    // "-A1" becomes "'-A1". Texts starting with =, @, tab or carriage return are prefixed in any
    // case.
    char* end = nullptr;
    LPCSTR text = strCell;
    std::strtod(text, &end);
    const bool number = (text[0] == '+' || text[0] == '-') && end && end != text + 1 && *end == 0;
    if (!number) strCell = "'" + strCell;
  }
  const bool lineStart = strLine.IsEmpty() || strLine[strLine.GetLength() - 1] == '\n';
  if (!lineStart) {
    strLine += bTextColumn ? ",\t" : ",";
    strLine += strCell;
  } else {
    // An empty first cell is written as a space. Otherwise the line would still look unstarted,
    // the next cell would be added without a comma, and every later cell would move one column to
    // the left.
    strLine += strCell.IsEmpty() ? CString(" ") : strCell;
  }
}

BOOL CViewTitleReport::FormatGridCsv(CViewTitleReport* pView, CZephtReportCtrl* pGrid, const std::vector<int>& columns,
                                     int nProdColumn, BOOL bVirtual, CString& strOut) {
  strOut.Empty();
  if (!pGrid || !pGrid->GetColumns() || !pGrid->GetRecords()) return FALSE;
  std::vector<int> listed;
  for (int index : columns) {
    CXTPReportColumn* column = pGrid->GetColumns()->Find(index);
    // Only virtual grids leave out hidden or missing columns. A record grid lists every index
    // asked for, with an empty heading where the column is missing.
    if (bVirtual && (!column || !column->IsVisible())) continue;
    listed.push_back(index);
  }
  for (int index : listed) {
    CXTPReportColumn* column = pGrid->GetColumns()->Find(index);
    AppendCsvCell(strOut, column ? column->GetCaption() : CString(), TRUE);
    // The column nProdColumn is followed by one extra cell for the symbol, here and in each row.
    // Columns {0, 1} with nProdColumn 1 therefore give three cells per line.
    if (index == nProdColumn) AppendCsvCell(strOut, CStrUtil::LoadResourceString(57885), TRUE);
  }
  strOut += "\n";
  CXTPReportRecords* records = pGrid->GetRecords();
  const int count = records->GetCount();
  for (int r = 0; r < count; ++r) {
    if (bVirtual) {
      for (int index : listed) {
        AppendCsvCell(strOut, pView ? pView->GetCellText(r, index) : CString(),
                      pView ? pView->IsTextColumn(index) : FALSE);
        // A virtual grid has no order to read the symbol from, so the view is asked for item 50.
        if (index == nProdColumn) AppendCsvCell(strOut, pView ? pView->GetCellText(r, 50) : CString(), TRUE);
      }
      strOut += "\n";
      continue;
    }
    CXTPReportRecord* record = records->GetAt(r);
    auto* row = dynamic_cast<CStockTradeRec*>(record);
    for (int index : listed) {
      CXTPReportRecordItem* item = record->GetItem(index);
      // strOut is left partly filled on this path, so it is usable only when the result is TRUE.
      if (!item) return FALSE;
      AppendCsvCell(strOut, item->GetCaption(pGrid->GetColumns()->Find(index)),
                    pView ? pView->IsTextColumn(index) : FALSE);
      if (index == nProdColumn)
        AppendCsvCell(strOut, row && row->GetOrder() ? row->GetOrder()->m_strSymbolID : CString(), TRUE);
    }
    strOut += "\n";
    if (record->HasChildren() && record->GetChilds()->GetCount() > 0) {
      // Only the first child gets a line. Its symbol cell is the second symbol of the parent's
      // order, taken from the parent row.
      CXTPReportRecord* child = record->GetChilds()->GetAt(0);
      for (int index : listed) {
        CXTPReportRecordItem* item = child->GetItem(index);
        if (!item) return FALSE;
        AppendCsvCell(strOut, item->GetCaption(pGrid->GetColumns()->Find(index)),
                      pView ? pView->IsTextColumn(index) : FALSE);
        if (index == nProdColumn)
          AppendCsvCell(strOut, row && row->GetOrder() ? row->GetOrder()->m_strSymbolID2 : CString(), TRUE);
      }
      strOut += "\n";
    }
  }
  return TRUE;
}

CString CViewTitleReport::FormatListCsv(CListCtrl* pList) {
  CString text;
  CHeaderCtrl* header = pList && pList->GetSafeHwnd() ? pList->GetHeaderCtrl() : nullptr;
  if (!header) return text;
  const int columns = header->GetItemCount();
  for (int i = 0; i < pList->GetItemCount(); ++i) {
    for (int c = 0; c < columns; ++c) {
      CString cell = pList->GetItemText(i, c);
      // An empty cell ends the row, so the cells after it are not written. Each written cell
      // carries its own comma: "A" and "B" give "A,B,".
      if (cell.IsEmpty()) break;
      cell.Remove(',');
      text += cell + ",";
    }
    text += "\n";
  }
  return text;
}

BOOL CViewTitleReport::WriteCsvFile(LPCSTR lpszPath, const CString& strText) {
  // The file dialog answers in the Windows form (Z:\ and backslashes): the file is where it names.
  const std::string disk = zwin::ToPosixPath(lpszPath ? lpszPath : "");
  // Binary mode keeps the C library from translating line ends, which are converted by hand below.
  FILE* f = disk.empty() ? nullptr : std::fopen(disk.c_str(), "wb");
  if (!f) {
    CString message;
    message.Format(CStrUtil::LoadResourceString(62718), lpszPath, "");
    ShowMessageStr(nullptr, message, 0);
    return FALSE;
  }
  CString crlf = strText;
  // The text is expected to use bare \n; a \r\n already in it would come out as \r\r\n.
  crlf.Replace("\n", "\r\n");
  const size_t n = static_cast<size_t>(crlf.GetLength());
  const bool ok = std::fwrite(static_cast<LPCSTR>(crlf), 1, n, f) == n;
  std::fclose(f);
  if (!ok) Log()(8).Write("CViewTitleReport::WriteCsvFile - %s was not written whole", lpszPath);
  return ok;
}

namespace {
BOOL Export(CViewTitleReport* pView, CZephtReportCtrl* pGrid, const std::vector<int>& columns, int nProd,
            BOOL bVirtual, CListCtrl* pSummary) {
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetRecords()) return FALSE;
  // The path is asked for before the text is built, so cancelling costs no formatting. The caller
  // gets FALSE for a cancel as well as for a failure.
  const CString path = CViewTitleReport::PromptCsvPath(pView, FALSE, "*.csv", NULL, NULL, "CSV File (*.csv) |*.csv||",
                                                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | 0x200);
  if (path.IsEmpty()) return FALSE;
  CString text;
  if (!CViewTitleReport::FormatGridCsv(pView, pGrid, columns, nProd, bVirtual, text)) return FALSE;
  // The grid text already ends with a line break, so two more leave two blank lines before the
  // summary.
  if (pSummary) text += "\n\n" + CViewTitleReport::FormatListCsv(pSummary);
  return CViewTitleReport::WriteCsvFile(path, text);
}
}  // namespace

BOOL CViewTitleReport::ExportGridCsv(CViewTitleReport* pView, CZephtReportCtrl* pGrid, const std::vector<int>& columns,
                                     int nProdColumn) {
  return Export(pView, pGrid, columns, nProdColumn, FALSE, nullptr);
}

BOOL CViewTitleReport::ExportGridCsvWithSummary(CViewTitleReport* pView, CZephtReportCtrl* pGrid,
                                                const std::vector<int>& columns, int nProdColumn,
                                                CListCtrl* pSummary) {
  return Export(pView, pGrid, columns, nProdColumn, FALSE, pSummary);
}

// Cell texts come from pView here and not from records, so a null pView gives a file with headings
// and blank cells.
BOOL CViewTitleReport::ExportVirtualGridCsv(CViewTitleReport* pView, CZephtReportCtrl* pGrid,
                                            const std::vector<int>& columns, int nProdColumn) {
  return Export(pView, pGrid, columns, nProdColumn, TRUE, nullptr);
}

BOOL CViewTitleReport::ExportVirtualGridCsvWithSummary(CViewTitleReport* pView, CZephtReportCtrl* pGrid,
                                                       const std::vector<int>& columns, int nProdColumn,
                                                       CListCtrl* pSummary) {
  return Export(pView, pGrid, columns, nProdColumn, TRUE, pSummary);
}
