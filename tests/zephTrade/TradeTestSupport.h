#pragma once
// A stepped market with the install image's broker behind the trading proxy,
// a demo user with a password made for the test, and the proxy's manager
// window standing in for the program's trade manager: it takes each 1174
// record (dropping one whose kind is not wParam) and sends it on to the
// trading library's stock manager, as the trade manager does.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "../sim/SimTestSupport.h"
#include "InstallImage.h"
#include "QuillProxy2.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "zephStock.h"

namespace tradetest {

using simtest::Tw;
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
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

class TradeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_accounts = m_dir.file("Accounts.xml");
    std::ofstream(m_accounts) << R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" fullId="demo@sim" folder="demo" password="" exchanges="TW,TF"/>
  <User id="demo2" name="E" fullId="demo2@sim" folder="demo2" password="" exchanges="TW"/>
</Accounts>
)";
    m_password = RandomPassword();
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo", m_password, error)) << error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo2", m_password, error)) << error;
    m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    m_market->GetClock().SetStepped(Tw(kDay, 100000));
    m_market->Step();
    VeltAttachMarket(m_market);
    QuillSimSetFiles(m_accounts.c_str(), BrokerPath().c_str());
    ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
    ASSERT_TRUE(QuillPInit(m_mgr.hwnd, "QuillKey", 1));
    ASSERT_TRUE(StockMgr()->Create());
    ASSERT_TRUE(StockMgr()->Init());
    ASSERT_TRUE(m_tracker.Init(m_mgr.hwnd, 1));
  }
  void TearDown() override {
    m_tracker.Fini();
    StockMgr()->Fini();
    QuillFini();
    QuillSimSetFiles(nullptr, nullptr);
    zephStockFini();
    VeltAttachMarket(nullptr);
  }
  // The broker's file; the install image's unless a test gives its own.
  virtual std::string BrokerPath() { return zephtest::InstallPath("Sim/Broker.xml"); }
  // Logs the demo user (or another) in to a service through the proxy, as the trade manager does.
  void LogIn(const char* service = "SIMS", const char* user = "demo") {
    ITSObject* obj = nullptr;
    ASSERT_TRUE(QuillPGetTSObject(service, &obj, nullptr));
    QUILLP_LOGIN_INFO li{};
    li.nLoginKind = 9;
    Put(li.loginId, user);
    Put(li.password, m_password);
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_Login(obj, &rq, &li));
    std::memset(li.password, 0, sizeof li.password);
    int code = -1;
    ASSERT_EQ(rq->Call(0, 0, m_tracker.GetEvent()), 0);
    ASSERT_EQ(m_tracker.Wait(rq, 30, &code), 1);
    ITSResult* r = nullptr;
    ASSERT_EQ(rq->GetResult(&r), 1);
    EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
    r->Release();
    rq->Release();
    obj->Release();
  }
  // The price of a book level as a double.
  double Level(const char* symbol, bool ask, int level) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    const sim::Quote q = m_market->QuoteAt(s->index, Tw(kDay, 100000));
    return (ask ? q.ask[level].price : q.bid[level].price) / std::pow(10.0, s->decimals);
  }

  zephtest::TempDir m_dir;
  std::string m_accounts, m_password;
  std::shared_ptr<sim::Market> m_market;
  TradeManager m_mgr;
  CRequestTracker m_tracker;
};

}  // namespace tradetest
