// New data repaint only the parts of the quote table and the time and sales
// whose look changed: a trade leaves most of each window valid, the time and
// sales following its end moves its rows up instead of drawing them, and
// what the windows show afterwards is what a whole repaint draws.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "TickPaneFixture.h"
#include "TickQuoteWnd.h"
#include "TickTSWnd.h"
#include "zwin/PaintHooks.h"

namespace {

using ticktest::TickPaneFixture;

// The window's pixels on its top-level surface, row by row.
std::vector<uint32_t> PixelsOf(CWnd* w) {
  HWND root = ::GetAncestor(w->m_hWnd, GA_ROOT);
  cairo_surface_t* s = zwin::WindowSurfaceOf(root);
  std::vector<uint32_t> out;
  if (!s) return out;
  CRect rw, rc;
  ::GetWindowRect(root, &rw);
  w->GetWindowRect(&rc);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = rc.top - rw.top; y < rc.bottom - rw.top; y++)
    for (int x = rc.left - rw.left; x < rc.right - rw.left; x++)
      out.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
  return out;
}

// What waits for paint in the window (its update region) and its area.
long long PendingArea(CWnd* w, CRgn& rgn) {
  rgn.DeleteObject();
  rgn.CreateRectRgn(0, 0, 0, 0);
  const HRGN h = static_cast<HRGN>(rgn.GetSafeHandle());
  if (::GetUpdateRgn(w->m_hWnd, h, FALSE) == NULLREGION) return 0;
  std::vector<char> buf(::GetRegionData(h, 0, nullptr));
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  ::GetRegionData(h, static_cast<DWORD>(buf.size()), data);
  long long area = 0;
  const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; i++) area += 1LL * (r[i].right - r[i].left) * (r[i].bottom - r[i].top);
  return area;
}

// Hands the market's notifications to the pane without painting.
void DeliverNotices() {
  MSG m;
  while (PeekMessageA(&m, nullptr, WM_DATA_NOTIFY, WM_DATA_NOTIFY, PM_REMOVE)) DispatchMessageA(&m);
}

class TickPartsRepaintTest : public TickPaneFixture {};

TEST_F(TickPartsRepaintTest, TradesRepaintOnlyTheChangedPartsAndShowWhatAWholeRepaintDraws) {
  Open("2330.TW", 4, 3, 900, 700);
  Run(1800);
  Pump();
  CStockKey* key = pane.GetStockKey();
  auto* quote = Child<CTickQuoteWnd>(2);
  auto* ts = Child<CTickTSWnd>(3);
  ASSERT_TRUE(key && quote && ts);
  CClientDC dc(ts);
  const int visible = ts->GetVisibleRows(&dc);
  ASSERT_GT(key->GetTickCurrentIndex(1), visible) << "the list follows a full page";
  ASSERT_TRUE(ts->IsFollowingEnd());
  CWnd* windows[] = {quote, ts};
  for (CWnd* w : windows) {
    w->Invalidate(FALSE);
    w->UpdateWindow();
  }
  const int rowH = ts->GetLineHeight(&dc);
  CRect tsClient, quoteClient;
  ts->GetClientRect(&tsClient);
  quote->GetClientRect(&quoteClient);
  int scrolled = 0;
  for (int step = 0; step < 40 && scrolled < 4; step++) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const int before = key->GetTickCurrentIndex(1);
    Run(2, 2);
    DeliverNotices();
    const int came = key->GetTickCurrentIndex(1) - before;
    CRgn rgn;
    // The reference price stays as it was drawn; the table is never drawn whole.
    EXPECT_LT(PendingArea(quote, rgn), 1LL * quoteClient.Width() * quoteClient.Height());
    for (const CQuoteHitArea& a : quote->GetHitAreas()) {
      if (a.nField == 6) {
        EXPECT_FALSE(rgn.RectInRegion(&a.rc)) << "the reference cell";
      }
    }
    // Only the band of the rows that came waits; the rows shown were moved up.
    const long long tsPending = PendingArea(ts, rgn);
    if (came > 0 && came < visible) {
      EXPECT_GT(tsPending, 0);
      EXPECT_LE(tsPending, 1LL * tsClient.Width() * came * rowH) << came << " trades";
      scrolled++;
    } else if (came == 0) {
      EXPECT_EQ(tsPending, 0) << "no trade, nothing to draw";
    }
    for (CWnd* w : windows) w->UpdateWindow();
    const std::vector<uint32_t> partial[2] = {PixelsOf(quote), PixelsOf(ts)};
    for (CWnd* w : windows) {
      w->Invalidate(FALSE);
      w->UpdateWindow();
    }
    EXPECT_TRUE(partial[0] == PixelsOf(quote)) << "the quote table";
    EXPECT_TRUE(partial[1] == PixelsOf(ts)) << "the time and sales";
  }
  EXPECT_EQ(scrolled, 4);

  // Scrolled back, new trades leave the rows shown as they are: nothing of the list waits.
  ts->ScrollRows(-5);
  ts->UpdateWindow();
  const int before = key->GetTickCurrentIndex(1);
  for (int step = 0; step < 40 && key->GetTickCurrentIndex(1) == before; step++) {
    Run(2, 2);
    DeliverNotices();
  }
  ASSERT_GT(key->GetTickCurrentIndex(1), before);
  CRgn rgn;
  EXPECT_EQ(PendingArea(ts, rgn), 0);
  EXPECT_FALSE(ts->IsFollowingEnd());
  ts->UpdateWindow();
  const std::vector<uint32_t> kept = PixelsOf(ts);
  ts->Invalidate(FALSE);
  ts->UpdateWindow();
  EXPECT_TRUE(kept == PixelsOf(ts));
}

}  // namespace
