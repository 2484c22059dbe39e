/*
 * Asks for bookmark names, reorders categories and files a new bookmark into a chosen folder. The
 * dialogs share CheckBookmarkName for what the user types, and a refused name keeps the dialog
 * open with the focus back in the edit field. The order dialog works on its own copy of the store
 * and writes it on OK, while the add dialog inserts straight into the document node behind the
 * selected tree item.
 */
#include "BookmarkDialogs.h"

#include <CheckFileName.h>

#include "BookmarkLog.h"

namespace {

using bookmark_detail::LoadText;
using bookmark_detail::Log;

enum { kEditName = 1121, kPrompt = 1141, kTree = 1281, kUp = 1101, kDown = 1102, kList = 1202 };

}  // namespace

// The checks run from cheap to specific and stop at the first failure, so the user sees one
// complaint at a time. The limit itself is already too long: a name of exactly
// kMaxBookmarkNameBytes is refused.
BOOL CheckBookmarkName(CWnd* pOwner, const CString& strName) {
  if (strName.IsEmpty()) {
    ShowBookmarkMessage(pOwner, 62989);
    return FALSE;
  }
  if (!CCheckFileName::IsValidName(pOwner ? pOwner->GetSafeHwnd() : NULL, strName, 1)) return FALSE;
  if (strName.GetLength() >= kMaxBookmarkNameBytes) {
    ShowBookmarkMessage(pOwner, 62988);
    return FALSE;
  }
  return TRUE;
}

BOOL AskBookmarkName(CWnd* pOwner, CString& strName, int nMode) {
  const BookmarkServices& s = GetBookmarkServices();
  // An installed askName callback replaces the dialog completely, including its name check.
  if (s.askName) return s.askName(pOwner, strName, nMode);
  CBookmarkNameDlg dlg(pOwner, strName, nMode);
  if (dlg.DoModal() != IDOK) return FALSE;
  strName = dlg.GetName();
  return TRUE;
}

// Cancelling the name prompt returns an empty element and leaves nPos untouched.
CBookmarkElement NewBookmarkCategory(int& nPos, BOOL bAppend, CWnd* pOwner) {
  CString name;
  if (!AskBookmarkName(pOwner, name, 0)) return {};
  return AddBookmarkCategory(name, nPos, bAppend, pOwner);
}

BOOL LoadBookmarkImages(CImageList& images) {
  CBitmap bmp;
  if (!bmp.LoadBitmap(25349)) {
    Log()(16).Write("Bookmarks - bitmap 25349 is missing");
    return FALSE;
  }
  if (!images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 0)) return FALSE;
  // Magenta pixels become the transparent mask. Add returns the index of the first new image, or
  // -1 on failure, so 0 is a success.
  return images.Add(&bmp, RGB(255, 0, 255)) >= 0;
}

// ---- name dialog

CBookmarkNameDlg::CBookmarkNameDlg(CWnd* pParent, LPCSTR lpszName, int nMode)
    : CDialog(IDD, pParent), m_strName(lpszName ? lpszName : ""), m_nMode(nMode) {}

BOOL CBookmarkNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  static const UINT titles[] = {62931, 62932, 62933, 62934, 62935, 62936};
  static const UINT prompts[] = {62938, 62937, 62939, 62937, 62938, 62939};
  // The mode indexes both tables, so a value outside 0 to 5 falls back to 0.
  const int mode = m_nMode >= 0 && m_nMode < 6 ? m_nMode : 0;
  SetWindowText(LoadText(titles[mode]));
  SetDlgItemText(kPrompt, LoadText(prompts[mode]));
  SetDlgItemText(kEditName, m_strName);
  if (CWnd* pEdit = GetDlgItem(kEditName)) {
    GotoDlgCtrl(pEdit);
    pEdit->SendMessage(EM_SETSEL, 0, -1);
  }
  return FALSE;  // the focus was set
}

void CBookmarkNameDlg::OnOK() {
  CString name;
  GetDlgItemText(kEditName, name);
  // Trimmed before the check, so a name of blanks counts as empty and is refused.
  name.Trim();
  if (!CheckBookmarkName(this, name)) {
    if (CWnd* pEdit = GetDlgItem(kEditName)) GotoDlgCtrl(pEdit);
    return;
  }
  m_strName = name;
  EndDialog(IDOK);
}

// ---- category order

BEGIN_MESSAGE_MAP(CBookmarkCategoryOrderDlg, CDialog)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
  ON_LBN_SELCHANGE(kList, OnSelChange)
END_MESSAGE_MAP()

CBookmarkCategoryOrderDlg::CBookmarkCategoryOrderDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // The whole store is loaded as a working copy; moves change only this copy, and Cancel simply
  // drops it.
  LoadBookmarkStore(m_store);
}

BOOL CBookmarkCategoryOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(kList, this);
  Fill(m_nCurrent >= 0 && m_nCurrent < m_store.GetCount() ? m_nCurrent : 0);
  return TRUE;
}

// SetCurSel sends no LBN_SELCHANGE, so the buttons have to be updated here by hand. Move uses list
// positions as category indexes, so the list box has to keep the order of insertion.
void CBookmarkCategoryOrderDlg::Fill(int nSelect) {
  m_list.ResetContent();
  for (int i = 0; i < m_store.GetCount(); i++) {
    const int at = m_list.AddString(m_store.m_arrCategories[size_t(i)].m_strName);
    m_list.SetItemData(at, DWORD_PTR(i));
  }
  if (nSelect >= 0 && nSelect < m_store.GetCount()) m_list.SetCurSel(nSelect);
  UpdateButtons();
}

void CBookmarkCategoryOrderDlg::UpdateButtons() {
  // Without a selection this is -1 and both buttons go grey; with three entries and the first
  // selected, only Down is enabled.
  const int sel = m_list.GetCurSel();
  if (CWnd* p = GetDlgItem(kUp)) p->EnableWindow(sel > 0);
  if (CWnd* p = GetDlgItem(kDown)) p->EnableWindow(sel >= 0 && sel < m_list.GetCount() - 1);
}

void CBookmarkCategoryOrderDlg::Move(int nDelta) {
  const int sel = m_list.GetCurSel();
  const int to = sel + nDelta;
  if (sel < 0 || to < 0 || to >= m_store.GetCount()) return;
  std::swap(m_store.m_arrCategories[size_t(sel)], m_store.m_arrCategories[size_t(to)]);
  // m_nCurrent follows its category, not its position: moving entry 2 up to 1 turns a current
  // index of 2 into 1, and one of 1 into 2.
  if (m_nCurrent == sel)
    m_nCurrent = to;
  else if (m_nCurrent == to)
    m_nCurrent = sel;
  Fill(to);
}

void CBookmarkCategoryOrderDlg::OnUp() { Move(-1); }
void CBookmarkCategoryOrderDlg::OnDown() { Move(1); }
void CBookmarkCategoryOrderDlg::OnSelChange() { UpdateButtons(); }

void CBookmarkCategoryOrderDlg::OnOK() {
  // A failed save leaves the dialog open with the new order still in it.
  if (!SaveBookmarkStore(m_store, this)) return;
  EndDialog(IDOK);
}

// ---- quick add

BEGIN_MESSAGE_MAP(CBookmarkAddDlg, CDialog)
  ON_NOTIFY(TVN_SELCHANGEDA, kTree, OnSelChanged)
  ON_NOTIFY(TVN_ITEMEXPANDEDA, kTree, OnItemExpanded)
END_MESSAGE_MAP()

CBookmarkAddDlg::CBookmarkAddDlg(int nCategory, LPCSTR lpszTitle, LPCSTR lpszUrl, CWnd* pParent)
    : CDialog(IDD, pParent), m_nCategory(nCategory), m_strTitle(lpszTitle ? lpszTitle : ""),
      m_strUrl(lpszUrl ? lpszUrl : "") {}

void CBookmarkAddDlg::InsertFolders(const CBookmarkFolderNode& node, HTREEITEM hParent) {
  for (const auto& sub : node.m_arrChildren) {
    HTREEITEM h = m_tree.InsertItem(sub->m_strName, 3, 3, hParent);
    // The item holds a bare pointer to a node owned by m_root's tree, so that tree must not be
    // reloaded or freed while the control is in use.
    m_tree.SetItemData(h, reinterpret_cast<DWORD_PTR>(sub.get()));
    InsertFolders(*sub, h);
  }
}

BOOL CBookmarkAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tree.SubclassDlgItem(kTree, this);
  if (LoadBookmarkImages(m_images)) m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  // A title already filed in the category gets the first free "(n)".
  if (BookmarkTextExists(m_strTitle, m_nCategory)) {
    const CString base = m_strTitle;
    // Each try is built from the untouched base, so "News" goes to "News(1)" and then "News(2)",
    // not "News(1)(2)".
    for (int n = 1;; n++) {
      m_strTitle.Format("%s(%d)", (LPCSTR)base, n);
      if (!BookmarkTextExists(m_strTitle, m_nCategory)) break;
    }
  }
  SetDlgItemText(kEditName, m_strTitle);
  if (LoadBookmarkFolderTree(m_nCategory, m_root)) {
    HTREEITEM hRoot = m_tree.InsertItem(m_root.m_strName, 3, 3, TVI_ROOT);
    m_tree.SetItemData(hRoot, reinterpret_cast<DWORD_PTR>(&m_root));
    InsertFolders(m_root, hRoot);
    m_tree.Expand(hRoot, TVE_EXPAND);
    // The root is the target until another folder is selected. If the folder tree cannot be
    // loaded, m_parent stays unset and OnOK adds nothing.
    m_parent = m_root.m_element;
  }
  if (CWnd* pEdit = GetDlgItem(kEditName)) {
    GotoDlgCtrl(pEdit);
    pEdit->SendMessage(EM_SETSEL, 0, -1);
  }
  return FALSE;
}

void CBookmarkAddDlg::OnSelChanged(NMHDR*, LRESULT* pResult) {
  HTREEITEM h = m_tree.GetSelectedItem();
  if (h) {
    auto* node = reinterpret_cast<CBookmarkFolderNode*>(m_tree.GetItemData(h));
    if (node) m_parent = node->m_element;
  }
  *pResult = 0;
}

void CBookmarkAddDlg::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* tv = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
  const int image = (tv->action & TVE_EXPAND) ? 4 : 3;
  m_tree.SetItemImage(tv->itemNew.hItem, image, image);
  *pResult = 0;
}

void CBookmarkAddDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The base class's OnInitDialog also comes through here to fill the controls; OnInitDialog sets
  // the title itself, so only the saving direction has work to do.
  if (!pDX->m_bSaveAndValidate) return;
  CString title;
  GetDlgItemText(kEditName, title);
  title.Trim();
  m_bValid = CheckBookmarkName(this, title);
  if (m_bValid) m_strTitle = title;
}

void CBookmarkAddDlg::OnOK() {
  // A bad name does not make UpdateData fail, it only clears m_bValid, so both have to be tested.
  if (!UpdateData(TRUE) || !m_bValid) {
    if (CWnd* pEdit = GetDlgItem(kEditName)) GotoDlgCtrl(pEdit);
    return;
  }
  if (!m_parent || m_strTitle.IsEmpty() || m_strUrl.IsEmpty()) return;
  int children = 0;
  // Only element children count towards the limit; comments and text nodes in the document do not.
  // A folder already holding kMaxBookmarkEntries takes no more.
  for (pugi::xml_node n = m_parent.node.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) children++;
  if (children >= kMaxBookmarkEntries) {
    ShowBookmarkMessage(GetParent(), 62926);
    return;
  }
  // Tested again because the user may have edited the free title proposed at the start. The test
  // covers the category, not just the chosen folder.
  if (BookmarkTextExists(m_strTitle, m_nCategory)) {
    ShowBookmarkMessage(this, 62927);
    return;
  }
  if (!IsBookmarkElement(m_parent.node, "FOLDER") && !IsBookmarkElement(m_parent.node, "CATEGORY")) return;
  if (!AddBookmarkItemToNode(*m_parent.pDoc, m_parent.node, EscapeBookmarkUrl(m_strUrl), m_strTitle)) return;
  EndDialog(IDOK);
}
