#pragma once
// The new-window wizard: the first page names the window kind and lets the
// user choose another, the second shows what the new pane takes; Finish ends
// it with 12325 (ID_WIZFINISH).
#include <afxwin.h>
#include <afxdlgs.h>

#include <memory>

class CWizardPropertySheet : public CPropertySheet {
 public:
  static const INT_PTR kFinish = 12325;
  enum { IDD_KIND = 3997, IDD_SETTINGS = 3998, IDC_KIND_TEXT = 3999, IDC_KIND_LIST = 3994, kIdsTitle = 3987 };
  // The start page lists the pane kinds 1 to 16 by their titles (36001 + kind).
  enum { kKinds = 16, kIdsKindTitle = 36001 };
  CWizardPropertySheet(int nKind, CWnd* pParent);
  ~CWizardPropertySheet() override;
  void SetStartPage(int nPage) { m_psh.nStartPage = nPage; }
  int GetChosenKind() const { return m_nKind; }
  // The chosen kind's settings for the new pane (none: the kind's defaults).
  void* GetSettings() const { return nullptr; }

 private:
  int m_nKind;
  std::unique_ptr<CPropertyPage> m_pages[2];
};
