#pragma once
// A page of K-chart panes on the scenario market (2026-09-16 10:00, stepped),
// headless, with the helpers the pane tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "../VeltProxy/VeltTestSupport.h"
#include "../workspace/PageFixture.h"
#include "FigureShapes.h"
#include "KChartPaneWnd.h"
#include "OffscreenDC.h"
#include "SpecialChartWnd.h"
#include "TAChartWnd.h"
#include "TempDir.h"
#include "zephStock.h"

namespace kcharttest {

class KChartPaneFixture : public panetest::PageFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterChartWindowClasses(), 4);
    PageFixture::SetUp();
    market_ = std::make_shared<sim::Market>(simtest::InstallUniverse());
    market_->GetClock().SetStepped(velttest::Tw(20260916, 100000));
    market_->Step();
    VeltAttachMarket(market_);
  }
  void TearDown() override {
    // A test's performance counter goes with it.
    GetKChartPaneHooks().fnLogPerformance = nullptr;
    GetKChartPaneHooks().fnPerfCounter = nullptr;
    GetKChartPaneHooks().fnPerfTicksPerMs = nullptr;
    PageFixture::TearDown();
    zephStockFini();
    VeltSFini();
    VeltAttachMarket(nullptr);
  }
  std::map<int, CRuntimeClass*> Classes() override { return {{10, RUNTIME_CLASS(CKChartPaneWnd)}}; }

  // A page of one K-chart pane on the symbol.
  CKChartPaneWnd* OpenChart(const char* symbol) {
    CPageLayout* page = panetest::Page({{{10}}});
    page->GetFrameAt(0)->GetTab(0)->GetModeDataOfKind(10)->SetActiveSymbol(symbol, 1, 0);
    if (!Open({page})) return nullptr;
    CPaneFrame* f = FrameAt(0);
    auto* pane = f ? dynamic_cast<CKChartPaneWnd*>(f->GetActivePane()) : nullptr;
    if (pane) pane->InitPane();
    return pane;
  }
  // The symbol's pane and its technical-analysis chart window; null when either is missing.
  CTAChartWnd* OpenTAChart(const char* symbol, CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = *ppPane = OpenChart(symbol);
    return pane ? dynamic_cast<CTAChartWnd*>(pane->GetChartWnd()) : nullptr;
  }
  // The symbol's pane switched to the three-line break (8621), loaded and
  // sized to 1000 x 600; null when any step failed.
  CTLBChartWnd* OpenThreeLineBreakPane(const char* symbol, CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = *ppPane = OpenChart(symbol);
    if (!pane) return nullptr;
    pane->SendMessage(WM_COMMAND, 8621, 0);
    auto* tlb = dynamic_cast<CTLBChartWnd*>(pane->GetChartWnd());
    if (!tlb) return nullptr;
    tlb->LoadData();
    tlb->MoveWindow(0, 0, 1000, 600);
    return tlb;
  }
  // The symbol's pane switched to point and figure (8619), sized to 1000 x
  // 600 and loaded; null when any step failed.
  COXChartWnd* OpenPointAndFigurePane(const char* symbol, CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = *ppPane = OpenChart(symbol);
    if (!pane) return nullptr;
    pane->SendMessage(WM_COMMAND, 8619, 0);
    auto* ox = dynamic_cast<COXChartWnd*>(pane->GetChartWnd());
    if (!ox) return nullptr;
    ox->MoveWindow(0, 0, 1000, 600);
    ox->LoadData();
    return ox;
  }
  // Every posted message handled (the chart's posted loads, the pane's layouts).
  static void Pump() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  // A trade as the proxy posts it: the quote change (kind 3), then the
  // trade record (kind 4) of list 1 for the symbol.
  static void SendTrade(CWnd* pane, const char* symbol) { SendRecords(pane, symbol, {3, 4}); }
  static void SendRecords(CWnd* pane, const char* symbol, std::initializer_list<int> kinds) {
    for (int kind : kinds) {
      unsigned char rec[kVeltNotifySize] = {};
      std::strncpy(reinterpret_cast<char*>(rec), symbol, 19);
      const int32_t count = 1;
      const uint16_t list = 1;
      std::memcpy(rec + 20, &count, 4);
      std::memcpy(rec + 24, &list, 2);
      static uint64_t serial = 1u << 30;
      ++serial;
      std::memcpy(rec + kVeltSerialOffset, &serial, 8);
      pane->SendMessage(WM_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(rec));
    }
  }
  // Pixels of a colour inside a rectangle of the chart as it draws everything.
  static int CountPixels(CTAChartWnd* chart, const CRect& rc, COLORREF c) {
    CRect client;
    chart->GetClientRect(&client);
    COffscreenDC surface;
    CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
    if (!pDC) return -1;
    chart->DrawAll(pDC);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += pDC->GetPixel(x, y) == c;
    return n;
  }
  // A drag with the active drawing tool from a to b, as the mouse makes it.
  static void DragTool(CWnd* chart, CPoint a, CPoint b) {
    chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((a.x + b.x) / 2, (a.y + b.y) / 2));
    chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
    chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  }
  // The share (percent) of the points between a stored line figure's two
  // anchors that a paint of the chart gives the figure's colour (within a
  // pixel); -1 when the chart does not place the figure.
  static int FigureLineShare(CToolPaneBase* chart, const CToolDrawAttr& fig, const std::function<void(CDC*)>& paint) {
    CFigureScene scene;
    POINT pts[3];
    if (!chart->GetFigureScene(fig, &scene, pts)) return -1;
    CRect client;
    chart->GetClientRect(&client);
    COffscreenDC surface;
    CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
    if (!pDC) return -1;
    paint(pDC);
    const CPoint a = pts[0], b = pts[1];
    const COLORREF clr = FigureLineColor(fig, scene);
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    int hits = 0;
    for (int i = 1; i < steps; i++) {
      const int x = a.x + (b.x - a.x) * i / steps, y = a.y + (b.y - a.y) * i / steps;
      bool hit = false;
      for (int dy = -1; dy <= 1 && !hit; dy++)
        for (int dx = -1; dx <= 1 && !hit; dx++) hit = pDC->GetPixel(x + dx, y + dy) == clr;
      hits += hit;
    }
    return steps > 1 ? hits * 100 / (steps - 1) : -1;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  std::shared_ptr<sim::Market> market_;
};

}  // namespace kcharttest
