// The favourite dialogs: where in the user's Favorite folder a page is added
// (and under which user page number), and the folder arranged.
#include "PageFileDlgs.h"

#include "ZephLog.h"

namespace {

CZephLog g_log;
const UINT kIdsOkFolder = 43700, kIdsOkOrganize = 43702, kIdsOkAdd = 43703;

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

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

void CAddFavoriteDlg::DoDataExchange(CDataExchange* pDX) {
  CPageFileDlgBase::DoDataExchange(pDX);
  DDX_SpinBox(pDX, IDC_NUMBER, m_nPageNo);
  if (pDX->m_bSaveAndValidate && IsDlgButtonChecked(IDC_NUMBER_CHECK) == BST_CHECKED)
    DDV_MinMaxSpinBox(pDX, IDC_NUMBER, m_nPageNo, 500, 999);
}

BOOL CAddFavoriteDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  m_viewStyle.SubclassDlgItem(IDC_VIEWSTYLE, this);
  m_number.SubclassDlgItem(IDC_NUMBER, this);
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
  m_list.SetFocus();
  m_list.SetOp(255);
  m_list.SetSortStyle(1);
  m_list.SetDispStyle(m_nDisplayStyle == 1 ? 4 : 1);
  m_list.Show(root, root, pagefiles::Extension(pagefiles::kLink), TRUE, m_strCaption);
  m_strOkFolder = LoadText(kIdsOkFolder);
  m_strOkFile = LoadText(kIdsOkAdd);
  SetDlgItemText(IDOK, m_strOkFile);
  ::SendDlgItemMessageA(m_hWnd, IDC_NAME, EM_LIMITTEXT, 260, 0);
  if (!m_strDefaultName.IsEmpty()) SetDlgItemText(IDC_NAME, m_strDefaultName);
  UpdateButtons();
  return TRUE;
}

void CAddFavoriteDlg::UpdateButtons() {
  const BOOL any = m_list.GetItemCount() > 0 && m_list.GetSelectedIndex() >= 0;
  Enable(IDC_UP, m_list.CanMoveUp());
  Enable(IDC_DELETE, any);
  Enable(IDC_NEWFOLDER, TRUE);
  Enable(IDC_RENAME, any);
  CString path, title, name;
  BOOL folder = FALSE;
  if (m_list.GetCurSelInfo(path, title, folder) && folder) {
    SetDlgItemText(IDOK, m_strOkFolder);
    Enable(IDOK, TRUE);
    return;
  }
  SetDlgItemText(IDOK, m_strOkFile);
  GetDlgItemText(IDC_NAME, name);
  Enable(IDOK, !name.IsEmpty());
}

LRESULT CAddFavoriteDlg::OnListNotify(int nCode, LPARAM) {
  switch (nCode) {
    case 1: case 4: case 6:
      UpdateButtons();
      return 1;
    case 2: {
      UpdateButtons();
      CString path, title;
      BOOL folder = FALSE;
      if (m_list.GetCurSelInfo(path, title, folder) && !folder) SetDlgItemText(IDC_NAME, title);
      return 1;
    }
    case 3:
      return 1;
    default:
      return 0;
  }
}

void CAddFavoriteDlg::OnTool(UINT nID) {
  const int sel = m_list.GetSelectedIndex();
  switch (nID) {
    case IDC_UP:
      if (m_list.CanMoveUp()) m_list.MoveUp();
      break;
    case IDC_DELETE:
      if (sel >= 0) m_list.DoDeleteItem(sel);
      break;
    case IDC_NEWFOLDER:
      m_list.DoUINewFolder(nullptr);
      break;
    case IDC_RENAME:
      if (sel >= 0) m_list.DoUIRenameItem(sel);
      break;
    default:
      break;
  }
  UpdateButtons();
}

void CAddFavoriteDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

void CAddFavoriteDlg::OnViewStyleChosen(int nSetting) {
  m_nDisplayStyle = nSetting;
  m_list.SetDispStyle(nSetting == 1 ? 4 : 1);
  pagefiles::WriteDisplayStyle(nSetting);
}

void CAddFavoriteDlg::OnNumberCheck() { Enable(IDC_NUMBER, IsDlgButtonChecked(IDC_NUMBER_CHECK) == BST_CHECKED); }
void CAddFavoriteDlg::OnNameChange() { UpdateButtons(); }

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
  m_strOkFolder = LoadText(kIdsOkFolder);
  m_strOkFile = LoadText(kIdsOkOrganize);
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
  m_list.SetFocus();
  m_list.SetOp(255);
  m_list.SetSortStyle(1);
  m_list.SetDispStyle(m_nDisplayStyle == 1 ? 4 : 1);
  m_list.Show(root, root, pagefiles::Extension(pagefiles::kLink), TRUE, m_strCaption);
  SetDlgItemText(IDOK, m_strOkFile);
  UpdateButtons();
  return FALSE;
}

void COrganizeFavoriteDlg::UpdateButtons() {
  const BOOL any = m_list.GetSelectedIndex() >= 0;
  Enable(IDC_UP, m_list.CanMoveUp());
  Enable(IDC_DELETE, any);
  Enable(IDC_NEWFOLDER, TRUE);
  Enable(IDC_RENAME, any);
  CString path, title;
  BOOL folder = FALSE;
  if (m_list.GetCurSelInfo(path, title, folder) && folder) {
    SetDlgItemText(IDOK, m_strOkFolder);
    Enable(IDOK, TRUE);
  } else {
    SetDlgItemText(IDOK, m_strOkFile);
  }
}

LRESULT COrganizeFavoriteDlg::OnListNotify(int nCode, LPARAM) {
  switch (nCode) {
    case 1: case 2: case 4: case 6:
      UpdateButtons();
      return 1;
    case 3:
      return 1;
    default:
      return 0;
  }
}

void COrganizeFavoriteDlg::OnTool(UINT nID) {
  const int sel = m_list.GetSelectedIndex();
  switch (nID) {
    case IDC_UP:
      if (m_list.CanMoveUp()) m_list.MoveUp();
      break;
    case IDC_DELETE:
      if (sel >= 0) m_list.DoDeleteItem(sel);
      break;
    case IDC_NEWFOLDER:
      m_list.DoUINewFolder(nullptr);
      break;
    case IDC_RENAME:
      if (sel >= 0) m_list.DoUIRenameItem(sel);
      break;
    default:
      break;
  }
  UpdateButtons();
}

void COrganizeFavoriteDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

void COrganizeFavoriteDlg::OnViewStyleChosen(int nSetting) {
  m_nDisplayStyle = nSetting;
  m_list.SetDispStyle(nSetting == 1 ? 4 : 1);
  pagefiles::WriteDisplayStyle(nSetting);
}

void COrganizeFavoriteDlg::OnPageNumbers() {
  PageFileDlgHooks& hooks = GetPageFileDlgHooks();
  if (!hooks.fnRunPageNoList) {
    g_log(8).Write("COrganizeFavoriteDlg - no page-number list dialog");
    return;
  }
  hooks.fnRunPageNoList();
}

void COrganizeFavoriteDlg::OnOK() {
  if (EnterSelectedFolder()) return;
  EndDialog(IDOK);
}
