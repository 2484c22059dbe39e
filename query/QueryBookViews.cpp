/*
 * Draws a family of account report grids from data: each view is a page description (title,
 * request class, command, parameters, answer part, columns), and one base class does the rest.
 * MakeRequest sends one request per account, ParseResult gathers the answers in m_rows, and
 * ShowRows rebuilds the grid from them through RowsOf and CellText. m_rows holds the rows as
 * answered, so the cache written by SaveResultCache can be shown again by the same path before a
 * new query is answered. Views that differ override only QueryParams (a date range) or RowsOf
 * (rows cut out of a text). The order of a page's columns ties everything together: it is also the
 * item index of the cells.
 */
#include "QueryBookViews.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "QueryText.h"
#include "QuillProxy2.h"
#include "QuillQueries.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "ZephtRecItem.h"

namespace {

using Col = CViewWendBookBase::Column;
using Fmt = CViewWendBookBase::Format;
constexpr Fmt kText = CViewWendBookBase::kText, kAmount = CViewWendBookBase::kAmount,
              kDate = CViewWendBookBase::kDate, kSide = CViewWendBookBase::kSide, kTime = CViewWendBookBase::kTime,
              kRowAccount = CViewWendBookBase::kRowAccount, kHolding = CViewWendBookBase::kHolding;

// A row of a book grid: plain texts, no order.
class CBookRow : public CStockTradeRec {
 public:
  // A null text becomes an empty cell, so the row keeps one item per column. The colour -1 is a
  // marker for "none given" and leaves the item's text colour unset.
  void Text(LPCSTR lpszText, int nAlign, COLORREF clr = COLORREF(-1)) {
    auto* item = new CZephtBaseRecItemText(lpszText ? lpszText : "");
    item->SetAlignment(nAlign | DT_VCENTER | DT_SINGLELINE);
    if (clr != COLORREF(-1)) item->SetTextColor(clr);
    AddItem(item);
  }
  // A book row has no order side: rows alternate their background.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    // Without draw arguments the row index is unknown; -1 then selects the fixed colour 14 instead
    // of an alternating one.
    if (!pMetrics) return;
    const int index = pDrawArgs ? GetRowIndex(pDrawArgs->pRow) : -1;
    pMetrics->clrBackground = index >= 0 ? GetRowBackColor(index) : GetColor(14);
  }
};

// A cached row: the account, then name and value pairs, split by unit and record separators.
std::string Pack(const CViewWendBookBase::Row& r) {
  // Account "A1" with F0=10 and F1=x packs to A1, 1F, F0, 1E, 10, 1F, F1, 1E, x. Nothing is
  // escaped: no text may hold 1F, and a field name may not hold 1E; a value may, because Unpack
  // splits at the first one.
  std::string s = r.account;
  for (const auto& [name, value] : r.fields) s += '\x1f' + name + '\x1e' + value;
  return s;
}

// The inverse of Pack; the two must change together, since kept records are read back by this
// layout.
CViewWendBookBase::Row Unpack(const std::string& s) {
  CViewWendBookBase::Row r;
  size_t at = s.find('\x1f');
  // With no separator at all, at is npos: the whole text is the account and the loop does not run.
  r.account = s.substr(0, at);
  while (at != std::string::npos) {
    const size_t next = s.find('\x1f', at + 1);
    const std::string part = s.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const size_t eq = part.find('\x1e');
    // A part without a name separator is skipped rather than kept as a nameless field.
    if (eq != std::string::npos) r.fields.emplace_back(part.substr(0, eq), part.substr(eq + 1));
    at = next;
  }
  return r;
}

// "20260105" as "2026/01/05"; another text as it is.
CString DateText(const std::string& v) {
  // Only the shape is checked, eight digits; month and day ranges are not.
  if (v.size() != 8 || v.find_first_not_of("0123456789") != std::string::npos) return v.c_str();
  return CString((v.substr(0, 4) + "/" + v.substr(4, 2) + "/" + v.substr(6, 2)).c_str());
}

// "093001" (or "93001", "093001250") as "09:30:01".
CString TimeText(const std::string& v) {
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return v.c_str();
  // Short texts are padded on the left, so "93001" becomes "093001" and "5" becomes 00:00:05.
  // Testing for more than six first also keeps 6 - size() from wrapping round, as it is unsigned.
  std::string t = v.size() > 6 ? v.substr(0, 6) : std::string(6 - v.size(), '0') + v;
  return CString((t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2)).c_str());
}

// True only when strtod consumes the whole text: "-12.5" passes, while "1,234", "12 " and an empty
// text do not. Callers use it to keep atof and atoi from turning such texts into other numbers or
// 0.
bool IsNumber(const std::string& v) {
  if (v.empty()) return false;
  char* end = nullptr;
  std::strtod(v.c_str(), &end);
  return end && *end == 0;
}

// Gains and losses and the net amount (shown in the market's colours).
bool IsGainCaption(UINT nCaption) {
  // Decided by the caption's resource id, not the field, so giving a kAmount column one of these
  // captions in another page colours it too.
  return nCaption == 48012 || nCaption == 48031 || nCaption == 48053 || nCaption == 48020;
}

// The columns of the views, field by field of their pages.
const std::vector<Col> kBankCols = {{48000, "F0", 80, DT_CENTER, kText},
                                    {48052, "F1", 90, DT_LEFT, kText},
                                    {48059, "F2", 110, DT_RIGHT, kAmount},
                                    {48036, "F3", 180, DT_CENTER, kText}};
// The account column has an empty field name because its text comes from the row's own account,
// not from a field.
const std::vector<Col> kUnGainCols = {
    {48000, "", 80, DT_CENTER, kRowAccount}, {48006, "F1", 60, DT_CENTER, kText},
    {48005, "F2", 90, DT_LEFT, kText},       {48009, "F4", 50, DT_CENTER, kHolding},
    {48010, "F7", 70, DT_RIGHT, kAmount},    {48055, "F9", 70, DT_RIGHT, kText},
    {48007, "F29", 66, DT_RIGHT, kText},     {48054, "F26", 90, DT_RIGHT, kAmount},
    {48030, "F28", 90, DT_RIGHT, kAmount},   {48012, "F10", 90, DT_RIGHT, kAmount}};
// Shared by the plain realized gains page and the one limited to a day. The account here is the
// answer's field F1, not the row's account.
const std::vector<Col> kGainCols = {
    {48014, "F0", 92, DT_CENTER, kDate},   {48000, "F1", 80, DT_CENTER, kText},
    {48006, "F2", 60, DT_CENTER, kText},   {48005, "F3", 90, DT_LEFT, kText},
    {48003, "F4", 70, DT_CENTER, kText}, {48002, "F7", 50, DT_CENTER, kSide},
    {48010, "F8", 60, DT_RIGHT, kAmount},  {48004, "F9", 66, DT_RIGHT, kText},
    {48008, "F10", 60, DT_RIGHT, kAmount}, {48017, "F11", 60, DT_RIGHT, kAmount},
    {48023, "F12", 90, DT_RIGHT, kAmount}, {48024, "F13", 90, DT_RIGHT, kAmount},
    {48031, "F14", 90, DT_RIGHT, kAmount}};
// The trial of what the holdings would fetch now (the same page, fewer columns).
const std::vector<Col> kUnGainTrialCols = {
    {48000, "", 80, DT_CENTER, kRowAccount}, {48006, "F1", 60, DT_CENTER, kText},
    {48005, "F2", 90, DT_LEFT, kText},       {48009, "F4", 50, DT_CENTER, kHolding},
    {48010, "F7", 70, DT_RIGHT, kAmount},    {48007, "F29", 66, DT_RIGHT, kText},
    {48030, "F28", 90, DT_RIGHT, kAmount},   {48053, "F10", 90, DT_RIGHT, kAmount}};
// Fields are looked up by name, so the columns may stand in another order than the answer's
// fields, as F18 does here.
const std::vector<Col> kStatementCols = {
    {48000, "", 80, DT_CENTER, kRowAccount}, {48026, "F0", 92, DT_CENTER, kDate},
    {48006, "F2", 60, DT_CENTER, kText},    {48005, "F18", 90, DT_LEFT, kText},
    {48002, "F4", 50, DT_CENTER, kSide},    {48010, "F6", 60, DT_RIGHT, kAmount},
    {48004, "F7", 66, DT_RIGHT, kText},   {48071, "F10", 90, DT_RIGHT, kAmount},
    {48008, "F8", 60, DT_RIGHT, kAmount}, {48017, "F9", 60, DT_RIGHT, kAmount},
    {48020, "F11", 90, DT_RIGHT, kAmount}, {48034, "F21", 92, DT_CENTER, kDate}};
// Margin purchases (1) and short sales (2) with what secures them.
const std::vector<Col> kMarginCallCols = {
    {48000, "", 80, DT_CENTER, kRowAccount},  {48009, "F0", 50, DT_CENTER, kHolding},
    {48006, "F2", 60, DT_CENTER, kText},      {48005, "F3", 90, DT_LEFT, kText},
    {48004, "F4", 66, DT_RIGHT, kText},     {48010, "F5", 60, DT_RIGHT, kAmount},
    {48007, "F14", 66, DT_RIGHT, kText},      {48051, "F13", 92, DT_RIGHT, kText},
    {48072, "F27", 90, DT_RIGHT, kAmount},  {48069, "F25", 70, DT_RIGHT, kAmount},
    {48068, "F20", 92, DT_CENTER, kDate}};
// There is no account column: when several accounts are queried, their rows follow each other
// unmarked.
const std::vector<Col> kWarnCols = {{48006, "StockID", 60, DT_CENTER, kText},
                                    {48005, "StockName", 90, DT_LEFT, kText},
                                    {48009, "Kind", 80, DT_CENTER, kText},
                                    {48042, "Msg", 360, DT_LEFT, kText},
                                    {48038, "FromDate", 92, DT_CENTER, kDate},
                                    {48037, "ToDate", 92, DT_CENTER, kDate}};
const std::vector<Col> kCreditCols = {{48000, "", 80, DT_CENTER, kRowAccount},
                                      {48043, "F0", 100, DT_RIGHT, kAmount},
                                      {48046, "F1", 100, DT_RIGHT, kAmount},
                                      {48047, "F2", 100, DT_RIGHT, kAmount},
                                      {48050, "F3", 100, DT_RIGHT, kAmount},
                                      {48061, "F4", 100, DT_RIGHT, kAmount}};
const std::vector<Col> kQuotaCols = {
    {48000, "", 80, DT_CENTER, kRowAccount},        {48006, "StockID", 60, DT_CENTER, kText},
    {48005, "StockName", 90, DT_LEFT, kText},       {48044, "MarginQuota", 80, DT_RIGHT, kAmount},
    {48048, "ShortQuota", 80, DT_RIGHT, kAmount}, {48045, "MarginRate", 70, DT_RIGHT, kText},
    {48049, "ShortRate", 70, DT_RIGHT, kText},  {48064, "CanMargin", 56, DT_CENTER, kText},
    {48065, "CanShort", 56, DT_CENTER, kText}};
const std::vector<Col> kTransCols = {
    {48000, "", 80, DT_CENTER, kRowAccount},  {48026, "F0", 92, DT_CENTER, kDate},
    {48034, "F1", 92, DT_CENTER, kDate},    {48041, "F3", 90, DT_RIGHT, kAmount},
    {48040, "F4", 90, DT_RIGHT, kAmount}, {48058, "F5", 90, DT_RIGHT, kAmount},
    {48024, "F6", 90, DT_RIGHT, kAmount},   {48039, "F7", 90, DT_RIGHT, kAmount},
    {48017, "F8", 70, DT_RIGHT, kAmount},    {48057, "F9", 90, DT_RIGHT, kAmount},
    {48020, "F12", 90, DT_RIGHT, kAmount}};
// Item and Value are not fields of the answer; CViewWendFutOptQueryEquity::RowsOf creates them,
// and the names must match there.
const std::vector<Col> kEquityCols = {{48000, "", 80, DT_CENTER, kRowAccount},
                                      {48035, "Item", 120, DT_LEFT, kText},
                                      {48070, "Value", 160, DT_RIGHT, kAmount}};

// The page's amounts of past days: every date (empty from and to).
const std::vector<const char*> kAllDays = {"", ""};

}  // namespace

IMPLEMENT_DYNAMIC(CViewWendBookBase, CViewTitleReport)

#define ZEPH_BOOK_VIEW_IMPL(name, ...)                          \
  IMPLEMENT_DYNCREATE(name, CViewWendBookBase)                  \
  name::name() : CViewWendBookBase(CViewWendBookBase::Page{__VA_ARGS__}) {}
// Securities pages (request class 2) by command.
ZEPH_BOOK_VIEW_IMPL(CViewWendStockBankAccount, 48100, 2, 40, {"1"}, 0, kBankCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockUnGain, 48012, 2, 24, {}, 0, kUnGainCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendRealizedGainLoss, 48031, 2, 25, {}, 0, kGainCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockQueryCredit, 48101, 2, 7, {}, 1, kCreditCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendQueryQuota, 48102, 2, 20, {}, 2, kQuotaCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockBusinessTrans, 48103, 2, 35, {}, 0, kTransCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockUnGainsOld, 48104, 2, 24, {}, 0, kUnGainTrialCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockQueryTrans, 48105, 2, 5, kAllDays, 0, kStatementCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockTransPress, 48106, 2, 37, {}, 0, kMarginCallCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendWarnStock, 48107, 2, 21, {}, 2, kWarnCols)
// Futures and options pages (request class 4).
#undef ZEPH_BOOK_VIEW_IMPL

IMPLEMENT_DYNCREATE(CViewWendRealizedGainLossTDate, CViewWendBookBase)
CViewWendRealizedGainLossTDate::CViewWendRealizedGainLossTDate()
    : CViewWendBookBase(Page{48108, 2, 25, {}, 0, kGainCols}) {}

// Evaluated for each request through BuildInfo, so a view left open over a change of date asks for
// the new day.
std::vector<std::string> CViewWendRealizedGainLossTDate::QueryParams() const {
  // The market's date, which the fills' trade dates follow; every day while it is unknown.
  const int date = VeltGetServerDate();
  // The same day serves as both ends of the range: 20260105 gives {"20260105", "20260105"}. An
  // unknown date still gives two parameters, both empty.
  const std::string day = date > 0 ? std::to_string(date) : std::string();
  return {day, day};
}

IMPLEMENT_DYNCREATE(CViewWendFutOptQueryEquity, CViewWendBookBase)
CViewWendFutOptQueryEquity::CViewWendFutOptQueryEquity()
    : CViewWendBookBase(Page{48109, 4, 8, {}, 2, kEquityCols}) {}

// Runs each time ShowRows draws, so m_rows and the cache keep the unsplit text. The tags are
// matched literally, in lower case and without attributes.
std::vector<CViewWendBookBase::Row> CViewWendFutOptQueryEquity::RowsOf(const std::vector<Row>& answer) const {
  // The statement is a table of heading and value cells: one row each.
  std::vector<Row> out;
  for (const Row& r : answer) {
    const std::string* text = r.Find("Text");
    // A row without a Text field adds nothing to the list.
    if (!text) continue;
    const std::string& t = *text;
    for (size_t at = t.find("<th>"); at != std::string::npos; at = t.find("<th>", at + 4)) {
      const size_t endTh = t.find("</th>", at);
      // A failed search passes npos on to the next step, so the single test of endTd covers all
      // three tags. An incomplete pair ends this text but keeps the pairs already found.
      const size_t td = endTh == std::string::npos ? endTh : t.find("<td>", endTh);
      const size_t endTd = td == std::string::npos ? td : t.find("</td>", td);
      if (endTd == std::string::npos) break;
      Row row;
      row.account = r.account;
      // The 4 is the length of the opening tag. In "<th>Equity</th><td>100</td>" at is 0 and endTh
      // 10, giving 6 characters from 4, "Equity"; td is 15 and endTd 22, giving 3 characters from
      // 19, "100".
      row.fields.emplace_back("Item", t.substr(at + 4, endTh - at - 4));
      row.fields.emplace_back("Value", t.substr(td + 4, endTd - td - 4));
      out.push_back(std::move(row));
    }
  }
  return out;
}

// Returns how many view classes the table names, 12 as it stands. The classes get their run-time
// information from the IMPLEMENT_DYNCREATE macros, not from this call; a new view needs an entry
// here to be counted.
int RegisterBookViews() {
  const CRuntimeClass* classes[] = {
      RUNTIME_CLASS(CViewWendStockBankAccount),  RUNTIME_CLASS(CViewWendStockUnGain),
      RUNTIME_CLASS(CViewWendRealizedGainLoss),  RUNTIME_CLASS(CViewWendStockQueryCredit),
      RUNTIME_CLASS(CViewWendQueryQuota),        RUNTIME_CLASS(CViewWendStockBusinessTrans),
      RUNTIME_CLASS(CViewWendFutOptQueryEquity),  RUNTIME_CLASS(CViewWendRealizedGainLossTDate),
      RUNTIME_CLASS(CViewWendStockUnGainsOld),   RUNTIME_CLASS(CViewWendStockQueryTrans),
      RUNTIME_CLASS(CViewWendStockTransPress),   RUNTIME_CLASS(CViewWendWarnStock)};
  int count = 0;
  for (const CRuntimeClass* cls : classes) count += cls ? 1 : 0;
  return count;
}

// The first field of that name wins. The pointer leads into the row itself, so it is good only
// while the row exists and its fields are unchanged.
const std::string* CViewWendBookBase::Row::Find(const char* name) const {
  for (const auto& f : fields)
    if (f.first == name) return &f.second;
  return nullptr;
}

CString CViewWendBookBase::CellText(const Column& c, const Row& r) {
  // Must come before the field lookup: these columns have an empty field name, which would
  // normally find nothing and leave the cell blank.
  if (c.format == kRowAccount) return r.account.c_str();
  const std::string* v = r.Find(c.pszField);
  if (!v) return CString();
  switch (c.format) {
    case kAmount: return IsNumber(*v) ? COrderUtil::ConvertNumber(std::atof(v->c_str()), 0) : CString(v->c_str());
    case kDate: return DateText(*v);
    case kTime: return TimeText(*v);
    case kSide: {
      // Codes 1 to 6 map to entries 0 to 5, so "3" loads 48130. A text that is no number gives 0
      // from atoi, falls outside the range and is shown as it came.
      static const UINT kSides[] = {52479, 52480, 48130, 48131, 48132, 52471};
      const int n = std::atoi(v->c_str());
      return n >= 1 && n <= 6 ? CStrUtil::LoadResourceString(kSides[n - 1]) : CString(v->c_str());
    }
    case kHolding: {
      static const UINT kKinds[] = {52468, 52469, 52470};
      const int n = std::atoi(v->c_str());
      // Here 0 is a valid code, and atoi also gives 0 for plain words; without the IsNumber test
      // "abc" would be shown as the first kind.
      return IsNumber(*v) && n >= 0 && n <= 2 ? CStrUtil::LoadResourceString(kKinds[n]) : CString(v->c_str());
    }
    default: return v->c_str();
  }
}

// The default shows the answer's rows one to one; a view overrides it when a grid row is not an
// answer row.
std::vector<CViewWendBookBase::Row> CViewWendBookBase::RowsOf(const std::vector<Row>& answer) const { return answer; }

BEGIN_MESSAGE_MAP(CViewWendBookBase, CViewTitleReport)
ON_WM_CREATE()
ON_BN_CLICKED(IDC_QUERY_BUTTON, OnQueryButton)
ON_MESSAGE(WM_QUERY_REQUERY, OnRequery)
ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
END_MESSAGE_MAP()

int CViewWendBookBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  CZephtReportCtrl* grid = GetGrid();
  for (size_t i = 0; i < m_page.columns.size(); ++i) {
    const Column& c = m_page.columns[i];
    // The column's position in the page becomes its item index, which has to agree with the order
    // in which ShowRows adds cells. FALSE turns off automatic sizing, so the page's widths hold.
    auto* column = new CXTPReportColumn(static_cast<int>(i), CStrUtil::LoadResourceString(c.nCaption), c.nWidth, FALSE);
    column->SetAlignment(c.nAlign | DT_VCENTER);
    grid->AddColumn(column);
  }
  SetupColumns(grid);
  grid->Populate();
  return 0;
}

void CViewWendBookBase::SetViewID(int nID) {
  CViewTitleReport::SetViewID(nID);
  // Set after the base call, so the page's own title stands whatever the base did with it.
  m_strTitle = CStrUtil::LoadResourceString(m_page.nTitle);
}

BOOL CViewWendBookBase::IsAccountSupported(const AccInfo* pInfo) {
  if (!pInfo) return FALSE;
  // Futures and options pages take accounts of kind 2 only; the other pages leave the choice to
  // the common stock account test.
  return IsFutOpt() ? pInfo->nKind == 2 : IsStockKindAccount(pInfo);
}

BOOL CViewWendBookBase::IsTextColumn(int nItemIndex) {
  // Accounts, numbers and codes keep their leading zeros in a spreadsheet.
  if (nItemIndex < 0 || nItemIndex >= static_cast<int>(m_page.columns.size())) return FALSE;
  const Column& c = m_page.columns[static_cast<size_t>(nItemIndex)];
  // Prices and rates listed as kText count as text too; amounts, dates, sides and holding kinds do
  // not.
  return c.format == kText || c.format == kRowAccount;
}

void CViewWendBookBase::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  // Kept rows are restored once per view. On a later initial update they could otherwise replace
  // rows that a query has brought since.
  if (!m_bRestored) {
    m_bRestored = TRUE;
    RestoreResultCache();
  }
  // Queried after the restore, so the old rows are on screen until an answer arrives. With neither
  // a selected account nor any to query, nothing is asked.
  if (GetSelectedAccount() || !GetQueryAccounts().empty()) QueryNow();
}

void CViewWendBookBase::QueryNow() { QueryWhenFree(); }

void CViewWendBookBase::OnQueryButton() {
  // Set before the query starts, so the flag is already in place if the request goes out at once.
  // Of the paths here only the button sets it; the first load and a requery do not.
  SetQueryFlag(TRUE);
  QueryNow();
}

LRESULT CViewWendBookBase::OnRequery(WPARAM wParam, LPARAM lParam) {
  // The result tells the sender whether this view took the message: 0 when it was not meant for
  // it, 1 when a query was asked for.
  if (!WantsRequery(wParam, lParam)) return 0;
  QueryNow();
  return 1;
}

LRESULT CViewWendBookBase::OnTradeNotify(WPARAM wParam, LPARAM lParam) {
  // Fills move money, holdings and gains: the books are read again.
  return OnTradeEvent(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam), 0x04);
}

std::vector<std::string> CViewWendBookBase::QueryParams() const {
  return std::vector<std::string>(m_page.params.begin(), m_page.params.end());
}

void CViewWendBookBase::BuildInfo(QUILLP_BOOK_INFO& info, const CString& account) const {
  // Clearing the whole structure leaves the parameter slots that are not filled below empty.
  std::memset(&info, 0, sizeof info);
  info.nClass = m_page.nClass;
  info.nCommand = m_page.nCommand;
  QueryPutText(info.account, account);
  const std::vector<std::string> params = QueryParams();
  // At most six parameters are passed on and any further ones are dropped. Empty texts count: the
  // pair of empty dates gives nParams 2, while a page without parameters gives 0.
  const size_t n = std::min<size_t>(params.size(), 6);
  info.nParams = static_cast<int>(n);
  for (size_t i = 0; i < n; ++i) QueryPutText(info.params[i], params[i].c_str());
}

BOOL CViewWendBookBase::MakeRequest() {
  const std::vector<const AccInfo*> accounts = GetQueryAccounts();
  if (accounts.empty()) return FALSE;
  ITSObject* obj = DealMgr()->GetTSObject();
  if (!obj) return FALSE;
  // Reset before anything is sent, so that ParseResult recognises the first answer of this query
  // and clears the old rows.
  m_nAnswers = 0;
  BOOL ok = TRUE;
  // One request per account. The first failure ends the loop with break, not return, so that obj
  // is still released below.
  for (const AccInfo* acc : accounts) {
    const CString id = QueryFieldText(acc->id, sizeof acc->id);
    QUILLP_BOOK_INFO q{};
    BuildInfo(q, id);
    ITSRequest* rq = nullptr;
    if (!QuillPRequest_QueryBook(obj, &rq, &q) || !rq) {
      ok = FALSE;
      break;
    }
    if (!SendAccountRequest(obj, rq, id)) {
      ok = FALSE;
      break;
    }
  }
  obj->Release();
  // Counts only queries whose requests were all sent.
  if (ok) ++m_nQueries;
  return ok;
}

namespace {
// The rows of one part of a book answer; empty when the result cannot be read as a book. The texts
// are copied into the rows, so they outlive the release of the book.
std::vector<CViewWendBookBase::Row> AnswerRows(ITSResult* pResult, int nPart) {
  std::vector<CViewWendBookBase::Row> out;
  ITSResultBook* book = nullptr;
  if (!QuillPResult_QueryBook(pResult, &book) || !book) return out;
  for (int i = 0; i < book->GetCount(); ++i) {
    // One answer can carry several parts; the page's nPart picks the one its columns describe.
    if (book->GetPart(i) != nPart) continue;
    CViewWendBookBase::Row r;
    r.account = book->GetAccount(i);
    for (int f = 0; f < book->GetFieldCount(i); ++f) r.fields.emplace_back(book->GetFieldName(i, f), book->GetFieldValue(i, f));
    out.push_back(std::move(r));
  }
  book->Release();
  return out;
}
}  // namespace

BOOL CViewWendBookBase::ParseResult(ITSResult* pResult) {
  // The first answer of a query replaces the rows; the other accounts' follow.
  std::vector<Row> rows = AnswerRows(pResult, m_page.nPart);
  // The place has to be noted before the first answer clears and redraws the grid; later answers
  // of the same query do not note it again.
  if (m_nAnswers == 0) KeepGridPlace();
  if (m_nAnswers++ == 0) m_rows.clear();
  // Rows stand in the order the answers arrive, not in account order. With answers of 3 and then 2
  // rows the grid shows 3, then 5.
  m_rows.insert(m_rows.end(), rows.begin(), rows.end());
  ShowRows();
  // Needed after each answer, not just the first, because ShowRows rebuilds the grid every time.
  RestoreGridPlace();
  SetQueryTimeLabel("");
  return TRUE;
}

void CViewWendBookBase::ShowRows() {
  CZephtReportCtrl* grid = GetGrid();
  // Rows can be set while the grid has no window; they then stay in m_rows and nothing is drawn.
  if (!grid || !grid->GetSafeHwnd()) return;
  ClearReport(grid);
  for (const Row& r : RowsOf(m_rows)) {
    auto* row = new CBookRow;
    // Each column adds a cell, even an empty one, so that the cells stay aligned with the column
    // indexes set in OnCreate.
    for (const Column& c : m_page.columns) {
      const CString text = CellText(c, r);
      // Gains and losses in the market's colours.
      COLORREF clr = COLORREF(-1);
      if (c.format == kAmount && IsGainCaption(c.nCaption)) {
        const std::string* v = r.Find(c.pszField);
        // Zero counts as a gain: 0 and above take colour 0, below 0 colour 1. A text that is no
        // number keeps the default colour.
        if (v && IsNumber(*v)) clr = GetColor(std::atof(v->c_str()) >= 0 ? 0 : 1);
      }
      row->Text(text, c.nAlign, clr);
    }
    grid->AddRecord(row);
  }
  // Called once after the last record, since the report control shows added records only when
  // populated.
  grid->Populate();
}

BOOL CViewWendBookBase::RecalcLayout() {
  if (GetGrid()->GetSafeHwnd()) GetGrid()->RedrawControl();
  return TRUE;
}

// The result passed in is not used: what is kept is m_rows, the rows of all accounts answered so
// far, before RowsOf reshapes them.
BOOL CViewWendBookBase::SaveResultCache(ITSResult*) {
  std::vector<std::string> packed;
  for (const Row& r : m_rows) packed.push_back(Pack(r));
  return KeepRecords(packed, FALSE);
}

BOOL CViewWendBookBase::RestoreResultCache() {
  std::vector<std::string> packed;
  // With nothing kept, the present rows and the grid stay as they are.
  if (!TakeKeptRecords(packed)) return FALSE;
  m_rows.clear();
  for (const std::string& p : packed) m_rows.push_back(Unpack(p));
  ShowRows();
  return TRUE;
}
