// The numeric spin controls on the platform's up-down control: the steps come
// through the parent's WM_NOTIFY reflected to the spin, so these drive it with
// the arrow key the way a user does.
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include "NumSpinCtrl.h"

namespace {

// Counts the buddy's EN_CHANGE: the feedback an in-place edit turns into an
// edit-changed call.
class CParentWnd : public CWnd {
 public:
  int changes = 0;
  int scrolls = 0;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) ++changes;
    if (msg == WM_VSCROLL) ++scrolls;
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// Doubles a price, adds 10 to a volume: which table answered shows in the value.
class CFakeTable : public CSpinTableProvider {
 public:
  std::vector<LPARAM> seen;
  BOOL answer = TRUE;
  double GetSpinValue(int, int n, CTableNumSpinCtrl* spin, double d) override {
    seen.push_back(spin->GetUserData());
    if (!answer) return 0;
    return spin->ResolveTableKind() == SPIN_TABLE_PRICE ? (n > 0 ? d * 2 : d / 2) : d + 10 * n;
  }
  int GetSpinOption(int, int) override { return 0; }
};

class NumSpinTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  void SetUp() override {
    InitCommonControls();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 80, 20), &parent, 10));
    ASSERT_TRUE(spin.Create(WS_CHILD | UDS_NOTHOUSANDS | UDS_ARROWKEYS, CRect(80, 0, 102, 20), &parent, 11));
    spin.SetBuddy(&edit);
  }
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
  }
  void Key(UINT vk) { spin.SendMessage(WM_KEYDOWN, vk, 0); }
  CString Text() {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
  CParentWnd parent;
  CEdit edit;
  CTableNumSpinCtrl spin;
};

TEST_F(NumSpinTest, ArrowsStepByDeltaAndClampAtTheEnds) {
  ASSERT_TRUE(spin.SetRangeAndDelta(0.5, 2.0, 0.25));
  spin.SetCanZero(TRUE);
  ASSERT_TRUE(spin.SetValue(1.5));
  EXPECT_EQ(Text(), "1.5");
  Key(VK_UP);
  EXPECT_EQ(Text(), "1.75");
  Key(VK_UP);
  Key(VK_UP);  // stops at the top
  EXPECT_EQ(Text(), "2");
  for (int i = 0; i < 10; ++i) Key(VK_DOWN);
  EXPECT_EQ(Text(), "0.5");
  EXPECT_DOUBLE_EQ(spin.GetValue(), 0.5);
  // The step is the spin's: the up-down's own integer step and its scroll
  // message (which would scroll a grid parent) never happen.
  EXPECT_EQ(parent.scrolls, 0);
  EXPECT_GT(parent.changes, 0);
}

TEST_F(NumSpinTest, UpArrowStepsUpWhateverTheUpDownRange) {
  spin.SetRangeAndDelta(0, 50, 1);
  spin.SetValue(10);
  spin.SetRange32(100, 0);  // the up-down's own range turned round by hand
  Key(VK_UP);
  EXPECT_EQ(Text(), "11");
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Text(), "9");
}

TEST_F(NumSpinTest, TypedTextIsWhereTheStepStarts) {
  spin.SetRangeAndDelta(1, 3000, 1);
  edit.SetWindowText("1,234");
  Key(VK_UP);
  EXPECT_EQ(Text(), "1235");
  edit.SetWindowText("5000");  // above the range: steps from the top end
  Key(VK_DOWN);
  EXPECT_EQ(Text(), "2999");
}

TEST_F(NumSpinTest, ZeroIsSteppedOverUnlessAllowed) {
  struct Case {
    double lo, hi, start;
    UINT key;
    BOOL canZero;
    const char* expect;
  } cases[] = {
      {-5, 5, 1, VK_DOWN, FALSE, "-1"},  // over zero to the next step
      {-5, 5, 1, VK_DOWN, TRUE, "0"},
      {-5, 5, -1, VK_UP, FALSE, "1"},
      {0, 5, 1, VK_DOWN, FALSE, "1"},  // past zero leaves the range: stays
  };
  for (const Case& c : cases) {
    spin.SetRangeAndDelta(c.lo, c.hi, 1);
    spin.SetCanZero(c.canZero);
    spin.SetValue(c.start);
    Key(c.key);
    EXPECT_EQ(Text(), c.expect) << c.lo << ".." << c.hi << " from " << c.start;
  }
}

TEST_F(NumSpinTest, TableProviderAnswersByKind) {
  CFakeTable table;
  spin.SetRangeAndDelta(-100000, 100000, 1);
  spin.SetCanZero(TRUE);
  spin.SetTableProvider(&table);
  int item = 0;  // stands for a record item kept as user data
  struct Case {
    LPARAM userData;
    int kind;
    double start;
    UINT key;
    const char* expect;
  } cases[] = {
      {1, SPIN_TABLE_AUTO, 3, VK_UP, "6"},                         // kind 1: price
      {2, SPIN_TABLE_AUTO, 3, VK_UP, "13"},                        // other kinds: volume
      {(LPARAM)&item, SPIN_TABLE_AUTO, 8, VK_DOWN, "4"},           // an item: price
      {1, SPIN_TABLE_VOLUME, 3, VK_DOWN, "-7"},                    // explicit kind wins
  };
  for (const Case& c : cases) {
    spin.SetUserData(c.userData);
    spin.SetTableKind(c.kind);
    spin.SetValue(c.start);
    table.seen.clear();
    Key(c.key);
    EXPECT_EQ(Text(), c.expect) << "user data " << c.userData;
    ASSERT_EQ(table.seen.size(), 1u);
    EXPECT_EQ(table.seen[0], c.userData);
  }
  // A table with no answer (0) leaves the step to the delta; a spin that
  // may take 0 takes it as the answer.
  table.answer = FALSE;
  spin.SetTableKind(SPIN_TABLE_AUTO);
  spin.SetUserData(1);
  spin.SetValue(3);
  Key(VK_UP);
  EXPECT_EQ(Text(), "0");
  spin.SetCanZero(FALSE);
  spin.SetValue(3);
  Key(VK_UP);
  EXPECT_EQ(Text(), "4");
  spin.SetTableProvider(nullptr);
}

TEST_F(NumSpinTest, SetValueTextAndClamp) {
  spin.SetRangeAndDelta(-10, 100, 1);
  struct Case {
    int decimals;
    double value;
    const char* expect;
  } cases[] = {
      {-1, 10.50, "10.5"}, {-1, 3.0, "3"},      {-1, 0.1 + 0.2, "0.3"}, {2, 10.5, "10.50"},
      {2, -0.001, "0.00"}, {0, 99.6, "100"},    {-1, 250, "100"},       {-1, -20, "-10"},
  };
  for (const Case& c : cases) {
    spin.SetDecimalPlaces(c.decimals);
    EXPECT_TRUE(spin.SetValue(c.value));
    EXPECT_EQ(Text(), c.expect) << c.value << " with " << c.decimals;
  }
}

TEST_F(NumSpinTest, FailsTruthfully) {
  EXPECT_FALSE(spin.SetRangeAndDelta(5, 1, 1));  // reversed
  EXPECT_FALSE(spin.SetRangeAndDelta(1, 5, 0));  // no step
  double lo, hi, d;
  spin.GetRangeAndDelta(lo, hi, d);
  EXPECT_EQ(lo, 0);  // unchanged defaults
  EXPECT_EQ(hi, 100);

  CTableNumSpinCtrl lonely;  // no window, no buddy
  EXPECT_FALSE(lonely.SetValue(5));
  EXPECT_DOUBLE_EQ(lonely.GetValue(), 5);  // still remembered
  spin.SendMessage(UDM_SETBUDDY, 0, 0);
  EXPECT_FALSE(spin.SetValue(1));
}

}  // namespace
