/*
 * MFC's runtime class information lets the pane create this table by name.
 */
#include "ReportTickQuoteWnd.h"

IMPLEMENT_DYNCREATE(CReportTickQuoteWnd, CTickQuoteWnd)
