// The small window and drawing helpers: tokenizer, object selector,
// off-screen surface, modal guard, listener list, the scroll container and
// the colour button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "ColorTextButton.h"
#include "DCPenGuard.h"
#include "DrawHelperHooks.h"
#include "GdiObjectSelector.h"
#include "ListenerList.h"
#include "ModalGuard.h"
#include "OffscreenDC.h"
#include "RegionResources.h"
#include "ScrollContainerWnd.h"
#include "Tokenizer.h"

namespace {

TEST(TokenizerTest, RunsOfDelimitersCountAsOne) {
  const char text[] = ",,a,,b,";
  // The end pointer lies one past the last character, and the 1 taken off keeps the closing zero
  // out of the text.
  CTokenizer tok(text, text + sizeof(text) - 1, ",");
  std::vector<std::string> got;
  // An empty token marks the end. This is unambiguous because runs of delimiters are skipped, so
  // no empty token can turn up between "a" and "b".
  for (std::string t = tok.TakeToken(); !t.empty(); t = tok.TakeToken()) got.push_back(t);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tok.GetToken(), "");
  const char two[] = "x y;z";
  CTokenizer t2(two, two + 5, " ;");
  // GetToken reads without moving, Next moves on, and TakeToken does both. That is why "y" is seen
  // twice before "z".
  EXPECT_EQ(t2.GetToken(), "x");
  t2.Next();
  EXPECT_EQ(t2.GetToken(), "y");
  EXPECT_EQ(t2.TakeToken(), "y");
  EXPECT_EQ(t2.GetToken(), "z");
  CTokenizer empty;
  EXPECT_EQ(empty.TakeToken(), "");
}

TEST(GdiObjectSelectorTest, PutsThePreviousObjectBack) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  HGDIOBJ hBefore = ::GetCurrentObject(dc, OBJ_PEN);
  CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
  {
    CGdiObjectSelector sel(&dc, &pen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.GetSafeHandle());
  }
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), hBefore);
  CGdiObjectSelector none(&dc, nullptr);  // nothing selected, nothing put back
}

TEST(GdiObjectSelectorTest, PenAndBrushGuardsNest) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  HGDIOBJ hPen = ::GetCurrentObject(dc, OBJ_PEN), hBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
  CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
  CBrush brush(RGB(4, 5, 6));
  {
    // Pen and brush sit in separate slots of the DC, so each guard restores its own object and
    // neither disturbs the other at the end of the scope.
    CDCPenGuard p(&dc, &pen);
    CDCBrushGuard b(&dc, &brush);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.GetSafeHandle());
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush.GetSafeHandle());
  }
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), hPen);
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), hBrush);
}

TEST(OffscreenDCTest, GrowsUnlessRemade) {
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(100, 50);
  ASSERT_NE(pDC, nullptr);
  // Each side grows on its own and never shrinks here: 100x50 asked for 80x60 becomes 100x60. The
  // CDC pointer stays the same.
  EXPECT_EQ(surface.GetDC(80, 60), pDC);
  EXPECT_EQ(surface.GetWidth(), 100);
  EXPECT_EQ(surface.GetHeight(), 60);
  // The bitmap selected in the DC is measured too, since the stored width and height alone would
  // not prove that it was replaced.
  BITMAP bm{};
  ::GetObjectA(::GetCurrentObject(*pDC, OBJ_BITMAP), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 100);
  EXPECT_EQ(bm.bmHeight, 60);
  // TRUE drops the grown size and makes the surface exactly as asked, so the width falls from 100
  // to 80.
  ASSERT_NE(surface.GetDC(80, 60, TRUE), nullptr);
  EXPECT_EQ(surface.GetWidth(), 80);
  EXPECT_EQ(surface.GetHeight(), 60);
  surface.ReleaseBitmap();
  EXPECT_EQ(surface.GetWidth(), 0);
  // A size of zero yields no DC, even when a new surface is demanded.
  EXPECT_EQ(surface.GetDC(0, 0, TRUE), nullptr);
}

TEST(ModalGuardTest, SecondModalIsRefusedWithOneMessage) {
  int shown = 0;
  BOOL nested = TRUE;
  // The function is static state and the lambda refers to locals of this test, so it has to be
  // cleared before the test returns.
  CModalGuard::SetMessageFunction([&](CWnd*, UINT nID) {
    EXPECT_EQ(nID, 35077u);
    shown++;
    // Asking again from inside the message is refused without a second message. Otherwise the two
    // would call each other without end.
    nested = CModalGuard::CanOpen(nullptr);  // asked again while the message is up
  });
  {
    CModalGuard first;
    EXPECT_EQ(CModalGuard::GetModalCount(), 1);
    // CanOpen expects the caller's own guard to be counted already, so a count of 1 is allowed and
    // 2 is refused.
    EXPECT_TRUE(CModalGuard::CanOpen(nullptr));
    CModalGuard second;
    EXPECT_FALSE(CModalGuard::CanOpen(nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(nested);
    // Both calls return the new count. They must balance, or the count would not be back at 0
    // after the scope.
    EXPECT_EQ(CModalGuard::IncrementModalCount(), 3);
    EXPECT_EQ(CModalGuard::DecrementModalCount(), 2);
  }
  EXPECT_EQ(CModalGuard::GetModalCount(), 0);
  CModalGuard::SetMessageFunction(nullptr);
}

// Taking the guard is the check: with one dialog open a second is refused
// and counts nothing; alone it is held until its scope ends.
TEST(ModalGuardTest, TakingTheGuardIsTheCheck) {
  std::vector<UINT> shown;
  CModalGuard::SetMessageFunction([&](CWnd*, UINT nID) { shown.push_back(nID); });
  for (int open : {0, 1, 2}) {
    SCOPED_TRACE(open);
    shown.clear();
    std::vector<std::unique_ptr<CModalGuard>> others;
    // Guards made without an argument count unconditionally, so two can be open at once here. Only
    // the form that takes a window checks first.
    for (int i = 0; i < open; ++i) others.push_back(std::make_unique<CModalGuard>());
    {
      CModalGuard guard(nullptr);
      EXPECT_EQ(guard.IsHeld(), open == 0 ? TRUE : FALSE);
      EXPECT_EQ(static_cast<bool>(guard), open == 0);
      // A refused guard adds nothing: with two open the count stays 2, and a single message is
      // shown.
      EXPECT_EQ(CModalGuard::GetModalCount(), open == 0 ? 1 : open);
      EXPECT_EQ(shown, open == 0 ? std::vector<UINT>{} : std::vector<UINT>{35077u});
    }
    // A refused guard must not count down when it ends either, or the count would drop below the
    // number still open.
    EXPECT_EQ(CModalGuard::GetModalCount(), open);
  }
  EXPECT_EQ(CModalGuard::GetModalCount(), 0);
  CModalGuard::SetMessageFunction(nullptr);
}

TEST(ListenerListTest, EachListenerOnceInOrder) {
  struct L : IListener {
    std::vector<int>* log;
    int id;
    void OnListenerNotify() override { log->push_back(id); }
  };
  std::vector<int> log;
  L a, b;
  a.log = b.log = &log;
  a.id = 1;
  b.id = 2;
  CListenerList list;
  EXPECT_TRUE(list.AddListener(&a));
  // A second add of the same listener is refused, which keeps it from being notified twice in one
  // round.
  EXPECT_FALSE(list.AddListener(&a));
  EXPECT_TRUE(list.AddListener(&b));
  EXPECT_FALSE(list.AddListener(nullptr));
  list.NotifyListeners();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  EXPECT_TRUE(list.RemoveListener(&a));
  EXPECT_TRUE(list.RemoveListener(&a));  // not there: still TRUE
  EXPECT_FALSE(list.RemoveListener(nullptr));
  log.clear();
  list.NotifyListeners();
  EXPECT_EQ(log, (std::vector<int>{2}));
}

class WindowHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks are global and reached by reference, so a copy is taken here and written back in
    // TearDown.
    saved = GetDrawHelperHooks();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, NULL, NULL));
  }
  void TearDown() override {
    parent.DestroyWindow();
    GetDrawHelperHooks() = saved;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  CWnd parent;
};

TEST_F(WindowHelpersTest, ScrollContainerNeedsASchemeAndPagesWithinTheMaximum) {
  CScrollContainerWnd refused;
  // No colour scheme can be found before the hook below is set, and Create then fails instead of
  // making a window without colours.
  EXPECT_FALSE(refused.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 16), &parent, 5));

  CColorScheme scheme;
  // The hook refers to a local scheme, so the container that uses it is destroyed before this test
  // body ends.
  GetDrawHelperHooks().fnColorScheme = [&](CWnd*) { return &scheme; };
  CRuntimeClass* pClass = CRuntimeClass::FromName("CScrollContainerWnd");
  ASSERT_NE(pClass, nullptr);
  CScrollContainerWnd* pWnd = static_cast<CScrollContainerWnd*>(pClass->CreateObject());
  ASSERT_TRUE(pWnd->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 16), &parent, 5));
  CRect rc;
  pWnd->GetScrollBarCtrl().GetClientRect(&rc);
  EXPECT_EQ(rc.Width(), 200);
  EXPECT_EQ(pWnd->GetScrollBarCtrl().GetDlgCtrlID(), 9683);
  pWnd->SetScrollInfo(0, 100, 90, 10);
  EXPECT_EQ(pWnd->GetMax(), 100);
  EXPECT_EQ(pWnd->GetPage(), 10);
  // The highest position is max - page + 1, here 100 - 10 + 1 = 91, so a page right from 90 stops
  // at 91 and not 100. A page left from 5 stops at 0. Codes 7 and 6 move by one, and the
  // end-of-scroll code moves nothing.
  struct {
    int from;
    UINT code;
    int thumb;
    int want;
  } cases[] = {{90, SB_PAGERIGHT, 0, 91}, {5, SB_PAGELEFT, 0, 0}, {50, SB_PAGERIGHT, 0, 60},
               {50, SB_THUMBPOSITION, 33, 33}, {50, 7, 0, 51}, {50, 6, 0, 49}, {0, 6, 0, 0}, {50, SB_ENDSCROLL, 0, 50}};
  for (const auto& c : cases) {
    // -1 leaves a value as it is, so only the position is reset and the range and page set above
    // stay in force.
    pWnd->SetScrollInfo(-1, -1, c.from, -1);
    // The thumb position travels in the high word, and only the SB_THUMBPOSITION case has one
    // other than 0.
    pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(c.code, c.thumb), (LPARAM)pWnd->GetScrollBarCtrl().GetSafeHwnd());
    EXPECT_EQ(pWnd->GetPos(), c.want) << c.from << " code " << c.code;
    // The container's own scroll position is checked as well, because it has to follow the bar's.
    EXPECT_EQ(pWnd->GetScrollPos(), c.want) << c.from << " code " << c.code;
  }
  pWnd->DestroyWindow();
  // Destroying the window does not free the object made by CreateObject, so it is deleted by hand,
  // after its window is gone.
  delete pWnd;
}

TEST_F(WindowHelpersTest, ColorButtonAnswersTheReflectedControlColour) {
  CColorTextButton button;
  ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24), &parent, 9));
  // The order is text and fill for the enabled button, then text and fill for the disabled one.
  button.SetColors(RGB(255, 0, 0), RGB(0, 0, 80), RGB(100, 100, 100), RGB(10, 10, 10));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  LRESULT result = 0;
  // This is the call MFC makes when a parent reflects the colour message to its child. The button
  // sets text colour and mode on the DC and hands back its fill brush through the result.
  ASSERT_TRUE(button.OnChildNotify(WM_CTLCOLORBTN, (WPARAM)dc.GetSafeHdc(), (LPARAM)button.GetSafeHwnd(), &result));
  EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  LOGBRUSH lb{};
  ASSERT_TRUE(::GetObjectA((HBRUSH)result, sizeof(lb), &lb));
  EXPECT_EQ(lb.lbColor, RGB(0, 0, 80));
  // The same message now has to pick the disabled pair, so the state is read for each request and
  // not fixed by SetColors.
  button.EnableWindow(FALSE);
  ASSERT_TRUE(button.OnChildNotify(WM_CTLCOLORBTN, (WPARAM)dc.GetSafeHdc(), (LPARAM)button.GetSafeHwnd(), &result));
  EXPECT_EQ(dc.GetTextColor(), RGB(100, 100, 100));
  ::GetObjectA((HBRUSH)result, sizeof(lb), &lb);
  EXPECT_EQ(lb.lbColor, RGB(10, 10, 10));
}

}  // namespace

namespace {

// An alert kind's caption and colour pair come from the region texts and the scheme.
TEST(AlertColorPairTest, KindsTenToTwelveHaveTheirPair) {
  zephtest::RegionResourceScope region;
  CColorScheme scheme;
  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
  scheme.LoadStyle(0);
  struct Case {
    int kind;
    UINT caption;
    // These are indices into the colour scheme, not colours. Each is looked up in the same scheme
    // that the function is given.
    int text, fill;
  } cases[] = {{10, 64906, 613, 614}, {11, 64907, 615, 616}, {12, 65015, 617, 618}};
  for (const Case& c : cases) {
    CString caption;
    COLORREF text = 1, fill = 1;
    ASSERT_TRUE(GetAlertColorPair(c.kind, caption, text, fill, &scheme)) << c.kind;
    EXPECT_STREQ(caption, zephtest::LoadText(c.caption));
    EXPECT_FALSE(caption.IsEmpty());
    EXPECT_EQ(text, scheme.GetColor(c.text));
    EXPECT_EQ(fill, scheme.GetColor(c.fill));
  }
  CString caption = "kept";
  COLORREF text = 7, fill = 7;
  // Kind 9 fails even with a scheme, and kind 10 fails without one. Neither call may touch the
  // caption or the colours, which keep their start values.
  EXPECT_FALSE(GetAlertColorPair(9, caption, text, fill, &scheme));
  EXPECT_FALSE(GetAlertColorPair(10, caption, text, fill, nullptr));
  EXPECT_STREQ(caption, "kept");
  EXPECT_EQ(text, 7u);
}

}  // namespace

namespace {

// The caption is the kind's tip text in colour 548; kind 13 is no alert kind
// but still gets the colour; without a scheme only the tip answers.
TEST(AlertColorPairTest, CaptionAndTipByKindAndScheme) {
  zephtest::RegionResourceScope region;
  CColorScheme scheme;
  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
  scheme.LoadStyle(0);
  struct Case {
    int kind;
    BOOL alert;
    UINT tip;
  } cases[] = {{10, TRUE, 40160}, {11, TRUE, 40161}, {12, TRUE, 40162}, {13, FALSE, 0}, {9, FALSE, 0}};
  // Kinds 9 and 13 are both refused by the return value, yet the colour is expected for them too.
  // A caller cannot take a changed colour as a sign of success.
  for (const Case& c : cases) {
    CString text = "kept", tip = "kept";
    COLORREF clr = 1;
    EXPECT_EQ(GetAlertKindCaption(c.kind, text, clr, &scheme), c.alert) << c.kind;
    EXPECT_EQ(clr, scheme.GetColor(548)) << c.kind;
    // The tip depends on the kind alone and takes no scheme. For kinds 10 to 12 it is the same
    // text as the caption.
    EXPECT_EQ(GetAlertKindTip(c.kind, &tip), c.alert) << c.kind;
    if (c.alert) {
      EXPECT_STREQ(text, zephtest::LoadText(c.tip));
      EXPECT_FALSE(text.IsEmpty());
      EXPECT_STREQ(tip, text);
    }
    CString caption;
    COLORREF fill = 1;
    // The earlier call stored colour 548 here, so the variable is set to 7 again to show that the
    // calls without a scheme leave it alone, even for kinds 10 to 12.
    clr = 7;
    EXPECT_FALSE(GetAlertKindCaption(c.kind, text, clr, nullptr)) << c.kind;
    EXPECT_FALSE(GetAlertColorPair(c.kind, caption, clr, fill, nullptr)) << c.kind;
    EXPECT_EQ(clr, 7u);
  }
}

}  // namespace
