// The frame manager's part of the installed programs: its application list,
// the commands that start a registered program or open its help.
#include "FrameMgr.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BOOL CFrameMgr::ReloadAppList(LPCSTR lpszKeyPath, BOOL bRemoveAll) {
  if (bRemoveAll || !m_pAppList->IsEmpty()) m_pAppList->RemoveAllApps();
  const BOOL ok = m_pAppList->LoadFromRegistry(lpszKeyPath);
  Log()(64).Write("CFrameMgr::ReloadAppList - %d programs", static_cast<int>(m_pAppList->GetCount()));
  return ok;
}

void CFrameMgr::OnAppCommand(UINT nID) {
  CAppInfo* info = nullptr;
  if (!m_pAppList->Lookup(static_cast<int>(nID), info) || !info) {
    Log()(8).Write("CFrameMgr::OnAppCommand - no program for command %u", nID);
    return;
  }
  if (!info->m_nAvailable) return;
  if (!info->Launch("")) Log()(8).Write("CFrameMgr::OnAppCommand - %s did not start", (LPCSTR)info->m_strName);
}

void CFrameMgr::OnAppHelpCommand(UINT nID) {
  CAppInfo* info = nullptr;
  if (!m_pAppList->Lookup(static_cast<int>(nID) + 100, info) || !info) {
    Log()(8).Write("CFrameMgr::OnAppHelpCommand - no program for command %u", nID);
    return;
  }
  info->OpenHelp("");
}
