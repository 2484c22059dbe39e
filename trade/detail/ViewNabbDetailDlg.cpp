/*
 * Shows the detail of one order in a grid whose layout depends on the mode: 0 asks the stock
 * detail query, 2 the history query, and 4 the futures query with its own columns. OnInitDialog
 * fills the header from the order and starts the query; SendRequest and ParseResult are its two
 * ends. AddAnswerRows makes an order copy for each record and, where needed, a main row in front,
 * and AddRow wraps them as rows. In mode 4 the remaining quantities and row numbers are filled in
 * afterwards, since they depend on neighbouring rows. WireOrderDetails at the end registers the
 * functions that open these dialogs.
 */
#include "ViewNabbDetailDlg.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "DealMgr.h"
#include "OrderDetailDlg.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QueryOrderText.h"
#include "QueryViews.h"
#include "QuillQueries.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "ReportPaneHosts.h"
#include "TradePaneTSID.h"
#include "ViewErrMsgBox.h"
#include "ZephAppBase.h"
#include "ZephLogMgr.h"
#include "ZephtReportCol.h"
#include "zephCommon.h"

#include "DetailText.h"

using namespace orderdetail;

namespace {

// Record fields may fill their array without a terminator, so the scan stops at the field's size.
CString Fixed(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }

// An accepted order is one the broker took; its detail alone lists it.
BOOL IsAccepted(const COrder& o) { return o.m_nState != ORDER_STATE_REFUSED; }
// The grid shows the order's own row first for a refused order, or one the
// reports say was changed.
BOOL NeedsMainRow(const COrder& o) { return (o.m_nReportFlag & 2) || !IsAccepted(o); }

#define COL(item, caption, width, align) \
  { RUNTIME_CLASS(CZephtReportCol), item, caption, width, -1, 0, align == 1 ? 5 : 6, 0, 1, 1 }
// Shared by modes 0 and 2. The entries must match the order in which the row constructor adds its
// cells.
const ZephtReportColDef kStockColumns[] = {
    COL(0, 59257, 96, 1), COL(1, 61021, 96, 1), COL(2, 61022, 96, 2), COL(3, 61008, 96, 2), COL(4, 61273, 110, 2),
    COL(5, 59260, 96, 2), COL(6, 59261, 96, 2), COL(7, 59262, 96, 1), COL(8, 61013, 96, 1)};
// For mode 4. Items 0, 3 and 7 are written again after the rows are in, by CalcRemaining and
// NumberRows.
const ZephtReportColDef kTFXColumns[] = {
    COL(0, 61002, 110, 2), COL(1, 61021, 85, 1),  COL(2, 61022, 96, 1), COL(3, 61016, 96, 2),
    COL(4, 61133, 96, 2),  COL(5, 59261, 96, 2),  COL(6, 61173, 96, 2), COL(7, 61221, 96, 2),
    COL(8, 61015, 96, 1),  COL(9, 61177, 110, 1), COL(10, 61013, 110, 1)};
#undef COL

CString PriceText(const COrder& o, double d) {
  // The type 4 word stands in only for a zero price; a real price is printed even for that type.
  if (d == 0 && o.m_nPriceType == 4) return Str(37229);
  CString s;
  // A negative decimal count falls back to 2, so 12.5 prints as 12.50.
  s.Format("%.*f", o.m_nPriceDecimal >= 0 ? o.m_nPriceDecimal : 2, d);
  return s;
}

CString TradeTypeText(int n) {
  switch (n) {
    case 0: return Str(37148);
    case 1: return Str(38082);
    case 2: return Str(37147);
    case 9: return Str(37199);
    case 11: return Str(38080);
    default: return CString();
  }
}

// A row's own record as an order: the caller's order with the record's fields.
COrder* OrderOf(const COrder& base, const QUILLP_QUERYORDERDETAIL_RECORD& r) {
  auto* o = new COrder(base);
  // A failed import may have changed some fields, so the copy is set back to the base order. The
  // record still gets a row.
  if (!o->ImportQueryDetailData(r)) *o = base;
  return o;
}
COrder* OrderOf(const COrder& base, const QUILLP_TFX_QUERYORDERDETAIL_RECORD& r) {
  auto* o = new COrder(base);
  // The same fallback as for the stock record.
  if (!o->ImportFutOptQueryDetailData(r)) *o = base;
  return o;
}
COrder* OrderOf(const COrder& base, const QUILLP_QUERYHISORDERDETAIL_RECORD& r) {
  // The history record has no import method in use here, so its fields are copied one by one;
  // anything not set below keeps the value of the caller's order.
  auto* o = new COrder(base);
  o->m_nVol = r.nVolume;
  o->m_dPrice = r.dPrice;
  o->m_strOrderNo = Fixed(r.number, sizeof r.number);
  o->m_strOrderID = Fixed(r.orderId, sizeof r.orderId);
  o->m_nRowDate = r.nRowDate;
  o->m_nRowTime = r.nRowTime;
  o->m_strStateText = Fixed(r.message, sizeof r.message);
  o->m_strErrCode = Fixed(r.errorCode, sizeof r.errorCode);
  o->m_strErrMsg = Fixed(r.errorText, sizeof r.errorText);
  o->m_nState = r.nAccepted ? ORDER_STATE_OK : ORDER_STATE_REFUSED;
  // Row kind 1 is a fill: its volume is the matched quantity, and the flag is replaced, not added
  // to, so the row counts as nothing but a fill. Other kinds bring matched and cancelled figures
  // and keep the base order's flag.
  if (r.nRowKind == 1) {
    o->m_nMatchVol = r.nVolume;
    o->m_nReportFlag = ORDER_RPT_FILL;
  } else {
    o->m_nMatchVol = r.nMatched;
    o->m_nCancelVol = r.nCancelled;
  }
  o->m_nRemainVol = r.nRemaining;
  return o;
}

// The main row made from the order itself: the order's own times.
COrder* MainOrder(const COrder& base) {
  auto* o = new COrder(base);
  if (base.m_tCreate > 0) {
    // On the exchange's clock, as the broker's detail rows are.
    const int offset = ExchangeUtcOffsetMinutes(base.m_strSymbolID);
    // Date and time have to use the same offset. With 480 minutes, 23:30 UTC becomes 07:30 of the
    // following day, so both parts change.
    o->m_nRowDate = ExchangeDate(base.m_tCreate, offset);
    o->m_nRowTime = ExchangeTimeOfDay(base.m_tCreate, offset);
  }
  // Replacing the flag drops a fill flag copied from the base order, which would make this row
  // read as a fill.
  o->m_nReportFlag = ORDER_RPT_ORDER;
  return o;
}

}  // namespace

// ---- rows

CNabbDetailRec::CNabbDetailRec(int nMode, COrder* pOrder, BOOL bMainRow) : m_bMainRow(bMainRow) {
  SetOrder(pOrder);
  const COrder& o = *pOrder;
  const bool fill = (o.m_nReportFlag & ORDER_RPT_FILL) != 0;
  // The main row always counts as an entry, but the fill flag is tested first when the caption is
  // chosen.
  const bool entry = bMainRow || (o.m_nReportFlag & ORDER_RPT_ORDER);
  const CString kind = fill ? Str(59264) : entry ? Str(59263) : Str(59265);
  // The value -1 tells Cell to leave the grid's default text colour.
  const COLORREF state = IsAccepted(o) ? COLORREF(-1) : RGB(255, 0, 0);
  // What the row itself took off the order: a fill's volume, or a cancel.
  const double dealt = fill ? o.m_nMatchVol : 0;
  if (nMode == 4) {
    // Left blank here; NumberRows writes the running number once the rows are in the grid.
    Number(0, 0, "");
    Cell(1, kind, DT_CENTER);
    Cell(2, PriceText(o, o.m_dPrice), DT_RIGHT);
    Cell(3, "", DT_CENTER);
    Cell(4, TimeText(o.m_nRowDate, o.m_nRowTime), DT_CENTER);
    Number(5, dealt, Count(dealt));
    Number(6, o.m_nCancelVol, Count(o.m_nCancelVol));
    // An entry row starts with the order's volume, other rows with 0 and no text. CalcRemaining
    // replaces this from the second row on, using the row above.
    Number(7, bMainRow || entry ? o.m_nVol : 0, bMainRow || entry ? Count(o.m_nVol) : CString());
    Cell(8, OffsetText(o.m_nOffset), DT_CENTER);
    Cell(9, o.m_strStateText, DT_LEFT, state);
    Cell(10, o.m_strErrMsg, DT_LEFT, state);
    // A cancel shown on a row counts against the remaining quantity.
    SetUserData(o.m_nCancelVol > 0 ? 1 : 0);
  } else {
    Cell(0, TimeText(o.m_nRowDate, o.m_nRowTime), DT_CENTER);
    Cell(1, kind, DT_CENTER);
    Cell(2, PriceText(o, o.m_dPrice), DT_RIGHT);
    Number(3, o.m_nVol, Count(o.m_nVol));
    Number(4, o.m_nMatchVol, Count(o.m_nMatchVol));
    Number(5, o.m_nCancelVol, Count(o.m_nCancelVol));
    // One column for what the row took off: the matched volume on a fill, the cancelled volume on
    // any other row.
    Number(6, fill ? dealt : o.m_nCancelVol, Count(fill ? dealt : o.m_nCancelVol));
    Cell(7, o.m_strStateText, DT_LEFT, state);
    Cell(8, o.m_strErrMsg, DT_LEFT, state);
  }
  // A refused row's message asks the back office for the order's error.
  if (!IsAccepted(o)) {
    // The state text is item 9 in the mode 4 layout and item 7 in the other.
    CXTPReportRecordItem* msg = GetItem(nMode == 4 ? 9 : 7);
    msg->AddHyperlink(new CXTPReportHyperlink(0, std::max(1, o.m_strStateText.GetLength())));
  }
}

void CNabbDetailRec::Cell(int k, const CString& text, int nAlign, COLORREF clr) {
  // The cell lands at the next free position, whatever k says, so calls must be made in column
  // order without gaps.
  auto* item = new CXTPReportRecordItemText(text);
  item->SetAlignment(nAlign | DT_VCENTER | DT_SINGLELINE);
  if (clr != COLORREF(-1)) item->SetTextColor(clr);
  AddItem(item);
  (void)k;
}

void CNabbDetailRec::Number(int k, double v, const CString& text) {
  Cell(k, text, DT_RIGHT);
  // The number is kept beside the text because a cell may show a blank or "--" and still be needed
  // for the sums.
  m_dValues[k] = v;
  m_bHas[k] = true;
}

void CNabbDetailRec::SetValue(int k, double dValue, LPCSTR lpszText) {
  // Unlike Number, this only changes a cell that exists; an index out of range is ignored.
  if (k < 0 || k >= kColumns || k >= GetItemCount()) return;
  m_dValues[k] = dValue;
  m_bHas[k] = true;
  // The grid is not redrawn here; the callers run Populate after their loop.
  if (auto* item = dynamic_cast<CXTPReportRecordItemText*>(GetItem(k))) item->SetValue(lpszText);
}

CString CNabbDetailRec::GetText(int k) const {
  auto* item = k >= 0 && k < GetItemCount() ? dynamic_cast<CXTPReportRecordItemText*>(GetItem(k)) : nullptr;
  return item ? item->GetValue() : CString();
}

// ---- dialog

BEGIN_MESSAGE_MAP(CViewNabbDetailDlg, CDetailQueryDlg)
ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, IDC_GRID, OnHyperlink)
END_MESSAGE_MAP()

CViewNabbDetailDlg::CViewNabbDetailDlg(int nMode, COrder* pOrder, CWnd* pParent)
    : CDetailQueryDlg(pOrder, TRUE, pParent), m_nMode(nMode) {}

CViewNabbDetailDlg::~CViewNabbDetailDlg() {
  // The order is not deleted here, unlike in COrderDetailDlg: OpenDetail passes the address of a
  // local copy.
  m_stock = {};
  m_his = {};
  m_tfx = {};
}

BOOL CViewNabbDetailDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A missing order or grid closes the dialog before the header and the query, which use both, are
  // reached.
  if (!m_pOrder || !PlaceGrid()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Chosen before the first row is added, as each row class lays out its cells for one of the two
  // tables.
  if (m_nMode == 4)
    BuildZephtReportColumns(&m_grid, kTFXColumns, static_cast<int>(std::size(kTFXColumns)));
  else
    BuildZephtReportColumns(&m_grid, kStockColumns, static_cast<int>(std::size(kStockColumns)));
  m_grid.Populate();
  SetState(0);
  FitColumns();
  FillHeader();
  // Centred on its owner, as the other dialogs open.
  CenterWindow();
  Query();
  return TRUE;
}

int CViewNabbDetailDlg::MapTradeType(int n) {
  // So 11 stays 11, 7 becomes 8, 100 becomes 199 and 12 becomes 99. Of the requests, only the
  // futures one uses this; the stock and history requests set their own trade type.
  if ((n >= 0 && n <= 6) || n == 9 || n == 10 || n == 11) return n;
  if (n == 7) return 8;
  if (n == 8) return 7;
  if (n == 100 || n == 199) return 199;
  return 99;
}

CString CViewNabbDetailDlg::FormatVolumePriceLine(double dPrice, BOOL bOpening) const {
  const COrder& o = *m_pOrder;
  CString price;
  // The first match wins: trade type 2 hides even a real price, and the other words apply only to
  // a zero price.
  if (o.m_nTradeType == 2) {
    price = Str(37231);
  } else if (dPrice == 0 && o.m_nPriceType == 4) {
    price = Str(37229);
  } else if (dPrice == 0 && o.m_nPriceType >= 1 && o.m_nPriceType <= 3) {
    // The three string ids are consecutive: types 1, 2 and 3 give 37226, 37227 and 37228.
    price = Str(37225 + o.m_nPriceType);
  } else if (dPrice == 0 && bOpening && o.m_nPriceType != 4) {
    // Before the answer arrives a zero price of some other type shows this word. Once a record has
    // supplied the price, bOpening is FALSE and the zero is printed as a number.
    price = Str(39128);
  } else {
    CString fmt;
    if (o.m_nPriceDecimal >= 0)
      fmt.Format("%%.%df%%s", o.m_nPriceDecimal);
    else
      fmt = "%f%s";
    price.Format(fmt, dPrice, static_cast<LPCSTR>(Str(o.m_nDealKind == 0 || o.m_nDealKind == 5 ? 59255 : 59256)));
  }
  CString line;
  if (o.m_nDealKind == 0 || o.m_nDealKind == 5) {
    // The volume is shown in whole units: 3000 with a unit of 1000 gives 3. The lower bound of 1
    // prevents a division by zero.
    line.Format("%d%s %s", o.m_nVol / std::max(1, o.GetVolUnit()), static_cast<LPCSTR>(o.GetVolUnitTypeString()),
                static_cast<LPCSTR>(price));
  } else if (IsFutOptKind(o.m_nDealKind)) {
    // The futures line has no volume. A kind that matches neither branch returns an empty line,
    // which SetLine4 shows as cleared.
    line.Format("%s %s %s", static_cast<LPCSTR>(price), static_cast<LPCSTR>(OffsetText(o.m_nOffset)),
                static_cast<LPCSTR>(CondText(o.m_cTIF)));
  }
  return line;
}

void CViewNabbDetailDlg::FillHeader() {
  const COrder& o = *m_pOrder;
  const int side = o.m_nDealKind == 3 || o.m_nDealKind == 6 ? o.m_cBS2 : o.m_cBS;
  CString l1, l2, l3, symbol;
  if (o.m_tCreate > 0) {
    // The order's time on its exchange's clock, as its rows and the reports show it.
    l1 = FormatExchangeTime(o.m_tCreate, ExchangeUtcOffsetMinutes(o.m_strSymbolID), "%Y/%m/%d %H:%M:%S");
  }
  // An order that has no number yet is shown by its id.
  l2.Format("%s:%s", static_cast<LPCSTR>(Str(59266)),
            static_cast<LPCSTR>(o.m_strOrderNo.IsEmpty() ? o.m_strOrderID : o.m_strOrderNo));
  if (o.m_nDealKind == 3 || o.m_nDealKind == 6) {
    // Two legs: both ids, the second after a dash.
    symbol.Format("%s - %s", static_cast<LPCSTR>(o.m_strSymbolName.IsEmpty() ? o.m_strSymbolID : o.m_strSymbolName),
                  static_cast<LPCSTR>(o.m_strSymbolName2.IsEmpty() ? o.m_strSymbolID2 : o.m_strSymbolName2));
  } else {
    symbol = o.FormatSymbolString();
  }
  if (o.m_nDealKind == 0 || o.m_nDealKind == 5)
    l3.Format("%s %s %s %s", static_cast<LPCSTR>(TradeTypeText(o.m_nTradeType)),
              static_cast<LPCSTR>(o.FormatOTString(DealMgr()->GetCreditType(), 1, 0)),
              static_cast<LPCSTR>(CTradeFormatUtil::GetCondString(o.m_cTIF)), static_cast<LPCSTR>(symbol));
  else
    l3 = symbol;
  m_header.SetSummary(side, l1, l2, l3, FormatVolumePriceLine(o.m_dPrice, TRUE), FALSE);
  m_header.Invalidate();
}

BOOL CViewNabbDetailDlg::SendRequest() {
  const COrder& o = *m_pOrder;
  CTSRef<ITSObject> held(DealMgr()->GetTSObject(o.m_strTSID), false);
  ITSObject* obj = held.Get();
  if (!obj) return FALSE;
  // The order's day is the exchange's: an order before 08:00 in Taipei is
  // still the previous day in UTC.
  const int date = ExchangeDate(o.m_tCreate, ExchangeUtcOffsetMinutes(o.m_strSymbolID));
  ITSRequest* raw = nullptr;
  BOOL built = FALSE;
  if (m_nMode == 0) {
    QUILLP_QUERY_INFO q{};
    q.nDate = date;
    // Trade type 9 is passed on as it is, and everything else is asked for as 4.
    q.nTradeType = o.m_nTradeType == 9 ? 9 : 4;
    q.nSilent = m_nFirstQuery;
    Put(q.branch, sizeof q.branch, o.m_strOrderNo);
    built = QuillPRequest_QueryOrderDetail(obj, &raw, &q);
  } else if (m_nMode == 2) {
    QUILLP_QUERYHISORDER_INFO q{};
    // Start and end are the same day, so the history search covers just the order's date; symbol,
    // number and id narrow it to this order.
    q.nStartDate = date;
    q.nEndDate = date;
    q.nTradeType = 4;
    Put(q.symbol, sizeof q.symbol, o.m_strSymbolID);
    Put(q.number, sizeof q.number, o.m_strOrderNo);
    Put(q.orderId, sizeof q.orderId, o.m_strOrderID);
    q.nLast = -1;
    built = QuillPRequest_QueryHisOrderDetail(obj, &raw, &q);
  } else {
    built = BuildFutOptRequest(obj, MapTradeType(o.m_nTradeType), &raw);
  }
  CTSRef<ITSRequest> request(raw, false);
  if (!built || !request) return FALSE;
  return StartRequest(obj, request.Get());
}

void CViewNabbDetailDlg::AddRow(COrder* pOrder, BOOL bMainRow) {
  // The order's rows say its state, the fill rows the fill, in the words of
  // the query view and the reports (the broker's own word is its last resort).
  pOrder->m_nBrokerState = m_pOrder->m_nBrokerState;
  // This has to be set before the row is made, because the row's constructor copies the text into
  // its cell and takes the link's length from it.
  pOrder->m_strStateText =
      (pOrder->m_nReportFlag & ORDER_RPT_FILL) ? FillStateText(*pOrder) : OrderStateText(*pOrder);
  CNabbDetailRec* row = nullptr;
  // The row class follows the mode and fixes the cell layout, so it must agree with the columns
  // chosen in OnInitDialog.
  if (m_nMode == 0)
    row = new CNabbStockDetailRec(pOrder, bMainRow);
  else if (m_nMode == 2)
    row = new CNabbStockHisOrderDetailRec(pOrder, bMainRow);
  else
    row = new CNabbTFXQueryDetailRec(pOrder, bMainRow);
  m_grid.AddRecord(row);
}

namespace {
template <class Rec, class Typed>
void AddAnswerRows(Typed* typed, const COrder& order, BOOL bMainRule, const std::function<void(double)>& setLine4,
                   const std::function<void(COrder*, BOOL)>& add, double Rec::*price) {
  const int n = typed->GetCount();
  // With no records, a main row is still built from the order itself. If no main row is called
  // for, the grid stays empty.
  if (n == 0 && bMainRule) {
    setLine4(order.m_dPrice);
    add(MainOrder(order), TRUE);
    return;
  }
  for (int i = 0; i < n; ++i) {
    Rec rec{};
    if (!typed->GetRecord(i, &rec)) continue;
    // Record 0 is used twice: once as the main row and once as an ordinary row. Three readable
    // records thus give four rows with a main row and three without.
    if (i == 0 && bMainRule) {
      setLine4(rec.*price);
      COrder* main = OrderOf(order, rec);
      // The main row stands for the entry of the order, so a fill flag and matched volume taken
      // from the record are removed.
      main->m_nReportFlag = ORDER_RPT_ORDER;
      main->m_nMatchVol = 0;
      add(main, TRUE);
    }
    add(OrderOf(order, rec), FALSE);
  }
}
}  // namespace

void CViewNabbDetailDlg::ParseResult(ITSResult* pResult) {
  // All three results are dropped first, as just one of them is set again below.
  m_stock = {};
  m_his = {};
  m_tfx = {};
  const BOOL mainRule = NeedsMainRow(*m_pOrder);
  auto setLine4 = [this](double d) { m_header.SetLine4(FormatVolumePriceLine(d, FALSE)); };
  auto add = [this](COrder* o, BOOL bMain) { AddRow(o, bMain); };
  if (m_nMode == 0) {
    ITSResultQueryOrderDetail* t = nullptr;
    // Returning before ClearGrid leaves the earlier rows in place when the answer cannot be read.
    // A readable but empty answer does clear them.
    if (!QuillPResult_QueryOrderDetail(pResult, &t) || !t) return;
    m_stock = CTSRef<ITSResultQueryOrderDetail>(t, false);
    ClearGrid();
    AddAnswerRows(t, *m_pOrder, mainRule, setLine4, add, &QUILLP_QUERYORDERDETAIL_RECORD::dPrice);
  } else if (m_nMode == 2) {
    ITSResultQueryHisOrderDetail* t = nullptr;
    if (!QuillPResult_QueryHisOrderDetail(pResult, &t) || !t) return;
    m_his = CTSRef<ITSResultQueryHisOrderDetail>(t, false);
    ClearGrid();
    AddAnswerRows(t, *m_pOrder, mainRule, setLine4, add, &QUILLP_QUERYHISORDERDETAIL_RECORD::dPrice);
  } else {
    ITSResultTFXQueryOrderDetail* t = nullptr;
    if (!QuillPResult_TFXQueryOrderDetail(pResult, &t) || !t) return;
    m_tfx = CTSRef<ITSResultTFXQueryOrderDetail>(t, false);
    ClearGrid();
    DealMgr()->GetOrderTDate(*m_pOrder);
    AddAnswerRows(t, *m_pOrder, mainRule, setLine4, add, &QUILLP_TFX_QUERYORDERDETAIL_RECORD::dPrice);
  }
  m_grid.Populate();
  if (m_nMode == 4) {
    // Remaining quantities come before numbering; both use the grid after its rows were built by
    // Populate.
    CalcRemaining();
    NumberRows();
  }
  FitColumns();
}

void CViewNabbDetailDlg::CalcRemaining() {
  CXTPReportRecords* records = m_grid.GetRecords();
  // The unit word is added only for unit type 1; otherwise the bare number is shown.
  const CString unit =
      m_pOrder->GetVolUnitType() == 1
          ? COrderUtil::GetVolUnitTypeString(m_pOrder->m_nDealKind, m_pOrder->m_nTradeType, m_pOrder->m_strSymbolID, 1)
          : CString();
  // Row 0 is the starting point and is not changed. Going downwards matters, as each row reads the
  // figure just stored in the one above.
  for (int i = 1; i < records->GetCount(); ++i) {
    auto* prev = dynamic_cast<CNabbDetailRec*>(records->GetAt(i - 1));
    auto* row = dynamic_cast<CNabbDetailRec*>(records->GetAt(i));
    if (!row) break;
    if (!prev) continue;
    row->SetValue(3, 0, "--");
    // An entry of 10 followed by a fill of 3 leaves 7, and a cancel of 7 then leaves 0. Another
    // fill of 1 would give -1, so that row shows "--" and stores 0 for the next one.
    const double remaining =
        prev->GetValue(7) - (row->GetUserData() ? row->GetValue(6) : 0) - row->GetValue(5);
    // More taken off than was left: shown as unknown, and counted as none.
    if (remaining >= 0) {
      CString text;
      text.Format("%.0f%s", remaining, static_cast<LPCSTR>(unit));
      row->SetValue(7, remaining, text);
    } else {
      row->SetValue(7, 0, "--");
    }
  }
  m_grid.Populate();
  m_grid.ExpandAll();
}

void CViewNabbDetailDlg::NumberRows() {
  CXTPReportRows* rows = m_grid.GetRows();
  int n = 0;
  // This walks the displayed rows, not the records, so the numbers follow what the user sees.
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* r = rows->GetAt(i);
    auto* rec = r && !r->IsGroupRow() ? dynamic_cast<CNabbDetailRec*>(r->GetRecord()) : nullptr;
    // Group rows and records without a number cell are passed over and use up no number.
    if (!rec || !rec->HasValue(0)) continue;
    CString text;
    text.Format("%d", ++n);
    rec->SetValue(0, n, text);
  }
  m_grid.Populate();
  m_grid.ExpandAll();
}

void CViewNabbDetailDlg::OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNMHDR);
  if (pResult) *pResult = 0;
  if (!item || !item->pRow || item->nHyperlink < 0) return;
  auto* rec = dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord());
  // The state is checked again here, so nothing but a refused order leads to a query.
  if (!rec || !rec->GetOrder() || IsAccepted(*rec->GetOrder())) return;
  ShowRowOrderMessage(*rec->GetOrder());
}

void CViewNabbDetailDlg::ShowRowOrderMessage(const COrder& order) {
  // The trading date is the active trade pane's service's.
  const OrderErrorAnswer a = QueryOrderError(order, GetWindowTradePaneTSID(this), "CViewNabbDetailDlg");
  // Only the answer's record is shown here; a failure is only logged.
  if (a.nFailStep || !a.strText.IsEmpty() || !a.bHasRecord) return;
  ShowMessageStr(this, FormatOrderError(a.strCode, a.strMessage, "\n"), MB_ICONERROR);
}

// ---- wiring

namespace {
void OpenDetail(int nMode, const COrder& order, CWnd* pParent) {
  // The dialog holds just a pointer, so the copy is declared first and outlives it.
  COrder copy(order);
  CViewNabbDetailDlg dlg(nMode, &copy, pParent);
  zephDoModal(&dlg, 0, 1, 0);
}
void OpenError(const COrder& order, CWnd* pParent) {
  // The box expects the message as the first text and the code as the second. With both at hand,
  // no query is sent.
  CViewErrMsgBox box(order.m_strTSID, order.m_strErrMsg, order.m_strErrCode, pParent);
  zephDoModal(&box, 0, 1, 0);
}
}  // namespace

void WireOrderDetails() {
  // Both functions take the order by const reference and copy what they need, so the caller's
  // order is not changed.
  SetOrderDetailOpeners(OpenDetail, OpenError);
  // The report pane opens the other dialog, COrderDetailDlg, and not the one defined here.
  CReportPaneHost::SetOrderDetailOpener(OpenQuickOrderDetail);
}
