// The start-message dialog: topmost at the screen's corner, at the size the
// service gives or its template's, only broker pages opened; and the keyed
// text table the stock manager keeps.
#include <gtest/gtest.h>

#include "../support/RegionResources.h"
#include "../support/TempDir.h"
#include "KeyedTextTable.h"
#include "StartMessageDlg.h"

namespace {

struct StartMessageDlgTest : ::testing::Test {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
};

TEST_F(StartMessageDlgTest, TopmostAtTheCornerAtTheGivenOrTheTemplatesSize) {
  struct Case {
    int width, height;
    BOOL given;
  } cases[] = {{420, 260, TRUE}, {0, 260, FALSE}, {0, 0, FALSE}};
  CSize templ;
  for (const Case& c : cases) {
    CStartMessageDlg dlg(nullptr, c.width, c.height);
    dlg.SetTitle("title");
    dlg.SetHtml("<html><body><p>message</p></body></html>");
    ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr)) << c.width;
    CRect rc;
    dlg.GetWindowRect(&rc);
    EXPECT_TRUE(dlg.GetExStyle() & WS_EX_TOPMOST) << c.width;
    EXPECT_EQ(rc.TopLeft(), CPoint(0, 0)) << c.width;
    EXPECT_TRUE(dlg.IsWindowVisible());
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(title, "title");
    if (c.given) {
      EXPECT_EQ(rc.Size(), CSize(c.width, c.height));
    } else if (templ.cx == 0) {
      templ = rc.Size();
      EXPECT_GT(templ.cx, 0);
    } else {
      EXPECT_EQ(rc.Size(), templ) << "a size of 0 keeps the template's";
    }
    // The close button stays at the bottom right.
    CRect button, client;
    dlg.GetDlgItem(IDCANCEL)->GetWindowRect(&button);
    dlg.ScreenToClient(&button);
    dlg.GetClientRect(&client);
    EXPECT_EQ(button.right, client.right - 7);
    EXPECT_EQ(button.bottom, client.bottom - 12) << "9 pixels below the HTML area, which ends 14 above it";
    dlg.DestroyWindow();
  }
}

TEST_F(StartMessageDlgTest, OnlyABrokerPageIsOpened) {
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "http://elsewhere.example/start",
                          "ftp://broker.sim/a"}) {
    CStartMessageDlg dlg(nullptr, 0, 0);
    EXPECT_FALSE(dlg.SetUrl(url)) << url;
    EXPECT_EQ(dlg.GetUrl(), "") << url;
  }
}

// The frame manager keeps one dialog for the run: closed after the first
// login, made again at the next, it shows the new message in a live view.
TEST_F(StartMessageDlgTest, ClosedAndMadeAgainItShowsTheMessage) {
  CStartMessageDlg dlg(nullptr, 420, 260);
  dlg.SetHtml("<p>first</p>");
  ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr));
  dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  ASSERT_FALSE(dlg.GetSafeHwnd());
  for (const char* text : {"<p>first</p>", "<p>second</p>"}) {
    dlg.SetHtml(text);
    ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr)) << text;
    const HWND view = dlg.GetView().GetViewWnd();
    EXPECT_TRUE(view && ::IsWindow(view) && ::IsChild(dlg.GetSafeHwnd(), view)) << text;
    CString shown;
    EXPECT_TRUE(dlg.GetView().GetCtrl().GetHtmlDocContent(shown)) << text;
    EXPECT_EQ(shown, text);
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
}

TEST(KeyedTextTableTest, AKeyNeverSetAnswersEmptyAndMakesNoEntry) {
  CKeyedTextTable table;
  EXPECT_EQ(table.GetText(5), "");
  EXPECT_EQ(table.GetCount(), 0u);
  table.SetText(5, "five");
  table.SetText(5, "again");
  table.SetText(-1, nullptr);
  EXPECT_EQ(table.GetText(5), "again");
  EXPECT_EQ(table.GetText(-1), "");
  EXPECT_EQ(table.GetCount(), 2u);
  CKeyedTextTable copy = table;
  table.SetText(5, "changed");
  EXPECT_EQ(copy.GetText(5), "again");
}

}  // namespace
