/*
 * Keeps the Hong Kong module's window classes in the linked program, so that they can be made from
 * a run-time class name. One start-up function lists their CRuntimeClass objects and asks MFC for
 * each by its name; it creates no window and keeps no result. A class that is made only by name
 * may have no other reference to pull its object file out of a library, which is why it has to
 * stand in the list.
 */
#include "HKModuleClasses.h"

#include "HKModuleVariants.h"
#include "HKModuleViewWnd.h"
#include "HKPageWnd.h"
#include "TickBidAskWnd.h"
#include "TickChartHKModuleWnd.h"
#include "TickChartTSSelectWnd.h"
#include "TickCreditRateWnd.h"
#include "TickHKBrokerWnd.h"
#include "TickHKWnd.h"
#include "TickKHKModuleWnd.h"
#include "TickQuoteHKModuleWnd.h"
#include "TickStockIndexWnd.h"
#include "TickSymbolInfoWnd.h"
#include "TickTSHKModuleWnd.h"

void RegisterHKModuleClasses() {
  // Looked up by name, so the linker keeps every class the module makes by name.
  static const CRuntimeClass* const kByName[] = {RUNTIME_CLASS(CTickBidAskWnd),     RUNTIME_CLASS(CTickHKBrokerWnd),
                                                 RUNTIME_CLASS(CTickCreditRateWnd), RUNTIME_CLASS(CTickSymbolInfoWnd),
                                                 RUNTIME_CLASS(CHKPageWnd),         RUNTIME_CLASS(CHKModuleViewWnd),
                                                 RUNTIME_CLASS(CTickQuoteHKModule_1Wnd),
                                                 RUNTIME_CLASS(CTickQuoteHKModuleWnd),
                                                 RUNTIME_CLASS(CTickTSHKModuleWnd),
                                                 RUNTIME_CLASS(CTickRSInfoHKModuleWnd),
                                                 RUNTIME_CLASS(CTickHKModulePVHTableWnd1),
                                                 RUNTIME_CLASS(CTickHKModuleDerivedWnd),
                                                 RUNTIME_CLASS(CTickHKModuleCompareWnd),
                                                 RUNTIME_CLASS(CTickBATableHKModuleWnd),
                                                 RUNTIME_CLASS(CTickNewsHKModuleWnd),
                                                 RUNTIME_CLASS(CTickStockIndexWnd),
                                                 RUNTIME_CLASS(CTickChartTSSelectWnd),
                                                 RUNTIME_CLASS(CTickChartHKModuleWnd),
                                                 RUNTIME_CLASS(CTickKHKModuleWnd),
                                                 RUNTIME_CLASS(CTickHKWnd)};
  // Reading each entry gives the table a use at run time; an unused static array could be dropped
  // together with its references. The pointer found is discarded, so a repeated call changes
  // nothing.
  for (const CRuntimeClass* cls : kByName) (void)CRuntimeClass::FromName(cls->m_lpszClassName);
}
