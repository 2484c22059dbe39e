#pragma once
// A single-symbol pane on the headless display with its own settings, the
// child classes registered, the region library's texts and colours, and the
// simulated market behind the quote proxy: records reach the pane as the
// stock manager hands them on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "../support/PrintedWindow.h"
#include "../support/RegionResources.h"
#include "../support/TempDir.h"
#include "../workspace/FakeStockMgr.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "TickChild.h"
#include "TickChildClasses.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "zephStock.h"
#include "zwin/Path.h"

namespace ticktest {

// The symbol service the tick settings ask (table 110): every symbol but the
// "NOSUCH" ones is a stock.
class SymbolTypeStockMgr : public pagetest::CFakeStockMgr {
 public:
  BOOL LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) override {
    if (nTable == 110 && lpszID && *lpszID && std::strncmp(lpszID, "NOSUCH", 6) != 0) return nOut = 1, TRUE;
    return CFakeStockMgr::LookUpSymbolInt(nTable, lpszID, lpszKey, nOut);
  }
};

// The pane with settings of its own (no page around it).
// A compact strip's stand-in: its own settings and key, no surface of its own.
class StripOwner : public CWnd, public ITickChildOwner {
 public:
  CTickModeData data;
  std::unique_ptr<CStockKey> key;
  CStockKey* GetOwnerStockKey() override { return key.get(); }
  CDC* GetOwnerMemDC(int, int, BOOL) override { return nullptr; }
  CTickModeData* GetOwnerModeData() override { return &data; }
  BOOL IsOwnerAlive() override { return TRUE; }
  BOOL IsTickPaneOwner() override { return FALSE; }
};

class StandAlonePane : public CTickPaneWnd {
 public:
  CTickModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == CTickModeData::kPaneKind ? &data : nullptr; }
};

class TickPaneFixture : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    CStockKey::fnSetStockFileFolder(zwin::ToWinPath(stockDir.path() + "/Stock").c_str());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    savedModeData = GetModeDataHooks();
    if (!GetModeDataHooks().fnStockMgr) GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &symbolService; };
    RegisterTickChildClasses();
    // Every kind is configured for every symbol type; the tabs offer the built ones.
    GetTickChildHooks().fnSymbolTickModes = [](CWnd*, int, int, CString& strKinds) {
      strKinds.Empty();
      for (int k = 1; k <= CTickModeData::kChildKinds; k++) strKinds.AppendFormat(k > 1 ? ",%d" : "%d", k);
      return TRUE;
    };
    // The user sees every exchange in real time unless a test says otherwise.
    GetTickChildHooks().fnIsRealtime = [](int) { return TRUE; };
    // No tab strip unless a test asks for it: the places keep the whole chosen rectangle.
    pane.data.UpdateShowTab(0);
    // The chart's pictures are drawn plain: no high/low marks, average line or
    // benchmarks, thin lines.
    pane.data.SetShowMaxMinPrice(0);
    pane.data.SetShowAvgLine(0);
    pane.data.SetShowBenchmark(0);
    pane.data.SetLineWidth(1);
    pane.data.UpdatePercent(3);
    pane.data.SetShowTickChartForOdd(0);
    pane.data.SetShowOddPriceDifForOdd(0);
    pane.data.SetFontSize(14);
    pane.data.SetTextFontFace("Arial");
    pane.data.SetDigitFontFace("Arial");
    notify = std::make_unique<velttest::NotifyWindow>([this](int kind, const unsigned char* rec) {
      if (pane.m_hWnd) pane.DispatchNotify(kind, rec);
      for (CTickPaneWnd* p : others)
        if (p->m_hWnd) p->DispatchNotify(kind, rec);
      zephStockVeltSDataNotify(notify->hwnd(), kind, rec);
    });
    ASSERT_TRUE(VeltSInit(notify->hwnd(), 1, "app", "", 3));
  }
  void TearDown() override {
    if (pane.m_hWnd) pane.DestroyWindow();
    notify.reset();
    zephStockFini();
    CStockKey::fnSetStockFileFolder(nullptr);
    GetDrawHelperHooks() = saved;
    GetModeDataHooks() = savedModeData;
    GetTickChildHooks() = TickChildHooks();
    MarketFixture::TearDown();
  }
  // Opens the pane on a symbol ("" none) in a layout with a chosen kind.
  void Open(const char* symbol, int layout, int subchart, int cx = 900, int cy = 600) {
    pane.data.SetActiveSymbol(symbol, 1, 0);
    pane.data.SetLayout(layout);
    pane.data.SetSubchart(subchart);
    ASSERT_TRUE(pane.CreateEx(0, NULL, "tickPane", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, NULL, NULL));
    pane.InitPane();
  }
  // The same, with the market ten minutes on and its notifications handed over.
  void OpenLive(const char* symbol, int layout, int subchart, int cx = 900, int cy = 600) {
    Open(symbol, layout, subchart, cx, cy);
    Run(600);
    Pump();
  }
  // A key of its own on a symbol (outside the pane's pool).
  static std::unique_ptr<CStockKey> NewKey(const char* id) {
    auto k = std::make_unique<CStockKey>();
    EXPECT_TRUE(k->Setup(id));
    return k;
  }
  template <class T>
  T* Child(int kind) {
    ITickChild* p = pane.GetChild(kind);
    return p ? dynamic_cast<T*>(p->GetChildWnd()) : nullptr;
  }
  // The child of a kind when it has a window, told it is shown.
  template <class T>
  T* ShowChild(int kind) {
    auto* w = Child<T>(kind);
    if (!w || !w->m_hWnd) return nullptr;
    w->OnShowChild(TRUE);
    Pump();
    return w;
  }
  CRect ChildRect(int kind) {
    ITickChild* p = pane.GetChild(kind);
    CRect rc;
    if (!p || !p->GetChildWnd()->GetSafeHwnd()) return rc;
    p->GetChildWnd()->GetWindowRect(&rc);
    pane.ScreenToClient(&rc);
    return rc;
  }
  // Paints a child now and reads one of its pixels.
  COLORREF Pixel(CWnd* w, int x, int y) {
    w->Invalidate(FALSE);
    w->UpdateWindow();
    HDC dc = ::GetDC(w->m_hWnd);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(w->m_hWnd, dc);
    return c;
  }

  // A window printed (DrawTo at scale 1) into a memory DC of its client size
  // filled with clrFirst beforehand; read is called with the DC while it holds the picture.
  template <class Read>
  static void Printed(CWnd* w, COLORREF clrFirst, Read&& read) {
    zephtest::PrintWindow(
        w, clrFirst,
        [w](CDC& mem) {
          if (auto* child = dynamic_cast<ITickChild*>(w)) child->DrawTo(&mem, 1);
        },
        read);
  }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  zephtest::TempDir stockDir;
  CColorScheme scheme;
  DrawHelperHooks saved;
  ModeDataHooks savedModeData;
  SymbolTypeStockMgr symbolService;
  StandAlonePane pane;
  std::vector<CTickPaneWnd*> others;  // more panes the records reach
  std::unique_ptr<velttest::NotifyWindow> notify;
};

}  // namespace ticktest
