#include "PeloVariantReportCtrl.h"

#include <algorithm>

#include <OrderUtil.h>
#include <new>

IMPLEMENT_DYNCREATE(CPeloVariantReportCtrl, CZephtReportCtrl)
IMPLEMENT_DYNAMIC(CPeloReportRecordItemVariant, CXTPReportRecordItem)

CXTPReportRow* CPeloVariantReportCtrl::CreateRow() { return new (std::nothrow) CPeloVariantReportRow; }

void CPeloVariantReportCtrl::MeasureItemWidth(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int* pnWidth) {
  if (!pColumn || !pRecord || !pnWidth || !GetPaintManager() || !m_hWnd) return;
  CXTPReportRecordItem* pItem = pRecord->GetItem(pColumn);
  if (!pItem) return;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetPaintManager()->GetTextFont());
  auto measure = [&](CXTPReportRecordItem* p) {
    if (!p) return;
    const CString strText = COrderUtil::ConvertNumber((LPCSTR)p->GetCaption(pColumn), -1);
    if (!strText.IsEmpty()) *pnWidth = std::max(*pnWidth, static_cast<int>(dc.GetTextExtent(strText).cx));
  };
  if (auto* pVariant = dynamic_cast<CPeloReportRecordItemVariant*>(pItem)) {
    for (int i = 0; i < pVariant->GetSubItemCount(); i++) measure(pVariant->GetSubItem(i));
  } else {
    measure(pItem);
  }
  dc.SelectObject(pOld);
}

int CPeloVariantReportRow::GetHeight(CDC* pDC, int nWidth) {
  const int nOwn = CXTPReportRow::GetHeight(pDC, nWidth);
  CXTPReportRecord* pRecord = GetRecord();
  if (!pDC || !pRecord) return nOwn;
  int nStack = 0;
  for (int i = 0; i < pRecord->GetItemCount(); i++) {
    auto* pVariant = dynamic_cast<CPeloReportRecordItemVariant*>(pRecord->GetItem(i));
    if (!pVariant) continue;
    int nSum = 0;
    for (int k = 0; k < pVariant->GetSubItemCount(); k++) {
      const CString strCaption = pVariant->GetSubItem(k)->GetCaption(nullptr);
      if (strCaption.IsEmpty()) continue;
      SIZE size{};
      ::GetTextExtentPoint32A(pDC->GetSafeHdc(), strCaption, strCaption.GetLength(), &size);
      nSum += size.cy + 4;
    }
    nStack = std::max(nStack, nSum);
  }
  return std::max(nOwn, nStack);
}

CXTPReportRecordItem* CPeloReportRecordItemVariant::AddSubItem(CXTPReportRecordItem* pItem, int nHeight) {
  if (!pItem) return nullptr;
  m_arrHeights.Add(nHeight);
  return m_subRecord.AddItem(pItem);
}

CXTPReportRecordItem* CPeloReportRecordItemVariant::GetSubItem(int nIndex) const {
  return nIndex >= 0 && nIndex < m_subRecord.GetItemCount() ? m_subRecord.GetItem(nIndex) : nullptr;
}

int CPeloReportRecordItemVariant::GetSubItemHeight(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arrHeights.GetSize() ? m_arrHeights[nIndex] : 0;
}

void CPeloReportRecordItemVariant::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                 XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pMetrics) return;
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportPaintManager* pPaint = pDrawArgs->pControl->GetPaintManager();
  const int nCount = GetSubItemCount();
  if (!pPaint || nCount == 0) return;
  const CRect rcCell = pDrawArgs->rcItem;
  const int nFormat = pDrawArgs->nTextAlign;
  pDrawArgs->nTextAlign |= DT_SINGLELINE | DT_VCENTER;
  const BOOL bPrinting = pDC->IsPrinting();
  int nTop = rcCell.top;
  for (int i = 0; i < nCount; i++) {
    const int nStored = GetSubItemHeight(i);
    const int nHeight = nStored > 0 ? nStored : (rcCell.bottom - rcCell.top) / nCount;
    const int nBottom = nTop + nHeight;
    pDrawArgs->rcItem.SetRect(rcCell.left, nTop, rcCell.right, nBottom);
    CRgn rgn;
    if (!bPrinting && rgn.CreateRectRgn(rcCell.left, nTop - 1, rcCell.right, nBottom)) pDC->SelectClipRgn(&rgn);
    CXTPReportRecordItem* pSub = GetSubItem(i);
    XTP_REPORTRECORDITEM_METRICS metrics;
    pSub->GetItemMetrics(pDrawArgs, &metrics);
    metrics.strText = pSub->GetCaption(pDrawArgs->pColumn);
    if (metrics.pFont == nullptr) metrics.pFont = pMetrics->pFont;
    if (metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT) pDC->SetTextColor(metrics.clrForeground);
    pPaint->DrawItemCaption(pDrawArgs, &metrics);
    if (!bPrinting) pDC->SelectClipRgn(nullptr);
    rgn.DeleteObject();
    nTop = nBottom;
  }
  // The two bits go back as they were toggled in.
  pDrawArgs->nTextAlign = nFormat;
  pDrawArgs->rcItem = rcCell;
}

int CPeloReportRecordItemVariant::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* pOther = dynamic_cast<CPeloReportRecordItemVariant*>(pItem);
  if (pOther && pOther->GetSubItemCount() < 2) return CXTPReportRecordItem::Compare(pColumn, pItem);
  return -1;
}
