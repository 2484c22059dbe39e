#pragma once
// The quote board the benches measure: 4 x 2 tiles of 30 rows (240 shown)
// over the first 1,500 symbols of the install image's market ($ZEPH_SIM_SCENARIO
// overrides the file), a 40-column set, 1920 wide, on the headless display,
// laid out with its window subscribed from ScreenStart.
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ModeData.h"
#include "QuotePaneWnd.h"
#include "StockList.h"
#include "TitleRef.h"
#include "VeltSim.h"
#include "ZephTitle.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace quotebench {

class CBenchBoard : public CQuotePaneWnd {
 public:
  CQuoteModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 4 ? &data : nullptr; }
  void MarkInitialized() { m_bInit = TRUE; }
  // The cursor on a shown row (as a click leaves it), its tile found from the row.
  void PlaceCursor(int nRow) {
    m_nCursorRow = m_nPrevCursorRow = nRow;
    m_nCursorTile = GetCursorTile(GetGridAreaHeight());
    UpdateAllTiles();
  }
  int CursorTile() const { return m_nCursorTile; }
};

// 40 columns of the fields the market's keys carry.
constexpr const char* kFields =
    "1,2,48,49,50,51,52,47,3,5,6,10,11,13,78,79,101,102,397,398,399,400,401,402,403,404,405,406,407,408,409,410,"
    "411,412,413,414,415,416,714,48";

struct BenchBoard {
  static constexpr int kSymbols = 1500, kWidth = 1920;
  // The board's blocks (rows x columns) and each block's rows; set before Init.
  int rows = 2, columns = 4, rowsPerTile = 30;

  bool Fail(int step) {
    std::fprintf(stderr, "%s: set-up step %d failed\n", m_name, step);
    return false;
  }
  // The board with its first shown row; false (and why) when the market,
  // region library or display is missing.
  bool Init(const char* lpszName, int nScreenStart) {
    m_name = lpszName;
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return Fail(1);
    market = std::make_shared<sim::Market>(universe);
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return Fail(2);
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return Fail(3);
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };

    auto* list = new CStockList;
    for (const sim::Symbol& s : universe->Symbols()) {
      if (!list->Add(s.id.c_str())) continue;
      ids.push_back(s.id);
      if (static_cast<int>(ids.size()) == kSymbols) break;
    }
    if (static_cast<int>(ids.size()) != kSymbols) return Fail(4);

    board.data.SetRow(rows);
    board.data.SetColumnCount(columns);
    board.data.ResetDefaults();
    if (!main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, 1080 * std::max(rows / 2, 1),
                     NULL, NULL))
      return Fail(5);
    if (!board.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, 1080), &main, 100)) return Fail(6);
    board.CreateGrids();
    board.ReplaceList(list);
    auto* title = new CTitleRef;
    title->Attach(CZephTitle("B40", "bench", 5, kFields, FALSE));
    board.m_pTitle = title;
    board.ReloadFonts();
    board.RebuildRows(FALSE);
    board.ApplyGridSettings(0);
    board.MarkInitialized();
    if (board.m_vecGrids.size() != static_cast<size_t>(rows * columns)) return Fail(7);
    CQuoteGridWnd* t = board.m_vecGrids[0];
    const int cy = board.GetHeaderBarHeight() + rows * (rowsPerTile * t->GetRowHeight() + t->GetHeaderHeight() + 2);
    board.MoveWindow(0, 0, kWidth, cy);
    board.RecalcLayout(kWidth, cy, 0);
    if (t->GetRowsPerPage(0) != rowsPerTile) return Fail(8);
    board.data.SetScreenStart(nScreenStart);
    board.RecalcLayout(kWidth, cy, 1);
    if (board.GetVisibleRowCount() != rowsPerTile * rows * columns || !board.m_pQuoteBuf) return Fail(9);
    Repaint();
    return true;
  }
  void Repaint() {
    for (CQuoteGridWnd* g : board.m_vecGrids) g->UpdateWindow();
  }

  const char* m_name = "";
  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  std::vector<std::string> ids;
  CWnd main;
  CBenchBoard board;
};

}  // namespace quotebench
