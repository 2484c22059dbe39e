/*
 * Fills report grids with credit positions, opening fills or holdings and keeps their quote cells
 * current. BuildRows turns each helper record into a COrder, registers its symbol in the quote
 * pool and hands order and key to a row whose constructor appends the cells in a fixed order.
 * Later quotes arrive through RefreshRows, which finds those cells by number, so the row
 * constructors, the column tables and the column numbers have to change together. The order inside
 * a row is shared state: a refresh writes the new price there first, and the ratio is then
 * computed from it.
 */
#include "FinanceGridModels.h"

#include <OrderHelper.h>
#include <TreeReportHeader.h>
#include <ZephtReportCol.h>
#include <ZephtReportCtrl.h>
#include <ZephtRecItem.h>
#include <zephStock.h>

#include <cstdlib>

#include "AuthMatchReportCtrl.h"
#include "ReportHooks.h"
#include "ReportShared.h"
#include "ReportText.h"

// For example, type 5 at price 50 with 2000 shares and collateral 60000 gives 100000 / 60000 x 100
// = 166.67. Type 6 at the same value with guarantee 90000 and collateral 100000 gives 190000 /
// 100000 x 100 = 190.
double CreditRatio(int nType, double dPrice, double dShares, double dCollateral, double dGuarantee) {
  const double value = dPrice * dShares;
  if (nType == 5) return dCollateral != 0 ? value / dCollateral * 100.0 : 0.0;
  if (nType == 6) return value != 0 ? (dGuarantee + dCollateral) / value * 100.0 : 0.0;
  return 0.0;
}

CString CreditTypeText(int nType) {
  // 37158 and 37159 already name other order types: the report's own credit texts.
  return nType == 5 ? reporttext::Load(37204) : nType == 6 ? reporttext::Load(37205) : CString();
}

// ---- rows

IMPLEMENT_DYNAMIC(CFinanceRecBase, CAuthMatchReportRec)

COLORREF CFinanceRecBase::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow*, COLORREF clrDefault) {
  // The colour depends on the credit type alone, so all cells of a row share it; an item that does
  // not map to a cell of this row keeps the default.
  const int index = ItemIndexOf(pItem);
  if (index < 0 || index >= GetItemCount()) return clrDefault;
  const int type = m_order.m_nOrderType;
  return Color(type == 5 ? 165 : type == 6 ? 166 : 1);
}

// Figures 3 and 6 are cut to whole numbers here just as BuildCells cuts them for display, so the
// ratio agrees with the amounts the user sees in the row.
double CFinanceRecBase::Ratio() const {
  return CreditRatio(m_order.m_nOrderType, m_order.m_dLast, m_order.m_nMatchVol, int(m_order.m_dFigure[3]),
                     int(m_order.m_dFigure[6]));
}

CXTPReportRecordItem* CFinanceRecBase::AddDateCell() {
  // A row without a time still gets a date item, with a default date behind the dashes. Leaving
  // the cell out would shift the cells after it away from their columns.
  if (m_order.m_tMatch <= 0) {
    auto* item = new CXTPReportRecordItemDateTime(COleDateTime());
    item->SetCaption("--");
    return AddItem(item);
  }
  // The trading library keeps the exchange's times (UTC+8).
  const CTime when(time_t(m_order.m_tMatch) + 8 * 3600);
  // The 8 hours are already added, so the GMT parts are read to keep the PC's own time zone out of
  // the result: 20:00 UTC becomes 04:00 of the next day everywhere. tm_year counts from 1900 and
  // tm_mon from 0, hence the two corrections.
  const COleDateTime at(when.GetGmtTm()->tm_year + 1900, when.GetGmtTm()->tm_mon + 1, when.GetGmtTm()->tm_mday,
                        when.GetGmtTm()->tm_hour, when.GetGmtTm()->tm_min, when.GetGmtTm()->tm_sec);
  auto* item = new CXTPReportRecordItemDateTime(at);
  // The item keeps the full time as its value; only its display is cut to the date, and the
  // tooltip gives the rest.
  item->SetFormatString("%Y/%m/%d");
  item->SetTooltip(when.FormatGmt("%Y/%m/%d %H:%M:%S"));
  return AddItem(item);
}

CXTPReportRecordItem* CFinanceRecBase::AddRatioCell(double dRatio, BOOL bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(dRatio, "%.2f", -1, "%", "", 0);
  item->SetBlankIfZero(bBlankIfZero);
  return AddItem(item);
}

// Without detail the cells are symbol, type, volume, date, two figures, ratio of figure 10, live
// ratio and live price, numbered 0 to 8. With detail the fill price comes in at 3 and moves
// everything from the date on by one.
void CFinanceRecBase::BuildCells(BOOL bDetail) {
  AddSymbolCell();
  AddTextCell(CreditTypeText(m_order.m_nOrderType));
  AddItem(new CReportRecordItemNumber(double(m_order.m_nMatchVol / VolUnit()), -1, "", "", 0));
  // A fill shows its price and date, a position its opening date.
  if (bDetail) AddPriceCell(m_order.m_dMatchPrice);
  AddDateCell();
  for (int cell : {3, 6}) AddItem(new CReportRecordItemNumber(double(int(m_order.m_dFigure[cell])), -1, "", "", 0));
  AddRatioCell(m_order.m_dFigure[10], FALSE);
  // The live ratio's column stands before the price column, but Ratio() reads m_dLast, so the cell
  // goes in with 0 and receives its value after AddCurrentPriceCell has run. A ratio of 0, from
  // another type or a zero divisor, shows as blank.
  CXTPReportRecordItem* ratio = AddRatioCell(0, TRUE);
  AddCurrentPriceCell();
  static_cast<CReportRecordItemNumber*>(ratio)->SetValue(Ratio());
}

IMPLEMENT_DYNCREATE(CFinanceQueryPreRec, CFinanceRecBase)

CFinanceQueryPreRec::CFinanceQueryPreRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : CFinanceRecBase(order, pKey, std::move(selector)) {
  // This layout puts the live ratio at 7 and the live price at 8, where RefreshRows looks for
  // them.
  BuildCells(FALSE);
}

IMPLEMENT_DYNCREATE(CFinanceDetailPreRec, CFinanceRecBase)

CFinanceDetailPreRec::CFinanceDetailPreRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : CFinanceRecBase(order, pKey, std::move(selector)) {
  // With the fill price added, the live ratio is at 8 and the live price at 9.
  BuildCells(TRUE);
}

// ---- the models

namespace {

// A priced row's key refreshed and its field 48 text ("--" without one);
// FALSE for a row that is not priced (two-leg orders), another symbol's or
// one without a key.
BOOL RefreshRowQuote(const COrder* o, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol, CString& strText) {
  if (o->m_nDealKind == 3 || o->m_nDealKind == 6) return FALSE;
  // A null symbol accepts rows of any symbol. The comparison is case-sensitive, so the caller has
  // to pass the id in the form ToProgramSymbolId gave the row.
  if (lpszSymbol && o->m_strSymbolID != lpszSymbol) return FALSE;
  CStockKey* key = pPool ? pPool->GetPoolStockKey(o->m_strSymbolID) : nullptr;
  if (!key) return FALSE;
  // The key has to be updated before its text is read, or the cell would show the previous quote.
  key->UpdateQuote();
  strText = "--";
  // The call writes into strText, so the dashes are put back when it reports no value or leaves
  // the text empty.
  if (key->GetFieldString(48, strText) == kStockNoValue || strText.IsEmpty()) strText = "--";
  return TRUE;
}

}  // namespace

namespace {

// Captions and alignments run in parallel with the cells of BuildCells(FALSE). The caption 1 is a
// slot number, which the base CreateColumns replaces with 50051 or 50056 according to the sales
// menu.
const CMatchModelSpec kQuerySpec = {10, 50140, "CFinanceQueryPreData",
                                    {50150, 50151, 1, 50154, 50155, 50156, 50157, 50158, 50159},
                                    {0, 1, 2, 1, 2, 2, 2, 2, 2},
                                    {161, 159, 160, 162, 163, 164},
                                    {151, 152, 153, 154, 155, 156, 157, 158}};
// The same columns plus 50153 in fourth place for the fill price, matching BuildCells(TRUE).
const CMatchModelSpec kDetailSpec = {12, 50140, "CFinanceDetailPreData",
                                     {50150, 50151, 1, 50153, 50154, 50155, 50156, 50157, 50158, 50159},
                                     {0, 1, 2, 2, 1, 2, 2, 2, 2, 2},
                                     {161, 159, 160, 162, 163, 164},
                                     {151, 152, 153, 154, 155, 156, 157, 158}};

}  // namespace

CFinanceGridModel::CFinanceGridModel(BOOL bDetail, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : CMatchGridModel(bDetail ? kDetailSpec : kQuerySpec, pControl, pFonts), m_bDetail(bDetail) {}

// Rows are appended to whatever the control already holds; nothing is cleared here. FALSE means a
// missing control window, helper or pool, while an empty credit list still returns TRUE.
BOOL CFinanceGridModel::BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) {
  if (!m_pControl || !m_pControl->GetSafeHwnd() || !pHelper || !pPool) return FALSE;
  for (const CCredit& c : pHelper->ViewLayoutCredit()) {
    COrder o;
    if (!o.ImportOrder(c) || o.m_strSymbolID.IsEmpty()) continue;
    // The id is converted before anything uses it, because the pool lookup, HasSymbolRow and
    // RefreshRows all compare the converted form.
    o.m_strSymbolID = ToProgramSymbolId(o.m_strSymbolID);
    // The symbol is registered first so that the lookup on the next line, and the later ones in
    // RefreshRowQuote, can find its key.
    pPool->AddPoolStockKey(o.m_strSymbolID, 0, 1, 1);
    CStockKey* key = pPool->GetPoolStockKey(o.m_strSymbolID);
    if (m_bDetail)
      m_pControl->AddRecord(new CFinanceDetailPreRec(o, key, selector));
    else
      m_pControl->AddRecord(new CFinanceQueryPreRec(o, key, selector));
  }
  return TRUE;
}

// Searches the rows themselves, so neither helper nor pool is needed. It leaves out the same deal
// kinds as RefreshRowQuote, so a symbol found here is one that a refresh would accept.
BOOL CFinanceGridModel::HasSymbolRow(COrderHelper*, CStockkeyPoolMgr*, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records || !lpszSymbol) return FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CAuthMatchReportRec*>(records->GetAt(i));
    if (!rec) continue;
    const COrder* o = rec->GetOrder();
    if (o->m_nDealKind != 3 && o->m_nDealKind != 6 && o->m_strSymbolID == lpszSymbol) return TRUE;
  }
  return FALSE;
}

BOOL CFinanceGridModel::RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records) return FALSE;
  // These numbers come from the cell order in BuildCells; a cell added or moved there has to be
  // followed here.
  const int priceCol = m_bDetail ? 9 : 8, ratioCol = m_bDetail ? 8 : 7;
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CFinanceRecBase*>(records->GetAt(i));
    if (!rec) continue;
    COrder* o = rec->GetOrder();
    CString text;
    if (!RefreshRowQuote(o, pPool, lpszSymbol, text)) continue;
    auto* price = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(priceCol));
    auto* ratio = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(ratioCol));
    if (!price || !ratio) continue;
    // The price is the one input of the ratio that changes after the row is built, so an unchanged
    // price text means the ratio is still right and the row can be left alone.
    if (price->GetCaption(nullptr) == text) continue;
    // The order takes the price before Ratio() reads it. With 2000 shares and figure 3 at 60000, a
    // move from 50 to 51 lifts a type 5 ratio from 166.67 to 170. The text "--" converts to 0,
    // which makes the ratio 0 and blanks its cell.
    o->m_dLast = std::atof(text);
    price->SetValue(o->m_dLast);
    price->SetCaption(text);
    ratio->SetValue(rec->Ratio());
    changed = TRUE;
  }
  if (changed) m_pControl->RedrawControl();
  return changed;
}

// ---- holdings

IMPLEMENT_DYNCREATE(CStoreQueryRec, CAuthMatchReportRec)

CStoreQueryRec::CStoreQueryRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : CAuthMatchReportRec(order, pKey, std::move(selector)) {
  AddSymbolCell();
  AddCurrentPriceCell();
  // SetChangeCell fills the new cell at once; RefreshRows later calls it again on cell 2, so both
  // paths share one way of reading the change.
  SetChangeCell(AddItem(new CXTPReportRecordItemNumber(0)));
  // Cells 3 to 17 take figures 0 to 4, 6 to 10 and 12 to 16; figures 5, 11 and 17 are passed over.
  // Figure 18 then becomes cell 18.
  for (int group : {0, 6, 12})
    for (int i = 0; i < 5; ++i)
      AddItem(new CReportRecordItemNumber(double(int(m_order.m_dFigure[group + i])), -1, "", "", 0));
  AddItem(new CReportRecordItemNumber(double(int(m_order.m_dFigure[18])), -1, "", "", 0));
}

void CStoreQueryRec::SetChangeCell(CXTPReportRecordItem* pItem) {
  auto* number = dynamic_cast<CXTPReportRecordItemNumber*>(pItem);
  if (!number) return;
  CString text = "--";
  // Without a key the field is not read at all. The dashes are set again because the call may have
  // written into the text; as a number they count as 0.
  if (!m_pKey || m_pKey->GetFieldString(79, text) == kStockNoValue || text.IsEmpty()) text = "--";
  m_order.m_dDetailValue = std::atof(text);
  number->SetValue(m_order.m_dDetailValue);
  number->SetCaption(text);
}

COLORREF CStoreQueryRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  const int index = ItemIndexOf(pItem);
  // The change cell follows the price cell's limit.
  return index == 1 || index == 2 ? LimitBack(GetItem(1), clrDefault) : clrDefault;
}

COLORREF CStoreQueryRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow*, COLORREF clrDefault) {
  const int index = ItemIndexOf(pItem);
  if (index < 0 || index > 18) return clrDefault;
  // Only price and change are coloured by the quote. At a limit price they take colour 1, which
  // stands on the limit background, and otherwise the sign of the change decides.
  if (index != 1 && index != 2) return Color(144);
  if (LimitOf(GetItem(1))) return Color(1);
  switch (ChangeSign()) {
    case 1: return Color(145);
    case 0: return Color(146);
    case -1: return Color(147);
    default: return Color(1);
  }
}

namespace {

// Three single captions, the same five repeated for each of three groups, and a last one: 3 + 15 +
// 1 = 19, in the cell order of CStoreQueryRec.
const CMatchModelSpec kStoreSpec = {
    9, 50110, "CStoreQueryData",
    {50120, 50121, 50122, 50126, 50127, 50128, 50129, 50130, 50126, 50127, 50128, 50129, 50130, 50126, 50127, 50128,
     50129, 50130, 50131},
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {140, 138, 139, 141, 142, 143},
    {130, 131, 132, 133, 134, 135, 136, 137}};

}  // namespace

CStoreQueryGridModel::CStoreQueryGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : CMatchGridModel(kStoreSpec, pControl, pFonts) {}

BOOL CStoreQueryGridModel::CreateColumns() {
  if (!m_pControl || !m_pControl->GetSafeHwnd()) return FALSE;
  std::vector<LPCSTR> keys;
  GetColumnKeys(keys);
  const CReportColumnSet* set = FindReportColumnSet(kStoreSpec.setName);
  const CString section = set ? LoadSection(set->name, set->endName) : CString();
  const std::vector<BOOL> visible = reportlayout::ParseVisibility(section, keys);
  std::vector<ZephtReportColDef> cols;
  // A column that the saved visibility list does not reach stays visible. The sort flag is 0, and
  // no saved sort is read in this override.
  for (size_t i = 0; i < kStoreSpec.captions.size(); ++i)
    cols.push_back({RUNTIME_CLASS(CZephtReportCol), int(i), int(kStoreSpec.captions[i]), 60, -1, 0,
                    i == 0 ? DT_LEFT | DT_VCENTER : DT_RIGHT | DT_VCENTER, 0,
                    BYTE(i < visible.size() && !visible[i] ? 0 : 1), 1});
  if (!BuildZephtReportColumns(m_pControl, cols.data(), int(cols.size()))) return FALSE;
  // The tree: a root, the three single columns, the three groups of five, the last column.
  static const ZephtReportTreeColDef root = {{nullptr, 900, 0, 60, -1, 0, 1, 0, 0, 1}, nullptr};
  // Tree entries name their parent by address. Static storage keeps these addresses valid after
  // the function returns and unaffected when the vector below grows and moves its copies.
  static const ZephtReportTreeColDef groups[] = {
      {{nullptr, 901, 50123, 60, -1, 0, 5, 0, 1, 1}, &root},
      {{nullptr, 902, 50124, 60, -1, 0, 5, 0, 1, 1}, &root},
      {{nullptr, 903, 50125, 60, -1, 0, 5, 0, 1, 1}, &root},
  };
  std::vector<ZephtReportTreeColDef> tree{root};
  // Keys run from 910 in column order: 910 to 912 for the single columns, 913 to 927 for the
  // groups and 928 for the last.
  int key = 910;
  for (UINT id : {50120, 50121, 50122}) tree.push_back({{nullptr, key++, int(id), 60, -1, 0, 5, 0, 1, 1}, &root});
  // The loop variable has to be a reference, since &g becomes the parent of the five entries and
  // must point into the static array.
  for (const ZephtReportTreeColDef& g : groups) {
    tree.push_back(g);
    for (UINT id = 50126; id <= 50130; ++id) tree.push_back({{nullptr, key++, int(id), 60, -1, 0, 6, 0, 1, 1}, &g});
  }
  tree.push_back({{nullptr, key++, 50131, 60, -1, 0, 5, 0, 1, 1}, &root});
  return SetupTreeReportHeader(m_pControl, tree.data(), int(tree.size()), cols.data(), int(cols.size()));
}

BOOL CStoreQueryGridModel::BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) {
  if (!m_pControl || !m_pControl->GetSafeHwnd() || !pHelper || !pPool) return FALSE;
  m_pHelper = pHelper;
  for (const CHolding& h : pHelper->ViewLayoutHolding(0)) {
    COrder o;
    if (!o.ImportOrder(h) || o.m_strSymbolID.IsEmpty()) continue;
    o.m_strSymbolID = ToProgramSymbolId(o.m_strSymbolID);
    pPool->AddPoolStockKey(o.m_strSymbolID, 0, 1, 1);
    m_pControl->AddRecord(new CStoreQueryRec(o, pPool->GetPoolStockKey(o.m_strSymbolID), selector));
  }
  return TRUE;
}

// TRUE can also come from a credit symbol that has no row here; RefreshRows then finds nothing to
// change and returns FALSE.
BOOL CStoreQueryGridModel::HasSymbolRow(COrderHelper* pHelper, CStockkeyPoolMgr*, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records || !lpszSymbol) return FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CAuthMatchReportRec*>(records->GetAt(i));
    const COrder* o = rec ? rec->GetOrder() : nullptr;
    if (o && o->m_nDealKind != 3 && o->m_nDealKind != 6 && o->m_strSymbolID == lpszSymbol) return TRUE;
  }
  // A credit position's symbol moves the overall ratio.
  for (const CCredit& c : pHelper ? pHelper->ViewLayoutCredit() : std::vector<CCredit>())
    if (ToProgramSymbolId(c.m_strSymbol) == lpszSymbol) return TRUE;
  return FALSE;
}

BOOL CStoreQueryGridModel::UpdateSymbolRows(COrderHelper*, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol,
                                            CReportColorSelectorPtr) {
  // RefreshRows takes a null symbol as a request for all rows, so a missing symbol is stopped
  // here.
  return lpszSymbol ? RefreshRows(pPool, lpszSymbol) : FALSE;
}

BOOL CStoreQueryGridModel::RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetRecords() : nullptr;
  if (!records) return FALSE;
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CStoreQueryRec*>(records->GetAt(i));
    if (!rec) continue;
    COrder* o = rec->GetOrder();
    CString text;
    if (!RefreshRowQuote(o, pPool, lpszSymbol, text)) continue;
    auto* price = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(1));
    if (!price) continue;
    // The old change text is kept because SetChangeCell rewrites the cell without telling whether
    // it differs. An unchanged price does not end the row's refresh, as field 79 is compared
    // separately.
    const CString before = rec->GetItem(2)->GetCaption(nullptr);
    if (price->GetCaption(nullptr) != text) {
      o->m_dLast = std::atof(text);
      price->SetValue(o->m_dLast);
      price->SetCaption(text);
      changed = TRUE;
    }
    rec->SetChangeCell(rec->GetItem(2));
    if (rec->GetItem(2)->GetCaption(nullptr) != before) changed = TRUE;
  }
  if (changed) m_pControl->RedrawControl();
  return changed;
}
