/*
 * Shows the user page numbers with their page names and lets the user assign or clear a page for
 * each. Row r stands for number kFirstUserNo + r throughout, so rows must stay in number order
 * without gaps. Changes go straight into the page number map; OnInitDialog keeps a copy first,
 * OnCancel puts it back, and OnOK saves the map and then reports the change. Choosing a page,
 * showing the table and the application mode come from hooks shared by all instances.
 */
#include "PageNoList.h"

#include "PageNoMap.h"

// Zero means that no size has been kept yet. OnDestroy stores the window size here and the next
// dialog opens with it.
CSize CPageNoListDlg::s_size(0, 0);

PageNoListHooks& CPageNoListDlg::Hooks() {
  static PageNoListHooks hooks;
  return hooks;
}

// Replaces the whole set, so a hook left empty in the new one is switched off. Each use checks its
// hook before calling it.
void CPageNoListDlg::SetHooks(PageNoListHooks hooks) { Hooks() = std::move(hooks); }

BEGIN_MESSAGE_MAP(CPageNoListDlg, CXTResizeDialog)
  ON_BN_CLICKED(IDC_ASSIGN, OnAssign)
  ON_BN_CLICKED(IDC_CLEAR, OnClear)
  ON_BN_CLICKED(IDC_TABLE, OnTable)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
  ON_NOTIFY(LVN_KEYDOWN, IDC_LIST, OnListKeyDown)
END_MESSAGE_MAP()

CPageNoListDlg::CPageNoListDlg(CWnd* pParent, CPageNoMap* pMap)
    : CXTResizeDialog(IDD, pParent), m_pMap(pMap ? pMap : &g_PageNoMap) {}

BOOL CPageNoListDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  m_assign.SubclassDlgItem(IDC_ASSIGN, this);
  m_clear.SubclassDlgItem(IDC_CLEAR, this);
  m_assign.SetBitmap(kBitmap, 16, 16, 11, RGB(0xC0, 0xC0, 0xC0));
  m_clear.SetBitmap(kBitmap, 16, 16, 12, RGB(0xC0, 0xC0, 0xC0));
  m_bModified = FALSE;
  // Cancel puts these back, so no later save writes what was given up.
  m_saved.assign(CPageNoMap::kCount - CPageNoMap::kFirstUserNo, CString());
  // Numbers without a user page keep an empty string, and OnCancel hands that back to clear
  // anything assigned meanwhile.
  for (int n = CPageNoMap::kFirstUserNo; n < CPageNoMap::kCount; ++n) {
    CString url, name;
    if (m_pMap->IsUserPageSet(n) && m_pMap->Lookup(n, url, name)) m_saved[n - CPageNoMap::kFirstUserNo] = url;
  }

  SetResize(IDC_ASSIGN, SZ_TOP_RIGHT);
  SetResize(IDC_CLEAR, SZ_TOP_RIGHT);
  SetResize(IDC_LIST, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(IDC_TABLE, SZ_BOTTOM_RIGHT);
  SetResize(IDOK, SZ_BOTTOM_RIGHT);
  SetResize(IDCANCEL, SZ_BOTTOM_RIGHT);
  // Comes after the SetResize calls, so the controls follow to the restored size, and before the
  // columns are measured against the list's width.
  if (s_size.cx > 0 && s_size.cy > 0) {
    SetWindowPos(nullptr, 0, 0, s_size.cx, s_size.cy, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
  }

  CRect rc;
  m_list.GetClientRect(&rc);
  CString head;
  head.LoadString(kIdsNumber);
  m_list.InsertColumn(0, head, LVCFMT_LEFT, rc.Width() / 3);
  head.LoadString(kIdsName);
  // A list 320 wide gets columns of 106 and 194, which leaves 20 free.
  m_list.InsertColumn(1, head, LVCFMT_LEFT, rc.Width() - rc.Width() / 3 - 20);
  const int mode = Hooks().fnAppMode ? Hooks().fnAppMode() : 0;
  for (int n = CPageNoMap::kFirstUserNo; n < CPageNoMap::kCount; ++n) {
    CString number;
    number.Format("%d", n);
    const int row = m_list.InsertItem(n - CPageNoMap::kFirstUserNo, number);
    // The row is already inserted at this point, so a reserved number in mode 0 shows without a
    // name and the later rows still match their numbers.
    if (CPageNoMap::IsReservedNo(n) && mode == 0) continue;
    CString url, name;
    if (m_pMap->Lookup(n, url, name)) m_list.SetItemText(row, 1, name);
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  UpdateButtons(0);
  return TRUE;
}

// Clear is enabled by the name shown in the row, so the text must be updated before this is
// called. A row out of range, such as -1 from OnClear with nothing selected, leaves the button as
// it is.
void CPageNoListDlg::UpdateButtons(int nRow) {
  if (nRow < 0 || nRow >= m_list.GetItemCount()) return;
  if (CWnd* clear = GetDlgItem(IDC_CLEAR)) clear->EnableWindow(!m_list.GetItemText(nRow, 1).IsEmpty());
}

void CPageNoListDlg::ShowRow(int nRow) {
  CString url, name;
  m_pMap->Lookup(nRow + CPageNoMap::kFirstUserNo, url, name);
  m_list.SetItemText(nRow, 1, name);
}

// Assigns to the first selected row, or to row 0 without a selection. Cancelling the choice or an
// empty path changes nothing.
void CPageNoListDlg::OnAssign() {
  if (m_list.GetItemCount() <= 0) return;
  CString path;
  if (!Hooks().fnChoosePage || Hooks().fnChoosePage(this, path) != IDOK || path.IsEmpty()) return;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  const int row = pos ? m_list.GetNextSelectedItem(pos) : 0;
  m_pMap->SetUserPage(row + CPageNoMap::kFirstUserNo, path);
  ShowRow(row);
  UpdateButtons(row);
  m_bModified = TRUE;
}

// Clears all selected rows, unlike OnAssign, which takes one.
void CPageNoListDlg::OnClear() {
  int last = -1;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  while (pos) {
    const int row = m_list.GetNextSelectedItem(pos);
    m_pMap->SetUserPage(row + CPageNoMap::kFirstUserNo, "");
    m_list.SetItemText(row, 1, "");
    m_bModified = TRUE;
    last = row;
  }
  UpdateButtons(last);
}

void CPageNoListDlg::OnTable() {
  if (Hooks().fnShowTable) Hooks().fnShowTable(this);
}

// The hook runs when something was changed and the map was saved; after a failed save it is not
// called.
void CPageNoListDlg::OnOK() {
  CXTResizeDialog::OnOK();
  if (m_bModified && m_pMap->Save() && Hooks().fnNumbersChanged) Hooks().fnNumbersChanged();
}

// Writes back every number, whether or not it was changed. The map is not saved here.
void CPageNoListDlg::OnCancel() {
  for (size_t i = 0; i < m_saved.size(); ++i)
    m_pMap->SetUserPage(static_cast<int>(i) + CPageNoMap::kFirstUserNo, m_saved[i]);
  CXTResizeDialog::OnCancel();
}

void CPageNoListDlg::OnListClick(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  // A click outside the items comes with index -1 and is ignored.
  if (item->iItem >= 0 && item->iItem < m_list.GetItemCount()) UpdateButtons(item->iItem);
  *pResult = 0;
}

void CPageNoListDlg::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  int row = pos ? m_list.GetNextSelectedItem(pos) : 0;
  const int last = m_list.GetItemCount() - 1;
  // The notification arrives before the list moves its selection, so the target row is worked out
  // from the key. At the first or last row it stays put.
  if (key->wVKey == VK_UP && row > 0) --row;
  else if (key->wVKey == VK_DOWN && row < last) ++row;
  UpdateButtons(row);
  *pResult = 0;
}

void CPageNoListDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  // A size message can arrive before OnInitDialog has attached the list, when there are no columns
  // to adjust.
  if (::IsWindow(m_list.GetSafeHwnd())) {
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  }
  Invalidate();
}

// Runs after both OK and Cancel, so the size is kept either way.
void CPageNoListDlg::OnDestroy() {
  CRect rc;
  GetWindowRect(&rc);
  s_size = rc.Size();
  CXTResizeDialog::OnDestroy();
}
