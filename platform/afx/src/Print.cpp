// The printing loop of the views. The "PDF" printer writes each job to a file.
#include "afxwin.h"

#include <cstdio>
#include <mutex>

#include "afxpriv.h"
#include "afxdlgs.h"
#include "commdlg.h"
#include "zwin/Utf8.h"
#include "AfxDiag.h"

namespace {
// Guards the two variables below; readers copy the answer out under the lock.
std::mutex g_answerLock;
bool g_bHaveAnswer = false;
AFX_PRINT_ANSWER g_answer;

// A printer DC: IsPrinting answers TRUE.
class CPrinterDC : public CDC {
 public:
  CPrinterDC() { m_bPrinting = TRUE; }
};
}  // namespace

// Stores an answer that DoPreparePrinting uses in place of the print dialog; null withdraws it. It
// is copied, and it serves later jobs too until it is replaced.
void AFXAPI AfxSetPrintAnswer(const AFX_PRINT_ANSWER* pAnswer) {
  std::lock_guard<std::mutex> lock(g_answerLock);
  g_bHaveAnswer = pAnswer != nullptr;
  if (pAnswer) g_answer = *pAnswer;
}

CPrintInfo::CPrintInfo() {
  m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
  // A DC still held by the dialog was never handed over. One that moved to m_hPrinterDC is left to
  // whoever took it.
  if (m_pPD && m_pPD->m_pd.hDC) ::DeleteDC(m_pPD->m_pd.hDC);
  delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = WORD(nMinPage); }
// The range lives in the dialog's 16-bit fields, so a maximum of 70000 is held as 65535.
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = WORD(nMaxPage > 0xFFFF ? 0xFFFF : nMaxPage); }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

// ---- the application's printer ----

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
  // A handle that is set again is not freed, since it stays in use below.
  if (bFreeOld) {
    if (m_hDevNames && m_hDevNames != hDevNames) ::GlobalFree(m_hDevNames);
    if (m_hDevMode && m_hDevMode != hDevMode) ::GlobalFree(m_hDevMode);
  }
  m_hDevNames = hDevNames;
  m_hDevMode = hDevMode;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
  if (!pPrintDlg) return FALSE;
  // The system is asked while no printer is known, without showing a dialog; the answer is then
  // kept. The handles given to the caller still belong to the application.
  if (!m_hDevNames) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&pd)) {
      zafx::diag::kDoc.Error("CWinApp::GetPrinterDeviceDefaults: no default printer (dialog error %lu)",
                             (unsigned long)::CommDlgExtendedError());
      return FALSE;
    }
    SelectPrinter(pd.hDevNames, pd.hDevMode);
  }
  pPrintDlg->hDevNames = m_hDevNames;
  pPrintDlg->hDevMode = m_hDevMode;
  return m_hDevNames != NULL;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD) {
  if (!pPD) return IDCANCEL;
  // The dialog opens on the program's printer; whatever it answers is kept,
  // since the dialog may have replaced the handles it was given.
  PRINTDLGA defaults{};
  GetPrinterDeviceDefaults(&defaults);
  pPD->m_pd.hDevNames = m_hDevNames;
  pPD->m_pd.hDevMode = m_hDevMode;
  INT_PTR nResult = pPD->DoModal();
  // The old handles are not freed: the dialog may have released or replaced them already, and
  // freeing them again would damage the heap.
  SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
  return nResult;
}

// ---- preparing a job ----

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  AFX_PRINT_ANSWER answer;
  bool bHave;
  {
    std::lock_guard<std::mutex> lock(g_answerLock);
    bHave = g_bHaveAnswer;
    // Copied out so that the lock is not held while a DC is made or a dialog is open.
    if (bHave) answer = g_answer;
  }
  CPrintDialog* pPD = pInfo->m_pPD;
  CWinApp* pApp = AfxGetApp();
  if (!pPD || !pApp) {
    zafx::diag::kDoc.Error("CView::DoPreparePrinting: no print dialog or application");
    return FALSE;
  }
  // A stored answer serves real print jobs alone, not previews. One without an output name counts
  // as cancelled.
  if (bHave && !pInfo->m_bPreview) {
    if (!answer.bOK || answer.strOutput.IsEmpty()) {
      SetLastError(ERROR_CANCELLED);
      return FALSE;
    }
    pInfo->m_strOutput = answer.strOutput;
    pInfo->m_nFromPage = answer.nFromPage;
    pInfo->m_nToPage = answer.nToPage;
    PRINTDLGA defaults{};
    DEVMODEA* dm = nullptr;
    // Without stored settings dm stays null and the DC gets the printer's defaults. The memory is
    // locked just for the creation.
    if (pApp->GetPrinterDeviceDefaults(&defaults) && defaults.hDevMode)
      dm = (DEVMODEA*)::GlobalLock(defaults.hDevMode);
    pInfo->m_hPrinterDC = ::CreateDCA(NULL, "PDF", NULL, dm);
    if (dm) ::GlobalUnlock(defaults.hDevMode);
    return pInfo->m_hPrinterDC != NULL;
  }
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    // No question asked: the program's printer, the dialog only where there is none.
    if (!pPD->m_pd.hDC) {
      // On success this puts the application's printer into the dialog's structure, from which
      // CreatePrinterDC works.
      if (!pApp->GetPrinterDeviceDefaults(&pPD->m_pd) && pApp->DoPrintDialog(pPD) != IDOK) return FALSE;
      if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC()) {
        zafx::diag::kDoc.Error("CView::DoPreparePrinting: the printer's DC cannot be made");
        return FALSE;
      }
    }
    pPD->m_pd.nFromPage = WORD(pInfo->GetMinPage());
    pPD->m_pd.nToPage = WORD(pInfo->GetMaxPage());
  } else {
    // A range chosen before (a view's own dialog) stays.
    if (!(pPD->m_pd.Flags & PD_PAGENUMS)) {
      pPD->m_pd.nFromPage = WORD(pInfo->GetMinPage());
      pPD->m_pd.nToPage = WORD(pInfo->GetMaxPage());
    }
    if (pApp->DoPrintDialog(pPD) != IDOK) {
      SetLastError(ERROR_CANCELLED);
      return FALSE;
    }
    if (!pPD->m_pd.hDC) {
      zafx::diag::kDoc.Error("CView::DoPreparePrinting: the print dialog made no printer DC");
      return FALSE;
    }
    if (pPD->PrintRange()) {
      pInfo->m_nFromPage = pPD->m_pd.nFromPage;
      pInfo->m_nToPage = pPD->m_pd.nToPage;
    }
  }
  // The loop (or the preview) owns the DC from here on.
  pInfo->m_hPrinterDC = pPD->m_pd.hDC;
  // Cleared so that the CPrintInfo destructor does not delete the DC that m_hPrinterDC now holds.
  pPD->m_pd.hDC = NULL;
  return pInfo->m_hPrinterDC != NULL;
}

void CView::OnFilePrint() {
  CPrintInfo printInfo;
  const MSG* pMsg = GetCurrentMessage();
  if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT) printInfo.m_bDirect = TRUE;
  if (!OnPreparePrinting(&printInfo)) {
    // The CPrintInfo destructor does not free m_hPrinterDC, so a DC made before the failure goes
    // here.
    if (printInfo.m_hPrinterDC) ::DeleteDC(printInfo.m_hPrinterDC);
    return;
  }
  if (!printInfo.m_hPrinterDC) {
    zafx::diag::kDoc.Error("CView::OnFilePrint: no printer DC");
    return;
  }
  CPrinterDC dcPrint;
  dcPrint.Attach(printInfo.m_hPrinterDC);
  printInfo.m_hPrinterDC = NULL;  // the CDC owns it now

  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA docInfo{};
  docInfo.cbSize = sizeof(docInfo);
  docInfo.lpszDocName = title;
  docInfo.lpszOutput = printInfo.m_strOutput;

  // From here on each way out calls OnEndPrinting, so that the view can release what it made in
  // OnBeginPrinting.
  OnBeginPrinting(&dcPrint, &printInfo);
  int nJob = ::StartDocA(dcPrint.m_hDC, &docInfo);
  if (nJob <= 0) {
    zafx::diag::kDoc.Error("CView::OnFilePrint: the print job did not start (error %lu)", (unsigned long)GetLastError());
    OnEndPrinting(&dcPrint, &printInfo);
    return;
  }
  printInfo.m_nJobNumber = (UINT)nJob;

  // The range chosen, within the document's pages.
  UINT nStart = printInfo.GetFromPage(), nEnd = printInfo.GetToPage();
  // A range of 1 to 65535 over a document with pages 1 to 5 prints 1 to 5. If the range lies
  // wholly outside, the loop runs no page.
  if (nStart < printInfo.GetMinPage()) nStart = printInfo.GetMinPage();
  if (nEnd > printInfo.GetMaxPage()) nEnd = printInfo.GetMaxPage();
  BOOL bError = FALSE;
  for (printInfo.m_nCurPage = nStart; printInfo.m_nCurPage <= nEnd; printInfo.m_nCurPage++) {
    OnPrepareDC(&dcPrint, &printInfo);
    // The view can end a job of unknown length in OnPrepareDC. Leaving before StartPage avoids a
    // blank last page, and the job still ends normally.
    if (!printInfo.m_bContinuePrinting) break;
    if (::StartPage(dcPrint.m_hDC) <= 0) {
      bError = TRUE;
      break;
    }
    // Set again for each page and after OnPrepareDC, because the view may choose another mapping
    // there.
    printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
    dcPrint.DPtoLP(&printInfo.m_rectDraw);
    OnPrint(&dcPrint, &printInfo);
    if (::EndPage(dcPrint.m_hDC) <= 0) {
      bError = TRUE;
      break;
    }
  }
  if (bError) {
    zafx::diag::kDoc.Error("CView::OnFilePrint: page %u failed (error %lu); the job is abandoned", printInfo.m_nCurPage,
                           (unsigned long)GetLastError());
    ::AbortDoc(dcPrint.m_hDC);
  } else {
    ::EndDoc(dcPrint.m_hDC);
  }
  OnEndPrinting(&dcPrint, &printInfo);
}
