// What the report grid benches over the install image's market share: the
// window holding a report control with its fonts, symbol pool, order helper
// and colours; the monotonic clock; the scenario market and the region
// library put in place before the grids are made.
#pragma once
#include <windows.h>

#include <OrderHelper.h>
#include <Tamrow.h>
#include <VeltSim.h>
#include <zephStock.h>

#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "AuthMatchReportCtrl.h"
#include "BenchScenario.h"
#include "ReportColorSet.h"
#include "ReportGridModel.h"
#include "ReportHooks.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zwin/Path.h"

namespace report_bench {

struct ReportWindow {
  CWnd owner, window;
  CAuthMatchReportCtrl control;
  CReportFontSet fonts;
  CStockkeyPoolMgr pool{0};
  COrderHelper helper;
  CReportColorSelectorPtr selector = std::make_shared<CReportColorSelector>(1);

  // The report hooks of a window in a frame with sales-menu kind nSales;
  // cleared with the window.
  static void SetFrameHooks(int nSales) {
    ReportHooks h;
    h.hasFrame = [](CWnd*) { return TRUE; };
    h.salesMenuKind = [nSales](CWnd*) { return nSales; };
    SetReportHooks(std::move(h));
  }
  // The control (id nId, dwStyle besides child and visible) at 1200 x 700.
  bool Create(UINT nId, LPCSTR lpszPool, DWORD dwStyle = 0) {
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 700, NULL, NULL) ||
        !window.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 700), &owner, 2) ||
        !control.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, 1200, 700), &window, nId))
      return false;
    pool.Init(lpszPool);
    fonts.Set("", "", 15);
    return true;
  }
  void Paint() { control.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }
  virtual ~ReportWindow() {
    SetReportHooks(ReportHooks());
    if (control.GetSafeHwnd()) control.DestroyWindow();
    if (window.GetSafeHwnd()) window.DestroyWindow();
    if (owner.GetSafeHwnd()) owner.DestroyWindow();
  }
};

// A report window with its grid model, prepared and coloured, in a frame of
// sales-menu kind nSales.
template <class Model>
struct ModelWindow : ReportWindow {
  std::unique_ptr<Model> model;
  bool Open(UINT nId, LPCSTR lpszPool, int nSales) {
    SetFrameHooks(nSales);
    if (!Create(nId, lpszPool, WS_VSCROLL)) return false;
    model = std::make_unique<Model>(&control, &fonts);
    if (!model->Prepare()) return false;
    model->ApplyColors(selector);
    return true;
  }
  ~ModelWindow() override { model.reset(); }
};

// Milliseconds of the monotonic clock (<chrono> does not build with the CP950 literals).
inline double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The headless display, the install image's market for the quotes and its
// region texts; false (said) without the scenario.
inline bool AttachInstallMarket() {
  setenv("ZEPH_DISPLAY", "headless", 1);
  sim::LoadProblems problems;
  std::shared_ptr<sim::Universe> universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!universe) {
    std::fprintf(stderr, "no scenario at %s\n", ScenarioPath().c_str());
    return false;
  }
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (region) AfxSetResourceHandle(region);
  return true;
}

// The market in place and a grid made and set up (its Init); null, said,
// when either fails.
template <class G>
std::unique_ptr<G> MakeBenchGrid() {
  if (!AttachInstallMarket()) return nullptr;
  auto grid = std::make_unique<G>();
  if (!grid->Init()) {
    std::fprintf(stderr, "the grid could not be set up\n");
    return nullptr;
  }
  return grid;
}

}  // namespace report_bench
