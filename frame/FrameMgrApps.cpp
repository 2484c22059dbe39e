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

