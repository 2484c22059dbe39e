/*
 * Makes the index window creatable at run time through its class.
 */
#include "TickStockIndexWnd.h"

IMPLEMENT_DYNCREATE(CTickStockIndexWnd, CTickIndustryWnd)
