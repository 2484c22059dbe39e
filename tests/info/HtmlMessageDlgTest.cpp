// The HTML message dialog and its framed HTML area: the text wins over the
// address, the buttons' two layouts, the template's size unless both sides
// are given, and right-button input handed to the parent unless Ctrl is down.
#include <gtest/gtest.h>

#include <vector>

#include "../support/RegionResources.h"
#include "../support/TempDir.h"
#include "HtmlMessageDlg.h"
#include "StrUtil.h"
#include "zwin/HtmlView.h"
#include "zwin/Messages.h"

namespace {

// Creates the dialog and its control in headless mode and compares what they show and where they
// sit with values worked out from the size passed in. The fixture holds the display setting and
// the region resources for the whole of each test. The dialog tests set text, address or button
// mode before Create and then read the windows back. The last test leaves the dialog out and gives
// the control a recording parent, to see which mouse input is passed up.
struct HtmlMessageDlgTest : ::testing::Test {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
};

// The rectangle goes from screen to dialog client coordinates, so it can be compared with numbers
// taken from the client size. The child must exist, because the result of GetDlgItem is used at
// once.
CRect ChildRect(CWnd& dlg, int nID) {
  CRect rc;
  dlg.GetDlgItem(nID)->GetWindowRect(&rc);
  dlg.ScreenToClient(&rc);
  return rc;
}

TEST_F(HtmlMessageDlgTest, TextWinsOverTheAddressAndTheAreaSitsAboveTheButtons) {
  CHtmlMessageDlg dlg(nullptr, 420, 260);
  dlg.SetHtml("<p>text</p>");
  dlg.SetUrl("http://broker.sim/notice");
  ASSERT_TRUE(dlg.Create(CHtmlMessageDlg::IDD, nullptr));
  ASSERT_NE(dlg.GetHtmlWnd(), nullptr);
  const HWND view = dlg.GetView().GetViewWnd();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(zwin::HtmlViewText(view), "<p>text</p>");
  EXPECT_EQ(zwin::HtmlViewUri(view).find("broker.sim"), std::string::npos) << "never navigated";
  CRect client, ok, cancel, area;
  dlg.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(420, 260));
  ok = ChildRect(dlg, IDOK);
  cancel = ChildRect(dlg, IDCANCEL);
  area = ChildRect(dlg, CHtmlMessageDlg::kIdView);
  // 210 is half of the client width 420. The buttons stand 12 pixels either side of that middle,
  // which leaves 24 between them.
  EXPECT_EQ(ok.left, 210 - ok.Width() - 12);
  EXPECT_EQ(cancel.left, 210 + 12);
  EXPECT_EQ(ok.top, 260 - ok.Height() - 8);
  EXPECT_EQ(cancel.top, ok.top);
  // The area keeps 6 pixels to the left, top and right edges. Its bottom is 6 above the buttons,
  // which themselves end 8 above the client edge, hence 14.
  EXPECT_EQ(area, CRect(6, 6, 414, 260 - ok.Height() - 14));
  // The control lies 3 pixels inside the frame.
  CRect ctrl;
  dlg.GetView().GetCtrl().GetWindowRect(&ctrl);
  // Measured against the framed area, not the dialog, so the 3 pixel border shows up directly as
  // the offset.
  dlg.GetView().ScreenToClient(&ctrl);
  EXPECT_EQ(ctrl, CRect(3, 3, area.Width() - 3, area.Height() - 3));
  // Resizing lays the buttons out again.
  dlg.SetWindowPos(NULL, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
  // Read again because 600 by 400 is the outer window size, and the client width may be smaller.
  dlg.GetClientRect(&client);
  EXPECT_EQ(ChildRect(dlg, IDCANCEL).left, client.Width() / 2 + 12);
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.GetHtmlWnd(), nullptr) << "the area goes with the dialog";
}

TEST_F(HtmlMessageDlgTest, OneButtonIsCentredWithItsCaption) {
  CHtmlMessageDlg dlg(nullptr, 300, 200);
  dlg.SetButtonMode(CHtmlMessageDlg::kModeOne);
  dlg.SetUrl("http://broker.sim/notice");
  ASSERT_TRUE(dlg.Create(CHtmlMessageDlg::IDD, nullptr));
  // Cancel still exists in this mode and is merely hidden, so looking it up by its id keeps
  // working.
  EXPECT_FALSE(dlg.GetDlgItem(IDCANCEL)->IsWindowVisible());
  const CRect ok = ChildRect(dlg, IDOK);
  EXPECT_EQ(ok.left, 150 - ok.Width() / 2);
  CString caption;
  dlg.GetDlgItem(IDOK)->GetWindowText(caption);
  EXPECT_EQ(caption, CStrUtil::LoadResourceString(CHtmlMessageDlg::kIdsSingleButton));
  // Without this check a missing string resource could make both sides of the comparison above
  // empty and still pass.
  EXPECT_FALSE(caption.IsEmpty());
  EXPECT_NE(zwin::HtmlViewUri(dlg.GetView().GetViewWnd()).find("broker.sim/notice"), std::string::npos)
      << "without a text the address is opened";
  dlg.DestroyWindow();
}

TEST_F(HtmlMessageDlgTest, OnlyBothSidesChangeTheTemplatesSize) {
  // Filled from a dialog given no size at all, then used as the yardstick for the half-given sizes
  // below.
  CSize templ;
  {
    CHtmlMessageDlg dlg(nullptr, 0, 0);
    ASSERT_TRUE(dlg.Create(CHtmlMessageDlg::IDD, nullptr));
    CRect rc;
    dlg.GetClientRect(&rc);
    templ = rc.Size();
    dlg.DestroyWindow();
  }
  EXPECT_GT(templ.cx, 0);
  for (CSize given : {CSize(500, 0), CSize(0, 300)}) {
    CHtmlMessageDlg dlg(nullptr, given.cx, given.cy);
    ASSERT_TRUE(dlg.Create(CHtmlMessageDlg::IDD, nullptr));
    CRect rc;
    dlg.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), templ) << given.cx << "x" << given.cy;
    dlg.DestroyWindow();
  }
}

// The parent of the control records what reaches it.
class RecordingWnd : public CWnd {
 public:
  std::vector<UINT> got;

 protected:
  // Records and then passes the message on, so the parent still behaves as a normal window. Just
  // the three messages under test are kept; others sent while windows are created would upset the
  // exact comparison.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CONTEXTMENU || message == WM_RBUTTONDOWN || message == WM_LBUTTONDOWN) got.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(HtmlMessageDlgTest, RightButtonGoesToTheParentUnlessCtrlIsDown) {
  RecordingWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  CModeHtmlWnd ctrl;
  ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 1));
  struct Case {
    UINT message;
    // 0x80 is the high bit of a key state byte, which means the key is down.
    BYTE ctrlKey;
    BOOL handled;
    std::vector<UINT> reached;
  } cases[] = {
      {WM_CONTEXTMENU, 0, TRUE, {WM_CONTEXTMENU}},
      {WM_RBUTTONDOWN, 0, TRUE, {WM_RBUTTONDOWN}},
      {WM_RBUTTONDOWN, 0x80, FALSE, {}},
      {WM_CONTEXTMENU, 0x80, FALSE, {}},
      {WM_LBUTTONDOWN, 0, FALSE, {WM_LBUTTONDOWN}},
  };
  for (const Case& c : cases) {
    parent.got.clear();
    // The simulated key state outlasts the loop pass, so each case sets it, also when Ctrl is up.
    zwin::SetKeyState(VK_RCONTROL, c.ctrlKey);
    MSG msg{ctrl.GetSafeHwnd(), c.message, 0, MAKELPARAM(5, 5)};
    // TRUE means the message is used up here. A left click gives FALSE and yet reaches the parent:
    // it is passed up and also left for normal handling.
    EXPECT_EQ(ctrl.PreTranslateMessage(&msg), c.handled) << c.message << " ctrl " << int(c.ctrlKey);
    EXPECT_EQ(parent.got, c.reached) << c.message << " ctrl " << int(c.ctrlKey);
  }
  // Releases the key so that a later test does not start with Ctrl down.
  zwin::SetKeyState(VK_RCONTROL, 0);
  ctrl.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
