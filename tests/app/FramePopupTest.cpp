// The frame manager's popups on the headless display: the message popup's
// kinds and the clicks on it, a logout replacing an upgrade popup, the
// upgrade offers and the forced-update flag, the order notices (which become
// notices, how they stack, what clicks do, how one looks) and the tray icons.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BrokerSettingsScope.h"
#include "DialogDriver.h"
#include "TradeStartDlg.h"
#include "FrameMgr.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "Order.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"
#include "zwin/Utf8.h"
#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>

namespace {

std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

CXTPPopupItem* FindItem(CXTPPopupControl* popup, int id) {
  for (int i = 0; i < popup->GetItemCount(); ++i)
    if (popup->GetItem(i)->GetID() == id) return popup->GetItem(i);
  return nullptr;
}

void ClickItem(CXTPPopupItem* item) {
  ASSERT_NE(item, nullptr);
  CXTPPopupControl* popup = item->GetPopupControl();
  const CPoint p = item->GetRect().TopLeft() + CSize(2, 2);
  popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// The commands the manager posted to itself, taken off its queue.
std::vector<UINT> PostedCommands(HWND hWnd) {
  std::vector<UINT> ids;
  MSG msg;
  while (::PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
  return ids;
}

class FramePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("POPUPTEST");
    ASSERT_TRUE(m_mgr.CreateMgr());
    CFrameMgr::PopupProfile profile;
    profile.actReportAuto = [this] { return m_auto; };
    profile.actReportWarn = [this] { return m_warn; };
    profile.actReportStyle = [this] { return m_style; };
    profile.showPopup = [this] { return m_showPopup; };
    profile.setSysMsgShown = [this](UINT n) { m_shown = n; };
    profile.setSysMsgRead = [this](UINT n) { m_read = n; };
    m_mgr.SetPopupProfile(profile);
    zdisplay::headless::Reset();
  }
  void TearDown() override {
    m_mgr.DestroyPopupObjects();
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  CXTPPopupControl* Popup() { return m_mgr.GetMessagePopup(); }
  COrder Order(int flags, char side = 'B') {
    COrder o;
    o.m_nDealKind = 0;
    o.m_nReportFlag = flags;
    o.m_cBS = side;
    o.m_strSymbolID = "2330.TW";
    o.m_strSymbolName = "台積電";
    o.m_strOrderNo = "A0001";
    o.m_strOrderID = "123456";
    o.m_nVol = 2;
    o.m_dPrice = 612.5;
    o.m_tCreate = o.m_tConfirm = 1766131200;
    return o;
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  int m_auto = 0x02, m_warn = 0x03, m_style = 0, m_showPopup = 1;
  UINT m_shown = 7, m_read = 7;
  CFrameMgr m_mgr;
};

TEST_F(FramePopupTest, TheMessagePopupsKindsTheirSizesSubjectsAndLinks) {
  struct Case {
    int kind;
    const char* link;
    int height;
    int linkLeft;  // -1: no link row
    UINT linkText;  // 0: the link text itself
  } cases[] = {
      {0, "", 130, -1, 0},
      {1, "下載", 170, 112, 0},
      {2, "SYS,12,title", 170, 112, 37065},  // the header is data
      {3, "", 170, 112 - 38, 37065},         // no link text: the default text, shifted left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CPopupSettings& s = m_mgr.GetPopupSettings(0);
    s.nKind = c.kind;
    s.strLink = c.link;
    s.strMessage = "內容";
    s.nLinkID = 7000 + c.kind;
    ASSERT_EQ(m_mgr.ShowMessagePopup(), 1);
    EXPECT_EQ(m_mgr.ShowMessagePopup(), 0) << "not while its window is open";
    EXPECT_EQ(Popup()->GetPopupSize(), CSize(300, c.height));
    s.strVersion = "3.3.0";
    m_mgr.CloseMessagePopup();
    ASSERT_EQ(m_mgr.ShowMessagePopup(), 1);
    // The offered version stands after the upgrade's subject.
    EXPECT_EQ(Popup()->GetItem(1)->GetCaption(),
              zephtest::LoadText(37027 + c.kind) + (c.kind == 1 ? zephtest::LoadText(37032) + "3.3.0" : CString()));
    CXTPPopupItem* link = FindItem(Popup(), 7000 + c.kind);
    if (c.linkLeft < 0) {
      EXPECT_EQ(link, nullptr);
    } else {
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->GetRect().left, c.linkLeft);
      EXPECT_EQ(link->GetCaption(), c.linkText ? zephtest::LoadText(c.linkText) : CString(c.link));
      EXPECT_TRUE(link->IsHyperLink());
    }
    ASSERT_NE(m_mgr.GetMessageEdit(), nullptr);
    CString text;
    m_mgr.GetMessageEdit()->GetWindowText(text);
    EXPECT_EQ(text, CString("內容"));
    m_mgr.CloseMessagePopup();
    EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
  }
  // A system message while the user turned them off: nothing, and success.
  m_showPopup = 0;
  m_mgr.GetPopupSettings(0).nKind = 2;
  EXPECT_EQ(m_mgr.ShowMessagePopup(), 1);
  EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
  // Without its control every show is 0.
  m_mgr.DestroyPopupObjects();
  m_mgr.GetPopupSettings(0).nKind = 0;
  EXPECT_EQ(m_mgr.ShowMessagePopup(), 0);
  EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
}

TEST_F(FramePopupTest, ALogoutClosesAnOpenUpgradePopupAndItsLinkLogsInAgain) {
  CAppInfo* app = new CAppInfo;
  app->m_strName = "peloWend";
  app->m_strKeyName = "POPUPTEST";
  app->m_strVersion = "3.2.1";
  app->m_nAvailable = 1;
  ASSERT_TRUE(m_mgr.GetAppList()->AddApp(1900, app));
  EXPECT_EQ(m_mgr.UpgradeInfoUpdate({{"POPUPTEST", "3.2.2", "CHT", "https://up.example/p.zip", ""}}), 1);
  ASSERT_FALSE(m_mgr.IsMessagePopupClosed());
  EXPECT_EQ(m_mgr.GetPopupSettings(0).nKind, 1);
  EXPECT_EQ(Popup()->GetItem(1)->GetCaption(), zephtest::LoadText(37028) + zephtest::LoadText(37032) + "3.2.2");
  EXPECT_NE(FindItem(Popup(), 6623), nullptr) << "the link of download state 0";

  EXPECT_EQ(m_mgr.ShowPopupLogout("此帳號已在其他電腦登入。"), 1);
  EXPECT_NE(m_log.Text().find("ShowPopupLogout: Another popup is not closed"), std::string::npos);
  ASSERT_FALSE(m_mgr.IsMessagePopupClosed());
  EXPECT_EQ(m_mgr.GetPopupSettings(0).nKind, 3);
  EXPECT_EQ(m_mgr.GetPopupSettings(0).nShowDelay, 0u);
  CXTPPopupItem* link = FindItem(Popup(), 6540);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetRect().left, 112 - 38);
  EXPECT_EQ(link->GetCaption(), zephtest::LoadText(37067));
  PostedCommands(m_mgr.m_hWnd);
  ClickItem(link);
  EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
  EXPECT_EQ(m_mgr.GetMessageEdit(), nullptr);
  EXPECT_EQ(PostedCommands(m_mgr.m_hWnd), (std::vector<UINT>{1940}));
}

TEST_F(FramePopupTest, ASystemMessagesNumberIsKeptOnlyWhenItIsOne) {
  // The page opens in the platform's browser (a classes hive of this test's own), which records it headless.
  zephtest::TempDir machine;
  zephtest::ScopedEnv machineDir{"ZEPH_MACHINE_DIR", machine.path()};
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  struct Case {
    const char* header;
    UINT kept;
  } cases[] = {{"SYS,42,維護公告", 42}, {"SYS,0,x", 7}, {"SYS,-1,x", 7}, {"SYS", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    m_shown = m_read = 7;
    zdisplay::headless::Reset();
    ASSERT_EQ(m_mgr.ShowSysMsgPopup(c.header, "https://msg.example/m/1", "01/05 09:00 維護\n"), 1);
    EXPECT_EQ(m_mgr.GetPopupSettings(0).nShowDelay, 0u);
    ClickItem(FindItem(Popup(), 6541));
    zephtest::PumpMessages();
    EXPECT_EQ(m_shown, c.kept);
    EXPECT_EQ(m_read, c.kept);
    const auto loads = zdisplay::headless::Recorded().webLoads;
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].request.uri, "https://msg.example/m/1");
    EXPECT_TRUE(loads[0].request.headers.empty()) << "no header lines for another host";
    while (HWND h = FindWindowA("IEFrame", nullptr)) DestroyWindow(h);
  }
  CoUninitialize();
}

TEST_F(FramePopupTest, UpgradeOffersAreComparedByNumberAndAnyOfferShowsThePopup) {
  struct Case {
    const char* offered;
    int newer;
    bool recorded;
  } cases[] = {{"1.10.2", 1, true}, {"1.2.10", 0, true}, {"1.2.9", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    m_mgr.GetAppList()->RemoveAllApps();
    CAppInfo* app = new CAppInfo;
    app->m_strKeyName = "POPUPTEST";
    app->m_strVersion = "1.2.10";
    app->m_nAvailable = 1;
    ASSERT_TRUE(m_mgr.GetAppList()->AddApp(1900, app));
    EXPECT_EQ(m_mgr.UpgradeInfoUpdate({{"POPUPTEST", c.offered, "CHT", "https://up.example/p.zip", "修正"}}), c.newer);
    EXPECT_EQ(CString(app->m_header.szVersion) == c.offered, c.recorded);
    EXPECT_FALSE(m_mgr.IsMessagePopupClosed()) << "every offer shows the popup";
    EXPECT_EQ(m_mgr.GetPopupSettings(0).strMessage, CString("修正"));
    m_mgr.CloseMessagePopup();
  }
  // The document form records without a popup.
  m_mgr.GetAppList()->RemoveAllApps();
  CAppInfo* app = new CAppInfo;
  app->m_strName = "peloWend";
  app->m_strVersion = "3.2.1";
  app->m_nAvailable = 1;
  ASSERT_TRUE(m_mgr.GetAppList()->AddApp(1900, app));
  EXPECT_EQ(m_mgr.LoadUpgradeInfo("<Data><peloWend><Version Lang=\"CHT\" Ver=\"3.3.0\" Url=\"u\"/></peloWend></Data>"), 1);
  EXPECT_EQ(CString(app->m_header.szVersion), CString("3.3.0"));
  EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
}

// A trade login refused for an upgrade hands over the offer document: the
// offer is recorded, then the notice asks.
TEST_F(FramePopupTest, AForcedUpdateWithAnOfferDocumentRecordsTheOfferThenShowsTheNotice) {
  m_mgr.GetAppList()->RemoveAllApps();
  CAppInfo* app = new CAppInfo;
  app->m_strName = "peloWend";
  app->m_strVersion = "3.2.1";
  app->m_nAvailable = 1;
  ASSERT_TRUE(m_mgr.GetAppList()->AddApp(1900, app));
  CString recordedWhenAsked;
  dlgtest::Driver d({[&](HWND h) {
    recordedWhenAsked = app->m_header.szVersion;
    dlgtest::Cancel(h);
  }});
  m_mgr.ForcedUpdate("<Data><peloWend><Version Lang=\"CHT\" Ver=\"3.4.0\" Url=\"https://up.sim/p.zip\"/></peloWend></Data>");
  EXPECT_EQ(d.Ran(), 1u) << "the notice";
  EXPECT_EQ(recordedWhenAsked, CString("3.4.0"));
  EXPECT_TRUE(m_mgr.IsForcedUpdatePending());
  // A bare address is no document: nothing recorded.
  app->m_header.szVersion[0] = 0;
  dlgtest::Driver d2({[](HWND h) { dlgtest::Cancel(h); }});
  m_mgr.ForcedUpdate("http://update.sim/peloWend");
  EXPECT_EQ(CString(app->m_header.szVersion), CString(""));
}

TEST_F(FramePopupTest, TheForcedUpdateFlagIsSetByTheNoticeAndClearedByALoginOrTheInstaller) {
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    EXPECT_EQ(m_mgr.ShowUpgradeNotice(), IDCANCEL);
  }
  EXPECT_TRUE(m_mgr.IsForcedUpdatePending());
  m_mgr.ShowConnState(1, "");
  EXPECT_TRUE(m_mgr.IsForcedUpdatePending()) << "a login under way is no login";
  m_mgr.ShowConnState(2, "");
  EXPECT_FALSE(m_mgr.IsForcedUpdatePending());
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    m_mgr.ShowUpgradeNotice();
  }
  ASSERT_TRUE(m_mgr.IsForcedUpdatePending());
  {
    // No such file: told, and nothing kept.
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_FALSE(m_mgr.UpgradeInstall("/nonexistent/setup.exe", FALSE, nullptr));
    EXPECT_FALSE(d.TimedOut());
  }
  EXPECT_TRUE(m_mgr.IsForcedUpdatePending());
  zephtest::TempDir dir;
  const std::string setup = dir.path() + "/setup.exe";
  FILE* f = fopen(setup.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  PostedCommands(m_mgr.m_hWnd);
  EXPECT_TRUE(m_mgr.UpgradeInstall(setup.c_str(), FALSE, nullptr));
  EXPECT_FALSE(m_mgr.IsForcedUpdatePending());
  EXPECT_EQ(PostedCommands(m_mgr.m_hWnd), (std::vector<UINT>{1942})) << "the program closes to install";
}

TEST_F(FramePopupTest, WhichOrderReportsBecomeNotices) {
  struct Case {
    int flags;
    int autoFlags, warn;
    int result;
    bool shown;
  } cases[] = {
      {0x01, 0x02, 0x03, 1, true},
      {0x01, 0x00, 0x03, 1, false},  // notices off
      {0x01, 0x02, 0x02, 1, false},  // no warnings of orders
      {0x04, 0x02, 0x01, 1, false},  // no warnings of fills
      {0x02, 0x02, 0x03, 0, false},  // a price change is shown only when it failed
      {0x02 | 0x80, 0x02, 0x03, 1, true},
      {0x800, 0x02, 0x03, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    m_auto = c.autoFlags;
    m_warn = c.warn;
    const COrder order = Order(c.flags);
    EXPECT_EQ(m_mgr.OnOrderReport(&order), c.result);
    EXPECT_EQ(m_mgr.GetOrderPopups().size(), c.shown ? 1u : 0u);
    if (c.result == 0) {
      EXPECT_NE(m_log.Text().find("msn msg be filtered!!"), std::string::npos);
    }
    if (!m_mgr.GetOrderPopups().empty()) m_mgr.GetOrderPopups().back()->Close();
    EXPECT_TRUE(m_mgr.GetOrderPopups().empty()) << "a closed notice leaves the list";
  }
  // A failed price change says so in its headline.
  COrderNoticeText text;
  const COrder failed = Order(0x02 | 0x80);
  ASSERT_EQ(m_mgr.GetReportContent(&failed, &text, 0), 1);
  EXPECT_EQ(text.strHeadline, zephtest::LoadText(37254) + zephtest::LoadText(37169));
  // Fills: whole or partial by the volumes.
  COrder fill = Order(0x04);
  fill.m_nVol = 5, fill.m_nCancelVol = 1, fill.m_nMatchVol = 4;
  ASSERT_EQ(m_mgr.GetReportContent(&fill, &text, 0), 1);
  EXPECT_EQ(text.strHeadline, zephtest::LoadText(37256));
  fill.m_nMatchVol = 3;
  m_mgr.GetReportContent(&fill, &text, 0);
  EXPECT_EQ(text.strHeadline, zephtest::LoadText(37257));
  // A fill report's price is its fill price.
  EXPECT_NE(text.strDetail.Find("612.50"), -1) << (LPCSTR)text.strDetail;
  // A change that leaves the volume is a change of price: the order at its
  // new price, no "more 0"; a change of volume tells the change.
  COrder priced = Order(0x40);
  priced.m_strStateText = "改價成功";
  priced.m_dPrice = 615;
  priced.m_nPriceDecimal = 2;
  ASSERT_EQ(m_mgr.GetReportContent(&priced, &text, 0), 1);
  EXPECT_EQ(text.strHeadline, CString("改價成功"));
  EXPECT_NE(text.strDetail.Find("615.00"), -1) << (LPCSTR)text.strDetail;
  EXPECT_EQ(text.strDetail.Find(zephtest::LoadText(37243)), -1) << (LPCSTR)text.strDetail;
  COrder more = Order(0x40);
  more.m_nChangeVol = 1;
  ASSERT_EQ(m_mgr.GetReportContent(&more, &text, 0), 1);
  EXPECT_NE(text.strDetail.Find(zephtest::LoadText(37243) + "1"), -1) << (LPCSTR)text.strDetail;
  COrder unknown = Order(0x01);
  unknown.m_nDealKind = 7;
  EXPECT_EQ(m_mgr.ShowActWarnning(new COrder(unknown), 0), 0);
  EXPECT_NE(m_log.Text().find("CFrameMgr::GetReportContent() fali!!"), std::string::npos);
}

// An order notice's words are the region's: the kind of trade (or, abroad,
// the side), the unit and the money, in either edition's code page.
TEST_F(FramePopupTest, ANoticesWordsAreTheRegions) {
  const struct {
    bool simplified;
    int deal, flags;
    char side;
    std::vector<const char8_t*> words;
  } cases[] = {
      {false, 0, 0x04, 'B', {u8"整股", u8"張", u8"元"}}, {true, 0, 0x04, 'B', {u8"整股", u8"张", u8"元"}},
      {false, 4, 0x01, 'S', {u8"賣"}},                   {true, 4, 0x01, 'S', {u8"卖"}},
      {true, 4, 0x01, 'B', {u8"买"}},                    {true, 1, 0x01, 'B', {u8"口", u8"点"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.simplified ? "CN " : "TW ") << c.deal << c.side);
    zephtest::RegionResourceScope region(c.simplified);
    const unsigned cp = c.simplified ? 936 : 950;
    zwin::SetAnsiCodePage(cp);
    COrder order = Order(c.flags, c.side);
    order.m_nDealKind = c.deal;
    order.m_nMatchVol = order.m_nVol;
    COrderNoticeText text;
    const int made = m_mgr.GetReportContent(&order, &text, 0);
    zwin::SetAnsiCodePage(950);
    ASSERT_EQ(made, 1);
    for (const char8_t* w : c.words)
      EXPECT_NE(std::string(text.strDetail).find(zwin::FromUtf8(reinterpret_cast<const char*>(w), cp)), std::string::npos)
          << zwin::ToUtf8(std::string(text.strDetail), cp);
  }
}

// A report status the service marks as not told (notice 0) is filtered; its
// other statuses, and a service without the settings, are told.
TEST_F(FramePopupTest, AStatusTheServiceDoesNotTellIsFiltered) {
  zephtest::BrokerSettingsScope broker(
      "<Service id='SIMX' type='3' markets='3'>"
      "<ReportStatus list='1' code='10' flags='1'/><ReportStatus list='1' code='11' flags='1' notice='0'/>"
      "<ReportStatus list='2' code='11' flags='1'/></Service>");
  ASSERT_TRUE(broker.ok());
  const struct {
    const char* tsid;
    int deal, code;
    int result;
  } cases[] = {{"SIMX", 0, 10, 1}, {"SIMX", 0, 11, 0}, {"SIMX", 1, 11, 1}, {"NONE", 0, 11, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tsid << " " << c.deal << "/" << c.code);
    COrder order = Order(0x01);
    order.m_strTSID = c.tsid;
    order.m_nDealKind = c.deal;
    order.m_nBrokerState = c.code;
    EXPECT_EQ(m_mgr.OnOrderReport(&order), c.result);
    EXPECT_EQ(m_mgr.GetOrderPopups().size(), c.result ? 1u : 0u);
    if (!m_mgr.GetOrderPopups().empty()) m_mgr.GetOrderPopups().back()->Close();
  }
}

TEST_F(FramePopupTest, InTheDialogStyleNoticesGoToTheActReportWindowWhich1482Toggles) {
  ASSERT_TRUE(m_mgr.CreateTrayIcon());
  CWinActReportDlg* dlg = m_mgr.GetActReportDlg();
  ASSERT_NE(dlg, nullptr);
  m_style = 0x02;
  const COrder order = Order(0x01);
  EXPECT_EQ(m_mgr.OnOrderReport(&order), 1);
  EXPECT_TRUE(m_mgr.GetOrderPopups().empty()) << "no popup in the dialog style";
  ASSERT_EQ(dlg->GetCount(), 1);
  EXPECT_EQ(dlg->GetOrder(0)->m_strOrderID, CString("123456")) << "the window keeps the copy";
  EXPECT_NE(dlg->GetLine(0).Find(zephtest::LoadText(37255)), -1);
  EXPECT_NE(m_log.Text().find("CFrameMgr::ShowActWarnning show DLG!!"), std::string::npos);
  // The first show puts it topmost in the corner of the work area.
  RECT work;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  CRect rc;
  dlg->GetWindowRect(&rc);
  EXPECT_EQ(rc.BottomRight(), CPoint(work.right, work.bottom));
  EXPECT_TRUE(::GetWindowLongA(dlg->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(m_mgr.SendMessage(WM_USER + 458), 1);
  EXPECT_FALSE(dlg->IsWindowVisible());
  m_mgr.SendMessage(WM_USER + 458);
  EXPECT_TRUE(dlg->IsWindowVisible());
}

TEST_F(FramePopupTest, OrderNoticesStackUpThenTakeTheNextColumnThenGiveUp) {
  m_mgr.SetOrderPopupAnchor(CPoint(600, 400));
  std::vector<CPoint> at;
  for (int i = 0; i < 5; ++i) {
    const COrder order = Order(0x01);
    ASSERT_EQ(m_mgr.OnOrderReport(&order), 1);
    at.push_back(m_mgr.GetOrderPopups().back()->GetPopupPos());
  }
  // 168 high, 282 wide: two fit above each other; the third opens the column
  // to the left; the fifth finds no place and covers the corner one.
  EXPECT_EQ(at, (std::vector<CPoint>{{600, 400}, {600, 232}, {318, 400}, {318, 232}, {600, 400}}));
  // A notice from the trade message is 30 pixels taller.
  const COrder notice = Order(0x80);
  m_mgr.OnOrderNotice(&notice);
  EXPECT_EQ(m_mgr.GetOrderPopups().back()->GetPopupSize(), CSize(282, 198));

  // A click on its close button closes that one; close all closes every order notice.
  CXTPPopupControl* second = m_mgr.GetOrderPopups()[1];
  ClickItem(FindItem(second, 6702));
  ASSERT_EQ(m_mgr.GetOrderPopups().size(), 5u);
  CQuickPopup* quick = m_mgr.AddQuickPopup();
  ASSERT_TRUE(quick->Show(&m_mgr));
  ClickItem(FindItem(m_mgr.GetOrderPopups()[0], 6698));
  EXPECT_TRUE(m_mgr.GetOrderPopups().empty());
  EXPECT_EQ(m_mgr.GetQuickPopups().size(), 1u) << "close all is the order notices' own";
  zephtest::PumpMessages();
}

TEST_F(FramePopupTest, OneOrderNoticeAsTheUserSeesIt) {
  m_mgr.SetOrderPopupAnchor(CPoint(700, 500));
  COrder order = Order(0x01, 'B');
  ASSERT_EQ(m_mgr.OnOrderReport(&order), 1);
  CXTPPopupControl* popup = m_mgr.GetOrderPopups().back();
  popup->UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(popup->m_hWnd, ShotPath("order-popup.png").c_str()));
  HDC dc = ::GetDC(popup->m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 2, 100), RGB(236, 233, 217)) << "the frame";
  EXPECT_EQ(::GetPixel(dc, 5, 100), RGB(172, 168, 153)) << "the inner border";
  EXPECT_EQ(::GetPixel(dc, 270, 160), RGB(254, 244, 244)) << "a buy's pale red";
  int red = 0;
  for (int y = 70; y < 100; ++y)
    for (int x = 8; x < 274; ++x)
      if (const COLORREF c = ::GetPixel(dc, x, y); GetRValue(c) > 200 && GetGValue(c) < 140 && GetBValue(c) < 140)
        ++red;
  EXPECT_GT(red, 30) << "the headline in the buy colour";
  ::ReleaseDC(popup->m_hWnd, dc);
  // The lines stand one under the other as tall as their texts.
  CXTPPopupItem* headline = popup->GetItem(4);
  CXTPPopupItem* subject = popup->GetItem(5);
  EXPECT_EQ(headline->GetRect().top, 70);
  EXPECT_EQ(subject->GetRect().top, headline->GetRect().bottom);
  EXPECT_EQ(popup->GetItem(popup->GetItemCount() - 1)->GetCaption(), zephtest::LoadText(37240));
  // The order copy lives in the window's data.
  EXPECT_EQ(::GetWindowLongPtrA(popup->m_hWnd, GWLP_USERDATA),
            reinterpret_cast<LONG_PTR>(static_cast<COrderPopup*>(popup)->GetOrder()));
  EXPECT_GT(popup->GetItem(3)->GetCaption().GetLength(), zephtest::LoadText(37258).GetLength()) << "the time line";
  // A report tells only its own time: the time line shows that.
  COrder report = Order(0x04, 'S');
  report.m_tCreate = report.m_tConfirm = 0;
  report.m_tUpdate = 1766131200;
  ASSERT_EQ(m_mgr.OnOrderReport(&report), 1);
  EXPECT_EQ(m_mgr.GetOrderPopups().back()->GetItem(3)->GetCaption(), popup->GetItem(3)->GetCaption())
      << "the same moment as the order's above";
  // The message popup as well.
  m_mgr.ShowPopupLogout("此帳號已在其他電腦登入，請重新登入。");
  Popup()->UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(Popup()->m_hWnd, ShotPath("logout-popup.png").c_str()));
}

TEST_F(FramePopupTest, AMarketStateToastReplacesItsKindsAndGoesWhenLifted) {
  auto texts = [&] {
    std::vector<CString> v;
    for (CXTPPopupControl* p : m_mgr.GetQuickPopups()) v.push_back(p->GetItem(2)->GetCaption());
    return v;
  };
  m_mgr.SetWarningFields("2", "0", "1");
  m_mgr.ShowWarningPopup();
  ASSERT_EQ(m_mgr.GetQuickPopups().size(), 1u);
  const CString kind2 = zephtest::LoadText(64967);
  ASSERT_GE(texts()[0].GetLength(), kind2.GetLength());
  EXPECT_EQ(texts()[0].Right(kind2.GetLength()), kind2) << "the time, then the kind's text";
  EXPECT_EQ(m_mgr.GetQuickPopups()[0]->GetItem(0)->GetBackgroundColor(), RGB(0xFF, 0xFF, 0xD3));
  m_mgr.SetWarningFields("4", "3", "1");
  m_mgr.ShowWarningPopupEx();
  m_mgr.SetWarningFields("2", "0", "1");
  m_mgr.ShowWarningPopup();
  EXPECT_EQ(m_mgr.GetQuickPopups().size(), 2u) << "one toast of each kind";
  m_mgr.GetQuickPopups().back()->UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(m_mgr.GetQuickPopups().back()->m_hWnd, ShotPath("market-toast.png").c_str()));
  m_mgr.SetWarningFields("2", "0", "0");
  m_mgr.ShowWarningPopup();
  ASSERT_EQ(m_mgr.GetQuickPopups().size(), 1u) << "lifted: the kind's toast goes";
  EXPECT_EQ(texts()[0].Right(zephtest::LoadText(64969).GetLength()), zephtest::LoadText(64969));
  // Its close icon closes it at once.
  ClickItem(FindItem(m_mgr.GetQuickPopups()[0], 6542));
  EXPECT_TRUE(m_mgr.GetQuickPopups().empty());
}

// The start's steps after the first paint: one posted message runs them in
// order; a need before it (the connection state wants the tray icon) runs
// them at once, and the message then finds nothing left. Where the display
// draws the painted frame later, the message waits for that draw and the
// state waits behind the icon; a frame never drawn holds them only a while.
TEST_F(FramePopupTest, TheStartAfterTheFirstPaintRunsOnceInOrderOrWhenNeededFirst) {
  constexpr char kDone[] = "CFrameMgr - the start after the first paint is done";
  constexpr char kLate[] = "CFrameMgr - the first frame is not on the display yet: the start goes on";
  enum Mode { kFromTheMessage, kNeededFirst, kDrawnLater, kNeverDrawn };
  for (const Mode mode : {kFromTheMessage, kNeededFirst, kDrawnLater, kNeverDrawn}) {
    SCOPED_TRACE(mode);
    CFrameMgr mgr;
    ASSERT_TRUE(mgr.CreateMgr());
    const int logged = m_log.Count(kDone), late = m_log.Count(kLate);
    std::vector<int> ran;
    mgr.AddStartAfterPaint([&] {
      ran.push_back(1);
      mgr.CreateTrayIcon();
    });
    mgr.AddStartAfterPaint([&] { ran.push_back(2); });
    const bool waits = mode == kDrawnLater || mode == kNeverDrawn;
    if (waits) mgr.NoteFramePaintedForDisplay();
    mgr.PostStartAfterPaint();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(mgr.GetTrayIcon(), nullptr);
    if (mode != kFromTheMessage) mgr.ShowConnState(1, "");
    if (mode == kNeededFirst) {
      EXPECT_EQ(ran, (std::vector<int>{1, 2}));
      ASSERT_NE(mgr.GetTrayIcon(), nullptr);
    }
    if (waits) {
      zephtest::PumpMessages();
      EXPECT_TRUE(ran.empty());
      EXPECT_EQ(mgr.GetTrayIcon(), nullptr);
      if (mode == kDrawnLater) {
        // As the draw's mark tells it, after the draw: by a message.
        ASSERT_TRUE(mgr.PostMessage(WM_FRAME_ON_DISPLAY));
        EXPECT_TRUE(ran.empty()) << "posted, not run inside the draw";
      } else {
        EXPECT_TRUE(zephtest::PumpUntil([&] { return mgr.IsStartAfterPaintDone(); }, 30000));
      }
    }
    zephtest::PumpMessages();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ASSERT_NE(mgr.GetTrayIcon(), nullptr);
    if (mode != kFromTheMessage) {
      EXPECT_TRUE(mgr.GetTrayIcon()->IsAnimating()) << "the state reaches the icon made for it";
    }
    EXPECT_TRUE(mgr.IsStartAfterPaintDone());
    EXPECT_EQ(m_log.Count(kDone), logged + 1);
    EXPECT_EQ(m_log.Count(kLate), late + (mode == kNeverDrawn ? 1 : 0));
    // A step given once the start is done runs at once.
    mgr.AddStartAfterPaint([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    mgr.DestroyPopupObjects();
    mgr.DestroyWindow();
  }
  // A manager that goes before the message makes nothing of what waits, even
  // when its end asks for the icon.
  CFrameMgr closing;
  ASSERT_TRUE(closing.CreateMgr());
  const int logged = m_log.Count(kDone);
  bool ran = false;
  closing.AddStartAfterPaint([&] { ran = true; });
  closing.PostStartAfterPaint();
  closing.DestroyWindow();
  closing.ShowConnState(0, "");
  closing.AddStartAfterPaint([&] { ran = true; });
  zephtest::PumpMessages();
  EXPECT_FALSE(ran);
  EXPECT_EQ(closing.GetTrayIcon(), nullptr);
  EXPECT_EQ(m_log.Count(kDone), logged);
}

TEST_F(FramePopupTest, TheConnectionIconShowsTheStateAndOpensTheMenuAtItsPlace) {
  ASSERT_TRUE(m_mgr.CreateTrayIcon());
  CFrameTrayIcon* icon = m_mgr.GetTrayIcon();
  auto rec = zdisplay::headless::Recorded().tray;
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec[0].op, zdisplay::TrayOp::Add);
  EXPECT_TRUE(rec[0].hadIcon);
  m_mgr.ShowConnState(1, "");
  EXPECT_TRUE(icon->IsAnimating());
  EXPECT_EQ(CString(icon->GetTooltipText()), m_mgr.GetConnectionText(1));
  m_mgr.ShowConnState(2, "");
  EXPECT_FALSE(icon->IsAnimating());
  EXPECT_TRUE(zdisplay::headless::Recorded().tray.back().op == zdisplay::TrayOp::Modify);

  // Before any click the shell does not know the icon's place: the menu opens at the cursor.
  CPoint cursor;
  ::GetCursorPos(&cursor);
  EXPECT_EQ(m_mgr.GetTrayMenuPoint(), cursor);
  CRect area;
  GetTrayAreaRect(area);
  EXPECT_EQ(area.Size(), CSize(40, 20)) << "no taskbar: the corner";
  const auto owner = reinterpret_cast<zdisplay::WindowId>(icon->GetNotifyData().hWnd);
  ASSERT_TRUE(zdisplay::headless::ClickTrayIcon(owner, icon->GetNotifyData().uID, WM_RBUTTONUP, 900, 700));
  // The click's callback runs; the menu request it posts (1463) is dropped here, the
  // menu's own loop would wait for the user.
  for (MSG m; ::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) {
    if (m.message == WM_USER + 439) continue;
    ::TranslateMessage(&m);
    ::DispatchMessageA(&m);
  }
  EXPECT_EQ(m_mgr.GetTrayMenuPoint(), CPoint(900, 700));
  // A right click on the icon asks for the menu (1463), unless a modal dialog runs.
  MSG msg;
  EXPECT_EQ(m_mgr.SendMessage(WM_XT_TRAYICONNOTIFY, icon->GetNotifyData().uID, WM_RBUTTONUP), 1);
  EXPECT_TRUE(::PeekMessageA(&msg, m_mgr.m_hWnd, WM_USER + 439, WM_USER + 439, PM_REMOVE));
  EXPECT_EQ(m_mgr.SendMessage(WM_XT_TRAYICONNOTIFY, icon->GetNotifyData().uID, WM_LBUTTONUP), 0);
  icon->HideIcon();
  EXPECT_EQ(m_mgr.GetTrayMenuPoint(), cursor) << "a hidden icon has no place";
}

}  // namespace

namespace {

// The start dialog over services whose results a test gives, pass by pass.
class TradeStartTest : public ::testing::Test {
 protected:
  CTradeStartDlg::Source Services(std::vector<std::vector<CTradeStartDlg::Result>> passes) {
    m_passes = std::move(passes);
    CTradeStartDlg::Source s;
    s.count = [this] { return static_cast<int>(m_passes.empty() ? 0 : m_passes[0].size()); };
    s.connect = [this](int i, CString& name, CTradeStartDlg::Result& r) {
      name.Format("TS%d", i);
      r = m_passes[std::min<size_t>(m_pass, m_passes.size() - 1)][i];
      if (i + 1 == static_cast<int>(m_passes[0].size())) ++m_pass;
      return TRUE;
    };
    return s;
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  std::vector<std::vector<CTradeStartDlg::Result>> m_passes;
  size_t m_pass = 0;
};

using R = CTradeStartDlg::Result;

TEST_F(TradeStartTest, NoServiceOrAllConnectedStartsAtOnce) {
  for (auto passes : {std::vector<std::vector<R>>{}, std::vector<std::vector<R>>{{R::kConnected, R::kConnected}}}) {
    CTradeStartDlg dlg(nullptr, Services(passes));
    dlgtest::Driver d({});
    EXPECT_EQ(dlg.DoModal(), CTradeStartDlg::kEndStarted);
  }
}

TEST_F(TradeStartTest, FailuresAreListedAndEachOneBeyondTheFirstAddsALine) {
  struct Seen {
    int dialog = 0, label = 0;
    std::string text;
  };
  auto run = [&](std::vector<R> first, const char* shot) {
    Seen seen;
    m_pass = 0;
    CTradeStartDlg dlg(nullptr, Services({first, {R::kConnected, R::kConnected, R::kConnected}}));
    dlgtest::Driver d({[&](HWND h) {
                         if (dlgtest::Driver::Waiting(IsWindowVisible(GetDlgItem(h, IDOK)))) return;
                         RECT rd, rl;
                         GetWindowRect(h, &rd);
                         GetWindowRect(GetDlgItem(h, CTradeStartDlg::kIdLabel), &rl);
                         seen = {int(rd.bottom - rd.top), int(rl.bottom - rl.top),
                                 dlgtest::Text(h, CTradeStartDlg::kIdLabel)};
                         RedrawWindow(h, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                         if (shot) {
                           EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath(shot).c_str()));
                         }
                       },
                       // The retry connects all: the start goes on.
                       [](HWND h) { dlgtest::Click(h, CTradeStartDlg::kIdRetry); }});
    EXPECT_EQ(dlg.DoModal(), CTradeStartDlg::kEndStarted);
    EXPECT_FALSE(d.TimedOut());
    return seen;
  };
  const Seen one = run({R::kConnected, R::kNoObject, R::kConnected}, nullptr);
  const Seen two = run({R::kConnected, R::kNoObject, R::kFailed}, "trade-start.png");
  const CString noObject = zephtest::LoadText(37367);
  EXPECT_EQ(CString(one.text.c_str()), "TS1 " + noObject + "\n");
  EXPECT_EQ(CString(two.text.c_str()), "TS1 " + noObject + "\nTS2 " + noObject + "\n");
  ASSERT_GT(one.label, 0);
  EXPECT_EQ(two.label, 2 * one.label);
  EXPECT_EQ(two.dialog, one.dialog + one.label);
}

TEST_F(TradeStartTest, ClosingWithoutAnyServiceConnectedAborts) {
  CTradeStartDlg dlg(nullptr, Services({{R::kFailed}}));
  dlgtest::Driver d({[](HWND h) {
                       if (dlgtest::Driver::Waiting(IsWindowVisible(GetDlgItem(h, IDOK)))) return;
                     },
                     [](HWND h) { dlgtest::Ok(h); }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
