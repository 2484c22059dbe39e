// The system-message link dialog with its hyperlink, and the page-number list:
// assigning, clearing, reserved numbers, OK saving and Cancel putting back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "NullView.h"
#include "PageNoList.h"
#include "PageNoMap.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"

namespace {

// Drives two modal dialogs, the system-message link and the page-number list, through hooks that
// stand in for the browser, the page chooser and the application's state. Each test sets the
// hooks, builds the dialog, gives a driver the steps to run inside DoModal, and then checks the
// result code and what the hooks recorded. Hooks belong to the dialog classes and not to one
// dialog, so the fixture clears them after each test. The page-number tests also compare the saved
// file with its bytes from before the dialog.
std::string Shot(const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  return shots + "/" + name;
}

// Holds copies of what the open hook receives, so the checks after DoModal do not depend on the
// pointers passed during the call.
struct Opened {
  std::string url, headers, title;
};

class SmallDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    // Dialog templates and strings are looked up through the current resource handle, so it must
    // point at the region library before a dialog is built. TearDown puts the old handle back.
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override {
    // The tests' hooks capture locals and fixture members by reference, so they must not stay
    // installed after the test.
    CSysMsgLinkDlg::SetHooks({});
    CPageNoListDlg::SetHooks({});
    AfxSetResourceHandle(m_oldRes);
  }
  HINSTANCE m_oldRes = NULL;
};

// Clicks the link as a user does: the button goes up over it.
void ClickLink(HWND dlg) {
  HWND link = ::GetDlgItem(dlg, CSysMsgLinkDlg::IDC_LINK);
  ::SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

}  // namespace

// The marker @TSID is replaced by the name of service 0: "SIM01" turns "?ts=@TSID" into
// "?ts=SIM01", and an empty name leaves "?ts=".
TEST_F(SmallDialogsTest, TheLinkOpensTheMessagePageWithTheFirstTradingService) {
  const struct {
    const char* address;
    const char* service;
    const char* opened;  // empty: not opened
  } cases[] = {
      {"https://msg.example/notice?ts=@TSID", "SIM01", "https://msg.example/notice?ts=SIM01"},
      {"https://msg.example/notice?ts=@TSID", "", "https://msg.example/notice?ts="},  // no service: empty
      {"http://msg.example/plain", "SIM01", "http://msg.example/plain"},          // no marker: unchanged
      {"file:///etc/passwd", "SIM01", ""},                                        // not a web address
  };
  for (const auto& c : cases) {
    std::vector<Opened> opened;
    SysMsgLinkHooks hooks;
    hooks.fnHttpHeaders = [] { return CString("X-Token: 1\r\n"); };
    // Only index 0 has a name, so a dialog that asked for another service would produce an address
    // without "SIM01".
    hooks.fnTradeServiceName = [&](int i) { return i == 0 ? CString(c.service) : CString(); };
    hooks.fnOpenUrl = [&](LPCSTR url, LPCSTR headers, LPCSTR title) {
      opened.push_back({url, headers, title});
      return TRUE;
    };
    CSysMsgLinkDlg::SetHooks(hooks);
    CSysMsgLinkDlg dlg;
    dlg.SetAddressTemplate(c.address);
    dlgtest::Driver driver({[&](HWND h) { ClickLink(h); }});
    // The step only clicks the link, so IDOK shows that the click itself closes the dialog, even
    // for the file address that is not opened.
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.address;
    if (*c.opened) {
      ASSERT_EQ(opened.size(), 1u) << c.address;
      EXPECT_EQ(opened[0].url, c.opened);
      EXPECT_EQ(opened[0].headers, "X-Token: 1\r\n");
      CString title;
      title.LoadString(CSysMsgLinkDlg::kIdsTitle);
      EXPECT_EQ(opened[0].title, (LPCSTR)title);
    } else {
      EXPECT_TRUE(opened.empty()) << c.address;
    }
  }
  // No template is set on this dialog, so BuildAddress has to fall back on the string resource.
  CSysMsgLinkDlg dlg;
  CString shipped;
  shipped.LoadString(CSysMsgLinkDlg::kIdsAddress);
  EXPECT_EQ(dlg.BuildAddress(), shipped) << "the template is string 37094";
}

TEST_F(SmallDialogsTest, TheHyperlinkShowsLinkHoverAndVisitedColoursUnderlined) {
  CSysMsgLinkDlg dlg;
  // The steps store their readings here, and the checks follow once the dialog has closed.
  COLORREF link = 0, hover = 0, visited = 0;
  BOOL underline = FALSE;
  HCURSOR hand = NULL;
  dlgtest::Driver driver({[&](HWND h) {
    CXTHyperLink& ctl = dlg.GetLink();
    link = ctl.GetTextColor();
    underline = ctl.GetUnderline();
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(zwin::WriteWindowPng(h, Shot("sysmsg-link.png").c_str()));
    // Blue text pixels are drawn in the link.
    CClientDC dc(&ctl);
    CRect rc;
    ctl.GetClientRect(&rc);
    bool blue = false;
    // Looks for one pure blue pixel and stops at the first hit; this proves that the text was
    // painted in the link colour, which GetTextColor alone does not.
    for (int y = rc.top; y < rc.bottom && !blue; ++y)
      for (int x = rc.left; x < rc.right && !blue; ++x) blue = dc.GetPixel(x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(blue);
    ctl.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(ctl.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    hand = ::GetCursor();
    ctl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    hover = ctl.GetTextColor();
    // The pointer goes to (-5, -5), outside the link, before the link is marked visited, so the
    // last reading is the visited colour and not the hover red.
    ctl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
    ctl.SetVisited(TRUE);
    visited = ctl.GetTextColor();
    dlgtest::Cancel(h);
  }});
  dlg.DoModal();
  EXPECT_EQ(link, RGB(0, 0, 255));
  EXPECT_EQ(hover, RGB(255, 0, 0));
  EXPECT_EQ(visited, RGB(0x80, 0, 0x80));
  EXPECT_TRUE(underline);
  // The system's hand cursor is a shared resource, so loading it again gives the same handle and
  // the two can be compared.
  EXPECT_EQ(hand, ::LoadCursorA(NULL, IDC_HAND));
}

namespace {

// Starts each test from a saved map with pages on 500, 502 and the reserved 891. The row in the
// list is the number minus 500, so these are rows 0, 2 and 391, and 501 in row 1 is free.
class PageNoListTest : public SmallDialogsTest {
 protected:
  void SetUp() override {
    SmallDialogsTest::SetUp();
    m_map.LoadFromFolder(zwin::ToWinPath(m_dir.path()).c_str());
    m_map.SetUserPage(500, "C:\\u\\Page\\Morning.zep");
    m_map.SetUserPage(502, "C:\\u\\Page\\Bonds.zep");
    m_map.SetUserPage(891, "C:\\u\\Page\\Reserved.zep");
    ASSERT_TRUE(m_map.Save());
    // The file's bytes before any dialog runs, the baseline that tells a changed file from an
    // untouched one.
    m_saved = ReadFile();
  }
  std::string ReadFile() {
    std::ifstream in(m_dir.file("PageNo.xml"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // FromHandle returns the dialog object already attached to this window, which is what makes the
  // downcast valid.
  static CPageNoListDlg* Dlg(HWND h) { return static_cast<CPageNoListDlg*>(CWnd::FromHandle(h)); }
  static void Select(CListCtrl& list, std::initializer_list<int> rows) {
    // Index -1 addresses all items, so any earlier selection is dropped before the given rows are
    // selected.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int r : rows) list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  }
  zephtest::TempDir m_dir;
  CPageNoMap m_map;
  std::string m_saved;
  int m_changed = 0;
};

}  // namespace

TEST_F(PageNoListTest, ListsTheUserNumbersAndClearsTheSelectedOnes) {
  PageNoListHooks hooks;
  hooks.fnNumbersChanged = [&] { ++m_changed; };
  CPageNoListDlg::SetHooks(hooks);
  CPageNoListDlg dlg(nullptr, &m_map);
  dlgtest::Driver driver({[&](HWND h) {
    CListCtrl& list = Dlg(h)->GetList();
    EXPECT_EQ(list.GetItemCount(), 500);
    EXPECT_EQ(list.GetItemText(0, 0), "500");
    EXPECT_EQ(list.GetItemText(0, 1), "Morning");
    EXPECT_EQ(list.GetItemText(1, 1), "");
    EXPECT_EQ(list.GetItemText(391, 1), "") << "reserved 891 shows no name in mode 0";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, CPageNoListDlg::IDC_CLEAR))) << "row 0 has a page";
    EXPECT_TRUE(zwin::WriteWindowPng(h, Shot("page-no-list.png").c_str()));
    // Row 1 has no page, so this also covers clearing a selection that mixes used and free
    // numbers.
    Select(list, {0, 1, 2});
    dlgtest::Click(h, CPageNoListDlg::IDC_CLEAR);
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(list.GetItemText(2, 1), "");
    EXPECT_TRUE(Dlg(h)->IsModified());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, CPageNoListDlg::IDC_CLEAR)));
    dlgtest::Ok(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(m_map.IsUserPageSet(500));
  EXPECT_FALSE(m_map.IsUserPageSet(502));
  EXPECT_EQ(m_changed, 1) << "OK saves and tells the others";
  EXPECT_NE(ReadFile(), m_saved);
  // A second map read from the folder shows what reached the file: 500 is gone, and 891 is kept
  // although the list showed no name for it.
  CPageNoMap reread;
  reread.LoadFromFolder(zwin::ToWinPath(m_dir.path()).c_str());
  EXPECT_FALSE(reread.IsUserPageSet(500));
  EXPECT_TRUE(reread.IsUserPageSet(891));
}

TEST_F(PageNoListTest, AssignsAChosenPageAndCancelPutsTheNumbersBack) {
  PageNoListHooks hooks;
  // Takes the place of the page chooser: it fills in a path and answers IDOK. The list shows only
  // the file's name, "Evening", without folder and extension.
  hooks.fnChoosePage = [](CWnd*, CString& path) {
    path = "C:\\u\\Page\\Evening.zep";
    return INT_PTR(IDOK);
  };
  hooks.fnAppMode = [] { return 1; };
  hooks.fnNumbersChanged = [&] { ++m_changed; };
  CPageNoListDlg::SetHooks(hooks);
  CPageNoListDlg dlg(nullptr, &m_map);
  dlgtest::Driver driver({[&](HWND h) {
    CListCtrl& list = Dlg(h)->GetList();
    EXPECT_EQ(list.GetItemText(391, 1), "Reserved") << "mode 1 shows reserved numbers' pages";
    Select(list, {1});
    dlgtest::Click(h, CPageNoListDlg::IDC_ASSIGN);
    EXPECT_EQ(list.GetItemText(1, 1), "Evening");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, CPageNoListDlg::IDC_CLEAR)));
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(m_map.IsUserPageSet(501)) << "Cancel gives the assignment up";
  EXPECT_TRUE(m_map.IsUserPageSet(500));
  // Saving after Cancel tests the map in memory as well as the file: an assignment left on 501
  // would now be written and the bytes would differ from the baseline.
  ASSERT_TRUE(m_map.Save());
  EXPECT_EQ(ReadFile(), m_saved) << "a later save writes what the dialog found";
  EXPECT_EQ(m_changed, 0);
}
