#pragma once
// A page of panes with the wizard run over one of them: the default pane
// record holds every kind's settings, the program's mode hooks answer as a
// test sets them, and a dialog driver plays the user.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/PageFixture.h"
#include "DialogDriver.h"
#include "PaneRecord.h"
#include "ScopedMarket.h"
#include "SettingsSheet.h"
#include "SymbolTableMgr.h"
#include "zephSymbolSim.h"
#include "WizardRun.h"
#include "WizardSheet.h"
#include "ZephToolBar.h"

namespace wizardtest {

// The visible page of the sheet (the start page or a settings page).
inline HWND ShownPage(HWND sheet) {
  for (HWND h = GetWindow(sheet, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(h)) return h;
  }
  return nullptr;
}
inline bool Enabled(HWND sheet, int id) { return IsWindowEnabled(GetDlgItem(sheet, id)) != FALSE; }
inline bool Visible(HWND sheet, int id) { return IsWindowVisible(GetDlgItem(sheet, id)) != FALSE; }
inline CRect Rect(HWND parent, int id) {
  CRect rc;
  GetWindowRect(GetDlgItem(parent, id), &rc);
  MapWindowPoints(NULL, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// The settings sheet's messages by id, each answered OK, from Start until
// Stop gives the sheet its hooks back.
class SheetMessages {
 public:
  void Start() {
    m_saved = GetSettingsSheetHooks();
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      ids.push_back(nID);
      return IDOK;
    };
  }
  void Stop() { GetSettingsSheetHooks() = m_saved; }
  std::vector<UINT> ids;

 private:
  SettingsSheetHooks m_saved;
};

class WizardFixture : public panetest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    m_savedBar = GetZephToolBarHooks();
    GetZephToolBarHooks().fnAppMode = [this] { return m_nAppMode; };
    GetDefaultPaneRecord().ResetAllKinds();
  }
  void TearDown() override {
    GetDefaultPaneRecord().ResetAllKinds();
    GetZephToolBarHooks() = m_savedBar;
    PageFixture::TearDown();
  }
  // One run over the active pane of frame 0; the kind Finish applied, 0 for none.
  int Run(int nKind, int nCurrent, std::vector<dlgtest::Step> steps, bool bApply = true) {
    WizardRequest r;
    r.pParent = &m_main;
    r.pTarget = FrameAt(0) ? FrameAt(0)->GetActivePane() : nullptr;
    r.nKind = nKind;
    r.nCurrentKind = nCurrent;
    int finished = 0;
    dlgtest::Driver d(std::move(steps));
    RunWindowWizard(r, [&](CWizardPropertySheet& sheet, int k) {
      finished = k;
      if (m_fnAtFinish) m_fnAtFinish(sheet);
      return bApply ? sheet.ApplyToTarget(k) : TRUE;
    });
    EXPECT_FALSE(d.TimedOut());
    return finished;
  }
  CPaneRecord* Record() { return FrameAt(0)->GetActiveRecord(); }
  std::function<void(CWizardPropertySheet&)> m_fnAtFinish;

  ZephToolBarHooks m_savedBar;
  int m_nAppMode = 1;  // a mode that shows every kind
};

// The same over the scenario market's symbols, answered by a stock manager
// of lists, symbol tables and (when a test gives them) column sets.
class MarketWizardFixture : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    ASSERT_TRUE(market);
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(stock.lists.Init());
    stock.tables = &tables;
    CTradeUtil::SetStockMgr(&stock);
    m_savedMode = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
  }
  void TearDown() override {
    GetModeDataHooks() = m_savedMode;
    CTradeUtil::SetStockMgr(nullptr);
    ZephSymbolSetUniverse(nullptr);
    WizardFixture::TearDown();
  }
  zephtest::ScopedInstallMarket market;
  CSymbolTableMgr tables;
  pagetest::CFakeStockMgr stock;
  ModeDataHooks m_savedMode;
};

}  // namespace wizardtest
