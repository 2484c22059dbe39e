#include "NewsFilterDlg.h"

#include "FontMgr2.h"
#include "ResText.h"

namespace {

CString Field(const char* p, size_t n) {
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

CString CNewsFilterDlg::KeyOf(const CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory) const {
  const DWORD_PTR data = tree.GetItemData(hItem);
  if (!data) return CString();
  if (bCategory) {
    const auto* rec = reinterpret_cast<const NewsCategoryRec*>(data);
    return Field(rec->code, sizeof(rec->code));
  }
  const auto* rec = reinterpret_cast<const NewsProviderRec*>(data);
  return Field(rec->code, sizeof(rec->code));
}

HTREEITEM CNewsFilterDlg::FindKey(CCheckTreeCtrl& tree, HTREEITEM hFirst, LPCSTR lpszKey, BOOL bCategory) const {
  for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
    if (KeyOf(tree, h, bCategory).CompareNoCase(lpszKey) == 0) return h;
    if (HTREEITEM child = FindKey(tree, tree.GetChildItem(h), lpszKey, bCategory)) return child;
  }
  return NULL;
}

BOOL CNewsFilterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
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
      m_face.AddString(value.IsEmpty() ? name : value);
    }
  }
  for (int n = CNewsBarModeData::kMinRows; n <= CNewsBarModeData::kMaxRows; ++n) {
    CString text;
    text.Format("%d", n);
    m_rows.AddString(text);
  }
  m_rows.SetCurSel(m_settings.m_nRows - CNewsBarModeData::kMinRows);
  CheckDlgButton(kIdByProvider, m_settings.m_bFilterProvider ? BST_CHECKED : BST_UNCHECKED);
  FillProviders();
  CheckDlgButton(kIdByCategory, m_settings.m_bFilterCategory ? BST_CHECKED : BST_UNCHECKED);
  FillCategories();
  m_size.FillSizes();
  m_size.SelectSize(m_settings.GetFontSize());
  // The settings' face, else the program's default face.
  CString face = m_settings.GetTextFontFace();
  if (face.IsEmpty() || m_face.FindStringExact(-1, face) < 0)
    face = GetFontMgr2() ? CString(GetFontMgr2()->GetTextFace()) : CString();
  m_face.SetCurSel(m_face.FindStringExact(-1, face));
  return TRUE;
}

void CNewsFilterDlg::FillProviders() {
  m_providerRecs.clear();
  for (int i = 0; i < m_set.GetProviderCount(); ++i) {
    NewsProviderRec rec{};
    if (m_set.GetProvider(i, rec)) m_providerRecs.push_back(rec);
  }
  for (NewsProviderRec& rec : m_providerRecs) {
    HTREEITEM item = m_providers.InsertItem(Field(rec.name, sizeof(rec.name)));
    m_providers.SetItemData(item, DWORD_PTR(&rec));
    m_providers.SetItemCheckState(item, CCheckTreeCtrl::kUnchecked);
  }
  for (int i = 0; i < m_settings.arProvider.GetSize(); ++i)
    if (HTREEITEM item = FindKey(m_providers, m_providers.GetRootItem(), m_settings.arProvider[i], FALSE))
      m_providers.SetItemCheckState(item, CCheckTreeCtrl::kChecked);
}

std::vector<int> CNewsFilterDlg::CategoryParents(const std::vector<NewsCategoryRec>& records) {
  std::vector<int> parents(records.size(), -1);
  std::vector<size_t> top;  // the top-level records in the order they stand
  for (size_t i = 0; i < records.size(); ++i)
    if (Field(records[i].parent, sizeof(records[i].parent)).IsEmpty()) top.push_back(i);
  // A child goes under its parent wherever that stands: the search goes on
  // from the last parent found, then from the top; only an orphan goes to the top level.
  size_t last = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const CString key = Field(records[i].parent, sizeof(records[i].parent));
    if (key.IsEmpty()) continue;
    const size_t n = top.size();
    for (size_t k = 0; k < n; ++k) {
      const size_t at = (last + k) % n;
      const NewsCategoryRec& candidate = records[top[at]];
      if (Field(candidate.code, sizeof(candidate.code)).CompareNoCase(key) == 0) {
        parents[i] = int(top[at]);
        last = at;
        break;
      }
    }
    if (parents[i] < 0) top.push_back(i);
  }
  return parents;
}

void CNewsFilterDlg::FillCategories() {
  m_categoryRecs.clear();
  for (int i = 0; i < m_set.GetCategoryCount(); ++i) {
    NewsCategoryRec rec{};
    if (m_set.GetCategory(i, rec)) m_categoryRecs.push_back(rec);
  }
  std::vector<HTREEITEM> items(m_categoryRecs.size(), NULL);
  auto add = [&](size_t i, HTREEITEM parent) {
    NewsCategoryRec& rec = m_categoryRecs[i];
    items[i] = m_categories.InsertItem(Field(rec.name, sizeof(rec.name)), parent);
    m_categories.SetItemData(items[i], DWORD_PTR(&rec));
    m_categories.SetItemCheckState(items[i], CCheckTreeCtrl::kUnchecked);
  };
  const std::vector<int> parents = CategoryParents(m_categoryRecs);
  for (size_t i = 0; i < m_categoryRecs.size(); ++i)
    if (Field(m_categoryRecs[i].parent, sizeof(m_categoryRecs[i].parent)).IsEmpty()) add(i, TVI_ROOT);
  for (size_t i = 0; i < m_categoryRecs.size(); ++i)
    if (!items[i]) add(i, parents[i] >= 0 ? items[size_t(parents[i])] : TVI_ROOT);
  for (int i = 0; i < m_settings.arCat.GetSize(); ++i)
    if (HTREEITEM item = FindKey(m_categories, m_categories.GetRootItem(), m_settings.arCat[i], TRUE))
      m_categories.SetItemCheckState(item, CCheckTreeCtrl::kChecked);
  // A checked parent whose children are not all checked shows as partly checked.
  for (HTREEITEM h = m_categories.GetRootItem(); h; h = m_categories.GetNextSiblingItem(h)) {
    if (m_categories.GetItemCheckState(h) != CCheckTreeCtrl::kChecked || !m_categories.GetChildItem(h)) continue;
    for (HTREEITEM c = m_categories.GetChildItem(h); c; c = m_categories.GetNextSiblingItem(c))
      if (m_categories.GetItemCheckState(c) != CCheckTreeCtrl::kChecked) {
        m_categories.SetItemCheckState(h, CCheckTreeCtrl::kPartial);
        break;
      }
  }
}

LRESULT CNewsFilterDlg::OnTreeChecked(WPARAM wParam, LPARAM lParam) {
  if (int(wParam) == kIdProviders) CheckDlgButton(kIdByProvider, lParam ? BST_CHECKED : BST_UNCHECKED);
  if (int(wParam) == kIdCategories) CheckDlgButton(kIdByCategory, lParam ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

void CNewsFilterDlg::OnByProvider() {
  if (IsDlgButtonChecked(kIdByProvider) != BST_CHECKED) m_providers.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

void CNewsFilterDlg::OnByCategory() {
  if (IsDlgButtonChecked(kIdByCategory) != BST_CHECKED) m_categories.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

void CNewsFilterDlg::CollectKeys(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory, CStringArray& keys) const {
  for (HTREEITEM h = hItem; h; h = tree.GetNextSiblingItem(h)) {
    const int state = tree.GetItemCheckState(h);
    if (state == CCheckTreeCtrl::kChecked || (bCategory && state == CCheckTreeCtrl::kPartial))
      keys.Add(KeyOf(tree, h, bCategory));
    CollectKeys(tree, tree.GetChildItem(h), bCategory, keys);
  }
}

void CNewsFilterDlg::OnOK() {
  const int rows = m_rows.GetCurSel();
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
  CollectKeys(m_providers, m_providers.GetRootItem(), FALSE, providers);
  CollectKeys(m_categories, m_categories.GetRootItem(), TRUE, categories);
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
