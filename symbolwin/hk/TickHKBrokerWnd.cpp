/*
 * Paints the two sides of a broker queue next to each other, either as a grid of numbers with tips
 * or as a list of numbers with names, and handles scrolling, the mode button and printing.
 * Relayout runs on a size or mode change in a fixed order: counts, captions, cells, scroll bar,
 * button, as later steps use the results of earlier ones. Painting takes the first row from the
 * scroll bar, so the bar's position is what counts between paints. The grid's paint also fills
 * m_tips, which the tip handlers look up by index.
 */
#include "TickHKBrokerWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "HKBoxCells.h"
#include "TickModeData.h"
#include "ToolTipNeedText.h"

IMPLEMENT_DYNCREATE(CTickHKBrokerWnd, CTickBATableHKDataWnd)

BEGIN_MESSAGE_MAP(CTickHKBrokerWnd, CTickBATableHKDataWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_VSCROLL()
  ON_COMMAND(CTickHKBrokerWnd::kButtonID, OnModeButton)
  ON_COMMAND(CTickHKBrokerWnd::kGridCmd, OnGridMode)
  ON_COMMAND(CTickHKBrokerWnd::kListCmd, OnListMode)
  ON_UPDATE_COMMAND_UI(CTickHKBrokerWnd::kGridCmd, OnUpdateGridMode)
  ON_UPDATE_COMMAND_UI(CTickHKBrokerWnd::kListCmd, OnUpdateListMode)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {

constexpr int kBarWidth = 16;
constexpr int kTipChars = 80;

// An 's' in the text marks a separator row, which is drawn in its side's caption colour instead of
// the plain one.
bool IsSeparator(const CString& s) { return s.Find('s') >= 0; }

}  // namespace

CTickHKBrokerWnd::CTickHKBrokerWnd() = default;

int CTickHKBrokerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickBATableHKDataWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  CColorScheme* pScheme = GetColorScheme();
  const int style = pScheme ? std::max(0, pScheme->GetStyle()) : 0;
  if (!m_wndScroll.Create(WS_CHILD | WS_VISIBLE | 0x300, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return -1;
  if (!m_btnMode.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0), this, kButtonID))
    return -1;
  // Each list holds one 16 x 16 image, the normal one first; the grey 127 is the mask colour and
  // turns transparent. Returning -1 on a failure makes the window's creation fail.
  for (int i = 0; i < 2; i++) {
    CBitmap bmp;
    if (!m_images[i].Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1) || !bmp.LoadBitmap(kFirstBitmap + static_cast<UINT>(i)) ||
        m_images[i].Add(&bmp, RGB(127, 127, 127)) < 0)
      return -1;
  }
  const CSize size(16, 16);
  HICON normal = m_images[0].ExtractIcon(0), active = m_images[1].ExtractIcon(0);
  const BOOL iconed = m_btnMode.SetIcon2(size, normal) && m_btnMode.SetActiveIcon(size, active, normal);
  // The button keeps its own copies.
  if (normal) ::DestroyIcon(normal);
  if (active) ::DestroyIcon(active);
  if (!iconed) return -1;
  m_btnMode.SetStyle(2);
  m_btnMode.SetTakeFocus(FALSE);
  m_btnMode.ShowWindow(SW_SHOW);
  return m_tip.Create(this) ? 0 : -1;
}

// ---- layout

int CTickHKBrokerWnd::CharHeight(CDC* pDC, int nRole) { return std::max(0, GetCharHeight(pDC, nRole, FALSE, FALSE)); }

// The longer side decides, since one scroll bar and one first row serve both sides.
int CTickHKBrokerWnd::GetEntryCount() const {
  return static_cast<int>(std::max(GetRows(0).GetSize(), GetRows(1).GetSize()));
}

void CTickHKBrokerWnd::PlaceScrollBar() {
  CRect r;
  GetClientRect(&r);
  r.top += 1;
  r.right -= 1;
  r.bottom -= 1;
  if (m_wndScroll.GetSafeHwnd()) m_wndScroll.MoveWindow(r.right - kBarWidth, r.top, kBarWidth, r.Height());
  // This is a first place, left of the bar; PlaceButton moves the button once it is known whether
  // the bar shows.
  if (m_btnMode.GetSafeHwnd()) m_btnMode.MoveWindow(r.right - 32, r.top + 2, 16, 16);
}

void CTickHKBrokerWnd::CalcRowCount(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  m_nSpacing = 0;
  const int hd = CharHeight(pDC, 1), hc = CharHeight(pDC, 0);
  const int b = client.top + hc;
  // m_nRows keeps its former value when the caption does not fit or the digit font has no height;
  // the latter would also divide by zero below.
  if (client.bottom < b || hd <= 0) return;
  // The bottom 24 pixels stay free of rows. In a low box this puts u above b, and the clamp below
  // turns the negative count into 0.
  const int u = client.bottom - 24;
  int rowHeight = hd;
  if ((u - b) / hd > kRows) {
    // With room for more than kRows rows the count stays at kRows and the surplus is spread: a
    // surplus of three times kRows pixels makes each row 3 pixels higher.
    m_nSpacing = (u - hd * kRows - b) / kRows;
    rowHeight = hd + m_nSpacing;
  }
  m_nRows = std::clamp((u - b) / rowHeight, 0, kRows);
}

void CTickHKBrokerWnd::CalcColumnCount(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  int w = 0;
  if (CFont* pFont = GetRoleFont(1, FALSE)) {
    CFont* pOld = pDC->SelectObject(pFont);
    w = pDC->GetTextExtent("0000").cx;
    pDC->SelectObject(pOld);
  }
  // The 5 pixels of padding keep the divisor positive even without a font. A client 200 wide and a
  // text 28 wide give 100 / 33 = 3 columns, before the cap at kColumns.
  m_nColumns = std::min(client.Width() / 2 / (w + 5), kColumns);
}

void CTickHKBrokerWnd::CalcHeaderRects(CDC* pDC) {
  CRect inner;
  GetClientRect(&inner);
  inner.left += 3;
  inner.top += 3;
  inner.bottom -= 3;
  inner.right -= 18;
  // NeedsScrollBar reads the row and column counts, so they have to be calculated before the
  // captions. For a client 200 wide without a bar the span is 3 to 182 and its middle 92, so the
  // bid caption runs from 3 to 89 and the ask caption from 95 to 182, clear of the button.
  const int right = inner.right - (NeedsScrollBar() ? kBarWidth : 0);
  const int m = inner.left + (right - inner.left) / 2;
  const int bottom = inner.top + CharHeight(pDC, 0);
  m_rcBidCaption.SetRect(inner.left, inner.top, m - 3, bottom);
  m_rcAskCaption.SetRect(m + 3, inner.top, right, bottom);
}

void CTickHKBrokerWnd::CalcGridCells(CDC* pDC) {
  CalcHeaderRects(pDC);
  // Zero columns would divide by zero below, and a reversed caption means the box is too narrow;
  // the cells then keep their former rectangles.
  if (m_nColumns == 0 || m_rcBidCaption.right < m_rcBidCaption.left || m_rcAskCaption.right < m_rcAskCaption.left)
    return;
  const int h = CharHeight(pDC, 1) + m_nSpacing;
  for (int side = 0; side < 2; side++) {
    const CRect& cap = side == 0 ? m_rcBidCaption : m_rcAskCaption;
    auto& cells = side == 0 ? m_rcBid : m_rcAsk;
    const int w = cap.Width() / m_nColumns;
    // The cells beyond the shown rows and columns are set too, because HasEmptyCell checks the
    // whole array.
    for (int r = 0; r < kRows; r++)
      for (int k = 0; k < kColumns; k++) {
        const int left = cap.left + k * w, top = cap.bottom + r * h;
        cells[r][k].SetRect(left, top, left + w, top + h);
      }
  }
}

void CTickHKBrokerWnd::CalcListCells(CDC* pDC) {
  CalcHeaderRects(pDC);
  const int h = CharHeight(pDC, 1) + m_nSpacing;
  for (int side = 0; side < 2; side++) {
    const CRect& cap = side == 0 ? m_rcBidCaption : m_rcAskCaption;
    auto& cells = side == 0 ? m_rcBid : m_rcAsk;
    // The number takes a third and the name the rest: a caption 90 wide splits into 30 and 60.
    const int third = cap.Width() / 3;
    for (int r = 0; r < kRows; r++) {
      const int top = cap.bottom + r * h;
      cells[r][0].SetRect(cap.left, top, cap.left + third, top + h);
      cells[r][1].SetRect(cells[r][0].right, top, cells[r][0].right + 2 * cap.Width() / 3, top + h);
    }
  }
}

// This is more than a test: a zero count is raised to 1, rows first, and that call answers FALSE
// without comparing. The grid holds rows times columns, so with 10 rows and 4 columns the 41st
// entry brings the bar.
BOOL CTickHKBrokerWnd::NeedsScrollBar() {
  const int n = GetEntryCount();
  // A box too small for a row still shows one.
  if (m_nRows == 0) {
    m_nRows = 1;
    return FALSE;
  }
  if (m_nColumns == 0) {
    m_nColumns = 1;
    return FALSE;
  }
  return m_nMode == kGridMode ? m_nRows * m_nColumns < n : m_nRows < n;
}

// In the grid this is the length of a whole column, shown and scrolled-out rows together, as
// entries run down the columns. With 10 rows, 4 columns and 45 entries a page holds 40, so the
// result is min(5, 10) + 10 = 15, and three columns of 15 take all 45.
int CTickHKBrokerWnd::GetScrollRows() const {
  const int n = GetEntryCount();
  if (m_nMode != kGridMode) return n;
  const int p = m_nRows * m_nColumns;
  if (p <= 0) return n;
  return std::min(n % p, m_nRows) + m_nRows * (n / p);
}

void CTickHKBrokerWnd::UpdateScrollBar() {
  if (!m_wndScroll.GetSafeHwnd()) return;
  if (NeedsScrollBar()) {
    m_nFirstRow = 0;
    SetHKScrollInfo(m_wndScroll, 0, std::max(0, GetScrollRows() - 1), 0, m_nRows);
    m_wndScroll.ShowWindow(SW_SHOW);
  } else {
    m_wndScroll.ShowWindow(SW_HIDE);
    m_wndScroll.SetScrollPos(0, FALSE);
  }
}

void CTickHKBrokerWnd::PlaceButton() {
  CRect r;
  GetClientRect(&r);
  r.top += 1;
  r.right -= 1;
  r.bottom -= 1;
  const BOOL bar = NeedsScrollBar();
  m_rcButton.SetRect(bar ? r.right - 32 : r.right - 16, r.top + 2, bar ? r.right - 16 : r.right, r.top + 18);
  if (m_btnMode.GetSafeHwnd()) m_btnMode.MoveWindow(m_rcButton);
}

void CTickHKBrokerWnd::Relayout(BOOL bMoveScrollBar) {
  if (!m_hWnd) return;
  // A mode change leaves the window's size alone, so only a size change has to move the bar.
  if (bMoveScrollBar) PlaceScrollBar();
  CClientDC dc(this);
  CalcRowCount(&dc);
  if (m_nMode == kGridMode) {
    CalcColumnCount(&dc);
    CalcGridCells(&dc);
  } else {
    SetListColumns();
    CalcListCells(&dc);
  }
  UpdateScrollBar();
  PlaceButton();
}

void CTickHKBrokerWnd::OnSize(UINT nType, int cx, int cy) {
  CTickBATableHKDataWnd::OnSize(nType, cx, cy);
  Relayout(TRUE);
}

void CTickHKBrokerWnd::SetMode(int nMode) {
  m_nMode = nMode == kGridMode ? kGridMode : kListMode;
  Relayout(FALSE);
  if (m_hWnd) Invalidate(TRUE);
}

void CTickHKBrokerWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  CTickBATableHKDataWnd::OnMouseMove(nFlags, point);
}

void CTickHKBrokerWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (!m_wndScroll.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  m_wndScroll.GetScrollInfo(&si, SIF_ALL);
  int pos = si.nPos;
  const int page = static_cast<int>(si.nPage);
  switch (nSBCode) {
    case SB_LINEUP: pos--; break;
    case SB_LINEDOWN: pos++; break;
    // A page step is one row short of a page, so one row stays in view.
    case SB_PAGEUP: pos -= page - 1; break;
    case SB_PAGEDOWN: pos += page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    default: break;
  }
  // The last position still fills the page: a maximum of 14 and a page of 10 give 14 - 10 + 1 = 5.
  // The outer max wins when the page is longer than the range.
  pos = std::max(si.nMin, std::min(pos, si.nMax - page + 1));
  if (pos != si.nPos) {
    // Both have to change together, because OnDraw reads the first row back from the bar.
    m_nFirstRow = pos;
    m_wndScroll.SetScrollPos(pos, TRUE);
  }
  Invalidate(TRUE);
}

void CTickHKBrokerWnd::OnModeButton() {
  CMenu menu;
  if (!menu.LoadMenu(kMenuID)) return;
  if (CMenu* pPopup = menu.GetSubMenu(0)) {
    // A copy is converted, since m_rcButton has to stay in client coordinates.
    CRect rc = m_rcButton;
    ClientToScreen(&rc);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.top, this);
  }
  if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
  menu.DestroyMenu();
}

// ---- painting

BOOL CTickHKBrokerWnd::HasEmptyCell() const {
  for (int r = 0; r < kRows; r++)
    for (int k = 0; k < kColumns; k++)
      if (m_rcBid[r][k].IsRectEmpty() || m_rcAsk[r][k].IsRectEmpty()) return TRUE;
  return FALSE;
}

void CTickHKBrokerWnd::DrawHeaders(CDC* pDC) {
  CFont* pFont = GetRoleFont(0, FALSE);
  if (!GetColorScheme() || !GetModeData() || !pFont) return;
  CFont* pOld = pDC->SelectObject(pFont);
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF text = SchemeColor(21);
  DrawHKCellText(pDC, LoadTickText(kIdsBidCaption), m_rcBidCaption, text, SchemeColor(365), 1);
  DrawHKCellText(pDC, LoadTickText(kIdsAskCaption), m_rcAskCaption, text, SchemeColor(366), 1);
  pDC->SelectObject(pOld);
}

void CTickHKBrokerWnd::DrawGrid(CDC* pDC) {
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!pFont) return;
  pDC->SetBkColor(SchemeColor(20));
  pDC->SetBkMode(TRANSPARENT);
  if (HasEmptyCell()) {
    // Measured on the window's device context as in Relayout, not on pDC, so the layout does not
    // depend on the target being painted.
    CClientDC dc(this);
    CalcGridCells(&dc);
  }
  if (GetRows(0).IsEmpty() && GetRows(1).IsEmpty()) return;
  m_tips.clear();
  CFont* pOld = pDC->SelectObject(pFont);
  const int s = GetScrollRows();
  for (int side = 0; side < 2; side++) {
    const CStringArray& rows = GetRows(side);
    const CStringArray& names = GetNames(side);
    const COLORREF separator = SchemeColor(side == 0 ? 365 : 366), plain = SchemeColor(21);
    bool done = false;
    for (int k = 0; k < m_nColumns && !done; k++)
      for (int r = 0; r < m_nRows && !done; r++) {
        // Each column continues s entries after the one before. With s = 15 and the first row at
        // 5, the top cell of column 0 shows entry 5 and that of column 1 entry 20.
        const int i = k * s + m_nFirstRow + r;
        if (i >= rows.GetSize()) {
          done = true;
          break;
        }
        const CRect& cell = GetCell(side, r, k);
        DrawHKCellText(pDC, rows[i], cell, IsSeparator(rows[i]) ? separator : plain, kHKNoFill, 0);
        if (i < names.GetSize() && !names[i].IsEmpty()) {
          TipEntry tip;
          tip.rc = cell;
          // The entry's own position in m_tips serves as the tool id: OnToolHitTest returns it and
          // GetTipText looks it up.
          tip.nIndex = static_cast<int>(m_tips.size());
          tip.nSide = side;
          tip.nBroker = std::atoi(rows[i]);
          std::strncpy(tip.szName, names[i], sizeof tip.szName - 1);
          m_tips.push_back(tip);
        }
      }
  }
  pDC->SelectObject(pOld);
}

void CTickHKBrokerWnd::DrawList(CDC* pDC) {
  CFont* pDigits = GetRoleFont(1, FALSE);
  CFont* pText = GetRoleFont(0, FALSE);
  if (!pDigits || !pText) return;
  pDC->SetBkColor(SchemeColor(20));
  pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = pDC->SelectObject(pDigits);
  const COLORREF plain = SchemeColor(21);
  for (int r = 0; r < m_nRows; r++) {
    const int i = m_nFirstRow + r;
    for (int side = 0; side < 2; side++) {
      const CStringArray& rows = GetRows(side);
      // The sides can differ in length, so a side that has run out is skipped while the other goes
      // on.
      if (i >= rows.GetSize()) continue;
      const BOOL separator = IsSeparator(rows[i]);
      pDC->SelectObject(pDigits);
      DrawHKCellText(pDC, rows[i], GetCell(side, r, 0), separator ? SchemeColor(side == 0 ? 365 : 366) : plain,
                     kHKNoFill, 0);
      pDC->SelectObject(pText);
      const CStringArray& names = GetNames(side);
      const CString name = !separator && i < names.GetSize() ? names[i] : CString();
      DrawHKCellText(pDC, name, GetCell(side, r, 1), plain, kHKNoFill, 0);
    }
  }
  pDC->SelectObject(pOld);
}

void CTickHKBrokerWnd::DrawContent(CDC* pDC) {
  DrawHeaders(pDC);
  if (m_nMode == kGridMode) DrawGrid(pDC);
  else DrawList(pDC);
}

void CTickHKBrokerWnd::OnDraw(CDC* pDC) {
  PaintHKBox(this, pDC, [this](CDC* pTo) {
    // Read before the dirty check, so that UpdateScrollBar can still set the row back to 0.
    if (m_wndScroll.GetSafeHwnd()) m_nFirstRow = m_wndScroll.GetScrollPos();
    // New rows: back to the top while the rows scroll.
    if (IsDirty()) {
      UpdateScrollBar();
      PlaceButton();
      SetDirty(FALSE);
    }
    DrawContent(pTo);
  });
}

void CTickHKBrokerWnd::DrawTo(CDC* pDC, int nScale) {
  PrintHKBox(this, pDC, [&](CDC* pTo) {
    DrawContent(pTo);
    const int s = std::max(1, nScale);
    // The button and the bar are child windows, which DrawContent does not draw. Viewport offsets
    // are in device units, so the client position is multiplied by the scale: at scale 4 a child
    // at x 150 shifts by 600. The shift is undone before the next child.
    auto atPlace = [&](CWnd& w, auto print) {
      CRect rc;
      w.GetWindowRect(&rc);
      ScreenToClient(&rc);
      pTo->OffsetViewportOrg(s * rc.left, s * rc.top);
      print(CRect(0, 0, rc.Width(), rc.Height()));
      pTo->OffsetViewportOrg(-s * rc.left, -s * rc.top);
    };
    if (m_btnMode.GetSafeHwnd())
      atPlace(m_btnMode, [&](const CRect& rc) { m_btnMode.Printing(pTo, rc, kFirstBitmap, 16, 16, 0); });
    if (NeedsScrollBar() && m_wndScroll.GetSafeHwnd())
      atPlace(m_wndScroll, [&](const CRect& rc) { m_wndScroll.Printing(pTo, rc); });
  });
}

// ---- the rest of the pane's calls

void CTickHKBrokerWnd::OnSymbolChange() {
  m_nFirstRow = 0;
  if (m_wndScroll.GetSafeHwnd()) m_wndScroll.SetScrollPos(0, FALSE);
  CTickBATableHKDataWnd::OnSymbolChange();
  // This follows the base call, so that the bar and the button are fitted to the rows as it left
  // them.
  UpdateScrollBar();
  PlaceButton();
  if (m_hWnd) UpdateWindow();
}

void CTickHKBrokerWnd::OnFontChange() {
  UpdateScrollBar();
  PlaceButton();
}

void CTickHKBrokerWnd::OnReload() {
  UpdateScrollBar();
  PlaceButton();
  CTickBATableHKDataWnd::OnReload();
}

void CTickHKBrokerWnd::OnColorChange() {
  if (CColorScheme* pScheme = GetColorScheme(); pScheme && m_wndScroll.GetSafeHwnd()) {
    m_wndScroll.ColorSetChange(std::max(0, pScheme->GetStyle()));
    m_wndScroll.Invalidate(TRUE);
  }
  InvalidateIfAlive();
}

// ---- the grid's tips

INT_PTR CTickHKBrokerWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  for (int side = 0; side < 2; side++)
    for (int r = 0; r < kRows; r++)
      for (int k = 0; k < kColumns; k++) {
        const CRect& cell = GetCell(side, r, k);
        if (!cell.PtInRect(point)) continue;
        for (const TipEntry& tip : m_tips) {
          // A tip is matched by its rectangle, so it is found only while the cell lies where the
          // last grid paint recorded it.
          if (tip.rc != cell || !tip.szName[0]) continue;
          if (pTI) {
            pTI->hwnd = m_hWnd;
            pTI->uId = static_cast<UINT_PTR>(tip.nIndex);
            pTI->rect = cell;
            // The callback value makes the tooltip control ask for the text by notification, which
            // OnToolTipText answers.
            pTI->lpszText = LPSTR_TEXTCALLBACK;
          }
          return tip.nIndex;
        }
        return -1;
      }
  return -1;
}

BOOL CTickHKBrokerWnd::GetTipText(int nIndex, CString& strText) const {
  strText.Empty();
  if (nIndex >= 0 && nIndex < static_cast<int>(m_tips.size())) strText = m_tips[static_cast<size_t>(nIndex)].szName;
  // A separator's text names no broker.
  if (strText.Find('s') >= 0) {
    // nIndex is within m_tips here: for any other index strText is still empty and holds no 's'.
    const int side = m_tips[static_cast<size_t>(nIndex)].nSide;
    if ((side == 0 && strText.Find('-') >= 0) || (side == 1 && strText.Find('+') >= 0)) return FALSE;
  }
  if (strText.GetLength() > kTipChars) strText = strText.Left(kTipChars);
  return TRUE;
}

BOOL CTickHKBrokerWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  UINT_PTR id = pNMHDR->idFrom;
  // The notification code tells which of the two structures, ANSI or wide, the header belongs to.
  const UINT flags = pNMHDR->code == UINT(TTN_NEEDTEXTA) ? reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags
                                                         : reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags;
  // With TTF_IDISHWND idFrom is a window handle, so the control's id is taken from that window.
  if (flags & TTF_IDISHWND) id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
  if (!GetTipText(static_cast<int>(id), m_strTip)) return FALSE;
  // Both texts are members, not locals, so they outlive this handler.
  SetToolTipNeedText(pNMHDR, m_strTip, m_wstrTip);
  if (pResult) *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return TRUE;
}
