#include "DealMgr.h"

#include <mutex>

namespace {
std::mutex g_lock;
CString& ActiveTSID() {
  static CString* id = new CString;  // read by windows closing at exit
  return *id;
}
}  // namespace

CString CDealMgr::GetActServiceTSID() {
  std::lock_guard<std::mutex> g(g_lock);
  return ActiveTSID();
}

void CDealMgr::SetActServiceTSID(LPCSTR lpszTSID) {
  std::lock_guard<std::mutex> g(g_lock);
  ActiveTSID() = lpszTSID ? lpszTSID : "";
}
