// The history schedule window: the exchanges the service names and their
// symbol types in the task panel, a type's groups in the list with their
// row controls, the row menu's commands and when each is offered, and a
// download's state, progress and completion on its row.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include <VeltProxy.h>
#include <VeltSim.h>

#include "../sim/SimTestSupport.h"
#include "AppRegistryManager.h"
#include "HistFakeService.h"
#include "HistDialogEnv.h"
#include "HistScheduler.h"
#include "HistorySchedule.h"
#include "XmlDoc.h"

namespace {

const char* const kSchedule = R"(<Configuration><HistData>
  <Exch ID="1" WeekDay="1,7">
    <Symbol Type="1" Name="stocks">
      <SchGroup ID="3" Name="night" Time="23:00-06:00"><TA ID="4" FreqType="8"/></SchGroup>
      <SchGroup ID="2" Name=""><TA ID="4" FreqType="9"/></SchGroup>
    </Symbol>
    <Symbol Type="2" Name="indices"><SchGroup ID="1" Name="day" Time="15:00-17:00"/></Symbol>
  </Exch>
  <Exch ID="99"><Symbol Type="1" Name="unknown"/></Exch>
</HistData></Configuration>)";

// The window on a schedule of its own instead of the configuration's.
class TestScheduleDlg : public CHistScheduleDlg {
 protected:
  BOOL LoadScheduler() override {
    CXmlDoc doc;
    return doc.LoadStringA(kSchedule) && GetScheduler()->LoadFrom(doc);
  }
};

class HistScheduleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    VeltAttachMarket(m_market);
  }
  void TearDown() override {
    m_dlg.reset();
    VeltAttachMarket(nullptr);
  }
  std::string Cell(int row, int column) { return std::string(m_dlg->GetList().GetItemText(row, column)); }
  void PumpUntilIdle(CHistSchGroup* group) {
    for (int i = 0; i < 2000 && group->GetDownload(); i++) {
      MSG m;
      while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
      if (group->GetDownload()) ::Sleep(1);
    }
  }

  zephtest::HistDialogEnv m_env;
  std::shared_ptr<sim::Market> m_market;
  std::unique_ptr<TestScheduleDlg> m_dlg = std::make_unique<TestScheduleDlg>();
};

TEST_F(HistScheduleDlgTest, ThePanelListsTheNamedExchangesAndTheFirstTypesGroupsFillTheList) {
  ASSERT_EQ(m_dlg->StartScheduler(), 1);
  ASSERT_TRUE(::IsWindow(m_dlg->m_hWnd));
  EXPECT_FALSE(m_dlg->IsWindowVisible()) << "made for the notices, shown on 1933";
  CScheduleTaskPanel& panel = m_dlg->GetTaskPanel();
  ASSERT_EQ(panel.GetGroupCount(), 1) << "exchange 99 is not the service's";
  CXTPTaskPanelGroup* group = panel.GetAt(0);
  EXPECT_EQ(group->GetID(), 10140u);
  ASSERT_EQ(group->GetItemCount(), 2);
  EXPECT_EQ(group->GetAt(1)->GetID(), 10142u);
  EXPECT_STREQ(group->GetAt(1)->GetCaption(), "indices");

  // Type 1 is shown: its groups by order, each with a bar and a menu button.
  CPrgListCtrl& list = m_dlg->GetList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(Cell(0, 0), "GroupID 2");
  EXPECT_EQ(Cell(1, 0), "night");
  EXPECT_EQ(Cell(1, 4), std::string(zephtest::LoadText(37119))) << "off until switched on";
  EXPECT_EQ(Cell(1, 1), "  ");
  EXPECT_EQ(Cell(1, 2), "  ") << "never completed";
  ASSERT_NE(list.GetBar(1), nullptr);
  EXPECT_NE(list.GetDlgItem(CPrgListCtrl::kFirstButton + 1), nullptr);

  // Another type, then the same one again (no rebuild).
  m_dlg->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(group->GetAt(1)));
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(Cell(0, 0), "day");
  CProgressCtrl* bar = list.GetBar(0);
  m_dlg->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(group->GetAt(1)));
  EXPECT_EQ(list.GetBar(0), bar);
}

TEST_F(HistScheduleDlgTest, TheRowMenuOffersWhatTheGroupAllowsAndADownloadShowsOnItsRow) {
  zephtest::FakeService service;
  service.m_steps = {{4, 3}};
  service.m_holdStep = 1;
  ASSERT_EQ(m_dlg->StartScheduler(), 1);
  CHistSchGroup* night = m_dlg->GroupAt(1);
  ASSERT_NE(night, nullptr);
  const struct {
    UINT id;
    BOOL off, on;  // offered with the policy 0, 1 (no download)
  } cases[] = {{1945, TRUE, TRUE}, {1946, FALSE, FALSE}, {1947, TRUE, FALSE}, {1948, FALSE, TRUE}, {1949, FALSE, TRUE}};
  for (const auto& c : cases) {
    night->LoadPolicy(0);
    EXPECT_EQ(m_dlg->IsGroupCommandEnabled(c.id, night), c.off) << c.id;
    night->LoadPolicy(1);
    EXPECT_EQ(m_dlg->IsGroupCommandEnabled(c.id, night), c.on) << c.id;
  }

  m_dlg->RunGroupCommand(1945, night);  // update now
  service.WaitHeld();
  EXPECT_EQ(Cell(1, 4), std::string(zephtest::LoadText(37116)));
  for (const auto& c : cases) EXPECT_EQ(m_dlg->IsGroupCommandEnabled(c.id, night), c.id == 1946) << c.id;
  MSG m;
  while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
  EXPECT_EQ(m_dlg->GetList().GetBar(1)->GetPos(), 1) << "the first step's progress";
  EXPECT_EQ(static_cast<int>(m_dlg->GetList().GetBar(1)->SendMessage(PBM_GETRANGE, FALSE)), 3);

  m_dlg->RunGroupCommand(1946, night);  // cancel
  PumpUntilIdle(night);
  EXPECT_EQ(night->GetDownload(), nullptr) << "the stop's notice was handled";
  EXPECT_EQ(Cell(1, 2), "  ") << "stopped: not stamped";
  EXPECT_EQ(m_dlg->GetList().GetBar(1)->GetPos(), 0);

  // Switching off writes the policy; the row says so.
  m_dlg->RunGroupCommand(1948, night);
  EXPECT_EQ(night->GetPolicy(), 0);
  EXPECT_EQ(Cell(1, 4), std::string(zephtest::LoadText(37119)));
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  EXPECT_EQ(reg.GetProfileInt("HistPolicy", "1,1,3", 9), 0u);
}

}  // namespace
