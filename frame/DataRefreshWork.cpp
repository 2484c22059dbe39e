/*
 * Runs one refresh job on a thread and reports its end in two ways: the condition variable wakes
 * Abort, and a posted message tells the window. The job's lock guards aborted, finished and
 * result, which both threads use. A worker counts as running until Join or Abort takes its thread,
 * even when the work is over.
 */
#include "DataRefreshWork.h"


#include "KorrProxy.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "ZephAppBase.h"

BOOL RunDataRefreshWork(DataRefreshJob& job) {
  int done = 0;
  switch (job.nKind) {
    case DataRefreshJob::kSettings:
      // Success needs the whole mask reported back: flags 5 with done 4 is a failure.
      return VeltRefreshSetting(job.nFlags, &done, 0) && done == job.nFlags;
    case DataRefreshJob::kGroups:
      return VeltRefreshGroup(job.nFlags, &done, 0, "") && done == job.nFlags;
    case DataRefreshJob::kExchanges: {
      size_t ok = 0;
      for (int exchange : job.exchanges) {
        if (job.IsAborted()) break;
        done = 0;
        VeltRefreshSymbol(exchange, &done, 0, 0);
        if (done == exchange) ++ok;
      }
      // An abort after two of three exchanges leaves ok at 2, so the job fails; so does an empty
      // list.
      return !job.exchanges.empty() && ok == job.exchanges.size();
    }
  }
  return FALSE;
}

CDataRefreshWorker::~CDataRefreshWorker() {
  if (m_thread.joinable()) Abort();
}

BOOL CDataRefreshWorker::Start(std::shared_ptr<DataRefreshJob> job) {
  // A finished thread that was not joined still blocks a new start.
  if (!job || m_thread.joinable()) return FALSE;
  m_job = job;
  {
    std::lock_guard<std::mutex> g(job->lock);
    job->finished = false;
    job->result = FALSE;
  }
  // The thread holds the job by value and never uses the worker object, which may be gone before
  // it ends.
  m_thread = std::thread([job] {
    KORR_VELTSINFO info{};
    KorrGetVeltSInfo(&info);
    BOOL ok = FALSE;
    if (VeltRefreshBegin(info.szText[6], info.szText[0])) {
      ok = RunDataRefreshWork(*job);
      VeltRefreshEnd();
    }
    HWND target = NULL;
    {
      std::lock_guard<std::mutex> g(job->lock);
      job->finished = true;
      job->result = ok;
      // Read under the lock that sets finished: an abort flagged before this point suppresses the
      // message, a later one doesn't.
      if (!job->aborted) target = job->hNotify;  // an aborted run was reported by Abort
    }
    job->ended.notify_all();
    if (target) PostMessage(target, WM_DATA_REFRESH_RESULT, ok ? 1 : 0, 0);
  });
  return TRUE;
}

BOOL CDataRefreshWorker::Abort(DWORD nWaitMs) {
  if (!m_thread.joinable()) return TRUE;
  m_job->SetAborted(true);
  VeltRefreshAbort();
  bool ended;
  {
    std::unique_lock<std::mutex> g(m_job->lock);
    ended = m_job->ended.wait_for(g, std::chrono::milliseconds(nWaitMs), [&] { return m_job->finished; });
  }
  if (ended) {
    m_thread.join();
    return TRUE;
  }
  g_ZephLog(8).Write("CDataRefreshWorker::Abort - the refresh did not stop in %lu ms", static_cast<unsigned long>(nWaitMs));
  // Destroying a joinable std::thread ends the program, so the handle moves to a helper that joins
  // it. m_thread is left empty.
  std::thread([t = std::move(m_thread)]() mutable { t.join(); }).detach();
  return FALSE;
}

void CDataRefreshWorker::Join() {
  if (m_thread.joinable()) m_thread.join();
}
