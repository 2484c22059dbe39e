// The control strip: its texts, the flow layout (rows from x = 20 when the
// window is narrow), the date line, the chosen button sent to the parent on
// a click and on Tab, colours and fonts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "CtrlWnd.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::LoadText;
using zephtest::RegionLibrary;

// Records the commands the strip sends to its parent. lParam must be 0, so they arrive like menu
// commands and not as notifications from a button, and TRUE marks them as handled.
class CHost : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    EXPECT_EQ(lParam, 0);
    return TRUE;
  }
};

class CtrlWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 300, NULL, NULL));
    ASSERT_TRUE(strip.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 600, 200), &host, 7));
  }
  // The strip goes before its parent, and the resource module is put back last.
  void TearDown() override {
    strip.DestroyWindow();
    host.DestroyWindow();
    AfxSetResourceHandle(oldRes);
  }
  // GetWindowRect answers in screen coordinates, so the rectangle is converted to the strip's own,
  // in which the layout is checked.
  CRect ChildRect(int id) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(strip.m_hWnd, id), &rc);
    strip.ScreenToClient(&rc);
    return rc;
  }
  CString ChildText(int id) {
    char buf[128] = {};
    ::GetWindowTextA(::GetDlgItem(strip.m_hWnd, id), buf, sizeof buf);
    return buf;
  }
  bool Checked(int i) { return ::SendMessageA(::GetDlgItem(strip.m_hWnd, IDC_CTRLWND_FIRST + i), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CHost host;
  CCtrlWnd strip;
};

TEST_F(CtrlWndTest, TextsAndLayoutAtFullWidth) {
  EXPECT_EQ(ChildText(IDC_CTRLWND_TITLE), LoadText(60201));
  EXPECT_EQ(ChildText(IDC_CTRLWND_DATE), LoadText(60202));
  EXPECT_EQ(ChildText(IDC_CTRLWND_LABEL), LoadText(60203));
  // The five buttons have consecutive ids, and their texts consecutive string numbers from 60204
  // to 60208.
  for (int i = 0; i < 5; i++) EXPECT_EQ(ChildText(IDC_CTRLWND_FIRST + i), LoadText(60204 + i));
  EXPECT_TRUE(Checked(0));
  EXPECT_EQ(strip.GetBackColor(), RGB(255, 255, 255));
  EXPECT_EQ(strip.GetTextColor(), RGB(0, 0, 0));

  const CRect title = ChildRect(IDC_CTRLWND_TITLE), date = ChildRect(IDC_CTRLWND_DATE);
  EXPECT_EQ(title.top, 20);
  // Halving an odd width loses half a pixel, hence the tolerance of 1.
  EXPECT_NEAR(title.left + title.Width() / 2, 300, 1) << "centred";
  EXPECT_EQ(date.right, 600 - 20) << "right-aligned";
  // The title starts at 20 and 10 pixels separate it from the date, which makes 30 plus its
  // height. The button row adds the date's height and another 10, giving the 40 below.
  EXPECT_EQ(date.top, title.Height() + 30);
  const int rowTop = title.Height() + date.Height() + 40;
  CRect label = ChildRect(IDC_CTRLWND_LABEL);
  EXPECT_EQ(label.TopLeft(), CPoint(20, rowTop));
  // Each button begins where the one before it ends, with no gap, so x is carried along from the
  // label.
  int x = label.right;
  for (int i = 0; i < 5; i++) {
    CRect b = ChildRect(IDC_CTRLWND_FIRST + i);
    EXPECT_EQ(b.TopLeft(), CPoint(x, rowTop)) << "one row at 600 pixels: button " << i;
    x = b.right;
  }
  EXPECT_EQ(strip.GetUsedRect(), CRect(0, 0, 600, rowTop + label.Height() + 10));

  strip.SetDateText("2024/01/31");
  // The date is added after the fixed caption and does not replace it.
  EXPECT_EQ(ChildText(IDC_CTRLWND_DATE), LoadText(60202) + "2024/01/31");

  strip.SetBackColor(RGB(10, 20, 30));
  strip.SetTextColor(RGB(250, 250, 0));
  strip.UpdateWindow();
  HDC dc = ::GetDC(strip.m_hWnd);
  // The title, the topmost child, starts at y = 20, so this point shows the strip's own
  // background.
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(10, 20, 30));
  ::ReleaseDC(strip.m_hWnd, dc);
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(strip.m_hWnd, (dir + "/control-strip.png").c_str()));
}

TEST_F(CtrlWndTest, NarrowWindowWrapsRowsFromTwenty) {
  // Resizing alone must lay the controls out again; the test calls no layout method.
  strip.MoveWindow(0, 0, 160, 300);
  std::vector<CRect> flow{ChildRect(IDC_CTRLWND_LABEL)};
  for (int i = 0; i < 5; i++) flow.push_back(ChildRect(IDC_CTRLWND_FIRST + i));
  int rows = 1;
  for (size_t i = 1; i < flow.size(); i++) {
    // A different top means that a new row has begun. The label counts as the first item of the
    // flow, so the buttons wrap after it.
    if (flow[i].top != flow[i - 1].top) {
      rows++;
      EXPECT_EQ(flow[i].left, 20) << i;
      EXPECT_EQ(flow[i].top, flow[i - 1].bottom) << "the row advances by its height";
    } else {
      EXPECT_EQ(flow[i].left, flow[i - 1].right);
    }
    EXPECT_LE(flow[i].right, 160) << i;
  }
  EXPECT_GT(rows, 2);
  EXPECT_EQ(strip.GetUsedRect().bottom, flow.back().bottom + 10);
}

TEST_F(CtrlWndTest, ClicksAndTabSendTheChosenButton) {
  ::SendMessageA(::GetDlgItem(strip.m_hWnd, IDC_CTRLWND_FIRST + 3), BM_CLICK, 0, 0);
  // The buttons' ids start at 3203, so button 3 sends 3206, once for a click.
  EXPECT_EQ(host.commands, std::vector<UINT>{3206});
  EXPECT_EQ(strip.GetChosenIndex(), 3);
  for (int i = 0; i < 5; i++) EXPECT_EQ(Checked(i), i == 3) << i;

  host.commands.clear();
  ::SendMessageA(::GetDlgItem(strip.m_hWnd, IDC_CTRLWND_FIRST), BM_CLICK, 0, 0);
  // The click on the first button only sets the starting point, so its command is dropped before
  // the Tabs are counted.
  host.commands.clear();
  for (int n = 0; n < 5; n++) {
    // The message is handed straight to PreTranslateMessage, so neither focus nor a message loop
    // is needed.
    MSG msg{strip.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(strip.PreTranslateMessage(&msg)) << "the key goes on";
  }
  // From button 0 the Tabs choose 1, 2, 3 and 4 and then wrap to 0, whose id 3203 comes last.
  EXPECT_EQ(host.commands, (std::vector<UINT>{3204, 3205, 3206, 3207, 3203}));
  EXPECT_EQ(strip.GetChosenIndex(), 0) << "five Tabs come back to the first";
  EXPECT_TRUE(Checked(0));
}

TEST_F(CtrlWndTest, FontsAreCopiedToTheirControls) {
  CFont big;
  // The size is in tenths of a point, so 200 is a 20-point font.
  ASSERT_TRUE(big.CreatePointFont(200, "Sans"));
  strip.SetTitleFont(&big);
  // A null font is ignored: the height check below still finds the 20-point font on the title.
  strip.SetTitleFont(nullptr);
  HFONT title = HFONT(::SendMessageA(::GetDlgItem(strip.m_hWnd, IDC_CTRLWND_TITLE), WM_GETFONT, 0, 0));
  HFONT body = HFONT(::SendMessageA(::GetDlgItem(strip.m_hWnd, IDC_CTRLWND_FIRST), WM_GETFONT, 0, 0));
  ASSERT_TRUE(title && body);
  EXPECT_NE(title, HFONT(big.GetSafeHandle())) << "a copy of its own";
  LOGFONTA a{}, b{};
  GetObjectA(title, sizeof a, &a);
  big.GetLogFont(&b);
  EXPECT_EQ(a.lfHeight, b.lfHeight);
  GetObjectA(body, sizeof a, &a);
  EXPECT_NE(a.lfHeight, b.lfHeight) << "the body keeps its 12-point font";

  // Printing renders the strip's background into the target.
  HDC screen = ::GetDC(NULL);
  CDC mem;
  mem.Attach(::CreateCompatibleDC(screen));
  CBitmap bmp;
  // Made to match the screen, because a new memory DC holds only a single monochrome pixel. The
  // fill that follows gives it a colour that PrintTo must replace.
  bmp.Attach(::CreateCompatibleBitmap(screen, 600, 200));
  ::ReleaseDC(NULL, screen);
  CBitmap* old = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, 600, 200, RGB(1, 2, 3));
  strip.SetBackColor(RGB(40, 50, 60));
  strip.PrintTo(&mem);
  EXPECT_EQ(mem.GetPixel(3, 3), RGB(40, 50, 60));
  // The bitmap is deselected before the locals are destroyed, because GDI does not delete a bitmap
  // that is still selected into a DC.
  mem.SelectObject(old);
}

}  // namespace
