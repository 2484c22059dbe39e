// The trade settings in the running program, over the install image's
// simulated broker: the trade menu lists its command items; 6423 edits a copy
// that only OK puts back; 6424's blocked products then stop an order from the
// trade pane before it reaches the broker; the account list is the frame
// manager's from its start.
#include <gtest/gtest.h>
#include <windows.h>
#include <afxdlgs.h>

#include <vector>

#include <DealMgr.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <QuillSim.h>
#include <TradeView.h>
#include <sim/Broker.h>

#include "DialogDriver.h"
#include "TradeFrameFixture.h"
#include "settings/TradeMenuCommands.h"

namespace {

using tradeframe::Pump;

class TradeSettingsRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADESETTINGS"; }
  static HWND Page(HWND sheet, int index) {
    ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static void Click(HWND page, int id) { ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
};

TEST_F(TradeSettingsRunTest, TheMenusSettingsReachTheLibraryOnlyThroughOk) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  EXPECT_NE(m_mgr.GetAccountMgr(), nullptr);
  std::vector<UINT> codes;
  for (const TradeMenuCommand& c : GetTradeMenuCommands("SIMS")) codes.push_back(c.nCode);
  EXPECT_EQ(codes, (std::vector<UINT>{6423, 6424, 11074}));

  CTPSettingType* stock = DealMgr()->GetTradeSetting()->GetTPSettingType(0);
  stock->SetRTBSType(0);
  // Cancel leaves the library's settings.
  {
    dlgtest::Driver d({[](HWND sheet) {
                         Click(Page(sheet, 0), 1163);
                         dlgtest::Cancel(sheet);
                       }});
    f->SendMessage(WM_COMMAND, 6423);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(stock->GetRTBSType(), 0);
  {
    dlgtest::Driver d({[](HWND sheet) {
                         Click(Page(sheet, 0), 1162);
                         dlgtest::Ok(sheet);
                       }});
    f->SendMessage(WM_COMMAND, 6423);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(stock->GetRTBSType(), 1);

  // Blocked products: the switch set in the sheet, 2330.TW on the list.
  CTradeSafeSetting& safe = *DealMgr()->GetTradeSetting()->m_pSafeSetting;
  CStringArray blocked;
  blocked.Add("2330.TW");
  safe.SetArNoProd(blocked);
  safe.m_nStockSwitch = 0;
  {
    dlgtest::Driver d({[](HWND sheet) {
                         Click(Page(sheet, 0), 1185);
                         dlgtest::Ok(sheet);
                       }});
    f->SendMessage(WM_COMMAND, 6424);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(safe.m_nStockSwitch, 0x10);
  SendFromPane(f);
  Pump();
  EXPECT_TRUE(QuillSimBroker()->Orders("0012345").empty()) << "a blocked product is not sent";
  safe.m_nStockSwitch = 0;
  SendFromPane(f);
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
}

}  // namespace
