// Popup menus of the configuration document nest only so deep: a document
// nested without end loads, with the popups past the bound left out.
#include <gtest/gtest.h>
#include <windows.h>

#include <AppConfigMaps.h>
#include <KorrProxy.h>
#include <XmlDoc.h>
#include <ZephLog.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

std::string NestedMenuDocument(int depth) {
  std::string doc = "<Configuration><TopMenu><Menu ID='0' name='Deep'>";
  for (int i = 0; i < depth; ++i) doc += "<PopupMenu Text='P" + std::to_string(i) + "'>";
  doc += "<MenuItem Text='Leaf' Url='http://leaf/'/>";
  for (int i = 0; i < depth; ++i) doc += "</PopupMenu>";
  doc += "<MenuItem Text='After' Url='http://after/'/></Menu></TopMenu></Configuration>";
  return doc;
}

// How many popups nest below the menu, following the first child each time.
int PopupDepth(CMenuItemList* menu) {
  int depth = 0;
  CMenuItemData* at = menu->GetChildCount() > 0 ? menu->GetAt(0) : nullptr;
  while (at && at->GetText() != "Leaf") {
    ++depth;
    at = at->GetChildCount() > 0 ? at->GetChild(0) : nullptr;
  }
  return depth;
}

TEST(ConfigMenuDepthTest, PopupsPastTheBoundAreLeftOutAndLogged) {
  KorrSetUserExtraValue("", "FullMenuKey", "");
  zephtest::TempDir logs;
  ZephLogInit(logs.path().c_str(), 0, 0xFFFF, FALSE, FALSE, 0, 0, TRUE);
  CZephLog main;
  main.storage(logs.path().c_str(), "ZEPH", "Test", FALSE, FALSE);
  struct Case {
    int nested;
    int kept;
  } cases[] = {{3, 3}, {16, 16}, {17, 16}, {200000, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nested);
    const std::string doc = NestedMenuDocument(c.nested);
    CAppConfigMaps maps;
    AppConfigServices s;
    s.loadConfigDoc = [&](CXmlDoc& d) { return d.LoadStringA(doc.c_str()); };
    maps.SetServices(s);
    ASSERT_TRUE(maps.Load());
    CMenuItemList* menu = maps.GetTopMenu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PopupDepth(menu), c.kept);
    // What follows the deep popup is read as ever.
    ASSERT_EQ(menu->GetChildCount(), 2);
    EXPECT_EQ(menu->GetAt(1)->GetText(), "After");
  }
  ZephLogFini();
  std::ifstream in(logs.file("ZEPH.log"), std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  // Once for each document that went past the bound.
  const std::string said = "popup menus nested deeper than 16 levels are left out";
  size_t n = 0;
  for (size_t at = log.str().find(said); at != std::string::npos; at = log.str().find(said, at + 1)) n++;
  EXPECT_EQ(n, 2u) << log.str();
}

}  // namespace
