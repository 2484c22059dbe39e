/*
 * Fills and refreshes the open-interest and offset grids, with one table-driven base whose derived
 * models differ in the spec they pass. CreateColumns turns a spec into columns; BuildRows then
 * asks the order helper for paired orders and AddRow turns an order into a record through
 * MakeCell, the colour rules and PaintItem. Later quote updates do not rebuild rows: they find a
 * record by its contract cell and rewrite the RTPRICE cell alone. The contract cell links the two
 * phases, since its caption holds the symbol's name and its tooltip the id, so both must be set
 * when the row is built.
 */
#include "OIGridModels.h"

#include <OrderHelper.h>
#include <ZephtReportCol.h>
#include <ZephtReportCtrl.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "AuthMatchReportCtrl.h"
#include "PeloReportPaintManager.h"
#include "ReportHooks.h"
#include "ReportText.h"
#include "ReportView.h"

namespace {

// Marks a cell without a numeric value. LimitColor compares with == and that is exact, because a
// double holds this power of two without rounding.
constexpr double kNone = -2147483648.0;

// Captions and alignments run in parallel, and CreateColumns indexes the second by the position in
// the first, so they must stay the same length. The braces after them list the columns hidden from
// sales, and the last number is the contract column's index.
const COIModelSpec kCollect = {COIModelSpec::kSummary, 58250, "CFXOPTOICollectQueryData",
                               {58255, 58256, 58257, 58258, 58259, 58260, 58261, 58262, 58263, 58264},
                               {2, 0, 0, 2, 2, 2, 2, 2, 2, 2}, {}, 1};
// Columns 0, 5, 10 and 11 are hidden when the sales-menu kind is 1.
const COIModelSpec kClassification = {
    COIModelSpec::kDetail, 58251, "CFXOPTOIClassificationQueryData",
    {58280, 58281, 58282, 58283, 58284, 58285, 58286, 58287, 58288, 58289, 58290, 58291, 58292},
    {2, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2}, {0, 5, 10, 11}, 1};
const COIModelSpec kOffset = {COIModelSpec::kOffset, 58252, "CFXOPTOffsetQueryData",
                              {58300, 58301, 58302, 58303, 58304, 58305, 58306, 58307},
                              {0, 0, 0, 0, 0, 2, 2, 2}, {3}, 0};
// Belongs to the summary family, so it takes the same order pairs and colour rules as kCollect.
// Its contract column is 0 instead of 1, which the quote updates rely on to find a row's symbol.
const COIModelSpec kRealTime = {COIModelSpec::kSummary, 58253, "CFXOPTOIRealTimeQueryData",
                                {58256, 58257, 58258, 58259, 58260, 58261, 58264},
                                {0, 0, 2, 2, 2, 2, 2}, {}, 0};
// Differs from kClassification only in leaving column 0 visible to sales. The set name is the
// same, so both read and save their column layout under one name.
const COIModelSpec kClassification2 = {
    COIModelSpec::kDetail, 58251, "CFXOPTOIClassificationQueryData",
    {58280, 58281, 58282, 58283, 58284, 58285, 58286, 58287, 58288, 58289, 58290, 58291, 58292},
    {2, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2}, {5, 10, 11}, 1};

// How a cell's text colour is chosen: one index, by side (a for 'B', b for
// 'S'), by sign (a above 0, b below, colour 1 at 0), by the sign of quote
// field 78 or of the balance as an integer (a, b, c for above, below, 0).
enum class ColorBy { kOne, kSide, kSign, kQuote, kBalance };
// The meaning of a, b and c depends on the ColorBy value; indexes a rule does not use are 0.
struct ColorRule {
  LPCSTR key;
  ColorBy by;
  int a, b, c;
};
// Rules are looked up by key, so their order need not follow the columns.
const ColorRule kSummaryColors[] = {
    {"ASSORTMENT", ColorBy::kOne, 210, 0, 0}, {"CONTRACT", ColorBy::kOne, 211, 0, 0},
    {"BS", ColorBy::kSide, 212, 213, 0},      {"MATCHPRICE", ColorBy::kOne, 214, 0, 0},
    {"OI", ColorBy::kSide, 215, 216, 0},      {"OIPL", ColorBy::kSign, 217, 218, 0},
    {"RTPRICE", ColorBy::kQuote, 219, 220, 221}, {"HOLDINGEARNESTMONEY", ColorBy::kOne, 222, 0, 0},
    {"ORIGINALEARNESTMONEY", ColorBy::kOne, 223, 0, 0}, {"BALANCE", ColorBy::kBalance, 224, 225, 226}};
const ColorRule kDetailColors[] = {
    {"ASSORTMENT", ColorBy::kOne, 234, 0, 0}, {"CONTRACT", ColorBy::kOne, 235, 0, 0},
    {"BS", ColorBy::kSide, 236, 237, 0},      {"MATCHDATE", ColorBy::kOne, 238, 0, 0},
    {"AUTHNO", ColorBy::kOne, 239, 0, 0},     {"MATCHNO", ColorBy::kOne, 240, 0, 0},
    {"MATCHPRICE", ColorBy::kOne, 241, 0, 0}, {"OI", ColorBy::kSide, 242, 243, 0},
    {"OIPL", ColorBy::kSign, 244, 245, 0},    {"RTPRICE", ColorBy::kQuote, 246, 247, 248},
    {"HOLDINGEARNESTMONEY", ColorBy::kOne, 249, 0, 0}, {"ORIGINALEARNESTMONEY", ColorBy::kOne, 250, 0, 0},
    {"BALANCE", ColorBy::kBalance, 251, 252, 253}};
const ColorRule kOffsetColors[] = {
    {"CONTRACT", ColorBy::kOne, 261, 0, 0},   {"MATCHDATE", ColorBy::kOne, 262, 0, 0},
    {"AUTHNO", ColorBy::kOne, 263, 0, 0},     {"MATCHNO", ColorBy::kOne, 264, 0, 0},
    {"BS", ColorBy::kSide, 265, 266, 0},      {"MATCHPRICE", ColorBy::kOne, 267, 0, 0},
    {"MATCHVOL", ColorBy::kOne, 268, 0, 0},   {"OFFSETPL", ColorBy::kSign, 269, 270, 0}};

// The lambda is generic because the three tables are arrays of different lengths. A key without a
// rule gives null, which TextColorIndex turns into colour 1.
const ColorRule* FindColorRule(COIModelSpec::Family family, LPCSTR lpszKey) {
  auto find = [lpszKey](const auto& rules) -> const ColorRule* {
    for (const ColorRule& r : rules)
      if (std::strcmp(r.key, lpszKey) == 0) return &r;
    return nullptr;
  };
  switch (family) {
    case COIModelSpec::kSummary: return find(kSummaryColors);
    case COIModelSpec::kDetail: return find(kDetailColors);
    default: return find(kOffsetColors);
  }
}

// What one cell shows: text, value, the sign its colour follows and whether the limit rule applies.
struct Cell {
  CString text;
  double value = kNone;
  // Holds 1, -1 or 0, and for a quote also 2, meaning that no change is known.
  int sign = 0;
  BOOL limit = FALSE;
};

int SignOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The double parameter converts integer fields before Format, whose %f would misread an integer
// passed through its variable arguments.
CString Grouped(LPCSTR lpszFormat, double dValue) {
  CString s;
  s.Format(lpszFormat, dValue);
  return GroupNumber(s);
}

// Quote field 48 as text, "--" without a key or a value; the sign of field 78 (2 none).
CString QuoteText(CStockKey* pKey, int& nSign) {
  // Set before the early return, so the caller gets 2 and not an old sign when there is no quote.
  nSign = 2;
  CString text = "--";
  if (!pKey || pKey->GetFieldString(48, text) == kStockNoValue || text.IsEmpty()) return "--";
  const int change = pKey->GetField(78);
  // A quote without a change still shows its price; the sign stays 2 and the text takes colour 1,
  // not the unchanged colour.
  if (change != kStockNoValue) nSign = SignOf(change);
  return text;
}

// The one place where a column key becomes cell content. An unknown key yields an empty cell with
// no value, sign or limit check, and pKey may be null.
Cell MakeCell(const COIModelSpec& spec, LPCSTR lpszKey, const COrder& o, BOOL bFirst, CStockKey* pKey) {
  Cell c;
  const CString key = lpszKey;
  if (key == "ASSORTMENT") {
    // The second order of a pair shows 2 whatever its deal kind; a first order shows 1 only for
    // deal kind 3 and is blank otherwise.
    c.text = !bFirst ? "2" : o.m_nDealKind == 3 ? "1" : "";
  } else if (key == "CONTRACT") {
    // The id is a fallback twice over: it stays when there is no key, and it is put back when
    // GetName leaves the text empty.
    c.text = o.m_strSymbolID;
    if (pKey) pKey->GetName(c.text);
    if (c.text.IsEmpty()) c.text = o.m_strSymbolID;
  } else if (key == "BS") {
    c.text = o.m_cBS == 'B' ? reporttext::Load(37201) : o.m_cBS == 'S' ? reporttext::Load(37202) : CString();
  } else if (key == "MATCHDATE") {
    // The trading library keeps the exchange's times (UTC+8).
    if (o.m_tMatch >= 1) c.text = CTime(time_t(o.m_tMatch) + 8 * 3600).FormatGmt("%Y/%m/%d");
  } else if (key == "AUTHNO") {
    c.text = o.m_strOrderNo;
  } else if (key == "MATCHNO") {
    // The precision pads with zeros and never cuts: 1234 becomes 00001234, and a nine-digit number
    // stays whole.
    c.text.Format("%.8d", o.m_nMatchNo);
  } else if (key == "MATCHPRICE") {
    // Summary prices get a fixed two decimals and no value, so the limit colours never apply to
    // them. The other families set both value and limit, as LimitColor needs the two together.
    if (spec.family == COIModelSpec::kSummary) {
      c.text.Format("%.2f", o.m_dMatchPrice);
    } else {
      c.text = FormatReportPrice(o.m_dMatchPrice, pKey, "%.2f");
      c.value = o.m_dMatchPrice;
      c.limit = TRUE;
    }
  } else if (key == "OI") {
    c.text = Grouped("%.0f", o.m_nOIVol);
  } else if (key == "MATCHVOL") {
    c.text = Grouped("%.0f", o.m_nMatchVol);
  } else if (key == "OIPL") {
    c.text = Grouped("%.0f", o.m_nOIPL);
    c.sign = SignOf(o.m_nOIPL);
  } else if (key == "OFFSETPL") {
    c.text = Grouped("%.0f", o.m_dOffsetPL);
    c.sign = SignOf(o.m_dOffsetPL);
  } else if (key == "RTPRICE") {
    c.text = QuoteText(pKey, c.sign);
    // The value stays kNone for "--", since atof would give 0 and that would pass as a real price.
    if (c.text != "--") c.value = std::atof(c.text);
    c.limit = spec.family != COIModelSpec::kOffset;
  } else if (key == "HOLDINGEARNESTMONEY") {
    c.text = Grouped("%.0f", o.m_dHoldMargin);
  } else if (key == "ORIGINALEARNESTMONEY") {
    c.text = Grouped("%.0f", o.m_dOrigMargin);
  } else if (key == "BALANCE") {
    c.text = FormatReportPrice(o.m_dBalance, pKey, "%.3f");
    // The cast drops the fraction, so 0.75 and -0.75 both count as 0 and take the rule's third
    // colour, while 1.2 counts as positive.
    c.sign = SignOf(double(static_cast<long long>(o.m_dBalance)));
  }
  return c;
}

// For the summary RTPRICE rule, sign 1 gives 219, -1 gives 220, 0 gives 221 and 2 gives 1. A kSign
// rule has no colour of its own for zero and uses 1.
int TextColorIndex(const ColorRule* r, const Cell& c, char cBS) {
  if (!r) return 1;
  switch (r->by) {
    case ColorBy::kOne: return r->a;
    case ColorBy::kSide: return cBS == 'B' ? r->a : cBS == 'S' ? r->b : 1;
    case ColorBy::kSign: return c.sign > 0 ? r->a : c.sign < 0 ? r->b : 1;
    case ColorBy::kQuote:
      if (c.sign == 2) return 1;
      [[fallthrough]];
    case ColorBy::kBalance: return c.sign > 0 ? r->a : c.sign < 0 ? r->b : r->c;
  }
  return 1;
}

// The limit rule: colour 3 at the limit-up price, 4 at the limit-down price, 0 otherwise.
int LimitColor(const Cell& c, const CString& strID, CStockKey* pKey) {
  // A cell must ask for the check and carry a value, and type 6 symbols are exempt. The 0 returned
  // here also tells PaintItem to leave the background at its default.
  if (!c.limit || c.value == kNone || IsSymbolType6(pKey)) return 0;
  if (IsLimitUpPrice(strID, pKey, c.value)) return 3;
  if (IsLimitDownPrice(strID, pKey, c.value)) return 4;
  return 0;
}

// Text, value, background and both sets' text colours into an item.
void PaintItem(CAuthMatchReportRecordItemText* item, const Cell& c, int nText, int nLimit, int nSet) {
  item->SetCaption(c.text);
  item->SetValue(c.value);
  // At a limit price the limit colour fills the background, so the text gives up its rule colour
  // for colour 1.
  if (nLimit) nText = 1;
  item->SetBackgroundColor(nLimit ? reportcolor::Get(nLimit, nSet) : XTP_REPORT_COLOR_DEFAULT);
  // Text colours are stored for both sets, while the background is resolved for nSet alone. The
  // loop leaves set 1 selected, so the index must be put back to the active set afterwards.
  for (int set : {0, 1}) {
    item->SetColorIndex(set);
    item->SetColor(reportcolor::Get(nText, set));
  }
  item->SetColorIndex(nSet ? 1 : 0);
}

// Without a selector set 1 is used, the same default as in GetLabelColor.
int SetOf(const CReportColorSelectorPtr& selector) { return selector ? selector->GetValue() : 1; }

}  // namespace

CFXOPTOICollectGridModel::CFXOPTOICollectGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : COIGridModel(kCollect, pControl, pFonts) {}
CFXOPTOIClassificationGridModel::CFXOPTOIClassificationGridModel(CAuthMatchReportCtrl* pControl,
                                                                 CReportFontSet* pFonts)
    : COIGridModel(kClassification, pControl, pFonts) {}
CFXOPTOffsetGridModel::CFXOPTOffsetGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : COIGridModel(kOffset, pControl, pFonts) {}
CFXOPTOIRealTimeGridModel::CFXOPTOIRealTimeGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : COIGridModel(kRealTime, pControl, pFonts) {}
CFXOPTOIClassificationGridModel2::CFXOPTOIClassificationGridModel2(CAuthMatchReportCtrl* pControl,
                                                                   CReportFontSet* pFonts)
    : COIGridModel(kClassification2, pControl, pFonts) {}

// Other kinds return null, so the caller must check. The real-time and second classification
// models have no number here.
std::shared_ptr<CReportGridModel> CreateOIGridModel(int nKind, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts) {
  switch (nKind) {
    case 0: return std::make_shared<CFXOPTOICollectGridModel>(pControl, pFonts);
    case 1: return std::make_shared<CFXOPTOIClassificationGridModel>(pControl, pFonts);
    case 2: return std::make_shared<CFXOPTOffsetGridModel>(pControl, pFonts);
    default: return nullptr;
  }
}

CString COIGridModel::GetTitle() { return reporttext::Load(m_spec.nTitleID); }

void COIGridModel::GetColumnKeys(std::vector<LPCSTR>& keys) {
  const CReportColumnSet* set = FindReportColumnSet(m_spec.setName);
  // An unknown set empties the list, so keys left by the caller do not survive and AddRow then
  // adds no cells.
  keys = set ? set->keys : std::vector<LPCSTR>();
}

void COIGridModel::ApplyColors(CReportColorSelectorPtr selector) {
  static const int kColors[6] = {174, 172, 173, 175, 176, 177};
  ApplyPeloColors(selector, kColors);
}

COLORREF COIGridModel::GetLabelColor(UINT nLabelID, CReportColorSelectorPtr selector, BOOL) {
  // The two ranges leave a gap: 50195 and 50200 take colour 208, but 50196 to 50199 take colour 1.
  const BOOL figure = (nLabelID >= 50190 && nLabelID <= 50195) || (nLabelID >= 50200 && nLabelID <= 50205);
  const int index = figure ? 208 : 1;
  return selector ? selector->GetColor(index) : reportcolor::Get(index, 1);
}

BOOL COIGridModel::CreatePaintManager() {
  return MakePeloPaintManager();
}

BOOL COIGridModel::CreateColumns() {
  if (!m_pControl || !m_pControl->GetSafeHwnd()) return FALSE;
  std::vector<LPCSTR> keys;
  GetColumnKeys(keys);
  const CReportColumnSet* set = FindReportColumnSet(m_spec.setName);
  // Only an open-interest view keeps these sets' layouts.
  const BOOL host = HostView() && HostView()->IsKindOf(RUNTIME_CLASS(CReportFXOPTOI));
  const CString section = set && host ? LoadSection(set->name, set->endName) : CString();
  std::vector<BOOL> visible = reportlayout::ParseVisibility(section, keys);
  // Makes the list as long as the captions, because the loops below index it by column. Columns
  // the stored layout does not mention become visible.
  visible.resize(m_spec.captions.size(), TRUE);
  if (!m_spec.salesHidden.empty()) {
    // Runs after the stored layout is read, so a saved visible flag cannot bring a hidden column
    // back for sales. Without a frame the kind cannot be asked for, and no columns are built.
    ReportHooks& h = GetReportHooks();
    if (!h.hasFrame(HostView())) return FALSE;
    if (h.salesMenuKind(HostView()) == 1)
      for (int i : m_spec.salesHidden) visible[size_t(i)] = FALSE;
  }
  static const int kAlign[3] = {DT_LEFT | DT_VCENTER, DT_CENTER | DT_VCENTER, DT_RIGHT | DT_VCENTER};
  std::vector<ZephtReportColDef> table;
  for (size_t i = 0; i < m_spec.captions.size(); ++i)
    table.push_back({RUNTIME_CLASS(CZephtReportCol), int(i), int(m_spec.captions[i]), 80, -1, 0,
                     kAlign[m_spec.alignments[i]], 0, BYTE(visible[i] ? 1 : 0), 1});
  return BuildZephtReportColumns(m_pControl, table.data(), int(table.size()));
}

void COIGridModel::SaveColumnLayout() {
  // Only an open-interest view keeps these sets' layouts.
  if (HostView() && HostView()->IsKindOf(RUNTIME_CLASS(CReportFXOPTOI))) SaveSetLayout(m_spec.setName);
}

// ---- rows

BOOL COIGridModel::AddRow(COrder& o, BOOL bFirst, CStockkeyPoolMgr* pPool, int nSet) {
  // Rewrites the id in the order itself, which is why BuildRows passes copies and not the helper's
  // orders.
  o.m_strSymbolID = ToProgramSymbolId(o.m_strSymbolID);
  // The symbol is added before the lookup, so that a symbol new to the pool can be found. The key
  // is still treated as possibly null from here on.
  pPool->AddPoolStockKey(o.m_strSymbolID, 0, 1, 1);
  CStockKey* key = pPool->GetPoolStockKey(o.m_strSymbolID);
  auto* rec = new CXTPReportRecord;
  // The record goes to the control before it is filled, so the control owns it even if a later
  // AddItem fails.
  m_pControl->AddRecord(rec);
  std::vector<LPCSTR> keys;
  GetColumnKeys(keys);
  // Items are added in key order, so an item's index is its key's index; QuoteColumn depends on
  // this. The shorter of the two lists ends the row.
  for (size_t i = 0; i < keys.size() && i < m_spec.captions.size(); ++i) {
    const Cell c = MakeCell(m_spec, keys[i], o, bFirst, key);
    auto* item = new CAuthMatchReportRecordItemText(c.text, c.value);
    if (!rec->AddItem(item)) return FALSE;
    if (int(i) == m_spec.nContractColumn) {
      CString id = o.m_strSymbolID;
      if (key) key->GetID(id);
      // SetQuoteCell and UpdateAllRows read the symbol id back from this tooltip, as the caption
      // shows the name.
      item->SetTooltip(id);
    }
    const ColorRule* rule = FindColorRule(m_spec.family, keys[i]);
    PaintItem(item, c, TextColorIndex(rule, c, o.m_cBS), LimitColor(c, o.m_strSymbolID, key), nSet);
  }
  return TRUE;
}

// A FALSE from AddRow stops the build at once and leaves the rows added so far in the control.
BOOL COIGridModel::BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) {
  if (!m_pControl || !m_pControl->GetSafeHwnd() || !pHelper || !pPool) return FALSE;
  const std::shared_ptr<CPairOrderVector> pairs = m_spec.family == COIModelSpec::kSummary ? pHelper->ViewLayoutOISummary()
                                                  : m_spec.family == COIModelSpec::kDetail ? pHelper->ViewLayoutOIDetail()
                                                                                           : pHelper->ViewLayoutOffset();
  if (!pairs) return FALSE;
  const int set = SetOf(selector);
  ReportHooks& h = GetReportHooks();
  for (const CPairOrder& pair : *pairs) {
    if (m_spec.family != COIModelSpec::kOffset) {
      // A pair without a usable first order is skipped whole, even if its second order is filled.
      if (!pair.first || pair.first->m_strSymbolID.IsEmpty()) continue;
      COrder first = *pair.first;
      if (!AddRow(first, TRUE, pPool, set)) return FALSE;
      if (pair.second && !pair.second->m_strSymbolID.IsEmpty()) {
        COrder second = *pair.second;
        if (!AddRow(second, FALSE, pPool, set)) return FALSE;
      }
      continue;
    }
    // Offsets: the closing fill, then the lot it closed (sales see only the closing fill).
    if (!h.hasFrame(HostView())) continue;
    // Here the pair is read in reverse: second is the closing fill and decides whether the pair
    // appears, while first is the lot and may be absent.
    if (!pair.second || pair.second->m_strSymbolID.IsEmpty()) continue;
    COrder closing = *pair.second;
    if (!AddRow(closing, TRUE, pPool, set)) return FALSE;
    if (h.salesMenuKind(HostView()) == 1 || !pair.first || pair.first->m_strSymbolID.IsEmpty()) continue;
    COrder lot = *pair.first;
    if (!AddRow(lot, TRUE, pPool, set)) return FALSE;
  }
  return TRUE;
}

// ---- quotes

int COIGridModel::QuoteColumn() const {
  // Offset rows take no quote updates; with -1, SetQuoteCell returns early and UpdateSymbolRows
  // only redraws.
  if (m_spec.family == COIModelSpec::kOffset) return -1;
  const CReportColumnSet* set = FindReportColumnSet(m_spec.setName);
  for (size_t i = 0; set && i < set->keys.size(); ++i)
    if (std::strcmp(set->keys[i], "RTPRICE") == 0) return int(i);
  return -1;
}

// Gives the half-open range of records on screen. With 100 records, top row 40 and a page of 25 it
// is 40 to 65; with 50 records it is 40 to 50. If the scroll data cannot be read or the page is 0,
// the range covers all records.
void COIGridModel::VisibleRange(int& nFirst, int& nEnd) const {
  CXTPReportRecords* records = m_pControl->GetRecords();
  nFirst = 0;
  nEnd = records ? records->GetCount() : 0;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (nEnd > 0 && ::GetScrollInfo(m_pControl->GetSafeHwnd(), SB_VERT, &si) && si.nPage > 0) {
    // The clamps turn a negative top row into 0 and one past the end into an empty range.
    nFirst = std::min(nEnd, std::max(0, m_pControl->GetTopRowIndex()));
    nEnd = std::min(nEnd, nFirst + int(si.nPage));
  }
}

void COIGridModel::SetQuoteCell(CXTPReportRecord* pRecord, CStockKey* pKey) {
  const int column = QuoteColumn();
  auto* item = column >= 0 ? dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(column)) : nullptr;
  CXTPReportRecordItem* contract = pRecord->GetItem(m_spec.nContractColumn);
  if (!item || !contract) return;
  Cell c;
  c.text = QuoteText(pKey, c.sign);
  if (c.text != "--") c.value = std::atof(c.text);
  c.limit = TRUE;
  const ColorRule* rule = FindColorRule(m_spec.family, "RTPRICE");
  // No selector reaches this method, so the item's own colour index tells which set it was painted
  // in. The side is passed as 0 because the RTPRICE rule does not use it.
  PaintItem(item, c, TextColorIndex(rule, c, 0), LimitColor(c, contract->GetTooltip(), pKey), item->GetColorIndex());
}

namespace {
// Yields the name to compare with contract captions, or the symbol itself when the pool has no key
// for it.
CString NameOf(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) {
  CStockKey* key = pPool ? pPool->GetPoolStockKey(lpszSymbol) : nullptr;
  CString name = lpszSymbol;
  if (key) key->GetName(name);
  return name;
}
}  // namespace

// Looks only at the rows on screen, so a symbol whose rows are scrolled out of view gives FALSE.
BOOL COIGridModel::HasSymbolRow(COrderHelper*, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records || !lpszSymbol) return FALSE;
  const CString name = NameOf(pPool, lpszSymbol);
  int first = 0, end = 0;
  VisibleRange(first, end);
  for (int i = first; i < end; ++i) {
    CXTPReportRecordItem* contract = records->GetAt(i)->GetItem(m_spec.nContractColumn);
    if (contract && contract->GetCaption(nullptr) == name) return TRUE;
  }
  return FALSE;
}

// Repaints the quote cells of visible matching rows from what the key already holds, without
// calling UpdateQuote. TRUE means the grid was redrawn, not that a row matched. With no key,
// matching cells show "--".
BOOL COIGridModel::UpdateSymbolRows(COrderHelper*, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol,
                                    CReportColorSelectorPtr) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records || !lpszSymbol) return FALSE;
  if (QuoteColumn() >= 0) {
    const CString name = NameOf(pPool, lpszSymbol);
    CStockKey* key = pPool ? pPool->GetPoolStockKey(lpszSymbol) : nullptr;
    int first = 0, end = 0;
    VisibleRange(first, end);
    for (int i = first; i < end; ++i) {
      CXTPReportRecord* r = records->GetAt(i);
      CXTPReportRecordItem* contract = r->GetItem(m_spec.nContractColumn);
      if (contract && contract->GetCaption(nullptr) == name) SetQuoteCell(r, key);
    }
  }
  m_pControl->RedrawControl();
  return TRUE;
}

// Covers the records outside the visible range too, so it also refreshes rows that
// UpdateSymbolRows passed over while they were scrolled away.
BOOL COIGridModel::UpdateAllRows(COrderHelper*, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records) return FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    CXTPReportRecordItem* contract = r->GetItem(m_spec.nContractColumn);
    // The contract item's symbol id finds the key (its caption is the name).
    CStockKey* key = contract && pPool ? pPool->GetPoolStockKey(contract->GetTooltip()) : nullptr;
    // A row whose key is not found keeps its last quote, where SetQuoteCell with a null key would
    // write "--".
    if (!key) continue;
    // Must come before SetQuoteCell, which reads the quote fields from the key.
    key->UpdateQuote();
    SetQuoteCell(r, key);
  }
  m_pControl->RedrawControl();
  return TRUE;
}
