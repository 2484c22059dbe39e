// The common pages editor: the page files of the user's Page folder on the
// left, the chosen list (at most 20, each a name and an address) on the right.
#include <CheckFileName.h>

#include "PageFileDlgs.h"
#include "ZephAppBase.h"

namespace {

const UINT kMsgFull = 63510, kMsgEmptyName = 63511, kMsgNameTaken = 63512;
const UINT kTipUp = 43615, kTipDown = 43616, kTipRename = 43617, kTipRemove = 43618;
const UINT kBmpImages = 1001, kBmpTools = 51, kBmpButtons = 55;
const UINT kMsgEditAgain = WM_APP + 0x123;
const char kInstallMacro[] = "page://[PELO.INSTALLFOLDER]";

BOOL EndsWithNoCase(const CString& strText, const CString& strTail) {
  return strText.GetLength() > strTail.GetLength() && strText.Right(strTail.GetLength()).CompareNoCase(strTail) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCommonPageDlg, CXTResizeDialog)
  ON_BN_CLICKED(IDC_ADD, OnAdd)
  ON_BN_CLICKED(IDC_MOVEUP, OnMoveUp)
  ON_BN_CLICKED(IDC_MOVEDOWN, OnMoveDown)
  ON_BN_CLICKED(IDC_RENAME, OnRename)
  ON_BN_CLICKED(IDC_REMOVE, OnRemove)
  ON_NOTIFY(TVN_SELCHANGED, IDC_PAGES, OnPagesSelChanged)
  ON_NOTIFY(NM_DBLCLK, IDC_PAGES, OnPagesDblClk)
  ON_NOTIFY(TVN_SELCHANGED, IDC_CHOSEN, OnChosenSelChanged)
  ON_NOTIFY(NM_CLICK, IDC_CHOSEN, OnChosenClick)
  ON_NOTIFY(TVN_BEGINLABELEDIT, IDC_CHOSEN, OnChosenBeginEdit)
  ON_NOTIFY(TVN_ENDLABELEDIT, IDC_CHOSEN, OnChosenEndEdit)
  ON_MESSAGE(kMsgEditAgain, OnEditAgain)
END_MESSAGE_MAP()

CCommonPageDlg::CCommonPageDlg(const CStringArray& arrUrls, const CStringArray& arrNames, CWnd* pParent)
    : CXTResizeDialog(IDD, pParent) {
  // Empty slots are skipped: the copies are packed.
  for (int i = 0; i < arrUrls.GetSize(); i++) {
    if (arrUrls[i].IsEmpty()) continue;
    m_arrUrls.Add(arrUrls[i]);
    m_arrNames.Add(i < arrNames.GetSize() ? arrNames[i] : CString());
  }
}

CCommonPageDlg::~CCommonPageDlg() = default;

int CCommonPageDlg::Message(UINT nID) {
  PageFileDlgHooks& hooks = GetPageFileDlgHooks();
  if (hooks.fnMessage) return hooks.fnMessage(this, nID, MB_OK | MB_ICONWARNING, nullptr);
  return ShowMessageId(this, nID, MB_OK | MB_ICONWARNING);
}

BOOL CCommonPageDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  const CString install = pagefiles::InstallFolder();
  for (int i = 0; i < m_arrUrls.GetSize(); i++) {
    CString url = m_arrUrls[i];
    url.Replace(kInstallMacro, install);
    m_arrUrls[i] = url;
    m_mapNames[m_arrNames[i]] = url;
  }
  m_add.SubclassDlgItem(IDC_ADD, this);
  m_moveUp.SubclassDlgItem(IDC_MOVEUP, this);
  m_moveDown.SubclassDlgItem(IDC_MOVEDOWN, this);
  m_rename.SubclassDlgItem(IDC_RENAME, this);
  m_remove.SubclassDlgItem(IDC_REMOVE, this);
  m_pages.SubclassDlgItem(IDC_PAGES, this);
  m_chosen.SubclassDlgItem(IDC_CHOSEN, this);
  if (m_tips.Create(this)) {
    m_tips.AddWindowTool(&m_moveUp, pagefiles::Text(kTipUp));
    m_tips.AddWindowTool(&m_moveDown, pagefiles::Text(kTipDown));
    m_tips.AddWindowTool(&m_rename, pagefiles::Text(kTipRename));
    m_tips.AddWindowTool(&m_remove, pagefiles::Text(kTipRemove));
  }
  m_moveUp.SetBitmap(kBmpButtons, 16, 16, 3);
  m_moveDown.SetBitmap(kBmpButtons, 16, 16, 4);
  m_rename.SetBitmap(kBmpTools, 16, 16, 3);
  m_remove.SetBitmap(kBmpTools, 16, 16, 1);
  for (CZephIconButton* b : {&m_moveUp, &m_moveDown, &m_rename, &m_remove}) b->SetXButtonStyle(2);
  CBitmap images;
  if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 1) && images.LoadBitmap(kBmpImages))
    m_images.Add(&images, RGB(192, 192, 192));
  m_chosen.SetImageList(&m_images, TVSIL_NORMAL);
  FillTree(pagefiles::PageFolder(), m_root, TVI_ROOT);
  for (int i = 0; i < m_arrNames.GetSize() && !m_arrNames[i].IsEmpty(); i++) m_chosen.InsertItem(m_arrNames[i]);
  UpdateButtons();
  return TRUE;
}

void CCommonPageDlg::FillTree(const CString& strFolder, Node& parent, HTREEITEM hParent) {
  const CString ext = pagefiles::Extension(pagefiles::kPage);
  if (strFolder.IsEmpty() || ext.IsEmpty()) return;
  const CString tail = "." + ext;
  CFileFind find;
  BOOL more = find.FindFile(strFolder + "\\*");
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    const BOOL folder = find.IsDirectory();
    const CString name = find.GetFileName();
    if (!folder && !EndsWithNoCase(name, tail)) continue;
    auto node = std::make_unique<Node>();
    node->strName = folder ? name : name.Left(name.GetLength() - tail.GetLength());
    node->strPath = find.GetFilePath();
    HTREEITEM item = m_pages.InsertItem(node->strName, hParent, TVI_LAST);
    if (!item) continue;
    Node* raw = node.get();
    parent.children.push_back(std::move(node));
    m_nodes[item] = raw;
    if (!folder) continue;
    FillTree(raw->strPath, *raw, item);
    // Folders without page files are left out.
    if (!m_pages.ItemHasChildren(item)) {
      m_nodes.erase(item);
      m_pages.DeleteItem(item);
      parent.children.pop_back();
    }
  }
}

void CCommonPageDlg::UpdateButtons() {
  const HTREEITEM chosen = m_chosen.GetSelectedItem();
  m_add.EnableWindow(m_pages.GetSelectedItem() != nullptr);
  m_moveUp.EnableWindow(chosen && m_chosen.GetPrevSiblingItem(chosen));
  m_moveDown.EnableWindow(chosen && m_chosen.GetNextSiblingItem(chosen));
  m_rename.EnableWindow(chosen != nullptr);
  m_remove.EnableWindow(chosen != nullptr);
}

int CCommonPageDlg::FindName(const CString& strName) const {
  for (int i = 0; i < m_arrNames.GetSize(); i++)
    if (m_arrNames[i].CompareNoCase(strName) == 0) return i;
  return -1;
}

CString CCommonPageDlg::UniqueName(const CString& strTitle) const {
  if (FindName(strTitle) < 0) return strTitle;
  for (int n = 1;; n++) {
    CString name;
    name.Format("%s(%d)", strTitle.GetString(), n);
    if (FindName(name) < 0) return name;
  }
}

void CCommonPageDlg::OnAdd() {
  int count = 0;
  for (HTREEITEM i = m_chosen.GetRootItem(); i; i = m_chosen.GetNextSiblingItem(i)) count++;
  if (count >= kMaxPages) {
    Message(kMsgFull);
    return;
  }
  const HTREEITEM item = m_pages.GetSelectedItem();
  if (!item || m_pages.ItemHasChildren(item)) return;
  auto it = m_nodes.find(item);
  if (it == m_nodes.end()) return;
  const CString path = it->second->strPath;
  m_arrUrls.Add(path);
  CString title = path.Mid(path.ReverseFind('\\') + 1);
  const int dot = title.ReverseFind('.');
  if (dot >= 0) title = title.Left(dot);
  const CString name = UniqueName(title);
  m_arrNames.Add(name);
  m_mapNames[name] = path;
  m_chosen.InsertItem(name);
  UpdateButtons();
}

void CCommonPageDlg::Swap(HTREEITEM a, HTREEITEM b) {
  if (!a || !b) return;
  const CString ta = m_chosen.GetItemText(a), tb = m_chosen.GetItemText(b);
  m_chosen.SetItemText(a, tb);
  m_chosen.SetItemText(b, ta);
  m_chosen.SelectItem(b);
  UpdateButtons();
}

void CCommonPageDlg::OnMoveUp() {
  const HTREEITEM sel = m_chosen.GetSelectedItem();
  if (sel) Swap(sel, m_chosen.GetPrevSiblingItem(sel));
}

void CCommonPageDlg::OnMoveDown() {
  const HTREEITEM sel = m_chosen.GetSelectedItem();
  if (sel) Swap(sel, m_chosen.GetNextSiblingItem(sel));
}

void CCommonPageDlg::OnRename() {
  const HTREEITEM sel = m_chosen.GetSelectedItem();
  if (!sel) return;
  m_strOldName = m_chosen.GetItemText(sel);
  m_chosen.SetFocus();
  m_chosen.EditLabel(sel);
}

void CCommonPageDlg::OnRemove() {
  const HTREEITEM sel = m_chosen.GetSelectedItem();
  if (!sel) return;
  const int at = FindName(m_chosen.GetItemText(sel));
  m_chosen.DeleteItem(sel);
  if (at >= 0) {
    m_arrNames.RemoveAt(at);
    m_arrUrls.RemoveAt(at);
  }
  if (m_hLastClicked == sel) m_hLastClicked = nullptr;
  UpdateButtons();
}

void CCommonPageDlg::OnPagesSelChanged(NMHDR*, LRESULT* pResult) {
  UpdateButtons();
  *pResult = 0;
}

void CCommonPageDlg::OnPagesDblClk(NMHDR*, LRESULT* pResult) {
  CPoint pt;
  ::GetCursorPos(&pt);
  m_pages.ScreenToClient(&pt);
  UINT flags = 0;
  const HTREEITEM hit = m_pages.HitTest(pt, &flags);
  if (hit && (flags & TVHT_ONITEM)) {
    m_pages.SelectItem(hit);
    OnAdd();
  }
  *pResult = 0;
}

void CCommonPageDlg::OnChosenSelChanged(NMHDR*, LRESULT* pResult) {
  UpdateButtons();
  *pResult = 0;
}

void CCommonPageDlg::OnChosenClick(NMHDR*, LRESULT* pResult) {
  CPoint pt;
  ::GetCursorPos(&pt);
  m_chosen.ScreenToClient(&pt);
  UINT flags = 0;
  const HTREEITEM hit = m_chosen.HitTest(pt, &flags);
  m_hLastClicked = hit && (flags & TVHT_ONITEM) ? hit : nullptr;
  m_chosen.SelectItem(m_hLastClicked);
  UpdateButtons();
  *pResult = 0;
}

void CCommonPageDlg::OnChosenBeginEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
  m_strOldName = m_chosen.GetItemText(info->item.hItem);
  *pResult = 0;
}

void CCommonPageDlg::OnChosenEndEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
  *pResult = 0;
  if (!info->item.pszText) return;  // cancelled
  CString text = info->item.pszText;
  text.Trim();
  const HTREEITEM item = info->item.hItem;
  BOOL again = FALSE;
  if (text.IsEmpty()) {
    Message(kMsgEmptyName);
    again = TRUE;
  } else if (!CCheckFileName::IsValidName(m_hWnd, text, 1)) {
    again = TRUE;
  } else {
    for (HTREEITEM i = m_chosen.GetRootItem(); i && !again; i = m_chosen.GetNextSiblingItem(i))
      if (m_chosen.GetItemText(i).CompareNoCase(text) == 0) again = TRUE;
    if (again) Message(kMsgNameTaken);
  }
  if (again) {
    // Editing starts again once this edit has closed.
    PostMessage(kMsgEditAgain, 0, reinterpret_cast<LPARAM>(item));
    return;
  }
  CString url;
  for (const auto& [name, address] : m_mapNames)
    if (name.CompareNoCase(m_strOldName) == 0) {
      url = address;
      break;
    }
  m_mapNames[text] = url;
  const int at = FindName(m_strOldName);
  if (at >= 0) m_arrNames[at] = text;
  m_chosen.SetItemText(item, text);
  *pResult = 1;
}

LRESULT CCommonPageDlg::OnEditAgain(WPARAM, LPARAM lParam) {
  const HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
  for (HTREEITEM i = m_chosen.GetRootItem(); i; i = m_chosen.GetNextSiblingItem(i))
    if (i == item) {
      m_chosen.SetFocus();
      m_chosen.EditLabel(item);
      break;
    }
  return 0;
}

BOOL CCommonPageDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape end a name being edited, not the dialog.
  if (m_chosen.m_hWnd && pagefiles::PassKeyToEdit(pMsg, m_chosen.GetEditControl())) return TRUE;
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}

void CCommonPageDlg::OnOK() {
  m_arrResultNames.RemoveAll();
  CStringArray urls;
  for (HTREEITEM i = m_chosen.GetRootItem(); i && m_arrResultNames.GetSize() < kMaxPages;
       i = m_chosen.GetNextSiblingItem(i)) {
    const CString name = m_chosen.GetItemText(i);
    CString url;
    for (const auto& [key, address] : m_mapNames)
      if (key.CompareNoCase(name) == 0) {
        url = address;
        break;
      }
    m_arrResultNames.Add(name);
    urls.Add(url);
  }
  m_arrUrls.Copy(urls);
  EndDialog(IDOK);
}
