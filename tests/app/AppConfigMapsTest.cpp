// The configuration maps: menus and their entry rules, the user's menu key,
// tick modes, page descriptions, home addresses, module groups and the symbol
// page codes, read from a small configuration document.
#include <gtest/gtest.h>
#include <windows.h>

#include <AppConfigMaps.h>
#include <KorrProxy.h>
#include <XmlDoc.h>

#include <string>
#include <vector>

namespace {

// The fixture hands this document to the maps through loadConfigDoc, so a test's expected values
// can be read off here. Accepted and refused entries sit side by side: the items "Relative" and
// the one without Text are dropped, while the empty Text stays as a separator. The sections VIP
// and Half are reached only through the user's menu key.
const char kConfig[] = R"(<Configuration>
  <TopMenu>
    <Menu ID='0' name='Quote'>
      <MenuItem Text='Board' Url='page://Board' Desc='the board' Code='1001'/>
      <MenuItem Text='Relative' Url='Board2'/>
      <MenuItem Text='Odd' Url='http://x/odd' Code='12a'/>
      <!-- a comment -->
      <MenuItem Text=''/>
      <MenuItem Text='Ext' Url='module://Ext' ExtType='3' ExtParam='p'/>
      <MenuItem Text='ExtBad' Url='module://Ext2' ExtType='x' ExtParam='p'/>
      <MenuItem Url='http://no/text'/>
      <PopupMenu Text='More'>
        <MenuItem Text='Deep' Url='http://deep/one'/>
      </PopupMenu>
      <Other Text='skip' Url='http://skip/'/>
    </Menu>
    <Menu ID='1' name='Trade'><MenuItem Text='Order' Url='page://Order'/></Menu>
    <Menu ID='3' name='Gap'><MenuItem Text='Never' Url='page://Never'/></Menu>
  </TopMenu>
  <VIP>
    <TopMenu><Menu ID='0' name='VipMenu'><MenuItem Text='Vip' Url='page://Vip'/></Menu></TopMenu>
  </VIP>
  <Half>
    <TopMenu><Menu ID='1' name='NoZero'/></TopMenu>
  </Half>
  <SymbolMenu>
    <Menu SymbolType='1' name='Stock'><MenuItem Text='Any' Url='page://Any'/></Menu>
    <Menu SymbolType='1' SubType='2' name='StockSub'><MenuItem Text='Sub' Url='page://Sub'/></Menu>
  </SymbolMenu>
  <SymbolTickMode>
    <TickMode SymbolType='1'>4,5</TickMode>
    <TickMode SymbolType='1' SubType='2'>6</TickMode>
    <TickMode SymbolType='2'>7<b/></TickMode>
  </SymbolTickMode>
  <Urls>
    <Item Type='0' Url='page://Quote?x=1' Desc='Quote page'/>
    <Item Type='1' Url='page://Chart'/>
  </Urls>
  <HomeUrl><Item ID='1' Url='http://home/1'/><Item ID='2' Url=''/></HomeUrl>
  <HtmlMoney1><Menu ID='0' name='M'><MenuItem Text='A' Url='http://a/'/></Menu></HtmlMoney1>
  <HomeDoc HomeDocModule='module://Home' Desc='Home page' Code='7000'/>
</Configuration>)";

class AppConfigMapsTest : public ::testing::Test {
 protected:
  // The lambdas capture the fixture and record what they are asked for, so no test loads real
  // groups or page numbers. The menu key is emptied first because it lives outside the fixture and
  // decides which section Load reads.
  void SetUp() override {
    KorrSetUserExtraValue("", "FullMenuKey", "");
    AppConfigServices s;
    // m_doc is read at each call, so a test can empty it after a good Load to make the next one
    // fail.
    s.loadConfigDoc = [this](CXmlDoc& doc) { return !m_doc.empty() && doc.LoadStringA(m_doc.c_str()); };
    s.resetPageNumbers = [this] { m_pages.clear(); };
    s.registerPageNumber = [this](int code, const CString& module, const CString&) {
      m_pages.push_back(std::to_string(code) + "=" + (LPCSTR)module);
    };
    s.loadModuleGroup = [this](int group, CXmlDoc&) {
      m_groups.push_back(group);
      return TRUE;
    };
    // This callback gets no group number, so the constant is recorded to keep both loaders' calls
    // in one ordered list.
    s.loadFavoriteGroup = [this](LPCSTR, LPCSTR) {
      m_groups.push_back(groupFavorite);
      return TRUE;
    };
    m_maps.SetServices(s);
  }
  // Clears the key again, as the menu key test leaves its last value set.
  void TearDown() override { KorrSetUserExtraValue("", "FullMenuKey", ""); }

  std::string m_doc = kConfig;
  std::vector<std::string> m_pages;
  // The groups in the order they were asked for.
  std::vector<int> m_groups;
  CAppConfigMaps m_maps;
};

TEST_F(AppConfigMapsTest, TopMenusKeepTheEntriesThatFollowTheRules) {
  ASSERT_TRUE(m_maps.Load());
  ASSERT_EQ(m_maps.GetTopMenuCount(), 2) << "index 2 is missing, so 3 is never read";
  CMenuItemList* quote = m_maps.GetTopMenu(0);
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->m_strName, "Quote");
  EXPECT_EQ(quote->m_nIndex, 0);
  // Index 2 lies just past the count, and the menu with ID 3 does not move down into it.
  EXPECT_EQ(m_maps.GetTopMenu(2), nullptr);
  EXPECT_EQ(m_maps.GetTopMenu(-1), nullptr);

  std::vector<std::string> texts;
  for (INT_PTR i = 0; i < quote->GetChildCount(); ++i) texts.push_back((LPCSTR)quote->GetAt((int)i)->GetText());
  // Ten nodes give six entries: "Relative" has no scheme in its address, one item has no Text
  // attribute, and the comment and the Other element are no menu items. The indexes used below
  // follow this list, so "Odd" is 1 and "More" is 5.
  EXPECT_EQ(texts, (std::vector<std::string>{"Board", "Odd", "", "Ext", "ExtBad", "More"}));
  EXPECT_EQ(quote->GetAt(99), nullptr);

  CMenuItemData* board = quote->GetAt(0);
  EXPECT_EQ(board->GetUrl(), "page://Board");
  EXPECT_EQ(board->GetDesc(), "the board");
  EXPECT_EQ(board->GetCode(), 1001);
  EXPECT_EQ(quote->GetAt(1)->GetCode(), -1) << "a code with a letter is ignored, the item stays";
  EXPECT_TRUE(quote->GetAt(2)->IsSeparator());
  EXPECT_EQ(quote->GetAt(3)->GetExtType(), 3);
  EXPECT_EQ(quote->GetAt(3)->GetExtParam(), "p");
  EXPECT_FALSE(quote->GetAt(4)->HasAttr("ExtParam")) << "no parameter without a valid type";
  // A PopupMenu becomes one entry of its parent, with its own items as children.
  CMenuItemData* more = quote->GetAt(5);
  ASSERT_EQ(more->GetChildCount(), 1);
  EXPECT_EQ(more->GetChild(0)->GetUrl(), "http://deep/one");
}

// One map object serves every case, so each Load must replace the menus of the one before: "Half"
// follows "VIP" and has to show "Quote" again, not a leftover "VipMenu".
TEST_F(AppConfigMapsTest, UserMenuKeyPicksItsSectionOnlyWhenItHasMenuZero) {
  const struct {
    const char* key;
    const char* firstMenu;
  } cases[] = {
      {"", "Quote"},
      {"VIP", "VipMenu"},
      {"Half", "Quote"},            // no index 0 there
      {"Missing", "Quote"},
      {"VIP']|//*['1", "Quote"},    // not a plain name: never put in a path
  };
  for (const auto& c : cases) {
    // The key must be set before Load, which is where the section is chosen.
    KorrSetUserExtraValue("", "FullMenuKey", c.key);
    ASSERT_TRUE(m_maps.Load()) << c.key;
    ASSERT_GE(m_maps.GetTopMenuCount(), 1);
    EXPECT_EQ(m_maps.GetTopMenu(0)->m_strName, c.firstMenu) << c.key;
  }
}

TEST_F(AppConfigMapsTest, TickModesAndSymbolMenus) {
  ASSERT_TRUE(m_maps.Load());
  CString modes;
  EXPECT_TRUE(m_maps.GetSymbolTickModes(1, 2, modes));
  // The default modes "1,2,3" come first, then the entry's own. The entry for type 1 and subtype 2
  // replaces the one for type 1 alone, so 6 is added but 4 and 5 are not.
  EXPECT_EQ(modes, "1,2,3,6");
  EXPECT_TRUE(m_maps.GetSymbolTickModes(1, 9, modes)) << "falls back to the type alone";
  EXPECT_EQ(modes, "1,2,3,4,5");
  EXPECT_FALSE(m_maps.GetSymbolTickModes(2, 0, modes)) << "two child nodes give no entry";
  EXPECT_EQ(CAppConfigMaps::GetDefaultTickModes(), "1,2,3");

  CMenuItemList* sub = m_maps.GetSymbolMenu(1, 2, "2330.TW");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->m_strName, "StockSub");
  ASSERT_EQ(sub->GetChildCount(), 3) << "two leading entries, then the menu's own";
  EXPECT_EQ(sub->GetAt(2)->GetText(), "Sub");
  // Subtype 5 has no menu of its own, so the one given for type 1 without a subtype answers.
  CMenuItemList* any = m_maps.GetSymbolMenu(1, 5, "2330.TW");
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->m_strName, "Stock");
  EXPECT_EQ(m_maps.GetSymbolMenu(9, 0, "X"), nullptr);
}

TEST_F(AppConfigMapsTest, DescriptionsHomeAddressesAndTheHomeDocument) {
  ASSERT_TRUE(m_maps.Load());
  CString desc;
  const struct {
    const char* address;
    bool found;
    const char* want;
  } cases[] = {
      {"Quote", true, "Quote page"},                // from "Urls"
      {"Quote?;PG,12", true, "Quote page"},
      {"Quote;PG,12", true, "Quote page"},
      {"module://Home", true, "Home page"},         // the home document's description
      {"module://Home;tail", true, "Home page"},
      {"Chart", false, ""},                         // no description given
  };
  for (const auto& c : cases) {
    // Emptied for each case, so a text left from the one before cannot pass for a result.
    desc.Empty();
    EXPECT_EQ(m_maps.GetPageDescription(c.address, desc) != FALSE, c.found) << c.address;
    if (c.found) {
      EXPECT_EQ(desc, c.want) << c.address;
    }
  }
  // An address or a description that is empty stores nothing, so "p" is still unknown afterwards.
  m_maps.SetPageDescription("", "x");
  m_maps.SetPageDescription("p", "");
  EXPECT_FALSE(m_maps.GetPageDescription("p", desc));

  CString url;
  // The number is matched with the Type attribute of "Urls", and the address comes back with its
  // scheme, unlike the description keys.
  ASSERT_TRUE(m_maps.GetConfigUrl(1, url));
  EXPECT_EQ(url, "page://Chart");
  EXPECT_FALSE(m_maps.GetConfigUrl(5, url));

  EXPECT_TRUE(m_maps.GetHomeUrl(1, url));
  EXPECT_EQ(url, "http://home/1");
  EXPECT_FALSE(m_maps.GetHomeUrl(2, url)) << "an empty address is none";
  ASSERT_NE(m_maps.GetHtmlMenu(1), nullptr);
  EXPECT_EQ(m_maps.GetHtmlMenu(1)->GetSize(), 1);
  // Menu 2 is a known number that the document leaves out, so it is an empty list; 3 is no known
  // number and gives null.
  EXPECT_EQ(m_maps.GetHtmlMenu(2)->GetSize(), 0);
  EXPECT_EQ(m_maps.GetHtmlMenu(3), nullptr);
  EXPECT_EQ(m_maps.GetHomeDocModule(), "module://Home");
  // Only the home document's code is registered here; the menu item's code 1001 is not passed on.
  EXPECT_EQ(m_pages, (std::vector<std::string>{"7000=module://Home"}));

  int cmd = 0;
  EXPECT_TRUE(m_maps.GetMapCommand("sz_Map_NewsEmbed", cmd));
  EXPECT_EQ(cmd, 26078);
  EXPECT_TRUE(m_maps.GetMapCommand("sz_MAP_Favorite_Main", cmd));
  EXPECT_EQ(cmd, 6432);
  // Clear drops the command table too, so a name found a moment ago is unknown until the next
  // Load.
  m_maps.Clear();
  EXPECT_FALSE(m_maps.GetMapCommand("sz_Map_NewsEmbed", cmd));

  CString address = "http://x/";
  EXPECT_FALSE(m_maps.ApplyReplacements(address)) << "no replacements without a user document";
}

TEST_F(AppConfigMapsTest, GroupsAndReloads) {
  // The codes sit on both sides of each range's edge: 1499 is still the main group, 1500 to 1506
  // their own, and 1507 the main one again.
  const struct {
    int code;
    int group;
  } groups[] = {{0, groupMain},        {1499, groupMain},      {1500, group1500}, {1506, group1500},
                {1507, groupMain},     {2000, groupFavorite},  {4999, groupFavorite}, {5000, groupExternal},
                {5999, groupExternal}, {6000, groupNone},      {7000, groupMain}, {-1, groupNone}};
  for (const auto& g : groups) EXPECT_EQ(CAppConfigMaps::GetMapGroup(g.code), g.group) << g.code;

  ASSERT_TRUE(m_maps.Load());
  // Load asks for three groups in this order. The external group is not among them, as the fixture
  // sets no loader for it.
  EXPECT_EQ(m_groups, (std::vector<int>{groupMain, group1500, groupFavorite}));
  m_groups.clear();
  // GetMapGroup puts 1506 in group1500, yet reloading it loads the main group; 1505 reloads
  // group1500 as its range says.
  EXPECT_TRUE(m_maps.ReloadGroup(1506));
  EXPECT_TRUE(m_maps.ReloadGroup(1505));
  EXPECT_EQ(m_groups, (std::vector<int>{groupMain, group1500})) << "1506 reloads the main group";
  EXPECT_FALSE(m_maps.ReloadGroup(5000)) << "no external group wired";
  EXPECT_FALSE(m_maps.ReloadGroup(6000));

  // A document that cannot be loaded changes nothing.
  m_doc.clear();
  EXPECT_FALSE(m_maps.Reload());
  EXPECT_FALSE(m_maps.Load());
  EXPECT_FALSE(m_maps.ReloadGroup(10));
  // The menus of the last good Load are still there after three failed calls, so a failed load
  // must not clear the maps first.
  EXPECT_EQ(m_maps.GetTopMenuCount(), 2);
  EXPECT_EQ(m_maps.GetTopMenu(0)->m_strName, "Quote");
}

// No services are set and nothing is loaded here, so the 42 passed in as the default comes back.
TEST(AppConfigMapsCodeTest, SymbolPageCodeWithoutTablesIsTheDefault) {
  CAppConfigMaps maps;
  EXPECT_EQ(maps.GetSymbolPageCode("2330.TW", 0, 42, -1, FALSE), 42);
}

}  // namespace
