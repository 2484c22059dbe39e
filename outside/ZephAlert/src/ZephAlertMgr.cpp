#include "ZephAlertMgr.h"

#include "KorrProxy.h"
#include "ZephLog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

void (*g_fnChangeNotifier)() = nullptr;

void NotifyAlertChange() {
  if (g_fnChangeNotifier) g_fnChangeNotifier();
  else KorrCall("", -1, 36, "");
}

// A price text the user may give: a finite, positive decimal number and nothing else.
BOOL IsPriceText(LPCSTR psz) {
  if (!psz || !*psz) return FALSE;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(psz, &end);
  return errno == 0 && end && !*end && std::isfinite(v) && v > 0;
}

}  // namespace

void CZephAlertMgr::SetChangeNotifier(void (*fn)()) { g_fnChangeNotifier = fn; }

BOOL CZephAlertMgr::AddPriceAlert(LPCSTR lpszSymbolID, LPCSTR lpszPrice) {
  if (!lpszSymbolID || !*lpszSymbolID || !IsPriceText(lpszPrice)) return FALSE;
  {
    CAlertLockGuard guard(AlertWLock, true);
    std::vector<CZephAlertItem>& items = AlertMap[lpszSymbolID];
    for (const CZephAlertItem& it : items)
      if (it.nKind == CZephAlertItem::kPriceKind && it.strValue == lpszPrice) return FALSE;
    CZephAlertItem item;
    item.strValue = lpszPrice;
    items.push_back(item);
  }
  NotifyAlertChange();
  return TRUE;
}

BOOL CZephAlertMgr::RemovePriceAlert(LPCSTR lpszSymbolID, LPCSTR lpszPrice) {
  if (!lpszSymbolID || !*lpszSymbolID) return FALSE;
  size_t removed = 0;
  {
    CAlertLockGuard guard(AlertWLock, true);
    auto found = AlertMap.find(lpszSymbolID);
    if (found == AlertMap.end()) return FALSE;
    std::vector<CZephAlertItem>& items = found->second;
    const size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const CZephAlertItem& it) {
                                 return it.nKind == CZephAlertItem::kPriceKind &&
                                        (!lpszPrice || it.strValue == lpszPrice);
                               }),
                items.end());
    removed = before - items.size();
    if (items.empty()) AlertMap.erase(found);
  }
  if (removed) NotifyAlertChange();
  return removed > 0;
}

void CZephAlertMgr::CopyPriceAlerts(LPCSTR lpszSymbolID, std::vector<CString>* pOut) const {
  pOut->clear();
  if (!lpszSymbolID) return;
  auto found = AlertMap.find(lpszSymbolID);
  if (found == AlertMap.end()) return;
  for (const CZephAlertItem& it : found->second)
    if (it.nKind == CZephAlertItem::kPriceKind && it.nState == CZephAlertItem::kActiveState && it.bEnabled)
      pOut->push_back(it.strValue);
}

CZephAlertMgr::CZephAlertMgr(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CZephAlertMgr::~CZephAlertMgr() = default;

BOOL CZephAlertMgr::Init(LPCSTR lpszDataFolder, LPCSTR lpszAppID, CWnd* pOwner, LPCSTR lpszSoundFolder) {
  if (!lpszDataFolder || !*lpszDataFolder || !lpszSoundFolder || !*lpszSoundFolder) {
    Log()(8).Write("ZephAlert Init - a folder is missing");
    return FALSE;
  }
  if (pOwner && !::IsWindow(pOwner->GetSafeHwnd())) {
    Log()(8).Write("ZephAlert Init - the owner is no window");
    return FALSE;
  }
  m_strDataFolder = lpszDataFolder;
  m_strSoundFolder = lpszSoundFolder;
  m_strAppID = lpszAppID ? lpszAppID : "";
  m_pAlertOwner = pOwner;
  m_bStarted = TRUE;
  return TRUE;
}

void CZephAlertMgr::Fini() {
  m_bStarted = FALSE;
  m_conditions.clear();
  m_pending.clear();
  m_pAlertOwner = nullptr;
}

LRESULT CZephAlertMgr::OnVeltSDataNotify(WPARAM, LPARAM) {
  if (m_bStarted) ++m_nNotifies;
  return 0;
}

BOOL CZephAlertMgr::FilterAlertMsg(MSG*) { return FALSE; }

void CZephAlertMgr::AlertIdleProc() {
  if (!m_bStarted || m_pending.empty()) return;
  std::vector<PendingOrder> pending;
  pending.swap(m_pending);
  for (const PendingOrder& p : pending) OrderFromAlert(p.key.c_str(), p.cPriceFlag, p.dPrice, p.nSide);
}

BOOL CZephAlertMgr::SetLumoAlertConditionInfo(LPCSTR lpszSymbolKey, LPCSTR lpszCondition) {
  if (!m_bStarted || !lpszSymbolKey || !*lpszSymbolKey) return FALSE;
  if (!lpszCondition || !*lpszCondition) m_conditions.erase(lpszSymbolKey);
  else m_conditions[lpszSymbolKey] = lpszCondition;
  return TRUE;
}

void CZephAlertMgr::QueueAlertOrder(LPCSTR lpszSymbolKey, char cPriceFlag, double dPrice, int nSide) {
  if (!m_bStarted || !lpszSymbolKey) return;
  m_pending.push_back(PendingOrder{lpszSymbolKey, cPriceFlag, dPrice, nSide});
}

BOOL CZephAlertMgr::AddAlertHistDlg(void* pOwner) {
  if (!pOwner) return FALSE;
  for (void* p : m_histOwners)
    if (p == pOwner) return FALSE;
  m_histOwners.push_back(pOwner);
  return TRUE;
}

BOOL CZephAlertMgr::RemoveAlertHistDlg(void* pOwner) {
  for (auto it = m_histOwners.begin(); it != m_histOwners.end(); ++it)
    if (*it == pOwner) {
      m_histOwners.erase(it);
      return TRUE;
    }
  return FALSE;
}

BOOL CZephAlertMgr::GetNewStockKey() {
  m_bStockKey = TRUE;
  return TRUE;
}
