#pragma once
// A thread that posts one message to one window at a fixed interval until
// stopped; windows use it where the tick must keep coming while their own
// thread is busy. All operations run on the owner's thread.
#include <afxwin.h>

#include <memory>

class CPostTimerThread : public CObject {
 public:
  CPostTimerThread() = default;
  ~CPostTimerThread() override;  // Stop
  CPostTimerThread(const CPostTimerThread&) = delete;
  CPostTimerThread& operator=(const CPostTimerThread&) = delete;

  // Posts nMessage (wParam 0, lParam 0) to the window every nInterval ms (0:
  // 100 ms), stopping a running thread first. 1 when started; 0 for a null
  // window, a message 0, or a thread that cannot be made.
  int Start(CWnd* pWnd, UINT nMessage, int nInterval);
  // Resumes what was suspended, asks the thread to end and waits up to 1 s.
  void Stop();
  // Pause and restart the ticks; answer the previous suspend count, 0
  // without a thread.
  DWORD Suspend();
  DWORD Resume();
  BOOL IsRunning() const { return m_pShared != nullptr; }

  struct Shared;

 private:
  CWnd* m_pWnd = nullptr;  // not owned
  UINT m_nMessage = 0;
  int m_nInterval = 0;
  int m_nResumeBalance = 0;  // resumes minus suspensions of the current thread
  std::shared_ptr<Shared> m_pShared;  // the running thread's state, shared with it
};
