// The Hong Kong page and its module view: the fixed layout of the ten boxes,
// the tab-state text kept in the history, the address's symbol and list
// parts and the stepping through the list, the symbol information's lines,
// and a live page over the simulated 0700.HK.
#include <gtest/gtest.h>

#include <memory>

#include "HKBoxFixture.h"
#include "HKModuleViewWnd.h"
#include "HKPageWnd.h"
#include "TabContainerWnd.h"
#include "TickCreditRateWnd.h"
#include "TickSymbolInfoWnd.h"
#include "zephStock.h"

namespace {

struct Box {
  int l, t, r, b;
};

// Compares one computed layout with its table, entry by entry in client coordinates. The size is
// asserted before the loop because rc is indexed without a bounds check; a failed assert leaves
// only this helper, not the calling test.
void ExpectLayout(const CRect& client, int g, const Box (&expected)[10]) {
  const std::vector<CRect> rc = CHKPageWnd::ComputeLayout(client, g);
  ASSERT_EQ(rc.size(), 10u);
  for (int i = 0; i < 10; i++) {
    const CRect& r = rc[static_cast<size_t>(i)];
    EXPECT_EQ(CRect(expected[i].l, expected[i].t, expected[i].r, expected[i].b), r)
        << "entry " << i << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// 1600 x 900, g 20: H 75, A 825, W 400.
TEST(HKPageLayout, TheTenBoxesOfAFullPage) {
  // Corners, not sizes. The two left columns are W wide and the third takes the remaining 800. In
  // each column a box starts where the one above it ends, down to A, below which the last box
  // spans the full width. Entry 7 is (900 - 80 - 9) / 2 = 405 high and so ends at 26 + 405 = 431.
  const Box expected[10] = {{0, 0, 400, 721},      {0, 721, 400, 825},    {400, 0, 800, 206},
                            {400, 206, 800, 288},  {400, 288, 800, 535},  {400, 535, 800, 825},
                            {800, 0, 1600, 26},    {800, 26, 1600, 431},  {800, 431, 1600, 825},
                            {0, 825, 1600, 900}};
  ExpectLayout(CRect(0, 0, 1600, 900), 20, expected);
}

// Below 4g + 21 the credit line has no height and the broker queue starts at the top.
TEST(HKPageLayout, ALowPageGivesTheCreditLineNoHeight) {
  // One pixel under the limit, which is 4 * 20 + 21 = 101 for this g.
  const std::vector<CRect> rc = CHKPageWnd::ComputeLayout(CRect(0, 0, 800, 100), 20);
  EXPECT_EQ(rc[6].top, 0);
  EXPECT_EQ(rc[6].bottom, 0);
  EXPECT_EQ(rc[7].top, 0);
  // Integer division: 11 / 2 gives 5. It is the same height rule as on the full page, only
  // measured from 0 instead of from below the credit line.
  EXPECT_EQ(rc[7].bottom, (100 - 80 - 9) / 2);
  // Exactly 4g + 21: the line is back.
  EXPECT_EQ(CHKPageWnd::ComputeLayout(CRect(0, 0, 800, 101), 20)[6].bottom, 26);
}

// The text is a count and ";", then an "entry,tab" pair closed by "#" for each container:
// "2;5,0#8,2#" puts entry 5 on tab 0 and entry 8 on tab 2. Reading stops at the first malformed
// part and returns FALSE, but pairs read before it stay in the map, as the third case shows.
TEST(HKPageTabState, TheTextIsReadPartByPart) {
  struct Case {
    const char* text;
    BOOL result;
    std::map<int, int> map;
  } cases[] = {
      {"2;5,0#8,2#", TRUE, {{5, 0}, {8, 2}}},
      {"0;", TRUE, {}},
      {"2;5,1#8", FALSE, {{5, 1}}},  // the second part lacks its "#"
      {"1;58#", FALSE, {}},          // a part without ","
      {"5,0#", FALSE, {}},           // no count
  };
  for (const Case& c : cases) {
    // A new page for each case, so that no pair from the case before can show up in the map.
    CHKPageWnd page;
    EXPECT_EQ(page.ApplyTabState(c.text), c.result) << c.text;
    EXPECT_EQ(page.GetTabStateMap(), c.map) << c.text;
  }
}

TEST(HKModuleAddress, SymbolListAndStepParts) {
  EXPECT_EQ(CHKPageWnd::UrlSymbolOf("0700.HK|2,G03010;SetSymbolToDoc"), "0700.HK");
  EXPECT_EQ(CHKPageWnd::UrlSymbolOf("0700.HK"), "0700.HK");
  // The symbol behind ";PG," wins over the leading one; without such a part the leading symbol is
  // the answer.
  EXPECT_EQ(CHKModuleViewWnd::StepSymbolOf("0700.HK|2,A;PG,0005.HK|2,B"), "0005.HK");
  EXPECT_EQ(CHKModuleViewWnd::StepSymbolOf("0700.HK|2,A"), "0700.HK");
  // The list is taken from the step part when there is one, here "2,B" and not "2,A". In the next
  // case the list ends at the ";" before the command.
  EXPECT_EQ(CHKModuleViewWnd::ListTextOf("module://16?0700.HK|2,A;PG,0005.HK|2,B"), "2,B");
  EXPECT_EQ(CHKModuleViewWnd::ListTextOf("module://16?0700.HK|2,G03010;SetSymbolToDoc"), "2,G03010");
  EXPECT_EQ(CHKModuleViewWnd::ListTextOf("module://16?0700.HK"), "");
  EXPECT_EQ(CHKModuleViewWnd::ListTextOf("module://16?0700.HK|"), "");
}

// Only the symbol parts change: a list id holding the symbol's text keeps it.
TEST(HKModuleAddress, OnlyTheSymbolPartsAreReplaced) {
  EXPECT_EQ(CHKModuleViewWnd::ReplaceSymbolParts("module://16?0700.HK|1,0700.HK;SetSymbolToDoc", "0700.HK", "0005.HK"),
            "module://16?0005.HK|1,0700.HK;SetSymbolToDoc");
  // Matching ignores case, so "0700.hk" is replaced too, while the same text behind "|" is a list
  // id and stays.
  EXPECT_EQ(CHKModuleViewWnd::ReplaceSymbolParts("module://16?0700.HK|1,A;PG,0700.hk|1,0700.HK", "0700.HK", "0005.HK"),
            "module://16?0005.HK|1,A;PG,0005.HK|1,0700.HK");
  // Each symbol part is compared on its own: the leading 0001.HK doesn't match and is kept, and
  // only the step part changes.
  EXPECT_EQ(CHKModuleViewWnd::ReplaceSymbolParts("module://16?0001.HK|1,A;PG,0700.HK|1,B", "0700.HK", "0005.HK"),
            "module://16?0001.HK|1,A;PG,0005.HK|1,B");
}

// An index of -1, a symbol not found in the list, goes to 0 in both directions; stepping back from
// it doesn't wrap to the last entry. An empty list has no index to give and returns -1.
TEST(HKModuleAddress, SteppingWrapsAtBothEnds) {
  struct Case {
    int index, count;
    BOOL next;
    int expected;
  } cases[] = {{2, 3, TRUE, 0}, {0, 3, FALSE, 2}, {1, 3, TRUE, 2}, {-1, 3, TRUE, 0}, {-1, 3, FALSE, 0}, {0, 0, TRUE, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(CHKModuleViewWnd::StepIndex(c.index, c.count, c.next), c.expected) << c.index << "/" << c.count;
}

TEST(HKSymbolInfo, TwoLinesOfNineteenCharacters) {
  const CString a45 = "0700.HK Tencent    Holdings Limited   1234567";
  // Guards the hand-counted text. Characters 0 to 18 are the first line and 19 to 37 the second,
  // each trimmed of its trailing spaces; the seven digits from 38 on reach neither line.
  ASSERT_EQ(a45.GetLength(), 45);
  CTickSymbolInfoWnd::Page p = CTickSymbolInfoWnd::SplitText(a45);
  EXPECT_EQ(p.lines[0], "0700.HK Tencent");
  EXPECT_EQ(p.lines[1], "Holdings Limited");
  // The cast selects the CString constructor that repeats a character. With no spaces to trim,
  // both lines show the full 19.
  const CString a100(static_cast<char>('x'), 100);
  p = CTickSymbolInfoWnd::SplitText(a100);
  EXPECT_EQ(p.lines[0].GetLength(), 19);
  EXPECT_EQ(p.lines[1].GetLength(), 19);
  // Five characters don't make a first line: it stays empty and isn't filled with the short text.
  p = CTickSymbolInfoWnd::SplitText("short");
  EXPECT_TRUE(p.lines[0].IsEmpty());
}

// A page over the simulated market, with no view around it.
class HKPageTest : public hktest::HKBoxFixture {
 protected:
  // The window goes before its C++ object, while the page's own overrides can still handle the
  // destruction messages. The checks allow for a test that never opened a page or whose window
  // failed to be created.
  void DestroyBox() override {
    if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
    m_page.reset();
  }
  // The symbol is put into the settings before the window exists, so creation and InitPane already
  // find it. Returns null when the window can't be created, which callers must assert on. The
  // pointer is borrowed: m_page owns the page until DestroyBox.
  CHKPageWnd* Open(const char* symbol, int cx = 1600, int cy = 900) {
    m_page = std::make_unique<CHKPageWnd>();
    m_page->GetSettings().SetActiveSymbol(symbol, 1, 1);
    if (!m_page->CreateEx(0, NULL, "hkPage", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, NULL, NULL)) return nullptr;
    m_page->InitPane();
    others.push_back(m_page.get());
    Run(600);
    Pump();
    return m_page.get();
  }
  // An entry's place in the page's client coordinates, comparable with ComputeLayout. A missing
  // entry or window gives an empty rectangle, so the comparison fails without a null being
  // dereferenced.
  CRect BoxRect(int entry) {
    CRect rc;
    ITickChild* p = m_page->GetEntry(entry);
    if (!p || !p->GetChildWnd()->GetSafeHwnd()) return rc;
    p->GetChildWnd()->GetWindowRect(&rc);
    m_page->ScreenToClient(&rc);
    return rc;
  }
  std::unique_ptr<CHKPageWnd> m_page;
};

TEST_F(HKPageTest, TheTenBoxesStandInTheirPlaces) {
  CHKPageWnd* page = Open("0700.HK");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetStockKey(), nullptr);
  CClientDC dc(page);
  ITickChild* first = page->GetEntry(0);
  ASSERT_NE(first, nullptr);
  // The layout depends on the font, so g is measured from the live box: the taller of its two
  // character heights.
  const int g = std::max(first->GetCharHeight(&dc, 0, FALSE, TRUE), first->GetCharHeight(&dc, 1, FALSE, TRUE));
  // A popup without border or caption has a client area as large as its window, hence the size
  // given to Open.
  const std::vector<CRect> expected = CHKPageWnd::ComputeLayout(CRect(0, 0, 1600, 900), g);
  for (int i = 0; i < 10; i++) {
    ASSERT_NE(page->GetEntry(i), nullptr) << i;
    EXPECT_TRUE(page->GetEntry(i)->GetChildWnd()->IsWindowVisible()) << i;
    EXPECT_EQ(BoxRect(i), expected[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(page->GetEntry(10), nullptr);
  // No tab remembered: both containers on tab 1.
  EXPECT_EQ(page->GetTabState(), "2;5,1#8,1#");
}

TEST_F(HKPageTest, TheSameSymbolChangesNothingAndALockHoldsIt) {
  CHKPageWnd* page = Open("0700.HK");
  ASSERT_NE(page, nullptr);
  CStockKey* key = page->GetStockKey();
  // Differs only in case, so it counts as the same symbol: the call succeeds and the key object
  // isn't replaced.
  EXPECT_TRUE(page->SetSymbol("0700.hk", FALSE));
  EXPECT_EQ(page->GetStockKey(), key) << "the same symbol keeps its key";
  EXPECT_FALSE(page->SetSymbol("", TRUE));
  page->GetSettings().UpdateLockSymbol(1);
  EXPECT_FALSE(page->SetSymbol("0005.HK", FALSE));
  // With the lock set, FALSE as second argument is refused and TRUE goes through.
  EXPECT_TRUE(page->SetSymbol("0005.HK", TRUE));
  CString symbol;
  page->GetSettings().GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "0005.HK");
}

// Timer 173 steps the credit line only.
TEST_F(HKPageTest, TheCycleTimerStepsTheCreditLine) {
  CHKPageWnd* page = Open("0700.HK");
  ASSERT_NE(page, nullptr);
  auto* credit = dynamic_cast<CTickCreditRateWnd*>(page->GetEntry(6)->GetChildWnd());
  ASSERT_NE(credit, nullptr);
  // The step can be seen only as a change of the current item, so the items must be there before
  // the index is noted.
  credit->LoadItems();
  const int before = credit->GetCurrentItem();
  // SendMessage returns after the handler has run, so there is no timer period to wait for.
  page->SendMessage(WM_TIMER, CHKPageWnd::kCycleTimer, 0);
  EXPECT_NE(credit->GetCurrentItem(), before);
}

}  // namespace
