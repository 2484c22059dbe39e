#pragma once
// A Hong Kong box's pane: a single-symbol pane with a page record, as a
// page's pane has (the boxes draw their content only then), its records
// reaching it from the simulated market.
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "PaneRecord.h"

namespace hktest {

class RecordedPane : public ticktest::StandAlonePane {
 public:
  CPaneRecord record;
  CPaneRecord* GetPaneRecord() override { return &record; }
};

class HKBoxFixture : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    DestroyBox();
    if (m_hk.m_hWnd) m_hk.DestroyWindow();
    others.clear();
    TickPaneFixture::TearDown();
  }
  // The box goes before its pane.
  virtual void DestroyBox() {}
  // The recorded pane on a symbol ("" none), the market ten minutes on when live.
  void OpenHk(const char* symbol, BOOL bLive, int cx = 900, int cy = 700) {
    m_hk.data.SetFontSize(14);
    m_hk.data.SetTextFontFace("Arial");
    m_hk.data.SetDigitFontFace("Arial");
    m_hk.data.UpdateShowTab(0);
    m_hk.data.SetActiveSymbol(symbol, 1, 0);
    m_hk.data.SetLayout(1);
    m_hk.data.SetSubchart(3);
    ASSERT_TRUE(m_hk.CreateEx(0, NULL, "hkPane", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, NULL, NULL));
    m_hk.InitPane();
    others.push_back(&m_hk);
    if (bLive) {
      Run(600);
      Pump();
    }
  }
  // A box of the class named, in the pane.
  template <class T>
  std::unique_ptr<T> MakeBox(const char* className) {
    std::unique_ptr<CObject> object(CRuntimeClass::FromName(className)->CreateObject());
    std::unique_ptr<T> box(dynamic_cast<T*>(object.release()));
    if (!box) return box;
    box->SetOwnerPane(&m_hk);
    if (!box->EnsureCreated(&m_hk, 40)) box.reset();
    return box;
  }

  RecordedPane m_hk;
};

}  // namespace hktest
