/*
 * Carries out chart commands on the chart hosted by a pane; each Execute returns 0 when ChartOf
 * finds no chart with a live window, and 1 otherwise.
 */
#include "ChartCommand.h"

#include "PaneWnd.h"
#include "TABaseWnd.h"

CTABaseWnd* CChartCommand::ChartOf(CPaneWnd* pPane) {
  CWnd* pHost = pPane ? pPane->GetToolHostWnd() : nullptr;
  auto* pChart = dynamic_cast<CTABaseWnd*>(pHost);
  return pChart && pChart->m_hWnd ? pChart : nullptr;
}

int CScrollBarsCommand::Execute(CPaneWnd* pPane) {
  CTABaseWnd* pChart = ChartOf(pPane);
  if (!pChart) return 0;
  // A count of 0 scrolls nothing but still returns 1.
  if (m_nCount) pChart->ScrollBars(m_nCount);
  return 1;
}

int CToggleMaximizeCommand::Execute(CPaneWnd* pPane) {
  CTABaseWnd* pChart = ChartOf(pPane);
  if (!pChart) return 0;
  pChart->ToggleMaximizePane();
  return 1;
}

int CCycleActivePaneCommand::Execute(CPaneWnd* pPane) {
  CTABaseWnd* pChart = ChartOf(pPane);
  if (!pChart) return 0;
  pChart->CycleActivePane(m_bForward);
  return 1;
}
