// The tree view: building and walking the tree, expanding (and the parent refusing it),
// selection causes, label editing, check boxes, keyboard, hit tests and custom draw.
#include <memory>
#include <string>
#include <vector>

#include "TreeListFixture.h"
#include "MessageCases.h"

namespace {

using treelisttest::TreeListParent;

class TreeViewTest : public TreeListParent {
 protected:
  // The mask is what makes the text and the data count. The data later serves as the sort key in
  // the callback sort.
  static HTREEITEM Add(HWND tv, HTREEITEM parent, const char* text, HTREEITEM after = TVI_LAST, LPARAM data = 0) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<char*>(text);
    is.item.lParam = data;
    return TreeView_InsertItem(tv, &is);
  }
  // Gives "(none)" when the control refuses the handle, which tells a deleted item from one with
  // an empty text.
  static std::string Text(HWND tv, HTREEITEM h) {
    char buf[64] = {};
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = h;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    return TreeView_GetItem(tv, &it) ? buf : "(none)";
  }
  // The last argument TRUE asks for the rectangle of the text and not of the whole row. The item
  // has to be on an expanded branch, or the check here fails.
  static RECT LabelRect(HWND tv, HTREEITEM h) {
    RECT r{};
    EXPECT_TRUE(TreeView_GetItemRect(tv, h, &r, TRUE));
    return r;
  }
  static POINT Mid(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // 上市 { 水泥, 食品 }, 上櫃 { 電子 }
  void Build(DWORD style) {
    tv = Make(WC_TREEVIEWA, style);
    listed = Add(tv, TVI_ROOT, "上市", TVI_LAST, 1);
    cement = Add(tv, listed, "水泥", TVI_LAST, 2);
    food = Add(tv, listed, "食品", TVI_LAST, 3);
    otc = Add(tv, TVI_ROOT, "上櫃", TVI_LAST, 4);
    tech = Add(tv, otc, "電子", TVI_LAST, 5);
    // Forgets what was heard while building, so a test starts with an empty list. Both branches
    // are still collapsed then.
    heard.clear();
  }
  HWND tv = nullptr;
  HTREEITEM listed{}, cement{}, food{}, otc{}, tech{};
};

TEST_F(TreeViewTest, InsertsWalksAndDeletes) {
  Build(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  EXPECT_EQ(TreeView_GetCount(tv), 5u);
  HTREEITEM first = Add(tv, listed, "紡織", TVI_FIRST);
  HTREEITEM sorted = Add(tv, otc, "AB", TVI_SORT);
  // Goes in directly behind cement, so the children of listed now run 紡織, 水泥, 玻璃, 食品.
  HTREEITEM afterCement = Add(tv, listed, "玻璃", cement);
  struct Step {
    UINT code;
    HTREEITEM from, want;
  } steps[] = {
      {TVGN_ROOT, nullptr, listed},    {TVGN_NEXT, listed, otc},          {TVGN_PREVIOUS, otc, listed},
      {TVGN_CHILD, listed, first},     {TVGN_NEXT, cement, afterCement}, {TVGN_PARENT, tech, otc},
      {TVGN_PARENT, listed, nullptr},  {TVGN_NEXT, otc, nullptr},         {TVGN_FIRSTVISIBLE, nullptr, listed},
      {TVGN_NEXTVISIBLE, listed, otc},  // children of a collapsed item are not visible
      {TVGN_LASTVISIBLE, nullptr, otc},
  };
  // The code is printed on failure because the rows have no other name.
  for (const auto& s : steps) EXPECT_EQ(TreeView_GetNextItem(tv, s.from, s.code), s.want) << s.code;
  // TVI_SORT places by text among the siblings there (ASCII sorts before Big5).
  EXPECT_EQ(TreeView_GetChild(tv, otc), sorted);
  // Sorts in front of "AB", making it the first child; the deletion check below relies on that.
  HTREEITEM aa = Add(tv, otc, "AA", TVI_SORT);
  EXPECT_EQ(Text(tv, TreeView_GetChild(tv, otc)), "AA");
  EXPECT_EQ(Text(tv, Add(tv, otc, "AC", TVI_SORT)), "AC");
  // "AC" has gone in between, so two steps from "AB" lead over it to 電子.
  EXPECT_EQ(TreeView_GetNextSibling(tv, TreeView_GetNextSibling(tv, sorted)), tech);
  TreeView_Expand(tv, listed, TVE_EXPAND);
  EXPECT_EQ(TreeView_GetNextItem(tv, listed, TVGN_NEXTVISIBLE), first);
  // The branch under otc is still collapsed, so otc itself stays the last visible row.
  EXPECT_EQ(TreeView_GetNextItem(tv, nullptr, TVGN_LASTVISIBLE), otc);

  // Deleting an item takes its children, each with TVN_DELETEITEM, children first.
  heard.clear();
  ASSERT_TRUE(TreeView_DeleteItem(tv, otc));
  // Five notices: otc and its children AA, AB, AC and 電子.
  ASSERT_EQ(Codes({UINT(TVN_DELETEITEMA)}).size(), 5u);
  EXPECT_EQ(heard[0].hItem, aa);
  EXPECT_EQ(Last(UINT(TVN_DELETEITEMA))->hItem, otc);
  // Ten items less those five leave listed and its four children.
  EXPECT_EQ(TreeView_GetCount(tv), 5u);
  EXPECT_FALSE(TreeView_DeleteItem(tv, otc));  // gone
  // The old handle is refused by the control and not followed.
  EXPECT_EQ(Text(tv, otc), "(none)");
  ASSERT_TRUE(TreeView_DeleteAllItems(tv));
  EXPECT_EQ(TreeView_GetCount(tv), 0u);
  EXPECT_EQ(TreeView_GetRoot(tv), nullptr);
}

TEST_F(TreeViewTest, ExpandingAsksTheParentWhichMayRefuse) {
  Build(TVS_HASBUTTONS | TVS_LINESATROOT);
  // A nonzero answer to TVN_ITEMEXPANDING refuses; every other notification gets 0.
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(TVN_ITEMEXPANDINGA); };
  EXPECT_FALSE(TreeView_Expand(tv, listed, TVE_EXPAND));
  EXPECT_EQ(TreeView_GetItemState(tv, listed, TVIS_EXPANDED), 0u);
  // A refused expansion ends after the question: no TVN_ITEMEXPANDED follows.
  EXPECT_EQ(Codes({UINT(TVN_ITEMEXPANDINGA), UINT(TVN_ITEMEXPANDEDA)}), (std::vector<UINT>{UINT(TVN_ITEMEXPANDINGA)}));
  onNotify = nullptr;
  heard.clear();
  EXPECT_TRUE(TreeView_Expand(tv, listed, TVE_EXPAND));
  // TVIS_EXPANDEDONCE outlasts a collapse, and it is what lets a later TVM_EXPAND skip the
  // question.
  EXPECT_EQ(TreeView_GetItemState(tv, listed, TVIS_EXPANDED | TVIS_EXPANDEDONCE), UINT(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  EXPECT_EQ(Codes({UINT(TVN_ITEMEXPANDINGA), UINT(TVN_ITEMEXPANDEDA)}),
            (std::vector<UINT>{UINT(TVN_ITEMEXPANDINGA), UINT(TVN_ITEMEXPANDEDA)}));
  EXPECT_EQ(Last(UINT(TVN_ITEMEXPANDEDA))->action, UINT(TVE_EXPAND));
  // Collapsing moves a selection inside to the collapsed item.
  TreeView_SelectItem(tv, food);
  TreeView_Expand(tv, listed, TVE_COLLAPSE);
  EXPECT_EQ(TreeView_GetSelection(tv), listed);
  // Once expanded, TVM_EXPAND expands again without asking; the button always asks.
  heard.clear();
  TreeView_Expand(tv, listed, TVE_EXPAND);
  EXPECT_TRUE(Codes({UINT(TVN_ITEMEXPANDINGA)}).empty());
  TreeView_Expand(tv, listed, TVE_COLLAPSE);
  TVHITTESTINFO ht{};
  RECT r = LabelRect(tv, listed);
  ht.pt = POINT{r.left - 30, (r.top + r.bottom) / 2};
  // Walks left from the label a pixel at a time, so the test does not depend on where exactly the
  // button is drawn. If none is found, the flags of the last probe fail the assertion below.
  for (int x = r.left - 1; x > 0; --x) {
    ht.pt.x = x;
    TreeView_HitTest(tv, &ht);
    if (ht.flags == TVHT_ONITEMBUTTON) break;
  }
  ASSERT_EQ(ht.flags, UINT(TVHT_ONITEMBUTTON));
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(TVN_ITEMEXPANDINGA); };
  Click(tv, ht.pt);
  // The item has been expanded before, so a plain TVM_EXPAND would have opened it unasked. That it
  // stays closed shows the click did ask.
  EXPECT_EQ(TreeView_GetItemState(tv, listed, TVIS_EXPANDED), 0u);
  EXPECT_EQ(Last(UINT(TVN_ITEMEXPANDINGA))->hItem, listed);
}

TEST_F(TreeViewTest, ChildrenCallbackFillsOnExpanding) {
  tv = Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_LINESATROOT);
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_CHILDREN;
  is.item.pszText = const_cast<char*>("自選股");
  // The control does not store a child count for this item but asks for it with TVN_GETDISPINFO.
  is.item.cChildren = I_CHILDRENCALLBACK;
  HTREEITEM lazy = TreeView_InsertItem(tv, &is);
  int asked = 0;
  onNotify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(TVN_GETDISPINFOA)) {
      auto* di = reinterpret_cast<NMTVDISPINFOA*>(nm);
      // The mask says which fields are wanted, so the count is filled in only when it was asked
      // for.
      if (di->item.mask & TVIF_CHILDREN) {
        ++asked;
        di->item.cChildren = 1;
      }
    }
    // The child is inserted before the control opens the branch, so the expansion finds something
    // to show. Each TVN_ITEMEXPANDING adds one.
    if (nm->code == UINT(TVN_ITEMEXPANDINGA)) Add(tv, reinterpret_cast<NMTREEVIEWA*>(nm)->itemNew.hItem, "2330");
    return 0;
  };
  ASSERT_TRUE(TreeView_Expand(tv, lazy, TVE_EXPAND));
  EXPECT_EQ(Text(tv, TreeView_GetChild(tv, lazy)), "2330");
  // COLLAPSERESET drops the children so the next expansion asks again.
  ASSERT_TRUE(TreeView_Expand(tv, lazy, TVE_COLLAPSE | TVE_COLLAPSERESET));
  EXPECT_EQ(TreeView_GetChild(tv, lazy), nullptr);
  // With this flag cleared the next TVM_EXPAND sends TVN_ITEMEXPANDING again, and the handler
  // refills the branch.
  EXPECT_EQ(TreeView_GetItemState(tv, lazy, TVIS_EXPANDEDONCE), 0u);
  asked = 0;
  ASSERT_TRUE(TreeView_Expand(tv, lazy, TVE_EXPAND));
  EXPECT_NE(TreeView_GetChild(tv, lazy), nullptr);
}

TEST_F(TreeViewTest, SelectionChangesCarryTheirCause) {
  Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  Click(tv, Mid(LabelRect(tv, otc)));
  ASSERT_NE(Last(UINT(TVN_SELCHANGEDA)), nullptr);
  EXPECT_EQ(Last(UINT(TVN_SELCHANGEDA))->action, UINT(TVC_BYMOUSE));
  EXPECT_EQ(Last(UINT(TVN_SELCHANGEDA))->hItem, otc);
  // The selection has already changed by the time NM_CLICK arrives.
  EXPECT_EQ(Codes({UINT(TVN_SELCHANGINGA), UINT(TVN_SELCHANGEDA), UINT(NM_CLICK)}),
            (std::vector<UINT>{UINT(TVN_SELCHANGINGA), UINT(TVN_SELCHANGEDA), UINT(NM_CLICK)}));
  Key(tv, VK_UP);
  // listed is collapsed, so the row above otc is listed itself and not its last child.
  EXPECT_EQ(TreeView_GetSelection(tv), listed);
  EXPECT_EQ(Last(UINT(TVN_SELCHANGEDA))->action, UINT(TVC_BYKEYBOARD));
  ASSERT_TRUE(TreeView_SelectItem(tv, tech));  // by code, expanding the way there
  EXPECT_EQ(Last(UINT(TVN_SELCHANGEDA))->action, UINT(TVC_UNKNOWN));
  EXPECT_TRUE(TreeView_GetItemState(tv, otc, TVIS_EXPANDED));
  EXPECT_TRUE(TreeView_GetItemState(tv, tech, TVIS_SELECTED));
  // Refused by TVN_SELCHANGING: nothing moves and no TVN_SELCHANGED follows.
  heard.clear();
  // Refuses both ways of moving the selection tried below: by code and with the Home key.
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(TVN_SELCHANGINGA); };
  EXPECT_FALSE(TreeView_SelectItem(tv, listed));
  Key(tv, VK_HOME);
  EXPECT_EQ(TreeView_GetSelection(tv), tech);
  EXPECT_TRUE(Codes({UINT(TVN_SELCHANGEDA)}).empty());
}

TEST_F(TreeViewTest, KeyboardWalksAndExpands) {
  Build(TVS_HASBUTTONS | TVS_LINESATROOT);
  TreeView_SelectItem(tv, listed);
  // The cases form one sequence: each starts from the state the one before left behind. The
  // selection is given as a pointer to the fixture's member, compared after the key.
  struct Case {
    UINT vk;
    HTREEITEM* selected;
    bool listedExpanded;
  } cases[] = {
      {VK_RIGHT, &listed, true},   // expands
      {VK_RIGHT, &cement, true},   // then goes to the first child
      {VK_DOWN, &food, true},      {VK_LEFT, &listed, true},  // up to the parent
      {VK_LEFT, &listed, false},   // then collapses
      {VK_ADD, &listed, true},     {VK_SUBTRACT, &listed, false}, {VK_END, &otc, false},
  };
  for (const auto& c : cases) {
    Key(tv, c.vk);
    EXPECT_EQ(TreeView_GetSelection(tv), *c.selected) << c.vk;
    EXPECT_EQ(TreeView_GetItemState(tv, listed, TVIS_EXPANDED) != 0, c.listedExpanded) << c.vk;
  }
  // One TVN_KEYDOWN for every key sent, whether or not it moved the selection.
  EXPECT_EQ(Codes({UINT(TVN_KEYDOWN)}).size(), std::size(cases));
  // Typing picks the next item starting with the letters.
  HTREEITEM a = Add(tv, TVI_ROOT, "Alpha"), b = Add(tv, TVI_ROOT, "Beta");
  // Sent as WM_CHAR because the Key helper produces no characters. The lower case letter finds
  // "Beta".
  SendMessageA(tv, WM_CHAR, 'b', 0);
  EXPECT_EQ(TreeView_GetSelection(tv), b);
  SendMessageA(tv, WM_CHAR, 'x', 0);
  // No item starts with what has been typed now, so the selection stays where it was.
  EXPECT_EQ(TreeView_GetSelection(tv), b);
  (void)a;
}

TEST_F(TreeViewTest, LabelEditAcceptedOrCancelled) {
  Build(TVS_EDITLABELS);
  // The text carries over between cases: the first sets 塑膠, and the refused and the cancelled edit
  // must both leave it there.
  struct Case {
    UINT key;
    LRESULT answer;
    const char* typed;
    const char* heardText;
    const char* after;
  } cases[] = {
      {VK_RETURN, TRUE, "塑膠", "塑膠", "塑膠"},
      {VK_RETURN, FALSE, "鋼鐵", "鋼鐵", "塑膠"},  // the parent may turn the text down
      {VK_ESCAPE, TRUE, "航運", "(null)", "塑膠"},
  };
  for (const auto& c : cases) {
    // The handler refers to the current case, so it is set anew each round and replaced after the
    // loop.
    onNotify = [&](NMHDR* nm) -> LRESULT { return nm->code == UINT(TVN_ENDLABELEDITA) ? c.answer : 0; };
    HWND edit = TreeView_EditLabel(tv, cement);
    ASSERT_TRUE(edit);
    EXPECT_EQ(TreeView_GetEditControl(tv), edit);
    SendMessageA(edit, EM_LIMITTEXT, 60, 0);
    SetWindowTextA(edit, c.typed);
    // The key goes to the edit window and not to the tree; ending the edit destroys that window,
    // as checked next.
    SendMessageA(edit, WM_KEYDOWN, c.key, 0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(TreeView_GetEditControl(tv), nullptr);
    ASSERT_NE(Last(UINT(TVN_ENDLABELEDITA)), nullptr);
    EXPECT_EQ(Last(UINT(TVN_ENDLABELEDITA))->text, c.heardText);
    EXPECT_EQ(Text(tv, cement), c.after);
  }
  // TVM_ENDEDITLABELNOW ends it as asked; TVN_BEGINLABELEDIT may refuse to start.
  onNotify = [](NMHDR*) -> LRESULT { return 1; };
  HWND edit = TreeView_EditLabel(tv, food);
  // Answering 1 to TVN_BEGINLABELEDIT refuses the edit, and no edit window is made.
  EXPECT_EQ(edit, nullptr);
  // Accepts the finished text but answers 0 to TVN_BEGINLABELEDIT, so that this edit can start.
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(TVN_ENDLABELEDITA); };
  edit = TreeView_EditLabel(tv, food);
  ASSERT_TRUE(edit);
  SetWindowTextA(edit, "食品股");
  // FALSE means do not cancel, so the text is kept; TRUE further down drops the edit.
  EXPECT_TRUE(TreeView_EndEditLabelNow(tv, FALSE));
  EXPECT_EQ(Text(tv, food), "食品股");
  // F2 starts editing the selected item.
  TreeView_SelectItem(tv, otc);
  Key(tv, VK_F2);
  EXPECT_EQ(Last(UINT(TVN_BEGINLABELEDITA))->hItem, otc);
  EXPECT_TRUE(TreeView_EndEditLabelNow(tv, TRUE));
}

TEST_F(TreeViewTest, CheckBoxesAndAPartialState) {
  Build(TVS_CHECKBOXES | TVS_HASLINES | TVS_LINESATROOT);
  // The macro gives the state image index less one: image 1 reads as 0 (unchecked), image 2 as 1
  // (checked).
  EXPECT_EQ(TreeView_GetCheckState(tv, listed), 0u);
  RECT r = LabelRect(tv, listed);
  TVHITTESTINFO ht{};
  ht.pt = POINT{r.left - 8, (r.top + r.bottom) / 2};
  TreeView_HitTest(tv, &ht);
  // Confirms that 8 pixels left of the label is on the box before the clicks rely on it.
  ASSERT_EQ(ht.flags, UINT(TVHT_ONITEMSTATEICON));
  // The parent hears NM_CLICK while the old state still holds.
  UINT seen = 99;
  onNotify = [&](NMHDR* nm) -> LRESULT {
    // Reads the state inside the notification. The starting value 99 would remain if NM_CLICK
    // never came.
    if (nm->code == UINT(NM_CLICK)) seen = TreeView_GetCheckState(tv, listed);
    return 0;
  };
  Click(tv, ht.pt);
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(TreeView_GetCheckState(tv, listed), 1u);
  // The space bar works on the selected item, so listed has to be selected first.
  TreeView_SelectItem(tv, listed);
  Key(tv, VK_SPACE);
  EXPECT_EQ(TreeView_GetCheckState(tv, listed), 0u);
  // With the code's own state images (unchecked, checked, partial) a click steps through all.
  HIMAGELIST states = ImageList_Create(16, 16, ILC_COLOR32, 4, 0);
  // Four images give three states, as index 0 means no state image.
  ImageList_SetImageCount(states, 4);
  TreeView_SetImageList(tv, states, TVSIL_STATE);
  onNotify = nullptr;
  std::vector<UINT> seq;
  for (int i = 0; i < 3; ++i) {
    Click(tv, ht.pt);
    // The state image index sits in bits 12 to 15 of the item state.
    seq.push_back(TreeView_GetItemState(tv, listed, TVIS_STATEIMAGEMASK) >> 12);
  }
  // Starting from image 1, the clicks step to 2 and 3 and wrap around to 1, not to 0.
  EXPECT_EQ(seq, (std::vector<UINT>{2, 3, 1}));
  // The test made the image list and destroys it, so the tree has to let go of it first.
  TreeView_SetImageList(tv, nullptr, TVSIL_STATE);
  ImageList_Destroy(states);
}

TEST_F(TreeViewTest, HitTestFlags) {
  Build(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  RECT label = LabelRect(tv, otc);
  int y = (label.top + label.bottom) / 2;
  // Both branches are collapsed, so there are two rows. In the 300 by 200 client area (10, 190) is
  // empty space under them, while y = 500 is below the window and x = -5 to the left of it.
  struct Case {
    POINT pt;
    UINT flags;
    HTREEITEM item;
  } cases[] = {
      {{label.left + 2, y}, TVHT_ONITEMLABEL, otc},
      {{label.right + 10, y}, TVHT_ONITEMRIGHT, otc},
      {{label.left - 10, y}, TVHT_ONITEMBUTTON, otc},
      {{10, 190}, TVHT_NOWHERE, nullptr},
      {{-5, y}, TVHT_TOLEFT, nullptr},
      {{10, 500}, TVHT_BELOW, nullptr},
  };
  for (const auto& c : cases) {
    // Only the point is given; flags and item start at zero and are filled in by the call.
    TVHITTESTINFO ht{c.pt};
    EXPECT_EQ(TreeView_HitTest(tv, &ht), c.item) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(ht.flags, c.flags) << c.pt.x << "," << c.pt.y;
  }
  // Only rows on the expanded chain have a rectangle.
  RECT r{};
  EXPECT_FALSE(TreeView_GetItemRect(tv, tech, &r, FALSE));
  TreeView_Expand(tv, otc, TVE_EXPAND);
  EXPECT_TRUE(TreeView_GetItemRect(tv, tech, &r, TRUE));
  // A child's label starts exactly one indent to the right of its parent's.
  EXPECT_EQ(r.left, label.left + int(SendMessageA(tv, TVM_GETINDENT, 0, 0)));
}

TEST_F(TreeViewTest, CustomDrawColoursComeFromTheAnswer) {
  Build(TVS_HASLINES);
  const COLORREF green = RGB(0, 160, 0), yellow = RGB(255, 255, 0);
  std::vector<int> levels;
  onNotify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != UINT(NM_CUSTOMDRAW)) return 0;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(nm);
    // Without this answer the control sends no item stages, and the code below would not run.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      // Noted before the skip is returned, so the skipped item is counted too.
      levels.push_back(cd->iLevel);
      if (reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec) == otc) {
        // The colours are handed back by writing them into the structure; the control uses them
        // once the handler returns.
        cd->clrText = green;
        cd->clrTextBk = yellow;
      }
      if (reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec) == cement) return CDRF_SKIPDEFAULT;
    }
    return 0;
  };
  TreeView_Expand(tv, listed, TVE_EXPAND);
  // A background that differs from both yellow and the text colours, so that a pixel tells which
  // part was painted.
  SendMessageA(tv, TVM_SETBKCOLOR, 0, RGB(250, 250, 250));
  auto shot = Paint(tv);
  RECT label = LabelRect(tv, otc);
  // A pixel at the label's top right corner shows the fill and not a letter.
  EXPECT_EQ(shot->At(label.right - 1, label.top + 1), yellow);
  // Text may be smoothed, so a colour near green is enough.
  EXPECT_TRUE(shot->HasNear(label, green, 60));
  RECT other = LabelRect(tv, food);
  EXPECT_FALSE(shot->Has(other, yellow));
  EXPECT_EQ(shot->At(other.right - 1, other.top + 1), RGB(250, 250, 250));
  // The skipped item is left to the handler: only the background is there.
  RECT skipped = LabelRect(tv, cement);
  EXPECT_FALSE(shot->Has(skipped, GetSysColor(COLOR_WINDOWTEXT)));
  // One paint, top to bottom: listed 0, cement 1, food 1, otc 0.
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(TreeViewTest, ScrollBarsAndEnsureVisible) {
  // 100 pixels high, so that the 30 items added below do not fit and a scroll bar is needed.
  tv = Make(WC_TREEVIEWA, TVS_HASBUTTONS, 200, 100);
  HTREEITEM last = nullptr;
  for (int i = 0; i < 30; ++i) last = Add(tv, TVI_ROOT, "項目");
  int visible = int(SendMessageA(tv, TVM_GETVISIBLECOUNT, 0, 0));
  ASSERT_GT(visible, 0);
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(tv, SB_VERT, &si));
  // The range counts rows from 0, so 30 items end at 29.
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(int(si.nPage), visible);
  ASSERT_TRUE(TreeView_EnsureVisible(tv, last));
  HTREEITEM expectTop = TreeView_GetRoot(tv);
  // Scrolling just far enough puts the last item on the bottom row. With 6 visible rows, for
  // example, the top row would be number 24.
  for (int i = 0; i < 30 - visible; ++i) expectTop = TreeView_GetNextSibling(tv, expectTop);
  EXPECT_EQ(TreeView_GetNextItem(tv, nullptr, TVGN_FIRSTVISIBLE), expectTop);
  GetScrollInfo(tv, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 30 - visible);
  SendMessageA(tv, WM_VSCROLL, SB_TOP, 0);
  GetScrollInfo(tv, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 0);
}

TEST_F(TreeViewTest, InfoTipAsksTheParentForTheItemUnderTheMouse) {
  Build(TVS_INFOTIP | TVS_LINESATROOT | TVS_HASBUTTONS);
  onNotify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(TVN_GETINFOTIPA)) {
      auto* tip = reinterpret_cast<NMTVGETINFOTIPA*>(nm);
      // Copies at most cchTextMax characters into the control's buffer. The "?" would show that
      // another item was asked about.
      lstrcpynA(tip->pszText, tip->hItem == otc ? "櫃買中心" : "?", tip->cchTextMax);
    }
    return 0;
  };
  // Puts otc under the mouse; the tree looks at this when its tip asks for a text.
  SendMessageA(tv, WM_MOUSEMOVE, 0, MAKELPARAM(Mid(LabelRect(tv, otc)).x, Mid(LabelRect(tv, otc)).y));
  HWND tip = reinterpret_cast<HWND>(SendMessageA(tv, TVM_GETTOOLTIPS, 0, 0));
  ASSERT_TRUE(tip);
  NMTTDISPINFOA di{};
  // Sends by hand the question the tip would put to the tree, so the test does not have to wait
  // for a delay.
  di.hdr = NMHDR{tip, reinterpret_cast<UINT_PTR>(tv), UINT(TTN_GETDISPINFOA)};
  SendMessageA(tv, WM_NOTIFY, di.hdr.idFrom, reinterpret_cast<LPARAM>(&di));
  ASSERT_TRUE(di.lpszText);
  EXPECT_STREQ(di.lpszText, "櫃買中心");
}

// The answers of the colour, indent, height, insert-mark and sorting messages.
TEST_F(TreeViewTest, LookAndSortingMessagesAnswer) {
  Build(TVS_HASBUTTONS | TVS_HASLINES);
  // Read before anything is changed, because the table later expects the same height back.
  const LRESULT height = SendMessageA(tv, TVM_GETITEMHEIGHT, 0, 0);
  const COLORREF mark = COLORREF(SendMessageA(tv, TVM_GETINSERTMARKCOLOR, 0, 0));
  TVSORTCB byDataDown{};
  byDataDown.hParent = listed;
  // Reversed comparison: the larger data sorts first. Under listed the data are 2 and 3, so 食品
  // comes before 水泥.
  byDataDown.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : (a < b ? 1 : 0); };
  // Has no compare function, and the sort has to answer FALSE.
  TVSORTCB noCompare{};
  // Each row gives a message, its two parameters and the expected answer. The order matters:
  // several setters answer with the value set before them, as when 22 comes back after the height
  // 21 was rounded up.
  controlstest::ExpectAnswers(tv, {
      {TVM_SETBKCOLOR, 0, LPARAM(RGB(1, 2, 3)), -1},  // the old colour was the default
      {TVM_GETBKCOLOR, 0, 0, LRESULT(RGB(1, 2, 3))},
      {TVM_SETBKCOLOR, 0, LPARAM(CLR_NONE), LRESULT(RGB(1, 2, 3))},
      {TVM_GETBKCOLOR, 0, 0, -1},  // none is the default again
      {TVM_SETTEXTCOLOR, 0, LPARAM(RGB(4, 5, 6)), -1},
      {TVM_GETTEXTCOLOR, 0, 0, LRESULT(RGB(4, 5, 6))},
      {TVM_SETLINECOLOR, 0, LPARAM(RGB(7, 8, 9)), -1},
      {TVM_GETLINECOLOR, 0, 0, LRESULT(RGB(7, 8, 9))},
      {TVM_SETINSERTMARKCOLOR, 0, LPARAM(RGB(9, 9, 9)), LRESULT(mark)},
      {TVM_GETINSERTMARKCOLOR, 0, 0, LRESULT(RGB(9, 9, 9))},
      {TVM_SETINDENT, 2, 0, 0},
      {TVM_GETINDENT, 0, 0, 13},  // never narrower than the button and its gap
      {TVM_SETINDENT, 30, 0, 0},
      {TVM_GETINDENT, 0, 0, 30},
      {TVM_SETITEMHEIGHT, 21, 0, height},
      {TVM_GETITEMHEIGHT, 0, 0, 22},  // rounded up to even without TVS_NONEVENHEIGHT
      {TVM_SETITEMHEIGHT, WPARAM(-1), 0, 22},
      {TVM_GETITEMHEIGHT, 0, 0, height},  // -1 goes back to the font's
      {TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(cement), TRUE},
      {TVM_SETINSERTMARK, 0, 0, TRUE},
      {TVM_SETSCROLLTIME, 100, 0, 0},
      {TVM_GETSCROLLTIME, 0, 0, 0},
      {TVM_GETISEARCHSTRINGA, 0, 0, 0},
      {TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&noCompare), FALSE},
      {TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&byDataDown), TRUE},
      {TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(otc), TRUE},
      {WM_RBUTTONDBLCLK, 0, MAKELPARAM(5, 5), 0},
  });
  EXPECT_EQ(Text(tv, TreeView_GetChild(tv, listed)), "食品") << "sorted by the callback, highest data first";
  // Nothing but the right double click was notified, so the setters and sorts above stay silent.
  EXPECT_EQ(Codes(), std::vector<UINT>{UINT(NM_RDBLCLK)});
}

}  // namespace

#include <sys/stat.h>
#include <zdisplay/Backend.h>
#include <zwin/PaintHooks.h>

namespace {

// Writes shots/treelist.png: a report list view (selection, check boxes, grid lines) beside a
// tree view (lines, buttons, check boxes, a selection).
TEST(TreeListShot, ListAndTree) {
  // Chosen before any window is made, so the picture does not need a screen.
  ASSERT_TRUE(zdisplay::Select("headless"));
  // Created hidden and shown after both controls are filled.
  HWND top = CreateWindowExA(0, "Static", "", WS_POPUP, 20, 20, 560, 240, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top);
  HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                            10, 10, 300, 220, top, nullptr, nullptr, nullptr);
  SendMessageA(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const char* heads[] = {"代碼", "名稱", "成交"};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = const_cast<char*>(heads[c]);
    col.cx = c == 0 ? 90 : 90;
    col.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    SendMessageA(lv, LVM_INSERTCOLUMNA, WPARAM(c), reinterpret_cast<LPARAM>(&col));
  }
  const char* rows[][3] = {{"2330", "台積電", "612.00"}, {"2317", "鴻海", "104.50"}, {"1101", "台泥", "33.15"}};
  for (int i = 0; i < 3; ++i) {
    LVITEMA it{};
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = const_cast<char*>(rows[i][0]);
    // Creates the row with its first column; the other columns can be set only once the row
    // exists.
    SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
    for (int c = 1; c < 3; ++c) {
      it.iSubItem = c;
      it.pszText = const_cast<char*>(rows[i][c]);
      SendMessageA(lv, LVM_SETITEMTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(&it));
    }
  }
  ListView_SetItemState(lv, 1, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetCheckState(lv, 0, TRUE);

  HWND tv = CreateWindowExA(0, WC_TREEVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                TVS_CHECKBOXES | TVS_SHOWSELALWAYS,
                            320, 10, 230, 220, top, nullptr, nullptr, nullptr);
  auto add = [&](HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>(text);
    return TreeView_InsertItem(tv, &is);
  };
  HTREEITEM a = add(TVI_ROOT, "上市");
  add(a, "水泥");
  HTREEITEM b = add(a, "食品");
  add(TVI_ROOT, "上櫃");
  HTREEITEM c = add(TVI_ROOT, "興櫃");
  add(c, "生技");
  TreeView_Expand(tv, a, TVE_EXPAND);
  // The item lies in the branch just expanded, so the selection shows in the picture.
  TreeView_SelectItem(tv, b);
  TVITEMA it{};
  it.mask = TVIF_STATE;
  it.hItem = b;
  it.state = INDEXTOSTATEIMAGEMASK(2);
  // Limits the change to the state image bits, so the selection made just before is not touched.
  // Image 2 is the checked box.
  it.stateMask = TVIS_STATEIMAGEMASK;
  TreeView_SetItem(tv, &it);

  ShowWindow(top, SW_SHOWNOACTIVATE);
  // Paints the top window at once; the loop below delivers the paint messages still waiting for
  // the two controls.
  UpdateWindow(top);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may exist already. If it cannot be made, writing
  // the picture fails the test.
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(top, (dir + "/treelist.png").c_str()));
  // Takes both child controls with it.
  DestroyWindow(top);
}

}  // namespace
