// The value pickers: the list they open, the pick a click makes and the
// feedback message the owning grid relies on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/TempDir.h"
#include "ZephtPicker.h"

namespace {

struct Feedback {
  WPARAM wParam;
  LPARAM lParam;
  CString result;  // the pick as the owner reads it on the message
};

class COwnerWnd : public CWnd {
 public:
  std::vector<Feedback> got;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_ZEPHT_PICKER_NOTIFY) {
      auto* picker = reinterpret_cast<CZephtPicker*>(lParam);
      got.push_back({wParam, lParam, picker ? picker->GetPickResult() : CString()});
      return 1;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

class CFakeData : public CPickerDataProvider {
 public:
  BOOL answer = TRUE;
  int kindAsked = 0;
  CString currentSeen;
  int FillPickerData(CZephtPicker* p) override {
    kindAsked = p->GetPickKind();
    currentSeen = p->GetCurrentText();
    if (!answer) return 0;
    p->AddChoice("1,010", "1010");
    p->AddChoice("1,005", "1005");
    p->AddChoice("1,000", "1000");
    return TRUE;
  }
};

class PickerTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  void SetUp() override { ASSERT_TRUE(owner.CreateEx(0, NULL, "grid", WS_POPUP, 0, 0, 300, 200, NULL, NULL)); }
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
  }
  COwnerWnd owner;
  CRect anchor{100, 50, 120, 70};
};

TEST_F(PickerTest, PriceListOpensUnderTheButtonAndAClickPicks) {
  CFakeData data;
  CZephtPricePicker2 picker;
  picker.SetProvider(&data);
  ASSERT_TRUE(picker.OnPick(&owner, anchor, "1005"));
  EXPECT_EQ(data.kindAsked, ZEPHT_PICK_PRICE);
  EXPECT_EQ(data.currentSeen, "1005");
  ASSERT_TRUE(picker.IsPickerOpen());
  CRect rc;
  picker.GetWindowRect(&rc);
  EXPECT_EQ(rc.left, anchor.left);
  EXPECT_EQ(rc.top, anchor.bottom);
  // The market-price kind comes first, then the provider's ladder with the
  // current price selected.
  ASSERT_EQ(picker.GetChoiceCount(), 4);
  EXPECT_TRUE(picker.GetChoice(0)->bKind);
  EXPECT_EQ(picker.GetChoice(0)->strResult, "999999999");
  EXPECT_EQ(picker.GetCurSel(), 2);

  // A click on the fourth row picks "1000".
  const int y = 3 * picker.GetItemHeight() + 2;
  picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, y));
  EXPECT_FALSE(picker.IsPickerOpen());
  ASSERT_EQ(owner.got.size(), 1u);
  EXPECT_EQ(owner.got[0].wParam, 1u);
  EXPECT_EQ(owner.got[0].lParam, (LPARAM)&picker);
  EXPECT_EQ(owner.got[0].result, "1000");
  EXPECT_EQ(picker.GetPickResult(), "1000");
}

TEST_F(PickerTest, KeysPickAndEscapeCancels) {
  CZephtVolPicker picker;  // no provider: the default volumes
  ASSERT_TRUE(picker.OnPick(&owner, anchor, "5"));
  EXPECT_EQ(picker.GetChoice(picker.GetCurSel())->strText, "5");
  picker.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  picker.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(owner.got.size(), 1u);
  EXPECT_EQ(owner.got[0].result, "10");

  ASSERT_TRUE(picker.OnPick(&owner, anchor, "10"));
  EXPECT_TRUE(picker.GetPickResult().IsEmpty());  // a new pick starts empty
  picker.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(picker.IsPickerOpen());
  ASSERT_EQ(owner.got.size(), 2u);
  EXPECT_EQ(owner.got[1].wParam, 0u);
  EXPECT_EQ(owner.got[1].lParam, (LPARAM)&picker);
}

TEST_F(PickerTest, ProviderWithoutDataFallsBackAndBadCallsFail) {
  CFakeData data;
  data.answer = FALSE;
  CZephtVolPicker vol;
  vol.SetProvider(&data);
  ASSERT_TRUE(vol.OnPick(&owner, anchor, ""));
  EXPECT_EQ(data.kindAsked, ZEPHT_PICK_VOLUME);
  EXPECT_EQ(vol.GetChoiceCount(), 11);
  EXPECT_EQ(vol.GetCurSel(), -1);

  CZephtPricePicker2 price;
  price.SetProvider(&data);
  ASSERT_TRUE(price.OnPick(&owner, anchor, "12.5"));  // the kinds and the typed price
  ASSERT_EQ(price.GetChoiceCount(), 2);
  EXPECT_EQ(price.GetChoice(1)->strText, "12.5");
  price.ResetPriceKinds();
  EXPECT_FALSE(price.OnPick(&owner, anchor, "abc"));  // nothing to show
  EXPECT_FALSE(price.OnPick(nullptr, anchor, "12.5"));
  EXPECT_FALSE(price.PickChoice(7));
  EXPECT_TRUE(owner.got.empty());
}

// The column owns the picker and may outlive the grid its list was opened for.
TEST_F(PickerTest, OutlivesTheOwnerItOpenedFor) {
  auto picker = std::make_unique<CZephtVolPicker>();
  ASSERT_TRUE(picker->OnPick(&owner, anchor, "1"));
  owner.DestroyWindow();  // takes the owned pop-up with it
  EXPECT_EQ(picker->GetSafeHwnd(), (HWND)NULL);
  EXPECT_FALSE(picker->IsPickerOpen());

  COwnerWnd second;
  ASSERT_TRUE(second.CreateEx(0, NULL, "grid2", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  ASSERT_TRUE(picker->OnPick(&second, anchor, "1"));
  ASSERT_TRUE(picker->PickChoice(1));
  ASSERT_EQ(second.got.size(), 1u);
  EXPECT_EQ(second.got[0].result, "2");
  picker.reset();  // a closed list with a window goes cleanly
  second.DestroyWindow();
}

}  // namespace
