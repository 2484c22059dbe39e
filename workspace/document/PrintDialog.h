#pragma once
// The print dialog of the page views: the class library's, with an
// orientation choice (radios 8431 portrait, 8432 landscape of template 8433)
// offered beside the desktop's printer chooser and read back. A dialog built
// without display asks nothing: it makes the printer DC from the program's
// printer (what the displayed one chose).
#include <afxdlgs.h>

class CZephPrintDialog : public CPrintDialog {
  DECLARE_DYNAMIC(CZephPrintDialog)

 public:
  enum { kFlags = PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES | PD_NOSELECTION, kTemplate = 8433 };
  enum { IDC_PORTRAIT = 8431, IDC_LANDSCAPE = 8432 };

  // Pages 1 to 1 of 1 to 65535, the template of the current resource module;
  // the selection range stays offered (PD_NOSELECTION is cleared), and so does
  // printing to a file (the only printer the desktop gives here).
  CZephPrintDialog(BOOL bPrintSetupOnly, BOOL bDisplay, DWORD dwFlags = kFlags, CWnd* pParentWnd = NULL);

  INT_PTR DoModal() override;

  // 1 portrait, 2 landscape: what the dialog answered (written into the device mode it ran on).
  int GetOrientation() const { return m_nOrientation; }
  // Whether the orientation may change when the selection (the active pane) is printed.
  void SetSelectionOrientation(BOOL bAllow) { m_bSelectionOrientation = bAllow; }
  // Whether the All range may be chosen; when not, an All answer stays the selection.
  void EnableAllChoice(BOOL bEnable) { m_bAllChoice = bEnable; }
  BOOL IsDisplayed() const { return m_bDisplay; }

  // The orientation of a device mode: 2 when it asks for landscape, else 1.
  static int OrientationOf(HGLOBAL hDevMode);
  static void SetOrientationOf(HGLOBAL hDevMode, int nOrientation);

 private:
  BOOL m_bSelectionOrientation = TRUE;
  int m_nOrientation = 1;
  BOOL m_bDisplay;
  BOOL m_bAllChoice = TRUE;
};
