#pragma once
// The chart commands the chart panes make for keys and typed codes. A command
// is made on the stack (or kept as the pane's pending command) and executed
// with the hosting pane; it reaches the chart through the pane's tool host.
#include <afxwin.h>

class CPaneWnd;
class CTABaseWnd;

class CChartCommand {
 public:
  virtual ~CChartCommand() = default;
  // Nonzero when the command reached a chart; the base is the empty command.
  virtual int Execute(CPaneWnd* /*pPane*/) { return 0; }

 protected:
  // The chart the pane hosts, or null.
  static CTABaseWnd* ChartOf(CPaneWnd* pPane);
};

// Moves the chart's data window by a bar count (negative: back).
class CScrollBarsCommand : public CChartCommand {
 public:
  explicit CScrollBarsCommand(int nCount) : m_nCount(nCount) {}
  int Execute(CPaneWnd* pPane) override;

 private:
  int m_nCount;
};

// The active chart pane maximized, or all panes back to normal.
class CToggleMaximizeCommand : public CChartCommand {
 public:
  int Execute(CPaneWnd* pPane) override;
};

// The next (forward) or previous chart pane becomes the active one.
class CCycleActivePaneCommand : public CChartCommand {
 public:
  explicit CCycleActivePaneCommand(bool bForward) : m_bForward(bForward) {}
  int Execute(CPaneWnd* pPane) override;

 private:
  bool m_bForward;
};
