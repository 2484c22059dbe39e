#pragma once
// Runs a call while the proxy holds its off-thread answers (QuillSimHoldAnswers),
// for tests of what must not wait for a stalled service. Should the call
// wait for a held answer after all, the hold is let go after a minute, so
// the test fails instead of hanging; the call's own time decides nothing else.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QuillSim.h>

namespace zephtest {

// True when the call ended without the held answers being let go.
inline bool RunsBesideHeldAnswers(const std::function<void()>& call) {
  std::mutex m;
  std::condition_variable cv;
  bool done = false, letGo = false;
  std::thread watch([&] {
    std::unique_lock<std::mutex> g(m);
    if (!cv.wait_for(g, std::chrono::minutes(1), [&] { return done; })) {
      letGo = true;
      QuillSimHoldAnswers(false);
    }
  });
  call();
  {
    std::lock_guard<std::mutex> g(m);
    done = true;
  }
  cv.notify_all();
  watch.join();
  return !letGo;
}

}  // namespace zephtest
