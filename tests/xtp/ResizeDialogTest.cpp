// The resizable dialog on the headless display: anchored controls follow the
// size change by their shares, the others stay, the made size is the smallest.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTResizeDialog.h>

#include <cstring>
#include <vector>

#include "TempDir.h"

namespace {

// An empty resizable template; the controls are made in OnInitDialog.
std::vector<WORD> EmptyTemplate() {
  std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // + no menu, default class, no title
  DLGTEMPLATE d{};
  d.style = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
  d.cx = 200;
  d.cy = 100;
  std::memcpy(t.data(), &d, sizeof d);
  return t;
}

class Dlg : public CXTResizeDialog {
 public:
  Dlg() : CXTResizeDialog(0, NULL, xtResizeNoSizeIcon) {}
  BOOL OnInitDialog() override {
    CXTResizeDialog::OnInitDialog();
    Make(10, 10, 100, 20, 11);   // stretches horizontally
    Make(10, 40, 100, 40, 12);   // stretches both ways
    Make(200, 90, 60, 20, 1);    // moves with the bottom right corner
    Make(10, 90, 60, 20, 13);    // not anchored
    Make(120, 10, 40, 20, 14);   // keeps the middle of the width
    anchored = SetResize(11, SZ_TOP_LEFT, SZ_TOP_RIGHT) && SetResize(12, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT) &&
               SetResize(1, SZ_BOTTOM_RIGHT) && SetResize(14, SZ_TOP_CENTER);
    missing = SetResize(99, SZ_TOP_LEFT);
    return TRUE;
  }
  void Make(int x, int y, int cx, int cy, int id) {
    ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, x, y, cx, cy, m_hWnd, (HMENU)(INT_PTR)id, NULL, NULL);
  }
  CRect Place(int id) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rc);
    ScreenToClient(&rc);
    return rc;
  }
  BOOL anchored = FALSE, missing = TRUE;
};

TEST(ResizeDialogTest, AnchoredControlsFollowTheSizeChange) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  std::vector<WORD> t = EmptyTemplate();
  Dlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(t.data())));
  EXPECT_TRUE(dlg.anchored);
  EXPECT_FALSE(dlg.missing);
  EXPECT_EQ(dlg.GetResizeFlags(), UINT(xtResizeNoSizeIcon));

  CRect wnd;
  dlg.GetWindowRect(&wnd);
  dlg.SetWindowPos(NULL, 0, 0, wnd.Width() + 100, wnd.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(dlg.Place(11), CRect(10, 10, 210, 30));
  EXPECT_EQ(dlg.Place(12), CRect(10, 40, 210, 130));
  EXPECT_EQ(dlg.Place(1), CRect(300, 140, 360, 160));
  EXPECT_EQ(dlg.Place(13), CRect(10, 90, 70, 110));
  EXPECT_EQ(dlg.Place(14), CRect(170, 10, 210, 30));

  // Back to the made size: every control where it started.
  dlg.SetWindowPos(NULL, 0, 0, wnd.Width(), wnd.Height(), SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(dlg.Place(1), CRect(200, 90, 260, 110));
  EXPECT_EQ(dlg.Place(12), CRect(10, 40, 110, 80));

  MINMAXINFO mmi{};
  dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, wnd.Width());
  EXPECT_EQ(mmi.ptMinTrackSize.y, wnd.Height());
  dlg.DestroyWindow();
}

}  // namespace
