// The default page map: what a configuration loads (the later entry winning,
// a malformed entry ending its exchange, an exchange without ID ending the
// walk), exact text keys, and the symbol-page test of addresses.
#include <gtest/gtest.h>

#include "DefaultPageMap.h"
#include "XmlDoc.h"

namespace {

BOOL LoadInto(CDefaultPageMap& map, const char* xml) {
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadStringA(xml)) << xml;
  return map.Load(doc);
}

TEST(DefaultPageMapTest, LoadsPagesBySymbolKindAndTheSymbolPages) {
  CDefaultPageMap map;
  ASSERT_TRUE(LoadInto(map,
                       "<Configuration><DefaultPageMap>"
                       "<ExchID ID=\"TW\"><Symbol ST=\"1\" SST=\"0\" MapPage=\"page://A?[PELO.SYMBOL]\"/>"
                       "<Symbol ST=\"1\" SST=\"0\" MapPage=\"page://B\"/>"  // same key: the later wins
                       "<Symbol ST=\"01\" SST=\"2\" MapPage=\"page://W\"/></ExchID>"
                       "<!-- a note --><Other/>"
                       "<ExchID ID=\"TF\"><Symbol ST=\"6\" SST=\"2\" MapPage=\"page://F\"/>"
                       "<Symbol ST=\"6\" SST=\"1\"/>"  // no MapPage: the rest of TF is not read
                       "<Symbol ST=\"9\" SST=\"0\" MapPage=\"page://O\"/></ExchID>"
                       "<ExchID ID=\"HK\"><Symbol ST=\"16\" SST=\"2\" MapPage=\"page://H\"/></ExchID>"
                       "</DefaultPageMap>"
                       "<SpPage><Page Name=\"Stock.zep\"/><Skip/><Page Name=\"Future.zep\"/></SpPage>"
                       "</Configuration>"));
  struct Case {
    const char* key;
    const char* page;
  } cases[] = {
      {"TW,1,0", "page://B"}, {"TW,01,2", "page://W"}, {"TW,1,2", ""},  // "01" is not "1"
      {"TF,6,2", "page://F"}, {"TF,9,0", ""},          {"HK,16,2", "page://H"},
      {"tw,1,0", ""},         {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(map.GetMapPage(c.key), c.page) << c.key;
  EXPECT_STREQ(map.GetMapPage(nullptr), "");

  struct Sp {
    const char* address;
    BOOL special;
  } sp[] = {
      {"[PELO.RCFILE]\\Stock.zep", TRUE},
      {"  [PELO.RCFILE]\\Stock.zep\\\\ ", TRUE},  // trimmed, trailing backslashes ignored
      {"page://[PELO.RCFILE]\\Future.zep", TRUE},
      {"Stock.zep", FALSE},                      // no macro: never special
      {"[PELO.RCFILE]\\stock.zep", FALSE},
      {"[PELO.RCFILE]\\Skip", FALSE},
      {"[PELO.RCFILE]\\", FALSE},
      {"", FALSE},
  };
  for (const Sp& s : sp) EXPECT_EQ(map.IsSpPage(s.address), s.special) << s.address;

  map.Clear();
  EXPECT_STREQ(map.GetMapPage("TW,1,0"), "");
  EXPECT_FALSE(map.IsSpPage("[PELO.RCFILE]\\Stock.zep"));
}

TEST(DefaultPageMapTest, MalformedPartsFailAndKeepWhatWasRead) {
  struct Case {
    const char* xml;
    BOOL result;
    const char* twPage;  // the entry read before the fault
    BOOL special;
  } cases[] = {
      // An exchange without ID ends the walk: nothing after it, the symbol pages neither.
      {"<C><DefaultPageMap><ExchID ID=\"TW\"><Symbol ST=\"1\" SST=\"0\" MapPage=\"page://A\"/></ExchID>"
       "<ExchID><Symbol ST=\"2\" SST=\"0\" MapPage=\"page://X\"/></ExchID>"
       "<ExchID ID=\"TF\"><Symbol ST=\"6\" SST=\"2\" MapPage=\"page://F\"/></ExchID></DefaultPageMap>"
       "<SpPage><Page Name=\"S\"/></SpPage></C>",
       FALSE, "page://A", FALSE},
      // A special page without Name stops the reading there.
      {"<C><DefaultPageMap><ExchID ID=\"TW\"><Symbol ST=\"1\" SST=\"0\" MapPage=\"page://A\"/></ExchID>"
       "</DefaultPageMap><SpPage><Page Name=\"S\"/><Page/></SpPage></C>",
       FALSE, "page://A", TRUE},
      {"<C><DefaultPageMap><ExchID ID=\"TW\"><Symbol ST=\"1\" SST=\"0\" MapPage=\"page://A\"/></ExchID>"
       "</DefaultPageMap></C>",
       FALSE, "page://A", FALSE},  // no SpPage
      {"<C><DefaultPageMap/><SpPage><Page Name=\"S\"/></SpPage></C>", FALSE, "", FALSE},
      {"<C><SpPage><Page Name=\"S\"/></SpPage></C>", FALSE, "", FALSE},
  };
  for (const Case& c : cases) {
    CDefaultPageMap map;
    EXPECT_EQ(LoadInto(map, c.xml), c.result) << c.xml;
    EXPECT_STREQ(map.GetMapPage("TW,1,0"), c.twPage) << c.xml;
    EXPECT_STREQ(map.GetMapPage("TF,6,2"), "") << c.xml;
    EXPECT_EQ(map.IsSpPage("[PELO.RCFILE]\\S"), c.special) << c.xml;
  }
}

TEST(DefaultPageMapTest, ALoadAddsToWhatTheMapHolds) {
  CDefaultPageMap map;
  ASSERT_TRUE(LoadInto(map,
                       "<C><DefaultPageMap><ExchID ID=\"TW\"><Symbol ST=\"1\" SST=\"0\" MapPage=\"page://A\"/>"
                       "<Symbol ST=\"2\" SST=\"0\" MapPage=\"page://I\"/></ExchID></DefaultPageMap>"
                       "<SpPage><Page Name=\"S\"/></SpPage></C>"));
  ASSERT_TRUE(LoadInto(map,
                       "<C><DefaultPageMap><ExchID ID=\"TW\"><Symbol ST=\"1\" SST=\"0\" MapPage=\"page://B\"/>"
                       "</ExchID></DefaultPageMap><SpPage><Page Name=\"T\"/></SpPage></C>"));
  EXPECT_STREQ(map.GetMapPage("TW,1,0"), "page://B");
  EXPECT_STREQ(map.GetMapPage("TW,2,0"), "page://I");
  EXPECT_TRUE(map.IsSpPage("[PELO.RCFILE]\\S"));
  EXPECT_TRUE(map.IsSpPage("[PELO.RCFILE]\\T"));
}

}  // namespace
