/*
 * Specialises the basket grid twice: a 17-cell row for securities, futures, options and Hong Kong
 * orders, and a 12-cell row for emerging stocks. Each view builds its columns from a table,
 * MakeRow turns an order into cells in item-index order, and OnValueChanged writes an edited cell
 * back into that order, so the order holds the state and the cells show it. Volumes are stored in
 * the order in full and shown divided by a unit. A send puts the order number into the result
 * cell. Two free functions at the end serve the number formats and unit titles of emerging-stock
 * quotes.
 */
#include "ViewBasketKinds.h"

#include <cmath>
#include <cstring>

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "TradeFormatUtil.h"
#include "ZephAppBase.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"
#include "zephStock.h"

#include "BasketCells.h"
#include "EmergingUnit.h"

using namespace basket;

namespace {

CString TifText(char c) { return LoadText(c == 'I' ? 37283 : c == 'F' ? 37282 : 37279); }

CString ResultText(const COrder& o) { return o.m_strOrderNo.IsEmpty() ? CString("--") : o.m_strOrderNo; }

// The constraint value of an item's caption in its column; -1 for none.
int ChoiceOf(CXTPReportControl* pGrid, CXTPReportRecordItem* pItem, int nItem) {
  // The cell's caption is matched against the column's constraints, whose m_dwData carries the
  // value. A null grid, a missing column or an unknown caption gives -1, so callers test the
  // result before they store it.
  CXTPReportColumn* column = pGrid && pGrid->GetColumns() ? pGrid->GetColumns()->Find(nItem) : nullptr;
  CXTPReportRecordItemConstraint* c =
      column ? column->GetEditOptions()->FindConstraint(static_cast<LPCSTR>(pItem->GetCaption(column))) : nullptr;
  return c ? static_cast<int>(c->m_dwData) : -1;
}

// The second field is the item index that Find, GetItem and the AddItem order in MakeRow go by. It
// need not follow the order of the lines: item 2, the send button, is listed after item 15. An
// index changed here has to change in the constructor, MakeRow and OnValueChanged too.
const ZephtReportColDef kBromColumns[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 37500, 36, 0, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 37508, 38, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 3, 37502, 170, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 4, 61272, 80, -1, 1, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtRepColOT), 5, 61195, 80, -1, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColCheck), 6, 61309, 120, -1, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColBS), 7, 37504, 100, -1, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 8, 37510, 96, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 9, 37505, 180, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 10, 61023, 64, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColVol), 11, 61273, 96, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColPrice), 12, 61025, 204, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 13, 37511, 64, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColCheck), 14, 37516, 80, -1, 1, 5, 1, 1, 1},
    {RUNTIME_CLASS(CZephtRepColOT), 15, 61120, 80, -1, 1, 5, 1, 0, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 37518, 38, -1, 0, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 16, 61265, 64, -1, 1, 6, 0, 1, 1},
};

const ZephtReportColDef kEmergeColumns[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 37500, 36, 0, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 37508, 38, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 37502, 170, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColOT), 3, 61272, 80, -1, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColOT), 4, 61195, 80, -1, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColBS), 5, 37504, 100, -1, 1, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 6, 37505, 180, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 7, 61023, 64, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColVol), 8, 61273, 96, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColPrice), 9, 61025, 204, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 10, 37518, 38, -1, 0, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 11, 61265, 64, -1, 1, 6, 0, 1, 1},
};

}  // namespace

// ---- the broker basket

IMPLEMENT_DYNAMIC(CBromStockTradeRec, CBasketTradeRec)
IMPLEMENT_DYNCREATE(CViewBromTradeM, CViewTradeM)

BEGIN_MESSAGE_MAP(CViewBromTradeM, CViewTradeM)
  ON_BN_CLICKED(IDC_BASKET_SEND, OnSidePriceBrom)
  ON_BN_CLICKED(IDC_BASKET_SEND2, OnSendBrom)
END_MESSAGE_MAP()

CViewBromTradeM::CViewBromTradeM() : CViewTradeM(IDD_VIEWBROMTRADEM) {
  m_nPriceColumn = 10;
  m_nSymbolColumn = 9;
  m_nVolumeColumn = 11;
  m_nPriceEditColumn = 12;
  m_nResultColumn = 16;
}

BOOL CViewBromTradeM::CreateColumns() {
  if (!BuildZephtReportColumns(m_pGrid.get(), kBromColumns, static_cast<int>(std::size(kBromColumns)))) return FALSE;
  CXTPReportColumns* cols = m_pGrid->GetColumns();
  // The captions are 37153 + v, so order type 5 has text 37158. MakeRow builds the cell's caption
  // with the same sum, which lets ChoiceOf find the value again.
  if (CXTPReportColumn* ot = cols->Find(5))
    for (int v : {0, 5, 6}) ot->GetEditOptions()->AddConstraint(LoadText(37153 + v), v);
  if (CXTPReportColumn* tif = cols->Find(15)) {
    tif->GetEditOptions()->AddConstraint(LoadText(37279), 'R');
    tif->GetEditOptions()->AddConstraint(LoadText(37283), 'I');
    tif->GetEditOptions()->AddConstraint(LoadText(37282), 'F');
  }
  return TRUE;
}

void CViewBromTradeM::SetViewID(int nID) {
  CViewTrade::SetViewID(nID);
  std::vector<std::pair<int, BOOL>> hide;
  // View 2 loses the price column as well; items 8, 13 and 14 are hidden for every view id.
  if (nID == 2) hide.push_back({12, FALSE});
  for (int c : {8, 13, 14}) hide.push_back({c, FALSE});
  ApplyColumnVisibility(hide);
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->RedrawControl();
}

void CViewBromTradeM::OnInitialUpdate() {
  CViewTradeM::OnInitialUpdate();
  std::vector<std::pair<int, BOOL>> columns;
  GetColumnVisibility(columns);
  ApplyColumnVisibility(columns);
}

void CViewBromTradeM::GetColumnVisibility(std::vector<std::pair<int, BOOL>>& columns) {
  // A simulated-trading service takes every order for the rest of the day.
  columns.emplace_back(15, !CDealMgr::IsTradeSimType(0));
}

CStockTradeRec* CViewBromTradeM::MakeRow(COrder* pOrder) {
  COrder& o = *pOrder;
  // Under a simulated service a securities order is itself changed, not just its display: time in
  // force becomes R, and price type 4 becomes a limit (0) at the current price. The caller's order
  // keeps these changes.
  if (CDealMgr::IsTradeSimType(0) && o.m_nDealKind == 0) {
    o.m_cTIF = 'R';
    if (o.m_nPriceType == 4) {
      CString text;
      o.m_nPriceType = 0;
      o.m_dPrice = StockMgr()->GetPriceNow(StockMgr()->GetPoolStockKey(o.m_strSymbolID), text, "");
    }
  }
  auto* row = new CBromStockTradeRec;
  row->SetOrder(pOrder);
  // From here each AddItem takes the next index, 0 to 16, so the calls must keep this order and
  // none may be skipped. A cell that does not apply is added blank, as the currency is outside
  // Hong Kong.
  row->AddItem(CheckItem(m_bAddTicked));
  row->AddItem(new CZephtRecItemTextButtons(Buttons(ID_BASKET_ROW_DELETE, "X"), 34));
  row->AddItem(new CZephtRecItemTextButtons(Buttons(ID_BASKET_ROW_SEND, "Go"), 34));
  const BOOL futOpt = o.m_nDealKind == 1 || o.m_nDealKind == 2 || o.m_nDealKind == 3 || o.m_nDealKind == 6;
  const BOOL hk = o.m_nDealKind == 4;
  const BOOL odd = o.m_nTradeType == 1 || o.m_nTradeType == 11;
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  const CTradeAccountZepht* account = service ? service->FindAccount(o.m_strAccount) : nullptr;
  const BOOL credit = account && account->nCreditType == 2;
  row->AddItem(TextItem(AccountText(o)));
  // Futures and options have no trade-type text. Others use 37145 plus the type, and a type
  // outside 0 to 3, such as 11, falls back to 37145.
  row->AddItem(TextItem(futOpt ? CString() : LoadText(37145 + (o.m_nTradeType >= 0 && o.m_nTradeType <= 3 ? o.m_nTradeType : 0))));
  // The order-type cell: the offset of futures and options, else the credit kind.
  CXTPReportRecordItem* ot = TextItem(futOpt ? LoadText(37276 + (o.m_nOffset >= 0 && o.m_nOffset <= 2 ? o.m_nOffset : 0))
                                          : LoadText(37153 + (o.m_nOrderType == 16 ? 0 : o.m_nOrderType % 7)),
                                  !odd && !futOpt);
  // Order type 16, the credit sale, is shown here with the text of type 0; the tick in the next
  // cell tells the two apart.
  row->AddItem(ot);
  row->AddItem(CheckItem(o.m_nOrderType == 16 && credit, credit));
  row->AddItem(TextItem(SideText(o.m_cBS), o.m_nDealKind != 3 && o.m_nDealKind != 6));
  row->AddItem(TextItem(""));
  row->AddItem(TextItem(o.FormatSymbolString()));
  row->AddItem(NumberItem(o.m_dLast));
  // The cell holds the volume divided by the unit: 5000 with a unit of 1000 gives 5. Dividing as
  // double keeps a remainder, so 5500 gives 5.5, and the max with 1 rules out a division by zero.
  const int unit = odd || hk || o.m_nDealKind == 5 || futOpt ? 1 : std::max(1, o.GetVolUnit(nullptr));
  row->AddItem(VolumeItem(o.m_nVol / static_cast<double>(unit)));
  CBasketSpinItem* price = PriceItem(o.m_dPrice, o.m_nTradeType != 2);
  price->SetCaption(PriceCaption(o));
  row->AddItem(price);
  row->AddItem(TextItem(hk ? o.m_strCurrency : CString()));
  row->AddItem(CheckItem(o.m_nPriceType == 5));
  row->AddItem(TextItem(TifText(o.m_cTIF), o.m_nTradeType == 0 || futOpt));
  auto* result = NumberItem(0);
  result->SetCaption(ResultText(o));
  row->AddItem(result);
  return row;
}

CString CViewBromTradeM::GetResultText(int nRow) const {
  CStockTradeRec* row = GetRow(nRow);
  CXTPReportRecordItem* item = row ? row->GetItem(16) : nullptr;
  return item ? item->GetCaption(nullptr) : CString();
}

void CViewBromTradeM::ShowResult(CStockTradeRec* pRow, const COrder& order) {
  if (CXTPReportRecordItem* item = pRow ? pRow->GetItem(16) : nullptr) item->SetCaption(ResultText(order));
}

void CViewBromTradeM::OnOrdersSent(const CArray<COrder*, COrder*>& orders, const std::vector<CStockTradeRec*>& rows) {
  // Orders and rows are paired by position. The loop stops at the shorter list, so a row without
  // an order keeps its old result.
  for (INT_PTR i = 0; i < orders.GetSize() && i < static_cast<INT_PTR>(rows.size()); ++i) ShowResult(rows[i], *orders[i]);
}

void CViewBromTradeM::OnRowSent(CStockTradeRec* pRow, const COrder& order) { ShowResult(pRow, order); }

BasketCheck CViewBromTradeM::CheckOrder(COrder& o) { return CheckBasketOrder(o, TRUE); }

void CViewBromTradeM::OnSidePriceBrom() {
  for (int i = 0; i < GetRowCount(); ++i) {
    CStockTradeRec* r = GetRow(i);
    COrder* o = r ? r->GetOrder() : nullptr;
    // Odd-lot rows (1 and 11) and type 2 rows keep their price. The rest are priced by their side
    // under a simulated service and get price type 4 elsewhere.
    if (!o || o->m_nTradeType == 1 || o->m_nTradeType == 2 || o->m_nTradeType == 11) continue;
    if (CDealMgr::IsTradeSimType(0))
      SetRowPriceTypeBySide(r, 12, o->m_cBS == 'B');
    else
      SetRowPriceType(r, 12, 4);
  }
  Repopulate();
}

void CViewBromTradeM::OnValueChanged(CStockTradeRec* pRow, CXTPReportRecordItem* pItem, int nItem) {
  COrder* o = pRow->GetOrder();
  if (!o) return;
  // Turns a plain sale into a credit sale (16) when the box is ticked, the side is S, the trade
  // type is 0 and the order type is 0 or already 16. The order-type, tick and side cells each call
  // it after their own change, because they can be edited in any order: a box ticked on a buy
  // changes nothing until the side becomes S.
  auto creditSale = [&] {
    CXTPReportRecordItem* cs = pRow->GetItem(6);
    if (cs && cs->IsChecked() && o->m_cBS == 'S' && o->m_nTradeType == 0 && (o->m_nOrderType == 0 || o->m_nOrderType == 16))
      o->m_nOrderType = 16;
  };
  switch (nItem) {
    case 5:
      if (const int v = ChoiceOf(m_pGrid.get(), pItem, 5); v >= 0) o->m_nOrderType = v;
      creditSale();
      break;
    case 6:
      if (!pItem->IsChecked() && o->m_nOrderType == 16) o->m_nOrderType = 0;
      creditSale();
      break;
    case 7:
      if (const int v = ChoiceOf(m_pGrid.get(), pItem, 7); v == 'B' || v == 'S') o->m_cBS = static_cast<char>(v);
      creditSale();
      break;
    case 11: {
      auto* vol = dynamic_cast<CBasketSpinItem*>(pItem);
      if (!vol) break;
      const BOOL odd = o->m_nTradeType == 1 || o->m_nTradeType == 11;
      const int unit = (o->m_nDealKind == 4 && odd) || odd ? 1 : std::max(1, o->GetVolUnit(nullptr));
      std::unique_ptr<CStockKey> key(StockMgr()->GetNewStockKey(o->m_strSymbolID));
      // The maximum is in the cell's units, as it is compared with the typed number and multiplied
      // by the unit when stored. With a unit of 1000 and a maximum of 499, typing 600 shows a
      // message, sets the cell to 499 and the order to 499000.
      const int max = o->GetMaxVol(key.get());
      const double v = vol->GetValue();
      if (v > max || v < 0) {
        ShowMessageStr(this, COrderUtil::OrderCheckErrorString(ORDER_CHECK_OVER_MAX, o->m_strSymbolID, 999), 0);
        vol->SetValue(max);
        o->m_nVol = max * unit;
      } else if (std::floor(v) != v) {
        ShowMessageStr(this, COrderUtil::OrderCheckErrorString(v > 0 ? ORDER_CHECK_BAD_LOT : ORDER_CHECK_BAD_VOLUME,
                                                               o->m_strSymbolID, 999), 0);
        // A fraction such as 1.5 is refused: the order is left alone and the cell goes back to the
        // order's volume.
        vol->SetValue(o->m_nVol / unit);
      } else {
        o->m_nVol = static_cast<int>(v) * unit;
      }
      break;
    }
    case 12:
      if (auto* price = dynamic_cast<CBasketSpinItem*>(pItem)) {
        // The order of the tests matters. A price type picked in the cell wins over the number in
        // it, then a number at or above ORDER_MARKET_PRICE is taken as a market order, and what is
        // left is a limit price. Tested first, the last branch would store the others as plain
        // prices.
        if (ApplyChosenPriceType(pRow, 12, price->TakeChosenPriceType())) {
          // one of the column's price types
        } else if (price->GetValue() >= ORDER_MARKET_PRICE && o->m_nDealKind == 4) {
          ToggleHKMarketPrice(pRow, 12);
        } else if (price->GetValue() >= ORDER_MARKET_PRICE) {
          SetRowPriceType(pRow, 12, 4);
        } else {
          o->m_nPriceType = 0;
          o->m_dPrice = price->GetValue();
          price->SetCaption(PriceCaption(*o));
        }
      }
      break;
    case 15:
      if (const int v = ChoiceOf(m_pGrid.get(), pItem, 15); v > 0) o->m_cTIF = static_cast<char>(v);
      break;
    default:
      CViewTradeM::OnValueChanged(pRow, pItem, nItem);
      return;
  }
  m_pGrid->RedrawControl();
}

std::vector<CStockTradeRec*> CViewBromTradeM::RowsToSave() const {
  // From the last row up: a load puts each order on top, so the rows come back as they were.
  std::vector<CStockTradeRec*> rows = CViewTradeM::RowsToSave();
  std::reverse(rows.begin(), rows.end());
  return rows;
}

BOOL CViewBromTradeM::AcceptLoadedOrder(COrder& o) {
  // Matched by id; the order keeps its own id and name.
  if (!FindLoadAccount(o, TRUE)) return FALSE;
  o.m_nFlag = 0x10;
  return TRUE;
}

void CViewBromTradeM::OnOrdersLoaded(int nOrders, int nKept) {
  // An empty basket stays silent; the message is for orders that were there and of which none was
  // kept.
  if (nOrders > 0 && nKept == 0) ShowMessageStr(this, LoadText(63508), 0);
}

// ---- the emerging-stock basket

IMPLEMENT_DYNCREATE(CViewTradeMEmerge, CViewTradeM)

CViewTradeMEmerge::CViewTradeMEmerge() {
  m_tradeBar.SetTrade(TRADEBAR_EMERGING);
  m_tradeBar.SetListMode(1);
  m_nPriceColumn = 7;
  m_nSymbolColumn = 6;
  m_nVolumeColumn = 8;
  m_nPriceEditColumn = 9;
  m_nResultColumn = 11;
}

BOOL CViewTradeMEmerge::CreateColumns() {
  if (!BuildZephtReportColumns(m_pGrid.get(), kEmergeColumns, static_cast<int>(std::size(kEmergeColumns)))) return FALSE;
  // Captions 37148 and 37146 are the ones MakeRow writes for types 9 and 1. With another text
  // ChoiceOf would return -1 and the edit would not reach the order.
  if (CXTPReportColumn* tt = m_pGrid->GetColumns()->Find(3)) {
    tt->GetEditOptions()->AddConstraint(LoadText(37148), 9);
    tt->GetEditOptions()->AddConstraint(LoadText(37146), 1);
  }
  if (CXTPReportColumn* ot = m_pGrid->GetColumns()->Find(4)) ot->GetEditOptions()->AddConstraint(LoadText(37153), 0);
  return TRUE;
}

void CViewTradeMEmerge::SetViewID(int nID) {
  CViewTrade::SetViewID(nID);
  HideSidePrice();
}

BOOL CViewTradeMEmerge::AddOrders(const std::vector<COrder>& orders) {
  ClearRows();
  for (const COrder& o : orders) {
    // The copy is owned here until its row has been added: if AddOrderRow fails, the unique_ptr
    // frees it and the call stops. The release comes after success, because the row refers to the
    // order from then on.
    auto copy = std::make_unique<COrder>(o);
    if (!AddOrderRow(copy.get())) return FALSE;
    copy.release();
  }
  Repopulate();
  return TRUE;
}

namespace {
// An emerging-stock row counts lots for trade type 9, shares otherwise.
class CEmergeTradeRec : public CBasketTradeRec {
 public:
  int GetGridVolumeUnit() const override { return GetOrder() && GetOrder()->m_nTradeType == 9 ? 1000 : 1; }
};
}  // namespace

CStockTradeRec* CViewTradeMEmerge::MakeRow(COrder* pOrder) {
  const COrder& o = *pOrder;
  auto* row = new CEmergeTradeRec;
  row->SetOrder(pOrder);
  row->AddItem(CheckItem(m_bAddTicked));
  row->AddItem(new CZephtRecItemTextButtons(Buttons(ID_BASKET_ROW_DELETE, "X"), 34));
  row->AddItem(TextItem(AccountText(o)));
  row->AddItem(TextItem(LoadText(o.m_nTradeType == 1 ? 37146 : 37148), TRUE));
  row->AddItem(TextItem(LoadText(37153 + (o.m_nOrderType >= 0 && o.m_nOrderType <= 6 ? o.m_nOrderType : 0)), TRUE));
  row->AddItem(TextItem(SideText(o.m_cBS), TRUE));
  row->AddItem(TextItem(o.FormatSymbolString()));
  row->AddItem(NumberItem(o.m_dLast));
  // Type 9 shows lots of 1000: 2500 shares give 2.5, as the double divisor keeps the half lot.
  row->AddItem(VolumeItem(o.m_nTradeType == 9 ? o.m_nVol / 1000.0 : o.m_nVol));
  CBasketSpinItem* price = PriceItem(o.m_dPrice, TRUE);
  price->SetCaption(PriceCaption(o));
  row->AddItem(price);
  row->AddItem(new CZephtRecItemTextButtons(Buttons(ID_BASKET_ROW_SEND, "Go"), 34));
  auto* result = NumberItem(0);
  result->SetCaption(o.m_strOrderNo.IsEmpty() ? CString() : o.m_strOrderNo);
  row->AddItem(result);
  return row;
}

void CViewTradeMEmerge::ApplyEmergeTradeType(COrder& o, int nNewType) {
  // The size of the stored number decides. From type 1 to 9 a 5 becomes 5000, so the cell goes on
  // showing 5; from 9 to 1, 5000 becomes 5. A volume of 2000 going to 9 stays 2000 and is shown as
  // 2.
  if (nNewType == 9 && o.m_nVol < 1000)
    o.m_nVol *= 1000;
  else if (nNewType == 1 && o.m_nVol >= 1000)
    o.m_nVol /= 1000;
  o.m_nTradeType = nNewType;
}

BOOL CViewTradeMEmerge::ApplyEmergeVolume(COrder& o, double dValue, int nTradeTypeItem, int& nError) {
  // 0.5 gives the bad-lot error and -1 the bad-volume one, and the order is not touched. 0 passes.
  // With type 9 a typed 3 is stored as 3000.
  if (std::floor(dValue) != dValue || dValue < 0) {
    nError = dValue > 0 ? ORDER_CHECK_BAD_LOT : ORDER_CHECK_BAD_VOLUME;
    return FALSE;
  }
  o.m_nVol = static_cast<int>(dValue) * (nTradeTypeItem == 9 ? 1000 : 1);
  nError = 0;
  return TRUE;
}

void CViewTradeMEmerge::OnValueChanged(CStockTradeRec* pRow, CXTPReportRecordItem* pItem, int nItem) {
  COrder* o = pRow->GetOrder();
  if (!o) return;
  if (nItem == 3) {
    if (const int tt = ChoiceOf(m_pGrid.get(), pItem, 3); tt == 1 || tt == 9) {
      ApplyEmergeTradeType(*o, tt);
      // The volume cell has to be written again, as the same volume reads differently in lots and
      // in shares.
      if (auto* vol = dynamic_cast<CBasketSpinItem*>(pRow->GetItem(8)))
        vol->SetValue(tt == 9 ? o->m_nVol / 1000.0 : o->m_nVol);
    }
  } else if (nItem == 8) {
    auto* vol = dynamic_cast<CBasketSpinItem*>(pItem);
    int error = 0;
    if (vol && !ApplyEmergeVolume(*o, vol->GetValue(), o->m_nTradeType, error)) {
      ShowMessageStr(this, COrderUtil::OrderCheckErrorString(error, o->m_strSymbolID, 999), 0);
      vol->SetValue(o->m_nTradeType == 9 ? o->m_nVol / 1000.0 : o->m_nVol);
    }
  } else if (nItem == 9) {
    if (auto* price = dynamic_cast<CBasketSpinItem*>(pItem)) {
      o->m_nPriceType = 0;
      o->m_dPrice = price->GetValue();
      price->SetCaption(PriceCaption(*o));
    }
  } else {
    CViewTradeM::OnValueChanged(pRow, pItem, nItem);
    return;
  }
  m_pGrid->RedrawControl();
}

void CViewTradeMEmerge::OnRowSent(CStockTradeRec* pRow, const COrder& order) {
  if (CXTPReportRecordItem* item = pRow ? pRow->GetItem(11) : nullptr)
    item->SetCaption(order.m_strOrderNo.IsEmpty() ? CString("--") : order.m_strOrderNo);
}

void GetEmgFieldFormat(CString& strFormat, int nSymbolType, int nValueKind, int nFieldID, double dValue) {
  strFormat.Empty();
  // The format stays empty for other symbol types and for fields that no rule below covers, which
  // tells the caller that nothing applies.
  if (nSymbolType != 12) return;
  int decimals = -1;
  if (nValueKind == 602) {
    decimals = 0;
  } else {
    static const int kThree[] = {13, 22, 23, 24, 25, 26, 32, 33, 34, 35, 36, 51, 52, 72, 74, 101, 102, 106, 107, 163};
    BOOL three = std::find(std::begin(kThree), std::end(kThree), nFieldID) != std::end(kThree) ||
                 (nFieldID >= 675 && nFieldID <= 679) || (nFieldID >= 685 && nFieldID <= 689);
    // Three decimals are used when the value has thousandths to show: 12.5 * 1000 = 12500,
    // remainder 500, gives %.3f, while 12 leaves 0 and gives %.0f. The cast cuts anything finer,
    // so 5.0004 counts as whole.
    if (three) decimals = static_cast<long long>(dValue * 1000) % 1000 ? 3 : 0;
    else if (nFieldID == 180 || nFieldID == 181) decimals = 2;
  }
  if (decimals >= 0) strFormat.Format("%%.%df", decimals);
}

void GetEmgStockTitleUnit(CString& strUnit, CStockAttr* pKey) { strUnit = GetEmergingUnitText(pKey); }
