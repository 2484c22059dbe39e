#include "MiniTradeDlgReport.h"

IMPLEMENT_DYNCREATE(CMiniTradeDlgReport, CQuickReportView)
