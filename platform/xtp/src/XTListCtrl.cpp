#include "XTListCtrl.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CXTFlatHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CXTListCtrl, CListCtrl)

void CXTFlatHeaderCtrl::SetSortImage(int nCol, BOOL bAsc) {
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
  for (int i = 0; i < n; ++i) total += widths[size_t(i)] = std::max(1, GetColumnWidth(i));
  // Shares by the present widths; the last column takes what rounding leaves.
  int used = 0;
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
