/*
 * Carries out the K-chart pane's commands. Execute lets a command through to its Run only for a
 * K-chart pane that has settings. From there Run takes one of three ways: it edits a copy of the
 * settings and hands it to ApplyModeData, calls an operation of the pane, or posts a WM_COMMAND
 * that is handled later. The coordinate toggle differs, changing the live settings and telling the
 * chart itself. CreateTypedCodeCommand turns a typed code's index into one of these commands.
 */
#include "KChartCommands.h"

#include "KChartPaneWnd.h"
#include "KChartModeData.h"
#include "ListChoiceDlg.h"
#include "ModalGuard.h"
#include "TABaseWnd.h"
#include "zephDoModal.h"
#include "PaneFrame.h"
#include "ToggleInspectorCommand.h"

// The settings pointer is tested here, which is why the Run methods dereference
// GetKChartModeData() without a test of their own.
int CKChartCommand::Execute(CPaneWnd* pPane) {
  auto* pKChart = dynamic_cast<CKChartPaneWnd*>(pPane);
  if (!pKChart || !pKChart->GetKChartModeData()) return 0;
  return Run(*pKChart);
}

int CKChartSettingsCommand::Run(CKChartPaneWnd& pane) {
  pane.OpenSheet(1);
  return 1;
}

namespace {

// The choice on a copy of the pane's settings; the copy when OK was chosen.
bool ChooseOnCopy(CKChartPaneWnd& pane, CListChoice& choice, CKChartModeData& copy) {
  // While the guard cannot be taken no dialog opens, and the caller sees the same false as on
  // Cancel.
  CModalGuard guard(&pane);
  if (!guard) return false;
  copy = *pane.GetKChartModeData();
  choice.LoadAndFill(copy);
  CListChoiceDlg dlg(&pane);
  dlg.SetChoice(&choice);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return false;
  // Store writes to the caller's copy alone; the pane changes when the caller passes that copy to
  // ApplyModeData.
  choice.Store(copy);
  return true;
}

}  // namespace

template <>
int CChooseFreqCommand::Run(CKChartPaneWnd& pane) {
  CFreqChoice choice;
  CKChartModeData copy;
  if (!ChooseOnCopy(pane, choice, copy)) return 0;
  pane.ApplyModeData(&copy);
  return 1;
}

template <>
int CChooseChartTypeCommand::Run(CKChartPaneWnd& pane) {
  CChartTypeChoice choice;
  CKChartModeData copy;
  if (!ChooseOnCopy(pane, choice, copy)) return 0;
  copy.SetActivePane(0);
  pane.ApplyModeData(&copy);
  return 1;
}

template <>
int CToggleRunSwitchCommand::Run(CKChartPaneWnd& pane) { return pane.ToggleRunSwitch(m_value); }

template <>
int CFrameCommand::Run(CKChartPaneWnd& pane) {
  if (m_value < 6231 || m_value > 6250) return 0;
  // The pane's own frame picks the tool for this chart; the main window
  // reaches no pane frame.
  CWnd* pFrame = pane.GetPaneFrame();
  if (!pFrame || !pFrame->m_hWnd) pFrame = AfxGetMainWnd();
  if (!pFrame || !pFrame->m_hWnd) return 0;
  // Posted, not sent: the 1 returned means the command is queued, not that the tool is already
  // chosen.
  pFrame->PostMessage(WM_COMMAND, m_value, 0);
  return 1;
}

template <>
int CPostPaneCommand::Run(CKChartPaneWnd& pane) {
  if (!pane.m_hWnd) return 0;
  pane.PostMessage(WM_COMMAND, m_value, 0);
  return 1;
}

template <>
int CToggleCoordCommand::Run(CKChartPaneWnd& pane) {
  CTABaseWnd* pChart = pane.GetChartWnd();
  if (!pChart || !pChart->m_hWnd) return 0;
  CKChartModeData& data = *pane.GetKChartModeData();
  // data refers to the live settings, so the old state must be copied before SetCoordTypeAll
  // overwrites it; otherwise the chart would be given two equal states.
  CKChartModeData before;
  before = data;
  // The type read here decides for all: 1 becomes 2, and anything else becomes 1.
  data.SetCoordTypeAll(data.GetCoordType() == 1 ? 2 : 1);
  pChart->OnModeDataChanged(&before, &data, 1);
  pane.SetDocModified(2, 0, 0);
  return 1;
}

UINT CToggleAdjustedCommand::TwinCommand(int nFreq) {
  // Day, week and month bars against their adjusted twins.
  switch (nFreq) {
    case 8: return 8613;
    case 9: return 8614;
    case 10: return 8615;
    case 11: return 8610;
    case 12: return 8611;
    case 13: return 8612;
    default: return 0;
  }
}

int CToggleAdjustedCommand::Run(CKChartPaneWnd& pane) {
  const UINT nCmd = TwinCommand(pane.GetKChartModeData()->GetFreq());
  // A frequency without a twin gives command 0, which must not be posted.
  if (!nCmd || !pane.m_hWnd) return 0;
  pane.PostMessage(WM_COMMAND, nCmd, 0);
  return 1;
}

template <>
int CToggleValueAxisCommand::Run(CKChartPaneWnd& pane) { return pane.ToggleRunSwitch(CKChartModeData::kValueAxis); }

template <>
int CStepSymbolCommand::Run(CKChartPaneWnd& pane) { return pane.StepSymbol(m_value); }

template <>
int CSubChartCountCommand::Run(CKChartPaneWnd& pane) {
  CKChartModeData copy;
  copy = *pane.GetKChartModeData();
  copy.SetMainChartTypeAll(1);
  // The K line counts as one chart: 1 gives k = 0 and hides all sub charts, 4 gives 3, and 7 to 9
  // all give 6.
  const int k = m_value <= 6 ? m_value - 1 : 6;
  for (int i = 0; i < CKChartModeData::kSubCharts; i++)
    if (CSubChartSetting* pSub = copy.GetSubChartSetting(copy.GetFreq(), i)) pSub->SetShown(i < k);
  // The pane active before may be one of the sub charts just hidden.
  copy.SetActivePane(0);
  pane.ApplyModeData(&copy);
  pane.LayoutPane();
  return 1;
}

// Never returns null: an index without a command, or 29 and 30 outside scheme 1, falls through to
// the empty command at the end. The tool table is not in numeric order, so index 11 gives 6243 and
// index 12 gives 6233.
std::shared_ptr<CChartCommand> CreateTypedCodeCommand(int nIndex, int nScheme) {
  // The drawing-tool commands in the codes' order (9 to 28).
  static constexpr UINT kToolCommands[] = {6231, 6232, 6243, 6233, 6234, 6235, 6236, 6237, 6238, 6239,
                                           6240, 6241, 6242, 6244, 6245, 6246, 6247, 6248, 6249, 6250};
  switch (nIndex) {
    case 0:
    case 1: return std::make_shared<CKChartSettingsCommand>();
    case 2: return std::make_shared<CEditSubChartCommand>();
    case 3: return std::make_shared<CEditSubChartParamCommand>();
    case 4: return std::make_shared<CAddSubChartCommand>();
    case 5: return std::make_shared<CRemoveSubChartCommand>();
    case 6: return std::make_shared<CToggleGridCommand>();
    case 7: return std::make_shared<CToggleHighLowCommand>();
    case 8: return std::make_shared<CToggleInspectorCommand>();
    case 29:
      if (nScheme == 1) return std::make_shared<CToggleRunSwitchCommand>(CKChartModeData::kValueLabels);
      break;
    case 30:
      if (nScheme == 1) return std::make_shared<CPostPaneCommand>(8995);
      break;
    default:
      if (nIndex >= 9 && nIndex <= 28) return std::make_shared<CFrameCommand>(kToolCommands[nIndex - 9]);
      break;
  }
  return std::make_shared<CChartCommandNone>();
}
