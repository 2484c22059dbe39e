// The floating notice windows on the headless display: the dock frame's own
// sizing with its floor, the web notice's once-only rule over a restart, and
// the news article page with or without the program's style.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTRegistryManager.h>
#include <zwin/HtmlView.h>
#include <zwin/PaintHooks.h>
#include <zwin/Path.h>
#include <zdisplay/HeadlessDesktop.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <string>

#include "DialogDriver.h"
#include "DockFrame.h"
#include "FrameMgr.h"
#include "TradeBookBar.h"
#include "TradeBookWnd.h"
#include "MapiMailer.h"
#include "NoticeBars.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// Instances share one store because they set the same key and profile name: what a bar writes
// through its own instance can be read back through a fresh one, and by the next bar.
class TestRegistry : public CXTRegistryManager {
 public:
  TestRegistry() {
    m_strRegistryKey = "Zeph\\peloWend";
    m_strProfileName = "PELOWEND";
  }
};

// The start rectangle is 400 wide and 300 high. Dragging its left side by 1000 would put it at
// 1100, beyond the right edge, so the floor stops it at 500 - 160 = 340. Dragging the bottom by
// -1000 stops at 100 + 40 = 140. A side the hit code does not name keeps its place, so a floor is
// made up on the dragged side.
TEST(DockFrameTrack, TheDraggedSidesFollowAndTheSizeStopsAt160By40) {
  const CRect start(100, 100, 500, 400);
  struct Case {
    UINT hit;
    CPoint delta;
    CRect want;
  } cases[] = {
      {HTRIGHT, {50, 0}, {100, 100, 550, 400}},
      {HTBOTTOM, {0, -1000}, {100, 100, 500, 140}},      // the floor of 40
      {HTLEFT, {1000, 0}, {340, 100, 500, 400}},         // the floor of 160, the right edge stays
      {HTTOPLEFT, {1000, 1000}, {340, 360, 500, 400}},   // both floors
      {HTBOTTOMRIGHT, {-30, 20}, {100, 100, 470, 420}},
      {HTTOP, {0, -50}, {100, 50, 500, 400}},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ does not end the loop, so the hit code is what tells which case failed.
    SCOPED_TRACE(c.hit);
    EXPECT_EQ(CZephDockFrame::TrackRect(start, c.hit, c.delta), c.want);
  }
}

// Gives each test a visible-sized owner frame and keeps the bars alive until the test is over.
// TearDown runs before the members are destroyed, so the windows are gone by the time the bar
// objects are deleted.
class NoticeBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the assertion, because TearDown also runs after a failed SetUp and uses this
    // pointer.
    m_owner = new CFrameWnd;
    ASSERT_TRUE(m_owner->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
  }
  void TearDown() override {
    m_owner->DestroyWindow();  // its floating frames go with it
    delete m_owner;
  }
  // The fixture owns the bar, so the returned pointer holds until the test ends. The registry is
  // set before Create. The control ID counts up with the bars made, 9605 and then 9606, so two
  // bars under one owner do not share one. A function that returns a value cannot use ASSERT_TRUE,
  // hence the EXPECT_TRUE.
  CWebNoticeBar* MakeBar() {
    auto* bar = new CWebNoticeBar;
    bar->SetRegistry(new TestRegistry);
    EXPECT_TRUE(bar->Create(m_owner, 0, 9605 + static_cast<UINT>(m_bars.size())));
    m_bars.emplace_back(bar);
    return bar;
  }
  // Must stay above m_user, whose initialiser already asks it for a path.
  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameWnd* m_owner = nullptr;
  // Declared last and so destroyed first, while the region's resources and the environment
  // settings are still in place.
  std::vector<std::unique_ptr<CWebNoticeBar>> m_bars;
};

TEST_F(NoticeBarsTest, AWebNoticeTickedNotAgainStaysAwayUntilItsCookieChanges) {
  CWebNoticeBar* bar = MakeBar();
  EXPECT_FALSE(bar->ShowWebNotice("", "c1", 0, 0)) << "no address";
  EXPECT_FALSE(bar->ShowWebNotice("https://broker.example/notice", "", 0, 0)) << "no cookie: never shown";
  ASSERT_TRUE(bar->ShowWebNotice("https://broker.example/notice", "c1", 0, 0));
  EXPECT_TRUE(bar->GetDockFrame()->IsWindowVisible());
  ASSERT_NE(bar->GetHtmlView(), nullptr);
  EXPECT_EQ(zwin::HtmlViewUri(bar->GetHtmlView()), "https://broker.example/notice");
  // The tick alone is not looked at here; what counts is the state found in the registry after the
  // frame has been closed.
  bar->SetNotAgain(TRUE);
  bar->GetDockFrame()->SendMessage(WM_CLOSE);
  EXPECT_FALSE(bar->GetDockFrame()->IsWindowVisible()) << "closed, the frame hides";
  ASSERT_TRUE(::IsWindow(bar->GetDockFrame()->m_hWnd)) << "and stays";
  TestRegistry reg;
  EXPECT_EQ(reg.GetProfileInt("Settings", "NotNotice", 0), 1u);
  // The cookie is kept beside the flag because the tick holds for that one notice: the same cookie
  // is refused below, another one is shown.
  EXPECT_EQ(reg.GetProfileString("Settings", "NoticeCookie", ""), CString("c1"));

  // The next start reads what was kept.
  CWebNoticeBar* next = MakeBar();
  // The tick is there before any ShowWebNotice call on this bar, so it can only come from the
  // stored settings.
  EXPECT_TRUE(next->IsNotAgainTicked());
  EXPECT_FALSE(next->ShowWebNotice("https://broker.example/notice", "c1", 0, 0)) << "the same notice again";
  // The last two arguments are height and then width: 300 and 400 come back as CSize(400, 300).
  ASSERT_TRUE(next->ShowWebNotice("https://broker.example/notice", "c2", 300, 400)) << "a new cookie shows it";
  EXPECT_FALSE(next->IsNotAgainTicked()) << "and clears the box";
  CRect rc, owner;
  next->GetDockFrame()->GetWindowRect(&rc);
  m_owner->GetWindowRect(&owner);
  // With the owner's right edge at 900, for example, the frame's left edge is 900 - 400 - 20 =
  // 480.
  EXPECT_EQ(rc.left, owner.right - 400 - 20) << "a given width puts it at the owner's right";
  EXPECT_EQ(next->GetFloatSize(), CSize(400, 300));
  // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes in the child windows,
  // so the picture written next is of a painted frame.
  next->GetDockFrame()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(next->GetDockFrame()->m_hWnd,
                                   (std::string(ZEPH_TEST_BINARY_DIR) + "/shots/web-notice.png").c_str()));
}

TEST_F(NoticeBarsTest, DraggingTheFramesCornerSizesTheBarAndStopsAtTheFloor) {
  CWebNoticeBar* bar = MakeBar();
  ASSERT_TRUE(bar->ShowWebNotice("https://broker.example/notice", "c1", 200, 300));
  CZephDockFrame* frame = bar->GetDockFrame();
  CRect before;
  frame->GetWindowRect(&before);
  // The non-client press carries screen coordinates, unlike the move and release that follow.
  frame->SendMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(before.right, before.bottom));
  EXPECT_EQ(::GetCapture(), frame->m_hWnd);
  // Far past the top left corner: the release is in client coordinates of the frame.
  CPoint inside(before.left - 500, before.top - 500);
  frame->ScreenToClient(&inside);
  // Both coordinates are negative here and travel as 16-bit words, so the frame has to read them
  // as signed; read as unsigned they would be large positive values and the frame would grow.
  frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
  frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
  CRect after;
  frame->GetWindowRect(&after);
  // The corner opposite the dragged one stays where it was.
  EXPECT_EQ(after, CRect(before.left, before.top, before.left + 160, before.top + 40));
  EXPECT_NE(::GetCapture(), frame->m_hWnd);
  // Adjusting an empty rectangle leaves just the borders, so its width and height are what the
  // client area loses to the frame.
  CRect border(0, 0, 0, 0);
  ::AdjustWindowRectEx(&border, frame->GetStyle(), FALSE, frame->GetExStyle());
  EXPECT_EQ(bar->GetFloatSize(), CSize(160 - border.Width(), 40 - border.Height())) << "the bar takes the client area";
}

TEST(NewsNoticePage, AnArticleWithItsOwnLookGetsNoStyle) {
  const CString style = BuildNewsStyleSheet(RGB(0, 0, 0), RGB(255, 255, 0), "PMingLiU", 15);
  // A COLORREF holds red in its lowest byte while HTML writes red first: RGB(255, 255, 0) is
  // 0x00FFFF as a number but must come out as #ffff00.
  EXPECT_NE(style.Find("BACKGROUND: #000000;"), -1);
  EXPECT_NE(style.Find("COLOR: #ffff00;"), -1);
  EXPECT_NE(style.Find("<!--TABLE{"), -1);
  // The title loses its trailing blanks and is followed by two line breaks, and the host given
  // last replaces the placeholder in the article's image address.
  EXPECT_EQ(BuildNewsNoticePage(style, "台積電法說會  ", "<p>[PELO.HTMLSERVER]/a.png</p>", "news.example"),
            "<html><head>" + style + "</head>台積電法說會<br><br><p>news.example/a.png</p></html>");
  // The id in the article's markup is what leaves the head empty, although a style is passed. An
  // empty title also drops the two line breaks.
  EXPECT_EQ(BuildNewsNoticePage(style, "", "<DIV id=z-tvn>x</DIV>", "h"),
            CString("<html><head></head><DIV id=z-tvn>x</DIV></html>"));
}

}  // namespace

namespace {

TEST(MapiMailer, TheInstallImagesMapiOpensTheComposerWithTheMail) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  // The recorder is shared by the tests of the process, so the mail counts below hold only from a
  // reset.
  zdisplay::headless::Reset();
  CMapiMailer mailer;
  EXPECT_EQ(mailer.Load("NoSuchMapi.DLL"), CMapiMailer::kNoLibrary);
  // This library does load but lacks the mail entry point, which is a result of its own. A failed
  // Load does not spoil the mailer: the next one succeeds on the same object.
  EXPECT_EQ(mailer.Load(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/caWend.DLL").c_str()),
            CMapiMailer::kNoEntryPoint);
  ASSERT_EQ(mailer.Load(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/MAPI32.DLL").c_str()),
            CMapiMailer::kLoaded);
  zephtest::TempDir dir;
  const std::string file = dir.file("news.htm");
  FILE* f = fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("<p>article</p>", f);
  fclose(f);
  LHANDLE session = 0;
  EXPECT_EQ(mailer.Logon(NULL, &session), static_cast<ULONG>(SUCCESS_SUCCESS)) << "no session is needed";
  mailer.SetText("台積電法說會", "<html><body><p>article</p></body></html>");
  // Folder and file name are given apart, the folder as a Windows path; the recorded attachment is
  // the joined path in the host's own form.
  mailer.SetAttachment(zwin::ToWinPath(dir.path()).c_str(), "news.htm");
  EXPECT_EQ(mailer.Send(session, NULL), static_cast<ULONG>(SUCCESS_SUCCESS));
  EXPECT_EQ(mailer.Logoff(session, NULL), static_cast<ULONG>(SUCCESS_SUCCESS));
  const auto mails = zdisplay::headless::Recorded().mails;
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].subjectUtf8, "\xe5\x8f\xb0\xe7\xa9\x8d\xe9\x9b\xbb\xe6\xb3\x95\xe8\xaa\xaa\xe6\x9c\x83");
  EXPECT_EQ(mails[0].bodyUtf8, "<html><body><p>article</p></body></html>");
  EXPECT_EQ(mails[0].attachments, std::vector<std::string>{file});
  // A missing attachment is refused before the composer opens.
  mailer.SetAttachment(zwin::ToWinPath(dir.path()).c_str(), "gone.htm");
  EXPECT_EQ(mailer.Send(session, NULL), static_cast<ULONG>(MAPI_E_ATTACHMENT_NOT_FOUND));
  EXPECT_EQ(zdisplay::headless::Recorded().mails.size(), 1u);
}

// A mail that cannot go tells the user why in the region's language; a mail
// the user called off tells nothing.
TEST(MapiMailer, AMailThatCannotGoSaysWhyInTheRegionsLanguage) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir runtime;
  // The run folder lies inside the temporary one, so it goes away with it.
  zephtest::ScopedEnv runtimeDir{"ZEPH_RUNTIME_DIR", runtime.file("run")};
  zdisplay::headless::Reset();
  for (bool simplified : {false, true}) {
    SCOPED_TRACE(simplified ? "CHS" : "CHT");
    zephtest::RegionResourceScope region(simplified);
    const struct {
      const char* library;  // null: not loaded
      const char* name;
      UINT text;
    } cases[] = {{nullptr, "test.htm", 43698}, {"MAPI32.DLL", "../x.htm", 43699}};
    // The first case fails because no library is loaded, the second because the name would leave
    // the folder; each has its own text.
    for (const auto& c : cases) {
      CMapiMailer mailer;
      if (c.library) {
        ASSERT_EQ(mailer.Load(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/" + c.library).c_str()),
                  CMapiMailer::kLoaded);
      }
      std::string shown;
      // The message box is modal and MailHtmlPage does not return while it is up, so the driver
      // has to be in place before the call. It reads the text from control 0xFFFF, the ID of a
      // message box's static text, and then presses OK.
      dlgtest::Driver d({[&](HWND h) {
        char text[512] = {};
        GetDlgItemTextA(h, 0xFFFF, text, sizeof text);
        shown = text;
        SendMessageA(h, WM_COMMAND, IDOK, 0);
      }});
      EXPECT_FALSE(MailHtmlPage(mailer, "H", "<p>a</p>", {}, c.name, TRUE));
      EXPECT_FALSE(d.TimedOut());
      const CString expected = zephtest::LoadText(c.text);
      // Without this check a missing text would equal a shown text that was never filled in.
      ASSERT_FALSE(expected.IsEmpty());
      EXPECT_EQ(shown, std::string(LPCSTR(expected)));
    }
    CMapiMailer mailer;
    ASSERT_EQ(mailer.Load(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/MAPI32.DLL").c_str()),
              CMapiMailer::kLoaded);
    EXPECT_FALSE(MailHtmlPage(mailer, "H", "<p>a</p>", [](LPCSTR) { return FALSE; }, "test.htm", TRUE));
    // Message boxes are windows of the dialog class #32770, so finding none means no box was left
    // open.
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << "called off: no message";
  }
}

// An article goes as "test.htm" from a fresh private folder, which is gone
// after the send, and after a send the user called off.
TEST(MapiMailer, AnHtmlPageGoesFromAPrivateFolderThatIsRemovedAfterwards) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir runtime;
  const std::string runDir = runtime.file("run");  // made 0700 at its first use
  zephtest::ScopedEnv runtimeDir{"ZEPH_RUNTIME_DIR", runDir};
  zdisplay::headless::Reset();
  CMapiMailer mailer;
  EXPECT_FALSE(MailHtmlPage(mailer, "t", "<p>x</p>", {})) << "no library loaded: nothing goes";
  ASSERT_EQ(mailer.Load(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/MAPI32.DLL").c_str()),
            CMapiMailer::kLoaded);
  // Counts the entries whose name starts with "mail-". The iterator throws when the run folder
  // does not exist, so call this only after a send has made the folder.
  auto leftOver = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(runDir))
      n += e.path().filename().string().rfind("mail-", 0) == 0;
    return n;
  };
  std::string seen;
  // The callback runs once the file is written and before the mail goes. It is the only moment to
  // look at the folder, which is gone when MailHtmlPage returns.
  EXPECT_TRUE(MailHtmlPage(mailer, "Headline", "<p>article</p>", [&](LPCSTR lpszPath) {
    seen = lpszPath;
    struct stat st {};
    EXPECT_EQ(::stat(std::filesystem::path(seen).parent_path().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder is the user's alone";
    std::ifstream in(seen);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<p>article</p>");
    return TRUE;
  }));
  EXPECT_EQ(std::filesystem::path(seen).filename(), "test.htm");
  const auto mails = zdisplay::headless::Recorded().mails;
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].bodyUtf8, "<html><body><p>article</p></body></html>");
  EXPECT_EQ(mails[0].attachments, std::vector<std::string>{seen});
  EXPECT_FALSE(std::filesystem::exists(seen));
  EXPECT_EQ(leftOver(), 0);
  EXPECT_FALSE(MailHtmlPage(mailer, "Headline", "<p>article</p>", [](LPCSTR) { return FALSE; }));
  EXPECT_EQ(zdisplay::headless::Recorded().mails.size(), 1u) << "called off: nothing sent";
  EXPECT_EQ(leftOver(), 0);
  // The notice bar's own name; a name that leaves the folder is refused.
  EXPECT_TRUE(MailHtmlPage(mailer, "H", "<p>a</p>", {}, "Headline.htm"));
  // An assertion, because the next line indexes the second mail.
  ASSERT_EQ(zdisplay::headless::Recorded().mails.size(), 2u);
  EXPECT_EQ(std::filesystem::path(zdisplay::headless::Recorded().mails[1].attachments.at(0)).filename(), "Headline.htm");
  for (const char* name : {"../x.htm", "a\\b.htm", "", ".."})
    EXPECT_FALSE(MailHtmlPage(mailer, "H", "<p>a</p>", {}, name)) << name;
  EXPECT_EQ(zdisplay::headless::Recorded().mails.size(), 2u);
  EXPECT_EQ(leftOver(), 0);
}

}  // namespace

namespace {

TEST(TradeBookBar, OnlyTheFrameManagerFloatsItAndItHearsOnlyChangedStates) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CFrameWnd* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
  {
    // The block ends the bar's life before its would-be owner is destroyed.
    CTradeBookBar bar;
    EXPECT_FALSE(bar.Create(frame, 37290, 9987)) << "a main frame is no owner of it";
    EXPECT_FALSE(::IsWindow(bar.m_hWnd)) << "and nothing shows";
  }
  frame->DestroyWindow();
  delete frame;

  // The ID is static and outlives the manager, so the test sets it before the manager is made and
  // empties it again at the end.
  CFrameMgr::SetAppId("TRADEBOOKTEST");
  CFrameMgr mgr;
  ASSERT_TRUE(mgr.CreateMgr());
  ASSERT_TRUE(mgr.CreateTrayIcon());
  CTradeBookBar* bar = mgr.GetTradeBookBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsFloatingBar());
  EXPECT_FALSE(bar->GetDockFrame()->IsWindowVisible()) << "hidden until asked for";
  RECT work;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Multiplying comes before the integer division: a work area 1000 by 700 gives 800 by 466, while
  // 2 / 3 on its own would be 0.
  EXPECT_EQ(bar->GetFloatSize(), CSize((work.right - work.left) * 4 / 5, (work.bottom - work.top) * 2 / 3));
  EXPECT_EQ(bar->GetBook()->GetDlgCtrlID(), 9988);
  // Three reports, 2, 2 and 0, reach the manager; the book hears the first and the last, so its
  // count is 2 and its state 0.
  mgr.OnTradeConnState(2, "TS1");
  mgr.OnTradeConnState(2, "TS1");
  mgr.OnTradeConnState(0, "TS1");
  EXPECT_EQ(bar->GetBook()->GetLoginStateCount(), 2) << "the repeated state is not handed on";
  EXPECT_EQ(bar->GetBook()->GetLoginState(), 0);
  bar->ReloadLayout();
  EXPECT_EQ(bar->GetBook()->GetLayoutKind(), 513);
  EXPECT_EQ(bar->GetBook()->GetSelectedTab(), 0);
  mgr.DestroyPopupObjects();
  mgr.DestroyWindow();
  CFrameMgr::SetAppId("");
}

}  // namespace
