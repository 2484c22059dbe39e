// The frequency and chart-type commands: the numbered list on a copy of the
// pane's settings, the pane taking the copy on OK only.
#include <gtest/gtest.h>

#include <vector>

#include "DialogDriver.h"
#include "KChartCommands.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "ModalGuard.h"
#include "SpecialChartWnd.h"

namespace {

class KChartChooseTest : public kcharttest::KChartPaneFixture {};

TEST_F(KChartChooseTest, TheListsChooseTheFrequencyAndTheTypeOnOkOnly) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  ASSERT_EQ(data->GetFreq(), 8);
  {
    dlgtest::Driver d({[](HWND dlg) {
      EXPECT_EQ(::SendDlgItemMessageA(dlg, 1202, LB_GETCURSEL, 0, 0), 8) << "the day is selected";
      dlgtest::SelectRow(dlg, 1202, 9);
      dlgtest::Cancel(dlg);
    }});
    EXPECT_EQ(CChooseFreqCommand().Execute(pane), 0);
  }
  EXPECT_EQ(data->GetFreq(), 8) << "Cancel changes nothing";
  {
    dlgtest::Driver d({[](HWND dlg) {
      dlgtest::SelectRow(dlg, 1202, 9);
      dlgtest::Ok(dlg);
    }});
    EXPECT_EQ(CChooseFreqCommand().Execute(pane), 1);
  }
  EXPECT_EQ(data->GetFreq(), 9);
  data->SetActivePane(2);
  {
    dlgtest::Driver d({[](HWND dlg) {
      dlgtest::SelectRow(dlg, 1202, 5);  // the three-line break
      dlgtest::Ok(dlg);
    }});
    EXPECT_EQ(CChooseChartTypeCommand().Execute(pane), 1);
  }
  data = pane->GetKChartModeData();
  for (int f : CKChartModeData::SettingFrequencies()) EXPECT_EQ(data->GetMainChartSetting(f)->GetType(), 6) << f;
  EXPECT_EQ(data->GetActivePane(), 0);
  EXPECT_NE(dynamic_cast<CTLBChartWnd*>(pane->GetChartWnd()), nullptr) << "the pane made the chart of the type";
}

// 8992 on a sub chart: the parameter dialog on that chart's record, the
// pane taking the copy on OK only; on the main chart it opens the sheet.
TEST_F(KChartChooseTest, TheParameterDialogEditsTheActiveSubChart) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  data->SetActivePane(1);
  const int slot = pane->SubChartSlotOfPane(1);
  ASSERT_GE(slot, 0);
  CSubChartSetting* sub = data->GetSubChartSetting(data->GetFreq(), slot);
  sub->SetID(0, 1000);
  sub->SetID(1, 1003);
  sub->SetParam(0, 9);
  std::string caption;
  {
    dlgtest::Driver d({[&](HWND dlg) {
      EXPECT_EQ(dlgtest::Text(dlg, 1121), "9");
      caption = dlgtest::Text(dlg, 1145);
      dlgtest::Type(dlg, 1121, "20");
      dlgtest::Cancel(dlg);
    }});
    EXPECT_EQ(CEditSubChartParamCommand().Execute(pane), 0);
  }
  EXPECT_FALSE(caption.empty()) << "the indicator's name and the dialog's words";
  EXPECT_EQ(pane->GetKChartModeData()->GetSubChartSetting(data->GetFreq(), slot)->GetParam(0), 9);
  {
    dlgtest::Driver d({[](HWND dlg) {
      dlgtest::Type(dlg, 1121, "20");
      dlgtest::Ok(dlg);
    }});
    EXPECT_EQ(CEditSubChartParamCommand().Execute(pane), 1);
  }
  data = pane->GetKChartModeData();
  EXPECT_EQ(data->GetSubChartSetting(data->GetFreq(), slot)->GetParam(0), 20);
  EXPECT_EQ(data->GetSubChartSetting(data->GetFreq(), slot)->GetID(1), 1003);
}

// 8993 inserts below the active chart: the shown sub charts packed, the ones
// from the insert place moved down, the new one chosen in the list (341);
// 8991 on a sub chart changes its indicator through the same list.
TEST_F(KChartChooseTest, AddingInsertsBelowTheActiveChartAndTheListChangesAnIndicator) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int f = data->GetFreq();
  const int ids[] = {1001, 1003, 1005};
  for (int i = 0; i < 6; i++) {
    CSubChartSetting* s = data->GetSubChartSetting(f, i);
    s->SetShown(i < 3);
    if (i < 3) {
      s->SetID(0, 1000);
      s->SetID(1, ids[i]);
    }
  }
  data->SetActivePane(1);
  {
    dlgtest::Driver d({[](HWND dlg) {
      dlgtest::SelectRow(dlg, 1202, 6);  // 1007
      dlgtest::Ok(dlg);
    }});
    EXPECT_TRUE(pane->AddSubChart());
  }
  data = pane->GetKChartModeData();
  std::vector<int> now;
  for (int i = 0; i < 6; i++) now.push_back(data->IsSubChartShown(f, i) ? data->GetSubChartSetting(f, i)->GetID(1) : 0);
  EXPECT_EQ(now, (std::vector<int>{1001, 1007, 1003, 1005, 0, 0}));
  EXPECT_EQ(data->GetActivePane(), 2) << "the new chart is active";
  EXPECT_EQ(data->GetSubChartSetting(f, 1)->GetParam(0), 5) << "1007's first default";

  // 8991 on the new chart: another indicator from the list; Cancel keeps it.
  {
    dlgtest::Driver d({[](HWND dlg) {
      EXPECT_EQ(::SendDlgItemMessageA(dlg, 1202, LB_GETCURSEL, 0, 0), 6);
      dlgtest::SelectRow(dlg, 1202, 1);
      dlgtest::Cancel(dlg);
    }});
    EXPECT_EQ(CEditSubChartCommand().Execute(pane), 0);
  }
  EXPECT_EQ(pane->GetKChartModeData()->GetSubChartSetting(f, 1)->GetID(1), 1007);
  {
    dlgtest::Driver d({[](HWND dlg) {
      dlgtest::SelectRow(dlg, 1202, 1);  // 1002
      dlgtest::Ok(dlg);
    }});
    EXPECT_EQ(CEditSubChartCommand().Execute(pane), 1);
  }
  EXPECT_EQ(pane->GetKChartModeData()->GetSubChartSetting(f, 1)->GetID(1), 1002);

  // Slots 0..4 all shown: no dialog, nothing added.
  data = pane->GetKChartModeData();
  for (int i = 0; i < 5; i++) data->GetSubChartSetting(f, i)->SetShown(TRUE);
  dlgtest::Driver none({});
  EXPECT_FALSE(pane->AddSubChart());
  EXPECT_FALSE(pane->GetKChartModeData()->IsSubChartShown(f, 5));
}

// 8994 keeps the last chart and the news pane's only companion (43525).
TEST_F(KChartChooseTest, RemovingRefusesTheLastChartAndTheNewsPanesCompanion) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  struct Case {
    const char* name;
    bool news;
    int active;
    bool removed;
  } cases[] = {{"the main chart alone", false, 0, false},
               {"the main chart beside the news", true, 0, false},
               {"the news beside the main chart", true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKChartModeData* data = pane->GetKChartModeData();
    const int f = data->GetFreq();
    for (int i = 0; i < 6; i++) data->GetSubChartSetting(f, i)->SetShown(c.news && i == 5);
    data->SetActivePane(c.active);
    EXPECT_EQ(pane->RemoveActiveSubChart(), c.removed ? TRUE : FALSE);
    data = pane->GetKChartModeData();
    EXPECT_TRUE(data->IsMainChartShown(f));
    EXPECT_EQ(data->IsSubChartShown(f, 5) != FALSE, c.news && !c.removed);
  }
}

// The structure and toggle commands the pane runs for 9242..9252: counts of
// charts from the K line's type, the other value scale in every frequency,
// the adjusted twin posted only where there is one.
TEST_F(KChartChooseTest, TypedStructureAndToggleCommands) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  const std::vector<int> freqs = CKChartModeData::SettingFrequencies();
  struct Count {
    int id, shown;
  } counts[] = {{9242, 0}, {9243, 1}, {9247, 5}, {9248, 6}, {9250, 6}};
  for (const Count& c : counts) {
    SCOPED_TRACE(c.id);
    CKChartModeData* data = pane->GetKChartModeData();
    data->SetMainChartTypeAll(6);  // the three-line break has no sub charts: the count brings the K line
    data->SetActivePane(2);
    EXPECT_EQ(pane->ExecuteTypedCommand(c.id), 1);
    data = pane->GetKChartModeData();
    const int f = data->GetFreq();
    int shown = 0;
    for (int i = 0; i < 6; i++) shown += data->IsSubChartShown(f, i) ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    for (int g : freqs) EXPECT_EQ(data->GetMainChartSetting(g)->GetType(), 1) << g;
    EXPECT_EQ(data->GetActivePane(), 0);
  }

  // The value scale: plain and logarithmic swap in every frequency.
  struct Coord {
    int before, after;
  } coords[] = {{1, 2}, {2, 1}};
  for (const Coord& c : coords) {
    CKChartModeData* data = pane->GetKChartModeData();
    data->SetCoordTypeAll(c.before);
    EXPECT_EQ(pane->ExecuteTypedCommand(9251), 1);
    for (int g : freqs) {
      data->SetFreq(g);
      EXPECT_EQ(data->GetCoordType(), c.after) << c.before << " at " << g;
    }
    data->SetFreq(8);
  }

  struct Twin {
    int freq;
    UINT cmd;
  } twins[] = {{8, 8613}, {10, 8615}, {11, 8610}, {13, 8612}, {2, 0}, {14, 0}};
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.freq);
    EXPECT_EQ(CToggleAdjustedCommand::TwinCommand(t.freq), t.cmd);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {}
    CKChartModeData* data = pane->GetKChartModeData();
    const int keep = data->GetFreq();
    data->SetFreq(t.freq);
    EXPECT_EQ(pane->ExecuteTypedCommand(9252), t.cmd ? 1 : 0);
    UINT posted = 0;
    while (::PeekMessage(&msg, pane->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted = LOWORD(msg.wParam);
    EXPECT_EQ(posted, t.cmd);
    data->SetFreq(keep);
  }
}

// A dialog already open: the dialog commands open none and change nothing.
TEST_F(KChartChooseTest, DialogCommandsWaitForAnOpenDialog) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  data->SetActivePane(1);
  std::vector<UINT> refusals;
  CModalGuard::SetMessageFunction([&](CWnd*, UINT nID) { refusals.push_back(nID); });
  int opened = 0;
  {
    CModalGuard open;  // the dialog already up
    dlgtest::Driver d({[&](HWND dlg) {
      opened++;
      dlgtest::Ok(dlg);
    }});
    EXPECT_EQ(CChooseFreqCommand().Execute(pane), 0);
    EXPECT_EQ(CChooseChartTypeCommand().Execute(pane), 0);
    EXPECT_EQ(CEditSubChartCommand().Execute(pane), 0);
    EXPECT_EQ(CEditSubChartParamCommand().Execute(pane), 0);
  }
  CModalGuard::SetMessageFunction(nullptr);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(refusals.size(), 4u);
  EXPECT_EQ(pane->GetKChartModeData()->GetFreq(), 8);
}

}  // namespace
