#pragma once
// The K-chart pane's settings and indicator commands, made for typed codes
// and keys. Each runs once with the pane; on another pane kind it does
// nothing and answers 0.
#include <memory>

#include "ChartCommand.h"

class CKChartPaneWnd;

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

// The active sub chart's indicator chosen (8991).
class CEditSubChartCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The active indicator's parameters (8992).
class CEditSubChartParamCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// A sub chart more (8993).
class CAddSubChartCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The active sub chart removed (8994).
class CRemoveSubChartCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

class CToggleGridCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// The high and low price marks (8989).
class CToggleHighLowCommand : public CKChartCommand {
 protected:
  int Run(CKChartPaneWnd& pane) override;
};

// One of the settings' run-time display switches (CKChartModeData::RunSwitch).
class CToggleRunSwitchCommand : public CKChartCommand {
 public:
  explicit CToggleRunSwitchCommand(int nSwitch) : m_nSwitch(nSwitch) {}

 protected:
  int Run(CKChartPaneWnd& pane) override;

 private:
  int m_nSwitch;
};

// A drawing-tool command 6231..6250 posted to the frame that holds the tools.
class CFrameCommand : public CKChartCommand {
 public:
  explicit CFrameCommand(UINT nID) : m_nID(nID) {}

 protected:
  int Run(CKChartPaneWnd& pane) override;

 private:
  UINT m_nID;
};

// A command posted to the pane itself (8552..8554 the zoom, 8995 the symbol input).
class CPostPaneCommand : public CKChartCommand {
 public:
  explicit CPostPaneCommand(UINT nID) : m_nID(nID) {}

 protected:
  int Run(CKChartPaneWnd& pane) override;

 private:
  UINT m_nID;
};

// The command of a typed code's index for keyboard scheme 0 or 1; the empty
// command for an index without one.
std::shared_ptr<CChartCommand> CreateTypedCodeCommand(int nIndex, int nScheme);
