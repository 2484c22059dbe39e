#include "NewsSplitWnd.h"

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "ModeData.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "PaneMarquee.h"
#include "ZephAppBase.h"

namespace {

constexpr UINT kIdsHeaderTime = 36120, kIdsHeaderSource = 36121, kIdsHeaderTitle = 36122;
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

// A font of the same face at nScale times its height, for printing.
struct ScaledFont {
  CFont font;
  CFont* Get(CFont* pBase, int nScale) {
    if (!pBase || nScale <= 1) return pBase;
    LOGFONT lf{};
    if (!pBase->GetLogFont(&lf)) return pBase;
    lf.lfHeight *= nScale;
    lf.lfWidth *= nScale;
    return font.CreateFontIndirect(&lf) ? &font : pBase;
  }
};

int LineHeight(CWnd* pWnd, CFont* pFont) {
  CClientDC dc(pWnd);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int h = dc.GetTextExtent(CString("國")).cy;
  if (pOld) dc.SelectObject(pOld);
  return std::max(h, 12);
}

}  // namespace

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

CString NewsTimeText(const NewsHeadlineRec& rec) {
  const CString t = Field(rec.time, sizeof rec.time);
  if (t.GetLength() < 6) return t;
  return t.Left(2) + ":" + t.Mid(2, 2) + ":" + t.Mid(4, 2);
}

CString NewsDateText(const NewsHeadlineRec& rec) {
  const CString d = Field(rec.date, sizeof rec.date);
  if (d.GetLength() < 8) return d;
  return d.Mid(4, 2) + "/" + d.Mid(6, 2);
}

// ---- the title pane

IMPLEMENT_DYNCREATE(CNewsTitleWnd, CWnd)

BEGIN_MESSAGE_MAP(CNewsTitleWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CNewsTitleWnd::UpdateScrollBar() {
  if (!m_hWnd) return;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  si.nMin = 0;
  si.nMax = std::max(0, RowCount() - 1);
  si.nPage = static_cast<UINT>(std::max(1, GetVisibleRowCount()));
  si.nPos = m_nFirst;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CNewsTitleWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  ScrollTo(m_nFirst);
  UpdateScrollBar();
}

void CNewsTitleWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, GetVisibleRowCount());
  switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_nFirst - 1); break;
    case SB_LINEDOWN: ScrollTo(m_nFirst + 1); break;
    case SB_PAGEUP: ScrollTo(m_nFirst - page); break;
    case SB_PAGEDOWN: ScrollTo(m_nFirst + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(RowCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(nPos)); break;
    default: break;
  }
}

CFont* CNewsTitleWnd::TextFont() const {
  return MarqueeSettingsFontObject(m_pHost ? m_pHost->GetNewsSettings() : nullptr, 0);
}

int CNewsTitleWnd::RowCount() const {
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  return pList ? pList->GetCount() : 0;
}

int CNewsTitleWnd::GetRowHeight() const {
  return LineHeight(const_cast<CNewsTitleWnd*>(this), TextFont()) + 2 * kPad;
}

int CNewsTitleWnd::GetHeaderHeight() const {
  return m_bHeaderShown ? GetRowHeight() : 0;
}

int CNewsTitleWnd::GetVisibleRowCount() const {
  if (!m_hWnd) return 0;
  CRect rc;
  GetClientRect(&rc);
  const int h = rc.Height() - GetHeaderHeight();
  return h > 0 ? h / GetRowHeight() : 0;
}

void CNewsTitleWnd::ScrollTo(int nFirst) {
  const int nMax = std::max(0, RowCount() - std::max(1, GetVisibleRowCount()));
  nFirst = std::clamp(nFirst, 0, nMax);
  if (nFirst == m_nFirst) return;
  m_nFirst = nFirst;
  if (m_hWnd) Invalidate();
  UpdateScrollBar();
}

void CNewsTitleWnd::Select(int nIndex, BOOL bNotify) {
  const int n = RowCount();
  nIndex = n == 0 ? -1 : std::clamp(nIndex, -1, n - 1);
  m_nSelected = nIndex;
  if (nIndex >= 0) {
    const int nVisible = std::max(1, GetVisibleRowCount());
    if (nIndex < m_nFirst) ScrollTo(nIndex);
    else if (nIndex >= m_nFirst + nVisible) ScrollTo(nIndex - nVisible + 1);
  }
  if (m_hWnd) Invalidate();
  if (bNotify && m_pHost) m_pHost->OnTitleSelected(nIndex);
}

void CNewsTitleWnd::OnRowsChanged(BOOL bWindow) {
  if (m_nSelected >= RowCount()) m_nSelected = RowCount() - 1;
  ScrollTo(m_nFirst);
  UpdateScrollBar();
  if (bWindow && m_hWnd) Invalidate();
}

void CNewsTitleWnd::Reset() {
  m_nFirst = 0;
  m_nSelected = -1;
  if (m_hWnd) Invalidate();
  UpdateScrollBar();
}

int CNewsTitleWnd::RowFromPoint(CPoint pt) const {
  const int y = pt.y - GetHeaderHeight();
  if (y < 0) return -1;
  const int row = m_nFirst + y / GetRowHeight();
  return row < RowCount() ? row : -1;
}

CString CNewsTitleWnd::GetHeaderRowsHtml() const {
  if (!m_bHeaderShown) return CString();
  return "<tr><th align=left>" + NewsHtmlText(LoadText(kIdsHeaderTime)) + "</th><th align=left>" +
         NewsHtmlText(LoadText(kIdsHeaderSource)) + "</th><th align=left>" + NewsHtmlText(LoadText(kIdsHeaderTitle)) +
         "</th></tr>";
}

CString CNewsTitleWnd::GetHeadlineRowsHtml() const {
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  CString out;
  for (int i = 0; pList && i < pList->GetCount(); i++) {
    const NewsHeadlineRec* p = pList->GetAt(i);
    out += "<tr><td nowrap>" + NewsHtmlText(NewsDateText(*p) + " " + NewsTimeText(*p)) + "</td><td nowrap>" +
           NewsHtmlText(Field(p->code, sizeof p->code)) + "</td><td>" + NewsHtmlText(Field(p->title, sizeof p->title)) +
           "</td></tr>";
  }
  return out;
}

void CNewsTitleWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  nScale = std::max(1, nScale);
  CRect rc;
  GetClientRect(&rc);
  rc = CRect(0, 0, rc.Width() * nScale, rc.Height() * nScale);
  const COLORREF back = Color(this, 20, RGB(0, 0, 0)), text = Color(this, 21, RGB(255, 255, 255));
  const COLORREF grid = Color(this, 73, RGB(64, 64, 64)), head = Color(this, 70, RGB(128, 128, 128));
  pDC->FillSolidRect(&rc, back);
  ScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  const int rowH = GetRowHeight() * nScale;
  const int timeW = pDC->GetTextExtent(CString("00/00 00:00:00")).cx + 4 * kPad * nScale;
  const int codeW = pDC->GetTextExtent(CString("MMMMM")).cx + 4 * kPad * nScale;
  auto drawRow = [&](int y, const CString& a, const CString& b, const CString& c, COLORREF clr) {
    pDC->SetTextColor(clr);
    CRect cell(rc.left + kPad * nScale, y, rc.left + timeW, y + rowH);
    pDC->DrawText(a, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    cell = CRect(rc.left + timeW, y, rc.left + timeW + codeW, y + rowH);
    pDC->DrawText(b, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    cell = CRect(rc.left + timeW + codeW, y, rc.right - kPad * nScale, y + rowH);
    pDC->DrawText(c, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  int y = rc.top;
  if (m_bHeaderShown) {
    drawRow(y, LoadText(kIdsHeaderTime), LoadText(kIdsHeaderSource), LoadText(kIdsHeaderTitle), head);
    y += rowH;
    pDC->FillSolidRect(rc.left, y - 1, rc.Width(), 1, grid);
  }
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  for (int i = m_nFirst; pList && i < pList->GetCount() && y < rc.bottom; i++, y += rowH) {
    const NewsHeadlineRec* p = pList->GetAt(i);
    if (i == m_nSelected) pDC->FillSolidRect(rc.left, y, rc.Width(), rowH, grid);
    drawRow(y, NewsDateText(*p) + " " + NewsTimeText(*p), Field(p->code, sizeof p->code),
            Field(p->title, sizeof p->title), text);
  }
  if (pOld) pDC->SelectObject(pOld);
}

void CNewsTitleWnd::OnPaint() {
  CPaintDC dc(this);
  DrawTo(&dc, 1);
}

void CNewsTitleWnd::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  const int row = RowFromPoint(point);
  if (row >= 0) Select(row);
}

void CNewsTitleWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int row = RowFromPoint(point);
  if (row < 0) return;
  Select(row);
  if (m_pHost) m_pHost->OnTitleOpened(row);
}

BOOL CNewsTitleWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  ScrollTo(m_nFirst - zDelta / WHEEL_DELTA * 3);
  return TRUE;
}

void CNewsTitleWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  const int page = std::max(1, GetVisibleRowCount());
  switch (nChar) {
    case VK_UP: Select(std::max(0, m_nSelected - 1)); break;
    case VK_DOWN: Select(m_nSelected + 1); break;
    case VK_PRIOR: Select(std::max(0, m_nSelected - page)); break;
    case VK_NEXT: Select(m_nSelected + page); break;
    case VK_HOME: Select(0); break;
    case VK_END: Select(RowCount() - 1); break;
    case VK_RETURN:
      if (m_pHost && m_nSelected >= 0) m_pHost->OnTitleOpened(m_nSelected);
      break;
    default: break;
  }
}

// ---- the detail pane

IMPLEMENT_DYNCREATE(CNewsDetailWnd, CWnd)

BEGIN_MESSAGE_MAP(CNewsDetailWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CFont* CNewsDetailWnd::TextFont() const {
  return MarqueeSettingsFontObject(m_pHost ? m_pHost->GetNewsSettings() : nullptr, 0);
}

BOOL CNewsDetailWnd::ShowArticle(int nIndex) {
  CNewsHeadlineList* pList = m_pHost ? m_pHost->GetHeadlineList() : nullptr;
  m_nScroll = 0;
  m_strArticle.Empty();
  m_bHasArticle = FALSE;
  if (!pList || !pList->GetHeadline(nIndex, m_rec)) {
    m_nIndex = -1;
    m_rec = NewsHeadlineRec{};
  } else {
    m_nIndex = nIndex;
    m_rec.related = nullptr;  // the list's block; not read here
    m_bHasArticle = pList->GetArticle(nIndex, m_strArticle);
  }
  if (m_hWnd) Invalidate();
  return m_bHasArticle;
}

void CNewsDetailWnd::Refresh() {
  if (m_nIndex >= 0) ShowArticle(m_nIndex);
}

void CNewsDetailWnd::Reset() {
  m_nIndex = -1;
  m_rec = NewsHeadlineRec{};
  m_strArticle.Empty();
  m_bHasArticle = FALSE;
  m_nScroll = 0;
  if (m_hWnd) Invalidate();
}

CString CNewsDetailWnd::GetArticleHtml() const {
  if (m_nIndex < 0) return CString();
  CString body = NewsHtmlText(m_strArticle);
  body.Replace("\r\n", "\n");
  body.Replace("\n", "<br>");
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
    CRect r(rc.left, y, rc.right, rc.bottom + 100000);
    CRect calc = r;
    pDC->DrawText(*text, &calc, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT | DT_CALCRECT);
    if (!bMeasure) pDC->DrawText(*text, &r, flags);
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
  const int h = DrawArticle(&dc, rc, TRUE) + kPad * 4;
  if (pOld) dc.SelectObject(pOld);
  return h;
}

void CNewsDetailWnd::DrawForPrint(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  nScale = std::max(1, nScale);
  CRect rc;
  GetClientRect(&rc);
  rc = CRect(0, 0, rc.Width() * nScale, rc.Height() * nScale);
  pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
  ScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CRect text = rc;
  text.DeflateRect(kPad * 2 * nScale, kPad * 2 * nScale);
  text.top -= m_nScroll * nScale;
  DrawArticle(pDC, text, FALSE);
  if (pOld) pDC->SelectObject(pOld);
}

void CNewsDetailWnd::OnPaint() {
  CPaintDC dc(this);
  DrawForPrint(&dc, 1);
}

BOOL CNewsDetailWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  CRect rc;
  GetClientRect(&rc);
  const int nMax = std::max(0, GetContentHeight() - rc.Height());
  m_nScroll = std::clamp(m_nScroll - zDelta / WHEEL_DELTA * 3 * LineHeight(this, TextFont()), 0, nMax);
  Invalidate();
  return TRUE;
}

// ---- the split window

BEGIN_MESSAGE_MAP(CNewsSplitWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CNewsSplitWnd::Create(CWnd* pParent, UINT nID, INewsPaneHost* pHost) {
  if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                    pParent, nID))
    return FALSE;
  m_title.SetHost(pHost);
  m_detail.SetHost(pHost);
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  if (!m_title.Create(cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, CRect(0, 0, 0, 0), this, 1))
    return FALSE;
  if (!m_detail.Create(cls, "", WS_CHILD | WS_TABSTOP, CRect(0, 0, 0, 0), this, 2)) return FALSE;
  return TRUE;
}

void CNewsSplitWnd::SetLayout(BOOL bDetail, int nTop, int nDown) {
  m_bDetail = bDetail;
  m_nTop = nTop > 0 ? nTop : 1;
  m_nDown = nDown > 0 ? nDown : 1;
  if (m_detail.m_hWnd) m_detail.ShowWindow(bDetail ? SW_SHOW : SW_HIDE);
  Layout();
}

CWnd* CNewsSplitWnd::GetPane(int i) {
  if (i == 0) return &m_title;
  return i == 1 && m_bDetail ? &m_detail : nullptr;
}

void CNewsSplitWnd::Layout() {
  if (!m_hWnd || !m_title.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (!m_bDetail) {
    m_title.MoveWindow(&rc);
    return;
  }
  const int split = rc.top + rc.Height() * m_nTop / (m_nTop + m_nDown);
  m_title.MoveWindow(rc.left, rc.top, rc.Width(), split - rc.top - 1);
  m_detail.MoveWindow(rc.left, split + 1, rc.Width(), rc.bottom - split - 1);
}

void CNewsSplitWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout();
}

void CNewsSplitWnd::RefreshFonts() {
  Layout();
  RedrawPanes();
}

void CNewsSplitWnd::ReloadPanes() {
  m_title.OnRowsChanged(TRUE);
  if (m_bDetail) m_detail.Refresh();
  RedrawPanes();
}

void CNewsSplitWnd::RedrawPanes() {
  if (m_hWnd) Invalidate();
  if (m_title.m_hWnd) m_title.Invalidate();
  if (m_detail.m_hWnd) m_detail.Invalidate();
}

void CNewsSplitWnd::ResetData() {
  m_title.Reset();
  m_detail.Reset();
}

void CNewsSplitWnd::RepaintDetail() {
  if (m_detail.m_hWnd) m_detail.Invalidate();
}
