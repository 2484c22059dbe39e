/*
 * Draws the list itself and lets a click on a colour cell edit that cell through a popup. The item
 * text is the only store of a cell's colour: drawing and reading parse it, and a choice rewrites
 * it. OnLButtonDown leads to OpenColorPopup, which records the pending cell; the popup later
 * reports by message, and OnColorChosen or OnColorClosed ends that pending state and tells the
 * parent. Columns must exist before they are marked as colour columns.
 */
#include "FlagListCtrl.h"

#include "MyXTColorPopup.h"
#include "XTPColorManager.h"

IMPLEMENT_DYNAMIC(CFlagListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CFlagListCtrl, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_ZEPH_COLOR_SELENDOK, OnColorChosen)
  ON_MESSAGE(WM_ZEPH_COLOR_CLOSEUP, OnColorClosed)
END_MESSAGE_MAP()

CFlagListCtrl::CFlagListCtrl() : m_nThumbWidth(::GetSystemMetrics(SM_CXHTHUMB)) {}

CFlagListCtrl::~CFlagListCtrl() = default;

BOOL CFlagListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  // The view type bits are cleared first because report view is one value of that field, not an
  // independent flag; a leftover bit would select another view.
  cs.style &= ~(LVS_TYPEMASK | LVS_SMALLICON);
  cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
  return CListCtrl::PreCreateWindow(cs);
}

BOOL CFlagListCtrl::SetColorColumn(int nCol) {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  // Sized to the present column count, with new entries 0; marks set earlier are kept when columns
  // have been added since.
  if (static_cast<int>(m_colorColumns.size()) < GetColumnCount()) m_colorColumns.resize(GetColumnCount(), 0);
  m_colorColumns[nCol] = 1;
  return TRUE;
}

BOOL CFlagListCtrl::IsColorColumn(int nCol) const {
  return nCol >= 0 && nCol < static_cast<int>(m_colorColumns.size()) && m_colorColumns[nCol] != 0;
}

BOOL CFlagListCtrl::SetColorTable(int nCount, const COLORREF* pColors, COLORREF clrDefault) {
  if (nCount <= 0 || !pColors) return FALSE;
  // The colours are copied, so the caller's array need not outlive the call.
  m_colors.assign(pColors, pColors + nCount);
  m_clrDefault = clrDefault;
  return TRUE;
}

// The cell arguments are ignored here: all cells share one table, and an override can give a cell
// its own. The returned pointer refers to m_colors and lasts only until the next SetColorTable.
BOOL CFlagListCtrl::GetColorTable(int, int, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) {
  if (m_colors.empty()) return FALSE;
  nCount = static_cast<int>(m_colors.size());
  pColors = m_colors.data();
  clrDefault = m_clrDefault;
  return TRUE;
}

BOOL CFlagListCtrl::GetPendingCell(int& nRow, int& nCol) const {
  // Both outputs are written even when the answer is FALSE, and are then -1.
  nRow = m_nPendingRow;
  nCol = m_nPendingCol;
  return m_nPendingRow >= 0 && m_nPendingCol >= 0;
}

CString CFlagListCtrl::ColorToText(COLORREF clr) {
  CString text;
  // Red comes first in the text, although it is the low byte of a COLORREF: RGB(255, 128, 0) gives
  // "FF8000".
  text.Format("%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
  return text;
}

COLORREF CFlagListCtrl::TextToColor(LPCSTR lpszText) {
  // The value returned for short text equals kWhiteBlack, so DrawItem shows an empty colour cell
  // as white and black halves, while GetCellColor reports it as having no colour.
  if (!lpszText || strlen(lpszText) < 6) return static_cast<COLORREF>(-1);
  // Upper-case digits only; anything else counts as 0.
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  int v[3];
  // For "FF8000" the pairs give 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
  for (int i = 0; i < 3; ++i) v[i] = digit(lpszText[2 * i]) * 16 + digit(lpszText[2 * i + 1]);
  return RGB(v[0], v[1], v[2]);
}

void CFlagListCtrl::SetCellColor(int nRow, int nCol, COLORREF clr) {
  if (IsColorColumn(nCol)) SetItemText(nRow, nCol, ColorToText(clr));
}

BOOL CFlagListCtrl::GetCellColor(int nRow, int nCol, COLORREF& clr) {
  if (!IsColorColumn(nCol)) return FALSE;
  const CString text = GetItemText(nRow, nCol);
  if (text.IsEmpty()) return FALSE;
  const COLORREF c = TextToColor(text);
  if (c == static_cast<COLORREF>(-1)) return FALSE;
  clr = c;
  return TRUE;
}

int CFlagListCtrl::GetColumnCount() {
  CHeaderCtrl* pHeader = GetHeaderCtrl();
  return pHeader && pHeader->m_hWnd ? pHeader->GetItemCount() : 0;
}

// Drawing, hit testing and popup placement all use this rectangle, so a change here moves the
// three together.
CRect CFlagListCtrl::GetCellRect(int nRow, int nCol) {
  CRect rc;
  GetSubItemRect(nRow, nCol, LVIR_BOUNDS, rc);
  // The first column's bounds are the whole row: its own width counts.
  if (nCol == 0) rc.right = rc.left + GetColumnWidth(0);
  rc.left += 1;
  rc.bottom -= 4;
  return rc;
}

// Sends the control its present size as if it had just changed, without SWP_NOSIZE, so that it
// works out its layout again while the window stays put.
void CFlagListCtrl::RelayoutScrollBars() {
  CRect rc;
  GetWindowRect(&rc);
  WINDOWPOS wp = {};
  wp.hwnd = m_hWnd;
  wp.cx = rc.Width();
  wp.cy = rc.Height();
  wp.flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;  // 534
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

void CFlagListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight += 4; }

void CFlagListCtrl::DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr) {
  const struct {
    COLORREF special, left, right;
  } kHalves[] = {{kWhiteBlack, RGB(255, 255, 255), RGB(0, 0, 0)},
                 {kRedGreen, RGB(255, 0, 0), RGB(0, 255, 0)},
                 {kGreenRed, RGB(0, 255, 0), RGB(255, 0, 0)}};
  for (const auto& h : kHalves) {
    if (clr != h.special) continue;
    CRect left = rc, right = rc;
    // An odd width gives the spare pixel to the right half: 7 splits into 3 and 4.
    left.right = right.left = rc.left + rc.Width() / 2;
    pDC->FillSolidRect(&left, h.left);
    pDC->FillSolidRect(&right, h.right);
    return;
  }
  pDC->FillSolidRect(&rc, clr);
}

void CFlagListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int nRow = static_cast<int>(lpDrawItemStruct->itemID);
  pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
  const BOOL bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
  const int nCols = GetColumnCount();
  for (int nCol = 0; nCol < nCols; ++nCol) {
    CRect rc = GetCellRect(nRow, nCol);
    // The highlight follows the row last clicked, held in m_nCurrentRow, and not the item's
    // selected state.
    if (nRow == m_nCurrentRow) pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    if (IsColorColumn(nCol)) {
      CRect cell = rc;
      cell.DeflateRect(1, 1);
      pDC->Draw3dRect(&cell, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
      // The drop-down mark: a triangle 8 wide and 4 high in the thumb-wide end.
      CRect drop = cell;
      drop.left = drop.right - m_nThumbWidth;
      const COLORREF clrMark = GetXtremeColor(bDisabled ? 16 : 18);
      const int x0 = drop.left + (drop.Width() - 8) / 2, y0 = drop.top + (drop.Height() - 4) / 2;
      // The four lines are 8, 6, 4 and 2 pixels wide, each starting one pixel further right, so
      // the triangle points down.
      for (int i = 0; i < 4; ++i) pDC->FillSolidRect(x0 + i, y0 + i, 8 - 2 * i, 1, clrMark);
      CRect swatch = cell;
      swatch.right = drop.left;
      swatch.DeflateRect(2, 2);
      DrawSwatch(pDC, swatch, TextToColor(GetItemText(nRow, nCol)));
      // Grown by one pixel after the fill, so the black frame lies around the colour and not over
      // it.
      swatch.InflateRect(1, 1);
      pDC->FrameRect(&swatch, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
    } else {
      LVCOLUMNA col = {};
      col.mask = LVCF_FMT;
      GetColumn(nCol, &col);
      UINT align = DT_LEFT;
      if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) align = DT_CENTER;
      if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) align = DT_RIGHT;
      const CString text = GetItemText(nRow, nCol);
      pDC->SetBkMode(TRANSPARENT);
      pDC->DrawText(text, &rc, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
}

void CFlagListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CListCtrl::OnLButtonDown(nFlags, point);
  LVHITTESTINFO hit = {};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem != m_nCurrentRow) {
    // RedrawItems only invalidates, so both rows are painted later, when m_nCurrentRow already
    // holds the new row. A click that hits no item sets it to -1 and removes the highlight.
    if (m_nCurrentRow >= 0) RedrawItems(m_nCurrentRow, m_nCurrentRow);
    if (hit.iItem >= 0) RedrawItems(hit.iItem, hit.iItem);
    m_nCurrentRow = hit.iItem;
  }
  if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEM) || !IsColorColumn(hit.iSubItem)) return;
  CRect cell = GetCellRect(hit.iItem, hit.iSubItem);
  // The same inset as the frame in DrawItem: a click on the cell's outer edge selects the row but
  // opens no popup.
  cell.DeflateRect(1, 1);
  if (cell.PtInRect(point)) OpenColorPopup(hit.iItem, hit.iSubItem);
}

void CFlagListCtrl::OpenColorPopup(int nRow, int nCol) {
  int nCount = 0;
  const COLORREF* pColors = nullptr;
  COLORREF clrDefault = 0;
  if (!IsColorColumn(nCol) || !GetColorTable(nRow, nCol, nCount, pColors, clrDefault)) return;
  CRect rc = GetCellRect(nRow, nCol);
  rc.DeflateRect(1, 1);
  ClientToScreen(&rc);
  // GetCellColor leaves this untouched for a cell without a colour, so the popup then starts from
  // black.
  COLORREF clrCurrent = 0;
  GetCellColor(nRow, nCol, clrCurrent);
  CMyXTColorPopup* pPopup = NewColorPopup();
  // A popup that was not created has no window to close and so is deleted here; after success it
  // owns itself.
  if (!pPopup->Create(rc, this, 64, clrCurrent, clrDefault, pColors, nCount)) {
    delete pPopup;
    return;
  }
  // Recorded only once the popup exists, since its messages carry no cell and OnColorChosen relies
  // on this pair.
  m_nPendingRow = nRow;
  m_nPendingCol = nCol;
  pPopup->SetFocus();
}

CMyXTColorPopup* CFlagListCtrl::NewColorPopup() { return new CMyXTColorPopup; }

void CFlagListCtrl::NotifyParent(UINT nCode) {
  // Shaped like a standard control notification: control id in the low word, code in the high
  // word, list handle in lParam.
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CFlagListCtrl::OnColorChosen(WPARAM wParam, LPARAM) {
  // With no pending cell the message is dropped, and the parent hears nothing.
  if (m_nPendingRow >= 0 && m_nPendingCol >= 0) {
    const int nRow = m_nPendingRow;
    m_nChosenRow = nRow;
    m_nChosenCol = m_nPendingCol;
    SetCellColor(nRow, m_nPendingCol, static_cast<COLORREF>(wParam));
    RedrawItems(nRow, nRow);
    UpdateWindow();
    // Cleared before the parent is told, so a popup opened from its handler keeps its own pending
    // cell. The parent finds the finished cell through GetChosenCell.
    ClearPendingCell();
    NotifyParent(WM_ZEPH_COLOR_SELENDOK);
  }
  return 0;
}

LRESULT CFlagListCtrl::OnColorClosed(WPARAM, LPARAM) {
  ClearPendingCell();
  NotifyParent(WM_ZEPH_COLOR_CLOSEUP);
  return 0;
}
