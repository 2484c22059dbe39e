// Trade view groups read from their group documents.
#include <gtest/gtest.h>

#include "GroupDoc.h"
#include "XTPPropExchange.h"

namespace {

// Number 500 appears twice with different view counts, 501 has no views and an HtmlMode other than
// 1, and View-1 lacks a description while having a child element.
const char kDoc[] =
    "<?xml version=\"1.0\" encoding=\"big5\"?>"
    "<DovekConfig>"
    "<GroupDoc ID=\"500\" ViewCount=\"1\"><View-0 Description=\"old\"/></GroupDoc>"
    "<GroupDoc ID=\"501\" HtmlMode=\"2\" ViewCount=\"0\"/>"
    "<GroupDoc ID=\"500\" HtmlMode=\"1\" ViewCount=\"3\" PreCreate=\"1\" InitView=\"2\" OrderView=\"0, 1\""
    " QueryView=\"3,2\">"
    "<View-0 Description=\"委託\" Class=\"COrderView\"/><View-1 Class=\"CQueryView\"><Columns N=\"4\"/></View-1>"
    "<View-2 Description=\"成交\"/></GroupDoc>"
    "</DovekConfig>";

}  // namespace

TEST(GroupDocTest, TheLaterSectionOfANumberStaysWithItsViewsAndDefaults) {
  CGroupDocMap map;
  ASSERT_TRUE(map.LoadFromText(kDoc, 500));
  const CGroupDoc* g = map.GetGroup(500);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->m_bHtmlMode);
  EXPECT_TRUE(g->m_bPreCreate);
  // The later section gives 3; the first one for 500 would give 1.
  EXPECT_EQ(g->m_nViewCount, 3);
  EXPECT_EQ(g->m_nInitView, 2);
  // The text "0, 1" has a space after the comma and still reads as the point (0, 1).
  EXPECT_EQ(g->m_ptOrderView, CPoint(0, 1));
  EXPECT_EQ(g->m_ptQueryView, CPoint(3, 2));
  EXPECT_EQ(g->m_ptMatchView, CPoint(-1, -1)) << "a point absent";
  EXPECT_EQ(g->GetViewDescription(0), "委託");
  // The default for a missing Description, compared letter for letter, so the spelling here has to
  // match the class.
  EXPECT_EQ(g->GetViewDescription(1), "Unkown");
  EXPECT_EQ(g->GetViewText(1), "<View-1 Class=\"CQueryView\"><Columns N=\"4\"/></View-1>");
  // With three views, index 3 is the first one past the end and gives an empty text.
  EXPECT_EQ(g->GetViewText(3), "");
  EXPECT_EQ(map.GetGroup(501), nullptr) << "only the number asked for is read";

  ASSERT_TRUE(map.LoadFromText(kDoc, 501));
  const CGroupDoc* h = map.GetGroup(501);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->m_bHtmlMode) << "only 1 is an HTML group";
  EXPECT_EQ(h->m_nViewCount, 0);
  EXPECT_EQ(h->GetViewText(0), "");
  EXPECT_EQ(h->m_nInitView, -1);
  // Loading 501 adds to the map and leaves the group read earlier in place.
  EXPECT_NE(map.GetGroup(500), nullptr);
}

TEST(GroupDocTest, BadTextsLeaveTheMapAndAnEmptyReloadLeavesNoGroup) {
  CGroupDocMap map;
  ASSERT_TRUE(map.LoadFromText(kDoc, 500));
  EXPECT_FALSE(map.LoadFromText("", 500));
  EXPECT_FALSE(map.LoadFromText("<DovekConfig><GroupDoc", 500));
  EXPECT_FALSE(map.LoadFromText("<Other/>", 500)) << "another root";
  EXPECT_NE(map.GetGroup(500), nullptr);
  EXPECT_FALSE(map.ReloadGroup(nullptr, 500));
  EXPECT_NE(map.GetGroup(500), nullptr);

  // A readable root without sections is a valid answer, unlike the null node above, so the reload
  // succeeds and removes the old group 500.
  CXTPPropExchangeXMLNode empty(TRUE, NULL, "DovekConfig");
  ASSERT_TRUE(empty.LoadFromString("<DovekConfig/>"));
  EXPECT_TRUE(map.ReloadGroup(&empty, 500)) << "no section is no failure";
  EXPECT_EQ(map.GetGroup(500), nullptr);
  map.LoadFromText(kDoc, 501);
  map.Clear();
  EXPECT_EQ(map.GetGroup(501), nullptr);
}
