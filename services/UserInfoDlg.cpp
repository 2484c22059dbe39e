#include "UserInfoDlg.h"

#include "KorrProxy.h"
#include "ResText.h"
#include "UserProfile.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kPageCaptions[CUserInfoDlg::kPageCount] = {37095, 37096, 37097};

}  // namespace

BEGIN_MESSAGE_MAP(CUserInfoDlg, CDialog)
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_NOTIFY(TCN_SELCHANGE, CUserInfoDlg::kIdTabs, OnTabChanged)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
END_MESSAGE_MAP()

CUserInfoDlg::CUserInfoDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pParentWnd(pParent) {}

CUserInfoDlg::~CUserInfoDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CUserInfoDlg::ShowModeless(int nPage, int nAction) {
  if (!m_hWnd && !Create(IDD, m_pParentWnd)) {
    Log()(8).Write("CUserInfoDlg::ShowModeless - the dialog cannot be made");
    return FALSE;
  }
  if (m_bFailed) {  // a page could not be made: the dialog ended itself
    DestroyWindow();
    m_bFailed = FALSE;
    return FALSE;
  }
  RefreshUserName();
  if (nPage >= 0 && nPage < kPageCount) SelectPage(nPage);
  if (nAction) m_nAction = nAction;
  ShowWindow(SW_SHOW);
  ::SetForegroundWindow(m_hWnd);
  return TRUE;
}

void CUserInfoDlg::RefreshUserName() {
  if (m_hWnd) SetDlgItemText(kIdUserName, g_UserProfile.GetSetUserID());
}

CUserForm* CUserInfoDlg::GetPage(int nIndex) const {
  return nIndex >= 0 && nIndex < kPageCount ? m_pages[nIndex].get() : NULL;
}

BOOL CUserInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2))) {
    SendMessage(WM_SETICON, 1, LPARAM(icon));  // big
    SendMessage(WM_SETICON, 0, LPARAM(icon));  // small
  }
  m_tabs.SubclassDlgItem(kIdTabs, this);
  m_tabs.SetTheme(1);
  m_tabs.ShowNavButtons(0);
  m_tabs.SetPadding(CSize(7, 4));
  RefreshUserName();
  CBitmap strip;
  if (strip.LoadBitmap(kIdTabImages) && m_images.Create(16, 16, ILC_COLOR32, kPageCount, 1) &&
      m_images.Add(&strip, RGB(0, 0, 0)) >= 0)  // the strip's clear pixels
    m_tabs.SetImageList(&m_images);
  m_pages[kPageAuth] = std::make_unique<CUserAuthDlg>();
  m_pages[kPageApps] = std::make_unique<CUserUpDlg>();
  m_pages[kPageVersions] = std::make_unique<CUserVerDlg>();
  for (int i = 0; i < kPageCount; ++i) {
    if (!m_pages[i]->CreatePage(this) ||
        !m_tabs.AddControl(LoadText(kPageCaptions[i]), m_pages[i].get(), i, m_images.GetSafeHandle() ? i : -1)) {
      Log()(8).Write("CUserInfoDlg::OnInitDialog - page %d cannot be made", i);
      DestroyPages();
      m_bFailed = TRUE;
      EndDialog(IDCANCEL);
      return FALSE;
    }
  }
  m_tabs.SetActiveView(m_nPage);
  CenterWindow();
  return TRUE;
}

void CUserInfoDlg::DestroyPages() {
  for (auto& page : m_pages) {
    if (page && page->m_hWnd) page->DestroyWindow();
    page.reset();
  }
}

void CUserInfoDlg::OnDestroy() {
  DestroyPages();
  CDialog::OnDestroy();
}

BOOL CUserInfoDlg::SelectPage(int nIndex) {
  if (!m_hWnd || !GetPage(nIndex)) return FALSE;
  m_nPage = nIndex;
  if (!m_tabs.SetActiveView(nIndex)) return FALSE;
  GetPage(nIndex)->OnPageShown();
  return TRUE;
}

void CUserInfoDlg::RunVersionAction(int nAction) {
  m_nAction = nAction;
  if (SelectPage(kPageVersions)) CarryOutAction();
}

void CUserInfoDlg::CarryOutAction() {
  CUserForm* versions = GetPage(kPageVersions);
  if (!m_nAction || !versions || !versions->m_hWnd) return;
  versions->PostMessage(WM_COMMAND, m_nAction == 1 ? CUserVerDlg::kIdDownload : CUserVerDlg::kIdCheck, 0);
  m_nAction = 0;
}

void CUserInfoDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (bShow && IsWindowEnabled()) {
    // The version list as it stands now; the "found" or "none" message is
    // only for the answer of a check the user asked for.
    auto* versions = dynamic_cast<CUserVerDlg*>(GetPage(kPageVersions));
    if (versions && versions->m_hWnd && !versions->IsDownloading()) versions->RefreshList();
    CarryOutAction();
  }
}

void CUserInfoDlg::OnTabChanged(NMHDR*, LRESULT* pResult) {
  const int index = m_tabs.GetCurSel();
  if (GetPage(index)) {
    m_nPage = index;
    GetPage(index)->OnPageShown();
  }
  *pResult = 0;
}

LRESULT CUserInfoDlg::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != KORR_NOTIFY_VERSION) return 0;
  if (auto* versions = dynamic_cast<CUserVerDlg*>(GetPage(kPageVersions)))
    if (versions->m_hWnd) versions->OnVersionCheckResult(lParam != 0);
  return 0;
}
