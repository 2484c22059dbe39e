#pragma once
// A window that sends orders through the deal manager: it keeps the answers
// SendOrder gives it and the 1174 records the trading library's stock
// manager hands it. The test program links zephTrade.
#include <DealMgr.h>
#include <Order.h>
#include <QuillProxy2.h>

#include <utility>
#include <vector>

namespace zephtest {

class OrderWindow : public CWnd {
 public:
  std::vector<COrder> answers;
  std::vector<std::pair<int, QUILL_NOTIFY_RECORD>> notices;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_DEAL_ORDER_ANSWER) {
      answers.push_back(*reinterpret_cast<const COrder*>(lp));
      return 0;
    }
    if (msg == WM_TRADE_NOTIFY) {
      notices.emplace_back(static_cast<int>(wp), *reinterpret_cast<const QUILL_NOTIFY_RECORD*>(lp));
      return 0;
    }
    return CWnd::WindowProc(msg, wp, lp);
  }
};

}  // namespace zephtest
