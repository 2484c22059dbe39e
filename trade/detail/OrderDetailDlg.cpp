/*
 * Shows the steps of one order in a grid and works out what was left after each. Opening the
 * dialog builds the columns and the summary, then starts a query; SendRequest picks the stock or
 * the futures request by deal kind, and ParseResult turns the answer's records into rows. Each of
 * those rows carries its own copy of the order with the step's fields laid over it.
 * RecalcRemaining then runs down these copies from the top, each figure resting on the row above,
 * so the rows must stand in step order.
 */
#include "OrderDetailDlg.h"

#include <algorithm>
#include <ctime>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QueryOrderText.h"
#include "QuillQueries.h"
#include "TradePaneTSID.h"
#include "ViewErrMsgBox.h"
#include "ZephAppBase.h"
#include "ZephtRecItem.h"
#include "ZephtReportCol.h"
#include "zephCommon.h"

#include "DetailText.h"

using namespace orderdetail;

namespace {

BOOL IsStockKind(int nDealKind) { return nDealKind == 0 || nDealKind == 5; }
BOOL IsTwoLegKind(int nDealKind) { return nDealKind == 3 || nDealKind == 6; }

#define COL(item, caption, width, align, visible) \
  { RUNTIME_CLASS(CZephtReportCol), item, caption, width, -1, 0, align == 1 ? 5 : 6, 0, visible, 1 }
// The first number is the record item a column shows. It has to match the order in which
// CDetailRec's constructor adds its items, or values appear under the wrong caption.
const ZephtReportColDef kColumns[] = {
    COL(0, 59257, 110, 1, 1), COL(1, 59267, 110, 1, 1), COL(2, 59264, 130, 1, 1), COL(3, 59258, 100, 2, 1),
    COL(4, 59259, 85, 2, 1),  COL(5, 37136, 96, 2, 1),  COL(6, 59260, 96, 2, 1),  COL(7, 59261, 96, 2, 1),
    COL(8, 59262, 96, 2, 1),  COL(9, 59263, 110, 1, 1)};
#undef COL

CString TradeTypeText(int n) {
  switch (n) {
    case 0: return Str(37145);
    case 1: return Str(37146);
    case 2: return Str(37147);
    case 9: return Str(37199);
    default: return CString();
  }
}

// "%.<decimals>f<unit word>" of a price (stock kinds in 元, others in 點).
CString FormattedPrice(const COrder& o, double dPrice) {
  // The format string is itself built by Format: with 2 decimals, "%%.%df%%s" becomes "%.2f%s",
  // and a price of 12.5 then prints as 12.50 followed by the unit word. A negative decimal count
  // means none is known, and %f prints six digits.
  CString fmt;
  if (o.m_nPriceDecimal >= 0)
    fmt.Format("%%.%df%%s", o.m_nPriceDecimal);
  else
    fmt = "%f%s";
  CString s;
  s.Format(fmt, dPrice, static_cast<LPCSTR>(Str(IsStockKind(o.m_nDealKind) ? 59255 : 59256)));
  return s;
}

CString PriceText(const COrder& o) {
  // The order of the tests matters. Trade type 2 shows its word whatever the price is; after that
  // a non-zero price wins over the price type. The price type is looked at only for a zero price,
  // and a type other than 4, 1 or 2 prints the zero as a number.
  if (o.m_nTradeType == 2) return Str(37231);
  if (o.m_dPrice != 0) return FormattedPrice(o, o.m_dPrice);
  if (o.m_nPriceType == 4) return Str(37229);
  if (o.m_nPriceType == 1) return Str(37226);
  if (o.m_nPriceType == 2) return Str(37227);
  return FormattedPrice(o, 0);
}

CString UnitText(int nTradeType) {
  if (nTradeType == 0 || nTradeType == 2) return Str(59252);
  if (nTradeType == 1 || nTradeType == 9) return Str(59254);
  return Str(59253);
}

// Both legs' ids of a two-leg order, the second after a slash.
CString MergeOptFutID(const COrder& o) {
  return o.m_strSymbolID2.IsEmpty() ? o.m_strSymbolID : o.m_strSymbolID + "/" + o.m_strSymbolID2;
}

CString SymbolText(const COrder& o) {
  // Kinds 1 and 2 show the bare id and two-leg kinds show both ids; the remaining kinds leave the
  // wording to the order itself.
  if (o.m_nDealKind == 1 || o.m_nDealKind == 2) return o.m_strSymbolID;
  if (IsTwoLegKind(o.m_nDealKind)) return MergeOptFutID(o);
  return o.FormatSymbolString();
}

// A row's order, as the grid's record holds it.
COrder* RowOrder(CXTPReportRecord* pRecord) {
  // A null record, or one of another class, gives null, so callers can pass FirstChild's result
  // straight in.
  auto* rec = dynamic_cast<CStockTradeRec*>(pRecord);
  return rec ? rec->GetOrder() : nullptr;
}

CXTPReportRecord* FirstChild(CXTPReportRecord* pRecord) {
  CXTPReportRecords* children = pRecord && pRecord->HasChildren() ? pRecord->GetChilds() : nullptr;
  return children && children->GetCount() > 0 ? children->GetAt(0) : nullptr;
}

}  // namespace

// ---- the row

CDetailRec::CDetailRec(const CDetailOrderOwner& owner) : m_bOwns(owner.bOwns) {
  // The pointer is stored, not copied. With bOwns set the order must come from new, because the
  // destructor deletes it.
  SetOrder(owner.pOrder);
  const COrder& o = *owner.pOrder;
  const bool fill = (o.m_nReportFlag & ORDER_RPT_FILL) != 0;
  auto text = [this](const CString& s, int nAlign) {
    auto* item = new CXTPReportRecordItemText(s);
    item->SetAlignment(nAlign | DT_VCENTER | DT_SINGLELINE);
    AddItem(item);
    return item;
  };
  // Items are numbered by the order in which they are added. Inserting one before the remaining
  // quantity would break kRemainItem as well as the column table.
  text(TimeText(o.m_nRowDate, o.m_nRowTime), DT_CENTER);
  text(Str(fill ? 59264 : 59263), DT_CENTER);
  CString step;
  // A fill shows the volume and price that were matched; any other step shows the order's own
  // volume and price text.
  step.Format("%s @ %s", static_cast<LPCSTR>(Count(fill ? o.m_nMatchVol : o.m_nVol)),
              static_cast<LPCSTR>(fill ? FormattedPrice(o, o.m_dMatchPrice) : PriceText(o)));
  text(step, DT_CENTER);
  // This is the raw volume. RecalcRemaining later replaces it with the figure divided by the
  // volume unit.
  AddItem(new CReportRecordItemNumber(o.m_nRemainVol, 0, "", "", 0));
  text(Count(o.m_nDeductVol1), DT_RIGHT);
  text(Count(o.m_nDeductVol2), DT_RIGHT);
  text(Count(o.m_nChildDeductVol), DT_RIGHT);
  text(Count(o.m_nFurtherVol), DT_RIGHT);
  CXTPReportRecordItemText* state = text(o.m_strStateText, DT_LEFT);
  text(o.m_strOrderID, DT_CENTER);
  // A refused step's state asks the back office for the order's error.
  if (o.m_nState != ORDER_STATE_OK) {
    state->SetTextColor(RGB(255, 0, 0));
    // A link needs some length, so an empty state text still gets one of 1.
    state->AddHyperlink(new CXTPReportHyperlink(0, std::max(1, o.m_strStateText.GetLength())));
  }
}

CDetailRec::~CDetailRec() {
  // A borrowed order is left to whoever lent it.
  if (m_bOwns) delete GetOrder();
}

void CDetailRec::SetRemaining(int nUnits) {
  // The figure must already be in display units; nothing is divided here, and the grid is not
  // repainted.
  if (auto* item = dynamic_cast<CReportRecordItemNumber*>(GetItem(kRemainItem))) item->SetValue(nUnits);
}

double CDetailRec::GetRemaining() const {
  auto* item = dynamic_cast<CReportRecordItemNumber*>(GetItem(kRemainItem));
  return item ? item->GetValue() : 0;
}

CString CDetailRec::GetText(int nItem) const {
  CXTPReportRecordItem* item = nItem >= 0 && nItem < GetItemCount() ? GetItem(nItem) : nullptr;
  return item ? item->GetCaption(nullptr) : CString();
}

// ---- the dialog

BEGIN_MESSAGE_MAP(COrderDetailDlg, CDetailQueryDlg)
ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, IDC_GRID, OnHyperlink)
END_MESSAGE_MAP()

COrderDetailDlg::COrderDetailDlg(COrder* pOrder, CWnd* pParent) : CDetailQueryDlg(pOrder, FALSE, pParent) {}

COrderDetailDlg::~COrderDetailDlg() {
  // The typed answers are let go first, then the order that the constructor took over.
  m_stock = {};
  m_tfx = {};
  delete m_pOrder;
}

int COrderDetailDlg::MapTradeType(int n) {
  // The mapped number goes into the requests only; texts and units on screen are chosen by the
  // order's own trade type.
  if ((n >= 0 && n <= 6) || n == 9 || n == 10) return n;
  if (n == 7) return 8;
  if (n == 8) return 7;
  if (n == 100 || n == 199) return 199;
  return 99;
}

int COrderDetailDlg::GetUnit() const {
  const COrder& o = *m_pOrder;
  if (o.m_nDealKind == 4 || o.m_nTradeType == 1) return 1;
  // Callers divide by this, so a unit of zero or less is raised to 1.
  return std::max(1, COrderUtil::GetVolUnit(o.m_nDealKind, o.m_nTradeType, o.m_strSymbolID));
}

BOOL COrderDetailDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pOrder || !PlaceGrid()) {
    // Without an order or a grid nothing below can run, as the later calls use both unchecked.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The columns and the header come before the query, so the dialog has its layout and summary
  // while the answer is awaited.
  BuildColumns();
  SetState(0);
  FillHeader();
  CenterWindow();
  Query();
  return TRUE;
}

void COrderDetailDlg::BuildColumns() {
  BuildZephtReportColumns(&m_grid, kColumns, static_cast<int>(std::size(kColumns)));
  const COrder& o = *m_pOrder;
  // Zero means the caption from the table stays, as for an ordinary kind 0 order or kind 4. Kind
  // 5, and kind 0 with trade type 1, get one replacement; kinds 1 to 3 and 6 get the other.
  UINT caption = 0;
  if (o.m_nDealKind == 5 || (o.m_nDealKind == 0 && o.m_nTradeType == 1))
    caption = 59268;
  else if ((o.m_nDealKind >= 1 && o.m_nDealKind <= 3) || o.m_nDealKind == 6)
    caption = 59269;
  if (caption)
    if (CXTPReportColumn* col = m_grid.GetColumns()->Find(CDetailRec::kRemainItem)) col->SetCaption(Str(caption));
  m_grid.Populate();
}

void COrderDetailDlg::FillHeader() {
  const COrder& o = *m_pOrder;
  // For two-leg orders the badge follows the second side field.
  const int side = IsTwoLegKind(o.m_nDealKind) ? o.m_cBS2 : o.m_cBS;
  CString l1, l2, l3, l4;
  if (o.m_tCreate > 0) {
    const int offset = ExchangeUtcOffsetMinutes(o.m_strSymbolID);
    l1.Format("%s %s", static_cast<LPCSTR>(FormatExchangeTime(o.m_tCreate, offset, "%Y/%m/%d")),
              static_cast<LPCSTR>(FormatExchangeTime(o.m_tCreate, offset, "%H:%M:%S")));
  }
  l2.Format("%s:%s", static_cast<LPCSTR>(Str(59266)), static_cast<LPCSTR>(o.m_strOrderNo));
  if (IsStockKind(o.m_nDealKind))
    l3.Format("%s %s %s", static_cast<LPCSTR>(TradeTypeText(o.m_nTradeType)),
              static_cast<LPCSTR>(o.FormatOTString(DealMgr()->GetCreditType(), 1, 0)),
              static_cast<LPCSTR>(SymbolText(o)));
  else
    l3 = SymbolText(o);
  // Whole units only: 5500 with a unit of 1000 gives 5, and the odd 500 is not shown.
  const int units = o.m_nVol / GetUnit();
  if (IsStockKind(o.m_nDealKind))
    l4.Format("%d%s %s", units, static_cast<LPCSTR>(UnitText(o.m_nTradeType)), static_cast<LPCSTR>(PriceText(o)));
  else if (IsFutOptKind(o.m_nDealKind))
    l4.Format("%d%s %s %s %s", units, static_cast<LPCSTR>(UnitText(o.m_nTradeType)),
              static_cast<LPCSTR>(PriceText(o)), static_cast<LPCSTR>(OffsetText(o.m_nOffset)),
              static_cast<LPCSTR>(CondText(o.m_cTIF)));
  m_header.SetSummary(side, l1, l2, l3, l4, FALSE);
  m_header.Invalidate();
}

BOOL COrderDetailDlg::SendRequest() {
  const COrder& o = *m_pOrder;
  CTSRef<ITSObject> held(DealMgr()->GetTSObject(o.m_strTSID), false);
  ITSObject* obj = held.Get();
  if (!obj) return FALSE;
  ITSRequest* raw = nullptr;
  BOOL built = FALSE;
  if (IsStockKind(o.m_nDealKind)) {
    // The active service's trading date of the order's kind, or today.
    QUILLP_QUERY_INFO q{};
    q.nDate = ServiceTradeDate(GetWindowTradePaneTSID(this), o.m_nTradeType);
    q.nTradeType = MapTradeType(o.m_nTradeType);
    q.nSilent = m_nFirstQuery;
    // The order number travels in the request's branch field.
    Put(q.branch, sizeof q.branch, o.m_strOrderNo);
    built = QuillPRequest_QueryOrderDetail(obj, &raw, &q);
  } else {
    built = BuildFutOptRequest(obj, MapTradeType(o.m_nTradeType), &raw);
  }
  CTSRef<ITSRequest> request(raw, false);
  // A failed build ends here, before anything is started.
  if (!built || !request) return FALSE;
  return StartRequest(obj, request.Get());
}

namespace {
// Each record as a copy of the dialog's order with the step's fields; a
// record the library cannot import is left out.
template <class Rec, class Typed>
void AddSteps(Typed* typed, const COrder& base, BOOL (COrder::*import)(const Rec&), CZephtReportCtrl& grid) {
  // The record type and the import method come from the caller, so stock and futures answers share
  // this loop.
  for (int i = 0; i < typed->GetCount(); ++i) {
    Rec rec{};
    if (!typed->GetRecord(i, &rec)) continue;
    // Starting from a copy gives the row the fields a step does not carry, such as the symbol and
    // the decimals.
    auto* o = new COrder(base);
    // The step fields are reset before the import, so that figures of the dialog's own order do
    // not show up as deductions of a step the import leaves untouched.
    o->m_nRemainVol = o->m_nChildRemainVol = base.m_nVol;
    o->m_nDeductVol1 = o->m_nDeductVol2 = o->m_nFurtherVol = 0;
    o->m_dDetailValue = o->m_dDetailValue2 = 0;
    // On success the row takes over the copy and frees it; otherwise it is deleted here, since no
    // row would do so.
    if ((o->*import)(rec))
      grid.AddRecord(new CDetailRec({TRUE, o}));
    else
      delete o;
  }
}
}  // namespace

void COrderDetailDlg::ParseResult(ITSResult* pResult) {
  // The previous answer is dropped first, so after an early return below neither member holds an
  // old result.
  m_stock = {};
  m_tfx = {};
  const BOOL stock = IsStockKind(m_pOrder->m_nDealKind);
  if (stock) {
    ITSResultQueryOrderDetail* t = nullptr;
    if (!QuillPResult_QueryOrderDetail(pResult, &t) || !t) return;
    m_stock = CTSRef<ITSResultQueryOrderDetail>(t, false);
    // An empty answer returns before ClearGrid, so the rows of the last good answer stay on
    // screen. An unreadable answer does the same.
    if (t->GetCount() == 0) return;
    ClearGrid();
    AddSteps<QUILLP_QUERYORDERDETAIL_RECORD>(t, *m_pOrder, &COrder::ImportQueryDetailData, m_grid);
  } else {
    ITSResultTFXQueryOrderDetail* t = nullptr;
    if (!QuillPResult_TFXQueryOrderDetail(pResult, &t) || !t) return;
    m_tfx = CTSRef<ITSResultTFXQueryOrderDetail>(t, false);
    if (t->GetCount() == 0) return;
    ClearGrid();
    AddSteps<QUILLP_TFX_QUERYORDERDETAIL_RECORD>(t, *m_pOrder, &COrder::ImportFutOptQueryDetailData, m_grid);
  }
  // The figures are worked out before Populate, so the grid is drawn with the final numbers.
  RecalcRemaining();
  m_grid.Populate();
  if (!stock) m_grid.ExpandAll();
  FitColumns();
}

void COrderDetailDlg::RecalcRemaining() {
  CXTPReportRecords* records = m_grid.GetRecords();
  const int unit = GetUnit();
  const int volume = m_pOrder->m_nVol;
  // The orders keep raw volumes and only the shown figure is divided, so rounding does not build
  // up from row to row.
  auto show = [unit](CXTPReportRecord* pRecord, int nRemaining) {
    if (pRecord->GetItemCount() > CDetailRec::kRemainItem)
      if (auto* item = dynamic_cast<CReportRecordItemNumber*>(pRecord->GetItem(CDetailRec::kRemainItem)))
        item->SetValue(nRemaining / unit);
  };
  // Row 0 keeps what the fill gave it; each later step counts down from the
  // step before it.
  for (int i = 0; records && i < records->GetCount(); ++i) {
    CXTPReportRecord* rec = records->GetAt(i);
    COrder* o = RowOrder(rec);
    // A record without an order ends the whole pass; later rows keep the figures they have.
    if (!o) break;
    if (i == 0) {
      show(rec, o->m_nRemainVol);
      continue;
    }
    COrder* prev = RowOrder(records->GetAt(i - 1));
    // For a volume of 5000 and a unit of 1000, a row 0 holding 5000 shows 5. A next step deducting
    // 2000 leaves 3000 and shows 3, and one deducting 4000 after that leaves -1000 and shows -1.
    o->m_nRemainVol = (prev ? prev->m_nRemainVol : volume) - o->m_nDeductVol2 - o->m_nDeductVol1;
    show(rec, o->m_nRemainVol);
    CXTPReportRecord* child = FirstChild(rec);
    if (COrder* c = RowOrder(child)) {
      // A first child counts down from the first child of the row above, or from the full volume
      // if that row has none. It subtracts m_nChildDeductVol where the parent uses m_nDeductVol1.
      COrder* prevChild = RowOrder(FirstChild(records->GetAt(i - 1)));
      c->m_nChildRemainVol =
          (prevChild ? prevChild->m_nChildRemainVol : volume) - c->m_nDeductVol2 - c->m_nChildDeductVol;
      show(child, c->m_nChildRemainVol);
    }
  }
}

std::vector<COrder*> COrderDetailDlg::GetRowOrders() {
  std::vector<COrder*> out;
  CXTPReportRecords* records = m_grid.GetRecords();
  // An entry is null when its record holds no order. The pointers still belong to the rows, so
  // callers must neither delete them nor keep them after the rows are gone.
  for (int i = 0; records && i < records->GetCount(); ++i) out.push_back(RowOrder(records->GetAt(i)));
  return out;
}

void COrderDetailDlg::OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNMHDR);
  if (pResult) *pResult = 0;
  // A negative link index means the click did not hit a link.
  if (!item || !item->pRow || item->nHyperlink < 0) return;
  COrder* order = RowOrder(item->pRow->GetRecord());
  if (!order || order->m_nState == ORDER_STATE_OK) return;
  // The box keeps this pointer and runs its query while opening, so the row has to outlive the
  // modal call.
  CViewErrMsgBox box(GetWindowTradePaneTSID(this), order, this);
  zephDoModal(&box, 0, 1, 0);
}

void OpenQuickOrderDetail(const COrder& order, CWnd* pParent) {
  // The dialog gets its own heap copy, which its destructor deletes; the caller's order is not
  // touched.
  COrderDetailDlg dlg(new COrder(order), pParent);
  zephDoModal(&dlg, 0, 1, 0);
}
