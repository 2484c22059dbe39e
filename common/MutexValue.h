#pragma once
// An int guarded by a mutex the owner creates. Readers and writers wait
// without a time limit: it guards only a store or a read, so a holder never
// keeps it for long.
#include <windows.h>

class CMutexValue {
 public:
  // With its own unnamed mutex, not owned at first.
  explicit CMutexValue(int nValue = 0) : m_hMutex(::CreateMutexA(nullptr, FALSE, nullptr)), m_nValue(0) {
    Set(nValue);
  }
  // hMutex: made by the owner (CreateMutex); closed by the destructor.
  CMutexValue(HANDLE hMutex, int nValue) : m_hMutex(hMutex), m_nValue(nValue) {}
  virtual ~CMutexValue() {
    if (m_hMutex) ::CloseHandle(m_hMutex);
  }
  CMutexValue(const CMutexValue&) = delete;
  CMutexValue& operator=(const CMutexValue&) = delete;

  int Get() const {
    ::WaitForSingleObject(m_hMutex, INFINITE);
    const int value = m_nValue;
    ::ReleaseMutex(m_hMutex);
    return value;
  }
  void Set(int nValue) {
    ::WaitForSingleObject(m_hMutex, INFINITE);
    m_nValue = nValue;
    ::ReleaseMutex(m_hMutex);
  }

 private:
  HANDLE m_hMutex;
  int m_nValue;
};
