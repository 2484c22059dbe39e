#include "DealMgr.h"

#include <mutex>

namespace {
std::mutex g_lock;
CString& ActiveTSID() {
  static CString* id = new CString;  // read by windows closing at exit
  return *id;
}
bool g_simulated = false;
}  // namespace

CString CDealMgr::GetActServiceTSID() {
  std::lock_guard<std::mutex> g(g_lock);
  return ActiveTSID();
}

void CDealMgr::SetActServiceTSID(LPCSTR lpszTSID, BOOL bSimulated) {
  std::lock_guard<std::mutex> g(g_lock);
  ActiveTSID() = lpszTSID ? lpszTSID : "";
  // No active service is no simulated one.
  g_simulated = bSimulated && !ActiveTSID().IsEmpty();
}

BOOL CDealMgr::IsTradeSimType(int nWhich) {
  if (nWhich != 0) return FALSE;
  std::lock_guard<std::mutex> g(g_lock);
  return g_simulated ? TRUE : FALSE;
}
