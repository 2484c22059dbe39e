// Tooltips of CWnd on the headless display: mouse moves injected into a window that
// enabled tooltips go through PreTranslateMessage to the thread's tooltip, which shows
// the tool its OnToolHitTest names after the delay and hides when the mouse leaves;
// callback texts come from TTN_NEEDTEXT. Also the default hit test on child controls
// and the edit-label accessors handing out real CEdit objects.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"
#include "ThreadLoopPump.h"

namespace {

// Two tools side by side: 1 with its own text, 2 asking TTN_NEEDTEXT; nothing below y 40.
class CTipWnd : public CWnd {
 public:
  std::vector<UINT_PTR> asked;  // idFrom of each TTN_NEEDTEXT

  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override {
    if (point.y < 0 || point.y >= 40 || point.x < 0 || point.x >= 200) return -1;
    INT_PTR nHit = point.x < 100 ? 1 : 2;
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = (UINT_PTR)nHit;
      pTI->rect = nHit == 1 ? CRect(0, 0, 100, 40) : CRect(100, 0, 200, 40);
      pTI->lpszText = nHit == 1 ? strdup("漲停") : LPSTR_TEXTCALLBACK;
    }
    return nHit;
  }

 protected:
  BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    asked.push_back(pNMHDR->idFrom);
    strcpy(((NMTTDISPINFOA*)pNMHDR)->szText, "買進");
    *pResult = 0;
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipWnd, CWnd)
  ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnNeedText)
END_MESSAGE_MAP()

class WndToolTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    backend = static_cast<zdisplay::HeadlessBackend*>(be);
    ASSERT_NE(backend, nullptr);
    zwin::EnsureInputSink();
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "tips", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, NULL, NULL));
    ::SetForegroundWindow(wnd.m_hWnd);
    for (zdisplay::NativeWindow n : backend->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(wnd.m_hWnd)) native = n;
    }
    ASSERT_NE(native, 0u);
    ASSERT_TRUE(wnd.EnableToolTips());
    Pump();
  }
  void TearDown() override {
    if (wnd.m_hWnd) wnd.DestroyWindow();
  }

  static void Pump() { zephtest::PumpThreadLoop(); }
  // Mouse input at a client point of the window.
  void Mouse(int x, int y, zdisplay::MouseKind kind = zdisplay::MouseKind::Move) {
    zdisplay::MouseEvent e;
    e.kind = kind;
    e.button = kind == zdisplay::MouseKind::Move ? zdisplay::MouseButton::None : zdisplay::MouseButton::Left;
    e.x = x;
    e.y = y;
    ASSERT_TRUE(backend->InjectMouse(native, e));
    Pump();
  }
  static HWND Tip() { return ::FindWindowA(TOOLTIPS_CLASSA, NULL); }
  static bool Shown() { return Tip() && (::GetWindowLongA(Tip(), GWL_STYLE) & WS_VISIBLE); }
  // Runs the loop until the tip shows (or two seconds pass).
  static bool WaitShown() {
    for (int i = 0; i < 400 && !Shown(); ++i) {
      Pump();
      ::Sleep(5);
    }
    return Shown();
  }
  static UINT_PTR CurrentTool() {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    return ::SendMessageA(Tip(), TTM_GETCURRENTTOOLA, 0, (LPARAM)&ti) ? ti.uId : 0;
  }

  zdisplay::HeadlessBackend* backend = nullptr;
  zdisplay::NativeWindow native = 0;
  CTipWnd wnd;
};

TEST_F(WndToolTipsTest, ShowsTheToolAfterTheDelayAndHidesWhenTheMouseLeaves) {
  Mouse(50, 20);
  ASSERT_NE(Tip(), nullptr);
  EXPECT_FALSE(Shown());  // not before the delay
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(CurrentTool(), 1u);
  char text[80] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd.m_hWnd;
  ti.uId = 1;
  ti.lpszText = text;
  ::SendMessageA(Tip(), TTM_GETTEXTA, sizeof text, (LPARAM)&ti);
  EXPECT_STREQ(text, "漲停");
  EXPECT_TRUE(wnd.asked.empty());

  Mouse(50, 150);  // off every tool
  EXPECT_FALSE(Shown());
  EXPECT_EQ(::SendMessageA(Tip(), TTM_GETTOOLCOUNT, 0, 0), 0);  // the left tool is dropped

  // A press over a tool cancels its tip.
  Mouse(60, 20);
  ASSERT_TRUE(WaitShown());
  Mouse(60, 20, zdisplay::MouseKind::Down);
  EXPECT_FALSE(Shown());
  Mouse(60, 20, zdisplay::MouseKind::Up);
}

TEST_F(WndToolTipsTest, TwoToolsSwitchTheTipAndCallbackTextsAreAsked) {
  Mouse(50, 20);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(CurrentTool(), 1u);
  Mouse(150, 20);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(CurrentTool(), 2u);
  ASSERT_FALSE(wnd.asked.empty());
  EXPECT_EQ(wnd.asked.back(), 2u);
  EXPECT_EQ(::SendMessageA(Tip(), TTM_GETTOOLCOUNT, 0, 0), 1);
  // Back to the first: its own text again, no callback asked.
  size_t nAsked = wnd.asked.size();
  Mouse(20, 20);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(CurrentTool(), 1u);
  EXPECT_EQ(wnd.asked.size(), nAsked);

  // Disabling drops the shown tool; later moves show nothing.
  EXPECT_TRUE(wnd.EnableToolTips(FALSE));
  EXPECT_FALSE(Shown());
  Mouse(150, 20);
  for (int i = 0; i < 120; ++i) {
    Pump();
    ::Sleep(5);
  }
  EXPECT_FALSE(Shown());
}

TEST(WndToolTips, DefaultHitTestNamesTheChildControlUnderThePoint) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, NULL, NULL));
  CWnd button, edit, label, hidden;
  ASSERT_TRUE(button.Create("Button", "ok", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent, 42));
  ASSERT_TRUE(edit.Create("Edit", "", WS_VISIBLE, CRect(60, 0, 110, 20), &parent, 43));
  ASSERT_TRUE(label.Create("Static", "x", WS_VISIBLE, CRect(120, 0, 170, 20), &parent, (UINT)-1));
  ASSERT_TRUE(hidden.Create("Static", "x", 0, CRect(180, 0, 230, 20), &parent, 44));
  struct Case {
    CPoint pt;
    INT_PTR hit;
    HWND tool;
    UINT flags;
  };
  const Case cases[] = {
      {CPoint(10, 10), 42, button.m_hWnd, TTF_IDISHWND},
      {CPoint(70, 10), 43, edit.m_hWnd, TTF_IDISHWND | TTF_NOTBUTTON | TTF_CENTERTIP},
      {CPoint(130, 10), -1, NULL, 0},  // id -1: no tool
      {CPoint(190, 10), -1, NULL, 0},  // hidden
      {CPoint(10, 50), -1, NULL, 0},
  };
  for (const Case& c : cases) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(parent.OnToolHitTest(c.pt, &ti), c.hit) << c.pt.x;
    if (c.hit == -1) continue;
    EXPECT_EQ(ti.hwnd, parent.m_hWnd);
    EXPECT_EQ((HWND)ti.uId, c.tool);
    EXPECT_EQ(ti.uFlags, c.flags);
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
  }
  parent.DestroyWindow();
}

// The label edits of list and tree views are real CEdit objects (a plain CWnd temporary
// cast to CEdit* is what the sanitizer reports), also when a CWnd temporary came first.
TEST(WndToolTips, EditLabelAccessorsHandOutCEditObjects) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 300, 100), &parent, 1));
  list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
  list.InsertItem(0, "台積電");
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, CRect(0, 100, 300, 200), &parent, 2));
  HTREEITEM hItem = tree.InsertItem("聯發科");

  for (bool bPlainFirst : {false, true}) {
    list.SetFocus();
    CEdit* pEdit = list.EditLabel(0);
    ASSERT_NE(pEdit, nullptr);
    HWND hEdit = pEdit->m_hWnd;
    if (bPlainFirst) {
      CWnd::DeleteTempMap();
      ASSERT_EQ(dynamic_cast<CEdit*>(CWnd::FromHandle(hEdit)), nullptr);  // a plain temporary
    }
    pEdit = list.GetEditControl();
    ASSERT_NE(dynamic_cast<CEdit*>(pEdit), nullptr);
    EXPECT_EQ(pEdit->m_hWnd, hEdit);
    CString text;
    pEdit->GetWindowText(text);
    EXPECT_STREQ(text, "台積電");
    pEdit->SetSel(0, -1);
    list.EditLabel(-1);  // cancels

    tree.SetFocus();
    CEdit* pTreeEdit = tree.EditLabel(hItem);
    ASSERT_NE(dynamic_cast<CEdit*>(pTreeEdit), nullptr);
    if (bPlainFirst) {
      HWND hTreeEdit = pTreeEdit->m_hWnd;
      CWnd::DeleteTempMap();
      CWnd::FromHandle(hTreeEdit);
    }
    ASSERT_NE(dynamic_cast<CEdit*>(tree.GetEditControl()), nullptr);
    tree.GetEditControl()->GetWindowText(text);
    EXPECT_STREQ(text, "聯發科");
    tree.EndEditLabelNow(TRUE);
    CWnd::DeleteTempMap();
  }
  parent.DestroyWindow();
}

}  // namespace
