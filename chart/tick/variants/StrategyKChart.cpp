/*
 * Runs a K chart window on a pooled stock key and feeds it quote notices. Creation registers the
 * window, takes the key and starts its tick update; later notices pass a symbol filter before they
 * reach OnVeltDataNotify. The key is looked up by m_strSymbol at each use, so the symbol must stay
 * the same from creation to destruction.
 */
#include "StrategyKChart.h"

#include <cstring>

#include "StockMgr2.h"
#include "TAObj.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CStrategyKChart, CTickKWnd)

BEGIN_MESSAGE_MAP(CStrategyKChart, CTickKWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
END_MESSAGE_MAP()

CStrategyKChart::CStrategyKChart() = default;

CStrategyKChart::~CStrategyKChart() {
  // The key outlives OnDestroy and is given back here, only if OnCreate obtained it.
  if (m_bPooled) StockMgr()->DelPoolStockKey(m_strSymbol);
}

CStockKey* CStrategyKChart::GetStockKey() { return m_bPooled ? StockMgr()->GetPoolStockKey(m_strSymbol) : nullptr; }

CDC* CStrategyKChart::GetMemDC(int cx, int cy, BOOL bRecreate) { return m_offscreen.GetDC(cx, cy, bRecreate); }

int CStrategyKChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickKWnd::OnCreate(lpCreateStruct) == -1) return -1;
  StockMgr()->AddNotifyWnd(this);
  m_bPooled = StockMgr()->AddPoolStockKey(m_strSymbol, 0) != nullptr;
  if (CStockKey* pKey = GetStockKey()) UpdateKeyTick(pKey, GetKFreq(pKey, &m_data), 0, 0);
  return 0;
}

void CStrategyKChart::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(this);
  CTickKWnd::OnDestroy();
}

// Clicks, moves and keys reach no drawing tool here.
void CStrategyKChart::OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }
void CStrategyKChart::OnMouseMove(UINT nFlags, CPoint point) { CWnd::OnMouseMove(nFlags, point); }
void CStrategyKChart::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CWnd::OnKeyDown(nChar, nRepCnt, nFlags); }

LRESULT CStrategyKChart::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
  return 0;
}

void CStrategyKChart::OnDataNotify(int nKind, const void* pRecord) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_hWnd) return;
  // An exchange change concerns every key; other notices name their symbol first.
  BOOL bMatched = nKind == 1 || nKind == 2;
  if (!bMatched && pRecord) {
    const char* rec = static_cast<const char*>(pRecord);
    // At most 20 bytes are read, so a symbol that fills them needs no terminator.
    bMatched = CString(rec, static_cast<int>(strnlen(rec, 20))).CompareNoCase(m_strSymbol) == 0;
  }
  // Kind 8 goes on even for another symbol, with bMatched FALSE; a null record passes only for
  // kinds 1, 2 and 8.
  if (!bMatched && nKind != 8) return;
  OnVeltDataNotify(nKind, pRecord, bMatched);
}

int CStrategyKChart::Refresh(int nFlag) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  const int f = GetKFreq(pKey, &m_data);
  // Flag 0 only queries the frequency; other flags reload and return 1 or 0 for data present.
  if (nFlag == 0) return f;
  FullReload(pKey, f);
  return GetTAObj() && GetTAObj()->GetDataCount() > 0 ? 1 : 0;
}
