#include "WizardSheet.h"

namespace {

// A wizard page that shows the window kind's name (string 3900 + kind).
class CKindPage : public CPropertyPage {
 public:
  CKindPage(UINT nTemplate, int nKind, BOOL bLast) : CPropertyPage(nTemplate), m_nKind(nKind), m_bLast(bLast) {}

 protected:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    CString name;
    if (!name.LoadString(3900 + m_nKind)) name.Format("%d", m_nKind);
    SetDlgItemText(CWizardPropertySheet::IDC_KIND_TEXT, name);
    return TRUE;
  }
  BOOL OnSetActive() override {
    if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()))
      sheet->SetWizardButtons(m_bLast ? (PSWIZB_BACK | PSWIZB_FINISH) : PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
  }

 private:
  int m_nKind;
  BOOL m_bLast;
};

}  // namespace

CWizardPropertySheet::CWizardPropertySheet(int nKind, CWnd* pParent)
    : CPropertySheet(static_cast<UINT>(kIdsTitle), pParent), m_nKind(nKind) {
  m_pages[0] = std::make_unique<CKindPage>(IDD_KIND, nKind, FALSE);
  m_pages[1] = std::make_unique<CKindPage>(IDD_SETTINGS, nKind, TRUE);
  for (auto& page : m_pages) AddPage(page.get());
  SetWizardMode();
}

CWizardPropertySheet::~CWizardPropertySheet() = default;
