#include "ZephAlertMgr.h"

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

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
