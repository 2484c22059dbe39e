#include "MiniTradeQuoteWnd.h"

IMPLEMENT_DYNAMIC(CMiniTradeQuoteWnd, CWnd)
