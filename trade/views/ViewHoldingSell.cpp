/*
 * Lists what can be closed and lets the user send it: holdings to sell, short positions to buy
 * back, or the day's fills still open. An answer goes through ParseResult, which imports the
 * records, turns them into positions, splits each into rows and applies the filter. The derived
 * views differ in how rows and captions are made. Edits arrive in OnNotify and are written into
 * the row's order; CheckTradeCommand tests those orders before a send, and a successful send asks
 * the query again. Pool keys must be added before units and prices are worked out.
 */
#include "ViewHoldingSell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QuillServiceFacts.h"
#include "StockMgr2.h"
#include "ZephAppBase.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"
#include "zephStock.h"

#include "BasketCells.h"
#include "TradePaneTSID.h"
#include "detail/DetailText.h"

using basket::LoadText;

namespace {

// Each view builds its grid from its own copy of this table.
const ZephtReportColDef kColumns[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 37570, 36, 0, 1, 4, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 61001, 38, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 37579, 60, -1, 1, 5, 1, 0, 0},
    {RUNTIME_CLASS(CZephtReportCol), 3, 37571, 60, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 4, 37572, 180, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 5, 37577, 64, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 6, 37573, 96, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColVol), 7, 37574, 110, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColPrice), 8, 37575, 240, 10, 1, 6, 1, 1, 0},
};

using CHoldSellPriceItem = CPriceTypeChoiceItem<CZephtRecItemComboSpinButton2>;

// Shares per unit of the quantity cells: a fixed-price (2) row sells the
// same whole lots as a regular one.
int UnitOf(const COrder& o) {
  // Returns 1 where the cell counts shares: trade types 1 and 9 and any deal kind but 0. Elsewhere
  // it is the lot size, or 1000 when the pool has no key or the key has no size, so the result is
  // never 0 and can be divided by.
  if (o.m_nTradeType == 1 || o.m_nTradeType == 9 || o.m_nDealKind != 0) return 1;
  const CStockKey* key = StockMgr()->GetPoolStockKey(o.m_strSymbolID);
  const int lot = key ? key->GetLotSize() : 0;
  return lot > 0 ? lot : 1000;
}

}  // namespace

IMPLEMENT_DYNCREATE(CViewBromStockHoldingSell, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendStockHoldingSell, CViewBromStockHoldingSell)
IMPLEMENT_DYNCREATE(CViewWendStockHoldingBuy, CViewBromStockHoldingSell)
IMPLEMENT_DYNCREATE(CViewWendStockHoldingEqual, CViewBromStockHoldingSell)

BEGIN_MESSAGE_MAP(CViewBromStockHoldingSell, CViewWendQueryBase)
  ON_WM_CREATE()
  ON_BN_CLICKED(IDC_HOLDSELL_SEND, OnSendButton)
  ON_CBN_SELCHANGE(IDC_HOLDSELL_FILTER, OnFilterChange)
END_MESSAGE_MAP()

CViewBromStockHoldingSell::CViewBromStockHoldingSell(Kind kind) : CViewWendQueryBase(kind) {
  m_bAutoQuery = 1;
  m_bHoldsPoolKeys = 1;
}

int CViewBromStockHoldingSell::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 makes MFC give the window up, so each creation step stops there when it fails.
  // The filter is filled after the controls are made, because FillFilter needs the combo's window.
  if (CViewWendQueryBase::OnCreate(lpCreateStruct) == -1) return -1;
  std::vector<ZephtReportColDef> table(std::begin(kColumns), std::end(kColumns));
  if (!BuildZephtReportColumns(GetGrid(), table.data(), static_cast<int>(table.size()))) return -1;
  // The sell quantity and price are edited in place.
  GetGrid()->AllowEdit(TRUE);
  if (!m_btnSend.Create(LoadText(37518), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 64, 22), this,
                        IDC_HOLDSELL_SEND))
    return -1;
  if (!m_cmbFilter.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 90, 200), this,
                          IDC_HOLDSELL_FILTER))
    return -1;
  if (CFont* font = GetFont()) {
    m_btnSend.SetFont(font);
    m_cmbFilter.SetFont(font);
  }
  FillFilter();
  GetGrid()->Populate();
  return 0;
}

void CViewBromStockHoldingSell::ArrangeTitleControls(int nWidth) {
  CViewWendQueryBase::ArrangeTitleControls(nWidth);
  if (!m_btnSend.GetSafeHwnd() || !m_btnExport.GetSafeHwnd()) return;
  CRect rc;
  // Both controls are placed from the export button, in this view's client coordinates. With
  // export from 10 to 74, the send button runs from 78 to 142 and the filter starts at 146. The
  // 200 is the combo's height with its list dropped down.
  m_btnExport.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_btnSend.MoveWindow(rc.right + 4, rc.top, rc.Width(), rc.Height());
  if (m_cmbFilter.GetSafeHwnd()) m_cmbFilter.MoveWindow(rc.right + 8 + rc.Width(), rc.top, 90, 200);
}

void CViewBromStockHoldingSell::FillFilter() {
  // The choice is remembered by value, not by index, because the entries depend on the service. If
  // 9 was chosen and the service no longer offers it, the first entry, trade type 0, is selected.
  const int before = GetFilterValue();
  m_cmbFilter.ResetContent();
  std::vector<std::pair<UINT, int>> entries = {{37287, 0}, {37289, 2}, {37288, 1}};
  // Emerging stocks only where the service trades them.
  if (QuillGetTSServiceType(CDealMgr::GetActServiceTSID()) & 0x20) entries.push_back({58190, 9});
  for (const auto& [text, value] : entries) m_cmbFilter.SetItemData(m_cmbFilter.AddString(LoadText(text)), value);
  if (!SelectFilterValue(before)) m_cmbFilter.SetCurSel(0);
}

int CViewBromStockHoldingSell::GetFilterValue() const {
  if (!m_cmbFilter.GetSafeHwnd() || m_cmbFilter.GetCurSel() < 0) return 0;
  return static_cast<int>(m_cmbFilter.GetItemData(m_cmbFilter.GetCurSel()));
}

BOOL CViewBromStockHoldingSell::SelectFilterValue(int nValue) {
  for (int i = 0; m_cmbFilter.GetSafeHwnd() && i < m_cmbFilter.GetCount(); ++i)
    if (static_cast<int>(m_cmbFilter.GetItemData(i)) == nValue) {
      m_cmbFilter.SetCurSel(i);
      return TRUE;
    }
  return FALSE;
}

void CViewBromStockHoldingSell::ApplyFilter() {
  const int filter = GetFilterValue();
  CXTPReportRecords* records = GetGrid()->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    COrder* o = row ? row->GetOrder() : nullptr;
    if (!o) continue;
    const BOOL shown = FilterShows(filter, o->m_nTradeType);
    row->SetVisible(shown);
    if (!shown) continue;
    // Filtering also changes the order: a shown row takes the filter value as its trade type, and
    // its price and type cells are brought in line. Hidden rows keep their type.
    o->m_nTradeType = filter;
    // An after-hours fixed-price order has no price of its own.
    if (filter == 2) o->m_nPriceType = 0;
    if (CXTPReportRecordItem* price = row->GetItem(8)) price->SetEditable(filter != 2);
    // The type cell is a combo or plain text, depending on the type the row was built with, so
    // both forms are handled.
    if (auto* combo = dynamic_cast<CZephtRecItemComboTT*>(row->GetItem(2))) combo->SetValue(filter);
    else if (CXTPReportRecordItem* type = row->GetItem(2)) type->SetCaption(CStockTradeRec::GetTradeTypeText(filter));
  }
}

void CViewBromStockHoldingSell::SetViewID(int nID) {
  CViewWendQueryBase::SetViewID(nID);
  // The sell quantity of kind 1 reads otherwise.
  SetTitleAndCaptions(nID == 1 ? 37303 : nID == 2 ? 37304 : 37302, {{7, nID == 1 ? 37588u : 37574u}});
}

// Splits a holding by lots. 2300 shares with a unit of 1000 and hold kind 0 give 2000 of trade
// type 0 and 300 of type 1. Hold kind 1 gives one order of 2000 with order type 5, and the 300 get
// no row. For deal kind 5 the parts are type 9, and hold kind 1 stays whole. Parts of zero are
// dropped, so 3000 gives one row, and a negative holding counts as 0.
std::vector<COrder> CViewBromStockHoldingSell::BuildSellOrders(const COrder& h, int nUnit) {
  std::vector<COrder> rows;
  if (h.m_nDealKind != 0 && h.m_nDealKind != 5) return rows;
  if (h.m_nHoldKind == 2) return rows;  // a short position is bought back, not sold
  const int unit = std::max(1, nUnit);
  const BOOL emerging = h.m_nDealKind == 5;
  const int held = std::max(0, h.m_nHoldVol);
  auto add = [&](int vol, int tradeType, int orderType) {
    if (vol <= 0) return;
    COrder o(h);
    o.m_cBS = 'S';
    o.m_nVol = vol;
    o.m_nTradeType = tradeType;
    o.m_nOrderType = orderType;
    o.m_nPriceType = 0;
    // Without a pool key the price copied from the holding stays.
    if (CStockKey* key = StockMgr()->GetPoolStockKey(h.m_strSymbolID)) o.m_dPrice = COrderUtil::GetFitPrice(key, 'S');
    rows.push_back(o);
  };
  if (h.m_nHoldKind == 1) {
    add(emerging ? held : held / unit * unit, emerging ? 9 : 0, 5);
  } else {
    add(held / unit * unit, emerging ? 9 : 0, 0);
    add(held % unit, emerging ? 9 : 1, 0);
  }
  return rows;
}

std::vector<COrder> CViewWendStockHoldingBuy::BuildCoverOrders(const COrder& h, int nUnit) {
  std::vector<COrder> rows;
  if (h.m_nDealKind != 0 || h.m_nHoldKind != 2) return rows;
  // Covers whole lots: 2300 with a unit of 1000 gives 2000, and less than one lot gives no order.
  // The max keeps a unit of 0 from being divided by.
  const int vol = std::max(0, h.m_nHoldVol) / std::max(1, nUnit) * std::max(1, nUnit);
  if (vol <= 0) return rows;
  COrder o(h);
  o.m_cBS = 'B';
  o.m_nVol = vol;
  o.m_nTradeType = 0;
  o.m_nOrderType = 6;
  o.m_nPriceType = 0;
  if (CStockKey* key = StockMgr()->GetPoolStockKey(h.m_strSymbolID)) o.m_dPrice = COrderUtil::GetFitPrice(key, 'B');
  rows.push_back(o);
  return rows;
}

void CViewBromStockHoldingSell::SetTitleAndCaptions(UINT nTitle, const std::vector<std::pair<int, UINT>>& captions) {
  m_strTitle = LoadText(nTitle);
  if (GetTitleLabel().GetSafeHwnd()) GetTitleLabel().SetWindowText(m_strTitle);
  CXTPReportColumns* columns = GetGrid() ? GetGrid()->GetColumns() : nullptr;
  for (const auto& [column, text] : captions)
    if (CXTPReportColumn* c = columns ? columns->Find(column) : nullptr) c->SetCaption(LoadText(text));
}

void CViewWendStockHoldingBuy::SetViewID(int nID) {
  // The base writes its own title and captions, so it has to run first; called last, it would
  // overwrite these.
  CViewBromStockHoldingSell::SetViewID(nID);
  SetTitleAndCaptions(37305, {{1, 37590}, {7, 37589}});
}

CViewWendStockHoldingEqual::CViewWendStockHoldingEqual() : CViewBromStockHoldingSell(kStockMatch) {}

// Nets the fills of one account, symbol and order type: buys of 3000 and sells of 1000 leave 2000,
// returned as one S order of 2000. A net of -500 becomes B 500, and 0 is left out. Results keep
// the order in which the groups first appear.
std::vector<COrder> CViewWendStockHoldingEqual::NetDayFills(const std::vector<COrder>& fills) {
  struct Open {
    // Points into the caller's list, which is not changed during the call, so the pointer stays
    // valid while opens grows.
    const COrder* first;
    int net;  // bought less sold
  };
  std::vector<Open> opens;
  for (const COrder& f : fills) {
    if (f.m_nDealKind != 0 || f.m_nVol <= 0) continue;
    auto same = [&](const Open& o) {
      return o.first->m_strAccount == f.m_strAccount && o.first->m_strSymbolID == f.m_strSymbolID &&
             o.first->m_nOrderType == f.m_nOrderType;
    };
    auto it = std::find_if(opens.begin(), opens.end(), same);
    if (it == opens.end()) it = opens.insert(opens.end(), Open{&f, 0});
    it->net += f.m_cBS == 'S' ? -f.m_nVol : f.m_nVol;
  }
  std::vector<COrder> out;
  for (const Open& o : opens) {
    if (o.net == 0) continue;
    const COrder& f = *o.first;
    // A new order of the fill's account and symbol: nothing of the fill itself.
    COrder p;
    p.m_strTSID = f.m_strTSID;
    p.m_strAccount = f.m_strAccount;
    p.m_strAccountName = f.m_strAccountName;
    p.m_strBranch = f.m_strBranch;
    p.m_strSymbolID = f.m_strSymbolID;
    p.m_strSymbolName = f.m_strSymbolName;
    p.m_nPriceDecimal = f.m_nPriceDecimal;
    p.m_nDealKind = f.m_nDealKind;
    p.m_nAccountKind = f.m_nAccountKind;
    p.m_nOrderType = f.m_nOrderType;
    // Order types 5 and 6 become hold kinds 1 and 2, the same pairs that BuildSellOrders and
    // BuildCoverOrders use the other way round.
    p.m_nHoldKind = f.m_nOrderType == 5 ? 1 : f.m_nOrderType == 6 ? 2 : 0;
    p.m_cBS = o.net > 0 ? 'S' : 'B';
    p.m_nHoldVol = p.m_nVol = std::abs(o.net);
    out.push_back(p);
  }
  return out;
}

std::vector<COrder> CViewWendStockHoldingEqual::BuildOffsetOrders(const COrder& open, int nUnit) {
  std::vector<COrder> rows;
  if (open.m_nDealKind != 0 || (open.m_cBS != 'B' && open.m_cBS != 'S')) return rows;
  const int unit = std::max(1, nUnit);
  const int held = std::max(0, open.m_nHoldVol);
  // The side set by NetDayFills is already the closing one and is kept. 1300 with a unit of 1000
  // gives 1000 of type 0 and, for order type 0, 300 of type 1; for other order types the 300 get
  // no row.
  auto add = [&](int vol, int tradeType) {
    if (vol <= 0) return;
    COrder o(open);
    o.m_nVol = vol;
    o.m_nTradeType = tradeType;
    o.m_nPriceType = 0;
    if (CStockKey* key = StockMgr()->GetPoolStockKey(open.m_strSymbolID)) {
      // NetDayFills sets no prices on its orders, so both the limit and the last price are filled
      // in here.
      o.m_dPrice = COrderUtil::GetFitPrice(key, o.m_cBS);
      CString text;
      o.m_dLast = StockMgr()->GetPriceNow(key, text, "");
    }
    rows.push_back(o);
  };
  add(held / unit * unit, 0);
  // Credit trades are of whole lots.
  if (open.m_nOrderType == 0) add(held % unit, 1);
  return rows;
}

void CViewWendStockHoldingEqual::SetViewID(int nID) {
  CViewBromStockHoldingSell::SetViewID(nID);
  SetTitleAndCaptions(37306, {{1, 37591}, {6, 37592}, {7, 37593}});
}

IMPLEMENT_SERIAL(CBromStockHoldingSellRec, CStockTradeRec, 0xFFFF)

CBromStockHoldingSellRec::CBromStockHoldingSellRec(BOOL bTicked, CZephtRecButtonArray* pActions, COrder* pOrder,
                                                   BOOL bKindWithSide) {
  // Cells are added in the index order of kColumns, 0 to 8, and other methods fetch them by those
  // numbers: 5 is the last price, 7 the quantity, 8 the price. pOrder must not be null. pActions
  // is handed over: it goes into the button cell, or is deleted when the symbol is not valid.
  SetOrder(pOrder);
  const COrder& o = *pOrder;
  if (o.IsValidSymbol()) {
    auto* tick = new CZephtBaseRecItemText(bTicked, "");
    tick->HasCheckbox(TRUE);
    tick->SetChecked(bTicked);
    AddItem(tick);
    AddItem(new CZephtRecItemTextButtons(pActions, 34));
  } else {
    delete pActions;
    // Two blank cells stand in for the tick and the button, so the later cells keep their indices.
    for (int i = 0; i < 2; ++i) AddItem(new CXTPReportRecordItemText(""))->SetEditable(FALSE);
  }
  const int tt = o.m_nTradeType;
  CXTPReportRecordItem* type = nullptr;
  // A row of type 1 has no other type to change to, so its cell is locked text. The rest get a
  // combo that takes the listed choices 0 and 2 and no free text.
  if (tt == 1) {
    type = new CXTPReportRecordItemText(CStockTradeRec::GetTradeTypeText(tt));
    type->SetEditable(FALSE);
  } else {
    auto* combo = new CZephtRecItemComboTT(tt);
    CXTPReportRecordItemEditOptions* options = combo->GetEditOptions();
    options->m_bAllowEdit = FALSE;
    options->m_bConstraintEdit = TRUE;
    options->AddComboButton();
    for (int choice : {0, 2}) options->AddConstraint(CStockTradeRec::GetTradeTypeText(choice), choice);
    type = combo;
  }
  type->SetItemData(tt == 0 || tt == 2 ? 0 : tt == 1 ? 1 : -1);
  AddItem(type);
  const int ot = o.m_nOrderType;
  CString kind = o.FormatOTString(DealMgr()->GetCreditType(), 0, 0);
  if (bKindWithSide) kind += LoadText(o.m_cBS == 'B' ? 37143 : 37144);
  AddItem(new CXTPReportRecordItemText(kind))
      ->SetItemData(ot == 0 ? 0 : ot == 1 || ot == 3 || ot == 5 ? 1 : ot == 2 || ot == 4 || ot == 6 ? 2 : -1);
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(), ""));
  AddItem(new CReportRecordItemNumber(o.m_dLast, -1, "", "", 0));
  // Held and sell quantities are divided by the same unit, so they compare directly: 2000 shares
  // with a unit of 1000 give 2 in both.
  const int unit = UnitOf(o);
  const CString unitText = o.GetVolUnitType() == 1 ? LoadText(37274) : CString();
  AddItem(new CReportRecordItemNumber(o.m_nHoldVol / static_cast<double>(unit), -1, unitText, "", 0));
  AddItem(new CZephtRecItemComboSpinQty(o.m_nVol / static_cast<double>(unit), 2));
  auto* price = new CHoldSellPriceItem(o.m_dPrice, o.m_nPriceType, 1, 1);
  price->SetEditable(tt != 2);
  AddItem(price);
  SetMaxVolume(o.m_nHoldVol);
}

void CViewBromStockHoldingSell::AddSellRow(COrder* pOrder) {
  auto* buttons = new CZephtRecButtonArray;
  buttons->AddTextButton(ID_HOLDSELL_ROW, LoadText(pOrder->m_cBS == 'B' ? 37143 : 37144));
  GetGrid()->AddRecord(new CBromStockHoldingSellRec(FALSE, buttons, pOrder, RowsOfBothSides()));
}

BOOL CViewBromStockHoldingSell::ParseResult(ITSResult* pResult) {
  const std::vector<std::string> records = RecordsOf(pResult);
  // The first answer clears the grid; later ones, counted by m_nAnswers, add their rows to it.
  if (m_nAnswers++ == 0) ClearReport(GetGrid());
  std::vector<COrder> imported;
  for (const std::string& bytes : records) {
    std::unique_ptr<COrder> record = ImportRecord(bytes);
    if (!record) continue;
    FillEmptyTSID(record.get());
    FillOrderAccount(record.get());
    imported.push_back(*record);
  }
  for (const COrder& position : PositionsOf(imported)) {
    // The key goes into the pool first: the unit, the fit price of the new orders and UnitOf in
    // the row constructor look it up there. If the position yields no row, DelPoolStockKey gives
    // the key back.
    AddPoolKey(position.m_strSymbolID, 0);
    const int unit = std::max(1, position.GetVolUnit(StockMgr()->GetPoolStockKey(position.m_strSymbolID)));
    const std::vector<COrder> rows = BuildRows(position, unit);
    for (const COrder& row : rows) AddSellRow(new COrder(row));
    if (rows.empty()) StockMgr()->DelPoolStockKey(position.m_strSymbolID);
  }
  // The filter runs before Populate, so that the new rows are already marked as shown or hidden
  // when the grid is laid out.
  ApplyFilter();
  GetGrid()->Populate();
  SetQueryTimeLabel("");
  return TRUE;
}

int CViewBromStockHoldingSell::GetStockQueryDate() {
  return orderdetail::ServiceTradeDate(GetWindowTradePaneTSID(this), GetViewID());
}

BOOL CViewBromStockHoldingSell::RefreshRowValues(COrder* pOrder, CXTPReportRecord* pRow, CStockKey* pKey) {
  if (!pOrder || !pRow || !pKey) return FALSE;
  CString text;
  const double now = StockMgr()->GetPriceNow(pKey, text, "");
  if (auto* last = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(5))) last->SetValue(now);
  pOrder->m_dLast = now;
  // Fills in a missing price from the quote, for a symbol the user has not touched. Without the
  // mark, a price type chosen in the cell, which sets the price to 0, would have that 0 replaced
  // by the next quote. The mark is kept by symbol, so it covers the lot row and the odd-lot row
  // alike.
  if (!IsSymbolMarked(pOrder->m_strSymbolID) && pOrder->m_dPrice == 0 && now > 0) {
    pOrder->m_dPrice = now;
    if (auto* price = dynamic_cast<CZephtRecItemComboSpin*>(pRow->GetItem(8))) price->SetDoubleValue(now);
  }
  return TRUE;
}

int CViewBromStockHoldingSell::CheckTradeCommand(int nCommand, QueryOrderList& list) {
  if (nCommand != ID_HOLDSELL_ROW) return CViewWendQueryBase::CheckTradeCommand(nCommand, list);
  if (list.items.empty()) {
    ShowMessageStr(this, LoadText(37462), 0);
    return 10;
  }
  // The first order that fails ends the check with its message and code; 7 is returned when none
  // fails.
  for (QueryOrderItem& item : list.items) {
    COrder& o = item.order;
    DealMgr()->GetOrderTDate(o);
    UINT text = 0;
    int code = 0;
    const int unit = std::max(1, o.GetVolUnit(StockMgr()->GetPoolStockKey(o.m_strSymbolID)));
    // Flag 0x08 is tested before the rest. For deal kind 5 with a unit of 1000, 300 and 3000 pass
    // and 2500 is refused. A price of 0 passes with trade type 2 or with price types 1 to 3, which
    // are stored without a price.
    if (o.m_nFlag & 0x08) text = 37021, code = 15;
    else if (o.m_nVol == 0) text = 37465, code = 11;
    else if (o.m_nDealKind == 5 && o.m_nVol >= unit && o.m_nVol % unit) text = 59590, code = 11;
    else if (o.m_dPrice == 0 && o.m_nTradeType != 2 && (o.m_nPriceType < 1 || o.m_nPriceType > 3)) text = 37452, code = 13;
    if (!text) continue;
    ShowMessageStr(this, LoadText(text), 0);
    if (code != 15 && item.pRow) GetGrid()->FocusRecord(item.pRow);
    return code;
  }
  return 7;
}

void CViewBromStockHoldingSell::BuildOrderList(QueryOrderList& out, int nCommand, QueryOrderList& list) {
  if (nCommand != ID_HOLDSELL_ROW) {
    CViewWendQueryBase::BuildOrderList(out, nCommand, list);
    return;
  }
  out = list;
  out.nStatus = 8;
}

int CViewBromStockHoldingSell::OnTradeCommandDone(int nCommand, QueryOrderList& list, TradeCommandResult result) {
  if (nCommand != ID_HOLDSELL_ROW) return CViewWendQueryBase::OnTradeCommandDone(nCommand, list, result);
  if (list.items.empty()) return 2;
  // What was sold leaves the holdings: they are asked again.
  if (result.nResult) PostMessage(WM_USER + 355, 0, 0);
  return 1;
}

void CViewBromStockHoldingSell::SetRowPriceTypeCode(CStockTradeRec* pRow, int nCode, int nColumn) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  CXTPReportRecordItem* item = pRow && nColumn < pRow->GetItemCount() ? pRow->GetItem(nColumn) : nullptr;
  if (!o || !item || !StockMgr()->GetPoolStockKey(o->m_strSymbolID)) return;
  // A code outside 1 to 4 resets the type alone; the price and the cell stay as they are. A valid
  // code sets the price to 0, as the type then takes its place.
  if (nCode < 1 || nCode > 4) {
    o->m_nPriceType = 0;
    return;
  }
  o->m_nPriceType = nCode;
  o->m_dPrice = 0;
  if (auto* spin = dynamic_cast<CZephtRecItemComboSpin*>(item)) spin->SetDoubleValue(0);
  if (auto* button = dynamic_cast<CZephtRecItemComboSpinButton*>(item)) button->SetSelKind(nCode);
}

void CViewBromStockHoldingSell::ApplyPriceChoice(CStockTradeRec* pRow, int nChosen) {
  COrder* o = pRow->GetOrder();
  auto* spin = dynamic_cast<CZephtRecItemComboSpin*>(pRow->GetItem(8));
  auto* button = dynamic_cast<CZephtRecItemComboSpinButton*>(spin);
  // The mark stops RefreshRowValues from filling in the price. Then there are three cases: above 0
  // is a price type, 0 asks for a limit at the suitable price, and below 0 takes the number in the
  // cell as the limit.
  MarkSymbol(o->m_strSymbolID);
  if (nChosen > 0) {
    SetRowPriceTypeCode(pRow, nChosen, 8);
    return;
  }
  o->m_nPriceType = 0;
  if (button) button->SetSelKind(0);
  if (nChosen == 0) {
    // A limit at the row's side's suitable price.
    CStockKey* key = StockMgr()->GetPoolStockKey(o->m_strSymbolID);
    o->m_dPrice = key ? COrderUtil::GetFitPrice(key, o->m_cBS) : 0;
    if (spin) spin->SetDoubleValue(o->m_dPrice);
  } else if (spin) {
    o->m_dPrice = spin->GetDoubleValue();
  }
}

BOOL CViewBromStockHoldingSell::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  const bool changed = nm && nm->code == static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED);
  const bool chosen = nm && nm->code == static_cast<UINT>(ZEPHT_RECITEM_NM_CHOICECHANGED);
  // Both notifications are read through the same structure. A picked choice is handled for column
  // 8 and otherwise passed to the base; a changed value is written to the order for columns 2, 7
  // and 8.
  if (nm && nm->idFrom == IDC_VIEW_REPORT && (changed || chosen)) {
    auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    auto* row = item->pRow ? dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord()) : nullptr;
    COrder* o = row ? row->GetOrder() : nullptr;
    const int index = item->pColumn ? item->pColumn->GetItemIndex() : -1;
    if (!o) return CViewWendQueryBase::OnNotify(wParam, lParam, pResult);
    if (chosen) {
      // A price-kind button of the price cell: the cell holds the kind picked.
      auto* button = index == 8 ? dynamic_cast<CZephtRecItemComboSpinButton*>(item->pItem) : nullptr;
      if (!button) return CViewWendQueryBase::OnNotify(wParam, lParam, pResult);
      ApplyPriceChoice(row, button->GetSelKind());
      if (pResult) *pResult = 1;
      return TRUE;
    }
    if (auto* type = index == 2 ? dynamic_cast<CZephtRecItemComboTT*>(item->pItem) : nullptr) {
      o->m_nTradeType = type->GetValue();
      if (o->m_nTradeType == 2) o->m_nPriceType = 0;
      if (CXTPReportRecordItem* price = row->GetItem(8)) price->SetEditable(o->m_nTradeType != 2);
    } else if (auto* qty = index == 7 ? dynamic_cast<CZephtRecItemComboSpin*>(item->pItem) : nullptr) {
      // Rounds down to whole units and caps at the holding: with 3000 held and a unit of 1000, 2.7
      // becomes 2000 and 5 becomes 3000. The cell is then rewritten from the order, so it shows 2
      // or 3.
      o->m_nVol = std::min(o->m_nHoldVol, static_cast<int>(std::floor(qty->GetDoubleValue())) * UnitOf(*o));
      qty->SetDoubleValue(o->m_nVol / static_cast<double>(UnitOf(*o)));
    } else if (auto* price = index == 8 ? dynamic_cast<CHoldSellPriceItem*>(item->pItem) : nullptr) {
      ApplyPriceChoice(row, price->TakeChosenPriceType());
    }
    return TRUE;
  }
  return CViewWendQueryBase::OnNotify(wParam, lParam, pResult);
}
