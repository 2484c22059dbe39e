/*
 * Fills and draws one indicator that shows a record's value as columns, and fills another that
 * keeps a running total. Both write through WriteDirect, which also stamps the output bar with the
 * record's date.
 */
#include "RecordColumnIndicators.h"

#include "TAObj.h"

BOOL CTAIndicator2007::Compute(const CTABarArray&, int nCount) {
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    WriteDirect(i, r.date && r.e(0) != 0 ? r.e(0) : kTANoValue, 0, 0);
  }
  return TRUE;
}

int CTAIndicator2007::GetColumnColor(const CTAObj* pObj, int i) {
  const ZephHistData* p = pObj ? pObj->GetBar(i) : nullptr;
  const ZephHistData* q = pObj ? pObj->GetBar(i - 1) : nullptr;
  // Without a bar on either side there is no move to show, so the neutral colour is used.
  if (i == 0 || !p || !q) return 21;
  return p->close < q->close ? 29 : p->close > q->close ? 28 : 21;
}

void CTAIndicator2007::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rc, int nFirst, int nLast, double dMax,
                            double dMin, int nBodyWidth) {
  // Too low a chart draws nothing.
  if (rc.Height() < 30 || dMax <= dMin) return;
  // A colour of -1 makes DrawColumns skip the bar, here when one of its four prices is not above
  // 0.
  DrawColumns(pDC, pObj, rc, 0, 1, nFirst, nLast, dMax, dMin, nBodyWidth, [pObj](int i) {
    const ZephHistData* p = pObj->GetBar(i);
    return p && p->open > 0 && p->high > 0 && p->low > 0 && p->close > 0 ? GetColumnColor(pObj, i) : -1;
  });
}

BOOL CTAIndicator2008::Compute(const CTABarArray&, int nCount) {
  double x = 0;
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    if (!r.date) {
      WriteDirect(i, kTANoValue, kTANoValue, kTANoValue);
      continue;
    }
    // The total survives a gap: 5, then no record, then values 3 and 1 give 7.
    x = r.e(0) - r.e(1) + x;
    WriteDirect(i, x, kTANoValue, kTANoValue);
  }
  return TRUE;
}
