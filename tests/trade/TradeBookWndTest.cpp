// The trade book: a tab per view of its layout entry, views made when their
// tab is first shown or all at once with PreCreate, only view classes made,
// the footer and title flags from the description, and the service's book
// layout from the layout builder.
#include <gtest/gtest.h>

#include "../zephTrade/TradeTestSupport.h"
#include "RegionLibrary.h"
#include "TradeBar.h"
#include "TradeBookWnd.h"
#include "ViewBase.h"
#include "ViewTitleBase.h"

namespace {

// Hosts a real book window in a visible frame and feeds it a made-up three-view layout. A case
// sets the two flags first and then calls InitTabs, which asks the layout source for the entry.
class TradeBookWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "book", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL));
    ASSERT_TRUE(m_book.Create(WS_VISIBLE, CRect(0, 0, 780, 560), &m_frame, 9988));
    // The lambda captures the fixture and reads the flags when it is called, so a case can still
    // set them after SetUp has run, as long as it does so before InitTabs.
    m_book.SetLayoutSource([this](int nID, TradeBookLayout& layout) {
      if (nID != 513) return FALSE;
      layout.nViewCount = 3;
      layout.bPreCreate = m_bPreCreate;
      layout.ptQueryView = CPoint(0, 1);
      layout.arrViewText.Add(m_bQueryView ? "<View-0 Class=\"CViewTitleBase\" Description=\"a\"/>"
                                          : "<View-0 Class=\"CViewBase\" Description=\"a\" NoTitle=\"1\" ViewData=\"7\"/>");
      // A class that exists but does not derive from the view base, so tab 1 tests the class check
      // and not a failed name lookup.
      layout.arrViewText.Add("<View-1 Class=\"CTradeBookWnd\" Description=\"not a view\"/>");
      layout.arrViewText.Add("<View-2 Class=\"CViewBase\" Description=\"c\" Footer=\"41002\" NoTitle=\"2\"/>");
      // One description per view text, in the same order, three of each to match nViewCount.
      for (const char* d : {"a", "not a view", "c"}) layout.arrViewDesc.Add(d);
      return TRUE;
    });
  }
  void TearDown() override {
    // The book is a child of the frame and goes first. The resource handle outlives the fixture,
    // so it is put back for the cases that follow.
    m_book.DestroyWindow();
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
  }
  // Null both for a tab without a window and for a window that is no view; checks that must tell
  // these apart ask GetTabWindow directly.
  CViewBase* View(int n) { return dynamic_cast<CViewBase*>(m_book.GetTabWindow(n)); }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  CTradeBookWnd m_book;
  BOOL m_bPreCreate = FALSE;
  BOOL m_bQueryView = FALSE;
};

TEST_F(TradeBookWndTest, ViewsAreMadeWhenTheirTabIsShownAndOnlyFromViewClasses) {
  EXPECT_FALSE(m_book.InitTabs(600)) << "no such entry";
  ASSERT_TRUE(m_book.InitTabs(513));
  ASSERT_EQ(m_book.GetTabCount(), 3);
  EXPECT_EQ(m_book.GetLayout().ptQueryView, CPoint(0, 1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_book.GetTabWindow(i), nullptr) << "nothing made before it is shown";
  m_book.SelectTab(0);
  CViewBase* first = View(0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->m_bTitle);
  EXPECT_EQ(first->m_nFooter, 0u) << "no Footer: footer 0";
  EXPECT_EQ(first->GetViewID(), 7);
  EXPECT_EQ(first->GetParent(), &m_book.GetTabControl());
  EXPECT_EQ(first->GetDlgCtrlID(), 0xE900);
  // A class that is no view: the tab stays selected and shows nothing.
  m_book.SelectTab(1);
  EXPECT_EQ(m_book.GetSelectedTab(), 1);
  EXPECT_EQ(m_book.GetTabWindow(1), nullptr);
  m_book.SelectTab(2);
  ASSERT_NE(View(2), nullptr);
  EXPECT_TRUE(View(2)->m_bTitle) << "NoTitle other than 1 keeps the title";
  EXPECT_EQ(View(2)->m_nFooter, 41002u);
  m_book.SelectTab(0);
  EXPECT_EQ(View(0), first) << "made once";
}

TEST_F(TradeBookWndTest, PreCreateMakesEveryViewBeforeTheFirstTabIsShown) {
  m_bPreCreate = TRUE;
  ASSERT_TRUE(m_book.InitTabs(513));
  EXPECT_NE(View(0), nullptr);
  // The refused class must not end the loop over the views: tab 2 after it is still made.
  EXPECT_EQ(m_book.GetTabWindow(1), nullptr);
  EXPECT_NE(View(2), nullptr);
}

// Gives the layout builder case the trade fixture under a suite name of its own; it needs no book
// window.
class TradeBookLayoutTest : public tradetest::TradeFixture {};

// A query view in the book keeps its result record in the book's kept
// orders: found again by the view, emptied at a disconnect, gone with the book.
TEST_F(TradeBookWndTest, TheBooksQueryViewsKeepTheirRecordsInTheBooksKeptOrders) {
  m_bQueryView = TRUE;
  ASSERT_TRUE(m_book.InitTabs(513));
  m_book.SelectTab(0);
  auto* view = dynamic_cast<CViewTitleBase*>(View(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetOwnerTradeBook(), &m_book);
  EXPECT_FALSE(m_book.HasKeptOrder("CViewWendOrder"));
  EXPECT_EQ(view->GetResultCache("CViewWendOrder", TRUE), nullptr) << "find only makes nothing";
  std::shared_ptr<QueryRecord> made = view->GetResultCache("CViewWendOrder", FALSE);
  ASSERT_NE(made, nullptr);
  // Marks the shared record: the find-only call must hand back the same object, and the later call
  // with FALSE must return it with this text cleared.
  made->m_strTextA = "answer";
  EXPECT_TRUE(m_book.HasKeptOrder("CViewWendOrder"));
  EXPECT_EQ(m_book.FindKeptOrder("CViewWendOrder", 0, 0), made);
  EXPECT_EQ(view->GetResultCache("CViewWendOrder", TRUE), made);
  EXPECT_EQ(view->FindResultCache("CViewWendOrder").size(), 1u);
  EXPECT_EQ(view->GetResultCache("CViewWendOrder", FALSE), made) << "one record per key";
  EXPECT_TRUE(made->m_strTextA.IsEmpty()) << "emptied for filling";
  // A second record under the same name and two zeros is refused, even though it is a different
  // object.
  EXPECT_FALSE(m_book.AddKeptOrder(std::make_shared<QueryRecord>("CViewWendOrder", 0, 0)));

  // The case still holds the record through its own pointer, so the empty lookups below show that
  // the book dropped its entry.
  m_book.OnTradeConnChanged(FALSE, "SIMS");
  EXPECT_FALSE(m_book.HasKeptOrder("CViewWendOrder"));
  EXPECT_TRUE(view->FindResultCache("CViewWendOrder").empty());

  // Without the window there is no list: nothing is kept.
  m_book.DestroyWindow();
  // The disconnect already freed this key, so the refusal here comes from the missing window and
  // not from a duplicate.
  EXPECT_FALSE(m_book.AddKeptOrder(std::make_shared<QueryRecord>("CViewWendOrder", 0, 0)));
  EXPECT_EQ(m_book.FindKeptOrder("CViewWendOrder", 0, 0), nullptr);
  EXPECT_TRUE(m_book.GetKeptOrders("CViewWendOrder").empty());
}

TEST_F(TradeBookLayoutTest, TheServicesBookListsTheQueriesOfWhatItTrades) {
  EXPECT_TRUE(CLayoutBuilder::GetTradeBookXML("NONE").IsEmpty());
  const CString stock = CLayoutBuilder::GetTradeBookXML("SIMS");
  ASSERT_FALSE(stock.IsEmpty());
  EXPECT_NE(stock.Find("<GroupDoc ID=\"513\""), -1);
  EXPECT_NE(stock.Find("CViewWendStockQueryOrder"), -1);
  const CString fut = CLayoutBuilder::GetTradeBookXML("SIMF");
  EXPECT_NE(fut.Find("CViewWendFutOptQueryOrder"), -1);
  // Find gives -1 for absent text: the futures service's book must not list the stock query.
  EXPECT_EQ(fut.Find("CViewWendStockQueryOrder"), -1);
}

}  // namespace
