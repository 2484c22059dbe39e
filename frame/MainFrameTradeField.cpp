// A quote field double-clicked in a single-symbol window: an order at its
// price in the docking trade pane.
#include <DealMgr.h>
#include <Order.h>
#include <TradeSetting.h>
#include <zephStock.h>

#include <algorithm>

#include "MainFrame.h"

UINT CMainFrame::GetTradeFieldCommand(int nField) { return CTradePaneMgr::GetQuickOrderCommand(nField); }

BOOL CMainFrame::HandleTradeField(CStockKey* pKey, int nField, int nFlag, int) {
  const UINT nCommand = GetTradeFieldCommand(nField);
  if (!pKey || !nCommand || !m_bTradePanesMade) return FALSE;
  // The user may turn picking a price into an order off.
  if (const CTradePriceSetting* setting = DealMgr() ? DealMgr()->GetTradeSetting() : nullptr)
    if (!setting->GetPriceToOrder()) return FALSE;
  CString strID;
  if (!pKey->GetID(strID) || !m_tradePanes.CanTakeSymbol(strID)) return FALSE;
  // The trading cursor: a double click here puts an order at this price.
  if (nFlag == 1) return m_tradePanes.CanDropSymbol(pKey->GetSymbolType(), strID, nField);
  const BOOL bOdd = nCommand == 6727 || nCommand == 6728;
  int price = pKey->GetField(nField);
  for (int fallback : {bOdd ? 228 : 48, bOdd ? 850 : 6}) {
    if (price != kStockNoValue && price != 0) break;
    price = pKey->GetField(fallback);
  }
  // No price to take: the market's.
  const double dPrice = price != kStockNoValue && price != 0 && price != 999999999
                            ? static_cast<double>(price) / std::max(1, pKey->GetDecimalBase())
                            : ORDER_MARKET_PRICE;
  if (!m_tradePanes.SetOrderSymbol(pKey->GetSymbolType(), pKey->GetSubType(), strID, dPrice)) return FALSE;
  return SendSymbolOrder(nCommand, -1);
}

BOOL CMainFrame::SendSymbolOrder(UINT nCommand, int nHint) {
  if (!m_tradePanes.SendOrderToTradePane(nCommand, nullptr, nHint)) return FALSE;
  // A whole-lot buy or sell also shows the ordered symbol on the active page.
  if (nCommand == 6725 || nCommand == 6726 || nCommand == 6729 || nCommand == 6730) {
    const CString symbol = m_tradePanes.GetPreparedProductID();
    if (!symbol.IsEmpty()) SendMessage(WM_SYMBOL_MSG_525, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(symbol)), 0);
  }
  return TRUE;
}
