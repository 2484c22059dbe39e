/*
 * Keeps one process-wide log pointer that Init sets, GetLog returns and Fini clears. The three
 * writers do not use that pointer: each logs through its own function-local CZephLog.
 */
#include "ZephLogMgr.h"

#include <atomic>

#include "ZephLog.h"

namespace {
std::atomic<CZephLog*> g_pLog{nullptr};
}  // namespace

BOOL CZephLogMgr::Init(CZephLog* pLog) {
  // Only the pointer is kept, and a null one clears it.
  g_pLog.store(pLog);
  return pLog != nullptr;
}

CZephLog* CZephLogMgr::GetLog() { return g_pLog.load(); }

void CZephLogMgr::Fini() { g_pLog.store(nullptr); }

void CZephLogMgr::WriteLog(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszText) {
  static CZephLog log;
  log(64).Write("%s - %s - %s", lpszName ? lpszName : "", lpszKey ? lpszKey : "", lpszText ? lpszText : "");
}

void CZephLogMgr::WriteProcStart(LPCSTR lpszProc) {
  static CZephLog log;
  log(64).Write("PROC START - %s", lpszProc ? lpszProc : "");
}

void CZephLogMgr::WriteProcEnd(LPCSTR lpszProc) {
  static CZephLog log;
  log(64).Write("PROC END - %s", lpszProc ? lpszProc : "");
}
