/*
 * Builds the rows of the report grids and picks the colour of each cell when it is drawn. A row
 * class's constructor appends its cells left to right, and a cell's position becomes the item
 * index that the colour methods test, so a column that is added, moved or dropped must change in
 * the constructor, the child-row code and both colour methods together. Several cell recipes also
 * write what they show back into the row's own order copy; child rows copy that order afterwards,
 * so parent cells come first. At draw time GetItemMetrics asks the row class for row, background
 * and text colours, which turn on side, state, limit price and the sign of the change.
 */
#include "AuthMatchReportRec.h"

#include <ZephtRecItem.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdlib>

#include "ReportShared.h"
#include "ReportText.h"
#include "StockMgr.h"

// The base class has pure virtual colour methods and cannot be created by name, hence the DYNAMIC
// macro. The concrete rows use DYNCREATE, which needs their default constructors; AddChildren and
// BuildTwoLeg need them too.
IMPLEMENT_DYNAMIC(CAuthMatchReportRec, CXTPReportRecord)

CAuthMatchReportRec::CAuthMatchReportRec() : m_selector(std::make_shared<CReportColorSelector>(1)) {}

// The order is copied, but the key is kept as a bare pointer that LimitOf and ChangeSign read
// again at draw time, so it must stay valid as long as the row does. The selector is shared with
// the child rows.
CAuthMatchReportRec::CAuthMatchReportRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : m_order(order), m_pKey(pKey), m_selector(std::move(selector)) {}

// Runs for each cell as it is drawn. The row colour is the default handed to the background
// method, and the incoming text colour is the default for the text method, so a column that a row
// class does not name keeps both. The link colour belongs to the paint manager, which the whole
// control shares, so it has to be set again for each cell that has a link.
void CAuthMatchReportRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                         XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // Without a row there is no index to take the stripe from, so the metrics are left as they came.
  if (!pDrawArgs || !pMetrics || !pDrawArgs->pRow) return;
  const bool even = pDrawArgs->pRow->GetIndex() % 2 == 0;
  pMetrics->clrBackground = GetItemBackColor(pDrawArgs->pItem, GetRowBackColor(even));
  pMetrics->clrForeground = GetItemTextColor(pDrawArgs->pItem, pDrawArgs->pRow, pMetrics->clrForeground);
  // A symbol cell's link is drawn in the cell's own text colour, not the toolkit's blue.
  if (pDrawArgs->pItem && pDrawArgs->pItem->GetHyperlinksCount() > 0 && pDrawArgs->pControl)
    if (CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager())
      paint->m_clrHyper.SetCustomValue(pMetrics->clrForeground);
}

// A null item gives -1, which matches no column, so the colour methods fall through to their
// default.
int CAuthMatchReportRec::ItemIndexOf(CXTPReportRecordItem* pItem) const { return pItem ? pItem->GetIndex() : -1; }

// The result is at least 1, whatever the order reports, because callers divide by it.
int CAuthMatchReportRec::VolUnit() const {
  const int unit = m_order.GetVolUnit(m_pKey);
  return unit > 0 ? unit : 1;
}

// The two parts are independent: order type 0 with side 'B' gives text 37203 followed by 37201,
// while an unlisted type gives the side text alone, and an unknown side adds nothing.
CString CAuthMatchReportRec::TypeText() const {
  CString text;
  switch (m_order.m_nOrderType) {
    case 0: text = reporttext::Load(37203); break;
    case 5: text = reporttext::Load(37204); break;
    case 6: text = reporttext::Load(37205); break;
    default: break;
  }
  if (m_order.m_cBS == 'B') text += reporttext::Load(37201);
  if (m_order.m_cBS == 'S') text += reporttext::Load(37202);
  return text;
}

CString CAuthMatchReportRec::NoteText() const {
  switch (m_order.m_nNote) {
    case 1: return reporttext::Load(50354);
    case 2: return reporttext::Load(50353);
    default: return CString();
  }
}

// An order filled beyond its volume counts as 0 left. The division drops a part lot: volume 5000
// with 2500 matched and a unit of 1000 leaves 2500, which gives 2.
int CAuthMatchReportRec::RemainingLots() const {
  const int left = m_order.m_nVol - m_order.m_nMatchVol;
  return (left > 0 ? left : 0) / VolUnit();
}

// Name and id are written into m_order before the cell is made, since the cell, its tooltip and
// the link length all read them from there. Child rows that copy the order later inherit them. A
// key whose attributes are not valid still gets a link, but over the id text.
CXTPReportRecordItem* CAuthMatchReportRec::AddSymbolCell() {
  if (m_pKey && m_pKey->IsAttrValid()) {
    m_pKey->GetName(m_order.m_strSymbolName);
    m_pKey->GetID(m_order.m_strSymbolID, 0);
  } else {
    m_order.m_strSymbolName = m_order.m_strSymbolID;
  }
  auto* item = new CReportRecordItemProdID(m_order.m_strSymbolName, m_order.m_strSymbolID);
  item->SetTooltip(m_order.m_strSymbolID);
  if (m_pKey) item->AddHyperlink(new CXTPReportHyperlink(0, m_order.m_strSymbolName.GetLength()));
  return AddItem(item);
}

// The szNone caption appears when both date and time are missing. A time without a date is placed
// on the first day of 1970, which shows in the tooltip but not in the cell; a date with time 0
// shows as 00:00:00.
CXTPReportRecordItem* CAuthMatchReportRec::AddTimeCell(int nDate, int nTime, LPCSTR szNone) {
  if (nTime <= 0 && nDate <= 0) {
    auto* item = new CXTPReportRecordItemDateTime(COleDateTime());
    item->SetCaption(szNone);
    return AddItem(item);
  }
  const int y = nDate > 0 ? nDate / 10000 : 1970, m = nDate > 0 ? nDate / 100 % 100 : 1, d = nDate > 0 ? nDate % 100 : 1;
  // Splits hhmmss by decimal places: 93005 gives hour 9, minute 30, second 5.
  const COleDateTime when(y, m, d, nTime / 10000, nTime / 100 % 100, nTime % 100);
  auto* item = new CXTPReportRecordItemDateTime(when);
  item->SetFormatString("%H:%M:%S");
  item->SetTooltip(when.Format("%Y/%m/%d %H:%M:%S"));
  return AddItem(item);
}

// The cell keeps the price as its number and shows a separate caption, so LimitOf can still
// compare the real value whatever text is displayed.
CXTPReportRecordItem* CAuthMatchReportRec::AddPriceCell(double dPrice, BOOL bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(dPrice, -1, "", "", 0);
  item->SetCaption(FormatReportPrice(dPrice, m_pKey));
  if (bBlankIfZero && dPrice == 0) item->SetCaption(" ");
  return AddItem(item);
}

// Takes shares and shows whole lots: 1500 shares at a unit of 1000 show as 1, the division being
// done in integers before the conversion to double. A positive nUnitShares replaces the order's
// own unit.
CXTPReportRecordItem* CAuthMatchReportRec::AddVolumeCell(int nShares, BOOL bBlankIfZero, int nUnitShares) {
  const int unit = nUnitShares > 0 ? nUnitShares : VolUnit();
  const CString prefix = m_order.m_nTradeType == 1 ? reporttext::Load(47099) : CString();
  auto* item = new CReportRecordItemNumber(double(nShares / unit), -1, "", prefix, 0);
  item->SetBlankIfZero(bBlankIfZero);
  return AddItem(item);
}

// A missing key, a field without a value and an empty text all end as "--", which atof turns into
// 0, so m_dLast is 0 when there is no price. The text is read once, when the row is built.
CXTPReportRecordItem* CAuthMatchReportRec::AddCurrentPriceCell() {
  CString text = "--";
  if (m_pKey && m_pKey->GetFieldString(48, text) == kStockNoValue) text = "--";
  if (text.IsEmpty()) text = "--";
  m_order.m_dLast = std::atof(text);
  auto* item = new CXTPReportRecordItemNumber(m_order.m_dLast);
  item->SetCaption(text);
  return AddItem(item);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddSourceCell(int nMarket) {
  CString name = "--";
  if (g_pStockMgr) g_pStockMgr->GetSourceName(nMarket, m_order.m_strSource, name);
  return AddItem(new CXTPReportRecordItemText(name));
}

CXTPReportRecordItem* CAuthMatchReportRec::AddTextCell(LPCSTR lpszText) {
  return AddItem(new CXTPReportRecordItemText(lpszText ? lpszText : ""));
}

// The state number stays the cell's value while the caption carries the text; a state other than
// 500 to 502 shows as a blank.
CXTPReportRecordItem* CAuthMatchReportRec::AddStateCell() {
  const int state = m_order.m_nBrokerState;
  auto* item = new CXTPReportRecordItemNumber(state);
  switch (state) {
    case 500: item->SetCaption(reporttext::Load(50350)); break;
    case 501: item->SetCaption(reporttext::Load(50351)); break;
    case 502: item->SetCaption(reporttext::Load(50352)); break;
    default: item->SetCaption(" "); break;
  }
  return AddItem(item);
}

// Needs a number cell and a key; anything else counts as not at a limit. The test uses the cell's
// stored value, not its caption, and tries limit-up first.
int CAuthMatchReportRec::LimitOf(CXTPReportRecordItem* pItem) {
  auto* number = dynamic_cast<CXTPReportRecordItemNumber*>(pItem);
  if (!number || !m_pKey) return 0;
  if (IsLimitUpPrice(m_order.m_strSymbolID, m_pKey, number->GetValue())) return 1;
  if (IsLimitDownPrice(m_order.m_strSymbolID, m_pKey, number->GetValue())) return 2;
  return 0;
}

COLORREF CAuthMatchReportRec::LimitBack(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  switch (LimitOf(pItem)) {
    case 1: return Color(3);
    case 2: return Color(4);
    default: return clrDefault;
  }
}

// With nFirst 29, a buy in state 500 gives 29 and a sell 30; in state 501 or 502 they give 31 and
// 32. Callers therefore need four consecutive colour indexes from nFirst. An unknown side or
// another state gives 1.
int CAuthMatchReportRec::SideStateColor(int nFirst) const {
  const int state = m_order.m_nBrokerState;
  const int side = m_order.m_cBS == 'B' ? 0 : m_order.m_cBS == 'S' ? 1 : -1;
  if (side < 0) return 1;
  if (state == 500) return nFirst + side;
  return state == 501 || state == 502 ? nFirst + 2 + side : 1;
}

// No value has its own result, 2, because 0 already means an unchanged price; callers map 2 to
// colour 1.
int CAuthMatchReportRec::ChangeSign() const {
  if (!m_pKey) return 2;
  const int v = m_pKey->GetField(78);
  if (v == kStockNoValue) return 2;
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Call this after the last parent cell is added, because the parent's cell count sets how many
// cells each child gets. Fills are taken in order and cells left to right, and a fill function
// that keeps a running total depends on that. Being a template defined in this source file, it can
// be instantiated only from here unless its body moves to the header.
template <class Row, class FillCells>
void CAuthMatchReportRec::AddChildren(const std::vector<COrder>& fills, FillCells fill) {
  // A single fill adds no child, as the parent row already carries the matched price and volume.
  if (fills.size() < 2) return;
  const int cells = GetItemCount();
  for (const COrder& f : fills) {
    Row* child = nullptr;
    try {
      child = new Row;
    } catch (...) {
      // If a row cannot be created, the children added so far stay and the remaining fills are
      // left out.
      return;
    }
    // The child gets the parent's order, not the fill, so its side and state colours follow the
    // parent. Order, key and selector must be set before fill() runs, since the fill functions
    // read them from the child.
    child->SetOrder(m_order);
    child->SetStockKey(m_pKey);
    child->SetColorSelector(m_selector);
    for (int i = 0; i < cells; ++i) {
      CXTPReportRecordItem* item = fill(*child, i, f);
      // A null from fill() becomes an empty text cell, which keeps the child's item indexes level
      // with the parent's columns.
      child->AddItem(item ? item : new CXTPReportRecordItemText(""));
    }
    GetChilds()->Add(child);
  }
}

// ---- orders with their fills

IMPLEMENT_DYNCREATE(CMatchSortRec, CAuthMatchReportRec)

CMatchSortRec::CMatchSortRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector,
                             const std::vector<COrder>& fills)
    : CAuthMatchReportRec(order, pKey, std::move(selector)) {
  AddTimeCell(m_order.m_nRowDate, m_order.m_nRowTime);
  AddTextCell(m_order.m_strOrderNo);
  AddSymbolCell();
  AddTextCell(TypeText());
  AddTextCell(NoteText());
  AddPriceCell(m_order.m_dPrice);
  AddVolumeCell(m_order.m_nVol);
  AddStateCell();
  AddPriceCell(m_order.m_dMatchPrice, TRUE);
  AddVolumeCell(m_order.m_nMatchVol, TRUE);
  // RemainingLots is multiplied back to shares because AddVolumeCell divides by the same unit
  // again; 2 lots of 1000 go in as 2000 and show as 2.
  AddVolumeCell(RemainingLots() * VolUnit());
  AddCurrentPriceCell();
  AddSourceCell(0);
  const int unit = VolUnit();
  AddChildren<CMatchSortRec>(fills, [unit](CMatchSortRec& child, int i, const COrder& f) -> CXTPReportRecordItem* {
    // Columns 8 and 9 are the matched price and matched volume of the parent row; the other
    // columns of a fill line stay empty.
    if (i == 8) {
      auto* item = new CReportRecordItemNumber(f.m_dMatchPrice, -1, "", "", 0);
      item->SetCaption(FormatReportPrice(f.m_dMatchPrice, child.GetStockKey()));
      return item;
    }
    if (i == 9) {
      const CString prefix = child.GetOrder()->m_nTradeType == 1 ? reporttext::Load(47099) : CString();
      return new CReportRecordItemNumber(double(f.m_nMatchVol / unit), -1, "", prefix, 0);
    }
    return nullptr;
  });
}

COLORREF CMatchSortRec::GetRowBackColor(bool bEven) { return Color(bEven ? 19 : 20); }

COLORREF CMatchSortRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  const int i = ItemIndexOf(pItem);
  // These are the order price, matched price and current price. The text method tests the same
  // three columns, so that a limit background always comes with text colour 1.
  return i == 5 || i == 8 || i == 11 ? LimitBack(pItem, clrDefault) : clrDefault;
}

COLORREF CMatchSortRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  const char side = m_order.m_cBS;
  const int state = m_order.m_nBrokerState;
  auto sideState = [&] { return SideStateColor(29); };
  const int i = ItemIndexOf(pItem);
  switch (i) {
    case 0: return Color(21);
    case 1: return Color(22);
    case 2: return Color(23);
    case 3: return Color(sideState());
    case 4: return Color(28);
    case 5: return Color(LimitOf(pItem) ? 1 : sideState());
    case 6: return Color(33);
    case 7: return Color(state == 0 || state == 500 ? 34 : state == 501 || state == 502 ? 35 : 1);
    case 8: return Color(LimitOf(pItem) ? 1 : side == 'B' ? 36 : side == 'S' ? 37 : 1);
    case 9: return Color(38);
    case 10: return Color(33);
    case 11: {
      if (LimitOf(pItem)) return Color(1);
      const int c = ChangeSign();
      return Color(c == 1 ? 39 : c == 0 ? 40 : c == -1 ? 41 : 1);
    }
    case 12: return Color(1);
    default: return clrDefault;
  }
}

// ---- one line per fill

IMPLEMENT_DYNCREATE(CMatchQueryRec, CAuthMatchReportRec)

CMatchQueryRec::CMatchQueryRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : CAuthMatchReportRec(order, pKey, std::move(selector)) {
  AddTextCell(m_order.m_strOrderNo);
  AddSymbolCell();
  AddTextCell(TypeText());
  AddVolumeCell(m_order.m_nVol);
  AddPriceCell(m_order.m_dPrice);
  AddItem(new CReportRecordItemNumber(m_order.m_dAmount, -1, "", "", 0));
  AddTimeCell(m_order.m_nRowDate, m_order.m_nRowTime);
  AddCurrentPriceCell();
  CString change = "--";
  // The tests must stay in this order: the key is checked before it is used, and the call fills
  // the text that IsEmpty then examines. The volume below follows the same pattern.
  if (!m_pKey || m_pKey->GetFieldString(78, change) == kStockNoValue || change.IsEmpty()) change = "--";
  // The parsed change goes into the order copy as well as the cell; "--" parses as 0, while the
  // caption keeps the dashes.
  m_order.m_dDetailValue = std::atof(change);
  auto* changeItem = new CXTPReportRecordItemNumber(m_order.m_dDetailValue);
  changeItem->SetCaption(change);
  AddItem(changeItem);
  CString volume = "--";
  if (!m_pKey || m_pKey->GetFieldString(52, volume) == kStockNoValue || volume.IsEmpty()) volume = "--";
  m_order.m_nHoldVol = std::atoi(volume);
  auto* volumeItem = new CReportRecordItemNumber(double(m_order.m_nHoldVol), -1, "", "", 0);
  volumeItem->SetCaption(volume);
  AddItem(volumeItem);
  AddSourceCell(0);
}

COLORREF CMatchQueryRec::GetRowBackColor(bool bEven) { return Color(bEven ? 56 : 57); }

COLORREF CMatchQueryRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  const int i = ItemIndexOf(pItem);
  return i == 4 || i == 7 ? LimitBack(pItem, clrDefault) : clrDefault;
}

COLORREF CMatchQueryRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  const int sideColor = m_order.m_cBS == 'B' ? 58 : m_order.m_cBS == 'S' ? 59 : 1;
  const int c = ChangeSign();
  const int changeColor = c == 1 ? 60 : c == 0 ? 61 : c == -1 ? 62 : 1;
  const int i = ItemIndexOf(pItem);
  // Columns 4 and 7 can be at a limit and are settled first; column 4 would otherwise be caught by
  // the 0 to 6 range below.
  if (i == 4) return Color(LimitOf(pItem) ? 1 : sideColor);
  if (i == 7) return Color(LimitOf(pItem) ? 1 : changeColor);
  if (i >= 0 && i <= 6) return Color(sideColor);
  if (i == 8 || i == 9) return Color(changeColor);
  if (i == 10) return Color(1);
  return clrDefault;
}

// ---- orders with their fills merged

IMPLEMENT_DYNCREATE(CMatchTradeMergerRec, CAuthMatchReportRec)

CMatchTradeMergerRec::CMatchTradeMergerRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector,
                                           const std::vector<COrder>& fills)
    : CAuthMatchReportRec(order, pKey, std::move(selector)) {
  AddTextCell(m_order.m_strOrderNo);
  AddSymbolCell();
  AddTextCell(TypeText());
  AddVolumeCell(m_order.m_nVol);
  AddPriceCell(m_order.m_dPrice);
  AddTimeCell(m_order.m_nRowDate, m_order.m_nRowTime);
  AddVolumeCell(m_order.m_nMatchVol, TRUE);
  AddVolumeCell(RemainingLots() * VolUnit());
  AddVolumeCell(m_order.m_nMatchVol, TRUE);
  AddPriceCell(m_order.m_dMatchPrice, TRUE);
  auto* total = new CReportRecordItemNumber(m_order.m_dAmount, -1, "", "", 0);
  total->SetBlankIfZero(TRUE);
  AddItem(total);
  AddTimeCell(m_order.m_nRowDate, m_order.m_nRowTime, " ");
  AddSourceCell(0);
  const int unit = VolUnit();
  // The running total is shared by all fill lines through the reference capture, which is sound
  // because AddChildren calls the function before this constructor returns.
  int accumulated = 0;
  AddChildren<CMatchTradeMergerRec>(
      fills, [unit, &accumulated](CMatchTradeMergerRec& child, int i, const COrder& f) -> CXTPReportRecordItem* {
        const CString prefix = child.GetOrder()->m_nTradeType == 1 ? reporttext::Load(47099) : CString();
        switch (i) {
          // Column 6 adds the fill to the total before column 8 of the same line reads it. Fills
          // of 1000 and 2000 shares at a unit of 1000 show 1 and 2 here, and 1 and 3 in column 8.
          // The sum is kept in shares, so part lots can add up to a whole one.
          case 6: accumulated += f.m_nMatchVol; return new CReportRecordItemNumber(double(f.m_nMatchVol / unit), -1, "", prefix, 0);
          case 8: return new CReportRecordItemNumber(double(accumulated / unit), -1, "", prefix, 0);
          case 9: {
            auto* item = new CReportRecordItemNumber(f.m_dMatchPrice, -1, "", "", 0);
            item->SetCaption(FormatReportPrice(f.m_dMatchPrice, child.GetStockKey()));
            return item;
          }
          // The amount uses shares rather than lots: a price of 50 and 2000 shares give 100000.
          case 10: return new CReportRecordItemNumber(f.m_dMatchPrice * f.m_nMatchVol, -1, "", "", 0);
          case 11: {
            // The fill's own time is shown here, not the order's; a fill without one shows dashes.
            if (f.m_nRowTime <= 0) {
              auto* none = new CXTPReportRecordItemDateTime(COleDateTime());
              none->SetCaption("--");
              return none;
            }
            const int d = f.m_nRowDate;
            const COleDateTime when(d / 10000, d / 100 % 100, d % 100, f.m_nRowTime / 10000, f.m_nRowTime / 100 % 100,
                                    f.m_nRowTime % 100);
            auto* item = new CXTPReportRecordItemDateTime(when);
            item->SetFormatString("%H:%M:%S");
            return item;
          }
          default: return nullptr;
        }
      });
}

COLORREF CMatchTradeMergerRec::GetRowBackColor(bool bEven) { return Color(bEven ? 77 : 78); }

COLORREF CMatchTradeMergerRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  const int i = ItemIndexOf(pItem);
  // Column 4 is the order price and column 9 the matched price; this row has no current price
  // column.
  return i == 4 || i == 9 ? LimitBack(pItem, clrDefault) : clrDefault;
}

COLORREF CMatchTradeMergerRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                                COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  const char side = m_order.m_cBS;
  auto sideState = [&] { return SideStateColor(86); };
  const int sideColor = side == 'B' ? 94 : side == 'S' ? 95 : 1;
  switch (ItemIndexOf(pItem)) {
    case 0: return Color(79);
    case 1: return Color(80);
    case 2: return Color(sideState());
    case 3: return Color(85);
    case 4: return Color(LimitOf(pItem) ? 1 : sideState());
    case 5: return Color(90);
    case 6: return Color(91);
    case 7: return Color(85);
    case 8: return Color(sideColor);
    case 9: return Color(LimitOf(pItem) ? 1 : sideColor);
    case 10: return Color(sideColor);
    case 11: return Color(98);
    case 12: return Color(1);
    default: return clrDefault;
  }
}

// ---- futures and options orders with their fills

IMPLEMENT_DYNCREATE(CMatchFutOptQueryRec, CAuthMatchReportRec)

namespace {

CString FutOptSideText(char cSide) {
  return cSide == 'B' ? reporttext::Load(37201) : cSide == 'S' ? reporttext::Load(37202) : CString();
}

// The combined side a back office writes in figure cell 0; fill lines that carry none show the order's side.
char FigureSide(const COrder& o) {
  const int side = int(o.m_dFigure[0]);
  return side ? char(side) : o.m_cBS;
}

CXTPReportRecordItem* FillPriceItem(double dPrice, CStockKey* pKey, BOOL bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(dPrice, -1, "", "", 0);
  item->SetCaption(FormatReportPrice(dPrice, pKey));
  if (bBlankIfZero && dPrice == 0) item->SetCaption(" ");
  return item;
}

// nUnit must not be 0, as it is the divisor; the callers here pass VolUnit(), which is at least 1.
CXTPReportRecordItem* FillVolumeItem(int nShares, int nUnit, BOOL bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(double(nShares / nUnit), -1, "", "", 0);
  item->SetBlankIfZero(bBlankIfZero);
  return item;
}

}  // namespace

CMatchFutOptQueryRec::CMatchFutOptQueryRec(const COrder& order, CStockKey* pKey, CStockKey* pKey2,
                                           CReportColorSelectorPtr selector, const std::vector<COrder>& fills)
    : CAuthMatchReportRec(order, pKey, std::move(selector)) {
  const BOOL twoLeg = IsTwoLeg(m_order.m_nDealKind);
  const int unit = VolUnit();
  m_cShownSide = twoLeg ? FigureSide(m_order) : m_order.m_cBS;
  AddTimeCell(m_order.m_nRowDate, m_order.m_nRowTime);
  AddTextCell(m_order.m_strOrderNo);
  AddSymbolCell();
  AddTextCell(FutOptSideText(m_cShownSide));
  const int flag = m_order.m_nOffset;
  AddTextCell(flag == 0 ? reporttext::Load(50355) : flag == 1 ? reporttext::Load(50356)
                                                  : flag == 3 ? reporttext::Load(50361) : CString());
  AddTextCell(NoteText());
  // Price type 4 shows a fixed text in place of a price, and the cell's number is 0.
  if (m_order.m_nPriceType == 4) {
    auto* market = new CReportRecordItemNumber(0.0, -1, "", "", 0);
    market->SetCaption(reporttext::Load(37229));
    AddItem(market);
  } else {
    AddItem(FillPriceItem(m_order.m_dPrice, m_pKey, FALSE));
  }
  AddItem(FillVolumeItem(m_order.m_nVol, unit, FALSE));
  AddStateCell();
  AddItem(FillPriceItem(m_order.m_dMatchPrice, m_pKey, TRUE));
  AddItem(FillVolumeItem(m_order.m_nMatchVol, unit, TRUE));
  // A two-leg order's matched volume counts both legs.
  const int matched = twoLeg ? m_order.m_nMatchVol / 2 : m_order.m_nMatchVol;
  // For a two-leg order of volume 3 with 4 matched over both legs, 4 / 2 = 2 is taken off and 1
  // remains. The result is held at 0 or above before it is turned into lots.
  AddItem(FillVolumeItem(std::max(0, m_order.m_nVol - matched), unit, FALSE));
  AddCurrentPriceCell();
  AddSourceCell(1);
  // Two-leg orders build their own children and return, so the same fills are not added a second
  // time by AddChildren.
  if (twoLeg) {
    BuildTwoLeg(pKey2, fills);
    return;
  }
  AddChildren<CMatchFutOptQueryRec>(fills, [unit](CMatchFutOptQueryRec& child, int i, const COrder& f) -> CXTPReportRecordItem* {
    child.m_cShownSide = child.GetOrder()->m_cBS;
    if (i == 9) return FillPriceItem(f.m_dMatchPrice, child.GetStockKey(), TRUE);
    if (i == 10) return FillVolumeItem(f.m_nMatchVol, unit, FALSE);
    return nullptr;
  });
}

// Adds the children by hand because they differ in key and layout. Each must receive 14 cells, as
// the parent has, for the colour methods to find the right columns. Unlike AddChildren, a single
// fill is enough to produce a row here; with no fills the second leg is not shown at all.
void CMatchFutOptQueryRec::BuildTwoLeg(CStockKey* pKey2, const std::vector<COrder>& fills) {
  if (fills.empty()) return;
  const int unit = VolUnit();
  auto makeChild = [&](CStockKey* pKey, const COrder& fill) {
    auto* child = new CMatchFutOptQueryRec;
    child->SetOrder(m_order);
    child->SetStockKey(pKey);
    child->SetColorSelector(m_selector);
    // The side comes from the fill, so the two legs can show opposite sides although both rows
    // copy the same order.
    child->m_cShownSide = FigureSide(fill);
    return child;
  };
  // The second leg: its symbol, fill 0 and its own current price.
  CMatchFutOptQueryRec* leg = makeChild(pKey2, fills[0]);
  // A reference to the leg's own order copy: the second symbol's name and id set below reach this
  // child, not the parent or the later fill lines.
  COrder& o = *leg->GetOrder();
  if (pKey2 && pKey2->IsAttrValid()) {
    pKey2->GetName(o.m_strSymbolName2);
    pKey2->GetID(o.m_strSymbolID2, 0);
  } else {
    o.m_strSymbolName2 = o.m_strSymbolID2;
  }
  leg->AddTextCell("");
  leg->AddTextCell("");
  auto* symbol = new CReportRecordItemProdID(o.m_strSymbolName2, o.m_strSymbolID2);
  symbol->SetTooltip(o.m_strSymbolID2);
  if (pKey2) symbol->AddHyperlink(new CXTPReportHyperlink(0, o.m_strSymbolName2.GetLength()));
  leg->AddItem(symbol);
  leg->AddTextCell(FutOptSideText(FigureSide(fills[0])));
  // Blanks for columns 4 to 8, so that the matched price lands in column 9 and the matched volume
  // in column 10.
  for (int i = 4; i <= 8; ++i) leg->AddTextCell("");
  leg->AddItem(FillPriceItem(fills[0].m_dMatchPrice, pKey2, TRUE));
  leg->AddItem(FillVolumeItem(fills[0].m_nMatchVol, unit, TRUE));
  leg->AddTextCell("");
  CString text = "--";
  if (!pKey2 || pKey2->GetFieldString(48, text) == kStockNoValue || text.IsEmpty()) text = "--";
  // The second leg's current price is stored in the parent's order too, and the fill lines made
  // after this point copy it from there.
  m_order.m_dDetailValue = std::atof(text);
  o.m_dDetailValue = m_order.m_dDetailValue;
  auto* price = new CXTPReportRecordItemNumber(m_order.m_dDetailValue);
  price->SetCaption(text);
  leg->AddItem(price);
  leg->AddTextCell("");
  GetChilds()->Add(leg);
  // Further fills: odd ones under the first leg's key, even ones under the second's.
  for (size_t i = 1; i < fills.size(); ++i) {
    // The key chosen here decides both the price format and the limit test of the line; fill 1
    // uses the first leg's key, fill 2 the second's, fill 3 the first's again.
    CMatchFutOptQueryRec* child = makeChild(i % 2 ? m_pKey : pKey2, fills[i]);
    for (int c = 0; c <= 8; ++c) child->AddTextCell("");
    child->AddItem(FillPriceItem(fills[i].m_dMatchPrice, child->GetStockKey(), TRUE));
    child->AddItem(FillVolumeItem(fills[i].m_nMatchVol, unit, FALSE));
    for (int c = 11; c <= 13; ++c) child->AddTextCell("");
    GetChilds()->Add(child);
  }
}

// A value of 0 means no side was set, as in a default-constructed row, and the order's own side is
// used.
char CMatchFutOptQueryRec::ShownSide() const { return m_cShownSide ? m_cShownSide : m_order.m_cBS; }

BOOL CMatchFutOptQueryRec::IsOptionKey() const { return m_pKey && m_pKey->GetSymbolType() == 6; }

COLORREF CMatchFutOptQueryRec::GetRowBackColor(bool bEven) { return Color(bEven ? 176 : 177); }

COLORREF CMatchFutOptQueryRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  // Symbol type 6 gets no limit background. The text method makes the same exception, and the two
  // must agree or text colour 1 would appear on an ordinary row background.
  if (IsOptionKey()) return clrDefault;
  const int i = ItemIndexOf(pItem);
  return i == 6 || i == 9 || i == 12 ? LimitBack(pItem, clrDefault) : clrDefault;
}

COLORREF CMatchFutOptQueryRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                                COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  const int state = m_order.m_nBrokerState;
  // Does the work of SideStateColor(181), but takes the side as an argument, because column 3
  // follows the shown side while columns 4 and 6 follow the order's. A sell in state 501 gives 183
  // + 1 = 184.
  auto sideState = [state](char side) {
    const int s = side == 'B' ? 0 : side == 'S' ? 1 : -1;
    if (s < 0) return 1;
    if (state == 500) return 181 + s;
    return state == 501 || state == 502 ? 183 + s : 1;
  };
  const int i = ItemIndexOf(pItem);
  const BOOL atLimit = (i == 6 || i == 9 || i == 12) && !IsOptionKey() && LimitOf(pItem);
  if (atLimit) return Color(1);
  const char shown = ShownSide();
  switch (i) {
    case 0: return Color(178);
    case 1: return Color(179);
    case 2: return Color(180);
    case 3: return Color(sideState(shown));
    case 4: return Color(sideState(m_order.m_cBS));
    case 5: return Color(189);
    case 6: return Color(sideState(m_order.m_cBS));
    case 7: return Color(194);
    case 8: return Color(state == 0 || state == 500 ? 34 : state == 501 || state == 502 ? 35 : 1);
    case 9: return Color(shown == 'B' ? 36 : shown == 'S' ? 37 : 1);
    case 10: return Color(199);
    case 11: return Color(194);
    case 12: {
      // The sign comes from this row's own key, so a second-leg row is coloured by the second
      // symbol's change.
      const int c = ChangeSign();
      return Color(c == 1 ? 39 : c == 0 ? 40 : c == -1 ? 41 : 1);
    }
    case 13: return Color(1);
    default: return clrDefault;
  }
}
