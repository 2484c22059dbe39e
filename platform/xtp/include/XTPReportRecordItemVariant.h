#pragma once
// A report item holding a number it sorts by, shown through its caption.
#include "XTPReportRecordItem.h"

class CXTPReportRecordItemVariant : public CXTPReportRecordItem {
 public:
  explicit CXTPReportRecordItemVariant(double dValue = 0) : m_dValue(dValue) {}
  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }
  int Compare(CXTPReportColumn*, CXTPReportRecordItem* pItem) override {
    const auto* other = dynamic_cast<CXTPReportRecordItemVariant*>(pItem);
    if (!other) return 0;
    return m_dValue < other->m_dValue ? -1 : m_dValue > other->m_dValue ? 1 : 0;
  }

 private:
  double m_dValue;
};
