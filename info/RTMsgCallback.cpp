#include "RTMsgCallback.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace {

std::shared_mutex& SinkLock() {
  static std::shared_mutex* m = new std::shared_mutex;  // the component's thread may outlive statics
  return *m;
}
IRTMsgSink* g_pSink = nullptr;  // under SinkLock

}  // namespace

void SetRTMsgSink(IRTMsgSink* pSink) {
  std::unique_lock<std::shared_mutex> g(SinkLock());
  g_pSink = pSink;
}

int CALLBACK RTMsgEventProc(int nKind, const void* pData, int nLength) {
  if (nKind == 0) return -2;
  if ((nKind != 1 && nKind != 2) || !pData || nLength <= 0) return 0;
  std::shared_lock<std::shared_mutex> g(SinkLock());
  if (!g_pSink) return 0;
  char* copy = new char[static_cast<size_t>(nLength) + 1];
  std::memcpy(copy, pData, static_cast<size_t>(nLength));
  copy[nLength] = 0;
  return nKind == 1 ? g_pSink->OnRTMessageData(copy, nLength) : g_pSink->OnAlertData(copy, nLength);
}
