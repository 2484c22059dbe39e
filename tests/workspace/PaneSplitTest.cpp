// The pane split window (inner windows of a pane, one class each, all with
// one creation value) and the one-or-two-part area split by weights.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "PaneSplit.h"

namespace {

class CInnerA : public CWnd {
  DECLARE_DYNCREATE(CInnerA)

 public:
  static std::vector<UINT_PTR> s_values;

 protected:
  void PostNcDestroy() override { delete this; }
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    s_values.push_back(reinterpret_cast<UINT_PTR>(cs->lpCreateParams));
    return CWnd::OnCreate(cs);
  }
  DECLARE_MESSAGE_MAP()
};
std::vector<UINT_PTR> CInnerA::s_values;
IMPLEMENT_DYNCREATE(CInnerA, CWnd)
BEGIN_MESSAGE_MAP(CInnerA, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class CInnerB : public CInnerA {
  DECLARE_DYNCREATE(CInnerB)
};
IMPLEMENT_DYNCREATE(CInnerB, CInnerA)

TEST(PaneSplitWnd, MakesOneShownWindowPerRectangleOfItsClass) {
  CInnerA::s_values.clear();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
  CPaneSplitWnd split;
  ASSERT_TRUE(split.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
  EXPECT_EQ(split.GetParentWnd(), &parent);

  CPaneAreaSplit area;
  area.SetSinglePane(300, 200);
  int first = 3, second = 1;
  area.Split(TRUE, TRUE, &first, &second);
  CArea two;
  two.SetSize(CSize(300, 200));
  two.SetPaneCount(2);
  two.SetPaneRect(0, area.GetFirstRect());
  two.SetPaneRect(1, area.GetSecondRect());
  CRuntimeClass* classes[] = {RUNTIME_CLASS(CInnerA), RUNTIME_CLASS(CInnerB)};
  const DWORD value = 0x1234;
  ASSERT_TRUE(split.CreatePanes(two, value, classes));
  ASSERT_EQ(split.GetPaneCount(), 2);
  EXPECT_TRUE(split.GetPane(0)->IsKindOf(RUNTIME_CLASS(CInnerA)));
  EXPECT_TRUE(split.GetPane(1)->IsKindOf(RUNTIME_CLASS(CInnerB)));
  EXPECT_TRUE(split.GetPane(1)->IsWindowVisible());
  EXPECT_EQ(CInnerA::s_values, (std::vector<UINT_PTR>{0x1234, 0x1234}));
  CRect rc;
  split.GetPane(1)->GetWindowRect(&rc);
  split.ScreenToClient(&rc);
  EXPECT_EQ(rc, area.GetSecondRect());

  // An area without panes makes nothing and still succeeds; a missing class fails.
  CPaneSplitWnd empty;
  ASSERT_TRUE(empty.Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 2));
  EXPECT_TRUE(empty.CreatePanes(CArea(), value, nullptr));
  EXPECT_EQ(empty.GetPaneCount(), 0);
  CRuntimeClass* none[] = {nullptr};
  CArea one;
  one.SetSize(CSize(10, 10));
  one.SetPaneCount(1);
  one.SetPaneRect(0, CRect(1, 1, 9, 9));
  EXPECT_FALSE(empty.CreatePanes(one, value, none));
  EXPECT_EQ(empty.GetPaneCount(), 0);
  parent.DestroyWindow();
}

TEST(PaneAreaSplit, PartsFollowTheWeightsInsideTheGap) {
  const struct {
    BOOL first, second;
    int e, f;
    int parts;
    CRect r1, r2;
  } cases[] = {
      // Two parts: the first gets h * e / (e + f) of the height of 100.
      {TRUE, TRUE, 1, 3, 2, {1, 1, 199, 24}, {1, 26, 199, 99}},
      {TRUE, TRUE, 1, 1, 2, {1, 1, 199, 49}, {1, 51, 199, 99}},
      // Weights 0 and 0, or a share that rounds to 0: the whole height.
      {TRUE, TRUE, 0, 0, 2, {1, 1, 199, 99}, {1, 101, 199, 99}},
      {TRUE, TRUE, 1, 1000, 2, {1, 1, 199, 99}, {1, 101, 199, 99}},
      // One part shown.
      {TRUE, FALSE, 1, 3, 1, {1, 1, 199, 99}, {0, 0, 0, 0}},
      {FALSE, TRUE, 1, 3, 1, {1, 1, 199, 99}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    CPaneAreaSplit area;
    area.SetSinglePane(200, 100);
    int e = c.e, f = c.f;
    area.Split(c.first, c.second, &e, &f);
    EXPECT_EQ(area.GetPartCount(), c.parts) << c.e << ":" << c.f;
    EXPECT_EQ(area.GetFirstRect(), c.r1) << c.e << ":" << c.f;
    if (c.parts == 2) { EXPECT_EQ(area.GetSecondRect(), c.r2) << c.e << ":" << c.f; }
  }
  // With one part the weights are not read.
  CPaneAreaSplit area;
  area.SetSinglePane(50, 40);
  area.m_nGap = 4;
  area.Split(TRUE, FALSE, nullptr, nullptr);
  EXPECT_EQ(area.GetFirstRect(), CRect(4, 4, 46, 36));
}

}  // namespace
