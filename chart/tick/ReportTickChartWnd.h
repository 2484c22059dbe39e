#pragma once
// The intraday chart of a report view's tick pane: scales, time axis and the
// day's price and volume only (no status caption, frames, indicators, day
// marks or tools), whose mouse presses only tell its pane (which makes
// itself the focused one).
#include "ClicksToPane.h"
#include "TickChartWnd.h"

class CReportTickChartWnd : public TClicksToPane<CTickChartWnd> {
  DECLARE_DYNCREATE(CReportTickChartWnd)

 public:
  // Links the class in, so the pane finds it by name.
  static void Register() { (void)CRuntimeClass::FromName(RUNTIME_CLASS(CReportTickChartWnd)->m_lpszClassName); }

 protected:
  BOOL DrawsDayMarks() override { return FALSE; }
  BOOL DrawsChartExtras() override { return FALSE; }
};
