#include "StockMgr.h"

#include <algorithm>
#include <cstring>

#include "KorrProxy.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "VeltProxy.h"
#include "zephStock.h"

CStockMgr* g_pStockMgr = nullptr;

namespace {
BOOL g_bTradeLoginEdition = FALSE;
CString g_strKorrAddress;
CString g_strKorrSecond;
}  // namespace

BOOL IsTradeLoginEdition() { return g_bTradeLoginEdition; }
void SetTradeLoginEdition(BOOL bTradeLogin) { g_bTradeLoginEdition = bTradeLogin; }

BOOL GetCurrentKorrAddress(CString& strAddress, CString& strSecond) {
  strAddress = g_strKorrAddress;
  strSecond = g_strKorrSecond;
  return !strAddress.IsEmpty();
}

void SetCurrentKorrAddress(LPCSTR lpszAddress, LPCSTR lpszSecond) {
  g_strKorrAddress = lpszAddress ? lpszAddress : "";
  g_strKorrSecond = lpszSecond ? lpszSecond : "";
}

CStockMgr::~CStockMgr() {
  if (g_pStockMgr == this) g_pStockMgr = nullptr;
  if (CCheckItemList::GetStockMgr() == this) CCheckItemList::SetStockMgr(nullptr);
  if (m_hWnd) DestroyWindow();
}

BOOL CStockMgr::CreateMgr() {
  LPCSTR cls = AfxRegisterWndClass(0);
  if (!cls || !CreateEx(0, cls, "CStockMgr", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL)) return FALSE;
  CCheckItemList::SetStockMgr(this);
  return TRUE;
}

CString CStockMgr::GetHtmlServer() const {
  if (!KorrIsLogin()) return CString();
  if (!m_strHtmlServer.IsEmpty()) return m_strHtmlServer;
  char host[260] = {0};
  KorrGetHtmlHost(host);
  host[sizeof(host) - 1] = 0;
  return host;
}

BOOL CStockMgr::LookUpSymbolText(int nTable, const CString& strID, const CString& strKey, CString& strOut) const {
  if (!m_pSymbolTableMgr) return FALSE;
  return m_pSymbolTableMgr->LookUpSymbolGetString(nTable, strID, strKey, strOut);
}

BOOL CStockMgr::GetBenchmarkList(const CStockAttr* pAttr, CStockList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (!pAttr || !pAttr->IsAttrValid()) return FALSE;
  BaseAttr* pAttrs = nullptr;
  int nCount = 0;
  if (!VeltGetBaseAttrs(pAttr->GetIDText(), &pAttrs, &nCount, 0) || !pAttrs) return FALSE;
  const bool bKnown = nCount > 0 && pAttrs[0].info.id[0];
  char szBenchmark[sizeof(pAttrs[0].benchmark) + 1] = {0};
  if (bKnown) memcpy(szBenchmark, pAttrs[0].benchmark, sizeof(pAttrs[0].benchmark));
  VeltFreeBuffer(pAttrs);
  if (!bKnown) return FALSE;
  auto* pList = new CStockList;
  if (szBenchmark[0]) pList->Add(szBenchmark, 1);
  *ppList = pList;
  return TRUE;
}

BOOL CStockMgr::GetRelatedSymbolList(const CStockAttr* pKey, int nRelation, CStockList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (!pKey || !pKey->IsAttrValid() || nRelation < 1 || nRelation > 7) return FALSE;
  return zephStockNewRelatedList(pKey->GetIDText(), nRelation, ppList);
}

void CStockMgr::RegisterWindow(HWND hWnd) {
  if (hWnd && std::find(m_windows.begin(), m_windows.end(), hWnd) == m_windows.end()) m_windows.push_back(hWnd);
}

void CStockMgr::UnregisterWindow(HWND hWnd) {
  m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), hWnd), m_windows.end());
}

// The services' notifications go on to every registered window that still lives.
LRESULT CStockMgr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Quote data (1124), data service (1134), message service (1144) and order routing (1154).
  if (message == WM_SERVICE_NOTIFY || message == WM_USER + 100 || message == WM_USER + 120 ||
      message == WM_USER + 130) {
    std::vector<HWND> targets = m_windows;
    for (HWND h : targets)
      if (::IsWindow(h)) ::SendMessageA(h, message, wParam, lParam);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
