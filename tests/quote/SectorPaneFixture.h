#pragma once
// A page of one sector pane over the scenario market, its member list made
// of the ids the pane asks for.
#include <map>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/ScenarioPageFixture.h"
#include "ModeData.h"
#include "PaneFrame.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "StockList.h"

namespace sectortest {

// A memory DC with a bitmap of the size, to draw a window into.
struct MemoryBitmap {
  MemoryBitmap(CWnd& wnd, int cx, int cy) {
    CClientDC screen(&wnd);
    dc.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, cx, cy);
    old = dc.SelectObject(&bmp);
  }
  ~MemoryBitmap() {
    if (old) dc.SelectObject(old);
  }
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
};

class SectorPaneFixture : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{9, RUNTIME_CLASS(CSectorPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    CStockKey::AddInfoData(26);  // the industries, as the start-up loads them
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    // The member list: the ids of the comma list the pane asks for.
    m_stock.makeList = pagetest::CFakeStockMgr::ListOfIDs;
  }
  void TearDown() override {
    Close();
    GetModeDataHooks() = m_savedHooks;
    CStockKey::RemoveInfoData(26);
    ScenarioPageFixture::TearDown();
  }
  CSectorPaneWnd* OpenPane() {
    if (!Open({panetest::Page({{{9}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = pFrame ? dynamic_cast<CSectorPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    return pPane && pPane->GetSectorModeData() ? pPane : nullptr;
  }
  static void SetRate(CSectorModeData* d, std::initializer_list<UINT> v) {
    CUIntArray a;
    for (UINT n : v) a.Add(n);
    d->SetSeparateRate(a);
  }
  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
};

}  // namespace sectortest
