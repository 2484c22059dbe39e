// The built-in link lists: the configuration document's "Module" and
// "SalesMenu" lists, the news providers' list, the favourites folder tree and
// the combined list 7000, fetched by code through the program's groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppConfigMaps.h"
#include "KorrProxy.h"
#include "ModuleMap.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "XmlDoc.h"
#include "zwin/Path.h"

namespace {

// The fixture mixes entries that load with entries the loader must skip: a node without a Url, an
// element not named Node, and a first Map 1700 without Col. Code 1000 appears twice with different
// names, and so does the sales menu's 1500, so the name of a fetched list tells which one was
// read.
const char kConfig[] = R"(<?xml version='1.0'?>
<Configuration>
  <Module>
    <Map ID='1000' Name='Main' Col='3' Desc='The main list'>
      <Node Name='Board' Url='page://board' Code='12' Desc='Quote board'/>
      <Node Name='NoUrl'/>
      <Other Name='Ignored' Url='page://x'/>
      <Node Name='Chart' Url='page://chart' Code='-1' AccFlag='4'/>
      <Node Name='News' Url='page://news' Code='13'/>
    </Map>
    <Map ID='1700' Name='Start' Desc=''><Node Name='Lost' Url='page://lost' Code='14'/></Map>
    <Map ID='1000' Name='Second' Col='2'><Node Name='Dup' Url='page://dup'/></Map>
    <Map ID='1700' Name='Start' Col='2'><Node Name='S' Url='page://s'/></Map>
  </Module>
  <SalesMenu>
    <DefaultVersion><Map ID='1500' Name='Default' Col='2'><Node Name='D' Url='module://5?1501'/></Map></DefaultVersion>
    <V2><Map ID='1500' Name='Second' Col='2'><Node Name='E' Url='module://5?1502'/></Map></V2>
  </SalesMenu>
</Configuration>)";

// Keeps list order, so a comparison with the result checks the sequence of the items as well as
// their names.
std::vector<std::string> Names(const CModuleList& list) {
  std::vector<std::string> out;
  for (const auto& item : list.m_items) out.push_back((LPCSTR)item.m_strName);
  return out;
}

// Feeds the maps from kConfig and records what they report back: descriptions go to m_descs and
// page bindings to m_pages, while m_providers is what the news list is built from.
class ModuleMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_doc.LoadStringA(kConfig));
    // The menu version is set through a free function and not held by the fixture, so it is reset
    // here and again in TearDown. Otherwise the version chosen by one test could steer the next.
    KorrSetUserExtraValue("", "SalesMenu", "");
    ModuleMapServices s;
    s.addDescription = [this](const CString& key, const CString& desc) {
      m_descs.push_back(std::string(key) + "=" + (LPCSTR)desc);
    };
    // Recorded in call order as code=url|desc. The test compares the whole vector, so a binding
    // too many fails it just as a missing one does.
    s.bindPageNumber = [this](int code, const CString& url, const CString& desc) {
      m_pages.push_back(std::to_string(code) + "=" + (LPCSTR)url + "|" + (LPCSTR)desc);
    };
    // Reads m_providers at the time of the call, so a test changes the providers by assigning the
    // member before it next asks for the news list.
    s.newsProviders = [this](std::vector<std::pair<CString, CString>>& out) {
      out = m_providers;
      return TRUE;
    };
    SetModuleMapServices(s);
    // The program's groups behind the configuration maps, as the application wires them.
    AppConfigServices maps;
    maps.loadConfigDoc = [](CXmlDoc& doc) { return doc.LoadStringA(kConfig); };
    // Comes before SetServices so that m_maps is given the services as this call leaves them.
    InstallModuleMaps(maps);
    m_maps.SetServices(maps);
    // The global will point at a fixture member, so the former pointer is kept for TearDown to put
    // back before m_maps is destroyed.
    m_oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &m_maps;
  }
  void TearDown() override {
    g_pAppConfigMaps = m_oldMaps;
    // The service callbacks captured this fixture, so they must be replaced before it is
    // destroyed.
    SetModuleMapServices({});
    KorrSetUserExtraValue("", "SalesMenu", "");
  }

  zephtest::RegionResourceScope m_region;
  CXmlDoc m_doc;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  std::vector<std::string> m_descs, m_pages;
  std::vector<std::pair<CString, CString>> m_providers;
};

TEST_F(ModuleMapTest, ModuleListsKeepOnlyCompleteMapsAndNodes) {
  CModuleMap map;
  // Of the four Map elements three are kept: Main, Second and the later 1700. A repeated code is
  // neither merged nor dropped; it counts in the size, though a lookup stops at the first.
  ASSERT_TRUE(map.LoadFromXml(m_doc));
  // The first 1700 lacks "Col": skipped with its node (whose page number is never bound).
  ASSERT_EQ(map.GetSize(), 3);
  CModuleList main;
  ASSERT_TRUE(map.GetModules(1000, main));
  EXPECT_EQ(main.m_strName, "Main") << "the first list of a code is found";
  EXPECT_EQ(main.m_nCol, 3);
  // Five child elements give three items: NoUrl has no address and Ignored is not a Node element.
  EXPECT_EQ(Names(main), (std::vector<std::string>{"Board", "Chart", "News"}));
  EXPECT_EQ(main.GetItem(1).m_nAccFlag, 4);
  EXPECT_EQ(main.GetItem(0).m_nAccFlag, 0);
  // An index past the end yields an item with an empty name instead of failing.
  EXPECT_EQ(main.GetItem(9).m_strName, "");
  // Code -1 binds nothing; a node without "Desc" binds with an empty description.
  EXPECT_EQ(m_pages, (std::vector<std::string>{"12=page://board|Quote board", "13=page://news|"}));
  // Descriptions are recorded under two kinds of key, the list's name and the node's address. Only
  // their presence is checked, not their order or number.
  EXPECT_NE(std::find(m_descs.begin(), m_descs.end(), "Main=The main list"), m_descs.end());
  EXPECT_NE(std::find(m_descs.begin(), m_descs.end(), "page://board=Quote board"), m_descs.end());

  CModuleList start;
  ASSERT_TRUE(map.GetModules(1700, start));
  EXPECT_EQ(Names(start), (std::vector<std::string>{"S"}));
  EXPECT_FALSE(map.GetModules(1234, start));

  // Lists are copies: changing one leaves the group as it was.
  main.m_items.clear();
  ASSERT_TRUE(map.GetModules(1000, main));
  EXPECT_EQ(main.GetCount(), 3);

  CXmlDoc empty;
  ASSERT_TRUE(empty.LoadStringA("<Configuration/>"));
  // A document without a Module element makes the load fail, and the three lists loaded before are
  // dropped, not kept.
  EXPECT_FALSE(map.LoadFromXml(empty));
  EXPECT_EQ(map.GetSize(), 0);
}

TEST_F(ModuleMapTest, SalesMenuVersionFromTheProfileFallsBackToDefault) {
  const struct {
    const char* version;
    const char* list;
  } cases[] = {
      {"", "Default"},
      {"V2", "Second"},
      {"V3", "Default"},                           // not in the file
      {"V2/../DefaultVersion", "Default"},         // a path, not a version name
      {"*[1]", "Default"},
  };
  for (const auto& c : cases) {
    // Set before the map is made and loaded, and each round uses a new map, so no list from the
    // previous version can answer the lookup.
    KorrSetUserExtraValue("", "SalesMenu", c.version);
    CSalesMenuMap sales;
    ASSERT_TRUE(sales.LoadFromXml(m_doc)) << c.version;
    CModuleList list;
    ASSERT_TRUE(sales.GetModules(1500, list)) << c.version;
    EXPECT_EQ(list.m_strName, c.list) << c.version;
  }
  CXmlDoc none;
  ASSERT_TRUE(none.LoadStringA("<Configuration/>"));
  CSalesMenuMap sales;
  // With no SalesMenu element there is no default version to fall back to either, so the load
  // itself fails.
  EXPECT_FALSE(sales.LoadFromXml(none));
}

// The install image's report pages sit in the sales menu, where lists 1500
// and 1505 are looked up: the report tab's first page and the order '+'
// walks, the same for both page maps.
TEST_F(ModuleMapTest, TheInstalledReportPagesAreTheSalesMenusListsOfBothMaps) {
  std::ifstream in(std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadBuffer(text.data(), text.size()));
  CSalesMenuMap sales;
  ASSERT_TRUE(sales.LoadFromXml(doc));
  CModuleMap main;
  ASSERT_TRUE(main.LoadFromXml(doc));
  for (int code : {1500, 1505}) {
    CModuleList list;
    ASSERT_TRUE(sales.GetModules(code, list)) << code;
    std::vector<std::string> urls;
    for (const auto& item : list.m_items) urls.push_back((LPCSTR)item.m_strUrl);
    EXPECT_EQ(urls, (std::vector<std::string>{"module://8", "module://9", "module://10", "module://11", "module://12",
                                              "module://13"}))
        << code;
    EXPECT_FALSE(main.GetModules(code, list)) << code << " is no list of the main group";
  }
}

TEST_F(ModuleMapTest, NewsListHoldsAllProvidersItemThenEachProviderOfTwoOrMore) {
  const CString all = zephtest::LoadText(43692);
  ASSERT_FALSE(all.IsEmpty());
  const struct {
    std::vector<std::pair<CString, CString>> providers;
    std::vector<std::string> names;
    std::vector<std::string> urls;
  } cases[] = {
      {{}, {(LPCSTR)all}, {"news://?P="}},
      {{{"CN", "Central"}}, {(LPCSTR)all}, {"news://?P="}},
      {{{"CN", "Central"}, {"ED", "Economic"}},
       {(LPCSTR)all, "Central", "Economic"},
       {"news://?P=", "news://?P=CN", "news://?P=ED"}},
  };
  for (const auto& c : cases) {
    m_providers = c.providers;
    CModuleMap news;
    ASSERT_TRUE(news.BuildNewsList("news://?P=%s"));
    CModuleList list;
    ASSERT_TRUE(news.GetModules(5000, list));
    EXPECT_EQ(list.m_strName, zephtest::LoadText(36012));
    EXPECT_EQ(Names(list), c.names);
    std::vector<std::string> urls;
    for (const auto& item : list.m_items) urls.push_back((LPCSTR)item.m_strUrl);
    EXPECT_EQ(urls, c.urls);
  }
}

TEST_F(ModuleMapTest, FavouritesFolderTreeIsNumberedInPreOrder) {
  zephtest::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = fs::path(dir.path()) / "Favorite";
  fs::create_directories(root / "A" / "A1");
  fs::create_directories(root / "B");
  // The temporary stream creates each file and closes it at once. Only the .zel files show up in
  // the lists below, without their extension; note.txt is there to be left out.
  for (const char* f : {"Home.zel", "note.txt", "A/A1/Deep.zel"}) std::ofstream(root / f) << "x";
  const CString folder = zwin::ToWinPath(root.string()).c_str();

  CModuleMap favorite;
  favorite.SetName("Mine");
  // Numbers are given on the way down, before moving to the next sibling: the root is 2000, A is
  // 2001, its child A1 is 2002, and only then B is 2003.
  ASSERT_TRUE(favorite.BuildFolderTree(folder, 2000));
  ASSERT_EQ(favorite.GetSize(), 4);
  // One list per folder, holding its direct subfolders and files. B has neither, yet still gets a
  // number and an empty list.
  const struct {
    int code;
    const char* name;
    std::vector<std::string> items;
  } lists[] = {
      {2000, "Mine", {"A", "B", "Home"}}, {2001, "A", {"A1"}}, {2002, "A1", {"Deep"}}, {2003, "B", {}}};
  for (int i = 0; i < 4; i++) {
    CModuleList list;
    ASSERT_TRUE(favorite.GetAt(i, list));
    EXPECT_EQ(list.m_nCode, lists[i].code);
    EXPECT_EQ(list.m_strName, lists[i].name);
    EXPECT_EQ(Names(list), lists[i].items) << lists[i].code;
  }
  CModuleList rootList;
  ASSERT_TRUE(favorite.GetModules(2000, rootList));
  EXPECT_EQ(rootList.GetItem(0).m_strUrl, "module://5?2001");
  // B is the root's second item but links to 2003, because A1 inside A took 2002. A link must
  // therefore use the folder's own number, not its position in the parent.
  EXPECT_EQ(rootList.GetItem(1).m_strUrl, "module://5?2003");
  // A file's item carries the full Windows path with its extension; only the shown name is
  // shortened.
  EXPECT_EQ(rootList.GetItem(2).m_strUrl, CString(zwin::ToWinPath((root / "Home.zel").string()).c_str()));
  EXPECT_NE(std::find(m_descs.begin(), m_descs.end(), "module://5?2000=Mine"), m_descs.end());
  EXPECT_FALSE(favorite.BuildFolderTree("", 2000));
  // The failed build also drops the four lists built before it.
  EXPECT_EQ(favorite.GetSize(), 0);
}

TEST_F(ModuleMapTest, ProgramGroupsByCodeAndTheCombinedList) {
  // Fills the groups from the document that loadConfigDoc supplies, so it has to run before they
  // are looked up.
  ASSERT_TRUE(m_maps.Load());
  // These compare pointers: codes 1000 and 7000 are answered by one and the same group object,
  // while a code without a group gives null.
  EXPECT_EQ(GetModuleMapGroup(1000), GetModuleMapGroup(7000));
  EXPECT_EQ(GetModuleMapGroup(1500), GetSalesMenuMap());
  EXPECT_EQ(GetModuleMapGroup(6000), nullptr);
  EXPECT_EQ(GetModuleMapGroup(-1), nullptr);
  CModuleList sales;
  EXPECT_TRUE(GetSalesMenuMap()->GetModules(1500, sales));

  // 5000 is rebuilt from the providers of the moment; 7000 is the news list and then list 1000.
  m_providers = {{"CN", "Central"}, {"ED", "Economic"}};
  CModuleList news;
  ASSERT_TRUE(GetModuleMapGroup(5000)->GetModules(5000, news));
  // The item for all providers plus the two providers.
  EXPECT_EQ(news.GetCount(), 3);
  CModuleList combined;
  ASSERT_TRUE(GetModuleMapGroup(7000)->GetModules(7000, combined));
  EXPECT_EQ(combined.m_strName, "Main");
  EXPECT_EQ(Names(combined), (std::vector<std::string>{(LPCSTR)zephtest::LoadText(43692), "Central", "Economic",
                                                       "Board", "Chart", "News"}));
  // Without list 1000 only the news items remain, unnamed.
  CXmlDoc bare;
  ASSERT_TRUE(bare.LoadStringA("<Configuration><Module/></Configuration>"));
  // Reloads the shared main group in place. An empty Module element still counts as a successful
  // load, unlike a document that lacks the element.
  ASSERT_TRUE(GetModuleMapGroup(1000)->LoadFromXml(bare));
  // The same list object is passed again, so the fetch must replace its earlier six items and its
  // name, not add to them.
  ASSERT_TRUE(GetModuleMapGroup(7000)->GetModules(7000, combined));
  EXPECT_EQ(combined.m_strName, "");
  EXPECT_EQ(Names(combined), (std::vector<std::string>{(LPCSTR)zephtest::LoadText(43692), "Central", "Economic"}));
}

TEST(ModuleAddressTest, FormatAndParse) {
  EXPECT_EQ(FormatModuleAddress(2001), "module://5?2001");
  int code = 0;
  EXPECT_TRUE(ParseModuleAddress("module://5?1505", code));
  EXPECT_EQ(code, 1505);
  // The scheme has to match as well as the rest of the address; a null address is refused too, not
  // read.
  EXPECT_FALSE(ParseModuleAddress("page://5?1505", code));
  EXPECT_FALSE(ParseModuleAddress(nullptr, code));
}

}  // namespace
