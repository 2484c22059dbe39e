/*
 * Shows a view's printed pages on the screen by running the view's own printing calls against a
 * scaled DC. DoPrintPreview prepares the print information, puts the preview in the view's place
 * in the frame and hands it the printer DC. OnDraw then probes for each page with PageExists,
 * measures it with SetScaleSize where no measurement is held, and paints it with DrawPage.
 * CPreviewDC records the mapping the view asks for and applies it to the printer DC for measuring
 * and to the screen DC for drawing. OnPreviewClose puts the view back and destroys the preview.
 */
#include <cmath>
#include <cstdio>

#include "afxpriv.h"
#include "afxext.h"
#include "AfxDiag.h"

// CPreviewDC needs run-time type information alone, while CPreviewView must also be creatable,
// because DoPrintPreview makes it through CRuntimeClass::CreateObject.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {
// The printer DC that the view gets in OnPrepareDC, OnBeginPrinting and OnEndPrinting. m_bPrinting
// is set so that view code which asks takes its printing branch.
class CPreviewPrinterDC : public CDC {
 public:
  CPreviewPrinterDC() { m_bPrinting = TRUE; }
};
// Gap in device pixels around the pages and between two of them.
constexpr int kMargin = 8;
}  // namespace

// ---- CPreviewDC ----

CPreviewDC::~CPreviewDC() { Release(); }

// Both DCs are borrowed: their state is saved here and put back by Release. scale is screen pixels
// per printer pixel, and ptOrigin is where the page's corner falls in the output's device pixels.
void CPreviewDC::Setup(HDC hOutput, HDC hPrinter, double scale, POINT ptOrigin) {
  m_hDC = hOutput;
  m_hAttribDC = hPrinter;
  m_scale = scale;
  m_ptOrigin = ptOrigin;
  ::SaveDC(m_hDC);
  if (m_hAttribDC) ::SaveDC(m_hAttribDC);
  m_nMode = MM_TEXT;
  m_vpOrg = CPoint(0, 0);
  Apply();
}

// Restores the last saved state of both DCs without deleting them. The handles are cleared so that
// the destructor, running after an explicit call, does not pop a second state.
void CPreviewDC::Release() {
  if (m_hDC) ::RestoreDC(m_hDC, -1);
  if (m_hAttribDC) ::RestoreDC(m_hAttribDC, -1);
  m_hDC = m_hAttribDC = NULL;
}

// With MM_TEXT, both extents are 1 and k stays 10000. A scale of 0.125 then gives a window of
// 10000 and a viewport of 1250, so 800 printer pixels take 100 on the screen. A window extent of
// 21000 would pass the limit at 10000, so k drops to 1000.
void CPreviewDC::Apply() {
  // The printer DC works the mapping out (isotropic adjustment included); the
  // screen DC gets the same scaled down to the preview.
  SIZE win{1, 1}, vp{1, 1};
  // Without a printer DC the extents stay 1 to 1, and the output is scaled by m_scale alone.
  if (m_hAttribDC) {
    ::SetMapMode(m_hAttribDC, m_nMode);
    // The other modes have fixed extents. In MM_ISOTROPIC the window extent has to be set before
    // the viewport extent, since the system adjusts the viewport to fit it.
    if (m_nMode == MM_ISOTROPIC || m_nMode == MM_ANISOTROPIC) {
      ::SetWindowExtEx(m_hAttribDC, m_winExt.cx, m_winExt.cy, NULL);
      ::SetViewportExtEx(m_hAttribDC, m_vpExt.cx, m_vpExt.cy, NULL);
    }
    ::SetViewportOrgEx(m_hAttribDC, m_vpOrg.x, m_vpOrg.y, NULL);
    ::GetWindowExtEx(m_hAttribDC, &win);
    ::GetViewportExtEx(m_hAttribDC, &vp);
  }
  // Ten thousand for precision while the extents stay well inside an int.
  long k = 10000;
  while (k > 1 && (labs(win.cx) * k > 100000000L || labs(win.cy) * k > 100000000L)) k /= 10;
  ::SetMapMode(m_hDC, MM_ANISOTROPIC);
  ::SetWindowExtEx(m_hDC, (int)(win.cx * k), (int)(win.cy * k), NULL);
  ::SetViewportExtEx(m_hDC, (int)lround(vp.cx * m_scale * k), (int)lround(vp.cy * m_scale * k), NULL);
  ::SetViewportOrgEx(m_hDC, m_ptOrigin.x + (int)lround(m_vpOrg.x * m_scale),
                     m_ptOrigin.y + (int)lround(m_vpOrg.y * m_scale), NULL);
}

// This and the setters below record the value and run Apply again instead of changing the output
// DC directly, which stays in MM_ANISOTROPIC. They return the value recorded before, in the view's
// terms and not the scaled ones.
int CPreviewDC::SetMapMode(int nMapMode) {
  int nOld = m_nMode;
  m_nMode = nMapMode;
  Apply();
  return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y) {
  CPoint old = m_vpOrg;
  m_vpOrg = CPoint(x, y);
  Apply();
  return old;
}

// Offsets are in printer pixels: at a scale of 0.125, moving by 80 shifts the screen origin by 10.
CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight) {
  return SetViewportOrg(m_vpOrg.x + nWidth, m_vpOrg.y + nHeight);
}

// Returns the extent last asked for, which in MM_ISOTROPIC can differ from what the printer DC
// adjusted it to.
CSize CPreviewDC::SetViewportExt(int cx, int cy) {
  CSize old = m_vpExt;
  m_vpExt = CSize(cx, cy);
  Apply();
  return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy) {
  CSize old = m_winExt;
  m_winExt = CSize(cx, cy);
  Apply();
  return old;
}

// ---- CView's preview entry ----

void CView::OnFilePrintPreview() { DoPrintPreview(RUNTIME_CLASS(CPreviewView)); }

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* /*pState*/) {
  if (!pPrintView) pPrintView = this;
  CFrameWnd* pFrame = pPrintView->GetParentFrame();
  if (!pFrame || !pPreviewViewClass) return FALSE;
  CPrintInfo* pInfo = new CPrintInfo;
  pInfo->m_bPreview = TRUE;
  // OnPreparePrinting can fail after a DC was made. The DC is deleted here because the CPrintInfo
  // destructor frees the one still held by its dialog, not m_hPrinterDC.
  if (!pPrintView->OnPreparePrinting(pInfo) || !pInfo->m_hPrinterDC) {
    if (pInfo->m_hPrinterDC) ::DeleteDC(pInfo->m_hPrinterDC);
    delete pInfo;
    return FALSE;
  }
  CObject* pObject = pPreviewViewClass->CreateObject();
  // A null object and one of another class both end in the failure branch below, where the object
  // is deleted through its CObject base.
  CPreviewView* pPreview = pObject && pObject->IsKindOf(RUNTIME_CLASS(CPreviewView))
                               ? static_cast<CPreviewView*>(pObject)
                               : nullptr;
  if (!pPreview) {
    zafx::diag::kDoc.Error("CView::DoPrintPreview: %s is not a preview view", pPreviewViewClass->m_lpszClassName);
    delete pObject;
    ::DeleteDC(pInfo->m_hPrinterDC);
    delete pInfo;
    return FALSE;
  }
  // The preview owns the print information from here on.
  pPreview->m_pPreviewInfo = pInfo;
  if (nIDResource) {
    // The toolbar comes first: the preview's OnCreate may take its controls over.
    pPreview->m_pToolBar = new CDialogBar;
    if (!pPreview->m_pToolBar->Create(pFrame, nIDResource, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
      zafx::diag::kDoc.Error("CView::DoPrintPreview: the toolbar %u cannot be made", nIDResource);
      delete pPreview->m_pToolBar;
      pPreview->m_pToolBar = nullptr;
      delete pPreview;  // deletes the print information and its DC
      return FALSE;
    }
  }
  // The frame gives its client area to the window with the ID AFX_IDW_PANE_FIRST. The print view
  // therefore moves to AFX_IDW_PANE_SAVE before the preview is created under that ID, and its old
  // ID is kept for the way back.
  pPreview->m_nPrevViewID = (UINT)pPrintView->GetDlgCtrlID();
  pPrintView->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
  CCreateContext context;
  CDialogBar* pToolBar = pPreview->m_pToolBar;
  if (!pPreview->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST, &context)) {
    // The preview deleted itself (and the print information); the bar is left.
    pPrintView->SetDlgCtrlID((int)pPreview->m_nPrevViewID);
    delete pToolBar;
    pFrame->RecalcLayout();
    return FALSE;
  }
  // Fails when the starting page does not exist; the view then takes its ID back and the frame is
  // laid out again.
  if (!pPreview->SetPrintView(pPrintView, pInfo)) {
    pPrintView->SetDlgCtrlID((int)pPreview->m_nPrevViewID);
    pPreview->DestroyWindow();
    pFrame->RecalcLayout();
    return FALSE;
  }
  pPrintView->ShowWindow(SW_HIDE);
  pFrame->SetActiveView(pPreview);
  pFrame->RecalcLayout();
  // The view gets the printer DC and not a screen DC, so what it prepares here suits the printer.
  // OnPreviewClose makes the matching OnEndPrinting call.
  pPrintView->OnBeginPrinting(pPreview->m_pPrinterDC, pInfo);
  pPreview->Invalidate(TRUE);
  return TRUE;
}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPreviewView* pView) {
  // The preview goes; the view is back in its place already.
  if (pView) pView->DestroyWindow();
}

// ---- CPreviewView ----

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::~CPreviewView() {
  delete m_pToolBar;    // destroys its window
  delete m_pPrinterDC;  // deletes the printer DC it holds
  delete m_pPreviewInfo;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView, CPrintInfo* pInfo) {
  m_pPrintView = pPrintView;
  m_pPreviewInfo = pInfo;
  // The printer DC moves from pInfo into m_pPrinterDC once. m_hPrinterDC is cleared so that the
  // handle has a single owner.
  if (!m_pPrinterDC) {
    m_pPrinterDC = new CPreviewPrinterDC;
    m_pPrinterDC->Attach(pInfo->m_hPrinterDC);
    pInfo->m_hPrinterDC = NULL;
  }
  if (!m_hMagnifyCursor) m_hMagnifyCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(AFX_IDC_MAGNIFY));
  // Two pages stay two; any other number, such as 0 or 5, becomes one.
  m_nZoomOutPages = pInfo->m_nNumPreviewPages == 2 ? 2 : 1;
  m_nPages = m_nZoomOutPages;
  // A current page below the first one is raised to it: with a minimum of 1, page 0 starts at 1.
  UINT nPage = pInfo->m_nCurPage < pInfo->GetMinPage() ? pInfo->GetMinPage() : pInfo->m_nCurPage;
  SetCurrentPage(nPage, TRUE);
  SetScrollSizes(MM_TEXT, CSize(0, 0));
  return PageExists(m_nCurrentPage);
}

BOOL CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CScrollView::OnPrepareDC(pDC, pInfo);
}

// Stored rectangles do not include scrolling. A page stored at left 8 is returned at -92 when the
// view is scrolled by 100. An empty rectangle means that no page is shown there and stays empty.
CRect CPreviewView::GetPageRect(UINT nIndex) const {
  CRect rc = m_pageInfo[nIndex ? 1 : 0].rectScreen;
  if (!rc.IsRectEmpty()) rc.OffsetRect(-GetDeviceScrollPosition());
  return rc;
}

// Leaves m_nCurPage of the print information at nPage. Callers that probe another page must set it
// back to m_nCurrentPage afterwards.
BOOL CPreviewView::PageExists(UINT nPage) {
  if (!m_pPrintView || !m_pPreviewInfo || !m_pPrinterDC) return FALSE;
  if (nPage < m_pPreviewInfo->GetMinPage() || nPage > m_pPreviewInfo->GetMaxPage()) return FALSE;
  // The view says in OnPrepareDC whether there is such a page.
  int nSaved = m_pPrinterDC->SaveDC();
  m_pPreviewInfo->m_nCurPage = nPage;
  m_pPreviewInfo->m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(m_pPrinterDC, m_pPreviewInfo);
  m_pPrinterDC->RestoreDC(nSaved);
  return m_pPreviewInfo->m_bContinuePrinting;
}

CSize CPreviewView::PrinterPageSize() const {
  int pw = m_pPrinterDC ? m_pPrinterDC->GetDeviceCaps(HORZRES) : 0;
  int ph = m_pPrinterDC ? m_pPrinterDC->GetDeviceCaps(VERTRES) : 0;
  // A size of 1 by 1 stands in for a missing or silent printer, so the divisions by the page size
  // never divide by zero.
  if (pw <= 0 || ph <= 0) pw = ph = 1;
  return CSize(pw, ph);
}

// A ratio of zero marks a page as not measured, and OnDraw measures it again before painting.
void CPreviewView::ClearRatios() {
  for (PAGE_INFO& info : m_pageInfo) {
    info.sizeScaleRatio = CSize(0, 0);
    info.rectScreen.SetRectEmpty();
  }
}

// nPage is taken unchecked: callers test it with PageExists or against the minimum page, and
// SetPrintView tests it afterwards.
void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios) {
  m_nCurrentPage = nPage;
  if (m_pPreviewInfo) m_pPreviewInfo->m_nCurPage = nPage;
  if (bClearRatios) ClearRatios();
  if (m_hWnd) Invalidate(TRUE);
}

void CPreviewView::SetScaleSize(UINT nPage) {
  UINT nIndex = nPage > m_nCurrentPage ? 1 : 0;
  CRect rc;
  GetClientRect(&rc);
  CSize page = PrinterPageSize();
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  // For a 1000 by 800 window with two pages, each cell is (1000 - 24) / 2 = 488 wide and 784 high.
  // A page of 4800 by 6800 is limited by its width and becomes 488 by 691. The pages start at x =
  // 8 and x = 504, both at y = 8 + 46 = 54.
  int cellW = (rc.Width() - kMargin * (int)(nShown + 1)) / (int)nShown, cellH = rc.Height() - 2 * kMargin;
  if (m_nZoomState != ZOOM_OUT) {
    // Zoomed: the fit is taken from the window without scroll bars.
    cellW = rc.Width() - 2 * kMargin;
  }
  double scale = std::fmin(cellW / (double)page.cx, cellH / (double)page.cy);
  // A window smaller than its margins gives a zero or negative fit; the small positive scale keeps
  // the sizes from turning over.
  if (scale <= 0) scale = 0.01;
  if (m_nZoomState == ZOOM_MIDDLE) scale *= 2;
  if (m_nZoomState == ZOOM_IN) scale *= 4;
  int w = (int)lround(page.cx * scale), h = (int)lround(page.cy * scale);
  PAGE_INFO& info = m_pageInfo[nIndex];
  info.sizeUnscaled = page;
  // The width is kept at 1 or more, because OnDraw reads 0 as not measured.
  info.sizeScaleRatio = CSize(w > 0 ? w : 1, page.cx);
  if (m_nZoomState == ZOOM_OUT) {
    int x = kMargin + (int)nIndex * (cellW + kMargin) + (cellW > w ? (cellW - w) / 2 : 0);
    int y = kMargin + (cellH > h ? (cellH - h) / 2 : 0);
    info.rectScreen = CRect(x, y, x + w, y + h);
  } else {
    info.rectScreen = CRect(kMargin, kMargin, kMargin + w, kMargin + h);
    CSize total(w + 2 * kMargin, h + 2 * kMargin);
    // Set on a change alone: scroll bars that come or go can resize the client area, and OnSize
    // then clears the measurements.
    if (total != GetTotalSize()) SetScrollSizes(MM_TEXT, total);
  }
}

void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point) {
  if (nNewState == m_nZoomState) return;
  m_nZoomState = nNewState;
  if (m_nZoomState == ZOOM_OUT) ShowZoomedOut();
  else ShowOnePageAt(nPage, point);
}

void CPreviewView::ShowZoomedOut() {
  // ShowOnePageAt sets m_nPages to 1, so the user's one or two pages come back from
  // m_nZoomOutPages.
  m_nPages = m_nZoomOutPages;
  SetScrollSizes(MM_TEXT, CSize(0, 0));
  SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::ShowOnePageAt(UINT nPage, CPoint point) {
  // Where the point lies on the page shown, as a fraction of it (the middle
  // when it lies on none), stays in the middle of the window.
  double fx = 0.5, fy = 0.5;
  // This must come before SetCurrentPage, which empties the rectangles the point is compared with.
  for (UINT i = 0; i < 2; i++) {
    CRect rc = GetPageRect(i);
    if (!rc.IsRectEmpty() && rc.PtInRect(point)) {
      fx = (point.x - rc.left) / (double)rc.Width();
      fy = (point.y - rc.top) / (double)rc.Height();
      break;
    }
  }
  m_nPages = 1;
  SetCurrentPage(nPage, TRUE);
  // Measured at once and not left to OnDraw, because the scroll position below depends on the new
  // rectangle. A page 1600 wide at left 8, centred in a window 1000 wide, scrolls to 8 + 800 - 500
  // = 308.
  SetScaleSize(nPage);
  const CRect& rc = m_pageInfo[0].rectScreen;
  CRect client;
  GetClientRect(&client);
  ScrollToPosition(CPoint(rc.left + (int)(rc.Width() * fx) - client.Width() / 2,
                          rc.top + (int)(rc.Height() * fy) - client.Height() / 2));
}

BOOL CPreviewView::FindPageRect(CPoint point, UINT& nPage) const {
  // The point comes in client coordinates and the stored rectangles are unscrolled, so the scroll
  // position is added. nPage is written on success alone.
  point += GetDeviceScrollPosition();
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  for (UINT i = 0; i < nShown && i < 2; i++) {
    if (m_pageInfo[i].rectScreen.PtInRect(point)) {
      nPage = m_nCurrentPage + i;
      return TRUE;
    }
  }
  return FALSE;
}

void CPreviewView::DrawPage(CDC* pDC, UINT nPage, const CRect& rcPage) {
  // Paper, then the view's page drawn on it through a scaling DC.
  pDC->FillSolidRect(rcPage.left + 3, rcPage.top + 3, rcPage.Width(), rcPage.Height(), RGB(64, 64, 64));
  pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
  int nSaved = pDC->SaveDC();
  // Clipping is set while the scroll view's mapping still holds, since rcPage is in those
  // coordinates and Setup replaces the mapping.
  pDC->IntersectClipRect(&rcPage);
  CSize page = PrinterPageSize();
  CPreviewDC dc;
  // The preview DC sets the screen's viewport itself: the page's corner in device pixels.
  CPoint corner = rcPage.TopLeft() - GetDeviceScrollPosition();
  dc.Setup(pDC->m_hDC, m_pPrinterDC->m_hDC, rcPage.Width() / (double)page.cx, corner);
  m_pPreviewInfo->m_nCurPage = nPage;
  m_pPreviewInfo->m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
  // The whole page in printer pixels, turned into the view's units. This has to follow
  // OnPrepareDC, where the view chooses its mapping.
  m_pPreviewInfo->m_rectDraw.SetRect(0, 0, page.cx, page.cy);
  dc.DPtoLP(&m_pPreviewInfo->m_rectDraw);
  m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
  // dc saved its state on the same HDC after nSaved was taken, so it has to be popped first.
  dc.Release();
  pDC->RestoreDC(nSaved);
}

void CPreviewView::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  // The DC is already scrolled, so the client rectangle is moved along to cover what is visible.
  rc.OffsetRect(GetDeviceScrollPosition());
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
  if (!m_pPrintView || !m_pPrinterDC) return;
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  for (UINT i = 0; i < nShown; i++) {
    UINT nPage = m_nCurrentPage + i;
    if (!PageExists(nPage)) {
      // An emptied rectangle keeps FindPageRect from finding a page that is not there.
      m_pageInfo[i].rectScreen.SetRectEmpty();
      break;
    }
    if (m_pageInfo[i].sizeScaleRatio.cx == 0) SetScaleSize(nPage);
    DrawPage(pDC, nPage, m_pageInfo[i].rectScreen);
  }
  for (UINT i = nShown; i < 2; i++) m_pageInfo[i].rectScreen.SetRectEmpty();
  // PageExists and DrawPage left the number of the last page tried here.
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

// Claims the background as erased, because OnDraw fills the whole client area itself and a
// separate erase would flicker.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  // The fit depends on the client size, so the pages are measured again at the next paint.
  ClearRatios();
}

void CPreviewView::OnNextPage() {
  // Moves by one page even when two are shown: pages 1 and 2 become 2 and 3.
  if (PageExists(m_nCurrentPage + 1)) SetCurrentPage(m_nCurrentPage + 1, TRUE);
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnPrevPage() {
  if (m_nCurrentPage > m_pPreviewInfo->GetMinPage()) SetCurrentPage(m_nCurrentPage - 1, TRUE);
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnNumPageChange() {
  m_nPages = m_nPages == 1 ? 2 : 1;
  // The choice is remembered apart from m_nPages so that it outlasts zooming in, where one page is
  // shown.
  m_nZoomOutPages = m_nPages;
  m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
  SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn() {
  CRect rc;
  GetClientRect(&rc);
  if (m_nZoomState < ZOOM_IN) SetZoomState(m_nZoomState + 1, m_nCurrentPage, rc.CenterPoint());
}

void CPreviewView::OnZoomOut() {
  CRect rc;
  GetClientRect(&rc);
  if (m_nZoomState > ZOOM_OUT) SetZoomState(m_nZoomState - 1, m_nCurrentPage, rc.CenterPoint());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
  // Tests the page after the last one shown: with pages 3 and 4 on the screen it asks for page 5.
  pCmdUI->Enable(PageExists(m_nCurrentPage + (m_nZoomState == ZOOM_OUT ? m_nPages : 1)));
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentPage > m_pPreviewInfo->GetMinPage()); }
void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState == ZOOM_OUT); }
void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState < ZOOM_IN); }
void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState > ZOOM_OUT); }

void CPreviewView::OnPreviewClose() {
  CView* pView = m_pPrintView;
  CFrameWnd* pFrame = GetParentFrame();
  if (m_pToolBar) {
    // The bar goes with the preview; the frame lays out without it.
    delete m_pToolBar;
    m_pToolBar = nullptr;
  }
  if (!pView || !pFrame) {
    DestroyWindow();
    return;
  }
  // Cleared before the view's printing ends, so that a paint arriving meanwhile stops at the
  // background in OnDraw.
  m_pPrintView = nullptr;
  pView->OnEndPrinting(m_pPrinterDC, m_pPreviewInfo);
  // The preview gives up the pane's ID before the view takes it back, so the frame does not find
  // two windows under it when it lays out.
  SetDlgCtrlID(0);
  pView->SetDlgCtrlID((int)m_nPrevViewID);
  pView->ShowWindow(SW_SHOW);
  pFrame->SetActiveView(pView);
  pFrame->RecalcLayout();
  // This destroys the preview's window in CView's own version, so no member may be used after it.
  pView->OnEndPrintPreview(m_pPrinterDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint() {
  // The frame is fetched first because the preview cannot be asked after closing. By then the
  // printed view is active again and can receive the command.
  CFrameWnd* pFrame = GetParentFrame();
  OnPreviewClose();  // the preview is gone after this
  if (pFrame) pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}
