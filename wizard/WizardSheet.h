#pragma once
// The new-window wizard: a wizard-mode sheet whose first page (CWizardPage)
// offers the sixteen window kinds and whose further pages set the chosen
// kind's settings. The sheet holds one settings object per kind; Finish
// copies the chosen kind's object into the target pane's record.
#include <afxwin.h>
#include <afxdlgs.h>

#include <memory>

#include "ModeData.h"

class CPaneWnd;

class CWizardPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CWizardPropertySheet)

 public:
  static const INT_PTR kFinish = 12325;  // ID_WIZFINISH
  enum { kKinds = 16 };
  CWizardPropertySheet(UINT nIDCaption, CWnd* pParent = NULL, UINT iSelectPage = 0);
  CWizardPropertySheet(LPCSTR pszCaption, CWnd* pParent = NULL, UINT iSelectPage = 0);
  ~CWizardPropertySheet() override;

  BOOL OnInitDialog() override;
  // The page takes (InitPage) or gives back (SavePage) the chosen kind's object.
  virtual void InitPage(CPropertyPage* pPage);
  virtual void SavePage(CPropertyPage* pPage);

  // The sheet's object of kind 1..16; any other kind: the plain object.
  CModeData* GetModeDataOfKind(int nKind);
  // The object of kind index + 1 for 0..15, else the plain one.
  CModeData* GetModeDataOfIndex(int nIndex);

  void SetTargetPane(CPaneWnd* pPane);
  void SetTargetPaneOnly(CPaneWnd* pPane) { m_pTargetPane = pPane; }
  CPaneWnd* GetTargetPane() const { return m_pTargetPane; }
  // Every kind's object from the default pane record (def.xml), then the
  // chosen kind's from the target pane when it holds one.
  void LoadDefaultSettings();
  // The sheet's object of the kind into the target pane's record: copied into
  // the one it holds, or as a new object the record takes. FALSE when nothing
  // was applied (no pane, a kind outside 1..16, the record refused it).
  BOOL ApplyToTarget(int nKind);

  int m_nKindIndex = -1;  // the chosen kind index (kind - 1); -1 for none

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void MakeModeData();
  std::unique_ptr<CModeData> m_data[kKinds];
  CModeData m_plain;
  CPaneWnd* m_pTargetPane = nullptr;
};
