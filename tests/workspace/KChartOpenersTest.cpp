// Who opens the K-chart settings sheet: the pane's 6115 (all pages) and 8555
// (the indicator pages), its indicator settings (the overlay page), the pane
// frame's 7105 and 7106 by the ShowPan flags. OK hands the pane a changed
// copy; Cancel and a sheet without a page change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afxdlgs.h>

#include "DialogDriver.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "ModalGuard.h"
#include "PageFixture.h"
#include "PaneFrame.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

namespace {

class KChartOpenersTest : public panetest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    CModalGuard::SetMessageFunction([this](CWnd*, UINT nID) { refusals.push_back(nID); });
    ASSERT_TRUE(Open({panetest::Page({{{10}}})}));
    frame = FrameAt(0);
    ASSERT_NE(frame, nullptr);
    m_pPage->ActivateFrame(frame);
  }
  void TearDown() override {
    CModalGuard::SetMessageFunction(nullptr);
    PageFixture::TearDown();
  }
  std::map<int, CRuntimeClass*> Classes() override { return {{10, RUNTIME_CLASS(CKChartPaneWnd)}}; }
  CKChartModeData& Settings() { return *dynamic_cast<CKChartModeData*>(frame->GetActiveRecord()->GetModeData()); }
  CKChartPaneWnd& Pane() { return *dynamic_cast<CKChartPaneWnd*>(frame->GetActivePane()); }

  // What a run of the sheet showed: its pages' templates and whether it had
  // the default buttons; the step then toggles ShowPan flag 2 on the overlay
  // page (when shown) and ends with the button given.
  struct Seen {
    std::vector<int> templates;
    bool defaults = false;
    bool ran = false;
  };
  Seen Run(std::function<void()> open, int nEnd) {
    Seen seen;
    dlgtest::Driver d({[&](HWND dlg) {
      seen.ran = true;
      CWnd* pWnd = CWnd::FromHandlePermanent(dlg);
      auto* sheet = dynamic_cast<CPropertySheet*>(pWnd);
      if (sheet) {
        for (int i = 0; i < sheet->GetPageCount(); i++)
          seen.templates.push_back(int(size_t(sheet->GetPage(i)->m_psp.pszTemplate)));
        for (int i = 0; i < sheet->GetPageCount(); i++)
          if (size_t(sheet->GetPage(i)->m_psp.pszTemplate) == 320) {
            sheet->SetActivePage(i);
            HWND page = sheet->GetPage(i)->m_hWnd;
            ::CheckDlgButton(page, 1195, ::IsDlgButtonChecked(page, 1195) ? BST_UNCHECKED : BST_CHECKED);
            dlgtest::Click(page, 1195);
          }
      }
      seen.defaults = ::GetDlgItem(dlg, 5052) != NULL;
      zwin::WriteWindowPng(dlg, "/tmp/skchart/opened.png");
      dlgtest::Click(dlg, nEnd);
    }});
    open();
    return seen;
  }
  void Command(UINT nID) { frame->SendMessage(WM_COMMAND, nID, 0); }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  std::vector<UINT> refusals;
  CPaneFrame* frame = nullptr;
};

TEST_F(KChartOpenersTest, EachOpenerShowsItsPages) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::vector<int> templates;
    bool defaults;
  } cases[] = {
      {"6115", [this] { Pane().SendMessage(WM_COMMAND, 6115, 0); }, {318, 319, 320, 321}, true},
      {"8555", [this] { Pane().SendMessage(WM_COMMAND, 8555, 0); }, {320, 321}, true},
      {"indicators", [this] { Pane().OpenIndicatorSettings(); }, {320}, false},
      {"7105", [this] { Command(7105); }, {319}, false},
      {"7106", [this] { Command(7106); }, {320, 321}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Seen seen = Run(c.open, IDCANCEL);
    EXPECT_TRUE(seen.ran);
    EXPECT_EQ(seen.templates, c.templates);
    EXPECT_EQ(seen.defaults, c.defaults);
    EXPECT_EQ(Settings().GetShowPan(2), 1) << "Cancel changes nothing";
  }
}

TEST_F(KChartOpenersTest, OkHandsThePaneTheChangedCopy) {
  Settings().GetMainChartSetting(8)->SetPaneState(3);
  const Seen seen = Run([this] { Pane().SendMessage(WM_COMMAND, 6115, 0); }, IDOK);
  EXPECT_TRUE(seen.ran);
  EXPECT_EQ(Settings().GetShowPan(2), 0);
  EXPECT_EQ(Settings().GetMainChartSetting(8)->GetPaneState(), 1) << "the sheet opened on normal panes";
  EXPECT_EQ(Run([this] { Command(7106); }, IDCANCEL).templates, (std::vector<int>{321}))
      << "ShowPan 2 is off now: 7106 shows the sub-chart page alone";
  Settings().SetShowPan(3, 0);
  EXPECT_FALSE(Run([this] { Command(7106); }, IDCANCEL).ran) << "and with ShowPan 3 off no page at all";
  EXPECT_EQ(Settings().GetShowPan(2), 0);
}

TEST_F(KChartOpenersTest, NothingOpensWhereTheRulesSayNot) {
  // A comparison chart (type 4) has no overlay settings of its own.
  Settings().SetMainChartTypeAll(4);
  EXPECT_FALSE(Run([this] { Pane().OpenIndicatorSettings(); }, IDCANCEL).ran);
  Settings().SetMainChartTypeAll(0);
  Settings().SetActivePane(2);
  EXPECT_FALSE(Run([this] { Pane().OpenIndicatorSettings(); }, IDCANCEL).ran);
  // ShowPan 1 off: 7105 has no page; the sheet is not run.
  Settings().SetShowPan(1, 0);
  EXPECT_FALSE(Run([this] { Command(7105); }, IDCANCEL).ran);
  // A second modal dialog is refused by the guard.
  Settings().SetShowPan(1, 1);
  CModalGuard outer;
  EXPECT_FALSE(Run([this] { Pane().SendMessage(WM_COMMAND, 6115, 0); }, IDCANCEL).ran);
  EXPECT_FALSE(Run([this] { Command(7105); }, IDCANCEL).ran);
  EXPECT_EQ(refusals, (std::vector<UINT>{35077, 35077}));
}

}  // namespace
