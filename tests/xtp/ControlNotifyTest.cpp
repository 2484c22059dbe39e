// A control's notifications to its bars' site: the execute notification goes
// before the command (and a handled one stops it), under the control's id,
// for buttons, split buttons and combo boxes; a toolbar tip asks the site
// first.
#include <gtest/gtest.h>
#include <commctrl.h>

#include <XTPControlComboBox.h>
#include <XTPControlPopup.h>
#include <XTPPopupBar.h>

#include "CommandBarsFixture.h"

namespace {

// A site that records the notifications its command routing sees.
class CNotifySite : public barstest::CTestFrame {
 public:
  // Keeps the routed id beside the sender's window, so a test can tell the control's id from the
  // bar that sent the notification.
  struct Seen {
    UINT nID;
    UINT nCode;
    CXTPControl* pControl;
    HWND hwndFrom;
  };
  std::vector<Seen> seen;
  // Ids missing here are still recorded in seen, but are answered FALSE so that their command
  // follows.
  std::vector<UINT> handled;  // execute answered as done for these ids
  CString tip;                // the text given for tool 5061
  // The id of the latest tip request, set even when the site declines to give a text.
  UINT tipAsked = 0;

  // Notifications arrive with WM_NOTIFY in the high word of nCode and the notification code in the
  // low word. Everything else goes to the base class, including calls with pInfo set, which look
  // for a handler without running it.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    if (HIWORD(nCode) != WM_NOTIFY || !pExtra || pInfo) return barstest::CTestFrame::OnCmdMsg(nID, nCode, pExtra, pInfo);
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    const UINT code = LOWORD(nCode);
    // TTN_NEEDTEXTA is wider than 16 bits and nCode carries just its low word, so the constant is
    // masked before comparing.
    if (code == (UINT(TTN_NEEDTEXTA) & 0xFFFF)) {
      tipAsked = UINT(notify->pNMHDR->idFrom);
      if (notify->pNMHDR->idFrom != 5061) return FALSE;
      // szText holds 80 characters and lstrcpynA counts the terminator, so a longer tip is cut to
      // 79.
      lstrcpynA(reinterpret_cast<NMTTDISPINFOA*>(notify->pNMHDR)->szText, tip, 80);
      return TRUE;
    }
    auto* nm = reinterpret_cast<NMXTPCONTROL*>(notify->pNMHDR);
    seen.push_back({nID, code, nm->pControl, nm->hdr.hwndFrom});
    for (UINT id : handled)
      if (id == nID) {
        *notify->pResult = 1;
        return TRUE;
      }
    return FALSE;
  }
};

class ControlNotifyTest : public barstest::CommandBarsFixture {
 protected:
  // The base class makes the frame the site first; this one then replaces it, before the bar is
  // added, so the bar's notifications go to the recording site.
  void SetUp() override {
    barstest::CommandBarsFixture::SetUp();
    site.CreateEx(0, NULL, "site", WS_POPUP | WS_VISIBLE, 50, 400, 640, 200, NULL, NULL);
    bars.SetSite(&site);
    bar = bars.Add("Notify", 301);
    ASSERT_NE(bar, nullptr);
  }
  // The base class removes the bars while their site's window still exists; the site's window goes
  // last.
  void TearDown() override {
    barstest::CommandBarsFixture::TearDown();
    if (site.m_hWnd) site.DestroyWindow();
  }
  // Commands are posted, so the loop is pumped before reading. The list is never cleared and holds
  // everything since the test began.
  std::vector<UINT> Commands() {
    Pump();
    return site.commands;
  }
  CNotifySite site;
  CXTPToolBar* bar = nullptr;
};

TEST_F(ControlNotifyTest, ExecuteGoesFirstAndAHandledOneStopsTheCommand) {
  CXTPControl* plain = bar->GetControls()->Add(xtpControlButton, 401);
  CXTPControl* taken = bar->GetControls()->Add(xtpControlButton, 402);
  auto* combo = static_cast<CXTPControlComboBox*>(bar->GetControls()->Add(xtpControlComboBox, 403));
  site.handled = {402, 403};
  plain->OnClick();
  taken->OnClick();
  combo->AddString("a");
  combo->SetCurSel(0);
  combo->OnExecute();
  // Three records for three executions: filling the combo box and selecting in it from code
  // notified nobody.
  ASSERT_EQ(site.seen.size(), 3u);
  const struct {
    UINT id;
    CXTPControl* control;
  } expected[] = {{401, plain}, {402, taken}, {403, combo}};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(site.seen[i].nID, expected[i].id) << "the control's id, not the bar window's";
    EXPECT_EQ(site.seen[i].nCode, UINT(CBN_XTP_EXECUTE));
    EXPECT_EQ(site.seen[i].pControl, expected[i].control);
    EXPECT_EQ(site.seen[i].hwndFrom, bar->m_hWnd);
  }
  EXPECT_EQ(Commands(), std::vector<UINT>{401}) << "only the unhandled control posts its command";
  // A disabled control says nothing.
  plain->SetEnabled(FALSE);
  plain->OnClick();
  EXPECT_EQ(site.seen.size(), 3u);
}

TEST_F(ControlNotifyTest, SplitButtonPartSendsExecuteAndOpenPopupOpensTheBar) {
  auto* split = CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup);
  bar->GetControls()->Add(split, 410);
  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(&bars);
  popup->GetControls()->Add(xtpControlButton, 411)->SetCaption("Item");
  split->SetCommandBar(popup);
  // Controls get their rectangles from the layout; without it the click point below would mean
  // nothing.
  bar->Layout();
  const CRect rc = split->GetRect();
  ASSERT_FALSE(rc.IsRectEmpty());
  // The button part, not handled: the command.
  split->OnClick(FALSE, CPoint(rc.left + 2, rc.CenterPoint().y));
  // The handled list is empty in this test, so the notification is recorded, refused, and followed
  // by the command.
  ASSERT_EQ(site.seen.size(), 1u);
  EXPECT_EQ(site.seen[0].nID, 410u);
  EXPECT_EQ(Commands(), std::vector<UINT>{410});
  // The site opens the pop-up itself: the menu is tracked, filled first (10331).
  site.listPopups.clear();
  // Esc is queued beforehand because OpenPopup tracks the menu until it closes.
  keybd_event(VK_ESCAPE, 0, 0, 0);
  keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  split->OpenPopup();
  EXPECT_EQ(site.listPopups, std::vector<LPARAM>{reinterpret_cast<LPARAM>(popup)});
  EXPECT_FALSE(split->GetPopup()) << "closed again";
  EXPECT_EQ(bar->GetPopuped(), -1);
  // Still the one command from the click above, as the list accumulates.
  EXPECT_EQ(Commands(), std::vector<UINT>{410}) << "Esc chose nothing";
}

TEST_F(ControlNotifyTest, ToolbarTipAsksTheSiteFirst) {
  bar->GetControls()->Add(xtpControlButton, 5061)->SetTooltip("own");
  bar->GetControls()->Add(xtpControlButton, 5062)->SetTooltip("own two");
  bar->Layout();
  site.tip = "from the site";
  const struct {
    int id;
    const char* text;
  } cases[] = {{5061, "from the site"}, {5062, "own two"}};
  for (const auto& c : cases) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    const CRect rc = bar->GetControls()->FindControl(c.id)->GetRect();
    // The hit test asks the site while it runs. For 5061 the site supplies the text; for 5062 it
    // is asked too but answers FALSE, and the control's own tooltip is used.
    EXPECT_EQ(bar->OnToolHitTest(rc.CenterPoint(), &ti), c.id);
    EXPECT_EQ(site.tipAsked, UINT(c.id));
    EXPECT_STREQ(ti.lpszText, c.text);
    // The hit test hands over an allocated text, which the caller has to free.
    free(ti.lpszText);
  }
}

}  // namespace
