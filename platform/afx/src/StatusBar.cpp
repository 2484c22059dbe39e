/*
 * Draws a bar of text panes and keeps their text, style and width in one array that SetIndicators
 * builds. Painting and GetItemRect both take their rectangles from Layout, so what is invalidated
 * matches what is drawn. During command updates a small CCmdUI adapter turns Enable, SetCheck and
 * SetText into pane changes, which repaint only when something differs. The window-text messages
 * are redirected to the first separator pane. Pane indexes are checked in PaneAt, so a bad index
 * yields an empty result instead of an access outside the array.
 */
#include <cstdio>
#include <new>

#include "afxext.h"
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_SIZE()
  ON_WM_NCHITTEST()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {
// The CCmdUI of one pane: Enable hides the text, SetCheck pops the pane out.
class CStatusCmdUI : public CCmdUI {
 public:
  // Changes the disabled bit alone, so the pane's border and stretch styles survive the update.
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CStatusBar*>(m_pOther);
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
    if (!bOn) nStyle |= SBPS_DISABLED;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
  }
  void SetCheck(int nCheck) override {
    auto* pBar = static_cast<CStatusBar*>(m_pOther);
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
    if (nCheck) nStyle |= SBPS_POPOUT;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
  }
  void SetText(LPCSTR lpszText) override { static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText); }
};
// In pixels; layout, painting and hit testing share it, so the reserved space, the drawing and the
// active corner agree.
constexpr int kGripSize = 14;
}  // namespace

CStatusBar::~CStatusBar() {
  // The window goes first, while the panes that its messages may read still exist.
  if (m_hWnd) DestroyWindow();
  delete[] m_pPanes;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The CBRS_ bits stay in the object; the remaining bits become the window's own style.
  m_dwStyle = dwStyle & CBRS_ALL;
  m_hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  DWORD wndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
  // Windows takes a system colour number plus one in place of a brush handle, so that colour 0
  // differs from no brush.
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
  if (!cls) return FALSE;
  if (!CWnd::CreateEx(0, cls, NULL, wndStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  // A new bar changes the frame's layout.
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame) pFrame->RecalcLayout();
  return TRUE;
}

int CStatusBar::TextWidth(LPCSTR lpsz) const {
  HDC hdc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(hdc, m_hFont);
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(hdc, lpsz, (int)strlen(lpsz), &size);
  ::SelectObject(hdc, old);
  ::ReleaseDC(m_hWnd, hdc);
  return size.cx;
}

// Replaces all panes, dropping any text set before. A null array gives separators only. The first
// separator becomes the borderless stretching pane; later ones keep a border and a text width of
// zero.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  delete[] m_pPanes;
  m_pPanes = nullptr;
  m_nCount = 0;
  if (nIDCount <= 0) return TRUE;
  m_pPanes = new Pane[nIDCount];
  m_nCount = nIDCount;
  BOOL bResult = TRUE;
  BOOL bStretched = FALSE;
  for (int i = 0; i < nIDCount; i++) {
    Pane& pane = m_pPanes[i];
    pane.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    pane.nStyle = SBPS_NORMAL;
    pane.cxText = 0;
    if (pane.nID != ID_SEPARATOR) {
      if (!pane.strText.LoadString(pane.nID)) {
        zafx::diag::kFrame.Error("CStatusBar::SetIndicators: no string for indicator %u", pane.nID);
        bResult = FALSE;
        // The pane stays in place, empty and with zero text width, so the indexes of later panes
        // still match the ID array.
        continue;
      }
      // Measured once from the resource string; SetPaneText leaves the width alone, so longer text
      // is cut with an ellipsis when drawn.
      pane.cxText = TextWidth(pane.strText);
    } else if (!bStretched) {
      pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
      bStretched = TRUE;
    }
  }
  Invalidate();
  return bResult;
}

CStatusBar::Pane* CStatusBar::PaneAt(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nCount ? &m_pPanes[nIndex] : nullptr;
}

// Returns the first match, so looking up ID_SEPARATOR finds the leftmost separator.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < m_nCount; i++)
    if (m_pPanes[i].nID == nIDFind) return i;
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  Pane* p = PaneAt(nIndex);
  return p ? p->nID : 0;
}

BOOL CStatusBar::HasSizeGrip() const {
  CWnd* pFrame = GetParentFrame();
  return pFrame && (pFrame->GetStyle() & WS_THICKFRAME) && !pFrame->IsZoomed() &&
         (m_dwStyle & CBRS_ALIGN_BOTTOM);
}

// pRects must have room for m_nCount rectangles. Example with no side borders, no grip, a gap of
// 2, a client width of 300 and text widths 0 (stretching), 40 and 30: the fixed total is 4 + 46 +
// 36 = 86, extra is 214, and the panes span 0-218, 220-264 and 266-300.
void CStatusBar::Layout(CRect* pRects) const {
  // Fixed panes keep their widths; the stretching pane takes what is left.
  CRect rc;
  GetClientRect(&rc);
  int cxAvail = rc.Width() - m_cxLeftBorder - m_cxRightBorder - (HasSizeGrip() ? kGripSize : 0);
  int cxFixed = 0, nStretch = -1;
  for (int i = 0; i < m_nCount; i++) {
    cxFixed += m_pPanes[i].cxText + 2 * 2 + (i ? m_cxPaneGap : 0);
    if ((m_pPanes[i].nStyle & SBPS_STRETCH) && nStretch < 0) nStretch = i;
  }
  int extra = cxAvail - cxFixed;
  int x = m_cxLeftBorder;
  for (int i = 0; i < m_nCount; i++) {
    int cx = m_pPanes[i].cxText + 4;
    // When space is short extra is negative and ignored: panes keep their widths and the last ones
    // run past the right edge.
    if (i == nStretch && extra > 0) cx += extra;
    pRects[i] = CRect(x, rc.top + m_cyTopBorder, x + cx, rc.bottom - m_cyBottomBorder);
    x += cx + m_cxPaneGap;
  }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!PaneAt(nIndex)) {
    ::SetRectEmpty(lpRect);
    return;
  }
  // A pane's position depends on the panes before it and on the stretching one, so the whole row
  // is laid out.
  CRect* rects = new CRect[m_nCount];
  Layout(rects);
  *lpRect = rects[nIndex];
  delete[] rects;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const {
  Pane* p = PaneAt(nIndex);
  rString = p ? p->strText : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const {
  CString s;
  GetPaneText(nIndex, s);
  return s;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  Pane* p = PaneAt(nIndex);
  if (!p) return FALSE;
  CString text = lpszNewText ? lpszNewText : "";
  // Unchanged text counts as success but causes no repaint, which keeps repeated updates from
  // flickering.
  if (p->strText == text) return TRUE;
  p->strText = text;
  if (bUpdate && m_hWnd) {
    CRect rc;
    GetItemRect(nIndex, &rc);
    InvalidateRect(&rc);
  }
  return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  Pane* p = PaneAt(nIndex);
  nID = p ? p->nID : 0;
  nStyle = p ? p->nStyle : 0;
  cxWidth = p ? p->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  Pane* p = PaneAt(nIndex);
  if (!p) return;
  p->nID = nID;
  p->nStyle = nStyle;
  p->cxText = cxWidth;
  // A new width shifts the neighbouring panes too, so the whole bar is repainted.
  if (m_hWnd) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  Pane* p = PaneAt(nIndex);
  return p ? p->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  Pane* p = PaneAt(nIndex);
  if (!p || p->nStyle == nStyle) return;
  p->nStyle = nStyle;
  if (m_hWnd) {
    CRect rc;
    GetItemRect(nIndex, &rc);
    InvalidateRect(&rc);
  }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  HDC hdc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(hdc, m_hFont);
  TEXTMETRICA tm{};
  ::GetTextMetricsA(hdc, &tm);
  ::SelectObject(hdc, old);
  ::ReleaseDC(m_hWnd, hdc);
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  // For example, a font height of 16 with internal leading 3 gives 13 + 4 + 2 = 19, plus the top
  // and bottom borders.
  size.cy = tm.tmHeight - tm.tmInternalLeading + 2 * 2 + m_cyTopBorder + m_cyBottomBorder + 2;
  return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_nCount;
  for (int i = 0; i < m_nCount; i++) {
    state.m_nIndex = (UINT)i;
    state.m_nID = m_pPanes[i].nID;
    // Separators all share one ID and stand for no command, so there is no handler to ask.
    if (state.m_nID == ID_SEPARATOR) continue;
    // Indicators without a handler are left as they are.
    state.DoUpdate(pTarget, FALSE);
  }
  (void)bDisableIfNoHndler;
}

void CStatusBar::DoPaint(CDC* pDC) {
  CControlBar::DoPaint(pDC);
  if (m_nCount == 0) return;
  CRect* rects = new CRect[m_nCount];
  Layout(rects);
  HGDIOBJ old = ::SelectObject(pDC->m_hDC, m_hFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < m_nCount; i++) {
    const Pane& pane = m_pPanes[i];
    CRect rc = rects[i];
    if (!(pane.nStyle & SBPS_NOBORDERS))
      ::DrawEdge(pDC->m_hDC, &rc, (pane.nStyle & SBPS_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    if (pane.nStyle & SBPS_DISABLED) continue;  // a disabled indicator shows no text
    CRect rcText = rc;
    // Two pixels off each side match the 4 that Layout adds, leaving exactly cxText for the text.
    rcText.DeflateRect(2, 1);
    ::DrawTextA(pDC->m_hDC, pane.strText, pane.strText.GetLength(), &rcText,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  ::SelectObject(pDC->m_hDC, old);
  if (HasSizeGrip()) {
    CRect rc;
    GetClientRect(&rc);
    CRect grip(rc.right - kGripSize, rc.bottom - kGripSize, rc.right, rc.bottom);
    ::DrawFrameControl(pDC->m_hDC, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
  delete[] rects;
}

LRESULT CStatusBar::OnNcHitTest(CPoint point) {
  // The grip sizes the frame, as the frame's own corner would.
  if (HasSizeGrip()) {
    // The hit-test point is in screen coordinates, hence the window rectangle. With a corner at
    // (800, 600), the grip starts at (786, 586).
    CRect rc;
    GetWindowRect(&rc);
    if (point.x >= rc.right - kGripSize && point.y >= rc.bottom - kGripSize) return HTBOTTOMRIGHT;
  }
  return CControlBar::OnNcHitTest(point);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  // The stretching pane and the grip move with the size, so old pixels can't be reused.
  Invalidate();
}

// The window text is the first pane's (the frame's message line).
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  int n = CommandToIndex(ID_SEPARATOR);
  // Without a separator pane 0 serves instead; with no panes at all SetPaneText returns FALSE.
  if (n < 0) n = 0;
  return SetPaneText(n, (LPCSTR)lParam) ? TRUE : FALSE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  int n = CommandToIndex(ID_SEPARATOR);
  CString text = GetPaneText(n < 0 ? 0 : n);
  // A zero size must leave here, since the length below would become -1.
  if (wParam == 0 || !lParam) return 0;
  // wParam counts the terminating null: a buffer of 5 receives "Load" from "Loading", and 4 is
  // returned.
  int len = text.GetLength() < (int)wParam - 1 ? text.GetLength() : (int)wParam - 1;
  memcpy((void*)lParam, (LPCSTR)text, (size_t)len);
  ((char*)lParam)[len] = 0;
  return len;
}

// Counts no terminating null, so a buffer for OnGetText needs one byte more.
LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
  int n = CommandToIndex(ID_SEPARATOR);
  return GetPaneText(n < 0 ? 0 : n).GetLength();
}
