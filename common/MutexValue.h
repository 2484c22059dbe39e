#pragma once
// An int guarded by a mutex the owner creates. Readers and writers wait
// without a time limit: it guards only a store or a read, so a holder never
// keeps it for long.
#include <windows.h>

class CMutexValue {
 public:
  // hMutex: made by the owner (CreateMutex); closed by the destructor.
  explicit CMutexValue(HANDLE hMutex, int nValue = 0) : m_hMutex(hMutex), m_nValue(nValue) {}
  ~CMutexValue() {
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
