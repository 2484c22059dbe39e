#pragma once
// A quote board on the headless display outside any page: its settings are
// the test's own, its list and column set are handed to it directly or
// opened through a stock manager on the scenario market.
#include <gtest/gtest.h>
#include <windows.h>

#include <StockList.h>
#include <ZephTitle.h>

#include <memory>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "QuotePaneWnd.h"
#include "RegionLibrary.h"
#include "TitleRef.h"

namespace quotetest {

// The board with settings of its own (no pane record behind it).
class TestBoard : public CQuotePaneWnd {
 public:
  CQuoteModeData data;
  BOOL bNoSettings = FALSE;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 4 && !bNoSettings ? &data : nullptr; }
  void SetInitialized(BOOL b) { m_bInit = b; }
  BOOL IsReinitPending() const { return m_bUpdatePending; }
  void SetReinitPending(BOOL b) { m_bUpdatePending = b; }
};

// What a command's update handler did to its item.
class CProbeCmdUI : public CCmdUI {
 public:
  explicit CProbeCmdUI(UINT nID) { m_nID = nID; }
  void Enable(BOOL bOn) override {
    enabled = bOn != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int n) override { checked = n; }
  bool enabled = true;
  int checked = -1;
};

// A plain list of the ids, with title rows when given.
struct TitledList : CStockList {
  void SetRows(std::vector<std::pair<int, CString>> rows) { m_titleRows = std::move(rows); }
};
inline CStockList* MakeList(const std::vector<std::string>& ids,
                            std::vector<std::pair<int, CString>> subTitles = {}) {
  auto* l = new TitledList;
  for (const std::string& id : ids) l->Add(id.c_str());
  l->SetRows(std::move(subTitles));
  return l;
}

// n ids "S<i>.TW" (not market symbols: no keys, which the row tests do not need).
inline std::vector<std::string> Ids(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; i++) v.push_back("S" + std::to_string(i) + ".TW");
  return v;
}

class BoardFixture : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    m_scheme.LoadStyle(0);
    m_savedDraw = GetDrawHelperHooks();
    m_savedHooks = GetQuotePaneHooks();
    m_savedMode = GetModeDataHooks();
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetQuotePaneHooks().fnIsInActivePage = [this](CWnd*) { return m_bInActivePage; };
    ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, m_size.cx,
                                m_size.cy, NULL, NULL));
  }
  void TearDown() override {
    if (m_board.GetSafeHwnd()) m_board.DestroyWindow();
    m_main.DestroyWindow();
    GetQuotePaneHooks() = m_savedHooks;
    GetModeDataHooks() = m_savedMode;
    GetDrawHelperHooks() = m_savedDraw;
    AfxSetResourceHandle(m_oldRes);
    zephStockFini();
    MarketFixture::TearDown();
  }
  // The first n stock symbols of the scenario market.
  std::vector<std::string> MarketIds(int n) const {
    std::vector<std::string> v;
    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (static_cast<int>(v.size()) < n && s.typeCode == 1 && s.subType == 0) v.push_back(s.id);
    return v;
  }
  // Lays the board out so that each tile shows perTile rows.
  void ShowRowsPerTile(int perTile) {
    ASSERT_FALSE(m_board.m_vecGrids.empty());
    CQuoteGridWnd* t = m_board.m_vecGrids[0];
    const int rows = std::max(m_board.data.GetRow(), 1);
    // --- qview ---: the header bar takes its height above the tiles
    const int cy = m_board.GetHeaderBarHeight() + rows * (perTile * t->GetRowHeight() + t->GetHeaderHeight() + 2);
    // --- end qview ---
    m_board.MoveWindow(0, 0, m_size.cx, cy);
    m_board.RecalcLayout(m_size.cx, cy, 0);
    ASSERT_EQ(t->GetRowsPerPage(0), perTile);
  }
  // The board's window over the main window's client area.
  void Create() {
    ASSERT_TRUE(m_board.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, m_size.cx, m_size.cy), &m_main, 100));
  }
  // Tiles, a list and a column set without a stock manager: what InitPane
  // would open, handed over directly.
  void Board(int rows, int cols, CStockList* pList, LPCSTR lpszFields = "1,48,49,50") {
    m_board.data.SetRow(rows);
    m_board.data.SetColumnCount(cols);
    m_board.data.ResetDefaults();  // the program's font size and faces
    Create();
    m_board.CreateGrids();
    m_board.ReplaceList(pList);
    auto* t = new CTitleRef;
    t->Attach(CZephTitle("T1", "test", 5, lpszFields, FALSE));
    delete m_board.m_pTitle;
    m_board.m_pTitle = t;
    m_board.ReloadFonts();
    m_board.RebuildRows(FALSE);
    m_board.ApplyGridSettings(0);
    m_board.SetInitialized(TRUE);
    m_board.RecalcLayout(m_size.cx, m_size.cy, 0);
  }
  std::vector<int> Indexes() const {
    std::vector<int> v;
    for (const CQuoteRowRec& r : m_board.m_vecRows) v.push_back(r.nIndex);
    return v;
  }
  std::vector<int> RowIDs() const {
    std::vector<int> v;
    for (const CQuoteRowRec& r : m_board.m_vecRows) v.push_back(r.nRowID);
    return v;
  }

  HINSTANCE m_oldRes = NULL;
  CColorScheme m_scheme;
  DrawHelperHooks m_savedDraw;
  QuotePaneHooks m_savedHooks;
  ModeDataHooks m_savedMode;
  BOOL m_bInActivePage = TRUE;
  CSize m_size{600, 400};
  CWnd m_main;
  TestBoard m_board;
};

}  // namespace quotetest
