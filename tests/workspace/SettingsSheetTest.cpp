// The settings sheet base on the headless display with the region library:
// the caption, OK and Cancel moved and re-titled, Apply and Help gone, the
// default buttons and the tab row, saving only the pages that were shown,
// the page mnemonics with the focus inside a page, and one sheet per kind.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/InputHooks.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "PaneWnd.h"
#include "RegionResources.h"
#include "SettingsSheet.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::LoadText;
// Runs CModeSettingSheet with three counting pages on the headless display. The pages record how
// often they are saved or given OK, and can refuse a save, so the tests see which pages the sheet
// reached and in what order it stopped. Modeless tests create the sheet, inspect its child windows
// and destroy it. Modal tests hand their steps to a driver before DoModal, since DoModal does not
// return until the sheet closes. The frame mode comes from a global hook, which the fixture saves
// and restores around each test.
constexpr UINT kPageTemplate = 52101;  // a list box and the template's own OK/Cancel

class CTestPage : public CModePropertyPage {
 public:
  CTestPage() : CModePropertyPage(kPageTemplate) {}
  BOOL SaveToModeData() override {
    ++saves;
    return accept;
  }
  int saves = 0, oks = 0;
  BOOL accept = TRUE;

 protected:
  // Only counts: the base class's OnOK is not called, so nothing but the counter changes when a
  // page gets OK.
  void OnOK() override { ++oks; }
};

class CTestSheet : public CModeSettingSheet {
 public:
  explicit CTestSheet(const char* guid = "", int kind = 5) : CModeSettingSheet(guid, nullptr, kind) {
    for (CTestPage& p : pages) AddPage(&p);
  }
  BOOL OnInitDialog() override {
    BOOL b = CModeSettingSheet::OnInitDialog();
    static const char* const captions[] = {"(&D)", "(&T)", "(&P)"};
    // Entry i is the page that caption i opens, so captions and pages may differ in order: "(&T)"
    // is caption 1 and opens page 2, "(&P)" is caption 2 and opens page 1.
    static const int order[] = {0, 2, 1};
    AddPageMnemonics(1115, captions, order, 3);
    return b;
  }
  CTestPage pages[3];
};

// Gives the child's rectangle in the dialog's client coordinates, so that positions of different
// children can be compared. The mapping treats the CRect as two points, its top left and bottom
// right corners.
CRect ChildRect(HWND dlg, HWND child) {
  CRect rc;
  ::GetWindowRect(child, &rc);
  ::MapWindowPoints(NULL, dlg, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

class SettingsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    // The backend is selected only when the current one is not headless already. The name check
    // also carries the static_cast below, which does no check at run time.
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    backend = static_cast<zdisplay::HeadlessBackend*>(be);
    ASSERT_NE(backend, nullptr);
    zwin::EnsureInputSink();
    saved = GetPaneHooks().fnFrameModeFlag;
  }
  void TearDown() override { GetPaneHooks().fnFrameModeFlag = saved; }
  // Finds the backend's window whose id is the given HWND by walking the z-order; the result is 0
  // when none matches.
  zdisplay::NativeWindow NativeOf(HWND hwnd) const {
    for (zdisplay::NativeWindow n : backend->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(hwnd)) return n;
    }
    return 0;
  }
  // Sends the four events of a real Alt chord: Alt down, letter down, letter up, Alt up. They go
  // to the sheet's native window even when a control inside a page has the focus.
  void AltKey(HWND sheet, unsigned vk) {
    for (auto [key, down] : {std::pair{unsigned(VK_MENU), true}, {vk, true}, {vk, false}, {unsigned(VK_MENU), false}}) {
      zdisplay::KeyEvent e;
      e.vk = key;
      e.down = down;
      backend->InjectKey(NativeOf(sheet), e);
    }
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  zdisplay::HeadlessBackend* backend = nullptr;
  std::function<int()> saved;
};

TEST_F(SettingsSheetTest, LayoutFollowsModeFlagAndShowFlag) {
  struct Case {
    int mode;
    BOOL show;
    // The two flags are separate: with mode 0 and the buttons switched off, the tab row is still
    // made taller, while mode 1 gives neither.
    bool buttons, taller;
  } cases[] = {{0, TRUE, true, true}, {1, TRUE, false, false}, {0, FALSE, false, true}};
  int nPlainTabHeight = 0;
  {
    // A plain property sheet with the same page supplies the normal tab height, so the
    // expectations follow the font and the display instead of a fixed number.
    CPropertySheet plain("");
    CTestPage p;
    plain.AddPage(&p);
    ASSERT_TRUE(plain.Create());
    CRect rc;
    plain.GetTabControl()->GetItemRect(0, &rc);
    nPlainTabHeight = rc.Height();
    plain.DestroyWindow();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.show);
    // The mode is captured by value and the hook is set before the sheet exists, so creation
    // already sees this row's mode.
    GetPaneHooks().fnFrameModeFlag = [m = c.mode] { return m; };
    CTestSheet sheet;
    sheet.SetShowDefaultButtons(c.show);
    ASSERT_TRUE(sheet.Create());
    HWND dlg = sheet.m_hWnd;
    CString caption;
    // The name put into the caption is string 36001 plus the kind; with the default kind 5 that is
    // 36006.
    caption.Format(LoadText(36043), (LPCSTR)LoadText(36001 + 5));
    CString got;
    sheet.GetWindowText(got);
    EXPECT_EQ(std::string(got), std::string(caption));
    EXPECT_EQ(::GetDlgItem(dlg, ID_APPLY_NOW), (HWND)NULL);
    EXPECT_EQ(::GetDlgItem(dlg, IDHELP), (HWND)NULL);
    EXPECT_EQ(dlgtest::Text(dlg, IDOK), std::string(LoadText(36041)));
    EXPECT_EQ(dlgtest::Text(dlg, IDCANCEL), std::string(LoadText(36042)));
    HWND hTab = sheet.GetTabCtrl()->m_hWnd;
    const CRect tab = ChildRect(dlg, hTab), ok = ChildRect(dlg, ::GetDlgItem(dlg, IDOK)),
                cancel = ChildRect(dlg, ::GetDlgItem(dlg, IDCANCEL));
    EXPECT_EQ(cancel.right, tab.right);
    EXPECT_GT(cancel.left, ok.right);
    EXPECT_EQ(ok.top, cancel.top);
    EXPECT_GE(ok.top, tab.bottom);
    HWND restore = ::GetDlgItem(dlg, 5052), save = ::GetDlgItem(dlg, 5051);
    EXPECT_EQ(restore != NULL, c.buttons);
    EXPECT_EQ(save != NULL, c.buttons);
    const CSize size = sheet.GetDefaultButtonSize();
    CRect item;
    sheet.GetTabCtrl()->GetItemRect(0, &item);
    // The row grows only if the buttons need it: a button lower than a normal tab leaves the tab
    // height as it was.
    if (c.taller) EXPECT_EQ(item.Height(), std::max<int>(size.cy, nPlainTabHeight));
    else EXPECT_EQ(item.Height(), nPlainTabHeight);
    if (c.buttons) {
      const CRect rs = ChildRect(dlg, save), rr = ChildRect(dlg, restore);
      EXPECT_EQ(rs.right, tab.right);
      EXPECT_EQ(rs.top, tab.top);
      EXPECT_EQ(rr.right, rs.left - 6);
      EXPECT_EQ(rs.Height(), size.cy);
      // The first page sits below the taller tab row, clear of the buttons.
      EXPECT_GE(ChildRect(dlg, sheet.pages[0].m_hWnd).top, rs.bottom);
    }
    sheet.DestroyWindow();
  }
}

TEST_F(SettingsSheetTest, SaveAllPagesSkipsUnshownPagesAndStopsAtFirstRefusal) {
  CTestSheet sheet;
  ASSERT_TRUE(sheet.Create());
  // Page 0 is created with the sheet and page 2 by this call; page 1 is jumped over and never gets
  // a window.
  ASSERT_TRUE(sheet.SetActivePage(2));
  EXPECT_TRUE(sheet.pages[0].IsInitialized());
  EXPECT_FALSE(sheet.pages[1].IsInitialized());
  EXPECT_TRUE(sheet.SaveAllPages());
  EXPECT_EQ(sheet.pages[0].saves, 1);
  EXPECT_EQ(sheet.pages[1].saves, 0);  // never shown
  EXPECT_EQ(sheet.pages[2].saves, 1);
  sheet.pages[0].accept = FALSE;
  EXPECT_FALSE(sheet.SaveAllPages());
  EXPECT_EQ(sheet.pages[2].saves, 1);  // stopped at page 0
  // Command 36041 reaching a page is its OnOK.
  sheet.pages[2].SendMessage(WM_COMMAND, 36041);
  EXPECT_EQ(sheet.pages[2].oks, 1);
  sheet.DestroyWindow();
  EXPECT_FALSE(sheet.pages[0].IsInitialized());
}

TEST_F(SettingsSheetTest, AltLetterWithFocusInAPageShowsThatPage) {
  CTestSheet sheet;
  // Failures inside the driver's steps are collected here and reported after DoModal has returned.
  std::vector<std::string> problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems.push_back(what);
  };
  dlgtest::Driver driver({
      [&](HWND dlg) {
        ::SetFocus(::GetDlgItem(sheet.pages[0].m_hWnd, 1002));
        expect(::GetFocus() == ::GetDlgItem(sheet.pages[0].m_hWnd, 1002), "the page's list has the focus");
        AltKey(dlg, 'P');  // "(&P)" is the third button: page 1
      },
      [&](HWND dlg) {
        if (dlgtest::Driver::Waiting(sheet.GetActiveIndex() == 1)) return;
        // Tested again once Waiting lets the step go on, so a page that did not change is recorded
        // as a problem instead of being passed over.
        expect(sheet.GetActiveIndex() == 1, "Alt+P shows page 1");
        AltKey(dlg, 'T');
      },
      [&](HWND dlg) {
        if (dlgtest::Driver::Waiting(sheet.GetActiveIndex() == 2)) return;
        expect(sheet.GetActiveIndex() == 2, "Alt+T shows page 2");
        zwin::WriteWindowPng(dlg, "/tmp/s24/sheet.png");
        dlgtest::Ok(dlg);
      },
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(driver.TimedOut());
  for (const std::string& p : problems) ADD_FAILURE() << p;
  EXPECT_EQ(sheet.pages[1].oks, 1);  // shown pages are applied
  EXPECT_EQ(sheet.pages[0].oks, 1);
}

TEST_F(SettingsSheetTest, SecondSheetOfAKindCancelsTheFirstOnce) {
  {
    CTestSheet unnamed("");
    // An empty guid registers no message, so such sheets never find each other.
    EXPECT_EQ(unnamed.GetInstanceMessage(), 0u);
    EXPECT_FALSE(unnamed.WasAlreadyOpen());
  }
  const char* guid = "11547113-A908-4e8f-AF01-2F454F5898B0";
  int cancels = 0;
  bool secondSawFirst = false;
  {
  CTestSheet first(guid);
  EXPECT_FALSE(first.WasAlreadyOpen());
  EXPECT_NE(first.GetInstanceMessage(), 0u);
  dlgtest::Driver driver({
      [&](HWND) {
        // Constructing the second sheet is enough to cancel the first; it is never shown, and no
        // step presses Cancel.
        CTestSheet second(guid);
        secondSawFirst = second.WasAlreadyOpen();
        CTestSheet other("another kind");
        EXPECT_FALSE(other.WasAlreadyOpen());
      },
  });
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  // IDCANCEL counts as the second sheet's doing only if the driver did not time out.
  cancels = driver.TimedOut() ? 0 : 1;
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(secondSawFirst);
  }
  // With the first closed, a new sheet of the kind is alone.
  CTestSheet third(guid);
  EXPECT_FALSE(third.WasAlreadyOpen());
}

}  // namespace
