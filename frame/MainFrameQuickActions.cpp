// The quick actions of a symbol's quote field (a quote table's item, an
// option grid's cell): the field's order in the trade pane, or a prepared
// set of orders (an arbitrage's legs) sent together once confirmed.
#include <Order.h>
#include <zephCommon.h>
#include <zephStock.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MainFrame.h"
#include "ZephAppBase.h"

namespace {
constexpr UINT kConfirmLegs = 43458;  // "%s" the legs, one a line

CString LegText(const COrder& o) {
  CString side;
  side.LoadString(o.m_cBS == 'B' ? 43417 : 43421);  // 買進, 賣出
  CString text;
  text.Format("%s %s %d @ %.*f", static_cast<LPCSTR>(side), static_cast<LPCSTR>(o.m_strSymbolID), o.m_nVol,
              std::max(o.m_nPriceDecimal, 0), o.m_dPrice);
  return text;
}
}  // namespace

void* CMainFrame::ShowSymbolQuickInfo(CStockKey* pKey, int nField, int nHover, int nValue) {
  if (!pKey) return nullptr;
  return HandleTradeField(pKey, nField, nHover ? 1 : 0, nValue) ? this : nullptr;
}

void* CMainFrame::DoSymbolAction(CStockKey* pKey, int nField, int nHover, LPCSTR lpszValue, CPtrArray* pOrders) {
  // The orders are ours to free on every path.
  std::vector<std::unique_ptr<COrder>> owned;
  if (pOrders) {
    for (INT_PTR i = 0; i < pOrders->GetSize(); i++) owned.emplace_back(static_cast<COrder*>(pOrders->GetAt(i)));
    pOrders->RemoveAll();
  }
  if (!pOrders) return ShowSymbolQuickInfo(pKey, nField, nHover, -1);
  if (!m_bTradePanesMade) return nullptr;
  if (nHover) return this;
  if (owned.empty()) return nullptr;
  CString legs;
  for (const auto& o : owned) {
    if (!o) return nullptr;
    legs += (legs.IsEmpty() ? "" : "\n") + LegText(*o);
  }
  CString format, text;
  format.LoadString(kConfirmLegs);
  text.Format(format.IsEmpty() ? "%s" : static_cast<LPCSTR>(format), static_cast<LPCSTR>(legs));
  const BOOL ok = fnConfirmOrders ? fnConfirmOrders(this, text)
                                  : zephShowMessageStr(GetSafeHwnd(), text, MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (!ok) return nullptr;
  CPtrArray send;
  for (const auto& o : owned) send.Add(o.get());
  g_ZephLog(8).Write("CMainFrame::DoSymbolAction - %d legs of %s sent", static_cast<int>(send.GetSize()),
                     lpszValue ? lpszValue : "");
  return m_tradePanes.SendOrders(send) ? this : nullptr;
}

CString GetDockingPaneLayoutName(CMainFrame* pFrame) {
  return pFrame ? CTradePaneMgr::GetActivePaneTSID(pFrame->GetDockingPaneManager()) : CString();
}
