// The page document's back and forward history: the 101st page drops the
// oldest (and its temporary copy), adding after steps back drops the forward
// records, a record that no longer opens is removed, the drop-down lists, the
// pending page of a step, and a modified page's temporary copy reopened with
// its level.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "NavHistory.h"
#include "PageDoc.h"
#include "PageStore.h"
#include "TempDir.h"

namespace {

CPageUrl Url(const std::string& text) {
  CPageUrl url;
  url.Parse(text.c_str());
  return url;
}

class NavHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetPageStore()->SetLocation(dir.path().c_str(), "");
    NavHistoryHooks hooks;
    hooks.fnMakeTempFileName = [this] { return CString(("T" + std::to_string(temps++) + ".TMP").c_str()); };
    hooks.fnOpenPageDocument = [this](CzephDoc*, LPCSTR lpszUrl, int nFlags) -> CzephDoc* {
      opened.push_back(lpszUrl);
      flags = nFlags;
      if (dead.count(lpszUrl)) return nullptr;
      // The opened document records itself, as a real open does.
      target.SetPageUrl(reopenAs.empty() ? lpszUrl : reopenAs.c_str());
      pendingSeen.push_back(history.IsPendingPage(&target));
      stepRecord = history.GetCurrent();
      history.AddPage(&target);
      history.UpdatePage(&target);
      return &target;
    };
    CNavHistory::SetHooks(std::move(hooks));
    ASSERT_TRUE(history.Init(&doc, 100, 10));
  }
  void TearDown() override {
    history.Clear();
    CNavHistory::SetHooks({});
  }
  void PushPages(int from, int to) {
    for (int i = from; i < to; i++) {
      const std::string name = "page://P" + std::to_string(i);
      ASSERT_NE(history.Push(Url(name), ("P" + std::to_string(i)).c_str()), nullptr);
    }
  }
  std::vector<std::string> Titles(const std::vector<CNavRecord*>& records) {
    std::vector<std::string> out;
    for (auto* r : records) out.push_back(std::string(r->GetTitle()));
    return out;
  }
  BOOL StoreHas(LPCSTR lpszName) {
    CMemFile file;
    CString error;
    return GetPageStore()->ReadFile(lpszName, &file, &error);
  }

  zephtest::TempDir dir;
  CzephDoc doc;
  CzephDoc target;
  CNavHistory history;
  std::set<std::string> dead;
  std::string reopenAs;
  std::vector<std::string> opened;
  std::vector<bool> pendingSeen;
  CNavRecord* stepRecord = nullptr;
  int flags = 0;
  int temps = 0;
};

TEST_F(NavHistoryTest, InitAndAnUninitialisedHistory) {
  CNavHistory fresh;
  EXPECT_EQ(fresh.Push(Url("page://A"), "A"), nullptr);
  EXPECT_FALSE(fresh.CanGoBack());
  std::vector<CNavRecord*> list{nullptr};
  EXPECT_EQ(fresh.GetBackList(list), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(fresh.Init(&doc, 0, 10)) << "no capacity";
  EXPECT_EQ(fresh.Push(Url("page://A"), "A"), nullptr) << "still uninitialised";
  EXPECT_EQ(history.GetCapacity(), 100);
  EXPECT_EQ(history.GetCurrentIndex(), -1);
  EXPECT_EQ(history.GetCurrentRecord(), nullptr);
}

TEST_F(NavHistoryTest, TheHundredAndFirstPageDropsTheOldestAndItsCopy) {
  PushPages(0, 1);
  CMemFile page;
  page.Write("<Page/>", 7);
  CString error;
  ASSERT_TRUE(GetPageStore()->InsertFile("first.TMP", &page, &error));
  history.GetAt(0)->SetTempFile("first.TMP");
  PushPages(1, 100);
  EXPECT_EQ(history.GetCurrentIndex(), 99);
  EXPECT_TRUE(StoreHas("first.TMP"));
  PushPages(100, 101);
  EXPECT_EQ(history.GetCurrentIndex(), 99) << "the new record in the last slot";
  EXPECT_EQ(history.GetAt(0)->GetTitle(), "P1");
  EXPECT_EQ(history.GetAt(99)->GetTitle(), "P100");
  EXPECT_FALSE(StoreHas("first.TMP")) << "the dropped record's copy is deleted";

  // The lists stop at ten, oldest first going back, nearest first going forward.
  std::vector<CNavRecord*> back, forward;
  EXPECT_EQ(history.GetBackList(back), 10);
  EXPECT_EQ(Titles(back).front(), "P90");
  EXPECT_EQ(Titles(back).back(), "P99");
  EXPECT_EQ(history.GetForwardList(forward), 0);
}

TEST_F(NavHistoryTest, StepsForwardDropAndDeadRecords) {
  PushPages(0, 5);  // P0..P4, current P4
  ASSERT_TRUE(history.GoBack());
  ASSERT_NE(stepRecord, nullptr);
  EXPECT_EQ(stepRecord->GetTitle(), "P3") << "while a step runs the current record is the one it opens";
  ASSERT_TRUE(history.Go(-1));
  EXPECT_EQ(history.GetCurrentIndex(), 2);
  EXPECT_EQ(opened, (std::vector<std::string>{"page://P3", "page://P2"}));
  EXPECT_EQ(flags, 13);
  EXPECT_EQ(history.GetAt(5), nullptr) << "a step adds no record";
  std::vector<CNavRecord*> list;
  EXPECT_EQ(Titles((history.GetForwardList(list), list)), (std::vector<std::string>{"P3", "P4"}));
  EXPECT_EQ(Titles((history.GetBackList(list), list)), (std::vector<std::string>{"P0", "P1"}));
  EXPECT_FALSE(history.Go(3)) << "past the last record";
  EXPECT_FALSE(history.Go(-3)) << "before the first";

  // A page added now drops both forward records.
  target.SetPageUrl("page://New");
  ASSERT_TRUE(history.AddPage(&target));
  EXPECT_EQ(history.GetCurrentIndex(), 3);
  EXPECT_EQ(history.GetAt(4), nullptr);
  EXPECT_FALSE(history.CanGoForward());

  // A page that no longer opens is removed; the current record stays current.
  dead.insert("page://P1");
  EXPECT_FALSE(history.Go(-2));
  EXPECT_EQ(history.GetCurrentIndex(), 2);
  EXPECT_EQ(history.GetCurrentRecord()->GetUrl().GetUrl(), "page://New");
  EXPECT_EQ(Titles((history.GetBackList(list), list)), (std::vector<std::string>{"P0", "P2"}));
  EXPECT_EQ(history.GetAt(3), nullptr) << "the slot at the end is empty";
}

TEST_F(NavHistoryTest, AStepRecordsNothingWhateverTheOpenedPageSays) {
  PushPages(0, 3);  // P0..P2, current P2
  const struct {
    int delta;
    const char* reopenAs;
    bool pending;
  } cases[] = {
      {-1, "PAGE://p1", true},             // letter case
      {1, "page://P2;LumoHELP", true},     // the help marker
      {-1, "page://P1x", false},           // another page
      {1, "page://P0", false},             // another page while going forward
  };
  for (const auto& c : cases) {
    reopenAs = c.reopenAs;
    pendingSeen.clear();
    const int expected = history.GetCurrentIndex() + c.delta;
    ASSERT_TRUE(history.Go(c.delta)) << c.reopenAs;
    EXPECT_EQ(pendingSeen, std::vector<bool>{c.pending}) << c.reopenAs;
    EXPECT_EQ(history.GetCurrentIndex(), expected) << c.reopenAs;
    EXPECT_EQ(history.GetAt(3), nullptr) << c.reopenAs << ": no record added";
    EXPECT_NE(history.GetAt(2), nullptr) << c.reopenAs << ": the forward records stay";
  }
  EXPECT_EQ(history.GetCurrent(), history.GetCurrentRecord()) << "no step runs now";
}

TEST_F(NavHistoryTest, AModifiedPageComesBackFromItsCopyWithItsLevel) {
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(target.OnNewDocument());
  doc.SetPageUrl("page://Mine");
  doc.SetTitle("Mine");
  ASSERT_TRUE(history.AddPage(&doc));
  ASSERT_TRUE(history.IsCurrentPage(&doc));
  doc.SetModifiedLevel(2);

  ASSERT_TRUE(history.SaveState(&doc));
  CNavRecord* mine = history.GetCurrentRecord();
  EXPECT_EQ(mine->GetTempFile(), "T0.TMP");
  EXPECT_EQ(mine->GetModifiedLevel(), 2);
  EXPECT_TRUE(StoreHas("T0.TMP")) << "the page is in the store";
  EXPECT_EQ(doc.GetPageUrl().GetUrl(), "page://Mine") << "the document keeps its own address";
  EXPECT_EQ(doc.GetModifiedLevel(), 0) << "saved into the store";
  // A second save reuses the copy's name.
  doc.SetModifiedLevel(1);
  ASSERT_TRUE(history.SaveState(&doc));
  EXPECT_EQ(mine->GetTempFile(), "T0.TMP");
  EXPECT_EQ(mine->GetModifiedLevel(), 1);
  mine->SetModifiedLevel(2);

  // Elsewhere, then back: the copy opens and takes the record's address, title and level.
  PushPages(0, 1);
  ASSERT_TRUE(history.GoBack());
  EXPECT_EQ(opened.back(), "page://T0.TMP");
  EXPECT_EQ(history.GetCurrentIndex(), 0) << "the opened copy was the pending page";
  EXPECT_EQ(history.GetAt(2), nullptr);
  EXPECT_EQ(target.GetPageUrl().GetUrl(), "page://Mine");
  EXPECT_EQ(target.GetTitle(), "Mine");
  EXPECT_GE(target.GetModifiedLevel(), 2);

  // A page that cannot be saved keeps no copy.
  CzephDoc bare;
  bare.SetPageUrl("page://Bare");
  ASSERT_TRUE(history.AddPage(&bare));
  EXPECT_FALSE(history.SaveState(&bare)) << "no page set to save";
  EXPECT_TRUE(history.GetCurrentRecord()->GetTempFile().IsEmpty());
  // Other kinds keep their address as it is.
  CzephDoc web;
  web.SetPageUrl("http://example.com/");
  ASSERT_TRUE(history.AddPage(&web));
  EXPECT_TRUE(history.SaveState(&web));
  EXPECT_TRUE(history.GetCurrentRecord()->GetTempFile().IsEmpty());

  // Dropping the record deletes its copy.
  history.Clear();
  EXPECT_FALSE(StoreHas("T0.TMP"));
}

}  // namespace
