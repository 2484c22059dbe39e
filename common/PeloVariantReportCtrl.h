#pragma once
// A report grid whose cells may hold several values stacked one above the
// other: CPeloReportRecordItemVariant carries a small record of sub-items
// and draws, measures and sorts them as one cell; the grid's rows grow to
// fit the stacks. Made by class name only.
#include <afxtempl.h>

#include "ZephtReportCtrl.h"

class CPeloVariantReportCtrl : public CZephtReportCtrl {
  DECLARE_DYNCREATE(CPeloVariantReportCtrl)

 public:
  CXTPReportRow* CreateRow() override;
  // Raises *pnWidth to the widest caption of the item in pColumn (every
  // sub-item of a stacked one); no button width for combo items.
  void MeasureItemWidth(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int* pnWidth) override;
};

// As high as the tallest stack of its record (or the toolkit's height).
class CPeloVariantReportRow : public CXTPReportRow {
 public:
  int GetHeight(CDC* pDC, int nWidth) override;
};

class CPeloReportRecordItemVariant : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CPeloReportRecordItemVariant)

 public:
  CPeloReportRecordItemVariant() = default;

  // Appends the sub-item (taken over) with its band height; 0 or less: an
  // equal share of the cell. Answers the item.
  CXTPReportRecordItem* AddSubItem(CXTPReportRecordItem* pItem, int nHeight = 0);
  // Null outside 0 .. count - 1.
  CXTPReportRecordItem* GetSubItem(int nIndex) const;
  int GetSubItemHeight(int nIndex) const;
  CXTPReportRecord* GetSubRecord() { return &m_subRecord; }
  int GetSubItemCount() const { return m_subRecord.GetItemCount(); }

  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  // Captions decide against a stack of fewer than two; anything else sorts first (-1).
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

 private:
  CXTPReportRecord m_subRecord;
  CArray<int, int> m_arrHeights;
};
