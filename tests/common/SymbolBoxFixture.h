/*
 * Installs one scenario universe, a stock manager and replacement box hooks as process-wide state
 * before each test, and takes them down again afterwards. Tests put combos on the `bar` made in
 * SetUp, seed the recent list and drive the boxes through the inherited frame. The hooks read
 * fixture members at call time, so changing `paneKind` or `remRecent` in mid-test takes effect at
 * the next call. CheckKeyHooks builds on this by running a table of keys against a combo and a
 * plain edit box, then testing input-method composition.
 */
#pragma once
// The symbol boxes' test frame on the headless display over the scenario's
// symbol tables, and the key-hook table that every symbol combo box answers
// alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "../xtp/CommandBarsFixture.h"
#include "InstallImage.h"
#include "RecentSymbols.h"
#include "SymbolComboBox.h"
#include "TradeUtil.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace symboltest {

// Hands out pointers to its own members, so it must outlive its registration with CTradeUtil;
// TearDown unregisters it before the fixture's members are destroyed.
class FakeStockMgr : public ITradeStockMgr {
 public:
  CZephSymbolListMgr* GetSymbolListMgr() override { return &list; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return &tables; }
  CZephSymbolListMgr list;
  CSymbolTableMgr tables;
};

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("ZephSymbolBoxTest") {}
};

class SymbolBoxTest : public barstest::CommandBarsFixture {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
    VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
    ASSERT_TRUE(m_stock.list.Init());
    CTradeUtil::SetStockMgr(&m_stock);
    m_app.SetRegistryKey("ZephTest");
    GetRecentSymbols().Clear();
    CommandBarsFixture::SetUp();
    // The hooks are saved before being replaced because the lambdas capture this fixture; left
    // installed, they would point at a destroyed object.
    saved = GetSymbolBoxHooks();
    GetSymbolBoxHooks().fnMainFrame = [this](CWnd*) -> CWnd* { return &frame; };
    // Only the test frame has a pane kind; a query about another window gets -1.
    GetSymbolBoxHooks().fnActivePaneKind = [this](CWnd* p) { return p == &frame ? paneKind : -1; };
    GetSymbolBoxHooks().fnRemRecentSymbol = [this] { return remRecent; };
    bar = bars.Add("Symbol", 7001);
    ASSERT_NE(bar, nullptr);
  }
  // The base teardown runs while the replacement hooks are still installed, and the globals are
  // reset after it.
  void TearDown() override {
    CommandBarsFixture::TearDown();
    GetSymbolBoxHooks() = saved;
    GetRecentSymbols().Clear();
    CTradeUtil::SetStockMgr(nullptr);
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
  }
  // Nothing here deletes the combo: it is handed to the bar's controls and the caller gets a plain
  // pointer. The popup tests depend on both sizes: the list is expected to be 160 wide, and 40
  // history entries to show as 25 rows.
  template <class Combo = CSymbolComboBox>
  Combo* AddCombo(CXTPToolBar* pBar, int id = 5011) {
    auto* combo = new Combo(&frame);
    pBar->GetControls()->Add(combo, id);
    combo->SetWidth(160);
    combo->SetMaxVisibleItems(25);
    bars.RecalcFrameLayout();
    return combo;
  }
  // Null when the combo's list is of another class, so callers check it before use.
  CSymbolComboBoxList* ListOf(CSymbolComboBox* combo) {
    return dynamic_cast<CSymbolComboBoxList*>(combo->GetComboList());
  }
  // Adds to whatever the history already holds. For {"2330.TW", "2317.TW"} it adds 2317.TW first,
  // which leaves 2330.TW on top.
  void Recent(const std::vector<const char*>& symbols) {
    // Most recent first: added last to first.
    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) GetRecentSymbols().Add(*it);
  }
  std::vector<std::string> Rows(CXTPControlComboBox* combo) {
    std::vector<std::string> rows;
    for (int i = 0; i < combo->GetCount(); i++) rows.push_back(std::string(combo->GetListText(i)));
    return rows;
  }
  // The lookup's result is not reported; a caller that needs a name must check that the string is
  // not empty.
  CString NameOf(const char* code, const char* market) {
    CString name;
    m_stock.tables.LookUpSymbolGetString(2, code, market, name);
    return name;
  }

  // Each key of the table on the combo and the plain box: the code, where the
  // focus went, whether the list is open and whether the frame got Delete.
  // afterKey runs after each key (a searching box's answers come back there).
  void CheckKeyHooks(CSymbolComboBox* combo, CSymbolEditBox* edit, const std::function<void()>& afterKey = {});

  std::shared_ptr<const sim::Universe> m_universe;
  FakeStockMgr m_stock;
  // Must stay declared before m_user, whose initializer calls m_dir.file(). Destruction runs in
  // reverse, so the directory outlasts m_user and m_app.
  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  TestApp m_app;
  SymbolBoxHooks saved;
  int paneKind = 5;
  BOOL remRecent = TRUE;
  CXTPToolBar* bar = nullptr;
};

// kBox means the edit control of the box the row tests, the combo's or the plain one's.
enum Target { kBox, kFrame };

// Defined outside the class in a header, so it needs `inline` to let several test sources include
// it.
inline void SymbolBoxTest::CheckKeyHooks(CSymbolComboBox* combo, CSymbolEditBox* edit,
                                         const std::function<void()>& afterKey) {
  struct Case {
    bool combo;
    UINT key;
    bool composing;
    // When false the focus stays on the frame from the start, so kFrame in such a row means that
    // the hook left it there.
    bool focused;
    int paneKind;
    // The expected return of OnHookKeyDown. Enter, for example, gives 0 normally but 2 during a
    // composition, and Delete in the combo gives 2 with pane kind 16 but 0 with 5 or -1.
    int code;
    Target focus;
    bool dropped;       // the combo's list is open afterwards
    bool frameDelete;   // the frame received VK_DELETE
  } cases[] = {
      {true, VK_RETURN, false, true, 5, 0, kBox, false, false},
      {true, VK_RETURN, true, true, 5, 2, kBox, false, false},
      {true, VK_UP, true, true, 5, 2, kBox, false, false},
      {true, VK_DOWN, true, true, 5, 2, kBox, false, false},
      {true, VK_UP, false, true, 5, 1, kBox, true, false},
      {true, VK_DOWN, false, true, 5, 1, kBox, true, false},
      {true, VK_ESCAPE, false, true, 5, 1, kFrame, false, false},
      {true, VK_INSERT, false, true, 5, 2, kFrame, false, false},
      {true, VK_F7, false, true, 5, 2, kFrame, false, false},
      {true, VK_F8, false, true, 5, 2, kFrame, false, false},
      {true, VK_F9, false, true, 5, 2, kFrame, false, false},
      {true, VK_DELETE, false, true, 16, 2, kFrame, false, true},
      {true, VK_DELETE, false, true, 5, 0, kBox, false, false},
      {true, VK_DELETE, false, true, -1, 0, kBox, false, false},
      {true, 'A', false, true, 5, 0, kBox, false, false},
      {true, VK_ESCAPE, false, false, 5, 0, kFrame, false, false},
      {false, VK_ESCAPE, false, true, 5, 1, kFrame, false, false},
      {false, VK_INSERT, false, true, 5, 2, kFrame, false, false},
      {false, VK_F8, false, true, 5, 2, kFrame, false, false},
      {false, VK_RETURN, false, true, 5, 0, kBox, false, false},
      {false, VK_DELETE, false, true, 16, 0, kBox, false, false},
      {false, VK_F9, false, false, 5, 0, kFrame, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.combo ? "combo" : "edit") << " key " << k.key << " composing "
                                    << k.composing << " focused " << k.focused << " pane " << k.paneKind);
    CWnd* box = k.combo ? static_cast<CWnd*>(combo->GetEditCtrl()) : edit->GetEditCtrl();
    ASSERT_NE(box, nullptr);
    // Focusing the frame first gives each row the same starting point. The composition must start
    // after the box has the focus, since losing the focus ends one.
    frame.SetFocus();
    if (k.focused) box->SetFocus();
    Pump();
    if (k.composing) box->SendMessage(WM_IME_STARTCOMPOSITION);
    paneKind = k.paneKind;
    // Cleared after the focus changes were pumped, so that only keys arriving from the hook call
    // onwards are counted.
    frame.keys.clear();
    int code = k.combo ? combo->OnHookKeyDown(k.key) : edit->OnHookKeyDown(k.key);
    // Lets queued messages arrive before the focus, the list and the frame's keys are examined.
    Pump();
    if (afterKey) afterKey();
    EXPECT_EQ(code, k.code);
    EXPECT_EQ(::GetFocus(), k.focus == kBox ? box->m_hWnd : frame.m_hWnd);
    EXPECT_EQ(combo->GetDroppedState() != FALSE, k.dropped);
    // The emptiness test comes first because keys[0] must not be read from an empty vector.
    EXPECT_EQ(!frame.keys.empty() && frame.keys[0] == VK_DELETE, k.frameDelete);
    if (k.composing) box->SendMessage(WM_IME_ENDCOMPOSITION);
    // The list is closed for the next row: the VK_UP row leaves it open, and a later row such as
    // Escape expects it shut.
    if (combo->GetDroppedState()) combo->GetComboList()->SetTrackingMode(FALSE);
  }
  // Both edits cancel a composition on getting the focus and complete it on losing it.
  for (CWnd* w : {static_cast<CWnd*>(combo->GetEditCtrl()), static_cast<CWnd*>(edit->GetEditCtrl())})
    EXPECT_EQ(w->SendMessage(EM_GETIMESTATUS, EMSIS_COMPOSITIONSTRING),
              LRESULT(EIMES_CANCELCOMPSTRINFOCUS | EIMES_COMPLETECOMPSTRKILLFOCUS));
  // The input method's compositions reach the focused box as messages.
  combo->GetEditCtrl()->SetFocus();
  Pump();
  // Here the composition comes in through the display backend instead of a direct WM_IME message,
  // so it has to be pumped before the combo knows of it.
  ASSERT_TRUE(backend->InjectComposition(NativeOf(frame.m_hWnd), true));
  Pump();
  EXPECT_TRUE(combo->IsComposing());
  EXPECT_EQ(combo->OnHookKeyDown(VK_RETURN), 2);
  ASSERT_TRUE(backend->InjectComposition(NativeOf(frame.m_hWnd), false));
  Pump();
  EXPECT_FALSE(combo->IsComposing());
  // Losing the focus ends a composition.
  combo->GetEditCtrl()->SetFocus();
  combo->GetEditCtrl()->SendMessage(WM_IME_STARTCOMPOSITION);
  EXPECT_TRUE(combo->IsComposing());
  frame.SetFocus();
  // Checked without a Pump: the composition has to end within the SetFocus call itself.
  EXPECT_FALSE(combo->IsComposing());
}

}  // namespace symboltest
