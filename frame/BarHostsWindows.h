#pragma once
// The windows the bottom bars host: the news bar is info's CNewsBarWnd, the
// match report bar query's CMatchReportBarWnd.
#include <afxwin.h>

#include "MatchReportBarWnd.h"
#include "NewsBarWnd.h"

