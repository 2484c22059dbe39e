#pragma once
// One settings command of a pane frame: copies the active pane's settings,
// lets the user change the copy in a modal dialog or sheet and, after OK,
// hands a fresh copy to the pane. Made on the stack for one command.
#include <afxwin.h>

class CPaneFrame;

class CPaneSettingsCmd {
 public:
  explicit CPaneSettingsCmd(CPaneFrame* pFrame) : m_pFrame(pFrame) {}

  void ForwardTo7511();  // WM_COMMAND 7511 to the frame
  void ForwardTo6121();  // WM_COMMAND 6121 to the frame
  void EditColumnSet();  // quote pane: the column-set dialog
  void EditKChartSettings(UINT nID);  // 7105 main chart page, 7106 indicator pages
  // The option chain's two-page sheet; pPane the pane's own command (with the default buttons).
  void EditOptionSettings(CWnd* pPane = nullptr);
  // The frame's (no pane): only when the settings' ShowDB is on.
  void EditSignalSettings(CWnd* pPane = nullptr);
  // --- s120 ---: the multi-chart pane's sheet, with the pane as its parent.
  void EditMultiChartSettings(CWnd* pPane);
  // --- s130 ---: the quote board pane's sheet (its command 6115), with the pane as its parent.
  void EditQuoteSettings(CWnd* pPane);
  // --- s130 ---: the tick pane's sheet (its command 6115), with the pane as its parent.
  void EditTickSettings(CWnd* pPane);
  // --- skchart ---: the K-chart pane's own sheet (form 1 all pages, 2 the
  // indicator pages, 3 the overlay page without the default buttons, 4 the
  // indicator pages opened on the sub charts' page).
  void EditKChartSheet(CWnd* pPane, int nForm);
  // The news pane's sheet (its command 6115), with the pane as its parent.
  void EditNewsSettings(CWnd* pPane);
  // The quick report pane's sheet (its command 6115), with the pane as its parent.
  void EditQuickReportSettings(CWnd* pPane);
  // The match report pane's sheet (its command 6115), with the pane as its parent.
  void EditMatchReportSettings(CWnd* pPane);
  // The user pane's sheet (its command 6115), with the pane as its parent.
  void EditUserSettings(CWnd* pPane);
  // The effect pane's sheet: the copy is taken back unless the sheet was cancelled.
  void EditEffectSettings(CWnd* pPane);
  // The statistics chart pane's sheet (its command 6115), with the pane as its parent.
  void EditAdvSettings(CWnd* pPane);
  // The time-and-sales pane's sheet (its command 6115), with the pane as its parent.
  void EditTimeSalesSettings(CWnd* pPane);
  // The index bar pane's sheet (its command 6115), with the pane as its parent.
  void EditBarSettings(CWnd* pPane);
  // The bid/ask pane's sheet (its command 6115), with the pane as its parent.
  void EditBidAskSettings(CWnd* pPane);
  // The sector pane's sheet (its command 6115), with the pane as its parent.
  void EditSectorSettings(CWnd* pPane);
  // 9661 + n: n + 1 columns for a time-and-sales or quote pane.
  void SetColumnCount(UINT nID);

 private:
  template <class TData, class TDialog, class Prepare>
  void EditCopy(Prepare prepare);

  CPaneFrame* m_pFrame;
  CWnd* m_pSheetParent = nullptr;  // the frame when not set
};
