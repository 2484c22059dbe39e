#pragma once
// A data login on the simulated desk for tests of what a login gives: an
// accounts file of the test's own users, a window that hears the login's
// answer, and the data/authentication library started and ended around it.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "InstallImage.h"
#include "KorrProxy.h"
#include "KorrSim.h"
#include "TempDir.h"
#include "sim/Accounts.h"

namespace zephtest {

class KorrSimLogin {
 public:
  // From SetUp, under ASSERT_NO_FATAL_FAILURE: the users get the password.
  void Start(const char* accountsXml, std::initializer_list<const char*> users, const char* password) {
    m_password = password;
    const std::string path = m_dir.file("Accounts.xml");
    std::ofstream(path) << accountsXml;
    std::string error;
    for (const char* u : users) ASSERT_TRUE(sim::Accounts::SetPassword(path, u, password, error)) << error;
    KorrSimSetFiles(path.c_str(), ScenarioPath().c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ZephTestKorrSimLogin";
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_wnd, nullptr);
    SetWindowLongPtrA(m_wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    ASSERT_TRUE(KorrAddIP("sim/korrsvr", "sim", "", TRUE));
    KorrSetNotify(m_wnd);
  }
  void Stop() {
    KorrLogout(nullptr);
    KorrFini();
    KorrSimSetFiles(nullptr, nullptr);
    if (m_wnd) DestroyWindow(m_wnd);
    m_wnd = nullptr;
  }
  // Logs the user in and waits for the login's answer: true when it was a success.
  bool Login(const char* user) {
    m_answered = false;
    if (!KorrLogin(m_wnd, user, m_password.c_str(), "sim", "korrsvr", "", "")) return false;
    for (int i = 0; i < 3000 && !m_answered; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
    return m_answered && m_code == KORR_LOGIN_OK;
  }

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<KorrSimLogin*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_LOGIN) {
      self->m_answered = true;
      self->m_code = l;
    }
    return DefWindowProcA(h, m, w, l);
  }

  TempDir m_dir;
  std::string m_password;
  HWND m_wnd = nullptr;
  bool m_answered = false;
  LPARAM m_code = -1;
};

}  // namespace zephtest
