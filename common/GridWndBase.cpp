#include "GridWndBase.h"

#include <DCGuards.h>

#include <algorithm>
#include <cstdlib>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "OffscreenDC.h"

namespace {

// One surface for every grid of the program; it only grows.
COffscreenDC& SharedSurface() {
  static COffscreenDC surface;
  return surface;
}

bool Meets(const RECT& a, const RECT& b) {
  RECT r;
  return ::IntersectRect(&r, &a, &b) != FALSE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGridWndBase, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

// ---- creation and columns

BOOL CGridWndBase::CreateGrid(CWnd* pParent, RECT rect, UINT nID) {
  if (!Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID)) return FALSE;
  m_pColorScheme = GetDrawHelperHooks().fnColorScheme(this);
  return TRUE;
}

BOOL CGridWndBase::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
  return CWnd::PreCreateWindow(cs);
}

int CGridWndBase::AddColumn(const CString& strCaption, int nWidth, BOOL bShown) {
  if (m_nColumnCount >= kMaxColumns) return -1;
  Column& col = m_aColumns[m_nColumnCount];
  col.nWidth = nWidth;
  col.strCaption = strCaption;
  col.bVisible = col.bFullyVisible = TRUE;
  ::SetRectEmpty(&col.rcHeader);
  col.bPressed = FALSE;
  col.bShown = bShown;
  return ++m_nColumnCount;
}

BOOL CGridWndBase::ClearColumns() {
  for (int i = 0; i < m_nColumnCount; i++) {
    m_aColumns[i].nWidth = 0;
    ::SetRectEmpty(&m_aColumns[i].rcHeader);
  }
  m_bLayoutValid = FALSE;
  m_nColumnCount = 0;
  return TRUE;
}

void CGridWndBase::SetColumnText(int nCol, const CString& strText) {
  if (nCol >= 0 && nCol < m_nColumnCount) m_aColumns[nCol].strCaption = strText;
}

BOOL CGridWndBase::GetColumnInfo(int nCol, GRIDCOLUMNINFO* pInfo) const {
  if (!pInfo || nCol < 0 || nCol >= m_nColumnCount) return FALSE;
  const Column& col = m_aColumns[nCol];
  pInfo->nWidth = col.nWidth;
  pInfo->strCaption = col.strCaption;
  pInfo->bVisible = col.bVisible;
  pInfo->rcHeader = col.rcHeader;
  return TRUE;
}

void CGridWndBase::GetColumnWidths(CUIntArray* pWidths) const {
  if (!pWidths) return;
  pWidths->SetSize(m_nColumnCount);
  for (int i = 0; i < m_nColumnCount; i++) pWidths->SetAt(i, static_cast<UINT>(m_aColumns[i].nWidth));
}

BOOL CGridWndBase::SetColumnWidth(int nCol, int nWidth, BOOL bRedraw) {
  if (nCol < 0 || nCol >= kMaxColumns) return FALSE;
  if (nWidth < kMinColumnWidth) {
    m_aColumns[nCol].nWidth = kMinColumnWidth;
    bRedraw = TRUE;
  } else {
    m_aColumns[nCol].nWidth = nWidth;
  }
  if (bRedraw && GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CGridWndBase::SetColumnShown(int nCol, BOOL bShown) {
  if (nCol >= 0 && nCol < kMaxColumns) m_aColumns[nCol].bShown = bShown;
}

BOOL CGridWndBase::IsColumnShown(int nCol) const {
  return nCol >= 0 && nCol < kMaxColumns && m_aColumns[nCol].bShown;
}

BOOL CGridWndBase::SetFixedColumns(int nFixed) {
  if (nFixed < 0) return FALSE;
  m_nFixedColumns = nFixed;
  return TRUE;
}

void CGridWndBase::UpdateLayout() {
  RecalcLayout();
  m_bLayoutValid = TRUE;
}

// ---- layout

int CGridWndBase::ScrollAreaStart() const { return m_nFixedRight; }

int CGridWndBase::HeaderWidth() {
  CRect rc;
  GetHeaderRect(&rc);
  return rc.right;
}

void CGridWndBase::RecalcLayout() {
  CRect rcClient;
  if (GetSafeHwnd()) GetClientRect(&rcClient);
  const int cx = rcClient.Width();
  const int hh = GetHeaderHeight();
  const int nFixed = std::min(m_nFixedColumns, m_nColumnCount);

  int x = 0;
  for (int i = 0; i < nFixed; i++) {
    Column& col = m_aColumns[i];
    if (!col.bShown) {
      ::SetRectEmpty(&col.rcHeader);
      col.bVisible = col.bFullyVisible = FALSE;
      continue;
    }
    int nLeft = x;
    if (col.nWidth > 0) x += col.nWidth;
    col.bVisible = nLeft < cx;
    col.bFullyVisible = x <= cx;
    if (x > cx) x = cx;
    ::SetRect(&col.rcHeader, nLeft, 0, x, hh);
  }
  for (int i = nFixed; i < m_nColumnCount; i++) m_aColumns[i].bVisible = m_aColumns[i].bFullyVisible = FALSE;

  const int nStart = x;
  m_nFixedRight = nStart;
  const int nLimit = cx + 1;

  if (m_nScrollMode == 2) {
    int r = cx;
    for (int i = std::min(m_nLastColumn, m_nColumnCount - 1); i >= m_nFirstColumn && i >= nFixed; i--) {
      Column& col = m_aColumns[i];
      if (!col.bShown) continue;
      int nLeft = r - col.nWidth;
      if (nLeft < nStart) {
        if (r >= nStart) {
          ::SetRect(&col.rcHeader, nStart, 0, r, hh);
          col.bVisible = col.bFullyVisible = TRUE;
        }
        break;
      }
      ::SetRect(&col.rcHeader, nLeft, 0, r, hh);
      col.bVisible = col.bFullyVisible = TRUE;
      r = nLeft;
    }
  } else if (m_nScrollMode == 3) {
    const int nFirst = std::max(m_nFirstColumn, nFixed);
    if (nFirst < m_nColumnCount) {
      int i = nFirst, x3 = nStart;
      if (m_nColumnCount - nFirst - 1 >= 2 && m_nLastColumn > nFirst) {
        Column& first = m_aColumns[nFirst];
        first.bVisible = first.bFullyVisible = TRUE;
        x3 = first.rcHeader.right;
        i = nFirst + 1;
      }
      for (; i < m_nColumnCount; i++) {
        Column& col = m_aColumns[i];
        int nLeft = x3, nRight = x3 + col.nWidth;
        if (nRight > nLimit) {
          if (nLeft > nLimit) {
            ::SetRect(&col.rcHeader, nLeft, 0, nRight, hh);
            col.bVisible = col.bFullyVisible = FALSE;
          } else {
            ::SetRect(&col.rcHeader, nLeft, 0, nLimit, hh);
            col.bVisible = TRUE;
            col.bFullyVisible = FALSE;
          }
          m_nLastColumn = i;
          break;
        }
        ::SetRect(&col.rcHeader, nLeft, 0, nRight, hh);
        col.bVisible = col.bFullyVisible = TRUE;
        x3 = nRight;
      }
    }
  } else if (m_nColumnCount >= 2) {
    int x1 = nStart;
    for (int i = std::max(m_nFirstColumn, nFixed); i < m_nColumnCount; i++) {
      Column& col = m_aColumns[i];
      if (!col.bShown) {
        ::SetRectEmpty(&col.rcHeader);
        continue;
      }
      int nLeft = x1, nRight = x1 + col.nWidth;
      if (nRight > nLimit) {
        if (nLeft > nLimit) {
          ::SetRect(&col.rcHeader, nLeft, 0, nRight, hh);
        } else {
          ::SetRect(&col.rcHeader, nLeft, 0, nLimit, hh);
          col.bVisible = col.bFullyVisible = TRUE;
        }
        break;
      }
      ::SetRect(&col.rcHeader, nLeft, 0, nRight, hh);
      col.bVisible = col.bFullyVisible = TRUE;
      x1 = nRight;
    }
  }
}

BOOL CGridWndBase::GetHeaderRect(RECT* pRect) {
  if (!pRect) return FALSE;
  CRect rcClient;
  if (GetSafeHwnd()) GetClientRect(&rcClient);
  ::SetRect(pRect, 0, 0, rcClient.Width(), GetHeaderHeight());
  return TRUE;
}

BOOL CGridWndBase::GetColumnRect(int nCol, RECT* pRect) {
  if (!pRect || nCol < 0 || nCol >= m_nColumnCount) return FALSE;
  *pRect = m_aColumns[nCol].rcHeader;
  return TRUE;
}

int CGridWndBase::GetHeaderHeight() { return m_bShowHeader ? GetTextHeight() + 6 : 0; }

int CGridWndBase::GetRowHeight() {
  int nText = m_nFixedTextHeight != -1 ? m_nFixedTextHeight : GetTextHeight();
  return nText + 2 * m_nCellPadding + 1;
}

// ---- geometry

int CGridWndBase::GetRowsPerPage(int nHeight) {
  if (!GetSafeHwnd()) return 0;
  int nMode = GetDrawHelperHooks().fnMainFrameMode(this);
  if (nMode < 0) return 0;
  if (nHeight == 0) {
    CRect rc;
    GetClientRect(&rc);
    nHeight = rc.Height();
  }
  int nAvailable = nHeight - GetHeaderHeight() + (nMode == 1 ? 1 : 0);
  int nRowHeight = GetRowHeight();
  if (nRowHeight <= 0) return 0;
  return std::max(0, nAvailable / nRowHeight);
}

BOOL CGridWndBase::GetRowRect(int nRow, RECT* pRect) {
  if (!pRect) return FALSE;
  ::SetRectEmpty(pRect);
  if (nRow < 0 || m_nColumnCount == 0 || nRow >= GetRowsPerPage(0)) return FALSE;
  CRect rcHeader, rcClient;
  GetHeaderRect(&rcHeader);
  GetClientRect(&rcClient);
  int nRowHeight = GetRowHeight();
  int nTop = rcHeader.bottom + nRow * nRowHeight;
  if (nTop > rcClient.bottom) return FALSE;
  int nBottom = nTop + nRowHeight;
  // In full-screen mode 2 the last row may be one pixel taller than the space left.
  int nSlack = GetDrawHelperHooks().fnMainFrameMode(this) == 1 ? 1 : 0;
  if (nBottom > rcClient.bottom + nSlack) return FALSE;
  ::SetRect(pRect, rcHeader.left, nTop, rcHeader.right, nBottom);
  return TRUE;
}

BOOL CGridWndBase::GetCellRect(int nRow, int nCol, RECT* pRect) {
  if (!pRect) return FALSE;
  RECT rcRow, rcCol;
  if (!GetRowRect(nRow, &rcRow) || !GetColumnRect(nCol, &rcCol)) {
    ::SetRectEmpty(pRect);
    return FALSE;
  }
  ::SetRect(pRect, rcCol.left, rcRow.top, rcCol.right, rcRow.bottom);
  return TRUE;
}

BOOL CGridWndBase::IsPointInHeader(int x, int y) {
  CRect rc;
  GetHeaderRect(&rc);
  return rc.PtInRect(CPoint(x, y));
}

BOOL CGridWndBase::HitTest(int x, int y, int* pRow, int* pCol, RECT* pCell) {
  if (pRow) *pRow = -1;
  if (pCol) *pCol = -1;
  if (pCell) ::SetRectEmpty(pCell);
  int hh = GetHeaderHeight();
  int nRowHeight = GetRowHeight();
  if (y < hh || nRowHeight <= 0) return FALSE;
  int nRow = (y - hh) / nRowHeight;
  if (nRow >= GetRowsPerPage(0)) return FALSE;
  for (int i = 0; i < m_nColumnCount; i++) {
    const Column& col = m_aColumns[i];
    if (!col.bVisible || x < col.rcHeader.left || x >= col.rcHeader.right) continue;
    if (pRow) *pRow = nRow;
    if (pCol) *pCol = i;
    if (pCell) ::SetRect(pCell, col.rcHeader.left, hh + nRow * nRowHeight, col.rcHeader.right, hh + (nRow + 1) * nRowHeight);
    return TRUE;
  }
  return FALSE;
}

BOOL CGridWndBase::HitTestColumn(int x, int y, int* pCol, RECT* pRect) {
  if (!IsPointInHeader(x, y)) return FALSE;
  for (int i = 0; i < m_nColumnCount; i++) {
    const Column& col = m_aColumns[i];
    if (!col.bVisible || x < col.rcHeader.left || x >= col.rcHeader.right) continue;
    if (pCol) *pCol = i;
    if (pRect) *pRect = col.rcHeader;
    return TRUE;
  }
  return FALSE;
}

BOOL CGridWndBase::HitTestColumnBorder(int x, int y, int* pCol) {
  if (m_nColumnCount < 1 || !IsPointInHeader(x, y)) return FALSE;
  int nHit = -1;
  for (int i = 0; i < m_nColumnCount && nHit < 0; i++) {
    const Column& col = m_aColumns[i];
    int r = col.rcHeader.right;
    if (col.bVisible && col.bFullyVisible && r - 2 < x && x < r + 2) nHit = i;
  }
  if (nHit < 0) {
    // The column cut by the window's right edge is grabbed just inside it.
    CRect rcClient;
    GetClientRect(&rcClient);
    if (x == rcClient.right - 2) {
      int nSum = 0;
      for (int i = 0; i < m_nColumnCount; i++) {
        if (!m_aColumns[i].bVisible) continue;
        nSum += m_aColumns[i].nWidth;
        if (nSum > rcClient.right) {
          nHit = i;
          break;
        }
      }
    }
  }
  if (nHit < 0) return FALSE;
  m_nResizeColumn = nHit;
  if (pCol) *pCol = nHit;
  return TRUE;
}

// ---- scrolling

BOOL CGridWndBase::SetFirstColumn(int nCol) {
  m_nFirstColumn = nCol;
  RecalcLayout();
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    rc.left = ScrollAreaStart();
    InvalidateRect(&rc, FALSE);
  }
  return TRUE;
}

BOOL CGridWndBase::Scroll(int nCommand) {
  if (nCommand == GRID_SCROLL_PAGERIGHT) {
    if (m_nFirstColumn + 1 >= m_nColumnCount) return FALSE;
    const int nStart = ScrollAreaStart();
    const int nHeaderWidth = HeaderWidth();
    int nSum = nStart, nLast = -1;
    for (int i = m_nFirstColumn; i < m_nColumnCount; i++) {
      const Column& col = m_aColumns[i];
      nSum += i == m_nFirstColumn ? col.rcHeader.right - col.rcHeader.left : col.nWidth;
      if (nSum > nHeaderWidth) {
        nLast = i == m_nFirstColumn ? i + 1 : i;
        break;
      }
    }
    int nNewFirst = m_nFirstColumn;
    if (nLast >= 0) {
      m_nLastColumn = nLast;
      int nBack = 0;
      for (int j = nLast; j >= m_nFirstColumn; j--) {
        nBack += m_aColumns[j].nWidth;
        if (nHeaderWidth - nBack < nStart) {
          nNewFirst = j;
          break;
        }
      }
    }
    return SetFirstColumn(nNewFirst);
  }
  if (nCommand == GRID_SCROLL_STEPLEFT) {
    if (m_nFirstColumn < m_nFixedColumns) return FALSE;
    if (m_nFirstColumn == m_nFixedColumns) {
      RecalcLayout();
      if (GetSafeHwnd()) Invalidate(FALSE);
      return TRUE;
    }
    int nNewFirst = m_nFirstColumn - 1;
    if (m_nFirstColumn < m_nColumnCount) {
      const Column& col = m_aColumns[m_nFirstColumn];
      int nVisible = col.rcHeader.right - col.rcHeader.left;
      // A cut first column that fits whole at the start only shows whole.
      if (nVisible < col.nWidth && ScrollAreaStart() + col.nWidth <= HeaderWidth()) nNewFirst = m_nFirstColumn;
    }
    return SetFirstColumn(nNewFirst);
  }
  return TRUE;
}

void CGridWndBase::ClearHeaderPress() {
  if (m_nPressedColumn >= 0 && m_nPressedColumn < kMaxColumns) m_aColumns[m_nPressedColumn].bPressed = FALSE;
  m_nPressedColumn = -1;
  m_bHeaderPressed = FALSE;
}

// ---- invalidation and printing

void CGridWndBase::InvalidateRow(int nRow, BOOL bWhole) {
  RECT rcRow;
  if (!GetRowRect(nRow, &rcRow)) return;
  if (bWhole) {
    InvalidateRect(&rcRow, FALSE);
    return;
  }
  int nCol = (m_nFixedColumns == 2 && !m_aColumns[0].bVisible) ? 1 : 0;
  const RECT& rcCol = m_aColumns[nCol].rcHeader;
  CRect rc(rcCol.left, rcRow.top, rcCol.right, rcRow.bottom);
  InvalidateRect(&rc, TRUE);
}

void CGridWndBase::InvalidateCell(int nRow, int nCol) {
  RECT rc;
  if (GetCellRect(nRow, nCol, &rc)) InvalidateRect(&rc, FALSE);
}

void CGridWndBase::InvalidateColumn(int nCol) {
  RECT rcCol;
  if (!GetSafeHwnd() || !GetColumnRect(nCol, &rcCol)) return;
  int hh = GetHeaderHeight();
  CRect rc(rcCol.left, hh, rcCol.right, hh + GetRowsPerPage(0) * GetRowHeight());
  InvalidateRect(&rc, FALSE);
}

void CGridWndBase::InvalidateColumnFull(int nCol) {
  RECT rcCol;
  if (!GetSafeHwnd() || !GetColumnRect(nCol, &rcCol)) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  CRect rc(rcCol.left, 0, rcCol.right, rcClient.bottom);
  InvalidateRect(&rc, FALSE);
}

void CGridWndBase::InvalidateColumnHeader(int nCol, BOOL bErase) {
  RECT rcCol;
  if (!GetSafeHwnd() || !GetColumnRect(nCol, &rcCol) || rcCol.left >= rcCol.right) return;
  RECT rcRow;
  const int bottom = GetRowRect(0, &rcRow) ? rcRow.bottom : GetHeaderHeight();
  CRect rc(rcCol.left, 0, rcCol.right, bottom);
  if (!rc.IsRectEmpty()) InvalidateRect(&rc, bErase);
}

void CGridWndBase::InvalidateHeader(BOOL bErase) {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetHeaderRect(&rc);
  InvalidateRect(&rc, bErase);
}

void CGridWndBase::PaintAll(CDC* pDC) {
  if (!pDC || !GetSafeHwnd() || m_aColumns[0].nWidth <= 0) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  DrawBackground(pDC, &rcClient);
  DrawContent(pDC, rcClient);
}

// ---- drawing

void CGridWndBase::DrawContent(CDC* pDC, const RECT& rcClip) {
  CRect rcHeader;
  GetHeaderRect(&rcHeader);
  if (Meets(rcHeader, rcClip)) DrawHeader(&rcHeader, pDC, rcClip);
  for (int r = 0;; r++) {
    CRect rcRow;
    if (!GetRowRect(r, &rcRow)) break;
    if (Meets(rcRow, rcClip)) DrawRow(r, &rcRow, pDC);
  }
}

void CGridWndBase::DrawHeader(RECT* pHeaderRect, CDC* pDC, RECT rcClip) {
  if (!pHeaderRect || !pDC) return;
  if (m_pColorScheme) pDC->FillSolidRect(pHeaderRect, m_pColorScheme->GetColor(50));
  const int nFixed = std::min(m_nFixedColumns, m_nColumnCount);
  auto draw = [&](int i) {
    Column& col = m_aColumns[i];
    if (col.bVisible && Meets(col.rcHeader, rcClip)) DrawColumnHeader(i, &col.rcHeader, pDC);
  };
  for (int i = 0; i < nFixed; i++) draw(i);
  for (int i = std::max(m_nFirstColumn, nFixed); i < m_nColumnCount; i++) draw(i);
}

void CGridWndBase::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC) return;
  for (int i = 0; i < m_nColumnCount; i++) {
    const Column& col = m_aColumns[i];
    if ((i >= m_nFixedColumns && i < m_nFirstColumn) || !col.bVisible) continue;
    if (col.rcHeader.left > pRowRect->right) break;
    CRect rcCell(col.rcHeader.left, pRowRect->top, col.rcHeader.right, pRowRect->bottom);
    DrawCell(nRow, i, &rcCell, pDC);
  }
}

void CGridWndBase::DrawTrackLine(int x, int /*y*/) {
  CWindowDC dc(this);
  CRect rcClient;
  GetClientRect(&rcClient);
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255))) return;
  CPen* pOld = dc.SelectObject(&pen);
  {
    CROP2 rop(&dc, R2_XORPEN);
    if (m_bTrackDrawn) {
      dc.MoveTo(m_nTrackX, 0);
      dc.LineTo(m_nTrackX, rcClient.bottom);
    }
    dc.MoveTo(x, 0);
    dc.LineTo(x, rcClient.bottom);
  }
  dc.SelectObject(pOld);
  m_nTrackX = x;
  m_bTrackDrawn = TRUE;
}

void CGridWndBase::NotifyResizeBegin(int /*nCol*/) { SendNotify(GWN_RESIZESTATE, GetDlgCtrlID(), 1); }

void CGridWndBase::NotifyResizeEnd(int /*nCol*/) { SendNotify(GWN_RESIZESTATE, GetDlgCtrlID(), 0); }

void CGridWndBase::SendNotify(UINT nCode, int nValue2, int nValue3) {
  CWnd* pParent = GetParent();
  if (!pParent || !pParent->GetSafeHwnd()) return;
  GRIDNOTIFY notify{};
  notify.hWndGrid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_hWnd));
  notify.nValue2 = nValue2;
  notify.nValue3 = nValue3;
  pParent->SendMessage(WM_NOTIFY, nCode, reinterpret_cast<LPARAM>(&notify));
}

// ---- messages

BOOL CGridWndBase::OnEraseBkgnd(CDC*) { return TRUE; }

void CGridWndBase::OnPaint() {
  CPaintDC dc(this);
  CRect rcClient;
  GetClientRect(&rcClient);
  CRect rcClip;
  int nRegion = dc.GetClipBox(&rcClip);
  if (rcClip.IsRectEmpty() && nRegion == NULLREGION) return;
  CDC* pDC = &dc;
  CDC* pMem = m_bDoubleBuffer ? SharedSurface().GetDC(rcClient.Width(), rcClient.Height(), FALSE) : nullptr;
  if (pMem) {
    if (rcClip.IsRectEmpty()) rcClip = rcClient;
    pDC = pMem;
  }
  DrawBackground(pDC, &rcClip);
  if (m_aColumns[0].nWidth > 0 && IsWindowVisible()) DrawContent(pDC, rcClip);
  if (pMem) dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), pMem, rcClip.left, rcClip.top, SRCCOPY);
}

void CGridWndBase::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_nScrollMode == 2) m_nScrollMode = 3;
  RecalcLayout();
  Invalidate(FALSE);
  m_cxLast = cx;
  m_cyLast = cy;
}

void CGridWndBase::OnLButtonDown(UINT nFlags, CPoint point) {
  int nCol = -1;
  CRect rc;
  if (m_bAllowResize && HitTestColumnBorder(point.x, point.y, &nCol)) {
    if (!m_bCaptured) {
      SetCapture();
      m_bCaptured = TRUE;
    }
    ::SetCursor(::LoadCursorA(NULL, IDC_SIZEWE));
    m_bResizing = TRUE;
    NotifyResizeBegin(nCol);
  } else if (HitTestColumn(point.x, point.y, &nCol, &rc)) {
    SetCapture();
    m_bCaptured = TRUE;
    m_aColumns[nCol].bPressed = TRUE;
    m_nPressedColumn = nCol;
    m_bHeaderPressed = TRUE;
    InvalidateRect(&rc, FALSE);
  } else {
    int nRow = -1;
    BOOL bHit = HitTest(point.x, point.y, &nRow, &nCol, &rc);
    SendNotify(GWN_ROWCLICK, bHit ? GetDlgCtrlID() : 0, bHit ? nRow : -1);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CGridWndBase::OnMouseMove(UINT nFlags, CPoint point) {
  if (nFlags == MK_LBUTTON && m_bResizing && m_nResizeColumn >= 0 && m_nResizeColumn < m_nColumnCount) {
    int x = std::max<int>(point.x, m_aColumns[m_nResizeColumn].rcHeader.left + kMinColumnWidth);
    DrawTrackLine(x, point.y);
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CGridWndBase::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ::ReleaseCapture();
  }
  if (m_bResizing) {
    m_bResizing = FALSE;
    NotifyResizeEnd(m_nResizeColumn);
    m_nTrackX = point.x;
    if (m_nResizeColumn >= 0 && m_nResizeColumn < m_nColumnCount) {
      int nWidth = point.x - m_aColumns[m_nResizeColumn].rcHeader.left;
      SendNotify(GWN_COLUMNRESIZED, std::max(nWidth, kMinColumnWidth), m_nResizeColumn);
    }
    m_bTrackDrawn = FALSE;
    InvalidateHeader(FALSE);
  }
  if (m_bHeaderPressed && m_nPressedColumn >= 0 && m_nPressedColumn < m_nColumnCount &&
      m_aColumns[m_nPressedColumn].bPressed) {
    Column& col = m_aColumns[m_nPressedColumn];
    col.bPressed = FALSE;
    if (::PtInRect(&col.rcHeader, point))
      SendNotify(GWN_HEADERCLICK, GetDlgCtrlID(), m_nPressedColumn);
    else
      InvalidateRect(&col.rcHeader, FALSE);
  }
  CWnd::OnLButtonUp(nFlags, point);
}

void CGridWndBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int nCol = -1;
  if (HitTestColumnBorder(point.x, point.y, &nCol)) SendNotify(GWN_BORDERDBLCLK, GetDlgCtrlID(), nCol);
  CWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CGridWndBase::OnSetCursor(CWnd*, UINT, UINT) {
  POINT pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  ::SetCursor(::LoadCursorA(NULL, HitTestColumnBorder(pt.x, pt.y, nullptr) ? IDC_SIZEWE : IDC_ARROW));
  return TRUE;
}

void CGridWndBase::OnCancelMode() {
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    if (m_bResizing) {
      // Only a drawn tracking line gives a width; a cancel before any move keeps it.
      if (m_bTrackDrawn && m_nResizeColumn >= 0 && m_nResizeColumn < m_nColumnCount) {
        Column& col = m_aColumns[m_nResizeColumn];
        col.nWidth = std::max(std::abs(m_nTrackX - static_cast<int>(col.rcHeader.left)), kMinColumnWidth);
        Invalidate(FALSE);
      }
      m_bTrackDrawn = FALSE;
      m_bResizing = FALSE;
      NotifyResizeEnd(m_nResizeColumn);
    }
  }
  CWnd::OnCancelMode();
}
