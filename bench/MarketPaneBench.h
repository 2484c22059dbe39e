#pragma once
// The market panes' benches: the install image's market stepped to 13:25 on
// 2026/01/14 (Taipei), attached to the market-data proxy, the region library
// and the dark colour set, on the headless display; a host window of the
// pane's size.
#include <afxwin.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ModeData.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

struct MarketPaneBenchEnv {
  bool Init(int cx, int cy) {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260114, 132500, 480));
    market->Step();
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return false;
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return false;
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    return main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, NULL, NULL) != FALSE;
  }
  // A memory DC of cx x cy compatible with the window.
  bool MakeMemDC(CWnd* pWnd, int cx, int cy) {
    CClientDC dc(pWnd);
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, cx, cy)) return false;
    mem.SelectObject(&bmp);
    return true;
  }

  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  CWnd main;
  CDC mem;
  CBitmap bmp;
};
