/*
 * Fills the grids of the order, fill, holding and position views, for today and past days, from
 * the broker's answers. One class serves them all: its kind picks the columns, the request, the
 * record type, the importer and the cells. MakeRequest asks per account, or once for past days.
 * ParseResult turns the answer into raw record bytes, ImportRecord makes an order of each, and
 * FillRow makes the cells. The same bytes go to the result cache and tell RefreshRows which rows
 * changed. Row commands run through CheckTradeCommand, BuildOrderList, MapTradeCommand and
 * OnTradeCommandDone, which share m_nLastMapped.
 */
#include "QueryViews.h"

#include "QueryBookViews.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "DealMgr.h"
#include "OrderModify.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "QueryOrderText.h"
#include "QueryText.h"
#include "QuillQueries.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"
#include "ZephtRecItemButton.h"
#include "zephCommon.h"
#include "zephStock.h"

namespace {

// When set, RunModifyDialog calls this in place of the modify dialogs; null brings the real
// dialogs back.
CViewWendQueryBase::ModifyRunner g_modifyRunner = nullptr;

using Col = CViewWendQueryBase::Column;
// The buttons column holds an order row's four buttons (42 pixels each);
// the state column the longest report text.
const std::vector<Col> kStockOrderCols = {
    {0, 0, 172, DT_CENTER},      {1, 48003, 70, DT_CENTER}, {2, 48000, 70, DT_CENTER},
    {3, 48013, 76, DT_CENTER},   {4, 48001, 110, DT_LEFT},      {5, 48002, 60, DT_CENTER},
    {6, 48015, 66, DT_RIGHT},  {7, 48032, 60, DT_RIGHT},    {8, 48018, 60, DT_RIGHT},
    {9, 48033, 60, DT_RIGHT},  {10, 48022, 60, DT_RIGHT},   {11, 48011, 150, DT_LEFT},
    {12, 48021, 46, DT_CENTER}};
// There is no cancelled column here: FillRow adds that cell for kStockOrder but not for
// kFutOptOrder, so the remaining volume is item 9, not 10, and the items after it are one lower
// too.
const std::vector<Col> kFutOptOrderCols = {
    {0, 0, 172, DT_CENTER},     {1, 48003, 70, DT_CENTER}, {2, 48000, 70, DT_CENTER},
    {3, 48013, 76, DT_CENTER},  {4, 48001, 160, DT_LEFT},      {5, 48002, 80, DT_CENTER},
    {6, 48015, 80, DT_RIGHT}, {7, 48016, 50, DT_RIGHT},      {8, 48027, 72, DT_RIGHT},
    {9, 48022, 60, DT_RIGHT}, {10, 48011, 150, DT_LEFT},      {11, 48021, 46, DT_CENTER}};
// Items 7, 8 and 9 are the amount, fee and tax that FillRow adds for stock fills alone.
const std::vector<Col> kStockMatchCols = {
    {0, 48003, 70, DT_CENTER}, {1, 48000, 70, DT_CENTER},   {2, 48019, 80, DT_CENTER},
    {3, 48001, 110, DT_LEFT},      {4, 48002, 60, DT_CENTER},   {5, 48004, 66, DT_RIGHT},
    {6, 48018, 60, DT_RIGHT},    {7, 48025, 90, DT_RIGHT}, {8, 48008, 60, DT_RIGHT},
    {9, 48017, 60, DT_RIGHT}};
// A futures fill ends with its fee at item 7; FillRow adds no amount or tax cell for it.
const std::vector<Col> kFutOptMatchCols = {
    {0, 48003, 70, DT_CENTER}, {1, 48000, 70, DT_CENTER},  {2, 48019, 80, DT_CENTER},
    {3, 48001, 160, DT_LEFT},      {4, 48002, 80, DT_CENTER},  {5, 48004, 80, DT_RIGHT},
    {6, 48016, 50, DT_RIGHT},      {7, 48008, 60, DT_RIGHT}};
// Items 5 and 6 must stay the last price and the unrealised result: RefreshRowValues writes to
// kLastPriceItem and the item after it.
const std::vector<Col> kStockHoldingCols = {
    {0, 48000, 70, DT_CENTER},   {1, 48001, 120, DT_LEFT},  {2, 48009, 60, DT_CENTER},
    {3, 48028, 80, DT_RIGHT}, {4, 48023, 90, DT_RIGHT}, {5, 48007, 66, DT_RIGHT},
    {6, 48012, 90, DT_RIGHT}};
// The volumes at items 7 to 10 are plain share counts, not divided by a trading unit, and the
// currency comes last as item 13.
const std::vector<Col> kHKOrderCols = {
    {0, 0, 172, DT_CENTER},       {1, 48003, 70, DT_CENTER}, {2, 48000, 70, DT_CENTER},
    {3, 48013, 76, DT_CENTER},    {4, 48001, 110, DT_LEFT},      {5, 48002, 50, DT_CENTER},
    {6, 48015, 66, DT_RIGHT},   {7, 48060, 70, DT_RIGHT},  {8, 48056, 70, DT_RIGHT},
    {9, 48066, 70, DT_RIGHT}, {10, 48022, 60, DT_RIGHT},   {11, 48011, 150, DT_LEFT},
    {12, 48021, 46, DT_CENTER},   {13, 48029, 46, DT_CENTER}};
// The last price keeps its column (5) of the other holding views.
const std::vector<Col> kHKHoldingCols = {
    {0, 48000, 70, DT_CENTER},   {1, 48001, 120, DT_LEFT},  {2, 48029, 46, DT_CENTER},
    {3, 48028, 80, DT_RIGHT}, {4, 48023, 90, DT_RIGHT}, {5, 48007, 66, DT_RIGHT},
    {6, 48012, 90, DT_RIGHT}};
// Past days: an order row's one button is its detail; each row says its date.
const std::vector<Col> kStockHisOrderCols = {
    {0, 0, 46, DT_CENTER},       {1, 48003, 70, DT_CENTER}, {2, 48000, 70, DT_CENTER},
    {3, 48014, 96, DT_CENTER},   {4, 48013, 76, DT_CENTER},     {5, 48001, 110, DT_LEFT},
    {6, 48002, 60, DT_CENTER},   {7, 48015, 66, DT_RIGHT},    {8, 48032, 60, DT_RIGHT},
    {9, 48018, 60, DT_RIGHT},  {10, 48033, 60, DT_RIGHT},   {11, 48011, 150, DT_LEFT}};
// Unlike today's futures orders, this table has a cancelled column (item 10) in place of the
// remaining volume, matching the cells FillRow shares between the two kinds of past orders.
const std::vector<Col> kFutOptHisOrderCols = {
    {0, 0, 46, DT_CENTER},       {1, 48003, 70, DT_CENTER}, {2, 48000, 70, DT_CENTER},
    {3, 48014, 96, DT_CENTER},   {4, 48013, 76, DT_CENTER},     {5, 48001, 160, DT_LEFT},
    {6, 48002, 80, DT_CENTER},   {7, 48015, 80, DT_RIGHT},    {8, 48016, 50, DT_RIGHT},
    {9, 48027, 72, DT_RIGHT}, {10, 48067, 72, DT_RIGHT}, {11, 48011, 150, DT_LEFT}};
// The date at item 2 moves the cells after it one up from kStockMatchCols: the time is item 3 here
// and item 2 there.
const std::vector<Col> kStockHisMatchCols = {
    {0, 48003, 70, DT_CENTER}, {1, 48000, 70, DT_CENTER},    {2, 48014, 96, DT_CENTER},
    {3, 48019, 80, DT_CENTER}, {4, 48001, 110, DT_LEFT},     {5, 48002, 60, DT_CENTER},
    {6, 48004, 66, DT_RIGHT},    {7, 48018, 60, DT_RIGHT},   {8, 48025, 90, DT_RIGHT},
    {9, 48008, 60, DT_RIGHT},    {10, 48017, 60, DT_RIGHT}};
const std::vector<Col> kFutOptHisMatchCols = {
    {0, 48003, 70, DT_CENTER}, {1, 48000, 70, DT_CENTER},  {2, 48014, 96, DT_CENTER},
    {3, 48019, 80, DT_CENTER}, {4, 48001, 160, DT_LEFT},   {5, 48002, 80, DT_CENTER},
    {6, 48004, 80, DT_RIGHT},    {7, 48016, 50, DT_RIGHT},   {8, 48008, 60, DT_RIGHT}};
// Days a past-days view looks back over at first.
constexpr int kHistoryDays = 7;
// The side at item 2 is the side held, which FillRow works out as the opposite of the order's own
// side.
const std::vector<Col> kFutOptOICols = {
    {0, 48000, 70, DT_CENTER}, {1, 48001, 160, DT_LEFT}, {2, 48062, 50, DT_CENTER},
    {3, 48016, 50, DT_RIGHT},  {4, 48063, 80, DT_RIGHT}, {5, 48007, 66, DT_RIGHT},
    {6, 48012, 90, DT_RIGHT}};

// An order's time as its exchange's clock shows it, as the reports do.
CString TimeText(const COrder& o, long long t) {
  // A time of 0 or less gives an empty cell, as FormatExchangeTime returns no text for it.
  return FormatExchangeTime(t, ExchangeUtcOffsetMinutes(o.m_strSymbolID), "%H:%M:%S");
}

CString DateText(const COrder& o, long long t) {
  return FormatExchangeTime(t, ExchangeUtcOffsetMinutes(o.m_strSymbolID), "%Y/%m/%d");
}

// Splits the two numbers by their decimal digits: 20240305 and 93015 give year 124, month 2, day 5
// and 09:30:15. Nothing is checked for range here; timegm in the callers carries an overflowing
// field into the next one.
std::tm TmOf(int nDate, int nTime) {
  std::tm t{};
  t.tm_year = nDate / 10000 - 1900;
  t.tm_mon = nDate / 100 % 100 - 1;
  t.tm_mday = nDate % 100;
  t.tm_hour = nTime / 10000;
  t.tm_min = nTime / 100 % 100;
  t.tm_sec = nTime % 100;
  return t;
}

// A past order's row stamp (its exchange's yyyymmdd and hhmmss) as seconds.
long long ExchangeStamp(const COrder& o, int nDate, int nTime) {
  // A row without a date gets the stamp 0, which the date and time cells show as empty.
  if (nDate <= 0) return 0;
  std::tm t = TmOf(nDate, nTime);
  // timegm reads the exchange's wall clock as if it were UTC, and taking the offset away gives the
  // true second: 09:00:00 at 480 minutes becomes 01:00:00 UTC. FormatExchangeTime adds the same
  // offset back, so the cell reads 09:00:00 whatever zone the machine runs in.
  return static_cast<long long>(timegm(&t)) - ExchangeUtcOffsetMinutes(o.m_strSymbolID) * 60LL;
}

// The day nDays before yyyymmdd.
int DaysBefore(int nDate, int nDays) {
  // The day may drop to zero or below; timegm is called for its side effect of putting the fields
  // right in place. 20240303 less 7 days makes March -4, which becomes February 25, so 20240225.
  std::tm t = TmOf(nDate, 120000);
  t.tm_mday -= nDays;
  timegm(&t);
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

// A past day's stock detail row in today's detail record, so that the
// landed importer reads it.
QUILLP_QUERYORDERDETAIL_RECORD TodaysForm(const QUILLP_QUERYHISORDERDETAIL_RECORD& h) {
  // Starts from a zeroed record, so a field of today's form that is not copied below reads as 0 or
  // empty.
  QUILLP_QUERYORDERDETAIL_RECORD r{};
  r.nDate = h.nDate;
  r.nTradeType = h.nTradeType;
  // The size is taken from the destination, here and in the copies below, so a source field must
  // be at least as long as its counterpart.
  std::memcpy(r.symbol, h.symbol, sizeof r.symbol);
  r.nSide = h.nSide;
  r.nOrderType = h.nOrderType;
  r.nPriceType = h.nPriceType;
  r.dPrice = h.dPrice;
  r.nVolume = h.nVolume;
  std::memcpy(r.number, h.number, sizeof r.number);
  r.nMatched = h.nMatched;
  r.nCancelled = h.nCancelled;
  r.nRowDate = h.nRowDate;
  r.nRowTime = h.nRowTime;
  r.nAccepted = h.nAccepted;
  std::memcpy(r.message, h.message, sizeof r.message);
  std::memcpy(r.errorText, h.errorText, sizeof r.errorText);
  std::memcpy(r.errorCode, h.errorCode, sizeof r.errorCode);
  std::memcpy(r.orderId, h.orderId, sizeof r.orderId);
  std::memcpy(r.account, h.account, sizeof r.account);
  r.nRemaining = h.nRemaining;
  r.nRowKind = h.nRowKind;
  return r;
}

// A past day's order is final: the broker state its quantities mean (a
// detail row has the broker's text only), so that it reads in the
// service's report words.
int PastBrokerState(const COrder& o) {
  // The order of the tests matters. A refused order is 94 whatever its volumes. Of 5 ordered, 5
  // filled gives 91, 2 filled and 3 cancelled gives 92, and 2 filled with nothing cancelled gives
  // 93. Asking for a volume above 0 keeps a row with 0 ordered and 0 filled from counting as
  // filled.
  if (o.m_nState == ORDER_STATE_REFUSED) return 94;
  if (o.m_nVol > 0 && o.m_nMatchVol >= o.m_nVol) return 91;
  return o.m_nCancelVol > 0 ? 92 : 93;  // cancelled, or ended with its day
}

CString PriceText(const COrder& o, double dPrice) {
  // Price type 4 with no price shows a word in place of 0; once such an order has a price, the
  // number is shown. A negative decimal count means it is not known, and two decimals are used.
  if (o.m_nPriceType == 4 && dPrice == 0) return CStrUtil::LoadResourceString(52453);
  CString text;
  text.Format("%.*f", o.m_nPriceDecimal >= 0 ? o.m_nPriceDecimal : 2, dPrice);
  return text;
}

CString AmountText(double d) { return COrderUtil::ConvertNumber(d, 0); }

// The volume in the order's units ("3" lots, "500" odd-lot shares, "2" contracts).
CString VolText(const COrder& o, int nVol) {
  // The division drops a remainder: with a unit of 1000, 3000 reads "3" and so does 3500. The
  // floor of 1 keeps a unit of 0 from dividing by zero.
  CString text;
  text.Format("%d", nVol / std::max(1, o.GetVolUnit(StockMgr()->GetPoolStockKey(o.m_strSymbolID))));
  return text;
}

// A row of a query grid; the view owns its order.
class CQueryRow : public CStockTradeRec {
 public:
  // Adds one cell at the end of the row, so the order of the calls gives the cells their item
  // numbers, which the column tables refer to. The default colour value leaves the item's own text
  // colour alone.
  void Text(LPCSTR lpszText, int nAlign, COLORREF clr = COLORREF(-1)) {
    auto* item = new CZephtBaseRecItemText(lpszText ? lpszText : "");
    item->SetAlignment(nAlign | DT_VCENTER | DT_SINGLELINE);
    if (clr != COLORREF(-1)) item->SetTextColor(clr);
    AddItem(item);
  }
  // RefreshRows compares these bytes with the new answer's and leaves the row as it is when they
  // are equal, so they must be replaced whenever the row is filled again.
  std::string m_bytes;  // the record the row was made of
};

// Colours 0 and 1 also mark a gain and a loss in the unrealised result cells; 5 is for a side that
// is neither 'B' nor 'S'.
COLORREF SideColor(char cSide) { return GetColor(cSide == 'B' ? 0 : cSide == 'S' ? 1 : 5); }

// The buttons of an order row: what its action flags allow now.
CZephtRecButtonArray* OrderButtons(const COrder& o) {
  // The flags tested here must agree with those in CheckTradeCommand, or a button is shown whose
  // command is then refused. 6903 goes by either of two flags in both places, 6914 is given to
  // every order, and 6915 to refused orders alone.
  auto* buttons = new CZephtRecButtonArray;
  if (o.m_nActionFlag & ORDER_ACT_CANCEL) buttons->AddTextButton(6901, CStrUtil::LoadResourceString(48120));
  if (o.m_nActionFlag & ORDER_ACT_CHANGE) buttons->AddTextButton(6902, CStrUtil::LoadResourceString(48121));
  if (o.m_nActionFlag & (ORDER_ACT_CHANGE | ORDER_ACT_RAISE)) buttons->AddTextButton(6903, CStrUtil::LoadResourceString(48122));
  if (o.m_nActionFlag & ORDER_ACT_HK_CHANGE) buttons->AddTextButton(6918, CStrUtil::LoadResourceString(48123));
  buttons->AddTextButton(6914, CStrUtil::LoadResourceString(48124));
  if (o.m_nState == ORDER_STATE_REFUSED) buttons->AddTextButton(6915, CStrUtil::LoadResourceString(48125));
  return buttons;
}

// Copies the records out as raw bytes and gives up the typed answer, so the caller must not use it
// afterwards. A null answer gives an empty list, and a record that GetRecord does not deliver is
// left out.
template <class Rec, class Typed>
std::vector<std::string> Collect(Typed* typed) {
  std::vector<std::string> out;
  if (!typed) return out;
  for (int i = 0; i < typed->GetCount(); ++i) {
    // Zeroed for each record, so that bytes GetRecord leaves unwritten are the same from one query
    // to the next; otherwise RefreshRows would take an unchanged row for a changed one.
    Rec rec{};
    if (typed->GetRecord(i, &rec)) out.emplace_back(reinterpret_cast<const char*>(&rec), sizeof rec);
  }
  typed->Release();
  return out;
}

// An answer's records of one kind, when the answer is of that kind.
template <class Rec, class Typed>
std::vector<std::string> Via(ITSResult* pResult, BOOL (*typed)(ITSResult*, Typed**)) {
  // An answer of another kind gives an empty list, just as an answer without rows does; callers
  // cannot tell the two apart.
  Typed* t = nullptr;
  return typed(pResult, &t) ? Collect<Rec>(t) : std::vector<std::string>();
}

// The size must match exactly, which refuses kept bytes of a record with another length. The copy
// gives the record its proper alignment, which the string's buffer does not promise; on failure
// rec is left as it was.
template <class Rec>
bool As(const std::string& bytes, Rec& rec) {
  if (bytes.size() != sizeof rec) return false;
  std::memcpy(&rec, bytes.data(), sizeof rec);
  return true;
}

// A record's order through its importer.
template <class Rec>
bool Take(const std::string& bytes, COrder& order, BOOL (COrder::*import)(const Rec&)) {
  Rec r{};
  return As(bytes, r) && (order.*import)(r);
}
}  // namespace

// The base gets run-time type information only, while the views below it can also be created
// through their run-time class.
IMPLEMENT_DYNAMIC(CViewWendQueryBase, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewWendStockQueryOrder, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendStockQueryMatch, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendStockHolding, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendFutOptQueryOrder, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendFutOptQueryMatch, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendFutOptQueryOI, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendHKQueryOrder, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendHKHolding, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendStockHisOrder, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendStockHisMatch, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendFutOptHisOrder, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendFutOptHisMatch, CViewWendQueryBase)

int RegisterQueryViews() {
  // Naming a class here refers to its class object, which makes the linker keep it. The result is
  // the number of entries, 13 with the tab container.
  const CRuntimeClass* classes[] = {
      RUNTIME_CLASS(CViewTabContainer),         RUNTIME_CLASS(CViewWendStockQueryOrder),
      RUNTIME_CLASS(CViewWendStockQueryMatch),  RUNTIME_CLASS(CViewWendStockHolding),
      RUNTIME_CLASS(CViewWendFutOptQueryOrder), RUNTIME_CLASS(CViewWendFutOptQueryMatch),
      RUNTIME_CLASS(CViewWendFutOptQueryOI),    RUNTIME_CLASS(CViewWendHKQueryOrder),
      RUNTIME_CLASS(CViewWendHKHolding),        RUNTIME_CLASS(CViewWendStockHisOrder),
      RUNTIME_CLASS(CViewWendStockHisMatch),    RUNTIME_CLASS(CViewWendFutOptHisOrder),
      RUNTIME_CLASS(CViewWendFutOptHisMatch)};
  int count = 0;
  for (const CRuntimeClass* cls : classes) count += cls ? 1 : 0;
  return count;
}

namespace {
// Null until SetOrderDetailOpeners is called; CheckTradeCommand then still answers the command as
// done, but opens nothing.
OrderDetailOpener g_detailOpener = nullptr;
OrderErrorOpener g_errorOpener = nullptr;
}  // namespace

// Both openers are replaced together, so a null for one of them turns that one off.
void SetOrderDetailOpeners(OrderDetailOpener pDetail, OrderErrorOpener pError) {
  g_detailOpener = pDetail;
  g_errorOpener = pError;
}

// The counts the two calls return are not needed; the calls themselves tie the view classes into
// the program.
void WireQueryViews(MainFrameFinder pFinder) {
  RegisterQueryViews();
  RegisterBookViews();
  SetViewMainFrameFinder(pFinder);
}

BEGIN_MESSAGE_MAP(CViewWendQueryBase, CViewTitleReport)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_QUERY_BUTTON, OnQueryButton)
ON_BN_CLICKED(IDC_QUERY_EXPORT, OnExportButton)
ON_MESSAGE(WM_QUERY_REQUERY, OnRequery)
ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
ON_MESSAGE(WM_DATA_NOTIFY, OnQuoteNotify)
END_MESSAGE_MAP()

CViewWendQueryBase::CViewWendQueryBase(Kind kind) : m_kind(kind) {
  // Rows with a last price hold their symbols' quote keys, so that quotes reach them.
  m_bHoldsPoolKeys = HasLastPrice() ? 1 : 0;
  m_bDatePickers = IsHistory();
}

void CViewWendQueryBase::SetModifyRunnerForTest(ModifyRunner pRunner) { g_modifyRunner = pRunner; }

// Returns the dialog's answer, which BuildOrderList compares with IDOK. The dialog edits the order
// it is given, so the caller passes its own copy and not the order of a grid row.
INT_PTR CViewWendQueryBase::RunModifyDialog(COrder& order, BOOL bFutOpt, int nModifyType, CWnd* pParent) {
  if (g_modifyRunner) return g_modifyRunner(order, bFutOpt, nModifyType, pParent);
  // A static of the dialog class: it opens the dialog on the price (1) or the volume (0), and
  // BuildOrderList reads it again afterwards to learn what was chosen. A test runner is called
  // before this line, so it has to set the value itself when the choice matters.
  COrderModifyBase::m_nModifyType = nModifyType;
  if (bFutOpt) {
    COrderModifyFutOpt dlg(&order, pParent);
    dlg.SetCreditType(DealMgr()->GetCreditType());
    return zephDoModal(&dlg);
  }
  COrderModifyStock dlg(&order, pParent);
  dlg.SetCreditType(DealMgr()->GetCreditType());
  return zephDoModal(&dlg);
}

// A kind without a case of its own gets the futures position columns, and RecordsOf, ImportRecord
// and FillRow default to the same kind. A new kind therefore needs a case in each of them, in
// MakeRequest's choices and in the titles of SetViewID.
const std::vector<CViewWendQueryBase::Column>& CViewWendQueryBase::Columns() const {
  switch (m_kind) {
    case kStockOrder: return kStockOrderCols;
    case kStockMatch: return kStockMatchCols;
    case kStockHolding: return kStockHoldingCols;
    case kFutOptOrder: return kFutOptOrderCols;
    case kFutOptMatch: return kFutOptMatchCols;
    case kHKOrder: return kHKOrderCols;
    case kHKHolding: return kHKHoldingCols;
    case kStockHisOrder: return kStockHisOrderCols;
    case kStockHisMatch: return kStockHisMatchCols;
    case kFutOptHisOrder: return kFutOptHisOrderCols;
    case kFutOptHisMatch: return kFutOptHisMatchCols;
    default: return kFutOptOICols;
  }
}

// The base class goes first, since the grid used below is its own. Returning -1 makes the window's
// creation fail.
int CViewWendQueryBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_btnExport.Create(CStrUtil::LoadResourceString(37461), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 64, 22),
                          this, IDC_QUERY_EXPORT))
    return -1;
  if (CFont* font = GetFont()) m_btnExport.SetFont(font);
  CZephtReportCtrl* grid = GetGrid();
  for (const Column& c : Columns()) {
    // nItem is the number of the cell the column shows, so it has to match the place of that cell
    // in FillRow.
    auto* column = new CXTPReportColumn(c.nItem, CStrUtil::LoadResourceString(c.nCaption), c.nWidth, FALSE);
    column->SetAlignment(c.nAlign | DT_VCENTER);
    grid->AddColumn(column);
  }
  SetupColumns(grid);
  grid->Populate();
  // Comes after the steps that can fail, so a window whose creation was refused above is not left
  // registered. OnDestroy takes it off again.
  StockMgr()->AddNotifyWnd(this);
  if (IsHistory()) {
    // The last week up to the market's day (the pickers' own today while it is unknown).
    const int today = VeltGetServerDate() > 0 ? VeltGetServerDate() : GetPickerDate(FALSE);
    // FALSE is the end of the range and TRUE its start, as in MakeRequest. With a market day of
    // 20240310 the range runs from 20240303.
    SetPickerDate(FALSE, today);
    SetPickerDate(TRUE, DaysBefore(today, kHistoryDays));
  }
  return 0;
}

void CViewWendQueryBase::OnDestroy() {
  // Done before the base class handles the message, while the window still exists, so that no
  // notice goes to a window that is gone.
  StockMgr()->RemoveNotifyWnd(this);
  CViewTitleReport::OnDestroy();
}

void CViewWendQueryBase::SetViewID(int nID) {
  CViewTitleReport::SetViewID(nID);
  // Indexed by the kind itself: the twelve titles must stand in the order of the Kind values, and
  // a new kind needs its title at the same place.
  static const UINT kTitles[] = {37476, 37477, 37478, 37479, 37480, 37481,
                                 37470, 37471, 37454, 37455, 37456, 37457};
  m_strTitle = CStrUtil::LoadResourceString(kTitles[m_kind]);
}

void CViewWendQueryBase::ArrangeTitleControls(int nWidth) {
  // Nothing can be placed until both buttons have their windows. The export button takes the query
  // button's size and stands 6 pixels to its right: a query button from 10 to 74 puts it at 80.
  if (!m_btnExport.GetSafeHwnd() || !m_btnQuery.GetSafeHwnd()) return;
  CRect query;
  m_btnQuery.GetWindowRect(&query);
  ScreenToClient(&query);
  m_btnExport.MoveWindow(query.right + 6, query.top, query.Width(), query.Height());
}

// Decides which accounts the view may ask for: kind 3 for the overseas views, kind 2 for futures
// and options, and the stock kinds for the rest. Overseas is tested first, because those views
// would otherwise fall through to the stock kinds.
BOOL CViewWendQueryBase::IsAccountSupported(const AccInfo* pInfo) {
  if (!pInfo) return FALSE;
  if (IsOverseas()) return pInfo->nKind == 3;
  return IsFutOpt() ? pInfo->nKind == 2 : IsStockKindAccount(pInfo);
}

BOOL CViewWendQueryBase::IsTextColumn(int nItemIndex) {
  // The order numbers and accounts keep their leading zeros in a spreadsheet.
  const bool order = IsOrderView();
  // Order rows start with the buttons, so their order number and account are items 1 and 2.
  // Holding and position rows have the account alone at 0, and fill rows have the number and
  // account at 0 and 1.
  return order ? (nItemIndex == 1 || nItemIndex == 2) : HasLastPrice()
                                                            ? nItemIndex == 0
                                                            : (nItemIndex == 0 || nItemIndex == 1);
}

void CViewWendQueryBase::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  // The answer kept from the last showing comes back at once; the query then brings it up to date.
  if (!m_bRestored) {
    // The kept answer is brought back once in the view's life, so a later call does not put old
    // rows over newer ones.
    m_bRestored = TRUE;
    RestoreResultCache();
  }
  if (GetSelectedAccount() || !GetQueryAccounts().empty()) QueryNow();
}

void CViewWendQueryBase::EnableQueryControls(BOOL bEnable) {
  CViewTitleReport::EnableQueryControls(bEnable);
  // The base class may switch its controls before the export button is made, so its window is
  // checked first.
  if (m_btnExport.GetSafeHwnd()) m_btnExport.EnableWindow(bEnable);
}

void CViewWendQueryBase::QueryNow() { QueryWhenFree(); }

void CViewWendQueryBase::OnQueryButton() {
  // A range the service does not allow is said, and nothing is asked.
  if (IsHistory() && !ValidateDateRange(TRUE, TRUE)) return;
  SetQueryFlag(TRUE);
  QueryNow();
}

LRESULT CViewWendQueryBase::OnRequery(WPARAM wParam, LPARAM lParam) {
  // A message that WantsRequery turns down gives 0; 1 tells the sender that the query was taken
  // up. The message OnTradeCommandDone posts to this view arrives here too.
  if (!WantsRequery(wParam, lParam)) return 0;
  QueryNow();
  return 1;
}

// Column of the last price in the holding and position rows.
constexpr int kLastPriceItem = 5;

LRESULT CViewWendQueryBase::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  // 1124: a quote or tick of a symbol; lParam is the record, which starts with the id.
  if (!HasLastPrice() || wParam < VELTS_QUOTE || wParam > 6 || !lParam) return 0;
  // The id is read up to its NUL or 19 characters, whichever comes first, so an id without a NUL
  // does not lead the read further into the record.
  const char* id = reinterpret_cast<const char*>(lParam);
  const CString symbol(id, static_cast<int>(strnlen(id, 19)));
  if (!symbol.IsEmpty()) UpdateRowsQuote(symbol, kLastPriceItem);
  return 0;
}

// Writes a new last price and result into the row's existing cells, and the result into its order.
// Returns FALSE with the cells untouched when the key is for another symbol, the cells are not
// text items, or the order has no price above 0 yet.
BOOL CViewWendQueryBase::RefreshRowValues(COrder* pOrder, CXTPReportRecord* pRow, CStockKey* pKey) {
  if (!HasLastPrice() || !pOrder || !pRow || !pKey || !pKey->IsMyID(pOrder->m_strSymbolID)) return FALSE;
  auto* last = dynamic_cast<CXTPReportRecordItemText*>(pRow->GetItem(kLastPriceItem));
  auto* result = dynamic_cast<CXTPReportRecordItemText*>(pRow->GetItem(kLastPriceItem + 1));
  if (!last || !result || pOrder->m_dLast <= 0) return FALSE;
  // As the broker values a holding: last price times the shares (and the
  // contract's multiplier) against what it cost; a short side the other way.
  const double qty = std::abs(static_cast<double>(pOrder->m_nHoldVol)) * std::max(1, pKey->GetMultiplier());
  double value = 0;
  if (m_kind == kStockHolding || m_kind == kHKHolding) {
    value = pOrder->m_dLast * qty;
    // A holding of 1000 shares that cost 50000 is worth 60000 at a price of 60, a gain of 10000.
    // Under hold kind 2 the same figures give a loss of 10000, because the cost is then what the
    // sale brought in.
    pOrder->m_dUnrealised = pOrder->m_nHoldKind == 2 ? pOrder->m_dHoldCost - value : value - pOrder->m_dHoldCost;
  } else {
    // Two contracts with a multiplier of 50 count as 100, so a rise from 100 to 103 makes a
    // difference of 300. The order's side is the closing one: 'S' closes a long position and gains
    // 300, any other side loses 300.
    const double diff = (pOrder->m_dLast - pOrder->m_dAvgPrice) * qty;
    pOrder->m_dUnrealised = pOrder->m_cBS == 'S' ? diff : -diff;  // a long position closes by selling
  }
  last->SetValue(PriceText(*pOrder, pOrder->m_dLast));
  result->SetValue(AmountText(pOrder->m_dUnrealised));
  // A result of exactly 0 takes the gain's colour, as it does in FillRow.
  result->SetTextColor(GetColor(pOrder->m_dUnrealised >= 0 ? 0 : 1));
  return TRUE;
}

LRESULT CViewWendQueryBase::OnTradeNotify(WPARAM wParam, LPARAM lParam) {
  return OnTradeEvent(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam), GetEventMask());
}

// Returns FALSE without asking anything when there is no account or no trading object. The rows
// shown stay until the first answer arrives, as nothing in the grid is touched here.
BOOL CViewWendQueryBase::MakeRequest() {
  const std::vector<const AccInfo*> accounts = GetQueryAccounts();
  if (accounts.empty()) return FALSE;
  ITSObject* obj = DealMgr()->GetTSObject();
  if (!obj) return FALSE;
  // Makes the next answer count as the first, so that ParseResult replaces the old rows. It has to
  // be set before a request goes out.
  m_nAnswers = 0;
  if (IsHistory()) {
    // Past days are asked once for the login; the rows keep the accounts asked for.
    QUILLP_QUERYHISORDER_INFO q{};
    q.nStartDate = GetPickerDate(TRUE);
    q.nEndDate = GetPickerDate(FALSE);
    ITSRequest* rq = nullptr;
    const BOOL built = m_kind == kStockHisOrder    ? QuillPRequest_QueryHisOrderDetail(obj, &rq, &q)
                       : m_kind == kStockHisMatch  ? QuillPRequest_QueryHisMatch2(obj, &rq, &q)
                       : m_kind == kFutOptHisOrder ? QuillPRequest_TFXQueryHisOrderDetail(obj, &rq, &q)
                                                   : QuillPRequest_TFXQueryHisMatch(obj, &rq, &q);
    // One account is enough to send the request by; the answer may hold rows of others, and
    // ImportRecord drops those that were not asked for.
    const AccInfo* acc = accounts.front();
    const BOOL ok = built && rq && SendAccountRequest(obj, rq, QueryFieldText(acc->id, sizeof acc->id));
    obj->Release();
    if (ok) ++m_nQueries;
    return ok;
  }
  BOOL ok = TRUE;
  for (const AccInfo* acc : accounts) {
    ITSRequest* rq = nullptr;
    BOOL built = FALSE;
    if (IsFutOpt()) {
      QUILLP_TFX_QUERY_INFO q{};
      // QueryPutText cuts a text that is too long and ends the field with a NUL; the account's own
      // field is read by its size, as it may lack one.
      QueryPutText(q.account, QueryFieldText(acc->id, sizeof acc->id));
      QueryPutText(q.branch, QueryFieldText(acc->branch, sizeof acc->branch));
      q.nSilent = 1;
      built = m_kind == kFutOptOrder   ? QuillPRequest_TFXQueryAll(obj, &rq, &q)
              : m_kind == kFutOptMatch ? QuillPRequest_TFXQueryMatch(obj, &rq, &q)
                                       : QuillPRequest_TFXQueryOI(obj, &rq, &q);
    } else {
      QUILLP_QUERY_INFO q{};
      q.nDate = GetStockQueryDate();
      QueryPutText(q.account, QueryFieldText(acc->id, sizeof acc->id));
      QueryPutText(q.branch, QueryFieldText(acc->branch, sizeof acc->branch));
      q.nSilent = 1;
      built = m_kind == kStockOrder   ? QuillPRequest_QueryAll(obj, &rq, &q)
              : m_kind == kStockMatch ? QuillPRequest_QueryMatch(obj, &rq, &q)
              : m_kind == kHKOrder    ? QuillPRequest_HKQueryMergeOrder(obj, &rq, &q)
              : m_kind == kHKHolding  ? QuillPRequest_HKQueryHolding(obj, &rq, &q)
                                      : QuillPRequest_QueryHolding(obj, &rq, &q);
    }
    // Leaves the loop instead of the method, so that the object is still released below. Accounts
    // already sent are not called back: when the second of three fails, the first one's answer can
    // still come, though the result is FALSE and the query is not counted.
    if (!built || !rq) {
      ok = FALSE;
      break;
    }
    if (!SendAccountRequest(obj, rq, QueryFieldText(acc->id, sizeof acc->id))) {
      ok = FALSE;
      break;
    }
  }
  obj->Release();
  if (ok) ++m_nQueries;
  return ok;
}

// The record type of a case fixes the length of the bytes it gives, and ImportRecord must take the
// same type for that kind, or its size check refuses the row. ParseResult and SaveResultCache both
// read the answer through here, so the grid and the cache get the same bytes.
std::vector<std::string> CViewWendQueryBase::RecordsOf(ITSResult* pResult) const {
  switch (m_kind) {
    case kStockOrder: return Via<QUILLP_QUERYORDER_RECORD>(pResult, QuillPResult_QueryAll);
    case kStockMatch: return Via<QUILLP_QUERYMATCH_RECORD>(pResult, QuillPResult_QueryMatch);
    case kStockHolding: return Via<QUILLP_HOLDING_RECORD>(pResult, QuillPResult_QueryHolding);
    case kFutOptOrder: return Via<QUILLP_TFX_QUERYORDER_RECORD>(pResult, QuillPResult_TFXQueryAll);
    case kFutOptMatch: return Via<QUILLP_TFX_QUERYMATCH_RECORD>(pResult, QuillPResult_TFXQueryMatch);
    case kHKOrder: return Via<QUILLP_QUERYORDER_RECORD_HK>(pResult, QuillPResult_HKQueryMergeOrder);
    case kHKHolding: return Via<QUILLP_HOLDING_RECORD_HK>(pResult, QuillPResult_HKQueryHolding);
    case kStockHisOrder: return Via<QUILLP_QUERYHISORDERDETAIL_RECORD>(pResult, QuillPResult_QueryHisOrderDetail);
    case kStockHisMatch: return Via<QUILLP_QUERYMATCH_RECORD>(pResult, QuillPResult_QueryHisMatch2);
    case kFutOptHisOrder: return Via<QUILLP_TFX_QUERYORDERDETAIL_RECORD>(pResult, QuillPResult_TFXQueryHisOrderDetail);
    case kFutOptHisMatch: return Via<QUILLP_TFX_QUERYMATCH_RECORD>(pResult, QuillPResult_TFXQueryHisMatch);
    default: return Via<QUILLP_TFX_OI_RECORD>(pResult, QuillPResult_TFXQueryOI);
  }
}

// Makes an order that the caller owns, or returns null when the bytes have another size, the
// importer refuses them, or a past row belongs to an account not asked for. New answers and kept
// ones both come through here.
std::unique_ptr<COrder> CViewWendQueryBase::ImportRecord(const std::string& bytes) const {
  {
    auto order = std::make_unique<COrder>();
    BOOL ok = FALSE;
    switch (m_kind) {
      case kStockOrder: ok = Take<QUILLP_QUERYORDER_RECORD>(bytes, *order, &COrder::ImportQueryResData); break;
      case kStockMatch: ok = Take<QUILLP_QUERYMATCH_RECORD>(bytes, *order, &COrder::ImportMatchResData); break;
      case kStockHolding: ok = Take<QUILLP_HOLDING_RECORD>(bytes, *order, &COrder::ImportStockHoldingRec); break;
      case kFutOptOrder: ok = Take<QUILLP_TFX_QUERYORDER_RECORD>(bytes, *order, &COrder::ImportQueryFutOptData); break;
      case kFutOptMatch: ok = Take<QUILLP_TFX_QUERYMATCH_RECORD>(bytes, *order, &COrder::ImportFutOptQueryMatchData); break;
      case kHKOrder: ok = Take<QUILLP_QUERYORDER_RECORD_HK>(bytes, *order, &COrder::ImportHKQueryResData); break;
      case kHKHolding: ok = Take<QUILLP_HOLDING_RECORD_HK>(bytes, *order, &COrder::ImportHKHoldingRec); break;
      case kStockHisOrder: {
        // The order's own rows; its fills are the detail's.
        QUILLP_QUERYHISORDERDETAIL_RECORD r{};
        ok = As(bytes, r) && r.nRowKind == 0 && order->ImportQueryDetailData(TodaysForm(r));
        // These two lines need a finished import: the stamp looks up the exchange by the order's
        // symbol, and the broker state is worked out from its volumes and its refused state.
        if (ok) order->m_tCreate = ExchangeStamp(*order, r.nRowDate, r.nRowTime);
        if (ok) order->m_nBrokerState = PastBrokerState(*order);
        break;
      }
      case kStockHisMatch: ok = Take<QUILLP_QUERYMATCH_RECORD>(bytes, *order, &COrder::ImportMatchResData); break;
      case kFutOptHisOrder: {
        QUILLP_TFX_QUERYORDERDETAIL_RECORD r{};
        // The futures importer takes this record as it is, so no step like TodaysForm is needed.
        ok = As(bytes, r) && r.nRowKind == 0 && order->ImportFutOptQueryDetailData(r);
        if (ok) order->m_tCreate = ExchangeStamp(*order, r.nRowDate, r.nRowTime);
        if (ok) order->m_nBrokerState = PastBrokerState(*order);
        break;
      }
      case kFutOptHisMatch: ok = Take<QUILLP_TFX_QUERYMATCH_RECORD>(bytes, *order, &COrder::ImportFutOptQueryMatchData); break;
      default: ok = Take<QUILLP_TFX_OI_RECORD>(bytes, *order, &COrder::ImportFutOptQueryOIData); break;
    }
    if (!ok) return nullptr;
    // Past days are asked for once for the whole login, so rows of accounts that are not selected
    // are dropped here.
    if (IsHistory() && !IsQueriedAccount(order->m_strAccount)) return nullptr;
    order->m_strTSID = CDealMgr::GetActServiceTSID();
    // The pool key is held just long enough to read the name and decimals, and then given back.
    // FillRow takes the lasting hold for views with a last price.
    if (CStockKey* key = StockMgr()->AddPoolStockKey(order->m_strSymbolID)) {
      // A name that came with the record stands; the key fills in a missing one.
      if (order->m_strSymbolName.IsEmpty()) key->GetName(order->m_strSymbolName);
      // Prices with the symbol's own decimals: an index future's points have none.
      order->m_nPriceDecimal = key->GetDecimalPt();
      StockMgr()->DelPoolStockKey(order->m_strSymbolID);
    }
    return order;
  }
}

BOOL CViewWendQueryBase::IsQueriedAccount(const CString& strAccount) const {
  // Compares the account number alone; the branch plays no part.
  for (const AccInfo* acc : GetQueryAccounts())
    if (strAccount == QueryFieldText(acc->id, sizeof acc->id)) return TRUE;
  return FALSE;
}

void CViewWendQueryBase::AddRecords(const std::vector<std::string>& records) {
  // A record that gives no order adds no row, so the grid may hold fewer rows than the answer had
  // records. release() hands the order over to the row.
  for (const std::string& bytes : records)
    if (std::unique_ptr<COrder> order = ImportRecord(bytes)) AddRow(order.release(), bytes);
}

// Works in two passes. The first compares and imports without touching the grid, so a FALSE from
// it leaves the rows as they were and the caller can rebuild them all. The second makes the
// changed rows again. With 200 orders and one new fill, 199 rows are passed over and one is
// refilled.
BOOL CViewWendQueryBase::RefreshRows(const std::vector<std::string>& records) {
  CZephtReportCtrl* grid = GetGrid();
  CXTPReportRecords* rows = grid && grid->GetSafeHwnd() ? grid->GetRecords() : nullptr;
  // Rows and records are matched by position, so their counts must agree; an empty answer goes to
  // the full rebuild, which clears the grid.
  if (!rows || records.empty() || rows->GetCount() != static_cast<int>(records.size())) return FALSE;
  // A re-query after a fill lists the same orders: only the changed rows are
  // made again, so a large view does not rebuild every row for one order.
  std::vector<std::pair<CQueryRow*, std::unique_ptr<COrder>>> changed;
  for (int i = 0; i < rows->GetCount(); ++i) {
    auto* row = dynamic_cast<CQueryRow*>(rows->GetAt(i));
    // A row of another type or with child rows cannot be compared with one record, so the whole
    // grid is rebuilt instead.
    if (!row || row->HasChildren()) return FALSE;
    // Compares the records by position; if the broker lists the same orders in another sequence,
    // the moved ones count as changed.
    if (row->m_bytes == records[i]) continue;
    std::unique_ptr<COrder> order = ImportRecord(records[i]);
    if (!order) return FALSE;
    changed.emplace_back(row, std::move(order));
  }
  // As a full replacement does: marks and sort order go.
  m_marks.RemoveAll();
  for (int i = 0; i < rows->GetCount(); ++i) static_cast<CQueryRow*>(rows->GetAt(i))->SetMarked(0);
  if (!changed.empty()) grid->CancelEdit(FALSE);  // an edited item may be one of those made again
  for (auto& [row, order] : changed) {
    // The row's index in the records is the position it was compared at in the first pass, so it
    // leads to the same record.
    row->m_bytes = records[static_cast<size_t>(row->GetIndex())];
    // The old order is given up before FillRow sets the new one in its place. The cells must go as
    // well: Text adds at the end, so without RemoveAll the old cells would keep their numbers and
    // stay on show.
    ReleaseRowOrder(row);
    row->RemoveAll();
    FillRow(row, order.release());
  }
  if (auto* header = dynamic_cast<CCustomReportHeader*>(grid->GetReportHeader())) header->ClearSortOrder();
  return TRUE;
}

// Takes over the order: it belongs to the row from here on. The cells are made before the grid
// gets the record; the caller runs Populate once after adding its rows.
void CViewWendQueryBase::AddRow(COrder* pOrder, std::string bytes) {
  auto* row = new CQueryRow;
  row->m_bytes = std::move(bytes);
  FillRow(row, pOrder);
  GetGrid()->AddRecord(row);
}

// The cells must be added in the item order of the kind's column table: one call too many or too
// few moves every later cell under the wrong heading. The row must be a CQueryRow, as the cast is
// not checked, and it takes over pOrder at the end.
void CViewWendQueryBase::FillRow(CStockTradeRec* pRow, COrder* pOrder) {
  auto* row = static_cast<CQueryRow*>(pRow);
  const COrder& o = *pOrder;
  CString s;
  switch (m_kind) {
    case kStockOrder:
    case kFutOptOrder: {
      row->AddItem(new CZephtRecItemTextButtons(OrderButtons(o), 42));
      row->Text(o.m_strOrderNo, DT_CENTER);
      row->Text(o.m_strAccount, DT_CENTER);
      row->Text(TimeText(o, o.m_tCreate), DT_CENTER);
      row->Text(o.FormatSymbolString(), DT_LEFT);
      if (m_kind == kStockOrder)
        row->Text(CTradeFormatUtil::FormatStockTypeString(o, 7), DT_CENTER, SideColor(o.m_cBS));
      else
        row->Text(CTradeFormatUtil::FormatFutOptTypeString(o, o.m_cBS, 7), DT_CENTER, SideColor(o.m_cBS));
      row->Text(PriceText(o, o.m_dPrice), DT_RIGHT);
      row->Text(VolText(o, o.m_nVol), DT_RIGHT);
      row->Text(VolText(o, o.m_nMatchVol), DT_RIGHT);
      // The one cell that stock orders have and futures orders lack; kFutOptOrderCols is numbered
      // without it.
      if (m_kind == kStockOrder) row->Text(VolText(o, o.m_nCancelVol), DT_RIGHT);
      row->Text(VolText(o, o.m_nRemainVol), DT_RIGHT);
      row->Text(OrderStateText(o), DT_LEFT, o.m_nState == ORDER_STATE_REFUSED ? RGB(255, 0, 0) : COLORREF(-1));
      row->Text(CTradeFormatUtil::GetCondString(o.m_cTIF), DT_CENTER);
      break;
    }
    case kStockHisOrder:
    case kFutOptHisOrder: {
      // An order of a past day can no longer be changed or cancelled here, so its action flags are
      // not looked at and the detail is its one button.
      auto* buttons = new CZephtRecButtonArray;
      buttons->AddTextButton(6914, CStrUtil::LoadResourceString(48124));
      row->AddItem(new CZephtRecItemTextButtons(buttons, 42));
      row->Text(o.m_strOrderNo, DT_CENTER);
      row->Text(o.m_strAccount, DT_CENTER);
      // The date and the time cells are both cut from the one stamp that ImportRecord worked out
      // from the row's date and time.
      row->Text(DateText(o, o.m_tCreate), DT_CENTER);
      row->Text(TimeText(o, o.m_tCreate), DT_CENTER);
      row->Text(o.FormatSymbolString(), DT_LEFT);
      if (m_kind == kStockHisOrder)
        row->Text(CTradeFormatUtil::FormatStockTypeString(o, 7), DT_CENTER, SideColor(o.m_cBS));
      else
        row->Text(CTradeFormatUtil::FormatFutOptTypeString(o, o.m_cBS, 7), DT_CENTER, SideColor(o.m_cBS));
      row->Text(PriceText(o, o.m_dPrice), DT_RIGHT);
      row->Text(VolText(o, o.m_nVol), DT_RIGHT);
      row->Text(VolText(o, o.m_nMatchVol), DT_RIGHT);
      row->Text(VolText(o, o.m_nCancelVol), DT_RIGHT);
      row->Text(OrderStateText(o), DT_LEFT, o.m_nState == ORDER_STATE_REFUSED ? RGB(255, 0, 0) : COLORREF(-1));
      break;
    }
    case kHKOrder: {
      // In shares, as the overseas orders are placed.
      auto shares = [&s](int n) {
        // The text is returned by value, so a cell keeps its own number although the calls share
        // one buffer.
        s.Format("%d", n);
        return s;
      };
      row->AddItem(new CZephtRecItemTextButtons(OrderButtons(o), 42));
      row->Text(o.m_strOrderNo, DT_CENTER);
      row->Text(o.m_strAccount, DT_CENTER);
      row->Text(TimeText(o, o.m_tCreate), DT_CENTER);
      row->Text(o.FormatSymbolString(), DT_LEFT);
      row->Text(CStrUtil::LoadResourceString(o.m_cBS == 'S' ? 52480 : 52479), DT_CENTER, SideColor(o.m_cBS));
      row->Text(PriceText(o, o.m_dPrice), DT_RIGHT);
      row->Text(shares(o.m_nVol), DT_RIGHT);
      row->Text(shares(o.m_nMatchVol), DT_RIGHT);
      row->Text(shares(o.m_nCancelVol), DT_RIGHT);
      row->Text(shares(o.m_nRemainVol), DT_RIGHT);
      row->Text(OrderStateText(o), DT_LEFT, o.m_nState == ORDER_STATE_REFUSED ? RGB(255, 0, 0) : COLORREF(-1));
      row->Text(CTradeFormatUtil::GetCondString(o.m_cTIF), DT_CENTER);
      row->Text(o.m_strCurrency, DT_CENTER);
      break;
    }
    case kStockMatch:
    case kFutOptMatch:
    case kStockHisMatch:
    case kFutOptHisMatch: {
      const bool stock = m_kind == kStockMatch || m_kind == kStockHisMatch;
      row->Text(o.m_strOrderNo, DT_CENTER);
      row->Text(o.m_strAccount, DT_CENTER);
      // Past fills have this extra date cell as item 2, which is why their column tables number
      // the time and what follows one higher.
      if (IsHistory()) row->Text(DateText(o, o.m_tNotice), DT_CENTER);
      row->Text(TimeText(o, o.m_tNotice), DT_CENTER);
      row->Text(o.FormatSymbolString(), DT_LEFT);
      if (stock)
        row->Text(CTradeFormatUtil::FormatStockTypeString(o, 7), DT_CENTER, SideColor(o.m_cBS));
      else
        row->Text(CTradeFormatUtil::FormatFutOptTypeString(o, o.m_cBS, 7), DT_CENTER, SideColor(o.m_cBS));
      row->Text(PriceText(o, o.m_dMatchPrice), DT_RIGHT);
      row->Text(VolText(o, o.m_nMatchVol), DT_RIGHT);
      // Stock fills close with three money cells and futures fills with one, as their column
      // tables expect.
      if (stock) {
        row->Text(AmountText(o.m_dAmount), DT_RIGHT);
        row->Text(AmountText(o.m_dFee), DT_RIGHT);
        row->Text(AmountText(o.m_dTax), DT_RIGHT);
      } else {
        row->Text(AmountText(o.m_dFee), DT_RIGHT);
      }
      break;
    }
    case kStockHolding:
    case kHKHolding: {
      // The hold kind is the index, 0 to 2; a kind outside that range leaves the cell empty and
      // does not read past the table.
      static const UINT kKinds[] = {52468, 52469, 52470};
      row->Text(o.m_strAccount, DT_CENTER);
      row->Text(o.FormatSymbolString(), DT_LEFT);
      if (m_kind == kHKHolding)
        row->Text(o.m_strCurrency, DT_CENTER);
      else
        row->Text(o.m_nHoldKind >= 0 && o.m_nHoldKind <= 2 ? CStrUtil::LoadResourceString(kKinds[o.m_nHoldKind]) : CString(), DT_CENTER);
      row->Text(COrderUtil::ConvertNumber(double(o.m_nHoldVol), 0), DT_RIGHT);
      row->Text(AmountText(o.m_dHoldCost), DT_RIGHT);
      row->Text(PriceText(o, o.m_dLast), DT_RIGHT);
      row->Text(AmountText(o.m_dUnrealised), DT_RIGHT, GetColor(o.m_dUnrealised >= 0 ? 0 : 1));
      break;
    }
    default: {
      // The order of a position closes it: a long position sells.
      const char held = o.m_cBS == 'S' ? 'B' : 'S';
      row->Text(o.m_strAccount, DT_CENTER);
      row->Text(o.FormatSymbolString(), DT_LEFT);
      row->Text(CStrUtil::LoadResourceString(held == 'B' ? 48133 : 48134), DT_CENTER, SideColor(held));
      // Shown as the contract count itself, with no division by a unit.
      s.Format("%d", o.m_nHoldVol);
      row->Text(s, DT_RIGHT);
      row->Text(PriceText(o, o.m_dAvgPrice), DT_RIGHT);
      row->Text(PriceText(o, o.m_dLast), DT_RIGHT);
      row->Text(AmountText(o.m_dUnrealised), DT_RIGHT, GetColor(o.m_dUnrealised >= 0 ? 0 : 1));
      break;
    }
  }
  // From here the row carries the order, and GetRowOrders finds it there.
  row->SetOrder(pOrder);
  if (m_bHoldsPoolKeys) {
    // Takes one hold per filled row, so two rows of the same symbol take two. Deal kind 3 has a
    // second symbol, which is held as well.
    StockMgr()->AddPoolStockKey(o.m_strSymbolID);
    if (o.m_nDealKind == 3) StockMgr()->AddPoolStockKey(o.m_strSymbolID2);
  }
}

BOOL CViewWendQueryBase::ParseResult(ITSResult* pResult) {
  // The first answer of a query replaces the rows; the other accounts' follow.
  const std::vector<std::string> records = RecordsOf(pResult);
  // The place in the grid is noted before the first answer changes any rows, and put back after
  // Populate.
  if (m_nAnswers == 0) KeepGridPlace();
  // The count goes up here, before SaveResultCache reads it: it is 1 after the first answer and 2
  // after the second.
  if (m_nAnswers++ > 0) {
    AddRecords(records);
  } else if (!RefreshRows(records)) {
    // Reached when the rows cannot be refreshed in place. With two accounts of 3 rows each the
    // grid holds 6 while the first answer has 3, so the counts differ and the grid is built anew.
    ClearReport(GetGrid());
    AddRecords(records);
  }
  GetGrid()->Populate();
  RestoreGridPlace();
  SetQueryTimeLabel("");
  return TRUE;
}

BOOL CViewWendQueryBase::RecalcLayout() {
  if (GetGrid()->GetSafeHwnd()) GetGrid()->RedrawControl();
  return TRUE;
}

// Must run after ParseResult for the same answer, since it goes by the raised count: at 1 the
// records replace the kept ones, at 2 or more they are added.
BOOL CViewWendQueryBase::SaveResultCache(ITSResult* pResult) {
  // The first answer of a query replaces what is kept; the other accounts' follow it.
  return KeepRecords(RecordsOf(pResult), m_nAnswers > 1);
}

// Returns FALSE and leaves the grid alone when nothing is kept. The records pass through
// ImportRecord like a fresh answer's, and the answer count is not touched, so the next query's
// first answer still replaces these rows.
BOOL CViewWendQueryBase::RestoreResultCache() {
  std::vector<std::string> records;
  if (!TakeKeptRecords(records)) return FALSE;
  ClearReport(GetGrid());
  AddRecords(records);
  GetGrid()->Populate();
  return TRUE;
}

// The orders still belong to their rows: the pointers hold until the rows are cleared or refilled,
// so they should not be kept across an answer. Rows without an order are passed over.
std::vector<const COrder*> CViewWendQueryBase::GetRowOrders() const {
  std::vector<const COrder*> out;
  CXTPReportRecords* records = GetGrid() ? GetGrid()->GetRecords() : nullptr;
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i)); row && row->GetOrder())
      out.push_back(row->GetOrder());
  return out;
}

CString CViewWendQueryBase::FormatCsv() {
  std::vector<int> columns;
  // A column without a caption is the buttons column, which has no text worth writing out.
  // OnExportButton picks its columns by the same test, and the two should stay alike.
  for (const Column& c : Columns())
    if (c.nCaption) columns.push_back(c.nItem);
  CString text;
  FormatGridCsv(this, GetGrid(), columns, -1, FALSE, text);
  return text;
}

void CViewWendQueryBase::OnExportButton() {
  std::vector<int> columns;
  for (const Column& c : Columns())
    if (c.nCaption) columns.push_back(c.nItem);
  ExportGridCsv(this, GetGrid(), columns, -1);
}

// ---- order commands

TradeCommandState CViewWendQueryBase::GetCommandState(const XTP_NM_REPORTRECORDITEM* pItem) {
  TradeCommandState state = CViewTitleReport::GetCommandState(pItem);
  // Showing the broker's error only reads the order, so it stays possible where the base class
  // would disable the command.
  if (state.nCommand == 6915) state.bEnabled = TRUE;
  return state;
}

// Answers 0 to refuse a command, 2 when it has been dealt with here, and 7 when it may go on. It
// takes exactly one order, and none at all in views that do not list orders.
int CViewWendQueryBase::CheckTradeCommand(int nCommand, QueryOrderList& list) {
  if (!IsOrderView() || list.items.size() != 1) return 0;
  const COrder& o = list.items.front().order;
  // The detail and the error box only show the order: nothing is sent.
  if (nCommand == 6914) {
    // The first argument tells the opener which detail to show: 4 for futures and options, 2 for
    // past stock orders and 0 for the rest.
    if (g_detailOpener) g_detailOpener(IsFutOpt() ? 4 : m_kind == kStockHisOrder ? 2 : 0, o, this);
    return 2;
  }
  if (nCommand == 6915) {
    if (g_errorOpener && o.m_nState == ORDER_STATE_REFUSED) g_errorOpener(o, this);
    return 2;
  }
  const int need = nCommand == 6901   ? ORDER_ACT_CANCEL
                   : nCommand == 6902 ? ORDER_ACT_CHANGE
                   : nCommand == 6903 ? ORDER_ACT_CHANGE | ORDER_ACT_RAISE
                   : nCommand == 6918 ? ORDER_ACT_HK_CHANGE
                                      : 0;
  // One of the needed flags is enough: 6903 passes with ORDER_ACT_RAISE alone. A command not
  // listed above needs 0 and is refused here.
  if (!need || !(o.m_nActionFlag & need)) {
    CZephLogMgr::WriteLog(GetRuntimeClass()->m_lpszClassName, "CHECK_SEL", "the order takes no such command now");
    return 0;
  }
  return 7;
}

// Puts the orders to send into out, with status 8. A change that is given up, or whose view has
// gone, leaves out empty with status 9.
void CViewWendQueryBase::BuildOrderList(QueryOrderList& out, int nCommand, QueryOrderList& list) {
  // A copy, so what the dialog changes does not reach the caller's list.
  out = list;
  out.nStatus = 8;
  if (nCommand != 6902 && nCommand != 6903 && nCommand != 6918) return;
  // A change is one order, asked for in the modify dialog first.
  out.items.resize(1);
  COrder& order = out.items.front().order;
  // Kept in a local because the dialog runs its own message loop, in which this view may be
  // destroyed; m_hWnd could then no longer be read. The check after the dialog also compares the
  // pointer, as Windows may give the same handle to another window.
  const HWND hSelf = m_hWnd;
  // An overseas change opens on the price; the dialog may turn it to the shares.
  const INT_PTR answer = RunModifyDialog(order, IsFutOpt(), nCommand == 6902 || nCommand == 6918 ? 1 : 0, this);
  // A view destroyed while its dialog ran is freed: nothing of it is touched.
  if (!::IsWindow(hSelf) || CWnd::FromHandlePermanent(hSelf) != this) {
    out.items.clear();
    out.nStatus = 9;
    return;
  }
  if (answer != IDOK) {
    out.items.clear();
    out.nStatus = 9;
    return;
  }
  // Reads the type back after the dialog: 6903 opens on the volume (0), but if the user turns it
  // to the price the value is 1 and the action becomes a price change. MapTradeCommand uses it
  // until OnTradeCommandDone sets it to 0.
  m_nLastMapped = COrderModifyBase::m_nModifyType == 1 ? AUTH_OPTION::DEAL_ACT_CHANGE_PRICE
                                                       : AUTH_OPTION::DEAL_ACT_CHANGE_VOL;
}

int CViewWendQueryBase::MapTradeCommand(int nCommand) {
  // The dialog may switch a change between price and volume: what it chose stands.
  if ((nCommand == 6902 || nCommand == 6903 || nCommand == 6918) && m_nLastMapped) return m_nLastMapped;
  // Reached by the other commands, and by a change whose dialog has not yet set a choice.
  return CViewTitleReport::MapTradeCommand(nCommand);
}

int CViewWendQueryBase::OnTradeCommandDone(int nCommand, QueryOrderList& list, TradeCommandResult result) {
  // Cleared whether or not the command succeeded, so that the next change does not take over this
  // one's choice.
  m_nLastMapped = 0;
  if (result.nResult) {
    // The broker has the change: this view and the others show it again.
    PostMessage(WM_QUERY_REQUERY, 0, 0);
    BroadcastRequery(reinterpret_cast<WPARAM>(m_hWnd), 1);
  }
  return 2;
}
