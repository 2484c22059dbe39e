// The page commands that run a dialog or a command-bar control, on the
// headless display: the link-panes dialog (checks, groups, Cancel putting the
// links back, the page view closing it), the rotation settings, the indicator
// tips of either width, the kind combo box of the command bars, the tool
// group buttons and the keys the active drawing tool sees first; and a page
// of real frames printed through the program's print path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <XTPControlComboBox.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FontMgr2.h"
#include "PageFixture.h"
#include "PageRotateDlg.h"
#include "TempDir.h"
#include "ToolPaneBase.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zwin/GdiDC.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"

namespace {

// A chart host for drawing tools: takes tools 1 to 12.
class CTestToolHost : public CToolPaneBase {
 public:
  BOOL AcceptsTool(int nID) override { return nID >= 1 && nID <= 12; }
};

// A pane whose drawing tools attach to a child chart window.
class CToolHostPane : public CPaneWnd {
  DECLARE_DYNCREATE(CToolHostPane)

 public:
  CWnd* GetToolHostWnd() override { return m_host.m_hWnd ? &m_host : nullptr; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CPaneWnd::OnCreate(lpcs) == -1) return -1;
    m_host.CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_hWnd, NULL);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
  CTestToolHost m_host;
};
IMPLEMENT_DYNCREATE(CToolHostPane, CPaneWnd)

// A pane kind that keeps the symbols it is sent.
class CSymbolPane : public CPaneWnd {
  DECLARE_DYNCREATE(CSymbolPane)

 public:
  std::vector<std::string> symbols;

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_PANE_SET_SYMBOL) {
      symbols.push_back(wParam ? reinterpret_cast<LPCSTR>(wParam) : "");
      return 1;
    }
    return CPaneWnd::WindowProc(nMsg, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CSymbolPane, CPaneWnd)
BEGIN_MESSAGE_MAP(CToolHostPane, CPaneWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// A tool that keeps the keys it was given and takes 'x' only.
class CKeyTool : public CTool {
 public:
  int OnKeyMsg(CWnd* pHost, UINT nMsg, UINT nKey, UINT, UINT) override {
    keys.push_back(nKey);
    host = pHost;
    return nMsg == WM_CHAR && nKey == 'x';
  }
  std::vector<UINT> keys;
  CWnd* host = nullptr;
};

// What an update handler set, asked about a command-bar control.
struct CBarUI : CXTPControlCmdUI {
  int enabled = -1, checked = -1;
  void Enable(BOOL b) override { enabled = b ? 1 : 0; }
  void SetCheck(int n) override { checked = n; }
};

constexpr int kChartKind = 10;

class PageLinkToolsTest : public panetest::PageFixture {
 protected:
  void SetUp() override {
    panetest::PageFixture::SetUp();
    zdisplay::headless::Reset();
    // The program's fonts, as its start-up loads them: the tab titles print in
    // them whichever test ran before.
    if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
    m_savedCommands = CPageViewWnd::GetCommandHooks();
    GetPageViewHooks().fnIsPreviewing = [](CWnd*) { return FALSE; };
    // The program's own dialogs run: no dialog hooks.
    CPageViewWnd::CommandHooks hooks;
    hooks.getLinkColors = [this](CWnd*) { return m_bLinkColors; };
    hooks.setLinkColors = [this](CWnd*, BOOL bOn) { m_bLinkColors = bOn; };
    CPageViewWnd::SetCommandHooks(std::move(hooks));
  }
  void TearDown() override {
    Close();
    CPageViewWnd::SetCommandHooks(m_savedCommands);
    zdisplay::headless::Reset();
    panetest::PageFixture::TearDown();
  }
  std::map<int, CRuntimeClass*> Classes() override {
    return {{kChartKind, RUNTIME_CLASS(CToolHostPane)}, {1, RUNTIME_CLASS(CSymbolPane)}};
  }
  // The document view destroys its own page view.
  void Close() {
    m_pPage = nullptr;
    panetest::PageFixture::Close();
  }
  // The pages in a document whose view makes its page view, as the program's.
  bool Open(std::vector<CPageLayout*> pages) {
    CPageSet set;
    for (CPageLayout* p : pages) set.InsertPage(-1, p);
    m_pDoc = new CzephDoc;
    m_pDoc->m_bAutoDelete = FALSE;  // the fixture deletes it after its view
    if (!m_pDoc->InitFromPageSet(set)) return false;
    m_pView = new CzephView;
    if (!m_pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_main, AFX_IDW_PANE_FIRST))
      return false;
    m_pDoc->AddView(m_pView);
    m_pView->OnInitialUpdate();
    m_pPage = dynamic_cast<CPageViewWnd*>(m_pView->GetChildView());
    if (!m_pPage) return false;
    if (m_pPage->GetPaneFrameCount() == 0) BuildFrames();
    zephtest::PumpThreadLoop();
    return true;
  }
  // Three frames side by side, kinds 0, 5 and 0; sync ids as given.
  bool OpenThree(int s0 = -1, int s1 = -1, int s2 = -1) {
    return Open({panetest::Page({{{0, s0, "A"}}, {{5, s1, "B"}}, {{0, s2, "C"}}})});
  }
  int Sync(int i) { return Layout()->GetActiveRecordOf(i)->GetSyncID(); }
  void Command(UINT nID) { m_pPage->SendMessage(WM_COMMAND, nID); }
  static std::string Shots() {
    const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    mkdir(shots.c_str(), 0755);
    return shots;
  }

  CPageViewWnd::CommandHooks m_savedCommands;
  BOOL m_bLinkColors = FALSE;
};

// ---- the sync-group picker

// A left click at the middle of the lower half of frame i's pane, as the
// user's; the capture brings it to the picker.
void ClickPane(CPaneFrame* pFrame, UINT down = MOUSEEVENTF_LEFTDOWN, UINT up = MOUSEEVENTF_LEFTUP) {
  CRect rc;
  pFrame->GetActivePane()->GetWindowRect(&rc);
  SetCursorPos((rc.left + rc.right) / 2, rc.bottom - rc.Height() / 4);
  mouse_event(down, 0, 0, 0, 0);
  mouse_event(up, 0, 0, 0, 0);
}

TEST_F(PageLinkToolsTest, ThePickerLinksTheClickedPanesToTheSourcesFreeGroup) {
  ASSERT_TRUE(OpenThree(-1, -1, 4));
  m_pPage->SetActiveFrame(1, TRUE);
  bool ownerEnabled = false, captured = false, colorsOn = false, linkCursor = false;
  int sourceGroup = -2, afterRight = -2;
  dlgtest::Driver d({[&](HWND h) {
                       ownerEnabled = IsWindowEnabled(m_pPage->m_hWnd) != 0;
                       captured = GetCapture() == h;
                       colorsOn = m_bLinkColors;
                       sourceGroup = Sync(1);
                       RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (Shots() + "/sync-picker.png").c_str()));
                       ClickPane(FrameAt(0), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
                       keybd_event('A', 0, 0, 0);
                       keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
                     },
                     [&](HWND h) {
                       afterRight = Sync(0);
                       // Over a pane the cursor is the link cursor of the scheme's style (0).
                       CRect rc;
                       FrameAt(0)->GetActivePane()->GetWindowRect(&rc);
                       SetCursorPos(rc.CenterPoint().x, rc.bottom - 5);
                       mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
                     },
                     [&](HWND h) {
                       linkCursor = GetCursor() == LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(996));
                       ClickPane(FrameAt(0));
                       ClickPane(FrameAt(2));
                     },
                     [&](HWND h) {
                       if (dlgtest::Driver::Waiting(Sync(2) == 0)) return;
                       keybd_event(VK_ESCAPE, 0, 0, 0);
                     }});
  Command(6103);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_TRUE(ownerEnabled) << "the page stays enabled behind the picker";
  EXPECT_TRUE(captured);
  EXPECT_TRUE(colorsOn) << "link colours show while the picker runs";
  EXPECT_FALSE(m_bLinkColors) << "and go off again";
  EXPECT_EQ(sourceGroup, 0) << "the first group no pane used (frame 2 is in 4)";
  EXPECT_EQ(afterRight, -1) << "right clicks and typing link nothing";
  EXPECT_TRUE(linkCursor);
  EXPECT_EQ(Sync(0), 0);
  EXPECT_EQ(Sync(1), 0);
  EXPECT_EQ(Sync(2), 0) << "frame 3 left its group 4 for the source's";
  EXPECT_EQ(GetCapture(), (HWND)NULL) << "the capture goes with the picker";
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

// A clicked pane takes the source's symbol at once; a click on a frame
// already in the group only repaints it.
TEST_F(PageLinkToolsTest, ThePickerHandsTheSourcesSymbolToTheClickedPane) {
  ASSERT_TRUE(Open({panetest::Page({{{1, -1, "A"}}, {{1, -1, "B"}}})}));
  FrameAt(0)->GetActiveRecord()->GetModeData()->SetActiveSymbol("2330", TRUE, FALSE);
  m_pPage->SetActiveFrame(0, TRUE);
  auto* pClicked = dynamic_cast<CSymbolPane*>(FrameAt(1)->GetActivePane());
  ASSERT_NE(pClicked, nullptr);
  dlgtest::Driver d({[&](HWND) { ClickPane(FrameAt(1)); },
                     [&](HWND) {
                       if (dlgtest::Driver::Waiting(!pClicked->symbols.empty())) return;
                       ClickPane(FrameAt(1));  // already in the group
                     },
                     [&](HWND h) { dlgtest::Ok(h); }});
  Command(6103);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(pClicked->symbols, (std::vector<std::string>{"2330"}));
  EXPECT_EQ(Sync(0), 0);
  EXPECT_EQ(Sync(1), 0);
}

// A group needs two frames to survive the picker; with all nine groups in
// use and none on the source, clicks change no pane's group.
TEST_F(PageLinkToolsTest, ThePickerKeepsOnlySharedGroups) {
  ASSERT_TRUE(OpenThree(-1, 3, 3));
  m_pPage->SetActiveFrame(0, TRUE);
  dlgtest::Driver alone({dlgtest::Ok});
  Command(6103);
  EXPECT_EQ(Sync(0), -1) << "the source's new group had no other frame";
  EXPECT_EQ(Sync(1), 3);
  EXPECT_EQ(Sync(2), 3);

  Close();
  // Nine frames in groups 0 to 8, the source beside them without one.
  ASSERT_TRUE(Open({panetest::Page({{{0, 0, "A"}}, {{0, 1, "B"}}, {{0, 2, "C"}}, {{0, 3, "D"}}, {{0, 4, "E"}},
                                    {{0, 5, "F"}}, {{0, 6, "G"}}, {{0, 7, "H"}}, {{0, 8, "I"}}, {{0, -1, "J"}}})}));
  m_pPage->SetActiveFrame(9, TRUE);
  int clicked = -2, source = -2;
  dlgtest::Driver d({[&](HWND) { ClickPane(FrameAt(4)); },
                     [&](HWND h) {
                       // Read before OK, which clears the groups of single frames.
                       clicked = Sync(4);
                       source = Sync(9);
                       dlgtest::Ok(h);
                     }});
  Command(6103);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(clicked, 4) << "the clicked frame keeps its group";
  EXPECT_EQ(source, -1);
}

// ---- rotation settings

TEST_F(PageLinkToolsTest, RotationSettingsTakeBothValuesAndTheTimerRunsAndStops) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}}), panetest::Page({{{0}}})}));
  std::string shown;
  dlgtest::Driver on({[&](HWND h) {
                        shown = dlgtest::Text(h, CPageRotateDlg::kIdPeriod);
                        EXPECT_EQ(IsDlgButtonChecked(h, CPageRotateDlg::kIdRotate), BST_CHECKED);
                        dlgtest::Type(h, CPageRotateDlg::kIdPeriod, "1");
                      },
                      dlgtest::Ok});
  Command(6148);
  EXPECT_FALSE(on.TimedOut());
  EXPECT_EQ(Set()->m_nRotate, 1);
  EXPECT_EQ(Set()->m_nRotateTimer, 1);
  // The timer turns the page within its second.
  const DWORD start = GetTickCount();
  while (m_pPage->GetCurrentPage() == 0 && GetTickCount() - start < 5000) zephtest::PumpThreadLoop();
  EXPECT_EQ(m_pPage->GetCurrentPage(), 1);

  // While rotating the settings stay offered: clearing the box stops it.
  EXPECT_EQ(Update(m_pPage, 6148).enabled, TRUE);
  dlgtest::Driver off({[&](HWND h) {
                         shown = dlgtest::Text(h, CPageRotateDlg::kIdPeriod);
                         CheckDlgButton(h, CPageRotateDlg::kIdRotate, BST_UNCHECKED);
                       },
                       dlgtest::Ok});
  Command(6148);
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(Set()->m_nRotate, 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

// ---- the indicator tips

TEST_F(PageLinkToolsTest, IndicatorTipsFollowThePageInBothWidths) {
  ASSERT_TRUE(OpenThree());
  m_pPage->SetActiveFrame(0, TRUE);
  struct Case {
    UINT id;
    std::function<void()> state;
    UINT text;  // 0: not answered
  } cases[] = {
      {5062, [] {}, 43772},
      {5062, [this] { Layout()->GetActiveRecordOf(0)->SetSyncID(0); }, 43771},
      {5063, [] {}, 43774},
      {5063, [this] { m_pPage->SetZoom(TRUE); }, 43773},
      {5064, [] {}, 43776},
      {5064, [this] { Set()->m_nLock = 1; }, 43775},
      {5073, [] {}, 5073},
      {5065, [] {}, 0},
  };
  for (const Case& c : cases) {
    c.state();
    for (bool wide : {false, true}) {
      NMTTDISPINFOA a{};
      NMTTDISPINFOW w{};
      NMHDR* hdr = wide ? &w.hdr : &a.hdr;
      hdr->idFrom = c.id;
      hdr->code = wide ? UINT(TTN_NEEDTEXTW) : UINT(TTN_NEEDTEXTA);
      LRESULT result = -1;
      AFX_NOTIFY notify{&result, hdr};
      // As the main frame routes it: the document view, then its page view.
      const BOOL handled = m_pView->OnCmdMsg(0, int(MAKELONG(hdr->code, WM_NOTIFY)), &notify, nullptr);
      EXPECT_EQ(handled != FALSE, c.text != 0) << c.id << " wide " << wide;
      if (!c.text) continue;
      CString got = wide ? CString(CW2A(w.lpszText)) : CString(a.lpszText);
      EXPECT_EQ(got, Str(c.text)) << c.id << " wide " << wide;
      EXPECT_FALSE(got.IsEmpty()) << c.text;
    }
  }
}

// ---- the kind combo box

TEST_F(PageLinkToolsTest, TheKindComboFollowsTheActiveKindAndSwitchesIt) {
  ASSERT_TRUE(OpenThree());
  m_pPage->SetActiveFrame(1, TRUE);
  CPaneFrame* pFrame = FrameAt(1);
  ASSERT_NE(pFrame, nullptr);
  CXTPControlComboBox combo;
  for (int kind : {1, 4, 5, 10}) combo.SetItemData(combo.AddString("k"), DWORD_PTR(kind));
  auto update = [&] {
    CBarUI ui;
    ui.m_pControl = &combo;
    ui.m_nID = 5023;
    pFrame->OnCmdMsg(5023, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
  };
  struct Case {
    const char* name;
    std::function<void()> state;
    int enabled, sel;
  } cases[] = {
      {"kind 5 in the box", [] {}, 1, 2},
      {"locked", [this] { Set()->m_nLock = 1; }, 0, 2},
      {"kind 0", [&] { Set()->m_nLock = 0; pFrame->GetActiveRecord()->SetMode(0); }, 1, -1},
      {"a kind not offered", [&] { pFrame->GetActiveRecord()->SetMode(7); }, 0, -1},
      {"a system page", [&] { pFrame->GetActiveRecord()->SetMode(5); Set()->m_nSystem = 1; }, 0, -1},
  };
  for (const Case& c : cases) {
    c.state();
    EXPECT_EQ(update(), c.enabled) << c.name;
    EXPECT_EQ(combo.GetCurSel(), c.sel) << c.name;
  }
  Set()->m_nSystem = 0;
  EXPECT_EQ(update(), 1);
  EXPECT_EQ(combo.GetCurSel(), 2);
  // An open list keeps the user's choice.
  combo.SetDroppedState(TRUE);
  combo.SetCurSel(3);
  update();
  EXPECT_EQ(combo.GetCurSel(), 3);
  combo.SetDroppedState(FALSE);

  // Choosing runs through the bars' notification: the frame switches the kind.
  NMXTPCONTROL nm;
  nm.hdr.idFrom = 5023;
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = &combo;
  LRESULT result = 0;
  AFX_NOTIFY notify{&result, &nm.hdr};
  // Through the page view, which offers it to its active frame.
  EXPECT_TRUE(m_pPage->OnCmdMsg(5023, int(MAKELONG(CBN_XTP_EXECUTE, WM_NOTIFY)), &notify, nullptr));
  EXPECT_NE(result, 0) << "the box posts no command of its own";
  EXPECT_EQ(pFrame->GetActiveRecord()->GetMode(), kChartKind);
  EXPECT_NE(dynamic_cast<CToolHostPane*>(pFrame->GetActivePane()), nullptr);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

// ---- drawing tools: the group buttons and the keys

TEST_F(PageLinkToolsTest, ToolGroupButtonsPostTheirGroupsToolAndTickWhileItIsActive) {
  ASSERT_TRUE(Open({panetest::Page({{{kChartKind}}, {{0}}})}));
  m_pPage->SetActiveFrame(0, TRUE);
  CPaneFrame* pFrame = FrameAt(0);
  ASSERT_NE(pFrame, nullptr);
  auto state = [&](UINT nID) { return Update(pFrame, nID); };
  EXPECT_EQ(state(6227).enabled, TRUE) << "tool 1 is taken by the chart";
  EXPECT_EQ(state(6227).checked, 0);
  EXPECT_EQ(state(6229).enabled, FALSE) << "tool 15 is not";

  // The button posts its group's tool command to the frame, which makes it active.
  pFrame->SendMessage(WM_COMMAND, 6227);
  zephtest::PumpThreadLoop();
  EXPECT_EQ(m_tools.GetActiveToolID(), 1);
  EXPECT_EQ(state(6227).checked, 1);
  EXPECT_EQ(state(6228).checked, 0);
  // A tool chosen from the second group's menu becomes that button's tool.
  pFrame->SendMessage(WM_COMMAND, 6238);
  EXPECT_EQ(m_tools.GetActiveToolID(), 7);
  EXPECT_EQ(state(6228).checked, 1);
  EXPECT_EQ(state(6227).checked, 0);
  pFrame->SendMessage(WM_COMMAND, 6231);  // the arrow: no tool
  EXPECT_EQ(m_tools.GetActiveToolID(), 0);
  EXPECT_EQ(state(6228).checked, 0);
  pFrame->SendMessage(WM_COMMAND, 6228);
  zephtest::PumpThreadLoop();
  EXPECT_EQ(m_tools.GetActiveToolID(), 7) << "the button's tool is the one chosen last";

  // On a pane without a chart the buttons are off.
  m_pPage->SetActiveFrame(1, TRUE);
  EXPECT_EQ(Update(FrameAt(1), 6227).enabled, FALSE);
}

TEST_F(PageLinkToolsTest, TheActiveToolSeesTypedCharactersOfItsChartFirst) {
  ASSERT_TRUE(Open({panetest::Page({{{kChartKind}}})}));
  CPaneWnd* pPane = m_pPage->GetActivePane();
  ASSERT_NE(pPane, nullptr);
  CWnd* pHost = pPane->GetToolHostWnd();
  ASSERT_NE(pHost, nullptr);
  auto tool = std::make_shared<CKeyTool>();
  m_tools.RegisterTool(3, tool);
  m_tools.SetActiveTool(3);
  m_tools.AttachToolToWnd(pHost, FALSE);
  MSG msg{pPane->m_hWnd, WM_CHAR, 'x', 1, 0, {0, 0}};
  EXPECT_FALSE(m_pPage->PreTranslateMessage(&msg)) << "detached: the character goes on";
  EXPECT_TRUE(tool->keys.empty());
  m_tools.AttachToolToWnd(pHost, TRUE);
  EXPECT_FALSE(m_pPage->PreTranslateMessage(&msg)) << "taken, it still goes on unchanged";
  msg.wParam = 'y';
  m_pPage->PreTranslateMessage(&msg);
  EXPECT_EQ(tool->keys, (std::vector<UINT>{'x', 'y'}));
  EXPECT_EQ(tool->host, pHost);
  EXPECT_EQ(msg.wParam, WPARAM('y'));
}

// ---- printing a page of real frames

// A 24-bit bottom-up BMP as written by the bitmap export: width, height and pixels.
struct Bmp {
  int w = 0, h = 0;
  std::vector<unsigned char> bytes;
  COLORREF At(int x, int y) const {
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    const size_t off = 54 + size_t(h - 1 - y) * stride + size_t(x) * 3;
    return RGB(bytes[off + 2], bytes[off + 1], bytes[off]);
  }
};

Bmp ReadBmp(const std::string& path) {
  Bmp b;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return b;
  unsigned char c[4096];
  size_t n;
  while ((n = fread(c, 1, sizeof c, f)) > 0) b.bytes.insert(b.bytes.end(), c, c + n);
  fclose(f);
  if (b.bytes.size() < 54 || b.bytes[0] != 'B' || b.bytes[28] != 24) return Bmp{};
  b.w = b.bytes[18] | b.bytes[19] << 8;
  b.h = b.bytes[22] | b.bytes[23] << 8;
  return b;
}

// Bright pixels (text, tab pieces) inside a rectangle of the picture, whose
// panes are painted on the dark scheme's black.
int BrightPixels(const Bmp& b, const CRect& rc) {
  int n = 0;
  for (int y = std::max(0, int(rc.top)); y < std::min(b.h, int(rc.bottom)); y++)
    for (int x = std::max(0, int(rc.left)); x < std::min(b.w, int(rc.right)); x++) {
      const COLORREF c = b.At(x, y);
      if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) > 128) ++n;
    }
  return n;
}

TEST_F(PageLinkToolsTest, APageOfFramesWithTabsPrintsTheirTabsTitlesAndBorders) {
  ASSERT_TRUE(Open({panetest::Page({{{5, -1, "Quotes"}, {4, -1, "Board"}, {0, -1, "Empty"}}, {{0, -1, "Right"}}})}));
  CPaneFrame* pTabs = FrameAt(0);
  CPaneFrame* pOne = FrameAt(1);
  ASSERT_TRUE(pTabs && pOne);
  ASSERT_EQ(pTabs->GetTabCount(), 3);
  ASSERT_TRUE(pTabs->IsTabBarShown());
  ASSERT_FALSE(pOne->IsTabBarShown());
  auto inView = [this](CWnd* p) {
    CRect rc;
    p->GetWindowRect(&rc);
    m_pView->ScreenToClient(&rc);
    return rc;
  };
  // The bitmap export draws the page as printing does, at the screen's scale.
  zephtest::TempDir tmp;
  const std::string bmpPath = tmp.file("frames.bmp");
  ASSERT_TRUE(m_pView->ExportBitmapTo(zwin::ToWinPath(bmpPath).c_str(), 1));
  const Bmp bmp = ReadBmp(bmpPath);
  ASSERT_GT(bmp.w, 0);
  const CRect bar = inView(pTabs->GetTabBar());
  ASSERT_FALSE(bar.IsRectEmpty());
  // Titles in the program's fonts light about 190 pixels; an unprinted bar none.
  EXPECT_GT(BrightPixels(bmp, bar), 100) << "the tab bar and its titles";
  // The frames' borders: the active frame's outer line in scheme colour 1.
  const CRect frame = inView(pTabs);
  const COLORREF border = m_scheme.GetColor(1);
  int onBorder = 0;
  for (int x = frame.left + 4; x < frame.right - 4; x++) onBorder += bmp.At(x, frame.bottom - 1) == border;
  EXPECT_GT(onBorder, frame.Width() / 2) << "the active frame's border";
  // The one-tab frame prints no tab bar: no titles along its top.
  const CRect one = inView(pOne);
  EXPECT_EQ(BrightPixels(bmp, CRect(one.left + 3, one.top + 3, one.right - 3, one.top + 16)), 0);

  // The same page on a printer page, through the document view's print.
  const std::string pdf = tmp.file("frames.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  DOCINFOA di{sizeof di, "frames", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  ASSERT_GT(StartPage(hdc), 0);
  CPrintInfo info;
  info.m_nCurPage = 1;
  info.SetMaxPage(1);
  m_pView->SetPrintScope(1);
  m_pView->OnPrint(&dc, &info);
  int ink = 0;
  const int H = dc.GetDeviceCaps(HORZRES), V = dc.GetDeviceCaps(VERTRES);
  for (int y = 250; y < V / 2; y += 8)
    for (int x = 0; x < H; x += 8) ink += (GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(ink, 100) << "the frames on the paper";
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  dc.Detach();
  DeleteDC(hdc);
  std::string cmd = "gs -q -dNOPAUSE -dBATCH -sDEVICE=png16m -r40 -dFirstPage=1 -dLastPage=1 -sOutputFile=" + Shots() +
                    "/page-frames-print.png " + pdf + " >/dev/null 2>&1";
  (void)std::system(cmd.c_str());
  const std::string look = "cp " + bmpPath + " " + Shots() + "/page-frames.bmp";
  (void)std::system(look.c_str());
}

}  // namespace
