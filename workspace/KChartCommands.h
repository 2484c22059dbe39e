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

// A command of one value: a run-time display switch, a command id.
template <class T>
class CKChartValueCommand : public CKChartCommand {
 public:
  explicit CKChartValueCommand(T value) : m_value(value) {}

 protected:
  T m_value;
};

// The commands below differ only in what Run does: each is its tag's
// instance, its Run defined in KChartCommands.cpp.
template <class Tag>
class CKChartTagCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};
template <class Tag, class T>
class CKChartTagValueCommand : public CKChartValueCommand<T> {
 public:
  using CKChartValueCommand<T>::CKChartValueCommand;

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The frequency or the main-chart type picked from a numbered list
// (dialog 340) on a copy of the settings, applied on OK; 0 on Cancel.
using CChooseFreqCommand = CKChartTagCommand<struct ChooseFreqTag>;
using CChooseChartTypeCommand = CKChartTagCommand<struct ChooseChartTypeTag>;
// Every frequency's value scale between plain (1) and logarithmic (2), told
// to the chart as a change from a copy taken before (9251).
using CToggleCoordCommand = CKChartTagCommand<struct ToggleCoordTag>;
// The value axis column shown or hidden; pane and chart lay out again.
using CToggleValueAxisCommand = CKChartTagCommand<struct ToggleValueAxisTag>;
// One of the settings' run-time display switches (CKChartModeData::RunSwitch).
using CToggleRunSwitchCommand = CKChartTagValueCommand<struct RunSwitchTag, int>;
// A drawing-tool command 6231..6250 posted to the frame that holds the tools.
using CFrameCommand = CKChartTagValueCommand<struct FrameTag, UINT>;
// A command posted to the pane itself (8552..8554 the zoom, 8995 the symbol input).
using CPostPaneCommand = CKChartTagValueCommand<struct PostPaneTag, UINT>;
// The previous (6204) or next (6205) symbol of the pane's list.
using CStepSymbolCommand = CKChartTagValueCommand<struct StepSymbolTag, UINT>;
// n charts: the K line and n - 1 sub charts of the frequency shown, all six
// from 7 on (9242..9250 give n = 1..9).
using CSubChartCountCommand = CKChartTagValueCommand<struct SubChartCountTag, int>;

template <>
int CChooseFreqCommand::Run(CKChartPaneWnd& pane);
template <>
int CChooseChartTypeCommand::Run(CKChartPaneWnd& pane);
template <>
int CToggleCoordCommand::Run(CKChartPaneWnd& pane);
template <>
int CToggleValueAxisCommand::Run(CKChartPaneWnd& pane);
template <>
int CToggleRunSwitchCommand::Run(CKChartPaneWnd& pane);
template <>
int CFrameCommand::Run(CKChartPaneWnd& pane);
template <>
int CPostPaneCommand::Run(CKChartPaneWnd& pane);
template <>
int CStepSymbolCommand::Run(CKChartPaneWnd& pane);
template <>
int CSubChartCountCommand::Run(CKChartPaneWnd& pane);

// The frequency command of the adjusted or plain twin of the frequency,
// posted to the pane (9252); 0 where there is no twin.
class CToggleAdjustedCommand : public CKChartCommand {
 public:
  static UINT TwinCommand(int nFreq);

 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The command of a typed code's index for keyboard scheme 0 or 1; the empty
// command for an index without one.
std::shared_ptr<CChartCommand> CreateTypedCodeCommand(int nIndex, int nScheme);
