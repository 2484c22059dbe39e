#include "UserForm.h"

#include <cstring>

#include "ResText.h"

IMPLEMENT_DYNCREATE(CUserForm, CXTResizeDialog)
IMPLEMENT_DYNAMIC(CSizedListCtrl, CXTListCtrl)

CUserForm::CUserForm(UINT nIDTemplate, CWnd* pParent)
    : CXTResizeDialog(nIDTemplate, pParent, 0), m_nIDTemplate(nIDTemplate) {}

BOOL CUserForm::CreatePage(CWnd* pParent) { return Create(m_nIDTemplate, pParent); }

BOOL CUserForm::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  return TRUE;
}

// ---- the sortable list

BEGIN_MESSAGE_MAP(CSizedListCtrl, CXTListCtrl)
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHeaderClick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHeaderClick)
  ON_NOTIFY(NM_RCLICK, 0, OnHeaderRClick)
END_MESSAGE_MAP()

void CSizedListCtrl::InitColumns(const UINT* pStringIDs, int nCount, BOOL bCheckBoxes) {
  for (int i = 0; i < nCount; ++i) InsertColumn(i, LoadText(pStringIDs[i]), LVCFMT_LEFT, 80);
  SetExtendedStyle(bCheckBoxes ? 0x505 : 0x501);
}

BOOL CSizedListCtrl::SubclassHeader(BOOL bAutoSize) {
  const BOOL ok = CXTListCtrl::SubclassHeader(FALSE);
  SetAutoSizeColumns(bAutoSize);
  return ok;
}

namespace {

struct SortContext {
  CListCtrl* list;
  int column;
  BOOL ascending;
};

int CALLBACK CompareRowTexts(LPARAM first, LPARAM second, LPARAM context) {
  const SortContext& c = *reinterpret_cast<const SortContext*>(context);
  const int order = std::strcmp(c.list->GetItemText(int(first), c.column), c.list->GetItemText(int(second), c.column));
  return c.ascending ? order : -order;
}

}  // namespace

void CSizedListCtrl::SortByColumn(int nColumn, BOOL bAscending) {
  m_nSortColumn = nColumn;
  m_bAscending = bAscending;
  SortContext context{this, nColumn, bAscending};
  SortItemsEx(CompareRowTexts, DWORD_PTR(&context));
  if (CXTFlatHeaderCtrl* header = GetFlatHeaderCtrl()) header->SetSortImage(nColumn, bAscending);
}

void CSizedListCtrl::OnHeaderClick(NMHDR* pNMHDR, LRESULT* pResult) {
  const int column = reinterpret_cast<NMHEADERA*>(pNMHDR)->iItem;
  *pResult = 0;
  if (column < 0) return;
  // The same column turns the direction; another starts ascending.
  SortByColumn(column, column == m_nSortColumn ? !m_bAscending : TRUE);
}

void CSizedListCtrl::OnHeaderRClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || pNMHDR->hwndFrom != header->m_hWnd) return;
  HDHITTESTINFO hit{};
  ::GetCursorPos(&hit.pt);
  header->ScreenToClient(&hit.pt);
  const int column = header->HitTest(&hit);
  // A right click sorts in the list's present direction.
  if (column >= 0) SortByColumn(column, m_bAscending);
}
