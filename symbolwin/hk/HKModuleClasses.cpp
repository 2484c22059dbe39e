#include "HKModuleClasses.h"

#include "TickBidAskWnd.h"
#include "TickCreditRateWnd.h"
#include "TickHKBrokerWnd.h"

void RegisterHKModuleClasses() {
  (void)RUNTIME_CLASS(CTickBidAskWnd);
  (void)RUNTIME_CLASS(CTickHKBrokerWnd);
  (void)RUNTIME_CLASS(CTickCreditRateWnd);
}
