#include "KChartMainPage.h"

#include "KChartModeData.h"

CKChartModeData* CKChartMainChartPage::Data() const { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); }
