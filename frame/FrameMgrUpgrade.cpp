// The frame manager's part of the data service's update notices: the version
// popup, the system-message popup, the upgrade notice after a login refused
// for an upgrade, and continuing an upgrade.
#include "FrameMgr.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "ResText.h"
#include "UpgradeNoticeDlg.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kIdsUpgradeNotice = 37068;  // the notice's text when the service gave none
const UINT kIdsNewVersion = 37033;
const UINT kIdsHowToUpgrade = 37036;
const UINT kIdsUpgradeLink = 37039;
const UINT kIdsUpgradeSubject = 37028;
const UINT kIdsVersionColon = 37032;
const UINT kSysMsgLink = 6541;
const UINT kCmdUserPane = 1921;  // shows the user pane dialog

}  // namespace

BEGIN_MESSAGE_MAP(CNoticeLabel, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CNoticeLabel::CtlColor(CDC* pDC, UINT) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

CUpgradeNoticeDlg::CUpgradeNoticeDlg(CWnd* pParent, LPCSTR lpszText)
    : CDialog(IDD, pParent), m_strText(lpszText ? lpszText : "") {}

BOOL CUpgradeNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (GetDlgItem(kIdText)) {
    m_label.SubclassDlgItem(kIdText, this);
    m_label.SetWindowText(m_strText);
  }
  return TRUE;
}

void CFrameMgr::ShowVersionPopup(LPCSTR lpszVersion, LPCSTR) {
  if (m_popup.IsOpen()) {
    Log()(256).Write("UpgradeInfoUpdate: Another popup is not closed");
    m_popup.Close();
  }
  m_popupFields = CPopupFields();
  m_popupFields.nKind = 1;
  const CString version = lpszVersion ? lpszVersion : "";
  // The subject: the kind's text, then the offered version after a full-width colon.
  m_popupFields.strTitle = LoadText(kIdsUpgradeSubject);
  if (!version.IsEmpty()) m_popupFields.strTitle += LoadText(kIdsVersionColon) + version;
  m_popupFields.strText = LoadText(kIdsNewVersion) + "\r\n" + LoadText(kIdsHowToUpgrade);
  m_popupFields.strLinkText = LoadText(kIdsUpgradeLink);
  m_popupFields.nCommand = kUpgradeLink;
  ShowMessagePopup();
}

void CFrameMgr::ShowSysMsgPopup(LPCSTR lpszTime, LPCSTR lpszAddress, LPCSTR lpszLines) {
  m_popupFields = CPopupFields();
  m_popupFields.nKind = 2;
  m_popupFields.strTime = lpszTime ? lpszTime : "";
  m_popupFields.strAddress = lpszAddress ? lpszAddress : "";
  m_popupFields.strText = lpszLines ? lpszLines : "";
  m_popupFields.nCommand = kSysMsgLink;
  ShowMessagePopup();
}

INT_PTR CFrameMgr::ShowUpgradeNotice() {
  // The data component keeps no text of its refusal: the program's own.
  CUpgradeNoticeDlg dlg(GetMainFrameAt(0), LoadText(kIdsUpgradeNotice));
  // Plug-ins load nothing until a later login succeeds or the installer is stored.
  m_bForcedUpdatePending = TRUE;
  Logout(1);
  const INT_PTR end = DoModal(&dlg);
  if (end == IDOK) UpgradeContinue(1);
  return end;
}

void CFrameMgr::UpgradeContinue(int nOption) {
  Log()(64).Write("CFrameMgr::UpgradeContinue(nOpt = %d)", nOption);
  // The user pane dialog with its version page is not in the program yet.
  Log()(16).Write("CFrameMgr::UpgradeContinue - no user pane dialog in this build");
  if (::IsWindow(m_hWnd)) PostMessage(WM_COMMAND, kCmdUserPane, 0);
}

void CFrameMgr::OnUpgradeLink(UINT) { UpgradeContinue(1); }
