// The save-page and save-layout dialogs: a name in the user's Page folder
// (or one of its folders) or in the user's Layout folder. They write no file.
#include "PageFileDlgs.h"

#include "ZephAppBase.h"

namespace {

const UINT kIdsOkFolder = 43700, kIdsOkSavePage = 43701, kIdsLabel = 47702;

// FALSE as well when the application object is not a CZephAppBase.
BOOL CanEditSystemPages() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app && app->IsEditSystemPage();
}

// Enter in whichever control has the focus is OK, except in a name being edited.
BOOL IsEnterForOk(const MSG* pMsg, CZephFolderListCtrl& list) {
  // Without the edit-control test, Enter would save the page while the user is still typing an
  // entry's new name. The list is asked for that control only once it has a window.
  return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd != list.m_hWnd &&
         !(list.m_hWnd && list.GetEditControl());
}

}  // namespace

// ---- CSavePageDlg

BEGIN_MESSAGE_MAP(CSavePageDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_BN_CLICKED(IDC_VIEWSTYLE, OnViewStyle)
  ON_BN_CLICKED(IDC_NUMBER_CHECK, OnNumberCheck)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

CSavePageDlg::CSavePageDlg(CWnd* pParent, const CString& strDefaultName)
    : CPageFileDlgBase(IDD, pParent), m_strPath(strDefaultName) {
  m_nFrameSource = IDC_SOURCE;
}

// One folder for the whole run, shared by every instance of the dialog. It is passed through
// StartFolder before use, since it may no longer lie under the current root.
CString& CSavePageDlg::RememberedFolder() {
  static CString folder;
  return folder;
}

void CSavePageDlg::DoDataExchange(CDataExchange* pDX) {
  CPageFileDlgBase::DoDataExchange(pDX);
  DDX_SpinBox(pDX, IDC_NUMBER, m_nPageNo);
  // The range counts only while the number box is ticked; a number such as 499 then makes
  // UpdateData fail, which stops OnOK at its first line.
  if (pDX->m_bSaveAndValidate && IsDlgButtonChecked(IDC_NUMBER_CHECK) == BST_CHECKED)
    DDV_MinMaxSpinBox(pDX, IDC_NUMBER, m_nPageNo, 500, 999);
}

BOOL CSavePageDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  // The number part is there but out of the user's reach.
  for (int id : {int(IDC_SOURCE), int(IDC_NUMBER_CHECK), int(IDC_NUMBER), int(IDC_NUMBER_LABEL)})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  SetDlgItemText(IDC_LABEL, pagefiles::Text(kIdsLabel));
  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  m_source.SubclassDlgItem(IDC_SOURCE, this);
  m_viewStyle.SubclassDlgItem(IDC_VIEWSTYLE, this);
  m_number.SubclassDlgItem(IDC_NUMBER, this);
  m_number.SetRange(500, 999);
  m_list.ClearCB();
  // Set before FillList, so whatever the list reports while it is being filled already has a
  // receiver.
  m_list.SetNotifyProc(NotifyThunk, this);

  SetToolIcons(m_tools, 0);
  SetViewStyleIcon(m_viewStyle);
  SetSourceIcon(m_source, 3);
  m_source.SetChecked(TRUE);
  AnchorCommon(TRUE);
  // The four figures say how far the left, top, right and bottom edges follow the dialog's growth:
  // 1, 0, 1, 0 slides a control along with the right side, 0, 1, 0, 1 keeps it at the bottom. They
  // are set before the remembered size is applied, so that the controls move with it.
  SetResize(IDC_VIEWSTYLE, 1, 0, 1, 0);
  SetResize(IDC_SOURCE, 0, 0, 0, 0);
  for (int id : {int(IDC_NUMBER_CHECK), int(IDC_NUMBER), int(IDC_NUMBER_LABEL)}) SetResize(id, 0, 1, 0, 1);
  ApplyRememberedSize();

  m_nDisplayStyle = pagefiles::ReadDisplayStyle();
  const CString root = pagefiles::PageFolder();
  FillList(root, pagefiles::StartFolder(RememberedFolder(), root), pagefiles::kPage, 255, 1, TRUE,
           m_nDisplayStyle == 1 ? 4 : 1, m_strCaption);

  m_strOkFolder = pagefiles::Text(kIdsOkFolder);
  m_strOkFile = pagefiles::Text(kIdsOkSavePage);
  SetDlgItemText(IDOK, m_strOkFile);
  UpdateButtons();
  // Takes the number by reference and may change it, so UpdateData(FALSE) has to follow to bring
  // it into the spin box.
  InitPageNumber(m_nPageNo);
  UpdateData(FALSE);
  // The box is destroyed, not just hidden: OnOK looks for it and leaves m_bSystemPage at 0 when it
  // is gone.
  if (!CanEditSystemPages())
    if (CWnd* w = GetDlgItem(IDC_SYSTEM)) w->DestroyWindow();
  ::SendDlgItemMessageA(m_hWnd, IDC_NAME, EM_LIMITTEXT, 260, 0);

  // Until OK succeeds m_strPath holds the default name given to the constructor.
  if (!m_strPath.IsEmpty()) {
    const int at = m_list.GetSpecifiedIndex(m_strPath);
    // With no such entry in the list the name box gets no text, and TRUE leaves the focus to
    // Windows.
    if (at < 0) return TRUE;
    CString path, title;
    BOOL folder = FALSE;
    m_list.GetItemInfo(at, path, title, folder);
    SetDlgItemText(IDC_NAME, title);
    m_list.EnsureVisible(at, FALSE);
  }
  CWnd* name = GetDlgItem(IDC_NAME);
  if (name) {
    name->SetFocus();
    // Selects the whole name, so that typing replaces it.
    name->SendMessage(EM_SETSEL, 0, -1);
  }
  // FALSE because the focus was set by hand; TRUE would let Windows move it to the first control.
  return FALSE;
}

void CSavePageDlg::UpdateButtons() {
  UpdateToolButtons(TRUE);
  UpdateOkForName(m_strOkFolder, m_strOkFile);
}

LRESULT CSavePageDlg::OnListNotify(int nCode, LPARAM) { return NameListNotify(nCode); }

void CSavePageDlg::OnTool(UINT nID) {
  RunToolCommand(nID, TRUE);
  UpdateButtons();
}

void CSavePageDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

void CSavePageDlg::OnViewStyleChosen(int nSetting) { ApplyViewStyle(nSetting, TRUE); }

void CSavePageDlg::OnNumberCheck() { Enable(IDC_NUMBER, IsDlgButtonChecked(IDC_NUMBER_CHECK) == BST_CHECKED); }
void CSavePageDlg::OnNameChange() { UpdateButtons(); }

BOOL CSavePageDlg::PreTranslateMessage(MSG* pMsg) {
  if (IsEnterForOk(pMsg, m_list)) {
    OnOK();
    return TRUE;
  }
  return CPageFileDlgBase::PreTranslateMessage(pMsg);
}

// Each early return keeps the dialog open: a number out of range, a selected folder that is
// entered instead, a name that CheckedSavePath refuses, or a page number that cannot be assigned.
// m_strPath changes only after all of them have passed, so it is a full path only after IDOK.
void CSavePageDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (CanEditSystemPages() && GetDlgItem(IDC_SYSTEM)) m_bSystemPage = IsDlgButtonChecked(IDC_SYSTEM) == BST_CHECKED;
  if (EnterSelectedFolder()) return;
  const CString folder = m_list.GetCurrentFolderName();
  const CString path = CheckedSavePath(pagefiles::kPage);
  if (path.IsEmpty()) return;
  // Remembered before the number is assigned, so the folder is kept even if that step holds the
  // dialog open.
  RememberedFolder() = folder;
  if (!AssignPageNumber(m_nPageNo, path)) return;
  m_strPath = path;
  // Ends the dialog directly, since CDialog::OnOK would run UpdateData a second time.
  EndDialog(IDOK);
}

// ---- CSaveLayoutDlg

BEGIN_MESSAGE_MAP(CSaveLayoutDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

CSaveLayoutDlg::CSaveLayoutDlg(CWnd* pParent) : CPageFileDlgBase(IDD, pParent) { m_nFrameSource = IDC_SOURCE; }

BOOL CSaveLayoutDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  m_source.SubclassDlgItem(IDC_SOURCE, this);
  m_list.ClearCB();
  m_list.SetNotifyProc(NotifyThunk, this);
  SetToolIcons(m_tools, 2);
  SetSourceIcon(m_source, 0);
  m_source.SetChecked(TRUE);
  AnchorCommon(TRUE);
  SetResize(IDC_SOURCE, 0, 0, 0, 0);
  ApplyRememberedSize();
  const CString folder = pagefiles::LayoutFolder();
  m_list.SetSource(CLayoutFolderListCtrl::kSourceUser);
  // Root and start are the same folder and sub-folders are off, so there is no place to remember
  // between runs, unlike in the save-page dialog.
  FillList(folder, folder, pagefiles::kLayout, 51, 1, FALSE, CZephFolderListCtrl::kStylePreview, "");
  UpdateButtons();
  ::SendDlgItemMessageA(m_hWnd, IDC_NAME, EM_LIMITTEXT, 260, 0);
  if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetFocus();
  return FALSE;
}

void CSaveLayoutDlg::UpdateButtons() {
  UpdateToolButtons(FALSE);  // flat: no going up
  UpdateOkForName(CString(), CString());
}

LRESULT CSaveLayoutDlg::OnListNotify(int nCode, LPARAM) { return NameListNotify(nCode); }

void CSaveLayoutDlg::OnTool(UINT nID) {
  // The message map sends all four tool commands here; FALSE makes the base ignore going up and
  // making a folder.
  RunToolCommand(nID, FALSE);
  UpdateButtons();
}

void CSaveLayoutDlg::OnNameChange() { UpdateButtons(); }

BOOL CSaveLayoutDlg::PreTranslateMessage(MSG* pMsg) {
  if (IsEnterForOk(pMsg, m_list)) {
    OnOK();
    return TRUE;
  }
  return CPageFileDlgBase::PreTranslateMessage(pMsg);
}

// Goes straight to the name check: the list shows no folders to enter, and there is no number to
// validate.
void CSaveLayoutDlg::OnOK() {
  const CString path = CheckedSavePath(pagefiles::kLayout);
  if (path.IsEmpty()) return;
  m_strPath = path;
  EndDialog(IDOK);
}
