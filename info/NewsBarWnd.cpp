/*
 * Shows a strip of news headlines, with an outer bar that owns the data and an inner window that
 * draws and scrolls the rows. The bar builds its headline list from the stock manager through the
 * filters in its settings, and rebuilds or extends it when a news notification arrives. The inner
 * window keeps no list of its own: it asks its parent bar each time and holds only the selected
 * row, the first visible row and copies of those two headlines. After the list changes, Refresh
 * uses the copies to find the same headlines again, while OnListReset starts over at the top.
 */
#include "NewsBarWnd.h"

#include <VeltProxy.h>

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "NewsNavigation.h"
#include "NewsProviderSet.h"
#include "PaneMarquee.h"
#include "ScaledFont.h"
#include "TipText.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

constexpr UINT kDataReset = WM_USER + 517;  // 1541
constexpr UINT kColorAsk = WM_USER + 523;   // 1547
constexpr UINT kMenuNewsBar = 9421;

// Null when the hook is not set or has no manager to give, so callers test the result each time.
IStockMgr* StockMgr() {
  const ModeDataHooks& h = GetModeDataHooks();
  return h.fnStockMgr ? h.fnStockMgr() : nullptr;
}

COLORREF Color(CWnd* pWnd, int nNumber, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(nNumber) : fallback;
}

// A fixed-size record field may be filled to its last byte without a terminating null, so the
// length is bounded by the field's size.
CString Field(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }

// One function for the whole process, shared by all bars; as a local static it is constructed on
// first use.
CNewsBarWnd::NoticeFunction& Notice() {
  static CNewsBarWnd::NoticeFunction fn;
  return fn;
}

CNewsBarWnd::RelatedFunction& Related() {
  static CNewsBarWnd::RelatedFunction fn;
  return fn;
}

}  // namespace

// ---- the headline rows

IMPLEMENT_DYNCREATE(CNewsBarTitleWnd, CWnd)

BEGIN_MESSAGE_MAP(CNewsBarTitleWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_TIMER()
  ON_WM_GETDLGCODE()
  ON_BN_CLICKED(CNewsBarTitleWnd::kResetId, OnReset)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

BOOL CNewsBarTitleWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CWnd::PreCreateWindow(cs);
}

int CNewsBarTitleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  IColorScheme* pScheme = GetColorScheme(this);
  // A negative style number is raised to 0 before it reaches the scroll bar, as in OnColorChanged.
  const int style = pScheme ? std::max(0, pScheme->GetStyle()) : 0;
  if (!m_scroll.Create(WS_CHILD | SBS_VERT | 0x300, CRect(0, 0, 0, 0), this, kScrollId, style)) return -1;
  if (!news_strip::CreateResetButton(m_btnReset, m_tips, this)) return -1;
  news_strip::Place(m_btnReset, m_scroll, 0, 0, 0, FALSE);
  EnableToolTips(TRUE);
  SetTimer(kHoverTimer, 300, nullptr);
  return 0;
}

CString CNewsBarTitleWnd::TipText(const NewsHeadlineRec& rec) {
  CString tip = TimeText(rec) + " " + Field(rec.title, sizeof rec.title);
  tip.TrimRight();
  return tip;
}

// The tool's id is the index in the list, not the row on screen: with first row 5, the third
// visible row gives 7. Scrolling therefore puts a different tool under a resting mouse. The text
// is left to a callback, which OnToolTipText answers.
INT_PTR CNewsBarTitleWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  const int row = HitRow(point);
  if (row < 0) return -1;
  const int h = std::max(1, GetRowHeight());
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(m_nFirst + row);
    pTI->rect = CRect(0, row * h, RowsWidth(), row * h + h);
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return m_nFirst + row;
}

BOOL CNewsBarTitleWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  CNewsHeadlineList* list = List();
  // The id is the list index set in OnToolHitTest. The list may have changed since then, so a
  // missing record means no tip.
  const NewsHeadlineRec* rec = pNMHDR && list ? list->GetAt(int(pNMHDR->idFrom)) : nullptr;
  if (!rec) return FALSE;
  FillTipText(pNMHDR, TipText(*rec), pResult);
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

// The bar takes width from the rows only while it is shown and lies inside the client area. The
// style bit is read instead of the real visibility, so the answer does not depend on whether the
// parents are shown.
int CNewsBarTitleWnd::RowsWidth() const {
  CRect rc;
  GetClientRect(&rc);
  const bool bar = m_scroll.m_hWnd && (m_scroll.GetStyle() & WS_VISIBLE) && !IsMainFrameDisplayMode2(Bar());
  return std::max(0, rc.Width() - (bar ? kScrollWidth : 0));
}

// Places the reset button and scroll bar; they show only when at least one full row fits and there
// are more headlines than one page. Nothing happens until the scroll bar exists, since size
// messages can come earlier.
void CNewsBarTitleWnd::Layout() {
  if (!m_hWnd || !m_scroll.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const bool fits = rc.Height() >= GetRowHeight();
  // In the frame's display mode 2 the strip sits just beyond the right edge.
  const int x = IsMainFrameDisplayMode2(Bar()) ? rc.right : rc.right - kScrollWidth;
  news_strip::Place(m_btnReset, m_scroll, x, 0, rc.Height(), fits && Count() > GetRowsPerPage());
  UpdateScrollBar();
  Invalidate(FALSE);
}

void CNewsBarTitleWnd::UpdateScrollBar() {
  if (!m_scroll.m_hWnd) return;
  SCROLLINFO si{sizeof si, SIF_PAGE | SIF_POS | SIF_RANGE};
  si.nMin = 0;
  // The range ends at the last index and the page size limits the thumb: 100 headlines with 5 per
  // page give a range of 0 to 99 and a highest position of 95.
  si.nMax = std::max(0, Count() - 1);
  si.nPage = UINT(GetRowsPerPage());
  si.nPos = m_nFirst;
  m_scroll.SetScrollInfo(&si, TRUE);
}

void CNewsBarTitleWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  // A new height changes the rows per page, so the first row is corrected before Layout passes it
  // to the scroll bar.
  KeepSelectionVisible();
  Layout();
}

void CNewsBarTitleWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  switch (nSBCode) {
    case SB_LINEUP: Navigate(kNewsNavBarLineUp); break;
    case SB_LINEDOWN: Navigate(kNewsNavBarLineDown); break;
    case SB_PAGEUP: Navigate(kNewsNavBarPageUp); break;
    case SB_PAGEDOWN: Navigate(kNewsNavBarPageDown); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: Navigate(kNewsNavBarThumb, int(nPos)); break;
    default: break;
  }
}

void CNewsBarTitleWnd::OnColorChanged() {
  IColorScheme* pScheme = GetColorScheme(this);
  if (m_scroll.m_hWnd) m_scroll.ColorSetChange(pScheme ? std::max(0, pScheme->GetStyle()) : 0);
  if (m_hWnd) Invalidate(FALSE);
}

CNewsBarWnd* CNewsBarTitleWnd::Bar() const { return dynamic_cast<CNewsBarWnd*>(GetParent()); }

CNewsHeadlineList* CNewsBarTitleWnd::List() const {
  CNewsBarWnd* bar = Bar();
  return bar ? bar->GetHeadlineList() : nullptr;
}

int CNewsBarTitleWnd::Count() const {
  CNewsHeadlineList* list = List();
  return list ? list->GetCount() : 0;
}

// Measures a full-height character in the settings' font, takes at least 12 pixels and adds 2: a
// height of 16 gives 18. Drawing, hit testing, paging and the bar's own height all rest on this
// value, so they stay in step when the font changes.
int CNewsBarTitleWnd::GetRowHeight() const {
  CNewsBarWnd* bar = Bar();
  CFont* font = bar ? MarqueeSettingsFontObject(&bar->GetSettings(), 0) : nullptr;
  if (!m_hWnd || !font) return CNewsBarWnd::kLineHeight;
  CClientDC dc(const_cast<CNewsBarTitleWnd*>(this));
  CFont* old = dc.SelectObject(font);
  const int h = dc.GetTextExtent(CString("國")).cy;
  dc.SelectObject(old);
  return std::max(12, h) + 2;
}

int CNewsBarTitleWnd::GetRowsPerPage() const {
  if (!m_hWnd) return 1;
  CRect rc;
  GetClientRect(&rc);
  // Counts full rows only: 100 pixels at 18 per row give 5. The result is at least 1, so paging
  // always has a step to work with.
  return std::max(1, rc.Height() / std::max(1, GetRowHeight()));
}

// Fills a pattern of dashes, taking characters 4 to 7 of the date and the first four of the time.
// A field that is too short leaves its dashes: a time of "0930" with an empty date gives "--/--
// 09:30".
CString CNewsBarTitleWnd::TimeText(const NewsHeadlineRec& rec) {
  CString t = "--/-- --:--";
  const CString date = Field(rec.date, sizeof rec.date), time = Field(rec.time, sizeof rec.time);
  if (date.GetLength() >= 8) {
    t.SetAt(0, date[4]);
    t.SetAt(1, date[5]);
    t.SetAt(3, date[6]);
    t.SetAt(4, date[7]);
  }
  if (time.GetLength() >= 4) {
    t.SetAt(6, time[0]);
    t.SetAt(7, time[1]);
    t.SetAt(9, time[2]);
    t.SetAt(10, time[3]);
  }
  return t;
}

// Corrects the first row after the list or the height has changed. With 20 headlines and 5 per
// page, a first row of 18 goes back to 15; a selection at 9 with first row 3 moves the first row
// to 5. An empty list ends at 0.
void CNewsBarTitleWnd::KeepSelectionVisible() {
  const int n = Count(), page = GetRowsPerPage();
  // Fewer than a page below the first row: pull it back.
  if (n - m_nFirst < page) m_nFirst = std::max(0, n - page);
  if (m_nSelected < m_nFirst) m_nFirst = m_nSelected;
  if (m_nSelected >= m_nFirst + page) m_nFirst = m_nSelected - page + 1;
  m_nFirst = std::max(0, m_nFirst);
}

// Keys, scroll bar and reset button all move through here. NewsNavigateRule works out the new
// selection and first row together; this method stores them, closes the tip if needed and repaints
// only when something moved.
void CNewsBarTitleWnd::Navigate(int nCode, int nPos) {
  CNewsHeadlineList* list = List();
  if (!list) return;
  const int t = m_nFirst;
  const NewsNavMove m = NewsNavigateRule(nCode, nPos, m_nSelected, m_nFirst, GetRowsPerPage(), Count());
  const bool moved = m.nSel != m_nSelected || m.nFirst != m_nFirst;
  m_nSelected = m.nSel;
  m_nFirst = m.nFirst;
  if (moved && NewsNavClosesTip(nCode) && m_hWnd) CancelToolTips();
  // Refresh later searches for these copies, so they must follow the positions.
  list->GetHeadline(m_nSelected, m_selected);
  if (t != m_nFirst) list->GetHeadline(m_nFirst, m_first);
  if (moved && m.bRepaint && m_hWnd) Invalidate(FALSE);
  UpdateScrollBar();
}

// Hands a headline and its related line to the notice function, if one is set. An index without an
// entry is ignored. The selected copy is renewed here because OnLButtonDown sets the selection
// without going through Navigate.
void CNewsBarTitleWnd::ActivateHeadline(int nIndex) {
  CNewsHeadlineList* list = List();
  const CNewsHeadlineItem* item = list ? list->GetEntry(nIndex) : nullptr;
  if (!item) return;
  list->GetHeadline(nIndex, m_selected);
  const CString related = CNewsBarWnd::RelatedLine(item->m_strRelatedSymbols);
  if (CNewsBarWnd::GetNoticeFunction()) CNewsBarWnd::GetNoticeFunction()(Bar(), m_selected, related);
}

// Keeps the reader's place when the list changes: a selected headline at row 4 is found at row 6
// after two were put in above it. When both positions are 0 no search is made, so the top simply
// shows what is first now.
void CNewsBarTitleWnd::Refresh(int nChanged) {
  CNewsHeadlineList* list = List();
  const bool moved = m_nFirst != 0 || m_nSelected != 0;
  // The saved headlines where they stand now (row 0 when gone).
  if (list && m_nSelected != 0) m_nSelected = std::max(0, list->FindHeadline(&m_selected));
  if (list && m_nFirst != 0) m_nFirst = std::max(0, list->FindHeadline(&m_first));
  if (!moved && nChanged) Navigate(kNewsNavReset);
  // The positions found above may lie more than a page apart or too near the end, so they are
  // corrected before Layout uses them.
  KeepSelectionVisible();
  Layout();
  if (m_hWnd) Invalidate(FALSE);
}

// For a list that has nothing to do with the one before, as after new filters or a data reset.
// Positions, hover and the saved copies are cleared together so that no old headline is left to
// search for.
void CNewsBarTitleWnd::OnListReset() {
  m_nSelected = m_nFirst = 0;
  m_nHover = -1;
  std::memset(&m_selected, 0, sizeof m_selected);
  std::memset(&m_first, 0, sizeof m_first);
  Layout();
  if (m_hWnd) Invalidate(FALSE);
}

// Gives the row on screen, to which callers add the first row, or -1 outside the headlines. The
// test for a negative y is needed because integer division would turn -5 / 18 into row 0.
int CNewsBarTitleWnd::HitRow(CPoint point) const {
  const int row = point.y / std::max(1, GetRowHeight());
  return point.y >= 0 && point.x < RowsWidth() && row + m_nFirst < Count() ? row : -1;
}

// Draws for the screen and for printing with the same code. Sizes are measured in screen pixels
// and multiplied by the scale, so a row of 18 becomes 54 at scale 3 and the print shows the same
// rows as the window.
void CNewsBarTitleWnd::DrawRows(CDC* pDC, int nScale) {
  nScale = std::max(1, nScale);
  CRect rc;
  GetClientRect(&rc);
  CNewsBarWnd* bar = Bar();
  CScaledFont scaled;
  CFont* font = scaled.Get(bar ? MarqueeSettingsFontObject(&bar->GetSettings(), 0) : nullptr, nScale);
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  pDC->FillSolidRect(0, 0, rc.Width() * nScale, rc.Height() * nScale, Color(this, 20, RGB(0, 0, 0)));
  pDC->SetBkMode(TRANSPARENT);
  // A window lower than one row draws no headlines, only the background. Otherwise a cut-off row
  // at the bottom is drawn too: 100 pixels at 18 per row show a sixth, partial row that
  // GetRowsPerPage does not count.
  const int h = GetRowHeight() * nScale, height = rc.Height() < GetRowHeight() ? 0 : rc.Height() * nScale;
  const int right = RowsWidth() * nScale, margin = 10 * nScale;
  const int timeWidth = pDC->GetTextExtent(CString("MM/DD 00:00 ")).cx;
  const COLORREF text = Color(this, 21, RGB(255, 255, 255));
  CNewsHeadlineList* list = List();
  for (int row = 0; list && row * h < height; row++) {
    const int i = m_nFirst + row;
    const NewsHeadlineRec* p = list->GetAt(i);
    if (!p) break;
    // The mouse highlight belongs to the screen, so it is left out at larger scales.
    const bool hover = row == m_nHover && nScale == 1;
    CRect band(0, row * h, right, row * h + h);
    // The stripe follows the list index, not the screen row, so a headline keeps its colour while
    // scrolling.
    pDC->FillSolidRect(&band, Color(this, i % 2 ? 59 : 58, i % 2 ? RGB(16, 16, 16) : RGB(0, 0, 0)));
    pDC->SetTextColor(hover ? Color(this, 202, RGB(255, 255, 0)) : text);
    CRect timeCell(band.left + margin, band.top, band.left + margin + timeWidth, band.bottom);
    // In a narrow window the title cell shrinks to zero width instead of turning inside out.
    CRect titleCell(timeCell.right, band.top, std::max(timeCell.right, band.right - margin), band.bottom);
    pDC->DrawText(TimeText(*p), &timeCell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    CString title = Field(p->title, sizeof p->title);
    title.Trim();
    pDC->DrawText(title, &titleCell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (hover && !title.IsEmpty()) {
      // The underline ends with the title, or with the cell when the title is cut short.
      const int w = std::min(titleCell.Width(), static_cast<int>(pDC->GetTextExtent(title).cx));
      pDC->FillSolidRect(timeCell.left, band.bottom - 1, timeCell.Width(), 1, text);
      pDC->FillSolidRect(titleCell.left, band.bottom - 1, w, 1, text);
    }
  }
  // The old font goes back in before the scaled font object is destroyed at the end of the method.
  if (old) pDC->SelectObject(old);
}

void CNewsBarTitleWnd::OnPaint() {
  CPaintDC dc(this);
  DrawRows(&dc, 1);
}

void CNewsBarTitleWnd::Print(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  nScale = std::max(1, nScale);
  DrawRows(pDC, nScale);
  news_strip::Print(pDC, this, m_btnReset, m_scroll, nScale);
}

void CNewsBarTitleWnd::OnReset() { Navigate(kNewsNavReset); }

void CNewsBarTitleWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_RETURN: ActivateHeadline(m_nSelected); return;
    case VK_PRIOR: Navigate(5); return;
    case VK_NEXT: Navigate(6); return;
    case VK_UP: Navigate(1); return;
    case VK_DOWN: Navigate(2); return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CNewsBarTitleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  const int row = HitRow(point);
  if (row >= 0) {
    m_nSelected = m_nFirst + row;
    Invalidate(FALSE);
    ActivateHeadline(m_nSelected);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CNewsBarTitleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  const int row = HitRow(point);
  // Repaints only when the mouse enters another row; otherwise every small movement would redraw
  // the window.
  if (row != m_nHover) {
    m_nHover = row;
    Invalidate(FALSE);
  }
  CWnd::OnMouseMove(nFlags, point);
}

BOOL CNewsBarTitleWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (!m_scroll.m_hWnd || Count() < GetRowsPerPage()) return TRUE;
  // One line step for each WHEEL_DELTA of 120, so 240 scrolls two. Sending WM_VSCROLL makes the
  // wheel follow the same path as the scroll bar arrows.
  for (int n = std::abs(int(zDelta)) / WHEEL_DELTA; n > 0; n--) SendMessage(WM_VSCROLL, zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return TRUE;
}

void CNewsBarTitleWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) return CWnd::OnTimer(nIDEvent);
  // The hover goes once the mouse has left the rows.
  CPoint pt;
  ::GetCursorPos(&pt);
  // No mouse move arrives here once the pointer is over another window, so the timer looks for it
  // every 300 ms.
  if (m_nHover >= 0 && ::WindowFromPoint(pt) != m_hWnd) {
    m_nHover = -1;
    Invalidate(FALSE);
  }
}

// ---- the bar

IMPLEMENT_DYNCREATE(CNewsBarWnd, CWnd)

BEGIN_MESSAGE_MAP(CNewsBarWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(kColorAsk, OnColorChanged)
  ON_MESSAGE(kDataReset, OnDataReset)
  ON_COMMAND_RANGE(6253, 6254, OnBarCommand)
END_MESSAGE_MAP()

CNewsBarWnd::~CNewsBarWnd() = default;

// Applies to all bars at once; an empty function switches the notice off.
void CNewsBarWnd::SetNoticeFunction(NoticeFunction fn) { Notice() = std::move(fn); }
const CNewsBarWnd::NoticeFunction& CNewsBarWnd::GetNoticeFunction() { return Notice(); }
void CNewsBarWnd::SetRelatedFunction(RelatedFunction fn) { Related() = std::move(fn); }
CString CNewsBarWnd::RelatedLine(const CString& strSymbols) {
  return Related() ? Related()(strSymbols) : CString();
}

BOOL CNewsBarWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CWnd::PreCreateWindow(cs);
}

BOOL CNewsBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(0), nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

int CNewsBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_title.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      kTitleId))
    return -1;
  // Registers for the manager's notifications, which OnDataNotify handles. The flag records it so
  // that OnDestroy removes only what was added.
  if (IStockMgr* mgr = StockMgr()) {
    mgr->AddNotifyWnd(m_hWnd);
    m_bRegistered = TRUE;
  }
  return 0;
}

void CNewsBarWnd::OnDestroy() {
  if (IStockMgr* mgr = StockMgr(); mgr && m_bRegistered) mgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  CWnd::OnDestroy();
  if (m_title.m_hWnd) m_title.DestroyWindow();
}

void CNewsBarWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_title.m_hWnd) return;
  m_title.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Needed even when the size is unchanged, as the row height or the list may have changed since
  // the last layout.
  m_title.Refresh(0);
}

void CNewsBarWnd::OnSetFocus(CWnd*) {
  if (m_title.m_hWnd) m_title.SetFocus();
}

void CNewsBarWnd::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(kMenuNewsBar)) return;
  if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CNewsBarWnd::OnBarCommand(UINT nID) {
  // The frame shows or hides the bar (6253) and opens the filter dialog (6254).
  if (CWnd* frame = GetTopLevelParent()) frame->PostMessage(WM_COMMAND, nID, 0);
}

int CNewsBarWnd::GetHeightForLines(int nLines) const {
  // Zero or less stands for the rows in the settings: 3 rows of 18 pixels give 54.
  if (nLines <= 0) nLines = m_settings.GetRows();
  return std::max(1, nLines) * m_title.GetRowHeight();
}

void CNewsBarWnd::ApplySettings(const CNewsBarModeData& settings) {
  // Compared before the settings are overwritten. New filters need a fresh list and start at the
  // top; a change of rows or font only needs a new layout and keeps the reader's place.
  const BOOL filters = m_settings.IsDifferent(&settings);
  m_settings = settings;
  if (filters) {
    ReloadAndReset();
  } else if (m_hWnd) {
    m_title.Refresh(0);
  }
}

// Turns the bar's settings into a filter the list can load with. The manager's new provider set is
// copied into the caller's set, then the switches and chosen keys are put in and filtering by
// symbol is turned off. Category codes are collected only while that filter is on; otherwise the
// array comes back empty. FALSE means there is no manager or it gave no set.
BOOL CNewsBarWnd::ApplyBarFilter(CNewsProviderSet& set, CStringArray& categories) const {
  IStockMgr* mgr = StockMgr();
  std::unique_ptr<CNewsProviderSet> filled(mgr ? mgr->CreateNewsProviderSet() : nullptr);
  if (!filled) return FALSE;
  set = *filled;
  set.SetFilterCategory(m_settings.m_bFilterCategory ? 1 : 0);
  set.SetFilterProvider(m_settings.m_bFilterProvider ? 1 : 0);
  set.SetFilterSymbol(0);
  for (int i = 0; i < m_settings.arProvider.GetSize(); i++) set.SelectProvider(m_settings.arProvider[i]);
  for (int i = 0; i < m_settings.arCat.GetSize(); i++) set.SelectCategory(m_settings.arCat[i]);
  categories.RemoveAll();
  if (set.GetFilterCategory()) {
    CNewsHeadlineList codes;
    codes.CollectCategoryCodes(&set, categories);
  }
  return TRUE;
}

// Builds a complete new list and leaves the current one alone, so a caller can still compare the
// two. The result is null when the manager, the list or the filter is missing; the title window
// then counts 0 headlines.
std::unique_ptr<CNewsHeadlineList> CNewsBarWnd::ReloadList() const {
  IStockMgr* mgr = StockMgr();
  std::unique_ptr<CNewsHeadlineList> list(mgr ? mgr->CreateHeadlineList() : nullptr);
  CNewsProviderSet set;
  CStringArray categories, symbols;
  if (!list || !ApplyBarFilter(set, categories)) return nullptr;
  list->LoadHeadlines(&set, &symbols, &categories, "", "", kMaxHeadlines);
  return list;
}

void CNewsBarWnd::Initialize() {
  m_pList = ReloadList();
  if (m_title.m_hWnd) m_title.Refresh(1);
}

void CNewsBarWnd::Print(CDC* pDC, int nScale) {
  if (!pDC || !m_title.m_hWnd) return;
  nScale = std::max(1, nScale);
  CRect rc;
  m_title.GetWindowRect(&rc);
  ScreenToClient(&rc);
  const CPoint old = pDC->GetViewportOrg();
  // The title window draws from its own origin, so the device origin is moved to its place in the
  // bar, times the scale, and put back afterwards.
  pDC->SetViewportOrg(old.x + rc.left * nScale, old.y + rc.top * nScale);
  m_title.Print(pDC, nScale);
  pDC->SetViewportOrg(old);
}

void CNewsBarWnd::ReloadAndReset() {
  m_pList = ReloadList();
  m_title.OnListReset();
}

// Compares only the titles of the first and last visible rows: with first row 2 and 5 rows these
// are rows 2 and 6. A row past the end counts as an empty title. If either list is missing or does
// not reach the first row, the answer is TRUE.
BOOL CNewsBarWnd::VisibleRowsChanged(const CNewsHeadlineList* pOld, const CNewsHeadlineList* pNew, int nFirst,
                                     int nRows) {
  if (!pOld || !pNew || nFirst >= pOld->GetCount() || nFirst >= pNew->GetCount()) return TRUE;
  auto title = [](const CNewsHeadlineList* l, int i) {
    const NewsHeadlineRec* p = l->GetAt(i);
    return p ? Field(p->title, sizeof p->title) : CString();
  };
  const int last = nFirst + std::max(1, nRows) - 1;
  return title(pOld, nFirst) != title(pNew, nFirst) || title(pOld, last) != title(pNew, last);
}

LRESULT CNewsBarWnd::OnNewsNotify(int nKind, const void* pData) {
  switch (nKind) {
    case 12:
    case 16:
    case 17:
    case 19: {
      std::unique_ptr<CNewsHeadlineList> list = ReloadList();
      // Must come before the move below, which gives up the old list needed for the comparison.
      const BOOL changed = VisibleRowsChanged(m_pList.get(), list.get(), m_title.GetFirstRow(), m_title.GetRowsPerPage());
      m_pList = std::move(list);
      m_title.Refresh(changed);
      break;
    }
    // Adds the one notified record to the present list instead of loading everything again. Only
    // in this case is pData read, as a NewsNotifyRec. The filter is built anew so that the record
    // is judged by the current settings.
    case 18: {
      if (!pData || !m_pList) break;
      CNewsProviderSet set;
      CStringArray categories, symbols;
      if (!ApplyBarFilter(set, categories)) break;
      const int added = m_pList->LoadHeadline(static_cast<const NewsNotifyRec*>(pData), &set, &symbols, &categories, "",
                                              "", kMaxHeadlines);
      // A reader who has scrolled down is not sent back to the top by a new headline; Refresh only
      // finds the old place again.
      m_title.Refresh(added > 0 && m_title.GetFirstRow() == 0 ? 1 : 0);
      break;
    }
    default:
      break;
  }
  return 0;
}

LRESULT CNewsBarWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  return OnNewsNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
}

LRESULT CNewsBarWnd::OnColorChanged(WPARAM, LPARAM) {
  Invalidate(FALSE);
  m_title.OnColorChanged();
  return 0;
}

LRESULT CNewsBarWnd::OnDataReset(WPARAM, LPARAM) {
  // The store's headlines go until the proxy sends news again.
  if (m_pList) {
    // The headlines are cleared in the cage behind the list, and the update is requested after
    // that so the clearing cannot remove what it brings.
    if (CNewsCage* cage = m_pList->GetCage()) cage->ClearHeadlines();
    m_pList->RequestUpdate(nullptr);
  }
  m_title.OnListReset();
  return 0;
}
