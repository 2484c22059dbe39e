// The single-symbol pane follows its watch list: the next and previous entry
// (6205, 6204) wrapping at both ends, the first for a symbol not in the list,
// a locked symbol kept against 1537 but not 1544, and the symbol rotation's
// timer stepping only in the active page.
#include <gtest/gtest.h>

#include "FakeStockMgr.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScenarioPageFixture.h"
#include "StockList.h"
#include "TempDir.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "zephStock.h"

namespace {

// Opens a page with one tick pane, over a fake stock manager whose watch list holds the first
// three of the scenario's symbols. The fourth is known but not in the list and plays the stranger.
class TickPaneWatchListTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override {
    return {{CTickModeData::kPaneKind, RUNTIME_CLASS(CTickPaneWnd)}};
  }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    // The tests index m_ids up to 3: three entries for the list and one outside it.
    ASSERT_GE(m_ids.size(), 4u);
    m_savedHooks = GetModeDataHooks();
    m_savedTickHooks = GetTickChildHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    for (const std::string& id : m_ids) m_stock.symbolTypes[id] = 1;  // the settings check the symbols
    m_stock.makeList = [this](CListID*) {
      auto* p = new CStockList;
      for (int i = 0; i < 3; i++) p->Add(m_ids[static_cast<size_t>(i)].c_str());
      return p;
    };
  }
  void TearDown() override {
    // The page is closed while the hooks still lead to the fake, so a pane that asks for the stock
    // manager on its way out still finds one. The base fixture goes last.
    Close();
    GetModeDataHooks() = m_savedHooks;
    GetTickChildHooks() = m_savedTickHooks;
    ScenarioPageFixture::TearDown();
  }
  CTickPaneWnd* OpenPane() {
    // Null when the page does not open or the frame's active pane is of another class, so each
    // test asserts on the result before using it.
    if (!Open({panetest::Page({{{CTickModeData::kPaneKind}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    return pFrame ? dynamic_cast<CTickPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
  }
  static CString Symbol(CTickPaneWnd* p) {
    CString s;
    p->GetCurrentSymbol(&s);
    return s;
  }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  TickChildHooks m_savedTickHooks;
};

TEST_F(TickPaneWatchListTest, StepsWrapAndAStrangerStartsAtTheFirst) {
  CTickPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  ASSERT_NE(pPane->GetSymbolListObject(), nullptr) << "the pane opened its watch list";
  CTickModeData* pData = pPane->GetTickModeData();
  ASSERT_NE(pData, nullptr);
  const CString a = m_ids[0].c_str(), b = m_ids[1].c_str(), c = m_ids[2].c_str();
  // In order: the last entry wraps to the first, the first wraps back to the last, a plain step
  // goes from the first to the second, and the stranger lands on the first entry in either
  // direction.
  const struct {
    const char* from;
    UINT cmd;
    CString to;
  } steps[] = {{m_ids[2].c_str(), CTickPaneWnd::kNextSymbol, a}, {m_ids[0].c_str(), CTickPaneWnd::kPrevSymbol, c},
               {m_ids[0].c_str(), CTickPaneWnd::kNextSymbol, b}, {m_ids[3].c_str(), CTickPaneWnd::kPrevSymbol, a},
               {m_ids[3].c_str(), CTickPaneWnd::kNextSymbol, a}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.from << " " << s.cmd);
    // Neither forced nor kept, so the symbol must pass the type check; SetUp gave each one type 1
    // for this.
    pData->SetActiveSymbol(s.from, 0, 0);
    EXPECT_TRUE(pPane->StepSymbol(s.cmd, FALSE));
    EXPECT_EQ(Symbol(pPane), s.to);
    CString key;
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    pPane->GetStockKey()->GetID(key);
    EXPECT_EQ(key, s.to) << "the key follows the symbol";
  }

  // Locked: the steps and 1537 keep the symbol; 1544 sets it.
  pData->SetActiveSymbol(a, 0, 0);
  pData->UpdateLockSymbol(1);
  EXPECT_FALSE(pPane->StepSymbol(CTickPaneWnd::kNextSymbol, FALSE));
  // SendMessage returns after the pane has handled the message, so the pointer into c needs to
  // last no longer than the call.
  pPane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(c)), 0);
  EXPECT_EQ(Symbol(pPane), a);
  pPane->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(c)), 0);
  EXPECT_EQ(Symbol(pPane), c);
}

TEST_F(TickPaneWatchListTest, APaneWithoutASymbolTakesTheListsFirst) {
  CTickPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CTickModeData* pData = pPane->GetTickModeData();
  ASSERT_NE(pData, nullptr);
  // Emptying the symbol needs force, since an empty one is refused without it. InitPane then has
  // to fill the gap from the list.
  pData->SetActiveSymbol("", 1, 0);
  pPane->InitPane();
  EXPECT_EQ(Symbol(pPane), CString(m_ids[0].c_str()));
  ASSERT_NE(pPane->GetStockKey(), nullptr);

  // A new watch list (1538) is opened; the same list again changes nothing.
  m_stock.makeList = [this](CListID*) {
    // Replaced before the messages are sent. The new list has one entry, so a count of 1 further
    // down proves that the pane opened a list again and did not keep its three entries.
    auto* p = new CStockList;
    p->Add(m_ids[3].c_str());
    return p;
  };
  CListID list = pData->GetListID();
  // The pane compares identifiers: its own one gives 0, although the maker would now return a
  // different list.
  EXPECT_EQ(pPane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), 0), 0);
  CListID other(1, "another");
  EXPECT_EQ(pPane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&other), 0), TRUE);
  ASSERT_NE(pPane->GetSymbolListObject(), nullptr);
  EXPECT_EQ(pPane->GetSymbolListObject()->GetCount(), 1);
  // The pane still shows the first symbol, which is a stranger to the new list, so the step takes
  // that list's first and sole entry.
  EXPECT_TRUE(pPane->StepSymbol(CTickPaneWnd::kNextSymbol, FALSE));
  EXPECT_EQ(Symbol(pPane), CString(m_ids[3].c_str()));
}

TEST_F(TickPaneWatchListTest, TheRotationStepsOnlyInTheActivePage) {
  CTickPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CTickModeData* pData = pPane->GetTickModeData();
  ASSERT_NE(pData, nullptr);
  pData->SetActiveSymbol(m_ids[0].c_str(), 0, 0);
  bool active = false;
  // Answers from the local flag, so the test can switch between a shown and a hidden page without
  // opening a second one.
  GetTickChildHooks().fnIsInActivePage = [&](CWnd*) { return active ? TRUE : FALSE; };
  // The timer message is sent directly, so the test doesn't wait for an interval. The same message
  // is sent twice and only the flag differs.
  pPane->SendMessage(WM_TIMER, CTickPaneWnd::kSymbolRotateTimer, 0);
  EXPECT_EQ(Symbol(pPane), CString(m_ids[0].c_str())) << "another page is shown";
  active = true;
  pPane->SendMessage(WM_TIMER, CTickPaneWnd::kSymbolRotateTimer, 0);
  EXPECT_EQ(Symbol(pPane), CString(m_ids[1].c_str()));
}

}  // namespace
