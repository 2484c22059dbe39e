// Property sheets: pages made on first activation, Apply following SetModified,
// a page refusing to be left, pages added and removed while the sheet runs, and
// wizards with Back/Next/Finish.
#include <gtest/gtest.h>

#include "zwin/Utf8.h"

#include <functional>
#include <utility>
#include <vector>

#include "../support/TempDir.h"
#include "afxDialogIds.h"
#include "afxdlgs.h"

namespace {

class PropertySheetTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

// A page that counts the calls the sheet makes on it and answers them from public fields, so a
// test can change a page's mind while the sheet runs.
class CTestPage : public CPropertyPage {
 public:
  explicit CTestPage(UINT nID) : CPropertyPage(nID) {}
  int nApplies = 0, nResets = 0, nSetActive = 0;
  BOOL bAllowLeave = TRUE, bAllowFinish = TRUE;
  DWORD dwWizButtons = 0;  // posted on activation, as the code does
  LRESULT nNextTarget = 0;
  CString m_strText;

  BOOL OnSetActive() override {
    ++nSetActive;
    // Posted rather than sent, so the sheet handles it after the activation in progress has ended.
    // With no buttons set, as on a plain tabbed sheet, nothing is posted.
    if (dwWizButtons) GetParent()->PostMessage(PSM_SETWIZBUTTONS, 0, (LPARAM)dwWizButtons);
    return CPropertyPage::OnSetActive();
  }
  // A refusal short-circuits: the base class is not called, so it does not carry the edit's text
  // into m_strText either.
  BOOL OnKillActive() override { return bAllowLeave && CPropertyPage::OnKillActive(); }
  BOOL OnApply() override {
    ++nApplies;
    return CPropertyPage::OnApply();
  }
  void OnReset() override { ++nResets; }
  BOOL OnWizardFinish() override { return bAllowFinish; }
  LRESULT OnWizardNext() override { return nNextTarget; }

 protected:
  // Runs both ways: it fills the edit when the page is made and reads it back when the page is
  // saved. Each page template therefore needs an IDC_PAGE_EDIT control.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_EDIT, m_strText); }
};

// Clicks the middle of a tab with a button press and release, so the change takes the control's
// own route with its notifications. The messages are sent, so the page has changed, or refused, on
// return. A failed ASSERT here leaves only this helper, not the calling test.
void ClickTab(CTabCtrl* pTab, int nItem) {
  CRect rc;
  ASSERT_TRUE(pTab->GetItemRect(nItem, &rc));
  LPARAM pt = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
  pTab->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
  pTab->SendMessage(WM_LBUTTONUP, 0, pt);
}

// The simplified edition runs at code page 936 with a simplified thread language: the
// system's buttons read as a Simplified Chinese Windows labels them, not Big5 bytes.
TEST_F(PropertySheetTest, TheSystemsButtonsSpeakTheThreadsLanguage) {
  const LCID before = ::GetThreadLocale();
  zwin::SetAnsiCodePage(936);
  ASSERT_TRUE(::SetThreadLocale(MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT)));
  const struct {
    int id;
    const char8_t* want;
  } cases[] = {{IDOK, u8"确定"}, {IDCANCEL, u8"取消"}, {ID_APPLY_NOW, u8"应用(&A)"}};
  {
    CTestPage one(IDD_PAGE_ONE);
    CPropertySheet sheet("x");
    sheet.AddPage(&one);
    ASSERT_TRUE(sheet.Create());
    for (const auto& c : cases) {
      char got[64] = {0};
      ::GetDlgItemTextA(sheet.m_hWnd, c.id, got, sizeof got);
      const std::string want = reinterpret_cast<const char*>(c.want);
      EXPECT_EQ(zwin::ToUtf8(got), want) << c.id;
    }
    sheet.DestroyWindow();
  }
  ::SetThreadLocale(before);
  zwin::SetAnsiCodePage(950);
}

TEST_F(PropertySheetTest, PagesAreMadeOnFirstActivationAndApplyFollowsSetModified) {
  CTestPage one(IDD_PAGE_ONE), two(IDD_PAGE_TWO), three(IDD_PAGE_THREE);
  CPropertySheet sheet("設定");
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  sheet.AddPage(&three);
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_NE(one.m_hWnd, (HWND)NULL);
  EXPECT_EQ(two.m_hWnd, (HWND)NULL);
  EXPECT_EQ(one.GetParent(), &sheet);
  CTabCtrl* pTab = sheet.GetTabControl();
  ASSERT_NE(pTab, nullptr);
  EXPECT_EQ((HWND)sheet.SendMessage(PSM_GETTABCONTROL), pTab->m_hWnd);
  ASSERT_EQ(pTab->GetItemCount(), 3);
  char sz[32] = "";
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = sz;
  item.cchTextMax = sizeof(sz);
  pTab->GetItem(0, &item);
  EXPECT_STREQ(sz, "一");  // the template's caption

  HWND hApply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
  ASSERT_NE(hApply, (HWND)NULL);
  EXPECT_FALSE(::IsWindowEnabled(hApply));
  one.SetModified();
  EXPECT_TRUE(::IsWindowEnabled(hApply));
  one.SetModified(FALSE);
  EXPECT_FALSE(::IsWindowEnabled(hApply));
  one.SetModified();
  ::SetDlgItemTextA(one.m_hWnd, IDC_PAGE_EDIT, "甲");
  // PressButton returns whether the button could be pressed: TRUE here, FALSE below once Apply has
  // been greyed by its own success.
  EXPECT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
  EXPECT_EQ(one.nApplies, 1);
  EXPECT_STREQ(one.m_strText, "甲");  // Apply validated and saved the active page
  EXPECT_EQ(three.nApplies, 0);       // never shown: nothing to apply
  EXPECT_FALSE(::IsWindowEnabled(hApply));
  EXPECT_FALSE(sheet.PressButton(PSBTN_APPLYNOW));  // disabled now

  // A tab click goes through TCN_SELCHANGING: a page that refuses keeps the sheet.
  ClickTab(pTab, 1);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(sheet.GetActivePage(), &two);
  two.bAllowLeave = FALSE;
  ClickTab(pTab, 2);
  // The sheet's index and the tab control's selection must agree after a refusal, or the tab shown
  // as chosen would not match the visible page.
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(pTab->GetCurSel(), 1);
  // Code asks the old page just as a click does, and it asks before the new page is made, so three
  // still has no window.
  EXPECT_FALSE(sheet.SetActivePage(&three));
  EXPECT_EQ(three.m_hWnd, (HWND)NULL);
  two.bAllowLeave = TRUE;
  ClickTab(pTab, 2);
  EXPECT_EQ(sheet.GetActivePage(), &three);
  EXPECT_TRUE(three.IsWindowVisible());
  EXPECT_FALSE(two.IsWindowVisible());
  EXPECT_EQ((HWND)sheet.SendMessage(PSM_GETCURRENTPAGEHWND), three.m_hWnd);
  // The shown page lies above the tab control, so the tab's display area
  // neither paints over it nor takes its clicks.
  CRect rcPage;
  three.GetWindowRect(&rcPage);
  sheet.ScreenToClient(&rcPage);
  EXPECT_EQ(::ChildWindowFromPointEx(sheet.m_hWnd, rcPage.CenterPoint(), CWP_SKIPINVISIBLE), three.m_hWnd);
  EXPECT_EQ(::GetWindow(pTab->m_hWnd, GW_HWNDPREV), three.m_hWnd);

  // Pages come and go while the sheet runs.
  sheet.RemovePage(&one);
  // Removal destroys the page's window but not the C++ object, which belongs to the test and is
  // added again below.
  EXPECT_EQ(one.m_hWnd, (HWND)NULL);
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(pTab->GetItemCount(), 2);
  EXPECT_EQ(sheet.GetActivePage(), &three);
  // Page three was at index 2; with the page before it gone it moves to 1 and stays active.
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  sheet.RemovePage(&three);  // the active one: its neighbour takes over
  EXPECT_EQ(sheet.GetActivePage(), &two);
  sheet.AddPage(&one);
  EXPECT_EQ(pTab->GetItemCount(), 2);
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_NE(one.m_hWnd, (HWND)NULL);

  // OK applies the shown pages and closes; Cancel resets instead.
  one.nApplies = two.nApplies = 0;
  // The counters were cleared because the earlier Apply had already counted one for page one; each
  // 1 below comes from OK alone.
  EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
  EXPECT_EQ(one.nApplies, 1);
  EXPECT_EQ(two.nApplies, 1);
  EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
}

TEST_F(PropertySheetTest, ApplyRefusedKeepsTheSheetOnThatPageAndNoApplyNowHasNoButton) {
  struct CRefusing : CTestPage {
    using CTestPage::CTestPage;
    BOOL OnApply() override {
      CTestPage::OnApply();
      return FALSE;
    }
  } one(IDD_PAGE_ONE);
  CTestPage two(IDD_PAGE_TWO);
  CPropertySheet sheet("s");
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  sheet.SetActivePage(1);  // before creation: the start page
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW), (HWND)NULL);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  // Only shown pages are asked to apply, so page one is visited once and the sheet returns to two.
  // OK then asks one first, although two is the active page.
  EXPECT_TRUE(sheet.SetActivePage(0));
  EXPECT_TRUE(sheet.SetActivePage(1));
  // TRUE says the button was pressed, not that the pages agreed; the refusal shows in the window
  // still being open and in the switch to page one.
  EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
  EXPECT_NE(sheet.m_hWnd, (HWND)NULL);  // still open
  EXPECT_EQ(sheet.GetActivePage(), &one);
  EXPECT_EQ(two.nApplies, 0);  // the refusal stops the round before it
  EXPECT_TRUE(sheet.PressButton(PSBTN_CANCEL));
  EXPECT_EQ(one.nResets, 1);
  EXPECT_EQ(two.nResets, 1);
  EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
}

// A modal wizard driven from its idle time.
class CScriptSheet : public CPropertySheet {
 public:
  std::vector<std::function<void(CScriptSheet&)>> steps;

 protected:
  // The modal loop sends this message when its queue is empty, with a count that starts at zero.
  // Acting only on zero gives one step per idle period, after the messages posted by the last step
  // are handled. The index moves on before the step is called, so a step that pumps messages does
  // not start itself again. FALSE asks for no more idle calls.
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lCount) {
    if (lCount == 0 && m_nNext < steps.size()) {
      steps[m_nNext++](*this);
      if (m_hWnd) PostMessage(WM_NULL);  // another idle time comes after each step
    }
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()

 private:
  size_t m_nNext = 0;
};

BEGIN_MESSAGE_MAP(CScriptSheet, CPropertySheet)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

struct WizardState {
  int nActive;
  bool bBack, bNextShown, bNextEnabled, bFinishShown, bFinishEnabled;
  bool operator==(const WizardState&) const = default;
};

// Takes a picture of the wizard's page and buttons. Visibility is read from the button's own style
// bit, since IsWindowVisible would also depend on the parent windows.
WizardState StateOf(CPropertySheet& s) {
  HWND hBack = ::GetDlgItem(s.m_hWnd, ID_WIZBACK), hNext = ::GetDlgItem(s.m_hWnd, ID_WIZNEXT);
  HWND hFinish = ::GetDlgItem(s.m_hWnd, ID_WIZFINISH);
  return WizardState{s.GetActiveIndex(),
                     ::IsWindowEnabled(hBack) != FALSE,
                     (::GetWindowLongA(hNext, GWL_STYLE) & WS_VISIBLE) != 0,
                     ::IsWindowEnabled(hNext) != FALSE,
                     (::GetWindowLongA(hFinish, GWL_STYLE) & WS_VISIBLE) != 0,
                     ::IsWindowEnabled(hFinish) != FALSE};
}

TEST_F(PropertySheetTest, WizardBackNextFinishWithPostedButtons) {
  CTestPage one(IDD_PAGE_ONE), two(IDD_PAGE_TWO), three(IDD_PAGE_THREE);
  // Each page asks for its own buttons on activation. Steps run in idle time, so the posted
  // request has taken effect by the time a step looks.
  one.dwWizButtons = PSWIZB_NEXT;
  two.dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
  three.dwWizButtons = PSWIZB_BACK | PSWIZB_FINISH;
  three.bAllowFinish = FALSE;
  CScriptSheet sheet;
  sheet.Construct("精靈");
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  sheet.AddPage(&three);
  sheet.SetWizardMode();
  std::vector<WizardState> seen;
  auto look = [&](CScriptSheet& s) { seen.push_back(StateOf(s)); };
  sheet.steps = {
      [&](CScriptSheet& s) {
        look(s);
        EXPECT_EQ(s.GetTabControl(), nullptr);
        // The system's button texts, as a Traditional Chinese Windows shows them.
        for (auto [id, text] : {std::pair<int, const char*>{ID_WIZBACK, "< 上一步(&B)"}, {ID_WIZNEXT, "下一步(&N) >"},
                                {ID_WIZFINISH, "完成"}, {IDCANCEL, "取消"}}) {
          char got[64] = {0};
          ::GetDlgItemTextA(s.m_hWnd, id, got, sizeof got);
          EXPECT_STREQ(got, text) << id;
        }
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(one.m_hWnd, IDC_PAGE_EDIT));
        s.PressButton(PSBTN_NEXT);
      },
      [&](CScriptSheet& s) {
        look(s);
        s.PressButton(PSBTN_BACK);
      },
      [&](CScriptSheet& s) {
        look(s);
        one.nNextTarget = IDD_PAGE_THREE;  // a jump over page two
        s.PressButton(PSBTN_NEXT);
      },
      [&](CScriptSheet& s) {
        look(s);
        ::SetDlgItemTextA(three.m_hWnd, IDC_PAGE_EDIT, "done");
        EXPECT_FALSE(s.PressButton(PSBTN_NEXT));  // hidden behind Finish, but pressable only if enabled
        s.PressButton(PSBTN_FINISH);              // refused by the page
      },
      [&](CScriptSheet& s) {
        // The refused Finish left page three active with its buttons unchanged, hence the second
        // "last" in the expected list.
        look(s);
        three.bAllowFinish = TRUE;
        s.PressButton(PSBTN_FINISH);
      },
  };
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  // Fields in order: page index, Back enabled, Next shown and enabled, Finish shown and enabled.
  // The route is 0, 1, 0, 2, 2: forward, back, the jump, the refusal.
  const WizardState first{0, false, true, true, false, false};
  const WizardState middle{1, true, true, true, false, false};
  const WizardState last{2, true, false, false, true, true};
  EXPECT_EQ(seen, (std::vector<WizardState>{first, middle, first, last, last}));
  EXPECT_STREQ(three.m_strText, "done");
  EXPECT_EQ(two.nSetActive, 1);
  EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
}

TEST_F(PropertySheetTest, ModalSheetEnterIsOkAndEscapeCancels) {
  for (UINT vk : {VK_RETURN, VK_ESCAPE}) {
    CTestPage one(IDD_PAGE_ONE);
    CScriptSheet sheet;
    sheet.Construct("keys");
    sheet.AddPage(&one);
    sheet.steps = {[&](CScriptSheet& s) {
      // The key is posted to the edit, so it passes through the modal loop, where dialog keys are
      // turned into button presses. No step closes the sheet; only the key can end DoModal.
      HWND hEdit = ::GetDlgItem(one.m_hWnd, IDC_PAGE_EDIT);
      ::SetDlgItemTextA(one.m_hWnd, IDC_PAGE_EDIT, "typed");
      ::SetFocus(hEdit);
      ::PostMessageA(hEdit, WM_KEYDOWN, vk, 1);
    }};
    EXPECT_EQ(sheet.DoModal(), vk == VK_RETURN ? IDOK : IDCANCEL);
    EXPECT_EQ(one.nApplies, vk == VK_RETURN ? 1 : 0);
    EXPECT_STREQ(one.m_strText, vk == VK_RETURN ? "typed" : "");
  }
}

}  // namespace
