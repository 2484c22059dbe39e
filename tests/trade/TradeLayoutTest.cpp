// The trade layouts of the simulated services and the kept orders, over the
// install image's broker: the layout's own trade types, the order entries
// blanked, the orders of the service's accounts put back (and no others),
// the registry text or the user's file, and damaged or missing stores.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "DealMgr.h"
#include "QuillServiceFacts.h"
#include "TradeLayout.h"
#include "TempDir.h"
#include "TradePaneMgr.h"
#include "zwin/Folders.h"

namespace {

// View 2 of group 500 keeps three orders (two of the demo securities account,
// one of the futures account) and remembers an order in its stock entry;
// view 0 keeps one order of its own.
const char kLayout[] =
    "<GroupDocs><GroupDoc ID=\"500\" ViewCount=\"3\">"
    "<View-0 Class=\"V\"><Orders><Order Account=\"0012345\" Symbol=\"1101.TW\" Vol=\"1\"/></Orders></View-0>"
    "<View-1 Class=\"V\"/>"
    "<View-2 Class=\"V\"><TradeBar><TradeStock><Order BS=\"B\" Price=\"12.5\" Vol=\"3\" Symbol=\"2330.TW\"/>"
    "</TradeStock></TradeBar><Orders>"
    "<Order Account=\"0012345\" Symbol=\"2330.TW\" Price=\"600\" Vol=\"2000\" PriceFlag=\"1\"/>"
    "<Order Account=\"0012345\" Symbol=\"0700.HK\" DealKind=\"4\" Price=\"300\" Vol=\"100\" PriceFlag=\"1\"/>"
    "<Order Account=\"7654321\" Symbol=\"TXFA6.TF\" Price=\"17000\" Vol=\"1\"/>"
    "</Orders></View-2></GroupDoc></GroupDocs>";

struct Store : ITradeAppPropStore {
  void SaveTradeAppProperty(LPCSTR lpszText) override {
    text = lpszText;
    ++saved;
  }
  void LoadTradeAppProperty(CString& strText) override { strText = text; }
  CString text;
  int saved = 0;
};

using Node = std::unique_ptr<CXTPPropExchangeXMLNode>;

// The orders under a path of sections, each as "account price vol flag".
std::vector<std::string> Orders(CXTPPropExchangeXMLNode& root, std::vector<const char*> path) {
  root.SetLoading(TRUE);
  std::vector<Node> chain;
  CXTPPropExchangeXMLNode* at = &root;
  for (const char* name : path) {
    chain.emplace_back(at->GetSection(name));
    at = chain.back().get();
  }
  std::vector<std::string> out;
  std::unique_ptr<CXTPPropExchangeEnumerator> e(at->GetEnumerator("Order"));
  for (POSITION pos = e->GetPosition(); pos;) {
    Node o(e->GetNext(pos));
    o->SetCompactMode(TRUE);
    CString account, price, vol, flag;
    PX_String(o.get(), "Account", account, "");
    PX_String(o.get(), "Price", price, "");
    PX_String(o.get(), "Vol", vol, "");
    PX_String(o.get(), "PriceFlag", flag, "");
    out.push_back(std::string(account) + " " + std::string(price) + " " + std::string(vol) + " " + std::string(flag));
  }
  return out;
}

// The remembered order of view 2's stock entry: "side price vol".
std::string Remembered(CTradeLayout& layout) {
  layout.SetLoading(TRUE);
  Node g(layout.GetSection("GroupDoc")), v(g->GetSection("View-2")), b(v->GetSection("TradeBar")),
      k(b->GetSection("TradeStock")), o(k->GetSection("Order"));
  o->SetCompactMode(TRUE);
  CString side, price, vol;
  PX_String(o.get(), "BS", side, "");
  PX_String(o.get(), "Price", price, "");
  PX_String(o.get(), "Vol", vol, "");
  return std::string(side) + " " + std::string(price) + " " + std::string(vol);
}

class TradeLayoutTest : public tradetest::TradeFixture {
 protected:
  // The kept orders live in the user's settings folder: a folder of the case's
  // own, so cases running side by side never write or remove each other's file.
  zephtest::TempDir m_config;
  zephtest::ScopedEnv m_configEnv{"ZEPH_CONFIG_DIR", m_config.path()};
  void SetUp() override {
    TradeFixture::SetUp();
    CDealMgr::SetActServiceTSID("SIMS");
    ASSERT_TRUE(m_layout.LoadFromString(kLayout));
  }
  void TearDown() override {
    CDealMgr::SetActServiceTSID("");
    unlink(GetKeptOrdersFile());
    TradeFixture::TearDown();
  }
  CTradeLayout m_layout{TRUE};
};

TEST_F(TradeLayoutTest, TheLayoutsOwnTradeTypesStandForTheTypeAskedAndAReloadIsFree) {
  CTradeLayout layout(TRUE);
  EXPECT_EQ(layout.GetServiceType(), -1);
  EXPECT_FALSE(layout.Load(1, "NOSUCH")) << "no layout for a service the proxy lacks";
  EXPECT_EQ(layout.GetServiceType(), -1);
  ASSERT_TRUE(layout.Load(7, "SIMS"));
  const int type = static_cast<int>(QuillGetTSServiceType("SIMS"));
  ASSERT_GT(type, 0);
  EXPECT_EQ(layout.GetServiceType(), type) << "the layout's SupportTrade replaces the type asked for";
  EXPECT_EQ(layout.GetSupportTrade(), static_cast<DWORD>(type));
  EXPECT_EQ(layout.GetServiceId(), "SIMS");
  CString menuType;
  layout.GetMenuNode()->SetCompactMode(TRUE);
  PX_String(layout.GetMenuNode(), "Type", menuType, "");
  EXPECT_EQ(atoi(menuType), type) << "the menu of the layout's type";
  EXPECT_TRUE(layout.IsSectionExists("TradeBar"));
  // A mark in the loaded layout survives a load of the same type and id.
  layout.SetLoading(FALSE);
  CString mark = "kept";
  PX_String(&layout, "Mark", mark);
  EXPECT_TRUE(layout.Load(type, "SIMS"));
  layout.SetLoading(TRUE);
  PX_String(&layout, "Mark", mark, "");
  EXPECT_EQ(mark, "kept");
  EXPECT_FALSE(layout.Load(1, "NOSUCH"));
  EXPECT_EQ(layout.GetServiceId(), "SIMS") << "a failed load leaves the layout as it was";
}

TEST_F(TradeLayoutTest, TheProxyAnswersOnlyTheTypesTheServicesLayoutServes) {
  const unsigned offered = QuillGetTSServiceType("SIMS"), futures = QuillGetTSServiceType("SIMF");
  ASSERT_NE(offered & 0x1, 0u);
  EXPECT_FALSE(QuillSetTSServiceType("NOSUCH", 1));
  ASSERT_TRUE(QuillSetTSServiceType("SIMS", 0x1 | 0x2));
  EXPECT_EQ(QuillGetTSServiceType("SIMS"), offered & (0x1 | 0x2)) << "never more than the service offers";
  EXPECT_EQ(QuillGetTSServiceType("SIMF"), futures) << "another service as it was";
  ASSERT_TRUE(QuillSetTSServiceType("SIMS", 0));
  EXPECT_EQ(QuillGetTSServiceType("SIMS"), offered) << "0 offers all again";
}

TEST_F(TradeLayoutTest, OnlyTheOrdersOfTheServicesAccountsComeBackWithoutPriceAndVolume) {
  Store store;
  EXPECT_FALSE(SaveKeptOrders(&m_layout, &store)) << "no login, no accounts";
  EXPECT_FALSE(LoadKeptOrders(&m_layout, &store));
  EXPECT_EQ(store.saved, 0);
  EXPECT_EQ(Remembered(m_layout), "B 12.5 3") << "nothing blanked either";

  LogIn("SIMS");
  ASSERT_TRUE(SaveKeptOrders(&m_layout, &store));
  EXPECT_EQ(Remembered(m_layout), "N 0 0") << "saving leaves a blank order without a side";
  CXTPPropExchangeXMLNode doc(TRUE, NULL, "DovekConfig");
  ASSERT_TRUE(doc.LoadFromString(static_cast<LPCSTR>(store.text)));
  EXPECT_NE(store.text.Find("encoding=\"big5\""), -1);
  EXPECT_EQ(Orders(doc, {"View-2-500", "Orders"}).size(), 3u) << "saved whole";
  EXPECT_EQ(Orders(doc, {"View-0-500", "Orders"}).size(), 1u);
  EXPECT_FALSE(doc.IsSectionExists("View-1-500")) << "a view without kept orders has no section";

  // A later session's layout, view 2's orders since replaced, view 1 holding one.
  CTradeLayout later(TRUE);
  std::string text = kLayout;
  text.replace(text.find("<View-1 Class=\"V\"/>"), 19,
               "<View-1 Class=\"V\"><Orders><Order Account=\"0012345\" Vol=\"5\"/></Orders></View-1>");
  ASSERT_TRUE(later.LoadFromString(text.c_str()));
  ASSERT_TRUE(LoadKeptOrders(&later, &store));
  const std::vector<std::string> expected{"0012345 0 0 0", "0012345 0 0 1"};
  EXPECT_EQ(Orders(later, {"GroupDoc", "View-2", "Orders"}), expected)
      << "the futures account's order is dropped; overseas orders keep their price flag";
  EXPECT_EQ(Orders(later, {"GroupDoc", "View-1", "Orders"}), std::vector<std::string>{"0012345  5 "})
      << "a view the document does not name keeps its orders";
  const char side = static_cast<char>(DealMgr()->GetTradeDefault().nDefaultSide);
  EXPECT_EQ(Remembered(later), std::string(1, side) + " 0 0") << "loading blanks with the default side";

  // An empty registry value loads nothing; a damaged one makes the load do nothing.
  Store empty;
  CTradeLayout again(TRUE);
  ASSERT_TRUE(again.LoadFromString(kLayout));
  EXPECT_TRUE(LoadKeptOrders(&again, &empty));
  EXPECT_EQ(Orders(again, {"GroupDoc", "View-2", "Orders"}).size(), 3u);
  Store damaged;
  damaged.text = "<DovekConfig><View-2-500>";
  EXPECT_FALSE(LoadKeptOrders(&again, &damaged));
  EXPECT_EQ(Orders(again, {"GroupDoc", "View-2", "Orders"}).size(), 3u);
}

TEST_F(TradeLayoutTest, WithoutAMainFrameTheUsersOwnFileKeepsThem) {
  LogIn("SIMS");
  Store store;
  ASSERT_TRUE(SaveKeptOrders(&m_layout, nullptr));
  EXPECT_EQ(store.saved, 0);
  const CString path = GetKeptOrdersFile();
  EXPECT_EQ(path.Find(zwin::UserConfigDir().c_str()), 0) << "the user's settings folder, not the program's";
  struct stat st{};
  ASSERT_EQ(stat(path, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  CTradeLayout later(TRUE);
  ASSERT_TRUE(later.LoadFromString(kLayout));
  ASSERT_TRUE(LoadKeptOrders(&later, nullptr));
  EXPECT_EQ(Orders(later, {"GroupDoc", "View-2", "Orders"}).size(), 2u);

  // A damaged file: nothing is loaded, and it is kept aside with a time stamp
  // before the next save writes the file anew.
  const std::string bad = "<DovekConfig><View-2-500><Orders>";
  std::ofstream(static_cast<LPCSTR>(path)) << bad;
  CTradeLayout damaged(TRUE);
  ASSERT_TRUE(damaged.LoadFromString(kLayout));
  EXPECT_FALSE(LoadKeptOrders(&damaged, nullptr));
  EXPECT_EQ(Orders(damaged, {"GroupDoc", "View-2", "Orders"}).size(), 3u);
  ASSERT_TRUE(SaveKeptOrders(&m_layout, nullptr));
  std::vector<std::string> aside;
  for (const auto& e : std::filesystem::directory_iterator(zwin::UserConfigDir())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("ZephtOrders.", 0) == 0 && name.ends_with(".bad")) aside.push_back(e.path().string());
  }
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream kept(aside[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bad);
  for (const std::string& a : aside) unlink(a.c_str());

  // None of the user's: the program folder's older file is read.
  ASSERT_EQ(unlink(path), 0);
  const std::string old = zwin::ProgramDir() + "/ZephtOrders";
  {
    CTradeLayout source(TRUE);
    ASSERT_TRUE(source.LoadFromString(kLayout));
    ASSERT_TRUE(SaveKeptOrders(&source, &store));
    std::ofstream(old) << static_cast<LPCSTR>(store.text);
  }
  CTradeLayout fromOld(TRUE);
  ASSERT_TRUE(fromOld.LoadFromString(kLayout));
  const BOOL loaded = LoadKeptOrders(&fromOld, nullptr);
  unlink(old.c_str());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Orders(fromOld, {"GroupDoc", "View-2", "Orders"}).size(), 2u);
}

TEST_F(TradeLayoutTest, TheActiveServicesConnectionMovesItsKeptOrdersAroundTheViews) {
  LogIn("SIMS");
  CTradePaneMgr panes;
  ASSERT_TRUE(panes.AddTradePane(6600, 1, "SIMS", "S"));
  ASSERT_TRUE(panes.AddTradePane(6601, 1, "SIMF", "F"));
  Store store;
  std::vector<std::string> calls;
  CTradeLayout* layout = nullptr;
  // How many kept orders view 0 of group 500 holds.
  auto kept = [&] { return layout ? Orders(*layout, {"GroupDoc", "View-0", "Orders"}).size() : 99u; };
  CTradePaneMgr::TradeViewHooks hooks;
  hooks.connChanged = [&](LPCSTR id, BOOL connected, int value) {
    calls.push_back(std::string("conn ") + id + (connected ? " on " : " off ") + std::to_string(value) + " kept " +
                    std::to_string(kept()) + " saved " + std::to_string(store.saved));
  };
  hooks.exchangeTabViews = [&](BOOL loading) {
    calls.push_back(std::string(loading ? "load" : "store") + " saved " + std::to_string(store.saved));
  };
  panes.SetTradeViewHooks(std::move(hooks), &store);
  layout = panes.GetTradeLayout("");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout, panes.GetTradeLayout("SIMS")) << "one layout per service, the active pane's by default";
  EXPECT_EQ(layout->GetServiceId(), "SIMS");
  EXPECT_FALSE(panes.GetTradeLayout("NOSUCH"));

  panes.OnTradeConnState("SIMS", 2, 7);
  // The user keeps an order in view 0 of group 500.
  {
    layout->SetLoading(TRUE);
    Node g(layout->GetSection("GroupDoc")), v(g->GetSection("View-0"));
    v->SetLoading(FALSE);
    Node orders(v->GetSection("Orders")), order(orders->GetSection("Order"));
    order->SetCompactMode(TRUE);
    COrder o;
    o.m_strAccount = "0012345";
    o.m_strSymbolID = "2330.TW";
    o.DoPropExchange(order.get());
  }
  panes.OnTradeConnState("SIMS", 2, 7);  // no change, nothing told
  panes.OnTradeConnState("SIMF", 2, 7);  // not the active pane's service
  // The logout took the accounts from the library before the disconnect is told.
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  obj->ClearAccounts();
  obj->Release();
  ASSERT_EQ(DealMgr()->GetTradeService("SIMS")->GetAccountCount(), 0);
  panes.OnTradeConnState("SIMS", 0, 8);
  LogIn("SIMS");
  {
    layout->SetLoading(TRUE);
    Node g(layout->GetSection("GroupDoc")), v(g->GetSection("View-0"));
    Node orders(v->GetSection("Orders"));
    orders->EmptySection();
  }
  panes.OnTradeConnState("SIMS", 2, 9);
  const std::vector<std::string> expected{
      "conn SIMS on 7 kept 0 saved 0", "load saved 0",
      "store saved 0", "conn SIMS off 8 kept 1 saved 1",
      "conn SIMS on 9 kept 1 saved 1", "load saved 1"};
  EXPECT_EQ(calls, expected) << "stored views before the save, kept orders back before the views hear";
}

}  // namespace
