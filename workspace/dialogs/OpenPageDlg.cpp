// The open-page dialog: one page file or link file from the user's Recent,
// Page or Favorite folder; the caller opens it.
#include "PageFileDlgs.h"

namespace {

struct Source {
  int nExtKind;
  DWORD dwOp;
  int nSort;
  BOOL bSubFolders;
  int nIcon;
};
const Source kSources[3] = {
    {pagefiles::kLink, 1, 2, FALSE, 2},   // Recent
    {pagefiles::kPage, 255, 1, TRUE, 3},  // Pages
    {pagefiles::kLink, 255, 1, TRUE, 4},  // Favorites
};
const UINT kIdsLabel = 47701;

CString RootOf(int nSource) {
  switch (nSource) {
    case 0: return pagefiles::RecentFolder();
    case 1: return pagefiles::PageFolder();
    default: return pagefiles::FavoriteFolder();
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(COpenPageDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_COMMAND_RANGE(IDC_RECENT, IDC_FAVORITES, OnSource)
  ON_BN_CLICKED(IDC_VIEWSTYLE, OnViewStyle)
END_MESSAGE_MAP()

COpenPageDlg::COpenPageDlg(CWnd* pParent, int nPagesOnly) : CPageFileDlgBase(IDD, pParent), m_nPagesOnly(nPagesOnly) {
  m_nFrameSource = IDC_RECENT;
}

int& COpenPageDlg::CurrentSource() {
  static int source = 1;
  return source;
}

CString& COpenPageDlg::RememberedFolder(int nSource) {
  static CString folders[3];
  return folders[nSource < 0 || nSource > 2 ? 1 : nSource];
}

void COpenPageDlg::SetListOption(int nValue) {
  m_nListOption = nValue;
  m_list.SetOption(DWORD(nValue));
}

BOOL COpenPageDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  int& source = CurrentSource();
  if (source < 0 || source > 2) {
    source = 1;
    RememberedFolder(1).Empty();
  }
  // Pages only: the page files, whatever source was last used.
  if (m_nPagesOnly) source = 1;
  for (int id = IDC_RECENT; id <= IDC_FAVORITES; id++)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  CString label;
  if (label.LoadString(kIdsLabel)) SetDlgItemText(IDC_LABEL, label);

  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  for (int i = 0; i < 3; i++) m_sources[i].SubclassDlgItem(IDC_RECENT + i, this);
  m_viewStyle.SubclassDlgItem(IDC_VIEWSTYLE, this);
  m_list.SetOption(DWORD(m_nListOption));
  m_list.ClearCB();
  m_list.SetNotifyProc(NotifyThunk, this);

  SetToolIcons(m_tools, 0);
  SetViewStyleIcon(m_viewStyle);
  for (int i = 0; i < 3; i++) SetSourceIcon(m_sources[i], kSources[i].nIcon);
  if (m_nPagesOnly) {
    Enable(IDC_RECENT, FALSE);
    Enable(IDC_FAVORITES, FALSE);
  }
  AnchorCommon(FALSE);
  SetResize(IDC_VIEWSTYLE, 1, 0, 1, 0);
  for (int id = IDC_RECENT; id <= IDC_FAVORITES; id++) SetResize(id, 0, 0, 0, 0);
  ApplyRememberedSize();
  m_nDisplayStyle = pagefiles::ReadDisplayStyle();
  Fill();
  CheckSources();
  UpdateButtons();
  return FALSE;  // the list has the focus
}

void COpenPageDlg::Fill() {
  const int source = CurrentSource();
  const Source& s = kSources[source];
  const CString root = RootOf(source);
  const CString start = pagefiles::StartFolder(RememberedFolder(source), root);
  FillList(root, start, s.nExtKind, s.dwOp, s.nSort, s.bSubFolders, m_nDisplayStyle == 1 ? 4 : 1, m_strCaption);
}

void COpenPageDlg::CheckSources() {
  for (int i = 0; i < 3; i++) m_sources[i].SetChecked(i == CurrentSource());
}

void COpenPageDlg::UpdateButtons() {
  const int source = CurrentSource();
  const BOOL any = m_list.GetItemCount() > 0 && m_list.GetSelectedIndex() >= 0;
  Enable(IDC_UP, source != 0 && m_list.CanMoveUp());
  Enable(IDC_DELETE, any);
  Enable(IDC_NEWFOLDER, source != 0);
  Enable(IDC_RENAME, source != 0 && any);
  Enable(IDOK, m_list.GetSelectedIndex() >= 0);
}

LRESULT COpenPageDlg::OnListNotify(int nCode, LPARAM) {
  switch (nCode) {
    case 1: case 2: case 4:
      UpdateButtons();
      return 1;
    case 3:
      OnOK();
      return 1;
    case 6:
      if (m_list.GetItemCount() == 0) Enable(IDOK, FALSE);
      UpdateButtons();
      return 1;
    default:
      return 0;
  }
}

void COpenPageDlg::OnTool(UINT nID) {
  // The Recent folder is flat: no going up, no folders, no renaming.
  if (CurrentSource() == 0 && nID != IDC_DELETE) return;
  RunToolCommand(nID, TRUE);
  if (nID == IDC_DELETE) {
    if (m_list.GetItemCount() == 0) Enable(IDOK, FALSE);
    UpdateButtons();
  }
}

void COpenPageDlg::OnSource(UINT nID) {
  const int next = int(nID) - IDC_RECENT;
  if (m_nPagesOnly && next != 1) return;
  SwitchSource(CurrentSource(), next, RememberedFolder(CurrentSource()));
}

void COpenPageDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

void COpenPageDlg::OnViewStyleChosen(int nSetting) { ApplyViewStyle(nSetting, TRUE); }

BOOL COpenPageDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'I') {
    // The next source, past the ones this dialog has disabled.
    for (int step = 1; step <= 3; step++) {
      const int next = (CurrentSource() + step) % 3;
      if (m_nPagesOnly && next != 1) continue;
      if (next != CurrentSource()) SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECENT + next, BN_CLICKED), 0);
      break;
    }
    return TRUE;
  }
  return CPageFileDlgBase::PreTranslateMessage(pMsg);
}

void COpenPageDlg::OnOK() {
  if (EnterSelectedFolder()) return;
  CString path, title;
  BOOL folder = FALSE;
  if (!m_list.GetCurSelInfo(path, title, folder) || folder || path.IsEmpty()) return;
  RememberedFolder(CurrentSource()) = m_list.GetCurrentFolderName();
  m_strPath = path;
  CPageFileDlgBase::OnOK();
}
