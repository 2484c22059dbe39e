#pragma once
// A stand-in for the market-data service's back-history objects, installed
// while it lives.
#include <windows.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "HistScheduler.h"

namespace zephtest {

// The back-history service: each object has a given number of steps; steps
// listed in failOnce fail their first call; a held step waits until aborted.
class FakeService : public CHistDownloadThread::Service {
 public:
  FakeService() { CHistDownloadThread::SetService(this); }
  ~FakeService() override { CHistDownloadThread::SetService(nullptr); }
  BOOL Create(int, int, int nTA, int nFreq, const char*, void** ppObj, int& nSteps, const char*) override {
    std::lock_guard<std::mutex> g(m_lock);
    m_created.push_back(nTA * 100 + nFreq);
    nSteps = m_steps.count(nTA) ? m_steps[nTA] : 2;
    *ppObj = this;
    return TRUE;
  }
  BOOL Exec(void*, int nStep) override {
    std::unique_lock<std::mutex> g(m_lock);
    m_calls.push_back(nStep);
    if (nStep == m_holdStep) {
      m_held = true;
      m_cv.notify_all();
      m_cv.wait(g, [this] { return m_aborted; });
      return FALSE;
    }
    return m_failOnce.erase(nStep) ? FALSE : TRUE;
  }
  BOOL Abort(void*) override {
    std::lock_guard<std::mutex> g(m_lock);
    m_aborted = true;
    m_cv.notify_all();
    return TRUE;
  }
  void Release(void*) override {
    std::lock_guard<std::mutex> g(m_lock);
    m_releases++;
  }
  void WaitHeld() {
    std::unique_lock<std::mutex> g(m_lock);
    m_cv.wait(g, [this] { return m_held; });
  }

  std::mutex m_lock;
  std::condition_variable m_cv;
  std::map<int, int> m_steps;  // TA id -> step count
  std::set<int> m_failOnce;
  int m_holdStep = -1;
  bool m_held = false, m_aborted = false;
  std::vector<int> m_created, m_calls;
  int m_releases = 0;
};

}  // namespace zephtest
