// WM_CTLCOLORxxx reflected from the parent to the control (ON_WM_CTLCOLOR_REFLECT).
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include "afxwin.h"

namespace {

// A control with its own colours: answers with m_hBrush (NULL leaves it to the parent).
class CColoredCtrl : public CWnd {
 public:
  HBRUSH m_hBrush = NULL;
  std::vector<UINT> m_asked;  // CTLCOLOR_xxx of each call
  // Only the handle is kept, since the CDC passed in need not outlive the call.
  HDC m_hLastDC = NULL;

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    m_asked.push_back(nCtlColor);
    m_hLastDC = pDC ? pDC->GetSafeHdc() : NULL;
    // The DC is changed only when a brush is also returned. A NULL answer leaves the text colour
    // as it was for the parent to decide.
    if (m_hBrush && pDC) pDC->SetTextColor(RGB(1, 2, 3));
    return m_hBrush;
  }
  DECLARE_MESSAGE_MAP()
};

// The reflect macro takes no function name: it binds to a member called CtlColor with exactly this
// signature, so renaming the handler breaks the map.
BEGIN_MESSAGE_MAP(CColoredCtrl, CWnd)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A parent that colours its children itself unless the base (and so the child) answered.
class CColoringParent : public CWnd {
 public:
  HBRUSH m_hOwn = NULL;

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base call has to come first, because it is what passes the message on to the child. A
    // NULL from it means the child declined or there was no object to ask, and only then is m_hOwn
    // used.
    HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    return hbr ? hbr : m_hOwn;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColoringParent, CWnd)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class CtlColorReflectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    // The two brushes are distinct objects, so comparing handles shows whether the child or the
    // parent answered.
    ASSERT_NE(child.m_hBrush = ::CreateSolidBrush(RGB(0, 128, 0)), nullptr);
    ASSERT_NE(own = ::CreateSolidBrush(RGB(128, 0, 0)), nullptr);
  }
  void TearDown() override {
    // Each test creates only one of the two parents, so each handle is checked first. The windows
    // go before the brushes, so no window can still answer with a deleted brush.
    if (child.GetSafeHwnd()) child.DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    if (colouring.GetSafeHwnd()) colouring.DestroyWindow();
    ::DeleteObject(child.m_hBrush);
    ::DeleteObject(own);
  }
  // Sends what a control would send its parent when about to draw: the DC in wParam and the
  // control's handle in lParam. The brush comes back as the message result, so the call has to be
  // a synchronous send, not a post.
  HBRUSH Ask(CWnd& to, UINT msg, HWND hCtrl) {
    return reinterpret_cast<HBRUSH>(to.SendMessage(msg, (WPARAM)dc.GetSafeHdc(), (LPARAM)hCtrl));
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CDC dc;
  CWnd parent;
  CColoringParent colouring;
  CColoredCtrl child;
  HBRUSH own = NULL;
};

TEST_F(CtlColorReflectTest, ControlsBrushAnswersItsPlainParent) {
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
  ASSERT_TRUE(child.Create(NULL, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 7));
  // The CTLCOLOR_xxx values run in the same order as the messages, so a type is the message's
  // distance from WM_CTLCOLORMSGBOX. For example, WM_CTLCOLORSTATIC is 0x0138 - 0x0132 = 6, which
  // is CTLCOLOR_STATIC.
  const struct {
    UINT msg;
    UINT type;
  } cases[] = {{WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX}, {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
               {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX}, {WM_CTLCOLORBTN, CTLCOLOR_BTN},
               {WM_CTLCOLORDLG, CTLCOLOR_DLG}, {WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR},
               {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC}};
  for (const auto& c : cases) {
    // Reset in each round, so that RGB(1, 2, 3) below must come from this message and not from the
    // one before.
    dc.SetTextColor(RGB(0, 0, 0));
    EXPECT_EQ(Ask(parent, c.msg, child.m_hWnd), child.m_hBrush) << c.msg;
    ASSERT_FALSE(child.m_asked.empty());
    EXPECT_EQ(child.m_asked.back(), c.type) << c.msg;
    EXPECT_EQ(child.m_hLastDC, dc.GetSafeHdc());
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
  }
  // Exactly one call per message; a message reflected twice would make the count larger than the
  // table.
  EXPECT_EQ(child.m_asked.size(), std::size(cases));
}

TEST_F(CtlColorReflectTest, ControlWinsOverItsParentUnlessItAnswersNull) {
  ASSERT_TRUE(colouring.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
  colouring.m_hOwn = own;
  ASSERT_TRUE(child.Create(NULL, "child", WS_CHILD, CRect(0, 0, 50, 20), &colouring, 7));
  EXPECT_EQ(Ask(colouring, WM_CTLCOLORSTATIC, child.m_hWnd), child.m_hBrush);
  // The handle is saved and put back after the NULL case, because TearDown deletes whatever
  // child.m_hBrush holds.
  HBRUSH hChildBrush = child.m_hBrush;
  child.m_hBrush = NULL;
  EXPECT_EQ(Ask(colouring, WM_CTLCOLORSTATIC, child.m_hWnd), own);
  child.m_hBrush = hChildBrush;
  // A window with no object behind it is the parent's to colour.
  HWND hBare = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 30, 50, 20, colouring.m_hWnd, NULL, NULL, NULL);
  ASSERT_NE(hBare, nullptr);
  EXPECT_EQ(Ask(colouring, WM_CTLCOLORSTATIC, hBare), own);
  ::DestroyWindow(hBare);
}

}  // namespace
