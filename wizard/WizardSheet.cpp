#include "WizardSheet.h"

namespace {

// A wizard page that shows the window kind's name, the pane kind's title as
// the chooser lists it.
class CKindPage : public CPropertyPage {
 public:
  CKindPage(UINT nTemplate, int* pKind, BOOL bLast) : CPropertyPage(nTemplate), m_pKind(pKind), m_bLast(bLast) {}

 protected:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    CString name;
    if (!name.LoadString(CWizardPropertySheet::kIdsKindTitle + *m_pKind)) name.Format("%d", *m_pKind);
    SetDlgItemText(CWizardPropertySheet::IDC_KIND_TEXT, name);
    // The start page's chooser: the pane kinds 1 to 16 by their titles.
    if (HWND list = ::GetDlgItem(m_hWnd, CWizardPropertySheet::IDC_KIND_LIST)) {
      for (int k = 1; k <= CWizardPropertySheet::kKinds; k++) {
        CString title;
        if (!title.LoadString(CWizardPropertySheet::kIdsKindTitle + k)) title.Format("%d", k);
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(title)));
      }
      if (*m_pKind >= 1 && *m_pKind <= CWizardPropertySheet::kKinds) ::SendMessageA(list, LB_SETCURSEL, *m_pKind - 1, 0);
    }
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == CWizardPropertySheet::IDC_KIND_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
      const int i = static_cast<int>(::SendDlgItemMessageA(m_hWnd, CWizardPropertySheet::IDC_KIND_LIST, LB_GETCURSEL, 0, 0));
      if (i >= 0) *m_pKind = i + 1;
      return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
  }
  BOOL OnSetActive() override {
    if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()))
      sheet->SetWizardButtons(m_bLast ? (PSWIZB_BACK | PSWIZB_FINISH) : PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
  }

 private:
  int* m_pKind;  // the sheet's chosen kind
  BOOL m_bLast;
};

}  // namespace

CWizardPropertySheet::CWizardPropertySheet(int nKind, CWnd* pParent)
    : CPropertySheet(static_cast<UINT>(kIdsTitle), pParent), m_nKind(nKind) {
  m_pages[0] = std::make_unique<CKindPage>(IDD_KIND, &m_nKind, FALSE);
  m_pages[1] = std::make_unique<CKindPage>(IDD_SETTINGS, &m_nKind, TRUE);
  for (auto& page : m_pages) AddPage(page.get());
  SetWizardMode();
}

CWizardPropertySheet::~CWizardPropertySheet() = default;
