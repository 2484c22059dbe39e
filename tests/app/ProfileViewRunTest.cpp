// The company profile with the program's wiring: a profile address opens in
// the profile view, which loads it over http with the symbol's quote strip,
// and a symbol change opens address item 8 for the new symbol.
#include "../workspace/FakeStockMgr.h"
#include "AppConfigMaps.h"
#include "F10ProfileView.h"
#include "XmlDoc.h"
#include "KorrSimLogin.h"
#include "MainFrameTabFixture.h"
#include "PageDoc.h"
#include "PaneMessages.h"
#include "ProfileAddress.h"
#include "ScopedMarket.h"
#include "zephStock.h"

#include <string>

namespace {

constexpr const char* kProfile = "http-F10://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW|L7&@funcid=1";

class ProfileViewRunTest : public zephtest::MainFrameTabFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(m_login.Start("<Accounts><User id=\"p1\" name=\"P\" fullId=\"p1@sim\" folder=\"p1\" "
                                          "rights=\"RT\" exchanges=\"TW\"/></Accounts>",
                                          {"p1"}, "pw-p1"));
    ASSERT_TRUE(m_login.Login("p1"));
    // The image's configuration: its tick modes and address item 8.
    AppConfigServices maps;
    maps.loadConfigDoc = [](CXmlDoc& doc) {
      return doc.LoadFile((std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML").c_str());
    };
    m_maps.SetServices(maps);
    ASSERT_TRUE(m_maps.Load());
    m_oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &m_maps;
    // The login may see the symbols of its exchange.
    m_stock.authorize = [](LPCSTR, int& nAuthorized) {
      nAuthorized = 1;
      return TRUE;
    };
    MainFrameTabFixture::SetUp();
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    ProfileListText().Empty();
  }
  void TearDown() override {
    MainFrameTabFixture::TearDown();
    m_login.Stop();
    g_pAppConfigMaps = m_oldMaps;
    GetModeDataHooks() = m_savedHooks;
    ProfileListText().Empty();
  }
  CF10ProfileView* View() {
    CzephDoc* doc = Doc();
    return doc ? dynamic_cast<CF10ProfileView*>(doc->GetChildView()) : nullptr;
  }
  zephtest::KorrSimLogin m_login;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
};

}  // namespace

TEST_F(ProfileViewRunTest, AProfileAddressOpensOverHttpAndASymbolChangeOpensItem8) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  ASSERT_TRUE(m_frame->OpenUrl(kProfile, 0));
  CF10ProfileView* v = View();
  ASSERT_NE(v, nullptr) << "a profile document shows in the profile view";
  EXPECT_EQ(v->GetSymbol(), "2330.TW");
  EXPECT_EQ(ProfileListText(), "L7");
  ASSERT_NE(v->GetStockKey(), nullptr);
  EXPECT_TRUE(::IsWindow(v->GetHeader().GetSafeHwnd()));
  CRect strip;
  v->GetHeader().GetWindowRect(&strip);
  EXPECT_GT(strip.Height(), 0) << "the strip has its line";
  CZephHtmlCtrl* ctrl = v->GetHtmlCtrl();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_FALSE(v->IsBorrowedCtrl()) << "a control of its own";
  ASSERT_TRUE(v->IsProfileAvailable());
  EXPECT_EQ(ctrl->GetLocationURL(), CString("http://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&@funcid=1"))
      << "over http, without the list";
  // 字型大小: one size larger, whatever the page asked for (the page's style
  // sheet is rebuilt at that size; this frame has no colour scheme to fill it).
  const int size = v->GetFontSet().GetFontSize();
  v->SendMessage(WM_COMMAND, 6105, 0);
  EXPECT_GT(v->GetFontSet().GetFontSize(), size);
  CString asked = "unchanged";
  v->GetUserValue("CSSTYPE", "", "", asked);
  EXPECT_EQ(asked, v->GetCss());
  // The page reports itself; a symbol change then opens item 8 for the new symbol.
  v->SetPageInfo("http://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&@funcid=1", "p");
  v->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2317.TW"), 0);
  CString id;
  ASSERT_NE(v->GetStockKey(), nullptr);
  v->GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2317.TW") << "the strip follows the new symbol";
  const CString loaded = ctrl->GetLocationURL();
  EXPECT_EQ(loaded.Left(7), CString("http://")) << (LPCSTR)loaded;
  EXPECT_GT(loaded.Find("/F10/Profile.aspx?@symbolid=2317.TW&kind="), 0) << (LPCSTR)loaded;
  EXPECT_LT(loaded.Find('|'), 0) << "the list stays out of what the browser opens";
  const CString address = Doc()->GetPageUrl().GetUrl();
  EXPECT_EQ(Doc()->GetPageUrl().GetScheme(), URL_SCHEME_HTTPF10) << "the document keeps a profile address";
  EXPECT_GE(address.Find("@symbolid=2317.TW&"), 0) << (LPCSTR)address;
  EXPECT_GE(address.Find("|L7&@funcid=1"), 0) << "with the shared list: " << (LPCSTR)address;
  // The page names its symbol again once loaded (SetSymbolPage).
  v->SetSymbolPage("", "2317.TW", "");
  EXPECT_EQ(v->GetSymbol(), "2317.TW");
}

// 個股 → 公司資料 on a board's page: the frame's page symbol query stays out
// of what the browser opens, and the next command steps through the board's list.
TEST_F(ProfileViewRunTest, TheMenusProfileOfABoardsSymbolStepsThroughTheBoardsList) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  m_stock.makeList = [](CListID* id) {
    CListID ids(5, id && id->ToString() == "2,G03240" ? "2330.TW,2317.TW" : "");
    return pagetest::CFakeStockMgr::ListOfIDs(&ids);
  };
  ASSERT_TRUE(m_frame->OpenUrl("http-F10://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&@funcid=1;PG,2330.TW|2,G03240", 0));
  CF10ProfileView* v = View();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->GetHtmlCtrl(), nullptr);
  EXPECT_EQ(v->GetHtmlCtrl()->GetLocationURL(), CString("http://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&@funcid=1"));
  EXPECT_EQ(ProfileListText(), "2,G03240");
  v->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(v->GetSymbol(), "2317.TW");
}
