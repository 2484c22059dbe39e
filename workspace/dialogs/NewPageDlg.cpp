// The new-page chooser: a pane kind (the new-window wizard makes the page),
// a layout file of the user's, a layout of the resource package, or blank.
#include "PageFileDlgs.h"

#include "PaneRecord.h"

namespace {

const UINT kIdsLabel = 47700, kIdsFirstKind = 36001, kBmpKinds = 1055;
const DWORD kOps[3] = {0, 51, 0};
const int kIcons[3] = {2, 0, 1};
const int kKinds = 16;

BOOL IsKindHidden(int nKind) {
  PageModelHooks& hooks = GetPageModelHooks();
  return hooks.fnIsPaneKindHidden && hooks.fnIsPaneKindHidden(nKind);
}

void SelectEntry(CListCtrl& list, int at) {
  list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.EnsureVisible(at, FALSE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CNewPageDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_COMMAND_RANGE(IDC_KINDS, IDC_SYSTEM, OnSource)
  ON_BN_CLICKED(IDC_BLANK, OnBlank)
END_MESSAGE_MAP()

// The source buttons stay hidden: no frame round their column.
CNewPageDlg::CNewPageDlg(CWnd* pParent) : CPageFileDlgBase(IDD, pParent) {}

int& CNewPageDlg::CurrentSource() {
  static int source = 2;
  return source;
}

CString& CNewPageDlg::RememberedName() {
  static CString name;
  return name;
}

BOOL CNewPageDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  if (CurrentSource() < 0 || CurrentSource() > 2) CurrentSource() = 2;
  for (int id = IDC_UP; id <= IDC_SYSTEM; id++)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_BLANK)) w->ShowWindow(SW_HIDE);
  // The list takes the hidden source column's room.
  CWnd* pSources = GetDlgItem(IDC_KINDS);
  CWnd* pList = GetDlgItem(IDC_LIST);
  if (pSources && pList) {
    CRect rcSources, rcList;
    pSources->GetWindowRect(&rcSources);
    pList->GetWindowRect(&rcList);
    ScreenToClient(&rcSources);
    ScreenToClient(&rcList);
    rcList.left = rcSources.left;
    pList->MoveWindow(&rcList, FALSE);
  }
  CString label;
  if (label.LoadString(kIdsLabel)) SetDlgItemText(IDC_LABEL, label);
  CBitmap kinds;
  if (m_kindImages.Create(32, 32, ILC_COLOR24 | ILC_MASK, kKinds, 0) && kinds.LoadBitmap(kBmpKinds))
    m_kindImages.Add(&kinds, RGB(192, 192, 192));

  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  for (int i = 0; i < 3; i++) m_sources[i].SubclassDlgItem(IDC_KINDS + i, this);
  m_list.SetResourceHandle(AfxGetResourceHandle());
  m_list.ClearCB();
  m_list.SetNotifyProc(NotifyThunk, this);
  SetToolIcons(m_tools, 0);
  for (int i = 0; i < 3; i++) SetSourceIcon(m_sources[i], kIcons[i]);

  AnchorCommon(FALSE);
  SetResize(IDC_BLANK, 1, 1, 1, 1);
  for (int id = IDC_KINDS; id <= IDC_SYSTEM; id++) SetResize(id, 0, 0, 0, 0);
  ApplyRememberedSize();

  Fill();
  const int at = m_list.GetSpecifiedIndex(RememberedName());
  if (at >= 0) {
    SelectEntry(m_list, at);
  } else {
    RememberedName().Empty();
  }
  CheckSources();
  UpdateButtons();
  return FALSE;
}

void CNewPageDlg::Fill() {
  const int source = CurrentSource();
  m_list.SetSource(source);
  m_list.SetFocus();
  m_list.SetOp(kOps[source]);
  m_list.SetSortStyle(1);
  m_list.SetDispStyle(CZephFolderListCtrl::kStylePreview);
  if (source != CLayoutFolderListCtrl::kSourceKinds) {
    const CString folder = source == 1 ? pagefiles::LayoutFolder() : pagefiles::SystemLayoutFolder();
    m_list.Show(folder, folder, pagefiles::Extension(pagefiles::kLayout), FALSE, "");
    // The first layout is chosen, so OK works at once.
    if (m_list.GetSelectedIndex() < 0 && m_list.GetItemCount() > 0) SelectEntry(m_list, 0);
    return;
  }
  m_list.DeleteAllItems();
  m_list.SetImageList(&m_kindImages, LVSIL_NORMAL);
  for (int k = 1; k <= kKinds; k++) {
    if (IsKindHidden(k)) continue;
    CString name, text;
    name.Format("%d", k);
    text.LoadString(kIdsFirstKind + k);
    m_list.AddEntry(text, CZephFolderListCtrl::NewItemRecord(name), k - 1);
  }
  if (m_list.GetItemCount() > 0) SelectEntry(m_list, 0);
}

void CNewPageDlg::CheckSources() {
  for (int i = 0; i < 3; i++) m_sources[i].SetChecked(i == CurrentSource());
}

void CNewPageDlg::UpdateButtons() {
  const int source = CurrentSource();
  CString path, title;
  BOOL folder = FALSE;
  const BOOL any = m_list.GetCurSelInfo(path, title, folder);
  Enable(IDC_UP, FALSE);
  Enable(IDC_NEWFOLDER, FALSE);
  Enable(IDC_DELETE, source == 1 && any);
  Enable(IDC_RENAME, source == 1 && any);
  const BOOL ok = (any && !folder) || (source == 0 && any);
  Enable(IDOK, ok);
  SendMessage(DM_SETDEFID, ok ? IDOK : IDC_BLANK);
}

LRESULT CNewPageDlg::OnListNotify(int nCode, LPARAM) {
  switch (nCode) {
    case 1:
      return 1;
    case 2: case 4: case 6:
      UpdateButtons();
      return 1;
    case 3:
      OnOK();
      return 1;
    default:
      return 0;
  }
}

void CNewPageDlg::OnTool(UINT nID) {
  const int sel = m_list.GetSelectedIndex();
  if (CurrentSource() == 2 || sel < 0) return;
  if (nID == IDC_DELETE) m_list.DoDeleteItem(sel);
  if (nID == IDC_RENAME) m_list.DoUIRenameItem(sel);
  UpdateButtons();
}

void CNewPageDlg::OnSource(UINT nID) {
  CString unused;  // the chooser keeps no folder per source
  SwitchSource(CurrentSource(), int(nID) - IDC_KINDS, unused);
}

void CNewPageDlg::OnBlank() {
  m_bBlank = 1;
  m_strResult = "Blank";
  RememberedName() = m_strResult;
  EndDialog(IDOK);
}

BOOL CNewPageDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'I') {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KINDS + (CurrentSource() + 1) % 3, BN_CLICKED), 0);
    return TRUE;
  }
  return CPageFileDlgBase::PreTranslateMessage(pMsg);
}

void CNewPageDlg::OnOK() {
  CString path, title;
  BOOL folder = FALSE;
  const BOOL any = m_list.GetCurSelInfo(path, title, folder);
  if (CurrentSource() == CLayoutFolderListCtrl::kSourceKinds) {
    if (!any) return;
    EndDialog(IDCANCEL);
    const int kind = atoi(title);
    CString check;
    check.Format("%d", kind);
    // Posted: the wizard opens once this chooser and its caller's guard are gone.
    CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent();
    if (kind >= 1 && kind <= kKinds && check == title && parent) parent->PostMessage(kMsgNewWindowKind, kind, 0);
    return;
  }
  if (!any || folder || path.IsEmpty()) return;
  m_strResult = path;
  RememberedName() = path;
  EndDialog(IDOK);
}
