// The news pane's wizard pages over a small provider and category set: the
// display page's type rule and its speed kept when unknown; the filter page's
// trees and switches following each other, its refusals, and a partly
// ticked category stored with its ticked children.
#include <cstring>

#include "CheckTreeCtrl.h"
#include "NewsModeData.h"
#include "NewsWizardPages.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

NewsProviderRec Provider(const char* code, const char* name) {
  NewsProviderRec r{};
  strncpy(r.code, code, sizeof r.code - 1);
  strncpy(r.name, name, sizeof r.name - 1);
  return r;
}
NewsCategoryRec Category(const char* parent, const char* code, const char* name) {
  NewsCategoryRec r{};
  strncpy(r.parent, parent, sizeof r.parent - 1);
  strncpy(r.code, code, sizeof r.code - 1);
  strncpy(r.name, name, sizeof r.name - 1);
  return r;
}

class NewsWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    m_set.Assign({Provider("CNA", "中央社"), Provider("SIM", "模擬財經")},
                 {Category("", "TW", "台股"), Category("", "ANN", "公告"), Category("ANN", "ANN1", "重大訊息"),
                  Category("ANN", "ANN2", "法說會")});
    stock.newsSet = &m_set;
    m_sheet.Start();
  }
  void TearDown() override {
    m_sheet.Stop();
    stock.newsSet = nullptr;
    MarketWizardFixture::TearDown();
  }
  static CNewsModeData* Of(CModeData* p) { return dynamic_cast<CNewsModeData*>(p); }
  static CNewsModeData* Default() { return Of(GetDefaultPaneRecord().GetModeDataOfKind(11)); }
  static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM first, const CString& text) {
    for (HTREEITEM h = first; h; h = tree.GetNextSiblingItem(h)) {
      if (tree.GetItemText(h) == text) return h;
      if (HTREEITEM c = Find(tree, tree.GetChildItem(h), text)) return c;
    }
    return NULL;
  }
  static void Tick(HWND page, int nID, bool bOn) {
    CheckDlgButton(page, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
    dlgtest::Click(page, nID);
  }
  CNewsProviderSet m_set;
  SheetMessages m_sheet;
};

// The type radios set the type and the article switch; only the ticker
// takes a speed, and a stored speed no row stands for goes back unchanged
// unless a row is picked.
TEST_F(NewsWizardPagesTest, DisplayTypesAndTheSpeed) {
  struct Case {
    int nStoredSpeed, nClick, nPickRow;  // nPickRow -1: none picked
    int nType, nDetail, nSpeed;
    bool bSpeedOn;
  } const cases[] = {
      {5, 1163, -1, 2, 1, 5, false},
      {0, 1162, -1, 1, 0, 0, false},
      {5, 1161, 2, 3, 0, 3, true},
      {1, 1161, -1, 3, 0, 1, true},
  };
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  for (const Case& c : cases) {
    CNewsModeData* def = Default();
    ASSERT_NE(def, nullptr);
    def->SetType(3);
    def->SetShowDetailWnd(0);
    def->SetSpeed(c.nStoredSpeed);
    def->SetShowTitle(1);
    bool speedOn = false;
    Run(11, 0, {[&](HWND h) {
          HWND page = ShownPage(h);
          ASSERT_TRUE(GetDlgItem(page, 1244)) << "the display page";
          EXPECT_EQ(IsDlgButtonChecked(page, 1161), BST_CHECKED);
          EXPECT_TRUE(Enabled(page, 1244)) << "the ticker's speed";
          EXPECT_EQ(dlgtest::Rows(page, 1244, true), 3);
          const int row = c.nStoredSpeed == 1 ? 0 : c.nStoredSpeed == 3 ? 2 : 1;
          EXPECT_EQ(dlgtest::Selected(page, 1244, true), row) << c.nStoredSpeed;
          for (int id : {1161, 1162, 1163}) CheckDlgButton(page, id, id == c.nClick ? BST_CHECKED : BST_UNCHECKED);
          dlgtest::Click(page, c.nClick);
          speedOn = Enabled(page, 1244);
          if (c.nPickRow >= 0) dlgtest::SelectRow(page, 1244, c.nPickRow, true);
          Tick(page, 1182, false);
          dlgtest::Click(h, ID_WIZFINISH);
        }});
    CNewsModeData* b = Of(Record()->GetModeDataOfKind(11));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(speedOn, c.bSpeedOn) << c.nClick;
    EXPECT_EQ(b->GetType(), c.nType) << c.nClick;
    EXPECT_EQ(b->GetShowDetailWnd(), c.nDetail) << c.nClick;
    EXPECT_EQ(b->GetSpeed(), c.nSpeed) << c.nClick;
    EXPECT_EQ(b->GetShowTitle(), 0);
  }
}

// Ticking a provider ticks its switch, unticking the last unticks it, and
// turning a switch off clears its tree; a switch on with nothing ticked
// keeps the wizard on the page (43513, then 43514). Stored ids match
// ignoring case; a category with some children ticked is stored with them.
TEST_F(NewsWizardPagesTest, FilterTreesSwitchesAndRefusals) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CNewsModeData* def = Default();
  ASSERT_NE(def, nullptr);
  CStringArray cats;
  cats.Add("tw");
  def->SetFilterCat(1);
  def->SetCatList(cats);
  def->SetFilterProvider(0);
  Run(11, 0, {[&](HWND h) {
        dlgtest::Click(h, ID_WIZNEXT);
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1203)) << "the filter page";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
        auto* p = dynamic_cast<CNewsWizardFilterPage*>(CWnd::FromHandlePermanent(page));
        ASSERT_NE(p, nullptr);
        CCheckTreeCtrl& providers = p->GetControls().GetProviderTree();
        CCheckTreeCtrl& categories = p->GetControls().GetCategoryTree();
        EXPECT_EQ(categories.GetItemCheckState(Find(categories, categories.GetRootItem(), "台股")),
                  CCheckTreeCtrl::kChecked) << "matched ignoring case";
        EXPECT_EQ(IsDlgButtonChecked(page, 1182), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(page, 1181), BST_UNCHECKED);
        HTREEITEM cna = Find(providers, providers.GetRootItem(), "中央社");
        providers.ToggleItem(cna);
        EXPECT_EQ(IsDlgButtonChecked(page, 1181), BST_CHECKED) << "a ticked provider ticks its switch";
        providers.ToggleItem(cna);
        EXPECT_EQ(IsDlgButtonChecked(page, 1181), BST_UNCHECKED) << "the last one unticked";
        Tick(page, 1181, true);
        Tick(page, 1182, false);
        EXPECT_FALSE(categories.AnyRootChecked()) << "the switch off clears its tree";
        Tick(page, 1182, true);
        dlgtest::Click(h, ID_WIZFINISH);
        EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43513});
        providers.ToggleItem(Find(providers, providers.GetRootItem(), "模擬財經"));
        dlgtest::Click(h, ID_WIZFINISH);
        EXPECT_EQ(m_sheet.ids, (std::vector<UINT>{43513, 43514}));
        ASSERT_EQ(ShownPage(h), page);
        categories.ToggleItem(Find(categories, categories.GetRootItem(), "重大訊息"));
        EXPECT_EQ(categories.GetItemCheckState(Find(categories, categories.GetRootItem(), "公告")),
                  CCheckTreeCtrl::kPartial);
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CNewsModeData* b = Of(Record()->GetModeDataOfKind(11));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetFilterProvider(), 1);
  ASSERT_EQ(b->GetProviderList().GetSize(), 1);
  EXPECT_EQ(b->GetProviderList()[0], "SIM");
  EXPECT_EQ(b->GetFilterCat(), 1);
  ASSERT_EQ(b->GetCatList().GetSize(), 2);
  EXPECT_EQ(b->GetCatList()[0], "ANN") << "the partly ticked parent";
  EXPECT_EQ(b->GetCatList()[1], "ANN1");
}

}  // namespace
