/*
 * Runs a print preview around one shared value, m_nZoomState. List choices, page clicks and the
 * library's own zoom calls end in SetZoomStateAt, which stores the state, moves the list and asks
 * the library to show the page. The library's layout then comes back through SetScaleSize, which
 * turns the state into a page rectangle. In state 0 the vertical bar, kept by UpdatePagingBar,
 * turns pages; in the other states it scrolls within the page. OnCreate needs the toolbar's dialog
 * controls already in place, since it swaps them for the zoom list and the icon buttons.
 */
#include "PrintPreview.h"

#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CZephPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CZephPreviewView, CPreviewView)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_CONTROL(CBN_SELENDOK, IDC_ZOOM, OnZoomSelected)
  ON_COMMAND(IDC_OPTIONS, OnPrintOptions)
  ON_COMMAND(IDC_TWOSTATE, OnTwoState)
  ON_COMMAND(IDC_PRINT, OnPrintFromPreview)
  // The print button's id is the library's page-count command: its state is the button's own.
  ON_UPDATE_COMMAND_UI(IDC_PRINT, OnUpdatePrintFromPreview)
END_MESSAGE_MAP()

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
constexpr UINT kZoomTexts = 47001;  // 47001 to 47010, by list index
constexpr UINT kButtonBitmap = 1006;
constexpr int kPageAt = 8, kShadow = 3, kScrollExtra = 16;
// The product is taken in 64 bits, so a page in printer dots times a resolution cannot overflow
// before the division. A zero den returns v unchanged.
int Scaled(int v, int num, int den) { return den ? (int)((long long)v * num / den) : v; }
}  // namespace

// Scales rise from state 0 to 8, while 9 is the smallest, so the list runs one step off the
// states: state 9 is entry 0, state 0 entry 1, state 8 entry 9. A state past the table reads as
// the paging state.
void CZephPreviewView::StateScale(UINT nState, int* pNum, int* pDen) {
  static const int kScale[kStates][2] = {{5, 10},  {75, 100}, {1, 1}, {125, 100}, {15, 10},
                                          {2, 1},   {3, 1},    {4, 1}, {5, 1},     {25, 100}};
  UINT n = nState < kStates ? nState : UINT(kStatePaging);
  *pNum = kScale[n][0];
  *pDen = kScale[n][1];
}

BOOL CZephPreviewView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  return CPreviewView::PreCreateWindow(cs);
}

// Puts an icon button in the place of a toolbar control under the same id, so commands keep their
// route. The rectangle must be read before the old control is destroyed. A FALSE return makes
// OnCreate fail. nTextID 0 means no caption, a negative nImage no picture.
BOOL CZephPreviewView::ReplaceButton(CZephIconButton& button, UINT nID, UINT nTextID, int nImage) {
  CWnd* pOld = m_pToolBar->GetDlgItem((int)nID);
  if (!pOld) {
    Log()(8).Write("CZephPreviewView - the toolbar has no control %u", nID);
    return FALSE;
  }
  CRect rc;
  pOld->GetWindowRect(&rc);
  m_pToolBar->ScreenToClient(&rc);
  pOld->DestroyWindow();
  CString text;
  if (nTextID) text.LoadString(nTextID);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  if (!button.Create(text, style, rc, m_pToolBar, nID)) {
    Log()(8).Write("CZephPreviewView - button %u cannot be made", nID);
    return FALSE;
  }
  if (nImage >= 0) button.SetBitmap(kButtonBitmap, 16, 16, nImage);  // the caption stays without the strip
  if (m_font.GetSafeHandle()) button.SetFont(&m_font);
  return TRUE;
}

int CZephPreviewView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CPreviewView::OnCreate(lpcs) == -1) return -1;
  if (!m_pToolBar) return 0;
  // The buttons and the list take the toolbar's font.
  if (CFont* pBarFont = m_pToolBar->GetFont()) {
    // A control does not copy the font it is given, so the view keeps one of its own in m_font.
    LOGFONTA lf{};
    if (pBarFont->GetLogFont(&lf)) m_font.CreateFontIndirect(&lf);
  }
  CWnd* pOld = m_pToolBar->GetDlgItem(IDC_ZOOM);
  if (!pOld) {
    Log()(8).Write("CZephPreviewView - the toolbar has no zoom list");
    return -1;
  }
  CRect rc;
  pOld->GetWindowRect(&rc);
  m_pToolBar->ScreenToClient(&rc);
  pOld->DestroyWindow();
  // The height given to a drop-down list at creation includes its opened part.
  rc.bottom += 150;
  if (!m_zoomList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rc, m_pToolBar, IDC_ZOOM))
    return -1;
  if (m_font.GetSafeHandle()) m_zoomList.SetFont(&m_font);
  for (int i = 0; i < kStates; i++) {
    CString text;
    // Texts are numbered by list entry, not by state. A missing text still adds an entry, which
    // keeps the index arithmetic valid.
    if (!text.LoadString(kZoomTexts + i)) text.Format("%d", i);
    m_zoomList.AddString(text);
  }
  m_zoomList.SetCurSel(ListIndexOfState(m_nZoomState));
  if (!ReplaceButton(m_btnPrint, IDC_PRINT, 47050, 0) || !ReplaceButton(m_btnClose, AFX_ID_PREVIEW_CLOSE, 47051, -1) ||
      !ReplaceButton(m_btnOptions, IDC_OPTIONS, 47052, 2) || !ReplaceButton(m_btnTwoState, IDC_TWOSTATE, 0, 1))
    return -1;
  m_btnTwoState.SetChecked(TRUE);
  return 0;
}

// Printer dots become screen pixels by the ratio of the resolutions: 4960 dots at 600 per inch
// give 4960 * 96 / 600 = 793 on a 96 per inch screen. Without a printer DC the size stays in
// printer dots.
CSize CZephPreviewView::ScreenPageSize() const {
  CSize page = PrinterPageSize();
  int printerDpi = m_pPrinterDC ? m_pPrinterDC->GetDeviceCaps(LOGPIXELSX) : 0;
  HDC hScreen = ::GetDC(NULL);
  int screenDpi = ::GetDeviceCaps(hScreen, LOGPIXELSX);
  ::ReleaseDC(NULL, hScreen);
  if (printerDpi <= 0 || screenDpi <= 0) return page;
  return CSize(Scaled(page.cx, screenDpi, printerDpi), Scaled(page.cy, screenDpi, printerDpi));
}

void CZephPreviewView::SetScaleSize(UINT nPage) {
  UINT nIndex = nPage > m_nCurrentPage ? 1 : 0;
  int num, den;
  StateScale(m_nZoomState, &num, &den);
  CSize screen = ScreenPageSize();
  int w = Scaled(screen.cx, num, den), h = Scaled(screen.cy, num, den);
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  PAGE_INFO& info = m_pageInfo[nIndex];
  info.sizeUnscaled = PrinterPageSize();
  info.sizeScaleRatio = CSize(w, info.sizeUnscaled.cx);
  if (m_nZoomState != kStatePaging) {
    info.rectScreen = CRect(kPageAt, kPageAt, kPageAt + w, kPageAt + h);
    CSize total(w + kShadow + kScrollExtra, h + kShadow + kScrollExtra);
    // SetScrollSizes resets the scroll bars, which can size the view and lay it out again, so it
    // runs just when the total changes. A page 594 wide gives a total of 594 + 3 + 16 = 613.
    if (total != GetTotalSize()) {
      CRect client;
      GetClientRect(&client);
      SetScrollSizes(MM_TEXT, total, CSize(client.Width(), client.Height()),
                     CSize(client.Width() / 10, client.Height() / 10));
    }
    return;
  }
  // Paging: centred in the client, the second of two pages in the right half.
  CRect client;
  GetClientRect(&client);
  // With two pages in a client 1000 wide, each cell is 500; a page 396 wide starts at (500 - 396)
  // / 2 = 52 in the first cell and at 552 in the second.
  int usable = client.Width();
  int nShown = m_nPages == 2 ? 2 : 1;
  int cell = usable / nShown;
  int x = (cell - w) / 2 + (int)nIndex * cell, y = (client.Height() - h) / 2;
  if (x < kPageAt) x = kPageAt + (int)nIndex * cell;
  if (y < kPageAt) y = kPageAt;
  info.rectScreen = CRect(x, y, x + w, y + h);
}

void CZephPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point) { SetZoomStateAt(nNewState, nPage, point); }

void CZephPreviewView::UpdatePagingBar() {
  if (!m_hWnd || !m_pPreviewInfo) return;
  ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
  // The bar needs at least two pages and fewer than 32768: a range of 1 to 65535 gets none.
  UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
  // One page has nothing to page through: a bar over an empty range would be
  // hidden by its range and shown again here, each time sizing the view anew.
  if (nMax > nMin && nMax - nMin + 1 < 32768) {
    ::SetScrollRange(m_hWnd, SB_VERT, (int)nMin, (int)nMax, FALSE);
    ::SetScrollPos(m_hWnd, SB_VERT, (int)m_nCurrentPage, TRUE);
    ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  } else {
    ::ShowScrollBar(m_hWnd, SB_VERT, FALSE);
  }
}

void CZephPreviewView::SetZoomStateAt(UINT nNewState, UINT nPage, CPoint point) {
  if (nNewState >= kStates) return;
  // The state is stored first because SetScaleSize and OnSize read it while the page is being
  // shown. Setting the list's selection from code sends no notification, so OnZoomSelected is not
  // entered again.
  m_nZoomState = nNewState;
  if (m_zoomList.m_hWnd) m_zoomList.SetCurSel(ListIndexOfState(nNewState));
  if (nNewState == kStatePaging) {
    ShowZoomedOut();
    UpdatePagingBar();
  } else {
    ShowOnePageAt(nPage, point);
  }
}

void CZephPreviewView::OnLButtonDown(UINT, CPoint point) {
  UINT nPage;
  if (!FindPageRect(point, nPage) || m_nZoomState == kStateLargest) return;
  // Zooming in goes 9, 0, 1 and on to 8. State 9 needs its own case, as 9 + 1 is past the last
  // state.
  SetZoomStateAt(m_nZoomState == kStateSmallest ? UINT(kStatePaging) : m_nZoomState + 1, nPage, point);
}

void CZephPreviewView::OnRButtonDown(UINT, CPoint point) {
  UINT nPage;
  if (!FindPageRect(point, nPage) || m_nZoomState == kStateSmallest) return;
  // The reverse walk: 0 goes to 9, since subtracting 1 from an unsigned 0 would wrap to a value
  // SetZoomStateAt rejects.
  SetZoomStateAt(m_nZoomState == kStatePaging ? UINT(kStateSmallest) : m_nZoomState - 1, nPage, point);
}

BOOL CZephPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CPreviewView::OnSetCursor(pWnd, nHitTest, message);
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  UINT nPage;
  // The same conditions as in OnLButtonDown: the magnifier shows where a left click would zoom in.
  BOOL bMagnify = m_hMagnifyCursor && m_nZoomState != kStateLargest && FindPageRect(pt, nPage);
  ::SetCursor(bMagnify ? m_hMagnifyCursor : ::LoadCursorA(NULL, IDC_ARROW));
  return TRUE;
}

void CZephPreviewView::OnSize(UINT nType, int cx, int cy) {
  if (m_nZoomState != kStatePaging) {
    CPreviewView::OnSize(nType, cx, cy);
    // SetScaleSize leaves the scroll sizes alone while the total is unchanged, so the line step is
    // brought to a tenth of the new client here.
    m_lineDev = CSize(cx / 10, cy / 10);
  } else {
    CView::OnSize(nType, cx, cy);
    // Clearing the ratios makes the library lay the pages out again, centred in the new client.
    ClearRatios();
    UpdatePagingBar();
  }
  // Separators on the toolbar beside the print, options and close buttons.
  if (m_pToolBar && m_pToolBar->m_hWnd) {
    CClientDC dc(m_pToolBar);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    CPen* pOld = dc.SelectObject(&pen);
    for (CZephIconButton* pButton : {&m_btnPrint, &m_btnOptions, &m_btnClose}) {
      if (!pButton->m_hWnd) continue;
      CRect rc;
      pButton->GetWindowRect(&rc);
      m_pToolBar->ScreenToClient(&rc);
      dc.MoveTo(rc.right + 2, 5);
      dc.LineTo(rc.right + 2, 25);
    }
    // The pen is destroyed before the DC, and must not be selected in it by then.
    dc.SelectObject(pOld);
  }
}

void CZephPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_nZoomState != kStatePaging) CPreviewView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CZephPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_nZoomState != kStatePaging) {
    CPreviewView::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  if (!m_pPreviewInfo) return;
  // The paging state: the bar goes through the document's pages.
  int nMin = (int)m_pPreviewInfo->GetMinPage(), nMax = (int)m_pPreviewInfo->GetMaxPage();
  int nCount = nMax - nMin + 1, nPage = (int)m_nCurrentPage;
  switch (nSBCode) {
    case SB_LINEUP: nPage--; break;
    case SB_LINEDOWN: nPage++; break;
    // A page step is a tenth of the document, rounded up: 25 pages move by 3, and a short document
    // still moves by 1. Overshoot is clamped below.
    case SB_PAGEUP: nPage -= (nCount + 9) / 10; break;
    case SB_PAGEDOWN: nPage += (nCount + 9) / 10; break;
    case SB_TOP: nPage = nMin; break;
    case SB_BOTTOM: nPage = nMax; break;
    case SB_THUMBPOSITION: nPage = (int)nPos; break;
    default: return;  // thumb tracking and the end of scrolling
  }
  if (nPage < nMin) nPage = nMin;
  if (nPage > nMax) nPage = nMax;
  if ((UINT)nPage == m_nCurrentPage) return;
  SetCurrentPage((UINT)nPage, TRUE);
  UpdatePagingBar();
}

void CZephPreviewView::OnZoomSelected() {
  int nIndex = m_zoomList.GetCurSel();
  if (nIndex < 0) return;
  CRect rc;
  GetClientRect(&rc);
  SetZoomStateAt(StateOfListIndex(nIndex), m_nCurrentPage, rc.CenterPoint());
}

void CZephPreviewView::OnPrintOptions() {
  if (m_onPrintOptions) m_onPrintOptions(this);
}

void CZephPreviewView::OnTwoState() {
  if (m_btnTwoState.m_hWnd) m_btnTwoState.SetChecked(TRUE);
}

void CZephPreviewView::OnPrintFromPreview() { OnPreviewPrint(); }

void CZephPreviewView::OnUpdatePrintFromPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
