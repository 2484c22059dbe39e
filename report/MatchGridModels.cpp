/*
 * Fills the report grids of executed trades for stocks, futures and options and keeps their quote
 * cells current. A normalised type number picks a table entry that fixes title, captions,
 * alignments and colours, and the same number selects how BuildRows asks the helper for data and
 * which record it creates. Types 0, 2 and 3 and the futures model use records that carry a COrder
 * and a quote key. Types 4 and 5 use plain text records, where the stock cell's tooltip holds the
 * symbol. Quote updates come in through UpdateSymbolRows or UpdateAllRows and meet in RefreshRows,
 * which addresses cells by column number and redraws once if a text changed.
 */
#include "MatchGridModels.h"

#include <OrderHelper.h>
#include <ZephtReportCol.h>
#include <ZephtReportCtrl.h>
#include <zephStock.h>

#include <cstdlib>

#include "AuthMatchReportCtrl.h"
#include "AuthMatchReportRec.h"
#include "PeloReportPaintManager.h"
#include "ReportHooks.h"
#include "ReportText.h"
#include "ReportViewBase.h"

namespace {

// Captions and alignments must have the same length and follow the cell order of the type's
// records. Alignments are 0 left, 1 centre and 2 right; captions 1 to 4 are slots resolved through
// SalesCaptionID when the columns are built.
const CMatchModelSpec kSpecs[] = {
    {0, 50031, "CMatchSortDataTime",
     {50032, 50033, 50034, 50035, 50036, 50037, 2, 50039, 50040, 3, 50042, 50043, 50044},
     {1, 1, 0, 1, 1, 2, 2, 1, 2, 2, 2, 2, 1},
     {17, 15, 16, 18, 19, 20},
     {7, 8, 9, 10, 11, 12, 13, 14}},
    {2, 50060, "CMatchQueryData",
     {50065, 50066, 50067, 3, 50069, 50070, 50071, 50072, 50073, 50074, 50075},
     {1, 0, 1, 2, 2, 2, 1, 2, 2, 2, 1},
     {54, 52, 53, 55, 56, 57},
     {44, 45, 46, 47, 48, 49, 50, 51}},
    {3, 50080, "CMatchTradeMergerData",
     {50090, 50091, 50092, 1, 50094, 50095, 1, 50097, 4, 50099, 50100, 50101, 50102},
     {1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1},
     {75, 73, 74, 76, 77, 78},
     {65, 66, 67, 68, 69, 70, 71, 72}},
    {4, 58320, "CMatchArrangeByAuthNoData",
     {58330, 58331, 58332, 58333, 3, 58335, 58336},
     {0, 0, 0, 2, 2, 2, 2},
     {54, 52, 53, 55, 56, 57},
     {44, 45, 46, 47, 48, 49, 50, 51}},
    {5, 58321, "CMatchStatisticsByBSData",
     {58360, 58361, 58362, 3, 58364, 58365},
     {0, 0, 2, 2, 2, 2},
     {54, 52, 53, 55, 56, 57},
     {44, 45, 46, 47, 48, 49, 50, 51}},
};

// Text colours of the type 4 and 5 cells by key: (type 4, type 5).
struct PlainColors {
  // The last three colour the real-time price by its change. In the type 5 entry no is 0, as those
  // rows have no order number cell.
  int no, stock, buy, sell, vol, amount, up, down, flat;
};
// Index 0 serves type 4 and index 1 type 5; BuildTotalRows and RefreshRows both choose by that
// rule.
const PlainColors kPlain[2] = {{101, 102, 103, 104, 107, 108, 109, 110, 111},
                               {0, 116, 117, 118, 121, 122, 123, 124, 125}};

// Stores the colour of both sets in the item and then selects one, so that a later switch needs
// only another index. SetColor applies to the index chosen just before it. Callers pass
// -2147483648.0 as the value of a cell that has no number.
CAuthMatchReportRecordItemText* TextItem(LPCSTR lpszText, double dValue, int nColor, int nSet) {
  auto* item = new CAuthMatchReportRecordItemText(lpszText, dValue);
  item->SetColorIndex(0);
  item->SetColor(reportcolor::Get(nColor, 0));
  item->SetColorIndex(1);
  item->SetColor(reportcolor::Get(nColor, 1));
  item->SetColorIndex(nSet ? 1 : 0);
  return item;
}

CString Grouped(LPCSTR lpszFormat, double dValue) {
  CString s;
  s.Format(lpszFormat, dValue);
  return GroupNumber(s);
}

CString SideText(char cSide) {
  return cSide == 'B' ? reporttext::Load(37201) : cSide == 'S' ? reporttext::Load(37202) : CString();
}

// Kinds 5 and 6 use the same texts as CreditTypeText. Another kind gives an empty text, so the
// cell built from kind and side then shows just the side.
CString KindText(int nKind) {
  switch (nKind) {
    case 0: return reporttext::Load(37203);
    case 5: return reporttext::Load(37204);
    case 6: return reporttext::Load(37205);
    default: return CString();
  }
}

// The real-time price cell of a type 4 or 5 record (text, number, colours) by its key.
void SetRealTimeCell(CAuthMatchReportRecordItemText* item, CStockKey* pKey, LPCSTR lpszID, const PlainColors& c, int nSet) {
  CString text = "--";
  if (!pKey || pKey->GetFieldString(48, text) == kStockNoValue || text.IsEmpty()) text = "--";
  item->SetCaption(text);
  // The text goes to the base class's SetValue by its qualified name, and the plain call below
  // stores the number; the item needs both.
  item->CXTPReportRecordItemText::SetValue(text);
  // A missing price gets the same number as the text-only cells, which keeps it apart from a real
  // price of 0.
  item->SetValue(text == "--" ? -2147483648.0 : std::atof(text));
  int color = 1;
  if (pKey) {
    // The sign of field 78 picks the colour. Colour 1 remains when there is no key or the field
    // has no value, so an unknown change does not look like an unchanged price.
    const int change = pKey->GetField(78);
    if (change != kStockNoValue) color = change > 0 ? c.up : change < 0 ? c.down : c.flat;
  }
  const double price = std::atof(text);
  // The limits are tested only for a real price, and up is tested before down so that at most one
  // holds. A limit then replaces the change colour with colour 1.
  const BOOL up = text != "--" && IsLimitUpPrice(lpszID, pKey, price);
  const BOOL down = text != "--" && !up && IsLimitDownPrice(lpszID, pKey, price);
  if (up || down) color = 1;
  // The default is written back when neither limit holds, otherwise a price that has left its
  // limit would keep the coloured background.
  item->SetBackgroundColor(up ? reportcolor::Get(3, nSet) : down ? reportcolor::Get(4, nSet) : XTP_REPORT_COLOR_DEFAULT);
  // The selected set is remembered because writing both colours moves the index, and the item has
  // to come out showing the set it showed before.
  const int index = item->GetColorIndex();
  item->SetColorIndex(0);
  item->SetColor(reportcolor::Get(color, 0));
  item->SetColorIndex(1);
  item->SetColor(reportcolor::Get(color, 1));
  item->SetColorIndex(index);
}

}  // namespace

// Knows the types of the table above only; any other number, such as the 11 of the futures model,
// gives null.
const CMatchModelSpec* FindMatchModelSpec(int nType) {
  for (const CMatchModelSpec& s : kSpecs)
    if (s.nType == nType) return &s;
  return nullptr;
}

// A stored value outside the table, such as 1 or 7, falls back to 0. Each number this returns has
// an entry in kSpecs.
int NormalizeMatchType(int nStored) { return nStored == 0 || (nStored >= 2 && nStored <= 5) ? nStored : 0; }

// Steps 0, 2, 3, 4, 5 and back to 0. The list holds 2 twice because there is no type 1: from 0 the
// index is 1, which gives 2. Adding 6 before the second remainder keeps the index from going
// negative, so -3 gives index 4 and type 4.
int NextMatchType(int nType) {
  static const int kList[6] = {0, 2, 2, 3, 4, 5};
  const int index = ((nType + 1) % 6 + 6) % 6;
  return kList[index];
}

// Slot 2 gives 50052 for menu kind 0 and 50057 for any other kind. A slot outside 1 to 4 gives 0.
UINT SalesCaptionID(int nSlot, int nSalesMenuKind) {
  if (nSlot < 1 || nSlot > 4) return 0;
  return (nSalesMenuKind == 0 ? 50050 : 50055) + UINT(nSlot);
}

std::unique_ptr<CReportGridModel> CreateMatchGridModel(int nType, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts) {
  // The pointer is used below without a test, which holds because NormalizeMatchType returns only
  // types that the table contains.
  const CMatchModelSpec* spec = FindMatchModelSpec(NormalizeMatchType(nType));
  return std::make_unique<CMatchGridModel>(*spec, pControl, pFonts);
}

CString CMatchGridModel::GetTitle() { return reporttext::Load(m_spec.nTitleID); }

// The keys have to stand in caption order, since CreateColumns applies the visibility parsed from
// them by position. An unknown set leaves the list empty.
void CMatchGridModel::GetColumnKeys(std::vector<LPCSTR>& keys) {
  const CReportColumnSet* set = FindReportColumnSet(m_spec.setName);
  keys = set ? set->keys : std::vector<LPCSTR>();
}

void CMatchGridModel::ApplyColors(CReportColorSelectorPtr selector) {
  ApplyPeloColors(selector, m_spec.nColors);
}

// For type 0, label 50012 takes entry 1 of the label colours, which is 8, and label 50015 takes 11
// with the flag and 12 without it. Other labels use colour 1; without a selector the second colour
// set applies.
COLORREF CMatchGridModel::GetLabelColor(UINT nLabelID, CReportColorSelectorPtr selector, BOOL bFlag) {
  const int* l = m_spec.nLabels;
  int index = 1;
  if (nLabelID >= 50011 && nLabelID <= 50014) index = l[nLabelID - 50011];
  if (nLabelID == 50015) index = bFlag ? l[4] : l[5];
  if (nLabelID == 50016) index = bFlag ? l[6] : l[7];
  return selector ? selector->GetColor(index) : reportcolor::Get(index, 1);
}

BOOL CMatchGridModel::CreatePaintManager() {
  return MakePeloPaintManager();
}

BOOL CMatchGridModel::CreateColumns() {
  std::vector<LPCSTR> keys;
  GetColumnKeys(keys);
  const CReportColumnSet* set = FindReportColumnSet(m_spec.setName);
  const CString section = set ? LoadSection(set->name, set->endName) : CString();
  const std::vector<BOOL> visible = reportlayout::ParseVisibility(section, keys);
  const int sales = GetReportHooks().salesMenuKind(HostView());
  // Types above 3 cannot be sorted. In types 4 and 5 a sort would pull the totals and the blank
  // row away from the end.
  const BYTE sortable = m_spec.nType <= 3 ? 1 : 0;
  std::vector<ZephtReportColDef> table;
  m_builtCaptions.clear();
  for (size_t i = 0; i < m_spec.captions.size(); ++i) {
    UINT id = m_spec.captions[i];
    // In type 0 the seventh caption is slot 2 and becomes 50052 or 50057. The resolved id, not the
    // slot, goes into m_builtCaptions.
    if (id <= 4) id = SalesCaptionID(int(id), sales);
    m_builtCaptions.push_back(id);
    static const int kAlign[3] = {DT_LEFT | DT_VCENTER, DT_CENTER | DT_VCENTER, DT_RIGHT | DT_VCENTER};
    table.push_back({RUNTIME_CLASS(CZephtReportCol), int(i), int(id), 80, -1, sortable, kAlign[m_spec.alignments[i]], 0,
                     BYTE(i < visible.size() && !visible[i] ? 0 : 1), 1});
  }
  if (!BuildZephtReportColumns(m_pControl, table.data(), int(table.size()))) return FALSE;
  int position = -1, direction = 0;
  // The sort is applied after the columns have been built, as it refers to them by position.
  // Position -1 is passed on if the saved section names no sort.
  reportlayout::ParseSort(section, reporttext::Load(50003), keys, position, direction);
  ApplyLayoutSort(position, direction);
  return TRUE;
}

void CMatchGridModel::SaveColumnLayout() {
  SaveSetLayout(m_spec.setName);
}

BOOL CMatchGridModel::BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) {
  if (!m_pControl || !m_pControl->GetSafeHwnd() || !pHelper || !pPool) return FALSE;
  // Besides finding the key, this rewrites the order's symbol and state in place, so it has to run
  // before the fills copy the symbol and before the record is built. If the conversion leaves no
  // symbol, the row is still added, with a null key.
  auto keyOf = [&](COrder& o) -> CStockKey* {
    o.m_strSymbolID = ToProgramSymbolId(o.m_strSymbolID);
    if (o.m_nBrokerState == 0) o.m_nBrokerState = 501;  // a fill line: its order is filled (in part or whole)
    if (o.m_strSymbolID.IsEmpty()) return nullptr;
    pPool->AddPoolStockKey(o.m_strSymbolID, 0, 1, 1);
    return pPool->GetPoolStockKey(o.m_strSymbolID);
  };
  switch (m_spec.nType) {
    case 0:
    case 3: {
      const std::vector<CMatchGroup>& groups =
          m_spec.nType == 0 ? pHelper->ViewLayoutAuthMatch(3, FALSE, FALSE) : pHelper->ViewLayoutAuthMatch(8, FALSE, TRUE);
      for (const CMatchGroup& g : groups) {
        COrder o = g.order;
        if (o.m_strSymbolID.IsEmpty()) continue;
        CStockKey* key = keyOf(o);
        std::vector<COrder> fills = g.fills;
        // The fills take the group's converted symbol, so that parent and fills answer to the same
        // id in later lookups. They are copied first because the group is const.
        for (COrder& f : fills) f.m_strSymbolID = o.m_strSymbolID;
        if (m_spec.nType == 0)
          m_pControl->AddRecord(new CMatchSortRec(o, key, selector, fills));
        else
          m_pControl->AddRecord(new CMatchTradeMergerRec(o, key, selector, fills));
      }
      return TRUE;
    }
    case 2: {
      // Each order is taken by value, since keyOf changes it and the helper's list should stay as
      // it is.
      for (COrder o : pHelper->ViewLayoutMatch(3)) {
        if (o.m_strSymbolID.IsEmpty()) continue;
        CStockKey* key = keyOf(o);
        m_pControl->AddRecord(new CMatchQueryRec(o, key, selector));
      }
      return TRUE;
    }
    default: return BuildTotalRows(pHelper, pPool, std::move(selector));
  }
}

BOOL CMatchGridModel::BuildTotalRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) {
  const int set = selector ? selector->GetValue() : 1;
  const PlainColors& c = kPlain[m_spec.nType == 4 ? 0 : 1];
  const bool byOrder = m_spec.nType == 4;
  struct Side {
    bool seen = false;
    long long shares = 0;
    double amount = 0;
  } buy, sell;
  // The totals rows are counted in the unit and style of the first listed row.
  int firstLot = 0, firstUnit = 1;
  bool first = true;
  for (COrder o : pHelper->ViewLayoutMatchPrice(byOrder ? 0 : 1)) {
    o.m_strSymbolID = ToProgramSymbolId(o.m_strSymbolID);
    if (o.m_strSymbolID.IsEmpty()) continue;
    pPool->AddPoolStockKey(o.m_strSymbolID, 0, 1, 1);
    CStockKey* key = pPool->GetPoolStockKey(o.m_strSymbolID);
    // At least 1, because the volume is divided by it below.
    const int unit = std::max(1, o.GetVolUnit(key));
    if (first) {
      firstLot = o.m_nTradeType == 1 ? 1 : 0;
      firstUnit = unit;
      first = false;
    }
    auto* rec = new CXTPReportRecord;
    // Only type 4 starts with an order number, which moves its stock cell to 1 and its price cell
    // to 3. HasSymbolRow and RefreshRows allow for that shift.
    if (byOrder) rec->AddItem(TextItem(o.m_strOrderNo, -2147483648.0, c.no, set));
    CString name = o.m_strSymbolID;
    if (key) key->GetName(name);
    auto* stock = TextItem(name, -2147483648.0, c.stock, set);
    // These records hold no COrder, so the tooltip is the place where HasSymbolRow and RefreshRows
    // find the symbol. Changing its text would cut the row off from quote updates.
    stock->SetTooltip(o.m_strSymbolID);
    rec->AddItem(stock);
    const int sideColor = o.m_cBS == 'B' ? c.buy : o.m_cBS == 'S' ? c.sell : 1;
    (o.m_cBS == 'B' ? buy : sell).seen = (o.m_cBS == 'B' || o.m_cBS == 'S');
    Side& side = o.m_cBS == 'B' ? buy : sell;
    if (o.m_cBS == 'B' || o.m_cBS == 'S') {
      side.shares += o.m_nMatchVol;
      side.amount += o.m_dAmount;
    }
    rec->AddItem(TextItem(KindText(o.m_nOrderType) + SideText(o.m_cBS), -2147483648.0, sideColor, set));
    // A fill at a limit price loses its side colour to colour 1 and takes the limit's background;
    // up is tested first.
    const BOOL up = IsLimitUpPrice(o.m_strSymbolID, key, o.m_dMatchPrice);
    const BOOL down = !up && IsLimitDownPrice(o.m_strSymbolID, key, o.m_dMatchPrice);
    auto* price = TextItem(FormatReportPrice(o.m_dMatchPrice, key), o.m_dMatchPrice, up || down ? 1 : sideColor, set);
    if (up || down) price->SetBackgroundColor(reportcolor::Get(up ? 3 : 4, set));
    rec->AddItem(price);
    // Trade type 1 shows shares. Otherwise whole units are shown and a rest is dropped: 2500
    // shares at a unit of 1000 give 2.
    const int vol = o.m_nTradeType == 1 ? o.m_nMatchVol : o.m_nMatchVol / unit;
    rec->AddItem(TextItem(Grouped("%.0f", vol), vol, c.vol, set));
    rec->AddItem(TextItem(Grouped("%.0f", o.m_dAmount), o.m_dAmount, c.amount, set));
    // The real-time cell has to be the row's last item, because RefreshRows finds it by the item
    // count. It is filled by the same function that later refreshes it.
    auto* rt = TextItem("--", -2147483648.0, 1, set);
    SetRealTimeCell(rt, key, o.m_strSymbolID, c, set);
    rec->AddItem(rt);
    m_pControl->AddRecord(rec);
  }
  const int columns = int(m_spec.captions.size());
  const int priceCol = byOrder ? 3 : 2;
  auto addTotal = [&](const Side& s, UINT nSideText) {
    auto* rec = new CXTPReportRecord;
    for (int i = 0; i < columns; ++i) {
      CString text;
      double value = -2147483648.0;
      if (i == 0) text = reporttext::Load(58345);
      if (i == 1) text = reporttext::Load(nSideText);
      // The average price is amount over shares: 101000 for 2000 shares gives 50.5000. With no
      // shares the cell stays empty, which also avoids the division by zero.
      if (i == priceCol && s.shares) text.Format("%.4f", value = s.amount / double(s.shares));
      if (i == priceCol + 1) {
        // 3000 shares at a first-row unit of 1000 are shown as 3. If the first row was of trade
        // type 1, the share count itself is shown behind an "@".
        const long long q = firstLot ? s.shares : s.shares / firstUnit;
        text = (firstLot ? "@" : "") + Grouped("%.0f", double(q));
        value = double(q);
      }
      if (i == priceCol + 2) text = Grouped("%.0f", value = s.amount);
      // Totals cells get no tooltip, and by that RefreshRows recognises rows without a symbol and
      // passes them over.
      rec->AddItem(TextItem(text, value, 1, set));
    }
    m_pControl->AddRecord(rec);
  };
  if (buy.seen) addTotal(buy, 58346);
  if (sell.seen) addTotal(sell, 58347);
  // The blank row closes the list even when there are no fills, and like the totals it carries no
  // symbol.
  auto* blank = new CXTPReportRecord;
  for (int i = 0; i < columns; ++i) blank->AddItem(TextItem("", -2147483648.0, 1, set));
  m_pControl->AddRecord(blank);
  return TRUE;
}

BOOL CMatchGridModel::HasSymbolRow(COrderHelper*, CStockkeyPoolMgr*, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl ? m_pControl->GetRecords() : nullptr;
  if (!records || !lpszSymbol) return FALSE;
  // For plain records the stock cell is second in type 4 and first in type 5. Records with an
  // order are checked through that order instead.
  const int stockCol = m_spec.nType == 4 ? 1 : 0;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    if (auto* rec = dynamic_cast<CAuthMatchReportRec*>(r)) {
      const COrder* o = rec->GetOrder();
      if (o->m_nDealKind != 3 && o->m_nDealKind != 6 && o->m_strSymbolID.CompareNoCase(lpszSymbol) == 0) return TRUE;
    } else if (CXTPReportRecordItem* item = r->GetItem(stockCol)) {
      if (item->GetTooltip().CompareNoCase(lpszSymbol) == 0) return TRUE;
    }
  }
  return FALSE;
}

// A null symbol means all rows and makes each key update its quote first. With a symbol the keys
// are read as they stand, so the caller must already have the new quote in them.
BOOL CMatchGridModel::RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl ? m_pControl->GetRecords() : nullptr;
  if (!records || m_spec.nType == 3) return FALSE;
  BOOL changed = FALSE;
  const int set = m_pControl && dynamic_cast<CAuthMatchReportRec*>(records->GetAt(0))
                      ? static_cast<CAuthMatchReportRec*>(records->GetAt(0))->GetColorSelector()->GetValue()
                      : 1;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    if (auto* rec = dynamic_cast<CAuthMatchReportRec*>(r)) {
      COrder* o = rec->GetOrder();
      if (o->m_nDealKind == 3 || o->m_nDealKind == 6) continue;
      if (lpszSymbol && o->m_strSymbolID.CompareNoCase(lpszSymbol) != 0) continue;
      CStockKey* key = rec->GetStockKey();
      if (!key) continue;
      if (!lpszSymbol) key->UpdateQuote();
      CString text = "--";
      if (key->GetFieldString(48, text) == kStockNoValue || text.IsEmpty()) text = "--";
      // The live price is cell 11 in type 0 and cell 7 in type 2; a change to those records' cells
      // or captions has to be followed here.
      auto* price = dynamic_cast<CXTPReportRecordItemNumber*>(r->GetItem(m_spec.nType == 0 ? 11 : 7));
      if (price && price->GetCaption(nullptr) != text) {
        o->m_dLast = std::atof(text);
        price->SetValue(o->m_dLast);
        price->SetCaption(text);
        changed = TRUE;
      }
      // Type 2 has two more live cells: 8 from field 78 and 9 from field 52. Each is compared on
      // its own, since one can change while the price stays the same.
      if (m_spec.nType == 2) {
        CString change = "--";
        if (key->GetFieldString(78, change) == kStockNoValue || change.IsEmpty()) change = "--";
        if (auto* item = dynamic_cast<CXTPReportRecordItemNumber*>(r->GetItem(8)); item && item->GetCaption(nullptr) != change) {
          o->m_dDetailValue = std::atof(change);
          item->SetValue(o->m_dDetailValue);
          item->SetCaption(change);
          changed = TRUE;
        }
        CString volume = "--";
        if (key->GetFieldString(52, volume) == kStockNoValue || volume.IsEmpty()) volume = "--";
        if (auto* item = dynamic_cast<CXTPReportRecordItemNumber*>(r->GetItem(9)); item && item->GetCaption(nullptr) != volume) {
          o->m_nHoldVol = std::atoi(volume);
          item->SetValue(o->m_nHoldVol);
          item->SetCaption(volume);
          changed = TRUE;
        }
      }
    } else if (m_spec.nType >= 4) {
      const int stockCol = m_spec.nType == 4 ? 1 : 0;
      CXTPReportRecordItem* stock = r->GetItem(stockCol);
      auto* rt = dynamic_cast<CAuthMatchReportRecordItemText*>(r->GetItem(r->GetItemCount() - 1));
      // Totals and blank rows drop out here, as their stock cell has no tooltip.
      if (!stock || !rt || stock->GetTooltip().IsEmpty()) continue;
      if (lpszSymbol && stock->GetTooltip().CompareNoCase(lpszSymbol) != 0) continue;
      CStockKey* key = pPool ? pPool->GetPoolStockKey(stock->GetTooltip()) : nullptr;
      if (!lpszSymbol && key) key->UpdateQuote();
      // The old text is kept for comparison because SetRealTimeCell rewrites the cell on each call
      // and returns nothing.
      const CString before = rt->GetCaption(nullptr);
      SetRealTimeCell(rt, key, stock->GetTooltip(), kPlain[m_spec.nType == 4 ? 0 : 1], set);
      if (rt->GetCaption(nullptr) != before) changed = TRUE;
    }
  }
  if (changed && m_pControl) m_pControl->RedrawControl();
  return changed;
}

BOOL CMatchGridModel::UpdateSymbolRows(COrderHelper*, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol,
                                       CReportColorSelectorPtr) {
  // Passing null on would refresh all rows, so a missing symbol ends here; UpdateAllRows below
  // uses that null on purpose.
  return lpszSymbol ? RefreshRows(pPool, lpszSymbol) : FALSE;
}

BOOL CMatchGridModel::UpdateAllRows(COrderHelper*, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr) {
  return RefreshRows(pPool, nullptr);
}

// ---- futures and options fills

namespace {

// Fourteen columns, of which number 12 shows the live price in both the row and its second-leg
// child. All eight label entries are colour 1.
const CMatchModelSpec kFutOptSpec = {
    11, 50219, "CMatchFutOptQueryData",
    {50220, 50221, 50222, 50223, 50224, 50225, 50226, 50227, 50228, 50229, 50230, 50231, 50232, 50233},
    {1, 0, 0, 1, 1, 1, 2, 2, 1, 2, 2, 2, 2, 1},
    {174, 172, 173, 175, 176, 177},
    {1, 1, 1, 1, 1, 1, 1, 1}};

// Quote field 48 into a price cell and its order; TRUE when the cell changed.
BOOL SetPriceCell(CXTPReportRecordItem* pItem, CStockKey* pKey, double& dStored) {
  // The number goes to a variable given by the caller, which lets one function serve m_dLast for
  // the first leg and m_dPrice2 for the second. An unchanged text returns before anything is
  // written; "--" stores 0.
  auto* price = dynamic_cast<CXTPReportRecordItemNumber*>(pItem);
  if (!price) return FALSE;
  CString text = "--";
  if (!pKey || pKey->GetFieldString(48, text) == kStockNoValue || text.IsEmpty()) text = "--";
  if (price->GetCaption(nullptr) == text) return FALSE;
  dStored = std::atof(text);
  price->SetValue(dStored);
  price->SetCaption(text);
  return TRUE;
}

}  // namespace

CMatchFutOptQueryGridModel::CMatchFutOptQueryGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : CMatchGridModel(kFutOptSpec, pControl, pFonts) {}

BOOL CMatchFutOptQueryGridModel::BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool,
                                           CReportColorSelectorPtr selector) {
  if (!m_pControl || !m_pControl->GetSafeHwnd() || !pHelper || !pPool) return FALSE;
  // Converts the id in place, so it works for either leg's symbol, and gives null if nothing is
  // left after conversion.
  auto keyOf = [pPool](CString& id) -> CStockKey* {
    id = ToProgramSymbolId(id);
    if (id.IsEmpty()) return nullptr;
    pPool->AddPoolStockKey(id, 0, 1, 1);
    return pPool->GetPoolStockKey(id);
  };
  for (const CMatchGroup& g : pHelper->ViewLayoutAuthMatch(3, TRUE, FALSE)) {
    COrder o = g.order;
    if (o.m_strSymbolID.IsEmpty()) continue;
    const BOOL twoLeg = CMatchFutOptQueryRec::IsTwoLeg(o.m_nDealKind);
    if (twoLeg && o.m_strSymbolID2.IsEmpty()) continue;  // a combination without its second leg
    if (o.m_nBrokerState == 0) o.m_nBrokerState = 501;
    CStockKey* key = keyOf(o.m_strSymbolID);
    // A single-leg order passes a null second key to the record.
    CStockKey* key2 = twoLeg ? keyOf(o.m_strSymbolID2) : nullptr;
    std::vector<COrder> fills = g.fills;
    // Fills carry the first leg's converted symbol, including those of a two-leg order.
    for (COrder& f : fills) f.m_strSymbolID = o.m_strSymbolID;
    m_pControl->AddRecord(new CMatchFutOptQueryRec(o, key, key2, selector, fills));
  }
  return TRUE;
}

// Either leg counts as a match, whereas CMatchGridModel passes over deal kinds 3 and 6.
BOOL CMatchFutOptQueryGridModel::HasSymbolRow(COrderHelper*, CStockkeyPoolMgr*, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl ? m_pControl->GetRecords() : nullptr;
  if (!records || !lpszSymbol) return FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CAuthMatchReportRec*>(records->GetAt(i));
    if (!rec) continue;
    const COrder* o = rec->GetOrder();
    if (o->m_strSymbolID.CompareNoCase(lpszSymbol) == 0) return TRUE;
    if (CMatchFutOptQueryRec::IsTwoLeg(o->m_nDealKind) && o->m_strSymbolID2.CompareNoCase(lpszSymbol) == 0) return TRUE;
  }
  return FALSE;
}

BOOL CMatchFutOptQueryGridModel::RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) {
  CXTPReportRecords* records = m_pControl ? m_pControl->GetRecords() : nullptr;
  if (!records) return FALSE;
  auto wanted = [lpszSymbol](const CString& id) { return !lpszSymbol || id.CompareNoCase(lpszSymbol) == 0; };
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CAuthMatchReportRec*>(records->GetAt(i));
    if (!rec) continue;
    COrder* o = rec->GetOrder();
    // The legs are tested separately, so a quote for one symbol touches only the cell of that leg.
    if (wanted(o->m_strSymbolID)) {
      CStockKey* key = rec->GetStockKey();
      if (key && !lpszSymbol) key->UpdateQuote();
      changed |= SetPriceCell(rec->GetItem(12), key, o->m_dLast);
    }
    if (!CMatchFutOptQueryRec::IsTwoLeg(o->m_nDealKind) || !wanted(o->m_strSymbolID2)) continue;
    CXTPReportRecords* children = rec->GetChilds();
    // The second leg is shown by the row's first child record, which also holds its key. Without
    // such a child there is no cell to write, so the pool's key is at most updated.
    auto* leg = children && children->GetCount() ? dynamic_cast<CAuthMatchReportRec*>(children->GetAt(0)) : nullptr;
    CStockKey* key2 = leg ? leg->GetStockKey() : (pPool ? pPool->GetPoolStockKey(o->m_strSymbolID2) : nullptr);
    if (key2 && !lpszSymbol) key2->UpdateQuote();
    if (leg && SetPriceCell(leg->GetItem(12), key2, o->m_dPrice2)) {
      // The child has its own order, so the new second price is copied there to keep it equal to
      // the parent's.
      leg->GetOrder()->m_dPrice2 = o->m_dPrice2;
      changed = TRUE;
    }
  }
  if (changed) m_pControl->RedrawControl();
  return changed;
}
