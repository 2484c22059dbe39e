#include "KChartOverlayPage.h"

#include "KChartModeData.h"

CKChartModeData* CKChartOverlayPage::Data() const { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); }
