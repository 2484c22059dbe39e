#pragma once
// CSingleOrderCancelRank: the ten largest single orders cancelled so far
// today on a mainland market, buy side and sell side, from the ranking
// symbols "03AB.SH"/"03AA.SH" ("03BB.SH"/"03BA.SH" for the second market):
// rank, name, when, shares and the order's price. It looks and behaves as
// the accumulated cancel rank (selector, two tables side by side or stacked,
// links and the symbol menu); only its lists and columns differ.
#include "AccOrderCancelRank.h"

class CSingleOrderCancelRank : public CAccOrderCancelRank {
  DECLARE_DYNCREATE(CSingleOrderCancelRank)

 public:
  // The pane kind of the ranking of the largest single cancellations.
  static constexpr int kKind = 49;
  CSingleOrderCancelRank();

  CString GetTableTitle(int nTable) const override;
  CString GetListSymbolId(int nChoice, int t) const override;
};
