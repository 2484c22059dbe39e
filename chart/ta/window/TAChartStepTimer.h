#pragma once
// The chart window's paint and layout steps, each timed by itself while the
// application's performance switch is on: a step over its limit writes one
// line (the symbol and its milliseconds into the step's text).
#include <ZephLog.h>

#include "KChartPaneWnd.h"

class CTAChartStepTimer {
 public:
  explicit CTAChartStepTimer(CStockKey* pKey) {
    const KChartPaneHooks& hooks = GetKChartPaneHooks();
    m_bOn = hooks.fnLogPerformance && hooks.fnPerfCounter && hooks.fnLogPerformance();
    if (!m_bOn) return;
    m_dPerMs = hooks.fnPerfTicksPerMs ? hooks.fnPerfTicksPerMs() : 0.0;
    if (pKey) pKey->GetID(m_strID);
    m_nStart = m_nLast = m_nMark = hooks.fnPerfCounter();
  }
  // lpszFormat: the step's text with the symbol (%s) and the milliseconds (%d).
  void Check(int nLimit, LPCSTR lpszFormat) {
    if (!m_bOn) return;
    const LONGLONG now = GetKChartPaneHooks().fnPerfCounter();
    if (const int ms = Ms(now - m_nLast); ms > nLimit) Log()(64).Write(lpszFormat, static_cast<LPCSTR>(m_strID), ms);
    m_nLast = now;
  }
  // A new mark: the next step and CheckSinceRestart count from here.
  void Restart() {
    if (m_bOn) m_nMark = m_nLast = GetKChartPaneHooks().fnPerfCounter();
  }
  void CheckSinceRestart(int nLimit, LPCSTR lpszFormat) {
    if (!m_bOn) return;
    if (const int ms = Ms(GetKChartPaneHooks().fnPerfCounter() - m_nMark); ms > nLimit)
      Log()(64).Write(lpszFormat, static_cast<LPCSTR>(m_strID), ms);
  }
  bool IsOn() const { return m_bOn; }
  // A step the caller timed itself (nMs) over its limit; only while on.
  void Write(LPCSTR lpszFormat, int nMs) {
    if (m_bOn) Log()(64).Write(lpszFormat, static_cast<LPCSTR>(m_strID), nMs);
  }
  // A line of two numbers after the symbol; only while on.
  void Note(LPCSTR lpszFormat, int a, int b) {
    if (m_bOn) Log()(64).Write(lpszFormat, static_cast<LPCSTR>(m_strID), a, b);
  }
  // The same for the whole span since the timer was made.
  void CheckWhole(int nLimit, LPCSTR lpszFormat) {
    if (!m_bOn) return;
    if (const int ms = Ms(GetKChartPaneHooks().fnPerfCounter() - m_nStart); ms > nLimit)
      Log()(64).Write(lpszFormat, static_cast<LPCSTR>(m_strID), ms);
  }

 private:
  static CZephLog& Log() {
    static CZephLog log;
    return log;
  }
  int Ms(LONGLONG ticks) const { return m_dPerMs > 0 ? static_cast<int>(static_cast<double>(ticks) / m_dPerMs) : 0; }
  bool m_bOn = false;
  double m_dPerMs = 0.0;
  LONGLONG m_nStart = 0, m_nLast = 0, m_nMark = 0;
  CString m_strID;
};
