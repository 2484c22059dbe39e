// The report grid's item tooltips through the framework's tooltips: the mouse resting on a
// cell with a tip (real input on the headless display) shows that item's text.
#include <gtest/gtest.h>

#include <string>

#include "ZephtReportCtrl.h"
#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"
#include "RegionLibrary.h"
#include "ThreadLoopPump.h"

namespace {

using zephtest::RegionLibrary;

using zephtest::PumpThreadLoop;

// Finds a top-level window of the tooltip class by class name alone and yields it just when its
// WS_VISIBLE bit is set. A tip that exists but is hidden therefore gives NULL, the same answer as
// no tip window.
HWND ShownTip() {
  HWND tip = ::FindWindowA(TOOLTIPS_CLASSA, NULL);
  return tip && (::GetWindowLongA(tip, GWL_STYLE) & WS_VISIBLE) ? tip : NULL;
}

TEST(ZephtReportTip, ItemTooltipShowsWhenTheMouseRestsOnItsCell) {
  ASSERT_NE(RegionLibrary(), nullptr);
  HINSTANCE hOldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(RegionLibrary());
  zdisplay::Backend* be = zdisplay::Current();
  // The cast below is valid just for the headless backend, so a current backend with another name,
  // or none, is replaced first.
  if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
  auto* backend = static_cast<zdisplay::HeadlessBackend*>(be);
  ASSERT_NE(backend, nullptr);
  zwin::EnsureInputSink();

  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 500, 300, NULL, NULL));
  ::SetForegroundWindow(owner.m_hWnd);
  CZephtReportCtrl grid;
  ASSERT_TRUE(grid.CreateCtrl(&owner, 100, CRect(0, 0, 400, 200)));
  grid.AddColumn(new CXTPReportColumn(0, "a", 100));
  grid.AddColumn(new CXTPReportColumn(1, "b", 100));
  auto* rec = new CXTPReportRecord;
  rec->AddItem(new CXTPReportRecordItemText("plain"));
  auto* tipped = new CXTPReportRecordItemText("2330");
  tipped->SetTooltip("台積電 成交 585");
  rec->AddItem(tipped);
  grid.AddRecord(rec);
  grid.Populate();
  PumpThreadLoop();

  zdisplay::NativeWindow native = 0;
  // InjectMouse wants the backend's own window number, so the owner is looked up by matching the
  // stored id with its HWND.
  for (zdisplay::NativeWindow n : backend->ZOrder()) {
    zdisplay::HeadlessBackend::WindowState st;
    if (backend->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(owner.m_hWnd)) native = n;
  }
  ASSERT_NE(native, 0u);
  // Turns a point in grid client coordinates into one relative to the owner's window, which is
  // what the injected event carries. With the owner at screen (100, 100), a cell centre at screen
  // (250, 110) is sent as (150, 10).
  auto move = [&](CPoint ptGrid) {
    CPoint pt = ptGrid;
    grid.ClientToScreen(&pt);
    CRect rcOwner;
    owner.GetWindowRect(&rcOwner);
    zdisplay::MouseEvent e;
    e.x = pt.x - rcOwner.left;
    e.y = pt.y - rcOwner.top;
    ASSERT_TRUE(backend->InjectMouse(native, e));
    PumpThreadLoop();
  };
  auto waitShown = [] {
    // The tip comes after a delay, so messages are pumped up to 400 times with 5 ms sleeps, about
    // two seconds at least before giving up. It stops early once a tip is visible.
    for (int i = 0; i < 400 && !ShownTip(); ++i) {
      PumpThreadLoop();
      ::Sleep(5);
    }
    return ShownTip();
  };

  CXTPReportRow* row = grid.GetRows()->GetAt(0);
  move(row->GetItemRect(tipped).CenterPoint());
  HWND tip = waitShown();
  ASSERT_NE(tip, nullptr);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ASSERT_TRUE(::SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, (LPARAM)&ti));
  EXPECT_EQ(ti.hwnd, grid.m_hWnd);
  // The tool's id is the record item's address, which proves the tip belongs to this cell and not
  // to the grid as a whole.
  EXPECT_EQ(ti.uId, (UINT_PTR)tipped);
  char text[80] = {};
  // TTM_GETTEXTA writes through lpszText, so the buffer has to be in place before the message is
  // sent.
  ti.lpszText = text;
  ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, (LPARAM)&ti);
  EXPECT_STREQ(text, "台積電 成交 585");

  // The cell without a tip hides it.
  move(row->GetItemRect(rec->GetItem(0)).CenterPoint());
  EXPECT_EQ(ShownTip(), nullptr);

  // The child grid goes before its owner, and the module-wide resource handle is put back for
  // whatever runs next.
  grid.DestroyWindow();
  owner.DestroyWindow();
  AfxSetResourceHandle(hOldRes);
}

}  // namespace
