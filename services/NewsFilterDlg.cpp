/*
 * Lets the user edit a copy of the news bar's settings: font, row count and two check-box trees
 * that filter by provider and by category. OnInitDialog loads the provider set, fills the controls
 * from m_settings and builds both trees; OnOK reads them back and closes only if every filter that
 * is switched on has at least one key. The tree items hold pointers into the record vectors, so a
 * vector must stay alive and unchanged while its tree is in use. The static fill and collect
 * methods work on trees and vectors handed in by the caller.
 */
#include "NewsFilterDlg.h"

#include "FontMgr2.h"
#include "ResText.h"

namespace {

CString Field(const char* p, size_t n) {
  // The field may fill its whole width without a terminating zero, so the length is bounded by n.
  CString s(p, int(strnlen(p, n)));
  s.TrimRight();  // category codes are blank-padded
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CNewsFilterDlg, CDialog)
  ON_MESSAGE(WM_CHECKTREE_CHANGED, OnTreeChecked)
  ON_BN_CLICKED(CNewsFilterDlg::kIdByProvider, OnByProvider)
  ON_BN_CLICKED(CNewsFilterDlg::kIdByCategory, OnByCategory)
END_MESSAGE_MAP()

CNewsFilterDlg::CNewsFilterDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The item data is an untyped pointer, so bCategory must match the tree: it alone decides which
// record type is read. An item without data gives an empty key.
CString CNewsFilterDlg::KeyOf(const CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory) {
  const DWORD_PTR data = tree.GetItemData(hItem);
  if (!data) return CString();
  if (bCategory) {
    const auto* rec = reinterpret_cast<const NewsCategoryRec*>(data);
    return Field(rec->code, sizeof(rec->code));
  }
  const auto* rec = reinterpret_cast<const NewsProviderRec*>(data);
  return Field(rec->code, sizeof(rec->code));
}

// Goes depth first, an item's children before its next sibling, and returns the first match with
// case ignored.
HTREEITEM CNewsFilterDlg::FindKey(CCheckTreeCtrl& tree, HTREEITEM hFirst, LPCSTR lpszKey, BOOL bCategory) {
  for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
    if (KeyOf(tree, h, bCategory).CompareNoCase(lpszKey) == 0) return h;
    if (HTREEITEM child = FindKey(tree, tree.GetChildItem(h), lpszKey, bCategory)) return child;
  }
  return NULL;
}

BOOL CNewsFilterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The members must be attached to the dialog's controls before any call below uses them.
  m_face.SubclassDlgItem(kIdFace, this);
  m_size.SubclassDlgItem(kIdSize, this);
  m_rows.SubclassDlgItem(kIdRows, this);
  m_providers.SubclassDlgItem(kIdProviders, this);
  m_categories.SubclassDlgItem(kIdCategories, this);
  for (CCheckTreeCtrl* tree : {&m_providers, &m_categories}) {
    tree->SetFont(GetFont());
    tree->InitImageList();
  }
  m_set.LoadFromProxy();
  if (CFontMgr2* fonts = GetFontMgr2()) {
    CString name, value;
    const CMapStringToString& faces = fonts->GetFontFaceMap();
    for (POSITION pos = faces.GetStartPosition(); pos;) {
      faces.GetNextAssoc(pos, name, value);
      // The list shows the map's value, or its key when the value is empty.
      m_face.AddString(value.IsEmpty() ? name : value);
    }
  }
  for (int n = CNewsBarModeData::kMinRows; n <= CNewsBarModeData::kMaxRows; ++n) {
    CString text;
    text.Format("%d", n);
    m_rows.AddString(text);
  }
  // Works only while the list keeps the order of insertion: index 0 is kMinRows, and each further
  // index is one row more. OnOK reverses the same sum.
  m_rows.SetCurSel(m_settings.m_nRows - CNewsBarModeData::kMinRows);
  CheckDlgButton(kIdByProvider, m_settings.m_bFilterProvider ? BST_CHECKED : BST_UNCHECKED);
  FillProviderTree(m_providers, m_set, m_providerRecs, m_settings.arProvider);
  CheckDlgButton(kIdByCategory, m_settings.m_bFilterCategory ? BST_CHECKED : BST_UNCHECKED);
  FillCategoryTree(m_categories, m_set, m_categoryRecs, m_settings.arCat);
  m_size.FillSizes();
  m_size.SelectSize(m_settings.GetFontSize());
  // The settings' face, else the program's default face.
  CString face = m_settings.GetTextFontFace();
  if (face.IsEmpty() || m_face.FindStringExact(-1, face) < 0)
    face = GetFontMgr2() ? CString(GetFontMgr2()->GetTextFace()) : CString();
  // If the default face is not listed either, the search gives -1 and nothing is selected; OnOK
  // then leaves the face in the settings as it was.
  m_face.SetCurSel(m_face.FindStringExact(-1, face));
  return TRUE;
}

void CNewsFilterDlg::FillProviderTree(CCheckTreeCtrl& tree, const CNewsProviderSet& set,
                                      std::vector<NewsProviderRec>& records, const CStringArray& checked) {
  // The items go first because they point into the records cleared next.
  tree.DeleteAllItems();
  records.clear();
  // All records are collected before the first item is made: push_back may move the vector's
  // storage, which would leave earlier item pointers dangling.
  for (int i = 0; i < set.GetProviderCount(); ++i) {
    NewsProviderRec rec{};
    if (set.GetProvider(i, rec)) records.push_back(rec);
  }
  for (NewsProviderRec& rec : records) {
    HTREEITEM item = tree.InsertItem(Field(rec.name, sizeof(rec.name)));
    tree.SetItemData(item, DWORD_PTR(&rec));
    tree.SetItemCheckState(item, CCheckTreeCtrl::kUnchecked);
  }
  // A checked key that matches no item is skipped, so it is also absent when the keys are
  // collected again.
  for (int i = 0; i < checked.GetSize(); ++i)
    if (HTREEITEM item = FindKey(tree, tree.GetRootItem(), checked[i], FALSE))
      tree.SetItemCheckState(item, CCheckTreeCtrl::kChecked);
}

std::vector<int> CNewsFilterDlg::CategoryParents(const std::vector<NewsCategoryRec>& records) {
  std::vector<int> parents(records.size(), -1);
  std::vector<size_t> top;  // the top-level records in the order they stand
  for (size_t i = 0; i < records.size(); ++i)
    if (Field(records[i].parent, sizeof(records[i].parent)).IsEmpty()) top.push_back(i);
  // A child goes under its parent wherever that stands: the search goes on
  // from the last parent found, then from the top; only an orphan goes to the top level.
  size_t last = 0;
  // Only records in top can be parents. With A at the top level, B under A, C under an unknown X
  // and D under C, the result is -1, 0, -1, 2: C is added to top as an orphan, and D then finds it
  // there.
  for (size_t i = 0; i < records.size(); ++i) {
    const CString key = Field(records[i].parent, sizeof(records[i].parent));
    if (key.IsEmpty()) continue;
    const size_t n = top.size();
    for (size_t k = 0; k < n; ++k) {
      // Goes once round the list: with last 2 and n 4 it tries 2, 3, 0, 1. Children listed
      // together under one parent thus match at the first try.
      const size_t at = (last + k) % n;
      const NewsCategoryRec& candidate = records[top[at]];
      if (Field(candidate.code, sizeof(candidate.code)).CompareNoCase(key) == 0) {
        parents[i] = int(top[at]);
        last = at;
        break;
      }
    }
    // Appended only after its own search, so an orphan can be the parent of records after it but
    // not of itself.
    if (parents[i] < 0) top.push_back(i);
  }
  return parents;
}

void CNewsFilterDlg::FillCategoryTree(CCheckTreeCtrl& tree, const CNewsProviderSet& set,
                                      std::vector<NewsCategoryRec>& records, const CStringArray& checked) {
  tree.DeleteAllItems();
  records.clear();
  for (int i = 0; i < set.GetCategoryCount(); ++i) {
    NewsCategoryRec rec{};
    if (set.GetCategory(i, rec)) records.push_back(rec);
  }
  std::vector<HTREEITEM> items(records.size(), NULL);
  auto add = [&](size_t i, HTREEITEM parent) {
    NewsCategoryRec& rec = records[i];
    items[i] = tree.InsertItem(Field(rec.name, sizeof(rec.name)), parent);
    tree.SetItemData(items[i], DWORD_PTR(&rec));
    tree.SetItemCheckState(items[i], CCheckTreeCtrl::kUnchecked);
  };
  const std::vector<int> parents = CategoryParents(records);
  // Records without a parent key get their items first. A parent found by CategoryParents is
  // either one of these or an orphan that stands earlier, so its item exists when the second loop
  // needs it.
  for (size_t i = 0; i < records.size(); ++i)
    if (Field(records[i].parent, sizeof(records[i].parent)).IsEmpty()) add(i, TVI_ROOT);
  for (size_t i = 0; i < records.size(); ++i)
    if (!items[i]) add(i, parents[i] >= 0 ? items[size_t(parents[i])] : TVI_ROOT);
  for (int i = 0; i < checked.GetSize(); ++i)
    if (HTREEITEM item = FindKey(tree, tree.GetRootItem(), checked[i], TRUE))
      tree.SetItemCheckState(item, CCheckTreeCtrl::kChecked);
  // A checked parent whose children are not all checked shows as partly checked.
  for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
    // Looking at the root items is enough: CategoryParents never puts a child under another child,
    // so the tree has at most two levels.
    if (tree.GetItemCheckState(h) != CCheckTreeCtrl::kChecked || !tree.GetChildItem(h)) continue;
    for (HTREEITEM c = tree.GetChildItem(h); c; c = tree.GetNextSiblingItem(c))
      if (tree.GetItemCheckState(c) != CCheckTreeCtrl::kChecked) {
        tree.SetItemCheckState(h, CCheckTreeCtrl::kPartial);
        break;
      }
  }
}

// wParam is the control id of the tree and a nonzero lParam ticks the filter box that belongs to
// it.
LRESULT CNewsFilterDlg::OnTreeChecked(WPARAM wParam, LPARAM lParam) {
  if (int(wParam) == kIdProviders) CheckDlgButton(kIdByProvider, lParam ? BST_CHECKED : BST_UNCHECKED);
  if (int(wParam) == kIdCategories) CheckDlgButton(kIdByCategory, lParam ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

void CNewsFilterDlg::OnByProvider() {
  // Clearing the box unchecks the whole tree; ticking it checks nothing, so OnOK has to catch a
  // filter without keys.
  if (IsDlgButtonChecked(kIdByProvider) != BST_CHECKED) m_providers.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

void CNewsFilterDlg::OnByCategory() {
  if (IsDlgButtonChecked(kIdByCategory) != BST_CHECKED) m_categories.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

void CNewsFilterDlg::CollectKeys(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory, CStringArray& keys) {
  for (HTREEITEM h = hItem; h; h = tree.GetNextSiblingItem(h)) {
    const int state = tree.GetItemCheckState(h);
    // A partly checked category is kept so that its key is in the list next time; FillCategoryTree
    // then checks it and turns it back to partly checked.
    if (state == CCheckTreeCtrl::kChecked || (bCategory && state == CCheckTreeCtrl::kPartial))
      keys.Add(KeyOf(tree, h, bCategory));
    CollectKeys(tree, tree.GetChildItem(h), bCategory, keys);
  }
}

void CNewsFilterDlg::CollectTreeKeys(CCheckTreeCtrl& tree, BOOL bCategory, CStringArray& keys) {
  keys.RemoveAll();
  // KeyOf reads through the item pointers, so the records must still exist here.
  CollectKeys(tree, tree.GetRootItem(), bCategory, keys);
}

void CNewsFilterDlg::OnOK() {
  const int rows = m_rows.GetCurSel();
  // No selection counts as the first entry, which is kMinRows.
  m_settings.m_nRows = (rows < 0 ? 0 : rows) + CNewsBarModeData::kMinRows;
  m_settings.SetFontSize(m_size.GetSelectedSize());
  const int face = m_face.GetCurSel();
  if (face >= 0) {
    CString text;
    m_face.GetLBText(face, text);
    m_settings.SetTextFontFace(text);
  }
  const BOOL byProvider = IsDlgButtonChecked(kIdByProvider) == BST_CHECKED;
  const BOOL byCategory = IsDlgButtonChecked(kIdByCategory) == BST_CHECKED;
  CStringArray providers, categories;
  CollectTreeKeys(m_providers, FALSE, providers);
  CollectTreeKeys(m_categories, TRUE, categories);
  // When both filters lack keys, the provider message is shown. The dialog stays open and the
  // filter settings are still unchanged; they are stored only after this check.
  if ((byProvider && providers.IsEmpty()) || (byCategory && categories.IsEmpty())) {
    AfxMessageBox(LoadText(byProvider && providers.IsEmpty() ? kIdsNoProvider : kIdsNoCategory), MB_OK | MB_ICONWARNING);
    return;
  }
  m_settings.m_bFilterProvider = byProvider;
  m_settings.SetProviders(providers);
  m_settings.m_bFilterCategory = byCategory;
  m_settings.SetCategories(categories);
  CDialog::OnOK();
}
