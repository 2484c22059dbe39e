/*
 * Shows the news titles above the selected article, or either of them alone, in a split window.
 * CNewsSplitWnd holds both panes as members, lays them out and keeps track of the active one. The
 * panes fetch the headline list, the settings and the filter text from INewsPaneHost whenever they
 * need them and report the user's actions back to it, so SetHost() has to come before the windows
 * are created. The article pane keeps its own copy of the headline record, by which it finds its
 * row again after a reload. Painting on screen and drawing into a print DC run through separate
 * methods that share the height and text helpers.
 */
#include "NewsSplitWnd.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "AutoCloseDlg.h"
#include "ColorScheme.h"
#include "ModeData.h"
#include "NewsModeData.h"
#include "NewsGrid.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "NewsSideStrip.h"
#include "PaneMarquee.h"
#include "ScaledFont.h"
#include "TipText.h"
#include "ZephAppBase.h"

namespace {

// Pixels at scale 1; the print paths multiply it by their scale.
constexpr int kPad = 3;

CString Field(const char* p, size_t n) { return CNewsProviderSet::FieldText(p, n); }

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

COLORREF Color(CWnd* pWnd, int nNumber, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(nNumber) : fallback;
}

// Without a font the DC's default one is measured. The floor of 12 keeps captions and wheel steps
// from shrinking to nothing when the measuring fails.
int LineHeight(CWnd* pWnd, CFont* pFont) {
  CClientDC dc(pWnd);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int h = dc.GetTextExtent(CString("國")).cy;
  if (pOld) dc.SelectObject(pOld);
  return std::max(h, 12);
}

}  // namespace

// Works byte by byte. In the double-byte Windows code pages a second byte is 0x40 or higher, above
// all five escaped characters, so no character is torn apart. Null gives an empty text.
CString NewsHtmlText(LPCSTR lpszText) {
  CString out;
  for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *p; break;
    }
  }
  return out;
}

// "093015" becomes "09:30:15". A text shorter than six characters comes back unchanged, and
// anything after the sixth is dropped.
CString NewsTimeText(const NewsHeadlineRec& rec) {
  const CString t = Field(rec.time, sizeof rec.time);
  if (t.GetLength() < 6) return t;
  return t.Left(2) + ":" + t.Mid(2, 2) + ":" + t.Mid(4, 2);
}

// Drops the year: "20300517" becomes "05/17". A text shorter than eight characters comes back
// unchanged.
CString NewsDateText(const NewsHeadlineRec& rec) {
  const CString d = Field(rec.date, sizeof rec.date);
  if (d.GetLength() < 8) return d;
  return d.Mid(4, 2) + "/" + d.Mid(6, 2);
}

// ---- the panes' base

IMPLEMENT_DYNAMIC(CNewsChildWnd, CWnd)

BOOL CNewsChildWnd::SetActive(int nActive) {
  // Reduced to 0 or 1 first, so that two different non-zero values don't count as a change. The
  // caller repaints only when this returns TRUE.
  nActive = nActive ? 1 : 0;
  if (m_nActive == nActive) return FALSE;
  m_nActive = nActive;
  return TRUE;
}

// The origin stays at 0,0: a client area of 300 by 200 gives 600 by 400 at scale 2.
CRect CNewsChildWnd::ScaledClientRect(int nScale) const {
  CRect rc;
  GetClientRect(&rc);
  return CRect(0, 0, rc.Width() * nScale, rc.Height() * nScale);
}

void CNewsChildWnd::DrawBackground(CDC* pDC, const CRect& rc) {
  if (pDC) pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
}

BOOL CNewsChildWnd::PreTranslateMessage(MSG* pMsg) {
  // A press on a child window, such as the title list or the HTML control, doesn't reach this
  // window's own mouse handlers, so it is caught here before dispatch. The message still goes on
  // to the window that was pressed.
  if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK) && m_hWnd &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    if (auto* pSplit = dynamic_cast<CNewsSplitWnd*>(GetParent())) pSplit->SetActiveChild(this);
    if (SetActive(1)) {
      OnActiveChanged();
      Invalidate();
    }
  }
  return CChildPaneSplitWnd::PreTranslateMessage(pMsg);
}

// ---- the title pane

namespace {
constexpr UINT kIdsAllNews = 43692, kIdsSymbolFilter = 43694, kIdsCategoryFilter = 43695;
}  // namespace

IMPLEMENT_DYNCREATE(CNewsTitleWnd, CNewsChildWnd)

BEGIN_MESSAGE_MAP(CNewsTitleWnd, CNewsChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_BN_CLICKED(CNewsTitleWnd::kIdReset, OnReset)
END_MESSAGE_MAP()

CNewsTitleWnd::~CNewsTitleWnd() { delete m_pList; }

BOOL CNewsTitleWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the background fill in OnPaint() from painting over the list and the scroll bar.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CNewsChildWnd::PreCreateWindow(cs);
}

// The window owns the returned list and deletes it in its destructor.
CNewsTitleList* CNewsTitleWnd::CreateTitleList() { return new CNewsTitleList; }

int CNewsTitleWnd::OnCreate(LPCREATESTRUCT lpCreate) {
  if (CNewsChildWnd::OnCreate(lpCreate) == -1) return -1;
  IColorScheme* pScheme = GetColorScheme(this);
  const int style = pScheme ? std::max(0, pScheme->GetStyle()) : 0;
  if (!m_scroll.Create(WS_CHILD | WS_VISIBLE | 0x301, CRect(0, 0, 0, 0), this, kIdScroll, style)) return -1;
  m_pList = CreateTitleList();
  if (!m_pList) return -1;
  // The list gets its host before its window exists, so that its creation can already reach the
  // host's settings and headlines.
  m_pList->SetHost(m_pHost);
  if (!m_pList->Create(this)) return -1;
  m_pList->Select(0, FALSE);
  if (!news_strip::CreateResetButton(m_btnReset, m_tips, this)) return -1;
  m_pList->MeasureRowText();
  return 0;
}

// Only the windows go here; the list object lives until the destructor. That is why other methods
// test m_pList->m_hWnd as well as the pointer.
void CNewsTitleWnd::OnDestroy() {
  CNewsChildWnd::OnDestroy();
  if (m_btnReset.m_hWnd) m_btnReset.DestroyWindow();
  if (m_pList && m_pList->m_hWnd) m_pList->DestroyWindow();
}

// Asked of the host each time, so a list the host has replaced is counted at once and no stale
// pointer is kept.
int CNewsTitleWnd::RowCount() const {
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  return pList ? pList->GetCount() : 0;
}

int CNewsTitleWnd::Type() const {
  auto* p = dynamic_cast<CNewsModeData*>(m_pHost ? m_pHost->GetNewsSettings() : nullptr);
  // Without news settings the pane behaves as a plain title list.
  return p ? p->GetType() : 1;
}

BOOL CNewsTitleWnd::ShowsDetail() const {
  auto* p = dynamic_cast<CNewsModeData*>(m_pHost ? m_pHost->GetNewsSettings() : nullptr);
  return p && p->GetShowDetailWnd();
}

int CNewsTitleWnd::GetRowHeight() const { return m_pList ? m_pList->GetRowHeight() : 1; }

int CNewsTitleWnd::GetVisibleRowCount() const { return m_pList && m_pList->m_hWnd ? m_pList->GetRowsPerPage() : 0; }

// An empty list answers -1 whatever selection the list window still holds.
int CNewsTitleWnd::GetSelected() const { return m_pList && RowCount() > 0 ? m_pList->GetSelection() : -1; }

// The caption height falls to 0 or comes back with this switch, so the list has to be moved and
// not just repainted.
void CNewsTitleWnd::SetShowHeader(BOOL bShow) {
  if (m_bHeaderShown == bShow) return;
  m_bHeaderShown = bShow;
  if (m_hWnd) {
    CRect rc;
    GetClientRect(&rc);
    LayoutChildren(rc.Width(), rc.Height());
    Invalidate(FALSE);
  }
}

// The host's filter text, or the all-news text if there is none, followed by the category and the
// watch list marks for the filters that are on. The closing blank and line break are trimmed by
// the callers that draw the text.
CString CNewsTitleWnd::BuildFilterText() const {
  auto* pData = dynamic_cast<CNewsModeData*>(m_pHost ? m_pHost->GetNewsSettings() : nullptr);
  CString text = m_pHost ? m_pHost->GetFilterText() : CString();
  if (text.IsEmpty()) text = LoadText(kIdsAllNews);
  if (pData && pData->GetFilterCat()) text += LoadText(kIdsCategoryFilter);
  if (pData && pData->GetFilterSymbol()) text += LoadText(kIdsSymbolFilter);
  CString out;
  out.Format("%s \n", LPCSTR(text));
  return out;
}

// The one measure for the caption: layout, painting and printing all use it, so the rows begin
// where the caption ends. It is 0 with the header off, without a font or without a window;
// otherwise it is the line height plus 8, so at least 20.
int CNewsTitleWnd::GetCaptionHeight() const {
  CModeData* pData = m_pHost ? m_pHost->GetNewsSettings() : nullptr;
  CFont* pFont = MarqueeSettingsFontObject(pData, 0);
  if (!m_bHeaderShown || !pFont || !m_hWnd) return 0;
  return LineHeight(const_cast<CNewsTitleWnd*>(this), pFont) + 8;
}

void CNewsTitleWnd::LayoutChildren(int cx, int cy) {
  if (!m_pList || !m_pList->m_hWnd) return;
  const int c = GetCaptionHeight(), h = std::max(0, cy - c);
  const int rowH = std::max(1, m_pList->GetRowHeight());
  // Not even one row fits: the list is hidden and the strip is placed with no size. A later larger
  // size shows both again.
  if (h < rowH) {
    news_strip::Place(m_btnReset, m_scroll, 0, 0, 0, FALSE);
    m_pList->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_HIDEWINDOW);
    return;
  }
  // With 180 pixels and rows of 18 ten rows fit: ten headlines need no bar, the eleventh brings
  // it. The bar then takes its width from the list, except in display mode 2.
  const BOOL bBar = h / rowH < RowCount();
  const int w = bBar && !IsMainFrameDisplayMode2(this) ? cx - news_strip::kWidth : cx;
  news_strip::Place(m_btnReset, m_scroll, w, c, h, bBar);
  m_pList->SetWindowPos(nullptr, 0, c, w, h, SWP_NOZORDER | SWP_SHOWWINDOW);
  // The columns are fitted last, since they depend on the width the list has just been given.
  m_pList->ApplyColumnWidths();
}

void CNewsTitleWnd::UpdateScrollBar() {
  if (!m_scroll.m_hWnd || !m_pList) return;
  // With 100 rows and a page of 10 the range is 0 to 99, and by the SCROLLINFO rules the highest
  // position is 90. For an empty list the range isn't touched; the bar is disabled below instead.
  SCROLLINFO si{sizeof si, SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  const int n = RowCount();
  if (n > 0) {
    si.fMask |= SIF_RANGE;
    si.nMin = 0;
    si.nMax = n - 1;
  }
  si.nPage = static_cast<UINT>(std::max(0, GetVisibleRowCount()));
  si.nPos = m_pList->GetFirstRow();
  m_scroll.SetScrollInfo(&si, FALSE);
  m_scroll.EnableWindow(n > GetVisibleRowCount());
  m_scroll.Invalidate(FALSE);
}

void CNewsTitleWnd::RepaintCaption() {
  const int c = GetCaptionHeight();
  if (!m_hWnd || c <= 0) return;
  CRect rc;
  GetClientRect(&rc);
  rc.bottom = c;
  InvalidateRect(&rc, FALSE);
}

// The caller reads the first row before it moves the list and passes it here. The caption is
// repainted only if the list really scrolled; the bar is updated in any case.
void CNewsTitleWnd::AfterMove(int nFirstBefore) {
  if (m_pList && m_pList->GetFirstRow() != nFirstBefore) RepaintCaption();
  UpdateScrollBar();
}

void CNewsTitleWnd::OnSize(UINT nType, int cx, int cy) {
  CNewsChildWnd::OnSize(nType, cx, cy);
  // Minimised or empty sizes keep the last layout, so restoring the window doesn't start from a
  // collapsed one.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_pList) return;
  LayoutChildren(cx, cy);
  UpdateScrollBar();
  RepaintCaption();
}

void CNewsTitleWnd::OnInitLayout() {
  if (!m_hWnd) return;
  // The settings' font may have come after the list was made.
  if (m_pList) m_pList->MeasureRowText();
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
  UpdateScrollBar();
}

void CNewsTitleWnd::OnFontChanged() {
  if (!m_pList || !m_hWnd) return;
  // The row height changes with the font and the rows per page change with it. Measuring and
  // layout therefore come before the first visible row is corrected and the remembered cell
  // rectangles are dropped.
  m_pList->MeasureRowText();
  OnInitLayout();
  m_pList->PullBackFirstRow();
  m_pList->ClearCellRects();
  UpdateScrollBar();
  Invalidate(FALSE);
}

// The layout comes before the restore, because the number of rows per page and the bar depend on
// the new list. If nothing could be restored, a repainting call goes back to the newest headline,
// which in the article type can also change the article shown.
void CNewsTitleWnd::OnHeadlinesChanged(int nRepaint) {
  if (!m_pList) return;
  OnInitLayout();
  // On the newest headline the list stays there; else on its saved headlines.
  if (!m_pList->RestoreAfterReload() && nRepaint) OnReset();
  if (nRepaint && m_pList->m_hWnd) m_pList->Invalidate(FALSE);
  UpdateScrollBar();
  RepaintCaption();
}

// The layout is run again because the scroll strip depends on the number of rows.
void CNewsTitleWnd::ClearContent() {
  if (!m_pList) return;
  m_pList->ClearContent();
  OnInitLayout();
  RepaintCaption();
}

void CNewsTitleWnd::OnColorChanged() {
  RepaintCaption();
  if (m_pList && m_pList->m_hWnd) m_pList->Invalidate(FALSE);
  IColorScheme* pScheme = GetColorScheme(this);
  if (m_scroll.m_hWnd) m_scroll.ColorSetChange(pScheme ? std::max(0, pScheme->GetStyle()) : 0);
}

void CNewsTitleWnd::Select(int nIndex, BOOL bNotify) {
  if (!m_pList) return;
  const int before = m_pList->GetFirstRow();
  m_pList->Select(nIndex, bNotify);
  AfterMove(before);
}

void CNewsTitleWnd::OnRowsChanged(BOOL bWindow) { OnHeadlinesChanged(bWindow); }

void CNewsTitleWnd::Reset() { ClearContent(); }

// With headlines present only the saved ones are forgotten and the rows stay; an empty list is
// cleared altogether.
void CNewsTitleWnd::ResetList() {
  if (!m_pList) return;
  if (RowCount() > 0) {
    m_pList->ClearSaved();
    m_pList->Invalidate(FALSE);
  } else {
    ClearContent();
  }
  UpdateScrollBar();
  RepaintCaption();
}

void CNewsTitleWnd::SetListActive(BOOL bActive) {
  if (m_pList) m_pList->SetListActive(bActive);
}

// Goes through screen coordinates into the list's own. BandRow() counts from the top visible row,
// so band row 3 under a first row of 40 is headline 43. A point outside the rows gives -1.
int CNewsTitleWnd::RowFromPoint(CPoint pt) const {
  if (!m_pList || !m_pList->m_hWnd) return -1;
  ClientToScreen(&pt);
  m_pList->ScreenToClient(&pt);
  const int row = m_pList->BandRow(pt);
  return row < 0 ? -1 : m_pList->GetFirstRow() + row;
}

void CNewsTitleWnd::ActivateSelection(int nIndex) {
  if (!m_pList || !m_pHost || nIndex < 0 || nIndex >= RowCount()) return;
  // Type 1 opens a popup. In type 2 activating the same row again while the article is showing
  // closes it, and any other row opens it. The article pane is switched on before ShowArticle(),
  // so the pane is there to take the page. Other types do nothing.
  if (Type() == 1) {
    m_pList->ShowInPopup(nIndex);
  } else if (Type() == 2) {
    if (nIndex == m_nLastActivated && ShowsDetail()) {
      m_pHost->SetShowDetail(FALSE);
    } else {
      m_pHost->SetShowDetail(TRUE);
      m_pHost->ShowArticle(nIndex, TRUE);
      m_nLastActivated = nIndex;
    }
  }
}

BOOL CNewsTitleWnd::PreTranslateMessage(MSG* pMsg) {
  // Escape is taken before dispatch so that it works while a child window has the focus. Returning
  // TRUE stops the key from being handled a second time. With no article pane open it takes the
  // normal way.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_hWnd && Type() == 2) {
    auto* pSplit = dynamic_cast<CNewsSplitWnd*>(GetParent());
    if (pSplit && pSplit->HasDetail()) {
      SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
      return TRUE;
    }
  }
  return CNewsChildWnd::PreTranslateMessage(pMsg);
}

void CNewsTitleWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_pList) return;
  const int before = m_pList->GetFirstRow();
  switch (nChar) {
    case VK_RETURN:
      ActivateSelection(GetSelected());
      // Activating may have moved the focus to the article or a popup; it is taken back so that
      // the arrow keys go on moving through the titles.
      SetFocus();
      if (m_pHost) m_pHost->MarkModified();
      break;
    case VK_ESCAPE:
      if (Type() == 2 && m_pHost) m_pHost->SetShowDetail(FALSE);
      break;
    case VK_SPACE:
      // Returns without AfterMove(), since the keys now belong to the article and the list hasn't
      // moved.
      if (m_pHost && m_pHost->FocusDetail()) return;
      break;
    case VK_PRIOR: m_pList->Navigate(CNewsTitleList::kPageUp); break;
    case VK_NEXT: m_pList->Navigate(CNewsTitleList::kPageDown); break;
    case VK_UP: m_pList->Navigate(CNewsTitleList::kUp); break;
    case VK_DOWN: m_pList->Navigate(CNewsTitleList::kDown); break;
    default: break;
  }
  AfterMove(before);
  CNewsChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CNewsTitleWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_pList) return;
  const int before = m_pList->GetFirstRow();
  // The bar has its own navigation codes, apart from those the arrow and page keys use in
  // OnKeyDown().
  switch (nSBCode) {
    case SB_LINEUP: m_pList->Navigate(CNewsTitleList::kBarLineUp); break;
    case SB_LINEDOWN: m_pList->Navigate(CNewsTitleList::kBarLineDown); break;
    case SB_PAGEUP: m_pList->Navigate(CNewsTitleList::kBarPageUp); break;
    case SB_PAGEDOWN: m_pList->Navigate(CNewsTitleList::kBarPageDown); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_pList->Navigate(CNewsTitleList::kBarThumb, static_cast<int>(nPos)); break;
    default: break;
  }
  AfterMove(before);
}

BOOL CNewsTitleWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Reports the wheel as handled in every case, so it isn't passed on to a parent window even when
  // there are too few rows to scroll.
  if (!m_btnReset.m_hWnd || !m_pList || !m_pList->m_hWnd || RowCount() < GetVisibleRowCount()) return TRUE;
  // A delta of 240 is two steps of one line each, sent through OnVScroll() so that the caption and
  // the bar follow. A delta below 120 moves nothing.
  for (int n = std::abs(static_cast<int>(zDelta)) / WHEEL_DELTA; n > 0; n--)
    SendMessage(WM_VSCROLL, zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return TRUE;
}

void CNewsTitleWnd::OnReset() {
  if (!m_pList) return;
  m_pList->Navigate(CNewsTitleList::kReset);
  // With the article open the two panes must agree: the list goes back to its start, so the
  // article of row 0 is shown as well.
  if (Type() == 2 && ShowsDetail() && m_pHost) m_pHost->ShowArticle(0, FALSE);
  RepaintCaption();
  UpdateScrollBar();
}

void CNewsTitleWnd::OnSetFocus(CWnd* pOld) {
  CNewsChildWnd::OnSetFocus(pOld);
  // Without settings the pane isn't set up yet, and the focus leaves both panes as they are. The
  // article pane is repainted along with the list.
  if (m_pHost && m_pHost->GetNewsSettings()) {
    SetListActive(TRUE);
    if (auto* pSplit = dynamic_cast<CNewsSplitWnd*>(GetParent())) pSplit->RepaintDetail();
  }
}

void CNewsTitleWnd::OnKillFocus(CWnd* pNew) {
  CNewsChildWnd::OnKillFocus(pNew);
  // Focus moving to the list itself keeps it active.
  if (m_pHost && m_pHost->GetNewsSettings() && !(pNew && m_pList && pNew->m_hWnd == m_pList->m_hWnd)) {
    SetListActive(FALSE);
    if (auto* pSplit = dynamic_cast<CNewsSplitWnd*>(GetParent())) pSplit->RepaintDetail();
  }
}

void CNewsTitleWnd::GetCaptionHtml(CString& strOut) const {
  if (m_bHeaderShown) strOut += "<tr><td>" + NewsHtmlText(BuildFilterText()) + "</td></tr>";
}

void CNewsTitleWnd::GetRowsHtml(CString& strOut) const {
  if (!m_pList) return;
  const int rows = GetVisibleRowCount();
  // Only the rows now visible go into the HTML, counted from the top of the page and not from the
  // first headline. The text is appended to what strOut already holds.
  for (int r = 0; r < std::max(rows, 0); r++) m_pList->GetRowHtml(r, strOut);
}

void CNewsTitleWnd::DrawTo(CDC* pDC, int nScale, BOOL bWrapRows) {
  if (!pDC || !m_hWnd) return;
  nScale = std::max(1, nScale);
  const CRect rc = ScaledClientRect(nScale);
  DrawBackground(pDC, rc);
  const int c = GetCaptionHeight();
  if (c > 0) {
    // Owns the scaled font, so the old font has to be selected back before this block ends and the
    // font is deleted.
    CScaledFont scaled;
    CFont* pFont = scaled.Get(MarqueeSettingsFontObject(m_pHost ? m_pHost->GetNewsSettings() : nullptr, 0), nScale);
    CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
    CString text = BuildFilterText();
    text.TrimRight();
    CRect cap(rc.left + 2 * nScale, rc.top, rc.right, rc.top + c * nScale);
    pDC->DrawText(text, &cap, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    if (pOld) pDC->SelectObject(pOld);
  }
  // Their own style: a print preview hides the page the pane sits in.
  if (!m_pList || !m_pList->m_hWnd || !(m_pList->GetStyle() & WS_VISIBLE)) return;
  CRect rcList;
  m_pList->GetWindowRect(&rcList);
  ScreenToClient(&rcList);
  const CPoint old = pDC->GetViewportOrg();
  // The list draws from its own 0,0, so the origin is moved to where it stands in this pane: 20
  // pixels down at scale 2 moves it by 40. The old origin is put back before the strip is printed.
  pDC->SetViewportOrg(old.x + rcList.left * nScale, old.y + rcList.top * nScale);
  // Wrapped rows are laid out anew for the list's client area and come without the scroll strip;
  // otherwise the list is drawn as it looks on screen, with the strip.
  if (bWrapRows) {
    CRect rcRows;
    m_pList->GetClientRect(&rcRows);
    m_pList->PrintRows(pDC, rcRows);
  } else {
    m_pList->DrawScaled(pDC, nScale);
  }
  pDC->SetViewportOrg(old);
  if (!bWrapRows) news_strip::Print(pDC, this, m_btnReset, m_scroll, nScale);
}

void CNewsTitleWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  DrawBackground(&dc, rc);
  // The same rectangle now serves as the caption's; a height of 0 means there is no caption to
  // draw.
  rc.bottom = GetCaptionHeight();
  if (rc.Height() <= 0) return;
  CFont* pFont = MarqueeSettingsFontObject(m_pHost ? m_pHost->GetNewsSettings() : nullptr, 0);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CString text = BuildFilterText();
  text.TrimRight();
  rc.left += 2;
  dc.DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  if (pOld) dc.SelectObject(pOld);
}

// ---- the article pane

namespace {
constexpr UINT kIdsEmptyArticle = 43697, kIdsKeepTip = 43691, kIdsMailTip = 47351;
constexpr UINT kBitmapKeep = 95, kBitmapMail = 9425;

// A COLORREF keeps red in its lowest byte, while CSS wants it first: RGB(255, 128, 0), stored as
// 0x0080FF, comes out as ff8000.
DWORD HexColor(COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); }
}  // namespace

CString NewsArticleCss(LPCSTR lpszFace, int nSize, COLORREF clrBack, COLORREF clrText, COLORREF clrLink) {
  const CString face = lpszFace && *lpszFace ? lpszFace : "新細明體";
  const int size = nSize > 0 ? nSize : 12;
  CString css = "<STYLE type=\"text/css\"><!--\n", rule;
  // TABLE repeats BODY's rule because a page without a doctype is laid out in quirks mode, where
  // tables don't take over the body's font size and colour.
  for (const char* tag : {"BODY", "TABLE"}) {
    rule.Format("%s{BACKGROUND:#%06x;COLOR:#%06x;FONT-FAMILY:%s;FONT-SIZE:%dpx;FONT-WEIGHT:normal;LINE-HEIGHT: 140%%;}\n",
                tag, unsigned(HexColor(clrBack)), unsigned(HexColor(clrText)), LPCSTR(face), size);
    css += rule;
  }
  // The order matters: the rules weigh the same, so the later one wins. Placed after "link" and
  // "visited", "hover" gets its underline, and "active" takes it away again while the link is
  // pressed.
  for (const char* state : {"link", "visited", "hover", "active"}) {
    rule.Format("A:%s{COLOR: #%06x;TEXT-DECORATION: %s;}\n", state, unsigned(HexColor(clrLink)),
                std::strcmp(state, "hover") == 0 ? "underline" : "none");
    css += rule;
  }
  // The related symbols' links stand apart: a name and its code inside one
  // link are parted by a blank too, so one blank between links runs them together.
  css += "A[href$=\"LumoEvent\"]{MARGIN-RIGHT: 1em;}\n";
  return css + "--></STYLE>\n";
}

namespace {
// An article with no text shows the empty article's text.
CString ShownArticle(CString strArticle) {
  // An article made of nothing but a paragraph with a hard space counts as empty too. The
  // comparison is exact, so it runs after the blanks around the text are trimmed.
  strArticle.Trim();
  if (strArticle.IsEmpty() || strArticle == "<P>&nbsp;</P>") strArticle = LoadText(kIdsEmptyArticle);
  return strArticle;
}
}  // namespace

CString NewsArticlePage(const CString& strCss, const CString& strLinks, CString strArticle) {
  strArticle = ShownArticle(strArticle);
  // Without a paragraph of its own the article would run on in the line of the links. No links, or
  // an article that opens with a paragraph, need no wrapping.
  const BOOL bWrap = !strLinks.IsEmpty() && strArticle.Find("<P>") != 0;
  // An article with this marker brings its own styling and gets no style block from here. The
  // format with the empty head therefore takes two texts and not three, and the arguments must
  // match it.
  const BOOL bOwnStyle = strArticle.Find("<DIV id=z-zuz>") >= 0;
  CString page;
  if (!bOwnStyle)
    page.Format(bWrap ? "<html><head>%s</head><body>%s <P>%s</P></body></html>"
                      : "<html><head>%s</head><body>%s %s</body></html>",
                LPCSTR(strCss), LPCSTR(strLinks), LPCSTR(strArticle));
  else
    page.Format(bWrap ? "<html><head></head><body>%s <P>%s</P></body></html>" : "<html><head></head><body>%s %s</body></html>",
                LPCSTR(strLinks), LPCSTR(strArticle));
  return page;
}

void CNewsCaptionButton::DrawItem(LPDRAWITEMSTRUCT lpDraw) {
  CDC* pDC = CDC::FromHandle(lpDraw->hDC);
  const CRect rc(lpDraw->rcItem);
  CWnd* pParent = GetParent();
  auto* pView = dynamic_cast<CNewsDetailWnd*>(pParent);
  IColorScheme* pScheme = GetColorScheme(pParent);
  const int st = pScheme ? pScheme->GetStyle() : 0;
  const BOOL bEnabled = IsWindowEnabled();
  if (m_bitmap.GetSafeHandle()) {
    // The bitmap holds cells of 16 by 16. The column follows the scheme's style modulo 3; the row
    // combines the pinned state with a shift of 32 for a caption without focus. Style 1, pinned
    // and unfocused, gives x 16 and y 48. A disabled button moves one column right and stays at y
    // 16.
    int x = 16 * (st % 3), y = 16;
    if (bEnabled) {
      y = pView && pView->IsPinned() ? 16 : 0;
      if (!pView || !pView->HasCaptionFocus()) y += 32;
    } else {
      x += 16;
    }
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&m_bitmap);
    pDC->BitBlt(rc.left, rc.top, 16, 16, &mem, x, y, SRCCOPY);
    mem.SelectObject(pOld);
    return;
  }
  // No cells: a drawn sign in the caption's colours.
  pDC->FillSolidRect(&rc, Color(pParent, 203, RGB(0, 0, 96)));
  CPen pen(PS_SOLID, 1, Color(pParent, 21, RGB(255, 255, 255)));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CRect r = rc;
  r.DeflateRect(3, 4);
  // Sign 1 is an outline with two lines meeting in its middle; the other is a square, filled while
  // the pane is pinned.
  if (m_nSign == 1) {
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&r);
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.CenterPoint().x, r.CenterPoint().y);
    pDC->LineTo(r.right - 1, r.top);
  } else {
    r.DeflateRect(2, 0);
    if (pView && pView->IsPinned()) pDC->FillSolidRect(&r, Color(pParent, 21, RGB(255, 255, 255)));
    else {
      pDC->SelectStockObject(NULL_BRUSH);
      pDC->Rectangle(&r);
    }
  }
  // The pen has to leave the DC before it is destroyed at the end of the method.
  pDC->SelectObject(pOldPen);
}

BEGIN_MESSAGE_MAP(CNewsHtml, CZephHtmlCtrl)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CNewsHtml::OnPaint() {
  // Only the background is filled here, in the panes' colour, so the control shows no foreign
  // colour where the page doesn't cover it.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, Color(GetParent(), 20, RGB(0, 0, 0)));
}

BOOL CNewsHtml::PreTranslateMessage(MSG* pMsg) {
  CWnd* pView = GetParent();
  // Posted and not sent, so the page gets the press first and the parent reacts to it afterwards.
  // The coordinates remain those of the window that was pressed.
  if (pMsg->message == WM_LBUTTONDOWN && pView) pView->PostMessage(WM_LBUTTONDOWN, 0, pMsg->lParam);
  return CZephHtmlCtrl::PreTranslateMessage(pMsg);
}

IMPLEMENT_DYNCREATE(CNewsDetailWnd, CNewsChildWnd)

BEGIN_MESSAGE_MAP(CNewsDetailWnd, CNewsChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_DRAWITEM()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_CONTEXTMENU()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_MESSAGE(CZephHtmlCtrl::kMsgPageClicked, OnPageClicked)
  ON_MESSAGE(CZephHtmlCtrl::kMsgSymbolLink, OnSymbolLink)
  ON_MESSAGE(CZephHtmlCtrl::kMsgSymbolLinkRight, OnSymbolLinkRight)
  ON_MESSAGE(CZephHtmlCtrl::kMsgWebLink, OnWebLink)
END_MESSAGE_MAP()

void CNewsDetailWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (!m_html.m_hWnd) return;
  // The control names the selection context in place of a window handle.
  const HWND hContext = pWnd ? pWnd->GetSafeHwnd() : NULL;
  if (reinterpret_cast<UINT_PTR>(hContext) != CZephHtmlCtrl::kContextOverSelection) {
    Default();  // on to the pane
    return;
  }
  CMenu menu;
  if (!menu.LoadMenu(kMenuSelection)) return;
  if (CMenu* pPopup = menu.GetSubMenu(0)) pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

INT_PTR CNewsDetailWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto tool = [&](UINT_PTR nId, const CRect& rc) -> INT_PTR {
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = nId;
      pTI->rect = rc;
      // The text isn't given here; the tip asks for it later through OnToolTipText(), which tells
      // the cases apart by the id.
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return static_cast<INT_PTR>(nId);
  };
  // The buttons lie on the caption, so they are tested before it; otherwise the title's tip would
  // show over them.
  for (const CButton* pButton : {static_cast<const CButton*>(&m_btnKeep), static_cast<const CButton*>(&m_btnMail)}) {
    if (!pButton->m_hWnd || !(pButton->GetStyle() & WS_VISIBLE)) continue;
    CRect rc;
    pButton->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (rc.PtInRect(point)) return tool(pButton == &m_btnKeep ? kIdKeep : kIdMail, rc);
  }
  CRect caption;
  GetClientRect(&caption);
  caption.bottom = caption.top + GetCaptionHeight();
  if (m_nIndex < 0 || !caption.PtInRect(point)) return -1;
  // The caption's tool id is the article's index, so another article counts as another tool and
  // gets a tip of its own.
  return tool(static_cast<UINT_PTR>(m_nIndex), caption);
}

BOOL CNewsDetailWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  CString text;
  if (pNMHDR->idFrom == kIdKeep) {
    text = LoadText(kIdsKeepTip);
  } else if (pNMHDR->idFrom == kIdMail) {
    text = LoadText(kIdsMailTip);
  } else if (static_cast<int>(pNMHDR->idFrom) == m_nIndex && m_nIndex >= 0) {
    text = Field(m_rec.title, sizeof m_rec.title);
    text.TrimRight();
  } else {
    // Left unhandled, so that other handlers can still answer for an id that isn't one of these.
    return FALSE;
  }
  FillTipText(pNMHDR, text, pResult);
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

LRESULT CNewsDetailWnd::OnPageClicked(WPARAM, LPARAM) {
  // The frame is activated first and the focus set last, so that this view is where the focus ends
  // up.
  if (m_pHost) m_pHost->ActivateOwnFrame();
  SetFocus();
  return 1;
}

// A link may read "Some Name 1234": the part after the last blank, "1234", is the symbol. Without
// a blank the start stays at -1 + 1 = 0 and the whole text is taken. The cast is needed because
// std::isspace() isn't defined for negative char values, which double-byte text contains.
CString CNewsDetailWnd::LinkSymbol(LPCSTR lpszText) {
  CString text = lpszText ? lpszText : "";
  text.Trim();
  int blank = -1;  // a double-byte character's second byte is never a blank
  for (int i = 0; i < text.GetLength(); ++i)
    if (std::isspace(static_cast<unsigned char>(text[i]))) blank = i;
  return text.Mid(blank + 1);
}

LRESULT CNewsDetailWnd::OnSymbolLink(WPARAM wParam, LPARAM) {
  const CString symbol = LinkSymbol(reinterpret_cast<LPCSTR>(wParam));
  // A link without a symbol in it counts as a plain click on the page.
  if (symbol.IsEmpty()) return OnPageClicked(0, 0);
  if (m_pHost) {
    m_pHost->ActivateOwnFrame();
    m_pHost->OpenRelatedSymbol(symbol);
  }
  return 1;
}

LRESULT CNewsDetailWnd::OnSymbolLinkRight(WPARAM wParam, LPARAM) {
  const CString symbol = LinkSymbol(reinterpret_cast<LPCSTR>(wParam));
  if (symbol.IsEmpty()) return OnPageClicked(0, 0);
  if (m_pHost) {
    m_pHost->ActivateOwnFrame();
    CPoint pt;
    ::GetCursorPos(&pt);
    m_pHost->ShowRelatedSymbolMenu(symbol, pt);
  }
  return 1;
}

LRESULT CNewsDetailWnd::OnWebLink(WPARAM wParam, LPARAM) {
  // The message is sent on and not posted, so the text behind wParam need only stay valid until
  // this handler returns.
  if (m_pHost) m_pHost->ActivateOwnFrame();
  // The main frame opens it by its rule (header lines only for the broker's hosts).
  if (CWnd* pMain = AfxGetMainWnd(); pMain && wParam) pMain->SendMessage(CZephHtmlCtrl::kMsgWebLink, wParam, 0);
  return 0;
}

CFont* CNewsDetailWnd::TextFont() const {
  return MarqueeSettingsFontObject(m_pHost ? m_pHost->GetNewsSettings() : nullptr, 0);
}

// Taken from the font's description and not measured, so it works before the window exists. A
// height of -16 gives 24, and no font gives 12 + 8 = 20. Heights below 8 or above 4096 are taken
// as unusable and give 16.
int CNewsDetailWnd::GetCaptionHeight() const {
  int f = 12;
  if (CFont* pFont = TextFont()) {
    LOGFONT lf{};
    if (pFont->GetLogFont(&lf) && lf.lfHeight != 0) f = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  }
  return f < 8 || f > 4096 ? 16 : f + 8;
}

int CNewsDetailWnd::OnCreate(LPCREATESTRUCT lpCreate) {
  if (CWnd::OnCreate(lpCreate) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_btnClose.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, none, this, kIdClose) ||
      !m_btnKeep.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW, none, this, kIdKeep) ||
      !m_btnMail.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW, none, this, kIdMail))
    return -1;
  m_btnKeep.LoadCells(kBitmapKeep, 0);
  m_btnMail.LoadCells(kBitmapMail, 1);
  IColorScheme* pScheme = GetColorScheme(this);
  if (!m_html.Create(WS_CHILD | WS_VISIBLE, none, this, kIdHtml, 3, pScheme ? pScheme->GetStyle() : 0)) return -1;
  // The control is told to leave the keys and the context menu alone and to notify this window:
  // OnKeyDown() does the scrolling, and the link messages arrive in the handlers above.
  m_html.SetNoKeyDown(TRUE);
  m_html.SetContextMenu(FALSE);
  m_html.Set3DBorder(TRUE);
  m_html.SetScroll(TRUE);
  m_html.SetMustHaveScroll(TRUE, TRUE);
  m_html.UseHostUIHander(TRUE);
  m_html.SetbHandleLink(TRUE);
  m_html.SetNoticeParent(TRUE);
  m_mailer.Load();
  EnableToolTips(TRUE);
  // Runs once the control exists, so that an article chosen before the window was created gets
  // onto the page now.
  ShowArticle(m_nIndex);
  LayoutChildren();
  return 0;
}

void CNewsDetailWnd::OnDestroy() {
  m_mailer.Unload();
  CWnd::OnDestroy();
}

void CNewsDetailWnd::LayoutChildren() {
  if (!m_html.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = GetCaptionHeight();
  // Centres the 16 pixel buttons in the caption: a height of 24 puts them at y 4. From the right
  // edge come close, keep and mail, 49 pixels in all; DrawCaption() ends the title at that same
  // distance, so the two must change together.
  const int y = (h - 16) / 2;
  m_btnClose.MoveWindow(rc.Width() - 17, y, 16, 16);
  m_btnKeep.MoveWindow(rc.Width() - 33, y, 16, 16);
  m_btnMail.MoveWindow(rc.Width() - 49, y, 16, 16);
  m_html.MoveWindow(0, h, rc.Width(), std::max(0, rc.Height() - h));
}

void CNewsDetailWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildren();
}

CString CNewsDetailWnd::BuildCss() const {
  CString face;
  int size = 12;
  if (CFont* pFont = TextFont()) {
    LOGFONT lf{};
    if (pFont->GetLogFont(&lf)) {
      face = lf.lfFaceName;
      // LOGFONT uses a negative height for the character height, so the sign is dropped; 0 leaves
      // the default of 12.
      if (lf.lfHeight != 0) size = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    }
  }
  CWnd* pSelf = const_cast<CNewsDetailWnd*>(this);
  return NewsArticleCss(face, size, Color(pSelf, 206, RGB(0, 0, 0)), Color(pSelf, 21, RGB(255, 255, 255)),
                        Color(pSelf, 23, RGB(0, 255, 255)));
}

void CNewsDetailWnd::SetPage(const CString& strPage, BOOL bSealed) {
  // Kept even when there is no control yet, because MailArticle() sends this text. m_strServer
  // must be set before the call, since it goes to the control together with the page.
  m_strPage = strPage;
  if (!m_html.m_hWnd) return;
  // The feed's HTML is outside input: sealed to the login's web host.
  m_html.SetHTML(strPage, bSealed ? 1 : 0, m_strServer);
}

// The old article's state is cleared first, so every way out leaves a consistent one. Without a
// list or with an index the list doesn't know, the pane falls back to index -1 and an empty
// record. Returns whether the list had the article's text.
BOOL CNewsDetailWnd::ShowArticle(int nIndex) {
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  m_nScroll = 0;
  m_strArticle.Empty();
  m_bHasArticle = FALSE;
  m_strServer = m_pHost ? m_pHost->GetArticleServer() : CString();
  const CString css = BuildCss();
  CString page;
  if (!pList) {
    m_nIndex = -1;
    m_rec = NewsHeadlineRec{};
    page.Format("<html><head>%s</head></html>", LPCSTR(css));
  } else if (!pList->GetHeadline(nIndex, m_rec)) {
    m_nIndex = -1;
    m_rec = NewsHeadlineRec{};
    page = css + "<html><body></body></html>";
  } else {
    m_nIndex = nIndex;
    m_rec.related = nullptr;  // the list's block; not read here
    // The text may still be missing while the headline is known: the page then stays empty, but
    // the index and the record are set, so the caption shows the title already.
    m_bHasArticle = pList->GetArticle(nIndex, m_strArticle);
    const CNewsHeadlineItem* pEntry = pList->GetEntry(nIndex);
    const CString links = pEntry ? CNewsGrid::BuildRelatedText(pEntry->m_strRelatedSymbols) : CString();
    if (m_bHasArticle) page = NewsArticlePage(css, links, m_strArticle);
  }
  // A new page may take the focus in the engine: it goes back where it was.
  const HWND hFocus = ::GetFocus();
  SetPage(page, TRUE);
  // The handle is checked again because loading the page can destroy windows, including the one
  // that had the focus.
  if (hFocus && ::GetFocus() != hFocus && ::IsWindow(hFocus)) ::SetFocus(hFocus);
  LayoutChildren();
  if (m_hWnd) Invalidate();
  return m_bHasArticle;
}

void CNewsDetailWnd::OnHeadlinesChanged(int) {
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  // New headlines shift the rows: with two added in front, index 5 becomes 7. The kept record
  // finds the row again; the page itself isn't reloaded here.
  if (pList && m_nIndex >= 0) m_nIndex = pList->FindHeadline(&m_rec);
}

void CNewsDetailWnd::ShowBlank() {
  // No server goes with a blank page, so the last article's is emptied before SetPage() reads it.
  // The index stays as it is; Reset() clears that too.
  m_strServer.Empty();
  SetPage(BuildCss() + "<html><body></body></html>", TRUE);
  LayoutChildren();
  if (m_hWnd) Invalidate();
}

// Colours and font are written into the page's own style block, so a change of either needs the
// page built and loaded again. The control's scroll bar has its colours set separately.
void CNewsDetailWnd::RefreshArticle() {
  ShowArticle(m_nIndex);
  IColorScheme* pScheme = GetColorScheme(this);
  if (m_html.m_hWnd) m_html.SetScrollBarColor(pScheme ? pScheme->GetStyle() : 0);
}

void CNewsDetailWnd::OnFontChanged() {
  if (!m_hWnd) return;
  RefreshArticle();  // lays the caption out for the new size too
}

void CNewsDetailWnd::OnColorChanged() {
  if (!m_hWnd) return;
  RefreshArticle();
  m_btnClose.Invalidate();
  m_btnKeep.Invalidate();
  m_btnMail.Invalidate();
}

void CNewsDetailWnd::Refresh() {
  // Unlike RefreshArticle(), it leaves a blank pane alone.
  if (m_nIndex >= 0) ShowArticle(m_nIndex);
}

void CNewsDetailWnd::Reset() {
  m_nIndex = -1;
  m_rec = NewsHeadlineRec{};
  m_strArticle.Empty();
  m_bHasArticle = FALSE;
  m_nScroll = 0;
  ShowBlank();
}

void CNewsDetailWnd::SetCaptionFocus(BOOL bFocus) {
  // The keep and mail buttons choose their picture by this flag and are repainted with the
  // caption. The close button looks the same either way and needs no repaint.
  m_bCaptionFocus = bFocus;
  if (!m_hWnd) return;
  Invalidate();
  m_btnKeep.Invalidate();
  m_btnMail.Invalidate();
}

BOOL CNewsDetailWnd::MailArticle(const std::function<BOOL(LPCSTR lpszPath)>& confirm) {
  if (m_nIndex < 0) return FALSE;
  CString subject = Field(m_rec.title, sizeof m_rec.title);
  subject.TrimRight();
  // Sends the page as it was last set, style block and related links included, and not just the
  // article's text.
  return MailHtmlPage(m_mailer, subject, m_strPage, confirm, "test.htm", TRUE);
}

CString CNewsDetailWnd::GetArticleHtml() const {
  if (m_nIndex < 0) return CString();
  const CString body = ShownArticle(m_strArticle);
  // The title and the line below it are plain text and get escaped; the article is already HTML
  // and goes in as it is.
  return "<b>" + NewsHtmlText(Field(m_rec.title, sizeof m_rec.title)) + "</b><br>" +
         NewsHtmlText(NewsDateText(m_rec) + " " + NewsTimeText(m_rec) + " " + Field(m_rec.code, sizeof m_rec.code)) +
         "<br><br>" + body;
}

int CNewsDetailWnd::DrawArticle(CDC* pDC, const CRect& rc, BOOL bMeasure) {
  if (m_nIndex < 0) return 0;
  const UINT flags = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT | (bMeasure ? DT_CALCRECT : 0);
  const CString title = Field(m_rec.title, sizeof m_rec.title);
  const CString when = NewsDateText(m_rec) + " " + NewsTimeText(m_rec) + "  " + Field(m_rec.code, sizeof m_rec.code);
  int y = rc.top;
  for (const CString* text : {&title, &when, static_cast<const CString*>(&m_strArticle)}) {
    // The bottom lies far below the pane, so that a long article isn't cut off at its edge.
    CRect r(rc.left, y, rc.right, rc.bottom + 100000);
    CRect calc = r;
    pDC->DrawText(*text, &calc, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT | DT_CALCRECT);
    if (!bMeasure) pDC->DrawText(*text, &r, flags);
    // Each text moves y down by its measured height, at least 1 even when empty. The date line
    // adds half its height and 1 more as a gap: a height of 16 moves y by 16 + 8 + 1 = 25.
    // Measuring and drawing take the same steps, so the returned height matches what is drawn.
    y += std::max(calc.Height(), 1) + (text == &when ? calc.Height() / 2 + 1 : 0);
  }
  return y - rc.top;
}

int CNewsDetailWnd::GetContentHeight() {
  if (!m_hWnd || m_nIndex < 0) return 0;
  CClientDC dc(this);
  CFont* pFont = TextFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(kPad * 2, kPad * 2);
  // The text is measured at the width inside the margins; the margins above and below and the
  // caption are added back here.
  const int h = DrawArticle(&dc, rc, TRUE) + kPad * 4 + GetCaptionHeight();
  if (pOld) dc.SelectObject(pOld);
  return h;
}

void CNewsDetailWnd::DrawCaption(CDC* pDC, const CRect& rc, int nScale) {
  int nFill = m_bCaptionFocus ? 204 : 203;
  // Inside an outer frame that has another frame active, colour 205 replaces both the focused and
  // the unfocused one.
  if (CWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetParentFrame() && pFrame->GetParentFrame()->GetActiveFrame() != pFrame)
    nFill = 205;
  pDC->FillSolidRect(&rc, Color(this, nFill, RGB(0, 0, 96)));
  if (m_nIndex < 0) return;
  CString title = Field(m_rec.title, sizeof m_rec.title);
  title.TrimRight();
  CScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CRect text = rc;
  text.left += kPad * nScale;
  // Leaves room for the three buttons; the maximum keeps the rectangle from turning inside out in
  // a very narrow pane.
  text.right = std::max(text.left, rc.right - 49 * nScale);
  pDC->DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (pOld) pDC->SelectObject(pOld);
}

void CNewsDetailWnd::DrawForPrint(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  nScale = std::max(1, nScale);
  const CRect rc = ScaledClientRect(nScale);
  pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
  const int caption = GetCaptionHeight() * nScale;
  DrawCaption(pDC, CRect(rc.left, rc.top, rc.right, rc.top + caption), nScale);
  PrintButtons(pDC, nScale);
  if (m_html.m_hWnd) {
    CRect rcPage;
    m_html.GetWindowRect(&rcPage);
    ScreenToClient(&rcPage);
    // In the DC's own units: a preview's DC scales them.
    if (m_html.Printing(pDC, CRect(rcPage.left * nScale, rcPage.top * nScale, rcPage.right * nScale, rcPage.bottom * nScale)))
      return;
  }
  // The engine gives no picture of the page: the article prints as text.
  CScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CRect text = rc;
  text.top += caption;
  text.DeflateRect(kPad * 2 * nScale, kPad * 2 * nScale);
  // This text form can't ask the HTML control how far its page is scrolled, so it uses the pane's
  // own offset, kept by OnMouseWheel(): 40 pixels at scale 2 raise the text by 80.
  text.top -= m_nScroll * nScale;
  DrawArticle(pDC, text, FALSE);
  if (pOld) pDC->SelectObject(pOld);
}

void CNewsDetailWnd::CaptureDocument(RECT& rc) {
  // Stays empty if there is no control or it can't tell the document's height, so the caller can
  // see that nothing was captured.
  rc = RECT{};
  long nHeight = 0, nWidth = 0;
  if (!m_html.GetSafeHwnd() || !m_html.GetHtmlDocHeight(&nHeight)) return;
  m_html.GetHtmlDocWidth(&nWidth);
  CRect old;
  GetWindowRect(&old);
  const UINT flags = SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
  // The window is stretched to hold the whole document, since only what the view shows can be
  // saved: 600 by 3000 makes it 616 by 3016. Its old size comes back right after, and the page
  // returns to the top.
  SetWindowPos(nullptr, 0, 0, static_cast<int>(nWidth) + 16, static_cast<int>(nHeight) + 16, flags);
  m_html.SaveViewToImage(m_nCaptureWidth, m_nCaptureHeight);
  SetWindowPos(nullptr, 0, 0, old.Width(), old.Height(), flags);
  m_html.MoveScrollBar(0, TRUE);
  rc = RECT{0, 0, static_cast<LONG>(nWidth) + 16, static_cast<LONG>(nHeight) + 16};
}

void CNewsDetailWnd::PrintButtons(CDC* pDC, int nScale) {
  const CPoint old = pDC->GetViewportOrg();
  for (CButton* pButton : {&m_btnClose, static_cast<CButton*>(&m_btnKeep), static_cast<CButton*>(&m_btnMail)}) {
    if (!pButton->m_hWnd || !(pButton->GetStyle() & WS_VISIBLE)) continue;
    CRect rc;
    pButton->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Each button draws from 0,0, so the origin moves to its corner and is put back after the
    // loop.
    pDC->SetViewportOrg(old.x + rc.left * nScale, old.y + rc.top * nScale);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = pButton->GetDlgCtrlID();
    dis.hwndItem = pButton->m_hWnd;
    dis.hDC = pDC->GetSafeHdc();
    dis.rcItem = CRect(0, 0, rc.Width(), rc.Height());
    // The close button is a plain CButton whose look is drawn by this window; the other two draw
    // themselves.
    if (pButton == &m_btnClose) OnDrawItem(kIdClose, &dis);
    else pButton->DrawItem(&dis);
  }
  pDC->SetViewportOrg(old);
}

void CNewsDetailWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
  DrawCaption(&dc, CRect(rc.left, rc.top, rc.right, rc.top + GetCaptionHeight()), 1);
}

void CNewsDetailWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw) {
  if (nIDCtl != kIdClose) {
    // The base class passes the message on to the button, which reaches
    // CNewsCaptionButton::DrawItem().
    CWnd::OnDrawItem(nIDCtl, lpDraw);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDraw->hDC);
  CRect rc(lpDraw->rcItem);
  const COLORREF back = Color(this, 203, RGB(0, 0, 96)), fore = Color(this, 21, RGB(255, 255, 255));
  pDC->FillSolidRect(&rc, back);
  // A pressed button shows its box one pixel further right and down.
  if (lpDraw->itemState & ODS_SELECTED) rc.OffsetRect(1, 1);
  CRect box = rc;
  box.DeflateRect(1, 1);
  CPen pen(PS_SOLID, 1, fore);
  CBrush brush(back);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&box);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
  CFont marlett;
  marlett.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Marlett");
  CFont* pOldFont = pDC->SelectObject(&marlett);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(fore);
  box.DeflateRect(1, 1);
  // In the Marlett font the letter "r" is the cross of a close button.
  pDC->DrawText("r", &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  pDC->SelectObject(pOldFont);
}

BOOL CNewsDetailWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kIdClose:
      if (m_pHost) m_pHost->OnDetailClosed();
      return TRUE;
    case kIdKeep:
      if (m_pHost && m_pHost->GetNewsSettings()) {
        // Flipped before the host is told, so the host finds the new state when OnDetailEscape()
        // asks for it. Without settings the button does nothing.
        m_bKeep = !m_bKeep;
        m_btnKeep.Invalidate();
        m_pHost->OnDetailEscape();
      }
      return TRUE;
    case kIdCopy:
      m_html.Copy();
      return TRUE;
    case kIdSelectAll:
      m_html.ExecWB(CZephHtmlCtrl::kCmdSelectAll);
      return TRUE;
    case kIdMail:
      // The notice closes itself; then the mail program's own dialog opens.
      MailArticle([this](LPCSTR) {
        CAutoCloseDlg dlg(this);
        dlg.DoModal();
        return TRUE;
      });
      return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

BOOL CNewsDetailWnd::PreTranslateMessage(MSG* pMsg) {
  // Caught before dispatch, so that Escape reaches OnKeyDown() even while a control inside this
  // window has the focus. It goes no further after that.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_hWnd) {
    SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
  }
  return CNewsChildWnd::PreTranslateMessage(pMsg);
}

void CNewsDetailWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_ESCAPE:
      if (m_pHost) m_pHost->OnDetailEscape();
      return;
    case ' ':
      // While the caption is marked, the host is told to leave the article before the mark is
      // flipped; an unmarked caption is only marked.
      if (m_bCaptionFocus && m_pHost) m_pHost->OnDetailEscape();
      SetCaptionFocus(!m_bCaptionFocus);
      return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: {
      // The control leaves its keys to this view: the page scrolls by them.
      if (!m_html.m_hWnd) return;
      const UINT code = nChar == VK_PRIOR ? SB_PAGEUP : nChar == VK_NEXT ? SB_PAGEDOWN : nChar == VK_UP ? SB_LINEUP : SB_LINEDOWN;
      // The message carries the handle of the control's own scroll bar, as if that bar had been
      // used.
      m_html.SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(m_html.GetVScrollBarWnd()->m_hWnd));
      return;
    }
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CNewsDetailWnd::OnSetFocus(CWnd* pOld) {
  CWnd::OnSetFocus(pOld);
  // The mark is set only once the settings and the HTML control are there; OnKillFocus() keeps to
  // the same condition.
  if (m_pHost && m_pHost->GetNewsSettings() && m_html.m_hWnd) SetCaptionFocus(TRUE);
}

void CNewsDetailWnd::OnKillFocus(CWnd* pNew) {
  CWnd::OnKillFocus(pNew);
  if (m_pHost && m_pHost->GetNewsSettings() && m_html.m_hWnd) SetCaptionFocus(FALSE);
}

BOOL CNewsDetailWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (m_html.GetSafeHwnd()) m_html.DoMouseWheel(zDelta);  // the page scrolls in the control
  CRect rc;
  GetClientRect(&rc);
  const int nMax = std::max(0, GetContentHeight() - rc.Height());
  // Three lines for each full step of the wheel: a delta of -240 with lines of 16 pixels adds 96.
  // The division comes first, so a delta below 120 moves nothing. The clamp holds the offset
  // between 0 and what doesn't fit, which is 0 for a short article.
  m_nScroll = std::clamp(m_nScroll - zDelta / WHEEL_DELTA * 3 * LineHeight(this, TextFont()), 0, nMax);
  return TRUE;
}

// ---- the split window

BEGIN_MESSAGE_MAP(CNewsSplitWnd, CPaneSplitWnd)
  ON_WM_LBUTTONUP()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CNewsSplitWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CPaneSplitWnd::PreCreateWindow(cs);
}

BOOL CNewsSplitWnd::Create(CWnd* pParent, UINT nID, INewsPaneHost* pHost) {
  if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "",
                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID))
    return FALSE;
  m_pHost = pHost;
  // Both panes need the host before Create(), because their OnCreate() already reads the settings
  // and the headlines through it.
  m_title.SetHost(pHost);
  m_detail.SetHost(pHost);
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  if (!m_title.Create(cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, 1))
    return FALSE;
  // Created without WS_VISIBLE: the article stays hidden until SetLayout() asks for it.
  if (!m_detail.Create(cls, "", WS_CHILD | WS_TABSTOP, CRect(0, 0, 0, 0), this, 2)) return FALSE;
  // The titles are the active pane until a press goes elsewhere.
  m_title.SetActive(1);
  m_pActive = &m_title;
  GetArea().SetBorder(0);
  GetArea().SetBar(kBar);
  return TRUE;
}

void CNewsSplitWnd::SetLayout(BOOL bDetail, int nTop, int nDown, BOOL bTitle) {
  m_bDetail = bDetail;
  m_bTitle = bTitle || !bDetail;  // never neither
  // Both sizes are kept at 1 or more, so LayoutPanes() isn't handed a zero or negative part.
  m_nTop = nTop > 0 ? nTop : 1;
  m_nDown = nDown > 0 ? nDown : 1;
  if (m_detail.m_hWnd) m_detail.ShowWindow(m_bDetail ? SW_SHOW : SW_HIDE);
  if (m_title.m_hWnd) m_title.ShowWindow(m_bTitle ? SW_SHOW : SW_HIDE);
  Layout();
}

// In a window from 0 to 400, dropping the bar at 400 or below leaves only the titles (1) and
// dropping it above 0 leaves only the article (4). Anything from 0 to 399 is an ordinary move (2).
int CNewsSplitWnd::DropType(int y, int nTop, int nBottom) {
  if (y >= nBottom) return 1;
  if (y < nTop) return 4;
  return 2;
}

void CNewsSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  // Only a drag of the horizontal bar between two panes can merge them; every other release is
  // left to the base class as type 2.
  const int nType = IsTracking() == kTrackHorz && GetPaneCount() == 2 ? DropType(point.y, rc.top, rc.bottom) : 2;
  if (nType == 2) {
    CPaneSplitWnd::OnLButtonUp(nFlags, point);
    return;
  }
  OnCancelMode();  // the drag ends without moving the bar: the sizes stay for the next split
  // Type 1 switches the article off and the titles on, type 4 the reverse. The host hears of it
  // afterwards, when the layout is already in place.
  SetLayout(nType == 4, m_nTop, m_nDown, nType != 4);
  if (m_pHost) m_pHost->OnSplitMerged(nType);
  CNewsChildWnd* pLeft = nType == 1 ? static_cast<CNewsChildWnd*>(&m_title) : &m_detail;
  SetActiveChild(pLeft);
  if (pLeft->m_hWnd) pLeft->SetFocus();
  Invalidate(FALSE);
}

void CNewsSplitWnd::CalcPaneRects(const CRect& rcClient, CRect& rcTop, CRect& rcDown) {
  CNewsPaneLayout layout;
  layout.m_nGap = 0;
  layout.SetSinglePane(rcClient.Width(), rcClient.Height());
  layout.LayoutPanes(TRUE, TRUE, m_nTop, m_nDown);
  rcTop = layout.GetFirstRect();
  rcDown = layout.GetSecondRect();
  // If the layout has room for one part only, the second starts as an empty strip at the bottom,
  // which the smallest heights below can still enlarge.
  if (layout.GetPartCount() < 2) rcDown.SetRect(0, rcClient.Height(), rcClient.Width(), rcClient.Height());
  rcTop.OffsetRect(rcClient.TopLeft());
  rcDown.OffsetRect(rcClient.TopLeft());
  // The bar between them; each keeps its smallest height while the other can give.
  rcTop.bottom = std::max(rcTop.top, rcTop.bottom - kBar / 2);
  rcDown.top = std::min(rcDown.bottom, rcDown.top + kBar / 2);
  const int minTop = m_title.GetMinHeight(), minDown = m_detail.GetMinHeight();
  // A pane that is too low takes from the other only what that one has to spare. A lower pane of
  // 30 that needs 50 gets 20 from an upper one of 200 that needs 60, but only 10 if the upper one
  // has 70.
  if (rcDown.Height() < minDown && rcTop.Height() > minTop) {
    const int shift = std::min(minDown - rcDown.Height(), rcTop.Height() - minTop);
    rcTop.bottom -= shift;
    rcDown.top -= shift;
  } else if (rcTop.Height() < minTop && rcDown.Height() > minDown) {
    const int shift = std::min(minTop - rcTop.Height(), rcDown.Height() - minDown);
    rcTop.bottom += shift;
    rcDown.top += shift;
  }
}

void CNewsSplitWnd::Layout() {
  if (!m_hWnd || !m_title.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CArea& area = GetArea();
  area.SetSize(rc.Size());
  if (!m_bDetail || !m_bTitle) {
    area.SetPaneCount(1);
    SetPaneAt(0, m_bTitle ? static_cast<CWnd*>(&m_title) : &m_detail, rc);
  } else {
    CRect rcTop, rcDown;
    CalcPaneRects(rc, rcTop, rcDown);
    area.SetPaneCount(2);
    SetPaneAt(0, &m_title, rcTop);
    SetPaneAt(1, &m_detail, rcDown);
  }
  // The rectangles are all set before the windows are moved.
  for (int i = 0; i < GetPaneCount(); i++) SetPaneWindowPos(i);
  SaveLastArea();
  // Once set, this stays set. Until the first layout with a real size, OnSize() lays out even a
  // window that is too small.
  m_bLaidOut = m_bLaidOut || (rc.Width() > 0 && rc.Height() > 0);
}

void CNewsSplitWnd::OnLayoutChanged(int nKind) {
  // Only the end of a drag between two panes changes the stored sizes; other layout changes must
  // not overwrite what the user chose.
  if (nKind != kChangeTrack || GetPaneCount() != 2) return;
  m_nTop = std::max(1, GetPaneRect(0).Height());
  m_nDown = std::max(1, GetPaneRect(1).Height());
  // The host gets the heights as dropped, before Layout() corrects a pane that has become too low.
  if (m_pHost) m_pHost->OnSplitDragged(m_nTop, m_nDown);
  // The bar stays where it was dropped unless a pane fell below its smallest height.
  if (m_nTop < m_title.GetMinHeight() || m_nDown < m_detail.GetMinHeight()) Layout();
  Invalidate(FALSE);
}

void CNewsSplitWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
}

void CNewsSplitWnd::OnSetFocus(CWnd*) {
  // The split window has nothing to do with the keyboard itself, so it hands the focus to the
  // titles if they are showing.
  if (m_bTitle && m_title.m_hWnd) m_title.SetFocus();
}

void CNewsSplitWnd::SetActiveChild(CNewsChildWnd* pChild) {
  if (pChild == m_pActive) return;
  if (m_pActive) {
    // Only the former pane loses its mark here. The new one isn't marked by this method: a press
    // marks it through SetActive(1) in PreTranslateMessage(), where the change also triggers its
    // repaint.
    m_pActive->SetActive(0);
    if (m_pActive == &m_title) m_title.SetListActive(FALSE);
  }
  m_pActive = pChild;
  if (pChild == &m_title) m_title.SetListActive(TRUE);
}

// With both panes showing, the bar counts as well; otherwise only the pane that is shown. The
// width has no real lower limit.
CSize CNewsSplitWnd::CalcMinSize() const {
  if (m_bDetail && m_bTitle) return CSize(1, m_title.GetMinHeight() + kBar + m_detail.GetMinHeight());
  return CSize(1, m_bTitle ? m_title.GetMinHeight() : m_detail.GetMinHeight());
}

void CNewsSplitWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);  // not the base's scaling: the split sizes and smallest heights rule
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  // Too small for the panes' smallest heights: they stay where they were
  // (clipped) rather than squeezing the article's caption away.
  const CSize least = CalcMinSize();
  if (m_bLaidOut && (cx < least.cx || cy < least.cy)) return;
  Layout();
}

void CNewsSplitWnd::NotifyColorChanged() {
  if (m_hWnd) Invalidate();
  m_title.OnColorChanged();
  m_detail.OnColorChanged();
}

void CNewsSplitWnd::RefreshFonts() {
  m_title.OnFontChanged();
  m_detail.OnFontChanged();
  // Runs after both panes have taken the new font, since their smallest heights are asked for
  // again here.
  Layout();
  RedrawPanes();
}

void CNewsSplitWnd::OnHeadlinesChanged(BOOL bRepaint) {
  m_title.OnHeadlinesChanged(bRepaint);
  m_detail.OnHeadlinesChanged(bRepaint);
}

void CNewsSplitWnd::ReloadPanes() {
  // Has to come before Refresh(): the article pane first finds its headline's row in the new list,
  // and Refresh() then loads by that row.
  OnHeadlinesChanged(TRUE);
  if (m_bDetail) m_detail.Refresh();
  RedrawPanes();
}

void CNewsSplitWnd::RedrawPanes() {
  if (m_hWnd) Invalidate();
  if (m_title.m_hWnd) m_title.Invalidate();
  if (m_detail.m_hWnd) m_detail.Invalidate();
}

void CNewsSplitWnd::ResetData() {
  // The titles decide for themselves whether anything is left to show, while the article is
  // cleared in any case.
  m_title.ResetList();
  m_detail.Reset();
}

void CNewsSplitWnd::RepaintDetail() {
  if (m_detail.m_hWnd) m_detail.Invalidate();
}
