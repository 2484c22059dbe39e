// The frame manager's host objects: the alert libraries' application host
// and the main frames' colour providers.
#include "FrameMgr.h"
#include "HostColorProvider.h"
#include "LumoAppHost.h"
#include "ZephLog.h"

namespace {
CZephLog g_hostsLog;
}

void CFrameMgr::DeleteAppHost(CLumoAppHost* pHost) { delete pHost; }

void CFrameMgr::DeleteColorProviders(std::map<CMainFrame*, CHostColorProvider*>* pProviders) {
  if (!pProviders) return;
  for (auto& entry : *pProviders) delete entry.second;
  delete pProviders;
}

BOOL CFrameMgr::CreateAppHost() {
  if (m_pAppHost) return TRUE;
  m_pAppHost.reset(new CLumoAppHost(this));
  if (!m_pAppHost->GetAuxHost()) g_hostsLog(8).Write("CFrameMgr::CreateAppHost - the host has no auxiliary object");
  return TRUE;
}

CLumoAppHost* CFrameMgr::GetAppHost() {
  if (!m_pAppHost) CreateAppHost();
  return m_pAppHost.get();
}

void CFrameMgr::NotifyAppHost(WPARAM wKind) {
  if (m_pAppHost) m_pAppHost->OnServiceNotify(wKind);
}

CHostColorProvider* CFrameMgr::GetColorProvider(CMainFrame* pFrame) {
  if (!pFrame) return nullptr;
  if (!m_pColorProviders) m_pColorProviders.reset(new std::map<CMainFrame*, CHostColorProvider*>);
  CHostColorProvider*& provider = (*m_pColorProviders)[pFrame];
  if (!provider) provider = new CHostColorProvider(pFrame);
  return provider;
}

void CFrameMgr::DropColorProvider(CMainFrame* pFrame) {
  if (!m_pColorProviders) return;
  auto it = m_pColorProviders->find(pFrame);
  if (it == m_pColorProviders->end()) return;
  delete it->second;
  m_pColorProviders->erase(it);
}
