#include "ZephLogMgr.h"

#include <atomic>

namespace {
std::atomic<CZephLog*> g_pLog{nullptr};
}  // namespace

BOOL CZephLogMgr::Init(CZephLog* pLog) {
  g_pLog.store(pLog);
  return pLog != nullptr;
}

CZephLog* CZephLogMgr::GetLog() { return g_pLog.load(); }

void CZephLogMgr::Fini() { g_pLog.store(nullptr); }
