#pragma once
// CTickStockIndexWnd: the Hong Kong module view's first index window, a
// one-line quote of an entry of the index lists with its choice menu, like
// the industry window beside it but starting at the first entry.
#include "TickIndexWnd.h"

class CTickStockIndexWnd : public CTickIndustryWnd {
  DECLARE_DYNCREATE(CTickStockIndexWnd)

 public:
  CTickStockIndexWnd() { m_nCurrent = 0; }
};
