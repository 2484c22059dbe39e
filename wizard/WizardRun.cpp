#include "WizardRun.h"

#include "WizardPage.h"
#include "WizardSheet.h"
#include "zephDoModal.h"

BOOL RunWindowWizard(const WizardRequest& request,
                     const std::function<BOOL(CWizardPropertySheet& sheet, int nKind)>& fnFinish) {
  CWizardPropertySheet sheet("", request.pParent, 0);
  sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
  CWizardPage start;
  sheet.AddPage(&start);
  if (request.nKind >= 1 && request.nKind <= CWizardPropertySheet::kKinds) {
    // Every object holds its defaults; the pane's own settings are not read.
    sheet.SetTargetPane(request.pTarget);
    start.AddKindPagesTo(sheet, request.nKind - 1);
    if (sheet.GetPageCount() > 1) sheet.SetActivePage(1);
  } else {
    if (request.nCurrentKind >= 1 && request.nCurrentKind <= CWizardPropertySheet::kKinds)
      sheet.m_nKindIndex = request.nCurrentKind - 1;
    sheet.SetTargetPane(request.pTarget);
  }
  if (zephDoModal(&sheet, 0, 1, 0) != CWizardPropertySheet::kFinish) return FALSE;
  const int nKind = sheet.m_nKindIndex + 1;
  if (nKind < 1 || nKind > CWizardPropertySheet::kKinds || !fnFinish) return FALSE;
  return fnFinish(sheet, nKind);
}
