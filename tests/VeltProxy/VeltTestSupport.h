#pragma once
// A stepped market on the install image's scenario, attached to the proxy,
// and a message-only window that receives its notifications.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>

#include "../sim/SimTestSupport.h"
#include "VeltProxy.h"
#include "VeltSim.h"

namespace velttest {

using simtest::Tw;

class MarketFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    market_ = std::make_shared<sim::Market>(simtest::InstallUniverse());
    ASSERT_TRUE(market_);
    market_->GetClock().SetStepped(Tw(20260105, 90000));
    market_->Step();
    VeltAttachMarket(market_);
  }
  void TearDown() override {
    VeltSFini();
    VeltAttachMarket(nullptr);
    market_.reset();
  }
  int Index(const char* id) const { return market_->GetUniverse().IndexOf(id); }
  // Moves the market on in steps and lets the proxy post what they revealed.
  void Run(int seconds, int stepSeconds = 10) {
    for (int t = 0; t < seconds; t += stepSeconds) {
      market_->GetClock().Advance(int64_t(stepSeconds) * 1000);
      market_->Step();
    }
    ASSERT_TRUE(VeltSimFlush(5000));
  }
  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  std::shared_ptr<sim::Market> market_;
};

// A window whose 1124 handler is a std::function (set per test).
class NotifyWindow {
 public:
  using Handler = std::function<void(int kind, const unsigned char* rec)>;
  explicit NotifyWindow(Handler h) : handler_(std::move(h)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "VeltTestNotify";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "VeltTestNotify", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~NotifyWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }
  int calls = 0;

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DATA_NOTIFY) {
      auto* self = reinterpret_cast<NotifyWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
      unsigned char rec[kVeltNotifySize];
      int kind = -1;
      if (self && VeltGetNotify(lp, rec, &kind)) {
        EXPECT_EQ(kind, int(wp));
        ++self->calls;
        self->handler_(kind, rec);
      }
      return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  Handler handler_;
  HWND hwnd_ = nullptr;
};

}  // namespace velttest
