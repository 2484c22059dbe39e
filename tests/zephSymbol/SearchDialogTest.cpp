// The symbol search dialog on the headless display, driven from a timer
// that runs inside its modal loop.
#include <gtest/gtest.h>
#include <afx.h>
#include <afxstate.h>

#include <functional>
#include <string>

#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "zwin/Utf8.h"

namespace {

// Lets a test act inside a modal dialog, where its own code is blocked until the dialog closes. A
// thread timer calls Tick from the dialog's message loop, and Tick finds the window by title and
// runs the callback stored here once. A test therefore sets g_step first, then calls Run and
// checks what the callback recorded.
std::function<void(HWND)> g_step;
int g_ticks = 0;

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dlg = FindWindowA(nullptr, zwin::ToAnsiCodePage("商品搜尋", 950).c_str());  // the title in the program's code page
  if (!dlg) return;
  // Ticks count from when the dialog is found. At 20 ms each, the 51st closes it after roughly a
  // second, and Run returns as if cancelled.
  if (++g_ticks > 50) {  // never hang the test
    EndDialog(dlg, IDCANCEL);
    return;
  }
  if (g_step) {
    // Taken out and cleared before the call, so a step can store its own successor in g_step, as
    // the last test does. Clearing afterwards would wipe that successor.
    auto step = std::move(g_step);
    g_step = nullptr;
    step(dlg);
  }
}

class SearchDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zephtest::InstallUniverse());
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_NE(m_region.Region(), nullptr);
    ASSERT_TRUE(m_mgr.Init());
    m_timer = SetTimer(nullptr, 0, 20, Tick);
    g_ticks = 0;
  }
  void TearDown() override {
    KillTimer(nullptr, m_timer);
    // A step that never ran may hold references to locals of the finished test, so it must not
    // survive into the next one.
    g_step = nullptr;
    ZephSymbolSetUniverse(nullptr);
  }
  int Run(const char* start, SymbolInfo& info) {
    // The fill pattern makes an untouched record recognisable after a cancelled search.
    memset(&info, 0x5A, sizeof info);
    return CZephSymbolListMgr::DoSearchUI(&m_mgr, &m_tables, nullptr, start, &info, 1, nullptr);
  }
  static int Count(HWND dlg) { return static_cast<int>(SendDlgItemMessageA(dlg, 1002, LB_GETCOUNT, 0, 0)); }

  zephtest::RegionResourceScope m_region;
  UINT_PTR m_timer = 0;
  CZephSymbolListMgr m_mgr;
  CSymbolTableMgr m_tables;
};

// The code, or a "code name" line as the list editors show a symbol.
TEST_F(SearchDialog, StartTextChoosesTheCodeFirst) {
  for (const char* start : {"2330", "2330 台積電"}) {
    int listed = 0;
    // Both dialogs of this loop share one SetUp, so the tick limit is restarted for each.
    g_ticks = 0;
    g_step = [&](HWND dlg) {
      listed = Count(dlg);
      SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    };
    SymbolInfo info;
    ASSERT_EQ(Run(start, info), 1) << start;
    EXPECT_GE(listed, 1);
    EXPECT_STREQ(info.id, "2330.TW");
    EXPECT_STREQ(info.code, "2330");
    EXPECT_STREQ(info.name, "台積電");
    EXPECT_EQ(info.exchange, 1);
  }
}

TEST_F(SearchDialog, TypingANameRefillsTheList) {
  int before = -1, after = -1;
  g_step = [&](HWND dlg) {
    before = Count(dlg);
    SetDlgItemTextA(dlg, 1001, "台積");
    // Counting straight after the text is set works because the list is refilled during that call,
    // not on a later message.
    after = Count(dlg);
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  };
  SymbolInfo info;
  ASSERT_EQ(Run("", info), 1);
  EXPECT_EQ(before, 0);
  EXPECT_GE(after, 1);
  EXPECT_STREQ(info.id, "2330.TW");
}

// In the simplified edition the names are typed, listed and chosen in
// simplified characters.
TEST_F(SearchDialog, TheSimplifiedEditionFindsAndListsNamesInItsScript) {
  // The cast is needed because u8 literals are char8_t in C++20, while FromUtf8 is given plain
  // char.
  const auto gbk = [](const char8_t* s) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), 936); };
  zwin::SetAnsiCodePage(936);
  std::string line;
  g_step = [&](HWND dlg) {
    SetDlgItemTextA(dlg, 1001, gbk(u8"台积").c_str());
    char text[128] = {};
    SendDlgItemMessageA(dlg, 1002, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    line = text;
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  };
  SymbolInfo info;
  const int chosen = Run("", info);
  // The code page is global. It is put back before the first ASSERT, since a failed one returns at
  // once and would leave later tests in 936.
  zwin::SetAnsiCodePage(950);
  ASSERT_EQ(chosen, 1);
  const std::string name = gbk(u8"台积电");
  EXPECT_EQ(line, "2330.TW  " + name);
  EXPECT_STREQ(info.id, "2330.TW");
  EXPECT_EQ(std::string(info.name), name);
}

TEST_F(SearchDialog, NoMatchKeepsTheDialogAndCancelChoosesNothing) {
  bool stillOpen = false;
  g_step = [&](HWND dlg) {
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);  // nothing listed: OK does nothing
    stillOpen = IsWindow(dlg) && IsWindowVisible(dlg);
    // Runs on a later tick, so Cancel arrives after the refused OK has been fully handled.
    g_step = [](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); };
  };
  SymbolInfo info;
  EXPECT_EQ(Run("ZZZZ-NOT-A-SYMBOL", info), 0);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(static_cast<unsigned char>(info.id[0]), 0x5A) << "a cancelled search leaves the record alone";
}

}  // namespace
