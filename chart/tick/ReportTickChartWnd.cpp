/*
 * Gives the report chart class its runtime creation by name.
 */
#include "ReportTickChartWnd.h"

IMPLEMENT_DYNCREATE(CReportTickChartWnd, CTickChartWnd)
