/*
 * Wraps Win32 semaphores, mutexes, events and critical sections in classes, with two holders that
 * lock them and remember what they hold. The handle-based classes create their handle in the
 * constructor, throw if that fails, and share the base class's wait and close. A critical section
 * works on its own structure instead of a handle. The single holder passes calls on to its object,
 * while the multiple holder waits on a copied array of handles and releases through the objects,
 * which must therefore outlive it.
 */
#include "afxmt.h"

#include "afxfile.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CSyncObject::~CSyncObject() {
  // The handle is null when a derived constructor throws because its create call failed; this base
  // destructor still runs then.
  if (m_hObject) CloseHandle(m_hObject);
  m_hObject = NULL;
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
  DWORD r = WaitForSingleObject(m_hObject, dwTimeout);
  // An abandoned mutex has still passed to the caller, who must release it, so it counts as
  // locked. A timeout or a failed wait gives FALSE.
  return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName) {
  m_hObject = CreateSemaphoreA(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
  if (!m_hObject) AfxThrowResourceException();
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lpPrevCount) { return ReleaseSemaphore(m_hObject, lCount, lpPrevCount); }

CMutex::CMutex(BOOL bInitiallyOwn, LPCSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute) : CSyncObject(lpszName) {
  m_hObject = CreateMutexA(lpsaAttribute, bInitiallyOwn, lpszName);
  if (!m_hObject) AfxThrowResourceException();
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName) {
  // The Win32 call takes manual reset before the initial state, the reverse of this constructor's
  // order.
  m_hObject = CreateEventA(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
  if (!m_hObject) AfxThrowResourceException();
}

// Without the leading :: the name would find this member instead of the Win32 function.
BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

CCriticalSection::CCriticalSection() : CSyncObject(NULL) { InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

// Waits without a time limit. The owning thread may enter again, and each entry needs its own
// Unlock.
BOOL CCriticalSection::Lock() {
  EnterCriticalSection(&m_sect);
  return TRUE;
}

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

// --- CSingleLock ---

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : NULL) {
  if (!pObject) AfxThrowInvalidArgException();
  if (bInitialLock) Lock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A repeated call while held does not lock again, so one Unlock is enough.
  if (!m_bAcquired) m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  // A failed release keeps the flag TRUE, so Unlock can be tried again. With nothing held, the
  // call does nothing and returns TRUE.
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  // What is still held counts as a failure to unlock.
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount) {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
  return !m_bAcquired;
}

// --- CMultiLock ---

CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock)
    : m_ppObjectArray(ppObjects), m_dwCount(dwCount) {
  if (!ppObjects || dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS) AfxThrowInvalidArgException();
  // Small counts use the arrays inside the object. Both arrays follow the same choice, so
  // comparing m_pHandleArray with m_hPreallocated later tells whether both must be deleted.
  if (dwCount > kFixed) {
    m_pHandleArray = new HANDLE[dwCount];
    m_bLockedArray = new BOOL[dwCount];
  } else {
    m_pHandleArray = m_hPreallocated;
    m_bLockedArray = m_bPreallocated;
  }
  for (DWORD i = 0; i < dwCount; ++i) {
    // A critical section has no handle that WaitForMultipleObjects could wait on.
    if (!ppObjects[i] || ppObjects[i]->IsKindOf(RUNTIME_CLASS(CCriticalSection))) {
      // The destructor does not run when a constructor throws, so the arrays are freed here.
      if (m_pHandleArray != m_hPreallocated) {
        delete[] m_pHandleArray;
        delete[] m_bLockedArray;
      }
      AfxThrowInvalidArgException();
    }
    m_pHandleArray[i] = ppObjects[i]->m_hObject;
    m_bLockedArray[i] = FALSE;
  }
  if (bInitialLock) Lock();
}

CMultiLock::~CMultiLock() {
  // Must come before the arrays are freed, as it reads the flags.
  Unlock();
  if (m_pHandleArray != m_hPreallocated) {
    delete[] m_pHandleArray;
    delete[] m_bLockedArray;
  }
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask) {
  // Waiting for messages as well is not supported; a nonzero mask fails before any wait.
  if (dwWakeMask) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return WAIT_FAILED;
  }
  DWORD r = WaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut);
  // A wait for any object marks only the one that ended it: with three objects, a result of
  // WAIT_OBJECT_0 + 1 marks index 1. A timeout or failure falls through both ranges and leaves the
  // flags alone.
  if (r < WAIT_OBJECT_0 + m_dwCount) {
    if (bWaitForAll)
      for (DWORD i = 0; i < m_dwCount; ++i) m_bLockedArray[i] = TRUE;
    else
      m_bLockedArray[r - WAIT_OBJECT_0] = TRUE;
  } else if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + m_dwCount) {
    // In a wait for all, an abandoned result still means that every object was acquired.
    if (bWaitForAll)
      for (DWORD i = 0; i < m_dwCount; ++i) m_bLockedArray[i] = TRUE;
    else
      m_bLockedArray[r - WAIT_ABANDONED_0] = TRUE;
  }
  return r;
}

BOOL CMultiLock::Unlock() {
  for (DWORD i = 0; i < m_dwCount; ++i)
    if (m_bLockedArray[i]) m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
  return TRUE;
}

// Releases only the held semaphores and skips other kinds. The result tells whether a held
// semaphore was found, not whether its release succeeded.
BOOL CMultiLock::Unlock(LONG lCount, LPLONG lPrevCount) {
  BOOL bGotOne = FALSE;
  for (DWORD i = 0; i < m_dwCount; ++i) {
    if (m_bLockedArray[i]) {
      CSemaphore* pSemaphore = DYNAMIC_DOWNCAST(CSemaphore, m_ppObjectArray[i]);
      if (pSemaphore) {
        bGotOne = TRUE;
        m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock(lCount, lPrevCount);
      }
    }
  }
  return bGotOne;
}

BOOL CMultiLock::IsLocked(DWORD dwObject) const { return dwObject < m_dwCount && m_bLockedArray[dwObject]; }
