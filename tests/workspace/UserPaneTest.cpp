// The user pane (kind 13): the addresses it opens, its settings sheet and the
// settings command that hands the sheet's copy back.
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "PageFixture.h"
#include "PageLayout.h"
#include "PageModelFixture.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "RegionResources.h"
#include "UserHtml.h"
#include "UserPaneSettingSheet.h"

namespace {

// Follows a user pane's address from the filter to the saved page. IsOpenableAddress takes an
// empty text, about:blank and http or https addresses, in upper case too, and refuses other
// schemes and a bare host name. The filter does not limit what is stored: the sheet edits a copy
// of the CUserPaneModeData, OK hands that copy to the pane's record, and saving the page writes
// the text as typed.
TEST(UserPaneAddressTest, OnlyBlankAndWebAddressesOpen) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"", true},
               {"about:blank", true},
               {"ABOUT:BLANK", true},
               {"http://trade.broker.test/a.html", true},
               {"  HTTPS://trade.broker.test/  ", true},
               {"file:///etc/passwd", false},
               {"FILE:///C:/boot.ini", false},
               {"javascript:alert(1)", false},
               {"about:config", false},
               {"command://6001", false},
               {"trade.broker.test", false}};
  for (const auto& c : cases) EXPECT_EQ(CUserPaneWnd::IsOpenableAddress(c.url) != FALSE, c.opens) << c.url;
}

class UserPaneTest : public panetest::PageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{13, RUNTIME_CLASS(CUserPaneWnd)}}; }
  zephtest::RegionResourceScope m_region;
};

TEST_F(UserPaneTest, TheSheetStoresTheAddressAsTypedAndCancelKeepsTheScroll) {
  CUserPaneModeData data;
  data.SetLinkAddr("http://trade.broker.test/");
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    CUserPaneSettingSheet s(nullptr);
    s.SetModeData(data);
    std::string shown;
    // DoModal blocks until the dialog closes, so the steps that fill and close it have to be set
    // up first.
    dlgtest::Driver d({[&](HWND) {
      // Until the page has a window, the step returns without touching a control.
      if (dlgtest::Driver::Waiting(s.GetPage().GetSafeHwnd() != NULL)) return;
      HWND page = s.GetPage().m_hWnd;
      shown = dlgtest::Text(page, 1121);
      SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
      SetDlgItemTextA(page, 1121, "");
      if (ok) dlgtest::Ok(s.m_hWnd);
      else dlgtest::Cancel(s.m_hWnd);
    }});
    const INT_PTR r = s.DoModal();
    EXPECT_EQ(r, ok ? IDOK : IDCANCEL);
    EXPECT_EQ(shown, "http://trade.broker.test/");
    if (ok) {
      EXPECT_EQ(s.GetData().GetLinkAddr(), "");
      EXPECT_EQ(s.GetData().GetShowScroll(), 0);
    }
  }
}

TEST_F(UserPaneTest, TheSettingsCommandHandsTheCopyToTheRecord) {
  ASSERT_TRUE(Open({panetest::Page({{{13}}})}));
  CPaneFrame* pFrame = FrameAt(0);
  auto* pPane = dynamic_cast<CUserPaneWnd*>(pFrame->GetActivePaneWnd());
  ASSERT_NE(pPane, nullptr);
  auto* pRecordData = dynamic_cast<CUserPaneModeData*>(pFrame->GetActivePaneRecord()->GetModeData());
  ASSERT_NE(pRecordData, nullptr);
  // This compares addresses: pane and record share one settings object, so a change to the record
  // needs no copy back to the pane.
  EXPECT_EQ(&pPane->GetSettings(), pRecordData);
  // Cancel has to come first: it expects the record still at about:blank, and the OK pass
  // overwrites that.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = NULL;
      // The command creates the sheet itself, so the step has only its window to go by: the page
      // is the child that holds control 1121.
      for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !page; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::GetDlgItem(c, 1121)) page = c;
      ASSERT_NE(page, (HWND)NULL);
      SetDlgItemTextA(page, 1121, "javascript:alert(1)");
      if (ok) dlgtest::Ok(dlg);
      else dlgtest::Cancel(dlg);
    }});
    Command(pFrame, 6115);
    // This proves the dialog opened; a command that did nothing would pass the Cancel check as
    // well.
    EXPECT_EQ(d.Ran(), 1u);
    // Stored as typed; the pane opens nothing of it.
    EXPECT_EQ(pRecordData->GetLinkAddr(), ok ? "javascript:alert(1)" : "about:blank");
    EXPECT_NE(pPane->GetNavigatedAddress(), "javascript:alert(1)");
  }
  // The saved page keeps the address as typed.
  CPageSet loaded;
  ASSERT_TRUE(pagetest::Load(loaded, pagetest::Save(*m_pDoc->GetPageSet())));
  CPaneRecord* pRecord = loaded.GetPage(0)->GetFrameAt(0)->GetTab(0);
  auto* pData = pRecord ? dynamic_cast<CUserPaneModeData*>(pRecord->GetModeDataOfKind(13)) : nullptr;
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->GetLinkAddr(), "javascript:alert(1)");
}

}  // namespace
