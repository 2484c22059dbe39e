/*
 * Runs worker threads against events, a critical section, a mutex and thread objects, and checks
 * what the lock wrappers and CWinThread calls report. Workers are created suspended, so a test can
 * change or copy what it needs from the thread object before the thread can end. They share data
 * with the test through objects on its stack, so a test waits for the thread itself before it
 * returns. A thread is either kept by clearing m_bAutoDelete and deleted by the test, or left to
 * delete itself and followed through a duplicated handle.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "afxmt.h"
#include "afxwin.h"

namespace {

struct Handshake {
  CEvent go;                              // auto-reset
  CEvent done{FALSE, TRUE};               // manual-reset
  std::atomic<int> value{0};
  std::atomic<CWinThread*> seenThread{nullptr};
};

// Stores 42 before it sets done, so a test that has seen done can rely on the value. The returned
// 7 becomes the thread's exit code.
UINT AFX_CDECL WaitThenAnswer(LPVOID pParam) {
  Handshake* h = static_cast<Handshake*>(pParam);
  h->seenThread = AfxGetThread();
  CSingleLock lock(&h->go, TRUE);
  h->value = 42;
  h->done.SetEvent();
  return 7;
}

}  // namespace

TEST(CEvent, WorkerFromAfxBeginThreadSignalsThroughSingleLock) {
  Handshake h;
  CWinThread* pThread = AfxBeginThread(WaitThenAnswer, &h, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  pThread->m_bAutoDelete = FALSE;  // keep the object (and its handle) for the wait below
  EXPECT_NE(pThread->m_nThreadID, 0u);
  pThread->ResumeThread();

  CSingleLock lock(&h.done);
  EXPECT_FALSE(lock.Lock(50));  // the worker still waits for "go"
  EXPECT_FALSE(lock.IsLocked());
  EXPECT_EQ(h.value, 0);
  EXPECT_TRUE(h.go.SetEvent());
  EXPECT_TRUE(lock.Lock(5000));
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_EQ(h.value, 42);
  // Unlocking an event does not reset it, so the Lock(0) below succeeds without another SetEvent.
  EXPECT_TRUE(lock.Unlock());
  EXPECT_TRUE(lock.Lock(0));  // manual reset: still signalled

  // The worker sets done before it returns, so the exit code is final only once the thread handle
  // is signalled. The wait also keeps h alive for as long as the worker uses it.
  ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(pThread->m_hThread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(h.seenThread.load(), pThread);
  delete pThread;
}

TEST(CWinThread, SuspendedThreadCountsSuspendsUntilItStarts) {
  Handshake h;
  // Signalled in advance, so that the suspend count alone holds the worker back. The count is 1 at
  // creation; SuspendThread returns that 1 and makes it 2, then the two ResumeThread calls return
  // 2 and 1 and leave 0.
  h.go.SetEvent();
  CWinThread* pThread = AfxBeginThread(WaitThenAnswer, &h, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  pThread->m_bAutoDelete = FALSE;
  EXPECT_EQ(pThread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(pThread->SuspendThread(), 1u);
  EXPECT_EQ(pThread->ResumeThread(), 2u);  // still suspended once
  EXPECT_EQ(WaitForSingleObject(h.done, 50), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(pThread->ResumeThread(), 1u);  // now it runs
  EXPECT_EQ(WaitForSingleObject(h.done, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(pThread->SuspendThread(), DWORD(-1));  // a running thread cannot be stopped
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
  ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  delete pThread;
}

namespace {

std::atomic<int> g_initCount{0};
// Must point to a live event whenever a CCountedThread is destroyed, because the destructor uses
// it without a check.
CEvent* g_pDestroyed = nullptr;

class CCountedThread : public CWinThread {
  DECLARE_DYNCREATE(CCountedThread)

 public:
  ~CCountedThread() override { g_pDestroyed->SetEvent(); }
  BOOL InitInstance() override {
    ++g_initCount;
    return FALSE;  // no loop: ExitInstance ends the thread
  }
  int ExitInstance() override { return 5; }
};

IMPLEMENT_DYNCREATE(CCountedThread, CWinThread)

}  // namespace

TEST(CWinThread, AutoDeleteThreadFreesItselfAndAKeptHandleStillWaits) {
  CEvent destroyed(FALSE, TRUE);
  g_pDestroyed = &destroyed;
  CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CCountedThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  HANDLE kept = NULL;
  // The thread object closes m_hThread when it goes, so the test needs a handle of its own, taken
  // while the thread is still suspended.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), pThread->m_hThread, GetCurrentProcess(), &kept, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  pThread->ResumeThread();  // from here the object may be gone
  EXPECT_EQ(WaitForSingleObject(destroyed, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(kept, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(kept, &code));
  EXPECT_EQ(code, 5u);
  EXPECT_EQ(g_initCount.load(), 1);
  CloseHandle(kept);
  g_pDestroyed = nullptr;
}

namespace {
struct Counter {
  CCriticalSection section;
  long value = 0;
};

// Takes and releases the section on each pass, so the workers interleave. The value is a plain
// long; without the lock, increments could be lost.
UINT AFX_CDECL AddMany(LPVOID pParam) {
  Counter* c = static_cast<Counter*>(pParam);
  for (int i = 0; i < 10000; ++i) {
    CSingleLock lock(&c->section, TRUE);
    ++c->value;
  }
  return 0;
}

UINT AFX_CDECL HoldMutex(LPVOID pParam) {
  auto* events = static_cast<std::pair<CMutex*, CEvent*>*>(pParam);
  // The mutex is owned before the event is set, so a test woken by the event finds it taken. The
  // 200 ms hold outlasts the test's 20 ms attempt.
  CSingleLock lock(events->first, TRUE);
  events->second->SetEvent();
  Sleep(200);
  return 0;  // the lock's destructor releases the mutex
}
}  // namespace

TEST(CCriticalSection, SingleLocksSerialiseWorkers) {
  Counter counter;
  std::vector<HANDLE> handles;
  for (int i = 0; i < 4; ++i) {
    CWinThread* pThread = AfxBeginThread(AddMany, &counter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    HANDLE h = NULL;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), pThread->m_hThread, GetCurrentProcess(), &h, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    handles.push_back(h);
    pThread->ResumeThread();
  }
  // TRUE waits for all four threads, after which the counter can be read without the lock: 4 *
  // 10000 = 40000.
  EXPECT_EQ(WaitForMultipleObjects(DWORD(handles.size()), handles.data(), TRUE, 10000), WAIT_OBJECT_0);
  for (HANDLE h : handles) CloseHandle(h);
  EXPECT_EQ(counter.value, 40000);
}

TEST(CMutex, LockTimesOutWhileAnotherThreadOwnsIt) {
  CMutex mutex;
  CEvent held(FALSE, TRUE);
  std::pair<CMutex*, CEvent*> param(&mutex, &held);
  CWinThread* pThread = AfxBeginThread(HoldMutex, &param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  pThread->m_bAutoDelete = FALSE;
  pThread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(held, 5000), WAIT_OBJECT_0);
  CSingleLock lock(&mutex);
  EXPECT_FALSE(lock.Lock(20));
  EXPECT_TRUE(lock.Lock(5000));  // released when the owner's lock went out of scope
  EXPECT_TRUE(lock.Unlock());
  WaitForSingleObject(pThread->m_hThread, 5000);
  delete pThread;
}

TEST(CSemaphore, CountsAndMultiLock) {
  // Two units are free: a and b take them, c fails at zero, and c succeeds once a has given its
  // unit back.
  CSemaphore semaphore(2, 2);
  CSingleLock a(&semaphore), b(&semaphore), c(&semaphore);
  EXPECT_TRUE(a.Lock(0));
  EXPECT_TRUE(b.Lock(0));
  EXPECT_FALSE(c.Lock(0));
  EXPECT_TRUE(a.Unlock());
  EXPECT_TRUE(c.Lock(0));

  CEvent first, second;
  CSyncObject* objects[] = {&first, &second};
  CMultiLock multi(objects, 2);
  EXPECT_EQ(multi.Lock(0, FALSE), DWORD(WAIT_TIMEOUT));
  second.SetEvent();
  // With FALSE one signalled object is enough, and its index is added to the result: second is at
  // index 1. The wait also resets this auto-reset event, which is why it is set again below.
  EXPECT_EQ(multi.Lock(0, FALSE), WAIT_OBJECT_0 + 1);
  EXPECT_TRUE(multi.IsLocked(1));
  EXPECT_FALSE(multi.IsLocked(0));
  first.SetEvent();
  second.SetEvent();
  EXPECT_EQ(multi.Lock(100, TRUE), WAIT_OBJECT_0);
  EXPECT_TRUE(multi.IsLocked(0) && multi.IsLocked(1));
}
