// The quote board's header bar against a stock manager on the scenario: the
// pane title and list caption by list kind, the list selector's items, and
// caption A's group-list dialog.
#include <ZephSymbolListMgr.h>
#include <unistd.h>

#include "DialogDriver.h"
#include "ScenarioUniverse.h"
#include "zephSymbolSim.h"
#include "QuoteScreenFixture.h"
#include "StockMgr.h"
#include "TempDir.h"

namespace {

using quotetest::MakeList;

class ScreenHeaderTest : public quotetest::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    auto* lists = new CZephSymbolListMgr;
    ASSERT_TRUE(lists->Init(m_home.path().c_str()));
    m_ids = MarketIds(6);
    CStringArray ids;
    for (const std::string& id : m_ids) ids.Add(id.c_str());
    ASSERT_TRUE(lists->AddSymbolList("U1", "我的清單", ids));
    ASSERT_TRUE(lists->AddSymbolList("U2", "第二清單", ids));
    m_stock.SetSymbolListMgr(lists);
    m_lists = lists;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
  }
  void TearDown() override {
    ScreenFixture::TearDown();  // the board goes before the stock manager
    m_stock.DestroyWindow();
    ZephSymbolSetUniverse(nullptr);
  }
  CString Title() {
    CString t;
    m_board.GetTitle(&t);
    return t;
  }
  CString KindText() {
    CString s;
    s.LoadString(36005);
    return s;
  }
  zephtest::TempDir m_home;
  CStockMgr m_stock;
  CZephSymbolListMgr* m_lists = nullptr;
  std::vector<std::string> m_ids;
};

TEST_F(ScreenHeaderTest, TheTitleAndCaptionNameTheListByItsKind) {
  Board(1, 2, MakeList(m_ids));
  CString industry;
  ASSERT_TRUE(m_lists->GetGroupName("G03240", industry));
  CString s46003;
  s46003.LoadString(46003);
  struct Case {
    int type;
    const char* id;
    CString title;    // the name before the kind text
    CString caption;  // of the header bar when drawn elsewhere
  } cases[] = {
      {1, "U2", "第二清單", "第二清單"},
      {1, "U9", "我的清單", "我的清單"},  // an unknown user list: the settings bind the default list
      {6, "LumoSYSLIST1", "權值股", "權值股"},
      {2, "G03240", industry, industry},
      {4, "X", "我的清單", s46003},
      {0, "", "我的清單", "我的清單"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "," << c.id);
    m_board.data.SetSymbolList(CListID(c.type, c.id));
    EXPECT_EQ(Title(), c.title + " " + KindText());
    CString caption;
    m_board.GetListCaption(caption);
    EXPECT_EQ(caption, c.caption);
  }
  // A group of category 3 on a plain list: no title of its own.
  m_board.data.SetSymbolList(CListID(3, "G03240"));
  CString caption;
  m_board.GetListCaption(caption);
  EXPECT_EQ(caption, industry);
  // Without the symbol-list manager: the pane kind's own title.
  GetModeDataHooks().fnStockMgr = nullptr;
  EXPECT_EQ(Title(), KindText());
}

TEST_F(ScreenHeaderTest, TheListSelectorHoldsTheListsOrSubGroupsOfTheListKind) {
  Board(1, 2, MakeList(m_ids));
  m_board.ApplySelectorFonts();
  auto item = [&](int i) { return static_cast<CQuoteComboItem*>(m_board.m_cboList.GetItemDataPtr(i)); };
  m_board.data.SetSymbolList(CListID(1, "U2"));
  m_board.RefillListSelector();
  ASSERT_EQ(m_board.m_cboList.GetCount(), 2);
  EXPECT_EQ(m_board.m_cboList.GetCurSel(), 1);
  EXPECT_EQ(item(1)->strKey, "U2");
  EXPECT_EQ(item(1)->nKind, 1);
  EXPECT_GE(m_board.m_cboList.GetDroppedWidth(), 150);
  EXPECT_TRUE(m_board.m_cboList.IsWindowEnabled());
  m_board.data.SetLockSymbol(1);
  m_board.RefillListSelector();
  EXPECT_FALSE(m_board.m_cboList.IsWindowEnabled()) << "a locked symbol keeps its list";
  m_board.data.SetLockSymbol(0);

  // Groups: the sub-groups under a group, the current key selected (exactly).
  EXPECT_TRUE(m_board.FillGroupItems(30, "HKTELE", "HKTELE2"));
  ASSERT_EQ(m_board.m_cboList.GetCount(), 2);
  EXPECT_EQ(m_board.m_cboList.GetCurSel(), 1);
  EXPECT_EQ(item(1)->strKey, "HKTELE2");
  EXPECT_EQ(item(1)->nKind, 0);
  EXPECT_TRUE(m_board.FillGroupItems(30, "HKTELE", "hktele2"));
  EXPECT_EQ(m_board.m_cboList.GetCurSel(), 0);
  EXPECT_FALSE(m_board.FillGroupItems(12, "G03240", "")) << "an industry has no sub-groups";
  EXPECT_FALSE(m_board.FillGroupItems(30, "NOPE", ""));
  EXPECT_EQ(m_board.m_cboList.GetCount(), 2) << "a failed fill keeps the items";
}

TEST_F(ScreenHeaderTest, CancellingTheGroupListDialogLeavesTheList) {
  m_board.data.SetSymbolList(CListID(1, "U1"));
  Board(1, 2, MakeList(m_ids));
  Paint();
  const CRect a = m_board.m_rcCaptionA;
  ASSERT_FALSE(a.IsRectEmpty());
  int shown = 0;
  {
    dlgtest::Driver d({[&](HWND h) {
      shown++;
      dlgtest::Cancel(h);
    }});
    m_board.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.left + 2, a.top + 2));
  }
  EXPECT_EQ(shown, 1);
  CStringArray ids;
  ASSERT_TRUE(m_lists->GetSymbolList("U1", ids));
  EXPECT_EQ(ids.GetSize(), static_cast<INT_PTR>(m_ids.size()));
  EXPECT_NE(::access(m_home.file("UserList.xml").c_str(), F_OK), 0) << "nothing saved";
}

}  // namespace
