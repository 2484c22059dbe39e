// CCheckListBox inside a dialog, and CMenu with the frame's ON_UPDATE_COMMAND_UI.
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include "afxDialogIds.h"
#include "afxwin.h"

namespace {

// gtest builds a new fixture for each test, so the display setting is in place before the body
// creates its first window and lasts until the body ends.
class CheckListMenuTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

class CCountingCheckList : public CCheckListBox {
 public:
  int nDraws = 0;
  // Counts the call and leaves the painting to the base class, so the count shows whether draw
  // requests reach the override.
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
    ++nDraws;
    CCheckListBox::DrawItem(lpDIS);
  }
};

class CChecksDialog : public CDialog {
 public:
  CChecksDialog() : CDialog(IDD_CHECKLIST) {}
  CCountingCheckList m_list;
  std::vector<int> changes;  // the check of the caret item at each CLBN_CHKCHANGE

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_CHECKS, m_list); }
  BOOL OnInitDialog() override {
    // The base call runs the data exchange, where DDX_Control attaches m_list to the control.
    // Adding strings before it would address a list without a window.
    CDialog::OnInitDialog();
    for (LPCSTR s : {"台積電", "聯發科", "鴻海"}) m_list.AddString(s);
    return TRUE;
  }
  // The notification carries no item index, so the handler relies on the caret already being on
  // the toggled item.
  afx_msg void OnCheckChange() { changes.push_back(m_list.GetCheck(m_list.GetCaretIndex())); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChecksDialog, CDialog)
  ON_CLBN_CHKCHANGE(IDC_CHECKS, OnCheckChange)
END_MESSAGE_MAP()

LPARAM PointIn(const CRect& rc, int dx) { return MAKELPARAM(rc.left + dx, rc.top + rc.Height() / 2); }

TEST_F(CheckListMenuTest, CheckListBoxTogglesByClickOnTheBoxAndBySpace) {
  CChecksDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_CHECKLIST));
  CCountingCheckList& list = dlg.m_list;
  ASSERT_EQ(list.GetCount(), 3);

  // The caller's item data stays its own beside the check state.
  list.SetItemData(1, 0x1234);
  // Set after the item data on purpose: the check state must not overwrite the 0x1234 that belongs
  // to the caller.
  list.SetCheck(1, 1);
  EXPECT_EQ(list.GetItemData(1), 0x1234u);
  EXPECT_EQ(list.GetCheck(1), 1);
  EXPECT_EQ(list.GetCheck(0), 0);
  // Only indexes 0 to 2 exist; an index out of range reports -1, which differs from the unchecked
  // 0.
  EXPECT_EQ(list.GetCheck(7), -1);

  // The clicks are aimed at half the item's height, with the offset measured from its left edge: 6
  // lands on the box and 60 lands on the text.
  CRect rc;
  list.GetItemRect(0, &rc);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointIn(rc, 6));  // on the box
  list.SendMessage(WM_LBUTTONUP, 0, PointIn(rc, 6));
  EXPECT_EQ(list.GetCheck(0), 1);
  EXPECT_EQ(list.GetCurSel(), 0);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointIn(rc, 60));  // on the text: selects only
  list.SendMessage(WM_LBUTTONUP, 0, PointIn(rc, 60));
  EXPECT_EQ(list.GetCheck(0), 1);

  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(list.GetCheck(0), 0);
  // Only the box click and the space key are recorded. Neither SetCheck from code nor the click on
  // the text produced a notification.
  EXPECT_EQ(dlg.changes, (std::vector<int>{1, 0}));

  // Three states cycle; a disabled item keeps its state and tells nobody.
  list.SetCheckStyle(BS_AUTO3STATE);
  // The item enters at 0, so three key presses pass through checked and indeterminate and return
  // to unchecked.
  for (int expected : {1, 2, 0}) {
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(list.GetCheck(0), expected);
  }
  list.Enable(0, FALSE);
  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(list.GetCheck(0), 0);
  // Two changes from before plus three from the cycle; the key press on the disabled item added
  // none.
  EXPECT_EQ(dlg.changes.size(), 5u);
  EXPECT_FALSE(list.IsEnabled(0));

  // The parent's WM_DRAWITEM comes back to the list's DrawItem.
  dlg.ShowWindow(SW_SHOW);
  // Invalidate marks the list and UpdateWindow paints it at once, without a message loop. At least
  // one draw for each of the three items is expected; showing the window may add more.
  list.Invalidate();
  list.UpdateWindow();
  EXPECT_GE(list.nDraws, 3);

  // Deleting and clearing free the per-item state (the leak checker watches).
  EXPECT_EQ(list.DeleteString(1), 2);
  // The former item 2 has moved up to index 1 and never had data. Seeing 0x1234 here would mean
  // the deleted item's state stayed behind.
  EXPECT_EQ(list.GetItemData(1), 0u);
  list.SetCheck(1, 1);
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  // A string added after the reset must start unchecked instead of picking up state from the
  // cleared items.
  list.AddString("x");
  EXPECT_EQ(list.GetCheck(0), 0);
  dlg.DestroyWindow();
}

// ---- menus ----

class CMenuFrame : public CFrameWnd {
 public:
  // Counts Open and Save alike, since both commands are mapped to OnOpen.
  int nOpens = 0;
  BOOL bSaveEnabled = FALSE;

 protected:
  afx_msg void OnOpen() { ++nOpens; }
  afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(bSaveEnabled); }
  afx_msg void OnRadio() {}
  afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
  afx_msg void OnText() {}
  afx_msg void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText("改名"); }
  afx_msg void OnUpdateSub(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

// ID_TEST_NOHANDLER has no entry here, which makes it the case for automatic graying.
// ID_TEST_SUBFIRST has only an update handler, enough to show whether the sub-menu is updated
// through it.
BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
  ON_COMMAND(ID_TEST_OPEN, OnOpen)
  ON_UPDATE_COMMAND_UI(ID_TEST_OPEN, OnUpdateOpen)
  ON_COMMAND(ID_TEST_SAVE, OnOpen)
  ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, OnUpdateSave)
  ON_COMMAND(ID_TEST_RADIO, OnRadio)
  ON_UPDATE_COMMAND_UI(ID_TEST_RADIO, OnUpdateRadio)
  ON_COMMAND(ID_TEST_TEXT, OnText)
  ON_UPDATE_COMMAND_UI(ID_TEST_TEXT, OnUpdateText)
  ON_UPDATE_COMMAND_UI(ID_TEST_SUBFIRST, OnUpdateSub)
END_MESSAGE_MAP()

TEST_F(CheckListMenuTest, FrameUpdatesPopupItemsThroughUpdateHandlers) {
  CMenuFrame frame;
  ASSERT_TRUE(frame.Create(NULL, "menus", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, NULL,
                           MAKEINTRESOURCEA(IDR_TESTMENU)));
  CMenu* pBar = frame.GetMenu();
  ASSERT_NE(pBar, nullptr);
  CMenu* pFile = pBar->GetSubMenu(0);
  ASSERT_NE(pFile, nullptr);
  // Seven entries put the nested pop-up at position 6, which the calls below rely on.
  ASSERT_EQ(pFile->GetMenuItemCount(), 7);

  // Sent by hand in place of opening the menu. The low word of lParam is the pop-up's position in
  // its parent, and the high word FALSE says it is not the window menu.
  frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, MAKELPARAM(0, FALSE));
  EXPECT_TRUE(pFile->GetMenuState(ID_TEST_OPEN, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(pFile->GetMenuState(ID_TEST_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(pFile->GetMenuState(ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);  // no handler
  MENUITEMINFOA mii{};
  mii.cbSize = sizeof(mii);
  // The radio mark is a type flag and the check is a state flag, so both fields have to be
  // requested.
  mii.fMask = MIIM_FTYPE | MIIM_STATE;
  ASSERT_TRUE(pFile->GetMenuItemInfo(ID_TEST_RADIO, &mii));
  EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
  EXPECT_TRUE(mii.fState & MFS_CHECKED);
  CString text;
  pFile->GetMenuString(ID_TEST_TEXT, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "改名");
  // A pop-up item is never changed through its first command.
  EXPECT_FALSE(pFile->GetMenuState(6, MF_BYPOSITION) & MF_GRAYED);
  // Once the nested menu gets its own message, OnUpdateSub applies to its first entry, though it
  // left the parent's entry alone.
  CMenu* pMore = pFile->GetSubMenu(6);
  ASSERT_NE(pMore, nullptr);
  frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)pMore->m_hMenu, MAKELPARAM(6, FALSE));
  EXPECT_TRUE(pMore->GetMenuState(ID_TEST_SUBFIRST, MF_BYCOMMAND) & MF_GRAYED);

  // The state follows the handler; a disabled command from the menu is not run.
  frame.SendMessage(WM_COMMAND, ID_TEST_SAVE, 0);
  EXPECT_EQ(frame.nOpens, 0);
  frame.bSaveEnabled = TRUE;
  // Changing bSaveEnabled does not touch the menu by itself; the next update pass carries it over.
  frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, MAKELPARAM(0, FALSE));
  EXPECT_FALSE(pFile->GetMenuState(ID_TEST_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  frame.SendMessage(WM_COMMAND, ID_TEST_SAVE, 0);
  EXPECT_EQ(frame.nOpens, 1);

  // Without automatic enabling, an item without a handler keeps its state.
  pFile->EnableMenuItem(ID_TEST_NOHANDLER, MF_BYCOMMAND | MF_ENABLED);
  // The earlier passes had grayed this item, so it is enabled by hand first. With the flag off,
  // the pass must leave it that way.
  frame.m_bAutoMenuEnable = FALSE;
  frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, MAKELPARAM(0, FALSE));
  EXPECT_FALSE(pFile->GetMenuState(ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);
  frame.DestroyWindow();
  // GetMenu and GetSubMenu can return temporary wrappers, which idle processing normally frees. No
  // message loop runs here, so the test does it, and the CMenu pointers above must not be used
  // afterwards.
  CMenu::DeleteTempMap();
}

TEST_F(CheckListMenuTest, MenuObjectsOwnTheirHandlesAndMapThemPerThread) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  HMENU hMenu = menu.m_hMenu;
  EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), &menu);
  EXPECT_EQ(CMenu::FromHandle(hMenu), &menu);
  HMENU hSecond = ::CreatePopupMenu();
  // The refused handle stays with the caller, which is why it is destroyed through the raw call.
  EXPECT_FALSE(menu.Attach(hSecond));  // one handle per object
  ::DestroyMenu(hSecond);
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, 10, "甲"));
  ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
  ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 11, "乙"));
  EXPECT_EQ(menu.GetMenuItemCount(), 3);
  EXPECT_EQ(menu.GetMenuItemID(0), 11u);
  EXPECT_TRUE(menu.ModifyMenu(10, MF_BYCOMMAND | MF_STRING, 12, "丙"));
  // The order is now 11, 12, separator, and of the range 11 to 12 only 12 gets the mark.
  // RemoveMenu at position 1 then takes out item 12.
  EXPECT_TRUE(menu.CheckMenuRadioItem(11, 12, 12, MF_BYCOMMAND));
  EXPECT_TRUE(menu.GetMenuState(12, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(menu.RemoveMenu(1, MF_BYPOSITION));
  EXPECT_FALSE(menu.DeleteMenu(99, MF_BYCOMMAND));

  // A temporary object wraps a foreign handle without owning it.
  HMENU hOther = ::CreatePopupMenu();
  CMenu* pTemp = CMenu::FromHandle(hOther);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_EQ(CMenu::FromHandlePermanent(hOther), nullptr);
  // Deletes the wrapper, so pTemp is dead from here on, while the menu handle itself survives.
  CMenu::DeleteTempMap();
  EXPECT_TRUE(::IsMenu(hOther));
  ::DestroyMenu(hOther);

  // Detach gives up the handle and its map entry without destroying the menu. Attaching it again
  // restores ownership, so DestroyMenu ends the same menu that hMenu names.
  HMENU hKept = menu.Detach();
  EXPECT_EQ(CMenu::FromHandlePermanent(hKept), nullptr);
  EXPECT_TRUE(menu.Attach(hKept));
  EXPECT_TRUE(menu.DestroyMenu());
  EXPECT_FALSE(::IsMenu(hMenu));
  // A failed load leaves the object without a handle, so the next LoadMenu can still fill it.
  EXPECT_FALSE(menu.LoadMenu(9999));
  EXPECT_TRUE(menu.LoadMenu(IDR_TESTMENU));  // the destructor frees it
}

}  // namespace
