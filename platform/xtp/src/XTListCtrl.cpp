/*
 * Marks a sort column in a list's header, fits the columns to the list's width and sorts its rows
 * by one column. SubclassHeader takes over the header window the list already has and hands it to
 * InitializeHeader. While m_bAutoSize is set, each resize runs AutoSizeColumns. The header also
 * holds columns to a minimum width through reflected notifications, and Sort passes its settings
 * to CompareText in a context.
 */
#include "XTListCtrl.h"

#include <cstdlib>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CXTFlatHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CXTListCtrl, CListCtrl)

void CXTFlatHeaderCtrl::SetSortImage(int nCol, BOOL bAsc) {
  // Both values are stored even without a window. An index that matches no column, such as -1,
  // clears the arrows of all columns.
  m_nSortCol = nCol;
  m_bAscending = bAsc;
  if (!m_hWnd) return;
  const int n = GetItemCount();
  for (int i = 0; i < n; ++i) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    GetItem(i, &item);
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (i == nCol) item.fmt |= bAsc ? HDF_SORTUP : HDF_SORTDOWN;
    SetItem(i, &item);
  }
  Invalidate(FALSE);
}

void CXTFlatHeaderCtrl::InitializeHeader(BOOL bBoldFont) {
  ModifyStyle(0, HDS_FLAT);
  // The handle test makes the bold font once only. It lives in a member because the header goes on
  // using it after this call.
  if (bBoldFont && !m_fontBold.GetSafeHandle()) {
    LOGFONTA lf{};
    CFont* font = GetFont();
    if (font && font->GetLogFont(&lf)) {
      lf.lfWeight = FW_BOLD;
      m_fontBold.CreateFontIndirect(&lf);
      SetFont(&m_fontBold);
    }
  }
  Invalidate(FALSE);
}

BEGIN_MESSAGE_MAP(CXTListCtrl, CListCtrl)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CXTListCtrl::SubclassHeader(BOOL bBoldFont) {
  if (m_flatHeader.m_hWnd) return FALSE;
  HWND header = (HWND)SendMessage(LVM_GETHEADER);
  if (!header || !m_flatHeader.SubclassWindow(header)) return FALSE;
  m_flatHeader.InitializeHeader(bBoldFont);
  return TRUE;
}

void CXTListCtrl::SetAutoSizeColumns(BOOL bAuto) {
  m_bAutoSize = bAuto;
  if (bAuto && m_hWnd) AutoSizeColumns();
}

void CXTListCtrl::AutoSizeColumns() {
  CHeaderCtrl* header = GetHeaderCtrl();
  const int n = header ? header->GetItemCount() : 0;
  if (n <= 0) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0) return;
  std::vector<int> widths(static_cast<size_t>(n));
  long long total = 0;
  // Counting a zero width as 1 keeps total above zero for the division below.
  for (int i = 0; i < n; ++i) total += widths[size_t(i)] = std::max(1, GetColumnWidth(i));
  // Shares by the present widths; the last column takes what rounding leaves.
  int used = 0;
  // Widths of 100, 100 and 100 in a client width of 200 become 66, 66 and 68.
  for (int i = 0; i < n; ++i) {
    const int w = i + 1 < n ? int(widths[size_t(i)] * rc.Width() / total) : rc.Width() - used;
    used += w;
    SetColumnWidth(i, std::max(1, w));
  }
}

void CXTListCtrl::OnSize(UINT nType, int cx, int cy) {
  CListCtrl::OnSize(nType, cx, cy);
  if (m_bAutoSize) AutoSizeColumns();
}

// ---- CXTHeaderCtrl

IMPLEMENT_DYNAMIC(CXTHeaderCtrl, CXTFlatHeaderCtrl)

int CXTHeaderCtrl::HitTest(CPoint ptClient) const {
  if (!m_hWnd) return -1;
  HDHITTESTINFO info{};
  info.pt = ptClient;
  // A hit on a divider also yields an item index but sets another flag, so it gives -1 here.
  const int item = static_cast<int>(::SendMessageA(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  return item >= 0 && (info.flags & HHT_ONHEADER) ? item : -1;
}

BOOL CXTHeaderCtrl::OnTrack(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHEADERA*>(pNMHDR);
  // The width is raised inside the notification's own item, so the base class, called after
  // OnTrack, sees the raised value.
  if (nm && nm->pitem && (nm->pitem->mask & HDI_WIDTH) && nm->pitem->cxy < m_nMinSize) nm->pitem->cxy = m_nMinSize;
  if (pResult) *pResult = 0;
  return FALSE;
}

BOOL CXTHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (message == WM_NOTIFY && nm && (nm->code == HDN_ITEMCHANGINGA || nm->code == HDN_TRACKA)) OnTrack(nm, pResult);
  return CXTFlatHeaderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CXTSortClass

namespace {
struct SortContext {
  CListCtrl* list;
  int column;
  BOOL ascending;
  int type;
};
int CALLBACK CompareText(LPARAM a, LPARAM b, LPARAM data) {
  auto* ctx = reinterpret_cast<SortContext*>(data);
  // SortItemsEx passes row indexes, not item data, so the texts can be read straight from the
  // list.
  const CString ta = ctx->list->GetItemText(static_cast<int>(a), ctx->column);
  const CString tb = ctx->list->GetItemText(static_cast<int>(b), ctx->column);
  int r = 0;
  if (ctx->type == xtSortDecimal) {
    // atof reads a leading number and gives 0 for text without one: "12 KB" sorts as 12, "n/a" as
    // 0.
    const double da = std::atof(ta), db = std::atof(tb);
    r = da < db ? -1 : da > db ? 1 : 0;
  } else {
    r = ta.Compare(tb);
  }
  return ctx->ascending ? r : -r;
}
}  // namespace

BOOL CXTSortClass::Sort(BOOL bAscending, int nType) {
  if (!m_pList || !m_pList->GetSafeHwnd()) return FALSE;
  // ctx can live on the stack because SortItemsEx returns only when the sort is done.
  SortContext ctx{m_pList, m_nColumn, bAscending, nType};
  return m_pList->SortItemsEx(CompareText, reinterpret_cast<DWORD_PTR>(&ctx));
}
