/*
 * Draws the order and fill lists of the quick-report and trade panes from one record per list,
 * which stands in for every row. For each cell the grid asks GetItemMetrics; SetCellText finds the
 * pane, PaneText fetches the entry at that row index from the pane's task, and the row's
 * ColumnText turns it into text. Marks and text colours are kept on the shared record, so they
 * hold for the cell being drawn and the text must be fetched before the colours are applied. The
 * index at which a constructor adds a cell is the case number ColumnText answers for it, so the
 * two must change together.
 */
#include "QuickReportRows.h"

#include <XTPReportControl.h>
#include <XTPReportRow.h>

#include "ColorScheme.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QueryOrderText.h"
#include "StrUtil.h"
#include "TradeFormatUtil.h"
#include "ReportPaneHosts.h"
#include "ZephAppBase.h"
#include "ZephtRecItemButton.h"

// The MFC class chain leads from these rows straight to CStockTradeRec; CQuickReportRow is no step
// in it, so IsKindOf cannot be used to look for that class.
IMPLEMENT_DYNAMIC(CQuickStockAuthQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickFutOptAuthQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickOverseasAuthQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickStockMatchQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickFutOptMatchQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickOverseasMatchQuery, CStockTradeRec)

namespace {

// An order without a number yet is shown by its ID.
CString OrderNo(const COrder& o) { return o.m_strOrderNo.IsEmpty() ? o.m_strOrderID : o.m_strOrderNo; }

CString Price(double dPrice, int nDecimals) {
  CString s;
  s.Format(CStockTradeRec::GetDecimalFormat(nDecimals), dPrice);
  return s;
}

CString Trimmed(double dPrice, int nDecimals) {
  CString s = Price(dPrice, nDecimals);
  return CStrUtil::TrimNumberString(s);
}

CString Int(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

// Used as a divisor, so a unit of 0 or less becomes 1.
int Unit(const COrder& o) { return std::max(1, o.GetVolUnit()); }

// Only unit type 1 adds a unit name after the number; other types print the bare number.
CString UnitText(const COrder& o) {
  return o.GetVolUnitType() == 1 ? COrderUtil::GetVolUnitTypeString(o.m_nDealKind, o.m_nTradeType, o.m_strSymbolID, 0)
                                 : CString();
}

// Whole units only: 2500 shares with a unit of 1000 print 2, and the remainder is dropped.
CString Volume(const COrder& o, int nShares) {
  CString s;
  s.Format("%d%s", nShares / Unit(o), (LPCSTR)UnitText(o));
  return s;
}

// Epoch seconds on the clock of the order's exchange, whatever zone the
// machine runs in; empty for 0.
CString Stamp(const COrder& o, long long tSeconds, const char* pszFormat, int nMillis = -1) {
  // Negative times give an empty text as well.
  if (tSeconds <= 0) return CString();
  CString s = FormatExchangeTime(tSeconds, ExchangeUtcOffsetMinutes(o.m_strSymbolID), pszFormat);
  // The default of -1 leaves the milliseconds off; passing 0 adds ".000".
  if (nMillis >= 0) {
    CString withMillis;
    withMillis.Format("%s.%03d", (LPCSTR)s, nMillis);
    return withMillis;
  }
  return s;
}

// Splits a number written as yyyymmdd: dividing by 10000 leaves the year, dividing by 100 and
// taking the last two digits the month, and the last two digits alone the day. Zero or less gives
// an empty text.
CString TradeDate(int nDate) {
  if (nDate <= 0) return CString();
  CString s;
  s.Format("%04d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
  return s;
}

// The library answers no source codes here: the order's own text, none.
CString SourceText(const COrder&, int) { return CString(); }

// Orders in any other state are drawn with a red status.
BOOL Accepted(const COrder& o) { return o.m_nState == ORDER_STATE_OK || o.m_nState == ORDER_STATE_FINAL; }

// The other leg's symbol of a second-leg line.
CString SecondLegSymbol(const COrder& o) {
  CString id, name;
  COrderUtil::ConvertSymbol(o.m_nDealKind, o.m_strSymbolID2, id, name);
  return COrderUtil::FormatSymbolString(id, name, 0);
}

// An overseas order's side, an auction order marked.
CString OverseasSideText(const COrder& o) {
  // A side other than B or S takes string 37142; price type 5 adds its marker in brackets after
  // the side.
  CString side = CStrUtil::LoadResourceString(o.m_cBS == 'B' ? 37201 : o.m_cBS == 'S' ? 37202 : 37142);
  if (o.m_nPriceType == 5) side += "(" + CStrUtil::LoadResourceString(51035) + ")";
  return side;
}

// PriceText trims prices only in cells of this class, so which of these helpers makes a price
// column decides how its prices are printed.
CXTPReportRecordItem* Number() { return new CQuickRecordItemNumber(0.0, TRUE); }
CXTPReportRecordItem* Amount() { return new CReportRecordItemNumber(0.0, -1, "", "", 0); }
CXTPReportRecordItem* Text() { return new CZephtBaseRecItemText(""); }
CXTPReportRecordItem* Check() { return new CZephtBaseRecItemText(0, ""); }

}  // namespace

// ---- the common row

CQuickReportRow::CQuickReportRow(std::unique_ptr<COrder> pOrder, int nTradePane, BOOL bFillList)
    : m_nTradePane(nTradePane), m_bFillList(bFillList) {
  // The row takes the order over from the unique_ptr; from here the destructor is responsible for
  // it.
  SetOrder(pOrder.release());
}

// The pointer is cleared after the delete so that the base destructors do not meet a dangling
// order.
CQuickReportRow::~CQuickReportRow() {
  delete m_pOrder;
  m_pOrder = nullptr;
}

// Gives the text of one cell, or an empty text when the pane is of the wrong kind, the list has no
// task or the row has no entry. On the way it sets the mark of the shared record to that of the
// row being drawn.
CString CQuickReportRow::PaneText(CWnd* pPane, BOOL bTradePane, int nRow, int nItemIndex) {
  if (!pPane || nRow < 0) return CString();
  CReportPaneHost* host = bTradePane ? static_cast<CReportPaneHost*>(dynamic_cast<CTradeReportPane*>(pPane))
                                     : static_cast<CReportPaneHost*>(dynamic_cast<CQuickReportPane*>(pPane));
  // m_bFillList picks the task of the fills or of the orders, so a row class reads the list it was
  // constructed for.
  CReportQueryTask* task = host ? host->GetTask(m_bFillList) : nullptr;
  const CQuickListEntry entry = task ? task->GetRowOrder(nRow) : CQuickListEntry();
  // Past this line the host is known to exist: without a host there is no task, and without a task
  // the entry is empty.
  if (!entry) return CString();
  // A new row draws marked until its mark is taken off.
  SetMarked(host->GetImpl()->IsRowMarked(m_bFillList ? 1 : 0, nRow) ? 1 : 0);
  // A trade pane's cell starts black; the column may colour it.
  if (IsTradePaneRow()) SetItemColor(nItemIndex, 0);
  // Comes after the black default above, so a colour the column sets itself wins.
  return ColumnText(entry, nItemIndex);
}

// The trade pane's way in; GetExtraText4 is the same for the quick-report pane.
CString CQuickReportRow::GetExtraText3(CWnd* pOwner, int nRow, int nItemIndex) {
  return PaneText(pOwner, TRUE, nRow, nItemIndex);
}

CString CQuickReportRow::GetExtraText4(CWnd* pOwner, int nRow, int nItemIndex) {
  return PaneText(pOwner, FALSE, nRow, nItemIndex);
}

// Returns FALSE when the cell could not be matched to one of the two panes. The text is emptied
// first, so such a cell does not show what the metrics held before.
BOOL CQuickReportRow::SetCellText(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pMetrics) return FALSE;
  pMetrics->strText.Empty();
  if (!pDrawArgs || !pDrawArgs->pControl || !pDrawArgs->pRow || !pDrawArgs->pColumn) return FALSE;
  CWnd* pane = pDrawArgs->pControl->GetParent();
  // The grid row's index is the position asked for in the task's list.
  const int row = pDrawArgs->pRow->GetIndex();
  const int item = pDrawArgs->pColumn->GetItemIndex();
  const bool trade = pane && pane->IsKindOf(RUNTIME_CLASS(CTradeReportPane));
  if (!trade && !(pane && pane->IsKindOf(RUNTIME_CLASS(CQuickReportPane)))) return FALSE;
  // Must run before the colour is read below: ColumnText may change the colour of this very cell.
  pMetrics->strText = trade ? GetExtraText3(pane, row, item) : GetExtraText4(pane, row, item);
  // One record draws every row: the grid took the cell's colour before the
  // text above set this row's, so the row's own colour goes in here (a
  // highlighted selection keeps its text colour).
  CXTPReportRecordItem* cell = GetItem(item);
  const COLORREF colour = cell ? cell->GetTextColor() : XTP_REPORT_COLOR_DEFAULT;
  CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager();
  const bool highlighted = paint && paint->GetChosenRowColors(pDrawArgs->pRow, nullptr, nullptr);
  if (colour != XTP_REPORT_COLOR_DEFAULT && !highlighted) pMetrics->clrForeground = colour;
  return TRUE;
}

// Finds the entry again for drawing that needs the order and not just its text. It reads the order
// list (GetTask(FALSE)), so it suits the order rows and not the fills.
CQuickListEntry CQuickReportRow::DrawnEntry(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  CWnd* pane = pDrawArgs && pDrawArgs->pControl ? pDrawArgs->pControl->GetParent() : nullptr;
  auto* host = dynamic_cast<CReportPaneHost*>(pane);
  CReportQueryTask* task = host ? host->GetTask(FALSE) : nullptr;
  if (!task || !pDrawArgs->pRow) return CQuickListEntry();
  return task->GetRowOrder(pDrawArgs->pRow->GetIndex());
}

void CQuickReportRow::FinishMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // Without a scheme the scheme's drawing would come back here: the base's.
  const bool scheme = pDrawArgs && pDrawArgs->pControl && GetColorScheme(pDrawArgs->pControl);
  if (IsTradePaneRow() || !scheme)
    CStockTradeRec::GetItemMetrics(pDrawArgs, pMetrics);
  else
    GetItemMetricsScheme(pDrawArgs, pMetrics);
  // A new row stands out until its mark goes.
  if (IsMarked()) {
    // Set after the base or scheme drawing, which would otherwise replace the mark's colours.
    pMetrics->clrForeground = RGB(255, 255, 255);
    // A COLORREF holds blue, green, red from the high byte down, so 0x6A240A is red 10, green 36,
    // blue 106, a dark blue.
    pMetrics->clrBackground = 0x6A240A;
  }
}

// The colour stays on the shared cell until it is set again. A column that colours some rows must
// therefore set a colour for the others too, or they would inherit the last one. An index without
// a cell does nothing.
void CQuickReportRow::SetItemColor(int nItemIndex, COLORREF clr) {
  if (CXTPReportRecordItem* item = GetItem(nItemIndex)) item->SetTextColor(clr);
}

// The index is checked before GetItem. A cell of another class, or one that does not ask for
// trimming, gets the price with all its decimals.
CString CQuickReportRow::PriceText(int nItemIndex, double dPrice, int nDecimals) {
  auto* item = nItemIndex < GetItemCount() ? dynamic_cast<CQuickRecordItemNumber*>(GetItem(nItemIndex)) : nullptr;
  return item && item->GetTrimZeros() ? Trimmed(dPrice, nDecimals) : Price(dPrice, nDecimals);
}

// Sets a colour in both cases, so the red of a refused order does not carry over to the next row
// drawn.
void CQuickReportRow::SetStatusColor(int nItemIndex, const COrder& o) {
  SetItemColor(nItemIndex, Accepted(o) ? RowDefaultColor() : RGB(255, 0, 0));
}

// ---- securities orders

CQuickStockAuthQuery::CQuickStockAuthQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane)
    : CQuickReportRow(std::move(pOrder), nTradePane, FALSE) {
  // Items 0 to 19 in the order of ColumnText's cases. The check box (2), the buttons (3 and 19)
  // and item 18 have no case there and get an empty text.
  AddItem(Text());
  AddItem(new CQuickRecordItemType(""));
  AddItem(Check());
  // Securities orders offer cancel, change of price and taking off volume; the futures list leaves
  // out 6903 and the overseas list keeps the cancel alone.
  AddItem(new CZephtRecItemActionList({{6901, 4}, {6902, 5}, {6903, 10}}, 19, TRUE));
  AddItem(new CReportRecordItemProdID("", ""));
  AddItem(new CQuickRecordItemType(""));
  AddItem(Text());
  for (int i = 7; i <= 11; ++i) AddItem(Number());
  AddItem(new CRecordItemVirtualText("", hOwner));
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Number());
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Text());
  AddItem(Text());
  AddItem(new CZephtRecItemActionList2({{6914, 12}}, 74, 32, 16, 38));
}

void CQuickStockAuthQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // Takes the text colour from the scheme before ColumnText runs; without a scheme m_clrText keeps
  // its value.
  if (pDrawArgs && pDrawArgs->pControl && pDrawArgs->pControl->GetPaintManager())
    if (IColorScheme* scheme = GetColorScheme(pDrawArgs->pControl)) m_clrText = scheme->GetColor(21);
  // Goes first because it sets the mark that FinishMetrics tests. Its result is not looked at, so
  // the normal drawing is done for a cell without text too.
  SetCellText(pDrawArgs, pMetrics);
  FinishMetrics(pDrawArgs, pMetrics);
}

// Volumes are printed in the order's unit. The order comes from the entry, not from the record's
// own m_pOrder, which does not follow the row being drawn.
CString CQuickStockAuthQuery::ColumnText(const CQuickListEntry& entry, int nItemIndex) {
  const COrder& o = *entry.pOrder;
  int v = o.m_nVol, c = o.m_nCancelVol;
  // Odd lots count a negative cancel as volume taken back.
  if ((o.m_nTradeType == 1 || o.m_nTradeType == 11) && c < 0) {
    // With a volume of 5 and a cancel of -2, v becomes 7 and c becomes 0, so columns 8 and 9 are
    // worked out from 7 and column 14 from 0.
    v = o.m_nVol - c;
    c = 0;
  }
  switch (nItemIndex) {
    case 0: return OrderNo(o);
    case 1: return GetTradeTypeText(o.m_nTradeType);
    case 4: return o.FormatSymbolString();
    case 5:
      SetSideColor(5, o.m_cBS);
      return CTradeFormatUtil::FormatStockTypeString(o, 7);
    case 6: return CTradeFormatUtil::GetCondString(o.m_cTIF);
    // A price of 0 means there is no figure to print, so the name of the price type takes its
    // place.
    case 7: return o.m_dPrice != 0 ? PriceText(7, o.m_dPrice, o.m_nPriceDecimal) : GetPriceTypeText(o);
    case 8: return Volume(o, v);
    // Volume less cancels; fills are not taken off here, unlike column 7 of the futures list.
    case 9: return Volume(o, v - c);
    case 10: return Volume(o, o.m_nMatchVol);
    case 11: return o.m_dMatchPrice > 0 ? PriceText(11, o.m_dMatchPrice, o.m_nPriceDecimal) : CString("--");
    case 12: {
      // Red unless the order was accepted. For accepted orders the fills are compared with volume
      // less cancels: of 10 ordered and 2 cancelled, 8 are open, so 8 filled takes the first
      // colour, 3 filled the second and none the row's default.
      COLORREF clr = RGB(255, 0, 0);
      if (Accepted(o)) {
        const int open = o.m_nVol - o.m_nCancelVol;
        clr = o.m_nMatchVol == open                  ? COLORREF(0x2422ED)
              : o.m_nMatchVol > 0 && o.m_nMatchVol < open ? COLORREF(0x4DA3F8)
                                                          : RowDefaultColor();
      }
      SetItemColor(12, clr);
      return OrderStateText(o);
    }
    // The times are whole seconds, so the milliseconds are printed as ".000".
    case 13: return Stamp(o, o.m_tCreate, "%H:%M:%S", 0);
    case 14: return Volume(o, c);
    case 15: return Stamp(o, o.m_tUpdate, "%Y/%m/%d %H:%M:%S", 0);
    case 16: return TradeDate(o.m_nTDate);
    case 17: return SourceText(o, 1);
    default: return CString();
  }
}

// ---- futures and options orders

CQuickFutOptAuthQuery::CQuickFutOptAuthQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane)
    : CQuickReportRow(std::move(pOrder), nTradePane, FALSE) {
  // Items 0 to 16, matching ColumnText's cases; the check box (1) and the buttons (2 and 16) have
  // no text.
  AddItem(Text());
  AddItem(Check());
  AddItem(new CZephtRecItemActionList({{6901, 4}, {6902, 5}}, 19, TRUE));
  AddItem(new CReportRecordItemProdID("", ""));
  AddItem(Text());
  for (int i = 5; i <= 9; ++i) AddItem(Number());
  AddItem(new CRecordItemVirtualText("", hOwner));
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Number());
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Text());
  AddItem(new CZephtRecItemActionList2({{6914, 12}}, 74, 32, 16, 38));
}

// For trade types 8 and 10 the second leg's side decides. This reads the record's own order, not
// the entry being drawn.
COLORREF CQuickFutOptAuthQuery::GetSideColor() const {
  if (m_pOrder && (m_pOrder->m_nTradeType == 8 || m_pOrder->m_nTradeType == 10))
    return GetColor(m_pOrder->m_cBS2 == 'B' ? 39 : m_pOrder->m_cBS2 == 'S' ? 40 : 4);
  return CStockTradeRec::GetSideColor();
}

// Futures/options and overseas orders: white, by side once reported, the
// order colour while nothing was reported nor filled.
void CQuickReportRow::OrderStateMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                        XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // Black text, set before ColumnText runs.
  m_clrText = 0;
  // Stops here when no text was found, leaving the colours as they came in.
  if (!SetCellText(pDrawArgs, pMetrics)) return;
  // Neither the base nor the scheme draws these rows, so the background is chosen here in full. A
  // report flag other than 0 wins and colours by side; a flag of 0 with no fills takes colour 4; a
  // flag of 0 with some fills stays white.
  pMetrics->clrBackground = RGB(255, 255, 255);
  const CQuickListEntry entry = DrawnEntry(pDrawArgs);
  if (!entry) return;
  const COrder& o = *entry.pOrder;
  if (o.m_nReportFlag != 0)
    pMetrics->clrBackground = GetColor(o.m_cBS == 'B' ? 39 : o.m_cBS == 'S' ? 40 : 4);
  else if (o.m_nMatchVol == 0)
    pMetrics->clrBackground = GetColor(4);
  // FinishMetrics is not called on this path, so the mark's colours are applied here, last, over
  // the background chosen above.
  if (IsMarked()) {
    pMetrics->clrForeground = RGB(255, 255, 255);
    pMetrics->clrBackground = 0x6A240A;
  }
}

void CQuickFutOptAuthQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  OrderStateMetrics(pDrawArgs, pMetrics);
}

CString CQuickFutOptAuthQuery::ColumnText(const CQuickListEntry& entry, int nItemIndex) {
  const COrder& o = *entry.pOrder;
  const bool secondLeg = entry.nLeg != 0;
  // A second-leg line repeats only the symbol and the side; the figures stand once, on the first
  // line.
  if (secondLeg && nItemIndex != 3 && nItemIndex != 4) return CString();
  const int unit = Unit(o);
  switch (nItemIndex) {
    case 0: return OrderNo(o);
    case 3: return secondLeg ? SecondLegSymbol(o) : COrderUtil::FormatSymbolString(o.m_strSymbolID, "", 0);
    case 4: {
      // The side is passed on explicitly so that text and colour both follow the leg being drawn.
      const char side = secondLeg ? o.m_cBS2 : o.m_cBS;
      SetSideColor(4, side);
      return CTradeFormatUtil::FormatFutOptTypeString(o, side, 7);
    }
    // Only price type 4 with a price of 0 is replaced by a string. Any other type prints its price
    // even when it is 0, which a spread or an option can be quoted at.
    case 5: return o.m_nPriceType != 4 || o.m_dPrice != 0 ? PriceText(5, o.m_dPrice, o.m_nPriceDecimal)
                                                          : CStrUtil::LoadResourceString(37229);
    case 6: return Int(o.m_nVol / unit);
    // What is still open: with a unit of 1, 10 ordered less 2 cancelled and 3 filled shows 5. The
    // subtraction is done before the division, so just one rounding takes place.
    case 7: return Int((o.m_nVol - o.m_nCancelVol - o.m_nMatchVol) / unit);
    case 8: return Int(o.m_nMatchVol / unit);
    // Without a fill price there is no average to show, so dashes stand in for 0.
    case 9: return o.m_dMatchPrice > 0 ? PriceText(9, o.m_dMatchPrice, o.m_nPriceDecimal) : CString("--");
    case 10:
      SetStatusColor(10, o);
      return OrderStateText(o);
    case 11: return Stamp(o, o.m_tCreate, "%H:%M:%S");
    case 12: return Int(o.m_nCancelVol / unit);
    case 13: return Stamp(o, o.m_tUpdate, "%H:%M:%S");
    case 14: return TradeDate(o.m_nTDate);
    case 15: return SourceText(o, 2);
    default: return CString();
  }
}

// ---- overseas orders

CQuickOverseasAuthQuery::CQuickOverseasAuthQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane)
    : CQuickReportRow(std::move(pOrder), nTradePane, FALSE) {
  // Items 0 to 16, matching ColumnText's cases; the check box (0) and the cancel button (1) have
  // no text.
  AddItem(Check());
  AddItem(new CZephtRecItemActionList({{6901, 4}}, 38, TRUE));
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Text());
  AddItem(new CQuickRecordItemType(""));
  AddItem(Text());
  AddItem(new CReportRecordItemProdID("", ""));
  AddItem(Amount());
  AddItem(Number());
  AddItem(Text());
  AddItem(Text());
  AddItem(Amount());
  AddItem(Amount());
  AddItem(Number());
  AddItem(Text());
  AddItem(new CRecordItemVirtualText("", hOwner));
  AddItem(new CXTPReportRecordItemNumber(0));
}

void CQuickOverseasAuthQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  OrderStateMetrics(pDrawArgs, pMetrics);
}

CString CQuickOverseasAuthQuery::ColumnText(const CQuickListEntry& entry, int nItemIndex) {
  const COrder& o = *entry.pOrder;
  const int unit = Unit(o);
  switch (nItemIndex) {
    case 2: return Stamp(o, o.m_tCreate, "%H:%M:%S");
    case 3: return OrderNo(o);
    case 4:
      SetSideColor(4, o.m_cBS);
      return OverseasSideText(o);
    case 5: return o.m_strExchange;
    case 6: return o.FormatSymbolString();
    case 7: return Int(o.m_nVol / unit);
    // String 39128 stands for a missing figure, here a price of 0 and in column 13 a fill price of
    // 0 or less.
    case 8: return o.m_dPrice != 0 ? PriceText(8, o.m_dPrice, o.m_nPriceDecimal) : CStrUtil::LoadResourceString(39128);
    case 9: return o.m_strCurrency;
    // Price type 6 has its own string; all other types share 61219.
    case 10: return CStrUtil::LoadResourceString(o.m_nPriceType == 6 ? 61220 : 61219);
    case 11: return Int(o.m_nMatchVol / unit);
    case 12: return Int(o.m_nCancelVol / unit);
    case 13: return o.m_dMatchPrice > 0 ? PriceText(13, o.m_dMatchPrice, o.m_nPriceDecimal)
                                  : CStrUtil::LoadResourceString(39128);
    case 14: return SourceText(o, 0);
    case 15:
      SetStatusColor(15, o);
      return OrderStateText(o);
    case 16: return Int(o.m_nPriceType);
    default: return CString();
  }
}

// ---- fills

void CQuickReportRow::FillMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // A new fill stands out by its mark's colours, as a new order does; the
  // selection stays the user's, so the row chosen shows as chosen.
  SetCellText(pDrawArgs, pMetrics);
  // Reads the mark that SetCellText has just set, so the two calls cannot change places.
  FinishMetrics(pDrawArgs, pMetrics);
}

// TRUE makes the row read the fill list. The window handle is not used, since the fills have no
// cell that needs it.
CQuickStockMatchQuery::CQuickStockMatchQuery(std::unique_ptr<COrder> pOrder, HWND, int nTradePane)
    : CQuickReportRow(std::move(pOrder), nTradePane, TRUE) {
  // Nine plain cells, items 0 to 8 of ColumnText.
  for (int i = 0; i < 9; ++i) AddItem(new CXTPReportRecordItemText(""));
}

void CQuickStockMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  FillMetrics(pDrawArgs, pMetrics);
}

CString CQuickStockMatchQuery::ColumnText(const CQuickListEntry& entry, int nItemIndex) {
  const COrder& o = *entry.pOrder;
  switch (nItemIndex) {
    case 0: return OrderNo(o);
    case 1: return GetTradeTypeText(o.m_nTradeType);
    case 2: {
      // The code is formatted first as a test: when it comes out empty the cell stays empty,
      // otherwise the full symbol text is shown.
      CString code = COrderUtil::FormatSymbolString(o.m_strSymbolID, "", 0);
      return code.IsEmpty() ? code : o.FormatSymbolString();
    }
    case 3:
      SetSideColor(3, o.m_cBS);
      return CTradeFormatUtil::FormatStockTypeString(o, 7);
    // The price is trimmed before ConvertNumber sees it, whatever kind of cell the column has.
    case 4: return COrderUtil::ConvertNumber(Trimmed(o.m_dPrice, o.m_nPriceDecimal), -1);
    case 5: return Volume(o, o.m_nVol);
    case 6: return Stamp(o, o.m_tMatch, "%H:%M:%S", 0);
    case 7: {
      CString s;
      // Rounded to a whole number: 1234.6 prints 1235.
      s.Format("%.0f", o.m_dAmount);
      return s;
    }
    case 8: return SourceText(o, 1);
    default: return CString();
  }
}

CQuickFutOptMatchQuery::CQuickFutOptMatchQuery(std::unique_ptr<COrder> pOrder, HWND, int nTradePane)
    : CQuickReportRow(std::move(pOrder), nTradePane, TRUE) {
  // Items 0 to 7, matching ColumnText's cases.
  AddItem(Text());
  AddItem(new CReportRecordItemProdID("", ""));
  AddItem(Text());
  AddItem(Text());
  AddItem(Number());
  AddItem(Number());
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Text());
}

void CQuickFutOptMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                            XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  FillMetrics(pDrawArgs, pMetrics);
}

CString CQuickFutOptMatchQuery::ColumnText(const CQuickListEntry& entry, int nItemIndex) {
  const COrder& o = *entry.pOrder;
  const bool secondLeg = entry.nLeg != 0;
  // A second-leg line leaves out the order number, the offset and the time, which belong to the
  // whole fill.
  if (secondLeg && nItemIndex != 1 && nItemIndex != 3 && nItemIndex != 4 && nItemIndex != 5 && nItemIndex != 7)
    return CString();
  switch (nItemIndex) {
    case 0: return OrderNo(o);
    case 1: return secondLeg ? SecondLegSymbol(o) : COrderUtil::FormatSymbolString(o.m_strSymbolID, "", 0);
    case 2: {
      // Indexed by the offset, so the range test below guards the table: 2 gives 37278, while 4 or
      // a negative value gives an empty text.
      static const UINT kIds[] = {37276, 37277, 37278, 37369};
      return o.m_nOffset >= 0 && o.m_nOffset <= 3 ? CStrUtil::LoadResourceString(kIds[o.m_nOffset]) : CString();
    }
    case 3: {
      const char side = secondLeg ? o.m_cBS2 : o.m_cBS;
      SetSideColor(3, side);
      return CTradeFormatUtil::FormatFutOptTypeString(o, side, 7);
    }
    case 4: {
      // The first leg uses the order's own decimals; the second leg's price is printed with three.
      if (!secondLeg) return Price(o.m_dPrice, o.m_nPriceDecimal);
      CString s;
      s.Format("%.3f", o.m_dPrice2);
      return s;
    }
    // The filled quantity as it is, not divided by the volume unit as the order list does.
    case 5: return Int(o.m_nMatchVol);
    case 6: {
      // The cell keeps the fill's full date and time as its own text.
      if (auto* item = dynamic_cast<CZephtBaseRecItemDateTime*>(GetItem(6)))
        item->SetCaption(Stamp(o, o.m_tMatch, "%Y/%m/%d %H:%M:%S"));
      // Only the clock time is drawn. As the record is shared, the caption set above belongs to
      // the row whose time was asked for last.
      return Stamp(o, o.m_tMatch, "%H:%M:%S");
    }
    case 7: return o.m_strCurrency;
    default: return CString();
  }
}

CQuickOverseasMatchQuery::CQuickOverseasMatchQuery(std::unique_ptr<COrder> pOrder, HWND, int nTradePane)
    : CQuickReportRow(std::move(pOrder), nTradePane, TRUE) {
  // Items 0 to 11, matching ColumnText's cases.
  AddItem(Text());
  AddItem(Number());
  AddItem(new CReportRecordItemProdID("", ""));
  AddItem(Text());
  AddItem(Number());
  AddItem(Amount());
  AddItem(new CZephtBaseRecItemDateTime());
  AddItem(Amount());
  AddItem(Amount());
  for (int i = 9; i <= 11; ++i) AddItem(Text());
}

void CQuickOverseasMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                              XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // Black text, set before the cell's text and colours are worked out.
  m_clrText = 0;
  FillMetrics(pDrawArgs, pMetrics);
}

CString CQuickOverseasMatchQuery::ColumnText(const CQuickListEntry& entry, int nItemIndex) {
  const COrder& o = *entry.pOrder;
  // Declared ahead of the switch because two cases format into it.
  CString s;
  switch (nItemIndex) {
    case 0: return OrderNo(o);
    case 1: s.Format("%.2f", o.m_dAmount); return s;
    case 2: return o.FormatSymbolString();
    case 3:
      SetSideColor(3, o.m_cBS);
      return OverseasSideText(o);
    // Uses Price directly, so the decimals are kept even though the cell is made by Number.
    case 4: return o.m_dPrice != 0 ? Price(o.m_dPrice, o.m_nPriceDecimal) : CStrUtil::LoadResourceString(39128);
    // The fill's own volume, not divided by the unit, whereas the overseas order list divides.
    case 5: return Int(o.m_nVol);
    case 6: return Stamp(o, o.m_tMatch, "%H:%M:%S");
    // The further amount and count of an overseas fill: its fee and its fill number here.
    case 7: s.Format("%.2f", o.m_dFee); return s;
    case 8: return Int(o.m_nMatchNo);
    case 9: return o.m_strExchange;
    case 10: return o.m_strCurrency;
    case 11: return SourceText(o, 0);
    default: return CString();
  }
}
