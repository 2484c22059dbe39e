// The news bar settings dialog on the headless display with the scenario's
// news providers and categories: trees, checks, the settings it hands back
// and its refusal; the placing of child categories.
#include <gtest/gtest.h>

#include <NewsFilterDlg.h>
#include <VeltSim.h>
#include <sim/Market.h>
#include <sim/Universe.h>
#include <sys/stat.h>
#include <zwin/PaintHooks.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "InstallImage.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// Builds a record from zeroed memory and copies at most one byte less than each field holds, so
// the last byte stays zero and every field is terminated.
NewsCategoryRec Cat(const char* parent, const char* code) {
  NewsCategoryRec r{};
  strncpy(r.parent, parent, sizeof r.parent - 1);
  std::string padded = code;
  // The code is filled with blanks to the width of its field while the parent key is not, so a
  // match between the two has to disregard trailing blanks.
  padded.resize(sizeof r.code - 1, ' ');
  strncpy(r.code, padded.c_str(), sizeof r.code - 1);
  strncpy(r.name, code, sizeof r.name - 1);
  return r;
}

TEST(NewsCategories, AChildGoesUnderItsParentWhereverItStandsAndOnlyOrphansToTheTop) {
  // A and B at the top; a child of B, then one of A (before the last parent
  // found), an orphan, a child of the orphan and a child in another case.
  const std::vector<NewsCategoryRec> recs = {Cat("", "A"),  Cat("", "B"),  Cat("B", "B1"), Cat("A", "A1"),
                                             Cat("Z", "Z1"), Cat("Z1", "Z2"), Cat("b", "B2")};
  // Each entry is the index of the record's parent, or -1 for the top. B1 finds B at 1, A1 finds A
  // at 0, Z1 has no parent in the list, Z2 finds Z1 at 4, and B2 finds B at 1 although its parent
  // key is written "b".
  const std::vector<int> want = {-1, -1, 1, 0, -1, 4, 1};
  EXPECT_EQ(CNewsFilterDlg::CategoryParents(recs), want);
  EXPECT_TRUE(CNewsFilterDlg::CategoryParents({}).empty());
}

class NewsFilterDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    // The market is attached before any dialog is made, so that the scenario's providers and
    // categories are there when the trees are filled.
    VeltAttachMarket(std::make_shared<sim::Market>(u));
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "o", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    VeltAttachMarket(nullptr);
  }
  // Searches depth first: an item, then everything below it, then its next sibling. A leaf has no
  // child, so the inner call gets NULL and ends at once. NULL comes back when no item has exactly
  // this text.
  static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM first, const CString& text) {
    for (HTREEITEM h = first; h; h = tree.GetNextSiblingItem(h)) {
      if (tree.GetItemText(h) == text) return h;
      if (HTREEITEM c = Find(tree, tree.GetChildItem(h), text)) return c;
    }
    return NULL;
  }
  // Set while the fixture is constructed, thus before SetUp creates the owner window.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CWnd m_owner;
};

TEST_F(NewsFilterDlgTest, TheTreesShowTheSettingsAndOkHandsBackTheChoice) {
  CNewsBarModeData in;
  in.m_nRows = 5;
  in.m_bFilterProvider = TRUE;
  in.arProvider.Add("jtw");  // keys compare without regard to case
  in.m_bFilterCategory = TRUE;
  in.arCat.Add("ANN");  // a parent whose child is not chosen
  CNewsFilterDlg dlg(&m_owner);
  dlg.SetSettings(in);
  // The states are read inside the driver's step, because the trees have their windows only while
  // the dialog is open, and are checked once DoModal has returned.
  int annState = 0, simState = 0, cnaState = 0;
  bool childUnderParent = false;
  dlgtest::Driver d({[&](HWND h) {
    CCheckTreeCtrl& providers = dlg.GetProviderTree();
    CCheckTreeCtrl& cats = dlg.GetCategoryTree();
    simState = providers.GetItemCheckState(Find(providers, providers.GetRootItem(), "晶台新聞網"));
    cnaState = providers.GetItemCheckState(Find(providers, providers.GetRootItem(), "華訊財經"));
    HTREEITEM ann = Find(cats, cats.GetRootItem(), "公告");  // ANN
    annState = cats.GetItemCheckState(ann);
    childUnderParent = cats.GetParentItem(Find(cats, cats.GetRootItem(), "重大訊息")) == ann;
    char rows[8] = {};
    GetDlgItemTextA(h, CNewsFilterDlg::kIdRows, rows, sizeof rows);
    EXPECT_STREQ(rows, "5");
    // Checking the other provider by key: the tree tells the dialog, which keeps its filter box on.
    providers.SelectItem(Find(providers, providers.GetRootItem(), "華訊財經"));
    // The space key toggles the selected item through the tree's own key handling, the way a user
    // would do it.
    providers.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(IsDlgButtonChecked(h, CNewsFilterDlg::kIdByProvider), BST_CHECKED);
    cats.Expand(ann, TVE_EXPAND);
    // Paints at once, so that the picture written below shows the new check and the expanded
    // branch.
    RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    // The result is not checked, since the folder may be there from an earlier run. If it could
    // not be made, writing the picture fails the test.
    mkdir(shots.c_str(), 0755);
    EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/news-filter.png").c_str()));
    dlgtest::Ok(h);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(simState, CCheckTreeCtrl::kChecked);
  EXPECT_EQ(cnaState, CCheckTreeCtrl::kUnchecked);
  EXPECT_EQ(annState, CCheckTreeCtrl::kPartial);
  EXPECT_TRUE(childUnderParent);
  CNewsBarModeData out;
  // The settings are read after the dialog has closed, so the choice must have been taken over
  // from the trees by then.
  dlg.GetSettings(out);
  EXPECT_EQ(out.m_nRows, 5);
  EXPECT_TRUE(out.m_bFilterProvider);
  // The setting came in as "jtw" and goes out as "JTW", so the keys handed back are not the
  // caller's spelling. HXN stands first although it was checked last, so the order is not that of
  // the choosing.
  ASSERT_EQ(out.arProvider.GetSize(), 2);
  EXPECT_STREQ(out.arProvider[0], "HXN");
  EXPECT_STREQ(out.arProvider[1], "JTW");
  ASSERT_EQ(out.arCat.GetSize(), 1);
  EXPECT_STREQ(out.arCat[0], "ANN") << "a partly checked parent is chosen";
}

TEST_F(NewsFilterDlgTest, FilteringWithNothingCheckedIsRefusedAndTurningAFilterOffClearsItsTree) {
  CNewsBarModeData in;
  in.m_bFilterCategory = TRUE;
  in.arCat.Add("TW");
  CNewsFilterDlg dlg(&m_owner);
  dlg.SetSettings(in);
  HWND dialog = NULL;
  bool prompted = false;
  bool stillOpen = false;
  dlgtest::Driver d({[&](HWND h) {
                       // Kept so that the later steps can tell the dialog from the prompt that
                       // opens over it.
                       dialog = h;
                       // Turning the category filter off clears its checks.
                       CheckDlgButton(h, CNewsFilterDlg::kIdByCategory, BST_UNCHECKED);
                       // CheckDlgButton changes the button without notifying the parent, so the
                       // click is sent by hand. Without it the dialog would not learn that the
                       // filter is off.
                       SendMessageA(h, WM_COMMAND, MAKEWPARAM(CNewsFilterDlg::kIdByCategory, BN_CLICKED), 0);
                       CCheckTreeCtrl& cats = dlg.GetCategoryTree();
                       EXPECT_EQ(cats.GetItemCheckState(Find(cats, cats.GetRootItem(), "台股")), CCheckTreeCtrl::kUnchecked);
                       // Filtering by provider with none checked.
                       CheckDlgButton(h, CNewsFilterDlg::kIdByProvider, BST_CHECKED);
                       // Posted, not sent: the refusal opens a prompt, and a sent message would
                       // not return until that prompt was closed, so this step could not end and
                       // let the next one answer it.
                       PostMessageA(h, WM_COMMAND, IDOK, 0);
                     },
                     [&](HWND h) {
                       // The prompt is up over the dialog.
                       if (dlgtest::Driver::Waiting(h != dialog)) return;
                       char text[256] = {};
                       // The message stands in one of the prompt's child controls, so each child's
                       // text is compared with the string resource, which keeps the test free of a
                       // copy of the wording.
                       for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                         GetWindowTextA(c, text, sizeof text);
                         if (zephtest::LoadText(CNewsFilterDlg::kIdsNoProvider) == text) prompted = true;
                       }
                       dlgtest::Ok(h);
                     },
                     [&](HWND h) {
                       // After the prompt is answered the same dialog must be in front again and
                       // visible: a refused OK does not close it.
                       stillOpen = h == dialog && IsWindowVisible(dialog);
                       dlgtest::Cancel(h);
                     }});
  // The earlier OK would have given IDOK if it had been accepted, so this result comes from the
  // Cancel in the last step.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
