#pragma once
// The K-chart pane's settings and indicator commands, made for typed codes
// and keys. Each runs once with the pane; on another pane kind it does
// nothing and answers 0.
#include <memory>

#include "ChartCommand.h"
#include "KChartPaneWnd.h"

// The empty command: the pane's pending command until a code is typed.
class CChartCommandNone : public CChartCommand {};

class CKChartCommand : public CChartCommand {
 public:
  int Execute(CPaneWnd* pPane) override;

 protected:
  virtual int Run(CKChartPaneWnd& pane) = 0;
};

// The K-chart settings sheet with all its pages.
class CKChartSettingsCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// A command that runs one of the pane's own operations, answering its result.
template <BOOL (CKChartPaneWnd::*Op)()>
class CKChartOpCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override { return (pane.*Op)(); }
};

// The active sub chart's indicator chosen (8991), the active indicator's
// parameters (8992), a sub chart more (8993), the active sub chart removed
// (8994), the grid, the high and low price marks (8989).
using CEditSubChartCommand = CKChartOpCommand<&CKChartPaneWnd::ChooseActiveIndicator>;
using CEditSubChartParamCommand = CKChartOpCommand<&CKChartPaneWnd::EditActiveIndicatorParams>;
using CAddSubChartCommand = CKChartOpCommand<&CKChartPaneWnd::AddSubChart>;
using CRemoveSubChartCommand = CKChartOpCommand<&CKChartPaneWnd::RemoveActiveSubChart>;
using CToggleGridCommand = CKChartOpCommand<&CKChartPaneWnd::ToggleShowGrid>;
using CToggleHighLowCommand = CKChartOpCommand<&CKChartPaneWnd::ToggleHighLowMarks>;

// The frequency or the main-chart type picked from a numbered list
// (dialog 340) on a copy of the settings, applied on OK; 0 on Cancel.
class CChooseFreqCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};
class CChooseChartTypeCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// A command of one value: a run-time display switch, a command id.
template <class T>
class CKChartValueCommand : public CKChartCommand {
 public:
  explicit CKChartValueCommand(T value) : m_value(value) {}

 protected:
  T m_value;
};

// One of the settings' run-time display switches (CKChartModeData::RunSwitch).
class CToggleRunSwitchCommand : public CKChartValueCommand<int> {
 public:
  using CKChartValueCommand::CKChartValueCommand;

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// A drawing-tool command 6231..6250 posted to the frame that holds the tools.
class CFrameCommand : public CKChartValueCommand<UINT> {
 public:
  using CKChartValueCommand::CKChartValueCommand;

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// A command posted to the pane itself (8552..8554 the zoom, 8995 the symbol input).
class CPostPaneCommand : public CKChartValueCommand<UINT> {
 public:
  using CKChartValueCommand::CKChartValueCommand;

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// Every frequency's value scale between plain (1) and logarithmic (2), told
// to the chart as a change from a copy taken before (9251).
class CToggleCoordCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The frequency command of the adjusted or plain twin of the frequency,
// posted to the pane (9252); 0 where there is no twin.
class CToggleAdjustedCommand : public CKChartCommand {
 public:
  static UINT TwinCommand(int nFreq);

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The value axis column shown or hidden; pane and chart lay out again.
class CToggleValueAxisCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The previous (6204) or next (6205) symbol of the pane's list.
class CStepSymbolCommand : public CKChartValueCommand<UINT> {
 public:
  using CKChartValueCommand::CKChartValueCommand;

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// n charts: the K line and n - 1 sub charts of the frequency shown, all six
// from 7 on (9242..9250 give n = 1..9).
class CSubChartCountCommand : public CKChartValueCommand<int> {
 public:
  using CKChartValueCommand::CKChartValueCommand;

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The command of a typed code's index for keyboard scheme 0 or 1; the empty
// command for an index without one.
std::shared_ptr<CChartCommand> CreateTypedCodeCommand(int nIndex, int nScheme);
