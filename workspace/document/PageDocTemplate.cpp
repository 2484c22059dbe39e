// The page tabs' template, child frame and document view.
#include <afxfile.h>

#include "ColorScheme.h"
#include "PageDoc.h"

#include "PrintPreview.h"  // --- printing ---
#include "PageSet.h"
#include "PageView.h"
#include "UserHtml.h"
#include "ViewBase.h"
#include "ZephLog.h"
#include "zephCommon.h"

// Opens addresses and page sets in the main frame's tabs, a tab being an MDI child frame tagged
// with the tab's id. The template finds that frame or makes it, has the document load the address
// and then runs InitialUpdateFrame. That reaches CzephView::OnInitialUpdate, which puts a child
// window fitting the document's kind inside the view. The view passes sizes, focus, unhandled
// commands and symbol messages down to this child. Activation goes from the frame to the host's
// active tab id and to the view, which shows or hides its child.
IColorScheme* GetColorScheme(CWnd* pWnd);

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CzephView, CView)
IMPLEMENT_DYNAMIC(CPageDocTemplate, CMultiDocTemplate)

IPageFrameHost* GetPageFrameHost(CWnd* pFrame) { return dynamic_cast<IPageFrameHost*>(pFrame); }

namespace {

const UINT kIdsPaneKindTitle = 36001;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

// ---- the child frame

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_WM_CREATE()
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMsg)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Page tabs fill the client: no caption, no border.
BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (auto* tmpl = context ? dynamic_cast<CPageDocTemplate*>(context->m_pNewDocTemplate) : nullptr)
    m_nTabId = tmpl->GetPendingTabId();
  return 0;
}

void CChildFrame::ActivateFrame(int) { CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }

// Windows passes the window losing activation in wParam and the one gaining it in lParam. Both
// frames get the message, so comparing lParam with the own handle tells which side this one is on.
LRESULT CChildFrame::OnMDIActivateMsg(WPARAM wParam, LPARAM lParam) {
  OnMDIActivate((HWND)lParam == m_hWnd, CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam));
  return 0;
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  if (m_nTabId >= 0)
    if (IPageFrameHost* host = GetPageFrameHost(GetMDIFrame())) {
      // Deactivation clears the active tab only while it is still this frame's. If tab 5 has
      // already become active when tab 3 is told it lost activation, the id stays 5 instead of
      // falling to -1.
      if (bActivate)
        host->SetActiveTabId(m_nTabId);
      else if (host->GetActiveTabId() == m_nTabId)
        host->SetActiveTabId(-1);
    }
  if (auto* view = dynamic_cast<CzephView*>(GetActiveView())) view->OnFrameActivate(bActivate);
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

// Next window, previous window and close belong to the main frame's tabs.
void CChildFrame::OnSysCommand(UINT nID, LPARAM lParam) {
  const UINT code = nID & 0xFFF0;
  if (code == SC_NEXTWINDOW || code == SC_PREVWINDOW || code == SC_CLOSE) return;
  CMDIChildWnd::OnSysCommand(nID, lParam);
}

// Builds the title, then one star for modified level 1 or two for level 2, then on request a dash
// and the active pane's kind: "Quotes" at level 2 gives "Quotes**". Without a document the title
// is empty, and without an active layout or record the kind is left out.
CString CChildFrame::MakeTitle(BOOL bWithPaneKind) const {
  auto* doc = dynamic_cast<CzephDoc*>(const_cast<CChildFrame*>(this)->GetActiveDocument());
  if (!doc) return CString();
  CString title = doc->GetTitle();
  if (doc->GetModifiedLevel() == 1) title += "*";
  if (doc->GetModifiedLevel() == 2) title += "**";
  if (bWithPaneKind)
    if (CPageLayout* layout = doc->GetActivePageLayout())
      if (CPaneRecord* record = layout->GetActiveRecord()) {
        CString kind;
        kind.LoadString(kIdsPaneKindTitle + record->GetMode());
        title += "-" + kind;
      }
  return title;
}

void CChildFrame::UpdateTitle(BOOL bWithPaneKind) {
  if (::IsWindow(GetSafeHwnd())) SetWindowText(MakeTitle(bWithPaneKind));
}

void CChildFrame::OnUpdateFrameTitle(BOOL) { UpdateTitle(FALSE); }

void CChildFrame::NotifyQueryView(int nValue) {
  if (auto* view = dynamic_cast<CViewBase*>(GetActiveView())) view->OnResetView(nValue);
}

// ---- the document view

BEGIN_MESSAGE_MAP(CzephView, CView)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetSymbolList)
  // --- printing ---
  ON_COMMAND(ID_PAGE_PRINT_PREVIEW, OnPagePrintPreview)
  // The menu's 預覽列印 (the library's command) is the page's preview, with its toolbar.
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPagePrintPreview)
  ON_COMMAND(ID_PAGE_PRINT, OnPagePrint)
  ON_COMMAND(ID_FILE_PRINT, OnPagePrint)
  ON_COMMAND(ID_PAGE_EXPORT_BITMAP, OnExportBitmap)
  ON_UPDATE_COMMAND_UI(ID_PAGE_PRINT_PREVIEW, OnUpdatePagePrint)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePagePrint)
  ON_UPDATE_COMMAND_UI(ID_PAGE_PRINT, OnUpdatePagePrint)
  ON_UPDATE_COMMAND_UI(ID_PAGE_EXPORT_BITMAP, OnUpdateExportBitmap)
  ON_MESSAGE(WM_PRINT_PREVIEW_RESTART, OnPrintPreviewRestart)
  // --- end printing ---
END_MESSAGE_MAP()

CzephView::~CzephView() = default;

CzephDoc* CzephView::GetDocument() const { return dynamic_cast<CzephDoc*>(m_pDocument); }

BOOL CzephView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CView::PreCreateWindow(cs)) return FALSE;
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

// The view and its document get a command first, and only what they leave unhandled goes to the
// child. The print commands in this view's message map therefore win over handlers of the same ids
// in the child.
BOOL CzephView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return HasChildWindow() && m_pChildView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Pixels kept free above, below and to the right of the child when a page set has m_nShowTab on.
// With an inset of 2, OnSize places the child of an 800 by 600 view at (0, 2) with 798 by 596.
int CzephView::ChildInset() const {
  CzephDoc* doc = GetDocument();
  if (!doc || doc->GetKind() != URL_SCHEME_PAGE || !doc->GetPageSet() || !doc->GetPageSet()->m_nShowTab) return 0;
  IPageFrameHost* host = GetPageFrameHost(doc->GetMainFrame());
  return host && host->IsFullScreenMode2() ? 0 : 2;
}

void CzephView::DestroyChild() {
  // The member is cleared and the slot detached before the window is destroyed, so code that runs
  // during DestroyWindow finds no child here and the dying child holds no pointer into this view.
  CChildViewWnd* child = m_pChildView;
  m_pChildView = nullptr;
  if (!child) return;
  child->SetHostSlot(nullptr);
  if (::IsWindow(child->GetSafeHwnd())) child->DestroyWindow();  // it deletes itself
}

// Runs at each InitialUpdateFrame, so also when an open tab gets a new address. Apart from the
// browser reuse below, the old child goes and a new one is made. When no class fits or creation
// fails, the view stays without a child and draws just its own background.
void CzephView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  CzephDoc* doc = GetDocument();
  if (!doc) return;
  const int kind = doc->GetKind();
  // A browser view that has not navigated too often takes the new address.
  auto* html = dynamic_cast<CHtmlViewWnd*>(m_pChildView);
  CRuntimeClass* profile = CRuntimeClass::FromName("CF10ProfileView");
  // The navigation count limits the reuse: at 499 the same browser window takes the address, at
  // 500 it is destroyed and replaced. A profile view is kept out by its class, as it can pass the
  // CHtmlViewWnd cast too.
  if (HasChildWindow() && html && !(profile && html->IsKindOf(profile)) &&
      kind == URL_SCHEME_HTTP && !doc->GetPageUrl().GetUrl().IsEmpty() && html->GetNavigateCount() < 500) {
    html->Reopen(doc->GetPageUrl().GetUrl());
    return;
  }
  DestroyChild();
  LPCSTR className = nullptr;
  CRuntimeClass* cls = nullptr;
  switch (kind) {
    case URL_SCHEME_PAGE:
      cls = RUNTIME_CLASS(CPageViewWnd);
      break;
    case URL_SCHEME_HTTP:
    case URL_SCHEME_HTTP2:
      break;
    case URL_SCHEME_HTTPF10:
      className = "CF10ProfileView";
      break;
    case URL_SCHEME_MODULE:
      cls = ModuleViewClass(doc->GetModuleNo());
      break;
    default:
      return;
  }
  if (className) cls = CRuntimeClass::FromName(className);
  if (kind == URL_SCHEME_HTTP || kind == URL_SCHEME_HTTP2) cls = RUNTIME_CLASS(CHtmlViewWnd);
  // FromName gives null for a class that is not registered, and the static_cast below relies on
  // the CChildViewWnd base, so both are tested here.
  if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CChildViewWnd))) {
    Log()(8).Write("CzephView::OnInitialUpdate - no view class for %s", (LPCSTR)doc->GetPageUrl().GetUrl());
    return;
  }
  auto* child = static_cast<CChildViewWnd*>(cls->CreateObject());
  if (!child) return;
  CRect rc;
  GetClientRect(&rc);
  if (kind == URL_SCHEME_PAGE && doc->GetPageSet() && doc->GetPageSet()->m_nShowTab) {
    rc.DeflateRect(2, 2);
    rc.left = 0;
  }
  // A failed Create has deleted the object.
  if (!child->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, 1)) {
    Log()(8).Write("CzephView::OnInitialUpdate - the %s view is not made", cls->m_lpszClassName);
    return;
  }
  m_pChildView = child;
  child->SetHostSlot(&m_pChildView);
  child->OnInitialUpdate();
  child->SetFocus();
}

void CzephView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (HasChildWindow()) {
    const int d = ChildInset();
    m_pChildView->SetWindowPos(nullptr, 0, d, cx - d, cy - 2 * d, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CzephDoc* doc = GetDocument();
  CMDIFrameWnd* frame = doc ? doc->GetMainFrame() : nullptr;
  if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->PostMessage(WM_RELAYOUT_TRADEBARS, 0, 0);
}

void CzephView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  if (HasChildWindow()) m_pChildView->SetFocus();
}

void CzephView::OnDestroy() {
  // WM_DESTROY reaches a parent before its children are destroyed, so the child window still
  // exists here and DestroyChild can detach it first.
  DestroyChild();
  CView::OnDestroy();
}

BOOL CzephView::OnEraseBkgnd(CDC*) { return TRUE; }

void CzephView::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* scheme = GetColorScheme(this);
  if (GetDocument() && GetDocument()->GetKind() == URL_SCHEME_PAGE)
    DrawPageBackground(pDC, 1, CPoint(0, 0));  // --- printing: the page's strip and page colours
  else
    pDC->FillSolidRect(&rc, scheme ? scheme->GetColor(kBackColor) : ::GetSysColor(COLOR_WINDOW));
  // A one-shot hook, run after the first drawing on screen; a print pass leaves it for later. The
  // member is emptied before the call, so a repaint caused by the callback does not run it twice,
  // and the callback may set a new one.
  if (m_onFirstPaint && !pDC->IsPrinting()) {
    auto fn = std::move(m_onFirstPaint);
    m_onFirstPaint = nullptr;
    fn();
  }
}

// Hiding undoes showing in reverse order: notifications are on before the panes and the window
// appear, and the window is gone before the panes and the notifications stop.
void CzephView::OnFrameActivate(BOOL bActive) {
  if (!HasChildWindow()) return;
  auto* page = dynamic_cast<CPageViewWnd*>(m_pChildView);
  if (bActive) {
    m_pChildView->EnableDataNotify(TRUE);
    if (page) page->ShowPagePanes(TRUE);
    m_pChildView->ShowWindow(SW_SHOW);
  } else {
    m_pChildView->ShowWindow(SW_HIDE);
    if (page) page->ShowPagePanes(FALSE);
    m_pChildView->EnableDataNotify(FALSE);
  }
}

LRESULT CzephView::OnSetSymbol(WPARAM wParam, LPARAM lParam) {
  return HasChildWindow() ? m_pChildView->SendMessage(WM_PANE_SET_SYMBOL, wParam, lParam) : 0;
}

LRESULT CzephView::OnSetSymbolList(WPARAM wParam, LPARAM lParam) {
  if (!HasChildWindow() || !dynamic_cast<CPageViewWnd*>(m_pChildView)) return 0;
  return m_pChildView->SendMessage(WM_PANE_SET_LIST, wParam, lParam);
}

// The result and bOut carry the same answer. A page asks its active pane, browser and profile
// documents use the browser's test, and a module answers by number alone, whether or not its child
// window exists: 13 and 15 take a symbol, 14 does not.
BOOL CzephView::AcceptsSymbol(LPCSTR lpszSymbol, BOOL& bOut) {
  bOut = FALSE;
  CzephDoc* doc = GetDocument();
  if (!doc) return FALSE;
  if (auto* page = dynamic_cast<CPageViewWnd*>(m_pChildView)) {
    bOut = HasChildWindow() && page->FindActivePaneForSymbol(lpszSymbol, FALSE);
    return bOut;
  }
  // Profile and browser documents: the browser view's symbol test.
  const int kind = doc->GetKind();
  if (kind == URL_SCHEME_HTTP || kind == URL_SCHEME_HTTPF10 || kind == URL_SCHEME_HTTP2) {
    bOut = HasChildWindow() && CHtmlViewWnd::AcceptsSymbol(lpszSymbol);
    return bOut;
  }
  if (doc->GetKind() == URL_SCHEME_MODULE) {
    const int n = doc->GetModuleNo();
    bOut = (n >= 7 && n <= 13) || n == 15 || n == 16;
  }
  return bOut;
}

BOOL CzephView::QueryActivePaneRecord(LPCSTR lpszText, int& nValue) {
  nValue = 0;
  auto* page = dynamic_cast<CPageViewWnd*>(m_pChildView);
  return page && HasChildWindow() ? page->QueryActivePaneRecord(lpszText, &nValue) : TRUE;
}

BOOL CzephView::IsSplitZoomed() const {
  auto* page = dynamic_cast<CPageViewWnd*>(m_pChildView);
  return page && HasChildWindow() && page->IsZoomed();
}

BEGIN_MESSAGE_MAP(CChildPaneSplitWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CChildPaneSplitWnd::OnPaint() { ValidateRect(nullptr); }

// ---- the template

CFrameWnd* CPageDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pMainFrame || !m_pMainFrame->m_hWndMDIClient) {
    Log()(8).Write("CPageDocTemplate::CreateNewFrame - no main frame");
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  // A failed LoadFrame has deleted the frame already.
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pMainFrame, &context)) return nullptr;
  return pFrame;
}

void CPageDocTemplate::SetDefaultTitle(CDocument* pDoc) {
  auto* doc = dynamic_cast<CzephDoc*>(pDoc);
  if (!doc) return;
  doc->SetUntitledTitle();
  doc->SetModifiedLevel(0, TRUE, TRUE);
}

CDocument* CPageDocTemplate::OpenDocumentFile(LPCSTR lpszAddress, BOOL) { return OpenInTab(lpszAddress, -1, 0); }

CChildFrame* CPageDocTemplate::FindTabFrame(int nTabId) const {
  if (!m_pMainFrame || !m_pMainFrame->m_hWndMDIClient) return nullptr;
  // Goes over the MDI client's children in Z order. FromHandlePermanent returns just windows MFC
  // already has an object for, so the cast sees the real class and no temporary wrapper is made.
  for (HWND h = ::GetWindow(m_pMainFrame->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (auto* pChild = dynamic_cast<CChildFrame*>(CWnd::FromHandlePermanent(h)))
      if (pChild->GetTabId() == nTabId) return pChild;
  return nullptr;
}

// With no usable tab id nothing is opened. A tab without a frame gets one together with a new
// document; a tab with a frame keeps both, and its document loads the new address.
CzephDoc* CPageDocTemplate::OpenInTab(LPCSTR lpszAddress, int nTabId, int nFlags) {
  if (!m_pMainFrame) return nullptr;
  IPageFrameHost* host = GetPageFrameHost(m_pMainFrame);
  if (nTabId < 0) nTabId = host ? host->GetActiveTabId() : -1;
  if (nTabId < 0) return nullptr;
  CChildFrame* frame = FindTabFrame(nTabId);
  if (!frame) return CreateInNewFrame(lpszAddress, nTabId, nFlags);
  if (host ? !host->ActivateTab(nTabId, FALSE, FALSE) : (frame->MDIActivate(), FALSE)) return nullptr;
  auto* doc = dynamic_cast<CzephDoc*>(frame->GetActiveDocument());
  return doc ? ReopenDocument(lpszAddress, doc, nFlags) : nullptr;
}

CzephDoc* CPageDocTemplate::ReopenDocument(LPCSTR lpszAddress, CzephDoc* pDoc, int nFlags) {
  pDoc->SnapshotToHistory();
  CChildFrame* frame = pDoc->GetChildFrame();
  const CString address = lpszAddress ? lpszAddress : "";
  if (!address.IsEmpty() && address != "page://") {
    CWaitCursor wait;
    pDoc->CDocument::SetModifiedFlag(FALSE);
    if (!pDoc->OnOpenDocument(address)) return nullptr;
    pDoc->SetPathName(address, !(nFlags & OPEN_NO_RECENT));
  } else {
    if (!pDoc->OnNewDocument()) return nullptr;
    // SnapshotToHistory drops the current record when the document has no page, so a blank page
    // must be marked as one to be kept in the history.
    pDoc->SetHasPage(TRUE);
  }
  if (frame) InitialUpdateFrame(frame, pDoc, TRUE);
  return pDoc;
}

CzephDoc* CPageDocTemplate::CreateInNewFrame(LPCSTR lpszAddress, int nTabId, int nFlags) {
  auto* doc = dynamic_cast<CzephDoc*>(CreateNewDocument());
  if (!doc) return nullptr;
  const BOOL autoDelete = doc->m_bAutoDelete;
  // While the flag is off, a frame that fails and takes its view along does not delete the
  // document, which is then deleted by hand below. Once the frame exists the old value is back,
  // and with it on, destroying the frame deletes the document too.
  doc->m_bAutoDelete = FALSE;
  // Set just for the time of CreateNewFrame, where CChildFrame::OnCreate copies it through the
  // create context. At -1 a frame has no tab and leaves the host's active id alone.
  m_nPendingTab = nTabId;
  auto* frame = dynamic_cast<CChildFrame*>(CreateNewFrame(doc, nullptr));
  m_nPendingTab = -1;
  doc->m_bAutoDelete = autoDelete;
  if (!frame) {
    delete doc;
    return nullptr;
  }
  const CString address = lpszAddress ? lpszAddress : "";
  if (!address.IsEmpty()) {
    CWaitCursor wait;
    if (!doc->OnOpenDocument(address)) {
      frame->DestroyWindow();
      return nullptr;
    }
    doc->SetPathName(address, !(nFlags & OPEN_NO_RECENT));
  } else {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      frame->DestroyWindow();
      return nullptr;
    }
    m_nUntitledCount++;
  }
  InitialUpdateFrame(frame, doc, TRUE);
  return doc;
}

// Works in an existing tab and makes no frame: without an active tab, a frame or a document it
// returns null. The old page goes to the history before the document is refilled, since the
// snapshot is taken from the document itself.
CzephDoc* CPageDocTemplate::OpenPageSetInActiveTab(const CPageSet& pageSet) {
  IPageFrameHost* host = GetPageFrameHost(m_pMainFrame);
  const int tab = host ? host->GetActiveTabId() : -1;
  if (tab < 0 || !host->ActivateTab(tab, FALSE, FALSE)) return nullptr;
  CChildFrame* frame = FindTabFrame(tab);
  auto* doc = frame ? dynamic_cast<CzephDoc*>(frame->GetActiveDocument()) : nullptr;
  if (!doc) return nullptr;
  doc->SnapshotToHistory();
  SetDefaultTitle(doc);
  if (!doc->InitFromPageSet(pageSet)) return nullptr;
  InitialUpdateFrame(frame, doc, TRUE);
  return doc;
}
