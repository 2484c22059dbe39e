#include "AutoPlayListDlgs.h"

#include <XTPCommandBars.h>

#include <memory>

#include "AppPath.h"
#include "AutoPlayList.h"
#include "CheckFileName.h"
#include "PageFileDlgs.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

CZephLog g_log;

// Texts of the region library.
const UINT kIdsNewTitle = 47396, kIdsEditTitle = 47397, kIdsNameColumn = 47398;
const UINT kIdsUserPages = 47390, kIdsUserLayouts = 47395, kIdsSystemLayouts = 47394;
const UINT kIdsConfirmDelete = 47440, kIdsNoName = 47441;
const UINT kIdsBadName = 35071, kIdsNameInUse = 35079, kIdsNoPages = 35084;

int ShowMessage(CWnd* pOwner, UINT nID, UINT nType) {
  PageFileDlgHooks& hooks = GetPageFileDlgHooks();
  if (nID == autoplay::kUrlMismatch) return ShowMessageStr(pOwner, "Url not match Name", MB_OK | MB_ICONEXCLAMATION);
  if (hooks.fnMessage) return hooks.fnMessage(pOwner, nID, nType, nullptr);
  return ShowMessageId(pOwner, nID, nType);
}

BOOL IsPageFile(const CString& strName) {
  const int dot = strName.ReverseFind('.');
  if (dot < 0) return FALSE;
  const CString ext = strName.Mid(dot + 1);
  return ext == "zep" || ext == "zel";
}

BOOL NameFails(const CString& strName) {
  return CCheckFileName::Check(strName) != CCheckFileName::kOk || strName.Find(' ') >= 0;
}

}  // namespace

// ---- the rules

namespace autoplay {

std::vector<PageNode> CollectPages(LPCSTR lpszFolder) {
  std::vector<PageNode> nodes;
  CString folder = lpszFolder ? lpszFolder : "";
  CFileFind find;
  BOOL more = find.FindFile(folder + "\\*.*");
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    PageNode node;
    node.strTitle = find.GetFileName();
    if (find.IsDirectory()) {
      if (find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) continue;
      node.children = CollectPages(find.GetFilePath());
      if (node.children.empty()) continue;
    } else {
      if (!IsPageFile(node.strTitle)) continue;
      node.strTitle = node.strTitle.Left(node.strTitle.ReverseFind('.'));
      node.strPath = find.GetFileURL();
      if (node.strPath.Left(7) == "file://") node.strPath = node.strPath.Mid(7);
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

UINT CheckList(const CAutoPlayListSet& set, const CString& strName, int nNames, int nUrls, BOOL bEditing) {
  if (strName.IsEmpty()) return kIdsNoName;
  if (NameFails(strName)) return kIdsBadName;
  if (nUrls == 0) return kIdsNoPages;
  if (nNames != nUrls) return kUrlMismatch;
  if (!bEditing && set.FindByName(strName) >= 0) return kIdsNameInUse;
  return 0;
}

UINT CheckRename(const CAutoPlayListSet& set, int nIndex, const CString& strName) {
  if (strName.IsEmpty()) return kIgnored;
  const int other = set.FindByName(strName);
  if (other >= 0 && other != nIndex) return kIdsNameInUse;
  if (NameFails(strName)) return kIdsBadName;
  return 0;
}

}  // namespace autoplay

// ---- the list's page

CAutoPlayListPage::CAutoPlayListPage(const CAutoPlayListSet& set, const CAutoPlayList* pList)
    : CPropertyPage(IDD), m_set(set), m_pList(pList), m_bEditing(pList != nullptr) {
  if (!pList) return;
  m_strName = pList->Name;
  CAutoPlayItem item;
  for (int i = 0; pList->GetItem(i, &item); ++i) {
    m_chosenNames.Add(item.Name);
    m_chosenUrls.Add(item.Url);
    if (i == 0) m_nSeconds = item.Time;
  }
}

void CAutoPlayListPage::FolderEntries(CStringArray& entries) {
  entries.RemoveAll();
  if (!g_pAppPath) return;
  const struct {
    int kind;
    UINT name;
    CString folder;
  } rows[] = {{0, kIdsUserPages, g_pAppPath->GetUserPageFolder()},
              {1, kIdsUserLayouts, g_pAppPath->GetUserLayoutFolder()},
              {2, kIdsSystemLayouts, g_pAppPath->GetSystemLayoutFolder()}};
  for (const auto& row : rows) {
    CString entry;
    entry.Format("%d,%s,%s", row.kind, (LPCSTR)pagefiles::Text(row.name), (LPCSTR)row.folder);
    entries.Add(entry);
  }
}

BOOL CAutoPlayListPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_tree.SubclassDlgItem(IDC_TREE, this);
  m_pages.SubclassDlgItem(IDC_PAGES, this);
  m_folders.SubclassDlgItem(IDC_FOLDER, this);
  SetDlgItemText(IDC_NAME, m_strName);
  if (m_spin.SubclassDlgItem(IDC_SPIN, this)) {
    m_spin.SetRange32(1, 3600);
    m_spin.SetPos32(m_nSeconds > 0 ? m_nSeconds : 10);
  }
  SetDlgItemInt(IDC_SECONDS, UINT(m_nSeconds > 0 ? m_nSeconds : 10), FALSE);
  for (INT_PTR i = 0; i < m_chosenNames.GetSize(); ++i) m_pages.AddString(m_chosenNames[i]);
  CStringArray entries;
  FolderEntries(entries);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    // The combo shows the name; the entry stays behind it.
    CString name = entries[i].Mid(entries[i].Find(',') + 1);
    name = name.Left(name.Find(','));
    m_folders.AddString(name);
  }
  m_folders.SetCurSel(0);
  ChooseFolder();
  UpdateButtons();
  return TRUE;
}

void CAutoPlayListPage::ChooseFolder() {
  CStringArray entries;
  FolderEntries(entries);
  const int sel = m_folders.GetCurSel();
  m_tree.DeleteAllItems();
  m_treeUrls.RemoveAll();
  if (sel < 0 || sel >= entries.GetSize()) return;
  const CString& entry = entries[sel];
  const CString folder = entry.Mid(entry.Find(',', entry.Find(',') + 1) + 1);
  FillTree(autoplay::CollectPages(folder), TVI_ROOT);
}

void CAutoPlayListPage::FillTree(const std::vector<autoplay::PageNode>& nodes, HTREEITEM hParent) {
  for (const autoplay::PageNode& node : nodes) {
    HTREEITEM item = m_tree.InsertItem(node.strTitle, hParent);
    if (node.IsFolder()) {
      m_tree.SetItemData(item, DWORD_PTR(-1));
      FillTree(node.children, item);
    } else {
      m_tree.SetItemData(item, DWORD_PTR(m_treeUrls.Add(node.strPath)));
    }
  }
}

void CAutoPlayListPage::AddSelected() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item) return;
  const DWORD_PTR index = m_tree.GetItemData(item);
  if (index == DWORD_PTR(-1) || INT_PTR(index) >= m_treeUrls.GetSize()) return;
  const int sel = m_pages.GetCurSel();
  const int at = sel < 0 ? m_pages.GetCount() : sel + 1;
  const CString title = m_tree.GetItemText(item);
  m_pages.InsertString(at, title);
  m_pages.SetCurSel(at);
  m_chosenNames.InsertAt(at, title);
  m_chosenUrls.InsertAt(at, m_treeUrls[INT_PTR(index)]);
  // On to the next page of the tree.
  for (HTREEITEM next = m_tree.GetNextItem(item, TVGN_NEXTVISIBLE); next;
       next = m_tree.GetNextItem(next, TVGN_NEXTVISIBLE))
    if (m_tree.GetItemData(next) != DWORD_PTR(-1)) {
      m_tree.SelectItem(next);
      break;
    }
  UpdateButtons();
}

void CAutoPlayListPage::RemoveSelected() {
  const int sel = m_pages.GetCurSel();
  if (sel < 0) return;
  m_pages.DeleteString(sel);
  m_chosenNames.RemoveAt(sel);
  m_chosenUrls.RemoveAt(sel);
  const int count = m_pages.GetCount();
  if (count > 0) m_pages.SetCurSel(sel < count ? sel : count - 1);
  UpdateButtons();
}

void CAutoPlayListPage::MoveSelected(int nStep) {
  const int sel = m_pages.GetCurSel();
  const int to = sel + nStep;
  if (sel < 0 || to < 0 || to >= m_pages.GetCount()) return;
  const CString name = m_chosenNames[sel], url = m_chosenUrls[sel];
  m_chosenNames.RemoveAt(sel);
  m_chosenUrls.RemoveAt(sel);
  m_chosenNames.InsertAt(to, name);
  m_chosenUrls.InsertAt(to, url);
  m_pages.DeleteString(sel);
  m_pages.InsertString(to, name);
  m_pages.SetCurSel(to);
  UpdateButtons();
}

void CAutoPlayListPage::UpdateButtons() {
  if (!m_hWnd) return;
  const int sel = m_pages.GetCurSel(), count = m_pages.GetCount();
  GetDlgItem(IDC_REMOVE)->EnableWindow(sel >= 0);
  GetDlgItem(IDC_UP)->EnableWindow(sel > 0);
  GetDlgItem(IDC_DOWN)->EnableWindow(sel >= 0 && sel + 1 < count);
}

int CAutoPlayListPage::Message(UINT nID) { return ShowMessage(this, nID, MB_OK | MB_ICONEXCLAMATION); }

BOOL CAutoPlayListPage::Validate() {
  CString name;
  GetDlgItemText(IDC_NAME, name);
  const UINT fault = autoplay::CheckList(m_set, name, int(m_chosenNames.GetSize()), int(m_chosenUrls.GetSize()),
                                         m_bEditing);
  if (fault) {
    Message(fault);
    return FALSE;
  }
  m_strName = name;
  BOOL ok = FALSE;
  const UINT seconds = GetDlgItemInt(IDC_SECONDS, &ok, FALSE);
  m_nSeconds = ok && seconds > 0 ? int(seconds) : 10;
  return TRUE;
}

BOOL CAutoPlayListPage::OnKillActive() { return Validate() && CPropertyPage::OnKillActive(); }

BOOL CAutoPlayListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_ADD: AddSelected(); return TRUE;
    case IDC_REMOVE: RemoveSelected(); return TRUE;
    case IDC_UP: MoveSelected(-1); return TRUE;
    case IDC_DOWN: MoveSelected(1); return TRUE;
    case IDC_FOLDER:
      if (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE) ChooseFolder();
      return TRUE;
    case IDC_PAGES:
      if (HIWORD(wParam) == LBN_SELCHANGE) UpdateButtons();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

BOOL CAutoPlayListPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_TREE && hdr->code == NM_DBLCLK) {
    PostMessage(WM_TREE_ADD, 0, 0);
    *pResult = 0;
    return TRUE;
  }
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

LRESULT CAutoPlayListPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TREE_ADD) {
    AddSelected();
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

// ---- the manager

CAutoPlayListDlg::CAutoPlayListDlg(CAutoPlayListSet& set, LPCSTR lpszFolder, CWnd* pParent)
    : CDialog(IDD, pParent), m_set(set), m_strFolder(lpszFolder ? lpszFolder : "") {}

int CAutoPlayListDlg::Message(UINT nID, UINT nType) { return ShowMessage(this, nID, nType); }

BOOL CAutoPlayListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  CBitmap bitmap;
  if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1) && bitmap.LoadBitmap(IDB_LISTS)) {
    m_images.Add(&bitmap, RGB(255, 0, 255));
    m_list.SetImageList(&m_images, LVSIL_SMALL);
  }
  CRect rc;
  m_list.GetClientRect(&rc);
  m_list.InsertColumn(0, pagefiles::Text(kIdsNameColumn), LVCFMT_LEFT, rc.Width() > 0 ? rc.Width() : 200);
  FillList(m_set.GetCount() > 0 ? 0 : -1);
  return TRUE;
}

void CAutoPlayListDlg::FillList(int nSelect) {
  if (!m_list.m_hWnd) return;
  m_list.DeleteAllItems();
  CString name, id;
  for (int i = 0; m_set.GetNameAndId(i, name, id); ++i) m_list.InsertItem(i, name, 0);
  if (nSelect >= 0 && nSelect < m_list.GetItemCount())
    m_list.SetItemState(nSelect, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  UpdateButtons();
}

int CAutoPlayListDlg::GetSelected() const {
  return m_list.m_hWnd ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CAutoPlayListDlg::UpdateButtons() {
  const BOOL chosen = m_list.GetItemCount() > 0 && GetSelected() >= 0;
  GetDlgItem(IDC_NEW)->EnableWindow(TRUE);
  for (int id : {IDC_EDIT, IDC_DELETE, IDC_RENAME}) GetDlgItem(id)->EnableWindow(chosen);
  GetDlgItem(IDOK)->EnableWindow(GetSelected() >= 0);
}

void CAutoPlayListDlg::ApplyPage(const CAutoPlayListPage& page, BOOL bEditing) {
  const int sel = GetSelected();
  auto list = std::make_unique<CAutoPlayList>();
  list->Name = page.GetName();
  const CAutoPlayList* old = nullptr;
  list->ID = bEditing && m_set.GetAt(sel, &old) ? old->ID : MakeAutoPlayListId();
  for (INT_PTR i = 0; i < page.GetChosenUrls().GetSize(); ++i)
    list->AddItem(page.GetChosenNames()[i], page.GetChosenUrls()[i], page.GetSeconds());
  int select = sel;
  if (bEditing) {
    if (!m_set.SetAt(sel, std::move(list))) return;
  } else {
    m_set.Add(std::move(list));
    select = m_set.GetCount() - 1;
  }
  m_set.Save(m_strFolder);
  FillList(select);
}

void CAutoPlayListDlg::RunSheet(BOOL bEditing) {
  const CAutoPlayList* list = nullptr;
  if (bEditing && !m_set.GetAt(GetSelected(), &list)) return;
  CAutoPlayListPage page(m_set, list);
  CPropertySheet sheet(pagefiles::Text(bEditing ? kIdsEditTitle : kIdsNewTitle), this);
  sheet.AddPage(&page);
  if (sheet.DoModal() == IDOK) ApplyPage(page, bEditing);
}

void CAutoPlayListDlg::DeleteSelected() {
  const int sel = GetSelected();
  CString name, id;
  if (!m_set.GetNameAndId(sel, name, id)) return;
  if (Message(kIdsConfirmDelete, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  m_set.RemoveAt(m_set.FindById(id) >= 0 ? m_set.FindById(id) : sel);
  m_set.Save(m_strFolder);
  FillList(m_set.GetCount() > 0 ? 0 : -1);
}

BOOL CAutoPlayListDlg::RenameSelected(const CString& strName) {
  const int sel = GetSelected();
  CAutoPlayList* list = m_set.GetAt(sel);
  if (!list) return FALSE;
  const UINT fault = autoplay::CheckRename(m_set, sel, strName);
  if (fault) {
    if (fault != autoplay::kIgnored) Message(fault);
    return FALSE;
  }
  list->Name = strName;
  m_set.Save(m_strFolder);
  FillList(sel);
  return TRUE;
}

void CAutoPlayListDlg::ShowMoreMenu() {
  CMenu menu;
  if (!menu.LoadMenu(IDR_MORE_MENU)) {
    g_log(8).Write("CAutoPlayListDlg - menu %u is missing", unsigned(IDR_MORE_MENU));
    return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  CWnd* button = GetDlgItem(IDC_MORE);
  if (!popup || !button) return;
  CRect rc;
  button->GetWindowRect(&rc);
  CXTPCommandBars bars;
  bars.TrackPopupMenu(popup, TPM_LEFTALIGN, rc.left, rc.bottom, this);
}

BOOL CAutoPlayListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_NEW: case ID_MORE_NEW: RunSheet(FALSE); return TRUE;
    case IDC_EDIT: case ID_MORE_EDIT: RunSheet(TRUE); return TRUE;
    case IDC_DELETE: DeleteSelected(); return TRUE;
    case IDC_RENAME:
      if (GetSelected() >= 0) {
        m_list.SetFocus();
        m_list.EditLabel(GetSelected());
      }
      return TRUE;
    case IDC_MORE: ShowMoreMenu(); return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CAutoPlayListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_LIST) {
    if (hdr->code == LVN_ENDLABELEDITA) {
      const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
      // The list is filled again after a rename, so the edit's own text is never taken.
      if (info->item.pszText) RenameSelected(info->item.pszText);
      *pResult = 0;
      return TRUE;
    }
    if (hdr->code == LVN_ITEMCHANGED) {
      UpdateButtons();
      *pResult = 0;
      return TRUE;
    }
    if (hdr->code == NM_DBLCLK && GetSelected() >= 0) {
      OnOK();
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CAutoPlayListDlg::OnOK() {
  m_nChosen = GetSelected();
  if (m_nChosen < 0) return;
  CDialog::OnOK();
}
