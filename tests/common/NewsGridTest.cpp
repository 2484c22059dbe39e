// The news marquee: headline items, the related-symbols links (names
// escaped inside the link form), the notice on release and the empty queue.
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "NewsGrid.h"
#include "RegionLibrary.h"
#include "RegionResources.h"

namespace {

using zephtest::LoadText;

// The 7 in the notice data is a marker: finding it again in the callback shows that the headline
// passed on is the one that was pressed.
CNewsHeadline Headline(const char* time, const char* title, const char* symbols) {
  CNewsHeadline h;
  h.strTime = time;
  h.strTitle = title;
  h.strSymbols = symbols;
  h.notice[0] = 7;
  return h;
}

class NewsGridTest : public ::testing::Test {
 protected:
  // The hooks are saved before they are replaced. The lookup knows two symbols, one with a name
  // containing &, < and >, and returns FALSE for others, which keeps those out of the links.
  void SetUp() override {
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetDrawHelperHooks().fnLookupName = [](int, const CString& id, const CString&, CString& name) {
      if (id == "2330.TW") name = "TSMC";
      else if (id == "2317.TW") name = "Hon & <Hai>";
      else return FALSE;
      return TRUE;
    };
    // The notice function belongs to the class, not to one grid, and this one captures the
    // fixture. TearDown therefore has to clear it before the fixture goes.
    CNewsGrid::SetNoticeFunction([this](const CNewsHeadline& h, const CString& related) {
      notices.push_back(related);
      noticeByte = h.notice[0];
    });
    ASSERT_TRUE(pane.CreateEx(0, NULL, "newsPane", WS_POPUP | WS_VISIBLE, 0, 0, 600, 30, NULL, NULL));
    ASSERT_TRUE(grid.Create(&pane, 200));
    grid.MoveWindow(0, 0, 600, 30);
  }
  void TearDown() override {
    grid.DestroyWindow();
    pane.DestroyWindow();
    CNewsGrid::SetNoticeFunction(nullptr);
    GetDrawHelperHooks() = saved;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  DrawHelperHooks saved;
  CColorScheme scheme;
  CWnd pane;
  CNewsGrid grid;
  std::vector<CString> notices;
  int noticeByte = 0;
};

TEST_F(NewsGridTest, RelatedSymbolsAreEscapedLinksOfTheKnownSymbolsOnly) {
  const CString heading = LoadText(IDS_MARQUEE_RELATED_SYMBOLS);
  ASSERT_FALSE(heading.IsEmpty());
  // Blanks around an id are trimmed, unknown ids are skipped and the given order is kept. Each
  // link ends with a blank, the last one too.
  struct Case {
    const char *symbols, *links;
  } cases[] = {
      {"", ""},
      {"9999.TW", ""},  // unknown to the quote service
      {"2330.TW", "<a href=LumoEvent>TSMC 2330.TW</a> "},
      {" 2317.TW ,9999.TW,2330.TW",
       "<a href=LumoEvent>Hon &amp; &lt;Hai&gt; 2317.TW</a> <a href=LumoEvent>TSMC 2330.TW</a> "},
  };
  for (const Case& c : cases) {
    // The heading appears only when at least one link follows. A list of nothing but unknown
    // symbols gives an entirely empty text.
    CString expected = *c.links ? heading + c.links : CString();
    EXPECT_EQ(CNewsGrid::BuildRelatedText(c.symbols), expected) << c.symbols;
  }
}

TEST_F(NewsGridTest, NoHeadlineLeavesTheStripUnloadedAndAReleaseOverOneOpensItsNotice) {
  grid.SetActive(1);
  grid.RunTick();
  // Unlike the match report strip, this one has no placeholder: without a headline the tick loads
  // nothing, and the next tick tries again.
  EXPECT_FALSE(grid.IsLoaded());
  // Times come with or without seconds: 093015 is shown as 09:30 and 1001 as 10:01. The blanks
  // after the first title must be trimmed.
  grid.SetHeadlines({Headline("093015", "Chip demand rises   ", "2330.TW"), Headline("1001", "Rates", "")});
  grid.RunTick();
  ASSERT_TRUE(grid.IsLoaded());
  auto* item = dynamic_cast<CNewsMarqueeItem*>(grid.GetList(0)[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetTimeText(), "09:30");
  EXPECT_EQ(item->m_strText, "Chip demand rises");
  int y = grid.GetTopOffset() + 2;
  // The item's rectangle is in strip coordinates; subtracting the scroll offset gives the window
  // position that the mouse messages need.
  int x = item->m_rect.left + 2 - grid.GetScrollOffset();
  ASSERT_EQ(grid.HitTest(x, y), 2);
  // Press and release are at the same point with no move between them, so this is a click rather
  // than a drag, and it opens one notice.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], LoadText(IDS_MARQUEE_RELATED_SYMBOLS) + "<a href=LumoEvent>TSMC 2330.TW</a> ");
  EXPECT_EQ(noticeByte, 7);
  grid.AppendItems(grid.GetList(0));
  auto* second = dynamic_cast<CNewsMarqueeItem*>(grid.GetList(0)[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTimeText(), "10:01");
  // Empties the strip as well as the queue. Appending afterwards finds nothing to add, so the list
  // stays at 0.
  grid.ClearHeadlines();
  grid.AppendItems(grid.GetList(0));
  EXPECT_EQ(grid.GetList(0).GetSize(), 0);  // none when the queue is empty
}

}  // namespace
