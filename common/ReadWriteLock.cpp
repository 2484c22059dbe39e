#include "ReadWriteLock.h"

void CReadWriteLock::LockRead() {
  // Through the writer section: a writer inside or waiting holds new readers here.
  m_writer.Lock();
  m_count.Lock();
  ++m_nReaders;
  m_count.Unlock();
  m_writer.Unlock();
}

void CReadWriteLock::UnlockRead() {
  m_count.Lock();
  if (m_nReaders-- == 1 && m_bWriterWaiting) {
    m_bWriterWaiting = FALSE;
    m_readersGone.SetEvent();
  }
  m_count.Unlock();
}

void CReadWriteLock::LockWrite() {
  m_writer.Lock();
  if (m_nReaders <= 0) return;
  m_count.Lock();
  if (m_nReaders <= 0) {
    m_count.Unlock();
    return;
  }
  m_bWriterWaiting = TRUE;
  m_count.Unlock();
  // Holding the writer section no reader comes in, so the count only falls.
  ::WaitForSingleObject(m_readersGone.m_hObject, INFINITE);
}

int CReadWriteLock::GetReaderCount() {
  m_count.Lock();
  const int n = m_nReaders;
  m_count.Unlock();
  return n;
}

BOOL CReadWriteLock::IsWriterWaiting() {
  m_count.Lock();
  const BOOL b = m_bWriterWaiting;
  m_count.Unlock();
  return b;
}
