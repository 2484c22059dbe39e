#include "QueryBookViews.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "QueryText.h"
#include "QuillProxy2.h"
#include "QuillQueries.h"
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
  void Text(LPCSTR lpszText, int nAlign, COLORREF clr = COLORREF(-1)) {
    auto* item = new CZephtBaseRecItemText(lpszText ? lpszText : "");
    item->SetAlignment(nAlign | DT_VCENTER | DT_SINGLELINE);
    if (clr != COLORREF(-1)) item->SetTextColor(clr);
    AddItem(item);
  }
  // A book row has no order side: rows alternate their background.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    if (!pMetrics) return;
    const int index = pDrawArgs ? GetRowIndex(pDrawArgs->pRow) : -1;
    pMetrics->clrBackground = index >= 0 ? GetRowBackColor(index) : GetColor(14);
  }
};

// A cached row: the account, then name and value pairs, split by unit and record separators.
std::string Pack(const CViewWendBookBase::Row& r) {
  std::string s = r.account;
  for (const auto& [name, value] : r.fields) s += '\x1f' + name + '\x1e' + value;
  return s;
}

CViewWendBookBase::Row Unpack(const std::string& s) {
  CViewWendBookBase::Row r;
  size_t at = s.find('\x1f');
  r.account = s.substr(0, at);
  while (at != std::string::npos) {
    const size_t next = s.find('\x1f', at + 1);
    const std::string part = s.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const size_t eq = part.find('\x1e');
    if (eq != std::string::npos) r.fields.emplace_back(part.substr(0, eq), part.substr(eq + 1));
    at = next;
  }
  return r;
}

// "20260105" as "2026/01/05"; another text as it is.
CString DateText(const std::string& v) {
  if (v.size() != 8 || v.find_first_not_of("0123456789") != std::string::npos) return v.c_str();
  return CString((v.substr(0, 4) + "/" + v.substr(4, 2) + "/" + v.substr(6, 2)).c_str());
}

// "093001" (or "93001", "093001250") as "09:30:01".
CString TimeText(const std::string& v) {
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return v.c_str();
  std::string t = v.size() > 6 ? v.substr(0, 6) : std::string(6 - v.size(), '0') + v;
  return CString((t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2)).c_str());
}

bool IsNumber(const std::string& v) {
  if (v.empty()) return false;
  char* end = nullptr;
  std::strtod(v.c_str(), &end);
  return end && *end == 0;
}

// The columns of the views, field by field of their pages.
const std::vector<Col> kBankCols = {{"帳號", "F0", 80, DT_CENTER, kText},
                                    {"摘要", "F1", 90, DT_LEFT, kText},
                                    {"存款餘額", "F2", 110, DT_RIGHT, kAmount},
                                    {"銀行帳號", "F3", 180, DT_CENTER, kText}};
const std::vector<Col> kUnGainCols = {
    {"帳號", "", 80, DT_CENTER, kRowAccount}, {"代號", "F1", 60, DT_CENTER, kText},
    {"名稱", "F2", 90, DT_LEFT, kText},       {"類別", "F4", 50, DT_CENTER, kHolding},
    {"股數", "F7", 70, DT_RIGHT, kAmount},    {"成本均價", "F9", 70, DT_RIGHT, kText},
    {"現價", "F29", 66, DT_RIGHT, kText},     {"持有成本", "F26", 90, DT_RIGHT, kAmount},
    {"市值", "F28", 90, DT_RIGHT, kAmount},   {"未實現損益", "F10", 90, DT_RIGHT, kAmount}};
const std::vector<Col> kGainCols = {
    {"日期", "F0", 92, DT_CENTER, kDate},   {"帳號", "F1", 80, DT_CENTER, kText},
    {"代號", "F2", 60, DT_CENTER, kText},   {"名稱", "F3", 90, DT_LEFT, kText},
    {"委託書號", "F4", 70, DT_CENTER, kText}, {"買賣", "F7", 50, DT_CENTER, kSide},
    {"股數", "F8", 60, DT_RIGHT, kAmount},  {"成交價", "F9", 66, DT_RIGHT, kText},
    {"手續費", "F10", 60, DT_RIGHT, kAmount}, {"交易稅", "F11", 60, DT_RIGHT, kAmount},
    {"成本", "F12", 90, DT_RIGHT, kAmount}, {"賣出價金", "F13", 90, DT_RIGHT, kAmount},
    {"已實現損益", "F14", 90, DT_RIGHT, kAmount}};
// The trial of what the holdings would fetch now (the same page, fewer columns).
const std::vector<Col> kUnGainTrialCols = {
    {"帳號", "", 80, DT_CENTER, kRowAccount}, {"代號", "F1", 60, DT_CENTER, kText},
    {"名稱", "F2", 90, DT_LEFT, kText},       {"類別", "F4", 50, DT_CENTER, kHolding},
    {"股數", "F7", 70, DT_RIGHT, kAmount},    {"現價", "F29", 66, DT_RIGHT, kText},
    {"市值", "F28", 90, DT_RIGHT, kAmount},   {"損益試算", "F10", 90, DT_RIGHT, kAmount}};
const std::vector<Col> kStatementCols = {
    {"帳號", "", 80, DT_CENTER, kRowAccount}, {"成交日", "F0", 92, DT_CENTER, kDate},
    {"代號", "F2", 60, DT_CENTER, kText},    {"名稱", "F18", 90, DT_LEFT, kText},
    {"買賣", "F4", 50, DT_CENTER, kSide},    {"股數", "F6", 60, DT_RIGHT, kAmount},
    {"成交價", "F7", 66, DT_RIGHT, kText},   {"價金", "F10", 90, DT_RIGHT, kAmount},
    {"手續費", "F8", 60, DT_RIGHT, kAmount}, {"交易稅", "F9", 60, DT_RIGHT, kAmount},
    {"淨收付", "F11", 90, DT_RIGHT, kAmount}, {"交割日", "F21", 92, DT_CENTER, kDate}};
// Margin purchases (1) and short sales (2) with what secures them.
const std::vector<Col> kMarginCallCols = {
    {"帳號", "", 80, DT_CENTER, kRowAccount},  {"類別", "F0", 50, DT_CENTER, kHolding},
    {"代號", "F2", 60, DT_CENTER, kText},      {"名稱", "F3", 90, DT_LEFT, kText},
    {"成交價", "F4", 66, DT_RIGHT, kText},     {"股數", "F5", 60, DT_RIGHT, kAmount},
    {"現價", "F14", 66, DT_RIGHT, kText},      {"維持率(%)", "F13", 92, DT_RIGHT, kText},
    {"保證金", "F27", 90, DT_RIGHT, kAmount},  {"利息", "F25", 70, DT_RIGHT, kAmount},
    {"到期日", "F20", 92, DT_CENTER, kDate}};
const std::vector<Col> kWarnCols = {{"代號", "StockID", 60, DT_CENTER, kText},
                                    {"名稱", "StockName", 90, DT_LEFT, kText},
                                    {"類別", "Kind", 80, DT_CENTER, kText},
                                    {"說明", "Msg", 360, DT_LEFT, kText},
                                    {"起日", "FromDate", 92, DT_CENTER, kDate},
                                    {"迄日", "ToDate", 92, DT_CENTER, kDate}};
const std::vector<Col> kCreditCols = {{"帳號", "", 80, DT_CENTER, kRowAccount},
                                      {"融資額度", "F0", 100, DT_RIGHT, kAmount},
                                      {"融資可用", "F1", 100, DT_RIGHT, kAmount},
                                      {"融券額度", "F2", 100, DT_RIGHT, kAmount},
                                      {"融券可用", "F3", 100, DT_RIGHT, kAmount},
                                      {"委託圈存", "F4", 100, DT_RIGHT, kAmount}};
const std::vector<Col> kQuotaCols = {
    {"帳號", "", 80, DT_CENTER, kRowAccount},        {"代號", "StockID", 60, DT_CENTER, kText},
    {"名稱", "StockName", 90, DT_LEFT, kText},       {"融資配額", "MarginQuota", 80, DT_RIGHT, kAmount},
    {"融券配額", "ShortQuota", 80, DT_RIGHT, kAmount}, {"融資成數", "MarginRate", 70, DT_RIGHT, kText},
    {"融券成數", "ShortRate", 70, DT_RIGHT, kText},  {"可融資", "CanMargin", 56, DT_CENTER, kText},
    {"可融券", "CanShort", 56, DT_CENTER, kText}};
const std::vector<Col> kTransCols = {
    {"帳號", "", 80, DT_CENTER, kRowAccount},  {"成交日", "F0", 92, DT_CENTER, kDate},
    {"交割日", "F1", 92, DT_CENTER, kDate},    {"買進價金", "F3", 90, DT_RIGHT, kAmount},
    {"買進手續費", "F4", 90, DT_RIGHT, kAmount}, {"應付金額", "F5", 90, DT_RIGHT, kAmount},
    {"賣出價金", "F6", 90, DT_RIGHT, kAmount},   {"賣出手續費", "F7", 90, DT_RIGHT, kAmount},
    {"交易稅", "F8", 70, DT_RIGHT, kAmount},    {"應收金額", "F9", 90, DT_RIGHT, kAmount},
    {"淨收付", "F12", 90, DT_RIGHT, kAmount}};
const std::vector<Col> kEquityCols = {{"帳號", "", 80, DT_CENTER, kRowAccount},
                                      {"項目", "Item", 120, DT_LEFT, kText},
                                      {"內容", "Value", 160, DT_RIGHT, kAmount}};

// The page's amounts of past days: every date (empty from and to).
const std::vector<const char*> kAllDays = {"", ""};

}  // namespace

IMPLEMENT_DYNAMIC(CViewWendBookBase, CViewTitleReport)

#define ZEPH_BOOK_VIEW_IMPL(name, ...)                          \
  IMPLEMENT_DYNCREATE(name, CViewWendBookBase)                  \
  name::name() : CViewWendBookBase(CViewWendBookBase::Page{__VA_ARGS__}) {}
// Securities pages (request class 2) by command.
ZEPH_BOOK_VIEW_IMPL(CViewWendStockBankAccount, "銀行餘額", 2, 40, {"1"}, 0, kBankCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockUnGain, "未實現損益", 2, 24, {}, 0, kUnGainCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendRealizedGainLoss, "已實現損益", 2, 25, {}, 0, kGainCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockQueryCredit, "信用額度", 2, 7, {}, 1, kCreditCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendQueryQuota, "資券配額", 2, 20, {}, 2, kQuotaCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockBusinessTrans, "交割明細", 2, 35, {}, 0, kTransCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockUnGainsOld, "庫存損益試算", 2, 24, {}, 0, kUnGainTrialCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockQueryTrans, "對帳單查詢", 2, 5, kAllDays, 0, kStatementCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendStockTransPress, "信用交易追繳試算", 2, 37, {}, 0, kMarginCallCols)
ZEPH_BOOK_VIEW_IMPL(CViewWendWarnStock, "警示股查詢", 2, 21, {}, 2, kWarnCols)
// Futures and options pages (request class 4).
#undef ZEPH_BOOK_VIEW_IMPL

IMPLEMENT_DYNCREATE(CViewWendRealizedGainLossTDate, CViewWendBookBase)
CViewWendRealizedGainLossTDate::CViewWendRealizedGainLossTDate()
    : CViewWendBookBase(Page{"當日已實現損益", 2, 25, {}, 0, kGainCols}) {}

std::vector<std::string> CViewWendRealizedGainLossTDate::QueryParams() const {
  // The market's date, which the fills' trade dates follow; every day while it is unknown.
  const int date = VeltGetServerDate();
  const std::string day = date > 0 ? std::to_string(date) : std::string();
  return {day, day};
}

IMPLEMENT_DYNCREATE(CViewWendFutOptQueryEquity, CViewWendBookBase)
CViewWendFutOptQueryEquity::CViewWendFutOptQueryEquity()
    : CViewWendBookBase(Page{"權益數", 4, 8, {}, 2, kEquityCols}) {}

std::vector<CViewWendBookBase::Row> CViewWendFutOptQueryEquity::RowsOf(const std::vector<Row>& answer) const {
  // The statement is a table of heading and value cells: one row each.
  std::vector<Row> out;
  for (const Row& r : answer) {
    const std::string* text = r.Find("Text");
    if (!text) continue;
    const std::string& t = *text;
    for (size_t at = t.find("<th>"); at != std::string::npos; at = t.find("<th>", at + 4)) {
      const size_t endTh = t.find("</th>", at);
      const size_t td = endTh == std::string::npos ? endTh : t.find("<td>", endTh);
      const size_t endTd = td == std::string::npos ? td : t.find("</td>", td);
      if (endTd == std::string::npos) break;
      Row row;
      row.account = r.account;
      row.fields.emplace_back("Item", t.substr(at + 4, endTh - at - 4));
      row.fields.emplace_back("Value", t.substr(td + 4, endTd - td - 4));
      out.push_back(std::move(row));
    }
  }
  return out;
}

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

const std::string* CViewWendBookBase::Row::Find(const char* name) const {
  for (const auto& f : fields)
    if (f.first == name) return &f.second;
  return nullptr;
}

CString CViewWendBookBase::CellText(const Column& c, const Row& r) {
  if (c.format == kRowAccount) return r.account.c_str();
  const std::string* v = r.Find(c.pszField);
  if (!v) return CString();
  switch (c.format) {
    case kAmount: return IsNumber(*v) ? COrderUtil::ConvertNumber(std::atof(v->c_str()), 0) : CString(v->c_str());
    case kDate: return DateText(*v);
    case kTime: return TimeText(*v);
    case kSide: {
      static const char* const kSides[] = {"買", "賣", "資買", "資賣", "券買", "券賣"};
      const int n = std::atoi(v->c_str());
      return n >= 1 && n <= 6 ? CString(kSides[n - 1]) : CString(v->c_str());
    }
    case kHolding: {
      static const char* const kKinds[] = {"現股", "融資", "融券"};
      const int n = std::atoi(v->c_str());
      return IsNumber(*v) && n >= 0 && n <= 2 ? CString(kKinds[n]) : CString(v->c_str());
    }
    default: return v->c_str();
  }
}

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
    auto* column = new CXTPReportColumn(static_cast<int>(i), c.pszCaption, c.nWidth, FALSE);
    column->SetAlignment(c.nAlign | DT_VCENTER);
    grid->AddColumn(column);
  }
  SetupColumns(grid);
  grid->Populate();
  return 0;
}

void CViewWendBookBase::SetViewID(int nID) {
  CViewTitleReport::SetViewID(nID);
  m_strTitle = m_page.pszTitle;
}

BOOL CViewWendBookBase::IsAccountSupported(const AccInfo* pInfo) {
  if (!pInfo) return FALSE;
  return IsFutOpt() ? pInfo->nKind == 2 : IsStockKindAccount(pInfo);
}

BOOL CViewWendBookBase::IsTextColumn(int nItemIndex) {
  // Accounts, numbers and codes keep their leading zeros in a spreadsheet.
  if (nItemIndex < 0 || nItemIndex >= static_cast<int>(m_page.columns.size())) return FALSE;
  const Column& c = m_page.columns[static_cast<size_t>(nItemIndex)];
  return c.format == kText || c.format == kRowAccount;
}

void CViewWendBookBase::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  if (!m_bRestored) {
    m_bRestored = TRUE;
    RestoreResultCache();
  }
  if (GetSelectedAccount() || !GetQueryAccounts().empty()) QueryNow();
}

void CViewWendBookBase::QueryNow() { QueryWhenFree(); }

void CViewWendBookBase::OnQueryButton() {
  SetQueryFlag(TRUE);
  QueryNow();
}

LRESULT CViewWendBookBase::OnRequery(WPARAM wParam, LPARAM lParam) {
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
  std::memset(&info, 0, sizeof info);
  info.nClass = m_page.nClass;
  info.nCommand = m_page.nCommand;
  QueryPutText(info.account, account);
  const std::vector<std::string> params = QueryParams();
  const size_t n = std::min<size_t>(params.size(), 6);
  info.nParams = static_cast<int>(n);
  for (size_t i = 0; i < n; ++i) QueryPutText(info.params[i], params[i].c_str());
}

BOOL CViewWendBookBase::MakeRequest() {
  const std::vector<const AccInfo*> accounts = GetQueryAccounts();
  if (accounts.empty()) return FALSE;
  ITSObject* obj = DealMgr()->GetTSObject();
  if (!obj) return FALSE;
  m_nAnswers = 0;
  BOOL ok = TRUE;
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
  if (ok) ++m_nQueries;
  return ok;
}

namespace {
std::vector<CViewWendBookBase::Row> AnswerRows(ITSResult* pResult, int nPart) {
  std::vector<CViewWendBookBase::Row> out;
  ITSResultBook* book = nullptr;
  if (!QuillPResult_QueryBook(pResult, &book) || !book) return out;
  for (int i = 0; i < book->GetCount(); ++i) {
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
  if (m_nAnswers++ == 0) m_rows.clear();
  m_rows.insert(m_rows.end(), rows.begin(), rows.end());
  ShowRows();
  SetQueryTimeLabel("");
  return TRUE;
}

void CViewWendBookBase::ShowRows() {
  CZephtReportCtrl* grid = GetGrid();
  if (!grid || !grid->GetSafeHwnd()) return;
  ClearReport(grid);
  for (const Row& r : RowsOf(m_rows)) {
    auto* row = new CBookRow;
    for (const Column& c : m_page.columns) {
      const CString text = CellText(c, r);
      // Gains and losses in the market's colours.
      COLORREF clr = COLORREF(-1);
      if (c.format == kAmount && (std::strstr(c.pszCaption, "損益") || std::strcmp(c.pszCaption, "淨收付") == 0)) {
        const std::string* v = r.Find(c.pszField);
        if (v && IsNumber(*v)) clr = GetColor(std::atof(v->c_str()) >= 0 ? 0 : 1);
      }
      row->Text(text, c.nAlign, clr);
    }
    grid->AddRecord(row);
  }
  grid->Populate();
}

BOOL CViewWendBookBase::RecalcLayout() {
  if (GetGrid()->GetSafeHwnd()) GetGrid()->RedrawControl();
  return TRUE;
}

BOOL CViewWendBookBase::SaveResultCache(ITSResult*) {
  std::vector<std::string> packed;
  for (const Row& r : m_rows) packed.push_back(Pack(r));
  return KeepRecords(packed, FALSE);
}

BOOL CViewWendBookBase::RestoreResultCache() {
  std::vector<std::string> packed;
  if (!TakeKeptRecords(packed)) return FALSE;
  m_rows.clear();
  for (const std::string& p : packed) m_rows.push_back(Unpack(p));
  ShowRows();
  return TRUE;
}
