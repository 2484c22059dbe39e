#include "TradePaneSite.h"

#include "TradePane.h"

CString CTradePaneSite::GetActiveTradePaneName() {
  CTradePane* pPane = m_pMgr->GetActiveTradePaneObj();
  return pPane ? pPane->GetName() : CString();
}
