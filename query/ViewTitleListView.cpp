#include "ViewTitleListView.h"

#include <algorithm>
#include <vector>

#include "Order.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeColors.h"

void AutoFitListColumns(CListCtrl* pList) {
  if (!pList || !pList->GetSafeHwnd()) return;
  CHeaderCtrl* header = pList->GetHeaderCtrl();
  if (!header) return;
  CClientDC dc(pList);
  CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  for (int c = 0; c < header->GetItemCount(); ++c) {
    char caption[256] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    header->GetItem(c, &item);
    if (!caption[0]) continue;
    int width = dc.GetTextExtent(caption).cx;
    for (int i = 0; i < pList->GetItemCount(); ++i)
      width = std::max(width, static_cast<int>(dc.GetTextExtent(pList->GetItemText(i, c)).cx));
    pList->SetColumnWidth(c, width + 12);
  }
  dc.SelectObject(old);
}

IMPLEMENT_DYNCREATE(CViewTitleListView, CViewTitleBase)

BEGIN_MESSAGE_MAP(CViewTitleListView, CViewTitleBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CViewTitleListView::CViewTitleListView(UINT nIDTemplate) : CViewTitleBase(nIDTemplate) {}

CViewTitleListView::~CViewTitleListView() = default;

int CViewTitleListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (OnCreateTitle(lpCreateStruct) == -1) return -1;
  if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 0, 0), this, IDC_VIEW_LIST)) return -1;
  return 0;
}

BOOL CViewTitleListView::InitList(const ListColumnDef* pColumns, int nCount) {
  if (!m_list.GetSafeHwnd()) return FALSE;
  m_list.ModifyStyle(LVS_OWNERDRAWFIXED, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  m_list.SetExtendedStyle(0x421);
  if (!m_header.GetSafeHwnd() && m_list.GetHeaderCtrl()) m_header.SubclassWindow(m_list.GetHeaderCtrl()->GetSafeHwnd());
  m_header.SetThemeStyle(4);
  m_header.SetMinSize(10);
  for (int i = 0; pColumns && i < nCount; ++i)
    m_list.InsertColumn(i, CStrUtil::LoadResourceString(pColumns[i].nCaptionID), pColumns[i].nFormat,
                        pColumns[i].nWidth);
  return TRUE;
}

void CViewTitleListView::LayoutList(int cx, int cy) {
  if (!m_list.GetSafeHwnd()) return;
  const int top = GetBodyTop();
  m_list.MoveWindow(0, top, cx, std::max(0, cy - top - GetBottomBarHeight()));
}

void CViewTitleListView::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  LayoutTitleBar(cx);
  LayoutList(cx, cy);
}

int CViewTitleListView::AddListItem(COrder* pRecord) {
  if (!pRecord || !m_list.GetSafeHwnd()) return -1;
  const int at = m_list.InsertItem(m_list.GetItemCount(), pRecord->m_strSymbolID);
  if (at >= 0) m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(pRecord));
  return at;
}

void CViewTitleListView::SortList(int nColumn, BOOL bAscending) {
  m_nSortColumn = nColumn;
  m_bSortAscending = bAscending;
  if (m_header.GetSafeHwnd()) m_header.SetSortImage(nColumn, bAscending);
  if (nColumn < 0) {
    RestoreNaturalOrder();
    return;
  }
  CXTSortClass(&m_list, nColumn).Sort(bAscending);
}

BOOL CViewTitleListView::RestoreNaturalOrder() {
  if (!m_list.GetSafeHwnd()) return FALSE;
  std::vector<COrder*> records;
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (auto* r = reinterpret_cast<COrder*>(m_list.GetItemData(i))) records.push_back(r);
  // A record goes after those of an equal sequence number.
  std::stable_sort(records.begin(), records.end(), [](const COrder* a, const COrder* b) { return a->m_nSeqNo < b->m_nSeqNo; });
  m_list.DeleteAllItems();
  for (COrder* r : records) AddListItem(r);
  return TRUE;
}

void CViewTitleListView::OnHeaderClick(int nColumn) {
  if (nColumn != m_nSortColumn)
    SortList(nColumn, m_header.GetSafeHwnd() && m_header.GetSortedCol() == nColumn ? m_header.GetAscending() : TRUE);
  else if (m_bSortAscending)
    SortList(nColumn, FALSE);
  else
    SortList(-1, TRUE);
}

BOOL CViewTitleListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && m_header.GetSafeHwnd() && nm->hwndFrom == m_header.GetSafeHwnd() &&
      (nm->code == HDN_ITEMCLICKA || nm->code == HDN_ITEMCLICKW))
    OnHeaderClick(reinterpret_cast<NMHEADERA*>(lParam)->iItem);
  if (nm && nm->idFrom == IDC_VIEW_LIST && nm->code == LVN_ITEMCHANGING) {
    if (pResult) *pResult = 0;  // every change is allowed
    return TRUE;
  }
  return CViewTitleBase::OnNotify(wParam, lParam, pResult);
}

void CViewTitleListView::ResetContent() {
  if (m_list.GetSafeHwnd()) {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
      auto* r = reinterpret_cast<COrder*>(m_list.GetItemData(i));
      if (!r) continue;
      if (m_bHoldsPoolKeys) StockMgr()->DelPoolStockKey(r->m_strSymbolID);
      delete r;
    }
    m_list.DeleteAllItems();
  }
  m_nSortColumn = -1;
  m_bSortAscending = TRUE;
  if (m_header.GetSafeHwnd()) m_header.SetSortImage(-1, TRUE);
}

void CViewTitleListView::OnDestroy() {
  ResetContent();
  CViewTitleBase::OnDestroy();
}

LRESULT CViewTitleListView::OnPaintView() { return PaintBuffered(TRUE, GetColor(6), GetColor(4)); }

LRESULT CViewTitleListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM && lParam) {
    CClientDC dc(this);
    // 1.2 times one full-width character.
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
        static_cast<UINT>(dc.GetTextExtent("國").cy * 12 / 10);
    return 1;
  }
  return CViewTitleBase::WindowProc(message, wParam, lParam);
}
