// The library's trade settings: kept per user in TradeSetting.xml (read at
// LoadSetting, written beside and renamed at SaveTradeSetting and Term), a
// damaged file set aside with the defaults standing, copies that own their
// safety settings, and the product lists refusing stock orders at the send
// with nothing reaching the broker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DealMgr.h"
#include "OrderWindow.h"
#include "Order.h"
#include "RegionLibrary.h"
#include "TradeSetting.h"
#include "TradeTestSupport.h"

namespace {

// Exercises the settings object behind DealMgr(): as a plain value that is copied and compared,
// through a save and reload, and at an order send. Fill moves a settings object away from its
// defaults, so that comparing it with a fresh object or a saved copy tells a real round trip from
// an untouched one. The send test adds a resource library, an owner window and its own settings
// folder to the simulated market, and Send judges the outcome by the broker's order count. The
// manager is shared by the tests, so the file test begins with LoadSetting of a fresh folder and
// the send fixture ends with Term.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets per-kind entries, plain fields, values behind setters and the safety object behind its
// pointer, so that a copy or a file has to carry all four sorts to compare equal. Kinds 0 and 6
// and m_pSafeSetting must exist, since they are used without a check.
void Fill(CTradePriceSetting& s) {
  s.GetTPSettingType(0)->SetRTBSType(2);
  s.GetTPSettingType(6)->SetBarPriceType(1);
  s.GetTPSettingType(6)->SetShowBarRTPrice(1);
  s.m_nToBarMode = 2;
  s.m_nSecondMode = 1;
  s.m_nAfterStock = 0x102;
  s.m_nAfterFutures = 0x400;
  s.m_nAfterHK = 0;
  s.SetSplitOdd(1);
  s.SetSplitOddVol(250);
  s.SetPriceToOrder(0);
  CTradeSafeSetting& safe = *s.m_pSafeSetting;
  safe.m_nStockSwitch = 0x31;
  safe.m_nFutLimit = 7;
  safe.m_nStockOption = 5;
  CStringArray ar;
  ar.Add("2330.TW");
  ar.Add("2317.TW");
  safe.SetArNoProd(ar);
  // The array is used twice; without emptying it the allowed list would be given three symbols,
  // 2330.TW and 2317.TW included.
  ar.RemoveAll();
  ar.Add("1101.TW");
  safe.SetArUseProd(ar);
}

TEST(TradeSetting, CopiesOwnTheirSafetySettingsAndKindsOutsideTheRangeAreNone) {
  CTradePriceSetting live;
  // Valid kinds run from 0 to 6, so -1 and 7 are the nearest values outside on either side.
  EXPECT_EQ(live.GetTPSettingType(-1), nullptr);
  EXPECT_EQ(live.GetTPSettingType(7), nullptr);
  ASSERT_NE(live.GetTPSettingType(5), nullptr);
  EXPECT_EQ(live.m_nAfterStock, CTradePriceSetting::AFTER_DEFAULT);
  // Remembered before any assignment, so that the last check can show that live = copy filled this
  // same object. A pointer held across an assignment stays usable only because of that.
  CTradeSafeSetting* const liveSafe = live.m_pSafeSetting;
  CTradePriceSetting copy(live);
  EXPECT_NE(copy.m_pSafeSetting, liveSafe);
  Fill(copy);
  EXPECT_FALSE(copy == live) << "editing the copy leaves the original";
  // Fill set 0x31 in the copy's safety object; a shared pointer would show 0x31 here too.
  EXPECT_EQ(live.m_pSafeSetting->m_nStockSwitch, 0);
  live = copy;
  EXPECT_TRUE(live == copy);
  EXPECT_EQ(live.m_pSafeSetting, liveSafe) << "the safety object keeps its address";
}

TEST(TradeSetting, SavedBesideAndReadBackPerUserAndADamagedFileIsSetAside) {
  zephtest::TempDir dir;
  const std::string file = dir.file("TradeSetting.xml");
  ASSERT_TRUE(DealMgr()->LoadSetting(dir.path().c_str()));
  EXPECT_TRUE(*DealMgr()->GetTradeSetting() == CTradePriceSetting()) << "no file: the defaults";
  Fill(*DealMgr()->GetTradeSetting());
  // A copy and not a reference, because the loads below change the manager's own object.
  const CTradePriceSetting saved(*DealMgr()->GetTradeSetting());
  ASSERT_TRUE(DealMgr()->SaveTradeSetting());
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "TradeSetting.xml") << "no temporary left";

  // Another user's folder starts from the defaults; this one's file comes back.
  zephtest::TempDir other;
  ASSERT_TRUE(DealMgr()->LoadSetting(other.path().c_str()));
  EXPECT_TRUE(*DealMgr()->GetTradeSetting() == CTradePriceSetting());
  ASSERT_TRUE(DealMgr()->LoadSetting(dir.path().c_str()));
  EXPECT_TRUE(*DealMgr()->GetTradeSetting() == saved);

  // Term writes what changed since.
  DealMgr()->GetTradeSetting()->SetSplitOddVol(9);
  // The file still holds 250 from Fill, so the 9 can reach it only through Term.
  DealMgr()->Term();
  // Loading the other folder puts the defaults in memory first, so the 9 read afterwards must come
  // from the file.
  ASSERT_TRUE(DealMgr()->LoadSetting(other.path().c_str()));
  ASSERT_TRUE(DealMgr()->LoadSetting(dir.path().c_str()));
  EXPECT_EQ(DealMgr()->GetTradeSetting()->GetSplitOddVol(), 9);

  // A damaged file: the defaults stand and the file is kept aside, not overwritten.
  std::ofstream(file, std::ios::trunc) << "<TradeSetting><Price ToBar=";
  // Damage does not make the load fail: it still returns true, and only the values and the extra
  // file show what happened.
  ASSERT_TRUE(DealMgr()->LoadSetting(dir.path().c_str()));
  EXPECT_TRUE(*DealMgr()->GetTradeSetting() == CTradePriceSetting());
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename() != "TradeSetting.xml") {
      // The new name is left open: whatever is not TradeSetting.xml counts, and it must hold the
      // damaged text byte for byte.
      ++aside;
      EXPECT_EQ(ReadAll(e.path().string()), "<TradeSetting><Price ToBar=");
    }
  EXPECT_EQ(aside, 1);
  // Without a folder nothing is written.
  CTradePriceSetting s;
  EXPECT_FALSE(s.SaveFile(""));
  // This text is well formed, unlike the damaged file above, and is refused for its root element.
  EXPECT_FALSE(s.FromXml("<Other/>"));
}

class TradeSafeSendTest : public tradetest::TradeFixture {
 protected:
  // The order matters: the base starts the broker and proxy, the region library becomes the
  // resource source, and the window exists before Init, which takes its handle.
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "orders", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_owner.GetSafeHwnd()));
    ASSERT_TRUE(DealMgr()->LoadSetting(m_folder.path().c_str()));
  }
  // Term comes first, while the window given to Init still exists. The settings folder is a member
  // and so is still there if Term writes to it.
  void TearDown() override {
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_owner.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }
  // Sends one buy of the symbol; the broker's order count after it.
  size_t Send(const char* symbol, int nDealKind = 0) {
    CTypedPtrArray<CPtrArray, COrder*> orders;
    auto* o = new COrder;
    o->m_strTSID = "SIMS";
    o->m_strAccount = "0012345";
    o->m_strSymbolID = symbol;
    o->m_nDealKind = nDealKind;
    o->m_cBS = 'B';
    // Takes the bid at index 2, scaled by the symbol's decimals: a stored 12345 with 2 decimals
    // becomes 123.45.
    o->m_dPrice = Level(symbol, false, 2);
    o->m_nVol = 1000;
    orders.Add(o);
    int sent = -1;
    DealMgr()->SendOrder(orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner);
    m_lastWhy = o->m_strErrMsg;
    // CTypedPtrArray does not delete what it points to, so the order is freed here, after its
    // message has been kept in m_lastWhy.
    delete o;
    return QuillSimBroker()->Orders("0012345").size();
  }

  zephtest::TempDir m_folder;
  HINSTANCE m_oldResource = nullptr;
  zephtest::OrderWindow m_owner;
  CString m_lastWhy;
};

TEST_F(TradeSafeSendTest, TheProductListsRefuseStockOrdersOnlyWhileTheirSwitchesAreOn) {
  LogIn();
  // The service's configuration object gives its order windows' price settings.
  ITSConfig* config = DealMgr()->GetConfigObject("SIMS");
  ASSERT_NE(config, nullptr);
  QUILLP_TRADE_UI_INFO ui{};
  EXPECT_TRUE(config->GetTradeUISetting(&ui));
  EXPECT_EQ(ui.nPriceButton, 1);
  config->Release();
  // A reference into the live settings: the switch changed in the loop counts at the next send,
  // with no save or load between.
  CTradeSafeSetting& safe = *DealMgr()->GetTradeSetting()->m_pSafeSetting;
  CStringArray ar;
  ar.Add("2330.TW");
  safe.SetArNoProd(ar);
  ar.RemoveAll();
  ar.Add("2317.TW");
  safe.SetArUseProd(ar);
  struct Case {
    int sw;
    const char* symbol;
    bool sent;
  };
  // Bit 0x10 turns on the refused list and 0x20 the allowed list. With 0x30 a symbol has to pass
  // both: 2317.TW is absent from the first and present in the second.
  const Case cases[] = {
      {0x00, "2330.TW", true},   // lists kept, switches off
      {0x10, "2330.TW", false},  // blocked
      {0x10, "2317.TW", true},
      {0x20, "2330.TW", false},  // not in the allowed list
      {0x20, "2317.TW", true},
      {0x30, "2317.TW", true},
  };
  for (const Case& c : cases) {
    safe.m_nStockSwitch = c.sw;
    // Counted anew in each round, because accepted orders add up at the broker over the table.
    const size_t before = QuillSimBroker()->Orders("0012345").size();
    const size_t after = Send(c.symbol);
    EXPECT_EQ(after, before + (c.sent ? 1 : 0)) << c.sw << " " << c.symbol;
    EXPECT_EQ(m_lastWhy.IsEmpty(), c.sent) << "a refusal says why: " << static_cast<LPCSTR>(m_lastWhy);
  }
}

}  // namespace
