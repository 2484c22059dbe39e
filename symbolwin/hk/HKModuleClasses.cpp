#include "HKModuleClasses.h"

#include "TickBidAskWnd.h"

void RegisterHKModuleClasses() { (void)RUNTIME_CLASS(CTickBidAskWnd); }
