// The toolbar customize sheet on the headless display with the region
// library's template and texts: what each list offers, adding and removing in
// the available order, moving, the confirmed arrays, Alt+A and Alt+B, and the
// lists drawn as the command bars draw their buttons.
#include <gtest/gtest.h>
#include <zwin/PaintHooks.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include <XTPPaintManager.h>

#include "../xtp/CommandBarsFixture.h"
#include "DialogDriver.h"
#include "RegionResources.h"
#include "ToolBarCustomizeSheet.h"
#include "ZephToolBar.h"

namespace {

// The ids are the same on both pages of the sheet, so the helpers below take the page window and
// look the list up there.
constexpr int kAvailable = 1202, kToolBar = 1203;

// Reads the command id kept as each row's item data, top to bottom, so comparing the result checks
// the contents and the order of a list at once.
std::vector<UINT> Items(HWND page, int id) {
  std::vector<UINT> items;
  HWND list = ::GetDlgItem(page, id);
  int n = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; i++) items.push_back(UINT(::SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0)));
  return items;
}

// Gives LB_ERR (-1) when no row is selected, so a match with an index also proves that there is a
// selection.
int Sel(HWND page, int id) { return int(::SendDlgItemMessageA(page, id, LB_GETCURSEL, 0, 0)); }

// Gives the sheet a live "Program" bar with two buttons and hands the fixture's command bars out
// through the toolbar hooks, because the lists draw their rows from real bar buttons. The static
// and member helpers work out what a list should offer and drive the open sheet from inside the
// driver's steps.
class CustomizeSheetTest : public barstest::CommandBarsFixture {
 protected:
  void SetUp() override {
    CommandBarsFixture::SetUp();
    // The hooks outlive a single test, and the function set next captures this, so the old set is
    // kept here and put back in TearDown.
    saved = GetZephToolBarHooks();
    GetZephToolBarHooks().fnCommandBars = [this](CWnd*) { return &bars; };
    // The result is null for every control; a CZephToolBar gets to add its own one through cs,
    // which is passed by reference, and the failed cast skips other kinds of bar.
    frame.createControl = [](XTP_COMMANDBARS_CREATECONTROL& cs) -> CXTPControl* {
      if (auto* p = dynamic_cast<CZephToolBar*>(cs.pCommandBar)) p->AddSpecialControl(cs);
      return nullptr;
    };
    // A bar whose buttons the lists draw: one with a caption and tooltip.
    bar = static_cast<CZephToolBar*>(bars.Add("Program", 6993, RUNTIME_CLASS(CZephToolBar)));
    ASSERT_NE(bar, nullptr);
    const UINT ids[] = {6001, 6002};
    bar->SetButtons(ids, 2);
    // Needs the control that SetButtons has just made. 6002 is left without a tooltip on purpose:
    // EveryRowShowsItsButton uses it as the button that has none.
    bar->GetControls()->FindControl(6001)->SetTooltip("Quote board");
    bars.RecalcFrameLayout();
  }
  void TearDown() override {
    CommandBarsFixture::TearDown();
    // Restored only after the base class has taken its bars down, so the hook can still answer
    // during that work.
    GetZephToolBarHooks() = saved;
  }
  // The available order as the list must show it: customizable, not on the bar.
  static std::vector<UINT> Offered(const std::vector<UINT>& onBar) {
    // Built from the same command array the sheet is given, so the tests do not depend on a
    // written-out list. For example, Offered({6001, 6003}) is every customizable entry in array
    // order without those two.
    std::vector<UINT> want;
    const CUIntArray& a = CZephToolBar::GetAvailableCommands();
    for (INT_PTR i = 0; i < a.GetSize(); i++) {
      UINT id = a[i];
      if (!IsCustomizableCommand(id)) continue;
      // 0 is exempt from the test against the bar: a separator may be used any number of times and
      // so never leaves the available list.
      if (id != 0 && std::find(onBar.begin(), onBar.end(), id) != onBar.end()) continue;
      // The arrays write a separator as 0, the list rows as kSeparatorItem.
      want.push_back(id == 0 ? kSeparatorItem : id);
    }
    return want;
  }
  // FromHandlePermanent finds only windows that already have a C++ object, so the cast sees the
  // sheet itself. NULL means another kind of window or no active page.
  HWND ActivePage(HWND sheet) {
    auto* p = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    return p && p->GetActivePage() ? p->GetActivePage()->m_hWnd : NULL;
  }
  // Plays Alt down, key down, key up, Alt up into the display backend, so the sheet gets them as
  // typed keys. The effect may come later, so callers check it in a following step.
  void AltKey(HWND sheet, unsigned vk) {
    zdisplay::NativeWindow n = NativeOf(sheet);
    for (auto [key, down] : {std::pair{unsigned(VK_MENU), true}, {vk, true}, {vk, false}, {unsigned(VK_MENU), false}}) {
      zdisplay::KeyEvent e;
      e.vk = key;
      e.down = down;
      backend->InjectKey(n, e);
    }
  }

  // As a member it exists before SetUp runs and lasts until after TearDown, which covers every
  // load of the sheet's template and texts.
  zephtest::RegionResourceScope region;
  ZephToolBarHooks saved;
  CZephToolBar* bar = nullptr;
};

// DoModal blocks, so the sheet is worked by the driver's steps. They build on each other: each one
// starts from the lists and the selection that the step before left behind.
TEST_F(CustomizeSheetTest, ListsKeepTheAvailableOrderAndOkGivesTheArrays) {
  const CUIntArray& available = CZephToolBar::GetAvailableCommands();
  CToolBarCustomizeSheet sheet(&frame, available.GetData(), int(available.GetSize()));
  // These five entries become three rows: 0 turns into a separator row, while 7086 and 7087 get no
  // row at all.
  for (UINT id : {6001u, 0u, 7086u, 6003u, 7087u}) sheet.m_page[0].m_arrCommands.Add(id);
  // The option is the offset from the first radio button, 1161: 1 checks 1162 on opening, and
  // checking 1163 later gives 2 back.
  sheet.m_page[0].m_nTextOption = 1;
  sheet.m_page[1].m_arrCommands.Add(6009);
  std::vector<std::string> problems;
  // An ASSERT inside a step would leave only that step and not the test, so findings are collected
  // and reported once DoModal has returned.
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems.push_back(what);
  };
  // Set by the first step and kept for all later ones, which also compare the active page with it
  // to see a page change.
  HWND page = NULL;
  dlgtest::Driver driver({
      [&](HWND dlg) {
        page = ActivePage(dlg);
        char caption[64] = {0};
        ::GetWindowTextA(dlg, caption, sizeof(caption));
        expect(CString(caption) == zephtest::LoadText(36071), "sheet caption");
        expect(!::GetDlgItem(dlg, ID_APPLY_NOW), "no Apply button");
        ::GetDlgItemTextA(dlg, IDOK, caption, sizeof(caption));
        expect(CString(caption) == "確定(&K)", "the system's OK with its mnemonic");
        ::GetDlgItemTextA(dlg, IDCANCEL, caption, sizeof(caption));
        expect(CString(caption) == "取消(&C)", "the system's Cancel with its mnemonic");
        expect(Items(page, kToolBar) == std::vector<UINT>({6001, kSeparatorItem, 6003}), "7086 and 7087 left out");
        expect(Items(page, kAvailable) == Offered({6001, 6003}), "available order");
        expect(Sel(page, kToolBar) == 0 && Sel(page, kAvailable) == 0, "first items selected");
        // 1103 moves the selected row up and 1104 moves it down; with row 0 of three selected only
        // the second has anywhere to go.
        expect(!::IsWindowEnabled(::GetDlgItem(page, 1103)) && ::IsWindowEnabled(::GetDlgItem(page, 1104)),
               "up off, down on at the top");
        auto* up = dynamic_cast<CZephIconButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1103)));
        expect(up && up->HasPicture(), "up shows its picture from strip 55");
        expect(::IsDlgButtonChecked(page, 1162) == BST_CHECKED, "text option 1");
      },
      [&](HWND) {
        // Removing puts each command back at its place in the available order.
        dlgtest::SelectRow(page, kToolBar, 2);
        // 1102 takes the selected row off the bar. Row 2 (6003) goes first, then row 0 (6001),
        // which leaves just the separator that stood between them.
        dlgtest::Click(page, 1102);
        dlgtest::SelectRow(page, kToolBar, 0);
        dlgtest::Click(page, 1102);
        expect(Items(page, kAvailable) == Offered({}), "both back in order");
        expect(Items(page, kToolBar) == std::vector<UINT>({kSeparatorItem}), "the separator stays");
        expect(Sel(page, kToolBar) == 0, "the remaining item selected");
      },
      [&](HWND) {
        // The separator can be added again and again; a command moves over.
        dlgtest::SelectRow(page, kAvailable, 0);
        // Row 0 of the available list is the separator. It stays there when added, so the second
        // click adds another one and the bar list grows from one separator to three.
        dlgtest::Click(page, 1101);
        dlgtest::Click(page, 1101);
        std::vector<UINT> offered = Offered({});
        // The index can be taken from the full order because the bar holds only separators at this
        // point, so no command is missing from the available list.
        int at6005 = int(std::find(offered.begin(), offered.end(), 6005u) - offered.begin());
        dlgtest::SelectRow(page, kAvailable, at6005);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(kAvailable, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, kAvailable)));
        // A new row goes in below the selected one and becomes the selection, so the two
        // separators take rows 1 and 2 and 6005 takes row 3.
        expect(Items(page, kToolBar) ==
                   std::vector<UINT>({kSeparatorItem, kSeparatorItem, kSeparatorItem, 6005}),
               "inserted after the selection");
        expect(Sel(page, kToolBar) == 3, "the added item selected");
        expect(Items(page, kAvailable) == Offered({6005}), "6005 left the available list, the separator did not");
        // The index is unchanged although 6005 is gone: the command that followed it has moved up
        // into its row.
        expect(Sel(page, kAvailable) == at6005, "the next command selected");
        // The selection travels with the row, so the second click lifts 6005 again, from 3 to 2 to
        // 1. A selection that stayed at row 3 would bring it back down.
        dlgtest::Click(page, 1103);
        dlgtest::Click(page, 1103);
        expect(Items(page, kToolBar) ==
                   std::vector<UINT>({kSeparatorItem, 6005, kSeparatorItem, kSeparatorItem}),
               "up twice");
        dlgtest::Click(page, 1104);
        expect(Items(page, kToolBar) ==
                   std::vector<UINT>({kSeparatorItem, kSeparatorItem, 6005, kSeparatorItem}),
               "down once");
        ::CheckRadioButton(page, 1161, 1163, 1163);
      },
      [&](HWND dlg) { AltKey(dlg, 'B'); },
      [&](HWND dlg) {
        // The keys come through the display, which another thread may deliver a tick late.
        if (dlgtest::Driver::Waiting(ActivePage(dlg) != page)) return;
        // Read afresh, since the page may have changed between two runs of this step.
        HWND second = ActivePage(dlg);
        expect(second && second != page, "Alt+B shows the second page");
        if (second) expect(Items(second, kToolBar) == std::vector<UINT>({6009}), "the second bar's buttons");
        AltKey(dlg, 'A');
      },
      [&](HWND dlg) {
        // Waiting is given the state that is hoped for, here the first page being active again.
        // The step is left early while it says to wait, so OK is not pressed before the keys have
        // had their effect.
        if (dlgtest::Driver::Waiting(ActivePage(dlg) == page)) return;
        expect(ActivePage(dlg) == page, "Alt+A shows the first page again");
        dlgtest::Ok(dlg);
      },
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(driver.TimedOut());
  for (const std::string& p : problems) ADD_FAILURE() << p;
  // OK replaces the whole array with the rows of the list, so nothing of 6001, 0, 7086, 6003, 7087
  // remains.
  std::vector<UINT> got;
  for (INT_PTR i = 0; i < sheet.m_page[0].m_arrCommands.GetSize(); i++) got.push_back(sheet.m_page[0].m_arrCommands[i]);
  EXPECT_EQ(got, (std::vector<UINT>{0, 0, 6005, 0})) << "separators as 0";
  EXPECT_EQ(sheet.m_page[0].m_nTextOption, 2);
  // The second page was opened but not edited, so its single entry must come back as it went in.
  // The size is asserted first because the next line reads element 0.
  ASSERT_EQ(sheet.m_page[1].m_arrCommands.GetSize(), 1);
  EXPECT_EQ(sheet.m_page[1].m_arrCommands[0], 6009u);
}

TEST(ProgramToolbarResources, BothRegionLibrariesHoldThem) {
  for (bool simplified : {false, true}) {
    // Made anew in each round, so one library is released before the other is put in place.
    zephtest::RegionResourceScope scope(simplified);
    ASSERT_NE(scope.Region(), nullptr) << simplified;
    HMODULE h = scope.Region();
    EXPECT_NE(::FindResourceA(h, MAKEINTRESOURCEA(332), RT_DIALOG), nullptr) << simplified;
    EXPECT_NE(::FindResourceA(h, MAKEINTRESOURCEA(6993), MAKEINTRESOURCEA(241)), nullptr) << "toolbar";
    for (UINT menu : {14u, 9001u}) {
      HMENU m = ::LoadMenuA(h, MAKEINTRESOURCEA(menu));
      EXPECT_NE(m, nullptr) << menu << " " << simplified;
      // A menu from LoadMenu that is attached to no window has to be destroyed by its loader.
      if (m) ::DestroyMenu(m);
    }
    const struct {
      UINT id;
      int cx, cy;
    } bitmaps[] = {{55, 208, 16}, {51, 80, 16}, {9640, 20, 20}, {9641, 20, 20}};
    for (const auto& b : bitmaps) {
      HBITMAP bmp = ::LoadBitmapA(h, MAKEINTRESOURCEA(b.id));
      ASSERT_NE(bmp, nullptr) << b.id;
      BITMAP bm{};
      ::GetObjectA(bmp, sizeof(bm), &bm);
      EXPECT_EQ(bm.bmWidth, b.cx) << b.id;
      EXPECT_EQ(bm.bmHeight, b.cy) << b.id;
      ::DeleteObject(bmp);
    }
    for (UINT id : {5002u, 5012u, 5022u, 6275u, 6280u, 36071u, 36072u, 6997u, 6998u, 46001u, 46004u})
      EXPECT_FALSE(zephtest::LoadText(id).IsEmpty()) << id << " " << simplified;
  }
}

TEST_F(CustomizeSheetTest, CommandTextAndNeverOfferedIds) {
  EXPECT_STREQ(CCommandListBox::GetCommandText(kSeparatorItem), zephtest::LoadText(36072));
  // A command's string holds several fields parted by line feeds, and only one of them is the name
  // shown in the list.
  EXPECT_STREQ(CCommandListBox::GetCommandText(6275), GetLineFeedField(zephtest::LoadText(6275), 1));
  EXPECT_STREQ(CCommandListBox::GetCommandText(65001), "") << "no string";
  for (UINT id : {6017u, 5031u, 5037u, 25341u, 25342u, 25343u}) EXPECT_FALSE(IsCustomizableCommand(id)) << id;
  for (UINT id : {0u, 6001u, 5011u, 5021u, 5041u}) EXPECT_TRUE(IsCustomizableCommand(id)) << id;
}

TEST_F(CustomizeSheetTest, ListsDrawTheButtonsAndWriteAShot) {
  const CUIntArray& available = CZephToolBar::GetAvailableCommands();
  CToolBarCustomizeSheet sheet(&frame, available.GetData(), int(available.GetSize()));
  // Row 0 (6001) is selected on opening, row 1 is the separator and row 2 (6002) is a plain
  // unselected button; rows 0 and 2 are the ones sampled below.
  for (UINT id : {6001u, 0u, 6002u}) sheet.m_page[0].m_arrCommands.Add(id);
  std::vector<std::string> problems;
  dlgtest::Driver driver({
      [&](HWND dlg) {
        HWND page = ActivePage(dlg);
        HWND list = ::GetDlgItem(page, kToolBar);
        if (int(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)) != XTPPaintManager()->GetButtonHeight())
          problems.push_back("item height is the bars' button height");
        ::RedrawWindow(dlg, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
        // The selected first item is drawn in the bars' highlight.
        RECT rc{};
        ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        // A point close to the row's corner is used to read its background rather than its picture
        // or text.
        if (Pixel(list, rc.left + 2, rc.top + 2) != GetXtremeColor(XPCOLOR_HIGHLIGHT))
          problems.push_back("selected row in the highlight");
        // An unselected row lies on the bars' face.
        ::SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
        if (Pixel(list, rc.left + 3, rc.top + 2) != GetXtremeColor(XPCOLOR_TOOLBAR_FACE))
          problems.push_back("other rows on the bars' face");
        std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
        // The result is not looked at, since the call also fails when the directory exists; a
        // directory that is really missing shows up as a failed shot.
        mkdir(dir.c_str(), 0755);
        if (!zwin::WriteWindowPng(dlg, (dir + "/customize-sheet.png").c_str())) problems.push_back("shot");
        dlgtest::Cancel(dlg);
      },
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  ASSERT_EQ(sheet.m_page[0].m_arrCommands.GetSize(), 3) << "Cancel leaves the arrays";
}

// Every command the sheet offers has a name in both regions' texts.
TEST(ProgramToolbarResources, EveryOfferedCommandHasAName) {
  for (bool simplified : {false, true}) {
    zephtest::RegionResourceScope scope(simplified);
    const CUIntArray& a = CZephToolBar::GetAvailableCommands();
    for (INT_PTR i = 0; i < a.GetSize(); i++) {
      // Names are looked up by the value a list row carries, so 0 is translated first.
      const UINT id = a[i] == 0 ? kSeparatorItem : a[i];
      if (!IsCustomizableCommand(id)) continue;
      EXPECT_FALSE(CCommandListBox::GetCommandText(id).IsEmpty()) << id << " " << simplified;
    }
  }
}

// A row drawn with nothing but the bars' face is an empty row: a bar's button
// without a tooltip (6002) and a command on no bar (6003, 6204) must show their
// names; a button with a picture shows it beside the name.
TEST_F(CustomizeSheetTest, EveryRowShowsItsButton) {
  const CUIntArray& available = CZephToolBar::GetAvailableCommands();
  CToolBarCustomizeSheet sheet(&frame, available.GetData(), int(available.GetSize()));
  for (UINT id : {6002u, 6001u}) sheet.m_page[0].m_arrCommands.Add(id);
  std::vector<std::string> problems;
  dlgtest::Driver driver({
      [&](HWND dlg) {
        HWND page = ActivePage(dlg);
        ::SendDlgItemMessageA(page, kToolBar, LB_SETCURSEL, WPARAM(-1), 0);
        ::SendDlgItemMessageA(page, kAvailable, LB_SETCURSEL, WPARAM(-1), 0);
        ::RedrawWindow(dlg, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
        // The selection in both lists was cleared above, because a highlighted row differs from
        // the face even when nothing is drawn on it.
        const COLORREF face = GetXtremeColor(XPCOLOR_TOOLBAR_FACE);
        // Counts the pixels of a row that differ from the bars' face, after scrolling the row to
        // the top and painting it so that it is really on show. A command without a row gives -1,
        // so a result of 0 or less covers both a missing and an empty row.
        auto inked = [&](int listId, UINT id) {
          HWND list = ::GetDlgItem(page, listId);
          std::vector<UINT> items = Items(page, listId);
          auto at = std::find(items.begin(), items.end(), id);
          if (at == items.end()) return -1;
          ::SendMessageA(list, LB_SETTOPINDEX, WPARAM(at - items.begin()), 0);
          ::UpdateWindow(list);
          RECT rc{};
          ::SendMessageA(list, LB_GETITEMRECT, WPARAM(at - items.begin()), reinterpret_cast<LPARAM>(&rc));
          int n = 0;
          // The outermost pixel on each side is left out, so a line along the row's edge does not
          // pass for content.
          for (int y = rc.top + 1; y < rc.bottom - 1; y++)
            for (int x = rc.left + 1; x < rc.right - 1; x++) n += Pixel(list, x, y) != face;
          return n;
        };
        for (auto [listId, id] : {std::pair{kToolBar, 6002u}, {kToolBar, 6001u}, {kAvailable, 6003u},
                                  {kAvailable, 6204u}, {kAvailable, 6228u}})
          if (inked(listId, id) <= 0) problems.push_back("row " + std::to_string(id) + " is empty");
        dlgtest::Cancel(dlg);
      },
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
