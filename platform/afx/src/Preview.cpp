#include <cmath>
#include <cstdio>

#include "afxpriv.h"

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {
class CPreviewPrinterDC : public CDC {
 public:
  CPreviewPrinterDC() { m_bPrinting = TRUE; }
};
constexpr int kMargin = 8;
}  // namespace

// ---- CPreviewDC ----

CPreviewDC::~CPreviewDC() { Release(); }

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

void CPreviewDC::Release() {
  if (m_hDC) ::RestoreDC(m_hDC, -1);
  if (m_hAttribDC) ::RestoreDC(m_hAttribDC, -1);
  m_hDC = m_hAttribDC = NULL;
}

void CPreviewDC::Apply() {
  // The printer DC works the mapping out (isotropic adjustment included); the
  // screen DC gets the same scaled down to the preview.
  SIZE win{1, 1}, vp{1, 1};
  if (m_hAttribDC) {
    ::SetMapMode(m_hAttribDC, m_nMode);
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

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight) {
  return SetViewportOrg(m_vpOrg.x + nWidth, m_vpOrg.y + nHeight);
}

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

BOOL CView::DoPrintPreview(CRuntimeClass* pPreviewViewClass) {
  CFrameWnd* pFrame = GetParentFrame();
  if (!pFrame || !pPreviewViewClass) return FALSE;
  CPrintInfo* pInfo = new CPrintInfo;
  pInfo->m_bPreview = TRUE;
  if (!OnPreparePrinting(pInfo) || !pInfo->m_hPrinterDC) {
    if (pInfo->m_hPrinterDC) ::DeleteDC(pInfo->m_hPrinterDC);
    delete pInfo;
    return FALSE;
  }
  CObject* pObject = pPreviewViewClass->CreateObject();
  CPreviewView* pPreview = pObject && pObject->IsKindOf(RUNTIME_CLASS(CPreviewView))
                               ? static_cast<CPreviewView*>(pObject)
                               : nullptr;
  if (!pPreview) {
    delete pObject;
    ::DeleteDC(pInfo->m_hPrinterDC);
    delete pInfo;
    return FALSE;
  }
  // The preview owns the print information from here on.
  pPreview->m_pPreviewInfo = pInfo;
  pPreview->m_nPrevViewID = (UINT)GetDlgCtrlID();
  SetDlgCtrlID(AFX_IDW_PANE_SAVE);
  CCreateContext context;
  if (!pPreview->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST, &context)) {
    SetDlgCtrlID((int)pPreview->m_nPrevViewID);  // pPreview deleted itself
    return FALSE;
  }
  if (!pPreview->SetPrintView(this, pInfo)) {
    SetDlgCtrlID((int)pPreview->m_nPrevViewID);
    pPreview->DestroyWindow();
    return FALSE;
  }
  ShowWindow(SW_HIDE);
  pFrame->SetActiveView(pPreview);
  pFrame->RecalcLayout();
  OnBeginPrinting(pPreview->m_pPrinterDC, pInfo);
  pPreview->Invalidate(TRUE);
  return TRUE;
}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPreviewView* pView) {
  // The preview goes; the view is back in its place already.
  if (pView) pView->DestroyWindow();
}

// ---- CPreviewView ----

BEGIN_MESSAGE_MAP(CPreviewView, CView)
  ON_WM_ERASEBKGND()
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
  delete m_pPrinterDC;  // deletes the printer DC it holds
  delete m_pPreviewInfo;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView, CPrintInfo* pInfo) {
  m_pPrintView = pPrintView;
  m_pPreviewInfo = pInfo;
  if (!m_pPrinterDC) {
    m_pPrinterDC = new CPreviewPrinterDC;
    m_pPrinterDC->Attach(pInfo->m_hPrinterDC);
    pInfo->m_hPrinterDC = NULL;
  }
  m_nCurrentPage = pInfo->m_nCurPage < pInfo->GetMinPage() ? pInfo->GetMinPage() : pInfo->m_nCurPage;
  m_nPages = pInfo->m_nNumPreviewPages == 2 ? 2 : 1;
  return PageExists(m_nCurrentPage);
}

BOOL CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPreviewView::PageExists(UINT nPage) {
  if (!m_pPrintView || !m_pPreviewInfo) return FALSE;
  if (nPage < m_pPreviewInfo->GetMinPage() || nPage > m_pPreviewInfo->GetMaxPage()) return FALSE;
  // The view says in OnPrepareDC whether there is such a page.
  int nSaved = m_pPrinterDC->SaveDC();
  m_pPreviewInfo->m_nCurPage = nPage;
  m_pPreviewInfo->m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(m_pPrinterDC, m_pPreviewInfo);
  m_pPrinterDC->RestoreDC(nSaved);
  return m_pPreviewInfo->m_bContinuePrinting;
}

void CPreviewView::LayoutPages() {
  CRect rc;
  GetClientRect(&rc);
  int pw = m_pPrinterDC->GetDeviceCaps(HORZRES), ph = m_pPrinterDC->GetDeviceCaps(VERTRES);
  if (pw <= 0 || ph <= 0) pw = ph = 1;
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  int cellW = (rc.Width() - kMargin * (int)(nShown + 1)) / (int)nShown, cellH = rc.Height() - 2 * kMargin;
  double scale = std::fmin(cellW / (double)pw, cellH / (double)ph);
  if (scale <= 0) scale = 0.01;
  if (m_nZoomState == ZOOM_MIDDLE) scale *= 2;
  if (m_nZoomState == ZOOM_IN) scale *= 4;
  int w = (int)lround(pw * scale), h = (int)lround(ph * scale);
  for (UINT i = 0; i < 2; i++) {
    if (i >= nShown) {
      m_pageRect[i].SetRectEmpty();
      continue;
    }
    int x = kMargin + (int)i * (cellW + kMargin) + (cellW > w ? (cellW - w) / 2 : 0);
    int y = kMargin + (cellH > h ? (cellH - h) / 2 : 0);
    m_pageRect[i] = CRect(x, y, x + w, y + h);
  }
}

void CPreviewView::DrawPage(CDC* pDC, UINT nPage, const CRect& rcPage) {
  // Paper, then the view's page drawn on it through a scaling DC.
  pDC->FillSolidRect(rcPage.left + 3, rcPage.top + 3, rcPage.Width(), rcPage.Height(), RGB(64, 64, 64));
  pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
  int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcPage);
  int pw = m_pPrinterDC->GetDeviceCaps(HORZRES);
  CPreviewDC dc;
  dc.Setup(pDC->m_hDC, m_pPrinterDC->m_hDC, rcPage.Width() / (double)(pw > 0 ? pw : 1), rcPage.TopLeft());
  m_pPreviewInfo->m_nCurPage = nPage;
  m_pPreviewInfo->m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
  m_pPreviewInfo->m_rectDraw.SetRect(0, 0, pw, m_pPrinterDC->GetDeviceCaps(VERTRES));
  dc.DPtoLP(&m_pPreviewInfo->m_rectDraw);
  m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
  dc.Release();
  pDC->RestoreDC(nSaved);
}

void CPreviewView::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
  if (!m_pPrintView || !m_pPrinterDC) return;
  LayoutPages();
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  for (UINT i = 0; i < nShown; i++) {
    UINT nPage = m_nCurrentPage + i;
    if (!PageExists(nPage)) break;
    DrawPage(pDC, nPage, m_pageRect[i]);
  }
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnNextPage() {
  if (PageExists(m_nCurrentPage + 1)) {
    m_nCurrentPage++;
    Invalidate(TRUE);
  }
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnPrevPage() {
  if (m_nCurrentPage > m_pPreviewInfo->GetMinPage()) {
    m_nCurrentPage--;
    Invalidate(TRUE);
  }
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnNumPageChange() {
  m_nPages = m_nPages == 1 ? 2 : 1;
  m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
  Invalidate(TRUE);
}

void CPreviewView::OnZoomIn() {
  if (m_nZoomState < ZOOM_IN) {
    m_nZoomState++;
    Invalidate(TRUE);
  }
}

void CPreviewView::OnZoomOut() {
  if (m_nZoomState > ZOOM_OUT) {
    m_nZoomState--;
    Invalidate(TRUE);
  }
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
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
  if (!pView || !pFrame) {
    DestroyWindow();
    return;
  }
  m_pPrintView = nullptr;
  pView->OnEndPrinting(m_pPrinterDC, m_pPreviewInfo);
  SetDlgCtrlID(0);
  pView->SetDlgCtrlID((int)m_nPrevViewID);
  pView->ShowWindow(SW_SHOW);
  pFrame->SetActiveView(pView);
  pFrame->RecalcLayout();
  pView->OnEndPrintPreview(m_pPrinterDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint() {
  CFrameWnd* pFrame = GetParentFrame();
  OnPreviewClose();  // the preview is gone after this
  if (pFrame) pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}
