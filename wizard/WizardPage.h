#pragma once
// The wizard's start page: the sixteen window kinds as buttons, the chosen
// kind's description and its preview animation. It holds every kind's
// settings pages; Next puts the chosen kind's pages into the sheet.
#include <afxdlgs.h>

#include <vector>

#include "GifAnimation.h"
#include "KindPages.h"
#include "ZephIconButton.h"

class CWizardPropertySheet;

class CWizardPage : public CPropertyPage {
  DECLARE_DYNCREATE(CWizardPage)

 public:
  enum {
    IDD = 8438,
    IDC_FIRST_KIND = 8439,
    IDC_LAST_KIND = 8454,
    IDC_TEXT = 8463,
    IDC_PLACEHOLDER = 1141,
    IDC_PREVIEW = 9510
  };
  CWizardPage();
  ~CWizardPage() override;

  // The kind index's pages into the parent sheet (each takes the sheet's
  // object first); FALSE outside 0..15 or without a wizard sheet.
  BOOL AddKindPages(int nIndex);
  // The same into a sheet that is not shown yet (the callers' first pages).
  BOOL AddKindPagesTo(CWizardPropertySheet& sheet, int nIndex);
  BOOL HasKindPages(int nIndex) const;
  int GetKindIndex() const { return m_nKindIndex; }
  CWizardSettingPage* GetKindPage(int nIndex, int nPage) const;
  CGifAnimation& GetPreview() { return m_preview; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT OnWizardNext() override;
  BOOL OnWizardFinish() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitKindButtons();
  void HideUnavailableKinds();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnKindButton(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreatePreview();
  CWizardPropertySheet* GetWizardSheet() const;
  void PostButtons(DWORD dwFlags);

  CZephIconButton m_btnKind[16];
  wizardpages::PageList m_pages[16];
  CGifAnimation m_preview;
  int m_nKindIndex = -1;
  COLORREF m_crKindArea = RGB(180, 213, 241);
};
