// A report tick pane's children leave the mouse to their pane: presses and
// moves reach the pane, the context menu is dropped, the cursor is set here,
// and every other message keeps the child's own handling.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "ClicksToPane.h"
#include "ReportTickQuoteWnd.h"

namespace {

struct Recorder : CWnd {
  std::vector<UINT> heard;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) heard.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The least a child offers the forwarding: its pane, and what reached it.
struct Child : CWnd {
  CWnd* pane = nullptr;
  std::vector<UINT> own;
  CWnd* GetOwnerPane() { return pane; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    own.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct Forwarding : TClicksToPane<Child> {};

bool Has(const std::vector<UINT>& v, UINT m) { return std::find(v.begin(), v.end(), m) != v.end(); }

TEST(ClicksToPane, PressesGoToThePaneAndTheRestStaysWithTheChild) {
  Recorder pane;
  ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  Forwarding child;
  ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "child", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
  child.pane = &pane;

  const UINT toPane[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN};
  for (UINT m : toPane) {
    child.own.clear();
    pane.heard.clear();
    child.SendMessage(m, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(pane.heard, std::vector<UINT>{m}) << m;
    EXPECT_FALSE(Has(child.own, m)) << "the child itself never handles " << m;
  }
  child.own.clear();
  pane.heard.clear();
  child.SendMessage(WM_CONTEXTMENU, 0, 0);
  EXPECT_TRUE(child.own.empty()) << "no menu of the child";
  EXPECT_TRUE(pane.heard.empty());
  EXPECT_EQ(child.SendMessage(WM_SETCURSOR, (WPARAM)child.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_TRUE(child.own.empty());
  // A release, the wheel and painting stay the child's.
  for (UINT m : {(UINT)WM_LBUTTONUP, (UINT)WM_MOUSEWHEEL, (UINT)WM_PAINT}) {
    child.own.clear();
    child.SendMessage(m, 0, 0);
    EXPECT_TRUE(Has(child.own, m)) << m;
  }
  EXPECT_TRUE(pane.heard.empty());

  // Without a pane a press is still not the child's.
  child.pane = nullptr;
  child.own.clear();
  child.SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_FALSE(Has(child.own, WM_LBUTTONDOWN));
  child.DestroyWindow();
  pane.DestroyWindow();
}

TEST(ClicksToPane, TheReportQuoteTableIsFoundByNameAsAQuoteTable) {
  CReportTickQuoteWnd::Register();
  CRuntimeClass* cls = CRuntimeClass::FromName("CReportTickQuoteWnd");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> object(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CTickQuoteWnd*>(object.get()), nullptr);
}

}  // namespace
