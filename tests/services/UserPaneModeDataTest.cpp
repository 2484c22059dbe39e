// The user pane's settings in a page document: what a save writes, what a
// page without them or with a broken value loads, and the copy.
#include <gtest/gtest.h>

#include <UserPaneModeData.h>
#include <XmlAttrSet.h>
#include <XmlDoc.h>

namespace {

struct SetHolder {
  CXmlAttrSet* set;
  explicit SetHolder(CXmlAttrSet* s) : set(s) {}
  ~SetHolder() {
    if (set) set->Release();
  }
};

TEST(UserPaneModeData, SavesInOrderAndLoadsBack) {
  CUserPaneModeData data;
  EXPECT_EQ(data.GetPaneKind(), 13);
  data.SetLinkAddr("http://web.sim/user?a=1&b='2'");
  data.SetShowScroll(0);
  data.SetWFilterParam("TW;HK");
  data.SetActiveItem(25231);
  data.SetCollapse(1);
  data.SetPreClient(-5, 10, 300, 400);
  CXmlDoc doc;
  CString xml;
  {
    SetHolder root(CXmlAttrSet::Create(doc, TRUE, "Pane"));
    ASSERT_TRUE(data.Save(root.set, 109));
    root.set->GetXml(xml);
  }
  const char* order[] = {"LinkAddr=", "ShowScroll=", "WFilterParam=", "ActiveItem=", "Collapse=", "PreClient="};
  int at = -1;
  for (const char* name : order) {
    const int here = xml.Find(name);
    EXPECT_GT(here, at) << name << " in " << xml.GetString();
    at = here;
  }
  SetHolder reader(CXmlAttrSet::Create(doc, FALSE));
  CUserPaneModeData back;
  ASSERT_TRUE(back.Load(reader.set, 109));
  EXPECT_STREQ(back.GetLinkAddr(), "http://web.sim/user?a=1&b='2'");
  EXPECT_EQ(back.GetShowScroll(), 0);
  EXPECT_STREQ(back.GetWFilterParam(), "TW;HK");
  EXPECT_EQ(back.GetActiveItem(), 25231);
  EXPECT_EQ(back.GetCollapse(), 1);
  EXPECT_EQ(back.GetPreClient(), CRect(-5, 10, 300, 400));
  // A read set takes no save.
  EXPECT_FALSE(back.Save(reader.set, 109));
}

TEST(UserPaneModeData, OlderPagesGetTheDefaultsAndABrokenValueFails) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA("<Pane Other='1'/>"));
  SetHolder reader(CXmlAttrSet::Create(doc, FALSE));
  CUserPaneModeData data;
  data.SetLinkAddr("http://old/");
  data.SetActiveItem(1);
  data.SetPreClient(1, 2, 3, 4);
  ASSERT_TRUE(data.Load(reader.set, 109));
  EXPECT_STREQ(data.GetLinkAddr(), "about:blank");
  EXPECT_EQ(data.GetShowScroll(), 1);
  EXPECT_EQ(data.GetActiveItem(), 25220);
  EXPECT_EQ(data.GetCollapse(), 0);
  EXPECT_TRUE(data.GetPreClient().IsRectNull());

  CXmlDoc bad;
  ASSERT_TRUE(bad.LoadStringA("<Pane ShowScroll='yes'/>"));
  SetHolder badReader(CXmlAttrSet::Create(bad, FALSE));
  EXPECT_FALSE(data.Load(badReader.set, 109));
}

TEST(UserPaneModeData, AnEmptyFilterKeepsTheOldAndCopiesTakeEverything) {
  CUserPaneModeData a;
  a.SetWFilterParam("TW");
  a.SetWFilterParam("");
  a.SetWFilterParam(NULL);
  EXPECT_STREQ(a.GetWFilterParam(), "TW");
  a.SetLinkAddr("http://a/");
  a.SetCollapse(3);
  a.SetPreClient(0, 0, 9, 9);
  CUserPaneModeData b;
  b = a;
  b = b;
  EXPECT_STREQ(b.GetLinkAddr(), "http://a/");
  EXPECT_STREQ(b.GetWFilterParam(), "TW");
  EXPECT_EQ(b.GetCollapse(), 3);
  EXPECT_EQ(b.GetPreClient(), CRect(0, 0, 9, 9));
  EXPECT_EQ(b.GetPaneKind(), 13);
}

}  // namespace
