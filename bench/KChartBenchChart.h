#pragma once
// The K chart benches' chart: 2330.TW on the scenario market at 1920 x 1080
// headless, its areas, and the drawing of candles, volume and time axis.
#include <afxwin.h>

#include <memory>

#include "BenchScenario.h"
#include "OffscreenDC.h"
#include "TAObj.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zdisplay/Backend.h"
#include "zephStock.h"

namespace kchartbench {

constexpr int kWidth = 1920, kHeight = 1080;
inline const CRect kMain(0, 20, kWidth - 64, 760), kMainAxis(kWidth - 64, 20, kWidth, 760);
inline const CRect kSub(0, 760, kWidth - 64, kHeight - 18), kSubAxis(kWidth - 64, 760, kWidth, kHeight - 18);
inline const CRect kTime(0, kHeight - 18, kWidth - 64, kHeight);

struct Chart {
  std::shared_ptr<sim::Market> market;
  CStockkeyPoolMgr pool;
  CStockKey* key = nullptr;
  COffscreenDC surface;
};

// The market stepped to 09:30 of 15 December 2026 and the symbol's key; no
// key when the scenario cannot be read.
inline void Open(Chart& c, const char* lpszPool) {
  zdisplay::Select("headless");
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!u) return;
  c.market = std::make_shared<sim::Market>(u);
  c.market->GetClock().SetStepped(sim::Clock::LocalToMs(20261215, 93000, 480));
  c.market->Step();
  VeltAttachMarket(c.market);
  c.pool.Init(lpszPool);
  if (c.pool.AddPoolStockKey("2330.TW", 0, 1)) c.key = c.pool.GetPoolStockKey("2330.TW");
}

inline void Draw(CTAObj& obj, CDC* pDC) {
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  pDC->FillSolidRect(0, 0, kWidth, kHeight, obj.GetColor(0));
  obj.DrawMainChart(pDC, kMain, kMainAxis, pFont);
  obj.DrawSubChart(pDC, 0, kSub, kSubAxis, pFont);
  obj.DrawTimeAxis(pDC, kTime, kMain, pFont);
}

}  // namespace kchartbench
