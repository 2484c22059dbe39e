#include "FinanceGridModels.h"

#include <OrderHelper.h>
#include <ZephtRecItem.h>
#include <zephStock.h>

#include <cstdlib>

#include "AuthMatchReportCtrl.h"
#include "ReportShared.h"
#include "ReportText.h"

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
  const int index = ItemIndexOf(pItem);
  if (index < 0 || index >= GetItemCount()) return clrDefault;
  const int type = m_order.m_nOrderType;
  return Color(type == 5 ? 165 : type == 6 ? 166 : 1);
}

double CFinanceRecBase::Ratio() const {
  return CreditRatio(m_order.m_nOrderType, m_order.m_dLast, m_order.m_nMatchVol, int(m_order.m_dFigure[3]),
                     int(m_order.m_dFigure[6]));
}

CXTPReportRecordItem* CFinanceRecBase::AddDateCell() {
  if (m_order.m_tMatch <= 0) {
    auto* item = new CXTPReportRecordItemDateTime(COleDateTime());
    item->SetCaption("--");
    return AddItem(item);
  }
  // The trading library keeps the exchange's times (UTC+8).
  const CTime when(time_t(m_order.m_tMatch) + 8 * 3600);
  const COleDateTime at(when.GetGmtTm()->tm_year + 1900, when.GetGmtTm()->tm_mon + 1, when.GetGmtTm()->tm_mday,
                        when.GetGmtTm()->tm_hour, when.GetGmtTm()->tm_min, when.GetGmtTm()->tm_sec);
  auto* item = new CXTPReportRecordItemDateTime(at);
  item->SetFormatString("%Y/%m/%d");
  item->SetTooltip(when.FormatGmt("%Y/%m/%d %H:%M:%S"));
  return AddItem(item);
}

CXTPReportRecordItem* CFinanceRecBase::AddRatioCell(double dRatio, BOOL bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(dRatio, "%.2f", -1, "%", "", 0);
  item->SetBlankIfZero(bBlankIfZero);
  return AddItem(item);
}

void CFinanceRecBase::BuildCells(BOOL bDetail) {
  AddSymbolCell();
  AddTextCell(CreditTypeText(m_order.m_nOrderType));
  AddItem(new CReportRecordItemNumber(double(m_order.m_nMatchVol / VolUnit()), -1, "", "", 0));
  // A fill shows its price and date, a position its opening date.
  if (bDetail) AddPriceCell(m_order.m_dMatchPrice);
  AddDateCell();
  for (int cell : {3, 6}) AddItem(new CReportRecordItemNumber(double(int(m_order.m_dFigure[cell])), -1, "", "", 0));
  AddRatioCell(m_order.m_dFigure[10], FALSE);
  CXTPReportRecordItem* ratio = AddRatioCell(0, TRUE);
  AddCurrentPriceCell();
  static_cast<CReportRecordItemNumber*>(ratio)->SetValue(Ratio());
}

IMPLEMENT_DYNCREATE(CFinanceQueryPreRec, CFinanceRecBase)

CFinanceQueryPreRec::CFinanceQueryPreRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : CFinanceRecBase(order, pKey, std::move(selector)) {
  BuildCells(FALSE);
}

IMPLEMENT_DYNCREATE(CFinanceDetailPreRec, CFinanceRecBase)

CFinanceDetailPreRec::CFinanceDetailPreRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
    : CFinanceRecBase(order, pKey, std::move(selector)) {
  BuildCells(TRUE);
}

// ---- the models

namespace {

const CMatchModelSpec kQuerySpec = {10, 50140, "CFinanceQueryPreData",
                                    {50150, 50151, 1, 50154, 50155, 50156, 50157, 50158, 50159},
                                    {0, 1, 2, 1, 2, 2, 2, 2, 2},
                                    {161, 159, 160, 162, 163, 164},
                                    {151, 152, 153, 154, 155, 156, 157, 158}};
const CMatchModelSpec kDetailSpec = {12, 50140, "CFinanceDetailPreData",
                                     {50150, 50151, 1, 50153, 50154, 50155, 50156, 50157, 50158, 50159},
                                     {0, 1, 2, 2, 1, 2, 2, 2, 2, 2},
                                     {161, 159, 160, 162, 163, 164},
                                     {151, 152, 153, 154, 155, 156, 157, 158}};

}  // namespace

CFinanceGridModel::CFinanceGridModel(BOOL bDetail, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
    : CMatchGridModel(bDetail ? kDetailSpec : kQuerySpec, pControl, pFonts), m_bDetail(bDetail) {}

BOOL CFinanceGridModel::BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) {
  if (!m_pControl || !m_pControl->GetSafeHwnd() || !pHelper || !pPool) return FALSE;
  for (const CCredit& c : pHelper->ViewLayoutCredit()) {
    COrder o;
    if (!o.ImportOrder(c) || o.m_strSymbolID.IsEmpty()) continue;
    o.m_strSymbolID = ToProgramSymbolId(o.m_strSymbolID);
    pPool->AddPoolStockKey(o.m_strSymbolID, 0, 1, 1);
    CStockKey* key = pPool->GetPoolStockKey(o.m_strSymbolID);
    if (m_bDetail)
      m_pControl->AddRecord(new CFinanceDetailPreRec(o, key, selector));
    else
      m_pControl->AddRecord(new CFinanceQueryPreRec(o, key, selector));
  }
  return TRUE;
}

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
  const int priceCol = m_bDetail ? 9 : 8, ratioCol = m_bDetail ? 8 : 7;
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CFinanceRecBase*>(records->GetAt(i));
    if (!rec) continue;
    COrder* o = rec->GetOrder();
    if (o->m_nDealKind == 3 || o->m_nDealKind == 6) continue;
    if (lpszSymbol && o->m_strSymbolID != lpszSymbol) continue;
    CStockKey* key = pPool ? pPool->GetPoolStockKey(o->m_strSymbolID) : nullptr;
    if (!key) continue;
    key->UpdateQuote();
    CString text = "--";
    if (key->GetFieldString(48, text) == kStockNoValue || text.IsEmpty()) text = "--";
    auto* price = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(priceCol));
    auto* ratio = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(ratioCol));
    if (!price || !ratio) continue;
    if (price->GetCaption(nullptr) == text) continue;
    o->m_dLast = std::atof(text);
    price->SetValue(o->m_dLast);
    price->SetCaption(text);
    ratio->SetValue(rec->Ratio());
    changed = TRUE;
  }
  if (changed) m_pControl->RedrawControl();
  return changed;
}
