#pragma once
// The rows of the quick-report pane's holding grids: stock holdings in three
// quantity views, Hong Kong holdings, one broker's own layout and futures
// and options open interest (a spread position gets a child row for its
// second leg). Each row builds its cells once from the holding it is given
// and keeps its own copy of the order, which the row deletes with itself.
#include <memory>

#include "StockTradeRec.h"

class CQuickHoldingRec : public CStockTradeRec {
 public:
  ~CQuickHoldingRec() override;
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;

 protected:
  // The copy of the holding the row keeps (once its cells are added).
  void TakeCopy(const std::shared_ptr<COrder>& pOrder);
  CXTPReportRecordItem* AddProduct(const COrder& order, int nFlag);
  CXTPReportRecordItem* AddNumber(double dValue, BOOL bBlank = TRUE);
  // A number whose whole text is a link (bLink FALSE: a plain number).
  CXTPReportRecordItem* AddLinked(double dValue, BOOL bLink = TRUE);
  CXTPReportRecordItem* AddSide(const COrder& order, BOOL bOpposite);
  BOOL m_bOwnsOrder = TRUE;
};

class CModeViewStockHoldingTT3Rec : public CQuickHoldingRec {
 public:
  explicit CModeViewStockHoldingTT3Rec(std::shared_ptr<COrder> pOrder);
};
class CModeViewStockHoldingTT1Rec : public CQuickHoldingRec {
 public:
  explicit CModeViewStockHoldingTT1Rec(std::shared_ptr<COrder> pOrder);
};
class CModeViewStockHoldingTT9Rec : public CQuickHoldingRec {
 public:
  explicit CModeViewStockHoldingTT9Rec(std::shared_ptr<COrder> pOrder);
};
class CModeViewHKStockHoldingRec : public CQuickHoldingRec {
 public:
  explicit CModeViewHKStockHoldingRec(std::shared_ptr<COrder> pOrder);
};
class CModeViewPashkaHoldingRec : public CQuickHoldingRec {
 public:
  explicit CModeViewPashkaHoldingRec(std::shared_ptr<COrder> pOrder);
};
class CModeViewFutOptOIRec : public CQuickHoldingRec {
 public:
  // The child row of a spread position: it shows its parent's copy.
  CModeViewFutOptOIRec() { m_bOwnsOrder = FALSE; }
  explicit CModeViewFutOptOIRec(std::shared_ptr<COrder> pOrder);
  // By the second leg's side for a spread position.
  COLORREF GetSideColor() const;
};
