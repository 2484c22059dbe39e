// The broker's trade user interface resources GetConfig hands out, and the logo.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

#include "TsFixture.h"
#include "ZEVObject.h"
#include "zwin/Utf8.h"

namespace {

TEST(TradeResourcesTest, ConfigTextsColoursAndLogo) {
  tstest::ModuleFolder folder;
  tsw::ZEVObject obj;
  EXPECT_EQ(obj.GetConfig(0), nullptr) << "nothing before the load";
  ASSERT_EQ(obj.LoadConfigResources(), 1);
  EXPECT_EQ(obj.GetConfig(3), nullptr);

  const std::string ui = obj.GetConfig(0), colours = obj.GetConfig(1), empty = obj.GetConfig(2);
  // Searching backwards from position 0 can match nowhere but at the start, which makes this a
  // starts-with test.
  for (const std::string* t : {&ui, &empty}) EXPECT_EQ(t->rfind("<?xml version='1.0' encoding='big5' ?>", 0), 0u);
  pugi::xml_document e;
  ASSERT_TRUE(e.load_string(empty.c_str()));
  // The third text is a lone root element with nothing in it, which still has to parse.
  EXPECT_TRUE(e.child("DovekConfig") && !e.child("DovekConfig").first_child());

  pugi::xml_document c;
  ASSERT_TRUE(c.load_string(colours.c_str()));
  int n = 0;
  // n is both the ID expected next and the count, so a gap, a duplicate or two swapped colours
  // fail at the entry concerned. After IDs 0 to 45 it stands at 46.
  for (pugi::xml_node k : c.child("colorset").children("color")) {
    EXPECT_EQ(k.attribute("ID").as_int(), n) << "in order";
    ++n;
  }
  EXPECT_EQ(n, 46);
  // Values are compared as text, so the spacing and the hex form count as well as the numbers.
  EXPECT_STREQ(c.select_node("/colorset/color[@ID='0']").node().attribute("Value").value(), "0xDA, 0x20, 0x27, 0");
  EXPECT_STREQ(c.select_node("/colorset/color[@ID='45']").node().attribute("Name").value(), "PickerBackNow");

  pugi::xml_document d;
  // The parser reads the text byte by byte without converting it. The second byte of a CP950
  // character is 0x40 or above, so it cannot be taken for a quote, an ampersand or an angle
  // bracket.
  ASSERT_TRUE(d.load_string(ui.c_str())) << "CP950 bytes are no markup";
  pugi::xml_node docs = d.child("DovekConfig").child("GroupDocs");
  EXPECT_EQ(docs.attribute("SupportTrade").as_int(), 161);
  EXPECT_STREQ(docs.attribute("ClassBarLayoutHandler").value(), "CTradeBarBromLayout");
  // The views are numbered from 0 and the last one is the tab container. Group 500 has 8 views, so
  // its tabs are in View-7 and hold 13 account views; group 511 has 6, so they are in View-5 and
  // hold 5.
  struct Group {
    const char* id;
    int views, accountViews;
  } groups[] = {{"500", 8, 13}, {"511", 6, 5}};
  for (const Group& g : groups) {
    pugi::xml_node doc = docs.find_child_by_attribute("GroupDoc", "ID", g.id);
    ASSERT_TRUE(doc) << g.id;
    EXPECT_EQ(doc.attribute("ViewCount").as_int(), g.views) << g.id;
    pugi::xml_node tabs = doc.child(("View-" + std::to_string(g.views - 1)).c_str());
    EXPECT_STREQ(tabs.attribute("Class").value(), "CViewTabContainer") << g.id;
    EXPECT_EQ(tabs.attribute("ViewData").as_int(), g.accountViews) << g.id;
    int sub = 0;
    // Children are counted whatever their name, so ViewData must agree with what the container
    // really holds.
    for (pugi::xml_node v = tabs.first_child(); v; v = v.next_sibling()) ++sub;
    EXPECT_EQ(sub, g.accountViews) << g.id;
    // An attribute handle is true when the attribute exists, even with an empty value, so this
    // tests presence alone.
    EXPECT_TRUE(doc.child("View-3").attribute("ViewData")) << "present and empty";
    EXPECT_TRUE(doc.child("View-2").child("Orders")) << "the order bucket";
  }
  // Every link stays inside the simulation; the doubled ampersand is kept.
  pugi::xml_node links = d.select_node("/DovekConfig/TradeMenu2007/MenuItem[5]").node();
  int count = 0;
  bool ampersands = false;
  // XPath counts from 1, so links is the fifth item of the menu, and its direct children are the
  // links themselves.
  for (pugi::xml_node l : links.children("MenuItem")) {
    ++count;
    EXPECT_EQ(std::string(l.attribute("Param").value()).rfind("http://broker.sim/", 0), 0u) << l.attribute("Text").value();
    // A menu shows a doubled ampersand as one and takes a single one as the mark of a shortcut
    // key, so both must still be there after the XML is decoded.
    ampersands = ampersands || std::string(l.attribute("Text").value()).find("Q&&A") != std::string::npos;
  }
  EXPECT_EQ(count, 15);
  EXPECT_TRUE(ampersands);
  EXPECT_NE(ui.find("WebLoginLisk.aspx?a=TS0402"), std::string::npos);

  HBITMAP logo = obj.LoadLogoBitmap();
  // The bitmap belongs to the caller, who deletes it once its size has been read.
  ASSERT_NE(logo, nullptr);
  BITMAP bm{};
  ASSERT_TRUE(::GetObjectA(logo, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 408);
  EXPECT_EQ(bm.bmHeight, 36);
  ::DeleteObject(logo);
}

// The simplified edition's login shows its own picture (the service named in
// simplified characters), of the same size; the traditional one the service's.
TEST(TradeResourcesTest, EachEditionLoadsItsOwnLogo) {
  // The code page is shared by the whole process. The destructor puts 950 back even when an ASSERT
  // leaves the test early.
  struct Restore {
    ~Restore() { zwin::SetAnsiCodePage(950); }
  } restore;
  // Takes over the bitmap and deletes it after copying its pixels. An empty result means that
  // there was no bitmap or that it could not be read.
  const auto bits = [](HBITMAP bmp) {
    BITMAP bm{};
    std::vector<char> out;
    if (!bmp || !::GetObjectA(bmp, sizeof bm, &bm)) return out;
    // bmWidthBytes is the length of a stored row with its padding, so the size comes from it and
    // not from the width in pixels. The second resize cuts the buffer to what was really copied.
    out.resize(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
    out.resize(static_cast<size_t>(::GetBitmapBits(bmp, static_cast<LONG>(out.size()), out.data())));
    ::DeleteObject(bmp);
    return out;
  };
  // The resources are loaded once, before either code page is set, so the choice of picture has to
  // be made in LoadLogoBitmap itself.
  tsw::ZEVObject obj;
  ASSERT_EQ(obj.LoadConfigResources(), 1);
  zwin::SetAnsiCodePage(950);
  const std::vector<char> traditional = bits(obj.LoadLogoBitmap());
  ASSERT_FALSE(traditional.empty());
  zwin::SetAnsiCodePage(936);
  const std::vector<char> simplified = bits(obj.LoadLogoBitmap());
  // Without equal sizes the next check would prove little, since pictures of different lengths
  // differ anyway.
  EXPECT_EQ(simplified.size(), traditional.size()) << "the same layout";
  EXPECT_NE(simplified, traditional) << "the edition's own picture";
}

}  // namespace
