/*
 * Builds the cells of the holding grids, one row per holding. A constructor reads the holding it
 * is given, adds its cells in column order through the Add helpers and, as its last shared step,
 * calls TakeCopy so the row has its own COrder. A null holding leaves a row with no cells and no
 * copy. For a spread position the row also adds a child whose order pointer is the parent's copy,
 * so only the parent may delete it. The order of the Add calls is the order of the cells, so it
 * must follow the grid's columns.
 */
#include "QuickHoldingRows.h"

#include <XTPReportRecordItemVariant.h>

#include "StrUtil.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "ZephtRecItem.h"

namespace {
// A side that is neither B nor S takes the third string, 37142.
CString SideText(char cSide) { return CStrUtil::LoadResourceString(cSide == 'B' ? 37143 : cSide == 'S' ? 37144 : 37142); }
}  // namespace

// Only a row that owns its order deletes it; a spread's child has m_bOwnsOrder FALSE, so the
// shared copy is deleted once.
CQuickHoldingRec::~CQuickHoldingRec() {
  if (m_bOwnsOrder) delete m_pOrder;
  // Cleared before the base destructors run, so they find no pointer to the deleted order.
  m_pOrder = nullptr;
  // A spread child shows this row's copy: it must not outlive it with the link.
  if (HasChildren())
    for (int i = 0; i < GetChilds()->GetCount(); ++i)
      if (auto* child = dynamic_cast<CStockTradeRec*>(GetChilds()->GetAt(i))) child->SetOrder(nullptr);
}

// The row works on its own COrder, so writes to it, such as the spread's side below, do not reach
// the caller's holding. A null holding gives a null order.
void CQuickHoldingRec::TakeCopy(const std::shared_ptr<COrder>& pOrder) {
  SetOrder(pOrder ? new COrder(*pOrder) : nullptr);
}

// SpanExcluding keeps the text before the first dot: "ABC.X" gives "ABC", and a symbol without a
// dot stays whole.
CXTPReportRecordItem* CQuickHoldingRec::AddProduct(const COrder& order, int nFlag) {
  // Flag 1: the symbol with its name; 0 the code alone.
  CString text = nFlag ? order.FormatSymbolString() : order.m_strSymbolID.SpanExcluding(".");
  return AddItem(new CReportRecordItemProdID(text, ""));
}

// A zero shows as an empty cell unless bBlank is FALSE, which the spread's child uses so that its
// volume is printed in any case.
CXTPReportRecordItem* CQuickHoldingRec::AddNumber(double dValue, BOOL bBlank) {
  auto* item = new CReportRecordItemNumber(dValue, -1, "", "", 0);
  if (bBlank) item->SetBlankIfZero(TRUE);
  return AddItem(item);
}

// The link covers the caption from its first character to its last, so the value must be set
// before the length is taken: a caption of five characters gives a link of length 5.
CXTPReportRecordItem* CQuickHoldingRec::AddLinked(double dValue, BOOL bLink) {
  auto* item = new CReportRecordItemNumber(0.0, -1, "", "", 0);
  item->SetValue(dValue);
  if (bLink) item->AddHyperlink(new CXTPReportHyperlink(0, item->GetCaption(nullptr).GetLength()));
  item->SetBlankIfZero(TRUE);
  return AddItem(item);
}

// The opposite side is read from m_cBS2 only for trade types 8 and 10; with another type bOpposite
// still gives the order's own side as text.
CXTPReportRecordItem* CQuickHoldingRec::AddSide(const COrder& order, BOOL bOpposite) {
  const char side = bOpposite && (order.m_nTradeType == 8 || order.m_nTradeType == 10) ? order.m_cBS2 : order.m_cBS;
  auto* item = new CXTPReportRecordItemText(SideText(side));
  AddItem(item);
  SetSideTextColor(item, &order, bOpposite);
  return item;
}

// The link colour belongs to the grid's paint manager, not to the cell, so it is set again for
// each linked cell. The scheme must fill in the metrics first, because clrForeground is read from
// them.
void CQuickHoldingRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  GetItemMetricsScheme(pDrawArgs, pMetrics);
  // Linked cells look like the other cells of their row.
  if (pDrawArgs && pDrawArgs->pItem && pDrawArgs->pItem->GetHyperlinksCount() > 0 && pDrawArgs->pControl &&
      pDrawArgs->pControl->GetPaintManager() && pMetrics)
    pDrawArgs->pControl->GetPaintManager()->m_clrHyper.SetCustomValue(pMetrics->clrForeground);
}

CModeViewStockHoldingTT3Rec::CModeViewStockHoldingTT3Rec(std::shared_ptr<COrder> pOrder) {
  if (!pOrder) return;
  const COrder& o = *pOrder;
  // Converts a quantity with GetTT3 for this order before it is shown.
  auto T = [&](int q) { return static_cast<double>(CTradeFormatUtil::GetTT3(o, q)); };
  const int* Q = o.m_nHoldQ;
  const int* H = o.m_nHoldH;  // H440 at 0, H444 at 1, ... H484 at 11
  AddProduct(o, 1);
  AddLinked(T(Q[0]));
  AddNumber(T(Q[2]));
  AddNumber(T(Q[3]));
  AddNumber(T(Q[4]));
  AddNumber(T(Q[5]));
  // Each quantity is converted on its own and then summed: 10 - 2 + 3 shows 11.
  AddNumber(T(Q[0]) - T(Q[5]) + T(Q[3]));
  AddLinked(T(H[0]));
  AddNumber(T(H[2]));
  // The link goes to the larger of H[3] and H[11], compared before conversion: with 5 and 2 this
  // cell is the link, with 2 and 5 the later one is, and with equal values neither is.
  AddLinked(T(H[3]), H[3] > H[11]);
  AddNumber(T(H[4]));
  AddNumber(T(H[5]));
  AddNumber(T(H[1]));
  AddLinked(T(H[6]));
  AddNumber(T(H[8]));
  AddNumber(T(H[9]));
  AddNumber(T(H[10]));
  AddLinked(T(H[11]), H[3] < H[11]);
  AddNumber(T(H[7]));
  TakeCopy(pOrder);
}

// Reads the R quantities alone and shows them without conversion.
CModeViewStockHoldingTT1Rec::CModeViewStockHoldingTT1Rec(std::shared_ptr<COrder> pOrder) {
  if (!pOrder) return;
  AddProduct(*pOrder, 1);
  AddLinked(pOrder->m_nHoldR[0]);
  AddNumber(pOrder->m_nHoldR[1]);
  TakeCopy(pOrder);
}

// Adds the Q and R quantities of the same index, unconverted: Q[0] = 2000 and R[0] = 300 show
// 2300.
CModeViewStockHoldingTT9Rec::CModeViewStockHoldingTT9Rec(std::shared_ptr<COrder> pOrder) {
  if (!pOrder) return;
  const int* Q = pOrder->m_nHoldQ;
  const int* R = pOrder->m_nHoldR;
  AddProduct(*pOrder, 1);
  AddLinked(Q[0] + R[0]);
  // Index 1 comes last because the list gives the column order, not the order of the array.
  for (int i : {2, 3, 4, 5, 1}) AddNumber(Q[i] + R[i]);
  TakeCopy(pOrder);
}

CModeViewHKStockHoldingRec::CModeViewHKStockHoldingRec(std::shared_ptr<COrder> pOrder) {
  if (!pOrder) return;
  const int* Q = pOrder->m_nHoldQ;
  AddItem(new CXTPReportRecordItemText(pOrder->m_strExchange));
  AddProduct(*pOrder, 1);
  for (int i : {0, 2, 3, 4, 5}) AddNumber(Q[i]);
  // The same sum as in the TT3 row, here on unconverted quantities: 5 + 20 - 4 shows 21.
  AddLinked(Q[3] + Q[0] - Q[5]);
  TakeCopy(pOrder);
}

CModeViewPashkaHoldingRec::CModeViewPashkaHoldingRec(std::shared_ptr<COrder> pOrder) {
  if (!pOrder) return;
  AddProduct(*pOrder, 1);
  for (int i : {0, 1, 2}) AddLinked(pOrder->m_nHoldQ[i]);
  TakeCopy(pOrder);
}

CModeViewFutOptOIRec::CModeViewFutOptOIRec(std::shared_ptr<COrder> pOrder) {
  if (!pOrder) return;
  AddProduct(*pOrder, 0);
  AddSide(*pOrder, FALSE);
  AddLinked(pOrder->m_nVol);
  // The average price, the floating profit the list keeps following the
  // quotes (empty until it has figured it) and the profit taken.
  AddNumber(pOrder->m_dAvgPrice);
  // The cell is added even before there is a profit, so that the realised profit stays in the
  // sixth column.
  AddItem(new CXTPReportRecordItemVariant(0));
  AddNumber(pOrder->m_dRealised);
  TakeCopy(pOrder);
  // From here on the code works on the row's copy; a position that is not a spread is finished at
  // this point.
  COrder* copy = GetOrder();
  if (!copy || (copy->m_nTradeType != 8 && copy->m_nTradeType != 10)) return;
  // The second leg's side (Q0) becomes the copy's opposite side (Q5).
  copy->m_nHoldQ[5] = copy->m_nHoldQ[0];
  // AddSide reads m_cBS2 for the child's side cell, so it must be set before that cell is made.
  // GetSideColor reads Q5 instead, so both are filled.
  copy->m_cBS2 = static_cast<char>(copy->m_nHoldQ[0]);
  auto* child = new CModeViewFutOptOIRec;
  CString leg = copy->m_strSymbolID2.SpanExcluding(".");
  if (!copy->m_strSymbolName2.IsEmpty()) leg += " " + copy->m_strSymbolName2;
  child->AddItem(new CReportRecordItemProdID(leg, ""));
  child->AddSide(*copy, TRUE);
  // FALSE keeps a zero volume visible in the child.
  child->AddNumber(copy->m_nVol, FALSE);
  child->AddNumber(copy->m_dAvgPrice2);
  // The profits are the spread's, on its own row; the child still needs a
  // cell under every column, or those columns keep the grid's bare ground.
  while (child->GetItemCount() < GetItemCount()) child->AddItem(new CXTPReportRecordItemText(""));
  GetChilds()->Add(child);
  // The child borrows the parent's copy; the parent's destructor takes this link away again.
  child->SetOrder(copy);
}

// Parent and child hold the same copy, so both answer with the colour of the second leg's side: 39
// for B, 40 for S, 4 for anything else.
COLORREF CModeViewFutOptOIRec::GetSideColor() const {
  const COrder* o = GetOrder();
  if (o && (o->m_nTradeType == 8 || o->m_nTradeType == 10))
    return GetColor(o->m_nHoldQ[5] == 'B' ? 39 : o->m_nHoldQ[5] == 'S' ? 40 : 4);
  return CStockTradeRec::GetSideColor();
}
