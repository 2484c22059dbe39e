/*
 * Shows the alerts of one symbol in a small floating bar: a title band, a header band and an
 * owner-drawn list with its own flat scroll bar. The alert manager holds the data, and the bar
 * asks it for a count and for just one page of rows, so scrolling refills the list rather than
 * moving it. MoveTo fixes the screen point and Show then puts the frame there, counts, fills and
 * sets the scroll bar. Painting the bar measures the four columns and hands them to the list,
 * which draws its rows with them. Hiding the window resets the bar's state and tells the manager.
 */
#include "AlertInspectBar.h"

#include <StrUtil.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "FontSet.h"
#include "LumoSymbolAlertData.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"

// Create passes this class as a RUNTIME_CLASS, so the frame has to be creatable at run time.
IMPLEMENT_DYNCREATE(CAlertInspectFrame, CMiniDockFrameWnd)

namespace {

constexpr UINT kClearMsg = 1537;
constexpr UINT kColorChangedMsg = 1540;
constexpr UINT kOwnerChangedMsg = 1542;
constexpr UINT kRepaintMsg = 1545;
// Posted by Show to the bar itself and handled in WindowProc, after messages already queued have
// had their turn.
constexpr UINT kPlaceMsg = WM_USER + 0x1A1;  // the bar's own: place the frame again
constexpr UINT kIdsTitle = 64121, kIdsNumber = 64122, kIdsTime = 64123, kIdsCondition = 64124, kIdsSource = 63839;
constexpr int kFontSize = 16;
constexpr int kTextColor = 21, kBackColor = 20;

// May return null; callers test the result before they use it.
ILumoSymbolAlertMgr* Manager() { return GetILumoSymbolAlertMgr(); }

CString Load(UINT id) { return CStrUtil::LoadResourceString(id); }

}  // namespace

// ---- the list

CAlertInspectListBox::~CAlertInspectListBox() { ClearRows(); }

// Inserts one row and returns its index, or a negative value when there is no window or the insert
// fails. nTime is a decimal HHMMSS number: 93005 gives 93005 / 10000 = 9, 3005 / 100 = 30 and 5,
// shown as " 09:30:05". The Row is allocated only once the insert has succeeded, and from then on
// belongs to the list until ClearRows deletes it.
int CAlertInspectListBox::AddAlertItem(int nNumber, int nTime, const CString& strText1, const CString& strText2,
                                       COLORREF text, COLORREF back, int nIndex) {
  if (!GetSafeHwnd()) return LB_ERR;
  const int at = InsertString(nIndex, strText1);
  if (at < 0) return at;
  auto* pRow = new Row;
  pRow->text = text;
  pRow->back = back;
  pRow->strNumber.Format("%d", nNumber);
  pRow->strTime.Format(" %02d:%02d:%02d", nTime / 10000, nTime % 10000 / 100, nTime % 100);
  pRow->strText1 = strText1;
  pRow->strText2 = strText2;
  // Compared by character count, not by pixels. ClearRows leaves the value alone, so the column
  // the bar measures from it does not narrow while scrolling.
  if (strText1.GetLength() > m_strLongest.GetLength()) m_strLongest = strText1;
  // The list box is created without LBS_HASSTRINGS, so until this call the item's data is the
  // string pointer given to InsertString. The Row must replace it before anything reads or deletes
  // item data.
  SetItemDataPtr(at, pRow);
  return at;
}

// Deletes the rows before ResetContent, since the item data is the only pointer to them and is
// gone afterwards.
void CAlertInspectListBox::ClearRows() {
  if (!GetSafeHwnd()) return;
  for (int i = 0, n = GetCount(); i < n; i++) delete static_cast<Row*>(GetItemDataPtr(i));
  ResetContent();
}

const CAlertInspectListBox::Row* CAlertInspectListBox::GetRow(int nIndex) const {
  if (!GetSafeHwnd() || nIndex < 0 || nIndex >= GetCount()) return nullptr;
  void* p = GetItemDataPtr(nIndex);
  // GetItemDataPtr reports failure as -1, which must not be taken for a row.
  return p == reinterpret_cast<void*>(-1) ? nullptr : static_cast<const Row*>(p);
}

// Each row carries its own colors, so a scheme change has to rewrite them. Nothing is repainted
// here; the caller invalidates the list.
void CAlertInspectListBox::SetRowColors(COLORREF text, COLORREF back) {
  for (int i = 0, n = GetSafeHwnd() ? GetCount() : 0; i < n; i++)
    if (auto* pRow = const_cast<Row*>(GetRow(i))) pRow->text = text, pRow->back = back;
}

// Selection is shown by swapping the row's two colors. An item id of -1, which Windows sends for
// an empty list, becomes a negative index, and GetRow answers it with null.
void CAlertInspectListBox::DrawItem(LPDRAWITEMSTRUCT lpDis) {
  const Row* pRow = GetRow(static_cast<int>(lpDis->itemID));
  if (!pRow) return;
  CDC* pDC = CDC::FromHandle(lpDis->hDC);
  const bool selected = (lpDis->itemState & ODS_SELECTED) != 0;
  const COLORREF text = selected ? pRow->back : pRow->text;
  const COLORREF back = selected ? pRow->text : pRow->back;
  CRect rc(lpDis->rcItem);
  pDC->FillSolidRect(rc, back);
  pDC->SetTextColor(text);
  pDC->SetBkMode(TRANSPARENT);
  const CString* texts[4] = {&pRow->strNumber, &pRow->strTime, &pRow->strText1, &pRow->strText2};
  for (int c = 0; c < 4; c++) {
    CRect cell(m_cols[c].first, rc.top, m_cols[c].second, rc.bottom);
    // A column squeezed to nothing at the right edge is skipped.
    if (cell.right <= cell.left) continue;
    pDC->DrawText(*texts[c], cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (c < 2 ? DT_RIGHT : DT_LEFT));
  }
}

void CAlertInspectListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMis) {
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  lpMis->itemHeight = std::max<int>(1, dc.GetTextExtent("&#00;").cy);
  if (pOld) dc.SelectObject(pOld);
}

LRESULT CAlertInspectListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Swallowed, so that a click neither selects a row nor moves the focus to the list.
  if (message == WM_LBUTTONDOWN) return 0;
  // The rows must go while the window still exists: once the handle is cleared, the destructor's
  // ClearRows returns at once.
  if (message == WM_DESTROY) ClearRows();
  return CListBox::WindowProc(message, wParam, lParam);
}

// ---- the bar

CAlertInspectBar::~CAlertInspectBar() {
  if (ILumoSymbolAlertMgr* pMgr = Manager()) pMgr->UnregisterPopup(m_pPopup);
}

// Builds the base bar first, as the scroll bar and list become its children, and leaves the bar
// hidden until Show. Returns FALSE as soon as one window cannot be created.
BOOL CAlertInspectBar::Create(CFrameWnd* pFrame, UINT nIDTitle, UINT nID, CFontSet* pFonts) {
  m_pMainFrame = pFrame;
  m_pBarFonts = pFonts;
  if (!CInspectBar::Create(pFrame, nIDTitle, nID, pFonts, RUNTIME_CLASS(CAlertInspectFrame))) return FALSE;
  // The base class's scroll bar is not used; m_flat takes its place.
  m_scroll.ShowWindow(SW_HIDE);
  IColorScheme* pScheme = Scheme();
  if (!m_flat.Create(WS_CHILD | WS_VISIBLE | FSB_VERT | FSB_FLAT, CRect(0, 0, 0, 0), this, kFlatScrollId,
                     pScheme ? pScheme->GetStyle() : 0))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (!m_list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                     CRect(0, 2 * kBandHeight, std::max(0, rc.Width() - 16), rc.Height()), this, kListId))
    return FALSE;
  if (CFont* pFont = ListFont()) {
    m_list.SetFont(pFont, FALSE);
    CClientDC dc(&m_list);
    CFont* pOld = dc.SelectObject(pFont);
    // A fixed owner-drawn list asks for its row height while being created, before it has this
    // font, so the height is set again here.
    m_list.SetItemHeight(0, std::max<int>(1, dc.GetTextExtent("&#00;").cy));
    if (pOld) dc.SelectObject(pOld);
  }
  m_brush.CreateSolidBrush(pScheme ? pScheme->GetColor(kBackColor) : RGB(0, 0, 0));
  ShowWindow(SW_HIDE);
  return TRUE;
}

// The scheme comes from a hook that may be unset, so the result can be null. The main frame is the
// window asked about, or the bar itself when there is no frame.
IColorScheme* CAlertInspectBar::Scheme() {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(m_pMainFrame ? static_cast<CWnd*>(m_pMainFrame) : this) : nullptr;
}

// Falls back to the bar's own font when the font manager has none to give.
CFont* CAlertInspectBar::ListFont() {
  CFontMgr2* pMgr = GetFontMgr2();
  CFontRef* pRef = nullptr;
  if (pMgr && pMgr->GetTextFontRef(kFontSize, &pRef) && pRef) return pRef->GetFont();
  return GetFont();
}

// Replaces the list's contents with one page starting at nFirst. Needs m_nAlertCount and
// m_nPageItems to be current; a page size of 0 leaves the list empty.
void CAlertInspectBar::FillFrom(int nFirst) {
  ILumoSymbolAlertMgr* pMgr = Manager();
  IColorScheme* pScheme = Scheme();
  m_list.ClearRows();
  if (!pMgr || !pScheme || m_nPageItems <= 0) return;
  std::vector<std::shared_ptr<StrategyStoreData>> rows;
  pMgr->GetAlertList(m_pPopup, nFirst, m_nPageItems, rows);
  const COLORREF text = pScheme->GetColor(kTextColor), back = pScheme->GetColor(kBackColor);
  for (int k = 0; k < static_cast<int>(rows.size()); k++) {
    if (!rows[k]) continue;
    // Numbers count down from the total: with 50 alerts and nFirst 10, the first row is 50 - 10 -
    // 0 = 40 and the next 39.
    m_list.AddAlertItem(m_nAlertCount - nFirst - k, rows[k]->nTime[0], rows[k]->strCondition, rows[k]->strSource, text,
                        back, k);
  }
}

// Reads the count again and returns to the top. The page size is kept from the last
// CountPageItems.
void CAlertInspectBar::Refresh() {
  ILumoSymbolAlertMgr* pMgr = Manager();
  if (!pMgr || !Scheme()) return;
  m_list.ClearRows();
  m_nAlertCount = pMgr->GetAlertCount(m_pPopup);
  m_nPos = 0;
  FillFrom(0);
  UpdateScroll();
}

void CAlertInspectBar::RefreshAndPaint() {
  Refresh();
  Invalidate(FALSE);
}

// Flips the window to the other side of the point where it would cross the bottom or right edge.
// On a 1920 by 1080 monitor, a 300 by 200 window at (1800, 900) would reach 2100 and 1100, so it
// goes to x = 1800 - 300 = 1500 and y = 900 - 216 = 684. Without a monitor the point is returned
// unchanged.
CPoint CAlertInspectBar::PlaceAt(CPoint pt, CSize size, const CRect* pMonitor) {
  if (!pMonitor) return pt;
  if (pt.y + size.cy > pMonitor->bottom) pt.y -= size.cy + 16;
  if (pt.x + size.cx > pMonitor->right) pt.x -= size.cx;
  return pt;
}

void CAlertInspectBar::MoveTo(const POINT* pScreen) {
  CWnd* pMini = GetParent();
  if (!m_pMainFrame || !pScreen || !pMini) return;
  // The default size is applied on the first move only, so later moves keep a size the user has
  // chosen.
  if (!m_bSized) {
    m_nWidth = m_nDefWidth = kDefaultWidth;
    m_nHeight = m_nDefHeight = kDefaultHeight;
    pMini->SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bSized = TRUE;
  }
  CRect rcFrame;
  pMini->GetWindowRect(&rcFrame);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  // The monitor the frame is on now decides; the point's monitor is asked for only when the frame
  // lies on none.
  HMONITOR hMon = ::MonitorFromRect(&rcFrame, MONITOR_DEFAULTTONULL);
  if (!hMon) hMon = ::MonitorFromPoint(*pScreen, MONITOR_DEFAULTTONULL);
  const bool known = hMon && ::GetMonitorInfo(hMon, &mi);
  CRect rcMonitor(mi.rcMonitor);
  const CPoint at = PlaceAt(*pScreen, rcFrame.Size(), known ? &rcMonitor : nullptr);
  // Kept for Show and kPlaceMsg, which apply the same point again.
  m_ptAt = at;
  m_bPlaced = TRUE;
  pMini->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAlertInspectBar::Show(BOOL bShow) {
  ILumoSymbolAlertMgr* pMgr = Manager();
  if (!m_pMainFrame || !pMgr) return;
  // Clear also empties the title, so SetSymbol has to be called after Show for its title to be
  // seen.
  Clear();
  if (!bShow) {
    m_pMainFrame->ShowControlBar(this, FALSE, FALSE);
    return;
  }
  m_pMainFrame->ShowControlBar(this, TRUE, FALSE);
  if (CWnd* pMini = GetParent()) {
    // With its frame hidden (compact mode) the mark it describes is on a
    // topmost window: the bar floats above those, else it stays a plain window.
    // Set before it shows, so that a first show makes its window so.
    const CWnd* pOrder = m_pMainFrame->IsWindowVisible() ? &CWnd::wndNoTopMost : &CWnd::wndTopMost;
    pMini->SetWindowPos(pOrder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!pMini->IsWindowVisible()) pMini->ShowWindow(SW_SHOWNOACTIVATE);
    // A window manager may place a window as it maps it: the point holds,
    // again once the mapping is through.
    if (m_bPlaced) {
      pMini->SetWindowPos(nullptr, m_ptAt.x, m_ptAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      PostMessage(kPlaceMsg);
    }
  }
  if (!Scheme()) return;
  m_nAlertCount = pMgr->GetAlertCount(m_pPopup);
  // Must come before FillFrom, which requests exactly this many rows.
  m_nPageItems = CountPageItems();
  m_nPos = 0;
  FillFrom(0);
  UpdateScroll();
  Invalidate(FALSE);
}

void CAlertInspectBar::Clear() {
  if (!m_list.GetSafeHwnd()) return;
  m_strTitle.Empty();
  m_list.ClearRows();
}

void CAlertInspectBar::SetSymbol(const CString& strSymbol) {
  m_strSymbol = strSymbol;
  m_strTitle = CTradeUtil::FormatSymbolWithName(strSymbol, CString(), TRUE, FALSE);
  if (m_strTitle.IsEmpty()) m_strTitle = strSymbol;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Gives one row fewer than would fit, and never less than 0: a client height of 300 with 40 for
// the bands and rows of 20 gives 260 / 20 - 1 = 12. Before the first layout the band height comes
// from the constant, and a client area without height is replaced by m_nHeight.
int CAlertInspectBar::CountPageItems() {
  if (!m_list.GetSafeHwnd()) return 0;
  const int itemHeight = std::max(1, m_list.GetItemHeight(0));
  CRect rc;
  GetClientRect(&rc);
  const int height = rc.Height() > 0 ? rc.Height() : m_nHeight;
  const int bands = m_rcHeader.IsRectEmpty() ? 2 * kBandHeight : m_rcHeader.bottom - m_rcTitle.top;
  return std::max(0, (height - bands) / itemHeight - 1);
}

void CAlertInspectBar::UpdateScroll() {
  if (!m_flat.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // With range and page set this way the last position is count minus page, the same limit
  // OnVScroll clamps to: 50 alerts and a page of 12 give a range of 0 to 49 and a last position of
  // 38.
  si.nMax = std::max(0, m_nAlertCount - 1);
  si.nPage = static_cast<UINT>(std::max(0, m_nPageItems));
  si.nPos = m_nPos;
  m_flat.SetScrollInfo(&si, TRUE);
  if (m_nAlertCount <= m_nPageItems) {
    m_flat.ShowWindow(SW_HIDE);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  const int width = ::GetSystemMetrics(SM_CXVSCROLL);
  const int inset = ::GetSystemMetrics(SM_CXBORDER) * 3 / 2;
  m_flat.MoveWindow(rc.right - width - inset, m_rcHeader.bottom + inset, width,
                    std::max(0, rc.bottom - m_rcHeader.bottom - 2 * inset));
  m_flat.ShowWindow(SW_SHOWNOACTIVATE);
}

// Turns a scroll code into a new first alert and loads that page. Codes that do not move, such as
// the end of a scroll, are ignored.
void CAlertInspectBar::OnVScroll(UINT nCode, UINT nPos) {
  if (!Manager() || !Scheme()) return;
  int pos = m_nPos;
  switch (nCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= m_nPageItems; break;
    case SB_PAGEDOWN: pos += m_nPageItems; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(nPos); break;
    default: return;
  }
  pos = std::clamp(pos, 0, std::max(0, m_nAlertCount - m_nPageItems));
  // At either end of the range nothing changes, which saves a query and a repaint.
  if (pos == m_nPos) return;
  m_nPos = pos;
  if (m_flat.GetSafeHwnd()) m_flat.SetScrollPos(pos, TRUE);
  FillFrom(pos);
  m_list.Invalidate(FALSE);
}

CSize CAlertInspectBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (!Manager()) return CSize(0, 0);
  if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
    if (dwMode & LM_STRETCH)
      return (dwMode & LM_HORZ) ? CSize(32767, m_nDefHeight) : CSize(m_nDefWidth, 32767);
    return CSize(m_nDefWidth, m_nDefHeight);
  }
  if (dwMode & LM_MRUWIDTH) return CSize(m_nDefWidth, m_nDefHeight);
  // With LM_LENGTHY, nLength is a height; without it, further down, it is a width. Only a growing
  // height refills the rows.
  if (dwMode & LM_LENGTHY) {
    const int before = m_nHeight;
    m_nHeight = m_nDefHeight = nLength;
    if (nLength > before) {
      m_nPageItems = CountPageItems();
      FillFrom(m_nPos);
      UpdateScroll();
    }
    return CSize(m_nWidth, nLength);
  }
  m_nWidth = m_nDefWidth = nLength;
  return CSize(nLength, m_nHeight);
}

// Stacks title and header at the top and gives the list the rest. The list's width depends on
// whether the scroll bar is shown, so this must run again after UpdateScroll changes that.
void CAlertInspectBar::LayoutBands(int nLeftInset) {
  CRect rc;
  GetClientRect(&rc);
  m_rcTitle.SetRect(rc.left + nLeftInset, rc.top, rc.right - 2, rc.top + kBandHeight);
  m_rcHeader.SetRect(m_rcTitle.left, m_rcTitle.bottom, m_rcTitle.right, m_rcTitle.bottom + kBandHeight);
  if (!m_list.GetSafeHwnd()) return;
  const int scroll = IsScrollShown() ? ::GetSystemMetrics(SM_CXVSCROLL) + 4 : 4;
  m_list.MoveWindow(rc.left + 2, m_rcHeader.bottom + 4, std::max(0, rc.Width() - 2 - scroll),
                    std::max(0, rc.bottom - m_rcHeader.bottom - 4));
}

void CAlertInspectBar::OnWindowPosChanged(const WINDOWPOS* pPos) {
  // Every way of hiding the window ends here, so this is where the state is dropped and the
  // manager is told.
  if (pPos && (pPos->flags & SWP_HIDEWINDOW)) {
    m_nOwnerId = 0;
    Clear();
    m_strSymbol.Empty();
    m_nAlertCount = 0;
    m_nPos = 0;
    if (ILumoSymbolAlertMgr* pMgr = Manager()) pMgr->OnPopupHidden(m_pPopup);
    return;
  }
  if (ILumoSymbolAlertMgr* pMgr = Manager()) m_nAlertCount = pMgr->GetAlertCount(m_pPopup);
  // Done twice on purpose: UpdateScroll places the scroll bar below m_rcHeader, which the first
  // pass sets, and the second pass fits the list to the scroll bar being shown or hidden.
  LayoutBands(7);
  UpdateScroll();
  LayoutBands(7);
  if (IColorScheme* pScheme = Scheme(); pScheme && m_flat.GetSafeHwnd()) m_flat.ColorSetChange(pScheme->GetStyle());
  if (m_list.GetSafeHwnd() && m_list.GetCount() > 0) m_list.SetTopIndex(0);
  Invalidate(FALSE);
}

void CAlertInspectBar::OnColorChange() {
  IColorScheme* pScheme = Scheme();
  if (!pScheme) return;
  if (m_flat.GetSafeHwnd()) m_flat.ColorSetChange(pScheme->GetStyle());
  // Rows already in the list keep their old colors unless they are rewritten.
  m_list.SetRowColors(pScheme->GetColor(kTextColor), pScheme->GetColor(kBackColor));
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(pScheme->GetColor(kBackColor));
  Invalidate(FALSE);
  if (m_list.GetSafeHwnd()) m_list.Invalidate(FALSE);
}

// Paints the two bands only; the list paints itself. The column widths are worked out here because
// they depend on the current font, the alert count and the longest condition text.
void CAlertInspectBar::DoPaint(CDC* pDC) {
  IColorScheme* pScheme = Scheme();
  const COLORREF text = pScheme ? pScheme->GetColor(kTextColor) : RGB(255, 255, 255);
  const COLORREF back = pScheme ? pScheme->GetColor(kBackColor) : RGB(0, 0, 0);
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, m_rcHeader.bottom), back);
  CFont* pOld = pDC->SelectObject(ListFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(text);
  CString title;
  title.Format("%s \t %s", static_cast<LPCSTR>(Load(kIdsTitle)), static_cast<LPCSTR>(m_strTitle));
  CRect rcTitle(m_rcTitle);
  pDC->DrawText(title, rcTitle, DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS | DT_EXPANDTABS);
  if (Manager()) {
    const int right = IsScrollShown() ? rc.right - ::GetSystemMetrics(SM_CXVSCROLL) - 4 : rc.right - 4;
    CString number;
    // The four zeros widen the sample, so a count of 25 is measured as "000025".
    number.Format("0000%d", m_nAlertCount);
    CAlertInspectListBox::Columns cols;
    int x = 2;
    // Starts each column where the one before it ended and stops it at the right limit. Samples 50
    // and 70 pixels wide give 2 to 52 and 52 to 122; the last column takes all that is left.
    const auto take = [&](int c, const CString& sample, bool toRight) {
      const int w = pDC->GetTextExtent(sample).cx;
      cols[c] = {x, toRight ? right : std::min(right, x + w)};
      x = cols[c].second;
    };
    take(0, number, false);
    take(1, " 000:00:00", false);
    take(2, " 00" + m_list.GetLongestText1(), false);
    take(3, " 00", true);
    m_list.SetColumns(cols);
    const UINT ids[4] = {kIdsNumber, kIdsTime, kIdsCondition, kIdsSource};
    for (int c = 0; c < 4; c++) {
      // Columns are in the list's coordinates, and the list starts 2 pixels inside the bar. With a
      // header inset of 4, a column at 2 is drawn at 2 + 4 - 2 = 4, right above its rows.
      CRect cell(cols[c].first + m_rcHeader.left - 2, m_rcHeader.top, cols[c].second + m_rcHeader.left - 2,
                 m_rcHeader.bottom);
      if (c >= 2) cell.left += pDC->GetTextExtent(" ").cx;
      pDC->DrawText(Load(ids[c]), cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (c < 2 ? DT_RIGHT : DT_LEFT));
    }
  }
  pDC->FillSolidRect(CRect(rc.left, m_rcHeader.bottom - 1, rc.right, m_rcHeader.bottom), ::GetSysColor(COLOR_BTNSHADOW));
  if (pOld) pDC->SelectObject(pOld);
  // Picks up a changed font on the next paint.
  if (m_list.GetSafeHwnd() && m_list.GetFont() != ListFont()) m_list.SetFont(ListFont(), FALSE);
}

LRESULT CAlertInspectBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kClearMsg:
      Clear();
      return 0;
    case kColorChangedMsg:
      OnColorChange();
      return 0;
    case kOwnerChangedMsg:
      // The message carries the new owner's id; the bar stays only if that is the one it already
      // belongs to.
      if (static_cast<int>(lParam) != m_nOwnerId) ShowWindow(SW_HIDE);
      return 0;
    case kRepaintMsg:
      Invalidate(FALSE);
      return 0;
    case kPlaceMsg:
      // The bar may have been hidden between the post and this message, so visibility is tested
      // again.
      if (CWnd* pMini = GetParent(); pMini && m_bPlaced && pMini->IsWindowVisible())
        pMini->SetWindowPos(nullptr, m_ptAt.x, m_ptAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // The brush stays the bar's own; the control only borrows it for its background.
      if (Scheme() && m_brush.GetSafeHandle()) return reinterpret_cast<LRESULT>(m_brush.GetSafeHandle());
      break;
    case WM_SIZE: {
      // The base class goes first, so that the bands are laid out after its own handling of the
      // new size.
      const LRESULT r = CInspectBar::WindowProc(message, wParam, lParam);
      LayoutBands(4);
      return r;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT r = CInspectBar::WindowProc(message, wParam, lParam);
      OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
      return r;
    }
    default: break;
  }
  return CInspectBar::WindowProc(message, wParam, lParam);
}

// ---- the floating frame

LRESULT CAlertInspectFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning without the base class keeps the frame from being destroyed, so the same bar can be
  // shown again.
  if (message == WM_CLOSE) {
    // The frame stays; the bar is hidden as the main frame hides it.
    CWnd* pChild = GetWindow(GW_CHILD);
    while (pChild && !dynamic_cast<CAlertInspectBar*>(pChild)) pChild = pChild->GetWindow(GW_CHILD);
    auto* pBar = dynamic_cast<CAlertInspectBar*>(pChild);
    // The owner is the main frame, whose ShowControlBar does the hiding. If the bar or the owner
    // is not found, just this window is hidden.
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(GetOwner());
    if (pBar) pBar->SetShownMark(FALSE);
    if (pBar && pMain) pMain->ShowControlBar(pBar, FALSE, FALSE);
    else ShowWindow(SW_HIDE);
    return 0;
  }
  return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}
