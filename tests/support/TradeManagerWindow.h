#pragma once
// The trading proxy's manager window standing in for the program's trade
// manager (it takes each 1174 record, dropping one whose kind is not wParam,
// and sends it on to the trading library's stock manager), with the small
// helpers the trade tests and benches share. No test framework here.
#include <windows.h>
#include <afxwin.h>

#include <cstring>
#include <random>
#include <string>

#include "QuillProxy2.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"

namespace tradetest {

constexpr int kDay = 20260105;

inline std::string RandomPassword() {
  std::random_device rd;
  std::string r;
  for (int i = 0; i < 16; ++i) r += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
  return r;
}

template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::strncpy(dst, s.c_str(), N - 1);
  dst[N - 1] = 0;
}

// The proxy's manager window.
struct TradeManager {
  HWND hwnd = nullptr;
  int dropped = 0;
  TradeManager() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "TradeTestManager";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TradeManager() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TradeManager*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && msg == WM_TRADE_NOTIFY) {
      QUILL_NOTIFY_RECORD rec{};
      int kind = -1;
      if (QuillGetNotify(lp, &rec, &kind) != static_cast<int>(wp)) {
        ++self->dropped;
        return 0;
      }
      ::SendMessageA(StockMgr()->GetSafeHwnd(), WM_TRADE_NOTIFY, wp, reinterpret_cast<LPARAM>(&rec));
      return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
};

inline void Pump() {
  QuillSimWaitAnswers();  // the answers on their way over the web service are posted first
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// Runs the queue as the class library's loop does (pre-translation first),
// so that a key reaches a window's own PreTranslateMessage.
inline void PumpTranslated() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// Logs a user in to a service through the proxy, as the trade manager does
// (the data login's kind); false with the reason when it does not go through.
inline bool LogInThroughProxy(const char* service, const char* user, const std::string& password,
                              CRequestTracker& tracker, std::string* error) {
  ITSObject* obj = nullptr;
  if (!QuillPGetTSObject(service, &obj, nullptr)) {
    if (error) *error = std::string("no service ") + service;
    return false;
  }
  QUILLP_LOGIN_INFO li{};
  li.nLoginKind = 9;
  Put(li.loginId, user);
  Put(li.password, password);
  ITSRequest* rq = nullptr;
  const bool made = QuillPRequest_Login(obj, &rq, &li);
  std::memset(li.password, 0, sizeof li.password);
  obj->Release();
  if (!made) {
    if (error) *error = "no login request";
    return false;
  }
  int code = -1;
  bool ok = rq->Call(0, 0, tracker.GetEvent()) == 0 && tracker.Wait(rq, 30, &code) == 1;
  ITSResult* r = nullptr;
  if (ok && rq->GetResult(&r) == 1 && r) {
    ok = r->GetResultCode() == 0;
    if (!ok && error) *error = r->GetMessageText();
    r->Release();
  } else {
    ok = false;
    if (error && error->empty()) *error = "no answer";
  }
  rq->Release();
  return ok;
}

}  // namespace tradetest
