#pragma once
// A scope timer: when the scope ends, one line at level 256 of the main log
// with its text and the milliseconds it took ("%s\t\tTimeCost: %d"); the tick
// count wraps at 2^32 like the system's, and the difference with it.
#include <windows.h>

#include <string>

#include "ZephLog.h"

class CTimeCostLog {
 public:
  using TickSource = DWORD (*)();

  explicit CTimeCostLog(LPCSTR lpszName) : m_name(lpszName ? lpszName : ""), m_start(Ticks()()) {}
  ~CTimeCostLog() {
    const DWORD elapsed = Ticks()() - m_start;
    CZephLog log;
    log(256).Write("%s\t\tTimeCost: %d", m_name.c_str(), static_cast<int>(elapsed));
  }
  CTimeCostLog(const CTimeCostLog&) = delete;
  CTimeCostLog& operator=(const CTimeCostLog&) = delete;

  // Tests give the timer a clock of their own (null: the system's).
  static void SetTickSourceForTest(TickSource source) { Ticks() = source ? source : &SystemTicks; }

 private:
  static DWORD SystemTicks() { return ::GetTickCount(); }
  static TickSource& Ticks() {
    static TickSource source = &SystemTicks;
    return source;
  }
  std::string m_name;
  DWORD m_start;
};
