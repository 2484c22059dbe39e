#pragma once
// Listens to the data-service commands the program announces with KorrCall
// (the proxy's notification window gets each one as a KORR_NOTIFY_CALL).
#include <KorrProxy.h>
#include <windows.h>

#include <vector>

class KorrCallListener {
 public:
  // FALSE when the proxy could not be started for the test.
  BOOL Start() {
    s_heard.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      KORR_NOTIFY rec;
      int kind = 0;
      if (m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_CALL && KorrGetNotify(l, &rec, &kind)) s_heard.push_back(rec);
      return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "KorrCallListenerTest";
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(0, "KorrCallListenerTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!m_wnd || !KorrInit(nullptr, "peloWend", "KorrKey")) return FALSE;
    KorrSetNotify(m_wnd);
    return KorrRegister("peloWend", KorrGetNewID("peloWend"));
  }
  ~KorrCallListener() { Stop(); }
  void Stop() {
    if (!m_wnd) return;
    KorrFini();
    DestroyWindow(m_wnd);
    m_wnd = NULL;
  }
  // Pumps for up to ms, or until something was heard when bUntilAny.
  const std::vector<KORR_NOTIFY>& Pump(int ms, bool bUntilAny = false) {
    for (int i = 0; i < ms / 5 && !(bUntilAny && !s_heard.empty()); ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
    return s_heard;
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const KORR_NOTIFY& r : s_heard) codes.push_back(r.nCode);
    return codes;
  }
  void Clear() { s_heard.clear(); }

 private:
  HWND m_wnd = NULL;
  static inline std::vector<KORR_NOTIFY> s_heard;
};
