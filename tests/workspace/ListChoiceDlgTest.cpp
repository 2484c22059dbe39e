// The numbered list box (an item picked by typing its number within two
// seconds) and the K-chart list-choice dialog with its two choosers.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FrequencyUtility.h"
#include "KChartModeData.h"
#include "ListChoiceDlg.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// A list of n numbered items.
class CManyChoice : public CListChoice {
 public:
  explicit CManyChoice(int n) : m_n(n) {}
  void FillTexts() override {
    for (int i = 0; i < m_n; i++) {
      CString t;
      t.Format("item %d", i + 1);
      FormatItem(i, m_n, t);
      m_texts.Add(t);
    }
    m_strTitle = "many";
  }
  int GetCurIndex() const override { return m_nValue; }
  void SetCurIndex(int n) override { m_nValue = n; }

 private:
  int m_n;
};

class ListChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") zdisplay::Select("headless");
    zwin::EnsureInputSink();
  }
  // The dialog run over the chooser, each step given the dialog; its answer.
  INT_PTR Run(CListChoice& choice, std::vector<dlgtest::Step> steps, time_t* pClock = nullptr) {
    CListChoiceDlg dlg;
    dlg.SetChoice(&choice);
    if (pClock) dlg.GetList().SetClock([pClock] { return *pClock; });
    dlgtest::Driver d(std::move(steps));
    return dlg.DoModal();
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
};

int Sel(HWND dlg) { return int(::SendDlgItemMessageA(dlg, 1202, LB_GETCURSEL, 0, 0)); }

// Types a character into the list; whether the parent was told.
bool Type(HWND dlg, char c) {
  ::SendMessageA(::GetDlgItem(dlg, 1202), WM_CHAR, WPARAM(c), 0);
  MSG msg;
  bool told = false;
  while (::PeekMessageA(&msg, dlg, CNumberedListBox::kSelectedMsg, CNumberedListBox::kSelectedMsg, PM_REMOVE)) told = true;
  return told;
}

TEST_F(ListChoiceTest, DigitsTypedWithinTwoSecondsPickTheNumberedItem) {
  CManyChoice choice(115);
  choice.FillTexts();
  time_t now = 1000;
  std::vector<int> seen;
  std::vector<bool> told;
  auto type = [&](HWND dlg, char c) {
    told.push_back(Type(dlg, c));
    seen.push_back(Sel(dlg));
  };
  const INT_PTR r = Run(
      choice,
      {[&](HWND dlg) {
         // Created at 1000 by the real clock's standards: the first digit long
         // after starts a number of its own.
         now = std::time(nullptr) + 10;
         type(dlg, '1');
         type(dlg, '2');
         type(dlg, '0');  // 120 is past 115: 20
         now += 3;
         type(dlg, '3');  // a new number
         now += 3;
         type(dlg, '1');
         now += 2;
         type(dlg, '1');  // two seconds after its first digit: still the same number
         type(dlg, 'a');  // letters do nothing
         now += 5;
         type(dlg, '0');  // clears and still tells
         dlgtest::Cancel(dlg);
       }},
      &now);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(seen, (std::vector<int>{0, 11, 19, 2, 0, 10, 10, -1}));
  EXPECT_EQ(told, (std::vector<bool>{true, true, true, true, true, true, false, true}));
}

TEST_F(ListChoiceTest, TheFrequencyListIsNumberedInPeriodOrder) {
  CKChartModeData data;
  CFreqChoice choice;
  choice.LoadAndFill(data);
  CStringArray texts;
  choice.GetTexts(texts);
  ASSERT_EQ(texts.GetSize(), 14);
  EXPECT_EQ(std::string(texts[0]).substr(0, 5), "1    ");
  EXPECT_EQ(std::string(texts[13]).substr(0, 5), "14   ");
  EXPECT_EQ(choice.GetCurIndex(), 8) << "the day is entry 9";
  EXPECT_EQ(std::string(texts[8]).find(std::string(CFrequencyUtility::GetDlgString(8))), 5u);
  EXPECT_FALSE(choice.GetTitle().IsEmpty());
  // Through the dialog: the week picked, OK, and the copy takes it.
  const INT_PTR r = Run(choice, {[](HWND dlg) {
                          EXPECT_EQ(Sel(dlg), 8);
                          dlgtest::SelectRow(dlg, 1202, 9);
                          dlgtest::Ok(dlg);
                        }});
  ASSERT_EQ(r, IDOK);
  choice.Store(data);
  EXPECT_EQ(data.GetFreq(), 9);
  choice.SetCurIndex(40);
  EXPECT_EQ(choice.GetValue(), 9) << "an index outside keeps the value";
}

TEST_F(ListChoiceTest, ChartTypesListNoMainChartLastAndStoreIntoEveryFrequency) {
  struct Case {
    int type;
    bool subsShown;
    int index;
  } cases[] = {{5, true, 6}, {5, false, 1}, {6, true, 5}, {0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CKChartModeData data;
    data.SetMainChartTypeAll(c.type);
    if (!c.subsShown)
      for (int i = 0; i < 6; i++) data.GetSubChartSetting(8, i)->SetShown(FALSE);
    CChartTypeChoice choice;
    choice.LoadAndFill(data);
    EXPECT_EQ(choice.GetCurIndex(), c.index);
  }
  CKChartModeData data;
  CChartTypeChoice choice;
  choice.LoadAndFill(data);
  CStringArray texts;
  choice.GetTexts(texts);
  ASSERT_EQ(texts.GetSize(), 7);
  EXPECT_EQ(std::string(texts[6]).substr(0, 5), "7    ");
  int heightTypes = 0;
  const INT_PTR r = Run(choice, {[&](HWND dlg) {
                          RECT rc;
                          ::GetWindowRect(dlg, &rc);
                          heightTypes = rc.bottom - rc.top;
                          dlgtest::SelectRow(dlg, 1202, 5);
                          dlgtest::Ok(dlg);
                        }});
  ASSERT_EQ(r, IDOK);
  choice.Store(data);
  for (int f : CKChartModeData::SettingFrequencies()) EXPECT_EQ(data.GetMainChartSetting(f)->GetType(), 6) << f;

  // Seven lines shrink the dialog; a long list leaves it as the template has it.
  CManyChoice many(115);
  many.FillTexts();
  int heightMany = 0;
  Run(many, {[&](HWND dlg) {
        RECT rc;
        ::GetWindowRect(dlg, &rc);
        heightMany = rc.bottom - rc.top;
        dlgtest::Cancel(dlg);
      }});
  EXPECT_GT(heightTypes, 0);
  EXPECT_LT(heightTypes, heightMany);
}

TEST_F(ListChoiceTest, WithoutAChooserTheListIsEmpty) {
  CListChoiceDlg dlg;
  dlgtest::Driver d({[](HWND h) {
    EXPECT_EQ(::SendDlgItemMessageA(h, 1202, LB_GETCOUNT, 0, 0), 0);
    dlgtest::Ok(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
