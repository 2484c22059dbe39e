// The program toolbar on the headless display with the region library's
// texts: the groups built from placeholder ids (once each), the pane kinds by
// application mode, the special keys of the symbol box, the match-report
// rebuild, the other bars, and the pixels of a painted bar.
#include <gtest/gtest.h>
#include <zwin/PaintHooks.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include <XTPPopupBar.h>

#include "../xtp/CommandBarsFixture.h"
#include "RegionResources.h"
#include "LiskSymbolComboBox.h"
#include "ToolbarControls.h"
#include "ZephToolBar.h"

namespace {

// Gives the ids in control order, so one comparison checks order, missing controls and duplicates
// together. Controls hidden by the layout keep their index.
std::vector<int> IdsOf(CXTPCommandBar* bar) {
  std::vector<int> ids;
  for (int i = 0; i < bar->GetControls()->GetCount(); i++) ids.push_back(bar->GetControls()->GetAt(i)->GetID());
  return ids;
}

// Copies into a vector because CUIntArray has no operator==, while gtest can compare and print
// vectors.
std::vector<UINT> Values(const CUIntArray& a) {
  std::vector<UINT> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

// A list selector that records what the bar asks of it.
class FakeSelector : public IToolBarListSelector {
 public:
  // The log belongs to the fixture, not to the selector, so calls stay readable whatever the bar
  // does with the selector. The bind value becomes Attach's answer, where 0 means the bar must not
  // build the group.
  explicit FakeSelector(std::vector<std::string>* calls, int bind) : m_calls(calls), m_bind(bind) {}
  // Adds a row only when it binds. That row gives the category combo a text to measure, while the
  // list combo stays empty and so shows the minimum width.
  int Attach(CXTPControlComboBox* pCategory, CXTPControlComboBox*) override {
    m_calls->push_back("attach");
    if (m_bind) pCategory->AddString("Category one");
    return m_bind;
  }
  int LoadTopGroups(int nCategory, BOOL) override {
    m_calls->push_back("group " + std::to_string(nCategory));
    return 1;
  }
  int LoadUserLists(BOOL) override {
    m_calls->push_back("user lists");
    return 1;
  }
  int LoadSystemLists(BOOL) override {
    m_calls->push_back("system lists");
    return 1;
  }
  void FillCategories(int nMode) override { m_calls->push_back("mode " + std::to_string(nMode)); }
  // From here on the overrides record nothing, so a bar that calls them leaves no trace in the
  // expected call lists.
  void OnCategoryChanged(CXTPControlComboBox*) override {}
  int SelectCategoryRow(int) override { return 0; }
  int SelectListRow(int) override { return 0; }
  void GetChoice(CListID*) override {}
  int ShowListID(int, const CListID*) override { return 0; }

 private:
  std::vector<std::string>* m_calls;
  int m_bind;
};

class ZephToolBarTest : public barstest::CommandBarsFixture {
 protected:
  // The hooks are global and the replacements capture this fixture, so the old set is saved before
  // the first change and put back in TearDown. Each hook reads the fixture's fields when called,
  // so a test can change a field between two steps without installing anything again.
  void SetUp() override {
    CommandBarsFixture::SetUp();
    saved = GetZephToolBarHooks();
    GetZephToolBarHooks().fnAppMode = [this] { return appMode; };
    GetZephToolBarHooks().fnFrameMgrMode = [this] { return frameMgrMode; };
    // Notes the key it was asked for, then empties the array before filling it, so the bar sees
    // exactly menuValues and nothing left over from an earlier call.
    GetZephToolBarHooks().fnMatchReportMenuValues = [this](int nKey, CUIntArray& v) {
      menuKeys.push_back(nKey);
      v.RemoveAll();
      for (UINT x : menuValues) v.Add(x);
    };
    // Makes a new selector per call with the selectorBinds of that moment, so a test must set
    // selectorBinds before it calls MakeBar.
    GetZephToolBarHooks().fnCreateListSelector = [this]() -> IToolBarListSelector* {
      return new FakeSelector(&selectorCalls, selectorBinds);
    };
    // The frame routes the bars' create-control records to the program toolbar.
    frame.createControl = [](XTP_COMMANDBARS_CREATECONTROL& cs) -> CXTPControl* {
      // The cast lets plain toolkit bars pass untouched. AddSpecialControl works on the record by
      // reference, and its result is not used here.
      if (auto* p = dynamic_cast<CZephToolBar*>(cs.pCommandBar)) p->AddSpecialControl(cs);
      return nullptr;
    };
  }
  // The base goes first, so whatever it tears down still finds the test's hooks; restoring them
  // earlier would switch hooks under it.
  void TearDown() override {
    CommandBarsFixture::TearDown();
    GetZephToolBarHooks() = saved;
  }
  // Takes a bar through the whole build: added, given its text option, then its id list, then
  // AttachControls swaps the placeholders for real groups, and the layout runs last so the
  // controls have rectangles. The option comes before the buttons because their style depends on
  // it. The static_cast holds because Add is given T's own run-time class.
  template <class T = CZephToolBar>
  T* MakeBar(std::vector<UINT> ids, UINT nBarID = 6993, int nTextOption = 0) {
    T probe;  // the bar's run-time class, as the frame names it
    auto* bar = static_cast<T*>(bars.Add("Program", nBarID, probe.GetRuntimeClass()));
    EXPECT_NE(bar, nullptr);
    bar->SetTextOption(nTextOption);
    bar->SetButtons(ids.data(), int(ids.size()));
    bar->AttachControls();
    bars.RecalcFrameLayout();
    return bar;
  }

  // As a member it spans SetUp, the test body and TearDown, so texts can be loaded in all three.
  zephtest::RegionResourceScope region;
  ZephToolBarHooks saved;
  int appMode = 0;
  int frameMgrMode = -1;
  std::vector<UINT> menuValues;
  std::vector<int> menuKeys;
  std::vector<std::string> selectorCalls;
  int selectorBinds = 1;
};

TEST_F(ZephToolBarTest, ButtonTableAndAvailableCommands) {
  int count = 0;
  const ToolBarButtonRow* table = GetToolBarButtonTable(&count);
  ASSERT_EQ(count, 116);
  EXPECT_EQ(table[0].nID, 6001);
  EXPECT_EQ(table[count - 1].nID, 25343);
  // One slot for each kind from 0 to 3; the loop below indexes it with nKind directly, so a new
  // kind in the table needs a larger array here.
  int kinds[4] = {};
  for (int i = 0; i < count; i++) kinds[table[i].nKind]++;
  EXPECT_EQ(kinds[2], 4);
  EXPECT_EQ(kinds[3], 13);
  const CUIntArray& available = CZephToolBar::GetAvailableCommands();
  // 104 entries: a leading 0 that is no table row, then the 116 rows less the 13 of kind 3. The
  // loop at the end starts at 1 because FindToolBarButton is meant for real ids.
  ASSERT_EQ(available.GetSize(), 1 + 116 - 13);
  EXPECT_EQ(available[0], 0u);
  EXPECT_EQ(available[1], 6001u);
  EXPECT_EQ(&available, &CZephToolBar::GetAvailableCommands()) << "made once";
  for (INT_PTR i = 1; i < available.GetSize(); i++) EXPECT_NE(FindToolBarButton(available[i])->nKind, 3);
}

TEST_F(ZephToolBarTest, SearchBoxTwiceBuildsOneGroupListedOnce) {
  // The list holds the placeholder 5011 twice with a 0 between. The first becomes the controls
  // 5013 to 5017, the second adds nothing, and the 0 leaves no control of its own.
  CZephToolBar* bar = MakeBar({6001, 5011, 0, 5011, 25999, 6002});
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{6001, 5013, 5014, 5015, 5016, 5017, 25999, 6002}))
      << "both placeholders gone, one box, an unknown id left to the toolkit";
  EXPECT_EQ(Values(bar->GetSpecialIds()), (std::vector<UINT>{6001, 5011, 25999, 6002}));
  // The command list differs from the controls in two ways: 5012, the id of the box's caption
  // text, is listed though no control carries it, and the unknown 25999 is left out.
  EXPECT_EQ(Values(bar->GetCommands()), (std::vector<UINT>{6001, 5012, 5013, 5014, 5015, 5016, 5017, 6002}));
  CLiskSymbolComboBox* box = bar->GetSearchCombo();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->GetDropDownListStyle());
  EXPECT_EQ(box->GetMaxVisibleItems(), 20);
  EXPECT_STREQ(box->GetCaption(), zephtest::LoadText(5012));
  EXPECT_TRUE(box->GetBeginGroup());
  EXPECT_EQ(bar->GetSearchEdit(), box->GetEditCtrl());
  EXPECT_EQ(GetOwnerToolBar(box), bar);
  // Widths measured in the bar's font.
  CClientDC dc(bar);
  CFont* old = dc.SelectObject(bar->GetPaintManager()->GetRegularFont());
  // The drop-down is as wide as a sample row alone, whereas the box below also counts its caption
  // and the width of the scroll bar's thumb.
  EXPECT_EQ(box->GetDropDownWidth(), dc.GetTextExtent(CString("XXXXXXXXXXX.XX 國國國國國國國國國國")).cx);
  EXPECT_EQ(box->GetWidth(),
            dc.GetTextExtent(zephtest::LoadText(5012) + "國國國國國").cx + ::GetSystemMetrics(SM_CXHTHUMB));
  dc.SelectObject(old);

  // Detached, the next button list builds the group again.
  bar->DetachControls();
  // The bar must forget its pointer to the box here, since the controls of the group have just
  // been removed. The placeholder does not come back either: 6001, 25999 and 6002 are all that
  // remain.
  EXPECT_EQ(bar->GetSearchCombo(), nullptr);
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{6001, 25999, 6002}));
  const UINT again[] = {5011};
  // A new list replaces the old one whole, so 6001, 25999 and 6002 are gone from the result as
  // well.
  bar->SetButtons(again, 1);
  bar->AttachControls();
  EXPECT_NE(bar->GetSearchCombo(), nullptr);
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{5013, 5014, 5015, 5016, 5017}));
}

TEST_F(ZephToolBarTest, TextOptionOneGivesButtonsIconAndCaption) {
  for (int option : {0, 1}) {
    CZephToolBar* bar = MakeBar({6001, 5011}, 6993, option);
    XTPButtonStyle want = option ? xtpButtonIconAndCaption : xtpButtonAutomatic;
    EXPECT_EQ(bar->GetControls()->FindControl(6001)->GetStyle(), want) << option;
    // 5014 is not in the id list but is made while the group is built, so the bar has to apply its
    // text option there too.
    EXPECT_EQ(bar->GetControls()->FindControl(5014)->GetStyle(), want) << option;
    // The next round uses the bar id 6993 again, so this bar has to go first.
    bars.Remove(bar);
  }
}

TEST_F(ZephToolBarTest, PaneKindsByApplicationMode) {
  // Kind 14 is offered in modes 1 and 2 and hidden in the other modes tried, including -1.
  struct Case {
    int mode;
    bool kind14;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, false}};
  CZephToolBar* bar = MakeBar({5021});
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{5023}));
  EXPECT_EQ(Values(bar->GetCommands()), (std::vector<UINT>{0, 5022, 5023}));
  CFilterComboBox* combo = bar->GetPaneKindCombo();
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->GetDropDownListStyle());
  EXPECT_EQ(dynamic_cast<CFilterComboBoxList*>(combo->GetComboList())->GetMaxRows(), 16);
  EXPECT_STREQ(combo->GetCaption(), zephtest::LoadText(5022));
  for (const Case& k : cases) {
    appMode = k.mode;
    EXPECT_EQ(IsPaneKindHidden(14), !k.kind14) << k.mode;
    EXPECT_FALSE(IsPaneKindHidden(13));
    // The mode is read while filling, so a change of mode needs a refill. The exact counts, 16
    // rows with kind 14 and 15 without, also show that a refill replaces the rows instead of
    // adding to them.
    bar->FillPaneKindCombo();
    ASSERT_EQ(combo->GetCount(), k.kind14 ? 16 : 15) << k.mode;
    bool has14 = false;
    for (int i = 0; i < combo->GetCount(); i++) {
      // Once a kind is hidden, row number and kind can part, so the kind is taken from the item
      // data. Its text id is 36001 plus the kind: kind 14 reads text 36015.
      int kind = int(combo->GetItemData(i));
      EXPECT_STREQ(combo->GetListText(i), zephtest::LoadText(UINT(36001 + kind)));
      has14 |= kind == 14;
    }
    EXPECT_EQ(has14, k.kind14) << k.mode;
  }
}

TEST_F(ZephToolBarTest, ListSelectorGroupBindsOrLeavesThePlaceholder) {
  // With 0 from Attach the bar keeps no selector and leaves the placeholder button in place. This
  // bar has its own id, 6994, so it can stay beside the one built next.
  selectorBinds = 0;
  CZephToolBar* failed = MakeBar({5001}, 6994);
  EXPECT_EQ(failed->GetListSelector(), nullptr);
  EXPECT_NE(failed->GetControls()->FindControl(xtpControlButton, 5001, TRUE, FALSE), nullptr) << "placeholder stays";
  EXPECT_FALSE(failed->HasSpecialControls());

  selectorBinds = 1;
  // The refused try has already logged calls; without clearing them the exact list below would not
  // match.
  selectorCalls.clear();
  CZephToolBar* bar = MakeBar({5001});
  ASSERT_NE(bar->GetListSelector(), nullptr);
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{5002, 5003, 5004, 5005}));
  EXPECT_EQ(selectorCalls, (std::vector<std::string>{"attach", "mode 4", "mode 0"}));
  EXPECT_STREQ(bar->GetControls()->GetAt(0)->GetCaption(), zephtest::LoadText(5002));
  // Both combos at least eight "國" wide, the category combo as wide as its row.
  CClientDC dc(bar);
  CFont* old = dc.SelectObject(bar->GetPaintManager()->GetRegularFont());
  const int eight = 8 * dc.GetTextExtent(CString("國")).cx;
  const int row = dc.GetTextExtent(CString("Category one")).cx;
  dc.SelectObject(old);
  auto* category = static_cast<CXTPControlComboBox*>(bar->GetControls()->FindControl(5003));
  auto* list = static_cast<CXTPControlComboBox*>(bar->GetControls()->FindControl(5004));
  // The wider of eight characters and the longest row counts, plus 2 and the thumb width. The list
  // combo has no rows, so it falls back to the eight characters.
  EXPECT_EQ(category->GetWidth(), std::max(eight, row) + 2 + ::GetSystemMetrics(SM_CXHTHUMB));
  EXPECT_EQ(list->GetWidth(), eight + 2 + ::GetSystemMetrics(SM_CXHTHUMB));

  // Message 1124: kinds 13 and 14 with the values 1 or 3 reload that group kind.
  struct Case {
    WPARAM kind;
    WORD value;
    const char* call;
  } cases[] = {{13, 1, "group 1"}, {14, 3, "group 3"}, {13, 2, nullptr}, {12, 1, nullptr}};
  for (const Case& k : cases) {
    selectorCalls.clear();
    // The message carries a pointer to the value, not the value. A local copy is enough because
    // SendMessage returns only after the bar has handled it; a posted message would find the local
    // gone.
    WORD value = k.value;
    EXPECT_EQ(bar->SendMessage(1124, k.kind, reinterpret_cast<LPARAM>(&value)), 0);
    // The last two cases have no call: value 2 is ignored even for kind 13, and kind 12 is ignored
    // even with value 1.
    EXPECT_EQ(selectorCalls, k.call ? std::vector<std::string>{k.call} : std::vector<std::string>{});
  }
  selectorCalls.clear();
  bar->RefreshListSelector();
  EXPECT_EQ(selectorCalls, (std::vector<std::string>{"group 1", "group 3", "user lists", "system lists"}));
  // The group's label and button leave a bar docked in a column; the combos too.
  bar->CalcDynamicLayout(-1, LM_VERTDOCK | LM_COMMIT);
  for (int i = 0; i < 4; i++) EXPECT_FALSE(bar->GetControls()->GetAt(i)->IsVisible()) << i;
  // Docked in a row again, the same four controls return, so the column layout only hides them and
  // does not remove them.
  bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  for (int i = 0; i < 4; i++) EXPECT_TRUE(bar->GetControls()->GetAt(i)->IsVisible()) << i;
}

TEST_F(ZephToolBarTest, NamedListGroupAsksTheFrameAndHoldsItsTexts) {
  CZephToolBar* bar = MakeBar({25341});
  // Building the group sends 25348 to the frame exactly once, which is the frame's cue to call
  // SetNamedListItems.
  EXPECT_EQ(frame.commands, (std::vector<UINT>{25348})) << "the frame fills it";
  ASSERT_NE(bar->GetNamedListCombo(), nullptr);
  CStringArray texts;
  texts.Add("Morning");
  texts.Add("Close");
  bar->SetNamedListItems(texts);
  EXPECT_STREQ(bar->GetNamedListText(1), "Close");
  // An index of -1, which GetNamedListSel gives while nothing is selected, yields an empty text,
  // so the two calls can be chained.
  EXPECT_STREQ(bar->GetNamedListText(-1), "");
  EXPECT_EQ(bar->GetNamedListCombo()->GetItemData(1), 1u);
  // Filling the combo selects nothing; a selection has to be set afterwards.
  EXPECT_EQ(bar->GetNamedListSel(), -1);
  bar->SetNamedListSel(1);
  EXPECT_EQ(bar->GetNamedListSel(), 1);
  EXPECT_EQ(IndexOfControl25311(bar), -1);
  // The last argument puts the button in front of the existing controls, hence index 0 below,
  // where -1 had meant absent.
  bar->GetControls()->Add(xtpControlButton, 25311, NULL, 0);
  EXPECT_EQ(IndexOfControl25311(bar), 0);
}

// Where the focus is when the key arrives: in the search box or on the frame.
enum Focus { kBox, kElsewhere };

// Next and Prev give 1 in either bar. Escape gives 1 in the program bar, but in the quick-entry
// bar 2 while composing and 0 otherwise. Return gives 2 only while composing with the focus in the
// box, else 0.
TEST_F(ZephToolBarTest, SpecialKeysGiveTheCodeAndKeepTheFocus) {
  CZephToolBar* bar = MakeBar({5011, 6001});
  CZephToolBar* quick = MakeBar({5011}, kQuickEntryBarID);
  struct Case {
    XTPSpecialKey key;
    bool composing;
    Focus focus;
    UINT barId;
    int code;
  } cases[] = {
      {xtpKeyNext, false, kBox, 6993, 1},       {xtpKeyPrev, true, kBox, 6993, 1},
      {xtpKeyNext, false, kBox, 7000, 1},       {xtpKeyEscape, false, kBox, 6993, 1},
      {xtpKeyEscape, true, kBox, 6993, 1},      {xtpKeyEscape, true, kBox, 7000, 2},
      {xtpKeyEscape, false, kBox, 7000, 0},     {xtpKeyReturn, true, kBox, 6993, 2},
      {xtpKeyReturn, true, kBox, 7000, 2},      {xtpKeyReturn, true, kElsewhere, 6993, 0},
      {xtpKeyReturn, false, kBox, 6993, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "key " << k.key << " composing " << k.composing << " focus " << k.focus
                                    << " bar " << k.barId);
    // The id in a case only picks one of the two bars; any value other than 6993 means the
    // quick-entry bar.
    CZephToolBar* b = k.barId == 6993 ? bar : quick;
    // The quick-entry bar hides whenever its box loses the focus.
    quick->SetVisible(TRUE);
    bars.RecalcFrameLayout();
    CWnd* edit = b->GetSearchEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    if (k.composing) edit->SendMessage(WM_IME_STARTCOMPOSITION);
    if (k.focus == kElsewhere) frame.SetFocus();
    if (k.focus == kElsewhere && k.composing) {
      // Losing the focus ends a composition: start it again without the focus.
      ::SendMessageA(edit->m_hWnd, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    EXPECT_EQ(b->ProcessSpecialKey(k.key), k.code);
    // The cases share the same two edit controls, so a composition left open would turn a later
    // case with composing false into a composing one.
    if (k.composing) edit->SendMessage(WM_IME_ENDCOMPOSITION);
  }

  // The keys themselves: Tab stays in the box (a plain toolkit bar moves on),
  // Enter while the input method composes stays there and runs nothing.
  CWnd* edit = bar->GetSearchEdit();
  edit->SetFocus();
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(::GetFocus(), edit->m_hWnd);
  frame.commands.clear();
  // Goes in through the display backend rather than as a window message, so the box has to learn
  // of it by the normal input path. The Pump after it delivers the event before IsComposing is
  // asked.
  ASSERT_TRUE(backend->InjectComposition(NativeOf(frame.m_hWnd), true));
  Pump();
  ASSERT_TRUE(bar->GetSearchCombo()->IsComposing());
  Key(VK_RETURN);
  EXPECT_EQ(::GetFocus(), edit->m_hWnd);
  EXPECT_TRUE(frame.commands.empty());
  ASSERT_TRUE(backend->InjectComposition(NativeOf(frame.m_hWnd), false));
  Pump();

  // The counter-check: two edits in a bar of the toolkit's own class, where Tab does move the
  // focus. It shows that the program bar's handling is what kept it in the box above.
  CXTPToolBar* plain = bars.Add("Plain", 7002);
  auto* first = new CXTPControlEdit;
  plain->GetControls()->Add(first, 7101);
  auto* second = new CXTPControlEdit;
  plain->GetControls()->Add(second, 7102);
  bars.RecalcFrameLayout();
  first->SetFocus();
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(::GetFocus(), second->GetEditCtrl()->m_hWnd) << "the toolkit's Tab walks the bar";
}

TEST_F(ZephToolBarTest, MatchReportRebuildReplacesTheKindButtons) {
  // A kind's button id is its value plus 6267, so 8, 9 and 10 become 6275, 6276 and 6277. Value 14
  // gets no button in the bar and appears only in the popup 6290, as item 6281 at index 2.
  menuValues = {8, 9, 14, 10};
  auto* bar = MakeBar<CMatchReportToolBar>({5011}, 6996);
  EXPECT_EQ(menuKeys, (std::vector<int>{1500})) << "the user's menu key (1500 by default)";
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{6290, 6275, 6276, 6277, 6286, 7121, 7122, 7123, 6105, 6106, 6107, 5013,
                                          5014}));
  // Passes only if all three bits of 0x19 are set; other flags may have any value.
  for (int nID : {5013, 5014})
    EXPECT_EQ(bar->GetControls()->FindControl(nID)->GetFlags() & 0x19, 0x19u) << nID;
  CXTPControl* kind = bar->GetControls()->FindControl(6275);
  // One text resource holds both strings, split at the line feed: field 0 is the tooltip and field
  // 1 the caption.
  CString text = zephtest::LoadText(6275);
  EXPECT_STREQ(kind->GetTooltip(), GetLineFeedField(text, 0));
  EXPECT_STREQ(kind->GetCaption(), GetLineFeedField(text, 1));
  auto* popup = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(6290));
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->GetCommandBar(), nullptr);
  CXTPControls* items = popup->GetCommandBar()->GetControls();
  ASSERT_EQ(items->GetCount(), 4) << "every value, in order";
  EXPECT_EQ(items->GetAt(2)->GetID(), 6281);
  EXPECT_STREQ(items->GetAt(1)->GetCaption(), GetLineFeedField(zephtest::LoadText(6276), 1));
  auto* menu14 = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(6286));
  ASSERT_NE(menu14, nullptr);
  EXPECT_GT(menu14->GetCommandBar()->GetControls()->GetCount(), 0) << "menu resource 14";

  // The rebuild asks for the values again: 11 and 9 give 6278 and 6276, in that order. The fixed
  // buttons from 6286 on and the search controls keep their places.
  menuValues = {11, 9};
  bar->RebuildKindButtons();
  EXPECT_EQ(IdsOf(bar), (std::vector<int>{6290, 6278, 6276, 6286, 7121, 7122, 7123, 6105, 6106, 6107, 5013, 5014}))
      << "every earlier kind button and the old popup gone";
}

TEST_F(ZephToolBarTest, FullScreenEasyAndHtmlBars) {
  auto* full = MakeBar<CFullScreenToolBar>({6001}, 6999);
  EXPECT_EQ(IdsOf(full), (std::vector<int>{6001, 6440, 6441, 6442}));
  std::vector<std::string> glyphs;
  for (int nID : {6440, 6441, 6442}) {
    CXTPControl* p = full->GetControls()->FindControl(nID);
    glyphs.push_back(std::string(p->GetParameter()));
    EXPECT_EQ(p->GetFlags(), 0x1bu);
  }
  EXPECT_EQ(glyphs, (std::vector<std::string>{"0", "2", "r"}));
  // Two ways to run a button, executing the control and sending WM_COMMAND to the bar, must both
  // end at the frame, once each.
  full->GetControls()->FindControl(6441)->OnExecute();
  full->SendMessage(WM_COMMAND, 6442, 0);
  EXPECT_EQ(frame.commands, (std::vector<UINT>{6441, 6442})) << "both to the frame";
  CClientDC dc(full);
  EXPECT_EQ(full->GetControls()->FindControl(6440)->GetSize(&dc), CSize(16, 15));

  // Only mode 1 hides the four buttons; 6004 stays visible in each mode. The bar is built anew per
  // round, after the mode is set, and removed so that its id is free again.
  for (int mode : {-1, 0, 1}) {
    frameMgrMode = mode;
    auto* easy = MakeBar<CHalvoToolBar>({6001, 6002, 6003, 6004, 6260}, 6990);
    for (int nID : {6001, 6002, 6003, 6260})
      EXPECT_EQ(easy->GetControls()->FindControl(nID)->IsVisible(), mode != 1) << mode << " " << nID;
    EXPECT_TRUE(easy->GetControls()->FindControl(6004)->IsVisible());
    bars.Remove(easy);
  }

  auto* html = MakeBar<CHtmlToolBar>({6001}, 6991);
  CMenu menus[3];
  CStringArray names;
  for (int i = 0; i < 3; i++) {
    menus[i].CreatePopupMenu();
    menus[i].AppendMenu(MF_STRING, UINT(8000 + i), "item");
    names.Add(i == 0 ? "Quotes" : i == 1 ? "News" : "Funds");
  }
  html->SetMenuPopups(menus, names, 3);
  EXPECT_EQ(IdsOf(html), (std::vector<int>{7130, 7131, 7132, 6001}));
  EXPECT_STREQ(html->GetControls()->GetAt(1)->GetCaption(), "News");
  EXPECT_STREQ(html->GetControls()->GetAt(1)->GetTooltip(), "News");
  // The count decides, not the array sizes: one popup is made though three menus and names are
  // passed, and the three earlier popups go first.
  html->SetMenuPopups(menus, names, 1);
  EXPECT_EQ(IdsOf(html), (std::vector<int>{7130, 6001})) << "the earlier popups removed";
  html->RemoveMenuPopups();
  EXPECT_EQ(IdsOf(html), (std::vector<int>{6001}));

  // Button 9400 shows no tooltip.
  html->GetControls()->Add(xtpControlButton, 9400)->SetCaption("x");
  // The new button needs a layout pass to get its rectangle, or the hit test below would have no
  // point inside it.
  bars.RecalcFrameLayout();
  CRect rc = html->GetControls()->FindControl(9400)->GetRect();
  // Zeroed, so a text pointer that is still null afterwards shows that the hit test wrote none.
  TOOLINFOA ti{};
  EXPECT_EQ(html->OnToolHitTest(rc.CenterPoint(), &ti), -1);
  EXPECT_EQ(ti.lpszText, nullptr);
  rc = html->GetControls()->FindControl(6001)->GetRect();
  EXPECT_EQ(html->OnToolHitTest(rc.CenterPoint(), nullptr), 6001);
}

TEST_F(ZephToolBarTest, PaintsTheGroupsAndWritesAShot) {
  CZephToolBar* bar = MakeBar({5001, 0, 5011, 5021});
  bar->GetSearchCombo()->SetEditText("2330.TW");
  frame.UpdateWindow();
  bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
  Pump();
  const COLORREF face = GetXtremeColor(XPCOLOR_TOOLBAR_FACE);
  // The combo's caption in the bar's text colour left of its box, the box framed after it.
  CXTPControl* combo = bar->GetControls()->FindControl(5023);
  CRect rc = combo->GetRect();
  bool captionInk = false;
  // Looks for one pixel that is not the face colour in the first 30 columns, inset from the
  // control's edges so that a border cannot count as caption ink.
  for (int x = rc.left + 3; x < rc.left + 30 && !captionInk; x++)
    for (int y = rc.top + 4; y < rc.bottom - 4 && !captionInk; y++)
      captionInk = Pixel(bar->m_hWnd, x, y) != face;
  EXPECT_TRUE(captionInk) << "the pane-kind caption is drawn";
  // The right side of the control carries the edit border, while its top left corner, checked
  // next, is plain face: the frame goes round the box and leaves the caption outside.
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.right - 2, rc.top + rc.Height() / 2), GetXtremeColor(XPCOLOR_EDITCTRLBORDER));
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left + 1, rc.top + 1), face);
  // The label of the list selector is text on the face, no frame.
  CRect rcLabel = bar->GetControls()->GetAt(0)->GetRect();
  EXPECT_EQ(Pixel(bar->m_hWnd, rcLabel.left, rcLabel.top), face);

  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the folder may exist from an earlier run; if it could not be
  // made, writing the picture fails and the test reports that.
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame.m_hWnd, (dir + "/program-toolbar.png").c_str()));
}

}  // namespace
