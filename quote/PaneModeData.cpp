#include "PaneModeData.h"

#include "ZEVModeData.h"

IMPLEMENT_DYNCREATE(CQuoteModeData, CModeData)
IMPLEMENT_DYNCREATE(COptionModeData, CModeData)
IMPLEMENT_DYNCREATE(CSignalModeData, CModeData)
IMPLEMENT_DYNCREATE(ZEVModeData, CModeData)
