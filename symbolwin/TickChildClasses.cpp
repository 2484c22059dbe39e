#include "TickChildClasses.h"

#include <utility>

#include "BenchMarkWnd.h"
#include "TickBAOrderQueueWnd.h"
#include "TickSingleBAOrderWnd.h"
#include "TickBAChartWnd.h"
#include "TickBATableWnd.h"
#include "TickDerivedOrdersWnd.h"
#include "TickHTCTableWnd.h"
#include "TickHTSTableWnd.h"
#include "TickMatchStatisticsWnd.h"
#include "TickPVHWnd.h"
#include "TickRSInfoWnd.h"
#include "TickBestBuySellExWnd.h"
#include "F10QuickWatchWnd.h"
#include "OptionReportQuoteWnd.h"
#include "TickChild.h"
#include "TickHtmlPages.h"
#include "TickOpenBAWnd.h"
#include "TickIndexWnd.h"
#include "TickNewsWnd.h"
#include "TickOddLotTradeWnd.h"
#include "TickOddQuoteWnd.h"
#include "TickPreMarketSimWnd.h"
#include "TickQuoteExWnd.h"
#include "AccOrderCancelRank.h"
#include "SingleOrderCancelRank.h"
#include "TotalOrderRank.h"
#include "TransIndustryRank.h"
#include "TickSymbolGridWnd.h"
#include "TickQuoteWnd.h"
#include "TickSimulateWnd.h"
#include "TickTSModulePane.h"
#include "TickTSOddWnd.h"
#include "TickTSWnd.h"

void RegisterTickChildClasses() {
  CTickChildClassTable::Register(0, RUNTIME_CLASS(CTickPlaceholderWnd));
  CTickChildClassTable::Register(2, RUNTIME_CLASS(CTickQuoteWnd));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
  CTickChildClassTable::Register(CTickTSOddWnd::kKind, RUNTIME_CLASS(CTickTSOddWnd));
  CTickChildClassTable::Register(CTickOddQuoteWnd::kKind, RUNTIME_CLASS(CTickOddQuoteWnd));
  CTickChildClassTable::Register(CTickPreMarketSimWnd::kKind, RUNTIME_CLASS(CTickPreMarketSimWnd));
  CTickChildClassTable::Register(CTickStockSimulate::kKind, RUNTIME_CLASS(CTickStockSimulate));
  // The ten-level window: its base's five levels, ten for a granted mainland stock.
  CTickChildClassTable::Register(30, RUNTIME_CLASS(CTickBestBuySellExWnd));
  // Offered by no tab until the analysis windows are built; it keeps the scale.
  CTickChildClassTable::Register(CBenchMarkWnd::kKind, RUNTIME_CLASS(CBenchMarkWnd));
  // The information pages on the pane's HTML view.
  RegisterTickHtmlPages();
  CTickChildClassTable::Register(CF10QuickWatchWnd::kKind, RUNTIME_CLASS(CF10QuickWatchWnd));
  // The symbol's news list.
  CTickChildClassTable::Register(CTickNewsWnd::kKind, RUNTIME_CLASS(CTickNewsWnd));
  // The bid/ask detail table and the index's match statistics.
  CTickChildClassTable::Register(CTickBATableWnd::kKind, RUNTIME_CLASS(CTickBATableWnd));
  CTickChildClassTable::Register(CTickMatchStatisticsWnd::kKind, RUNTIME_CLASS(CTickMatchStatisticsWnd));
  // The price-volume tables: by price and by volume.
  CTickChildClassTable::Register(CTickPVHTableWnd::kKind, RUNTIME_CLASS(CTickPVHTableWnd));
  CTickChildClassTable::Register(CTickPVHTableWnd1::kKind, RUNTIME_CLASS(CTickPVHTableWnd1));
  CTickChildClassTable::Register(CTickPVHChartWnd::kKind, RUNTIME_CLASS(CTickPVHChartWnd));
  CTickChildClassTable::Register(CTickRSInfoWnd::kKind, RUNTIME_CLASS(CTickRSInfoWnd));
  // The derived orders row of a future.
  CTickChildClassTable::Register(CTickDerivedOrdersWnd::kKind, RUNTIME_CLASS(CTickDerivedOrdersWnd));
  // The tick table by the settings' HTType (system pages).
  CTickChildClassTable::Register(CTickHTCTableWnd::kKind, RUNTIME_CLASS(CTickHTCTableWnd));
  CTickChildClassTable::Register(CTickHTSTableWnd::kKind, RUNTIME_CLASS(CTickHTSTableWnd));
  // The running volumes by side through the day.
  CTickChildClassTable::Register(CTickBAChartWnd::kKind, RUNTIME_CLASS(CTickBAChartWnd));
  CTickChildClassTable::Register(CTickOpenBAWnd::kKind, RUNTIME_CLASS(CTickOpenBAWnd));
  // The symbol's derivatives and its comparison group, each a list of live quotes.
  CTickChildClassTable::Register(CTickDerivedWnd::kKind, RUNTIME_CLASS(CTickDerivedWnd));
  CTickChildClassTable::Register(CTickCompareWnd::kKind, RUNTIME_CLASS(CTickCompareWnd));
  // The rankings of a mainland market: orders entered, industries, single and
  // accumulated cancellations.
  for (const auto& [kind, cls] : {std::pair<int, CRuntimeClass*>{CTotalOrderRank::kKind, RUNTIME_CLASS(CTotalOrderRank)},
                                  {CTransIndustryRank::kKind, RUNTIME_CLASS(CTransIndustryRank)},
                                  {CSingleOrderCancelRank::kKind, RUNTIME_CLASS(CSingleOrderCancelRank)},
                                  {CAccOrderCancelRank::kKind, RUNTIME_CLASS(CAccOrderCancelRank)}})
    CTickChildClassTable::Register(kind, cls);
  // Made by class name only: kept in the program and findable by name.
  static const CRuntimeClass* const kByName[] = {RUNTIME_CLASS(CTickBAOrderQueueWnd), RUNTIME_CLASS(CTickBestBuySellWnd),
                                                 RUNTIME_CLASS(CTickQuoteExWnd), RUNTIME_CLASS(CTickOddLotTradeWnd),
                                                 // the index windows of the Hong Kong module view's title strip
                                                 RUNTIME_CLASS(CTickIndexWnd), RUNTIME_CLASS(CTickIndustryWnd),
                                                 // the time-and-sales module's view (module 19)
                                                 RUNTIME_CLASS(CTickTSBaseModuleWnd),
                                                 // a mainland stock's single orders of the one-level book
                                                 RUNTIME_CLASS(CTickSingleBAOrderWnd)};
  for (const CRuntimeClass* cls : kByName) (void)CRuntimeClass::FromName(cls->m_lpszClassName);
  // The option board's call and put quote tables.
  CCallReportTickQuoteWnd::Register();
}
