// Printing, print preview and bitmap export of the page document view: the
// scope of a job, the print dialog, the scale of the screen picture on the
// paper, the preview with its toolbar, and the view or its active pane frame
// written to a bitmap file.
#include <shlobj.h>

#include <cstdlib>
#include <memory>

#include "ChildView.h"
#include "ColorScheme.h"
#include "ImageFileDlg.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageDocHost.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "PrintDialog.h"
#include "PrintFit.h"
#include "PrintPreview.h"
#include "UserHtml.h"
#include "ZephLog.h"
#include "ZephSaveBmp.h"
#include "ZephAppBase.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
constexpr UINT kNoMemoryDC = 35075, kNoBitmap = 35076, kBitmapFilter = 47257;
constexpr int kNewsPane = 11;
constexpr int kStripWidth = 25;

// The main frame's colour of an entry; the system's window colour without a scheme.
COLORREF SchemeColor(CWnd* pWnd, int nEntry) {
  IColorScheme* pScheme = GetColorScheme(pWnd);
  return pScheme ? pScheme->GetColor(nEntry) : ::GetSysColor(COLOR_WINDOW);
}

int DevModeOrientation() {
  // Without an application or a device mode this is portrait. OnBeginPrinting and OnPrint both ask
  // here, so page count and drawing go by the same orientation.
  CWinApp* pApp = AfxGetApp();
  return CZephPrintDialog::OrientationOf(pApp ? pApp->m_hDevMode : NULL);
}

CZephAppBase* ZephApp() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }

// The main frame the view's document lives in (the frame of its tab).
CFrameWnd* PrintMainFrame(CzephView* pView) {
  // The document's own frame comes first; the view's top-level frame is the fallback. The result
  // may be null, which callers have to test.
  CzephDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (pDoc && pDoc->GetMainFrame()) return pDoc->GetMainFrame();
  return pView && pView->GetParentFrame() ? pView->GetParentFrame()->GetTopLevelFrame() : nullptr;
}
}  // namespace

// ---- what a job prints

BOOL CzephView::IsBrowserDocument() const {
  // Documents shown by the HTML view, among them module pages 2 and 22. StartPrintPreview and
  // OnPagePrint hand these to PrintPage and leave the library's printing out.
  CzephDoc* pDoc = GetDocument();
  if (!pDoc) return FALSE;
  int nKind = pDoc->GetKind();
  return nKind == URL_SCHEME_HTTP || nKind == URL_SCHEME_HTTP2 ||
         (nKind == URL_SCHEME_MODULE && (pDoc->GetModuleNo() == 2 || pDoc->GetModuleNo() == 22));
}

BOOL CzephView::CanStartPrinting() {
  // Full screen mode 2 blocks printing, preview and export; a frame without a host does not.
  IPageFrameHost* pHost = GetPageFrameHost(PrintMainFrame(this));
  if (pHost && pHost->IsFullScreenMode2()) return FALSE;
  return TRUE;
}

CPaneWnd* CzephView::GetActivePrintPane() const {
  // Null when the child is not a page view, has no window or has no active pane; callers then
  // treat the job as having no pane to print.
  auto* pPageView = dynamic_cast<CPageViewWnd*>(m_pChildView);
  return pPageView && HasChildWindow() ? pPageView->GetActivePane() : nullptr;
}

void CzephView::ApplyPrintScope(CPrintDialog* pPD) const {
  DWORD& flags = pPD->m_pd.Flags;
  // Scope 1 is the whole view, 2 a page range, 3 the active pane; 0 leaves the dialog's flags as
  // they are. The whole view has no flag of its own in the print dialog: it is the absence of both
  // range flags.
  switch (m_nPrintScope) {
    case 1: flags &= ~(PD_PAGENUMS | PD_SELECTION); break;
    case 2: flags |= PD_PAGENUMS; break;
    case 3: flags |= PD_SELECTION; break;
    default: break;
  }
  CzephDoc* pDoc = GetDocument();
  if (!pDoc) return;
  int nKind = pDoc->GetKind();
  if (nKind == URL_SCHEME_PAGE || nKind == URL_SCHEME_MODULE || pDoc->IsSystemPage()) flags |= PD_NOPAGENUMS;
  // This brings back the flag that the dialog's constructor cleared, so a module page offers no
  // selection.
  if (nKind == URL_SCHEME_MODULE) flags |= PD_NOSELECTION;
}

// The caller owns the returned dialog. While the split is zoomed the scope is forced to 3 before
// ApplyPrintScope runs, so the dialog opens on the selection and an All answer is turned back into
// it. A news pane printed as the selection keeps the orientation it had before.
CZephPrintDialog* CzephView::MakePrintDialog(BOOL bDisplay, DWORD dwAddFlags) {
  auto* pDlg = new CZephPrintDialog(FALSE, bDisplay, CZephPrintDialog::kFlags | dwAddFlags, this);
  if (IsSplitZoomed()) {
    m_nPrintScope = 3;
    pDlg->m_pd.Flags |= PD_NOPAGENUMS;
    pDlg->EnableAllChoice(FALSE);
  }
  ApplyPrintScope(pDlg);
  CPaneWnd* pPane = GetActivePrintPane();
  pDlg->SetSelectionOrientation(!(pPane && CPageViewWnd::PrintPaneKind(pPane) == kNewsPane));
  return pDlg;
}

// The scope from what the dialog answered.
static int ScopeOf(const CPrintDialog& dlg) { return dlg.PrintRange() ? 2 : dlg.PrintSelection() ? 3 : 1; }

// TRUE means the pane has taken the job over and the caller must stop its own printing or preview.
// That needs an active news pane and either scope 3 or a zoomed split; the scope then goes back to
// 1 for the next job.
BOOL CzephView::PrintNewsPaneAsHtml(BOOL bPreview) {
  CPaneWnd* pPane = GetActivePrintPane();
  if (!pPane || CPageViewWnd::PrintPaneKind(pPane) != kNewsPane) return FALSE;
  if (m_nPrintScope != 3 && !IsSplitZoomed()) return FALSE;
  pPane->PrintAsHtml();  // the pane's HTML path previews or prints itself
  m_nPrintScope = 1;
  return TRUE;
}

// ---- the class library's printing

BOOL CzephView::OnPreparePrinting(CPrintInfo* pInfo) {
  // For a preview the range and the orientation were settled before, so no dialog of this view is
  // shown.
  if (m_bPreviewing) return DoPreparePrinting(pInfo);
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  std::unique_ptr<CZephPrintDialog> pShown(MakePrintDialog(TRUE, 0));
  if (pApp->DoPrintDialog(pShown.get()) != IDOK) {
    // A cancelled dialog leaves no scope behind: the next one opens with its own default flags.
    m_nPrintScope = 0;
    return FALSE;
  }
  if (CZephAppBase* pZeph = ZephApp()) pZeph->SetPrintOrientation(pShown->GetOrientation());
  m_nPrintScope = ScopeOf(*pShown);
  if (pShown->m_pd.hDC) ::DeleteDC(pShown->m_pd.hDC);  // the quiet one makes its own
  pShown->m_pd.hDC = NULL;
  // The print information's dialog asks nothing again: the printer is chosen.
  CZephPrintDialog* pQuiet = MakePrintDialog(FALSE, 0);
  // The range flags are replaced, not added to, so the quiet dialog carries exactly the shown
  // one's answer: pages 2 to 4 arrive as PD_PAGENUMS with 2 and 4.
  pQuiet->m_pd.Flags = (pQuiet->m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION)) | (pShown->m_pd.Flags & (PD_PAGENUMS | PD_SELECTION));
  pQuiet->m_pd.nFromPage = pShown->m_pd.nFromPage;
  pQuiet->m_pd.nToPage = pShown->m_pd.nToPage;
  // The print information owns its dialog and deletes it at the end, so the old one is freed here
  // and pQuiet needs no delete, even on the early return below.
  delete pInfo->m_pPD;
  pInfo->m_pPD = pQuiet;
  // This has to wait for the answer, since it depends on the new scope. FALSE ends the library's
  // job, which the pane's HTML path has replaced.
  if (PrintNewsPaneAsHtml(FALSE)) return FALSE;
  return DoPreparePrinting(pInfo);
}

void CzephView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // The whole view is one picture on one page. Just a selection or a zoomed split is counted, by
  // the pane itself, on the printable page moved to the origin; a count below 1 becomes 1.
  int nPages = 1;
  auto* pPageView = dynamic_cast<CPageViewWnd*>(m_pChildView);
  CPaneWnd* pPane = GetActivePrintPane();
  if ((m_nPrintScope == 3 || IsSplitZoomed()) && pPageView && pPane && pDC) {
    const int nVert = pDC->GetDeviceCaps(VERTRES), nHorz = pDC->GetDeviceCaps(HORZRES);
    CRect rc;
    pPane->GetWindowRect(&rc);
    int nZoom = 1;
    if (!pPane->GetPrintZoom(&nZoom)) nZoom = PrintFitScale(nHorz, nVert, rc.Width(), rc.Height());
    const CRect rcPage = PrintPageRect(nHorz, nVert, DevModeOrientation());
    nPages = pPane->GetPrintPageCount(pDC, CRect(CPoint(0, 0), rcPage.Size()));
    if (nPages < 1) nPages = 1;
  }
  if (pInfo && pInfo->m_pPD) {
    pInfo->m_pPD->m_pd.nToPage = WORD(nPages);
    pInfo->SetMaxPage((UINT)nPages);
    ApplyPrintScope(pInfo->m_pPD);
  }
  if (HasChildWindow()) m_pChildView->OnBeginPrinting(pDC, pInfo);
  if (!m_bPreviewing) {
    // The main frame takes no input while a job runs.
    if (CWnd* pMain = PrintMainFrame(this)) {
      pMain->EnableWindow(FALSE);
      // Remembered so that OnEndPrinting enables the frame again only if this job disabled it; a
      // preview leaves it enabled.
      m_bFrameDisabled = TRUE;
    }
  }
}

void CzephView::OnEndPrinting(CDC*, CPrintInfo*) {
  if (HasChildWindow()) m_pChildView->OnEndPrinting();
  if (m_bFrameDisabled) {
    if (CWnd* pMain = PrintMainFrame(this)) pMain->EnableWindow(TRUE);
    m_bFrameDisabled = FALSE;
  }
}

void CzephView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  const int nOrientation = DevModeOrientation();
  if (!pDC || !pDC->m_hDC) return;
  m_nPrinterColors = pDC->GetDeviceCaps(NUMCOLORS);
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(nHorz, nVert, w, h);
  const CPoint at = PrintFitOffset(nHorz, w, s, nOrientation);
  // The extents count just in this mapping mode, so it is set first. With a view of 800 by 600 and
  // s = 5, the viewport is 4000 by 3000 and each view pixel covers 5 by 5 dots, which lets the
  // child draw in view coordinates. An empty client uses 1, as an extent of zero cannot be mapped.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(w > 0 ? w : 1, h > 0 ? h : 1);
  pDC->SetViewportExt(s * (w > 0 ? w : 1), s * (h > 0 ? h : 1));
  if (m_nPrintScope == 1) DrawPageBackground(pDC, s, at);
  if (HasChildWindow()) m_pChildView->OnPrintView(pDC, m_nPrintScope, nOrientation, pInfo);
}

// Fills in view coordinates under the mapping OnPrint has set. The offset is in device units and
// is taken back at the end, so the child's drawing starts from the origin it had. With the tab
// shown, a view 800 wide gets a strip from 0 to 25 and the rest from 25 to 800.
void CzephView::DrawPageBackground(CDC* pDC, int nScale, CPoint ptOffset) {
  CzephDoc* pDoc = GetDocument();
  if (!pDoc || pDoc->GetKind() != URL_SCHEME_PAGE) return;
  if (nScale != 1 && IsSplitZoomed()) return;
  CRect rc;
  GetClientRect(&rc);
  if (nScale != 1) pDC->OffsetViewportOrg(ptOffset.x, ptOffset.y);
  CPageSet* pSet = pDoc->GetPageSet();
  if (pSet && pSet->m_nShowTab) {
    CRect strip(rc.left, rc.top, rc.left + kStripWidth, rc.bottom);
    pDC->FillSolidRect(&strip, SchemeColor(this, 20));
    CRect rest(strip.right, rc.top, rc.right, rc.bottom);
    pDC->FillSolidRect(&rest, SchemeColor(this, 12));
  } else {
    pDC->FillSolidRect(&rc, SchemeColor(this, 0));
  }
  if (nScale != 1) pDC->OffsetViewportOrg(-ptOffset.x, -ptOffset.y);
}

void CzephView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  if (IPageFrameHost* pHost = GetPageFrameHost(PrintMainFrame(this))) pHost->SetPrintPreviewBars(TRUE);
  m_bPreviewing = FALSE;
  CZephAppBase* pApp = ZephApp();
  // The library restores the application's main window after a preview. The override makes that
  // the frame this view lives in, as in StartPrintPreview, and has to be lifted once the call is
  // over.
  if (pApp) pApp->SetMainWndOverride(PrintMainFrame(this));
  CView::OnEndPrintPreview(pDC, pInfo, point, pView);
  if (pApp) pApp->SetMainWndOverride(nullptr);
}

// ---- the commands

void CzephView::OnPagePrintPreview() {
  CModalGuard guard(this);
  if (!guard || !CanStartPrinting()) return;
  StartPrintPreview();
}

void CzephView::StartPrintPreview() {
  CzephDoc* pDoc = GetDocument();
  if (!pDoc) return;
  if (IsBrowserDocument()) {
    if (auto* pBrowser = dynamic_cast<CHtmlViewWnd*>(m_pChildView)) pBrowser->PrintPage();
    return;
  }
  if (pDoc->GetKind() == URL_SCHEME_MODULE && (pDoc->GetModuleNo() == 0 || pDoc->GetModuleNo() == 3)) return;
  if (PrintNewsPaneAsHtml(TRUE)) return;
  // Set before DoPrintPreview, which calls back into OnPreparePrinting and OnBeginPrinting; both
  // read it.
  m_bPreviewing = TRUE;
  CZephAppBase* pApp = ZephApp();
  CFrameWnd* pMain = PrintMainFrame(this);
  if (pApp) pApp->SetMainWndOverride(pMain);
  BOOL bStarted = DoPrintPreview(CZephPreviewView::IDD_TOOLBAR, this, RUNTIME_CLASS(CZephPreviewView));
  if (pApp) pApp->SetMainWndOverride(nullptr);
  if (!bStarted) {
    m_bPreviewing = FALSE;
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    return;
  }
  // After a successful start the preview is the frame's active view, so the options callback can
  // be attached here.
  if (auto* pPreview = dynamic_cast<CZephPreviewView*>(GetParentFrame()->GetActiveView()))
    pPreview->m_onPrintOptions = [this](CZephPreviewView* p) { OnPreviewPrintOptions(p); };
  if (IPageFrameHost* pHost = GetPageFrameHost(PrintMainFrame(this))) pHost->SetPrintPreviewBars(FALSE);
}

void CzephView::OnPreviewPrintOptions(CZephPreviewView* pPreview) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  std::unique_ptr<CZephPrintDialog> pDlg(MakePrintDialog(TRUE, PD_NOPAGENUMS));
  // Cancel leaves the open preview running as it was.
  if (pApp->DoPrintDialog(pDlg.get()) != IDOK) return;
  // The restarted preview makes its own printer DC, so the one from the dialog is released.
  if (pDlg->m_pd.hDC) ::DeleteDC(pDlg->m_pd.hDC);
  pDlg->m_pd.hDC = NULL;
  if (CZephAppBase* pZeph = ZephApp()) pZeph->SetPrintOrientation(pDlg->GetOrientation());
  m_nPrintScope = ScopeOf(*pDlg);
  // The preview is closed (and started again) once its button's message is done.
  if (PrintNewsPaneAsHtml(TRUE)) pPreview->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  else PostMessage(WM_PRINT_PREVIEW_RESTART, 0, (LPARAM)pPreview->GetSafeHwnd());
}

LRESULT CzephView::OnPrintPreviewRestart(WPARAM, LPARAM lParam) {
  // The message carries a window handle because the preview may be gone when it arrives; a handle
  // the library no longer knows ends the restart.
  CWnd* pPreview = CWnd::FromHandlePermanent((HWND)lParam);
  if (!pPreview || !::IsWindow((HWND)lParam)) return 0;
  // Sent, not posted: the old preview has to be closed, and m_bPreviewing cleared by
  // OnEndPrintPreview, before the new one sets it again.
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  StartPrintPreview();
  return 0;
}

void CzephView::OnPagePrint() {
  CModalGuard guard(this);
  if (!guard || !CanStartPrinting()) return;
  // Cleared so that OnPreparePrinting shows the print dialog.
  m_bPreviewing = FALSE;
  CzephDoc* pDoc = GetDocument();
  if (!pDoc) return;
  if (IsBrowserDocument()) {
    if (auto* pBrowser = dynamic_cast<CHtmlViewWnd*>(m_pChildView)) pBrowser->PrintPage();
    return;
  }
  if (pDoc->GetKind() == URL_SCHEME_MODULE) {
    int n = pDoc->GetModuleNo();
    // More module pages are refused here than for the preview, which turns away just 0 and 3.
    if (n == 0 || n == 3 || (n >= 8 && n <= 11) || n == 14) return;
  }
  CView::OnFilePrint();
}

void CzephView::OnUpdatePagePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bPrintEnabled); }

void CzephView::OnUpdateExportBitmap(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bPrintEnabled && !IsBrowserDocument()); }

// ---- bitmap export

CString CzephView::GetDefaultExportFolder() {
  // The pictures folder counts only if it exists on disk; next comes the profile folder. An empty
  // result leaves the dialog's starting folder unset.
  char path[MAX_PATH] = {};
  if (SUCCEEDED(::SHGetFolderPathA(NULL, CSIDL_MYPICTURES, NULL, 0, path)) && path[0] &&
      ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    return path;
  if (SUCCEEDED(::SHGetFolderPathA(NULL, CSIDL_PROFILE, NULL, 0, path)) && path[0]) return path;
  return CString();
}

void CzephView::OnExportBitmap() {
  CModalGuard guard(this);
  if (!guard || !CanStartPrinting()) return;
  CzephDoc* pDoc = GetDocument();
  if (!pDoc) return;
  int nKind = pDoc->GetKind();
  if (nKind == URL_SCHEME_HTTP || nKind == URL_SCHEME_HTTPF10 || nKind == URL_SCHEME_HTTP2) return;
  CString strPath;
  int nChoice = 1;
  if (!RunExportDialog(strPath, nChoice)) return;
  ExportBitmapTo(strPath, nChoice);
}

BOOL CzephView::RunExportDialog(CString& strPath, int& nChoice) {
  CString filter;
  filter.LoadString(kBitmapFilter);
  CWnd* pParent = HasChildWindow() ? (CWnd*)m_pChildView : (CWnd*)this;
  // The default extension in small letters: names are case-sensitive here.
  CZephImageFileDialog dlg(FALSE, "bmp", "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXTENSIONDIFFERENT, filter,
                           1, pParent);
  CWinApp* pApp = AfxGetApp();
  CString folder = pApp ? pApp->GetProfileString("Setting", "LastDirectory", NULL) : CString();
  if (folder.IsEmpty()) folder = GetDefaultExportFolder();
  if (!folder.IsEmpty()) {
    ::SetCurrentDirectoryA(folder);
    // The dialog structure holds a pointer into folder, which therefore must stay alive and
    // unchanged until DoModal returns.
    dlg.m_ofn.lpstrInitialDir = folder;
  }
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  if (strPath.IsEmpty()) return FALSE;
  AppendExtensionIfMissing(strPath, ".bmp");
  nChoice = dlg.GetChoice();
  return TRUE;
}

// Draws through the same OnPrintView as a print job, with scope 1 for choice 1 and scope 3 with
// the active frame's size for another choice. There is no print information and the orientation is
// 0.
BOOL CzephView::ExportBitmapTo(const CString& strPath, int nChoice) {
  CSize size;
  CRect rc;
  GetClientRect(&rc);
  size = rc.Size();
  if (nChoice != 1) {
    auto* pPageView = dynamic_cast<CPageViewWnd*>(m_pChildView);
    CPaneFrame* pFrame = pPageView && HasChildWindow() ? pPageView->GetActiveFrame() : nullptr;
    if (!pFrame) return FALSE;
    pFrame->GetClientRect(&rc);
    size = rc.Size();
  }
  CClientDC dcView(this);
  CDC dcMem;
  if (!dcMem.CreateCompatibleDC(&dcView)) {
    AfxMessageBox(kNoMemoryDC);
    return FALSE;
  }
  CBitmap bmp;
  // Made compatible with the view's DC: a new memory DC holds a monochrome bitmap, and a bitmap
  // made from it would lose the colours.
  if (size.cx <= 0 || size.cy <= 0 || !bmp.CreateCompatibleBitmap(&dcView, size.cx, size.cy)) {
    AfxMessageBox(kNoBitmap);
    return FALSE;
  }
  CBitmap* pOld = dcMem.SelectObject(&bmp);
  dcMem.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
  if (HasChildWindow()) m_pChildView->OnPrintView(&dcMem, nChoice == 1 ? 1 : 3, 0, nullptr);
  // The bitmap leaves the DC before it is saved, as Windows wants it unselected when its bits are
  // read or it is deleted.
  dcMem.SelectObject(pOld);
  if (!SaveDIB((HBITMAP)bmp.GetSafeHandle(), strPath)) {
    Log()(8).Write("CzephView - the bitmap %s is not written (error %lu)", (LPCSTR)strPath, ::GetLastError());
    return FALSE;
  }
  // The folder is remembered for the next export: C:\pics\a.bmp is cut at 7 and stores C:\pics. A
  // name without a folder, or a file right under a leading separator, stores nothing.
  int nCut = strPath.ReverseFind('\\');
  if (nCut < 0) nCut = strPath.ReverseFind('/');
  if (CWinApp* pApp = AfxGetApp(); pApp && nCut > 0) pApp->WriteProfileString("Setting", "LastDirectory", strPath.Left(nCut));
  return TRUE;
}
