// The bookmark dialogs on the headless display, driven from inside their modal loops.
#include <afxwin.h>

#include <functional>

#include "BookmarkDialogs.h"
#include "BookmarkFixture.h"

namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so it does not meet a system
// message.
constexpr UINT kRunScript = WM_APP + 77;

// Runs the script once the dialog's loop is running.
template <class D>
class Driven : public D {
 public:
  using D::D;
  // Called with the dialog itself, on the thread that runs DoModal. A script has to end by closing
  // the dialog, with IDOK or IDCANCEL, or DoModal does not return.
  std::function<void(Driven&)> script;

 protected:
  // Posted and not sent: the message waits in the queue until the modal loop fetches it, when the
  // base has already filled the controls.
  BOOL OnInitDialog() override {
    BOOL r = D::OnInitDialog();
    this->PostMessage(kRunScript);
    return r;
  }
  // Caught ahead of the base, so the dialog under test never sees the message; everything else
  // passes through unchanged.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRunScript) {
      if (script) script(*this);
      return 0;
    }
    return D::WindowProc(message, wParam, lParam);
  }
};

class BookmarkDialogsTest : public BookmarkFixture {
 protected:
  // SendMessage returns only after the handler has run, so a script can check the outcome on its
  // next line.
  static void Press(CWnd& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

TEST_F(BookmarkDialogsTest, NameDialogTrimsAndRefusesBadNames) {
  Driven<CBookmarkNameDlg> dlg(NULL, "old", 2);
  dlg.script = [this](Driven<CBookmarkNameDlg>& d) {
    CString title, prompt, text, want;
    d.GetWindowText(title);
    want.LoadString(62933);
    EXPECT_STREQ(title, want);
    d.GetDlgItemText(1141, prompt);
    want.LoadString(62939);
    EXPECT_STREQ(prompt, want);
    d.GetDlgItemText(1121, text);
    EXPECT_STREQ(text, "old");
    // Two refusals in a row, a name of blanks only and then one of 62 characters; the recorded
    // message ids must come in that same order.
    d.SetDlgItemText(1121, "   ");
    Press(d, IDOK);
    d.SetDlgItemText(1121, CString('x', 62));
    Press(d, IDOK);
    EXPECT_EQ(m_messages, (std::vector<UINT>{62989, 62988}));
    EXPECT_TRUE(::IsWindow(d.m_hWnd));  // still open
    d.SetDlgItemText(1121, "  New folder  ");
    Press(d, IDOK);
  };
  // The IDOK comes from the third press; the two refused ones did not end the loop. The name is
  // read after the window is gone, so the dialog object must keep it.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.GetName(), "New folder");
}

// Traced: A B C with B chosen becomes B A C after the first move, then C at index 2 moves up and
// gives B C A.
TEST_F(BookmarkDialogsTest, CategoryOrderMovesAndSaves) {
  WriteFile("<BOOKMARK><CATEGORY Name='A'/><CATEGORY Name='B'><ITEM Text='t' Url='u'/></CATEGORY>"
            "<CATEGORY Name='C'/></BOOKMARK>");
  Driven<CBookmarkCategoryOrderDlg> dlg;
  dlg.SetCurrentCategory(1);
  dlg.script = [](Driven<CBookmarkCategoryOrderDlg>& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(1202));
    EXPECT_EQ(list->GetCurSel(), 1);
    Press(d, 1101);  // B up
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_FALSE(d.GetDlgItem(1101)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(1102)->IsWindowEnabled());
    list->SetCurSel(2);
    // A list box sends no LBN_SELCHANGE when the selection is set by code, so the test sends it
    // for the dialog to update its move buttons.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(1202, LBN_SELCHANGE), (LPARAM)list->m_hWnd);
    EXPECT_FALSE(d.GetDlgItem(1102)->IsWindowEnabled());
    Press(d, 1101);  // C up
    Press(d, IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetCurrentCategory(), 0);  // B followed its move
  // Loaded afresh, so the checks read what OK stored and not the dialog's own copy.
  CBookmarkStore store;
  ASSERT_TRUE(LoadBookmarkStore(store));
  ASSERT_EQ(store.GetCount(), 3);
  EXPECT_STREQ(store.m_arrCategories[0].m_strName, "B");
  EXPECT_STREQ(store.m_arrCategories[1].m_strName, "C");
  // B's single item moved along with its category.
  EXPECT_EQ(store.m_arrCategories[0].GetCount(), 1);
}

// Both "Page" and "Page(1)" are taken in the category, so the proposed title counts on to
// "Page(2)".
TEST_F(BookmarkDialogsTest, QuickAddMakesTheTitleUniqueAndFilesUnderTheChosenFolder) {
  WriteFile("<BOOKMARK><CATEGORY Name='Cat'><ITEM Text='Page' Url='a'/><ITEM Text='Page(1)' Url='b'/>"
            "<FOLDER Name='F'/></CATEGORY></BOOKMARK>");
  Driven<CBookmarkAddDlg> dlg(0, "Page", "page://x?a=1&b=<2>");
  dlg.script = [](Driven<CBookmarkAddDlg>& d) {
    CString text;
    d.GetDlgItemText(1121, text);
    EXPECT_STREQ(text, "Page(2)");
    auto* tree = static_cast<CTreeCtrl*>(d.GetDlgItem(1281));
    HTREEITEM root = tree->GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(tree->GetItemText(root), "Cat");
    // The category's two links come before F in the file, yet F is the first child here: the tree
    // offers folders as targets, not links.
    HTREEITEM folder = tree->GetChildItem(root);
    ASSERT_NE(folder, nullptr);
    EXPECT_STREQ(tree->GetItemText(folder), "F");
    tree->SelectItem(folder);
    Press(d, IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // A pugi node is only a handle into its document, so doc has to stay alive as long as root and
  // item are used.
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  ASSERT_TRUE(LoadBookmarkDocument(doc, root));
  pugi::xml_node item = root.child("CATEGORY").child("FOLDER").child("ITEM");
  EXPECT_STREQ(item.attribute("Text").value(), "Page(2)");
  // Compared after unescaping, so the check is that &, < and > survive the round trip, whatever
  // form the file holds.
  EXPECT_STREQ(UnescapeBookmarkUrl(item.attribute("Url").value()), "page://x?a=1&b=<2>");
}

TEST_F(BookmarkDialogsTest, QuickAddRefusesAFullFolder) {
  // Thirty links directly in the category already fill it, so the add is refused with a message.
  std::string items;
  for (int i = 0; i < 30; i++) items += "<ITEM Text='t" + std::to_string(i) + "' Url='u'/>";
  WriteFile("<BOOKMARK><CATEGORY Name='Cat'>" + items + "</CATEGORY></BOOKMARK>");
  const std::string before = ReadFile();
  Driven<CBookmarkAddDlg> dlg(0, "New", "page://n");
  dlg.script = [this](Driven<CBookmarkAddDlg>& d) {
    Press(d, IDOK);
    EXPECT_EQ(m_messages, std::vector<UINT>{62926});
    // The refusal leaves the dialog open, so Cancel is needed to end the loop.
    Press(d, IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The whole file text is compared, so neither the refused OK nor the Cancel may have rewritten
  // it.
  EXPECT_EQ(ReadFile(), before);
}

}  // namespace
