#pragma once
// The log-in side's hidden page loader: an http or https address fetched on
// a worker (redirects followed, 15 s at most), its text parsed into a
// document on the window thread, and the target told there. Nothing shows.
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "MenuHandlers.h"

class CHiddenPageLoader : public IHiddenPageLoader {
 public:
  CHiddenPageLoader();
  ~CHiddenPageLoader() override;
  void SetTarget(HiddenPageTarget target) override { m_target = std::move(target); }
  BOOL Navigate(LPCSTR lpszUrl) override;
  void Stop(BOOL bWait) override;

  // What the worker hands to the window thread.
  struct Page {
    bool ok = false;
    std::string url;  // the final address
    std::string text;
  };

 private:
  void OnLoaded(std::unique_ptr<Page> page);
  class Window;
  std::unique_ptr<Window> m_wnd;
  HiddenPageTarget m_target;
  std::thread m_worker;
  std::shared_ptr<std::atomic<bool>> m_stop;
  // Set while the target is called: a delete then waits for the call's end.
  bool m_bCalling = false;
};
