#include "TickChildClasses.h"

#include "TickBestBuySellWnd.h"
#include "TickChild.h"
#include "TickQuoteWnd.h"
#include "TickTSWnd.h"

void RegisterTickChildClasses() {
  CTickChildClassTable::Register(0, RUNTIME_CLASS(CTickPlaceholderWnd));
  CTickChildClassTable::Register(2, RUNTIME_CLASS(CTickQuoteWnd));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
  CTickChildClassTable::Register(30, RUNTIME_CLASS(CTickBestBuySellWnd));
}
