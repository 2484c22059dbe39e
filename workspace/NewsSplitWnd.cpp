#include "NewsSplitWnd.h"

#include <algorithm>
#include <cstring>

#include "AutoCloseDlg.h"
#include "ColorScheme.h"
#include "ModeData.h"
#include "NewsGrid.h"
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

// ---- the panes' base

IMPLEMENT_DYNAMIC(CNewsChildWnd, CWnd)

BOOL CNewsChildWnd::SetActive(int nActive) {
  nActive = nActive ? 1 : 0;
  if (m_nActive == nActive) return FALSE;
  m_nActive = nActive;
  return TRUE;
}

CRect CNewsChildWnd::ScaledClientRect(int nScale) const {
  CRect rc;
  GetClientRect(&rc);
  return CRect(0, 0, rc.Width() * nScale, rc.Height() * nScale);
}

void CNewsChildWnd::DrawBackground(CDC* pDC, const CRect& rc) {
  if (pDC) pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
}

BOOL CNewsChildWnd::PreTranslateMessage(MSG* pMsg) {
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

void CNewsTitleWnd::SetListActive(BOOL bActive) {
  if (m_bListActive == bActive) return;
  m_bListActive = bActive;
  if (m_hWnd) Invalidate();
}

IMPLEMENT_DYNCREATE(CNewsTitleWnd, CNewsChildWnd)

BEGIN_MESSAGE_MAP(CNewsTitleWnd, CNewsChildWnd)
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
  const CRect rc = ScaledClientRect(nScale);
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
    if (i == m_nSelected && m_bListActive) pDC->FillSolidRect(rc.left, y, rc.Width(), rowH, grid);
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

// ---- the article pane

namespace {
constexpr UINT kIdsEmptyArticle = 43697, kIdsKeepTip = 43691, kIdsMailTip = 47351;
constexpr UINT kBitmapKeep = 95, kBitmapMail = 9425;

DWORD HexColor(COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); }
}  // namespace

CString NewsArticleCss(LPCSTR lpszFace, int nSize, COLORREF clrBack, COLORREF clrText, COLORREF clrLink) {
  const CString face = lpszFace && *lpszFace ? lpszFace : "新細明體";
  const int size = nSize > 0 ? nSize : 12;
  CString css = "<STYLE type=\"text/css\"><!--\n", rule;
  for (const char* tag : {"BODY", "TABLE"}) {
    rule.Format("%s{BACKGROUND:#%06x;COLOR:#%06x;FONT-FAMILY:%s;FONT-SIZE:%dpx;FONT-WEIGHT:normal;LINE-HEIGHT: 140%%;}\n",
                tag, unsigned(HexColor(clrBack)), unsigned(HexColor(clrText)), LPCSTR(face), size);
    css += rule;
  }
  for (const char* state : {"link", "visited", "hover", "active"}) {
    rule.Format("A:%s{COLOR: #%06x;TEXT-DECORATION: %s;}\n", state, unsigned(HexColor(clrLink)),
                std::strcmp(state, "hover") == 0 ? "underline" : "none");
    css += rule;
  }
  return css + "--></STYLE>\n";
}

CString NewsArticlePage(const CString& strCss, const CString& strLinks, CString strArticle) {
  strArticle.Trim();
  if (strArticle.IsEmpty() || strArticle == "<P>&nbsp;</P>") strArticle = LoadText(kIdsEmptyArticle);
  const BOOL bWrap = !strLinks.IsEmpty() && strArticle.Find("<P>") != 0;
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
  pDC->SelectObject(pOldPen);
}

BEGIN_MESSAGE_MAP(CNewsHtml, CZephHtmlCtrl)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CNewsHtml::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, Color(GetParent(), 20, RGB(0, 0, 0)));
}

BOOL CNewsHtml::PreTranslateMessage(MSG* pMsg) {
  CWnd* pView = GetParent();
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pView) {
    pView->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
  }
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
  ON_MESSAGE(CZephHtmlCtrl::kMsgPageClicked, OnPageClicked)
  ON_MESSAGE(CZephHtmlCtrl::kMsgWebLink, OnWebLink)
END_MESSAGE_MAP()

LRESULT CNewsDetailWnd::OnPageClicked(WPARAM, LPARAM) {
  SetFocus();
  return 1;
}

LRESULT CNewsDetailWnd::OnWebLink(WPARAM wParam, LPARAM) {
  // The main frame opens it by its rule (header lines only for the broker's hosts).
  if (CWnd* pMain = AfxGetMainWnd(); pMain && wParam) pMain->SendMessage(CZephHtmlCtrl::kMsgWebLink, wParam, 0);
  return 0;
}

CFont* CNewsDetailWnd::TextFont() const {
  return MarqueeSettingsFontObject(m_pHost ? m_pHost->GetNewsSettings() : nullptr, 0);
}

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
  m_html.SetContextMenu(FALSE);
  m_html.Set3DBorder(TRUE);
  m_html.SetScroll(TRUE);
  m_mailer.Load();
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
      if (lf.lfHeight != 0) size = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    }
  }
  CWnd* pSelf = const_cast<CNewsDetailWnd*>(this);
  return NewsArticleCss(face, size, Color(pSelf, 206, RGB(0, 0, 0)), Color(pSelf, 21, RGB(255, 255, 255)),
                        Color(pSelf, 23, RGB(0, 255, 255)));
}

void CNewsDetailWnd::SetPage(const CString& strPage, BOOL bSealed) {
  m_strPage = strPage;
  if (!m_html.m_hWnd) return;
  // The feed's HTML is outside input: sealed to the login's web host.
  m_html.SetHTML(strPage, bSealed ? 1 : 0, m_strServer);
}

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
    m_bHasArticle = pList->GetArticle(nIndex, m_strArticle);
    const CNewsHeadlineItem* pEntry = pList->GetEntry(nIndex);
    const CString links = pEntry ? CNewsGrid::BuildRelatedText(pEntry->m_strRelatedSymbols) : CString();
    if (m_bHasArticle) page = NewsArticlePage(css, links, m_strArticle);
  }
  SetPage(page, TRUE);
  LayoutChildren();
  if (m_hWnd) Invalidate();
  return m_bHasArticle;
}

void CNewsDetailWnd::ShowBlank() {
  m_strServer.Empty();
  SetPage(BuildCss() + "<html><body></body></html>", TRUE);
  LayoutChildren();
  if (m_hWnd) Invalidate();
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
  ShowBlank();
}

void CNewsDetailWnd::SetCaptionFocus(BOOL bFocus) {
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
  return MailHtmlPage(m_mailer, subject, m_strPage, confirm);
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
  const int h = DrawArticle(&dc, rc, TRUE) + kPad * 4 + GetCaptionHeight();
  if (pOld) dc.SelectObject(pOld);
  return h;
}

void CNewsDetailWnd::DrawCaption(CDC* pDC, const CRect& rc, int nScale) {
  int nFill = m_bCaptionFocus ? 204 : 203;
  if (CWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetParentFrame() && pFrame->GetParentFrame()->GetActiveFrame() != pFrame)
    nFill = 205;
  pDC->FillSolidRect(&rc, Color(this, nFill, RGB(0, 0, 96)));
  if (m_nIndex < 0) return;
  CString title = Field(m_rec.title, sizeof m_rec.title);
  title.TrimRight();
  ScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CRect text = rc;
  text.left += kPad * nScale;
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
  if (m_html.Printing(pDC, nScale)) return;
  // The engine gives no picture of the page: the article prints as text.
  ScaledFont scaled;
  CFont* pFont = scaled.Get(TextFont(), nScale);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CRect text = rc;
  text.top += caption;
  text.DeflateRect(kPad * 2 * nScale, kPad * 2 * nScale);
  text.top -= m_nScroll * nScale;
  DrawArticle(pDC, text, FALSE);
  if (pOld) pDC->SelectObject(pOld);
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
    CWnd::OnDrawItem(nIDCtl, lpDraw);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDraw->hDC);
  CRect rc(lpDraw->rcItem);
  const COLORREF back = Color(this, 203, RGB(0, 0, 96)), fore = Color(this, 21, RGB(255, 255, 255));
  pDC->FillSolidRect(&rc, back);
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
        m_bKeep = !m_bKeep;
        m_btnKeep.Invalidate();
        m_pHost->OnDetailEscape();
      }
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

void CNewsDetailWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_ESCAPE:
      if (m_pHost) m_pHost->OnDetailEscape();
      return;
    case ' ':
      if (m_bCaptionFocus && m_pHost) m_pHost->OnDetailEscape();
      SetCaptionFocus(!m_bCaptionFocus);
      return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CNewsDetailWnd::OnSetFocus(CWnd* pOld) {
  CWnd::OnSetFocus(pOld);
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
  m_nScroll = std::clamp(m_nScroll - zDelta / WHEEL_DELTA * 3 * LineHeight(this, TextFont()), 0, nMax);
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
  // The titles are the active pane until a press goes elsewhere.
  m_title.SetActive(1);
  m_pActive = &m_title;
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

void CNewsSplitWnd::CalcPaneRects(const CRect& rcClient, CRect& rcTop, CRect& rcDown) {
  CNewsPaneLayout layout;
  layout.m_nGap = 0;
  layout.SetSinglePane(rcClient.Width(), rcClient.Height());
  layout.LayoutPanes(TRUE, TRUE, m_nTop, m_nDown);
  rcTop = layout.GetFirstRect();
  rcDown = layout.GetSecondRect();
  if (layout.GetPartCount() < 2) rcDown.SetRect(0, rcClient.Height(), rcClient.Width(), rcClient.Height());
  rcTop.OffsetRect(rcClient.TopLeft());
  rcDown.OffsetRect(rcClient.TopLeft());
  // A bar of 2 pixels between them; each keeps its smallest height while the other can give.
  rcTop.bottom = std::max(rcTop.top, rcTop.bottom - 1);
  rcDown.top = std::min(rcDown.bottom, rcDown.top + 1);
  const int minTop = m_title.GetMinHeight(), minDown = m_detail.GetMinHeight();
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
  if (!m_bDetail) {
    m_title.MoveWindow(&rc);
    return;
  }
  CRect rcTop, rcDown;
  CalcPaneRects(rc, rcTop, rcDown);
  m_title.MoveWindow(&rcTop);
  m_detail.MoveWindow(&rcDown);
}

void CNewsSplitWnd::SetActiveChild(CNewsChildWnd* pChild) {
  if (pChild == m_pActive) return;
  if (m_pActive) {
    m_pActive->SetActive(0);
    if (m_pActive == &m_title) m_title.SetListActive(FALSE);
  }
  m_pActive = pChild;
  if (pChild == &m_title) m_title.SetListActive(TRUE);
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
