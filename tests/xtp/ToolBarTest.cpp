// Toolbars on the headless display: layout by button style and docking, hit
// tests, keyboard tracking, the site's own controls, the edit and combo-box
// controls with their key hooks and list, split buttons, the search over all
// bars, the icon loaders and the pixels of a painted bar.
#include <gtest/gtest.h>
#include <zwin/PaintHooks.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include <XTPControlButton.h>
#include <XTPControlComboBox.h>
#include <XTPControlEdit.h>
#include <XTPControlPopup.h>
#include <XTPImageManager.h>
#include <XTPPopupBar.h>

#include "CommandBarsFixture.h"

namespace {

using barstest::CommandBarsFixture;

// An edit whose hook answers what the test says, recording the keys it saw.
class CHookEdit : public CXTPControlEdit {
 public:
  // 0 leaves the key to the edit and 1 eats it. 2 lets the frame's accelerators see it first, and
  // the edit then takes it only if it still has the focus.
  int answer = 0;
  CWnd* leaveTo = nullptr;  // the hook moves the focus there first
  std::vector<UINT> seen;
  // The focus moves inside the hook, before the answer is returned, so the caller finds it already
  // changed.
  int OnHookKeyDown(UINT nChar) override {
    seen.push_back(nChar);
    if (leaveTo) leaveTo->SetFocus();
    return answer;
  }
};

class ToolBarTest : public CommandBarsFixture {
 protected:
  // A test with two bars has to pass a second id. EXPECT is used because gtest's ASSERT macros
  // only work in functions that return void.
  CXTPToolBar* MakeBar(UINT id = 100) {
    CXTPToolBar* bar = bars.Add("Standard", id);
    EXPECT_NE(bar, nullptr);
    return bar;
  }
};

TEST_F(ToolBarTest, ButtonStylesSizeTheControlsAndHitTestsFindThem) {
  CXTPToolBar* bar = MakeBar();
  CXTPControls* c = bar->GetControls();
  // Icons are found by command id: 201 and 203 get one, while 202 has none.
  ASSERT_TRUE(XTPImageManager()->SetIcon(::LoadIconA(NULL, IDI_APPLICATION), 201, CSize(16, 16)));
  ASSERT_TRUE(XTPImageManager()->SetIcon(::LoadIconA(NULL, IDI_APPLICATION), 203, CSize(16, 16)));
  CXTPControl* icon = c->Add(xtpControlButton, 201);
  icon->SetCaption("Quote");
  CXTPControl* caption = c->Add(xtpControlButton, 202);
  caption->SetCaption("Quote");
  caption->SetStyle(xtpButtonCaption);
  CXTPControl* beside = c->Add(xtpControlButton, 203);
  beside->SetCaption("Quote");
  beside->SetStyle(xtpButtonIconAndCaption);
  bars.RecalcFrameLayout();

  const int h = bar->GetPaintManager()->GetButtonHeight();
  EXPECT_EQ(icon->GetRect().Width(), h) << "icon only: a square button";
  EXPECT_GT(caption->GetRect().Width(), 20);
  EXPECT_GT(beside->GetRect().Width(), caption->GetRect().Width()) << "the icon's room is added";
  // Neighbours touch: no gap is left between controls of one group.
  EXPECT_EQ(icon->GetRect().right, caption->GetRect().left);
  // No icon: the caption shows in its place.
  XTPImageManager()->RemoveIcon(201);
  bar->Layout();
  // Without its icon, button 201 is measured like 202, which has the same caption.
  EXPECT_EQ(icon->GetRect().Width(), caption->GetRect().Width());
  // The icon is put back so that the next equal widths can only come from the bar's default style,
  // not from a missing icon.
  XTPImageManager()->SetIcon(::LoadIconA(NULL, IDI_APPLICATION), 201, CSize(16, 16));

  // The bar's default style applies to automatic controls only.
  bar->SetDefaultButtonStyle(xtpButtonCaption);
  bar->Layout();
  // This button never had SetStyle called on it, so it is automatic and follows the bar.
  EXPECT_EQ(icon->GetRect().Width(), caption->GetRect().Width());
  // Text below icons makes icon-and-caption buttons taller.
  bar->ShowTextBelowIcons(TRUE);
  CSize sz = bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  // A plain row needs h + 4, the 4 being what the bar adds to its controls, so a greater height
  // means that the buttons themselves have grown.
  EXPECT_GT(sz.cy, h + 4);

  CRect rc = caption->GetRect();
  EXPECT_EQ(bar->HitTest(rc.CenterPoint()), caption);
  // A point to the right of the last control.
  EXPECT_EQ(bar->HitTest(CPoint(630, 5)), nullptr);
  TOOLINFO ti{};
  // The control's id serves as the tool id, and the text in TOOLINFO is a copy allocated for the
  // caller, who must free it.
  EXPECT_EQ(bar->OnToolHitTest(rc.CenterPoint(), &ti), 202);
  EXPECT_STREQ(ti.lpszText, "Quote");
  free(ti.lpszText);
  caption->SetVisible(FALSE);
  bar->Layout();
  // rc is the old place of the caption button. Another control may have moved into it, so the
  // check is for a different result and not for null.
  EXPECT_NE(bar->HitTest(rc.CenterPoint()), caption) << "a hidden control is not hit";
  // Where no control lies, the answer is -1, and the TOOLINFO pointer may then be null.
  EXPECT_EQ(bar->OnToolHitTest(CPoint(630, 5), nullptr), -1);
  // The image manager is reached through a global function and not through the fixture, so the
  // test takes out the icons it put in.
  XTPImageManager()->RemoveIcon(201);
  XTPImageManager()->RemoveIcon(203);
}

TEST_F(ToolBarTest, DockingAndWrapHideFlags) {
  CXTPToolBar* bar = MakeBar();
  CXTPControls* c = bar->GetControls();
  // Neither icon nor caption is given, so each of these is a square of the button height.
  for (int i = 0; i < 4; i++) c->Add(xtpControlButton, 300 + i);
  CXTPControl* edit = c->Add(xtpControlEdit, 310);
  edit->SetWidth(120);
  // Horizontal: the edit takes its width.
  CSize horz = bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  const int h = bar->GetPaintManager()->GetButtonHeight();
  // Four square buttons, the edit's 120 and the bar's own 4.
  EXPECT_EQ(horz.cx, 4 * h + 120 + 4);
  // Vertical docking leaves out what is hidden for docking, and stacks the rest.
  CSize vert = bar->CalcDynamicLayout(-1, LM_VERTDOCK | LM_COMMIT);
  // Only the four buttons are stacked; the edit adds nothing to the height.
  EXPECT_EQ(vert.cy, 4 * h + 4);
  // The edit is hidden by a flag and not by SetVisible(FALSE), so that going back to a horizontal
  // layout can show it again, as the end of this test checks.
  EXPECT_TRUE(edit->GetHideFlags() & xtpHideDocking);
  EXPECT_EQ(c->GetAt(1)->GetRect().top, c->GetAt(0)->GetRect().bottom);
  // A stretched bar too short for all: the rest is hidden with the wrap flag.
  bar->CalcDynamicLayout(2 * h + 10, LM_HORZ | LM_STRETCH | LM_COMMIT);
  // Of 2 * h + 10 the bar takes 4 for itself. Two buttons fit, and the 6 left over are too few for
  // a third, so hiding starts at index 2.
  EXPECT_FALSE(c->GetAt(1)->GetHideFlags() & xtpHideWrap);
  EXPECT_TRUE(c->GetAt(2)->GetHideFlags() & xtpHideWrap);
  EXPECT_FALSE(c->GetAt(2)->IsVisible());
  bar->CalcDynamicLayout(600, LM_HORZ | LM_STRETCH | LM_COMMIT);
  EXPECT_TRUE(c->GetAt(2)->IsVisible()) << "room again: shown";
  EXPECT_TRUE(edit->IsVisible()) << "docked horizontally again";
}

TEST_F(ToolBarTest, KeyboardTrackingSkipsLabelsAndSkipFocusAndRunsTheSelection) {
  CXTPToolBar* bar = MakeBar();
  CXTPControls* c = bar->GetControls();
  c->Add(xtpControlLabel, 0)->SetCaption("Go:");
  c->Add(xtpControlButton, 401);
  c->Add(xtpControlButton, 402)->SetFlags(xtpFlagSkipFocus);
  c->Add(xtpControlButton, 403);
  bars.RecalcFrameLayout();

  // Selections are control indexes, not ids: 0 is the label, 1 is button 401, 2 skips the focus
  // and 3 is button 403. The first Next selects 1, the second passes over 2 to 3, and the third
  // wraps to 1; Prev from 1 wraps back to 3.
  struct Step {
    XTPSpecialKey key;
    int selected;
  } steps[] = {{xtpKeyNext, 1}, {xtpKeyNext, 3}, {xtpKeyNext, 1}, {xtpKeyPrev, 3}, {xtpKeyPrev, 1}};
  for (const Step& s : steps) {
    // TRUE means the bar used the key. The first Next also starts the tracking.
    EXPECT_TRUE(bar->ProcessSpecialKey(s.key));
    EXPECT_EQ(bar->GetSelected(), s.selected);
  }
  EXPECT_TRUE(bar->IsTrackingMode());
  EXPECT_EQ(bars.GetTrackingBar(), bar);
  EXPECT_TRUE(bar->ProcessSpecialKey(xtpKeyReturn));
  EXPECT_FALSE(bar->IsTrackingMode());
  // Messages are pumped before the commands are counted, so one that was only posted is seen too.
  Pump();
  ASSERT_EQ(frame.commands.size(), 1u);
  EXPECT_EQ(frame.commands[0], 401u);
  // Escape ends tracking and gives the keyboard back to the site.
  bar->ProcessSpecialKey(xtpKeyNext);
  EXPECT_TRUE(bar->ProcessSpecialKey(xtpKeyEscape));
  EXPECT_FALSE(bar->IsTrackingMode());
  EXPECT_EQ(bar->GetSelected(), -1);
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);
  // With no tracking to end, the key is reported as unused, so the caller can pass it on.
  EXPECT_FALSE(bar->ProcessSpecialKey(xtpKeyEscape)) << "nothing to escape from";
}

TEST_F(ToolBarTest, SiteMakesItsOwnControlsAndFindControlSearchesEveryBar) {
  std::vector<UINT> asked;
  // The site is asked about each button the bar is about to make. Null leaves the bar to make its
  // usual one; a control returned here takes its place, as the combo box does for 502.
  frame.createControl = [&](XTP_COMMANDBARS_CREATECONTROL& cs) -> CXTPControl* {
    asked.push_back(cs.nID);
    EXPECT_TRUE(cs.bToolBar);
    if (cs.nID != 502) return nullptr;
    auto* combo = new CXTPControlComboBox;
    combo->SetWidth(90);
    return combo;
  };
  CXTPToolBar* bar = MakeBar();
  // Four entries make three controls: the 0 makes no control, and the site is not asked about it.
  const UINT ids[] = {501, 0, 502, 503};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  EXPECT_EQ(asked, (std::vector<UINT>{501, 502, 503}));
  ASSERT_EQ(bar->GetControls()->GetCount(), 3);
  EXPECT_EQ(bar->GetControls()->GetAt(1)->GetType(), xtpControlComboBox);
  EXPECT_TRUE(bar->GetControls()->GetAt(1)->GetBeginGroup()) << "0 starts a group";

  // A second bar with a hidden control and a nested menu.
  CXTPToolBar* other = MakeBar(101);
  // This hidden button tests the search for visible controls only.
  other->GetControls()->Add(xtpControlButton, 600)->SetVisible(FALSE);
  auto* popup = static_cast<CXTPControlPopup*>(other->GetControls()->Add(xtpControlPopup, 610));
  CXTPPopupBar* menu = CXTPPopupBar::CreatePopupBar(&bars);
  menu->GetControls()->Add(xtpControlEdit, 611);
  // Edit 611 now hangs below popup 610, so only a recursive search can reach it.
  popup->SetCommandBar(menu);

  // xtpControlError stands for any type: 502 is a combo box, so asking for a button misses it and
  // asking for xtpControlError finds it. Button 600 is hidden and turns up only when visible is
  // FALSE.
  struct Case {
    XTPControlType type;
    UINT id;
    BOOL visible, recursive;
    bool found;
  } cases[] = {
      {xtpControlComboBox, 502, TRUE, FALSE, true}, {xtpControlButton, 502, FALSE, FALSE, false},
      {xtpControlError, 502, FALSE, FALSE, true},   {xtpControlButton, 600, TRUE, FALSE, false},
      {xtpControlButton, 600, FALSE, FALSE, true},  {xtpControlEdit, 611, FALSE, FALSE, false},
      {xtpControlEdit, 611, FALSE, TRUE, true},     {xtpControlPopup, 610, TRUE, FALSE, true},
  };
  for (const Case& k : cases) {
    CXTPControl* p = bars.FindControl(k.type, k.id, k.visible, k.recursive);
    EXPECT_EQ(p != nullptr, k.found) << k.type << " " << k.id << " " << k.visible << k.recursive;
    // EXPECT does not end the test, so a failed search has to be kept from being dereferenced.
    if (p) {
      EXPECT_EQ(p->GetID(), int(k.id));
    }
  }
}

TEST_F(ToolBarTest, EditHookAnswersDecideWhoGetsTheKey) {
  CXTPToolBar* bar = MakeBar();
  auto* edit = new CHookEdit;
  bar->GetControls()->Add(edit, 700);
  edit->SetWidth(150);
  bars.RecalcFrameLayout();
  ASSERT_NE(edit->GetEditCtrl(), nullptr);
  edit->SetFocus();
  Pump();
  // The focus lands on the edit's inner window, not on the bar, so that is the window the keys
  // below go to.
  ASSERT_EQ(::GetFocus(), edit->GetEditCtrl()->m_hWnd);
  EXPECT_TRUE(edit->IsFocused());

  Text("23");
  EXPECT_STREQ(edit->GetEditText(), "23") << "0: the edit takes the characters";
  Key(VK_RETURN);
  ASSERT_EQ(frame.commands.size(), 1u) << "Enter left to the edit runs the control";
  EXPECT_EQ(frame.commands[0], 700u);

  edit->answer = 1;
  Key(VK_BACK);
  // The hook sees the key before the edit does, which is why a backspace can be stopped here.
  EXPECT_STREQ(edit->GetEditText(), "23") << "1: the key is eaten";

  // 2 while the edit keeps the focus: the edit still processes it.
  edit->answer = 2;
  Key(VK_BACK);
  EXPECT_STREQ(edit->GetEditText(), "2");
  // One backspace was sent with answer 1 and one with answer 2. A hook called again when the key
  // is passed on would make the count higher.
  EXPECT_EQ(std::count(edit->seen.begin(), edit->seen.end(), UINT(VK_BACK)), 2) << "one hook per key";
  EXPECT_EQ(std::count(frame.pretranslated.begin(), frame.pretranslated.end(), UINT(VK_BACK)), 1)
      << "only 2 lets the frame's accelerators see the key";

  // 2 after the hook moved the focus: the frame's accelerators see it, the edit does not take it.
  edit->leaveTo = &frame;
  // Cleared so that the comparison below sees just the next key.
  frame.pretranslated.clear();
  Key(VK_BACK);
  // The hook again answers 2, but the edit has lost the focus by then, so the 2 in it is not
  // deleted.
  EXPECT_STREQ(edit->GetEditText(), "2");
  EXPECT_EQ(frame.pretranslated, std::vector<UINT>{VK_BACK});
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);
}

TEST_F(ToolBarTest, ComboOpensItsListMovesTheSelectionAndRestoresOnEscape) {
  CXTPToolBar* bar = MakeBar();
  auto* combo = static_cast<CXTPControlComboBox*>(bar->GetControls()->Add(xtpControlComboBox, 800));
  combo->SetWidth(140);
  for (const char* s : {"2330.TW", "2317.TW", "1101.TW"}) combo->AddString(s);
  bars.RecalcFrameLayout();
  // A text that matches no row, so there is a typed value to restore and no selected row to go
  // with it.
  combo->SetEditText("9999");
  combo->SetFocus();
  Pump();
  ASSERT_TRUE(combo->IsFocused());
  // The text as it was when the combo got the focus; the last Escape below brings it back.
  EXPECT_STREQ(combo->m_strLastText, "9999");

  Key(VK_DOWN);
  ASSERT_TRUE(combo->GetDroppedState());
  CXTPControlComboBoxList* list = combo->GetComboList();
  EXPECT_TRUE(list->IsTrackingMode());
  EXPECT_TRUE(list->GetStyle() & WS_VISIBLE);
  ASSERT_EQ(frame.listPopups.size(), 1u);
  // The site is told once, with the list's own pointer as the parameter.
  EXPECT_EQ(frame.listPopups[0], reinterpret_cast<LPARAM>(list));
  CRect rcList;
  list->GetWindowRect(&rcList);
  CRect rcCombo = combo->GetRect();
  // The control's rectangle is in the bar's coordinates and the list's in the screen's, so it is
  // converted before they are compared.
  bar->ClientToScreen(&rcCombo);
  EXPECT_EQ(rcList.top, rcCombo.bottom);
  EXPECT_EQ(rcList.Width(), 140);
  // Three rows and 4 more for the list window itself.
  EXPECT_EQ(rcList.Height(), 3 * list->GetItemHeight() + 4);

  // The Down that opened the list moved nothing. These two go from no selection (-1) to 0 and then
  // 1, and the edit's text follows.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_STREQ(combo->GetEditText(), "2317.TW");
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->GetDroppedState()) << "the open list takes Esc first";
  EXPECT_EQ(::GetFocus(), combo->GetEditCtrl()->m_hWnd);
  Key(VK_ESCAPE);
  EXPECT_STREQ(combo->GetEditText(), "9999");
  // The selection goes back along with the text, because 9999 is not a row.
  EXPECT_EQ(combo->GetCurSel(), -1);
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);

  // Enter on an open list runs the combo with the chosen row.
  combo->SetFocus();
  Pump();
  Key(VK_DOWN);
  // The selection was reset to -1, so one step down in the open list reaches row 0.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->GetDroppedState());
  EXPECT_STREQ(combo->GetEditText(), "2330.TW");
  // A single command in the whole test: opening the list, moving in it and escaping ran nothing.
  EXPECT_EQ(frame.commands, std::vector<UINT>{800});
}

TEST_F(ToolBarTest, SplitButtonRunsItsCommandLeftOfTheArrowAndCloneKeepsComboItems) {
  CXTPToolBar* bar = MakeBar();
  auto* split = static_cast<CXTPControlPopup*>(bar->GetControls()->Add(xtpControlSplitButtonPopup, 900));
  bars.RecalcFrameLayout();
  CRect rc = split->GetRect();
  // With no icon or caption the command part is a square of the button height; the arrow's width
  // comes on top.
  EXPECT_EQ(rc.Width(), bar->GetPaintManager()->GetButtonHeight() + CXTPControlPopup::kSplitArrowWidth);
  split->OnClick(FALSE, CPoint(rc.left + 3, rc.top + 3));
  Pump();
  EXPECT_EQ(frame.commands, std::vector<UINT>{900});
  // The arrow part with no menu opens nothing and runs nothing.
  split->OnClick(FALSE, CPoint(rc.right - 3, rc.top + 3));
  Pump();
  // Still just the command from the first click.
  EXPECT_EQ(frame.commands.size(), 1u);

  // Not on any bar and without a window, so the copy is made from the control's data alone.
  CXTPControlComboBox combo;
  combo.SetDropDownListStyle(FALSE);
  combo.AddString("a");
  combo.AddString("b");
  combo.SetCurSel(1);
  combo.SetMaxVisibleItems(16);
  std::unique_ptr<CXTPControl> copy(combo.Clone());
  // Clone returns the base type; the cast checks that the copy really is a combo box before its
  // items are compared.
  auto* c2 = dynamic_cast<CXTPControlComboBox*>(copy.get());
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->GetCount(), 2);
  EXPECT_EQ(c2->GetCurSel(), 1);
  EXPECT_FALSE(c2->GetDropDownListStyle());
  EXPECT_EQ(c2->GetMaxVisibleItems(), 16);
}

TEST_F(ToolBarTest, MenusBecomePopupBarsWithTheirOwnerAndTheMenuBarLoadsThem) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1001, "&Open");
  // Separators do not become controls: this one marks the next item as the start of a group, so
  // four entries give three controls.
  menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR)NULL);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 1002, "Close");
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING | MF_CHECKED, 1011, "Inner");
  // Detach hands the submenu to its parent menu. Otherwise the destructor of sub would destroy a
  // handle that the parent still uses.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");

  // The popup bar belongs to the test, which frees it through the pointer.
  std::unique_ptr<CXTPPopupBar> popup(bars.PopupBarFromMenu(&menu, &frame));
  CXTPControls* c = popup->GetControls();
  ASSERT_EQ(c->GetCount(), 3);
  EXPECT_EQ(c->GetAt(0)->GetID(), 1001);
  EXPECT_TRUE(c->GetAt(1)->GetBeginGroup());
  EXPECT_FALSE(c->GetAt(1)->GetEnabled());
  auto* more = dynamic_cast<CXTPControlPopup*>(c->GetAt(2));
  ASSERT_NE(more, nullptr);
  ASSERT_NE(more->GetCommandBar(), nullptr);
  // The check mark survives in the nested menu too, so the conversion goes down into submenus with
  // the item states.
  EXPECT_TRUE(more->GetCommandBar()->GetControls()->GetAt(0)->GetChecked());
  // With no menu there is nothing to track: the call returns 0 at once instead of waiting for a
  // choice.
  EXPECT_EQ(bars.TrackPopupMenu(nullptr, 0, 0, 0), 0u);

  // Add takes the class to create as its third argument; the cast relies on it.
  CXTPMenuBar* menuBar = static_cast<CXTPMenuBar*>(bars.Add("Menu", 59392, RUNTIME_CLASS(CXTPMenuBar)));
  ASSERT_NE(menuBar, nullptr);
  ASSERT_TRUE(menuBar->LoadMenu(&menu));
  ASSERT_EQ(menuBar->GetControls()->GetCount(), 3);
  EXPECT_EQ(menuBar->GetControls()->GetAt(0)->GetStyle(), xtpButtonCaption);
  EXPECT_FALSE(menuBar->LoadMenu(nullptr));
}

// What the site does while its menu is open: a symbol step closes it.
TEST_F(ToolBarTest, ClosingThePopupsEndsTheOpenMenuWithNothingChosen) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1301, "One");
  // TrackPopupMenu does not return while the menu is open, so the menu is closed from a window
  // procedure that the menu's own loop calls.
  struct Closer : CWnd {
    CXTPCommandBars* bars = nullptr;
    bool sawOpen = false;
    BOOL closed = FALSE;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_APP) {
        // Noted before closing, to show that the message really arrived while the menu was open.
        sawOpen = CXTPPopupBar::GetOpenPopup() != nullptr;
        closed = bars->ClosePopups();
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } closer;
  closer.bars = &bars;
  ASSERT_TRUE(closer.CreateEx(0, AfxRegisterWndClass(0), "closer", WS_POPUP, 0, 0, 1, 1, NULL, NULL));
  EXPECT_FALSE(bars.ClosePopups()) << "nothing open";
  closer.PostMessage(WM_APP);  // handled inside the menu's loop
  EXPECT_EQ(bars.TrackPopupMenu(&menu, 0, 300, 200, &frame), 0u);
  // A command posted by mistake would arrive here, before the list of commands is checked.
  Pump();
  EXPECT_TRUE(closer.sawOpen);
  EXPECT_TRUE(closer.closed);
  EXPECT_EQ(CXTPPopupBar::GetOpenPopup(), nullptr);
  EXPECT_TRUE(frame.commands.empty());
  closer.DestroyWindow();
}

TEST_F(ToolBarTest, TrackedMenusGoToTheirOwnerAndTheContextMenuTogglesBars) {
  // Puts a key press and its release into the input queue without waiting for them to be handled.
  auto key = [](BYTE vk) {
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  };
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1301, "One");
  menu.AppendMenu(MF_STRING, 1302, "Two");
  barstest::CTestFrame owner;
  ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  // The keys wait in the queue for the menu's loop.
  key(VK_DOWN);
  key(VK_DOWN);
  key(VK_RETURN);
  // The first Down selects 1301 and the second 1302; Return picks it.
  EXPECT_EQ(bars.TrackPopupMenu(&menu, 0, 300, 200, &owner), 1302u);
  Pump();
  EXPECT_EQ(owner.commands, std::vector<UINT>{1302}) << "the owner, not the site";
  EXPECT_TRUE(frame.commands.empty());
  key(VK_DOWN);
  key(VK_RETURN);
  EXPECT_EQ(bars.TrackPopupMenu(&menu, TPM_RETURNCMD, 300, 200, &owner), 1301u);
  Pump();
  EXPECT_EQ(owner.commands.size(), 1u) << "TPM_RETURNCMD only returns";
  owner.DestroyWindow();

  CXTPToolBar* first = MakeBar(100);
  CXTPToolBar* second = MakeBar(101);
  second->SetTitle("Symbols");
  int h = bars.RecalcFrameLayout();
  // Queued before the message is sent, because SendMessage does not return until the context menu
  // has closed.
  key(VK_DOWN);
  key(VK_DOWN);
  key(VK_RETURN);
  first->SendMessage(WM_CONTEXTMENU, WPARAM(first->m_hWnd), MAKELPARAM(100, 100));
  EXPECT_TRUE(first->IsVisible());
  EXPECT_FALSE(second->IsVisible()) << "the second item hides the second bar";
  // A hidden bar no longer takes room, so the bars' total height is less than h.
  EXPECT_LT(bars.RecalcFrameLayout(), h);
  key(VK_DOWN);
  key(VK_DOWN);
  key(VK_RETURN);
  // The menu lists hidden bars as well, or this one could not be switched on again. The result is
  // the bar that was toggled.
  EXPECT_EQ(bars.ToolBarContextMenu(CPoint(100, 100)), second);
  EXPECT_TRUE(second->IsVisible());
}

TEST_F(ToolBarTest, TransparentAndAlphaBitmapsMakeIcons) {
  // A 16x16 bitmap: magenta ground (the corner pixel) with a blue square.
  HDC screen = ::GetDC(NULL);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, 16, 16);
  HDC mem = ::CreateCompatibleDC(screen);
  ::ReleaseDC(NULL, screen);
  // The earlier object is kept so that the bitmap can be taken out of the DC again before it is
  // used and deleted elsewhere.
  HGDIOBJ old = ::SelectObject(mem, bmp);
  CDC::FromHandle(mem)->FillSolidRect(0, 0, 16, 16, RGB(255, 0, 255));
  CDC::FromHandle(mem)->FillSolidRect(4, 4, 8, 8, RGB(0, 0, 255));
  ::SelectObject(mem, old);
  CXTPTransparentBitmap tb(bmp);
  EXPECT_EQ(tb.GetTransparentColor(), RGB(255, 0, 255));
  HICON icon = tb.ConvertToIcon();
  ASSERT_NE(icon, nullptr);
  ::DeleteObject(bmp);
  // The source bitmap is already deleted, so the drawing below depends on the icon's own pixels.
  CXTPImageManagerIcon image(5, icon, 16, 16);

  screen = ::GetDC(NULL);
  HBITMAP target = ::CreateCompatibleBitmap(screen, 16, 16);
  ::ReleaseDC(NULL, screen);
  old = ::SelectObject(mem, target);
  // The ground is neither magenta nor blue, so each pixel below tells whether the icon drew over
  // it.
  CDC::FromHandle(mem)->FillSolidRect(0, 0, 16, 16, RGB(0, 128, 0));
  image.Draw(CDC::FromHandle(mem), CPoint(0, 0));
  EXPECT_EQ(::GetPixel(mem, 1, 1), RGB(0, 128, 0)) << "the corner colour is transparent";
  // The blue square covers 4 to 11 both ways, so (8, 8) lies in it and (1, 1) does not.
  EXPECT_EQ(::GetPixel(mem, 8, 8), RGB(0, 0, 255));

  // A 32-bit bitmap with alpha: opaque red left half, clear right half.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 16;
  // A negative height puts the top row first, so that y * 16 + x is the pixel at (x, y).
  bi.bmiHeader.biHeight = -16;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP alpha = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
  ASSERT_NE(alpha, nullptr);
  auto* px = static_cast<DWORD*>(bits);
  // Pixels are alpha, red, green and blue from the high byte down: 0xFFFF0000 is opaque red, and 0
  // is fully transparent.
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) px[y * 16 + x] = x < 8 ? 0xFFFF0000u : 0;
  std::unique_ptr<CXTPImageManagerIcon> fromAlpha(CXTPImageManagerIcon::FromAlphaBitmap(6, alpha));
  ::DeleteObject(alpha);
  ASSERT_NE(fromAlpha, nullptr);
  // Painted over again, or the first icon would still show through the clear half.
  CDC::FromHandle(mem)->FillSolidRect(0, 0, 16, 16, RGB(0, 128, 0));
  fromAlpha->Draw(CDC::FromHandle(mem), CPoint(0, 0));
  EXPECT_EQ(::GetPixel(mem, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(::GetPixel(mem, 12, 2), RGB(0, 128, 0));
  ::SelectObject(mem, old);
  ::DeleteObject(target);
  ::DeleteDC(mem);
  EXPECT_EQ(CXTPImageManagerIcon::LoadAlphaBitmap(65000), nullptr) << "no such bitmap";
  EXPECT_NE(XTPHandCursor(), nullptr);
}

TEST_F(ToolBarTest, PaintsTheHotButtonAndWritesAShot) {
  CXTPToolBar* bar = MakeBar();
  CXTPControls* c = bar->GetControls();
  c->Add(xtpControlLabel, 0)->SetCaption("Symbol");
  CXTPControl* button = c->Add(xtpControlButton, 1201);
  button->SetCaption("Quote");
  button->SetStyle(xtpButtonCaption);
  auto* edit = static_cast<CXTPControlEdit*>(c->Add(xtpControlEdit, 1202));
  edit->SetWidth(100);
  edit->SetEditText("2330.TW");
  c->Add(xtpControlSplitButtonPopup, 1203)->SetCaption("Chart");
  auto* combo = static_cast<CXTPControlComboBox*>(c->Add(xtpControlComboBox, 1204));
  combo->SetWidth(120);
  combo->SetBeginGroup(TRUE);
  bars.RecalcFrameLayout();
  // Index 1 is the Quote button, after the label at 0. Selecting it gives it the highlight without
  // any mouse.
  bar->SetSelected(1);
  frame.UpdateWindow();
  bar->UpdateWindow();
  // UpdateWindow paints one window only, so the bar's child windows, such as the inner edits, are
  // painted one by one.
  for (HWND h = ::GetWindow(bar->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ::UpdateWindow(h);
  Pump();

  CRect rc = button->GetRect();
  // Two pixels in from the corner lies the highlighted ground; the left edge itself has the border
  // colour.
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left + 2, rc.top + 2), GetXtremeColor(XPCOLOR_HIGHLIGHT));
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left, rc.top + 5), GetXtremeColor(XPCOLOR_HIGHLIGHT_BORDER));
  CRect rcLabel = c->GetAt(0)->GetRect();
  // The label is not selected and shows the bar's plain ground.
  EXPECT_EQ(Pixel(bar->m_hWnd, rcLabel.left + 1, rcLabel.top + 1), GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
  CRect rcEdit = edit->GetRect();
  EXPECT_EQ(Pixel(bar->m_hWnd, rcEdit.left + 1, rcEdit.top + 5), GetXtremeColor(XPCOLOR_EDITCTRLBORDER));

  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may exist from an earlier run. If it could not be
  // made, writing the picture fails and is reported.
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame.m_hWnd, (dir + "/toolbar.png").c_str()));
}

}  // namespace
