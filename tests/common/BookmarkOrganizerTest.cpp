// The bookmark organizer on the headless display, driven through its controls
// from inside its modal loop; and the drawing helpers' information tables as
// the common wiring hands them over from the quote cache.
#include <afxwin.h>

#include <KorrProxy.h>
#include <zephStock.h>

#include <functional>

#include <NewsProviderSet.h>
#include <ZephSymbolListMgr.h>
#include <zephSymbolSim.h>
#include <zwin/Path.h>

#include <filesystem>
#include <fstream>

#include "../VeltProxy/VeltTestSupport.h"
#include "BookmarkDialogs.h"
#include "BookmarkFixture.h"
#include "BookmarkOrganizerDlg.h"
#include "CommonWiring.h"
#include "DrawHelperHooks.h"

namespace {

constexpr UINT kRunScript = WM_APP + 78;

// The organizer with a test script that runs inside DoModal. OnInitDialog posts kRunScript, and
// WindowProc calls the script when the modal loop delivers it. The script ends with Press(IDOK) or
// Press(IDCANCEL), which closes the dialog and lets DoModal return to the test.
class DrivenOrganizer : public CBookmarkOrganizerDlg {
 public:
  using CBookmarkOrganizerDlg::CBookmarkOrganizerDlg;
  std::function<void(DrivenOrganizer&)> script;

  // Tree is the category being edited, Source the list of entries that can be added to it.
  CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(GetDlgItem(1282)); }
  CTreeCtrl& Source() { return *static_cast<CTreeCtrl*>(GetDlgItem(1281)); }
  // NULL when no label is being edited, which the rename test uses to see that editing has ended.
  HWND Editor() { return reinterpret_cast<HWND>(Tree().SendMessage(TVM_GETEDITCONTROL)); }
  // Sent, not posted, so the handler has finished when this returns. The message goes straight to
  // the dialog and would get there even if the button were disabled; enabled states need their own
  // checks.
  void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // A real click on an entry: the tree selects it by mouse and tells the dialog.
  void Click(HTREEITEM h) {
    CRect r;
    // TRUE asks for the rectangle of the text alone, so its centre hits the label and not the
    // indent or the expand button.
    ASSERT_TRUE(Tree().GetItemRect(h, &r, TRUE));
    CPoint pt = r.CenterPoint();
    CPoint screen = pt;
    // The cursor goes to the same point as the messages, so code that asks for the cursor position
    // gets an answer that matches the click.
    Tree().ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    Tree().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Tree().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  // A key as the modal loop hands it over.
  BOOL Key(HWND hTarget, UINT vk) {
    // The message is only offered to PreTranslateMessage and never dispatched; TRUE means the
    // dialog took the key itself.
    MSG msg{hTarget, WM_KEYDOWN, vk, 0, 0, {}};
    return PreTranslateMessage(&msg);
  }
  static void Pump() {
    MSG m;
    while (::PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
  }
  // The child of hParent (NULL: the top) with the text.
  HTREEITEM Find(CTreeCtrl& tree, HTREEITEM hParent, LPCSTR lpszText) {
    // Looks at one level only and takes the first match. The comparison is case-sensitive, so "L3"
    // and "l3" are different entries here.
    for (HTREEITEM h = hParent ? tree.GetChildItem(hParent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
      if (tree.GetItemText(h) == lpszText) return h;
    return NULL;
  }
  std::vector<CString> Texts(CTreeCtrl& tree, HTREEITEM hParent) {
    std::vector<CString> out;
    for (HTREEITEM h = hParent ? tree.GetChildItem(hParent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
      out.push_back(tree.GetItemText(h));
    return out;
  }
  void SelectSource(int nEntry) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(1242));
    // The entry is found by its item data, not by its position: the configured menu carries 0 but
    // stands second, after the user's pages.
    for (int i = 0; i < combo->GetCount(); i++)
      if (int(INT_PTR(combo->GetItemData(i))) == nEntry) combo->SetCurSel(i);
    // SetCurSel does not notify the parent, so the selection change has to be reported by hand for
    // the dialog to refill the source tree.
    SendMessage(WM_COMMAND, MAKEWPARAM(1242, CBN_SELCHANGE), (LPARAM)combo->m_hWnd);
  }

 protected:
  BOOL OnInitDialog() override {
    BOOL r = CBookmarkOrganizerDlg::OnInitDialog();
    // Posting delays the script until initialization has returned and the modal loop runs; a
    // direct call here would drive a dialog that is still being set up.
    PostMessage(kRunScript);
    return r;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRunScript) {
      if (script) script(*this);
      return 0;
    }
    return CBookmarkOrganizerDlg::WindowProc(message, wParam, lParam);
  }
};

// Builds one configured menu entry. Desc counts as present even when it is empty, and a test that
// needs it missing clears bHasDesc itself. The default type -1 leaves the entry as it is, while 1
// and 2 make it expand into symbol-list groups or news providers.
CBookmarkMenuRecord Record(LPCSTR text, LPCSTR url, LPCSTR desc = "", int extType = -1, LPCSTR extParam = "") {
  CBookmarkMenuRecord r;
  r.strText = text;
  r.strUrl = url;
  r.strDesc = desc;
  r.bHasDesc = TRUE;
  r.nExtType = extType;
  r.strExtParam = extParam;
  return r;
}

// Replaces the organizer's outside sources with test data: m_menu is the configured menu and
// m_nextName the answer to the name prompt. Both are read when the dialog asks, so m_menu has to
// be filled before DoModal, while a script may change m_nextName between two presses.
class BookmarkOrganizerTest : public BookmarkFixture {
 protected:
  void SetUp() override {
    BookmarkFixture::SetUp();
    m_savedOrganizer = GetBookmarkOrganizerServices();
    GetBookmarkOrganizerServices().configuredMenu = [this](int i, CBookmarkMenuRecord& menu) {
      // Only index 0 has a menu, so the source list ends up with two entries: the user's pages and
      // this one.
      if (i != 0) return FALSE;
      menu = m_menu;
      return TRUE;
    };
    GetBookmarkServices().askName = [this](CWnd*, CString& name, int mode) {
      // A prompt opened in another mode fails the test, though the name is still supplied.
      EXPECT_EQ(mode, 2);
      name = m_nextName;
      return TRUE;
    };
    // The value lives outside the fixture, so it is cleared before and after each test; otherwise
    // a feature granted in one test would let entries through in the next.
    KorrSetUserExtraValue(NULL, "Features", "");
  }
  void TearDown() override {
    KorrSetUserExtraValue(NULL, "Features", "");
    GetBookmarkOrganizerServices() = m_savedOrganizer;
    BookmarkFixture::TearDown();
  }
  // The category's first-level entries after OK, as saved.
  CBookmarkCategory Saved(int nCategory = 0) {
    // Loads the file again, so the tests check what OK wrote and not what the dialog held in
    // memory. A category number past the end gives an empty category, and the caller's count check
    // then fails instead of an index running out of range.
    CBookmarkStore store;
    EXPECT_TRUE(LoadBookmarkStore(store));
    if (nCategory >= store.GetCount()) return CBookmarkCategory();
    return std::move(store.m_arrCategories[size_t(nCategory)]);
  }
  // m_nKind decides the cast, because items keep their name in m_strTitle and folders in
  // m_strName.
  static CString NameOf(const CBookmarkNode& n) {
    return n.m_nKind == kBookmarkItem ? static_cast<const CBookmarkItem&>(n).m_strTitle
                                      : static_cast<const CBookmarkFolder&>(n).m_strName;
  }

  CBookmarkMenuRecord m_menu;
  CString m_nextName;
  BookmarkOrganizerServices m_savedOrganizer;
};

TEST_F(BookmarkOrganizerTest, OpensWithTheCategoryTheSourcesTipsAndButtonStates) {
  WriteFile("<BOOKMARK><CATEGORY Name='A'/><CATEGORY Name='B'><FOLDER Name='F'><ITEM Text='x' Url='u1'/></FOLDER>"
            "<ITEM Text='y' Url='u2'/></CATEGORY></BOOKMARK>");
  m_menu.arrChildren.push_back(Record("Quote", "page://q"));
  DrivenOrganizer dlg(NULL, 1, "B");
  dlg.script = [](DrivenOrganizer& d) {
    CString caption, want;
    d.GetWindowText(caption);
    // " - B" is four characters long; the part before it comes from the resources and is left
    // unchecked.
    EXPECT_EQ(caption.Right(4), " - B");
    CTreeCtrl& tree = d.Tree();
    EXPECT_EQ(d.Texts(tree, NULL), (std::vector<CString>{"F", "y"}));
    HTREEITEM f = d.Find(tree, NULL, "F");
    EXPECT_TRUE(tree.GetItemState(f, TVIS_EXPANDED) & TVIS_EXPANDED);
    // Picture 2 marks an item, 3 a closed folder and 4 an open one.
    int image = 0, selected = 0;
    tree.GetItemImage(f, image, selected);
    EXPECT_EQ(image, 4);  // opened once expanded, as the tree tells its first expansion
    tree.GetItemImage(d.Find(tree, f, "x"), image, selected);
    EXPECT_EQ(image, 2);
    // The user's pages, then the configured menu by its first line.
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(1242));
    ASSERT_EQ(combo->GetCount(), 2);
    CString text;
    combo->GetLBText(0, text);
    want.LoadString(62924);
    EXPECT_EQ(text, want);
    combo->GetLBText(1, text);
    want.LoadString(5031);
    EXPECT_EQ(text, want.Left(want.Find('\n')));
    // Tips of the icon buttons.
    const struct {
      int id;
      UINT text;
    } tips[] = {{1102, 43615}, {1103, 43616}, {1105, 43617}, {1106, 43618}, {1107, 43619}};
    for (const auto& t : tips) {
      want.LoadString(t.text);
      EXPECT_EQ(d.GetToolTip().GetWindowToolText(d.GetDlgItem(t.id)), want) << t.id;
    }
    // The icon buttons show their pictures from strips 55 and 51, drawn by the toolkit's button.
    for (int id : {1102, 1103, 1104, 1105, 1106, 1107}) {
      // The cast succeeds only if the dialog has attached its own CZephIconButton to the control.
      // For a plain control GetDlgItem returns a temporary CWnd and the result is null.
      auto* button = dynamic_cast<CZephIconButton*>(d.GetDlgItem(id));
      ASSERT_NE(button, nullptr) << id;
      EXPECT_TRUE(button->HasPicture()) << id;
      // Button types are numbers in the low bits and not separate flags, so the whole masked field
      // is compared.
      EXPECT_EQ(::GetWindowLongA(button->m_hWnd, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << id;
    }
    // Nothing selected: only the source decides "add".
    for (int id : {1102, 1103, 1104, 1105, 1106}) EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
    d.Click(f);
    // F is the first of two entries: moving up (1102) stays off, while moving down (1103),
    // renaming (1105) and deleting (1106) become possible.
    EXPECT_FALSE(d.GetDlgItem(1102)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(1103)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(1105)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(1106)->IsWindowEnabled());
    // Expanding and collapsing switches the folder's picture.
    tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    tree.GetItemImage(f, image, selected);
    EXPECT_EQ(image, 3);
    tree.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    tree.GetItemImage(f, image, selected);
    EXPECT_EQ(image, 4);
    d.Press(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A folder holds at most 30 entries. The file supplies 27 and three presses add entries 28 to 30,
// so the fourth press meets the limit.
TEST_F(BookmarkOrganizerTest, AddingOneItemThriceNumbersTheCopiesAndThe31stEntryIsRefused) {
  std::string items;
  for (int i = 0; i < 27; i++) items += "<ITEM Text='t" + std::to_string(i) + "' Url='u'/>";
  WriteFile("<BOOKMARK><CATEGORY Name='C'><FOLDER Name='F'>" + items + "</FOLDER></CATEGORY></BOOKMARK>");
  m_menu.arrChildren.push_back(Record("Quote", "page://q", "Board"));
  DrivenOrganizer dlg(NULL, 0, "");
  dlg.script = [this](DrivenOrganizer& d) {
    d.SelectSource(0);
    HTREEITEM src = d.Find(d.Source(), NULL, "Board");  // Desc names the entry
    ASSERT_NE(src, nullptr);
    d.Source().SelectItem(src);
    EXPECT_TRUE(d.GetDlgItem(1104)->IsWindowEnabled());
    d.Click(d.Find(d.Tree(), NULL, "F"));
    for (int i = 0; i < 3; i++) d.Press(1104);
    EXPECT_TRUE(m_messages.empty());
    // The title is made unique by a number: Board, then Board(1), then Board(2). Each new copy
    // becomes the selected entry, and the next one still lands in the same folder.
    EXPECT_EQ(d.Tree().GetItemText(d.Tree().GetSelectedItem()), "Board(2)");
    d.Press(1104);  // the 31st
    EXPECT_EQ(m_messages, std::vector<UINT>{62926});
    d.Press(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CBookmarkCategory cat = Saved();
  ASSERT_EQ(cat.GetCount(), 1);
  const auto& folder = static_cast<const CBookmarkFolder&>(*cat.m_arrChildren[0]);
  ASSERT_EQ(folder.GetCount(), 30);
  const char* want[] = {"Board", "Board(1)", "Board(2)"};
  for (int i = 0; i < 3; i++) {
    // Additions go to the end, so the copies sit at indexes 27, 28 and 29. Only the title is
    // numbered; the address stays the same.
    const auto& item = static_cast<const CBookmarkItem&>(*folder.m_arrChildren[size_t(27 + i)]);
    EXPECT_EQ(item.m_strTitle, want[i]);
    EXPECT_EQ(item.m_strUrl, "page://q");
  }
}

TEST_F(BookmarkOrganizerTest, FeatureMarkersGateMenuEntriesAndLeaveTheirTexts) {
  KorrSetUserExtraValue(NULL, "Features", "ALPHA;BETA");
  CBookmarkMenuRecord open = Record("Tools;FUNC:ALPHA", "");
  open.arrChildren.push_back(Record("Inner", "page://inner"));
  CBookmarkMenuRecord closed = Record("Hidden;FUNC:GAMMA", "");
  closed.arrChildren.push_back(Record("Never", "page://never"));
  m_menu.arrChildren = {open,
                        closed,
                        Record("Plain", "page://plain"),
                        Record("Granted", "page://g?a=1;FUNC:BETA"),
                        Record("Middle", "page://m;FUNC:BETA;tail"),
                        Record("Refused", "page://r;FUNC:beta"),
                        Record("NoUrl", ""),
                        Record("Quote", "page://q", "")};
  m_menu.arrChildren.back().bHasDesc = FALSE;  // no Desc: not an entry
  DrivenOrganizer dlg(NULL, 0, "");
  dlg.script = [](DrivenOrganizer& d) {
    d.SelectSource(0);
    CTreeCtrl& src = d.Source();
    // Hidden is dropped together with its child. Refused fails on case, NoUrl has neither address
    // nor children, and the last entry has no Desc.
    EXPECT_EQ(d.Texts(src, NULL), (std::vector<CString>{"Tools", "Plain", "Granted", "Middle"}));
    EXPECT_EQ(d.Texts(src, d.Find(src, NULL, "Tools")), std::vector<CString>{"Inner"});
    const struct {
      const char* title;
      const char* url;
    } offered[] = {{"Plain", "page://plain"}, {"Granted", "page://g?a=1"}, {"Middle", "page://m;tail"}};
    for (const auto& c : offered) {
      // The tree's item data points to the source node, which is read here while the dialog is
      // still open.
      auto* node = reinterpret_cast<CBookmarkSourceNode*>(src.GetItemData(d.Find(src, NULL, c.title)));
      ASSERT_NE(node, nullptr) << c.title;
      EXPECT_EQ(node->m_nKind, CBookmarkSourceNode::kItem);
      EXPECT_EQ(node->m_item.m_strUrl, c.url) << c.title;
    }
    d.Press(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(BookmarkAddressFormat, TakesOnlyTheOfferedConversions) {
  // Each value is a number or a text, as its first field tells: here the number 2, then two texts.
  // Conversions take them in order and must match the kind; values left over are accepted, as
  // "plain" shows, and "%%" uses none.
  const std::vector<BookmarkFormatArg> args = {{TRUE, 2, ""}, {FALSE, 0, "G1"}, {FALSE, 0, "2330.TW"}};
  const struct {
    const char* format;
    BOOL ok;
    const char* out;
  } cases[] = {{"page://l?k=%d,%s,%s", TRUE, "page://l?k=2,G1,2330.TW"},
               {"page://l?p=100%%&k=%d", TRUE, "page://l?p=100%&k=2"},
               {"plain", TRUE, "plain"},
               {"%s", FALSE, ""},            // wrong type for the first value
               {"%d%s%s%s", FALSE, ""},      // one too many
               {"%d%n", FALSE, ""},          // never a write through printf
               {"%08d", FALSE, ""},          // no flags or widths
               {"trailing %", FALSE, ""}};
  for (const auto& c : cases) {
    // The starting text shows that a refused format empties the output instead of leaving the old
    // content.
    CString out = "x";
    EXPECT_EQ(FormatBookmarkAddress(c.format, args, out), c.ok) << c.format;
    EXPECT_EQ(out, c.out) << c.format;
  }
}

// L1, L2 and L3 already use the three levels allowed, so a folder inside L3 would be a fourth
// level and is refused with its own message.
TEST_F(BookmarkOrganizerTest, NewFoldersStopAtThreeLevelsAndAtATakenName) {
  WriteFile("<BOOKMARK><CATEGORY Name='C'><FOLDER Name='L1'><FOLDER Name='L2'><FOLDER Name='L3'/></FOLDER>"
            "</FOLDER></CATEGORY></BOOKMARK>");
  DrivenOrganizer dlg(NULL, 0, "");
  dlg.script = [this](DrivenOrganizer& d) {
    CTreeCtrl& tree = d.Tree();
    HTREEITEM l1 = d.Find(tree, NULL, "L1");
    HTREEITEM l2 = d.Find(tree, l1, "L2");
    HTREEITEM l3 = d.Find(tree, l2, "L3");
    ASSERT_NE(l3, nullptr);
    m_nextName = "Deep";
    d.Click(l3);
    d.Press(1107);
    EXPECT_EQ(m_messages, std::vector<UINT>{62995});
    EXPECT_EQ(tree.GetChildItem(l3), nullptr);
    m_messages.clear();
    // Names are compared without regard to case, but only among folders with the same parent; "l3"
    // inside L2 meets the existing L3.
    m_nextName = "l3";  // another case of a folder beside it
    d.Click(l2);
    d.Press(1107);
    EXPECT_EQ(m_messages, std::vector<UINT>{62927});
    m_messages.clear();
    m_nextName = "Fourth";
    // The refusal left L2 selected, so the next press tries the same place again without another
    // click.
    d.Press(1107);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Fourth");
    d.Press(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CBookmarkCategory cat = Saved();
  ASSERT_EQ(cat.GetCount(), 1);
  const auto& l1 = static_cast<const CBookmarkFolder&>(*cat.m_arrChildren[0]);
  const auto& l2 = static_cast<const CBookmarkFolder&>(*l1.m_arrChildren[0]);
  ASSERT_EQ(l2.GetCount(), 2);
  EXPECT_EQ(NameOf(*l2.m_arrChildren[1]), "Fourth");
  // L3 is still empty in the saved file, so the refused folder was not kept in the data behind the
  // tree either.
  EXPECT_EQ(static_cast<const CBookmarkFolder&>(*l2.m_arrChildren[0]).GetCount(), 0);
}

TEST_F(BookmarkOrganizerTest, RenamingToATakenTitleInAnotherCaseIsRefusedAndEditingResumes) {
  WriteFile("<BOOKMARK><CATEGORY Name='C'><FOLDER Name='F'><ITEM Text='Alpha' Url='a'/><ITEM Text='Beta' Url='b'/>"
            "</FOLDER><FOLDER Name='alpha'/></CATEGORY></BOOKMARK>");
  DrivenOrganizer dlg(NULL, 0, "");
  dlg.script = [this](DrivenOrganizer& d) {
    CTreeCtrl& tree = d.Tree();
    HTREEITEM f = d.Find(tree, NULL, "F");
    HTREEITEM beta = d.Find(tree, f, "Beta");
    d.Click(beta);
    d.Press(1105);
    HWND edit = d.Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 60);
    ::SetWindowTextA(edit, "ALPHA");
    // Enter goes to the label editor, not to the dialog's OK.
    EXPECT_TRUE(d.Key(edit, VK_RETURN));
    // The clash is with the item Alpha in the same folder F.
    EXPECT_EQ(m_messages, std::vector<UINT>{62927});
    EXPECT_TRUE(::IsWindow(d.m_hWnd));
    d.Pump();
    // The handle is fetched again because the earlier one belonged to the edit that Enter ended.
    edit = d.Editor();
    ASSERT_NE(edit, nullptr);  // editing again, with the refused text
    char text[80] = {};
    ::GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "ALPHA");
    EXPECT_EQ(tree.GetItemText(beta), "Beta");
    // A folder of that name elsewhere does not matter; an item beside it does not either once unique.
    ::SetWindowTextA(edit, "  Gamma ");
    EXPECT_TRUE(d.Key(edit, VK_RETURN));
    d.Pump();
    EXPECT_EQ(d.Editor(), nullptr);
    // Blanks around the new title are trimmed: "  Gamma " is stored as "Gamma".
    EXPECT_EQ(tree.GetItemText(beta), "Gamma");
    // Still the single message from the first attempt, so the second title was accepted without
    // one.
    EXPECT_EQ(m_messages, std::vector<UINT>{62927});
    d.Press(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CBookmarkCategory cat = Saved();
  const auto& f = static_cast<const CBookmarkFolder&>(*cat.m_arrChildren[0]);
  ASSERT_EQ(f.GetCount(), 2);
  EXPECT_EQ(NameOf(*f.m_arrChildren[1]), "Gamma");
}

// The top level starts as a, F, b. Moving F up gives F, a, b; two moves down give a, F, b and then
// a, b, F.
TEST_F(BookmarkOrganizerTest, MovesCarryTheSubTreeAndDeleteSelectsTheNextEntry) {
  WriteFile("<BOOKMARK><CATEGORY Name='C'><ITEM Text='a' Url='1'/><FOLDER Name='F'><ITEM Text='in' Url='2'/>"
            "</FOLDER><ITEM Text='b' Url='3'/></CATEGORY></BOOKMARK>");
  DrivenOrganizer dlg(NULL, 0, "");
  dlg.script = [](DrivenOrganizer& d) {
    CTreeCtrl& tree = d.Tree();
    d.Click(d.Find(tree, NULL, "F"));
    d.Press(1102);  // F above a
    EXPECT_EQ(d.Texts(tree, NULL), (std::vector<CString>{"F", "a", "b"}));
    // The entry is read from the selection and not from a handle taken before the move, since a
    // moved entry may get a new handle.
    HTREEITEM f = tree.GetSelectedItem();
    EXPECT_EQ(tree.GetItemText(f), "F");
    EXPECT_TRUE(tree.GetItemState(f, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(d.Texts(tree, f), std::vector<CString>{"in"});
    EXPECT_FALSE(d.GetDlgItem(1102)->IsWindowEnabled());
    d.Press(1103);
    d.Press(1103);  // now last
    EXPECT_EQ(d.Texts(tree, NULL), (std::vector<CString>{"a", "b", "F"}));
    EXPECT_FALSE(d.GetDlgItem(1103)->IsWindowEnabled());
    d.Click(d.Find(tree, NULL, "a"));
    d.Press(1106);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "b");
    // With a gone the order is b, F, so F has no entry after it and the selection falls back to b.
    d.Click(d.Find(tree, NULL, "F"));
    d.Press(1106);  // the last entry: the previous one is selected
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "b");
    d.Press(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CBookmarkCategory cat = Saved();
  ASSERT_EQ(cat.GetCount(), 1);
  // F was deleted with its item "in", which leaves b alone in the file.
  EXPECT_EQ(NameOf(*cat.m_arrChildren[0]), "b");
}

// The offered entries of the user's pages, a symbol-list group and the news providers.
class BookmarkSourcesTest : public BookmarkOrganizerTest {
 protected:
  void SetUp() override {
    BookmarkOrganizerTest::SetUp();
    sim::LoadProblems problems;
    std::shared_ptr<sim::Universe> u = sim::Universe::LoadScenario(simtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    // The fields are a number, the code, the name, the parent's code and the members. LIST is the
    // parent of the three groups after it, and their menu titles join both names, as in "Lists -
    // Alpha".
    u->AddGroup({1, "LIST", "Lists", "", {}});
    u->AddGroup({1, "A1", "Alpha", "LIST", {"2330.TW"}});
    u->AddGroup({1, "A2", "", "LIST", {}});  // no name: not offered
    u->AddGroup({1, "A3", "Gamma", "LIST", {}});
    ZephSymbolSetUniverse(u);
    m_market = std::make_shared<sim::Market>(u);
    m_market->GetClock().SetStepped(velttest::Tw(20260105, 90000));
    m_market->Step();
    VeltAttachMarket(m_market);

    // The base SetUp has already saved the original services, so its TearDown also undoes these
    // replacements.
    BookmarkOrganizerServices& o = GetBookmarkOrganizerServices();
    o.symbolListMgr = [this] { return &m_lists; };
    o.newsProviders = [](CNewsProviderSet& set) { return set.LoadFromProxy(); };
    o.userPageFolder = [this] { return m_folder + "\\Page"; };
    o.pageFileExtension = [] { return CString("zpg"); };
    // The fake page file holds its address as its whole content.
    o.pageFileUrl = [](LPCSTR file, CString& url) {
      // The dialog passes a path on drive Z: with backslashes, which has to be turned back into a
      // POSIX path before the stream can open it.
      std::ifstream in(zwin::ToPosixPath(file));
      std::string text;
      std::getline(in, text);
      url = text.c_str();
      // A page with no address reports failure, which keeps nourl.ZPG out of the list.
      return !url.IsEmpty();
    };
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the market is detached before it is released, and
    // the universe it was built on goes after it.
    VeltAttachMarket(nullptr);
    m_market.reset();
    ZephSymbolSetUniverse(nullptr);
    BookmarkOrganizerTest::TearDown();
  }
  void Page(const std::string& rel, const std::string& content) {
    const std::string path = m_dir.path() + "/Page/" + rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << content;
  }
  std::shared_ptr<sim::Market> m_market;
  CZephSymbolListMgr m_lists;
};

TEST_F(BookmarkSourcesTest, PagesGroupsAndNewsProvidersAreOffered) {
  // Of these files only a.zpg and Sub/B.ZPG are offered: one has no address and one the wrong
  // extension. The extension matches in either case and is left out of the title.
  Page("a.zpg", "page://a");
  Page("nourl.ZPG", "");
  Page("c.txt", "page://c");
  Page("Sub/B.ZPG", "page://b");
  m_menu.arrChildren = {Record("Groups", "page://g?k=%d,%s,%s", "", 1, "LIST"),
                        Record("News", "page://n?p=%s", "", 2)};
  CNewsProviderSet providers;
  // Loaded through the same call as the dialog's own set, so the expected entries follow the
  // providers the proxy really has.
  ASSERT_TRUE(providers.LoadFromProxy());
  ASSERT_GT(providers.GetProviderCount(), 1);
  DrivenOrganizer dlg(NULL, 0, "");
  dlg.script = [&providers](DrivenOrganizer& d) {
    CTreeCtrl& src = d.Source();
    auto url = [&](HTREEITEM h) {
      auto* node = reinterpret_cast<CBookmarkSourceNode*>(src.GetItemData(h));
      return node ? node->m_item.m_strUrl : CString("none");
    };
    // The user's pages (the first entry) in name order, folders with their content.
    EXPECT_EQ(d.Texts(src, NULL), (std::vector<CString>{"a", "Sub"}));
    HTREEITEM sub = d.Find(src, NULL, "Sub");
    EXPECT_EQ(reinterpret_cast<CBookmarkSourceNode*>(src.GetItemData(sub))->m_nKind, CBookmarkSourceNode::kPageFolder);
    EXPECT_EQ(d.Texts(src, sub), std::vector<CString>{"B"});
    EXPECT_EQ(url(d.Find(src, NULL, "a")), "page://a");

    d.SelectSource(0);
    CString all, news, allName;
    all.LoadString(43693);
    allName.LoadString(43692);
    news.LoadString(36012);
    // The title of the entry for all providers is a resource text with a %s in it, filled with
    // another resource text.
    all.Replace("%s", allName);
    std::vector<CString> top = d.Texts(src, NULL);
    ASSERT_EQ(top, (std::vector<CString>{"Lists - Alpha", "Lists - Gamma", news}));
    EXPECT_EQ(url(d.Find(src, NULL, "Lists - Alpha")), "page://g?k=2,LIST,A1");
    HTREEITEM folder = d.Find(src, NULL, news);
    std::vector<CString> inside = d.Texts(src, folder);
    // One more than the providers, because the entry for all of them comes first with the code
    // ALL.
    ASSERT_EQ(int(inside.size()), providers.GetProviderCount() + 1);
    EXPECT_EQ(inside[0], all);
    EXPECT_EQ(url(src.GetChildItem(folder)), "page://n?p=ALL");
    NewsProviderRec first;
    ASSERT_TRUE(providers.GetProvider(0, first));
    // The code is a fixed-size field that may fill its array without a terminating zero, so its
    // length is bounded by the array; Trim then removes any padding blanks.
    CString code(first.code, int(strnlen(first.code, sizeof(first.code))));
    code.Trim();
    EXPECT_EQ(url(src.GetNextSiblingItem(src.GetChildItem(folder))), "page://n?p=" + code);
    d.Press(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The common wiring hands the quote cache's information tables to the drawing helpers.
class InfoArrayWiringTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    m_saved = GetDrawHelperHooks();
  }
  void TearDown() override {
    GetDrawHelperHooks() = m_saved;
    // The quote cache is closed while the fixture's market still exists; the base TearDown runs
    // afterwards.
    zephStockFini();
    MarketFixture::TearDown();
  }
  DrawHelperHooks m_saved;
};

TEST_F(InfoArrayWiringTest, ReturnsTheCacheRowsOnceLoaded) {
  WireCommonHooks();
  // Starts with one element to show that a failed call empties the list and does not leave old
  // rows behind.
  std::vector<CInfoListItem> items{CInfoListItem()};
  EXPECT_FALSE(GetDrawHelperHooks().fnInfoArray(8, items));  // not loaded yet
  EXPECT_TRUE(items.empty());
  ASSERT_TRUE(CStockKey::AddInfoData(8));
  CPtrArray* rows = CStockKey::GetInfoArray(8);
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(GetDrawHelperHooks().fnInfoArray(8, items));
  ASSERT_EQ(INT_PTR(items.size()), rows->GetSize());
  ASSERT_FALSE(items.empty());
  for (size_t i = 0; i < items.size(); i++) {
    // A cached row is an array of strings, and nParamCount is the number of all its strings, the
    // caption included.
    auto* row = static_cast<CStringArray*>(rows->GetAt(INT_PTR(i)));
    EXPECT_EQ(items[i].strCaption, row->GetAt(0));
    EXPECT_EQ(items[i].nParamCount, int(row->GetSize()));
    ASSERT_GT(row->GetSize(), 3);  // table 8: caption, code, id, long caption
    EXPECT_EQ(items[i].strKey, row->GetAt(2));
    EXPECT_EQ(items[i].strLongCaption, row->GetAt(3));
  }
  // Drops the table that AddInfoData loaded; rows belongs to the cache and is not used after this.
  CStockKey::RemoveInfoData(8);
}

}  // namespace
