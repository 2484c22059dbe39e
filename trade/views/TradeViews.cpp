/*
 * Builds a local table of pointers to the run-time classes of ten view types and returns how many
 * are non-null.
 */
#include "TradeViews.h"

#include "ViewBasketKinds.h"
#include "ViewHoldingSell.h"
#include "ViewStrategy.h"
#include "ViewStrategyDeal.h"

int RegisterTradeViews() {
  // RUNTIME_CLASS takes the address of a class's static CRuntimeClass, which ties the view's
  // object file into the link.
  const CRuntimeClass* classes[] = {RUNTIME_CLASS(CViewTrade), RUNTIME_CLASS(CViewTradeM), RUNTIME_CLASS(CViewBromTradeM),
                                    RUNTIME_CLASS(CViewTradeMEmerge),
                                    RUNTIME_CLASS(CViewBromStockHoldingSell), RUNTIME_CLASS(CViewWendStockHoldingSell),
                                    RUNTIME_CLASS(CViewWendStockHoldingBuy), RUNTIME_CLASS(CViewWendStockHoldingEqual),
                                    RUNTIME_CLASS(CViewStrategy), RUNTIME_CLASS(CViewStrategyDeal)};
  int count = 0;
  for (const CRuntimeClass* cls : classes) count += cls ? 1 : 0;
  return count;
}
