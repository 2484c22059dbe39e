// The typed report columns: what each class makes of its edit options, the
// buy/sell and price-kind choices (simulated and real trading services) and
// the owned value picker.
#include <gtest/gtest.h>

#include <DealMgr.h>
#include <ZephtPicker.h>

#include <string>
#include <vector>

#include "ZephtReportCol.h"
#include "RegionResources.h"
#include "RegionLibrary.h"

namespace {

using zephtest::RegionLibrary;

using zephtest::LoadText;

// Counts its own destruction, which lets a test see when a column frees its picker. The counter
// has to outlive the picker.
class CountingPicker : public CZephtVolPicker {
 public:
  explicit CountingPicker(int* pDeleted) : m_pDeleted(pDeleted) {}
  ~CountingPicker() override { ++*m_pDeleted; }

 private:
  int* m_pDeleted;
};

class ZephtReportColTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    m_oldRes = AfxGetResourceHandle();
    // Column texts are loaded from the region library, so it must be the resource module before a
    // column is initialised.
    AfxSetResourceHandle(RegionLibrary());
  }
  void TearDown() override {
    // The active trading service is shared by the whole process. Without this reset, a later test
    // would get the price list of the service chosen here.
    CDealMgr::SetActServiceTSID(NULL);
    AfxSetResourceHandle(m_oldRes);
  }
  // The choices as (value, text) pairs.
  static std::vector<std::pair<int, CString>> Choices(CXTPReportColumn& col) {
    // Copies the list, so a result can still be compared after the column has rebuilt its
    // constraints.
    std::vector<std::pair<int, CString>> out;
    CXTPReportRecordItemConstraints* c = col.GetEditOptions()->GetConstraints();
    for (int i = 0; i < c->GetCount(); i++) out.emplace_back((int)c->GetAt(i)->m_dwData, c->GetAt(i)->m_strConstraint);
    return out;
  }
  // Auto-size is requested by default, so a column class that turns it off by itself shows up in
  // the checks.
  static void Init(CZephtReportCol& col, BOOL bAutoSize = TRUE) {
    col.InitColumn(3, "Caption", 96, 0, -1, TRUE, DT_VCENTER | DT_RIGHT, TRUE, TRUE, bAutoSize);
  }
  HINSTANCE m_oldRes = NULL;
};

TEST_F(ZephtReportColTest, EachClassSetsItsEditOptions) {
  struct Case {
    CRuntimeClass* cls;
    BOOL allowEdit, choicesOnly;
    int buttons;
    BOOL autoSize;
  };
  // The allowEdit and choicesOnly values show how a cell is filled: typed freely, picked from a
  // list, or, for the check column, neither.
  const Case cases[] = {
      {RUNTIME_CLASS(CZephtReportCol), TRUE, FALSE, 0, TRUE},
      {RUNTIME_CLASS(CZephtRepColCheck), FALSE, FALSE, 0, FALSE},
      {RUNTIME_CLASS(CZephtRepColOT), FALSE, TRUE, 1, TRUE},
      {RUNTIME_CLASS(CZephtRepColBS), FALSE, TRUE, 0, FALSE},
      {RUNTIME_CLASS(CZephtRepColVol), TRUE, FALSE, 1, FALSE},
      {RUNTIME_CLASS(CZephtRepColPrice), TRUE, FALSE, 1, FALSE},
      {RUNTIME_CLASS(CZephtRepColPriceMK), TRUE, FALSE, 1, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls->m_lpszClassName);
    // Creating the object through its runtime class also proves that the class supports dynamic
    // creation. The caller owns the result, hence the delete at the end of the loop.
    CObject* obj = c.cls->CreateObject();
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CZephtReportCol)));
    auto* col = static_cast<CZephtReportCol*>(obj);
    Init(*col);
    CXTPReportRecordItemEditOptions* options = col->GetEditOptions();
    EXPECT_EQ(options->m_bAllowEdit, c.allowEdit);
    EXPECT_EQ(options->m_bConstraintEdit, c.choicesOnly);
    EXPECT_EQ(options->GetButtonCount(), c.buttons);
    // A column without buttons has nothing at index 0, so the button is looked at only when one is
    // expected.
    if (c.buttons) {
      EXPECT_EQ(options->GetButton(0)->GetID(), (UINT)XTP_ID_REPORT_COMBOBUTTON);
    }
    EXPECT_EQ(col->IsAutoSize(), c.autoSize);
    // The definition's values reach the toolkit column.
    EXPECT_EQ(col->GetItemIndex(), 3);
    EXPECT_EQ(col->GetCaption(), "Caption");
    EXPECT_EQ(col->GetWidth(), 96);
    EXPECT_EQ(col->GetAlignment(), DT_VCENTER | DT_RIGHT);
    EXPECT_TRUE(col->IsSortedIncreasing());
    delete obj;
  }
}

TEST_F(ZephtReportColTest, InitColumnTwiceLeavesOneButtonAndFreshOptions) {
  CZephtRepColVol col;
  Init(col);
  // The second call has to replace the options of the first; if it added to them, there would be
  // two buttons.
  Init(col);
  EXPECT_EQ(col.GetEditOptions()->GetButtonCount(), 1);
  // The same column now gets FALSE for sorting and editing, and nothing of the earlier TRUE values
  // may remain.
  col.InitColumn(0, "x", 50, 0, -1, FALSE, DT_LEFT, FALSE, TRUE, FALSE);
  EXPECT_FALSE(col.GetEditOptions()->m_bAllowEdit);
  EXPECT_FALSE(col.IsEditable());
  EXPECT_FALSE(col.IsSortable());
}

TEST_F(ZephtReportColTest, BuySellOffersExactlyBAndS) {
  CZephtRepColBS col;
  Init(col);
  auto choices = Choices(col);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0], std::make_pair((int)'B', LoadText(37143)));
  EXPECT_EQ(choices[1], std::make_pair((int)'S', LoadText(37144)));
  // If the texts failed to load, the comparisons above would match empty against empty, so this
  // makes sure that there is a text.
  EXPECT_FALSE(LoadText(37143).IsEmpty());
}

TEST_F(ZephtReportColTest, PriceKindsFollowTheTradingService) {
  // The service has to be chosen before Init, which fills the list for the service active at that
  // moment.
  CDealMgr::SetActServiceTSID("SIM1", TRUE);
  CZephtRepColPrice col;
  Init(col);
  auto sim = Choices(col);
  ASSERT_EQ(sim.size(), 4u);
  for (int v = 0; v < 4; v++) EXPECT_EQ(sim[v], std::make_pair(v, LoadText(59340 + v)));

  CDealMgr::SetActServiceTSID("REAL", FALSE);
  // The list is requested again after the service changes. The real service adds value 4 to the
  // four simulated ones.
  EXPECT_TRUE(col.SetPriceTypeChoices(1));
  auto real = Choices(col);
  // Value 4 is listed before 3. Each text id is 59340 plus the value, not the position, so the
  // fourth entry uses 59344.
  const int order[] = {0, 1, 2, 4, 3};
  ASSERT_EQ(real.size(), 5u);
  for (int i = 0; i < 5; i++) EXPECT_EQ(real[i], std::make_pair(order[i], LoadText(59340 + order[i])));

  // Disabling empties the list; enabling rebuilds the last kind of list.
  EXPECT_TRUE(col.ShowPriceTypeChoices(FALSE));
  EXPECT_TRUE(Choices(col).empty());
  EXPECT_TRUE(col.ShowPriceTypeChoices(TRUE));
  EXPECT_EQ(Choices(col), real);

  // Kind 0 leaves a single entry. It has value 4 as in the longer list, but a text of its own.
  EXPECT_TRUE(col.SetPriceTypeChoices(0));
  auto market = Choices(col);
  ASSERT_EQ(market.size(), 1u);
  EXPECT_EQ(market[0], std::make_pair(4, LoadText(37229)));
  // The column now remembers kind 0, so switching off and on brings back the one entry and not the
  // earlier five.
  col.ShowPriceTypeChoices(FALSE);
  col.ShowPriceTypeChoices(TRUE);
  EXPECT_EQ(Choices(col), market);
}

TEST_F(ZephtReportColTest, PickerIsOwned) {
  int deleted = 0;
  {
    CZephtRepColVol col;
    // A null picker is refused unless the second argument is TRUE, even when the column has none
    // yet.
    EXPECT_FALSE(col.SetPicker(nullptr, FALSE));
    auto* first = new CountingPicker(&deleted);
    EXPECT_TRUE(col.SetPicker(first));
    EXPECT_FALSE(col.SetPicker(nullptr, FALSE));  // refused: the picker stays
    EXPECT_EQ(col.GetPicker(), first);
    EXPECT_EQ(deleted, 0);
    // Freeing the old picker without comparing pointers first would leave the column holding a
    // deleted object here.
    EXPECT_TRUE(col.SetPicker(first));  // the same one again is kept, not freed
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(col.SetPicker(new CountingPicker(&deleted)));
    EXPECT_EQ(deleted, 1);
    // With TRUE, null is accepted as a request to remove the picker, and the column frees the
    // second one.
    EXPECT_TRUE(col.SetPicker(nullptr, TRUE));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(col.GetPicker(), nullptr);
    col.SetPicker(new CountingPicker(&deleted));
  }
  EXPECT_EQ(deleted, 3);  // the column's destructor frees the last one
}

}  // namespace
