/*
 * Connects a view window with its document and its frame. On creation the view joins the document
 * named in the create context; on destruction it gives up its place as the frame's active view,
 * deletes itself, and its destructor takes it off the document. OnPrepareDC sets up a device
 * context before OnDraw uses it. Commands the view does not handle go on to the document.
 */
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                       (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
    if (!cs.lpszClass) return FALSE;
  }
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  CCreateContext* pContext = (CCreateContext*)lpcs->lpCreateParams;
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  CFrameWnd* pFrame = GetParentFrame();
  // The frame must let go of its pointer now, since PostNcDestroy deletes this object soon after.
  if (pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(static_cast<CView*>(nullptr), FALSE);
  CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
  // Views are made by their frame (CreateView) and belong to themselves.
  delete this;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  // Must come before OnDraw, because derived views set the mapping mode and origin here.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // Printing stops after one page unless the view set a page count.
  if (pInfo && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
  (void)pDC;
}

void CView::OnInitialUpdate() { OnUpdate(NULL, 0, NULL); }

LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*) {
  // A view that sent the change is not repainted. OnInitialUpdate passes NULL as sender, so it
  // does repaint.
  if (pSender != this) Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this && m_hWnd) {
    CFrameWnd* pFrame = GetParentFrame();
    // Focus follows the active view when its frame is the one in front.
    if (pFrame && ::GetActiveWindow() == pFrame->GetTopLevelParent()->m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
  }
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // A refused activation must not change the frame's active view either.
  if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame) {
    CView* pView = pFrame->GetActiveView();
    if (pView != this) pFrame->SetActiveView(this);
  }
  return nResult;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view has first claim on a command; the document sees it only when nothing here took it.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
