#pragma once
// Two small dialogs of the trading side. The fill-notice settings choose how
// order and fill reports are announced (pop-up, which reports, tray light,
// sound, style); the close choice asks, when one of several main windows
// closes, whether to close that window or the whole program.
#include <afxwin.h>

#define IDD_CLOSECHOICE 228
#define IDD_ACTREPORTSETTING 386

// The notice options as the user profile keeps them.
struct ActReportOptions {
  int nAuto = 10;   // bit 2: the pop-up; bit 8: the report panes blink
  int nWarn = 3;    // bit 1: order reports; bit 2: fills
  int nLight = 1;
  int nSound = 1;
  int nStyle = 1;   // 1 or 2
};

class CActReportSettingDlg : public CDialog {
 public:
  explicit CActReportSettingDlg(const ActReportOptions& options, CWnd* pParent = nullptr);
  // The values chosen (after IDOK); only bits 2 and 8 of nAuto, 1 and 2 of nWarn.
  const ActReportOptions& GetOptions() const { return m_options; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPopup();
  afx_msg void OnWarn();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL IsChecked(int nID) const;
  void SetChecked(int nID, BOOL bCheck);
  ActReportOptions m_options;
};

class CCloseChoiceDlg : public CDialog {
 public:
  enum { kCloseWindow = 0, kCloseProgram = 1 };
  explicit CCloseChoiceDlg(CWnd* pParent = nullptr, int nChoice = kCloseWindow);
  // 0: close this window; 1: exit the program.
  int GetChoice() const { return m_nChoice; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nChoice;
};
