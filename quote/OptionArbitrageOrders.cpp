// The option grids' cell actions. A quote field's cell asks the main frame
// for its quick action (the field's order); the arbitrage columns 1001 and
// 1003 prepare the trade they price: the strike's call and put against the
// month's futures, so many option pairs per futures contract as the
// multipliers give.
#include <Order.h>
#include <OrderUtil.h>
#include <zephStock.h>

#include <afxwin.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "OptionPaneWnd.h"
#include "ZephAppBase.h"

namespace {
constexpr UINT kPendingNotice = 61086;

// The letters before a code's first digit ("TXO" of "TXO202701C23000.TF").
CString ProductCodeOf(const CString& strID) {
  int n = 0;
  while (n < strID.GetLength() && !std::isdigit(static_cast<unsigned char>(strID[n])) && strID[n] != '.' &&
         strID[n] != '*')
    n++;
  return strID.Left(n);
}

// Field 2 of a table-12 record: the product's contract multiplier.
int MultiplierOf(const CString& strProduct) {
  CStringArray rec;
  if (strProduct.IsEmpty() || !CStockKey::GetInfoStringArray(12, strProduct, &rec) || rec.GetSize() < 3) return 0;
  return std::atoi(rec[2]);
}
}  // namespace

int COptionPaneWnd::GetLegRatio(const CString& strFuturesID, const CString& strSeriesID) {
  CStockKey::AddInfoData(12);
  const int futures = MultiplierOf(ProductCodeOf(strFuturesID));
  const int series = MultiplierOf(ProductCodeOf(strSeriesID));
  return futures > 0 && series > 0 ? futures / series : 0;
}

BOOL COptionPaneWnd::FillOrderLeg(CStockKey* pKey, char cSide, const CString& strPrice, int nQty,
                                  const CString& strService, COrder& order) {
  if (!pKey || (cSide != 'B' && cSide != 'S')) return FALSE;
  int kind = -1;
  switch (pKey->GetSymbolType()) {
    case 1: kind = 0; break;                                // securities
    case 6: kind = pKey->GetSubType() == 1 ? 6 : 1; break;  // futures spread, futures
    case 9: kind = 2; break;                                // options
    case 12: kind = 5; break;                               // emerging market
    case 16: kind = 4; break;                               // overseas
    default: return FALSE;
  }
  order = COrder();
  CString id;
  if (!pKey->GetReadID(id) || id.IsEmpty()) pKey->GetID(id);
  CString converted, name;
  if (COrderUtil::ConvertSymbol(kind, id, converted, name) && !converted.IsEmpty()) id = converted;
  pKey->GetID(order.m_strSymbolID);
  if (order.m_strSymbolID.IsEmpty()) order.m_strSymbolID = id;
  order.m_strSymbolName = name;
  order.m_nDealKind = kind;
  order.m_cBS = cSide;
  order.m_nVol = nQty;
  order.m_nPriceDecimal = std::max(pKey->GetDecimalPt(), 0);
  // The legs carry the prices the grid shows: a limit order at them.
  order.m_dPrice = std::atof(strPrice);
  order.m_strTSID = strService;
  return TRUE;
}

BOOL COptionPaneWnd::BuildArbitrageOrders(int nColumnID, int nChainRow, std::vector<COrder>& out) {
  out.clear();
  if ((nColumnID != 1001 && nColumnID != 1003) || !m_pChain) return FALSE;
  const CString callID = RowSeriesID(TRUE, nChainRow), putID = RowSeriesID(FALSE, nChainRow);
  CStockKey* pCall = callID.IsEmpty() ? nullptr : m_poolQuote.GetPoolStockKey(callID);
  CStockKey* pPut = putID.IsEmpty() ? nullptr : m_poolQuote.GetPoolStockKey(putID);
  if (!pCall || !pPut) return FALSE;
  CStockKey* pFutures = m_strSelSymbol.IsEmpty() ? nullptr : m_poolKeys.GetPoolStockKey(m_strSelSymbol);
  if (!pFutures) {
    g_ZephLog(256).Write("COptionPaneWnd::BuildArbitrageOrders - no key of the futures %s",
                         static_cast<LPCSTR>(m_strSelSymbol));
    return FALSE;
  }
  const int ratio = GetLegRatio(m_strSelSymbol, callID);
  if (ratio <= 0) {
    g_ZephLog(256).Write("COptionPaneWnd::BuildArbitrageOrders - no whole leg ratio of %s to %s",
                         static_cast<LPCSTR>(m_strSelSymbol), static_cast<LPCSTR>(callID));
    return FALSE;
  }
  // 1001 buys the synthetic long (call at its ask, put sold at its bid) and
  // sells the futures at its bid; 1003 the reverse.
  const BOOL longLeg = nColumnID == 1001;
  CString callPrice, putPrice;
  pCall->GetFieldString(longLeg ? 50 : 49, callPrice);
  pPut->GetFieldString(longLeg ? 49 : 50, putPrice);
  if (callPrice.IsEmpty() || callPrice == "--" || putPrice.IsEmpty() || putPrice == "--") return FALSE;
  const CString service = GetOptionPaneHooks().fnDockingPaneLayoutName ? GetOptionPaneHooks().fnDockingPaneLayoutName(this)
                                                                        : CString();
  COrder call, put, futures;
  if (!FillOrderLeg(pCall, longLeg ? 'B' : 'S', callPrice, ratio, service, call) ||
      !FillOrderLeg(pPut, longLeg ? 'S' : 'B', putPrice, ratio, service, put))
    return FALSE;
  pFutures->UpdateQuote();
  int decimals = 0;
  const long price = COrderUtil::GetFitPriceLong2(pFutures, longLeg ? 'B' : 'S', decimals);
  if (price == 0 || price == static_cast<long>(0x80000000u)) return FALSE;
  CString text;
  text.Format("%.*f", std::max(decimals, 0), price / std::pow(10.0, decimals));
  if (!FillOrderLeg(pFutures, longLeg ? 'S' : 'B', text, 1, service, futures)) return FALSE;
  out = {call, put, futures};
  return TRUE;
}

void* COptionPaneWnd::DoGridCellAction(BOOL bCall, int nRow, int nCol, int nHover) {
  if (!IsInitialized() || !m_pChain || m_nShowType == 4 || m_nType != 1) return nullptr;
  const int chainRow = m_pChain->topRow + nRow;
  const int id = ColumnIDOfGrid(bCall, nCol);
  const CString seriesID = RowSeriesID(bCall, chainRow);
  CStockKey* pKey = seriesID.IsEmpty() ? nullptr : m_poolQuote.GetPoolStockKey(seriesID);
  if (id < 0 || !pKey) return nullptr;
  const OptionPaneHooks& h = GetOptionPaneHooks();
  if (id < 1000) return h.fnShowSymbolQuickInfo ? h.fnShowSymbolQuickInfo(this, pKey, id, nHover) : nullptr;
  if (id != 1001 && id != 1003) return nullptr;
  // The user hears first of a notice still pending on the data or the rights.
  if (!nHover && h.fnTakePendingNotice && h.fnTakePendingNotice(this)) {
    CString text;
    text.LoadString(kPendingNotice);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  double value = kSpreadMissing;
  CalcArbitrageCell(chainRow, id, FALSE, &value);
  if (value == kSpreadMissing || !h.fnDoSymbolAction) return nullptr;
  CString strValue;
  strValue.Format("%.*f", std::max(pKey->GetDecimalPt(), 0), value);
  CPtrArray orders;
  if (!nHover) {
    std::vector<COrder> legs;
    if (!BuildArbitrageOrders(id, chainRow, legs)) return nullptr;
    for (const COrder& o : legs) orders.Add(new COrder(o));
  }
  return h.fnDoSymbolAction(this, pKey, id, nHover, strValue, &orders);
}
