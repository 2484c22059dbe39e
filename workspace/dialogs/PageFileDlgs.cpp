// What the page file dialogs share: folders and extensions, the display
// style setting, the view-style button, the two list subclasses, and the
// checks of OK.
#include "PageFileDlgs.h"

#include <CheckFileName.h>
#include <XTPCommandBars.h>

#include <algorithm>
#include <cstring>

#include "AppPath.h"
#include "AutoPlayList.h"
#include "KorrProxy.h"
#include "PageDoc.h"
#include "PageNoMap.h"
#include "StringUtil.h"
#include "TradeUtil.h"
#include "ZephLog.h"
#include "ZephAppBase.h"

namespace {

CZephLog g_log;

const UINT kMsgBadName = 35071, kMsgReplace = 35072, kMsgNumberTaken = 43507;
const UINT kBmpTools = 51, kBmpSources = 52, kMenuViewStyle = 11;
const UINT kCmdStyleList = 10000, kCmdStyleReport = 10001;
const COLORREF kMask = RGB(192, 192, 192);

CString FolderOf(CString (CAppPath::*get)() const) { return g_pAppPath ? (g_pAppPath->*get)() : CString(); }

}  // namespace

PageFileDlgHooks& GetPageFileDlgHooks() {
  static PageFileDlgHooks hooks;
  return hooks;
}

namespace pagefiles {

CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

CString Extension(int nKind) {
  static const char* const kDefaults[] = {"zep", "zel", "zly"};
  if (nKind < kPage || nKind > kLayout) return CString();
  CString ext;
  if (!ext.LoadString(36031 + nKind) || ext.IsEmpty()) ext = kDefaults[nKind];
  ext.TrimLeft('.');
  return ext;
}

CString PageFolder() { return FolderOf(&CAppPath::GetUserPageFolder); }
CString LayoutFolder() { return FolderOf(&CAppPath::GetUserLayoutFolder); }
CString FavoriteFolder() { return FolderOf(&CAppPath::GetUserFavoriteFolder); }
CString RecentFolder() { return FolderOf(&CAppPath::GetUserRecentFolder); }
CString DslFolder() { return FolderOf(&CAppPath::GetUserDslFolder); }
CString SystemLayoutFolder() { return FolderOf(&CAppPath::GetSystemLayoutFolder); }
CString InstallFolder() { return FolderOf(&CAppPath::GetInstallFolder); }

CString StartFolder(CString& strRemembered, const CString& strRoot) {
  if (strRemembered.IsEmpty() || !IsPathUnder(strRemembered, strRoot)) strRemembered = strRoot;
  return strRemembered;
}

BOOL PassKeyToEdit(MSG* pMsg, CEdit* pEdit) {
  if (!pEdit || pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE)) return FALSE;
  ::TranslateMessage(pMsg);
  ::DispatchMessage(pMsg);
  return TRUE;
}

int ReadDisplayStyle() {
  DWORD value = 0;
  if (!CTradeUtil::ReadProfileDword("Settings", "DisplayStyle", value)) value = 0;
  return value == 1 ? 1 : 0;
}

void WriteDisplayStyle(int nSetting) {
  CTradeUtil::WriteProfileDword("Settings", "DisplayStyle", nSetting == 1 ? 1 : 0);
}

}  // namespace pagefiles

// ---- CDropDownIconButton

BEGIN_MESSAGE_MAP(CDropDownIconButton, CZephIconButton)
  ON_WM_MOUSEMOVE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CDropDownIconButton::CDropDownIconButton() { m_menu.CreatePopupMenu(); }
CDropDownIconButton::~CDropDownIconButton() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CDropDownIconButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS || lpDIS->CtlType != ODT_BUTTON) return;
  CZephIconButton::DrawItem(lpDIS);
  const CRect rc(lpDIS->rcItem);
  const int x = rc.right - 6, y = (rc.top + rc.bottom) / 2;
  HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOWTEXT));
  RECT dot{x, y, x + 1, y + 1};
  ::FillRect(lpDIS->hDC, &dot, brush);
  for (int d = 1; d <= 3; d++) {
    RECT row{x - d, y - d, x + d + 1, y - d + 1};
    ::FillRect(lpDIS->hDC, &row, brush);
  }
  ::DeleteObject(brush);
}

void CDropDownIconButton::OnMouseMove(UINT nFlags, CPoint point) {
  CZephIconButton::OnMouseMove(nFlags, point);
  RedrawWindow();
}

void CDropDownIconButton::OnSetFocus(CWnd* pOldWnd) {
  CZephIconButton::OnSetFocus(pOldWnd);
  RedrawWindow();
}

void CDropDownIconButton::OnKillFocus(CWnd* pNewWnd) { CZephIconButton::OnKillFocus(pNewWnd); }

void CDropDownIconButton::OnSysColorChange() {
  Default();
  RedrawWindow();
}

// ---- CLayoutFolderListCtrl

CLayoutFolderListCtrl::CLayoutFolderListCtrl() : m_hResource(AfxGetResourceHandle()) {}

LRESULT CLayoutFolderListCtrl::SendNotify(int nCode, LPARAM lParam) {
  if (nCode != kNotifyDraw) return CZephFolderListCtrl::SendNotify(nCode, lParam);
  const auto* draw = reinterpret_cast<const ZEPHFOLDERDRAW*>(lParam);
  if (!draw) return 0;
  CString path, title;
  BOOL folder = FALSE;
  if (!GetItemInfo(draw->nIndex, path, title, folder) || folder) return 0;
  if (m_nSource == kSourceUser) return DrawLayoutFilePreview(path, draw->pDC, draw->rect) ? 1 : 0;
  return DrawLayoutResourcePreview(path, draw->pDC, draw->rect) ? 1 : 0;
}

void CLayoutFolderListCtrl::Refresh(int nIndex) {
  // The pane kinds are entries the chooser makes itself.
  if (m_nSource == kSourceKinds) return;
  if (m_nSource != kSourceSystem) {
    CZephFolderListCtrl::Refresh(nIndex);
    return;
  }
  if (!m_hWnd || !HasFolder()) return;
  const BOOL focus = ::GetFocus() == m_hWnd;
  DeleteAllItems();
  const BOOL report = GetDispStyle() == kStyleReport;
  if (report && (!GetHeaderCtrl() || GetHeaderCtrl()->GetItemCount() == 0)) InsertColumn(0, "Name", LVCFMT_LEFT, 200);
  for (UINT id = kFirstSystemLayout; id <= kLastSystemLayout; id++) {
    char text[1024] = "";
    if (::LoadStringA(m_hResource, id, text, sizeof text) <= 0 || !*text) continue;
    ZEPHFOLDERITEM* item = NewItemRecord(text);
    AddEntry(item->strTitle, item);
  }
  if (report) SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  if (GetDispStyle() == kStylePreview)
    SetImageList(GetUserImageList(), LVSIL_NORMAL);
  else
    SetImageList(GetSystemImageList(), LVSIL_SMALL);
  if (focus && GetItemCount() > 0) {
    const int at = std::max(0, std::min(nIndex, GetItemCount() - 1));
    SetItemState(at, LVIS_FOCUSED, LVIS_FOCUSED);
  }
  ChangeCaption();
  SendNotify(kNotifyRefilled, 0);
}

// ---- CExportFolderListCtrl

BEGIN_MESSAGE_MAP(CExportFolderListCtrl, CZephFolderListCtrl)
  ON_WM_CONTEXTMENU()
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

void CExportFolderListCtrl::OnContextMenu(CWnd*, CPoint) {}
void CExportFolderListCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* pResult) { *pResult = 1; }
void CExportFolderListCtrl::OnEndLabelEdit(NMHDR*, LRESULT* pResult) { *pResult = 0; }
BOOL CExportFolderListCtrl::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

// ---- CPageFileDlgBase

BEGIN_MESSAGE_MAP(CPageFileDlgBase, CXTResizeDialog)
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(10000, 10001, OnViewStyleCmd)
END_MESSAGE_MAP()

CPageFileDlgBase::CPageFileDlgBase(UINT nIDTemplate, CWnd* pParent)
    : CXTResizeDialog(nIDTemplate, pParent), m_nTemplate(nIDTemplate) {}

CSize& CPageFileDlgBase::RememberedSize(UINT nIDTemplate) {
  static std::map<UINT, CSize> sizes;
  return sizes[nIDTemplate];
}

void CPageFileDlgBase::ForgetAll() {
  for (UINT id : {201u, 202u, 203u, 204u, 205u, 211u}) RememberedSize(id) = CSize(0, 0);
  COpenPageDlg::CurrentSource() = 1;
  for (int i = 0; i < 3; i++) COpenPageDlg::RememberedFolder(i).Empty();
  CSavePageDlg::RememberedFolder().Empty();
  CNewPageDlg::CurrentSource() = 2;
  CNewPageDlg::RememberedName().Empty();
  CExportPageDlg::CurrentSource() = 0;
  for (int i = 0; i < 2; i++) CExportPageDlg::RememberedFolder(i).Empty();
}

LRESULT CPageFileDlgBase::NotifyThunk(int nCode, LPARAM lParam, LPVOID lpUser) {
  auto* dlg = static_cast<CPageFileDlgBase*>(lpUser);
  if (nCode == CZephFolderListCtrl::kNotifyMoved) {
    // The auto-play lists follow a page to its new address.
    const auto* moved = reinterpret_cast<const ZEPHFOLDERMOVE*>(lParam);
    if (moved && g_pAppPath) RenameAutoPlayUrl(moved->lpszOldPath, moved->lpszNewPath, g_pAppPath->GetUserDataFolder());
    return 1;
  }
  return dlg && dlg->m_hWnd ? dlg->OnListNotify(nCode, lParam) : 0;
}

BOOL CPageFileDlgBase::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  GetWindowText(m_strCaption);
  return TRUE;
}

BOOL CPageFileDlgBase::PreTranslateMessage(MSG* pMsg) {
  CZephFolderListCtrl& list = List();
  if (list.m_hWnd && pagefiles::PassKeyToEdit(pMsg, list.GetEditControl())) return TRUE;
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}

void CPageFileDlgBase::OnDestroy() {
  // The export chooser keeps no size.
  if (m_nTemplate != 213) {
    CRect rc;
    GetWindowRect(&rc);
    RememberedSize(m_nTemplate) = rc.Size();
  }
  CXTResizeDialog::OnDestroy();
}

void CPageFileDlgBase::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  Invalidate();
}

void CPageFileDlgBase::OnPaint() {
  CPaintDC dc(this);
  if (m_nFrameSource) DrawSourceFrame(dc, m_nFrameSource);
}

// A sunken frame round the source column, from above the first source button
// down to below the list.
void CPageFileDlgBase::DrawSourceFrame(CDC& dc, int nFirstSourceId) {
  CWnd* first = GetDlgItem(nFirstSourceId);
  CWnd* list = GetDlgItem(IDC_LIST);
  if (!first || !list) return;
  CRect button, box;
  first->GetWindowRect(&button);
  list->GetWindowRect(&box);
  ScreenToClient(&button);
  ScreenToClient(&box);
  const CRect frame(button.left - 1, button.top - 1, button.right + 1, box.bottom + 1);
  dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CPageFileDlgBase::SetToolIcons(CZephIconButton* pButtons, int nZephStyle) {
  for (int i = 0; i < 4; i++) {
    if (!pButtons[i].m_hWnd) continue;
    pButtons[i].SetBitmap(kBmpTools, 16, 16, i, kMask);
    pButtons[i].SetXButtonStyle(1);
    if (nZephStyle) pButtons[i].SetStyle(nZephStyle);
  }
}

void CPageFileDlgBase::SetSourceIcon(CZephIconButton& button, int nImage) {
  if (!button.m_hWnd) return;
  button.SetBitmap(kBmpSources, 32, 32, nImage, kMask);
  button.SetStyle(2);
  button.SetXButtonStyle(53);
}

void CPageFileDlgBase::SetViewStyleIcon(CDropDownIconButton& button) {
  if (!button.m_hWnd) return;
  button.SetBitmap(kBmpTools, 16, 16, 4, kMask);
  button.SetXButtonStyle(1);
}

void CPageFileDlgBase::AnchorCommon(BOOL bNameBox) {
  auto anchor = [this](int id, float l, float t, float r, float b) {
    if (GetDlgItem(id)) SetResize(id, l, t, r, b);
  };
  anchor(IDOK, 1, 1, 1, 1);
  anchor(IDCANCEL, 1, 1, 1, 1);
  for (int id = IDC_UP; id <= IDC_RENAME; id++) anchor(id, 1, 0, 1, 0);
  anchor(IDC_LIST, 0, 0, 1, 1);
  if (bNameBox) {
    anchor(IDC_NAME, 0, 1, 1, 1);
    anchor(IDC_NAME_LABEL, 0, 1, 0, 1);
  }
}

void CPageFileDlgBase::ApplyRememberedSize() {
  const CSize size = RememberedSize(m_nTemplate);
  if (size.cx <= 0 || size.cy <= 0) return;
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
}

void CPageFileDlgBase::ShowViewStyleMenu(CDropDownIconButton& button, int nSetting) {
  CMenu menu;
  if (!menu.LoadMenu(kMenuViewStyle)) {
    g_log(8).Write("page file dialog - menu %u is missing", kMenuViewStyle);
    return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  popup->CheckMenuItem(kCmdStyleList + (nSetting == 1 ? 1 : 0), MF_BYCOMMAND | MF_CHECKED);
  CRect rc;
  button.GetWindowRect(&rc);
  // The chosen command comes back to the dialog (OnViewStyleCmd).
  CXTPCommandBars bars;
  bars.TrackPopupMenu(popup, TPM_LEFTALIGN, rc.left, rc.bottom, this);
}

void CPageFileDlgBase::OnViewStyleCmd(UINT nID) { OnViewStyleChosen(nID == kCmdStyleReport ? 1 : 0); }

int CPageFileDlgBase::Message(UINT nID, UINT nType, LPCSTR lpszArg) {
  PageFileDlgHooks& hooks = GetPageFileDlgHooks();
  if (hooks.fnMessage) return hooks.fnMessage(this, nID, nType, lpszArg);
  CString format, text;
  if (!format.LoadString(nID)) format.Format("Message %u", nID);
  if (lpszArg && format.Find("%s") >= 0)
    text.Format(format, lpszArg);
  else
    text = format;
  return ShowMessageStr(this, text, nType);
}

void CPageFileDlgBase::Enable(int nID, BOOL bEnable) {
  if (CWnd* w = GetDlgItem(nID)) w->EnableWindow(bEnable);
}

BOOL CPageFileDlgBase::EnterSelectedFolder() {
  CString path, title;
  BOOL folder = FALSE;
  if (!List().GetCurSelInfo(path, title, folder) || !folder) return FALSE;
  List().SetFocus();
  List().MoveTo(title);
  return TRUE;
}

CString CPageFileDlgBase::CheckedSavePath(int nKind) {
  CString name;
  GetDlgItemText(IDC_NAME, name);
  name.Trim();
  CWnd* box = GetDlgItem(IDC_NAME);
  if (!CCheckFileName::IsValidName(m_hWnd, name, 0)) {
    if (box) box->SetFocus();
    return CString();
  }
  if (!CTradeUtil::IsValidFileName(name)) {
    Message(kMsgBadName, MB_OK | MB_ICONWARNING);
    if (box) box->SetFocus();
    return CString();
  }
  const CString folder = List().GetCurrentFolderName();
  const CString path = folder + "\\" + name + "." + pagefiles::Extension(nKind);
  // The list keeps to its root; a name checked above cannot leave it.
  if (folder.IsEmpty() || !IsPathUnder(path, List().GetRootFolder())) {
    g_log(8).Write("page file dialog - [%s] is outside the user's folder", path.GetString());
    return CString();
  }
  if (CTradeUtil::FileExists(path) && Message(kMsgReplace, MB_YESNO | MB_ICONWARNING, name) != IDYES) {
    if (box) box->SetFocus();
    return CString();
  }
  return path;
}

void CPageFileDlgBase::InitPageNumber(int& nNumber) {
  const int free = g_PageNoMap.FirstFreeUserNo();
  nNumber = free < 0 ? 999 : free;
  CheckDlgButton(IDC_NUMBER_CHECK, BST_UNCHECKED);
  Enable(IDC_NUMBER, FALSE);
}

BOOL CPageFileDlgBase::AssignPageNumber(int nNumber, const CString& strPath) {
  if (IsDlgButtonChecked(IDC_NUMBER_CHECK) != BST_CHECKED) return TRUE;
  if (g_PageNoMap.IsUserPageSet(nNumber)) {
    CString number;
    number.Format("%d", nNumber);
    const int answer = Message(kMsgNumberTaken, MB_YESNOCANCEL | MB_ICONQUESTION, number);
    if (answer == IDCANCEL) return TRUE;  // saved without the number
    if (answer != IDYES) {
      if (CWnd* box = GetDlgItem(IDC_NUMBER)) box->SetFocus();
      return FALSE;
    }
  }
  g_PageNoMap.SetUserPage(nNumber, strPath);
  if (g_PageNoMap.Save()) {
    PageFileDlgHooks& hooks = GetPageFileDlgHooks();
    if (hooks.fnPageNumbersChanged)
      hooks.fnPageNumbersChanged();
    else
      KorrCall("", -1, 13, "");
  }
  return TRUE;
}

void CPageFileDlgBase::FillList(const CString& strRoot, const CString& strStart, int nKind, DWORD dwOp, int nSort,
                                BOOL bSubFolders, int nDispStyle, LPCSTR lpszCaption) {
  CZephFolderListCtrl& list = List();
  list.SetFocus();
  list.SetOp(dwOp);
  list.SetSortStyle(nSort);
  list.SetDispStyle(nDispStyle);
  list.Show(strRoot, strStart, pagefiles::Extension(nKind), bSubFolders, lpszCaption);
}

BOOL CPageFileDlgBase::SwitchSource(int& nCurrent, int nNext, CString& strOldFolder) {
  if (nNext == nCurrent) return FALSE;
  strOldFolder = List().GetCurrentFolderName();
  nCurrent = nNext;
  Fill();
  UpdateButtons();
  CheckSources();
  return TRUE;
}

void CPageFileDlgBase::RunToolCommand(UINT nID, BOOL bFolders) {
  CZephFolderListCtrl& list = List();
  const int sel = list.GetSelectedIndex();
  switch (nID) {
    case IDC_UP:
      if (bFolders && list.CanMoveUp()) list.MoveUp();
      break;
    case IDC_DELETE:
      if (sel >= 0) list.DoDeleteItem(sel);
      break;
    case IDC_NEWFOLDER:
      if (bFolders) list.DoUINewFolder(nullptr);
      break;
    case IDC_RENAME:
      if (sel >= 0) list.DoUIRenameItem(sel);
      break;
    default:
      break;
  }
}

void CPageFileDlgBase::UpdateToolButtons(BOOL bNewFolder) {
  CZephFolderListCtrl& list = List();
  const BOOL any = list.GetItemCount() > 0 && list.GetSelectedIndex() >= 0;
  Enable(IDC_UP, list.CanMoveUp());
  Enable(IDC_DELETE, any);
  Enable(IDC_NEWFOLDER, bNewFolder);
  Enable(IDC_RENAME, any);
}

BOOL CPageFileDlgBase::UpdateOkForName(const CString& strOkFolder, const CString& strOkFile) {
  CString path, title, name;
  BOOL folder = FALSE;
  if (List().GetCurSelInfo(path, title, folder) && folder) {
    if (!strOkFolder.IsEmpty()) SetDlgItemText(IDOK, strOkFolder);
    Enable(IDOK, TRUE);
    return FALSE;
  }
  if (!strOkFile.IsEmpty()) SetDlgItemText(IDOK, strOkFile);
  GetDlgItemText(IDC_NAME, name);
  Enable(IDOK, !name.IsEmpty());
  return TRUE;
}

LRESULT CPageFileDlgBase::NameListNotify(int nCode) {
  switch (nCode) {
    case 1: case 4: case 6:
      UpdateButtons();
      return 1;
    case 2: {
      UpdateButtons();
      CString path, title;
      BOOL folder = FALSE;
      if (List().GetCurSelInfo(path, title, folder) && !folder) SetDlgItemText(IDC_NAME, title);
      return 1;
    }
    case 3:
      return 1;
    default:
      return 0;
  }
}

void CPageFileDlgBase::ApplyViewStyle(int nSetting, BOOL bWrite) {
  m_nDisplayStyle = nSetting == 1 ? 1 : 0;
  List().SetDispStyle(m_nDisplayStyle == 1 ? 4 : 1);
  if (bWrite) pagefiles::WriteDisplayStyle(m_nDisplayStyle);
}
