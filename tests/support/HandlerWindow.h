#pragma once
// A message-only window whose messages go to a handler a test sets: true
// when it took the message, else the default handling runs.
#include <windows.h>

#include <functional>
#include <string>

namespace zephtest {

class HandlerWindow {
 public:
  using Handler = std::function<bool(UINT msg, WPARAM wp, LPARAM lp)>;
  explicit HandlerWindow(Handler h) : m_handler(std::move(h)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ZephTestHandlerWindow";
    RegisterClassA(&wc);
    m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~HandlerWindow() {
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
  }
  HandlerWindow(const HandlerWindow&) = delete;
  HandlerWindow& operator=(const HandlerWindow&) = delete;
  HWND hwnd() const { return m_hwnd; }

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<HandlerWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && self->m_handler && self->m_handler(msg, wp, lp)) return 0;
    return DefWindowProcA(h, msg, wp, lp);
  }
  Handler m_handler;
  HWND m_hwnd = nullptr;
};

}  // namespace zephtest
