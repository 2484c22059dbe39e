#include "KChartModeData.h"

IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)
