/*
 * Draws a window of headlines as a three-column grid (marker, time, title) and keeps the selection
 * and scroll position over a list that it asks its host for at each use. The position is a pair of
 * list indexes, the selected headline and the one in the first row, so grid row r shows headline
 * first + r. Copies of those two headlines are saved whenever they move, and after a reload the
 * indexes are found again from the copies. Painting records where each row's time and title
 * landed, and hovering and tips test the mouse against those rectangles, while clicks use the
 * plain row height. Opening, showing and hiding the article is left to the host.
 */
#include "NewsTitleList.h"

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "ModeData.h"
#include "NewsBarWnd.h"
#include "NewsCage.h"
#include "NewsModeData.h"
#include "NewsProviderSet.h"
#include "NewsSplitWnd.h"
#include "PaneMarquee.h"
#include "ScaledFont.h"
#include "TipText.h"
#include "ZephAppBase.h"
#include "StrUtil.h"

namespace {

// Gives the fallback colour while the window has no colour scheme.
COLORREF Color(CWnd* pWnd, int nNumber, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(nNumber) : fallback;
}

// The blanks are trimmed so that a title of blanks counts as empty, which drops its hover
// underline.
CString Title(const NewsHeadlineRec& rec) {
  CString t = CNewsProviderSet::FieldText(rec.title, sizeof rec.title);
  t.Trim();
  return t;
}

// The serial number with the related-code count after it: a headline's
// identity between a click and a double click.
BOOL SameSerial(const NewsHeadlineRec& a, const NewsHeadlineRec& b) {
  return a.serial == b.serial && a.relatedCount == b.relatedCount;
}

}  // namespace

// ---- navigation

CString CNewsTitleList::TipText(const NewsHeadlineRec& rec) { return CNewsBarTitleWnd::TimeText(rec) + Title(rec); }

// ---- the window

BEGIN_MESSAGE_MAP(CNewsTitleList, CGridWndBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

BOOL CNewsTitleList::Create(CWnd* pParent) {
  // The window starts without a size and the columns with a nominal width of 10; ApplyColumnWidths
  // gives them their real widths from the font and the client area.
  if (!CreateGrid(pParent, CRect(0, 0, 0, 0), kId)) return FALSE;
  ShowHeader(FALSE);
  AddColumn("", 10);
  AddColumn(CStrUtil::LoadResourceString(48013), 10);
  AddColumn(CStrUtil::LoadResourceString(48205), 10);
  SetFixedColumns(3);
  MeasureRowText();
  return TRUE;
}

// The timer runs for the window's whole life, since it is what notices that the mouse has left;
// OnDestroy stops it.
int CNewsTitleList::OnCreate(LPCREATESTRUCT lpCreate) {
  if (CGridWndBase::OnCreate(lpCreate) == -1) return -1;
  EnableToolTips(TRUE);
  SetTimer(kHoverTimer, kHoverPeriod, nullptr);
  return 0;
}

void CNewsTitleList::OnDestroy() {
  KillTimer(kHoverTimer);
  CGridWndBase::OnDestroy();
}

CModeData* CNewsTitleList::GetModeData() const { return m_pHost ? m_pHost->GetNewsSettings() : nullptr; }

CNewsHeadlineList* CNewsTitleList::List() const { return m_pHost ? m_pHost->GetHeadlineList() : nullptr; }

int CNewsTitleList::Count() const {
  CNewsHeadlineList* p = List();
  return p ? p->GetCount() : 0;
}

// Settings that are absent or of another class count as type 1.
int CNewsTitleList::Type() const {
  auto* p = dynamic_cast<CNewsModeData*>(GetModeData());
  return p ? p->GetType() : 1;
}

BOOL CNewsTitleList::ShowsDetail() const {
  auto* p = dynamic_cast<CNewsModeData*>(GetModeData());
  return p && p->GetShowDetailWnd();
}

CFont* CNewsTitleList::TextFont() const { return MarqueeSettingsFontObject(GetModeData(), 0); }

// Keeps copies of the selected headline and, with bFirst, of the one in the first row, for
// RestoreAfterReload to search with. An index without a headline leaves a zeroed record rather
// than the previous one. The two pointers are cleared because the copies are kept across reloads
// and must not refer to the list's data.
void CNewsTitleList::SaveRecords(BOOL bFirst) {
  CNewsHeadlineList* p = List();
  if (!p) return;
  if (!p->GetHeadline(m_nSel, m_selRec)) std::memset(&m_selRec, 0, sizeof m_selRec);
  if (bFirst && !p->GetHeadline(m_nFirst, m_firstRec)) std::memset(&m_firstRec, 0, sizeof m_firstRec);
  m_selRec.related = m_firstRec.related = nullptr;
  m_selRec.block = m_firstRec.block = nullptr;
}

// NavigateRule works out the new position from the old one, the rows on a page and the count; this
// method applies it. The records are saved before the host is called, so they already match the
// new selection by then. Without a window a page counts as one row.
BOOL CNewsTitleList::Navigate(int nCode, int nPos) {
  const int s = m_nSel, t = m_nFirst;
  const Move m = NavigateRule(nCode, nPos, s, t, GetSafeHwnd() ? GetRowsPerPage() : 1, Count());
  m_nSel = m.nSel;
  m_nFirst = m.nFirst;
  const BOOL bMoved = s != m_nSel || t != m_nFirst;
  if (bMoved && NewsNavClosesTip(nCode)) CancelToolTips();
  SaveRecords(t != m_nFirst);
  if (bMoved && m.bRepaint && GetSafeHwnd()) Invalidate(FALSE);
  // After these codes the article follows the selection, provided the selection changed, the type
  // is 2 and the article pane is on. The host is asked without force, so a kept article stays.
  const BOOL bArticleCodes = nCode == kUp || nCode == kDown || nCode == kPageUp || nCode == kPageDown ||
                             nCode == kBarThumb || nCode == kReset;
  if (bArticleCodes && s != m_nSel && Type() == 2 && ShowsDetail() && m_pHost) m_pHost->ShowArticle(m_nSel, FALSE);
  return bMoved;
}

// Scrolls just far enough to show the row. With 10 rows from index 0, selecting 14 makes 14 - 10 +
// 1 = 5 the first row, so 14 becomes the last one shown. An empty list selects 0. With bNotify the
// host is told even if the selection did not change.
void CNewsTitleList::Select(int nIndex, BOOL bNotify) {
  const int n = Count();
  m_nSel = n == 0 ? 0 : std::clamp(nIndex, 0, n - 1);
  const int R = std::max(1, GetSafeHwnd() ? GetRowsPerPage() : 1);
  if (m_nSel < m_nFirst) m_nFirst = m_nSel;
  else if (m_nSel >= m_nFirst + R) m_nFirst = m_nSel - R + 1;
  SaveRecords(TRUE);
  if (GetSafeHwnd()) Invalidate(FALSE);
  if (bNotify && m_pHost) m_pHost->ShowArticle(m_nSel, FALSE);
}

// An index of 0 is left alone, so a view at the top stays at the top and shows whatever arrives
// there. Any other index is looked up by its saved record, and a headline no longer found falls
// back to 0. FALSE means both were 0 and nothing had to be searched.
BOOL CNewsTitleList::RestoreAfterReload() {
  CNewsHeadlineList* p = List();
  if (m_nSel == 0 && m_nFirst == 0) return FALSE;
  if (m_nSel != 0) m_nSel = p ? std::max(0, p->FindHeadline(&m_selRec)) : 0;
  if (m_nFirst != 0) m_nFirst = p ? std::max(0, p->FindHeadline(&m_firstRec)) : 0;
  return TRUE;
}

void CNewsTitleList::ClearSaved() {
  std::memset(&m_selRec, 0, sizeof m_selRec);
  std::memset(&m_firstRec, 0, sizeof m_firstRec);
}

// The cell rectangles go too, so that the mouse cannot hit rows of the old contents before the
// next paint.
void CNewsTitleList::ClearContent() {
  m_nSel = m_nFirst = 0;
  m_nHover = -1;
  ClearSaved();
  ClearCellRects();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CNewsTitleList::SetListActive(BOOL bActive) {
  // Brought to TRUE or FALSE first, so that two different non-zero values do not count as a
  // change.
  bActive = bActive ? TRUE : FALSE;
  if (m_bActive == bActive) return;
  m_bActive = bActive;
  RECT rc;
  // The selected row alone is repainted, as its background is all that depends on the flag.
  if (GetSafeHwnd() && GetRowRect(m_nSel - m_nFirst, &rc)) InvalidateRect(&rc, FALSE);
}

// Takes the height of a full-size Chinese character as the text height, at least 1 so that it
// can't be zero. The old font goes back before the device context is released.
void CNewsTitleList::MeasureRowText() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CFont* pFont = TextFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  m_nTextHeight = std::max(1, static_cast<int>(dc.GetTextExtent(CString("國")).cy));
  if (pOld) dc.SelectObject(pOld);
}

// Closes the gap under the last headline when the window has grown: with 50 headlines, 20 rows and
// first row 40, the first row goes back to 30. Otherwise, if the window has shrunk past the
// selection, it scrolls down until the selection is the last row. A selection above the first row
// is left out of view.
void CNewsTitleList::PullBackFirstRow() {
  const int N = Count(), R = std::max(1, GetRowsPerPage());
  if (N - m_nFirst < R) m_nFirst = std::max(0, N - R);
  else if (m_nSel >= m_nFirst + R) m_nFirst = m_nSel - R + 1;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Until the next paint records new rectangles, HitTestRow finds no row, so no hover or tip appears
// at an outdated place.
void CNewsTitleList::ClearCellRects() {
  for (auto& a : m_cells) a.RemoveAll();
}

// The marker and time columns are measured in the text font and the title takes the rest: in a
// client area 400 wide, a marker of 16 and a time of 80 leave 304. In display mode 2 the marker
// column is a narrow margin, as DrawCell draws no marker there. A window too narrow for both gives
// the title a width of 0.
void CNewsTitleList::ApplyColumnWidths() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  CClientDC dc(this);
  CFont* pFont = TextFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int marker = IsMainFrameDisplayMode2(this) ? 10 : dc.GetTextExtent(CString(">>")).cx + 2;
  const int time = dc.GetTextExtent(CString("00/00 00:000")).cx;
  if (pOld) dc.SelectObject(pOld);
  SetColumnWidth(0, marker, FALSE);
  SetColumnWidth(1, time, FALSE);
  SetColumnWidth(2, std::max(0, rc.Width() - marker - time), FALSE);
  UpdateLayout();
}

void CNewsTitleList::OnSize(UINT nType, int cx, int cy) {
  CGridWndBase::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && Count() > 0) PullBackFirstRow();
  ClearCellRects();
}

void CNewsTitleList::OnShowWindow(BOOL bShow, UINT nStatus) {
  CGridWndBase::OnShowWindow(bShow, nStatus);
  ClearCellRects();
}

// ---- drawing

void CNewsTitleList::DrawBackground(CDC* pDC, RECT* pRect) {
  if (pDC && pRect) pDC->FillSolidRect(pRect, Color(this, 20, RGB(0, 0, 0)));
}

void CNewsTitleList::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  CNewsHeadlineList* p = List();
  const int i = m_nFirst + nRow;
  if (!pDC || !pRowRect || !p || i >= p->GetCount()) return;
  const CNewsHeadlineItem* pItem = p->GetEntry(i);
  // The shade belongs to the headline, or to its list index when it has no entry, and not to the
  // grid row, so the stripes move with the text when the list scrolls.
  const BOOL bShade = pItem ? pItem->m_bAlternate : (i % 2 == 0);
  pDC->FillSolidRect(pRowRect, Color(this, bShade ? 58 : 59, bShade ? RGB(0, 0, 0) : RGB(16, 16, 16)));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

// Besides drawing, this records the rectangles that HitTestRow searches, for the time and title
// columns; the marker column's stay empty. The selection background depends on the active flag,
// the marker does not.
void CNewsTitleList::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  CNewsHeadlineList* p = List();
  const int i = m_nFirst + nRow;
  const NewsHeadlineRec* pRec = p ? p->GetAt(i) : nullptr;
  if (!pRec || !pDC || nCol < 0 || nCol > 2) return;
  if (m_cells[nCol].GetSize() <= nRow) m_cells[nCol].SetSize(nRow + 1);
  CRect rc(*pCellRect);
  const BOOL bSelected = i == m_nSel, bHover = nRow == m_nHover;
  if (bSelected && m_bActive) pDC->FillSolidRect(&rc, Color(this, 204, RGB(0, 0, 128)));
  CFont* pFont = TextFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF text = Color(this, 21, RGB(255, 255, 255));
  pDC->SetTextColor(bHover ? Color(this, 202, RGB(255, 255, 0)) : text);
  const CString title = Title(*pRec);
  switch (nCol) {
    case 0:
      if (bSelected && !IsMainFrameDisplayMode2(this))
        pDC->DrawText(CString(">>"), &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
      break;
    case 1:
      pDC->DrawText(CNewsBarTitleWnd::TimeText(*pRec), &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
      if (bHover && !title.IsEmpty()) pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, text);
      m_cells[1][nRow] = rc;
      break;
    case 2: {
      pDC->DrawText(title, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      CRect cut = rc;
      // The title's rectangle ends with its text, so the empty space after a short title neither
      // hovers nor shows a tip. In a cell from 100 to 400 a title 120 wide ends at 220, and one
      // 500 wide at 400.
      cut.right = std::min(rc.right, rc.left + static_cast<int>(pDC->GetTextExtent(title).cx));
      if (bHover && !title.IsEmpty()) pDC->FillSolidRect(cut.left, cut.bottom - 1, cut.Width(), 1, text);
      m_cells[2][nRow] = cut;
      break;
    }
  }
  if (pOld) pDC->SelectObject(pOld);
}

void CNewsTitleList::GetRowHtml(int nRow, CString& strOut) {
  CNewsHeadlineList* p = List();
  const int i = m_nFirst + nRow;
  const NewsHeadlineRec* pRec = p ? p->GetAt(i) : nullptr;
  if (!pRec) return;
  const CString t = CNewsBarTitleWnd::TimeText(*pRec);
  strOut += "<tr><td>";
  strOut += i == m_nSel ? "&gt&gt" : "&nbsp";
  // The time text is split into two cells, its first five characters and those from the seventh
  // on; the character between them is dropped. The title goes through NewsHtmlText so that its
  // characters can't be taken for tags.
  strOut += "</td><td>" + t.Left(5) + "</td><td>" + t.Mid(6) + "</td><td>" + NewsHtmlText(Title(*pRec)) + "</td></tr>";
}

// At scale 1 the grid paints itself. Above that the rows are drawn here from the window's own
// columns and row height, each multiplied: at scale 4 a row height of 18 becomes 72, and row 2
// runs from 144 to 216. No cell rectangles are recorded on this path, so the mouse areas of the
// window stay as they are.
void CNewsTitleList::DrawScaled(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  if (nScale <= 1) {
    PaintAll(pDC);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(0, 0, rc.Width() * nScale, rc.Height() * nScale, Color(this, 20, RGB(0, 0, 0)));
  CScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  RECT rcTime{}, rcTitle{};
  GetColumnRect(1, &rcTime);
  GetColumnRect(2, &rcTitle);
  CNewsHeadlineList* p = List();
  const int h = GetRowHeight() * nScale;
  for (int r = 0; p && m_nFirst + r < p->GetCount() && r < GetRowsPerPage(); r++) {
    const NewsHeadlineRec& rec = *p->GetAt(m_nFirst + r);
    CRect cell(rcTime.left * nScale, r * h, rcTime.right * nScale, r * h + h);
    if (m_nFirst + r == m_nSel) {
      CRect marker(0, cell.top, cell.left, cell.bottom);
      pDC->DrawText(CString(">>"), &marker, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    pDC->DrawText(CNewsBarTitleWnd::TimeText(rec), &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    cell = CRect(rcTitle.left * nScale, r * h, rcTitle.right * nScale, r * h + h);
    pDC->DrawText(Title(rec), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (pOld) pDC->SelectObject(pOld);
}

// Prints from the first shown row in the application's font, with wrapped titles, and returns how
// many headlines were printed. It stops at the first row that would pass the bottom edge, so no
// headline is cut; the result is 0 without a window, columns or font.
int CNewsTitleList::PrintRows(CDC* pDC, const CRect& rcPrint) {
  CFontRef* pApp = GetAppFont();
  if (!pDC || !GetSafeHwnd() || GetColumnCount() == 0 || !pApp || !pApp->GetFont()) return 0;
  pDC->FillSolidRect(&rcPrint, Color(this, 20, RGB(0, 0, 0)));
  CFont* pOld = pDC->SelectObject(pApp->GetFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  RECT rcTime{}, rcTitle{};
  GetColumnRect(1, &rcTime);
  GetColumnRect(2, &rcTitle);
  const int lineHeight = pApp->GetHeight() + 8;
  const int titleWidth = std::max(1, static_cast<int>(rcTitle.right - rcTitle.left));
  CNewsHeadlineList* p = List();
  int printed = 0, y = rcPrint.top;
  for (int i = m_nFirst; p && i < p->GetCount(); i++, printed++) {
    const NewsHeadlineRec& rec = *p->GetAt(i);
    const CString title = Title(rec);
    const int width = static_cast<int>(pDC->GetTextExtent(title).cx);
    // Rounds up to whole lines: a title 500 wide in a column of 200 gives (500 + 199) / 200 = 3,
    // and an empty title still takes one line.
    const int lines = std::max(1, (width + titleWidth - 1) / titleWidth);
    const CRect row(rcPrint.left, y, rcPrint.right, y + lines * lineHeight);
    CRect overlap;
    if (!overlap.IntersectRect(&row, &rcPrint) || row.bottom > rcPrint.bottom) break;
    CString t = "--:--:--";
    // The time field may fill its array without a terminating zero, so its length is bounded. The
    // loop puts in the digit pairs that are there: "0930" gives "09:30:--".
    const CString time = CString(rec.time, static_cast<int>(strnlen(rec.time, sizeof rec.time)));
    for (int k = 0; k < 3 && time.GetLength() >= 2 * k + 2; k++) {
      t.SetAt(3 * k, time[2 * k]);
      t.SetAt(3 * k + 1, time[2 * k + 1]);
    }
    CRect cell(rcPrint.left + rcTime.left, row.top, rcPrint.left + rcTime.right, row.bottom);
    pDC->DrawText(t, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    cell = CRect(rcPrint.left + rcTitle.left, row.top, rcPrint.left + rcTitle.right, row.bottom);
    // DT_CALCRECT changes the rectangle it is given, so a copy is measured; the wrapped title is
    // then centred in its row.
    CRect measure = cell;
    pDC->DrawText(title, &measure, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    cell.top += std::max(0, (cell.Height() - measure.Height()) / 2);
    pDC->DrawText(title, &cell, DT_WORDBREAK | DT_NOPREFIX);
    y = row.bottom;
  }
  pDC->SelectObject(pOld);
  return printed;
}


// ---- mouse

int CNewsTitleList::BandRow(CPoint point) {
  RECT rcTime{}, rcTitle{};
  if (!GetColumnRect(1, &rcTime) || !GetColumnRect(2, &rcTitle)) return -1;
  if (point.x < rcTime.left || point.x >= rcTitle.right || point.y < 0) return -1;
  const int row = point.y / std::max(1, GetRowHeight());
  return row < GetRowsPerPage() && m_nFirst + row < Count() ? row : -1;
}

int CNewsTitleList::HitTestRow(CPoint point) const {
  for (const auto& column : m_cells)
    for (int r = 0; r < column.GetSize(); r++)
      if (column[r].PtInRect(point)) return r;
  return -1;
}

// Repaints the row that loses the highlight and the one that gains it; calling it with the same
// row costs nothing, so the mouse handlers call it freely.
void CNewsTitleList::SetHover(int nRow) {
  if (nRow == m_nHover) return;
  RECT rc;
  if (GetRowRect(m_nHover, &rc)) InvalidateRect(&rc, FALSE);
  m_nHover = nRow;
  if (GetRowRect(m_nHover, &rc)) InvalidateRect(&rc, FALSE);
}

void CNewsTitleList::OnMouseMove(UINT nFlags, CPoint point) {
  SetHover(HitTestRow(point));
  CGridWndBase::OnMouseMove(nFlags, point);
}

BOOL CNewsTitleList::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  SetHover(HitTestRow(pt));
  return CGridWndBase::OnSetCursor(pWnd, nHitTest, message);
}

void CNewsTitleList::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) {
    CGridWndBase::OnTimer(nIDEvent);
    return;
  }
  // A mouse that leaves the window sends it no further move messages, so the timer checks which
  // window is under the pointer and drops the highlight when it is another one.
  if (m_nHover < 0) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  if (::WindowFromPoint(pt) != m_hWnd) SetHover(-1);
}

// Saves the opened headline as the selected record before the host is told; an index without a
// headline opens nothing.
void CNewsTitleList::ShowInPopup(int nIndex) {
  CNewsHeadlineList* p = List();
  if (!p || !p->GetHeadline(nIndex, m_selRec)) return;
  m_selRec.related = nullptr;
  m_selRec.block = nullptr;
  if (m_pHost) m_pHost->OnTitleOpened(nIndex);
}

// The selection and its record are set before the host is called. Type 1 opens the headline; type
// 2 turns the article pane on and then forces the article in, so a click replaces even a kept one.
// The focus goes to the parent, which handles the keys.
void CNewsTitleList::OnLButtonDown(UINT nFlags, CPoint point) {
  const int row = BandRow(point);
  if (row >= 0 && m_pHost) {
    m_nSel = m_nFirst + row;
    SaveRecords(FALSE);
    Invalidate(FALSE);
    if (Type() == 1) {
      ShowInPopup(m_nSel);
    } else if (Type() == 2) {
      m_pHost->SetShowDetail(TRUE);
      m_pHost->ShowArticle(m_nSel, TRUE);
    }
    m_pHost->MarkModified();
    if (Type() == 2 && GetParent()) GetParent()->SetFocus();
    m_pHost->SetDetailCaptionFocus(FALSE);
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

// The first press already saved its headline as the selected record, so a match means that both
// clicks met the same headline even if the list moved in between. In that case the article pane is
// closed.
void CNewsTitleList::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int row = BandRow(point);
  CNewsHeadlineList* p = List();
  const NewsHeadlineRec* pRec = row >= 0 && p ? p->GetAt(m_nFirst + row) : nullptr;
  if (pRec && m_pHost && SameSerial(*pRec, m_selRec) && ShowsDetail() && Type() == 2) {
    m_pHost->SetShowDetail(FALSE);
    m_pHost->MarkModified();
  }
  if (GetParent()) GetParent()->SetFocus();
  CGridWndBase::OnLButtonUp(nFlags, point);
}

// ---- tips

INT_PTR CNewsTitleList::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // The rectangles date from the last paint and the list may have become shorter since, so the
  // index is checked against the count.
  const int row = HitTestRow(point);
  if (row < 0 || m_nFirst + row >= Count()) return -1;
  RECT rcTime{}, rcTitle{}, rcRow{};
  auto* self = const_cast<CNewsTitleList*>(this);
  if (!self->GetColumnRect(1, &rcTime) || !self->GetColumnRect(2, &rcTitle) || !self->GetRowRect(row, &rcRow)) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    // The list index serves as the tool's id and comes back as idFrom in OnToolTipText. It is also
    // the return value, so moving to another headline counts as another tool and brings up a new
    // tip.
    pTI->uId = static_cast<UINT_PTR>(m_nFirst + row);
    pTI->rect = CRect(rcTime.left, rcRow.top, rcTitle.right, rcRow.bottom);
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return m_nFirst + row;
}

BOOL CNewsTitleList::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  CNewsHeadlineList* p = List();
  const NewsHeadlineRec* pRec = pNMHDR && p ? p->GetAt(static_cast<int>(pNMHDR->idFrom)) : nullptr;
  if (!pRec) return FALSE;
  // The text is built when the tip asks for it, and the tip is then raised to the top without
  // being activated, so the focus stays where it is.
  FillTipText(pNMHDR, TipText(*pRec), pResult);
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}
