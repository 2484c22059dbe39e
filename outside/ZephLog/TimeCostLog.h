#pragma once
// A scope timer: logs its name and the milliseconds the scope took when it ends
// (information level, main log).
#include <windows.h>

#include "ZephLog.h"

class CTimeCostLog {
 public:
  explicit CTimeCostLog(LPCSTR lpszName) : m_name(lpszName ? lpszName : ""), m_start(::GetTickCount64()) {}
  ~CTimeCostLog() {
    CZephLog log;
    log(64).Write("%s - %llu ms", m_name, static_cast<unsigned long long>(::GetTickCount64() - m_start));
  }
  CTimeCostLog(const CTimeCostLog&) = delete;
  CTimeCostLog& operator=(const CTimeCostLog&) = delete;

 private:
  const char* m_name;  // a literal or a text that outlives the scope
  ULONGLONG m_start;
};
