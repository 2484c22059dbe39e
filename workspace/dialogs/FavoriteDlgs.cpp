// The favourite dialogs: where in the user's Favorite folder a page is added
// (and under which user page number), and the folder arranged.
#include "PageFileDlgs.h"

#include "ZephLog.h"

namespace {

CZephLog g_log;
const UINT kIdsOkFolder = 43700, kIdsOkOrganize = 43702, kIdsOkAdd = 43703;

}  // namespace

// ---- CAddFavoriteDlg

BEGIN_MESSAGE_MAP(CAddFavoriteDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_BN_CLICKED(IDC_VIEWSTYLE, OnViewStyle)
  ON_BN_CLICKED(IDC_NUMBER_CHECK, OnNumberCheck)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

CAddFavoriteDlg::CAddFavoriteDlg(const CString& strDefaultName, CWnd* pParent)
    : CPageFileDlgBase(IDD, pParent), m_strDefaultName(strDefaultName) {}

// The number moves in both directions regardless of the check box, but the range is tested only
// when saving with the box ticked. Unticked, a value of 0 passes; ticked, 499 is refused,
// UpdateData returns FALSE and OnOK stops there.
void CAddFavoriteDlg::DoDataExchange(CDataExchange* pDX) {
  CPageFileDlgBase::DoDataExchange(pDX);
  DDX_SpinBox(pDX, IDC_NUMBER, m_nPageNo);
  if (pDX->m_bSaveAndValidate && IsDlgButtonChecked(IDC_NUMBER_CHECK) == BST_CHECKED)
    DDV_MinMaxSpinBox(pDX, IDC_NUMBER, m_nPageNo, 500, 999);
}

// The order matters: controls are attached first, then the number is prepared and shown, the list
// filled and the captions loaded, and UpdateButtons comes last because it draws on all of these.
BOOL CAddFavoriteDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  m_viewStyle.SubclassDlgItem(IDC_VIEWSTYLE, this);
  m_number.SubclassDlgItem(IDC_NUMBER, this);
  // The same limits as the check in DoDataExchange; the two have to be changed together.
  m_number.SetRange(500, 999);
  m_list.ClearCB();
  m_list.SetNotifyProc(NotifyThunk, this);
  InitPageNumber(m_nPageNo);
  UpdateData(FALSE);
  SetToolIcons(m_tools, 2);
  SetViewStyleIcon(m_viewStyle);
  AnchorCommon(TRUE);
  SetResize(IDC_VIEWSTYLE, 1, 0, 1, 0);
  ApplyRememberedSize();
  m_nDisplayStyle = pagefiles::ReadDisplayStyle();
  // Every opening starts at the top of the Favorite folder.
  const CString root = pagefiles::FavoriteFolder();
  FillList(root, root, pagefiles::kLink, 255, 1, TRUE, m_nDisplayStyle == 1 ? 4 : 1, m_strCaption);
  // Both captions must be loaded before the default name is set below: a change of the edit's text
  // sends EN_CHANGE, and OnNameChange then runs UpdateButtons, which uses them.
  m_strOkFolder = pagefiles::Text(kIdsOkFolder);
  m_strOkFile = pagefiles::Text(kIdsOkAdd);
  SetDlgItemText(IDOK, m_strOkFile);
  ::SendDlgItemMessageA(m_hWnd, IDC_NAME, EM_LIMITTEXT, 260, 0);
  if (!m_strDefaultName.IsEmpty()) SetDlgItemText(IDC_NAME, m_strDefaultName);
  // Still needed when there's no default name, as no EN_CHANGE has set the buttons then.
  UpdateButtons();
  return TRUE;
}

void CAddFavoriteDlg::UpdateButtons() {
  UpdateToolButtons(TRUE);
  UpdateOkForName(m_strOkFolder, m_strOkFile);
}

LRESULT CAddFavoriteDlg::OnListNotify(int nCode, LPARAM) { return NameListNotify(nCode); }

// The buttons are refreshed after each command, since it may have changed the folder or the
// selection they depend on.
void CAddFavoriteDlg::OnTool(UINT nID) {
  RunToolCommand(nID, TRUE);
  UpdateButtons();
}

void CAddFavoriteDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

void CAddFavoriteDlg::OnViewStyleChosen(int nSetting) { ApplyViewStyle(nSetting, TRUE); }

// The spin box can be used only while the box is ticked, the same condition under which
// DoDataExchange tests the range.
void CAddFavoriteDlg::OnNumberCheck() { Enable(IDC_NUMBER, IsDlgButtonChecked(IDC_NUMBER_CHECK) == BST_CHECKED); }
void CAddFavoriteDlg::OnNameChange() { UpdateButtons(); }

// Each step can keep the dialog open: a number out of range, a selected folder that is entered
// instead, a name that yields no path, or a page number that can't be assigned. The number is
// assigned after the path is known, because it belongs to that path, and m_strPath is set only
// once all have passed.
void CAddFavoriteDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (EnterSelectedFolder()) return;
  const CString path = CheckedSavePath(pagefiles::kLink);
  if (path.IsEmpty()) return;
  if (!AssignPageNumber(m_nPageNo, path)) return;
  m_strPath = path;
  EndDialog(IDOK);
}

// ---- COrganizeFavoriteDlg

BEGIN_MESSAGE_MAP(COrganizeFavoriteDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_BN_CLICKED(IDC_VIEWSTYLE, OnViewStyle)
  ON_BN_CLICKED(IDC_PAGENUMBERS, OnPageNumbers)
END_MESSAGE_MAP()

COrganizeFavoriteDlg::COrganizeFavoriteDlg(CWnd* pParent) : CPageFileDlgBase(IDD, pParent) {}

BOOL COrganizeFavoriteDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  // Loaded early because UpdateButtons puts one of the two on the OK button whenever the selection
  // changes.
  m_strOkFolder = pagefiles::Text(kIdsOkFolder);
  m_strOkFile = pagefiles::Text(kIdsOkOrganize);
  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  m_viewStyle.SubclassDlgItem(IDC_VIEWSTYLE, this);
  m_list.ClearCB();
  m_list.SetNotifyProc(NotifyThunk, this);
  SetToolIcons(m_tools, 2);
  SetViewStyleIcon(m_viewStyle);
  AnchorCommon(FALSE);
  SetResize(IDC_VIEWSTYLE, 1, 0, 1, 0);
  ApplyRememberedSize();
  m_nDisplayStyle = pagefiles::ReadDisplayStyle();
  const CString root = pagefiles::FavoriteFolder();
  FillList(root, root, pagefiles::kLink, 255, 1, TRUE, m_nDisplayStyle == 1 ? 4 : 1, m_strCaption);
  SetDlgItemText(IDOK, m_strOkFile);
  UpdateButtons();
  return FALSE;
}

// With a folder selected, OK takes the folder caption and is enabled, as OnOK then enters that
// folder. With a file or no selection the other caption returns.
void COrganizeFavoriteDlg::UpdateButtons() {
  UpdateToolButtons(TRUE);
  CString path, title;
  BOOL folder = FALSE;
  // The folder flag counts only if GetCurSelInfo succeeds; with nothing selected the test ends
  // before reading it.
  if (m_list.GetCurSelInfo(path, title, folder) && folder) {
    SetDlgItemText(IDOK, m_strOkFolder);
    Enable(IDOK, TRUE);
  } else {
    SetDlgItemText(IDOK, m_strOkFile);  // its enabled state kept
  }
}

LRESULT COrganizeFavoriteDlg::OnListNotify(int nCode, LPARAM) {
  switch (nCode) {
    case 1: case 2: case 4: case 6:
      UpdateButtons();
      return 1;
    // Reported as handled, but without a refresh of the buttons.
    case 3:
      return 1;
    default:
      return 0;
  }
}

void COrganizeFavoriteDlg::OnTool(UINT nID) {
  RunToolCommand(nID, TRUE);
  UpdateButtons();
}

void COrganizeFavoriteDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

void COrganizeFavoriteDlg::OnViewStyleChosen(int nSetting) { ApplyViewStyle(nSetting, TRUE); }

// The page-number list is reached through a hook. Where none is set, the click leaves a log entry
// and does nothing else.
void COrganizeFavoriteDlg::OnPageNumbers() {
  PageFileDlgHooks& hooks = GetPageFileDlgHooks();
  if (!hooks.fnRunPageNoList) {
    g_log(8).Write("COrganizeFavoriteDlg - no page-number list dialog");
    return;
  }
  hooks.fnRunPageNoList();
}

// With a folder selected OK goes into it and the dialog stays open; otherwise it closes. Nothing
// is gathered here, so this dialog hands back no path.
void COrganizeFavoriteDlg::OnOK() {
  if (EnterSelectedFolder()) return;
  EndDialog(IDOK);
}
