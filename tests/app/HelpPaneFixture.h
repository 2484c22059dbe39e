/*
 * Runs the help pane in a real frame window on the headless display, so that tests can work its
 * tabs and tree through window messages. SetUp points the global page hooks at the fixture, makes
 * the frame and an empty view, then installs and shows the pane; dlg and tree can be used only
 * after that. What the pages do comes back in two ways: messages to the frame are recorded in its
 * vectors, and addresses to open are added to navigated. TearDown destroys the frame and clears
 * the hooks, which hold a pointer to the fixture.
 */
#pragma once
// The help pane on the headless display: a frame that records what the
// pages send it, the pane installed and shown, and the pages' hooks pointed
// at the test.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>
#include <zwin/PaintHooks.h>

#include <afxext.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "HelpPages.h"
#include "LumoPane.h"
#include "MessagePump.h"
#include "RegionResources.h"

namespace helptest {

// The vectors only grow, in order of arrival, so a test compares the whole history. Texts are
// copied because the pointer in a message need not outlive the call.
class CRecordingFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;     // WM_COMMAND ids
  std::vector<std::string> opened;   // 1524 page paths
  std::vector<std::string> symbols;  // 1537
  std::vector<std::pair<int, std::string>> lists;  // 1538

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_COMMAND:
        // A zero lParam marks a menu or accelerator command; notifications from controls carry a
        // window handle and are dropped. Posted commands appear here only after the test has
        // pumped messages.
        if (lParam == 0) commands.push_back(LOWORD(wParam));
        return 0;
      case WM_OPEN_URL: opened.push_back(reinterpret_cast<LPCSTR>(wParam)); return 1;
      case WM_PANE_SET_SYMBOL: symbols.push_back(reinterpret_cast<LPCSTR>(wParam)); return 1;
      case WM_PANE_SET_LIST: {
        auto* id = reinterpret_cast<CListID*>(wParam);
        lists.push_back({id->GetType(), std::string(LPCSTR(id->GetID()))});
        return 1;
      }
      default: return CFrameWnd::WindowProc(message, wParam, lParam);
    }
  }
};

class HelpPaneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    // A headless display already in use is kept; anything else is replaced before the first window
    // is made.
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    zwin::EnsureInputSink();
    GetHelpPageHooks() = {};
    // The frame is read when the hook is called, so the hook can be set before the frame exists.
    GetHelpPageHooks().mainFrame = [this](CWnd*) -> CWnd* { return frame; };
    GetHelpPageHooks().navigateHtml = [this](CWnd*, LPCSTR url) { navigated.push_back(url); };
    GetHelpPageHooks().regionCaption = [] { return CString(); };
    frame = new CRecordingFrame;
    ASSERT_TRUE(frame->Create(NULL, "help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
    LPCSTR cls = AfxRegisterWndClass(0);
    // The frame's layout gives the space left by the bars to the child with this id, so the empty
    // starting rectangle does not matter.
    ASSERT_TRUE(view.Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    ASSERT_EQ(mgr.InstallPanes(frame, 62917), 1);
    pane = mgr.GetHelpPane();
    ASSERT_NE(pane, nullptr);
    // Page documents keep the pane shown; its first show makes the dialog.
    mgr.SetPaneShownFlag(TRUE);
    mgr.ShowPane(pane);
    ASSERT_NE(pane->m_dlg.GetSafeHwnd(), nullptr);
    dlg = &pane->m_dlg;
    tree = &dlg->GetTree();
  }
  void TearDown() override {
    if (frame->m_hWnd) frame->DestroyWindow();
    delete frame;
    GetHelpPageHooks() = {};
  }

  // Reads the captions in tab order. One longer than 63 characters is cut to fit the buffer.
  std::vector<std::string> TabTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < dlg->GetTabCtrl().GetItemCount(); i++) {
      char buf[64] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = buf;
      item.cchTextMax = sizeof buf;
      dlg->GetTabCtrl().GetItem(i, &item);
      texts.push_back(buf);
    }
    return texts;
  }
  // The user picks a tab.
  void ClickTab(int nTab) {
    // Setting the selection from code sends no TCN_SELCHANGE, so the notification is sent by hand.
    // The argument is a tab's position, not its kind: with kinds 0 and 4 shown, tab 1 is kind 4.
    dlg->GetTabCtrl().SetCurSel(nTab);
    NMHDR nm{dlg->GetTabCtrl().m_hWnd, CHelpPaneDlg::kTabs, (UINT)TCN_SELCHANGE};
    dlg->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
  }
  // Lists one level only, in sibling order; NULL stands for the top level.
  std::vector<std::string> Children(HTREEITEM hParent) {
    std::vector<std::string> texts;
    for (HTREEITEM h = hParent ? tree->GetChildItem(hParent) : tree->GetRootItem(); h; h = tree->GetNextSiblingItem(h))
      texts.push_back(std::string(LPCSTR(tree->GetItemText(h))));
    return texts;
  }
  // Returns the first match among direct children, or NULL. A deeper item takes one call per
  // level, such as Find(Find(NULL, "Charts"), "Lines").
  HTREEITEM Find(HTREEITEM hParent, const std::string& text) {
    for (HTREEITEM h = hParent ? tree->GetChildItem(hParent) : tree->GetRootItem(); h; h = tree->GetNextSiblingItem(h))
      if (text == LPCSTR(tree->GetItemText(h))) return h;
    return NULL;
  }
  BOOL Expanded(HTREEITEM h) { return (tree->GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
  // A left click on the item's label, scrolled into view first as a user would.
  void ClickItem(HTREEITEM h, UINT down = WM_LBUTTONDOWN) {
    tree->EnsureVisible(h);
    CRect rc;
    // TRUE asks for the label's rectangle alone, so the centre falls on the text and not on the
    // empty part of the row. The call fails for an item inside a closed folder; the ASSERT then
    // leaves this helper, but not the test that called it.
    ASSERT_TRUE(tree->GetItemRect(h, &rc, TRUE));
    const LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    // Any message other than WM_LBUTTONDOWN is treated as the right button, for the press and the
    // release alike.
    tree->SendMessage(down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
    tree->SendMessage(down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
  }
  void SavePng(const char* name) {
    frame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    ::mkdir(dir.c_str(), 0755);
    EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/" + name).c_str()));
  }

  zephtest::RegionResourceScope region;
  CRecordingFrame* frame = nullptr;
  CWnd view;
  CLumoPaneMgr mgr;
  CLumoPane* pane = nullptr;
  CHelpPaneDlg* dlg = nullptr;
  CHelpTreeCtrl* tree = nullptr;
  std::vector<std::string> navigated;
};

}  // namespace helptest
