#include "AboutDlg.h"

#include "ZephAppBase.h"

namespace {
const UINT kIdsAppTitle = 57344;
const UINT kIdsVersionFormat = 3994;
}  // namespace

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  CString title;
  title.LoadString(kIdsAppTitle);
  SetDlgItemText(IDC_PRODUCT, title);
  CString format, version;
  format.LoadString(kIdsVersionFormat);
  if (app && !format.IsEmpty())
    version.Format(format, (LPCSTR)(app->m_strFullVersion.IsEmpty() ? app->m_strVersion : app->m_strFullVersion),
                   (LPCSTR)app->m_strBuild);
  SetDlgItemText(IDC_VERSION, version);
  SetDlgItemText(IDC_COMPANY, app ? app->m_strCompany : CString());
  return TRUE;
}
